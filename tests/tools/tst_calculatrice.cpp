/*
 * Tests the calculator in two layers: the Calculatrice engine is driven through its click methods,
 * then the frmCalculator window through its buttons. The helpers jouer and cliquer turn a string
 * of keys separated by blanks into engine calls or mouse clicks, so the rows read like what a
 * child types. Data rows compare the display, the tooltip in words and the division-by-zero flag.
 * Other slots inspect the engine's state fields, number reading and writing, and the cap on typed
 * digits. The window slots check the layout, the warnings given through DialoguesScriptes, and
 * tooltip spelling that follows Reglages.
 */
#include "Bac.h"
#include "platform/Dialogues.h"
#include "platform/Reglages.h"
#include "tools/frmCalculator.h"
#include "tools/model/Calculatrice.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace tv;

namespace {

// Plays keys written as "7 , 5 X 2 =" on the engine ("C" and "CE" clear; "200"
// is three digit keys).
void jouer(Calculatrice& c, const QString& touches) {
    // SkipEmptyParts makes an empty key string play nothing and ignores doubled blanks. The tests
    // run in order, so "C" and "CE" are caught before the fallback. Anything that is not a comma,
    // a percent or a digit goes to Operator_Click as its first character, as with "X", "/", "+",
    // "-" and "=".
    for (const QString& t : touches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (t == QStringLiteral("C"))
            c.Cancel_Click();
        else if (t == QStringLiteral("CE"))
            c.CancelEntry_Click();
        else if (t == QStringLiteral(","))
            c.Decimal_Click();
        else if (t == QStringLiteral("%"))
            c.Percent_Click();
        else if (t.at(0).isDigit())
            for (QChar d : t)
                c.Number_Click(d.digitValue());
        else
            c.Operator_Click(t.at(0));
    }
}

} // namespace

// Each slot builds a fresh engine or window, so no state passes between slots.
class TestCalculatrice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sequences_data();
    void sequences();
    void chaqueTouche();
    void lectureEtEcritureDesNombres_data();
    void lectureEtEcritureDesNombres();
    void saisieBornee();
    void fenetreDivisionParZero();
    void fenetreInfobulleRectifiee();
    void fenetreMontreLeNombreEntier_data();
    void fenetreMontreLeNombreEntier();
};

// Key sequences: the display, the tooltip (the running result in words and one
// blank) and whether the last operator key divided by zero.
void TestCalculatrice::sequences_data() {
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("affichage");
    QTest::addColumn<QString>("infobulle");
    QTest::addColumn<bool>("parZero");
    QTest::newRow("au repos") << ""
                              << "0,"
                              << "" << false;
    // A typed whole number is displayed with a trailing comma ("7,"), while a computed result has
    // none ("3").
    QTest::newRow("7") << "7"
                       << "7,"
                       << "" << false;
    QTest::newRow("7 , 5") << "7 , 5"
                           << "7,5"
                           << "" << false;
    QTest::newRow("1 + 2 =") << "1 + 2 ="
                             << "3"
                             << "trois " << false;
    QTest::newRow("7 , 5 X 2 =") << "7 , 5 X 2 ="
                                 << "15"
                                 << "quinze " << false;
    // Dividing by zero leaves the display at the first operand and sets the flag. The tooltip
    // still reads the running 7.
    QTest::newRow("7 / 0 =") << "7 / 0 ="
                             << "7,"
                             << "sept " << true;
    // Calculation goes on from the 7 that was kept: 7 + 1 gives 8, and the next operator key
    // clears the flag.
    QTest::newRow("7 / 0 = then + 1 =") << "7 / 0 = + 1 ="
                                        << "8"
                                        << "huit " << false;
    // The percent key shows 10 % as 0,1 while the tooltip still reads the running 200. Pressing =
    // then gives 20 after both X and +.
    QTest::newRow("200 X 10 %") << "200 X 10 %"
                                << "0,1"
                                << "deux cents " << false;
    QTest::newRow("200 X 10 % =") << "200 X 10 % ="
                                  << "20"
                                  << "vingt " << false;
    QTest::newRow("200 + 10 % =") << "200 + 10 % ="
                                  << "20"
                                  << "vingt " << false;
    // A "-" before any number is a sign, not a subtraction. With no operator pending, = keeps the
    // typed entry in its typed form, trailing comma included.
    QTest::newRow("- 5 =") << "- 5 ="
                           << "-5,"
                           << "moins cinq " << false;
    // A lone sign shows "-0," but is read as zero in words.
    QTest::newRow("- alone") << "-"
                             << "-0,"
                             << "zéro " << false;
    // A second operator key computes the pending sum and shows 3 before the next operand.
    QTest::newRow("1 + 2 +") << "1 + 2 +"
                             << "3"
                             << "trois " << false;
    QTest::newRow("1 + 2 + 3 =") << "1 + 2 + 3 ="
                                 << "6"
                                 << "six " << false;
    // CE drops only the 9 typed as the second operand, so 5 + 4 gives 9.
    QTest::newRow("5 + 9 CE 4 =") << "5 + 9 CE 4 ="
                                  << "9"
                                  << "neuf " << false;
    QTest::newRow("C") << "1 + 2 = C"
                       << "0,"
                       << "" << false;
    QTest::newRow("C then fresh start") << "1 + 2 = C 4 + 1 ="
                                        << "5"
                                        << "cinq " << false;
    // A "-" right after another operator negates the second operand: 5 × -3 = -15.
    QTest::newRow("negative second operand") << "5 X - 3 ="
                                             << "-15"
                                             << "moins quinze " << false;
    QTest::newRow("difference") << "3 - 8 ="
                                << "-5"
                                << "moins cinq " << false;
    QTest::newRow("quotient") << "1 / 4 ="
                              << "0,25"
                              << "zéro virgule vingt-cinq " << false;
    // A comma typed before any digit starts "0,", so the sum is 0,1 + 0,2 = 0,3.
    QTest::newRow("binary noise") << ", 1 + , 2 ="
                                  << "0,3"
                                  << "zéro virgule trois " << false;
    QTest::newRow("comma first") << ", 5 X 4 ="
                                 << "2"
                                 << "deux " << false;
    QTest::newRow("negative comma") << "- , 5 ="
                                    << "-0,5"
                                    << "moins zéro virgule cinq " << false;
    // A digit after = starts a new entry and the earlier sum is dropped.
    QTest::newRow("number after result") << "1 + 2 = 5 ="
                                         << "5,"
                                         << "cinq " << false;
    QTest::newRow("91") << "91 + 0 ="
                        << "91"
                        << "quatre-vingt-onze " << false;
    // A product of twelve digits is still written out in full, and in words with milliards and
    // millions.
    QTest::newRow("large") << "999999 X 1000000 ="
                           << "999999000000"
                           << "neuf cent quatre-vingt-dix-neuf milliards neuf cent "
                              "quatre-vingt-dix-neuf millions "
                           << false;
}

void TestCalculatrice::sequences() {
    QFETCH(QString, touches);
    QFETCH(QString, affichage);
    QFETCH(QString, infobulle);
    QFETCH(bool, parZero);
    // A new engine for each row keeps rows independent.
    Calculatrice c;
    jouer(c, touches);
    QCOMPARE(c.affichage(), affichage);
    QCOMPARE(c.infobulle(), infobulle);
    QCOMPARE(c.divisionParZero(), parZero);
}

// The state named in the design after each kind of key.
void TestCalculatrice::chaqueTouche() {
    Calculatrice c;
    jouer(c, "5 +");
    QCOMPARE(c.NbOperandes, 1);
    QCOMPARE(c.Operateur, QLatin1Char('+'));
    QCOMPARE(c.DerniereTouche, Calculatrice::Touche::OPS);
    QCOMPARE(c.Premier, QStringLiteral("5,"));
    jouer(c, "9 CE");
    QCOMPARE(c.DerniereTouche, Calculatrice::Touche::CE);
    QCOMPARE(c.Operateur, QLatin1Char('+'));
    QCOMPARE(c.NbOperandes, 1);
    jouer(c, "4 %");
    QCOMPARE(c.DerniereTouche, Calculatrice::Touche::Ops);
    QCOMPARE(c.Operateur, QLatin1Char('%'));
    QCOMPARE(c.NbOperandes, 2);
    QVERIFY(c.Virgule);
    jouer(c, "C");
    QCOMPARE(c.NbOperandes, 0);
    QCOMPARE(c.Operateur, QLatin1Char(' '));
    QCOMPARE(c.DerniereTouche, Calculatrice::Touche::NONE);
    QCOMPARE(c.Premier, QStringLiteral("0"));
    QCOMPARE(c.Second, QStringLiteral("0"));
    QVERIFY(!c.Virgule);
    jouer(c, "-");
    QCOMPARE(c.DerniereTouche, Calculatrice::Touche::NEG);
}

// Numbers are read with a decimal comma. A trailing comma, a lone sign and the empty string are
// accepted, the last two as 0. Exponents and "∞" go both ways. Writing drops the trailing comma of
// typed text.
void TestCalculatrice::lectureEtEcritureDesNombres_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("ecrit");
    QTest::newRow("typed") << "7," << 7.0 << "7";
    QTest::newRow("fraction") << "12,5" << 12.5 << "12,5";
    QTest::newRow("negative") << "-0,25" << -0.25 << "-0,25";
    QTest::newRow("sign alone") << "-" << 0.0 << "0";
    QTest::newRow("empty") << "" << 0.0 << "0";
    QTest::newRow("exponent") << "1E+20" << 1e20 << "1E+20";
    QTest::newRow("infinity") << "∞" << HUGE_VAL << "∞";
}

void TestCalculatrice::lectureEtEcritureDesNombres() {
    QFETCH(QString, texte);
    QFETCH(double, valeur);
    QFETCH(QString, ecrit);
    QCOMPARE(Calculatrice::valeurTexte(texte), valeur);
    QCOMPARE(Calculatrice::texteNombre(valeur), ecrit);
}

// A typed number stops at fifteen digits: the display never grows beyond what
// the calculator can compute exactly.
void TestCalculatrice::saisieBornee() {
    // Twenty presses of 1 keep only ChiffresMax digits plus the comma. The comma and the 5 that
    // follow add nothing, so the length stays at ChiffresMax + 1. An operator key then lets a
    // fresh entry "2," start.
    Calculatrice c;
    for (int i = 0; i < 20; ++i)
        c.Number_Click(1);
    QCOMPARE(c.affichage(), QString(Calculatrice::ChiffresMax, QLatin1Char('1')) + ",");
    c.Decimal_Click();
    c.Number_Click(5);
    QCOMPARE(c.affichage().size(), Calculatrice::ChiffresMax + 1);
    jouer(c, "+ 2");
    QCOMPARE(c.affichage(), QStringLiteral("2,"));
}

// The window warns through the dialogs service and keeps the running result.
void TestCalculatrice::fenetreDivisionParZero() {
    test::Bac bac;
    DialoguesScriptes dlg;
    frmCalculator w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Calculatrice"));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w.minimumSize(), w.maximumSize()); // a fixed size
    // Number is indexed by digit value. The warning comes only with "=", not when 0 is typed, and
    // both the display and its accessible name keep "7,".
    w.Number[7]->click();
    w.Operator[0]->click(); // "/"
    w.Number[0]->click();
    QCOMPARE(dlg.nombreMessages(), 0);
    w.Operator[4]->click(); // "="
    QCOMPARE(dlg.nombreMessages(), 1);
    QCOMPARE(dlg.dernier()->texte, QStringLiteral("Division par zéro."));
    QCOMPARE(dlg.dernier()->titre, QStringLiteral("Calculatrice"));
    QCOMPARE(dlg.dernier()->icone, Dialogues::Avertissement);
    QCOMPARE(w.Readout->text(), QStringLiteral("7,"));
    QCOMPARE(w.Readout->accessibleName(), QStringLiteral("7,"));
    w.Cancel->click();
    QCOMPARE(w.Readout->text(), QStringLiteral("0,"));
}

// The tooltip follows the spelling chosen in the properties and the tens words
// chosen in the exercise parameters, even when they were changed while the
// calculator was open.
void TestCalculatrice::fenetreInfobulleRectifiee() {
    test::Bac bac;
    DialoguesScriptes dlg;
    frmCalculator w;
    // Clears the engine and computes 91 + 80 = 171 through the buttons, so every call spells the
    // same result under the settings of the moment.
    const auto calculer = [&] {
        w.Cancel->click();
        w.Number[9]->click();
        w.Number[1]->click();
        w.Operator[1]->click(); // "+"
        w.Number[8]->click();
        w.Number[0]->click();
        w.Operator[4]->click(); // "="
    };
    calculer();
    QCOMPARE(w.Readout->text(), QStringLiteral("171"));
    QCOMPARE(w.Readout->toolTip(), QStringLiteral("cent soixante et onze "));
    // The setting is written while the window stays open, so the next tooltip shows that the
    // window reads the setting again for each result: Orthographe 1 joins every word with hyphens.
    Reglages::ecrire(QStringLiteral("Propriété"), "Orthographe", 1);
    calculer();
    QCOMPARE(w.Readout->toolTip(), QStringLiteral("cent-soixante-et-onze "));
    // NombresEnLettres 2 gives septante and nonante, here combined with the hyphenated spelling.
    Reglages::ecrire(QStringLiteral("Démarrage"), "NombresEnLettres", 2);
    calculer();
    QCOMPARE(w.Readout->toolTip(), QStringLiteral("cent-septante-et-un "));
    // With Orthographe back to 0 the nonante form stays, spelled with blanks: 91 reads "nonante et
    // un".
    Reglages::ecrire(QStringLiteral("Propriété"), "Orthographe", 0);
    w.Cancel->click();
    w.Number[9]->click();
    w.Number[1]->click();
    w.Operator[4]->click(); // "="
    QCOMPARE(w.Readout->toolTip(), QStringLiteral("nonante et un "));
    QCOMPARE(dlg.nombreMessages(), 0);
}

namespace {

// Keys clicked on the window, written as for jouer().
void cliquer(frmCalculator& w, const QString& touches) {
    // The position in ops is the index in Operator: "/" 0, "+" 1, "X" 2, "-" 3, "=" 4, the same as
    // the indexes noted in the slots above.
    const QString ops = QStringLiteral("/+X-=");
    for (const QString& t : touches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton* b = nullptr;
        if (t == QStringLiteral(","))
            b = w.Decimal;
        else if (t == QStringLiteral("%"))
            b = w.Percent;
        else if (t.at(0).isDigit()) {
            for (QChar d : t)
                QTest::mouseClick(w.Number[d.digitValue()], Qt::LeftButton);
            // The digit keys are already clicked, so the single click at the end of the loop is
            // skipped.
            continue;
        } else
            b = w.Operator[ops.indexOf(t.at(0))];
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

} // namespace

// Every number the calculator takes or computes is in view whole, in a font
// still readable, with keys big enough for a child's mouse.
void TestCalculatrice::fenetreMontreLeNombreEntier_data() {
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("affichage");
    QTest::newRow("au repos") << ""
                              << "0,";
    QTest::newRow("quinze chiffres") << "123456789012345"
                                     << "123456789012345,";
    QTest::newRow("quinze chiffres négatifs") << "- 999999999999999"
                                              << "-999999999999999,";
    QTest::newRow("quinze chiffres et virgule") << "1 , 23456789012345"
                                                << "1,23456789012345";
    // One third fills the display with fifteen significant digits.
    QTest::newRow("un tiers") << "1 / 3 ="
                              << "0,333333333333333";
    QTest::newRow("moins un tiers") << "- 1 / 3 ="
                                    << "-0,333333333333333";
    // The square of fifteen nines is too long to show whole, so it is written with an exponent.
    QTest::newRow("très grand") << "999999999999999 X 999999999999999 ="
                                << "9,99999999999998E+29";
    QTest::newRow("très petit négatif") << "- 2 / 3 / 999999999999999 ="
                                        << "-6,66666666666668E-16";
}

// The window is shown and exposed before any measuring, so the font and geometry are the ones
// really used. The display text must fit the width of the Readout's contents, in a font of at
// least 9 pixels. Every button must be at least 32 by 32 and lie inside the window.
void TestCalculatrice::fenetreMontreLeNombreEntier() {
    QFETCH(QString, touches);
    QFETCH(QString, affichage);
    test::Bac bac;
    DialoguesScriptes dlg;
    frmCalculator w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    cliquer(w, touches);
    QCOMPARE(w.Readout->text(), affichage);
    QCOMPARE(w.Readout->accessibleName(), affichage);
    const QFont f = w.Readout->font();
    QVERIFY2(f.pixelSize() >= 9, qPrintable(QString::number(f.pixelSize())));
    const int place = w.Readout->contentsRect().width();
    const int texte = QFontMetrics(f).horizontalAdvance(affichage);
    QVERIFY2(texte <= place, qPrintable(QStringLiteral("%1 > %2").arg(texte).arg(place)));
    // The display lies inside the window.
    QVERIFY(w.rect().contains(w.Readout->geometry()));
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        QVERIFY2(b->width() >= 32 && b->height() >= 32, qPrintable(b->objectName()));
        QVERIFY2(w.rect().contains(b->geometry()), qPrintable(b->objectName()));
    }
    QCOMPARE(dlg.nombreMessages(), 0);
}

QTEST_MAIN(TestCalculatrice)
#include "tst_calculatrice.moc"
