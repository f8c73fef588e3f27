#pragma once
#include "core/FicheEleve.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tv {

// One evaluated result of a pupil, dated by its end.
struct PointNote {
    QDateTime date;
    int note = 0;
    int index = 0; // the result entry
};

// The marks of one module in date order.
struct SerieNotes {
    int module = 0;
    QString nom; // "Addition"...
    QList<PointNote> points;
    double moyenne() const;
};

// What a result entry of the pupil file is for the marks' views. One rule for
// the window, the printed card and the class charts: a free slot is no result;
// a result whose end date is no date (0, out of the calendar) or whose mark is
// above 20 (an old or damaged file) is left out of every count and average,
// and said to be left out.
enum class EtatResultat { Libre, Place, SansDate, NoteHorsBareme };
EtatResultat etatResultat(const ResultatEleve& r);

// A pupil's marks over time for the progress chart: one series per module that
// has results, in kind order, each in date order. The results left out are
// counted, by reason.
struct ProgressionNotes {
    QList<SerieNotes> series;
    QDateTime debut, fin; // the dates' range, widened to a whole day around one date
    int ecartees = 0;     // sansDate + horsBareme
    int sansDate = 0;
    int horsBareme = 0;

    bool vide() const { return series.isEmpty(); }
    // "2 résultats laissés de côté : 1 sans date, 1 avec une note au-dessus de
    // 20." ; empty when none.
    QString phraseEcartees() const;
    // Every placed result, all modules together, in date order (the card's table).
    QList<std::pair<int, PointNote>> chronologie() const;
};

ProgressionNotes progressionNotes(const FicheEleve& fiche);

} // namespace tv
