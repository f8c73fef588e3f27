/*
 * Gives each test a sandbox inside a temporary directory. The constructor points the INI user
 * settings and XDG_CONFIG_HOME at a .config folder there, and TRIVOLANDE_DIR at the directory
 * itself. The destructor waits for queued writes before the directory is removed.
 */
#include "Bac.h"

#include "platform/Dossier.h"
#include "platform/Ecrivain.h"
#include "platform/Reglages.h"

#include <QDir>
#include <QSettings>

namespace tv::test {

Bac::Bac() {
    Reglages::configurer();
    const QString cfg = m_dir.path() + "/.config";
    QDir().mkpath(cfg);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cfg);
    qputenv("XDG_CONFIG_HOME", cfg.toLocal8Bit());
    qputenv("TRIVOLANDE_DIR", m_dir.path().toLocal8Bit());
    oublierDossierProgramme();
}

Bac::~Bac() {
    Ecrivain::instance().attendre(); // nothing is written into the folder once it is gone
    oublierDossierProgramme();
    qunsetenv("TRIVOLANDE_DIR");
}

// This deletes the folder that the constructor made the INI user-scope path, so every settings
// file written since is gone.
void Bac::viderReglages() {
    QDir(m_dir.path() + "/.config").removeRecursively();
}

} // namespace tv::test
