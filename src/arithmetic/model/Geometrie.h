#pragma once
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <array>
#include <optional>

// The drawing space of the arithmetic boards: 700 units across and 639.32 down
// over a design of 9705 x 6585 twips (15 twips to the pixel at 96 dpi).
namespace tv::geometrie {

constexpr double LargeurUnites = 700;
constexpr double HauteurUnites = 639.32;
constexpr double LargeurTwips = 9705;
constexpr double HauteurTwips = 6585;
constexpr double TwipsParUniteX = LargeurTwips / LargeurUnites; // 13.86429
constexpr double TwipsParUniteY = HauteurTwips / HauteurUnites; // 10.30001
constexpr double TwipsParPixel = 15;

constexpr double ux(double twips) {
    return twips / TwipsParUniteX;
}
constexpr double uy(double twips) {
    return twips / TwipsParUniteY;
}
// A design rectangle in twips, in units.
constexpr QRectF depuisTwips(double gauche, double haut, double largeur, double hauteur) {
    return QRectF(ux(gauche), uy(haut), ux(largeur), uy(hauteur));
}

// The picture sets of frmTemp: the index of a set's first picture.
enum Jeu { Petit = 0, Grand = 12, Moyen = 24 };
// Side of a set's pictures in twips: 435, 825, 675.
int coteJeu(Jeu jeu);
// The set of a dropped digit, by the cell's width cut to a whole number: the
// large set at 59 (two rows), the medium one at 46 (three rows), else the small one.
Jeu jeuPourLargeur(double largeurUnites);
// Index of a tag's picture in frmTemp.Numero: "0".."9", "C" (10), "P" (11); -1 otherwise.
int indexImage(const QString& tag);

// Size and place templates of the addition board.
constexpr QRectF Tmp0 = depuisTwips(4680, 1305, 390, 390);
constexpr QSizeF Tmp1 = QSizeF(ux(825), uy(825));
constexpr QSizeF Tmp2 = QSizeF(ux(645), uy(660));
constexpr QSizeF Tmp3 = QSizeF(ux(510), uy(525));

// Tops of the keypad's four rows in twips: evenly spaced on most boards, the
// multiplication board's rows are not.
using HautsClavier = std::array<double, 4>;
constexpr HautsClavier ClavierAddition{3735, 4185, 4635, 5085};
constexpr HautsClavier ClavierMultiplication{3765, 4185, 4605, 5040};

// The keypad: index (0 to 11, tags "0".."9", "C", "P") to place, a telephone
// keypad of rows 1-2-3, 4-5-6, 7-8-9 and P-0-C.
QRectF cadreClavier(int index, double hautPremiereLigne = 3735);
QRectF cadreClavier(int index, const HautsClavier& hauts);

// The picture sets of a column layout for 2, 3, 4 and 5 rows: operand tiles and
// empty cells.
struct JeuxLignes {
    std::array<Jeu, 4> chiffres{Grand, Moyen, Grand, Petit};
    std::array<Jeu, 4> vides{Grand, Moyen, Grand, Petit};
    Jeu chiffresPour(int n) const { return chiffres[size_t(qBound(2, n, 5) - 2)]; }
    Jeu videPour(int n) const { return vides[size_t(qBound(2, n, 5) - 2)]; }
};

// What places a board's controls: the rules of a column layout (addition and
// subtraction share them with other values) and the places of the keypad and of
// the two labels. Every length is in units unless its name says twips.
struct ModelePlanche {
    int positions = 5;               // digit positions of an operand row
    QRectF tmp0;                     // the Tmp0 template: size of the smallest tiles, anchor
    double barre = 0;                // height of the bar under the operands
    QSizeF signe;                    // the operation sign's size
    std::optional<double> hautSigne; // its fixed top; level with the last row when empty
    JeuxLignes jeux;
    HautsClavier clavier = ClavierAddition;
    QRectF texte;   // the `Texte` label
    QRectF message; // `Message` at its design place (left, top)
};

// The addition board's and the subtraction board's models (the division board
// places its keypad and labels as the addition board does).
const ModelePlanche& modeleAddition();
const ModelePlanche& modeleSoustraction();
const ModelePlanche& modeleMultiplication();

// The lowest the teacher's speech bubble reaches: its label stands 12 above the
// message's top (at most 45) and is 1250 twips high.
constexpr double BasBulle = 45 - 12 + uy(1250);
// The left edge of the pupil's desk that holds the keypad and the buttons.
constexpr double GauchePupitre = ux(6540);

// Where an operation's cells, signs and bars may stand on a board: under the
// bubble (and the logo), left of the desk, above the instruction line `Texte`,
// with a small margin all round. Every layout a board accepts lies inside it.
QRectF zoneOperation(const ModelePlanche& modele);

} // namespace tv::geometrie
