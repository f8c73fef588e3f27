#pragma once
#include "arithmetic/model/EtatArithmetique.h"
#include "lists/model/ListeOperations.h"
#include "pupils/model/Competences.h"

#include <QList>
#include <QString>

namespace tv {

// Tomorrow's work from the class table: an operations list aimed at one
// skill. Each operation is drawn by the aimed-practice rules where a buggy
// procedure goes with the skill (tirerCiblee: additions with a carry for the
// carry, a 0 in the top number for the borrow across a zero...), otherwise
// by a draw reshaped for it (the table's digit as the multiplier), at the
// level of the exercise parameters raised to the smallest one that holds the
// skill; it is kept only when the skill rules (essaisOperation) find the
// skill in it and its board lays it out (figureOperation). No two operations
// are the same.
struct ListeCiblee {
    QList<EntreeOperation> entrees;
    QString refus; // why no list can be made for this skill; empty otherwise
};
ListeCiblee tirerListeCiblee(Competence c, int nombre, const Hasard& hasard);

// The list file's name for a skill and a day: "Travail Table de 7 2026-12-14.csv".
QString nomListeCiblee(Competence c, const QDate& jour);

} // namespace tv
