/*
 * Turns the boards' fixed twip design into unit rectangles: picture-set sides, keypad tile places
 * and each board's layout model. Each model is built once, on its first call, and kept in a
 * function-local static. The operation zone is derived from a model's instruction label together
 * with the fixed bubble and desk bounds.
 */
#include "Geometrie.h"

#include <QString>
#include <cmath>

namespace tv::geometrie {

int coteJeu(Jeu jeu) {
    switch (jeu) {
    case Grand:
        return 825;
    case Moyen:
        return 675;
    default:
        return 435;
    }
}

Jeu jeuPourLargeur(double largeurUnites) {
    // The width is floored before it is compared, so 59.5 gives 59 and the large set, while 58.9
    // gives 58 and the small set.
    const int l = int(std::floor(largeurUnites));
    if (l == 59) return Grand;
    if (l == 46) return Moyen;
    return Petit;
}

int indexImage(const QString& tag) {
    // Only one-character tags map, so "10" or an empty tag gives -1.
    if (tag.size() != 1) return -1;
    const QChar c = tag[0];
    // Digits map by their offset from '0', so "7" gives 7.
    if (c >= '0' && c <= '9') return c.unicode() - '0';
    if (c == 'C') return 10;
    if (c == 'P') return 11;
    return -1;
}

QRectF cadreClavier(int index, double hautPremiereLigne) {
    // The rows are 450 twips apart. From 3735 the tops are 3735, 4185, 4635 and 5085, which are
    // the ClavierAddition values.
    return cadreClavier(index, HautsClavier{hautPremiereLigne, hautPremiereLigne + 450,
                                            hautPremiereLigne + 900, hautPremiereLigne + 1350});
}

QRectF cadreClavier(int index, const HautsClavier& hauts) {
    // Row and column of each tag on the keypad.
    static const int ligne[12] = {3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    // For example, index 5 is at row 1, column 1. Index 0 sits in row 3, column 1, between P (11,
    // column 0) and C (10, column 2).
    static const int colonne[12] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 2, 0};
    // An out-of-range index returns an empty rectangle before either table is read.
    if (index < 0 || index > 11) return {};
    static const double gauches[3] = {6660, 7110, 7560};
    const double haut = hauts[size_t(ligne[index])];
    // Each tile is 390 twips square, and the columns are 450 twips apart.
    return depuisTwips(gauches[colonne[index]], haut, 390, 390);
}

const ModelePlanche& modeleAddition() {
    static const ModelePlanche m = [] {
        ModelePlanche m;
        m.positions = 5;
        m.tmp0 = Tmp0;
        m.barre = uy(4005);
        m.signe = QSizeF(ux(345), uy(330));
        m.clavier = ClavierAddition;
        m.texte = depuisTwips(240, 5900, 6200, 600);
        m.message = depuisTwips(5115, 450, 0, 0);
        return m;
    }();
    return m;
}

const ModelePlanche& modeleSoustraction() {
    static const ModelePlanche m = [] {
        ModelePlanche m;
        m.positions = 6;
        // The subtraction board anchors on its own Tmp0 rather than the addition's.
        m.tmp0 = depuisTwips(4725, 1395, 390, 390);
        m.barre = uy(4095);
        m.signe = QSizeF(ux(315), uy(135));
        m.hautSigne = uy(3735);
        // Large pictures up to four rows, the keypad's small ones for five.
        m.jeux.chiffres = {Grand, Grand, Grand, Petit};
        m.jeux.vides = {Grand, Grand, Grand, Petit};
        m.clavier = ClavierAddition;
        m.texte = depuisTwips(375, 5900, 6065, 600);
        m.message = depuisTwips(5115, 495, 0, 0);
        return m;
    }();
    return m;
}

const ModelePlanche& modeleMultiplication() {
    static const ModelePlanche m = [] {
        ModelePlanche m;
        m.positions = 5;
        m.tmp0 = depuisTwips(4770, 1395, 390, 390);
        m.barre = uy(2760);
        m.signe = QSizeF(ux(330), uy(285));
        m.hautSigne = uy(2340);
        m.clavier = ClavierMultiplication;
        m.texte = depuisTwips(240, 5900, 6200, 600);
        m.message = depuisTwips(5115, 450, 0, 0);
        return m;
    }();
    return m;
}

QRectF zoneOperation(const ModelePlanche& modele) {
    constexpr double marge = 3;
    // For example, BasBulle is 33 + 1250/10.30001 ≈ 154.36, so the top is about 157.36. For the
    // addition, the bottom is 5900/10.30001 - 3 ≈ 569.82, and the right edge is 6540/13.86429 - 4
    // ≈ 467.7.
    const double haut = BasBulle + marge;
    const double bas = modele.texte.top() - marge;
    return QRectF(QPointF(4, haut), QPointF(GauchePupitre - 4, bas));
}

} // namespace tv::geometrie
