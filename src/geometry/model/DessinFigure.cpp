/*
 * Keeps the figure editor's lines in a fixed array of Trait slots. The constructor fills the grid
 * slots once. The figure occupies the slots from PremierTrait up to IndexLigne, one past the last
 * stroke shown. Pointer events snap to the grid and pass to tracerPlume. Precedente and Suivante
 * hide or reshow the slot at IndexLigne and count the strokes that can be put back. dessiner loads
 * a Forme into the slots, and versForme writes them back into one.
 */
#include "DessinFigure.h"

#include "geometry/model/Regles.h"
#include "platform/Nombres.h"

namespace tv {

// The 30 vertical lines run from x = 0 to 5800 and extend one step below Hauteur. The horizontal
// ones, slots 30 to 59, run from y = -200 to 5600.
DessinFigure::DessinFigure() {
    // Vertical lines at x = 200 i, horizontal lines at y = 200 (i - 31): the
    // first one lies above the area.
    for (int i = 0; i < 30; ++i)
        Line1[size_t(i)] = Trait{QLineF(geo::Pas * i, 0, geo::Pas * i, Hauteur + geo::Pas),
                                 Tableau::Grille,
                                 1,
                                 true,
                                 {}};
    for (int i = 30; i < PremierTrait; ++i) {
        const int y = geo::Pas * (i - 31);
        Line1[size_t(i)] = Trait{QLineF(0, y, Largeur, y), Tableau::Grille, 1, true, {}};
    }
}

void DessinFigure::cacherFigure() {
    for (int i = PremierTrait; i < NbSlots; ++i)
        Line1[size_t(i)].visible = false;
}

DessinFigure::Evenement DessinFigure::pointeur(QPointF position, bool gauche, bool droit) {
    Evenement e;
    geo::PointGrille p = geo::situer(position);
    // Strokes stay on the grid points that the area shows.
    p.proche = p.proche && geo::dansLaGrille(p.C, Largeur, Hauteur);
    e.proche = p.proche;
    // Nothing happens off the grid, with no button held, or on the point just handled, so repeated
    // events on one point draw once.
    if (!p.proche || !(gauche || droit) || p.C == DernierPoint) return e;
    DernierPoint = p.C;
    // Strokes stop at slot 60 + 129 = 189, inside the 201 slots.
    const int fin = PremierTrait + MaxTraits;
    switch (tracerPlume(Line1.data(), PremierTrait, IndexLigne, fin, p.C, droit, CrayonLeve)) {
    case Plume::Plein:
        e.refuse = true;
        break;
    case Plume::Rien:
        break;
    case Plume::Trait:
        // Only a real stroke marks the drawing as changed. A pen-up dot still drops the strokes
        // that could be put back.
        modifie = true;
        [[fallthrough]];
    case Plume::Levee:
        // The slot of the strokes taken back now holds something new.
        Retablissables = 0;
        e.change = true;
        break;
    }
    return e;
}

void DessinFigure::Nouveau() {
    cacherFigure();
    IndexLigne = PremierTrait;
    DernierPoint = QPoint(0, 0);
    CrayonLeve = false;
    Retablissables = 0;
    modifie = false;
}

// The slot at IndexLigne, the next free one, is where a pen-up dot shows. It is hidden first, even
// when there is no stroke left to take back.
void DessinFigure::Precedente() {
    Trait& marque = Line1[size_t(IndexLigne)];
    if (marque.visible) {
        // A pen-up dot: the pen goes down again.
        marque.visible = false;
        CrayonLeve = false;
    }
    if (IndexLigne <= PremierTrait) return;
    DernierPoint = QPoint(0, 0);
    --IndexLigne;
    Line1[size_t(IndexLigne)].visible = false;
    ++Retablissables;
    modifie = true;
}

bool DessinFigure::Suivante() {
    // A stroke can come back only while it still lies hidden in its slot. Any new stroke sets
    // Retablissables to 0.
    if (Retablissables <= 0 || IndexLigne >= PremierTrait + MaxTraits) return false;
    // The stroke still lies in its slot, hidden.
    Line1[size_t(IndexLigne)].visible = true;
    ++IndexLigne;
    --Retablissables;
    DernierPoint = QPoint(0, 0);
    modifie = true;
    return true;
}

void DessinFigure::dessiner(const Forme& forme) {
    cacherFigure();
    // Segments are drawn white and two units wide. IndexLigne ends just past them, so the editor
    // continues the figure.
    const int n = std::min(forme.nbSegments(), MaxTraits);
    for (int k = 0; k < n; ++k) {
        const Segment& s = forme.Ligne[size_t(k)];
        Line1[size_t(PremierTrait + k)] =
            Trait{QLineF(s.X1, s.Y1, s.X2, s.Y2), Qt::white, 2, true, QStringLiteral("Visible")};
    }
    IndexLigne = PremierTrait + n;
    CrayonLeve = false;
    Retablissables = 0;
    modifie = false;
}

void DessinFigure::deplacer(int dx, int dy) {
    for (int i = PremierTrait; i < IndexLigne; ++i)
        Line1[size_t(i)].ligne.translate(dx, dy);
    // Moving an empty figure does not count as a change.
    if (IndexLigne > PremierTrait) modifie = true;
}

// The description is trimmed and cut to 60 characters. Coordinates go through arrondiPair, and
// Ligne entries past the stroke count keep the values from base.
Forme DessinFigure::versForme(const Forme& base, const QString& description) const {
    Forme f = base;
    f.Axe = 0;
    f.Desc = description.trimmed().left(Forme::LargeurDesc);
    f.NbLignes = qint16(nbTraits());
    for (int i = PremierTrait; i < IndexLigne; ++i) {
        const QLineF& l = Line1[size_t(i)].ligne;
        f.Ligne[size_t(i - PremierTrait)] = {
            qint16(arrondiPair(l.x1())), qint16(arrondiPair(l.y1())), qint16(arrondiPair(l.x2())),
            qint16(arrondiPair(l.y2()))};
    }
    return f;
}

} // namespace tv
