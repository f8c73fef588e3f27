#pragma once
#include "core/Etat.h"
#include "core/FicheEleve.h"
#include "platform/Verrou.h"

#include <QStringList>

class QComboBox;
class QListWidget;

// The pupil file "Eleves.dat": fixed 19452-byte records numbered from 1, read into
// and written from the shared buffer `Etat::myEleve`. Failures are reported in the
// status message and returned as false.
namespace tv {

// The pupil file's lock (Verrou.h), with its waiting message in the status
// line. Every write below takes it; a window takes it around a check and the
// write that follows it (the card: is the pupil still there, then write).
class VerrouEleves {
public:
    explicit VerrouEleves(Etat& etat);
    // False when another computer kept the file: the status message then says
    // so, followed by `suite` (what was not done and how to try again).
    bool prendre(const QString& suite);
    bool tenu() const { return m_verrou.tenu(); }
    QString refus() const { return m_verrou.refus(); }
    bool definitif() const { return m_verrou.definitif(); }

private:
    Etat& m_etat;
    VerrouFichier m_verrou;
};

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
// The record that holds the pupil `qui` now: `indice` when it is one of
// FichesDeLEleve, else the first of them; 0 when the pupil is in no record.
int RetrouverEleve(Etat& etat, const FicheEleve& qui, int indice);

// The record the pupil windows show (the result card and its cards), -1 when
// none; an identification (Etat::definirEleveCourant) shows its pupil too.
// Outside an evaluation, showing a pupil makes him the current one as well;
// during an evaluation the pupil evaluated stays the same whoever a window
// shows.
void MontrerEleve(Etat& etat, int n);
int EleveMontre(const Etat& etat);

// True while an evaluation runs for a pupil other than `fiche`: a deletion of
// `fiche` leaves that evaluation alone.
bool evalueAutreEleve(const Etat& etat, const FicheEleve& fiche);

// The record whose "Nom Prenom" (as NomsEleves shows it) is `nomAffiche`:
// `indice` when it still is, else the first such record; 0 when none. Only for
// a pupil picking his own name: a mark's pupil is found by his signature.
int RetrouverNomAffiche(Etat& etat, const QString& nomAffiche, int indice);

// Number of records: file length / 19452 rounded half to even; 0 when missing.
// A new record goes after them (AjouterEleve), so that no byte is overwritten.
int NbFiches(Etat& etat);
// The pupils of the file: every whole record, whatever its Etat byte; a short
// last record is not a pupil. The lists show exactly these, the searches look
// at exactly these and a compaction keeps every one of them but the one
// removed; record n (from 1) is row n - 1 of every list.
int NbFichesEntieres(Etat& etat);
bool LireEleve(Etat& etat, int n);
// Refuses (false, nothing written or said) when Nom or Prenom is blank.
bool EcrireEleve(Etat& etat, int n);
bool AjouterEleve(Etat& etat);
// Rewrites the file with every pupil (NbFichesEntieres) but record `sauf` (0:
// none), in their order; a short last record is dropped. The new file replaces
// the old one in one step: on failure the file is left exactly as it was.
bool CompacterEleves(Etat& etat, int sauf = 0);
// True when the identity of record n on disk (Nom, Prenom, Classe, Photo and
// the bytes between) is the one of `attendu`: the record still holds the
// pupil that a window read from it.
bool FicheInchangee(Etat& etat, int n, const FicheEleve& attendu);
// Removes record n by one compaction (the buffer receives the record, its Etat
// byte set to `marque`, not 1). With `attendu`, the record that holds that
// pupil now (RetrouverEleve from n) goes, wherever another computer's deletion
// moved it. False, the file untouched and the reason in the status message,
// when the pupil is not there or the new file cannot be written; on success
// the status message says which pupil went. `supprime` receives the number of
// the record removed.
bool SupprimerEleve(Etat& etat, int n, int marque = 0, const FicheEleve* attendu = nullptr,
                    int* supprime = nullptr);
// Backs the file up as "InitEleves.bak" (when not empty) and empties it.
void InitialiserEleves(Etat& etat);

// Searches over one record's results.
int PremierResultat(const FicheEleve& f, int module);
int DernierResultatModule(const FicheEleve& f, int module);
int NbResultats(const FicheEleve& f, int module);
int MoyenneModule(const FicheEleve& f, int module);

// Fills `f` as a new pupil: names, class, photo, Etat 1, no result.
void NouvelleFiche(FicheEleve& f, const QString& nom, const QString& prenom, const QString& classe,
                   const QString& photo);

// The arithmetic board command's start stamp: DernierResultat + 1 and Debut = now
// in `myEleve` (and remembered in `etat.debutExercice`).
void MarquerDebutExercice(Etat& etat);

// What a board gives when its exercise ends.
struct ResultatExercice {
    int module = 0;
    int note = 0;
    int niveau = 0;
    int nbSol = 0;
    int nbErr = 0;
    int nbOpe = 0;
};
// Stores the result in the identified pupil's record when a pupil is identified
// and an evaluation runs: the record that holds the pupil of `ficheCourante`
// now (FichesDeLEleve; when several records hold him and nothing tells them
// apart, the teacher is asked which one); then EleveCourant = -1. Returns true
// when a result was written; a refusal (a pupil deleted meanwhile) is said in
// the status message. When the file cannot be written now (another computer
// keeps it locked past the wait, or it is read-only), the result is kept in
// memory and in the user's journal of pending marks (NotesEnAttente), and
// written by the next attempt (EnregistrerResultatsEnAttente, run by every
// storing, a few seconds later, when the program closes and at its next
// start); the status message says so.
bool EnregistrerResultat(Etat& etat, const ResultatExercice& r);
// Writes the results kept after a failed attempt; the number of results still
// waiting. A result is written once: a record that holds it already is left
// as it is.
int EnregistrerResultatsEnAttente(Etat& etat);
int NbResultatsEnAttente();
// Takes back the journal's pending marks bound for this program's pupil file
// (left by a copy of the program that closed before it could write them) and
// tries to write them; the number taken back.
int ReprendreResultatsEnAttente(Etat& etat);
// The journal of pending marks: the user's own one unless `chemin` is given
// (tests); an empty path puts the user's one back.
void DefinirJournalNotes(const QString& chemin);
QString CheminJournalNotes();

// The photo paths (as stored, outer blanks removed) of every pupil but record
// `sauf`; the shared buffer is left alone.
QStringList PhotosDesEleves(Etat& etat, int sauf = 0);

// "Nom Prenom" of every pupil, in file order (reads each into myEleve).
QStringList NomsEleves(Etat& etat);
// Clears the list, adds every pupil, selects EleveCourant - 1 or the first.
void RemplirEleves(Etat& etat, QComboBox* liste);
void RemplirEleves(Etat& etat, QListWidget* liste);

} // namespace tv
