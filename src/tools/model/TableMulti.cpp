/*
 * Builds the nine rows of five cells of the table of n. Numbers from 0 upwards get one leading
 * blank so they line up in the monospaced grid.
 */
#include "TableMulti.h"

#include <algorithm>

namespace tv {

QString NombreTable(int n) {
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

QList<QStringList> LignesTable(int n) {
    n = std::clamp(n, 1, 9);
    QList<QStringList> lignes;
    for (int k = 1; k <= 9; ++k)
        lignes << QStringList{NombreTable(n), QStringLiteral("x"), NombreTable(k),
                              QStringLiteral("="), NombreTable(n * k)};
    return lignes;
}

} // namespace tv
