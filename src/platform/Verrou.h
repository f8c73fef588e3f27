#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

namespace tv {

// Several classroom computers may share one program folder on the school's
// file server, and each of them writes the same files. Every write to a file
// of the program folder happens while this process holds the file's lock: a
// lock file beside it, named after it ("Eleves.dat.lock"), which holds the
// process id, the computer's name and the program's name (QLockFile).
//
// A lock is held for one write only (a record, a compaction, a list), never
// across a question to the user. A lock left behind by a program that crashed
// on this computer is taken over at once (its process is gone); a lock left by
// a computer switched off, or by a program killed on another computer, cannot
// be checked that way and is taken over once it is older than the stale time.
struct ReglagesVerrou {
    // Age after which a lock is taken as abandoned. Longer than any write
    // of the program on a slow network (a compaction of a 2,000-pupil file is
    // 39 MB), short enough for a class not to wait long after a computer was
    // switched off in the middle of a write.
    int perimeMs = 20000;
    // How long a write waits for a lock held by another computer before it
    // gives up; longer than the stale time, so that a lock left by a computer
    // switched off is taken over within one wait.
    int attenteMs = 25000;
    // The pause between two attempts.
    int essaiMs = 100;
};
// The process's settings (tests shorten them).
ReglagesVerrou& reglagesVerrou();

// Who holds a lock, as its lock file says.
struct DetenteurVerrou {
    qint64 pid = 0;
    QString poste; // the computer's name
    QString programme;
};

// Called while a write waits, with the French message to show in the status
// line; also called once with an empty text when the wait is over.
using AttenteVerrou = std::function<void(const QString&)>;

class VerrouFichier {
public:
    // `chemin` is the data file (links resolved); the lock is beside it.
    explicit VerrouFichier(const QString& chemin, AttenteVerrou attente = {});
    ~VerrouFichier(); // releases the lock when this object took it

    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;

    // Takes the lock, waiting at most the settings' wait. A lock this process
    // already holds on the same file is taken again at once (a compaction under
    // a deletion). A folder where no lock file can be made (read-only) gives
    // no lock and true: every write there fails with its own message anyway.
    // False, with `refus()` saying why, when another holder kept it, or at
    // once when the lock can never be taken as things are (a folder in the
    // lock file's place, an abandoned lock this account may not remove:
    // verrouImpossible, VerrouImpossible.h). A lock file made here takes the
    // rights its folder gives (suivreDroitsDossier), so that another account
    // of a shared class folder may take over a lock this one left behind.
    bool prendre();
    bool tenu() const { return m_tenu; }
    // After a failed `prendre`: "Le fichier 'Eleves.dat' est utilisé par un
    // autre poste (NOM)" (without "(NOM)" when the lock file names no
    // computer), for the caller to complete.
    QString refus() const { return m_refus; }
    DetenteurVerrou detenteur() const { return m_detenteur; }

    static QString cheminVerrou(const QString& chemin);
    // "Le fichier 'X' est utilisé par un autre poste (NOM). Nouvel essai…",
    // without "(NOM)" when the lock file names no computer.
    static QString messageAttente(const QString& chemin, const QString& poste);
    // The computer's name as lock files write it.
    static QString posteLocal();

private:
    QString m_chemin;
    AttenteVerrou m_attente;
    bool m_tenu = false;
    QString m_refus;
    DetenteurVerrou m_detenteur;
};

// What a file was when a window read it: its length, its last change and a
// hash of its content, so that a save can tell that someone else wrote it in
// between (the time alone is too coarse on some file servers, the length alone
// misses a change of one digit).
struct SignatureFichier {
    bool existe = false;
    qint64 taille = 0;
    QDateTime modifie;
    QByteArray empreinte;

    static SignatureFichier de(const QString& chemin);
    bool operator==(const SignatureFichier& o) const {
        return existe == o.existe && taille == o.taille && modifie == o.modifie &&
               empreinte == o.empreinte;
    }
};

} // namespace tv
