// Times a drop on the multiplication board at its largest layout (five-digit
// factors: five intermediate lines of six cells and ten result cells), from the
// drop handler to the repainted window, for right and wrong digits in an
// intermediate cell and in a result cell, with the expected-digit animation and
// the session recording on. A frame at 60 Hz lasts 16.7 ms.
//   QT_QPA_PLATFORM=offscreen ./bench_multiplication [drops] [width height]
#include "Banc.h"
#include "core/Etat.h"
#include "arithmetic/frmMulti.h"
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
    Reglages::ecrire("Démarrage", "Hasard", "4");
    Reglages::ecrire("Démarrage", "ComboSoluce", "1");
    // 99998 x 99998: six digits on every intermediate line.
    definirHasardCalcul([] { return 0.99999; });
    Etat etat;
    etat.setEnregistrement(true);
    frmMulti planche(etat);
    planche.setAttribute(Qt::WA_DeleteOnClose, false);
    planche.resize(largeur, hauteur);
    planche.show();
    QCoreApplication::processEvents();

    auto mesurer = [&](const char* nom, bool inter, bool juste) {
        QList<double> ms;
        QElapsedTimer chrono;
        for (int n = 0; n < nombre; ++n) {
            const QChar attendu = inter ? planche.inter(30)->tag()[0]
                                        : chiffreAttendu(planche.calcul().ResultatAttendu, 1);
            const QString chiffre = QString::number((attendu.digitValue() + (juste ? 0 : 1)) % 10);
            chrono.start();
            if (inter)
                planche.inter_dropped(30, chiffre);
            else
                planche.resultat_dropped(1, chiffre);
            planche.repaint();
            ms << chrono.nsecsElapsed() / 1e6;
            planche.Timer_0.stop();
            planche.Timer_1.stop();
        }
        std::printf("%-22s %4d dépôts  %s\n", nom, nombre, qPrintable(banc::resume(ms)));
    };
    std::printf("Planche de %d x %d pixels, %d cases intermédiaires, enregistrement en cours\n",
                largeur, hauteur, planche.NbChiffreInter);
    mesurer("intermédiaire juste", true, true);
    mesurer("intermédiaire faux", true, false);
    mesurer("résultat juste", false, true);
    mesurer("résultat faux", false, false);
    return 0;
}
