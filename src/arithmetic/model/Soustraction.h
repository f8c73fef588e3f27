#pragma once
#include "arithmetic/model/Addition.h"

namespace tv {

// Takes the operands of a subtraction from the first source that applies, as
// the addition board does, with the subtraction's own draw: n operands drawn
// like the addition's, S their sum; when the first is smaller than S (another
// row above 0) it becomes itself + S, so the result is never negative and is
// twice the first draw (3 and 5 give 11 - 5).
// An imposed row whose second value exceeds the first is posed with the two
// values swapped (`permutee`): the pupil never meets a result he cannot write.
OperationPosee tirerSoustraction(bool projection, const EnregMagneto& tampon,
                                 const ListeImposee* liste, int nombreLignes, double valeurMax,
                                 const Hasard& hasard);

// The first operand minus every following one.
double differenceAttendue(const std::array<double, 6>& operandes, int nombreLignes);

// "Soustrais huit de vingt-cinq.": the second operand, then the first.
QString consigneSoustraction(const std::array<double, 6>& operandes);

// Six positions per row, the subtraction board's Tmp0, bar and pictures.
DispositionColonnes disposerSoustraction(int nombreLignes, double valeurMax,
                                         const std::array<double, 6>& operandes);

} // namespace tv
