/*
 * Saves the list editor's list to a file that other computers may share. enregistrerSiInchange is
 * tried first and writes only when the file is as the list last saw it. Success, a write error or
 * a lock ends the call there. A conflict asks the teacher through demanderConflit, and the choice
 * decides between replacing the file, reloading it or saving under another name. Failures are
 * reported through statut and return false.
 */
#include "EnregistrementListe.h"

#include "core/Aides.h"
#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "lists/model/ListeExercices.h"
#include "platform/ConflitFichier.h"
#include "platform/Dossier.h"

namespace tv {

bool enregistrerListePartagee(QWidget* parent, Etat& etat, ListeExercices& liste,
                              const QString& chemin,
                              const std::function<void(const QString&)>& statut) {
    const QString titre = QStringLiteral("Enregistrer ...");
    QString refus;
    // refus is filled by enregistrerSiInchange and used only for the locked case.
    switch (liste.enregistrerSiInchange(chemin, statut, &refus)) {
    case ListeExercices::Sauvegarde::Faite:
        return true;
    case ListeExercices::Sauvegarde::Echec:
        statut(QStringLiteral("Erreur d'écriture du fichier '") + NomFichier(chemin) +
               QStringLiteral("' : la liste n'a pas été enregistrée."));
        return false;
    case ListeExercices::Sauvegarde::Verrouille:
        statut(refus + QStringLiteral(" : la liste n'a pas été enregistrée, elle reste ici. "
                                      "Clique de nouveau sur « Enregistrer » dans un moment."));
        return false;
    case ListeExercices::Sauvegarde::Conflit:
        // A conflict is the only result that goes on to the question below.
        break;
    }
    QuestionConflit question;
    question.objet = QStringLiteral("liste");
    question.nom = NomFichier(chemin);
    question.titre = titre;
    question.dossier = dossierProgramme();
    question.filtre = QStringLiteral("Opérations CSV (*.csv)");
    question.extension = QStringLiteral("csv");
    const ReponseConflit r = demanderConflit(parent, question);
    switch (r.choix) {
    case ReponseConflit::GarderLaMienne:
        // Keeping this list writes without the unchanged check, replacing the other computer's
        // file.
        if (liste.enregistrer(chemin)) return true;
        statut(QStringLiteral("Erreur d'écriture du fichier '") + NomFichier(chemin) +
               QStringLiteral("' : la liste n'a pas été enregistrée."));
        return false;
    case ReponseConflit::GarderLAutre:
        // Keeping the other list reloads the file into the editor, and this editor's changes are
        // lost.
        if (liste.charger(chemin)) return true;
        statut(QStringLiteral("Impossible de lire le fichier '") + NomFichier(chemin) + "'.");
        return false;
    case ReponseConflit::AutreNom:
        // A name refused by verifierEcriture returns false with no status message here.
        if (!verifierEcriture(etat, GenreFichier::Liste, r.autreNom, parent,
                              QStringLiteral("Enregistrer sous ...")))
            return false;
        if (liste.enregistrer(r.autreNom)) return true;
        statut(QStringLiteral("Erreur d'écriture du fichier '") + NomFichier(r.autreNom) +
               QStringLiteral("' : la liste n'a pas été enregistrée."));
        return false;
    // A dismissed question writes nothing and shows no message.
    case ReponseConflit::Aucun:
        break;
    }
    return false;
}

} // namespace tv
