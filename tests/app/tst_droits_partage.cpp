// A class folder shared by several accounts of one computer: a group-writable
// folder with the set-group-ID bit. Every kind of file and folder the program
// creates or rewrites there must belong to the folder's group and be
// writable by it, whatever the account's umask.
#include "Bac.h"
#include "core/ChangementDossier.h"
#include "core/Etat.h"
#include "geometry/model/FiguresDepart.h"
#include "lists/model/ListeOperations.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/DossierClasse.h"
#include "platform/Reecriture.h"
#include "pupils/Photos.h"
#include "pupils/Sauvegarde.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QDirIterator>
#include <QImage>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tv;

class TestDroitsPartage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void chaqueFichierSuitLeDossier();
    void reecritureRendLesDroitsDuGroupe_data();
    void reecritureRendLesDroitsDuGroupe();
    void copieDeClasseSuitLeDossier();
    void dossierPriveResteFerme();

private:
    // A shared class folder under the sandbox: its group, set-group-ID,
    // group-writable, nothing for the others.
    QString dossierPartage(const QString& chemin);
    // Every file and folder under `racine` that is not of the folder's group
    // or lacks the group's rights (lock files of a write under way aside).
    QStringList fautes(const QString& racine);

    mode_t m_umask = 0;
    gid_t m_groupe = 0;
    std::unique_ptr<test::Bac> m_bac;
};

void TestDroitsPartage::initTestCase() {
    // Another group than the account's: the set-group-ID bit shows.
    const group* g = ::getgrnam("users");
    if (!g) QSKIP("no group 'users' on this computer");
    m_groupe = g->gr_gid;
    if (m_groupe == ::getegid()) QSKIP("the account's own group is 'users'");
    // The usual umask of an account: files 0644, folders 0755.
    m_umask = ::umask(022);
}

void TestDroitsPartage::cleanupTestCase() {
    ::umask(m_umask);
}

void TestDroitsPartage::init() {
    m_bac = std::make_unique<test::Bac>();
    const QString classe = dossierPartage(m_bac->chemin("classe"));
    qputenv("TRIVOLANDE_DIR", classe.toLocal8Bit());
    oublierDossierProgramme();
}

void TestDroitsPartage::cleanup() {
    m_bac.reset();
}

QString TestDroitsPartage::dossierPartage(const QString& chemin) {
    if (!QDir().mkpath(chemin)) return {};
    const QByteArray c = QFile::encodeName(chemin);
    // Only an account in the group may do this: root, or the tests' account
    // when it belongs to 'users'.
    if (::chown(c.constData(), uid_t(-1), m_groupe) != 0 || ::chmod(c.constData(), 02770) != 0)
        QTest::qSkip("the sandbox cannot be given to the group 'users'", __FILE__, __LINE__);
    return chemin;
}

QStringList TestDroitsPartage::fautes(const QString& racine) {
    QStringList r;
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        if (fi.fileName().endsWith(".lock")) continue;
        const QFile::Permissions droits = QFile::permissions(p);
        QStringList quoi;
        if (fi.groupId() != m_groupe) quoi << "group " + fi.group();
        if (!(droits & QFile::ReadGroup) || !(droits & QFile::WriteGroup)) quoi << "no group rw";
        if (droits & (QFile::WriteOther)) quoi << "written by anyone";
        if (fi.isDir()) {
            struct stat st {};
            ::stat(QFile::encodeName(p).constData(), &st);
            if (!(st.st_mode & S_ISGID)) quoi << "no set-group-ID";
            if (!(droits & QFile::ExeGroup)) quoi << "group cannot enter";
        }
        if (!quoi.isEmpty())
            r << QDir(racine).relativeFilePath(p) + " (" + quoi.join(", ") + ")" +
                     QString(" mode %1").arg(int(droits), 0, 16);
    }
    return r;
}

// What a first start and a morning of class make: the media and their
// myAnimation folders, the starter series and figures, the pupil file with a
// pupil added then changed, its compaction and backup, an operations list, a
// recording, a photo in the Trombino folder.
void TestDroitsPartage::chaqueFichierSuitLeDossier() {
    const QString classe = dossierProgramme();
    Etat etat;
    ExtraireMedias(nullptr);
    QVERIFY(ExtraireFiguresDepart() > 0);
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    NouvelleFiche(etat.myEleve, "Petit", "Hugo", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    QVERIFY(LireEleve(etat, 1));
    etat.myEleve.Classe = "CE2";
    QVERIFY(EcrireEleve(etat, 1));
    QVERIFY(CompacterEleves(etat));
    DialoguesScriptes dlg; // "Sauvegarde terminée !"
    QVERIFY(Sauvegarder(etat).has_value());
    QVERIFY(ecrireListe(cheminOperations(), {{"Addition", "12", "5", ""}}));
    QVERIFY(AjouterMagneto(etat));
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QVERIFY(SauverImageBmp(photo, DossierTrombino() + "/Martin_Lea.bmp"));

    for (const char* f :
         {"Eleves.dat", "Eleves.bak", "operations.csv", "Geometrie.exs", "Magneto.mag",
          "Trombino/Martin_Lea.bmp", "myAnimation/Anim3/7.gif", "bravo.mp3"})
        QVERIFY2(QFileInfo::exists(classe + "/" + f), f);
    const QStringList f = fautes(classe);
    QVERIFY2(f.isEmpty(), qPrintable(f.join('\n')));
}

// A file left by an earlier version or by another account with 0644 and the
// account's own group: the rewrite (in place, or through the fixed scratch
// file of the pupil file) gives it back to the folder's group, writable by it.
void TestDroitsPartage::reecritureRendLesDroitsDuGroupe_data() {
    QTest::addColumn<QString>("genre");
    QTest::newRow("list") << "liste";
    QTest::newRow("pupil file compaction") << "eleves";
    QTest::newRow("copy onto") << "copie";
}

void TestDroitsPartage::reecritureRendLesDroitsDuGroupe() {
    QFETCH(QString, genre);
    const QString classe = dossierProgramme();
    Etat etat;
    const QString cible = classe + (genre == "eleves" ? "/Eleves.dat" : "/operations.csv");
    {
        QFile f(cible);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(genre == "eleves" ? QByteArray(19452, ' ') : QByteArray("1;2;+;3\r\n"));
    }
    QVERIFY(::chown(QFile::encodeName(cible).constData(), uid_t(-1), ::getegid()) == 0);
    QVERIFY(QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                             QFile::ReadOther));
    if (genre == "liste")
        QVERIFY(ecrireListe(cible, {{"Soustraction", "40", "3", ""}}));
    else if (genre == "eleves")
        QVERIFY(CompacterEleves(etat));
    else {
        const QString source = m_bac->chemin("source.csv");
        QFile s(source);
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write("9;9;x;9\r\n");
        s.close();
        QVERIFY(copierFichierSur(source, cible));
    }
    const QStringList f = fautes(classe);
    QVERIFY2(f.isEmpty(), qPrintable(f.join('\n')));
    QVERIFY(!QFileInfo::exists(classe + "/myEleve.tmp"));
}

void TestDroitsPartage::copieDeClasseSuitLeDossier() {
    // The class of a private folder copied into a shared one.
    const QString prive = m_bac->chemin("prive");
    qputenv("TRIVOLANDE_DIR", prive.toLocal8Bit());
    oublierDossierProgramme();
    Etat etat;
    ExtraireMedias(nullptr);
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    QVERIFY(ecrireListe(cheminOperations(), {{"Addition", "12", "5", ""}}));
    const QString partage = dossierPartage(m_bac->chemin("partage"));
    QString erreur;
    QVERIFY2(copierClasse(prive, partage, &erreur), qPrintable(erreur));
    const QStringList f = fautes(partage);
    QVERIFY2(f.isEmpty(), qPrintable(f.join('\n')));
}

// A folder of one account only: nothing is opened to the group or others.
void TestDroitsPartage::dossierPriveResteFerme() {
    const QString prive = m_bac->chemin("seul");
    QVERIFY(QDir().mkpath(prive));
    QVERIFY(QFile::setPermissions(prive, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("TRIVOLANDE_DIR", prive.toLocal8Bit());
    oublierDossierProgramme();
    Etat etat;
    ExtraireMedias(nullptr);
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    for (const QString& p :
         {prive + "/Eleves.dat", prive + "/myAnimation/Anim0/0.gif", prive + "/myAnimation"})
        QVERIFY2(!(QFile::permissions(p) & (QFile::WriteGroup | QFile::WriteOther)), qPrintable(p));
}

QTEST_MAIN(TestDroitsPartage)
#include "tst_droits_partage.moc"
