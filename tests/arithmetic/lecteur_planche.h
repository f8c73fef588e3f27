/*
 * Recomputes the answer board of an addition, subtraction, multiplication or division from its
 * operands and judges bubble sentences against it. planche takes only the cell keys and their
 * writing order from a DiagnosticErreur, gives each key a Cellule with its role, place and right
 * digit, then sorts the cells by ordre. faussete reads one sentence about the cell at Vue::i. It
 * matches the whole sentence against fixed patterns grouped by module and role, and recomputes
 * what the sentence claims from the Planche or from the digits shown. verite chains the two; a Vue
 * holds only references, so the Planche and the map of shown digits must outlive it.
 */
#pragma once
// The board of an operation worked out again, apart from the error diagnosis,
// and a reader that tells whether a sentence of the bubble is true of the
// board as shown: the yardstick of tst_diagnostic_etalon, also used by
// tst_diagnostic_erreur. Only the cell keys of the layout come from
// DiagnosticErreur; every digit, carry, borrow and unit is computed here.

#include "arithmetic/model/DiagnosticErreur.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <random>

namespace {
namespace etalon {

using namespace tv;

using Methode = MethodeSoustraction;

// 10 to the power n by repeated products; 1 for n of 0 or less.
qint64 p10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
// Digit at place `k` (0 = units) of v; -1 beyond its digits (0 has one digit).
int chiffre(qint64 v, int k) {
    // The k > 0 guard gives 0 a units digit but no tens: chiffre(45, 1) is 4, and chiffre(45, 2)
    // is -1 because 45 < 100.
    if (k < 0 || (k > 0 && v < p10(k))) return -1;
    return int(v / p10(k) % 10);
}
// Digit count by dividing by 10; 1 for 0 and for any negative value, since the loop then never
// runs.
int longueur(qint64 v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}
// ---- The place-value words, as a teacher says them ----

QString unite(int place, int nombre) {
    // Indexed by place, 0 for units up to 7 for tens of millions; any other place gives "?".
    static const char* const sing[] = {"unité",
                                       "dizaine",
                                       "centaine",
                                       "millier",
                                       "dizaine de mille",
                                       "centaine de mille",
                                       "million",
                                       "dizaine de millions"};
    static const char* const plur[] = {"unités",
                                       "dizaines",
                                       "centaines",
                                       "milliers",
                                       "dizaines de mille",
                                       "centaines de mille",
                                       "millions",
                                       "dizaines de millions"};
    if (place < 0 || place > 7) return QStringLiteral("?");
    return QString::fromUtf8(nombre == 1 ? sing[place] : plur[place]);
}
// "une centaine", "deux dizaines", "un millier".
QString combien(int n, int place) {
    static const char* const f[] = {"une", "deux", "trois", "quatre"};
    // Millier and million, places 3 and 6, take "un": combien(1, 3) is "un millier", and
    // combien(1, 2) is "une centaine".
    const bool masculin = place == 3 || place == 6;
    if (n == 1)
        return (masculin ? QStringLiteral("un ") : QStringLiteral("une ")) + unite(place, 1);
    // n is clamped into the four counting words before the plural unit is added.
    return QString::fromUtf8(f[qBound(0, n - 1, 3)]) + ' ' + unite(place, n);
}
// m is clamped into the four words: dizainesDe(2) is "vingt".
QString dizainesDe(int m) { // 10 m in words
    static const char* const d[] = {"dix", "vingt", "trente", "quarante"};
    return QString::fromLatin1(d[qBound(0, m - 1, 3)]);
}

// ---- The board, worked out again ----

enum class Role { Colonne, Ligne, Somme, Quotient, Produit, Reste, Abaisse };

// One answer cell of the layout with the facts the reader needs about it.
struct Cellule {
    CleCase cle;
    Role role = Role::Colonne;
    int colonne = 0; // add/sub/mul: place (0 = units); division: the dividend's column
    int ligne = 0;   // multiplication line (1 = units digit of the second factor)
    int rang = 0;    // multiplication: digit k (1 = units) of the partial product
    int etape = 0;   // division step (1...)
    int juste = 0;   // the right digit, this file's arithmetic
    // Cells are sorted on this key, so it alone fixes the writing order used by the reader.
    int ordre = 0;   // writing order key
};

struct Planche {
    OperationCalcul op;
    Methode methode = Methode::Compensation;
    QList<Cellule> cellules; // in writing order
    // Addition and subtraction.
    QList<qint64> lignes;
    // report[k] is what comes into place k from place k-1, so report[0] stays 0.
    QList<int> report; // carry (addition) or borrow (subtraction) into each place
    // Multiplication.
    qint64 f1 = 0, f2 = 0;
    // Division.
    qint64 diviseur = 0, quotient = 0, dividende = 0;
    int debut = 0;         // the dividend's first column
    QList<int> fin;        // fin[k]: last column of step k's partial dividend
    QList<qint64> partiel; // partiel[k]
    QList<int> q;          // q[k]

    // Digit of the top line at place k, or -1 past its digits.
    int chiffreHaut(int k) const { return chiffre(lignes[0], k); }
    // Digits at place k of every line under the top one, in line order, skipping lines too short
    // to reach k.
    QList<int> bas(int k) const {
        QList<int> l;
        for (int r = 1; r < lignes.size(); ++r)
            if (chiffre(lignes[r], k) >= 0) l << chiffre(lignes[r], k);
        return l;
    }
    int sommeBas(int k) const {
        int s = 0;
        for (int x : bas(k))
            s += x;
        return s;
    }
    // Linear search by key; -1 when the layout has no such cell.
    int index(const CleCase& c) const {
        for (int i = 0; i < cellules.size(); ++i)
            if (cellules[i].cle == c) return i;
        return -1;
    }
    // Maps a board column to a dividend digit: for 1368, with debut at 4, column 5 is place 4-1-1
    // = 2, digit 3.
    int chiffreDividende(int col) const {
        return chiffre(dividende, longueur(dividende) - 1 - (col - debut));
    }
    int placeDividende(int col) const { return longueur(dividende) - 1 - (col - debut); }
};

// The board for `op`: the answer cells are those of the layout (their keys
// only), each given its role and right digit by this file's arithmetic.
std::optional<Planche> planche(const OperationCalcul& op, Methode m) {
    // Used only to check the operation and to get the keys in writing order; no digit is taken
    // from it.
    const DiagnosticErreur d(op, m);
    if (!d.valide()) return std::nullopt;
    Planche p;
    p.op = op;
    p.methode = m;
    const QList<CleCase> cles = d.ordreEcriture();
    if (op.module == 1 || op.module == 2) {
        for (int r = 0; r < op.nombreLignes; ++r)
            p.lignes << qint64(op.operandes[r]);
        // The expected result: the sum of all lines, or the top line minus every other line.
        qint64 total = p.lignes[0];
        for (int r = 1; r < p.lignes.size(); ++r)
            total += op.module == 1 ? p.lignes[r] : -p.lignes[r];
        // Twelve slots, so the loop can write report[k + 1] for its eleven places.
        p.report = QList<int>(12, 0);
        for (int k = 0; k < 11; ++k) {
            int s = 0;
            for (int r = 1; r < p.lignes.size(); ++r)
                s += qMax(0, chiffre(p.lignes[r], k));
            const int a = qMax(0, p.chiffreHaut(k));
            if (op.module == 1) {
                // For 58 + 67, the units give 8 + 7 + 0 = 15, so 1 goes into the tens.
                p.report[k + 1] = (a + s + p.report[k]) / 10;
            } else {
                // The smallest number of tens lent so that the top digit covers the bottom digits
                // plus what came in: top 2 against 7 needs 1.
                int emprunt = 0;
                while (a + 10 * emprunt < s + p.report[k])
                    ++emprunt;
                p.report[k + 1] = emprunt;
            }
        }
        for (const CleCase& c : cles) {
            Cellule x;
            x.cle = c;
            // Keys are counted from the left with index 10 at the units, so index 10 is place 0
            // and index 8 is the hundreds.
            x.colonne = 10 - c.index;
            x.juste = qMax(0, chiffre(total, x.colonne));
            // The place is the order, so result digits are written from the units up.
            x.ordre = x.colonne;
            p.cellules << x;
        }
    } else if (op.module == 3) {
        p.f1 = qint64(op.operandes[0]);
        p.f2 = qint64(op.operandes[1]);
        // With a one-digit second factor there is a single line, and the result cells are that
        // line itself.
        const bool seul = p.f2 < 10;
        for (const CleCase& c : cles) {
            Cellule x;
            x.cle = c;
            if (c.famille == FamilleCase::Inter) {
                x.role = Role::Ligne;
                x.ligne = (c.index - 1) / 6 + 1;
                x.rang = (c.index - 1) % 6 + 1;
                x.colonne = x.rang - 1 + x.ligne - 1;
                const qint64 partiel = p.f1 * qMax(0, chiffre(p.f2, x.ligne - 1));
                x.juste = qMax(0, chiffre(partiel, x.rang - 1));
                // Whole lines in turn, each from the units up.
                x.ordre = 100 * x.ligne + x.colonne;
            } else {
                x.colonne = 10 - c.index;
                x.role = seul ? Role::Ligne : Role::Somme;
                x.ligne = seul ? 1 : 0;
                x.rang = x.colonne + 1;
                x.juste = qMax(0, chiffre(p.f1 * p.f2, x.colonne));
                // The final sum cells follow every line cell.
                x.ordre = 1000 + x.colonne;
            }
            p.cellules << x;
        }
    } else {
        // The divisor and quotient are stored, so the dividend is their product and each division
        // is exact.
        p.diviseur = qint64(op.operandes[0]);
        p.quotient = qint64(op.operandes[1]);
        p.dividende = p.diviseur * p.quotient;
        const int L = longueur(p.dividende), nq = longueur(p.quotient);
        // Right-aligns the dividend so its last digit is in column 7.
        p.debut = 8 - L;
        const QString texte = QString::number(p.dividende);
        for (int k = 0; k < nq; ++k)
            p.q << chiffre(p.quotient, nq - 1 - k);
        // D is the length of the shortest prefix that holds the first quotient digit times the
        // divisor: for 1368 = 12 × 114, "1" is under 12 and "13" is not, so D is 2.
        int D = 1;
        while (D < L && texte.left(D).toLongLong() < p.q[0] * p.diviseur)
            ++D;
        // Slot 0 of fin and partiel is a placeholder, so step k reads index k.
        p.fin << 0 << p.debut + D - 1;
        p.partiel << 0 << texte.left(D).toLongLong();
        // Each later step brings down the next digit: (13 − 12) × 10 + 6 = 16 at column 6, then
        // (16 − 12) × 10 + 8 = 48. At most four steps are worked out.
        for (int k = 2; k <= qMin(nq, 4); ++k) {
            p.fin << p.fin[k - 1] + 1;
            const qint64 reste = p.partiel[k - 1] - p.q[k - 2] * p.diviseur;
            p.partiel << reste * 10 + p.chiffreDividende(p.fin[k]);
        }
        for (const CleCase& c : cles) {
            Cellule x;
            x.cle = c;
            if (c.famille == FamilleCase::Quotient) {
                x.role = Role::Quotient;
                // Quotient key 0 is step 1.
                x.etape = c.index + 1;
                x.juste = p.q[c.index];
                x.ordre = 1000 * x.etape;
            } else {
                // Inter keys run eight columns to a row; even rows hold a product and odd rows a
                // remainder, two rows to a step: index 9 is row 1, column 1, step 1's remainder.
                const int r = c.index / 8, col = c.index % 8;
                x.colonne = col;
                x.etape = r / 2 + 1;
                const int k = x.etape, finK = p.fin[k];
                if (r % 2 == 0) {
                    x.role = Role::Produit;
                    // The product's units sit under the step's last column, finK.
                    x.juste = qMax(0, chiffre(p.q[k - 1] * p.diviseur, finK - col));
                    x.ordre = 1000 * k + 100 + (8 - col);
                } else if (col <= finK) {
                    x.role = Role::Reste;
                    x.juste = qMax(0, chiffre(p.partiel[k] - p.q[k - 1] * p.diviseur, finK - col));
                    x.ordre = 1000 * k + 200 + (8 - col);
                } else {
                    x.role = Role::Abaisse;
                    x.juste = p.chiffreDividende(col);
                    x.ordre = 1000 * k + 300;
                }
            }
            p.cellules << x;
        }
    }
    std::sort(p.cellules.begin(), p.cellules.end(),
              [](const Cellule& a, const Cellule& b) { return a.ordre < b.ordre; });
    return p;
}

// ---- The reader: is a sentence true of the board as shown? ----
//
// Returns an empty string when it is, otherwise why not. A sentence this
// reader does not know is not taken as true.

struct Vue {
    const Planche& p;
    const QMap<CleCase, int>& sur; // the digits on the board
    int i;                         // the cell just dropped on
    const Cellule& c() const { return p.cellules[i]; }
    int montre(const CleCase& k) const { return sur.value(k, -1); }
};

QString liste(const QList<int>& l, const QString& sep) {
    QStringList t;
    for (int x : l)
        t << QString::number(x);
    return t.join(sep);
}
QList<int> nonNuls(const QList<int>& l) {
    QList<int> r;
    for (int x : l)
        if (x > 0) r << x;
    return r;
}

// Division: the partial dividend of step k as the board shows it, or -1 when
// one of its cells is empty.
qint64 partielMontre(const Vue& v, int k) {
    // Step 1 has no cells above it, so its right partial dividend is taken as shown.
    if (k == 1) return v.p.partiel[1];
    qint64 n = 0;
    // Any empty remainder or brought-down cell of step k-1 makes the shown partial dividend
    // unknown.
    for (const Cellule& x : v.p.cellules)
        if (x.etape == k - 1 && (x.role == Role::Reste || x.role == Role::Abaisse)) {
            const int m = v.montre(x.cle);
            if (m < 0) return -1;
        }
    // Reads row 2k-3, step k-1's remainder row, left to right and joins the digits of the cells it
    // has.
    for (int col = 0; col < 8; ++col) {
        const int idx = v.p.index({FamilleCase::Inter, (2 * k - 3) * 8 + col});
        if (idx >= 0) n = n * 10 + v.montre(v.p.cellules[idx].cle);
    }
    return n;
}

QString faussete(const Vue& v, const QString& brut) {
    if (brut.isEmpty()) return {};
    QString s = brut;
    // A plain space before ':', '?' or '!' is refused; sentences must carry a no-break space
    // there, which is then turned into a plain space so the patterns can match.
    if (brut.contains(QStringLiteral(" :")) || brut.contains(QStringLiteral(" ?")) ||
        brut.contains(QStringLiteral(" !")))
        return QStringLiteral("breaking space before punctuation");
    s.replace(QChar(0x00a0), ' ');
    const Planche& p = v.p;
    const Cellule& c = v.c();
    const int g = v.montre(c.cle);
    QRegularExpressionMatch m;
    // Anchors each pattern to the whole sentence and keeps the last match in m for the n and t
    // captures.
    auto est = [&](const char* motif) {
        m = QRegularExpression(QStringLiteral("^") + QString::fromUtf8(motif) + QStringLiteral("$"))
                .match(s);
        return m.hasMatch();
    };
    auto n = [&](int i) { return m.captured(i).toLongLong(); };
    auto t = [&](int i) { return m.captured(i); };
    const bool colonnes = p.op.module == 1 || p.op.module == 2;
    const int k = c.colonne;
    const bool comp = p.methode == Methode::Compensation;

    // -- knock-on digits: this digit is what the right procedure gives from
    // an earlier wrong digit shown on the board, named by its value --
    if (est("Ce chiffre vient du (\\d) faux écrit avant : corrige-le d'abord\\.")) {
        bool ok = false;
        // Some cell written earlier must show a wrong digit equal to the one named.
        for (int j = 0; j < v.i; ++j) {
            const int x = v.montre(p.cellules[j].cle);
            if (x >= 0 && x != p.cellules[j].juste && x == n(1)) ok = true;
        }
        if (!ok) return QStringLiteral("no such wrong digit before");
        // The digit follows from the digits shown.
        if (p.op.module == 3 && c.role == Role::Somme) {
            qint64 total = 0;
            for (int j = 0; j < v.i; ++j)
                if (p.cellules[j].role == Role::Ligne) {
                    const int x = v.montre(p.cellules[j].cle);
                    if (x < 0) return QStringLiteral("a line cell is empty");
                    total += x * p10(p.cellules[j].colonne);
                }
            return qMax(0, chiffre(total, c.colonne)) == g ? QString()
                                                           : QStringLiteral("does not follow");
        }
        // The product digit must follow from the quotient digit shown for its step.
        if (p.op.module == 4 && c.role == Role::Produit) {
            const int q = v.montre({FamilleCase::Quotient, c.etape - 1});
            return q >= 0 && qMax(0, chiffre(q * p.diviseur, p.fin[c.etape] - c.colonne)) == g
                       ? QString()
                       : QStringLiteral("does not follow");
        }
        // Shown partial dividend minus the shown product, read at this cell's place.
        if (p.op.module == 4 && c.role == Role::Reste) {
            const qint64 h = partielMontre(v, c.etape);
            qint64 bas = 0;
            for (int col = 0; col <= p.fin[c.etape]; ++col) {
                const int idx = p.index({FamilleCase::Inter, (2 * c.etape - 2) * 8 + col});
                if (idx < 0) continue;
                const int x = v.montre(p.cellules[idx].cle);
                if (x < 0) return QStringLiteral("product cell empty");
                bas = bas * 10 + x;
            }
            if (h < 0 || h < bas) return QStringLiteral("remainder not shown");
            return qMax(0, chiffre(h - bas, p.fin[c.etape] - c.colonne)) == g
                       ? QString()
                       : QStringLiteral("does not follow");
        }
        if (p.op.module == 4 && c.role == Role::Quotient) {
            const qint64 h = partielMontre(v, c.etape);
            return h >= 0 && h / p.diviseur == g ? QString() : QStringLiteral("does not follow");
        }
        return QStringLiteral("knock-on claimed where no digit follows from another");
    }

    // -- addition --
    if (p.op.module == 1) {
        const int r = p.report[k];
        // The carry is named in the plural unit of the place below: at the tens, "Dans les unités,
        // tu retiens 1 : ajoute-le ici."
        if (est("Dans les (.+), tu retiens (\\d) : ajoute-le ici\\."))
            return t(1) == unite(k - 1, 2) && r > 0 && n(2) == r ? QString()
                                                                 : QStringLiteral("carry");
        if (est("Dans les (.+), rien à retenir\\."))
            return k > 0 && t(1) == unite(k - 1, 2) && r == 0 ? QString()
                                                              : QStringLiteral("no carry");
        // The column's digits in line order joined by " + ", with "et la retenue" only when a
        // carry came in: 8 + 7 gives "8 + 7 font 15 : écris 5 et retiens 1."
        if (est("(.+?)( et la retenue)? font (\\d+) : écris (\\d) et retiens (\\d)\\.")) {
            QList<int> chiffres;
            int somme = 0;
            for (qint64 l : p.lignes)
                if (chiffre(l, k) >= 0) {
                    chiffres << chiffre(l, k);
                    somme += chiffre(l, k);
                }
            somme += r;
            if (t(1) != liste(chiffres, QStringLiteral(" + ")))
                return QStringLiteral("not the column's digits");
            if ((m.capturedLength(2) > 0) != (r > 0)) return QStringLiteral("carry mentioned");
            return n(3) == somme && somme >= 10 && n(4) == somme % 10 && n(5) == somme / 10
                       ? QString()
                       : QStringLiteral("column sum");
        }
        // Sentences that hold in any column are taken as true.
        if (est("Additionne en commençant par les unités\\.")) return {};
        if (est("As-tu ajouté la retenue \\?"))
            return r > 0 ? QString() : QStringLiteral("no carry due");
        if (est("Y a-t-il une retenue à ajouter ici \\?")) return {};
        if (est("Combien écris-tu, combien retiens-tu \\?")) {
            int somme = r;
            for (qint64 l : p.lignes)
                somme += qMax(0, chiffre(l, k));
            return somme >= 10 ? QString() : QStringLiteral("nothing to carry");
        }
        if (est("Par quelle colonne commences-tu \\?")) return {};
        return QStringLiteral("unknown sentence");
    }

    // -- subtraction --
    if (colonnes) {
        // a is the top digit, r is what came in from the place below, and mm is what this column
        // passes on.
        const int a = p.chiffreHaut(k), r = p.report[k], mm = p.report[k + 1];
        const QList<int> bas = p.bas(k);
        const int b = p.sommeBas(k);
        // Compensation method: for 52 − 27 at the units, "2 < 7 : ajoute dix unités au 2." with
        // zero bottom digits left out of the terms.
        if (comp && est("(\\d) < (.+) : ajoute (\\w+) (.+) au (\\d)\\.")) {
            QList<int> termes = nonNuls(bas);
            if (r > 0) termes << r;
            if (n(1) != a || n(5) != a) return QStringLiteral("top digit");
            if (t(2) != liste(termes, QStringLiteral(" + "))) return QStringLiteral("bottom terms");
            if (!(a < b + r) || mm < 1) return QStringLiteral("no borrow here");
            if (t(3) != dizainesDe(mm)) return QStringLiteral("tens lent");
            return t(4) == unite(k, 2) ? QString() : QStringLiteral("wrong unit");
        }
        // Breaking method: the same column gives "2 < 7 : casse une dizaine en dix unités.", and
        // "2 − 1" appears when a borrow came in.
        if (!comp && est("(\\d)( − (\\d))? < (.+) : casse (.+) en (\\w+) (.+)\\.")) {
            if (n(1) != a) return QStringLiteral("top digit");
            if ((m.capturedLength(2) > 0) != (r > 0) || (r > 0 && n(3) != r))
                return QStringLiteral("borrow in");
            if (t(4) != liste(nonNuls(bas), QStringLiteral(" + ")))
                return QStringLiteral("bottom terms");
            if (!(a - r < b) || mm < 1) return QStringLiteral("no borrow here");
            if (t(5) != combien(mm, k + 1)) return QStringLiteral("unit broken");
            if (t(6) != dizainesDe(mm)) return QStringLiteral("tens");
            return t(7) == unite(k, 2) ? QString() : QStringLiteral("wrong unit");
        }
        // Under compensation the incoming carry goes onto the single bottom digit.
        if (comp && est("Les (.+) demandent (.+) : ajoute (\\d) au (\\d) d'en bas\\.")) {
            if (k == 0 || t(1) != unite(k - 1, 2)) return QStringLiteral("wrong unit");
            if (r < 1) return QStringLiteral("no carry due");
            const QString due =
                r == 1 ? QStringLiteral("une retenue") : QStringLiteral("%1 retenues").arg(r);
            if (t(2) != due || n(3) != r) return QStringLiteral("carry count");
            return bas.size() == 1 && n(4) == bas[0] ? QString() : QStringLiteral("bottom digit");
        }
        // With no bottom digit, the carry is taken from the top digit instead.
        if (comp && est("Les (.+) demandent (.+) : (\\d) − (\\d) = (\\d)\\.")) {
            if (k == 0 || t(1) != unite(k - 1, 2)) return QStringLiteral("wrong unit");
            const QString due =
                r == 1 ? QStringLiteral("une retenue") : QStringLiteral("%1 retenues").arg(r);
            if (r < 1 || t(2) != due) return QStringLiteral("carry count");
            return bas.isEmpty() && n(3) == a && n(4) == r && a >= r && n(5) == a - r
                       ? QString()
                       : QStringLiteral("no bottom digit");
        }
        if (!comp && est("Les (.+) empruntent (.+) : le (\\d) d'en haut perd (\\d)\\.")) {
            if (k == 0 || t(1) != unite(k - 1, 2)) return QStringLiteral("wrong unit");
            if (r < 1 || t(2) != combien(r, k)) return QStringLiteral("borrow count/unit");
            return n(3) == a && a >= r && n(4) == r ? QString() : QStringLiteral("top digit");
        }
        // A top 0 that lends becomes 10 − r, which must still cover the bottom digits.
        if (!comp && est("Les (.+) empruntent (.+) : le 0 devient (\\d)\\.")) {
            if (k == 0 || t(1) != unite(k - 1, 2)) return QStringLiteral("wrong unit");
            if (r < 1 || t(2) != combien(r, k)) return QStringLiteral("borrow count/unit");
            return a == 0 && n(3) == 10 - r && 10 - r >= b ? QString()
                                                           : QStringLiteral("zero's value");
        }
        if (comp && est("La retenue s'ajoute au (\\d) d'en bas : (\\d) \\+ (\\d) = (\\d+)\\."))
            return r > 0 && bas.size() == 1 && n(1) == bas[0] && n(2) == bas[0] && n(3) == r &&
                           n(4) == bas[0] + r
                       ? QString()
                       : QStringLiteral("carry added below");
        if (!comp && est("L'emprunt se prend en haut : le (\\d) perd (\\d)\\."))
            return r > 0 && n(1) == a && a >= r && n(2) == r ? QString()
                                                             : QStringLiteral("borrow on top");
        // Holds only with no borrow in and every bottom digit 0.
        if (est("(\\d) − 0 = (\\d)\\."))
            return n(1) == a && n(2) == a && r == 0 && !bas.isEmpty() && b == 0
                       ? QString()
                       : QStringLiteral("minus zero");
        if (comp && est("Les (.+) ne demandent pas de retenue\\."))
            return k > 0 && t(1) == unite(k - 1, 2) && r == 0 ? QString()
                                                              : QStringLiteral("carry due");
        if (!comp && est("Les (.+) n'empruntent rien : le (\\d) ne perd rien\\."))
            return k > 0 && t(1) == unite(k - 1, 2) && r == 0 && n(2) == a
                       ? QString()
                       : QStringLiteral("borrow due");
        if (comp && est("Faut-il ajouter dix en haut \\?"))
            return mm > 0 ? QString() : QStringLiteral("no borrow here");
        if (!comp && est("Faut-il casser (.+) \\?"))
            return mm > 0 && t(1) == combien(1, k + 1) ? QString()
                                                       : QStringLiteral("no borrow here");
        if (comp && est("As-tu ajouté la retenue en bas \\?"))
            return r > 0 ? QString() : QStringLiteral("no carry due");
        if (!comp && est("As-tu pris l'emprunt en haut \\?"))
            return r > 0 ? QString() : QStringLiteral("no borrow due");
        if (est("Y a-t-il une retenue ici \\?")) return {};
        if (est("Que reste-t-il quand on enlève 0 \\?"))
            return bas.contains(0) ? QString() : QStringLiteral("no 0 below");
        return QStringLiteral("unknown sentence");
    }

    // -- multiplication lines and division products --
    const bool produit = (p.op.module == 3 && c.role == Role::Ligne) ||
                         (p.op.module == 4 && c.role == Role::Produit);
    if (produit) {
        int mult = 0, place = 0;
        qint64 facteur = 0;
        if (p.op.module == 3) {
            mult = chiffre(p.f2, c.ligne - 1);
            facteur = p.f1;
            place = c.rang - 1;
        } else {
            mult = v.montre({FamilleCase::Quotient, c.etape - 1});
            facteur = p.diviseur;
            place = p.fin[c.etape] - c.colonne;
        }
        // Recomputes the carry into this place: for 47 × 6 at the tens, r = 42 / 10 = 4 and f = 4,
        // so the sentence reads "6 × 4 = 24, plus 4 de retenue : 28."
        int r = 0;
        for (int j = 0; j < place; ++j)
            r = (mult * qMax(0, chiffre(facteur, j)) + r) / 10;
        // -1 past the factor's digits, which marks the cell that takes the last carry.
        const int f = chiffre(facteur, place);
        if (est("(\\d) × (\\d) = (\\d+), plus (\\d) de retenue : (\\d+)\\."))
            return mult >= 0 && n(1) == mult && n(2) == f && n(3) == mult * f && r > 0 &&
                           n(4) == r && n(5) == mult * f + r
                       ? QString()
                       : QStringLiteral("carry sentence");
        if (est("Écris la dernière retenue : (\\d)\\."))
            return f < 0 && r > 0 && n(1) == r ? QString() : QStringLiteral("last carry");
        if (est("(\\d) × (\\d) = (\\d+) : revois ta table de (\\d)\\."))
            return mult >= 0 && n(1) == mult && n(2) == f && n(3) == mult * f && n(4) == mult
                       ? QString()
                       : QStringLiteral("table fact");
        if (est("Multiplie d'abord : (\\d) × (\\d) = (\\d+), puis (\\d+) \\+ (\\d) = (\\d+)\\."))
            return n(1) == mult && n(2) == f && n(3) == mult * f && n(4) == mult * f && n(5) == r &&
                           r > 0 && n(6) == mult * f + r
                       ? QString()
                       : QStringLiteral("multiply first");
        if (est("Décale la (\\S+) ligne (.+) vers la gauche\\.")) {
            static const char* const ord[] = {"", "", "deuxième", "troisième"};
            static const char* const rg[] = {"", "d'un rang", "de deux rangs"};
            return p.op.module == 3 && c.ligne >= 2 && c.ligne <= 3 &&
                           t(1) == QString::fromUtf8(ord[c.ligne]) &&
                           t(2) == QString::fromUtf8(rg[c.ligne - 1])
                       ? QString()
                       : QStringLiteral("shift");
        }
        if (est("As-tu pensé à la retenue \\?"))
            return r > 0 ? QString() : QStringLiteral("no carry");
        if (est("Combien font (\\d) × (\\d) \\?"))
            return n(1) == mult && n(2) == f ? QString() : QStringLiteral("fact asked");
        if (est("As-tu décalé la (\\S+) ligne \\?"))
            return p.op.module == 3 && c.ligne >= 2 ? QString() : QStringLiteral("first line");
        return QStringLiteral("unknown sentence");
    }
    if (p.op.module == 3 && c.role == Role::Somme) {
        if (est("En additionnant les lignes, n'oublie pas la retenue !")) {
            // the carry into this column from the lines shown
            int r = 0;
            // Carries through the columns below, built from the line digits shown, with empty
            // cells counted as 0.
            for (int col = 0; col < c.colonne; ++col) {
                int s = r;
                for (const Cellule& x : p.cellules)
                    if (x.role == Role::Ligne && x.colonne == col) s += qMax(0, v.montre(x.cle));
                r = s / 10;
            }
            return r > 0 ? QString() : QStringLiteral("no carry");
        }
        if (est("As-tu pensé à la retenue \\?")) return {};
        return QStringLiteral("unknown sentence");
    }
    if (p.op.module == 4) {
        // P is the partial dividend as shown, or -1; qj, from the right partial dividend, judges
        // the short sentences when P is unknown.
        const qint64 P = partielMontre(v, c.etape);
        const qint64 Pjuste = p.partiel[c.etape];
        const int qj = int(Pjuste / p.diviseur);
        if (c.role == Role::Quotient) {
            // With P of 13 and a digit of 2, 2 × 12 = 24 exceeds 13.
            if (est("Ce chiffre est trop grand : (\\d) × (\\d+) = (\\d+) dépasse (\\d+)\\."))
                return P >= 0 && n(1) == g && n(2) == p.diviseur && n(3) == g * p.diviseur &&
                               n(4) == P && g * p.diviseur > P
                           ? QString()
                           : QStringLiteral("too big");
            if (est("Ce chiffre est trop grand\\."))
                return (P >= 0 ? g * p.diviseur > P : g > qj) ? QString()
                                                              : QStringLiteral("too big");
            // True when one more times the divisor would still fit in P.
            if (est("Ce chiffre est trop petit : (\\d+) contient (\\d+) plus de (\\d) fois\\."))
                return P >= 0 && n(1) == P && n(2) == p.diviseur && n(3) == g &&
                               (g + 1) * p.diviseur <= P
                           ? QString()
                           : QStringLiteral("too small");
            if (est("Ce chiffre est trop petit\\."))
                return (P >= 0 ? (g + 1) * p.diviseur <= P : g < qj) ? QString()
                                                                     : QStringLiteral("too small");
            if (est("(\\d+) est plus petit que (\\d+) : écris 0 au quotient\\."))
                return P >= 0 && n(1) == P && n(2) == p.diviseur && P < p.diviseur
                           ? QString()
                           : QStringLiteral("zero");
            if (est("Ce chiffre n'est-il pas trop grand \\?"))
                return (P >= 0 ? g * p.diviseur > P : g > qj) ? QString()
                                                              : QStringLiteral("not too big");
            if (est("Ce chiffre n'est-il pas trop petit \\?"))
                return (P >= 0 ? (g + 1) * p.diviseur <= P : g < qj)
                           ? QString()
                           : QStringLiteral("not too small");
            if (est("Le diviseur va-t-il dans ce nombre \\?")) return {};
            return QStringLiteral("unknown sentence");
        }
        if (c.role == Role::Abaisse) {
            // The digit named must be the dividend's digit in this cell's column.
            if (est("Abaisse le (\\d) du dividende\\."))
                return n(1) == p.chiffreDividende(c.colonne) ? QString() : QStringLiteral("digit");
            if (est("Est-ce bien le chiffre à abaisser \\?")) return {};
        }
        return QStringLiteral("unknown sentence");
    }
    return QStringLiteral("unknown sentence");
}

// The truth of `phrase` said about cell `cle` of `op`, the board holding `sur`:
// empty when true.
[[maybe_unused]] QString verite(const OperationCalcul& op, MethodeSoustraction m,
                                const QMap<CleCase, int>& sur, const CleCase& cle,
                                const QString& phrase) {
    // An empty phrase is always true, even with no valid board or no such cell; any other phrase
    // then gets a reason.
    const auto p = planche(op, m);
    if (!p) return phrase.isEmpty() ? QString() : QStringLiteral("no board");
    const int i = p->index(cle);
    if (i < 0) return phrase.isEmpty() ? QString() : QStringLiteral("no such cell");
    return faussete(Vue{*p, sur, i}, phrase);
}

} // namespace etalon
} // namespace
