#pragma once
#include <QFrame>
#include <QImage>
#include <QList>
#include <QTimer>

namespace tv {

// The photo box of the pupil windows: a sunken frame that shows a photo, or,
// while there is none, the placeholder animation: six pictures shown in turn,
// one every 200 ms (`Timer1`).
class CadrePhoto : public QFrame {
    Q_OBJECT
public:
    // `interieur`: the size of the picture area inside the frame, in pixels.
    explicit CadrePhoto(QSize interieur, QWidget* parent = nullptr);

    // Shows a photo (the animation keeps running if it was: stop it to see the photo).
    void setImage(const QImage& image);
    QImage image() const { return m_image; }
    // Removes the photo.
    void effacer() { setImage({}); }

    // The placeholder animation.
    void demarrerAnimation();
    void arreterAnimation();
    bool enAnimation() const { return Timer1.isActive(); }
    // The placeholder picture shown now, 1 to 6 (0 when the animation never ran).
    int imageAttente() const { return m_indice; }
    // One step of the animation: the next picture (1, 2, ..., 6, 1, ...).
    void Timer1_Timer();

    // Loads the picture file and stops the animation; a file that cannot be read
    // leaves the photo and the animation as they were. False then.
    bool chargerFichier(const QString& chemin);

    QSize interieur() const { return m_interieur; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The six placeholder pictures at the given size.
    static QList<QImage> imagesAttente(QSize taille);

    QTimer Timer1;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSize m_interieur;
    QImage m_image;
    QList<QImage> m_attente;
    int m_indice = 0;
};

} // namespace tv
