/*
 * Builds the calculator window: a grid of mouse-only keys under a display label. Each key is
 * forwarded to m_calc, and after every key montrer copies m_calc's affichage and infobulle into
 * the display, shrinking the font until the text fits. The spelling and tens-word variant chosen
 * in the program are copied into m_calc on load and again before each operator key, so a change
 * made while the window is open takes effect at the next operator.
 */
#include "frmCalculator.h"

#include "platform/Dialogues.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tv {

namespace {

// The key at index i sends character i to m_calc: 0 '/', 1 '+', 2 'X', 3 '-', 4 '='.
const char Operateurs[5] = {'/', '+', 'X', '-', '='};

// Key and display sizes in pixels: keys big enough for a child's mouse.
constexpr int CoteTouche = 36;
constexpr int Espace = 4;
constexpr int Marge = 8;
constexpr int HauteurAffichage = 40;
// 5 × 36 + 4 × 4 = 196 pixels: the display spans the five key columns and the four gaps between
// them.
constexpr int LargeurAffichage = 5 * CoteTouche + 4 * Espace;
// The display's font, in pixels: smaller only for a text that would not fit
// (a long computed result), never below the smallest.
constexpr int TaillePolice = 16;
constexpr int TaillePoliceMin = 9;

QPushButton* touche(QWidget* parent, const QString& nom, const QString& texte,
                    const QString& accessible = {}) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setAccessibleName(accessible.isEmpty() ? texte : accessible);
    b->setFocusPolicy(Qt::NoFocus); // mouse only: the keys never take the keyboard
    b->setAutoDefault(false);
    b->setFixedSize(CoteTouche, CoteTouche);
    QFont f = b->font();
    f.setPixelSize(15);
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

// The window is 196 + 16 = 212 pixels wide and 40 + 144 + 16 + 16 = 216 pixels high once sized
// below.
frmCalculator::frmCalculator(QWidget* parent) : QWidget(parent) {
    setObjectName("frmCalculator");
    setWindowTitle("Calculatrice");
    setAccessibleName("Calculatrice");
    // A free-standing tool window above every other window, without minimise and
    // maximise buttons.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    Readout = new QLabel(this);
    Readout->setObjectName("Readout");
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFrameShape(QFrame::Panel);
    Readout->setFrameShadow(QFrame::Sunken);
    Readout->setAutoFillBackground(true);
    QPalette pal = Readout->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    Readout->setPalette(pal);
    QFont f = Readout->font();
    f.setPixelSize(TaillePolice);
    f.setBold(true);
    Readout->setFont(f);
    Readout->setFixedSize(LargeurAffichage, HauteurAffichage);
    Readout->setContentsMargins(4, 0, 4, 0);

    for (int i = 0; i < 10; ++i) {
        Number[i] = touche(this, QStringLiteral("Number(%1)").arg(i), QString::number(i));
        // Each lambda captures its own i, so key i sends digit i.
        connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
    }
    // Accessible names for the operator keys, whose faces are single signs.
    const char* const nomsOps[5] = {"Diviser", "Plus", "Multiplier", "Moins", "Egal"};
    for (int i = 0; i < 5; ++i) {
        Operator[i] = touche(this, QStringLiteral("Operator(%1)").arg(i),
                             QString(QLatin1Char(Operateurs[i])), nomsOps[i]);
        connect(Operator[i], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
    }
    Decimal = touche(this, "Decimal", ",", "Virgule");
    Percent = touche(this, "Percent", "%", "Pourcent");
    Cancel = touche(this, "Cancel", "C");
    CancelEntry = touche(this, "CancelEntry", "CE");
    connect(Decimal, &QPushButton::clicked, this, &frmCalculator::Decimal_Click);
    connect(Percent, &QPushButton::clicked, this, &frmCalculator::Percent_Click);
    connect(Cancel, &QPushButton::clicked, this, &frmCalculator::Cancel_Click);
    connect(CancelEntry, &QPushButton::clicked, this, &frmCalculator::CancelEntry_Click);
    for (QPushButton* b : {Cancel, CancelEntry}) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, QColor(180, 20, 20));
        b->setPalette(p);
    }

    auto* g = new QGridLayout(this);
    g->setContentsMargins(Marge, Marge, Marge, Marge);
    g->setSpacing(Espace);
    g->addWidget(Readout, 0, 0, 1, 5);
    // Keypad order: 7 8 9 on the top row, down to 1 2 3, with 0 on the row below.
    const int rangees[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g->addWidget(Number[rangees[r][c]], r + 1, c);
    g->addWidget(Cancel, 1, 3);
    g->addWidget(CancelEntry, 1, 4);
    g->addWidget(Operator[1], 2, 3); // +
    g->addWidget(Operator[3], 2, 4); // -
    g->addWidget(Operator[2], 3, 3); // X
    g->addWidget(Operator[0], 3, 4); // /
    // 0 is widened to 2 × 36 + 4 = 76 pixels so it fills the two cells it spans.
    Number[0]->setFixedWidth(2 * CoteTouche + Espace);
    g->addWidget(Number[0], 4, 0, 1, 2);
    g->addWidget(Decimal, 4, 2);
    g->addWidget(Operator[4], 4, 3); // =
    g->addWidget(Percent, 4, 4);

    // The design's square window, grown to keys of a child's size.
    setFixedSize(LargeurAffichage + 2 * Marge,
                 HauteurAffichage + 4 * CoteTouche + 4 * Espace + 2 * Marge);
    // Form_Load runs last, once the display exists at its fixed width, so its first montrer
    // measures the right space.
    Form_Load();
}

void frmCalculator::Form_Load() {
    m_calc.orthographe = OrthographeChoisie();
    m_calc.variante = VarianteChoisie();
    m_calc.Form_Load();
    montrer();
}

void frmCalculator::montrer() {
    // The whole number in view: the font shrinks for a text that would not fit.
    QFont f = Readout->font();
    // The space is the label's width minus its frame, its 4-pixel margins on each side and a
    // 2-pixel slack.
    const int place = Readout->width() - 2 * Readout->frameWidth() -
                      Readout->contentsMargins().left() - Readout->contentsMargins().right() - 2;
    // Tries 16 pixels down to 9 and stops at the first size that fits. A text still too wide at 9
    // keeps 9, the last size set.
    for (int taille = TaillePolice; taille >= TaillePoliceMin; --taille) {
        f.setPixelSize(taille);
        if (QFontMetrics(f).horizontalAdvance(m_calc.affichage()) <= place) break;
    }
    Readout->setFont(f);
    Readout->setText(m_calc.affichage());
    Readout->setAccessibleName(m_calc.affichage());
    Readout->setToolTip(m_calc.infobulle());
}

// Each key handler forwards to m_calc and then refreshes the display.
void frmCalculator::Number_Click(int index) {
    m_calc.Number_Click(index);
    montrer();
}

void frmCalculator::Decimal_Click() {
    m_calc.Decimal_Click();
    montrer();
}

void frmCalculator::Operator_Click(int index) {
    // Only indexes 0 to 4 exist in Operateurs.
    if (index < 0 || index > 4) return;
    // The spelling or the tens words may have changed since the window opened.
    m_calc.orthographe = OrthographeChoisie();
    m_calc.variante = VarianteChoisie();
    m_calc.Operator_Click(QLatin1Char(Operateurs[index]));
    // After the warning, montrer still shows whatever m_calc now holds.
    if (m_calc.divisionParZero())
        Dialogues::service().message(this, "Division par zéro.", Dialogues::Avertissement,
                                     "Calculatrice");
    montrer();
}

void frmCalculator::Percent_Click() {
    m_calc.Percent_Click();
    montrer();
}

void frmCalculator::Cancel_Click() {
    m_calc.Cancel_Click();
    montrer();
}

void frmCalculator::CancelEntry_Click() {
    m_calc.CancelEntry_Click();
    montrer();
}

} // namespace tv
