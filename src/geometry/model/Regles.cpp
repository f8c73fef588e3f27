/*
 * Computes the geometry boards' rules as free functions that share only the constants of Regles.h.
 * These are the axis lines and mirror images, snapping a pointer to the grid, matching a stroke
 * within a tolerance, formatting elapsed time, laying out the model box, and centring a figure.
 * Everything is in drawing units, except AfficherModele, which works in box pixels.
 */
#include "Regles.h"

#include "platform/Nombres.h"

#include <algorithm>
#include <cmath>

namespace tv::geo {

QLineF ligneAxe(int axe, int largeur, int hauteur) {
    switch (axe) {
    // The diagonals are fixed lines whatever largeur and hauteur are.
    case Droite:
        return QLineF(5800, 0, 1600, 4200);
    case Gauche:
        return QLineF(5800, 4200, 1600, 0);
    default: {
        // The axis falls on the grid column at or left of mid-width: 7285 / 400 = 18.2, floored to
        // 18, gives x = 3600.
        const double x = Pas * std::floor(double(largeur) / (2 * Pas));
        return QLineF(x, 0, x, hauteur);
    }
    }
}

QPoint miroir(int axe, QPointF p) {
    const int x = int(arrondiPair(p.x()));
    const int y = int(arrondiPair(p.y()));
    switch (axe) {
    case Droite: {
        // In grid units, about the line through grid points (29, 0) and (8, 21).
        const int c = int(arrondiPair(double(x) / Pas));
        const int r = int(arrondiPair(double(y) / Pas));
        // This reflects about x + y = 5800. Example: (4000, 1000) gives c = 20 and r = 5, then (16
        // × 200 + 1600, 4200 − 12 × 200) = (4800, 1800).
        return {GetY(r) * Pas + 1600, 4200 - GetX(c) * Pas};
    }
    case Gauche:
        // This reflects about y = x − 1600. Example: (3000, 500) gives (2100, 1400).
        return {y + 1600, x - 1600};
    default:
        // This reflects about x = 3600.
        return {7200 - x, y};
    }
}

PointGrille situer(QPointF pointeur) {
    // The shift lets a pointer up to 30 units left of or above a point snap to it. Example: (3590,
    // 2010) becomes (3620, 2040), C = (3600, 2000), and the offsets 20 and 40 are at most 75, so
    // it is near.
    const double x = pointeur.x() + Decalage;
    const double y = pointeur.y() + Decalage;
    PointGrille g;
    g.C = QPoint(int(Pas * std::floor(x / Pas)), int(Pas * std::floor(y / Pas)));
    g.proche = x - g.C.x() <= Proximite && y - g.C.y() <= Proximite;
    return g;
}

bool correspond(const QLineF& r, const QLineF& s, double t) {
    auto pres = [t](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) <= t && std::abs(a.y() - b.y()) <= t;
    };
    // Either orientation matches. Example: (0, 0)–(200, 0) matches (210, 5)–(0, −10) reversed.
    return (pres(r.p1(), s.p1()) && pres(r.p2(), s.p2())) ||
           (pres(r.p1(), s.p2()) && pres(r.p2(), s.p1()));
}

QString duree(qint64 ms) {
    // Whole days wrap: 90061000 ms is 90061 s, which becomes 3661 s and reads "01:01:01".
    const qint64 s = std::max<qint64>(0, ms / 1000) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

BoiteModele AfficherModele(const Forme& forme, int z) {
    BoiteModele b;
    // Any zoom other than 2 is treated as 1.
    z = z == 2 ? 2 : 1;
    // 1000 and 1998 twips at 15 twips to the pixel.
    b.cote = (z == 1 ? CoteModele : 1998) / 15;
    // Grid lines are 4 × z pixels apart, from 0 to 64 at zoom 1 inside a side of 66 pixels.
    for (int i = 0; i <= 16; ++i)
        b.grille.append(QLineF(4 * z * i, 0, 4 * z * i, b.cote));
    for (int i = 0; i <= 16; ++i)
        b.grille.append(QLineF(0, 4 * z * i, b.cote, 4 * z * i));
    const int n = forme.nbSegments();
    if (n == 0) return b;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (int k = 0; k < n; ++k) {
        const Segment& s = forme.Ligne[size_t(k)];
        minX = std::min({minX, int(s.X1), int(s.X2)});
        maxX = std::max({maxX, int(s.X1), int(s.X2)});
        minY = std::min({minY, int(s.Y1), int(s.Y2)});
        maxY = std::max({maxY, int(s.Y1), int(s.Y2)});
    }
    const double w = double(maxX - minX) / Pas;
    const double h = double(maxY - minY) / Pas;
    // This centres the figure's span in a 15-cell box. Example: a width of 5 cells gives ox = 5.
    b.ox = (15 - w) / 2;
    b.oy = double(arrondiPair((15 - h) / 2));
    auto px = [&](int x) { return 4.0 * z * (b.ox + double(x - minX) / Pas) - 2 * z; };
    auto py = [&](int y) { return 4.0 * z * (b.oy + double(y - minY) / Pas); };
    for (int k = 0; k < n; ++k) {
        const Segment& s = forme.Ligne[size_t(k)];
        b.traits.append(QLineF(px(s.X1), py(s.Y1), px(s.X2), py(s.Y2)));
    }
    return b;
}

QList<QLineF> CentrerForme(Forme& forme) {
    QList<QLineF> r;
    const int n = forme.nbSegments();
    if (n == 0) return r;
    auto bornes = [&](int& minX, int& maxX, int& minY, int& maxY) {
        minX = minY = INT_MAX;
        maxX = maxY = INT_MIN;
        for (int k = 0; k < n; ++k) {
            const Segment& s = forme.Ligne[size_t(k)];
            minX = std::min({minX, int(s.X1), int(s.X2)});
            maxX = std::max({maxX, int(s.X1), int(s.X2)});
            minY = std::min({minY, int(s.Y1), int(s.Y2)});
            maxY = std::max({maxY, int(s.Y1), int(s.Y2)});
        }
    };
    int minX, maxX, minY, maxY;
    bornes(minX, maxX, minY, maxY);
    // This first translation changes the figure itself, putting its smallest x and y at Pas.
    const int dx = Pas - minX, dy = Pas - minY;
    for (int k = 0; k < n; ++k) {
        Segment& s = forme.Ligne[size_t(k)];
        s = {qint16(s.X1 + dx), qint16(s.Y1 + dy), qint16(s.X2 + dx), qint16(s.Y2 + dy)};
    }
    bornes(minX, maxX, minY, maxY);
    // The half-span is taken in whole grid steps, so the centre stays on the grid. Example: min
    // 200 and span 1000 give cx = 200 + 400 = 600, and the returned lines shift by 3000 without
    // changing the figure.
    const int cx = minX + Pas * ((maxX - minX) / (2 * Pas));
    const int cy = minY + Pas * ((maxY - minY) / (2 * Pas));
    for (int k = 0; k < n; ++k) {
        const Segment& s = forme.Ligne[size_t(k)];
        r.append(QLineF(s.X1, s.Y1, s.X2, s.Y2).translated(3600 - cx, 2000 - cy));
    }
    return r;
}

} // namespace tv::geo
