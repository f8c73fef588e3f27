#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "core/EspaceMaitre.h"
#include "core/Feuilles.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"
#include "platform/MotDePasse.h"
#include "pupils/CommandesEleves.h"
#include "pupils/frmEleve.h"
#include "pupils/model/FichierEleves.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>
#include <sodium.h>
#include <sys/stat.h>

using namespace tv;

namespace {

struct Muet : SortieSon {
    void jouer(const QString&) override {}
};

const QString Secret = QStringLiteral("Écureuil-2026");

// A test clock the teacher's space reads instead of the real one.
struct Horloge {
    qint64 t = 1'000'000;
    void brancher(EspaceMaitre& e) {
        e.horloge = [this] { return t; };
    }
};

// A class folder with a password: its hash made by libsodium with its
// smallest limits, so that the many checks of these tests cost nothing (the
// limits travel in the hash; the program's own are tested apart).
void proteger(Etat& etat, const QString& mdp = Secret) {
    QVERIFY(sodium_init() >= 0);
    const QByteArray octets = mdp.toUtf8();
    char hache[crypto_pwhash_STRBYTES];
    QCOMPARE(crypto_pwhash_str(hache, octets.constData(), octets.size(), crypto_pwhash_OPSLIMIT_MIN,
                               crypto_pwhash_MEMLIMIT_MIN),
             0);
    QFile f(EspaceMaitre::de(etat).cheminFichier());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(hache) + '\n');
    f.close();
    EspaceMaitre::de(etat).actualiser();
    QVERIFY(EspaceMaitre::de(etat).protege());
}

int nombre(const DialoguesScriptes& d, const QString& genre) {
    int n = 0;
    for (const auto& v : d.vus)
        n += v.genre == genre;
    return n;
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrireClasse(Etat& etat) {
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    NouvelleFiche(etat.myEleve, "Bernard", "Hugo", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    NouvelleFiche(etat.myEleve, "Petit", "Zoé", "CE1", "");
    QVERIFY(AjouterEleve(etat));
}

// What the teacher's space keeps, menu item by menu item, as the class wants
// it: true for the teacher's commands.
const QList<std::pair<const char*, bool>> TableMenus = {
    {"mnuOuvrir", true},           {"mnuSauvegarder", true},     {"mnuEval", true},
    {"mnuLoadExercices", true},    {"mnuParam", true},           {"mnuExport", true},
    {"mnuImportParam", true},      {"mnuExportParam", true},     {"mnuPropriete", true},
    {"mnuVerrouiller", false},     {"mnuExit", false},           {"mnuAddition", false},
    {"mnuSoustraction", false},    {"mnuMultiplication", false}, {"mnuDivision", false},
    {"mnuSymetrie", false},        {"mnuProjection", false},     {"mnuStatistiques", false},
    {"mnuNouvelEleve", true},      {"mnuSupprimerEleve", true},  {"mnuModifierEleve", true},
    {"mnuVisualiserEleve", false}, {"mnuProfilErreurs", false},  {"mnuSauvegarde", true},
    {"mnuRecupEleve", true},       {"mnuCalculatrice", false},   {"mnuTableMultiplication", false},
    {"mnuEditFigure", true},       {"mnuExercices", true},       {"mnuGestExo", true},
    {"mnuHelpContents", false},    {"mnuRubriques", false},      {"mnuApropos", false},
    {"mnuTableauClasse", true},
};

} // namespace

class TestEspaceMaitre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { installerSortieSon(&m_muet); }
    void cleanup() {
        installerSortieSon(nullptr);
        test::liberer();
    }
    void tableCouvreLesMenus();
    void commandesGardees_data();
    void commandesGardees();
    void ouvertUneFoisPourToutes();
    void sansMotDePasseCommeAvant();
    void fichierSansLeMotDePasse();
    void definirChangerRetirer();
    void attenteApresEchecs_data();
    void attenteApresEchecs();
    void attenteSansBlocage();
    void verrouParInactivite();
    void verrouFermeLesFenetresDuMaitre();
    void ficheDeLEleveIdentifieSeulement();
    void moduleAuDemarrageSansMotDePasse();

private:
    Muet m_muet;
};

// Every menu item of the main window is in the table: a new item cannot come
// in without saying whether it is the teacher's.
void TestEspaceMaitre::tableCouvreLesMenus() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    proteger(etat);
    QStringList items;
    for (QMenu* m : w.menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (!a->isSeparator()) items << a->objectName();
    QStringList table;
    for (const auto& [nom, garde] : TableMenus)
        table << nom;
    items.sort();
    table.sort();
    QCOMPARE(items, table);
}

void TestEspaceMaitre::commandesGardees_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<bool>("gardee");
    for (const auto& [nom, garde] : TableMenus)
        QTest::newRow(nom) << QString(nom) << garde;
}

// Chosen from its menu item (a toolbar button triggers the same action), a
// teacher's command asks for the password and does not run without it; with
// the right one it runs. A pupil's command runs at once, nothing asked.
void TestEspaceMaitre::commandesGardees() {
    QFETCH(QString, commande);
    QFETCH(bool, gardee);
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    proteger(etat);
    QCOMPARE(EspaceMaitre::estGardee(commande), gardee);
    int lancee = 0;
    w.brancher(commande, [&] { ++lancee; });

    DialoguesScriptes d;
    // Cancelled.
    w.action(commande)->setEnabled(true);
    w.action(commande)->trigger();
    QCOMPARE(lancee, gardee ? 0 : 1);
    QCOMPARE(nombre(d, "motdepasse"), gardee ? 1 : 0);
    // A wrong password.
    d.textes = {QStringLiteral("ecureuil-2026")};
    QCOMPARE(w.executer(commande), !gardee);
    QCOMPARE(lancee, gardee ? 0 : 2);
    QVERIFY(!EspaceMaitre::de(etat).ouvert());
    if (!gardee) return;
    QCOMPARE(nombre(d, "motdepasse"), 2);
    QCOMPARE(d.dernier()->texte,
             QStringLiteral("Mot de passe incorrect.\nVous pourrez essayer à nouveau dans "
                            "1 seconde."));
    // The right one, once the wait is over.
    Horloge h;
    h.brancher(EspaceMaitre::de(etat));
    d.textes = {Secret};
    QVERIFY(w.executer(commande));
    QCOMPARE(lancee, 1);
    QVERIFY(EspaceMaitre::de(etat).ouvert());
}

// Open once: every teacher's command then runs without asking, until "Verrouiller".
void TestEspaceMaitre::ouvertUneFoisPourToutes() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    proteger(etat);
    QVERIFY(w.findChild<QToolBar*>("BarreMaitre")->isVisibleTo(&w));
    QVERIFY(w.findChild<QMenu*>("mnuFichier")->actions().contains(w.action("mnuVerrouiller")));
    QVERIFY(!w.action("mnuVerrouiller")->isEnabled());
    QVERIFY(!w.action("mnuParam")->icon().isNull());
    QVERIFY(w.action("mnuAddition")->icon().isNull());
    int lancees = 0;
    for (const auto& [nom, garde] : TableMenus)
        if (garde) w.brancher(nom, [&] { ++lancees; });
    DialoguesScriptes d;
    d.textes = {Secret};
    for (const auto& [nom, garde] : TableMenus)
        if (garde) QVERIFY2(w.executer(nom), nom);
    QCOMPARE(nombre(d, "motdepasse"), 1);
    QCOMPARE(lancees, 18);
    QVERIFY(w.action("mnuVerrouiller")->isEnabled());
    // The toolbar's button is the menu's item.
    QVERIFY(w.findChild<QToolBar*>("BarreMaitre")->actions().contains(w.action("mnuVerrouiller")));
    w.action("mnuVerrouiller")->trigger();
    QVERIFY(!EspaceMaitre::de(etat).ouvert());
    QVERIFY(!w.executer("mnuParam"));
    QCOMPARE(nombre(d, "motdepasse"), 2);
}

// No password file: nothing is asked, nothing shows a padlock, no toolbar.
void TestEspaceMaitre::sansMotDePasseCommeAvant() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    DialoguesScriptes d;
    QVERIFY(!EspaceMaitre::de(etat).protege());
    QVERIFY(EspaceMaitre::de(etat).libre());
    QVERIFY(!w.findChild<QToolBar*>("BarreMaitre")->isVisibleTo(&w));
    QVERIFY(!w.findChild<QMenu*>("mnuFichier")->actions().contains(w.action("mnuVerrouiller")));
    int lancees = 0;
    for (const auto& [nom, garde] : TableMenus) {
        // "Verrouiller" keeps its padlock, out of every menu.
        if (qstrcmp(nom, "mnuVerrouiller") != 0) QVERIFY(w.action(nom)->icon().isNull());
        w.brancher(nom, [&] { ++lancees; });
        QVERIFY(w.executer(nom));
    }
    QCOMPARE(lancees, int(TableMenus.size()));
    QVERIFY(d.vus.isEmpty());
}

// The file holds a salted Argon2id hash that libsodium itself verifies, and
// nothing from which the password reads.
void TestEspaceMaitre::fichierSansLeMotDePasse() {
    test::Bac bac;
    // The class folder shared by a group: the file takes the folder's rights.
    QVERIFY(::chmod(QFile::encodeName(bac.dossier()).constData(), 02775) == 0);
    Etat etat;
    DialoguesScriptes d;
    d.textes = {Secret, Secret};
    QVERIFY(EspaceMaitre::de(etat).definirMotDePasse());
    const QString chemin = bac.chemin(EspaceMaitre::nomFichier());
    const QByteArray octets = contenu(chemin);
    QVERIFY(octets.startsWith("$argon2id$"));
    for (const QByteArray& forme :
         {Secret.toUtf8(), Secret.toLatin1(), Secret.toUtf8().toBase64(),
          Secret.toUtf8().toBase64(QByteArray::OmitTrailingEquals), Secret.toUtf8().toHex(),
          QByteArray("cureuil"), QByteArray("2026")})
        QVERIFY2(!octets.contains(forme), forme.constData());
    const QByteArray texte = octets.trimmed();
    QVERIFY(sodium_init() >= 0);
    QCOMPARE(crypto_pwhash_str_verify(texte.constData(), Secret.toUtf8().constData(),
                                      Secret.toUtf8().size()),
             0);
    QVERIFY(crypto_pwhash_str_verify(texte.constData(), "Ecureuil-2026", 13) != 0);
    // Salted: the same password hashes differently.
    QVERIFY(hacherMotDePasse(Secret) != texte);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(chemin).constData(), &st), 0);
    QVERIFY(st.st_mode & S_IWGRP);
    QVERIFY(st.st_mode & S_IRGRP);
}

// Setting asks twice; changing and removing ask for the old one first.
void TestEspaceMaitre::definirChangerRetirer() {
    test::Bac bac;
    Etat etat;
    EspaceMaitre& e = EspaceMaitre::de(etat);
    Horloge h;
    h.brancher(e);
    DialoguesScriptes d;
    const QString chemin = e.cheminFichier();
    // Two different entries, then one too short: nothing written.
    d.textes = {Secret, QStringLiteral("Ecureuil-2026")};
    QVERIFY(!e.definirMotDePasse());
    d.textes = {QStringLiteral("abc")};
    QVERIFY(!e.definirMotDePasse());
    QVERIFY(!QFile::exists(chemin));
    QVERIFY(!e.protege());
    d.textes = {Secret, Secret};
    QVERIFY(e.definirMotDePasse());
    QVERIFY(e.protege());
    QVERIFY(e.ouvert());
    // Changing: the old one wrong, nothing changes.
    const QByteArray avant = contenu(chemin);
    d.textes = {QStringLiteral("autre chose")};
    QVERIFY(!e.definirMotDePasse());
    QCOMPARE(contenu(chemin), avant);
    h.t += 1000;
    d.textes = {Secret, QStringLiteral("Nouveau mot"), QStringLiteral("Nouveau mot")};
    QVERIFY(e.definirMotDePasse());
    QVERIFY(verifierMotDePasse(contenu(chemin), QStringLiteral("Nouveau mot")));
    QVERIFY(!verifierMotDePasse(contenu(chemin), Secret));
    // Removing: the old one asked, even with the space open.
    d.textes = {};
    QVERIFY(!e.retirerMotDePasse());
    QVERIFY(QFile::exists(chemin));
    d.textes = {QStringLiteral("Nouveau mot")};
    QVERIFY(e.retirerMotDePasse());
    QVERIFY(!QFile::exists(chemin));
    QVERIFY(!e.protege());
    QVERIFY(e.libre());
}

void TestEspaceMaitre::attenteApresEchecs_data() {
    QTest::addColumn<int>("echecs");
    QTest::addColumn<int>("secondes");
    QTest::newRow("aucun") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 4;
    QTest::newRow("4") << 4 << 8;
    QTest::newRow("5") << 5 << 16;
    QTest::newRow("6") << 6 << 30;
    QTest::newRow("7") << 7 << 30;
    QTest::newRow("40") << 40 << 30;
}

void TestEspaceMaitre::attenteApresEchecs() {
    QFETCH(int, echecs);
    QFETCH(int, secondes);
    QCOMPARE(EspaceMaitre::attenteApresEchecs(echecs), secondes);
}

// A wrong password makes the next try wait; a try during the wait is not even
// asked; after the wait the right password opens: no lock-out. Nothing sleeps.
void TestEspaceMaitre::attenteSansBlocage() {
    test::Bac bac;
    Etat etat;
    proteger(etat);
    EspaceMaitre& e = EspaceMaitre::de(etat);
    Horloge h;
    h.brancher(e);
    DialoguesScriptes d;
    const int attendues[] = {1, 2, 4, 8, 16, 30, 30, 30};
    for (const int attente : attendues) {
        d.textes = {QStringLiteral("mauvais")};
        QVERIFY(!e.ouvrir());
        QCOMPARE(e.attenteRestante(), attente);
        // Too early: said, nothing asked.
        const int demandes = nombre(d, "motdepasse");
        h.t += qint64(attente) * 1000 - 1;
        d.textes = {Secret};
        QVERIFY(!e.ouvrir());
        QCOMPARE(nombre(d, "motdepasse"), demandes);
        QVERIFY(d.dernier()->texte.startsWith(QStringLiteral("Attendez encore 1 seconde")));
        h.t += 1;
        d.textes = {};
        QCOMPARE(e.attenteRestante(), 0);
    }
    QCOMPARE(e.echecs(), 8);
    d.textes = {Secret};
    QVERIFY(e.ouvrir());
    QCOMPARE(e.echecs(), 0);
    QCOMPARE(e.attenteRestante(), 0);
}

// Ten minutes without input close the space; any input starts them again.
void TestEspaceMaitre::verrouParInactivite() {
    test::Bac bac;
    Etat etat;
    proteger(etat);
    EspaceMaitre& e = EspaceMaitre::de(etat);
    Horloge h;
    h.brancher(e);
    DialoguesScriptes d;
    d.textes = {Secret};
    QVERIFY(e.ouvrir());
    QVERIFY(e.TimerVerrou.isActive());
    QCOMPARE(e.TimerVerrou.interval(), 30000);
    QSignalSpy change(&e, &EspaceMaitre::changed);
    h.t += EspaceMaitre::DelaiInactivite - 1;
    e.TimerVerrou_Timer();
    QVERIFY(e.ouvert());
    // A key pressed anywhere in the program counts as input.
    QWidget quelque;
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&quelque, &touche);
    h.t += EspaceMaitre::DelaiInactivite - 1;
    e.TimerVerrou_Timer();
    QVERIFY(e.ouvert());
    QCOMPARE(change.count(), 0);
    h.t += 1;
    e.TimerVerrou_Timer();
    QVERIFY(!e.ouvert());
    QCOMPARE(change.count(), 1);
    QVERIFY(!e.TimerVerrou.isActive());
    // Past the delay, a command asks again even when the timer has not fired.
    d.textes = {Secret};
    QVERIFY(e.ouvrir());
    h.t += EspaceMaitre::DelaiInactivite;
    d.textes = {};
    QVERIFY(!e.autoriser(QStringLiteral("mnuParam")));
    QCOMPARE(nombre(d, "motdepasse"), 3);
}

// Locked, the teacher's windows left open close: a pupil does not find them.
void TestEspaceMaitre::verrouFermeLesFenetresDuMaitre() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    proteger(etat);
    DialoguesScriptes d;
    d.textes = {Secret};
    QVERIFY(w.executer("mnuParam"));
    QVERIFY(Feuille("frmParam"));
    QVERIFY(w.executer("mnuAddition"));
    w.action("mnuVerrouiller")->trigger();
    QVERIFY(!Feuille("frmParam"));
    QVERIFY(Feuille("frmAddition"));
}

// Locked, the result card shows the identified pupil alone; its teacher's
// buttons ask; with nobody identified the card itself asks.
void TestEspaceMaitre::ficheDeLEleveIdentifieSeulement() {
    test::Bac bac;
    Etat etat;
    ecrireClasse(etat);
    proteger(etat);
    DialoguesScriptes d;
    QVERIFY(!CommandeStatistiques(etat));
    QCOMPARE(nombre(d, "motdepasse"), 1);
    // Hugo identified himself.
    QVERIFY(LireEleve(etat, 2));
    etat.definirEleveCourant(0);
    frmEleve* fiche = CommandeStatistiques(etat);
    QVERIFY(fiche);
    QCOMPARE(nombre(d, "motdepasse"), 1);
    QCOMPARE(fiche->ComboSelect->count(), 1);
    QCOMPARE(fiche->ComboSelect->currentText(), QStringLiteral("Bernard Hugo"));
    QCOMPARE(fiche->fiche().Prenom.trimmed(), QStringLiteral("Hugo"));
    QVERIFY(!fiche->Ajouter->icon().isNull());
    // RAZ, cancelled at the password: the file keeps its three pupils.
    d.reponseParDefaut = Dialogues::RepOui;
    fiche->exRaz_Click();
    QCOMPARE(NbFichesEntieres(etat), 3);
    fiche->Supprimer_Click();
    QCOMPARE(NbFichesEntieres(etat), 3);
    QCOMPARE(nombre(d, "motdepasse"), 3);
    // The teacher opens the space from the card: every pupil is there.
    d.reponseParDefaut = Dialogues::RepNon;
    d.textes = {Secret};
    fiche->Ajouter_Click();
    QVERIFY(EspaceMaitre::de(etat).ouvert());
    QCOMPARE(fiche->ComboSelect->count(), 3);
    fiche->fermer();
    if (fiche->carte()) fiche->carte()->fermer();
}

// The pupils' modules of the start-up line open without a password.
void TestEspaceMaitre::moduleAuDemarrageSansMotDePasse() {
    test::Bac bac;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    proteger(etat);
    DialoguesScriptes d;
    w.Form_Load(QStringLiteral("/M:3"));
    QVERIFY(Feuille("frmMulti"));
    QCOMPARE(nombre(d, "motdepasse"), 0);
}

QTEST_MAIN(TestEspaceMaitre)
#include "tst_espace_maitre.moc"
