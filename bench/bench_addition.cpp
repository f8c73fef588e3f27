// Times a drop on the addition board, from the drop handler to the repainted
// window, for right and wrong digits (with the expected-digit animation and the
// session recording on). A frame at 60 Hz lasts 16.7 ms.
//   QT_QPA_PLATFORM=offscreen ./bench_addition [drops] [width height]
#include "Banc.h"
#include "core/Etat.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/model/Operation.h"
#include "platform/Dossier.h"
#include "platform/Reglages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace tv;

int main(int argc, char** argv) {
    banc::ecranHorsEcran();
    QApplication app(argc, argv);
    const int nombre = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const int largeur = argc > 3 ? QByteArray(argv[2]).toInt() : 1294;
    const int hauteur = argc > 3 ? QByteArray(argv[3]).toInt() : 878;

    banc::DossierBanc dossier;
    Reglages::ecrire("Démarrage", "Niveau", "3");
    Reglages::ecrire("Démarrage", "Hasard", "4");
    Reglages::ecrire("Démarrage", "ComboSoluce", "1");
    Etat etat;
    etat.setEnregistrement(true);
    frmAddition planche(etat);
    planche.setAttribute(Qt::WA_DeleteOnClose, false);
    planche.resize(largeur, hauteur);
    planche.show();
    QCoreApplication::processEvents();

    auto mesurer = [&](bool juste) {
        QList<double> ms;
        QElapsedTimer chrono;
        for (int n = 0; n < nombre; ++n) {
            const QChar attendu = chiffreAttendu(planche.calcul().ResultatAttendu, 10);
            const int chiffre = attendu.digitValue() + (juste ? 0 : 1);
            chrono.start();
            planche.resultat_dropped(10, QString::number(chiffre % 10));
            planche.repaint();
            ms << chrono.nsecsElapsed() / 1e6;
            planche.Timer_0.stop();
            planche.Timer_1.stop();
        }
        std::printf("%-14s %4d dépôts  %s\n", juste ? "chiffre juste" : "chiffre faux", nombre,
                    qPrintable(banc::resume(ms)));
    };
    std::printf("Planche de %d x %d pixels, cinq lignes, enregistrement en cours\n", largeur,
                hauteur);
    mesurer(true);
    mesurer(false);
    return 0;
}
