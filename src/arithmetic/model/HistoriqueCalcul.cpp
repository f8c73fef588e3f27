/*
 * Builds the history record of one finished operation and stores it for the current pupil.
 * operationHistorique copies the operation's module, rows, bound and operands as rounded whole
 * numbers and times the operation. It then runs the error diagnosis with the class's subtraction
 * method and lists each first-written digit that differs from the expected one, with the procedure
 * the diagnosis names for it. noterHistorique stamps the pupil's identifier and appends the
 * record. The table converts between procedures and their stored codes in both directions.
 */
#include "HistoriqueCalcul.h"

#include "core/Etat.h"

#include <algorithm>

namespace tv {

namespace {
struct Paire {
    Procedure p;
    CodeProcedure c;
};
// Named one by one, so that a change in either enumeration's order changes nothing.
const Paire Paires[] = {
    {Procedure::RetenueOubliee, CodeProcedure::RetenueOubliee},
    {Procedure::RetenueEcrite, CodeProcedure::RetenueEcrite},
    {Procedure::RetenueGardee, CodeProcedure::RetenueGardee},
    {Procedure::PlusPetitDuPlusGrand, CodeProcedure::PlusPetitDuPlusGrand},
    {Procedure::EmpruntNonRendu, CodeProcedure::EmpruntNonRendu},
    {Procedure::EmpruntEnBas, CodeProcedure::EmpruntEnBas},
    {Procedure::EmpruntZeroSansSuite, CodeProcedure::EmpruntZeroSansSuite},
    {Procedure::EmpruntArreteAuZero, CodeProcedure::EmpruntArreteAuZero},
    {Procedure::EmpruntSauteLeZero, CodeProcedure::EmpruntSauteLeZero},
    {Procedure::MoinsZeroDonneZero, CodeProcedure::MoinsZeroDonneZero},
    {Procedure::ZeroMoinsDonneZero, CodeProcedure::ZeroMoinsDonneZero},
    {Procedure::DecalageOublie, CodeProcedure::DecalageOublie},
    {Procedure::RetenueProduitOubliee, CodeProcedure::RetenueProduitOubliee},
    {Procedure::AdditionSansRetenue, CodeProcedure::AdditionSansRetenue},
    {Procedure::QuotientPlusUn, CodeProcedure::QuotientPlusUn},
    {Procedure::QuotientMoinsUn, CodeProcedure::QuotientMoinsUn},
    {Procedure::AbaisseVoisin, CodeProcedure::AbaisseVoisin},
    {Procedure::AbaisseSuivant, CodeProcedure::AbaisseSuivant},
    {Procedure::RetenueToujours, CodeProcedure::RetenueToujours},
    {Procedure::AdditionGauche, CodeProcedure::AdditionGauche},
    {Procedure::EmpruntPartout, CodeProcedure::EmpruntPartout},
    {Procedure::ErreurTable, CodeProcedure::ErreurTable},
    {Procedure::RetenueAvantProduit, CodeProcedure::RetenueAvantProduit},
    {Procedure::QuotientZeroOublie, CodeProcedure::QuotientZeroOublie},
};

quint32 entier(double v) {
    // Rounds to the nearest whole number within quint32. Zero and negatives give 0, 2.5 gives 3,
    // and anything from 4294967295 up saturates.
    return v <= 0 ? 0 : v >= 4294967295.0 ? 0xFFFFFFFFu : quint32(v + 0.5);
}
} // namespace

CodeProcedure codeProcedure(Procedure p) {
    // A procedure missing from the table, Aucune included, gives CodeProcedure::Aucune.
    for (const Paire& x : Paires)
        if (x.p == p) return x.c;
    return CodeProcedure::Aucune;
}

Procedure procedureDeCode(CodeProcedure c) {
    for (const Paire& x : Paires)
        if (x.c == c) return x.p;
    return Procedure::Aucune;
}

OperationHistorique operationHistorique(const OperationCalcul& op, const ChiffresPlaces& premiers,
                                        const QDateTime& debut, const QDateTime& fin) {
    OperationHistorique o;
    o.module = op.module;
    o.niveau = op.nombreLignes;
    o.valeurMax = entier(op.valeurMax);
    for (double v : op.operandes)
        o.operandes.append(entier(v));
    o.quand = fin;
    // An invalid start gives a duration of 0, and a start later than the end is clamped to 0
    // rather than going negative.
    o.duree = debut.isValid() ? int(std::max<qint64>(0, debut.secsTo(fin))) : 0;
    // The procedures named as the board names them: with the class's way of subtracting.
    const DiagnosticErreur d(op, methodeSoustractionReglee());
    // An operation the diagnosis cannot read is still recorded, with no cell count and no wrong
    // digits.
    if (!d.valide()) return o;
    o.cases = int(d.ordreEcriture().size());
    // Each explained cell maps to its procedure, so the loop below can look one up per wrong
    // digit. A cell explained twice keeps the last procedure inserted.
    QMap<CleCase, Procedure> nommees;
    for (const DiagnosticCase& c : d.expliquerTout(premiers))
        nommees.insert(c.cellule, c.procedure);
    for (auto it = premiers.cbegin(); it != premiers.cend(); ++it) {
        const int attendu = d.attendu(it.key().famille, it.key().index);
        // Cells with no expected digit (below 0) and correct digits are skipped, so only wrong
        // first entries are kept.
        if (attendu < 0 || attendu == it.value()) continue;
        CaseFausse f;
        // Any family other than Resultat or Inter is stored as Quotient.
        f.famille = quint8(it.key().famille == FamilleCase::Resultat ? CaseFausse::Resultat
                           : it.key().famille == FamilleCase::Inter  ? CaseFausse::Inter
                                                                     : CaseFausse::Quotient);
        f.index = quint8(it.key().index);
        f.chiffre = quint8(it.value());
        f.attendu = quint8(attendu);
        // A wrong digit that no procedure explains is stored with the code Aucune.
        f.procedure = codeProcedure(nommees.value(it.key(), Procedure::Aucune));
        o.fausses.append(f);
    }
    return o;
}

bool noterHistorique(Etat& etat, OperationHistorique o) {
    // Nothing is recorded when no pupil is chosen (-1), in projection mode, or when the pupil's
    // record has a blank name.
    if (etat.EleveCourant == -1 || etat.projection()) return false;
    if (etat.ficheCourante.Nom.trimmed().isEmpty()) return false;
    // The identifier is set here from the current record, replacing whatever the caller put in o.
    o.eleve = identifiantEleve(etat.ficheCourante);
    return ajouterHistorique(etat, o);
}

} // namespace tv
