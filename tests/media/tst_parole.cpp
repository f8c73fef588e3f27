#include "Bac.h"
#include "ParoleNotes.h"
#include "media/Parole.h"
#include "platform/Reglages.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tv;
using tv::test::ParoleNotes;

class TestParole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void interrupteur_data();
    void interrupteur();
    void textesVidesTus();
    void voixCoupeeSansAttente();
    void boutonDessine();
};

// The boards speak when "Activation du son" stores "Oui" (1), read as the
// exercise parameters read it.
void TestParole::interrupteur_data() {
    QTest::addColumn<QString>("valeur"); // empty: no key
    QTest::addColumn<bool>("active");
    QTest::newRow("no key") << "" << false;
    QTest::newRow("Non") << "0" << false;
    QTest::newRow("Oui") << "1" << true;
    QTest::newRow("a half goes to the even 0") << "0.5" << false;
    QTest::newRow("0.6 rounds to 1") << "0.6" << true;
    QTest::newRow("above the list") << "7" << true;
    QTest::newRow("below the list") << "-3" << false;
    QTest::newRow("not a number") << "oui" << false;
}

void TestParole::interrupteur() {
    QFETCH(QString, valeur);
    QFETCH(bool, active);
    test::Bac bac;
    if (!valeur.isEmpty()) Reglages::ecrire("Démarrage", "Son", valeur);
    ParoleNotes notes;
    installerSortieParole(&notes);
    QCOMPARE(paroleActive(), active);
    QCOMPARE(DireConsigne("Additionne sept et huit."), active);
    QCOMPARE(notes.dits, active ? QStringList{"Additionne sept et huit."} : QStringList{});
    installerSortieParole(nullptr);
}

void TestParole::textesVidesTus() {
    test::Bac bac;
    Reglages::ecrire("Démarrage", "Son", "1");
    ParoleNotes notes;
    installerSortieParole(&notes);
    QVERIFY(!DireConsigne(QString()));
    QVERIFY(!DireConsigne("   "));
    QVERIFY(notes.dits.isEmpty());
    installerSortieParole(nullptr);
}

// Switched off by the environment (as in every test), the real voice goes
// silent at its first text, at once, without starting an engine.
void TestParole::voixCoupeeSansAttente() {
    QCOMPARE(qEnvironmentVariable("TRIVOLANDE_PAROLE"), QString("0"));
    VoixFrancaise voix;
    QSignalSpy etats(&voix, &VoixFrancaise::etatChange);
    QCOMPARE(voix.etat(), VoixFrancaise::Arret);
    voix.dire("Trace la symétrie du dessin ci-dessus.");
    QCOMPARE(voix.etat(), VoixFrancaise::Muette);
    voix.dire("Continue le dessin ci-dessus.");
    // The change is told through the event loop, once.
    QTRY_COMPARE(etats.size(), 1);
    QCOMPARE(etats[0][0].value<VoixFrancaise::Etat>(), VoixFrancaise::Muette);
    QVERIFY(voix.moteur().isEmpty());
}

// The loudspeaker is drawn, greyed when off, and never takes the keys.
void TestParole::boutonDessine() {
    QWidget parent;
    auto* b = new BoutonParole(&parent);
    b->resize(48, 48);
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QCOMPARE(b->objectName(), QString("Ecouter"));
    QVERIFY(!b->toolTip().isEmpty());
    const QImage actif = b->grab().toImage();
    b->setEnabled(false);
    const QImage eteint = b->grab().toImage();
    QVERIFY(actif != eteint);
    // Something is drawn in the middle (the loudspeaker), not only a frame.
    const QColor centre = actif.pixelColor(actif.width() * 8 / 20, actif.height() / 2);
    QVERIFY2(centre.lightness() < 100, qPrintable(centre.name()));
}

QTEST_MAIN(TestParole)
#include "tst_parole.moc"
