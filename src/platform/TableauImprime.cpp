/*
 * Splits a table into printed pieces and draws them. decouperTableau first groups the non-fixed
 * columns into units. It then packs the units into bands that fit the width beside the fixed
 * columns, and cuts each band into slices of rows. TableauImprime gets its rows per page from its
 * row height, and dessiner draws one piece with the header row first.
 */
#include "TableauImprime.h"

#include <QPainter>

#include <algorithm>

namespace tv {

QList<MorceauTableau> decouperTableau(const QList<double>& largeurs, int fixes, int rangees,
                                      double largeurDispo, int rangeesParPage,
                                      const QList<int>& groupes) {
    QList<MorceauTableau> pages;
    const int n = int(largeurs.size());
    fixes = std::clamp(fixes, 0, n);
    double largeurFixes = 0;
    QList<int> colonnesFixes;
    for (int c = 0; c < fixes; ++c) {
        largeurFixes += largeurs[c];
        colonnesFixes << c;
    }
    // Units: runs of consecutive columns of one group (single columns without
    // groups), placed whole in bands of columns after the fixed ones.
    QList<QList<int>> unites;
    for (int c = fixes; c < n; ++c) {
        // A column joins the previous unit only when both have the same group number. For example,
        // with fixes 1 and groupes {0,5,5,7}, columns 1 and 2 form one unit and column 3 forms
        // another.
        const bool memeGroupe = !unites.isEmpty() && c < groupes.size() && c - 1 >= fixes &&
                                groupes[c] == groupes[c - 1];
        if (memeGroupe)
            unites.last() << c;
        else
            unites << QList<int>{c};
    }
    QList<QList<int>> bandes;
    QList<int> bande;
    double largeur = largeurFixes;
    auto placer = [&](int c) {
        // The 1e-9 tolerance stops rounded widths that exactly fill the room from opening a band.
        // The first column of an empty band is always placed, even when it is wider than the room.
        if (!bande.isEmpty() && largeur + largeurs[c] > largeurDispo + 1e-9) {
            bandes << bande;
            bande.clear();
            largeur = largeurFixes;
        }
        bande << c;
        largeur += largeurs[c];
    };
    for (const QList<int>& u : unites) {
        double l = 0;
        for (int c : u)
            l += largeurs[c];
        // A unit that would overflow starts a new band only when it fits beside the fixed columns
        // alone. A wider unit is split column by column by placer.
        if (!bande.isEmpty() && largeur + l > largeurDispo + 1e-9 &&
            largeurFixes + l <= largeurDispo + 1e-9) {
            bandes << bande; // the group starts a page of its own
            bande.clear();
            largeur = largeurFixes;
        }
        for (int c : u)
            placer(c);
    }
    // A table with no columns beyond the fixed ones still gets one band, so at least one piece
    // comes out.
    if (!bande.isEmpty() || bandes.isEmpty()) bandes << bande;

    const int parPage = std::max(1, rangeesParPage);
    for (const QList<int>& b : bandes) {
        int r = 0;
        // The do-while gives each band one piece even with zero rows. For example, 45 rows at 20
        // per page give pieces of 20, 20 and 5.
        do {
            MorceauTableau m;
            m.premiereRangee = r;
            m.rangees = std::min(parPage, rangees - r);
            m.colonnes = colonnesFixes + b;
            pages << m;
            r += parPage;
        } while (r < rangees);
    }
    return pages;
}

int TableauImprime::rangeesParPage(double hauteurDispo) const {
    // One row is kept for the header. For example, 150 mm at 5.5 mm per row gives 27 rows, so 26
    // data rows.
    return std::max(1, int(hauteurDispo / hauteurRangee) - 1);
}

QList<MorceauTableau> TableauImprime::morceaux(double largeurDispo, double hauteurDispo) const {
    return decouperTableau(largeurs, fixes, int(rangees.size()), largeurDispo,
                           rangeesParPage(hauteurDispo), groupes);
}

double TableauImprime::dessiner(QPainter& p, const MorceauTableau& m, QPointF hg, double k) const {
    p.save();
    QFont police(QStringLiteral("DejaVu Sans"));
    // The text is 42% of the row height, converted from millimetres to points.
    police.setPointSizeF(hauteurRangee * 0.42 / (25.4 / 72));
    const QFont normale = police;
    police.setBold(true);
    const QFont grasse = police;
    const QPen trait(QColor(120, 120, 120), std::max(1.0, 0.15 * k));
    auto px = [k](double x, double y, double l, double h) {
        return QRectF(x * k, y * k, l * k, h * k);
    };
    auto rangee = [&](double y, const QStringList& textes, const QList<bool>* gris, bool entete) {
        double x = hg.x();
        for (int c : m.colonnes) {
            const double l = largeurs.value(c);
            const QRectF r = px(x, y, l, hauteurRangee);
            if (entete)
                p.fillRect(r, QColor(225, 232, 242));
            else if (gris && gris->value(c))
                p.fillRect(r, QColor(230, 230, 230));
            p.setPen(trait);
            p.drawRect(r);
            p.setPen(Qt::black);
            p.setFont(entete ? grasse : normale);
            // Fixed columns are aligned left and the others centred, with 0.8 mm of margin on each
            // side.
            p.drawText(r.adjusted(0.8 * k, 0, -0.8 * k, 0),
                       Qt::AlignVCenter | (c < fixes ? Qt::AlignLeft : Qt::AlignHCenter),
                       textes.value(c));
            x += l;
        }
    };
    double y = hg.y();
    rangee(y, entetes, nullptr, true);
    y += hauteurRangee;
    for (int r = m.premiereRangee; r < m.premiereRangee + m.rangees; ++r) {
        const QList<bool>* gris = r < grises.size() ? &grises[r] : nullptr;
        rangee(y, rangees.value(r), gris, false);
        y += hauteurRangee;
    }
    p.restore();
    return y - hg.y();
}

} // namespace tv
