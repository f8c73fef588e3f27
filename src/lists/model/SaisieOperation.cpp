#include "SaisieOperation.h"

#include "arithmetic/model/Operation.h"
#include "platform/Champs.h"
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
        return QStringLiteral("L'opération contient un caractère incorrect !\n"
                              "Les caractères admis sont les chiffres 0 à 9 et les signes +, "
                              "-, * ou x, : ou /.");
    case Enchainement:
        return QStringLiteral("« ") + texte.trimmed() +
               QStringLiteral(" » enchaîne plusieurs opérations.\n"
                              "Une ligne de la liste ne contient qu'une opération entre deux "
                              "nombres, par exemple 12+34, 100-20, 5*3 ou 12:4.");
    case SoustractionNegative:
        return QStringLiteral("Cette soustraction n'est pas possible : ") + texteNombre(gauche) +
               QStringLiteral(" est plus petit que ") + texteNombre(droite) + QStringLiteral(" !");
    case CommentaireIncorrect: {
        // « ; », « ĉ » et « ✓ »
        QString liste;
        for (int i = 0; i < refuses.size(); ++i)
            liste += (i == 0                    ? QString()
                      : i == refuses.size() - 1 ? QStringLiteral(" et ")
                                                : QStringLiteral(", ")) +
                     QStringLiteral("« ") + refuses[i] + QStringLiteral(" »");
        const bool plusieurs = refuses.size() > 1;
        return QStringLiteral("Le commentaire contient ") + liste +
               (plusieurs ? QStringLiteral(", que le fichier de la liste ne peut pas garder.\n"
                                           "Remplacez-les ou enlevez-les.")
                          : QStringLiteral(", que le fichier de la liste ne peut pas garder.\n"
                                           "Remplacez-le ou enlevez-le."));
    }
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
// The signs and blanks teachers type, read as the list's own; one character
// for one, so positions stay those of the typed text.
QChar normaliser(QChar c) {
    switch (c.unicode()) {
    case 'x':
    case 'X':
    case 0x00D7: // ×
        return QLatin1Char('*');
    case 0x00F7: // ÷
        return QLatin1Char(':');
    case 0x2212: // − (minus sign)
        return QLatin1Char('-');
    default:
        break;
    }
    if (c.isSpace()) return QLatin1Char(' '); // tab, non-breaking and thin spaces
    return c;
}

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

SaisieOperation verifierCommentaire(const QString& commentaire) {
    SaisieOperation s;
    s.statut = SaisieOperation::Acceptee;
    for (int i = 0; i < commentaire.size(); ++i) {
        // A pair of surrogates is one character, refused as a whole.
        const int n = commentaire[i].isHighSurrogate() && i + 1 < commentaire.size() ? 2 : 1;
        const QString c = commentaire.mid(i, n);
        // Blanks the file cannot hold are written as non-breaking spaces
        // (commentairePourFichier): nothing to refuse there.
        const bool garde =
            c != QLatin1String(";") &&
            (c[0].isSpace() || champs::depuisWindows1252(champs::versWindows1252(c)) == c);
        if (!garde) {
            if (s.position < 0) s.position = i;
            if (!s.refuses.contains(c)) s.refuses.append(c);
            s.statut = SaisieOperation::CommentaireIncorrect;
        }
        i += n - 1;
    }
    return s;
}

QString commentairePourFichier(const QString& commentaire) {
    QString t = commentaire.trimmed();
    for (QChar& c : t)
        if (c.isSpace() && c != ' ' && c != QChar(0x00A0)) c = QChar(0x00A0);
    return t;
}

SaisieOperation verifierOperation(const QString& tape) {
    SaisieOperation s;
    s.texte = tape;
    QString texte = tape;
    for (QChar& c : texte)
        c = normaliser(c);
    // 1. Characters.
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if ((c < '0' || c > '9') && c != ' ' && !estOperateur(c)) {
            s.statut = SaisieOperation::CaractereIncorrect;
            s.position = i;
            return s;
        }
    }
    // A row holds one operation: "12+3+4" or "5*3+2" is not cut to its first two
    // numbers. A minus sign before a number is not an operator.
    int operateurs = 0;
    for (int i = 0; i < texte.size(); ++i)
        if (estOperateur(texte[i]) && !estSigneMoins(texte, i)) ++operateurs;
    if (operateurs > 1) {
        s.statut = SaisieOperation::Enchainement;
        return s;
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
