#include "Branchements.h"

#include "app/frmMain.h"
#include "app/model/Feuilles.h"
#include "app/model/Modules.h"
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/Planches.h"
#include "arithmetic/frmDivision.h"
#include "arithmetic/frmParam.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/FiguresDepart.h"
#include "pupils/CommandesEleves.h"
#include "pupils/Sauvegarde.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/CommandeEnregistrement.h"
#include "recorder/frmMagneto.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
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
    case M_SOUSTRACTION:
    case M_MULTIPLICATION:
    case M_DIVISION:
        return nouvellePlancheCalcul(etat, kind);
    case M_Symetrie:
        return new frmSymetrie(etat);
    case M_PROJECTION:
        return new frmProjection(etat);
    default:
        return nullptr;
    }
}

const char* const NomsPlanches[] = {"",
                                    "frmAddition",
                                    "frmSoustraction",
                                    "frmMulti",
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

// The division board opened by a menu command, the start-up line, an evaluation
// or the imposed walk stands centred; a replayed division stays at the design
// places. Centring again changes nothing.
void centrerDivision(const Etat& etat, int kind) {
    if (kind != M_DIVISION || etat.projection()) return;
    if (auto* d = qobject_cast<frmDivision*>(Feuille(NomsPlanches[M_DIVISION]))) d->CentrerCases();
}

// The geometry boards from the menu: the series editor and every board close,
// the board opens anew with its start time; the symmetry board is put in its
// test mode.
void brancherGeometrie(frmMain& p, Etat& etat) {
    const std::pair<const char*, int> commandes[] = {{"mnuSymetrie", M_Symetrie},
                                                     {"mnuProjection", M_PROJECTION}};
    for (const auto& [action, kind] : commandes) {
        p.brancher(action, [&p, &etat, kind = kind] {
            if (QWidget* editeur = Feuille(QStringLiteral("frmEditExercice")))
                FermerFeuille(editeur);
            FermerExercices();
            QWidget* w = nouvellePlanche(etat, kind);
            auto* planche = static_cast<PlancheGeometrie*>(w);
            planche->SetDate();
            if (auto* s = qobject_cast<frmSymetrie*>(w)) s->Option2_Click();
            p.afficherPlanche(w);
        });
    }
}

// OuvrirModule's geometry kinds: the board poses figure 1 of the series. A
// symmetry board without the series editor is put in its test mode, so that a
// pupil's drawing is judged instead of drawing the model.
void ouvrirGeometrie(int kind) {
    if (kind == M_Symetrie) {
        if (auto* s = qobject_cast<frmSymetrie*>(Feuille(QStringLiteral("frmSymetrie")))) {
            s->AffSymetrie(1);
            if (!s->editeurOuvert()) s->Option2_Click();
        }
    } else if (kind == M_PROJECTION) {
        if (auto* pr = qobject_cast<frmProjection*>(Feuille(QStringLiteral("frmProjection")))) {
            pr->AffProjection(1);
            pr->Consigne->show();
        }
    }
}

void brancherPlanches(frmMain& p, Etat& etat) {
    // The arithmetic board commands: close the boards, stamp the start of the
    // exercise in the pupil's record, show the board.
    const std::pair<const char*, int> commandes[] = {{"mnuAddition", M_ADDITION},
                                                     {"mnuSoustraction", M_SOUSTRACTION},
                                                     {"mnuMultiplication", M_MULTIPLICATION},
                                                     {"mnuDivision", M_DIVISION}};
    for (const auto& [action, kind] : commandes) {
        p.brancher(action, [&p, &etat, kind = kind] {
            FermerExercices();
            MarquerDebutExercice(etat);
            montrerPlanche(p, etat, kind);
            centrerDivision(etat, kind);
        });
    }
    brancherGeometrie(p, etat);
    p.ouvrirPlanche = [&p, &etat](int kind) {
        montrerPlanche(p, etat, kind);
        centrerDivision(etat, kind);
        ouvrirGeometrie(kind);
    };
    QObject::connect(&etat, &Etat::moduleDemande, &p, [&p, &etat](int kind) {
        montrerPlanche(p, etat, kind);
        centrerDivision(etat, kind);
    });
}

} // namespace

void brancherFenetres(frmMain& p) {
    Etat& etat = p.etat();
    ExtraireFiguresDepart();
    QObject::connect(&etat, &Etat::fenetreDemandee, &p, &frmMain::afficher);
    p.brancher("mnuParam", [&] { afficherDialogue(p, new frmParam(etat)); });
    brancherEleves(p, etat);
    brancherPlanches(p, etat);
    p.enregistrement = [&] { CommandeEnregistrement(etat, &p).executer(); };
    p.brancher("mnuSauvegarder", [&] { etat.commandeEnregistrement(); });
    p.brancher("mnuOuvrir", [&] { frmMagneto::ProjeterSession(etat, &p); });
}

} // namespace tv
