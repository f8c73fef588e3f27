/*
 * Builds an operations list that works on one skill. Each round draws an operation, first by the
 * aimed-practice draw of the skill's procedure and otherwise by a local draw shaped for the skill.
 * The operation is then checked by the skill rules, turned into a list entry, checked against
 * earlier entries and laid out by its board. Skills a two-number list cannot pose are refused up
 * front with a reason. The file name for the list comes from the skill label and the day.
 */
#include "ListeCiblee.h"

#include "arithmetic/model/ExercicesCibles.h"
#include "core/Modules.h"
#include "lists/model/FeuilleOperations.h"

#include <QDate>
#include <QSet>
#include <cmath>
#include <functional>

namespace tv {

namespace {

// The draw scales the range's width plus one and is clamped to haut. Example: bas 10, haut 98 and
// a draw of 0.5 give 10 + floor(89 × 0.5) = 54.
double entre(double bas, double haut, const Hasard& hasard) {
    if (haut <= bas) return bas;
    return std::min(haut, bas + std::floor((haut - bas + 1) * hasard()));
}

// Looks only at the integer part's decimal digits. 0 itself counts as having a zero.
bool sansZero(double v) {
    return !QString::number(qint64(v)).contains('0');
}

// The procedure whose practice works on the skill, Aucune for a draw of our own.
Procedure procedureDe(Competence c) {
    switch (c) {
    case Competence::AdditionAvecRetenue:
        return Procedure::RetenueOubliee;
    case Competence::SoustractionAvecRetenue:
        return Procedure::PlusPetitDuPlusGrand;
    case Competence::SoustractionZero:
        return Procedure::EmpruntZeroSansSuite;
    case Competence::MultiplicateurDeuxChiffres:
        return Procedure::DecalageOublie;
    default:
        return Procedure::Aucune;
    }
}

// The smallest bound that holds the skill: a carry, a borrow or a second
// digit in the multiplier need two digits, a borrow across a zero three.
double borneMin(Competence c) {
    return c == Competence::SoustractionZero ? 999 : 99;
}

OperationCalcul propre(Competence c, const NiveauTirage& n, const Hasard& h) {
    OperationCalcul op;
    op.module = n.module;
    op.nombreLignes = 2;
    op.valeurMax = n.valeurMax;
    // One below the level's bound, so that an operand stays under valeurMax.
    const double ligneMax = n.valeurMax - 1;
    switch (c) {
    case Competence::AdditionSansRetenue:
    case Competence::AdditionAvecRetenue:
        op.operandes << entre(10, ligneMax, h) << entre(1, ligneMax, h);
        break;
    case Competence::SoustractionSansRetenue:
    case Competence::SoustractionAvecRetenue:
    case Competence::SoustractionZero: {
        const double haut = entre(10, ligneMax, h);
        // The second number is at most the first, so the difference is never negative.
        op.operandes << haut << entre(1, haut, h);
        break;
    }
    case Competence::MultiplicateurDeuxChiffres:
        op.operandes << entre(12, std::min(ligneMax, 999.0), h)
                     << entre(12, std::min(ligneMax, 99.0), h);
        break;
    case Competence::MultiplicateurUnChiffre:
        op.operandes << entre(12, std::min(ligneMax, 999.0), h) << entre(2, 9, h);
        break;
    case Competence::DivisionQuotient:
    case Competence::DivisionProduits:
    case Competence::DivisionRestes: {
        // q starts at 0, which fails sansZero, so at least one quotient is drawn.
        double q = 0;
        while (!sansZero(q))
            q = entre(11, 999, h);
        // For a division, the divisor comes first and the quotient second. entree() builds the
        // dividend from these two.
        op.operandes << entre(2, 9, h) << q;
        break;
    }
    default:
        if (c >= Competence::Table2 && c <= Competence::Table9) {
            // The table's digit as the multiplier, times a number whose digits
            // are 2 or more: every fact is one of the table's.
            const int t = int(c) - int(Competence::Table2) + 2;
            // Two digits, each from 2 to 9. Draws of 2 and then 7 give f = 27, and t is the
            // table's digit.
            double f = 0;
            for (int k = 0; k < 2; ++k)
                f = f * 10 + entre(2, 9, h);
            op.operandes << f << t;
        }
        // Any other skill gets no operands here, and the size check in tirerListeCiblee drops it.
        break;
    }
    return op;
}

EntreeOperation entree(const OperationCalcul& op, Competence c) {
    EntreeOperation e;
    e.nom = nomGenre(op.module);
    auto texte = [](double v) { return QString::number(qint64(v)); };
    if (op.module == M_DIVISION) {
        // The dividend is divisor × quotient, so the division always comes out exact. Example: 7
        // and 125 give "875" and "7".
        e.valeur1 = texte(op.operandes[0] * op.operandes[1]);
        e.valeur2 = texte(op.operandes[0]);
    } else {
        e.valeur1 = texte(op.operandes[0]);
        e.valeur2 = texte(op.operandes[1]);
    }
    e.commentaire = libelleCompetence(c);
    return e;
}

bool exerce(const OperationCalcul& op, Competence c) {
    OperationHistorique o;
    o.module = op.module;
    for (double v : op.operandes)
        o.operandes << quint32(v);
    for (const Essai& e : essaisOperation(o))
        if (e.competence == c) return true;
    return false;
}

} // namespace

ListeCiblee tirerListeCiblee(Competence c, int nombre, const Hasard& hasard) {
    ListeCiblee r;
    const int module = moduleCompetence(c);
    if (c == Competence::AdditionTroisNombres) {
        r.refus = QStringLiteral("Une liste d'opérations ne pose que des opérations de deux "
                                 "nombres : les additions de trois nombres se travaillent sur "
                                 "la planche d'addition, avec trois lignes dans les paramètres.");
        return r;
    }
    if (module > M_DIVISION) {
        r.refus = QStringLiteral("Une liste d'opérations ne pose pas de figures : la symétrie et "
                                 "la reproduction de figures se travaillent avec les séries de "
                                 "figures.");
        return r;
    }
    NiveauTirage n = niveauParametres(module);
    n.nombreLignes = 2;
    // Raising the bound to borneMin makes room for a carry or a borrow even when the parameters
    // are low.
    n.valeurMax = std::max(n.valeurMax, borneMin(c));
    const Procedure p = procedureDe(c);
    QSet<QString> vues;
    // At most 200 tries per wanted operation. If too few pass the checks, the list comes back
    // shorter. A nombre of 0 or less gives a refusal.
    for (int essai = 0; essai < 200 * nombre && r.entrees.size() < nombre; ++essai) {
        std::optional<OperationCalcul> op;
        // An aimed draw can fail and give nothing. The local draw then takes its place.
        if (p != Procedure::Aucune) op = tirerCiblee(p, n, hasard);
        if (!op) op = propre(c, n, hasard);
        if (op->operandes.size() < 2 || !exerce(*op, c)) continue;
        const EntreeOperation e = entree(*op, c);
        // Two entries with the same two values count as the same operation.
        const QString cle = e.valeur1 + ';' + e.valeur2;
        // The entry is laid out at the position it would take, and one its board will not pose is
        // skipped.
        if (vues.contains(cle) || !figureOperation(e, int(r.entrees.size()) + 1)) continue;
        vues.insert(cle);
        r.entrees.append(e);
    }
    if (r.entrees.isEmpty())
        r.refus = QStringLiteral("Aucune opération de cette sorte n'a pu être tirée.");
    return r;
}

QString nomListeCiblee(Competence c, const QDate& jour) {
    QString nom = QStringLiteral("Travail ") + libelleCompetence(c) + ' ' +
                  jour.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
    // Colons in the skill label become hyphens in the file name.
    nom.replace(':', '-');
    return nom;
}

} // namespace tv
