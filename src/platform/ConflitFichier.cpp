/*
 * Builds the French conflict message and its three button labels from a QuestionConflit, then
 * turns the answer into a ReponseConflit. The third answer opens a save dialog. Every question
 * goes through Dialogues::service(), so an installed service answers in place of real boxes.
 */
#include "ConflitFichier.h"

#include "platform/Dialogues.h"

#include <QStringList>

namespace tv {

QString texteConflit(const QuestionConflit& q) {
    return QStringLiteral("La ") + q.objet + QStringLiteral(" « ") + q.nom +
           QStringLiteral(" » a été modifiée sur un autre poste depuis que vous l'avez ouverte.") +
           QLatin1Char('\n') + QStringLiteral("Quelle ") + q.objet +
           QStringLiteral(" voulez-vous garder ?");
}

QStringList boutonsConflit(const QuestionConflit& q) {
    return {QStringLiteral("Garder ma ") + q.objet, QStringLiteral("Garder celle de l'autre poste"),
            QStringLiteral("Enregistrer la mienne sous un autre nom...")};
}

ReponseConflit demanderConflit(QWidget* parent, const QuestionConflit& q) {
    ReponseConflit r;
    // Indexes 0 to 2 follow the order of boutonsConflit. Any other value, such as -1 for a closed
    // box, leaves Aucun.
    switch (Dialogues::service().choix(parent, texteConflit(q), Dialogues::Question, q.titre,
                                       boutonsConflit(q))) {
    case 0:
        r.choix = ReponseConflit::GarderLaMienne;
        break;
    case 1:
        r.choix = ReponseConflit::GarderLAutre;
        break;
    case 2: {
        const auto autre = Dialogues::service().enregistrerFichier(
            parent, QStringLiteral("Enregistrer sous ..."), q.dossier, q.filtre, q.extension);
        // A cancelled dialog or a blank name leaves Aucun, so AutreNom always comes with a
        // non-blank path.
        if (autre && !autre->trimmed().isEmpty()) {
            r.choix = ReponseConflit::AutreNom;
            r.autreNom = *autre;
        }
        break;
    }
    default:
        break;
    }
    return r;
}

} // namespace tv
