#include "Addition.h"

#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Nombres.h"
#include "recorder/EnregMagneto.h"

#include <cmath>

namespace tv {

using namespace geometrie;

OperationPosee tirerAddition(bool projection, const EnregMagneto& tampon, const ListeImposee* liste,
                             int nombreLignes, double valeurMax, const Hasard& hasard) {
    OperationPosee op;
    if (projection) {
        op.source = SourceOperation::Projection;
        op.nombreLignes = tampon.nLigne;
        op.valeurMax = valeurDeTaille(tampon.nTaille);
        for (int i = 0; i < std::min(op.nombreLignes, 6); ++i)
            op.operandes[size_t(i)] = tampon.Operande[size_t(i)];
        return op;
    }
    if (liste && !liste->vide()) {
        op.source = SourceOperation::Imposee;
        op.nombreLignes = 2;
        const QString v2 = liste->texteSelection(ListeImposee::Valeur2);
        op.operandes[0] = Val(liste->texteSelection(ListeImposee::Valeur1));
        op.operandes[1] = Val(v2);
        op.valeurMax = valeurDeTaille(int(v2.size()));
        return op;
    }
    op.source = SourceOperation::Hasard;
    op.nombreLignes = nombreLignes;
    op.valeurMax = valeurMax;
    for (int i = 0; i < std::min(nombreLignes, 6); ++i)
        op.operandes[size_t(i)] = std::floor(valeurMax * hasard());
    return op;
}

QString consigneAddition(const std::array<double, 6>& operandes) {
    return QStringLiteral("Additionne ") + NombreEnLettres(operandes[0]) + QStringLiteral(" et ") +
           NombreEnLettres(operandes[1]) + QStringLiteral(".");
}

QSizeF tailleSigneAddition() {
    return {ux(345), uy(330)};
}
double hauteurBarreAddition() {
    return uy(4005);
}

DispositionAddition disposerAddition(int n, double valeurMax,
                                     const std::array<double, 6>& operandes) {
    double somme = 0;
    for (int r = 0; r < qBound(0, n, 6); ++r)
        somme += operandes[size_t(r)];
    return disposerColonnes(modeleAddition(), n, valeurMax, operandes, somme);
}

DispositionColonnes disposerColonnes(const ModelePlanche& m, int n, double valeurMax,
                                     const std::array<double, 6>& operandes, double resultat) {
    DispositionColonnes d;
    d.nombreLignes = n;
    if (n < 2 || n > 5) return d;
    for (int r = 0; r < n; ++r)
        if (!valeurPosable(operandes[size_t(r)], m.positions)) return d;
    // Ten result cells at most, and never a sign the pupil could not drop.
    if (!valeurPosable(resultat, 10)) return d;

    d.chiffresMax = tailleValeur(valeurMax) - 1;
    // The sign's column: left of the bound's digits, of every row after the first
    // and of the result's digits but one (a carry stands under the sign, at the
    // bar's left end). The first row may reach into it by one digit, as the
    // subtraction's draw makes it, unless it alone widens the layout.
    int colonnes = qMax(d.chiffresMax, nombreChiffres(resultat) - 1);
    for (int r = 1; r < n; ++r)
        colonnes = qMax(colonnes, nombreChiffres(operandes[size_t(r)]));
    const int premiere = nombreChiffres(operandes[0]);
    if (premiere - 1 > colonnes)
        colonnes = premiere;
    else if (premiere - 1 == colonnes && colonnes > d.chiffresMax)
        ++colonnes;
    if (premiere > colonnes + 1 || colonnes >= m.positions + 1) return d;
    d.colonnes = colonnes;

    // The templates from the row count's down to the smallest: the first whose
    // columns fit across the zone.
    const QRectF zone = zoneOperation(m);
    const QSizeF gabarits[4] = {Tmp1, Tmp2, Tmp3, m.tmp0.size()};
    const double droiteTmp0 = m.tmp0.right(), gaucheTmp0 = m.tmp0.left();
    for (int g = qBound(2, n, 5) - 2; g < 4; ++g) {
        d.tuile = gabarits[g];
        const double w = d.tuile.width();
        double x0 = 0, s = 0;
        switch (g) {
        case 0:
            x0 = droiteTmp0 - w;
            s = m.tmp0.width();
            break;
        case 1:
            x0 = droiteTmp0 - 2 * w;
            s = w;
            break;
        default:
            x0 = gaucheTmp0 - 2 * w;
            s = w;
            break;
        }
        // The design's anchor, moved just enough to keep every column on the zone.
        double u = x0 - (4 - colonnes) * s;
        // (A hair inside, so that rounding never puts an edge out.)
        u = qMin(u, zone.right() - w - 1e-6);
        u = qMax(u, zone.left() + colonnes * (w + 3) + 1e-6);
        d.uniteGauche = u;
        if (u + w <= zone.right()) break;
    }
    d.jeuChiffres = m.jeux.chiffresPour(n);
    d.jeuVide = m.jeux.videPour(n);
    const double w = d.tuile.width(), h = d.tuile.height();
    d.barreY = m.barre;

    // Operand rows: right-aligned in P positions, position p in column P - p.
    const int P = m.positions;
    for (int r = 0; r < n; ++r) {
        const QString t = texteAligne(operandes[size_t(r)], P);
        const double haut = (d.barreY - 5) - (n - r) * (h + 3);
        for (int p = 1; p <= P; ++p) {
            const QChar c = t[p - 1];
            if (c == ' ') continue;
            d.chiffres.append({P * r + p, QRectF(d.gaucheColonne(P - p), haut, w, h), QString(c)});
        }
    }

    // Result cells: one under each digit of the result.
    d.somme = resultat;
    const QString t = texteAligne(d.somme, 10);
    for (int i = 1; i <= 10; ++i) {
        const QChar c = t[i - 1];
        if (c == ' ') continue;
        d.resultats.append({i, QRectF(d.gaucheColonne(10 - i), d.barreY + 10, w, h), QString(c)});
    }

    // The bar spans the widest row and one column more for the sign.
    d.barreX1 = d.gaucheColonne(colonnes);
    d.barreX2 = d.uniteGauche + w;
    const QSizeF signe = m.signe;
    const double gaucheSigne = n <= 3 ? d.barreX1 + signe.width() / 2 : d.barreX1;
    // Level with the bottom operand row, unless the board gives the sign its own top.
    const double hautDernier = (d.barreY - 5) - (h + 3);
    const double haut = m.hautSigne ? *m.hautSigne : hautDernier + (h - signe.height()) / 2;
    d.signe = QRectF(gaucheSigne, haut, signe.width(), signe.height());

    // Everything on the zone, or nothing is posed.
    bool dedans = zone.contains(d.signe) && zone.contains(QPointF(d.barreX1, d.barreY)) &&
                  zone.contains(QPointF(d.barreX2, d.barreY));
    for (const auto* l : {&d.chiffres, &d.resultats})
        for (const CasePlacee& c : *l)
            dedans = dedans && zone.contains(c.cadre);
    d.valide = dedans;
    return d;
}

int retenueAddition(const std::array<double, 6>& operandes, int n, int k) {
    if (k < 1 || k > 18) return 0;
    qint64 puissance = 1;
    for (int i = 0; i < k; ++i)
        puissance *= 10;
    qint64 somme = 0;
    for (int r = 0; r < qBound(0, n, 6); ++r) {
        const double v = operandes[size_t(r)];
        if (!(v >= 0) || v >= 1e15) return 0;
        somme += qint64(v) % puissance;
    }
    return int(somme / puissance);
}

void placerRetenues(DispositionColonnes& d, const ModelePlanche& m,
                    const std::array<double, 6>& operandes) {
    d.retenues.clear();
    if (!d.valide || d.chiffres.isEmpty()) return;
    int colonnes = 0; // the widest operand's digits
    for (int r = 0; r < d.nombreLignes; ++r)
        colonnes = qMax(colonnes, nombreChiffres(operandes[size_t(r)]));
    if (colonnes < 2) return;
    const double w = d.tuile.width(), h = d.tuile.height();
    const double lr = w / 2, hr = h / 2;
    double haut = d.chiffres.first().cadre.top();
    for (const CasePlacee& c : std::as_const(d.chiffres))
        haut = qMin(haut, c.cadre.top());
    const QRectF zone = zoneOperation(m);
    // Down just enough to put the cells under the bubble, if the result still fits.
    const double decalage = qMax(0.0, zone.top() + 1e-6 - (haut - 2 - hr));
    double bas = 0;
    for (const CasePlacee& c : std::as_const(d.resultats))
        bas = qMax(bas, c.cadre.bottom());
    if (bas + decalage > zone.bottom()) return;
    if (decalage > 0) {
        for (auto* l : {&d.chiffres, &d.resultats})
            for (CasePlacee& c : *l)
                c.cadre.translate(0, decalage);
        d.barreY += decalage;
        if (!m.hautSigne) d.signe.translate(0, decalage);
        haut += decalage;
    }
    for (int k = 1; k < colonnes; ++k) {
        const QRectF cadre(d.gaucheColonne(k) + (w - lr) / 2, haut - 2 - hr, lr, hr);
        d.retenues.append(
            {k, cadre, QString::number(retenueAddition(operandes, d.nombreLignes, k))});
    }
}

} // namespace tv
