#pragma once
#include <QByteArray>
#include <QString>

namespace tv {

// Fixed-length record access to a flat file without header. Every call opens and
// closes the file; records are numbered from 1.
class FichierEnreg {
public:
    FichierEnreg(QString chemin, int longueurEnreg);

    const QString& chemin() const { return m_chemin; }
    int longueurEnreg() const { return m_longueur; }

    // Length in bytes; 0 when the file is missing.
    qint64 longueur() const;
    // Length / record length rounded half to even; 0 when missing.
    int nombre() const;
    bool existe() const;

    // Reads record n. A record beyond the end, or a short one, fails; `donnees`
    // then holds what was read, padded with zeros to the record length.
    bool lire(int n, QByteArray& donnees) const;
    // Writes record n (the file is created when absent; a gap before n is zero-filled).
    bool ecrire(int n, const QByteArray& donnees) const;
    // Creates the file empty when it does not exist.
    bool creer() const;

private:
    QString m_chemin;
    int m_longueur;
};

} // namespace tv
