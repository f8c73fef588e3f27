#pragma once
#include "arithmetic/model/DiagnosticErreur.h"
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/FamilleCellule.h"
#include "arithmetic/model/HistoriqueCalcul.h"
#include "arithmetic/model/Issue.h"
#include "arithmetic/model/ValeurTuile.h"
#include "pupils/model/FichierEleves.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

namespace tv {

class ListeImposee;

// What the game asks the board about the cells it laid out.
class CasesCalcul {
public:
    virtual ~CasesCalcul() = default;
    // The cell exists, is laid out (enabled) and takes drops.
    virtual bool prendDepot(const QString& famille, int i) const = 0;
    // The character an answer cell expects: a digit, '-', or ' ' for none.
    virtual QChar attendu(const QString& famille, int i) const = 0;
    // An answer cell now holds `texte` (" " when emptied): the board keeps its
    // own copy of the answers where it judges the operation with them.
    virtual void placee(const QString& famille, int i, const QString& texte) = 0;
    // Operande(5) of the record of a drop on the family.
    virtual std::optional<double> rang(const QString& famille) const = 0;
    // The operation is solved; `chiffres` receives the answers it counts.
    virtual bool resolue(int& chiffres) const = 0;
    // The posed operation, as the error classifier knows it.
    virtual OperationCalcul operation() const = 0;
    // The carry cells laid out for this operation.
    virtual QList<int> retenuesOffertes() const = 0;
    // Carry cell i's place for the classifier (addition: its column), -1 where
    // the board has none.
    virtual int colonneRetenue(int i) const = 0;
};

// A record to write for a drop: action 1 on an answer cell, 2 on a carry cell.
struct DepotEnregistre {
    int action = 1;
    int position = 0;
    int valeur = 0;
    std::optional<double> rang;
    bool operator==(const DepotEnregistre&) const = default;
};

// What an answer or carry cell shows after a drop: the text it holds (" " when
// empty) and the figure of its picture set (0 to 9, 10 for the empty cell).
struct ContenuCase {
    QString texte;
    int figure = 10;
    bool operator==(const ContenuCase&) const = default;
};

// The board's timers that the game arms: Timer(0) after a wrong digit, Timer(1)
// after a right one.
enum class Minuteur { Erreur = 0, Verification = 1 };

// What happens to the expected-digit animation.
enum class Animation {
    Rien,
    Lancer,   // the expected digit plays now
    Relancer, // the running animation stops, then the expected digit plays
    Arreter,  // Timer(4), the end of the animation, stops
};

// What the board does after a drop or a timer, field by field in this order.
struct Reaction {
    bool pris = false;          // the cell took the drop
    QString son;                // the board's drop sound, played first
    bool effacerStatut = false; // the instruction leaves the status message
    bool instit = false;        // the teacher figure plays
    bool messageRemis = false;  // `Message` back at top 43, size 22, its text kept
    std::optional<DepotEnregistre> enregistrement;
    std::optional<ContenuCase> cellule;
    std::optional<bool> juste;             // judged right or wrong; nothing when not judged
    QString sonJugement;                   // "incorrect.mp3" after a wrong digit
    std::optional<MessagePlanche> message; // shown now
    // The timer armed now, its interval, and for Timer(0) what it will show.
    std::optional<Minuteur> minuteur;
    int intervalle = 0;
    std::optional<MessagePlanche> messageEnsuite;
    Animation animation = Animation::Rien;
    int chiffreAnime = 0;
};

// Timer(1)'s check of the operation after a right digit.
struct Verification {
    // `Message` goes back to top 43 first, its text kept.
    std::optional<MessagePlanche> message; // "Continue!", or the outcome
    // Just solved: Timer(0) stops and no answer or carry cell takes a drop any more.
    bool resolue = false;
    std::optional<FinOperation> fin;
    // The result to store at the end of the exercise.
    std::optional<ResultatExercice> resultat;
};

// One exercise on an arithmetic board, apart from any widget: the drops on
// the answer and carry cells judged, the answers held, the counts, what the
// board tells and when, the end of an operation and of the exercise. The board
// lays out and paints its cells, owns the timers and hands this model the
// drops (typed values) and the timers' ticks; it shows what the model answers.
class PartieCalcul {
public:
    PartieCalcul(EtatArithmetique& calcul, const ReglesPlanche& regles, CasesCalcul& cases);

    const ReglesPlanche& regles() const { return m_regles; }
    EtatArithmetique& calcul() { return m_calcul; }
    const EtatArithmetique& calcul() const { return m_calcul; }

    // --- Counts ------------------------------------------------------------
    int NbReponse = 0;      // result digits answered since the exercise began
    int ChiffreAttendu = 0; // digit expected in the cell of the last judged drop
    bool resolu() const { return m_resolu; }
    int reponsesOperation() const { return m_reponsesOperation; }

    // --- The exercise and its operations -----------------------------------
    // The board came to the front: the first time, the exercise's count of
    // operations is set (coming back from another window never starts it again).
    void activer(int nbOperations);
    // A new exercise: its count of operations, no error and no answer yet.
    void recommencerExercice(int nbOperations);
    // The board closes: the exercise's errors and answers are forgotten.
    void quitter();
    // A fresh operation: no error, not solved, no answer.
    void nouvelleOperation();
    bool exerciceCommence() const { return m_exerciceCommence; }

    // --- Drops -----------------------------------------------------------
    // A tile dropped on an answer cell (result, intermediate line, quotient).
    // `effacable`: "C" and "P" empty the cell (not on an intermediate line).
    Reaction deposer(FamilleCellule famille, int i, ValeurTuile valeur, bool effacable);
    // A tile dropped on a carry cell: placed and recorded, never judged; a
    // wrong carry gets its sentence when the help is on.
    Reaction deposerRetenue(int i, ValeurTuile valeur);
    // A result cell dragged back to the keypad: it empties.
    Reaction rendreAuClavier(int i);

    // --- Timers ----------------------------------------------------------
    // Timer(0), after a wrong digit: "Recommence!" or the hint.
    Reaction apresErreur();
    // Timer(1), after a right digit: "Continue!", or the operation solved and
    // counted, `liste` the imposed list when this board walks it.
    Verification apresJuste(ListeImposee* liste);

    // --- What the cells hold ----------------------------------------------
    // The text an answer or carry cell holds, " " when empty.
    QString reponse(const QString& famille, int i) const;
    void viderReponses() { m_reponses.clear(); }
    // The carries the pupil left in the carry cells of the operation.
    RetenuesPlacees retenuesPlacees() const;
    // When the help is on: the sentence that explains a wrong digit dropped on
    // a cell, which Timer(0) shows in place of "Recommence!".
    std::optional<MessagePlanche> aideErreur(const QString& famille, int i,
                                             ValeurTuile valeur) const;
    // The solved operation as the class's history keeps it (its first digits).
    OperationHistorique historique() const;

private:
    // Judges a dropped digit or sign: the sound, message, timer and animation.
    void juger(Reaction& r, int chiffre, int attendu);
    void placer(Reaction& r, const QString& famille, int i, const QString& texte, int figure);

    EtatArithmetique& m_calcul;
    ReglesPlanche m_regles;
    CasesCalcul& m_cases;
    QMap<QPair<QString, int>, QString> m_reponses;
    // What the hint bubble already said this session, made at the first wrong digit.
    mutable std::shared_ptr<SuiviAide> m_suiviAide;
    std::optional<MessagePlanche> m_aide; // the explanation of the last wrong digit
    int m_reponsesOperation = 0;
    ChiffresPlaces m_premiers; // the first digit placed in each answer cell
    QDateTime m_debut;         // when the operation was posed
    bool m_resolu = false;
    bool m_exerciceCommence = false;
};

} // namespace tv
