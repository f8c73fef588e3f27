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

// A pupil's marks over time for the progress chart: one series per module that
// has results, in kind order, each in date order. Free slots are not results;
// an entry whose end date is no date (0, out of the calendar) or whose mark is
// above 20 cannot be placed on the chart and is counted in `ecartees`.
struct ProgressionNotes {
    QList<SerieNotes> series;
    QDateTime debut, fin; // the dates' range, widened to a whole day around one date
    int ecartees = 0;

    bool vide() const { return series.isEmpty(); }
    // Every placed result, all modules together, in date order (the card's table).
    QList<std::pair<int, PointNote>> chronologie() const;
};

ProgressionNotes progressionNotes(const FicheEleve& fiche);

} // namespace tv
