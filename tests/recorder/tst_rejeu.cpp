/*
 * Checks the replay rules of recorder/Rejeu.h without opening a window. The rules cover: how
 * etapeRejeu sorts a record into a cell, a segment, a pose or nothing; the seconds that
 * secondesEcart shows between two dates turned into days by versJours; the caption and date text;
 * the scan of a record file for posed records; and the Parcours cursor. Records are built by the
 * local enreg helper. Each slot builds its own objects, so the slots share no state and can run in
 * any order.
 */
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Champs.h"
#include "recorder/EnregMagneto.h"
#include "recorder/Rejeu.h"

#include <QFile>
#include <QtTest>

using namespace tv;
using namespace tv::test;

// Without this declaration QTest::addColumn and QFETCH cannot carry EtapeRejeu::Genre values
// through the data table.
Q_DECLARE_METATYPE(tv::EtapeRejeu::Genre)

namespace {
// Each int is narrowed into the record's fixed-width fields (quint8 for module, action and
// position, qint16 for valeur), so the tests keep to small values. The sixth operand, index 5, is
// the "rang" that decides the cell family for some modules.
EnregMagneto enreg(int module, int action, int position = 0, int valeur = 0,
                   std::array<double, 6> ops = {}) {
    EnregMagneto e;
    e.Module = quint8(module);
    e.Action = quint8(action);
    e.Position = quint8(position);
    e.Valeur = qint16(valeur);
    e.Operande = ops;
    return e;
}
} // namespace

// The replay's rules without any window: which cell or segment a record shows,
// the duration shown between two records, the caption, the next posed record
// and the walk of the progress bar.
class TestRejeu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void etape_data();
    void etape();
    void segmentArrondi();
    void secondes_data();
    void secondes();
    void legendeEtDate();
    void posesDuFichier();
    void parcours();
};

// The rows trace the rules module by module. Action 1 on modules 1 and 2 is always a "resultat"
// cell, whatever the rang. On module 3, rang 1 gives resultat, rang 2 gives inter and rang 0 gives
// nothing. On module 4, rang 1 gives quotient, rang 2 gives inter and rang 3 gives nothing.
// Modules 5 and 6 give segments. Action 3 is a pose except on module 0. Action 2 is a "retenue"
// only on modules 1 and 3.
void TestRejeu::etape_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("action");
    QTest::addColumn<double>("rang"); // Operande(5)
    QTest::addColumn<EtapeRejeu::Genre>("genre");
    QTest::addColumn<QString>("famille");
    QTest::newRow("addition") << 1 << 1 << 0.0 << EtapeRejeu::Case << "resultat";
    QTest::newRow("soustraction, rang ignore") << 2 << 1 << 2.0 << EtapeRejeu::Case << "resultat";
    QTest::newRow("multiplication, resultat") << 3 << 1 << 1.0 << EtapeRejeu::Case << "resultat";
    QTest::newRow("multiplication, inter") << 3 << 1 << 2.0 << EtapeRejeu::Case << "inter";
    QTest::newRow("multiplication, sans rang") << 3 << 1 << 0.0 << EtapeRejeu::Rien << "";
    QTest::newRow("division, quotient") << 4 << 1 << 1.0 << EtapeRejeu::Case << "quotient";
    QTest::newRow("division, inter") << 4 << 1 << 2.0 << EtapeRejeu::Case << "inter";
    QTest::newRow("division, rang 3") << 4 << 1 << 3.0 << EtapeRejeu::Rien << "";
    QTest::newRow("symetrie") << 5 << 1 << 0.0 << EtapeRejeu::Segment << "";
    QTest::newRow("projection") << 6 << 1 << 0.0 << EtapeRejeu::Segment << "";
    QTest::newRow("pose") << 4 << 3 << 2.0 << EtapeRejeu::Pose << "";
    QTest::newRow("module inconnu") << 9 << 1 << 1.0 << EtapeRejeu::Rien << "";
    QTest::newRow("pose de module inconnu") << 0 << 3 << 0.0 << EtapeRejeu::Rien << "";
    QTest::newRow("enregistrement complete de zeros") << 0 << 0 << 0.0 << EtapeRejeu::Rien << "";
    QTest::newRow("action inconnue") << 1 << 7 << 0.0 << EtapeRejeu::Rien << "";
    QTest::newRow("retenue, addition") << 1 << 2 << 0.0 << EtapeRejeu::Case << "retenue";
    QTest::newRow("retenue, multiplication") << 3 << 2 << 3.0 << EtapeRejeu::Case << "retenue";
    QTest::newRow("retenue, autre planche") << 4 << 2 << 1.0 << EtapeRejeu::Rien << "";
}

void TestRejeu::etape() {
    QFETCH(int, module);
    QFETCH(int, action);
    QFETCH(double, rang);
    QFETCH(EtapeRejeu::Genre, genre);
    QFETCH(QString, famille);
    // Position 9 and value 4 are fixed so that Case rows can check that both are carried into the
    // step unchanged.
    const EtapeRejeu r = etapeRejeu(enreg(module, action, 9, 4, {0, 0, 0, 0, 0, rang}));
    QCOMPARE(r.genre, genre);
    QCOMPARE(r.famille, famille);
    // Only Case steps carry module, position and value, so the other genres are checked on genre
    // and family alone.
    if (genre == EtapeRejeu::Case) {
        QCOMPARE(r.module, module);
        QCOMPARE(r.position, 9);
        QCOMPARE(r.valeur, 4);
    }
}

void TestRejeu::segmentArrondi() {
    // End points and figure numbers rounded to whole numbers, halves to even.
    const EtapeRejeu s = etapeRejeu(enreg(5, 1, 0, 0, {2.5, 3.5, 2800.4, -1.6, 7, 0}));
    QCOMPARE(s.segment, QLine(2, 4, 2800, -2));
    // For a pose the figure number comes from the fifth operand: 2.5 rounds to 2 here, and 3.5
    // rounds to 4 on the next line.
    const EtapeRejeu p = etapeRejeu(enreg(6, 3, 0, 0, {0, 0, 0, 0, 2.5, 0}));
    QCOMPARE(p.genre, EtapeRejeu::Pose);
    QCOMPARE(p.figure, 2);
    QCOMPARE(etapeRejeu(enreg(5, 3, 0, 0, {0, 0, 0, 0, 3.5, 0})).figure, 4);
    // Values that no segment can hold do not wrap round.
    QCOMPARE(etapeRejeu(enreg(6, 1, 0, 0, {1e9, -1e9, qQNaN(), 0, 0, 0})).segment,
             QLine(32767, -32768, 0, 0));
}

// Only the seconds part of the gap is shown, and the direction does not matter: 75 s gives 15, 60
// s gives 0, one day plus 3 s gives 3, and going back 75 s still gives 15.
void TestRejeu::secondes_data() {
    QTest::addColumn<QDateTime>("depuis"); // invalid: the zero date
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<int>("secondes");
    // The start time has 9 seconds, so measuring from the zero date gives 9, the seconds of the
    // time of day.
    const QDateTime t(QDate(2026, 3, 5), QTime(14, 7, 9));
    QTest::newRow("75 s") << t << t.addSecs(75) << 15;
    QTest::newRow("59 s") << t << t.addSecs(59) << 59;
    QTest::newRow("une minute") << t << t.addSecs(60) << 0;
    QTest::newRow("un jour et 3 s") << t << t.addSecs(86403) << 3;
    QTest::newRow("en arriere de 75 s") << t.addSecs(75) << t << 15;
    QTest::newRow("meme date") << t << t << 0;
    QTest::newRow("depuis la date zero") << QDateTime() << t << 9;
}

void TestRejeu::secondes() {
    QFETCH(QDateTime, depuis);
    QFETCH(QDateTime, date);
    QFETCH(int, secondes);
    // An invalid start date is passed as day 0.0 instead of going through versJours.
    QCOMPARE(secondesEcart(depuis.isValid() ? versJours(depuis) : 0.0, versJours(date)), secondes);
}

// Both names are padded to 32 characters. The expected caption has the padding gone and the two
// leading blanks of Nom reduced to one. The date text reads day/month/year then
// hours:minutes:seconds.
void TestRejeu::legendeEtDate() {
    EnregMagneto e;
    e.Nom = QStringLiteral("  Dupré").leftJustified(32);
    e.Prenom = QStringLiteral("Léa").leftJustified(32);
    QCOMPARE(legendeRejeu(e), QStringLiteral(" Dupré Léa"));
    QCOMPARE(texteDateRejeu(versJours(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)))),
             QStringLiteral("05/03/2026 14:07:09"));
}

// Five records with actions 3, 1, 1, 3, 1 are written, so the poses are records 1 and 4, counted
// from 1. prochainePose(n) gives the first pose after record n, or 0 if there is none.
// posePrecedente(n) gives the last pose at or before n, or 0 if there is none.
void TestRejeu::posesDuFichier() {
    Bac bac;
    const QString chemin = bac.chemin("poses.mag");
    QCOMPARE(prochainePose(chemin, 0), 0); // absent
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (int action : {3, 1, 1, 3, 1})
        f.write(enreg(1, action).encoder());
    f.close();
    QCOMPARE(prochainePose(chemin, 0), 1);
    QCOMPARE(prochainePose(chemin, 1), 4);
    QCOMPARE(prochainePose(chemin, 3), 4);
    QCOMPARE(prochainePose(chemin, 4), 0);
    QCOMPARE(posePrecedente(chemin, 5), 4);
    QCOMPARE(posePrecedente(chemin, 4), 4);
    QCOMPARE(posePrecedente(chemin, 3), 1);
    QCOMPARE(posePrecedente(chemin, 9), 4); // beyond the end: the last one
    QCOMPARE(posePrecedente(chemin, 0), 0);
    // A missing file reads as having no pose.
    QVERIFY(!QFile::exists(bac.chemin("absent.mag")) &&
            prochainePose(bac.chemin("absent.mag"), 0) == 0);
    QVERIFY(!QFile::exists(bac.chemin("absent.mag"))); // reading creates nothing
}

// After charger(3), suivant walks 1, 2, 3 and then wraps to 0, and premier goes back to 1.
// aller(n) moves only to an n within 1..3; outside that range it returns 0 and leaves the value at
// 2. A count of 0 keeps every move at 0.
void TestRejeu::parcours() {
    Parcours p;
    p.charger(3);
    QCOMPARE(p.valeur(), 0);
    QList<int> lus;
    for (int i = 0; i < 4; ++i)
        lus << p.suivant();
    QCOMPARE(lus, QList<int>({1, 2, 3, 0}));
    QCOMPARE(p.premier(), 1);
    QCOMPARE(p.suivant(), 2);
    QCOMPARE(p.aller(0), 0);
    QCOMPARE(p.aller(4), 0);
    QCOMPARE(p.valeur(), 2);
    QCOMPARE(p.aller(3), 3);
    p.charger(0);
    QCOMPARE(p.premier(), 0);
    QCOMPARE(p.suivant(), 0);
}

QTEST_GUILESS_MAIN(TestRejeu)
#include "tst_rejeu.moc"
