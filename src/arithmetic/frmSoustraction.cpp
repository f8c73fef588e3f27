/*
 * The subtraction board gets its operation, lays it out in columns and checks the pupil's dropped
 * digits against the expected difference. poserOperation reads the row count and bound from
 * Parametres and asks tirerSoustraction for the operation. A random draw may then take a targeted
 * exercise's operands. It computes the difference, counts and records a new operation, and calls
 * disposer. disposer places the operand tiles, the empty result cells, the sign and the bar, or
 * reports the layout as impossible. Drops on "resultat" cells land in m_reponse, which
 * operationResolue reads back and compares with m_resultat.
 */
#include "frmSoustraction.h"

#include "arithmetic/model/ExercicesCibles.h"
#include "arithmetic/model/Parametres.h"
#include "core/Etat.h"
#include "core/Modules.h"
#include "recorder/EnregMagneto.h"

#include <QPushButton>

namespace tv {

using namespace geometrie;

ReglesPlanche frmSoustraction::reglesSoustraction() {
    return reglesModule(M_SOUSTRACTION);
}

frmSoustraction::frmSoustraction(Etat& etat, QWidget* parent)
    : PlancheCalcul(etat, reglesSoustraction(), modeleSoustraction(),
                    QStringLiteral("frmSoustraction"), 31, 11, parent) {
    setSigne('-');
    // One space per result cell marks it unanswered; poserOperation clears the answers the same
    // way for each new operation.
    m_reponse.fill(QStringLiteral(" "));
    Form_Load();
}

void frmSoustraction::poserOperation() {
    EtatArithmetique& c = calcul();
    c.NombreLignes = Parametres::nombreLignes();
    c.ValeurMax = Parametres::valeurMax();
    m_reponse.fill(QStringLiteral(" "));

    m_operation = tirerSoustraction(etat().projection(), Magneto(etat()), listeActive(),
                                    c.NombreLignes, c.ValeurMax, hasard);
    // Only a random draw gives way to a targeted exercise, and only for as many operands as the
    // target holds; projected and imposed operations keep their own.
    if (m_operation.source == SourceOperation::Hasard)
        if (const auto cible = operationCiblee())
            for (int r = 0; r < cible->operandes.size(); ++r)
                m_operation.operandes[size_t(r)] = cible->operandes[r];
    // A projected or imposed operation brings its own row count and bound, so the board's state
    // follows the operation rather than Parametres.
    c.NombreLignes = m_operation.nombreLignes;
    c.ValeurMax = m_operation.valeurMax;
    m_resultat = differenceAttendue(m_operation.operandes, m_operation.nombreLignes);
    bool ecrit = true;
    // Only a new operation is counted and recorded, so redisplaying one does not count it twice.
    if (m_operation.nouvelle()) {
        compterOperation();
        ecrit = ecrireMagneto(3, 0, 0);
    }
    disposer();
    // A failed record stays in the status message instead of the instruction.
    if (!ecrit) return;
    // An impossible layout gets the refusal reason as its status instead of the instruction.
    if (!m_disposition.valide)
        etat().setStatus(statutRefus(M_SOUSTRACTION, m_refus));
    else
        etat().setStatus(consigneSoustraction(m_operation.operandes));
}

void frmSoustraction::disposer() {
    const EtatArithmetique& c = calcul();
    // The rule the list editor checks, then the layout itself.
    m_refus = refusLignes(M_SOUSTRACTION, m_operation.operandes, c.NombreLignes);
    m_disposition = m_refus.isEmpty()
                        ? disposerSoustraction(c.NombreLignes, c.ValeurMax, m_operation.operandes)
                        : DispositionColonnes{};
    // The previous operation's tiles go before anything new is placed or the layout is declared
    // impossible.
    effacerDisposition();
    if (!m_disposition.valide) return dispositionImpossible(m_operation.nouvelle());
    // Operand tiles are dragged like keypad tiles but take no drop; a placed digit
    // comes back only with "C" or "P".
    poserCases(QStringLiteral("chiffre"), m_disposition.chiffres,
               {m_disposition.jeuChiffres, true, true, true, false});
    poserCases(QStringLiteral("resultat"), m_disposition.resultats,
               {m_disposition.jeuVide, false, false, false, true});
    placer(operateur, m_disposition.signe);
    operateur->show();
    setTrait(QStringLiteral("Ligne"), QLineF(m_disposition.barreX1, m_disposition.barreY,
                                             m_disposition.barreX2, m_disposition.barreY));
}

QChar frmSoustraction::attenduResultat(int i) const {
    return chiffreAttendu(m_resultat, i);
}

bool frmSoustraction::operationResolue(int& chiffres) const {
    // The digit count is set even when the answer is wrong; solved needs a valid layout and an
    // answer read back equal to m_resultat.
    chiffres = nombreChiffres(m_resultat);
    return m_disposition.valide && lireReponse(m_reponse) == m_resultat;
}

QList<double> frmSoustraction::operandesEnregistres() const {
    QList<double> l;
    // The bound keeps the index inside the six-operand array whatever NombreLignes holds.
    for (int i = 0; i < qBound(0, calcul().NombreLignes, 6); ++i)
        l.append(m_operation.operandes[size_t(i)]);
    return l;
}

void frmSoustraction::reponsePlacee(const QString& famille, int i, const QString& texte) {
    // Drops on other families and out-of-range cell indexes are ignored.
    if (famille == QLatin1String("resultat") && i >= 0 && i < int(m_reponse.size()))
        m_reponse[size_t(i)] = texte;
}

} // namespace tv
