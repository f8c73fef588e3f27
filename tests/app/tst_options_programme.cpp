// The built program's command-line manners, run as a separate process: what it
// prints, its exit code, and that it neither needs a display nor touches the
// user's folders and settings when it only answers.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestOptionsProgramme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void reponses_data();
    void reponses();
    void aideDecritLaLigne();

private:
    struct Sortie {
        int code = -1;
        QProcess::ExitStatus statut = QProcess::CrashExit;
        QStringList sortie, erreurs; // lines of stdout and stderr
    };
    Sortie lancer(const QStringList& mots);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOptionsProgramme::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The program runs with no display at all and the X11 platform forced: had it
// made its application object, the platform would fail and the process abort.
// Its home, settings and data folder are an empty temporary folder.
TestOptionsProgramme::Sortie TestOptionsProgramme::lancer(const QStringList& mots) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", m_dir->path());
    env.insert("XDG_CONFIG_HOME", m_dir->path() + "/config");
    env.insert("XDG_DATA_HOME", m_dir->path() + "/data");
    env.insert("TRIVOLANDE_DIR", m_dir->path() + "/prog");
    env.insert("TRIVOLANDE_PAROLE", "0");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TRIVOLANDE_BINAIRE), mots);
    Sortie s;
    if (!p.waitForStarted(30000) || !p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.code = p.exitCode();
    s.statut = p.exitStatus();
    s.sortie = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    s.erreurs = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return s;
}

void TestOptionsProgramme::reponses_data() {
    QTest::addColumn<QStringList>("mots");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("premiereSortie");
    QTest::addColumn<QStringList>("erreurs");
    const QString aide = QString::fromUtf8("Utilisation : trivolande [OPTION] [COMMUTATEUR...]");
    const QString indice =
        QString::fromUtf8("Utilisez « trivolande --help » pour la liste des options.");
    auto inconnue = [&](const QString& o) {
        return QStringList{QString::fromUtf8("trivolande : option inconnue « %1 »").arg(o), indice};
    };
    QTest::newRow("--help") << QStringList{"--help"} << 0 << aide << QStringList{};
    QTest::newRow("-h") << QStringList{"-h"} << 0 << aide << QStringList{};
    QTest::newRow("help among switches")
        << QStringList{"/C", "/S", "--help", "/M:3"} << 0 << aide << QStringList{};
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("Trivolande " TRIVOLANDE_VERSION) << QStringList{};
    QTest::newRow("unknown") << QStringList{"--plein-ecran"} << 2 << QString()
                             << inconnue("--plein-ecran");
    QTest::newRow("unknown after a switch")
        << QStringList{"/M:1", "--aide"} << 2 << QString() << inconnue("--aide");
    QTest::newRow("unknown wins over a later help")
        << QStringList{"--x", "--help"} << 2 << QString() << inconnue("--x");
}

void TestOptionsProgramme::reponses() {
    QFETCH(QStringList, mots);
    QFETCH(int, code);
    QFETCH(QString, premiereSortie);
    QFETCH(QStringList, erreurs);
    const Sortie s = lancer(mots);
    QCOMPARE(s.statut, QProcess::NormalExit);
    QCOMPARE(s.code, code);
    QCOMPARE(s.sortie.value(0), premiereSortie);
    QCOMPARE(s.erreurs, erreurs);
    // Only answered: no data folder made, no settings written, no start counted.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{});
}

// The help names every start-up switch and both environment variables, and
// says the module numbers in the order of the module kinds.
void TestOptionsProgramme::aideDecritLaLigne() {
    const Sortie s = lancer({"--help"});
    QCOMPARE(s.code, 0);
    const QString texte = s.sortie.join('\n');
    for (const char* mot :
         {"  /C ", "  /E ", "  /E:fichier ", "  /S ", "  /M:n ", "  /T:minutes ", "  -h, --help ",
          "  --version ", "  TRIVOLANDE_DIR ", "  TRIVOLANDE_PAROLE "})
        QVERIFY2(texte.contains(QString::fromLatin1(mot)), mot);
    QVERIFY(texte.contains(QString::fromUtf8(
        "1 Addition, 2 Soustraction,\n                 3 Multiplication, 4 Division, "
        "5 Symétrie, 6 Projection")));
    for (const QString& ligne : s.sortie)
        QVERIFY2(ligne.size() <= 80, qPrintable(ligne));
}

QTEST_GUILESS_MAIN(TestOptionsProgramme)
#include "tst_options_programme.moc"
