#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "app/model/Feuilles.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"

#include <QAction>
#include <QFile>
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
    void enregistrementAuDemarrage();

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

void TestBranchements::enregistrementAuDemarrage() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    w.Form_Load("/e:travail");
    QCOMPARE(etat.FichierMagneto, QString("travail.dat"));
    QVERIFY(etat.enregistrement());
    QVERIFY(w.action("mnuSauvegarder")->isChecked());
    QCOMPARE(w.action("mnuSauvegarder")->text(), QString("Arrêter ..."));
    w.action("mnuSauvegarder")->trigger();
    QVERIFY(!etat.enregistrement());
    QCOMPARE(w.action("mnuSauvegarder")->text(), QString("Enregister une session"));
}

QTEST_MAIN(TestBranchements)
#include "tst_branchements.moc"
