#pragma once
#include <QPixmap>
#include <QRect>
#include <functional>

class QPainter;
class QWidget;

namespace tv {

// A widget's background drawn once for each size and device pixel ratio, then
// copied into every paint event: the boards' squared page is costly to draw and
// is repainted under every drag.
class FondEnCache {
public:
    // Copies the part `zone` of `w`'s background with `p`; `dessiner` first
    // draws the whole background afresh when the widget's size or ratio changed
    // or the background was forgotten.
    void peindre(QPainter& p, const QWidget& w, const QRect& zone,
                 const std::function<void(QPainter&)>& dessiner);
    // The next paint draws the background again.
    void oublier() { m_fond = QPixmap(); }

private:
    QPixmap m_fond;
};

} // namespace tv
