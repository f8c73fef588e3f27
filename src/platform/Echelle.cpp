/*
 * Implements the fit-and-centre scale. The constructor computes one factor and one offset, the two
 * versPixels overloads apply them, and versUnites undoes them.
 */
#include "Echelle.h"

#include <QtGlobal>

namespace tv {

Echelle::Echelle(QSizeF dessin, QSizeF zone, QSizeF unites) : m_dessin(dessin), m_unites(unites) {
    // An empty design or unit size leaves every factor at 0: each point then maps to (0,0), and
    // versUnites returns the origin.
    if (dessin.isEmpty() || unites.isEmpty()) return;
    // Example: a 647 x 439 design in a 1294 x 1000 area gives min(2, 2.28) = 2, and an offset of
    // (0, 61).
    m_k = qMax(0.0, qMin(zone.width() / dessin.width(), zone.height() / dessin.height()));
    m_decalage = QPointF((zone.width() - dessin.width() * m_k) / 2,
                         (zone.height() - dessin.height() * m_k) / 2);
    if (unites == dessin) {
        // The design's own units: the factor as it is, with no rounding of a
        // division in between.
        m_sx = m_sy = m_k;
    } else {
        m_sx = dessin.width() * m_k / unites.width();
        m_sy = dessin.height() * m_k / unites.height();
    }
}

QPointF Echelle::versPixels(QPointF u) const {
    return {m_decalage.x() + u.x() * m_sx, m_decalage.y() + u.y() * m_sy};
}

QRect Echelle::versPixels(const QRectF& u) const {
    const QPointF a = versPixels(u.topLeft());
    const QPointF b = versPixels(QPointF(u.right(), u.bottom()));
    // Taking one pixel off the far corner matches QRect's inclusive right and bottom edges.
    return QRect(a.toPoint(), b.toPoint() - QPoint(1, 1));
}

QPointF Echelle::versUnites(QPointF px) const {
    if (m_k <= 0) return {};
    return {(px.x() - m_decalage.x()) * m_unites.width() / (m_dessin.width() * m_k),
            (px.y() - m_decalage.y()) * m_unites.height() / (m_dessin.height() * m_k)};
}

} // namespace tv
