/*
 * Checks the multiplication board. It covers disposerMultiplication's layout of the intermediate
 * lines and the result, the random drawing of factors, and the frmMulti form driven through a
 * BancPlanche bench. Form tests set parameters with Banc::parametres and open the form with drawn
 * or imposed factors. They then drop digits on intermediate and result cells and check messages,
 * timers, counters and EnregMagneto records. Intermediate cells go six per line: line i uses
 * indexes 6(i-1)+1 to 6i, the lowest in the units column.
 */
#include "tst_addition_outils.h"

#include "arithmetic/frmTemp.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Multiplication.h"
#include "platform/LecteurAnimation.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QPushButton>
#include <QtTest>
#include <random>

using namespace tv;
using namespace tv::test;
using namespace tv::geometrie;

using BancM = BancPlanche<frmMulti>;

namespace {
// The digits of the intermediate line i, leftmost first, as laid out.
QString ligneInter(const DispositionMulti& d, int i) {
    QString s;
    for (int k = 6; k >= 1; --k)
        for (const CasePlacee& c : d.inter)
            if (c.index == 6 * (i - 1) + k) s += c.chiffre;
    return s;
}
QString resultat(const DispositionMulti& d) {
    QString s;
    // Result cells are read in the order the layout stores them.
    for (const CasePlacee& c : d.resultats)
        s += c.chiffre;
    return s;
}
} // namespace

class TestMultiplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Deletes widgets scheduled with deleteLater before the next test starts.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void lignesIntermediaires_data();
    void lignesIntermediaires();
    void placesEnEscalier();
    void bornesDesFacteurs_data();
    void bornesDesFacteurs();
    void nombreLignes_data();
    void nombreLignes();
    void consigneEtChargement();
    void depotsSurInter();
    void resultatJusteMaisInterManquant();
    void sixiemeChiffreCompte();
    void champsEnregistres();
    void imposeeTropGrande();
};

void TestMultiplication::lignesIntermediaires_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("max");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QString>("produit");
    QTest::addColumn<int>("arrangement");
    // A one-digit second factor gives no intermediate line and arrangement A.
    QTest::newRow("7 x 8") << 7.0 << 8.0 << 9.0 << QStringList{} << "56" << int(Arrangement::A);
    QTest::newRow("47 x 36") << 47.0 << 36.0 << 99.0 << QStringList{"282", "141"} << "1692"
                             << int(Arrangement::B);
    // Imposed factors above max still lay out; 45 × 0 is written "00", one digit per digit of 45.
    QTest::newRow("45 x 20 impose")
        << 45.0 << 20.0 << 10.0 << QStringList{"00", "90"} << "900" << int(Arrangement::B);
    // The zero line keeps three zeros, one per digit of 305.
    QTest::newRow("305 x 120") << 305.0 << 120.0 << 999.0 << QStringList{"000", "610", "305"}
                               << "36600" << int(Arrangement::B);
    QTest::newRow("1234 x 5678") << 1234.0 << 5678.0 << 9999.0
                                 << QStringList{"9872", "8638", "7404", "6170"} << "7006652"
                                 << int(Arrangement::C);
    // Each 99999 × 9 = 899991 takes six digits, so all 30 intermediate cells are used.
    QTest::newRow("99999 x 99999") << 99999.0 << 99999.0 << 99999.0
                                   << QStringList{"899991", "899991", "899991", "899991", "899991"}
                                   << "9999800001" << int(Arrangement::C);
}

void TestMultiplication::lignesIntermediaires() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, max);
    QFETCH(QStringList, lignes);
    QFETCH(QString, produit);
    QFETCH(int, arrangement);
    // L is the digit count of the second factor, which sets how many lines there are.
    const int L = nombreChiffres(b);
    const DispositionMulti d = disposerMultiplication(a, b, max, L);
    QVERIFY(d.valide);
    QCOMPARE(int(d.arrangement), arrangement);
    int chiffres = 0;
    for (int i = 1; i <= lignes.size(); ++i) {
        QCOMPARE(ligneInter(d, i), lignes[i - 1]);
        QCOMPARE(produitPartiel(a, b, i, L), lignes[i - 1]);
        chiffres += int(lignes[i - 1].size());
    }
    // One cell per intermediate digit: 3 + 3 = 6 for 47 × 36.
    QCOMPARE(d.inter.size(), chiffres);
    QCOMPARE(d.NbChiffreInter, chiffres);
    QCOMPARE(resultat(d), produit);
    // The second bar exists only when there are intermediate lines.
    QCOMPARE(d.barreResultat.has_value(), !lignes.isEmpty());
}

void TestMultiplication::placesEnEscalier() {
    const DispositionMulti d = disposerMultiplication(47, 36, 99, 2);
    const double w = d.tuile.width(), h = d.tuile.height();
    QVERIFY(qAbs(w - 46.52) < 0.01 && qAbs(h - 64.08) < 0.01);
    // U from Tmp0's right edge (372.18): X0 = 372.18 - W, S = W, d = 2.
    QVERIFY(qAbs(d.uniteGauche - (372.18 - w - 2 * w)) < 0.05);
    // The bar leaves its design height (267.96) just enough for the first factor
    // to stand under the teacher's bubble.
    const double barre = BasBulle + 3 + 5 + 2 * (h + 3);
    QVERIFY2(qAbs(d.barre.y1() - barre) < 0.01, qPrintable(QString::number(d.barre.y1())));
    for (const CasePlacee& c : d.chiffres)
        QVERIFY(c.cadre.top() >= BasBulle);
    for (const CasePlacee& c : d.inter) {
        const int i = (c.index - 1) / 6 + 1, k = (c.index - 1) % 6 + 1;
        QVERIFY(qAbs(c.cadre.left() - (d.uniteGauche - (k - 1 + i - 1) * (w + 3))) < 0.01);
        // Intermediate lines begin 10 below the bar and follow each other every h + 3.
        QVERIFY(qAbs(c.cadre.top() - (barre + 10 + (i - 1) * (h + 3))) < 0.01);
    }
    // The second bar: under two lines, from m + 1 columns left (m = 3 digits of 141).
    QVERIFY(qAbs(d.barreResultat->y1() - (barre + 15 + 2 * (h + 3))) < 0.01);
    QVERIFY(qAbs(d.barreResultat->x1() - (d.uniteGauche - 4 * (w + 3))) < 0.01);
    for (const CasePlacee& c : d.resultats)
        QVERIFY(qAbs(c.cadre.top() - (d.barreResultat->y1() + 10)) < 0.01);
    // Arrangement A: the bar 9 below the second factor, the result at LigneTmp + 115.
    const DispositionMulti a = disposerMultiplication(7, 8, 9, 1);
    // The design height that arrangement A's positions are measured from.
    const double ligneTmp = 267.96;
    QVERIFY(qAbs(a.barre.y1() - (ligneTmp + 100 - 3 + 9)) < 0.01);
    QVERIFY(qAbs(a.resultats.first().cadre.top() - (ligneTmp + 115)) < 0.01);
    QVERIFY(qAbs(a.signe.bottom() - (ligneTmp + 100 - 3)) < 0.01);
}

void TestMultiplication::bornesDesFacteurs_data() {
    QTest::addColumn<int>("hasard");
    QTest::addColumn<double>("bas");
    QTest::addColumn<double>("haut");
    QTest::newRow("9 - 1 chiffre") << 0 << 1.0 << 8.0;
    QTest::newRow("99 - 2 chiffres") << 1 << 10.0 << 98.0;
    QTest::newRow("999 - 3 chiffres") << 2 << 100.0 << 998.0;
    QTest::newRow("9999 - 4 chiffres") << 3 << 1000.0 << 9998.0;
    QTest::newRow("99999 - 5 chiffres") << 4 << 10000.0 << 99998.0;
}

void TestMultiplication::bornesDesFacteurs() {
    QFETCH(int, hasard);
    QFETCH(double, bas);
    QFETCH(double, haut);
    // hasard 2 gives max = 999; the factors must then lie in 100..998.
    const double max = std::pow(10.0, hasard + 1) - 1;
    // A fixed seed per row keeps the 400 draws the same from run to run.
    std::mt19937 gen(hasard + 1);
    std::uniform_real_distribution<double> u(0, 1);
    EnregMagneto tampon;
    // Starts at the opposite bounds so the first draw sets both, then tracks the smallest and
    // largest factor seen.
    double vu[2] = {haut, bas};
    for (int essai = 0; essai < 400; ++essai) {
        const OperationMulti op =
            tirerMultiplication(false, tampon, nullptr, 2, max, [&] { return u(gen); });
        QCOMPARE(op.L, hasard + 1);
        for (double f : {op.facteur1, op.facteur2}) {
            QVERIFY2(f >= bas && f <= haut, qPrintable(QString::number(f)));
            vu[0] = qMin(vu[0], f);
            vu[1] = qMax(vu[1], f);
        }
        // Every drawn pair must give a valid layout.
        QVERIFY(disposerMultiplication(op.facteur1, op.facteur2, max, op.L).valide);
    }
    // Low draws are drawn again: a first draw of 0 still gives L digits.
    const OperationMulti op =
        tirerMultiplication(false, tampon, nullptr, 2, max, suite({0.0, 0.999999}));
    QCOMPARE(op.facteur1, haut);
    // The draws were not all the same value.
    QVERIFY(vu[0] < vu[1]);
}

void TestMultiplication::nombreLignes_data() {
    QTest::addColumn<int>("avant");
    QTest::addColumn<int>("apres");
    QTest::newRow("aucune planche avant") << 0 << 0;
    QTest::newRow("2 lignes") << 2 << 2;
    // A stored count of 5 comes out as 2; a stored 0 stays 0.
    QTest::newRow("5 lignes") << 5 << 2;
}

void TestMultiplication::nombreLignes() {
    QFETCH(int, avant);
    QFETCH(int, apres);
    BancM b;
    b.etat.setEnregistrement(true);
    // The line count is set before opening, as if a previous board had left it.
    Arithmetique(b.etat).NombreLignes = avant;
    Banc::parametres(3, 0, 0, false, false); // "Niveau" plays no part
    frmMulti& p = b.ouvrir({tirage(7, 9), tirage(8, 9)});
    QCOMPARE(p.calcul().NombreLignes, apres);
    // The first record holds the same count in nLigne.
    LireMagneto(b.etat, 1);
    QCOMPARE(int(Magneto(b.etat).nLigne), apres);
}

void TestMultiplication::consigneEtChargement() {
    BancM b;
    Banc::parametres(0, 1, 0, false, false);
    frmMulti& p = b.ouvrir({tirage(47, 99), tirage(36, 99)});
    // The spoken instruction spells both factors out.
    QCOMPARE(b.etat.status(), QString("Multiplie quarante-sept par trente-six."));
    QCOMPARE(consigneMultiplication(12, 3), QString("Multiplie douze par trois."));
    QCOMPARE(p.texteMessage(), QString("Bonjour!"));
    QCOMPARE(p.hautMessage(), 43.0);
    QCOMPARE(p.compteurLogo, 1);
    // 282 and 141 give six intermediate digits.
    QCOMPARE(p.NbChiffreInter, 6);
    QCOMPARE(p.L(), 2);
    // Cells: six intermediate, four result, none outside.
    int inter = 0, res = 0;
    // Scans intermediate cells 0..30 and result cells 0..10; only those this operation needs are
    // visible.
    for (int x = 0; x <= 30; ++x)
        inter += p.inter(x)->isVisibleTo(&p) ? 1 : 0;
    for (int j = 0; j <= 10; ++j)
        res += p.resultat(j)->isVisibleTo(&p) ? 1 : 0;
    QCOMPARE(inter, 6);
    QCOMPARE(res, 4);
    // Intermediate cells take drops but cannot be dragged.
    QVERIFY(p.inter(1)->cible() && !p.inter(1)->glissable());
    // Cell 1 expects the units digit of 47 × 6 = 282.
    QCOMPARE(p.inter(1)->tag(), QString("2"));
    QCOMPARE(p.inter(9)->tag(), QString("1")); // 141 shifted: its hundreds digit
    QVERIFY(p.trait("Ligne") && p.trait("LigneResultat"));
    // The keypad's rows stand at 3765, 4185, 4605 and 5040 twips.
    QVERIFY(qAbs(p.Numero(1)->cadre().top() - uy(3765)) < 0.01);
    QVERIFY(qAbs(p.Numero(0)->cadre().top() - uy(5040)) < 0.01);
}

void TestMultiplication::depotsSurInter() {
    BancM b;
    Banc::parametres(0, 1, 0, true, false);
    frmMulti& p = b.ouvrir({tirage(47, 99), tirage(36, 99)});
    const QString consigne = b.etat.status();
    b.sons.joues.clear();
    p.inter_dropped(1, "3"); // expects 2
    QCOMPARE(p.texteMessage(), QString("Incorrect!"));
    // A wrong digit arms Timer_0 for two seconds, and ChiffreAttendu holds the digit expected.
    QCOMPARE(p.Timer_0.interval(), 2000);
    QCOMPARE(p.ChiffreAttendu, 2);
    QCOMPARE(p.ReponseInter[1], QString("3"));
    // "C" and "P" change nothing on an intermediate cell; another digit corrects it.
    p.inter_dropped(1, "C");
    p.inter_dropped(1, "P");
    QCOMPARE(p.ReponseInter[1], QString("3"));
    QCOMPARE(p.inter(1)->contenu(), QString("3"));
    // Only the wrong drop counted as an error.
    QCOMPARE(p.calcul().NbErreur, 1);
    p.inter_dropped(1, "2");
    QCOMPARE(p.texteMessage(), QString("C'est bien!"));
    QCOMPARE(p.Timer_1.interval(), 1000);
    // A right digit arms Timer_1 for one second and puts the instruction back in the status.
    QCOMPARE(b.etat.status(), consigne);
    QVERIFY(!b.sons.joues.isEmpty());
    QCOMPARE(b.sons.joues.first(), QString("son2.wav"));
    // A hidden intermediate cell takes nothing.
    p.inter_dropped(20, "1");
    // With two lines, cell 20 belongs to a fourth line that is not shown, so its answer stays "-".
    QCOMPARE(p.ReponseInter[20], QString("-"));
}

void TestMultiplication::resultatJusteMaisInterManquant() {
    BancM b;
    Banc::parametres(0, 1, 0, false, false);
    frmMulti& p = b.ouvrir({tirage(47, 99), tirage(36, 99)});
    for (int j = 7; j <= 10; ++j)
        p.resultat_dropped(j, QString("1692")[j - 7]);
    // Cell 9, the hundreds digit of 141, is left empty.
    for (int x : {1, 2, 3, 7, 8})
        p.inter_dropped(x, p.inter(x)->tag());
    // Calling the timer slot directly runs the check: a right result with an empty intermediate
    // cell is not solved yet.
    p.Timer_1_Timer();
    QCOMPARE(p.texteMessage(), QString("Continue!"));
    p.inter_dropped(9, "7"); // wrong
    p.Timer_1_Timer();
    QCOMPARE(p.texteMessage(), QString("Continue!"));
    p.inter_dropped(9, "1");
    p.Timer_1_Timer();
    // Once cell 9 holds 1 the board is solved, but the earlier wrong 7 brings the message about an
    // error.
    QVERIFY(p.resolu());
    QCOMPARE(p.texteMessage(), QString("Tu as fait une erreur."));
    // Four result digits and six intermediate ones count as answers.
    QCOMPARE(p.NbReponse, 4 + 6);
    // Solved: no answer family takes a drop.
    QVERIFY(!p.inter(1)->cible() && !p.resultat(10)->cible());
}

void TestMultiplication::sixiemeChiffreCompte() {
    BancM b;
    Banc::parametres(0, 4, 0, false, false);
    frmMulti& p = b.ouvrir({tirage(99998, 99999), tirage(99998, 99999)});
    // Five lines of six digits: 30 cells, and the last must still take drops.
    QCOMPARE(p.NbChiffreInter, 30);
    QVERIFY(p.inter(30)->cible());
    b.resoudre();
    QVERIFY(p.resolu());
    // Ten result digits and 30 intermediate ones are counted.
    QCOMPARE(p.NbReponse, 10 + 30);
}

void TestMultiplication::champsEnregistres() {
    BancM b;
    b.etat.setEnregistrement(true);
    Banc::parametres(0, 1, 0, false, false);
    frmMulti& p = b.ouvrir({tirage(47, 99), tirage(36, 99)});
    // Three drops after posing: result cell 10, then a digit and an erase on cell 7.
    p.resultat_dropped(10, "2");
    p.inter_dropped(7, "1");
    p.inter_dropped(7, "C");
    // Record 1 (action 3) is the posing; each drop follows as action 1 with its cell and digit.
    // rang is the Operande[5] expected: 1 for the result cell, 2 for cell 7 on the second line,
    // and -1 means unchecked.
    struct Attendu {
        int action, position, valeur;
        double rang;
    };
    // An erase ("C") is recorded with 10, the value no digit has.
    const Attendu attendus[] = {{3, 0, 0, -1}, {1, 10, 2, 1}, {1, 7, 1, 2}, {1, 7, 10, 2}};
    QCOMPARE(NbMagneto(b.etat), 4);
    // Operande[5] is cleared first, so the check passes only on a value read from the record.
    Magneto(b.etat).Operande[5] = -1;
    for (int n = 1; n <= 4; ++n) {
        LireMagneto(b.etat, n);
        const EnregMagneto& m = Magneto(b.etat);
        QCOMPARE(int(m.Module), 3);
        QCOMPARE(int(m.Action), attendus[n - 1].action);
        QCOMPARE(int(m.Position), attendus[n - 1].position);
        QCOMPARE(int(m.Valeur), attendus[n - 1].valeur);
        QCOMPARE(m.Operande[0], 47.0);
        QCOMPARE(m.Operande[1], 36.0);
        QCOMPARE(int(m.nTaille), 3);
        if (attendus[n - 1].rang > 0) QCOMPARE(m.Operande[5], attendus[n - 1].rang);
    }
    // Replayed from the posed record: the same factors and layout, nothing counted.
    b.etat.setProjection(true);
    LireMagneto(b.etat, 1);
    // With projection on, Form_Load takes the factors from record 1 instead of drawing them.
    p.Form_Load();
    QCOMPARE(p.operation().facteur1, 47.0);
    QCOMPARE(p.operation().facteur2, 36.0);
    QCOMPARE(p.NbChiffreInter, 6);
    // Replay adds no record.
    QCOMPARE(NbMagneto(b.etat), 4);
}

void TestMultiplication::imposeeTropGrande() {
    BancM b;
    ListeImposee& liste = frmTemp::de(b.etat).ListView1;
    // 123456 has six digits, more than the board holds.
    liste.ajouter("Multiplication", "99999", "123456");
    liste.selectionner(0);
    frmMulti& p = b.ouvrir();
    QVERIFY(!p.disposition().valide);
    QVERIFY(b.etat.status().startsWith("Cette multiplication ne tient pas"));
    // The new-operation button stays usable, so the pupil can move on.
    QVERIFY(p.nouveau->isEnabled());
    // Empties the imposed list again.
    liste.vider();
}

QTEST_MAIN(TestMultiplication)
#include "tst_multiplication.moc"
