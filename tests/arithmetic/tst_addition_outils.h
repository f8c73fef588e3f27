#pragma once
// A small bench for the arithmetic board tests: a sandbox, the program-wide
// values, a sound output that only takes notes, fixed draws and parameters.
#include "Bac.h"
#include "core/Etat.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/frmMulti.h"
#include "arithmetic/frmResultat.h"
#include "arithmetic/frmSoustraction.h"
#include "arithmetic/model/EtatArithmetique.h"
#include "media/LanceAnimation.h"
#include "media/Medias.h"
#include "platform/LecteurSon.h"
#include "platform/Reglages.h"
#include "pupils/model/FichierEleves.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace tv::test {

// The results dialog on show, if any.
inline frmResultat* dialogueResultat() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmResultat*>(w);
            d && !d->property("decharge").toBool() && d->isVisible())
            return d;
    return nullptr;
}

// A pupil in the pupil file, identified and under evaluation.
inline void evaluer(Etat& etat) {
    NouvelleFiche(etat.myEleve, "Durand", "Alice", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    QVERIFY(LireEleve(etat, 1));
    etat.definirEleveCourant(1);
    etat.demarrerEvaluation(true);
}

class SonsNotes : public SortieSon {
public:
    QStringList joues;
    void jouer(const QString& chemin) override { joues << QFileInfo(chemin).fileName(); }
};

// Draws that come back in turn.
inline Hasard suite(QList<double> valeurs) {
    auto i = std::make_shared<int>(0);
    return [valeurs, i] { return valeurs[(*i)++ % valeurs.size()]; };
}

// The draw r that gives the operand v for the bound m: floor(m r) = v.
inline double tirage(double v, double m) {
    return (v + 0.5) / m;
}

// A board of kind P in its sandbox.
template <class P> struct BancPlanche {
    Bac bac;
    Etat etat;
    SonsNotes sons;
    QPointer<P> planche;

    BancPlanche() {
        installerSortieSon(&sons);
        parametres(0, 0, 0, true, false);
    }
    ~BancPlanche() {
        delete planche.data();
        installerSortieSon(nullptr);
        definirHasardCalcul({});
        definirHasard({});
    }
    static void parametres(int niveau, int hasard, int exercice, bool son, bool soluce) {
        Reglages::ecrire("Démarrage", "Niveau", qint64(niveau));
        Reglages::ecrire("Démarrage", "Hasard", qint64(hasard));
        Reglages::ecrire("Démarrage", "Exercice", qint64(exercice));
        Reglages::ecrire("Démarrage", "Son", son ? "1" : "0");
        Reglages::ecrire("Démarrage", "ComboSoluce", soluce ? "1" : "0");
    }
    // Opens the board with these draws and activates it.
    P& ouvrir(QList<double> tirages = {tirage(7, 9), tirage(8, 9)}) {
        definirHasardCalcul(suite(tirages));
        planche = new P(etat);
        planche->Form_Activate();
        return *planche;
    }
    // Fills every answer cell with its right character and lets Timer(1) check.
    void resoudre() {
        P& p = *planche;
        for (int x = 1; x <= 30; ++x)
            if (Tuile* t = p.inter(x); t && t->cible()) p.inter_dropped(x, t->tag());
        for (int i = 1; i <= 10; ++i)
            if (p.resultat(i)->cible()) p.resultat_dropped(i, QString(attendu(p, i)));
        p.Timer_1_Timer();
    }
    static QChar attendu(frmSoustraction& p, int i) {
        return chiffreAttendu(p.resultatAttendu(), i);
    }
    static QChar attendu(PlancheCalcul& p, int i) {
        return chiffreAttendu(p.calcul().ResultatAttendu, i);
    }
};

using Banc = BancPlanche<frmAddition>;

// Solves the operation on any arithmetic board: the right character on every
// answer cell, then Timer(1) checks it.
inline void resoudrePlanche(PlancheCalcul& p) {
    auto* s = qobject_cast<frmSoustraction*>(&p);
    const double r = s ? s->resultatAttendu() : p.calcul().ResultatAttendu;
    for (const QString& f : PlancheCalcul::famillesReponse())
        for (Tuile* t : p.famille(f)) {
            if (!t->cible() || !t->isEnabled() || t->image() < 0) continue;
            if (f == QLatin1String("resultat"))
                p.resultat_dropped(t->index(), QString(chiffreAttendu(r, t->index())));
            else if (f == QLatin1String("inter"))
                p.inter_dropped(t->index(), t->tag());
            else
                p.quotient_dropped(t->index(), t->tag());
        }
    p.Timer_1_Timer();
}

} // namespace tv::test
