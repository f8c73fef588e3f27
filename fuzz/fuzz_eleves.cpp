// The pupil file "Eleves.dat" as it may be found on disk: any length, any bytes.
// The input is the file; the harness runs what the windows run on it and checks
// that nothing is changed that the operation had no business changing.
#include "Harnais.h"

#include "core/Etat.h"
#include "platform/Champs.h"
#include "pupils/model/FichierEleves.h"

#include <QFileInfo>

using namespace tv;
using namespace tv::fuzz;

namespace {

constexpr int Taille = FicheEleve::Taille;

void chercher(const FicheEleve& f) {
    for (int m = -1; m <= 7; ++m) {
        const int premier = PremierResultat(f, m);
        const int dernier = DernierResultatModule(f, m);
        const int nb = NbResultats(f, m);
        const int moyenne = MoyenneModule(f, m);
        verifier(premier >= -1 && premier < FicheEleve::NbResultatsMax, "first result index");
        verifier(dernier >= -1 && dernier < FicheEleve::NbResultatsMax, "last result index");
        verifier(nb >= 0 && nb <= FicheEleve::NbResultatsMax, "result count");
        verifier(moyenne >= -1 && moyenne <= 255, "average mark");
        if (m >= 0) verifier((nb == 0) == (premier == -1), "count and first result disagree");
    }
}

// What the result card shows for each module with results.
void carte(const FicheEleve& f) {
    for (int m = 1; m <= 6; ++m) {
        if (NbResultats(f, m) == 0) continue;
        const ResultatEleve& r = f.Resultats[size_t(PremierResultat(f, m))];
        const QString fin = depuisJours(r.Fin).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        const QString debut = depuisJours(r.Debut).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        verifier(fin.size() < 64 && debut.size() < 64, "date text");
    }
}

// Every whole record of `octets` but record `sauf`: the pupils a deletion keeps
// (a short last record is no pupil).
QByteArray gardes(const QByteArray& octets, int sauf) {
    QByteArray r;
    for (qsizetype i = 0; (i + 1) * Taille <= octets.size(); ++i)
        if (int(i) + 1 != sauf) r += octets.mid(i * Taille, Taille);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initialiser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), qsizetype(size));
    Dossier dossier;
    const QString chemin = dossier.chemin(QStringLiteral("Eleves.dat"));
    if (!ecrireFichier(chemin, octets)) echec("cannot write the input");
    Etat etat;

    // The list of pupils, one row per record, and the file only read.
    const int nb = NbFiches(etat);
    verifier(nb >= 0 && qint64(nb) * Taille <= octets.size() + Taille / 2, "record count");
    const QStringList noms = NomsEleves(etat);
    verifier(noms.size() == NbFichesEntieres(etat) && noms.size() == octets.size() / Taille,
             "one row per whole record");
    verifier(lireFichier(chemin) == octets, "listing changed the pupil file");

    // Each record: searches, the result card, the board's start stamp.
    for (int i = 1; i <= nb; ++i) {
        LireEleve(etat, i);
        chercher(etat.myEleve);
        carte(etat.myEleve);
        MarquerDebutExercice(etat);
        verifier(etat.myEleve.DernierResultat >= -1 &&
                     etat.myEleve.DernierResultat < FicheEleve::NbResultatsMax,
                 "start stamp outside the results");
    }
    verifier(lireFichier(chemin) == octets, "reading changed the pupil file");
    if (nb == 0) return 0;

    // A stored result touches record 1 only and never changes the file's length.
    // Pupil 1 identified, an evaluation running.
    LireEleve(etat, 1);
    etat.definirEleveCourant(1);
    etat.demarrerEvaluation(false);
    ResultatExercice r;
    r.module = 1 + (size > 0 ? data[0] % 4 : 0);
    r.note = 14;
    r.niveau = 2;
    r.nbSol = 6;
    r.nbErr = 1;
    r.nbOpe = 3;
    const bool ecrit = EnregistrerResultat(etat, r);
    const QByteArray apres = lireFichier(chemin);
    verifier(etat.EleveCourant == -1, "an identification serves one result");
    if (ecrit) {
        verifier(apres.size() == octets.size(), "a stored result changed the file's length");
        verifier(apres.mid(Taille) == octets.mid(Taille), "a stored result touched another record");
        verifier(apres.left(219) == octets.left(217) + apres.mid(217, 2),
                 "a stored result touched the pupil's identity");
    } else {
        verifier(apres == octets, "a refused result changed the file");
    }

    // Deleting one pupil keeps the other whole records, in order; a
    // deletion that fails leaves the file as it was.
    const int k = 1 + (size > 1 ? data[1] % nb : 0);
    const bool supprime = SupprimerEleve(etat, k, 0);
    const QByteArray compacte = lireFichier(chemin);
    if (supprime)
        verifier(compacte == gardes(apres, k), "compaction kept the wrong records");
    else
        verifier(compacte == apres, "a failed deletion changed the file");
    verifier(!QFileInfo::exists(dossier.chemin(QStringLiteral("myEleve.tmp"))),
             "the temporary file was left behind");
    return 0;
}
