/*
 * Tests the geometry editors opened from the main menu, each test building a main window in a
 * sandbox with scripted dialogs and sound sent to a silent output. One test triggers the figure
 * editor twice and counts MDI subwindows named frmEditForm, expecting exactly one. The other opens
 * the series editor, checks the symmetry board is in tracing mode, then triggers the board's own
 * command and expects the editor gone and tracing off.
 */
#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "core/Feuilles.h"
#include "geometry/PlancheGeometrie.h"
#include "geometry/frmEditExercice.h"
#include "geometry/frmSymetrie.h"
#include "media/Medias.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace tv;

namespace {
// Sound output that plays nothing, installed before each test and removed after it.
struct Muet : SortieSon {
    void jouer(const QString&) override {}
};
} // namespace

// The geometry editors from the main menu.
class TestEditeursGeometrie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PlancheGeometrie::pauseDessin = 0; }
    void init() { installerSortieSon(&m_muet); }
    void cleanup() {
        installerSortieSon(nullptr);
        // Runs pending deleteLater requests so windows closed in one test are destroyed before the
        // next builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void editeurDeFiguresUneSeuleFois();
    void editeurDeSeriesAvecLaPlancheEnModeTracer();

private:
    Muet m_muet;
};

void TestEditeursGeometrie::editeurDeFiguresUneSeuleFois() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    QVERIFY(w.action("mnuEditFigure")->isEnabled());
    w.action("mnuEditFigure")->trigger();
    QVERIFY(IndexFeuille("frmEditForm") > 0);
    // A second trigger must reuse the open editor, not add another subwindow.
    w.action("mnuEditFigure")->trigger();
    int editeurs = 0;
    for (QMdiSubWindow* sw : w.zone()->subWindowList())
        editeurs += sw->widget() && sw->widget()->objectName() == QLatin1String("frmEditForm");
    QCOMPARE(editeurs, 1);
}

void TestEditeursGeometrie::editeurDeSeriesAvecLaPlancheEnModeTracer() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain w(etat);
    brancherFenetres(w);
    w.action("mnuGestExo")->trigger();
    auto* editeur = qobject_cast<frmEditExercice*>(Feuille("frmEditExercice"));
    QVERIFY(editeur);
    QVERIFY(editeur->isWindow());
    auto* s = qobject_cast<frmSymetrie*>(Feuille("frmSymetrie"));
    QVERIFY(s);
    QVERIFY(s->tableau().tracer);
    QVERIFY(!s->Combo1->isHidden());
    // The board's menu command closes the editor first: the board is then the
    // pupil's again.
    w.action("mnuSymetrie")->trigger();
    // The editor is closed through deferred deletion, so it must be flushed before checking its
    // index is 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(IndexFeuille("frmEditExercice"), 0);
    s = qobject_cast<frmSymetrie*>(Feuille("frmSymetrie"));
    QVERIFY(s);
    QVERIFY(!s->tableau().tracer);
}

QTEST_MAIN(TestEditeursGeometrie)
#include "tst_editeurs_geometrie.moc"
