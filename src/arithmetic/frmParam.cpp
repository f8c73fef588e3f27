/*
 * Builds the "Paramètres" dialog in code and keeps every control written through to the settings
 * store. construire lays out two frames under a tab bar: Frame1 holds the arithmetic lists, Frame2
 * the geometry list. charger then selects each stored value, writes it back at once, and only
 * afterwards connects the change signals, so loading never stores a value twice. Each store step
 * that fails puts the same message in the main status instead of failing silently. showEvent
 * centres the dialog over the main window the first time it is shown as a separate window.
 */
#include "frmParam.h"

#include "core/Etat.h"
#include "model/ChiffreLettres.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace tv {

namespace {
// Design size of the dialog, in twips.
constexpr int LargeurTwips = 6300;
// Divided by 15 below, this gives a 420 × 280 pixel design size.
constexpr int HauteurTwips = 4200;

// A read-only list named after the parameter's control, filled with its entries and wide enough
// for sixteen characters.
QComboBox* nouvelleListe(const ListeParametre& p, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(p.controle);
    c->setAccessibleName(p.libelle);
    c->setEditable(false);
    c->addItems(p.entrees);
    c->setMinimumContentsLength(16);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// A label whose accessible name is its text, so screen readers announce it as shown.
QLabel* nouveauLibelle(const QString& nom, const QString& texte, QWidget* parent) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setAccessibleName(texte);
    return l;
}
} // namespace

frmParam::frmParam(Etat& etat, QWidget* parent) : QDialog(parent), m_etat(etat) {
    construire();
    charger();
}

void frmParam::construire() {
    setObjectName(QStringLiteral("frmParam"));
    setWindowTitle(QStringLiteral("Paramètres"));
    setAccessibleName(QStringLiteral("Paramètres"));
    // A title and a close box only, with no minimize, maximize or help buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Onglets"));
    TabStrip1->addTab(QStringLiteral("&Mathématiques"));
    TabStrip1->addTab(QStringLiteral("&Géométrie"));
    TabStrip1->setDrawBase(false);
    TabStrip1->setExpanding(false);

    // Frame1: the five arithmetic lists, each with its label to the left.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Mathématiques"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* form1 = new QFormLayout(Frame1);
    form1->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form1->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form1->setHorizontalSpacing(12);
    form1->setVerticalSpacing(8);
    form1->setContentsMargins(16, 14, 16, 14);
    const char* const nomsLibelles[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    // nomsLibelles is indexed by the enum value, so the range Niveau..Soluce must stay within its
    // five names; m_listes is likewise indexed by Parametres::Liste.
    for (int i = Parametres::Niveau; i <= Parametres::Soluce; ++i) {
        const auto l = Parametres::Liste(i);
        const ListeParametre& p = Parametres::liste(l);
        m_listes[l] = nouvelleListe(p, Frame1);
        QLabel* libelle = nouveauLibelle(QString::fromLatin1(nomsLibelles[i]), p.libelle, Frame1);
        // setBuddy lets the label's mnemonic move focus to its list.
        libelle->setBuddy(m_listes[l]);
        form1->addRow(libelle, m_listes[l]);
    }
    // Under them, the explanation of wrong digits.
    const ListeParametre& aide = Parametres::liste(Parametres::Aide);
    m_listes[Parametres::Aide] = nouvelleListe(aide, Frame1);
    QLabel* libelleAide = nouveauLibelle(QStringLiteral("Label9"), aide.libelle, Frame1);
    libelleAide->setBuddy(m_listes[Parametres::Aide]);
    form1->addRow(libelleAide, m_listes[Parametres::Aide]);
    // The tens words of the numbers in words, as the classroom's country says them.
    ComboNombres = new QComboBox(Frame1);
    ComboNombres->setObjectName(QStringLiteral("ComboNombres"));
    ComboNombres->setAccessibleName(QStringLiteral("Nombres en lettres"));
    // The entries' order is the Variante order: charger selects int(VarianteChoisie()) and
    // ComboNombres_clicked converts the index back.
    ComboNombres->addItems(
        {QStringLiteral("France"), QStringLiteral("Belgique"), QStringLiteral("Suisse")});
    ComboNombres->setToolTip(
        QStringLiteral("France : soixante-dix, quatre-vingts, quatre-vingt-dix.\n"
                       "Belgique : septante, quatre-vingts, nonante.\n"
                       "Suisse : septante, huitante, nonante.\n"
                       "L'orthographe se choisit dans les propriétés du démarrage."));
    QLabel* libelleNombres =
        nouveauLibelle(QStringLiteral("Label10"), QStringLiteral("Nombres en lettres :"), Frame1);
    libelleNombres->setBuddy(ComboNombres);
    form1->addRow(libelleNombres, ComboNombres);
    // Then the practice aimed at the pupil's errors.
    CheckCibles = new QCheckBox(QStringLiteral("Exercices ciblés"), Frame1);
    CheckCibles->setObjectName(QStringLiteral("CheckCibles"));
    CheckCibles->setAccessibleName(QStringLiteral("Exercices ciblés"));
    CheckCibles->setToolTip(QStringLiteral("Une opération sur deux exerce l'erreur que le profil "
                                           "d'erreurs de l'élève identifié a repérée."));
    // An empty label keeps the check box in the field column, aligned with the lists.
    form1->addRow(QString(), CheckCibles);
    // Then the carry cells, a box to tick.
    CheckRetenues = new QCheckBox(Parametres::LibelleRetenues, Frame1);
    CheckRetenues->setObjectName(QStringLiteral("CheckRetenues"));
    CheckRetenues->setAccessibleName(Parametres::LibelleRetenues);
    form1->addRow(QString(), CheckRetenues);
    // Then how the class subtracts: the hints and the aimed practice follow it.
    ComboSoustraction = new QComboBox(Frame1);
    ComboSoustraction->setObjectName(QStringLiteral("ComboSoustraction"));
    ComboSoustraction->setAccessibleName(Parametres::LibelleMethodeSoustraction);
    ComboSoustraction->addItems(Parametres::EntreesMethodeSoustraction);
    QLabel* libelleSoustraction = nouveauLibelle(QStringLiteral("LabelSoustraction"),
                                                 Parametres::LibelleMethodeSoustraction, Frame1);
    libelleSoustraction->setBuddy(ComboSoustraction);
    form1->addRow(libelleSoustraction, ComboSoustraction);

    // Frame2: the geometry list under its question.
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(QStringLiteral("Géométrie"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    auto* v2 = new QVBoxLayout(Frame2);
    v2->setContentsMargins(16, 14, 16, 14);
    v2->setSpacing(10);
    QLabel* question = nouveauLibelle(
        QStringLiteral("Label6"),
        QStringLiteral("Voulez-vous que chaque exercice débute par l'affichage du :"), Frame2);
    question->setWordWrap(true);
    v2->addWidget(question);
    auto* form2 = new QFormLayout;
    form2->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form2->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form2->setHorizontalSpacing(12);
    const ListeParametre& ligne = Parametres::liste(Parametres::Ligne);
    m_listes[Parametres::Ligne] = nouvelleListe(ligne, Frame2);
    QLabel* libelleLigne = nouveauLibelle(QStringLiteral("Label7"), ligne.libelle, Frame2);
    libelleLigne->setBuddy(m_listes[Parametres::Ligne]);
    form2->addRow(libelleLigne, m_listes[Parametres::Ligne]);
    v2->addLayout(form2);
    // A list and its label that the panel holds but never shows.
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Activation du son :"));
    // The hidden list is created and named but never placed in a layout.
    Combo1->hide();
    QLabel* libelleCombo1 =
        nouveauLibelle(QStringLiteral("Label8"), QStringLiteral("Activation du son :"), Frame2);
    libelleCombo1->hide();
    v2->addStretch(1);
    // The dialog opens on the first tab, so only Frame1 is visible.
    Frame2->hide();

    // These named members alias m_listes entries; both point at the same widgets, owned by the
    // frames.
    saisieNiveau = m_listes[Parametres::Niveau];
    saisieHasard = m_listes[Parametres::Hasard];
    saisieExercice = m_listes[Parametres::Exercice];
    saisieSon = m_listes[Parametres::Son];
    ComboSoluce = m_listes[Parametres::Soluce];
    NLigne = m_listes[Parametres::Ligne];
    ComboAide = m_listes[Parametres::Aide];

    cmdOK = new QPushButton(QStringLiteral("&Fermer"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAccessibleName(QStringLiteral("Fermer"));
    // The button takes Enter, and Escape closes any QDialog, so either key simply closes.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdOK->setMinimumWidth(96);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(12, 10, 12, 12);
    principal->setSpacing(0);
    principal->addWidget(TabStrip1);
    principal->addWidget(Frame1, 1);
    principal->addWidget(Frame2, 1);
    principal->addSpacing(12);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(cmdOK);
    principal->addLayout(bas);

    // The design size, or more when the rows added since need it.
    setFixedSize(QSize(LargeurTwips / 15, HauteurTwips / 15).expandedTo(sizeHint()));

    // The tab bar and the button are connected here, and the store steps in charger.
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmParam::TabStrip1_clicked);
    connect(cmdOK, &QPushButton::clicked, this, &frmParam::cmdOK_clicked);
}

void frmParam::charger() {
    // Select the stored entries, then run each list's store step, so that every
    // key exists afterwards with the value shown. A stored value out of a list's
    // range selects the nearest entry and is written back corrected.
    for (int i = 0; i < Parametres::NombreListes; ++i) {
        const auto l = Parametres::Liste(i);
        // The index is set before any signal is connected, so enregistrer runs once, explicitly,
        // for each list.
        m_listes[l]->setCurrentIndex(Parametres::index(l));
        enregistrer(l);
    }
    for (int i = 0; i < Parametres::NombreListes; ++i) {
        const auto l = Parametres::Liste(i);
        // Each lambda captures its own list, so any change stores that list's key.
        connect(m_listes[l], &QComboBox::currentIndexChanged, this, [this, l] { enregistrer(l); });
    }
    CheckCibles->setChecked(Parametres::exercicesCibles());
    // Each check box and the number variant follow the same order: set, write back once, then
    // connect.
    CheckCibles_clicked();
    connect(CheckCibles, &QCheckBox::toggled, this, &frmParam::CheckCibles_clicked);
    CheckRetenues->setChecked(Parametres::casesRetenues());
    CheckRetenues_clicked();
    connect(CheckRetenues, &QCheckBox::toggled, this, &frmParam::CheckRetenues_clicked);
    ComboNombres->setCurrentIndex(int(VarianteChoisie()));
    ComboNombres_clicked();
    connect(ComboNombres, &QComboBox::currentIndexChanged, this, &frmParam::ComboNombres_clicked);
    // The method is only selected here, not written back; it is stored when the teacher changes
    // it.
    ComboSoustraction->setCurrentIndex(Parametres::methodeSoustraction());
    connect(ComboSoustraction, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1, which a combo box reports when it has no selection, is not stored.
        if (i >= 0 && !Parametres::ecrireMethodeSoustraction(i))
            m_etat.setStatus(QStringLiteral("Les paramètres n'ont pas pu être enregistrés."));
    });
}

void frmParam::enregistrer(Parametres::Liste l) {
    const int i = m_listes[l]->currentIndex();
    // With no selection (index -1), nothing is written.
    if (i < 0) return;
    if (!Parametres::ecrireIndex(l, i))
        m_etat.setStatus(QStringLiteral("Les paramètres n'ont pas pu être enregistrés."));
}

void frmParam::CheckCibles_clicked() {
    if (!Parametres::ecrireExercicesCibles(CheckCibles->isChecked()))
        m_etat.setStatus(QStringLiteral("Les paramètres n'ont pas pu être enregistrés."));
}

void frmParam::CheckRetenues_clicked() {
    if (!Parametres::ecrireCasesRetenues(CheckRetenues->isChecked()))
        m_etat.setStatus(QStringLiteral("Les paramètres n'ont pas pu être enregistrés."));
}

void frmParam::ComboNombres_clicked() {
    if (!EcrireVariante(Variante(ComboNombres->currentIndex())))
        m_etat.setStatus(QStringLiteral("Les paramètres n'ont pas pu être enregistrés."));
}

void frmParam::TabStrip1_clicked(int onglet) {
    if (onglet < 0) return;
    // setCurrentIndex emits currentChanged, which re-enters with the same tab; the second pass
    // finds the indexes equal and only shows the frames.
    if (TabStrip1->currentIndex() != onglet)
        TabStrip1->setCurrentIndex(onglet); // comes back here through currentChanged
    Frame1->setVisible(onglet == 0);
    Frame2->setVisible(onglet == 1);
}

void frmParam::cmdOK_clicked() {
    close();
}

void frmParam::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Inside an MDI frame the main window places it; alone it centres itself.
    if (m_centre || !parentWidget() || !isWindow()) return;
    m_centre = true;
    // Centred in the main window's client area.
    QWidget* fenetre = parentWidget()->window();
    QWidget* zone = fenetre;
    // In a QMainWindow the central widget is used, so menus and toolbars do not shift the centre.
    if (auto* principale = qobject_cast<QMainWindow*>(fenetre);
        principale && principale->centralWidget())
        zone = principale->centralWidget();
    const QPoint centre = zone->mapToGlobal(zone->rect().center());
    // The top-left is the centre minus half the frame: a 420 × 280 frame centred at (800, 500)
    // moves to (590, 360).
    move(centre - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

} // namespace tv
