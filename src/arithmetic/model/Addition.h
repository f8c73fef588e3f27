#pragma once
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/Operation.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <array>

namespace tv {

class ListeImposee;
struct EnregMagneto;

// The operation an addition board poses, and where it came from.
struct OperationPosee {
    SourceOperation source = SourceOperation::Hasard;
    int nombreLignes = 0;
    double valeurMax = 0;
    std::array<double, 6> operandes{};
    bool permutee = false; // an imposed subtraction posed with its two values swapped
    // A new operation: counted in "NbOperation" and recorded (not a replay).
    bool nouvelle() const { return source != SourceOperation::Projection; }
};

// Takes the operands from the first source that applies:
// - replay (`projection`): rows and operands from the recording buffer, the bound
//   from its nTaille;
// - an imposed list with rows: two rows, sub-items 1 and 2 of the selected row,
//   the bound from the length of sub-item 2 (45 + 7 gives 1);
// - otherwise `nombreLignes` operands, each the whole part of valeurMax x r.
OperationPosee tirerAddition(bool projection, const EnregMagneto& tampon, const ListeImposee* liste,
                             int nombreLignes, double valeurMax, const Hasard& hasard);

// The instruction of the status message: "Additionne trois cent cinq et dix-sept.";
// only the first two operands are named.
QString consigneAddition(const std::array<double, 6>& operandes);

// One tile or cell placed by the layout, in board units.
struct CasePlacee {
    int index = 0;
    QRectF cadre;
    QString chiffre; // the digit shown (operand tile) or expected (result cell)
};

// Where a column operation of n rows (addition, subtraction) goes on the board.
struct DispositionColonnes {
    bool valide = false; // 2 to 5 rows of whole numbers that fit the positions and the
                         // board, result >= 0
    int nombreLignes = 0;
    int chiffresMax = 0; // d: digits of the bound
    // The column of the sign and of the bar's left end: d, or more when an
    // operand or the result is wider than the bound (an imposed row).
    int colonnes = 0;
    QSizeF tuile; // W x H
    geometrie::Jeu jeuChiffres = geometrie::Grand;
    geometrie::Jeu jeuVide = geometrie::Grand;
    QList<CasePlacee> chiffres;  // chiffre(Pr + p) holding a digit, top row first (P positions)
    QList<CasePlacee> resultats; // resultat(i) under a digit of the sum, leftmost first
    double barreY = 0, barreX1 = 0, barreX2 = 0;
    QRectF signe;     // the operation sign
    double somme = 0; // the result laid out (the sum, or the difference)

    // Left edge of the column k places left of the units column.
    double gaucheColonne(int k) const { return uniteGauche - k * (tuile.width() + 3); }
    double uniteGauche = 0; // U

    // Carry cells (addition, "Retenues : cases pour les écrire"): retenue(k)
    // above column k (1 = tens), its `chiffre` the carry due there ("0" for none).
    QList<CasePlacee> retenues;
};

using DispositionAddition = DispositionColonnes;

// The plus sign's design size in units (345 x 330 twips).
QSizeF tailleSigneAddition();
// The bar's height (4005 twips).
double hauteurBarreAddition();

// Lays out n operand rows and the result cells with the rules shared by the
// addition and subtraction boards, placed by `modele`: each operand right-aligned
// in the model's positions, the bar over the widest operand allowed plus the
// sign's column, one empty cell under each digit of `resultat`.
// The layout is sized from the bound, every operand and the result: the sign's
// column stands left of the widest of them (the first row may reach into it by
// one digit when the others keep to the bound, as the subtraction's draw does),
// the tiles shrink to the next template when the columns would not fit, and the
// layout is refused (`valide` false) unless every cell lies in zoneOperation.
DispositionColonnes disposerColonnes(const geometrie::ModelePlanche& modele, int nombreLignes,
                                     double valeurMax, const std::array<double, 6>& operandes,
                                     double resultat);

DispositionAddition disposerAddition(int nombreLignes, double valeurMax,
                                     const std::array<double, 6>& operandes);

// The carry into column k (1 = tens) of the column addition of the first n
// operands: what the columns to its right leave over.
int retenueAddition(const std::array<double, 6>& operandes, int n, int k);

// Adds the carry cells to a valid addition layout: a small cell, half a tile
// each way, above the top row of every column left of the units where an
// operand has a digit. When they would reach into the bubble, the whole layout
// moves down just enough; when it cannot (its result would leave the zone) it
// stays as it was and takes no carry cell, so the cells never cost a layout.
void placerRetenues(DispositionColonnes& d, const geometrie::ModelePlanche& modele,
                    const std::array<double, 6>& operandes);

} // namespace tv
