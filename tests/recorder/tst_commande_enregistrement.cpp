/*
 * Tests the command that starts and stops recording sessions into the recorder file: whether it
 * asks before reusing a non-empty file, whether it empties that file or keeps appending, and what
 * Etat, status and caption it leaves. Each test builds a test::Bac sandbox, a DialoguesScriptes
 * that answers from prepared choices and replies and notes every dialog in vus, and an Etat, then
 * runs CommandeEnregistrement::executer and checks the files and dialogs. Other cases cover a lock
 * held by another computer, files of the program that must never become the recording file, and
 * paths that stay allowed.
 */
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Reglages.h"
#include "platform/Verrou.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/CommandeEnregistrement.h"
#include "recorder/FichierMagneto.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

using namespace tv;

namespace {
// Fills a file with that many 'x' bytes; tests use multiples of 151, which the later record counts
// treat as whole records.
void ecrireFichier(const QString& chemin, int octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(octets, 'x'));
}

// The bytes of a file (through a link).
QByteArray lireTout(const QString& chemin) {
    // Empty when the file cannot be opened, for instance a link whose target is gone.
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry under `dossier` with its bytes (a link with its target, a folder
// with nothing): a refused recording must leave all of it as it was.
QMap<QString, QByteArray> instantane(const QString& dossier) {
    // Hidden and System are included so dot-folders such as .config and links whose target is
    // missing are listed too; with NoDotAndDotDot the folder's own entries are not.
    QMap<QString, QByteArray> r;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo fi(chemin);
        // Links are tested first, so a link to a folder or to a missing file is recorded by its
        // target text and never followed or read.
        if (fi.isSymLink()) {
            r.insert(chemin, "-> " + fi.symLinkTarget().toUtf8());
        } else if (fi.isDir()) {
            r.insert(chemin, "<dossier>");
        } else {
            QFile f(chemin);
            // An unreadable file still gets an entry, so it cannot vanish from the comparison
            // unnoticed.
            r.insert(chemin, f.open(QIODevice::ReadOnly) ? f.readAll() : "<illisible>");
        }
    }
    return r;
}

// A pupil file of three pupils.
void ecrireClasse(Etat& etat) {
    // Each pass fills myEleve and adds it; the refused-file test then expects Eleves.dat to hold
    // exactly 3 * FicheEleve::Taille bytes.
    const char* const noms[][2] = {{"Martin", "Léa"}, {"Dupont", "Paul"}, {"Bernard", "Hugo"}};
    for (const auto& n : noms) {
        NouvelleFiche(etat.myEleve, n[0], n[1], "CE1", "Trombino/photo.jpg");
        QVERIFY(AjouterEleve(etat));
    }
}
} // namespace

class TestCommandeEnregistrement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void demarrer_data();
    void demarrer();
    void arreter();
    void questionNommeLeFichier();
    void continuerGardeLesEnregistrements();
    void recommencerDemandeConfirmation();
    void unNouveauFichierRecoitLesEnregistrements();
    void fichierIneffacable();
    void viderSousLeVerrou_data();
    void viderSousLeVerrou();
    void fichierDuProgrammeRefuse_data();
    void fichierDuProgrammeRefuse();
    void cheminsPermis_data();
    void cheminsPermis();
    void programmeRefuse();
};

// Inputs are the file size before the command (-1 for none), LigneProgramme, DernierArgument and
// the scripted answer; expected are whether the question appears, whether the file is deleted and
// whether recording starts. For example "proprietes a plusieurs arguments" asks nothing yet
// deletes the 151-byte file and records.
void TestCommandeEnregistrement::demarrer_data() {
    QTest::addColumn<int>("octets");       // -1: no file
    QTest::addColumn<bool>("lignePropre"); // started with its own command line
    QTest::addColumn<int>("dernierArgument");
    QTest::addColumn<int>("reponse"); // Dialogues::Reponse
    QTest::addColumn<bool>("question");
    QTest::addColumn<bool>("supprime");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("pas de fichier")
        << -1 << false << 0 << int(Dialogues::RepOui) << false << false << true;
    QTest::newRow("fichier vide") << 0 << false << 0 << int(Dialogues::RepOui) << false << false
                                  << true;
    QTest::newRow("un seul argument, oui")
        << 453 << false << 0 << int(Dialogues::RepOui) << true << true << true;
    QTest::newRow("un seul argument, non")
        << 453 << false << 0 << int(Dialogues::RepNon) << true << false << false;
    QTest::newRow("ligne de commande propre")
        << 151 << true << 3 << int(Dialogues::RepOui) << true << true << true;
    QTest::newRow("proprietes a plusieurs arguments")
        << 151 << false << 2 << int(Dialogues::RepNon) << false << true << true;
}

void TestCommandeEnregistrement::demarrer() {
    QFETCH(int, octets);
    QFETCH(bool, lignePropre);
    QFETCH(int, dernierArgument);
    QFETCH(int, reponse);
    QFETCH(bool, question);
    QFETCH(bool, supprime);
    QFETCH(bool, enregistre);
    test::Bac bac;
    DialoguesScriptes dialogues;
    // "Oui" is "Recommencer à zéro" then its confirmation, "Non" is "Annuler".
    if (reponse == Dialogues::RepOui) {
        dialogues.choixPrepares << 1;
        dialogues.reponses << Dialogues::RepOui;
    } else {
        dialogues.choixPrepares << 2;
    }
    Etat etat;
    etat.LigneProgramme = lignePropre;
    etat.DernierArgument = qint16(dernierArgument);
    // Cleared first, so the later check that enregistrementPossible is set shows that starting a
    // recording sets it.
    etat.setEnregistrementPossible(false);
    const QString chemin = bac.chemin("Magneto.mag");
    if (octets >= 0) ecrireFichier(chemin, octets);

    CommandeEnregistrement(etat).executer();

    // Two dialogs for a restart (the choice, then its confirmation), one for a cancel, none when
    // no question is due.
    QCOMPARE(dialogues.vus.size(), question ? (reponse == Dialogues::RepOui ? 2 : 1) : 0);
    if (question) {
        const DialoguesScriptes::Vu& vu = dialogues.vus.first();
        QCOMPARE(vu.genre, QString("choix"));
        QVERIFY(vu.texte.contains("'Magneto.mag' contient déjà des séances"));
        QCOMPARE(vu.titre, QString("Enregistrement..."));
        QCOMPARE(vu.icone, Dialogues::Question);
        QCOMPARE(dialogues.boutonsVus,
                 QStringList({"Continuer", "Recommencer à zéro", "Annuler"}));
    }
    // The file survives unless it existed and was deleted; starting never creates an absent file,
    // as the "pas de fichier" row checks.
    QCOMPARE(QFile::exists(chemin), octets >= 0 && !supprime);
    QCOMPARE(etat.enregistrement(), enregistre);
    if (enregistre) {
        QCOMPARE(etat.status(), QString("Début de l'enregistrement..."));
        QCOMPARE(etat.captionEnregistrement(), QString("Arrêter ..."));
        QVERIFY(etat.marqueur());
        QVERIFY(!etat.projectionPossible());
        QVERIFY(etat.enregistrementPossible());
    } else {
        QCOMPARE(etat.status(), QString("Enregistrement annulé."));
        QCOMPARE(etat.captionEnregistrement(), QString("&Enregistrer une session"));
        QVERIFY(!etat.marqueur());
        QVERIFY(etat.projectionPossible());
        // A cancelled start leaves the file at its original size.
        QCOMPARE(QFileInfo(chemin).size(), qint64(octets));
    }
}

void TestCommandeEnregistrement::arreter() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    Etat etat;
    // The same command object toggles: the first executer starts recording, the second stops it.
    CommandeEnregistrement commande(etat);
    commande.executer();
    QVERIFY(etat.enregistrement());
    // Written while recording is on, so stopping has a non-empty file to keep.
    ecrireFichier(bac.chemin("Magneto.mag"), 302);
    commande.executer();
    QVERIFY(!etat.enregistrement());
    QVERIFY(dialogues.vus.isEmpty()); // stopping asks nothing and keeps the file
    QCOMPARE(QFileInfo(bac.chemin("Magneto.mag")).size(), qint64(302));
    QCOMPARE(etat.status(), QString("Fin de l'enregistrement..."));
    QCOMPARE(etat.captionEnregistrement(), QString("Enregistrer une session"));
    QVERIFY(!etat.marqueur());
    QVERIFY(etat.projectionPossible());
    QVERIFY(etat.enregistrementPossible());
    // Recording again over the non-empty file asks first (one-token line).
    dialogues.choixPrepares << 1;
    dialogues.reponses << Dialogues::RepOui;
    commande.executer();
    QCOMPARE(dialogues.vus.size(), 2);
    QVERIFY(etat.enregistrement());
    QVERIFY(!QFile::exists(bac.chemin("Magneto.mag")));
}

void TestCommandeEnregistrement::questionNommeLeFichier() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.choixPrepares << 2;
    Etat etat;
    // A relative name is looked up in the sandbox, and the question quotes it instead of the
    // default name.
    etat.FichierMagneto = "travail.mag";
    ecrireFichier(bac.chemin("travail.mag"), 151);
    CommandeEnregistrement(etat).executer();
    QCOMPARE(dialogues.vus.size(), 1);
    QVERIFY(dialogues.vus.first().texte.contains("'travail.mag' contient déjà des séances"));
    QVERIFY(QFile::exists(bac.chemin("travail.mag")));
}

// "Continuer": the file is kept and the new session's records follow the old ones.
void TestCommandeEnregistrement::continuerGardeLesEnregistrements() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    // Choice index 0 is "Continuer".
    dialogues.choixPrepares << 0;
    Etat etat;
    // Four records' worth: one more append makes NbMagneto report 5, so the old records were kept.
    ecrireFichier(bac.chemin("Magneto.mag"), 151 * 4);
    CommandeEnregistrement(etat).executer();
    QVERIFY(etat.enregistrement());
    QCOMPARE(dialogues.vus.size(), 1); // no confirmation: nothing is lost
    QVERIFY(EcrireMagneto(
        etat, {.module = 1, .action = 3, .nombreLignes = 2, .valeurMax = 9, .operandes = {1, 2}}));
    QCOMPARE(NbMagneto(etat), 5);
}

// "Recommencer à zéro" says what is lost; "Non" to that empties nothing.
void TestCommandeEnregistrement::recommencerDemandeConfirmation() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.choixPrepares << 1;
    // Restart chosen, then Non to the confirmation.
    dialogues.reponses << Dialogues::RepNon;
    Etat etat;
    ecrireFichier(bac.chemin("Magneto.mag"), 151 * 4);
    CommandeEnregistrement(etat).executer();
    QCOMPARE(dialogues.vus.size(), 2);
    const QString confirmation = dialogues.vus[1].texte;
    // The confirmation warns both that the saved sessions can no longer be replayed and that the
    // error profile is affected.
    QVERIFY(confirmation.contains("les séances déjà enregistrées ne pourront plus être rejouées"));
    QVERIFY(confirmation.contains("profil d'erreurs"));
    QCOMPARE(dialogues.vus[1].icone, Dialogues::Avertissement);
    QVERIFY(!etat.enregistrement());
    QCOMPARE(etat.status(), QString("Enregistrement annulé."));
    QCOMPARE(QFileInfo(bac.chemin("Magneto.mag")).size(), qint64(151 * 4));
}

void TestCommandeEnregistrement::unNouveauFichierRecoitLesEnregistrements() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.choixPrepares << 1;
    dialogues.reponses << Dialogues::RepOui;
    Etat etat;
    // Seven records' worth; after restart and Oui a single append leaves exactly one record.
    ecrireFichier(bac.chemin("Magneto.mag"), 151 * 7);
    CommandeEnregistrement(etat).executer();
    QVERIFY(EcrireMagneto(
        etat, {.module = 1, .action = 3, .nombreLignes = 2, .valeurMax = 9, .operandes = {1, 2}}));
    QCOMPARE(NbMagneto(etat), 1);
}

// A recording file that cannot be deleted (made immutable, which stops root
// too) keeps its session and no new recording is appended to it.
void TestCommandeEnregistrement::fichierIneffacable() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.choixPrepares << 1;
    dialogues.reponses << Dialogues::RepOui;
    Etat etat;
    const QString chemin = bac.chemin("Magneto.mag");
    ecrireFichier(chemin, 151 * 2);
    // chattr needs privileges and a file system that supports it, so a non-zero exit skips the
    // test instead of failing it.
    if (QProcess::execute("chattr", {"+i", chemin}) != 0)
        QSKIP("chattr +i is not available on this file system");
    CommandeEnregistrement(etat).executer();
    // The flag is removed right after the command, before any check can return early, so the
    // sandbox can still delete the file.
    QProcess::execute("chattr", {"-i", chemin});
    QVERIFY(!etat.enregistrement());
    QVERIFY(!etat.marqueur());
    QCOMPARE(etat.status(),
             QString("Impossible d'effacer le fichier 'Magneto.mag' : l'enregistrement n'a pas "
                     "commencé."));
    // The file keeps its two records' worth of bytes.
    QCOMPARE(QFileInfo(chemin).size(), 151 * 2);
}

// Another computer appending to the recording file holds its lock: the new
// recording empties the file only once that lock is released, and says who
// holds it meanwhile; a lock kept past the wait leaves the file whole and the
// recording not started.
void TestCommandeEnregistrement::viderSousLeVerrou_data() {
    QTest::addColumn<bool>("libere");
    QTest::newRow("libéré pendant l'attente") << true;
    QTest::newRow("gardé au-delà de l'attente") << false;
}

void TestCommandeEnregistrement::viderSousLeVerrou() {
    QFETCH(bool, libere);
    test::Bac bac;
    // The lock settings are global; the scope guard puts them back when the test returns, also
    // after a failed check, which returns early.
    const ReglagesVerrou avant = reglagesVerrou();
    const auto remettre = qScopeGuard([&] { reglagesVerrou() = avant; });
    // The released row waits up to 10000 ms, far beyond the 100 ms timer below; the kept row gives
    // up after 300 ms while the lock is still held.
    reglagesVerrou().attenteMs = libere ? 10000 : 300;
    reglagesVerrou().essaiMs = 10;
    DialoguesScriptes dialogues;
    dialogues.choixPrepares << 1;
    dialogues.reponses << Dialogues::RepOui;
    Etat etat;
    const QString chemin = bac.chemin("Magneto.mag");
    ecrireFichier(chemin, 151 * 3);
    // A QLockFile on the path that VerrouFichier gives for the recording file plays the other
    // computer; tryLock(0) takes it at once or fails.
    QLockFile autre(VerrouFichier::cheminVerrou(chemin));
    QVERIFY(autre.tryLock(0));
    QStringList statuts;
    // Every status is collected because the retry message is replaced by a later one before the
    // checks run.
    connect(&etat, &Etat::statusChanged, &etat, [&](const QString& t) { statuts << t; });
    qint64 longueurPendant = -1;
    if (libere)
        QTimer::singleShot(100, &etat, [&] {
            longueurPendant = QFileInfo(chemin).size();
            autre.unlock();
        });
    CommandeEnregistrement(etat).executer();
    // The holder is this very process, so the computer named in the message is the local one.
    const QString poste = VerrouFichier::posteLocal();
    QVERIFY(statuts.contains("Le fichier 'Magneto.mag' est utilisé par un autre poste (" + poste +
                             "). Nouvel essai…"));
    if (libere) {
        QCOMPARE(longueurPendant, qint64(151 * 3)); // not emptied while the other held it
        QVERIFY(etat.enregistrement());
        // Emptied once the lock was released: no records, then one append gives exactly 151 bytes.
        QCOMPARE(NbMagneto(etat), 0);
        QVERIFY(EcrireMagneto(etat, {.module = 1, .action = 3, .operandes = {4, 5}}));
        QCOMPARE(QFileInfo(chemin).size(), qint64(151));
    } else {
        QVERIFY(!etat.enregistrement());
        QVERIFY(!etat.marqueur());
        QCOMPARE(etat.status(), "Le fichier 'Magneto.mag' est utilisé par un autre poste (" +
                                    poste +
                                    ") : l'enregistrement n'a pas commencé. Essaie de nouveau "
                                    "dans un moment.");
        // The lock outlasted the wait: every byte of the three records is still there.
        QCOMPARE(lireTout(chemin), QByteArray(151 * 3, 'x'));
    }
}

// Rows reach files of the program by other letter cases, '..', absolute paths, symbolic and hard
// links, a moved pupil file, folders and the settings files. For example "Eleves.dat sans être le
// fichier du moment" refuses Eleves.dat although Classe2.dat is the current pupil file, and
// "fichier de travail absent" refuses myEleve.tmp although no such file exists.
void TestCommandeEnregistrement::fichierDuProgrammeRefuse_data() {
    // {bac}: the name of the program folder; {abs}: its absolute path.
    QTest::addColumn<QString>("magneto"); // FichierMagneto
    // "", "fichier:x", "dossier:x", "lien:x>y", "dur:x>y", or "ailleurs:x" (the
    // pupil file moved to x, a link left in its place)
    QTest::addColumn<QString>("preparation");
    QTest::addColumn<QString>("fichierEleves");
    const QString eleves = "Eleves.dat";
    QTest::newRow("fichier des élèves") << "Eleves.dat"
                                        << "" << eleves;
    QTest::newRow("autre casse") << "ELEVES.dat"
                                 << "" << eleves;
    QTest::newRow("fichier des élèves du moment") << "classe2.DAT"
                                                  << "fichier:Classe2.dat"
                                                  << "Classe2.dat";
    QTest::newRow("Eleves.dat sans être le fichier du moment") << "Eleves.dat"
                                                               << "fichier:Classe2.dat"
                                                               << "Classe2.dat";
    QTest::newRow("sauvegarde automatique") << "InitEleves.bak"
                                            << "fichier:InitEleves.bak" << eleves;
    QTest::newRow("sauvegarde") << "eleves.BAK"
                                << "fichier:Eleves.bak" << eleves;
    QTest::newRow("fichier de travail absent") << "myEleve.tmp"
                                               << "" << eleves;
    QTest::newRow("liste d'opérations") << "operations.csv"
                                        << "fichier:operations.csv" << eleves;
    QTest::newRow("autre liste") << "listes/cm1.CSV"
                                 << "fichier:listes/cm1.CSV" << eleves;
    QTest::newRow("série") << "Geometrie.exs"
                           << "fichier:Geometrie.exs" << eleves;
    QTest::newRow("autre série") << "ce2.exs"
                                 << "fichier:ce2.exs" << eleves;
    QTest::newRow("figure") << "maison.sym"
                            << "fichier:maison.sym" << eleves;
    QTest::newRow("figure ancienne") << "maison.DES"
                                     << "fichier:maison.DES" << eleves;
    QTest::newRow("brouillon de figure") << "myForm.tmp"
                                         << "fichier:myForm.tmp" << eleves;
    QTest::newRow("brouillon de série") << "TempForm.tmp"
                                        << "fichier:TempForm.tmp" << eleves;
    QTest::newRow("relatif par ..") << "sous/../Eleves.dat"
                                    << "dossier:sous" << eleves;
    QTest::newRow("remontée hors du dossier") << "../{bac}/Eleves.dat"
                                              << "" << eleves;
    QTest::newRow("chemin absolu") << "{abs}/Eleves.dat"
                                   << "" << eleves;
    QTest::newRow("lien symbolique") << "lien.mag"
                                     << "lien:lien.mag>Eleves.dat" << eleves;
    QTest::newRow("lien vers le dossier") << "ici/eleves.dat"
                                          << "lien:ici>." << eleves;
    QTest::newRow("lien vers un fichier absent") << "lien.mag"
                                                 << "lien:lien.mag>InitEleves.bak" << eleves;
    QTest::newRow("lien dur") << "copie.mag"
                              << "dur:copie.mag>Eleves.dat" << eleves;
    QTest::newRow("fichier des élèves rangé ailleurs par un lien")
        << "classe/vraie.dat"
        << "ailleurs:classe/vraie.dat" << eleves;
    QTest::newRow("dossier") << "Trombino"
                             << "dossier:Trombino" << eleves;
    QTest::newRow("dossier .mag") << "Magneto.mag"
                                  << "dossier:Magneto.mag" << eleves;
    QTest::newRow("dossier du programme") << "."
                                          << "" << eleves;
    QTest::newRow("réglages") << "{abs}/.config/Trivolande/Trivolande.ini"
                              << "" << eleves;
    QTest::newRow("réglages autre casse") << "{abs}/.config/trivolande/TRIVOLANDE.ini"
                                          << "" << eleves;
    QTest::newRow("réglages du son") << "{abs}/.config/Trivolande/Configuration.ini"
                                     << "" << eleves;
}

// Another file of the program named as the recording file is neither emptied
// nor written: no question, recording off, the reason in the status message,
// every file of the folder byte for byte as it was, also after a record was
// appended (as an evaluation does without a recording).
void TestCommandeEnregistrement::fichierDuProgrammeRefuse() {
    QFETCH(QString, magneto);
    QFETCH(QString, preparation);
    QFETCH(QString, fichierEleves);
    test::Bac bac;
    DialoguesScriptes dialogues;
    // Any question would be answered Oui, so a row passes only if the command refuses without
    // asking, not because a No was given.
    dialogues.reponseParDefaut = Dialogues::RepOui;
    Etat etat;
    ecrireClasse(etat);
    etat.FichierEleves = fichierEleves;
    // Written before the snapshot, so whatever these writes create belongs to what must stay
    // unchanged.
    QVERIFY(Reglages::ecrire("Propriété", "CheckSon", 1));
    QVERIFY(Reglages::ecrire("Fichier", "Son", bac.dossier(), "Configuration"));
    // "lien:lien.mag>Eleves.dat" gives type "lien", nom "lien.mag" and cible "Eleves.dat";
    // "fichier:Classe2.dat" has no '>', so cible is empty.
    const QString type = preparation.section(':', 0, 0);
    const QString nom = preparation.section(':', 1).section('>', 0, 0);
    const QString cible = preparation.section('>', 1);
    if (type == "fichier") {
        QVERIFY(QDir(bac.dossier()).mkpath(QFileInfo(bac.chemin(nom)).path()));
        QFile f(bac.chemin(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(500, 'p'));
    } else if (type == "dossier") {
        QVERIFY(QDir(bac.dossier()).mkpath(nom));
    } else if (type == "lien") {
        // The target is stored as given, relative to the link's own folder, so "ici>." makes ici
        // point to the program folder itself.
        QVERIFY(QFile::link(cible, bac.chemin(nom)));
    } else if (type == "ailleurs") {
        // The pupil file moved into another folder, a link left in its place.
        QVERIFY(QDir(bac.dossier()).mkpath(QFileInfo(bac.chemin(nom)).path()));
        // The pupil file now lives in the subfolder and Eleves.dat is a link to it, so naming the
        // real file must be refused as well.
        QVERIFY(QFile::rename(bac.chemin("Eleves.dat"), bac.chemin(nom)));
        QVERIFY(QFile::link(bac.chemin(nom), bac.chemin("Eleves.dat")));
    } else if (type == "dur") {
        // Qt offers no hard-link call, so POSIX link makes copie.mag a second name for the same
        // file as Eleves.dat.
        QCOMPARE(::link(QFile::encodeName(bac.chemin(cible)).constData(),
                        QFile::encodeName(bac.chemin(nom)).constData()),
                 0);
    }
    // {bac} becomes the sandbox folder's own name, so "../{bac}/Eleves.dat" leaves the folder and
    // comes back into it.
    magneto.replace("{bac}", QFileInfo(bac.dossier()).fileName());
    magneto.replace("{abs}", bac.dossier());
    etat.FichierMagneto = magneto;
    // Read through any link that "ailleurs" left, the pupil file must hold its three records
    // before and after.
    const QByteArray classe = lireTout(bac.chemin("Eleves.dat"));
    QCOMPARE(classe.size(), 3 * FicheEleve::Taille);
    const auto avant = instantane(bac.dossier());

    CommandeEnregistrement(etat).executer();
    QVERIFY(dialogues.vus.isEmpty());
    QVERIFY(!etat.enregistrement());
    QVERIFY(!etat.marqueur());
    QCOMPARE(etat.captionEnregistrement(), QString("&Enregistrer une session"));
    QVERIFY(etat.projectionPossible());
    // Only the file-name part of the configured path appears in the reason.
    QCOMPARE(etat.status(), "Le fichier '" + QFileInfo(magneto).fileName() +
                                "' n'est pas un fichier d'enregistrement : l'enregistrement n'a "
                                "pas commencé.");
    QCOMPARE(instantane(bac.dossier()), avant);

    // A direct append, as an evaluation makes, is also refused; the error names the full
    // configured path, and no byte in the folder changes.
    QVERIFY(!EcrireMagneto(etat, {.module = 1, .action = 3, .operandes = {1, 2}}));
    QCOMPARE(etat.status(), "Erreur d'écriture sur '" + magneto + "'");
    QCOMPARE(instantane(bac.dossier()), avant);
    QCOMPARE(lireTout(bac.chemin("Eleves.dat")), classe);
}

// Allowed names: the default, any teacher's name, a name that only contains Eleves.dat, that same
// name in a subfolder, and a path outside the program folder.
void TestCommandeEnregistrement::cheminsPermis_data() {
    QTest::addColumn<QString>("magneto");
    QTest::newRow("défaut") << "Magneto.mag";
    QTest::newRow("nom de l'enseignant") << "travail.dat";
    QTest::newRow("nom voisin") << "Eleves.dat.mag";
    QTest::newRow("sous-dossier") << "sous/Eleves.dat";
    QTest::newRow("ailleurs") << "{abs}/../autre.mag";
}

// Real recording files are still recorded into, with the usual question.
void TestCommandeEnregistrement::cheminsPermis() {
    QFETCH(QString, magneto);
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.choixPrepares << 1;
    dialogues.reponses << Dialogues::RepOui;
    Etat etat;
    ecrireClasse(etat);
    // A program folder with a folder beside it, both inside the sandbox.
    const QString racine = bac.chemin("ailleurs/prog");
    QVERIFY(QDir().mkpath(racine + "/sous"));
    // The program folder is moved into the sandbox; oublierDossierProgramme is called after the
    // variable changes and before any path is resolved.
    qputenv("TRIVOLANDE_DIR", racine.toLocal8Bit());
    oublierDossierProgramme();
    magneto.replace("{abs}", racine);
    etat.FichierMagneto = magneto;
    // The absolute path the command will use, so the file can be prefilled exactly where the
    // command looks.
    const QString chemin = cheminMagneto(etat);
    ecrireFichier(chemin, 151 * 3);
    QVERIFY(cheminMagnetoPermis(etat, chemin));
    CommandeEnregistrement(etat).executer();
    // A restart confirmed by Oui, as in the scripted choice and reply above.
    QCOMPARE(dialogues.vus.size(), 2); // the choice, then the confirmation of emptying
    QVERIFY(etat.enregistrement());
    QVERIFY(!QFile::exists(chemin));
    QVERIFY(EcrireMagneto(etat, {.module = 1, .action = 3, .operandes = {1, 2}}));
    // Emptied and then given one record: 151 bytes.
    QCOMPARE(QFileInfo(chemin).size(), qint64(151));
}

void TestCommandeEnregistrement::programmeRefuse() {
    test::Bac bac;
    Etat etat;
    // The running test executable is refused by its path, by the upper-cased path, and through a
    // symbolic link to it.
    const QString programme = QCoreApplication::applicationFilePath();
    QVERIFY(!cheminMagnetoPermis(etat, programme));
    QVERIFY(!cheminMagnetoPermis(etat, programme.toUpper()));
    QVERIFY(QFile::link(programme, bac.chemin("programme.mag")));
    QVERIFY(!cheminMagnetoPermis(etat, bac.chemin("programme.mag")));
}

QTEST_GUILESS_MAIN(TestCommandeEnregistrement)
#include "tst_commande_enregistrement.moc"
