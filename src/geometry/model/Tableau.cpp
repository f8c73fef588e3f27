/*
 * Holds a board's drawing area as 201 line slots and the rules that change them: grid in 0 to 62,
 * model strokes from 63, expected strokes from 100. The board shares the program-wide figure
 * buffer: IndexLigne and IndexMiroir there are the next free model and expected slots. DrawForm
 * fills the slots from the buffer and FillForm writes them back. Pointer events go through
 * pointeur either to testerPoint, which builds the pupil's answer that juger then matches against
 * the expected slots, or to tracerPoint, which draws model strokes with tracerPlume.
 */
#include "Tableau.h"

#include "geometry/model/Symetrie.h"
#include "platform/Nombres.h"

#include <cmath>

namespace tv {

using namespace geo;

namespace {
// The tag every stroke made by faireTrait or tracerPlume carries; grid slots reset by RedrawLaxe
// carry none.
const QString Visible = QStringLiteral("Visible");

QLineF segmentLigne(const Segment& s) {
    return QLineF(s.X1, s.Y1, s.X2, s.Y2);
}
} // namespace

// The board keeps a reference to the shared geometry values, which must outlive it.
Tableau::Tableau(Genre genre, EtatGeometrie& g) : m_genre(genre), m_g(g) {
    Symetrie.couleur = CouleurAxe;
    Symetrie.largeur = 2;
    LineResponse.couleur = CouleurReponse;
    LineResponse.largeur = 3;
}

Trait Tableau::faireTrait(const QLineF& l, const QColor& c, int largeur, bool visible) {
    Trait t;
    t.ligne = l;
    t.couleur = c;
    t.largeur = largeur;
    t.visible = visible;
    t.tag = Visible;
    return t;
}

// Bounds are clamped to the slot range, so an empty range such as 100 to 99 hides nothing. Only
// visibility changes: the lines stay in place.
void Tableau::cacherSlots(int de, int a) {
    for (int i = std::max(de, 0); i <= std::min(a, NbSlots - 1); ++i)
        Line1[size_t(i)].visible = false;
}

// Slots 0 to 40 become 41 vertical lines at x = Pas * i, and slots 41 to 62 become 22 horizontal
// ones at y = Pas * (i - 41). Every other slot is hidden, and the axis is taken from the buffer.
void Tableau::RedrawLaxe() {
    for (int i = 0; i <= 40; ++i) {
        Trait& t = Line1[size_t(i)];
        t = Trait{};
        t.ligne = QLineF(Pas * i, 0, Pas * i, HauteurZone + Pas);
        t.couleur = Grille;
        t.visible = true;
    }
    for (int i = 41; i <= 62; ++i) {
        Trait& t = Line1[size_t(i)];
        t = Trait{};
        t.ligne = QLineF(0, Pas * (i - 41), LargeurZone, Pas * (i - 41));
        t.couleur = Grille;
        t.visible = true;
    }
    cacherSlots(PremierModele, NbSlots - 1);
    Symetrie.ligne = ligneAxe(m_g.forme.Axe);
    Symetrie.visible = m_genre == ParSymetrie;
}

// On the symmetry board, both ends are mirrored about the buffer's axis.
QLineF Tableau::attendu(const QLineF& l) const {
    if (m_genre == ParProjection) return l;
    const int axe = m_g.forme.Axe;
    return QLineF(miroir(axe, l.p1()), miroir(axe, l.p2()));
}

// A target outside the expected slots is ignored. The image shows only while the series editor is
// open.
void Tableau::TracerMiroir(int slotModele, int slotMiroir) {
    if (slotMiroir < PremierAttendu || slotMiroir >= NbSlots) return;
    Line1[size_t(slotMiroir)] =
        faireTrait(attendu(Line1[size_t(slotModele)].ligne), CouleurAttendu, 2, editeur);
}

// For example, 5 segments leave IndexLigne 68, IndexMiroir 105 and NbPoint 5. A figure that is too
// large leaves 63, 100 and 0.
void Tableau::DrawForm(bool miroir) {
    cacherSlots(PremierModele, NbSlots - 1);
    m_fini = false;
    const int n = m_g.forme.nbSegments();
    // Only the model slots 63 to 99 exist: a larger figure is not drawn at all
    // rather than drawn in part.
    tropGrande = n > MaxModele;
    const int montres = tropGrande ? 0 : n;
    for (int k = 0; k < montres; ++k) {
        const QLineF l = segmentLigne(m_g.forme.Ligne[size_t(k)]);
        if (m_genre == ParSymetrie) {
            Line1[size_t(PremierModele + k)] = faireTrait(l, Qt::white, 2, true);
            if (miroir) TracerMiroir(PremierModele + k, PremierAttendu + k);
        } else {
            // The projection model shows only in the editor. Its expected copies are rounded to
            // the grid and start hidden.
            Line1[size_t(PremierModele + k)] = faireTrait(l, CouleurModeleEditeur, 2, editeur);
            const QLineF r(arrondiPair(l.x1()), arrondiPair(l.y1()), arrondiPair(l.x2()),
                           arrondiPair(l.y2()));
            Line1[size_t(PremierAttendu + k)] = faireTrait(r, CouleurAttendu, 2, false);
        }
    }
    m_g.IndexLigne = montres + PremierModele;
    m_g.IndexMiroir = montres + PremierAttendu;
    NbPoint = m_g.IndexLigne - PremierModele;
}

// Model strokes 0 to nLigne show, so nLigne + 1 strokes in all. Example: n = 6, nLigne = 2 shows
// expected 101 and 102, sets NbPoint to 4, and leaves 103 to 105, which juger counts down to 1.
void Tableau::montrerDepart(int nLigne) {
    const int n = m_g.IndexLigne - PremierModele;
    for (int k = 0; k <= nLigne && k < n; ++k) {
        Trait& t = Line1[size_t(PremierModele + k)];
        t.couleur = CouleurAttendu;
        t.largeur = 2;
        t.visible = true;
        // Slot 100 is skipped because juger and trouves never count it.
        if (k > 0) Line1[size_t(PremierAttendu + k)].visible = true;
    }
    NbPoint = n - nLigne;
    m_fini = n > 0 && NbPoint <= 1;
}

// Leaves "Tracer" mode and shows expected slots 101 to 100 + nLigne, never past IndexMiroir - 1.
// Slot 100 stays hidden.
void Tableau::poser(int nLigne) {
    cacherSlots(PremierAttendu, m_g.IndexMiroir - 1);
    tracer = false;
    m_fini = false;
    for (int i = PremierAttendu + 1; i <= PremierAttendu + nLigne && i < m_g.IndexMiroir; ++i)
        Line1[size_t(i)].visible = true;
    const int n = m_g.IndexLigne - PremierModele;
    NbPoint = n - nLigne;
    // A figure whose given start already shows every stroke is done at once.
    m_fini = n > 0 && NbPoint <= 1;
}

bool Tableau::sousLaBoite(double cote) const {
    // A grid point on the box's edge is still reached by a click just outside
    // it (75 units of nearness); one inside is not.
    for (int i = PremierModele; i < m_g.IndexLigne && i < PremierAttendu; ++i) {
        const QLineF& l = Line1[size_t(i)].ligne;
        for (const QPointF& p : {l.p1(), l.p2()})
            if (p.x() < cote && p.y() < cote) return true;
    }
    return false;
}

// Only the first stroke shows, as the starting point. IndexLigne and IndexMiroir are left as
// DrawForm set them.
void Tableau::centrer() {
    if (tropGrande) return;
    const QList<QLineF> places = CentrerForme(m_g.forme);
    for (int k = 0; k < places.size() && k < MaxModele; ++k) {
        const QLineF& l = places[k];
        Line1[size_t(PremierModele + k)] = faireTrait(l, Qt::white, 2, k == 0);
        const QLineF r(arrondiPair(l.x1()), arrondiPair(l.y1()), arrondiPair(l.x2()),
                       arrondiPair(l.y2()));
        Line1[size_t(PremierAttendu + k)] = faireTrait(r, CouleurAttendu, 2, false);
    }
}

void Tableau::FillForm() {
    // Values of IndexLigne below 63 give 0 segments. Coordinates are rounded to the grid and
    // narrowed to qint16.
    const int n = std::clamp(m_g.IndexLigne - PremierModele, 0, MaxModele);
    m_g.forme.NbLignes = qint16(n);
    for (int i = 0; i < n; ++i) {
        const QLineF& l = Line1[size_t(PremierModele + i)].ligne;
        m_g.forme.Ligne[size_t(i)] = {qint16(arrondiPair(l.x1())), qint16(arrondiPair(l.y1())),
                                      qint16(arrondiPair(l.x2())), qint16(arrondiPair(l.y2()))};
    }
}

// A snapshot to compare before and after an event. Only the expected bits are set, and `modele`
// changes when drawing adds strokes.
Tableau::Trace Tableau::trace() const {
    Trace t;
    t.reponse = LineResponse;
    for (int i = PremierAttendu; i < NbSlots; ++i)
        t.vus[size_t(i)] = Line1[size_t(i)].visible;
    t.modele = m_g.IndexLigne;
    return t;
}

// Counts from 101, as juger does.
int Tableau::trouves() const {
    int n = 0;
    for (int i = PremierAttendu + 1; i < m_g.IndexMiroir && i < NbSlots; ++i)
        if (Line1[size_t(i)].visible) ++n;
    return n;
}

Tableau::Evenement Tableau::pointeur(QPointF position, bool gauche, bool droit) {
    PointGrille p = situer(position);
    // The model is drawn only on the grid points that the area shows: a drag
    // past its edges draws nothing there.
    if (tracer) p.proche = p.proche && dansLaGrille(p.C, LargeurZone, HauteurZone);
    Evenement e;
    e.proche = p.proche;
    // Without a near grid point or a held button, only `proche` is reported.
    if (!p.proche || !(gauche || droit)) return e;
    e = tracer ? tracerPoint(p, droit) : testerPoint(p, droit);
    e.proche = true;
    return e;
}

Tableau::Evenement Tableau::testerPoint(const PointGrille& p, bool droit) {
    Evenement e;
    const Trait& derniere = Line1[size_t(std::clamp(DerniereLigne, 0, NbSlots - 1))];
    // A second click on the same point is ignored, except at the first end of the last expected
    // segment found.
    if (p.C == DernierPoint && p.C != derniere.ligne.p1().toPoint()) return e;
    DernierPoint = p.C;
    // The left button ends the answer at C. The right button, or no answer in progress, starts a
    // new one there. The answer shows only while the figure is not done.
    if (TraitEnCours && !droit) {
        LineResponse.ligne.setP2(p.C);
        LineResponse.visible = NbPoint > 1;
        TraitEnCours = false;
        e.geste = Geste::Fin;
        e.reponse = LineResponse.ligne;
        return e;
    }
    LineResponse.ligne = QLineF(p.C, p.C);
    LineResponse.visible = NbPoint > 1;
    TraitEnCours = true;
    e.geste = Geste::Debut;
    return e;
}

// Every matching slot is checked, so one answer can reveal more than one segment. Any match resets
// DernierPoint, so the next click at the same point is not dropped.
bool Tableau::juger(const QLineF& reponse) {
    LineResponse.largeur = 3;
    bool nouveau = false;
    for (int i = PremierAttendu + 1; i < m_g.IndexMiroir && i < NbSlots; ++i) {
        Trait& t = Line1[size_t(i)];
        if (!correspond(reponse, t.ligne)) continue;
        DernierPoint = QPoint(1, 1);
        if (t.visible) continue;
        nouveau = true;
        --NbPoint;
        t.visible = true;
        LineResponse.visible = false;
        DerniereLigne = i;
        // NbPoint counts down to 1, not 0, matching the start values set by DrawForm,
        // montrerDepart and poser.
        if (NbPoint == 1) {
            DerniereLigne = 0;
            m_fini = true;
        }
    }
    return nouveau;
}

// Example: from (0, 0) to (2 Pas, Pas) gives (Pas, Pas), then (2 Pas, Pas). Each step moves by
// Pas, so `a` is reached only when it lies a whole number of steps from `de` on each axis.
QList<QPoint> pasDeGrille(QPoint de, QPoint a) {
    QList<QPoint> pas;
    QPoint p = de;
    while (p != a) {
        // Diagonal steps while both directions remain, then straight ones.
        const int dx = a.x() > p.x() ? Pas : a.x() < p.x() ? -Pas : 0;
        const int dy = a.y() > p.y() ? Pas : a.y() < p.y() ? -Pas : 0;
        p += QPoint(dx, dy);
        pas.append(p);
    }
    return pas;
}

Plume tracerPlume(Trait* traits, int premier, int& index, int fin, QPoint C, bool droit,
                  bool& crayonLeve) {
    if (index >= fin) return Plume::Plein;
    Trait& t = traits[index];
    QPointF debut = t.ligne.p1();
    // After a right click, slot `index` holds the red dot, whose first end becomes the start of
    // the next stroke.
    if (droit || index == premier) {
        debut = C;
        if (droit) {
            t = Trait{QLineF(C, C), Tableau::CouleurReponse, 2, true, Visible};
            crayonLeve = true;
            return Plume::Levee;
        }
    } else if (!crayonLeve) {
        debut = traits[index - 1].ligne.p2();
    }
    // A pointer that moved fast reaches a grid point several steps away: every
    // step on the way is drawn, or none when they do not all fit.
    // A stroke of no length is only the figure's starting point.
    if (index != premier && debut.toPoint() == C) return Plume::Rien;
    const QList<QPoint> pas =
        debut.toPoint() == C ? QList<QPoint>{C} : pasDeGrille(debut.toPoint(), C);
    // When the steps do not all fit, nothing is drawn and crayonLeve stays as it was.
    if (index + pas.size() > fin) return Plume::Plein;
    crayonLeve = false;
    for (const QPoint& q : pas) {
        traits[index] = Trait{QLineF(debut, q), Qt::white, 2, true, Visible};
        debut = q;
        ++index;
    }
    return Plume::Trait;
}

// TraitEnCours serves as the pen-lifted flag in this mode.
Tableau::Evenement Tableau::tracerPoint(const PointGrille& p, bool droit) {
    Evenement e;
    if (p.C == DernierPoint) return e;
    int& il = m_g.IndexLigne;
    int& im = m_g.IndexMiroir;
    // The model slots end at 99.
    if (il >= PremierAttendu) return e;
    // The point is recorded before drawing, so a move that did not fit is not retried at the same
    // point.
    DernierPoint = p.C;
    const int avant = il;
    if (tracerPlume(Line1.data(), PremierModele, il, PremierAttendu, p.C, droit, TraitEnCours) ==
        Plume::Trait) {
        // Each new model stroke gets its visible image in the next expected slot, keeping
        // IndexMiroir - 100 equal to IndexLigne - 63.
        for (int i = avant; i < il; ++i, ++im)
            Line1[size_t(im)] =
                faireTrait(attendu(Line1[size_t(i)].ligne), CouleurAttendu, 2, true);
        NbPoint = il - PremierModele;
    }
    // Trace is reported even when nothing was drawn.
    e.geste = Geste::Trace;
    return e;
}

void Tableau::AfficheMagneto(double x1, double y1, double x2, double y2) {
    // Rounds down to the grid: for example, 1.5 Pas becomes Pas, and -0.5 Pas becomes -Pas.
    auto bas = [](double v) { return Pas * std::floor(v / Pas); };
    LineResponse.ligne = QLineF(bas(x1), bas(y1), bas(x2), bas(y2));
    LineResponse.visible = true;
    LineResponse.largeur = 3;
    // Replay only reveals segments; NbPoint and the done state are left alone.
    for (int i = PremierAttendu + 1; i < m_g.IndexMiroir && i < NbSlots; ++i) {
        Trait& t = Line1[size_t(i)];
        if (!t.visible && correspond(LineResponse.ligne, t.ligne)) t.visible = true;
    }
}

// Only the slots and indices are emptied. The buffer keeps its figure until FillForm.
void Tableau::Gomme() {
    cacherSlots(PremierModele, NbSlots - 1);
    tracer = true;
    m_g.IndexLigne = PremierModele;
    m_g.IndexMiroir = PremierAttendu;
    LineResponse.visible = false;
    DernierPoint = QPoint(0, 0);
}

void Tableau::retracer() {
    tracer = true;
    m_fini = false;
    TraitEnCours = false;
    LineResponse.visible = false;
    cacherSlots(PremierAttendu, NbSlots - 1);
    const int n = m_g.IndexLigne - PremierModele;
    for (int i = PremierModele; i < m_g.IndexLigne && i < PremierAttendu; ++i) {
        Line1[size_t(i)].visible = true;
        // Images are rebuilt from the model and show only in the editor.
        TracerMiroir(i, PremierAttendu + (i - PremierModele));
    }
    m_g.IndexMiroir = PremierAttendu + n;
    NbPoint = n;
}

// The stroke stays in its slot, hidden, so Suivante can show it again.
void Tableau::Precedente() {
    if (m_g.IndexLigne <= PremierModele) return;
    DernierPoint = QPoint(0, 0);
    --m_g.IndexLigne;
    --m_g.IndexMiroir;
    m_g.forme.NbLignes = qint16(std::max(0, m_g.forme.NbLignes - 1));
    NbPoint = m_g.IndexLigne - PremierModele;
    Line1[size_t(m_g.IndexLigne)].visible = false;
    Line1[size_t(m_g.IndexMiroir)].visible = false;
}

void Tableau::Suivante() {
    if (m_g.IndexLigne >= PremierAttendu) return;
    Line1[size_t(m_g.IndexMiroir)].visible = true;
    Line1[size_t(m_g.IndexLigne)].visible = true;
    ++m_g.IndexLigne;
    ++m_g.IndexMiroir;
    // NbLignes is capped at Forme::MaxLignes, and NbPoint follows it rather than IndexLigne.
    m_g.forme.NbLignes = qint16(std::min<int>(Forme::MaxLignes, m_g.forme.NbLignes + 1));
    NbPoint = m_g.forme.NbLignes;
}

// On the projection board, the expected slots are not moved. FillForm then writes the moved,
// rounded figure back to the buffer.
void Tableau::DeplacerForme(int dx, int dy) {
    for (int i = PremierModele; i < m_g.IndexLigne && i < PremierAttendu; ++i) {
        Line1[size_t(i)].ligne.translate(dx, dy);
        if (m_genre == ParSymetrie) TracerMiroir(i, PremierAttendu + (i - PremierModele));
    }
    FillForm();
}

} // namespace tv
