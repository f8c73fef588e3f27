// Times a drop on the division board at its largest layout (99 980 001 divided
// by 9 999: eight dividend digits, four steps, 47 answer cells), from the drop
// handler to the repainted window, for right and wrong digits in the quotient
// and in the intermediate lines, with the expected-digit animation and the
// session recording on. A frame at 60 Hz lasts 16.7 ms.
//   QT_QPA_PLATFORM=offscreen ./bench_division [drops] [width height [picture.png]]
// The picture, when named, shows the board as laid out before the drops.
#include "Banc.h"
#include "core/Etat.h"
#include "arithmetic/frmDivision.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Dossier.h"
#include "platform/Reglages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace tv;
using F = Division::Famille;

namespace {
// Processor time of this thread: on a busy machine the wall clock also counts
// the time other programs had the processor.
double msProcesseur() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void resumer(const char* nom, const char* mesure, const QList<double>& ms) {
    std::printf("%-24s %-10s %s\n", nom, mesure, qPrintable(banc::resume(ms)));
}
} // namespace

int main(int argc, char** argv) {
    banc::ecranHorsEcran();
    QApplication app(argc, argv);
    const int nombre = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const int largeur = argc > 3 ? QByteArray(argv[2]).toInt() : 1294;
    const int hauteur = argc > 3 ? QByteArray(argv[3]).toInt() : 878;

    banc::DossierBanc dossier;
    Reglages::ecrire("Démarrage", "ComboSoluce", "1");
    Etat etat;
    etat.setEnregistrement(true);
    frmDivision planche(etat);
    planche.setAttribute(Qt::WA_DeleteOnClose, false);
    // The largest division the board lays out, posed from an imposed list.
    planche.listeImposee().ajouter(QStringLiteral("Division"), QStringLiteral("99980001"),
                                   QStringLiteral("9999"));
    planche.listeImposee().selectionner(0);
    planche.Form_Load();
    planche.CentrerCases();
    if (planche.division().nombreReponses() != 47) {
        std::fprintf(stderr, "la division n'est pas posée (%d cases)\n",
                     planche.division().nombreReponses());
        return 1;
    }
    planche.resize(largeur, hauteur);
    planche.show();
    QCoreApplication::processEvents();
    if (argc > 4) planche.grab().save(QString::fromLocal8Bit(argv[4]));

    // The last cell of the last remainder row, and the first quotient cell.
    const int derniere = 7 * 8 + 7;
    auto mesurer = [&](const char* nom, F famille, int index, bool juste) {
        const int attendu = planche.division().attendu(famille, index);
        const QString tag = QString::number((attendu + (juste ? 0 : 1)) % 10);
        QList<double> ms, cpu;
        QElapsedTimer chrono;
        for (int n = 0; n < nombre; ++n) {
            const double debut = msProcesseur();
            chrono.start();
            if (famille == F::Quotient)
                planche.quotient_dropped(index, tag);
            else
                planche.inter_dropped(index, tag);
            planche.repaint();
            ms << chrono.nsecsElapsed() / 1e6;
            cpu << msProcesseur() - debut;
            planche.Timer_0.stop();
            planche.Timer_1.stop();
        }
        resumer(nom, "horloge", ms);
        resumer("", "processeur", cpu);
    };
    std::printf("Planche de %d x %d pixels, 99980001 : 9999 (47 cases), enregistrement en cours, "
                "%d dépôts par mesure\n",
                largeur, hauteur, nombre);
    mesurer("quotient, chiffre juste", F::Quotient, 0, true);
    mesurer("quotient, chiffre faux", F::Quotient, 0, false);
    mesurer("inter, chiffre juste", F::Inter, derniere, true);
    mesurer("inter, chiffre faux", F::Inter, derniere, false);
    return 0;
}
