/*
 * Draws the shell's pictures with QPainter at run time: the banner, the main background, the
 * status bar's activity marker and the program icon. The helper tuile draws a rotated, rounded
 * tile with a shadow and centred white text, and both the banner and the icon use it. Sizes scale
 * from the given height or pixmap side. The background's scattered signs come from a fixed seed,
 * so two calls with the same size draw the same picture.
 */
#include "Images.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace tv::Images {

namespace {

const QColor Bleu(0x1f, 0x6f, 0xb5), Ciel(0xe8, 0xf3, 0xfc), Jaune(0xff, 0xc8, 0x3d),
    Rouge(0xe8, 0x4a, 0x5f), Vert(0x3c, 0xb3, 0x71), Violet(0x8e, 0x5c, 0xc8);

// A rounded tile with a digit or sign, as the pupils see them on the boards.
void tuile(QPainter& p, const QRectF& r, const QColor& c, const QString& texte, qreal angle) {
    // save and restore keep the translation, rotation, pen, brush and font from leaking into the
    // caller's later drawing.
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    // The rectangle is centred on the origin, so the rotation turns the tile about its own centre.
    const QRectF t(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // Shadow: a 40-alpha black copy offset by (3,4) and drawn first; corners round at 18% of the
    // width.
    p.drawRoundedRect(t.translated(3, 4), r.width() * 0.18, r.width() * 0.18);
    p.setBrush(c);
    p.drawRoundedRect(t, r.width() * 0.18, r.width() * 0.18);
    QFont f("DejaVu Sans", 10, QFont::Black);
    // Sign height is 62% of the tile's, e.g. a 44 px tile gives a 27 px font.
    f.setPixelSize(int(r.height() * 0.62));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(t, Qt::AlignCenter, texte);
    p.restore();
}

} // namespace

QPixmap banniere(const QSize& taille) {
    QPixmap pm(taille);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, taille.height());
    g.setColorAt(0, QColor(0x2b, 0x85, 0xd0));
    g.setColorAt(1, QColor(0x16, 0x4e, 0x8a));
    p.fillRect(pm.rect(), g);
    const qreal h = taille.height();
    // Tiles are 22% of the height, with left edges 0.26h apart. For h = 200: side 44, lefts 20,
    // 72, 124, 176, 228, so the row ends at 272, i.e. 1.36h.
    const qreal s = h * 0.22;
    tuile(p, QRectF(h * 0.10, h * 0.12, s, s), Jaune, "1", -8);
    tuile(p, QRectF(h * 0.36, h * 0.08, s, s), Rouge, "+", 6);
    tuile(p, QRectF(h * 0.62, h * 0.13, s, s), Vert, "2", -4);
    tuile(p, QRectF(h * 0.88, h * 0.09, s, s), Violet, "=", 7);
    tuile(p, QRectF(h * 1.14, h * 0.12, s, s), Jaune, "3", -6);
    QFont f("DejaVu Sans", 10, QFont::Black);
    f.setPixelSize(int(h * 0.2));
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 70));
    const QRectF titre(h * 0.08, h * 0.36, taille.width() - h * 0.16, h * 0.26);
    // The title is drawn twice: a faint copy offset by (2,3) as its shadow, then the white text
    // over it.
    p.drawText(titre.translated(2, 3), Qt::AlignLeft | Qt::AlignVCenter, "Trivolande");
    p.setPen(Qt::white);
    p.drawText(titre, Qt::AlignLeft | Qt::AlignVCenter, "Trivolande");
    QFont sf("DejaVu Sans", 10, QFont::Bold);
    sf.setPixelSize(int(h * 0.075));
    p.setFont(sf);
    p.setPen(QColor(0xff, 0xf2, 0xc4));
    p.drawText(QRectF(h * 0.1, h * 0.6, taille.width(), h * 0.1), Qt::AlignLeft,
               "Calcul et géométrie à l'école primaire");
    return pm;
}

QPixmap fondPrincipal(const QSize& taille) {
    QPixmap pm(taille);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, taille.width(), taille.height());
    g.setColorAt(0, QColor(0xf4, 0xf9, 0xff));
    g.setColorAt(1, QColor(0xdc, 0xec, 0xfa));
    p.fillRect(pm.rect(), g);
    // A light squared-paper grid, as in a pupil's exercise book.
    p.setPen(QPen(QColor(0x9c, 0xc4, 0xe8, 90), 1));
    // A 24 px grid; the red line at x = 72 is drawn over it as the page margin.
    for (int x = 0; x < taille.width(); x += 24)
        p.drawLine(x, 0, x, taille.height());
    for (int y = 0; y < taille.height(); y += 24)
        p.drawLine(0, y, taille.width(), y);
    p.setPen(QPen(QColor(0xe8, 0x4a, 0x5f, 70), 2));
    p.drawLine(72, 0, 72, taille.height());
    // A few scattered signs, very faint.
    QRandomGenerator rng(7);
    const QString signes = "0123456789+-×÷=";
    QFont f("DejaVu Sans", 10, QFont::Black);
    for (int i = 0; i < 40; ++i) {
        // Font sizes from 18 to 57 px.
        f.setPixelSize(18 + int(rng.bounded(40)));
        p.setFont(f);
        const QColor couleurs[] = {Bleu, Rouge, Vert, Violet, Jaune};
        QColor c = couleurs[rng.bounded(5)];
        c.setAlpha(28);
        p.setPen(c);
        // std::max keeps each bound at least 1 for very small sizes; otherwise x runs from 90 to
        // width − 31 and y from 30 to height − 11.
        p.drawText(QPointF(90 + rng.bounded(std::max(1, taille.width() - 120)),
                           30 + rng.bounded(std::max(1, taille.height() - 40))),
                   QString(signes[int(rng.bounded(signes.size()))]));
    }
    return pm;
}

QPixmap marqueurActivite() {
    // The pixmap is filled transparent first so only the ball shows.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The bright centre sits at (6,6), up and left of the ball's centre at (8,8), which gives it a
    // highlight.
    QRadialGradient g(QPointF(6, 6), 9);
    g.setColorAt(0, QColor(0xff, 0x9a, 0x9a));
    g.setColorAt(1, QColor(0xc6, 0x1a, 0x2c));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x7a, 0x0a, 0x15), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pm;
}

QIcon icone() {
    QIcon ic;
    // Four sizes so QIcon can pick the nearest one; each tile covers 86% of the side, inset by 6%.
    for (int s : {16, 32, 64, 128}) {
        QPixmap pm(s, s);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        tuile(p, QRectF(s * 0.06, s * 0.06, s * 0.86, s * 0.86), Bleu, "T", 0);
        ic.addPixmap(pm);
    }
    return ic;
}

} // namespace tv::Images
