/*
 * Plays a GIF or an animated SVG, read through ReserveFichiers, inside a transparent widget.
 * setFichier builds a Lecture holding the file's bytes and one decoder: a QMovie reading them from
 * a QBuffer, or a QSvgRenderer stepped by a QTimer. The player counts as loaded only when that
 * decoder accepts the data. play, stop, rewind and the frame queries branch on which decoder is
 * present, and paintEvent draws the current frame scaled and centred. Both paths emit fini when a
 * movie without looping ends. setCadre only stores the owner-unit frame and signals; placement is
 * left to the owner or to placer.
 */
#include "LecteurAnimation.h"

#include "platform/ReserveFichiers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMovie>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace tv {

// The movie being played: a GIF through QMovie, or an animated SVG stepped by a
// timer of our own (the renderer's own clock cannot be paused).
struct LecteurAnimation::Lecture {
    QString trouve; // the file found for the name given
    // The file's bytes. tampon reads from them, so they must outlive the movie.
    QByteArray octets;
    // Declared between octets and gif, so destruction runs gif, then tampon, then octets: the
    // movie never reads a dead buffer.
    QBuffer tampon;
    std::unique_ptr<QMovie> gif;
    std::unique_ptr<QSvgRenderer> svg;
    // Steps imageSvg at the SVG's frame rate; it dies with its Lecture, and its timeout connection
    // with it.
    QTimer horlogeSvg;
    int imageSvg = 0;
    // Number of SVG frames, kept at least 1.
    int imagesSvg = 1;
};

LecteurAnimation::LecteurAnimation(QWidget* parent) : QWidget(parent) {
    // Translucent with no system background, so only the movie's own pixels cover what lies
    // beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

LecteurAnimation::~LecteurAnimation() = default;

void LecteurAnimation::setFichier(const QString& chemin) {
    // The boards name their movies in the catalogue's form ("Instit1.swf");
    // the file is "instit1.gif" or "instit1.svg", kept in memory once read.
    const auto fichier = chemin.isEmpty() ? std::nullopt : ReserveFichiers::instance().lire(chemin);
    // The same movie again (the teacher figure at every drop): the one decoded
    // already goes back to its first frame, stopped, as a new one would be.
    if (m_lecture && fichier && chemin == m_fichier && fichier->chemin == m_lecture->trouve &&
        fichier->octets == m_lecture->octets) {
        if (QMovie* m = m_lecture->gif.get()) {
            m->stop();
            m->jumpToFrame(0);
        } else {
            m_lecture->horlogeSvg.stop();
            m_lecture->imageSvg = 0;
            m_lecture->svg->setCurrentFrame(0);
        }
        update();
        return;
    }
    // Every other case drops the old movie first, so a file that fails to load leaves the player
    // empty rather than still showing the previous movie.
    m_lecture.reset();
    m_fichier = chemin;
    if (!chemin.isEmpty()) {
        if (fichier) {
            const QString trouve = fichier->chemin;
            auto l = std::make_unique<Lecture>();
            l->trouve = trouve;
            l->octets = fichier->octets;
            // The decoder is chosen by the found file's extension: ".svg" goes to the renderer,
            // anything else to QMovie.
            if (trouve.endsWith(".svg", Qt::CaseInsensitive)) {
                l->svg = std::make_unique<QSvgRenderer>(l->octets);
                if (l->svg->isValid()) {
                    const int fps = qMax(1, l->svg->framesPerSecond());
                    // Frames are duration in ms times fps over 1000. For example, 2000 ms at 30
                    // fps gives 60 frames, stepped every 1000 / 30 = 33 ms.
                    l->imagesSvg = qMax(1, l->svg->animationDuration() * fps / 1000);
                    l->svg->setCurrentFrame(0);
                    l->horlogeSvg.setInterval(1000 / fps);
                    // The callback takes the raw Lecture pointer; the timer lives inside that
                    // Lecture, so the callback cannot run after it is gone.
                    Lecture* lp = l.get();
                    connect(&l->horlogeSvg, &QTimer::timeout, this, [this, lp] {
                        // On the last frame (imageSvg 59 of 60) a non-looping SVG stops and emits
                        // fini; a looping one wraps to 0.
                        if (lp->imageSvg + 1 >= lp->imagesSvg) {
                            if (!m_boucle) {
                                lp->horlogeSvg.stop();
                                Q_EMIT fini();
                                return;
                            }
                            lp->imageSvg = 0;
                        } else {
                            ++lp->imageSvg;
                        }
                        lp->svg->setCurrentFrame(lp->imageSvg);
                        update();
                    });
                    m_lecture = std::move(l);
                }
            } else {
                l->tampon.setBuffer(&l->octets);
                l->tampon.open(QIODevice::ReadOnly);
                l->gif = std::make_unique<QMovie>(&l->tampon);
                // CacheAll keeps every decoded frame, so a jump back to frame 0 can be served from
                // them.
                l->gif->setCacheMode(QMovie::CacheAll);
                // Loaded only if the first frame decodes to a real image; otherwise the Lecture is
                // dropped and charge() stays false.
                if (l->gif->isValid() && l->gif->jumpToFrame(0) &&
                    !l->gif->currentImage().isNull()) {
                    QMovie* m = l->gif.get();
                    connect(m, &QMovie::updated, this, [this] { update(); });
                    // Pauses on the last frame instead of letting QMovie wrap. With 10 frames,
                    // reaching frame 9 while running pauses the movie and emits fini; the paused
                    // state keeps this from firing again.
                    connect(m, &QMovie::frameChanged, this, [this, m](int n) {
                        // Without looping the movie stops on its last frame.
                        if (!m_boucle && m->frameCount() > 0 && n >= m->frameCount() - 1 &&
                            m->state() == QMovie::Running) {
                            m->setPaused(true);
                            Q_EMIT fini();
                        }
                    });
                    // A file with a limited loop count ends by itself.
                    connect(m, &QMovie::finished, this, [this, m] {
                        // Looping restarts the movie; otherwise the end is reported.
                        if (m_boucle)
                            m->start();
                        else
                            Q_EMIT fini();
                    });
                    m_lecture = std::move(l);
                }
            }
        }
    }
    // Repaints even when nothing loaded, so a cleared player erases its last frame.
    update();
}

bool LecteurAnimation::charge() const {
    return m_lecture != nullptr;
}

void LecteurAnimation::play() {
    if (!m_lecture) return;
    if (QMovie* m = m_lecture->gif.get()) {
        // A movie that stopped on its last frame starts again from the first.
        if (m->frameCount() > 0 && m->currentFrameNumber() >= m->frameCount() - 1)
            m->jumpToFrame(0);
        // A paused movie resumes where it was; a movie not running starts.
        if (m->state() == QMovie::Paused)
            m->setPaused(false);
        else if (m->state() == QMovie::NotRunning)
            m->start();
    } else if (m_lecture->svg) {
        // A one-frame SVG has nothing to step, so its timer never starts.
        if (m_lecture->imagesSvg <= 1) return;
        // At the last frame, playing wraps to 0 first, as the GIF path does.
        if (m_lecture->imageSvg + 1 >= m_lecture->imagesSvg) {
            m_lecture->imageSvg = 0;
            m_lecture->svg->setCurrentFrame(0);
        }
        m_lecture->horlogeSvg.start();
    }
}

void LecteurAnimation::stop() {
    if (!m_lecture) return;
    if (QMovie* m = m_lecture->gif.get()) {
        // Pausing keeps the current frame; a stopped QMovie would restart from the beginning on
        // start().
        if (m->state() == QMovie::Running) m->setPaused(true);
    } else {
        m_lecture->horlogeSvg.stop();
    }
}

void LecteurAnimation::rewind() {
    if (!m_lecture) return;
    if (QMovie* m = m_lecture->gif.get()) {
        // A running movie is paused around the jump and resumed, so rewind keeps it playing from
        // frame 0.
        const bool enCours = m->state() == QMovie::Running;
        if (enCours) m->setPaused(true);
        m->jumpToFrame(0);
        if (enCours) m->setPaused(false);
    } else {
        // The SVG timer is left as it is: a playing SVG goes on from frame 0.
        m_lecture->imageSvg = 0;
        m_lecture->svg->setCurrentFrame(0);
    }
    update();
}

int LecteurAnimation::imageCourante() const {
    if (!m_lecture) return 0;
    // Clamped so a negative frame number reads as 0.
    if (const QMovie* m = m_lecture->gif.get()) return qMax(0, m->currentFrameNumber());
    return m_lecture->imageSvg;
}

int LecteurAnimation::nombreImages() const {
    if (!m_lecture) return 0;
    // QMovie gives 0 for formats that cannot tell their frame count.
    if (const QMovie* m = m_lecture->gif.get()) return m->frameCount();
    return m_lecture->imagesSvg;
}

bool LecteurAnimation::enLecture() const {
    if (!m_lecture) return false;
    if (const QMovie* m = m_lecture->gif.get()) return m->state() == QMovie::Running;
    return m_lecture->horlogeSvg.isActive();
}

void LecteurAnimation::setCadre(const QRectF& cadre) {
    // An unchanged frame emits nothing.
    if (cadre == m_cadre) return;
    m_cadre = cadre;
    Q_EMIT cadreChange();
}

void LecteurAnimation::placer(double sx, double sy) {
    // Each edge is scaled, then the result is rounded by toRect: cadre (10, 20, 50, 40) at sx = sy
    // = 2 gives geometry (20, 40, 100, 80).
    setGeometry(
        QRectF(m_cadre.left() * sx, m_cadre.top() * sy, m_cadre.width() * sx, m_cadre.height() * sy)
            .toRect());
}

QImage LecteurAnimation::image() const {
    if (!m_lecture) return {};
    if (const QMovie* m = m_lecture->gif.get()) return m->currentImage();
    const QSize taille = m_lecture->svg->defaultSize();
    // An SVG with no default size renders on 100×100; this image is not scaled to the widget.
    QImage img(taille.isEmpty() ? QSize(100, 100) : taille, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Pins the renderer to imageSvg before rendering, since the renderer's own clock may have
    // moved it.
    m_lecture->svg->setCurrentFrame(m_lecture->imageSvg);
    m_lecture->svg->render(&p);
    return img;
}

QSize LecteurAnimation::sizeHint() const {
    if (m_lecture) {
        if (const QMovie* m = m_lecture->gif.get()) return m->frameRect().size();
        return m_lecture->svg->defaultSize();
    }
    return QWidget::sizeHint();
}

void LecteurAnimation::paintEvent(QPaintEvent*) {
    if (!m_lecture) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    QSizeF taille = m_lecture->gif ? QSizeF(m_lecture->gif->currentImage().size())
                                   : QSizeF(m_lecture->svg->defaultSize());
    // An empty size (a GIF with no current image) draws nothing and avoids scaling from zero.
    if (taille.isEmpty()) return;
    // The whole movie in the widget, proportions kept, centred.
    taille.scale(size(), Qt::KeepAspectRatio);
    // For example, a 100×50 movie in a 300×300 widget scales to 300×150 and is placed at (0, 75).
    const QRectF cible(QPointF((width() - taille.width()) / 2, (height() - taille.height()) / 2),
                       taille);
    if (m_lecture->gif) {
        p.drawImage(cible, m_lecture->gif->currentImage());
    } else {
        m_lecture->svg->setCurrentFrame(m_lecture->imageSvg);
        m_lecture->svg->render(&p, cible);
    }
}

} // namespace tv
