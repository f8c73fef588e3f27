/*
 * Checks the parameter store and the frmParam dialog that edits it. Each test starts with a
 * test::Bac, then reads values either raw through Reglages under Parametres::Section, via stocke,
 * or derived by the Parametres accessors the boards use, via derive. The dialog writes each list's
 * index as soon as it is built and again on each change, so tests read the store straight after
 * opening or selecting, with no OK pressed. Stored values out of range are brought into range by
 * both the accessors and the dialog, which writes the corrected index back. Tests that destroy a
 * dialog in an inner scope then build another to check what survives reopening.
 */
#include "Bac.h"
#include "arithmetic/frmParam.h"
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/Parametres.h"
#include "core/Etat.h"
#include "platform/Reglages.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QtTest>

using namespace tv;

// Registers the list enum so that it can be a test-data column read by QFETCH.
Q_DECLARE_METATYPE(tv::Parametres::Liste)

namespace {
// Returns the raw stored string, or "(absent)" when the key is missing, so a missing key can be
// told apart from any stored value.
QString stocke(const QString& cle) {
    return Reglages::lire(Parametres::Section, cle, QStringLiteral("(absent)"));
}
// On a failed write QVERIFY returns from this helper only; the failure is recorded, and the
// calling test goes on.
void stocker(const QString& cle, const QString& valeur) {
    QVERIFY(Reglages::ecrire(Parametres::Section, cle, valeur));
}
// The value a board derives from one list.
int derive(Parametres::Liste l) {
    // The default branch serves Ligne, and every list after Soluce, through nLigne with no
    // argument.
    switch (l) {
    case Parametres::Niveau:
        return Parametres::nombreLignes();
    case Parametres::Hasard:
        return Parametres::valeurMax();
    case Parametres::Exercice:
        return Parametres::operationsParExercice();
    case Parametres::Son:
        return Parametres::son();
    case Parametres::Soluce:
        return Parametres::comboSoluce();
    default:
        return Parametres::nLigne();
    }
}
} // namespace

class TestParametres : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defautsMagasinVide();
    void ouvertureEcritToutesLesCles();
    void fenetre();
    void choix_data();
    void choix();
    void choixAuClavier();
    void horsPlage_data();
    void horsPlage();
    void reouvertureMontreLesChoix();
    void onglets();
    void fermerGardeLesChoix_data();
    void fermerGardeLesChoix();
    void magasinNonInscriptible();
    void nombresEnLettres_data();
    void nombresEnLettres();
};

void TestParametres::defautsMagasinVide() {
    test::Bac bac;
    // With nothing stored, every accessor gives its list's first entry except nLigne, whose
    // default index is 1.
    QCOMPARE(Parametres::nombreLignes(), 2);
    QCOMPARE(Parametres::valeurMax(), 9);
    QCOMPARE(Parametres::operationsParExercice(), 5);
    QCOMPARE(Parametres::son(), false);
    QCOMPARE(Parametres::comboSoluce(), false);
    QCOMPARE(Parametres::nLigne(), 1);
    QCOMPARE(Parametres::nLigne(0), 0); // the projection board's own default
    // Reading creates nothing.
    for (const ListeParametre& p : Parametres::listes())
        QCOMPARE(stocke(p.cle), QStringLiteral("(absent)"));
}

void TestParametres::ouvertureEcritToutesLesCles() {
    test::Bac bac;
    Etat etat;
    frmParam d(etat);
    // The i-th key, combo name and shown text all belong to Liste(i), so d.liste(Liste(i)) must be
    // the combo with that name.
    const QStringList cles = {"Niveau",      "Hasard", "Exercice",   "Son",
                              "ComboSoluce", "NLigne", "AideErreurs"};
    // Opening stores the defaults: index 0 everywhere except NLigne at 1.
    const QStringList valeurs = {"0", "0", "0", "0", "0", "1", "0"};
    const QStringList montres = {"2 lignes", "9 - 1 chiffre", "5 opérations", "Non",
                                 "Non",      "1ère ligne",    "Non"};
    const QStringList controles = {"saisieNiveau", "saisieHasard", "saisieExercice", "saisieSon",
                                   "ComboSoluce",  "NLigne",       "ComboAide"};
    for (int i = 0; i < cles.size(); ++i) {
        QCOMPARE(stocke(cles[i]), valeurs[i]);
        QComboBox* c = d.findChild<QComboBox*>(controles[i]);
        QVERIFY2(c, qPrintable(controles[i]));
        QCOMPARE(c, d.liste(Parametres::Liste(i)));
        QCOMPARE(c->currentText(), montres[i]);
    }
    // An empty status means no write on opening reported a failure.
    QCOMPARE(etat.status(), QString());
}

void TestParametres::fenetre() {
    test::Bac bac;
    Etat etat;
    frmParam d(etat);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Paramètres"));
    // Equal minimum and maximum sizes make the dialog fixed-size.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(d.TabStrip1->count(), 2);
    QCOMPARE(d.TabStrip1->tabText(0), QStringLiteral("&Mathématiques"));
    QCOMPARE(d.TabStrip1->tabText(1), QStringLiteral("&Géométrie"));
    QCOMPARE(d.cmdOK->text(), QStringLiteral("&Fermer"));
    QVERIFY(d.cmdOK->isDefault());

    // Frame1 holds the five lists top to bottom, each with its label to the left.
    int hautPrecedent = -1;
    for (int i = Parametres::Niveau; i <= Parametres::Soluce; ++i) {
        const ListeParametre& p = Parametres::liste(Parametres::Liste(i));
        QComboBox* c = d.liste(Parametres::Liste(i));
        QCOMPARE(c->parentWidget(), d.Frame1);
        QVERIFY(!c->isEditable());
        QCOMPARE(c->accessibleName(), p.libelle);
        QStringList entrees;
        for (int k = 0; k < c->count(); ++k)
            entrees << c->itemText(k);
        QCOMPARE(entrees, p.entrees);
        QLabel* libelle = nullptr;
        for (QLabel* l : d.Frame1->findChildren<QLabel*>())
            if (l->buddy() == c) libelle = l;
        QVERIFY(libelle);
        QCOMPARE(libelle->text(), p.libelle);
        // The label must end left of its combo, and each combo must start strictly below the
        // previous one; -1 lets the first pass.
        QVERIFY(libelle->geometry().right() < c->geometry().left());
        QVERIFY(c->geometry().top() > hautPrecedent);
        hautPrecedent = c->geometry().top();
    }
    QCOMPARE(d.NLigne->parentWidget(), d.Frame2);
    // Only NLigne shows in the Géométrie frame; Combo1 and Label8 stay out of view.
    QVERIFY(d.Combo1->isHidden());
    QVERIFY(!d.Frame2->findChild<QLabel*>(QStringLiteral("Label8"))->isVisibleTo(&d));
}

// Each row picks an entry by its text and gives the index stored and the value derived. The rows
// fit operations of 5 × (index + 1), lines of index + 2 and a bound of 10^(index + 1) - 1, so
// index 4 gives 99999; "Oui" stores 1.
void TestParametres::choix_data() {
    QTest::addColumn<Parametres::Liste>("liste");
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<int>("derivee");
    QTest::newRow("15 operations") << Parametres::Exercice << "15 opérations"
                                   << "2" << 15;
    QTest::newRow("20 operations") << Parametres::Exercice << "20 opérations"
                                   << "3" << 20;
    QTest::newRow("5 digits") << Parametres::Hasard << "99999 - 5 chiffres"
                              << "4" << 99999;
    QTest::newRow("3 digits") << Parametres::Hasard << "999 - 3 chiffres"
                              << "2" << 999;
    QTest::newRow("5 lines") << Parametres::Niveau << "5 lignes"
                             << "3" << 5;
    QTest::newRow("sound") << Parametres::Son << "Oui"
                           << "1" << 1;
    QTest::newRow("show answer") << Parametres::Soluce << "Oui"
                                 << "1" << 1;
    QTest::newRow("starting point") << Parametres::Ligne << "Point de départ"
                                    << "0" << 0;
}

void TestParametres::choix() {
    QFETCH(Parametres::Liste, liste);
    QFETCH(QString, entree);
    QFETCH(QString, valeur);
    QFETCH(int, derivee);
    test::Bac bac;
    Etat etat;
    frmParam d(etat);
    QComboBox* c = d.liste(liste);
    const int i = c->findText(entree);
    QVERIFY(i >= 0);
    // Changing the index alone, with no OK, is enough for the key to be written.
    c->setCurrentIndex(i);
    QCOMPARE(stocke(Parametres::liste(liste).cle), valeur);
    QCOMPARE(derive(liste), derivee);
    // The other lists keep their values.
    for (int k = 0; k < Parametres::NombreListes; ++k)
        if (k != liste)
            QCOMPARE(Parametres::index(Parametres::Liste(k)),
                     Parametres::liste(Parametres::Liste(k)).defaut);
}

void TestParametres::choixAuClavier() {
    test::Bac bac;
    Etat etat;
    frmParam d(etat);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.saisieExercice->setFocus();
    // Two Down presses from the default index 0 land on index 2, "15 opérations".
    QTest::keyClick(d.saisieExercice, Qt::Key_Down);
    QTest::keyClick(d.saisieExercice, Qt::Key_Down);
    QCOMPARE(d.saisieExercice->currentText(), QStringLiteral("15 opérations"));
    QCOMPARE(stocke("Exercice"), QStringLiteral("2"));
    QCOMPARE(Parametres::operationsParExercice(), 15);
}

// Values the dialog never writes (hand-edited or damaged store) are brought into
// the list's range, by the boards and by the dialog, which writes them back corrected.
void TestParametres::horsPlage_data() {
    // A leading number is read ("2abc" gives 2) and a fraction is rounded half to even ("2.5"
    // gives 2). Values out of range are clamped to the list's ends, so "7" gives Niveau's last
    // index 3 and "1e300" or "12" give Hasard's last, 4. Unreadable or empty strings give 0.
    QTest::addColumn<Parametres::Liste>("liste");
    QTest::addColumn<QString>("stockee");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("derivee");
    QTest::newRow("level negative") << Parametres::Niveau << "-3" << 0 << 2;
    QTest::newRow("level too big") << Parametres::Niveau << "7" << 3 << 5;
    QTest::newRow("level leading number") << Parametres::Niveau << "2abc" << 2 << 4;
    QTest::newRow("bound too big") << Parametres::Hasard << "12" << 4 << 99999;
    QTest::newRow("bound garbage") << Parametres::Hasard << "abc" << 0 << 9;
    QTest::newRow("bound huge") << Parametres::Hasard << "1e300" << 4 << 99999;
    QTest::newRow("bound huge negative") << Parametres::Hasard << "-1e300" << 0 << 9;
    QTest::newRow("count half to even") << Parametres::Exercice << "2.5" << 2 << 15;
    QTest::newRow("count blanks") << Parametres::Exercice << " 1 " << 1 << 10;
    QTest::newRow("count empty") << Parametres::Exercice << "" << 0 << 5;
    QTest::newRow("count int overflow") << Parametres::Exercice << "99999999999" << 3 << 20;
    QTest::newRow("sound 5") << Parametres::Son << "5" << 1 << 1;
    QTest::newRow("answer negative") << Parametres::Soluce << "-1" << 0 << 0;
    QTest::newRow("answer 2") << Parametres::Soluce << "2" << 1 << 1;
    QTest::newRow("figure too big") << Parametres::Ligne << "9" << 1 << 1;
    QTest::newRow("figure garbage") << Parametres::Ligne << "x" << 0 << 0;
}

void TestParametres::horsPlage() {
    QFETCH(Parametres::Liste, liste);
    QFETCH(QString, stockee);
    QFETCH(int, index);
    QFETCH(int, derivee);
    test::Bac bac;
    const QString cle = Parametres::liste(liste).cle;
    stocker(cle, stockee);
    // Both the index and the board's derived value follow the clamped index before any dialog
    // opens.
    QCOMPARE(Parametres::index(liste), index);
    QCOMPARE(derive(liste), derivee);

    Etat etat;
    frmParam d(etat);
    // Opening the dialog selects the same index and overwrites the raw string with it, so "2abc"
    // is stored back as "2".
    QCOMPARE(d.liste(liste)->currentIndex(), index);
    QCOMPARE(stocke(cle), QString::number(index));
}

void TestParametres::reouvertureMontreLesChoix() {
    test::Bac bac;
    Etat etat;
    {
        // The first dialog is destroyed at the end of this scope, before the second one is built.
        frmParam d(etat);
        d.saisieNiveau->setCurrentIndex(2);
        d.saisieSon->setCurrentIndex(1);
        d.NLigne->setCurrentIndex(0);
    }
    frmParam d(etat);
    // Index 2 of Niveau reads "4 lignes"; Hasard, never touched, keeps its default.
    QCOMPARE(d.saisieNiveau->currentText(), QStringLiteral("4 lignes"));
    QCOMPARE(d.saisieSon->currentText(), QStringLiteral("Oui"));
    QCOMPARE(d.NLigne->currentText(), QStringLiteral("Point de départ"));
    QCOMPARE(d.saisieHasard->currentText(), QStringLiteral("9 - 1 chiffre"));
}

void TestParametres::onglets() {
    test::Bac bac;
    Etat etat;
    frmParam d(etat);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.Frame1->isVisible());
    QVERIFY(!d.Frame2->isVisible());
    // A real click on the second tab swaps the frames.
    QTest::mouseClick(d.TabStrip1, Qt::LeftButton, {}, d.TabStrip1->tabRect(1).center());
    QCOMPARE(d.TabStrip1->currentIndex(), 1);
    QVERIFY(!d.Frame1->isVisible());
    QVERIFY(d.Frame2->isVisible());
    QVERIFY(d.NLigne->isVisible());
    QVERIFY(!d.Combo1->isVisible());
    // Calling the slot directly must also move the tab bar's current index, not just the frames.
    d.TabStrip1_clicked(0);
    QCOMPARE(d.TabStrip1->currentIndex(), 0);
    QVERIFY(d.Frame1->isVisible());
    QVERIFY(!d.Frame2->isVisible());
}

void TestParametres::fermerGardeLesChoix_data() {
    QTest::addColumn<bool>("echap");
    QTest::newRow("escape") << true;
    QTest::newRow("close button") << false;
}

void TestParametres::fermerGardeLesChoix() {
    QFETCH(bool, echap);
    test::Bac bac;
    Etat etat;
    frmParam d(etat);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.saisieHasard->setCurrentIndex(4);
    d.ComboSoluce->setCurrentIndex(1);
    // Escape and the close button both hide the dialog, and neither undoes the choices already
    // written.
    if (echap)
        QTest::keyClick(&d, Qt::Key_Escape);
    else
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(stocke("Hasard"), QStringLiteral("4"));
    QCOMPARE(stocke("ComboSoluce"), QStringLiteral("1"));
    // Index 4 of Hasard derives 99999.
    QCOMPARE(Parametres::valeurMax(), 99999);
    QVERIFY(Parametres::comboSoluce());
}

// A store that cannot be written is reported in the status message instead of
// being taken silently for saved.
void TestParametres::magasinNonInscriptible() {
    test::Bac bac;
    // A plain file named "bouchon" is created and the INI path is then set beneath it, so the
    // settings file would sit under a file instead of a folder and cannot be written.
    QFile bouchon(bac.chemin("bouchon"));
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, bac.chemin("bouchon/cfg"));
    // Reglages::oublier comes after the path change and before the dialog is built.
    Reglages::oublier();
    Etat etat;
    frmParam d(etat);
    QVERIFY(!etat.status().isEmpty());
    // Even when the write fails, the combo shows the default index 0.
    QCOMPARE(d.saisieExercice->currentIndex(), 0);
}

// "Nombres en lettres" under the arithmetic lists: the country's tens words,
// France when the key is absent or out of range, stored at once under its own
// key, and shown again on reopening.
void TestParametres::nombresEnLettres_data() {
    // Each row gives the value stored before opening (a null string leaves the key absent), the
    // country shown, the index then chosen, and the addition instruction for 97 and 80 that
    // follows the chosen index: 2 Suisse, 1 Belgique, 0 France.
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("montre");
    QTest::addColumn<int>("choix");
    QTest::addColumn<QString>("consigne");
    QTest::newRow("absent, Suisse")
        << QString() << "France" << 2 << "Additionne nonante-sept et huitante.";
    QTest::newRow("Suisse, Belgique")
        << "2"
        << "Suisse" << 1 << "Additionne nonante-sept et quatre-vingts.";
    QTest::newRow("damaged, France")
        << "12"
        << "France" << 0 << "Additionne quatre-vingt-dix-sept et quatre-vingts.";
}

void TestParametres::nombresEnLettres() {
    QFETCH(QString, avant);
    QFETCH(QString, montre);
    QFETCH(int, choix);
    QFETCH(QString, consigne);
    test::Bac bac;
    // A null "avant" leaves the key unwritten; this is all that sets the absent row apart.
    if (!avant.isNull()) stocker("NombresEnLettres", avant);
    Etat etat;
    {
        frmParam d(etat);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QComboBox* c = d.findChild<QComboBox*>(QStringLiteral("ComboNombres"));
        QVERIFY(c);
        QCOMPARE(c, d.ComboNombres);
        QCOMPARE(c->parentWidget(), d.Frame1);
        QVERIFY(c->isVisible());
        QCOMPARE(c->accessibleName(), QStringLiteral("Nombres en lettres"));
        QCOMPARE(c->count(), 3);
        QCOMPARE(c->itemText(0), QStringLiteral("France"));
        QCOMPARE(c->itemText(1), QStringLiteral("Belgique"));
        QCOMPARE(c->itemText(2), QStringLiteral("Suisse"));
        QLabel* libelle = nullptr;
        for (QLabel* l : d.Frame1->findChildren<QLabel*>())
            if (l->buddy() == c) libelle = l;
        QVERIFY(libelle);
        QCOMPARE(libelle->text(), QStringLiteral("Nombres en lettres :"));
        QVERIFY(libelle->geometry().right() < c->geometry().left());
        QCOMPARE(c->currentText(), montre);
        // Opening writes what it shows, a damaged value mended.
        QCOMPARE(stocke("NombresEnLettres"), QString::number(c->currentIndex()));
        c->setCurrentIndex(choix);
        QCOMPARE(stocke("NombresEnLettres"), QString::number(choix));
        // consigneAddition follows the choice straight after the change, without reopening.
        QCOMPARE(consigneAddition({97, 80}), consigne);
        // The writes on opening and on change raised no status message.
        QCOMPARE(etat.status(), QString());
    }
    // Reopened after the first dialog is destroyed, the dialog shows the index chosen above.
    frmParam d(etat);
    QCOMPARE(d.ComboNombres->currentIndex(), choix);
}

// QTEST_MAIN, unlike the GUI-less form, provides the application object that the dialog's widgets
// need.
QTEST_MAIN(TestParametres)
#include "tst_parametres.moc"
