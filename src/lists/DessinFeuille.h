#pragma once
#include "lists/model/FeuilleOperations.h"

class QFontMetricsF;
class QPainter;
class QPrinter;

namespace tv {

// Draws page `page` of a worksheet; `pxParMm` turns the model's millimetres
// into the painter's pixels. Digits and texts are drawn as text.
void dessinerPageFeuille(QPainter& p, const FeuilleOperations& feuille, int page, double pxParMm);

// Every page of the worksheet, then its answer key, on the printer. False when
// the printer cannot be painted on.
bool dessinerFeuille(QPrinter& imprimante, const FeuilleOperations& feuille);

// The name line of a worksheet's page ("Nom : .... Prénom : .... Date : ....")
// split into its fields, which share `largeur` millimetres from `gauche` in the
// proportions of the line's own text: each field's box (x and width in
// millimetres) and its text, the label followed by as many dots as the box
// holds in the font `mesure` measures (in pixels, `pxParMm` to the millimetre).
QList<std::pair<QRectF, QString>> champsLigneNom(const QString& ligne, const QFontMetricsF& mesure,
                                                 double gauche, double largeur, double pxParMm);

// The worksheet's paper: the printer's sheet as it is set now.
MiseEnPage miseEnPagePour(const QPrinter& imprimante);

} // namespace tv
