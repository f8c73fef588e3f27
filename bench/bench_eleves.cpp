// Times the pupil file on a class of 1000 pupils: the list of names, the filling
// of a drop-down list, and a full scan computing every pupil's means.
//   QT_QPA_PLATFORM=offscreen ./bench_eleves [nombre d'élèves]
#include "Banc.h"
#include "core/Etat.h"
#include "platform/Dossier.h"
#include "pupils/model/FichierEleves.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

using namespace tv;

int main(int argc, char** argv) {
    banc::ecranHorsEcran();
    QApplication app(argc, argv);
    // The count comes from toInt, so an argument that is not a number gives 0 and the class is
    // left empty.
    const int nombre = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;

    banc::DossierBanc dossier;
    Etat etat;

    QElapsedTimer chrono;
    chrono.start();
    for (int i = 1; i <= nombre; ++i) {
        // NouvelleFiche refills etat.myEleve in place. The loop below then overwrites its first 40
        // results, and AjouterEleve appends that record. For pupil 1, result 0 gets module 1 +
        // (1+0)%4 = 2 and mark (7+0)%21 = 7. Marks stay in 0..20 and modules in 1..4.
        NouvelleFiche(etat.myEleve, QString("Nom%1").arg(i), QString("Prénom%1").arg(i), "CE1",
                      QString());
        // Some results in every record, spread over the four arithmetic modules.
        for (int j = 0; j < 40; ++j) {
            etat.myEleve.Resultats[size_t(j)].Module = quint8(1 + (i + j) % 4);
            etat.myEleve.Resultats[size_t(j)].Note = quint8((i * 7 + j) % 21);
        }
        // Index of the last filled result: the 40 results fill slots 0 to 39.
        etat.myEleve.DernierResultat = 39;
        // On failure the reason is read from etat.status() and the run stops with code 1 before
        // any timing is printed.
        if (!AjouterEleve(etat)) {
            std::fprintf(stderr, "%s\n", qPrintable(etat.status()));
            return 1;
        }
    }
    const qint64 creation = chrono.elapsed();

    chrono.restart();
    const QStringList noms = NomsEleves(etat);
    const qint64 tempsNoms = chrono.elapsed();

    QComboBox liste;
    chrono.restart();
    RemplirEleves(etat, &liste);
    const qint64 tempsListe = chrono.elapsed();

    chrono.restart();
    long long total = 0;
    // Records are numbered from 1. LireEleve loads each one into etat.myEleve, which MoyenneModule
    // then reads for modules 1 to 4.
    for (int i = 1; i <= NbFiches(etat); ++i) {
        LireEleve(etat, i);
        for (int m = 1; m <= 4; ++m)
            total += MoyenneModule(etat.myEleve, m);
    }
    const qint64 tempsParcours = chrono.elapsed();

    // The file's size on disk is read after every write, so it counts all the records added above.
    std::printf("Fichier : %d élèves, %lld octets\n", NbFiches(etat),
                QFileInfo(CheminComplet(etat.FichierEleves)).size());
    std::printf("Création (AjouterEleve x %d) : %lld ms\n", nombre, creation);
    std::printf("NomsEleves (%lld noms) : %lld ms\n", qint64(noms.size()), tempsNoms);
    std::printf("RemplirEleves (QComboBox, %d lignes) : %lld ms\n", liste.count(), tempsListe);
    std::printf("Parcours complet (LireEleve + 4 x MoyenneModule) : %lld ms (somme %lld)\n",
                tempsParcours, total);
    return 0;
}
