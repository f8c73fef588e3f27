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
    const int l = int(std::floor(largeurUnites));
    if (l == 59) return Grand;
    if (l == 46) return Moyen;
    return Petit;
}

int indexImage(const QString& tag) {
    if (tag.size() != 1) return -1;
    const QChar c = tag[0];
    if (c >= '0' && c <= '9') return c.unicode() - '0';
    if (c == 'C') return 10;
    if (c == 'P') return 11;
    return -1;
}

QRectF cadreClavier(int index, double hautPremiereLigne) {
    // Row and column of each tag on the keypad.
    static const int ligne[12] = {3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    static const int colonne[12] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 2, 0};
    if (index < 0 || index > 11) return {};
    static const double gauches[3] = {6660, 7110, 7560};
    const double haut = hautPremiereLigne + 450 * ligne[index];
    return depuisTwips(gauches[colonne[index]], haut, 390, 390);
}

} // namespace tv::geometrie
