#pragma once
#include "platform/TableauImprime.h"
#include "pupils/model/ProgressionNotes.h"

class QChart;
class QPainter;
class QPrinter;

namespace tv {

// The progress chart of a pupil: one line per module, the dates across (a
// date axis), the marks from 0 to 20 up. The caller owns it.
QChart* graphiqueProgression(const ProgressionNotes& p);
QColor couleurProgression(int module);

// The table of every placed result in date order: "Date", "Module", "Note",
// "Niveau", "N.Opé", "T.Opé".
TableauImprime tableauResultats(const FicheEleve& fiche, const ProgressionNotes& p);
// One row per module with results: "Module", "N.Exo", "Moy.", "Première note",
// "Dernière note".
TableauImprime tableauModules(const FicheEleve& fiche, const ProgressionNotes& p);

// The result card on paper for a meeting with the parents: the pupil, his
// modules, the chart, then the table of results over as many pages as it needs.
// Draws a chart (taken over by the call, then deleted) into `cible` (device
// pixels), laid out as if it were `taille` screen pixels: vector lines, text as text.
void dessinerGraphique(QPainter& p, QChart* chart, const QRectF& cible, const QSizeF& taille);

bool dessinerFicheResultats(QPrinter& imprimante, const FicheEleve& fiche,
                            const ProgressionNotes& p);

} // namespace tv
