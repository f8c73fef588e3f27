#pragma once
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/Multiplication.h"

#include <QList>
#include <QMap>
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
    // Subtraction, added later.
    EmpruntEnBas,   // the borrow's 1 taken off the bottom digit instead of added to it
    CalculAvecZero, // N - 0 written 0, or 0 - N written 0
    // Added with the procedures classrooms meet most.
    EmpruntEnTrop,       // a borrow taken in a column that needs none
    SensInverse,         // an addition done from the left
    RetenueAvantProduit, // the carry added to the digit before multiplying
    ZeroQuotientOublie,  // the 0 of the quotient left out
};
constexpr int NombreCauses = int(CauseErreur::ZeroQuotientOublie) + 1;

// How the class is taught to subtract: by compensation (ten added to the top
// digit, one to the next bottom digit) or by decomposition (a unit of the next
// column broken into ten).
enum class MethodeSoustraction { Compensation, Cassage };

// The cause's short French name ("Retenue oubliée").
QString libelleCause(CauseErreur cause);

// The buggy procedures of children's written arithmetic that the classifier
// knows (Brown & Burton, VanLehn, Young & O'Shea and the studies of
// multiplication and long division). Each one, applied to an operation and to
// the digits a pupil already wrote, gives the digit the pupil following it
// writes in a cell; it "acts" in a cell where that digit is not the right one.
enum class Procedure {
    Aucune,
    // Addition.
    RetenueOubliee, // never adds the carry
    RetenueEcrite,  // writes each column's whole sum, the next columns shifted
    RetenueGardee,  // once a column carried, adds 1 to every following column
    // Subtraction (also the remainders of a division).
    PlusPetitDuPlusGrand, // takes the smaller digit from the larger, never borrows
    EmpruntNonRendu,      // borrows but never takes the 1 off the next column
    EmpruntEnBas,         // takes the borrow's 1 off the bottom digit
    EmpruntZeroSansSuite, // the 0 becomes 9, the digit after it keeps its value
    EmpruntArreteAuZero,  // borrowing from a 0 changes nothing
    EmpruntSauteLeZero,   // skips the 0, which stays 0, and decrements the next digit
    MoinsZeroDonneZero,   // N - 0 = 0
    ZeroMoinsDonneZero,   // 0 - N = 0
    // Multiplication (also the products of a division).
    DecalageOublie,        // the partial products written under the units
    RetenueProduitOubliee, // the carries inside a product forgotten
    AdditionSansRetenue,   // the partial products added without carries
    // Division.
    QuotientPlusUn,  // a quotient digit too big
    QuotientMoinsUn, // a quotient digit too small
    AbaisseVoisin,   // brings down the dividend's digit on the left
    AbaisseSuivant,  // brings down the digit after the right one
    // Added with the errors classrooms meet most.
    RetenueToujours,     // addition: a carry of 1 added in every column after the units
    AdditionGauche,      // addition: from the left, each carry going to the right
    EmpruntPartout,      // subtraction: borrows in every column but the last
    ErreurTable,         // multiplication: the product of a neighbouring fact of the table
    RetenueAvantProduit, // multiplication: the carry added to the digit, then multiplied
    QuotientZeroOublie,  // division: no 0 in the quotient, the next digit brought down too
};
constexpr int NombreProcedures = int(Procedure::QuotientZeroOublie) + 1;

// What a pupil following the procedure does, in French: "Oublie la retenue".
// Compensation and decomposition name some procedures differently.
QString libelleProcedure(Procedure p, MethodeSoustraction m = MethodeSoustraction::Compensation);
// The teaching chosen in the settings (Paramètres, Mathématiques).
MethodeSoustraction methodeSoustractionReglee();
// The operations on which it shows, agreeing with `nombre`: "additions avec retenue".
QString occasionsProcedure(Procedure p, int nombre = 2);
CauseErreur causeProcedure(Procedure p);
// The board it shows on (1 addition ... 4 division; the first when several).
int moduleProcedure(Procedure p);
// Whether the procedure is met where subtraction is taught that way.
bool procedureEnseignee(Procedure p, MethodeSoustraction m);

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

// One answer cell.
struct CleCase {
    FamilleCase famille = FamilleCase::Resultat;
    int index = 0;
    auto operator<=>(const CleCase&) const = default;
};
// The digits a pupil placed so far on an operation's answer cells.
using ChiffresPlaces = QMap<CleCase, int>;

// The explanation of one wrong digit among those a pupil placed.
struct DiagnosticCase {
    CleCase cellule;
    int chiffre = 0; // the digit placed
    int attendu = 0; // the right one
    CauseErreur cause = CauseErreur::Autre;
    Procedure procedure = Procedure::Aucune;
    // The digit is what the right procedure gives from the pupil's own earlier
    // wrong digits: it follows from them and is no new error. `cause` and
    // `procedure` are then those of the first wrong digit it follows from.
    bool consequence = false;
    // How many of the operation's wrong digits (consequences left out) the
    // procedure explains.
    int appuis = 0;
    // The sentence for the pupil: `affirmation` once the procedure explains
    // two digits, `question` on one; both empty for `Autre`. A consequence
    // gets only its `affirmation`, which says so. `affirmation` is also empty
    // where the board does not show what it would state.
    QString affirmation;
    QString question;
    // A carry the pupil wrote, or left out, in the carry cells speaks for the
    // procedure too: with one digit it is named as with two.
    bool appuiRetenue = false;
    // The procedure's sentence holds whatever the cause (a table fact, a
    // quotient digit too big): said plainly from the first digit.
    bool certain = false;
    QString aide() const {
        return appuis >= 2 || appuiRetenue || consequence || (certain && !affirmation.isEmpty())
                   ? affirmation
                   : question;
    }
};

// The carries of one operation: whether the board offered its carry cells
// ("Retenues : cases pour les écrire") and the digit the pupil left in each
// (addition: by column, 1 = tens; an emptied cell is absent).
struct RetenuesPlacees {
    bool offertes = false;
    QMap<int, int> chiffres;
    bool operator==(const RetenuesPlacees&) const = default;
};

// Explains wrong digits of one operation. The operation is laid out once with
// the boards' own layout code, so a cell expects here exactly the digit it
// expects on the board; each column's carries, borrows, partial dividends and
// products are then worked out from the digits the cells hold.
class DiagnosticErreur {
public:
    explicit DiagnosticErreur(const OperationCalcul& operation,
                              MethodeSoustraction methode = MethodeSoustraction::Compensation);

    const OperationCalcul& operation() const { return m_operation; }
    // The operation could be laid out: its cells are known.
    bool valide() const { return m_valide; }
    // The digit a cell expects, -1 when it is not an answer cell of this layout.
    int attendu(FamilleCase f, int index) const;
    // The most likely cause of `chiffre` dropped on a cell. `Autre` when the
    // digit is the right one, when the cell is not an answer cell, or when no
    // known fault gives that digit.
    // Only that cell is taken as placed, so no other digit speaks for or
    // against a procedure; the evidence is one digit, so `aide` is the
    // procedure's question.
    Diagnostic expliquer(FamilleCase f, int index, int chiffre) const;

    // Explains every wrong digit of `places` (cells that are no answer cell of
    // this layout are ignored), in the order the pupil writes the cells.
    QList<DiagnosticCase> expliquerTout(const ChiffresPlaces& places) const;
    // The same, the carries the pupil wrote taken as evidence: a wrong digit
    // whose procedure his carry cells agree with (no carry where a forgotten
    // carry acts, a carry where a kept one acts) gets `appuiRetenue`.
    QList<DiagnosticCase> expliquerTout(const ChiffresPlaces& places,
                                        const RetenuesPlacees& retenues) const;
    // The carry cells the boards lay out for this operation (addition: by
    // column, 1 = tens; multiplication: 6(i - 1) + k over digit k of line i),
    // and the carry due in each; -1 for no such cell.
    QList<int> colonnesRetenue() const;
    int retenueDue(int cle) const;
    // The sentence for a carry `chiffre` written in cell `cle` when it is not
    // the carry due there: the column on its right, its digits and their sum
    // or product, as a question where a carry is due. Empty for a right
    // carry, or a cell this layout does not have.
    QString aideRetenue(int cle, int chiffre) const;
    // The answer cells in the order a pupil writes them: addition and
    // subtraction from the units; multiplication line by line, then the
    // result; division step by step (quotient digit, product, remainder, the
    // digit brought down).
    QList<CleCase> ordreEcriture() const;
    // The procedure acts somewhere on this operation written by it alone.
    bool procedureAgit(Procedure p) const;
    // The whole answer a pupil following `p` writes, the right procedure
    // filling every cell where `p` does not act (from the digits written so
    // far, so later cells follow from its wrong digits).
    ChiffresPlaces reponseProcedure(Procedure p) const;

private:
    struct Cellule {
        CleCase cle;
        int attendu = 0;
        int colonne = 0; // column on the board (0 = units) for columns, lines and results
        int ligne = 0;   // multiplication: the partial product line (1...), 0 for the result
        int etape = 0;   // division: the step (1...)
        enum Genre { Colonne, LigneProduit, ResultatProduit, Quotient, Produit, Reste, Abaisse };
        Genre genre = Colonne;
    };
    void poserCellules();
    int position(const CleCase& c) const;
    // The pupil's digits in writing order: a placed digit where there is one,
    // otherwise what the right procedure gives from the earlier digits.
    QList<int> etatDe(const ChiffresPlaces& places) const;
    // The digit the right procedure writes in cell `pos` from the digits
    // before it in `etat` (the partial products' sum, a division's step).
    int suite(int pos, const QList<int>& etat) const;
    // The digit procedure `p` writes there, when it is not `suite`'s.
    std::optional<int> agit(Procedure p, int pos, const QList<int>& etat) const;
    // The procedure's sentence about cell `pos`, empty where the board does
    // not show what it would state (`place`: the cells the pupil filled).
    QString affirmation(Procedure p, int pos, const QList<int>& etat,
                        const QList<bool>& place) const;
    QString question(Procedure p, int pos) const;
    // The module's procedures, the more specific first.
    QList<Procedure> proceduresDuModule() const;
    // Addition and subtraction: the digits of the result a procedure writes,
    // by column.
    std::array<int, 11> colonnesProcedure(Procedure p) const;
    // Division: the partial dividend of step k and the number an `inter` row
    // reads, from `etat`; step k's top and product digits in column c; the
    // dividend's digit in a column (-1 for none); whether the pupil filled
    // every cell of step k's partial dividend.
    qint64 dividendeEtat(int k, const QList<int>& etat) const;
    qint64 ligneEtat(int ligneInter, const QList<int>& etat) const;
    int hautReste(int k, int c, const QList<int>& etat) const;
    int basReste(int k, int c, const QList<int>& etat) const;
    int chiffreDividende(int colonne) const;
    bool dividendeVisible(int k, const QList<bool>& place) const;

    OperationCalcul m_operation;
    MethodeSoustraction m_methode = MethodeSoustraction::Compensation;
    bool m_valide = false;
    // Addition and subtraction, by column (0 = units): each operand row's
    // digit (-1 where the row has none) and the result cell's expected digit.
    QList<std::array<int, 11>> m_lignes;
    std::array<int, 11> m_resultat{};
    // Addition: the carry into each column; subtraction: the borrow.
    std::array<int, 12> m_report{};
    // The carry cells of the boards' layout and the carry due in each.
    QMap<int, int> m_retenuesDues;
    bool m_avecRetenue = false;
    QList<Cellule> m_cases; // in writing order
    QMap<CleCase, int> m_positions;
    std::array<int, 6> m_fin{}; // division: the last column of each step (1...)
    // Multiplication.
    DispositionMulti m_multi;
    // Division.
    Division m_division;
};

// A hint as the board's bubble shows it: over 30 characters, on two lines
// (three over 56) cut at the blanks nearest even shares where the next line
// starts with a letter and no number is parted from its word (PartieCalcul.cpp).
QString bulleDeuxLignes(const QString& phrase);

// What one board's bubble says about the wrong digits of a session. A
// procedure that explains a single wrong digit of the pupil gets its hint as a
// question, asked once; from the second digit it explains (in this operation
// or an earlier one on the board) its hint is said plainly. A digit that only
// follows from an earlier wrong one says so.
class SuiviAide {
public:
    // The sentence for the wrong digit just dropped on `cellule`, the board
    // holding `places`; empty when nothing true can be said beyond "Recommence!".
    QString aide(const DiagnosticErreur& d, const ChiffresPlaces& places, const CleCase& cellule,
                 const RetenuesPlacees& retenues = {});

private:
    OperationCalcul m_operation;
    QMap<CleCase, Procedure> m_courante;         // the current operation's explained cells
    std::array<int, NombreProcedures> m_avant{}; // digits explained on earlier operations
    std::array<bool, NombreProcedures> m_questionPosee{};
};

} // namespace tv
