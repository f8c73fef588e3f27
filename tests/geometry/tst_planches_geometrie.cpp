/*
 * Drives the symmetry and projection boards end to end through their widgets. Each test writes a
 * series file into a Bac folder and opens a board on a fresh Etat. It then clicks, drags or fires
 * timers by hand and checks the widgets, the status line, recorder entries and the captured
 * dialogs. On a symmetry board, Option2_Click switches to testing mode, and the stroke checks
 * follow it. initTestCase zeroes PlancheGeometrie::pauseDessin before any test, and cleanup calls
 * liberer after every one, so a test that fails midway still releases its windows.
 */
#include "Bac.h"
#include "FormesEssai.h"

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dialogues.h"
#include "platform/Reglages.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// Tallies of recorder entries for one module: poses counts entries whose Action is 3, reponses
// counts every other action.
struct Enregistrements {
    int poses = 0, reponses = 0;
};
// Entries are numbered from 1 to NbMagneto. Each one is loaded with LireMagneto and read through
// Magneto, so calling this changes which entry is current; entries of other modules are skipped.
Enregistrements compter(Etat& etat, int module) {
    Enregistrements r;
    for (int i = 1; i <= NbMagneto(etat); ++i) {
        LireMagneto(etat, i);
        const EnregMagneto& m = Magneto(etat);
        if (m.Module != module) continue;
        (m.Action == 3 ? r.poses : r.reponses) += 1;
    }
    return r;
}

} // namespace

class TestPlanchesGeometrie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PlancheGeometrie::pauseDessin = 0; }
    void cleanup() { liberer(); }

    void ouvertureEtNomsAccessibles();
    void minuteries();
    void figureFaiteALaSourisEtEnregistree();
    void finDeSerieAvecLaDuree();
    void figureTropGrandePassee();
    void planchesSuiventLaTailleDeLaFenetre();
    void projectionModeleEtCentrage();
    void projectionTraitsDonnesEtBoiteDuModele();
    void projectionSerieVideFermeLaPlanche();
};

// Uses a two-figure series whose second figure has axis 1. Checks the tag, the switch from Tracer
// to Tester, the instruction on both the label and the status line, the hidden three-item axis
// combo, and that each listed child widget has an accessible name.
void TestPlanchesGeometrie::ouvertureEtNomsAccessibles() {
    Bac bac;
    Etat etat;
    ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(Ell), polyligne(Ell, 1)});
    // Any text will do here: the later comparison shows the board replaces it with its own
    // instruction.
    etat.setStatus(QStringLiteral("Divise mille cinquante-trois par neuf."));
    auto* p = new frmSymetrie(etat);
    QCOMPARE(p->property("tag").toString(), QStringLiteral("Form1"));
    // A board opens in "Tracer" mode; the menu puts it in "Tester".
    QVERIFY(p->tableau().tracer);
    p->Option2_Click();
    QVERIFY(!p->tableau().tracer);
    QCOMPARE(p->Consigne->text(), QStringLiteral("Trace la symétrie du dessin ci-dessus."));
    // The status line gives this board's instruction, not another board's.
    QCOMPARE(etat.status(), p->Consigne->text());
    QVERIFY(!p->Consigne->isHidden());
    QVERIFY(p->Combo1->isHidden());
    QCOMPARE(p->Combo1->count(), 3);
    QCOMPARE(p->Combo1->itemText(1), QStringLiteral("135° - Droite"));
    // findChild looks widgets up by objectName; QVERIFY2 prints the missing name when a check
    // fails.
    for (const char* nom : {"Picture1", "Picture2", "NouvelExo", "Quitter", "Consigne", "Combo1",
                            "Option1", "Option2", "NbPoint"}) {
        QWidget* w = p->findChild<QWidget*>(QString::fromLatin1(nom));
        QVERIFY2(w, nom);
        QVERIFY2(!w->accessibleName().isEmpty(), nom);
    }
    QCOMPARE(p->Picture1->accessibleName(), QStringLiteral("Picture1"));
    QCOMPARE(p->Picture1->accessibleDescription(),
             QStringLiteral("Figure 1 sur 2, 1 traits trouvés sur 4"));
    // Slot 101 given as a start, NbPoint 5 - 1.
    QCOMPARE(p->tableau().NbPoint, 4);
    QCOMPARE(p->NbPoint->text(), QStringLiteral("4"));
    p->close();
}

// No series file is written; only the timers started by Option2_Click are checked.
void TestPlanchesGeometrie::minuteries() {
    Bac bac;
    Etat etat;
    auto* p = new frmSymetrie(etat);
    p->Option2_Click();
    // Timer_0 ticks every second and drives the instruction counter; Timer_2 ticks every 200 ms
    // and drives the title counter.
    QVERIFY(p->Timer_0.isActive());
    QCOMPARE(p->Timer_0.interval(), 1000);
    QVERIFY(p->Timer_2.isActive());
    QCOMPARE(p->Timer_2.interval(), 200);
    // The instruction blinks: pale and black in turn, a cycle of 8.
    QStringList couleurs;
    // Eight calls of Timer_0_Timer make one full cycle, and each call checks the counter wraps
    // modulo 8, so 7 goes back to 0.
    for (int i = 0; i < 8; ++i) {
        const int avant = p->compteurConsigne;
        p->Timer_0_Timer();
        QCOMPARE(p->compteurConsigne, (avant + 1) % 8);
        // section(';', 0, 0) keeps only the first declaration of the style sheet, which is where
        // the colour changes.
        couleurs << p->Consigne->styleSheet().section(';', 0, 0);
    }
    // Neighbouring ticks differ and ticks two apart match, so the colours alternate.
    QCOMPARE(couleurs[0] == couleurs[1], false);
    QCOMPARE(couleurs[0], couleurs[2]);
    const int titre = p->compteurTitre;
    p->Timer_2_Timer();
    QCOMPARE(p->compteurTitre, (titre + 1) % 8);
    p->close();
}

void TestPlanchesGeometrie::figureFaiteALaSourisEtEnregistree() {
    Bac bac;
    Etat etat;
    // With recording on, every pose and every answer is written to the recorder.
    etat.setEnregistrement(true);
    ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(Ell), polyligne(Ell, 1)});
    auto* p = new frmSymetrie(etat);
    p->Option2_Click();
    // miroirs gives the image points of Ell about axis 0; the drags below go through m[1] to m[4].
    const QList<QPoint> m = miroirs(Ell, 0);
    // One wrong stroke, then the three strokes still hidden.
    glisser(*p, {QPoint(200, 200), QPoint(400, 200)});
    QVERIFY(p->tableau().LineResponse.visible);
    QCOMPARE(p->tableau().trouves(), 1);
    QVERIFY(p->NouvelExo->isHidden());
    // One drag through four points yields three strokes, which completes the figure.
    glisser(*p, {m[1], m[2], m[3], m[4]});
    QVERIFY(p->tableau().fini());
    QVERIFY(!p->NouvelExo->isHidden());
    QVERIFY(p->NouvelExo->isEnabled());
    QVERIFY(!p->Text3->isHidden());
    QVERIFY(p->Consigne->isHidden());
    QCOMPARE(p->Picture1->accessibleDescription(),
             QStringLiteral("Figure 1 sur 2, 4 traits trouvés sur 4, figure terminée"));
    // Posed once, three right answers and one wrong one.
    const Enregistrements e = compter(etat, 5);
    QCOMPARE(e.poses, 1);
    QCOMPARE(e.reponses, 4);
    // The last entry holds the final stroke m[3] to m[4]: Operande[0] is its first x and
    // Operande[3] its last y.
    LireMagneto(etat, NbMagneto(etat));
    QCOMPARE(Magneto(etat).Operande[0], double(m[3].x()));
    QCOMPARE(Magneto(etat).Operande[3], double(m[4].y()));
    QCOMPARE(Magneto(etat).Operande[4], 1.0);
    // Moving on loads figure 2. Its axis 1 shows in the combo and on the axis line, and a second
    // pose is recorded.
    p->NouvelExo->click();
    QCOMPARE(p->tableau().NumExo, 2);
    QCOMPARE(int(Geometrie(etat).forme.Axe), 1);
    QVERIFY(p->NouvelExo->isHidden());
    QCOMPARE(p->Combo1->currentIndex(), 1);
    QCOMPARE(compter(etat, 5).poses, 2);
    // The axis shown is the figure's.
    QCOMPARE(p->tableau().Symetrie.ligne, geo::ligneAxe(1));
    p->close();
}

// A one-figure series, so the next-exercise button ends the series and reports its duration.
void TestPlanchesGeometrie::finDeSerieAvecLaDuree() {
    Bac bac;
    Etat etat;
    // DialoguesScriptes captures the message boxes instead of showing them, so their text, title
    // and icon can be read back.
    DialoguesScriptes dialogues;
    ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(Ell)});
    // QPointer because liberer may delete the board, in which case p reads as null.
    QPointer<frmSymetrie> p = new frmSymetrie(etat);
    p->Option2_Click();
    // Puts the start 257 seconds back: 257 = 4 × 60 + 17, which is shown as 00:04:17.
    p->HeureDepart = QDateTime::currentDateTime().addSecs(-257);
    glisser(*p, miroirs(Ell, 0).mid(1));
    QVERIFY(p->tableau().fini());
    p->NouvelExo->click();
    QCOMPARE(dialogues.nombreMessages(), 1);
    QCOMPARE(dialogues.dernier()->texte,
             QStringLiteral("Fin de l'exercice.\r\nLa durée des exercices est de : 00:04:17"));
    QCOMPARE(dialogues.dernier()->titre, QStringLiteral("Trivolande"));
    QCOMPARE(dialogues.dernier()->icone, Dialogues::Information);
    liberer();
    // After liberer the board is either gone or marked with the decharge property.
    QVERIFY(!p || p->property("decharge").toBool());
}

void TestPlanchesGeometrie::figureTropGrandePassee() {
    Bac bac;
    Etat etat;
    // Thirty-eight grid points: (2, 2), then x alternates 3 and 2 while y climbs one every two
    // steps. That is too many for the board.
    QList<QPoint> grand{{2, 2}};
    for (int k = 1; k < 38; ++k)
        grand << QPoint(2 + k % 2, 2 + k / 2);
    ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(grand), polyligne(Ell)});
    auto* p = new frmSymetrie(etat);
    p->Option2_Click();
    QVERIFY(p->tableau().tropGrande);
    // No slot from 63 to 200 is drawn for the oversized figure, and the button stays offered so
    // the pupil can skip it.
    for (int i = 63; i < 201; ++i)
        QVERIFY(!p->tableau().Line1[size_t(i)].visible);
    QVERIFY(!p->NouvelExo->isHidden());
    QVERIFY(etat.status().contains(QStringLiteral("trop de traits")));
    p->NouvelExo->click();
    QCOMPARE(p->tableau().NumExo, 2);
    QVERIFY(!p->tableau().tropGrande);
    // The following normal figure is drawn again from slot 64.
    QVERIFY(p->tableau().Line1[64].visible);
    p->close();
}

void TestPlanchesGeometrie::planchesSuiventLaTailleDeLaFenetre() {
    Bac bac;
    Etat etat;
    ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(Ell)});
    auto* p = new frmSymetrie(etat);
    p->Option2_Click();
    p->show();
    // At the base drawing size the picture is 7285 / 15 = 485 pixels wide, give or take one.
    p->resize(PlancheGeometrie::tailleDessin());
    const int largeur = p->Picture1->width();
    QVERIFY(qAbs(largeur - 7285 / 15) <= 1);
    // Doubling the window doubles the picture, within 2 pixels, and the Quitter button, within 3.
    p->resize(PlancheGeometrie::tailleDessin() * 2);
    QVERIFY(qAbs(p->Picture1->width() - 2 * largeur) <= 2);
    QVERIFY(qAbs(p->Quitter->width() - 2 * 73) <= 3);
    // Snapping and nearness stay in drawing units: the same drag works.
    glisser(*p, miroirs(Ell, 0).mid(1));
    QVERIFY(p->tableau().fini());
    p->close();
}

void TestPlanchesGeometrie::projectionModeleEtCentrage() {
    Bac bac;
    Etat etat;
    // 4 cells wide and 3 high, then the same moved to (400, 600).
    const QList<QPoint> boite{{5, 5}, {9, 5}, {9, 8}, {5, 8}, {5, 5}};
    const QList<QPoint> loin{{2, 3}, {8, 3}, {8, 7}, {2, 7}};
    ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(boite), polyligne(loin)});
    auto* p = new frmProjection(etat);
    QCOMPARE(etat.status(), QStringLiteral("Clique sur le modèle pour doubler sa taille."));
    QCOMPARE(p->Consigne->text(), QStringLiteral("Continue le dessin ci-dessus."));
    QCOMPARE(p->Modele->toolTip(), QStringLiteral("Modèle à redessiner"));
    // At zoom 1 the model's second stroke starts at (20, 24). Pressing on the model doubles it to
    // (40, 48), and releasing restores zoom 1.
    QCOMPARE(p->Modele->boite.traits[1].p1(), QPointF(20, 24));
    QTest::mousePress(p->Modele, Qt::LeftButton);
    QCOMPARE(p->Modele->zoom, 2);
    QCOMPARE(p->Modele->boite.traits[1].p1(), QPointF(40, 48));
    QVERIFY(p->Modele->width() > 120);
    QTest::mouseRelease(p->Modele, Qt::LeftButton);
    QCOMPARE(p->Modele->zoom, 1);
    // Only the starting point is given (NLigne 0); the pupil copies in place.
    QVERIFY(p->tableau().Line1[63].visible);
    QVERIFY(!p->tableau().Line1[64].visible);
    QCOMPARE(p->tableau().NbPoint, 5);
    QList<QPoint> chemin;
    // Cells are scaled to board units, so (5, 5) becomes (1000, 1000): the copy is drawn in place
    // over the first figure.
    for (const QPoint g : boite)
        chemin << g * 200;
    glisser(*p, chemin);
    QVERIFY(p->tableau().fini());
    p->NouvelExo->click();
    // The second figure is centred: its smallest corner at (3000, 1600).
    const Tableau& t = p->tableau();
    // loin is 1200 by 800 units. Centred, its first stroke (2, 3) to (8, 3) becomes (3000, 1600)
    // to (4200, 1600).
    QCOMPARE(t.Line1[63].ligne.p1(), QPointF(3000, 1600));
    QVERIFY(t.Line1[63].visible);
    QVERIFY(!t.Line1[64].visible);
    QCOMPARE(t.Line1[101].ligne, QLineF(3000, 1600, 4200, 1600));
    QCOMPARE(t.NbPoint, 4);
    // Drawn at the centred place, the copy counts.
    glisser(*p, {{3000, 1600}, {4200, 1600}, {4200, 2400}, {3000, 2400}});
    QCOMPARE(t.NbPoint, 1);
    QVERIFY(t.fini());
    p->close();
}

void TestPlanchesGeometrie::projectionTraitsDonnesEtBoiteDuModele() {
    Bac bac;
    Etat etat;
    // NLigne 1 makes each figure show its first expected stroke as given.
    Reglages::ecrire(QStringLiteral("Démarrage"), QStringLiteral("NLigne"), 1);
    // Figure 1 lies under the model picture (top left, 1000 units); figure 2
    // is centred as every later figure.
    const QList<QPoint> cachee{{1, 1}, {3, 1}, {3, 3}};
    const QList<QPoint> suivante{{10, 5}, {12, 5}, {12, 7}, {10, 7}};
    ecrireSerie(bac.chemin("Geometrie.exs"), {polyligne(cachee), polyligne(suivante)});
    auto* p = new frmProjection(etat);
    const Tableau& t = p->tableau();
    for (int figure : {1, 2}) {
        if (figure == 2) {
            // Figure 1's one missing stroke: (3, 1) to (3, 3) is two cells below the corner at
            // (3400, 1800).
            glisser(*p, {{3800, 1800}, {3800, 2200}});
            QVERIFY(t.fini());
            p->NouvelExo->click();
        }
        // Posed in the middle of the grid, away from the model picture.
        QCOMPARE(t.Line1[63].ligne.p1(), QPointF(3400, 1800));
        // The given stroke shows, and counts as found from the start.
        QVERIFY(t.Line1[64].visible);
        QVERIFY(t.Line1[101].visible);
        QCOMPARE(t.NbPoint, figure == 1 ? 2 : 3);
        // Retracing it finds nothing new.
        glisser(*p, {{3400, 1800}, {3800, 1800}});
        QCOMPARE(t.NbPoint, figure == 1 ? 2 : 3);
        QVERIFY(!t.fini());
    }
    // The two strokes figure 2 still lacks beyond the given one.
    glisser(*p, {{3800, 1800}, {3800, 2200}, {3400, 2200}});
    QVERIFY(t.fini());
    // The replay poses figure 2 where the pupil drew it.
    p->LoadProjection(2);
    QCOMPARE(t.Line1[63].ligne.p1(), QPointF(3400, 1800));
    QVERIFY(!t.Line1[102].visible);
    p->AfficheMagneto(3800, 1800, 3800, 2200);
    QVERIFY(t.Line1[102].visible);
    p->close();
}

// No series file is written, so activating the board reports that no valid drawing exists and
// closes it.
void TestPlanchesGeometrie::projectionSerieVideFermeLaPlanche() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    QPointer<frmProjection> p = new frmProjection(etat);
    // Form_Activate is called directly rather than through showing the window.
    p->Form_Activate();
    QCOMPARE(dialogues.nombreMessages(), 1);
    QCOMPARE(dialogues.dernier()->texte,
             QStringLiteral("Votre fichier ne contient pas de dessin valide.\r\nFichier : "
                            "Geometrie.exs"));
    QCOMPARE(dialogues.dernier()->titre, QStringLiteral("Exercice..."));
    QCOMPARE(dialogues.dernier()->icone, Dialogues::Erreur);
    liberer();
    QVERIFY(!p || p->property("decharge").toBool());
}

QTEST_MAIN(TestPlanchesGeometrie)
#include "tst_planches_geometrie.moc"
