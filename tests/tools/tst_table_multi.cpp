/*
 * Tests the multiplication table in two layers. LignesTable builds nine lines of five cells for a
 * table number, and table numbers outside 1..9 are shown as the nearest table. The frmTableMulti
 * window puts those lines in a QTableWidget and switches them through a combo of the nine tables.
 * Its test checks the title, the combo, the alignment of the cells and that the grid shows whole,
 * without scrolling.
 */
#include "tools/frmTableMulti.h"
#include "tools/model/TableMulti.h"

#include <QComboBox>
#include <QTableWidget>
#include <QtTest>

using namespace tv;

// Both slots run without shared state.
class TestTableMulti : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lignes_data();
    void lignes();
    void fenetre();
};

// Each line reads n, x, k, =, n x k with a blank before every number.
void TestTableMulti::lignes_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("tableMontree");
    for (int n = 1; n <= 9; ++n)
        QTest::addRow("%d", n) << n << n;
    // Out-of-range tables are clamped: 0 shows table 1 and 12 shows table 9.
    QTest::newRow("below") << 0 << 1;
    QTest::newRow("above") << 12 << 9;
}

void TestTableMulti::lignes() {
    QFETCH(int, table);
    QFETCH(int, tableMontree);
    const QList<QStringList> l = LignesTable(table);
    QCOMPARE(l.size(), 9);
    for (int k = 1; k <= 9; ++k) {
        const QStringList& ligne = l[k - 1];
        QCOMPARE(ligne.size(), 5);
        QCOMPARE(ligne[0], " " + QString::number(tableMontree));
        QCOMPARE(ligne[1], QStringLiteral("x"));
        QCOMPARE(ligne[2], " " + QString::number(k));
        QCOMPARE(ligne[3], QStringLiteral("="));
        QCOMPARE(ligne[4], " " + QString::number(tableMontree * k));
        // Because of the clamping no product goes beyond 9 × 9 = 81.
        QVERIFY(tableMontree * k <= 81);
    }
}

// Table 1 on opening; choosing "7" shows seven times 1 to 9.
void TestTableMulti::fenetre() {
    frmTableMulti w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Tables des Multiplications"));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w.ComboTable->count(), 9);
    QCOMPARE(w.ComboTable->itemText(0), QStringLiteral("1"));
    QCOMPARE(w.ComboTable->itemText(8), QStringLiteral("9"));
    QCOMPARE(w.ComboTable->currentText(), QStringLiteral("1"));
    QCOMPARE(w.MSFlexGrid1->rowCount(), 9);
    QCOMPARE(w.MSFlexGrid1->columnCount(), 5);
    // A fixed-pitch font keeps the blank-led numbers lined up from one row to the next.
    QVERIFY(QFontInfo(w.MSFlexGrid1->font()).fixedPitch());
    const auto ligne = [&](int r) {
        QStringList t;
        for (int c = 0; c < 5; ++c)
            t << w.MSFlexGrid1->item(r, c)->text();
        return t;
    };
    QCOMPARE(ligne(8), (QStringList{" 1", "x", " 9", "=", " 9"}));
    // Results are aligned left while the factors are centred.
    QCOMPARE(w.MSFlexGrid1->item(8, 4)->textAlignment() & Qt::AlignHorizontal_Mask,
             int(Qt::AlignLeft));
    QCOMPARE(w.MSFlexGrid1->item(8, 2)->textAlignment() & Qt::AlignHorizontal_Mask,
             int(Qt::AlignHCenter));
    QVERIFY(w.MSFlexGrid1->columnWidth(4) > w.MSFlexGrid1->columnWidth(3));
    // The nine lines and five columns show whole, without scrolling, and the
    // columns fill the grid's width.
    w.show();
    const QSize vue = w.MSFlexGrid1->viewport()->size();
    int largeur = 0, hauteur = 0;
    for (int c = 0; c < 5; ++c)
        largeur += w.MSFlexGrid1->columnWidth(c);
    for (int r = 0; r < 9; ++r)
        hauteur += w.MSFlexGrid1->rowHeight(r);
    // The columns must fill the viewport to within 5 pixels without going beyond it.
    QVERIFY2(largeur <= vue.width() && largeur >= vue.width() - 5,
             qPrintable(QString("%1 / %2").arg(largeur).arg(vue.width())));
    QVERIFY2(hauteur <= vue.height(),
             qPrintable(QString("%1 / %2").arg(hauteur).arg(vue.height())));
    // Keeps the window no wider than 2520 / 15 + 40 = 208 pixels.
    QVERIFY(w.width() <= 2520 / 15 + 40);
    // Index 6 is the item "7", since the items run from "1" to "9".
    w.ComboTable->setCurrentIndex(6);
    QCOMPARE(ligne(0), (QStringList{" 7", "x", " 1", "=", " 7"}));
    QCOMPARE(ligne(8), (QStringList{" 7", "x", " 9", "=", " 63"}));
}

QTEST_MAIN(TestTableMulti)
#include "tst_table_multi.moc"
