#include "Bac.h"
#include "core/Etat.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "platform/Impression.h"
#include "pupils/ImpressionFiche.h"
#include "pupils/frmProgression.h"
#include "pupils/model/ProgressionNotes.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QtTest>

using namespace tv;

namespace {

QDateTime le(int jour, int mois, int heure = 10) {
    return QDateTime(QDate(2026, mois, jour), QTime(heure, 0));
}

void poser(FicheEleve& f, int index, int module, int note, const QDateTime& fin) {
    ResultatEleve& r = f.Resultats[size_t(index)];
    r.Module = quint8(module);
    r.Note = quint8(note);
    r.Niveau = 2;
    r.NbOpe = 10;
    r.NbSol = 12;
    r.NbErr = 3;
    r.Fin = fin.isValid() ? versJours(fin) : 0;
    r.Debut = r.Fin - 0.01;
    f.DernierResultat = qint16(std::max<int>(f.DernierResultat, index));
}

// A pupil's results: two additions stored out of date order, a free slot with
// a mark, a division, a multiplication after a gap of free slots, and two
// entries that cannot go on the chart (no end date, a mark of 25).
FicheEleve fixture() {
    FicheEleve f;
    f.Nom = "MARTIN";
    f.Prenom = "Léa";
    f.Classe = "CE1";
    f.DernierResultat = -1;
    poser(f, 0, 1, 16, le(10, 1));
    poser(f, 1, 0, 5, le(11, 1)); // a free slot, whatever it holds
    poser(f, 2, 4, 12, le(12, 1));
    poser(f, 3, 1, 10, le(5, 1));
    poser(f, 4, 1, 14, QDateTime());
    poser(f, 5, 2, 25, le(13, 1));
    poser(f, 10, 3, 18, le(20, 1, 16));
    return f;
}

} // namespace

// The progress chart of the result card: its series built from a pupil's
// results, the chart drawn from them, and the card's printing.
class TestProgressionNotes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seriesDepuisLesResultats();
    void graphiqueSuitLesSeries();
    void uneSeuleDateOuAucune();
    void impressionEtPdf();
    void notesEcarteesDites_data();
    void notesEcarteesDites();
    void fermerFermeLeCadre();
};

void TestProgressionNotes::seriesDepuisLesResultats() {
    const ProgressionNotes p = progressionNotes(fixture());
    QCOMPARE(p.series.size(), 3);
    QCOMPARE(p.series[0].nom, QString("Addition"));
    QCOMPARE(p.series[1].nom, QString("Multiplication"));
    QCOMPARE(p.series[2].nom, QString("Division"));
    // In date order, whatever the entries' order.
    QCOMPARE(p.series[0].points.size(), 2);
    QCOMPARE(p.series[0].points[0].date, le(5, 1));
    QCOMPARE(p.series[0].points[0].note, 10);
    QCOMPARE(p.series[0].points[0].index, 3);
    QCOMPARE(p.series[0].points[1].note, 16);
    QCOMPARE(p.series[0].moyenne(), 13.0);
    QCOMPARE(p.series[1].points[0].date, le(20, 1, 16));
    QCOMPARE(p.series[1].points[0].index, 10);
    QCOMPARE(p.ecartees, 2);
    QCOMPARE(p.sansDate, 1);
    QCOMPARE(p.horsBareme, 1);
    QCOMPARE(p.phraseEcartees(),
             QString("2 résultats laissés de côté : 1 sans date, 1 avec une note au-dessus "
                     "de 20."));
    QCOMPARE(p.debut, le(5, 1));
    QCOMPARE(p.fin, le(20, 1, 16));

    QList<int> notes;
    for (const auto& [module, point] : p.chronologie())
        notes << module * 100 + point.note;
    QCOMPARE(notes, (QList<int>{110, 116, 412, 318}));

    const TableauImprime t = tableauResultats(fixture(), p);
    QCOMPARE(t.rangees.size(), 4);
    QCOMPARE(t.rangees[0], (QStringList{"05/01/2026 10:00", "Addition", "10", "2", "10", "12/3"}));
    const TableauImprime m = tableauModules(fixture(), p);
    QCOMPARE(m.rangees.size(), 3);
    // The card's counts are the window's: the undated addition is left out of
    // both (it used to be counted on paper only).
    QCOMPARE(m.rangees[0], (QStringList{"Addition", "2", "13,0", "10", "16"}));
}

void TestProgressionNotes::graphiqueSuitLesSeries() {
    const ProgressionNotes p = progressionNotes(fixture());
    std::unique_ptr<QChart> chart(graphiqueProgression(p));
    const auto series = chart->series();
    QCOMPARE(series.size(), 3);
    for (int i = 0; i < series.size(); ++i) {
        auto* ligne = qobject_cast<QLineSeries*>(series[i]);
        QVERIFY(ligne);
        QCOMPARE(ligne->name(), p.series[i].nom);
        QCOMPARE(ligne->count(), p.series[i].points.size());
        for (int j = 0; j < ligne->count(); ++j) {
            QCOMPARE(qint64(ligne->at(j).x()), p.series[i].points[j].date.toMSecsSinceEpoch());
            QCOMPARE(ligne->at(j).y(), double(p.series[i].points[j].note));
        }
    }
    auto* axeX = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* axeY = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(axeX && axeY);
    // Room around the first and last dates and around 0 and 20: no dot is cut
    // in half by the plot's edge.
    QVERIFY(axeX->min() < p.debut);
    QVERIFY(axeX->max() > p.fin);
    QVERIFY(axeY->min() < 0.0);
    QVERIFY(axeY->max() > 20.0);
    QCOMPARE(axeY->tickAnchor(), 0.0);
    QCOMPARE(axeY->tickInterval(), 5.0);
}

void TestProgressionNotes::uneSeuleDateOuAucune() {
    FicheEleve f;
    poser(f, 0, 2, 15, le(8, 3, 12));
    const ProgressionNotes p = progressionNotes(f);
    QCOMPARE(p.series.size(), 1);
    // One date: a whole day around it, so that the axis has a width.
    QCOMPARE(p.debut, le(8, 3, 0));
    QCOMPARE(p.fin, le(9, 3, 0));

    const ProgressionNotes rien = progressionNotes(FicheEleve{});
    QVERIFY(rien.vide());
    QCOMPARE(rien.ecartees, 0);
    std::unique_ptr<QChart> chart(graphiqueProgression(rien));
    QVERIFY(chart->series().isEmpty());
}

void TestProgressionNotes::impressionEtPdf() {
    test::Bac bac;
    Etat etat;
    FicheEleve f = fixture();
    // Enough results for the table to go on a second page.
    for (int i = 20; i < 120; ++i)
        poser(f, i, 1 + i % 4, i % 21, le(1 + i % 28, 2 + i / 28));
    frmProgression w(etat, f);
    QCOMPARE(w.windowTitle(), QString("Progression de MARTIN Léa"));
    QCOMPARE(w.Tableau->rowCount(), 104);

    ImpressionScriptee impression;
    impression.dossierPdf = bac.dossier();
    w.Imprimer->click();
    QCOMPARE(impression.titres, QStringList{"Fiche résultats de MARTIN Léa"});
    QCOMPARE(impression.fichiers.size(), 1);

    DialoguesScriptes dlg;
    dlg.textes << bac.chemin("fiche.pdf");
    w.ExporterPdf->click();
    QFile pdf(bac.chemin("fiche.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray octets = pdf.readAll();
    QVERIFY(octets.startsWith("%PDF"));
    const int n = int(QString::fromLatin1(octets).count(QRegularExpression("/Type\\s*/Page[^s]")));
    QVERIFY2(n >= 2, qPrintable(QString::number(n)));
    QVERIFY(etat.status().contains("fiche.pdf"));
}

// One rule for the window and the printed card: a mark above 20 and a result
// without a date are left out of both, and both say how many.
void TestProgressionNotes::notesEcarteesDites_data() {
    QTest::addColumn<QList<int>>("notes"); // additions; a negative mark: no date
    QTest::addColumn<QString>("resume");
    QTest::addColumn<QStringList>("module");
    QTest::newRow("11 et 25") << QList<int>{11, 25}
                              << "Addition : 1 note, moyenne 11,0.\n1 résultat laissé de côté : "
                                 "1 avec une note au-dessus de 20."
                              << QStringList{"Addition", "1", "11,0", "11", "11"};
    QTest::newRow("sans date") << QList<int>{8, -14, 12}
                               << "Addition : 2 notes, moyenne 10,0.\n1 résultat laissé de "
                                  "côté : 1 sans date."
                               << QStringList{"Addition", "2", "10,0", "8", "12"};
    QTest::newRow("tout écarté") << QList<int>{-3, 21}
                                 << "Aucun résultat évalué.\n2 résultats laissés de côté : 1 "
                                    "sans date, 1 avec une note au-dessus de 20."
                                 << QStringList{};
}

void TestProgressionNotes::notesEcarteesDites() {
    QFETCH(QList<int>, notes);
    QFETCH(QString, resume);
    QFETCH(QStringList, module);
    test::Bac bac;
    Etat etat;
    FicheEleve f;
    f.Nom = "MARTIN";
    for (int i = 0; i < notes.size(); ++i)
        poser(f, i, 1, std::abs(notes[i]), notes[i] < 0 ? QDateTime() : le(1 + i, 3));
    frmProgression w(etat, f);
    QCOMPARE(w.Resume->text(), resume);
    QCOMPARE(w.Resume->accessibleName(), resume);
    const TableauImprime t = tableauModules(f, w.progression());
    QCOMPARE(t.rangees.value(0), module);
}

// "Fermer" in the main window's work area closes the frame too: no empty grey
// frame is left over the result card.
void TestProgressionNotes::fermerFermeLeCadre() {
    test::Bac bac;
    Etat etat;
    QMdiArea zone;
    auto* w = new frmProgression(etat, fixture());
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

QTEST_MAIN(TestProgressionNotes)
#include "tst_progression_notes.moc"
