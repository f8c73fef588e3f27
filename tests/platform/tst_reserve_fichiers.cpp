// The files the boards show again and again are read in the background and
// kept: the screen's thread gets what is kept, and a file replaced on the disk
// is shown from its next use on.
#include "Bac.h"
#include "platform/ReserveFichiers.h"

#include <QFile>
#include <QtTest>

using namespace tv;

class TestReserveFichiers : public QObject {
    Q_OBJECT
private slots:
    void lueEnArrierePlan();
    void nomDuCatalogue();
};

namespace {
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}
} // namespace

void TestReserveFichiers::lueEnArrierePlan() {
    test::Bac bac;
    QDir().mkpath(bac.chemin("ailleurs"));
    const QString chemin = bac.chemin("ailleurs/film.gif");
    ecrire(chemin, "premier");
    ReserveFichiers& r = ReserveFichiers::instance();
    // Not kept yet, outside the program folder: nothing stands in for it.
    QVERIFY(!r.lire(chemin));
    r.attendre();
    auto f = r.lire(chemin);
    QVERIFY(f);
    QCOMPARE(f->octets, QByteArray("premier"));
    r.attendre(); // the look that this use asked for is over

    // Replaced on the disk: this use still gets what is kept, the next one the
    // new file (a different length, so that a coarse file time does not hide it).
    ecrire(chemin, "second fichier");
    QCOMPARE(r.lire(chemin)->octets, QByteArray("premier"));
    r.attendre();
    QCOMPARE(r.lire(chemin)->octets, QByteArray("second fichier"));

    // Gone from the disk: forgotten once looked at.
    QVERIFY(QFile::remove(chemin));
    r.lire(chemin);
    r.attendre();
    QVERIFY(!r.lire(chemin));
}

// The boards ask for "Instit1.swf": the file found is the real one, whatever
// its case and extension; a folder is not searched whatever its case.
void TestReserveFichiers::nomDuCatalogue() {
    test::Bac bac;
    QDir().mkpath(bac.chemin("films"));
    ecrire(bac.chemin("films/instit1.gif"), "GIF89a");
    ReserveFichiers& r = ReserveFichiers::instance();
    r.lire(bac.chemin("films\\Instit1.swf"));
    r.attendre();
    auto f = r.lire(bac.chemin("films\\Instit1.swf"));
    QVERIFY(f);
    QCOMPARE(f->chemin, bac.chemin("films/instit1.gif"));
    r.lire(bac.chemin("FILMS/instit1.gif"));
    r.attendre();
    QVERIFY(!r.lire(bac.chemin("FILMS/instit1.gif")));
}

QTEST_MAIN(TestReserveFichiers)
#include "tst_reserve_fichiers.moc"
