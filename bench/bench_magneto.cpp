// Times the recording file: appends of one record (each one checked against
// the program's other files first) and the check alone.
//   ./bench_magneto [nombre d'enregistrements]
#include "Banc.h"
#include "core/Etat.h"
#include "platform/Dossier.h"
#include "recorder/FichierMagneto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <cstdio>

using namespace tv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int nombre = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;

    // Program folder and settings in a temporary folder.
    banc::DossierBanc dossier;
    Etat etat;

    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; i < nombre; ++i) {
        if (!EcrireMagneto(etat, {.module = 1, .action = 1, .position = 9, .valeur = i % 10})) {
            std::fprintf(stderr, "%s\n", qPrintable(etat.status()));
            return 1;
        }
    }
    const double ajout = double(chrono.nsecsElapsed()) / 1000.0 / nombre;

    chrono.restart();
    const QString chemin = cheminMagneto(etat);
    int permis = 0;
    for (int i = 0; i < nombre; ++i)
        permis += cheminMagnetoPermis(etat, chemin) ? 1 : 0;
    const double controle = double(chrono.nsecsElapsed()) / 1000.0 / nombre;

    std::printf("%d enregistrements: %.1f us par ajout, dont %.1f us de controle (%d permis)\n",
                nombre, ajout, controle, permis);
    return 0;
}
