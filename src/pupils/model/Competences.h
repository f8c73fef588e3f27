#pragma once
#include "pupils/model/Historique.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>

namespace tv {

// The skills the class table shows, one column each, and how each finished
// operation of the history speaks for them.
enum class Competence {
    AdditionSansRetenue,
    AdditionAvecRetenue,
    AdditionTroisNombres, // three rows or more
    SoustractionSansRetenue,
    SoustractionAvecRetenue,
    SoustractionZero, // a borrow taken across a 0 of the top number
    Table2,
    Table3,
    Table4,
    Table5,
    Table6,
    Table7,
    Table8,
    Table9,
    MultiplicateurUnChiffre,
    MultiplicateurDeuxChiffres, // two digits or more
    DivisionQuotient,
    DivisionProduits,
    DivisionRestes,
    Symetrie,
    Reproduction, // copying a figure (projection)
};
constexpr int NombreCompetences = int(Competence::Reproduction) + 1;

// The column's title ("Addition avec retenue", "Table de 7").
QString libelleCompetence(Competence c);
// Short title for the table's header ("+ retenue", "× 7").
QString titreCompetence(Competence c);
// The module kind whose board practises it.
int moduleCompetence(Competence c);

// One skill an operation practised, and whether the pupil got it right.
struct Essai {
    Competence competence;
    bool reussi = false;
    bool operator==(const Essai&) const = default;
};

// The rules, from the operation and the digits wrong at the first try:
// - addition: three rows or more → AdditionTroisNombres; else a carry into
//   any column → AdditionAvecRetenue; else AdditionSansRetenue. Right when no
//   digit was wrong.
// - subtraction (the top number less the others): a column that must borrow
//   whose next column's top digit is 0 → SoustractionZero; else any borrow →
//   SoustractionAvecRetenue; else SoustractionSansRetenue. Right when no digit
//   was wrong.
// - multiplication: one digit in the second factor → MultiplicateurUnChiffre,
//   more → MultiplicateurDeuxChiffres, right when no digit was wrong; and
//   each table t from 2 to 9 that one of its facts (a digit of the first
//   factor times a digit of the second) belongs to, wrong when a digit of a
//   partial product (of the result, with a one-digit second factor) that
//   such a fact gives was wrong, unless the procedure named is a carry or a
//   shift of the products, not a fact of the table.
// - division (divisor, quotient): DivisionQuotient, DivisionProduits,
//   DivisionRestes, each wrong when a quotient cell, a product row (the even
//   `inter` rows) or a remainder row (the odd ones) had a wrong digit.
// - symmetry and projection: right when no segment was wrong.
QList<Essai> essaisOperation(const OperationHistorique& o);

// Where a pupil stands on a skill, from his last `Fenetre` operations that
// practised it: "acquis" from 80 % right, "à revoir" below 50 %, "en cours"
// between; fewer than `Minimum` operations say nothing yet.
enum class Statut { PasAssez, ARevoir, EnCours, Acquis };
struct Seuils {
    static constexpr int Fenetre = 10;
    static constexpr int Minimum = 3;
    static constexpr int AcquisPourCent = 80;
    static constexpr int ARevoirPourCent = 50;
};
Statut statutCompetence(int essais, int reussis);
QString libelleStatut(Statut s); // "à revoir", "en cours", "acquis", "pas assez d'opérations"
QString symboleStatut(Statut s); // "✗", "◐", "✓", "·"

// A pupil's recent operations on one skill (indexes into the history), the
// last `Fenetre` of them, oldest first.
struct SuiviCompetence {
    QList<int> recents;
    QList<bool> reussites;
    int essais() const { return int(recents.size()); }
    int reussis() const { return int(reussites.count(true)); }
    Statut statut() const { return statutCompetence(essais(), reussis()); }
};

// The history grouped by pupil and skill.
class BilanClasse {
public:
    explicit BilanClasse(QList<OperationHistorique> operations);
    const QList<OperationHistorique>& operations() const { return m_operations; }
    // Empty when the pupil has no operation of that skill.
    const SuiviCompetence& suivi(quint64 eleve, Competence c) const;
    int nombreOperations(quint64 eleve) const;

private:
    QList<OperationHistorique> m_operations;
    QHash<quint64, std::array<SuiviCompetence, NombreCompetences>> m_suivis;
    QHash<quint64, int> m_nombres;
};

} // namespace tv
