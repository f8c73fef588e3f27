#pragma once
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/Multiplication.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace tv {

// Why a wrong digit was dropped on an arithmetic board: the few systematic
// faults that explain most of children's wrong digits in written column
// arithmetic, or `Autre` when none fits.
enum class CauseErreur {
    Autre,
    // Addition.
    RetenueOubliee,      // the carry into this column forgotten
    RetenueEnTrop,       // a carry added where none was due
    SommeColonneEntiere, // a column's whole sum written: its tens digit in a result cell
    ChiffreVoisin,       // the digit of the neighbouring column
    FaitAddition,        // an addition fact off by one or two
    // Subtraction.
    PlusPetitDuPlusGrand, // the smaller digit taken from the larger, no borrow
    EmpruntNonRendu,      // a borrow taken but not paid back in the next column
    EmpruntZero,          // a borrow across a zero of the top number
    FaitSoustraction,     // a subtraction fact off by one or two
    // Multiplication.
    DecalageOublie,        // a partial product not shifted one column
    RetenueProduitOubliee, // the carry inside a partial product forgotten
    FaitMultiplication,    // the digit of a neighbouring multiplication fact
    AdditionProduits,      // an error in adding the partial products
    // Division.
    QuotientTropGrand, // its product exceeds the partial dividend
    QuotientTropPetit, // the remainder reaches the divisor
    SoustractionReste, // a subtraction error in a partial remainder
    ChiffreAbaisse,    // the wrong digit brought down
};
constexpr int NombreCauses = int(CauseErreur::ChiffreAbaisse) + 1;

// The cause's short French name ("Retenue oubliée").
QString libelleCause(CauseErreur cause);

// An operation as a board poses it and the recording file keeps it: the module
// kind (1 addition, 2 subtraction, 3 multiplication, 4 division), NombreLignes,
// ValeurMax, and the values in the board's order (the operands top row first;
// the two factors; the divisor then the quotient).
struct OperationCalcul {
    int module = 0;
    int nombreLignes = 0;
    double valeurMax = 0;
    QList<double> operandes;
    bool operator==(const OperationCalcul&) const = default;
};

// The answer cells' families: `resultat` (addition, subtraction,
// multiplication), `inter` (partial products, remainders and brought-down
// digits) and `quotient`.
enum class FamilleCase { Resultat, Inter, Quotient };
QString nomFamilleCase(FamilleCase f);
std::optional<FamilleCase> familleCase(const QString& nom);

struct Diagnostic {
    CauseErreur cause = CauseErreur::Autre;
    // One short sentence for the pupil; empty for `Autre`.
    QString aide;
};

// Explains wrong digits of one operation. The operation is laid out once with
// the boards' own layout code, so a cell expects here exactly the digit it
// expects on the board; each column's carries, borrows, partial dividends and
// products are then worked out from the digits the cells hold.
class DiagnosticErreur {
public:
    explicit DiagnosticErreur(const OperationCalcul& operation);

    const OperationCalcul& operation() const { return m_operation; }
    // The operation could be laid out: its cells are known.
    bool valide() const { return m_valide; }
    // The digit a cell expects, -1 when it is not an answer cell of this layout.
    int attendu(FamilleCase f, int index) const;
    // The most likely cause of `chiffre` dropped on a cell. `Autre` when the
    // digit is the right one, when the cell is not an answer cell, or when no
    // known fault gives that digit.
    Diagnostic expliquer(FamilleCase f, int index, int chiffre) const;

private:
    Diagnostic colonneAddition(int k, int g) const;
    Diagnostic colonneSoustraction(int k, int g) const;
    Diagnostic interMultiplication(int index, int g) const;
    Diagnostic resultatMultiplication(int index, int g) const;
    Diagnostic quotientDivision(int index, int g) const;
    Diagnostic interDivision(int index, int g) const;
    bool chiffreVoisin(int k, int g) const;
    // Division: the last column of step k's product row, and the digit that the
    // partial dividend of step k has in column c (-1 for none).
    int derniereColonne(int k) const;
    int chiffreHaut(int k, int c) const;
    qint64 dividendePartiel(int k) const;

    OperationCalcul m_operation;
    bool m_valide = false;
    // Addition and subtraction, by column (0 = units): each operand row's
    // digit (-1 where the row has none) and the result cell's expected digit.
    QList<std::array<int, 11>> m_lignes;
    std::array<int, 11> m_resultat{};
    // Addition: the carry into each column; subtraction: the borrow.
    std::array<int, 12> m_report{};
    bool m_avecRetenue = false;
    // Multiplication.
    DispositionMulti m_multi;
    // Division.
    Division m_division;
};

} // namespace tv
