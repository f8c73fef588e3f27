#pragma once
#include "arithmetic/model/EtatArithmetique.h"

#include <QList>
#include <QString>
#include <optional>

namespace tv {

class ListeImposee;

// A text of the board's `Message` label, its top in units and its font size.
struct MessagePlanche {
    QString texte;
    double haut = 43;
    double taille = 22;
    bool operator==(const MessagePlanche&) const = default;
};

// What makes one arithmetic board's behaviour differ from another's: the common
// steps read these instead of asking which board they run on.
struct ReglesPlanche {
    int module = 1;             // kind written into results and records
    int intervalleErreur = 10;  // Timer(0) after a wrong digit, ms
    int intervalleJuste = 1000; // Timer(1) after a right digit, ms
    QString messageJuste = QStringLiteral("C'est bien!");
    int hautSansErreur = 27;        // top of "aucune erreur!!!" (25 on the subtraction board)
    bool resumeStatut = true;       // the status summary at the end (not on the division board)
    bool animationImmediate = true; // the expected digit shows at once (addition) or on Timer(0)

    // A drop on an answer cell.
    QString sonDepot = QStringLiteral("son2.wav"); // "son1.wav" on the subtraction board
    bool effacerStatutAuDepot = true; // the first drop clears the instruction (addition only)
    bool messageAuDepot = false;      // `Message` goes to top 43, size 22 on every drop
    bool accepteSigne = false;        // the "-" tile is placed and judged by its character
    // NbReponse grows by one at every right drop (division) instead of by the
    // operation's answers once it is solved.
    bool reponsesParDepot = false;

    // Operand tiles answer a click or a drop with "C'est un ..." (not on the
    // subtraction board, whose operand tiles are only dragged).
    bool operandesReagissent = true;
    // The keypad takes a result cell dragged back to it (not on the subtraction board).
    bool clavierPrendDepot = true;

    // Setting up an operation.
    bool chargementRemetAnimation = true;            // stops and clears the animation, then a pause
    std::optional<MessagePlanche> messageChargement; // "Bonjour!" at 43, size 22
    int compteurLogoDepart = 0;

    // Timer(4) loads the empty movie "Animation/null.swf" instead of clearing the player.
    bool finAnimationVide = false;
};

// The rules of the board of module kind 1 to 4 (addition, subtraction,
// multiplication, division); the default rules for another kind.
ReglesPlanche reglesModule(int module);

// The mark out of 20: M = 20 - whole part of E x (E / 2N); it can fall below 0.
int Note(int totalErreur, int nbExercice);

// "Incorrect!" / the board's right-digit text, "Recommence!", "Continue!".
MessagePlanche messageIncorrect();
MessagePlanche messageJuste(const ReglesPlanche& regles);
MessagePlanche messageRecommence();
MessagePlanche messageContinue();
// After a solved operation, by its errors: "Tu n'as fait" / "aucune erreur!!!",
// "Tu as fait une erreur.", "Tu as fait n erreurs".
MessagePlanche messageOperation(const ReglesPlanche& regles, int nbErreur);
// "Ta note est M/20", or "Tu as ZERO!" when M <= 0.
MessagePlanche messageNote(int note);
// "Tu as fait deux erreurs sur quinze": errors and answers in words.
QString resumeExercice(int totalErreur, int nbReponse);

// Judging a dropped digit against the expected one: a wrong digit counts one
// error in NbErreur. Returns whether it was right.
bool juger(EtatArithmetique& calcul, int chiffre, int attendu);

// What the board shows once an operation is solved.
struct FinOperation {
    MessagePlanche message;
    bool finExercice = false;
    int note = 0;
    QString texte; // the `Texte` label
    QString son;   // "bravo.mp3" or "cgagne.mp3"
    bool nouveauActif = false;
    QString legendeNouveau = QStringLiteral("&Nouveau");
    bool quitVisible = true;
    bool derniereLigne = false;    // the imposed list's last row is done
    std::optional<QString> statut; // the status summary at the end of the exercise
    // The result entry to store at the end of the exercise (the mark brought to 0
    // when below).
    int noteStockee = 0;
};

// Counts a solved operation whose result (and intermediate lines) held
// `chiffres` digits: NbReponse grows by it and TotalErreur takes NbErreur.
// Without an imposed list NbRestant falls by one and the exercise ends when it
// reaches 0. With an imposed list (rows and a selected row) the list is the
// exercise, whatever its length: the row's sub-items 3 to 8 are written, the row
// is marked finished, and the last row ends the list (its marks are given by
// notesListe). Sub-item 7 holds the answers of that row's own operation, so that
// the results dialog adds up each operation once even when consecutive rows are
// solved on the same board.
FinOperation terminerOperation(EtatArithmetique& calcul, const ReglesPlanche& regles,
                               int& nbReponse, int chiffres, ListeImposee* liste);
// The same where NbReponse grows by `ajout` (0 on a board that counts its answers
// drop by drop) while the row keeps `reponsesLigne`, the answers of this operation.
FinOperation terminerOperation(EtatArithmetique& calcul, const ReglesPlanche& regles,
                               int& nbReponse, int ajout, int reponsesLigne, ListeImposee* liste);

// The result of one module over the finished rows of an imposed list: the mark
// over that module's rows (E = the sum of their errors, N = their number), the
// largest row count of its operations, its answers and its errors.
struct NoteModule {
    int module = 0;
    int note = 0;        // can fall below 0
    int noteStockee = 0; // the mark brought to 0 when below
    int niveau = 0;
    int nbSol = 0;
    int nbErr = 0;
    int nbOpe = 0;
    bool operator==(const NoteModule&) const = default;
};
// One entry per module kind used by a finished row, in the order of the kind's
// first finished row; rows of no arithmetic kind are left out.
QList<NoteModule> notesListe(const ListeImposee& liste);
// "Addition : 18/20", one line a module.
QString lignesNotes(const QList<NoteModule>& notes);

// The summary of the results dialog over the rows of an imposed list the pupil
// did (ListeImposee::faite): the first name as the recording buffer holds it,
// two line breaks, "Tu as effectué n opérations.", a line break, "Tu as fait E
// erreurs sur R réponses.", E and R being the sums of sub-items 5 and 7.
QString resumeListe(const ListeImposee& liste, const QString& prenom);

} // namespace tv
