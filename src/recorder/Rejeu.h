#pragma once
#include "recorder/EnregMagneto.h"

#include <QLine>
#include <QString>

namespace tv {

// What one record of a recording makes the boards show on replay.
struct EtapeRejeu {
    enum Genre {
        Rien,    // nothing to show (an unknown kind, a row the board does not have)
        Pose,    // the board of `module` poses the recorded operation or figure
        Case,    // an arithmetic board's cell `famille(position)` shows digit `valeur`
        Segment, // a geometry board shows the answer segment `segment`
    };
    Genre genre = Rien;
    int module = 0;
    QString famille;
    int position = 0;
    int valeur = 0;
    QLine segment;
    int figure = 0; // figure number posed on a geometry board

    bool operator==(const EtapeRejeu&) const = default;
};

// The step of a record: a posed record poses; an answer step lands in the
// result row of the addition and subtraction boards, in the row that
// Operande(5) names on the multiplication (1 result, 2 intermediate) and
// division boards (1 quotient, 2 intermediate), and as a segment with whole
// end points on the geometry boards. A carry (Action 2) lands in the carry
// cell `retenue(Position)` of the addition or multiplication board; any
// other kind shows nothing.
EtapeRejeu etapeRejeu(const EnregMagneto& e);

// The recorder's caption for a record: a blank, the surname and the first name
// without their outer blanks, separated by a blank.
QString legendeRejeu(const EnregMagneto& e);

// The seconds part (0 to 59) of the time from `depuis` to `date` (day counts),
// as a clock shows it: records 75 s apart give 15. A step backwards counts its
// time the same way.
int secondesEcart(double depuis, double date);

// "DD/MM/YYYY hh:mm:ss" of a day count.
QString texteDateRejeu(double date);

// The first posed record (Action 3) after record `apres` in the recording file
// at `chemin`, or 0 when there is none. The file is only read.
int prochainePose(const QString& chemin, int apres);

// The last posed record at or before record `jusqua`, or 0 when there is none.
int posePrecedente(const QString& chemin, int jusqua);

// The replay's walk through the file, as the recorder's progress bar holds it:
// the value starts at 0 on a loaded file (record 1 is shown without moving
// it), `lecture` moves one record on up to the last, `gauche` goes back to 1,
// a typed number inside the file jumps there. Each step answers the record to
// show, or 0 when nothing changes.
class Parcours {
public:
    void charger(int nombre) {
        m_nombre = qMax(0, nombre);
        m_valeur = 0;
    }
    int nombre() const { return m_nombre; }
    int valeur() const { return m_valeur; }
    int suivant() {
        if (m_valeur + 1 > m_nombre) return 0;
        return ++m_valeur;
    }
    int premier() {
        m_valeur = m_nombre > 0 ? 1 : 0;
        return m_valeur;
    }
    int aller(int n) {
        if (n <= 0 || n > m_nombre) return 0;
        m_valeur = n;
        return n;
    }

private:
    int m_nombre = 0;
    int m_valeur = 0;
};

} // namespace tv
