#include "CommandesListes.h"

#include "core/GardeEcriture.h"
#include "arithmetic/frmTemp.h"
#include "lists/model/ListeOperations.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"

namespace tv {

bool CommandeChargerExercice(Etat& etat, QWidget* parent) {
    const auto chemin = Dialogues::service().ouvrirFichier(
        parent, QStringLiteral("Charge les exercices ..."), dossierProgramme(),
        QStringLiteral("Opérations CSV (*.csv)"));
    if (!chemin || chemin->trimmed().isEmpty()) return false;
    // The import ends by writing "operations.csv": never through a link into
    // a file of another kind.
    if (!verifierEcriture(etat, GenreFichier::Liste, cheminOperations(), parent,
                          QStringLiteral("Charge les exercices ...")))
        return false;
    return importerListe(*chemin, frmTemp::de(etat).ListView1);
}

} // namespace tv
