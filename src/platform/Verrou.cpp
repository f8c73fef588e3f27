#include "Verrou.h"

#include "platform/Droits.h"
#include "platform/GardeFichiers.h"
#include "platform/VerrouImpossible.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <filesystem>
#include <map>

namespace tv {

namespace {

// The locks this thread holds, by lock file, with how many VerrouFichier
// share each: a deletion takes the pupil file's lock and the compaction under
// it takes it again. Another thread of the program (the writer of the
// recording) waits for the lock file like any other holder.
struct Tenu {
    std::unique_ptr<QLockFile> fichier;
    int nombre = 0;
};
std::map<QString, Tenu>& tenus() {
    static thread_local std::map<QString, Tenu> t;
    return t;
}

QString nomAffiche(const QString& chemin) {
    return QFileInfo(chemin).fileName();
}

// What identifies one holding of a lock: who wrote the lock file and when.
struct Releve {
    DetenteurVerrou qui;
    QDateTime quand;
    bool operator==(const Releve& o) const {
        return qui.pid == o.qui.pid && qui.poste == o.qui.poste &&
               qui.programme == o.qui.programme && quand == o.quand;
    }
};

// Whether this account could open the lock file to take it over and remove
// it from its folder (the way removeStaleLockFile does).
// A lock file gone meanwhile counts as removable: the next attempt takes it.
bool peutEtreSupprime(const QString& chemin) {
    std::error_code ec;
    const auto etat = std::filesystem::symlink_status(QFile::encodeName(chemin).toStdString(), ec);
    if (ec || !std::filesystem::exists(etat)) return true;
    const QFileInfo fi(chemin);
    const QFileInfo dossier(fi.absolutePath());
    return std::filesystem::is_regular_file(etat) && fi.isWritable() && dossier.isWritable();
}

// Something other than a regular file holds the name (a folder, a device...),
// seen in one look; a name that exists no more is no such thing.
bool autreChoseQuUnFichier(const QString& chemin) {
    std::error_code ec;
    const auto etat = std::filesystem::symlink_status(QFile::encodeName(chemin).toStdString(), ec);
    return !ec && std::filesystem::exists(etat) && !std::filesystem::is_regular_file(etat) &&
           !std::filesystem::is_symlink(etat);
}

Releve relever(QLockFile& verrou, const QString& chemin) {
    Releve r;
    verrou.getLockInfo(&r.qui.pid, &r.qui.poste, &r.qui.programme);
    r.quand = QFileInfo(chemin).lastModified();
    return r;
}

} // namespace

ReglagesVerrou& reglagesVerrou() {
    static ReglagesVerrou r;
    return r;
}

QString VerrouFichier::cheminVerrou(const QString& chemin) {
    return cheminResolu(chemin) + QStringLiteral(".lock");
}

namespace {
// A holder whose lock file names no computer (empty, damaged, or written by
// another program) is "un autre poste", without a name.
QString messageRefus(const QString& chemin, const QString& poste) {
    QString m = QStringLiteral("Le fichier '") + nomAffiche(chemin) +
                QStringLiteral("' est utilisé par un autre poste");
    if (!poste.trimmed().isEmpty()) m += QStringLiteral(" (") + poste.trimmed() + u')';
    return m;
}

// The locks found impossible to take by their last attempt (lock file paths).
QSet<QString>& impossibles() {
    static QSet<QString> s;
    return s;
}
} // namespace

bool verrouImpossible(const QString& chemin) {
    return impossibles().contains(VerrouFichier::cheminVerrou(chemin));
}

QString VerrouFichier::messageAttente(const QString& chemin, const QString& poste) {
    return messageRefus(chemin, poste) + QStringLiteral(". Nouvel essai…");
}

QString VerrouFichier::posteLocal() {
    return QSysInfo::machineHostName();
}

VerrouFichier::VerrouFichier(const QString& chemin, AttenteVerrou attente)
    : m_chemin(cheminVerrou(chemin)), m_attente(std::move(attente)) {}

VerrouFichier::~VerrouFichier() {
    if (!m_tenu) return;
    auto it = tenus().find(m_chemin);
    if (it == tenus().end()) return;
    if (--it->second.nombre == 0) {
        it->second.fichier->unlock();
        tenus().erase(it);
    }
}

// The lock's own staleness rule (a lock file older than the stale time) is
// not used: it compares the file server's clock with this computer's, and
// classroom computers' clocks are often minutes apart. A lock is taken as
// abandoned when this process has seen the same holding (same holder, same
// lock file time) for the whole stale time by its own clock. Even then it is
// removed only when no process holds the lock file's native lock (flock,
// which the file servers carry across computers): a holder that is alive and
// only slow keeps its lock. A holder that crashed on this computer is seen
// gone at once by its process id.
bool VerrouFichier::prendre() {
    if (m_tenu) return true;
    m_refus.clear();
    impossibles().remove(m_chemin);
    if (auto it = tenus().find(m_chemin); it != tenus().end()) {
        ++it->second.nombre;
        m_tenu = true;
        return true;
    }
    const ReglagesVerrou reglages = reglagesVerrou();
    auto verrou = std::make_unique<QLockFile>(m_chemin);
    verrou->setStaleLockTime(0);

    QElapsedTimer attente, vu, annonce;
    attente.start();
    Releve dernier;
    bool annonceFaite = false;
    const QString lock = m_chemin;
    const QString fichier = nomAffiche(m_chemin.chopped(5));
    auto impossible = [&](const QString& pourquoi) {
        m_refus = QStringLiteral("Le fichier '") + fichier +
                  QStringLiteral("' ne peut pas être verrouillé : ") + pourquoi;
        impossibles().insert(m_chemin);
        if (annonceFaite && m_attente) m_attente({});
        return false;
    };
    for (;;) {
        if (verrou->tryLock(0)) break;
        // Something that is no lock file holds the lock's name: no wait will
        // ever free it.
        // One look at the name (a holder may remove its lock file between two
        // looks, which must not read as "no file").
        if (autreChoseQuUnFichier(lock))
            return impossible(QStringLiteral("« ") + QFileInfo(lock).fileName() +
                              QStringLiteral(" » n'est pas un fichier de verrou. Il faut le "
                                             "supprimer ou le renommer."));
        if (verrou->error() != QLockFile::LockFailedError) {
            // No lock file can be made here (a read-only folder, a missing one):
            // the write goes on without a lock and fails or succeeds by itself.
            if (annonceFaite && m_attente) m_attente({});
            return true;
        }
        const Releve releve = relever(*verrou, m_chemin);
        m_detenteur = releve.qui;
        if (!vu.isValid() || !(releve == dernier)) {
            dernier = releve;
            vu.start();
        } else if (vu.elapsed() >= reglages.perimeMs) {
            // The same holding for the whole stale time: taken over when its
            // holder is gone (removeStaleLockFile checks the native lock).
            if (!verrou->removeStaleLockFile() && QFileInfo::exists(lock) &&
                !peutEtreSupprime(lock))
                // Abandoned, but this account may not remove it: it never goes.
                return impossible(
                    QStringLiteral("le verrou « ") + QFileInfo(lock).fileName() +
                    QStringLiteral(" » laissé par ") +
                    (m_detenteur.poste.trimmed().isEmpty()
                         ? QStringLiteral("un autre poste")
                         : QStringLiteral("le poste ") + m_detenteur.poste.trimmed()) +
                    QStringLiteral(" ne peut pas être supprimé depuis ce compte. "
                                   "Il faut le supprimer à la main."));
            vu.invalidate();
            continue;
        }
        if (attente.elapsed() >= reglages.attenteMs) {
            m_refus = messageRefus(m_chemin.chopped(5), m_detenteur.poste);
            if (annonceFaite && m_attente) m_attente({});
            return false;
        }
        if (m_attente && (!annonce.isValid() || annonce.elapsed() >= 1000)) {
            m_attente(messageAttente(m_chemin.chopped(5), m_detenteur.poste));
            annonce.start();
            annonceFaite = true;
        }
        if (QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(qMax(1, reglages.essaiMs));
    }
    if (annonceFaite && m_attente) m_attente({});
    // Another account that may write the class folder must be able to take
    // over this lock if this computer leaves it behind.
    suivreDroitsDossier(lock);
    Tenu t;
    t.fichier = std::move(verrou);
    t.nombre = 1;
    tenus().emplace(m_chemin, std::move(t));
    m_tenu = true;
    return true;
}

SignatureFichier SignatureFichier::de(const QString& chemin) {
    SignatureFichier s;
    const QFileInfo fi(chemin);
    if (!fi.isFile()) return s;
    s.existe = true;
    s.taille = fi.size();
    s.modifie = fi.lastModified();
    QFile f(chemin);
    if (f.open(QIODevice::ReadOnly)) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(&f);
        s.empreinte = h.result();
    }
    return s;
}

} // namespace tv
