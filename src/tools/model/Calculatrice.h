#pragma once
#include "arithmetic/model/ChiffreLettres.h"

#include <QString>

namespace tv {

// The pocket calculator's engine: a display text with the decimal comma and the
// key state machine. The window only draws `affichage()` and forwards clicks.
class Calculatrice {
public:
    // The kind of the last key.
    enum class Touche { NONE, NUMS, OPS, NEG, CE, Ops };

    Calculatrice() { Form_Load(); }

    // Load step: no operand, no pending operator, "0," shown.
    void Form_Load();
    // Keys. `op` is one of '/', '+', 'X', '-', '='.
    void Number_Click(int chiffre);
    void Decimal_Click();
    void Operator_Click(QChar op);
    void Percent_Click();
    void Cancel_Click();      // "C"
    void CancelEntry_Click(); // "CE"

    QString affichage() const { return m_affichage; }
    // The display's tooltip: the running result in words and one blank; empty
    // until the first operator key after opening or "C".
    QString infobulle() const { return m_infobulle; }
    // Set by the last operator key when it asked to divide by 0 ("Division par
    // zéro."); the running result was kept.
    bool divisionParZero() const { return m_divisionParZero; }

    Orthographe orthographe = Orthographe::Traditionnelle;
    Variante variante = Variante::France;

    // State, named as in the window's design.
    QString Premier = QStringLiteral("0");
    QString Second = QStringLiteral("0");
    bool Virgule = false;
    int NbOperandes = 0;
    Touche DerniereTouche = Touche::NONE;
    QChar Operateur = QLatin1Char(' ');
    QString AffichageTemp;

    // A computed number as the display shows it: "3", "12,5", "-0,25".
    static QString texteNombre(double valeur);
    // A display text read as a number, the comma as decimal separator: "7," is 7,
    // "-" and "" are 0.
    static double valeurTexte(const QString& texte);

    // Digits a typed number may hold; further digit keys are ignored.
    static constexpr int ChiffresMax = 15;

private:
    QString m_affichage;
    QString m_infobulle;
    bool m_divisionParZero = false;
};

} // namespace tv
