/*
 * Builds and drives the result card: a pupil picker, a module picker, seven read-only boxes with
 * the latest result of the chosen module, the pupil's photo, and buttons that open the pupil card,
 * delete one record or wipe the file. remplir rebuilds both pickers with their signals blocked and
 * selects an entry through selectionner, which runs ComboSelect_Click. That reads the record,
 * keeps a copy in m_fiche and its number in m_numero, and ends in ComboModule_Click. m_numero 0
 * means nothing is shown, and Modifier, Supprimer and Progression are enabled only while it is
 * positive.
 */
#include "frmEleve.h"

#include "CadrePhoto.h"
#include "Photos.h"
#include "core/Aides.h"
#include "core/EspaceMaitre.h"
#include "core/Etat.h"
#include "core/Modules.h"
#include "frmAjout.h"
#include "frmProgression.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "pupils/model/EleveEvalue.h"
#include "pupils/model/FichierEleves.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

// m_ouvert is set only after the first remplir. Until then the space's changed signal and
// Form_Activate do nothing while the window is still being built.
frmEleve::frmEleve(Etat& etat, QWidget* parent) : FenetreEleves(etat, parent, 5535, 2910) {
    setObjectName(QStringLiteral("frmEleve"));
    setWindowTitle(QStringLiteral("Fiche résultats de ..."));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(QStringLiteral("Sélectionnez l'élève :"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboSelect = new QComboBox(Frame1);
    ComboSelect->setObjectName(QStringLiteral("ComboSelect"));
    ComboSelect->setToolTip(QStringLiteral("Sélection de la fiche élève"));
    ComboSelect->setAccessibleName(QStringLiteral("Sélectionnez l'élève"));
    Label1->setBuddy(ComboSelect);
    // activated is emitted only when the user picks an entry, not on setCurrentIndex. The
    // programmatic selections in remplir therefore reach ComboSelect_Click only through
    // selectionner.
    connect(ComboSelect, &QComboBox::activated, this, [this] { ComboSelect_Click(); });
    auto* haut = new QHBoxLayout(Frame1);
    haut->setContentsMargins(6, 4, 6, 4);
    haut->addWidget(Label1);
    haut->addWidget(ComboSelect, 1);

    Fiche = new QGroupBox(this);
    Fiche->setObjectName(QStringLiteral("Fiche"));
    // Fiche's bold font makes its title bold. Its children would inherit it, so every label and
    // box below is given the non-bold copy `normal`.
    QFont gras = Fiche->font();
    gras.setBold(true);
    Fiche->setFont(gras);
    QFont normal = font();
    normal.setBold(false);

    Photo = new CadrePhoto(TaillePhoto, Fiche);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setAccessibleName(QStringLiteral("Photographie"));

    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(4);
    grille->setVerticalSpacing(3);
    auto etiquette = [&](const QString& texte, QWidget* pour) {
        auto* l = new QLabel(texte, Fiche);
        l->setFont(normal);
        l->setBuddy(pour);
        return l;
    };
    ComboModule = new QComboBox(Fiche);
    ComboModule->setObjectName(QStringLiteral("ComboModule"));
    ComboModule->setToolTip(QStringLiteral("Sélection du module"));
    ComboModule->setAccessibleName(QStringLiteral("Module"));
    ComboModule->setFont(normal);
    connect(ComboModule, &QComboBox::activated, this, [this] { ComboModule_Click(); });
    auto caseTexte = [&](const QString& nom, const QString& libelle, const QString& bulle) {
        auto* t = new QLineEdit(Fiche);
        t->setObjectName(nom);
        t->setReadOnly(true);
        t->setToolTip(bulle);
        // The accessible name is the label without its colon, for example "N.Opé :" gives "N.Opé".
        t->setAccessibleName(QString(libelle).remove(':').trimmed());
        t->setFont(normal);
        t->setAlignment(Qt::AlignCenter);
        // The boxes can be focused by a click, so their text can be selected, but Tab skips them.
        t->setFocusPolicy(Qt::ClickFocus);
        return t;
    };
    exDate = caseTexte(QStringLiteral("exDate"), QStringLiteral("Date :"),
                       QStringLiteral("Date du dernier exercice"));
    exNote = caseTexte(QStringLiteral("exNote"), QStringLiteral("Note :"),
                       QStringLiteral("Note du dernier exercice"));
    exOperation = caseTexte(QStringLiteral("exOperation"), QStringLiteral("N.Opé :"),
                            QStringLiteral("Nombre de calculs du dernier exercice"));
    exNiveau = caseTexte(QStringLiteral("exNiveau"), QStringLiteral("Niveau :"),
                         QStringLiteral("Niveau des exercices"));
    exNbExo = caseTexte(QStringLiteral("exNbExo"), QStringLiteral("N.Exo :"),
                        QStringLiteral("Nombre total d'exercices évalués"));
    exMoyenne = caseTexte(QStringLiteral("exMoyenne"), QStringLiteral("Moy. :"),
                          QStringLiteral("Note moyenne des exercices évalués"));
    exEssai = caseTexte(QStringLiteral("exEssai"), QStringLiteral("T.Opé :"),
                        QStringLiteral("Nombre d'erreurs / Nombre de possibilités"));
    // Labels sit in columns 0 and 2 and values in columns 1 and 3; the Module and Date values span
    // columns 1 to 3.
    grille->addWidget(etiquette(QStringLiteral("Module :"), ComboModule), 0, 0);
    grille->addWidget(ComboModule, 0, 1, 1, 3);
    grille->addWidget(etiquette(QStringLiteral("Date :"), exDate), 1, 0);
    grille->addWidget(exDate, 1, 1, 1, 3);
    grille->addWidget(etiquette(QStringLiteral("Note :"), exNote), 2, 0);
    grille->addWidget(exNote, 2, 1);
    grille->addWidget(etiquette(QStringLiteral("N.Opé :"), exOperation), 2, 2);
    grille->addWidget(exOperation, 2, 3);
    grille->addWidget(etiquette(QStringLiteral("Niveau :"), exNiveau), 3, 0);
    grille->addWidget(exNiveau, 3, 1);
    grille->addWidget(etiquette(QStringLiteral("N.Exo :"), exNbExo), 3, 2);
    grille->addWidget(exNbExo, 3, 3);
    grille->addWidget(etiquette(QStringLiteral("Moy. :"), exMoyenne), 4, 0);
    grille->addWidget(exMoyenne, 4, 1);
    grille->addWidget(etiquette(QStringLiteral("T.Opé :"), exEssai), 4, 2);
    grille->addWidget(exEssai, 4, 3);
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(3, 1);
    auto* corps = new QHBoxLayout(Fiche);
    corps->setContentsMargins(6, 2, 6, 6);
    corps->setSpacing(8);
    corps->addWidget(Photo, 0, Qt::AlignTop);
    corps->addLayout(grille, 1);

    auto bouton = [this](const QString& nom, const QString& texte, const QString& bulle) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(nom);
        b->setToolTip(bulle);
        // "&Ajouter" gives the accessible name "Ajouter".
        b->setAccessibleName(QString(texte).remove('&'));
        return b;
    };
    Fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("&Fermer"), QString());
    Ajouter = bouton(QStringLiteral("Ajouter"), QStringLiteral("&Ajouter"),
                     QStringLiteral("Ajouter une fiche"));
    Modifier = bouton(QStringLiteral("Modifier"), QStringLiteral("&Modifier"),
                      QStringLiteral("Modifier la fiche"));
    Supprimer = bouton(QStringLiteral("Supprimer"), QStringLiteral("&Supprimer"),
                       QStringLiteral("Supprimer la fiche"));
    exRaz = bouton(QStringLiteral("exRaz"), QStringLiteral("&RAZ"),
                   QStringLiteral("Effacer toutes les fiches"));
    Exporter = bouton(QStringLiteral("Exporter"), QStringLiteral("&Export"), QString());
    Exporter->hide();
    Progression = bouton(QStringLiteral("Progression"), QStringLiteral("&Progression..."),
                         QStringLiteral("Graphique des notes et impression de la fiche"));
    connect(Progression, &QPushButton::clicked, this, &frmEleve::Progression_Click);
    Fermer->setDefault(true);
    connect(Fermer, &QPushButton::clicked, this, &frmEleve::Fermer_Click);
    connect(Ajouter, &QPushButton::clicked, this, &frmEleve::Ajouter_Click);
    connect(Modifier, &QPushButton::clicked, this, &frmEleve::Modifier_Click);
    connect(Supprimer, &QPushButton::clicked, this, &frmEleve::Supprimer_Click);
    connect(exRaz, &QPushButton::clicked, this, &frmEleve::exRaz_Click);
    auto* bas = new QHBoxLayout;
    bas->setSpacing(4);
    for (QPushButton* b : {Ajouter, Modifier, Supprimer, exRaz, Progression})
        bas->addWidget(b);
    bas->addStretch();
    bas->addWidget(Fermer);

    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(6, 4, 6, 6);
    tout->setSpacing(4);
    tout->addWidget(Frame1);
    tout->addWidget(Fiche, 1);
    tout->addLayout(bas);
    fixerTaille();

    // The teacher's space opened from here shows every pupil.
    EspaceMaitre& espace = EspaceMaitre::de(m_etat);
    // A change of the teacher's space refills the pickers but keeps the boxes. remplirNoms lists
    // every pupil only while the space is libre.
    connect(&espace, &EspaceMaitre::changed, this, [this] {
        if (m_ouvert) remplir(false);
    });
    remplir(true);
    m_ouvert = true;
}

// Row i holds record i + 1 while the space is libre; the record number is kept as the entry's
// data. With the space closed, the only entry is the number RetrouverNomAffiche gives for "Nom
// Prénom" and EleveCourant. A result outside 1..noms.size() leaves the list empty.
void frmEleve::remplirNoms() {
    const QSignalBlocker b(ComboSelect);
    ComboSelect->clear();
    // An empty file leaves no entry, so remplir clears the card.
    if (m_nbFiches <= 0) return;
    const QStringList noms = NomsEleves(m_etat);
    if (EspaceMaitre::de(m_etat).libre()) {
        for (int i = 0; i < noms.size(); ++i)
            ComboSelect->addItem(noms[i], i + 1);
        return;
    }
    // The teacher's space closed: the identified pupil alone.
    if (!EspaceMaitre::eleveIdentifie(m_etat)) return;
    const FicheEleve& f = m_etat.ficheCourante;
    const int n = RetrouverNomAffiche(m_etat, f.Nom.trimmed() + " " + f.Prenom.trimmed(),
                                      m_etat.EleveCourant);
    if (n >= 1 && n <= noms.size()) ComboSelect->addItem(noms[n - 1], n);
}

// m_carte is a QPointer, so this is null once the card has been destroyed.
frmAjout* frmEleve::carte() const {
    return m_carte;
}

// The photo is left as it is; montrerPhoto handles it.
void frmEleve::viderCases() {
    Fiche->setTitle(QString());
    for (QLineEdit* c : {exDate, exNote, exOperation, exNiveau, exNbExo, exMoyenne, exEssai})
        c->clear();
}

// Opening also calls DossierTrombino and clears the boxes; a refresh keeps them until the
// selection overwrites them. The entry chosen is EleveCourant's when it is listed, otherwise the
// first, otherwise none. For example, EleveCourant 3 with records 1..5 listed selects index 2, and
// EleveCourant 0 selects index 0.
void frmEleve::remplir(bool ouverture) {
    if (ouverture) {
        DossierTrombino();
        viderCases();
    }
    // With the signals blocked, clear and addItems stay silent; the reading is done once, by the
    // explicit selectionner call.
    const QSignalBlocker b1(ComboSelect), b2(ComboModule);
    ComboSelect->clear();
    ComboModule->clear();
    m_nbFiches = NbFichesEntieres(m_etat);
    remplirNoms();
    RemplirModules(ComboModule);
    ComboModule->setCurrentIndex(0);

    const int ec = m_etat.EleveCourant;
    const int trouve = ComboSelect->findData(ec);
    const int index = ec >= 1 && trouve >= 0 ? trouve : ComboSelect->count() > 0 ? 0 : -1;
    if (index >= 0) {
        selectionner(index);
    } else {
        ComboSelect->setCurrentIndex(-1);
        m_numero = 0;
        viderCases();
        montrerPhoto();
    }
    // m_numero is positive only when ComboSelect_Click has read an entry whose data is at least 1.
    Modifier->setEnabled(m_numero > 0);
    Supprimer->setEnabled(m_numero > 0);
    Progression->setEnabled(m_numero > 0);
    // Each button guarded by the teacher's space carries the space's current icon.
    const QIcon cadenas = EspaceMaitre::de(m_etat).iconeCommande();
    for (QPushButton* b : {Ajouter, Modifier, Supprimer, exRaz})
        b->setIcon(cadenas);
}

// Every later activation refreshes from the file, so changes made in the pupil card show here.
void frmEleve::Form_Activate() {
    if (m_ouvert) remplir(false);
}

void frmEleve::selectionner(int index) {
    ComboSelect->setCurrentIndex(index);
    ComboSelect_Click();
}

// With no pupil shown, an empty photo name, or a file chargerFichier cannot load, the frame is
// cleared and its animation runs instead.
void frmEleve::montrerPhoto() {
    const QString photo = m_numero > 0 ? NettoieTexte(m_fiche.Photo).trimmed() : QString();
    if (!photo.isEmpty() && Photo->chargerFichier(CheminPhoto(photo))) return;
    Photo->effacer();
    Photo->demarrerAnimation();
}

// LireEleve fills m_etat.myEleve, which later reads overwrite, so m_fiche keeps the copy that the
// boxes, the deletion question and frmProgression use. The call ends with the current module's
// results for the new pupil.
void frmEleve::ComboSelect_Click() {
    const int index = ComboSelect->currentIndex();
    if (index < 0) return;
    const int n = ComboSelect->itemData(index).toInt();
    if (n < 1) return;
    LireEleve(m_etat, n);
    m_fiche = m_etat.myEleve;
    MontrerEleve(m_etat, n);
    m_numero = n;
    Fiche->setTitle("  " + m_fiche.Nom.trimmed() + " " + m_fiche.Prenom.trimmed() + "  ");
    montrerPhoto();
    Modifier->setEnabled(true);
    Supprimer->setEnabled(true);
    Progression->setEnabled(true);
    ComboModule_Click();
}

// The module number is the combo index plus one, so the first entry is module 1. With no module,
// no pupil, or no result in that module, the boxes and title are cleared.
void frmEleve::ComboModule_Click() {
    if (m_nbFiches == 0) return;
    const int index = ComboModule->currentIndex();
    const int m = index + 1;
    if (index < 0 || m_numero == 0 || NbResultats(m_fiche, m) == 0) {
        viderCases();
        return;
    }
    // NbResultats was checked non-zero above, and PremierResultat picks the result shown from
    // m_fiche.Resultats.
    const ResultatEleve& r = m_fiche.Resultats[PremierResultat(m_fiche, m)];
    Fiche->setTitle("  " + m_fiche.Nom.trimmed() + " " + m_fiche.Prenom.trimmed() + "  ");
    // A stored date out of the calendar's range, or none (0, which would read
    // 30/12/1899), shows as no date.
    const QDateTime fin = r.Fin != 0 ? depuisJours(r.Fin) : QDateTime();
    exDate->setText(fin.isValid() ? fin.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                  : QString());
    exNote->setText(QString::number(r.Note));
    exOperation->setText(QString::number(r.NbOpe));
    exNiveau->setText(QString::number(r.Niveau));
    exNbExo->setText(QString::number(NbResultats(m_fiche, m)));
    exMoyenne->setText(QString::number(MoyenneModule(m_fiche, m)));
    // Shows NbSol, then NbErr, separated by '/'; for example 12 and 3 read "12/3".
    exEssai->setText(QString::number(r.NbSol) + "/" + QString::number(r.NbErr));
}

void frmEleve::Fermer_Click() {
    fermer();
}

// Any card already open is closed first, so only one is open at a time. The card gets its pupil
// list only in Ajout mode; in the other modes it works on EleveCourant.
void frmEleve::ouvrirCarte(int mode) {
    Photo->arreterAnimation();
    if (m_carte) m_carte->fermer();
    m_carte = new frmAjout(m_etat, frmAjout::Mode(mode), nullptr, mode == frmAjout::Ajout);
    FenetreEleves::montrer(m_carte, this);
}

// The animation stops before the teacher's space checks the command, passing this window.
bool frmEleve::autoriser(const QString& commande) {
    Photo->arreterAnimation();
    return EspaceMaitre::de(m_etat).autoriser(commande, this);
}

void frmEleve::Ajouter_Click() {
    if (!autoriser(QStringLiteral("mnuNouvelEleve"))) return;
    ouvrirCarte(frmAjout::Ajout);
}

void frmEleve::Modifier_Click() {
    // PhotoEnAttente is reset before the card opens.
    if (m_numero < 1 || !autoriser(QStringLiteral("mnuModifierEleve"))) return;
    m_etat.PhotoEnAttente = 0;
    // The card works on the pupil shown: make sure it is the one shown here.
    if (EleveMontre(m_etat) != m_numero && LireEleve(m_etat, m_numero))
        MontrerEleve(m_etat, m_numero);
    ouvrirCarte(frmAjout::Modification);
}

void frmEleve::Supprimer_Click() {
    if (m_numero < 1 || !autoriser(QStringLiteral("mnuSupprimerEleve"))) return;
    // The name comes from m_fiche, the copy read when the pupil was chosen.
    const QString question = QStringLiteral("Voulez-vous réellement effacer la fiche") + "\n" +
                             "'" + m_fiche.Nom.trimmed() + " " + m_fiche.Prenom.trimmed() + "' ?";
    // Any answer other than Oui leaves the file and the card untouched.
    if (Dialogues::service().message(this, question, Dialogues::Erreur,
                                     QStringLiteral("Effacer ..."),
                                     Dialogues::OuiNon) != Dialogues::RepOui)
        return;
    // Only the pupil shown goes: when it is no longer in the file, nothing is
    // deleted and the status message says why.
    // The pupil is looked for in the file as it is now: another computer may
    // have moved its record.
    const bool supprime = SupprimerEleve(m_etat, m_numero, 0, &m_fiche);
    if (!evalueAutreEleve(m_etat, m_fiche)) m_etat.definirEleveCourant(-1);
    m_nbFiches = NbFichesEntieres(m_etat);
    // Nothing is shown until the lists are filled again: no second click can
    // reach the pupil that now holds the deleted one's number. The rows are
    // read again from the file, so that row i - 1 stays record i.
    const QSignalBlocker b(ComboSelect);
    // When nothing was deleted the names stay as they were; either way the card is left blank.
    if (supprime) remplirNoms();
    ComboSelect->setCurrentIndex(-1);
    m_numero = 0;
    viderCases();
    montrerPhoto();
    Modifier->setEnabled(false);
    Supprimer->setEnabled(false);
    Progression->setEnabled(false);
}

// The chart gets a copy of m_fiche and deletes itself when closed.
void frmEleve::Progression_Click() {
    if (m_numero < 1) return;
    auto* w = new frmProgression(m_etat, m_fiche);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProperty("centrer", true);
    m_etat.afficherFenetre(w);
}

// remplir(true) runs even after a No, refreshing the card from the file.
void frmEleve::exRaz_Click() {
    if (!autoriser(QStringLiteral("ReinitialiserEleves"))) return;
    const QString question = QStringLiteral("Voulez-vous vraiment effacer") + "\n" +
                             QStringLiteral("tous les enregistrements ") + "\n" +
                             QStringLiteral("de la liste des élèves ?");
    if (Dialogues::service().message(this, question, Dialogues::Erreur,
                                     QStringLiteral("Initialisation..."),
                                     Dialogues::OuiNon) == Dialogues::RepOui) {
        InitialiserEleves(m_etat);
        // No record is left for the current pupil.
        m_etat.definirEleveCourant(-1);
    }
    remplir(true);
}

} // namespace tv
