#include "Bac.h"
#include "core/Etat.h"
#include "lists/frmGraphiqueClasse.h"
#include "lists/model/GrilleNotes.h"
#include "lists/model/MoyennesClasse.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace tv;

namespace {

FicheEleve eleve(const QString& nom, const QList<std::pair<int, int>>& resultats) {
    FicheEleve f;
    f.Nom = nom;
    f.Prenom = "A";
    for (int i = 0; i < resultats.size(); ++i) {
        f.Resultats[size_t(i)].Module = quint8(resultats[i].first);
        f.Resultats[size_t(i)].Note = quint8(resultats[i].second);
    }
    f.DernierResultat = qint16(resultats.size() - 1);
    return f;
}

// Three pupils: one with additions and a division, one with a free slot and a
// damaged mark of 30 beside his subtraction, one without any result.
QList<FicheEleve> classe() {
    return {eleve("Martin", {{1, 12}, {1, 16}, {4, 8}}),
            eleve("Dupont", {{0, 20}, {2, 30}, {2, 11}, {1, 5}}), eleve("Nguyen", {})};
}

} // namespace

// The class's averages behind the statistics charts.
class TestGraphiqueClasse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moyennes_data();
    void moyennes();
    void graphiqueDesEleves();
    void grandeClasseEnPlusieursGraphiques();
    void fermerFermeLeCadre();
};

void TestGraphiqueClasse::moyennes_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<double>("classe");
    QTest::addColumn<QList<double>>("eleves");
    QTest::newRow("tout") << 0 << (12 + 16 + 8 + 11 + 5) / 5.0 << QList<double>{12, 8, -1};
    QTest::newRow("addition") << 1 << 11.0 << QList<double>{14, 5, -1};
    QTest::newRow("soustraction") << 2 << 11.0 << QList<double>{-1, 11, -1};
    QTest::newRow("multiplication") << 3 << -1.0 << QList<double>{-1, -1, -1};
}

void TestGraphiqueClasse::moyennes() {
    QFETCH(int, module);
    QFETCH(double, classe);
    QFETCH(QList<double>, eleves);
    const MoyennesClasse m = moyennesClasse(::classe(), module);
    QCOMPARE(m.moyenneClasse, classe);
    QCOMPARE(m.eleves.size(), eleves.size());
    for (int i = 0; i < eleves.size(); ++i)
        QCOMPARE(m.eleves[i].moyenne, eleves[i]);
    QCOMPARE(m.eleves[0].nom, QString("Martin A"));
    // Whatever the filter, the module chart shows every module.
    QCOMPARE(m.parModule[1], 11.0);
    QCOMPARE(m.parModule[2], 11.0);
    QCOMPARE(m.parModule[3], -1.0);
    QCOMPARE(m.parModule[4], 8.0);
    QCOMPARE(m.resultatsParModule[1], 3);
    QCOMPARE(m.resultatsParModule[2], 1);
}

void TestGraphiqueClasse::graphiqueDesEleves() {
    const MoyennesClasse m = moyennesClasse(classe(), 1);
    std::unique_ptr<QChart> chart(graphiqueEleves(m));
    auto* serie = qobject_cast<QHorizontalBarSeries*>(chart->series().value(0));
    QVERIFY(serie);
    QCOMPARE(serie->count(), 2);
    // The file's first pupil at the top: the axis draws its first category lowest.
    QBarSet* eleve = serie->barSets()[0];
    QBarSet* moyenne = serie->barSets()[1];
    QCOMPARE(eleve->count(), 3);
    QCOMPARE(eleve->at(2), 14.0);
    QCOMPARE(eleve->at(1), 5.0);
    QCOMPARE(eleve->at(0), 0.0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(moyenne->at(i), 11.0);
    // Nguyen has no addition: said on his name, not shown as an average of 0.
    auto* axe = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(axe);
    QCOMPARE(axe->categories(), (QStringList{"Nguyen A (pas de note)", "Dupont A", "Martin A"}));
}

// A large class goes on as many charts as it needs, every pupil once, in order.
void TestGraphiqueClasse::grandeClasseEnPlusieursGraphiques() {
    QList<FicheEleve> fiches;
    for (int i = 0; i < 30; ++i)
        fiches << eleve(QString("Élève%1").arg(i + 1, 2, 10, QChar('0')), {{1 + i % 6, i % 21}});
    const MoyennesClasse m = moyennesClasse(fiches, 0);
    QStringList vus;
    for (int premier = 0; premier < 30; premier += 22) {
        std::unique_ptr<QChart> chart(graphiqueEleves(m, premier, 22));
        auto* axe = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(axe);
        QStringList noms = axe->categories();
        std::reverse(noms.begin(), noms.end());
        vus << noms;
        QCOMPARE(chart->title(), premier == 0
                                     ? QString("Moyenne de chaque élève (Tout), élèves 1 à 22 "
                                               "sur 30")
                                     : QString("Moyenne de chaque élève (Tout), élèves 23 à 30 "
                                               "sur 30"));
    }
    QCOMPARE(vus.size(), 30);
    QCOMPARE(vus.first(), QString("Élève01 A"));
    QCOMPARE(vus.last(), QString("Élève30 A"));
    // The modules' names down the side, whole, in kind order from the top.
    std::unique_ptr<QChart> modules(graphiqueModules(m));
    auto* axe = qobject_cast<QBarCategoryAxis*>(modules->axes(Qt::Vertical).value(0));
    QVERIFY(axe);
    QCOMPARE(axe->categories(), (QStringList{"Projection", "Symétrie", "Division", "Multiplication",
                                             "Soustraction", "Addition"}));
}

// "Fermer" in the main window's work area closes the frame too.
void TestGraphiqueClasse::fermerFermeLeCadre() {
    test::Bac bac;
    Etat etat;
    QMdiArea zone;
    auto* w = new frmGraphiqueClasse(etat, GrilleNotes{}, 0);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* cadre = zone.addSubWindow(w);
    cadre->setAttribute(Qt::WA_DeleteOnClose);
    zone.show();
    cadre->show();
    QPointer<QMdiSubWindow> suivi(cadre);
    w->Fermer->click();
    QTRY_VERIFY(suivi.isNull());
    QVERIFY(zone.subWindowList().isEmpty());
}

QTEST_MAIN(TestGraphiqueClasse)
#include "tst_graphique_classe.moc"
