#pragma once

class QWidget;

namespace tv {

class Etat;

// The main menu's import "&Charger un exercice": a list file chosen in a file
// dialog fills the imposed list and becomes the standard list "operations.csv".
// False when cancelled or when the file could not be read or written.
bool CommandeChargerExercice(Etat& etat, QWidget* parent = nullptr);

} // namespace tv
