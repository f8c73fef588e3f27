/*
 * Runs one game on a geometry board. poser reads a figure of the series into the shared geometry
 * state and lays it on the Tableau. figurePosee then sorts out what is left to find and resets the
 * figure's counts, and juger scores each finished stroke into the figure's counts and the series'
 * counts. The Tableau and the state reached through Geometrie(m_etat) share the figure's indices
 * IndexLigne and IndexMiroir, so a new figure must be posed before progres, description or the
 * editor's moves read them. The grid cursor and the two timer counters live here, apart from any
 * widget.
 */
#include "PartieGeometrie.h"

#include "core/Etat.h"
#include "core/Modules.h"
#include "geometry/model/MagnetoGeometrie.h"
#include "geometry/model/Symetrie.h"

#include <QFileInfo>

namespace tv {

PartieGeometrie::PartieGeometrie(Tableau::Genre genre, Etat& etat)
    : m_etat(etat), m_tableau(genre, Geometrie(etat)) {}

int PartieGeometrie::module() const {
    return m_tableau.genre() == Tableau::ParSymetrie ? M_Symetrie : M_PROJECTION;
}

Tableau::Evenement PartieGeometrie::pointeur(QPointF unites, bool gauche, bool droit,
                                             bool editeur) {
    // Set before the event is passed on, so the Tableau handles this very event with the editor
    // state current.
    m_tableau.editeur = editeur;
    return m_tableau.pointeur(unites, gauche, droit);
}

PartieGeometrie::Jugement PartieGeometrie::juger(const QLineF& trait) {
    Tableau& t = m_tableau;
    t.LineResponse.largeur = 3;
    // Recorded before judging, as an answer (action 1), so every stroke is recorded whatever its
    // verdict.
    if (m_etat.enregistrement()) EcrireMagnetoGeometrie(m_etat, module(), 1, trait);
    // A stroke that matches only segments already shown is a repeat, not an error.
    bool connu = false;
    // Checked against the board as it stands before this stroke is judged. The bound on NbSlots
    // keeps a large IndexMiroir from indexing past Line1.
    for (int i = Tableau::PremierAttendu + 1; i < t.geometrie().IndexMiroir && i < Tableau::NbSlots;
         ++i)
        connu = connu || geo::correspond(trait, t.Line1[size_t(i)].ligne);
    // Only the change from not finished to finished counts, so a stroke made after the figure is
    // complete adds nothing to m_total.figures.
    const bool finiAvant = t.fini();
    Jugement j;
    if (t.juger(trait)) {
        j.verdict = Verdict::Juste;
        ++m_figure.justes;
        ++m_total.justes;
    } else if (connu) {
        j.verdict = Verdict::Deja;
        ++m_figure.repetes;
    } else {
        ++m_figure.erreurs;
        ++m_total.erreurs;
    }
    j.figureFinie = t.fini() && !finiAvant;
    if (j.figureFinie) ++m_total.figures;
    return j;
}

PartieGeometrie::Progres PartieGeometrie::progres() const {
    Progres p = m_figure;
    p.trouves = m_tableau.trouves();
    // This covers the same slot range that juger scans, strictly between PremierAttendu and
    // IndexMiroir, floored at 0 for an empty figure.
    p.attendus = qMax(0, m_tableau.geometrie().IndexMiroir - Tableau::PremierAttendu - 1);
    p.fini = m_tableau.fini();
    return p;
}

QString PartieGeometrie::description() const {
    const Tableau& t = m_tableau;
    QString d = QStringLiteral("Figure %1 sur %2").arg(t.NumExo).arg(GetNForm(m_etat));
    // In Tracer mode the count is the strokes drawn past the model's first slot.
    if (t.tracer)
        d += QStringLiteral(", mode Tracer : %1 traits dessinés")
                 .arg(t.geometrie().IndexLigne - Tableau::PremierModele);
    else
        d += QStringLiteral(", %1 traits trouvés sur %2")
                 .arg(t.trouves())
                 .arg(qMax(0, t.geometrie().IndexMiroir - Tableau::PremierAttendu - 1));
    if (t.fini()) d += QStringLiteral(", figure terminée");
    return d;
}

void PartieGeometrie::poser(int numero, int nLigne, bool editeur, bool centree) {
    Tableau& t = m_tableau;
    t.NumExo = numero;
    t.editeur = editeur;
    // This must come before the drawing calls, which draw from the figure and indices that
    // LireSerie puts into the shared state.
    LireSerie(m_etat, numero);
    t.RedrawLaxe();
    if (t.genre() == Tableau::ParSymetrie) {
        // The model again; the mirror slots placed, then hidden.
        t.DrawForm(true);
        for (int i = Tableau::PremierAttendu; i < Tableau::NbSlots; ++i)
            t.Line1[size_t(i)].visible = false;
    } else {
        t.DrawForm();
        t.montrerDepart(nLigne);
        if (centree) {
            t.centrer();
            // The start is shown again after centrer moves the figure.
            t.montrerDepart(nLigne);
        }
    }
    t.LineResponse.visible = false;
    t.TraitEnCours = false;
    // This comes after the hiding loop, so the loop cannot hide the start strokes that t.poser
    // gives.
    if (t.genre() == Tableau::ParSymetrie) t.poser(nLigne);
}

PartieGeometrie::Pose PartieGeometrie::figurePosee() {
    // The counts start again here, not in poser.
    m_figure = Progres{};
    // The cases are tested in order. A too-large figure is never Vide, and a finished one reads as
    // Complete before the tropGrande test.
    if (m_tableau.geometrie().IndexLigne <= Tableau::PremierModele && !m_tableau.tropGrande)
        return Pose::Vide;
    if (m_tableau.fini()) return Pose::Complete;
    return m_tableau.tropGrande ? Pose::TropGrande : Pose::ATracer;
}

QString PartieGeometrie::messagePose(Pose pose) const {
    switch (pose) {
    case Pose::Vide:
        return QStringLiteral("La série « %1 » ne contient aucune figure à tracer ici. Pour la "
                              "remplir : menu Outils, « Editeur d'exercices de géométrie ».")
            .arg(QFileInfo(m_etat.FichierSerie).fileName());
    case Pose::Complete:
        return QStringLiteral("La figure %1 est déjà complète : clique sur « Suivant ».")
            .arg(m_tableau.NumExo);
    case Pose::TropGrande:
        // The board has 37 model slots: a larger figure is passed, never drawn in part.
        return QStringLiteral("La figure %1 a trop de traits pour ce tableau (plus de "
                              "%2) : passe à la suivante.")
            .arg(m_tableau.NumExo)
            .arg(geo::MaxModele);
    case Pose::ATracer:
        break;
    }
    return {};
}

QString PartieGeometrie::messageTropGrande() const {
    if (!m_tableau.tropGrande) return {};
    return QStringLiteral("La figure %1 a %2 traits : le tableau n'en montre que %3. "
                          "Elle n'est ni montrée ni modifiée ici.")
        .arg(m_tableau.NumExo)
        .arg(Geometrie(m_etat).forme.nbSegments())
        .arg(geo::MaxModele);
}

int PartieGeometrie::suivante(bool editeur) const {
    const int n = m_tableau.NumExo + 1;
    // Figures of the other board's kind are left to that board.
    if (editeur) return GetNForm(m_etat) >= n ? n : 0;
    return FigurePourPlanche(m_etat, n, module());
}

int PartieGeometrie::premiere(bool editeur) const {
    if (editeur) return 1;
    // None for this board: past the last figure, which reads as an empty one.
    const int n = FigurePourPlanche(m_etat, 1, module());
    // Example: in a series of 4 figures with none of this kind, the result is 5. Read past the
    // end, that is an empty figure, so figurePosee gives Vide.
    return n > 0 ? n : GetNForm(m_etat) + 1;
}

PartieGeometrie::Bilan PartieGeometrie::bilan(qint64 dureeMs) const {
    Bilan b = m_total;
    // A negative duration becomes 0.
    b.duree = qMax<qint64>(0, dureeMs);
    return b;
}

QString PartieGeometrie::messageFin(qint64 dureeMs) {
    return QStringLiteral("Fin de l'exercice.\r\nLa durée des exercices est de : ") +
           geo::duree(dureeMs);
}

int PartieGeometrie::figureVoisine(int touche) const {
    const int n = m_tableau.NumExo;
    // Page Up stops at figure 1 and Page Down at the series' last figure. At figure 3 of 3, Page
    // Down gives 3.
    if (touche == Qt::Key_PageUp && n >= 2) return n - 1;
    if (touche == Qt::Key_PageDown && GetNForm(m_etat) >= n + 1) return n + 1;
    return n;
}

bool PartieGeometrie::deplacerFigure(int touche, int numero) {
    // Not drawn, so never moved: a figure too large stays whole.
    if (m_tableau.tropGrande || m_tableau.geometrie().IndexLigne <= Tableau::PremierModele)
        return false;
    const QPoint pas = pasFleche(touche);
    // Any key that is not an arrow gives a null step, so nothing moves and nothing is written.
    if (pas.isNull()) return false;
    m_tableau.DeplacerForme(pas.x(), pas.y());
    stockerFigure(numero);
    return true;
}

void PartieGeometrie::stockerFigure(int numero) {
    EtatGeometrie& g = Geometrie(m_etat);
    // These are kept because LireSerie resets both indices from the record's NbLignes, which would
    // drop the strokes drawn on the board.
    const int il = g.IndexLigne, im = g.IndexMiroir;
    // The figure's own record gives its description, axis and kind, whatever
    // another window read into the buffer meanwhile; the board gives its strokes.
    const bool lu = LireSerie(m_etat, numero);
    g.IndexLigne = il;
    g.IndexMiroir = im;
    // Nothing is written when the read fails or the record exceeds the model slots.
    if (!lu || g.forme.nbSegments() > geo::MaxModele) return;
    m_tableau.FillForm();
    EcrireSerie(m_etat, numero);
}

QPoint PartieGeometrie::pasFleche(int touche) {
    switch (touche) {
    case Qt::Key_Left:
        return {-geo::Pas, 0};
    case Qt::Key_Right:
        return {geo::Pas, 0};
    case Qt::Key_Up:
        return {0, -geo::Pas};
    case Qt::Key_Down:
        return {0, geo::Pas};
    default:
        return {};
    }
}

void PartieGeometrie::deplacerCurseur(QPoint pas) {
    // The grid's points: 0 to 7200 across, 0 to 4200 down.
    constexpr int droite = geo::LargeurZone / geo::Pas * geo::Pas;
    constexpr int bas = geo::HauteurZone / geo::Pas * geo::Pas;
    m_curseur =
        QPoint(qBound(0, m_curseur.x() + pas.x(), droite), qBound(0, m_curseur.y() + pas.y(), bas));
}

void PartieGeometrie::placerCurseur(QPointF unites) {
    const geo::PointGrille g = geo::situer(unites);
    // Away from a grid point the cursor stays where it was.
    if (g.proche) m_curseur = g.C;
}

bool PartieGeometrie::clignoter() {
    // The counter is even at 0, 2, 4 and 6 of its cycle of 8, so the instruction turns pale every
    // other step.
    const bool pale = compteurConsigne % 2 == 0;
    compteurConsigne = (compteurConsigne + 1) % Clignotement.cycle;
    return pale;
}

int PartieGeometrie::imageTitre() {
    // The value is read before the counter moves on: 1 to 8, then back to 1.
    const int image = compteurTitre + 1;
    compteurTitre = (compteurTitre + 1) % Titre.cycle;
    return image;
}

} // namespace tv
