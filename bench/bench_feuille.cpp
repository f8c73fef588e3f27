// Times the worksheet of a 40-operation list: laying it out (the boards' own
// layouts, the pages) and writing it as a PDF file.
//   ./bench_feuille [opérations] [essais] [copie du PDF]
#include "Banc.h"
#include "lists/DessinFeuille.h"
#include "lists/model/FeuilleOperations.h"
#include "platform/Impression.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace tv;

int main(int argc, char** argv) {
    banc::ecranHorsEcran();
    QApplication app(argc, argv);
    banc::DossierBanc dossier;
    // Both counts use toInt, so an argument that is not a number gives 0.
    const int nombre = argc > 1 ? QString(argv[1]).toInt() : 40;
    const int essais = argc > 2 ? QString(argv[2]).toInt() : 10;

    // A class list of the four kinds, small and large layouts mixed.
    const QList<EntreeOperation> modeles{
        {"Addition", "4527", "386", {}},   {"Soustraction", "905", "278", {}},
        {"Multiplication", "47", "8", {}}, {"Division", "1053", "9", {}},
        {"Addition", "68", "25", {}},      {"Multiplication", "324", "56", {}},
        {"Soustraction", "7000", "1", {}}, {"Division", "8472", "24", {}},
        {"Addition", "99999", "1", {}},    {"Multiplication", "9999", "9999", {}},
    };
    // The class list repeats the ten models in turn (index i % 10). 40 operations take each model
    // four times, and 45 would add the first five once more.
    QList<EntreeOperation> liste;
    for (int i = 0; i < nombre; ++i)
        liste << modeles[i % modeles.size()];

    QList<double> miseEnPage, pdf;
    int pagesSujet = 0, pagesCorrige = 0;
    qint64 octets = 0;
    // Each trial first times the layout alone. It then times the PDF, whose callback lays the
    // sheet out again with the printer's own page setup, so the PDF time includes a second layout.
    for (int e = 0; e < essais; ++e) {
        QElapsedTimer t;
        t.start();
        const FeuilleOperations f(QStringLiteral("Banc"), liste);
        miseEnPage << t.nsecsElapsed() / 1e6;
        // The page counts and the byte size keep only the last trial's values.
        pagesSujet = f.pagesSujet();
        pagesCorrige = f.pagesCorrige();
        // Every trial writes the same path, replacing the previous PDF.
        const QString chemin = dossier.filePath(QStringLiteral("feuille.pdf"));
        t.restart();
        ecrirePdf(chemin, QStringLiteral("Banc"), [&](QPrinter& p) {
            return dessinerFeuille(
                p, FeuilleOperations(QStringLiteral("Banc"), liste, miseEnPagePour(p)));
        });
        pdf << t.nsecsElapsed() / 1e6;
        octets = QFileInfo(chemin).size();
    }
    // QFile::copy does not overwrite an existing file, so any old copy is removed first. The copy
    // is the last trial's PDF.
    if (argc > 3) QFile::remove(argv[3]);
    if (argc > 3) QFile::copy(dossier.filePath(QStringLiteral("feuille.pdf")), argv[3]);
    // Kibibytes are rounded down by the integer division.
    std::printf("%d opérations : %d pages d'opérations, %d de corrigé, PDF de %lld Kio\n", nombre,
                pagesSujet, pagesCorrige, octets / 1024);
    std::printf("mise en page : %s\n", qPrintable(banc::resume(miseEnPage)));
    std::printf("PDF complet  : %s\n", qPrintable(banc::resume(pdf)));
    return 0;
}
