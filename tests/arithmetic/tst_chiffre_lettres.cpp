/*
 * Checks how the program spells numbers in French words, in traditional and rectified spelling and
 * in the France, Belgium and Switzerland variants, and how the settings choose these for the texts
 * the boards build. Most slots are data-driven: each `_data` method adds named columns and rows,
 * and its twin fetches them by column name and runs once per row. Hand-written tables pin exact
 * texts. A separate speller in namespace reference, written from the grammar alone, is then
 * compared with `ChiffreEnLettres` over targeted lists and wide sweeps. The settings tests create
 * a `test::Bac` before writing `Reglages`.
 */
#include "Bac.h"
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/Issue.h"
#include "arithmetic/model/Multiplication.h"
#include "arithmetic/model/Soustraction.h"
#include "platform/Reglages.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace tv;

// Each `_data` slot runs before the slot of the same name without the suffix, which sees its rows
// one at a time through `QFETCH`.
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
    void variantes_data();
    void variantes();
    void referenceEcrite_data();
    void referenceEcrite();
    void balayage_data();
    void balayage();
    void varianteReglee_data();
    void varianteReglee();
};

// Registering `Variante` and `Orthographe` as metatypes lets them serve as QTest data columns and
// `QFETCH` targets; without it `addColumn<Variante>` would not compile.
Q_DECLARE_METATYPE(tv::Variante)
Q_DECLARE_METATYPE(tv::Orthographe)

// A speller of its own, written from the grammar of French numerals and not from
// the program's routine, that the program's text is judged against.
//   - Below seventeen a word of its own; 17 to 19 are "dix-" and the unit.
//   - Above, a tens word and what is left: France counts 60 to 79 from
//     "soixante" and 80 to 99 from "quatre-vingt"; Belgium 80 to 89 from
//     "quatre-vingt" and says "septante", "nonante"; Switzerland says
//     "septante", "huitante", "nonante".
//   - What is left joins with a hyphen, except 1 and 11, which take " et "
//     after every tens word but "quatre-vingt".
//   - "quatre-vingt" with nothing after it and a multiplied "cent" with
//     nothing after it take an "s" when they end the number or stand before
//     "million(s)"; never before "mille".
//   - "mille" alone for a thousand, never marked; "million" is a noun (plural
//     from two).
//   - The rectified spelling (1990) puts a hyphen between all numeral words
//     ("mille" included), the nouns "million(s)" standing apart.
namespace reference {

// Indexed by values 0 to 16, by n - 10 (7 to 9) for 17 to 19, and by the hundreds digit (2 to 9)
// in `moinsDeMille`.
const char* const Petits[17] = {"zéro",  "un",     "deux",     "trois",  "quatre", "cinq",
                                "six",   "sept",   "huit",     "neuf",   "dix",    "onze",
                                "douze", "treize", "quatorze", "quinze", "seize"};
// Indexed by n / 10. Entries 0 and 1 stay empty because values below 20 return before the table is
// read. Entries 7 to 9 hold the Swiss words; France and Belgium leave by their own branches first
// where their words differ, so Belgian 75 reads "septante" here but Belgian 85 does not.
const char* const Dizaines[10] = {"",          "",         "vingt",    "trente",   "quarante",
                                  "cinquante", "soixante", "septante", "huitante", "nonante"};

// Spells 0 to 99. `fin` tells whether this text ends the number or stands before "million(s)", and
// only then does a bare "quatre-vingt" take its "s". Traced for France: 71 gives base "soixante"
// and reste 11, so "soixante et onze"; 91 gives base "quatre-vingt" and reste 11 with `vingts`
// set, so "quatre-vingt-onze".
QString moinsDeCent(int n, Variante pays, bool fin) {
    if (n < 17) return QString::fromUtf8(Petits[n]);
    if (n < 20) return QStringLiteral("dix-") + QString::fromUtf8(Petits[n - 10]);
    QString base;
    int reste = n % 10;
    bool vingts = false;
    // France counts 80 to 99 from "quatre-vingt", so reste runs up to 19: 97 gives "quatre-vingt"
    // + "-" + "dix-sept".
    if (pays == Variante::France && n >= 80) {
        base = QStringLiteral("quatre-vingt");
        reste = n - 80;
        vingts = true;
    } else if (pays == Variante::France && n >= 60) {
        base = QStringLiteral("soixante");
        reste = n - 60;
    } else if (pays == Variante::Belgique && n >= 80 && n < 90) {
        base = QStringLiteral("quatre-vingt");
        vingts = true;
    } else {
        base = QString::fromLatin1(Dizaines[n / 10]);
    }
    // 80 ending the number gives "quatre-vingts". In 80 000 the thousands group is spelled with
    // `fin` false, giving "quatre-vingt".
    if (reste == 0) return base + (vingts && fin ? QStringLiteral("s") : QString());
    // Only 1 and 11 take " et ", and never after "quatre-vingt": 81 is "quatre-vingt-un". The
    // recursive call always gets a reste below 20, so it returns at once and its `fin` has no
    // effect.
    if ((reste == 1 || reste == 11) && !vingts)
        return base + QStringLiteral(" et ") + moinsDeCent(reste, pays, fin);
    return base + QLatin1Char('-') + moinsDeCent(reste, pays, fin);
}

// Spells 1 to 999: "cent" alone for one hundred, never "un cent", then the rest after a blank.
// "cents" appears only when nothing follows and `fin` is set: 200 at the end gives "deux cents",
// but 200 000 gives "deux cent mille". Zero would give an empty text, and `nombre` never calls it
// with zero.
QString moinsDeMille(int n, Variante pays, bool fin) {
    const int c = n / 100, r = n % 100;
    QStringList t;
    if (c == 1) t << QStringLiteral("cent");
    if (c > 1)
        t << QString::fromUtf8(Petits[c]) + QStringLiteral(" cent") +
                 (r == 0 && fin ? QStringLiteral("s") : QString());
    if (r) t << moinsDeCent(r, pays, fin);
    return t.join(QLatin1Char(' '));
}

// Splits n, below a billion, into millions, thousands and units groups. The millions group is
// spelled with `fin` true because a noun follows; the thousands group gets false because "mille"
// follows. In rectified spelling, blanks become hyphens inside the millions text and inside the
// thousands-plus-units text, while the blanks around " million(s)" stay. Example: 200 200 000
// gives "deux-cents millions deux-cent-mille".
QString nombre(int n, Variante pays, Orthographe o) {
    if (n == 0) return QStringLiteral("zéro");
    const bool rect = o == Orthographe::Rectifiee;
    // Takes the text by value, so `replace` works on a copy and the caller's string is untouched.
    const auto traits = [rect](QString t) {
        return rect ? t.replace(QLatin1Char(' '), QLatin1Char('-')) : t;
    };
    const int m = n / 1000000, k = n / 1000 % 1000, u = n % 1000;
    QStringList t;
    if (m)
        t << traits(moinsDeMille(m, pays, true)) +
                 (m > 1 ? QStringLiteral(" millions") : QStringLiteral(" million"));
    QStringList reste;
    // A thousands group of 1 is "mille" alone, never "un mille": 1001 gives "mille un".
    if (k == 1) reste << QStringLiteral("mille");
    if (k > 1) reste << moinsDeMille(k, pays, false) + QStringLiteral(" mille");
    if (u) reste << moinsDeMille(u, pays, true);
    if (!reste.isEmpty()) t << traits(reste.join(QLatin1Char(' ')));
    return t.join(QLatin1Char(' '));
}

} // namespace reference

// Adds one row with the values for the columns `valeur` (double) and `texte`; every `_data`
// function that calls it must declare these two columns in that order.
static void mots(const char* nom, double valeur, const char* texte) {
    QTest::newRow(nom) << valeur << QString::fromUtf8(texte);
}

// Traditional spelling as the one-argument call gives it: the "et" rule, the 60 to 99 counting,
// and the plural of "vingt" and "cent" ending the number or before "million(s)", never before
// "mille".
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
    mots("91", 91, "quatre-vingt-onze");
    mots("92", 92, "quatre-vingt-douze");
    mots("99", 99, "quatre-vingt-dix-neuf");
    mots("100", 100, "cent");
    mots("101", 101, "cent un");
    mots("111", 111, "cent onze");
    mots("120", 120, "cent vingt");
    mots("121", 121, "cent vingt et un");
    mots("180", 180, "cent quatre-vingts");
    mots("191", 191, "cent quatre-vingt-onze");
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
    mots("91000", 91000, "quatre-vingt-onze mille");
    mots("99999", 99999, "quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf");
    mots("100000", 100000, "cent mille");
    mots("101000", 101000, "cent un mille");
    mots("200000", 200000, "deux cent mille");
    mots("1000000", 1000000, "un million");
    mots("21000000", 21000000, "vingt et un millions");
    mots("123456789", 123456789,
         "cent vingt-trois millions quatre cent cinquante-six mille sept cent quatre-vingt-neuf");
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
    mots("2001001", 2001001, "deux millions mille un");
    mots("80000000", 80000000, "quatre-vingts millions");
    mots("200000200", 200000200, "deux cents millions deux cents");
    mots("999999999", 999999999,
         "neuf cent quatre-vingt-dix-neuf millions neuf cent quatre-vingt-dix-neuf mille neuf "
         "cent quatre-vingt-dix-neuf");
    // A double with no fractional part is spelled as a whole number, with no "virgule".
    mots("integral float", 42.0, "quarante-deux");
}

// Calls `ChiffreEnLettres` with the value alone, so the spelling and the variant are the
// function's defaults.
void TestChiffreLettres::entiers() {
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(ChiffreEnLettres(valeur), texte);
}

// The fractional part after "virgule" is spelled as a whole number, with each leading zero as a
// "zéro" (7.003 gives "zéro zéro trois"). Binary noise such as 0.1 + 0.2 is trimmed, and values
// close enough to a whole number round to it. "milliard" is a noun like "million".
void TestChiffreLettres::etendus_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    mots("negative", -5, "moins cinq");
    mots("negative 80", -80, "moins quatre-vingts");
    // Negative zero and a negative value that rounds to zero both give "zéro", with no "moins".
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
         "zéro virgule trois cent trente-trois millions trois cent "
         "trente-trois mille trois cent trente-trois");
    mots("large with decimal", 1234567.5,
         "un million deux cent trente-quatre mille cinq cent soixante-sept virgule cinq");
    // "milliard" takes a plural from two, and "quatre-vingts" and "deux cents" keep their "s"
    // before it, as before "millions".
    mots("one billion", 1e9, "un milliard");
    mots("two billions", 2e9, "deux milliards");
    mots("billions and units", 2000000001, "deux milliards un");
    mots("eighty billions", 80e9, "quatre-vingts milliards");
    mots("two hundred billions", 200e9, "deux cents milliards");
    mots("hundred and one billions", 101e9, "cent un milliards");
    mots("twenty-one billions", 21e9, "vingt et un milliards");
    mots("billions full", 999999999999.0,
         "neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf millions "
         "neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf");
    mots("billion and eighty", 1000000080, "un milliard quatre-vingts");
    mots("negative billion", -3e9, "moins trois milliards");
}

// Fetches and compares in the same way as `entiers`, over the extended rows.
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

// For every row the text must be non-empty, carry no outer blanks, start with "moins " only for
// negatives, and never contain "zéro". Below 1e15, removing every non-digit must leave the
// absolute value printed with no decimals: -4.5e13 leaves "45000000000000".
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
    // n runs 2, 9, 16 … 996 as the thousands group. A standalone text ending in "cents" or
    // "vingts" loses its "s" because the plural drops before "mille": 80 gives "quatre-vingts",
    // which becomes "quatre-vingt" for 80 000. "deux" and "trois" end in "s" but keep it, since
    // they end in neither word.
    for (int n = 2; n < 1000; n += 7) {
        QString milliers = ChiffreEnLettres(n);
        if (milliers.endsWith(QLatin1Char('s')) && (milliers.endsWith(QStringLiteral("cents")) ||
                                                    milliers.endsWith(QStringLiteral("vingts"))))
            milliers.chop(1);
        // m runs 1, 38, 75 … 999, so 2001 is expected as "deux mille un". The values are built in
        // double, as `n * 1000.0 + m`.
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
    // Rectified spelling joins every numeral word with hyphens, "mille" included, while
    // "million(s)" and "milliard(s)" stay apart with blanks on both sides.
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
    // Steps by 997 from 1, so about a thousand values are checked. Below a million no noun
    // appears, so the rectified text must contain no blank and must equal the traditional text
    // with each blank turned into a hyphen. `QVERIFY2` prints the offending text on failure.
    for (int n = 1; n < 1000000; n += 997) {
        const QString r = ChiffreEnLettres(n, Orthographe::Rectifiee);
        QVERIFY2(!r.contains(QLatin1Char(' ')), qPrintable(r));
        QCOMPARE(r, ChiffreEnLettres(n).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
}

// The setting chooses the spelling of every text the boards build; without it
// the traditional spelling stays.
void TestChiffreLettres::orthographeReglee_data() {
    // A null `reglage` means the key is not written at all. "7" is an unknown value and must leave
    // the traditional spelling.
    QTest::addColumn<QString>("reglage");
    QTest::addColumn<QString>("consigne");
    QTest::addColumn<QString>("resume");
    QTest::newRow("absent") << QString() << "Additionne vingt et un et deux cents."
                            << "Tu as fait quatre-vingt-onze erreurs sur deux cent un";
    QTest::newRow("traditionnelle") << "0"
                                    << "Additionne vingt et un et deux cents."
                                    << "Tu as fait quatre-vingt-onze erreurs sur deux cent un";
    QTest::newRow("rectifiee") << "1"
                               << "Additionne vingt-et-un et deux-cents."
                               << "Tu as fait quatre-vingt-onze erreurs sur deux-cent-un";
    QTest::newRow("inconnue") << "7"
                              << "Additionne vingt et un et deux cents."
                              << "Tu as fait quatre-vingt-onze erreurs sur deux cent un";
}

// Writes the setting under "Propriété" / "Orthographe" only when the row gives one, then expects
// rectified spelling for "1" alone. The addition instruction and the exercise summary show that
// the setting reaches the texts the boards build.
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

namespace {
// Short names that keep each `cas` row on one line.
const Orthographe T = Orthographe::Traditionnelle;
const Orthographe R = Orthographe::Rectifiee;
const Variante F = Variante::France;
const Variante B = Variante::Belgique;
const Variante S = Variante::Suisse;

// Names a variant for row labels only; any value other than F or B is labelled "Suisse".
const char* nomVariante(Variante v) {
    return v == F ? "France" : v == B ? "Belgique" : "Suisse";
}

// Adds a row labelled from country, spelling and value, such as "Belgique traditionnelle 71", with
// the values for the columns variante, orthographe, valeur and texte in that order.
void cas(Variante v, Orthographe o, int valeur, const char* texte) {
    QTest::addRow("%s %s %d", nomVariante(v), o == R ? "rectifiee" : "traditionnelle", valeur)
        << v << o << valeur << QString::fromUtf8(texte);
}
} // namespace

// The tens words of each country and spelling, written out by hand: they pin
// down both the program and the reference speller.
void TestChiffreLettres::variantes_data() {
    // Hand-written texts at each point where a tens word or a plural mark changes, for each
    // country in both spellings.
    QTest::addColumn<Variante>("variante");
    QTest::addColumn<Orthographe>("orthographe");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("texte");
    cas(F, T, 69, "soixante-neuf");
    cas(F, T, 70, "soixante-dix");
    cas(F, T, 71, "soixante et onze");
    cas(F, T, 79, "soixante-dix-neuf");
    cas(F, T, 80, "quatre-vingts");
    cas(F, T, 81, "quatre-vingt-un");
    cas(F, T, 91, "quatre-vingt-onze");
    cas(F, T, 97, "quatre-vingt-dix-sept");
    cas(F, T, 171, "cent soixante et onze");
    cas(F, T, 180, "cent quatre-vingts");
    cas(F, T, 191, "cent quatre-vingt-onze");
    cas(F, T, 71000, "soixante et onze mille");
    cas(F, T, 80000, "quatre-vingt mille");
    cas(F, T, 81000, "quatre-vingt-un mille");
    cas(F, T, 91000, "quatre-vingt-onze mille");
    cas(F, T, 91091, "quatre-vingt-onze mille quatre-vingt-onze");
    cas(F, T, 80000000, "quatre-vingts millions");
    cas(F, T, 80080000, "quatre-vingts millions quatre-vingt mille");
    // 200000000 / 2 is 100 000 000, spelled "cent millions": "cent" alone takes no "s".
    cas(F, T, 200000000 / 2, "cent millions");
    cas(F, R, 71, "soixante-et-onze");
    cas(F, R, 91, "quatre-vingt-onze");
    cas(F, R, 180, "cent-quatre-vingts");
    cas(F, R, 80000, "quatre-vingt-mille");
    cas(F, R, 91000, "quatre-vingt-onze-mille");
    cas(B, T, 70, "septante");
    cas(B, T, 71, "septante et un");
    cas(B, T, 77, "septante-sept");
    cas(B, T, 80, "quatre-vingts");
    cas(B, T, 81, "quatre-vingt-un");
    cas(B, T, 89, "quatre-vingt-neuf");
    cas(B, T, 90, "nonante");
    cas(B, T, 91, "nonante et un");
    cas(B, T, 97, "nonante-sept");
    cas(B, T, 99, "nonante-neuf");
    cas(B, T, 171, "cent septante et un");
    cas(B, T, 180, "cent quatre-vingts");
    cas(B, T, 197, "cent nonante-sept");
    cas(B, T, 71000, "septante et un mille");
    cas(B, T, 80000, "quatre-vingt mille");
    cas(B, T, 81000, "quatre-vingt-un mille");
    cas(B, T, 91000, "nonante et un mille");
    cas(B, T, 99999, "nonante-neuf mille neuf cent nonante-neuf");
    cas(B, T, 80000000, "quatre-vingts millions");
    cas(B, R, 71, "septante-et-un");
    cas(B, R, 91, "nonante-et-un");
    cas(B, R, 80000, "quatre-vingt-mille");
    cas(B, R, 97080, "nonante-sept-mille-quatre-vingts");
    cas(S, T, 70, "septante");
    cas(S, T, 80, "huitante");
    cas(S, T, 81, "huitante et un");
    cas(S, T, 88, "huitante-huit");
    cas(S, T, 91, "nonante et un");
    cas(S, T, 97, "nonante-sept");
    cas(S, T, 180, "cent huitante");
    cas(S, T, 181, "cent huitante et un");
    cas(S, T, 71000, "septante et un mille");
    cas(S, T, 80000, "huitante mille");
    cas(S, T, 80080, "huitante mille huitante");
    cas(S, T, 81000, "huitante et un mille");
    cas(S, T, 91000, "nonante et un mille");
    cas(S, T, 80000000, "huitante millions");
    cas(S, R, 81, "huitante-et-un");
    cas(S, R, 180, "cent-huitante");
    cas(S, R, 80000, "huitante-mille");
    cas(S, R, 81000, "huitante-et-un-mille");
    cas(S, R, 97000000, "nonante-sept millions");
}

// Each row checks both the program and the reference speller against the hand text, so an error in
// the reference alone also fails.
void TestChiffreLettres::variantes() {
    QFETCH(Variante, variante);
    QFETCH(Orthographe, orthographe);
    QFETCH(int, valeur);
    QFETCH(QString, texte);
    QCOMPARE(ChiffreEnLettres(valeur, orthographe, variante), texte);
    QCOMPARE(reference::nombre(valeur, variante, orthographe), texte);
}

// Every place where the tens word changes, for each country and spelling: the
// program's text is the reference speller's.
void TestChiffreLettres::referenceEcrite_data() {
    // `texte` stays empty because the slot takes the expected text from the reference. For each
    // base, the values cover n and 100 + n above it for n in 60 to 99: base 80 000 gives 80 060 to
    // 80 099 and 80 160 to 80 199. Values can repeat (bases 0 and 100 both give 160 to 199), which
    // adds rows with the same name.
    QTest::addColumn<Variante>("variante");
    QTest::addColumn<Orthographe>("orthographe");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("texte"); // unused: the reference says it
    QList<int> valeurs;
    for (int base : {0, 100, 1000, 70000, 80000, 90000, 1000000, 70000000, 80000000, 90000000})
        for (int n = 60; n < 100; ++n)
            valeurs << base + n << base + 100 + n;
    // Thousands groups around the tens words, each alone and followed by 80 and by 91, so the
    // plural of the standalone "quatre-vingts" and the "et" of 91 both meet "mille".
    for (int mille : {70, 71, 77, 80, 81, 88, 90, 91, 97, 99, 170, 171, 180, 181, 191, 197})
        valeurs << mille * 1000 << mille * 1000 + 80 << mille * 1000 + 91;
    valeurs << 80000000 << 80080080 << 99999999 << 97979797;
    // Every value is run for the three countries and both spellings; the row name prints the
    // spelling as its int.
    for (Variante v : {F, B, S})
        for (Orthographe o : {T, R})
            for (int n : valeurs)
                QTest::addRow("%s %d %d", nomVariante(v), int(o), n) << v << o << n << QString();
}

// Compares only the program with the reference speller, for the generated values.
void TestChiffreLettres::referenceEcrite() {
    QFETCH(Variante, variante);
    QFETCH(Orthographe, orthographe);
    QFETCH(int, valeur);
    QCOMPARE(ChiffreEnLettres(valeur, orthographe, variante),
             reference::nombre(valeur, variante, orthographe));
}

// Broad sweeps against the reference: every number of the tens words' ranges
// (70 to 99 999, 170 000 to 199 999) and a stride over 0 to 99 999 999.
void TestChiffreLettres::balayage_data() {
    // `debut` and `fin` are inclusive and `pas` is the step. Steps 9973 and 7919 spread the
    // samples across the millions.
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    QTest::addColumn<int>("pas");
    QTest::newRow("0 to 99 999") << 0 << 99999 << 1;
    QTest::newRow("170 000 to 199 999") << 170000 << 199999 << 1;
    QTest::newRow("70 to 99 millions") << 70000000 << 99999999 << 9973;
    QTest::newRow("0 to 99 999 999") << 0 << 99999999 << 7919;
}

// Within one row, all six country and spelling pairs are swept. The first mismatch stops the slot
// through `QFAIL`, with a message that gives the number, the country, the spelling as an int, the
// program's text and the expected text. The reference is computed a second time only to build that
// message.
void TestChiffreLettres::balayage() {
    QFETCH(int, debut);
    QFETCH(int, fin);
    QFETCH(int, pas);
    for (Variante v : {F, B, S})
        for (Orthographe o : {T, R})
            for (int n = debut; n <= fin; n += pas) {
                const QString texte = ChiffreEnLettres(n, o, v);
                if (texte != reference::nombre(n, v, o))
                    QFAIL(qPrintable(QStringLiteral("%1 (%2, %3): %4, expected %5")
                                         .arg(n)
                                         .arg(QString::fromLatin1(nomVariante(v)))
                                         .arg(int(o))
                                         .arg(texte, reference::nombre(n, v, o))));
            }
}

// The setting "Nombres en lettres" words every text built for the pupil: the
// four boards' instructions and the end of an exercise, in either spelling.
void TestChiffreLettres::varianteReglee_data() {
    // `reglage` "0", "1" and "2" pick France, Belgium and Switzerland; a null value leaves the key
    // unwritten, and "9" must fall back to France. The spelling is written for every row.
    QTest::addColumn<QString>("reglage");
    QTest::addColumn<QString>("orthographe");
    QTest::addColumn<QStringList>("textes");
    // A `nullptr` setting becomes a null QString, which makes the slot skip the write.
    const auto ligne = [](const char* nom, const char* reglage, const char* orthographe,
                          QStringList textes) {
        QTest::newRow(nom) << (reglage ? QString::fromLatin1(reglage) : QString())
                           << QString::fromLatin1(orthographe) << textes;
    };
    ligne("absent", nullptr, "0",
          {"Additionne quatre-vingt-dix-sept et quatre-vingts.",
           "Soustrais soixante et onze de quatre-vingt-onze.",
           "Multiplie quatre-vingt-un par soixante-dix.",
           "Divise quatre-vingt mille par quatre-vingt-dix-sept.",
           "Tu as fait quatre-vingt-une erreurs sur quatre-vingt-onze"});
    ligne("France", "0", "0",
          {"Additionne quatre-vingt-dix-sept et quatre-vingts.",
           "Soustrais soixante et onze de quatre-vingt-onze.",
           "Multiplie quatre-vingt-un par soixante-dix.",
           "Divise quatre-vingt mille par quatre-vingt-dix-sept.",
           "Tu as fait quatre-vingt-une erreurs sur quatre-vingt-onze"});
    ligne("Belgique", "1", "0",
          {"Additionne nonante-sept et quatre-vingts.",
           "Soustrais septante et un de nonante et un.", "Multiplie quatre-vingt-un par septante.",
           "Divise quatre-vingt mille par nonante-sept.",
           "Tu as fait quatre-vingt-une erreurs sur nonante et un"});
    ligne("Suisse", "2", "0",
          {"Additionne nonante-sept et huitante.", "Soustrais septante et un de nonante et un.",
           "Multiplie huitante et un par septante.", "Divise huitante mille par nonante-sept.",
           "Tu as fait huitante et une erreurs sur nonante et un"});
    ligne("Suisse rectifiee", "2", "1",
          {"Additionne nonante-sept et huitante.", "Soustrais septante-et-un de nonante-et-un.",
           "Multiplie huitante-et-un par septante.", "Divise huitante-mille par nonante-sept.",
           "Tu as fait huitante-et-une erreurs sur nonante-et-un"});
    ligne("unknown value", "9", "0",
          {"Additionne quatre-vingt-dix-sept et quatre-vingts.",
           "Soustrais soixante et onze de quatre-vingt-onze.",
           "Multiplie quatre-vingt-un par soixante-dix.",
           "Divise quatre-vingt mille par quatre-vingt-dix-sept.",
           "Tu as fait quatre-vingt-une erreurs sur quatre-vingt-onze"});
}

// Writes the variant under "Démarrage" with the key `CleVariante` and the spelling under
// "Propriété", then checks the key's name and the chosen variant (1, 2, otherwise 0). The four
// instructions and the summary follow: 80 000 shows "quatre-vingt" without "s" before "mille", and
// the first number of the summary, before "erreurs", turns 81 into "quatre-vingt-une".
void TestChiffreLettres::varianteReglee() {
    QFETCH(QString, reglage);
    QFETCH(QString, orthographe);
    QFETCH(QStringList, textes);
    test::Bac bac;
    if (!reglage.isNull()) Reglages::ecrire(QStringLiteral("Démarrage"), CleVariante, reglage);
    Reglages::ecrire(QStringLiteral("Propriété"), "Orthographe", orthographe);
    QCOMPARE(CleVariante, QStringLiteral("NombresEnLettres"));
    QCOMPARE(int(VarianteChoisie()), reglage == "1" ? 1 : reglage == "2" ? 2 : 0);
    QCOMPARE(consigneAddition({97, 80}), textes[0]);
    QCOMPARE(consigneSoustraction({91, 71}), textes[1]);
    QCOMPARE(consigneMultiplication(81, 70), textes[2]);
    QCOMPARE(consigneDivision(80000, 97), textes[3]);
    QCOMPARE(resumeExercice(81, 91), textes[4]);
}

// Builds `main` with a `QCoreApplication` and no widget support.
QTEST_GUILESS_MAIN(TestChiffreLettres)
#include "tst_chiffre_lettres.moc"
