/*
 * Checks the embedded media catalogue and its extraction into a sandbox folder (test::Bac), then
 * the sound trigger JouerSon. Each catalogue entry must sit at a fixed rank and start with its
 * format's signature. ExtraireMedias must write all 82 entries byte for byte and advance the
 * progress bar to 82. It must skip a target it cannot write without stopping, and store
 * CheckExtract as 1. Once that setting is 1, a later call writes nothing. Sound tests install a
 * recording SortieSon in place of the real output and uninstall it before checking.
 */
#include "Bac.h"
#include "core/Etat.h"
#include "media/Medias.h"
#include "platform/Dossier.h"
#include "platform/LecteurSon.h"
#include "platform/Reglages.h"

#include <QDirIterator>
#include <QFile>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

using namespace tv;

namespace {

// Records what would have played.
class SortieFactice : public SortieSon {
public:
    // Each path passed to jouer, in call order, so a test can count plays and compare exact paths.
    QStringList joues;
    void jouer(const QString& chemin) override { joues << chemin; }
};

// Recurses through every subfolder and returns paths relative to dossier, sorted so they can be
// compared with the sorted catalogue names. Any path containing "/.config/" is left out, so counts
// cover only files outside such folders.
QStringList fichiersSous(const QString& dossier) {
    QStringList l;
    QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!f.contains("/.config/")) l << QDir(dossier).relativeFilePath(f);
    }
    l.sort();
    return l;
}

// An unreadable or missing file gives an empty array, which then fails the size or equality checks
// instead of aborting the test.
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestExtraction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogue_data();
    void catalogue();
    void premierDemarrage();
    void cibleImpossibleEvitee();
    void secondDemarrageNEcritRien();
    void sansBarre();
    void jouerSon_data();
    void jouerSon();
    void jouerSonCoupeNeFaitPasDePause();
};

// Ranks 0 to 69 are ten digit GIFs for each of seven styles, at rank 10 × style + digit: style 3,
// digit 7 gives 37 and Anim3/7.gif. Ranks 70 to 81 are the other files, in the order listed.
void TestExtraction::catalogue_data() {
    QTest::addColumn<int>("rang");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("debut"); // the real format's signature
    QTest::newRow("first digit") << 0 << "myAnimation/Anim0/0.gif" << QByteArray("GIF89a");
    QTest::newRow("style 3 digit 7") << 37 << "myAnimation/Anim3/7.gif" << QByteArray("GIF89a");
    QTest::newRow("last digit") << 69 << "myAnimation/Anim6/9.gif" << QByteArray("GIF89a");
    QTest::newRow("instit1") << 70 << "myAnimation/instit1.gif" << QByteArray("GIF89a");
    QTest::newRow("instit2") << 71 << "myAnimation/instit2.gif" << QByteArray("GIF89a");
    QTest::newRow("bonjour") << 72 << "bonjour.mp3" << QByteArray("\xff");
    QTest::newRow("bravo") << 73 << "bravo.mp3" << QByteArray("\xff");
    QTest::newRow("cgagne") << 74 << "cgagne.mp3" << QByteArray("\xff");
    QTest::newRow("incorrect") << 75 << "incorrect.mp3" << QByteArray("\xff");
    QTest::newRow("son1") << 76 << "son1.wav" << QByteArray("RIFF");
    QTest::newRow("son2") << 77 << "son2.wav" << QByteArray("RIFF");
    QTest::newRow("tune") << 78 << "Signature.mid" << QByteArray("MThd");
    QTest::newRow("Login1") << 79 << "myAnimation/Login1.gif" << QByteArray("GIF89a");
    QTest::newRow("Login2") << 80 << "myAnimation/Login2.gif" << QByteArray("GIF89a");
    QTest::newRow("Login3") << 81 << "myAnimation/Login3.gif" << QByteArray("GIF89a");
}

void TestExtraction::catalogue() {
    QFETCH(int, rang);
    QFETCH(QString, fichier);
    QFETCH(QByteArray, debut);
    const QList<Media>& c = CatalogueMedias();
    // 82 is the 70 digit GIFs plus the 12 entries at ranks 70 to 81.
    QCOMPARE(c.size(), 82);
    QCOMPARE(c.at(rang).fichier, fichier);
    const QByteArray octets = lire(c.at(rang).ressource);
    // More than 1000 bytes rules out an empty resource; the resource path is printed if it fails.
    QVERIFY2(octets.size() > 1000, qPrintable(c.at(rang).ressource));
    QVERIFY(octets.startsWith(debut));
}

void TestExtraction::premierDemarrage() {
    test::Bac bac;
    QProgressBar barre;
    // The maximum starts at 10 so that reading 82 afterwards proves ExtraireMedias sets the range
    // itself.
    barre.setMaximum(10);
    ExtraireMedias(&barre);
    QCOMPARE(barre.maximum(), 82);
    QCOMPARE(barre.value(), 82);
    QCOMPARE(Reglages::lire("Propriété", "CheckExtract"), QString("1"));

    QStringList attendus;
    for (const Media& m : CatalogueMedias())
        attendus << m.fichier;
    attendus.sort();
    QCOMPARE(fichiersSous(bac.dossier()), attendus);
    for (int j = 0; j <= 6; ++j)
        QCOMPARE(
            QDir(bac.chemin(QString("myAnimation/Anim%1").arg(j))).entryList(QDir::Files).size(),
            10);
    // byte for byte what the program carries
    for (const Media& m : CatalogueMedias())
        QVERIFY2(lire(bac.chemin(m.fichier)) == lire(m.ressource), qPrintable(m.fichier));
}

void TestExtraction::cibleImpossibleEvitee() {
    test::Bac bac;
    // a folder where a file should go: that file cannot be written
    QVERIFY(QDir().mkpath(bac.chemin("bonjour.mp3")));
    QVERIFY(QDir().mkpath(bac.chemin("myAnimation/Anim2/5.gif")));
    QProgressBar barre;
    ExtraireMedias(&barre);
    QCOMPARE(barre.value(), 82);
    // 82 minus the two blocked targets; the directories in their place are not files, so
    // fichiersSous skips them.
    QCOMPARE(fichiersSous(bac.dossier()).size(), 80);
    QVERIFY(QFileInfo(bac.chemin("bonjour.mp3")).isDir());
    // the files after them in the catalogue are there
    QVERIFY(QFileInfo::exists(bac.chemin("myAnimation/Anim2/6.gif")));
    QVERIFY(QFileInfo::exists(bac.chemin("bravo.mp3")));
    QVERIFY(QFileInfo::exists(bac.chemin("myAnimation/Login3.gif")));
    // The setting is still stored as 1 although two files could not be written.
    QCOMPARE(Reglages::lireNombre("Propriété", "CheckExtract"), 1.0);
}

void TestExtraction::secondDemarrageNEcritRien() {
    test::Bac bac;
    // The first call, without a bar, extracts everything and sets CheckExtract to 1.
    ExtraireMedias(nullptr);
    QVERIFY(QFile::remove(bac.chemin("bravo.mp3")));
    {
        QFile f(bac.chemin("son1.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("changed");
    }
    QProgressBar barre;
    ExtraireMedias(&barre);
    // An untouched QProgressBar holds minimum − 1, so this shows no value was ever set.
    QCOMPARE(barre.value(), barre.minimum() - 1); // never advanced
    QVERIFY(!QFileInfo::exists(bac.chemin("bravo.mp3")));
    QCOMPARE(lire(bac.chemin("son1.wav")), QByteArray("changed"));
    // 82 minus the deleted bravo.mp3, which is not restored.
    QCOMPARE(fichiersSous(bac.dossier()).size(), 81);
}

void TestExtraction::sansBarre() {
    test::Bac bac;
    // With the setting at "0" extraction runs, here without a bar, and leaves it at 1.
    Reglages::ecrire("Propriété", "CheckExtract", "0");
    ExtraireMedias(nullptr);
    QCOMPARE(fichiersSous(bac.dossier()).size(), 82);
    QCOMPARE(Reglages::lireEntier("Propriété", "CheckExtract"), 1);
}

void TestExtraction::jouerSon_data() {
    QTest::addColumn<double>("modeSon");
    QTest::addColumn<QString>("dossierSon"); // Configuration/Fichier/Son, empty: not set
    QTest::addColumn<QString>("attendu");    // relative to the sandbox, empty: nothing plays
    QTest::newRow("sound off") << 0.0 << QString() << QString();
    QTest::newRow("sound on") << 1.0 << QString() << "bravo.mp3";
    // Any nonzero ModeSon plays; only 0 keeps silent.
    QTest::newRow("any other value") << -1.0 << QString() << "bravo.mp3";
    QTest::newRow("sound folder") << 1.0 << "sons"
                                  << "sons/bravo.mp3";
    // A trailing slash in the folder setting still gives a single separator.
    QTest::newRow("sound folder with slash") << 1.0 << "sons/"
                                             << "sons/bravo.mp3";
    QTest::newRow("sound folder but off") << 0.0 << "sons" << QString();
}

void TestExtraction::jouerSon() {
    QFETCH(double, modeSon);
    QFETCH(QString, dossierSon);
    QFETCH(QString, attendu);
    test::Bac bac;
    SortieFactice sortie;
    installerSortieSon(&sortie);
    if (!dossierSon.isEmpty())
        Reglages::ecrire("Fichier", "Son", bac.chemin(dossierSon), "Configuration");
    Etat etat;
    etat.ModeSon = modeSon;
    JouerSon(etat, "bravo.mp3");
    // Uninstalled before the checks, because a failing check returns at once and would leave the
    // global pointing at the destroyed local sortie.
    installerSortieSon(nullptr);
    if (attendu.isEmpty())
        QVERIFY(sortie.joues.isEmpty());
    else
        QCOMPARE(sortie.joues, QStringList{bac.chemin(attendu)});
}

void TestExtraction::jouerSonCoupeNeFaitPasDePause() {
    test::Bac bac;
    SortieFactice sortie;
    installerSortieSon(&sortie);
    Etat etat;
    // a pending event runs only if JouerSon lets the event loop turn (Attente)
    for (double mode : {0.0, 1.0}) {
        etat.ModeSon = mode;
        bool tourne = false;
        // A zero-delay timer runs only when the event loop turns, so tourne records whether
        // JouerSon waited.
        QTimer::singleShot(0, this, [&tourne] { tourne = true; });
        JouerSon(etat, "son2.wav");
        QCOMPARE(tourne, mode != 0);
        // Runs the silent pass's still-pending timer now, while its tourne is in scope, so it
        // cannot fire during the next pass.
        QCoreApplication::processEvents();
    }
    installerSortieSon(nullptr);
    // Only the pass with mode 1 plays, so one path is recorded.
    QCOMPARE(sortie.joues.size(), 1);
}

QTEST_MAIN(TestExtraction)
#include "tst_extraction.moc"
