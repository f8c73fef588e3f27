/*
 * Exercises the pupil file Eleves.dat, a sequence of fixed records of FicheEleve::Taille bytes,
 * through the free functions that count, read, write, add, delete and compact records, search a
 * record's results, store an exercise result and fill the pupil lists. Each test makes its own
 * Bac, whose chemin gives the paths those functions use, and an Etat. The Etat's myEleve is one
 * record buffer shared by reads, lists and writes, and its status holds the message of the last
 * failure or success. Failures are provoked by putting a directory where a file should be or by a
 * file size limit, and the tests then check the file byte for byte and the exact status text.
 * Storing a result needs this order: LireEleve, definirEleveCourant, demarrerEvaluation,
 * MarquerDebutExercice, then EnregistrerResultat.
 */
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Champs.h"
#include "platform/FichierEnreg.h"
#include "pupils/model/FichierEleves.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace tv;

class TestFichierEleves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fichierAbsent();
    void ecritureRefuseeNomBlanc_data();
    void ecritureRefuseeNomBlanc();
    void fichierInutilisable();
    void ajoutSurDisquePlein();
    void longueurNonMultiple_data();
    void longueurNonMultiple();
    void suppressionDuPremier();
    void compactageEchoueFichierIntact();
    void suppressionGardeChaqueEleveListe_data();
    void suppressionGardeChaqueEleveListe();
    void suppressionAvecQueueCourte_data();
    void suppressionAvecQueueCourte();
    void suppressionEchoueSansRienChanger();
    void suppressionSuitLaFicheDeplacee();
    void compactageAuDelaDe32767Fiches();
    void supprimerEleve_data();
    void supprimerEleve();
    void recherchesDansLesResultats();
    void moyenne_data();
    void moyenne();
    void nouvelleFiche();
    void marquerDebutResteDansLaFiche_data();
    void marquerDebutResteDansLaFiche();
    void enregistrerSansEffet_data();
    void enregistrerSansEffet();
    void enregistrerResultat();
    void enregistrerDansLesDerniersEmplacements_data();
    void enregistrerDansLesDerniersEmplacements();
    void enregistrerMalgreTamponPartage();
    void enregistrerRefuseFicheAbsenteOuVide_data();
    void enregistrerRefuseFicheAbsenteOuVide();
    void enregistrerRefuseUnAutreEleve_data();
    void enregistrerRefuseUnAutreEleve();
    void initialiser();
    void initialiserFichierVide();
    void initialiserSauvegardeImpossible();
    void remplirEleves_data();
    void remplirEleves();
};

namespace {

// 19452 bytes per record, so three records make 58356.
constexpr int T = FicheEleve::Taille;

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    // Returns empty bytes on a failed open, so a directory or a missing file reads as no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrireContenu(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    // QVERIFY and QCOMPARE only return from this helper, but the failure is still recorded for the
    // running test.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

void ajouter(Etat& etat, const QString& nom, const QString& prenom, const QString& classe = "CP") {
    // Fills the shared buffer, then appends it as a new record.
    NouvelleFiche(etat.myEleve, nom, prenom, classe, QString());
    QVERIFY(AjouterEleve(etat));
}

// Three pupils: Martin Léa, Bernard Hugo, Petit Zoé.
void troisEleves(Etat& etat) {
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo", "CE1");
    ajouter(etat, "Petit", "Zoé");
}

FicheEleve fiche(Etat& etat, int n) {
    // LireEleve reads into the shared buffer, so the buffer is saved and restored and the caller
    // sees it unchanged. QVERIFY expands to a bare return, which cannot appear in a function
    // returning a record; that is why it sits in a lambda.
    const FicheEleve garde = etat.myEleve;
    [&] { QVERIFY(LireEleve(etat, n)); }();
    const FicheEleve f = etat.myEleve;
    etat.myEleve = garde;
    return f;
}

// Identification of pupil n for an evaluation, as the evaluation dialog does it.
void identifier(Etat& etat, int n) {
    // Order matters. enregistrerSansEffet shows that without the evaluation start, or without a
    // current number, storing a result does nothing.
    QVERIFY(LireEleve(etat, n));
    etat.definirEleveCourant(n);
    etat.demarrerEvaluation(false);
}

ResultatExercice resultat(int module, int note) {
    // The fixed level, counts and operation number are checked field by field in
    // enregistrerResultat.
    ResultatExercice r;
    r.module = module;
    r.note = note;
    r.niveau = 3;
    r.nbSol = 42;
    r.nbErr = 2;
    r.nbOpe = 5;
    return r;
}

} // namespace

void TestFichierEleves::fichierAbsent() {
    test::Bac bac;
    Etat etat;
    QCOMPARE(NbFiches(etat), 0);
    ajouter(etat, "Martin", "Léa");
    // A missing file counts 0 records, and the first addition creates it holding exactly one
    // record.
    QCOMPARE(QFileInfo(bac.chemin("Eleves.dat")).size(), qint64(T));
    QCOMPARE(NbFiches(etat), 1);
    QCOMPARE(fiche(etat, 1).Prenom, QString("Léa"));
    QVERIFY(etat.status().isEmpty());
}

void TestFichierEleves::ecritureRefuseeNomBlanc_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::newRow("nom blanc") << "   "
                               << "Léa";
    QTest::newRow("prenom vide") << "Martin"
                                 << "";
}

void TestFichierEleves::ecritureRefuseeNomBlanc() {
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    NouvelleFiche(etat.myEleve, nom, prenom, "CP", QString());
    // A blank surname or an empty first name is refused both over an existing record and as a new
    // one. No byte is written and no status message is set.
    QVERIFY(!EcrireEleve(etat, 1));
    QVERIFY(!EcrireEleve(etat, 2));
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    QVERIFY(etat.status().isEmpty());
}

void TestFichierEleves::fichierInutilisable() {
    test::Bac bac;
    // A directory at the file's path makes every read and write fail, each with its own message.
    QVERIFY(QDir().mkpath(bac.chemin("Eleves.dat")));
    Etat etat;
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CP", QString());
    QCOMPARE(NbFiches(etat), 0);
    QVERIFY(!LireEleve(etat, 1));
    QCOMPARE(etat.status(),
             QString("Erreur de lecture du fichier 'Eleves.dat' enregistrement (1)"));
    // A failed read leaves the buffer as it was.
    QCOMPARE(etat.myEleve.Nom, QString("Martin"));
    QVERIFY(!EcrireEleve(etat, 1));
    QCOMPARE(etat.status(), QString("Erreur d'écriture du fichier 'Eleves.dat'"));
    // The status is cleared between calls so that each message is checked as that call's own.
    etat.setStatus(QString());
    QVERIFY(!AjouterEleve(etat));
    QCOMPARE(etat.status(), QString("Erreur d'écriture sur 'Eleves.dat' enregistrement (1) : "
                                    "l'élève n'a pas été ajouté."));
    etat.setStatus(QString());
    QVERIFY(!CompacterEleves(etat));
    QCOMPARE(etat.status(), QString("Erreur d'écriture du fichier 'Eleves.dat'"));
    etat.setStatus(QString());
    InitialiserEleves(etat);
    QCOMPARE(etat.status(), QString("Erreur d'écriture du fichier 'Eleves.dat'"));
    QVERIFY(QFileInfo(bac.chemin("Eleves.dat")).isDir());
    // The failed compaction and initialisation leave no temporary file behind.
    QVERIFY(!QFile::exists(bac.chemin("myEleve.tmp")));
}

// A disk that fills up in the middle of a new record (here the file size
// limit of the process, which stops a write the same way): the addition is
// absent, and the next one, once there is room, adds only its own pupil.
void TestFichierEleves::ajoutSurDisquePlein() {
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    // Without ignoring SIGXFSZ, the process would be killed when a write crosses the limit. With
    // the signal ignored, the write fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limite), 0);
    const rlimit garde = limite;
    // The limit leaves room for the two records plus 5000 bytes of the third, so the write stops
    // partway through record 3.
    limite.rlim_cur = rlim_t(2 * T + 5000);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    NouvelleFiche(etat.myEleve, "Petit", "Tom", "CE1", QString());
    const bool ajoute = AjouterEleve(etat);
    // The limit is restored before any check, so a failing check cannot leave it in place for what
    // follows.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &garde), 0);
    QVERIFY(!ajoute);
    QCOMPARE(etat.status(), QString("Erreur d'écriture sur 'Eleves.dat' enregistrement (3) : "
                                    "l'élève n'a pas été ajouté."));
    // The partial record is gone, and the file is byte for byte the two-record file.
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    ajouter(etat, "Durand", "Zoé");
    // The next addition takes number 3 and leaves the first two records untouched.
    QCOMPARE(NbFichesEntieres(etat), 3);
    QCOMPARE(contenu(bac.chemin("Eleves.dat")).left(2 * T), avant);
    QCOMPARE(fiche(etat, 3).Nom, QString("Durand"));
}

void TestFichierEleves::longueurNonMultiple_data() {
    QTest::addColumn<int>("reste");  // bytes after two whole records
    QTest::addColumn<int>("nombre"); // NbFiches
    // NbFiches rounds size / T to the nearest integer, half to even. 2 + 100/T gives 2, exactly
    // 2.5 gives 2, and 2 + 15000/19452 ≈ 2.77 gives 3.
    QTest::newRow("100 octets") << 100 << 2;
    QTest::newRow("moitié, arrondi pair vers 2") << T / 2 << 2;
    QTest::newRow("15000 octets") << 15000 << 3;
}

void TestFichierEleves::longueurNonMultiple() {
    QFETCH(int, reste);
    QFETCH(int, nombre);
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo");
    const QString chemin = bac.chemin("Eleves.dat");
    QByteArray octets = contenu(chemin);
    const QByteArray deuxEntiers = octets;
    octets.append(QByteArray(reste, 'x'));
    ecrireContenu(chemin, octets);

    QCOMPARE(NbFiches(etat), nombre);
    // Record 3 is never whole here, so reading it fails, with the record number in the message.
    QVERIFY(!LireEleve(etat, 3));
    QCOMPARE(etat.status(),
             QString("Erreur de lecture du fichier 'Eleves.dat' enregistrement (3)"));

    // The new pupil goes at NbFiches + 1; the two whole records stay as they were.
    ajouter(etat, "Petit", "Zoé");
    const QByteArray apres = contenu(chemin);
    QCOMPARE(apres.size(), (nombre + 1) * T);
    // The two whole records keep their bytes. The new one lands at nombre + 1, which is past the
    // partial record when the count rounds to 3.
    QCOMPARE(apres.left(2 * T), deuxEntiers);
    QCOMPARE(fiche(etat, nombre + 1).Nom, QString("Petit"));
    if (nombre == 3) { // the short record was completed with zeros, never overwritten
        QCOMPARE(apres.mid(2 * T, reste), QByteArray(reste, 'x'));
        QCOMPARE(apres.mid(2 * T + reste, T - reste), QByteArray(T - reste, '\0'));
    }
}

void TestFichierEleves::suppressionDuPremier() {
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo");
    const QByteArray second = contenu(bac.chemin("Eleves.dat")).mid(T);
    // Removing record 1 leaves the file as exactly the old second record, now number 1.
    QVERIFY(CompacterEleves(etat, 1));
    QCOMPARE(etat.NbEleves, qint16(2));
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), second);
    QCOMPARE(fiche(etat, 1).Nom, QString("Bernard"));
    QVERIFY(!QFile::exists(bac.chemin("myEleve.tmp")));
}

void TestFichierEleves::compactageEchoueFichierIntact() {
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    QVERIFY(QDir().mkpath(bac.chemin("myEleve.tmp"))); // the temporary file cannot be made
    QVERIFY(!CompacterEleves(etat, 1));
    QCOMPARE(etat.status(), QString("Erreur d'écriture du fichier 'Eleves.dat'"));
    // The failed compaction leaves every byte of Eleves.dat as it was.
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
}

// Whatever the state byte of the other records, each one the list shows stays,
// byte for byte; only the record deleted goes.
void TestFichierEleves::suppressionGardeChaqueEleveListe_data() {
    QTest::addColumn<int>("etatOctet");
    QTest::newRow("état 2") << 2;
    QTest::newRow("état 255") << 255;
    QTest::newRow("état 0") << 0;
    QTest::newRow("état 1") << 1;
}

void TestFichierEleves::suppressionGardeChaqueEleveListe() {
    QFETCH(int, etatOctet);
    test::Bac bac;
    Etat etat;
    troisEleves(etat);
    ajouter(etat, "Durand", "Paul");
    ajouter(etat, "Moreau", "Inès");
    const QString chemin = bac.chemin("Eleves.dat");
    QByteArray octets = contenu(chemin);
    // The state byte at offset 0 of records 1, 3, 4 and 5 is overwritten, while record 2 keeps its
    // own. The list still shows all five, so the state byte filters nothing out.
    for (int i : {0, 2, 3, 4})
        octets[i * T] = char(etatOctet);
    ecrireContenu(chemin, octets);
    const QStringList listes = NomsEleves(etat);
    QCOMPARE(listes.size(), 5);

    QVERIFY(SupprimerEleve(etat, 2, 2));
    // Only record 2's bytes go; the others keep their altered state bytes.
    QCOMPARE(contenu(chemin), octets.left(T) + octets.mid(2 * T));
    QStringList restants = listes;
    restants.removeAt(1);
    QCOMPARE(NomsEleves(etat), restants);
}

// A file whose last record is short (a copy cut off): the short record is no
// pupil; the whole records are kept byte for byte and the deletion succeeds.
void TestFichierEleves::suppressionAvecQueueCourte_data() {
    QTest::addColumn<int>("reste");
    QTest::newRow("100 octets") << 100;
    QTest::newRow("moitié d'une fiche") << T / 2;
    QTest::newRow("plus de la moitié") << T / 2 + 1;
    QTest::newRow("une fiche moins un octet") << T - 1;
}

void TestFichierEleves::suppressionAvecQueueCourte() {
    QFETCH(int, reste);
    test::Bac bac;
    Etat etat;
    troisEleves(etat);
    const QString chemin = bac.chemin("Eleves.dat");
    const QByteArray entieres = contenu(chemin);
    QByteArray queue = entieres.left(reste); // the start of a record: a readable name
    ecrireContenu(chemin, entieres + queue);

    // NbFichesEntieres counts only whole records, 3 here, while a tail of up to T − 1 bytes could
    // round NbFiches up to 4. The listed names and the deletion go by whole records.
    QCOMPARE(NbFichesEntieres(etat), 3);
    QCOMPARE(NomsEleves(etat), QStringList({"Martin Léa", "Bernard Hugo", "Petit Zoé"}));
    QVERIFY(SupprimerEleve(etat, 1, 0));
    // Deleting record 1 keeps records 2 and 3 and drops the tail.
    QCOMPARE(contenu(chemin), entieres.mid(T));
    QCOMPARE(NomsEleves(etat), QStringList({"Bernard Hugo", "Petit Zoé"}));
    QVERIFY(!QFile::exists(bac.chemin("myEleve.tmp")));
}

// A deletion that cannot be written leaves the file exactly as it was; the next
// deletion removes one pupil, and its status message replaces the error's.
void TestFichierEleves::suppressionEchoueSansRienChanger() {
    test::Bac bac;
    Etat etat;
    troisEleves(etat);
    const QString chemin = bac.chemin("Eleves.dat");
    const QByteArray avant = contenu(chemin);
    // A directory at the temporary file's path stops the deletion before Eleves.dat is touched.
    QVERIFY(QDir().mkpath(bac.chemin("myEleve.tmp")));
    QVERIFY(!SupprimerEleve(etat, 1, 2));
    QCOMPARE(contenu(chemin), avant);
    QCOMPARE(etat.status(), QString("Erreur d'écriture du fichier 'Eleves.dat'"));
    QCOMPARE(NomsEleves(etat), QStringList({"Martin Léa", "Bernard Hugo", "Petit Zoé"}));

    // Once that path is free, the next deletion succeeds, and its success message replaces the
    // error.
    QVERIFY(QDir(bac.chemin("myEleve.tmp")).removeRecursively());
    QVERIFY(SupprimerEleve(etat, 2, 2));
    QCOMPARE(contenu(chemin), avant.left(T) + avant.mid(2 * T));
    QCOMPARE(etat.status(), QString("La fiche de l'élève 'Bernard Hugo' a été supprimée."));
}

void TestFichierEleves::suppressionSuitLaFicheDeplacee() {
    test::Bac bac;
    Etat etat;
    troisEleves(etat);
    const FicheEleve troisieme = fiche(etat, 3);
    QVERIFY(SupprimerEleve(etat, 1, 0)); // elsewhere: the third pupil becomes record 2
    // FicheInchangee holds only where the record now sits: the third pupil has moved to number 2.
    QVERIFY(!FicheInchangee(etat, 3, troisieme));
    QVERIFY(!FicheInchangee(etat, 1, troisieme));
    QVERIFY(FicheInchangee(etat, 2, troisieme));
    // The deletion finds the pupil where it is now, and only that pupil goes.
    int parti = 0;
    // Asked for number 1 and given the record last seen, the deletion finds that record at 2 and
    // reports the number it used through parti.
    QVERIFY(SupprimerEleve(etat, 1, 2, &troisieme, &parti));
    QCOMPARE(parti, 2);
    QCOMPARE(NomsEleves(etat), QStringList({"Bernard Hugo"}));
    // Gone: nothing else is deleted in its place.
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    // With the record no longer anywhere in the file, the call refuses rather than delete whatever
    // sits at the number given.
    QVERIFY(!SupprimerEleve(etat, 1, 2, &troisieme));
    QCOMPARE(etat.status(), QString("L'élève 'Petit Zoé' n'est plus dans le fichier "
                                    "'Eleves.dat' : rien n'a été supprimé."));
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
}

// 32769 records: no count narrowed to 16 bits, every record is kept. The file
// is sparse (zeros) but for its first and last records.
void TestFichierEleves::compactageAuDelaDe32767Fiches() {
    test::Bac bac;
    Etat etat;
    constexpr qint64 nombre = 32769;
    const QString chemin = bac.chemin("Eleves.dat");
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(nombre * T));
    }
    NouvelleFiche(etat.myEleve, "Premier", "Léa", "CP", QString());
    QVERIFY(EcrireEleve(etat, 1));
    NouvelleFiche(etat.myEleve, "Dernier", "Hugo", "CP", QString());
    QVERIFY(EcrireEleve(etat, int(nombre)));
    QCOMPARE(NbFichesEntieres(etat), int(nombre));

    // Deletes the zero record 2. The file shrinks by one record, and the last record moves from
    // number 32769 to 32768.
    QVERIFY(SupprimerEleve(etat, 2, 0));
    QCOMPARE(QFileInfo(chemin).size(), (nombre - 1) * T);
    QCOMPARE(etat.NbEleves, qint16(32767)); // saturated, never negative
    QCOMPARE(fiche(etat, 1).Nom, QString("Premier"));
    QCOMPARE(fiche(etat, int(nombre - 1)).Nom, QString("Dernier"));
}

void TestFichierEleves::supprimerEleve_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("supprime");
    // Deletion goes by number. Empty or blank names do not stop it, while number 4 past three
    // records and number 0 both fail with a read error.
    QTest::newRow("named") << "Bernard"
                           << "Hugo" << 2 << true;
    QTest::newRow("no surname") << ""
                                << "Hugo" << 2 << true;
    QTest::newRow("blank first name") << "Bernard"
                                      << "   " << 2 << true;
    QTest::newRow("no such record") << "Bernard"
                                    << "Hugo" << 4 << false;
    QTest::newRow("record 0") << "Bernard"
                              << "Hugo" << 0 << false;
}

void TestFichierEleves::supprimerEleve() {
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(int, numero);
    QFETCH(bool, supprime);
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, nom, prenom);
    ajouter(etat, "Petit", "Zoé");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    QCOMPARE(SupprimerEleve(etat, numero, 2), supprime);
    if (supprime) {
        QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant.left(T) + avant.mid(2 * T));
        // After a deletion, the buffer's state byte reads 2.
        QCOMPARE(etat.myEleve.Etat, quint8(2));
    } else {
        QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
        QVERIFY(etat.status().startsWith("Erreur de lecture du fichier 'Eleves.dat'"));
    }
}

void TestFichierEleves::recherchesDansLesResultats() {
    FicheEleve f;
    f.Resultats[0].Module = 1;
    f.Resultats[1].Module = 2;
    f.Resultats[3].Module = 1;
    f.Resultats[768].Module = 4;
    // PremierResultat finds the first slot with the given module, module 0 being an unused slot:
    // slot 2 here. It returns -1 when there is none.
    QCOMPARE(PremierResultat(f, 0), 2);
    QCOMPARE(PremierResultat(f, 1), 0);
    QCOMPARE(PremierResultat(f, 3), -1);
    // DernierResultatModule finds the last slot of a module; -1 stands for any used module, which
    // gives 768. NbResultats counts slots, 2 for module 1.
    QCOMPARE(DernierResultatModule(f, 1), 3);
    QCOMPARE(DernierResultatModule(f, -1), 768);
    QCOMPARE(DernierResultatModule(f, 3), -1);
    QCOMPARE(NbResultats(f, 1), 2);
    QCOMPARE(NbResultats(f, 3), 0);
}

void TestFichierEleves::moyenne_data() {
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<int>("moyenne");
    // Averages round half to even: 13.5 gives 14, 12.5 gives 12, and 51/4 = 12.75 gives 13. No
    // mark at all gives -1.
    QTest::newRow("12 et 15 : 13,5 donne 14") << QList<int>{12, 15} << 14;
    QTest::newRow("12 et 13 : 12,5 donne 12") << QList<int>{12, 13} << 12;
    QTest::newRow("12,75 donne 13") << QList<int>{11, 12, 13, 15} << 13;
    QTest::newRow("aucune") << QList<int>{} << -1;
}

void TestFichierEleves::moyenne() {
    QFETCH(QList<int>, notes);
    QFETCH(int, moyenne);
    FicheEleve f;
    int i = 0;
    for (int note : notes) {
        // Module 1 marks sit in even slots, and module 2 with mark 0 sits in the odd slots.
        // Counting those would give 27/4 = 6.75 for the first row instead of 13.5.
        f.Resultats[size_t(i)].Module = 1;
        f.Resultats[size_t(i)].Note = quint8(note);
        // another module's entry in between must not count
        f.Resultats[size_t(i + 1)].Module = 2;
        f.Resultats[size_t(i + 1)].Note = 0;
        i += 2;
    }
    QCOMPARE(MoyenneModule(f, 1), moyenne);
}

void TestFichierEleves::nouvelleFiche() {
    FicheEleve f;
    f.Resultats[5].Module = 3;
    f.DernierResultat = 5;
    // NouvelleFiche clears every result and resets DernierResultat to -1, so all 769 slots read as
    // unused.
    NouvelleFiche(f, "Martin", "Léa", "CP", "Trombino/lea.bmp");
    QCOMPARE(f.Etat, quint8(1));
    QCOMPARE(f.DernierResultat, qint16(-1));
    QCOMPARE(PremierResultat(f, 0), 0);
    QCOMPARE(DernierResultatModule(f, -1), -1);
    QCOMPARE(MoyenneModule(f, 1), -1);
    QCOMPARE(NbResultats(f, 0), 769);
    QCOMPARE(f.Photo, QString("Trombino/lea.bmp"));
}

void TestFichierEleves::marquerDebutResteDansLaFiche_data() {
    QTest::addColumn<int>("dernier");
    QTest::addColumn<int>("apres");
    // MarquerDebutExercice moves DernierResultat one slot on, capped at 768. -1 gives 0 and 767
    // gives 768, while 768 and an out-of-range 30000 both give 768.
    QTest::newRow("aucun résultat") << -1 << 0;
    QTest::newRow("avant-dernier emplacement") << 767 << 768;
    QTest::newRow("emplacements pleins") << 768 << 768;
    QTest::newRow("valeur hors limites") << 30000 << 768;
}

void TestFichierEleves::marquerDebutResteDansLaFiche() {
    QFETCH(int, dernier);
    QFETCH(int, apres);
    test::Bac bac;
    Etat etat;
    etat.myEleve.DernierResultat = qint16(dernier);
    etat.myEleve.Resultats[768].Debut = 1.0;
    const double avant = versJours(QDateTime::currentDateTime());
    MarquerDebutExercice(etat);
    QCOMPARE(etat.myEleve.DernierResultat, qint16(apres));
    QVERIFY(etat.debutExercice >= avant);
    // Debut is stamped only when the counter advanced by exactly one. Otherwise slot 768 keeps the
    // 1.0 set above.
    const bool stampe = dernier + 1 == apres;
    QCOMPARE(etat.myEleve.Resultats[size_t(apres)].Debut,
             stampe ? etat.debutExercice : (apres == 768 ? 1.0 : 0.0));
}

void TestFichierEleves::enregistrerSansEffet_data() {
    QTest::addColumn<int>("courant");
    QTest::addColumn<bool>("evaluation");
    // Two missing conditions: a current pupil but no evaluation, or an evaluation with no pupil
    // identified (-1). In both cases nothing is written and EleveCourant is left as it was.
    QTest::newRow("pas d'évaluation") << 1 << false;
    QTest::newRow("personne d'identifié") << -1 << true;
}

void TestFichierEleves::enregistrerSansEffet() {
    QFETCH(int, courant);
    QFETCH(bool, evaluation);
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    QVERIFY(LireEleve(etat, 1));
    etat.definirEleveCourant(courant);
    if (evaluation) etat.demarrerEvaluation(false);
    MarquerDebutExercice(etat);
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    QVERIFY(!EnregistrerResultat(etat, resultat(1, 15)));
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    QCOMPARE(etat.EleveCourant, qint16(courant));
}

void TestFichierEleves::enregistrerResultat() {
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    identifier(etat, 1);
    MarquerDebutExercice(etat);
    // The time marked at the start is what the stored entry's Debut receives.
    const double debut = etat.debutExercice;
    QVERIFY(debut > 0);
    QVERIFY(EnregistrerResultat(etat, resultat(2, 17)));
    // A stored result clears the current pupil.
    QCOMPARE(etat.EleveCourant, qint16(-1));

    const FicheEleve f = fiche(etat, 1);
    QCOMPARE(f.DernierResultat, qint16(0));
    const ResultatEleve& r = f.Resultats[0];
    QCOMPARE(r.Module, quint8(2));
    QCOMPARE(r.Note, quint8(17));
    QCOMPARE(r.Niveau, quint8(3));
    QCOMPARE(r.NbSol, qint16(42));
    QCOMPARE(r.NbErr, qint16(2));
    QCOMPARE(r.NbOpe, quint8(5));
    QCOMPARE(r.Debut, debut);
    QVERIFY(r.Fin >= r.Debut);
    QCOMPARE(f.Nom, QString("Martin"));
    // After storing, the buffer equals the record in the file.
    QCOMPARE(etat.myEleve, f);

    // The identification served once: a second exercise is stored only after a new one.
    MarquerDebutExercice(etat);
    // Without a new identification the second result is refused. 768 unused slots mean only slot 0
    // holds a result.
    QVERIFY(!EnregistrerResultat(etat, resultat(1, 12)));
    QCOMPARE(NbResultats(fiche(etat, 1), 0), 768);
    identifier(etat, 1);
    MarquerDebutExercice(etat);
    QVERIFY(EnregistrerResultat(etat, resultat(1, 12)));
    QCOMPARE(fiche(etat, 1).DernierResultat, qint16(1));
    QCOMPARE(fiche(etat, 1).Resultats[1].Note, quint8(12));
}

void TestFichierEleves::enregistrerDansLesDerniersEmplacements_data() {
    QTest::addColumn<int>("occupes");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("768 occupés : le dernier reçoit") << 768 << true;
    QTest::newRow("769 occupés : refus") << 769 << false;
}

void TestFichierEleves::enregistrerDansLesDerniersEmplacements() {
    QFETCH(int, occupes);
    QFETCH(bool, enregistre);
    test::Bac bac;
    Etat etat;
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CP", QString());
    // Slots 0 to occupes − 1 are filled and DernierResultat points at the last of them. 768 leaves
    // slot 768 free; 769 fills every slot.
    for (int i = 0; i < occupes; ++i) {
        etat.myEleve.Resultats[size_t(i)].Module = 1;
        etat.myEleve.Resultats[size_t(i)].Note = 10;
    }
    etat.myEleve.DernierResultat = qint16(occupes - 1);
    QVERIFY(AjouterEleve(etat));
    ajouter(etat, "Bernard", "Hugo");
    const QString chemin = bac.chemin("Eleves.dat");
    const QByteArray avant = contenu(chemin);

    identifier(etat, 1);
    MarquerDebutExercice(etat);
    // MarquerDebutExercice never pushes the counter past 768.
    QVERIFY(etat.myEleve.DernierResultat <= 768);
    QCOMPARE(EnregistrerResultat(etat, resultat(3, 20)), enregistre);
    // The current pupil is cleared whether the result was stored or refused.
    QCOMPARE(etat.EleveCourant, qint16(-1));
    const QByteArray apres = contenu(chemin);
    QCOMPARE(apres.size(), avant.size());
    QCOMPARE(apres.mid(T), avant.mid(T)); // the next pupil is never reached
    if (enregistre) {
        QCOMPARE(fiche(etat, 1).Resultats[768].Module, quint8(3));
        QCOMPARE(fiche(etat, 1).DernierResultat, qint16(768));
    } else {
        QCOMPARE(apres, avant);
        QCOMPARE(etat.status(), QString("Impossible d'enregistrer le résultat : les 769 "
                                        "résultats de l'élève sont utilisés."));
    }
}

void TestFichierEleves::enregistrerMalgreTamponPartage() {
    test::Bac bac;
    Etat etat;
    troisEleves(etat);
    // Bytes the program never writes itself: a 0x81 in the photo path, unused bytes.
    const QString chemin = bac.chemin("Eleves.dat");
    QByteArray octets = contenu(chemin);
    // Offsets inside record 2: byte 5 of the photo path (from 89), a byte of Libre1 at 86, and
    // entry 0's unused byte at 219 + 7.
    octets[T + 89 + 5] = '\x81';
    octets[T + 86] = '\x7f';
    octets[T + 219 + 7] = '\x33';
    ecrireContenu(chemin, octets);

    identifier(etat, 2);
    MarquerDebutExercice(etat);
    const double debut = etat.debutExercice;
    // Filling the list leaves the buffer on the last record read, Petit, not on the identified
    // pupil.
    const QStringList noms = NomsEleves(etat); // a list filled in between
    QCOMPARE(noms, QStringList({"Martin Léa", "Bernard Hugo", "Petit Zoé"}));
    QCOMPARE(etat.myEleve.Nom, QString("Petit"));

    // Although the buffer now holds Petit, the result lands in record 2, and records 1 and 3 stay
    // byte for byte.
    QVERIFY(EnregistrerResultat(etat, resultat(1, 14)));
    const QByteArray apres = contenu(chemin);
    QCOMPARE(apres.size(), 3 * T);
    QCOMPARE(apres.left(T), octets.left(T));
    QCOMPARE(apres.mid(2 * T), octets.mid(2 * T));
    // Record 2: only DernierResultat (217-218) and entry 0 (219-243) changed.
    const QByteArray avant2 = octets.mid(T, T), apres2 = apres.mid(T, T);
    // Outside bytes 217–243, record 2 is unchanged, so the unusual photo byte and the Libre1 byte
    // survive.
    QCOMPARE(apres2.left(217), avant2.left(217));
    QCOMPARE(apres2.mid(244), avant2.mid(244));
    const FicheEleve f = FicheEleve::decoder(apres2);
    QCOMPARE(f.Nom, QString("Bernard"));
    QCOMPARE(f.Prenom, QString("Hugo"));
    QCOMPARE(f.Classe, QString("CE1"));
    QCOMPARE(f.DernierResultat, qint16(0));
    QCOMPARE(f.Resultats[0].Note, quint8(14));
    QCOMPARE(f.Resultats[0].Debut, debut);
    QCOMPARE(etat.myEleve.Prenom, QString("Hugo")); // the buffer now holds the stored record
}

void TestFichierEleves::enregistrerRefuseFicheAbsenteOuVide_data() {
    QTest::addColumn<int>("courant");
    QTest::addColumn<QString>("message");
    QTest::newRow("au-delà du fichier")
        << 5
        << "Impossible d'enregistrer le résultat : l'élève n° 5 n'existe pas dans le "
           "fichier 'Eleves.dat'.";
    // Record 3 exists in the file but is all zeros, so it is reported as empty rather than absent.
    QTest::newRow("fiche vide") << 3
                                << "Impossible d'enregistrer le résultat : la fiche n° 3 du "
                                   "fichier 'Eleves.dat' est vide.";
}

void TestFichierEleves::enregistrerRefuseFicheAbsenteOuVide() {
    QFETCH(int, courant);
    QFETCH(QString, message);
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo");
    // Record 4 written past the end leaves record 3 as zeros.
    QVERIFY(FichierEnreg(bac.chemin("Eleves.dat"), T).ecrire(4, etat.myEleve.encoder()));
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    identifier(etat, 1);
    // A pupil no longer in the file under any number (its names found nowhere).
    etat.ficheCourante.Prenom = "Inconnue";
    // Number 5 lies past the four records and number 3 is the zero record; each gives its own
    // refusal.
    etat.EleveCourant = qint16(courant);
    MarquerDebutExercice(etat);
    QVERIFY(!EnregistrerResultat(etat, resultat(1, 15)));
    QCOMPARE(etat.status(), message);
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    QCOMPARE(etat.EleveCourant, qint16(-1));
}

// Record n no longer holds the identified pupil (a backup restored, the file
// replaced): the result is refused with a status message and nothing is written.
void TestFichierEleves::enregistrerRefuseUnAutreEleve_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<bool>("enregistre");
    // Every row overwrites record 2 with a record that differs in surname, first name or class,
    // and every row expects a refusal.
    QTest::newRow("autre élève") << "Petit"
                                 << "Zoé"
                                 << "CE1" << false;
    QTest::newRow("autre prénom") << "Bernard"
                                  << "Lucie"
                                  << "CE1" << false;
    QTest::newRow("autre nom") << "Bernardi"
                               << "Hugo"
                               << "CE1" << false;
    // Names alone never make a pupil: the same names in another class are
    // another pupil (as two pupils of one name in two classes are).
    QTest::newRow("mêmes noms, autre classe") << "Bernard"
                                              << "Hugo"
                                              << "CE2" << false;
}

void TestFichierEleves::enregistrerRefuseUnAutreEleve() {
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QString, classe);
    QFETCH(bool, enregistre);
    test::Bac bac;
    Etat etat;
    troisEleves(etat);
    identifier(etat, 2);
    MarquerDebutExercice(etat);
    // The file changes under the identified number, as a restore does.
    const FicheEleve garde = etat.myEleve;
    NouvelleFiche(etat.myEleve, nom, prenom, classe, QString());
    QVERIFY(EcrireEleve(etat, 2));
    // The buffer goes back to the identified pupil, so only the file differs.
    etat.myEleve = garde;
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));

    QCOMPARE(EnregistrerResultat(etat, resultat(1, 15)), enregistre);
    QCOMPARE(etat.EleveCourant, qint16(-1));
    if (enregistre) {
        QCOMPARE(fiche(etat, 2).Resultats[0].Note, quint8(15));
    } else {
        QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
        QCOMPARE(etat.status(), QString("Impossible d'enregistrer le résultat : la fiche n° 2 du "
                                        "fichier 'Eleves.dat' ne contient plus l'élève "
                                        "'Bernard Hugo'."));
    }
}

void TestFichierEleves::initialiser() {
    test::Bac bac;
    Etat etat;
    // An older backup already exists and gets overwritten.
    ecrireContenu(bac.chemin("InitEleves.bak"), "ancienne sauvegarde");
    troisEleves(etat);
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    etat.EleveCourant = 2;
    InitialiserEleves(etat);
    QCOMPARE(etat.status(), QString("Sauvegarde automatique de ELEVES.DAT en INITELEVES.BAK"));
    // 58356 = 3 × 19452: the backup is the whole three-record file.
    QCOMPARE(QFileInfo(bac.chemin("InitEleves.bak")).size(), qint64(58356));
    QCOMPARE(contenu(bac.chemin("InitEleves.bak")), avant);
    QVERIFY(QFileInfo(bac.chemin("Eleves.dat")).isFile());
    // Initialisation empties the file rather than removing it, and it clears the current pupil.
    QCOMPARE(QFileInfo(bac.chemin("Eleves.dat")).size(), qint64(0));
    QCOMPARE(NbFiches(etat), 0);
    QCOMPARE(etat.EleveCourant, qint16(-1));
}

void TestFichierEleves::initialiserFichierVide() {
    test::Bac bac;
    Etat etat;
    InitialiserEleves(etat);
    // With no file to save, no backup is made and the status reports plain success.
    QCOMPARE(etat.status(), QString("Initialisation du fichier ELEVES.DAT avec succès"));
    QVERIFY(QFileInfo(bac.chemin("Eleves.dat")).isFile());
    QCOMPARE(QFileInfo(bac.chemin("Eleves.dat")).size(), qint64(0));
    QVERIFY(!QFile::exists(bac.chemin("InitEleves.bak")));
}

void TestFichierEleves::initialiserSauvegardeImpossible() {
    test::Bac bac;
    Etat etat;
    troisEleves(etat);
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    // A directory at the backup path makes the backup fail, and the pupil file is then left as it
    // was.
    QVERIFY(QDir().mkpath(bac.chemin("InitEleves.bak")));
    InitialiserEleves(etat);
    QCOMPARE(etat.status(), QString("Erreur d'écriture du fichier 'InitEleves.bak' : le fichier "
                                    "'Eleves.dat' n'a pas été initialisé"));
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
}

void TestFichierEleves::remplirEleves_data() {
    QTest::addColumn<int>("courant");
    QTest::addColumn<int>("selection");
    // The selection is courant − 1 for a number within the list and 0 otherwise, so -1, 0 and 9
    // all select the first name.
    QTest::newRow("personne") << -1 << 0;
    QTest::newRow("zéro") << 0 << 0;
    QTest::newRow("deuxième") << 2 << 1;
    QTest::newRow("dernier") << 3 << 2;
    QTest::newRow("au-delà de la liste") << 9 << 0;
}

void TestFichierEleves::remplirEleves() {
    QFETCH(int, courant);
    QFETCH(int, selection);
    test::Bac bac;
    Etat etat;
    troisEleves(etat);
    etat.EleveCourant = qint16(courant);
    const QStringList attendus{"Martin Léa", "Bernard Hugo", "Petit Zoé"};

    QComboBox combo;
    // A stale item makes the widget be cleared and refilled. The spy expects exactly one index
    // change, carrying the final choice.
    combo.addItem("ancien");
    QSignalSpy changeCombo(&combo, &QComboBox::currentIndexChanged);
    RemplirEleves(etat, &combo);
    QCOMPARE(combo.count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(combo.itemText(i), attendus[i]);
    QCOMPARE(combo.currentIndex(), selection);
    QCOMPARE(changeCombo.count(), 1); // the window reacts once, to the final choice
    QCOMPARE(changeCombo.first().first().toInt(), selection);

    QListWidget liste;
    liste.addItem("ancien");
    // The list starts on row 0 of a stale item, so the refill must still end with a single row
    // change.
    liste.setCurrentRow(0);
    QSignalSpy changeListe(&liste, &QListWidget::currentRowChanged);
    RemplirEleves(etat, &liste);
    QCOMPARE(liste.count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(liste.item(i)->text(), attendus[i]);
    QCOMPARE(liste.currentRow(), selection);
    QCOMPARE(changeListe.count(), 1);
    QCOMPARE(etat.myEleve.Nom, QString("Petit")); // lists fill the shared buffer
}

// Combo boxes and list widgets need a full application object, unlike the GUI-less test programs.
QTEST_MAIN(TestFichierEleves)
#include "tst_fichier_eleves.moc"
