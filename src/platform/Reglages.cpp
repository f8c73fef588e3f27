#include "Reglages.h"

#include "Nombres.h"
#include "Reecriture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace tv {

namespace {

// One store object per application, kept between reads: a read is then a
// look-up in memory, where making a new QSettings looks at its files again
// (the boards read their settings at every drop). A change made by another
// program (another copy, on another computer of a roaming account) is seen by
// looking at the file's time and length at most once a second.
struct Magasin {
    std::unique_ptr<QSettings> reglages;
    QDateTime modifie;
    qint64 taille = -1;
    QElapsedTimer vu;
};

std::map<QString, Magasin>& magasins() {
    static std::map<QString, Magasin> m;
    return m;
}

void releverFichier(Magasin& m) {
    const QFileInfo fi(m.reglages->fileName());
    m.modifie = fi.lastModified();
    m.taille = fi.exists() ? fi.size() : -1;
    m.vu.start();
}

QSettings& magasin(const QString& application) {
    Magasin& m = magasins()[application];
    if (!m.reglages) {
        m.reglages =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                        QString::fromLatin1(Reglages::Application), application);
        releverFichier(m);
    } else if (m.vu.hasExpired(1000)) {
        const QDateTime modifie = m.modifie;
        const qint64 taille = m.taille;
        releverFichier(m);
        if (m.modifie != modifie || m.taille != taille) m.reglages->sync();
    }
    return *m.reglages;
}

} // namespace

void Reglages::configurer() {
    QSettings::setDefaultFormat(QSettings::IniFormat);
    oublier();
}

void Reglages::oublier() {
    magasins().clear();
}

static QString chemin(const QString& section, const QString& cle) {
    return section + "/" + cle;
}

QString Reglages::lire(const QString& section, const QString& cle, const QString& defaut,
                       const QString& application) {
    return magasin(application).value(chemin(section, cle), defaut).toString();
}

double Reglages::lireNombre(const QString& section, const QString& cle, double defaut,
                            const QString& application) {
    const QVariant v = magasin(application).value(chemin(section, cle));
    if (!v.isValid()) return defaut;
    return Val(v.toString());
}

int Reglages::lireEntier(const QString& section, const QString& cle, int defaut,
                         const QString& application) {
    // Saturated, never wrapped round: 2^32 + 1 does not read as 1.
    const qint64 n = arrondiPair(lireNombre(section, cle, defaut, application));
    return int(
        std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool Reglages::ecrire(const QString& section, const QString& cle, const QString& valeur,
                      const QString& application) {
    QSettings& s = magasin(application);
    if (!s.isWritable()) return false;
    s.setValue(chemin(section, cle), valeur);
    s.sync();
    if (s.status() != QSettings::NoError) {
        // What the store holds in memory is no longer what its file holds.
        magasins().erase(application);
        return false;
    }
    // The store replaces its file through a temporary one; the new file and its
    // name are flushed to the disk, so that a power cut keeps the new value.
    synchroniserSurDisque(s.fileName());
    releverFichier(magasins()[application]);
    return true;
}

bool Reglages::ecrire(const QString& section, const QString& cle, qint64 valeur,
                      const QString& application) {
    return ecrire(section, cle, QString::number(valeur), application);
}

} // namespace tv
