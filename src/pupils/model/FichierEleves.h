#pragma once
#include "app/model/Etat.h"
#include "pupils/model/FicheEleve.h"

#include <QStringList>

class QComboBox;
class QListWidget;

// The pupil file "Eleves.dat": fixed 19452-byte records numbered from 1, read into
// and written from the shared buffer `Etat::myEleve`. Failures are reported in the
// status message and returned as false.
namespace tv {

// Number of records: file length / 19452 rounded half to even; 0 when missing.
int NbFiches(Etat& etat);
bool LireEleve(Etat& etat, int n);
// Refuses (false, nothing written or said) when Nom or Prenom is blank.
bool EcrireEleve(Etat& etat, int n);
bool AjouterEleve(Etat& etat);
// Keeps only the records whose Etat is 1; the file is replaced atomically.
bool CompacterEleves(Etat& etat);
// Removes record n: its Etat byte becomes `marque` (not 1) in place, whatever its
// names hold (the buffer receives the marked record), then the file is compacted.
// False (status message set) when the record cannot be read or written or the
// compaction fails.
bool SupprimerEleve(Etat& etat, int n, int marque = 0);
// Backs the file up as "InitEleves.bak" (when not empty) and empties it.
void InitialiserEleves(Etat& etat);

// Searches over one record's results.
int PremierResultat(const FicheEleve& f, int module);
int DernierResultatModule(const FicheEleve& f, int module);
int NbResultats(const FicheEleve& f, int module);
int MoyenneModule(const FicheEleve& f, int module);

// Fills `f` as a new pupil: names, class, photo, Etat 1, no result.
void NouvelleFiche(FicheEleve& f, const QString& nom, const QString& prenom,
                   const QString& classe, const QString& photo);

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
// Stores the result in the current pupil's record when a pupil is identified and
// an evaluation runs; then EleveCourant = -1. Returns true when a result was written.
bool EnregistrerResultat(Etat& etat, const ResultatExercice& r);

// "Nom Prenom" of every record, in file order (reads each into myEleve).
QStringList NomsEleves(Etat& etat);
// Clears the list, adds every pupil, selects EleveCourant - 1 or the first.
void RemplirEleves(Etat& etat, QComboBox* liste);
void RemplirEleves(Etat& etat, QListWidget* liste);

} // namespace tv
