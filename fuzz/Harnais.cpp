#include "Harnais.h"

#include "platform/Dossier.h"
#include "platform/Reglages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace tv::fuzz {

namespace {
QTemporaryDir* racine = nullptr;
quint64 compteur = 0;
} // namespace

void initialiser() {
    if (racine) return;
    static int argc = 1;
    static char nom[] = "fuzz";
    static char* argv[] = {nom, nullptr};
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    new QCoreApplication(argc, argv);
    racine = new QTemporaryDir(QDir::tempPath() + "/trivolande-fuzz-XXXXXX");
    if (!racine->isValid()) echec("no temporary folder");
    // Never the user's own settings or folders.
    qputenv("HOME", racine->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine->path() + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine->path() + "/.local/share").toLocal8Bit());
    Reglages::configurer();
    std::atexit([] { delete racine; });
}

// Each input gets folders of a new name: the settings store caches files by
// path, and a file rewritten within the same millisecond with the same size
// would otherwise read back as the previous input.
Dossier::Dossier() {
    const QString base = racine->path() + "/" + QString::number(++compteur);
    m_dossier = base + "/prog";
    m_reglages = base + "/config";
    QDir().mkpath(m_dossier);
    QDir().mkpath(m_reglages);
    qputenv("TRIVOLANDE_DIR", m_dossier.toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_reglages);
    oublierDossierProgramme();
}

Dossier::~Dossier() {
    oublierDossierProgramme();
    QDir(QFileInfo(m_dossier).path()).removeRecursively();
}

bool ecrireFichier(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

QByteArray lireFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void echec(const char* message) {
    std::fprintf(stderr, "fuzz check failed: %s\n", message);
    std::abort();
}

} // namespace tv::fuzz
