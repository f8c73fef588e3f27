/*
 * Runs one arithmetic board: it builds the keypad, the cell families, the sign, logo, bubble,
 * buttons and timers, and places them all in board units that are rescaled to pixels on every
 * resize. Drops, clicks and typed keys go to the game object m_partie, which answers with a
 * Reaction; montrer applies that Reaction as sounds, images, messages, timers, animations and
 * recorder entries. After a right answer, Timer_1 asks the game whether the operation is solved,
 * then stores marks and sets up the buttons. Nouveau either draws a fresh operation or walks an
 * imposed list, handing each row to the board of its module. The constructor builds the widgets,
 * the owning board calls Form_Load, and the first activation starts the exercise count.
 */
#include "PlancheCalcul.h"

#include "arithmetic/NotesListe.h"
#include "arithmetic/frmResultat.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/DiagnosticErreur.h"
#include "arithmetic/model/ExercicesCibles.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Parametres.h"
#include "core/Etat.h"
#include "core/Feuilles.h"
#include "core/Modules.h"
#include "media/Medias.h"
#include "media/Parole.h"
#include "platform/Activation.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Echelle.h"
#include "platform/LecteurAnimation.h"
#include "platform/Nombres.h"
#include "platform/Reglages.h"
#include "platform/ReserveFichiers.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/FichierMagneto.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace tv {

namespace {
// The cell the last key typed a digit in, when the frame moved on from it
// (kept on the board as "famille\nindex"): Backspace erases that one.
constexpr char CaseTapee[] = "caseTapee";

// Reads back the "famille\nindex" property and returns the cell only while it is still among the
// current keyboard cells. An unset property reads as an empty string, which splits into one part
// and gives nullopt; so does a cell that has since left the layout.
std::optional<CaseClavier> caseTapee(const QObject& planche, const QList<CaseClavier>& cases) {
    const QStringList l = planche.property(CaseTapee).toString().split(u'\n');
    if (l.size() != 2) return std::nullopt;
    for (const CaseClavier& c : cases)
        if (c.famille == l[0] && QString::number(c.index) == l[1]) return c;
    return std::nullopt;
}
} // namespace

using namespace geometrie;

namespace {

constexpr double LargeurDessin = LargeurTwips / TwipsParPixel; // 647 pixels
constexpr double HauteurDessin = HauteurTwips / TwipsParPixel; // 439 pixels

// The logo at the top left (Picture1 showing a picture of ImageList1).
class ImageLogo : public QWidget {
public:
    // Mouse-transparent, so clicks and drops under the logo reach the board beneath.
    explicit ImageLogo(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Picture1"));
        setAccessibleName(QStringLiteral("Logo"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The logo picture to draw; Timer_2 steps it from 1 up to NbImagesLogo and back to 1.
    int image = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        frmTemp::dessinerLogo(p, QRectF(rect()), image);
    }
};

// The operation sign (`operateur`): a plus, minus, times or divide glyph drawn
// with thick rounded strokes in the bar's colour.
class Signe : public QWidget {
public:
    // The accessible description follows the sign, and any sign other than '+', '-' or 'x' is both
    // spoken and drawn as divide.
    Signe(QChar signe, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("operateur"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSigne(signe);
    }
    QChar signe() const { return m_signe; }
    void setSigne(QChar signe) {
        m_signe = signe;
        setAccessibleName(QStringLiteral("operateur"));
        setAccessibleDescription(signe == '+'   ? QStringLiteral("plus")
                                 : signe == '-' ? QStringLiteral("moins")
                                 : signe == 'x' ? QStringLiteral("fois")
                                                : QStringLiteral("divisé par"));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The smaller side sets the size, so plus, times and divide stay square and centred in a
        // control that is not square.
        const double cote = qMin(width(), height());
        const QPointF c = QRectF(rect()).center();
        const QColor couleur(192, 64, 0);
        if (m_signe == '-') {
            // The minus sign is a flat bar as wide as its control.
            const double epais = qMin(height() * 0.7, width() * 0.2);
            p.setPen(QPen(couleur, epais, Qt::SolidLine, Qt::RoundCap));
            // Half the width, less half the pen and one pixel, so the round caps end inside the
            // control.
            const double demi = width() / 2.0 - epais / 2 - 1;
            p.drawLine(c - QPointF(demi, 0), c + QPointF(demi, 0));
            return;
        }
        // Arms reach 42% of the side from the centre, with strokes 20% of the side thick; a
        // 50-pixel side gives arms of 21 and a pen of 10.
        const double demi = cote * 0.42;
        p.setPen(QPen(couleur, cote * 0.2, Qt::SolidLine, Qt::RoundCap));
        if (m_signe == '+') {
            p.drawLine(c - QPointF(demi, 0), c + QPointF(demi, 0));
            p.drawLine(c - QPointF(0, demi), c + QPointF(0, demi));
        } else if (m_signe == 'x') {
            // The diagonals run 80% of an arm along each axis: a 50-pixel side gives d = 16.8.
            const double d = demi * 0.8;
            p.drawLine(c - QPointF(d, d), c + QPointF(d, d));
            p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
        } else {
            p.drawLine(c - QPointF(demi, 0), c + QPointF(demi, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(couleur);
            // The two dots sit 70% of an arm above and below the bar, each with a radius of 11% of
            // the side.
            p.drawEllipse(c - QPointF(0, demi * 0.7), cote * 0.11, cote * 0.11);
            p.drawEllipse(c + QPointF(0, demi * 0.7), cote * 0.11, cote * 0.11);
        }
    }

private:
    QChar m_signe;
};

// Board units from twips; every fixed position on this board is given in twips through this call.
QRectF unitesTwips(double l, double t, double w, double h) {
    return depuisTwips(l, t, w, h);
}

// The pupil's desk: a wooden panel in front of the teacher figure that holds the
// keypad and the two buttons.
class Pupitre : public QWidget {
public:
    explicit Pupitre(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Pupitre"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A darker brown rounded rectangle forms the edge, then a lighter wood gradient is inset
        // by levre at top and bottom, leaving a lip at least 3 pixels thick.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const double rayon = qMin(r.width(), r.height()) * 0.07;
        const double levre = qMax(3.0, r.height() * 0.035);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9c, 0x6b, 0x30));
        p.drawRoundedRect(r, rayon, rayon);
        QLinearGradient bois(r.topLeft(), r.bottomLeft());
        bois.setColorAt(0, QColor(0xf6, 0xdf, 0xae));
        bois.setColorAt(1, QColor(0xe6, 0xbf, 0x7a));
        p.setBrush(bois);
        p.setPen(QPen(QColor(0xb9, 0x86, 0x3b), qMax(1.0, r.height() * 0.008)));
        p.drawRoundedRect(r.adjusted(0, levre, 0, -levre), rayon, rayon);
    }
};

// `Message`: the teacher's words, in red in a speech bubble pointing at her.
class Bulle : public QLabel {
public:
    explicit Bulle(QWidget* parent) : QLabel(parent) {}

protected:
    void resizeEvent(QResizeEvent* e) override {
        // The text stays in the round part, off the tail.
        setContentsMargins(2, 0, qRound(width() * 0.07) + 2, 2);
        QLabel::resizeEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        // An empty text draws no bubble at all; the label itself is still painted.
        if (!text().isEmpty()) {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            // The tail takes 7% of the width on the right, the same share resizeEvent keeps as
            // right margin.
            const double queue = width() * 0.07;
            const QRectF r = QRectF(rect()).adjusted(2, 2, -2 - queue, -4);
            const double rayon = qMin(r.height() * 0.35, 18.0);
            QPainterPath forme;
            forme.addRoundedRect(r, rayon, rayon);
            QPainterPath pointe;
            // The tail leaves the bubble's right edge at 45% of its height and points to the
            // widget's right edge.
            const double y = r.top() + r.height() * 0.45;
            pointe.moveTo(r.right() - 2, y - r.height() * 0.12);
            pointe.lineTo(r.right() + queue, y - r.height() * 0.05);
            pointe.lineTo(r.right() - 2, y + r.height() * 0.10);
            pointe.closeSubpath();
            forme = forme.united(pointe);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 28));
            // A faint shadow, offset by (1.5, 2.5), is drawn before the white bubble and its pink
            // outline.
            p.drawPath(forme.translated(1.5, 2.5));
            p.setBrush(QColor(0xff, 0xff, 0xff, 240));
            p.setPen(QPen(QColor(0xef, 0x9a, 0x9a), 2));
            p.drawPath(forme);
        }
        // The label paints its text last, on top of the bubble.
        QLabel::paintEvent(e);
    }
};

} // namespace

// The board's cells as the game sees them: the hooks of the board's operation.
class PlancheCalcul::Cases : public CasesCalcul {
public:
    // Lets the game ask about the board and update it without knowing its widgets; each hook reads
    // the live tiles, so answers follow the current layout.
    explicit Cases(PlancheCalcul& p) : p(p) {}
    // A cell takes a drop only when it exists, is marked as a target and is enabled.
    bool prendDepot(const QString& famille, int i) const override {
        const Tuile* t = p.tuile(famille, i);
        return t && t->cible() && t->isEnabled();
    }
    QChar attendu(const QString& famille, int i) const override {
        return p.attenduCase(famille, i);
    }
    void placee(const QString& famille, int i, const QString& texte) override {
        p.reponsePlacee(famille, i, texte);
    }
    std::optional<double> rang(const QString& famille) const override {
        return p.rangDepot(famille);
    }
    bool resolue(int& chiffres) const override { return p.operationResolue(chiffres); }
    OperationCalcul operation() const override {
        return {p.m_regles.module, p.m_calcul.NombreLignes, p.m_calcul.ValeurMax,
                p.operandesEnregistres()};
    }
    // The indexes of the carry tiles that are enabled now, in the family's order.
    QList<int> retenuesOffertes() const override {
        QList<int> l;
        for (const Tuile* t : p.m_familles.value(QStringLiteral("retenue")))
            if (t->isEnabled()) l.append(t->index());
        return l;
    }
    int colonneRetenue(int i) const override { return p.colonneRetenue(i); }

private:
    PlancheCalcul& p;
};

// Boards without a layout model of their own get the addition one.
PlancheCalcul::PlancheCalcul(Etat& etat, const ReglesPlanche& regles, const QString& nom,
                             int nbChiffres, int nbResultats, QWidget* parent)
    : PlancheCalcul(etat, regles, modeleAddition(), nom, nbChiffres, nbResultats, parent) {}

// m_partie is built from *m_cases, so m_cases has to come first in the member declarations, which
// set the order of initialisation.
PlancheCalcul::PlancheCalcul(Etat& etat, const ReglesPlanche& regles, const ModelePlanche& modele,
                             const QString& nom, int nbChiffres, int nbResultats, QWidget* parent)
    : QWidget(parent), m_cases(std::make_unique<Cases>(*this)),
      m_partie(std::make_unique<PartieCalcul>(Arithmetique(etat), regles, *m_cases)),
      NbReponse(m_partie->NbReponse), ChiffreAttendu(m_partie->ChiffreAttendu),
      hasard(hasardSysteme()), m_etat(etat), m_calcul(Arithmetique(etat)),
      m_temp(frmTemp::de(etat)), m_regles(m_partie->regles()), m_modele(modele) {
    // The bubble's top comes from the layout model; reactions and Timer_1 later put it at 43.
    m_message.haut = modele.message.top();
    // The teacher figure and the animations come from the program folder,
    // which may be on the school's server: read in the background from now on.
    ReserveFichiers::instance().prevoir(dossierProgramme() + QStringLiteral("/myAnimation"));
    setObjectName(nom);
    setProperty("tag", QStringLiteral("Form1"));
    setWindowTitle(nomModule(regles.module));
    setAccessibleName(nomModule(regles.module));
    setAttribute(Qt::WA_DeleteOnClose);
    // The board opens at the drawing's natural pixel size and can shrink to half of it;
    // resizeEvent rescales everything placed in units.
    resize(tailleDessin());
    setMinimumSize(tailleDessin() / 2);
    // The system window colour under the background picture.
    setAutoFillBackground(false);

    // The teacher figure is made first so that it stays behind every control.
    m_shock2 = new LecteurAnimation(this);
    m_shock2->setObjectName(QStringLiteral("Shock2Frame"));
    m_shock2->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This frame is in board units and is turned into pixels by placerCadres; Form_Load and
    // jouerInstit set the same frame again.
    m_shock2->setCadre(QRectF(467, 0, 228, 630));

    // The digit and result families exist from the start. Tiles made here find no m_shock yet,
    // which construire deals with by raising it last.
    creerFamille(QStringLiteral("chiffre"), nbChiffres);
    creerFamille(QStringLiteral("resultat"), nbResultats);
    m_chiffre = m_familles.value(QStringLiteral("chiffre"));
    m_resultat = m_familles.value(QStringLiteral("resultat"));
    construire();

    // Initialize. The board calls Form_Load once its own part is built.
    m_calcul.TotalErreur = 0;
    NbReponse = 0;
}

PlancheCalcul::~PlancheCalcul() = default;

void PlancheCalcul::construire() {
    // The desk is made before the keypad, so the keypad tiles stack above it.
    placer(new Pupitre(this), unitesTwips(6540, 3590, 2510, 2550));

    // The keypad: small pictures, tags "0" to "9", "C", "P".
    const QString tags[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "P"};
    // Keys 0 to 9 show the digits, 10 and 11 the two erase keys. Each key can be dragged and is
    // also a drop target, so a result dragged back to the keypad reaches Numero_dropped.
    for (int i = 0; i < 12; ++i) {
        Tuile* t = creerTuile(QStringLiteral("Numero"), i);
        t->setTouche(true);
        t->setTag(tags[i]);
        t->setImage(Petit + i);
        t->setGlissable(true);
        t->setCible(true);
        t->setCadre(cadreClavier(i, m_modele.clavier));
        t->setToolTip(i < 10 ? tags[i]
                             : (i == 10 ? QStringLiteral("Effacer une case")
                                        : QStringLiteral("Effacer une case")));
        m_numero[i] = t;
    }

    // The sign starts hidden; effacerDisposition hides it again for each new layout.
    operateur = new Signe('+', this);
    operateur->hide();

    Picture1 = new ImageLogo(this);
    placer(Picture1, unitesTwips(120, 120, 1200, 1200));

    Message = new Bulle(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setAlignment(Qt::AlignCenter);
    // No wrapping: appliquerMessage sizes the bubble to the widest line and shrinks the type when
    // a line is too wide.
    Message->setWordWrap(false);
    // Mouse-transparent, so drops on cells under the bubble still land.
    Message->setAttribute(Qt::WA_TransparentForMouseEvents);
    Message->setStyleSheet(QStringLiteral("color: rgb(215, 25, 32); background: transparent;"));
    Message->setAccessibleDescription(QStringLiteral("Message"));

    Texte = new QLabel(this);
    Texte->setObjectName(QStringLiteral("Texte"));
    Texte->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Texte->setStyleSheet(QStringLiteral("color: rgb(26, 35, 126); background: transparent;"));
    Texte->setAccessibleDescription(QStringLiteral("Texte"));
    Texte->setWordWrap(true);
    placer(Texte, m_modele.texte);

    nouveau = new QPushButton(QStringLiteral("&Nouveau"), this);
    nouveau->setObjectName(QStringLiteral("nouveau"));
    nouveau->setAccessibleName(QStringLiteral("Nouveau"));
    placer(nouveau, unitesTwips(6660, 5535, 1095, 465));
    Quit = new QPushButton(QStringLiteral("Quitter"), this);
    Quit->setObjectName(QStringLiteral("Quit"));
    Quit->setAccessibleName(QStringLiteral("Quitter"));
    placer(Quit, unitesTwips(7830, 5535, 1095, 465));
    const QString styleBouton = QStringLiteral(
        "QPushButton { color: #1a237e; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #ffffff, stop:1 #e3ecf7); border: 2px solid #7fa7d4; border-radius: 7px;"
        " font-weight: bold; }"
        "QPushButton:hover { border-color: #1e88e5; }"
        "QPushButton:pressed { background: #cfdff2; }"
        "QPushButton:disabled { color: #9aa5b1; border-color: #c9d3dd; background: #f1f3f5; }");
    nouveau->setStyleSheet(styleBouton);
    Quit->setStyleSheet(styleBouton);
    // Both buttons reach their handlers only by clicks; Enter reaches Nouveau through
    // toucheClavier.
    connect(nouveau, &QPushButton::clicked, this, &PlancheCalcul::nouveau_clicked);
    connect(Quit, &QPushButton::clicked, this, &PlancheCalcul::Quit_clicked);

    // The expected-digit animation stands above everything while it plays.
    m_shock = new LecteurAnimation(this);
    m_shock->setObjectName(QStringLiteral("ShockFrame"));
    m_shock->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shock->hide();
    connect(m_shock, &LecteurAnimation::cadreChange, this, &PlancheCalcul::placerCadres);
    connect(m_shock2, &LecteurAnimation::cadreChange, this, &PlancheCalcul::placerCadres);
    // Every cell family stays under the expected-digit animation.
    m_shock->raise();

    // Timer_0 and Timer_1 get their intervals from the Reaction that starts them (see montrer);
    // the tags name the message, solution and animation timers.
    QTimer* timers[5] = {&Timer_0, &Timer_1, &Timer_2, &Timer_3, &Timer_4};
    const char* tags2[5] = {"Message", "Solution", "Animation", "", ""};
    for (int i = 0; i < 5; ++i) {
        timers[i]->setObjectName(QStringLiteral("Timer_%1").arg(i));
        timers[i]->setProperty("tag", QString::fromLatin1(tags2[i]));
    }
    // The logo moves every 200 ms and the expected-digit animation every 3 s, and the animation is
    // ended 20 ms after Timer_4 starts. Only the logo timer runs from the start.
    Timer_2.setInterval(200);
    Timer_3.setInterval(3000);
    Timer_4.setInterval(20);
    connect(&Timer_0, &QTimer::timeout, this, &PlancheCalcul::Timer_0_Timer);
    connect(&Timer_1, &QTimer::timeout, this, &PlancheCalcul::Timer_1_Timer);
    connect(&Timer_2, &QTimer::timeout, this, &PlancheCalcul::Timer_2_Timer);
    connect(&Timer_3, &QTimer::timeout, this, &PlancheCalcul::Timer_3_Timer);
    connect(&Timer_4, &QTimer::timeout, this, &PlancheCalcul::Timer_4_Timer);
    Timer_2.start();

    // Places the bubble at the model's top and gives it a font before the first resize.
    setMessage(m_message);

    // The board takes the keys itself (digits, arrows, Tab, Enter): its buttons
    // never hold the keyboard focus.
    setFocusPolicy(Qt::StrongFocus);
    // Without this a button could take the focus and swallow Enter or the digits.
    nouveau->setFocusPolicy(Qt::NoFocus);
    Quit->setFocusPolicy(Qt::NoFocus);
    Ecouter = new BoutonParole(this);
    // On the desk, right of the keypad: clear of the bubble, which widens to
    // the left with a long text, and of the largest layouts.
    placer(Ecouter, unitesTwips(8180, 4260, 700, 700));
    // Stays disabled until annoncerConsigne has an instruction to speak.
    Ecouter->setEnabled(false);
    connect(Ecouter, &QAbstractButton::clicked, this, &PlancheCalcul::Ecouter_clicked);
}

// Wires a tile by its family. Keypad tiles report drops to Numero_dropped, a family that
// familleCellule knows reports to cellule_deposee, and only digit tiles report clicks. A family
// familleCellule does not know gets no drop handler.
Tuile* PlancheCalcul::creerTuile(const QString& famille, int index) {
    auto* t = new Tuile(famille, index, this);
    if (famille == QLatin1String("Numero")) {
        connect(t, &Tuile::depose, this, &PlancheCalcul::Numero_dropped);
    } else {
        if (const std::optional<FamilleCellule> f = familleCellule(famille))
            connect(t, &Tuile::depose, this,
                    [this, f = *f](int i, const Glisse& g) { cellule_deposee(f, i, g); });
        if (famille == QLatin1String("chiffre"))
            connect(t, &Tuile::clique, this, &PlancheCalcul::chiffre_clicked);
    }
    return t;
}

// Grows a family to n tiles, with indexes following on from its current size; n at or below that
// size adds nothing. New tiles go under m_shock once it exists.
void PlancheCalcul::creerFamille(const QString& famille, int n) {
    QList<Tuile*>& liste = m_familles[famille];
    for (int i = int(liste.size()); i < n; ++i) {
        Tuile* t = creerTuile(famille, i);
        liste.append(t);
        if (m_shock) t->stackUnder(m_shock);
    }
}

void PlancheCalcul::cellule_deposee(FamilleCellule famille, int i, const Glisse& g) {
    // A mouse drop forgets the typed cell, so a later Backspace cannot erase a cell the keyboard
    // filled before.
    setProperty(CaseTapee, QVariant());
    if (famille == FamilleCellule::Chiffre)
        chiffre_dropped(i, g.tag);
    else
        deposer(famille, i, g.valeur);
}

// Routes a value by family. Result and quotient cells are passed effacable = true, intermediate
// cells false, and carries go through deposerRetenue. Operand digits take nothing.
void PlancheCalcul::deposer(FamilleCellule famille, int i, ValeurTuile valeur) {
    switch (famille) {
    case FamilleCellule::Resultat:
    case FamilleCellule::Quotient:
        deposerReponse(famille, i, valeur, true);
        break;
    case FamilleCellule::Inter:
        deposerReponse(famille, i, valeur, false);
        break;
    case FamilleCellule::Retenue:
        // A carry cell shows the small figures.
        montrer(m_partie->deposerRetenue(i, valeur), retenue(i), Petit);
        break;
    case FamilleCellule::Chiffre:
    case FamilleCellule::Dividende:
    case FamilleCellule::Diviseur:
        // The operands' digits are only dragged.
        break;
    }
}

// Gives null for an unknown family or an index out of range; keypad tiles come from Numero.
Tuile* PlancheCalcul::tuile(const QString& famille, int i) const {
    if (famille == QLatin1String("Numero")) return Numero(i);
    const QList<Tuile*> l = m_familles.value(famille);
    return i >= 0 && i < l.size() ? l[i] : nullptr;
}

// The answer families, built once; Timer_1 turns them off as targets when the operation is solved.
const QStringList& PlancheCalcul::famillesReponse() {
    static const QStringList f{QStringLiteral("resultat"), QStringLiteral("inter"),
                               QStringLiteral("quotient")};
    return f;
}

// Empty for a cell this board does not have; otherwise the answer the game holds for it.
QString PlancheCalcul::reponseCase(const QString& famille, int i) const {
    return tuile(famille, i) ? m_partie->reponse(famille, i) : QString();
}

// The object names under which Feuille finds each arithmetic board. Any other module gives an
// empty name, which passerLigne treats as a row no board can take.
QString PlancheCalcul::nomPlanche(int module) {
    switch (module) {
    case M_ADDITION:
        return QStringLiteral("frmAddition");
    case M_SOUSTRACTION:
        return QStringLiteral("frmSoustraction");
    case M_MULTIPLICATION:
        return QStringLiteral("frmMulti");
    case M_DIVISION:
        return QStringLiteral("frmDivision");
    default:
        return {};
    }
}

// Lines are kept in board units under a name, so a second call with the same name replaces the
// line; paintEvent scales them.
void PlancheCalcul::setTrait(const QString& nom, const QLineF& ligne) {
    m_traits.insert(nom, ligne);
    update();
}

void PlancheCalcul::masquerTrait(const QString& nom) {
    // Repaints only when a line of that name was there.
    if (m_traits.remove(nom)) update();
}

std::optional<QLineF> PlancheCalcul::trait(const QString& nom) const {
    const auto it = m_traits.constFind(nom);
    if (it == m_traits.cend()) return std::nullopt;
    return *it;
}

ListeImposee& PlancheCalcul::listeImposee() {
    return m_temp.ListView1;
}

ListeImposee* PlancheCalcul::listeActive() {
    // A row's kind decides its board: another board draws its own operations and
    // leaves the row alone.
    ListeImposee& l = m_temp.ListView1;
    // With no rows, or no row selected, the board draws its own operations.
    if (l.vide() || l.selection() < 0) return nullptr;
    return genreOperation(l.texteSelection(ListeImposee::Nom)) == m_regles.module ? &l : nullptr;
}

QString PlancheCalcul::texteMessage() const {
    return m_message.texte;
}

// Any index outside 0 to 3 gives Timer_4.
QTimer& PlancheCalcul::Timer(int i) {
    switch (i) {
    case 0:
        return Timer_0;
    case 1:
        return Timer_1;
    case 2:
        return Timer_2;
    case 3:
        return Timer_3;
    default:
        return Timer_4;
    }
}

// The drawing's size, cut down to whole pixels.
QSize PlancheCalcul::tailleDessin() {
    return QSize(int(LargeurDessin), int(HauteurDessin));
}

QSizeF PlancheCalcul::tailleUnites() const {
    return {LargeurUnites, HauteurUnites};
}

// Built afresh from the widget's size on every call, so each conversion follows the latest resize.
static Echelle echelleDe(const QWidget& w) {
    return Echelle({LargeurDessin, HauteurDessin}, w.size(), {LargeurUnites, HauteurUnites});
}

double PlancheCalcul::echelle() const {
    return echelleDe(*this).facteur();
}

QRect PlancheCalcul::versPixels(const QRectF& u) const {
    return echelleDe(*this).versPixels(u);
}

QPointF PlancheCalcul::versUnites(const QPointF& px) const {
    return echelleDe(*this).versUnites(px);
}

// Tiles keep their own frame; other widgets are remembered in m_places so resizeEvent can move
// them again. Placing the same widget twice keeps the last frame.
void PlancheCalcul::placer(QWidget* w, const QRectF& unites) {
    if (auto* t = qobject_cast<Tuile*>(w))
        t->setCadre(unites);
    else
        m_places.insert(w, unites);
    w->setGeometry(versPixels(unites));
}

void PlancheCalcul::placerCadres() {
    m_shock->setGeometry(versPixels(m_shock->cadre()));
    m_shock2->setGeometry(versPixels(m_shock2->cadre()));
}

// Moves the tiles, the placed widgets and the animation frames, then sets the fonts and finally
// the bubble, whose width depends on its scaled font.
void PlancheCalcul::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    for (Tuile* t : findChildren<Tuile*>(Qt::FindDirectChildrenOnly))
        t->setGeometry(versPixels(t->cadre()));
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it)
        it.key()->setGeometry(versPixels(it.value()));
    placerCadres();
    appliquerPolices();
    appliquerMessage();
}

// Text and buttons use 13 pixels at scale 1, never below 7; at scale 0.5, 6.5 rounds to 7.
void PlancheCalcul::appliquerPolices() {
    const double k = echelle();
    QFont ft(QStringLiteral("DejaVu Sans"));
    ft.setBold(true);
    ft.setPixelSize(qMax(7, qRound(13 * k)));
    Texte->setFont(ft);
    QFont fb = nouveau->font();
    fb.setPixelSize(qMax(7, qRound(13 * k)));
    fb.setBold(true);
    nouveau->setFont(fb);
    Quit->setFont(fb);
}

void PlancheCalcul::setMessage(const MessagePlanche& m) {
    m_message = m;
    appliquerMessage();
}

// operateur is the Signe made in construire.
void PlancheCalcul::setSigne(QChar signe) {
    static_cast<Signe*>(operateur)->setSigne(signe);
}

void PlancheCalcul::setMessageTexte(const QString& texte) {
    m_message.texte = texte;
    appliquerMessage();
}

void PlancheCalcul::appliquerMessage() {
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    // The size is in points: 22 points at scale 1 gives qRound(22 × 96 / 72) = 29 pixels.
    f.setPixelSize(qMax(6, qRound(m_message.taille * 96.0 / 72.0 * echelle())));
    Message->setFont(f);
    // Compared before setText, so messageChange fires only for a new text, and only after the
    // bubble has been placed.
    const bool change = Message->text() != m_message.texte;
    Message->setText(m_message.texte);
    Message->setAccessibleName(m_message.texte);
    // Left of the teacher figure, whose words it shows; a long text widens the
    // bubble to the left.
    double texte = 0;
    // The widest line sets the width, since the text may hold a line break (see bulleDeuxLignes).
    for (const QString& ligne : m_message.texte.split('\n'))
        texte = qMax(texte, QFontMetricsF(f).horizontalAdvance(ligne));
    const double pixelsParUnite = LargeurDessin * echelle() / LargeurUnites;
    // The right edge is fixed at 7230 twips; a longer text widens the bubble to the left.
    const double droite = ux(3930 + 3300);
    // The bubble never reaches the logo and its signs (up to 1320 twips from
    // the left): a text too wide for that gets a smaller type.
    const double largeurMax = droite - ux(1500);
    const double marge = 40 * echelle();
    // Dividing by 0.93 leaves room for the 7% tail. When the text and a 40-pixel margin do not
    // fit, the font shrinks by place / texte and the lines are measured again: for example 29
    // pixels × 450 / 600 gives 21.
    if ((texte + marge) / pixelsParUnite / 0.93 > largeurMax && texte > 0) {
        const double place = largeurMax * 0.93 * pixelsParUnite - marge;
        f.setPixelSize(qMax(6, int(f.pixelSize() * place / texte)));
        Message->setFont(f);
        texte = 0;
        for (const QString& ligne : m_message.texte.split('\n'))
            texte = qMax(texte, QFontMetricsF(f).horizontalAdvance(ligne));
    }
    // At least 3300 twips wide and at most largeurMax, or 3300 when largeurMax is smaller; an
    // empty text gets the minimum.
    const double largeur =
        qBound(ux(3300), (texte + marge) / pixelsParUnite / 0.93, qMax(ux(3300), largeurMax));
    placer(Message, QRectF(droite - largeur, m_message.haut - 12, largeur, uy(1250)));
    if (change) Q_EMIT messageChange(m_message.texte);
}

void PlancheCalcul::setTexte(const QString& texte) {
    Texte->setText(texte);
    Texte->setAccessibleName(texte);
}

void PlancheCalcul::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The background covers the window together with the centred drawing, so the paper's squares
    // keep the board's scale at any window shape.
    m_fond.peindre(p, *this, e->rect(), [this](QPainter& f) {
        const double k = echelle();
        const QRectF dessin((width() - LargeurDessin * k) / 2, (height() - HauteurDessin * k) / 2,
                            LargeurDessin * k, HauteurDessin * k);
        // The page fills the whole window; its squares follow the board's scale.
        frmTemp::dessinerFond(f, QRectF(rect()).united(dessin));
    });
    if (!m_traits.isEmpty()) {
        // The bars: 3 wide, red 192, green 64, blue 0.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(192, 64, 0), qMax(2.0, 3 * echelle()), Qt::SolidLine, Qt::RoundCap));
        for (const QLineF& l : std::as_const(m_traits)) {
            // Each end goes through versPixels as a zero-size rectangle, so the bars scale like
            // the widgets.
            const QPoint a = versPixels(QRectF(l.p1(), QSizeF(0, 0))).topLeft();
            const QPoint b = versPixels(QRectF(l.p2(), QSizeF(0, 0))).topLeft();
            p.drawLine(a, b);
        }
    }
    // Does nothing on this class; it runs after the bars.
    dessinerTraits(p);
}

void PlancheCalcul::dessinerTraits(QPainter&) {}

void PlancheCalcul::jouer(const QString& son) {
    JouerSon(m_etat, son);
}

void PlancheCalcul::jouerInstit() {
    // Plays the teacher figure once from its first frame, with the NumInstit that Form_Load chose.
    m_shock2->setCadre(QRectF(467, 0, 228, 630));
    m_shock2->setFichier(dossierProgramme() + QStringLiteral("/myAnimation/Instit") +
                         QString::number(NumInstit) + QStringLiteral(".swf"));
    m_shock2->setBoucle(false);
    m_shock2->rewind();
    m_shock2->play();
}

void PlancheCalcul::Form_Load() {
    // 1. A fresh operation.
    m_partie->nouvelleOperation();
    // The game draws the new operation before anything else. Inside an MDI area, the board then
    // moves to the area's top-left corner.
    if (auto* sous = qobject_cast<QMdiSubWindow*>(parentWidget())) sous->move(0, 0);
    setTexte(QString());
    compteurLogo = m_regles.compteurLogoDepart;
    Timer_0.stop();
    Timer_1.stop();
    // 2. Sound switch (the board reads its own size parameters in poserOperation).
    m_etat.ModeSon = Parametres::son() ? 1 : 0;
    // 3.
    nouveau->setEnabled(false);
    // Nouveau stays disabled until the operation is solved or cannot be laid out.
    nouveau->setText(QStringLiteral("&Nouveau"));
    nouveau->setAccessibleName(QStringLiteral("Nouveau"));
    Quit->show();
    // A board's rules may carry a loading message of their own.
    if (m_regles.messageChargement) setMessage(*m_regles.messageChargement);
    // 4. The expected-digit animation is reset (not on every board).
    if (m_regles.chargementRemetAnimation) {
        // Only boards whose rules ask for it stop and hide the expected-digit animation here.
        Timer_3.stop();
        Timer_4.stop();
        m_shock->stop();
        m_shock->setFichier(QString());
        m_shock->hide();
    }
    // 6. The teacher figure, loaded and waiting at its first frame.
    NumInstit =
        Reglages::lireEntier(QStringLiteral("Propriété"), QStringLiteral("CheckMaitre"), 0) != 0
            ? 2
            : 1;
    // NumInstit, set just above, is 2 when CheckMaitre is ticked in the properties and 1
    // otherwise; the figure's file follows it.
    m_shock2->setCadre(QRectF(467, 0, 228, 630));
    m_shock2->setFichier(dossierProgramme() + QStringLiteral("/myAnimation/Instit") +
                         QString::number(NumInstit) + QStringLiteral(".swf"));
    m_shock2->setBoucle(false);
    m_shock2->rewind();
    placerCadres();
    // 7. Empty cells and tiles.
    m_calcul.viderReponses();
    // The answers in the arithmetic state and every tile are blanked before poserOperation lays
    // out the new operation.
    viderTuiles();
    // 8. The board's operation.
    poserOperation();
    update();
    // The focus restarts on the first cell and the typed cell is forgotten. annoncerConsigne comes
    // after, because it speaks only when a cell has the focus.
    majFocus(true);
    annoncerConsigne();
}

void PlancheCalcul::nouvelleOperation() {
    // avantNouvelle and apresNouvelle wrap the reload; poserRejeu does the same start without the
    // after step.
    avantNouvelle();
    Form_Load();
    apresNouvelle();
}

void PlancheCalcul::poserCases(const QString& famille, const QList<CasePlacee>& cases,
                               const PoseCases& pose) {
    // Tiles the family lacks are skipped. The image is the set's figure for the digit when it is
    // shown, else figure 10 of the set (digit "7" in Petit gives Petit + 7). The tag holds the
    // digit only with porteTag, and raise puts each tile above its siblings.
    for (const CasePlacee& cp : cases) {
        Tuile* t = tuile(famille, cp.index);
        if (!t) continue;
        if (pose.porteTag) t->setTag(cp.chiffre);
        t->setImage(pose.jeu + (pose.chiffreMontre ? cp.chiffre.toInt() : 10));
        t->setEnabled(true);
        t->setGlissable(pose.glissable);
        t->setCible(pose.cible);
        placer(t, cp.cadre);
        t->raise();
    }
}

void PlancheCalcul::effacerDisposition() {
    operateur->hide();
    if (!m_traits.isEmpty()) {
        m_traits.clear();
        update();
    }
}

void PlancheCalcul::dispositionImpossible(bool nouvelle) {
    // With nouvelle, the pupil is offered the next operation; without it, the board is only
    // repainted.
    if (nouvelle) {
        // The status message says why; the pupil goes on to the next operation.
        nouveau->setEnabled(true);
        setTexte(QStringLiteral("Clique sur le bouton 'Nouveau' pour l'exercice suivant."));
    }
    update();
}

void PlancheCalcul::viderTuiles() {
    // Every tile of every family is blanked (image -1), emptied and made inert; the keypad is not
    // among the families and stays as it is.
    m_partie->viderReponses();
    for (auto it = m_familles.cbegin(); it != m_familles.cend(); ++it) {
        for (Tuile* t : it.value()) {
            t->setImage(-1);
            t->setTag(QString());
            t->setEnabled(false);
            t->setCible(false);
            t->setGlissable(false);
        }
    }
}

void PlancheCalcul::Form_Activate() {
    // The exercise's count is set when the board first comes to the front; coming
    // back from another window (the parameters, a message) never starts it again.
    if (!m_partie->exerciceCommence()) m_partie->activer(Parametres::operationsParExercice());
    // Read again on each activation, so a sound change made in the parameters applies on return.
    m_etat.ModeSon = Parametres::son() ? 1 : 0;
    jouer(QStringLiteral("bonjour.mp3"));
}

void PlancheCalcul::recommencerExercice() {
    // The targeted procedure is chosen again at the next draw, and the draw and targeted counts
    // start over.
    m_partie->recommencerExercice(Parametres::operationsParExercice());
    m_cibleChoisie = false;
    m_tirages = m_ciblees = 0;
}

void PlancheCalcul::Form_QueryUnload() {
    m_partie->quitter();
}

bool PlancheCalcul::event(QEvent* e) {
    // suivreActivation turns activation events into Form_Activate; each event still goes on to
    // QWidget.
    suivreActivation(*this, e, [this] { Form_Activate(); });
    return QWidget::event(e);
}

void PlancheCalcul::closeEvent(QCloseEvent* e) {
    // m_ferme lets the timers stop and the game quit once only, however many close events arrive.
    if (!m_ferme) {
        m_ferme = true;
        for (int i = 0; i < 5; ++i)
            Timer(i).stop();
        Form_QueryUnload();
    }
    QWidget::closeEvent(e);
}

QList<double> PlancheCalcul::operandesEnregistres() const {
    QList<double> l;
    // At most six operands are read, and a negative line count gives none.
    for (int i = 0; i < qBound(0, m_calcul.NombreLignes, 6); ++i)
        l.append(m_calcul.Operandes[size_t(i)]);
    return l;
}

bool PlancheCalcul::ecrireMagneto(int action, int position, int valeur,
                                  std::optional<double> rang) {
    // Writes nothing and reports success unless a recording or an evaluation runs; otherwise
    // returns what EcrireMagneto gives.
    if (!m_etat.enregistrement() && !m_etat.evaluation()) return true;
    EcritureCalcul e;
    e.module = m_regles.module;
    e.action = action;
    e.nombreLignes = m_calcul.NombreLignes;
    e.valeurMax = m_calcul.ValeurMax;
    e.operandes = operandesEnregistres();
    e.position = position;
    e.valeur = valeur;
    e.rang = rang;
    return EcrireMagneto(m_etat, e);
}

void PlancheCalcul::compterOperation() {
    const double n =
        Reglages::lireNombre(QStringLiteral("Statistiques"), QStringLiteral("NbOperation"), 0);
    // A hand-edited huge count stops at the top of the range instead of wrapping round.
    constexpr qint64 haut = std::numeric_limits<qint64>::max();
    // A NaN (which fails n > -9.2e18) or a very negative count gives -max; 9.2e18 and above give
    // max; anything else is truncated and increased by one, capped at max. A stored 41.7 becomes
    // 42.
    const qint64 suivant = !(n > -9.2e18) ? -haut
                           : n >= 9.2e18  ? haut
                                          : std::min(qint64(n), haut - 1) + 1;
    Reglages::ecrire(QStringLiteral("Statistiques"), QStringLiteral("NbOperation"), suivant);
}

void PlancheCalcul::resultat_dropped(int i, const QString& tag) {
    deposer(FamilleCellule::Resultat, i, ValeurTuile::deTag(tag));
}

void PlancheCalcul::inter_dropped(int i, const QString& tag) {
    deposer(FamilleCellule::Inter, i, ValeurTuile::deTag(tag));
}

void PlancheCalcul::quotient_dropped(int i, const QString& tag) {
    deposer(FamilleCellule::Quotient, i, ValeurTuile::deTag(tag));
}

QChar PlancheCalcul::attenduCase(const QString& famille, int i) const {
    // Result cells ask attenduResultat. Other cells expect the first character of their tag, and a
    // blank when the tag is empty or the tile missing.
    if (famille == QLatin1String("resultat")) return attenduResultat(i);
    const Tuile* t = tuile(famille, i);
    return t && !t->tag().isEmpty() ? t->tag()[0] : QChar(' ');
}

// No rank on this class.
std::optional<double> PlancheCalcul::rangDepot(const QString&) const {
    return std::nullopt;
}

void PlancheCalcul::reponsePlacee(const QString& famille, int i, const QString& texte) {
    // Only result cells within ReponseEleve's range are copied into it.
    if (famille == QLatin1String("resultat") && i >= 0 && i < int(m_calcul.ReponseEleve.size()))
        m_calcul.ReponseEleve[size_t(i)] = texte;
}

std::optional<bool> PlancheCalcul::deposerReponse(FamilleCellule famille, int i, ValeurTuile valeur,
                                                  bool effacable) {
    Tuile* cellule = tuile(nomFamilleCellule(famille), i);
    const Reaction r = m_partie->deposer(famille, i, valeur, effacable);
    // The digit set follows the cell's width in units; the return is the game's judgement of the
    // drop, which can be empty.
    if (cellule) montrer(r, cellule, jeuPourLargeur(cellule->cadre().width()));
    return r.juste;
}

void PlancheCalcul::montrer(const Reaction& r, Tuile* cellule, Jeu jeu) {
    // Applies a game Reaction in a fixed order: sound, status, teacher figure, bubble reset,
    // recording, cell image, judgement sound, message, timer, animation. A message comes after the
    // reset, so it replaces both the text and the position.
    if (!r.son.isEmpty()) jouer(r.son);
    if (r.effacerStatut) m_etat.setStatus(QString());
    if (r.instit) jouerInstit();
    if (r.messageRemis) {
        m_message.haut = 43;
        m_message.taille = 22;
        appliquerMessage();
    }
    if (const auto& e = r.enregistrement) ecrireMagneto(e->action, e->position, e->valeur, e->rang);
    // A null cell, as from Timer_0, gets no image.
    if (r.cellule && cellule) cellule->setImage(jeu + r.cellule->figure);
    if (!r.sonJugement.isEmpty()) jouer(r.sonJugement);
    if (r.message) setMessage(*r.message);
    if (r.minuteur) Timer(int(*r.minuteur)).start(r.intervalle);
    switch (r.animation) {
    case Animation::Lancer:
        LanceAnimation(*this, r.chiffreAnime);
        break;
    case Animation::Relancer:
        Timer_3.stop();
        Timer_4.stop();
        LanceAnimation(*this, r.chiffreAnime);
        break;
    case Animation::Arreter:
        Timer_4.stop();
        break;
    case Animation::Rien:
        break;
    }
}

void PlancheCalcul::chiffre_clicked(int i) {
    Tuile* t = chiffre(i);
    // Operands answer only when the rules allow it and the digit is shown; a click and a drop play
    // different sounds.
    if (!m_regles.operandesReagissent || !t || !t->isEnabled() || t->tag().isEmpty()) return;
    setMessageTexte(QStringLiteral("C'est un ") + t->tag());
    jouer(QStringLiteral("son1.wav"));
}

void PlancheCalcul::chiffre_dropped(int i, const QString&) {
    Tuile* t = chiffre(i);
    if (!m_regles.operandesReagissent || !t || !t->isEnabled() || t->tag().isEmpty()) return;
    setMessageTexte(QStringLiteral("C'est un ") + t->tag());
    jouer(QStringLiteral("son2.wav"));
}

int PlancheCalcul::colonneRetenue(int) const {
    return -1;
}

RetenuesPlacees PlancheCalcul::retenuesPlacees() const {
    return m_partie->retenuesPlacees();
}

void PlancheCalcul::retenue_dropped(int i, const QString& tag) {
    deposer(FamilleCellule::Retenue, i, ValeurTuile::deTag(tag));
}

void PlancheCalcul::Numero_dropped(int, const Glisse& source) {
    // Only a result tile dragged back onto the keypad counts: the game takes that answer back.
    if (source.famille != QLatin1String("resultat")) return;
    // The emptied cell shows the small empty figure.
    montrer(m_partie->rendreAuClavier(source.index), resultat(source.index), Petit);
}

void PlancheCalcul::Timer_0_Timer() {
    // Runs once: the timer stops itself, then the game's after-error reaction applies with no
    // cell.
    Timer_0.setInterval(0);
    Timer_0.stop();
    montrer(m_partie->apresErreur(), nullptr, Petit);
}

void PlancheCalcul::Timer_1_Timer() {
    Timer_1.setInterval(0);
    Timer_1.stop();
    // The bubble goes back to its usual top before the check.
    m_message.haut = 43;
    appliquerMessage();
    ListeImposee* liste = listeActive();
    const Verification v = m_partie->apresJuste(liste);
    // Not solved yet: only a message may change.
    if (!v.resolue) {
        if (v.message) setMessage(*v.message);
        return;
    }
    // Solved: no answer cell takes a drop any more, and a "Recommence!" still
    // pending from an earlier wrong drop never covers the outcome.
    Timer_0.stop();
    // A "Recommence!" pending from an earlier wrong drop was stopped just above. Every answer and
    // carry cell stops taking drops.
    for (const QString& f : famillesReponse())
        for (Tuile* t : m_familles.value(f))
            t->setCible(false);
    for (Tuile* t : m_familles.value(QStringLiteral("retenue")))
        t->setCible(false);
    const FinOperation& fin = *v.fin;
    noterHistorique(m_etat, m_partie->historique());
    setMessage(fin.message);
    // The imposed list is done: the pupil under evaluation gets one mark per module.
    bool listeNonEnregistree = false;
    // After the last row of an imposed list, one mark per module is stored. The warning is set
    // only when a pupil was waiting and not every mark was written.
    if (fin.derniereLigne && liste) {
        const BilanListe bilan = EnregistrerListe(m_etat, *liste);
        listeNonEnregistree = bilan.tente && !bilan.complet();
    }
    if (fin.finExercice) {
        // The mark is stored while a pupil is evaluated; a failure to store it stays
        // in the status message and under the mark, never covered by the summary.
        const bool attendu = m_etat.evaluation() && m_etat.EleveCourant != -1;
        const bool stocke = EnregistrerResultat(m_etat, *v.resultat);
        jouer(fin.son);
        nouveau->setEnabled(false);
        if (attendu && !stocke) {
            // A reason the pupil file already left in the status is kept; the generic text is set
            // only when the status is empty.
            if (m_etat.status().isEmpty())
                m_etat.setStatus(QStringLiteral("Impossible d'enregistrer le résultat."));
            // Returns early, so neither fin.statut nor the targeted summary covers the warning.
            setTexte(QStringLiteral("Attention : ta note n'a pas été enregistrée. ") + fin.texte);
            return;
        }
        setTexte(fin.texte);
        if (fin.statut) m_etat.setStatus(*fin.statut);
        // The targeted summary is shown only when some operations were targeted and no imposed
        // list runs.
        if (m_ciblees > 0 && !liste) montrerBilanCible(fin);
        return;
    }
    // Not the end of the exercise: fin supplies the button's caption, its spoken name ("Quitter"
    // on the last row) and whether Quit shows.
    nouveau->setText(fin.legendeNouveau);
    nouveau->setAccessibleName(fin.derniereLigne ? QStringLiteral("Quitter")
                                                 : QStringLiteral("Nouveau"));
    Quit->setVisible(fin.quitVisible);
    setTexte(listeNonEnregistree
                 ? QStringLiteral("Attention : tes notes n'ont pas été enregistrées. ") + fin.texte
                 : fin.texte);
    nouveau->setEnabled(fin.nouveauActif);
    jouer(fin.son);
}

void PlancheCalcul::Timer_2_Timer() {
    // Shows picture compteurLogo + 1, then moves the counter on modulo NbImagesLogo; with 8
    // pictures, for example, it shows 1 to 8, then 1 again.
    static_cast<ImageLogo*>(Picture1)->image = compteurLogo + 1;
    Picture1->update();
    compteurLogo = (compteurLogo + 1) % frmTemp::NbImagesLogo;
}

void PlancheCalcul::Timer_3_Timer() {
    DeplaceAnimation(*this);
}

void PlancheCalcul::Timer_4_Timer() {
    finAnimation();
}

void PlancheCalcul::finAnimation() {
    FinAnimation(*this);
    // The boards after the addition load an empty movie instead of clearing the player.
    if (m_regles.finAnimationVide)
        m_shock->setFichier(dossierProgramme() + QStringLiteral("/Animation/null.swf"));
}

void PlancheCalcul::nouveau_clicked() {
    // Enter reaches this handler too, through toucheClavier.
    if (!nouveau->isEnabled()) return;
    ListeImposee* liste = listeActive();
    if (!liste) {
        nouvelleOperation();
        return;
    }
    // The next row whose board can pose it; a row no board can take is passed
    // with a word in the status message, and the walk always ends at the results.
    while (!liste->derniereSelectionnee() && liste->selection() >= 0) {
        // The walk stops at the last row or when no row is selected. passerLigne returns true once
        // some board has taken the row, and this board stops there.
        liste->selectionnerSuivante();
        const QString nom = liste->texteSelection(ListeImposee::Nom);
        const int module = genreOperation(nom);
        if (passerLigne(module)) return;
        m_etat.setStatus(QStringLiteral("L'opération n° ") +
                         QString::number(liste->selection() + 1) + QStringLiteral(" (") + nom +
                         QStringLiteral(") ne peut pas être posée : elle est passée."));
    }
    // Reached only once every remaining row has been passed.
    montrerResultats();
    // The list is over: it is emptied, and this board poses its own operations
    // again, a new exercise counted from its start; the pupil can go on or leave.
    liste->vider();
    // The board then draws its own operations again, as a new exercise.
    recommencerExercice();
    nouveau->setText(QStringLiteral("&Nouveau"));
    nouveau->setAccessibleName(QStringLiteral("Nouveau"));
    nouveau->setEnabled(true);
    Quit->show();
    Quit->setEnabled(true);
    setTexte(QStringLiteral("Clique sur le bouton 'Nouveau' pour une autre opération, ou sur "
                            "'Quitter' pour finir."));
}

bool PlancheCalcul::passerLigne(int module) {
    // Same module: this board poses the row itself and comes to the front.
    if (module == m_regles.module) {
        nouvelleOperation();
        if (auto* sous = qobject_cast<QMdiSubWindow*>(parentWidget()); sous && sous->mdiArea())
            sous->mdiArea()->setActiveSubWindow(sous);
        else
            raise();
        return true;
    }
    const QString nom = nomPlanche(module);
    if (nom.isEmpty()) return false;
    // Another board poses the row: one already open poses it now, a new one as
    // it loads; then it comes to the front and this one closes.
    auto* ouverte = qobject_cast<PlancheCalcul*>(Feuille(nom));
    // This board under its own name counts as not open, so it never poses the row twice.
    if (ouverte == this) ouverte = nullptr;
    // A board already open poses the row now; ouvrirModule then brings it up.
    if (ouverte) ouverte->nouvelleOperation();
    m_etat.ouvrirModule(module);
    auto* cible = qobject_cast<PlancheCalcul*>(Feuille(nom));
    // No board under that name, or only this one: the caller passes the row.
    if (!cible || cible == this) return false;
    // Only a board that has just opened gets apresPassage, since an open one has already posed the
    // row.
    if (!ouverte) cible->apresPassage();
    // This board closes only once the other board is up.
    FermerFeuille(this);
    return true;
}

void PlancheCalcul::montrerResultats() {
    auto* dialogue = new frmResultat(m_etat);
    dialogue->ShowResult();
}

std::optional<OperationCalcul> PlancheCalcul::operationCiblee() {
    // No targeted draw when the parameter is off, during projection, or while an imposed list
    // runs.
    if (!Parametres::exercicesCibles() || m_etat.projection() || listeActive()) return std::nullopt;
    const NiveauTirage niveau = niveauParametres(m_regles.module);
    if (!m_cibleChoisie) {
        // Settled once per exercise, for the pupil identified now (the name his
        // records carry); nobody identified, nothing named: the usual draw.
        m_cibleChoisie = true;
        // Chosen once per exercise, from the profile read out of the recording file for the
        // pupil's recorded name.
        m_procedureCible = int(Procedure::Aucune);
        m_eleveCible.clear();
        // Only with a named pupil or a running evaluation, and with a profile reader set.
        if ((m_etat.EleveCourant != -1 || m_etat.evaluation()) && lecteurProfil()) {
            EnregMagneto r;
            r.remplirEleve(m_etat.ficheCourante);
            m_eleveCible = nomEleveEnregistre(r.Prenom, r.Nom);
            if (!m_eleveCible.isEmpty())
                m_procedureCible = int(procedureCiblee(
                    lecteurProfil()(cheminMagneto(m_etat), m_eleveCible).procedures, niveau));
        }
    }
    // The draw count grows on every draw after the choice, and tourCible decides from it whether
    // this draw is targeted.
    if (Procedure(m_procedureCible) == Procedure::Aucune || !tourCible(++m_tirages))
        return std::nullopt;
    auto op = tirerCiblee(Procedure(m_procedureCible), niveau, hasard);
    // Only draws that gave an operation count towards the summary.
    if (op) ++m_ciblees;
    return op;
}

Procedure PlancheCalcul::procedurePratiquee() const {
    // Aucune until the choice is made for this exercise.
    return m_cibleChoisie ? Procedure(m_procedureCible) : Procedure::Aucune;
}

void PlancheCalcul::montrerBilanCible(const FinOperation& fin) {
    const Procedure p = Procedure(m_procedureCible);
    // The mark's phrase ends with a full stop unless it already ends with '!'. Errors and answers
    // come first, then the targeting phrase, and finally the follow-up read again from the
    // recording file.
    QString note = messageNote(fin.note).texte;
    if (!note.endsWith('!')) note += '.';
    QString texte = resumeExercice(m_calcul.TotalErreur, NbReponse) + QStringLiteral(".\n") + note +
                    QStringLiteral("\n\n") + phraseCiblage(p, m_ciblees);
    // How he did on it since it was named, the answers just given included.
    if (lecteurProfil()) {
        const ProfilCible profil = lecteurProfil()(cheminMagneto(m_etat), m_eleveCible);
        // A procedure with no follow-up yet is shown as an empty follow-up for it.
        texte += '\n' + phraseSuivi(profil.suivi(p).value_or(SuiviProcedure{p}));
    }
    auto* dialogue = new frmResultat(m_etat);
    dialogue->ShowExercice(texte);
}

void PlancheCalcul::Quit_clicked() {
    // 1.
    m_shock->stop();
    // The timers also lose their intervals, so none fires with a leftover setting.
    m_shock->hide();
    for (int i = 0; i < 5; ++i) {
        Timer(i).stop();
        Timer(i).setInterval(0);
    }
    // 2. Wait until the expected-digit player is at rest (a few rounds at most).
    for (int essai = 0; essai < 10 && (m_shock->enLecture() || m_shock->imageCourante() > 0);
         ++essai) {
        // At most ten rounds of 100 ms, about one second, until the player stops and is back at
        // its first frame.
        m_shock->rewind();
        m_shock->stop();
        Attente(100);
    }
    // 3. A running session clock stops.
    m_etat.quitterHorloge();
    // 4. An evaluation ends (its end may leave a word on what was stored); 5.
    // otherwise the status message empties.
    if (m_etat.evaluation())
        m_etat.terminerEvaluation();
    else
        m_etat.setStatus(QString());
    // Each step above comes before the board closes.
    FermerFeuille(this);
}

void PlancheCalcul::poserRejeu() {
    // For a replay: the same start as a new operation, without apresNouvelle.
    avantNouvelle();
    Form_Load();
}

void PlancheCalcul::afficherReponse(const QString& famille, int position, int valeur) {
    // Result cells are found by index and other families by the object name famille_position.
    // Values 0 to 11 show the small figures, and any other value is ignored.
    Tuile* t = famille == QLatin1String("resultat")
                   ? resultat(position)
                   : findChild<Tuile*>(famille + '_' + QString::number(position));
    if (!t || valeur < 0 || valeur > 11) return;
    // A carry cell shows only where the replayed operation laid it out.
    if (famille == QLatin1String("retenue") && !t->isEnabled()) return;
    t->setImage(Petit + valeur);
}

void PlancheCalcul::majFocus(bool nouvelle) {
    // Keyboard cells are the enabled targets that show an image, family by family in
    // FocusClavier's order.
    QList<CaseClavier> cases;
    for (const QString& f : FocusClavier::ordreFamilles())
        for (Tuile* t : m_familles.value(f))
            if (t->cible() && t->isEnabled() && t->image() >= 0)
                cases.append({f, t->index(), t->cadre()});
    // A new operation restarts the focus and forgets the typed cell; otherwise definir carries the
    // focus over to the new set. Only the current cell's tile then shows the frame.
    if (nouvelle) {
        setProperty(CaseTapee, QVariant());
        m_focus.reinitialiser(cases);
    } else {
        m_focus.definir(cases);
    }
    const std::optional<CaseClavier> c = m_focus.courante();
    for (const QString& f : FocusClavier::ordreFamilles())
        for (Tuile* t : m_familles.value(f))
            t->setFocusClavier(c && c->famille == f && c->index == t->index());
}

std::optional<CaseClavier> PlancheCalcul::caseFocus() const {
    const std::optional<CaseClavier> c = m_focus.courante();
    const Tuile* t = c ? tuile(c->famille, c->index) : nullptr;
    // Gives nullopt when the focused cell has since been turned off or stopped being a target.
    if (!t || !t->cible() || !t->isEnabled()) return std::nullopt;
    return c;
}

// Returns false for keys the board does not use, so keyPressEvent passes them on. The typed cell
// is read and cleared before anything else, so it lasts for one key only.
bool PlancheCalcul::toucheClavier(int touche) {
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        if (!nouveau->isEnabled()) return false;
        nouveau->click();
        return true;
    }
    majFocus(false);
    std::optional<CaseClavier> c = m_focus.courante();
    if (!c) return false;
    const std::optional<CaseClavier> tapee = caseTapee(*this, m_focus.cases());
    setProperty(CaseTapee, QVariant());
    // Arrows move the frame, and Tab or Backtab jump to the next family.
    if (const auto d = FocusClavier::direction(touche)) {
        m_focus.deplacer(*d);
    } else if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) {
        m_focus.familleSuivante();
    } else {
        const int k = numeroPourTouche(touche);
        // Any other key the keypad does not map is passed on.
        if (k < 0) return false;
        // Backspace right after a digit erases the cell that digit went into
        // (the frame moved on from it), and the frame goes back there.
        if (touche == Qt::Key_Backspace && tapee) {
            // The frame went down after a carry, on after a result digit (to
            // the left; to the right in a quotient): it comes back the other way.
            const auto retour = tapee->famille == QLatin1String("retenue") ? FocusClavier::Haut
                                : tapee->famille == QLatin1String("quotient")
                                    ? FocusClavier::Gauche
                                    : FocusClavier::Droite;
            // The move back is tried on a copy and kept only if it lands on the typed cell; either
            // way the key acts on that cell.
            FocusClavier essai = m_focus;
            if (essai.deplacer(retour) && essai.courante() == tapee) m_focus = essai;
            c = tapee;
        }
        // Exactly what dropping that keypad tile on the cell does.
        const ValeurTuile v = Numero(k)->valeur();
        // Typing gives the cell the same value as dropping that keypad tile on it.
        if (const std::optional<FamilleCellule> f = familleCellule(c->famille))
            deposer(*f, c->index, v);
        // A right digit sends the focus on; a wrong one stays to be typed again.
        // After a carry the focus goes down to the column it goes into.
        if (c->famille == QLatin1String("retenue")) {
            // Only digits move the focus; the erase keys (10 and 11) leave it. A result cell moves
            // on only when it now holds the digit and the digit is the expected one.
            if (k < 10) m_focus.deplacer(FocusClavier::Bas);
        } else if (k < 10 && reponseCase(c->famille, c->index) == v.texte() &&
                   attenduCase(c->famille, c->index) == v.texte()[0])
            m_focus.avancer();
        // Remembered only when the focus has left the cell: typing 7 into resultat 2 and moving on
        // stores "resultat\n2" for Backspace.
        if (k < 10 && m_focus.courante() != c)
            setProperty(CaseTapee, c->famille + u'\n' + QString::number(c->index));
    }
    majFocus(false);
    return true;
}

void PlancheCalcul::keyPressEvent(QKeyEvent* e) {
    const bool modifie = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // A digit held down is typed once.
    if (!modifie && e->isAutoRepeat() && numeroPourTouche(e->key()) >= 0) return e->accept();
    // Ctrl and Alt combinations, and keys the board does not use, go to QWidget as they are.
    if (modifie || !toucheClavier(e->key())) return QWidget::keyPressEvent(e);
    e->accept();
}

// Returns true whenever a cell has the focus, so Qt's own focus chain is used only when no
// operation waits.
bool PlancheCalcul::focusNextPrevChild(bool suivant) {
    // Tab goes through the answer families while an operation waits for answers.
    return toucheClavier(Qt::Key_Tab) || QWidget::focusNextPrevChild(suivant);
}

void PlancheCalcul::annoncerConsigne() {
    // A posed operation's instruction, as the status message shows it.
    m_consigneParlee = m_focus.courante() ? m_etat.status() : QString();
    // Enabled only when there is an instruction to say and speech is available.
    Ecouter->setEnabled(!m_consigneParlee.isEmpty() && paroleActive());
    DireConsigne(m_consigneParlee);
}

// Says the instruction kept by annoncerConsigne again.
void PlancheCalcul::Ecouter_clicked() {
    DireConsigne(m_consigneParlee);
}

} // namespace tv
