#pragma once
#include <QSizeF>

#include <functional>

class QTimer;

namespace tv {

class LecteurAnimation;

// What an arithmetic board offers the digit animations.
class PlancheAnimation {
public:
    virtual ~PlancheAnimation() = default;
    virtual LecteurAnimation& ShockFrame() = 0;  // the digit animation
    virtual LecteurAnimation& Shock2Frame() = 0; // the teacher figure
    virtual QTimer& Timer(int i) = 0;            // 3 drives a moving animation, 4 ends a still one
    virtual QSizeF
    tailleUnites() const = 0;      // inner size in drawing units (700 x 639.32 at design size)
    virtual void placerCadres() {} // called after a frame's cadre changed, to re-layout
};

// Starts one digit animation showing `chiffre` (0 to 9) on the board, in a style
// drawn at random, when Démarrage/ComboSoluce is 1; does nothing otherwise.
void LanceAnimation(PlancheAnimation& planche, int chiffre);
// One step of a moving animation (the board's Timer(3)).
void DeplaceAnimation(PlancheAnimation& planche);
// The end of a still animation (the board's Timer(4)): stops Timer(4), stops and
// clears the movie, sends the frame to the back, hides it and rewinds the teacher.
void FinAnimation(PlancheAnimation& planche);

// The random source of the style and place draws, uniform in [0, 1). Tests install
// their own; an empty function puts the default generator back.
void definirHasard(std::function<double()> hasard);

} // namespace tv
