/*
 * Turns a pupil record's fixed result slots into chart data. `etatResultat` classes each slot as
 * free, placed, undated or out of scale. `progressionNotes` counts the last two by reason, groups
 * placed results into one date-sorted series per module and takes the overall date range.
 * `chronologie` merges the series back into one dated list, and `phraseEcartees` words the counts.
 */
#include "ProgressionNotes.h"

#include "core/Modules.h"
#include "platform/Champs.h"

#include <QStringList>

#include <algorithm>

namespace tv {

double SerieNotes::moyenne() const {
    // An empty series averages to 0 rather than dividing by zero.
    if (points.isEmpty()) return 0;
    double somme = 0;
    for (const PointNote& p : points)
        somme += p.note;
    return somme / points.size();
}

QList<std::pair<int, PointNote>> ProgressionNotes::chronologie() const {
    QList<std::pair<int, PointNote>> tout;
    for (const SerieNotes& s : series)
        for (const PointNote& p : s.points)
            tout.append({s.module, p});
    // Equal dates fall back to the slot index: two results on one date in slots 4 and 2 list slot
    // 2 first.
    std::stable_sort(tout.begin(), tout.end(), [](const auto& a, const auto& b) {
        return a.second.date != b.second.date ? a.second.date < b.second.date
                                              : a.second.index < b.second.index;
    });
    return tout;
}

EtatResultat etatResultat(const ResultatEleve& r) {
    if (r.Module < M_ADDITION || r.Module > M_PROJECTION) return EtatResultat::Libre;
    // The mark is tested before the date, so a result with both a mark above 20 and no date counts
    // only once, as out of scale.
    if (r.Note > 20) return EtatResultat::NoteHorsBareme;
    // 0 is the unset date (30/12/1899); a day count before it is a real date.
    if (r.Fin == 0 || !depuisJours(r.Fin).isValid()) return EtatResultat::SansDate;
    return EtatResultat::Place;
}

QString ProgressionNotes::phraseEcartees() const {
    if (ecartees == 0) return {};
    QStringList raisons;
    if (sansDate > 0) raisons << QStringLiteral("%1 sans date").arg(sansDate);
    if (horsBareme > 0)
        raisons << QStringLiteral("%1 avec une note au-dessus de 20").arg(horsBareme);
    // One set-aside result takes the singular, e.g. "1 résultat laissé de côté : 1 sans date."
    return (ecartees > 1 ? QStringLiteral("%1 résultats laissés de côté : ")
                         : QStringLiteral("%1 résultat laissé de côté : "))
               .arg(ecartees) +
           raisons.join(QStringLiteral(", ")) + QLatin1Char('.');
}

ProgressionNotes progressionNotes(const FicheEleve& fiche) {
    ProgressionNotes p;
    // Sized so a module number indexes its series directly; slots below M_ADDITION stay unused.
    QList<SerieNotes> parModule(M_PROJECTION + 1);
    for (int i = 0; i < FicheEleve::NbResultatsMax; ++i) {
        const ResultatEleve& r = fiche.Resultats[size_t(i)];
        switch (etatResultat(r)) {
        case EtatResultat::Libre:
            continue;
        case EtatResultat::SansDate:
            ++p.sansDate;
            ++p.ecartees;
            continue;
        case EtatResultat::NoteHorsBareme:
            ++p.horsBareme;
            ++p.ecartees;
            continue;
        case EtatResultat::Place:
            break;
        }
        parModule[r.Module].points.append({depuisJours(r.Fin), r.Note, i});
    }
    // Series are appended in module-number order, and modules without placed results are skipped.
    for (int m = M_ADDITION; m <= M_PROJECTION; ++m) {
        SerieNotes& s = parModule[m];
        if (s.points.isEmpty()) continue;
        s.module = m;
        s.nom = nomModule(m);
        // The sort is stable, so results of one date keep their slot order.
        std::stable_sort(s.points.begin(), s.points.end(),
                         [](const PointNote& a, const PointNote& b) { return a.date < b.date; });
        if (!p.debut.isValid() || s.points.first().date < p.debut) p.debut = s.points.first().date;
        if (!p.fin.isValid() || s.points.last().date > p.fin) p.fin = s.points.last().date;
        p.series.append(s);
    }
    // A range shorter than a day is widened around its middle. With one date, manque is 86400, so
    // the range runs 43200 s before to 43200 s after it. An odd manque gives the extra second to
    // fin.
    if (p.debut.isValid() && p.debut.secsTo(p.fin) < 24 * 3600) {
        const qint64 manque = 24 * 3600 - p.debut.secsTo(p.fin);
        p.debut = p.debut.addSecs(-manque / 2);
        p.fin = p.fin.addSecs(manque - manque / 2);
    }
    return p;
}

} // namespace tv
