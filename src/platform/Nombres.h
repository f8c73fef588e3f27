#pragma once
#include <QString>
#include <cstdint>

namespace tv {

// Rounds to the nearest whole number, halves to the even number (2.5 -> 2, 3.5 -> 4).
qint64 arrondiPair(double x);

// Leading-number reading of a text: blanks before the number are skipped, blanks
// inside it are ignored, reading stops at the first character that cannot continue
// the number. "30abc" gives 30, "abc" gives 0, " -4.5x" gives -4.5.
double Val(const QString& texte);

} // namespace tv
