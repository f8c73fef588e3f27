/*
 * Tests the main window once brancherFenetres has wired its subsystems. The tests cover which menu
 * actions are enabled and how a start-up line or a menu command opens a single calculation board
 * in the MDI zone and stamps the pupil's start. They also walk an imposed list board by board to
 * the results dialog, check how the session-recording command reacts to file names and existing
 * recordings, and check that choosing a menu item again reuses its open window. Each test function
 * builds its own test::Bac sandbox, Etat and frmMain, then calls brancherFenetres before Form_Load
 * or any action.
 */
#include "../arithmetic/tst_addition_outils.h"
#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "core/Feuilles.h"
#include "arithmetic/frmDivision.h"
#include "arithmetic/frmResultat.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ListeImposee.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"
#include "pupils/model/FichierEleves.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace tv;

namespace {
// Sound output that discards every request, so boards opened by the tests play nothing.
struct Muet : SortieSon {
    void jouer(const QString&) override {}
};
} // namespace

// The main window with every subsystem's windows attached, as Main builds it.
class TestBranchements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Installed before every test; m_muet is a member, so the pointer stays valid for the whole
    // run.
    void init() { installerSortieSon(&m_muet); }
    void cleanup() {
        // Uninstalled so no later code plays through this object once the test object is gone.
        installerSortieSon(nullptr);
        // Runs pending deleteLater calls, so boards closed during a test are destroyed before the
        // next test looks forms up by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void menusActifs();
    void moduleAuDemarrage_data();
    void moduleAuDemarrage();
    void commandesDesPlanches_data();
    void commandesDesPlanches();
    void planchesRemplissentLaZone();
    void listeImposee_data();
    void listeImposee();
    void commandeAdditionMarqueLeDebut();
    void enregistrementAuDemarrage_data();
    void enregistrementAuDemarrage();
    void uneQuestionParLigne();
    void cocheSuitLEnregistrement_data();
    void cocheSuitLEnregistrement();
    void secondChoixRameneLaFenetre_data();
    void secondChoixRameneLaFenetre();

private:
    Muet m_muet;
};

// After wiring, every listed action must be enabled and the two parameter import/export actions
// disabled; QVERIFY2 reports the action's name on failure.
void TestBranchements::menusActifs() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    for (const char* nom :
         {"mnuSauvegarder", "mnuParam", "mnuPropriete", "mnuAddition", "mnuSoustraction",
          "mnuMultiplication", "mnuStatistiques", "mnuNouvelEleve", "mnuSupprimerEleve",
          "mnuModifierEleve", "mnuVisualiserEleve", "mnuProfilErreurs", "mnuTableauClasse", "mnuSauvegarde",
          "mnuRecupEleve", "mnuExit"})
        QVERIFY2(w.action(nom)->isEnabled(), nom);
    for (const char* nom : {"mnuImportParam", "mnuExportParam"})
        QVERIFY2(!w.action(nom)->isEnabled(), nom);
}

// Each row maps a start-up line "/M:n" to the object name and window title of the board it must
// open: 1 addition, 2 subtraction, 3 multiplication.
void TestBranchements::moduleAuDemarrage_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("planche");
    QTest::addColumn<QString>("titre");
    QTest::newRow("addition") << "/M:1"
                              << "frmAddition"
                              << "Addition";
    QTest::newRow("soustraction") << "/M:2"
                                  << "frmSoustraction"
                                  << "Soustraction";
    QTest::newRow("multiplication") << "/M:3"
                                    << "frmMulti"
                                    << "Multiplication";
}

void TestBranchements::moduleAuDemarrage() {
    QFETCH(QString, ligne);
    QFETCH(QString, planche);
    QFETCH(QString, titre);
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    // The start-up line alone must load the board; IndexFeuille above 0 means the form is loaded,
    // and the zone must hold exactly that one subwindow.
    w.Form_Load(ligne);
    QVERIFY(IndexFeuille(planche) > 0);
    QCOMPARE(Feuille(planche)->windowTitle(), titre);
    QCOMPARE(w.zone()->subWindowList().size(), 1);
    // The status label is read by its text: the board's instruction.
    auto* statut = w.findChild<QLabel*>("StatusBar1_Panel1");
    // The label must repeat etat.status() in both its text and its accessible name, and that
    // status must not be empty.
    QVERIFY(statut);
    QVERIFY(!etat.status().isEmpty());
    QCOMPARE(statut->text(), etat.status());
    QCOMPARE(statut->accessibleName(), etat.status());
    // No start stamp on this path.
    QCOMPARE(etat.myEleve.DernierResultat, qint16(0));
}

// DernierResultat starts at -1 so that the command's stamp shows as a move to 0, with a positive
// Debut in Resultats[0].
void TestBranchements::commandeAdditionMarqueLeDebut() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    etat.myEleve.DernierResultat = -1;
    frmMain w(etat);
    brancherFenetres(w);
    w.action("mnuAddition")->trigger();
    QVERIFY(IndexFeuille("frmAddition") > 0);
    QCOMPARE(etat.myEleve.DernierResultat, qint16(0));
    QVERIFY(etat.myEleve.Resultats[0].Debut > 0);
    // Twice without finishing: the first board is closed, the stamp moves on.
    w.action("mnuAddition")->trigger();
    // The second command moves the stamp from 0 to 1.
    QCOMPARE(etat.myEleve.DernierResultat, qint16(1));
    // Deferred deletes are flushed before counting, otherwise the closed first board would still
    // be listed as a subwindow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.zone()->subWindowList().size(), 1);
}

namespace {
// A file that cannot be opened reads as an empty array, so before/after comparisons still run.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A class list of two pupils in the sandbox's program folder.
void ecrireClasse(Etat& etat) {
    // NouvelleFiche fills etat.myEleve and AjouterEleve stores it; a failing QVERIFY here returns
    // only from this helper, and the calling test goes on.
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    NouvelleFiche(etat.myEleve, "Bernard", "Hugo", "CE1", "");
    QVERIFY(AjouterEleve(etat));
}
} // namespace

// Rows give a start-up "/e:" or "/E:" line, the expected FichierMagneto and whether recording
// starts. A name without an extension gets ".dat" ("travail" → "travail.dat"). The pupil file,
// named with or without its extension and in either case, is refused.
void TestBranchements::enregistrementAuDemarrage_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("nom sans extension") << "/e:travail"
                                        << "travail.dat" << true;
    QTest::newRow("fichier des élèves par défaut d'extension") << "/E:Eleves"
                                                               << "Eleves.dat" << false;
    QTest::newRow("fichier des élèves") << "/E:Eleves.dat"
                                        << "Eleves.dat" << false;
    QTest::newRow("fichier des élèves, autre casse") << "/e:eleves"
                                                     << "eleves.dat" << false;
}

// Rows pair a menu command with the object name of the board it opens; addition is opened first in
// each case.
void TestBranchements::commandesDesPlanches_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("planche");
    QTest::newRow("soustraction") << "mnuSoustraction"
                                  << "frmSoustraction";
    QTest::newRow("multiplication") << "mnuMultiplication"
                                    << "frmMulti";
}

void TestBranchements::commandesDesPlanches() {
    QFETCH(QString, commande);
    QFETCH(QString, planche);
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    etat.myEleve.DernierResultat = -1;
    frmMain w(etat);
    brancherFenetres(w);
    w.action("mnuAddition")->trigger();
    w.action(commande)->trigger();
    // Flushed so the closed addition board is really gone before IndexFeuille is asked for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The other board is closed, the start stamped again.
    QCOMPARE(IndexFeuille("frmAddition"), 0);
    QVERIFY(IndexFeuille(planche) > 0);
    QCOMPARE(w.zone()->subWindowList().size(), 1);
    QCOMPARE(etat.myEleve.DernierResultat, qint16(1));
}

// The board must fill the zone's viewport exactly, and the zone's background texture must match
// that size before and after the main window is resized.
void TestBranchements::planchesRemplissentLaZone() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    w.Form_Load(QString());
    // Shown so that layout and geometry are applied before sizes are compared.
    w.show();
    w.action("mnuMultiplication")->trigger();
    auto* p = qobject_cast<PlancheCalcul*>(Feuille("frmMulti"));
    QVERIFY(p);
    QWidget* zone = w.zone()->viewport();
    QCOMPARE(p->parentWidget()->geometry(), QRect(QPoint(0, 0), zone->size()));
    QCOMPARE(w.zone()->background().texture().size(), zone->size());
    // Width of one inter tile at the first size, kept to compare after the window doubles.
    const int petite = p->inter(1)->width();
    // A larger main window: the board follows, its tiles grow, the background is
    // drawn again at the area's size.
    w.resize(w.size() * 2);
    // Lets the resize propagate to the zone, the subwindow and the tiles before measuring.
    QCoreApplication::processEvents();
    QCOMPARE(p->parentWidget()->geometry(), QRect(QPoint(0, 0), zone->size()));
    QCOMPARE(w.zone()->background().texture().size(), zone->size());
    // Allows 2 pixels of rounding: a 30-pixel tile must reach at least 58. The message prints both
    // widths.
    QVERIFY2(p->inter(1)->width() >= 2 * petite - 2,
             qPrintable(QString("%1 %2").arg(petite).arg(p->inter(1)->width())));
}

void TestBranchements::listeImposee_data() {
    QTest::addColumn<QStringList>("lignes"); // kind, operand, operand
    QTest::addColumn<QStringList>("planches");
    // Index of the row on which one wrong digit is dropped before the board is solved.
    QTest::addColumn<int>("rangFaux");
    QTest::addColumn<QString>("caseFausse"); // family(index)=digit
    // Expected Reponses count per row; their sum equals the total in bilan, e.g. 2 + 16 + 2 + 3 +
    // 2 + 5 = 30 for the second row.
    QTest::addColumn<QList<int>>("reponses");
    QTest::addColumn<QString>("effectue");
    QTest::addColumn<QString>("bilan");
    // A list file may name a row's kind by its symbol. Each row holds its own
    // answers: 2 + 2 + (4 + 6) + 2 + 2.
    QTest::newRow("melangee")
        << QStringList{"Addition", "45", "7", "Soustraction", "12", "30", "Multiplication",
                       "47",       "36", "*", "12",           "3",  "+",  "9",
                       "4"}
        << QStringList{"frmAddition", "frmSoustraction", "frmMulti", "frmMulti", "frmAddition"} << 1
        << "resultat(10)=0" << QList<int>{2, 2, 10, 2, 2} << "Tu as effectué 5 opérations."
        << "Tu as fait 1 erreur sur 18 réponses.";
    // Every division is centred as it opens.
    QTest::newRow("quatre planches")
        << QStringList{"Addition",       "45", "7",  "Division", "1053", "9",
                       "Soustraction",   "12", "30", "Division", "8",    "2",
                       "Multiplication", "12", "3",  "Division", "56",   "7"}
        << QStringList{"frmAddition", "frmDivision", "frmSoustraction",
                       "frmDivision", "frmMulti",    "frmDivision"}
        << 3 << "inter(7)=3" << QList<int>{2, 16, 2, 3, 2, 5} << "Tu as effectué 6 opérations."
        << "Tu as fait 1 erreur sur 30 réponses.";
}

// A list is walked board by board, one board open at a time, and ends at the
// results dialog, centred, with every row's answers counted once.
void TestBranchements::listeImposee() {
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, planches);
    QFETCH(int, rangFaux);
    QFETCH(QString, caseFausse);
    QFETCH(QList<int>, reponses);
    QFETCH(QString, effectue);
    QFETCH(QString, bilan);
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    w.Form_Load(QString());
    // A fixed size gives a known area for the centring check at the end.
    w.resize(1000, 800);
    w.show();
    // The imposed list lives in the frmTemp attached to etat; it is emptied first so that rows
    // from elsewhere are not walked.
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    liste.vider();
    // Strings are taken three at a time; one or two leftover strings at the end would be ignored.
    for (int i = 0; i + 2 < lignes.size(); i += 3)
        liste.ajouter(lignes[i], lignes[i + 1], lignes[i + 2]);
    liste.selectionner(0);
    // Row 0 is an addition in both data rows, so module 1 opens the board for the selected row.
    w.OuvrirModule(1);
    // Read before the walk, because the list is emptied once its last row is done.
    const int nombre = liste.nombre();
    QStringList reponsesLues, erreursLues;
    PlancheCalcul* derniere = nullptr;
    for (int r = 0; r < nombre; ++r) {
        // The previous board's deferred deletion must run before checking that exactly one
        // subwindow remains.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(liste.selection(), r);
        QCOMPARE(w.zone()->subWindowList().size(), 1);
        // Each row must open the board named in planches; a division must already be centred when
        // it appears.
        auto* p = qobject_cast<PlancheCalcul*>(Feuille(planches[r]));
        QVERIFY2(p, qPrintable(planches[r]));
        if (auto* d = qobject_cast<frmDivision*>(p)) QVERIFY(d->division().centre());
        if (r == rangFaux) {
            // One wrong digit, e.g. "resultat(10)=0".
            const QString famille = caseFausse.section('(', 0, 0);
            const int index = caseFausse.section('(', 1).section(')', 0, 0).toInt();
            const QString chiffre = caseFausse.section('=', 1);
            famille == QLatin1String("resultat") ? p->resultat_dropped(index, chiffre)
                                                 : p->inter_dropped(index, chiffre);
        }
        // The board is then solved; the earlier wrong drop must still count as the row's one
        // error.
        test::resoudrePlanche(*p);
        QVERIFY(p->resolu());
        QVERIFY(p->nouveau->isEnabled());
        // On the last row the button reads "Quitter", and the row texts are read now, before the
        // click ends the list and empties it.
        if (r == nombre - 1) {
            QCOMPARE(p->nouveau->text(), QString("Quitter"));
            // What the rows hold when the list ends.
            for (int i = 0; i < nombre; ++i) {
                reponsesLues << liste.texte(i, ListeImposee::Reponses);
                erreursLues << liste.texte(i, ListeImposee::Erreurs);
            }
            derniere = p;
        }
        // Clicking moves to the next row's board, or ends the list on the last row.
        p->nouveau_clicked();
    }
    for (int r = 0; r < nombre; ++r)
        QCOMPARE(reponsesLues[r], QString::number(reponses[r]));
    QCOMPARE(erreursLues[rangFaux], QString("1"));
    // The list is over: emptied, and the last board lets the pupil go on with its
    // own operations or leave.
    QVERIFY(liste.vide());
    QVERIFY(derniere);
    QCOMPARE(derniere->nouveau->text(), QString("&Nouveau"));
    QVERIFY(derniere->nouveau->isEnabled());
    QVERIFY(!derniere->Quit->isHidden() && derniere->Quit->isEnabled());
    // The results dialog is found among the zone's subwindows by its type.
    frmResultat* d = nullptr;
    for (QMdiSubWindow* sw : w.zone()->subWindowList())
        if (auto* r = qobject_cast<frmResultat*>(sw->widget())) d = r;
    QVERIFY(d);
    const QString resume = d->ResumeFinal->text();
    QVERIFY2(resume.contains(effectue), qPrintable(resume));
    // The summary, then the marks of the modules (every operation finished).
    QVERIFY2(resume.contains(effectue + "\n" + bilan + "\n\n"), qPrintable(resume));
    // Centred in the work area.
    const QRect cadre = d->parentWidget()->geometry();
    const QSize zone = w.zone()->viewport()->size();
    // Its frame's centre must be within 1 pixel of the viewport's centre, which allows for integer
    // halving.
    QVERIFY(qAbs(cadre.center().x() - zone.width() / 2) <= 1);
    QVERIFY(qAbs(cadre.center().y() - zone.height() / 2) <= 1);
    liste.vider();
}

// Recording from a start-up line: accepted names switch the item on, and refused names leave it
// off with a reason in the status bar.
void TestBranchements::enregistrementAuDemarrage() {
    QFETCH(QString, ligne);
    QFETCH(QString, fichier);
    QFETCH(bool, enregistre);
    test::Bac bac;
    DialoguesScriptes dlg;
    dlg.reponseParDefaut = Dialogues::RepOui;
    Etat etat;
    ecrireClasse(etat);
    const QByteArray classe = contenu(bac.chemin("Eleves.dat"));
    frmMain w(etat);
    brancherFenetres(w);
    w.Form_Load(ligne);
    QCOMPARE(etat.FichierMagneto, fichier);
    QCOMPARE(etat.enregistrement(), enregistre);
    QCOMPARE(w.action("mnuSauvegarder")->isChecked(), enregistre);
    QVERIFY(w.action("mnuSauvegarder")->isEnabled());
    QVERIFY(dlg.vus.isEmpty());
    if (enregistre) {
        QCOMPARE(w.action("mnuSauvegarder")->text(), QString("Arrêter ..."));
        // While recording, the second status label stays hidden.
        QVERIFY(w.findChild<QLabel*>("StatusBar1_Panel2")->isHidden());
        // Triggering the item again stops the recording and restores its text.
        w.action("mnuSauvegarder")->trigger();
        QVERIFY(!etat.enregistrement());
        QCOMPARE(w.action("mnuSauvegarder")->text(), QString("Enregistrer une session"));
    } else {
        // A refused name leaves this sentence in the status and in the first label.
        QCOMPARE(etat.status(), "Le fichier '" + fichier +
                                    "' n'est pas un fichier d'enregistrement : l'enregistrement "
                                    "n'a pas commencé.");
        QCOMPARE(w.findChild<QLabel*>("StatusBar1_Panel1")->text(), etat.status());
        // The reason stays in view once a board writes its instruction.
        const QString raison = etat.status();
        etat.setStatus("Additionne sept et sept.");
        auto* refus = w.findChild<QLabel*>("StatusBar1_Panel2");
        QVERIFY(refus);
        QCOMPARE(refus->text(), raison);
        QCOMPARE(refus->accessibleName(), raison);
        QVERIFY(!refus->isHidden());
        QCOMPARE(w.action("mnuSauvegarder")->text(), QString("&Enregistrer une session"));
        // Choosing the command again is refused the same way.
        w.action("mnuSauvegarder")->trigger();
        QVERIFY(!w.action("mnuSauvegarder")->isChecked());
    }
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), classe);
}

// A start-up line of 501 "/E" over an existing recording asks once; "Non"
// leaves the recording off and the file as it was.
void TestBranchements::uneQuestionParLigne() {
    // A recording of 302 bytes already exists, and the default answer is "Non".
    test::Bac bac;
    DialoguesScriptes dlg;
    dlg.reponseParDefaut = Dialogues::RepNon;
    QFile f(bac.chemin("Magneto.mag"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(302, 'm'));
    f.close();
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    // 501 "/E" words joined by spaces form a single start-up line.
    w.Form_Load(QStringList(501, "/E").join(' '));
    QCOMPARE(dlg.vus.size(), 1); // the one question, answered by closing it
    QVERIFY(!etat.enregistrement());
    QVERIFY(!w.action("mnuSauvegarder")->isChecked());
    QCOMPARE(etat.status(), QString("Enregistrement annulé."));
    // The existing recording keeps its 302 bytes.
    QCOMPARE(QFileInfo(bac.chemin("Magneto.mag")).size(), qint64(302));
}

// Rows give the recording name, the state of Magneto.mag and the answer to the re-use question.
// The "coche" column says whether recording, and so the check mark, must be on after one choice.
void TestBranchements::cocheSuitLEnregistrement_data() {
    QTest::addColumn<QString>("fichier"); // FichierMagneto
    QTest::addColumn<int>("octets");      // Magneto.mag's length, -1 for none
    QTest::addColumn<int>("reponse");     // answer to the re-use question
    QTest::addColumn<bool>("coche");
    QTest::newRow("nouveau fichier") << "Magneto.mag" << -1 << int(Dialogues::RepNon) << true;
    QTest::newRow("ré-utiliser : oui") << "Magneto.mag" << 302 << int(Dialogues::RepOui) << true;
    QTest::newRow("ré-utiliser : non") << "Magneto.mag" << 302 << int(Dialogues::RepNon) << false;
    QTest::newRow("fichier des élèves") << "Eleves.dat" << -1 << int(Dialogues::RepOui) << false;
    QTest::newRow("dossier") << "Magneto.mag" << -2 << int(Dialogues::RepOui) << false;
}

// The item's check mark shows whether a session is being recorded, whatever
// the command did when chosen.
void TestBranchements::cocheSuitLEnregistrement() {
    QFETCH(QString, fichier);
    QFETCH(int, octets);
    QFETCH(int, reponse);
    QFETCH(bool, coche);
    test::Bac bac;
    DialoguesScriptes dlg;
    // The int column is cast back to Dialogues::Reponse for the scripted default answer.
    dlg.reponseParDefaut = Dialogues::Reponse(reponse);
    // "Oui" is "Recommencer à zéro" (then "Oui" to its confirmation).
    if (reponse == Dialogues::RepOui) dlg.choixPrepares << 1;
    Etat etat;
    ecrireClasse(etat);
    // 0 or more writes that many bytes, -1 leaves no file, and -2 makes a folder with the
    // recording's name.
    if (octets >= 0) {
        QFile f(bac.chemin("Magneto.mag"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(octets, 'm'));
    } else if (octets == -2) {
        QVERIFY(QDir(bac.dossier()).mkdir("Magneto.mag"));
    }
    frmMain w(etat);
    brancherFenetres(w);
    // Set after wiring and before the trigger, so the command reads this name.
    etat.FichierMagneto = fichier;
    QAction* item = w.action("mnuSauvegarder");
    QVERIFY(!item->isChecked());
    // Both the recording state and the item's check mark must equal coche.
    item->trigger();
    QCOMPARE(etat.enregistrement(), coche);
    QCOMPARE(item->isChecked(), coche);
    // And back: a second choice stops a recording, or is refused again.
    item->trigger();
    QVERIFY(!etat.enregistrement());
    QCOMPARE(item->isChecked(), false);
}

// Rows pair a menu item with the object name of the window it opens.
void TestBranchements::secondChoixRameneLaFenetre_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fenetre");
    QTest::newRow("propriétés") << "mnuPropriete"
                                << "frmProprietes";
    QTest::newRow("paramètres") << "mnuParam"
                                << "frmParam";
    QTest::newRow("profil d'erreurs") << "mnuProfilErreurs"
                                      << "frmProfilErreurs";
    QTest::newRow("tableau de la classe") << "mnuTableauClasse"
                                          << "frmTableauClasse";
    QTest::newRow("statistiques de notes") << "mnuExport"
                                           << "frmExport";
}

// Choosing the item again while its window is open brings that window forward
// instead of opening a second one.
void TestBranchements::secondChoixRameneLaFenetre() {
    QFETCH(QString, item);
    QFETCH(QString, fenetre);
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    // Shown so that the zone has an active subwindow to compare.
    w.show();
    w.action(item)->trigger();
    QWidget* premiere = Feuille(fenetre);
    QVERIFY(premiere);
    // Opens a different window in front; for mnuParam the other one is mnuPropriete.
    w.action("mnuParam" == item ? "mnuPropriete" : "mnuParam")->trigger(); // another in front
    QVERIFY(w.zone()->activeSubWindow()->widget() != premiere);
    w.action(item)->trigger();
    // Two subwindows: the reused one and the window opened in between.
    QCOMPARE(w.zone()->subWindowList().size(), 2);
    QCOMPARE(w.zone()->activeSubWindow()->widget(), premiere);
    int nombre = 0;
    // Exactly one loaded form carries the window's object name.
    for (QWidget* f : FeuillesChargees())
        if (f && f->objectName() == fenetre) ++nombre;
    QCOMPARE(nombre, 1);
    // Once closed by its frame's button, the item opens it again, even before
    // the closed one is deleted.
    QVERIFY(w.zone()->activeSubWindow()->close());
    // The new window must be a different, visible widget with the same object name.
    w.action(item)->trigger();
    QWidget* seconde = w.zone()->activeSubWindow()->widget();
    QCOMPARE(seconde->objectName(), fenetre);
    QVERIFY(seconde != premiere);
    QVERIFY(seconde->isVisible());
}

// Generates main() for this test class.
QTEST_MAIN(TestBranchements)
#include "tst_branchements.moc"
