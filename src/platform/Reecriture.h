#pragma once
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

namespace tv {

// The one way the program rewrites a whole file (compactions, backups, series,
// figures, lists, exports): the new content goes into a temporary file in the
// target's folder, which is flushed to the disk, then renamed over the target,
// and the folder itself is flushed so that the new name is on the disk too.
// Whatever stops the program (a crash, a kill, a power cut), the target is the
// old file or the new one, never a mix of both nor a hole.
//
// A target that is a symbolic link is replaced where the link leads (the link
// stays a link); the new file keeps the old one's permissions.
class Reecriture {
public:
    explicit Reecriture(const QString& cible);
    // With a temporary file of a fixed name (the pupil file's "myEleve.tmp"):
    // an old one is removed first, and a name that cannot be used (a folder)
    // makes the rewrite fail before anything is written. When it lies on
    // another file system than the target, the whole file is copied beside
    // the target through a temporary file of its own, then moved into place.
    Reecriture(const QString& cible, const QString& temporaire);
    ~Reecriture(); // an unfinished rewrite is given up: the target is untouched

    Reecriture(const Reecriture&) = delete;
    Reecriture& operator=(const Reecriture&) = delete;

    // Creates the temporary file.
    bool ouvrir();
    bool ecrire(const QByteArray& octets);
    bool ecrire(const char* octets, qint64 taille);
    // Flushes the temporary file to the disk, moves it over the target and
    // flushes the folder. False, the target untouched, after any failure.
    bool valider();
    void abandonner();

private:
    QFileDevice& sortie();
    bool validerNomme();

    QSaveFile m_fichier;
    QFile m_brouillon; // the temporary file of a fixed name, when there is one
    QString m_cible;   // the target, links resolved
    bool m_echec = false;
};

// The whole file replaced by `octets`.
bool reecrireFichier(const QString& cible, const QByteArray& octets);

// `cible` replaced by a copy of `source`, read and written in blocks.
bool copierFichierSur(const QString& source, const QString& cible);

// Flushes a file written by someone else (the settings store) to the disk, and
// its folder, so that a power cut just after does not lose it.
bool synchroniserSurDisque(const QString& chemin);

} // namespace tv
