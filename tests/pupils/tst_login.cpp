// The identification window: who becomes the current pupil, its two timers, the
// tune's setting and the start-up switch's wait.
#include "Bac.h"
#include "core/Etat.h"
#include "platform/LecteurAnimation.h"
#include "platform/LecteurMidi.h"
#include "platform/Reglages.h"
#include "pupils/CommandesEleves.h"
#include "pupils/frmListEleve.h"
#include "pupils/frmLogin.h"
#include "pupils/model/FichierEleves.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace tv;

namespace {

// Settings group holding CheckEval and CheckSon; tests write it before building Etat and the
// window, which read it when they are made.
const QString Propriete = QStringLiteral("Propriété");

// Records 1 to 3 become Dupont, Martin and Bernard, all in CE1; the combo shows each as name then
// first name.
void ajouterTrois(Etat& etat) {
    for (const auto& [nom, prenom] :
         {std::pair{"Dupont", "Léa"}, std::pair{"Martin", "Hugo"}, std::pair{"Bernard", "Chloé"}}) {
        NouvelleFiche(etat.myEleve, nom, prenom, "CE1", {});
        QVERIFY(AjouterEleve(etat));
    }
}

// Reads record n, counted from 1, into a separate Etat, so the tested etat and its shared myEleve
// buffer stay as the window left them.
FicheEleve surDisque(int n) {
    Etat autre;
    LireEleve(autre, n);
    return autre.myEleve;
}

} // namespace

// Tests of frmLogin; windows made with new are closed rather than deleted, since closing disposes
// of them, as okFermeApresCinqSecondes shows.
class TestLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eleveCourant_data();
    void eleveCourant();
    void listeVideOkDonneZero();
    void etapesEtMinuteries();
    void okFermeApresCinqSecondes();
    void entreeValideDepuisLaListe();
    void son_data();
    void son();
    void resultatAuBonEleveMalgreUneListe();
    void identificationAttendLaFermeture();
    void apparence();
};

void TestLogin::eleveCourant_data() {
    // CheckEval; EleveCourant before opening; the entry picked afterwards (-1: none);
    // how the window ends (true: "&Ok", false: its close box); EleveCourant after
    // the filling and at the end.
    QTest::addColumn<int>("checkEval");
    QTest::addColumn<int>("avant");
    QTest::addColumn<int>("choix");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("apresRemplissage");
    QTest::addColumn<int>("fin");
    // Without evaluation the filling sets 0 and only Ok commits: closing keeps 0, while Ok after
    // picking index 1 gives pupil 2.
    QTest::newRow("no eval, closed") << 0 << -1 << 1 << false << 0 << 0;
    QTest::newRow("no eval, Ok") << 0 << -1 << 1 << true << 0 << 2;
    // The filling shows pupil 3's entry although EleveCourant reads 0; Ok commits that entry and
    // ends on 3.
    QTest::newRow("no eval, Ok on the filled entry") << 0 << 3 << -1 << true << 0 << 3;
    // With evaluation the filling itself commits: pupil 1 when none was current, otherwise the
    // current one.
    QTest::newRow("eval, filling selects first") << 1 << -1 << -1 << false << 1 << 1;
    QTest::newRow("eval, filling selects current") << 1 << 3 << -1 << false << 3 << 3;
    // With evaluation a pick commits at once, so closing afterwards still ends on pupil 2.
    QTest::newRow("eval, pick then close") << 1 << -1 << 1 << false << 1 << 2;
    // Index 2 picked and confirmed gives pupil 3, replacing the filled pupil 1.
    QTest::newRow("eval, pick then Ok") << 1 << 1 << 2 << true << 1 << 3;
}

void TestLogin::eleveCourant() {
    QFETCH(int, checkEval);
    QFETCH(int, avant);
    QFETCH(int, choix);
    QFETCH(bool, ok);
    QFETCH(int, apresRemplissage);
    QFETCH(int, fin);
    test::Bac bac;
    Reglages::ecrire(Propriete, "CheckEval", qint64(checkEval));
    Etat etat;
    ajouterTrois(etat);
    etat.EleveCourant = qint16(avant);
    auto* w = new frmLogin(etat);
    QCOMPARE(w->Combo1->count(), 3);
    QCOMPARE(w->Combo1->itemText(2), QString("Bernard Chloé"));
    // Construction already fills the combo and, as the rows show, may set EleveCourant.
    QCOMPARE(etat.EleveCourant, qint16(apresRemplissage));
    if (choix >= 0) {
        w->Combo1->setCurrentIndex(choix);
        // The click handler is called by hand after the index change; combo index choix is record
        // choix + 1.
        w->Combo1_Click();
        QCOMPARE(etat.myEleve.Nom, surDisque(choix + 1).Nom); // the buffer holds the pick
    }
    // Ok commits through Command1_Click; the other branch leaves by the close box without it.
    if (ok)
        w->Command1_Click();
    else
        w->close();
    QCOMPARE(etat.EleveCourant, qint16(fin));
    // ficheCourante must hold the committed pupil's record, not whatever the buffer last read.
    if (fin >= 1) QCOMPARE(etat.ficheCourante.Nom, surDisque(fin).Nom);
}

// With no pupils the combo is empty and EleveCourant stays -1 until Ok turns it into 0.
void TestLogin::listeVideOkDonneZero() {
    test::Bac bac;
    Etat etat;
    auto* w = new frmLogin(etat);
    QCOMPARE(w->Combo1->count(), 0);
    QCOMPARE(etat.EleveCourant, qint16(-1));
    w->Command1_Click();
    QCOMPARE(etat.EleveCourant, qint16(0));
    w->close();
}

// Each stage shows its own animation file; stage 1 also lowers the animation by one while its
// two-second timer runs.
void TestLogin::etapesEtMinuteries() {
    test::Bac bac;
    Etat etat;
    ajouterTrois(etat);
    auto* w = new frmLogin(etat);
    // The filling's selection: first stage, a small hop, the two-second timer.
    QCOMPARE(w->etape(), 1);
    QVERIFY(w->ShockwaveFlash1->fichier().endsWith("myAnimation/Login1.gif"));
    QCOMPARE(w->hautAnimation(), w->hautInitial() - 1);
    QVERIFY(w->Timer1_1.isActive());
    QCOMPARE(w->Timer1_1.interval(), 2000);
    QVERIFY(!w->Timer1_2.isActive());
    // The tick is called directly instead of waiting two seconds; the handler stops Timer1_1,
    // moves to stage 2 and restores the height.
    w->Timer1_Timer(1);
    QVERIFY(!w->Timer1_1.isActive());
    QCOMPARE(w->etape(), 2);
    QVERIFY(w->ShockwaveFlash1->fichier().endsWith("myAnimation/Login2.gif"));
    QCOMPARE(w->hautAnimation(), w->hautInitial());
    // Another pick restarts the first stage.
    w->Combo1->setCurrentIndex(2);
    w->Combo1_Click();
    QCOMPARE(w->etape(), 1);
    QVERIFY(w->Timer1_1.isActive());
    w->close();
}

// Ok switches to stage 3 and defers closing to a five-second Timer1_2 instead of closing at once.
void TestLogin::okFermeApresCinqSecondes() {
    test::Bac bac;
    Etat etat;
    ajouterTrois(etat);
    // QPointer turns null once the window is deleted, which QTRY_VERIFY below waits for because
    // the deletion happens in the event loop.
    QPointer<frmLogin> w = new frmLogin(etat);
    QSignalSpy ferme(w.data(), &FenetreEleves::fermee);
    w->Command1_Click();
    QVERIFY(!w->Timer1_1.isActive());
    QVERIFY(w->Timer1_2.isActive());
    QCOMPARE(w->Timer1_2.interval(), 5000);
    QCOMPARE(w->etape(), 3);
    QVERIFY(w->ShockwaveFlash1->fichier().endsWith("myAnimation/Login3.gif"));
    QCOMPARE(ferme.size(), 0);
    // Timer1_2's tick is the one that closes the window and emits fermee.
    w->Timer1_Timer(2);
    QCOMPARE(ferme.size(), 1);
    QVERIFY(!w->Timer1_2.isActive());
    QTRY_VERIFY(!w); // discarded once closed
}

// Without a mouse: the arrows choose the name in the list, Enter confirms.
void TestLogin::entreeValideDepuisLaListe() {
    test::Bac bac;
    Etat etat;
    ajouterTrois(etat);
    auto* w = new frmLogin(etat);
    w->show();
    // Key clicks reach the combo only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->Combo1->setFocus();
    QTest::keyClick(w->Combo1, Qt::Key_Down);
    QCOMPARE(w->Combo1->currentIndex(), 1);
    QVERIFY(!w->Timer1_2.isActive());
    // Return on the combo acts as Ok: the closing timer starts and index 1 becomes pupil 2.
    QTest::keyClick(w->Combo1, Qt::Key_Return);
    QVERIFY(w->Timer1_2.isActive());
    QCOMPARE(etat.EleveCourant, 2);
    // Never closed, so deleted by hand.
    delete w;
}

void TestLogin::son_data() {
    QTest::addColumn<int>("stocke");
    QTest::newRow("sound on") << 1;
    QTest::newRow("sound off") << 0;
}

// The checkbox mirrors the stored CheckSon, and a click writes the new value at once, which the
// next window reads.
void TestLogin::son() {
    QFETCH(int, stocke);
    test::Bac bac;
    Reglages::ecrire(Propriete, "CheckSon", qint64(stocke));
    Etat etat;
    {
        frmLogin w(etat);
        // A window on the stack must not carry WA_DeleteOnClose, which would delete it if it were
        // closed.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(w.CheckSon->isChecked(), stocke == 1);
        QCOMPARE(w.sonDemande(), stocke == 1);
        w.CheckSon->click(); // the user flips it
        QCOMPARE(w.sonDemande(), stocke != 1);
        // Saved immediately, before the window is closed or destroyed.
        QCOMPARE(Reglages::lireEntier(Propriete, "CheckSon"), stocke == 1 ? 0 : 1);
    }
    // The first window is gone here, so this one can only learn the flip from the settings.
    frmLogin suivante(etat);
    suivante.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(suivante.CheckSon->isChecked(), stocke != 1);
}

void TestLogin::resultatAuBonEleveMalgreUneListe() {
    // Identify pupil 2, then list every pupil (the shared buffer ends on pupil 3):
    // the stored result still goes to pupil 2 and leaves pupil 3 alone.
    test::Bac bac;
    Etat etat;
    ajouterTrois(etat);
    auto* w = new frmLogin(etat);
    w->Combo1->setCurrentIndex(1);
    w->Combo1_Click();
    w->Command1_Click();
    w->close();
    QCOMPARE(etat.EleveCourant, qint16(2));
    // Opening the list leaves the last record, Bernard, in the shared buffer.
    auto* liste = new frmListEleve(etat);
    QCOMPARE(etat.myEleve.Nom, QString("Bernard"));
    etat.demarrerEvaluation(false);
    // The caption follows EleveCourant, not the buffer.
    QVERIFY(etat.caption().contains("Martin Hugo"));
    ResultatExercice r;
    r.module = 1;
    r.note = 15;
    r.nbOpe = 5;
    QVERIFY(EnregistrerResultat(etat, r));
    QCOMPARE(surDisque(2).Nom, QString("Martin"));
    QCOMPARE(surDisque(2).Resultats[0].Note, quint8(15));
    QCOMPARE(surDisque(3).Nom, QString("Bernard"));
    // Module 0 in pupil 3's first result slot shows nothing was written there.
    QCOMPARE(surDisque(3).Resultats[0].Module, quint8(0));
    delete liste;
}

void TestLogin::identificationAttendLaFermeture() {
    test::Bac bac;
    Reglages::ecrire(Propriete, "CheckEval", qint64(0));
    Etat etat;
    ajouterTrois(etat);
    bool vue = false;
    // A zero-delay timer fires inside the event loop that runs while CommandeIdentification waits,
    // so the window is already visible when it runs.
    QTimer::singleShot(0, this, [&] {
        // While the start-up switch waits, the window runs: the pupil picks and confirms.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<frmLogin*>(w); l && l->isVisible()) {
                vue = true;
                // CheckEval is 0, so the filling sets 0.
                QCOMPARE(etat.EleveCourant, qint16(0));
                l->Combo1->setCurrentIndex(2);
                l->Combo1_Click();
                l->Command1_Click();
                // Firing the closing tick by hand lets the wait end at once instead of after five
                // seconds.
                l->Timer1_Timer(2);
            }
    });
    // Returns only once the window has closed; vue proves the window was driven while it waited.
    CommandeIdentification(etat, nullptr);
    QVERIFY(vue);
    QCOMPARE(etat.EleveCourant, qint16(3));
    QCOMPARE(etat.myEleve.Nom, QString("Bernard"));
}

void TestLogin::apparence() {
    test::Bac bac;
    Etat etat;
    frmLogin w(etat);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(w.windowTitle(), QString("Identification ..."));
    QCOMPARE(w.objectName(), QString("frmLogin"));
    QCOMPARE(w.Text1->text(), QString("Quel est ton nom ?"));
    QCOMPARE(w.Command1->text(), QString("&Ok"));
    QCOMPARE(w.CheckSon->text(), QString("&Activer le son"));
    // The animation keeps a fixed 214 x 145 size, and the window must be at least 280 x 188 around
    // it.
    QCOMPARE(w.ShockwaveFlash1->size(), QSize(214, 145));
    QVERIFY(w.width() >= 280 && w.height() >= 188);
    // Pupils read this window: its question and list use a larger type.
    QVERIFY(w.Text1->font().pointSizeF() > QApplication::font().pointSizeF());
    QVERIFY(w.Combo1->font().pointSizeF() > QApplication::font().pointSizeF());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
