#pragma once
#include "arithmetic/model/Issue.h"

#include <QList>
#include <QString>

namespace tv {

class Etat;
class ListeImposee;

// What storing the marks of an imposed list did.
struct BilanListe {
    QList<NoteModule> notes; // the marks of the finished rows, one per module
    bool tente = false;      // an evaluated pupil was waiting for them
    int stockees = 0;        // result entries written
    bool complet() const { return tente && stockees == notes.size(); }
};

// Stores the marks of the finished rows of the imposed list into the record of
// the pupil being evaluated, one result entry per module. Only while an
// evaluation runs and a pupil is named (EleveCourant not -1); EleveCourant is -1
// afterwards, so that nothing is stored twice. A refusal stays in the status
// message.
BilanListe EnregistrerListe(Etat& etat, const ListeImposee& liste);

// The step run as an evaluation ends, before its state goes. When an evaluated
// pupil has no mark yet, the finished rows of an imposed list left unfinished are
// stored; the returned message says what was stored or that nothing was. The
// imposed list is emptied in every case.
QString FinEvaluationListe(Etat& etat);

} // namespace tv
