/*
 * Keeps a source picture, reduced to at most 320 pixels a side, and a fixed-size window offset
 * over it. Presses on the arrows button become one-step moves, and crop draws the window's part of
 * the source onto white, scaled to the size asked for. setSource must come first: with no source,
 * moves and crops do nothing.
 */
#include "Recadrage.h"

#include <QPainter>

namespace tv {

void Recadrage::setSource(const QImage& source) {
    m_source = source;
    if (!m_source.isNull() && (m_source.width() > CoteMax || m_source.height() > CoteMax))
        m_source = m_source.scaled(CoteMax, CoteMax, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_decalage = QPoint(1, 1);
}

bool Recadrage::appui(double x, double y) {
    const int dx = x < ZoneGauche ? -1 : x > ZoneDroite ? 1 : 0;
    const int dy = y < ZoneHaut ? -1 : y > ZoneBas ? 1 : 0;
    return deplacer(dx, dy);
}

bool Recadrage::deplacer(int dx, int dy) {
    if (m_source.isNull()) return false;
    QPoint d = m_decalage;
    // Left stops at 1: from an offset of 11 it goes to 1, and at 1 the test fails.
    if (dx < 0 && d.x() > Pas)
        d.rx() -= Pas;
    else if (dx > 0 && d.x() + Pas + m_fenetre.width() <= m_source.width())
        d.rx() += Pas;
    if (dy < 0 && d.y() > Pas)
        d.ry() -= Pas;
    else if (dy > 0 && d.y() + Pas + m_fenetre.height() <= m_source.height())
        d.ry() += Pas;
    if (d == m_decalage) return false;
    m_decalage = d;
    return true;
}

QImage Recadrage::crop(QSize taille) const {
    if (m_source.isNull() || taille.isEmpty()) return {};
    // The white fill shows wherever the window goes past a source smaller than it.
    QImage part(m_fenetre, QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter p(&part);
        p.drawImage(QPoint(0, 0), m_source, QRect(m_decalage, m_fenetre));
    }
    if (taille == m_fenetre) return part;
    return part.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace tv
