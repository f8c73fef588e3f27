/*
 * Turns a pupil's evaluated results into a printed result card. graphiqueProgression builds a Qt
 * Charts line chart with one series per module, against a date axis and a mark axis from 0 to 20.
 * tableauModules and tableauResultats turn the same ProgressionNotes into printable tables.
 * dessinerFicheResultats lays these out from top to bottom, in millimetres, on the printer page.
 * It renders the chart through a temporary graphics scene and spreads the results table over
 * further pages as needed.
 */
#include "ImpressionFiche.h"

#include "core/Modules.h"
#include "platform/Impression.h"
#include "pupils/model/FichierEleves.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>

#include <algorithm>

namespace tv {

namespace {
constexpr double MmParPoint = 25.4 / 72;
QFont police(double mm, bool gras = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(mm / 0.72 / MmParPoint);
    f.setBold(gras);
    return f;
}
// Either half may be blank: trimming the joined string drops the lone space, so "Dupont" with no
// first name prints as "Dupont".
QString nomEleve(const FicheEleve& f) {
    return (f.Nom.trimmed() + ' ' + f.Prenom.trimmed()).trimmed();
}
} // namespace

QColor couleurProgression(int module) {
    switch (module) {
    case M_ADDITION:
        return QColor(46, 125, 50);
    case M_SOUSTRACTION:
        return QColor(21, 101, 192);
    case M_MULTIPLICATION:
        return QColor(239, 108, 0);
    case M_DIVISION:
        return QColor(106, 27, 154);
    case M_Symetrie:
        return QColor(198, 40, 40);
    // Any other module number takes this last colour.
    default:
        return QColor(0, 131, 143);
    }
}

QChart* graphiqueProgression(const ProgressionNotes& p) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Notes au fil du temps"));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocale(QLocale(QLocale::French, QLocale::France));
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* axeX = new QDateTimeAxis;
    axeX->setTitleText(QStringLiteral("Date"));
    axeX->setFormat(QStringLiteral("dd/MM"));
    auto* axeY = new QValueAxis;
    axeY->setTitleText(QStringLiteral("Note sur 20"));
    // A little room below 0 and above 20, the ticks still on 0, 5... 20: the
    // dots of a 0 or a 20 are drawn whole.
    axeY->setRange(-0.8, 20.8);
    axeY->setTickType(QValueAxis::TicksDynamic);
    axeY->setTickAnchor(0);
    axeY->setTickInterval(5);
    axeY->setMinorTickCount(4);
    axeY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axeX, Qt::AlignBottom);
    chart->addAxis(axeY, Qt::AlignLeft);
    // With no marks, the axes still show the last seven days up to now.
    if (p.vide()) {
        const QDateTime maintenant = QDateTime::currentDateTime();
        axeX->setRange(maintenant.addDays(-7), maintenant);
        return chart;
    }
    // The same room before the first date and after the last.
    const qint64 marge = std::max<qint64>(p.debut.secsTo(p.fin) / 40, 600);
    axeX->setRange(p.debut.addSecs(-marge), p.fin.addSecs(marge));
    const qint64 jours = p.debut.daysTo(p.fin);
    // One tick per day counted, held between 2 and 7: same-day marks give 2 ticks, a three-day
    // span 4, and a month 7.
    axeX->setTickCount(int(std::clamp<qint64>(jours + 1, 2, 7)));
    for (const SerieNotes& s : p.series) {
        auto* ligne = new QLineSeries;
        ligne->setName(s.nom);
        QPen stylo(couleurProgression(s.module), 2.5);
        ligne->setPen(stylo);
        ligne->setPointsVisible(true);
        // The x value is milliseconds since the epoch, which is what the date axis reads.
        for (const PointNote& n : s.points)
            ligne->append(double(n.date.toMSecsSinceEpoch()), n.note);
        chart->addSeries(ligne);
        ligne->attachAxis(axeX);
        ligne->attachAxis(axeY);
    }
    return chart;
}

TableauImprime tableauResultats(const FicheEleve& fiche, const ProgressionNotes& p) {
    TableauImprime t;
    t.entetes = {QStringLiteral("Date"),   QStringLiteral("Module"), QStringLiteral("Note"),
                 QStringLiteral("Niveau"), QStringLiteral("N.Opé"),  QStringLiteral("T.Opé")};
    t.largeurs = {36, 32, 16, 18, 18, 22};
    for (const auto& [module, point] : p.chronologie()) {
        // The point's index picks the record's result, which supplies the level and operation
        // counts. The last column joins NbSol and NbErr, so 8 and 2 print as "8/2".
        const ResultatEleve& r = fiche.Resultats[size_t(point.index)];
        t.rangees << QStringList{point.date.toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                                 nomModule(module),
                                 QString::number(point.note),
                                 QString::number(r.Niveau),
                                 QString::number(r.NbOpe),
                                 QString::number(r.NbSol) + '/' + QString::number(r.NbErr)};
    }
    return t;
}

TableauImprime tableauModules(const FicheEleve& fiche, const ProgressionNotes& p) {
    TableauImprime t;
    t.entetes = {QStringLiteral("Module"), QStringLiteral("N.Exo"), QStringLiteral("Moy."),
                 QStringLiteral("Première note"), QStringLiteral("Dernière note")};
    t.largeurs = {32, 18, 18, 30, 30};
    // The same counts and averages as the window: the results left out are
    // left out here too.
    Q_UNUSED(fiche);
    // The average prints with one decimal and a French comma, so 12.5 shows as "12,5". The first
    // and last marks come from the series' first and last points.
    const QLocale francais(QLocale::French);
    for (const SerieNotes& s : p.series)
        t.rangees << QStringList{
            s.nom, QString::number(s.points.size()), francais.toString(s.moyenne(), 'f', 1),
            QString::number(s.points.first().note), QString::number(s.points.last().note)};
    return t;
}

void dessinerGraphique(QPainter& p, QChart* chart, const QRectF& cible, const QSizeF& taille) {
    QGraphicsScene scene; // owns the chart from here
    scene.addItem(chart);
    chart->resize(taille);
    scene.setSceneRect(QRectF(QPointF(), taille));
    // Rendering maps the chart, laid out at `taille`, onto `cible`; the local scene deletes the
    // chart when the function returns.
    scene.render(&p, cible, QRectF(QPointF(), taille));
}

bool dessinerFicheResultats(QPrinter& imprimante, const FicheEleve& fiche,
                            const ProgressionNotes& p) {
    QPainter peintre;
    // A printer that cannot start painting gives false and prints nothing.
    if (!peintre.begin(&imprimante)) return false;
    // Layout is in millimetres from the page's full rectangle, with 15 mm margins; px turns a
    // rectangle in millimetres into device pixels through k.
    const double k = pixelsParMm(imprimante);
    const QSizeF page = imprimante.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double marge = 15, largeur = page.width() - 2 * marge;
    const double bas = page.height() - marge;
    auto px = [k](double x, double y, double l, double h) {
        return QRectF(x * k, y * k, l * k, h * k);
    };
    peintre.setRenderHint(QPainter::Antialiasing);
    double y = marge;
    peintre.setFont(police(5, true));
    peintre.drawText(px(marge, y, largeur, 9), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Fiche résultats de ") + nomEleve(fiche));
    y += 10;
    peintre.setFont(police(3));
    const QString classe = fiche.Classe.trimmed();
    peintre.drawText(px(marge, y, largeur, 6), Qt::AlignLeft | Qt::AlignVCenter,
                     (classe.isEmpty()
                          ? QString()
                          : QStringLiteral("Classe : ") + classe + QStringLiteral("     ")) +
                         QStringLiteral("Imprimée le ") +
                         QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    y += 10;

    if (p.vide()) {
        peintre.drawText(px(marge, y, largeur, 6), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Aucun résultat évalué."));
        peintre.drawText(px(marge, y + 6, largeur, 6), Qt::AlignLeft | Qt::AlignVCenter,
                         p.phraseEcartees());
        return peintre.end();
    }
    const TableauImprime modules = tableauModules(fiche, p);
    const auto morceauxModules = modules.morceaux(largeur, bas - y);
    // Only the first piece of the modules table is drawn; y moves down by its drawn height plus 2
    // mm.
    y += modules.dessiner(peintre, morceauxModules.first(), {marge, y}, k) + 2;
    if (const QString ecartees = p.phraseEcartees(); !ecartees.isEmpty()) {
        peintre.setFont(police(3));
        peintre.drawText(px(marge, y, largeur, 6), Qt::AlignLeft | Qt::AlignVCenter, ecartees);
        y += 6;
    }
    y += 4;

    // The chart, drawn by Qt Charts itself at the printer's resolution.
    const double hauteurGraphique = std::min(100.0, bas - y - 20);
    // The chart is laid out 900 screen pixels wide with the target's proportions: 180 mm wide and
    // 100 mm high give 900×500.
    dessinerGraphique(peintre, graphiqueProgression(p), px(marge, y, largeur, hauteurGraphique),
                      QSizeF(900, 900 * hauteurGraphique / largeur));
    y += hauteurGraphique + 6;

    // The results, as many rows as the page holds, the rest on the next pages.
    TableauImprime resultats = tableauResultats(fiche, p);
    peintre.setFont(police(3.4, true));
    peintre.drawText(px(marge, y, largeur, 6), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Résultats évalués"));
    y += 7;
    int premiere = 0;
    const int total = int(resultats.rangees.size());
    while (premiere < total) {
        // As many rows as fit in the space left, never more than remain.
        int n = std::min(total - premiere, resultats.rangeesParPage(bas - y));
        // With room for fewer than two rows, nothing is drawn here and the rows move to a fresh
        // page.
        if (bas - y < 2 * resultats.hauteurRangee) n = 0;
        if (n > 0) {
            MorceauTableau m;
            m.premiereRangee = premiere;
            m.rangees = n;
            for (int c = 0; c < resultats.largeurs.size(); ++c)
                m.colonnes << c;
            resultats.dessiner(peintre, m, {marge, y}, k);
            premiere += n;
        }
        if (premiere < total) {
            // Each further page starts again at the top margin.
            imprimante.newPage();
            y = marge;
        }
    }
    // The result of end() is the return value, so a print job that fails at the end reports false.
    return peintre.end();
}

} // namespace tv
