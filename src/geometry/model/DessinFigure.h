#pragma once
#include "geometry/model/Forme.h"
#include "geometry/model/Tableau.h"

#include <array>

namespace tv {

// What the figure editor's drawing area holds, apart from any widget: 201
// slots (the grid 0 to 59, the figure's segments from 60 on), the next free
// slot, the grid point handled last and the lifted pen.
class DessinFigure {
public:
    static constexpr int NbSlots = 201;
    static constexpr int PremierTrait = 60;
    // The area in drawing units, and the part of it that shows.
    static constexpr int Largeur = 3075;
    static constexpr int Hauteur = 2670;
    // Strokes stop when the figure fills a record, so that a saved figure is
    // always whole.
    static constexpr int MaxTraits = Forme::MaxLignes;

    DessinFigure();

    std::array<Trait, NbSlots> Line1;
    int IndexLigne = PremierTrait;
    QPoint DernierPoint{0, 0};
    bool CrayonLeve = false;

    // Strokes taken back that "Suivante" can put back, last taken first.
    int Retablissables = 0;
    // The drawing changed since it was started, opened or saved.
    bool modifie = false;

    int nbTraits() const { return IndexLigne - PremierTrait; }
    bool plein() const { return nbTraits() >= MaxTraits; }

    // A pointer event in drawing units with the buttons held.
    struct Evenement {
        bool proche = false;
        bool change = false; // a stroke or a pen-up dot was drawn
        bool refuse = false; // the figure is full: the stroke was not drawn
    };
    Evenement pointeur(QPointF position, bool gauche, bool droit);

    // Hides the figure's slots and starts a new figure.
    void Nouveau();
    // Takes back the pen-up dot, if one shows, and the last stroke.
    void Precedente();
    // Puts back the stroke last taken back; false when there is none.
    bool Suivante();
    // Shows the first segments of `forme` (at most MaxTraits).
    void dessiner(const Forme& forme);
    // Moves every segment of the figure by (dx, dy).
    void deplacer(int dx, int dy);
    // `base` with the figure's segments and description put in: Axe 0,
    // NbLignes the number of segments, the rest of `base` kept.
    Forme versForme(const Forme& base, const QString& description) const;

private:
    void cacherFigure();
};

} // namespace tv
