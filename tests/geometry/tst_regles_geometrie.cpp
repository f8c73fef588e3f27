/*
 * Tests the geometry rules without any window. They cover mirror images about the three axes,
 * snapping a pointer to the grid, matching an answer to an expected segment, duration text, model
 * picture layout and centring. The rest exercise the Tableau slot model for symmetry and
 * projection. Each Tableau test builds a figure with polyligne and poses it in board order. It
 * then feeds pointer events and juger verdicts, checking Line1 slots, NbPoint and fini. The last
 * test writes entries through EcrireMagnetoGeometrie and reads them back from the recorder.
 */
#include "Bac.h"

#include "core/Etat.h"
#include "geometry/model/MagnetoGeometrie.h"
#include "geometry/model/Regles.h"
#include "geometry/model/Symetrie.h"
#include "geometry/model/Tableau.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QtTest>

using namespace tv;
using namespace tv::geo;
using namespace tv::test;

namespace {

// A figure from a list of grid points: the starting point, then one stroke to
// each following point.
Forme polyligne(const QList<QPoint>& points, int axe = 0) {
    // points[0] is read unconditionally, so the list must hold at least one point. Ligne[0] is the
    // start as a zero-length segment, and NbLignes counts points: three points give NbLignes 3 but
    // only two real strokes.
    Forme f;
    f.Axe = qint16(axe);
    f.NbLignes = qint16(points.size());
    f.Ligne[0] = {qint16(points[0].x()), qint16(points[0].y()), qint16(points[0].x()),
                  qint16(points[0].y())};
    for (int k = 1; k < points.size(); ++k)
        f.Ligne[size_t(k)] = {qint16(points[k - 1].x()), qint16(points[k - 1].y()),
                              qint16(points[k].x()), qint16(points[k].y())};
    return f;
}

// Posed like the symmetry board's "Tester": model, hidden expected image, the
// first nLigne expected segments given.
void poserSymetrie(Tableau& t, const Forme& f, int nLigne) {
    // The order matters: set the form, draw the axis, draw the form, then poser hides the expected
    // image and shows the first nLigne strokes.
    t.geometrie().forme = f;
    t.RedrawLaxe();
    t.DrawForm(true);
    t.poser(nLigne);
}

// A drag from grid point a to grid point b with the left button.
QLineF tracer(Tableau& t, QPoint a, QPoint b) {
    // The first event fixes the start and the second ends the drag. Only a Fin gesture is judged,
    // but the answer line is returned either way.
    t.pointeur(a, true, false);
    const Tableau::Evenement e = t.pointeur(b, true, false);
    if (e.geste == Tableau::Geste::Fin) t.juger(e.reponse);
    return e.reponse;
}

} // namespace

class TestReglesGeometrie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void regleDesAxes_data();
    void regleDesAxes();
    void axeDiagonalEgaleLaFormule();
    void proximite_data();
    void proximite();
    void correspondance_data();
    void correspondance();
    void duree_data();
    void duree();
    void boiteModele_data();
    void boiteModele();
    void centrerForme();
    void sixSegmentsAvecNLigneUn();
    void reponsesInverseesEtRetracees();
    void reponseFausseResteRouge();
    void figureTropGrandeNestPasDessinee();
    void projectionDepartEtAttendus();
    void tracerLeModele();
    void repriseDUneReponse();
    void enregistrements();
};

void TestReglesGeometrie::regleDesAxes_data() {
    QTest::addColumn<int>("axe");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("image");
    // Axis 0 maps x to 7200 − x: 1000 becomes 6200 and 1400 becomes 5800. The 45° row takes (3000,
    // 2000) to (3600, 1400).
    QTest::newRow("vertical, début") << 0 << QPoint(1000, 600) << QPoint(6200, 600);
    QTest::newRow("vertical, fin") << 0 << QPoint(1400, 600) << QPoint(5800, 600);
    QTest::newRow("135°") << 1 << QPoint(1000, 600) << QPoint(5200, 4800);
    QTest::newRow("45°") << 2 << QPoint(3000, 2000) << QPoint(3600, 1400);
}

void TestReglesGeometrie::regleDesAxes() {
    QFETCH(int, axe);
    QFETCH(QPoint, point);
    QFETCH(QPoint, image);
    QCOMPARE(miroir(axe, point), image);
    // The image of the image is the point again.
    QCOMPARE(miroir(axe, image), point);
    // And the axis line passes half-way between them.
    const QLineF a = ligneAxe(axe);
    // The cross product of the axis direction with the vector from the axis start to the midpoint
    // is zero only when the midpoint is on the axis line.
    const QPointF milieu = (QPointF(point) + QPointF(image)) / 2;
    const QPointF d = a.p2() - a.p1();
    const double croix = d.x() * (milieu.y() - a.y1()) - d.y() * (milieu.x() - a.x1());
    QCOMPARE(croix, 0.0);
}

void TestReglesGeometrie::axeDiagonalEgaleLaFormule() {
    // Checks all 37 × 22 grid points of the board against the formula; for example (1000, 600)
    // maps to (5200, 4800), matching the 135° row.
    for (int x = 0; x <= 7200; x += 200)
        for (int y = 0; y <= 4200; y += 200)
            QCOMPARE(miroir(Droite, QPoint(x, y)), QPoint(5800 - y, 5800 - x));
}

void TestReglesGeometrie::proximite_data() {
    QTest::addColumn<QPointF>("pointeur");
    QTest::addColumn<bool>("proche");
    QTest::addColumn<QPoint>("point");
    // In these rows, 45 units past a grid point is still near and 46 is not. When not near, C is
    // the grid point at or below the pointer, as 1250 gives 1200 and 1169 gives 1000.
    QTest::newRow("x 1175") << QPointF(1175, 570) << true << QPoint(1200, 600);
    QTest::newRow("x 1250") << QPointF(1250, 570) << false << QPoint(1200, 600);
    QTest::newRow("45 après") << QPointF(1245, 645) << true << QPoint(1200, 600);
    QTest::newRow("46 après") << QPointF(1246, 600) << false << QPoint(1200, 600);
    QTest::newRow("31 avant") << QPointF(1169, 600) << false << QPoint(1000, 600);
}

void TestReglesGeometrie::proximite() {
    QFETCH(QPointF, pointeur);
    QFETCH(bool, proche);
    QFETCH(QPoint, point);
    const PointGrille g = situer(pointeur);
    QCOMPARE(g.proche, proche);
    QCOMPARE(g.C, point);
}

void TestReglesGeometrie::correspondance_data() {
    QTest::addColumn<QLineF>("reponse");
    QTest::addColumn<bool>("juste");
    // The rows allow up to 20 units on every coordinate, in either drawing direction. Twenty-one
    // on any single coordinate fails, and a zero-length answer fails.
    const QLineF s(1000, 600, 1400, 800);
    QTest::newRow("exacte") << s << true;
    QTest::newRow("inversée") << QLineF(s.p2(), s.p1()) << true;
    QTest::newRow("20 partout") << QLineF(1020, 580, 1380, 820) << true;
    QTest::newRow("inversée, 20 partout") << QLineF(1420, 820, 980, 580) << true;
    QTest::newRow("21 sur x1") << QLineF(1021, 600, 1400, 800) << false;
    QTest::newRow("21 sur y2") << QLineF(1000, 600, 1400, 821) << false;
    QTest::newRow("une extrémité") << QLineF(1000, 600, 1000, 600) << false;
}

void TestReglesGeometrie::correspondance() {
    QFETCH(QLineF, reponse);
    QFETCH(bool, juste);
    QCOMPARE(correspond(reponse, QLineF(1000, 600, 1400, 800)), juste);
}

void TestReglesGeometrie::duree_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("texte");
    // 257 400 ms is 4 min 17.4 s; the fraction is dropped. 3 723 000 ms is 3600 + 120 + 3 seconds.
    QTest::newRow("4 min 17 s") << qint64(257'400) << "00:04:17";
    QTest::newRow("1 h 2 min 3 s") << qint64(3'723'000) << "01:02:03";
    QTest::newRow("rien") << qint64(0) << "00:00:00";
}

void TestReglesGeometrie::duree() {
    QFETCH(qint64, ms);
    QFETCH(QString, texte);
    QCOMPARE(geo::duree(ms), texte);
}

void TestReglesGeometrie::boiteModele_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("z");
    QTest::addColumn<double>("gauche");
    QTest::addColumn<double>("haut");
    QTest::addColumn<int>("cote");
    // Zoom 2 doubles both the offsets and, roughly, the side of the picture (66 becomes 133).
    QTest::newRow("4 x 3, normale") << 4 << 3 << 1 << 20.0 << 24.0 << 66;
    QTest::newRow("4 x 3, double") << 4 << 3 << 2 << 40.0 << 48.0 << 133;
    QTest::newRow("5 x 4, normale") << 5 << 4 << 1 << 18.0 << 24.0 << 66;
    // (15 - 2) / 2 = 6.5 rounds to the even 6.
    QTest::newRow("6 x 2, normale") << 6 << 2 << 1 << 16.0 << 24.0 << 66;
}

void TestReglesGeometrie::boiteModele() {
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(int, z);
    QFETCH(double, gauche);
    QFETCH(double, haut);
    QFETCH(int, cote);
    // The figure is a closed triangle; its second stroke runs largeur cells along x.
    const Forme f = polyligne({{1000, 800},
                               {1000 + 200 * largeur, 800},
                               {1000 + 200 * largeur, 800 + 200 * hauteur},
                               {1000, 800}});
    const BoiteModele b = AfficherModele(f, z);
    QCOMPARE(b.cote, cote);
    QCOMPARE(b.grille.size(), 34);
    QCOMPARE(b.grille[16], QLineF(64 * z, 0, 64 * z, cote));
    QCOMPARE(b.traits.size(), 4);
    double minX = 1e9, minY = 1e9;
    for (const QLineF& l : b.traits) {
        minX = std::min({minX, l.x1(), l.x2()});
        minY = std::min({minY, l.y1(), l.y2()});
    }
    QCOMPARE(minX, gauche);
    QCOMPARE(minY, haut);
    // One board cell is 4 z pixels.
    QCOMPARE(b.traits[1].length(), 4.0 * z * largeur);
}

void TestReglesGeometrie::centrerForme() {
    // 6 cells wide, 4 high, smallest corner (400, 600).
    Forme f = polyligne({{400, 1400}, {1600, 1400}, {1600, 600}, {400, 1400}});
    // CentrerForme moves the form's own segments so their smallest corner is (200, 200). It
    // returns board positions whose smallest corner is (3000, 1600).
    const QList<QLineF> places = CentrerForme(f);
    // The buffer moves to a smallest corner at (200, 200).
    QCOMPARE(f.Ligne[0], (Segment{200, 1000, 200, 1000}));
    // The shift is (−200, −400): (1600, 1400) to (1600, 600) becomes (1400, 1000) to (1400, 200).
    // The returned places are shifted by (+2600, +1000) from the original.
    QCOMPARE(f.Ligne[2], (Segment{1400, 1000, 1400, 200}));
    QCOMPARE(places.size(), 4);
    QCOMPARE(places[2], QLineF(4200, 2400, 4200, 1600));
    double minX = 1e9, minY = 1e9;
    for (const QLineF& l : places) {
        minX = std::min({minX, l.x1(), l.x2()});
        minY = std::min({minY, l.y1(), l.y2()});
    }
    QCOMPARE(QPointF(minX, minY), QPointF(3000, 1600));
}

void TestReglesGeometrie::sixSegmentsAvecNLigneUn() {
    Etat etat;
    // Six points with NLigne 1. Slots 63 and 64 hold the model's start and first stroke, and slot
    // 101 is the given image of that stroke.
    Tableau t(Tableau::ParSymetrie, Geometrie(etat));
    const QList<QPoint> pts{{1000, 600},  {1400, 600},  {1400, 1000},
                            {1000, 1000}, {1000, 1400}, {1800, 1400}};
    poserSymetrie(t, polyligne(pts), 1);
    QVERIFY(t.Line1[101].visible);
    QVERIFY(!t.Line1[100].visible);
    QVERIFY(!t.Line1[102].visible);
    QCOMPARE(t.NbPoint, 5);
    QVERIFY(t.Line1[63].visible);
    QCOMPARE(t.Line1[64].ligne, QLineF(1000, 600, 1400, 600));
    // Mirroring (1000, 600) to (1400, 600) about axis 0 gives (6200, 600) to (5800, 600).
    QCOMPARE(t.Line1[101].ligne, QLineF(6200, 600, 5800, 600));
    // Each image stroke k that is drawn reveals slot 100 + k and lowers NbPoint to 6 − k, ending
    // at 1 when the figure is done.
    for (int k = 2; k <= 5; ++k) {
        QVERIFY(!t.fini());
        tracer(t, miroir(0, pts[k - 1]), miroir(0, pts[k]));
        QVERIFY2(t.Line1[size_t(100 + k)].visible, qPrintable(QString::number(k)));
        QCOMPARE(t.NbPoint, 6 - k);
    }
    QVERIFY(t.fini());
    QCOMPARE(t.trouves(), 5);
    // After a fully correct figure, DerniereLigne is 0 and no wrong answer is left on show.
    QCOMPARE(t.DerniereLigne, 0);
    QVERIFY(!t.LineResponse.visible);
}

void TestReglesGeometrie::reponsesInverseesEtRetracees() {
    Etat etat;
    Tableau t(Tableau::ParSymetrie, Geometrie(etat));
    const QList<QPoint> pts{{1000, 600}, {1400, 600}, {1400, 1000}, {1000, 1000}};
    // Axis 2 with nothing given: four points give NbPoint 4.
    poserSymetrie(t, polyligne(pts, 2), 0);
    QCOMPARE(t.NbPoint, 4);
    // Segment 2 drawn from its second end to its first.
    tracer(t, miroir(2, pts[2]), miroir(2, pts[1]));
    QVERIFY(t.Line1[102].visible);
    QCOMPARE(t.NbPoint, 3);
    // Drawn again: no count, and the pupil goes on from its end.
    tracer(t, miroir(2, pts[1]), miroir(2, pts[2]));
    QCOMPARE(t.NbPoint, 3);
    // The next pointer event still at the found segment's end starts there.
    QCOMPARE(t.pointeur(miroir(2, pts[2]), true, false).geste, Tableau::Geste::Debut);
    const Tableau::Evenement e = t.pointeur(miroir(2, pts[3]), true, false);
    QCOMPARE(e.geste, Tableau::Geste::Fin);
    QCOMPARE(e.reponse, QLineF(miroir(2, pts[2]), miroir(2, pts[3])));
    QVERIFY(t.juger(e.reponse));
    QCOMPARE(t.NbPoint, 2);
}

void TestReglesGeometrie::reponseFausseResteRouge() {
    Etat etat;
    Tableau t(Tableau::ParSymetrie, Geometrie(etat));
    // Three points, none given, so NbPoint starts at 3.
    poserSymetrie(t, polyligne({{1000, 600}, {1400, 600}, {1400, 1000}}), 0);
    const QLineF faux = tracer(t, QPoint(200, 200), QPoint(400, 200));
    QVERIFY(t.LineResponse.visible);
    QCOMPARE(t.LineResponse.ligne, faux);
    // The wrong answer keeps the exact line drawn, with a width of 3.
    QCOMPARE(t.LineResponse.largeur, 3);
    QCOMPARE(t.NbPoint, 3);
    QCOMPARE(t.trouves(), 0);
    // Away from any grid point nothing starts.
    QCOMPARE(t.pointeur(QPointF(1290, 1290), true, false).geste, Tableau::Geste::Rien);
    // No button held: nothing either.
    QCOMPARE(t.pointeur(QPointF(1200, 1200), false, false).geste, Tableau::Geste::Rien);
}

void TestReglesGeometrie::figureTropGrandeNestPasDessinee() {
    Etat etat;
    Tableau t(Tableau::ParSymetrie, Geometrie(etat));
    QList<QPoint> pts;
    // x alternates 200 and 400 while y climbs 100 per point.
    for (int k = 0; k < 38; ++k)
        pts.append(QPoint(200 + 200 * (k % 2), 200 + 100 * k));
    poserSymetrie(t, polyligne(pts), 1);
    QVERIFY(t.tropGrande);
    for (int i = 63; i < 201; ++i)
        QVERIFY2(!t.Line1[size_t(i)].visible, qPrintable(QString::number(i)));
    QVERIFY(t.NbPoint <= 1);
    // 37 segments still fit.
    pts.removeLast();
    // Posing again on the same Tableau clears tropGrande and draws the image as far as slot 99.
    poserSymetrie(t, polyligne(pts), 1);
    QVERIFY(!t.tropGrande);
    QVERIFY(t.Line1[99].visible);
    QCOMPARE(t.NbPoint, 36);
}

void TestReglesGeometrie::projectionDepartEtAttendus() {
    Etat etat;
    // Both NLigne values are posed in turn on the same Tableau, and each pose resets what the
    // previous one showed.
    Tableau t(Tableau::ParProjection, Geometrie(etat));
    const QList<QPoint> pts{{1000, 600}, {1400, 600}, {1400, 1000}};
    for (int nLigne : {0, 1}) {
        t.geometrie().forme = polyligne(pts);
        t.RedrawLaxe();
        t.DrawForm();
        t.montrerDepart(nLigne);
        QVERIFY(!t.Symetrie.visible);
        QVERIFY(t.Line1[63].visible);
        QCOMPARE(t.Line1[64].visible, nLigne == 1);
        if (nLigne == 1) QCOMPARE(t.Line1[64].couleur, Tableau::CouleurAttendu);
        QVERIFY(!t.Line1[65].visible);
        // Projection keeps the model's coordinates, so slot 102 holds the second stroke unchanged.
        QCOMPARE(t.Line1[102].ligne, QLineF(1400, 600, 1400, 1000));
        QCOMPARE(t.NbPoint, 3 - nLigne);
    }
    // Retracing the given stroke finds nothing new: the figure is done only
    // once the stroke still missing is drawn.
    QVERIFY(t.Line1[101].visible);
    tracer(t, {1000, 600}, {1400, 600});
    QCOMPARE(t.NbPoint, 2);
    QVERIFY(!t.fini());
    // The missing stroke drawn in reverse still finishes the figure.
    tracer(t, {1400, 1000}, {1400, 600});
    QCOMPARE(t.NbPoint, 1);
    QVERIFY(t.fini());
}

void TestReglesGeometrie::tracerLeModele() {
    Etat etat;
    Tableau t(Tableau::ParSymetrie, Geometrie(etat));
    // Editor mode on an empty form: Gomme clears the board and leaves it in tracing mode.
    t.geometrie().forme = Forme{};
    t.editeur = true;
    t.RedrawLaxe();
    t.Gomme();
    QVERIFY(t.tracer);
    t.pointeur(QPoint(1000, 600), true, false);
    t.pointeur(QPoint(1200, 600), true, false);
    // Pen lifted, a new start, then a stroke from there.
    t.pointeur(QPoint(2000, 2000), false, true);
    t.pointeur(QPoint(2200, 2000), true, false);
    // Slots 63 to 65 are filled, so IndexLigne points at 66.
    QCOMPARE(t.geometrie().IndexLigne, 66);
    QCOMPARE(t.Line1[63].ligne, QLineF(1000, 600, 1000, 600));
    QCOMPARE(t.Line1[64].ligne, QLineF(1000, 600, 1200, 600));
    QCOMPARE(t.Line1[65].ligne, QLineF(2000, 2000, 2200, 2000));
    // The image of (2000, 2000) to (2200, 2000) about axis 0 is (5200, 2000) to (5000, 2000).
    QCOMPARE(t.Line1[102].ligne, QLineF(5200, 2000, 5000, 2000));
    QVERIFY(t.Line1[102].visible);
    // Precedente hides the last stroke and Suivante shows it again.
    t.Precedente();
    QCOMPARE(t.NbPoint, 2);
    QVERIFY(!t.Line1[65].visible);
    t.Suivante();
    QVERIFY(t.Line1[65].visible);
    // Moving the form 200 along x moves its image 200 the other way.
    t.DeplacerForme(200, 0);
    const Forme& f = t.geometrie().forme;
    QCOMPARE(f.NbLignes, 3);
    QCOMPARE(f.Ligne[2], (Segment{2200, 2000, 2400, 2000}));
    QCOMPARE(t.Line1[102].ligne, QLineF(5000, 2000, 4800, 2000));
}

void TestReglesGeometrie::repriseDUneReponse() {
    Etat etat;
    Tableau t(Tableau::ParSymetrie, Geometrie(etat));
    const QList<QPoint> pts{{1000, 600}, {1400, 600}, {1400, 1000}};
    poserSymetrie(t, polyligne(pts), 0);
    // Off-grid coordinates snap: 6210 becomes 6200, 650 becomes 600, and so on. The replay shows
    // slot 101 but leaves NbPoint and fini unchanged.
    t.AfficheMagneto(6210, 610, 5810, 650);
    QCOMPARE(t.LineResponse.ligne, QLineF(6200, 600, 5800, 600));
    QVERIFY(t.Line1[101].visible);
    QCOMPARE(t.NbPoint, 3);
    QVERIFY(!t.fini());
}

void TestReglesGeometrie::enregistrements() {
    Bac bac;
    Etat etat;
    etat.setEnregistrement(true);
    Geometrie(etat).forme = polyligne({{1000, 600}, {1400, 600}}, 2);
    Geometrie(etat).NumForme = 4;
    // A pose with an empty line, then an answer with a real line, each with its own module.
    QVERIFY(EcrireMagnetoGeometrie(etat, 5, 3, QLineF()));
    QVERIFY(EcrireMagnetoGeometrie(etat, 6, 1, QLineF(200, 400, 600, 800)));
    QCOMPARE(NbMagneto(etat), 2);
    LireMagneto(etat, 2);
    const EnregMagneto& m = Magneto(etat);
    QCOMPARE(m.Module, 6);
    QCOMPARE(m.Action, 1);
    QCOMPARE(m.nLigne, 2);
    QCOMPARE(m.nTaille, 2);
    QCOMPARE(m.Position, 0);
    // The first four operands are the answer line's coordinates, and the fifth is NumForme, which
    // is 4.
    QCOMPARE(m.Operande, (std::array<double, 6>{200, 400, 600, 800, 4, 2}));
    LireMagneto(etat, 1);
    QCOMPARE(Magneto(etat).Action, 3);
    QCOMPARE(Magneto(etat).Module, 5);
}

QTEST_GUILESS_MAIN(TestReglesGeometrie)
#include "tst_regles_geometrie.moc"
