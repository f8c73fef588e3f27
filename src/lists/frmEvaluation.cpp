#include "frmEvaluation.h"

#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ChiffreLettres.h"
#include "core/Aides.h"
#include "core/Etat.h"
#include "core/Feuilles.h"
#include "core/Modules.h"
#include "lists/model/ListeOperations.h"
#include "platform/Champs.h"
#include "platform/Dossier.h"
#include "platform/SurveillanceFichier.h"
#include "pupils/CadrePhoto.h"
#include "pupils/Photos.h"
#include "pupils/model/FichierEleves.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {
const QString Imposes = QStringLiteral("Exercices imposés");
const QString Libres = QStringLiteral("Exercices libres");

QLineEdit* boite(QWidget* parent, const char* nom, const QString& info) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setReadOnly(true);
    b->setToolTip(info);
    b->setAccessibleName(info);
    return b;
}
} // namespace

frmEvaluation::frmEvaluation(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    setObjectName(QStringLiteral("frmEvaluation"));
    setWindowTitle(QStringLiteral("Evaluation ..."));
    setProperty("tailleFixe", true);
    setProperty("centrer", true);

    auto* identification = new QGroupBox(QStringLiteral("Identification"), this);
    ComboSelect = new QComboBox(identification);
    ComboSelect->setObjectName(QStringLiteral("ComboSelect"));
    ComboSelect->setToolTip(QStringLiteral("Sélection de l'élève à évaluer"));
    ComboSelect->setAccessibleName(QStringLiteral("Nom"));
    ComboSelect->setMinimumWidth(200);
    connect(ComboSelect, &QComboBox::activated, this, [this] { ComboSelect_Click(); });
    ComboExercice = new QComboBox(identification);
    ComboExercice->setObjectName(QStringLiteral("ComboExercice"));
    ComboExercice->setToolTip(QStringLiteral("Sélection du mode des exercices"));
    ComboExercice->setAccessibleName(QStringLiteral("Exercices"));
    connect(ComboExercice, &QComboBox::activated, this, [this] { ComboExercice_Click(); });
    auto* formeId = new QFormLayout(identification);
    formeId->addRow(QStringLiteral("Nom :"), ComboSelect);
    formeId->addRow(QStringLiteral("Exercices :"), ComboExercice);

    auto* cadrePhoto = new QGroupBox(QStringLiteral("Photographie"), this);
    Photo = new CadrePhoto(TaillePhoto, cadrePhoto);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setAccessibleName(QStringLiteral("Photographie"));
    auto* lPhoto = new QVBoxLayout(cadrePhoto);
    lPhoto->addWidget(Photo, 0, Qt::AlignCenter);

    auto* session = new QGroupBox(QStringLiteral(" Dernière session "), this);
    exDate = boite(session, "exDate", QStringLiteral("Date de la dernière évaluation"));
    exModule = boite(session, "exModule", QStringLiteral("Module évalué"));
    exModule->setProperty("tag", QStringLiteral("Addition;Soustraction;Multiplication;Division"));
    exNote = boite(session, "exNote", QStringLiteral("Note obtenue"));
    auto* formeSession = new QFormLayout(session);
    formeSession->addRow(QStringLiteral("Date :"), exDate);
    formeSession->addRow(QStringLiteral("Module :"), exModule);
    formeSession->addRow(QStringLiteral("Note :"), exNote);

    Quitter = new QPushButton(QStringLiteral("&Ok"), this);
    Quitter->setObjectName(QStringLiteral("Quitter"));
    Quitter->setAccessibleName(QStringLiteral("Ok"));
    Quitter->setDefault(true);
    connect(Quitter, &QPushButton::clicked, this, &frmEvaluation::Quitter_clicked);
    Annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    Annuler->setObjectName(QStringLiteral("Annuler"));
    Annuler->setAccessibleName(QStringLiteral("Annuler"));
    connect(Annuler, &QPushButton::clicked, this, &frmEvaluation::Annuler_clicked);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(identification);
    gauche->addWidget(session);
    auto* milieu = new QHBoxLayout;
    milieu->addLayout(gauche, 1);
    milieu->addWidget(cadrePhoto);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(Quitter);
    boutons->addWidget(Annuler);
    auto* racine = new QVBoxLayout(this);
    racine->addLayout(milieu);
    racine->addLayout(boutons);
    racine->setSizeConstraint(QLayout::SetFixedSize);

    Form_Load();
    // Another computer sharing the program folder may add or delete a pupil
    // while the dialog is open.
    m_surveillance = new SurveillanceFichier(CheminComplet(etat.FichierEleves), this);
    connect(m_surveillance, &SurveillanceFichier::change, this, &frmEvaluation::relireEleves);
}

ListeImposee& frmEvaluation::liste() {
    return frmTemp::de(m_etat).ListView1;
}

QString frmEvaluation::texteImposes(int n) {
    if (n <= 0) return QStringLiteral("Vous devez définir d'abord la liste des opérations.");
    if (n == 1) return QStringLiteral("Les exercices imposés se composent d'une seule opération.");
    return QStringLiteral("Les exercices imposés se composent de ") +
           NombreEnLettresFeminin(n) + QStringLiteral(" opérations.");
}

void frmEvaluation::Form_Load() {
    chargerListeEval(liste());
    ComboSelect->clear();
    if (NbFiches(m_etat) == 0) {
        m_etat.EleveCourant = -1;
    } else {
        ComboSelect->addItems(NomsEleves(m_etat));
        if (m_etat.EleveCourant > 0 && m_etat.EleveCourant <= ComboSelect->count()) {
            ComboSelect->setCurrentIndex(m_etat.EleveCourant - 1);
            ComboSelect_Click();
        } else {
            // Nobody is picked yet: a pupil identified without an evaluation is
            // not the one to mark until chosen here.
            ComboSelect->setCurrentIndex(-1);
            Photo->demarrerAnimation();
        }
    }
    majOk();
    ComboExercice->clear();
    ComboExercice->addItems({Imposes, Libres});
    ComboExercice->setCurrentIndex(0);
    ComboExercice_Click();
}

bool frmEvaluation::elevePris() const {
    return ComboSelect->currentIndex() >= 0 &&
           m_etat.EleveCourant == ComboSelect->currentIndex() + 1;
}

void frmEvaluation::majOk() {
    Quitter->setEnabled(elevePris());
}

void frmEvaluation::ComboSelect_Click() {
    if (NbFiches(m_etat) == 0 || ComboSelect->currentIndex() < 0) {
        m_etat.EleveCourant = -1;
        majOk();
        return;
    }
    const int n = ComboSelect->currentIndex() + 1;
    if (!LireEleve(m_etat, n)) {
        // A record that cannot be read names nobody: nothing can be stored for it.
        m_etat.EleveCourant = -1;
        majOk();
        return;
    }
    m_etat.definirEleveCourant(n);
    majOk();
    const FicheEleve& f = m_etat.myEleve;
    // The last session.
    const int dernier = DernierResultatModule(f, -1);
    if (dernier >= 0) {
        const ResultatEleve& r = f.Resultats[size_t(dernier)];
        exDate->setText(depuisJours(r.Fin).toString(QStringLiteral("dd/MM/yyyy à hh:mm:ss")));
        exModule->setText(r.Module <= 4 ? ChampListe(r.Module, exModule->property("tag").toString())
                                        : nomModule(r.Module));
        exNote->setText(QString::number(r.Note));
    } else {
        exDate->clear();
        exModule->clear();
        exNote->clear();
    }
    // The photo, or the placeholder pictures.
    Photo->setToolTip(f.Photo.trimmed());
    const QString chemin = NettoieTexte(f.Photo).trimmed();
    if (!chemin.isEmpty() && Photo->chargerFichier(CheminPhoto(chemin))) return;
    Photo->effacer();
    Photo->demarrerAnimation();
    if (chemin.isEmpty()) Photo->setToolTip(QStringLiteral("Pas de photo personnalisée"));
}

void frmEvaluation::relireEleves() {
    const int avant = ComboSelect->currentIndex();
    const QString choisi = avant >= 0 ? ComboSelect->currentText() : QString();
    const bool pris = elevePris();
    const QStringList noms = NbFiches(m_etat) == 0 ? QStringList() : NomsEleves(m_etat);
    int n = 0;
    {
        const QSignalBlocker bloque(ComboSelect);
        ComboSelect->clear();
        ComboSelect->addItems(noms);
        // The pupil picked is found again by his record, never by his names
        // alone (two pupils may share them).
        if (pris)
            n = RetrouverEleve(m_etat, m_etat.ficheCourante, avant + 1);
        else if (!choisi.isEmpty())
            n = RetrouverNomAffiche(m_etat, choisi, avant + 1);
        ComboSelect->setCurrentIndex(n > 0 && n <= noms.size() ? n - 1 : -1);
    }
    if (!pris) {
        majOk();
        return;
    }
    if (n > 0) {
        // The same pupil, maybe at another record now: read again, with the
        // results stored meanwhile.
        ComboSelect_Click();
        return;
    }
    // Deleted on another computer: nobody is picked until the teacher picks
    // again, and nothing is shown of the pupil who went.
    m_etat.EleveCourant = -1;
    exDate->clear();
    exModule->clear();
    exNote->clear();
    Photo->effacer();
    Photo->setToolTip(QString());
    Photo->demarrerAnimation();
    majOk();
    m_etat.setStatus(QStringLiteral("L'élève '") + choisi +
                     QStringLiteral("' n'est plus dans le fichier '") + m_etat.FichierEleves +
                     QStringLiteral("' : choisissez un autre élève."));
}

void frmEvaluation::ComboExercice_Click() {
    if (ComboExercice->currentText() == Libres) {
        liste().vider();
        m_etat.setStatus(QString());
        return;
    }
    // Back from free exercises, which emptied the list: the standard list again.
    if (liste().vide()) chargerListeEval(liste());
    const int n = liste().nombre();
    m_etat.setStatus(texteImposes(n));
    // Nothing to impose: the pupil chosen stays, the kind shows what "&Ok" will
    // start, and the message stays in view.
    if (n == 0) ComboExercice->setCurrentIndex(ComboExercice->findText(Libres));
}

void frmEvaluation::Quitter_clicked() {
    // The list is checked against the file as it is now: a pupil deleted on
    // another computer since the last check is not evaluated.
    m_surveillance->Timer1_Timer();
    // The mark goes to a pupil picked in the list, and to nobody else.
    if (!elevePris()) {
        ComboSelect->setFocus();
        return;
    }
    if (ComboExercice->currentText() == Libres) liste().vider();
    m_etat.demarrerEvaluation(true);
    Photo->arreterAnimation();
    m_etat.setStatus(QStringLiteral("Enregistrement en cours ..."));
    ListeImposee& l = liste();
    if (!l.vide()) {
        if (l.selection() < 0) l.selectionner(0);
        const int genre = genreOperation(l.texteSelection(ListeImposee::Nom));
        if (genre != 0) {
            // Every board closes first, so that the first row is always posed.
            FermerExercices();
            MarquerDebutExercice(m_etat);
            m_etat.ouvrirModule(genre);
        }
    }
    m_sortie = Sortie::Ok;
    FermerFeuille(this);
}

void frmEvaluation::Annuler_clicked() {
    m_etat.terminerEvaluation();
    m_etat.EleveCourant = -1;
    Photo->arreterAnimation();
    liste().vider();
    m_sortie = Sortie::Annuler;
    FermerFeuille(this);
}

void frmEvaluation::closeEvent(QCloseEvent* e) {
    Photo->arreterAnimation();
    // The start leaves its own message (or the board's instruction) in view.
    if (m_sortie != Sortie::Ok) m_etat.setStatus(QString());
    if (m_sortie == Sortie::CaseFermeture) liste().vider();
    e->accept();
}

} // namespace tv
