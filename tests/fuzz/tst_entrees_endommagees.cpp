// Damaged files found by the fuzzing harnesses (fuzz/), kept in fixtures/ and
// replayed here through the code that once failed on them.
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "pupils/frmEleve.h"
#include "pupils/model/FichierEleves.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace tv;

namespace {

QByteArray fixture(const QString& nom) {
    QFile f(QStringLiteral(FIXTURES "/") + nom);
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(nom));
    return f.readAll();
}

void poser(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestEntreesEndommagees : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void joursHorsDesDates_data();
    void joursHorsDesDates();
    void carteAvecDateEnorme();
    void suppressionAvecQueueCourte_data();
    void suppressionAvecQueueCourte();
};

void TestEntreesEndommagees::joursHorsDesDates_data() {
    QTest::addColumn<double>("jours");
    QTest::addColumn<QString>("texte"); // empty: no date
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("origin") << 0.0 << "30/12/1899 00:00:00";
    QTest::newRow("a school day") << 46369.75 << "13/12/2026 18:00:00";
    QTest::newRow("first of year 100") << -657434.0 << "01/01/0100 00:00:00";
    QTest::newRow("last second of 9999") << 2958465.99998 << "31/12/9999 23:59:58";
    QTest::newRow("before year 100") << -657434.5 << "";
    QTest::newRow("after 9999") << 2958466.0 << "";
    QTest::newRow("at the 64-bit limit") << 9.2233720368547758e18 << "";
    QTest::newRow("beyond the 64-bit limit") << 9.3e18 << "";
    QTest::newRow("found by the fuzzer") << 4.4773148683484166e+260 << "";
    QTest::newRow("huge negative") << -1e300 << "";
    QTest::newRow("NaN") << std::nan("") << "";
    QTest::newRow("infinity") << inf << "";
    QTest::newRow("minus infinity") << -inf << "";
}

void TestEntreesEndommagees::joursHorsDesDates() {
    QFETCH(double, jours);
    QFETCH(QString, texte);
    const QDateTime d = depuisJours(jours);
    QCOMPARE(d.isValid(), !texte.isEmpty());
    QCOMPARE(d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), texte);
}

// Record 3 of this file (its short last record, padded with zeros) holds
// its first subtraction result at slot 310 with Fin = 4.48e260: the card shows
// that result with an empty date.
void TestEntreesEndommagees::carteAvecDateEnorme() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    // Completed with zeros to whole records: the short last record becomes a pupil.
    QByteArray octets = fixture(QStringLiteral("eleves-date-enorme.dat"));
    octets.append(QByteArray(3 * FicheEleve::Taille - octets.size(), '\0'));
    poser(bac.chemin(QStringLiteral("Eleves.dat")), octets);
    Etat etat;
    QVERIFY(LireEleve(etat, 3));
    const int s = PremierResultat(etat.myEleve, 2);
    QCOMPARE(s, 310);
    const ResultatEleve r = etat.myEleve.Resultats[size_t(s)];

    frmEleve carte(etat);
    QCOMPARE(carte.ComboSelect->count(), 3);
    carte.ComboSelect->setCurrentIndex(2);
    carte.ComboSelect_Click();
    carte.ComboModule->setCurrentIndex(1);
    carte.ComboModule_Click();
    QCOMPARE(carte.exDate->text(), QString());
    QCOMPARE(carte.exNote->text(), QString::number(r.Note));
    QCOMPARE(carte.exNbExo->text(), QString::number(NbResultats(etat.myEleve, 2)));
    QCOMPARE(dialogues.vus.size(), 0);
    QCOMPARE(contenu(bac.chemin(QStringLiteral("Eleves.dat"))), octets);
}

namespace {
constexpr int T = FicheEleve::Taille;

// The whole records of `octets` whose state byte is 1, but record `sauf`.
QByteArray actives(const QByteArray& octets, int sauf) {
    QByteArray r;
    for (qsizetype i = 0; (i + 1) * T <= octets.size(); ++i)
        if (i + 1 != sauf && quint8(octets.at(i * T)) == 1) r += octets.mid(i * T, T);
    return r;
}
} // namespace

// A pupil file whose last record is cut short: deleting a pupil compacts the
// whole records and drops the short tail; when the compaction cannot run, the
// file is left exactly as it was (the state byte is put back).
void TestEntreesEndommagees::suppressionAvecQueueCourte_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("compactable");
    const QByteArray trouve = fixture(QStringLiteral("eleves-queue-courte.dat"));
    QByteArray trois = trouve.left(T);
    trois += trouve.left(T);
    trois[T + 1] = 'Z';
    trois += trouve.left(T * 2 / 3);
    QTest::newRow("found by the fuzzer: 1.93 records, delete 1") << trouve << 1 << true;
    QTest::newRow("2 records and a third cut short, delete 1") << trois << 1 << true;
    QTest::newRow("2 records and a third cut short, delete 2") << trois << 2 << true;
    QTest::newRow("compaction impossible") << trois << 1 << false;
}

void TestEntreesEndommagees::suppressionAvecQueueCourte() {
    QFETCH(QByteArray, octets);
    QFETCH(int, numero);
    QFETCH(bool, compactable);
    test::Bac bac;
    const QString chemin = bac.chemin(QStringLiteral("Eleves.dat"));
    poser(chemin, octets);
    // A folder where the temporary file must go: the compaction cannot start.
    if (!compactable) QVERIFY(QDir().mkpath(bac.chemin(QStringLiteral("myEleve.tmp"))));
    Etat etat;
    QCOMPARE(SupprimerEleve(etat, numero), compactable);
    QCOMPARE(contenu(chemin), compactable ? actives(octets, numero) : octets);
    if (compactable) {
        QVERIFY(!QFile::exists(bac.chemin(QStringLiteral("myEleve.tmp"))));
        QVERIFY(!etat.status().startsWith(QStringLiteral("Erreur")));
    } else {
        QCOMPARE(etat.status(), QStringLiteral("Erreur d'écriture du fichier 'Eleves.dat'"));
    }
}

QTEST_MAIN(TestEntreesEndommagees)
#include "tst_entrees_endommagees.moc"
