#include "Branchements.h"

#include "app/frmMain.h"
#include "app/model/Feuilles.h"
#include "app/model/Modules.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/frmParam.h"
#include "pupils/CommandesEleves.h"
#include "pupils/Sauvegarde.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/CommandeEnregistrement.h"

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

// A new board of a module kind, or nullptr for a kind whose board is not built.
QWidget* nouvellePlanche(Etat& etat, int kind) {
    switch (kind) {
    case M_ADDITION:
        return new frmAddition(etat);
    default:
        return nullptr;
    }
}

const char* const NomsPlanches[] = {"",
                                    "frmAddition",
                                    "frmSoustraction",
                                    "frmMultiplication",
                                    "frmDivision",
                                    "frmSymetrie",
                                    "frmProjection"};

// Brings the board of `kind` to the front, loading it when needed.
void montrerPlanche(frmMain& p, Etat& etat, int kind) {
    if (kind < 1 || kind > 6) return;
    if (QWidget* w = Feuille(NomsPlanches[kind])) {
        p.afficherPlanche(w);
        return;
    }
    if (QWidget* w = nouvellePlanche(etat, kind)) p.afficherPlanche(w);
}

void brancherPlanches(frmMain& p, Etat& etat) {
    // The arithmetic board commands: close the boards, stamp the start of the
    // exercise in the pupil's record, show the board.
    const std::pair<const char*, int> commandes[] = {{"mnuAddition", M_ADDITION}};
    for (const auto& [action, kind] : commandes) {
        p.brancher(action, [&p, &etat, kind = kind] {
            FermerExercices();
            MarquerDebutExercice(etat);
            montrerPlanche(p, etat, kind);
        });
    }
    p.ouvrirPlanche = [&p, &etat](int kind) { montrerPlanche(p, etat, kind); };
    QObject::connect(&etat, &Etat::moduleDemande, &p,
                     [&p, &etat](int kind) { montrerPlanche(p, etat, kind); });
}

} // namespace

void brancherFenetres(frmMain& p) {
    Etat& etat = p.etat();
    QObject::connect(&etat, &Etat::fenetreDemandee, &p, &frmMain::afficher);
    p.brancher("mnuParam", [&] {
        // A second choice brings the open dialog forward.
        if (QWidget* ouvert = p.ouverte(QStringLiteral("frmParam")))
            p.afficher(ouvert);
        else
            afficherDialogue(p, new frmParam(etat));
    });
    brancherEleves(p, etat);
    brancherPlanches(p, etat);
    p.enregistrement = [&] { CommandeEnregistrement(etat, &p).executer(); };
    p.brancher("mnuSauvegarder", [&] { etat.commandeEnregistrement(); });
}

} // namespace tv
