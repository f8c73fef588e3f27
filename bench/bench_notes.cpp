// Times the marks statistics on a full class: 30 pupils with all 769 results
// each. Opening the dialog (grid for every module, shown), filtering on one
// module, removing a column near the start, and the export.
//   ./bench_notes [nombre d'élèves] [tours]
#include "Banc.h"
#include "core/Etat.h"
#include "lists/frmExport.h"
#include "lists/model/GrilleNotes.h"
#include "platform/Champs.h"
#include "platform/Dossier.h"
#include "pupils/model/FichierEleves.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace tv;

namespace {

// The wall time and the processor time of this thread: on a machine shared
// with other work the wall time also counts the waits for a processor, the
// processor time is what the step itself costs.
struct Chrono {
    QElapsedTimer mur;
    double cpu0 = 0;
    static double cpu() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    void demarrer() {
        mur.start();
        cpu0 = cpu();
    }
    struct Serie {
        QList<double> mur, cpu;
    };
    void noter(Serie& s) {
        s.mur << double(mur.nsecsElapsed()) / 1e6;
        s.cpu << cpu() - cpu0;
        demarrer();
    }
};

} // namespace

int main(int argc, char** argv) {
    banc::ecranHorsEcran();
    QApplication app(argc, argv);
    const int nombre = argc > 1 ? QByteArray(argv[1]).toInt() : 30;

    banc::DossierBanc dossier;
    Etat etat;
    const double jour = versJours(QDateTime(QDate(2026, 9, 7), QTime(9, 0)));
    for (int i = 1; i <= nombre; ++i) {
        NouvelleFiche(etat.myEleve, QString("Nom%1").arg(i), QString("Prénom%1").arg(i), "CE1",
                      QString());
        for (int j = 0; j < FicheEleve::NbResultatsMax; ++j) {
            ResultatEleve& r = etat.myEleve.Resultats[size_t(j)];
            r.Module = quint8(1 + (i + j) % 4);
            r.Note = quint8((i * 7 + j) % 21);
            r.Debut = jour + j * 0.01;
            r.Fin = r.Debut + (300 + j) / 86400.0;
        }
        etat.myEleve.DernierResultat = FicheEleve::NbResultatsMax - 1;
        if (!AjouterEleve(etat)) return 1;
    }

    // Each step is timed over several rounds: the first opening also pays for
    // loading fonts and styles, the median is the pause a teacher meets.
    const int tours = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
    Chrono::Serie ouvertures, filtres, suppressions, modeles, exports;
    int colonnes = 0;
    qint64 octets = 0;
    Chrono chrono;
    for (int t = 0; t < tours; ++t) {
        chrono.demarrer();
        auto w = std::make_unique<frmExport>(etat);
        w->resize(800, 500);
        w->show();
        QApplication::processEvents();
        chrono.noter(ouvertures);
        colonnes = w->grille().colonnes();

        w->Combo1->setCurrentIndex(4);
        w->Combo1_Click();
        QApplication::processEvents();
        chrono.noter(filtres);

        w->Combo1->setCurrentIndex(0);
        w->Combo1_Click();
        QApplication::processEvents();
        chrono.demarrer();
        w->supprimerColonne(2);
        QApplication::processEvents();
        chrono.noter(suppressions);

        const QByteArray texte = w->grille().exporter(';');
        chrono.noter(exports);
        octets = texte.size();

        GrilleNotes seule;
        seule.remplir(etat, 0);
        chrono.noter(modeles);
    }

    std::printf("Classe : %d élèves x %d résultats, %d colonnes, %d tours\n", nombre,
                FicheEleve::NbResultatsMax, colonnes, tours);
    std::printf("Première ouverture : %.1f ms (processeur %.1f ms)\n", ouvertures.mur.first(),
                ouvertures.cpu.first());
    const auto ligne = [](const char* nom, const Chrono::Serie& s) {
        std::printf("%-44s temps écoulé  %s\n%-44s processeur    %s\n", nom,
                    qPrintable(banc::resume(s.mur)), "", qPrintable(banc::resume(s.cpu)));
    };
    ligne("Ouverture (grille \"Tout\" remplie et affichée)", ouvertures);
    ligne("Grille seule, sans fenêtre", modeles);
    ligne("Filtre \"Division\"", filtres);
    ligne("Suppression de la colonne 2", suppressions);
    ligne(qPrintable(QStringLiteral("Export (%1 octets)").arg(octets)), exports);
    return 0;
}
