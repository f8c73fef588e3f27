/*
 * Builds the properties window, whose tab bar switches a stacked widget between start-up options,
 * the generated command line and the class folder frame. charger fills the controls from the
 * "Propriété" settings group, and only then are the signals connected. From that point, each click
 * writes its own setting at once; the window never saves in bulk. The evaluation, selection,
 * recording and time-limit modes go through garde, which refuses them while the pupil list is
 * empty. Closing warns that the parameters only take effect on the next start when LigneCommande
 * reports at least one of them.
 */
#include "frmProprietes.h"

#include "app/CadreDossierClasse.h"

#include "core/EspaceMaitre.h"
#include "core/Feuilles.h"
#include "core/LigneDemarrage.h"
#include "core/Modules.h"
#include "platform/Dialogues.h"
#include "platform/Nombres.h"
#include "platform/Reglages.h"
#include "pupils/model/FichierEleves.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tv {

// Settings group for every read and write in this window; the checkboxes' object names double as
// the keys inside it.
static const QString Prop = QStringLiteral("Propriété");

// The object name given here is the settings key that stocker and garde write, so it must match
// the key charger reads back.
static QCheckBox* case_(QWidget* parent, const char* nom, const QString& texte) {
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(nom);
    c->setAccessibleName(texte);
    return c;
}

// charger runs before any connect, so the values it sets cannot reach the handlers and be written
// back.
frmProprietes::frmProprietes(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    setObjectName("frmProprietes");
    setWindowTitle("Propriétés ...");
    // The window is destroyed on close, so each opening rebuilds it and reloads the settings.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("tailleFixe", true);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab("&Démarrage");
    TabStrip1->addTab("&Ligne de commandes");
    TabStrip1->addTab("Dossier de la &classe");
    TabStrip1->setExpanding(false);

    // Pages are added in the tab order (0 start-up, 1 command line, 2 class folder) because the
    // tab index is passed straight to setCurrentIndex.
    auto* pile = new QStackedWidget(this);
    pile->setFrameShape(QFrame::StyledPanel);
    Picture1 = new QWidget(pile);
    Picture1->setObjectName("Picture1");
    Picture2 = new QWidget(pile);
    Picture2->setObjectName("Picture2");
    pile->addWidget(Picture1);
    pile->addWidget(Picture2);
    pile->addWidget(new CadreDossierClasse(etat, pile));

    CheckSelect = case_(Picture1, "CheckSelect", "Sélectionner le nom de l'élève");
    CheckEval = case_(Picture1, "CheckEval", "Activer le mode évaluation");
    CheckEnr = case_(Picture1, "CheckEnr", "Activer l'enregistrement de l'exercice");
    CheckModule = case_(Picture1, "CheckModule", "Démarrer avec le module ");
    Combo1 = new QComboBox(Picture1);
    Combo1->setObjectName("Combo1");
    Combo1->setAccessibleName("Module");
    Combo1->setMinimumWidth(150);
    CheckLimit = case_(Picture1, "CheckLimit", "Fixer une limite de temp à ");
    CheckLimitValue = new QLineEdit(Picture1);
    CheckLimitValue->setObjectName("CheckLimitValue");
    CheckLimitValue->setAccessibleName("Limite de temps");
    CheckLimitValue->setMaximumWidth(50);
    CheckLimitValue->setAlignment(Qt::AlignRight);
    auto* minutes = new QLabel("minute(s)", Picture1);
    CheckSon = case_(Picture1, "CheckSon", "Activer le son");
    CheckMaitre = case_(Picture1, "CheckMaitre", "Maître");
    auto* orthographe = new QLabel("Orthographe des nombres :", Picture1);
    ComboOrthographe = new QComboBox(Picture1);
    ComboOrthographe->setObjectName("ComboOrthographe");
    ComboOrthographe->setAccessibleName("Orthographe des nombres");
    ComboOrthographe->addItems({"Traditionnelle", "Rectifiée (1990)"});
    orthographe->setBuddy(ComboOrthographe);
    CheckMotDePasse =
        case_(Picture1, "CheckMotDePasse", "Protéger les fonctions du maître par un mot de passe");
    ChangerMotDePasse = new QPushButton("Changer le mot de passe...", Picture1);
    ChangerMotDePasse->setObjectName("ChangerMotDePasse");
    ChangerMotDePasse->setAccessibleName("Changer le mot de passe");

    auto* g = new QGridLayout(Picture1);
    g->setContentsMargins(14, 12, 14, 12);
    g->setVerticalSpacing(8);
    g->addWidget(CheckSelect, 0, 0, 1, 3);
    g->addWidget(CheckEval, 1, 0, 1, 3);
    g->addWidget(CheckEnr, 2, 0, 1, 3);
    g->addWidget(CheckModule, 3, 0);
    g->addWidget(Combo1, 3, 1, 1, 2);
    g->addWidget(CheckLimit, 4, 0);
    g->addWidget(CheckLimitValue, 4, 1);
    g->addWidget(minutes, 4, 2);
    g->addWidget(CheckSon, 5, 0, 1, 3);
    g->addWidget(CheckMaitre, 6, 0, 1, 3);
    g->addWidget(orthographe, 7, 0);
    g->addWidget(ComboOrthographe, 7, 1, 1, 2);
    g->addWidget(CheckMotDePasse, 8, 0, 1, 2);
    g->addWidget(ChangerMotDePasse, 8, 2, Qt::AlignLeft);
    // Only the third column stretches, so the short fields and the password button stay against
    // their labels on the left.
    g->setColumnStretch(2, 1);

    auto* explication =
        new QLabel("La ligne de commande correspondant à vos paramètres est la suite :", Picture2);
    explication->setWordWrap(true);
    Cmd = new QLineEdit(Picture2);
    Cmd->setObjectName("Cmd");
    Cmd->setAccessibleName("Ligne de commande");
    // Filled by TabStrip1_Click from LigneCommande each time tab 1 is shown; it is never edited.
    Cmd->setReadOnly(true);
    QFont mono("DejaVu Sans Mono");
    mono.setPointSize(11);
    Cmd->setFont(mono);
    auto* v2 = new QVBoxLayout(Picture2);
    v2->setContentsMargins(14, 12, 14, 12);
    v2->addWidget(explication);
    v2->addWidget(Cmd);
    v2->addStretch();

    Fermer = new QPushButton("&Fermer", this);
    Fermer->setObjectName("Fermer");
    Fermer->setAccessibleName("Fermer");
    Fermer->setDefault(true);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(0);
    v->addWidget(TabStrip1);
    v->addWidget(pile);
    auto* bas = new QHBoxLayout;
    bas->setContentsMargins(0, 10, 0, 0);
    bas->addStretch();
    bas->addWidget(Fermer);
    v->addLayout(bas);

    charger();

    connect(TabStrip1, &QTabBar::currentChanged, pile, &QStackedWidget::setCurrentIndex);
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmProprietes::TabStrip1_Click);
    connect(CheckSelect, &QCheckBox::clicked, this, &frmProprietes::CheckSelect_Click);
    connect(CheckEval, &QCheckBox::clicked, this, &frmProprietes::CheckEval_Click);
    connect(CheckEnr, &QCheckBox::clicked, this, &frmProprietes::CheckEnr_Click);
    connect(CheckModule, &QCheckBox::clicked, this, &frmProprietes::CheckModule_Click);
    // activated fires only on a user choice, so the setCurrentIndex calls in charger and
    // CheckModule_Click never overwrite the stored module type.
    connect(Combo1, &QComboBox::activated, this, &frmProprietes::Combo1_Click);
    connect(CheckLimit, &QCheckBox::clicked, this, &frmProprietes::CheckLimit_Click);
    // textChanged also fires on programmatic setText, which is why CheckLimitValue_Change checks
    // m_chargement.
    connect(CheckLimitValue, &QLineEdit::textChanged, this, &frmProprietes::CheckLimitValue_Change);
    connect(CheckSon, &QCheckBox::clicked, this, &frmProprietes::CheckSon_Click);
    connect(CheckMaitre, &QCheckBox::clicked, this, &frmProprietes::CheckMaitre_Click);
    connect(ComboOrthographe, &QComboBox::activated, this, &frmProprietes::ComboOrthographe_Click);
    connect(CheckMotDePasse, &QCheckBox::clicked, this, &frmProprietes::CheckMotDePasse_Click);
    connect(ChangerMotDePasse, &QPushButton::clicked, this,
            &frmProprietes::ChangerMotDePasse_Click);
    connect(Fermer, &QPushButton::clicked, this, [this] { FermerFeuille(this); });
    // Never smaller than 400 by 300, whatever the layout asks for.
    setFixedSize(sizeHint().expandedTo(QSize(400, 300)));
}

// A box is ticked only when its stored value is exactly 1; a missing key reads as 0, and 2 would
// also read as off. The limit text is filled before its box, and m_chargement keeps that fill from
// being written back.
void frmProprietes::charger() {
    m_chargement = true;
    RemplirModules(Combo1);
    auto lire = [](const char* cle) { return Reglages::lireEntier(Prop, cle, 0) == 1; };
    CheckSelect->setChecked(lire("CheckSelect"));
    CheckEval->setChecked(lire("CheckEval"));
    CheckEnr->setChecked(lire("CheckEnr"));
    CheckModule->setChecked(lire("CheckModule"));
    CheckLimitValue->setText(QString::number(Reglages::lireNombre(Prop, "CheckLimitValue", 0)));
    CheckLimit->setChecked(lire("CheckLimit"));
    CheckSon->setChecked(lire("CheckSon"));
    CheckMaitre->setChecked(lire("CheckMaitre"));
    Combo1->setEnabled(CheckModule->isChecked());
    // Index -1 leaves the combo empty; the stored module type is shown only when the module box is
    // ticked.
    Combo1->setCurrentIndex(
        CheckModule->isChecked() ? Reglages::lireEntier(Prop, "CheckModuleType", -1) : -1);
    CheckLimitValue->setEnabled(CheckLimit->isChecked());
    const int orthographe = Reglages::lireEntier(Prop, "Orthographe", 0);
    // Any stored value other than 1, including a missing one, shows the traditional spelling.
    ComboOrthographe->setCurrentIndex(orthographe == 1 ? 1 : 0);
    majMotDePasse();
    m_chargement = false;
}

// The box shows whether the class folder holds a password, whatever was answered.
void frmProprietes::majMotDePasse() {
    // The button is enabled only while a password exists, since there is nothing to change
    // otherwise.
    const bool protege = EspaceMaitre::de(m_etat).protege();
    CheckMotDePasse->setChecked(protege);
    ChangerMotDePasse->setEnabled(protege);
}

void frmProprietes::CheckMotDePasse_Click() {
    EspaceMaitre& espace = EspaceMaitre::de(m_etat);
    // Either dialog may end without a change; majMotDePasse then puts the box back to the real
    // state rather than the clicked one.
    if (CheckMotDePasse->isChecked())
        espace.definirMotDePasse(this);
    else
        espace.retirerMotDePasse(this);
    majMotDePasse();
}

void frmProprietes::ChangerMotDePasse_Click() {
    EspaceMaitre::de(m_etat).definirMotDePasse(this);
    majMotDePasse();
}

// Stores 1 or 0 under the box's object name.
void frmProprietes::stocker(QCheckBox* box) {
    Reglages::ecrire(Prop, box->objectName(), box->isChecked() ? 1 : 0);
}

// Unticking is always allowed. Ticking needs at least one pupil record: with NbFiches at 0, the
// user sees the error, 0 is stored, the box is unticked and the caller must stop.
bool frmProprietes::garde(QCheckBox* box) {
    if (!box->isChecked() || NbFiches(m_etat) > 0) return true;
    Dialogues::service().message(this,
                                 "Impossible d'activer ce mode.\nLa liste des élèves est vide.",
                                 Dialogues::Erreur, "Erreur ...");
    Reglages::ecrire(Prop, box->objectName(), 0);
    box->setChecked(false);
    return false;
}

void frmProprietes::CheckSelect_Click() {
    if (garde(CheckSelect)) stocker(CheckSelect);
}

void frmProprietes::CheckEval_Click() {
    if (!garde(CheckEval)) return;
    stocker(CheckEval);
    // Evaluation needs the pupil's name selected, so ticking it also ticks CheckSelect and runs
    // that handler to store it; unticking evaluation leaves selection as it is.
    if (CheckEval->isChecked() && !CheckSelect->isChecked()) {
        CheckSelect->setChecked(true);
        CheckSelect_Click();
    }
}

void frmProprietes::CheckEnr_Click() {
    if (garde(CheckEnr)) stocker(CheckEnr);
}

// Not guarded. Unticking clears the shown choice but keeps CheckModuleType, so ticking again
// brings the last module back.
void frmProprietes::CheckModule_Click() {
    stocker(CheckModule);
    if (CheckModule->isChecked()) {
        Combo1->setEnabled(true);
        Combo1->setCurrentIndex(Reglages::lireEntier(Prop, "CheckModuleType", -1));
    } else {
        Combo1->setCurrentIndex(-1);
        Combo1->setEnabled(false);
    }
}

void frmProprietes::Combo1_Click() {
    // The stored type is the combo position, that is, the order in which RemplirModules filled it.
    Reglages::ecrire(Prop, "CheckModuleType", Combo1->currentIndex());
}

void frmProprietes::CheckLimitValue_Change() {
    // Skips writing while charger is filling the fields.
    if (m_chargement) return;
    // Stores the number Val reads from the text, formatted again, rather than the raw text.
    Reglages::ecrire(Prop, "CheckLimitValue", QString::number(Val(CheckLimitValue->text())));
}

void frmProprietes::CheckLimit_Click() {
    if (!garde(CheckLimit)) return;
    stocker(CheckLimit);
    if (CheckLimit->isChecked()) {
        // setText emits textChanged only when the text differs, so the explicit call makes sure
        // the value is written even when nothing changed. Unticking resets the limit to "0" before
        // disabling the field.
        CheckLimitValue->setText(QString::number(Val(CheckLimitValue->text())));
        CheckLimitValue_Change();
        CheckLimitValue->setEnabled(true);
    } else {
        CheckLimitValue->setText("0");
        CheckLimitValue_Change();
        CheckLimitValue->setEnabled(false);
    }
}

void frmProprietes::CheckSon_Click() {
    stocker(CheckSon);
}
void frmProprietes::CheckMaitre_Click() {
    stocker(CheckMaitre);
}

// The spelling of numbers in words is read when a text is built: a change
// applies to the next instruction, not only after a restart.
void frmProprietes::ComboOrthographe_Click() {
    // Stores the combo position: 0 for traditional, 1 for the rectified spelling, as charger maps
    // it back.
    Reglages::ecrire(Prop, "Orthographe", ComboOrthographe->currentIndex());
}

void frmProprietes::TabStrip1_Click() {
    // Rebuilt on every visit, so it reflects the settings written since the window opened.
    if (TabStrip1->currentIndex() == 1) Cmd->setText(LigneCommande());
}

void frmProprietes::closeEvent(QCloseEvent* e) {
    // m_fermee keeps the message to a single showing even if the close event arrives more than
    // once.
    if (!m_fermee) {
        m_fermee = true;
        int n = 0;
        // Only the count reported through n is used here; the settings themselves were already
        // written by each handler.
        LigneCommande(&n);
        if (n >= 1)
            Dialogues::service().message(this,
                                         "Les nouveaux paramètres ne seront pris en compte que\n"
                                         "lors du prochain démarrage du programme.",
                                         Dialogues::Information, "Propriétés...");
    }
    // The close is always accepted; the message only informs and never cancels.
    e->accept();
}

} // namespace tv
