/*
 * Qt Test cases for the main window frmMain and the properties dialog frmProprietes. Each test
 * builds its own test::Bac, an Etat and the window under test, then calls the window's slots and
 * timer handlers directly. It checks menu layout, values stored through Reglages, window titles
 * and the messages recorded by DialoguesScriptes. The tests cover the usage counter and backup
 * caption, the session clock, ending an evaluation, closing exercise boards, the property check
 * boxes, and a result still waiting for the locked Eleves.dat when the program quits.
 */
#include "Bac.h"
#include "app/frmMain.h"
#include "app/frmProprietes.h"
#include "core/Feuilles.h"
#include "platform/Dialogues.h"
#include "platform/Reglages.h"
#include "platform/Verrou.h"
#include "pupils/model/EleveEvalue.h"
#include "pupils/model/FichierEleves.h"
#include "pupils/model/NotesEnAttente.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMenuBar>
#include <QTabBar>
#include <QtTest>

using namespace tv;

// Each private slot is one test case run by QTEST_MAIN; a slot ending in _data supplies the rows
// for the slot of the same name.
class TestFenetrePrincipale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barreDeMenus();
    void usageEtSauvegarde();
    void compteDUsage_data();
    void compteDUsage();
    void horlogeUneMinute();
    void quitterArreteLHorloge();
    void finEvaluation();
    void fermerExercices();
    void proprietesGarde();
    void proprietesModuleEtLimite();
    void proprietesFermeture();
    void fermerAvecUnResultatEnAttente();
};

// Every menu with its items in order; "-" stands for a separator.
static QStringList menus(frmMain& w) {
    QStringList r;
    // Every menu-bar action is expected to carry a menu, since m->menu() is used without a null
    // check.
    for (QAction* m : w.menuBar()->actions()) {
        r << m->text();
        for (QAction* a : m->menu()->actions()) {
            if (a->isSeparator()) {
                r << "-";
                continue;
            }
            // An item becomes two spaces, objectName, text, then any shortcut in brackets, for
            // example "  mnuExit &Quitter [Ctrl+Q]".
            QString s = "  " + a->objectName() + " " + a->text();
            if (!a->shortcut().isEmpty()) s += " [" + a->shortcut().toString() + "]";
            r << s;
        }
    }
    return r;
}

void TestFenetrePrincipale::barreDeMenus() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    const QStringList attendu = {
        "&Fichier",
        "  mnuOuvrir &Projeter une session",
        "  mnuSauvegarder &Enregistrer une session [Ctrl+E]",
        "-",
        "  mnuEval &Evaluation ...",
        "  mnuLoadExercices &Charger un exercice",
        "-",
        "  mnuParam &Paramètres des exercices",
        "  mnuExport &Exporter des résultats d'évaluation",
        "-",
        "  mnuImportParam Importer les paramètres",
        "  mnuExportParam Exporter les paramètres",
        "-",
        "  mnuPropriete P&ropriétés du démarrage",
        "-",
        "  mnuExit &Quitter [Ctrl+Q]",
        "&Exercices",
        "  mnuAddition &Addition",
        "  mnuSoustraction &Soustraction",
        "  mnuMultiplication &Multiplication",
        "  mnuDivision &Division",
        "-",
        "  mnuSymetrie &Symétrie",
        "  mnuProjection &Projection",
        "-",
        "  mnuStatistiques &Statistiques...",
        "&Elèves",
        "  mnuNouvelEleve &Nouveau",
        "  mnuSupprimerEleve &Supprimer",
        "  mnuModifierEleve &Modifier",
        "  mnuVisualiserEleve &Visualiser",
        "  mnuProfilErreurs Profil d'&erreurs",
        "  mnuTableauClasse &Tableau de la classe",
        "-",
        "  mnuSauvegarde &Sauvegarde",
        "  mnuRecupEleve &Récupérer la sauvegarde",
        "&Outils",
        "  mnuCalculatrice &Calculatrice [Ctrl+C]",
        "  mnuTableMultiplication &Tables des Multiplications [Ctrl+T]",
        "-",
        "  mnuEditFigure &Editeur de figures",
        "-",
        "  mnuExercices Editeur d'exercices de calcul",
        "  mnuGestExo E&diteur d'exercices de géométrie",
        "&?",
        "  mnuHelpContents &Guide [F1]",
        "  mnuRubriques &Index du Guide",
        "-",
        "  mnuApropos &A propos de ...",
    };
    // The comparison is exact on order, object names, '&' mnemonics and shortcuts, so any menu
    // change must be mirrored in attendu.
    QCOMPARE(menus(w), attendu);
    QCOMPARE(w.windowTitle(), QString("Trivolande - Ecole Primaire"));
    // Items without a command stay visible but disabled; the ones built work.
    QVERIFY(w.action("mnuImportParam")->isVisible());
    QVERIFY(!w.action("mnuImportParam")->isEnabled());
    QVERIFY(w.action("mnuPropriete")->isEnabled());
    QVERIFY(w.action("mnuExit")->isEnabled());
}

void TestFenetrePrincipale::usageEtSauvegarde() {
    test::Bac bac;
    // The counter is seeded before frmMain exists so that the single Form_Load raises it from 41
    // to 42.
    Reglages::ecrire("Statistiques", "NbUsage", 41);
    Etat etat;
    frmMain w(etat);
    w.Form_Load("");
    QCOMPARE(Reglages::lire("Statistiques", "NbUsage"), QString("42"));
    // Eleves.bak has not been created in the bac yet, so the caption shows "(Néant)".
    QCOMPARE(w.action("mnuSauvegarde")->text(), QString("&Sauvegarde (Néant)"));
    QFile f(bac.chemin("Eleves.bak"));
    // The file is created empty and then reopened, because setFileTime needs an open file to
    // change its modification time.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QDateTime date(QDate(2026, 3, 9), QTime(10, 0));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(date, QFileDevice::FileModificationTime));
    f.close();
    // majLegendeSauvegarde reads the backup's modification time again and shows it as two-digit
    // day and month and a four-digit year.
    w.majLegendeSauvegarde();
    QCOMPARE(w.action("mnuSauvegarde")->text(), QString("&Sauvegarde (09/03/2026)"));
    // Loading the window leaves EleveCourant at -1.
    QCOMPARE(etat.EleveCourant, qint16(-1));
}

void TestFenetrePrincipale::compteDUsage_data() {
    // A row pairs the stored NbUsage value with the value expected after one Form_Load; an empty
    // stocke leaves the key unwritten.
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<QString>("ensuite");
    QTest::newRow("absent") << ""
                            << "1";
    QTest::newRow("ordinaire") << "41"
                               << "42";
    // The count stops at 2147483647 instead of wrapping; a stored value above it, such as
    // 99999999999, gives that same ceiling.
    QTest::newRow("juste sous le haut") << "2147483646"
                                        << "2147483647";
    QTest::newRow("au haut") << "2147483647"
                             << "2147483647";
    QTest::newRow("au-delà") << "99999999999"
                             << "2147483647";
    // An unreadable value counts as zero, so "abc" becomes 1, as an absent key does.
    QTest::newRow("illisible") << "abc"
                               << "1";
}

// The usage count never wraps round to a negative number.
void TestFenetrePrincipale::compteDUsage() {
    QFETCH(QString, stocke);
    QFETCH(QString, ensuite);
    test::Bac bac;
    // With an empty row value nothing is written, which tests the absent-key case.
    if (!stocke.isEmpty()) Reglages::ecrire("Statistiques", "NbUsage", stocke);
    Etat etat;
    frmMain w(etat);
    w.Form_Load("");
    QCOMPARE(Reglages::lire("Statistiques", "NbUsage"), ensuite);
}

void TestFenetrePrincipale::horlogeUneMinute() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    int enregistrementsArretes = 0;
    // The enregistrement hook is replaced by a counter that flips etat's recording flag, so the
    // test can see the clock end stop recording exactly once.
    w.enregistrement = [&] {
        ++enregistrementsArretes;
        etat.setEnregistrement(!etat.enregistrement());
    };
    etat.setEnregistrement(true);
    // "/T:1" sets a one-minute session: Timer1_2 runs at 1000 ms, mnuOuvrir is disabled and the
    // status line reports the length.
    w.Form_Load("/T:1");
    QVERIFY(w.Timer1_2.isActive());
    QCOMPARE(w.Timer1_2.interval(), 1000);
    QCOMPARE(etat.status(), QString("Durée de la session fixée à  '1' minutes."));
    QVERIFY(!w.action("mnuOuvrir")->isEnabled());

    QStringList captions;
    // Ticks are driven by direct calls, so no real time passes; 60 calls show [01:00] down to
    // [00:01] and leave compteurTicks at 60.
    for (int i = 0; i < 60; ++i) {
        w.Timer1_2_Timer();
        captions << w.windowTitle();
    }
    // The first tick waits for the teacher's OK.
    QCOMPARE(dlg.nombreMessages(), 1);
    QCOMPARE(dlg.vus[0].texte, QString("Cliquez sur 'OK' pour commencer..."));
    QCOMPARE(dlg.vus[0].titre, QString("Trivolande"));
    QCOMPARE(captions.first(), QString("Trivolande - Ecole Primaire [01:00]"));
    QCOMPARE(captions[1], QString("Trivolande - Ecole Primaire [00:59]"));
    QCOMPARE(captions.last(), QString("Trivolande - Ecole Primaire [00:01]"));
    QCOMPARE(w.compteurTicks(), 60);
    QVERIFY(w.Timer1_2.isActive());

    // The 61st tick ends the session: an end message, the timer stopped, the title reset, the hook
    // called once, saving and projection allowed again, and the tick count back at 0.
    w.Timer1_2_Timer(); // one second after [00:01]
    QCOMPARE(dlg.nombreMessages(), 2);
    QCOMPARE(dlg.vus[1].texte, QString("La fin de session est arrivée."));
    QCOMPARE(dlg.vus[1].titre, QString("Durée de session"));
    QVERIFY(!w.Timer1_2.isActive());
    QCOMPARE(w.windowTitle(), QString("Trivolande - Ecole Primaire"));
    QCOMPARE(enregistrementsArretes, 1);
    QVERIFY(!etat.enregistrement());
    QVERIFY(w.action("mnuSauvegarder")->isEnabled());
    QVERIFY(etat.projectionPossible());
    QCOMPARE(etat.status(), QString());
    QCOMPARE(w.compteurTicks(), 0);
    // The end of the session also starts Timer1_3 at 8000 ms, and a single call to its handler
    // stops it.
    QVERIFY(w.Timer1_3.isActive());
    QCOMPARE(w.Timer1_3.interval(), 8000);
    w.Timer1_3_Timer();
    QVERIFY(!w.Timer1_3.isActive());
}

void TestFenetrePrincipale::quitterArreteLHorloge() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    w.Form_Load("/T:5");
    // Two ticks show [05:00] and then [04:59]; the first also raises the start prompt counted
    // below.
    w.Timer1_2_Timer();
    w.Timer1_2_Timer();
    QCOMPARE(w.windowTitle(), QString("Trivolande - Ecole Primaire [04:59]"));
    // quitterHorloge stops the clock without an end message, so the only message is the start
    // prompt from the first tick.
    etat.quitterHorloge(); // a board's "Quitter"
    QVERIFY(!w.Timer1_2.isActive());
    QCOMPARE(w.windowTitle(), QString("Trivolande - Ecole Primaire"));
    QCOMPARE(dlg.nombreMessages(), 1); // no end message
}

void TestFenetrePrincipale::finEvaluation() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    int dialogues = 0;
    // The hook counts openings of the evaluation dialog, so the test can tell ending an evaluation
    // from starting one.
    w.ouvrirEvaluation = [&] { ++dialogues; };
    etat.ficheCourante.Nom = "Durand";
    etat.ficheCourante.Prenom = "Paul";
    etat.EleveCourant = 1;
    etat.demarrerEvaluation(true);
    QCOMPARE(w.action("mnuEval")->text(), QString("&Fin d'évaluation..."));
    QVERIFY(w.action("mnuEval")->isChecked());
    QVERIFY(!w.action("mnuCalculatrice")->isEnabled());
    // While an evaluation runs, the click only ends it; a second click with none running opens the
    // dialog.
    w.mnuEval_Click();
    QCOMPARE(dialogues, 0);
    QVERIFY(!etat.evaluation());
    QCOMPARE(w.action("mnuEval")->text(), QString("&Evaluation..."));
    QCOMPARE(w.windowTitle(), QString("Trivolande - Ecole Primaire"));
    w.mnuEval_Click();
    QCOMPARE(dialogues, 1);
}

void TestFenetrePrincipale::fermerExercices() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    // A board carrying the property tag "Form1" is what FermerExercices closes and what
    // IndexFeuille("Form1") finds; frmListEleve has no tag and stays open.
    auto board = [](const char* nom) {
        auto* b = new QWidget;
        b->setObjectName(nom);
        b->setProperty("tag", "Form1");
        return b;
    };
    w.afficher(board("frmAddition"));
    w.afficher(board("frmSymetrie"));
    auto* autre = new QWidget;
    autre->setObjectName("frmListEleve");
    w.afficher(autre);
    QVERIFY(IndexFeuille("Form1") > 0);
    QVERIFY(IndexFeuille("frmListEleve") > 0);
    FermerExercices();
    QCOMPARE(IndexFeuille("Form1"), 0);
    QVERIFY(IndexFeuille("frmListEleve") > 0);
    // Closed boards are deleted later, so posted DeferredDelete events are flushed before the
    // sub-windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.zone()->subWindowList().size(), 1);
}

void TestFenetrePrincipale::proprietesGarde() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmProprietes p(etat);
    // Empty pupil file: ticking CheckEval (which ticks CheckSelect) is refused.
    p.CheckEval->setChecked(true);
    p.CheckEval_Click();
    QVERIFY(!p.CheckEval->isChecked());
    QVERIFY(!p.CheckSelect->isChecked());
    QCOMPARE(dlg.nombreMessages(), 1);
    QCOMPARE(dlg.vus[0].texte,
             QString("Impossible d'activer ce mode.\nLa liste des élèves est vide."));
    QCOMPARE(dlg.vus[0].titre, QString("Erreur ..."));
    QCOMPARE(dlg.vus[0].icone, Dialogues::Erreur);
    // The refusal also stores CheckEval as "0".
    QCOMPARE(Reglages::lire("Propriété", "CheckEval"), QString("0"));
    // With no pupils, each of these boxes unticks itself when it is clicked.
    for (QCheckBox* c : {p.CheckSelect, p.CheckEnr, p.CheckLimit}) {
        c->click();
        QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
    }
    // With a pupil the boxes stay ticked, CheckEval ticks CheckSelect.
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CP", "");
    QVERIFY(AjouterEleve(etat));
    p.CheckEval->setChecked(true);
    p.CheckEval_Click();
    QVERIFY(p.CheckEval->isChecked());
    QVERIFY(p.CheckSelect->isChecked());
    QCOMPARE(Reglages::lire("Propriété", "CheckSelect"), QString("1"));
    QCOMPARE(Reglages::lire("Propriété", "CheckEval"), QString("1"));
    // The second tab's Cmd line is built from the ticks; CheckEval with CheckSelect gives "/C /S".
    p.TabStrip1->setCurrentIndex(1);
    QCOMPARE(p.Cmd->text(), QString("/C /S"));
}

void TestFenetrePrincipale::proprietesModuleEtLimite() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CP", "");
    QVERIFY(AjouterEleve(etat));
    // A stored module type has no effect while CheckModule is off: Combo1 stays disabled with no
    // selection until the box is ticked, which then shows index 2, "Multiplication".
    Reglages::ecrire("Propriété", "CheckModuleType", 2);
    frmProprietes p(etat);
    QCOMPARE(p.Combo1->count(), 6);
    QVERIFY(!p.Combo1->isEnabled());
    QCOMPARE(p.Combo1->currentIndex(), -1);
    p.CheckModule->click();
    QVERIFY(p.Combo1->isEnabled());
    QCOMPARE(p.Combo1->currentText(), QString("Multiplication"));
    // Changing the index alone stores nothing; Combo1_Click writes the new index 4 to the
    // settings.
    p.Combo1->setCurrentIndex(4);
    p.Combo1_Click();
    QCOMPARE(Reglages::lire("Propriété", "CheckModuleType"), QString("4"));
    p.CheckModule->click();
    QVERIFY(!p.Combo1->isEnabled());
    QCOMPARE(p.Combo1->currentIndex(), -1);

    // Typing "25min" stores the number 25 straight away, before CheckLimit is ticked.
    p.CheckLimitValue->setText("25min");
    QCOMPARE(Reglages::lire("Propriété", "CheckLimitValue"), QString("25"));
    // Ticking CheckLimit keeps 25 in the field and enables it, and Cmd then shows "/T:25", the
    // same form Form_Load accepts.
    p.CheckLimit->click();
    QCOMPARE(p.CheckLimitValue->text(), QString("25"));
    QVERIFY(p.CheckLimitValue->isEnabled());
    p.TabStrip1->setCurrentIndex(1);
    QCOMPARE(p.Cmd->text(), QString("/T:25"));
    // Unticking resets the limit to 0, both in the field and in the settings, and disables the
    // field.
    p.CheckLimit->click();
    QCOMPARE(p.CheckLimitValue->text(), QString("0"));
    QCOMPARE(Reglages::lire("Propriété", "CheckLimitValue"), QString("0"));
    QVERIFY(!p.CheckLimitValue->isEnabled());
    p.CheckSon->click();
    p.CheckMaitre->click();
    QCOMPARE(Reglages::lire("Propriété", "CheckSon"), QString("1"));
    QCOMPARE(Reglages::lire("Propriété", "CheckMaitre"), QString("1"));
    // With a pupil on file, none of these clicks raises a message.
    QCOMPARE(dlg.nombreMessages(), 0);
}

void TestFenetrePrincipale::proprietesFermeture() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    {
        frmProprietes p(etat);
        // The dialog lives on the stack, so deletion on close is turned off to keep close() from
        // scheduling deletion of a stack object.
        p.setAttribute(Qt::WA_DeleteOnClose, false);
        p.show();
        p.close();
        QCOMPARE(dlg.nombreMessages(), 0); // no switch set
    }
    // Switches preset in the settings are read when the dialog is built, so it opens with them
    // ticked.
    Reglages::ecrire("Propriété", "CheckSon", 1);
    Reglages::ecrire("Propriété", "CheckModule", 1);
    frmProprietes p(etat);
    p.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(p.CheckSon->isChecked());
    QVERIFY(p.CheckModule->isChecked());
    p.show();
    p.close();
    // Closing with switches set gives one notice that the settings apply at the next start.
    QCOMPARE(dlg.nombreMessages(), 1);
    QCOMPARE(dlg.vus[0].texte, QString("Les nouveaux paramètres ne seront pris en compte que\n"
                                       "lors du prochain démarrage du programme."));
    QCOMPARE(dlg.vus[0].titre, QString("Propriétés..."));
    QCOMPARE(dlg.vus[0].icone, Dialogues::Information);
}

// Closing the program while a mark waits for the pupil file (another computer
// keeps it locked): one more attempt, then the mark stays in the user's
// journal and the teacher is told; once the file is free it is written.
void TestFenetrePrincipale::fermerAvecUnResultatEnAttente() {
    test::Bac bac;
    DialoguesScriptes dlg;
    // The lock settings are saved, and the scope guard restores them and clears the journal path
    // on any exit, including an early return after a failed check.
    const ReglagesVerrou garde = reglagesVerrou();
    const auto remettre = qScopeGuard([&] {
        reglagesVerrou() = garde;
        DefinirJournalNotes({});
    });
    // A 100 ms wait with 10 ms retries makes writes to the locked file fail quickly.
    reglagesVerrou().attenteMs = 100;
    reglagesVerrou().essaiMs = 10;
    DefinirJournalNotes(bac.chemin("local/NotesEnAttente.json"));
    Etat etat;
    NouvelleFiche(etat.myEleve, "Petit", "Tom", "CE1", QString());
    QVERIFY(AjouterEleve(etat));
    QVERIFY(LireEleve(etat, 1));
    etat.definirEleveCourant(1);
    etat.demarrerEvaluation(false);
    // A QLockFile held on Eleves.dat's lock path plays the other computer that keeps the file
    // locked.
    QLockFile autre(VerrouFichier::cheminVerrou(bac.chemin("Eleves.dat")));
    QVERIFY(autre.tryLock(0));
    // The write fails while the lock is held, and the mark with note 17 is queued as pending.
    QVERIFY(!EnregistrerResultat(etat, ResultatExercice{1, 17, 2, 10, 0, 5}));
    QCOMPARE(NbResultatsEnAttente(), 1);

    frmMain w(etat);
    // The first quit makes one more attempt, which fails, so the mark stays pending, one message
    // is shown and the journal file holds one entry.
    w.mnuExit_Click(); // Fichier > Quitter
    QCOMPARE(NbResultatsEnAttente(), 1);
    QCOMPARE(dlg.nombreMessages(), 1);
    QVERIFY(dlg.dernier()->texte.startsWith(
        "Un résultat n'a pas pu être enregistré dans le fichier 'Eleves.dat'.\nIl est gardé sur "
        "cet ordinateur et sera enregistré au prochain démarrage de Trivolande."));
    QCOMPARE(NotesEnAttente(bac.chemin("local/NotesEnAttente.json")).lire().size(), 1);

    // Once the lock is released, quitting writes the pending mark: nothing stays pending, no new
    // message appears, the pupil's first result has note 17 and the journal is empty.
    autre.unlock();
    w.mnuExit_Click();
    QCOMPARE(NbResultatsEnAttente(), 0);
    QCOMPARE(dlg.nombreMessages(), 1);
    QVERIFY(LireEleve(etat, 1));
    QCOMPARE(etat.myEleve.Resultats[0].Note, quint8(17));
    QVERIFY(NotesEnAttente(bac.chemin("local/NotesEnAttente.json")).lire().isEmpty());
}

QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetre_principale.moc"
