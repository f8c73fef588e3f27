// Times the error profile of a recording file: reading, checking and
// explaining every answer step, then grouping them.
//   ./bench_profil [nombre d'enregistrements] [essais]
// Two files: a class session (runs of about a dozen drops on each operation)
// and a file where every drop comes with an operation of its own.
#include "Banc.h"
#include "diagnostic/ProfilErreurs.h"
#include "recorder/EnregMagneto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

using namespace tv;

namespace {

// A random operation of one of the four boards, with its answer cells.
struct Pose {
    // The cells list holds each (family, index) pair for which the diagnostic of op expects a
    // digit.
    OperationCalcul op;
    QList<std::pair<FamilleCase, int>> cases;
};

Pose poser(QRandomGenerator& g) {
    Pose p;
    p.op.module = g.bounded(1, 5);
    // Module is 1 to 4. Modules 1 and 2 get 2 to 5 operands of 0..998, modules 3 and 4 two
    // operands of up to two digits.
    switch (p.op.module) {
    case 1:
    case 2: {
        p.op.nombreLignes = g.bounded(2, 6);
        p.op.valeurMax = 1000;
        for (int i = 0; i < p.op.nombreLignes; ++i)
            p.op.operandes << g.bounded(0, 999);
        // For module 2, the first operand becomes the sum of all of them, so it is at least the
        // sum of the rest: 100, 250, 30 become 380, 250, 30.
        if (p.op.module == 2) {
            double reste = 0;
            for (int i = 1; i < p.op.nombreLignes; ++i)
                reste += p.op.operandes[i];
            p.op.operandes[0] += reste;
        }
        break;
    }
    case 3:
        p.op.nombreLignes = 2;
        p.op.valeurMax = 100;
        p.op.operandes = {double(g.bounded(10, 99)), double(g.bounded(10, 99))};
        break;
    default:
        p.op.nombreLignes = 2;
        p.op.valeurMax = 100;
        p.op.operandes = {double(g.bounded(2, 99)), double(g.bounded(11, 99))};
        break;
    }
    // Indices 0 to 63 are tried in each of the three families. Only those where attendu is 0 or
    // more are kept, so an operation with no laid-out cell leaves the list empty.
    const DiagnosticErreur d(p.op);
    for (FamilleCase f : {FamilleCase::Resultat, FamilleCase::Inter, FamilleCase::Quotient})
        for (int i = 0; i < 64; ++i)
            if (d.attendu(f, i) >= 0) p.cases << std::pair{f, i};
    return p;
}

// A new operation is drawn every parOperation records. With 12, records 0 to 11 share one
// operation.
QByteArray fichier(int nombre, int parOperation, QRandomGenerator& g) {
    QByteArray octets;
    octets.reserve(qsizetype(nombre) * EnregMagneto::Taille);
    const char* prenoms[] = {"Alice", "Bob", "Chloé", "David", "Emma", "Félix"};
    Pose p;
    for (int n = 0; n < nombre; ++n) {
        if (n % parOperation == 0) p = poser(g);
        while (p.cases.isEmpty()) // an operation no board lays out: draw another
            p = poser(g);
        EnregMagneto r;
        r.Module = quint8(p.op.module);
        r.Action = 1;
        r.nLigne = quint8(p.op.nombreLignes);
        // The size is taken from valeurMax - 1, that is from 999 or from 99.
        r.nTaille = quint8(tailleValeur(p.op.valeurMax - 1));
        for (int i = 0; i < p.op.operandes.size(); ++i)
            r.Operande[size_t(i)] = p.op.operandes[i];
        // The record gets a random cell among the operation's own. Operande[5] holds 2 for an
        // intermediate cell and 1 otherwise, and the dropped digit is a random 0 to 9.
        const auto [f, i] = p.cases[g.bounded(int(p.cases.size()))];
        r.Operande[5] = f == FamilleCase::Inter ? 2 : 1;
        r.Position = quint8(i);
        r.Valeur = qint16(g.bounded(10));
        // The first name changes with each operation. With 12 per operation, records 0 to 11 are
        // Alice and 12 to 23 are Bob. With 1, it changes on every record and cycles every six.
        r.Prenom = QString::fromUtf8(prenoms[n / parOperation % 6]);
        r.Nom = QStringLiteral("Élève");
        r.Classe = QStringLiteral("CE2");
        octets += r.encoder();
    }
    return octets;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int nombre = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    const int essais = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    banc::DossierBanc dossier;
    // A fixed seed keeps the files the same from run to run. Both files draw from this one
    // generator in turn, so the second depends on the draws made for the first.
    QRandomGenerator g(20261214);

    for (const int parOperation : {12, 1}) {
        const QString chemin = dossier.filePath(QStringLiteral("seance%1.mag").arg(parOperation));
        QFile f(chemin);
        // A file that cannot be opened or written stops the run with code 1.
        if (!f.open(QIODevice::WriteOnly) || f.write(fichier(nombre, parOperation, g)) < 0) {
            std::fprintf(stderr, "impossible d'écrire %s\n", qPrintable(chemin));
            return 1;
        }
        f.close();
        QList<double> temps;
        int erreurs = 0, lignes = 0;
        // Each trial builds a fresh profile, so no trial reuses an earlier trial's reading. The
        // time covers lire and tableau(), while erreurs() is counted after the timer is read.
        for (int e = 0; e < essais; ++e) {
            QElapsedTimer chrono;
            chrono.start();
            ProfilErreurs p;
            p.lire(chemin);
            lignes = int(p.tableau().size());
            temps << double(chrono.nsecsElapsed()) / 1e6;
            erreurs = int(p.erreurs().size());
        }
        // After sorting, the first time is the best and the middle one (index size/2) is the
        // median.
        std::sort(temps.begin(), temps.end());
        std::printf("%d enregistrements, %2d par operation: %d chiffres faux, %d lignes; "
                    "meilleur %.1f ms, median %.1f ms\n",
                    nombre, parOperation, erreurs, lignes, temps.first(), temps[temps.size() / 2]);
    }
    return 0;
}
