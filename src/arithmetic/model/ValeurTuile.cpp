/*
 * Turns a tile's tag into its kind and recorded value once, and turns that value back into the
 * text an answer cell holds.
 */
#include "ValeurTuile.h"

#include "platform/Nombres.h"
#include "recorder/Effacement.h"

namespace tv {

ValeurTuile ValeurTuile::deTag(const QString& tag) {
    ValeurTuile v;
    // Only a single character from '0' to '9' is a digit: "12" or an empty tag fall through to
    // Autre.
    if (tag.size() == 1 && tag[0] >= '0' && tag[0] <= '9') {
        v.sorte = Chiffre;
        v.chiffre = tag[0].unicode() - '0';
    } else if (tag == QLatin1String("C")) {
        v.sorte = Efface;
    } else if (tag == QLatin1String("P")) {
        v.sorte = Passe;
    } else if (tag == QLatin1String("-")) {
        v.sorte = Signe;
    }
    v.enregistre = v.efface() ? ValeurEffacement : int(Val(tag));
    return v;
}

QString ValeurTuile::texte() const {
    switch (sorte) {
    case Chiffre:
        return QString(QChar('0' + chiffre));
    case Efface:
        return QStringLiteral("C");
    case Passe:
        return QStringLiteral("P");
    case Signe:
        return QStringLiteral("-");
    // Autre gives an empty string, not the " " of an empty cell.
    default:
        return {};
    }
}

} // namespace tv
