/*
 * Checks the addition model through its free functions: the fixed templates and keypad frames,
 * disposerAddition's placement of operand and result cells, tirerAddition's choice of operands,
 * and the helpers that word the instruction, give each result cell's digit and read the pupil's
 * cells back. tirerAddition can take its operands from a draw, an imposed list or a recorder
 * buffer. Each data-driven slot pairs a _data method that fills QTest columns with a body that
 * fetches them by the same names and types. Draws are injected as Hasard callables, so suite makes
 * the operands predictable. Only tirageReelJamaisLaBorne uses hasardSysteme.
 */
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Operation.h"
#include "recorder/EnregMagneto.h"

#include <QtTest>

using namespace tv;
using Operandes = std::array<double, 6>;
// Registers the six-slot operand array with Qt's meta-type system so QTest::addColumn and QFETCH
// can carry it; an initializer such as Operandes{7, 8} leaves the four unused slots at zero.
Q_DECLARE_METATYPE(Operandes)

namespace {
// A draw that returns the given numbers in turn.
Hasard suite(QList<double> valeurs) {
    // The counter lives in a shared_ptr, so every copy of the returned callable advances the same
    // position. The modulo wraps, so suite({0.5}) yields 0.5 forever and suite({0.5, 0.25})
    // alternates.
    auto i = std::make_shared<int>(0);
    return [valeurs, i] { return valeurs[(*i)++ % valeurs.size()]; };
}

// Linear search by tile index. The pointer aims into the caller's list, so it is usable only while
// that list lives, and it is null when no cell has the index.
const CasePlacee* trouver(const QList<CasePlacee>& cases, int index) {
    for (const CasePlacee& c : cases)
        if (c.index == index) return &c;
    return nullptr;
}
} // namespace

// Each private slot is one QTest case. A slot ending in _data runs first and supplies the rows its
// namesake is run once for.
class TestAdditionModele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gabarits();
    void clavierEnTelephone();
    void disposition_data();
    void disposition();
    void cellulesSelonLaSomme_data();
    void cellulesSelonLaSomme();
    void tuilesDesOperandes();
    void lignesHorsLimites_data();
    void lignesHorsLimites();
    void tirageDansLesBornes_data();
    void tirageDansLesBornes();
    void tirageReelJamaisLaBorne();
    void ligneImposee_data();
    void ligneImposee();
    void projection();
    void consigne_data();
    void consigne();
    void chiffreAttenduParColonne_data();
    void chiffreAttenduParColonne();
    void lectureDesCellules_data();
    void lectureDesCellules();
    void jeuParLargeur_data();
    void jeuParLargeur();
};

void TestAdditionModele::gabarits() {
    using namespace geometrie;
    // Template rectangles are compared to two decimals, so each expected value allows a 0.01 gap;
    // the five-row template Tmp0 spans 337.56 to 365.69, hence its 28.13 width.
    QVERIFY(qAbs(Tmp0.left() - 337.56) < 0.01);
    QVERIFY(qAbs(Tmp0.right() - 365.69) < 0.01);
    QVERIFY(qAbs(Tmp0.width() - 28.13) < 0.01);
    QVERIFY(qAbs(Tmp0.height() - 37.86) < 0.01);
    QVERIFY(qAbs(Tmp1.width() - 59.51) < 0.01);
    QVERIFY(qAbs(Tmp1.height() - 80.10) < 0.01);
    QVERIFY(qAbs(Tmp2.width() - 46.52) < 0.01);
    QVERIFY(qAbs(Tmp3.height() - 50.97) < 0.01);
    QVERIFY(qAbs(hauteurBarreAddition() - 388.83) < 0.01);
}

// Keys sit 450 twips apart in both directions (6660, 7110, 7560 across; 3735 to 5085 down), each
// 390 twips square. Index 11 therefore takes the bottom-left spot and 10 the bottom-right.
void TestAdditionModele::clavierEnTelephone() {
    using namespace geometrie;
    // Rows 1-2-3, 4-5-6, 7-8-9, P-0-C.
    QCOMPARE(cadreClavier(1), depuisTwips(6660, 3735, 390, 390));
    QCOMPARE(cadreClavier(3), depuisTwips(7560, 3735, 390, 390));
    QCOMPARE(cadreClavier(5), depuisTwips(7110, 4185, 390, 390));
    QCOMPARE(cadreClavier(9), depuisTwips(7560, 4635, 390, 390));
    QCOMPARE(cadreClavier(11), depuisTwips(6660, 5085, 390, 390)); // P
    QCOMPARE(cadreClavier(0), depuisTwips(7110, 5085, 390, 390));
    QCOMPARE(cadreClavier(10), depuisTwips(7560, 5085, 390, 390)); // C
}

// Each row gives the operands, then the expected first result cell, the units cell's edge, the
// tile width, the bar's left end, the sign's left edge and the digit set.
void TestAdditionModele::disposition_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("valeurMax");
    QTest::addColumn<Operandes>("operandes");
    QTest::addColumn<int>("cellules");
    QTest::addColumn<int>("premiere");   // index of the leftmost result cell
    QTest::addColumn<double>("gauche");  // its left edge
    QTest::addColumn<double>("unite");   // left edge of resultat(10)
    QTest::addColumn<double>("largeur"); // W
    QTest::addColumn<double>("barreX1");
    QTest::addColumn<double>("signeX");
    QTest::addColumn<int>("jeu");
    // Hand-computed from the twips design: W + 3 per column, U = X0 - (4 - d) S.
    QTest::newRow("2 lignes 7 + 8") << 2 << 9.0 << Operandes{7, 8} << 2 << 9 << 159.29 << 221.79
                                    << 59.51 << 159.29 << 171.73 << int(geometrie::Grand);
    // 12 + 34 + 56 = 102 needs three cells, so the first is resultat(11 - 3) = 8; the three-row
    // tile is 46.52 wide.
    QTest::newRow("3 lignes 12 + 34 + 56")
        << 3 << 99.0 << Operandes{12, 34, 56} << 3 << 8 << 80.55 << 179.60 << 46.52 << 80.55
        << 93.00 << int(geometrie::Moyen);
    // 999 × 4 = 3996 fills four cells from index 7; here the bar and the sign both start at that
    // first cell's left edge.
    QTest::newRow("4 lignes 4 x 999")
        << 4 << 999.0 << Operandes{999, 999, 999, 999} << 4 << 7 << 107.85 << 227.20 << 36.79
        << 107.85 << 107.85 << int(geometrie::Grand);
    // 99998 × 5 = 499990 has six digits, one more than the five-digit bound, so cells 5 to 10 are
    // used and the leftmost shares the sign's left edge at 153.78.
    QTest::newRow("5 lignes a 99999: sixieme cellule sous le signe")
        << 5 << 99999.0 << Operandes{99998, 99998, 99998, 99998, 99998} << 6 << 5 << 153.78
        << 309.43 << 28.13 << 153.78 << 153.78 << int(geometrie::Petit);
}

void TestAdditionModele::disposition() {
    QFETCH(int, n);
    QFETCH(double, valeurMax);
    QFETCH(Operandes, operandes);
    QFETCH(int, cellules);
    QFETCH(int, premiere);
    QFETCH(double, gauche);
    QFETCH(double, unite);
    QFETCH(double, largeur);
    QFETCH(double, barreX1);
    QFETCH(double, signeX);
    QFETCH(int, jeu);
    // The test requires the units to land in resultat(10) and the cells to grow leftward, so the
    // first index is 11 minus the sum's digit count.
    const DispositionAddition d = disposerAddition(n, valeurMax, operandes);
    QVERIFY(d.valide);
    QCOMPARE(d.resultats.size(), cellules);
    QCOMPARE(d.resultats.first().index, premiere);
    QCOMPARE(d.resultats.last().index, 10);
    QVERIFY2(qAbs(d.resultats.first().cadre.left() - gauche) < 0.01,
             qPrintable(QString::number(d.resultats.first().cadre.left())));
    QVERIFY(qAbs(d.resultats.last().cadre.left() - unite) < 0.01);
    QVERIFY(qAbs(d.tuile.width() - largeur) < 0.01);
    // Every result cell stands 10 units under the bar, which lies at 388.83.
    for (const CasePlacee& c : d.resultats)
        QVERIFY(qAbs(c.cadre.top() - 398.83) < 0.01);
    QVERIFY(qAbs(d.barreY - 388.83) < 0.01);
    QVERIFY2(qAbs(d.barreX1 - barreX1) < 0.01, qPrintable(QString::number(d.barreX1)));
    // The bar runs from barreX1 to the right edge of the units cell, that is unite + W.
    QVERIFY(qAbs(d.barreX2 - (unite + largeur)) < 0.01);
    QVERIFY2(qAbs(d.signe.left() - signeX) < 0.01, qPrintable(QString::number(d.signe.left())));
    QCOMPARE(int(d.jeuChiffres), jeu);
    // Neighbouring columns are W + 3 apart.
    QVERIFY(qAbs(d.resultats[d.resultats.size() - 2].cadre.left() - (unite - largeur - 3)) < 0.01);
    // The expected digits are the sum's.
    QString lu;
    // Concatenating each cell's chiffre from left to right must spell the sum, e.g. "15" for 7 +
    // 8; the qint64 cast makes QString::number print an integer rather than a double form.
    for (const CasePlacee& c : d.resultats)
        lu += c.chiffre;
    QCOMPARE(lu, QString::number(qint64(d.somme)));
}

void TestAdditionModele::cellulesSelonLaSomme_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("valeurMax");
    QTest::addColumn<Operandes>("operandes");
    QTest::newRow("0 + 0") << 2 << 9.0 << Operandes{0, 0};
    QTest::newRow("7 + 8") << 2 << 9.0 << Operandes{7, 8};
    QTest::newRow("99 + 1") << 2 << 99.0 << Operandes{99, 1};
    QTest::newRow("trois lignes") << 3 << 999.0 << Operandes{500, 499, 1};
    QTest::newRow("quatre lignes") << 4 << 9999.0 << Operandes{0, 0, 0, 9};
    QTest::newRow("cinq lignes") << 5 << 99999.0 << Operandes{99998, 1, 2, 3, 4};
}

void TestAdditionModele::cellulesSelonLaSomme() {
    QFETCH(int, n);
    QFETCH(double, valeurMax);
    QFETCH(Operandes, operandes);
    // The sum is recomputed from the first n operands only, so unused slots do not count. "0 + 0"
    // checks that a zero sum still gets one cell, as nombreChiffres(0) is 1.
    const DispositionAddition d = disposerAddition(n, valeurMax, operandes);
    double somme = 0;
    for (int r = 0; r < n; ++r)
        somme += operandes[size_t(r)];
    QCOMPARE(d.somme, somme);
    QCOMPARE(d.resultats.size(), nombreChiffres(somme));
    QCOMPARE(nombreChiffres(0), 1);
}

void TestAdditionModele::tuilesDesOperandes() {
    // 305 over 17 with a bound of 999: row 0 uses chiffre(3..5), row 1 chiffre(9, 10).
    const DispositionAddition d = disposerAddition(2, 999, Operandes{305, 17});
    QList<int> indexes;
    QString chiffres;
    for (const CasePlacee& c : d.chiffres) {
        indexes << c.index;
        chiffres += c.chiffre;
    }
    // Row r's digits end at index 5(r + 1), so 305 takes 3 to 5 and 17 takes 9 and 10. The list
    // follows row order, then runs left to right.
    QCOMPARE(indexes, (QList<int>{3, 4, 5, 9, 10}));
    QCOMPARE(chiffres, QString("30517"));
    const CasePlacee* unites0 = trouver(d.chiffres, 5);
    const CasePlacee* unites1 = trouver(d.chiffres, 10);
    const CasePlacee* centaines = trouver(d.chiffres, 3);
    QVERIFY(unites0 && unites1 && centaines);
    // Units stand in the units column; rows are H + 3 apart, the lower one 5 above
    // the bar.
    QCOMPARE(unites0->cadre.left(), d.uniteGauche);
    QCOMPARE(unites1->cadre.left(), d.uniteGauche);
    // With the two-row tile, H + 3 = 80.10 + 3 = 83.10, so the lower row's top is 388.83 - 5 -
    // 83.10 = 300.73; the upper row sits a further 83.10 higher.
    QVERIFY(qAbs(unites1->cadre.top() - (388.83 - 5 - 83.10)) < 0.01);
    QVERIFY(qAbs(unites0->cadre.top() - (388.83 - 5 - 2 * 83.10)) < 0.02);
    // Hundreds stand two columns left of the units, each column step being W + 3 = 62.51.
    QVERIFY(qAbs(centaines->cadre.left() - (d.uniteGauche - 2 * (59.51 + 3))) < 0.01);
    // The sum 322 fills resultat(8..10), under the operands' columns.
    QCOMPARE(d.resultats.size(), 3);
    // 305 + 17 = 322 has as many digits as 305, so the first result cell lines up under the
    // hundreds digit.
    QCOMPARE(d.resultats.first().cadre.left(), centaines->cadre.left());
}

// Invalid inputs: row counts 0, 1 and 6, and operands that are negative, six digits long or
// fractional.
void TestAdditionModele::lignesHorsLimites_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<Operandes>("operandes");
    QTest::newRow("1 ligne") << 1 << Operandes{4};
    QTest::newRow("6 lignes") << 6 << Operandes{1, 1, 1, 1, 1, 1};
    QTest::newRow("0 ligne") << 0 << Operandes{};
    QTest::newRow("operande negatif") << 2 << Operandes{-4, 2};
    QTest::newRow("operande a six chiffres") << 2 << Operandes{123456, 2};
    QTest::newRow("operande fractionnaire") << 2 << Operandes{4.5, 2};
}

void TestAdditionModele::lignesHorsLimites() {
    QFETCH(int, n);
    QFETCH(Operandes, operandes);
    // An invalid layout must hold no operand cells and no result cells at all.
    const DispositionAddition d = disposerAddition(n, 9, operandes);
    QVERIFY(!d.valide);
    QVERIFY(d.chiffres.isEmpty());
    QVERIFY(d.resultats.isEmpty());
}

void TestAdditionModele::tirageDansLesBornes_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("valeurMax");
    QTest::newRow("9 - 1 chiffre") << 2 << 9.0;
    QTest::newRow("99 - 2 chiffres") << 3 << 99.0;
    QTest::newRow("99999 - 5 chiffres") << 5 << 99999.0;
}

// Each operand is floor(valeurMax × r) for a draw r in [0, 1). With bound 9, r = 0.5 gives 4, r =
// 0.25 gives 2, and the largest double below 1 gives 8.
void TestAdditionModele::tirageDansLesBornes() {
    QFETCH(int, n);
    QFETCH(double, valeurMax);
    const EnregMagneto vide;
    // The extremes of [0, 1): 0 gives 0, the largest double below 1 gives the bound - 1.
    const double presqueUn = std::nextafter(1.0, 0.0);
    // With playback off and no list, the operation comes from the draw and counts as new.
    const OperationPosee haut =
        tirerAddition(false, vide, nullptr, n, valeurMax, suite({presqueUn}));
    const OperationPosee bas = tirerAddition(false, vide, nullptr, n, valeurMax, suite({0}));
    QCOMPARE(haut.source, SourceOperation::Hasard);
    QVERIFY(haut.nouvelle());
    QCOMPARE(haut.nombreLignes, n);
    QCOMPARE(haut.valeurMax, valeurMax);
    for (int r = 0; r < n; ++r) {
        QCOMPARE(haut.operandes[size_t(r)], valeurMax - 1);
        QCOMPARE(bas.operandes[size_t(r)], 0.0);
    }
    // Slots past the row count stay at zero.
    for (int r = n; r < 6; ++r)
        QCOMPARE(haut.operandes[size_t(r)], 0.0);
    // A fresh draw for each operand.
    const OperationPosee melange =
        tirerAddition(false, vide, nullptr, n, valeurMax, suite({0.5, 0.25}));
    QCOMPARE(melange.operandes[0], std::floor(valeurMax * 0.5));
    QCOMPARE(melange.operandes[1], std::floor(valeurMax * 0.25));
}

void TestAdditionModele::tirageReelJamaisLaBorne() {
    const EnregMagneto vide;
    const Hasard h = hasardSysteme();
    QSet<double> vus;
    // 4000 draws with bound 9 must stay within 0 to 8 and hit all nine values. The chance of
    // missing one is about 9 × (8/9)^4000, vanishingly small.
    for (int i = 0; i < 2000; ++i) {
        const OperationPosee op = tirerAddition(false, vide, nullptr, 2, 9, h);
        for (int r = 0; r < 2; ++r) {
            QVERIFY(op.operandes[size_t(r)] >= 0 && op.operandes[size_t(r)] <= 8);
            vus.insert(op.operandes[size_t(r)]);
        }
    }
    QCOMPARE(vus.size(), 9); // 0 to 8 all come up
}

void TestAdditionModele::ligneImposee_data() {
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<double>("op0");
    QTest::addColumn<double>("op1");
    QTest::addColumn<double>("valeurMax");
    QTest::newRow("45 + 7") << "45"
                            << "7" << 45.0 << 7.0 << 1.0;
    QTest::newRow("305 + 17") << "305"
                              << "17" << 305.0 << 17.0 << 10.0;
    QTest::newRow("12 + 34567") << "12"
                                << "34567" << 12.0 << 34567.0 << 10000.0;
}

void TestAdditionModele::ligneImposee() {
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(double, op0);
    QFETCH(double, op1);
    QFETCH(double, valeurMax);
    // The list holds a dummy first entry, so selecting index 1 shows that the selected entry, not
    // the first one, is used.
    ListeImposee liste;
    liste.ajouter("Addition", "1", "1");
    liste.ajouter("Addition", v1, v2);
    liste.selectionner(1);
    const EnregMagneto vide;
    // The parameters (5 rows, 99999) play no part.
    const OperationPosee op = tirerAddition(false, vide, &liste, 5, 99999, suite({0.5}));
    QCOMPARE(op.source, SourceOperation::Imposee);
    QVERIFY(op.nouvelle());
    QCOMPARE(op.nombreLignes, 2);
    QCOMPARE(op.operandes[0], op0);
    QCOMPARE(op.operandes[1], op1);
    QCOMPARE(op.valeurMax, valeurMax);
    // 45 above 7, laid out for one-digit operands: the bar starts one column left
    // of the units, where the 4 of 45 stands.
    const DispositionAddition d = disposerAddition(op.nombreLignes, op.valeurMax, op.operandes);
    QVERIFY(d.valide);
    // The layout's digit width follows the entry's bound through nombreChiffres. The result still
    // gets one cell per digit of the sum, e.g. two for 45 + 7 = 52.
    QCOMPARE(d.chiffresMax, nombreChiffres(valeurMax));
    QCOMPARE(d.resultats.size(), nombreChiffres(op0 + op1));
}

// A buffer in playback wins over the selected list and the parameters. Rows come from nLigne and
// the bound from nTaille (1000 for 4), and operands past the row count are zeroed.
void TestAdditionModele::projection() {
    EnregMagneto tampon;
    tampon.nLigne = 3;
    tampon.nTaille = 4;
    tampon.Operande = {120, 305, 17, 9, 9, 9};
    ListeImposee liste;
    liste.ajouter("Addition", "45", "7");
    liste.selectionner(0);
    const OperationPosee op = tirerAddition(true, tampon, &liste, 2, 9, suite({0.5}));
    QCOMPARE(op.source, SourceOperation::Projection);
    // A played-back operation is not new.
    QVERIFY(!op.nouvelle());
    QCOMPARE(op.nombreLignes, 3);
    QCOMPARE(op.valeurMax, 1000.0);
    QCOMPARE(op.operandes, (Operandes{120, 305, 17, 0, 0, 0}));
    // A damaged row count reads no more than six operands and lays nothing out.
    tampon.nLigne = 200;
    // With nLigne 200, all six stored operands are copied as they stand, and that row count then
    // makes disposerAddition refuse the layout.
    const OperationPosee abime = tirerAddition(true, tampon, nullptr, 2, 9, suite({0.5}));
    QCOMPARE(abime.operandes, tampon.Operande);
    QVERIFY(!disposerAddition(abime.nombreLignes, abime.valeurMax, abime.operandes).valide);
}

void TestAdditionModele::consigne_data() {
    QTest::addColumn<Operandes>("operandes");
    QTest::addColumn<QString>("texte");
    QTest::newRow("305 + 17") << Operandes{305, 17} << "Additionne trois cent cinq et dix-sept.";
    // Only the first two operands are named: 21, 80, 4 is worded with twenty-one and eighty.
    QTest::newRow("trois lignes") << Operandes{21, 80, 4}
                                  << "Additionne vingt et un et quatre-vingts.";
    QTest::newRow("0 + 0") << Operandes{0, 0} << "Additionne zéro et zéro.";
}

void TestAdditionModele::consigne() {
    QFETCH(Operandes, operandes);
    QFETCH(QString, texte);
    QCOMPARE(consigneAddition(operandes), texte);
}

// Cell 10 holds the units and each step left is one power of ten higher, so for 1692 cell 9 is 9
// and cell 7 is 1. Cells beyond the number read as a space, and a negative result of -5 puts its
// sign in cell 9.
void TestAdditionModele::chiffreAttenduParColonne_data() {
    QTest::addColumn<double>("resultat");
    QTest::addColumn<int>("cellule");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("unites") << 1692.0 << 10 << "2";
    QTest::newRow("dizaines") << 1692.0 << 9 << "9";
    QTest::newRow("milliers") << 1692.0 << 7 << "1";
    QTest::newRow("hors du resultat") << 1692.0 << 6 << " ";
    QTest::newRow("zero") << 0.0 << 10 << "0";
    // 499990 has six digits, so cell 5 carries its hundred-thousands digit, 4.
    QTest::newRow("six chiffres") << 499990.0 << 5 << "4";
    QTest::newRow("negatif") << -5.0 << 9 << "-";
}

void TestAdditionModele::chiffreAttenduParColonne() {
    QFETCH(double, resultat);
    QFETCH(int, cellule);
    QFETCH(QString, attendu);
    QCOMPARE(QString(chiffreAttendu(resultat, cellule)), attendu);
}

// Blank cells are skipped rather than read as zero. A gap between 1 and 92 gives 192, a blank
// units cell gives 169 rather than 1690, and all blanks read as 0.
void TestAdditionModele::lectureDesCellules_data() {
    QTest::addColumn<QStringList>("cellules"); // resultat(6) to resultat(10)
    QTest::addColumn<double>("lu");
    QTest::newRow("complet") << QStringList{" ", "1", "6", "9", "2"} << 1692.0;
    QTest::newRow("vide") << QStringList{" ", " ", " ", " ", " "} << 0.0;
    QTest::newRow("trou au milieu") << QStringList{" ", "1", " ", "9", "2"} << 192.0;
    QTest::newRow("unites manquantes") << QStringList{" ", "1", "6", "9", " "} << 169.0;
}

void TestAdditionModele::lectureDesCellules() {
    QFETCH(QStringList, cellules);
    QFETCH(double, lu);
    // Eleven slots so that indexes match resultat(1..10) directly; slots 0 to 5 stay blank.
    std::array<QString, 11> c;
    c.fill(" ");
    for (int i = 0; i < 5; ++i)
        c[size_t(6 + i)] = cellules[i];
    QCOMPARE(lireReponse(c), lu);
}

// The digit set is chosen from tile width alone: the two-row tile gets Grand, the three-row tile
// Moyen, and both the four- and five-row tiles Petit.
void TestAdditionModele::jeuParLargeur_data() {
    QTest::addColumn<double>("largeur");
    QTest::addColumn<int>("jeu");
    QTest::newRow("deux lignes") << geometrie::Tmp1.width() << int(geometrie::Grand);
    QTest::newRow("trois lignes") << geometrie::Tmp2.width() << int(geometrie::Moyen);
    QTest::newRow("quatre lignes") << geometrie::Tmp3.width() << int(geometrie::Petit);
    QTest::newRow("cinq lignes") << geometrie::Tmp0.width() << int(geometrie::Petit);
}

void TestAdditionModele::jeuParLargeur() {
    QFETCH(double, largeur);
    QFETCH(int, jeu);
    QCOMPARE(int(geometrie::jeuPourLargeur(largeur)), jeu);
}

// Runs the slots without a GUI; the .moc include supplies the meta-object code for the Q_OBJECT
// class defined in this file.
QTEST_GUILESS_MAIN(TestAdditionModele)
#include "tst_addition_modele.moc"
