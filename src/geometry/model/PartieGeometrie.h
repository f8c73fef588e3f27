#pragma once
#include "geometry/model/Tableau.h"

#include <QLineF>
#include <QPoint>
#include <QString>

namespace tv {

class Etat;

// One game on a geometry board, apart from any widget: the drawing area's
// Tableau, the pupil's strokes judged against the figure, the figure's progress,
// the counts, the keyboard's grid cursor, what the board tells and when, and
// the outcome of the series. The board places and paints; it hands pointer
// positions (drawing units) and keys to this model and shows what it answers.
class PartieGeometrie {
public:
    PartieGeometrie(Tableau::Genre genre, Etat& etat);

    Tableau& tableau() { return m_tableau; }
    const Tableau& tableau() const { return m_tableau; }
    // The board's module kind: 5 for symmetry, 6 for projection.
    int module() const;

    // --- The pupil's strokes --------------------------------------------
    // A pointer event at `unites` with the buttons held. A completed stroke
    // (Geste::Fin) is in the answer's `reponse`; it is judged apart, with
    // juger(), so that the board can show it first.
    Tableau::Evenement pointeur(QPointF unites, bool gauche, bool droit, bool editeur);
    // How a completed stroke compares with the figure: a segment still to
    // find, one already shown (found, or given as the start), or none.
    enum class Verdict { Juste, Deja, Faux };
    struct Jugement {
        Verdict verdict = Verdict::Faux;
        // This stroke was the figure's last one.
        bool figureFinie = false;
    };
    // Records the stroke when a session is recorded, then judges it.
    Jugement juger(const QLineF& trait);

    // --- The figure's progress ------------------------------------------
    struct Progres {
        int trouves = 0;  // expected segments shown (the given start included)
        int attendus = 0; // expected segments of the figure
        int justes = 0;   // strokes that found a segment
        int repetes = 0;  // strokes that matched a segment already shown
        int erreurs = 0;  // strokes that matched none
        bool fini = false;
    };
    Progres progres() const;
    // The drawing area's accessible description ("Figure 1 sur 2, ...").
    QString description() const;

    // --- Posing a figure ------------------------------------------------
    // Figure `numero` of the series read and posed to the pupil, with the
    // first `nLigne` strokes given as a start: on the symmetry board the model
    // with its mirror image hidden; on the projection board the figure hidden
    // but for its start, moved to the middle of the area when `centree`.
    // `editeur`: the series editor is open (it sees what the pupil does not).
    void poser(int numero, int nLigne, bool editeur, bool centree = false);
    // What a figure just posed leaves to the pupil: nothing in the series
    // (Vide), nothing to find (Complete), too many segments for the board
    // (TropGrande, passed), or strokes to draw (ATracer). The figure's counts
    // start again.
    enum class Pose { Vide, Complete, TropGrande, ATracer };
    Pose figurePosee();
    // The status message or the instruction that goes with a pose; empty for
    // ATracer (the board's own instruction stands).
    QString messagePose(Pose pose) const;
    // The status message of a figure too large to show or move; empty when it fits.
    QString messageTropGrande() const;

    // --- The next figure and the outcome --------------------------------
    // The figure posed after the current one: the next of the series while
    // the series editor is open, else the next one of this board's kind; 0 when
    // the series is done.
    int suivante(bool editeur) const;
    // The first figure posed to a pupil (its kind fits; past the last one when none does).
    int premiere(bool editeur) const;
    // The outcome of a series: its figures, its strokes and its duration.
    struct Bilan {
        int figures = 0; // figures done
        int justes = 0;
        int erreurs = 0;
        qint64 duree = 0; // milliseconds
    };
    Bilan bilan(qint64 dureeMs) const;
    // The end message, as the message box shows it, and its title.
    static QString messageFin(qint64 dureeMs);
    static QString titreFin() { return QStringLiteral("Trivolande"); }

    // --- The series editor's keys ---------------------------------------
    // The figure that Page Up or Page Down shows; the current one when the key
    // cannot step.
    int figureVoisine(int touche) const;
    // Moves the shown figure by one grid step in the direction of an arrow key
    // and stores it into figure `numero` of the series. False when the figure
    // cannot move (too large, or empty).
    bool deplacerFigure(int touche, int numero);
    // The strokes shown stored into figure `numero`, unless it is too large.
    void stockerFigure(int numero);

    // --- The keyboard's grid cursor -------------------------------------
    // One grid step in the direction of an arrow key; (0, 0) for any other key.
    static QPoint pasFleche(int touche);
    QPoint curseur() const { return m_curseur; }
    // Moves the cursor by one grid step, kept on the grid.
    void deplacerCurseur(QPoint pas);
    // A pointer press: the cursor goes to the grid point when the pointer is near one.
    void placerCurseur(QPointF unites);

    // --- What the board tells, and when ---------------------------------
    struct Minuterie {
        int intervalle; // milliseconds
        int cycle;      // steps before the counter comes back to 0
    };
    // The instruction blinks once a second over a cycle of eight steps; the
    // title shows one of its eight pictures every 200 ms.
    static constexpr Minuterie Clignotement{1000, 8};
    static constexpr Minuterie Titre{200, 8};
    int compteurConsigne = 0;
    int compteurTitre = 0;
    // A blink step: whether the instruction shows pale now, then the counter moves on.
    bool clignoter();
    // A title step: the picture to show (1 to 8), then the counter moves on.
    int imageTitre();

private:
    Etat& m_etat;
    Tableau m_tableau;
    Progres m_figure;
    Bilan m_total;
    QPoint m_curseur{geo::LargeurZone / 2 / geo::Pas * geo::Pas,
                     geo::HauteurZone / 2 / geo::Pas* geo::Pas};
};

} // namespace tv
