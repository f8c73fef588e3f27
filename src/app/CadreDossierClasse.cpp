/*
 * Builds the "Dossier de la classe" page and moves the class of this run to another folder.
 * afficher fills the labels from the current folder state. It must run again after each move,
 * because the labels only read that state when it is called. cmdChangerDossier_Click gets a folder
 * through choisirDossier and sorts it with examinerDossier. Depending on the result it informs,
 * refuses, offers to use the class already there, or offers to copy the class or start an empty
 * one. cmdDossierAdministrateur_Click confirms the administrator's folder and checks it with
 * refusDossierClasse. Each accepted change ends in basculer, which closes the old class's windows,
 * saves the choice, switches folders, adds missing media and refreshes the page.
 */
#include "CadreDossierClasse.h"

#include "core/ChangementDossier.h"
#include "core/Feuilles.h"
#include "geometry/model/FiguresDepart.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/DossierClasse.h"
#include "platform/Reecriture.h"
#include "platform/Reglages.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

// One title for the folder dialog and for every message this page shows.
static const QString Titre = QStringLiteral("Dossier de la classe...");

CadreDossierClasse::CadreDossierClasse(Etat& etat, QWidget* parent)
    : QWidget(parent), m_etat(etat) {
    setObjectName("Picture3");
    // QFileDialog gives an empty string when cancelled; that becomes an empty optional, so callers
    // only need to test whether a value is present.
    choisirDossier = [this](const QString& depart) {
        const QString d =
            QFileDialog::getExistingDirectory(this, Titre, depart, QFileDialog::ShowDirsOnly);
        return d.isEmpty() ? std::optional<QString>() : std::optional<QString>(d);
    };
    auto* entete = new QLabel("Dossier de la classe (élèves, notes, listes, figures, "
                              "enregistrements, photos) :",
                              this);
    entete->setWordWrap(true);
    lblDossierClasse = new QLabel(this);
    lblDossierClasse->setObjectName("lblDossierClasse");
    // Selectable so the path can be copied from the page.
    lblDossierClasse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblDossierClasse->setWordWrap(true);
    QFont gras = lblDossierClasse->font();
    gras.setBold(true);
    lblDossierClasse->setFont(gras);
    lblOrigineDossier = new QLabel(this);
    lblOrigineDossier->setObjectName("lblOrigineDossier");
    lblOrigineDossier->setWordWrap(true);
    cmdChangerDossier = new QPushButton("&Changer de dossier...", this);
    cmdChangerDossier->setObjectName("cmdChangerDossier");
    cmdChangerDossier->setAccessibleName("Changer de dossier");
    cmdDossierAdministrateur = new QPushButton("&Reprendre le dossier de l'administrateur", this);
    cmdDossierAdministrateur->setObjectName("cmdDossierAdministrateur");
    cmdDossierAdministrateur->setAccessibleName("Reprendre le dossier de l'administrateur");

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 14, 12);
    v->addWidget(entete);
    v->addWidget(lblDossierClasse);
    v->addWidget(lblOrigineDossier);
    v->addStretch();
    // One above the other: the window's size is fixed while the second one
    // is still hidden, and the stretch above gives it its row.
    v->addWidget(cmdChangerDossier, 0, Qt::AlignLeft);
    v->addWidget(cmdDossierAdministrateur, 0, Qt::AlignLeft);

    connect(cmdChangerDossier, &QPushButton::clicked, this,
            &CadreDossierClasse::cmdChangerDossier_Click);
    connect(cmdDossierAdministrateur, &QPushButton::clicked, this,
            &CadreDossierClasse::cmdDossierAdministrateur_Click);
    // Filled at construction, so the labels and the administrator button's visibility are right
    // from the first showing.
    afficher();
}

QString CadreDossierClasse::texteDossier() {
    // Static and reads only the global folder state, so it works without an instance of this page.
    return QStringLiteral("Dossier de la classe : %1 (%2)")
        .arg(QDir::toNativeSeparators(dossierProgramme()), texteOrigine(origineDossierProgramme()));
}

void CadreDossierClasse::afficher() {
    const QString dossier = QDir::toNativeSeparators(dossierProgramme());
    lblDossierClasse->setText(dossier);
    lblDossierClasse->setAccessibleName(dossier);
    QString origine = texteOrigine(origineDossierProgramme());
    // Turns the origin phrase into a sentence: its first letter is raised and a full stop is
    // added.
    origine[0] = origine[0].toUpper();
    origine += '.';
    const OrigineDossier o = origineDossierProgramme();
    // A folder given on the command line or by the environment wins at start, so a choice made
    // here only applies to starts without them.
    if (o == OrigineDossier::LigneCommande || o == OrigineDossier::Environnement)
        origine += QStringLiteral(" Un dossier choisi ici ne servira que lorsque le programme "
                                  "sera démarré sans lui.");
    lblOrigineDossier->setText(origine);
    lblOrigineDossier->setAccessibleName(origine);
    const QString admin = dossierAdministrateur();
    // Shown only when an administrator folder exists and this account has its own choice to give
    // up.
    cmdDossierAdministrateur->setVisible(!admin.isEmpty() && !dossierUtilisateur().isEmpty());
}

void CadreDossierClasse::cmdChangerDossier_Click() {
    Dialogues& dlg = Dialogues::service();
    const QString actuel = dossierProgramme();
    // The picker opens on the parent of the current folder, e.g. "/home/a/classe" opens at
    // "/home/a".
    const auto choisi = choisirDossier(QFileInfo(actuel).path());
    if (!choisi) return;
    // cleanPath drops trailing separators and "." or ".." parts. This lets the later comparisons,
    // with the current folder, the administrator's folder and the start-up choice, treat the same
    // folder as equal.
    const QString dossier = QDir::cleanPath(*choisi);
    const ExamenDossier examen = examinerDossier(dossier, actuel);
    const QString affiche = QDir::toNativeSeparators(dossier);
    // Only an empty folder falls through to the copy-or-empty question below; every other result
    // returns inside the switch.
    switch (examen.genre) {
    case ExamenDossier::MemeDossier:
        dlg.message(this, examen.raison, Dialogues::Information, Titre);
        return;
    case ExamenDossier::Impossible:
    case ExamenDossier::Autre:
        dlg.message(this, examen.raison, Dialogues::Erreur, Titre);
        return;
    case ExamenDossier::Classe: {
        // Pupil count in words: 0 gives "aucun élève", 1 gives "1 élève", 3 gives "3 élèves".
        const QString eleves = examen.eleves == 0 ? QStringLiteral("aucun élève")
                               : examen.eleves == 1
                                   ? QStringLiteral("1 élève")
                                   : QStringLiteral("%1 élèves").arg(examen.eleves);
        const QString texte =
            QStringLiteral("Le dossier « %1 » contient déjà une classe : %2.\n\n"
                           "Utiliser cette classe ? Les deux classes ne sont pas mélangées : "
                           "la classe du dossier « %3 » y reste, sans changement.")
                .arg(affiche, eleves, QDir::toNativeSeparators(actuel));
        if (dlg.message(this, texte, Dialogues::Question, Titre, Dialogues::OuiNon) !=
            Dialogues::RepOui)
            return;
        // The existing class is used as it is: no starter figures are added.
        basculer(dossier, false);
        return;
    }
    case ExamenDossier::Vide:
        break;
    }
    const QString texte =
        QStringLiteral("Le dossier « %1 » est vide.\n\n"
                       "Copier la classe actuelle (élèves, notes, photos, listes, séries, "
                       "figures, enregistrements) dans ce dossier, ou y commencer une classe "
                       "vide ?\nLe dossier « %2 » reste tel qu'il est.")
            .arg(affiche, QDir::toNativeSeparators(actuel));
    // choix returns the index of the pressed button: 0 copies, 1 starts an empty class, and any
    // other value changes nothing.
    const int r = dlg.choix(this, texte, Dialogues::Question, Titre,
                            {QStringLiteral("Co&pier la classe"), QStringLiteral("Classe &vide"),
                             QStringLiteral("&Annuler")});
    if (r == 0) {
        QString erreur;
        QStringList copies;
        // On a failed copy basculer is never reached, so the program keeps its current folder and
        // only the error text is shown.
        if (!copierClasse(actuel, dossier, &erreur, &copies)) {
            dlg.message(this, erreur, Dialogues::Erreur, Titre);
            return;
        }
        basculer(dossier, false);
        dlg.message(this,
                    QStringLiteral("La classe a été copiée (%1 fichiers, vérifiés) ; le dossier "
                                   "de la classe est maintenant « %2 ».")
                        .arg(copies.size())
                        .arg(affiche),
                    Dialogues::Information, Titre);
    } else if (r == 1) {
        basculer(dossier, true);
    }
}

void CadreDossierClasse::cmdDossierAdministrateur_Click() {
    const QString admin = dossierAdministrateur();
    if (admin.isEmpty()) return;
    const QString texte =
        QStringLiteral("Reprendre le dossier choisi par l'administrateur, « %1 », pour la "
                       "classe ?\nLe dossier « %2 » reste tel qu'il est.")
            .arg(QDir::toNativeSeparators(admin), QDir::toNativeSeparators(dossierProgramme()));
    if (Dialogues::service().message(this, texte, Dialogues::Question, Titre, Dialogues::OuiNon) !=
        Dialogues::RepOui)
        return;
    // The refusal check runs only after the teacher confirms; a non-empty refusal is shown and the
    // folder stays as it is.
    if (const QString refus = refusDossierClasse(admin); !refus.isEmpty()) {
        Dialogues::service().message(this, refus, Dialogues::Erreur, Titre);
        return;
    }
    basculer(admin, false);
}

void CadreDossierClasse::basculer(const QString& dossier, bool classeVide) {
    // The windows showing the old class go; the hidden ones (frmTemp) stay.
    const QList<QWidget*> feuilles = FeuillesChargees();
    // Starts at 1, so the first loaded window is never closed. Hidden windows, this page's own
    // window, and any window containing or inside this page are also left open.
    for (int i = 1; i < feuilles.size(); ++i) {
        QWidget* w = feuilles[i];
        if (w && w->isVisible() && w != window() && !isAncestorOf(w) && !w->isAncestorOf(this))
            FermerFeuille(w);
    }
    // The evaluation ends and the pupil selection is cleared before the folder changes, so neither
    // is carried into the other class.
    if (m_etat.evaluation()) m_etat.terminerEvaluation();
    m_etat.EleveCourant = -1;
    // The administrator's folder is followed, not copied into a choice of
    // this account: a later change of the default then applies here too.
    enregistrerDossierUtilisateur(dossier == dossierAdministrateur() ? QString() : dossier);
    // Read after saving: if the start-up choice already names this folder, its origin (e.g. the
    // command line) is kept; otherwise the origin becomes Utilisateur.
    const ChoixDossier c = choixDossierClasse();
    // With --dossier or TRIVOLANDE_DIR this run still moves; the next start
    // follows them again.
    changerDossierProgramme(dossier,
                            c.dossier == dossier ? c.origine : OrigineDossier::Utilisateur);
    // Relative paths used later in this run now resolve inside the new folder.
    QDir::setCurrent(dossier);
    // The media the folder lacks (those there, even changed, stay); a new
    // class also gets the starter figures.
    for (const Media& m : CatalogueMedias()) {
        const QString cible = QDir(dossier).filePath(m.fichier);
        QFile source(m.ressource);
        // A file already in the folder is kept even if it was changed, and a resource that cannot
        // be opened is skipped.
        if (QFileInfo::exists(cible) || !source.open(QIODevice::ReadOnly)) continue;
        // Media may sit in subfolders, which are created before writing.
        creerChemin(QFileInfo(cible).path());
        reecrireFichier(cible, source.readAll());
    }
    if (classeVide) {
        // An empty class starts with the geometry setting at 0 and the starter figures written
        // out.
        Reglages::ecrire(QStringLiteral("Propriété"), QStringLiteral("CheckGeometrie"), 0);
        ExtraireFiguresDepart();
    }
    // Refreshed last, once the folder, settings and media are all in place.
    m_etat.setStatus(texteDossier());
    afficher();
}

} // namespace tv
