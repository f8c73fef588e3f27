/*
 * Tests the About box, the help window, the calculator and multiplication-table tool windows, and
 * the spelling setting in the startup properties. Each test creates a test::Bac, whose chemin and
 * dossier give the paths it uses. Where messages matter, a DialoguesScriptes records them so they
 * can be counted and read back. init installs a silent sound output and cleanup removes it.
 * cleanup also runs pending deferred deletes, so windows closed during one test are gone before
 * the next one starts.
 */
#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmAide.h"
#include "app/frmApropos.h"
#include "app/frmMain.h"
#include "app/frmProprietes.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"
#include "platform/Reglages.h"
#include "tools/frmCalculator.h"
#include "tools/frmTableMulti.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

using namespace tv;

namespace {
// jouer does nothing, so the tests play no sound.
struct Muet : SortieSon {
    void jouer(const QString&) override {}
};

// A pupil file of n blank records.
void fichierEleves(const test::Bac& bac, int n) {
    QFile f(bac.chemin("Eleves.dat"));
    // A failing QVERIFY here returns from this helper only, but the failure is still recorded for
    // the test that called it.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The test expects the About box to report n pupils for a file of n records of 19452 bytes
    // each.
    f.write(QByteArray(19452 * n, ' '));
}
} // namespace

class TestAproposAide : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { installerSortieSon(&m_muet); }
    void cleanup() {
        installerSortieSon(nullptr);
        // Windows that delete themselves when closed are destroyed here, not in some later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void chiffresDUsage_data();
    void chiffresDUsage();
    void aproposImagesEtLiens();
    void infoSysteme_data();
    void infoSysteme();
    void aideAuxDeuxPages();
    void aideIntrouvable();
    void pagesDAideCompletes();
    void outilsUniquesEtSuspendusPendantLEvaluation();
    void ctrlCLaisseLaCopieAuxZonesDeTexte();
    void orthographeDansLesProprietes();

private:
    Muet m_muet;
};

// The three figures come from the settings and the pupil file.
void TestAproposAide::chiffresDUsage_data() {
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("operations");
    QTest::addColumn<int>("eleves");
    QTest::addColumn<QString>("texte");
    // A null setting is never written, and 0 pupils writes no file, so this row checks that every
    // figure falls back to 0.
    QTest::newRow("nothing yet") << QString() << QString() << 0
                                 << "Nombre d'utilisations : 0.\nNombre d'opérations : 0.\n"
                                    "Nombre d'élèves : 0.";
    QTest::newRow("counted") << "12"
                             << "345" << 3
                             << "Nombre d'utilisations : 12.\nNombre d'opérations : 345.\n"
                                "Nombre d'élèves : 3.";
}

void TestAproposAide::chiffresDUsage() {
    QFETCH(QString, usage);
    QFETCH(QString, operations);
    QFETCH(int, eleves);
    QFETCH(QString, texte);
    test::Bac bac;
    // isNull rather than isEmpty: only the "nothing yet" row leaves the settings untouched.
    if (!usage.isNull()) Reglages::ecrire("Statistiques", "NbUsage", usage);
    if (!operations.isNull()) Reglages::ecrire("Statistiques", "NbOperation", operations);
    if (eleves) fichierEleves(bac, eleves);
    Etat etat;
    frmApropos w(etat);
    QCOMPARE(w.lblDescription->text(), texte);
    QCOMPARE(w.lblDescription->accessibleName(), texte);
    QCOMPARE(w.lblTitle->text(), QStringLiteral("Trivolande v1.2.0"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Trivolande"));
}

// The animated picture turns through images 6 to 13 every 200 ms; a double
// click swaps it with the hidden picture; the links go to the desktop handlers.
void TestAproposAide::aproposImagesEtLiens() {
    test::Bac bac;
    Etat etat;
    // Made on the heap because Escape closes the box and it deletes itself; the QPointer turns
    // null once it is gone.
    frmApropos& w = *new frmApropos(etat); // closing the box deletes it
    QPointer<frmApropos> garde(&w);
    QList<QUrl> ouvertes;
    // URLs are recorded here instead of being opened.
    w.ouvrirUrl = [&](const QUrl& u) {
        ouvertes << u;
        return true;
    };
    w.show();
    QVERIFY(w.Timer1.isActive());
    QCOMPARE(w.Timer1.interval(), 200);
    QCOMPARE(w.imageCourante(), 6);
    const QImage premiere = w.picIcon->pixmap().toImage();
    // Each Timer1_Timer call advances one image, called directly instead of waiting 200 ms; after
    // 13 it wraps back to 6.
    for (int attendu : {7, 8, 9, 10, 11, 12, 13, 6}) {
        w.Timer1_Timer();
        QCOMPARE(w.imageCourante(), attendu);
    }
    // The ninth tick shows image 7, so the picture now differs from the one captured at image 6.
    w.Timer1_Timer();
    QVERIFY(w.picIcon->pixmap().toImage() != premiere);
    // Two neighbouring images differ, so the comparison above has something to detect.
    QVERIFY(ImageApropos(5).toImage() != ImageApropos(6).toImage());

    QVERIFY(w.picIcon->isVisible());
    QVERIFY(!w.Auteur->isVisible());
    QTest::mouseDClick(w.picIcon, Qt::LeftButton);
    QVERIFY(!w.picIcon->isVisible());
    QVERIFY(w.Auteur->isVisible());
    QTest::mouseDClick(w.Auteur, Qt::LeftButton);
    QVERIFY(w.picIcon->isVisible());
    QVERIFY(!w.Auteur->isVisible());

    // A link label is not underlined until it has been clicked.
    QVERIFY(!w.Label1->font().underline());
    QTest::mouseClick(w.Label1, Qt::LeftButton);
    QTest::mouseClick(w.Label3, Qt::LeftButton);
    QCOMPARE(ouvertes.size(), 2);
    QCOMPARE(ouvertes[0], QUrl(QString::fromLatin1(frmApropos::SiteWeb)));
    // The mail link uses the mailto scheme, with the address as its path.
    QCOMPARE(ouvertes[1].scheme(), QStringLiteral("mailto"));
    QCOMPARE(ouvertes[1].path(), QString::fromLatin1(frmApropos::Courrier));
    QVERIFY(w.Label1->font().underline());
    QVERIFY(w.Label3->font().underline());

    QTest::keyClick(&w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The box deleted itself after Escape and the deferred delete.
    QVERIFY(!garde);
}

// "&System Info..." starts the first tool found among the known ones, by the
// path the system gives for its fixed name; otherwise, or when it cannot start,
// the message.
void TestAproposAide::infoSysteme_data() {
    QTest::addColumn<QStringList>("installes");
    QTest::addColumn<bool>("demarre");
    QTest::addColumn<QString>("lance");
    // installes lists the tools chercherProgramme finds, demarre is what lancerProgramme returns,
    // and lance is the path expected to start, empty when a message is expected instead.
    QTest::newRow("none") << QStringList() << true << QString();
    QTest::newRow("second") << QStringList{"hardinfo2"} << true << "/usr/bin/hardinfo2";
    // With both tools present the test expects kinfocenter, the one that comes first in the search
    // order.
    QTest::newRow("first wins") << QStringList{"hardinfo", "kinfocenter"} << true
                                << "/usr/bin/kinfocenter";
    // A tool is found but fails to start, so the message is shown.
    QTest::newRow("fails to start") << QStringList{"hardinfo"} << false << QString();
}

void TestAproposAide::infoSysteme() {
    QFETCH(QStringList, installes);
    QFETCH(bool, demarre);
    QFETCH(QString, lance);
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmApropos w(etat);
    QStringList demandes, lances;
    w.chercherProgramme = [&](const QString& nom) {
        demandes << nom;
        return installes.contains(nom) ? "/usr/bin/" + nom : QString();
    };
    w.lancerProgramme = [&](const QString& chemin) {
        lances << chemin;
        return demarre;
    };
    w.cmdSysInfo->click();
    // Only names from OutilsInfoSysteme are ever looked up.
    for (const QString& nom : demandes)
        QVERIFY(frmApropos::OutilsInfoSysteme.contains(nom));
    if (lance.isEmpty()) {
        // Exactly one message, with a single OK button.
        QCOMPARE(dlg.nombreMessages(), 1);
        QCOMPARE(dlg.dernier()->texte,
                 QStringLiteral("Les informations systèmes ne sont pas disponible actuellement!"));
        QCOMPARE(dlg.dernier()->boutons, Dialogues::Ok);
    } else {
        QCOMPARE(dlg.nombreMessages(), 0);
        // No message and exactly one launch, of the expected path.
        QCOMPARE(lances, QStringList{lance});
    }
}

// "&Guide" opens the contents, "&Index du Guide" the keyword index, in one help
// window.
void TestAproposAide::aideAuxDeuxPages() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    // The About box closes with its frame in the work area.
    w.action("mnuApropos")->trigger();
    QCOMPARE(w.zone()->subWindowList().size(), 1);
    auto* apropos = w.findChild<frmApropos*>();
    QVERIFY(apropos);
    apropos->cmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.zone()->subWindowList().size(), 0);

    QCOMPARE(w.action("mnuHelpContents")->shortcut(), QKeySequence(Qt::Key_F1));
    w.action("mnuHelpContents")->trigger();
    auto* aide = w.findChild<frmAide*>("frmAide");
    QVERIFY(aide);
    QVERIFY(aide->isVisible());
    QCOMPARE(aide->Texte->source().fileName(), QStringLiteral("sommaire.html"));
    QVERIFY(aide->Texte->toPlainText().contains(QStringLiteral("La calculatrice")));
    w.action("mnuRubriques")->trigger();
    // The second help command reuses the help window that is already open.
    QCOMPARE(w.findChildren<frmAide*>().size(), 1);
    QCOMPARE(aide->Texte->source().fileName(), QStringLiteral("index.html"));
    QVERIFY(aide->Texte->toPlainText().contains(QStringLiteral("calculatrice")));
    // The back button returns to the contents page opened first.
    aide->cmdPrecedent->click();
    QCOMPARE(aide->Texte->source().fileName(), QStringLiteral("sommaire.html"));
    QCOMPARE(dlg.nombreMessages(), 0);
}

void TestAproposAide::aideIntrouvable() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    // The Bac folder holds no help pages; the folder is set back to ":/aide/" before the checks,
    // so a failing check cannot leave it changed for later tests.
    frmAide::definirDossier(bac.dossier());
    w.action("mnuRubriques")->trigger();
    frmAide::definirDossier(":/aide/");
    QVERIFY(!w.findChild<frmAide*>("frmAide"));
    QCOMPARE(dlg.nombreMessages(), 1);
    // The message names the page that was not found.
    QVERIFY(dlg.dernier()->texte.contains(QStringLiteral("index.html")));
    QCOMPARE(dlg.dernier()->boutons, Dialogues::Ok);
}

// Every link of every page leads to a page that exists (and to an anchor that
// exists in it); the contents and the index reach every page; every window of
// the program is named somewhere.
void TestAproposAide::pagesDAideCompletes() {
    const QStringList pages = QDir(":/aide").entryList({"*.html"});
    QVERIFY(pages.size() >= 10);
    QHash<QString, QString> textes;
    for (const QString& p : pages) {
        QFile f(":/aide/" + p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        textes.insert(p, QString::fromUtf8(f.readAll()));
    }
    // Group 1 is the file part and group 2 the optional anchor: href="index.html#x" gives
    // "index.html" and "x", and href="#x" gives an empty file part.
    const QRegularExpression lien(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    QSet<QString> atteintesSommaire, atteintesIndex;
    for (auto it = textes.cbegin(); it != textes.cend(); ++it) {
        for (const auto& m : lien.globalMatch(it.value())) {
            // An empty file part points into the same page.
            const QString cible = m.captured(1).isEmpty() ? it.key() : m.captured(1);
            QVERIFY2(textes.contains(cible), qPrintable(it.key() + " -> " + cible));
            if (!m.captured(2).isEmpty())
                QVERIFY2(textes[cible].contains("name=\"" + m.captured(2) + "\""),
                         qPrintable(it.key() + " -> " + m.captured(0)));
            if (it.key() == "sommaire.html") atteintesSommaire << cible;
            if (it.key() == "index.html") atteintesIndex << cible;
        }
    }
    for (const QString& p : pages) {
        // The two entry pages are skipped; every other page must be linked from both of them.
        if (p == "sommaire.html" || p == "index.html") continue;
        QVERIFY2(atteintesSommaire.contains(p), qPrintable(p));
        QVERIFY2(atteintesIndex.contains(p), qPrintable(p));
    }
    QString tout;
    // All pages are joined, so each window title and command-line switch only has to appear once
    // anywhere.
    for (const QString& t : std::as_const(textes))
        tout += t;
    for (const char* fenetre : {"Addition",
                                "Soustraction",
                                "Multiplication",
                                "Division",
                                "Symétrie",
                                "Projection",
                                "Paramètres des exercices",
                                "Propriétés du démarrage",
                                "Evaluation",
                                "Exporter des résultats",
                                "Statistiques",
                                "Magnétoscope",
                                "Editeur de figures",
                                "Editeur d'exercices de calcul",
                                "Editeur d'exercices de géométrie",
                                "Calculatrice",
                                "Tables des Multiplications",
                                "A propos",
                                "identification",
                                "Sauvegarde",
                                "/C",
                                "/E",
                                "/S",
                                "/M:n",
                                "/T:minutes"})
        QVERIFY2(tout.contains(QString::fromUtf8(fenetre)), fenetre);
}

// One calculator and one table window, above the main window; during an
// evaluation the menu items and the open windows are disabled.
void TestAproposAide::outilsUniquesEtSuspendusPendantLEvaluation() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    QCOMPARE(w.action("mnuCalculatrice")->shortcut(), QKeySequence("Ctrl+C"));
    QCOMPARE(w.action("mnuTableMultiplication")->shortcut(), QKeySequence("Ctrl+T"));
    // Triggered twice, it still leaves one calculator.
    w.action("mnuCalculatrice")->trigger();
    w.action("mnuCalculatrice")->trigger();
    w.action("mnuTableMultiplication")->trigger();
    QCOMPARE(w.findChildren<frmCalculator*>().size(), 1);
    QCOMPARE(w.findChildren<frmTableMulti*>().size(), 1);
    auto* calc = w.findChild<frmCalculator*>();
    auto* tables = w.findChild<frmTableMulti*>();
    QVERIFY(calc->isVisible());
    QVERIFY(calc->isWindow());
    QVERIFY(calc->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(calc->isEnabled());
    // Starting an evaluation disables the two menu items and the tool windows already open; ending
    // it enables them again.
    etat.demarrerEvaluation(false);
    QVERIFY(!w.action("mnuCalculatrice")->isEnabled());
    QVERIFY(!w.action("mnuTableMultiplication")->isEnabled());
    QVERIFY(!calc->isEnabled());
    QVERIFY(!tables->isEnabled());
    etat.terminerEvaluation();
    QVERIFY(calc->isEnabled());
    QVERIFY(tables->isEnabled());
    QVERIFY(w.action("mnuCalculatrice")->isEnabled());

    // Closed and opened again, the calculator starts afresh.
    calc->Number[4]->click();
    // A digit shows "4,". After close and the deferred delete the window is gone, and the
    // calculator opened next shows "0,", a new engine.
    QCOMPARE(calc->Readout->text(), QStringLiteral("4,"));
    QPointer<frmCalculator> ferme = calc;
    calc->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ferme);
    w.action("mnuCalculatrice")->trigger();
    calc = w.findChild<frmCalculator*>();
    QVERIFY(calc);
    QCOMPARE(calc->Readout->text(), QStringLiteral("0,"));
}

// Ctrl+C copies in a text box; elsewhere in the main window it opens the
// calculator.
void TestAproposAide::ctrlCLaisseLaCopieAuxZonesDeTexte() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    // afficher puts the line edit into the main window, so Ctrl+C is pressed inside the same
    // window that has the calculator shortcut.
    auto* saisie = new QLineEdit("douze");
    saisie->setObjectName("saisie");
    w.afficher(saisie);
    w.show();
    // Key events and the clipboard need the window active and the field focused.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    saisie->setFocus();
    saisie->selectAll();
    QGuiApplication::clipboard()->clear();
    // In the text box Ctrl+C copies the selection and opens no calculator.
    QTest::keyClick(saisie, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!w.findChild<frmCalculator*>());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("douze"));

    w.zone()->setFocus();
    // With focus on the work area, the same keys open the calculator.
    QTest::keyClick(w.zone(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(w.findChild<frmCalculator*>());
}

// "Orthographe des nombres": the first tab's list, stored under Propriété/Orthographe.
void TestAproposAide::orthographeDansLesProprietes() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    {
        frmProprietes p(etat);
        QCOMPARE(p.ComboOrthographe->count(), 2);
        QCOMPARE(p.ComboOrthographe->itemText(0), QStringLiteral("Traditionnelle"));
        QCOMPARE(p.ComboOrthographe->itemText(1), QStringLiteral("Rectifiée (1990)"));
        QCOMPARE(p.ComboOrthographe->currentIndex(), 0);
        QCOMPARE(p.ComboOrthographe->parentWidget(), p.Picture1);
        // Nothing is stored before a choice; choosing the second entry stores "1".
        QVERIFY(Reglages::lire("Propriété", "Orthographe").isNull());
        p.ComboOrthographe->setCurrentIndex(1);
        p.ComboOrthographe_Click();
        QCOMPARE(Reglages::lire("Propriété", "Orthographe"), QStringLiteral("1"));
    }
    frmProprietes encore(etat);
    QCOMPARE(encore.ComboOrthographe->currentIndex(), 1);
    frmCalculator calc;
    for (int i : {8, 0})
        calc.Number[i]->click();
    // Operator[4] is "=": 80 spells "quatre-vingts " in both spellings.
    calc.Operator[4]->click();
    QCOMPARE(calc.Readout->toolTip(), QStringLiteral("quatre-vingts "));
    // Writing the setting changes the tooltip at the next operator key, with no properties box
    // open.
    Reglages::ecrire("Propriété", "Orthographe", 0);
    calc.Operator[4]->click();
    QCOMPARE(calc.Readout->toolTip(), QStringLiteral("quatre-vingts "));
    for (int i : {2, 0, 1})
        calc.Number[i]->click();
    calc.Operator[4]->click();
    // 201 is "deux cent un " in the traditional spelling and "deux-cent-un " in the rectified one.
    QCOMPARE(calc.Readout->toolTip(), QStringLiteral("deux cent un "));
    Reglages::ecrire("Propriété", "Orthographe", 1);
    calc.Operator[4]->click();
    QCOMPARE(calc.Readout->toolTip(), QStringLiteral("deux-cent-un "));
}

// QTEST_MAIN creates the application object and runs the private slots as tests, with init and
// cleanup around each one.
QTEST_MAIN(TestAproposAide)
#include "tst_apropos_aide.moc"
