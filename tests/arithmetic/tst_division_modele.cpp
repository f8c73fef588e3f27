/*
 * Checks the long-division model `Division` and the functions that choose which division to pose.
 * `disposer` lays a division out on four families of cells: dividend, divisor, quotient and an
 * eight-column `inter` grid that holds products and remainders. The tests then read that layout
 * back through cell tags, shown text, lines, centring offsets and the running count of answer
 * cells. Other tests cover refusals, random and scripted draws, imposed and recorded sources, and
 * the spoken instruction. Each test builds its own `Division`. Many start from 1053 : 9 (quotient
 * 117) and rely on that exact layout.
 */
#include "arithmetic/model/Division.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "recorder/EnregMagneto.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tv;
using F = Division::Famille;

namespace {
// A draw that returns the given numbers in turn.
Hasard suite(QList<double> valeurs) {
    // The counter sits behind a shared pointer so the non-mutable lambda can still advance it, and
    // every copy of the returned `Hasard` shares one position.
    auto i = std::make_shared<int>(0);
    // The index wraps, so with {0.3, 0.99} the third call returns 0.3 again; a scripted row that
    // runs out of values starts over.
    return [valeurs, i] { return valeurs[(*i)++ % valeurs.size()]; };
}

// The tags of an `inter` row as eight characters, blanks where unused.
QString rangee(const Division& d, int ligne) {
    // Cells of `inter` are stored row by row, eight per row, so row 1 column 6 is index 14.
    QString s;
    for (int c = 0; c < 8; ++c)
        s += d.cellule(F::Inter, ligne * 8 + c).tag;
    return s;
}

// Counted from the cells themselves: answer cells without their right digit.
int recompte(const Division& d) {
    // The count is rebuilt from tags and shown text, apart from the model's own `NbCases`, so the
    // two can be compared after every drop.
    int n = 0;
    for (F f : {F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i)
            if (d.estReponse(f, i) && d.cellule(f, i).affiche != d.cellule(f, i).tag) ++n;
    return n;
}

// Positions come from twips conversions in floating point, so equality is only checked to within
// 0.01.
bool proche(double a, double b) {
    return qAbs(a - b) < 0.01;
}

// Drops the right digit in every answer cell.
void remplir(Division& d) {
    // Each answer cell receives its own tag as the dropped text, which should bring the count of
    // missing cells to 0.
    for (F f : {F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i)
            if (d.estReponse(f, i)) d.deposer(f, i, QString(d.cellule(f, i).tag));
}
} // namespace

// Each slot with a `_data` partner runs once per row that the partner adds, and reads those rows
// with QFETCH.
class TestDivisionModele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void disposition_data();
    void disposition();
    void exempleTravaille();
    void traits_data();
    void traits();
    void ligneEtDerniereCase();
    void centrerPuisRestaurer_data();
    void centrerPuisRestaurer();
    void refusJamaisDispose_data();
    void refusJamaisDispose();
    void tirageSelonHasard_data();
    void tirageSelonHasard();
    void reglesDuTirage_data();
    void reglesDuTirage();
    void generateurCasseNeBloquePas();
    void sourceImposee_data();
    void sourceImposee();
    void sourceProjection_data();
    void sourceProjection();
    void consigne();
    void compteDesCases_data();
    void compteDesCases();
    void compteSousDepotsAuHasard();
};

// Every row of `inter` and the quotient, by hand with the French method.
void TestDivisionModele::disposition_data() {
    QTest::addColumn<double>("diviseur");
    QTest::addColumn<double>("quotient");
    QTest::addColumn<QStringList>("lignes"); // rows 0 to 7 of inter
    QTest::addColumn<int>("cases");          // answer cells
    QTest::addColumn<int>("etapes");
    QTest::addColumn<QList<int>>("barres"); // column where each shown subtraction bar starts

    // Eight blanks, the value of an `inter` row that the layout leaves unused.
    const QString v = QStringLiteral("        ");
    // Quotient 4 takes a single step: product 8 in column 7, remainder 0 below it. The answer
    // cells are the quotient digit and the two `inter` digits, so 1 + 2 = 3.
    QTest::newRow("8 : 2, une etape")
        << 2.0 << 4.0 << QStringList{"       8", "       0", v, v, v, v, v, v} << 3 << 1
        << QList<int>{7};
    // Rows alternate product and remainder. "09" sits under the partial dividend 10, and "015" is
    // remainder 1 with the 5 brought down. Answers are 3 quotient digits plus 2+3+1+3+2+2 `inter`
    // digits, 16 in all.
    QTest::newRow("1053 : 9") << 9.0 << 117.0
                              << QStringList{"    09  ", "    015 ", "      9 ", "     063",
                                             "      63", "      00", v,          v}
                              << 16 << 3 << QList<int>{5, 6, 6};
    // 4 goes into 10 twice, so the product is written "08" under 10. "020" is the remainder 2 with
    // the last 0 brought down. Answers are 2 + 2+3+2+2 = 11.
    QTest::newRow("100 : 4, zero de tete au premier produit")
        << 4.0 << 25.0 << QStringList{"     08 ", "     020", "      20", "      00", v, v, v, v}
        << 11 << 2 << QList<int>{6, 6};
    QTest::newRow("144 : 12") << 12.0 << 12.0
                              << QStringList{"     12 ", "     024", "      24", "      00",
                                             v,          v,          v,          v}
                              << 11 << 2 << QList<int>{5, 6};
    // The middle quotient digit 0 still takes a step: a product "0" in row 2 and a new row "18".
    // That gives 3 + 1+2+1+2+2+2 = 13 answers.
    QTest::newRow("918 : 9, un zero au quotient")
        << 9.0 << 102.0
        << QStringList{"     9  ", "     01 ", "      0 ", "      18", "      18", "      00", v, v}
        << 13 << 3 << QList<int>{5, 6, 6};
    // The largest division that fits uses all eight rows, and each product 89991 shifts one column
    // right per step. That gives 4 + 43 = 47 answers.
    QTest::newRow("99980001 : 9999, quatre etapes")
        << 9999.0 << 9999.0 << QStringList{"89991   ", "099890  ", " 89991  ", " 098990 ",
                                           "  89991 ", "  089991", "   89991", "   00000"}
        << 47 << 4 << QList<int>{0, 1, 2, 3};
}

void TestDivisionModele::disposition() {
    QFETCH(double, diviseur);
    QFETCH(double, quotient);
    QFETCH(QStringList, lignes);
    QFETCH(int, cases);
    QFETCH(int, etapes);
    QFETCH(QList<int>, barres);
    Division d;
    QVERIFY(d.disposer(diviseur, quotient));
    // The dividend is rebuilt as divisor times quotient, so the test rows need no dividend column.
    QCOMPARE(d.ValDividende, diviseur * quotient);
    for (int r = 0; r < 8; ++r)
        QCOMPARE(rangee(d, r), lignes[r]);
    QCOMPARE(d.etapes(), etapes);
    QCOMPARE(d.NbCases, cases);
    QCOMPARE(d.nombreReponses(), cases);

    // Dividend right-aligned in cells 0 to 7; divisor and quotient left-aligned.
    const QString dd = QString::number(qint64(diviseur * quotient));
    QString lu;
    for (int i = 0; i < 8; ++i) {
        const auto& c = d.cellule(F::Dividende, i);
        QCOMPARE(c.visible, i >= 8 - dd.size());
        lu += c.affiche;
        QVERIFY(!d.estReponse(F::Dividende, i));
    }
    QCOMPARE(lu, dd.rightJustified(8, ' '));
    const QString dv = QString::number(qint64(diviseur));
    const QString q = QString::number(qint64(quotient));
    // Seven cells are checked for the divisor and the quotient. Quotient cells past the last digit
    // expect -1, and divisor cells past it stay hidden.
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(d.cellule(F::Diviseur, i).affiche, i < dv.size() ? dv[i] : QChar(' '));
        QCOMPARE(d.cellule(F::Diviseur, i).visible, i < dv.size());
        QCOMPARE(d.attendu(F::Quotient, i), i < q.size() ? q[i].digitValue() : -1);
        // Answer cells start empty.
        QCOMPARE(d.cellule(F::Quotient, i).affiche, QChar(' '));
    }
    // Every used inter cell is shown, empty and expects its own digit.
    for (int i = 0; i < Division::NbInter; ++i) {
        const auto& c = d.cellule(F::Inter, i);
        QCOMPARE(c.visible, c.tag != ' ');
        QCOMPARE(c.affiche, QChar(' '));
        QCOMPARE(d.attendu(F::Inter, i), c.tag == ' ' ? -1 : c.tag.digitValue());
    }
    // Products: each quotient digit times the divisor.
    QCOMPARE(d.Produits.size(), q.size());
    for (int k = 0; k < q.size(); ++k)
        QCOMPARE(d.Produits[k], QString::number(q[k].digitValue() * qint64(diviseur)));

    // Subtraction bars: shown for each step, starting at their column.
    for (int k = 0; k < 4; ++k) {
        const Division::Trait b = d.LHorizon(k);
        QCOMPARE(b.visible, k < barres.size());
        if (k < barres.size())
            QVERIFY2(
                proche(b.ligne.x1(), Division::placeDessin(F::Inter, 2 * k * 8 + barres[k]).left()),
                qPrintable(QString::number(b.ligne.x1())));
    }
}

// In the worked example, the dividend 1053 fills columns 4 to 7. The 5 brought down into row 1
// therefore sits in column 6, and the 3 brought down into row 3 sits in column 7.
void TestDivisionModele::exempleTravaille() {
    Division d;
    QVERIFY(d.disposer(9, 117));
    QCOMPARE(d.Produits, (QStringList{"9", "9", "63"}));
    // The dividend stands in columns 4 to 7; the brought-down digits are answers.
    QCOMPARE(d.cellule(F::Inter, 1 * 8 + 6).tag, QChar('5'));
    QVERIFY(d.estReponse(F::Inter, 1 * 8 + 6));
    QCOMPARE(d.cellule(F::Inter, 3 * 8 + 7).tag, QChar('3'));
    QCOMPARE(d.NbCases, 16);
    QVERIFY(!d.complete());
    // Dropping every right digit brings `NbCases` down to 0 and `Justes` up to 16, one for each
    // answer cell, and only then is the division complete.
    remplir(d);
    QCOMPARE(d.NbCases, 0);
    QCOMPARE(d.Justes, 16);
    QVERIFY(d.complete());
}

void TestDivisionModele::traits_data() {
    QTest::addColumn<double>("diviseur");
    QTest::addColumn<double>("quotient");
    // The expected tops are written in twips and converted with `uy` in the test.
    QTest::addColumn<int>("derniereBarre"); // twips top of the last subtraction bar shown
    QTest::newRow("une etape") << 7.0 << 8.0 << 2355;
    QTest::newRow("trois etapes, diviseur a deux chiffres") << 12.0 << 345.0 << 4275;
    QTest::newRow("quatre etapes") << 9999.0 << 9999.0 << 5235;
}

void TestDivisionModele::traits() {
    using namespace geometrie;
    QFETCH(double, diviseur);
    QFETCH(double, quotient);
    QFETCH(int, derniereBarre);
    Division d;
    QVERIFY(d.disposer(diviseur, quotient));
    // The cell size in drawing units is used by the length and height checks that follow.
    const double w = Division::tailleCase().width(), h = Division::tailleCase().height();
    QVERIFY(proche(w, 28.13) && proche(h, 37.86));
    // The bar under the divisor: from 3810 twips, one cell and 4 units per digit.
    const Division::Trait ligne = d.Ligne();
    QVERIFY(ligne.visible);
    QVERIFY(proche(ligne.ligne.x1(), ux(3810)) && proche(ligne.ligne.y1(), uy(1950)));
    const int chiffres = QString::number(qint64(diviseur)).size();
    // For divisor 12 the bar spans 2 × (28.13 + 4) = 64.26 units past its start.
    QVERIFY(proche(ligne.ligne.x2(), ux(3810) + chiffres * (w + 4)));
    QVERIFY(proche(ligne.ligne.y2(), uy(1950)));
    // VLine: from 1485 twips down to 5 under a cell placed at the last bar.
    const Division::Trait vline = d.VLine();
    QVERIFY(vline.visible);
    QVERIFY(proche(vline.ligne.x1(), ux(3780)) && proche(vline.ligne.x2(), ux(3780)));
    QVERIFY(proche(vline.ligne.y1(), uy(1485)));
    // The vertical line must reach 5 units below the bottom of a cell placed at the last bar, so
    // it follows the number of steps.
    QVERIFY2(proche(vline.ligne.y2(), uy(derniereBarre) + h + 5),
             qPrintable(QString::number(vline.ligne.y2())));
    // Bars end at 3690 twips (3660 for the fourth).
    for (int k = 0; k < d.etapes(); ++k)
        QVERIFY(proche(d.LHorizon(k).ligne.x2(), ux(k == 3 ? 3660 : 3690)));
}

void TestDivisionModele::ligneEtDerniereCase() {
    Division d;
    QVERIFY(d.disposer(9, 117));
    // `LigneInter` reads row r of `inter` as a number; the empty cells and leading zeros add
    // nothing.
    QCOMPARE(d.LigneInter(0), 9.0);  // "09"
    QCOMPARE(d.LigneInter(1), 15.0); // "015": the leading zero counts for nothing
    QCOMPARE(d.LigneInter(3), 63.0);
    QCOMPARE(d.LigneInter(5), 0.0);
    // `DerniereCase` returns the last used cell at or before the given index within that row. Row
    // 0 of 1053 : 9 uses columns 4 and 5, so index 7 gives 5.
    QCOMPARE(d.DerniereCase(0 * 8 + 7), 5);
    QCOMPARE(d.DerniereCase(1 * 8 + 7), 14);
    QCOMPARE(d.DerniereCase(3 * 8 + 7), 31);
    // Going back from column 5 of row 3: column 5 itself holds "0".
    QCOMPARE(d.DerniereCase(3 * 8 + 5), 29);
    // At most eight cells back: an empty row gives 0, never a cell of the row above.
    QCOMPARE(d.DerniereCase(7 * 8 + 7), 0);
    QCOMPARE(d.DerniereCase(6 * 8 + 7), 0);
}

void TestDivisionModele::centrerPuisRestaurer_data() {
    QTest::addColumn<double>("diviseur");
    QTest::addColumn<double>("quotient");
    QTest::addColumn<double>("decalageX");
    QTest::addColumn<double>("decalageY");
    // DecalageX = whole part of (left of the first dividend cell / 2);
    // DecalageY = ((639.32 / 2) - (top of the last remainder row - top of dividende(7)) / 2) / 2
    //             - cell height; by hand from the twips design.
    QTest::newRow("1053 : 9") << 9.0 << 117.0 << 70.0 << 52.06;
    QTest::newRow("8 : 2") << 2.0 << 4.0 << 119.0 << 98.66;
    // Four steps: the shift that centres them (28.76) would put the last remainder
    // row under the instruction line; it stops where that row clears it.
    QTest::newRow("99980001 : 9999") << 9999.0 << 9999.0 << 5.0 << 17.87;
}

void TestDivisionModele::centrerPuisRestaurer() {
    QFETCH(double, diviseur);
    QFETCH(double, quotient);
    QFETCH(double, decalageX);
    QFETCH(double, decalageY);
    Division d;
    QVERIFY(d.disposer(diviseur, quotient));
    // The lines are captured before centring so the shift can be checked against them.
    const Division::Trait ligne = d.Ligne(), vline = d.VLine(), barre = d.LHorizon(0);
    d.CentrerCases();
    QCOMPARE(d.DecalageX, decalageX);
    QVERIFY2(proche(d.DecalageY, decalageY), qPrintable(QString::number(d.DecalageY)));
    const QPointF decalage(-decalageX, d.DecalageY);
    int deplacees = 0;
    for (F f : {F::Dividende, F::Diviseur, F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i) {
            const QRectF dessin = Division::placeDessin(f, i);
            if (d.cellule(f, i).visible) {
                // Only visible cells move. Hidden cells keep their design place, so a later layout
                // that shows them is not already shifted.
                QCOMPARE(d.cadre(f, i), dessin.translated(decalage));
                ++deplacees;
            } else {
                QCOMPARE(d.cadre(f, i), dessin);
            }
        }
    // Dividend and divisor cells are shown but are not answers, so more cells move than there are
    // answers.
    QVERIFY(deplacees > d.nombreReponses());
    QCOMPARE(d.Ligne().ligne, ligne.ligne.translated(decalage));
    QCOMPARE(d.VLine().ligne, vline.ligne.translated(decalage));
    QCOMPARE(d.LHorizon(0).ligne, barre.ligne.translated(decalage));
    // Centring twice moves nothing further.
    d.CentrerCases();
    // A second `CentrerCases` must not add the offset again: dividend cell 7 stays one shift from
    // its design place.
    QCOMPARE(d.cadre(F::Dividende, 7), Division::placeDessin(F::Dividende, 7).translated(decalage));

    // Restoring puts every cell and line back at its design place, whether or not it moved.
    d.RestoreCases();
    for (F f : {F::Dividende, F::Diviseur, F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i)
            QCOMPARE(d.cadre(f, i), Division::placeDessin(f, i));
    QCOMPARE(d.Ligne().ligne, ligne.ligne);
    QCOMPARE(d.VLine().ligne, vline.ligne);
    QCOMPARE(d.LHorizon(0).ligne, barre.ligne);

    // A new layout after centring starts from the design places too.
    d.CentrerCases();
    // A new `disposer` clears the centred state, so the new layout starts at design places.
    QVERIFY(d.disposer(3, 21));
    QVERIFY(!d.centre());
    QCOMPARE(d.cadre(F::Dividende, 7), Division::placeDessin(F::Dividende, 7));
}

void TestDivisionModele::refusJamaisDispose_data() {
    QTest::addColumn<double>("dividende");
    QTest::addColumn<double>("diviseur");
    // The limits shown here: a dividend of at most 8 digits, a quotient of at most 4 and a divisor
    // of at most 6.
    QTest::addColumn<QString>("raison"); // a word of the reason, empty when it can be posed
    QTest::newRow("diviseur 0") << 125.0 << 0.0 << "diviseur";
    QTest::newRow("diviseur negatif") << 125.0 << -5.0 << "diviseur";
    QTest::newRow("pas entiere") << 124.0 << 5.0 << "entière";
    QTest::newRow("dividende 0") << 0.0 << 5.0 << "dividende";
    QTest::newRow("dividende decimal") << 12.5 << 5.0 << "dividende";
    QTest::newRow("neuf chiffres au dividende") << 123456789.0 << 3.0 << "grande";
    QTest::newRow("cinq chiffres au quotient") << 100000.0 << 2.0 << "grande";
    QTest::newRow("sept chiffres au diviseur") << 2000000.0 << 1000000.0 << "grande";
    QTest::newRow("la plus grande qui tient") << 99980001.0 << 9999.0 << "";
    QTest::newRow("six chiffres au diviseur") << 99999900.0 << 999999.0 << "";
}

void TestDivisionModele::refusJamaisDispose() {
    QFETCH(double, dividende);
    QFETCH(double, diviseur);
    QFETCH(QString, raison);
    // The refusal text is checked first, on its own, then the same values go through `disposer`.
    const QString lu = refusDivision(dividende, diviseur);
    QVERIFY2(raison.isEmpty() ? lu.isEmpty() : lu.contains(raison), qPrintable(lu));
    Division d;
    // The board first holds 1053 : 9, to show that a refused layout also wipes the previous one.
    QVERIFY(d.disposer(9, 117));
    // A zero divisor gives quotient 0 here rather than a division by zero. For 124 : 5 the
    // quotient 24.8 is not whole, so `disposer` must refuse it.
    const double quotient = diviseur != 0 ? dividende / diviseur : 0;
    QCOMPARE(d.disposer(diviseur, quotient), raison.isEmpty());
    if (raison.isEmpty()) return;
    // Nothing of the previous operation or of this one is left on the board.
    for (F f : {F::Dividende, F::Diviseur, F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i)
            QVERIFY(!d.cellule(f, i).visible);
    QVERIFY(!d.VLine().visible && !d.Ligne().visible && !d.LHorizon(0).visible);
    QCOMPARE(d.NbCases, 0);
    QVERIFY(!d.complete());
    // With nothing laid out, a drop has no effect, and centring leaves both offsets at zero.
    QCOMPARE(d.deposer(F::Quotient, 0, "1").effet, Division::Effet::Rien);
    d.CentrerCases();
    QCOMPARE(d.DecalageX, 0.0);
    QCOMPARE(d.DecalageY, 0.0);
}

void TestDivisionModele::tirageSelonHasard_data() {
    QTest::addColumn<int>("hasard");
    QTest::addColumn<double>("valeurMax");
    QTest::addColumn<double>("diviseurMax");
    QTest::addColumn<double>("quotientMax");
    QTest::addColumn<int>("etapesMax");
    // Each level caps the values at 9, 99, 999 or 9999; level 4 is capped like level 3. The
    // divisor stays below the cap and the quotient within the given bound.
    QTest::newRow("9 - 1 chiffre") << 0 << 9.0 << 8.0 << 8.0 << 1;
    QTest::newRow("99") << 1 << 99.0 << 98.0 << 49.0 << 2;
    QTest::newRow("999") << 2 << 999.0 << 998.0 << 499.0 << 3;
    QTest::newRow("9999") << 3 << 9999.0 << 9998.0 << 999.0 << 3;
    QTest::newRow("99999 se comporte comme 9999") << 4 << 9999.0 << 9998.0 << 999.0 << 3;
}

void TestDivisionModele::tirageSelonHasard() {
    QFETCH(int, hasard);
    QFETCH(double, valeurMax);
    QFETCH(double, diviseurMax);
    QFETCH(double, quotientMax);
    QFETCH(int, etapesMax);
    QCOMPARE(valeurMaxDivision(hasard), valeurMax);
    // A fixed seed per level makes the 3000 draws repeat from run to run.
    QRandomGenerator gen(20261213u + quint32(hasard));
    const Hasard h = [&gen] { return gen.generateDouble(); };
    double plusGrandDiviseur = 0, plusGrandQuotient = 0;
    for (int n = 0; n < 3000; ++n) {
        // No imposed list is passed, so every operation comes from the draw `h`.
        const OperationDivision op = tirerDivision(false, EnregMagneto(), nullptr, 3, hasard, h);
        QVERIFY(op.valide());
        QCOMPARE(op.valeurMax, valeurMax);
        QVERIFY(op.diviseur >= 1 && op.diviseur <= diviseurMax);
        QVERIFY2(op.quotient >= 1 && op.quotient <= quotientMax,
                 qPrintable(QString::number(op.quotient)));
        const QString q = QString::number(qint64(op.quotient));
        // A drawn quotient never contains a 0 digit.
        QVERIFY2(!q.contains('0'), qPrintable(q));
        QVERIFY(nombreChiffres(op.dividende()) <= 7);
        // At level 0 both the divisor and the quotient are at most 8, so the dividend is at most
        // 64.
        if (hasard == 0) QVERIFY(op.dividende() <= 64);
        Division d;
        QVERIFY(d.disposer(op.diviseur, op.quotient));
        QVERIFY(d.etapes() <= etapesMax);
        plusGrandDiviseur = std::max(plusGrandDiviseur, op.diviseur);
        plusGrandQuotient = std::max(plusGrandQuotient, op.quotient);
    }
    // The draws do reach up towards their bounds.
    QVERIFY(plusGrandDiviseur > diviseurMax * 0.9);
    QVERIFY(plusGrandQuotient > quotientMax * 0.5);
}

// Scripted draws: r for the divisor, then r1, r2 for d = Int(r2 x r1 x ValeurMax)
// until the quotient ValeurMax mod d is kept.
void TestDivisionModele::reglesDuTirage_data() {
    QTest::addColumn<double>("valeurMax");
    QTest::addColumn<QList<double>>("tirages");
    QTest::addColumn<double>("diviseur");
    QTest::addColumn<double>("quotient");
    // `r2` inverts the formula: it gives the draw that makes r2 × r1 × vmax equal d + 0.5. The
    // half makes truncation land on d despite rounding. For d = 50 the product is 50.5, so d = 50
    // and 99 mod 50 = 49.
    auto r2 = [](double d, double r1, double vmax) { return (d + 0.5) / (r1 * vmax); };
    QTest::newRow("diviseur 0 tire a nouveau, quotient de 1 a 8")
        << 9.0 << QList<double>{0.05, 0.5, 0.05, 0.95} << 4.0 << 8.0;
    QTest::newRow("d = 50 donne 49")
        << 99.0 << QList<double>{0.3, 0.99, r2(50, 0.99, 99)} << 29.0 << 49.0;
    QTest::newRow("d = 7 donne 1")
        << 99.0 << QList<double>{0.3, 0.99, r2(7, 0.99, 99)} << 29.0 << 1.0;
    // 99 mod 33 = 0 is rejected, and only the r1, r2 pair is drawn again: the divisor stays 29.
    QTest::newRow("d = 33 donne 0, tire a nouveau")
        << 99.0 << QList<double>{0.3, 0.99, r2(33, 0.99, 99), 0.99, r2(50, 0.99, 99)} << 29.0
        << 49.0;
    // 0.5 × 0.001 × 99 = 0.0495 truncates to d = 0, so the pair is drawn again, and d = 7 gives 99
    // mod 7 = 1.
    QTest::newRow("d = 0 tire a nouveau")
        << 99.0 << QList<double>{0.3, 0.001, 0.5, 0.99, r2(7, 0.99, 99)} << 29.0 << 1.0;
    QTest::newRow("un zero dans le quotient (999 mod 989 = 10), tire a nouveau")
        << 999.0 << QList<double>{0.5, 0.999, r2(989, 0.999, 999), 0.999, r2(100, 0.999, 999)}
        << 499.0 << 99.0;
    QTest::newRow("quatre chiffres (9999 mod 5000 = 4999), tire a nouveau")
        << 9999.0
        << QList<double>{0.5, 0.9999, r2(5000, 0.9999, 9999), 0.9999, r2(1000, 0.9999, 9999)}
        << 4999.0 << 999.0;
}

void TestDivisionModele::reglesDuTirage() {
    QFETCH(double, valeurMax);
    QFETCH(QList<double>, tirages);
    QFETCH(double, diviseur);
    QFETCH(double, quotient);
    const auto [dv, q] = genererDivision(valeurMax, suite(tirages));
    QCOMPARE(dv, diviseur);
    QCOMPARE(q, quotient);
}

void TestDivisionModele::generateurCasseNeBloquePas() {
    // A generator stuck at 0 gives the smallest division instead of hanging.
    for (double vmax : {9.0, 99.0, 9999.0}) {
        // Even when every draw is 0, the smallest division 1 : 1 comes back instead of an endless
        // redraw.
        const auto [dv, q] = genererDivision(vmax, [] { return 0.0; });
        QCOMPARE(dv, 1.0);
        QCOMPARE(q, 1.0);
    }
}

void TestDivisionModele::sourceImposee_data() {
    QTest::addColumn<QString>("valeur1");
    QTest::addColumn<QString>("valeur2");
    QTest::addColumn<bool>("valide");
    QTest::addColumn<double>("diviseur");
    QTest::addColumn<double>("quotient");
    QTest::addColumn<int>("lignes");
    // The `lignes` column matches the number of digits typed as divisor: 1 for "9", 2 for "12" and
    // 0 for an empty one.
    QTest::newRow("1053 : 9") << "1053"
                              << "9" << true << 9.0 << 117.0 << 1;
    QTest::newRow("125 : 5") << "125"
                             << "5" << true << 5.0 << 25.0 << 1;
    QTest::newRow("144 : 12") << "144"
                              << "12" << true << 12.0 << 12.0 << 2;
    QTest::newRow("diviseur 0") << "125"
                                << "0" << false << 0.0 << 0.0 << 1;
    // A refused row keeps the parsed divisor but a quotient of 0, so `disposer` refuses it as
    // well.
    QTest::newRow("pas entiere") << "124"
                                 << "5" << false << 5.0 << 0.0 << 1;
    QTest::newRow("trop grande") << "123456789"
                                 << "3" << false << 3.0 << 0.0 << 1;
    QTest::newRow("diviseur vide") << "12"
                                   << "" << false << 0.0 << 0.0 << 0;
    QTest::newRow("texte") << "abc"
                           << "3" << false << 3.0 << 0.0 << 1;
}

void TestDivisionModele::sourceImposee() {
    QFETCH(QString, valeur1);
    QFETCH(QString, valeur2);
    QFETCH(bool, valide);
    QFETCH(double, diviseur);
    QFETCH(double, quotient);
    QFETCH(int, lignes);
    ListeImposee liste;
    // The first row is an addition, so index 1 selects the division row.
    liste.ajouter("Addition", "1", "2");
    liste.ajouter("Division", valeur1, valeur2);
    liste.selectionner(1);
    // The draw is never used for an imposed row.
    const OperationDivision op =
        tirerDivision(false, EnregMagneto(), &liste, 4, 2, [] { return 0.5; });
    QCOMPARE(op.source, SourceOperation::Imposee);
    QCOMPARE(op.valide(), valide);
    // An imposed row counts as a new operation only when it is valid.
    QCOMPARE(op.nouvelle(), valide);
    QCOMPARE(op.diviseur, diviseur);
    QCOMPARE(op.quotient, quotient);
    QCOMPARE(op.nombreLignes, lignes);
    // The upper value follows the number of lines and not the level argument.
    QCOMPARE(op.valeurMax, valeurDeTaille(lignes));
    if (!valide) {
        QVERIFY2(op.refus.startsWith("La division de "), qPrintable(op.refus));
        QVERIFY(op.refus.contains(" ne peut pas être posée : "));
    }
    Division d;
    QCOMPARE(d.disposer(op.diviseur, op.quotient), valide);
}

void TestDivisionModele::sourceProjection_data() {
    QTest::addColumn<double>("diviseur");
    QTest::addColumn<double>("quotient");
    QTest::addColumn<bool>("valide");
    QTest::newRow("9 x 117") << 9.0 << 117.0 << true;
    QTest::newRow("diviseur 0") << 0.0 << 12.0 << false;
    QTest::newRow("quotient decimal") << 4.0 << 2.5 << false;
    QTest::newRow("quotient 0") << 4.0 << 0.0 << false;
}

void TestDivisionModele::sourceProjection() {
    QFETCH(double, diviseur);
    QFETCH(double, quotient);
    QFETCH(bool, valide);
    EnregMagneto e;
    // The record stores the divisor in `Operande[0]` and the quotient in `Operande[1]`; both come
    // back unchanged.
    e.Operande[0] = diviseur;
    e.Operande[1] = quotient;
    e.nLigne = 3;
    e.nTaille = 4;
    ListeImposee liste;
    liste.ajouter("Division", "8", "2");
    liste.selectionner(0);
    // With the first argument true, the recorded operation wins over the selected list row 8 : 2,
    // and the line count comes from `nLigne` rather than from the argument 2.
    const OperationDivision op = tirerDivision(true, e, &liste, 2, 0, [] { return 0.5; });
    QCOMPARE(op.source, SourceOperation::Projection);
    // A replayed operation is never counted as new, valid or not.
    QVERIFY(!op.nouvelle());
    QCOMPARE(op.valide(), valide);
    QCOMPARE(op.diviseur, diviseur);
    QCOMPARE(op.quotient, quotient);
    QCOMPARE(op.nombreLignes, 3);
    QCOMPARE(op.valeurMax, 1000.0);
}

void TestDivisionModele::consigne() {
    // The dividend and divisor are spelled out in French words, with hyphens between tens and
    // units.
    QCOMPARE(consigneDivision(1053, 9), QString("Divise mille cinquante-trois par neuf."));
    QCOMPARE(consigneDivision(144, 12), QString("Divise cent quarante-quatre par douze."));
}

// Drops on 1053 : 9 (16 answer cells), as "famille index tag" steps.
void TestDivisionModele::compteDesCases_data() {
    QTest::addColumn<QStringList>("depots");
    QTest::addColumn<int>("nbCases");
    QTest::addColumn<int>("justes");
    // The values are `Effet` cast to int, so they can sit in a data row.
    QTest::addColumn<int>("effet"); // of the last drop
    QTest::addColumn<bool>("nouvelle");
    QTest::addColumn<bool>("couverte");
    using E = Division::Effet;
    // 117 starts with 1, so "q 0 1" is right and one of 16 missing cells is filled.
    QTest::newRow("un juste") << QStringList{"q 0 1"} << 15 << 1 << int(E::Juste) << true << false;
    QTest::newRow("un faux") << QStringList{"q 0 4"} << 16 << 0 << int(E::Faux) << false << false;
    // A second right drop on the same cell changes no count and is not `nouvelle`.
    QTest::newRow("juste deux fois ne compte qu'une")
        << QStringList{"q 0 1", "q 0 1"} << 15 << 1 << int(E::Juste) << false << false;
    // Index 13 is row 1 column 5, the "1" of "015".
    QTest::newRow("juste trois fois sur inter")
        << QStringList{"i 13 1", "i 13 1", "i 13 1"} << 15 << 1 << int(E::Juste) << false << false;
    QTest::newRow("faux puis juste")
        << QStringList{"q 1 3", "q 1 1"} << 15 << 1 << int(E::Juste) << true << false;
    // Covering the right 7 of quotient cell 2 with a 6 makes it missing again: `NbCases` goes back
    // to 16, `Justes` stays at 1 and the drop is reported as `couverte`.
    QTest::newRow("couvrir un juste le recompte")
        << QStringList{"q 2 7", "q 2 6"} << 16 << 1 << int(E::Faux) << false << true;
    // Making it right again counts a second time in `Justes`, so `Justes` counts each change to
    // right, not each cell.
    QTest::newRow("couvrir puis juste a nouveau")
        << QStringList{"q 2 7", "q 2 6", "q 2 7"} << 15 << 2 << int(E::Juste) << true << false;
    // "C" empties a quotient cell. On a right cell that is a covering, so 16 cells are missing
    // again.
    QTest::newRow("C vide un quotient juste et le recompte")
        << QStringList{"q 0 1", "q 0 C"} << 16 << 1 << int(E::Vide) << false << true;
    // "P" also empties a quotient cell; on a wrong cell nothing was counted, so nothing is
    // reported as covered.
    QTest::newRow("P vide un quotient faux sans compter")
        << QStringList{"q 0 5", "q 0 P"} << 16 << 0 << int(E::Vide) << false << false;
    // On an `inter` cell, "C" has no effect, and the right digit stays counted.
    QTest::newRow("C sur inter ne change rien")
        << QStringList{"i 13 1", "i 13 C"} << 15 << 1 << int(E::Rien) << false << false;
    QTest::newRow("chiffre abaisse: 5 sous la colonne 6")
        << QStringList{"i 14 5"} << 15 << 1 << int(E::Juste) << true << false;
    // Index 8 is row 1 column 0, which 1053 : 9 leaves unused, so the drop is ignored.
    QTest::newRow("case inutilisee")
        << QStringList{"i 8 1"} << 16 << 0 << int(E::Rien) << false << false;
    QTest::newRow("quotient au-dela du nombre")
        << QStringList{"q 3 1"} << 16 << 0 << int(E::Rien) << false << false;
    QTest::newRow("dividende") << QStringList{"d 4 1"} << 16 << 0 << int(E::Rien) << false << false;
    QTest::newRow("etiquette inconnue")
        << QStringList{"q 0 X"} << 16 << 0 << int(E::Rien) << false << false;
}

void TestDivisionModele::compteDesCases() {
    QFETCH(QStringList, depots);
    QFETCH(int, nbCases);
    QFETCH(int, justes);
    QFETCH(int, effet);
    QFETCH(bool, nouvelle);
    QFETCH(bool, couverte);
    Division d;
    QVERIFY(d.disposer(9, 117));
    Division::Depot dernier;
    for (const QString& pas : depots) {
        const QStringList p = pas.split(' ');
        // Any letter other than q or i addresses the dividend.
        const F f = p[0] == "q" ? F::Quotient : p[0] == "i" ? F::Inter : F::Dividende;
        dernier = d.deposer(f, p[1].toInt(), p[2]);
        // After each drop, the model's running count must match the count rebuilt from the cells.
        QCOMPARE(d.NbCases, recompte(d));
    }
    QCOMPARE(d.NbCases, nbCases);
    QCOMPARE(d.Justes, justes);
    QCOMPARE(int(dernier.effet), effet);
    QCOMPARE(dernier.nouvelle, nouvelle);
    QCOMPARE(dernier.couverte, couverte);
}

void TestDivisionModele::compteSousDepotsAuHasard() {
    // Whatever the drops, NbCases is the number of answer cells without their
    // right digit, and reaches 0 only when all of them hold it.
    QRandomGenerator gen(7);
    const QStringList tags{"0", "1", "2", "3", "5", "6", "7", "9", "C", "P"};
    // The three layouts are one worked example, the largest that fits and a two-digit divisor.
    for (const auto& [dv, q] : {std::pair{9.0, 117.0}, {9999.0, 9999.0}, {12.0, 12.0}}) {
        Division d;
        QVERIFY(d.disposer(dv, q));
        QList<std::pair<F, int>> reponses;
        for (F f : {F::Quotient, F::Inter})
            for (int i = 0; i < Division::nombre(f); ++i)
                if (d.estReponse(f, i)) reponses.append({f, i});
        int atteintZero = 0;
        for (int n = 0; n < 4000; ++n) {
            const auto [f, i] = reponses[gen.bounded(int(reponses.size()))];
            // Mostly right digits, so that the count does reach 0 now and then.
            const QString tag = gen.bounded(40) == 0 ? tags[gen.bounded(int(tags.size()))]
                                                     : QString(d.cellule(f, i).tag);
            d.deposer(f, i, tag);
            QCOMPARE(d.NbCases, recompte(d));
            QVERIFY(d.NbCases >= 0);
            if (d.NbCases == 0) ++atteintZero;
        }
        // Every answer cell must at some point hold its right digit, or 0 is never reached.
        QVERIFY(atteintZero > 0);
    }
}

// The suite runs without a GUI application. The moc output is included because `Q_OBJECT` is
// declared in this source file.
QTEST_GUILESS_MAIN(TestDivisionModele)
#include "tst_division_modele.moc"
