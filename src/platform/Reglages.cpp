#include "Reglages.h"

#include "Nombres.h"
#include "Reecriture.h"

#include <QSettings>
#include <algorithm>
#include <limits>

namespace tv {

void Reglages::configurer() {
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

static QString chemin(const QString& section, const QString& cle) {
    return section + "/" + cle;
}

QString Reglages::lire(const QString& section, const QString& cle, const QString& defaut,
                       const QString& application) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, Application, application);
    return s.value(chemin(section, cle), defaut).toString();
}

double Reglages::lireNombre(const QString& section, const QString& cle, double defaut,
                            const QString& application) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, Application, application);
    const QVariant v = s.value(chemin(section, cle));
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
    QSettings s(QSettings::IniFormat, QSettings::UserScope, Application, application);
    if (!s.isWritable()) return false;
    s.setValue(chemin(section, cle), valeur);
    s.sync();
    if (s.status() != QSettings::NoError) return false;
    // The store replaces its file through a temporary one; the new file and its
    // name are flushed to the disk, so that a power cut keeps the new value.
    synchroniserSurDisque(s.fileName());
    return true;
}

bool Reglages::ecrire(const QString& section, const QString& cle, qint64 valeur,
                      const QString& application) {
    return ecrire(section, cle, QString::number(valeur), application);
}

} // namespace tv
