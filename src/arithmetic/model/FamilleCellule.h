#pragma once
#include <QString>
#include <QStringView>
#include <optional>

namespace tv {

// The family of an arithmetic board's cell that a tile is dropped or typed
// on: the operands' digits, the result, the multiplication's and division's
// intermediate lines, the quotient, the carries, the division's dividend and
// divisor. A drop carries it from the cell to the game; its name is kept only
// where it is one: the cells' design names ("resultat(3)").
enum class FamilleCellule { Chiffre, Resultat, Inter, Quotient, Retenue, Dividende, Diviseur };

// The family's design name, the prefix of its cells' object names.
QString nomFamilleCellule(FamilleCellule f);
// The family of that design name; nothing for a name that is no cell family
// ("Numero", the keypad).
std::optional<FamilleCellule> familleCellule(QStringView nom);

} // namespace tv
