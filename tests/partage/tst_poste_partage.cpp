// Several computers on one shared program folder, and two copies on one
// computer: the locks, the records found again, the list saves, the lists that
// follow the file, the single copy, and a stress run of several processes.
#include "Bac.h"

#include "app/InstanceUnique.h"
#include "core/Etat.h"
#include "lists/EnregistrementListe.h"
#include "lists/model/ListeExercices.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/FichierEnreg.h"
#include "platform/SurveillanceFichier.h"
#include "platform/Verrou.h"
#include "platform/VerrouImpossible.h"
#include "pupils/frmLogin.h"
#include "pupils/model/EleveEvalue.h"
#include "pupils/model/FichierEleves.h"
#include "pupils/model/NotesEnAttente.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <sys/file.h>

using namespace tv;

namespace {

constexpr int T = FicheEleve::Taille;

void ajouter(Etat& etat, const QString& nom, const QString& prenom,
             const QString& classe = QStringLiteral("CE1")) {
    NouvelleFiche(etat.myEleve, nom, prenom, classe, {});
    QVERIFY(AjouterEleve(etat));
}

FicheEleve fiche(Etat& etat, int n) {
    QByteArray octets;
    FichierEnreg(CheminComplet(etat.FichierEleves), T).lire(n, octets);
    return FicheEleve::decoder(octets);
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pupil of record n identified for an evaluation, as the evaluation
// dialog does it.
void identifier(Etat& etat, int n) {
    QVERIFY(LireEleve(etat, n));
    etat.definirEleveCourant(n);
    etat.demarrerEvaluation(false);
    MarquerDebutExercice(etat);
}

ResultatExercice note(int valeur) {
    return ResultatExercice{1, valeur, 2, 10, 1, 5};
}

// Shorter waits for the tests; put back at the end of each.
struct ReglagesCourts {
    ReglagesVerrou avant = reglagesVerrou();
    ReglagesCourts(int perime, int attente) {
        reglagesVerrou().perimeMs = perime;
        reglagesVerrou().attenteMs = attente;
        reglagesVerrou().essaiMs = 10;
    }
    ~ReglagesCourts() { reglagesVerrou() = avant; }
};

} // namespace

class TestPostePartage : public QObject {
    Q_OBJECT
private slots:
    void verrouTenuAilleursAttendPuisRefuse();
    void verrouAbandonneRepris();
    void verrouDUnPosteVivantGarde();
    void verrouRepris_data();
    void verrouRepris();
    void verrouSansNomDePoste_data();
    void verrouSansNomDePoste();
    void verrouImpossibleAbandonne_data();
    void verrouImpossibleAbandonne();
    void verrouAuxDroitsDuDossier();
    void noteSuitLEleveDeplace();
    void noteRefuseeEleveSupprime();
    void noteGardeeQuandLeFichierResteVerrouille();
    void noteAuBonHomonyme_data();
    void noteAuBonHomonyme();
    void fichesIndiscernablesDemandees_data();
    void fichesIndiscernablesDemandees();
    void noteGardeeApresFermeture();
    void noteGardeeFichierEnLectureSeule();
    void suppressionSuitLEleveDeplace();
    void listeModifieeAilleurs_data();
    void listeModifieeAilleurs();
    void identificationRelitLeFichier();
    void uneSeuleCopieParDossier();
    void uneSeuleCopieSansDossierExecution();
    void plusieursPostes();
};

// Another holder (here another lock object, as another computer would be):
// the write waits, says who holds the file in the status line, and gives up
// at the end of the wait with the holder's name.
void TestPostePartage::verrouTenuAilleursAttendPuisRefuse() {
    test::Bac bac;
    ReglagesCourts courts(60000, 300);
    const QString chemin = bac.chemin("Eleves.dat");
    QLockFile autre(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(autre.tryLock(0));
    QStringList vus;
    VerrouFichier v(chemin, [&](const QString& m) { vus << m; });
    QVERIFY(!v.prendre());
    QVERIFY(!v.tenu());
    const QString poste = VerrouFichier::posteLocal();
    QVERIFY(!vus.isEmpty());
    QCOMPARE(vus.first(), "Le fichier 'Eleves.dat' est utilisé par un autre poste (" + poste +
                              "). Nouvel essai…");
    QCOMPARE(vus.last(), QString()); // the wait is over
    QCOMPARE(v.refus(), "Le fichier 'Eleves.dat' est utilisé par un autre poste (" + poste + ")");
    autre.unlock();
    QVERIFY(v.prendre());
    // Taken again inside this process (a compaction under a deletion), released by the last.
    {
        VerrouFichier dedans(chemin);
        QVERIFY(dedans.prendre());
    }
    QLockFile encore(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(!encore.tryLock(0));
}

// A computer switched off in the middle of a write leaves its lock file:
// another computer's name, a process this computer cannot check. It is taken
// over once seen unchanged for the stale time, within one wait.
void TestPostePartage::verrouAbandonneRepris() {
    test::Bac bac;
    ReglagesCourts courts(200, 5000);
    const QString chemin = bac.chemin("Eleves.dat");
    QFile verrou(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(verrou.open(QIODevice::WriteOnly));
    verrou.write("4242\ntrivolande\nPOSTE-ETEINT\n");
    verrou.close();
    QStringList vus;
    VerrouFichier v(chemin, [&](const QString& m) { vus << m; });
    QElapsedTimer t;
    t.start();
    QVERIFY(v.prendre());
    QVERIFY(t.elapsed() >= 200);
    QVERIFY(vus.contains(
        "Le fichier 'Eleves.dat' est utilisé par un autre poste (POSTE-ETEINT). Nouvel essai…"));
}

// Another computer's lock whose holder is alive (it holds the lock file's
// native lock): seen for longer than the stale time, it is still not taken;
// the write gives up at the end of the wait, not before.
void TestPostePartage::verrouDUnPosteVivantGarde() {
    test::Bac bac;
    ReglagesCourts courts(150, 700);
    const QString chemin = bac.chemin("Eleves.dat");
    QFile verrou(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(verrou.open(QIODevice::ReadWrite));
    verrou.write("4242\ntrivolande\nPOSTE-DU-FOND\n");
    verrou.flush();
    QCOMPARE(::flock(verrou.handle(), LOCK_EX | LOCK_NB), 0);
    VerrouFichier v(chemin);
    QElapsedTimer t;
    t.start();
    QVERIFY(!v.prendre());
    QVERIFY2(t.elapsed() >= 700, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(v.refus(), QString("Le fichier 'Eleves.dat' est utilisé par un autre poste "
                                "(POSTE-DU-FOND)"));
    QVERIFY(QFile::exists(verrou.fileName()));
}

// A holder that is alive keeps its lock however long it is seen: only an
// abandoned one is taken over.
void TestPostePartage::verrouRepris_data() {
    QTest::addColumn<bool>("vivant");
    QTest::newRow("détenteur vivant") << true;
    QTest::newRow("détenteur parti") << false;
}

void TestPostePartage::verrouRepris() {
    QFETCH(bool, vivant);
    test::Bac bac;
    ReglagesCourts courts(100, 600);
    const QString chemin = bac.chemin("operations.csv");
    QLockFile autre(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(autre.tryLock(0));
    if (!vivant) {
        // The holder's process is gone with its native lock; its file stays.
        QFile f(VerrouFichier::cheminVerrou(chemin));
        const QByteArray garde = contenu(f.fileName());
        autre.unlock();
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(garde).replace(VerrouFichier::posteLocal().toUtf8(), "POSTE-2"));
        f.close();
    }
    VerrouFichier v(chemin);
    QCOMPARE(v.prendre(), !vivant);
}

// A lock file that names no computer (empty, damaged, another program's):
// the holder is "un autre poste", never "()".
void TestPostePartage::verrouSansNomDePoste_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("vide") << QByteArray();
    QTest::newRow("abîmé") << QByteArray("\xff\xfe\x00garbage");
    QTest::newRow("sans poste") << QByteArray("4242\ntrivolande\n\n");
}

void TestPostePartage::verrouSansNomDePoste() {
    QFETCH(QByteArray, octets);
    test::Bac bac;
    ReglagesCourts courts(60000, 300);
    const QString chemin = bac.chemin("Eleves.dat");
    QFile verrou(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(verrou.open(QIODevice::ReadWrite));
    verrou.write(octets);
    verrou.flush();
    QCOMPARE(::flock(verrou.handle(), LOCK_EX | LOCK_NB), 0); // its holder is alive
    QStringList vus;
    VerrouFichier v(chemin, [&](const QString& m) { vus << m; });
    QVERIFY(!v.prendre());
    QVERIFY(!verrouImpossible(chemin));
    QCOMPARE(vus.first(), QString("Le fichier 'Eleves.dat' est utilisé par un autre poste. "
                                  "Nouvel essai…"));
    QCOMPARE(v.refus(), QString("Le fichier 'Eleves.dat' est utilisé par un autre poste"));
}

// A lock that can never be taken gives up at once with what to do, instead
// of waiting and being tried again for ever: a folder holds the lock file's
// name; an abandoned lock this account may not remove.
void TestPostePartage::verrouImpossibleAbandonne_data() {
    QTest::addColumn<bool>("dossier");
    QTest::newRow("un dossier à la place du verrou") << true;
    QTest::newRow("verrou abandonné d'un autre compte") << false;
}

void TestPostePartage::verrouImpossibleAbandonne() {
    QFETCH(bool, dossier);
    test::Bac bac;
    ReglagesCourts courts(100, 3000);
    const QString chemin = bac.chemin("classe/Eleves.dat");
    QVERIFY(QDir().mkpath(bac.chemin("classe")));
    const QString cheminVerrou = VerrouFichier::cheminVerrou(chemin);
    if (dossier) {
        QVERIFY(QDir().mkpath(cheminVerrou));
    } else {
        QFile f(cheminVerrou);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("4242\ntrivolande\nPOSTE-7\n");
        f.close();
        QVERIFY(QFile::setPermissions(cheminVerrou, QFile::ReadOwner | QFile::ReadGroup));
        QVERIFY(QFile::setPermissions(bac.chemin("classe"),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup));
        if (QFileInfo(cheminVerrou).isWritable()) {
            QFile::setPermissions(bac.chemin("classe"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("run as root: every file may be removed");
        }
    }
    const auto rendre = qScopeGuard([&] {
        QFile::setPermissions(bac.chemin("classe"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    VerrouFichier v(chemin);
    QElapsedTimer t;
    t.start();
    QVERIFY(!v.prendre());
    QVERIFY(t.elapsed() < 3000);
    QVERIFY(verrouImpossible(chemin));
    QCOMPARE(v.refus(),
             dossier ? QString("Le fichier 'Eleves.dat' ne peut pas être verrouillé : « "
                               "Eleves.dat.lock » n'est pas un fichier de verrou. Il faut le "
                               "supprimer ou le renommer.")
                     : QString("Le fichier 'Eleves.dat' ne peut pas être verrouillé : le verrou « "
                               "Eleves.dat.lock » laissé par le poste POSTE-7 ne peut pas être "
                               "supprimé depuis ce compte. Il faut le supprimer à la main."));
}

// The lock file takes the rights its folder gives: in a folder that the
// class's accounts share (group-writable), another account may take over a
// lock this one left behind.
void TestPostePartage::verrouAuxDroitsDuDossier() {
    test::Bac bac;
    const QString dossier = bac.chemin("classe");
    QVERIFY(QDir().mkpath(dossier));
    QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::WriteGroup |
                                               QFile::ExeGroup));
    const QString chemin = dossier + "/Eleves.dat";
    VerrouFichier v(chemin);
    QVERIFY(v.prendre());
    const auto droits = QFile::permissions(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(droits & QFile::WriteGroup);
    QVERIFY(droits & QFile::ReadGroup);
    QVERIFY(!(droits & QFile::WriteOther));
}

// Record numbers move when another computer deletes a pupil before the one
// evaluated here: the mark goes into the record that holds that pupil now.
void TestPostePartage::noteSuitLEleveDeplace() {
    test::Bac bac;
    Etat ici, ailleurs;
    ajouter(ici, "Martin", "Léa");
    ajouter(ici, "Bernard", "Hugo");
    ajouter(ici, "Petit", "Zoé");
    identifier(ici, 3);
    QVERIFY(SupprimerEleve(ailleurs, 1, 0));
    QVERIFY(EnregistrerResultat(ici, note(17)));
    QCOMPARE(fiche(ici, 2).Nom, QString("Petit"));
    QCOMPARE(fiche(ici, 2).Resultats[0].Note, quint8(17));
    QCOMPARE(fiche(ici, 1).DernierResultat, qint16(-1));
    QCOMPARE(QFileInfo(bac.chemin("Eleves.dat")).size(), qint64(2 * T));
}

// A pupil deleted on another computer cannot be evaluated here: the storing
// refuses, says so, and writes nothing.
void TestPostePartage::noteRefuseeEleveSupprime() {
    test::Bac bac;
    Etat ici, ailleurs;
    ajouter(ici, "Martin", "Léa");
    ajouter(ici, "Bernard", "Hugo");
    identifier(ici, 2);
    QVERIFY(SupprimerEleve(ailleurs, 2, 0));
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    QVERIFY(!EnregistrerResultat(ici, note(12)));
    QCOMPARE(ici.status(), QString("Impossible d'enregistrer le résultat : l'élève n° 2 n'existe "
                                   "pas dans le fichier 'Eleves.dat'."));
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    QCOMPARE(NbResultatsEnAttente(), 0);
}

// The file kept locked past the wait: the mark is not lost, it waits in
// memory and the next attempt writes it into the pupil's record.
void TestPostePartage::noteGardeeQuandLeFichierResteVerrouille() {
    test::Bac bac;
    ReglagesCourts courts(60000, 100);
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo");
    identifier(etat, 2);
    QLockFile autre(VerrouFichier::cheminVerrou(bac.chemin("Eleves.dat")));
    QVERIFY(autre.tryLock(0));
    QVERIFY(!EnregistrerResultat(etat, note(18)));
    QCOMPARE(NbResultatsEnAttente(), 1);
    // Kept in the user's journal too: closing the program no longer loses it.
    QVERIFY(etat.status().endsWith("le résultat de l'élève 'Bernard Hugo' est gardé et sera "
                                   "enregistré dans quelques secondes, sans rien à faire (il sera "
                                   "aussi enregistré au prochain démarrage si le programme est "
                                   "fermé avant)."));
    QCOMPARE(fiche(etat, 2).DernierResultat, qint16(-1));
    QCOMPARE(EnregistrerResultatsEnAttente(etat), 1); // still locked
    autre.unlock();
    QCOMPARE(EnregistrerResultatsEnAttente(etat), 0);
    QCOMPARE(fiche(etat, 2).Resultats[0].Note, quint8(18));
    QCOMPARE(fiche(etat, 1).DernierResultat, qint16(-1));
}

// Two pupils of the same names in two classes: the mark goes to the one
// evaluated, wherever another computer's deletion moved his record, never to
// the first of the names.
void TestPostePartage::noteAuBonHomonyme_data() {
    QTest::addColumn<int>("supprime"); // the record another computer deletes (0: none)
    QTest::addColumn<int>("attendu");  // the record of Martin Léa (CE2) afterwards
    QTest::newRow("sans suppression") << 0 << 3;
    QTest::newRow("Durand Hugo supprimé ailleurs") << 2 << 2;
    QTest::newRow("Martin Léa (CP) supprimée ailleurs") << 1 << 2;
}

void TestPostePartage::noteAuBonHomonyme() {
    QFETCH(int, supprime);
    QFETCH(int, attendu);
    test::Bac bac;
    Etat ici, ailleurs;
    ajouter(ici, "Martin", "Léa", "CP");
    ajouter(ici, "Durand", "Hugo", "CE1");
    ajouter(ici, "Martin", "Léa", "CE2");
    identifier(ici, 3);
    if (supprime) QVERIFY(SupprimerEleve(ailleurs, supprime, 0));
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    QVERIFY(EnregistrerResultat(ici, note(17)));
    const QByteArray apres = contenu(bac.chemin("Eleves.dat"));
    QCOMPARE(apres.size(), avant.size());
    for (int n = 1; n <= int(apres.size() / T); ++n) {
        const FicheEleve f = fiche(ici, n);
        if (n == attendu) {
            QCOMPARE(f.Classe, QString("CE2"));
            QCOMPARE(f.Resultats[0].Note, quint8(17));
        } else {
            QCOMPARE(apres.mid((n - 1) * T, T), avant.mid((n - 1) * T, T));
        }
    }
}

// Two records that nothing tells apart (same names, class, photo, results):
// the teacher says which one receives the mark; closing the question writes
// nothing and keeps the mark.
void TestPostePartage::fichesIndiscernablesDemandees_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<int>("recoit"); // 0: none
    QTest::newRow("la deuxième") << 1 << 2;
    QTest::newRow("la première") << 0 << 1;
    QTest::newRow("fermée sans choix") << -1 << 0;
}

void TestPostePartage::fichesIndiscernablesDemandees() {
    QFETCH(int, reponse);
    QFETCH(int, recoit);
    test::Bac bac;
    DefinirJournalNotes(bac.chemin("journal.json"));
    const auto remettre = qScopeGuard([] { DefinirJournalNotes({}); });
    DialoguesScriptes dialogues;
    dialogues.choixPrepares << reponse;
    Etat ici, ailleurs;
    ajouter(ici, "Martin", "Léa", "CE2");
    ajouter(ici, "Durand", "Hugo", "CE1");
    ajouter(ici, "Martin", "Léa", "CE2");
    identifier(ici, 3);
    QVERIFY(SupprimerEleve(ailleurs, 2, 0));
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    QCOMPARE(EnregistrerResultat(ici, note(14)), recoit != 0);
    QCOMPARE(dialogues.vus.size(), 1);
    QCOMPARE(dialogues.vus.first().texte,
             QString("Le fichier 'Eleves.dat' contient 2 fiches de l'élève 'Martin Léa' (CE2) "
                     "que rien ne distingue.\nDans quelle fiche faut-il enregistrer son "
                     "résultat ?"));
    QCOMPARE(dialogues.boutonsVus,
             QStringList({"Fiche n° 1 (0 résultats)", "Fiche n° 2 (0 résultats)", "Plus tard"}));
    for (int n = 1; n <= 2; ++n)
        QCOMPARE(fiche(ici, n).Resultats[0].Note, quint8(n == recoit ? 14 : 0));
    if (recoit == 0) {
        QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
        QCOMPARE(NbResultatsEnAttente(), 1);
        dialogues.choixPrepares << 0;
        QCOMPARE(EnregistrerResultatsEnAttente(ici), 0);
        QCOMPARE(fiche(ici, 1).Resultats[0].Note, quint8(14));
    }
}

// The mark waits for the lock: it is kept in the user's journal at once, so
// that a program closed (or stopped) before it could write it leaves it for
// the next start, which writes it into its pupil's record, once, however often
// the journal is replayed (a copy stopped between the write and the journal's
// update leaves the entry behind).
void TestPostePartage::noteGardeeApresFermeture() {
    test::Bac bac;
    ReglagesCourts courts(60000, 100);
    const QString cheminJournal = bac.chemin("local/NotesEnAttente.json");
    DefinirJournalNotes(cheminJournal);
    const auto remettre = qScopeGuard([] { DefinirJournalNotes({}); });
    NotesEnAttente journal(cheminJournal);
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo");
    identifier(etat, 2);
    {
        QLockFile autre(VerrouFichier::cheminVerrou(bac.chemin("Eleves.dat")));
        QVERIFY(autre.tryLock(0));
        QVERIFY(!EnregistrerResultat(etat, note(18)));
        QVERIFY(etat.status().endsWith(
            "le résultat de l'élève 'Bernard Hugo' est gardé et sera enregistré dans quelques "
            "secondes, sans rien à faire (il sera aussi enregistré au prochain démarrage si le "
            "programme est fermé avant)."));
    }
    const QList<NoteEnAttente> gardees = journal.lire();
    QCOMPARE(gardees.size(), 1);
    QCOMPARE(gardees.first().fichier, QFileInfo(bac.chemin("Eleves.dat")).absoluteFilePath());
    QCOMPARE(gardees.first().nom, QString("Bernard Hugo"));
    QCOMPARE(fiche(etat, 2).DernierResultat, qint16(-1));

    // The next start: the journal's mark is written, and the journal emptied.
    Etat suivant;
    QCOMPARE(ReprendreResultatsEnAttente(suivant), 0); // already waiting in this process
    QCOMPARE(NbResultatsEnAttente(), 0);
    QCOMPARE(fiche(suivant, 2).Resultats[0].Note, quint8(18));
    QVERIFY(journal.lire().isEmpty());

    // Left behind in the journal after it was written: not written twice.
    QVERIFY(journal.ajouter(gardees.first()));
    QCOMPARE(ReprendreResultatsEnAttente(suivant), 1);
    QVERIFY(journal.lire().isEmpty());
    QCOMPARE(NbResultats(fiche(suivant, 2), 0), FicheEleve::NbResultatsMax - 1);
    QCOMPARE(NbResultats(fiche(suivant, 1), 0), FicheEleve::NbResultatsMax);
    // A mark bound for another class folder stays in the journal.
    NoteEnAttente ailleurs = gardees.first();
    ailleurs.id = NotesEnAttente::nouvelId();
    ailleurs.fichier = bac.chemin("autre/Eleves.dat");
    QVERIFY(journal.ajouter(ailleurs));
    QCOMPARE(ReprendreResultatsEnAttente(suivant), 0);
    QCOMPARE(journal.lire(), QList<NoteEnAttente>({ailleurs}));
}

// A class file that cannot be written (read-only): the mark is not refused as
// if the pupil had gone; the reason names the file, and the mark is kept as
// for a busy file server, then written once the file can be written again.
void TestPostePartage::noteGardeeFichierEnLectureSeule() {
    test::Bac bac;
    DefinirJournalNotes(bac.chemin("local/NotesEnAttente.json"));
    const auto remettre = qScopeGuard([] { DefinirJournalNotes({}); });
    Etat etat;
    ajouter(etat, "Martin", "Léa");
    ajouter(etat, "Bernard", "Hugo");
    ajouter(etat, "Petit", "Tom");
    identifier(etat, 3);
    const QString chemin = bac.chemin("Eleves.dat");
    const auto droits = QFile::permissions(chemin);
    QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadGroup));
    const auto rendre = qScopeGuard([&] { QFile::setPermissions(chemin, droits); });
    if (QFileInfo(chemin).isWritable()) QSKIP("run as root: a read-only file stays writable");
    const QByteArray avant = contenu(chemin);
    QVERIFY(!EnregistrerResultat(etat, note(16)));
    QCOMPARE(etat.status(),
             "Le fichier 'Eleves.dat' (" + QDir::toNativeSeparators(chemin) +
                 ") ne peut pas être écrit : le résultat de l'élève 'Petit Tom' est gardé et "
                 "sera enregistré dans quelques secondes, sans rien à faire (il sera aussi "
                 "enregistré au prochain démarrage si le programme est fermé avant).");
    QCOMPARE(contenu(chemin), avant);
    QCOMPARE(NbResultatsEnAttente(), 1);
    QVERIFY(QFile::setPermissions(chemin, droits));
    QCOMPARE(EnregistrerResultatsEnAttente(etat), 0);
    QCOMPARE(fiche(etat, 3).Resultats[0].Note, quint8(16));
}

// A card's deletion works on the file as it is now: the pupil shown goes from
// wherever another computer's deletion moved it, and nobody else.
void TestPostePartage::suppressionSuitLEleveDeplace() {
    test::Bac bac;
    Etat ici, ailleurs;
    ajouter(ici, "Martin", "Léa");
    ajouter(ici, "Bernard", "Hugo");
    ajouter(ici, "Petit", "Zoé");
    const FicheEleve zoe = fiche(ici, 3);
    QVERIFY(SupprimerEleve(ailleurs, 1, 0));
    int parti = 0;
    QVERIFY(SupprimerEleve(ici, 3, 2, &zoe, &parti));
    QCOMPARE(parti, 2);
    QCOMPARE(NomsEleves(ici), QStringList({"Bernard Hugo"}));
    QVERIFY(!SupprimerEleve(ici, 2, 2, &zoe));
    QCOMPARE(ici.status(), QString("L'élève 'Petit Zoé' n'est plus dans le fichier 'Eleves.dat' "
                                   ": rien n'a été supprimé."));
    QCOMPARE(NomsEleves(ici), QStringList({"Bernard Hugo"}));
}

// A list saved over a file that another computer saved since it was opened:
// the teacher chooses; a file unchanged is saved without a question.
void TestPostePartage::listeModifieeAilleurs_data() {
    QTest::addColumn<int>("choix");
    QTest::addColumn<QString>("attendu");      // operations.csv afterwards
    QTest::addColumn<QString>("editeur");      // the editor's first entry afterwards
    QTest::addColumn<QString>("autreFichier"); // mine.csv afterwards
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("garder la mienne") << 0 << "mienne"
                                      << "mienne"
                                      << "" << true;
    QTest::newRow("garder la leur") << 1 << "leur"
                                    << "leur"
                                    << "" << true;
    QTest::newRow("sous un autre nom") << 2 << "leur"
                                       << "mienne"
                                       << "mienne" << true;
    QTest::newRow("fermée sans choix") << -1 << "leur"
                                       << "mienne"
                                       << "" << false;
}

void TestPostePartage::listeModifieeAilleurs() {
    QFETCH(int, choix);
    QFETCH(QString, attendu);
    QFETCH(QString, editeur);
    QFETCH(QString, autreFichier);
    QFETCH(bool, enregistre);
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QString chemin = bac.chemin("operations.csv");
    auto liste1 = [](const QString& c) {
        return QList<EntreeOperation>{{"Addition", "12", "7", c}};
    };
    QVERIFY(ecrireListe(chemin, liste1("ancienne")));
    ListeExercices ici;
    QVERIFY(ici.charger(chemin));
    // Unchanged on the disk: saved at once, no question.
    ici.remplacer(liste1("mienne"));
    QVERIFY(enregistrerListePartagee(nullptr, etat, ici, chemin, [](const QString&) {}));
    QCOMPARE(d.vus.size(), 0);

    ListeExercices ailleurs;
    QVERIFY(ailleurs.charger(chemin));
    ailleurs.remplacer(liste1("leur"));
    QCOMPARE(ailleurs.enregistrerSiInchange(chemin), ListeExercices::Sauvegarde::Faite);
    ici.remplacer(liste1("mienne"));
    QCOMPARE(ici.enregistrerSiInchange(chemin), ListeExercices::Sauvegarde::Conflit);
    QCOMPARE(lireListe(chemin)->first().commentaire, QString("leur"));

    d.choixPrepares << choix;
    d.textes << bac.chemin("mienne.csv");
    QCOMPARE(enregistrerListePartagee(nullptr, etat, ici, chemin, [](const QString&) {}),
             enregistre);
    QCOMPARE(d.vus.size(), choix == 2 ? 2 : 1);
    QCOMPARE(d.vus[0].texte,
             QString("La liste « operations.csv » a été modifiée sur un autre "
                     "poste depuis que vous l'avez ouverte.\nQuelle liste voulez-vous "
                     "garder ?"));
    QCOMPARE(d.boutonsVus, QStringList({"Garder ma liste", "Garder celle de l'autre poste",
                                        "Enregistrer la mienne sous un autre nom..."}));
    QCOMPARE(lireListe(chemin)->first().commentaire, attendu);
    QCOMPARE(ici.entree(0).commentaire, editeur);
    QCOMPARE(QFile::exists(bac.chemin("mienne.csv")), !autreFichier.isEmpty());
    if (!autreFichier.isEmpty())
        QCOMPARE(lireListe(bac.chemin("mienne.csv"))->first().commentaire, autreFichier);
}

// The identification list follows the pupil file: another computer's deletion
// shows at the next check, and a pupil picked before it went is refused.
void TestPostePartage::identificationRelitLeFichier() {
    test::Bac bac;
    Etat ici, ailleurs;
    ajouter(ici, "Martin", "Léa");
    ajouter(ici, "Bernard", "Hugo");
    ajouter(ici, "Petit", "Zoé");
    ici.EleveCourant = -1;
    frmLogin f(ici);
    auto* veille = f.findChild<SurveillanceFichier*>();
    QVERIFY(veille);
    QVERIFY(veille->Timer1.isActive());
    QCOMPARE(veille->Timer1.interval(), 2000);
    QCOMPARE(f.Combo1->count(), 3);
    f.Combo1->setCurrentIndex(2); // Petit Zoé
    QVERIFY(SupprimerEleve(ailleurs, 1, 0));
    // Picked before the list could follow: found again by name at record 2.
    f.Command1_Click();
    QCOMPARE(ici.EleveCourant, qint16(2));
    QCOMPARE(ici.ficheCourante.Prenom, QString("Zoé"));
    veille->Timer1_Timer();
    QCOMPARE(f.Combo1->count(), 2);
    QCOMPARE(f.Combo1->currentText(), QString("Petit Zoé"));
    // Deleted on the other computer: refused with a message.
    QVERIFY(SupprimerEleve(ailleurs, 2, 0));
    ici.EleveCourant = -1;
    f.Command1_Click();
    QCOMPARE(ici.EleveCourant, qint16(-1));
    QCOMPARE(ici.status(), QString("L'élève 'Petit Zoé' n'est plus dans le fichier 'Eleves.dat' "
                                   ": choisis ton nom de nouveau."));
    QCOMPARE(f.Combo1->count(), 1);
}

// One copy per program folder and user: the second one calls the first one
// forward; a copy for another folder runs.
void TestPostePartage::uneSeuleCopieParDossier() {
    test::Bac bac, autreBac;
    QDir().mkpath(bac.chemin("run"));
    qputenv("XDG_RUNTIME_DIR", bac.chemin("run").toUtf8());
    QFile::setPermissions(bac.chemin("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    InstanceUnique premiere(bac.dossier());
    QVERIFY(premiere.premiere());
    QSignalSpy appels(&premiere, &InstanceUnique::appel);
    InstanceUnique seconde(bac.dossier());
    QVERIFY(!seconde.premiere());
    QVERIFY(appels.wait(3000));
    InstanceUnique ailleurs(autreBac.dossier());
    QVERIFY(ailleurs.premiere());
    QVERIFY(InstanceUnique::cle(bac.dossier()) != InstanceUnique::cle(autreBac.dossier()));
    QCOMPARE(InstanceUnique::cle(bac.dossier() + "/."), InstanceUnique::cle(bac.dossier()));
}

// Without XDG_RUNTIME_DIR (a session started without it, a remote shell) the
// second copy is still stopped: the lock goes into a folder made for it.
void TestPostePartage::uneSeuleCopieSansDossierExecution() {
    test::Bac bac;
    const QByteArray execution = qgetenv("XDG_RUNTIME_DIR"), temp = qgetenv("TMPDIR");
    const auto remettre = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", execution);
        qputenv("TMPDIR", temp);
    });
    qunsetenv("XDG_RUNTIME_DIR");
    QVERIFY(QDir().mkpath(bac.chemin("tmp")));
    qputenv("TMPDIR", bac.chemin("tmp").toUtf8());
    InstanceUnique premiere(bac.chemin("classe"));
    QVERIFY(premiere.premiere());
    QSignalSpy appels(&premiere, &InstanceUnique::appel);
    InstanceUnique seconde(bac.chemin("classe"));
    QVERIFY(!seconde.premiere());
    QVERIFY(appels.wait(3000));
}

// Several processes on one folder for a few seconds: four store marks for
// random pupils, one deletes and adds pupils (a compaction each time, moving
// the marked pupils' records), two save lists. Afterwards every mark stored
// is in its pupil's record, no record is torn, every pupil not deleted is
// there, and the list file is one of the saved lists, whole.
void TestPostePartage::plusieursPostes() {
    test::Bac bac;
    Etat etat;
    // Passing pupils before, between and after the class's twelve pupils.
    for (int i = 0; i < 12; ++i) {
        ajouter(etat, "Passager", QStringLiteral("D%1").arg(i));
        ajouter(etat, "Stable", QStringLiteral("Eleve%1").arg(i, 2, 10, QChar('0')));
    }
    // PARTAGE_DUREE (ms) lengthens the run on demand, e.g. on a network mount.
    const int duree = qEnvironmentVariableIsSet("PARTAGE_DUREE")
                          ? qEnvironmentVariableIntValue("PARTAGE_DUREE")
                          : 3000;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TRIVOLANDE_DIR", bac.dossier());
    struct Poste {
        QString role;
        int id;
        std::shared_ptr<QProcess> p;
    };
    QList<Poste> postes;
    for (int i = 1; i <= 4; ++i)
        postes.append({"notes", i, nullptr});
    postes.append({"classe", 5, nullptr});
    postes.append({"listes", 6, nullptr});
    postes.append({"listes", 7, nullptr});
    for (Poste& p : postes) {
        p.p = std::make_shared<QProcess>();
        p.p->setProcessEnvironment(env);
        p.p->start(QStringLiteral(PARTAGE_ESSAI), {p.role, QString::number(1000 + p.id),
                                                   QString::number(duree), QString::number(p.id)});
    }
    QStringList lignes;
    for (Poste& p : postes) {
        QVERIFY(p.p->waitForFinished(60000));
        QCOMPARE(p.p->exitCode(), 0);
        lignes += QString::fromUtf8(p.p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The pupil file: whole records only, each a pupil of the run.
    const QByteArray tout = contenu(bac.chemin("Eleves.dat"));
    QCOMPARE(tout.size() % T, 0);
    QMultiHash<QString, FicheEleve> presents;
    for (int o = 0; o < tout.size(); o += T) {
        const FicheEleve f = FicheEleve::decoder(tout.mid(o, T));
        QCOMPARE(f.Etat, quint8(1));
        QVERIFY2(f.Nom == "Stable" || f.Nom == "Passager", qPrintable(f.Nom));
        presents.insert(f.Nom + ' ' + f.Prenom, f);
    }
    QSet<QString> attendus;
    for (int i = 0; i < 12; ++i) {
        attendus << QStringLiteral("Stable Eleve%1").arg(i, 2, 10, QChar('0'));
        attendus << QStringLiteral("Passager D%1").arg(i);
    }
    QHash<QString, QList<QStringList>> notes;
    QSet<QByteArray> listes;
    int nbNotes = 0, nbSuppressions = 0, nbAjouts = 0;
    for (const QString& l : std::as_const(lignes)) {
        const QStringList c = l.split(';');
        if (c[0] == "N") {
            notes[c[1] + ' ' + c[2]].append(c.mid(3));
            ++nbNotes;
        } else if (c[0] == "S") {
            QVERIFY(attendus.remove(c[1] + ' ' + c[2]));
            ++nbSuppressions;
        } else if (c[0] == "A") {
            attendus << c[1] + ' ' + c[2];
            ++nbAjouts;
        } else if (c[0] == "L") {
            listes << c[1].toLatin1();
        }
    }
    // Every pupil not deleted is there, once; nobody else.
    QCOMPARE(QSet<QString>(presents.keyBegin(), presents.keyEnd()), attendus);
    QCOMPARE(presents.size(), attendus.size());
    // Every mark stored is in its pupil's record, and nothing else is.
    for (auto it = presents.cbegin(); it != presents.cend(); ++it) {
        const FicheEleve& f = it.value();
        const QList<QStringList> donnees = notes.value(it.key());
        QCOMPARE(NbResultats(f, 0), FicheEleve::NbResultatsMax - int(donnees.size()));
        for (const QStringList& n : donnees) {
            bool trouve = false;
            for (const ResultatEleve& r : f.Resultats)
                trouve = trouve || (r.Module == n[0].toInt() && r.Note == n[1].toInt() &&
                                    r.NbSol == n[2].toInt() && r.NbErr == n[3].toInt());
            QVERIFY2(trouve, qPrintable(it.key() + " : " + n.join(',')));
        }
        if (!donnees.isEmpty()) QCOMPARE(int(f.DernierResultat), int(donnees.size()) - 1);
    }
    // The list file is one of the saved lists, whole.
    const QByteArray liste = contenu(bac.chemin("operations.csv"));
    QVERIFY(listes.contains(QCryptographicHash::hash(liste, QCryptographicHash::Sha256).toHex()));
    QVERIFY(nbNotes > 20);
    QVERIFY(nbSuppressions > 5);
    qInfo("%d processus, %d notes, %d suppressions, %d ajouts, %d listes en %d ms",
          int(postes.size()), nbNotes, nbSuppressions, nbAjouts, int(listes.size()), duree);
}

QTEST_MAIN(TestPostePartage)
#include "tst_poste_partage.moc"
