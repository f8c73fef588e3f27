/*
 * Maps module kinds 1 to 6 onto display names in list order, so a list index plus one gives the
 * kind; any other kind gives an empty name.
 */
#include "Modules.h"

#include <QComboBox>

namespace tv {

QStringList nomsModules() {
    return {"Addition", "Soustraction", "Multiplication", "Division", "Symétrie", "Projection"};
}

QString nomModule(int kind) {
    const QStringList noms = nomsModules();
    return kind >= 1 && kind <= noms.size() ? noms[kind - 1] : QString();
}

void RemplirModules(QComboBox* liste) {
    liste->clear();
    liste->addItems(nomsModules());
}

} // namespace tv
