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

// The largest operation the board of a module kind (1 to 4) lays out at the
// board's size. Every operation within these bounds fits on its board, cells,
// signs and bars clear of the bubble, the logo, the desk and the instruction.
struct LimitesPlanche {
    int lignesMin = 2, lignesMax = 2; // operand rows
    int chiffresOperande = 0;         // digits of each operand (factor; dividend)
    int chiffresResultat = 0;         // sum, difference, product or quotient
    int chiffresDiviseur = 0;         // the division's divisor
    int lignesIntermediaires = 0;     // partial products, or division steps
};
LimitesPlanche limitesPlanche(int module);

// Why the board of `module` cannot pose the two-row operation `v1` and `v2`
// (Valeur1 and Valeur2 of an imposed row; for a division the dividend and the
// divisor), as a French sentence naming the fault and the limit in words
// ("Une multiplication ne peut pas dépasser 5 chiffres à chaque facteur.");
// empty when it can. The list editor refuses what this refuses, so no board is
// handed a row it cannot lay out.
QString refusOperation(int module, double v1, double v2);
// The same rule over the n rows a board poses: each row after the first with
// the first (the first fault found), or empty.
QString refusLignes(int module, const std::array<double, 6>& operandes, int nombreLignes);

// The status message of a board that cannot lay its operation out: "Cette
// addition ne tient pas sur le tableau. " + the reason + what to do next.
QString statutRefus(int module, const QString& raison);

} // namespace tv
