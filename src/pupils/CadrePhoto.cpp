/*
 * Shows a pupil's photo in a sunken frame of fixed inner size, or a six-frame waiting animation in
 * its place. demarrerAnimation starts the 200 ms timer, which steps m_indice from 1 to 6 and round
 * again. chargerFichier loads a photo and stops the animation. paintEvent draws the animation
 * while the timer runs, or while there is no photo once an animation has begun. Otherwise it draws
 * the photo scaled to fit. Each size's frames are drawn once and kept in a static cache.
 */
#include "CadrePhoto.h"

#include "Photos.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tv {

CadrePhoto::CadrePhoto(QSize interieur, QWidget* parent) : QFrame(parent), m_interieur(interieur) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // frameWidth depends on the style and line width set just above, so the fixed size can only be
    // set after them.
    setFixedSize(sizeHint());
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &CadrePhoto::Timer1_Timer);
}

QSize CadrePhoto::sizeHint() const {
    const int b = frameWidth();
    return m_interieur + QSize(2 * b, 2 * b);
}

void CadrePhoto::setImage(const QImage& image) {
    m_image = image;
    update();
}

void CadrePhoto::demarrerAnimation() {
    // m_indice is 0 only before the first start. Once it is set, paintEvent keeps showing the
    // animation after arreterAnimation for as long as there is no photo.
    if (m_indice == 0) m_indice = 1;
    if (!Timer1.isActive()) Timer1.start();
    update();
}

void CadrePhoto::arreterAnimation() {
    Timer1.stop();
    update();
}

void CadrePhoto::Timer1_Timer() {
    // The index cycles 1 to 6: at 6, 6 % 6 + 1 gives 1.
    m_indice = m_indice % 6 + 1;
    update();
}

bool CadrePhoto::chargerFichier(const QString& chemin) {
    const QImage i = ChargerImage(chemin);
    // A failed load leaves the current image and any running animation as they were.
    if (i.isNull()) return false;
    setImage(i);
    arreterAnimation();
    return true;
}

QList<QImage> CadrePhoto::imagesAttente(QSize taille) {
    static QHash<quint64, QList<QImage>> cache;
    // The width in the high 32 bits and the height in the low 32 bits give one key per size.
    const quint64 cle = (quint64(taille.width()) << 32) | quint64(taille.height());
    if (cache.contains(cle)) return cache.value(cle);
    QList<QImage> images;
    const double w = taille.width(), h = taille.height();
    for (int k = 0; k < 6; ++k) {
        QImage img(taille, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fond(0, 0, 0, h);
        fond.setColorAt(0, QColor(0xd8, 0xec, 0xfb));
        fond.setColorAt(1, QColor(0xf7, 0xfb, 0xff));
        p.fillRect(img.rect(), fond);

        // A child's silhouette: shoulders and head.
        const QColor gris(0x9d, 0xb2, 0xc6);
        p.setPen(Qt::NoPen);
        p.setBrush(gris);
        QPainterPath epaules;
        epaules.addRoundedRect(QRectF(w * 0.08, h * 0.68, w * 0.84, h * 0.45), w * 0.34, w * 0.34);
        p.drawPath(epaules);
        const QRectF tete(w * 0.22, h * 0.14, w * 0.56, w * 0.62);
        p.drawEllipse(tete);

        // A question mark that rocks and changes colour, frame after frame.
        static const QColor couleurs[6] = {QColor(0xe5, 0x39, 0x35), QColor(0xfb, 0x8c, 0x00),
                                           QColor(0xfd, 0xd8, 0x35), QColor(0x43, 0xa0, 0x47),
                                           QColor(0x1e, 0x88, 0xe5), QColor(0x8e, 0x24, 0xaa)};
        p.save();
        p.translate(tete.center());
        // The mark swings by 12·sin(k·60°) degrees: 0, about 10.4, 10.4, 0, −10.4 and −10.4 for
        // frames 0 to 5.
        p.rotate(12 * qSin(k * M_PI / 3));
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(int(tete.height() * 0.8));
        p.setFont(f);
        p.setPen(Qt::white);
        const QRectF zone(-tete.width() / 2, -tete.height() / 2, tete.width(), tete.height());
        // A white copy one pixel down and to the right, drawn first, shows as a light edge behind
        // the coloured mark.
        p.drawText(zone.translated(1, 1), Qt::AlignCenter, QStringLiteral("?"));
        p.setPen(couleurs[k]);
        p.drawText(zone, Qt::AlignCenter, QStringLiteral("?"));
        p.restore();

        // A camera flash twinkling in the corner.
        const double r = w * (0.06 + 0.03 * ((k % 3) == 1));
        const QPointF c(w * 0.86, h * 0.09);
        p.setPen(QPen(QColor(0xff, 0xc1, 0x07), 1.5));
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 4 + k * M_PI / 12;
            p.drawLine(c + QPointF(qCos(a), qSin(a)) * r, c - QPointF(qCos(a), qSin(a)) * r);
        }
        p.end();
        images << img;
    }
    cache.insert(cle, images);
    return images;
}

void CadrePhoto::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect zone = contentsRect();
    p.fillRect(zone, Qt::white);
    if (Timer1.isActive() || (m_image.isNull() && m_indice > 0)) {
        // The frames are rebuilt only when the contents area changes size.
        if (m_attente.isEmpty() || m_attente.first().size() != zone.size())
            m_attente = imagesAttente(zone.size());
        p.drawImage(zone.topLeft(), m_attente.at(qMax(1, m_indice) - 1));
        return;
    }
    if (m_image.isNull()) return;
    // The photo scaled to fit the box, its proportions kept.
    const QSize s = m_image.size().scaled(zone.size(), Qt::KeepAspectRatio);
    const QRect cible(zone.x() + (zone.width() - s.width()) / 2,
                      zone.y() + (zone.height() - s.height()) / 2, s.width(), s.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(cible, m_image);
}

} // namespace tv
