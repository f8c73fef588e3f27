#pragma once
#include "geometry/model/Regles.h"

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <array>
#include <bitset>
#include <optional>

namespace tv {

struct EtatGeometrie;

// One line object of a board's drawing area.
struct Trait {
    QLineF ligne;
    QColor couleur = Qt::white;
    int largeur = 1;
    bool visible = false;
    QString tag;
};

// One pointer step of drawing a figure with the pen (the boards' "Tracer" mode
// and the figure editor), at grid point C with the buttons held. The figure
// occupies traits[premier] .. traits[index - 1]; slots up to fin - 1 are free.
//  - right button, or no segment yet: the next stroke starts at C; with the
//    right button slot `index` shows a red dot there, the pen is lifted and
//    nothing is added (Levee);
//  - otherwise a white stroke ends at C, starting where the previous stroke
//    ended unless the pen was lifted; `index` grows (Trait).
// Nothing happens when the free slots are used up (Plein).
// A move to a grid point several steps away draws one stroke per grid step,
// all of them or none (Plein) when they do not fit.
// A stroke back onto the point where the pen stands draws nothing (Rien).
enum class Plume { Levee, Trait, Plein, Rien };
// The grid points from `de` (excluded) to `a` (included), one grid step
// apart: diagonal steps first, then straight ones.
QList<QPoint> pasDeGrille(QPoint de, QPoint a);
Plume tracerPlume(Trait* traits, int premier, int& index, int fin, QPoint C, bool droit,
                  bool& crayonLeve);

// What a board's drawing area holds, and the rules that change it, apart from
// any widget: the 201 slots (grid 0 to 62, model 63 to 99, expected 100 to
// 200), the axis, the pupil's answer segment, the counters. The symmetry board
// expects the mirror image of the figure, the projection board the figure
// itself.
class Tableau {
public:
    enum Genre { ParSymetrie, ParProjection };
    static constexpr int NbSlots = 201;
    static constexpr int PremierModele = 63;
    static constexpr int PremierAttendu = 100;

    static inline const QColor Grille{128, 128, 128};
    static inline const QColor CouleurAttendu{0, 192, 255};
    static inline const QColor CouleurAxe{255, 192, 128};
    static inline const QColor CouleurReponse{255, 0, 0};
    static inline const QColor CouleurModeleEditeur{255, 192, 255};

    Tableau(Genre genre, EtatGeometrie& g);

    Genre genre() const { return m_genre; }
    EtatGeometrie& geometrie() { return m_g; }
    const EtatGeometrie& geometrie() const { return m_g; }

    std::array<Trait, NbSlots> Line1;
    Trait Symetrie;     // the axis
    Trait LineResponse; // the pupil's answer

    // Board state.
    int NumExo = 1;
    QPoint DernierPoint{0, 0};
    bool TraitEnCours = false;
    int DerniereLigne = 0;
    int NbPoint = 0;
    bool tracer = false;  // "Tracer" mode (series editor), else "Tester"
    bool editeur = false; // the series editor is open
    // The figure has more segments than the model slots hold: it is not posed.
    bool tropGrande = false;

    // Grid, hidden model and expected slots, the axis.
    void RedrawLaxe();
    // Symmetry: the model in slots 63 + k, its mirror image in 100 + k when
    // `miroir`. Projection: the model hidden (shown to the series editor), the
    // expected copies in 100 + k, then the given start.
    void DrawForm(bool miroir = true);
    // Projection: the given start, NLigne strokes after the starting point.
    // Their expected copies count as found, so that retracing a given stroke
    // never stands in for one the pupil still has to draw.
    void montrerDepart(int nLigne);
    // Symmetry "Tester": the first nLigne expected segments shown as a start.
    // Here and in montrerDepart a figure whose start leaves nothing to find
    // is done at once.
    void poser(int nLigne);
    // Projection from the second figure on: the figure centred on the board.
    void centrer();
    // Whether a stroke of the posed model comes within reach of the top-left
    // box of `cote` units (the projection board's model picture covers it).
    bool sousLaBoite(double cote) const;
    // Slots 63 .. IndexLigne - 1 back into the buffer.
    void FillForm();
    // The expected image of a model segment.
    QLineF attendu(const QLineF& modele) const;
    void TracerMiroir(int slotModele, int slotMiroir);

    // What a pointer event can change on the area: the answer segment, which
    // expected segments show, and whether the model changed (drawing).
    struct Trace {
        Trait reponse;
        std::bitset<NbSlots> vus;
        int modele = 0;
    };
    Trace trace() const;

    // The figure is done (NbPoint counted down to 1).
    bool fini() const { return m_fini; }
    // Number of expected segments found so far.
    int trouves() const;

    // The pupil's drawing: a pointer event in drawing units with the buttons held.
    enum class Geste { Rien, Debut, Fin, Trace };
    struct Evenement {
        Geste geste = Geste::Rien;
        QLineF reponse; // the completed answer (Fin)
        bool proche = false;
    };
    Evenement pointeur(QPointF position, bool gauche, bool droit);
    // Judges a completed answer: shows the expected segment it finds. True when
    // it was new.
    bool juger(const QLineF& reponse);
    // Replay of one recorded answer.
    void AfficheMagneto(double x1, double y1, double x2, double y2);

    // Series editor operations ("Tracer").
    void Gomme();
    // Back to "Tracer" from "Tester": the model slots as they are, their images
    // shown again, the answer put away.
    void retracer();
    void Precedente();
    void Suivante();
    void DeplacerForme(int dx, int dy);

private:
    Evenement testerPoint(const geo::PointGrille& p, bool droit);
    Evenement tracerPoint(const geo::PointGrille& p, bool droit);
    void cacherSlots(int de, int a);
    static Trait faireTrait(const QLineF& l, const QColor& c, int largeur, bool visible);

    Genre m_genre;
    EtatGeometrie& m_g;
    bool m_fini = false;
};

} // namespace tv
