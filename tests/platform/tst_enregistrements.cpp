/*
 * Checks the low-level record helpers. champs reads and writes fixed-width text fields and
 * little-endian numbers at byte offsets in a buffer, and FichierEnreg reads and writes numbered
 * fixed-size records in a file. Val and arrondiPair turn text into numbers, rounding halves to
 * even and clamping out-of-range values, and Reglages clamps again to int. Also covered are the
 * conversion between QDateTime and day counts, and CheminComplet joining relative paths to the
 * program folder.
 */
#include "Bac.h"
#include "platform/Champs.h"
#include "platform/Dossier.h"
#include "platform/FichierEnreg.h"
#include "platform/Nombres.h"
#include "platform/Reglages.h"

#include <QFile>
#include <QtTest>
#include <limits>

using namespace tv;

class TestEnregistrements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texteWindows1252_data();
    void texteWindows1252();
    void texteZerosGardes();
    void entiersPetitBoutiste();
    void dates_data();
    void dates();
    void fichierEnreg();
    void nombreEnregArrondiPair();
    void grandsNombresBornes_data();
    void grandsNombresBornes();
    void cheminComplet_data();
    void cheminComplet();
};

void TestEnregistrements::texteWindows1252_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("relu");
    QTest::newRow("padded") << "Léa" << 6 << QByteArray("L\xe9" "a   ") << "Léa";
    QTest::newRow("oe euro") << "Œ€" << 3 << QByteArray("\x8c\x80 ") << "Œ€";
    QTest::newRow("cut") << "abcdefgh" << 4 << QByteArray("abcd") << "abcd";
    QTest::newRow("outer blanks trimmed") << "  a b " << 8 << QByteArray("  a b   ") << "a b";
}

void TestEnregistrements::texteWindows1252() {
    QFETCH(QString, texte);
    QFETCH(int, largeur);
    QFETCH(QByteArray, octets);
    QFETCH(QString, relu);
    // Two 'X' sentinels around the field, written at offset 1, reveal any byte written outside it.
    QByteArray e(largeur + 2, 'X');
    champs::ecrireTexte(e, 1, largeur, texte);
    QCOMPARE(e.mid(1, largeur), octets);
    QCOMPARE(e.at(0), 'X');
    QCOMPARE(e.at(largeur + 1), 'X');
    // Reading trims outer blanks, so "  a b " comes back as "a b", while a text cut on writing
    // comes back cut.
    QCOMPARE(champs::lireTexte(e, 1, largeur), relu);
}

void TestEnregistrements::texteZerosGardes() {
    // Unlike blanks, NUL bytes are not trimmed: an all-zero 8-byte field reads as 8 characters.
    const QByteArray e(8, '\0');
    const QString t = champs::lireTexte(e, 0, 8);
    QCOMPARE(t.size(), 8);
    QCOMPARE(t.at(0), QChar(0));
}

void TestEnregistrements::entiersPetitBoutiste() {
    QByteArray e(16, '\0');
    champs::ecrireI16(e, 1, -2);
    champs::ecrireF64(e, 3, 1.0);
    // Low byte first: -2 as a 16-bit value is stored as fe, then ff.
    QCOMPARE(e.mid(1, 2), QByteArray("\xfe\xff"));
    QCOMPARE(e.mid(3, 8), QByteArray("\x00\x00\x00\x00\x00\x00\xf0\x3f", 8));
    QCOMPARE(champs::lireI16(e, 1), qint16(-2));
    QCOMPARE(champs::lireF64(e, 3), 1.0);
}

void TestEnregistrements::dates_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<double>("jours");
    QTest::newRow("origin") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    // Days count from 1899-12-30, with the fraction as the time of day: 1900-01-01 is 2 days later
    // and noon adds 0.5, giving 2.5.
    QTest::newRow("1900-01-01 noon") << QDateTime(QDate(1900, 1, 1), QTime(12, 0)) << 2.5;
    QTest::newRow("2026-12-13 18:00") << QDateTime(QDate(2026, 12, 13), QTime(18, 0)) << 46369.75;
}

void TestEnregistrements::dates() {
    QFETCH(QDateTime, moment);
    QFETCH(double, jours);
    QCOMPARE(versJours(moment), jours);
    QCOMPARE(depuisJours(jours), moment);
}

void TestEnregistrements::fichierEnreg() {
    test::Bac bac;
    FichierEnreg f(bac.chemin("f.dat"), 4);
    QCOMPARE(f.nombre(), 0);
    QByteArray lu;
    // Records are numbered from 1, and reading from a missing file fails.
    QVERIFY(!f.lire(1, lu)); // missing file
    QVERIFY(f.ecrire(2, "abcd"));
    QCOMPARE(f.longueur(), 8);
    QVERIFY(f.lire(1, lu));
    // Writing record 2 into an empty file fills record 1 with zeros, which gives the 8 bytes
    // checked above.
    QCOMPARE(lu, QByteArray(4, '\0')); // gap filled with zeros
    QVERIFY(f.lire(2, lu));
    QCOMPARE(lu, QByteArray("abcd"));
    QVERIFY(!f.lire(3, lu));
    // Data longer than the record size is refused.
    QVERIFY(!f.ecrire(1, "toolong"));
    QFile::setPermissions(f.chemin(), QFile::ReadOwner);
    if (!QFileInfo(f.chemin()).isWritable()) // root ignores permissions
        QVERIFY(!f.ecrire(1, "wxyz"));
}

void TestEnregistrements::nombreEnregArrondiPair() {
    test::Bac bac;
    FichierEnreg f(bac.chemin("g.dat"), 4);
    QFile q(f.chemin());
    QVERIFY(q.open(QIODevice::WriteOnly));
    q.write(QByteArray(10, 'x')); // 2.5 records
    q.close();
    // A partial trailing record is not counted: 10 bytes with 4-byte records give 2.
    QCOMPARE(f.nombre(), 2);
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    QCOMPARE(arrondiPair(2.5), 2);
    QCOMPARE(arrondiPair(3.5), 4);
    QCOMPARE(arrondiPair(-2.5), -2);
    QCOMPARE(arrondiPair(13.5), 14);
    QCOMPARE(arrondiPair(12.5), 12);
    // Val reads the leading number and stops at the first other character, giving 0 when there is
    // none; inner spaces are skipped, so "1 2" gives 12.
    QCOMPARE(Val("30abc"), 30.0);
    QCOMPARE(Val("abc"), 0.0);
    QCOMPARE(Val("  -4.5x"), -4.5);
    QCOMPARE(Val("1 2"), 12.0);
}

void TestEnregistrements::grandsNombresBornes_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<qint64>("arrondi");
    QTest::addColumn<int>("entier");
    QTest::newRow("2^32 + 1") << "4294967297" << Q_INT64_C(4294967297)
                              << std::numeric_limits<int>::max();
    QTest::newRow("-2^32 + 1") << "-4294967295" << Q_INT64_C(-4294967295)
                               << std::numeric_limits<int>::min();
    QTest::newRow("1e300") << "1e300" << std::numeric_limits<qint64>::max()
                           << std::numeric_limits<int>::max();
    QTest::newRow("-1e300") << "-1e300" << std::numeric_limits<qint64>::min()
                            << std::numeric_limits<int>::min();
    // 7.5 rounds to the even 8, which is in range for both types.
    QTest::newRow("ordinary") << "7.5" << Q_INT64_C(8) << 8;
}

void TestEnregistrements::grandsNombresBornes() {
    // A hand-edited settings file may hold any number: it is read at the nearest
    // value the type can hold, never wrapped round (2^32 + 1 is not 1).
    QFETCH(QString, texte);
    QFETCH(qint64, arrondi);
    QFETCH(int, entier);
    test::Bac bac;
    QCOMPARE(arrondiPair(Val(texte)), arrondi);
    QVERIFY(Reglages::ecrire("Essai", "Valeur", texte));
    // The settings reader clamps to int, so 4294967297 reads as the int maximum.
    QCOMPARE(Reglages::lireEntier("Essai", "Valeur"), entier);
}

void TestEnregistrements::cheminComplet_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("garde");
    QTest::newRow("unc") << "\\\\serveur\\x.mag" << true;
    QTest::newRow("drive") << "C:\\x.mag" << true;
    QTest::newRow("unix") << "/tmp/x.mag" << true;
    QTest::newRow("relative") << "Magneto.mag" << false;
}

void TestEnregistrements::cheminComplet() {
    QFETCH(QString, chemin);
    QFETCH(bool, garde);
    test::Bac bac;
    // The test relies on test::Bac making its folder the program folder, which is checked first.
    QCOMPARE(dossierProgramme(), bac.dossier());
    // Absolute UNC, drive and Unix paths are kept; a relative one is joined to the program folder
    // with '/'.
    QCOMPARE(CheminComplet(chemin), garde ? chemin : bac.dossier() + "/" + chemin);
}

QTEST_GUILESS_MAIN(TestEnregistrements)
#include "tst_enregistrements.moc"
