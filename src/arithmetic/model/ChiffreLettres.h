#pragma once
#include <QString>

namespace tv {

// How numbers are written in words: the traditional spelling ("vingt et un",
// "deux cent un", "deux mille") or the rectified spelling of 1990, where every
// numeral word is joined by hyphens ("vingt-et-un", "deux-cent-un",
// "deux-mille") and "million"/"milliard" are nouns taking the plural.
enum class Orthographe { Traditionnelle = 0, Rectifiee = 1 };

// A number in French words, lower case, without final full stop or outer blanks:
// 21 -> "vingt et un", 80 -> "quatre-vingts", 1000 -> "mille".
// Whole numbers from 0 to 999 999 999 follow the classroom rules of the boards
// ("vingt et un million", "quatre-vingt mille"). The calculator may pass more:
// a negative number reads "moins ...", a fractional one "... virgule ..." (up to
// ten significant digits), billions read "milliard(s)"; from a thousand billions
// on, and for infinities and NaN, the text is the number itself, never empty.
// In the rectified spelling the same forms hold with hyphens between numeral
// words: 91 -> "quatre-vingt-onze", 200000000 -> "deux-cents millions".
QString ChiffreEnLettres(double valeur, Orthographe orthographe = Orthographe::Traditionnelle);
// The same words before a feminine noun ("vingt et une opérations", "une
// erreur"): a final "un" becomes "une".
QString ChiffreEnLettresFeminin(double valeur,
                                Orthographe orthographe = Orthographe::Traditionnelle);

// The spelling the teacher chose in the start-up properties (section "Propriété",
// key "Orthographe": 0 traditional, the default, 1 rectified). Callers read it
// once for the text they build.
Orthographe OrthographeChoisie();

} // namespace tv
