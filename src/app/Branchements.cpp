#include "Branchements.h"

#include "app/frmMain.h"
#include "app/model/Feuilles.h"
#include "arithmetic/frmParam.h"
#include "pupils/CommandesEleves.h"
#include "pupils/Sauvegarde.h"

#include <QAction>
#include <QDialog>
#include <QMdiSubWindow>

namespace tv {

namespace {

// Shows a dialog as a child window of the main window, centred in its client
// area; its frame closes with it.
void afficherDialogue(frmMain& principale, QDialog* d) {
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setProperty("centrer", true);
    d->setProperty("tailleFixe", true);
    QMdiSubWindow* cadre = principale.afficher(d);
    QObject::connect(d, &QDialog::finished, cadre, &QMdiSubWindow::close);
}

void brancherEleves(frmMain& p, Etat& etat) {
    p.brancher("mnuNouvelEleve", [&] { CommandeFicheEleve(etat, frmAjout::Ajout, &p); });
    p.brancher("mnuSupprimerEleve", [&] { CommandeFicheEleve(etat, frmAjout::Suppression, &p); });
    p.brancher("mnuModifierEleve", [&] { CommandeFicheEleve(etat, frmAjout::Modification, &p); });
    p.brancher("mnuVisualiserEleve", [&] { CommandeVisualiser(etat, &p); });
    p.brancher("mnuStatistiques", [&] { CommandeStatistiques(etat, &p); });
    p.brancher("mnuSauvegarde", [&] {
        if (const auto legende = Sauvegarder(etat, &p))
            p.action("mnuSauvegarde")->setText(*legende);
    });
    p.brancher("mnuRecupEleve", [&] {
        if (const auto legende = RecupererSauvegarde(etat, &p))
            p.action("mnuSauvegarde")->setText(*legende);
    });
    p.ouvrirIdentification = [&] { CommandeIdentification(etat, &p); };
}

} // namespace

void brancherFenetres(frmMain& p) {
    Etat& etat = p.etat();
    QObject::connect(&etat, &Etat::fenetreDemandee, &p, &frmMain::afficher);
    p.brancher("mnuParam", [&] { afficherDialogue(p, new frmParam(etat)); });
    brancherEleves(p, etat);
}

} // namespace tv
