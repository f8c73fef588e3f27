/*
 * Draws every picture of the arithmetic boards by code: digit and letter tiles, empty cells, the
 * hover highlight, the squared background and the animated logo. It also keeps the single hidden
 * frmTemp, a child of Etat that holds the imposed list. Numero renders each picture once per index
 * and pixel size and keeps it in QPixmapCache. dessinerNumero turns an index into a tile kind
 * through index % 12, and dessinerTouche adds the keypad's "C". Every drawing function saves and
 * restores the painter, so callers keep their pen, brush and hints.
 */
#include "frmTemp.h"

#include "core/Etat.h"
#include "arithmetic/NotesListe.h"
#include "arithmetic/model/Geometrie.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QtMath>

namespace tv {

namespace {

// Ardoise fills the "P" tile. BordVide outlines empty cells, and a darker shade of it draws the
// keypad's "C".
const QColor Ardoise(0x54, 0x6e, 0x7a);
const QColor BordVide(0x7e, 0x97, 0xad);

// Glyphs are drawn as outlines centred on their ink, not on the font's line box,
// so that every digit sits in the middle of its tile whatever its shape.
void dessinerGlyphe(QPainter& p, const QRectF& zone, const QString& texte, const QColor& couleur,
                    double hauteur) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The font is never smaller than 4 pixels, so tiny zones still get a glyph.
    f.setPixelSize(qMax(4, qRound(hauteur)));
    QPainterPath chemin;
    // The text is laid out at the origin, so its bounding box measures the ink alone.
    chemin.addText(0, 0, f, texte);
    const QRectF encre = chemin.boundingRect();
    // Tall and narrow zones keep the glyph inside.
    double echelle = 1;
    // Shrinks only when the ink is wider than 80% of the zone: a 40-wide zone and 50-wide ink give
    // 32 / 50 = 0.64.
    if (encre.width() > zone.width() * 0.8) echelle = zone.width() * 0.8 / encre.width();
    // The calls apply to points in reverse order: the ink's centre goes to the origin, is scaled,
    // then lands on the zone's centre.
    QTransform t;
    t.translate(zone.center().x(), zone.center().y());
    t.scale(echelle, echelle);
    t.translate(-encre.center().x(), -encre.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawPath(t.map(chemin));
}

void dessinerTuile(QPainter& p, const QRectF& r, const QString& texte, const QColor& teinte) {
    // Every measure follows the tile's shorter side; at 40 px the radius is 7.2, the thickness 3.2
    // and the outline 2.4.
    const double cote = qMin(r.width(), r.height());
    const double rayon = cote * 0.18;
    const double epaisseur = qMax(1.5, cote * 0.08);
    const double bord = qMax(1.0, cote * 0.06);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The tile's thickness under its face gives it a little relief.
    p.setPen(Qt::NoPen);
    p.setBrush(teinte.darker(150));
    // The darker slab starts lower by the thickness, and the face stops that much above the
    // bottom, so the slab shows under it.
    p.drawRoundedRect(r.adjusted(bord / 2, epaisseur, -bord / 2, -bord / 2), rayon, rayon);
    const QRectF face = r.adjusted(bord / 2, bord / 2, -bord / 2, -epaisseur);
    QLinearGradient degrade(face.topLeft(), face.bottomLeft());
    degrade.setColorAt(0, QColor(0xff, 0xff, 0xff));
    degrade.setColorAt(1, QColor(0xff, 0xf3, 0xd6));
    p.setBrush(degrade);
    p.setPen(QPen(teinte, bord));
    p.drawRoundedRect(face, rayon, rayon);
    // The glyph takes 74% of the face height, in a shade a little darker than the outline.
    dessinerGlyphe(p, face, texte, teinte.darker(115), face.height() * 0.74);
    p.restore();
}

void dessinerCaseVide(QPainter& p, const QRectF& r) {
    const double cote = qMin(r.width(), r.height());
    const double rayon = cote * 0.18;
    const double bord = qMax(1.0, cote * 0.05);
    const QRectF face = r.adjusted(bord, bord, -bord, -bord);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(face, rayon, rayon);
    // A soft hollow at the top: the cell is a slot waiting for a tile.
    QLinearGradient creux(face.topLeft(), QPointF(face.left(), face.top() + face.height() * 0.35));
    creux.setColorAt(0, QColor(40, 70, 110, 45));
    creux.setColorAt(1, QColor(40, 70, 110, 0));
    p.setBrush(creux);
    p.drawRoundedRect(face, rayon, rayon);
    QPen pen(BordVide, bord);
    pen.setStyle(Qt::DashLine);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face, rayon, rayon);
    p.restore();
}

} // namespace

frmTemp::frmTemp(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("frmTemp"));
}

frmTemp& frmTemp::de(Etat& etat) {
    // The frmTemp is found by object name among Etat's direct children, so every call after the
    // first returns the same object, owned by Etat.
    auto* t = etat.findChild<frmTemp*>(QStringLiteral("frmTemp"), Qt::FindDirectChildrenOnly);
    if (!t) {
        t = new frmTemp(&etat);
        // The list of an evaluation never outlives it.
        etat.avantFinEvaluation = [&etat] { return FinEvaluationListe(etat); };
    }
    return *t;
}

QColor frmTemp::couleurChiffre(int chiffre) {
    // Ten clearly different hues, each dark enough for a digit on a light face.
    static const QColor couleurs[10] = {QColor(0x15, 0x65, 0xc0), QColor(0xc6, 0x28, 0x28),
                                        QColor(0x2e, 0x7d, 0x32), QColor(0x6a, 0x1b, 0x9a),
                                        QColor(0xd8, 0x43, 0x15), QColor(0x00, 0x83, 0x8f),
                                        QColor(0xad, 0x14, 0x57), QColor(0x6d, 0x4c, 0x41),
                                        QColor(0x28, 0x35, 0x93), QColor(0x00, 0x69, 0x5c)};
    // Out-of-range digits are clamped: -3 takes colour 0 and 12 takes colour 9.
    return couleurs[qBound(0, chiffre, 9)];
}

void frmTemp::dessinerNumero(QPainter& p, const QRectF& cadre, int index) {
    if (index < 0 || index >= NbImages) return;
    // Within each set of twelve, 0 to 9 are digits, 10 is the empty cell and 11 is "P"; index 22
    // is the large set's empty cell.
    const int tag = index % 12;
    if (tag < 10)
        dessinerTuile(p, cadre, QString::number(tag), couleurChiffre(tag));
    else if (tag == 10)
        dessinerCaseVide(p, cadre);
    else
        dessinerTuile(p, cadre, QStringLiteral("P"), Ardoise);
}

void frmTemp::dessinerTouche(QPainter& p, const QRectF& cadre, int index) {
    dessinerNumero(p, cadre, index);
    // On the keypad the empty-cell picture also carries a "C".
    if (index % 12 == 10) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        dessinerGlyphe(p, cadre, QStringLiteral("C"), BordVide.darker(130), cadre.height() * 0.62);
        p.restore();
    }
}

void frmTemp::dessinerSurvol(QPainter& p, const QRectF& cadre) {
    const double cote = qMin(cadre.width(), cadre.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xff, 0xa0, 0x00), qMax(2.0, cote * 0.08)));
    p.setBrush(QColor(0xff, 0xe0, 0x82, 90));
    const double m = cote * 0.04;
    p.drawRoundedRect(cadre.adjusted(m, m, -m, -m), cote * 0.18, cote * 0.18);
    p.restore();
}

QPixmap frmTemp::Numero(int index, double echelle) {
    if (index < 0 || index >= NbImages) return {};
    // index / 12 * 12 gives the set's first index (0, 12 or 24), whose side in twips becomes
    // pixels times echelle. For example, 825 twips at 15 twips per pixel and echelle 2 give 110
    // px. The side is never less than 1.
    const int cote = qMax(1, qRound(geometrie::coteJeu(geometrie::Jeu(index / 12 * 12)) /
                                    geometrie::TwipsParPixel * echelle));
    // The key holds both the index and the pixel side, so each size is cached apart.
    const QString cle = QStringLiteral("tv-numero-%1-%2").arg(index).arg(cote);
    QPixmap pm;
    if (QPixmapCache::find(cle, &pm)) return pm;
    pm = QPixmap(cote, cote);
    // A transparent fill lets the board show around the rounded corners.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    dessinerNumero(p, QRectF(0, 0, cote, cote), index);
    p.end();
    QPixmapCache::insert(cle, pm);
    return pm;
}

void frmTemp::dessinerFond(QPainter& p, const QRectF& cadre) {
    p.save();
    // A squared exercise-book page: cream paper, pale blue squares, a red margin.
    p.fillRect(cadre, QColor(0xfd, 0xfa, 0xf0));
    // Eighty squares across and the same step downwards keep the squares square. A width of 800
    // gives 10 px squares, with a stronger line every fourth, every 40 px.
    const double pas = cadre.width() / 80.0;
    QPen fin(QColor(120, 165, 215, 45), qMax(1.0, pas * 0.06));
    QPen fort(QColor(120, 165, 215, 95), qMax(1.0, pas * 0.09));
    int i = 0;
    for (double x = cadre.left(); x <= cadre.right(); x += pas, ++i) {
        p.setPen(i % 4 == 0 ? fort : fin);
        p.drawLine(QPointF(x, cadre.top()), QPointF(x, cadre.bottom()));
    }
    i = 0;
    for (double y = cadre.top(); y <= cadre.bottom(); y += pas, ++i) {
        p.setPen(i % 4 == 0 ? fort : fin);
        p.drawLine(QPointF(cadre.left(), y), QPointF(cadre.right(), y));
    }
    p.setPen(QPen(QColor(0xe5, 0x73, 0x73, 170), qMax(1.0, pas * 0.12)));
    // The margin stands one and a half squares in from the left.
    const double marge = cadre.left() + pas * 1.5;
    p.drawLine(QPointF(marge, cadre.top()), QPointF(marge, cadre.bottom()));
    p.restore();
}

void frmTemp::dessinerLogo(QPainter& p, const QRectF& cadre, int image) {
    const double cote = qMin(cadre.width(), cadre.height());
    const QPointF c = cadre.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A sun with a smile, and the four operation signs going round it.
    const double rSoleil = cote * 0.24;
    // Frames are numbered from 1, so frame 1 is unrotated; each frame turns the rays 3.75°.
    const double angleRayons = (image - 1) * 3.75;
    p.setPen(QPen(QColor(0xff, 0xb3, 0x00), qMax(1.0, cote * 0.035), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const double a = qDegreesToRadians(angleRayons + i * 45.0);
        // Rays start at 1.2 sun radii and alternate between 1.55 and 1.75.
        const double r1 = rSoleil * 1.2, r2 = rSoleil * (i % 2 ? 1.55 : 1.75);
        p.drawLine(c + QPointF(std::cos(a) * r1, std::sin(a) * r1),
                   c + QPointF(std::cos(a) * r2, std::sin(a) * r2));
    }
    // The gradient's centre is offset up and left, which gives the sun a highlight.
    QRadialGradient g(c - QPointF(rSoleil * 0.3, rSoleil * 0.3), rSoleil * 1.3);
    g.setColorAt(0, QColor(0xff, 0xf1, 0x76));
    g.setColorAt(1, QColor(0xff, 0xb3, 0x00));
    p.setBrush(g);
    p.setPen(QPen(QColor(0xf5, 0x7f, 0x17), qMax(1.0, cote * 0.015)));
    p.drawEllipse(c, rSoleil, rSoleil);
    p.setBrush(QColor(0x4e, 0x34, 0x2e));
    p.setPen(Qt::NoPen);
    const double oeil = rSoleil * 0.12;
    p.drawEllipse(c + QPointF(-rSoleil * 0.35, -rSoleil * 0.2), oeil, oeil * 1.3);
    p.drawEllipse(c + QPointF(rSoleil * 0.35, -rSoleil * 0.2), oeil, oeil * 1.3);
    p.setPen(QPen(QColor(0x4e, 0x34, 0x2e), qMax(1.0, rSoleil * 0.1), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF bouche(c.x() - rSoleil * 0.45, c.y() - rSoleil * 0.2, rSoleil * 0.9,
                        rSoleil * 0.75);
    // Qt arc angles are in sixteenths of a degree; from 200° over 140° is the lower arc, the
    // smile.
    p.drawArc(bouche, 200 * 16, 140 * 16);

    static const char* signes[4] = {"+", "\u2212", "\u00d7", "\u00f7"};
    const double orbite = cote * 0.40;
    const double rSigne = cote * 0.095;
    for (int i = 0; i < 4; ++i) {
        // The first sign starts at the top, the four stand 90° apart, and 30° per frame makes
        // frames 1 to 12 one full turn.
        const double a = qDegreesToRadians(-90.0 + (image - 1) * 30.0 + i * 90.0);
        const QPointF ps = c + QPointF(std::cos(a) * orbite, std::sin(a) * orbite);
        // The signs take digit colours 1, 3, 5 and 7.
        const QColor teinte = couleurChiffre(i * 2 + 1);
        p.setPen(Qt::NoPen);
        p.setBrush(teinte);
        p.drawEllipse(ps, rSigne, rSigne);
        dessinerGlyphe(p, QRectF(ps.x() - rSigne, ps.y() - rSigne, 2 * rSigne, 2 * rSigne),
                       QString::fromUtf8(signes[i]), Qt::white, rSigne * 1.5);
    }
    p.restore();
}

} // namespace tv
