#pragma once
// Small figures for the geometry board tests, written as series files.
#include "geometry/model/Forme.h"
#include "geometry/model/Regles.h"

#include <QApplication>
#include <QFile>
#include <QList>
#include <QMouseEvent>
#include <QPoint>
#include <QtTest>

namespace tv::test {

// A chain of strokes through grid points (columns and rows of 200 units), its
// first segment the starting point.
inline Forme polyligne(const QList<QPoint>& grille, int axe = 0) {
    Forme f;
    f.Axe = qint16(axe);
    f.NbLignes = qint16(grille.size());
    auto pt = [](QPoint g) { return QPoint(g.x() * 200, g.y() * 200); };
    const QPoint p0 = pt(grille[0]);
    f.Ligne[0] = {qint16(p0.x()), qint16(p0.y()), qint16(p0.x()), qint16(p0.y())};
    for (int k = 1; k < grille.size(); ++k) {
        const QPoint a = pt(grille[k - 1]), b = pt(grille[k]);
        f.Ligne[size_t(k)] = {qint16(a.x()), qint16(a.y()), qint16(b.x()), qint16(b.y())};
    }
    return f;
}

inline void ecrireSerie(const QString& chemin, const QList<Forme>& formes) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const Forme& forme : formes)
        f.write(forme.encoder());
}

// A small "L": 4 strokes of one cell (5 segments with the starting point).
inline const QList<QPoint> Ell{{14, 4}, {15, 4}, {16, 4}, {16, 5}, {16, 6}};

// The mirror images of grid points about an axis, in drawing units.
inline QList<QPoint> miroirs(const QList<QPoint>& grille, int axe) {
    QList<QPoint> r;
    for (const QPoint g : grille)
        r << geo::miroir(axe, QPoint(g.x() * 200, g.y() * 200));
    return r;
}

// Real pointer events on the drawing area `Picture1` of a board or of the
// figure editor, at drawing units.
template <class Fenetre>
void souris(Fenetre& f, QEvent::Type type, QPointF unites, Qt::MouseButtons boutons) {
    const QPointF px = f.Picture1->versPixels(unites);
    const Qt::MouseButton bouton = type == QEvent::MouseMove   ? Qt::NoButton
                                   : boutons & Qt::RightButton ? Qt::RightButton
                                                               : Qt::LeftButton;
    QMouseEvent e(type, px, f.Picture1->mapToGlobal(px), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(f.Picture1, &e);
}

// A left-button drag through grid points (drawing units), the pointer a little
// off each point as a hand would be.
template <class Fenetre> void glisser(Fenetre& f, const QList<QPoint>& points) {
    souris(f, QEvent::MouseButtonPress, QPointF(points[0]) + QPointF(10, -12), Qt::LeftButton);
    for (int i = 1; i < points.size(); ++i) {
        souris(f, QEvent::MouseMove, QPointF(points[i]) + QPointF(12, 9), Qt::LeftButton);
        souris(f, QEvent::MouseMove, QPointF(points[i]) + QPointF(-8, -5), Qt::LeftButton);
    }
    souris(f, QEvent::MouseButtonRelease, QPointF(points.last()), Qt::NoButton);
}

} // namespace tv::test
