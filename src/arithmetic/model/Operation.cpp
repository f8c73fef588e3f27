/*
 * Formats and reads the whole numbers of the arithmetic boards, and decides whether an operation
 * can be posed on a board. texteAligne is shared by chiffreAttendu and by the layout of the eleven
 * result columns, so the digit expected in a cell and what lireReponse reads line up by column.
 * limitesPlanche gives the bounds of each module. refusOperation checks a pair of values against
 * those bounds and hands divisions to refusDivision. refusLignes repeats that check for each row,
 * and statutRefus wraps a reason into the board's status sentence.
 */
#include "Operation.h"

#include "core/Modules.h"
#include "arithmetic/model/Division.h"
#include "platform/Nombres.h"

#include <cmath>

namespace tv {

// Truncation goes toward zero, so 12.9 gives "12" and -3.7 gives "-3". rightJustified only pads on
// the left and never cuts a text longer than `largeur`.
QString texteAligne(double valeur, int largeur) {
    return QString::number(qint64(std::trunc(valeur))).rightJustified(largeur, ' ');
}

// fabs removes the sign before counting, so -450 counts 3 digits. 0 becomes "0", which is one
// digit.
int nombreChiffres(double valeur) {
    return int(QString::number(qint64(std::fabs(std::trunc(valeur)))).size());
}

// Example: 1692 becomes seven blanks then "1692". i = 10 gives '2', i = 7 gives '1', and i = 6
// gives a blank.
QChar chiffreAttendu(double resultat, int i) {
    const QString s = texteAligne(resultat, 11);
    // Column i counted from the right end, so a longer text keeps its units in place.
    const int pos = int(s.size()) - 11 + i;
    // A twelve-character text moves pos one place right, so i = 10 still points at the units
    // digit. Any position outside the text reads as a blank.
    return pos >= 0 && pos < s.size() ? s[pos] : QChar(' ');
}

// An empty cell adds one blank, so the joined text keeps one character per cell until it is
// trimmed.
double lireReponse(const std::array<QString, 11>& cellules) {
    QString texte;
    for (const QString& c : cellules)
        texte += c.isEmpty() ? QStringLiteral(" ") : c;
    return Val(texte.trimmed());
}

bool valeurPosable(double valeur, int positions) {
    // Positions are clamped to 1..15, so the default 5 gives 99999. 10^15 - 1 is still an exact
    // whole number in a double.
    const double max = std::pow(10.0, qBound(1, positions, 15)) - 1;
    // NaN and infinities fail isfinite, negatives fail the lower bound, and 3.5 fails the floor
    // test.
    return std::isfinite(valeur) && valeur >= 0 && valeur <= max && valeur == std::floor(valeur);
}

// Multiplication and division keep the struct's two operand rows. An unknown module gets zero
// rows, which refusOperation reads as "no board".
LimitesPlanche limitesPlanche(int module) {
    LimitesPlanche l;
    switch (module) {
    case M_ADDITION:
        // Five tile positions per row; five rows of 99999 make 499995.
        l.lignesMax = 5;
        l.chiffresOperande = 5;
        l.chiffresResultat = 6;
        break;
    case M_SOUSTRACTION:
        // Six tile positions per row; the difference is never above the first row.
        l.lignesMax = 5;
        l.chiffresOperande = 6;
        l.chiffresResultat = 6;
        break;
    case M_MULTIPLICATION:
        // Five tiles per factor, one line of at most six digits per digit of
        // the second factor, ten result cells.
        l.chiffresOperande = 5;
        l.chiffresResultat = 10;
        l.lignesIntermediaires = 5;
        break;
    case M_DIVISION:
        l.chiffresOperande = Division::NbDividende;
        l.chiffresDiviseur = 6;
        l.chiffresResultat = Division::Etapes;
        l.lignesIntermediaires = Division::Etapes;
        break;
    default:
        l.lignesMin = l.lignesMax = 0;
        break;
    }
    return l;
}

// Division is handled first because its bounds are checked by refusDivision. It never reaches the
// row test below.
QString refusOperation(int module, double v1, double v2) {
    const LimitesPlanche l = limitesPlanche(module);
    if (module == M_DIVISION) {
        const QString raison = refusDivision(v1, v2);
        if (raison.isEmpty()) return {};
        return QStringLiteral("Cette division ne peut pas être posée : ") + raison +
               QStringLiteral(".");
    }
    if (l.lignesMax == 0) return QStringLiteral("Aucun tableau ne pose cette opération.");
    const auto entierPositif = [](double v) {
        return std::isfinite(v) && v >= 0 && v == std::floor(v);
    };
    if (!entierPositif(v1) || !entierPositif(v2))
        return QStringLiteral("Les nombres d'une opération doivent être des nombres entiers "
                              "positifs.");
    // Both values must fit the operand digits. For multiplication, 123456 × 2 is refused because
    // 123456 has six digits.
    if (valeurPosable(v1, l.chiffresOperande) && valeurPosable(v2, l.chiffresOperande)) return {};
    const QString chiffres = QString::number(l.chiffresOperande);
    switch (module) {
    case M_ADDITION:
        return QStringLiteral("Une addition ne peut pas dépasser ") + chiffres +
               QStringLiteral(" chiffres à chaque nombre.");
    case M_SOUSTRACTION:
        return QStringLiteral("Une soustraction ne peut pas dépasser ") + chiffres +
               QStringLiteral(" chiffres à chaque nombre.");
    // Only multiplication gets here, since unknown modules and division have already returned.
    default:
        return QStringLiteral("Une multiplication ne peut pas dépasser ") + chiffres +
               QStringLiteral(" chiffres à chaque facteur.");
    }
}

QString refusLignes(int module, const std::array<double, 6>& operandes, int n) {
    // Row 0 is paired with each later row, and the first refusal is returned. n is clamped to
    // 0..6, so n ≤ 1 checks nothing and gives an empty text.
    for (int r = 1; r < qBound(0, n, 6); ++r) {
        const QString raison = refusOperation(module, operandes[0], operandes[size_t(r)]);
        if (!raison.isEmpty()) return raison;
    }
    return {};
}

QString statutRefus(int module, const QString& raison) {
    QString quoi;
    switch (module) {
    case M_ADDITION:
        quoi = QStringLiteral("Cette addition");
        break;
    case M_SOUSTRACTION:
        quoi = QStringLiteral("Cette soustraction");
        break;
    case M_MULTIPLICATION:
        quoi = QStringLiteral("Cette multiplication");
        break;
    // Any module other than 1 to 3 is named as a division.
    default:
        quoi = QStringLiteral("Cette division");
        break;
    }
    const QString suite = QStringLiteral("clique sur 'Nouveau' pour passer à la suivante.");
    if (raison.isEmpty()) return quoi + QStringLiteral(" ne tient pas sur le tableau : ") + suite;
    // With a reason, the follow-up starts a new sentence: " C" takes the place of the first letter
    // of `suite`.
    return quoi + QStringLiteral(" ne tient pas sur le tableau. ") + raison + QStringLiteral(" C") +
           suite.mid(1);
}

} // namespace tv
