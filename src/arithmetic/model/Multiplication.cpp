#include "Multiplication.h"

#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Nombres.h"
#include "recorder/EnregMagneto.h"

#include <cmath>

namespace tv {

using namespace geometrie;

namespace {
// The hidden reference line `LigneTmp` and the bar `Ligne`: 2760 twips.
double hauteurLigne() {
    return modeleMultiplication().barre;
}
} // namespace

OperationMulti tirerMultiplication(bool projection, const EnregMagneto& tampon,
                                   const ListeImposee* liste, int nombreLignes, double valeurMax,
                                   const Hasard& hasard) {
    OperationMulti op;
    op.nombreLignes = nombreLignes >= 2 ? 2 : 0;
    op.valeurMax = valeurMax;
    op.L = nombreChiffres(valeurMax);
    if (projection) {
        op.source = SourceOperation::Projection;
        op.facteur1 = tampon.Operande[0];
        op.facteur2 = tampon.Operande[1];
        op.nombreLignes = tampon.nLigne;
        op.valeurMax = valeurDeTaille(tampon.nTaille);
        op.L = nombreChiffres(op.facteur2);
        return op;
    }
    if (liste && !liste->vide()) {
        op.source = SourceOperation::Imposee;
        op.nombreLignes = 2;
        const QString v2 = liste->texteSelection(ListeImposee::Valeur2);
        op.facteur1 = Val(liste->texteSelection(ListeImposee::Valeur1));
        op.facteur2 = Val(v2);
        op.valeurMax = valeurDeTaille(int(v2.size()));
        op.L = nombreChiffres(op.facteur2);
        return op;
    }
    op.source = SourceOperation::Hasard;
    // Both factors have exactly L digits: drawn again while below 10^(L - 1). A
    // bound under 2 could never give one; it is left at its single draw.
    const double bas = std::pow(10.0, op.L - 1);
    auto tirer = [&] {
        double v = std::floor(valeurMax * hasard());
        for (int essai = 0; v < bas && valeurMax > bas && essai < 10000; ++essai)
            v = std::floor(valeurMax * hasard());
        return v;
    };
    op.facteur1 = tirer();
    op.facteur2 = tirer();
    return op;
}

QString consigneMultiplication(double facteur1, double facteur2) {
    return QStringLiteral("Multiplie ") + ChiffreEnLettres(facteur1, OrthographeChoisie()) +
           QStringLiteral(" par ") + ChiffreEnLettres(facteur2, OrthographeChoisie()) +
           QStringLiteral(".");
}

QString produitPartiel(double facteur1, double facteur2, int i, int L) {
    const QString b = QString::number(qint64(facteur2));
    if (i < 1 || i > b.size()) return {};
    const int chiffre = b[b.size() - i].digitValue();
    const qint64 p = qint64(chiffre) * qint64(facteur1);
    return p == 0 ? QString(qMax(1, L), '0') : QString::number(p);
}

Arrangement arrangementPour(int L) {
    if (L <= 1) return Arrangement::A;
    if (L <= 3) return Arrangement::B;
    return Arrangement::C;
}

DispositionMulti disposerMultiplication(double a, double b, double valeurMax, int L) {
    DispositionMulti d;
    if (!valeurPosable(a) || !valeurPosable(b) || L < 1 || L > 5) return d;
    d.chiffresMax = tailleValeur(valeurMax) - 1;
    if (d.chiffresMax < 1 || d.chiffresMax > 5) return d;
    d.arrangement = arrangementPour(L);
    d.produit = a * b;

    const ModelePlanche& m = modeleMultiplication();
    const QRectF tmp0 = m.tmp0;
    double x0 = 0, s = 0, y = 0;
    switch (d.arrangement) {
    case Arrangement::A:
        d.tuile = Tmp1;
        d.jeu = Grand;
        x0 = tmp0.right() - d.tuile.width();
        s = tmp0.width();
        y = hauteurLigne() + 100;
        break;
    case Arrangement::B:
        d.tuile = Tmp2;
        d.jeu = Moyen;
        x0 = tmp0.right() - d.tuile.width();
        s = d.tuile.width();
        y = hauteurLigne() - 5;
        break;
    case Arrangement::C:
        d.tuile = tmp0.size();
        d.jeu = Petit;
        x0 = tmp0.left();
        s = d.tuile.width();
        y = hauteurLigne() - 5;
        break;
    }
    const double w = d.tuile.width(), h = d.tuile.height();
    const int dd = d.chiffresMax;
    d.uniteGauche = x0 - (4 - dd) * s;
    const double U = d.uniteGauche;

    // 2. The factors, right-aligned in five positions.
    const double facteurs[2] = {a, b};
    for (int r = 0; r < 2; ++r) {
        const QString t = texteAligne(facteurs[r], 5);
        const double haut = y - (2 - r) * (h + 3);
        for (int p = 1; p <= 5; ++p) {
            const QChar c = t[p - 1];
            if (c == ' ') continue;
            d.chiffres.append({5 * r + p, QRectF(d.gaucheColonne(5 - p), haut, w, h), QString(c)});
        }
    }

    // 3. The sign and the first bar.
    const QSizeF signe = m.signe;
    const double hautSigne = m.hautSigne.value_or(0);
    double barre = hauteurLigne();
    double barreGauche = 0;
    switch (d.arrangement) {
    case Arrangement::A: {
        const double basSecond = y - (h + 3) + h;
        const double gauche = U - dd * (Tmp2.width() + 3);
        d.signe = QRectF(gauche + signe.width() / 2, basSecond - signe.height(), signe.width(),
                         signe.height());
        barre = basSecond + 9;
        barreGauche = gauche;
        break;
    }
    case Arrangement::B:
        barreGauche = U - dd * (w + 3);
        d.signe = QRectF(barreGauche + signe.width() / 2, hautSigne, signe.width(), signe.height());
        break;
    case Arrangement::C:
        barreGauche = U - dd * (w + 3);
        d.signe =
            QRectF(U - (dd + 1) * w + signe.width() / 2, hautSigne, signe.width(), signe.height());
        break;
    }
    d.barre = QLineF(barreGauche, barre, U + w, barre);

    // 4. and 5. The partial products and the bar over the result.
    double hautResultat = hauteurLigne() + 115;
    if (d.arrangement != Arrangement::A) {
        const int lignes = nombreChiffres(b);
        if (lignes > 5) return d;
        int m_ = 0;
        for (int i = 1; i <= lignes; ++i) {
            const QString p = produitPartiel(a, b, i, L);
            if (p.size() > 6) return d;
            m_ = int(p.size());
            for (int k = 1; k <= p.size(); ++k) {
                const double gauche = U - (k - 1) * (w + 3) - (i - 1) * (w + 3);
                const double haut = barre + 10 + (i - 1) * (h + 3);
                d.inter.append(
                    {6 * (i - 1) + k, QRectF(gauche, haut, w, h), QString(p[p.size() - k])});
                ++d.NbChiffreInter;
            }
        }
        const double y2 = barre + 15 + (h + 3) * lignes;
        const int recul = d.arrangement == Arrangement::B ? m_ + 1 : (L == 4 ? m_ + 2 : m_ + 3);
        d.barreResultat = QLineF(U - recul * (w + 3), y2, U + w, y2);
        hautResultat = y2 + 10;
    }

    // 6. The result cells.
    if (!valeurPosable(d.produit, 10)) return d;
    const QString t = texteAligne(d.produit, 10);
    for (int j = 1; j <= 10; ++j) {
        const QChar c = t[j - 1];
        if (c == ' ') continue;
        d.resultats.append({j, QRectF(d.gaucheColonne(10 - j), hautResultat, w, h), QString(c)});
    }

    // Every cell must stand on the board: a larger imposed row is refused whole.
    const QRectF planche(0, 0, LargeurUnites, HauteurUnites);
    for (const auto* l : {&d.chiffres, &d.inter, &d.resultats})
        for (const CasePlacee& c : *l)
            if (!planche.contains(c.cadre)) return d;
    d.valide = true;
    return d;
}

} // namespace tv
