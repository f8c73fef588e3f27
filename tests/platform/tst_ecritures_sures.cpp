/*
 * Checks the program's guarded file writes. reecrireFichier and copierFichierSur either put the
 * new content in place whole or leave the target byte for byte as it was. Reecriture stages
 * content in a scratch file that only valider() moves over the target, while destruction or
 * abandonner() drops it. Symbolic links are written through, never replaced. genreFichier and
 * refusEcriture, given a FichiersProgramme, judge an existing path's kind through symbolic and
 * hard links and refuse a write of a different kind with a message. Files are built in a test::Bac
 * folder with ecrireBrut and checked with lireBrut and folder listings.
 */
#include "Bac.h"
#include "platform/GardeFichiers.h"
#include "platform/Reecriture.h"
#include "platform/Reglages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace tv;

namespace {

// Creates the parent folders first, so nested paths such as "ailleurs/Eleves.dat" can be written
// directly. A failed QVERIFY or QCOMPARE returns from this helper only, and the failure is still
// recorded for the running test.
void ecrireBrut(const QString& chemin, const QByteArray& octets) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

// A file that cannot be opened reads as the marker "<absent>", so a missing file never compares
// equal to expected content, not even to an empty one.
QByteArray lireBrut(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Every file of the folder (recursively), with its bytes.
QMap<QString, QByteArray> instantane(const QString& dossier) {
    QMap<QString, QByteArray> r;
    QDir d(dossier);
    for (const QString& nom : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        r[nom] = lireBrut(d.filePath(nom));
    return r;
}

// Deterministic test content: byte i is (i*7 + i/251) mod 256, so i=1 gives 7 and i=251 gives
// (1757+1) mod 256 = 222. The i/251 term shifts the sequence every 251 bytes, so it does not
// repeat every 256 bytes and a misplaced or truncated block shows in comparisons.
QByteArray motif(qsizetype taille) {
    QByteArray o(taille, '\0');
    for (qsizetype i = 0; i < taille; ++i)
        o[i] = char((i * 7 + i / 251) & 0xff);
    return o;
}

} // namespace

// QtTest runs each private slot as a test; regle runs once for each row that regle_data adds.
class TestEcrituresSures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void remplaceLeFichierEntier();
    void lienGardeEtCibleRemplacee();
    void echecLaisseLAncien();
    void abandonLaisseLAncien();
    void copieParBlocs();
    void brouillonNomme();
    void synchronisationDesReglages();
    void regle_data();
    void regle();
    void messageNommeLeLienEtSaCible();
};

// The new content replaces the old whole; the file keeps its permissions and
// no temporary file stays beside it.
void TestEcrituresSures::remplaceLeFichierEntier() {
    test::Bac bac;
    const QString cible = bac.chemin("liste.csv");
    ecrireBrut(cible, motif(5000));
    // Owner read-write and group read only, an unusual set, so a rewrite that recreated the file
    // with default rights would fail the comparison below.
    QVERIFY(QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup));
    const auto avant = QFileInfo(cible).permissions();
    QVERIFY(reecrireFichier(cible, "Addition;1;2;\r\n"));
    QCOMPARE(lireBrut(cible), QByteArray("Addition;1;2;\r\n"));
    QCOMPARE(QFileInfo(cible).permissions(), avant);
    // Empty content is a valid rewrite and leaves a 0-byte file rather than failing.
    QVERIFY(reecrireFichier(cible, {}));
    QCOMPARE(QFileInfo(cible).size(), 0);
    // Only the target remains: neither rewrite left a scratch file in the folder.
    QCOMPARE(QDir(bac.dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{"liste.csv"});
}

// A link stays a link: the file it leads to receives the new content.
void TestEcrituresSures::lienGardeEtCibleRemplacee() {
    test::Bac bac;
    QVERIFY(QDir(bac.dossier()).mkpath("rangement"));
    const QString vrai = bac.chemin("rangement/vrai.exs");
    ecrireBrut(vrai, "ancien");
    // The link's text is relative, so it resolves against the folder holding lien.exs, reaching
    // rangement/vrai.exs inside the Bac.
    QVERIFY(QFile::link("rangement/vrai.exs", bac.chemin("lien.exs")));
    QVERIFY(reecrireFichier(bac.chemin("lien.exs"), "nouveau"));
    // Still a symbolic link after the rewrite: the new content went to the file it points to, not
    // over the link itself.
    QVERIFY(QFileInfo(bac.chemin("lien.exs")).isSymLink());
    QCOMPARE(lireBrut(vrai), QByteArray("nouveau"));
    // A link to nothing yet: the file it names is created.
    QVERIFY(QFile::link("rangement/futur.exs", bac.chemin("futur.exs")));
    QVERIFY(reecrireFichier(bac.chemin("futur.exs"), "neuf"));
    QVERIFY(QFileInfo(bac.chemin("futur.exs")).isSymLink());
    QCOMPARE(lireBrut(bac.chemin("rangement/futur.exs")), QByteArray("neuf"));
}

// Whatever fails, the target is left exactly as it was.
void TestEcrituresSures::echecLaisseLAncien() {
    test::Bac bac;
    const QString cible = bac.chemin("Eleves.bak");
    ecrireBrut(cible, motif(19452));
    // A missing source fails and the target is not touched.
    QVERIFY(!copierFichierSur(bac.chemin("absent.dat"), cible));
    QVERIFY(!copierFichierSur(bac.dossier(), cible)); // a folder cannot be read as a file
    // Parent folders are not created: the rewrite fails when the target's folder is missing.
    QVERIFY(!reecrireFichier(bac.chemin("pas/de/dossier.txt"), "x"));
    QVERIFY(QDir(bac.dossier()).mkpath("un dossier"));
    // A folder at the target path is not replaced by a file; the next line checks it is still a
    // folder.
    QVERIFY(!reecrireFichier(bac.chemin("un dossier"), "x"));
    QVERIFY(QFileInfo(bac.chemin("un dossier")).isDir());
    QCOMPARE(lireBrut(cible), motif(19452));
    // The failed attempts leave no scratch file behind.
    QCOMPARE(QDir(bac.dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{"Eleves.bak"});
}

void TestEcrituresSures::abandonLaisseLAncien() {
    test::Bac bac;
    const QString cible = bac.chemin("serie.exs");
    ecrireBrut(cible, motif(3300));
    {
        // With no second argument, Reecriture picks the scratch file's path itself; the listing at
        // the end checks that it does not remain.
        Reecriture r(cible);
        QVERIFY(r.ouvrir());
        QVERIFY(r.ecrire(motif(1100)));
        QCOMPARE(lireBrut(cible), motif(3300)); // the new content is not in place yet
        // Destroyed before valider(): given up.
    }
    QCOMPARE(lireBrut(cible), motif(3300));
    {
        Reecriture r(cible);
        QVERIFY(r.ouvrir());
        QVERIFY(r.ecrire(motif(10)));
        // After abandonner() the object is finished: later ecrire and valider calls fail and
        // cannot put anything in place.
        r.abandonner();
        QVERIFY(!r.ecrire(motif(10)));
        QVERIFY(!r.valider());
    }
    QCOMPARE(lireBrut(cible), motif(3300));
    QCOMPARE(QDir(bac.dossier()).entryList(QDir::Files | QDir::Hidden), QStringList{"serie.exs"});
}

// A copy larger than one block is byte for byte the source.
void TestEcrituresSures::copieParBlocs() {
    test::Bac bac;
    // 3 × 1 MiB + 12345 = 3158073 bytes, a size that is not a whole number of mebibytes, so the
    // copy's last chunk is a partial one.
    const QByteArray grand = motif(3 * (1 << 20) + 12345);
    ecrireBrut(bac.chemin("Eleves.dat"), grand);
    ecrireBrut(bac.chemin("Eleves.bak"), "vieille sauvegarde");
    QVERIFY(copierFichierSur(bac.chemin("Eleves.dat"), bac.chemin("Eleves.bak")));
    QCOMPARE(lireBrut(bac.chemin("Eleves.bak")), grand);
    // Copying a file onto itself succeeds and leaves its content intact.
    QVERIFY(copierFichierSur(bac.chemin("Eleves.dat"), bac.chemin("Eleves.dat")));
    QCOMPARE(lireBrut(bac.chemin("Eleves.dat")), grand);
}

// The pupil file's compaction writes "myEleve.tmp" and renames it: an old one
// is replaced, a folder of that name stops the rewrite before anything is
// written, and no scratch file stays.
void TestEcrituresSures::brouillonNomme() {
    test::Bac bac;
    const QString cible = bac.chemin("Eleves.dat");
    const QString brouillon = bac.chemin("myEleve.tmp");
    ecrireBrut(cible, motif(2 * 19452));
    // A stale scratch file left by an interrupted run; the rewrite must replace it, not fail on
    // it.
    ecrireBrut(brouillon, "reste d'une coupure");
    {
        // The second argument fixes the scratch file's path instead of letting Reecriture choose
        // one.
        Reecriture r(cible, brouillon);
        QVERIFY(r.ouvrir());
        QVERIFY(r.ecrire(motif(19452)));
        QVERIFY(r.valider());
    }
    // The target went from 38904 to 19452 bytes: the whole file was replaced, with no tail of the
    // old content left.
    QCOMPARE(lireBrut(cible), motif(19452));
    QVERIFY(!QFileInfo::exists(brouillon));
    // With a folder occupying the scratch name, ouvrir() fails and every later call on that
    // Reecriture fails too, so nothing is written.
    QVERIFY(QDir().mkpath(brouillon));
    {
        Reecriture r(cible, brouillon);
        QVERIFY(!r.ouvrir());
        QVERIFY(!r.ecrire(motif(10)));
        QVERIFY(!r.valider());
    }
    QCOMPARE(lireBrut(cible), motif(19452));
    // Given up half-way: the target as it was, the scratch file gone.
    QVERIFY(QDir(brouillon).removeRecursively());
    {
        // Opened and written, but destroyed without valider(): the target keeps its content and
        // the scratch file is removed.
        Reecriture r(cible, brouillon);
        QVERIFY(r.ouvrir());
        QVERIFY(r.ecrire(motif(100)));
    }
    QCOMPARE(lireBrut(cible), motif(19452));
    QVERIFY(!QFileInfo::exists(brouillon));
}

void TestEcrituresSures::synchronisationDesReglages() {
    test::Bac bac;
    // Writing through Reglages creates the settings file, which the flush below needs to exist.
    QVERIFY(Reglages::ecrire("Propriété", "CheckSon", 1));
    // Rebuilds the path of the INI file Reglages is expected to use: INI format, user scope, with
    // Reglages::Application as both organisation and application name.
    const QString fichier = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                      QString::fromLatin1(Reglages::Application),
                                      QString::fromLatin1(Reglages::Application))
                                .fileName();
    // synchroniserSurDisque succeeds on an existing file and returns false for a missing one.
    QVERIFY(synchroniserSurDisque(fichier));
    QVERIFY(!synchroniserSurDisque(bac.chemin("absent.ini")));
    // The value written is still read back after the flush.
    QCOMPARE(Reglages::lireEntier("Propriété", "CheckSon"), 1);
}

// Each row gives the kind being written, how the target is prepared, the path judged, the kind
// genreFichier must report and whether refusEcriture allows the write.
void TestEcrituresSures::regle_data() {
    QTest::addColumn<int>("ecrit");           // GenreFichier written
    QTest::addColumn<QString>("preparation"); // "fichier:nom", "lien:nom>cible", "dur:nom>cible",
                                              // "dossier:nom" or nothing
    QTest::addColumn<QString>("chemin");      // in the program folder ({abs}: absolute)
    QTest::addColumn<int>("genre");           // the target's kind
    QTest::addColumn<bool>("permis");

    // Kinds are stored as int because the columns are int; regle converts them back to
    // GenreFichier.
    const int liste = int(GenreFichier::Liste), serie = int(GenreFichier::Serie),
              figure = int(GenreFichier::Figure), exportation = int(GenreFichier::Export),
              magneto = int(GenreFichier::Enregistrement), eleves = int(GenreFichier::Eleves),
              autre = int(GenreFichier::Autre), photo = int(GenreFichier::Photo);
    QTest::newRow("liste sur le fichier des élèves") << liste << "fichier:Eleves.dat"
                                                     << "Eleves.dat" << eleves << false;
    // "ELEVES.bak" still matches the pupil kind despite its different case.
    QTest::newRow("liste sur une sauvegarde, autre casse") << liste << "fichier:Eleves.bak"
                                                           << "ELEVES.bak" << eleves << false;
    QTest::newRow("liste sur une liste") << liste << "fichier:cm1.csv"
                                         << "cm1.csv" << liste << true;
    // A file that does not exist yet holds nothing: it is of no kind.
    QTest::newRow("liste sur un nouveau fichier") << liste << ""
                                                  << "neuve.csv" << autre << true;
    // A file with no recognised name or extension is of no kind and may be overwritten.
    QTest::newRow("liste sur un fichier sans genre") << liste << "fichier:notes"
                                                     << "notes" << autre << true;
    // Eleves.dat exists here because regle writes it before every row, so this row needs no
    // preparation.
    QTest::newRow("série sur le fichier des élèves") << serie << ""
                                                     << "Eleves.dat" << eleves << false;
    QTest::newRow("série sur une figure") << serie << "fichier:maison.sym"
                                          << "maison.sym" << figure << false;
    // A symbolic link is judged by the file it leads to: Geometrie.exs pointing at Eleves.dat is
    // the pupil file.
    QTest::newRow("série par un lien vers la classe") << serie << "lien:Geometrie.exs>Eleves.dat"
                                                      << "Geometrie.exs" << eleves << false;
    QTest::newRow("série par un lien vers une série") << serie << "lien:Geometrie.exs>ce2.exs"
                                                      << "Geometrie.exs" << serie << true;
    QTest::newRow("figure par un lien vers un enregistrement")
        << figure << "lien:maison.sym>Magneto.mag"
        << "maison.sym" << magneto << false;
    // "ici" links to the Bac folder itself, so ici/eleves.DAT reaches Eleves.dat through a linked
    // folder and with another case.
    QTest::newRow("figure par un lien dans un dossier lié") << figure << "lien:ici>."
                                                            << "ici/eleves.DAT" << eleves << false;
    // A hard link carries no link marker, yet notes.txt sharing Eleves.dat's data is still
    // recognised as the pupil file.
    QTest::newRow("exportation sur un lien dur de la classe")
        << exportation << "dur:notes.txt>Eleves.dat"
        << "notes.txt" << eleves << false;
    QTest::newRow("exportation sur une exportation") << exportation << "fichier:notes.txt"
                                                     << "notes.txt" << exportation << true;
    QTest::newRow("exportation sur une liste") << exportation << "fichier:operations.csv"
                                               << "operations.csv" << liste << false;
    // The name TempForm.tmp alone gives the series kind, even though no such file is created.
    QTest::newRow("exportation sur le brouillon des séries") << exportation << ""
                                                             << "TempForm.tmp" << serie << false;
    QTest::newRow("enregistrement sur une exportation") << magneto << "fichier:notes.exp"
                                                        << "notes.exp" << exportation << false;
    QTest::newRow("enregistrement sur un enregistrement") << magneto << "fichier:lundi.MAG"
                                                          << "lundi.MAG" << magneto << true;
    QTest::newRow("image sur le fichier des élèves") << photo << "fichier:Eleves.dat"
                                                     << "Eleves.dat" << eleves << false;
    // A folder is of kind Dossier, and no kind of write may go over it.
    QTest::newRow("dossier") << liste << "dossier:listes.csv"
                             << "listes.csv" << int(GenreFichier::Dossier) << false;
    // regle replaces {abs} with the Bac folder to make this path absolute.
    QTest::newRow("réglages") << exportation << ""
                              << "{abs}/.config/Trivolande/Trivolande.ini"
                              << int(GenreFichier::Reglages) << false;
    // A new file may take any name; an existing one is judged by what it holds.
    QTest::newRow("exportation vers un nouveau .csv") << exportation << ""
                                                      << "export.csv" << autre << true;
    QTest::newRow("liste vers un nouveau .txt") << liste << ""
                                                << "calculs.txt" << autre << true;
    QTest::newRow("enregistrement vers un nouveau .sym") << magneto << ""
                                                         << "lundi.sym" << autre << true;
    // An existing but empty file holds nothing and counts as no kind.
    QTest::newRow("exportation sur un .csv vide") << exportation << "vide:notes.csv"
                                                  << "notes.csv" << autre << true;
    // "notes:" writes a header and one data row, which is judged an export by its content despite
    // the .csv extension.
    QTest::newRow("exportation sur des notes en .csv") << exportation << "notes:notes.csv"
                                                       << "notes.csv" << exportation << true;
    QTest::newRow("liste sur des notes en .csv") << liste << "notes:notes.csv"
                                                 << "notes.csv" << exportation << false;
    // "liste:" writes operation lines, which are recognised as a list in a .csv as well as in a
    // .txt.
    QTest::newRow("exportation sur une liste en .csv") << exportation << "liste:calculs.csv"
                                                       << "calculs.csv" << liste << false;
    QTest::newRow("exportation sur une liste en .txt") << exportation << "liste:calculs.txt"
                                                       << "calculs.txt" << liste << false;
    QTest::newRow("liste sur une liste en .txt") << liste << "liste:calculs.txt"
                                                 << "calculs.txt" << liste << true;
    // The pupil file's name in another folder is not the pupil file: it is of no kind and may be
    // written.
    QTest::newRow("le fichier des élèves d'un autre dossier")
        << liste << "fichier:ailleurs/Eleves.dat"
        << "ailleurs/Eleves.dat" << autre << true;
}

// One rule for every writer: never over a file of another kind of the program,
// links resolved, hard links recognised.
void TestEcrituresSures::regle() {
    QFETCH(int, ecrit);
    QFETCH(QString, preparation);
    QFETCH(QString, chemin);
    QFETCH(int, genre);
    QFETCH(bool, permis);
    test::Bac bac;
    // These three files exist before every row, so links and hard links to them have real targets.
    ecrireBrut(bac.chemin("Eleves.dat"), motif(2 * 19452));
    ecrireBrut(bac.chemin("ce2.exs"), motif(2200));
    ecrireBrut(bac.chemin("Magneto.mag"), motif(151 * 3));
    // Splitting the preparation: "lien:Geometrie.exs>Eleves.dat" gives type "lien", nom
    // "Geometrie.exs" and cible "Eleves.dat". "fichier:cm1.csv" has no '>', so cible is empty, and
    // an empty preparation gives an empty type and prepares nothing.
    const QString type = preparation.section(':', 0, 0);
    const QString nom = preparation.section(':', 1).section('>', 0, 0);
    const QString cible = preparation.section('>', 1);
    if (type == "fichier")
        ecrireBrut(bac.chemin(nom), "contenu");
    else if (type == "notes")
        ecrireBrut(bac.chemin(nom), "Nom;Pr\xe9nom;Classe;Date;\r\nMartin;L\xe9"
                                    "a;CE2;;\r\n");
    else if (type == "vide")
        ecrireBrut(bac.chemin(nom), "");
    else if (type == "liste")
        ecrireBrut(bac.chemin(nom), "Addition;12;3;\r\n:;84;7;r\xe9vision\r\n");
    else if (type == "dossier")
        QVERIFY(QDir(bac.dossier()).mkpath(nom));
    else if (type == "lien")
        QVERIFY(QFile::link(cible, bac.chemin(nom)));
    else if (type == "dur")
        QCOMPARE(::link(QFile::encodeName(bac.chemin(cible)).constData(),
                        QFile::encodeName(bac.chemin(nom)).constData()),
                 0);
    // {abs} becomes the Bac folder; a path then starting with '/' is used as is, and any other is
    // taken inside the Bac.
    chemin.replace("{abs}", bac.dossier());
    const QString complet = chemin.startsWith('/') ? chemin : bac.chemin(chemin);
    const FichiersProgramme fichiers;
    // The kind is compared on its own, so a wrong judgement is reported here and not only through
    // the permission below.
    QCOMPARE(int(genreFichier(complet, fichiers)), genre);
    // An empty refusal message means the write is allowed.
    const QString refus = refusEcriture(GenreFichier(ecrit), complet, fichiers);
    QCOMPARE(refus.isEmpty(), permis);
    // Every refusal must end with the fixed closing sentence; on failure the full message is
    // printed.
    if (!permis) QVERIFY2(refus.endsWith("Rien n'a été écrit."), qPrintable(refus));
}

// The message names the file chosen, the file it leads to and what that is.
void TestEcrituresSures::messageNommeLeLienEtSaCible() {
    test::Bac bac;
    ecrireBrut(bac.chemin("Eleves.dat"), motif(19452));
    // A symbolic link with a .csv name leads to the pupil file; the refusal must name both the
    // link and its target.
    QVERIFY(QFile::link("Eleves.dat", bac.chemin("operations.csv")));
    FichiersProgramme fichiers;
    QCOMPARE(refusEcriture(GenreFichier::Liste, bac.chemin("operations.csv"), fichiers),
             QStringLiteral("Le fichier 'operations.csv' est un lien vers 'Eleves.dat', le "
                            "fichier des élèves : on ne peut pas le remplacer par une liste "
                            "d'opérations. Rien n'a été écrit."));
    QCOMPARE(refusEcriture(GenreFichier::Serie, bac.chemin("Eleves.dat"), fichiers),
             QStringLiteral("Le fichier 'Eleves.dat' est le fichier des élèves : on ne peut pas "
                            "le remplacer par une série d'exercices. Rien n'a été écrit."));
    // The pupil file in use, whatever its name, and the series in use.
    ecrireBrut(bac.chemin("classe.cm1"), motif(19452));
    // Naming the pupil file in use makes classe.cm1 the pupil kind whatever its name.
    fichiers.eleves = QStringLiteral("classe.cm1");
    fichiers.serie = QStringLiteral("Ma série");
    QCOMPARE(genreFichier(bac.chemin("classe.cm1"), fichiers), GenreFichier::Eleves);
    // The series in use is matched without regard to case, accented capitals included, and the
    // file need not exist.
    QCOMPARE(genreFichier(bac.chemin("ma SÉRIE"), fichiers), GenreFichier::Serie);
    // Writing a series over the series in use is allowed: the refusal is empty.
    QCOMPARE(refusEcriture(GenreFichier::Serie, bac.chemin("ma SÉRIE"), fichiers), QString());
}

QTEST_GUILESS_MAIN(TestEcrituresSures)
#include "tst_ecritures_sures.moc"
