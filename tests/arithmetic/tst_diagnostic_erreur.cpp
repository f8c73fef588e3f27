/*
 * Tests the classifier that takes an operation and the digits a pupil wrote, names the likely
 * cause of each wrong digit and picks the hint to show. Hand-written cases pin single digits
 * (expliquer), whole answers (expliquerTout) and the expected layout (attendu). A catalogue of
 * simulated pupils pairs a random operation generator with a buggy written procedure and measures,
 * over seeded draws, how often the right cause is named and knock-on cells are marked. Every hint
 * produced goes through faussete, which rejects bad typography and asks etalon::verite whether the
 * content holds on the board, reading the subtraction method from methodeLue. SuiviAide is checked
 * for turning a first question into a plain statement once the same procedure recurs.
 */
#include "arithmetic/model/DiagnosticErreur.h"
#include "lecteur_planche.h"

#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <random>

using namespace tv;

namespace tv {
// Needed for QSet<CleCase>; famille * 100 + index keeps distinct keys apart as long as the index
// stays between 0 and 99.
inline size_t qHash(const CleCase& c, size_t seed = 0) {
    return ::qHash(int(c.famille) * 100 + c.index, seed);
}
} // namespace tv

// Registered so these types can fill QTest data columns.
Q_DECLARE_METATYPE(tv::CauseErreur)
Q_DECLARE_METATYPE(tv::OperationCalcul)

namespace {
// Arguments in the struct's order: module (1 addition, 2 subtraction, 3 multiplication, 4
// division, as the generators below use), row count, largest value, operands. For a division the
// operands are divisor then quotient and the dividend is their product, so {9, 117} poses 1053 :
// 9.
OperationCalcul operation(int module, int lignes, double valeurMax, const QList<double>& valeurs) {
    return {module, lignes, valeurMax, valeurs};
}
// A question as the classifier writes it: a non-breaking space before "?".
QString q(const char* t) {
    return QString::fromUtf8(t).replace(QStringLiteral(" ?"), QStringLiteral("\u00a0?"));
}
// Like q, but it also puts a non-breaking space before ":" and "!", as the affirmations are
// written; p[1] is the sign after the space.
QString nb(const char* t) {
    QString s = QString::fromUtf8(t);
    for (const char* p : {" :", " !", " ?"})
        s.replace(QLatin1String(p), QStringLiteral("\u00a0") + QLatin1Char(p[1]));
    return s;
}
} // namespace

// ---- The catalogue of buggy procedures, written as pupils who follow them ----
//
// Each pupil writes a whole answer on the board's cells (the layout is the
// classifier's, which is the boards'); `actes` are the cells where the bug
// itself acts, every other wrong cell only follows from an earlier wrong digit.

namespace {

// chiffres maps each answer cell the pupil wrote to his digit, right or wrong.
struct Copie {
    ChiffresPlaces chiffres;
    QSet<CleCase> actes;
};

using Generateur = std::function<OperationCalcul(std::mt19937&)>;
using Eleve = std::function<std::optional<Copie>(const OperationCalcul&, const DiagnosticErreur&)>;

// Uniform draw, both ends included.
int tirer(std::mt19937& g, int a, int b) {
    return std::uniform_int_distribution<int>(a, b)(g);
}

// 10 to the power n; 1 for n of 0 or less.
qint64 p10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Digit k (0 = units) of v, -1 beyond its digits.
int chiffreCol(qint64 v, int k) {
    // Column 0 always yields a digit, so 0 has the units digit 0. Beyond the digits the result is
    // -1: chiffreCol(47, 2) is -1 since 47 < 100, while chiffreCol(305, 1) is 0.
    if (k > 0 && v < p10(k)) return -1;
    return int(v / p10(k) % 10);
}

// Decimal length, taken from the printed number.
int nbChiffres(qint64 v) {
    return int(QString::number(v).size());
}

// A number whose digits are 0 with probability `zeros`, leading digit not 0.
qint64 nombre(std::mt19937& g, int chiffres, double zeros) {
    qint64 v = tirer(g, 1, 9);
    for (int i = 1; i < chiffres; ++i)
        v = v * 10 + (std::bernoulli_distribution(zeros)(g) ? 0 : tirer(g, 1, 9));
    return v;
}

OperationCalcul addition(std::mt19937& g) {
    // Two or three rows, d from 2 to 4 digits; valeurMax is the largest d-digit number, e.g. 999
    // for d = 3, and each operand is drawn from 1 up to it.
    const int n = tirer(g, 2, 3), d = tirer(g, 2, 4);
    OperationCalcul op{1, n, double(p10(d) - 1), {}};
    for (int r = 0; r < n; ++r)
        op.operandes << double(tirer(g, 1, int(p10(d) - 1)));
    return op;
}

OperationCalcul soustraction(std::mt19937& g, double zeros) {
    // Two rows three times in four, otherwise three.
    const int n = std::bernoulli_distribution(0.75)(g) ? 2 : 3, d = tirer(g, 2, 4);
    QList<double> bas;
    qint64 somme = 0;
    for (int r = 1; r < n; ++r) {
        // Each bottom number has fewer digits than the top's d, from 1 to d - 1.
        const qint64 b = nombre(g, tirer(g, 1, d - 1), zeros);
        bas << double(b);
        somme += b;
    }
    qint64 haut = nombre(g, d, zeros);
    // A top below the sum of the bottoms is raised by a (d - 1)-digit number, so the difference is
    // never negative; the raise can add a digit, which is why valeurMax comes from the top's
    // actual length.
    if (haut < somme) haut = somme + nombre(g, d - 1, zeros);
    OperationCalcul op{2, n, double(p10(nbChiffres(haut)) - 1), {double(haut)}};
    op.operandes << bas;
    return op;
}

OperationCalcul multiplication(std::mt19937& g) {
    // Factors of 2-3 and 1-3 digits, with about one digit in ten a 0; valeurMax follows the longer
    // factor, e.g. 99 for 47 x 36.
    const qint64 f1 = nombre(g, tirer(g, 2, 3), 0.1), f2 = nombre(g, tirer(g, 1, 3), 0.1);
    return {3, 2, double(p10(nbChiffres(qMax(f1, f2))) - 1), {double(f1), double(f2)}};
}

OperationCalcul division(std::mt19937& g) {
    // Divisor 2 to 99 and a quotient of 2 to 4 nonzero digits; the dividend is their product, so
    // the division is always exact.
    const qint64 diviseur = tirer(g, 2, 99), quotient = nombre(g, tirer(g, 2, 4), 0);
    return {4, 2, 99, {double(diviseur), double(quotient)}};
}

// ---- Addition and subtraction: column by column ----

struct Colonnes {
    QList<QList<int>> lignes; // by row, by column (0 = units): digit or -1
    QList<int> cellules;      // the columns with a result cell
};

// Splits each of the first nombreLignes operands into eleven columns, and keeps the columns whose
// result cell the diagnosis expects. Column k is cell resultat(10 - k), so 47 + 38 has its units
// in resultat(10) and its tens in resultat(9).
Colonnes colonnes(const OperationCalcul& op, const DiagnosticErreur& d) {
    Colonnes c;
    for (double v : op.operandes.mid(0, op.nombreLignes)) {
        QList<int> l;
        for (int k = 0; k < 11; ++k)
            l << chiffreCol(qint64(v), k);
        c.lignes << l;
    }
    for (int k = 0; k < 11; ++k)
        if (d.attendu(FamilleCase::Resultat, 10 - k) >= 0) c.cellules << k;
    return c;
}

// Writes the pupil's digit in each result cell and marks as acts the cells that differ from the
// expected digit; in column-wise procedures every wrong cell counts as an act.
Copie copieColonnes(const DiagnosticErreur& d, const QList<int>& cellules,
                    const std::function<int(int)>& chiffre) {
    Copie c;
    for (int k : cellules) {
        const CleCase cle{FamilleCase::Resultat, 10 - k};
        const int x = chiffre(k);
        c.chiffres.insert(cle, x);
        if (x != d.attendu(cle.famille, cle.index)) c.actes.insert(cle);
    }
    return c;
}

// Oubli: column totals without carries; DizaineEcrite: a two-digit total writes its tens;
// RetenueGardee: once made, a carry keeps being added.
enum class BogueAddition { Oubli, DizaineEcrite, RetenueGardee };

Eleve eleveAddition(BogueAddition b) {
    return [b](const OperationCalcul& op, const DiagnosticErreur& d) -> std::optional<Copie> {
        const Colonnes c = colonnes(op, d);
        QList<int> sommes;
        // sommes holds each column's digit total without carries, and derniere the highest column
        // holding any operand digit.
        int derniere = 0;
        for (int k = 0; k < 11; ++k) {
            int s = 0;
            for (const auto& l : c.lignes)
                if (l[k] >= 0) {
                    s += l[k];
                    derniere = k;
                }
            sommes << s;
        }
        QMap<int, int> ecrit;
        int retenue = 0;
        bool gardee = false;
        for (int k : c.cellules) {
            const int t = sommes[k] + retenue;
            switch (b) {
            case BogueAddition::Oubli:
                // Each column's own total modulo 10, with the last column's tens one column higher
                // and zeros above. 47 + 38 has totals 15 and 7, so the pupil writes 75 for 85.
                ecrit[k] = k <= derniere       ? sommes[k] % 10
                           : k == derniere + 1 ? sommes[derniere] / 10
                                               : 0;
                break;
            case BogueAddition::DizaineEcrite:
                // A total of 10 or more writes its tens digit and carries on rightly; a smaller
                // total is written as it is.
                ecrit[k] = t >= 10 ? t / 10 % 10 : t;
                retenue = t / 10;
                break;
            case BogueAddition::RetenueGardee: {
                // Once any carry has happened, every later column adds 1 even when none is due.
                // 123 + 59: units 12, written 2 with carry 1; tens 2 + 5 + 1 = 8; hundreds 1 + 1 =
                // 2, so 282 for 182.
                const int u = sommes[k] + (retenue > 0 ? retenue : gardee ? 1 : 0);
                ecrit[k] = u % 10;
                retenue = u / 10;
                gardee = gardee || retenue > 0;
                break;
            }
            }
        }
        return copieColonnes(d, c.cellules, [&](int k) { return ecrit[k]; });
    };
}

enum class BogueSoustraction {
    PetitDuGrand,  // Smaller-From-Larger
    SansRendre,    // Borrow-No-Decrement
    EnBas,         // the borrow taken off the bottom digit
    ZeroSansSuite, // Borrow-From-Zero: 0 becomes 9, nothing more
    ArretAuZero,   // Stops-Borrow-At-Zero
    SauteLeZero,   // Borrow-Across-Zero: the 0 skipped, the next digit decremented
    MoinsZero,     // N - 0 = 0
    ZeroMoins,     // 0 - N = 0
    Toujours,      // borrows in every column (no cause fits)
};

Eleve eleveSoustraction(BogueSoustraction b) {
    return [b](const OperationCalcul& op, const DiagnosticErreur& d) -> std::optional<Copie> {
        const Colonnes c = colonnes(op, d);
        // Blanks on the top row become 0, and all bottom rows are added column by column into bas,
        // so several subtrahends act as one total per column.
        QList<int> haut = c.lignes[0], bas;
        for (int k = 0; k < 11; ++k) {
            int s = 0;
            for (int r = 1; r < c.lignes.size(); ++r)
                s += qMax(0, c.lignes[r][k]);
            bas << s;
            haut[k] = qMax(0, haut[k]);
        }
        using B = BogueSoustraction;
        // The pupil's top digits as he crosses them out.
        auto emprunter = [&](int j) {
            // j is the column asked to lend; beyond column 10 nothing lends.
            if (j > 10) return;
            if (b == B::ZeroSansSuite && haut[j] == 0) {
                haut[j] = 9;
                return;
            }
            if (b == B::ArretAuZero && haut[j] == 0) return;
            // The zeros stay as they are and the next nonzero digit loses 1. In 305 - 17 the units
            // borrow, the tens' 0 stays and 3 becomes 2; the tens then compute 0 - 1, borrow
            // again, and the hundreds become 1, giving 198 for 288.
            if (b == B::SauteLeZero) {
                while (j <= 10 && haut[j] == 0)
                    ++j;
                if (j <= 10) --haut[j];
                return;
            }
            // The right procedure: each 0 on the way becomes 9 and the first nonzero digit loses
            // 1, so when the units of 305 borrow, the 0 becomes 9 and the 3 becomes 2.
            while (j <= 10 && haut[j] == 0)
                haut[j++] = 9;
            if (j <= 10) --haut[j];
        };
        QMap<int, int> ecrit;
        int reduction = 0; // EnBas: what the bottom digit loses
        for (int k : c.cellules) {
            const int a = haut[k];
            const bool zeroHaut = c.lignes[0][k] == 0;
            const bool zeroBas = c.lignes.size() == 2 && c.lignes[1][k] == 0;
            switch (b) {
            case B::PetitDuGrand:
                // The raw top digit and the bottom total, whichever is larger minus the other: 53
                // - 17 writes 4 in the units (7 - 3).
                ecrit[k] = qAbs(c.lignes[0][k] - bas[k]) % 10;
                continue;
            case B::SansRendre: {
                // Adds ten where needed but never takes it back from the top, reading the original
                // digits: 53 - 17 gives 6, then 5 - 1 = 4, so 46.
                int t = qMax(0, c.lignes[0][k]) - bas[k];
                while (t < 0)
                    t += 10;
                ecrit[k] = t;
                continue;
            }
            case B::EnBas: {
                // The borrow comes off the next bottom total instead of the top: 53 - 17 writes 6,
                // then 5 - (1 - 1) = 5, so 56.
                int t = qMax(0, c.lignes[0][k]) - (bas[k] - reduction);
                reduction = 0;
                while (t < 0) {
                    t += 10;
                    ++reduction;
                }
                ecrit[k] = t;
                continue;
            }
            case B::Toujours: {
                // Every column takes ten and lends from the next, needed or not; only the last
                // digit of the difference is kept.
                int t = a - bas[k] + 10;
                emprunter(k + 1);
                while (t < 0) {
                    t += 10;
                    emprunter(k + 1);
                }
                ecrit[k] = t % 10;
                continue;
            }
            case B::MoinsZero:
                // Only with two rows: under a 0 in the bottom and a nonzero top, the pupil writes
                // 0, e.g. 64 - 20 gives 0 in the units.
                if (zeroBas && a > 0) {
                    ecrit[k] = 0;
                    continue;
                }
                break;
            case B::ZeroMoins:
                // A top 0 above a nonzero bottom total is written as 0.
                if (zeroHaut && bas[k] > 0) {
                    ecrit[k] = 0;
                    continue;
                }
                break;
            default:
                break;
            }
            // Every other case subtracts rightly and borrows through emprunter, so the zero bugs
            // act only through the way they lend.
            int t = a - bas[k];
            while (t < 0) {
                t += 10;
                emprunter(k + 1);
            }
            ecrit[k] = t;
        }
        return copieColonnes(d, c.cellules, [&](int k) { return ecrit[k]; });
    };
}

// ---- Multiplication ----

enum class BogueMultiplication { RetenueOubliee, NonDecale, SommeSansRetenue, RetenueAvant };

Eleve eleveMultiplication(BogueMultiplication b) {
    return [b](const OperationCalcul& op, const DiagnosticErreur& d) -> std::optional<Copie> {
        const qint64 f1 = qint64(op.operandes[0]), f2 = qint64(op.operandes[1]);
        // L, the multiplier's digit count, is the number of partial-product lines; n is the
        // multiplicand's digit count.
        const int L = nbChiffres(f2), n = nbChiffres(f1);
        using B = BogueMultiplication;
        // Line i (1...) by the pupil, digit k (1 = its units).
        auto ligne = [&](int i, int k) -> int {
            // Line i multiplies by digit i - 1 of the multiplier, units first.
            const int m = chiffreCol(f2, i - 1);
            if (b == B::RetenueOubliee) {
                if (k <= n) return m * chiffreCol(f1, k - 1) % 10;
                return k == n + 1 ? m * chiffreCol(f1, n - 1) / 10 : 0;
            }
            if (b == B::RetenueAvant) { // the carry added to the digit, then multiplied
                int r = 0, x = 0;
                for (int j = 1; j <= k; ++j) {
                    const int a = j <= n ? chiffreCol(f1, j - 1) : 0;
                    const int p = j <= n ? m * (a + r) : r;
                    x = p % 10;
                    r = p / 10;
                }
                return x;
            }
            if (b == B::NonDecale && i >= 2) return qMax(0, chiffreCol(m * f1, k + i - 2));
            // The right digit of the line's product, 0 beyond its length.
            return qMax(0, chiffreCol(m * f1, k - 1));
        };
        Copie c;
        std::array<int, 12> sommes{};
        // With a one-digit multiplier there are no lines: the single product goes straight into
        // the result, resultat(j) reading its digit 11 - j, units in resultat(10).
        if (L == 1) {
            for (int j = 1; j <= 10; ++j) {
                const int e = d.attendu(FamilleCase::Resultat, j);
                if (e < 0) continue;
                const int x = ligne(1, 10 - j + 1);
                c.chiffres.insert({FamilleCase::Resultat, j}, x);
                if (x != e) c.actes.insert({FamilleCase::Resultat, j});
            }
            return c;
        }
        for (int index = 1; index <= 6 * L; ++index) {
            const int e = d.attendu(FamilleCase::Inter, index);
            if (e < 0) continue;
            const int i = (index - 1) / 6 + 1, k = (index - 1) % 6 + 1;
            const int x = ligne(i, k);
            c.chiffres.insert({FamilleCase::Inter, index}, x);
            if (x != e) c.actes.insert({FamilleCase::Inter, index});
            // Line i is shifted i - 1 columns, so its digit k adds to result column k + i - 2; the
            // totals are of the pupil's own digits.
            sommes[size_t(k - 1 + i - 1)] += x;
        }
        int retenue = 0, derniere = 0;
        for (int k = 0; k < 12; ++k)
            if (sommes[size_t(k)] > 0) derniere = k;
        // juste is the right sum of what the pupil wrote on the lines, so a result cell is an act
        // only when the addition itself goes wrong, not when it inherits a wrong line.
        for (int col = 0; col <= 9; ++col) {
            const int j = 10 - col;
            const int e = d.attendu(FamilleCase::Resultat, j);
            const int t = sommes[size_t(col)] + retenue;
            const int juste = t % 10;
            retenue = t / 10;
            if (e < 0) continue;
            int x = juste;
            // Like the carry-forgotten addition: column totals modulo 10, the last total's tens
            // one column higher, then zeros.
            if (b == B::SommeSansRetenue)
                x = col <= derniere       ? sommes[size_t(col)] % 10
                    : col == derniere + 1 ? sommes[size_t(derniere)] / 10
                                          : 0;
            c.chiffres.insert({FamilleCase::Resultat, j}, x);
            if (x != juste) c.actes.insert({FamilleCase::Resultat, j});
        }
        return c;
    };
}

// ---- Division ----

enum class BogueDivision {
    QuotientPlus,
    QuotientMoins,
    ResteSansEmprunt,
    ResteSansRendre,
    Abaisse,
    ProduitSansRetenue
};

Eleve eleveDivision(BogueDivision b, int etapeChoisie) {
    // The bug acts only at step etapeChoisie, capped at the number of quotient digits; every other
    // step is done rightly from what the pupil has written so far.
    return [b, etapeChoisie](const OperationCalcul& op,
                             const DiagnosticErreur& d) -> std::optional<Copie> {
        using B = BogueDivision;
        const qint64 D = qint64(op.operandes[0]);
        const qint64 dividende = D * qint64(op.operandes[1]);
        // The dividend's columns: right-aligned in eight.
        const QString dd = QString::number(dividende).rightJustified(8, ' ');
        auto chiffreDividende = [&](int c) { return dd[c].isDigit() ? dd[c].digitValue() : -1; };
        Copie copie;
        // Inter cells are numbered row * 8 + column; step k writes its product on row 2k - 2 and
        // its remainder, with the digit brought down, on row 2k - 1.
        auto cellules = [&](int ligne) {
            QList<int> cols;
            for (int c = 0; c < 8; ++c)
                if (d.attendu(FamilleCase::Inter, ligne * 8 + c) >= 0) cols << c;
            return cols;
        };
        int etapes = 0;
        while (etapes < 4 && d.attendu(FamilleCase::Quotient, etapes) >= 0)
            ++etapes;
        const int s = qMin(etapeChoisie, etapes);
        QMap<int, int> haut; // the partial dividend's digits by column
        // The first partial dividend is the dividend's digits up to the last column of the first
        // product: in 1053 : 9 the product sits in columns 4 and 5, so it is 10.
        const QList<int> p0 = cellules(0);
        for (int c = 0; c <= p0.last(); ++c)
            if (chiffreDividende(c) >= 0) haut[c] = chiffreDividende(c);
        auto poser = [&](CleCase cle, int x, bool acte) {
            copie.chiffres.insert(cle, x);
            if (acte && x != d.attendu(cle.famille, cle.index)) copie.actes.insert(cle);
        };
        for (int k = 1; k <= etapes; ++k) {
            const QList<int> prod = cellules(2 * k - 2);
            const int fin = prod.last();
            qint64 partiel = 0;
            for (auto it = haut.cbegin(); it != haut.cend(); ++it)
                partiel = partiel * 10 + it.value();
            // The quotient digit for the partial dividend, e.g. 10 / 9 = 1.
            qint64 q = partiel / D;
            if (q > 9) return copie; // the pupil stops: he cannot go on
            const bool ici = k == s;
            if (ici && b == B::QuotientPlus) ++q;
            if (ici && b == B::QuotientMoins) --q;
            // A bug that pushes the digit out of 0 to 9, such as one less than 0, leaves no
            // answer, and the caller skips the draw.
            if (q < 0 || q > 9) return std::nullopt;
            poser({FamilleCase::Quotient, k - 1}, int(q), ici);
            // The product.
            QMap<int, int> bas;
            for (int c : prod) {
                // The product is right-aligned on the last column of the partial dividend.
                const int pos = fin - c; // 0 = units
                int x = qMax(0, chiffreCol(q * D, pos));
                bool acte = false;
                if (ici && b == B::ProduitSansRetenue) {
                    // Each digit of the divisor times q modulo 10, the last one's tens one column
                    // higher, as in the carry-forgotten addition.
                    const int nD = nbChiffres(D);
                    const int y = pos < nD    ? int(q) * chiffreCol(D, pos) % 10
                                  : pos == nD ? int(q) * chiffreCol(D, nD - 1) / 10
                                              : 0;
                    acte = y != x;
                    x = y;
                }
                bas[c] = x;
                poser({FamilleCase::Inter, (2 * k - 2) * 8 + c}, x, acte);
            }
            qint64 produit = 0;
            for (auto it = bas.cbegin(); it != bas.cend(); ++it)
                produit = produit * 10 + it.value();
            if (produit > partiel) return copie; // he sees it cannot be taken away: stops
            // The remainder, column by column from the right.
            const QList<int> reste = cellules(2 * k - 1);
            QMap<int, int> nouveau;
            int emprunt = 0;
            // Right to left with a borrow; columns past fin hold the digit brought down, not a
            // difference. Step 1 of 1053 : 9: 0 - 9 writes 1 and borrows, then 1 - 0 - 1 writes 0,
            // giving 01.
            for (int i = int(reste.size()) - 1; i >= 0; --i) {
                const int c = reste[i];
                if (c > fin) continue;
                const int a = haut.value(c, 0), bb = bas.value(c, 0);
                int t = a - bb - emprunt;
                emprunt = t < 0 ? 1 : 0;
                if (t < 0) t += 10;
                int x = t;
                bool acte = false;
                if (ici && b == B::ResteSansEmprunt) {
                    // The smaller digit taken from the larger, no borrow at all.
                    x = qAbs(a - bb);
                    acte = x != t;
                }
                if (ici && b == B::ResteSansRendre) {
                    // Ten is added where needed, but the borrow is never passed to the next
                    // column.
                    x = a - bb < 0 ? a - bb + 10 : a - bb;
                    acte = x != t;
                }
                nouveau[c] = x;
                poser({FamilleCase::Inter, (2 * k - 1) * 8 + c}, x, acte);
            }
            if (k == etapes) break;
            // The digit brought down.
            const int c = fin + 1;
            // The next dividend digit comes down beside the remainder; the Abaisse bug takes the
            // one on its left, so 1053 : 9 brings down 0 instead of 5.
            int x = chiffreDividende(c);
            const bool acte = ici && b == B::Abaisse;
            if (acte) x = chiffreDividende(c - 1);
            poser({FamilleCase::Inter, (2 * k - 1) * 8 + c}, x, acte);
            // The next partial dividend is the remainder as written plus the digit brought down,
            // so a wrong remainder carries on into later steps.
            haut.clear();
            for (int cc : reste)
                if (cc <= fin) haut[cc] = nouveau[cc];
            haut[c] = x;
        }
        return copie;
    };
}

// A short label for failure messages, module then operands, e.g. 4:9,117.
QString texteOp(const OperationCalcul& op) {
    QStringList t;
    for (double v : op.operandes)
        t << QString::number(qint64(v));
    return QString::number(op.module) + ':' + t.join(',');
}

struct Bogue {
    // A plain pointer, so the text must outlive the Bogue; the division names built below are kept
    // in a static list for that.
    const char* nom;
    CauseErreur cause; // Autre: no cause fits
    Generateur operation;
    Eleve eleve;
    // How the pupil's class subtracts: borrowing across a 0 is decomposition's.
    MethodeSoustraction methode = MethodeSoustraction::Compensation;
};

// Fifteen fixed bugs, then five division bugs for each step 1 to 3, plus the brought-down bug for
// steps 1 and 2: 32 rows in all.
QList<Bogue> catalogue() {
    using C = CauseErreur;
    using BA = BogueAddition;
    using BS = BogueSoustraction;
    using BM = BogueMultiplication;
    using BD = BogueDivision;
    // Binds a zero rate into a generator; the zero bugs use 0.45, so their columns often meet a 0.
    auto sous = [](double zeros) {
        return [zeros](std::mt19937& g) { return soustraction(g, zeros); };
    };
    QList<Bogue> l = {
        {"addition: retenue oubliée", C::RetenueOubliee, addition, eleveAddition(BA::Oubli)},
        {"addition: retenue gardée", C::RetenueEnTrop, addition, eleveAddition(BA::RetenueGardee)},
        {"soustraction: petit ôté du grand", C::PlusPetitDuPlusGrand, sous(0.1),
         eleveSoustraction(BS::PetitDuGrand)},
        {"soustraction: emprunt non rendu", C::EmpruntNonRendu, sous(0.1),
         eleveSoustraction(BS::SansRendre)},
        {"soustraction: emprunt ôté du bas", C::EmpruntEnBas, sous(0.1),
         eleveSoustraction(BS::EnBas)},
        {"soustraction: 0 devenu 9 sans suite", C::EmpruntZero, sous(0.45),
         eleveSoustraction(BS::ZeroSansSuite), MethodeSoustraction::Cassage},
        {"soustraction: arrêt au 0", C::EmpruntZero, sous(0.45), eleveSoustraction(BS::ArretAuZero),
         MethodeSoustraction::Cassage},
        {"soustraction: 0 sauté, double emprunt", C::EmpruntZero, sous(0.45),
         eleveSoustraction(BS::SauteLeZero), MethodeSoustraction::Cassage},
        {"soustraction: N - 0 = 0", C::CalculAvecZero, sous(0.45),
         eleveSoustraction(BS::MoinsZero)},
        {"soustraction: 0 - N = 0", C::CalculAvecZero, sous(0.45),
         eleveSoustraction(BS::ZeroMoins)},
        {"soustraction: emprunte toujours", C::EmpruntEnTrop, sous(0.1),
         eleveSoustraction(BS::Toujours)},
        {"multiplication: retenue oubliée", C::RetenueProduitOubliee, multiplication,
         eleveMultiplication(BM::RetenueOubliee)},
        {"multiplication: lignes non décalées", C::DecalageOublie, multiplication,
         eleveMultiplication(BM::NonDecale)},
        {"multiplication: lignes additionnées sans retenue", C::AdditionProduits, multiplication,
         eleveMultiplication(BM::SommeSansRetenue)},
        {"multiplication: retenue ajoutée avant de multiplier", C::RetenueAvantProduit,
         multiplication, eleveMultiplication(BM::RetenueAvant)},
    };
    for (int etape : {1, 2, 3}) {
        auto nom = [etape](const char* n) {
            // Static so the built names outlive this call; each Bogue keeps only the pointer that
            // constData returns.
            static QList<QByteArray> noms;
            noms << QByteArray(n) + " (étape " + QByteArray::number(etape) + ")";
            return noms.last().constData();
        };
        l << Bogue{nom("division: quotient trop grand d'un"), C::QuotientTropGrand, division,
                   eleveDivision(BD::QuotientPlus, etape)}
          << Bogue{nom("division: quotient trop petit d'un"), C::QuotientTropPetit, division,
                   eleveDivision(BD::QuotientMoins, etape)}
          << Bogue{nom("division: reste, petit ôté du grand"), C::SoustractionReste, division,
                   eleveDivision(BD::ResteSansEmprunt, etape)}
          << Bogue{nom("division: reste, emprunt non rendu"), C::SoustractionReste, division,
                   eleveDivision(BD::ResteSansRendre, etape)}
          << Bogue{nom("division: produit sans retenue"), C::RetenueProduitOubliee, division,
                   eleveDivision(BD::ProduitSansRetenue, etape)};
        if (etape < 3)
            l << Bogue{nom("division: chiffre de gauche abaissé"), C::ChiffreAbaisse, division,
                       eleveDivision(BD::Abaisse, etape)};
    }
    return l;
}

} // namespace

// ---- What a hint may say: each sentence checked against the board ----

namespace {

// How the class subtracts, for the reader below.
MethodeSoustraction methodeLue = MethodeSoustraction::Compensation;

// Why `phrase`, said about cell `c` of an answer holding `places`, is false;
// empty when everything it states is on the board. The typography here; the
// content by the reader kept apart from the diagnosis (lecteur_planche.h).
QString faussete(const OperationCalcul& op, const DiagnosticErreur&, const ChiffresPlaces& places,
                 const DiagnosticCase& c, const QString& brute) {
    // An empty hint states nothing and is never false.
    if (brute.isEmpty()) return {};
    // An ordinary space before these signs is refused, since the hints use a non-breaking one.
    for (const char* mauvais : {" :", " !", " ?", " ;"})
        if (brute.contains(QLatin1String(mauvais))) return "ordinary space before punctuation";
    // No line of the bubble, as split for display, may open with punctuation or a sign.
    for (const QString& l : bulleDeuxLignes(brute).split('\n'))
        if (!l.isEmpty() && QStringLiteral(":;!?.,×=−+").contains(l[0]))
            return "a bubble line starts with " + QString(l[0]);
    // For the content, etalon::verite returns why the sentence is false of the board, or an empty
    // string.
    return etalon::verite(op, methodeLue, places, c.cellule, brute);
}

} // namespace

class TestDiagnosticErreur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void causeDuChiffre_data();
    void causeDuChiffre();
    void attenduCommeLaPlanche_data();
    void attenduCommeLaPlanche();
    void sansCause();
    void libellesDistincts();
    void reponsesEntieres_data();
    void reponsesEntieres();
    void bulleSansPonctuationEnTete();
    void suiviDUneSeance();
    void catalogue_data();
    void catalogue();
    void chiffreAuHasard_data();
    void chiffreAuHasard();
};

// Worked cases: the typical wrong digits of children's written arithmetic,
// each alone in the cell where it shows on the board. One digit is little
// evidence: a procedure that gives it is named, its hint is a question, and a
// digit no procedure gives (a slip, a neighbour's digit) is "Autre".
void TestDiagnosticErreur::causeDuChiffre_data() {
    // An empty aide means the hint is not compared.
    QTest::addColumn<OperationCalcul>("op");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("chiffre");
    QTest::addColumn<CauseErreur>("cause");
    QTest::addColumn<QString>("aide"); // empty: any sentence

    using C = CauseErreur;
    const auto add = operation(1, 2, 99, {47, 38}); // 85: resultat(9) = 8, resultat(10) = 5
    // Addition.
    QTest::newRow("47+38 tens: carry forgotten")
        << add << "resultat" << 9 << 7 << C::RetenueOubliee << q("As-tu ajouté la retenue ?");
    // 123 + 59 needs no carry into the hundreds, so a 2 there means a carry added where none is
    // due.
    QTest::newRow("123+59 hundreds: carry where none is due")
        << operation(1, 2, 999, {123, 59}) << "resultat" << 8 << 2 << C::RetenueEnTrop
        << q("Y a-t-il une retenue à ajouter ici ?");
    // The column sums written side by side, 7 and 15: "715".
    QTest::newRow("47+38 tens: whole sum of the units, shifted")
        << add << "resultat" << 9 << 1 << C::SommeColonneEntiere << "";
    // 58 + 67 + 79 = 204: the units total 24 carries 2; without it the tens give 5 + 6 + 7 = 18,
    // written 8.
    QTest::newRow("3 rows 58+67+79 tens: carry of 2 forgotten")
        << operation(1, 3, 99, {58, 67, 79}) << "resultat" << 9 << 8 << C::RetenueOubliee << "";
    QTest::newRow("4 rows hundreds: carry forgotten")
        << operation(1, 4, 9999, {1234, 2345, 3456, 4567}) << "resultat" << 8 << 4
        << C::RetenueOubliee << "";
    QTest::newRow("47+38 tens: the units' digit") << add << "resultat" << 9 << 5 << C::Autre << "";
    QTest::newRow("47+38 tens: off by one") << add << "resultat" << 9 << 9 << C::Autre << "";
    // The tens of 45 are 4; a 0 there matches no procedure.
    QTest::newRow("5 rows 9+9+9+9+9 tens: 0")
        << operation(1, 5, 9, {9, 9, 9, 9, 9}) << "resultat" << 9 << 0 << C::Autre << "";

    // Subtraction.
    const auto sous = operation(2, 2, 99, {53, 17}); // 36
    // 53 - 17 = 36: the units 3 - 7 are written as 7 - 3.
    QTest::newRow("53-17 units: 7-3") << sous << "resultat" << 10 << 4 << C::PlusPetitDuPlusGrand
                                      << q("Faut-il ajouter dix en haut ?");
    QTest::newRow("53-17 tens: borrow not paid back")
        << sous << "resultat" << 9 << 4 << C::EmpruntNonRendu
        << q("As-tu ajouté la retenue en bas ?");
    QTest::newRow("53-17 tens: borrow taken off the bottom digit")
        << sous << "resultat" << 9 << 5 << C::EmpruntEnBas << "";
    QTest::newRow("53-17 units: off by one") << sous << "resultat" << 10 << 7 << C::Autre << "";
    // 305 - 17 = 288: a 9 in the tens fits two causes, depending on how the class subtracts, which
    // the data tag decides.
    QTest::newRow("305-17 tens: borrowing from the 0 stops there (cassage)")
        << operation(2, 2, 999, {305, 17}) << "resultat" << 9 << 9 << C::EmpruntZero
        << q("As-tu pris l'emprunt en haut ?");
    QTest::newRow("305-17 tens: 9 is the carry not added below")
        << operation(2, 2, 999, {305, 17}) << "resultat" << 9 << 9 << C::EmpruntNonRendu
        << q("As-tu ajouté la retenue en bas ?");
    QTest::newRow("305-17 hundreds: the zero crossed, 3 kept (cassage)")
        << operation(2, 2, 999, {305, 17}) << "resultat" << 8 << 3 << C::EmpruntZero << "";
    QTest::newRow("305-17 hundreds: the zero skipped, 3 decremented twice (cassage)")
        << operation(2, 2, 999, {305, 17}) << "resultat" << 8 << 1 << C::EmpruntZero << "";
    QTest::newRow("64-20 tens: N - 0... units 4 - 0 = 0")
        << operation(2, 2, 99, {64, 20}) << "resultat" << 10 << 0 << C::CalculAvecZero << "";
    QTest::newRow("3 rows 90-25-18 tens: borrow of 2 not paid")
        << operation(2, 3, 99, {90, 25, 18}) << "resultat" << 9 << 6 << C::EmpruntNonRendu << "";
    QTest::newRow("3 rows 90-25-18 units: 13 from 0")
        << operation(2, 3, 99, {90, 25, 18}) << "resultat" << 10 << 3 << C::PlusPetitDuPlusGrand
        << "";
    QTest::newRow("4 rows 987-123-234-345 tens: 9 from 8 reversed")
        << operation(2, 4, 999, {987, 123, 234, 345}) << "resultat" << 9 << 1
        << C::PlusPetitDuPlusGrand << "";
    QTest::newRow("4 rows 987-123-234-345 hundreds: borrow not paid")
        << operation(2, 4, 999, {987, 123, 234, 345}) << "resultat" << 8 << 3 << C::EmpruntNonRendu
        << "";
    QTest::newRow("5 rows 35-9-8-7-5 units: 29 from 5 reversed")
        << operation(2, 5, 9, {35, 9, 8, 7, 5}) << "resultat" << 10 << 4 << C::PlusPetitDuPlusGrand
        << "";

    // Multiplication: 47 x 36 lays out 282, then 141 one column left, then 1692.
    const auto multi = operation(3, 2, 99, {47, 36});
    // 47 x 36: the second line's cells 7, 8, 9 hold 1, 4, 1; written unshifted, inter(7) gets the
    // 4.
    QTest::newRow("47x36 second line not shifted")
        << multi << "inter" << 7 << 4 << C::DecalageOublie << q("As-tu décalé la deuxième ligne ?");
    QTest::newRow("47x36 carry of 6x7 forgotten")
        << multi << "inter" << 2 << 4 << C::RetenueProduitOubliee
        << q("As-tu pensé à la retenue ?");
    QTest::newRow("95x87 result: carry of the sum forgotten")
        << operation(3, 2, 99, {95, 87}) << "resultat" << 7 << 7 << C::AdditionProduits << "";
    QTest::newRow("123x456 third line not shifted")
        << operation(3, 2, 999, {123, 456}) << "inter" << 13 << 4 << C::DecalageOublie
        << q("As-tu décalé la troisième ligne ?");
    QTest::newRow("47x8 tens: carry of 8x7 forgotten")
        << operation(3, 2, 99, {47, 8}) << "resultat" << 9 << 2 << C::RetenueProduitOubliee << "";
    QTest::newRow("47x36 6x6 for 6x7") << multi << "inter" << 1 << 6 << C::FaitMultiplication
                                       << nb("6 × 7 = 42 : revois ta table de 6.");
    QTest::newRow("47x36 second line: 3 x (4 + 2)")
        << multi << "inter" << 8 << 8 << C::RetenueAvantProduit << q("Combien font 3 × 4 ?");
    QTest::newRow("47x36 result: sum off by one")
        << multi << "resultat" << 8 << 7 << C::Autre << "";
    QTest::newRow("7x8 tens: 0") << operation(3, 2, 9, {7, 8}) << "resultat" << 9 << 0 << C::Autre
                                 << "";

    // Division: 1053 / 9 (117), three steps; 8638 / 7 (1234), four; 408 / 12 (34).
    const auto div = operation(4, 2, 99, {9, 117});
    // 1053 : 9 = 117: the third digit, 7, written as 8.
    QTest::newRow("1053/9 third quotient digit too big")
        << div << "quotient" << 2 << 8 << C::QuotientTropGrand
        << QStringLiteral("Ce chiffre est trop grand.");
    QTest::newRow("1053/9 third quotient digit too small")
        << div << "quotient" << 2 << 6 << C::QuotientTropPetit << "";
    // 2 is far from 7, yet it is still named too small.
    QTest::newRow("1053/9 third quotient digit 2: five too small")
        << div << "quotient" << 2 << 2 << C::QuotientTropPetit << "Ce chiffre est trop petit.";
    // 1236 : 6 = 206: writing 6 in the second place leaves out the 0.
    QTest::newRow("1236/6 the 0 of the quotient left out")
        << operation(4, 2, 99, {6, 206}) << "quotient" << 1 << 6 << C::ZeroQuotientOublie << "";
    QTest::newRow("1053/9 wrong digit brought down: the one after")
        << div << "inter" << 14 << 3 << C::ChiffreAbaisse << "";
    QTest::newRow("1053/9 wrong digit brought down: the one before")
        << div << "inter" << 14 << 0 << C::ChiffreAbaisse << "";
    QTest::newRow("1053/9 brought down 7: no cause") << div << "inter" << 14 << 7 << C::Autre << "";
    QTest::newRow("1053/9 remainder 15-9: 9-5")
        << div << "inter" << 30 << 4 << C::SoustractionReste << "";
    QTest::newRow("1053/9 remainder: borrow not paid")
        << div << "inter" << 29 << 1 << C::SoustractionReste << "";
    QTest::newRow("8638/7 fourth step too big")
        << operation(4, 2, 9, {7, 1234}) << "quotient" << 3 << 5 << C::QuotientTropGrand << "";
    QTest::newRow("408/12 first digit too big")
        << operation(4, 2, 99, {12, 34}) << "quotient" << 0 << 4 << C::QuotientTropGrand << "";
    QTest::newRow("1053/9 product: 6x9 for 7x9") << div << "inter" << 39 << 4 << C::Autre << "";

    // No known fault gives these digits.
    QTest::newRow("47+38 tens: 3") << add << "resultat" << 9 << 3 << C::Autre << "";
    QTest::newRow("53-17 tens: 9") << sous << "resultat" << 9 << 9 << C::Autre << "";
    QTest::newRow("47x36 carry cell: 7") << multi << "inter" << 3 << 7 << C::Autre << "";
    QTest::newRow("1053/9 remainder 10-9: 5") << div << "inter" << 13 << 5 << C::Autre << "";
    QTest::newRow("right digit") << add << "resultat" << 9 << 8 << C::Autre << "";
    // resultat(3) is no cell of this addition.
    QTest::newRow("not an answer cell") << add << "resultat" << 3 << 4 << C::Autre << "";
}

void TestDiagnosticErreur::causeDuChiffre() {
    QFETCH(OperationCalcul, op);
    QFETCH(QString, famille);
    QFETCH(int, index);
    QFETCH(int, chiffre);
    QFETCH(CauseErreur, cause);
    QFETCH(QString, aide);
    // Rows named "(cassage)" are read where subtraction is taught by decomposition.
    const bool cassage = QString::fromLatin1(QTest::currentDataTag()).contains("(cassage)");
    // Compensation is used for every row without the tag.
    const DiagnosticErreur d(op, cassage ? MethodeSoustraction::Cassage
                                         : MethodeSoustraction::Compensation);
    QVERIFY(d.valide());
    // Maps the family name from the data to the enum; an unknown name fails here.
    const auto f = familleCase(famille);
    QVERIFY(f);
    const Diagnostic r = d.expliquer(*f, index, chiffre);
    // Compared as labels so that a mismatch prints readable names; libellesDistincts makes a label
    // as telling as the value.
    QCOMPARE(libelleCause(r.cause), libelleCause(cause));
    // No cause, no sentence; a cause may have none where nothing is certainly
    // true of the board (a remainder's column).
    if (cause == CauseErreur::Autre) QVERIFY(r.aide.isEmpty());
    if (!aide.isEmpty()) QCOMPARE(r.aide, aide);
}

// The cells expect what the boards lay out: the division's worked example and
// the partial products of 47 x 36.
void TestDiagnosticErreur::attenduCommeLaPlanche_data() {
    QTest::addColumn<OperationCalcul>("op");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<QList<int>>("index");
    QTest::addColumn<QString>("chiffres");

    const auto div = operation(4, 2, 99, {9, 117});
    QTest::newRow("1053/9 quotient") << div << "quotient" << QList<int>{0, 1, 2} << "117";
    // Division cells are row * 8 + column: 4 and 5 hold the product 09, 12 and 13 the remainder
    // 01, and 14 the 5 brought down.
    QTest::newRow("1053/9 rows 0 and 1")
        << div << "inter" << QList<int>{4, 5, 12, 13, 14} << "09015";
    // Remainder 06 with the 3 brought down (29, 30, 31), product 63 (38, 39), remainder 00 (46,
    // 47).
    QTest::newRow("1053/9 rows 3 to 5")
        << div << "inter" << QList<int>{29, 30, 31, 38, 39, 46, 47} << "0636300";
    QTest::newRow("47x36 lines") << operation(3, 2, 99, {47, 36}) << "inter"
                                 << QList<int>{3, 2, 1, 9, 8, 7} << "282141";
    // Units in resultat(10), hundreds in resultat(8).
    QTest::newRow("305-17 result")
        << operation(2, 2, 999, {305, 17}) << "resultat" << QList<int>{8, 9, 10} << "288";
}

void TestDiagnosticErreur::attenduCommeLaPlanche() {
    QFETCH(OperationCalcul, op);
    QFETCH(QString, famille);
    QFETCH(QList<int>, index);
    QFETCH(QString, chiffres);
    const DiagnosticErreur d(op);
    QString lu;
    // An index with no cell would add -1 to the string and fail the comparison.
    for (int i : index)
        lu += QString::number(d.attendu(*familleCase(famille), i));
    QCOMPARE(lu, chiffres);
}

// Operations no board can lay out: no cell, no cause, never a crash.
void TestDiagnosticErreur::sansCause() {
    const QList<OperationCalcul> ops = {
        operation(5, 2, 9, {1, 2}),                     // a geometry record
        operation(1, 7, 9, {1, 2, 3, 4, 5, 6, 7}),      // too many rows
        operation(1, 3, 9, {1, 2}),                     // fewer values than rows
        operation(2, 2, 99, {std::nan(""), 3}),         // damaged value
        operation(3, 2, 99, {-4, 3}),                   // negative factor
        operation(4, 2, 99, {0, 12}),                   // divisor 0
        operation(4, 2, 99, {7, 2.5}),                  // fractional quotient
        operation(4, 2, 99, {}),                        // no values
        operation(3, 2, 99999, {99999, 99999999999.0}), // beyond the board
    };
    // Each operation must be refused, and then no family has a cell or a cause.
    for (const OperationCalcul& op : ops) {
        const DiagnosticErreur d(op);
        QVERIFY(!d.valide());
        for (FamilleCase f : {FamilleCase::Resultat, FamilleCase::Inter, FamilleCase::Quotient}) {
            QCOMPARE(d.attendu(f, 1), -1);
            QCOMPARE(d.expliquer(f, 1, 3).cause, CauseErreur::Autre);
        }
    }
}

void TestDiagnosticErreur::libellesDistincts() {
    // Every cause has its own label, so comparing labels in the other tests compares causes.
    QSet<QString> vus;
    for (int c = 0; c < NombreCauses; ++c)
        vus.insert(libelleCause(CauseErreur(c)));
    QCOMPARE(vus.size(), NombreCauses);
}

namespace {
// The digits of a whole answer, given as "famille index digit" triples.
ChiffresPlaces places(const QList<std::tuple<FamilleCase, int, int>>& l) {
    // An answer holding only the listed cells; the others are absent, as on a board not yet filled
    // in.
    ChiffresPlaces p;
    for (const auto& [f, i, x] : l)
        p.insert({f, i}, x);
    return p;
}
const DiagnosticCase* caseDe(const QList<DiagnosticCase>& l, FamilleCase f, int i) {
    // The diagnosis of one cell, or null when it has none; the pointer is into l and holds only
    // while l lives.
    for (const DiagnosticCase& d : l)
        if (d.cellule == CleCase{f, i}) return &d;
    return nullptr;
}
} // namespace

Q_DECLARE_METATYPE(tv::ChiffresPlaces)

// Whole answers: each wrong digit gets its procedure's sentence, which states
// only what the board shows; digits that follow from an earlier wrong digit
// say so and are no new cause.
void TestDiagnosticErreur::reponsesEntieres_data() {
    QTest::addColumn<OperationCalcul>("op");
    QTest::addColumn<ChiffresPlaces>("reponse");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("index");
    QTest::addColumn<CauseErreur>("cause");
    QTest::addColumn<bool>("consequence");
    QTest::addColumn<QString>("aide");

    using C = CauseErreur;
    const auto R = FamilleCase::Resultat, I = FamilleCase::Inter, Q = FamilleCase::Quotient;
    // 60 - 4 written 64: no borrow at all. Nothing says the pupil borrowed.
    const auto s60 = operation(2, 2, 99, {60, 4});
    const auto r64 = places({{R, 10, 4}, {R, 9, 6}});
    QTest::newRow("60-4=64 units") << s60 << r64 << "resultat" << 10 << C::PlusPetitDuPlusGrand
                                   << false << nb("0 < 4 : ajoute dix unités au 0.");
    QTest::newRow("60-4=64 tens") << s60 << r64 << "resultat" << 9 << C::PlusPetitDuPlusGrand
                                  << false << nb("Les unités demandent une retenue : 6 − 1 = 5.");
    // 100 - 55 - 19 = 26, written 64 smaller-from-larger: the digits seen,
    // never their sum, and two tens are needed.
    const auto s100 = operation(2, 3, 999, {100, 55, 19});
    const auto r64b = places({{R, 10, 4}, {R, 9, 6}});
    QTest::newRow("100-55-19 units") << s100 << r64b << "resultat" << 10 << C::PlusPetitDuPlusGrand
                                     << false << nb("0 < 5 + 9 : ajoute vingt unités au 0.");
    // 200 - 84 - 97 = 19 written 71, the smaller digit from the larger: each
    // 0 lends two tens or two hundreds, said the way the class subtracts.
    const auto s200 = operation(2, 3, 999, {200, 84, 97});
    const auto r71 = places({{R, 10, 1}, {R, 9, 7}});
    QTest::newRow("200-84-97 units") << s200 << r71 << "resultat" << 10 << C::PlusPetitDuPlusGrand
                                     << false << nb("0 < 4 + 7 : ajoute vingt unités au 0.");
    QTest::newRow("200-84-97 tens") << s200 << r71 << "resultat" << 9 << C::PlusPetitDuPlusGrand
                                    << false << nb("0 < 8 + 9 + 2 : ajoute vingt dizaines au 0.");
    QTest::newRow("200-84-97 tens (cassage)")
        << s200 << r71 << "resultat" << 9 << C::PlusPetitDuPlusGrand << false
        << nb("0 − 2 < 8 + 9 : casse deux\u00a0centaines en vingt dizaines.");
    // 305 - 17 = 288 written 198: the 0 skipped.
    const auto s305 = operation(2, 2, 999, {305, 17});
    const auto r198 = places({{R, 10, 8}, {R, 9, 9}, {R, 8, 1}});
    QTest::newRow("305-17=198 tens (cassage)")
        << s305 << r198 << "resultat" << 9 << C::EmpruntZero << false
        << nb("Les unités empruntent une\u00a0dizaine : le 0 devient 9.");
    QTest::newRow("305-17=198 hundreds (cassage)")
        << s305 << r198 << "resultat" << 8 << C::EmpruntZero << false
        << nb("Les dizaines empruntent une\u00a0centaine : le 3 d'en haut perd 1.");
    // 478 + 385 = 863 written 753: carries forgotten twice.
    const auto a478 = operation(1, 2, 999, {478, 385});
    const auto r753 = places({{R, 10, 3}, {R, 9, 5}, {R, 8, 7}});
    QTest::newRow("478+385=753 tens")
        << a478 << r753 << "resultat" << 9 << C::RetenueOubliee << false
        << nb("Dans les unités, tu retiens 1 : ajoute-le ici.");
    // 123 x 456: the second and third lines both unshifted; each says its own.
    const auto m123 = operation(3, 2, 999, {123, 456});
    // 738, then 615 and 492 written under the units.
    const auto nonDecale = places({{I, 1, 8},
                                   {I, 2, 3},
                                   {I, 3, 7},
                                   {I, 7, 1},
                                   {I, 8, 6},
                                   {I, 9, 0},
                                   {I, 13, 4},
                                   {I, 14, 0},
                                   {I, 15, 0}});
    QTest::newRow("123x456 third line")
        << m123 << nonDecale << "inter" << 13 << C::DecalageOublie << false
        << nb("Décale la troisième ligne de deux rangs vers la "
              "gauche.");
    QTest::newRow("123x456 second line")
        << m123 << nonDecale << "inter" << 7 << C::DecalageOublie << false
        << nb("Décale la deuxième ligne d'un rang vers la "
              "gauche.");
    // 347 x 16: the first line written 1842 (the carries of 6 x 7 and 6 x 4
    // forgotten), then the lines added rightly: 1842 + 3470 = 5312 for 5552.
    // The result's wrong digits only follow from the line.
    const auto m347 = operation(3, 2, 999, {347, 16});
    const auto r347 = places({{I, 1, 2},
                              {I, 2, 4},
                              {I, 3, 8},
                              {I, 4, 1},
                              {I, 7, 7},
                              {I, 8, 4},
                              {I, 9, 3},
                              {R, 10, 2},
                              {R, 9, 1},
                              {R, 8, 3},
                              {R, 7, 5}});
    QTest::newRow("347x16 first line 1842")
        << m347 << r347 << "inter" << 2 << C::RetenueProduitOubliee << false
        << nb("6 × 4 = 24, plus 4 de retenue : 28.");
    QTest::newRow("347x16 result after 1842")
        << m347 << r347 << "resultat" << 9 << C::RetenueProduitOubliee << true
        << nb("Ce chiffre vient du 1 faux écrit avant : corrige-le d'abord.");
    // 1053 : 9, the second quotient digit 2 for 1 (one too big), then its
    // product written 18 under 15: the table is right, the product follows.
    const auto d1053 = operation(4, 2, 99, {9, 117});
    const auto r1053 = places({{Q, 0, 1},
                               {I, 4, 0},
                               {I, 5, 9},
                               {I, 12, 0},
                               {I, 13, 1},
                               {I, 14, 5},
                               {Q, 1, 2},
                               {I, 22, 8}});
    QTest::newRow("1053:9 second digit 2")
        << d1053 << r1053 << "quotient" << 1 << C::QuotientTropGrand << false
        << nb("Ce chiffre est trop grand : 2 × 9 = 18 dépasse "
              "15.");
    QTest::newRow("1053:9 product of 2")
        << d1053 << r1053 << "inter" << 22 << C::QuotientTropGrand << true
        << nb("Ce chiffre vient du 2 faux écrit avant : corrige-le d'abord.");
}

void TestDiagnosticErreur::reponsesEntieres() {
    QFETCH(OperationCalcul, op);
    QFETCH(ChiffresPlaces, reponse);
    QFETCH(QString, famille);
    QFETCH(int, index);
    QFETCH(CauseErreur, cause);
    QFETCH(bool, consequence);
    QFETCH(QString, aide);
    // The method comes from the data tag and is also stored in methodeLue, so faussete reads the
    // hints the same way.
    methodeLue = QString::fromLatin1(QTest::currentDataTag()).contains("(cassage)")
                     ? MethodeSoustraction::Cassage
                     : MethodeSoustraction::Compensation;
    const DiagnosticErreur d(op, methodeLue);
    QVERIFY(d.valide());
    // The whole answer is diagnosed; the row's cell must be among the results.
    const QList<DiagnosticCase> l = d.expliquerTout(reponse);
    const DiagnosticCase* c = caseDe(l, *familleCase(famille), index);
    QVERIFY(c);
    QCOMPARE(libelleCause(c->cause), libelleCause(cause));
    QCOMPARE(c->consequence, consequence);
    QCOMPARE(c->affirmation, aide);
    // Said plainly on two digits or more; a question on one.
    // Said plainly on two digits or more, or where it holds whatever the cause.
    QCOMPARE(c->aide(), c->appuis >= 2 || consequence || (c->certain && !c->affirmation.isEmpty())
                            ? c->affirmation
                            : c->question);
    // Every diagnosed cell, not only the row's, must have a true hint and a true affirmation.
    for (const DiagnosticCase& x : l) {
        QCOMPARE(faussete(op, d, reponse, x, x.aide()), QString());
        QCOMPARE(faussete(op, d, reponse, x, x.affirmation), QString());
    }
}

// The bubble never starts a line with punctuation or a sign, and the
// division's hint keeps "trop grand" and its reason apart only at a blank.
void TestDiagnosticErreur::bulleSansPonctuationEnTete() {
    const DiagnosticErreur d(operation(4, 2, 99, {19, 78})); // 1482 : 19
    // Only the first quotient digit, 8, is written where 7 is right: 148 is the partial dividend
    // and 8 x 19 = 152 exceeds it.
    const auto l = d.expliquerTout(places({{FamilleCase::Quotient, 0, 8}}));
    QCOMPARE(l.size(), 1);
    const QString aide = l[0].affirmation;
    QCOMPARE(aide, nb("Ce chiffre est trop grand : 8 × 19 = 152 dépasse 148."));
    // Split for display, this hint must give exactly two lines.
    const QStringList lignes = bulleDeuxLignes(aide).split('\n');
    QCOMPARE(lignes.size(), 2);
    for (const QString& ligne : lignes)
        QVERIFY2(!QStringLiteral(":;!?.,×=−+").contains(ligne[0]), qPrintable(ligne));
    // A short text stays on one line.
    QCOMPARE(bulleDeuxLignes(QStringLiteral("Court.")), QStringLiteral("Court."));
}

// One board over a session: a procedure seen once is asked about once; from
// its second digit it is said plainly; a digit without cause says nothing.
void TestDiagnosticErreur::suiviDUneSeance() {
    // One SuiviAide follows a board from operation to operation and carries what it has seen.
    SuiviAide suivi;
    const auto R = FamilleCase::Resultat;
    const DiagnosticErreur a1(operation(1, 2, 99, {47, 38}));
    const DiagnosticErreur a2(operation(1, 2, 99, {56, 29}));
    const DiagnosticErreur a3(operation(1, 2, 99, {28, 45}));
    // The first forgotten carry, 7 in the tens of 85, is asked as a question.
    QCOMPARE(suivi.aide(a1, places({{R, 10, 5}, {R, 9, 7}}), {R, 9}),
             q("As-tu ajouté la retenue ?"));
    // 3 in the tens has no cause and gets no hint.
    QCOMPARE(suivi.aide(a1, places({{R, 10, 5}, {R, 9, 3}}), {R, 9}), QString()); // no cause
    // The next addition: the same fault again, now said plainly.
    QCOMPARE(suivi.aide(a2, places({{R, 10, 5}, {R, 9, 7}}), {R, 9}),
             nb("Dans les unités, tu retiens 1 : ajoute-le ici."));
    // 28 + 45 = 73 written 63: the same forgotten carry, again said plainly.
    QCOMPARE(suivi.aide(a3, places({{R, 10, 3}, {R, 9, 6}}), {R, 9}),
             nb("Dans les unités, tu retiens 1 : ajoute-le ici."));
    // Another procedure met once: its own question, once only.
    SuiviAide autre;
    // A new SuiviAide has seen nothing: 53 - 17 with 4 in the units gets the smaller-from-larger
    // question.
    const DiagnosticErreur s(operation(2, 2, 99, {53, 17}));
    QCOMPARE(autre.aide(s, places({{R, 10, 4}}), {R, 10}), q("Faut-il ajouter dix en haut ?"));
    const DiagnosticErreur s2(operation(2, 2, 99, {71, 28}));
    // 71 - 28 = 43: 5 in the tens is 7 - 2 without the borrow paid back, a procedure not yet seen
    // here, so again a question.
    QCOMPARE(autre.aide(s2, places({{R, 9, 5}}), {R, 9}), q("As-tu ajouté la retenue en bas ?"));
    // 4 is the right tens digit, so no hint.
    QCOMPARE(autre.aide(s2, places({{R, 9, 4}}), {R, 9}), QString());
}

// The catalogue of buggy procedures, each over hundreds of operations drawn
// with a fixed seed: the right cause in at least 85% of the cells where the
// bug acts ("Autre" for bugs that no cause fits), the cells that follow from
// an earlier wrong digit marked as such, and no hint that states something
// the board does not show.
void TestDiagnosticErreur::catalogue_data() {
    QTest::addColumn<int>("numero");
    // Rows are named after the bugs and carry only the index; the test rebuilds the list.
    const QList<Bogue> l = ::catalogue();
    for (int i = 0; i < l.size(); ++i)
        QTest::newRow(l[i].nom) << i;
}

void TestDiagnosticErreur::catalogue() {
    QFETCH(int, numero);
    const Bogue b = ::catalogue()[numero];
    // One seed per row makes each row's draws reproducible and different from the other rows'.
    std::mt19937 g(27 + numero);
    int operations = 0, actes = 0, justes = 0, suites = 0, suitesVues = 0;
    int seulJustes = 0;
    // Draws continue until 200 usable operations or 4000 tries; an invalid operation, a pupil with
    // no answer, or an answer where the bug never acts is skipped.
    for (int essai = 0; essai < 4000 && operations < 200; ++essai) {
        const OperationCalcul op = b.operation(g);
        methodeLue = b.methode;
        const DiagnosticErreur d(op, b.methode);
        if (!d.valide()) continue;
        const auto copie = b.eleve(op, d);
        if (!copie || copie->actes.isEmpty()) continue;
        ++operations;
        for (const DiagnosticCase& c : d.expliquerTout(copie->chiffres)) {
            const QString faux = faussete(op, d, copie->chiffres, c, c.aide());
            QVERIFY2(faux.isEmpty(), qPrintable(QStringLiteral("%1 %2 cell %3: « %4 »: %5")
                                                    .arg(b.nom, texteOp(op))
                                                    .arg(c.cellule.index)
                                                    .arg(c.aide(), faux)));
            const QString fausse = faussete(op, d, copie->chiffres, c, c.affirmation);
            QVERIFY2(fausse.isEmpty(), qPrintable(QStringLiteral("%1 %2 cell %3: « %4 »: %5")
                                                      .arg(b.nom, texteOp(op))
                                                      .arg(c.cellule.index)
                                                      .arg(c.affirmation, fausse)));
            // An act counts as right when the cause matches and the cell is not marked as
            // following from an earlier digit; seulJustes, the same digit asked alone, is only
            // reported.
            if (copie->actes.contains(c.cellule)) {
                ++actes;
                // The same digit asked alone, as the one-digit entry does.
                const Diagnostic seul = d.expliquer(c.cellule.famille, c.cellule.index, c.chiffre);
                if (seul.cause == b.cause) ++seulJustes;
                if (!c.consequence && c.cause == b.cause) ++justes;
            } else {
                // Any other diagnosed cell is a knock-on cell, expected to be marked as a
                // consequence.
                ++suites;
                if (c.consequence) ++suitesVues;
            }
        }
    }
    // At least 100 operations, so the rate rests on enough cells.
    QVERIFY(operations >= 100);
    // qMax(1, ...) keeps the rate at 0 instead of dividing by zero when no act was seen.
    const double part = 100.0 * justes / qMax(1, actes);
    qInfo().noquote() << QStringLiteral("%1: %2 operations, %3 cells where the bug acts, "
                                        "%4% %5 (%8% asked one digit at a time), %6 knock-on "
                                        "cells, %7% marked as such")
                             .arg(QString::fromUtf8(b.nom))
                             .arg(operations)
                             .arg(actes)
                             .arg(part, 0, 'f', 1)
                             .arg(b.cause == CauseErreur::Autre ? "Autre" : "right cause")
                             .arg(suites)
                             .arg(100.0 * suitesVues / qMax(1, suites), 0, 'f', 1)
                             .arg(100.0 * seulJustes / qMax(1, actes), 0, 'f', 1);
    // At least 85% of the acts named rightly; for bugs no cause fits, Autre counts as the right
    // cause.
    QVERIFY2(part >= 85, qPrintable(QString::number(part)));
    // Knock-on cells are held to the same 85%, and only when there are any.
    if (suites > 0) QVERIFY(100.0 * suitesVues / suites >= 85);
}

// A uniformly random wrong digit in a random cell, every other cell right
// (placed, or still empty): a named cause only by chance coincidence with a
// procedure's digit, at most a quarter of the time on each board.
void TestDiagnosticErreur::chiffreAuHasard_data() {
    QTest::addColumn<int>("module");
    QTest::newRow("addition") << 1;
    QTest::newRow("soustraction") << 2;
    QTest::newRow("multiplication") << 3;
    QTest::newRow("division") << 4;
}

void TestDiagnosticErreur::chiffreAuHasard() {
    QFETCH(int, module);
    // Seeds 2701 to 2704, one per module.
    std::mt19937 g(2700 + module);
    int essais = 0, seul = 0, entoure = 0;
    // 2000 draws on valid operations; invalid ones are drawn again without counting.
    while (essais < 2000) {
        const OperationCalcul op = module == 1   ? addition(g)
                                   : module == 2 ? soustraction(g, 0.2)
                                   : module == 3 ? multiplication(g)
                                                 : division(g);
        const DiagnosticErreur d(op);
        if (!d.valide()) continue;
        const QList<CleCase> cases = d.ordreEcriture();
        // A cell drawn uniformly among those ordreEcriture lists.
        const CleCase c = cases[tirer(g, 0, int(cases.size()) - 1)];
        const int e = d.attendu(c.famille, c.index);
        // Drawn from 0 to 8 and raised by one at or above the expected digit, so it is uniform
        // over the nine wrong digits; with 5 expected, 5 to 8 become 6 to 9.
        int x = tirer(g, 0, 8);
        if (x >= e) ++x;
        ++essais;
        const Diagnostic un = d.expliquer(c.famille, c.index, x);
        if (un.cause != CauseErreur::Autre) ++seul;
        // The same wrong digit in an answer where every other cell is filled in rightly.
        ChiffresPlaces tout;
        for (const CleCase& k : cases)
            tout.insert(k, d.attendu(k.famille, k.index));
        tout[c] = x;
        for (const DiagnosticCase& r : d.expliquerTout(tout)) {
            QVERIFY(faussete(op, d, tout, r, r.affirmation).isEmpty());
            QVERIFY(faussete(op, d, tout, r, r.aide()).isEmpty());
            // entoure counts the draws where the whole-answer diagnosis names a cause for the
            // wrong cell.
            if (r.cellule == c && r.cause != CauseErreur::Autre) ++entoure;
        }
    }
    const double partSeul = 100.0 * seul / essais, partEntoure = 100.0 * entoure / essais;
    qInfo().noquote() << QStringLiteral("random wrong digit, module %1: named %2% alone, %3% "
                                        "with every other cell right (%4 draws)")
                             .arg(module)
                             .arg(partSeul, 0, 'f', 1)
                             .arg(partEntoure, 0, 'f', 1)
                             .arg(essais);
    // A random digit matches some procedure's digit only by chance; both rates must stay at or
    // below 25%.
    QVERIFY2(partSeul <= 25, qPrintable(QString::number(partSeul)));
    QVERIFY2(partEntoure <= 25, qPrintable(QString::number(partEntoure)));
}

// No widgets here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestDiagnosticErreur)
#include "tst_diagnostic_erreur.moc"
