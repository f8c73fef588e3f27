/*
 * Two commands of the list menu. One imports a CSV of operations, chosen in a file dialog, into
 * the list view of frmTemp once "operations.csv" may be written as a list file. The other shows
 * the class table window, bringing forward the one already open.
 */
#include "CommandesListes.h"

#include "arithmetic/frmTemp.h"
#include "core/GardeEcriture.h"
#include "lists/frmTableauClasse.h"
#include "lists/model/ListeOperations.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"

namespace tv {

bool CommandeChargerExercice(Etat& etat, QWidget* parent) {
    const auto chemin = Dialogues::service().ouvrirFichier(
        parent, QStringLiteral("Charge les exercices ..."), dossierProgramme(),
        QStringLiteral("Opérations CSV (*.csv)"));
    // A cancelled dialog or a blank path stops before any check.
    if (!chemin || chemin->trimmed().isEmpty()) return false;
    // The import ends by writing "operations.csv": never through a link into
    // a file of another kind.
    if (!verifierEcriture(etat, GenreFichier::Liste, cheminOperations(), parent,
                          QStringLiteral("Charge les exercices ...")))
        return false;
    return importerListe(*chemin, frmTemp::de(etat).ListView1);
}

void CommandeTableauClasse(Etat& etat, const std::function<QWidget*(const QString&)>& ouverte,
                           const std::function<void(QWidget*)>& afficher) {
    // `ouverte` finds an open window by name. A new window is made only when none is found, and it
    // is deleted when closed.
    if (QWidget* w = ouverte(QStringLiteral("frmTableauClasse"))) {
        afficher(w);
        return;
    }
    auto* w = new frmTableauClasse(etat);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProperty("centrer", true);
    afficher(w);
}

} // namespace tv
