#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace tv {

// Marks that could not be written to a class file yet (another computer kept
// its lock, the file could not be written) wait here, in a small journal of
// the user's own data folder (never the class folder, which may be the one
// that cannot be written), until the program writes them: a few seconds
// later, when it closes, or at its next start. The journal knows nothing of
// the pupil file's layout: the pupil and the result are opaque to it.
struct NoteEnAttente {
    QString id;          // unique: a mark is written once, whatever replays it
    QString fichier;     // the class file it goes to, absolute path
    QString eleve;       // who it goes to (the pupil file's signature, as text)
    int indice = 0;      // the record that held the pupil when the mark was kept
    QString nom;         // the pupil's names, for messages
    QByteArray resultat; // the result entry, as stored in a record
    bool operator==(const NoteEnAttente&) const = default;
};

class NotesEnAttente {
public:
    // "NotesEnAttente.json" in the per-user application data folder.
    NotesEnAttente();
    explicit NotesEnAttente(const QString& chemin);
    static QString cheminParDefaut();
    QString chemin() const { return m_chemin; }

    // Every entry, in the order they were kept; an unreadable journal reads
    // as empty (and is left as it is until the next change).
    QList<NoteEnAttente> lire() const;
    // The entries bound for `fichier`.
    QList<NoteEnAttente> pour(const QString& fichier) const;
    // Adds `n` unless an entry of the same id is there. False when the journal
    // could not be written (the entry is then not kept).
    bool ajouter(const NoteEnAttente& n);
    // Removes the entry `id`; true when it is gone (or was never there).
    bool retirer(const QString& id);
    // A new unique id.
    static QString nouvelId();

private:
    bool ecrire(const QList<NoteEnAttente>& notes) const;

    QString m_chemin;
};

} // namespace tv
