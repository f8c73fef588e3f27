#pragma once
#include "lists/model/FeuilleOperations.h"

class QPainter;
class QPrinter;

namespace tv {

// Draws page `page` of a worksheet; `pxParMm` turns the model's millimetres
// into the painter's pixels. Digits and texts are drawn as text.
void dessinerPageFeuille(QPainter& p, const FeuilleOperations& feuille, int page, double pxParMm);

// Every page of the worksheet, then its answer key, on the printer. False when
// the printer cannot be painted on.
bool dessinerFeuille(QPrinter& imprimante, const FeuilleOperations& feuille);

// The worksheet's paper: the printer's sheet as it is set now.
MiseEnPage miseEnPagePour(const QPrinter& imprimante);

} // namespace tv
