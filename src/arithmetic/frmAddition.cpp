/*
 * Builds the addition board: it draws an operation, lays out operand digits, answer cells,
 * optional carry cells, sign and bar, and judges the pupil's sum. poserOperation reads the
 * parameters, draws or replays an operation and records new ones. It then calls disposer and sets
 * the status. disposer checks the row rule, computes the expected sum and places the tiles. The
 * overrides give the expected digit of the sum, a carry cell's column and whether the answer
 * equals the sum.
 */
#include "frmAddition.h"

#include "arithmetic/model/ExercicesCibles.h"
#include "arithmetic/model/Parametres.h"
#include "core/Etat.h"
#include "core/Modules.h"
#include "recorder/EnregMagneto.h"

#include <QPushButton>

namespace tv {

using namespace geometrie;

ReglesPlanche frmAddition::reglesAddition() {
    return reglesModule(M_ADDITION);
}

frmAddition::frmAddition(Etat& etat, QWidget* parent)
    : PlancheCalcul(etat, reglesAddition(), QStringLiteral("frmAddition"), 26, 11, parent) {
    // Eleven carry cells are created before Form_Load runs.
    creerFamille(QStringLiteral("retenue"), 11);
    Form_Load();
}

void frmAddition::poserOperation() {
    EtatArithmetique& c = calcul();
    c.NombreLignes = Parametres::nombreLignes();
    c.ValeurMax = Parametres::valeurMax();

    // The parameters seed the draw. The returned operation, new or replayed from the recorder, may
    // change rows and maximum, which are copied back below.
    m_operation = tirerAddition(etat().projection(), Magneto(etat()), listeActive(), c.NombreLignes,
                                c.ValeurMax, hasard);
    // A targeted operation replaces only the operands of a randomly drawn one.
    if (m_operation.source == SourceOperation::Hasard)
        if (const auto cible = operationCiblee())
            for (int r = 0; r < cible->operandes.size(); ++r)
                m_operation.operandes[size_t(r)] = cible->operandes[r];
    c.NombreLignes = m_operation.nombreLignes;
    c.ValeurMax = m_operation.valeurMax;
    c.Operandes = m_operation.operandes;
    m_casesRetenues =
        m_operation.nouvelle() ? Parametres::casesRetenues() : Magneto(etat()).Valeur == 1;
    bool ecrit = true;
    // Only a new operation is counted and recorded; a replayed one is laid out as recorded.
    if (m_operation.nouvelle()) {
        compterOperation();
        // A posed record's Valeur, 0 otherwise, says that the carry cells were shown.
        ecrit = ecrireMagneto(3, 0, m_casesRetenues ? 1 : 0);
    }
    disposer();
    // A failed record stays in the status message instead of the instruction.
    if (!ecrit) return;
    if (!m_disposition.valide)
        etat().setStatus(statutRefus(M_ADDITION, m_refus));
    else
        etat().setStatus(consigneAddition(c.Operandes));
}

void frmAddition::disposer() {
    EtatArithmetique& c = calcul();
    // The rule the list editor checks, then the layout itself.
    m_refus = refusLignes(M_ADDITION, c.Operandes, c.NombreLignes);
    m_disposition = m_refus.isEmpty() ? disposerAddition(c.NombreLignes, c.ValeurMax, c.Operandes)
                                      : DispositionAddition{};
    // The sum covers the first rows, bounded to 0..6. Three rows of 12, 7 and 30 give 49, and zero
    // or negative rows give 0.
    c.ResultatAttendu = 0;
    for (int r = 0; r < qBound(0, c.NombreLignes, 6); ++r)
        c.ResultatAttendu += c.Operandes[size_t(r)];
    effacerDisposition();
    if (!m_disposition.valide) return dispositionImpossible(m_operation.nouvelle());
    if (m_casesRetenues) placerRetenues(m_disposition, modele(), c.Operandes);
    poserCases(QStringLiteral("chiffre"), m_disposition.chiffres,
               {m_disposition.jeuChiffres, true, true, true, true});
    poserCases(QStringLiteral("resultat"), m_disposition.resultats,
               {m_disposition.jeuVide, false, false, true, true});
    // Small empty cells that carry no tag: a carry is never judged.
    poserCases(QStringLiteral("retenue"), m_disposition.retenues,
               {Petit, false, false, false, true});
    placer(operateur, m_disposition.signe);
    operateur->show();
    setTrait(QStringLiteral("Ligne"), QLineF(m_disposition.barreX1, m_disposition.barreY,
                                             m_disposition.barreX2, m_disposition.barreY));
}

QChar frmAddition::attenduResultat(int i) const {
    return chiffreAttendu(calcul().ResultatAttendu, i);
}

int frmAddition::colonneRetenue(int i) const {
    // Returns i itself when a carry cell with that index was placed, and -1 otherwise.
    for (const CasePlacee& c : m_disposition.retenues)
        if (c.index == i) return i;
    return -1;
}

bool frmAddition::operationResolue(int& chiffres) const {
    const EtatArithmetique& c = calcul();
    // chiffres receives the digit count of the expected sum. The result is true only when the read
    // answer equals that sum exactly.
    chiffres = nombreChiffres(c.ResultatAttendu);
    return lireReponse(c.ReponseEleve) == c.ResultatAttendu;
}

} // namespace tv
