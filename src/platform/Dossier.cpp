#include "Dossier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tv {

static QString& cache() {
    static QString dossier;
    return dossier;
}

void oublierDossierProgramme() { cache().clear(); }

static bool inscriptible(const QString& dossier) {
    if (dossier.isEmpty())
        return false;
    QFileInfo fi(dossier);
    return fi.isDir() && fi.isWritable();
}

// A program installed with `cmake --install` sits in <prefix>/bin beside
// <prefix>/share/trivolande: its folder is the system's, not a place for data,
// even when the user may write there.
static bool installe(const QString& exe) {
    return QFileInfo(exe).fileName() == QLatin1String("bin") &&
           QFileInfo(exe + "/../share/trivolande").isDir();
}

QString dossierProgramme() {
    QString& d = cache();
    if (!d.isEmpty())
        return d;
    const QString env = qEnvironmentVariable("TRIVOLANDE_DIR");
    if (!env.isEmpty()) {
        d = QDir(env).absolutePath();
    } else {
        const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QString();
        if (inscriptible(exe) && !installe(exe))
            d = exe;
        else
            d = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (d.isEmpty())
            d = QDir::homePath() + "/.local/share/Trivolande";
    }
    QDir().mkpath(d);
    return d;
}

QString CheminComplet(const QString& chemin) {
    if (chemin.startsWith(QLatin1String("\\\\")) || chemin.startsWith('/') ||
        chemin.mid(1, 2) == QLatin1String(":\\"))
        return chemin;
    return dossierProgramme() + "/" + chemin;
}

} // namespace tv
