#pragma once
#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

namespace tv {

class Etat;

// What the pupil windows share: the program-wide state, a design size in twips,
// the activation step ("Form_Activate") and their life as a child window of the
// main window's MDI area or, alone (tests, tools), as a top-level window.
//
// Every window is discarded when it closes; closing it also closes the MDI frame
// that holds it.
class FenetreEleves : public QWidget {
    Q_OBJECT
public:
    // Where the window goes in the client area when it is first shown.
    enum Placement {
        Centree,     // centred in the client area
        DemiDecalage // left = half its width, top = half its height
    };

    // Shows `fenetre` as a child window: in the MDI area that holds `ouvrant` (a
    // window opened from a child window), otherwise through Etat::afficherFenetre
    // (the main window puts it in its MDI area; with nobody to answer it shows on
    // its own). Brings it to the front.
    static void montrer(FenetreEleves* fenetre, QWidget* ouvrant = nullptr);

    // The activation step: runs each time the window becomes the active window
    // (inside the MDI area or as a top-level window). Tests call it directly.
    virtual void Form_Activate() {}

    // Closes the window (and its MDI frame).
    void fermer();

    Etat& etat() const { return m_etat; }
    // A fixed-size window asks for exactly its size (its MDI frame follows it).
    QSize sizeHint() const override;
    Placement placement() const { return m_placement; }

Q_SIGNALS:
    // Sent once, when the window has closed.
    void fermee();

protected:
    // `largeur` and `hauteur` in twips (15 twips make one pixel).
    FenetreEleves(Etat& etat, QWidget* parent, int largeur, int hauteur,
                  Placement placement = Centree);
    // Fixes the window's size: its design size, or what its layout needs when more.
    void fixerTaille();

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    Etat& m_etat;

private:
    void suivreCadre();
    void placer();
    QSize m_design;
    Placement m_placement;
    QPointer<QMdiSubWindow> m_cadre;
    bool m_place = false;
    bool m_fermee = false;
};

// Twips to pixels (15 twips make one pixel).
constexpr int px(int twips) {
    return (twips + 7) / 15;
}

} // namespace tv
