#pragma once
#include <QString>

#include <array>
#include <functional>

namespace tv {

class Etat;

// The state that the four arithmetic boards share and take turns using: the
// posed operation and the counters of the exercise. One per program (kept with
// the program-wide values).
struct EtatArithmetique {
    std::array<double, 6> Operandes{}; // top row first
    int NombreLignes = 0;              // operand rows, 2 to 5
    double ValeurMax = 0;              // bound of the operand values
    double ResultatAttendu = 0;
    std::array<QString, 11> ReponseEleve; // digit in each result cell, " " when empty
    int NbErreur = 0;                     // wrong digits in this operation
    int TotalErreur = 0;                  // wrong digits in this exercise
    int NbRestant = 0;                    // operations still to solve
    int NbExercice = 0;                   // operations per exercise

    void viderReponses() { ReponseEleve.fill(QStringLiteral(" ")); }
};

EtatArithmetique& Arithmetique(Etat& etat);

// A random number uniform in [0, 1).
using Hasard = std::function<double()>;
// The boards' draws: the program's generator (seeded from the clock at start),
// or the one installed with definirHasardCalcul.
Hasard hasardSysteme();
// Installs the draws of the boards made from now on (tests, demonstrations);
// an empty function puts the program's generator back.
void definirHasardCalcul(Hasard h);

} // namespace tv
