// Times what a pupil waits for outside the boards on a class of 30: reading the
// class list (as the identification window does), opening the identification
// window, and storing one mark at the end of an exercise. With BANC_DOSSIER set
// (bench/dossier-lent-bancs) the class folder is on the slow folder.
//   QT_QPA_PLATFORM=offscreen ./bench_stockage [élèves] [tours]
#include "Banc.h"
#include "core/Etat.h"
#include "pupils/frmLogin.h"
#include "pupils/model/FichierEleves.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace tv;

int main(int argc, char** argv) {
    banc::ecranHorsEcran();
    QApplication app(argc, argv);
    const int nombre = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    const int tours = argc > 2 ? QByteArray(argv[2]).toInt() : 10;

    banc::DossierBanc dossier;
    Etat etat;
    for (int i = 1; i <= nombre; ++i) {
        NouvelleFiche(etat.myEleve, QString("Nom%1").arg(i), QString("Prénom%1").arg(i), "CE1",
                      QString());
        if (!AjouterEleve(etat)) {
            std::fprintf(stderr, "%s\n", qPrintable(etat.status()));
            return 1;
        }
    }

    QList<double> noms, identification, note;
    QElapsedTimer chrono;
    for (int t = 0; t < tours; ++t) {
        chrono.start();
        const QStringList liste = NomsEleves(etat);
        noms << chrono.nsecsElapsed() / 1e6;
        if (liste.size() != nombre) return 1;

        chrono.start();
        {
            frmLogin fenetre(etat);
            fenetre.show();
            QCoreApplication::processEvents();
        }
        identification << chrono.nsecsElapsed() / 1e6;

        // An evaluated pupil finishes an exercise: the mark goes into her record.
        LireEleve(etat, 1 + t % nombre);
        etat.definirEleveCourant(1 + t % nombre);
        etat.demarrerEvaluation(false);
        chrono.start();
        ResultatExercice r;
        r.module = 1;
        r.note = 15;
        r.nbOpe = 5;
        EnregistrerResultat(etat, r);
        note << chrono.nsecsElapsed() / 1e6;
        etat.terminerEvaluation();
    }
    std::printf("Classe de %d élèves, %d tours\n", nombre, tours);
    std::printf("%-30s %s\n", "liste des élèves (NomsEleves)", qPrintable(banc::resume(noms)));
    std::printf("%-30s %s\n", "fenêtre d'identification", qPrintable(banc::resume(identification)));
    std::printf("%-30s %s\n", "note enregistrée", qPrintable(banc::resume(note)));
    return 0;
}
