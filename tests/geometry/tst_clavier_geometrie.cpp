/*
 * Drives a symmetry board from the keyboard and checks that arrows, Space and Enter move a grid
 * cursor and draw, judge and record just what mouse clicks on the same grid points do.
 * BancGeometrie builds each board with a two-figure series, recording on and a speech sink. Its
 * etatVisible flattens the visible strokes, the answer line, the area's description and every
 * record into strings, so a keyboard run and a mouse run can be compared as two lists. Other cases
 * check when the cursor hides, that Enter poses the next figure, and which instruction is spoken
 * with sound on or off.
 */
#include "Bac.h"
#include "FormesEssai.h"
#include "ParoleNotes.h"

#include "core/Etat.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Symetrie.h"
#include "media/Parole.h"
#include "platform/Reglages.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// A symmetry board on a series of two "L"s, recorded, "Son" on or off.
struct BancGeometrie {
    // Members are built in declaration order and destroyed in reverse, so the folder exists before
    // etat and the board use it and outlives them.
    Bac bac;
    Etat etat;
    ParoleNotes parole;
    // A QPointer goes null if the board is deleted elsewhere, and the destructor's delete of a
    // null pointer then does nothing.
    QPointer<frmSymetrie> planche;

    // The speech sink, the "Son" setting, recording and the series file are all in place before
    // the board is built, since consigneDite finds the instruction already said once right after
    // construction.
    explicit BancGeometrie(bool son = true) {
        installerSortieParole(&parole);
        // Stored as "1" or "0"; sansSonRienNEstDit builds with false and expects the loudspeaker
        // button disabled and nothing said.
        Reglages::ecrire("Démarrage", "Son", son ? "1" : "0");
        etat.setEnregistrement(true);
        // Two figures in the series, so entreePasseALaFigureSuivante and consigneDite can reach
        // exercise 2.
        ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(Ell), polyligne(Ell, 1)});
        planche = new frmSymetrie(etat);
        planche->Option2_Click();
    }
    // The board goes first, while parole is still installed; the sink is detached before parole
    // itself is destroyed.
    ~BancGeometrie() {
        delete planche.data();
        installerSortieParole(nullptr);
    }
    frmSymetrie& p() { return *planche; }
    void touche(Qt::Key t) { QTest::keyClick(planche->Picture1, t); }
    // The arrows that take the cursor to a grid point.
    void allerA(QPoint cible) {
        // Horizontal first, then vertical, one grid step per arrow; the target must be a grid
        // point inside the grid, or a loop never reaches it since the cursor stops at the edges.
        while (p().curseur().x() < cible.x())
            touche(Qt::Key_Right);
        while (p().curseur().x() > cible.x())
            touche(Qt::Key_Left);
        while (p().curseur().y() < cible.y())
            touche(Qt::Key_Down);
        while (p().curseur().y() > cible.y())
            touche(Qt::Key_Up);
    }
    // What the pupil and the recording see of the drawing.
    QStringList etatVisible() {
        QStringList l;
        const Tableau& t = p().tableau();
        // Only slots from PremierAttendu on, each visible one giving "vu i".
        for (int i = Tableau::PremierAttendu; i < Tableau::NbSlots; ++i)
            if (t.Line1[size_t(i)].visible) l << QStringLiteral("vu %1").arg(i);
        const QLineF r = t.LineResponse.ligne;
        l << QStringLiteral("reponse %1 %2 %3 %4 %5 %6")
                 .arg(r.x1())
                 .arg(r.y1())
                 .arg(r.x2())
                 .arg(r.y2())
                 .arg(t.LineResponse.visible)
                 .arg(t.TraitEnCours)
          << QStringLiteral("fini %1 %2").arg(t.fini()).arg(t.NbPoint)
          << "zone " + p().Picture1->accessibleDescription();
        // Every record is read back through LireMagneto into Magneto(etat), so the list also
        // compares what was recorded: module, action and the first five operands.
        for (int i = 1; i <= NbMagneto(etat); ++i) {
            LireMagneto(etat, i);
            const EnregMagneto& m = Magneto(etat);
            l << QStringLiteral("enreg %1 %2 %3 %4 %5 %6 %7")
                     .arg(m.Module)
                     .arg(m.Action)
                     .arg(m.Operande[0])
                     .arg(m.Operande[1])
                     .arg(m.Operande[2])
                     .arg(m.Operande[3])
                     .arg(m.Operande[4]);
        }
        return l;
    }
};

// A mouse click on the drawing area a little off a grid point.
void clic(PlancheGeometrie& p, QPoint unites) {
    // The offset of (9, -7) units puts the click near, not on, the grid point;
    // laSourisCacheLeCurseur shows such a click landing the cursor exactly on the point.
    const QPointF px = p.Picture1->versPixels(QPointF(unites) + QPointF(9, -7));
    // Press and release are sent straight to the area, so no window has to be shown; the release
    // carries no button held.
    QMouseEvent appui(QEvent::MouseButtonPress, px, p.Picture1->mapToGlobal(px), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.Picture1, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, px, p.Picture1->mapToGlobal(px), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p.Picture1, &relache);
}

QString point(QPoint p) {
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

} // namespace

class TestClavierGeometrie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PlancheGeometrie::pauseDessin = 0; }
    // Runs deleteLater deletions after each test so that no object from one test's board outlives
    // that test.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void deplacements_data();
    void deplacements();
    void figureAuClavierCommeALaSouris_data();
    void figureAuClavierCommeALaSouris();
    void entreePasseALaFigureSuivante();
    void laSourisCacheLeCurseur();
    void leRejeuCacheLeCurseur();
    void consigneDite();
    void consigneDeLaProjection();
    void sansSonRienNEstDit();
};

// The cursor starts in the middle of the grid and moves one grid step per
// arrow, never off the grid.
void TestClavierGeometrie::deplacements_data() {
    QTest::addColumn<QList<int>>("touches");
    QTest::addColumn<QString>("arrivee");
    QTest::newRow("none") << QList<int>{} << "3600,2000";
    // From 3600,2000 one of each arrow nets one step right and one down, 200 units each:
    // 3800,2200. Twenty left stop at 0, twenty right at 7200, twelve up at 0, twelve down at 4200.
    QTest::newRow("one of each") << QList<int>{Qt::Key_Left,  Qt::Key_Up,   Qt::Key_Right,
                                               Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}
                                 << "3800,2200";
    QTest::newRow("left edge") << QList<int>(20, Qt::Key_Left) << "0,2000";
    QTest::newRow("right edge") << QList<int>(20, Qt::Key_Right) << "7200,2000";
    QTest::newRow("top edge") << QList<int>(12, Qt::Key_Up) << "3600,0";
    QTest::newRow("bottom edge") << QList<int>(12, Qt::Key_Down) << "3600,4200";
    QTest::newRow("other keys") << QList<int>{Qt::Key_A, Qt::Key_5, Qt::Key_Tab} << "3600,2000";
}

void TestClavierGeometrie::deplacements() {
    QFETCH(QList<int>, touches);
    QFETCH(QString, arrivee);
    BancGeometrie b;
    QVERIFY(!b.p().curseurVisible());
    const QStringList avant = b.etatVisible();
    for (int t : touches)
        b.touche(Qt::Key(t));
    QCOMPARE(point(b.p().curseur()), arrivee);
    // The cursor shows after any arrow; the only row with other keys starts with Key_A and leaves
    // it hidden.
    QCOMPARE(b.p().curseurVisible(), !touches.isEmpty() && touches[0] != Qt::Key_A);
    // Moving draws nothing.
    QCOMPARE(b.etatVisible(), avant);
}

// Space (or Enter) at the cursor starts a segment and ends it exactly as mouse
// clicks on the same grid points do: the same answer, judging and records.
void TestClavierGeometrie::figureAuClavierCommeALaSouris_data() {
    QTest::addColumn<int>("touche");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
}

void TestClavierGeometrie::figureAuClavierCommeALaSouris() {
    QFETCH(int, touche);
    const QList<QPoint> m = miroirs(Ell, 0);
    // One wrong segment, then the three strokes still hidden, one click per end.
    const QList<QPoint> clics{
        QPoint(200, 200), QPoint(400, 200), m[1], m[2], m[2], m[3], m[3], m[4]};
    QStringList parClavier;
    {
        BancGeometrie k;
        for (int i = 0; i < clics.size(); ++i) {
            k.allerA(clics[i]);
            k.touche(Qt::Key(touche));
            // Presses alternate: i = 0 opens the wrong segment at 200,200, i = 1 closes it at
            // 400,200, and so on.
            QCOMPARE(k.p().tableau().TraitEnCours, i % 2 == 0);
        }
        QVERIFY(k.p().tableau().fini());
        QVERIFY(k.p().curseurVisible());
        // Taken inside the block, so the keyboard bench is torn down before the mouse bench is
        // built.
        parClavier = k.etatVisible();
    }
    BancGeometrie s;
    for (const QPoint c : clics)
        clic(s.p(), c);
    QVERIFY(s.p().tableau().fini());
    // Equal lists mean the same visible strokes, answer line, area description and records.
    QCOMPARE(parClavier, s.etatVisible());
}

void TestClavierGeometrie::entreePasseALaFigureSuivante() {
    BancGeometrie b;
    const QList<QPoint> m = miroirs(Ell, 0);
    // The three hidden strokes as six presses of Space, which finishes the figure.
    for (const QPoint c : {m[1], m[2], m[2], m[3], m[3], m[4]}) {
        b.allerA(c);
        b.touche(Qt::Key_Space);
    }
    QVERIFY(b.p().tableau().fini());
    QVERIFY(b.p().NouvelExo->isEnabled());
    // On a finished figure, Enter poses the next one and hides NouvelExo.
    b.touche(Qt::Key_Return);
    QCOMPARE(b.p().tableau().NumExo, 2);
    QVERIFY(!b.p().tableau().fini());
    QVERIFY(b.p().NouvelExo->isHidden());
}

// A mouse press puts the cursor on the pressed grid point, hidden; the next
// arrow goes on from there.
void TestClavierGeometrie::laSourisCacheLeCurseur() {
    BancGeometrie b;
    b.touche(Qt::Key_Left);
    QVERIFY(b.p().curseurVisible());
    // The off-grid click lands the cursor on 1000,800 and hides it; the next right arrow gives
    // 1200,800.
    clic(b.p(), QPoint(1000, 800));
    QVERIFY(!b.p().curseurVisible());
    QCOMPARE(point(b.p().curseur()), QString("1000,800"));
    b.touche(Qt::Key_Right);
    QCOMPARE(point(b.p().curseur()), QString("1200,800"));
    QVERIFY(b.p().curseurVisible());
}

// A replayed answer is drawn without the keyboard's cursor.
void TestClavierGeometrie::leRejeuCacheLeCurseur() {
    BancGeometrie b;
    b.touche(Qt::Key_Down);
    QVERIFY(b.p().curseurVisible());
    const QList<QPoint> m = miroirs(Ell, 0);
    // A replay draws the segment m[1]–m[2] from recorded coordinates; afterwards the board counts
    // 2 found strokes and no cursor.
    b.p().AfficheMagneto(m[1].x(), m[1].y(), m[2].x(), m[2].y());
    QVERIFY(!b.p().curseurVisible());
    QCOMPARE(b.p().tableau().trouves(), 2);
}

// The instruction is said once for each figure posed; the loudspeaker says it again.
void TestClavierGeometrie::consigneDite() {
    BancGeometrie b;
    const QString consigne("Trace la symétrie du dessin ci-dessus.");
    // Building the bench poses figure 1 and says the instruction once.
    QCOMPARE(b.parole.dits, QStringList{consigne});
    QVERIFY(b.p().Ecouter->isEnabled());
    b.p().Ecouter->click();
    QCOMPARE(b.parole.dits, (QStringList{consigne, consigne}));
    const QList<QPoint> m = miroirs(Ell, 0);
    for (const QPoint c : {m[1], m[2], m[2], m[3], m[3], m[4]})
        clic(b.p(), c);
    // Finishing the figure says nothing more; only NouvelExo posing figure 2 says it a third time.
    QCOMPARE(b.parole.dits.size(), 2);
    b.p().NouvelExo->click();
    QCOMPARE(b.parole.dits, (QStringList{consigne, consigne, consigne}));
}

void TestClavierGeometrie::consigneDeLaProjection() {
    BancGeometrie b;
    // Cleared so only what the projection board says on construction is checked.
    b.parole.dits.clear();
    QPointer<frmProjection> p = new frmProjection(b.etat);
    QCOMPARE(b.parole.dits, QStringList{"Continue le dessin ci-dessus."});
    delete p.data();
}

void TestClavierGeometrie::sansSonRienNEstDit() {
    BancGeometrie b(false);
    QVERIFY(!b.p().Ecouter->isEnabled());
    // The disabled button cannot be clicked, so the slot is called directly; it still says
    // nothing.
    b.p().Ecouter_clicked();
    const QList<QPoint> m = miroirs(Ell, 0);
    for (const QPoint c : {m[1], m[2], m[2], m[3], m[3], m[4]})
        clic(b.p(), c);
    b.p().NouvelExo->click();
    QCOMPARE(b.p().tableau().NumExo, 2);
    QVERIFY(b.parole.dits.isEmpty());
}

QTEST_MAIN(TestClavierGeometrie)
#include "tst_clavier_geometrie.moc"
