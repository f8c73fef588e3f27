/*
 * Checks the keyboard focus that moves over keypad cells. It covers which keys stand for a tile or
 * a direction, and how FocusClavier picks, keeps and moves its current cell as cell lists are
 * given. Cells come from c() on a grid, so left, right, up and down match real positions. nom()
 * turns the focus into text, so a failed comparison shows which cell held it.
 */
#include "arithmetic/model/FocusClavier.h"

#include <QtTest>

using namespace tv;

namespace {
// A cell of family f at column x (0 = leftmost) of row y, 60 x 80 units.
CaseClavier c(const QString& f, int i, int x, int y) {
    // Columns are 62 apart and rows 90, leaving a gap of 2 between neighbours and 10 between rows;
    // c("resultat", 9, 1, 0) spans 162..222 across and 300..380 down.
    return {f, i, QRectF(100 + 62 * x, 300 + 90 * y, 60, 80)};
}
QString nom(const std::optional<CaseClavier>& k) {
    // An absent focus reads "aucune", so it compares unequal to every named cell.
    return k ? QStringLiteral("%1(%2)").arg(k->famille).arg(k->index) : QStringLiteral("aucune");
}
} // namespace

class TestFocusClavier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void touches_data();
    void touches();
    void sansCase();
    void laCaseDemeureOuRevientAuDebut();
    void uneSeuleFamille();
    void casesSansTaille();
};

// What each key stands for: a keypad tile, or a direction of the focus.
void TestFocusClavier::touches_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("direction"); // -1: none
    // Qt's codes for the digit keys follow each other, so Key_0 + i is the key for digit i and
    // must map to tile i.
    for (int i = 0; i <= 9; ++i)
        QTest::addRow("digit %d", i) << int(Qt::Key_0) + i << i << -1;
    // Both erasing keys lead to tile 10.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 10 << -1;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 10 << -1;
    QTest::newRow("left") << int(Qt::Key_Left) << -1 << int(FocusClavier::Gauche);
    QTest::newRow("right") << int(Qt::Key_Right) << -1 << int(FocusClavier::Droite);
    QTest::newRow("up") << int(Qt::Key_Up) << -1 << int(FocusClavier::Haut);
    QTest::newRow("down") << int(Qt::Key_Down) << -1 << int(FocusClavier::Bas);
    QTest::newRow("letter C") << int(Qt::Key_C) << -1 << -1;
    QTest::newRow("minus") << int(Qt::Key_Minus) << -1 << -1;
    QTest::newRow("space") << int(Qt::Key_Space) << -1 << -1;
    // Slash and colon have the codes just below Key_0 and just above Key_9, so these rows check
    // both ends of the digit range.
    QTest::newRow("slash before 0") << int(Qt::Key_Slash) << -1 << -1;
    QTest::newRow("colon after 9") << int(Qt::Key_Colon) << -1 << -1;
}

void TestFocusClavier::touches() {
    QFETCH(int, touche);
    QFETCH(int, numero);
    QFETCH(int, direction);
    QCOMPARE(numeroPourTouche(touche), numero);
    const auto d = FocusClavier::direction(touche);
    // direction() gives an optional; no direction becomes -1 to match the column.
    QCOMPARE(d ? int(*d) : -1, direction);
}

void TestFocusClavier::sansCase() {
    // With no cell there is no focus, and every move reports failure instead of picking something.
    FocusClavier f;
    f.reinitialiser({});
    QVERIFY(!f.courante());
    QVERIFY(!f.deplacer(FocusClavier::Gauche));
    QVERIFY(!f.avancer());
    QVERIFY(!f.familleSuivante());
}

// A drop that changes which cells take answers keeps the focused cell; a cell
// that no longer takes answers gives the focus back to the first one.
void TestFocusClavier::laCaseDemeureOuRevientAuDebut() {
    const QList<CaseClavier> cases{c("resultat", 8, 0, 0), c("resultat", 9, 1, 0),
                                   c("resultat", 10, 2, 0)};
    FocusClavier f;
    f.reinitialiser(cases);
    // Here the focus starts on the rightmost cell, index 10.
    QCOMPARE(nom(f.courante()), QString("resultat(10)"));
    QVERIFY(f.deplacer(FocusClavier::Gauche));
    // Giving the same cells again keeps resultat(9), which Gauche had reached.
    f.definir(cases);
    QCOMPARE(nom(f.courante()), QString("resultat(9)"));
    // Without resultat(9) the focus falls back to the starting cell, resultat(10).
    f.definir({cases[0], cases[2]});
    QCOMPARE(nom(f.courante()), QString("resultat(10)"));
    f.definir(cases);
    // reinitialiser puts the focus back on the starting cell.
    f.reinitialiser(cases);
    QCOMPARE(nom(f.courante()), QString("resultat(10)"));
}

void TestFocusClavier::uneSeuleFamille() {
    FocusClavier f;
    f.reinitialiser({c("resultat", 9, 0, 0), c("resultat", 10, 1, 0)});
    // With one family there is no next family, and the focus stays on resultat(10).
    QVERIFY(!f.familleSuivante());
    QCOMPARE(nom(f.courante()), QString("resultat(10)"));
    QVERIFY(f.avancer());
    // avancer went from 10 to 9; past 9 there is no cell, so it fails and the focus stays put.
    QVERIFY(!f.avancer());
    QCOMPARE(nom(f.courante()), QString("resultat(9)"));
    // All cells share one row, so there is nothing above or below.
    QVERIFY(!f.deplacer(FocusClavier::Haut));
    QVERIFY(!f.deplacer(FocusClavier::Bas));
}

// Cells not laid out yet (no size) still give a focus, and moves stay safe.
void TestFocusClavier::casesSansTaille() {
    FocusClavier f;
    f.reinitialiser({{"quotient", 0, QRectF()}, {"inter", 3, QRectF()}});
    // Empty rectangles still leave the focus on the first cell given.
    QCOMPARE(nom(f.courante()), QString("quotient(0)"));
    QVERIFY(f.familleSuivante());
    QCOMPARE(nom(f.courante()), QString("inter(3)"));
    for (auto d :
         {FocusClavier::Gauche, FocusClavier::Droite, FocusClavier::Haut, FocusClavier::Bas})
        QVERIFY(!f.deplacer(d));
    // The inter family has a single cell, so advancing within it fails.
    QVERIFY(!f.avancer());
}

QTEST_APPLESS_MAIN(TestFocusClavier)
#include "tst_focus_clavier.moc"
