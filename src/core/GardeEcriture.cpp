#include "GardeEcriture.h"

#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"

namespace tv {

// Applies the platform's write check to the file names the shared state holds now, turning a
// refusal into a status message and, when given a window, an error box.
FichiersProgramme fichiersProgramme(const Etat& etat) {
    return {etat.FichierEleves, etat.FichierSerie, etat.FichierMagneto};
}

QString refusEcriture(const Etat& etat, GenreFichier ecrit, const QString& chemin) {
    return refusEcriture(ecrit, CheminComplet(chemin), fichiersProgramme(etat));
}

bool verifierEcriture(Etat& etat, GenreFichier ecrit, const QString& chemin, QWidget* parent,
                      const QString& titre) {
    const QString refus = refusEcriture(etat, ecrit, chemin);
    if (refus.isEmpty()) return true;
    // The status line gets the reason even with no window to show it in.
    etat.setStatus(refus);
    if (parent)
        Dialogues::service().message(parent, refus, Dialogues::Erreur,
                                     titre.isEmpty() ? QStringLiteral("Fichier...") : titre);
    return false;
}

} // namespace tv
