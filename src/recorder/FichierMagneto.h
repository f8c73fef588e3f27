#pragma once
#include "recorder/EnregMagneto.h"

#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

namespace tv {

class Etat;

// The recording file named by `Etat::FichierMagneto` (resolved with the path
// rule): a flat run of 151-byte records without header, only ever appended to.
//
// A file whose length is not a whole number of records (cut short, or written by
// something else) keeps every byte: an append first completes the incomplete
// last record with zeros and then writes the new one after it, so that nothing
// is overwritten and every record keeps its place. The completed record reads
// back with Module and Action 0, which every reader passes over.

// Path of the recording file.
QString cheminMagneto(const Etat& etat);

// Whether a recording may be written to `chemin`: the program's rule for every
// file it writes (refusEcriture), for the kind "recording". Never into a folder
// nor into any other file of the program, which a recording would destroy: the
// pupil file (the current one and "Eleves.dat") with its backups and scratch
// file, the operations lists, the figure and series files with their scratch
// files, exports, pictures, the settings files and the program itself. Paths
// are compared once every link is resolved and without regard to case; a hard
// link to one of those files is refused too.
bool cheminMagnetoPermis(const Etat& etat, const QString& chemin);

// The recording command's check before it empties the old file and starts:
// when the recording file may not hold a recording, the status message reads
// "Le fichier '<name>' n'est pas un fichier d'enregistrement : " followed by
// `suite`, and false is returned.
bool verifierMagneto(Etat& etat, const QString& suite);

// Number of records: the length divided by 151, rounded to the nearest whole
// number (halves to even); 0 for an absent file.
int NbMagneto(const QString& chemin);
int NbMagneto(const Etat& etat);

// Appends the recording buffer after the last record (above). A file that may
// not hold a recording (cheminMagnetoPermis) is never opened: that is a write
// failure like any other. On failure the
// status message reads "Erreur d'écriture sur '<FichierMagneto>'" and false is
// returned; nothing is retried. Every reader of the file (NbMagneto, LireMagneto,
// the replay, the error profile) first waits for the records that the ordered
// writer (platform/Ecrivain) still holds.
bool AjouterMagneto(Etat& etat);

// Counts the records; for n from 1 to the count, also loads record n into the
// recording buffer. An absent or unreadable file counts 0.
int LireMagneto(Etat& etat, int n);

// What an arithmetic board writes (its EcrireMagneto): the buffer's fields are
// set from it, the pupil's names from the identified pupil's record
// (`ficheCourante`, never the shared `myEleve` that lists fill), the date from the clock, and the
// buffer is appended. Operande values beyond `operandes` are kept, and so is
// Operande(5) unless `rang` is given (the answer row of the multiplication and
// division boards).
struct EcritureCalcul {
    int module = 0;
    int action = 0; // 3 posed, 1 answer step, 2 carry
    int nombreLignes = 0;
    double valeurMax = 0;
    QList<double> operandes;
    int position = 0;
    int valeur = 0;
    std::optional<double> rang;
};
bool EcrireMagneto(Etat& etat, const EcritureCalcul& e);

// The clock of DateHeure (tests install their own; an empty function puts the
// real one back).
void definirHorlogeMagneto(std::function<QDateTime()> horloge);
QDateTime maintenantMagneto();

} // namespace tv
