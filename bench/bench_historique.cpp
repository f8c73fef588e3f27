// Times the class's history: opening "Tableau de la classe" on a class of 30
// with a year of history, and appending one operation under the file's lock.
//   ./bench_historique [opérations] [essais]
// The year: 30 pupils, 36 weeks, about 100 operations a pupil a week
// (≈ 110,000), every board, one operation in four with a wrong digit.
#include "Banc.h"
#include "core/Etat.h"
#include "lists/frmTableauClasse.h"
#include "pupils/model/FichierEleves.h"
#include "pupils/model/Historique.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <ctime>

using namespace tv;

namespace {

OperationHistorique tirer(QRandomGenerator& g, quint64 eleve, const QDateTime& quand) {
    OperationHistorique o;
    o.eleve = eleve;
    o.quand = quand;
    o.duree = g.bounded(10, 120);
    o.module = g.bounded(1, 7);
    o.niveau = 2;
    o.valeurMax = 999;
    if (o.module <= 4)
        o.operandes << quint32(g.bounded(10, 999)) << quint32(g.bounded(2, 99));
    else
        o.operandes << quint32(g.bounded(1, 20));
    o.cases = g.bounded(3, 12);
    if (g.bounded(4) == 0)
        o.fausses << CaseFausse{quint8(g.bounded(2)), quint8(g.bounded(1, 11)),
                                quint8(g.bounded(10)), quint8(g.bounded(10)),
                                CodeProcedure(g.bounded(19))};
    return o;
}

} // namespace

int main(int argc, char** argv) {
    banc::ecranHorsEcran();
    banc::DossierBanc dossier;
    QApplication app(argc, argv);
    // std::atoi gives 0 for a non-number; the default is the year's estimate of 110000 operations.
    const int nombre = argc > 1 ? std::atoi(argv[1]) : 110000;
    const int essais = argc > 2 ? std::atoi(argv[2]) : 10;

    Etat etat;
    QList<quint64> eleves;
    for (int i = 0; i < 30; ++i) {
        NouvelleFiche(etat.myEleve, QStringLiteral("Eleve%1").arg(i),
                      QStringLiteral("Prenom%1").arg(i), QStringLiteral("CM1"), QString());
        AjouterEleve(etat);
        // The identifier is read after AjouterEleve; the latter's result is not checked here.
        eleves << identifiantEleve(etat.myEleve);
    }
    // A fixed seed makes every run draw the same history.
    QRandomGenerator g(43);
    QByteArray tout;
    QDateTime quand(QDate(2025, 9, 1), QTime(8, 30));
    // Pupils take turns (i % 30), and each entry comes 60 to 299 seconds after the last. With an
    // average near 180 s, 110000 entries span about 229 days.
    for (int i = 0; i < nombre; ++i) {
        quand = quand.addSecs(g.bounded(60, 300));
        // The whole history is encoded in memory and written in one go, so building the year costs
        // no per-operation locking.
        tout += encoderHistorique(tirer(g, eleves[i % 30], quand));
    }
    {
        QFile f(cheminHistorique(etat));
        f.open(QIODevice::WriteOnly);
        f.write(tout);
    }
    std::printf("Historique : %d opérations, %.2f Mo (%.1f octets par opération)\n", nombre,
                tout.size() / 1048576.0, double(tout.size()) / nombre);

    // Wall time, and the process's processor time (a shared machine's load
    // stretches the first, not the second).
    auto cpu = [] { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; };
    QList<double> lecture, ouverture, ouvertureCpu;
    // The plain read and the window opening are timed separately. The processor count starts after
    // the read, so it covers only the window.
    for (int k = 0; k < essais; ++k) {
        QElapsedTimer t;
        t.start();
        const auto lu = lireHistorique(cheminHistorique(etat));
        lecture << t.nsecsElapsed() / 1e6;
        const double c0 = cpu();
        // A count that differs from what was written is reported but does not stop the run.
        if (lu.operations.size() != nombre)
            std::printf("lu : %lld !\n", qint64(lu.operations.size()));
        t.restart();
        {
            // The timer is read before the scope ends, so the window's destruction is not timed.
            frmTableauClasse w(etat);
            ouverture << t.nsecsElapsed() / 1e6;
            ouvertureCpu << cpu() - c0;
        }
    }
    std::printf("Lecture seule      : %s\n", qPrintable(banc::resume(lecture)));
    std::printf("Ouverture fenêtre  : %s\n", qPrintable(banc::resume(ouverture)));
    std::printf("  (processeur)     : %s\n", qPrintable(banc::resume(ouvertureCpu)));

    QList<double> ajout, ajoutCpu;
    // Each append goes to the next pupil in turn, dated k seconds after the last generated date.
    // The file grows by 1000 entries, and its final size is printed below.
    for (int k = 0; k < 1000; ++k) {
        const OperationHistorique o = tirer(g, eleves[k % 30], quand.addSecs(k));
        QElapsedTimer t;
        t.start();
        const double c0 = cpu();
        ajouterHistorique(etat, o);
        ajout << t.nsecsElapsed() / 1e6;
        ajoutCpu << cpu() - c0;
    }
    std::printf("Ajout d'une opération (1000 fois) : %s\n", qPrintable(banc::resume(ajout)));
    std::printf("  (processeur)     : %s\n", qPrintable(banc::resume(ajoutCpu)));
    std::printf("Fichier final : %.2f Mo\n", QFileInfo(cheminHistorique(etat)).size() / 1048576.0);
    return 0;
}
