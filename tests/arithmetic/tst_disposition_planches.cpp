// Every operation shape a board can be given is laid out whole on it: each
// cell, tile, sign and bar inside the zone left free by the bubble, the logo,
// the desk and the instruction line, nothing over anything else, and the
// expected digits making a right operation. The shapes are sampled
// systematically: every row count, every operand length up to the board's
// limit, operands made of 9s (the largest results), of a 1 followed by zeros
// and of zeros in every position.
#include "tst_addition_outils.h"

#include "arithmetic/frmDivision.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Multiplication.h"
#include "arithmetic/model/Soustraction.h"
#include "core/Modules.h"
#include "media/Parole.h"
#include "recorder/EnregMagneto.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>

using namespace tv;
using namespace tv::test;
using namespace tv::geometrie;

namespace {

// Values of `chiffres` digits that put 9s, zeros and ones in every position:
// 99..9, 10..0, and for each position j a 9 everywhere but a 0 at j (the
// leading digit stays 9) and a 1 at the front with zeros but one 1 at j.
QList<double> valeurs(int chiffres) {
    QList<double> v;
    const double p = std::pow(10.0, chiffres - 1);
    v << std::pow(10.0, chiffres) - 1 << p;
    for (int j = 0; j + 1 < chiffres; ++j) {
        v << std::pow(10.0, chiffres) - 1 - 9 * std::pow(10.0, j);
        v << p + std::pow(10.0, j);
    }
    if (chiffres == 1) v << 0 << 5;
    return v;
}

// The few values of a length used when many rows multiply the shapes.
QList<double> extremes(int chiffres) {
    const double p = std::pow(10.0, chiffres - 1);
    QList<double> v{std::pow(10.0, chiffres) - 1, p};
    if (chiffres > 2) v << std::pow(10.0, chiffres) - 1 - 9 * std::pow(10.0, chiffres - 2);
    if (chiffres == 1) v << 0;
    return v;
}

struct Verif {
    QRectF zone;
    QStringList fautes;
    QList<QPair<QString, QRectF>> rects;
    QList<QPair<QString, QLineF>> barres;

    void rect(const QString& nom, const QRectF& r) { rects.append({nom, r}); }
    void barre(const QString& nom, const QLineF& l) { barres.append({nom, l}); }
    // Everything in the zone; no two rectangles share an area; no bar crosses a
    // rectangle or another bar.
    void controler(const QString& quoi) {
        for (const auto& [nom, r] : rects)
            if (!zone.contains(r)) fautes << quoi + " : " + nom + " hors de la zone";
        for (int i = 0; i < rects.size(); ++i)
            for (int j = i + 1; j < rects.size(); ++j)
                if (rects[i].second.intersects(rects[j].second))
                    fautes << quoi + " : " + rects[i].first + " sur " + rects[j].first;
        for (const auto& [nom, l] : barres) {
            if (!zone.contains(l.p1()) || !zone.contains(l.p2()))
                fautes << quoi + " : " + nom + " hors de la zone";
            const double x1 = qMin(l.x1(), l.x2()), x2 = qMax(l.x1(), l.x2());
            const double y1 = qMin(l.y1(), l.y2()), y2 = qMax(l.y1(), l.y2());
            for (const auto& [autre, r] : rects)
                if (x1 < r.right() && x2 > r.left() && y1 < r.bottom() && y2 > r.top())
                    fautes << quoi + " : " + nom + " traverse " + autre;
        }
    }
};

// The number written by cells placed in columns of pitch `pas` left of `unite`.
double nombre(const QList<CasePlacee>& cases, double unite, double pas, QStringList* fautes,
              const QString& quoi) {
    double v = 0;
    for (const CasePlacee& c : cases) {
        const double k = (unite - c.cadre.left()) / pas;
        if (qAbs(k - std::round(k)) > 1e-6) *fautes << quoi + " : case hors colonne";
        v += c.chiffre.toInt() * std::pow(10.0, std::round(k));
    }
    return v;
}

QList<CasePlacee> ligne(const QList<CasePlacee>& cases, int premier, int dernier) {
    QList<CasePlacee> l;
    for (const CasePlacee& c : cases)
        if (c.index >= premier && c.index <= dernier) l << c;
    return l;
}

QString nomOp(const std::array<double, 6>& o, int n, QChar signe) {
    QStringList t;
    for (int r = 0; r < n; ++r)
        t << QString::number(qint64(o[size_t(r)]));
    return t.join(signe);
}

// A column layout (addition, subtraction): placed in the zone, and its digits read
// back by column give the operands and the result.
void verifierColonnes(const DispositionColonnes& d, const ModelePlanche& m,
                      const std::array<double, 6>& o, int n, double resultat, const QString& quoi,
                      QStringList& fautes) {
    if (!d.valide) {
        fautes << quoi + " : refusée";
        return;
    }
    Verif v{zoneOperation(m), {}, {}, {}};
    for (const CasePlacee& c : d.chiffres)
        v.rect("chiffre(" + QString::number(c.index) + ")", c.cadre);
    for (const CasePlacee& c : d.resultats)
        v.rect("resultat(" + QString::number(c.index) + ")", c.cadre);
    v.rect("signe", d.signe);
    v.barre("Ligne", QLineF(d.barreX1, d.barreY, d.barreX2, d.barreY));
    v.controler(quoi);
    fautes << v.fautes;
    const double pas = d.tuile.width() + 3;
    for (int r = 0; r < n; ++r) {
        const int P = m.positions;
        if (nombre(ligne(d.chiffres, P * r + 1, P * r + P), d.uniteGauche, pas, &fautes, quoi) !=
            o[size_t(r)])
            fautes << quoi + " : ligne " + QString::number(r) + " mal écrite";
    }
    if (nombre(d.resultats, d.uniteGauche, pas, &fautes, quoi) != resultat)
        fautes << quoi + " : le résultat attendu n'est pas " + QString::number(resultat);
    // The sign left of the widest row: no operand digit in its column or beyond,
    // in the rows after the first.
    for (const CasePlacee& c : d.chiffres)
        if (c.index > m.positions && c.cadre.right() > d.signe.left() &&
            c.cadre.left() < d.signe.right())
            fautes << quoi + " : signe dans la colonne d'un chiffre";
}

void verifierMulti(double a, double b, double valeurMax, int L, QStringList& fautes) {
    const QString quoi = QString::number(qint64(a)) + " x " + QString::number(qint64(b));
    const DispositionMulti d = disposerMultiplication(a, b, valeurMax, L);
    if (!d.valide) {
        fautes << quoi + " : refusée";
        return;
    }
    Verif v{zoneOperation(modeleMultiplication()), {}, {}, {}};
    for (const CasePlacee& c : d.chiffres)
        v.rect("chiffre(" + QString::number(c.index) + ")", c.cadre);
    for (const CasePlacee& c : d.inter)
        v.rect("inter(" + QString::number(c.index) + ")", c.cadre);
    for (const CasePlacee& c : d.resultats)
        v.rect("resultat(" + QString::number(c.index) + ")", c.cadre);
    v.rect("signe", d.signe);
    v.barre("Ligne", d.barre);
    if (d.barreResultat) v.barre("LigneResultat", *d.barreResultat);
    v.controler(quoi);
    fautes << v.fautes;
    const double pas = d.tuile.width() + 3, U = d.uniteGauche;
    if (nombre(ligne(d.chiffres, 1, 5), U, pas, &fautes, quoi) != a ||
        nombre(ligne(d.chiffres, 6, 10), U, pas, &fautes, quoi) != b)
        fautes << quoi + " : facteurs mal écrits";
    // Each line is its digit of b times a, at its place value; together they
    // make the product the result cells expect.
    const QString tb = QString::number(qint64(b));
    const int lignes = d.arrangement == Arrangement::A ? 0 : int(tb.size());
    double somme = 0;
    for (int i = 1; i <= lignes; ++i) {
        const double lu = nombre(ligne(d.inter, 6 * (i - 1) + 1, 6 * i), U, pas, &fautes, quoi);
        const double attendu = tb[tb.size() - i].digitValue() * a * std::pow(10.0, i - 1);
        if (lu != attendu) fautes << quoi + " : ligne " + QString::number(i) + " fausse";
        somme += lu;
    }
    if (lignes > 0 && somme != a * b) fautes << quoi + " : les lignes ne font pas le produit";
    if (d.NbChiffreInter != d.inter.size()) fautes << quoi + " : NbChiffreInter";
    if (nombre(d.resultats, U, pas, &fautes, quoi) != a * b)
        fautes << quoi + " : le produit attendu est faux";
}

void verifierDivision(double diviseur, double quotient, QStringList& fautes) {
    using F = Division::Famille;
    const QString quoi =
        QString::number(qint64(diviseur * quotient)) + " : " + QString::number(qint64(diviseur));
    Division d;
    if (!d.disposer(diviseur, quotient)) {
        fautes << quoi + " : refusée";
        return;
    }
    d.CentrerCases();
    Verif v{zoneOperation(modeleAddition()), {}, {}, {}};
    for (F f : {F::Dividende, F::Diviseur, F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i)
            if (d.cellule(f, i).visible)
                v.rect(Division::nomFamille(f) + "(" + QString::number(i) + ")", d.cadre(f, i));
    for (const Division::Trait& t :
         {d.Ligne(), d.LHorizon(0), d.LHorizon(1), d.LHorizon(2), d.LHorizon(3)})
        if (t.visible) v.barre("barre", t.ligne);
    // The vertical bar runs between the dividend's columns and the divisor's.
    v.barre("VLine", d.VLine().ligne);
    v.controler(quoi);
    fautes << v.fautes;

    // The columns stand under the dividend's.
    for (int i = 0; i < Division::NbInter; ++i)
        if (d.cellule(F::Inter, i).visible &&
            qAbs(d.cadre(F::Inter, i).center().x() - d.cadre(F::Dividende, i % 8).center().x()) > 5)
            fautes << quoi + " : inter(" + QString::number(i) + ") hors de sa colonne";
    // The quotient cells expect the quotient; each step subtracts its digit times
    // the divisor from the partial dividend, the brought-down digits are the
    // dividend's, and the last remainder is 0.
    QString q;
    for (int i = 0; i < Division::NbQuotient; ++i)
        if (d.estReponse(F::Quotient, i)) q += QChar('0' + d.attendu(F::Quotient, i));
    if (q != QString::number(qint64(quotient))) fautes << quoi + " : quotient attendu " + q;
    const auto rang = [&](int r) {
        double val = 0;
        int derniere = -1;
        for (int c = 0; c < 8; ++c)
            if (d.estReponse(F::Inter, r * 8 + c)) {
                val = val * 10 + d.attendu(F::Inter, r * 8 + c);
                derniere = c;
            }
        return std::pair{val, derniere};
    };
    const QString dd = QString::number(qint64(diviseur * quotient));
    const int debut = 8 - int(dd.size());
    double reste = -1;
    for (int k = 1; k <= int(q.size()); ++k) {
        const auto [produit, finProduit] = rang(2 * k - 2);
        const auto [resteLigne, finReste] = rang(2 * k - 1);
        if (produit != q[k - 1].digitValue() * diviseur)
            fautes << quoi + " : produit " + QString::number(k) + " faux";
        // The partial dividend: the remainder above with the brought-down digit,
        // or the leading digits of the dividend.
        double partiel = 0;
        if (k == 1) {
            partiel = dd.left(finProduit - debut + 1).toDouble();
        } else {
            const auto [precedent, finPrecedent] = rang(2 * k - 3);
            partiel = precedent;
            const QChar descendu = d.cellule(F::Inter, (2 * k - 3) * 8 + finPrecedent).tag;
            if (descendu != dd[finPrecedent - debut]) fautes << quoi + " : chiffre abaissé faux";
            if (finPrecedent != finProduit) fautes << quoi + " : produit mal aligné";
        }
        // A remainder ends under the product, then the digit brought down beside it.
        if (finReste != finProduit + (k < int(q.size()) ? 1 : 0))
            fautes << quoi + " : reste mal aligné";
        const double r = partiel - produit;
        if (k < int(q.size())) {
            // The remainder row ends with the brought-down digit.
            if (std::floor(resteLigne / 10) != r) fautes << quoi + " : reste faux";
        } else {
            reste = resteLigne;
            if (resteLigne != r) fautes << quoi + " : dernier reste faux";
        }
    }
    if (reste != 0) fautes << quoi + " : le dernier reste n'est pas 0";
}

void rapporter(const QStringList& fautes, int formes) {
    QVERIFY2(fautes.isEmpty(),
             qPrintable(QString::number(fautes.size()) + " fautes sur " + QString::number(formes) +
                        " formes, dont " + fautes.mid(0, 8).join(" | ")));
}

} // namespace

class TestDispositionPlanches : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void limitesEtRefus_data();
    void limitesEtRefus();
    void additions();
    void soustractions();
    void multiplications();
    void divisions();
    void lignesImposees_data();
    void lignesImposees();
    void bulleEtConsigneLoinDesCases_data();
    void bulleEtConsigneLoinDesCases();
};

// The limits in numbers, and the rule that refuses what exceeds them.
void TestDispositionPlanches::limitesEtRefus_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<double>("v1");
    QTest::addColumn<double>("v2");
    QTest::addColumn<QString>("refus"); // empty when the board poses it
    QTest::newRow("addition 99999 + 99999") << 1 << 99999.0 << 99999.0 << "";
    QTest::newRow("addition 100000 + 5")
        << 1 << 100000.0 << 5.0 << "Une addition ne peut pas dépasser 5 chiffres à chaque nombre.";
    QTest::newRow("addition 1E+20 + 1")
        << 1 << 1e20 << 1.0 << "Une addition ne peut pas dépasser 5 chiffres à chaque nombre.";
    QTest::newRow("addition -5 + 3") << 1 << -5.0 << 3.0
                                     << "Les nombres d'une opération doivent être des nombres "
                                        "entiers positifs.";
    QTest::newRow("soustraction 999999 - 1") << 2 << 999999.0 << 1.0 << "";
    QTest::newRow("soustraction 1000000 - 1")
        << 2 << 1000000.0 << 1.0
        << "Une soustraction ne peut pas dépasser 6 chiffres à chaque nombre.";
    QTest::newRow("multiplication 99999 x 99999") << 3 << 99999.0 << 99999.0 << "";
    QTest::newRow("multiplication 123456 x 2")
        << 3 << 123456.0 << 2.0
        << "Une multiplication ne peut pas dépasser 5 chiffres à chaque facteur.";
    QTest::newRow("division 99980001 : 9999") << 4 << 99980001.0 << 9999.0 << "";
    QTest::newRow("division 0 : 5")
        << 4 << 0.0 << 5.0
        << "Cette division ne peut pas être posée : le dividende doit être un nombre entier "
           "supérieur à zéro.";
    QTest::newRow("division 100000 : 2")
        << 4 << 100000.0 << 2.0
        << "Cette division ne peut pas être posée : elle est trop grande pour le tableau, qui ne "
           "prend pas plus de 4 chiffres au quotient.";
    QTest::newRow("division 1E+20 : 5")
        << 4 << 1e20 << 5.0
        << "Cette division ne peut pas être posée : elle est trop grande pour le tableau, qui ne "
           "prend pas plus de 8 chiffres au dividende.";
}

void TestDispositionPlanches::limitesEtRefus() {
    QFETCH(int, module);
    QFETCH(double, v1);
    QFETCH(double, v2);
    QFETCH(QString, refus);
    QCOMPARE(refusOperation(module, v1, v2), refus);
    const LimitesPlanche l = limitesPlanche(module);
    // The limits in numbers: what the boards hold.
    const int attendu[5][4] = {
        {0, 0, 0, 0}, {5, 6, 5, 0}, {6, 6, 5, 0}, {5, 10, 2, 5}, {8, 4, 2, 4}};
    QCOMPARE(l.chiffresOperande, attendu[module][0]);
    QCOMPARE(l.chiffresResultat, attendu[module][1]);
    QCOMPARE(l.lignesMax, attendu[module][2]);
    QCOMPARE(l.lignesIntermediaires, attendu[module][3]);
    QCOMPARE(l.chiffresDiviseur, module == 4 ? 6 : 0);
}

void TestDispositionPlanches::additions() {
    QStringList fautes;
    int formes = 0;
    const LimitesPlanche l = limitesPlanche(M_ADDITION);
    // Two rows, as a list poses them: every pair of lengths, every value shape,
    // the bound from the second value's length.
    for (int l1 = 1; l1 <= l.chiffresOperande; ++l1)
        for (int l2 = 1; l2 <= l.chiffresOperande; ++l2)
            for (double a : valeurs(l1))
                for (double b : valeurs(l2)) {
                    const std::array<double, 6> o{a, b};
                    if (!refusOperation(M_ADDITION, a, b).isEmpty()) fautes << "refusée";
                    verifierColonnes(disposerAddition(2, valeurDeTaille(l2), o), modeleAddition(),
                                     o, 2, a + b, nomOp(o, 2, '+'), fautes);
                    ++formes;
                }
    // Three to five rows, as drawn or replayed: every length of every row under
    // each bound.
    for (int n = 3; n <= l.lignesMax; ++n)
        for (int borne = 1; borne <= 5; borne += 2) {
            std::array<int, 5> longueurs{1, 1, 1, 1, 1};
            for (;;) {
                QList<QList<double>> choix;
                for (int r = 0; r < n; ++r)
                    choix << extremes(longueurs[size_t(r)]);
                // The largest values and the smallest ones in every row together.
                for (int k = 0; k < 2; ++k) {
                    std::array<double, 6> o{};
                    double somme = 0;
                    for (int r = 0; r < n; ++r)
                        somme += (o[size_t(r)] = choix[r][k]);
                    verifierColonnes(disposerAddition(n, std::pow(10.0, borne) - 1, o),
                                     modeleAddition(), o, n, somme, nomOp(o, n, '+'), fautes);
                    ++formes;
                }
                int r = 0;
                while (r < n && ++longueurs[size_t(r)] > l.chiffresOperande)
                    longueurs[size_t(r++)] = 1;
                if (r == n) break;
            }
        }
    rapporter(fautes, formes);
    QVERIFY(formes > 1000);
}

void TestDispositionPlanches::soustractions() {
    QStringList fautes;
    int formes = 0;
    const LimitesPlanche l = limitesPlanche(M_SOUSTRACTION);
    for (int l1 = 1; l1 <= l.chiffresOperande; ++l1)
        for (int l2 = 1; l2 <= l1; ++l2)
            for (double a : valeurs(l1))
                for (double b : valeurs(l2)) {
                    if (b > a) continue;
                    const std::array<double, 6> o{a, b};
                    if (!refusOperation(M_SOUSTRACTION, a, b).isEmpty()) fautes << "refusée";
                    verifierColonnes(disposerSoustraction(2, valeurDeTaille(l2), o),
                                     modeleSoustraction(), o, 2, a - b, nomOp(o, 2, '-'), fautes);
                    ++formes;
                }
    // More rows: the first holds the sum of the others and may be one digit wider
    // than the bound (the subtraction's draw).
    for (int n = 3; n <= l.lignesMax; ++n)
        for (int borne = 1; borne <= 5; ++borne)
            for (int lo = 1; lo <= borne; ++lo)
                for (int k = 0; k < 2; ++k) {
                    std::array<double, 6> o{};
                    double autres = 0;
                    for (int r = 1; r < n; ++r)
                        autres += (o[size_t(r)] = extremes(lo)[k]);
                    for (double premier :
                         {autres, 2 * autres, autres + std::pow(10.0, borne) - 1}) {
                        o[0] = premier;
                        verifierColonnes(disposerSoustraction(n, std::pow(10.0, borne) - 1, o),
                                         modeleSoustraction(), o, n, premier - autres,
                                         nomOp(o, n, '-'), fautes);
                        ++formes;
                    }
                }
    rapporter(fautes, formes);
    QVERIFY(formes > 500);
}

void TestDispositionPlanches::multiplications() {
    QStringList fautes;
    int formes = 0;
    const LimitesPlanche l = limitesPlanche(M_MULTIPLICATION);
    for (int la = 1; la <= l.chiffresOperande; ++la)
        for (int lb = 1; lb <= l.chiffresOperande; ++lb)
            for (double a : valeurs(la))
                for (double b : valeurs(lb)) {
                    if (!refusOperation(M_MULTIPLICATION, a, b).isEmpty()) fautes << "refusée";
                    // As a list poses it (L and the bound from the second factor),
                    // and as drawn with a bound as wide as the widest factor.
                    verifierMulti(a, b, valeurDeTaille(lb), lb, fautes);
                    verifierMulti(a, b, std::pow(10.0, qMax(la, lb)) - 1, qMax(la, lb), fautes);
                    formes += 2;
                }
    rapporter(fautes, formes);
    QVERIFY(formes > 1000);
}

void TestDispositionPlanches::divisions() {
    QStringList fautes;
    int formes = 0;
    const LimitesPlanche l = limitesPlanche(M_DIVISION);
    for (int lq = 1; lq <= l.chiffresResultat; ++lq)
        for (int ld = 1; ld <= l.chiffresDiviseur; ++ld)
            for (double q : valeurs(lq))
                for (double d : valeurs(ld)) {
                    if (d == 0 || q == 0) continue;
                    const bool tient = q * d <= std::pow(10.0, l.chiffresOperande) - 1;
                    if (refusOperation(M_DIVISION, q * d, d).isEmpty() != tient)
                        fautes << "règle et tableau en désaccord";
                    if (!tient) continue;
                    verifierDivision(d, q, fautes);
                    ++formes;
                }
    rapporter(fautes, formes);
    QVERIFY(formes > 500);
}

// Imposed rows that the boards once refused or drew off the board: each is
// laid out inside the zone, solved, and a row no board holds says why.
void TestDispositionPlanches::lignesImposees_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<QString>("refus"); // a word of the status when refused
    QTest::newRow("4587 x 6") << "Multiplication"
                              << "4587"
                              << "6"
                              << "";
    QTest::newRow("4587 x 36") << "Multiplication"
                               << "4587"
                               << "36"
                               << "";
    QTest::newRow("3456 x 7") << "Multiplication"
                              << "3456"
                              << "7"
                              << "";
    QTest::newRow("2469 x 8") << "Multiplication"
                              << "2469"
                              << "8"
                              << "";
    QTest::newRow("99999 x 9") << "Multiplication"
                               << "99999"
                               << "9"
                               << "";
    QTest::newRow("99999 x 99") << "Multiplication"
                                << "99999"
                                << "99"
                                << "";
    QTest::newRow("98765 x 999") << "Multiplication"
                                 << "98765"
                                 << "999"
                                 << "";
    QTest::newRow("234 x 567") << "Multiplication"
                               << "234"
                               << "567"
                               << "";
    QTest::newRow("99999 + 99") << "Addition"
                                << "99999"
                                << "99"
                                << "";
    QTest::newRow("29791 + 6") << "Addition"
                               << "29791"
                               << "6"
                               << "";
    QTest::newRow("9999 + 9") << "Addition"
                              << "9999"
                              << "9"
                              << "";
    QTest::newRow("12345 - 6") << "Soustraction"
                               << "12345"
                               << "6"
                               << "";
    QTest::newRow("8638 : 7") << "Division"
                              << "8638"
                              << "7"
                              << "";
    QTest::newRow("100000 + 5") << "Addition"
                                << "100000"
                                << "5"
                                << "5 chiffres";
    QTest::newRow("123456 x 2") << "Multiplication"
                                << "123456"
                                << "2"
                                << "5 chiffres";
    QTest::newRow("1234567 - 1") << "Soustraction"
                                 << "1234567"
                                 << "1"
                                 << "6 chiffres";
}

void TestDispositionPlanches::lignesImposees() {
    QFETCH(QString, genre);
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(QString, refus);
    BancPlanche<frmAddition> b;
    ListeImposee& liste = frmTemp::de(b.etat).ListView1;
    liste.ajouter(genre, v1, v2);
    liste.selectionner(0);
    definirHasardCalcul(suite({0.5}));
    PlancheCalcul* p = nullptr;
    if (genre == "Addition") p = new frmAddition(b.etat);
    if (genre == "Soustraction") p = new frmSoustraction(b.etat);
    if (genre == "Multiplication") p = new frmMulti(b.etat);
    if (genre == "Division") p = new frmDivision(b.etat);
    QPointer<PlancheCalcul> garde(p);
    p->resize(PlancheCalcul::tailleDessin());
    if (auto* d = qobject_cast<frmDivision*>(p)) d->apresPassage();
    p->Form_Activate();
    QList<Tuile*> cases;
    for (Tuile* t : p->findChildren<Tuile*>())
        if (t->famille() != QLatin1String("Numero") && t->image() >= 0 && t->isEnabled())
            cases << t;
    if (!refus.isEmpty()) {
        // Nothing on the board, the status says why and names the limit, and the
        // pupil goes on with Nouveau.
        QVERIFY(cases.isEmpty());
        QVERIFY2(b.etat.status().contains("ne tient pas sur le tableau"),
                 qPrintable(b.etat.status()));
        QVERIFY2(b.etat.status().contains(refus), qPrintable(b.etat.status()));
        QVERIFY(p->nouveau->isEnabled());
        QVERIFY(p->Texte->text().contains("Nouveau"));
        delete p;
        liste.vider();
        return;
    }
    QVERIFY2(!b.etat.status().contains("tient pas"), qPrintable(b.etat.status()));
    QVERIFY(!cases.isEmpty());
    const QRectF zone = zoneOperation(p->modele());
    for (Tuile* t : cases)
        QVERIFY2(zone.contains(t->cadre()), qPrintable(t->objectName() + " hors de la zone"));
    for (int i = 0; i < cases.size(); ++i)
        for (int j = i + 1; j < cases.size(); ++j)
            QVERIFY2(!cases[i]->cadre().intersects(cases[j]->cadre()),
                     qPrintable(cases[i]->objectName() + " sur " + cases[j]->objectName()));
    resoudrePlanche(*p);
    QVERIFY(p->resolu());
    // After the solved message, the bubble and the next-step line clear every cell.
    for (Tuile* t : cases) {
        QVERIFY2(!p->Message->geometry().intersects(t->geometry()), qPrintable(t->objectName()));
        QVERIFY2(!p->Texte->geometry().intersects(t->geometry()), qPrintable(t->objectName()));
    }
    delete p;
    liste.vider();
}

// The zone is what the bubble, the logo, the desk, the keypad, the buttons and
// the instruction line leave free, at the design size and maximised, whatever
// the bubble says.
void TestDispositionPlanches::bulleEtConsigneLoinDesCases_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<QSize>("taille");
    for (int m = 1; m <= 4; ++m) {
        QTest::addRow("%d au dessin", m) << m << PlancheCalcul::tailleDessin();
        QTest::addRow("%d agrandie", m) << m << QSize(1280, 900);
        QTest::addRow("%d en 640 x 480", m) << m << QSize(640, 430);
    }
}

void TestDispositionPlanches::bulleEtConsigneLoinDesCases() {
    QFETCH(int, module);
    QFETCH(QSize, taille);
    BancPlanche<frmAddition> b;
    PlancheCalcul* p = nullptr;
    switch (module) {
    case 1:
        p = new frmAddition(b.etat);
        break;
    case 2:
        p = new frmSoustraction(b.etat);
        break;
    case 3:
        p = new frmMulti(b.etat);
        break;
    default:
        p = new frmDivision(b.etat);
        break;
    }
    p->resize(taille);
    p->show(); // the pending resize places the controls
    QCOMPARE(p->size(), taille);
    const QRect zone = p->versPixels(zoneOperation(p->modele()));
    QList<QWidget*> autour{p->Texte, p->Picture1, p->nouveau, p->Quit, p->Ecouter};
    for (int i = 0; i < 12; ++i)
        autour << p->Numero(i);
    for (QWidget* w : autour)
        QVERIFY2(!w->geometry().intersects(zone), qPrintable(w->objectName()));
    // The widest texts the bubble shows: the solved message, a mark, a long
    // explanation on two lines.
    const QList<MessagePlanche> messages{
        {QStringLiteral("Tu n'as fait\naucune erreur!!!"), 25, 18},
        {QStringLiteral("Tu as fait 12 erreurs"), 45, 18},
        {QStringLiteral("Ta note est 20/20"), 45, 22},
        {QStringLiteral("Recommence!"), 43, 22},
        {QStringLiteral("Tu as oublié la retenue de\nla colonne des dizaines."), 43, 16}};
    // Through the board's own placing of its bubble.
    struct Acces : PlancheCalcul {
        using PlancheCalcul::setMessage;
    };
    for (const MessagePlanche& m : messages) {
        (p->*(&Acces::setMessage))(m);
        QCOMPARE(p->texteMessage(), m.texte);
        QVERIFY2(!p->Message->geometry().intersects(zone), qPrintable(m.texte));
    }
    delete p;
}

QTEST_MAIN(TestDispositionPlanches)
#include "tst_disposition_planches.moc"
