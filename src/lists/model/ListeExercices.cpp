/*
 * Holds an operations list being edited: the entries, a selected index (-1 when there is none), an
 * edit mode and a flag for unsaved changes. Loading and saving remember the file's path and
 * signature. enregistrerSiInchange() later compares that signature with the file on disk, so it
 * can refuse to overwrite changes made elsewhere. Each editing call moves the selection with the
 * entry it touched and sets the flag; loading, saving and clearing reset it.
 */
#include "ListeExercices.h"

namespace tv {

bool ListeExercices::charger(const QString& chemin) {
    // If the read fails, the list, path and signature stay as they were.
    const auto lues = lireListe(chemin);
    if (!lues) return false;
    remplacer(*lues);
    m_chemin = chemin;
    m_signature = SignatureFichier::de(chemin);
    return true;
}

void ListeExercices::remplacer(const QList<EntreeOperation>& entrees) {
    m_entrees = entrees;
    // The first entry is selected. Path and signature are left to the caller: charger() sets them,
    // and other callers keep the old ones.
    m_selection = m_entrees.isEmpty() ? -1 : 0;
    m_modifiee = false;
}

bool ListeExercices::enregistrer(const QString& chemin) {
    // The lock covers the write and the reading of what was written.
    VerrouFichier verrou(chemin);
    if (!verrou.prendre() || !ecrireListe(chemin, m_entrees)) return false;
    m_modifiee = false;
    m_chemin = chemin;
    // The signature is taken after the write, so later checks compare against this version of the
    // file.
    m_signature = SignatureFichier::de(chemin);
    return true;
}

ListeExercices::Sauvegarde ListeExercices::enregistrerSiInchange(const QString& chemin,
                                                                 const AttenteVerrou& attente,
                                                                 QString* refus) {
    VerrouFichier verrou(chemin, attente);
    if (!verrou.prendre()) {
        if (refus) *refus = verrou.refus();
        return Sauvegarde::Verrouille;
    }
    // A conflict needs a remembered path that resolves to the same file and a different signature.
    // Saving to another file, or with no path remembered, skips the check.
    if (!m_chemin.isEmpty() && cheminResolu(chemin) == cheminResolu(m_chemin) &&
        !(SignatureFichier::de(chemin) == m_signature))
        return Sauvegarde::Conflit;
    // enregistrer() takes its own lock on the same path.
    return enregistrer(chemin) ? Sauvegarde::Faite : Sauvegarde::Echec;
}

bool ListeExercices::effacer(const QString& chemin) {
    if (!ecrireListe(chemin, {})) return false;
    if (!m_chemin.isEmpty() && cheminResolu(chemin) == cheminResolu(m_chemin))
        m_signature = SignatureFichier::de(chemin);
    m_entrees.clear();
    m_selection = -1;
    // The list and its file agree again: nothing is left to save.
    m_modifiee = false;
    return true;
}

bool ListeExercices::ouvrirModification() {
    // An entry without a kind name cannot be opened for editing.
    if (m_selection < 0 || m_entrees[m_selection].nom.isEmpty()) return false;
    m_mode = Modification;
    return true;
}

QString ListeExercices::texteModification() const {
    if (m_selection < 0) return {};
    const EntreeOperation& e = m_entrees[m_selection];
    return e.valeur1 + symboleGenre(genre(m_selection)) + e.valeur2;
}

SaisieOperation ListeExercices::valider(const QString& texte, const QString& commentaire) {
    const SaisieOperation s = verifierOperation(texte);
    if (!s.acceptee()) return s;
    // What the file cannot keep is said now, not lost on saving.
    const SaisieOperation c = verifierCommentaire(commentaire);
    if (!c.acceptee()) return c;
    const EntreeOperation e{nomGenre(s.genre), s.valeur1, s.valeur2,
                            commentairePourFichier(commentaire)};
    // In Modification mode the selected entry is replaced. Otherwise the new entry is appended and
    // becomes the selection.
    if (m_mode == Modification && m_selection >= 0) {
        m_entrees[m_selection] = e;
    } else {
        m_entrees.append(e);
        m_selection = nombre() - 1;
    }
    m_modifiee = true;
    return s;
}

bool ListeExercices::supprimer() {
    if (m_selection < 0) return false;
    m_entrees.removeAt(m_selection);
    // Removing the last entry selects the new last one, or -1 once the list is empty.
    if (m_selection >= nombre()) m_selection = nombre() - 1;
    m_modifiee = true;
    return true;
}

SaisieOperation ListeExercices::changerGenre(int genre) {
    SaisieOperation s;
    if (m_selection < 0 || genre < 1 || genre > 4) return s;
    EntreeOperation& e = m_entrees[m_selection];
    // The new kind's operation goes through the typing checks: "3+8" does not
    // become a subtraction, and the values are never swapped.
    s = verifierOperation(e.valeur1 + symboleGenre(genre) + e.valeur2);
    // When the kind is unchanged, the checked result comes back but nothing is modified or
    // flagged.
    if (!s.acceptee() || e.nom == nomGenre(genre)) return s;
    e.nom = nomGenre(genre);
    e.valeur1 = s.valeur1;
    e.valeur2 = s.valeur2;
    m_modifiee = true;
    return s;
}

bool ListeExercices::monter() {
    if (m_selection <= 0) return false;
    // The selection follows the entry that moved.
    m_entrees.swapItemsAt(m_selection, m_selection - 1);
    --m_selection;
    m_modifiee = true;
    return true;
}

bool ListeExercices::descendre() {
    if (m_selection < 0 || m_selection >= nombre() - 1) return false;
    m_entrees.swapItemsAt(m_selection, m_selection + 1);
    ++m_selection;
    m_modifiee = true;
    return true;
}

void ListeExercices::debutRenommage(int i) {
    // Only an entry with no kind name gets a name here.
    if (i >= 0 && i < nombre() && m_entrees[i].nom.isEmpty()) {
        m_entrees[i].nom = QStringLiteral("Sélected");
        m_modifiee = true;
    }
}

void ListeExercices::renommer(int i, const QString& nom) {
    // Renaming to the same name changes nothing and leaves the flag as it is.
    if (i < 0 || i >= nombre() || m_entrees[i].nom == nom) return;
    m_entrees[i].nom = nom;
    m_modifiee = true;
}

QString ListeExercices::commentaireSelection() const {
    return m_selection >= 0 ? m_entrees[m_selection].commentaire : QString();
}

} // namespace tv
