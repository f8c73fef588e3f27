#pragma once
#include <QString>
#include <QStringList>

class QComboBox;

namespace tv {

// Module kinds: list index + 1 is the kind. Kind 0 marks a free result slot.
enum Module : int {
    M_ADDITION = 1,
    M_SOUSTRACTION = 2,
    M_MULTIPLICATION = 3,
    M_DIVISION = 4,
    M_Symetrie = 5,
    M_PROJECTION = 6,
};

// "Addition" ... "Projection" for kinds 1 to 6; empty for any other.
QString nomModule(int kind);
QStringList nomsModules();
// The arithmetic kind (1 to 4) of an operations-list row's name, written as the
// module name or as its symbol ("+", "-", "*", "/" or ":"); 0 for any other.
int genreOperation(const QString& nom);
// Clears the list and adds the six module names in kind order.
void RemplirModules(QComboBox* liste);

} // namespace tv
