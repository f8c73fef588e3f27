#pragma once
// What the benchmarks share: a screen that needs no display, a program folder
// and a settings store of their own, and the summary of a series of timings.
#include "platform/Dossier.h"
#include "platform/Reglages.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace tv::banc {

// To call before the application object is made.
inline void ecranHorsEcran() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A throw-away program folder, with the settings store inside it: the user's own
// settings and folders are never touched. With BANC_DOSSIER set (a folder on
// the slow mount of bench/dossier-lent-bancs), the program folder is a new
// folder there, as a class folder on the school's server, while the settings
// stay on the local disk as they do in a classroom.
class DossierBanc : public QTemporaryDir {
public:
    DossierBanc() {
        QString programme = path();
        const QString distant = qEnvironmentVariable("BANC_DOSSIER");
        if (!distant.isEmpty()) {
            m_distant = std::make_unique<QTemporaryDir>(distant + QStringLiteral("/banc-XXXXXX"));
            programme = m_distant->path();
        }
        qputenv("TRIVOLANDE_DIR", programme.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (path() + "/config").toLocal8Bit());
        oublierDossierProgramme();
        Reglages::configurer();
    }

private:
    std::unique_ptr<QTemporaryDir> m_distant;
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
