/*
 * Checks that ecrirePdf creates a PDF with the rights that the umask and the folder's mode give,
 * and that replacing a PDF keeps that file's rights and leaves no temporary file.
 */
#include "platform/Impression.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace tv;

namespace {
mode_t droits(const QString& chemin) {
    struct stat s {};
    // Keeps the permission bits together with setuid, setgid and sticky, and drops the file type;
    // a failed stat gives 0, which matches no expected mode.
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

// A painting callback that draws one rectangle; the painter ends when it goes out of scope.
bool unePage(QPrinter& imprimante) {
    QPainter p;
    if (!p.begin(&imprimante)) return false;
    p.drawRect(10, 10, 100, 100);
    return true;
}
} // namespace

// An exported PDF is a new file of the program like any other: the rights the
// account's umask gives, more when the class folder is shared; never private.
class TestPdfDroits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void droitsDuNouveauFichier_data();
    void droitsDuNouveauFichier();
    void fichierRemplaceGardeSesDroits();
};

void TestPdfDroits::droitsDuNouveauFichier_data() {
    QTest::addColumn<int>("masque");
    QTest::addColumn<int>("dossier");
    QTest::addColumn<int>("attendu");
    QTest::newRow("dossier personnel, umask 022") << 022 << 0755 << 0644;
    QTest::newRow("dossier personnel, umask 077") << 077 << 0700 << 0600;
    // A setgid shared folder (02775) adds group write, so umask 022 still gives 0664.
    QTest::newRow("dossier de classe partagé, umask 022") << 022 << 02775 << 0664;
    QTest::newRow("dossier ouvert à tous, umask 002") << 002 << 0777 << 0666;
}

void TestPdfDroits::droitsDuNouveauFichier() {
    QFETCH(int, masque);
    QFETCH(int, dossier);
    QFETCH(int, attendu);
    QTemporaryDir racine;
    QVERIFY(racine.isValid());
    const QString classe = racine.filePath("classe");
    QVERIFY(QDir().mkdir(classe));
    QVERIFY(::chmod(QFile::encodeName(classe).constData(), mode_t(dossier)) == 0);
    // The umask is restored before any check, so a failing row does not leave it changed for the
    // rows after it.
    const mode_t avant = ::umask(mode_t(masque));
    const QString pdf = QDir(classe).filePath("liste.pdf");
    const bool ok = ecrirePdf(pdf, "Liste", unePage);
    ::umask(avant);
    QVERIFY(ok);
    QCOMPARE(int(droits(pdf)), attendu);
    // No temporary file is left beside it.
    QCOMPARE(QDir(classe).entryList(QDir::Files | QDir::Hidden), QStringList{"liste.pdf"});
}

void TestPdfDroits::fichierRemplaceGardeSesDroits() {
    QTemporaryDir racine;
    const QString pdf = racine.filePath("notes.pdf");
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ancien");
    f.close();
    QVERIFY(::chmod(QFile::encodeName(pdf).constData(), 0640) == 0);
    QVERIFY(ecrirePdf(pdf, "Notes", unePage));
    QCOMPARE(int(droits(pdf)), 0640);
    // Larger than the 6 old bytes, which shows the PDF really replaced the content.
    QVERIFY(QFile(pdf).size() > 100);
}

QTEST_MAIN(TestPdfDroits)
#include "tst_pdf_droits.moc"
