#pragma once
// What the benchmarks share: a screen that needs no display, a program folder
// and a settings store of their own, and the summary of a series of timings.
#include "platform/Dossier.h"
#include "platform/Reglages.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>

namespace tv::banc {

// To call before the application object is made.
inline void ecranHorsEcran() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A throw-away program folder, with the settings store inside it: the user's own
// settings and folders are never touched.
class DossierBanc : public QTemporaryDir {
public:
    DossierBanc() {
        qputenv("TRIVOLANDE_DIR", path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (path() + "/config").toLocal8Bit());
        oublierDossierProgramme();
        Reglages::configurer();
    }
};

// "moyenne … ms  médiane … ms  95e … ms  max … ms" of timings in milliseconds.
inline QString resume(QList<double> ms) {
    if (ms.isEmpty()) return QStringLiteral("aucune mesure");
    std::sort(ms.begin(), ms.end());
    double somme = 0;
    for (double v : ms)
        somme += v;
    return QString::asprintf("moyenne %6.2f ms  médiane %6.2f ms  95e %6.2f ms  max %6.2f ms",
                             somme / ms.size(), ms[ms.size() / 2], ms[ms.size() * 95 / 100],
                             ms.last());
}

} // namespace tv::banc
