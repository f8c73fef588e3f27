/*
 * Fills the shared recorder entry from the current figure (its axis, segment count and number) and
 * the pupil's response line, then appends that entry to the recording.
 */
#include "MagnetoGeometrie.h"

#include "core/Etat.h"
#include "geometry/model/Symetrie.h"
#include "platform/Champs.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <algorithm>

namespace tv {

bool EcrireMagnetoGeometrie(Etat& etat, int module, int action, const QLineF& reponse) {
    const EtatGeometrie& g = Geometrie(etat);
    EnregMagneto& m = Magneto(etat);
    // The byte fields are clamped: 300 segments store 255, and -1 stores 0. The Operande entries
    // keep the full values.
    auto octet = [](int v) { return quint8(std::clamp(v, 0, 255)); };
    m.Module = octet(module);
    m.Action = octet(action);
    m.nLigne = octet(g.forme.Axe);
    m.nTaille = octet(g.forme.NbLignes);
    m.Position = 0;
    m.Operande.fill(0);
    m.Operande[0] = reponse.x1();
    m.Operande[1] = reponse.y1();
    m.Operande[2] = reponse.x2();
    m.Operande[3] = reponse.y2();
    m.Operande[4] = g.NumForme;
    m.Operande[5] = g.forme.Axe;
    m.remplirEleve(etat.myEleve);
    m.DateHeure = versJours(maintenantMagneto());
    return AjouterMagneto(etat);
}

} // namespace tv
