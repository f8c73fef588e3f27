#pragma once
#include <QLineF>

namespace tv {

class Etat;

// What a geometry board writes into the recording buffer and appends (its
// EcrireMagneto): Module (5 or 6), Action (3 posed, 1 answer), nLigne and
// Operande(5) the figure's Axe, nTaille its NbLignes, Position 0, the answer
// segment in Operande(0) to (3), NumForme in Operande(4), the pupil's names,
// the time. Valeur is kept. False when the record could not be written (the
// status message then tells it).
bool EcrireMagnetoGeometrie(Etat& etat, int module, int action, const QLineF& reponse);

} // namespace tv
