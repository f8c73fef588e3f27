#pragma once
#include <QRectF>
#include <QSizeF>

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

// The keypad: index (0 to 11, tags "0".."9", "C", "P") to place, a telephone
// keypad of rows 1-2-3, 4-5-6, 7-8-9 and P-0-C.
QRectF cadreClavier(int index, double hautPremiereLigne = 3735);

} // namespace tv::geometrie
