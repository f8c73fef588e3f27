#pragma once
#include <QString>

namespace tv {

// How numbers are written in words: the traditional spelling ("vingt et un",
// "deux cent un", "deux mille") or the rectified spelling of 1990, where every
// numeral word is joined by hyphens ("vingt-et-un", "deux-cent-un",
// "deux-mille") and "million"/"milliard" are nouns taking the plural.
enum class Orthographe { Traditionnelle = 0, Rectifiee = 1 };

// The tens words of the classroom: France says "soixante-dix", "quatre-vingts",
// "quatre-vingt-dix"; Belgium "septante", "quatre-vingts", "nonante"; most of
// French-speaking Switzerland "septante", "huitante", "nonante". Each takes
// "et" before "un" as "vingt" does ("septante et un", "huitante et un").
enum class Variante { France = 0, Belgique = 1, Suisse = 2 };

// A number in French words, lower case, without final full stop or outer blanks:
// 21 -> "vingt et un", 80 -> "quatre-vingts", 91 -> "quatre-vingt-onze",
// 1000 -> "mille". Hyphens join tens and units below a hundred except around
// "et"; "cent" and "mille" stand apart; "mille" never changes; "million" and
// "milliard" are nouns taking the plural, and the "s" of "quatre-vingts" and
// "deux cents" is kept at the end of the number and before them ("quatre-vingt
// mille", "quatre-vingts millions"). The calculator may pass more:
// a negative number reads "moins ...", a fractional one "... virgule ..." (up to
// ten significant digits), billions read "milliard(s)"; from a thousand billions
// on, and for infinities and NaN, the text is the number itself, never empty.
// In the rectified spelling the same forms hold with hyphens between numeral
// words: 91 -> "quatre-vingt-onze", 200000000 -> "deux-cents millions".
QString ChiffreEnLettres(double valeur, Orthographe orthographe = Orthographe::Traditionnelle,
                         Variante variante = Variante::France);
// The same words before a feminine noun ("vingt et une opérations", "une
// erreur"): a final "un" becomes "une".
QString ChiffreEnLettresFeminin(double valeur,
                                Orthographe orthographe = Orthographe::Traditionnelle,
                                Variante variante = Variante::France);

// The spelling the teacher chose in the start-up properties (section "Propriété",
// key "Orthographe": 0 traditional, the default, 1 rectified). Callers read it
// once for the text they build.
Orthographe OrthographeChoisie();

// The tens words the teacher chose in the exercise parameters (section
// "Démarrage", key "NombresEnLettres": 0 France, the default, 1 Belgique,
// 2 Suisse; anything else reads as France).
extern const QString CleVariante;
Variante VarianteChoisie();
bool EcrireVariante(Variante variante);

// A number in words, and before a feminine noun, in the spelling and with the
// tens words the teacher chose: what every text shown or said to the pupil uses.
QString NombreEnLettres(double valeur);
QString NombreEnLettresFeminin(double valeur);

} // namespace tv
