#pragma once
#include "lists/model/ListeOperations.h"
#include "lists/model/SaisieOperation.h"
#include "platform/Verrou.h"

#include <QList>

namespace tv {

// The list editor's state without its widgets: the entries, the selected one,
// the modified mark and the edit panel's mode.
class ListeExercices {
public:
    enum Mode { Ajout, Modification };

    const QList<EntreeOperation>& entrees() const { return m_entrees; }
    int nombre() const { return int(m_entrees.size()); }
    const EntreeOperation& entree(int i) const { return m_entrees[i]; }
    // The kind shown by an entry's icon (0: no icon).
    int genre(int i) const { return genreOperation(m_entrees[i].nom); }

    int selection() const { return m_selection; }
    void selectionner(int i) { m_selection = i >= 0 && i < nombre() ? i : -1; }

    bool modifiee() const { return m_modifiee; }
    // The file the list was last loaded from or saved to; empty before.
    const QString& chemin() const { return m_chemin; }
    Mode mode() const { return m_mode; }

    // Loads a file (the mark cleared); false when it cannot be read, the list then
    // left as it was.
    bool charger(const QString& chemin);
    // Saves to a file (the mark cleared); false when it cannot be written.
    bool enregistrer(const QString& chemin);
    // Another computer may write the same file meanwhile. Saves under the
    // file's lock only when `chemin` is not the file the list was read from or
    // last saved to, or when that file is still as it was then (length, time
    // and content); otherwise writes nothing and returns Conflit. Verrouille:
    // another computer kept the file locked past the wait (`refus` says who);
    // the list stays as it is, to be saved again.
    enum class Sauvegarde { Faite, Echec, Conflit, Verrouille };
    Sauvegarde enregistrerSiInchange(const QString& chemin, const AttenteVerrou& attente = {},
                                     QString* refus = nullptr);
    // Empties the list and the file (which remains, with no content).
    bool effacer(const QString& chemin);
    void remplacer(const QList<EntreeOperation>& entrees);

    // The edit panel: adding, or modifying the selected entry (false when none,
    // or when its name is empty). `texteModification` is what the panel shows.
    void ouvrirAjout() { m_mode = Ajout; }
    bool ouvrirModification();
    QString texteModification() const;
    // The selected entry's comment, which the panel shows while modifying it.
    QString commentaireSelection() const;
    // Checks the typed text; when accepted, appends or changes the entry (comment
    // without outer blanks) and sets the mark. Returns the check.
    SaisieOperation valider(const QString& texte, const QString& commentaire);

    // Toolbar commands on the selected entry; false when nothing changed. A change
    // (and an in-place renaming) sets the modified mark.
    bool supprimer();
    // A kind button: the entry's values with the new kind's sign are checked as
    // typed ones; the entry changes only when the check accepts them (the check
    // returned; SansOperateur when no entry is selected).
    SaisieOperation changerGenre(int genre);
    bool monter();
    bool descendre();
    // In-place renaming: an empty name becomes "Sélected" when editing starts.
    void debutRenommage(int i);
    void renommer(int i, const QString& nom);

private:
    QList<EntreeOperation> m_entrees;
    int m_selection = -1;
    bool m_modifiee = false;
    Mode m_mode = Ajout;
    QString m_chemin;
    SignatureFichier m_signature; // m_chemin when it was read or written
};

} // namespace tv
