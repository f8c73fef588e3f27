// The class folder: which folder the program uses and why, and the change of
// class folder from the Properties window (copy of a class, a class found in
// a folder, refusals), with scripted dialogs.
#include "Bac.h"
#include "app/CadreDossierClasse.h"
#include "app/frmApropos.h"
#include "core/ChangementDossier.h"
#include "core/LigneDemarrage.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/DossierClasse.h"
#include "pupils/model/FichierEleves.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace tv;

namespace {

// Creates parent folders and truncates; a failing check returns only from this helper.
void ecrire(const QString& chemin, const QByteArray& octets) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

// A missing file reads as a marker rather than as empty bytes, so it never compares equal to the
// empty ".cache-vide".
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Every file under `racine` with its bytes, by relative path.
QMap<QString, QByteArray> contenu(const QString& racine) {
    // Keys are paths relative to racine, so two folders compare equal when they hold the same
    // names with the same bytes; hidden files are listed too.
    QMap<QString, QByteArray> m;
    QDirIterator it(racine, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        m.insert(QDir(racine).relativeFilePath(f), lire(f));
    }
    return m;
}

// The administrator's file in a system configuration folder of the test.
void fichierAdministrateur(const QString& xdg, const QString& dossier) {
    // An administrator configuration file under the configuration root xdg, naming dossier under
    // [Classe].
    ecrire(xdg + "/Trivolande/Trivolande.conf",
           ("# Trivolande, pour tous les comptes\n[Classe]\nDossier=" + dossier + "\n").toUtf8());
}

// A class of every kind of file the program keeps: pupil file (two pupils)
// and its backups, photos, lists, a series and figures, a recording, media,
// an export, bytes of every value.
void classeComplete(const QString& d) {
    // The 256 byte values, appended to several files so that a copy must keep each one.
    QByteArray tous;
    for (int i = 0; i < 256; ++i)
        tous.append(char(i));
    ecrire(d + "/Eleves.dat", QByteArray(19452, 'E') + QByteArray(19452, 'F'));
    ecrire(d + "/InitEleves.bak", QByteArray(19452, 'I'));
    ecrire(d + "/Eleves.bak", QByteArray(19452, 'B'));
    ecrire(d + "/Trombino/Martin_Lea.bmp", "BM" + tous);
    ecrire(d + "/operations.csv", "1;12;+;5\r\n2;40;-;3\r\n");
    ecrire(d + "/CE1 tables.csv", "3;7;x;8\r\n");
    ecrire(d + "/Geometrie.exs", QByteArray(3300, '\x01'));
    ecrire(d + "/Maison.sym", QByteArray(1100, '\x02') + tous);
    ecrire(d + "/Magneto.mag", QByteArray(151 * 3, '\x03'));
    ecrire(d + "/myAnimation/Anim0/1.gif", "GIF89a" + tous);
    ecrire(d + "/bravo.mp3", "ID3" + tous);
    ecrire(d + "/notes.txt", "Martin;Léa;12\r\n");
    ecrire(d + "/.cache-vide", "");
}

// The folders the picker answers, in turn.
void repondre(CadreDossierClasse& cadre, QStringList dossiers) {
    // Replaces the folder picker with one that returns the given folders in order, then nullopt
    // once they run out; mutable lets takeFirst consume the captured copy.
    cadre.choisirDossier = [dossiers](const QString&) mutable -> std::optional<QString> {
        if (dossiers.isEmpty()) return std::nullopt;
        return dossiers.takeFirst();
    };
}

} // namespace

class TestDossierClasse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void precedence_data();
    void precedence();
    void fichierAdministrateurSelonXdg();
    void optionDossier_data();
    void optionDossier();
    void dossierImpossibleRefuse();
    void examen_data();
    void examen();
    void copieOctetPourOctet();
    void copieInterrompueLaisseTout();
    void proprietesCopientPuisBasculent();
    void proprietesUtilisentUneClasseTrouvee();
    void proprietesRefusentUnDossierOccupe();
    void proprietesEchecGardeLAncienDossier();
    void aproposDitPourquoi();

private:
    // Lives as long as the test object; its nonexistent "aucun" subfolder serves as an
    // XDG_CONFIG_DIRS where no administrator file can be found.
    QTemporaryDir m_tmp;
    QByteArray m_xdgAvant;
};

void TestDossierClasse::init() {
    // The variable's value is kept so cleanup can restore it, and the command-line folder is
    // cleared before each test.
    m_xdgAvant = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", (m_tmp.path() + "/aucun").toLocal8Bit());
    definirDossierLigneCommande({});
}

void TestDossierClasse::cleanup() {
    qputenv("XDG_CONFIG_DIRS", m_xdgAvant);
    definirDossierLigneCommande({});
    // Forgets the computed folder so the next test computes it again from its own sources.
    oublierDossierProgramme();
}

// Each source given or not: the first one given in the order command line,
// TRIVOLANDE_DIR, the account's choice, the administrator's file wins;
// with none, the executable's folder of a program not installed.
void TestDossierClasse::precedence_data() {
    QTest::addColumn<bool>("ligne");
    QTest::addColumn<bool>("env");
    QTest::addColumn<bool>("utilisateur");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<int>("attendu"); // OrigineDossier
    using O = OrigineDossier;
    // m runs over all 16 combinations of the bits 8, 4, 2 and 1 for line, env, account and admin;
    // e.g. m = 5 sets env and admin, and Environnement wins.
    for (int m = 0; m < 16; ++m) {
        const bool l = m & 8, e = m & 4, u = m & 2, a = m & 1;
        const O o = l   ? O::LigneCommande
                    : e ? O::Environnement
                    : u ? O::Utilisateur
                    : a ? O::Administrateur
                        : O::Defaut;
        QTest::addRow("ligne%d env%d compte%d admin%d", l, e, u, a) << l << e << u << a << int(o);
    }
}

void TestDossierClasse::precedence() {
    QFETCH(bool, ligne);
    QFETCH(bool, env);
    QFETCH(bool, utilisateur);
    QFETCH(bool, admin);
    QFETCH(int, attendu);
    test::Bac bac;
    const QString racine = bac.chemin("sources");
    const QMap<OrigineDossier, QString> dossiers = {
        {OrigineDossier::LigneCommande, racine + "/ligne"},
        {OrigineDossier::Environnement, racine + "/env"},
        {OrigineDossier::Utilisateur, racine + "/compte"},
        {OrigineDossier::Administrateur, racine + "/admin"},
        {OrigineDossier::Defaut, QCoreApplication::applicationDirPath()},
    };
    // An empty string means no folder was given on the command line.
    definirDossierLigneCommande(ligne ? dossiers[OrigineDossier::LigneCommande] : QString());
    if (env)
        qputenv("TRIVOLANDE_DIR", dossiers[OrigineDossier::Environnement].toLocal8Bit());
    else
        qunsetenv("TRIVOLANDE_DIR");
    // An empty folder clears the account's choice.
    QVERIFY(enregistrerDossierUtilisateur(utilisateur ? dossiers[OrigineDossier::Utilisateur]
                                                      : QString()));
    qputenv("XDG_CONFIG_DIRS", bac.chemin("xdg").toLocal8Bit());
    if (admin) fichierAdministrateur(bac.chemin("xdg"), dossiers[OrigineDossier::Administrateur]);
    // Without forgetting, the folder computed before these settings would be returned.
    oublierDossierProgramme();

    const auto o = OrigineDossier(attendu);
    QCOMPARE(int(choixDossierClasse().origine), attendu);
    QCOMPARE(dossierProgramme(), dossiers[o]);
    QCOMPARE(int(origineDossierProgramme()), attendu);
    QVERIFY(QFileInfo(dossiers[o]).isDir()); // created when missing
    QCOMPARE(CheminComplet("Eleves.dat"), dossiers[o] + "/Eleves.dat");
    // The administrator's file never reads as the account's own choice.
    QCOMPARE(dossierUtilisateur().isEmpty(), !utilisateur);
    QCOMPARE(dossierAdministrateur().isEmpty(), !admin);
    // Points TRIVOLANDE_DIR back at the sandbox before leaving, as the later tests of this file
    // do.
    qputenv("TRIVOLANDE_DIR", bac.dossier().toLocal8Bit());
}

// XDG_CONFIG_DIRS in order; a file without the key, or with an empty one,
// leaves the decision to the next folder; "~/" is the account's home.
void TestDossierClasse::fichierAdministrateurSelonXdg() {
    test::Bac bac;
    // Unset so that only the configuration files decide.
    qunsetenv("TRIVOLANDE_DIR");
    ecrire(bac.chemin("x1/Trivolande/Trivolande.conf"), "[Classe]\nDossier=\n");
    ecrire(bac.chemin("x2/Trivolande/Trivolande.conf"), "[Propriété]\nCheckSon=1\n");
    fichierAdministrateur(bac.chemin("x3"), "/srv/classe/CE1/");
    fichierAdministrateur(bac.chemin("x4"), "/srv/autre");
    // x1 has an empty key, x2 has no key, and an empty entry sits between them and x3, so x3's
    // folder is returned without its trailing slash and the out-parameter names x3's file.
    qputenv("XDG_CONFIG_DIRS",
            QString("%1:%2::%3:%4")
                .arg(bac.chemin("x1"), bac.chemin("x2"), bac.chemin("x3"), bac.chemin("x4"))
                .toLocal8Bit());
    QString fichier;
    QCOMPARE(dossierAdministrateur(&fichier), QString("/srv/classe/CE1"));
    QCOMPARE(fichier, bac.chemin("x3/Trivolande/Trivolande.conf"));
    // Now x1 holds a value, and being first it wins; "~/" becomes the home folder.
    fichierAdministrateur(bac.chemin("x1"), "~/Classe");
    QCOMPARE(dossierAdministrateur(), QDir::homePath() + "/Classe");
    qputenv("TRIVOLANDE_DIR", bac.dossier().toLocal8Bit());
}

// "--dossier" is taken with a separate or joined value, even after a toolkit option, and removed
// from the remaining words. A missing or empty value gives Inconnue, and after "--" it is not read
// as an option.
void TestDossierClasse::optionDossier_data() {
    QTest::addColumn<QStringList>("mots");
    QTest::addColumn<int>("choix");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QStringList>("restants");
    QTest::newRow("separate") << QStringList{"/C", "--dossier", "/srv/classe", "/M:3"}
                              << int(OptionsLigne::Demarrer) << "/srv/classe"
                              << QStringList{"/C", "/M:3"};
    QTest::newRow("joined") << QStringList{"--dossier=/srv/a b", "/S"}
                            << int(OptionsLigne::Demarrer) << "/srv/a b" << QStringList{"/S"};
    QTest::newRow("after toolkit option")
        << QStringList{"-platform", "xcb", "--dossier", "d", "/C"} << int(OptionsLigne::Demarrer)
        << "d" << QStringList{"-platform", "xcb", "/C"};
    QTest::newRow("no value") << QStringList{"/C", "--dossier"} << int(OptionsLigne::Inconnue) << ""
                              << QStringList{"/C", "--dossier"};
    QTest::newRow("empty joined") << QStringList{"--dossier="} << int(OptionsLigne::Inconnue) << ""
                                  << QStringList{"--dossier="};
    QTest::newRow("after --") << QStringList{"--", "--dossier", "x"} << int(OptionsLigne::Demarrer)
                              << "" << QStringList{"--", "--dossier", "x"};
}

void TestDossierClasse::optionDossier() {
    QFETCH(QStringList, mots);
    QFETCH(int, choix);
    QFETCH(QString, dossier);
    QFETCH(QStringList, restants);
    const OptionsLigne o = LireOptions(mots);
    QCOMPARE(int(o.choix), choix);
    QCOMPARE(o.dossier, dossier);
    // Remaining words are compared only when the program would start.
    if (o.choix == OptionsLigne::Demarrer) QCOMPARE(o.restants, restants);
    QVERIFY(TexteAide().contains("--dossier DOSSIER"));
    QVERIFY(TexteAide().contains("/etc/xdg/Trivolande/Trivolande.conf"));
}

// A path under a plain file can never become a folder: the refusal names it.
void TestDossierClasse::dossierImpossibleRefuse() {
    test::Bac bac;
    ecrire(bac.chemin("fichier"), "x");
    // A path under a plain file is refused, and the message must name both the path and the
    // account.
    const QString refus = refusDossierClasse(bac.chemin("fichier/classe"));
    QVERIFY2(refus.contains(bac.chemin("fichier/classe")) && refus.contains(nomCompte()),
             qPrintable(refus));
    QVERIFY(refusDossierClasse(bac.chemin("fichier")).contains("n'est pas un dossier"));
    // A creatable path yields an empty refusal and is created on the spot.
    QCOMPARE(refusDossierClasse(bac.chemin("neuf/classe")), QString());
    QVERIFY(QFileInfo(bac.chemin("neuf/classe")).isDir());
}

// Each row's folder is examined against the class folder "actuel": empty or new, a class with its
// pupil count, foreign or hidden files, the same folder, a folder inside the class, or a file.
void TestDossierClasse::examen_data() {
    QTest::addColumn<QString>("choisi"); // relative to the sandbox
    QTest::addColumn<int>("genre");
    QTest::addColumn<int>("eleves");
    QTest::newRow("empty") << "vide" << int(ExamenDossier::Vide) << 0;
    QTest::newRow("missing, created") << "nouveau/CE2" << int(ExamenDossier::Vide) << 0;
    QTest::newRow("class of three") << "autreClasse" << int(ExamenDossier::Classe) << 3;
    QTest::newRow("other files") << "documents" << int(ExamenDossier::Autre) << 0;
    QTest::newRow("hidden file only") << "cache" << int(ExamenDossier::Autre) << 0;
    QTest::newRow("same folder") << "actuel/" << int(ExamenDossier::MemeDossier) << 0;
    QTest::newRow("inside the class") << "actuel/Trombino" << int(ExamenDossier::Impossible) << 0;
    QTest::newRow("a file") << "documents/lettre.odt" << int(ExamenDossier::Impossible) << 0;
}

void TestDossierClasse::examen() {
    QFETCH(QString, choisi);
    QFETCH(int, genre);
    QFETCH(int, eleves);
    test::Bac bac;
    classeComplete(bac.chemin("actuel"));
    QVERIFY(QDir().mkpath(bac.chemin("vide")));
    ecrire(bac.chemin("autreClasse/Eleves.dat"), QByteArray(3 * 19452, 'x'));
    ecrire(bac.chemin("documents/lettre.odt"), "PK");
    ecrire(bac.chemin("cache/.x"), "");
    // The current class is "actuel", filled by classeComplete.
    const ExamenDossier e = examinerDossier(bac.chemin(choisi), bac.chemin("actuel"));
    QCOMPARE(int(e.genre), genre);
    QCOMPARE(e.eleves, eleves);
    // A reason is given for every kind except an empty folder and a class.
    QCOMPARE(e.raison.isEmpty(), genre == ExamenDossier::Vide || genre == ExamenDossier::Classe);
}

void TestDossierClasse::copieOctetPourOctet() {
    test::Bac bac;
    const QString de = bac.chemin("actuel"), vers = bac.chemin("nouveau");
    classeComplete(de);
    ecrire(de + "/Eleves.dat.lock", "12345\nposte\n"); // a write under way elsewhere
    // A link to operations.csv; the copy must hold the target's bytes as a plain file.
    QVERIFY(QFile::link(de + "/operations.csv", de + "/lien.csv"));
    const QDateTime date(QDate(2025, 9, 2), QTime(8, 30));
    {
        QFile f(de + "/Eleves.bak");
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(date, QFileDevice::FileModificationTime));
    }
    QVERIFY(QDir().mkpath(vers));
    const auto avant = contenu(de);

    QString erreur;
    QStringList copies;
    // One entry in copies per copied file, so the count equals the expected files.
    QVERIFY2(copierClasse(de, vers, &erreur, &copies), qPrintable(erreur));
    QCOMPARE(contenu(de), avant); // the old folder only read
    auto attendu = avant;
    attendu.remove("Eleves.dat.lock");
    QCOMPARE(contenu(vers), attendu); // every file, byte for byte
    QCOMPARE(copies.size(), attendu.size());
    QVERIFY(!QFileInfo(vers + "/lien.csv").isSymLink()); // the file the link leads to
    QCOMPARE(QFileInfo(vers + "/Eleves.bak").lastModified(), date);
    QVERIFY(QFileInfo(vers + "/Trombino").isDir());
    // Never into a folder that holds something: no merge.
    QVERIFY(!copierClasse(de, vers, &erreur));
    QVERIFY(erreur.contains("n'est pas vide"));
    QCOMPARE(contenu(vers), attendu);
}

// A file that cannot be read half way through (a link that leads nowhere,
// named to come after the pupil file and the lists): nothing stays in the
// new folder, the old one is unchanged.
void TestDossierClasse::copieInterrompueLaisseTout() {
    test::Bac bac;
    const QString de = bac.chemin("actuel"), vers = bac.chemin("nouveau");
    classeComplete(de);
    // A link to a missing file makes the copy fail part way through.
    QVERIFY(QFile::link(bac.chemin("disparu.sym"), de + "/Maison2.sym"));
    QVERIFY(QDir().mkpath(vers));
    const auto avant = contenu(de);
    QString erreur;
    QVERIFY(!copierClasse(de, vers, &erreur));
    // The error names the unreadable file and the source folder.
    QVERIFY2(erreur.contains("Maison2.sym") && erreur.contains(de), qPrintable(erreur));
    QCOMPARE(contenu(de), avant);
    QVERIFY(QFileInfo(de + "/Maison2.sym").isSymLink());
    QCOMPARE(QDir(vers).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestDossierClasse::proprietesCopientPuisBasculent() {
    test::Bac bac;
    // Unset so that the administrator's file decides the folder.
    qunsetenv("TRIVOLANDE_DIR");
    const QString de = bac.chemin("actuel"), vers = bac.chemin("nouveau");
    fichierAdministrateur(bac.chemin("xdg"), de);
    qputenv("XDG_CONFIG_DIRS", bac.chemin("xdg").toLocal8Bit());
    oublierDossierProgramme();
    classeComplete(de);
    QVERIFY(QDir().mkpath(vers));
    const auto avant = contenu(de);
    Etat etat;
    CadreDossierClasse cadre(etat);
    QCOMPARE(cadre.lblDossierClasse->text(), de);
    QVERIFY(cadre.lblOrigineDossier->text().contains("Choisi par l'administrateur"));
    // The "back to the administrator's folder" button stays hidden while that folder is already in
    // use.
    QVERIFY(cadre.cmdDossierAdministrateur->isHidden());

    DialoguesScriptes dlg;
    repondre(cadre, {vers});
    dlg.choixPrepares << 0; // "Copier la classe"
    cadre.cmdChangerDossier->click();
    QVERIFY(dlg.boutonsVus.contains("Co&pier la classe"));
    QCOMPARE(dossierProgramme(), vers);
    // The working directory follows the new folder too.
    QCOMPARE(QDir::currentPath(), vers);
    QCOMPARE(dossierUtilisateur(), vers); // kept for the next starts
    QCOMPARE(contenu(de), avant);
    for (auto it = avant.cbegin(); it != avant.cend(); ++it)
        QVERIFY2(lire(vers + "/" + it.key()) == it.value(), qPrintable(it.key()));
    QVERIFY(dlg.dernier()->texte.contains("vérifiés"));
    QCOMPARE(cadre.lblDossierClasse->text(), vers);
    QVERIFY(cadre.lblOrigineDossier->text().contains("propriétés de ce compte"));
    // Once the account's choice differs from the administrator's, the button appears.
    QVERIFY(!cadre.cmdDossierAdministrateur->isHidden());

    // Back to the administrator's folder: the account's choice is forgotten.
    dlg.reponses << Dialogues::RepOui;
    cadre.cmdDossierAdministrateur->click();
    QCOMPARE(dossierProgramme(), de);
    QCOMPARE(int(origineDossierProgramme()), int(OrigineDossier::Administrateur));
    QCOMPARE(dossierUtilisateur(), QString());
    QVERIFY(QFileInfo::exists(vers + "/Eleves.dat")); // nothing removed
    qputenv("TRIVOLANDE_DIR", bac.dossier().toLocal8Bit());
}

void TestDossierClasse::proprietesUtilisentUneClasseTrouvee() {
    test::Bac bac;
    // Beside the class in use, not inside it.
    const QString de = bac.chemin("actuel");
    // The class in use comes from TRIVOLANDE_DIR; the other class sits beside it.
    qputenv("TRIVOLANDE_DIR", de.toLocal8Bit());
    oublierDossierProgramme();
    const QString autre = bac.chemin("autreClasse");
    ecrire(autre + "/Eleves.dat", QByteArray(2 * 19452, 'y'));
    const auto sienne = contenu(autre);
    ecrire(de + "/Eleves.dat", QByteArray(19452, 'z'));
    Etat etat;
    CadreDossierClasse cadre(etat);
    DialoguesScriptes dlg;
    // The picker offers the other class twice: "Non" the first time, "Oui" the second.
    repondre(cadre, {autre, autre});
    dlg.reponses << Dialogues::RepNon << Dialogues::RepOui;
    cadre.cmdChangerDossier->click(); // the count shown, then "Non": nothing changes
    QVERIFY(dlg.dernier()->texte.contains("contient déjà une classe : 2 élèves"));
    QCOMPARE(dossierProgramme(), de);
    cadre.cmdChangerDossier->click();
    QCOMPARE(dossierProgramme(), autre);
    // A fresh Etat reads the pupil file of the new folder and finds its 2 pupils.
    Etat apres;
    QCOMPARE(NbFiches(apres), 2);
    // Neither class received the other's pupils.
    QCOMPARE(contenu(autre).value("Eleves.dat"), sienne.value("Eleves.dat"));
    QCOMPARE(lire(de + "/Eleves.dat"), QByteArray(19452, 'z'));
    qputenv("TRIVOLANDE_DIR", bac.dossier().toLocal8Bit());
}

void TestDossierClasse::proprietesRefusentUnDossierOccupe() {
    test::Bac bac;
    qputenv("TRIVOLANDE_DIR", bac.chemin("actuel").toLocal8Bit());
    oublierDossierProgramme();
    ecrire(bac.chemin("documents/lettre.odt"), "PK");
    Etat etat;
    CadreDossierClasse cadre(etat);
    DialoguesScriptes dlg;
    repondre(cadre, {bac.chemin("documents")});
    // A folder with foreign files is refused with an error, and its file is left alone.
    cadre.cmdChangerDossier->click();
    QCOMPARE(dlg.dernier()->icone, Dialogues::Erreur);
    QVERIFY(dlg.dernier()->texte.contains("n'est pas vide et ne contient pas de classe"));
    QCOMPARE(dossierProgramme(), bac.chemin("actuel"));
    QCOMPARE(QDir(bac.chemin("documents")).entryList(QDir::Files), QStringList{"lettre.odt"});
    qputenv("TRIVOLANDE_DIR", bac.dossier().toLocal8Bit());
}

void TestDossierClasse::proprietesEchecGardeLAncienDossier() {
    test::Bac bac;
    const QString de = bac.chemin("actuel"), vers = bac.chemin("nouveau");
    classeComplete(de);
    // A link leading nowhere makes the copy fail, so the account's choice must not be recorded.
    QVERIFY(QFile::link(bac.chemin("disparu"), de + "/operations2.csv"));
    qputenv("TRIVOLANDE_DIR", de.toLocal8Bit());
    oublierDossierProgramme();
    const auto avant = contenu(de);
    Etat etat;
    CadreDossierClasse cadre(etat);
    DialoguesScriptes dlg;
    repondre(cadre, {vers});
    dlg.choixPrepares << 0;
    cadre.cmdChangerDossier->click();
    QCOMPARE(dlg.dernier()->icone, Dialogues::Erreur);
    QVERIFY(dlg.dernier()->texte.contains("n'a pas été copiée"));
    QCOMPARE(dossierProgramme(), de);
    QCOMPARE(dossierUtilisateur(), QString());
    QCOMPARE(contenu(de), avant);
    // Nothing is left in the target folder, hidden entries included.
    QVERIFY(QDir(vers).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    qputenv("TRIVOLANDE_DIR", bac.dossier().toLocal8Bit());
}

void TestDossierClasse::aproposDitPourquoi() {
    test::Bac bac;
    // The folder comes from the command line, so the label names that origin.
    definirDossierLigneCommande(bac.chemin("ligne"));
    oublierDossierProgramme();
    Etat etat;
    frmApropos a(etat);
    QCOMPARE(a.lblDossierClasse->text(), "Dossier de la classe : " + bac.chemin("ligne") +
                                             "\n(donné sur la ligne de commande (--dossier))");
    // The accessible name repeats the label's full text.
    QCOMPARE(a.lblDossierClasse->accessibleName(), a.lblDossierClasse->text());
}

// Generates main() for this test class.
QTEST_MAIN(TestDossierClasse)
#include "tst_dossier_classe.moc"
