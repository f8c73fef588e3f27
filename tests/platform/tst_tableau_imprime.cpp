#include "platform/TableauImprime.h"

#include <QtTest>

using namespace tv;

// A printed table split into pages: rows that do not fit go on, the columns
// that do not fit go on further pages with the fixed ones repeated.
class TestTableauImprime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoupage_data();
    void decoupage();
};

void TestTableauImprime::decoupage_data() {
    QTest::addColumn<QList<double>>("largeurs");
    QTest::addColumn<int>("fixes");
    QTest::addColumn<int>("rangees");
    QTest::addColumn<double>("dispo");
    QTest::addColumn<int>("parPage");
    QTest::addColumn<QList<int>>("groupes");
    QTest::addColumn<QList<QList<int>>>("bandes"); // the columns after the fixed ones
    QTest::addColumn<QList<int>>("premieres");     // first row of each piece

    QList<double> grille{7, 21, 21, 7};
    QList<int> groupes{-1, -1, -1, -1};
    for (int g = 0; g < 4; ++g) {
        grille << 16 << 13 << 9 << 9 << 9 << 9 << 9;
        for (int c = 0; c < 7; ++c)
            groupes << g;
    }
    // 56 mm of names, 74 mm a result's group: two groups across a landscape
    // page, one across a portrait page; a group is never cut.
    QTest::newRow("grille en paysage")
        << grille << 4 << 25 << 267.0 << 40 << groupes
        << QList<QList<int>>{{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                             {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}}
        << QList<int>{0, 0};
    QTest::newRow("grille en portrait") << grille << 4 << 25 << 180.0 << 40 << groupes
                                        << QList<QList<int>>{{4, 5, 6, 7, 8, 9, 10},
                                                             {11, 12, 13, 14, 15, 16, 17},
                                                             {18, 19, 20, 21, 22, 23, 24},
                                                             {25, 26, 27, 28, 29, 30, 31}}
                                        << QList<int>{0, 0, 0, 0};
    QTest::newRow("grille sans groupes")
        << grille << 4 << 25 << 180.0 << 40 << QList<int>{}
        << QList<QList<int>>{{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                             {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
                             {26, 27, 28, 29, 30, 31}}
        << QList<int>{0, 0, 0};
    QTest::newRow("trop de rangées")
        << QList<double>{20, 30, 30} << 1 << 95 << 180.0 << 40 << QList<int>{}
        << QList<QList<int>>{{1, 2}} << QList<int>{0, 40, 80};
    QTest::newRow("colonne plus large que la page")
        << QList<double>{50, 150, 20} << 1 << 3 << 100.0 << 40 << QList<int>{}
        << QList<QList<int>>{{1}, {2}} << QList<int>{0, 0};
    QTest::newRow("sans colonne fixe")
        << QList<double>{60, 60, 60, 60} << 0 << 2 << 130.0 << 40 << QList<int>{}
        << QList<QList<int>>{{0, 1}, {2, 3}} << QList<int>{0, 0};
    QTest::newRow("aucune rangée") << QList<double>{20, 30} << 1 << 0 << 180.0 << 40 << QList<int>{}
                                   << QList<QList<int>>{{1}} << QList<int>{0};
}

void TestTableauImprime::decoupage() {
    QFETCH(QList<double>, largeurs);
    QFETCH(int, fixes);
    QFETCH(int, rangees);
    QFETCH(double, dispo);
    QFETCH(int, parPage);
    QFETCH(QList<int>, groupes);
    QFETCH(QList<QList<int>>, bandes);
    QFETCH(QList<int>, premieres);

    const QList<MorceauTableau> pages =
        decouperTableau(largeurs, fixes, rangees, dispo, parPage, groupes);
    QList<int> fixesAttendues;
    for (int c = 0; c < fixes; ++c)
        fixesAttendues << c;
    QList<QList<int>> vues;
    QList<int> debuts;
    QMap<int, int> lignesParBande;
    for (const MorceauTableau& m : pages) {
        QCOMPARE(m.colonnes.mid(0, fixes), fixesAttendues);
        const QList<int> bande = m.colonnes.mid(fixes);
        if (vues.isEmpty() || vues.last() != bande) vues << bande;
        debuts << m.premiereRangee;
        QVERIFY(m.rangees <= parPage);
        lignesParBande[int(vues.size())] += m.rangees;
        // A piece holds on its page, unless one column alone is wider.
        double l = 0;
        for (int c : m.colonnes)
            l += largeurs[c];
        QVERIFY(l <= dispo || bande.size() == 1);
    }
    QCOMPARE(vues, bandes);
    QCOMPARE(debuts, premieres);
    // Every row is printed once in every band.
    for (int b = 1; b <= bandes.size(); ++b)
        QCOMPARE(lignesParBande[b], rangees);
}

QTEST_MAIN(TestTableauImprime)
#include "tst_tableau_imprime.moc"
