/*
 * Computes class averages from pupil records. One pass over every result fills per-module sums and
 * counts for all modules, while only the results of the chosen module (all when 0) feed each
 * pupil's average and the class's. fichesClasse gathers the records by reading each pupil into
 * etat.myEleve.
 */
#include "MoyennesClasse.h"

#include "core/Modules.h"
#include "pupils/model/FichierEleves.h"

namespace tv {

MoyennesClasse moyennesClasse(const QList<FicheEleve>& fiches, int module) {
    MoyennesClasse m;
    m.module = module;
    std::array<double, 7> sommes{};
    double sommeClasse = 0;
    int nombreClasse = 0;
    for (const FicheEleve& f : fiches) {
        MoyennesClasse::Eleve e;
        e.nom = (f.Nom.trimmed() + ' ' + f.Prenom.trimmed()).trimmed();
        double somme = 0;
        for (const ResultatEleve& r : f.Resultats) {
            // These results count nowhere, not even in the per-module averages.
            if (r.Module < M_ADDITION || r.Module > M_PROJECTION || r.Note > 20) continue;
            sommes[r.Module] += r.Note;
            ++m.resultatsParModule[r.Module];
            // The per-module totals are already counted, so this filter touches only the pupil and
            // class sums.
            if (module != 0 && r.Module != module) continue;
            somme += r.Note;
            ++e.resultats;
        }
        if (e.resultats > 0) e.moyenne = somme / e.resultats;
        sommeClasse += somme;
        nombreClasse += e.resultats;
        m.eleves << e;
    }
    for (int k = M_ADDITION; k <= M_PROJECTION; ++k)
        if (m.resultatsParModule[k] > 0) m.parModule[k] = sommes[k] / m.resultatsParModule[k];
    // The class average is weighted by result count. Marks 10 and 20 for one pupil and 5 for
    // another give 35/3 ≈ 11.67, not 10.
    if (nombreClasse > 0) m.moyenneClasse = sommeClasse / nombreClasse;
    return m;
}

QList<FicheEleve> fichesClasse(Etat& etat) {
    QList<FicheEleve> fiches;
    const int n = NbFichesEntieres(etat);
    // Slots run from 1 to n; a slot LireEleve refuses is skipped.
    for (int i = 1; i <= n; ++i)
        if (LireEleve(etat, i)) fiches << etat.myEleve;
    return fiches;
}

} // namespace tv
