#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tv {

class Etat;

// The main menu's import "&Charger un exercice": a list file chosen in a file
// dialog fills the imposed list and becomes the standard list "operations.csv".
// False when cancelled or when the file could not be read or written.
bool CommandeChargerExercice(Etat& etat, QWidget* parent = nullptr);

// "Tableau de la classe" (a teacher's window): opens it, or brings the open
// one forward, through `afficher` (the main window's work area).
void CommandeTableauClasse(Etat& etat, const std::function<QWidget*(const QString&)>& ouverte,
                           const std::function<void(QWidget*)>& afficher);

} // namespace tv
