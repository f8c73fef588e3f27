#pragma once
#include "arithmetic/model/Addition.h"

#include <QLineF>
#include <optional>

namespace tv {

// The product a multiplication board poses, and where it came from.
struct OperationMulti {
    SourceOperation source = SourceOperation::Hasard;
    double facteur1 = 0, facteur2 = 0;
    int nombreLignes = 0; // NombreLignes as the board keeps it (2, or 0)
    double valeurMax = 0;
    int L = 1; // digits of the second factor the layout is built for
    bool nouvelle() const { return source != SourceOperation::Projection; }
};

// Takes the factors from the first source that applies:
// - replay: Operande(0) and (1) of the recording buffer, nLigne, the bound from
//   nTaille, L = the second factor's digits;
// - an imposed list with rows: sub-items 1 and 2 of the selected row, two rows,
//   the bound from the length of sub-item 2, L = the second factor's digits;
// - otherwise L = the digits of `valeurMax`, each factor drawn as the whole part
//   of valeurMax x r until it has L digits.
// `nombreLignes` is the value the board found: 2 stays 2 (or more becomes 2), less
// becomes 0.
OperationMulti tirerMultiplication(bool projection, const EnregMagneto& tampon,
                                   const ListeImposee* liste, int nombreLignes, double valeurMax,
                                   const Hasard& hasard);

// "Multiplie douze par trois."
QString consigneMultiplication(double facteur1, double facteur2);

// The partial product of line i (1 = units digit of the second factor) as the
// board writes it: its digits, or L zeros when it is 0.
QString produitPartiel(double facteur1, double facteur2, int i, int L);

// The three arrangements: A for a one-digit second factor (no intermediate
// lines), B for two or three digits, C for four or five.
enum class Arrangement { A, B, C };
Arrangement arrangementPour(int L);

// Where a multiplication goes on the board.
struct DispositionMulti {
    bool valide = false; // factors of at most five digits, everything on the zone
    Arrangement arrangement = Arrangement::A;
    int chiffresMax = 0; // d: digits of the bound
    QSizeF tuile;        // W x H
    geometrie::Jeu jeu = geometrie::Grand;
    double uniteGauche = 0;      // U
    QList<CasePlacee> chiffres;  // chiffre(5r + p)
    QList<CasePlacee> inter;     // inter(6(i - 1) + k) with its expected digit
    QList<CasePlacee> resultats; // resultat(j) under a digit of the product
    int NbChiffreInter = 0;
    QRectF signe;
    QLineF barre;                        // `Ligne`, under the factors
    std::optional<QLineF> barreResultat; // `LigneResultat`, over the result (B and C)
    double produit = 0;
    // Carry cells ("Retenues : cases pour les écrire"): retenue(6(i - 1) + k)
    // above digit k of partial product i (the result's digits for A), its
    // `chiffre` the carry due there ("0" for none).
    QList<CasePlacee> retenues;

    double gaucheColonne(int k) const { return uniteGauche - k * (tuile.width() + 3); }
};

// Sized from both factors and the product: the sign's column left of the wider
// factor (and of the bound's digits), the columns of the staircase and of the
// product on the zone; the tiles are the largest template whose rows (factors,
// one line per digit of the second factor, result) fit between the bubble and
// the instruction line, the bar leaving its design height only as much as that
// needs. A line of zeros (a 0 in the second factor) is kept and written with L
// zeros, like any other line. `valide` is false unless everything lies in
// zoneOperation.
// With `retenues` the rows also leave room for a row of carry cells above
// each line (placerRetenues), so the tiles may be a template smaller.
DispositionMulti disposerMultiplication(double facteur1, double facteur2, double valeurMax, int L,
                                        bool retenues = false);

// The carry into digit k (1 = units) of multiplicande x chiffre.
int retenueMultiplication(double multiplicande, int chiffre, int k);

// Adds the carry cells to a valid multiplication layout: above every digit
// but the units of each partial product (of the result for A) that the first
// factor's digits produce, a cell half a tile each way. Each line moves down
// to make room above it, the whole layout first moving up as far as the zone
// lets it; when the room is not there, it stays as it was and takes no carry
// cell.
void placerRetenues(DispositionMulti& d, double facteur1, double facteur2);

} // namespace tv
