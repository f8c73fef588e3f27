/*
 * Runs a window's activation callback at the right moment. A window on its own runs it at its own
 * WindowActivate. A window inside a QMdiSubWindow runs it when its frame gains the active state.
 * When the window is moved into a frame, the code finds or creates a single SuiviCadre child of
 * the window, holding the callback and timing, and connects it once to that frame's
 * windowStateChanged. The callback and timing stored are those of the call that created the
 * tracker.
 */
#include "Activation.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>

namespace tv {

namespace {

// Follows the frames a window is put in: one per window, connected once to
// each frame.
class SuiviCadre : public QObject {
public:
    SuiviCadre(QWidget& fenetre, const std::function<void()>& activer, ActivationCadre cadre)
        : QObject(&fenetre), m_activer(activer), m_cadre(cadre) {
        setObjectName(Nom);
    }
    static constexpr const char* Nom = "tv_suiviCadre";

    void etatCadre(Qt::WindowStates avant, Qt::WindowStates apres) {
        // Only a change from not active to active counts, so a frame that stays active while it is
        // maximized or restored does not call again.
        if ((avant & Qt::WindowActive) || !(apres & Qt::WindowActive)) return;
        // A zero-delay timer tied to this object runs the callback after the current events; it is
        // dropped if the tracker is destroyed first.
        if (m_cadre == ActivationCadre::Differee)
            QTimer::singleShot(0, this, m_activer);
        else
            m_activer();
    }

private:
    std::function<void()> m_activer;
    ActivationCadre m_cadre;
};

} // namespace

void suivreActivation(QWidget& fenetre, QEvent* e, const std::function<void()>& activer,
                      ActivationCadre cadre) {
    auto* sous = qobject_cast<QMdiSubWindow*>(fenetre.parentWidget());
    switch (e->type()) {
    case QEvent::WindowActivate:
        // In a frame the frame tells (below); alone, the window does.
        if (!sous) activer();
        break;
    case QEvent::ParentChange:
        if (sous) {
            // The tracker is looked up by its object name among direct children, so a repeated
            // ParentChange reuses it instead of adding another.
            auto* suivi = static_cast<SuiviCadre*>(fenetre.findChild<QObject*>(
                QLatin1String(SuiviCadre::Nom), Qt::FindDirectChildrenOnly));
            if (!suivi) suivi = new SuiviCadre(fenetre, activer, cadre);
            // UniqueConnection keeps a frame from being connected twice to the same tracker when
            // the event repeats.
            QObject::connect(sous, &QMdiSubWindow::windowStateChanged, suivi,
                             &SuiviCadre::etatCadre, Qt::UniqueConnection);
        }
        break;
    default:
        break;
    }
}

} // namespace tv
