#pragma once
#include "geometry/model/Forme.h"

#include <QLineF>
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

class Etat;

// The library of the series editor: the figure files (".sym") of the program
// folder whose first record has a description, and the changes that the
// series editor makes to the series file with them. Every change works on the
// shared figure buffer as the boards do, and tells its failures in the status
// message.

struct ElementBiblio {
    QString fichier;     // file name in the program folder
    QString description; // without surrounding blanks
};

// Every figure of the library, by file name; the files are read apart from the
// shared buffer. There is no limit on their number.
QList<ElementBiblio> RemplirBiblio();

// Record 1 of a library file into the shared buffer.
bool LireBiblio(Etat& etat, const QString& fichier);

// The library figure written as figure n + 1 of a series of n; its number, or
// 0 when it could not be read or written (the series is then unchanged).
int AjouterFigure(Etat& etat, const QString& fichier);
// The library figure written as figure v, figures v to n each one place
// further; with an empty series or v = 0 it is added at the end. Its number,
// or 0 (series unchanged).
int InsererFigure(Etat& etat, const QString& fichier, int v);
// Figure n emptied and the series compacted.
bool SupprimerFigure(Etat& etat, int n);
// The series replaced by the given library figures in that order, each with
// Axe 0 and TypeExo 5; no figure leaves no series file. The number of figures
// written.
int NouvelleSerie(Etat& etat, const QStringList& fichiers);
// Figure n of the series stored with the exercise kind (5 or 6).
bool ChangerGenre(Etat& etat, int n, int typeExo);

// "column,row" of the figure's starting point.
QString Coordonnee(const Forme& forme);
// The quarter-size preview: one line per segment, in twips of the preview box,
// the top-left corner 50 twips inside it; at most 101 lines.
QList<QLineF> Apercu(const Forme& forme);

} // namespace tv
