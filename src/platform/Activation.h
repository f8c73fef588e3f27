#pragma once
#include <functional>

class QEvent;
class QWidget;

namespace tv {

// How a window in the main window's work area hears that its frame became the
// active one: at once, or once the activation's events are done.
enum class ActivationCadre { Immediate, Differee };

// Calls `activer` each time `fenetre` comes to the front: alone, at its own
// WindowActivate; as the widget of a QMdiSubWindow, when that frame becomes the
// active one (the frame tells; the widget's own activation is passed over
// then). To be called from the window's event() with every event.
void suivreActivation(QWidget& fenetre, QEvent* e, const std::function<void()>& activer,
                      ActivationCadre cadre = ActivationCadre::Immediate);

} // namespace tv
