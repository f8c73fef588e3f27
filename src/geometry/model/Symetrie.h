#pragma once
#include "geometry/model/Forme.h"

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
// rewritten as a whole through a temporary file moved into place.
bool CompacterSerie(Etat& etat);
// Removes the empty slots and every figure whose starting point lies at x = 0.
// The buffer then holds the last record read. Failures are not told.
void NettoyerSerie(Etat& etat);

} // namespace tv
