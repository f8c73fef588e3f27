#pragma once
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/Operation.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>

namespace tv {

class ListeImposee;
struct EnregMagneto;

// The operation a division board poses, and where it came from.
struct OperationDivision {
    SourceOperation source = SourceOperation::Hasard;
    double diviseur = 0;
    double quotient = 0;
    int nombreLignes = 0; // kept for the record and the result entry only
    double valeurMax = 0;
    // Why an imposed or replayed operation cannot be posed; empty when it can.
    QString refus;

    bool valide() const { return refus.isEmpty(); }
    double dividende() const { return diviseur * quotient; }
    // A new operation: counted in "NbOperation" and recorded (not a replay, and
    // not an imposed row that was refused).
    bool nouvelle() const { return source != SourceOperation::Projection && valide(); }
};

// Bound of the division's random values for the "Hasard" index: 9, 99, 999, and
// 9999 from index 3 on.
double valeurMaxDivision(int indexHasard);

// Draws a divisor and a quotient under `valeurMax` (9, 99, 999 or 9999): the
// divisor from 1 to valeurMax - 1; with 9, the quotient from 1 to 8; otherwise a
// remainder of valeurMax by a random number, drawn again until it has one to
// three digits, none of them 0, and the dividend has at most seven digits.
// Returns {divisor, quotient}.
std::pair<double, double> genererDivision(double valeurMax, const Hasard& hasard);

// Takes the operation from the first source that applies: the recording buffer
// during a replay (Operande(0) the divisor, Operande(1) the quotient), the
// selected row of an imposed list (Valeur1 the dividend, Valeur2 the divisor),
// else a draw. An imposed or replayed operation that the board cannot lay out
// (divisor 0, a division that is not exact, values that are not whole numbers,
// or more than the board holds) comes back with `refus` set.
OperationDivision tirerDivision(bool projection, const EnregMagneto& tampon,
                                const ListeImposee* liste, int nombreLignes, int indexHasard,
                                const Hasard& hasard);

// Why a division cannot be laid out on the board, or an empty text when it can:
// a whole divisor of 1 to 6 digits, a whole quotient of 1 to 4 digits (four steps)
// and a dividend of at most 8 digits.
QString refusDivision(double dividende, double diviseur);

// "Divise mille cinquante-trois par neuf."
QString consigneDivision(double dividende, double diviseur);

// The written division laid out in the French way, cell by cell, with no
// widgets: the dividend at the top left, the divisor at the top right over its
// bar, the quotient under that bar, and under the dividend for each quotient
// digit the partial product, the remainder and the brought-down digit.
//
// Every cell carries a tag (its digit, or a blank when unused), what it shows
// now and its place in board units. The answer cells are the shown `quotient`
// and `inter` cells whose tag is a digit; `NbCases` counts those that do not yet
// hold their right digit.
class Division {
public:
    enum Famille { Dividende, Diviseur, Quotient, Inter };
    static constexpr int NbDividende = 8;
    static constexpr int NbDiviseur = 7;
    static constexpr int NbQuotient = 7;
    static constexpr int NbInter = 64;
    static constexpr int LignesInter = 8;
    static constexpr int Etapes = 4;

    struct Case {
        QChar tag = ' ';     // the expected digit (or the digit shown, dividend and divisor)
        QChar affiche = ' '; // the digit the cell shows, a blank for the empty-cell picture
        bool visible = false;
        bool actif = false;
    };

    struct Trait {
        QLineF ligne; // at the design places
        bool visible = false;
    };

    // What a dropped tile did to a cell.
    enum class Effet {
        Rien,  // not an answer cell, or a tile this cell does not take
        Vide,  // "C" or "P" emptied a quotient cell
        Juste, // the right digit
        Faux,  // a wrong digit, left shown in the cell
    };
    struct Depot {
        Effet effet = Effet::Rien;
        int attendu = 0;       // the cell's expected digit
        bool nouvelle = false; // a right digit where the cell did not hold one
        bool couverte = false; // the cell held its right digit and no longer does
    };

    Division();

    static int nombre(Famille f);
    static QString nomFamille(Famille f);
    // Side of every cell: 390 twips square.
    static QSizeF tailleCase();
    // Design place of a cell, in units.
    static QRectF placeDessin(Famille f, int index);

    // Every cell blank, hidden and at its design place; the bars hidden; the
    // values and NbCases at 0.
    void reinitialiser();
    // Lays out divisor x quotient. When the board cannot hold it (see
    // refusDivision) nothing is laid out and false comes back.
    bool disposer(double diviseur, double quotient);
    bool valide() const { return m_valide; }

    // Shows every `inter` and `quotient` cell whose tag is a digit; NbCases
    // becomes their number. Returns it.
    int CompterCases();
    // The number written by the tags of row `ligne` of `inter`.
    double LigneInter(int ligne) const;
    // Going back from `index` over at most eight `inter` cells, the last one
    // whose tag is not a blank; 0 when none is.
    int DerniereCase(int index) const;
    // Moves the laid-out operation towards the middle of the board: DecalageX to
    // the left, DecalageY down, DecalageY kept so that the rows stay between the
    // bubble and the instruction line (zoneOperation). Computed from the design
    // places, so running it again changes nothing.
    void CentrerCases();
    // Puts every cell and bar back at its design place.
    void RestoreCases();
    bool centre() const { return m_centre; }

    const Case& cellule(Famille f, int index) const;
    // Current place of a cell, the shift included.
    QRectF cadre(Famille f, int index) const;
    bool estReponse(Famille f, int index) const;
    // The digit a cell expects, -1 when it is not an answer cell.
    int attendu(Famille f, int index) const;
    int nombreReponses() const;
    // Every answer cell holds its right digit.
    bool complete() const { return NbCases == 0 && m_valide; }

    // A tile tagged `tag` dropped on a cell: a digit shows in an answer cell and
    // is judged; "C" or "P" empties a quotient cell and changes nothing on an
    // `inter` cell; anything else changes nothing. NbCases follows what the
    // cells hold, so a right digit dropped again does not count twice and
    // covering a right digit counts the cell again.
    Depot deposer(Famille f, int index, const QString& tag);

    // The bars, shift included: `Ligne` under the divisor, `VLine`, and the four
    // subtraction bars LHorizon1 to LHorizon4 (index 0 to 3).
    Trait Ligne() const { return decale(m_ligne); }
    Trait VLine() const { return decale(m_vline); }
    Trait LHorizon(int k) const;
    int etapes() const { return m_etapes; }
    // Number of the `inter` row of the last remainder laid out, -1 when none.
    int derniereLigneReste() const { return m_etapes > 0 ? 2 * m_etapes - 1 : -1; }

    double ValDiviseur = 0;
    double ValQuotient = 0;
    double ValDividende = 0;
    QStringList Produits; // q_k x divisor, k = 1 to n
    int NbCases = 0;      // answer cells still without their right digit
    // Right digits placed in this operation: a drop that puts the right digit
    // where it was not. A cell counts again only after losing its right digit.
    int Justes = 0;
    double DecalageX = 0;
    double DecalageY = 0;

private:
    Case& ref(Famille f, int index);
    void poserCase(Famille f, int index, QChar tag, bool reponse);
    void poserLigne(int ligne, const QString& chiffres, int derniereColonne);
    Trait decale(Trait t) const;

    std::array<Case, NbDividende> m_dividende;
    std::array<Case, NbDiviseur> m_diviseur;
    std::array<Case, NbQuotient> m_quotient;
    std::array<Case, NbInter> m_inter;
    Trait m_ligne, m_vline;
    std::array<Trait, Etapes> m_horizon;
    int m_etapes = 0;
    bool m_valide = false;
    bool m_centre = false;
};

} // namespace tv
