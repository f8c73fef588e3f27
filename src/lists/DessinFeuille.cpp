/*
 * Draws a worksheet model onto a printer or any other painter. The model gives every size in
 * millimetres, and each drawing call multiplies by k, the painter's pixels per millimetre.
 * dessinerFeuille opens a painter on the printer, takes k from pixelsParMm and draws the model's
 * pages in order, calling newPage before each page after the first. On each page it draws the
 * header (the name line split into dotted fields, the title and a rule), then the footer, then
 * each placed operation: its label, its digit cells and answer boxes, its bars and its sign.
 * Answer boxes get their digits only on answer-key pages.
 */
#include "DessinFeuille.h"

#include "platform/Impression.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace tv {

namespace {

// One typographic point is 1/72 inch, so 25.4 / 72 ≈ 0.353 mm.
constexpr double MmParPoint = 25.4 / 72;
const QColor Encre(20, 20, 20);
const QColor Cadre(90, 90, 90);
const QColor Corrige(20, 60, 160);

// A font whose capitals are about `mm` millimetres high.
QFont police(double mm, bool gras = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Capitals are taken as 0.72 of the font's size, so the size in points is mm / 0.72 / 0.353;
    // for example 4.5 mm gives 6.25 mm, which is about 17.7 pt.
    f.setPointSizeF(mm / 0.72 / MmParPoint);
    f.setBold(gras);
    return f;
}

} // namespace

QList<std::pair<QRectF, QString>> champsLigneNom(const QString& ligne, const QFontMetricsF& mesure,
                                                 double gauche, double largeur, double k) {
    // The fields and their shares of the width, from the line's own dots.
    QList<std::pair<QString, double>> champs;
    // A field is a run of text without dots, then a run of dots, with any spaces around them; the
    // lazy text part leaves trailing spaces to the separator. Text after the last dots is never
    // matched and is dropped.
    static const QRegularExpression champ(QStringLiteral("([^.]+?)\\s*(\\.+)\\s*"));
    double total = 0;
    for (auto it = champ.globalMatch(ligne); it.hasNext();) {
        const auto m = it.next();
        // A field's weight is its trimmed label length plus its dot count: "Nom : ...." weighs 5 +
        // 4 = 9.
        const double poids = m.captured(1).trimmed().size() + m.captured(2).size();
        champs.append({m.captured(1).trimmed(), poids});
        total += poids;
    }
    QList<std::pair<QRectF, QString>> r;
    // A line with no dotted field is kept whole in one box the full width.
    if (champs.isEmpty()) return {{QRectF(gauche, 0, largeur, 0), ligne}};
    // The width of one dot, in millimetres.
    const double point = mesure.horizontalAdvance(QLatin1Char('.')) / k;
    double x = gauche;
    for (int i = 0; i < champs.size(); ++i) {
        const double part = largeur * champs[i].second / total;
        // Every field but the last gives up 3 mm of its share, and x still advances by the whole
        // share, so the gap falls at each field's right end.
        const double place = part - (i + 1 < champs.size() ? 3 : 0); // 3 mm between fields
        const QString libelle = champs[i].first + QLatin1Char(' ');
        const double texte = mesure.horizontalAdvance(libelle) / k;
        // One dot fewer than fits, clamped at zero: a 60 mm box with a 12 mm label and 1 mm dots
        // gets 48 − 1 = 47 dots.
        const int points = std::max(0, int((place - texte) / point) - 1);
        r.append({QRectF(x, 0, place, 0), libelle + QString(points, QLatin1Char('.'))});
        x += part;
    }
    return r;
}

void dessinerPageFeuille(QPainter& p, const FeuilleOperations& feuille, int numero, double k) {
    const PageFeuille& page = feuille.pages().at(numero);
    const MiseEnPage& m = feuille.miseEnPage();
    auto px = [k](const QRectF& r) {
        return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
    };
    auto stylo = [k](const QColor& c, double mm) {
        // Pens are never thinner than one pixel, so thin lines stay visible at low resolution.
        QPen s(c, std::max(1.0, mm * k));
        s.setCapStyle(Qt::FlatCap);
        return s;
    };
    // The painter's state is saved here and restored at the end, so the caller gets it back
    // unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double gauche = m.marges.left(), droite = m.page.width() - m.marges.right();
    const double largeur = droite - gauche;
    double y = m.marges.top();

    // Header: the pupil's name line, the list's name, a rule under them.
    p.setPen(Encre);
    if (!page.ligneNom.isEmpty()) {
        p.setFont(police(3.2));
        for (const auto& [cadre, texte] :
             champsLigneNom(page.ligneNom, QFontMetricsF(p.font(), p.device()), gauche, largeur, k))
            p.drawText(px(QRectF(cadre.left(), y, cadre.width(), 6)),
                       Qt::AlignLeft | Qt::AlignVCenter, texte);
        // The name line takes a 6 mm band plus a 2 mm gap before the title.
        y += 8;
    }
    p.setFont(police(page.corrige ? 3.6 : 4.5, true));
    p.drawText(px(QRectF(gauche, y, largeur, 7)), Qt::AlignHCenter | Qt::AlignVCenter, page.titre);
    // The rule sits 4 mm above the model's operations zone, so header and grid follow the same
    // layout.
    const double regle = feuille.zoneOperations(page.corrige).top() - 4;
    p.setPen(stylo(Cadre, 0.3));
    p.drawLine(QPointF(gauche * k, regle * k), QPointF(droite * k, regle * k));

    // Footer.
    p.setPen(Encre);
    p.setFont(police(2.6));
    const double bas = m.page.height() - m.marges.bottom();
    // The footer box is m.pied − 1 mm high, bottom-aligned on the bottom margin.
    p.drawText(px(QRectF(gauche, bas - m.pied + 1, largeur, m.pied - 1)),
               Qt::AlignHCenter | Qt::AlignBottom, page.pied);

    for (const PlaceOperation& place : page.operations) {
        const FigureOperation& f = feuille.figures().at(place.figure);
        const double c = place.cote;
        // Figure coordinates are in cell units: they are scaled by the cell side c, offset by the
        // place's origin in millimetres, then turned into pixels.
        auto ici = [&](const QRectF& r) {
            return px(QRectF(place.origine.x() + r.left() * c, place.origine.y() + r.top() * c,
                             r.width() * c, r.height() * c));
        };
        p.setPen(Encre);
        p.setFont(police(m.capitalesEtiquette(page.corrige), true));
        // The label's box reaches ecartX past the cell frame, into the gap before the next
        // operation.
        p.drawText(px(QRectF(place.cadre.left(), place.cadre.top(), place.cadre.width() + m.ecartX,
                             m.etiquette)),
                   Qt::AlignLeft | Qt::AlignTop, place.etiquette);

        const QFont chiffres = police(c * 0.6);
        const QFont reponses = police(c * 0.55);
        for (const CaseFeuille& cs : f.cases) {
            const QRectF r = ici(cs.cadre);
            if (cs.reponse) {
                // A box stands a little inside its cell: the bars drawn on the
                // cells' edges (the division's) never run along its sides.
                const double retrait = 0.08 * c * k;
                p.setPen(stylo(Cadre, 0.2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(retrait, retrait, -retrait, -retrait));
                // A box the answer does not use stays empty on the key too.
                if (!page.corrige || cs.chiffre.isNull()) continue;
                p.setPen(Corrige);
                p.setFont(reponses);
            } else {
                p.setPen(Encre);
                p.setFont(chiffres);
            }
            p.drawText(r, Qt::AlignCenter, QString(cs.chiffre));
        }
        // Bars are 5% of a cell thick and never thinner than 0.25 mm.
        p.setPen(stylo(Encre, std::max(0.25, c * 0.05)));
        for (const QLineF& l : f.traits)
            p.drawLine(QLineF(ici(QRectF(l.p1(), QSizeF())).topLeft(),
                              ici(QRectF(l.p2(), QSizeF())).topLeft()));
        if (!f.texteSigne.isEmpty()) {
            p.setPen(Encre);
            // One size for every sign, that of the digits: the boards' sign
            // boxes differ from one operation to another.
            p.setFont(police(c * 0.6, true));
            p.drawText(ici(f.signe), Qt::AlignCenter, f.texteSigne);
        }
    }
    p.restore();
}

// Only the sheet size comes from the printer, as its full page in millimetres; the margins and
// other settings keep MiseEnPage's defaults.
MiseEnPage miseEnPagePour(const QPrinter& imprimante) {
    MiseEnPage m;
    m.page = imprimante.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return m;
}

bool dessinerFeuille(QPrinter& imprimante, const FeuilleOperations& feuille) {
    QPainter p;
    // A painter that cannot start on the printer means nothing is drawn.
    if (!p.begin(&imprimante)) return false;
    const double k = pixelsParMm(imprimante);
    for (int i = 0; i < feuille.pages().size(); ++i) {
        if (i > 0) imprimante.newPage();
        dessinerPageFeuille(p, feuille, i, k);
    }
    // The result is that of end(), so a failure while finishing the print job also gives false.
    return p.end();
}

} // namespace tv
