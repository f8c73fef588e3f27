#pragma once
#include "geometry/model/Forme.h"

#include <QList>
#include <QString>

namespace tv {

class Etat;

// The geometry values shared by every geometry window: the one figure buffer
// that every read fills and every write writes, the number of the record last
// read or written, and the next free model and mirror slots of a board's
// drawing area. One per program, kept with the program-wide values.
struct EtatGeometrie {
    Forme forme;
    int NumForme = 0;
    int IndexLigne = 63;
    int IndexMiroir = 100;
    // A geometry board has been opened in this run (the first opening sets
    // FichierSerie to "Geometrie.exs").
    bool boardOuvert = false;
};

EtatGeometrie& Geometrie(Etat& etat);

// The files of figures (the procedures of the module Symetrie). Paths are
// resolved with the path rule (CheminComplet); failures are told in the status
// message with the path as given.

// Reads record n of `chemin` into the buffer. An empty path or n < 1 changes
// nothing and returns false. A record past the end of the file reads as an
// empty figure (NbLignes 0); a record cut short keeps what it holds.
// Success sets NumForme to n, IndexLigne to NbLignes + 63 and IndexMiroir to
// NbLignes + 100.
bool LireForme(Etat& etat, const QString& chemin, int n);
// Writes the buffer as record n of `chemin` (created when absent, lengthened
// with empty slots when n lies past its end). n < 1, an empty path or a
// negative NbLignes write nothing and tell nothing.
bool EcrireForme(Etat& etat, const QString& chemin, int n);
bool LireSerie(Etat& etat, int n);
bool EcrireSerie(Etat& etat, int n);
// Number of figures of the series file: its length / 1100 rounded half to
// even; 0 when it cannot be measured.
int GetNForm(const Etat& etat);
int nombreFormes(const QString& cheminResolu);
// The kind of exercise a figure is set to (TypeExo 5 or 6), 0 when it is not
// set: a figure of a set kind is posed only on the board of that kind, one of
// no kind on both boards.
int GenreFigure(const Forme& forme);
// The number of the first figure from `depuis` on that the board of module kind
// `module` (5 or 6) poses, read apart from the buffer; 0 when none is left.
int FigurePourPlanche(const Etat& etat, int depuis, int module);
// The series editor's writer: the buffer as record `position` of the series,
// without the checks of EcrireSerie, with its own failure text.
bool CopyForm(Etat& etat, int position);
// Removes the empty slots (NbLignes 0 or less) of the series file. The file is
// rewritten as a whole (remplacerSerie).
bool CompacterSerie(Etat& etat);
// Removes the empty slots and every figure whose starting point lies at x = 0.
// The buffer then holds the last record read. Only a file that holds figures
// is cleaned (examinerSerie), and nothing is written when nothing is to be
// removed; a file that is no series, or that may not be written, is left as it
// is and the status message says why.
void NettoyerSerie(Etat& etat);

// What a file holds when read as a series.
struct ExamenSerie {
    enum Verdict {
        Absente,     // no such file
        Valide,      // whole figure records only (an empty file too)
        FinAbimee,   // figures, then the start of one cut short
        PasUneSerie, // a record, or the bytes at its end, that is no figure
    };
    Verdict verdict = Absente;
    qint64 longueur = 0;
    int figures = 0; // whole records
    int intrus = 0;  // the first record (from 1) that is no figure; 0 for none
};
ExamenSerie examinerSerie(const QString& cheminResolu);

// Empty when `chemin` (as the user gave it) can be opened as a series: a file
// of no other kind of the program that holds whole figure records only.
// Otherwise the sentence that says why, naming the file.
QString refusSerie(const Etat& etat, const QString& chemin);

// Replaces the series in use by `formes`, in one rewrite (a crash or a power
// cut leaves the old series or the new one). Never over a file of another
// kind; never over a file that is no series unless `toutRemplacer` (a new
// series the teacher asked for). A series whose end is damaged is first kept
// whole under "<name>.abime" (or the first free "<name>.abime2"...), and the
// status message says so. Refusals and failures are told in the status message
// ("Erreur d'écriture du fichier '<series>'").
bool remplacerSerie(Etat& etat, const QList<Forme>& formes, bool toutRemplacer = false);

// The figure editor's save: the buffer as record 1 of `chemin`, the file's
// other records kept, in one rewrite; never over a file of another kind.
bool SauverFigure(Etat& etat, const QString& chemin);

// Other computers sharing the program folder write the same series and figure
// files. The program remembers what a file held when an editor read it, and
// follows its own writes to it (a board's, an editor's): a file that differs
// from what the program knows was written by another computer meanwhile.
// Paths as the user gave them (CheminComplet is applied).
//
// The file as it is now counts as read (its length, time, hash and bytes):
// an editor calls it whenever it shows the file again.
void NoterFichierLu(const QString& chemin);
// The file differs from what this program read or wrote of it last; false for
// a file no editor read.
bool FichierChangeAilleurs(const QString& chemin);
// The whole figures of the file as this program knew it: the editor's version.
QList<Forme> FormesConnues(const QString& chemin);

} // namespace tv
