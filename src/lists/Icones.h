#pragma once
#include <QIcon>
#include <QString>

// Pictures of the list editor and the statistics dialog, drawn by code.
namespace tv::IconesListes {

// The kind's icon (1 addition to 4 division); a null icon for another kind.
QIcon genre(int genre);
// A toolbar or popup picture by its tag ("Nouveau", "Couper", "Ouvrir", ...).
QIcon outil(const QString& tag);

} // namespace tv::IconesListes
