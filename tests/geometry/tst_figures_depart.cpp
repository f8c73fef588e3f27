/*
 * Checks the built-in starting figures that ExtraireFiguresDepart copies into a sandbox (Bac): the
 * returned count matches FiguresDepart() entries, each figure read back through LireSerie and
 * Geometrie lies on the grid on one side of its axis, and each figure's .sym file matches its
 * record in Geometrie.exs. The tests also check that extraction leaves an existing series alone
 * and does not run twice.
 */
#include "Bac.h"

#include "core/Etat.h"
#include "geometry/model/FiguresDepart.h"
#include "geometry/model/Regles.h"
#include "geometry/model/Symetrie.h"

#include <QFile>
#include <QSet>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {
// An unopenable file yields an empty array, so a missing file never equals expected non-empty
// content.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestFiguresDepart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serieDeDepart();
    void bibliothequeSuitLaSerie();
    void extractionSeulementQuandAbsent();
};

void TestFiguresDepart::serieDeDepart() {
    Bac bac;
    Etat etat;
    // In an empty sandbox every FiguresDepart() entry is written, and the return value counts
    // them.
    QCOMPARE(ExtraireFiguresDepart(), int(FiguresDepart().size()));
    const int n = GetNForm(etat);
    QVERIFY2(n >= 12, qPrintable(QString::number(n)));
    QSet<int> axes, genres;
    for (int i = 1; i <= n; ++i) {
        QVERIFY(LireSerie(etat, i));
        const Forme f = Geometrie(etat).forme;
        const QString nom = f.Desc;
        QVERIFY2(f.NbLignes >= 3 && f.NbLignes <= geo::MaxModele, qPrintable(nom));
        // Segment 0 is the starting point: a vertical or zero-length segment with a nonzero x.
        QVERIFY2(f.Ligne[0].X1 != 0, qPrintable(nom));
        QCOMPARE(f.Ligne[0].X1, f.Ligne[0].X2);
        axes << f.Axe;
        genres << f.TypeExo;
        // Every end on the grid, on one side of the axis, its image on the grid.
        QSet<bool> cotes;
        for (int k = 0; k < f.NbLignes; ++k) {
            const Segment& s = f.Ligne[size_t(k)];
            // A pupil draws from grid point to grid point: one-cell strokes.
            if (k > 0) {
                // One grid cell is 200 units, so each coordinate moves by at most 200 and the
                // stroke is not empty.
                const int dx = std::abs(s.X2 - s.X1), dy = std::abs(s.Y2 - s.Y1);
                QVERIFY2(dx <= 200 && dy <= 200 && dx + dy > 0,
                         qPrintable(nom + QStringLiteral(" %1").arg(k)));
            }
            for (const QPoint p : {QPoint(s.X1, s.Y1), QPoint(s.X2, s.Y2)}) {
                QCOMPARE(p.x() % 200, 0);
                QCOMPARE(p.y() % 200, 0);
                const QPoint m = geo::miroir(f.Axe, p);
                // Width 7201 and height 4201 keep the far edges (x 7200, y 4200) inside the
                // rectangle.
                QVERIFY2(QRect(0, 0, 7201, 4201).contains(m), qPrintable(nom));
                QVERIFY2(m != p, qPrintable(nom));
                const QLineF a = geo::ligneAxe(f.Axe);
                const QPointF d = a.p2() - a.p1();
                // The cross product's sign tells which side of the axis p lies on, so a single
                // value in the set means no end crosses the axis.
                cotes << (d.x() * (p.y() - a.y1()) - d.y() * (p.x() - a.x1()) > 0);
            }
        }
        QVERIFY2(cotes.size() == 1, qPrintable(nom + " crosses its axis"));
    }
    QCOMPARE(axes, (QSet<int>{0, 1, 2}));
    QCOMPARE(genres, (QSet<int>{5, 6}));
    // It begins with small figures.
    QVERIFY(LireSerie(etat, 1));
    const int premiere = Geometrie(etat).forme.NbLignes;
    QVERIFY(LireSerie(etat, n));
    QVERIFY(Geometrie(etat).forme.NbLignes > 2 * premiere);
}

void TestFiguresDepart::bibliothequeSuitLaSerie() {
    Bac bac;
    Etat etat;
    ExtraireFiguresDepart();
    const int n = GetNForm(etat);
    const QByteArray serie = contenu(bac.chemin("Geometrie.exs"));
    // One more than the figure count, because the series file is itself an entry.
    QCOMPARE(int(FiguresDepart().size()), n + 1);
    for (int i = 1; i <= n; ++i) {
        QVERIFY(LireSerie(etat, i));
        const QString nom = Geometrie(etat).forme.Desc + QStringLiteral(".sym");
        // Records are 1100 bytes each, so figure 3 is bytes 2200 to 3299 of the series.
        QCOMPARE(contenu(bac.chemin(nom)), serie.mid((i - 1) * 1100, 1100));
    }
}

void TestFiguresDepart::extractionSeulementQuandAbsent() {
    Bac bac;
    {
        QFile f(bac.chemin("Geometrie.exs"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A placeholder series is written first, so extraction writes every other file but leaves
        // this one as it is.
        f.write(QByteArray(1100, '\x07'));
    }
    QCOMPARE(ExtraireFiguresDepart(), int(FiguresDepart().size()) - 1);
    QCOMPARE(contenu(bac.chemin("Geometrie.exs")), QByteArray(1100, '\x07'));
    // Once done, a deleted file is not brought back.
    QVERIFY(QFile::remove(bac.chemin("Maison.sym")));
    QCOMPARE(ExtraireFiguresDepart(), 0);
    QVERIFY(!QFile::exists(bac.chemin("Maison.sym")));
}

QTEST_GUILESS_MAIN(TestFiguresDepart)
#include "tst_figures_depart.moc"
