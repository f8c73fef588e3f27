#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

namespace tv {

// The files that the pupil's path shows again and again (the teacher figure and
// the animated digits of the program folder), kept in memory once read. The
// program folder may be on the school's file server: the screen's thread never
// reads them itself. A file not kept yet is read by a background thread, and
// until then the copy embedded in the program stands in for a medium of the
// program folder. Each use looks again at the file in the background, so that
// a medium the teacher replaced is shown from its next use on.
class ReserveFichiers {
public:
    static ReserveFichiers& instance();

    struct Fichier {
        QString chemin; // the file found (its real case and extension)
        QByteArray octets;
        QDateTime modifie; // the file's time when it was read
    };
    // The file named `nom`, as the animation player finds it (whatever the
    // case, with the real extension); nothing when it is not kept yet and has
    // no embedded copy.
    std::optional<Fichier> lire(const QString& nom);
    // Reads in the background every file below `dossier` (a board about to
    // play its animations).
    void prevoir(const QString& dossier);
    // Forgets every file kept (tests, a new program folder).
    void oublier();
    // Waits until the background reads asked so far are done (tests, benchmarks).
    void attendre();

private:
    ReserveFichiers() = default;
    void charger(const QString& nom);

    std::mutex m_mutex;
    QHash<QString, Fichier> m_gardes;
    QHash<QString, bool> m_demandes; // names being read in the background
};

// Finds a medium of the catalogue's form ("Instit1.swf") on disk, whatever the
// case of its name and with its real extension ("instit1.gif"); empty when none.
QString trouverMedia(const QString& nom);

} // namespace tv
