#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace tv {

// A printed table's pages: the rows that do not fit go on the next page with
// the header row repeated; the columns that do not fit the width go on further
// pages, the first `fixes` columns (the names) repeated on each. Pages come
// band after band of columns, and inside a band in row order.
struct MorceauTableau {
    int premiereRangee = 0; // a data row (the header row is always drawn)
    int rangees = 0;
    QList<int> colonnes; // the fixed columns, then the band's own
};

// `largeurs` in millimetres. Columns of one group (the same number in
// `groupes`, for consecutive columns) stay on one page unless the group alone
// is wider than the room; a column wider than the room left by the fixed ones
// still gets a band of its own.
QList<MorceauTableau> decouperTableau(const QList<double>& largeurs, int fixes, int rangees,
                                      double largeurDispo, int rangeesParPage,
                                      const QList<int>& groupes = {});

// A table to print: a header row, data rows, column widths in millimetres,
// shaded cells.
struct TableauImprime {
    QStringList entetes;
    QList<QStringList> rangees;
    QList<double> largeurs;
    QList<QList<bool>> grises; // optional, per data row and column
    QList<int> groupes;        // optional, per column: columns kept together
    int fixes = 0;
    double hauteurRangee = 5.5;

    int rangeesParPage(double hauteurDispo) const;
    QList<MorceauTableau> morceaux(double largeurDispo, double hauteurDispo) const;
    // Draws one piece at `haut gauche` (millimetres; `k` pixels per millimetre).
    // Returns its height in millimetres.
    double dessiner(QPainter& p, const MorceauTableau& m, QPointF hautGauche, double k) const;
};

} // namespace tv
