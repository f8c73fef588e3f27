#pragma once
#include <QString>

namespace tv {

// A number in French words, lower case, without final full stop or outer blanks:
// 21 -> "vingt et un", 80 -> "quatre-vingts", 1000 -> "mille".
// Whole numbers from 0 to 999 999 999 follow the classroom rules of the boards
// ("vingt et un million", "quatre-vingt mille"). The calculator may pass more:
// a negative number reads "moins ...", a fractional one "... virgule ..." (up to
// ten significant digits), billions read "milliard(s)"; from a thousand billions
// on, and for infinities and NaN, the text is the number itself, never empty.
QString ChiffreEnLettres(double valeur);

} // namespace tv
