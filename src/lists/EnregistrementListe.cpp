#include "EnregistrementListe.h"

#include "core/Aides.h"
#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "lists/model/ListeExercices.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"

namespace tv {

bool enregistrerListePartagee(QWidget* parent, Etat& etat, ListeExercices& liste,
                              const QString& chemin,
                              const std::function<void(const QString&)>& statut) {
    const QString titre = QStringLiteral("Enregistrer ...");
    QString refus;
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
        break;
    }
    const QString texte =
        QStringLiteral("La liste « ") + NomFichier(chemin) +
        QStringLiteral(" » a été modifiée sur un autre poste depuis que tu l'as ouverte.") + "\n" +
        QStringLiteral("Quelle liste veux-tu garder ?");
    const int r = Dialogues::service().choix(
        parent, texte, Dialogues::Question, titre,
        {QStringLiteral("Garder ma liste"), QStringLiteral("Garder celle de l'autre poste"),
         QStringLiteral("Enregistrer la mienne sous un autre nom...")});
    switch (r) {
    case 0:
        if (liste.enregistrer(chemin)) return true;
        statut(QStringLiteral("Erreur d'écriture du fichier '") + NomFichier(chemin) +
               QStringLiteral("' : la liste n'a pas été enregistrée."));
        return false;
    case 1:
        if (liste.charger(chemin)) return true;
        statut(QStringLiteral("Impossible de lire le fichier '") + NomFichier(chemin) + "'.");
        return false;
    case 2: {
        const auto autre = Dialogues::service().enregistrerFichier(
            parent, QStringLiteral("Enregistrer sous ..."), dossierProgramme(),
            QStringLiteral("Opérations CSV (*.csv)"), QStringLiteral("csv"));
        if (!autre || autre->trimmed().isEmpty() ||
            !verifierEcriture(etat, GenreFichier::Liste, *autre, parent,
                              QStringLiteral("Enregistrer sous ...")))
            return false;
        if (liste.enregistrer(*autre)) return true;
        statut(QStringLiteral("Erreur d'écriture du fichier '") + NomFichier(*autre) +
               QStringLiteral("' : la liste n'a pas été enregistrée."));
        return false;
    }
    default:
        return false;
    }
}

} // namespace tv
