/*
 * Drives a wired frmMain to open frmDivision by the Division menu, the "/M:4" start-up line,
 * etat.ouvrirModule(4) and the same request in projection mode. In each case the frame of a
 * quotient cell is compared with Division::placeDessin, shifted by (-DecalageX, DecalageY) when
 * centred and unshifted otherwise. A second test checks that a repeated command replaces the board
 * and stamps the start, and a third walks an imposed list from addition to division to the results
 * dialog. init and cleanup install and remove a silent sound output.
 */
#include "../arithmetic/tst_addition_outils.h"
#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "core/Feuilles.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/frmDivision.h"
#include "arithmetic/frmResultat.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Operation.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"
#include "recorder/EnregMagneto.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace tv;

namespace {
// Sound output that discards every request.
struct Muet : SortieSon {
    void jouer(const QString&) override {}
};

// Looks the loaded division form up by object name; null when it is not loaded or is not a
// frmDivision.
frmDivision* planche() {
    return qobject_cast<frmDivision*>(Feuille(QStringLiteral("frmDivision")));
}
} // namespace

// How the main window opens the division board: centred from the menu, the
// start-up line and any request for the board, at the design places in a replay.
class TestDivisionBranchements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { installerSortieSon(&m_muet); }
    void cleanup() {
        installerSortieSon(nullptr);
        // Runs pending deletions so closed boards do not survive into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void ouverture_data();
    void ouverture();
    void commandeMenuFermeLesAutresEtMarqueLeDebut();
    void listeImposeeVersLaDivision();

private:
    Muet m_muet;
};

// chemin selects how the board is opened; only the projection path leaves it at the design places.
void TestDivisionBranchements::ouverture_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("centree");
    QTest::newRow("menu Division") << "menu" << true;
    QTest::newRow("ligne de demarrage /M:4") << "demarrage" << true;
    QTest::newRow("planche demandee") << "demande" << true;
    QTest::newRow("planche demandee par une projection") << "projection" << false;
}

void TestDivisionBranchements::ouverture() {
    QFETCH(QString, chemin);
    QFETCH(bool, centree);
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    QVERIFY(w.action("mnuDivision")->isEnabled());
    if (chemin == "menu") {
        w.Form_Load(QString());
        w.action("mnuDivision")->trigger();
    } else if (chemin == "demarrage") {
        w.Form_Load("/M:4");
    } else {
        w.Form_Load(QString());
        if (chemin == "projection") {
            // In projection mode the operands are set in Magneto(etat) before the request, so the
            // board poses them uncentred.
            etat.setProjection(true);
            Magneto(etat).Operande = {9, 117, 0, 0, 0, 0};
        }
        etat.ouvrirModule(4);
    }
    frmDivision* d = planche();
    QVERIFY(d);
    QCOMPARE(w.zone()->subWindowList().size(), 1);
    QCOMPARE(w.zone()->activeSubWindow()->widget(), d);
    QCOMPARE(d->division().centre(), centree);
    // At least one expected answer means an operation was posed.
    QVERIFY(d->division().nombreReponses() > 0);
    // When centred, every cell is moved left by DecalageX and down by DecalageY from its design
    // rectangle.
    const QPointF decalage =
        centree ? QPointF(-d->division().DecalageX, d->division().DecalageY) : QPointF();
    QCOMPARE(d->quotient(0)->cadre(),
             Division::placeDessin(Division::Quotient, 0).translated(decalage));
}

void TestDivisionBranchements::commandeMenuFermeLesAutresEtMarqueLeDebut() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    // From -1: the addition stamps 0 and the division 1, with a positive Debut in Resultats[1].
    etat.myEleve.DernierResultat = -1;
    frmMain w(etat);
    brancherFenetres(w);
    w.action("mnuAddition")->trigger();
    QVERIFY(IndexFeuille("frmAddition") > 0);
    w.action("mnuDivision")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(IndexFeuille("frmAddition"), 0);
    QVERIFY(planche());
    QCOMPARE(etat.myEleve.DernierResultat, qint16(1));
    QVERIFY(etat.myEleve.Resultats[1].Debut > 0);
    // A second command: a new board, centred once.
    QPointer<frmDivision> premiere = planche();
    w.action("mnuDivision")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(premiere.isNull());
    QVERIFY(planche());
    QVERIFY(planche()->division().centre());
    // The new board is centred once: dividend cell 7 sits exactly one offset from its design
    // place.
    QCOMPARE(planche()->dividende(7)->cadre(),
             Division::placeDessin(Division::Dividende, 7)
                 .translated(-planche()->division().DecalageX, planche()->division().DecalageY));
}

// An imposed list walked from the addition board to the division board, centred
// as it opens, then on the division board itself to the results dialog.
void TestDivisionBranchements::listeImposeeVersLaDivision() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    liste.ajouter("Addition", "2", "3");
    liste.ajouter("Division", "1053", "9");
    liste.ajouter("Division", "8", "2");
    // The walk starts on the addition row, opened by the menu command.
    liste.selectionner(0);
    w.action("mnuAddition")->trigger();
    auto* addition = qobject_cast<frmAddition*>(Feuille("frmAddition"));
    QVERIFY(addition);
    // Answers 2 + 3 with "5" in resultat(10); the timer call then lets the board register it
    // before "nouveau" moves to row 1.
    addition->resultat_dropped(10, "5");
    addition->Timer_1_Timer();
    addition->nouveau_clicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(IndexFeuille("frmAddition"), 0);
    frmDivision* d = planche();
    QVERIFY(d);
    QCOMPARE(w.zone()->activeSubWindow()->widget(), d);
    QCOMPARE(liste.selection(), 1);
    // The instruction is spelled out in words from the row's operands.
    QCOMPARE(etat.status(), QString("Divise mille cinquante-trois par neuf."));
    QVERIFY(d->division().centre());
    QCOMPARE(d->dividende(4)->cadre(),
             Division::placeDessin(Division::Dividende, 4)
                 .translated(-d->division().DecalageX, d->division().DecalageY));
    // Drops the expected digit into every quotient and inter cell that expects an answer, then
    // runs the timer step so the board checks them.
    const auto resoudre = [d] {
        for (int i = 0; i < Division::NbQuotient; ++i)
            if (d->division().estReponse(Division::Quotient, i))
                d->quotient_dropped(i,
                                    QString::number(d->division().attendu(Division::Quotient, i)));
        for (int i = 0; i < Division::NbInter; ++i)
            if (d->division().estReponse(Division::Inter, i))
                d->inter_dropped(i, QString::number(d->division().attendu(Division::Inter, i)));
        d->Timer_1_Timer();
    };
    resoudre();
    d->nouveau_clicked();
    // The next row is a division too: this board poses it, centred again.
    QCOMPARE(planche(), d);
    QCOMPARE(etat.status(), QString("Divise huit par deux."));
    QVERIFY(d->division().centre());
    QCOMPARE(d->dividende(7)->cadre(),
             Division::placeDessin(Division::Dividende, 7)
                 .translated(-d->division().DecalageX, d->division().DecalageY));
    resoudre();
    QCOMPARE(d->nouveau->text(), QString("Quitter"));
    d->nouveau_clicked();
    // The results dialog is found as a child of the main window.
    frmResultat* r = w.findChild<frmResultat*>();
    QVERIFY(r);
    const QString resume = r->ResumeFinal->text();
    QVERIFY2(resume.contains("Tu as effectué 3 opérations."), qPrintable(resume));
    // One digit for 2 + 3, sixteen cells for 1053 : 9, three for 8 : 2.
    // Then one mark per module of the list.
    QVERIFY2(resume.endsWith("Tu as fait 0 erreur sur 20 réponses.\n\nAddition : 20/20\n"
                             "Division : 20/20"),
             qPrintable(resume));
}

QTEST_MAIN(TestDivisionBranchements)
#include "tst_division_branchements.moc"
