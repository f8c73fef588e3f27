#pragma once
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>

namespace tv {

// The animation player of the boards and of the identification window. It plays an
// animated GIF (QMovie) or an animated SVG (QSvgRenderer), scaled into the widget
// with its proportions kept. A missing or unreadable file shows nothing.
//
// Its place is kept in the owner's units (`cadre`: left, top, width, height, for
// instance board drawing units); the owner maps them to pixels, either by itself
// or with `placer` and a scale.
class LecteurAnimation : public QWidget {
    Q_OBJECT
public:
    explicit LecteurAnimation(QWidget* parent = nullptr);
    ~LecteurAnimation() override;

    // The movie. An empty path clears the player; loading a file stops the
    // previous one and shows the new movie's first frame without playing it.
    void setFichier(const QString& chemin);
    QString fichier() const { return m_fichier; }
    // A movie was read from the file.
    bool charge() const;

    void play();
    void stop();   // stays on the current frame
    void rewind(); // back to the first frame, playing or not
    void setBoucle(bool on) { m_boucle = on; }
    bool boucle() const { return m_boucle; }
    // Frame number from 0; 0 when nothing is loaded.
    int imageCourante() const;
    int nombreImages() const;
    bool enLecture() const;

    // Place in the owner's units.
    void setCadre(const QRectF& cadre);
    QRectF cadre() const { return m_cadre; }
    // Moves the widget to `cadre` scaled by (sx, sy) pixels per unit.
    void placer(double sx, double sy);

    // Stacking among the siblings.
    void devant() { raise(); }
    void derriere() { lower(); }

    void setTag(const QString& tag) { m_tag = tag; }
    QString tag() const { return m_tag; }

    // The frame shown now (null when nothing is loaded).
    QImage image() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    // A movie played without looping reached its last frame and stopped.
    void fini();
    // The frame (cadre) changed: the owner moves the widget.
    void cadreChange();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Lecture;
    std::unique_ptr<Lecture> m_lecture;
    QString m_fichier;
    QString m_tag;
    QRectF m_cadre;
    bool m_boucle = false;
};

} // namespace tv
