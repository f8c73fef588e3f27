#include "Bac.h"
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/Issue.h"
#include "platform/Reglages.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace tv;

class TestChiffreLettres : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entiers_data();
    void entiers();
    void etendus_data();
    void etendus();
    void horsDePortee_data();
    void horsDePortee();
    void troisGroupesSansPlurielInterieur();
    void rectifiee_data();
    void rectifiee();
    void rectifieeSansBlancEntreMotsNumeraux();
    void orthographeReglee_data();
    void orthographeReglee();
    void feminin_data();
    void feminin();
};

static void mots(const char* nom, double valeur, const char* texte) {
    QTest::newRow(nom) << valeur << QString::fromUtf8(texte);
}

void TestChiffreLettres::entiers_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    mots("0", 0, "zéro");
    mots("1", 1, "un");
    mots("10", 10, "dix");
    mots("11", 11, "onze");
    mots("17", 17, "dix-sept");
    mots("19", 19, "dix-neuf");
    mots("20", 20, "vingt");
    mots("21", 21, "vingt et un");
    mots("22", 22, "vingt-deux");
    mots("31", 31, "trente et un");
    mots("61", 61, "soixante et un");
    mots("69", 69, "soixante-neuf");
    mots("70", 70, "soixante-dix");
    mots("71", 71, "soixante et onze");
    mots("72", 72, "soixante-douze");
    mots("77", 77, "soixante-dix-sept");
    mots("79", 79, "soixante-dix-neuf");
    mots("80", 80, "quatre-vingts");
    mots("81", 81, "quatre-vingt-un");
    mots("90", 90, "quatre-vingt-dix");
    mots("91", 91, "quatre-vingt onze");
    mots("92", 92, "quatre-vingt-douze");
    mots("99", 99, "quatre-vingt-dix-neuf");
    mots("100", 100, "cent");
    mots("101", 101, "cent un");
    mots("111", 111, "cent onze");
    mots("120", 120, "cent vingt");
    mots("121", 121, "cent vingt et un");
    mots("180", 180, "cent quatre-vingts");
    mots("191", 191, "cent quatre-vingt onze");
    mots("200", 200, "deux cents");
    mots("201", 201, "deux cent un");
    mots("280", 280, "deux cent quatre-vingts");
    mots("999", 999, "neuf cent quatre-vingt-dix-neuf");
    mots("1000", 1000, "mille");
    mots("1001", 1001, "mille un");
    mots("1080", 1080, "mille quatre-vingts");
    mots("1100", 1100, "mille cent");
    mots("1200", 1200, "mille deux cents");
    mots("2000", 2000, "deux mille");
    mots("21000", 21000, "vingt et un mille");
    mots("71000", 71000, "soixante et onze mille");
    mots("80000", 80000, "quatre-vingt mille");
    mots("80080", 80080, "quatre-vingt mille quatre-vingts");
    mots("81000", 81000, "quatre-vingt-un mille");
    mots("91000", 91000, "quatre-vingt onze mille");
    mots("99999", 99999, "quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf");
    mots("100000", 100000, "cent mille");
    mots("101000", 101000, "cent un mille");
    mots("200000", 200000, "deux cent mille");
    mots("1000000", 1000000, "un million");
    mots("21000000", 21000000, "vingt et un million");
    mots("123456789", 123456789,
         "cent vingt-trois million quatre cent cinquante-six mille sept cent quatre-vingt-neuf");
    // Further cases of the same rules.
    mots("12", 12, "douze");
    mots("16", 16, "seize");
    mots("40", 40, "quarante");
    mots("51", 51, "cinquante et un");
    mots("78", 78, "soixante-dix-huit");
    mots("89", 89, "quatre-vingt-neuf");
    mots("97", 97, "quatre-vingt-dix-sept");
    mots("171", 171, "cent soixante et onze");
    mots("300", 300, "trois cents");
    mots("900", 900, "neuf cents");
    mots("1001000", 1001000, "un million mille");
    mots("2001001", 2001001, "deux million mille un");
    mots("80000000", 80000000, "quatre-vingt million");
    mots("200000200", 200000200, "deux cent million deux cents");
    mots("999999999", 999999999,
         "neuf cent quatre-vingt-dix-neuf million neuf cent quatre-vingt-dix-neuf mille neuf "
         "cent quatre-vingt-dix-neuf");
    mots("integral float", 42.0, "quarante-deux");
}

void TestChiffreLettres::entiers() {
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(ChiffreEnLettres(valeur), texte);
}

void TestChiffreLettres::etendus_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    mots("negative", -5, "moins cinq");
    mots("negative 80", -80, "moins quatre-vingts");
    mots("negative zero", -0.0, "zéro");
    mots("tiny negative", -1e-12, "zéro");
    mots("half", 2.5, "deux virgule cinq");
    mots("leading zero decimal", 3.05, "trois virgule zéro cinq");
    mots("below one", 0.5, "zéro virgule cinq");
    mots("decimals as number", 12.75, "douze virgule soixante-quinze");
    mots("binary noise trimmed", 0.1 + 0.2, "zéro virgule trois");
    mots("negative decimal", -21.5, "moins vingt et un virgule cinq");
    mots("several leading zeros", 7.003, "sept virgule zéro zéro trois");
    mots("rounds up at ten digits", 0.99999999999, "un");
    mots("third", 1.0 / 3,
         "zéro virgule trois cent trente-trois million trois cent "
         "trente-trois mille trois cent trente-trois");
    mots("large with decimal", 1234567.5,
         "un million deux cent trente-quatre mille cinq cent soixante-sept virgule cinq");
    mots("one billion", 1e9, "un milliard");
    mots("two billions", 2e9, "deux milliards");
    mots("billions and units", 2000000001, "deux milliards un");
    mots("eighty billions", 80e9, "quatre-vingts milliards");
    mots("two hundred billions", 200e9, "deux cents milliards");
    mots("hundred and one billions", 101e9, "cent un milliards");
    mots("twenty-one billions", 21e9, "vingt et un milliards");
    mots("billions full", 999999999999.0,
         "neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf million "
         "neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf");
    mots("billion and eighty", 1000000080, "un milliard quatre-vingts");
    mots("negative billion", -3e9, "moins trois milliards");
}

void TestChiffreLettres::etendus() {
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(ChiffreEnLettres(valeur), texte);
}

// Values that cannot be spelled still give a clean, non-empty text, in digits
// for finite ones, with the sign spoken for negative ones.
void TestChiffreLettres::horsDePortee_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<bool>("chiffres");
    QTest::addColumn<bool>("moins");
    QTest::newRow("thousand billions") << 1e12 << true << false;
    QTest::newRow("rounds to thousand billions") << 999999999999.9 << true << false;
    QTest::newRow("huge") << 1e300 << true << false;
    QTest::newRow("max") << std::numeric_limits<double>::max() << true << false;
    QTest::newRow("huge negative") << -4.5e13 << true << true;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << false;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << false << true;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << false;
}

void TestChiffreLettres::horsDePortee() {
    QFETCH(double, valeur);
    QFETCH(bool, chiffres);
    QFETCH(bool, moins);
    const QString t = ChiffreEnLettres(valeur);
    QVERIFY(!t.isEmpty());
    QCOMPARE(t.trimmed(), t);
    QCOMPARE(t.startsWith(QStringLiteral("moins ")), moins);
    QCOMPARE(t.contains(QRegularExpression(QStringLiteral("[0-9]"))), chiffres);
    QVERIFY(!t.contains(QStringLiteral("zéro")));
    if (chiffres && std::fabs(valeur) < 1e15)
        QCOMPARE(QString(t).remove(QRegularExpression(QStringLiteral("[^0-9]"))),
                 QString::number(std::fabs(valeur), 'f', 0));
}

// Every whole number up to 999 999 999 is spelled from its three groups: the text of
// n * 1000 + m (m > 1 and m < 1000) is the thousands text, a blank and the text of m,
// with the plural marks only at the end.
void TestChiffreLettres::troisGroupesSansPlurielInterieur() {
    for (int n = 2; n < 1000; n += 7) {
        QString milliers = ChiffreEnLettres(n);
        if (milliers.endsWith(QLatin1Char('s')) && (milliers.endsWith(QStringLiteral("cents")) ||
                                                    milliers.endsWith(QStringLiteral("vingts"))))
            milliers.chop(1);
        for (int m = 1; m < 1000; m += 37) {
            const QString attendu = milliers + QStringLiteral(" mille ") + ChiffreEnLettres(m);
            QCOMPARE(ChiffreEnLettres(n * 1000.0 + m), attendu);
        }
        QCOMPARE(ChiffreEnLettres(n * 1000.0), milliers + QStringLiteral(" mille"));
    }
}

// The 1990 rectified spelling: numeral words joined by hyphens, "million" and
// "milliard" nouns apart and plural, "cent"/"vingt" plural when multiplied and
// ending the number or standing before such a noun.
void TestChiffreLettres::rectifiee_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    mots("0", 0, "zéro");
    mots("1", 1, "un");
    mots("17", 17, "dix-sept");
    mots("21", 21, "vingt-et-un");
    mots("22", 22, "vingt-deux");
    mots("61", 61, "soixante-et-un");
    mots("70", 70, "soixante-dix");
    mots("71", 71, "soixante-et-onze");
    mots("77", 77, "soixante-dix-sept");
    mots("80", 80, "quatre-vingts");
    mots("81", 81, "quatre-vingt-un");
    mots("90", 90, "quatre-vingt-dix");
    mots("91", 91, "quatre-vingt-onze");
    mots("99", 99, "quatre-vingt-dix-neuf");
    mots("100", 100, "cent");
    mots("101", 101, "cent-un");
    mots("121", 121, "cent-vingt-et-un");
    mots("180", 180, "cent-quatre-vingts");
    mots("200", 200, "deux-cents");
    mots("201", 201, "deux-cent-un");
    mots("280", 280, "deux-cent-quatre-vingts");
    mots("1000", 1000, "mille");
    mots("1001", 1001, "mille-un");
    mots("1080", 1080, "mille-quatre-vingts");
    mots("1200", 1200, "mille-deux-cents");
    mots("2000", 2000, "deux-mille");
    mots("21000", 21000, "vingt-et-un-mille");
    mots("80000", 80000, "quatre-vingt-mille");
    mots("80080", 80080, "quatre-vingt-mille-quatre-vingts");
    mots("200000", 200000, "deux-cent-mille");
    mots("200200", 200200, "deux-cent-mille-deux-cents");
    mots("1000000", 1000000, "un million");
    mots("1000001", 1000001, "un million un");
    mots("2000000", 2000000, "deux millions");
    mots("21000000", 21000000, "vingt-et-un millions");
    mots("80000000", 80000000, "quatre-vingts millions");
    mots("200000000", 200000000, "deux-cents millions");
    mots("200200000", 200200000, "deux-cents millions deux-cent-mille");
    mots("2001001", 2001001, "deux millions mille-un");
    mots("123456789", 123456789,
         "cent-vingt-trois millions quatre-cent-cinquante-six-mille-sept-cent-quatre-vingt-neuf");
    // The calculator's wider range in the same spelling.
    mots("negative", -91, "moins quatre-vingt-onze");
    mots("decimal", 21.5, "vingt-et-un virgule cinq");
    mots("decimal digits", 3.21, "trois virgule vingt-et-un");
    mots("one billion", 1e9, "un milliard");
    mots("two hundred billions", 200e9, "deux-cents milliards");
    mots("billions and millions", 2002000000, "deux milliards deux millions");
}

void TestChiffreLettres::rectifiee() {
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(ChiffreEnLettres(valeur, Orthographe::Rectifiee), texte);
}

// Below a million, the rectified text is the traditional one with every blank
// turned into a hyphen: the same words and the same plural marks.
void TestChiffreLettres::rectifieeSansBlancEntreMotsNumeraux() {
    for (int n = 1; n < 1000000; n += 997) {
        const QString r = ChiffreEnLettres(n, Orthographe::Rectifiee);
        QVERIFY2(!r.contains(QLatin1Char(' ')), qPrintable(r));
        QCOMPARE(r, ChiffreEnLettres(n).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
}

// The setting chooses the spelling of every text the boards build; without it
// the traditional spelling stays.
void TestChiffreLettres::orthographeReglee_data() {
    QTest::addColumn<QString>("reglage");
    QTest::addColumn<QString>("consigne");
    QTest::addColumn<QString>("resume");
    QTest::newRow("absent") << QString() << "Additionne vingt et un et deux cents."
                            << "Tu as fait quatre-vingt onze erreurs sur deux cent un";
    QTest::newRow("traditionnelle") << "0"
                                    << "Additionne vingt et un et deux cents."
                                    << "Tu as fait quatre-vingt onze erreurs sur deux cent un";
    QTest::newRow("rectifiee") << "1"
                               << "Additionne vingt-et-un et deux-cents."
                               << "Tu as fait quatre-vingt-onze erreurs sur deux-cent-un";
    QTest::newRow("inconnue") << "7"
                              << "Additionne vingt et un et deux cents."
                              << "Tu as fait quatre-vingt onze erreurs sur deux cent un";
}

void TestChiffreLettres::orthographeReglee() {
    QFETCH(QString, reglage);
    QFETCH(QString, consigne);
    QFETCH(QString, resume);
    test::Bac bac;
    if (!reglage.isNull()) Reglages::ecrire(QStringLiteral("Propriété"), "Orthographe", reglage);
    QCOMPARE(OrthographeChoisie(),
             reglage == "1" ? Orthographe::Rectifiee : Orthographe::Traditionnelle);
    QCOMPARE(consigneAddition({21, 200}), consigne);
    QCOMPARE(resumeExercice(91, 201), resume);
}

// Before a feminine noun ("opérations", "erreurs") a final "un" reads "une".
void TestChiffreLettres::feminin_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("orthographe");
    QTest::addColumn<QString>("texte");
    QTest::newRow("1") << 1.0 << 0 << "une";
    QTest::newRow("21") << 21.0 << 0 << "vingt et une";
    QTest::newRow("81") << 81.0 << 0 << "quatre-vingt-une";
    QTest::newRow("101") << 101.0 << 0 << "cent une";
    QTest::newRow("21 rectified") << 21.0 << 1 << "vingt-et-une";
    QTest::newRow("11 unchanged") << 11.0 << 0 << "onze";
    QTest::newRow("21000 unchanged") << 21000.0 << 0 << "vingt et un mille";
    QTest::newRow("3 unchanged") << 3.0 << 0 << "trois";
}

void TestChiffreLettres::feminin() {
    QFETCH(double, valeur);
    QFETCH(int, orthographe);
    QFETCH(QString, texte);
    QCOMPARE(ChiffreEnLettresFeminin(valeur, Orthographe(orthographe)), texte);
}

QTEST_GUILESS_MAIN(TestChiffreLettres)
#include "tst_chiffre_lettres.moc"
