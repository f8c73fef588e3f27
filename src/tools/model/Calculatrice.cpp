/*
 * Holds the calculator's state as display text and converts it to double only when an operator key
 * completes an operation. Digit and comma keys edit m_affichage. Operator_Click counts operands in
 * NbOperandes, keeps the first one in Premier, and when a second one arrives applies the pending
 * Operateur, puts the result in Premier and on the display, then spells Premier into the tooltip.
 * DerniereTouche decides whether the next digit continues the number or starts a new one, and
 * whether '-' is a sign. texteNombre and valeurTexte convert between numbers and the comma text.
 */
#include "Calculatrice.h"

#include <cmath>

namespace tv {

void Calculatrice::Form_Load() {
    Virgule = false;
    NbOperandes = 0;
    DerniereTouche = Touche::NONE;
    Operateur = QLatin1Char(' ');
    m_affichage = QStringLiteral("0,");
    m_infobulle.clear();
    m_divisionParZero = false;
}

QString Calculatrice::texteNombre(double valeur) {
    if (std::isnan(valeur)) return QStringLiteral("Erreur");
    if (std::isinf(valeur)) return valeur > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    // A negative zero such as -0.0 would otherwise print as "-0".
    if (valeur == 0) return QStringLiteral("0"); // no "-0"
    // Fifteen significant digits, as a pocket calculator shows them: 0.1 + 0.2 is 0,3.
    QString t = QString::number(valeur, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // Example: 1e20 gives "1e+20", shown as "1E+20".
    t.replace(QLatin1Char('e'), QLatin1Char('E'));
    return t;
}

double Calculatrice::valeurTexte(const QString& texte) {
    QString t = texte.trimmed();
    // These are the texts texteNombre gives for infinities, read back so a chained operation goes
    // on with them.
    if (t == QStringLiteral("∞")) return HUGE_VAL;
    if (t == QStringLiteral("-∞")) return -HUGE_VAL;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Example: "7," becomes "7." and then "7"; "-0," reads as -0.
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Text that does not parse, such as "-" or "", counts as 0.
    return ok ? v : 0;
}

void Calculatrice::Number_Click(int chiffre) {
    if (chiffre < 0 || chiffre > 9) return;
    // Only a number being typed is limited to ChiffresMax digits; the sign and the comma do not
    // count.
    if (DerniereTouche == Touche::NUMS) {
        qsizetype chiffres = 0;
        for (QChar c : m_affichage)
            if (c.isDigit()) ++chiffres;
        if (chiffres >= ChiffresMax) return;
    } else {
        // A new number starts as the bare comma, so the first digit goes in front of it.
        m_affichage = QStringLiteral(",");
        Virgule = false;
    }
    const QChar d = QLatin1Char(char('0' + chiffre));
    if (Virgule) {
        m_affichage += d;
    } else {
        const qsizetype virgule = m_affichage.indexOf(QLatin1Char(','));
        // Before the comma is pressed, each digit goes in before the comma: "," becomes "4," and
        // then "42,". After it, digits are appended: "42,5".
        m_affichage = m_affichage.left(virgule) + d + QLatin1Char(',');
    }
    // A sign key just before the first digit makes "-" then 5 show "-5,".
    if (DerniereTouche == Touche::NEG) m_affichage.prepend(QLatin1Char('-'));
    DerniereTouche = Touche::NUMS;
}

void Calculatrice::Decimal_Click() {
    // A comma right after the sign key keeps the sign: "-0,".
    if (DerniereTouche == Touche::NEG)
        m_affichage = QStringLiteral("-0,");
    else if (DerniereTouche != Touche::NUMS)
        m_affichage = QStringLiteral("0,");
    Virgule = true;
    DerniereTouche = Touche::NUMS;
}

void Calculatrice::Operator_Click(QChar op) {
    m_divisionParZero = false;
    // The display as it was before this key changes it; it becomes Second if an operation
    // completes.
    AffichageTemp = m_affichage;
    // A number was just typed, so this key closes one more operand. After "C", "CE" or another
    // operator no operand is added.
    if (DerniereTouche == Touche::NUMS) ++NbOperandes;
    const QChar moins = QLatin1Char('-');
    switch (NbOperandes) {
    case 0:
        // With no operand yet, '-' is taken as the sign of the coming number and no operator is
        // recorded.
        if (op == moins && DerniereTouche != Touche::NEG) {
            m_affichage.prepend(moins);
            DerniereTouche = Touche::NEG;
        }
        break;
    case 1:
        Premier = m_affichage;
        // After another operator (but not after '='), '-' starts a negative second operand: "5 +
        // -" shows "-".
        if (op == moins && DerniereTouche != Touche::NUMS && Operateur != QLatin1Char('=')) {
            m_affichage = QString(moins);
            DerniereTouche = Touche::NEG;
        }
        break;
    default: {
        // Example: 8 + 2 + reaches this point with Premier "8," and Second "2,", and Premier
        // becomes "10".
        Second = AffichageTemp;
        const double a = valeurTexte(Premier), b = valeurTexte(Second);
        switch (Operateur.unicode()) {
        case '+':
            Premier = texteNombre(a + b);
            break;
        case '-':
            Premier = texteNombre(a - b);
            break;
        case 'X':
        // A pending '%' multiplies: 200 X 5 % = gives 200 x 0,05 = 10.
        case '%':
            Premier = texteNombre(a * b);
            break;
        case '/':
            if (b == 0)
                m_divisionParZero = true; // the running result stays as it was
            else
                Premier = texteNombre(a / b);
            break;
        case '=':
            // After '=', a newly typed number replaces the result instead of combining with it.
            Premier = Second;
            break;
        default:
            break;
        }
        m_affichage = Premier;
        // The result is now the only operand, so the next operator key completes another operation
        // with it.
        NbOperandes = 1;
        break;
    }
    }
    // A sign key is not an operator, so the pending Operateur and the kind of the last key stay as
    // set above.
    if (DerniereTouche != Touche::NEG) {
        DerniereTouche = Touche::OPS;
        Operateur = op;
    }
    // The tooltip spells Premier with the current spelling settings, even when no operation
    // completed.
    m_infobulle = ChiffreEnLettres(valeurTexte(Premier), orthographe, variante) + QLatin1Char(' ');
}

void Calculatrice::Percent_Click() {
    // Example: "50," becomes 0,5. NbOperandes rises so the next operator key applies '%'.
    m_affichage = texteNombre(valeurTexte(m_affichage) / 100);
    DerniereTouche = Touche::Ops;
    Operateur = QLatin1Char('%');
    ++NbOperandes;
    Virgule = true;
}

void Calculatrice::Cancel_Click() {
    m_affichage = QStringLiteral("0,");
    Premier = QStringLiteral("0");
    Second = QStringLiteral("0");
    // Form_Load resets everything except Premier and Second, which is why they are reset just
    // above.
    Form_Load();
}

void Calculatrice::CancelEntry_Click() {
    m_affichage = QStringLiteral("0,");
    Virgule = false;
    // Only the display is cleared; operands and the pending operator stay. The next digit starts a
    // new number, and the next operator key adds no operand unless digits were typed first.
    DerniereTouche = Touche::CE;
}

} // namespace tv
