// A small program that plays one classroom computer on a shared program folder
// (TRIVOLANDE_DIR), through the program's own model code, for the stress test
// tst_poste_partage. Each line it prints is one write that succeeded:
//   N;nom;prenom;module;note;nbSol;nbErr   a mark stored
//   S;nom;prenom                           a pupil deleted
//   A;nom;prenom                           a pupil added
//   L;sha256                               a list saved (hash of its bytes)
// Usage: partage-essai notes|classe|listes <seed> <milliseconds> <id>
#include "core/Etat.h"
#include "lists/model/ListeExercices.h"
#include "platform/Dossier.h"
#include "platform/Verrou.h"
#include "pupils/model/FichierEleves.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>

using namespace tv;

namespace {

QTextStream sortie(stdout);

void ecrire(const QString& ligne) {
    sortie << ligne << '\n';
    sortie.flush();
}

QString nomAffiche(const FicheEleve& f) {
    return f.Nom.trimmed() + ';' + f.Prenom.trimmed();
}

// Marks for random pupils of the class ("Stable"), each found as a window
// finds it: by its row in the names list, read, identified; the storing then
// finds its record again under the lock.
void notes(QRandomGenerator& alea, qint64 duree, int id) {
    Etat etat;
    QElapsedTimer t;
    t.start();
    int sequence = 0;
    while (t.elapsed() < duree) {
        const QString voulu =
            QStringLiteral("Stable Eleve%1").arg(alea.bounded(12), 2, 10, QChar('0'));
        const int n = RetrouverNomAffiche(etat, voulu, 0);
        if (n == 0 || !LireEleve(etat, n)) continue;
        if (etat.myEleve.Nom.trimmed() + ' ' + etat.myEleve.Prenom.trimmed() != voulu) continue;
        etat.definirEleveCourant(n);
        etat.demarrerEvaluation(false);
        MarquerDebutExercice(etat);
        ResultatExercice r;
        r.module = 1 + alea.bounded(4);
        r.note = alea.bounded(21);
        r.niveau = 2;
        r.nbSol = id;
        r.nbErr = ++sequence;
        r.nbOpe = 5;
        if (EnregistrerResultat(etat, r))
            ecrire(QStringLiteral("N;%1;%2;%3;%4;%5")
                       .arg(nomAffiche(etat.ficheCourante))
                       .arg(r.module)
                       .arg(r.note)
                       .arg(r.nbSol)
                       .arg(r.nbErr));
        else
            std::fprintf(stderr, "refus: %s\n", qPrintable(etat.status()));
    }
}

// Deletes random passing pupils ("Passager", many of them before the class's
// pupils: each deletion moves their records) and adds new ones at the end.
void classe(QRandomGenerator& alea, qint64 duree, int id) {
    Etat etat;
    QElapsedTimer t;
    t.start();
    int k = 0;
    while (t.elapsed() < duree) {
        const QStringList noms = NomsEleves(etat);
        QList<int> passagers;
        for (int i = 0; i < noms.size(); ++i)
            if (noms[i].startsWith(QStringLiteral("Passager "))) passagers << i + 1;
        if (!passagers.isEmpty()) {
            const int n = passagers[alea.bounded(int(passagers.size()))];
            if (LireEleve(etat, n)) {
                const FicheEleve fiche = etat.myEleve;
                if (fiche.Nom.trimmed() == QStringLiteral("Passager") &&
                    SupprimerEleve(etat, n, 0, &fiche))
                    ecrire(QStringLiteral("S;") + nomAffiche(fiche));
            }
        }
        NouvelleFiche(etat.myEleve, QStringLiteral("Passager"),
                      QStringLiteral("P%1x%2").arg(id).arg(++k), QStringLiteral("CM1"), {});
        if (AjouterEleve(etat)) ecrire(QStringLiteral("A;") + nomAffiche(etat.myEleve));
    }
}

// Saves lists to "operations.csv" as a teacher does: opens it, changes it,
// saves; when another computer saved in between, keeps its own list.
void listes(QRandomGenerator& alea, qint64 duree, int id) {
    const QString chemin = CheminComplet(QStringLiteral("operations.csv"));
    QElapsedTimer t;
    t.start();
    int k = 0;
    while (t.elapsed() < duree) {
        ListeExercices liste;
        liste.charger(chemin);
        QList<EntreeOperation> entrees;
        const int nombre = 1 + alea.bounded(40);
        for (int i = 0; i < nombre; ++i)
            entrees.append({QStringLiteral("Addition"), QString::number(alea.bounded(1000)),
                            QString::number(alea.bounded(1000)),
                            QStringLiteral("poste %1 liste %2").arg(id).arg(k)});
        ++k;
        liste.remplacer(entrees);
        auto r = liste.enregistrerSiInchange(chemin);
        if (r == ListeExercices::Sauvegarde::Conflit)
            r = liste.enregistrer(chemin) ? ListeExercices::Sauvegarde::Faite
                                          : ListeExercices::Sauvegarde::Echec;
        if (r == ListeExercices::Sauvegarde::Faite)
            ecrire(QStringLiteral("L;") +
                   QString::fromLatin1(
                       QCryptographicHash::hash(encoderListe(entrees), QCryptographicHash::Sha256)
                           .toHex()));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5) {
        std::fputs("partage-essai notes|classe|listes <graine> <ms> <id>\n", stderr);
        return 2;
    }
    QRandomGenerator alea(a[2].toUInt());
    const qint64 duree = a[3].toLongLong();
    const int id = a[4].toInt();
    if (a[1] == QLatin1String("notes"))
        notes(alea, duree, id);
    else if (a[1] == QLatin1String("classe"))
        classe(alea, duree, id);
    else if (a[1] == QLatin1String("listes"))
        listes(alea, duree, id);
    else
        return 2;
    return 0;
}
