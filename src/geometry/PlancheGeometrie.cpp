/*
 * Runs a geometry board whose layout is designed in twips, 9705 by 6585, and rescaled to the
 * window on every resize. PartieGeometrie holds the game and its Tableau of segments. The board
 * turns mouse and key events into calls on it, repaints only what changed, and acts on the poses
 * and judgements it returns: it shows messages, records the figure in the class history and offers
 * the next figure. ZoneDessin keeps the grid, axis and model in a cached pixmap and paints the
 * expected segments, the answer and the keyboard cursor over it. Two timers blink the instruction
 * and animate the title until Quitter or a close stops them.
 */
#include "PlancheGeometrie.h"

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "core/Modules.h"
#include "geometry/model/MagnetoGeometrie.h"
#include "geometry/model/Symetrie.h"
#include "media/Parole.h"
#include "platform/Activation.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Echelle.h"
#include "platform/LecteurAnimation.h"
#include "platform/Reglages.h"
#include "platform/ReserveFichiers.h"
#include "pupils/model/Historique.h"
#include "recorder/FichierMagneto.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace tv {

namespace {

// Divided by TwipsParPixel, these give the natural size of 647 by 439 pixels. Echelle maps the
// same design size to the window for every placement.
constexpr double LargeurTwips = 9705;
constexpr double HauteurTwips = 6585;
constexpr double TwipsParPixel = 15;
// The drawing area and its frame (Command1), in design twips.
const QRectF CadreZone(225, 1080, 7285, 4290);
// The teacher figure stands beside the frame of the drawing area, right of it
// and above "Quitter", so that no part of the grid hides her.
const QRectF CadreInstit(7600, 60, 2045, 5740);

// `Picture2`: the board's title in a small banner; eight frames make a star
// travel along it and the letters ripple.
class TitreAnime : public QWidget {
public:
    // The banner lets the mouse through to whatever lies under it.
    TitreAnime(const QString& titre, QWidget* parent) : QWidget(parent), m_titre(titre) {
        setObjectName(QStringLiteral("Picture2"));
        setAccessibleName(titre);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Set by Timer_2_Timer from m_partie.imageTitre(). paintEvent uses it both to ripple the
    // letters and to place the star.
    int image = 1; // 1 to 8

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(255, 249, 196));
        g.setColorAt(1, QColor(255, 224, 130));
        p.setPen(QPen(QColor(230, 150, 30), qMax(1.5, height() * 0.04)));
        p.setBrush(g);
        p.drawRoundedRect(r, r.height() * 0.3, r.height() * 0.3);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(qMax(8, int(r.height() * 0.52)));
        p.setFont(f);
        const QFontMetricsF fm(f);
        // The title is centred by its measured advance. x then moves glyph by glyph, so each
        // letter gets its own colour and offset.
        double x = r.left() + (r.width() - fm.horizontalAdvance(m_titre)) / 2;
        const double base = r.center().y() + fm.ascent() / 2.6;
        static const QColor couleurs[] = {
            {229, 57, 53}, {30, 136, 229}, {67, 160, 71}, {142, 36, 170}};
        for (int i = 0; i < m_titre.size(); ++i) {
            // A letter rises by 8% of the height when i + image is a multiple of 8. With image 3,
            // letters 5, 13 and 21 rise, and each frame moves the raised ones by one.
            const double saut = ((i + image) % 8 == 0) ? -r.height() * 0.08 : 0;
            // The four colours cycle by letter index, shifted by image / 2, so they rotate every
            // two frames.
            p.setPen(couleurs[(i + image / 2) % 4]);
            p.drawText(QPointF(x, base + saut), QString(m_titre[i]));
            x += fm.horizontalAdvance(m_titre[i]);
        }
        // The star.
        const double t = (image - 1) / 7.0;
        const QPointF c(r.left() + r.height() * 0.35 + t * (r.width() - r.height() * 0.7),
                        r.top() + r.height() * 0.2);
        const double rayon = r.height() * 0.16;
        QPainterPath etoile;
        // Ten points alternate between full radius and 0.45 of it, starting at the top (−π/2),
        // which makes a five-pointed star.
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5 + t * M_PI;
            const double rr = k % 2 ? rayon * 0.45 : rayon;
            const QPointF q = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            k ? etoile.lineTo(q) : etoile.moveTo(q);
        }
        etoile.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 193, 7));
        p.drawPath(etoile);
    }

private:
    QString m_titre;
};

// Shared by NouvelExo and Quitter. The disabled style greys NouvelExo while no figure is finished.
QString styleBouton() {
    return QStringLiteral(
        "QPushButton { color: #1a237e; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #ffffff, stop:1 #e3ecf7); border: 2px solid #7fa7d4; border-radius: 7px;"
        " font-weight: bold; padding: 0 6px; }"
        "QPushButton:hover { border-color: #1e88e5; }"
        "QPushButton:pressed { background: #cfdff2; }"
        "QPushButton:disabled { color: #9aa5b1; border-color: #c9d3dd; background: #f1f3f5; }");
}

} // namespace

// --- ZoneDessin -------------------------------------------------------------

void peindreTrait(QPainter& p, const Trait& tr, double k) {
    // Invisible slots draw nothing, not even a dot.
    if (!tr.visible) return;
    // Twips to pixels at 96 dpi make 1 pixel per 15 units of line width.
    const double largeur = qMax(1.0, k * TwipsParPixel);
    // At natural size k is 1/15, so largeur is 1 and a trait of width 2 is 2 pixels wide; at
    // double size it is 4. The floor of 1 keeps a shrunken board's lines from vanishing.
    p.setPen(QPen(tr.couleur, tr.largeur * largeur, Qt::SolidLine, Qt::RoundCap));
    const QLineF l(tr.ligne.p1() * k, tr.ligne.p2() * k);
    // A segment shorter than half a pixel after scaling is a filled dot with a radius of 50 twips,
    // and at least 3 pixels. The brush is reset so later strokes are not filled.
    if (l.length() < 0.5) {
        // A starting point: a dot big enough to be seen on the grid.
        p.setPen(Qt::NoPen);
        p.setBrush(tr.couleur);
        const double r = qMax(3.0, 50 * k);
        p.drawEllipse(l.p1(), r, r);
        p.setBrush(Qt::NoBrush);
    } else
        p.drawLine(l);
}

void peindreGrille(QPainter& g, const Trait* traits, int n, double k) {
    // Grid lines are 1 pixel wide and snapped to pixel centres by flooring and adding 0.5, so each
    // line covers one pixel row or column. The caller switches on antialiasing only after the
    // grid.
    g.setPen(QPen(Tableau::Grille, 1));
    for (int i = 0; i < n; ++i) {
        const Trait& tr = traits[i];
        if (!tr.visible) continue;
        const QLineF l(tr.ligne.p1() * k, tr.ligne.p2() * k);
        g.drawLine(QLineF(std::floor(l.x1()) + 0.5, std::floor(l.y1()) + 0.5,
                          std::floor(l.x2()) + 0.5, std::floor(l.y2()) + 0.5));
    }
}

ZoneDessin::ZoneDessin(PlancheGeometrie& planche, QWidget* parent)
    : QWidget(parent), m_planche(planche) {
    // Strong focus lets the area take arrows and Enter. Mouse tracking sends button-less moves to
    // Picture1_MouseMove for the cursor shape. The paint is opaque because paintEvent always
    // covers its rectangle with the pixmap.
    setObjectName(QStringLiteral("Picture1"));
    setAccessibleName(QStringLiteral("Picture1"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZoneDessin::resizeEvent(QResizeEvent* e) {
    // A null pixmap fails the size test, so the next paint rebuilds it at the new size.
    m_fixe = QPixmap();
    QWidget::resizeEvent(e);
}

namespace {
bool memeTrait(const Trait& a, const Trait& b) {
    // Two hidden traits count as equal whatever their line, so changes to an invisible model slot
    // never force a rebuild.
    return a.visible == b.visible &&
           (!a.visible || (a.ligne == b.ligne && a.couleur == b.couleur && a.largeur == b.largeur));
}
} // namespace

void ZoneDessin::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const Tableau& t = m_planche.tableau();
    const double k = echelle();
    const qreal ratio = devicePixelRatioF();
    // The picture of what a pupil's stroke never changes: the background, the
    // grid (slots 0 to 62), the axis and the model (slots 63 to 99). It is drawn
    // again only when the size or one of those changes.
    bool fixeAJour = m_fixe.size() == size() * ratio && memeTrait(m_axe, t.Symetrie);
    for (int i = 0; fixeAJour && i < Tableau::PremierAttendu - Tableau::PremierModele; ++i)
        fixeAJour = memeTrait(m_modele[size_t(i)], t.Line1[size_t(Tableau::PremierModele + i)]);
    if (!fixeAJour) {
        // The pixmap is sized in device pixels with the ratio set, so it is drawn in logical
        // coordinates but stays sharp on high-density screens.
        m_fixe = QPixmap(size() * ratio);
        m_fixe.setDevicePixelRatio(ratio);
        m_fixe.fill(QColor(0, 0, 64));
        QPainter g(&m_fixe);
        // Slots below PremierModele are the grid. They are drawn before antialiasing is switched
        // on, so their snapped lines stay crisp.
        peindreGrille(g, t.Line1.data(), Tableau::PremierModele, k);
        g.setRenderHint(QPainter::Antialiasing);
        peindreTrait(g, t.Symetrie, k);
        m_axe = t.Symetrie;
        for (int i = Tableau::PremierModele; i < Tableau::PremierAttendu; ++i) {
            peindreTrait(g, t.Line1[size_t(i)], k);
            m_modele[size_t(i - Tableau::PremierModele)] = t.Line1[size_t(i)];
        }
    }
    const QRect r = e->rect();
    // Only the exposed rectangle is copied, with its source scaled by the ratio, so the partial
    // updates from rafraichirTraits touch only their region.
    p.drawPixmap(r, m_fixe, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    p.setRenderHint(QPainter::Antialiasing);
    auto dessiner = [&](const Trait& tr) { peindreTrait(p, tr, k); };
    // The expected segments and the answer are drawn on every paint, antialiased, above the cached
    // picture.
    for (int i = Tableau::PremierAttendu; i < Tableau::NbSlots; ++i)
        dessiner(t.Line1[size_t(i)]);
    dessiner(t.LineResponse);
    if (m_planche.curseurVisible()) {
        // The keyboard's cursor: a yellow ring on its grid point and, while a
        // segment is started, the segment it would end.
        const QPointF c = versPixels(m_planche.curseur());
        if (t.TraitEnCours) {
            p.setPen(QPen(QColor(255, 220, 0), qMax(1.5, 14 * k), Qt::DashLine, Qt::RoundCap));
            // The dashed preview joins the started segment's first point to the cursor.
            p.drawLine(versPixels(t.LineResponse.ligne.p1()), c);
        }
        const double rayon = qMax(5.0, 60 * k);
        p.setBrush(Qt::NoBrush);
        // A wide black ring under a thinner yellow one, so the cursor keeps an outline over any
        // colour beneath it.
        p.setPen(QPen(Qt::black, qMax(3.0, 30 * k)));
        p.drawEllipse(c, rayon, rayon);
        p.setPen(QPen(QColor(255, 220, 0), qMax(2.0, 18 * k)));
        p.drawEllipse(c, rayon, rayon);
        p.drawLine(c - QPointF(rayon * 0.5, 0), c + QPointF(rayon * 0.5, 0));
        p.drawLine(c - QPointF(0, rayon * 0.5), c + QPointF(0, rayon * 0.5));
    }
}

void ZoneDessin::mousePressEvent(QMouseEvent* e) {
    // A press first moves the keyboard cursor to the point, hiding the ring if it showed, then
    // follows the same path as a move with those buttons held.
    m_planche.curseurSouris(versUnites(e->position()));
    m_planche.Picture1_MouseMove(versUnites(e->position()), e->buttons());
}

void ZoneDessin::keyPressEvent(QKeyEvent* e) {
    // Ctrl or Alt combinations, and keys that toucheCurseur refuses, go to QWidget and so on up to
    // the board; accepted keys stop here.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
        !m_planche.toucheCurseur(e->key()))
        return QWidget::keyPressEvent(e);
    e->accept();
}

void ZoneDessin::mouseMoveEvent(QMouseEvent* e) {
    m_planche.Picture1_MouseMove(versUnites(e->position()), e->buttons());
}

void ZoneDessin::keyReleaseEvent(QKeyEvent* e) {
    // The area's keys end here: the board window must not act on them again.
    m_planche.Picture1_KeyUp(e->key());
    e->accept();
}

void ZoneDessin::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // Gaining or losing focus emits zoneChangee, which the board connects to rafraichir.
    Q_EMIT m_planche.zoneChangee();
}

void ZoneDessin::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    Q_EMIT m_planche.zoneChangee();
}

// --- PlancheGeometrie -------------------------------------------------------

PlancheGeometrie::PlancheGeometrie(Etat& etat, Tableau::Genre genre, int module, const QString& nom,
                                   const QString& consigne, QWidget* parent)
    : QWidget(parent), m_etat(etat), m_partie(genre, etat), m_tableau(m_partie.tableau()),
      m_module(module), m_consigne(consigne) {
    // The teacher figure and the animations come from the program folder,
    // which may be on the school's server: read in the background from now on.
    ReserveFichiers::instance().prevoir(dossierProgramme() + QStringLiteral("/myAnimation"));
    setObjectName(nom);
    setProperty("tag", QStringLiteral("Form1"));
    setWindowTitle(nomModule(module));
    setAccessibleName(nomModule(module));
    // Closing the board also destroys it, timers included.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(tailleDessin());
    // The board starts at its natural 647 by 439 pixels and may shrink to half of that.
    setMinimumSize(tailleDessin() / 2);

    // The first opening of a board in this run poses the default series.
    EtatGeometrie& g = Geometrie(etat);
    // boardOuvert lives in the shared geometry state, so only the first board of the run sets
    // FichierSerie. Later boards keep whatever series was chosen since.
    if (!g.boardOuvert) {
        g.boardOuvert = true;
        etat.FichierSerie = QStringLiteral("Geometrie.exs");
    }

    // The teacher figure, beside the drawing area.
    Shock2Frame = new LecteurAnimation(this);
    Shock2Frame->setObjectName(QStringLiteral("Shock2Frame"));
    Shock2Frame->setAccessibleName(QStringLiteral("Maîtresse"));
    Shock2Frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The teacher figure is not placed through placer, because its frame can change. It is
    // positioned from its own cadre whenever cadreChange fires and on every resize.
    Shock2Frame->setCadre(CadreInstit);
    connect(Shock2Frame, &LecteurAnimation::cadreChange, this,
            [this] { Shock2Frame->setGeometry(versPixels(Shock2Frame->cadre())); });

    Picture1 = new ZoneDessin(*this, this);
    // placer records each widget's twips rectangle in m_places, so resizeEvent can place it again.
    placer(Picture1, CadreZone);

    Picture2 = new TitreAnime(nomModule(module), this);
    placer(Picture2, QRectF(180, 135, 3840, 780));

    Consigne = new QLabel(consigne, this);
    Consigne->setObjectName(QStringLiteral("Consigne"));
    Consigne->setAccessibleName(consigne);
    Consigne->setAlignment(Qt::AlignCenter);
    Consigne->setAttribute(Qt::WA_TransparentForMouseEvents);
    placer(Consigne, QRectF(1245, 5445, 5220, 450));
    // Starts hidden; serieVide shows it, and figureFinie and the last figure hide it.
    Consigne->hide();

    Text3 =
        new QLabel(QStringLiteral("Clique sur le bouton pour passer à l'exercice suivant :"), this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setAccessibleName(Text3->text());
    Text3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text3->setStyleSheet(QStringLiteral("color: rgb(26, 35, 126); background: transparent;"));
    placer(Text3, QRectF(225, 5500, 5750, 450));
    Text3->hide();

    NouvelExo = new QPushButton(QStringLiteral("&Suivant  >>"), this);
    NouvelExo->setObjectName(QStringLiteral("NouvelExo"));
    NouvelExo->setAccessibleName(QStringLiteral("Suivant"));
    NouvelExo->setStyleSheet(styleBouton());
    placer(NouvelExo, QRectF(6030, 5490, 1485, 465));
    NouvelExo->setEnabled(false);
    // Hidden and disabled until figureFinie. NouvelExo_Click and both Enter handlers check
    // isEnabled, so a stray click or key does nothing before then.
    NouvelExo->hide();
    connect(NouvelExo, &QPushButton::clicked, this, &PlancheGeometrie::NouvelExo_Click);

    Quitter = new QPushButton(QStringLiteral("&Quitter"), this);
    Quitter->setObjectName(QStringLiteral("Quitter"));
    Quitter->setAccessibleName(QStringLiteral("Quitter"));
    Quitter->setStyleSheet(styleBouton());
    placer(Quitter, QRectF(7830, 5860, 1095, 465));
    connect(Quitter, &QPushButton::clicked, this, &PlancheGeometrie::Quitter_Click);

    Ecouter = new BoutonParole(this);
    // Beside "Quitter", clear of the instruction and of the next-figure line.
    placer(Ecouter, QRectF(9030, 5840, 500, 500));
    // Follows paroleActive now and again each time a figure to trace is posed.
    Ecouter->setEnabled(paroleActive());
    connect(Ecouter, &QAbstractButton::clicked, this, &PlancheGeometrie::Ecouter_clicked);

    Timer_0.setObjectName(QStringLiteral("Timer_0"));
    Timer_2.setObjectName(QStringLiteral("Timer_2"));
    Timer_0.setInterval(PartieGeometrie::Clignotement.intervalle);
    Timer_2.setInterval(PartieGeometrie::Titre.intervalle);
    connect(&Timer_0, &QTimer::timeout, this, &PlancheGeometrie::Timer_0_Timer);
    connect(&Timer_2, &QTimer::timeout, this, &PlancheGeometrie::Timer_2_Timer);
    Timer_0.start();
    Timer_2.start();
    // Called once directly, so the instruction has its colour before the first tick.
    Timer_0_Timer();

    // zoneChangee is the single repaint request. rafraichir decides between a full and a partial
    // update.
    connect(this, &PlancheGeometrie::zoneChangee, this, &PlancheGeometrie::rafraichir);
    // Fonts come last, once every label and button exists to receive them.
    appliquerPolices();
}

PlancheGeometrie::~PlancheGeometrie() = default;

QSize PlancheGeometrie::tailleDessin() {
    return QSize(int(LargeurTwips / TwipsParPixel), int(HauteurTwips / TwipsParPixel));
}

// The factor is pixels per twip for the current window size. At natural size it is 1/15.
double PlancheGeometrie::echelle() const {
    return Echelle({LargeurTwips, HauteurTwips}, size()).facteur();
}

QRect PlancheGeometrie::versPixels(const QRectF& u) const {
    return Echelle({LargeurTwips, HauteurTwips}, size()).versPixels(u);
}

void PlancheGeometrie::placer(QWidget* w, const QRectF& twips) {
    m_places.insert(w, twips);
    w->setGeometry(versPixels(twips));
}

// Every placed widget and the teacher figure are rescaled, fonts are recomputed, and the
// background cache is dropped so paintEvent draws it again.
void PlancheGeometrie::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it)
        it.key()->setGeometry(versPixels(it.value()));
    Shock2Frame->setGeometry(versPixels(Shock2Frame->cadre()));
    appliquerPolices();
    m_fond.oublier();
}

void PlancheGeometrie::appliquerPolices() {
    // k is 1 at natural size, because echelle is 1/15 there.
    const double k = echelle() * TwipsParPixel; // pixels per design pixel
    QFont consigne(QStringLiteral("Arial Narrow"));
    consigne.setBold(true);
    // 11.25 points at 96/72 pixels per point is 15 design pixels, so 15 pixels at k = 1 and never
    // fewer than 7.
    consigne.setPixelSize(qMax(7, qRound(11.25 * 96 / 72 * k)));
    Consigne->setFont(consigne);
    // A longer text than the instruction (the empty series) wraps, in a size
    // that keeps it whole inside the label.
    while (Consigne->wordWrap() && consigne.pixelSize() > 7 &&
           Consigne->heightForWidth(Consigne->width() - 8) > Consigne->height()) {
        // Each pass shrinks the font by one pixel until the wrapped height fits within the label's
        // width minus 8, stopping at 7.
        consigne.setPixelSize(consigne.pixelSize() - 1);
        Consigne->setFont(consigne);
    }
    QFont texte(QStringLiteral("DejaVu Sans"));
    texte.setBold(true);
    texte.setPixelSize(qMax(7, qRound(12 * k)));
    Text3->setFont(texte);
    QFont bouton = NouvelExo->font();
    bouton.setBold(true);
    bouton.setPixelSize(qMax(7, qRound(13 * k)));
    NouvelExo->setFont(bouton);
    Quitter->setFont(bouton);
    // Widgets marked "editeur" start at 11 design pixels and shrink one pixel at a time until
    // their size hint fits their width. A QLineEdit keeps the first size tried.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->property("editeur").toBool()) continue;
        // The design's size, made smaller when the text would be cut.
        QFont f = w->font();
        for (int taille = qMax(7, qRound(11 * k)); taille >= 7; --taille) {
            f.setPixelSize(taille);
            w->setFont(f);
            if (qobject_cast<QLineEdit*>(w) || w->sizeHint().width() <= w->width()) break;
        }
    }
}

void PlancheGeometrie::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The lambda paints the background through m_fond, which resizeEvent clears with oublier.
    m_fond.peindre(p, *this, e->rect(), [this](QPainter& f) {
        f.setRenderHint(QPainter::Antialiasing);
        // A sheet of squared paper, the drawing area framed on it.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(232, 244, 253));
        g.setColorAt(1, QColor(200, 226, 247));
        f.fillRect(rect(), g);
        // Squares of 200 twips, at least 6 pixels wide.
        const double pas = qMax(6.0, 200 * echelle());
        f.setPen(QPen(QColor(255, 255, 255, 120), 1));
        for (double x = 0; x < width(); x += pas)
            f.drawLine(QPointF(x, 0), QPointF(x, height()));
        for (double y = 0; y < height(); y += pas)
            f.drawLine(QPointF(0, y), QPointF(width(), y));
        // Command1, the frame: 7370 wide.
        const QRectF cadre = versPixels(
            QRectF(CadreZone.left() - 42, CadreZone.top() - 42, 7370, CadreZone.height() + 84));
        f.setPen(Qt::NoPen);
        f.setBrush(QColor(0, 0, 0, 40));
        // A translucent copy offset by 3 and 4 pixels makes a shadow under the frame.
        f.drawRoundedRect(cadre.translated(3, 4), 6, 6);
        f.setBrush(QColor(96, 125, 139));
        f.drawRoundedRect(cadre, 6, 6);
    });
}

int PlancheGeometrie::nLigne(int defaut) {
    // A negative stored value is clamped to 0.
    return qMax(
        0, Reglages::lireEntier(QStringLiteral("Démarrage"), QStringLiteral("NLigne"), defaut));
}

void PlancheGeometrie::chargerInstit() {
    // The stored choice plus one numbers the animation file, so 0 loads Instit1.swf. lower() then
    // keeps the figure under the other children.
    NumInstit =
        int(Reglages::lireNombre(QStringLiteral("Propriété"), QStringLiteral("CheckMaitre"), 0)) +
        1;
    Shock2Frame->setCadre(CadreInstit);
    Shock2Frame->setFichier(dossierProgramme() + QStringLiteral("/myAnimation/Instit") +
                            QString::number(NumInstit) + QStringLiteral(".swf"));
    Shock2Frame->setBoucle(false);
    Shock2Frame->rewind();
    Shock2Frame->lower();
}

bool PlancheGeometrie::editeurOuvert() const {
    // The editor counts as open when IndexFeuille gives a non-zero index for frmEditExercice.
    return IndexFeuille(QStringLiteral("frmEditExercice")) != 0;
}

void PlancheGeometrie::SetDate() {
    HeureDepart = QDateTime::currentDateTime();
}

int PlancheGeometrie::GetNForm() const {
    return tv::GetNForm(m_etat);
}

void PlancheGeometrie::FillForm() {
    m_tableau.FillForm();
}

void PlancheGeometrie::RedrawLaxe() {
    m_tableau.RedrawLaxe();
    Q_EMIT zoneChangee();
}

void PlancheGeometrie::ecrireMagneto(int action) {
    // Nothing is recorded unless recording is on. The current answer segment goes with the action
    // code.
    if (!m_etat.enregistrement()) return;
    EcrireMagnetoGeometrie(m_etat, m_partie.module(), action, m_tableau.LineResponse.ligne);
}

void PlancheGeometrie::pause() {
    // Lets the drawing area show the answer before it is judged; the pointer's
    // own events wait, so that an answer is always judged as it was completed.
    for (int i = 0; i < pauseDessin; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString PlancheGeometrie::descriptionZone() const {
    return m_partie.description();
}

void PlancheGeometrie::rafraichir() {
    Picture1->setAccessibleDescription(descriptionZone());
    // m_partiel is true only during rafraichirTraits' emit, so that direct call repaints just
    // m_zoneSale; any other zoneChangee repaints the whole area.
    if (m_partiel)
        Picture1->update(m_zoneSale);
    else
        Picture1->update();
}

void PlancheGeometrie::figurePosee() {
    // A wrapped Consigne means serieVide's message is showing. The instruction returns unwrapped,
    // with fonts recomputed, before the figure is posed.
    if (Consigne->wordWrap()) {
        Consigne->setText(m_consigne);
        Consigne->setAccessibleName(m_consigne);
        Consigne->setWordWrap(false);
        appliquerPolices();
    }
    const PartieGeometrie::Pose pose = m_partie.figurePosee();
    switch (pose) {
    case PartieGeometrie::Pose::Vide:
        // Nothing to draw: the series is empty, or holds nothing for this board.
        serieVide();
        return;
    case PartieGeometrie::Pose::ATracer:
        // The start time gives noterFigure its duration.
        m_debutFigure = maintenantMagneto();
        Ecouter->setEnabled(paroleActive());
        DireConsigne(m_consigne);
        return;
    case PartieGeometrie::Pose::Complete:
    case PartieGeometrie::Pose::TropGrande:
        // Nothing is left to find, or the figure is passed: the next one is offered.
        m_etat.setStatus(m_partie.messagePose(pose));
        figureFinie();
        return;
    }
}

void PlancheGeometrie::serieVide() {
    const QString texte = m_partie.messagePose(PartieGeometrie::Pose::Vide);
    Consigne->setText(texte);
    Consigne->setAccessibleName(texte);
    Consigne->setWordWrap(true);
    appliquerPolices();
    Consigne->show();
    m_etat.setStatus(texte);
}

int PlancheGeometrie::premiereFigure() const {
    return m_partie.premiere(editeurOuvert());
}

QRect ZoneDessin::place(const QLineF& l) const {
    // The segment's box in pixels, wide enough for its width, its round ends
    // and a starting point's dot.
    const QRectF b = QRectF(versPixels(l.p1()), versPixels(l.p2())).normalized();
    const int marge = int(std::ceil(qMax(6.0, 60 * echelle()))) + 2;
    return b.toAlignedRect().adjusted(-marge, -marge, marge, marge);
}

QRegion PlancheGeometrie::traitsChanges(const Tableau::Trace& avant) const {
    // What one pointer event changed: the answer segment before and after, and
    // the expected segments whose visibility changed.
    const Tableau::Trace apres = m_tableau.trace();
    // Drawing the model (a stroke, a pen-up dot) changes the cached picture.
    if (m_tableau.tracer || apres.modele != avant.modele) return QRegion(Picture1->rect());
    QRegion r;
    // Both the old and the new answer boxes are repainted, so the old segment is erased and the
    // new one drawn.
    if (avant.reponse.visible) r += Picture1->place(avant.reponse.ligne);
    if (apres.reponse.visible) r += Picture1->place(apres.reponse.ligne);
    // An expected slot that became visible or hidden adds its box.
    for (int i = Tableau::PremierAttendu; i < Tableau::NbSlots; ++i)
        if (avant.vus[size_t(i)] != apres.vus[size_t(i)])
            r += Picture1->place(m_tableau.Line1[size_t(i)].ligne);
    return r;
}

void PlancheGeometrie::rafraichirTraits(const QRegion& r) {
    // The region and flag hold only around the emit, which relies on rafraichir running
    // synchronously from it.
    m_zoneSale = r;
    m_partiel = true;
    Q_EMIT zoneChangee();
    m_partiel = false;
}

void PlancheGeometrie::Picture1_MouseMove(QPointF unites, Qt::MouseButtons boutons) {
    // The snapshot taken before the event lets traitsChanges repaint only what this event changed.
    const Tableau::Trace avant = m_tableau.trace();
    const bool droit = boutons & Qt::RightButton;
    // The middle button acts as the left one.
    const bool gauche = boutons & (Qt::LeftButton | Qt::MiddleButton);
    const Tableau::Evenement e = m_partie.pointeur(unites, gauche, droit, editeurOuvert());
    Picture1->setCursor(e.proche ? Qt::CrossCursor : Qt::ArrowCursor);
    // Any pointer event over the area takes the focus, so keys follow the pointer.
    if (!Picture1->hasFocus()) Picture1->setFocus(Qt::MouseFocusReason);
    switch (e.geste) {
    case Tableau::Geste::Rien:
        return;
    case Tableau::Geste::Debut:
    case Tableau::Geste::Trace:
        // Starting or extending a stroke only repaints and pauses; nothing is judged until Fin.
        rafraichirTraits(traitsChanges(avant));
        pause();
        return;
    case Tableau::Geste::Fin:
        break;
    }
    rafraichirTraits(traitsChanges(avant));
    pause();
    // The stroke as it was completed is judged, whatever the pause let happen.
    const Tableau::Trace complete = m_tableau.trace();
    const PartieGeometrie::Jugement j = m_partie.juger(e.reponse);
    if (pauseApresJugement()) pause();
    if (j.figureFinie) {
        // The figure is recorded in history before the next-figure line appears.
        noterFigure();
        figureFinie();
    }
    rafraichirTraits(traitsChanges(complete));
}

void PlancheGeometrie::noterFigure() {
    // The class's history keeps the figure for the pupil identified now: each
    // stroke that matched no segment is a wrong one.
    if (m_etat.EleveCourant == -1 || m_etat.projection()) return;
    if (m_etat.ficheCourante.Nom.trimmed().isEmpty()) return;
    const PartieGeometrie::Progres p = m_partie.progres();
    OperationHistorique o;
    o.eleve = identifiantEleve(m_etat.ficheCourante);
    o.quand = maintenantMagneto();
    // Seconds since the figure was posed, or 0 when no start time was taken.
    o.duree = m_debutFigure.isValid() ? int(m_debutFigure.secsTo(o.quand)) : 0;
    o.module = m_module;
    o.operandes << quint32(std::max(0, Geometrie(m_etat).NumForme));
    o.cases = p.attendus;
    // One CaseFausse per wrong stroke, indexed by k, capped at 255 to fit quint8: 300 wrong
    // strokes record 255.
    for (int k = 0; k < std::min(p.erreurs, 255); ++k)
        o.fausses << CaseFausse{CaseFausse::Segment, quint8(k), 0, 0, CodeProcedure::Aucune};
    ajouterHistorique(m_etat, o);
}

void PlancheGeometrie::figureFinie() {
    Consigne->hide();
    Text3->show();
    NouvelExo->setEnabled(true);
    NouvelExo->show();
    NouvelExo->setFocus(Qt::OtherFocusReason);
}

void PlancheGeometrie::NouvelExo_Click() {
    // The keyboard paths call click() directly, so the enabled state is checked again here.
    if (!NouvelExo->isEnabled()) return;
    const int suivante = m_partie.suivante(editeurOuvert());
    // 0 means no figure is left: the elapsed time since HeureDepart (0 if it was never set) goes
    // into the final message, then the board quits.
    if (suivante == 0) {
        Consigne->hide();
        const qint64 ms =
            HeureDepart.isValid() ? HeureDepart.msecsTo(QDateTime::currentDateTime()) : 0;
        Dialogues::service().message(this, PartieGeometrie::messageFin(ms), Dialogues::Information,
                                     PartieGeometrie::titreFin());
        Quitter_Click();
        return;
    }
    Text3->hide();
    NouvelExo->hide();
    NouvelExo->setEnabled(false);
    // The number is set before poserSuivante and figurePosee use it. Recording action 3 and the
    // repaint come after the figure is in place.
    m_tableau.NumExo = suivante;
    poserSuivante();
    figurePosee();
    ecrireMagneto(3);
    Q_EMIT zoneChangee();
}

void PlancheGeometrie::Quitter_Click() {
    // The timers stop before the close, so no tick reaches a closing board.
    Timer_0.stop();
    Timer_2.stop();
    m_etat.quitterHorloge();
    FermerFeuille(this);
}

void PlancheGeometrie::Timer_0_Timer() {
    // The instruction blinks once a second.
    // Two colours that both read well on the navy label.
    const QColor c = m_partie.clignoter() ? QColor(255, 230, 230) : QColor(255, 213, 79);
    Consigne->setStyleSheet(QStringLiteral("color: %1; background: rgba(26, 35, 126, 200);"
                                           " border-radius: 8px;")
                                .arg(c.name()));
}

void PlancheGeometrie::Timer_2_Timer() {
    // Picture2 is always the TitreAnime made in the constructor, so the cast holds.
    static_cast<TitreAnime*>(Picture2)->image = m_partie.imageTitre();
    Picture2->update();
}

void PlancheGeometrie::AfficheMagneto(double x1, double y1, double x2, double y2) {
    // A replayed answer is the recording's, not the keyboard's.
    m_curseurVisible = false;
    m_tableau.AfficheMagneto(x1, y1, x2, y2);
    Q_EMIT zoneChangee();
}

bool PlancheGeometrie::touchesActives() const {
    // True only while the series editor is open. Then Picture1_KeyUp moves figures and
    // toucheCurseur refuses every key.
    return editeurOuvert();
}

void PlancheGeometrie::Picture1_KeyUp(int touche) {
    if (!touchesActives()) return;
    Tableau& t = m_tableau;
    switch (touche) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // PageUp and PageDown step to the neighbouring figure, read it from the series, show it,
        // and set NbPoint from its line count before the too-big check.
        t.NumExo = m_partie.figureVoisine(touche);
        LireSerie(m_etat, t.NumExo);
        afficherFigure();
        t.NbPoint = t.geometrie().forme.NbLignes;
        signalerTropGrande();
        // The series editor shows the figure that the board now shows.
        if (figureChoisie) figureChoisie(t.NumExo);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // When deplacerFigure refuses a move, only the status message changes and nothing is
        // repainted.
        if (!m_partie.deplacerFigure(touche, figNum())) {
            // Not drawn, so never moved: the stored figure stays whole.
            signalerTropGrande();
            return;
        }
        break;
    default:
        return;
    }
    Q_EMIT zoneChangee();
}

void PlancheGeometrie::signalerTropGrande() {
    const QString texte = m_partie.messageTropGrande();
    if (!texte.isEmpty()) m_etat.setStatus(texte);
}

bool PlancheGeometrie::toucheCurseur(int touche) {
    // Arrows move the cursor by their step. Space always acts at the cursor, while Return and
    // Enter first press an available NouvelExo. Any other key returns false and is passed on.
    if (touchesActives()) return false;
    if (const QPoint pas = PartieGeometrie::pasFleche(touche); !pas.isNull()) {
        m_partie.deplacerCurseur(pas);
        m_curseurVisible = true;
        Picture1->update();
        return true;
    }
    switch (touche) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (touche != Qt::Key_Space && NouvelExo->isEnabled() && !NouvelExo->isHidden()) {
            NouvelExo->click();
            return true;
        }
        m_curseurVisible = true;
        // This simulated left press runs the same gesture and judging path as the mouse.
        Picture1_MouseMove(QPointF(m_partie.curseur()), Qt::LeftButton);
        Picture1->update();
        return true;
    default:
        return false;
    }
}

void PlancheGeometrie::curseurSouris(QPointF unites) {
    // The pointer moves the keyboard cursor to its point. The area is repainted only when the ring
    // was showing and must now hide.
    m_partie.placerCurseur(unites);
    if (m_curseurVisible) {
        m_curseurVisible = false;
        Picture1->update();
    }
}

void PlancheGeometrie::Ecouter_clicked() {
    DireConsigne(m_consigne);
}

void PlancheGeometrie::keyPressEvent(QKeyEvent* e) {
    // Enter on the board (the next-figure button holds the focus once a figure is done).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && NouvelExo->isEnabled() &&
        !NouvelExo->isHidden()) {
        NouvelExo->click();
        // Accepting the event keeps Enter from also reaching the parent.
        return e->accept();
    }
    QWidget::keyPressEvent(e);
}

void PlancheGeometrie::keyReleaseEvent(QKeyEvent* e) {
    // The window passes its own keys to the drawing area; a key that reaches it
    // from a child (the axis list, an option) was that child's.
    QWidget* focus = focusWidget();
    // The board handles keys released with no focused child, or with the focus on itself.
    if (!focus || focus == this) {
        Picture1_KeyUp(e->key());
        return e->accept();
    }
    QWidget::keyReleaseEvent(e);
}

void PlancheGeometrie::Form_Activate() {}

bool PlancheGeometrie::event(QEvent* e) {
    // In the work area, once the frame's activation is done.
    suivreActivation(
        *this, e, [this] { Form_Activate(); }, ActivationCadre::Differee);
    return QWidget::event(e);
}

void PlancheGeometrie::closeEvent(QCloseEvent* e) {
    // The timers also stop here, for closes that do not go through Quitter.
    Timer_0.stop();
    Timer_2.stop();
    QWidget::closeEvent(e);
}

} // namespace tv
