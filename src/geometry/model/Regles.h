#pragma once
#include "geometry/model/Forme.h"

#include <QLineF>
#include <QList>
#include <QPoint>
#include <QString>

// The rules of the geometry boards, apart from any widget: the grid, the axis
// rule, the pointer's nearness to a grid point, the matching of an answer, the
// model box of the projection board and the centring of its figures.
namespace tv::geo {

constexpr int Pas = 200;          // grid pitch in drawing units
constexpr int LargeurZone = 7285; // drawing area, drawing units
constexpr int HauteurZone = 4290;
// Side of the projection board's model picture at normal size, in twips (the
// drawing units of the area it covers, at its top left); 1998 when doubled.
constexpr int CoteModele = 1000;
constexpr int Decalage = 30;  // added to the pointer before snapping
constexpr int Proximite = 75; // near: within 75 after the shift
constexpr int Tolerance = 20; // an answer matches within 20 units
constexpr int MaxModele = 37; // model slots 63 to 99

// Axis choices of a figure (Forme::Axe).
enum Axe { Vertical = 0, Droite = 1, Gauche = 2 };
// The axis line for an axis choice, from the area's width and height.
QLineF ligneAxe(int axe, int largeur = LargeurZone, int hauteur = HauteurZone);
// The mirror image of a point about the axis (coordinates rounded first).
QPoint miroir(int axe, QPointF p);
// Column and row index to the diagonal axis' coordinates (origin at grid
// point (8, 21), y up).
inline int GetX(int v) {
    return v - 8;
}
inline int GetY(int v) {
    return 21 - v;
}

// The grid point under a pointer in drawing units, and whether the pointer is
// near it.
struct PointGrille {
    QPoint C;
    bool proche = false;
};
PointGrille situer(QPointF pointeur);
// Whether a grid point lies inside an area of that size (drawing units).
inline bool dansLaGrille(QPoint C, int largeur, int hauteur) {
    return C.x() >= 0 && C.y() >= 0 && C.x() <= largeur && C.y() <= hauteur;
}

// Whether answer segment `r` matches `s`, end to end or reversed, within the
// tolerance on each coordinate.
bool correspond(const QLineF& r, const QLineF& s, double tolerance = Tolerance);

// "hh:mm:ss" of an elapsed time (the time of day of the elapsed fraction).
QString duree(qint64 millisecondes);

// The projection board's model box at zoom z (1 or 2), in box pixels.
struct BoiteModele {
    int cote = 0;          // side in pixels (1000 or 1998 twips)
    QList<QLineF> grille;  // 17 vertical then 17 horizontal lines
    QList<QLineF> traits;  // one per segment of the figure
    double ox = 0, oy = 0; // offsets in cells
};
BoiteModele AfficherModele(const Forme& forme, int z);

// The figure moved so that its smallest x and y are 200, then shifted so that
// its centre lies near (3600, 2000): the place of segment k on the board.
QList<QLineF> CentrerForme(Forme& forme);

} // namespace tv::geo
