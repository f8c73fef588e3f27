#pragma once
#include "app/model/Etat.h"

#include <QString>

namespace tv {

// Builds the start-up line from the start-up properties: "/C /S /E /M:k /T:n",
// the switches that are set, in that order. `nombre` receives how many it holds.
QString LigneCommande(int* nombre = nullptr);

// Splits the line into etat.Arguments at every single blank: k tokens separated by
// single blanks give DernierArgument = k - 1; two blanks in a row make an empty token.
void DecouperArguments(Etat& etat, const QString& ligne);

// What the switches ask of the main window.
class ActionsDemarrage {
public:
    virtual ~ActionsDemarrage() = default;
    // /C: show the identification window and return once it has closed.
    virtual void identifier() = 0;
    // /E: the recording command (FichierMagneto is already set).
    virtual void enregistrer() = 0;
    // /T: start the session clock (TempsRestant is already set).
    virtual void demarrerHorloge() = 0;
};

// Acts on every token of etat.Arguments in order; returns the module kind to open
// once the line is processed (0 for none).
int TraiterArguments(Etat& etat, ActionsDemarrage& actions);

} // namespace tv
