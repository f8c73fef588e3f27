#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "app/model/Feuilles.h"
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
#include <QtTest>

using namespace tv;

namespace {
struct Muet : SortieSon {
    void jouer(const QString&) override {}
};
} // namespace

// The main window with every subsystem's windows attached, as Main builds it.
class TestBranchements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { installerSortieSon(&m_muet); }
    void cleanup() {
        installerSortieSon(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void menusActifs();
    void moduleAuDemarrage();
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

void TestBranchements::menusActifs() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    for (const char* nom :
         {"mnuSauvegarder", "mnuParam", "mnuPropriete", "mnuAddition", "mnuStatistiques",
          "mnuNouvelEleve", "mnuSupprimerEleve", "mnuModifierEleve", "mnuVisualiserEleve",
          "mnuSauvegarde", "mnuRecupEleve", "mnuExit"})
        QVERIFY2(w.action(nom)->isEnabled(), nom);
    for (const char* nom : {"mnuImportParam", "mnuExportParam", "mnuSoustraction"})
        QVERIFY2(!w.action(nom)->isEnabled(), nom);
}

void TestBranchements::moduleAuDemarrage() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    w.Form_Load("/M:11");
    QVERIFY(IndexFeuille("frmAddition") > 0);
    QCOMPARE(w.zone()->subWindowList().size(), 1);
    // No start stamp on this path.
    QCOMPARE(etat.myEleve.DernierResultat, qint16(0));
}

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
    QCOMPARE(etat.myEleve.DernierResultat, qint16(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.zone()->subWindowList().size(), 1);
}

namespace {
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A class list of two pupils in the sandbox's program folder.
void ecrireClasse(Etat& etat) {
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    NouvelleFiche(etat.myEleve, "Bernard", "Hugo", "CE1", "");
    QVERIFY(AjouterEleve(etat));
}
} // namespace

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
        w.action("mnuSauvegarder")->trigger();
        QVERIFY(!etat.enregistrement());
        QCOMPARE(w.action("mnuSauvegarder")->text(), QString("Enregister une session"));
    } else {
        QCOMPARE(etat.status(), "Le fichier '" + fichier +
                                    "' n'est pas un fichier d'enregistrement : l'enregistrement "
                                    "n'a pas commencé.");
        QCOMPARE(w.findChild<QLabel*>("StatusBar1_Panel1")->text(), etat.status());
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
    w.Form_Load(QStringList(501, "/E").join(' '));
    QCOMPARE(dlg.nombreMessages(), 1);
    QVERIFY(!etat.enregistrement());
    QVERIFY(!w.action("mnuSauvegarder")->isChecked());
    QCOMPARE(etat.status(), QString("Enregistrement annulé."));
    QCOMPARE(QFileInfo(bac.chemin("Magneto.mag")).size(), qint64(302));
}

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
    dlg.reponseParDefaut = Dialogues::Reponse(reponse);
    Etat etat;
    ecrireClasse(etat);
    if (octets >= 0) {
        QFile f(bac.chemin("Magneto.mag"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(octets, 'm'));
    } else if (octets == -2) {
        QVERIFY(QDir(bac.dossier()).mkdir("Magneto.mag"));
    }
    frmMain w(etat);
    brancherFenetres(w);
    etat.FichierMagneto = fichier;
    QAction* item = w.action("mnuSauvegarder");
    QVERIFY(!item->isChecked());
    item->trigger();
    QCOMPARE(etat.enregistrement(), coche);
    QCOMPARE(item->isChecked(), coche);
    // And back: a second choice stops a recording, or is refused again.
    item->trigger();
    QVERIFY(!etat.enregistrement());
    QCOMPARE(item->isChecked(), false);
}

void TestBranchements::secondChoixRameneLaFenetre_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fenetre");
    QTest::newRow("propriétés") << "mnuPropriete"
                                << "frmProprietes";
    QTest::newRow("paramètres") << "mnuParam"
                                << "frmParam";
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
    w.show();
    w.action(item)->trigger();
    QWidget* premiere = Feuille(fenetre);
    QVERIFY(premiere);
    w.action("mnuParam" == item ? "mnuPropriete" : "mnuParam")->trigger(); // another in front
    QVERIFY(w.zone()->activeSubWindow()->widget() != premiere);
    w.action(item)->trigger();
    QCOMPARE(w.zone()->subWindowList().size(), 2);
    QCOMPARE(w.zone()->activeSubWindow()->widget(), premiere);
    int nombre = 0;
    for (QWidget* f : FeuillesChargees())
        if (f && f->objectName() == fenetre) ++nombre;
    QCOMPARE(nombre, 1);
    // Once closed by its frame's button, the item opens it again, even before
    // the closed one is deleted.
    QVERIFY(w.zone()->activeSubWindow()->close());
    w.action(item)->trigger();
    QWidget* seconde = w.zone()->activeSubWindow()->widget();
    QCOMPARE(seconde->objectName(), fenetre);
    QVERIFY(seconde != premiere);
    QVERIFY(seconde->isVisible());
}

QTEST_MAIN(TestBranchements)
#include "tst_branchements.moc"
