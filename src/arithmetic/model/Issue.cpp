/*
 * Holds the rules that make the four arithmetic boards differ and turns a solved operation's
 * counts into what the board shows next. A dropped digit is judged by juger, which only adds wrong
 * digits to NbErreur. Once an operation is solved, terminerOperation adds NbErreur to TotalErreur.
 * It then either ends the exercise with a mark from Note or, with an imposed list, writes the
 * selected row's counters back into the list. notesListe and resumeListe later read those written
 * rows to give per-module marks and the results dialog's summary.
 */
#include "Issue.h"

#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/ListeImposee.h"
#include "core/Modules.h"
#include "platform/Nombres.h"

#include <QStringList>
#include <algorithm>

namespace tv {

// The error total is squared in 64 bits so a large total cannot overflow int, and integer division
// truncates: 6 errors over 4 operations give 36 / 8 = 4, mark 16, while 20 errors over 2 give 400
// / 4 = 100, mark -80. With no operations the mark is the full 20.
int Note(int totalErreur, int nbExercice) {
    if (nbExercice <= 0) return 20;
    const qint64 e = totalErreur;
    return int(20 - (e * e) / (2 * qint64(nbExercice)));
}

ReglesPlanche reglesModule(int module) {
    // Starts from ReglesPlanche's defaults. Each case overrides only what differs, and any other
    // kind keeps every default with just its module set.
    ReglesPlanche r;
    r.module = module;
    switch (module) {
    case M_ADDITION:
        r.intervalleErreur = 10;
        r.intervalleJuste = 1000;
        r.animationImmediate = true;
        break;
    case M_SOUSTRACTION:
        r.intervalleErreur = 1000;
        r.intervalleJuste = 2000;
        r.hautSansErreur = 25;
        r.animationImmediate = false;
        r.sonDepot = QStringLiteral("son1.wav");
        r.effacerStatutAuDepot = false;
        r.messageAuDepot = true;
        r.accepteSigne = true;
        r.operandesReagissent = false;
        r.clavierPrendDepot = false;
        r.chargementRemetAnimation = false;
        r.messageChargement = MessagePlanche{QStringLiteral("Bonjour!"), 43, 22};
        r.finAnimationVide = true;
        break;
    case M_MULTIPLICATION:
        r.intervalleErreur = 2000;
        r.intervalleJuste = 1000;
        r.animationImmediate = false;
        r.effacerStatutAuDepot = false;
        r.chargementRemetAnimation = false;
        r.messageChargement = MessagePlanche{QStringLiteral("Bonjour!"), 43, 22};
        r.compteurLogoDepart = 1;
        r.finAnimationVide = true;
        break;
    case M_DIVISION:
        r.intervalleErreur = 2000;
        r.intervalleJuste = 1000;
        r.messageJuste = QStringLiteral("C'est correct!");
        r.resumeStatut = false;
        r.animationImmediate = false;
        r.sonDepot = QStringLiteral("son2.wav");
        // The instruction stays in the status message while the pupil works.
        r.effacerStatutAuDepot = false;
        // The board counts the right digits placed in each operation itself, so that a
        // right digit dropped again on its cell is not counted twice.
        r.reponsesParDepot = false;
        r.clavierPrendDepot = false;
        r.chargementRemetAnimation = false;
        r.finAnimationVide = true;
        break;
    default:
        break;
    }
    return r;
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
    // Only the no-error text takes its top from the rules, so the subtraction board's 25 applies
    // there alone; the other two texts sit at 45.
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
    // "erreur" is feminine: "une erreur", "vingt et une erreurs".
    const QString erreurs = NombreEnLettresFeminin(totalErreur);
    // Any total above one takes the plural, so zero and one both read "erreur"; the answer count
    // is written in masculine words.
    return QStringLiteral("Tu as fait ") + erreurs +
           (totalErreur > 1 ? QStringLiteral(" erreurs sur ") : QStringLiteral(" erreur sur ")) +
           NombreEnLettres(nbReponse);
}

bool juger(EtatArithmetique& calcul, int chiffre, int attendu) {
    // Only a wrong digit changes the state; right answers are counted by terminerOperation or by
    // the board.
    if (chiffre == attendu) return true;
    ++calcul.NbErreur;
    return false;
}

FinOperation terminerOperation(EtatArithmetique& calcul, const ReglesPlanche& regles,
                               int& nbReponse, int chiffres, ListeImposee* liste) {
    // This board counts the operation's digits both into NbReponse and into the list row.
    return terminerOperation(calcul, regles, nbReponse, chiffres, chiffres, liste);
}

FinOperation terminerOperation(EtatArithmetique& calcul, const ReglesPlanche& regles,
                               int& nbReponse, int ajout, int reponsesLigne, ListeImposee* liste) {
    FinOperation fin;
    // NbReponse grows before the end summary reads it. The operation message is built from
    // NbErreur before that count joins TotalErreur.
    nbReponse += ajout;
    fin.message = messageOperation(regles, calcul.NbErreur);
    calcul.TotalErreur += calcul.NbErreur;
    // A list counts only when it has rows and one is selected. In that case the short-circuit
    // below never decrements NbRestant, so only the list decides when the exercise ends.
    const bool imposee = liste && !liste->vide() && liste->selection() >= 0;

    // For example, NbRestant 1 falls to 0 and ends the exercise, while 3 falls to 2 and the board
    // offers "Nouveau".
    if (!imposee && --calcul.NbRestant <= 0) {
        fin.finExercice = true;
        fin.note = Note(calcul.TotalErreur, calcul.NbExercice);
        // Only the stored mark clamps negatives to 0; fin.note keeps the raw value, so messageNote
        // still gives "Tu as ZERO!" for any mark up to 0.
        fin.noteStockee = fin.note > 0 ? fin.note : 0;
        const MessagePlanche note = messageNote(fin.note);
        // Keeps the operation message's font size and replaces only its text and top with the
        // mark's.
        fin.message.texte = note.texte;
        fin.message.haut = note.haut;
        fin.texte = QStringLiteral("Clique sur le bouton 'Quitter' pour finir l'exercice.");
        fin.son = QStringLiteral("cgagne.mp3");
        fin.nouveauActif = false;
        if (regles.resumeStatut) fin.statut = resumeExercice(calcul.TotalErreur, nbReponse);
        return fin;
    }

    if (imposee) {
        // Writes this operation's own counters into the selected row, then marks the row done so
        // that notesListe and resumeListe take it into account.
        const int r = liste->selection();
        liste->setTexte(r, ListeImposee::Lignes, QString::number(calcul.NombreLignes));
        liste->setTexte(r, ListeImposee::ValeurMax, QString::number(qint64(calcul.ValeurMax)));
        liste->setTexte(r, ListeImposee::Erreurs, QString::number(calcul.NbErreur));
        liste->setTexte(r, ListeImposee::TotalErreurs, QString::number(calcul.TotalErreur));
        liste->setTexte(r, ListeImposee::Reponses, QString::number(reponsesLigne));
        liste->setTexte(r, ListeImposee::Exercices, QString::number(calcul.NbExercice));
        liste->marquerFaite(r);
        // On the last row the "Nouveau" button becomes the way out, captioned "Quitter", and the
        // quit button is hidden. Otherwise control falls through to the ordinary next-operation
        // texts.
        if (liste->derniereSelectionnee()) {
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

QList<NoteModule> notesListe(const ListeImposee& liste) {
    QList<NoteModule> notes;
    for (int i = 0; i < liste.nombre(); ++i) {
        if (!liste.faite(i)) continue;
        // Unfinished rows and names of no arithmetic kind are skipped.
        const int module = genreOperation(liste.texte(i, ListeImposee::Nom));
        if (module < 1 || module > 4) continue;
        // Finds this module's entry or appends one on first sight, so entries follow the order of
        // each kind's first finished row.
        auto it = std::find_if(notes.begin(), notes.end(),
                               [module](const NoteModule& n) { return n.module == module; });
        if (it == notes.end()) {
            notes.append(NoteModule{module});
            it = notes.end() - 1;
        }
        const auto entier = [&](int position) {
            // Each row's text is read as a number and clamped to 0..32767 before truncation, so a
            // malformed or huge text cannot push a sum negative.
            return int(qBound(0.0, Val(liste.texte(i, position)), 32767.0));
        };
        it->niveau = qMax(it->niveau, entier(ListeImposee::Lignes));
        it->nbSol += entier(ListeImposee::Reponses);
        it->nbErr += entier(ListeImposee::Erreurs);
        ++it->nbOpe;
    }
    for (NoteModule& n : notes) {
        // Sums are clamped again after adding the rows, and the mark uses the clamped errors: two
        // addition rows with 3 and 1 errors give nbErr 4 and nbOpe 2, so 16 / 4 = 4 and a mark of
        // 16.
        n.nbSol = qMin(n.nbSol, 32767);
        n.nbErr = qMin(n.nbErr, 32767);
        n.note = Note(n.nbErr, n.nbOpe);
        n.noteStockee = n.note > 0 ? n.note : 0;
    }
    return notes;
}

QString lignesNotes(const QList<NoteModule>& notes) {
    QStringList lignes;
    for (const NoteModule& n : notes)
        lignes << nomModule(n.module) + QStringLiteral(" : ") + QString::number(n.noteStockee) +
                      QStringLiteral("/20");
    // No trailing line break; an empty list gives an empty text.
    return lignes.join('\n');
}

QString resumeListe(const ListeImposee& liste, const QString& prenom) {
    // Only the rows the pupil did: a row that could not be posed is no
    // operation of hers.
    qint64 erreurs = 0, reponses = 0;
    int n = 0;
    for (int i = 0; i < liste.nombre(); ++i) {
        if (!liste.faite(i)) continue;
        ++n;
        // Summed in 64 bits and, unlike notesListe, not clamped.
        erreurs += qint64(Val(liste.texte(i, ListeImposee::Erreurs)));
        reponses += qint64(Val(liste.texte(i, ListeImposee::Reponses)));
    }
    // "opération" stays singular for 0 or 1 rows and "erreur" for 0 or 1 errors, while "réponses"
    // is always plural.
    return prenom + QStringLiteral("\n\nTu as effectué ") + QString::number(n) +
           QStringLiteral(" opération") + (n < 2 ? QStringLiteral(".") : QStringLiteral("s.")) +
           QStringLiteral("\nTu as fait ") + QString::number(erreurs) +
           (erreurs > 1 ? QStringLiteral(" erreurs sur ") : QStringLiteral(" erreur sur ")) +
           QString::number(reponses) + QStringLiteral(" réponses.");
}

} // namespace tv
