/*
 * Builds the class charts and the class grid for printing, then prints them or writes them to PDF.
 * The constructor computes the class averages for the chosen module once from the pupil files. It
 * also turns the grid it is given into a TableauImprime. It keeps both in members, and the screen
 * and paper drawing both read from them. On screen the two charts sit side by side in a splitter,
 * the pupils' chart inside a scroll area. dessiner puts everything on paper: the module chart and
 * pupil charts first, split over as many pages as needed, then the grid's pieces packed onto
 * further pages. Imprimer and ExporterPdf both hand dessiner over as the drawing callback.
 */
#include "frmGraphiqueClasse.h"

#include "core/Etat.h"
#include "core/Modules.h"
#include "lists/model/GrilleNotes.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Impression.h"
#include "pupils/ImpressionFiche.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace tv {

namespace {

// Both charts share this value scale: a range of 0 to 20 with 5 ticks gives labels 0, 5, 10, 15
// and 20 in whole numbers. A new axis is made for each call because a chart takes ownership of the
// axes added to it.
QValueAxis* axeNotes() {
    auto* a = new QValueAxis;
    a->setRange(0, 20);
    a->setTickCount(5);
    a->setLabelFormat(QStringLiteral("%.0f"));
    a->setTitleText(QStringLiteral("Note sur 20"));
    return a;
}

// Converts a text height in millimetres to a point size: divide by 0.72, then by 25.4/72 mm per
// point. For example, 4.5 mm gives 6.25, which gives about 17.7 pt.
QFont police(double mm, bool gras = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(mm / 0.72 / (25.4 / 72));
    f.setBold(gras);
    return f;
}

// Module 0 is the filter that keeps every module.
QString nomFiltre(int module) {
    return module == 0 ? QStringLiteral("Tout") : nomModule(module);
}

} // namespace

QChart* graphiqueModules(const MoyennesClasse& m) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Moyenne de la classe par module"));
    chart->setAnimationOptions(QChart::NoAnimation);
    // With the French locale and localized numbers, the bar labels use a decimal comma.
    chart->setLocale(QLocale(QLocale::French, QLocale::France));
    chart->setLocalizeNumbers(true);
    chart->legend()->hide();
    // Bars across, the modules' names down the side: a name is never cut to
    // the width of its bar.
    auto* serie = new QHorizontalBarSeries;
    auto* barres = new QBarSet(QStringLiteral("Moyenne de la classe"));
    barres->setColor(QColor(21, 101, 192));
    QStringList modules;
    // Top to bottom in kind order: the axis draws its first category lowest.
    for (int k = M_PROJECTION; k >= M_ADDITION; --k)
        if (m.resultatsParModule[size_t(k)] > 0) {
            modules << nomModule(k);
            *barres << m.parModule[size_t(k)];
        }
    serie->append(barres);
    serie->setLabelsVisible(true);
    serie->setLabelsFormat(QStringLiteral("@value"));
    // Labels show at most 3 significant digits, so an average of 12.345 is written as 12.3.
    serie->setLabelsPrecision(3);
    chart->addSeries(serie);
    auto* axeY = new QBarCategoryAxis;
    axeY->append(modules.isEmpty() ? QStringList{QStringLiteral("Aucun résultat")} : modules);
    chart->addAxis(axeY, Qt::AlignLeft);
    QValueAxis* axeX = axeNotes();
    chart->addAxis(axeX, Qt::AlignBottom);
    serie->attachAxis(axeY);
    serie->attachAxis(axeX);
    return chart;
}

static QString nomSurGraphique(const MoyennesClasse::Eleve& e) {
    // A pupil with an empty name still gets a visible "?" category.
    const QString nom = e.nom.isEmpty() ? QStringLiteral("?") : e.nom;
    // A pupil without a result is not a pupil whose average is 0.
    return e.resultats > 0 ? nom : nom + QStringLiteral(" (pas de note)");
}

QChart* graphiqueEleves(const MoyennesClasse& m, int premier, int nombre) {
    const int total = int(m.eleves.size());
    // Clamps the range to the list. premier goes into 0..total, and nombre is cut to the pupils
    // left after premier. For example, with 30 pupils, premier 24 and nombre 10, nombre becomes 6
    // and the title reads "élèves 25 à 30 sur 30".
    premier = std::clamp(premier, 0, total);
    nombre = nombre < 0 ? total - premier : std::min(nombre, total - premier);
    auto* chart = new QChart;
    QString titre = QStringLiteral("Moyenne de chaque élève et moyenne de la classe (%1)")
                        .arg(nomFiltre(m.module));
    // The partial title is used whenever fewer than all pupils are shown, including the later
    // slices drawn on paper.
    if (nombre < total)
        titre = QStringLiteral("Moyenne de chaque élève (%1), élèves %2 à %3 sur %4")
                    .arg(nomFiltre(m.module))
                    .arg(premier + 1)
                    .arg(premier + nombre)
                    .arg(total);
    chart->setTitle(titre);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* serie = new QHorizontalBarSeries;
    auto* eleve = new QBarSet(QStringLiteral("Moyenne de l'élève"));
    eleve->setColor(QColor(239, 108, 0));
    auto* classe = new QBarSet(QStringLiteral("Moyenne de la classe"));
    classe->setColor(QColor(21, 101, 192, 150));
    QStringList noms;
    // Top to bottom in the file's order: the axis draws its first category lowest.
    for (int i = premier + nombre - 1; i >= premier; --i) {
        const MoyennesClasse::Eleve& e = m.eleves[i];
        noms << nomSurGraphique(e);
        *eleve << std::max(0.0, e.moyenne);
        *classe << std::max(0.0, m.moyenneClasse);
    }
    serie->append(eleve);
    serie->append(classe);
    chart->addSeries(serie);
    auto* axeY = new QBarCategoryAxis;
    // With no pupil in the range, a single "Aucun élève" category keeps the axis from being empty.
    axeY->append(noms.isEmpty() ? QStringList{QStringLiteral("Aucun élève")} : noms);
    chart->addAxis(axeY, Qt::AlignLeft);
    QValueAxis* axeX = axeNotes();
    chart->addAxis(axeX, Qt::AlignBottom);
    serie->attachAxis(axeY);
    serie->attachAxis(axeX);
    return chart;
}

TableauImprime tableauGrille(const GrilleNotes& g) {
    TableauImprime t;
    t.hauteurRangee = 5;
    // An empty grid gives a table with no header and no column, keeping only its row height.
    if (g.rangees() == 0) return t;
    t.entetes = g.rangee(0);
    const double mmParCaractere = 1.45;
    for (int c = 0; c < g.colonnes(); ++c) {
        qsizetype plusLong = g.texte(0, c).size();
        for (int r = 1; r < g.rangees(); ++r)
            plusLong = std::max(plusLong, g.texte(r, c).size());
        // Each column gets the larger of two widths: its design width in twips turned into
        // millimetres (56.7 twips per mm), or its longest text at 1.45 mm per character plus 2.5
        // mm. For example, 1134 twips gives 20 mm, while a 16-character text gives 25.7 mm, so
        // 25.7 mm is kept.
        t.largeurs << std::max(g.largeur(c) / 56.7, plusLong * mmParCaractere + 2.5);
    }
    for (int r = 1; r < g.rangees(); ++r) {
        t.rangees << g.rangee(r);
        QList<bool> gris;
        for (int c = 0; c < g.colonnes(); ++c)
            gris << g.grise(r, c);
        // Each printed row carries one flag per column, telling whether that cell is shaded.
        t.grises << gris;
    }
    // The number, the names and the class go on every page.
    static const QStringList Noms{QString(), QStringLiteral("Nom"), QStringLiteral("Prénom"),
                                  QStringLiteral("Classe")};
    // Counts the leading headers that are among "", "Nom", "Prénom" and "Classe", at most four.
    // Counting stops at the first header not in that list, so a number, name or class column
    // further right is not fixed.
    while (t.fixes < t.entetes.size() && t.fixes < Noms.size() && Noms.contains(t.entetes[t.fixes]))
        ++t.fixes;
    // A result's columns, from its "Date", stay on one page.
    int groupe = 0;
    for (int c = 0; c < t.entetes.size(); ++c) {
        // Each fixed column is a group of its own, each "Date" opens a new group, and every other
        // column joins the current group. For example, the headers "", Nom, Prénom, Classe, Date,
        // Note, Date, Note give the groups 1, 2, 3, 4, 5, 5, 6, 6.
        if (c < t.fixes || t.entetes[c] == QLatin1String("Date")) ++groupe;
        t.groupes << groupe;
    }
    return t;
}

// The averages come from the pupil files as they are read at opening. The grid table comes from
// the copy given, so later changes to the marks window do not show here.
frmGraphiqueClasse::frmGraphiqueClasse(Etat& etat, const GrilleNotes& grille, int module,
                                       QWidget* parent)
    : QWidget(parent), m_etat(etat), m_moyennes(moyennesClasse(fichesClasse(etat), module)),
      m_tableau(tableauGrille(grille)), m_filtre(nomFiltre(module)) {
    setObjectName(QStringLiteral("frmGraphiqueClasse"));
    setWindowTitle(QStringLiteral("Graphiques de la classe"));
    setAccessibleName(windowTitle());
    resize(900, 560);
    setMinimumSize(560, 380);

    GraphiqueModules = new QChartView(graphiqueModules(m_moyennes), this);
    GraphiqueModules->setObjectName(QStringLiteral("GraphiqueModules"));
    GraphiqueModules->setAccessibleName(QStringLiteral("Moyenne de la classe par module"));
    GraphiqueModules->setRenderHint(QPainter::Antialiasing);
    GraphiqueEleves = new QChartView(graphiqueEleves(m_moyennes), this);
    GraphiqueEleves->setObjectName(QStringLiteral("GraphiqueEleves"));
    GraphiqueEleves->setAccessibleName(QStringLiteral("Moyenne de chaque élève"));
    GraphiqueEleves->setRenderHint(QPainter::Antialiasing);
    // A large class: the chart grows to give every name its room, and scrolls.
    GraphiqueEleves->setMinimumHeight(110 + PixelsParEleve * int(m_moyennes.eleves.size()));
    DefilementEleves = new QScrollArea(this);
    DefilementEleves->setObjectName(QStringLiteral("DefilementEleves"));
    DefilementEleves->setAccessibleName(QStringLiteral("Moyenne de chaque élève"));
    DefilementEleves->setWidgetResizable(true);
    DefilementEleves->setFrameShape(QFrame::NoFrame);
    DefilementEleves->setWidget(GraphiqueEleves);

    auto bouton = [this](const QString& nom, const QString& texte, const QString& bulle) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(nom);
        b->setToolTip(bulle);
        // The accessible name drops the mnemonic sign and the ellipsis, so "&Imprimer..." becomes
        // "Imprimer".
        b->setAccessibleName(QString(texte).remove('&').remove(QStringLiteral("...")));
        return b;
    };
    Imprimer = bouton(QStringLiteral("Imprimer"), QStringLiteral("&Imprimer..."),
                      QStringLiteral("Imprimer les graphiques et la grille des notes"));
    ExporterPdf =
        bouton(QStringLiteral("ExporterPdf"), QStringLiteral("&Exporter en PDF..."),
               QStringLiteral("Enregistrer les graphiques et la grille des notes en PDF"));
    Fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("&Fermer"), QString());
    Fermer->setDefault(true);
    connect(Imprimer, &QPushButton::clicked, this, &frmGraphiqueClasse::Imprimer_clicked);
    connect(ExporterPdf, &QPushButton::clicked, this, &frmGraphiqueClasse::ExporterPdf_clicked);
    // In the main window's work area the window is the frame around it: the
    // frame closes, not only its content.
    connect(Fermer, &QPushButton::clicked, this, [this] {
        if (auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget()))
            cadre->close();
        else
            close();
    });

    auto* coupe = new QSplitter(Qt::Horizontal, this);
    coupe->addWidget(GraphiqueModules);
    coupe->addWidget(DefilementEleves);
    // When the window is resized, the width splits 2 to 3 between the module chart and the pupils'
    // chart. 330 and 590 are only the starting widths.
    coupe->setStretchFactor(0, 2);
    coupe->setStretchFactor(1, 3);
    coupe->setSizes({330, 590});
    auto* bas = new QHBoxLayout;
    bas->addWidget(Imprimer);
    bas->addWidget(ExporterPdf);
    bas->addStretch();
    bas->addWidget(Fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(coupe, 1);
    tout->addLayout(bas);
}

bool frmGraphiqueClasse::dessiner(QPrinter& imprimante) const {
    QPainter p;
    // If the printer cannot be painted on, nothing is drawn and false is returned. Otherwise the
    // result is whether painting could be ended.
    if (!p.begin(&imprimante)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    // Every position is worked out in millimetres on the page and turned into device pixels
    // through k only at drawing time.
    const double k = pixelsParMm(imprimante);
    const QSizeF page = imprimante.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double marge = 15, largeur = page.width() - 2 * marge, bas = page.height() - marge;
    auto px = [k](double x, double y, double l, double h) {
        return QRectF(x * k, y * k, l * k, h * k);
    };
    auto entete = [&](const QString& titre) {
        p.setPen(Qt::black);
        p.setFont(police(4.5, true));
        p.drawText(px(marge, marge, largeur, 8), Qt::AlignLeft | Qt::AlignVCenter, titre);
        p.setFont(police(2.8));
        p.drawText(px(marge, marge, largeur, 8), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Module : ") + m_filtre + QStringLiteral("    ") +
                       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The header takes 12 mm, so the content starts 27 mm from the top of the paper.
        return marge + 12;
    };

    // The charts, side by side; the pupils that do not fit the first page, each
    // with the room his name needs, go on the next pages.
    const double y = entete(QStringLiteral("Statistiques de notes"));
    const double hauteur = bas - y;
    // Scene pixels per millimetre of paper: the charts' texts keep their size
    // whatever the paper.
    const double echelle = 3.2;
    auto graphique = [&](QChart* chart, double x, double haut, double l, double h) {
        // The chart is laid out at a scene size proportional to the paper rectangle, then scaled
        // into it. A 180 mm wide rectangle is laid out on 576 scene pixels.
        dessinerGraphique(p, chart, px(x, haut, l, h), QSizeF(l * echelle, h * echelle));
    };
    // The modules across the top of the first page, then the pupils, the whole
    // width given to their names, on as many pages as they need.
    const double hModules = std::min(hauteur, 85.0);
    graphique(graphiqueModules(m_moyennes), marge, y, largeur, hModules);
    double yc = y + hModules + 4;
    const int total = int(m_moyennes.eleves.size());
    const double horsBarres = 42; // title, axis and legend of a chart, in millimetres
    int premier = 0;
    do {
        // Fits as many pupils as the room left under yc allows, at 8 mm each after the chart's 42
        // mm of title, axis and legend. A new page is taken only when fewer than 4 fit, or fewer
        // than the pupils still left if that is smaller. For example, on A4 (bottom at 282 mm),
        // the pupil chart starts at 116 mm, (282 − 116 − 42) / 8 gives 15 pupils, and the next
        // slice goes on a new page with room for 26.
        int n = int((bas - yc - horsBarres) / MmParEleve);
        if (n < std::min(4, std::max(1, total - premier))) { // too little room left
            imprimante.newPage();
            yc = entete(QStringLiteral("Statistiques de notes (suite)"));
            n = std::max(1, int((bas - yc - horsBarres) / MmParEleve));
        }
        // Because the loop is a do-while, an empty class still draws one chart, with its "Aucun
        // élève" category.
        n = std::min(n, std::max(1, total - premier));
        // The chart's height is capped by the bottom margin, so it never runs off the page.
        const double h = std::min(bas - yc, horsBarres + MmParEleve * n);
        graphique(graphiqueEleves(m_moyennes, premier, n), marge, yc, largeur, h);
        premier += n;
        yc += h + 4;
    } while (premier < total);

    // The grid, its pieces in order.
    const double haut = marge + 12;
    // The grid is asked for pieces that fit the printable width and the height left under a page's
    // header.
    const auto morceaux = m_tableau.morceaux(largeur, bas - haut);
    // A piece goes under the one before when the page still has its room: the
    // last rows of a band of columns do not take a page of their own.
    const double ecart = 6;
    QList<int> pageDe;
    QList<double> hautDe;
    int pages = 0;
    // y2 starts below the bottom margin so that the first piece always opens grid page 1. A
    // piece's height counts its header row plus its rows: 20 rows at 5 mm take 105 mm.
    double y2 = bas + 1;
    for (const MorceauTableau& m : morceaux) {
        const double h = (m.rangees + 1) * m_tableau.hauteurRangee;
        // The 1e-6 tolerance keeps a piece that ends exactly at the bottom from being pushed to
        // the next page by rounding.
        if (y2 + h > bas + 1e-6) {
            ++pages;
            y2 = haut;
        }
        pageDe << pages;
        hautDe << y2;
        y2 += h + ecart;
    }
    // The first pass numbered the pages so each header can show "n / total". Each grid page, the
    // first included, opens a new page because the charts are on the pages before.
    for (int i = 0; i < morceaux.size(); ++i) {
        if (i == 0 || pageDe[i] != pageDe[i - 1]) {
            imprimante.newPage();
            entete(QStringLiteral("Grille des notes (%1 / %2)").arg(pageDe[i]).arg(pages));
        }
        m_tableau.dessiner(p, morceaux[i], {marge, hautDe[i]}, k);
    }
    return p.end();
}

void frmGraphiqueClasse::Imprimer_clicked() {
    // Printing draws through dessiner, the same code as the PDF export.
    Impression::service().imprimer(
        this, QStringLiteral("Statistiques de notes"),
        [this](QPrinter& imprimante) { return dessiner(imprimante); }, true);
}

void frmGraphiqueClasse::ExporterPdf_clicked() {
    const QString titre = QStringLiteral("Exporter en PDF ...");
    const auto chemin = Dialogues::service().enregistrerFichier(
        this, titre, dossierProgramme(), QStringLiteral("Document PDF (*.pdf)"),
        QStringLiteral("pdf"));
    // A cancelled dialog or a blank path writes nothing.
    if (!chemin || chemin->trimmed().isEmpty()) return;
    // A failed write shows an error naming the file. A successful one reports the path in the
    // status line.
    if (!ecrirePdf(
            *chemin, QStringLiteral("Statistiques de notes"),
            [this](QPrinter& imprimante) { return dessiner(imprimante); }, true))
        Dialogues::service().message(this,
                                     QStringLiteral("Le fichier « %1 » n'a pas pu être écrit.")
                                         .arg(QDir::toNativeSeparators(*chemin)),
                                     Dialogues::Erreur, titre);
    else
        m_etat.setStatus(QStringLiteral("Statistiques enregistrées dans « %1 ».")
                             .arg(QDir::toNativeSeparators(*chemin)));
}

void ouvrirGraphiqueClasse(Etat& etat, const GrilleNotes& grille, int module) {
    auto* w = new frmGraphiqueClasse(etat, grille, module);
    // The window deletes itself when closed, and it is marked with the "centrer" property before
    // being shown.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProperty("centrer", true);
    etat.afficherFenetre(w);
}

} // namespace tv
