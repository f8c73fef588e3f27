/*
 * Implements the image tiles of the arithmetic boards and the byte form a dragged tile travels in.
 * A press records its point. A long enough move on a draggable tile starts a drag carrying
 * Glisse::encoder bytes, while a release without a drag emits clique. A target tile accepts drags
 * of that MIME type, highlights while hovered, decodes the drop and emits depose. Pictures come
 * from frmTemp and are cached per size, while the focus frame and accessible state follow the
 * tile's flags.
 */
#include "Tuile.h"

#include "arithmetic/frmTemp.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace tv {

// Fields are joined by ';': family Numero, index 4 and tag 7 give "Numero;4;7". valeur is not
// sent; decoder rebuilds it from the tag.
QByteArray Glisse::encoder() const {
    return (famille + ';' + QString::number(index) + ';' + tag).toUtf8();
}

bool Glisse::decoder(const QByteArray& octets, Glisse& g) {
    const QStringList parts = QString::fromUtf8(octets).split(';');
    // A tag containing ';' splits into more than three parts, so such a drag never decodes.
    if (parts.size() != 3) return false;
    bool ok = false;
    g.famille = parts[0];
    g.index = parts[1].toInt(&ok);
    g.tag = parts[2];
    g.valeur = ValeurTuile::deTag(g.tag);
    // g is written before the index check, so on a false return it already holds the parsed family
    // and tag.
    return ok;
}

namespace {
// The board keeps the keyboard focus and passes the typed digits to one answer
// cell: assistive technology sees that cell as the focused one.
class TuileAccessible : public QAccessibleWidget {
public:
    explicit TuileAccessible(Tuile* t) : QAccessibleWidget(t) {}
    // The cell is reported as focused while it holds the board's typed input and takes drops,
    // though the widget itself has no Qt focus.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* t = static_cast<const Tuile*>(widget());
        if (t->focusClavier() && t->cible()) {
            s.focusable = true;
            s.focused = true;
        }
        return s;
    }
};

QAccessibleInterface* interfaceTuile(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("tv::Tuile") && objet && objet->isWidgetType())
        return new TuileAccessible(static_cast<Tuile*>(objet));
    return nullptr;
}
} // namespace

Tuile::Tuile(const QString& famille, int index, QWidget* parent)
    : QWidget(parent), m_famille(famille), m_index(index) {
    // A function-local static is initialized once, so the factory is installed with the first tile
    // only.
    static const bool fabrique = (QAccessible::installFactory(interfaceTuile), true);
    Q_UNUSED(fabrique);
    setObjectName(famille + '_' + QString::number(index));
    setAttribute(Qt::WA_TranslucentBackground);
    // The tile stays hidden until setImage gives a picture index of 0 or more.
    hide();
    majAccessible();
}

void Tuile::setTag(const QString& tag) {
    m_tag = tag;
    m_valeur = ValeurTuile::deTag(tag);
    majAccessible();
}

void Tuile::setImage(int index) {
    m_image = index;
    setVisible(index >= 0);
    majAccessible();
    update();
}

void Tuile::setCible(bool on) {
    // The frame depends on m_cible only while m_focusClavier is set, so only then does a change
    // need a repaint.
    if (m_focusClavier && m_cible != on) update();
    m_cible = on;
    setAcceptDrops(on);
}

// Traced: picture -1 or 10 gives "vide" ("C" for a keypad tile with picture 10), 23 gives "P"
// since 23 % 12 is 11, and 15 gives "3".
QString Tuile::contenu() const {
    if (m_image < 0 || m_image % 12 == 10)
        return m_touche && m_image >= 0 ? QStringLiteral("C") : QStringLiteral("vide");
    if (m_image % 12 == 11) return QStringLiteral("P");
    return QString::number(m_image % 12);
}

void Tuile::majAccessible() {
    // A keypad tile is named by its tag; the others by their control name.
    if (m_famille == QLatin1String("Numero"))
        setAccessibleName(m_tag.isEmpty() ? contenu() : m_tag);
    else
        setAccessibleName(m_famille + '(' + QString::number(m_index) + ')');
    // The digit or sign shown; nothing for a blank cell.
    const QString montre = contenu();
    setAccessibleDescription(montre == QLatin1String("vide") ? QString() : montre);
}

void Tuile::paintEvent(QPaintEvent*) {
    if (m_image < 0) return;
    QPainter p(this);
    const QRectF r = rect();
    // The picture drawn once for each size (tiles are drawn all day long).
    const qreal ratio = devicePixelRatioF();
    // The key changes with picture, keypad look, size and pixel ratio, so a resized tile draws a
    // new pixmap instead of reusing one of the old size.
    const QString cle = QStringLiteral("tv-tuile-%1-%2-%3x%4@%5")
                            .arg(m_image)
                            .arg(m_touche)
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    QPixmap image;
    if (!QPixmapCache::find(cle, &image)) {
        image = QPixmap(size() * ratio);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter pi(&image);
        if (m_touche)
            frmTemp::dessinerTouche(pi, r, m_image);
        else
            frmTemp::dessinerNumero(pi, r, m_image);
        pi.end();
        QPixmapCache::insert(cle, image);
    }
    p.drawPixmap(0, 0, image);
    if (m_survol) frmTemp::dessinerSurvol(p, r);
    // The frame stays out of the cached pixmap because it depends on focus, target and enabled
    // state. With width 60 the pen is 5.4 wide, inset 2.7, and the corner radius is 7.2.
    if (m_focusClavier && m_cible && isEnabled()) {
        // Orange, thick and rounded, seen from the back of the room; a thin dark
        // edge keeps it visible on the light cell.
        const double epais = qMax(3.0, r.width() * 0.09);
        const QRectF f = r.adjusted(epais / 2, epais / 2, -epais / 2, -epais / 2);
        const double rayon = r.width() * 0.12;
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // The dark pen is two units wider and drawn first, so one unit of it shows on each side of
        // the orange stroke.
        p.setPen(QPen(QColor(0x8a, 0x3a, 0x00), epais + 2));
        p.drawRoundedRect(f, rayon, rayon);
        p.setPen(QPen(QColor(0xff, 0x8f, 0x00), epais));
        p.drawRoundedRect(f, rayon, rayon);
    }
}

void Tuile::setFocusClavier(bool on) {
    if (m_focusClavier == on) return;
    m_focusClavier = on;
    update();
    QAccessible::State change;
    change.focused = true;
    QAccessibleStateChangeEvent evenement(this, change);
    QAccessible::updateAccessibility(&evenement);
    if (on) {
        // A Focus event is sent only when the cell gains the input.
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void Tuile::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_appui = true;
        m_depart = e->position().toPoint();
    }
    QWidget::mousePressEvent(e);
}

void Tuile::mouseMoveEvent(QMouseEvent* e) {
    // A drag needs a press on this tile, a draggable and enabled tile, and a picture.
    if (!m_appui || !m_glissable || !isEnabled() || m_image < 0) return;
    if ((e->position().toPoint() - m_depart).manhattanLength() < QApplication::startDragDistance())
        return;
    // Clearing the press ends the gesture, so the later release emits no clique and further moves
    // start no second drag.
    m_appui = false;
    auto* donnees = new QMimeData;
    donnees->setData(QString::fromLatin1(Glisse::TypeMime), glisse().encoder());
    donnees->setText(m_tag);
    auto* drag = new QDrag(this);
    drag->setMimeData(donnees);
    // The tile itself follows the pointer, picked up where it was pressed.
    const qreal ratio = devicePixelRatioF();
    QPixmap image(size() * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        if (m_touche)
            frmTemp::dessinerTouche(p, QRectF(QPointF(0, 0), QSizeF(size())), m_image);
        else
            frmTemp::dessinerNumero(p, QRectF(QPointF(0, 0), QSizeF(size())), m_image);
    }
    drag->setPixmap(image);
    drag->setHotSpot(m_depart);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void Tuile::mouseReleaseEvent(QMouseEvent* e) {
    // A click needs the press to start here and the release to land inside the tile.
    const bool clic =
        m_appui && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_appui = false;
    if (clic && isEnabled()) Q_EMIT clique(m_index);
    QWidget::mouseReleaseEvent(e);
}

void Tuile::dragEnterEvent(QDragEnterEvent* e) {
    // Only target, enabled tiles take drags of the tile MIME type. The hover highlight lasts until
    // leave or drop.
    if (m_cible && isEnabled() && e->mimeData()->hasFormat(QString::fromLatin1(Glisse::TypeMime))) {
        e->acceptProposedAction();
        m_survol = true;
        update();
    } else {
        e->ignore();
    }
}

void Tuile::dragLeaveEvent(QDragLeaveEvent*) {
    m_survol = false;
    update();
}

void Tuile::dropEvent(QDropEvent* e) {
    m_survol = false;
    update();
    Glisse g;
    if (!m_cible || !isEnabled() ||
        !Glisse::decoder(e->mimeData()->data(QString::fromLatin1(Glisse::TypeMime)), g)) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // The board receives this cell's index and the decoded source, including the value read from
    // its tag.
    Q_EMIT depose(m_index, g);
}

} // namespace tv
