/*
 * Drives the digit animations. LanceAnimation takes draws from the source set by definirHasard to
 * pick a style and a place, loads a GIF on the board's ShockFrame, and starts Timer(3) for moving
 * styles or Timer(4) for still ones. DeplaceAnimation steps a moving frame and FinAnimation ends a
 * still one. PlancheTest gives these functions a board with real players and timers, and Tirages
 * feeds them fixed draws in order. The last tests check LecteurAnimation alone: loading the
 * extracted catalogue, playing, stopping and rewinding, and staying stopped on missing or broken
 * files.
 */
#include "Bac.h"
#include "media/LanceAnimation.h"
#include "media/Medias.h"
#include "platform/Dossier.h"
#include "platform/LecteurAnimation.h"
#include "platform/Reglages.h"

#include <QTimer>
#include <QtTest>

using namespace tv;

namespace {

// A board as the digit animations see it: the two players, five timers and a
// drawing space of 700 x 639.32 units shown at one pixel per unit.
class PlancheTest : public QWidget, public PlancheAnimation {
public:
    // ShockFrame plays the digit animation. Shock2Frame is the other player, which the tests
    // expect to be rewound to frame 0 when an animation ends.
    LecteurAnimation shock{this};
    LecteurAnimation shock2{this};
    // The animations use timers 3 and 4, and all five repeat until stopped.
    QTimer timers[5];
    // Counts calls to placerCadres; the styles test expects at least one per launch.
    int placements = 0;

    PlancheTest() {
        resize(700, 640);
        shock.setObjectName("ShockFrame");
        shock2.setObjectName("Shock2Frame");
        // Hidden at the start so that isVisibleTo shows whether a launch made it visible.
        shock.hide();
        for (QTimer& t : timers)
            t.setSingleShot(false);
    }
    LecteurAnimation& ShockFrame() override { return shock; }
    LecteurAnimation& Shock2Frame() override { return shock2; }
    QTimer& Timer(int i) override { return timers[i]; }
    // The drawing space in units. With a 700 x 640 widget this is one pixel per unit, so frame and
    // geometry coincide.
    QSizeF tailleUnites() const override { return {700, 639.32}; }
    void placerCadres() override {
        ++placements;
        shock.placer(1, 1);
    }
};

// Random numbers given in advance; counts the draws.
struct Tirages {
    // Values are returned in order, then 0.0 once used up. tires counts every draw, including
    // those past the end.
    QList<double> valeurs;
    int tires = 0;
    void installer() {
        definirHasard([this] { return valeurs.value(tires++, 0.0); });
    }
};

} // namespace

class TestAnimation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Restores the default random source after each test so that fixed draws do not carry over.
    void cleanup() { definirHasard({}); }
    void selonComboSoluce_data();
    void selonComboSoluce();
    void styles_data();
    void styles();
    void finMouvement_data();
    void finMouvement();
    void autreTagImmobile();
    void finImmobile();
    void nouvelleAnimationRemplaceLAncienne();
    void lectureReelle();
    void lecteurSansFichier_data();
    void lecteurSansFichier();
    void lecteurNomDuCatalogue();
};

void TestAnimation::selonComboSoluce_data() {
    QTest::addColumn<QString>("valeur"); // empty: never stored
    QTest::addColumn<bool>("lance");
    // The animation runs only when the stored ComboSoluce starts with the number 1. "1 " counts,
    // while "2", "oui" and a setting never written do not.
    QTest::newRow("not stored") << QString() << false;
    QTest::newRow("Non") << "0" << false;
    QTest::newRow("Oui") << "1" << true;
    QTest::newRow("other number") << "2" << false;
    QTest::newRow("leading number") << "1 " << true;
    QTest::newRow("text") << "oui" << false;
}

void TestAnimation::selonComboSoluce() {
    QFETCH(QString, valeur);
    QFETCH(bool, lance);
    test::Bac bac;
    if (!valeur.isNull()) Reglages::ecrire("Démarrage", "ComboSoluce", valeur);
    PlancheTest p;
    Tirages t{{0.5, 0.5}};
    t.installer();
    LanceAnimation(p, 4);
    // When nothing runs, no file is set, neither timer starts, and no random draw is taken.
    QCOMPARE(p.shock.isVisibleTo(&p), lance);
    QCOMPARE(p.shock.fichier().isEmpty(), !lance);
    QCOMPARE(p.timers[3].isActive() || p.timers[4].isActive(), lance);
    QCOMPARE(t.tires > 0, lance);
}

void TestAnimation::styles_data() {
    QTest::addColumn<double>("hasardStyle");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("timer");
    QTest::addColumn<int>("intervalle");
    QTest::addColumn<QRectF>("cadre");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("boucle");
    QTest::addColumn<int>("tirages");
    // the place's draw is 0.25
    QTest::newRow("0 falls") << 0.0 << 0 << 3 << 20 << QRectF(110, 0, 260, 240) << "Y;10" << true
                             << 2;
    QTest::newRow("1 large") << 0.15 << 1 << 4 << 3000 << QRectF(150, 100, 570, 500) << "" << false
                             << 1;
    // The bottom frame rests on the lower edge, with y = 639.32 − 340 for a height of 340. Styles
    // 0, 2, 4 and 5 take a second draw for the place; the others take only one.
    QTest::newRow("2 bottom") << 0.3 << 2 << 4 << 5000 << QRectF(135, 639.32 - 340, 160, 340) << ""
                              << false << 2;
    QTest::newRow("3 large") << 0.45 << 3 << 4 << 3000 << QRectF(150, 100, 570, 500) << "" << false
                             << 1;
    QTest::newRow("4 bottom") << 0.6 << 4 << 4 << 5000 << QRectF(135, 639.32 - 340, 160, 340) << ""
                              << false << 2;
    QTest::newRow("5 bottom") << 0.75 << 5 << 4 << 5000 << QRectF(135, 639.32 - 340, 160, 340) << ""
                              << false << 2;
    QTest::newRow("6 slides") << 0.9 << 6 << 3 << 20 << QRectF(0, 280, 340, 320) << "X;10" << true
                              << 1;
    QTest::newRow("6 at the top of the range")
        << 0.999999 << 6 << 3 << 20 << QRectF(0, 280, 340, 320) << "X;10" << true << 1;
}

void TestAnimation::styles() {
    QFETCH(double, hasardStyle);
    QFETCH(int, style);
    QFETCH(int, timer);
    QFETCH(int, intervalle);
    QFETCH(QRectF, cadre);
    QFETCH(QString, tag);
    QFETCH(bool, boucle);
    QFETCH(int, tirages);
    test::Bac bac;
    Reglages::ecrire("Démarrage", "ComboSoluce", "1");
    PlancheTest p;
    p.shock.setTag("old");
    // The first draw chooses the style, and the second, when taken, the place. The old tag set
    // above must be replaced.
    Tirages t{{hasardStyle, 0.25}};
    t.installer();
    LanceAnimation(p, 7);

    QCOMPARE(t.tires, tirages);
    QCOMPARE(p.timers[timer].isActive(), true);
    QCOMPARE(p.timers[timer].interval(), intervalle);
    // Only the timer of the chosen kind runs.
    QCOMPARE(p.timers[timer == 3 ? 4 : 3].isActive(), false);
    QCOMPARE(p.shock.cadre(), cadre);
    QCOMPARE(p.shock.tag(), tag);
    QCOMPARE(p.shock.boucle(), boucle);
    // The file is Anim<style>/<digit>.gif under the program folder, here digit 7.
    QCOMPARE(p.shock.fichier(),
             dossierProgramme() + QString("/myAnimation/Anim%1/7.gif").arg(style));
    QVERIFY(p.shock.isVisibleTo(&p));
    QVERIFY(p.placements > 0);
    // At one pixel per unit the widget's geometry is the frame rounded to whole pixels.
    QCOMPARE(p.shock.geometry(), cadre.toRect());
}

void TestAnimation::finMouvement_data() {
    QTest::addColumn<double>("hasardStyle");
    QTest::addColumn<int>("pas"); // ticks until the end
    QTest::newRow("falling") << 0.0 << 51;
    QTest::newRow("sliding") << 0.9 << 66;
}

void TestAnimation::finMouvement() {
    QFETCH(double, hasardStyle);
    QFETCH(int, pas);
    test::Bac bac;
    // Writes out the catalogue's media so that instit1.gif exists and shock2 can play, which lets
    // the test check that the end rewinds it.
    ExtraireMedias(nullptr);
    Reglages::ecrire("Démarrage", "ComboSoluce", "1");
    PlancheTest p;
    p.shock2.setFichier(dossierProgramme() + "/myAnimation/instit1.gif");
    p.shock2.play();
    QTRY_VERIFY(p.shock2.imageCourante() > 0);
    Tirages t{{hasardStyle, 0.0}};
    t.installer();
    // The place draw 0.0 fixes the start. Each DeplaceAnimation tick moves the frame by 10 units,
    // and the fall ends on tick 51, the slide on tick 66.
    LanceAnimation(p, 3);
    QVERIFY(p.shock.enLecture());
    const QRectF depart = p.shock.cadre();
    for (int i = 1; i < pas; ++i) {
        DeplaceAnimation(p);
        QVERIFY2(p.timers[3].isActive(), qPrintable(QString("tick %1").arg(i)));
    }
    QVERIFY(p.shock.isVisibleTo(&p));
    QVERIFY(p.shock2.imageCourante() > 0 || p.shock2.enLecture());
    DeplaceAnimation(p);
    QVERIFY(!p.timers[3].isActive());
    QVERIFY(!p.shock.isVisibleTo(&p));
    QVERIFY(p.shock.fichier().isEmpty());
    QVERIFY(!p.shock.enLecture());
    QCOMPARE(p.shock2.imageCourante(), 0);
    const QPointF fin = p.shock.cadre().topLeft() - depart.topLeft();
    // The offsets after the last tick are 51 × 10 = 510 down for the fall and 66 × 10 = 660 right
    // for the slide.
    QCOMPARE(fin, hasardStyle == 0.0 ? QPointF(0, 10.0 * pas) : QPointF(10.0 * pas, 0));
}

void TestAnimation::autreTagImmobile() {
    test::Bac bac;
    PlancheTest p;
    p.shock.setCadre(QRectF(10, 20, 100, 100));
    p.shock.show();
    p.timers[3].start(20);
    // Only the exact tags X;10 and Y;10 move the frame. An empty tag, another axis or a lowercase
    // y leave it still, with the timer running.
    for (const QString& tag : {QString(), QString("Z;10"), QString("y;10")}) {
        p.shock.setTag(tag);
        for (int i = 0; i < 100; ++i)
            DeplaceAnimation(p);
        QCOMPARE(p.shock.cadre(), QRectF(10, 20, 100, 100));
        QVERIFY(p.timers[3].isActive());
    }
}

void TestAnimation::finImmobile() {
    test::Bac bac;
    ExtraireMedias(nullptr);
    Reglages::ecrire("Démarrage", "ComboSoluce", "1");
    PlancheTest p;
    // devant is created after shock, so shock comes last among the children only if the launch
    // raises it.
    QWidget devant(&p);
    devant.setGeometry(0, 0, 50, 50);
    p.shock2.setFichier(dossierProgramme() + "/myAnimation/Instit2.swf");
    p.shock2.play();
    QTRY_VERIFY(p.shock2.imageCourante() > 0);
    // A draw of 0.3 picks still style 2, which Timer(4) ends.
    Tirages t{{0.3, 0.5}};
    t.installer();
    LanceAnimation(p, 8);
    QVERIFY(p.timers[4].isActive());
    QCOMPARE(p.children().constLast(), &p.shock); // in front
    // FinAnimation stops Timer 4, hides and clears the frame, lowers it behind its siblings and
    // rewinds shock2.
    FinAnimation(p);
    QVERIFY(!p.timers[4].isActive());
    QVERIFY(!p.shock.isVisibleTo(&p));
    QVERIFY(p.shock.fichier().isEmpty());
    QCOMPARE(p.children().constFirst(), &p.shock); // at the back
    QCOMPARE(p.shock2.imageCourante(), 0);
}

void TestAnimation::nouvelleAnimationRemplaceLAncienne() {
    test::Bac bac;
    Reglages::ecrire("Démarrage", "ComboSoluce", "1");
    PlancheTest p;
    // The draws are 0.15 for the first, still style, then 0.0 and 0.5 for the falling style and
    // its place.
    Tirages t{{0.15, 0.0, 0.5}};
    t.installer();
    LanceAnimation(p, 1); // still, ended by Timer(4)
    QVERIFY(p.timers[4].isActive());
    LanceAnimation(p, 2); // falling: Timer(4) must not end it
    QVERIFY(!p.timers[4].isActive());
    QVERIFY(p.timers[3].isActive());
    QCOMPARE(p.shock.tag(), QString("Y;10"));
}

void TestAnimation::lectureReelle() {
    test::Bac bac;
    ExtraireMedias(nullptr);
    // Every .gif in the catalogue must load with more than four frames and start on frame 0.
    for (const Media& m : CatalogueMedias()) {
        if (!m.fichier.endsWith(".gif")) continue;
        LecteurAnimation a;
        a.setFichier(bac.chemin(m.fichier));
        QVERIFY2(a.charge(), qPrintable(m.fichier));
        QVERIFY2(a.nombreImages() > 4, qPrintable(m.fichier));
        QVERIFY(!a.image().isNull());
        QCOMPARE(a.imageCourante(), 0);
    }
    LecteurAnimation a;
    a.setFichier(bac.chemin("myAnimation/Anim6/4.gif"));
    a.setBoucle(true);
    a.play();
    QVERIFY(a.enLecture());
    QTRY_VERIFY(a.imageCourante() > 0);
    a.stop();
    QVERIFY(!a.enLecture());
    // After stop the frame stays put for 200 ms, and rewind returns it to frame 0.
    const int arret = a.imageCourante();
    QTest::qWait(200);
    QCOMPARE(a.imageCourante(), arret);
    a.rewind();
    QCOMPARE(a.imageCourante(), 0);
    a.play();
    QVERIFY(a.enLecture());
    // Clearing the file stops playback and leaves nothing loaded.
    a.setFichier({});
    QVERIFY(!a.enLecture());
    QVERIFY(!a.charge());
}

void TestAnimation::lecteurSansFichier_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu"); // empty: no file
    QTest::newRow("missing") << "absent.gif" << QByteArray();
    QTest::newRow("garbage") << "casse.gif" << QByteArray("GIF89a not really");
    QTest::newRow("null.swf") << "Animation/null.swf" << QByteArray();
    QTest::newRow("bad svg") << "casse.svg" << QByteArray("<svg");
}

void TestAnimation::lecteurSansFichier() {
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    test::Bac bac;
    // An empty contenu leaves no file at all; otherwise the broken content is written under that
    // name.
    if (!contenu.isEmpty()) {
        QFile f(bac.chemin(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    LecteurAnimation a;
    a.resize(100, 100);
    a.setFichier(bac.chemin(nom));
    QCOMPARE(a.fichier(), bac.chemin(nom));
    // Whatever fails to load, fichier keeps the path, and every call below leaves the player
    // stopped with no frames and no image.
    QVERIFY(!a.charge());
    a.setBoucle(true);
    a.play();
    a.rewind();
    a.stop();
    QVERIFY(!a.enLecture());
    QCOMPARE(a.imageCourante(), 0);
    QCOMPARE(a.nombreImages(), 0);
    QVERIFY(a.image().isNull());
    a.grab(); // paints nothing, does not crash
}

void TestAnimation::lecteurNomDuCatalogue() {
    test::Bac bac;
    ExtraireMedias(nullptr);
    // the boards name the teacher "Instit1.swf", with a backslash
    LecteurAnimation a;
    a.setFichier(dossierProgramme() + "\\myAnimation\\Instit1.swf");
    QVERIFY(a.charge());
    LecteurAnimation b;
    b.setFichier(dossierProgramme() + "/MYANIMATION/instit1.gif");
    QVERIFY(!b.charge()); // folders are not searched
}

QTEST_MAIN(TestAnimation)
#include "tst_animation.moc"
