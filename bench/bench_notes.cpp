// Times the marks statistics on a full class: 30 pupils with all 769 results
// each. Opening the dialog (grid for every module, shown), filtering on one
// module, removing a column near the start, and the export.
//   QT_QPA_PLATFORM=offscreen ./bench_notes [nombre d'élèves]
#include "Banc.h"
#include "app/model/Etat.h"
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

using namespace tv;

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

    QElapsedTimer chrono;
    chrono.start();
    frmExport w(etat);
    w.resize(800, 500);
    w.show();
    QApplication::processEvents();
    const qint64 ouverture = chrono.elapsed();
    const int colonnes = w.grille().colonnes();

    chrono.restart();
    w.Combo1->setCurrentIndex(4);
    w.Combo1_Click();
    QApplication::processEvents();
    const qint64 filtre = chrono.elapsed();

    w.Combo1->setCurrentIndex(0);
    w.Combo1_Click();
    chrono.restart();
    w.supprimerColonne(2);
    QApplication::processEvents();
    const qint64 suppression = chrono.elapsed();

    chrono.restart();
    GrilleNotes seule;
    seule.remplir(etat, 0);
    const qint64 modele = chrono.elapsed();

    chrono.restart();
    const QByteArray octets = w.grille().exporter(';');
    const qint64 exportation = chrono.elapsed();

    std::printf("Classe : %d élèves x %d résultats, %d colonnes\n", nombre,
                FicheEleve::NbResultatsMax, colonnes);
    std::printf("Ouverture (grille \"Tout\" remplie et affichée) : %lld ms\n", ouverture);
    std::printf("Grille seule, sans fenêtre : %lld ms\n", modele);
    std::printf("Filtre \"Division\" : %lld ms\n", filtre);
    std::printf("Suppression de la colonne 2 : %lld ms\n", suppression);
    std::printf("Export (%lld octets) : %lld ms\n", qint64(octets.size()), exportation);
    return 0;
}
