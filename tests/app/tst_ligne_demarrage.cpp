/*
 * Tests the start-up command line in four stages. DecouperArguments splits a line into
 * Etat::Arguments. TraiterArguments then applies those words to an Etat, calls back into an
 * ActionsDemarrage for identification, recording and the session clock, and returns the module
 * asked for, or 0. LigneCommande rebuilds a line from the ticked boxes stored under "Propriété".
 * LireOptions sorts the program's own words into start, help, version or unknown before any
 * window. The Actions recorder below stands in for the windows and counts each call, and the tests
 * that read or write settings hold a test::Bac first.
 */
#include "Bac.h"
#include "core/Aides.h"
#include "core/LigneDemarrage.h"
#include "platform/Reglages.h"

#include <QtTest>

using namespace tv;

namespace {
// Records what the switches asked for.
struct Actions : ActionsDemarrage {
    // Must point at the tested Etat before TraiterArguments runs, since identifier and enregistrer
    // both write or read through it.
    Etat* etat = nullptr;
    int identifications = 0, enregistrements = 0, horloges = 0;
    int eleveChoisi = -1; // the pupil the identification window picks, -1 for none
    QString fichierAuMomentEnr;
    // Acts as the identification window: with a positive eleveChoisi it fills the pupil's names
    // and makes it current, otherwise it leaves the Etat untouched so evaluation stays off.
    void identifier() override {
        ++identifications;
        if (eleveChoisi > 0) {
            etat->myEleve.Nom = "Martin";
            etat->myEleve.Prenom = "Léa";
            etat->definirEleveCourant(eleveChoisi);
        }
    }
    void enregistrer() override {
        ++enregistrements;
        // Copies the file name at the moment recording starts, so a row can tell whether /E:name
        // was applied before the call.
        fichierAuMomentEnr = etat->FichierMagneto;
    }
    // Counts clock starts; lignes expects exactly one for an accepted /T and none otherwise.
    void demarrerHorloge() override { ++horloges; }
};
} // namespace

class TestLigneDemarrage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoupage_data();
    void decoupage();
    void longueLigneSansLimite();
    void lignes_data();
    void lignes();
    void identificationPuisEvaluation();
    void ligneConstruite_data();
    void ligneConstruite();
    void moduleStockeTropGrand();
    void aides();
    void options_data();
    void options();
};

void TestLigneDemarrage::decoupage_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QStringList>("tokens");
    // An empty line still gives one empty token, so DernierArgument is 0 rather than -1.
    QTest::newRow("empty") << "" << QStringList{""};
    QTest::newRow("one") << "/C" << QStringList{"/C"};
    QTest::newRow("three") << "/C /S /M:3" << QStringList{"/C", "/S", "/M:3"};
    // The split is on each single blank, so two blanks leave an empty token between the switches.
    QTest::newRow("two blanks") << "/C  /S" << QStringList{"/C", "", "/S"};
    QTest::newRow("trailing blank") << "/C " << QStringList{"/C", ""};
}

void TestLigneDemarrage::decoupage() {
    QFETCH(QString, ligne);
    QFETCH(QStringList, tokens);
    Etat etat;
    DecouperArguments(etat, ligne);
    QCOMPARE(etat.Arguments, tokens);
    // DernierArgument is the index of the last token: 2 for "/C /S /M:3".
    QCOMPARE(int(etat.DernierArgument), tokens.size() - 1);
}

// 501 words: the unknown /X0 to /X499 do not stop /M:4 at index 500 from being read, so the number
// of words has no fixed cap.
void TestLigneDemarrage::longueLigneSansLimite() {
    Etat etat;
    QStringList t;
    for (int i = 0; i < 500; ++i)
        t << "/X" + QString::number(i);
    t << "/M:4";
    DecouperArguments(etat, t.join(' '));
    QCOMPARE(int(etat.DernierArgument), 500);
    Actions a;
    a.etat = &etat;
    QCOMPARE(TraiterArguments(etat, a), 4);
}

void TestLigneDemarrage::lignes_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("magneto");
    QTest::addColumn<int>("enregistrements");
    QTest::addColumn<int>("minutes"); // -1: no session
    const QString m = "Magneto.mag";
    // Each row gives a line, the module TraiterArguments must return, the status text, the
    // recording file, the number of enregistrer calls and the session minutes.
    QTest::newRow("nothing") << "" << 0 << "" << m << 0 << -1;
    // Every value is read whole: a wrong one is named, never read in part.
    QTest::newRow("/M:12") << "/M:12" << 0 << "Argument Module '/M:12' incorrect." << m << 0 << -1;
    // The rows accept /M:1, /M:3 and /m:5 and reject 0, 7, 9, 12 and 16, each time naming the
    // whole word in the status.
    QTest::newRow("/M:16") << "/M:16" << 0 << "Argument Module '/M:16' incorrect." << m << 0 << -1;
    QTest::newRow("/M:-1") << "/M:-1" << 0 << "Argument Module '/M:-1' incorrect." << m << 0 << -1;
    QTest::newRow("/M:x3") << "/M:x3" << 0 << "Argument Module '/M:x3' incorrect." << m << 0 << -1;
    QTest::newRow("/M:3 ok") << "/M:3" << 3 << "" << m << 0 << -1;
    QTest::newRow("/M:7") << "/M:7" << 0 << "Argument Module '/M:7' incorrect." << m << 0 << -1;
    QTest::newRow("/M") << "/M" << 0 << "Argument Module '/M' incorrect." << m << 0 << -1;
    QTest::newRow("/M:0") << "/M:0" << 0 << "Argument Module '/M:0' incorrect." << m << 0 << -1;
    // The last valid /M wins, and the switch letter is read in either case.
    QTest::newRow("later /M wins") << "/M:1 /m:5" << 5 << "" << m << 0 << -1;
    // A rejected later /M:9 sets the status but leaves the module 3 already read.
    QTest::newRow("bad /M keeps earlier")
        << "/M:3 /M:9" << 3 << "Argument Module '/M:9' incorrect." << m << 0 << -1;
    QTest::newRow("/T:45") << "/T:45" << 0 << "Durée de la session fixée à  '45' minutes." << m << 0
                           << 45;
    // 60 and 75 are out of range, as is 0; words that are not a plain whole number, such as "5x"
    // or "4.5", are rejected whole.
    for (const char* t :
         {"/T:75", "/T:60", "/T:0", "/T:abc", "/T:-5", "/T:", "/T", "/T:5x", "/T:4.5"})
        QTest::newRow(t) << t << 0
                         << QString("Argument Durée '%1' incorrect : de 1 à 59 minutes.").arg(t)
                         << m << 0 << -1;
    // A name without an extension gets ".dat"; "travail.mag" below keeps its own.
    QTest::newRow("/e:travail") << "/e:travail" << 0 << ""
                                << "travail.dat" << 1 << -1;
    QTest::newRow("/E:travail.mag") << "/E:travail.mag" << 0 << ""
                                    << "travail.mag" << 1 << -1;
    // A bare /E records to the file already set in the Etat.
    QTest::newRow("/E") << "/E" << 0 << "" << m << 1 << -1;
    // /E followed by other letters acts as a bare /E.
    QTest::newRow("/Exyz keeps") << "/Exyz" << 0 << "" << m << 1 << -1;
    // The empty token between the two blanks changes neither the module nor the minutes.
    QTest::newRow("two blanks") << "/M:2  /T:5" << 2 << "Durée de la session fixée à  '5' minutes."
                                << m << 0 << 5;
    // With eleveChoisi left at -1, /S leaves evaluation off.
    QTest::newRow("/S without pupil") << "/S" << 0 << "" << m << 0 << -1;
    // The recording starts once per line; a later /E neither stops it nor
    // moves it to another file.
    QTest::newRow("501 /E") << QStringList(501, "/E").join(' ') << 0 << "" << m << 1 << -1;
    // The first /E fixes both the file and the start of recording; the later /e:deux.mag changes
    // neither.
    QTest::newRow("second /E file ignored") << "/E:un /M:2 /e:deux.mag" << 2 << ""
                                            << "un.dat" << 1 << -1;
}

void TestLigneDemarrage::lignes() {
    QFETCH(QString, ligne);
    QFETCH(int, module);
    QFETCH(QString, status);
    QFETCH(QString, magneto);
    QFETCH(int, enregistrements);
    QFETCH(int, minutes);
    test::Bac bac;
    Etat etat;
    // Preset so that rows without /E:name can check that the file name is left as it was.
    etat.FichierMagneto = "Magneto.mag";
    Actions a;
    a.etat = &etat;
    DecouperArguments(etat, ligne);
    QCOMPARE(TraiterArguments(etat, a), module);
    QCOMPARE(etat.status(), status);
    QCOMPARE(etat.FichierMagneto, magneto);
    QCOMPARE(a.enregistrements, enregistrements);
    QCOMPARE(a.horloges, minutes > 0 ? 1 : 0);
    QCOMPARE(etat.TempsRestant, minutes > 0 ? QTime(0, minutes) : QTime(0, 0));
    // A timed session turns projection off; with no session it stays possible.
    QCOMPARE(etat.projectionPossible(), minutes <= 0);
    QVERIFY(!etat.evaluation());
}

void TestLigneDemarrage::identificationPuisEvaluation() {
    test::Bac bac;
    // Runs once with pupil 2 chosen and once with the window choosing nobody.
    for (int choisi : {2, -1}) {
        Etat etat;
        Actions a;
        a.etat = &etat;
        a.eleveChoisi = choisi;
        DecouperArguments(etat, "/C /S");
        TraiterArguments(etat, a);
        // This line calls for identification exactly once, whether or not a pupil was picked.
        QCOMPARE(a.identifications, 1);
        QCOMPARE(etat.evaluation(), choisi > 0);
        if (choisi > 0) {
            // The caption carries the surname, then the first name, from what identifier wrote.
            QCOMPARE(etat.caption(), QString("Trivolande - Ecole Primaire - [Martin Léa]"));
            QCOMPARE(etat.captionEval(), QString("&Fin d'évaluation..."));
            QVERIFY(!etat.outilsActifs());
            QVERIFY(!etat.marqueur()); // /S does not show the activity marker
        } else {
            QCOMPARE(etat.caption(), etat.CaptionInitiale);
        }
    }
}

void TestLigneDemarrage::ligneConstruite_data() {
    QTest::addColumn<QStringList>("reglages"); // key=value in Propriété
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<int>("nombre");
    QTest::newRow("none") << QStringList{} << "" << 0;
    // Each ticked box adds one switch in a fixed order, and the count is the number of switches:
    // five here, with module index 2 giving /M:3.
    QTest::newRow("all") << QStringList{"CheckSelect=1",     "CheckEval=1",       "CheckEnr=1",
                                        "CheckModule=1",     "CheckModuleType=2", "CheckLimit=1",
                                        "CheckLimitValue=30"}
                         << "/C /S /E /M:3 /T:30" << 5;
    // With CheckModuleType absent, the line still carries a module switch, /M:0.
    QTest::newRow("module none chosen") << QStringList{"CheckModule=1"} << "/M:0" << 1;
    // The stored index + 1 never wraps round into a negative kind.
    QTest::newRow("module index at int top")
        << QStringList{"CheckModule=1", "CheckModuleType=2147483647"} << "/M:2147483648" << 1;
    // The +1 is done in wide arithmetic: -2147483649 + 1 gives -2147483648 in the line.
    QTest::newRow("module index below int bottom")
        << QStringList{"CheckModule=1", "CheckModuleType=-2147483649"} << "/M:-2147483648" << 1;
    // A stored value far above the 64-bit range comes out as the 64-bit top.
    QTest::newRow("module index at 64-bit top")
        << QStringList{"CheckModule=1", "CheckModuleType=1e300"} << "/M:9223372036854775807" << 1;
    QTest::newRow("limit only") << QStringList{"CheckLimit=1", "CheckLimitValue=12"} << "/T:12"
                                << 1;
    // A value whose box is not ticked adds nothing to the line.
    QTest::newRow("unticked ignored")
        << QStringList{"CheckSelect=0", "CheckLimitValue=12"} << "" << 0;
}

void TestLigneDemarrage::ligneConstruite() {
    QFETCH(QStringList, reglages);
    QFETCH(QString, ligne);
    QFETCH(int, nombre);
    test::Bac bac;
    for (const QString& r : reglages)
        Reglages::ecrire("Propriété", r.section('=', 0, 0), r.section('=', 1));
    // n starts at -1 so that even a count of 0 shows it was written.
    int n = -1;
    QCOMPARE(LigneCommande(&n), ligne);
    QCOMPARE(n, nombre);
}

// A stored module index at the top of the integer range reaches the message as
// the number stored, not wrapped round.
void TestLigneDemarrage::moduleStockeTropGrand() {
    test::Bac bac;
    Reglages::ecrire("Propriété", "CheckModule", 1);
    Reglages::ecrire("Propriété", "CheckModuleType", 2147483647);
    Etat etat;
    Actions a;
    a.etat = &etat;
    DecouperArguments(etat, LigneCommande());
    // 2147483648 is out of the module range, so nothing is chosen and the status names the value
    // unchanged.
    QCOMPARE(TraiterArguments(etat, a), 0);
    QCOMPARE(etat.status(), QString("Argument Module '/M:2147483648' incorrect."));
}

void TestLigneDemarrage::aides() {
    QString a, b, c, d;
    // Splits on ';' into three fields and joins the rest, without separators, into the fourth:
    // "x;y" gives "xy".
    DecoupeLigne("45;+;7;x;y", a, b, c, d);
    QCOMPARE(QStringList({a, b, c, d}), QStringList({"45", "+", "7", "xy"}));
    // Fields that are not in the text come back empty.
    DecoupeLigne("seul", a, b, c, d);
    QCOMPARE(QStringList({a, b, c, d}), QStringList({"seul", "", "", ""}));
    // Fields count from 1, and an index past the end gives the last field.
    QCOMPARE(ChampListe(2, "Y;10"), QString("10"));
    QCOMPARE(ChampListe(5, "Y;10"), QString("10"));
    QCOMPARE(ChampListe(1, "Y;10"), QString("Y"));
    // Seven bytes decode to "a", NUL, "b", tab, "c", "é"; the NUL, the tab and the accented letter
    // each become a blank.
    QCOMPARE(NettoieTexte(QString::fromUtf8("a\0b\tcé", 7)), QString("a b c "));
    // Backslash separates folders; with no separator, NomFichier and Repertoire both return the
    // whole name.
    QCOMPARE(NomFichier("C:\\dir\\fig.sym"), QString("fig.sym"));
    QCOMPARE(Repertoire("C:\\dir\\fig.sym"), QString("C:\\dir"));
    QCOMPARE(NomFichier("fig.sym"), QString("fig.sym"));
    QCOMPARE(Repertoire("fig.sym"), QString("fig.sym"));
}

// Registers the enum so QFETCH can carry it in a data column.
Q_DECLARE_METATYPE(tv::OptionsLigne::Choix)

// What the program's words ask for before any window: the switches and the
// toolkit's own options must go on to the start-up, only --help, --version and
// unknown double-dash options stop it.
void TestLigneDemarrage::options_data() {
    QTest::addColumn<QStringList>("mots");
    QTest::addColumn<OptionsLigne::Choix>("choix");
    QTest::addColumn<QString>("option");
    const auto D = OptionsLigne::Demarrer, A = OptionsLigne::Aide, V = OptionsLigne::Version,
               I = OptionsLigne::Inconnue;
    QTest::newRow("nothing") << QStringList{} << D << "";
    QTest::newRow("switches") << QStringList{"/C", "/S", "/E:travail", "/M:3", "/T:30"} << D << "";
    QTest::newRow("bad switches stay for the line")
        << QStringList{"/M:9", "/T:abc", "/X", ""} << D << "";
    // Single-dash words other than -h do not stop the start-up.
    QTest::newRow("one-dash words are ignored words") << QStringList{"-x", "-", "-help"} << D << "";
    QTest::newRow("help") << QStringList{"--help"} << A << "";
    QTest::newRow("short help") << QStringList{"-h"} << A << "";
    QTest::newRow("help after switches") << QStringList{"/C", "/S", "--help"} << A << "";
    QTest::newRow("version") << QStringList{"--version"} << V << "";
    // Only the first help, version or unknown option counts; later ones are not looked at.
    QTest::newRow("first decides") << QStringList{"--version", "--help"} << V << "";
    QTest::newRow("unknown") << QStringList{"--aide"} << I << "--aide";
    QTest::newRow("unknown before help") << QStringList{"--bogus", "--help"} << I << "--bogus";
    // --help with a value attached is not the help option, so it is reported as unknown, word for
    // word.
    QTest::newRow("help with a value") << QStringList{"--help=oui"} << I << "--help=oui";
    QTest::newRow("letter case counts") << QStringList{"--HELP"} << I << "--HELP";
    QTest::newRow("unknown after switches") << QStringList{"/C", "--x", "/M:2"} << I << "--x";
    QTest::newRow("toolkit option, two dashes")
        << QStringList{"--platform", "offscreen", "/M:1"} << D << "";
    QTest::newRow("toolkit option with =") << QStringList{"--style=fusion", "/C"} << D << "";
    QTest::newRow("toolkit flag") << QStringList{"--reverse"} << D << "";
    // -qwindowtitle takes the next word as its value, so the --help after it is never read as an
    // option.
    QTest::newRow("toolkit option's value is not read")
        << QStringList{"-qwindowtitle", "--help"} << D << "";
    // The value after --style is skipped, so --bogus is the first option read and stops the
    // start-up.
    QTest::newRow("value skipped, then unknown")
        << QStringList{"--style", "fusion", "--bogus"} << I << "--bogus";
    // After "--", nothing more is read as an option.
    QTest::newRow("-- ends the options") << QStringList{"--", "--help", "--x"} << D << "";
}

void TestLigneDemarrage::options() {
    QFETCH(QStringList, mots);
    QFETCH(OptionsLigne::Choix, choix);
    QFETCH(QString, option);
    const OptionsLigne o = LireOptions(mots);
    QCOMPARE(o.choix, choix);
    QCOMPARE(o.option, option);
}

QTEST_GUILESS_MAIN(TestLigneDemarrage)
#include "tst_ligne_demarrage.moc"
