/*
 * Builds the multiplication board on PlancheCalcul, adding 31 intermediate and 31 carry tiles and
 * the 'x' sign. poserOperation resets the answers, draws an operation, may swap in a targeted one,
 * fills the shared arithmetic state and records new operations. disposer then checks the operands
 * against the list editor's rule and lays out tiles and bars from a DispositionMulti. Answers
 * dropped on intermediate cells are kept in ReponseInter; every other drop goes to the base class.
 * operationResolue judges both the result and those intermediate digits against the tiles' tags.
 */
#include "frmMulti.h"

#include "arithmetic/model/ExercicesCibles.h"
#include "arithmetic/model/Parametres.h"
#include "core/Etat.h"
#include "core/Modules.h"
#include "recorder/EnregMagneto.h"

#include <QPushButton>

namespace tv {

using namespace geometrie;

ReglesPlanche frmMulti::reglesMultiplication() {
    return reglesModule(M_MULTIPLICATION);
}

frmMulti::frmMulti(Etat& etat, QWidget* parent)
    : PlancheCalcul(etat, reglesMultiplication(), modeleMultiplication(),
                    QStringLiteral("frmMulti"), 11, 11, parent) {
    creerFamille(QStringLiteral("inter"), 31);
    creerFamille(QStringLiteral("retenue"), 31);
    setSigne('x');
    ReponseInter.fill(QStringLiteral("-"));
    Form_Load();
}

void frmMulti::poserOperation() {
    EtatArithmetique& c = calcul();
    // "Niveau" plays no part here.
    c.ValeurMax = Parametres::valeurMax();
    // The intermediate count, the answers and the operands are cleared before drawing, so a
    // refused operation keeps nothing from the previous one.
    NbChiffreInter = 0;
    ReponseInter.fill(QStringLiteral("-"));
    c.Operandes[0] = c.Operandes[1] = 0;

    // The current line count and maximum go in, then are overwritten below with the values the
    // draw settled on.
    m_operation = tirerMultiplication(etat().projection(), Magneto(etat()), listeActive(),
                                      c.NombreLignes, c.ValeurMax, hasard);
    if (m_operation.source == SourceOperation::Hasard)
        if (const auto cible = operationCiblee()) {
            m_operation.facteur1 = cible->operandes[0];
            m_operation.facteur2 = cible->operandes[1];
        }
    c.NombreLignes = m_operation.nombreLignes;
    c.ValeurMax = m_operation.valeurMax;
    c.Operandes[0] = m_operation.facteur1;
    c.Operandes[1] = m_operation.facteur2;
    // The expected result is the product: 23 × 45 gives 1035.
    c.ResultatAttendu = m_operation.facteur1 * m_operation.facteur2;
    // A new operation takes the parameter; a replay takes the recorded word, so it shows the carry
    // cells exactly as they were when recorded.
    m_casesRetenues =
        m_operation.nouvelle() ? Parametres::casesRetenues() : Magneto(etat()).Valeur == 1;
    bool ecrit = true;
    if (m_operation.nouvelle()) {
        compterOperation();
        // A posed record's Valeur, 0 otherwise, says that the carry cells were shown.
        ecrit = ecrireMagneto(3, 0, m_casesRetenues ? 1 : 0);
    }
    disposer();
    // When recording failed, the status is left alone rather than overwritten by the instruction
    // or the refusal.
    if (!ecrit) return;
    if (!m_disposition.valide)
        etat().setStatus(statutRefus(M_MULTIPLICATION, m_refus));
    else
        etat().setStatus(consigneMultiplication(m_operation.facteur1, m_operation.facteur2));
}

void frmMulti::disposer() {
    // The rule the list editor checks, then the layout itself.
    m_refus = refusOperation(M_MULTIPLICATION, m_operation.facteur1, m_operation.facteur2);
    // The layout is computed only when no refusal text was returned; otherwise an empty
    // DispositionMulti is used.
    m_disposition = m_refus.isEmpty()
                        ? disposerMultiplication(m_operation.facteur1, m_operation.facteur2,
                                                 calcul().ValeurMax, m_operation.L, m_casesRetenues)
                        : DispositionMulti{};
    // The previous tiles are erased before the validity test, so an impossible operation leaves no
    // old layout on the board.
    effacerDisposition();
    if (!m_disposition.valide) return dispositionImpossible(m_operation.nouvelle());
    // Carry cells are prepared from the factors before the tile families are posed below.
    if (m_casesRetenues) placerRetenues(m_disposition, m_operation.facteur1, m_operation.facteur2);
    const Jeu jeu = m_disposition.jeu;
    poserCases(QStringLiteral("chiffre"), m_disposition.chiffres, {jeu, true, true, true, true});
    // Each intermediate cell carries its expected digit; it takes drops and cannot
    // be dragged.
    poserCases(QStringLiteral("inter"), m_disposition.inter, {jeu, false, true, false, true});
    // operationResolue needs this count: it must match the number of intermediate cells answered
    // correctly.
    NbChiffreInter = int(m_disposition.inter.size());
    poserCases(QStringLiteral("resultat"), m_disposition.resultats,
               {jeu, false, false, true, true});
    // Small empty cells that carry no tag: a carry is never judged.
    poserCases(QStringLiteral("retenue"), m_disposition.retenues,
               {Petit, false, false, false, true});
    placer(operateur, m_disposition.signe);
    operateur->show();
    setTrait(QStringLiteral("Ligne"), m_disposition.barre);
    // The second bar is drawn only when the layout provides one.
    if (m_disposition.barreResultat)
        setTrait(QStringLiteral("LigneResultat"), *m_disposition.barreResultat);
}

QChar frmMulti::attenduResultat(int i) const {
    return chiffreAttendu(calcul().ResultatAttendu, i);
}

// Progress counts the result's digits plus the intermediate cells: for 23 × 45, four result digits
// plus those cells. A wrong result or an invalid layout is never solved.
bool frmMulti::operationResolue(int& chiffres) const {
    const EtatArithmetique& c = calcul();
    chiffres = nombreChiffres(c.ResultatAttendu) + NbChiffreInter;
    if (!m_disposition.valide || lireReponse(c.ReponseEleve) != c.ResultatAttendu) return false;
    // Every intermediate line and its six positions, the sixth included.
    int justes = 0;
    // Only tiles 1 to 30 with a non-empty tag are judged, each against the answer stored at the
    // same index, and all of them must be right.
    for (int x = 1; x <= 30; ++x) {
        const Tuile* t = inter(x);
        if (t && !t->tag().isEmpty() && ReponseInter[size_t(x)] == t->tag()) ++justes;
    }
    return justes == NbChiffreInter;
}

std::optional<double> frmMulti::rangDepot(const QString& famille) const {
    if (famille == QLatin1String("resultat")) return 1;
    if (famille == QLatin1String("inter")) return 2;
    // A carry: a row no reader of the answer steps shows anything for.
    if (famille == QLatin1String("retenue")) return 3;
    return std::nullopt;
}

QList<double> frmMulti::operandesEnregistres() const {
    return {m_operation.facteur1, m_operation.facteur2};
}

// Returns the index itself when a carry cell with that index was posed, -1 otherwise.
int frmMulti::colonneRetenue(int i) const {
    for (const CasePlacee& c : m_disposition.retenues)
        if (c.index == i) return i;
    return -1;
}

void frmMulti::reponsePlacee(const QString& famille, int i, const QString& texte) {
    if (famille == QLatin1String("inter")) {
        // An index outside ReponseInter's 31 entries is silently ignored.
        if (i >= 0 && i < int(ReponseInter.size())) ReponseInter[size_t(i)] = texte;
        return;
    }
    PlancheCalcul::reponsePlacee(famille, i, texte);
}

} // namespace tv
