#include "Multiplication.h"

#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Nombres.h"
#include "recorder/EnregMagneto.h"

#include <QStringList>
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
    return QStringLiteral("Multiplie ") + NombreEnLettres(facteur1) +
           QStringLiteral(" par ") + NombreEnLettres(facteur2) +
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

namespace {
DispositionMulti disposer(double a, double b, double valeurMax, int L, bool retenues) {
    DispositionMulti d;
    if (!valeurPosable(a) || !valeurPosable(b) || L < 1 || L > 5) return d;
    d.chiffresMax = tailleValeur(valeurMax) - 1;
    if (d.chiffresMax < 1 || d.chiffresMax > 5) return d;
    d.arrangement = arrangementPour(L);
    d.produit = a * b;
    // Ten result cells at most.
    if (!valeurPosable(d.produit, 10)) return d;

    // The partial products, units digit of the second factor first.
    const int lignes = d.arrangement == Arrangement::A ? 0 : nombreChiffres(b);
    if (lignes > 5) return d;
    QStringList partiels;
    for (int i = 1; i <= lignes; ++i) {
        partiels << produitPartiel(a, b, i, L);
        if (partiels.last().size() > 6) return d;
    }

    // Columns, counted leftwards from the units: the sign's stands left of both
    // factors (and of the bound's digits); the staircase of partial products and
    // the product reach further left.
    const int colonnes = qMax(d.chiffresMax, qMax(nombreChiffres(a), nombreChiffres(b)));
    int gauche = qMax(colonnes, nombreChiffres(d.produit) - 1);
    int escalier = 0; // leftmost column of a partial product
    for (int i = 1; i <= lignes; ++i)
        escalier = qMax(escalier, int(partiels[i - 1].size()) - 1 + i - 1);
    // The bar over the result: from m + 1 columns left of the units (m the digits
    // of the last line), m + 2 or m + 3 for four or five lines, and never short of
    // the leftmost digit it closes.
    int recul = 0;
    if (lignes > 0) {
        const int m_ = int(partiels.last().size());
        recul = d.arrangement == Arrangement::B ? m_ + 1 : (L == 4 ? m_ + 2 : m_ + 3);
        recul = qMax(recul, qMax(escalier, nombreChiffres(d.produit) - 1));
    }
    gauche = qMax(gauche, qMax(escalier, recul));

    // The largest template that holds the rows: the factors, the partial products
    // and the result, between the bubble and the instruction line.
    const ModelePlanche& m = modeleMultiplication();
    const QRectF zone = zoneOperation(m);
    const QRectF tmp0 = m.tmp0;
    const double designBarre = hauteurLigne();
    QList<int> gabarits;
    if (lignes == 0)
        gabarits = {0, 1, 2, 3};
    else if (lignes == 2)
        gabarits = {1, 2, 3};
    else if (lignes <= 4)
        gabarits = {2, 3};
    else
        gabarits = {3};
    const QSizeF tailles[4] = {Tmp1, Tmp2, Tmp3, tmp0.size()};
    const Jeu jeux[4] = {Grand, Moyen, Grand, Petit};
    bool place = false;
    double barre = designBarre, y = 0;
    for (int g : gabarits) {
        d.tuile = tailles[g];
        d.jeu = jeux[g];
        const double w = d.tuile.width(), h = d.tuile.height();
        const double x0 = g == 3 ? tmp0.left() : tmp0.right() - w;
        const double s = g == 0 ? tmp0.width() : w;
        double u = x0 - (4 - colonnes) * s;
        // (A hair inside, so that rounding never puts an edge out.)
        u = qMin(u, zone.right() - w - 1e-6);
        u = qMax(u, zone.left() + gauche * (w + 3) + 1e-6);
        d.uniteGauche = u;
        if (u + w > zone.right()) continue;
        // Room for a row of carry cells over each line (over the result for A).
        const double carries = retenues ? qMax(1, lignes) * (h / 2 + 2) : 0;
        if (lignes == 0) {
            // The factors above LigneTmp + 100, the result at LigneTmp + 115.
            y = designBarre + 100;
            if (y - 2 * (h + 3) < zone.top() || designBarre + 115 + h + carries > zone.bottom())
                continue;
            place = true;
            break;
        }
        // The bar at its design height, moved down just enough to keep the first
        // factor under the bubble, and up to keep the result over the instruction.
        const double bas = 25 + lignes * (h + 3) + h + carries;
        const double mini = zone.top() + 5 + 2 * (h + 3) + 1e-6;
        const double maxi = zone.bottom() - bas - 1e-6;
        if (mini > maxi) continue;
        barre = qBound(mini, designBarre, maxi);
        y = barre - 5;
        place = true;
        break;
    }
    if (!place) return d;
    const double w = d.tuile.width(), h = d.tuile.height();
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

    // 3. The sign, in its column level with the second factor, and the first bar.
    const QSizeF signe = m.signe;
    const double gaucheSigne = d.gaucheColonne(colonnes) + (w - signe.width()) / 2;
    const double hautSecond = y - (h + 3);
    if (d.arrangement == Arrangement::A) {
        const double basSecond = hautSecond + h;
        d.signe = QRectF(gaucheSigne, basSecond - signe.height(), signe.width(), signe.height());
        barre = basSecond + 9;
    } else {
        d.signe = QRectF(gaucheSigne, hautSecond + (h - signe.height()) / 2, signe.width(),
                         signe.height());
    }
    d.barre = QLineF(d.gaucheColonne(colonnes), barre, U + w, barre);

    // 4. and 5. The partial products, one column further left on each line, and
    // the bar over the result.
    double hautResultat = designBarre + 115;
    if (lignes > 0) {
        for (int i = 1; i <= lignes; ++i) {
            const QString& p = partiels[i - 1];
            for (int k = 1; k <= p.size(); ++k) {
                const double haut = barre + 10 + (i - 1) * (h + 3);
                d.inter.append({6 * (i - 1) + k, QRectF(d.gaucheColonne(k - 1 + i - 1), haut, w, h),
                                QString(p[p.size() - k])});
                ++d.NbChiffreInter;
            }
        }
        const double y2 = barre + 15 + (h + 3) * lignes;
        d.barreResultat = QLineF(d.gaucheColonne(recul), y2, U + w, y2);
        hautResultat = y2 + 10;
    }

    // 6. The result cells.
    const QString t = texteAligne(d.produit, 10);
    for (int j = 1; j <= 10; ++j) {
        const QChar c = t[j - 1];
        if (c == ' ') continue;
        d.resultats.append({j, QRectF(d.gaucheColonne(10 - j), hautResultat, w, h), QString(c)});
    }

    // Every cell, the sign and the bars on the zone: a larger row is refused whole.
    bool dedans =
        zone.contains(d.signe) && zone.contains(d.barre.p1()) && zone.contains(d.barre.p2());
    if (d.barreResultat)
        dedans =
            dedans && zone.contains(d.barreResultat->p1()) && zone.contains(d.barreResultat->p2());
    for (const auto* l : {&d.chiffres, &d.inter, &d.resultats})
        for (const CasePlacee& c : *l)
            dedans = dedans && zone.contains(c.cadre);
    d.valide = dedans;
    return d;
}

} // namespace

DispositionMulti disposerMultiplication(double a, double b, double valeurMax, int L,
                                        bool retenues) {
    // Carry cells never cost a layout: without room for them, none.
    if (retenues) {
        DispositionMulti d = disposer(a, b, valeurMax, L, true);
        if (d.valide) return d;
    }
    return disposer(a, b, valeurMax, L, false);
}

int retenueMultiplication(double multiplicande, int chiffre, int k) {
    if (!(multiplicande >= 0) || multiplicande >= 1e15) return 0;
    const QString t = QString::number(qint64(multiplicande));
    int r = 0;
    for (int j = 1; j < k && j <= t.size(); ++j)
        r = (chiffre * t[t.size() - j].digitValue() + r) / 10;
    return r;
}

void placerRetenues(DispositionMulti& d, double a, double b) {
    d.retenues.clear();
    if (!d.valide || d.chiffres.isEmpty() || d.resultats.isEmpty()) return;
    const int na = nombreChiffres(a);
    if (na < 2) return;
    const QString sb = QString::number(qint64(b));
    const bool seul = d.arrangement == Arrangement::A;
    const int lignes = seul ? 1 : int(sb.size());
    const double w = d.tuile.width(), h = d.tuile.height();
    const double lr = w / 2, hr = h / 2, pas = hr + 2;
    const QRectF zone = zoneOperation(modeleMultiplication());
    double haut = zone.bottom(), bas = zone.top();
    for (const CasePlacee& c : std::as_const(d.chiffres))
        haut = qMin(haut, c.cadre.top());
    for (const CasePlacee& c : std::as_const(d.resultats))
        bas = qMax(bas, c.cadre.bottom());
    const double besoin = lignes * pas;
    const double libreBas = zone.bottom() - bas, libreHaut = haut - zone.top();
    if (besoin > libreBas + libreHaut - 1e-6) return;
    const double monte = qMax(0.0, besoin - libreBas + 1e-6);
    DispositionMulti n = d;
    auto bouger = [](QLineF& l, double dy) { l.translate(0, dy); };
    for (CasePlacee& c : n.chiffres)
        c.cadre.translate(0, -monte);
    n.signe.translate(0, -monte);
    bouger(n.barre, -monte);
    for (CasePlacee& c : n.inter)
        c.cadre.translate(0, -monte + ((c.index - 1) / 6 + 1) * pas);
    if (n.barreResultat) bouger(*n.barreResultat, -monte + besoin);
    for (CasePlacee& c : n.resultats)
        c.cadre.translate(0, -monte + besoin);
    // Above each digit k >= 2 of each line, where the layout has that digit.
    for (int i = 1; i <= lignes; ++i) {
        const int chiffre = seul ? int(qint64(b) % 10) : sb[sb.size() - i].digitValue();
        for (int k = 2; k <= na; ++k) {
            const QList<CasePlacee>& l = seul ? n.resultats : n.inter;
            const int cible = seul ? 10 - (k - 1) : 6 * (i - 1) + k;
            for (const CasePlacee& c : l) {
                if (c.index != cible) continue;
                const QRectF cadre(c.cadre.left() + (w - lr) / 2, c.cadre.top() - pas, lr, hr);
                n.retenues.append({6 * (i - 1) + k, cadre,
                                   QString::number(retenueMultiplication(a, chiffre, k))});
            }
        }
    }
    bool dedans =
        zone.contains(n.signe) && zone.contains(n.barre.p1()) && zone.contains(n.barre.p2());
    if (n.barreResultat)
        dedans =
            dedans && zone.contains(n.barreResultat->p1()) && zone.contains(n.barreResultat->p2());
    for (const auto* l : {&n.chiffres, &n.inter, &n.resultats, &n.retenues})
        for (const CasePlacee& c : *l)
            dedans = dedans && zone.contains(c.cadre);
    if (dedans) d = n;
}

} // namespace tv
