/*
 * Draws every list icon at run time into a 32×32 transparent pixmap with antialiasing, so no image
 * files are needed. genre gives kinds 1 to 4 a coloured rounded square holding the operation's
 * sign. outil maps toolbar tags to those squares, to the helper pictures (a sheet with a folded
 * corner and an overlay, an arrow, a floppy disk), or to a folder, bin or info picture drawn
 * inline. An unknown kind or tag gives a null QIcon.
 */
#include "Icones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tv::IconesListes {

namespace {

// Every hard-coded coordinate below assumes this 32-pixel canvas.
constexpr int Taille = 32;

QPixmap toile() {
    QPixmap pm(Taille, Taille);
    // A transparent fill leaves only the drawn shapes visible.
    pm.fill(Qt::transparent);
    return pm;
}

QIcon pastille(const QColor& fond, const QString& symbole) {
    QPixmap pm = toile();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The border is a darker shade of the fill colour (darker(140)).
    p.setPen(QPen(fond.darker(140), 1.5));
    p.setBrush(fond);
    // The 2-pixel inset keeps the 1.5-pixel border inside the pixmap.
    p.drawRoundedRect(QRectF(2, 2, Taille - 4, Taille - 4), 7, 7);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(24);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text box is raised by one pixel.
    p.drawText(QRectF(0, -1, Taille, Taille), Qt::AlignCenter, symbole);
    return QIcon(pm);
}

// dessus draws after the sheet with the same painter, so its mark lies on top, near the lower
// right.
QIcon feuille(const QColor& coin, const std::function<void(QPainter&)>& dessus) {
    QPixmap pm = toile();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    // The sheet's outline cuts off the top-right corner from (20,3) to (26,9); the triangle filled
    // below is the fold.
    page.moveTo(6, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(6, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 100, 120), 1.4));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(QPen(QColor(170, 180, 195), 1.2));
    // Four ruled lines, at y = 12, 16, 20 and 24.
    for (int y = 12; y <= 24; y += 4)
        p.drawLine(9, y, 22, y);
    p.setPen(Qt::NoPen);
    p.setBrush(coin);
    // The fold is filled with the icon's own colour (green for "Nouveau", red for "Couper").
    p.drawPolygon(QPolygonF({QPointF(20, 3), QPointF(26, 9), QPointF(20, 9)}));
    dessus(p);
    return QIcon(pm);
}

QIcon fleche(bool haut) {
    QPixmap pm = toile();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 90, 160), 1.5));
    p.setBrush(QColor(60, 140, 220));
    // The arrow points up: its tip is at (16,3), the head's base at y = 17 and the shaft runs from
    // x = 11 to x = 21.
    QPolygonF f({QPointF(16, 3), QPointF(29, 17), QPointF(21, 17), QPointF(21, 29), QPointF(11, 29),
                 QPointF(11, 17), QPointF(3, 17)});
    if (!haut) {
        QTransform t;
        // Translating, then flipping y, maps y to 32 − y: the tip (16,3) goes to (16,29), so the
        // arrow points down.
        t.translate(0, Taille);
        t.scale(1, -1);
        f = t.map(f);
    }
    p.drawPolygon(f);
    return QIcon(pm);
}

QIcon disquette(bool sous) {
    QPixmap pm = toile();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 50, 90), 1.4));
    p.setBrush(QColor(50, 90, 170));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
    p.setBrush(Qt::white);
    // A white label at the top and a grey shutter at the bottom.
    p.drawRect(QRectF(9, 5, 14, 9));
    p.setBrush(QColor(210, 215, 225));
    p.drawRect(QRectF(9, 18, 14, 9));
    if (sous) {
        // "EnregistrerSous" adds an orange diagonal stroke across the lower right.
        p.setPen(QPen(QColor(230, 120, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 28), QPointF(29, 17));
    }
    return QIcon(pm);
}

} // namespace

QIcon genre(int g) {
    switch (g) {
    case 1:
        return pastille(QColor(46, 160, 67), QStringLiteral("+"));
    case 2:
        // The signs are the Unicode minus, times and division characters, not ASCII "-", "x" or
        // "/".
        return pastille(QColor(30, 120, 210), QStringLiteral("−"));
    case 3:
        return pastille(QColor(230, 130, 20), QStringLiteral("×"));
    case 4:
        return pastille(QColor(200, 50, 70), QStringLiteral("÷"));
    default:
        return {};
    }
}

// Tags must match exactly, with the same case.
QIcon outil(const QString& tag) {
    if (tag == QLatin1String("Addition")) return genre(1);
    if (tag == QLatin1String("Soustraction")) return genre(2);
    if (tag == QLatin1String("Multiplication")) return genre(3);
    if (tag == QLatin1String("Division")) return genre(4);
    if (tag == QLatin1String("Haut")) return fleche(true);
    if (tag == QLatin1String("Bas")) return fleche(false);
    if (tag == QLatin1String("Enregistrer")) return disquette(false);
    if (tag == QLatin1String("EnregistrerSous")) return disquette(true);
    if (tag == QLatin1String("Nouveau"))
        return feuille(QColor(46, 160, 67), [](QPainter& p) {
            p.setPen(QPen(QColor(46, 160, 67), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(22, 17), QPointF(22, 29));
            p.drawLine(QPointF(16, 23), QPointF(28, 23));
        });
    if (tag == QLatin1String("Couper"))
        return feuille(QColor(200, 50, 70), [](QPainter& p) {
            p.setPen(QPen(QColor(200, 50, 70), 3.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(17, 18), QPointF(27, 28));
            p.drawLine(QPointF(27, 18), QPointF(17, 28));
        });
    if (tag == QLatin1String("Ouvrir")) {
        QPixmap pm = toile();
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(150, 110, 20), 1.4));
        p.setBrush(QColor(240, 200, 80));
        // The folder's back with its tab, then a lighter front flap slanted over it.
        p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(27, 11),
                                 QPointF(27, 27), QPointF(3, 27)}));
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(
            QPolygonF({QPointF(7, 15), QPointF(30, 15), QPointF(27, 27), QPointF(3, 27)}));
        return QIcon(pm);
    }
    if (tag == QLatin1String("Supprimer")) {
        QPixmap pm = toile();
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(90, 90, 100), 1.4));
        p.setBrush(QColor(180, 185, 195));
        // The lid and its handle, a body narrowing toward the bottom, then three ridges.
        p.drawRect(QRectF(6, 7, 20, 3));
        p.drawRect(QRectF(13, 4, 6, 3));
        p.drawPolygon(
            QPolygonF({QPointF(8, 11), QPointF(24, 11), QPointF(22, 29), QPointF(10, 29)}));
        p.drawLine(QPointF(13, 14), QPointF(13, 26));
        p.drawLine(QPointF(16, 14), QPointF(16, 26));
        p.drawLine(QPointF(19, 14), QPointF(19, 26));
        return QIcon(pm);
    }
    // This tag holds "é", so it is compared with a QStringLiteral, which keeps the accented
    // character intact.
    if (tag == QStringLiteral("Propriété")) {
        QPixmap pm = toile();
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 70, 90), 1.4));
        p.setBrush(QColor(250, 250, 235));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(18);
        p.setFont(f);
        p.setPen(QColor(30, 90, 170));
        p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("i"));
        return QIcon(pm);
    }
    // An unknown tag gives a null icon.
    return {};
}

} // namespace tv::IconesListes
