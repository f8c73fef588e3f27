/*
 * Sorts each recorded operation into trials of named skills, each a success or failure, and
 * tallies the most recent trials per pupil and skill. essaisOperation reads the operands and the
 * wrong cells, chooses the skill from the digits (carries, borrows, multiplier length, times-table
 * facts) and grades it. BilanClasse runs every operation through it in the order given and keeps a
 * sliding window per skill. statutCompetence then turns a count of trials and successes into a
 * status. The label functions name skills and statuses for display.
 */
#include "Competences.h"

#include <algorithm>

namespace tv {

namespace {

// The digits of a number, units first.
QList<int> chiffres(quint32 v) {
    // The do-while returns {0} for 0 rather than an empty list. For example, 305 gives {5, 0, 3}.
    QList<int> c;
    do {
        c.append(int(v % 10));
        v /= 10;
    } while (v > 0);
    return c;
}

int chiffre(const QList<int>& c, int i) {
    // Columns past a number's length read as 0, so numbers of different lengths line up on their
    // units.
    return i < c.size() ? c[i] : 0;
}

bool aRetenue(const QList<quint32>& ops) {
    // 64-bit sums keep many large operands from overflowing a column total.
    quint64 reste = 0;
    QList<QList<int>> c;
    int largeur = 0;
    for (quint32 v : ops) {
        c.append(chiffres(v));
        largeur = std::max(largeur, int(c.last().size()));
    }
    // Adds column by column with the carry. For example, 27 + 15 has units 7 + 5 = 12 and returns
    // true at once, while 21 + 13 never goes past 9 and returns false.
    for (int col = 0; col < largeur; ++col) {
        quint64 s = reste;
        for (const auto& d : c)
            s += chiffre(d, col);
        reste = s / 10;
        if (reste > 0) return true;
    }
    return false;
}

// 0 no borrow, 1 a borrow, 2 a borrow across a 0 of the top number.
int emprunts(const QList<quint32>& ops) {
    if (ops.isEmpty()) return 0;
    // Everything after the first operand is summed into one number to subtract, capped at the
    // 32-bit maximum so chiffres can take it.
    quint64 bas = 0;
    for (int i = 1; i < ops.size(); ++i)
        bas += ops[i];
    const QList<int> h = chiffres(ops[0]);
    const QList<int> b = chiffres(quint32(std::min<quint64>(bas, 0xFFFFFFFFu)));
    int resultat = 0, emprunt = 0;
    // Walks the top number's digits only. 305 − 17: units 5 < 7 borrows and the next top digit is
    // 0, giving 2. 52 − 17 borrows across a 5, giving 1.
    for (int col = 0; col < h.size(); ++col) {
        const int besoin = chiffre(b, col) + emprunt;
        if (h[col] < besoin) {
            resultat = std::max(resultat, 1);
            // The max on the line above never lowers a 2 already found, so one borrow across a
            // zero anywhere decides the result.
            if (col + 1 < h.size() && h[col + 1] == 0) resultat = 2;
            emprunt = 1;
        } else {
            emprunt = 0;
        }
    }
    return resultat;
}

// Procedures that put a product's digit wrong without a wrong fact.
bool horsTable(CodeProcedure p) {
    return p == CodeProcedure::RetenueProduitOubliee || p == CodeProcedure::DecalageOublie ||
           p == CodeProcedure::AdditionSansRetenue;
}

bool tableReelle(int a, int b) {
    // Facts with a 0 or 1 factor are not counted as practice of any times table.
    return a >= 2 && b >= 2;
}

Competence table(int t) {
    // Table t for t from 2 to 9, taking the table entries to follow Table2 in order;
    // libelleCompetence and titreCompetence undo this offset.
    return Competence(int(Competence::Table2) + t - 2);
}

} // namespace

QString libelleCompetence(Competence c) {
    switch (c) {
    case Competence::AdditionSansRetenue:
        return QStringLiteral("Addition sans retenue");
    case Competence::AdditionAvecRetenue:
        return QStringLiteral("Addition avec retenue");
    case Competence::AdditionTroisNombres:
        return QStringLiteral("Addition de trois nombres ou plus");
    case Competence::SoustractionSansRetenue:
        return QStringLiteral("Soustraction sans retenue");
    case Competence::SoustractionAvecRetenue:
        return QStringLiteral("Soustraction avec retenue");
    case Competence::SoustractionZero:
        return QStringLiteral("Soustraction avec une retenue sur un zéro");
    case Competence::MultiplicateurUnChiffre:
        return QStringLiteral("Multiplication par un nombre d'un chiffre");
    case Competence::MultiplicateurDeuxChiffres:
        return QStringLiteral("Multiplication par un nombre de deux chiffres ou plus");
    case Competence::DivisionQuotient:
        return QStringLiteral("Division : chiffres du quotient");
    case Competence::DivisionProduits:
        return QStringLiteral("Division : produits");
    case Competence::DivisionRestes:
        return QStringLiteral("Division : restes");
    case Competence::Symetrie:
        return QStringLiteral("Symétrie");
    case Competence::Reproduction:
        return QStringLiteral("Reproduction de figure");
    default:
        break;
    }
    // Every value without a case is read as a table entry, and its number comes back as the offset
    // from Table2 plus 2.
    return QStringLiteral("Table de %1").arg(int(c) - int(Competence::Table2) + 2);
}

QString titreCompetence(Competence c) {
    switch (c) {
    case Competence::AdditionSansRetenue:
        return QStringLiteral("+ sans retenue");
    case Competence::AdditionAvecRetenue:
        return QStringLiteral("+ avec retenue");
    case Competence::AdditionTroisNombres:
        return QStringLiteral("+ 3 nombres");
    case Competence::SoustractionSansRetenue:
        return QStringLiteral("− sans retenue");
    case Competence::SoustractionAvecRetenue:
        return QStringLiteral("− avec retenue");
    case Competence::SoustractionZero:
        return QStringLiteral("− retenue sur 0");
    case Competence::MultiplicateurUnChiffre:
        return QStringLiteral("× 1 chiffre");
    case Competence::MultiplicateurDeuxChiffres:
        return QStringLiteral("× 2 chiffres");
    case Competence::DivisionQuotient:
        return QStringLiteral(": quotient");
    case Competence::DivisionProduits:
        return QStringLiteral(": produits");
    case Competence::DivisionRestes:
        return QStringLiteral(": restes");
    case Competence::Symetrie:
        return QStringLiteral("Symétrie");
    case Competence::Reproduction:
        return QStringLiteral("Reproduction");
    default:
        break;
    }
    return QStringLiteral("Table de %1").arg(int(c) - int(Competence::Table2) + 2);
}

int moduleCompetence(Competence c) {
    // Relies on the enum order: each module's skills end at the value tested. Anything past
    // DivisionRestes other than Symetrie gives 6.
    if (c <= Competence::AdditionTroisNombres) return 1;
    if (c <= Competence::SoustractionZero) return 2;
    if (c <= Competence::MultiplicateurDeuxChiffres) return 3;
    if (c <= Competence::DivisionRestes) return 4;
    return c == Competence::Symetrie ? 5 : 6;
}

QList<Essai> essaisOperation(const OperationHistorique& o) {
    QList<Essai> r;
    // An operation counts as a success only when it has no wrong cell; the division case grades
    // its three parts separately.
    const bool juste = o.fausses.isEmpty();
    switch (o.module) {
    case 1:
        // Three or more operands count as the three-number skill, whether there is a carry or not.
        if (o.operandes.size() >= 3)
            r.append({Competence::AdditionTroisNombres, juste});
        else
            r.append({aRetenue(o.operandes) ? Competence::AdditionAvecRetenue
                                            : Competence::AdditionSansRetenue,
                      juste});
        break;
    case 2: {
        const int e = emprunts(o.operandes);
        r.append({e == 2   ? Competence::SoustractionZero
                  : e == 1 ? Competence::SoustractionAvecRetenue
                           : Competence::SoustractionSansRetenue,
                  juste});
        break;
    }
    case 3: {
        // Without two factors, nothing is recorded, not even the multiplier skill.
        if (o.operandes.size() < 2) break;
        const QList<int> a = chiffres(o.operandes[0]), b = chiffres(o.operandes[1]);
        r.append({b.size() == 1 ? Competence::MultiplicateurUnChiffre
                                : Competence::MultiplicateurDeuxChiffres,
                  juste});
        // vues marks the tables met in the operation and ratees those with at least one wrong
        // fact. For example, 34 × 6 meets 3 × 6 and 4 × 6, so tables 3, 4 and 6 each get one
        // trial.
        std::array<bool, 10> vues{}, ratees{};
        for (int x : a)
            for (int y : b)
                if (tableReelle(x, y)) vues[size_t(x)] = vues[size_t(y)] = true;
        for (const CaseFausse& f : o.fausses) {
            // Digits wrong because of a dropped carry or a missing shift do not count against a
            // times table.
            if (horsTable(f.procedure)) continue;
            int ligne = 0, k = 0; // the second factor's digit (1 = units), the product's digit
            if (f.famille == CaseFausse::Inter && f.index >= 1) {
                // Intermediate cells come six to a line from index 1. Index 8 gives multiplier
                // digit 2 and product digit 2.
                ligne = (f.index - 1) / 6 + 1;
                k = (f.index - 1) % 6 + 1;
            } else if (f.famille == CaseFausse::Resultat && b.size() == 1 && f.index <= 10) {
                ligne = 1;
                k = 11 - f.index;
            }
            if (ligne < 1 || ligne > b.size() || k < 1) continue;
            // The last digit of a product is the carry of its last fact.
            const int x = a[std::min<int>(k, int(a.size())) - 1], y = b[ligne - 1];
            if (tableReelle(x, y)) ratees[size_t(x)] = ratees[size_t(y)] = true;
        }
        for (int t = 2; t <= 9; ++t)
            if (vues[size_t(t)]) r.append({table(t), !ratees[size_t(t)]});
        break;
    }
    case 4: {
        bool quotient = true, produits = true, restes = true;
        for (const CaseFausse& f : o.fausses) {
            if (f.famille == CaseFausse::Quotient)
                quotient = false;
            else if (f.famille == CaseFausse::Inter && (f.index / 8) % 2 == 0)
                produits = false;
            else if (f.famille == CaseFausse::Inter)
                restes = false;
        }
        // Each division always yields these three trials, each graded by its own cells.
        r.append({Competence::DivisionQuotient, quotient});
        r.append({Competence::DivisionProduits, produits});
        r.append({Competence::DivisionRestes, restes});
        break;
    }
    case 5:
        r.append({Competence::Symetrie, juste});
        break;
    case 6:
        r.append({Competence::Reproduction, juste});
        break;
    default:
        break;
    }
    return r;
}

Statut statutCompetence(int essais, int reussis) {
    // Below the minimum number of trials no grade is given, however good the rate.
    if (essais < Seuils::Minimum) return Statut::PasAssez;
    // Integer cross-multiplication compares the rate with the percentages without floating point.
    // Reaching the threshold exactly counts as acquired. The to-review test is strict and is
    // checked second, and the rates in between are in progress.
    if (reussis * 100 >= Seuils::AcquisPourCent * essais) return Statut::Acquis;
    if (reussis * 100 < Seuils::ARevoirPourCent * essais) return Statut::ARevoir;
    return Statut::EnCours;
}

QString libelleStatut(Statut s) {
    switch (s) {
    case Statut::ARevoir:
        return QStringLiteral("à revoir");
    case Statut::EnCours:
        return QStringLiteral("en cours");
    case Statut::Acquis:
        return QStringLiteral("acquis");
    case Statut::PasAssez:
        break;
    }
    // PasAssez and any value outside the enum share this label.
    return QStringLiteral("pas assez d'opérations");
}

QString symboleStatut(Statut s) {
    switch (s) {
    case Statut::ARevoir:
        return QStringLiteral("✗");
    case Statut::EnCours:
        return QStringLiteral("◐");
    case Statut::Acquis:
        return QStringLiteral("✓");
    case Statut::PasAssez:
        break;
    }
    return QStringLiteral("·");
}

// Operations are taken in list order, and the index of each is what the windows store, so recents
// refers back into m_operations.
BilanClasse::BilanClasse(QList<OperationHistorique> operations)
    : m_operations(std::move(operations)) {
    for (int i = 0; i < m_operations.size(); ++i) {
        const OperationHistorique& o = m_operations[i];
        auto& suivis = m_suivis[o.eleve];
        // Counts every operation of the pupil, including those that yield no trial, such as a
        // multiplication with fewer than two factors.
        ++m_nombres[o.eleve];
        for (const Essai& e : essaisOperation(o)) {
            SuiviCompetence& s = suivis[size_t(e.competence)];
            // Once the window holds Fenetre trials, the oldest trial and its success flag are
            // dropped together, so the two lists stay aligned.
            if (s.recents.size() == Seuils::Fenetre) {
                s.recents.removeFirst();
                s.reussites.removeFirst();
            }
            s.recents.append(i);
            s.reussites.append(e.reussi);
        }
    }
}

const SuiviCompetence& BilanClasse::suivi(quint64 eleve, Competence c) const {
    // An unknown pupil gets a reference to one shared empty record that lives for the whole
    // program, so the returned reference never dangles.
    static const SuiviCompetence vide;
    const auto it = m_suivis.constFind(eleve);
    return it == m_suivis.cend() ? vide : (*it)[size_t(c)];
}

int BilanClasse::nombreOperations(quint64 eleve) const {
    // value() gives 0 for a pupil with no operation.
    return m_nombres.value(eleve);
}

} // namespace tv
