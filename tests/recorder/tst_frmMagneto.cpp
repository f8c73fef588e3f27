/*
 * Tests the replay window frmMagneto: reading a recording file, stepping through its records with
 * the play, back, forward and number controls, and showing each record on the board it came from.
 * Banc gathers a sandbox, an Etat, silent sounds and scripted dialogs, and opens boards when Etat
 * emits moduleDemande, as the main window would; projeter writes the records to Magneto.mag and
 * calls ProjeterSession. enreg builds records with fixed pupil fields and a time of T0 plus some
 * seconds, so dates and durations can be checked. Further tests check that replay writes nothing
 * and that carries recorded on the addition board replay in their cells.
 */
#include "Bac.h"
#include "FormesEssai.h"
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/Planches.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/Parametres.h"
#include "core/Etat.h"
#include "core/Feuilles.h"
#include "core/Modules.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Forme.h"
#include "media/Medias.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"
#include "platform/Reglages.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/FichierMagneto.h"
#include "recorder/frmMagneto.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;
using tv::geometrie::Petit;

namespace {

// Reference time: each record's DateHeure is T0 plus its seconds, converted by versJours.
const QDateTime T0(QDate(2026, 3, 5), QTime(14, 7, 9));

// Sound output that plays nothing, installed by Banc while a test runs.
class SonsMuets : public SortieSon {
public:
    void jouer(const QString&) override {}
};

// The pupil fields are padded with spaces to 32, 32 and 24 characters; every record shares them,
// so the window title stays the same.
EnregMagneto enreg(int module, int action, int secondes, std::array<double, 6> ops = {},
                   int position = 0, int valeur = 0) {
    EnregMagneto e;
    e.Module = quint8(module);
    e.Action = quint8(action);
    e.Operande = ops;
    e.Position = quint8(position);
    e.Valeur = qint16(valeur);
    e.DateHeure = versJours(T0.addSecs(secondes));
    e.Nom = QStringLiteral("Martin").leftJustified(32);
    e.Prenom = QStringLiteral("Zoé").leftJustified(32);
    e.Classe = QStringLiteral("CE1").leftJustified(24);
    return e;
}

// A posed addition of two operands below 10000 (nLigne 2, nTaille 5).
EnregMagneto poseAddition(int secondes, double a, double b) {
    EnregMagneto e = enreg(1, 3, secondes, {a, b, 0, 0, 0, 0});
    e.nLigne = 2;
    e.nTaille = 5;
    return e;
}

// A posed division: divisor and quotient.
EnregMagneto poseDivision(int secondes, double diviseur, double quotient) {
    EnregMagneto e = enreg(4, 3, secondes, {diviseur, quotient, 0, 0, 0, 0});
    e.nLigne = 2;
    e.nTaille = 5;
    return e;
}

// Truncate makes each call replace the file; records follow one another with nothing in between,
// so an empty list leaves an empty file.
void ecrire(const QString& chemin, const QList<EnregMagneto>& liste) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const EnregMagneto& e : liste)
        f.write(e.encoder());
}

// Every file of a folder with its checksum.
QMap<QString, QByteArray> empreintes(const QString& dossier) {
    // SHA-256 of every file below the folder, hidden ones included; comparing two maps shows any
    // file added, removed or changed.
    QMap<QString, QByteArray> m;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        QFile f(chemin);
        if (f.open(QIODevice::ReadOnly))
            m.insert(chemin, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return m;
}

// A sandbox whose boards open on request as the main window opens them.
struct Banc {
    Bac bac;
    Etat etat;
    SonsMuets sons;
    DialoguesScriptes messages; // a board's message never blocks a test
    QList<QPointer<QWidget>> planches;
    QPointer<frmMagneto> magneto;
    int ouvertures = 0;

    Banc() {
        installerSortieSon(&sons);
        PlancheGeometrie::pauseDessin = 0;
        // Etat is also the context object, so the connection ends with it; any board the replay
        // asks for opens through ouvrir.
        QObject::connect(&etat, &Etat::moduleDemande, &etat, [this](int kind) { ouvrir(kind); });
    }
    // The recorder goes first, then the boards; QPointer gives null for any window already
    // deleted, and deleting null does nothing.
    ~Banc() {
        delete magneto.data();
        for (const auto& p : planches)
            delete p.data();
        installerSortieSon(nullptr);
    }
    // The index is the module kind: 1 to 4 name the arithmetic boards, 5 frmSymetrie, 6
    // frmProjection; value() gives an empty name for any other kind.
    static QString nom(int kind) {
        return QStringList{"",
                           "frmAddition",
                           "frmSoustraction",
                           "frmMulti",
                           "frmDivision",
                           "frmSymetrie",
                           "frmProjection"}
            .value(kind);
    }
    // A board already open is only raised and not counted, so ouvertures counts boards actually
    // created.
    void ouvrir(int kind) {
        if (QWidget* w = Feuille(nom(kind))) {
            w->raise();
            return;
        }
        ++ouvertures;
        // Kinds up to 4 go through nouvellePlancheCalcul, 5 builds a symmetry board and any other
        // kind a projection board.
        QWidget* w = kind <= 4   ? static_cast<QWidget*>(nouvellePlancheCalcul(etat, kind))
                     : kind == 5 ? static_cast<QWidget*>(new frmSymetrie(etat))
                                 : static_cast<QWidget*>(new frmProjection(etat));
        w->show();
        planches << w;
    }
    frmMagneto& projeter(const QList<EnregMagneto>& liste) {
        ecrire(bac.chemin("Magneto.mag"), liste);
        magneto = frmMagneto::ProjeterSession(etat, nullptr);
        return *magneto;
    }
    // Finds an open window by object name; null if none is open or it is not a P.
    template <class P> P* planche(int kind) { return qobject_cast<P*>(Feuille(nom(kind))); }
};

// Gives -2 when the board or the tile is missing, apart from the -1 that the tests read as an
// empty cell.
int imageCase(PlancheCalcul* p, const QString& famille, int i) {
    Tuile* t = p ? p->tuile(famille, i) : nullptr;
    return t ? t->image() : -2;
}

// A scripted dialogs service that notes whether the recorder stayed above the
// other windows while its file dialog was open.
class DialoguesNotes : public DialoguesScriptes {
public:
    QList<bool> dessus;
    std::optional<QString> ouvrirFichier(QWidget* parent, const QString& titre,
                                         const QString& dossier, const QString& filtre,
                                         const QString& extension) override {
        // Notes gardeDessus at the moment the file dialog opens; the test expects false each time,
        // so the recorder must give up staying on top while the dialog is shown.
        if (auto* m = qobject_cast<frmMagneto*>(parent)) dessus << m->gardeDessus();
        return DialoguesScriptes::ouvrirFichier(parent, titre, dossier, filtre, extension);
    }
};

} // namespace

class TestFrmMagneto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ouvertureEtEtats();
    void lectureEtRetour();
    void numeroTape_data();
    void numeroTape();
    void fichierVide();
    void durees();
    void etapeDeDivision();
    void additionPoseeSurPlancheOuverte();
    void operationSuivante();
    void sautAuMilieuDUneOperation();
    void planchesGeometrie_data();
    void planchesGeometrie();
    void fermetureFermeLesPlanches();
    void ouvrirUnAutreFichier();
    void rienNEstEcrit();
    void retenuesEnregistreesEtRejouees();
    void ancienFichierSansRetenues();
};

void TestFrmMagneto::ouvertureEtEtats() {
    Banc b;
    QWidget principale;
    principale.setObjectName("principale");
    principale.move(40, 30);
    principale.show();
    // Two records five seconds apart.
    ecrire(b.bac.chemin("Magneto.mag"), {enreg(1, 1, 0), enreg(1, 1, 5)});
    b.magneto = frmMagneto::ProjeterSession(b.etat, &principale);
    frmMagneto& m = *b.magneto;
    // While the window is open projection is on and recording is not possible.
    QVERIFY(b.etat.projection());
    QVERIFY(!b.etat.enregistrementPossible());
    QVERIFY(m.gardeDessus());
    QVERIFY(m.isVisible());
    QCOMPARE(m.objectName(), QStringLiteral("frmMagneto"));
    // Placed at a fixed offset from the top-left corner of the main window's frame.
    QCOMPARE(m.pos(), principale.frameGeometry().topLeft() + QPoint(367, 150));
    QCOMPARE(m.NbEnreg, 2);
    QCOMPARE(m.ProgressBar1->toolTip(), QStringLiteral("Enreg : 1/2"));
    QCOMPARE(m.ProgressBar1->value(), 0);
    QCOMPARE(m.RecordPos->text(), QStringLiteral("1"));
    QCOMPARE(m.windowTitle(), QStringLiteral(" Martin Zoé"));
    // Assistive technology names the window by its caption, as it changes.
    QAccessibleInterface* ia = QAccessible::queryAccessibleInterface(&m);
    QVERIFY(ia);
    QCOMPARE(ia->text(QAccessible::Name), m.windowTitle());
    // The command again only brings the same window forward.
    QCOMPARE(frmMagneto::ProjeterSession(b.etat, &principale), &m);
}

void TestFrmMagneto::lectureEtRetour() {
    Banc b;
    frmMagneto& m = b.projeter({enreg(1, 1, 0), enreg(1, 1, 20), enreg(1, 1, 45)});
    // Record 1 is shown as soon as the file is opened.
    QCOMPARE(m.enregistrementAffiche(), 1);
    QList<int> vus;
    QStringList durees;
    for (int i = 0; i < 4; ++i) {
        m.lecture->click();
        vus << m.RecordPos->text().toInt();
        durees << m.RecordDuree->text();
    }
    // Record 1 again, then 2 and 3; the fourth press reads nothing more (a
    // second read of record 3 would show a duration of 0).
    QCOMPARE(vus, QList<int>({1, 2, 3, 3}));
    QCOMPARE(durees, QStringList({"0", "20", "25", "25"}));
    QCOMPARE(m.ProgressBar1->value(), 3);
    QCOMPARE(m.ProgressBar1->toolTip(), QStringLiteral("Enreg : 3/3"));

    m.gauche->click();
    QCOMPARE(m.ProgressBar1->value(), 1);
    QCOMPARE(m.enregistrementAffiche(), 1);
    // Going back reports the number of records in the status.
    QCOMPARE(b.etat.status(),
             QStringLiteral("Le fichier de sauvegarde contient 3 enregistrements."));
    m.lecture->click();
    QCOMPARE(m.enregistrementAffiche(), 2);
    QCOMPARE(m.RecordPos->text(), QStringLiteral("2"));
}

void TestFrmMagneto::numeroTape_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<int>("montre");
    QTest::addColumn<QString>("boite");
    QTest::newRow("2") << "2" << 2 << "2";
    // Rows 0 and 4 fall outside 1 to 3: the window stays on record 3, typed just before, and the
    // box shows 3 again.
    QTest::newRow("0") << "0" << 3 << "3";
    QTest::newRow("4") << "4" << 3 << "3";
}

void TestFrmMagneto::numeroTape() {
    QFETCH(QString, tape);
    QFETCH(int, montre);
    QFETCH(QString, boite);
    Banc b;
    frmMagneto& m = b.projeter({enreg(1, 1, 0), enreg(1, 1, 20), enreg(1, 1, 45)});
    m.RecordPos->clear();
    QTest::keyClicks(m.RecordPos, "3");
    QTest::keyClick(m.RecordPos, Qt::Key_Return);
    QCOMPARE(m.enregistrementAffiche(), 3);
    m.RecordPos->clear();
    QTest::keyClicks(m.RecordPos, tape);
    QTest::keyClick(m.RecordPos, Qt::Key_Return);
    QCOMPARE(m.enregistrementAffiche(), montre);
    QCOMPARE(m.ProgressBar1->value(), montre);
    QCOMPARE(m.RecordPos->text(), boite);
    // Magneto reads the record currently shown: record 2 is at T0 + 20 s, record 3 at T0 + 45 s.
    QCOMPARE(Magneto(b.etat).DateHeure, versJours(T0.addSecs(montre == 2 ? 20 : 45)));
}

void TestFrmMagneto::fichierVide() {
    Banc b;
    frmMagneto& m = b.projeter({});
    QCOMPARE(m.NbEnreg, 0);
    QCOMPARE(m.RecordPos->text(), QStringLiteral("000"));
    QCOMPARE(m.RecordDate->text(), QStringLiteral("00/00/2000 00:00:00"));
    QCOMPARE(m.RecordDuree->text(), QStringLiteral("0"));
    QVERIFY(m.ProgressBar1->toolTip().isEmpty());
    // Equal minimum and maximum would make QProgressBar show a busy indicator.
    QVERIFY(m.ProgressBar1->maximum() > m.ProgressBar1->minimum()); // no busy bar
    m.lecture->click();
    QCOMPARE(m.RecordPos->text(), QStringLiteral("000"));
    m.gauche->click();
    QCOMPARE(b.etat.status(), QStringLiteral("Le fichier de sauvegarde est vide..."));
    QCOMPARE(m.ProgressBar1->value(), 0);
    QCOMPARE(m.enregistrementAffiche(), 0);
}

void TestFrmMagneto::durees() {
    Banc b;
    frmMagneto& m = b.projeter(
        {poseAddition(0, 345, 278), enreg(1, 1, 30, {}, 2, 3), enreg(1, 1, 105, {}, 1, 2)});
    // A posed record shows "Pose" instead of a duration.
    QCOMPARE(m.RecordDuree->text(), QStringLiteral("Pose"));
    QCOMPARE(m.RecordDuree->toolTip(), QStringLiteral("Pose du calcul"));
    QCOMPARE(m.RecordDate->text(), QStringLiteral("05/03/2026 14:07:09"));
    m.lecture->click(); // record 1 again
    m.lecture->click();
    QCOMPARE(m.RecordDuree->text(), QStringLiteral("30"));
    QCOMPARE(m.RecordDuree->toolTip(), QStringLiteral("Durée de la réponse"));
    m.lecture->click(); // 75 seconds later
    // The duration field reads 15 for this 75-second gap, while the date moves the full 105
    // seconds from T0.
    QCOMPARE(m.RecordDuree->text(), QStringLiteral("15"));
    QCOMPARE(m.RecordDate->text(), QStringLiteral("05/03/2026 14:08:54"));
}

void TestFrmMagneto::etapeDeDivision() {
    Banc b;
    frmMagneto& m =
        b.projeter({poseDivision(0, 7, 123), enreg(4, 1, 10, {7, 123, 0, 0, 0, 2}, 9, 4),
                    enreg(4, 1, 12, {7, 123, 0, 0, 0, 1}, 2, 3)});
    auto* d = b.planche<PlancheCalcul>(4);
    QVERIFY(d);
    // The recorded divisor and quotient, not drawn ones.
    QCOMPARE(d->calcul().Operandes[0], 7.0);
    QCOMPARE(d->calcul().Operandes[1], 123.0);
    QCOMPARE(imageCase(d, "inter", 9), -1);
    m.RecordPos->setText("2");
    // Typing 2 and leaving the box jumps to record 2, which puts 4 into inter cell 9.
    m.RecordPos_LostFocus();
    QCOMPARE(imageCase(d, "inter", 9), int(Petit) + 4);
    m.lecture->click();
    QCOMPARE(imageCase(d, "quotient", 2), int(Petit) + 3);
    // Record 3, position 2 with last operand 1, fills quotient cell 2 and leaves inter cell 2
    // empty, whereas record 2, last operand 2, went into an inter cell.
    QCOMPARE(imageCase(d, "inter", 2), -1);
    // Showing a step judges nothing: no error counted.
    QCOMPARE(d->calcul().NbErreur, 0);
}

void TestFrmMagneto::additionPoseeSurPlancheOuverte() {
    Banc b;
    b.ouvrir(M_ADDITION); // a board opened from the menu, on a drawn operation
    QPointer<PlancheCalcul> avant = b.planche<PlancheCalcul>(1);
    QVERIFY(avant);
    frmMagneto& m = b.projeter({poseAddition(0, 345, 278), enreg(1, 1, 4, {}, 2, 3)});
    // Still one board created: the replay reused the one opened from the menu.
    QCOMPARE(b.ouvertures, 1);
    QCOMPARE(b.planche<PlancheCalcul>(1), avant.data());
    // The open board shows the recorded operation, and its answers land there.
    QCOMPARE(avant->calcul().Operandes[0], 345.0);
    QCOMPARE(avant->calcul().Operandes[1], 278.0);
    m.lecture->click();
    m.lecture->click();
    // Record 2, position 2 and value 3, fills resultat cell 2.
    QCOMPARE(imageCase(avant, "resultat", 2), int(Petit) + 3);
}

void TestFrmMagneto::operationSuivante() {
    Banc b;
    frmMagneto& m =
        b.projeter({poseAddition(0, 12, 30), enreg(1, 1, 4, {}, 1, 2), enreg(1, 1, 8, {}, 0, 4),
                    poseAddition(12, 51, 24), enreg(1, 1, 16, {}, 1, 5)});
    // Forward jumps to the next posed record, number 4, and poses its operation.
    m.droite->click();
    QCOMPARE(m.enregistrementAffiche(), 4);
    QCOMPARE(m.ProgressBar1->value(), 4);
    QCOMPARE(b.planche<PlancheCalcul>(1)->calcul().Operandes[0], 51.0);
    m.lecture->click();
    QCOMPARE(m.enregistrementAffiche(), 5);
    m.droite->click();
    // On the last operation forward stays put and says so in the status.
    QCOMPARE(m.enregistrementAffiche(), 5);
    QCOMPARE(b.etat.status(), QStringLiteral("Aucune autre opération dans ce fichier."));
}

void TestFrmMagneto::sautAuMilieuDUneOperation() {
    Banc b;
    frmMagneto& m =
        b.projeter({poseAddition(0, 12, 30), enreg(1, 1, 4, {}, 1, 2), enreg(1, 1, 8, {}, 0, 4),
                    poseAddition(12, 51, 24), enreg(1, 1, 16, {}, 1, 5)});
    m.RecordPos->setText("5");
    // Jumping to record 5 poses record 4's operation first and then applies record 5, so resultat
    // cell 1 holds 5.
    m.RecordPos_LostFocus();
    auto* a = b.planche<PlancheCalcul>(1);
    QCOMPARE(a->calcul().Operandes[0], 51.0);
    QCOMPARE(imageCase(a, "resultat", 1), int(Petit) + 5);
    // Back into the first operation: posed again with both of its answers.
    m.RecordPos->setText("3");
    m.RecordPos_LostFocus();
    QCOMPARE(m.enregistrementAffiche(), 3);
    QCOMPARE(m.ProgressBar1->value(), 3);
    QCOMPARE(a->calcul().Operandes[0], 12.0);
    QCOMPARE(imageCase(a, "resultat", 1), int(Petit) + 2);
    QCOMPARE(imageCase(a, "resultat", 0), int(Petit) + 4);
    // Record 3 comes 4 seconds after record 2.
    QCOMPARE(m.RecordDuree->text(), QStringLiteral("4"));
    m.lecture->click();
    QCOMPARE(m.enregistrementAffiche(), 4);
}

void TestFrmMagneto::planchesGeometrie_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("symetrie") << int(M_Symetrie);
    QTest::newRow("projection") << int(M_PROJECTION);
}

void TestFrmMagneto::planchesGeometrie() {
    QFETCH(int, kind);
    Banc b;
    QFile serie(b.bac.chemin("Geometrie.exs"));
    QVERIFY(serie.open(QIODevice::WriteOnly));
    // The exercise file holds two polylines; the posed record with 2 in its fifth operand opens
    // exercise 2, as NumExo shows.
    serie.write(polyligne({{4, 4}, {5, 4}, {5, 5}}).encoder());
    serie.write(polyligne({{6, 4}, {7, 4}, {7, 6}}).encoder());
    serie.close();
    frmMagneto& m = b.projeter({enreg(kind, 3, 0, {0, 0, 0, 0, 2, 0}),
                                enreg(kind, 1, 6, {1400, 800, 1600.4, 799.6, 2, 0})});
    auto* p = b.planche<PlancheGeometrie>(kind);
    QVERIFY(p);
    QCOMPARE(p->tableau().NumExo, 2);
    QVERIFY(!p->tableau().LineResponse.visible);
    m.lecture->click();
    m.lecture->click();
    QVERIFY(p->tableau().LineResponse.visible);
    // The answer recorded as 1400, 800 to 1600.4, 799.6 is drawn from 1400, 800 to 1600, 800.
    QCOMPARE(p->tableau().LineResponse.ligne, QLineF(1400, 800, 1600, 800));
}

void TestFrmMagneto::fermetureFermeLesPlanches() {
    Banc b;
    frmMagneto& m = b.projeter({poseAddition(0, 12, 30), poseDivision(5, 7, 12)});
    m.lecture->click();
    m.lecture->click();
    // Both boards were opened by the replay.
    QVERIFY(Feuille("frmAddition") && Feuille("frmDivision"));
    // Escape closes it as the close button does.
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QTest::keyClick(&m, Qt::Key_Escape);
    QVERIFY(!Feuille("frmAddition"));
    QVERIFY(!Feuille("frmDivision"));
    QVERIFY(!Feuille("frmMagneto"));
    QVERIFY(!b.etat.projection());
    QVERIFY(b.etat.projectionPossible());
    QVERIFY(b.etat.enregistrementPossible());
}

void TestFrmMagneto::ouvrirUnAutreFichier() {
    Banc b;
    DialoguesNotes dialogues;
    ecrire(b.bac.chemin("autre.mag"),
           {enreg(1, 1, 0), enreg(1, 1, 3), enreg(1, 1, 9), enreg(1, 1, 11)});
    frmMagneto& m = b.projeter({enreg(1, 1, 0)});
    // Three scripted answers: cancel, blanks only, then the other file; the first two change
    // neither FichierMagneto nor the records loaded.
    dialogues.textes = {std::nullopt, QStringLiteral("   "), b.bac.chemin("autre.mag")};
    m.ouvrir->click(); // cancelled
    m.ouvrir->click(); // blanks only
    QCOMPARE(b.etat.FichierMagneto, QStringLiteral("Magneto.mag"));
    QCOMPARE(m.NbEnreg, 1);
    m.ouvrir->click();
    QCOMPARE(b.etat.FichierMagneto, b.bac.chemin("autre.mag"));
    QCOMPARE(m.NbEnreg, 4);
    QCOMPARE(m.ProgressBar1->toolTip(), QStringLiteral("Enreg : 1/4"));
    // While each dialog was open the recorder was not kept on top; afterwards it is again.
    QCOMPARE(dialogues.dessus, QList<bool>({false, false, false}));
    QVERIFY(m.gardeDessus());
    QCOMPARE(dialogues.vus.size(), 3);
    QCOMPARE(dialogues.vus[0].genre, QStringLiteral("ouvrir"));
    QCOMPARE(dialogues.vus[0].titre, QStringLiteral("Sélection du fichier de sauvegarder ..."));
    QVERIFY(dialogues.vus[0].filtre.contains("*.mag"));
    // The dialog starts in the sandbox folder and filters on *.mag.
    QCOMPARE(QDir(dialogues.vus[0].dossier), QDir(b.bac.dossier()));
}

void TestFrmMagneto::rienNEstEcrit() {
    Banc b;
    // A pupil under evaluation: the boards write records while an evaluation
    // runs, but never on replay.
    NouvelleFiche(b.etat.myEleve, "Durand", "Alice", "CE1", "");
    QVERIFY(AjouterEleve(b.etat));
    QVERIFY(LireEleve(b.etat, 1));
    b.etat.definirEleveCourant(1);
    b.etat.demarrerEvaluation(true);
    // A known count, so any statistics update during replay would show.
    Reglages::ecrire("Statistiques", "NbOperation", qint64(41));
    QFile serie(b.bac.chemin("Geometrie.exs"));
    QVERIFY(serie.open(QIODevice::WriteOnly));
    serie.write(polyligne({{4, 4}, {5, 4}, {5, 5}}).encoder());
    serie.close();
    // Addition, division, multiplication, symmetry and projection records, so every kind of board
    // replays.
    ecrire(b.bac.chemin("Magneto.mag"),
           {poseAddition(0, 345, 278), enreg(1, 1, 3, {}, 2, 3), poseDivision(5, 7, 123),
            enreg(4, 1, 8, {7, 123, 0, 0, 0, 2}, 9, 4), enreg(3, 3, 9, {12, 34, 0, 0, 0, 0}),
            enreg(5, 3, 10, {0, 0, 0, 0, 1, 0}), enreg(5, 1, 12, {800, 800, 1000, 800, 1, 0}),
            enreg(6, 3, 13, {0, 0, 0, 0, 1, 0}), poseAddition(14, 1, 2)});
    const auto avant = empreintes(b.bac.dossier());
    // The pupil file is in the snapshot, so an evaluation record written to it would show.
    QVERIFY(avant.contains(b.bac.chemin("Eleves.dat")));
    b.magneto = frmMagneto::ProjeterSession(b.etat, nullptr);
    frmMagneto& m = *b.magneto;
    // More presses than there are records, then back, forward twice and a jump.
    for (int i = 0; i < 10; ++i)
        m.lecture->click();
    m.gauche->click();
    m.droite->click();
    m.droite->click();
    m.RecordPos->setText("6");
    m.RecordPos_LostFocus();
    QCOMPARE(m.enregistrementAffiche(), 6);
    m.close();
    QCOMPARE(Reglages::lireNombre("Statistiques", "NbOperation", 0), 41.0);
    QCOMPARE(empreintes(b.bac.dossier()), avant);
}

// Carries written on the addition board are recorded as carry records (Action
// 2), the posed record saying that the cells were shown; the replay shows the
// carries in the same cells, and an empty one again as empty.
void TestFrmMagneto::retenuesEnregistreesEtRejouees() {
    Banc b;
    // Carry cells are on while the board records.
    Parametres::ecrireCasesRetenues(true);
    b.etat.setEnregistrement(true);
    // The draw function returns these values in turn; the first makes the board's first operand
    // 478, as checked below.
    const QList<double> tirages{(478 + 0.5) / 999, (385 + 0.5) / 999};
    auto i = std::make_shared<int>(0);
    // The counter is shared, so the copied lambda moves on at each call.
    definirHasardCalcul([tirages, i] { return tirages[(*i)++ % 2]; });
    Reglages::ecrire("Démarrage", "Hasard", "2");
    {
        // The board lives in this block, so it is gone before recording is switched off and the
        // file is read.
        frmAddition p(b.etat);
        QCOMPARE(p.calcul().Operandes[0], 478.0);
        p.retenue_dropped(1, "1");
        p.resultat_dropped(10, "3");
        p.retenue_dropped(2, "2");
        // Dropping "C" erases carry 2, which the file records as value 10.
        p.retenue_dropped(2, "C");
        p.resultat_dropped(9, "6");
    }
    definirHasardCalcul({});
    b.etat.setEnregistrement(false);
    QFile f(b.bac.chemin("Magneto.mag"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    f.close();
    // Six records: the posed one, then the five drops in order.
    QCOMPARE(octets.size(), 6 * EnregMagneto::Taille);
    QList<EnregMagneto> r;
    for (int k = 0; k < 6; ++k)
        r << EnregMagneto::decoder(octets.mid(k * EnregMagneto::Taille, EnregMagneto::Taille));
    QCOMPARE(r[0].Action, quint8(3));
    QCOMPARE(r[0].Valeur, qint16(1)); // the carry cells were shown
    const QList<std::array<int, 3>> attendus{
        {2, 1, 1}, {1, 10, 3}, {2, 2, 2}, {2, 2, 10}, {1, 9, 6}}; // 10: the carry erased
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(int(r[k + 1].Action), attendus[k][0]);
        QCOMPARE(int(r[k + 1].Position), attendus[k][1]);
        QCOMPARE(int(r[k + 1].Valeur), attendus[k][2]);
        QCOMPARE(r[k + 1].Operande[0], 478.0);
    }
    // Replayed with the parameter off: the posed record decides.
    Parametres::ecrireCasesRetenues(false);
    b.magneto = frmMagneto::ProjeterSession(b.etat, nullptr);
    frmMagneto& m = *b.magneto;
    auto* a = b.planche<frmAddition>(1);
    QVERIFY(a);
    QVERIFY(a->retenue(1)->isEnabled() && a->retenue(2)->isEnabled());
    // Before the carry record replays, carry 1 shows Petit + 10, the same image the last check
    // reads after the erase.
    QCOMPARE(imageCase(a, "retenue", 1), int(Petit) + 10);
    m.lecture->click(); // record 1 again
    m.lecture->click();
    QCOMPARE(imageCase(a, "retenue", 1), int(Petit) + 1);
    m.lecture->click();
    QCOMPARE(imageCase(a, "resultat", 10), int(Petit) + 3);
    m.lecture->click();
    QCOMPARE(imageCase(a, "retenue", 2), int(Petit) + 2);
    m.lecture->click();
    QCOMPARE(imageCase(a, "retenue", 2), int(Petit) + 10);
    // Replaying the answers counted no error.
    QCOMPARE(a->calcul().NbErreur, 0);
}

// A file written before the carry cells (posed records with Valeur 0, no
// carry record) replays as it did, the parameter on or off: no carry cell,
// the answers in their cells.
void TestFrmMagneto::ancienFichierSansRetenues() {
    Banc b;
    // The parameter is on, yet the posed records with Valeur 0 keep every carry cell disabled.
    Parametres::ecrireCasesRetenues(true);
    frmMagneto& m =
        b.projeter({poseAddition(0, 345, 278), enreg(1, 1, 4, {}, 8, 6), enreg(1, 1, 8, {}, 9, 2)});
    auto* a = b.planche<frmAddition>(1);
    QVERIFY(a);
    // All eleven carry cells are disabled.
    for (int i = 0; i < 11; ++i)
        QVERIFY(!a->retenue(i)->isEnabled());
    m.lecture->click();
    m.lecture->click();
    // Position 8 with value 6 fills resultat cell 8.
    QCOMPARE(imageCase(a, "resultat", 8), int(Petit) + 6);
    m.lecture->click();
    QCOMPARE(imageCase(a, "resultat", 9), int(Petit) + 2);
}

// QTEST_MAIN, since these tests show real windows.
QTEST_MAIN(TestFrmMagneto)
#include "tst_frmMagneto.moc"
