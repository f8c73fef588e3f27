#include "platform/Echelle.h"

#include <QtTest>
#include <cmath>

using namespace tv;

// A board's drawing placed in its work area: the largest scale that keeps the
// drawing's aspect, the drawing centred, its rectangles rounded to pixels.
class TestEchelle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void aireVide();
};

namespace {
// The geometry boards' design (twips) and the arithmetic boards' design
// (pixels) with their drawing units.
const QSizeF Geometrie(9705, 6585);
const QSizeF Calcul(9705.0 / 15, 6585.0 / 15);
const QSizeF UnitesCalcul(700, 639.32);
} // namespace

void TestEchelle::placement_data() {
    QTest::addColumn<QSizeF>("dessin");
    QTest::addColumn<QSizeF>("unites");
    QTest::addColumn<QSizeF>("zone");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<QPointF>("decalage");
    QTest::addColumn<QRectF>("rectangle"); // in the drawing's units
    QTest::addColumn<QRect>("pixels");

    // The geometry board at its design size: 15 twips a pixel. The drawing
    // area's frame (225, 1080, 7285 x 4290) ends at 500.67 -> 501 across.
    const QRectF cadre(225, 1080, 7285, 4290);
    QTest::newRow("géométrie à sa taille")
        << Geometrie << Geometrie << QSizeF(647, 439) << 1 / 15.0 << QPointF(0, 0) << cadre
        << QRect(QPoint(15, 72), QPoint(500, 357));
    QTest::newRow("géométrie double")
        << Geometrie << Geometrie << QSizeF(1294, 878) << 2 / 15.0 << QPointF(0, 0) << cadre
        << QRect(QPoint(30, 144), QPoint(1000, 715));
    // Too wide: the height sets the scale and the drawing stands in the middle.
    QTest::newRow("géométrie trop large")
        << Geometrie << Geometrie << QSizeF(1295, 439) << 1 / 15.0 << QPointF(324, 0)
        << QRectF(QPointF(0, 0), Geometrie) << QRect(QPoint(324, 0), QPoint(970, 438));
    QTest::newRow("géométrie trop haute")
        << Geometrie << Geometrie << QSizeF(647, 1001) << 1 / 15.0 << QPointF(0, 281)
        << QRectF(QPointF(0, 0), Geometrie) << QRect(QPoint(0, 281), QPoint(646, 719));
    // The smallest window (half the design, whole pixels): the height sets the
    // scale, the drawing still fills the area to the pixel.
    QTest::newRow("géométrie au minimum")
        << Geometrie << Geometrie << QSizeF(323, 219) << 219 / 6585.0
        << QPointF((323 - 9705 * 219 / 6585.0) / 2, 0) << QRectF(QPointF(0, 0), Geometrie)
        << QRect(0, 0, 323, 219);
    // The arithmetic board draws in 700 x 639.32 units on a 647 x 439 design.
    QTest::newRow("calcul à sa taille")
        << Calcul << UnitesCalcul << QSizeF(647, 439) << 1.0 << QPointF(0, 0)
        << QRectF(QPointF(0, 0), UnitesCalcul) << QRect(0, 0, 647, 439);
    QTest::newRow("calcul double, la moitié droite")
        << Calcul << UnitesCalcul << QSizeF(1294, 878) << 2.0 << QPointF(0, 0)
        << QRectF(350, 0, 350, 639.32) << QRect(QPoint(647, 0), QPoint(1293, 877));
    QTest::newRow("calcul trop large")
        << Calcul << UnitesCalcul << QSizeF(1001, 439) << 1.0 << QPointF(177, 0)
        << QRectF(QPointF(0, 0), UnitesCalcul) << QRect(QPoint(177, 0), QPoint(823, 438));
    QTest::newRow("calcul au minimum")
        << Calcul << UnitesCalcul << QSizeF(323, 219) << 219 / 439.0
        << QPointF((323 - 647 * 219 / 439.0) / 2, 0) << QRectF(QPointF(0, 0), UnitesCalcul)
        << QRect(0, 0, 323, 219);
}

void TestEchelle::placement() {
    QFETCH(QSizeF, dessin);
    QFETCH(QSizeF, unites);
    QFETCH(QSizeF, zone);
    QFETCH(double, facteur);
    QFETCH(QPointF, decalage);
    QFETCH(QRectF, rectangle);
    const Echelle e(dessin, zone, unites);
    QVERIFY2(std::abs(e.facteur() - facteur) < 1e-12, qPrintable(QString::number(e.facteur())));
    QVERIFY(std::abs(e.decalage().x() - decalage.x()) < 1e-9);
    QVERIFY(std::abs(e.decalage().y() - decalage.y()) < 1e-9);
    QTEST(e.versPixels(rectangle), "pixels");
    // The aspect is kept: one unit of the design is as wide as it is high.
    const QPointF coin = e.versPixels(QPointF(unites.width(), unites.height()));
    QVERIFY(std::abs((coin.x() - e.decalage().x()) / dessin.width() -
                     (coin.y() - e.decalage().y()) / dessin.height()) < 1e-9);
    // Pixels back to the drawing's units.
    for (const QPointF p : {rectangle.topLeft(), rectangle.center(), rectangle.bottomRight()}) {
        const QPointF retour = e.versUnites(e.versPixels(p));
        QVERIFY(std::abs(retour.x() - p.x()) < 1e-9);
        QVERIFY(std::abs(retour.y() - p.y()) < 1e-9);
    }
}

void TestEchelle::aireVide() {
    // A window not yet laid out: no scale, and no division by zero on the way back.
    for (const QSizeF zone : {QSizeF(0, 0), QSizeF(500, 0)}) {
        const Echelle e(Calcul, zone, UnitesCalcul);
        QCOMPARE(e.facteur(), 0.0);
        const QPointF u = e.versUnites(QPointF(10, 10));
        QVERIFY(std::isfinite(u.x()) && std::isfinite(u.y()));
    }
    // A drawing of no size places nothing.
    QCOMPARE(Echelle(QSizeF(), QSizeF(640, 480)).facteur(), 0.0);
}

QTEST_MAIN(TestEchelle)
#include "tst_echelle.moc"
