#pragma once
#include "arithmetic/model/ListeImposee.h"

#include <QObject>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tv {

class Etat;

// The hidden window of the arithmetic boards: the digit pictures "0" to "9", "C"
// and "P" in three sizes (`Numero(0)` to `Numero(35)`: small 0-11, 435 twips;
// large 12-23, 825 twips; medium 24-35, 675 twips), the boards' background and
// logo pictures, and the list of imposed operations `ListView1`. The pictures are
// drawn by code at whatever size they are shown, so that they stay sharp on a
// board scaled to a large screen. The "C" picture of a set is also the picture of
// an empty cell.
class frmTemp : public QObject {
    Q_OBJECT
public:
    // The one frmTemp of the program (kept with the program-wide values).
    static frmTemp& de(Etat& etat);

    // The imposed operations (ListeImposee).
    ListeImposee ListView1;

    static constexpr int NbImages = 36;
    // Picture `index` at its design size (15 twips to the pixel) times `echelle`.
    static QPixmap Numero(int index, double echelle = 1.0);
    // Draws picture `index` into `cadre`.
    static void dessinerNumero(QPainter& p, const QRectF& cadre, int index);
    // The keypad's look of a tag's tile: "C" and "P" carry their letter, so the
    // pupil can tell the eraser tiles from an empty cell.
    static void dessinerTouche(QPainter& p, const QRectF& cadre, int index);
    // An empty cell that takes drops, highlighted while a tile hovers over it.
    static void dessinerSurvol(QPainter& p, const QRectF& cadre);

    // Picture 1 of the image list: the boards' background, drawn at `taille`.
    static void dessinerFond(QPainter& p, const QRectF& cadre);
    // The logo's frames (ImageList1 of the boards, 12 pictures numbered from 1).
    static constexpr int NbImagesLogo = 12;
    static void dessinerLogo(QPainter& p, const QRectF& cadre, int image);

    // The colour of a digit's tile.
    static QColor couleurChiffre(int chiffre);

private:
    explicit frmTemp(QObject* parent);
};

} // namespace tv
