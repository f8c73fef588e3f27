#pragma once
#include "arithmetic/model/DiagnosticErreur.h"
#include "pupils/model/Historique.h"

#include <QDateTime>

namespace tv {

class Etat;

// The classifier's procedures as the history file numbers them, and back.
CodeProcedure codeProcedure(Procedure p);
Procedure procedureDeCode(CodeProcedure c);

// What an arithmetic board knows of an operation when it is solved: the
// operation, the first digit the pupil placed in each answer cell and when
// the operation was posed. Gives the history's record (without the pupil):
// the cells whose first digit was wrong, with the procedure the classifier
// names for each.
OperationHistorique operationHistorique(const OperationCalcul& op, const ChiffresPlaces& premiers,
                                        const QDateTime& debut, const QDateTime& fin);

// Appends the record to the class's history for the pupil identified now
// (EleveCourant is not -1), unless a recorded session is being replayed.
// False when nothing was written.
bool noterHistorique(Etat& etat, OperationHistorique o);

} // namespace tv
