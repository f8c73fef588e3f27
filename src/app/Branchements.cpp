#include "Branchements.h"

#include "app/frmAide.h"
#include "app/frmApropos.h"
#include "app/frmMain.h"
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/Planches.h"
#include "arithmetic/frmDivision.h"
#include "arithmetic/frmParam.h"
#include "arithmetic/model/ExercicesCibles.h"
#include "core/EspaceMaitre.h"
#include "core/Feuilles.h"
#include "core/Modules.h"
#include "diagnostic/frmProfilErreurs.h"
#include "geometry/frmEditExercice.h"
#include "geometry/frmEditForm.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/FiguresDepart.h"
#include "lists/CommandesListes.h"
#include "lists/frmEvaluation.h"
#include "lists/frmExercices.h"
#include "lists/frmExport.h"
#include "pupils/CommandesEleves.h"
#include "pupils/Sauvegarde.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/CommandeEnregistrement.h"
#include "recorder/frmMagneto.h"
#include "tools/frmCalculator.h"
#include "tools/frmTableMulti.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <type_traits>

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
    p.brancher("mnuProfilErreurs", [&] {
        // With nobody identified, the profile is the teacher's look at the class.
        if (!EspaceMaitre::eleveIdentifie(etat) &&
            !EspaceMaitre::de(etat).autoriser(QStringLiteral("ChoisirEleve"), &p))
            return;
        // A second choice brings the open window forward.
        if (QWidget* ouvert = p.ouverte(QStringLiteral("frmProfilErreurs"))) {
            p.afficher(ouvert);
            return;
        }
        auto* w = new frmProfilErreurs(etat);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* cadre = p.afficher(w);
        // As large as the work area allows, up to its own size, centred.
        const QSize z = p.zone()->viewport()->size();
        cadre->resize(std::min(940, z.width()), std::min(640, z.height()));
        cadre->move(std::max(0, (z.width() - cadre->width()) / 2),
                    std::max(0, (z.height() - cadre->height()) / 2));
    });
    p.brancher("mnuStatistiques", [&] { CommandeStatistiques(etat, &p); });
    p.brancher("mnuTableauClasse", [&] {
        CommandeTableauClasse(
            etat, [&p](const QString& nom) { return p.ouverte(nom); },
            [&p](QWidget* w) {
                // As large as the work area: a column per skill.
                QMdiSubWindow* cadre = p.afficher(w);
                const QSize z = p.zone()->viewport()->size();
                cadre->resize(std::min(1240, z.width()), std::min(720, z.height()));
                cadre->move(std::max(0, (z.width() - cadre->width()) / 2),
                            std::max(0, (z.height() - cadre->height()) / 2));
            });
    });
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

// The figure editor stays above a board brought to the front.
void editeurDeFiguresDevant() {
    if (QWidget* f = Feuille(QStringLiteral("frmEditForm")))
        if (auto* cadre = qobject_cast<QMdiSubWindow*>(f->parentWidget())) cadre->raise();
}

// Brings the board of `kind` to the front, loading it when needed.
void montrerPlanche(frmMain& p, Etat& etat, int kind) {
    if (kind < 1 || kind > 6) return;
    if (QWidget* w = Feuille(NomsPlanches[kind]))
        p.afficherPlanche(w);
    else if (QWidget* w = nouvellePlanche(etat, kind))
        p.afficherPlanche(w);
    editeurDeFiguresDevant();
}

// A geometry board for the pupil: the series editor and every board close, the
// board opens anew with its start time, poses its first figure, and the
// symmetry board is put in its test mode. The menu commands and the start-up
// line (OuvrirModule) both go this way.
void ouvrirGeometrie(frmMain& p, Etat& etat, int kind) {
    if (QWidget* editeur = Feuille(QStringLiteral("frmEditExercice"))) FermerFeuille(editeur);
    FermerExercices();
    QWidget* w = nouvellePlanche(etat, kind);
    auto* planche = static_cast<PlancheGeometrie*>(w);
    planche->SetDate();
    if (auto* s = qobject_cast<frmSymetrie*>(w)) s->Option2_Click();
    p.afficherPlanche(w);
    editeurDeFiguresDevant();
}

void brancherGeometrie(frmMain& p, Etat& etat) {
    const std::pair<const char*, int> commandes[] = {{"mnuSymetrie", M_Symetrie},
                                                     {"mnuProjection", M_PROJECTION}};
    for (const auto& [action, kind] : commandes)
        p.brancher(action, [&p, &etat, kind = kind] { ouvrirGeometrie(p, etat, kind); });
}

// The division board opened by a menu command, the start-up line, an evaluation
// or the imposed walk stands centred; a replayed division stays at the design
// places. Centring again changes nothing.
void centrerDivision(const Etat& etat, int kind) {
    if (kind != M_DIVISION || etat.projection()) return;
    if (auto* d = qobject_cast<frmDivision*>(Feuille(NomsPlanches[M_DIVISION]))) d->CentrerCases();
}

// The geometry editors. The figure editor is shown centred above the other
// windows; an open one is brought to the front.
void brancherEditeurs(frmMain& p, Etat& etat) {
    p.brancher("mnuEditFigure", [&p, &etat] {
        QWidget* w = Feuille(QStringLiteral("frmEditForm"));
        if (!w) {
            w = new frmEditForm(etat);
            w->setProperty("centrer", true);
            w->setProperty("tailleFixe", true);
        }
        // Kept above the boards that open after it.
        QMdiSubWindow* cadre = p.afficher(w);
        if (cadre && !(cadre->windowFlags() & Qt::WindowStaysOnTopHint)) {
            cadre->setWindowFlags(cadre->windowFlags() | Qt::WindowStaysOnTopHint);
            cadre->show();
            cadre->raise();
        }
    });
    // The series editor: a window of its own above the others, at the right
    // of the main window, with the symmetry board beside it in "Tracer" mode.
    p.brancher("mnuGestExo", [&p, &etat] {
        auto* editeur = qobject_cast<frmEditExercice*>(Feuille(QStringLiteral("frmEditExercice")));
        const bool nouveau = !editeur;
        if (nouveau) {
            editeur = new frmEditExercice(etat, &p);
            editeur->montrerPlanche = [&p, &etat](int kind) { montrerPlanche(p, etat, kind); };
        }
        const bool ouverte = Feuille(QStringLiteral("frmSymetrie")) != nullptr;
        montrerPlanche(p, etat, M_Symetrie);
        auto* s = qobject_cast<frmSymetrie*>(Feuille(QStringLiteral("frmSymetrie")));
        if (s && !ouverte) s->AffSymetrie(1);
        if (nouveau) {
            const QRect f = p.frameGeometry();
            editeur->move(f.left() + f.width() - editeur->width() - 200 / 15,
                          f.top() + int(editeur->height() / 1.5));
        }
        editeur->show();
        editeur->raise();
        editeur->activateWindow();
        if (s) s->Option1_Click();
    });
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
    brancherEditeurs(p, etat);
    p.ouvrirPlanche = [&p, &etat](int kind) {
        if (kind == M_Symetrie || kind == M_PROJECTION) return ouvrirGeometrie(p, etat, kind);
        montrerPlanche(p, etat, kind);
        centrerDivision(etat, kind);
    };
    QObject::connect(&etat, &Etat::moduleDemande, &p, [&p, &etat](int kind) {
        montrerPlanche(p, etat, kind);
        centrerDivision(etat, kind);
    });
}

// The calculator and the tables: one window each, made always on top by their
// own flags, floating above the main window, unusable while an evaluation runs.
template <class Outil> void montrerOutil(frmMain& p, Etat& etat) {
    Outil* w = p.findChild<Outil*>(QString(), Qt::FindDirectChildrenOnly);
    if (!w) {
        w = new Outil(&p);
        // Closed, it is unloaded: the next opening starts afresh (the
        // calculator at "0,", the tables at table 1).
        w->setAttribute(Qt::WA_DeleteOnClose);
        // First shown at the main window's right edge, the calculator above
        // the tables, clear of the boards' drawing.
        const QRect r = p.geometry();
        const int haut = std::is_same_v<Outil, frmCalculator> ? 60 : 60 + 144 + 50;
        w->move(std::max(r.left(), r.right() - w->width() - 24), r.top() + haut);
        w->setEnabled(etat.outilsActifs());
        QObject::connect(&etat, &Etat::changed, w,
                         [w, &etat] { w->setEnabled(etat.outilsActifs()); });
    }
    w->show();
    w->raise();
}

void brancherOutilsEtAide(frmMain& p, Etat& etat) {
    p.brancher("mnuCalculatrice", [&] { montrerOutil<frmCalculator>(p, etat); });
    p.brancher("mnuTableMultiplication", [&] { montrerOutil<frmTableMulti>(p, etat); });
    p.brancher("mnuHelpContents", [&] { AfficherAide(&p, frmAide::Sommaire); });
    p.brancher("mnuRubriques", [&] { AfficherAide(&p, frmAide::Index); });
    p.brancher("mnuApropos", [&] {
        QWidget* w = Feuille("frmApropos");
        p.afficher(w ? w : new frmApropos(etat));
    });
}

// The operations lists: editor, import, evaluation, marks statistics.
void brancherListes(frmMain& p, Etat& etat) {
    p.ouvrirEvaluation = [&] {
        QWidget* w = Feuille("frmEvaluation");
        if (!w) {
            w = new frmEvaluation(etat);
            w->setAttribute(Qt::WA_DeleteOnClose);
        }
        p.afficher(w);
    };
    p.brancher("mnuExercices", [&] {
        QWidget* w = Feuille("frmExercices");
        if (!w) {
            w = new frmExercices(etat);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->setProperty("centrer", true);
        }
        p.afficher(w);
    });
    p.brancher("mnuExport", [&] {
        // A second choice brings the open window forward.
        if (QWidget* ouvert = p.ouverte(QStringLiteral("frmExport"))) {
            p.afficher(ouvert);
            return;
        }
        auto* w = new frmExport(etat);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setProperty("centrer", true);
        p.afficher(w);
    });
    p.brancher("mnuLoadExercices", [&] { CommandeChargerExercice(etat, &p); });
}

} // namespace

void brancherFenetres(frmMain& p) {
    Etat& etat = p.etat();
    ExtraireFiguresDepart();
    // "Exercices ciblés": the boards read the pupil's error profile.
    definirLecteurProfil(&ProfilErreurs::lireProfilCible);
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
    brancherOutilsEtAide(p, etat);
    brancherListes(p, etat);
    p.enregistrement = [&] { CommandeEnregistrement(etat, &p).executer(); };
    p.brancher("mnuSauvegarder", [&] { etat.commandeEnregistrement(); });
    p.brancher("mnuOuvrir", [&] { frmMagneto::ProjeterSession(etat, &p); });
}

} // namespace tv
