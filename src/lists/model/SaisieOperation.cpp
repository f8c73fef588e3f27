#include "SaisieOperation.h"

#include "platform/Nombres.h"

#include <cmath>

namespace tv {

QString texteNombre(double v) {
    if (std::isfinite(v) && std::fabs(v) < 9.0e15) return QString::number(qint64(v));
    return QString::number(v, 'f', 0);
}

QString SaisieOperation::message() const {
    switch (statut) {
    case CaractereIncorrect:
        return QStringLiteral("L'opération contient un caractère incorrect!\n"
                              "Les caractères admis sont 0-9, +, -, / ou : et *.");
    case SoustractionNegative:
        return QStringLiteral("L'opération de soustraction doit être entière !");
    case DiviseurNul:
        return QStringLiteral("Le diviseur ne doit pas être supérieur à zéro !");
    case DivisionNonEntiere:
        return QStringLiteral("L'opération de division doit être entière !\n"
                              "Pour une division entière, le diviseur est ") +
               texteNombre(std::floor(gauche / droite) * droite) + QStringLiteral(".");
    case Acceptee:
    case SansOperateur:
        break;
    }
    return {};
}

SaisieOperation verifierOperation(const QString& texte) {
    SaisieOperation s;
    // 1. Characters.
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == ',') {
            s.statut = SaisieOperation::CaractereIncorrect;
            s.position = i;
            return s;
        }
    }
    // 2. Operator: "+" before "-" before "*" before ":" or "/" (":" first when both).
    int pos = -1;
    if ((pos = int(texte.indexOf('+'))) >= 0)
        s.genre = 1;
    else if ((pos = int(texte.indexOf('-'))) >= 0)
        s.genre = 2;
    else if ((pos = int(texte.indexOf('*'))) >= 0)
        s.genre = 3;
    else if ((pos = int(texte.indexOf(':'))) >= 0 || (pos = int(texte.indexOf('/'))) >= 0)
        s.genre = 4;
    if (pos < 0) {
        s.statut = SaisieOperation::SansOperateur;
        return s;
    }
    s.gauche = Val(texte.left(pos).trimmed());
    s.droite = Val(texte.mid(pos + 1).trimmed());
    // 3. Kind checks.
    if (s.genre == 2 && s.gauche - s.droite < 0) {
        s.statut = SaisieOperation::SoustractionNegative;
        return s;
    }
    if (s.genre == 4) {
        if (s.droite == 0) {
            s.statut = SaisieOperation::DiviseurNul;
            return s;
        }
        if (std::fmod(s.gauche, s.droite) != 0) {
            s.statut = SaisieOperation::DivisionNonEntiere;
            return s;
        }
    }
    s.statut = SaisieOperation::Acceptee;
    s.valeur1 = texteNombre(s.gauche);
    s.valeur2 = texteNombre(s.droite);
    return s;
}

} // namespace tv
