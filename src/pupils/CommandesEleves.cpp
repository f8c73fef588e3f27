/*
 * Opens the pupil windows behind the menu commands. Each command first refreshes the pupil count
 * or checks the teacher's permission, then creates its window. It hands the window to
 * FenetreEleves::montrer with `parent` as the opener, so a window opened from a child window lands
 * in the same MDI area.
 */
#include "CommandesEleves.h"

#include "core/EspaceMaitre.h"
#include "core/Etat.h"
#include "frmEleve.h"
#include "frmListEleve.h"
#include "frmLogin.h"
#include "platform/Dialogues.h"
#include "pupils/model/FichierEleves.h"

namespace tv {

frmAjout* CommandeFicheEleve(Etat& etat, frmAjout::Mode mode, QWidget* parent) {
    if (mode != frmAjout::Ajout) {
        // The count of whole records is capped at 32767 before it narrows to qint16, so a larger
        // count cannot wrap to a negative value; adding a pupil skips this check.
        etat.NbEleves = qint16(qMin(NbFichesEntieres(etat), 32767));
        if (etat.NbEleves == 0) {
            const QString quoi = mode == frmAjout::Suppression
                                     ? QStringLiteral("La suppression est impossible.")
                                     : QStringLiteral("La modification est impossible.");
            Dialogues::service().message(
                parent, quoi + "\n" + QStringLiteral("La liste des élèves est vide !"),
                Dialogues::Erreur, QStringLiteral("Liste ..."));
            return nullptr;
        }
    }
    auto* carte = new frmAjout(etat, mode);
    FenetreEleves::montrer(carte, parent);
    return carte;
}

frmListEleve* CommandeVisualiser(Etat& etat, QWidget* parent) {
    // The count is taken afresh on each call, as for modify and delete.
    etat.NbEleves = qint16(qMin(NbFichesEntieres(etat), 32767));
    if (etat.NbEleves == 0) {
        Dialogues::service().message(parent, QStringLiteral("La liste des élèves est vide."),
                                     Dialogues::Erreur, QStringLiteral("Erreur ..."));
        return nullptr;
    }
    auto* liste = new frmListEleve(etat);
    FenetreEleves::montrer(liste, parent);
    return liste;
}

frmEleve* CommandeStatistiques(Etat& etat, QWidget* parent) {
    // With nobody identified, the card is the teacher's look at every pupil.
    if (!EspaceMaitre::eleveIdentifie(etat) &&
        !EspaceMaitre::de(etat).autoriser(QStringLiteral("ChoisirEleve"), parent))
        return nullptr;
    // Reached with a pupil identified or with the teacher's permission granted.
    auto* fiche = new frmEleve(etat);
    FenetreEleves::montrer(fiche, parent);
    return fiche;
}

void CommandeIdentification(Etat& etat, QWidget* parent) {
    frmLogin::identifier(etat, parent);
}

} // namespace tv
