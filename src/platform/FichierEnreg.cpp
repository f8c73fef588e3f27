/*
 * Implements record access by opening a QFile on each call. Each record's byte offset is (n - 1) x
 * record length, and a newly created file gets its folder's rights through suivreDroitsDossier.
 */
#include "FichierEnreg.h"

#include "Droits.h"
#include "Nombres.h"

#include <QFile>
#include <QFileInfo>

namespace tv {

FichierEnreg::FichierEnreg(QString chemin, int longueurEnreg)
    : m_chemin(std::move(chemin)), m_longueur(longueurEnreg) {}

qint64 FichierEnreg::longueur() const {
    QFileInfo fi(m_chemin);
    return fi.exists() ? fi.size() : 0;
}

// Example: 250 bytes at 100 per record is 2.5, rounded to 2; 350 bytes is 3.5, rounded to 4.
int FichierEnreg::nombre() const { return int(arrondiPair(double(longueur()) / m_longueur)); }

bool FichierEnreg::existe() const { return QFileInfo::exists(m_chemin); }

bool FichierEnreg::lire(int n, QByteArray& donnees) const {
    // The buffer is zero-filled before any check, so after a failure it holds zeros apart from the
    // bytes that were read.
    donnees = QByteArray(m_longueur, '\0');
    if (n < 1)
        return false;
    QFile f(m_chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Example: record 3 of 100-byte records starts at byte 200.
    if (!f.seek(qint64(n - 1) * m_longueur))
        return false;
    const qint64 lu = f.read(donnees.data(), m_longueur);
    return lu == m_longueur;
}

bool FichierEnreg::ecrire(int n, const QByteArray& donnees) const {
    if (n < 1 || donnees.size() != m_longueur)
        return false;
    QFile f(m_chemin);
    // This is checked before open, because opening in ReadWrite mode creates the file.
    const bool nouveau = !f.exists();
    if (!f.open(QIODevice::ReadWrite))
        return false;
    if (nouveau)
        suivreDroitsDossier(m_chemin);
    const qint64 pos = qint64(n - 1) * m_longueur;
    // A file shorter than the record's start is first extended with zeros; a longer file is
    // overwritten in place.
    if (f.size() < pos && !f.resize(pos))
        return false;
    if (!f.seek(pos))
        return false;
    if (f.write(donnees) != m_longueur)
        return false;
    return f.flush();
}

bool FichierEnreg::creer() const {
    QFile f(m_chemin);
    const bool nouveau = !f.exists();
    if (!f.open(QIODevice::ReadWrite))
        return false;
    if (nouveau)
        suivreDroitsDossier(m_chemin);
    return true;
}

} // namespace tv
