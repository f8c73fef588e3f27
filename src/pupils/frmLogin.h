#pragma once
#include "FenetreEleves.h"
#include "core/FicheEleve.h"

#include <QTimer>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tv {

class LecteurAnimation;
class LecteurMidi;
class SurveillanceFichier;

// The identification window "Identification ...": the pupil picks his name while
// an animated figure and a tune keep him company. It sets EleveCourant and leaves
// the pupil's record in the buffer.
class frmLogin : public FenetreEleves {
    Q_OBJECT
public:
    explicit frmLogin(Etat& etat, QWidget* parent = nullptr);
    ~frmLogin() override;

    // The start-up switch /C: shows the window as a child of `voisin`'s MDI area
    // (or alone) and returns when it has closed, the user interface running meanwhile.
    static void identifier(Etat& etat, QWidget* voisin);

    // A name was chosen in Combo1 (by the user or by the filling).
    void Combo1_Click();
    void Command1_Click();
    void CheckSon_Click();
    // Timer1(1) (second stage) and Timer1(2) (closing) fire.
    void Timer1_Timer(int index);
    // The names read again after the pupil file changed on the disk.
    void relireEleves();

    // The movie shown: 1, 2 or 3 (Login1 to Login3).
    int etape() const { return m_etape; }
    // The tune was asked to play (and not paused since).
    bool sonDemande() const { return m_son; }
    // The animation's top in pixels, and the top kept at opening.
    int hautAnimation() const;
    int hautInitial() const { return m_hautInitial; }

    LecteurAnimation* ShockwaveFlash1;
    QLabel* Text1;
    QComboBox* Combo1;
    QPushButton* Command1;
    QCheckBox* CheckSon;
    QFrame *Line1, *Line2;
    std::unique_ptr<LecteurMidi> MediaPlayer1;
    QTimer Timer1_1, Timer1_2;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montrerFilm(int n, int haut);
    SurveillanceFichier* m_surveillance = nullptr;
    FicheEleve m_choisi; // the record of the name picked, as read then

    int m_hautInitial = 1;
    int m_etape = 0;
    bool m_son = false;
};

} // namespace tv
