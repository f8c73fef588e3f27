// The geometry boards opened by the start-up line as by the menu, and the
// figure editor kept above the boards.
#include "Bac.h"
#include "FormesEssai.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "core/Feuilles.h"
#include "geometry/frmEditExercice.h"
#include "geometry/frmEditForm.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Symetrie.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {
// Muet discards every sound; init installs it before each test and cleanup removes it after.
struct Muet : SortieSon {
    void jouer(const QString&) override {}
};

// What a pupil sees of the posed figure: the shown model slots.
QList<QLineF> posee(const PlancheGeometrie& p) {
    QList<QLineF> r;
    const Tableau& t = p.tableau();
    // Slots are scanned from PremierModele up to, but not including, PremierAttendu, and only
    // visible lines are kept.
    for (int i = Tableau::PremierModele; i < Tableau::PremierAttendu; ++i)
        if (t.Line1[size_t(i)].visible) r << t.Line1[size_t(i)].ligne;
    return r;
}
} // namespace

class TestGeometrieDemarrage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // pauseDessin is set to 0 once, before any test runs.
    void initTestCase() { PlancheGeometrie::pauseDessin = 0; }
    void init() { installerSortieSon(&m_muet); }
    void cleanup() {
        installerSortieSon(nullptr);
        // Posted deletions are flushed so that windows closed in one test are gone before the next
        // test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void commeLeMenu_data();
    void commeLeMenu();
    void editeurDeFiguresAuDessus();

private:
    Muet m_muet;
};

void TestGeometrieDemarrage::commeLeMenu_data() {
    QTest::addColumn<int>("module");
    // The module number is given to "/M:"; 5 opens frmSymetrie and 6 opens frmProjection.
    QTest::newRow("symétrie") << 5;
    QTest::newRow("projection") << 6;
}

void TestGeometrieDemarrage::commeLeMenu() {
    // A first figure under the projection board's model picture, of no kind.
    QFETCH(int, module);
    const QString nom =
        module == 5 ? QStringLiteral("frmSymetrie") : QStringLiteral("frmProjection");
    const char* commande = module == 5 ? "mnuSymetrie" : "mnuProjection";
    QList<QLineF> parMenu;
    // The menu pass runs first and records the posed figure; the start-up pass, with a fresh Bac
    // and window, must show the same figure.
    for (bool demarrage : {false, true}) {
        Bac bac;
        DialoguesScriptes dlg;
        // Each pass writes the same two-figure series to Geometrie.exs, so both openings start
        // from identical data.
        ecrireSerie(bac.chemin("Geometrie.exs"),
                    {polyligne({{1, 1}, {2, 1}, {3, 1}, {3, 2}}), polyligne(Ell)});
        Etat etat;
        frmMain w(etat);
        brancherFenetres(w);
        if (demarrage)
            w.Form_Load(QStringLiteral("/M:%1").arg(module));
        else
            w.action(commande)->trigger();
        auto* p = qobject_cast<PlancheGeometrie*>(Feuille(nom));
        QVERIFY(p);
        // The clock of the end message runs from the opening.
        QVERIFY(p->HeureDepart.isValid());
        // HeureDepart must be set when the board opens, within five seconds of the check.
        QVERIFY(p->HeureDepart.secsTo(QDateTime::currentDateTime()) < 5);
        QVERIFY(!p->tableau().tracer);
        QVERIFY(!p->Consigne->isHidden());
        if (demarrage)
            QCOMPARE(posee(*p), parMenu);
        else
            parMenu = posee(*p);
        // Requiring a non-empty figure keeps the two passes from matching on two empty lists.
        QVERIFY(!parMenu.isEmpty());
    }
}

void TestGeometrieDemarrage::editeurDeFiguresAuDessus() {
    Bac bac;
    DialoguesScriptes dlg;
    ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(Ell)});
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    w.show();
    // The figure editor is opened first, then the projection board, then the series editor, which
    // then brings the board forward.
    w.action("mnuEditFigure")->trigger();
    w.action("mnuProjection")->trigger();
    // The series editor brings its board forward, then again a second later.
    w.action("mnuGestExo")->trigger();
    auto* series = qobject_cast<frmEditExercice*>(Feuille("frmEditExercice"));
    QVERIFY(series);
    // Timer1_Timer is called directly in place of waiting a second, and processEvents lets the
    // stacking settle.
    series->Timer1_Timer();
    QCoreApplication::processEvents();
    // StackingOrder lists sub-windows from bottom to top, so last() is the window shown on top.
    const QList<QMdiSubWindow*> pile = w.zone()->subWindowList(QMdiArea::StackingOrder);
    QVERIFY(pile.size() >= 2);
    QVERIFY(pile.last()->widget());
    QCOMPARE(pile.last()->widget()->objectName(), QStringLiteral("frmEditForm"));
    QCOMPARE(pile.last()->widget()->accessibleName(), QStringLiteral("Création de figure..."));
    // "Fermer" takes its frame along: no empty frame stays above the board.
    auto* editeur = qobject_cast<frmEditForm*>(pile.last()->widget());
    QVERIFY(editeur);
    QTest::mouseClick(editeur->Command2, Qt::LeftButton);
    // After the deferred deletion is flushed, every remaining sub-window must hold a widget, and
    // none may be the figure editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    for (QMdiSubWindow* sw : w.zone()->subWindowList())
        QVERIFY(sw->widget() && sw->widget()->objectName() != QLatin1String("frmEditForm"));
    series->close();
}

QTEST_MAIN(TestGeometrieDemarrage)
#include "tst_geometrie_demarrage.moc"
