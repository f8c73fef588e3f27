#include "ReserveFichiers.h"

#include "platform/Dossier.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

namespace tv {

namespace {

QThreadPool& lecteurs() {
    // One background reader: the file server answers one request at a time
    // anyway, and the order of the requests is kept.
    static QThreadPool* p = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *p;
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The copy embedded in the program of a medium of the program folder.
QString copieEmbarquee(const QString& nom) {
    const QString dossier = QDir::cleanPath(dossierProgramme());
    const QString chemin = QDir::cleanPath(QString(nom).replace('\\', '/'));
    if (!chemin.startsWith(dossier + '/')) return {};
    return trouverMedia(QStringLiteral(":/medias/") + chemin.mid(dossier.size() + 1));
}

} // namespace

QString trouverMedia(const QString& nom) {
    QString chemin = nom;
    chemin.replace('\\', '/');
    if (QFileInfo(chemin).isFile()) return chemin;
    const QFileInfo fi(chemin);
    const QDir dossier = fi.dir();
    if (!dossier.exists()) return {};
    const QStringList entrees = dossier.entryList(QDir::Files);
    for (const QString& e : entrees)
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dossier.filePath(e);
    for (const char* ext : {"gif", "svg"})
        for (const QString& e : entrees)
            if (e.compare(fi.completeBaseName() + "." + ext, Qt::CaseInsensitive) == 0)
                return dossier.filePath(e);
    return {};
}

ReserveFichiers& ReserveFichiers::instance() {
    static ReserveFichiers r;
    return r;
}

std::optional<ReserveFichiers::Fichier> ReserveFichiers::lire(const QString& nom) {
    if (nom.startsWith(QLatin1Char(':'))) {
        const QString trouve = trouverMedia(nom);
        if (trouve.isEmpty()) return std::nullopt;
        return Fichier{trouve, contenu(trouve)};
    }
    std::optional<Fichier> garde;
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        if (auto it = m_gardes.constFind(nom); it != m_gardes.constEnd()) garde = *it;
    }
    // Looked at again in the background in both cases: read when it is new,
    // read again when it changed.
    charger(nom);
    if (garde) return garde;
    const QString embarquee = copieEmbarquee(nom);
    if (embarquee.isEmpty()) return std::nullopt;
    return Fichier{embarquee, contenu(embarquee)};
}

void ReserveFichiers::charger(const QString& nom) {
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        if (m_demandes.contains(nom)) return;
        m_demandes.insert(nom, true);
    }
    lecteurs().start([this, nom] {
        // The file is looked at and read with no lock held: the screen's
        // thread only ever waits for a look-up in memory.
        const QString trouve = trouverMedia(nom);
        const QFileInfo fi(trouve);
        const QDateTime modifie = fi.lastModified();
        const qint64 taille = fi.size();
        bool aLire = !trouve.isEmpty();
        if (aLire) {
            std::lock_guard<std::mutex> verrou(m_mutex);
            auto it = m_gardes.constFind(nom);
            aLire = it == m_gardes.constEnd() || it->chemin != trouve || it->modifie != modifie ||
                    it->octets.size() != taille;
        }
        const QByteArray octets = aLire ? contenu(trouve) : QByteArray();
        std::lock_guard<std::mutex> verrou(m_mutex);
        m_demandes.remove(nom);
        if (trouve.isEmpty())
            m_gardes.remove(nom);
        else if (aLire)
            m_gardes.insert(nom, Fichier{trouve, octets, modifie});
    });
}

void ReserveFichiers::prevoir(const QString& dossier) {
    lecteurs().start([this, dossier] {
        QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
        QStringList noms;
        while (it.hasNext())
            noms << it.next();
        for (const QString& nom : noms)
            charger(nom);
    });
}

void ReserveFichiers::oublier() {
    attendre();
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_gardes.clear();
}

void ReserveFichiers::attendre() {
    lecteurs().waitForDone();
}

} // namespace tv
