// The ordered writer of the record files: appends keep their order, complete
// a cut last record, obey the refusal of the program's rule, and a lock held
// elsewhere never makes the caller wait.
#include "Bac.h"
#include "platform/Ecrivain.h"
#include "platform/Verrou.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QtTest>

using namespace tv;

class TestEcrivain : public QObject {
    Q_OBJECT
private slots:
    void ordreEtEnregistrementCoupe();
    void refus();
    void verrouTenuAilleurs();
};

namespace {
Ecrivain::Ajout ajout(const QString& chemin, const QByteArray& donnees, int taille = 4) {
    Ecrivain::Ajout a;
    a.chemin = chemin;
    a.nom = QFileInfo(chemin).fileName();
    a.donnees = donnees;
    a.taille = taille;
    return a;
}
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// A file cut in the middle of a record is completed with zeros before the
// appends, which land whole and in the order they were queued.
void TestEcrivain::ordreEtEnregistrementCoupe() {
    test::Bac bac;
    const QString chemin = bac.chemin("Magneto.mag");
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("AAAAB"); // one record and the first byte of another
    }
    Ecrivain& e = Ecrivain::instance();
    for (const char* r : {"1111", "2222", "3333"})
        e.ajouter(ajout(chemin, r));
    e.attendre();
    QCOMPARE(e.enAttente(), 0);
    QCOMPARE(contenu(chemin), QByteArray("AAAAB") + QByteArray(3, '\0') + "111122223333");
}

// A refusal of the program's rule (the file is another kind of file) writes
// nothing and says why, once the writer has tried.
void TestEcrivain::refus() {
    test::Bac bac;
    const QString chemin = bac.chemin("Eleves.dat");
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("fiche");
    }
    Ecrivain& e = Ecrivain::instance();
    QSignalSpy echecs(&e, &Ecrivain::echec);
    auto a = ajout(chemin, "1111");
    a.refus = [] { return QStringLiteral("Le fichier 'Eleves.dat' est le fichier des élèves."); };
    e.ajouter(std::move(a));
    e.attendre();
    QTRY_COMPARE(echecs.size(), 1);
    QCOMPARE(echecs[0][0].toString(), chemin);
    QCOMPARE(contenu(chemin), QByteArray("fiche"));
}

// Another holder keeps the file's lock: queuing returns at once, the status
// line is told who holds it, and the records are written once it is free.
void TestEcrivain::verrouTenuAilleurs() {
    test::Bac bac;
    const QString chemin = bac.chemin("Magneto.mag");
    QLockFile autre(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(autre.tryLock(0));

    Ecrivain& e = Ecrivain::instance();
    QSignalSpy messages(&e, &Ecrivain::message);
    QElapsedTimer chrono;
    chrono.start();
    e.ajouter(ajout(chemin, "1111"));
    e.ajouter(ajout(chemin, "2222"));
    QVERIFY(chrono.elapsed() < 500);
    QTRY_VERIFY(!messages.isEmpty());
    QVERIFY(messages[0][0].toString().contains(QStringLiteral("est utilisé par un autre poste")));
    QCOMPARE(e.enAttente(), 2);
    QVERIFY(!QFile::exists(chemin));

    autre.unlock();
    e.attendre();
    QCOMPARE(contenu(chemin), QByteArray("11112222"));
    // The end of the wait is said too, so that its message can go.
    QTRY_VERIFY(messages.last()[0].toString().isEmpty());
}

QTEST_MAIN(TestEcrivain)
#include "tst_ecrivain.moc"
