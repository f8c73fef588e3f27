#pragma once
#include <QStringList>

namespace tv {

// The lines of a multiplication table: for k = 1 to 9 the five cells
// n, "x", k, "=", n x k. Numbers carry one leading blank (" 7", " 56") so that
// they line up in a monospaced font. A table outside 1 to 9 is taken as the
// nearest one.
QList<QStringList> LignesTable(int n);

// " 7": a non-negative number with its leading blank, as the grid shows it.
QString NombreTable(int n);

} // namespace tv
