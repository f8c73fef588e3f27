/*
 * Maps module kinds to names and back: a name's position in the list plus one is its kind, so
 * nomModule and RemplirModules share one order. genreOperation also accepts arithmetic symbols,
 * with both "/" and ":" for division.
 */
#include "Modules.h"

#include <QComboBox>

namespace tv {

QStringList nomsModules() {
    return {"Addition", "Soustraction", "Multiplication", "Division", "Symétrie", "Projection"};
}

QString nomModule(int kind) {
    const QStringList noms = nomsModules();
    // Kind 4 gives noms[3], "Division"; 0, 7 or a negative kind gives an empty string.
    return kind >= 1 && kind <= noms.size() ? noms[kind - 1] : QString();
}

int genreOperation(const QString& nom) {
    if (nom == QLatin1String("Addition") || nom == QLatin1String("+")) return M_ADDITION;
    if (nom == QLatin1String("Soustraction") || nom == QLatin1String("-")) return M_SOUSTRACTION;
    if (nom == QLatin1String("Multiplication") || nom == QLatin1String("*"))
        return M_MULTIPLICATION;
    if (nom == QLatin1String("Division") || nom == QLatin1String("/") || nom == QLatin1String(":"))
        return M_DIVISION;
    return 0;
}

void RemplirModules(QComboBox* liste) {
    liste->clear();
    liste->addItems(nomsModules());
}

} // namespace tv
