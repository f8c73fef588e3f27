#pragma once
#include "FenetreEleves.h"
#include "Recadrage.h"

#include <QAbstractButton>
#include <QPointer>

class QPushButton;

namespace tv {

class CadrePhoto;
class frmAjout;

// The arrows button of the cropping window: the source picture in small with the
// crop's place, and an arrow along each edge. A press near an edge moves the crop.
class BoutonFleches : public QAbstractButton {
    Q_OBJECT
public:
    BoutonFleches(const Recadrage& recadrage, QWidget* parent = nullptr);
    QSize sizeHint() const override;

Q_SIGNALS:
    // A press at (x, y) in twips of the button's design size.
    void appui(QPointF twips);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QPointF versTwips(QPointF p) const;
    const Recadrage& m_recadrage;
    QPointF m_survol{-1, -1};
};

// The cropping window "Recadrer la photo ": cuts a photo of the card photo box's
// size out of a picture and hands it to the pupil card.
class frmPhotoPerso : public FenetreEleves {
    Q_OBJECT
public:
    // `carte`: the pupil card that receives the crop (may be null).
    frmPhotoPerso(Etat& etat, frmAjout* carte, QWidget* parent = nullptr);

    const Recadrage& recadrage() const { return m_recadrage; }
    // Takes a picture as the source (as LoadPhoto does with the chosen file).
    void setSource(const QImage& image);

    void LoadPhoto_Click();
    // A press on the arrows button at (x, y) twips of its design size.
    void Command1_MouseDown(double x, double y);
    void Picture1_DblClick();
    void OK_Click();
    void Annuler_Click();

    CadrePhoto* Picture1;
    BoutonFleches* Command1;
    QPushButton *LoadPhoto, *OK, *Annuler;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montrerCrop();
    Recadrage m_recadrage;
    QPointer<frmAjout> m_carte;
};

} // namespace tv
