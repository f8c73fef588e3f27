#include "Bac.h"
#include "FormesEssai.h"

#include "core/Etat.h"
#include "geometry/model/PartieGeometrie.h"
#include "geometry/model/Symetrie.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QtTest>

using namespace tv;
using namespace tv::test;

using Verdict = PartieGeometrie::Verdict;
using Pose = PartieGeometrie::Pose;
Q_DECLARE_METATYPE(Tableau::Genre)
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(Pose)

namespace {

// A stroke given by the indexes of two points of the figure's path; Faux is a
// stroke far from any segment of the small "L".
using Coup = QPair<int, int>;
const Coup Faux{-1, -1};

// A game on a sandboxed series, without any window.
struct Jeu {
    Bac bac;
    Etat etat;
    Jeu(const QList<Forme>& formes) {
        etat.FichierSerie = QStringLiteral("Geometrie.exs");
        if (!formes.isEmpty()) ecrireSerie(bac.chemin("Geometrie.exs"), formes);
    }
};

// The grid points a pupil follows to draw the figure `grille` on a board:
// its mirror image about `axe` on the symmetry board, the figure itself on the
// projection board (posed where the series places it).
QList<QPoint> chemin(Tableau::Genre genre, const QList<QPoint>& grille, int axe = 0) {
    if (genre == Tableau::ParSymetrie) return miroirs(grille, axe);
    QList<QPoint> r;
    for (const QPoint g : grille)
        r << g * 200;
    return r;
}

// One stroke from a to b as a hand draws it: a press a little off a, a move a
// little off b. The pointer's gestures, then the stroke's judgement.
struct Trace {
    Tableau::Geste debut = Tableau::Geste::Rien, fin = Tableau::Geste::Rien;
    PartieGeometrie::Jugement jugement;
};
Trace tracer(PartieGeometrie& p, QPoint a, QPoint b) {
    Trace t;
    t.debut = p.pointeur(QPointF(a) + QPointF(10, -12), true, false, false).geste;
    const Tableau::Evenement e = p.pointeur(QPointF(b) + QPointF(-8, -5), true, false, false);
    t.fin = e.geste;
    if (e.geste == Tableau::Geste::Fin) t.jugement = p.juger(e.reponse);
    return t;
}

} // namespace

// The game of a geometry board driven without widgets: strokes judged against
// the figure, its progress and counts, its posing, the series' outcome.
class TestPartieGeometrie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void traits_data();
    void traits();
    void enregistrementAvantJugement();
    void serieEtBilan();
    void poses_data();
    void poses();
    void projectionCentree();
    void deplacerFigureDansLaSerie();
    void minuteries();
};

void TestPartieGeometrie::traits_data() {
    QTest::addColumn<Tableau::Genre>("genre");
    QTest::addColumn<QList<Coup>>("coups");
    QTest::addColumn<QList<Verdict>>("verdicts");
    QTest::addColumn<int>("trouves"); // the given stroke 0 -> 1 included
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("repetes");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<bool>("fini");
    QTest::addColumn<bool>("reponseVisible"); // the red answer stays on the grid

    for (const Tableau::Genre g : {Tableau::ParSymetrie, Tableau::ParProjection}) {
        const QByteArray n = g == Tableau::ParSymetrie ? "symétrie: " : "projection: ";
        QTest::newRow(n + "juste") << g << QList<Coup>{{1, 2}} << QList<Verdict>{Verdict::Juste}
                                   << 2 << 1 << 0 << 0 << false << false;
        QTest::newRow(n + "faux") << g << QList<Coup>{Faux} << QList<Verdict>{Verdict::Faux} << 1
                                  << 0 << 0 << 1 << false << true;
        QTest::newRow(n + "à l'envers")
            << g << QList<Coup>{{3, 2}} << QList<Verdict>{Verdict::Juste} << 2 << 1 << 0 << 0
            << false << false;
        QTest::newRow(n + "répété")
            << g << QList<Coup>{{1, 2}, {2, 1}} << QList<Verdict>{Verdict::Juste, Verdict::Deja}
            << 2 << 1 << 1 << 0 << false << true;
        QTest::newRow(n + "le trait donné")
            << g << QList<Coup>{{0, 1}} << QList<Verdict>{Verdict::Deja} << 1 << 0 << 1 << 0
            << false << true;
        QTest::newRow(n + "faux puis juste")
            << g << QList<Coup>{Faux, {2, 3}} << QList<Verdict>{Verdict::Faux, Verdict::Juste} << 2
            << 1 << 0 << 1 << false << false;
        QTest::newRow(n + "figure finie")
            << g << QList<Coup>{{1, 2}, Faux, {3, 2}, {3, 4}}
            << QList<Verdict>{Verdict::Juste, Verdict::Faux, Verdict::Juste, Verdict::Juste} << 4
            << 3 << 0 << 1 << true << false;
    }
}

void TestPartieGeometrie::traits() {
    QFETCH(Tableau::Genre, genre);
    QFETCH(QList<Coup>, coups);
    QFETCH(QList<Verdict>, verdicts);
    QFETCH(bool, fini);
    Jeu jeu({polyligne(Ell)});
    PartieGeometrie partie(genre, jeu.etat);
    partie.poser(1, 1, false);
    QCOMPARE(partie.figurePosee(), Pose::ATracer);
    // Four strokes to find, one of them given.
    QCOMPARE(partie.progres().attendus, 4);
    QCOMPARE(partie.progres().trouves, 1);
    const QList<QPoint> m = chemin(genre, Ell);
    for (int i = 0; i < coups.size(); ++i) {
        const Coup c = coups[i];
        const Trace t = c == Faux ? tracer(partie, {200, 200}, {400, 200})
                                  : tracer(partie, m[c.first], m[c.second]);
        QCOMPARE(t.debut, Tableau::Geste::Debut);
        QCOMPARE(t.fin, Tableau::Geste::Fin);
        QCOMPARE(t.jugement.verdict, verdicts[i]);
        // Only the stroke that found the last segment ends the figure.
        QCOMPARE(t.jugement.figureFinie, fini && i == coups.size() - 1);
    }
    const PartieGeometrie::Progres p = partie.progres();
    QTEST(p.trouves, "trouves");
    QTEST(p.justes, "justes");
    QTEST(p.repetes, "repetes");
    QTEST(p.erreurs, "erreurs");
    QCOMPARE(p.fini, fini);
    QTEST(partie.tableau().LineResponse.visible, "reponseVisible");
    // NbPoint: the strokes still to find, plus one.
    QCOMPARE(partie.tableau().NbPoint, 1 + p.attendus - p.trouves);
    QCOMPARE(partie.description().endsWith(QStringLiteral(", figure terminée")), p.fini);
    QVERIFY(partie.description().startsWith(
        QStringLiteral("Figure 1 sur 1, %1 traits trouvés sur 4").arg(p.trouves)));
}

void TestPartieGeometrie::enregistrementAvantJugement() {
    // Every completed stroke is recorded, right or wrong, as it was drawn.
    Jeu jeu({polyligne(Ell)});
    jeu.etat.setEnregistrement(true);
    PartieGeometrie partie(Tableau::ParSymetrie, jeu.etat);
    partie.poser(1, 1, false);
    const QList<QPoint> m = miroirs(Ell, 0);
    tracer(partie, {200, 200}, {400, 200});
    for (int i = 1; i < 4; ++i)
        tracer(partie, m[i], m[i + 1]);
    QVERIFY(partie.progres().fini);
    QCOMPARE(NbMagneto(jeu.etat), 4);
    for (int i = 1; i <= 4; ++i) {
        LireMagneto(jeu.etat, i);
        QCOMPARE(int(Magneto(jeu.etat).Module), 5);
        QCOMPARE(int(Magneto(jeu.etat).Action), 1);
    }
    LireMagneto(jeu.etat, 1);
    QCOMPARE(Magneto(jeu.etat).Operande[2], 400.0);
    LireMagneto(jeu.etat, 4);
    QCOMPARE(Magneto(jeu.etat).Operande[0], double(m[3].x()));
    QCOMPARE(Magneto(jeu.etat).Operande[3], double(m[4].y()));
}

void TestPartieGeometrie::serieEtBilan() {
    // Two figures for the symmetry board, one between them for the projection board only.
    Forme copie = polyligne(Ell);
    copie.TypeExo = 6;
    Jeu jeu({polyligne(Ell), copie, polyligne(Ell, 1)});
    PartieGeometrie partie(Tableau::ParSymetrie, jeu.etat);
    QCOMPARE(partie.premiere(false), 1);
    partie.poser(1, 1, false);
    QCOMPARE(partie.figurePosee(), Pose::ATracer);
    QList<QPoint> m = miroirs(Ell, 0);
    for (int i = 1; i < 4; ++i)
        tracer(partie, m[i], m[i + 1]);
    QVERIFY(partie.progres().fini);
    // The projection board's figure is left to it; the series editor sees every figure.
    QCOMPARE(partie.suivante(false), 3);
    QCOMPARE(partie.suivante(true), 2);
    partie.poser(3, 1, false);
    QCOMPARE(partie.figurePosee(), Pose::ATracer);
    QCOMPARE(partie.tableau().NumExo, 3);
    QCOMPARE(partie.tableau().Symetrie.ligne, geo::ligneAxe(1));
    // A new figure's counts start again.
    QCOMPARE(partie.progres().justes, 0);
    QVERIFY(!partie.progres().fini);
    m = miroirs(Ell, 1);
    tracer(partie, {200, 200}, {400, 200});
    tracer(partie, {200, 200}, {200, 400});
    for (int i = 1; i < 4; ++i)
        tracer(partie, m[i], m[i + 1]);
    QVERIFY(partie.progres().fini);
    QCOMPARE(partie.progres().erreurs, 2);
    QCOMPARE(partie.suivante(false), 0);
    const PartieGeometrie::Bilan b = partie.bilan(257'000);
    QCOMPARE(b.figures, 2);
    QCOMPARE(b.justes, 6);
    QCOMPARE(b.erreurs, 2);
    QCOMPARE(b.duree, 257'000);
    QCOMPARE(PartieGeometrie::messageFin(b.duree),
             QStringLiteral("Fin de l'exercice.\r\nLa durée des exercices est de : 00:04:17"));
    // The projection board poses its own figure first.
    PartieGeometrie projection(Tableau::ParProjection, jeu.etat);
    QCOMPARE(projection.premiere(false), 1);
    QCOMPARE(projection.suivante(false), 2);
}

void TestPartieGeometrie::poses_data() {
    QTest::addColumn<Tableau::Genre>("genre");
    QTest::addColumn<QList<Forme>>("serie");
    QTest::addColumn<int>("nLigne");
    QTest::addColumn<Pose>("pose");
    QTest::addColumn<QString>("message");

    QList<QPoint> grand{{2, 2}};
    for (int k = 1; k < 38; ++k)
        grand << QPoint(2 + k % 2, 2 + k / 2);
    const Forme deux = polyligne({{3, 3}, {4, 3}});
    for (const Tableau::Genre g : {Tableau::ParSymetrie, Tableau::ParProjection}) {
        const QByteArray n = g == Tableau::ParSymetrie ? "symétrie: " : "projection: ";
        QTest::newRow(n + "à tracer")
            << g << QList<Forme>{polyligne(Ell)} << 1 << Pose::ATracer << QString();
        QTest::newRow(n + "série vide")
            << g << QList<Forme>{} << 1 << Pose::Vide
            << QStringLiteral("La série « Geometrie.exs » ne contient aucune figure à tracer "
                              "ici. Pour la remplir : menu Outils, « Editeur d'exercices de "
                              "géométrie ».");
        QTest::newRow(n + "départ complet")
            << g << QList<Forme>{deux} << 1 << Pose::Complete
            << QStringLiteral("La figure 1 est déjà complète : clique sur « Suivant ».");
        QTest::newRow(n + "trop grande")
            << g << QList<Forme>{polyligne(grand)} << 1 << Pose::TropGrande
            << QStringLiteral(
                   "La figure 1 a trop de traits pour ce tableau (plus de 37) : passe à la "
                   "suivante.");
    }
}

void TestPartieGeometrie::poses() {
    QFETCH(Tableau::Genre, genre);
    QFETCH(QList<Forme>, serie);
    QFETCH(int, nLigne);
    QFETCH(Pose, pose);
    Jeu jeu(serie);
    PartieGeometrie partie(genre, jeu.etat);
    partie.poser(1, nLigne, false);
    QCOMPARE(partie.figurePosee(), pose);
    QTEST(partie.messagePose(pose), "message");
    // A figure too large is neither shown nor moved, and says so.
    QCOMPARE(partie.messageTropGrande().isEmpty(), pose != Pose::TropGrande);
    QCOMPARE(partie.deplacerFigure(Qt::Key_Right, 1),
             pose == Pose::ATracer || pose == Pose::Complete);
    if (pose == Pose::TropGrande)
        for (int i = Tableau::PremierModele; i < Tableau::NbSlots; ++i)
            QVERIFY(!partie.tableau().Line1[size_t(i)].visible);
}

void TestPartieGeometrie::projectionCentree() {
    // A later figure of the projection board is moved to the middle: its
    // smallest corner from (400, 600) to (3000, 1600); only the starting point shows.
    const QList<QPoint> loin{{2, 3}, {8, 3}, {8, 7}, {2, 7}};
    Jeu jeu({polyligne(Ell), polyligne(loin)});
    PartieGeometrie partie(Tableau::ParProjection, jeu.etat);
    partie.poser(2, 0, false, true);
    QCOMPARE(partie.figurePosee(), Pose::ATracer);
    const Tableau& t = partie.tableau();
    QCOMPARE(t.Line1[63].ligne.p1(), QPointF(3000, 1600));
    QVERIFY(t.Line1[63].visible);
    QVERIFY(!t.Line1[64].visible);
    QCOMPARE(partie.progres().trouves, 0);
    // Drawn where the series placed it, nothing counts; drawn at the middle, it does.
    QCOMPARE(tracer(partie, {400, 600}, {1600, 600}).jugement.verdict, Verdict::Faux);
    QCOMPARE(tracer(partie, {3000, 1600}, {4200, 1600}).jugement.verdict, Verdict::Juste);
}

void TestPartieGeometrie::deplacerFigureDansLaSerie() {
    // The series editor's arrows move the figure shown and store it: one grid
    // step to the right, into its own record, the other records kept.
    Jeu jeu({polyligne(Ell), polyligne(Ell, 2)});
    PartieGeometrie partie(Tableau::ParSymetrie, jeu.etat);
    partie.poser(2, 1, true);
    QCOMPARE(partie.figureVoisine(Qt::Key_PageUp), 1);
    QCOMPARE(partie.figureVoisine(Qt::Key_PageDown), 2);
    QVERIFY(!partie.deplacerFigure(Qt::Key_A, 2));
    QVERIFY(partie.deplacerFigure(Qt::Key_Right, 2));
    QVERIFY(LireSerie(jeu.etat, 2));
    const Forme& f = Geometrie(jeu.etat).forme;
    QCOMPARE(int(f.Axe), 2);
    QCOMPARE(int(f.NbLignes), 5);
    QCOMPARE(int(f.Ligne[1].X1), 14 * 200 + 200);
    QCOMPARE(int(f.Ligne[1].Y1), 4 * 200);
    QVERIFY(LireSerie(jeu.etat, 1));
    QCOMPARE(int(Geometrie(jeu.etat).forme.Ligne[1].X1), 14 * 200);
}

void TestPartieGeometrie::minuteries() {
    Jeu jeu({});
    PartieGeometrie partie(Tableau::ParSymetrie, jeu.etat);
    QCOMPARE(PartieGeometrie::Clignotement.intervalle, 1000);
    QCOMPARE(PartieGeometrie::Titre.intervalle, 200);
    // Pale and dark in turn over eight steps, then again; pictures 1 to 8.
    QList<bool> pale;
    QList<int> images;
    for (int i = 0; i < 10; ++i) {
        pale << partie.clignoter();
        images << partie.imageTitre();
    }
    QCOMPARE(pale, (QList<bool>{true, false, true, false, true, false, true, false, true, false}));
    QCOMPARE(images, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
    QCOMPARE(partie.compteurConsigne, 2);
}

QTEST_MAIN(TestPartieGeometrie)
#include "tst_partie_geometrie.moc"
