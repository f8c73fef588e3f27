/*
 * Keeps a widget's background in one pixmap at device resolution, redraws it only when the pixmap
 * is empty or the size differs, and copies the repainted zone from it.
 */
#include "platform/FondEnCache.h"

#include <QPainter>
#include <QWidget>

namespace tv {

void FondEnCache::peindre(QPainter& p, const QWidget& w, const QRect& zone,
                          const std::function<void(QPainter&)>& dessiner) {
    const qreal ratio = w.devicePixelRatioF();
    if (m_fond.isNull() || m_fond.size() != w.size() * ratio) {
        m_fond = QPixmap(w.size() * ratio);
        m_fond.setDevicePixelRatio(ratio);
        QPainter f(&m_fond);
        dessiner(f);
    }
    // The source rectangle is in pixmap pixels. For example, zone (10, 10, 50, 20) at ratio 2
    // reads (20, 20, 100, 40).
    p.drawPixmap(zone, m_fond,
                 QRectF(QPointF(zone.topLeft()) * ratio, QSizeF(zone.size()) * ratio));
}

} // namespace tv
