/*
 * Gives every pupil window its life cycle. The constructor turns the design size from twips into
 * pixels and marks the window for deletion on close, and montrer puts it in an MDI area or hands
 * it to the main window. event() follows the window's MDI frame, places the window once after its
 * first show and runs Form_Activate on activation. closeEvent sends fermee a single time and then
 * closes the holding frame through the event queue.
 */
#include "FenetreEleves.h"

#include "core/Etat.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

namespace tv {

FenetreEleves::FenetreEleves(Etat& etat, QWidget* parent, int largeur, int hauteur,
                             Placement placement)
    : QWidget(parent), m_etat(etat), m_design(px(largeur), px(hauteur)), m_placement(placement) {
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("tailleFixe", true);
    resize(m_design);
}

void FenetreEleves::fixerTaille() {
    QSize s = m_design;
    // The layout can only enlarge the design size: a design of 320×200 with a layout needing
    // 300×240 gives 320×240.
    if (layout()) s = s.expandedTo(layout()->totalMinimumSize());
    setFixedSize(s);
}

QSize FenetreEleves::sizeHint() const {
    // Equal minimum and maximum mean fixerTaille ran, so the frame's adjustSize in montrer takes
    // exactly that size.
    return minimumSize() == maximumSize() ? minimumSize() : QWidget::sizeHint();
}

static QMdiArea* zoneDe(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* zone = qobject_cast<QMdiArea*>(w)) return zone;
        if (auto* cadre = qobject_cast<QMdiSubWindow*>(w)) return cadre->mdiArea();
    }
    return nullptr;
}

void FenetreEleves::montrer(FenetreEleves* fenetre, QWidget* ouvrant) {
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget())) {
        cadre->show();
        if (cadre->mdiArea()) cadre->mdiArea()->setActiveSubWindow(cadre);
        return;
    }
    // Opened from a child window: beside it, in the same MDI area.
    if (QMdiArea* zone = zoneDe(ouvrant)) {
        // CustomizeWindowHint limits the frame to the hints listed: a title, the system menu and a
        // close button.
        QMdiSubWindow* cadre = zone->addSubWindow(
            fenetre, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        cadre->setAttribute(Qt::WA_DeleteOnClose);
        cadre->setWindowIcon(zone->window()->windowIcon());
        cadre->adjustSize();
        cadre->setFixedSize(cadre->sizeHint());
        cadre->show();
        zone->setActiveSubWindow(cadre);
        return;
    }
    // Otherwise the main window places it (or it shows on its own).
    fenetre->etat().afficherFenetre(fenetre);
    if (fenetre->isWindow()) {
        fenetre->raise();
        fenetre->activateWindow();
    }
}

// The first placement, once the window (and its frame) has its size.
void FenetreEleves::placer() {
    if (m_cadre && m_cadre->mdiArea()) {
        // Example: an 800×600 viewport and a 300×200 frame give (250,200) centred and (150,100)
        // half-offset; a frame larger than the viewport is held at 0.
        const QSize client = m_cadre->mdiArea()->viewport()->size();
        const QSize s = m_cadre->size();
        const QPoint p = m_placement == Centree ? QPoint((client.width() - s.width()) / 2,
                                                         (client.height() - s.height()) / 2)
                                                : QPoint(s.width() / 2, s.height() / 2);
        m_cadre->move(qMax(0, p.x()), qMax(0, p.y()));
    } else if (isWindow() && screen()) {
        const QRect ecran = screen()->availableGeometry();
        move(ecran.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void FenetreEleves::fermer() {
    close();
}

void FenetreEleves::suivreCadre() {
    auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Each parent change swaps the connection, so only the current frame triggers Form_Activate,
    // and only on a change from inactive to active.
    if (cadre == m_cadre) return;
    if (m_cadre) disconnect(m_cadre, nullptr, this, nullptr);
    m_cadre = cadre;
    if (cadre)
        connect(cadre, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates avant, Qt::WindowStates apres) {
                    if (!(avant & Qt::WindowActive) && (apres & Qt::WindowActive)) Form_Activate();
                });
}

bool FenetreEleves::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ParentChange:
        suivreCadre();
        break;
    case QEvent::Show:
        if (!m_place) {
            m_place = true;
            // Deferred to the event loop so that the frame has its final size when placer measures
            // it; m_place limits this to the first show.
            QTimer::singleShot(0, this, &FenetreEleves::placer);
        }
        break;
    case QEvent::WindowActivate:
        // Inside an MDI frame, the frame's state change connected in suivreCadre runs
        // Form_Activate instead.
        if (isWindow()) Form_Activate();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void FenetreEleves::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // An ignored close changes nothing; m_fermee keeps fermee to a single emission across repeated
    // close events.
    if (!e->isAccepted() || m_fermee) return;
    m_fermee = true;
    setProperty("decharge", true);
    Q_EMIT fermee();
    // Queued, so the frame closes after this close event has finished.
    if (m_cadre) QMetaObject::invokeMethod(m_cadre.data(), &QWidget::close, Qt::QueuedConnection);
}

} // namespace tv
