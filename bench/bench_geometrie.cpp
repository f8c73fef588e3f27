// Times the symmetry board: a full redraw with a figure of 37 segments and its
// 37 answers shown, and a mouse release that completes an answer, from the
// pointer event to the judged, repainted board (with the session recording
// on). A frame at 60 Hz lasts 16.7 ms.
//   QT_QPA_PLATFORM=offscreen ./bench_geometrie [repetitions] [width height]
#include "Banc.h"
#include "core/Etat.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dossier.h"
#include "platform/Reglages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>

using namespace tv;

namespace {

// A zigzag of 37 segments (the starting point and 36 one-cell strokes) left of
// the vertical axis.
Forme zigzag() {
    Forme f;
    f.NbLignes = 37;
    QPoint p(400, 200);
    f.Ligne[0] = {qint16(p.x()), qint16(p.y()), qint16(p.x()), qint16(p.y())};
    for (int k = 1; k < 37; ++k) {
        const QPoint q = p + QPoint(k % 2 ? 200 : -200, 200 * (k % 2));
        const QPoint r = QPoint(qBound(200, q.x(), 3000), qMin(q.y(), 4000));
        f.Ligne[size_t(k)] = {qint16(p.x()), qint16(p.y()), qint16(r.x()), qint16(r.y())};
        p = r;
    }
    return f;
}

void afficher(const char* nom, const QList<double>& ms) {
    std::printf("%-26s %4lld fois  %s\n", nom, static_cast<long long>(ms.size()),
                qPrintable(banc::resume(ms)));
}

void souris(PlancheGeometrie& p, QEvent::Type type, QPoint unites, Qt::MouseButtons boutons) {
    const QPointF px = p.Picture1->versPixels(QPointF(unites) + QPointF(5, 5));
    QMouseEvent e(type, px, p.Picture1->mapToGlobal(px),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, boutons,
                  Qt::NoModifier);
    QApplication::sendEvent(p.Picture1, &e);
}

} // namespace

int main(int argc, char** argv) {
    banc::ecranHorsEcran();
    QApplication app(argc, argv);
    const int nombre = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const int largeur = argc > 3 ? QByteArray(argv[2]).toInt() : 1294;
    const int hauteur = argc > 3 ? QByteArray(argv[3]).toInt() : 878;

    banc::DossierBanc dossier;
    {
        QFile f(dossier.filePath("Geometrie.exs"));
        f.open(QIODevice::WriteOnly);
        f.write(zigzag().encoder());
    }
    Etat etat;
    etat.setEnregistrement(true);
    frmSymetrie planche(etat);
    planche.setAttribute(Qt::WA_DeleteOnClose, false);
    planche.Option2_Click();
    planche.resize(largeur, hauteur);
    planche.show();
    QCoreApplication::processEvents();

    // Every answer shown, and a red answer on top.
    Tableau& t = planche.tableau();
    for (int i = 101; i < 137; ++i)
        t.Line1[size_t(i)].visible = true;
    t.LineResponse.ligne = QLineF(4000, 200, 4200, 400);
    t.LineResponse.visible = true;
    QList<double> redessins;
    QElapsedTimer chrono;
    for (int n = 0; n < nombre; ++n) {
        chrono.start();
        planche.Picture1->repaint();
        redessins << chrono.nsecsElapsed() / 1e6;
    }
    afficher("redessin 37 + 37 traits", redessins);

    // A wrong answer completed over and over: pointer event, pause, recording,
    // judging of the 36 expected segments, repaint.
    QList<double> reponses;
    for (int n = 0; n < nombre; ++n) {
        souris(planche, QEvent::MouseButtonPress, QPoint(5000, 3000), Qt::LeftButton);
        chrono.start();
        souris(planche, QEvent::MouseMove, QPoint(5200, 3000), Qt::LeftButton);
        planche.Picture1->repaint();
        reponses << chrono.nsecsElapsed() / 1e6;
        souris(planche, QEvent::MouseButtonRelease, QPoint(5200, 3000), Qt::NoButton);
        t.DernierPoint = QPoint(0, 0);
    }
    afficher("réponse jugée et affichée", reponses);
    return 0;
}
