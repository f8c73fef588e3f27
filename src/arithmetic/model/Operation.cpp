#include "Operation.h"

#include "platform/Nombres.h"

#include <cmath>

namespace tv {

QString texteAligne(double valeur, int largeur) {
    return QString::number(qint64(std::trunc(valeur))).rightJustified(largeur, ' ');
}

int nombreChiffres(double valeur) {
    return int(QString::number(qint64(std::fabs(std::trunc(valeur)))).size());
}

QChar chiffreAttendu(double resultat, int i) {
    const QString s = texteAligne(resultat, 11);
    // Column i counted from the right end, so a longer text keeps its units in place.
    const int pos = int(s.size()) - 11 + i;
    return pos >= 0 && pos < s.size() ? s[pos] : QChar(' ');
}

double lireReponse(const std::array<QString, 11>& cellules) {
    QString texte;
    for (const QString& c : cellules)
        texte += c.isEmpty() ? QStringLiteral(" ") : c;
    return Val(texte.trimmed());
}

bool valeurPosable(double valeur, int positions) {
    const double max = std::pow(10.0, qBound(1, positions, 15)) - 1;
    return std::isfinite(valeur) && valeur >= 0 && valeur <= max && valeur == std::floor(valeur);
}

} // namespace tv
