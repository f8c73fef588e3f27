#pragma once
#include "core/Etat.h"
#include "core/FicheEleve.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

// The pupil under evaluation: how his record is found again in the pupil file
// (FichierEleves.h), how the windows that show a pupil leave him alone, and
// the marks that wait to be written to his record.
namespace tv {

// What tells one pupil's record from every other one: its identifying fields
// (surname, first name, class, the four free bytes, photo path) and the results
// it held when it was read. A stored mark only fills a free slot and
// DernierResultat, so a record keeps its signature through its own marks and
// through marks another computer stores in it meanwhile.
class SignatureEleve {
public:
    SignatureEleve() = default;
    static SignatureEleve de(const FicheEleve& f);
    bool vide() const { return m_entete.isEmpty(); }
    // True when `f` is the record this signature was taken from, as it may be
    // now: the same identifying fields and, in every slot used then, the same
    // result.
    bool reconnait(const FicheEleve& f) const;
    bool memeIdentite(const FicheEleve& f) const;
    // "Nom Prenom" and the class, for messages.
    QString nom() const;
    QString classe() const;
    // A compact text form (kept in the pending marks' journal) and back; an
    // empty signature for a text that is not one.
    QString versTexte() const;
    static SignatureEleve depuisTexte(const QString& texte);
    bool operator==(const SignatureEleve&) const = default;

private:
    QByteArray m_entete;    // bytes 1 to 216 of the record (Etat aside)
    QList<int> m_places;    // the result slots in use when it was read
    QByteArray m_empreinte; // SHA-256 of those results
};

// Every record that holds the pupil of `qui` now (records move when a pupil
// before it is deleted, on this computer or another one), in file order. Names
// alone never identify a pupil: two pupils of the same names and another class
// are two pupils.
QList<int> FichesDeLEleve(Etat& etat, const SignatureEleve& qui);

// The record the pupil windows show (the result card and its cards), -1 when
// none; an identification (Etat::definirEleveCourant) shows its pupil too.
// Outside an evaluation, showing a pupil makes him the current one as well;
// during an evaluation the pupil evaluated stays the same whoever a window
// shows.
void MontrerEleve(Etat& etat, int n);
int EleveMontre(const Etat& etat);

// Takes back the journal's pending marks bound for this program's pupil file
// (left by a copy of the program that closed before it could write them) and
// tries to write them; the number taken back.
int ReprendreResultatsEnAttente(Etat& etat);
// The program closes: the marks still waiting are tried once more, with a
// short wait; those that still cannot be written stay in the user's journal
// for the next start, and the teacher is told (a message over `parent`). The
// number left waiting.
int EcrireResultatsAvantFermeture(Etat& etat, QWidget* parent);
// The journal of pending marks (NotesEnAttente): the user's own one unless
// `chemin` is given (tests); an empty path puts the user's one back.
void DefinirJournalNotes(const QString& chemin);
QString CheminJournalNotes();

} // namespace tv
