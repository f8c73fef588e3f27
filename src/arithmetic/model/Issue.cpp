#include "Issue.h"

#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Nombres.h"

namespace tv {

int Note(int totalErreur, int nbExercice) {
    if (nbExercice <= 0) return 20;
    const qint64 e = totalErreur;
    return int(20 - (e * e) / (2 * qint64(nbExercice)));
}

MessagePlanche messageIncorrect() {
    return {QStringLiteral("Incorrect!"), 43, 22};
}
MessagePlanche messageJuste(const ReglesPlanche& regles) {
    return {regles.messageJuste, 43, 22};
}
MessagePlanche messageRecommence() {
    return {QStringLiteral("Recommence!"), 43, 22};
}
MessagePlanche messageContinue() {
    return {QStringLiteral("Continue!"), 43, 22};
}

MessagePlanche messageOperation(const ReglesPlanche& regles, int nbErreur) {
    if (nbErreur == 0)
        return {QStringLiteral("Tu n'as fait\naucune erreur!!!"), double(regles.hautSansErreur),
                18};
    if (nbErreur == 1) return {QStringLiteral("Tu as fait une erreur."), 45, 18};
    return {QStringLiteral("Tu as fait ") + QString::number(nbErreur) + QStringLiteral(" erreurs"),
            45, 18};
}

MessagePlanche messageNote(int note) {
    if (note > 0)
        return {QStringLiteral("Ta note est ") + QString::number(note) + QStringLiteral("/20"), 45,
                18};
    return {QStringLiteral("Tu as ZERO!"), 45, 18};
}

QString resumeExercice(int totalErreur, int nbReponse) {
    // "erreur" is feminine: one error reads "une erreur", not "un erreur".
    const QString erreurs =
        totalErreur == 1 ? QStringLiteral("une") : ChiffreEnLettres(totalErreur);
    return QStringLiteral("Tu as fait ") + erreurs +
           (totalErreur > 1 ? QStringLiteral(" erreurs sur ") : QStringLiteral(" erreur sur ")) +
           ChiffreEnLettres(nbReponse);
}

bool juger(EtatArithmetique& calcul, int chiffre, int attendu) {
    if (chiffre == attendu) return true;
    ++calcul.NbErreur;
    return false;
}

FinOperation terminerOperation(EtatArithmetique& calcul, const ReglesPlanche& regles,
                               int& nbReponse, int chiffres, ListeImposee* liste) {
    return terminerOperation(calcul, regles, nbReponse, chiffres, chiffres, liste);
}

FinOperation terminerOperation(EtatArithmetique& calcul, const ReglesPlanche& regles,
                               int& nbReponse, int ajout, int reponsesLigne, ListeImposee* liste) {
    FinOperation fin;
    nbReponse += ajout;
    fin.message = messageOperation(regles, calcul.NbErreur);
    --calcul.NbRestant;
    calcul.TotalErreur += calcul.NbErreur;

    if (calcul.NbRestant <= 0) {
        fin.finExercice = true;
        fin.note = Note(calcul.TotalErreur, calcul.NbExercice);
        fin.noteStockee = fin.note > 0 ? fin.note : 0;
        const MessagePlanche note = messageNote(fin.note);
        fin.message.texte = note.texte;
        fin.message.haut = note.haut;
        fin.texte = QStringLiteral("Clique sur le bouton 'Quitter' pour finir l'exercice.");
        fin.son = QStringLiteral("cgagne.mp3");
        fin.nouveauActif = false;
        if (regles.resumeStatut) fin.statut = resumeExercice(calcul.TotalErreur, nbReponse);
        return fin;
    }

    if (liste && !liste->vide()) {
        const int r = liste->selection();
        liste->setTexte(r, ListeImposee::Lignes, QString::number(calcul.NombreLignes));
        liste->setTexte(r, ListeImposee::ValeurMax, QString::number(qint64(calcul.ValeurMax)));
        liste->setTexte(r, ListeImposee::Erreurs, QString::number(calcul.NbErreur));
        liste->setTexte(r, ListeImposee::TotalErreurs, QString::number(calcul.TotalErreur));
        liste->setTexte(r, ListeImposee::Reponses, QString::number(reponsesLigne));
        liste->setTexte(r, ListeImposee::Exercices, QString::number(calcul.NbExercice));
        if (liste->derniereSelectionnee() || r < 0) {
            fin.derniereLigne = true;
            fin.nouveauActif = true;
            fin.legendeNouveau = QStringLiteral("Quitter");
            fin.quitVisible = false;
            fin.texte = QStringLiteral("Fin des exercices! Clique sur le bouton 'Quitter'");
            fin.son = QStringLiteral("bravo.mp3");
            return fin;
        }
    }
    fin.texte = QStringLiteral("Clique sur le bouton 'Nouveau' pour l'exercice suivant.");
    fin.nouveauActif = true;
    fin.son = QStringLiteral("bravo.mp3");
    return fin;
}

QString resumeListe(const ListeImposee& liste, const QString& prenom) {
    qint64 erreurs = 0, reponses = 0;
    for (int i = 0; i < liste.nombre(); ++i) {
        erreurs += qint64(Val(liste.texte(i, ListeImposee::Erreurs)));
        reponses += qint64(Val(liste.texte(i, ListeImposee::Reponses)));
    }
    const int n = liste.nombre();
    return prenom + QStringLiteral("\n\nTu as effectué ") + QString::number(n) +
           QStringLiteral(" opération") + (n < 2 ? QStringLiteral(".") : QStringLiteral("s.")) +
           QStringLiteral("\nTu as fait ") + QString::number(erreurs) +
           (erreurs > 1 ? QStringLiteral(" erreurs sur ") : QStringLiteral(" erreur sur ")) +
           QString::number(reponses) + QStringLiteral(" réponses.");
}

} // namespace tv
