/*
 * Builds the division board on top of PlancheCalcul, with the Division model holding the layout
 * and the tiles only mirroring it. The constructor creates one tile family per Division family,
 * connects the intermediate cells' clicks, then runs Form_Load. poserOperation draws an operation,
 * may swap in a targeted exercise, copies it into the shared arithmetic state and records new
 * operations. It then asks the model to lay the operation out, and afficher copies the model's
 * cells, frames and lines onto the tiles. The base class's hooks read expected digits, progress
 * and drops back from the model.
 */
#include "frmDivision.h"

#include "arithmetic/model/ExercicesCibles.h"
#include "arithmetic/model/Parametres.h"
#include "core/Etat.h"
#include "core/Modules.h"
#include "platform/LecteurAnimation.h"
#include "platform/Nombres.h"
#include "recorder/EnregMagneto.h"

#include <QPushButton>

namespace tv {

using namespace geometrie;
using F = Division::Famille;

namespace {
// The four families, in the order tiles are created and redrawn; famillePour searches only these.
constexpr F Familles[] = {F::Dividende, F::Diviseur, F::Quotient, F::Inter};

// Maps a family name back to its enum by comparing with Division::nomFamille; a name matching none
// of the four yields the first family rather than an error.
F famillePour(const QString& nom) {
    for (F f : Familles)
        if (Division::nomFamille(f) == nom) return f;
    return F::Dividende; // takes no answer
}

// afficher reads NomsBarres[k] for every k below Division::Etapes, so that count must not exceed
// these four names.
const QString NomsBarres[4] = {QStringLiteral("LHorizon1"), QStringLiteral("LHorizon2"),
                               QStringLiteral("LHorizon3"), QStringLiteral("LHorizon4")};
} // namespace

ReglesPlanche frmDivision::reglesDivision() {
    return reglesModule(M_DIVISION);
}

// Every family's tiles are created before the intermediate cells' clicks are connected, and
// Form_Load runs last.
frmDivision::frmDivision(Etat& etat, QWidget* parent)
    : PlancheCalcul(etat, reglesDivision(), QStringLiteral("frmDivision"), 0, 0, parent) {
    for (F f : Familles)
        creerFamille(Division::nomFamille(f), Division::nombre(f));
    for (int i = 0; i < Division::NbInter; ++i)
        connect(inter(i), &Tuile::clique, this, &frmDivision::inter_clicked);
    Form_Load();
}

void frmDivision::poserOperation() {
    EtatArithmetique& c = calcul();
    // The model is reset before drawing, so an operation that is refused below leaves no earlier
    // layout behind.
    m_division.reinitialiser();
    m_operation = tirerDivision(etat().projection(), Magneto(etat()), listeActive(),
                                Parametres::nombreLignes(), Parametres::indexHasard(), hasard);
    // Only an operation drawn by chance can be replaced by a targeted one; a projected, replayed
    // or imposed operation keeps its own divisor and quotient.
    if (m_operation.source == SourceOperation::Hasard)
        if (const auto cible = operationCiblee()) {
            m_operation.diviseur = cible->operandes[0];
            m_operation.quotient = cible->operandes[1];
        }
    c.NombreLignes = m_operation.nombreLignes;
    c.ValeurMax = m_operation.valeurMax;
    // Every operand is cleared first, so entries past index 1 cannot keep the previous operation's
    // values.
    c.Operandes.fill(0);
    c.Operandes[0] = m_operation.diviseur;
    c.Operandes[1] = m_operation.quotient;
    // The board gets only the divisor and the quotient, and the quotient is the answer; the
    // dividend shown in the instruction is read back from the model.
    c.ResultatAttendu = m_operation.quotient;
    bool ecrit = true;
    // Only a new operation is counted and written to the recorder; otherwise ecrit stays true and
    // the instruction is shown.
    if (m_operation.nouvelle()) {
        compterOperation();
        ecrit = ecrireMagneto(3, 0, 0);
    }
    // The short-circuit means disposer only runs for an operation that is valid.
    if (!m_operation.valide() || !m_division.disposer(m_operation.diviseur, m_operation.quotient)) {
        // An imposed or replayed division that the board cannot hold is never laid
        // out: the status message tells why and, outside a replay, "Nouveau" goes
        // on to the next operation.
        afficher();
        // afficher runs first so the reset model blanks every tile before the refusal is shown.
        etat().setStatus(m_operation.refus);
        // During a projection the button stays as it was and the operation is not skipped.
        if (m_operation.source != SourceOperation::Projection) {
            setTexte(QStringLiteral("Clique sur le bouton 'Nouveau' pour l'exercice suivant."));
            nouveau->setEnabled(true);
        }
        return;
    }
    afficher();
    // A failed record stays in the status message instead of the instruction.
    if (ecrit) etat().setStatus(consigneDivision(m_division.ValDividende, m_division.ValDiviseur));
}

// Each tile is moved to its model frame. An invisible cell is fully blanked, with no image, no
// tag, disabled and neither a drop target nor draggable, so a stale digit can neither show nor be
// judged.
void frmDivision::afficher() {
    for (F f : Familles) {
        const QString nom = Division::nomFamille(f);
        const bool reponse = f == F::Quotient || f == F::Inter;
        for (int i = 0; i < Division::nombre(f); ++i) {
            Tuile* t = tuile(nom, i);
            const Division::Case& c = m_division.cellule(f, i);
            placer(t, m_division.cadre(f, i));
            if (!c.visible) {
                t->setImage(-1);
                t->setTag(QString());
                t->setEnabled(false);
                t->setCible(false);
                t->setGlissable(false);
                continue;
            }
            t->setTag(QString(c.tag));
            // Image index is Petit plus the digit shown, or Petit plus 10 for any other character:
            // '7' gives Petit+7 and a blank gives Petit+10.
            t->setImage(Petit + (c.affiche.isDigit() ? c.affiche.digitValue() : 10));
            t->setEnabled(true);
            // The answer cells take drops; the digits of the dividend and the
            // divisor can be dragged onto them.
            t->setCible(reponse && !resolu());
            t->setGlissable(!reponse);
        }
    }
    // Shows a line at the position the model gives, or hides it when the model marks it invisible.
    const auto trait = [this](const QString& nom, const Division::Trait& t) {
        if (t.visible)
            setTrait(nom, t.ligne);
        else
            masquerTrait(nom);
    };
    trait(QStringLiteral("Ligne"), m_division.Ligne());
    trait(QStringLiteral("VLine"), m_division.VLine());
    for (int k = 0; k < Division::Etapes; ++k)
        trait(NomsBarres[k], m_division.LHorizon(k));
    update();
}

void frmDivision::CentrerCases() {
    m_division.CentrerCases();
    afficher();
}

void frmDivision::RestoreCases() {
    m_division.RestoreCases();
    afficher();
}

// The model returns a negative value when the cell expects no digit: 4 becomes '4', -1 becomes a
// blank.
QChar frmDivision::attenduCase(const QString& famille, int i) const {
    const int a = m_division.attendu(famillePour(famille), i);
    return a >= 0 ? QChar('0' + a) : QChar(' ');
}

// Progress is the model's count of right digits; solved only when the model reports the layout
// complete.
bool frmDivision::operationResolue(int& chiffres) const {
    chiffres = m_division.Justes;
    return m_division.complete();
}

// Drop ranks: 1 for the quotient, 2 for the intermediate cells, none for the dividend and divisor.
std::optional<double> frmDivision::rangDepot(const QString& famille) const {
    if (famille == QLatin1String("quotient")) return 1;
    if (famille == QLatin1String("inter")) return 2;
    return std::nullopt;
}

// An empty or whitespace-only drop is passed to the model as "C" instead of the blank text.
void frmDivision::reponsePlacee(const QString& famille, int i, const QString& texte) {
    m_division.deposer(famillePour(famille), i,
                       texte.trimmed().isEmpty() ? QStringLiteral("C") : texte);
}

QList<double> frmDivision::operandesEnregistres() const {
    return {m_operation.diviseur, m_operation.quotient};
}

void frmDivision::inter_clicked(int i) {
    // The sound plays only for an enabled tile, which afficher leaves enabled only for visible
    // cells.
    if (Tuile* t = inter(i); t && t->isEnabled()) jouer(QStringLiteral("son1.wav"));
}

void frmDivision::finAnimation() {
    // The still styles carry their drop in the player's tag (none by default).
    QRectF cadre = ShockFrame().cadre();
    // Moves the player's frame down by the number in its tag before the base class ends the
    // animation.
    cadre.moveTop(cadre.top() + Val(ShockFrame().tag()));
    ShockFrame().setCadre(cadre);
    PlancheCalcul::finAnimation();
}

} // namespace tv
