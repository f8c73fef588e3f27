#pragma once
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

namespace tv {

// Places a drawing of a fixed design size in a work area: the largest scale
// that keeps the drawing's aspect, the drawing centred in the area. The
// drawing's own units may differ from the design size (the arithmetic boards
// draw in 700 x 639.32 units on a 647 x 439 design); by default they are the
// design's.
class Echelle {
public:
    Echelle(QSizeF dessin, QSizeF zone) : Echelle(dessin, zone, dessin) {}
    Echelle(QSizeF dessin, QSizeF zone, QSizeF unites);

    // Pixels of the area per design unit; 0 for an empty area.
    double facteur() const { return m_k; }
    // Where the drawing's top-left corner falls in the area, in pixels.
    QPointF decalage() const { return m_decalage; }

    // A point of the drawing (its own units) in the area's pixels, unrounded.
    QPointF versPixels(QPointF unites) const;
    // A rectangle of the drawing in the area's pixels: both corners rounded to
    // the nearest pixel, the rectangle ending one pixel before the far corner.
    QRect versPixels(const QRectF& unites) const;
    // A pixel of the area back to the drawing's units.
    QPointF versUnites(QPointF pixel) const;

private:
    double m_k = 0;
    double m_sx = 0, m_sy = 0; // pixels per drawing unit
    QSizeF m_dessin, m_unites;
    QPointF m_decalage;
};

} // namespace tv
