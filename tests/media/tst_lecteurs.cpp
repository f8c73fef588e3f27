#include "Bac.h"
#include "media/Medias.h"
#include "platform/Dossier.h"
#include "platform/LecteurMidi.h"
#include "platform/LecteurSon.h"

#include <QtTest>

using namespace tv;

// The real players on a machine that may have no sound at all: they must take
// their files, never block and never fail loudly.
class TestLecteurs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void midiOuvre_data();
    void midiOuvre();
    void midiSansFichier();
    void sonReel();
};

void TestLecteurs::midiOuvre_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("lisible");
    QTest::newRow("the tune") << "Signature.mid" << true;
    QTest::newRow("backslash") << "\\Signature.mid" << true;
    QTest::newRow("not a tune") << "bravo.mp3" << false;
    QTest::newRow("missing") << "absent.mid" << false;
}

void TestLecteurs::midiOuvre() {
    QFETCH(QString, nom);
    QFETCH(bool, lisible);
    test::Bac bac;
    ExtraireMedias(nullptr);
    LecteurMidi m;
    const QString chemin = dossierProgramme() + (nom.startsWith('\\') ? "" : "/") + nom;
    QCOMPARE(m.ouvrir(chemin), lisible);
    QCOMPARE(m.fichier().isEmpty(), !lisible);
    m.play();
    // playing only where a synthesizer and an audio device exist
    QCOMPARE(m.enLecture(), lisible && m.disponible());
    m.pause();
    QVERIFY(!m.enLecture());
    m.play();
    QCOMPARE(m.enLecture(), lisible && m.disponible());
    m.stop();
    QVERIFY(!m.enLecture());
}

void TestLecteurs::midiSansFichier() {
    LecteurMidi m;
    m.play();
    m.pause();
    m.stop();
    QVERIFY(!m.enLecture());
    QVERIFY(m.fichier().isEmpty());
    if (!LecteurMidi::soundfont().isEmpty()) QVERIFY(LecteurMidi::soundfont().endsWith(".sf2"));
}

void TestLecteurs::sonReel() {
    test::Bac bac;
    ExtraireMedias(nullptr);
    LecteurSon son;
    // a player that blocks without an audio device hangs here (ctest's timeout)
    for (const char* f : {"bonjour.mp3", "son1.wav", "absent.wav", "BRAVO.MP3", "son2.wav"})
        son.jouer(dossierProgramme() + "/" + f);
    QTest::qWait(100);
    QVERIFY(son.fichier().endsWith("/son2.wav"));
    son.jouer(dossierProgramme() + "/BRAVO.MP3"); // names are matched without regard to case
    QVERIFY(son.fichier().endsWith("/bravo.mp3"));
    son.jouer(dossierProgramme() + "/absent.wav"); // a missing file leaves the last one
    QVERIFY(son.fichier().endsWith("/bravo.mp3"));
    son.arreter();
}

QTEST_MAIN(TestLecteurs)
#include "tst_lecteurs.moc"
