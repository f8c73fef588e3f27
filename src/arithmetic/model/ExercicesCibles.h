#pragma once
#include "arithmetic/model/DiagnosticErreur.h"
#include "arithmetic/model/EtatArithmetique.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tv {

// "Exercices ciblés": when the exercise parameter is on and the identified
// pupil's error profile names a buggy procedure, the boards pose, one operation
// in two, an operation on which that procedure acts, drawn within the sizes of
// the level the teacher set. This file holds the drawing rules, the choice of
// the procedure and the sentences that tell the teacher and the pupil about it.

// The level an arithmetic board draws at: its module kind (1 to 4), its operand
// rows (addition and subtraction; 2 to 5) and the bound of its draw (9 to 99999;
// the division board's own bound, 9 to 9999).
struct NiveauTirage {
    int module = 0;
    int nombreLignes = 2;
    double valeurMax = 9;
};

// The level of the board of `module` from the exercise parameters.
NiveauTirage niveauParametres(int module);

// The board whose operations practise a procedure (1 to 4), 0 for none.
int moduleEntrainement(Procedure p);

// Whether the board of `niveau` can pose, within the level's sizes, operations
// on which `p` acts. Addition: a forgotten carry needs a carry into a column
// with digits (two digits or more), a kept carry needs three columns; the
// subtraction's borrow across a zero needs a top number of three digits (two
// digits or more), "N - 0 = 0" two rows; the multiplication's procedures need a
// multiplier of two digits; the division's need quotients of two digits (99 or
// more), three for a digit brought down too far (999 or more).
bool entrainementPossible(Procedure p, const NiveauTirage& niveau);

// Whether an operation stays within what the board's ordinary draw poses at
// this level, and within what the board lays out (limitesPlanche and the
// board's own layout):
// - addition: `nombreLignes` rows, each from 0 to valeurMax - 1;
// - subtraction: `nombreLignes` rows, those after the first from 0 to
//   valeurMax - 1, the first not below their sum (the difference is never
//   negative) and not above (nombreLignes + 1) x (valeurMax - 1), the largest
//   the ordinary draw gives;
// - multiplication: two factors of as many digits as the bound, below it;
// - division: a divisor from 1 to valeurMax - 1 and a quotient of one to three
//   digits, none of them 0 (1 to 8 at the bound 9), the dividend of at most
//   seven digits.
bool respecteNiveau(const OperationCalcul& op, const NiveauTirage& niveau);

// An operation of the level on which `p` acts, drawn with `hasard`: the
// board's ordinary draw reshaped for the procedure (a 0 put into the top
// number for a borrow across a zero, into the bottom number for "N - 0"...),
// kept when the procedure acts on it and the level holds it. Nothing when the
// level cannot hold such an operation or none was found.
std::optional<OperationCalcul> tirerCiblee(Procedure p, const NiveauTirage& niveau,
                                           const Hasard& hasard);

// The procedure a board practises: the first of the pupil's procedures (most
// frequent first, as the error profile lists them) that this board practises
// and that its level can pose; `Aucune` when none.
Procedure procedureCiblee(const QList<Procedure>& procedures, const NiveauTirage& niveau);

// The rhythm: among the operations a board draws in an exercise (counted from
// 1), the odd ones are targeted, the even ones drawn as usual.
bool tourCible(int rang);

// How a pupil did on a procedure since the error profile named it: the date of
// the wrong digit that named it (its second), then his operations posed after
// that one on which the procedure acts, and those of them where none of his
// wrong digits follows it.
struct SuiviProcedure {
    Procedure procedure = Procedure::Aucune;
    double reperee = 0; // day count
    int occasions = 0;
    int sansErreur = 0;
};

// What the error profile of the recording tells about one pupil.
struct ProfilCible {
    QList<Procedure> procedures;  // named for him, most frequent first
    QList<SuiviProcedure> suivis; // one per named procedure
    std::optional<SuiviProcedure> suivi(Procedure p) const;
};

// Reads the profile of the pupil named `eleve` (as the records name him) in the
// recording file `chemin`. The error profile installs it when the program
// starts; without it the boards draw as usual.
using LecteurProfil = std::function<ProfilCible(const QString& chemin, const QString& eleve)>;
void definirLecteurProfil(LecteurProfil lecteur);
const LecteurProfil& lecteurProfil();

// A pupil's name as the profile shows it: "Prénom Nom", outer blanks removed.
QString nomEleveEnregistre(const QString& prenom, const QString& nom);

// The operations posed to practise `p`, agreeing with `nombre`: "additions avec
// retenue", "soustractions avec un 0 en haut".
QString exercicesProcedure(Procedure p, int nombre = 2);
// "Exercices ciblés : 3 additions avec retenue pour travailler « Oublie la
// retenue »." With `posees` below 0 (a count not known): "des additions avec
// retenue".
QString phraseCiblage(Procedure p, int posees);
// "Depuis le 12/12/2026, où cette erreur a été repérée :" then, on a second
// line, "5 additions avec retenue sur 6 sans cette erreur." (or that none was
// recorded since).
QString phraseSuivi(const SuiviProcedure& s);

} // namespace tv
