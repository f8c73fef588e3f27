/*
 * Replaces whole files so that a crash leaves either the old content or the new. A Reecriture
 * works in one of two modes chosen by its constructor: a QSaveFile on the resolved target, whose
 * commit does the rename, or a fixed-name QFile draft that is renamed by hand. Calls go ouvrir,
 * then ecrire any number of times, then valider. The destructor gives up whatever was not
 * validated.
 */
#include "Reecriture.h"

#include "Droits.h"
#include "GardeFichiers.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tv {

namespace {

bool synchroniserDescripteur(int fd) {
    if (fd < 0) return false;
    while (::fsync(fd) != 0)
        if (errno != EINTR) return false;
    return true;
}

// The folder's entry list to the disk: a rename is only lasting once it is.
bool synchroniserDossier(const QString& fichier) {
    const QByteArray dossier = QFile::encodeName(QFileInfo(fichier).absolutePath());
    // O_DIRECTORY makes the open fail unless the path is a folder, whose descriptor can then be
    // fsynced so that its entries reach the disk.
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = synchroniserDescripteur(fd);
    ::close(fd);
    return ok;
}

} // namespace

Reecriture::Reecriture(const QString& cible)
    : m_fichier(cheminResolu(cible)), m_cible(m_fichier.fileName()) {}

// m_fichier gets no name here, and that empty name is what makes sortie, ouvrir, valider and
// abandonner take the draft path.
Reecriture::Reecriture(const QString& cible, const QString& temporaire)
    : m_brouillon(temporaire), m_cible(cheminResolu(cible)) {}

QFileDevice& Reecriture::sortie() {
    if (!m_brouillon.fileName().isEmpty()) return m_brouillon;
    return m_fichier;
}

Reecriture::~Reecriture() {
    abandonner();
}

bool Reecriture::ouvrir() {
    if (m_brouillon.fileName().isEmpty()) {
        m_echec = !m_fichier.open(QIODevice::WriteOnly);
    } else {
        const QFileInfo fi(m_brouillon.fileName());
        // isSymLink also catches a dangling link, for which exists is false. A name that cannot be
        // removed, such as a folder, fails here.
        m_echec = (fi.exists() || fi.isSymLink()) && !QFile::remove(m_brouillon.fileName());
        m_echec = m_echec || !m_brouillon.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    return !m_echec;
}

bool Reecriture::ecrire(const char* octets, qint64 taille) {
    if (m_echec || !sortie().isOpen()) return false;
    // A short write sets m_echec, and it stays set: later writes and valider refuse.
    if (sortie().write(octets, taille) != taille) m_echec = true;
    return !m_echec;
}

bool Reecriture::ecrire(const QByteArray& octets) {
    return ecrire(octets.constData(), octets.size());
}

bool Reecriture::valider() {
    if (!m_brouillon.fileName().isEmpty()) return validerNomme();
    // The data reaches the disk before commit renames it over the target, so the rename never
    // exposes unflushed content.
    if (m_echec || !m_fichier.isOpen() || !m_fichier.flush() ||
        !synchroniserDescripteur(m_fichier.handle())) {
        abandonner();
        return false;
    }
    const QString cible = m_fichier.fileName();
    if (!m_fichier.commit()) return false;
    // A new file, or the one that replaced the old, is made by this account:
    // in a shared folder it gets the folder's group rights back.
    suivreDroitsDossier(cible);
    // The new file is in place; a folder that cannot be flushed (some network
    // file systems) does not undo that.
    synchroniserDossier(cible);
    return true;
}

bool Reecriture::validerNomme() {
    const QString temporaire = m_brouillon.fileName();
    if (m_echec || !m_brouillon.isOpen() || !m_brouillon.flush() ||
        !synchroniserDescripteur(m_brouillon.handle())) {
        abandonner();
        return false;
    }
    m_brouillon.close();
    // The new file keeps the old one's permissions.
    if (QFileInfo::exists(m_cible)) QFile::setPermissions(temporaire, QFile::permissions(m_cible));
    const QByteArray de = QFile::encodeName(temporaire), vers = QFile::encodeName(m_cible);
    if (::rename(de.constData(), vers.constData()) == 0) {
        suivreDroitsDossier(m_cible);
        synchroniserDossier(m_cible);
        if (QFileInfo(temporaire).absolutePath() != QFileInfo(m_cible).absolutePath())
            synchroniserDossier(temporaire);
        return true;
    }
    // Another file system: a copy moved into place beside the target.
    const bool ok = errno == EXDEV && copierFichierSur(temporaire, m_cible);
    QFile::remove(temporaire);
    return ok;
}

void Reecriture::abandonner() {
    if (!m_brouillon.fileName().isEmpty()) {
        if (m_brouillon.isOpen()) {
            m_brouillon.close();
            QFile::remove(m_brouillon.fileName());
        }
        m_echec = true;
        return;
    }
    if (m_fichier.isOpen()) m_fichier.cancelWriting();
    if (m_fichier.isOpen()) m_fichier.commit(); // cancelled: removes the temporary file
    m_echec = true;
}

bool reecrireFichier(const QString& cible, const QByteArray& octets) {
    Reecriture r(cible);
    return r.ouvrir() && r.ecrire(octets) && r.valider();
}

bool copierFichierSur(const QString& source, const QString& cible) {
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly)) return false;
    Reecriture r(cible);
    if (!r.ouvrir()) return false;
    // Copies one MiB at a time. A read or write failure returns with r still unvalidated, so its
    // destructor leaves the target as it was.
    QByteArray bloc(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 lu = entree.read(bloc.data(), bloc.size());
        if (lu < 0) return false;
        if (lu == 0) break;
        if (!r.ecrire(bloc.constData(), lu)) return false;
    }
    return r.valider();
}

bool synchroniserSurDisque(const QString& chemin) {
    const QByteArray nom = QFile::encodeName(cheminResolu(chemin));
    const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = synchroniserDescripteur(fd);
    ::close(fd);
    // The folder is flushed even when the file's fsync failed; the result is true only if both
    // succeeded.
    return synchroniserDossier(QFile::decodeName(nom)) && ok;
}

} // namespace tv
