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

private:
    Etat& m_etat;
    VerrouFichier m_verrou;
};

// The record that holds the pupil `qui` now (records move when a pupil before
// it is deleted, on this computer or another one): `indice` when it is one of
// the records that hold him (FichesDeLEleve, EleveEvalue.h: his names, class,
// free bytes, photo path and the results his record held when `qui` was
// read), else the first of them; 0 when the pupil is in no record. Names alone
// never find a pupil; the last parameter is no longer read.
int RetrouverEleve(Etat& etat, const FicheEleve& qui, int indice, bool identite = true);

// True while an evaluation runs for a pupil other than `fiche` (his record
// does not have the evaluated pupil's signature): a deletion of `fiche` leaves
// that evaluation alone.
bool evalueAutreEleve(const Etat& etat, const FicheEleve& fiche);

// The record whose "Nom Prenom" (as NomsEleves shows it) is `nomAffiche`:
// `indice` when it still is, else the first such record; 0 when none. Only
// where no record was read yet: a picked pupil is found by RetrouverEleve.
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
// Whole or absent: a record written in part (a full disk) is cut off again.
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
// memory and at once in the user's journal of pending marks (NotesEnAttente),
// and written by the next attempt (EnregistrerResultatsEnAttente, run by every
// storing, a few seconds later, when the program closes and at its next
// start: EleveEvalue.h); the status message says so.
bool EnregistrerResultat(Etat& etat, const ResultatExercice& r);
// Writes the results kept after a failed attempt; the number of results still
// waiting. A result is written once: a record that holds it already is left
// as it is.
int EnregistrerResultatsEnAttente(Etat& etat);
int NbResultatsEnAttente();

// The photo paths (as stored, outer blanks removed) of every pupil but record
// `sauf`; the shared buffer is left alone.
QStringList PhotosDesEleves(Etat& etat, int sauf = 0);

// "Nom Prenom" of every pupil, in file order (reads each into myEleve).
QStringList NomsEleves(Etat& etat);
// Clears the list, adds every pupil, selects EleveCourant - 1 or the first.
void RemplirEleves(Etat& etat, QComboBox* liste);
void RemplirEleves(Etat& etat, QListWidget* liste);

} // namespace tv
