/*
 * Stores the marks of an imposed list for the pupil being evaluated, and phrases what happened
 * when an evaluation ends before the list is done. EnregistrerListe writes one result entry per
 * module through EnregistrerResultat. Before each entry it puts back the pupil and the start time,
 * and it clears the pupil afterwards. FinEvaluationListe decides whether there is anything to
 * store, calls EnregistrerListe, and turns the outcome into a message. Whatever happens, the list
 * is then emptied.
 */
#include "NotesListe.h"

#include "core/Etat.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ListeImposee.h"
#include "pupils/model/FichierEleves.h"

#include <QStringList>

namespace tv {

BilanListe EnregistrerListe(Etat& etat, const ListeImposee& liste) {
    BilanListe bilan;
    bilan.notes = notesListe(liste);
    // No marks, no evaluation or no named pupil: tente stays false and stockees 0, so complet() is
    // false and nothing is written.
    if (bilan.notes.isEmpty() || !etat.evaluation() || etat.EleveCourant == -1) return bilan;
    bilan.tente = true;
    // Each entry is stored for the same pupil and with the same start, which a
    // stored entry clears.
    const qint16 eleve = etat.EleveCourant;
    // The values are kept before the loop because each stored entry resets them on the state.
    const double debut = etat.debutExercice;
    for (const NoteModule& n : std::as_const(bilan.notes)) {
        etat.EleveCourant = eleve;
        etat.debutExercice = debut;
        // The first refused entry ends the loop, so stockees counts only the entries written
        // before it and complet() turns false.
        if (!EnregistrerResultat(etat, ResultatExercice{n.module, n.noteStockee, n.niveau, n.nbSol,
                                                        n.nbErr, n.nbOpe}))
            break;
        ++bilan.stockees;
    }
    // Cleared even after a refusal, so a second call on the same state stores nothing.
    etat.EleveCourant = -1;
    return bilan;
}

QString FinEvaluationListe(Etat& etat) {
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    QString message;
    if (etat.evaluation() && etat.EleveCourant != -1) {
        const QString eleve = etat.ficheCourante.Nom.trimmed() + QLatin1Char(' ') +
                              etat.ficheCourante.Prenom.trimmed();
        const int faites = liste.nombreFaites();
        if (faites == 0) {
            // No finished row means no mark at all, but the list below is still emptied.
            message = QStringLiteral("Évaluation terminée avant la fin d'un exercice : aucune note "
                                     "n'est enregistrée pour ") +
                      eleve + QLatin1Char('.');
        } else {
            // The status is kept from before storing: after an incomplete store, a changed status
            // is the pupil file's own reason, while an unchanged one gives an empty message.
            const QString refus = etat.status();
            const BilanListe bilan = EnregistrerListe(etat, liste);
            if (bilan.complet()) {
                QStringList notes;
                for (const NoteModule& n : bilan.notes)
                    notes << lignesNotes({n});
                // The plurals follow two different counts: "opérations finies" follows rows done
                // (3 of 5 gives "3 opérations finies sur 5"), while "notes enregistrées" follows
                // the number of module marks stored.
                message = QStringLiteral("Évaluation terminée avant la fin de la liste : ") +
                          QString::number(faites) + QStringLiteral(" opération") +
                          (faites > 1 ? QStringLiteral("s") : QString()) +
                          QStringLiteral(" finie") +
                          (faites > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(" sur ") +
                          QString::number(liste.nombre()) + QStringLiteral(", note") +
                          (notes.size() > 1 ? QStringLiteral("s enregistrées")
                                            : QStringLiteral(" enregistrée")) +
                          QStringLiteral(" pour ") + eleve + QStringLiteral(" (") +
                          notes.join(QStringLiteral(", ")) + QStringLiteral(").");
            } else if (etat.status() != refus) {
                // The pupil file's refusal says why.
                message = etat.status();
            }
        }
    }
    liste.vider();
    return message;
}

} // namespace tv
