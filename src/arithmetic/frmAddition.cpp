#include "frmAddition.h"

#include "app/model/Etat.h"
#include "app/model/Modules.h"
#include "arithmetic/model/Parametres.h"
#include "recorder/EnregMagneto.h"

#include <QPushButton>

namespace tv {

using namespace geometrie;

ReglesPlanche frmAddition::reglesAddition() {
    ReglesPlanche r;
    r.module = M_ADDITION;
    r.intervalleErreur = 10;
    r.intervalleJuste = 1000;
    r.animationImmediate = true;
    return r;
}

frmAddition::frmAddition(Etat& etat, QWidget* parent)
    : PlancheCalcul(etat, reglesAddition(), QStringLiteral("frmAddition"), 26, 11, parent) {
    Form_Load();
}

void frmAddition::poserOperation() {
    EtatArithmetique& c = calcul();
    c.NombreLignes = Parametres::nombreLignes();
    c.ValeurMax = Parametres::valeurMax();

    m_operation = tirerAddition(etat().projection(), Magneto(etat()), listeActive(), c.NombreLignes,
                                c.ValeurMax, hasard);
    c.NombreLignes = m_operation.nombreLignes;
    c.ValeurMax = m_operation.valeurMax;
    c.Operandes = m_operation.operandes;
    bool ecrit = true;
    if (m_operation.nouvelle()) {
        compterOperation();
        ecrit = ecrireMagneto(3, 0, 0);
    }
    disposer();
    // A failed record stays in the status message instead of the instruction.
    if (ecrit) etat().setStatus(consigneAddition(c.Operandes));
}

void frmAddition::disposer() {
    EtatArithmetique& c = calcul();
    m_disposition = disposerAddition(c.NombreLignes, c.ValeurMax, c.Operandes);
    c.ResultatAttendu = 0;
    for (int r = 0; r < qBound(0, c.NombreLignes, 6); ++r)
        c.ResultatAttendu += c.Operandes[size_t(r)];
    operateur->hide();
    masquerTrait(QStringLiteral("Ligne"));
    if (!m_disposition.valide) {
        // Nothing can be laid out (a damaged replay record, an imposed row this board
        // cannot show): the pupil can still go on to the next operation.
        if (m_operation.nouvelle()) nouveau->setEnabled(true);
        update();
        return;
    }
    for (const CasePlacee& cp : m_disposition.chiffres) {
        Tuile* t = chiffre(cp.index);
        t->setTag(cp.chiffre);
        t->setImage(m_disposition.jeuChiffres + cp.chiffre.toInt());
        t->setEnabled(true);
        t->setGlissable(true);
        t->setCible(true);
        placer(t, cp.cadre);
        t->raise();
    }
    for (const CasePlacee& cp : m_disposition.resultats) {
        Tuile* t = resultat(cp.index);
        t->setImage(m_disposition.jeuVide + 10);
        t->setEnabled(true);
        t->setGlissable(true);
        t->setCible(true);
        placer(t, cp.cadre);
        t->raise();
    }
    placer(operateur, m_disposition.signe);
    operateur->show();
    setTrait(QStringLiteral("Ligne"), QLineF(m_disposition.barreX1, m_disposition.barreY,
                                             m_disposition.barreX2, m_disposition.barreY));
}

QChar frmAddition::attenduResultat(int i) const {
    return chiffreAttendu(calcul().ResultatAttendu, i);
}

bool frmAddition::operationResolue(int& chiffres) const {
    const EtatArithmetique& c = calcul();
    chiffres = nombreChiffres(c.ResultatAttendu);
    return lireReponse(c.ReponseEleve) == c.ResultatAttendu;
}

} // namespace tv
