/*
 * Two numeric helpers: arrondiPair rounds half to even and saturates at the qint64 limits, and Val
 * reads the leading number of a text, giving 0 where there is none.
 */
#include "Nombres.h"

#include <cmath>
#include <limits>

namespace tv {

qint64 arrondiPair(double x) {
    if (!std::isfinite(x))
        return 0;
    // Beyond 2^63 the conversion is undefined: the nearest representable value.
    if (x >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (x < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    const double f = std::floor(x);
    const double reste = x - f;
    double r;
    // A tie goes to the even neighbour. For -2.5, f = -3 and reste = 0.5; fmod(-3, 2) = -1, so r =
    // -2.
    if (reste > 0.5)
        r = f + 1;
    else if (reste < 0.5)
        r = f;
    else
        r = std::fmod(f, 2.0) == 0 ? f : f + 1;
    return qint64(r);
}

double Val(const QString& texte) {
    QString nombre;
    bool chiffre = false, point = false, exposant = false;
    int i = 0;
    const int n = texte.size();
    while (i < n && (texte[i] == ' ' || texte[i] == '\t'))
        ++i;
    if (i < n && (texte[i] == '-' || texte[i] == '+'))
        nombre += texte[i++];
    for (; i < n; ++i) {
        const QChar c = texte[i];
        if (c == ' ' || c == '\t')
            continue;
        // Only ASCII digits count; digits of other scripts stop the reading.
        if (c.isDigit() && c.unicode() < 128) {
            nombre += c;
            chiffre = true;
        } else if (c == '.' && !point && !exposant) {
            nombre += c;
            point = true;
        } else if ((c == 'e' || c == 'E') && chiffre && !exposant && i + 1 < n &&
                   (texte[i + 1].isDigit() ||
                    ((texte[i + 1] == '-' || texte[i + 1] == '+') && i + 2 < n &&
                     texte[i + 2].isDigit()))) {
            // An e is taken only after a digit and before a digit or a signed digit. "2e5" gives
            // 200000, while "2e" and "2e-x" stop at the e and give 2.
            nombre += 'e';
            exposant = true;
            if (texte[i + 1] == '-' || texte[i + 1] == '+')
                nombre += texte[++i];
        } else {
            break;
        }
    }
    if (!chiffre)
        return 0;
    bool ok = false;
    const double v = nombre.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace tv
