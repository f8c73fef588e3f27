#pragma once
#include "core/Etat.h"

#include <QString>
#include <QStringList>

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

// The usual command-line manners, settled before any window exists. Only words
// that begin with "--" (and "-h") are looked at: the switches /C /E /S /M /T and
// every other word pass on to the start-up line untouched, as do the toolkit's
// own options (-platform, --style=..., ...). "--" ends the options.
struct OptionsLigne {
    enum Choix { Demarrer, Aide, Version, Inconnue };
    Choix choix = Demarrer;
    QString option; // Inconnue: the word as given
    // --dossier DOSSIER (or --dossier=DOSSIER): the class folder of this run;
    // --dossier without a folder is an unknown option.
    QString dossier;
    // The arguments without --dossier and its value: the start-up line's words.
    QStringList restants;
};

// The program's arguments, without the program's name; the first of --help,
// --version or an unknown option decides.
OptionsLigne LireOptions(const QStringList& arguments);

// The text of --help (French, several lines, ending with a line break).
QString TexteAide();
// The text of --version: "Trivolande <version>" then the copyright line.
QString TexteVersion();
// The two lines written on the error output for an unknown option.
QString MessageOptionInconnue(const QString& option);

} // namespace tv
