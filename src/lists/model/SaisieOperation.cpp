#include "SaisieOperation.h"

#include "arithmetic/model/Operation.h"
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
        return QStringLiteral("Le diviseur doit être supérieur à zéro !");
    case DivisionNonEntiere:
        return QStringLiteral("L'opération de division doit être entière !\n"
                              "Pour une division entière, le dividende pourrait être ") +
               texteNombre(std::floor(gauche / droite) * droite) + QStringLiteral(".");
    case NombreManquant:
        if (texteGauche.isEmpty() && texteDroite.isEmpty())
            return QStringLiteral("Il manque les deux nombres de l'opération, de part et "
                                  "d'autre du signe ") +
                   signe + QStringLiteral(" !");
        return (texteGauche.isEmpty() ? QStringLiteral("Il manque le premier nombre de "
                                                       "l'opération, avant le signe ")
                                      : QStringLiteral("Il manque le second nombre de "
                                                       "l'opération, après le signe ")) +
               signe + QStringLiteral(" !");
    case NombreNegatif:
        return QStringLiteral("Les nombres d'une opération doivent être positifs : ") +
               (texteGauche.startsWith('-') ? texteGauche : texteDroite) +
               QStringLiteral(" est un nombre négatif !");
    case HorsPlanche:
        return raison;
    case Acceptee:
    case SansOperateur:
        break;
    }
    return {};
}

namespace {
bool estOperateur(QChar c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == ':';
}

// A "-" that starts the text or follows another operator (blanks skipped) is
// the sign of a number, not the operation's operator.
bool estSigneMoins(const QString& texte, int i) {
    if (texte[i] != '-') return false;
    for (int j = i - 1; j >= 0; --j) {
        if (texte[j] == ' ') continue;
        return estOperateur(texte[j]);
    }
    return true;
}

int premier(const QString& texte, QChar c) {
    for (int i = 0; i < texte.size(); ++i)
        if (texte[i] == c && !estSigneMoins(texte, i)) return i;
    return -1;
}
} // namespace

SaisieOperation verifierOperation(const QString& texte) {
    SaisieOperation s;
    // 1. Characters.
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if ((c < '0' || c > '9') && c != ' ' && !estOperateur(c)) {
            s.statut = SaisieOperation::CaractereIncorrect;
            s.position = i;
            return s;
        }
    }
    // 2. Operator: "+" before "-" before "*" before ":" or "/" (":" first when both).
    // A minus sign before a number is not the operator ("10:-2" is a division).
    int pos = -1;
    if ((pos = premier(texte, '+')) >= 0)
        s.genre = 1;
    else if ((pos = premier(texte, '-')) >= 0)
        s.genre = 2;
    else if ((pos = premier(texte, '*')) >= 0)
        s.genre = 3;
    else if ((pos = premier(texte, ':')) >= 0 || (pos = premier(texte, '/')) >= 0)
        s.genre = 4;
    if (pos < 0) {
        // Only signs: "+" alone, or "-" alone, names no number at all.
        const QString t = texte.trimmed();
        if (t.size() == 1 && estOperateur(t[0])) {
            s.statut = SaisieOperation::NombreManquant;
            s.signe = t[0];
        } else {
            s.statut = SaisieOperation::SansOperateur;
        }
        return s;
    }
    s.signe = texte[pos];
    s.texteGauche = texte.left(pos).trimmed();
    s.texteDroite = texte.mid(pos + 1).trimmed();
    // Two numbers, none of them negative: "12+" is not 12 + 0, "5--3" not 5 + 3.
    if (s.texteGauche.isEmpty() || s.texteDroite.isEmpty()) {
        s.statut = SaisieOperation::NombreManquant;
        return s;
    }
    if (s.texteGauche.startsWith('-') || s.texteDroite.startsWith('-')) {
        s.statut = SaisieOperation::NombreNegatif;
        return s;
    }
    s.gauche = Val(s.texteGauche);
    s.droite = Val(s.texteDroite);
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
    // 4. What the boards lay out: the same rule decides for them.
    s.raison = refusOperation(s.genre, s.gauche, s.droite);
    if (!s.raison.isEmpty()) {
        s.statut = SaisieOperation::HorsPlanche;
        return s;
    }
    s.statut = SaisieOperation::Acceptee;
    s.valeur1 = texteNombre(s.gauche);
    s.valeur2 = texteNombre(s.droite);
    return s;
}

} // namespace tv
