/*
 * Draws operations meant to train one calculation mistake (a Procedure) at the current board
 * level. tirerCiblee first checks with entrainementPossible that the level can show the mistake,
 * then repeats proposer, which draws as the board does and reshapes the values for that procedure,
 * keeps only proposals that pass respecteNiveau, and returns the first one where DiagnosticErreur
 * says the procedure acts. The rest chooses the procedure and the turns to target, holds the
 * installable profile reader, and writes the French sentences about targeted exercises and their
 * follow-up.
 */
#include "ExercicesCibles.h"

#include "core/Modules.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/Parametres.h"
#include "arithmetic/model/Soustraction.h"
#include "platform/Champs.h"

#include <QDateTime>
#include <cmath>

namespace tv {

namespace {

using P = Procedure;

// Proposals tried before a level is taken as unable to give the operation.
constexpr int Essais = 1000;

// Rejects NaN, infinities, negatives and fractions before any layout is tried.
bool entier(double v) {
    return std::isfinite(v) && v >= 0 && v == std::floor(v);
}

// A whole number from `bas` to `haut` (both included).
double entre(double bas, double haut, const Hasard& hasard) {
    // An empty or reversed range gives `bas`.
    if (haut <= bas) return bas;
    // With bas 10, haut 99 and a draw of 0.5: 10 + floor(90 × 0.5) = 55. The min keeps a draw of 1
    // from giving 100.
    return std::min(haut, bas + std::floor((haut - bas + 1) * hasard()));
}

// The value with its digit `rang` (0 = units) made 0.
double sansChiffre(double v, int rang) {
    const double p = std::pow(10.0, rang);
    // v 3057, rang 1: p 10, floor(305.7) = 305, digit 5, result 3057 − 50 = 3007.
    const double chiffre = std::fmod(std::floor(v / p), 10.0);
    return v - chiffre * p;
}

bool sansZero(double v) {
    // The value is cut to a whole number first. 0 itself is written "0" and so fails.
    return !QString::number(qint64(v)).contains('0');
}

int chiffresNiveau(const NiveauTirage& n) {
    return nombreChiffres(n.valeurMax);
}

// The division's quotient bound: below the bound, three digits at most.
double quotientMax(const NiveauTirage& n) {
    // A bound of 99 gives 98, a bound of 9999 gives 999.
    return std::min(n.valeurMax - 1, 999.0);
}

// The multiplication's factors: as many digits as the bound, below it.
double facteurMin(const NiveauTirage& n) {
    // A two-digit bound such as 99 makes the factors start at 10.
    return std::pow(10.0, chiffresNiveau(n) - 1);
}

// One operation of the level, drawn as the board draws and reshaped for `p`.
OperationCalcul proposer(Procedure p, const NiveauTirage& n, const Hasard& hasard) {
    OperationCalcul op;
    op.module = n.module;
    op.nombreLignes = n.nombreLignes;
    op.valeurMax = n.valeurMax;
    // Every drawn row stays below the level's bound.
    const double ligneMax = n.valeurMax - 1;
    switch (n.module) {
    case M_ADDITION:
        for (int r = 0; r < n.nombreLignes; ++r)
            op.operandes << entre(0, ligneMax, hasard);
        break;
    case M_SOUSTRACTION: {
        double somme = 0;
        QList<double> bas;
        // The lower rows are drawn first, so the top can be drawn no smaller than their sum and
        // the difference is never negative.
        for (int r = 1; r < n.nombreLignes; ++r) {
            bas << entre(0, ligneMax, hasard);
            somme += bas.last();
        }
        // The same ceiling, (rows + 1) × ligneMax, is checked again in respecteNiveau.
        double haut = entre(somme, (n.nombreLignes + 1) * ligneMax, hasard);
        const int chiffresHaut = nombreChiffres(haut);
        switch (p) {
        // The rank runs from 1 to digits − 2, sparing the units and the leading digit: 4527 with
        // rank 2 becomes 4027.
        case P::EmpruntZeroSansSuite:
        case P::EmpruntArreteAuZero:
        case P::EmpruntSauteLeZero:
            // A 0 between the units and the first digit: the borrow crosses it.
            if (chiffresHaut >= 3)
                haut = sansChiffre(haut, int(entre(1, chiffresHaut - 2, hasard)));
            break;
        // The rank runs from 0 to digits − 2, so the units may become 0 but never the leading
        // digit.
        case P::ZeroMoinsDonneZero:
            if (chiffresHaut >= 2)
                haut = sansChiffre(haut, int(entre(0, chiffresHaut - 2, hasard)));
            break;
        // Lowering a lower row only lowers the sum, so the top drawn earlier stays at least the
        // sum; a one-digit row becomes 0.
        case P::MoinsZeroDonneZero:
            if (!bas.isEmpty())
                bas[0] = sansChiffre(bas[0], int(entre(0, nombreChiffres(bas[0]) - 1, hasard)));
            break;
        default:
            break;
        }
        // The top row comes first, then the lower rows in their drawing order.
        op.operandes << haut << bas;
        break;
    }
    case M_MULTIPLICATION:
        op.nombreLignes = 2;
        op.operandes << entre(facteurMin(n), ligneMax, hasard)
                     << entre(facteurMin(n), ligneMax, hasard);
        break;
    case M_DIVISION: {
        // These two procedures need a divisor of at least two digits. The quotient always starts
        // at 10, so it has two digits or more.
        const bool deuxChiffres = p == P::QuotientPlusUn || p == P::QuotientMoinsUn;
        const double diviseur = entre(deuxChiffres ? 10 : 1, ligneMax, hasard);
        const double quotient = entre(10, quotientMax(n), hasard);
        op.operandes << diviseur << quotient;
        break;
    }
    default:
        break;
    }
    return op;
}

} // namespace

NiveauTirage niveauParametres(int module) {
    switch (module) {
    case M_MULTIPLICATION:
        // The multiplication is always posed on two rows, whatever the settings hold.
        return {module, 2, double(Parametres::valeurMax())};
    case M_DIVISION:
        // The division's bound follows the "Hasard" index, not Parametres::valeurMax.
        return {module, Parametres::nombreLignes(), valeurMaxDivision(Parametres::indexHasard())};
    default:
        return {module, Parametres::nombreLignes(), double(Parametres::valeurMax())};
    }
}

int moduleEntrainement(Procedure p) {
    return moduleProcedure(p);
}

bool entrainementPossible(Procedure p, const NiveauTirage& n) {
    // The procedure must belong to the level's module, and module 0 is never trained.
    if (moduleEntrainement(p) != n.module || n.module == 0) return false;
    // A procedure of the other way of subtracting is not trained here.
    if (!procedureEnseignee(p, methodeSoustractionReglee())) return false;
    const LimitesPlanche l = limitesPlanche(n.module);
    // Row counts are checked only for the boards whose row count varies.
    if ((n.module == M_ADDITION || n.module == M_SOUSTRACTION) &&
        (n.nombreLignes < l.lignesMin || n.nombreLignes > l.lignesMax))
        return false;
    // `d` counts the bound's digits: a bound of 9 gives 1, so every procedure under d >= 2 is
    // refused with it.
    const int d = chiffresNiveau(n);
    switch (p) {
    case P::RetenueOubliee:
    case P::RetenueEcrite: // a units' sum alone is written rightly whole
    case P::RetenueToujours:
    case P::AdditionGauche:
    case P::EmpruntPartout:
    case P::RetenueAvantProduit:
    case P::EmpruntZeroSansSuite:
    case P::EmpruntArreteAuZero:
    case P::EmpruntSauteLeZero:
    case P::DecalageOublie:
    case P::RetenueProduitOubliee:
    case P::AdditionSansRetenue:
    case P::QuotientPlusUn:
    case P::QuotientMoinsUn:
    case P::AbaisseVoisin:
        return d >= 2;
    case P::RetenueGardee:
    case P::AbaisseSuivant: // a digit after the one brought down: three quotient digits
        return d >= 3;
    case P::MoinsZeroDonneZero:
        return n.nombreLignes == 2;
    case P::QuotientZeroOublie: // the drawn quotients have no 0
        return false;
    default:
        return true;
    }
}

bool respecteNiveau(const OperationCalcul& op, const NiveauTirage& n) {
    // An operation drawn for another module or bound never passes.
    if (op.module != n.module || op.valeurMax != n.valeurMax) return false;
    for (double v : op.operandes)
        if (!entier(v)) return false;
    const LimitesPlanche l = limitesPlanche(n.module);
    const double ligneMax = n.valeurMax - 1;
    switch (n.module) {
    case M_ADDITION:
    case M_SOUSTRACTION: {
        const int lignes = op.nombreLignes;
        // The rows must match the level exactly and stay within the board's limits.
        if (lignes != n.nombreLignes || op.operandes.size() != lignes || lignes < l.lignesMin ||
            lignes > l.lignesMax)
            return false;
        std::array<double, 6> v{};
        double somme = 0;
        for (int r = 0; r < lignes; ++r) {
            v[size_t(r)] = op.operandes[r];
            if (r > 0) somme += v[size_t(r)];
            if (nombreChiffres(v[size_t(r)]) > l.chiffresOperande) return false;
            // Only the top row of a subtraction may pass ligneMax; the other rows, and every row
            // of an addition, may not.
            if (r > 0 || n.module == M_ADDITION)
                if (v[size_t(r)] > ligneMax) return false;
        }
        double resultat = v[0] + somme;
        if (n.module == M_SOUSTRACTION) {
            // With 2 rows and ligneMax 98, the top must lie between the sum below it and 294.
            if (v[0] < somme || v[0] > (lignes + 1) * ligneMax) return false;
            resultat = v[0] - somme;
        }
        if (nombreChiffres(resultat) > l.chiffresResultat) return false;
        if (!refusLignes(n.module, v, lignes).isEmpty()) return false;
        const DispositionColonnes d = n.module == M_ADDITION
                                          ? disposerAddition(lignes, n.valeurMax, v)
                                          : disposerSoustraction(lignes, n.valeurMax, v);
        return d.valide;
    }
    case M_MULTIPLICATION: {
        if (op.operandes.size() != 2) return false;
        const double a = op.operandes[0], b = op.operandes[1];
        // Both factors get the same range: from the level's smallest factor to ligneMax.
        for (double f : {a, b})
            if (f < facteurMin(n) || f > ligneMax || nombreChiffres(f) > l.chiffresOperande)
                return false;
        if (nombreChiffres(a * b) > l.chiffresResultat) return false;
        if (!refusOperation(M_MULTIPLICATION, a, b).isEmpty()) return false;
        return disposerMultiplication(a, b, n.valeurMax, nombreChiffres(b)).valide;
    }
    case M_DIVISION: {
        if (op.operandes.size() != 2) return false;
        const double diviseur = op.operandes[0], quotient = op.operandes[1];
        // The same rules as the board's own draw: no 0 in the quotient and at most seven digits in
        // the dividend.
        if (diviseur < 1 || diviseur > ligneMax || quotient < 1 || quotient > quotientMax(n) ||
            !sansZero(quotient) || nombreChiffres(diviseur * quotient) > 7)
            return false;
        if (nombreChiffres(diviseur * quotient) > l.chiffresOperande ||
            nombreChiffres(diviseur) > l.chiffresDiviseur ||
            nombreChiffres(quotient) > l.chiffresResultat)
            return false;
        if (!refusDivision(diviseur * quotient, diviseur).isEmpty()) return false;
        // The board is built here only to test the layout; disposer returns false when the
        // operation does not fit.
        Division d;
        return d.disposer(diviseur, quotient);
    }
    default:
        return false;
    }
}

std::optional<OperationCalcul> tirerCiblee(Procedure p, const NiveauTirage& n,
                                           const Hasard& hasard) {
    // An empty draw function gives no operation.
    if (!entrainementPossible(p, n) || !hasard) return std::nullopt;
    // Each try is a fresh draw. A proposal that fits the level but on which the procedure would
    // not act is dropped, and after 1000 such tries nothing comes back.
    for (int essai = 0; essai < Essais; ++essai) {
        const OperationCalcul op = proposer(p, n, hasard);
        if (!respecteNiveau(op, n)) continue;
        if (DiagnosticErreur(op, methodeSoustractionReglee()).procedureAgit(p)) return op;
    }
    return std::nullopt;
}

Procedure procedureCiblee(const QList<Procedure>& procedures, const NiveauTirage& niveau) {
    // The first procedure in list order that can be trained wins; Aucune when none can.
    for (Procedure p : procedures)
        if (entrainementPossible(p, niveau)) return p;
    return Procedure::Aucune;
}

bool tourCible(int rang) {
    // Turns 1, 3, 5 and so on are targeted; turn 0 and the even turns are not.
    return rang >= 1 && rang % 2 == 1;
}

std::optional<SuiviProcedure> ProfilCible::suivi(Procedure p) const {
    // The first follow-up entry for the procedure is returned.
    for (const SuiviProcedure& s : suivis)
        if (s.procedure == p) return s;
    return std::nullopt;
}

namespace {
LecteurProfil& lecteurInstalle() {
    // Stays empty until definirLecteurProfil installs a reader.
    static LecteurProfil l;
    return l;
}
} // namespace

void definirLecteurProfil(LecteurProfil lecteur) {
    lecteurInstalle() = std::move(lecteur);
}

const LecteurProfil& lecteurProfil() {
    return lecteurInstalle();
}

QString nomEleveEnregistre(const QString& prenom, const QString& nom) {
    // An empty last name leaves the trimmed first name with no trailing space.
    return (prenom.trimmed() + ' ' + nom.trimmed()).trimmed();
}

QString exercicesProcedure(Procedure p, int nombre) {
    // A count of 1 takes the singular; any other count, 0 included, takes the plural.
    const bool un = nombre == 1;
    switch (p) {
    case P::RetenueProduitOubliee:
        return un ? QStringLiteral("multiplication avec retenue")
                  : QStringLiteral("multiplications avec retenue");
    case P::QuotientPlusUn:
    case P::QuotientMoinsUn:
        return un ? QStringLiteral("division par un nombre de deux chiffres ou plus")
                  : QStringLiteral("divisions par un nombre de deux chiffres ou plus");
    case P::AbaisseVoisin:
    case P::AbaisseSuivant:
        return un ? QStringLiteral("division avec des chiffres à abaisser")
                  : QStringLiteral("divisions avec des chiffres à abaisser");
    // The other procedures take the wording of occasionsProcedure.
    default:
        return occasionsProcedure(p, nombre);
    }
}

QString phraseCiblage(Procedure p, int posees) {
    const QString nom =
        QStringLiteral("«\u00a0%1\u00a0»").arg(libelleProcedure(p, methodeSoustractionReglee()));
    const QString combien =
        posees < 0 ? QStringLiteral("des ") + exercicesProcedure(p, 2)
                   : QString::number(posees) + ' ' + exercicesProcedure(p, posees == 1 ? 1 : 2);
    return QStringLiteral("Exercices ciblés\u00a0: %1 pour travailler %2.").arg(combien, nom);
}

QString phraseSuivi(const SuiviProcedure& s) {
    const QDateTime quand = depuisJours(s.reperee);
    // The date is written only when `reperee` is positive and depuisJours turns it into a valid
    // date; otherwise the sentence has no date.
    const QString depuis = s.reperee > 0 && quand.isValid()
                               ? QStringLiteral("Depuis le %1, où cette erreur a été repérée")
                                     .arg(quand.toString(QStringLiteral("dd/MM/yyyy")))
                               : QStringLiteral("Depuis que cette erreur a été repérée");
    // With no recorded occasion, the sentence says so instead of giving a score.
    if (s.occasions <= 0)
        return depuis + QStringLiteral(", aucune %1 n'a été enregistrée.")
                            .arg(occasionsProcedure(s.procedure, 1));
    // `k` is kept within 0 to occasions: sansErreur 7 with 5 occasions shows 5. A `k` of 0 is
    // written "aucune", and 0 or 1 takes the singular.
    const int k = qBound(0, s.sansErreur, s.occasions);
    return depuis + QStringLiteral("\u00a0:\n%1 %2 sur %3 sans cette erreur.")
                        .arg(k == 0 ? QStringLiteral("aucune") : QString::number(k),
                             occasionsProcedure(s.procedure, k >= 2 ? 2 : 1),
                             QString::number(s.occasions));
}

} // namespace tv
