#pragma once
#include "arithmetic/model/EtatArithmetique.h"

#include <QString>
#include <array>

namespace tv {

class ListeImposee;
struct EnregMagneto;

// Where a board takes its operation from, in this order: the recording buffer
// during a replay, the selected row of the imposed list, the random draw.
enum class SourceOperation { Projection, Imposee, Hasard };

// Whole-number text of a value ("-5", "1692"), right-aligned in `largeur`
// characters with blanks (longer text is kept whole).
QString texteAligne(double valeur, int largeur);
// Number of digits of a whole value (0 has one); the sign does not count.
int nombreChiffres(double valeur);
// The character expected in result cell i (1 to 10): character i + 1 of the
// result right-aligned in eleven positions, the digit of the same column;
// a blank where the result has none.
QChar chiffreAttendu(double resultat, int i);
// What the result cells read: their texts joined from index 0 to 10, outer blanks
// removed, the leading number read with blanks inside it skipped.
double lireReponse(const std::array<QString, 11>& cellules);

// An imposed value: a whole number from 0 to 99999 (the five tile positions of an
// operand row), or up to `positions` digits.
bool valeurPosable(double valeur, int positions = 5);

} // namespace tv
