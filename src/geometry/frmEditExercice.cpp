/*
 * Series editor for the geometry boards: a toolbar, the series file line with a library toggle, a
 * preview frame whose scroll bar walks through the series figures, the kind list, read-only figure
 * boxes and a hidden library list. Moving the scroll bar reads figure v with LireSerie into the
 * shared Geometrie(m_etat).forme, draws it in ApercuWidget and has the symmetry or projection
 * board show it. Every write to the series (kind change, add, insert, delete) goes through
 * serieAJour first, which takes a file lock and settles changes made by another computer. The lock
 * is released before any message box. Library rows checked by the teacher carry a trailing '*' in
 * NomsBiblio, and those rows make up a new series. The window's design height is either 1130 twips
 * (no preview) or 3075 (preview shown).
 */
#include "frmEditExercice.h"

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "core/GardeEcriture.h"
#include "geometry/frmEditForm.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Regles.h"
#include "geometry/model/Symetrie.h"
#include "platform/ConflitFichier.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Reecriture.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Design twips to a pixel rectangle, each value divided by TwipsParPixel and rounded on its own.
// Were k 15, 3450 twips would give 230 pixels.
QRect twips(double x, double y, double l, double h) {
    const double k = frmEditExercice::TwipsParPixel;
    return QRect(qRound(x / k), qRound(y / k), qRound(l / k), qRound(h / k));
}

// The preview's background tells where its figure comes from: grey for a figure of the series,
// light yellow for a drawing of the library.
const QColor FondSerie(192, 192, 192);
const QColor FondBiblio(255, 255, 217);

// Removes one trailing '*', the check mark that ListBox1_ItemCheck adds to a library name. A name
// without it comes back unchanged.
QString sansEtoile(QString nom) {
    if (nom.endsWith(QLatin1Char('*'))) nom.chop(1);
    return nom;
}

} // namespace

// --- ApercuWidget -----------------------------------------------------------

ApercuWidget::ApercuWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setAccessibleName(QStringLiteral("Picture1"));
}

void ApercuWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fond);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // An empty figure leaves only the background and the frame.
    if (lignes.isEmpty()) return;

    // The figure fills the box whatever its size, with one grid step around it
    // and at most a quarter of the box per step, centred; the grid of its
    // drawing is drawn faintly behind it.
    constexpr double Pas = 200 / 4.0; // one grid step in the quarter-size copy
    // The 0.001 growth keeps even a zero-length segment from being a null rectangle, which the
    // union would skip.
    QRectF cadre;
    for (const QLineF& l : lignes)
        cadre |= QRectF(l.p1(), l.p2()).normalized().adjusted(0, 0, 0.001, 0.001);
    const QRectF zone = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The scale is the smallest of three: fit the width with one step each side, fit the height
    // likewise, and cap one step at a quarter of the box width. Box 80 x 72, figure 200 x 100
    // gives 80/300 = 0.267, 72/200 = 0.36 and 80/200 = 0.4, so k = 0.267. A 50 x 50 figure gives
    // 0.533, 0.48 and 0.4, so k = 0.4 and one step is 20 pixels.
    const double k =
        std::min({zone.width() / (cadre.width() + 2 * Pas),
                  zone.height() / (cadre.height() + 2 * Pas), zone.width() / (4 * Pas)});
    // Offset that brings the figure's centre onto the box centre once points are scaled by k.
    const QPointF centre = zone.center() - cadre.center() * k;
    auto place = [&](QPointF q) { return q * k + centre; };

    const QPointF origine = place(cadre.topLeft());
    const double pas = Pas * k;
    p.setPen(QPen(fond.darker(115), 1));
    // The first line is placed at the phase of the figure's top-left corner, so the grid lines
    // pass through the figure's own grid points. The half pixel puts each 1-pixel line on a pixel
    // centre so it stays sharp.
    for (double x = std::fmod(origine.x() - zone.left(), pas) + zone.left(); x < zone.right();
         x += pas)
        p.drawLine(QPointF(std::round(x) + 0.5, zone.top()),
                   QPointF(std::round(x) + 0.5, zone.bottom()));
    for (double y = std::fmod(origine.y() - zone.top(), pas) + zone.top(); y < zone.bottom();
         y += pas)
        p.drawLine(QPointF(zone.left(), std::round(y) + 0.5),
                   QPointF(zone.right(), std::round(y) + 0.5));

    p.setRenderHint(QPainter::Antialiasing);
    const QColor trait(150, 150, 100);
    // A dark edge under each stroke keeps it readable on the light backgrounds.
    const double epaisseur = std::clamp(pas / 5, 2.0, 4.0);
    // Two passes, the wider dark one first for every line, so no dark edge is drawn over a light
    // stroke where lines cross.
    for (const auto& [couleur, largeur] :
         {std::pair{trait.darker(170), epaisseur + 1.5}, std::pair{trait, epaisseur}}) {
        p.setPen(QPen(couleur, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QLineF& l : lignes)
            p.drawLine(QLineF(place(l.p1()), place(l.p2())));
    }
    // The starting point.
    const QLineF& depart = lignes.first();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(place(depart.p1()), epaisseur * 0.9 + 1, epaisseur * 0.9 + 1);
}

// --- frmEditExercice --------------------------------------------------------

QSize frmEditExercice::taille(int largeur, int hauteur) {
    return twips(0, 0, largeur, hauteur).size();
}

// A tool window kept above the others and deleted when closed, so nothing may keep a pointer to it
// after closeEvent.
frmEditExercice::frmEditExercice(Etat& etat, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_etat(etat) {
    setObjectName(QStringLiteral("frmEditExercice"));
    setWindowTitle(QStringLiteral("Gestion des exercices"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(18, 18));
    Toolbar1->setGeometry(twips(0, 0, 3450, 420));
    ajouterBouton(QStringLiteral("Enregistrement"),
                  QStringLiteral("Démarrer l'enregistrement des formes"));
    ajouterBouton(QStringLiteral("Nouveau"), QStringLiteral("Nouveau dessin"));
    ajouterBouton(QStringLiteral("Ouvrir"), QStringLiteral("Charger un dessin"));
    ajouterBouton(QStringLiteral("Sauvegarder"), QStringLiteral("Sauvegarder le dessin"));
    ajouterBouton(QStringLiteral("Précédente"), QStringLiteral("Annuler la dernière ligne"));
    ajouterBouton(QStringLiteral("Recharger"), QStringLiteral("Réactualiser le dessin"));
    ajouterBouton(QStringLiteral("Suivante"), QStringLiteral("Rétablir la ligne suivante"));
    ajouterBouton(QStringLiteral("Propriété"), QStringLiteral("Afficher ou cacher l'aperçu"));
    ajouterBouton(QStringLiteral("Ajouter"), QStringLiteral("Ajouter le dessin à la fin"));
    ajouterBouton(QStringLiteral("Inserrer"),
                  QStringLiteral("Insérer le dessin avant la figure affichée"));
    ajouterBouton(QStringLiteral("Supprimer"), QStringLiteral("Supprimer la figure affichée"));
    ajouterBouton(QStringLiteral("NouvelExo"),
                  QStringLiteral("Nouvelle série avec les dessins cochés"));
    // The library actions act only while the library list is open. Charger_Click enables them and
    // fermerBiblio and Propriete disable them again.
    for (const char* cle : {"Ajouter", "Inserrer", "Supprimer"})
        Toolbar1->findChild<QAction*>(QString::fromLatin1(cle))->setEnabled(false);
    // Nothing to start: a figure moved or changed on a board is written at once.
    QAction* enregistrement = Toolbar1->findChild<QAction*>(QStringLiteral("Enregistrement"));
    enregistrement->setEnabled(false);
    enregistrement->setToolTip(
        QStringLiteral("Sans usage ici : chaque figure déplacée, chaque axe et chaque genre "
                       "choisis sont enregistrés aussitôt dans la série."));

    auto* lf = new QLabel(QStringLiteral("Fichier :"), this);
    lf->setObjectName(QStringLiteral("Label1"));
    lf->setAccessibleName(lf->text());
    lf->setGeometry(twips(120, 560, 700, 300));
    Fichier = new QLineEdit(this);
    Fichier->setObjectName(QStringLiteral("Fichier"));
    Fichier->setAccessibleName(QStringLiteral("Fichier"));
    Fichier->setGeometry(twips(780, 520, 2160, 330));
    // Lets eventFilter select the file name when the line gets the focus.
    Fichier->installEventFilter(this);
    lf->setBuddy(Fichier);
    Charger = new QToolButton(this);
    Charger->setObjectName(QStringLiteral("Charger"));
    Charger->setAccessibleName(QStringLiteral("Charger"));
    Charger->setToolTip(QStringLiteral("Ouvrir ou fermer la bibliothèque des dessins"));
    Charger->setIcon(iconeOutil(QStringLiteral("Ouvrir")));
    Charger->setGeometry(twips(2990, 520, 340, 330));
    connect(Charger, &QToolButton::clicked, this, &frmEditExercice::Charger_Click);

    Frame1 = new QGroupBox(QStringLiteral(" Prévisualisation "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(Frame1->title());
    Frame1->setGeometry(twips(60, 960, 3330, 2040));
    Picture1 = new ApercuWidget(Frame1);
    Picture1->setGeometry(twips(90, 270, 1230, 1095));
    VScroll1 = new QScrollBar(Qt::Vertical, Frame1);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(twips(1335, 270, 240, 1095));
    // Each new position of the scroll bar reads and shows that figure of the series. Code that
    // sets the value without wanting this blocks the bar's signals.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twips(90, 1500, 1485, 360));
    // Five read-only boxes with their labels, stacked 330 twips apart from 270. Each box pointer
    // is stored through the table into its member.
    struct Boite {
        const char* libelle;
        const char* nom;
        QLineEdit** champ;
    };
    const Boite boites[] = {{"Nbr figures :", "NbFigure", &NbFigure},
                            {"Figure n° :", "FigNum", &FigNum},
                            {"Nbre lignes :", "NbLigne", &NbLigne},
                            {"Axe utilisé :", "AxeUtil", &AxeUtil},
                            {"Position X,Y:", "Coordonnee", &Coordonnee}};
    int y = 270;
    for (const Boite& b : boites) {
        auto* l = new QLabel(QString::fromUtf8(b.libelle), Frame1);
        l->setAccessibleName(l->text());
        l->setGeometry(twips(1680, y, 1000, 300));
        auto* e = new QLineEdit(Frame1);
        e->setObjectName(QString::fromLatin1(b.nom));
        e->setAccessibleName(QString::fromLatin1(b.nom));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
        e->setGeometry(twips(2700, y, 540, 300));
        l->setBuddy(e);
        *b.champ = e;
        y += 330;
    }

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(twips(3450, 480, 1740, 2040));
    ListBox1->hide();
    // A click previews a library drawing. A change of a row, its check box included, updates the
    // check marks.
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { ListBox1_Click(ListBox1->row(it)); });
    connect(ListBox1, &QListWidget::itemChanged, this, &frmEditExercice::ListBox1_ItemCheck);
    Fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    Fermer->setObjectName(QStringLiteral("Fermer"));
    Fermer->setAccessibleName(QStringLiteral("Fermer"));
    Fermer->setToolTip(QStringLiteral("Créer le fichier d'exercices"));
    Fermer->setGeometry(twips(3450, 2580, 1740, 360));
    Fermer->hide();
    connect(Fermer, &QPushButton::clicked, this, &frmEditExercice::fermerBiblio);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    // A single one-second shot: Timer1_Timer stops it and shows the series figure. It starts at
    // the end of construction and again after each library preview.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &frmEditExercice::Timer1_Timer);

    // Form_Load.
    setTaille(3450, 1130);
    // An empty name falls back to the default series. The trimmed text of the line is then written
    // back as the series in use.
    if (etat.FichierSerie.trimmed().isEmpty()) etat.FichierSerie = QStringLiteral("Geometrie.exs");
    Fichier->setText(etat.FichierSerie);
    etat.FichierSerie = Fichier->text().trimmed();
    Combo1->addItems({QStringLiteral("Symétrie"), QStringLiteral("Projection")});
    // activated fires only on the user's choices, not on the setCurrentIndex calls made while
    // browsing.
    connect(Combo1, &QComboBox::activated, this, &frmEditExercice::Combo1_Click);
    // The series as the editor reads it: a later change by another computer
    // is told from this program's own writes.
    NoterFichierLu(etat.FichierSerie);
    const int n = GetNForm(etat);
    // Setting the range must not read and show the figure yet. The timer started below does the
    // first full display.
    const QSignalBlocker bloque(VScroll1);
    if (n > 0) {
        // An empty series gets the range 0..0, and VScroll1_Change takes value 0 as "no figure".
        VScroll1->setRange(1, n);
        NbFigure->setText(QString::number(n));
        LireSerie(etat, 1);
        // The kind of the figure shown, which Combo1_Click compares with a new choice to tell a
        // real change.
        TypeCourant = Geometrie(etat).forme.TypeExo;
    } else {
        VScroll1->setRange(0, 0);
        NbFigure->clear();
        Picture1->lignes.clear();
    }
    Timer1.start();
}

// The action and its tool button both take the key as object name: findChild lookups by key and
// bouton(cle) rely on it. A click sends the key to Toolbar1_ButtonClick.
void frmEditExercice::ajouterBouton(const QString& cle, const QString& info) {
    QAction* a = Toolbar1->addAction(iconeOutil(cle), cle);
    a->setObjectName(cle);
    a->setToolTip(info);
    connect(a, &QAction::triggered, this, [this, cle] { Toolbar1_ButtonClick(cle); });
    if (auto* b = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(a))) {
        b->setObjectName(cle);
        b->setAccessibleName(cle);
    }
}

QToolButton* frmEditExercice::bouton(const QString& cle) const {
    return Toolbar1->findChild<QToolButton*>(cle);
}

// The design height is kept because Charger_Click and Propriete use it to tell the compact and
// preview states apart. Only a height above 1130 shows the preview.
void frmEditExercice::setTaille(int largeur, int hauteur) {
    m_hauteur = hauteur;
    setFixedSize(taille(largeur, hauteur));
    Frame1->setVisible(hauteur > 1130);
    // Placed near the right edge of the main window, the editor grows to the
    // right and down: it is brought back inside the screen when it would leave it.
    if (!isVisible() || !screen()) return;
    const QRect ecran = screen()->availableGeometry();
    const QRect cadre = frameGeometry();
    QPoint coin = cadre.topLeft();
    // right() and bottom() are inclusive, hence the +1. With the screen's right at 1919, a frame
    // 400 wide at x 1700 goes to min(1700, 1520) = 1520. The move is by the frame's shift, since
    // move() places the window without its decoration.
    coin.setX(std::max(ecran.left(), std::min(coin.x(), ecran.right() + 1 - cadre.width())));
    coin.setY(std::max(ecran.top(), std::min(coin.y(), ecran.bottom() + 1 - cadre.height())));
    if (coin != cadre.topLeft()) move(pos() + coin - cadre.topLeft());
}

// isHidden, not isVisible, so the answer does not depend on whether the editor window itself is
// shown.
bool frmEditExercice::biblioOuverte() const {
    return !ListBox1->isHidden();
}

// 0 when the box is empty, since toInt gives 0 for text it cannot read.
int frmEditExercice::figNum() const {
    return FigNum->text().toInt();
}

// Null when that board is not open.
frmSymetrie* frmEditExercice::symetrie() const {
    return qobject_cast<frmSymetrie*>(Feuille(QStringLiteral("frmSymetrie")));
}

frmProjection* frmEditExercice::projection() const {
    return qobject_cast<frmProjection*>(Feuille(QStringLiteral("frmProjection")));
}

// A board opened after the last call has no callback yet, so this runs again before each board is
// asked to show a figure.
void frmEditExercice::brancherPlanches() {
    // The editor shows the figure that a board's Page Up or Page Down shows.
    for (PlancheGeometrie* b :
         {static_cast<PlancheGeometrie*>(symetrie()), static_cast<PlancheGeometrie*>(projection())})
        if (b) b->figureChoisie = [this](int n) { suivreFigure(n); };
}

// LireSerie also resets the slot counters in the shared state. Restoring them keeps a board's
// drawing progress as it was.
Forme frmEditExercice::lireFigure(int n) {
    // The boards' slot counters stay as the boards set them.
    EtatGeometrie& g = Geometrie(m_etat);
    const int il = g.IndexLigne, im = g.IndexMiroir;
    LireSerie(m_etat, n);
    g.IndexLigne = il;
    g.IndexMiroir = im;
    return g.forme;
}

// Numbers outside the series are ignored. The blocked scroll bar does not run VScroll1_Change,
// which would ask the board to show the figure it already shows.
void frmEditExercice::suivreFigure(int n) {
    if (n < 1 || n > VScroll1->maximum()) return;
    {
        const QSignalBlocker bloque(VScroll1);
        VScroll1->setValue(n);
    }
    const Forme f = lireFigure(n);
    decrireFigure(n, f);
}

void frmEditExercice::decrireFigure(int v, const Forme& f) {
    Picture1->lignes.clear();
    apercu(f, FondSerie);
    FigNum->setText(QString::number(v));
    montrerFigure(f);
    nbLignesTag = f.NbLignes;
    const QString desc = f.Desc.trimmed();
    Picture1->setToolTip(QStringLiteral("Exercice : ") + desc);
    Frame1->setTitle(QStringLiteral("Aperçu : ") + desc);
    Frame1->setAccessibleName(Frame1->title());
    // The boards show at most geo::MaxModele segments, so the status explains why such a figure is
    // neither shown nor posed.
    if (f.nbSegments() > geo::MaxModele)
        m_etat.setStatus(QStringLiteral("La figure %1 « %2 » a %3 traits : les planches n'en "
                                        "montrent que %4, elle n'est ni montrée ni posée aux "
                                        "élèves.")
                             .arg(v)
                             .arg(desc)
                             .arg(f.nbSegments())
                             .arg(geo::MaxModele));
    // The list follows the figure shown; nothing is written while browsing.
    const QSignalBlocker bloque(Combo1);
    // Kind 6 shows "Projection" (index 1); any other kind shows "Symétrie".
    Combo1->setCurrentIndex(f.TypeExo == 6 ? 1 : 0);
    TypeCourant = f.TypeExo;
}

// The lines are replaced only when the figure has segments. Callers clear them first, so an empty
// figure leaves an empty preview.
void frmEditExercice::apercu(const Forme& f, const QColor& fond) {
    if (f.nbSegments() > 0) Picture1->lignes = Apercu(f);
    Picture1->fond = fond;
    Picture1->update();
}

void frmEditExercice::montrerFigure(const Forme& f) {
    NbLigne->setText(QString::number(f.NbLignes));
    AxeUtil->setText(QString::number(f.Axe));
    Coordonnee->setText(tv::Coordonnee(f));
}

void frmEditExercice::Timer1_Timer() {
    Timer1.stop();
    VScroll1_Change();
}

void frmEditExercice::VScroll1_Change() {
    // What the teacher sees is the series as it is now: a change made from
    // here is made on it without a question.
    NoterFichierLu(m_etat.FichierSerie);
    const int v = VScroll1->value();
    // Value 0 comes from the range 0..0 of an empty series.
    if (v < VScroll1->minimum() || v < 1) {
        Picture1->lignes.clear();
        apercu(Forme{}, FondSerie);
        // An empty series: the boards show no figure either.
        if (frmSymetrie* s = symetrie()) s->AffSymetrie(1);
        if (frmProjection* pr = projection()) pr->AffProjection(1);
        return;
    }
    EtatGeometrie& g = Geometrie(m_etat);
    LireSerie(m_etat, v);
    const Forme f = g.forme;
    apercu(f, FondSerie);
    // A figure whose kind is not set yet (one just taken from the library) is
    // shown on the symmetry board, as the list shows it; nothing is written.
    const int genre = f.TypeExo == 6 ? 6 : 5;
    // montrerPlanche brings up the board of that kind. brancherPlanches follows it so a board just
    // opened gets the callback.
    if (montrerPlanche) montrerPlanche(genre);
    brancherPlanches();
    if (genre == 5) {
        if (frmSymetrie* s = symetrie()) s->AffSymetrie(v);
    } else if (frmProjection* pr = projection()) {
        pr->AffProjection(v);
    }
    // The figure read is put back into the shared state, whatever showing it on a board left
    // there.
    g.forme = f;
    decrireFigure(v, f);
}

// The series is written only when the kind differs from the figure's and a figure is shown (n >=
// 1). The lock is held just for ChangerGenre. The board is then shown without its Quitter button,
// since the editor drives it. When serieAJour refuses, the list goes back and TypeCourant stays.
void frmEditExercice::Combo1_Click(int index) {
    const int type = index == 1 ? 6 : 5;
    const int n = figNum();
    if (TypeCourant != type && n >= 1) {
        std::optional<VerrouFichier> verrou;
        if (!serieAJour(verrou)) {
            // The list shows again the kind of the figure shown.
            const QSignalBlocker bloque(Combo1);
            Combo1->setCurrentIndex(TypeCourant == 6 ? 1 : 0);
            return;
        }
        ChangerGenre(m_etat, n, type);
        verrou.reset();
        if (montrerPlanche) montrerPlanche(type);
        brancherPlanches();
        if (type == 5) {
            if (frmSymetrie* s = symetrie()) {
                s->AffSymetrie(n);
                s->Quitter->hide();
            }
        } else if (frmProjection* pr = projection()) {
            pr->AffProjection(n);
            pr->Quitter->hide();
        }
    }
    TypeCourant = type;
}

// Re-reads the series' count and the figure at the current position into the boxes and the
// preview, without moving any board.
void frmEditExercice::RafraichirSerie() {
    NoterFichierLu(m_etat.FichierSerie);
    const int n = GetNForm(m_etat);
    {
        const QSignalBlocker bloque(VScroll1);
        // n = 0 gives the range 0..0 and n = 5 gives 1..5. The bar pulls its value into the new
        // range, for instance 7 to 5 after deletions.
        VScroll1->setRange(std::min(1, n), n);
    }
    NbFigure->setText(QString::number(n));
    EtatGeometrie& g = Geometrie(m_etat);
    const int v = VScroll1->value();
    if (v < 1) {
        // An empty series: nothing of the figure shown before may stay.
        for (QLineEdit* boite : {FigNum, NbLigne, AxeUtil, Coordonnee})
            boite->clear();
        nbLignesTag = 0;
        Picture1->lignes.clear();
        Picture1->setToolTip(QString());
        apercu(Forme{}, FondSerie);
        Frame1->setTitle(QStringLiteral(" Prévisualisation "));
        Frame1->setAccessibleName(Frame1->title());
        return;
    }
    LireSerie(m_etat, v);
    FigNum->setText(QString::number(v));
    montrerFigure(g.forme);
    Picture1->lignes.clear();
    apercu(g.forme, FondSerie);
    nbLignesTag = g.forme.NbLignes;
}

// The same button opens and closes the library. The window grows first to the preview height, then
// to a width of 5280 twips. That holds the list (3450 + 1740 = 5190 wide, down to 2520) and the
// button (down to 2940) inside 3075.
void frmEditExercice::Charger_Click() {
    if (biblioOuverte()) {
        fermerBiblio();
        return;
    }
    if (m_hauteur == 1130) setTaille(3450, 3075);
    for (const char* cle : {"Ajouter", "Inserrer", "Supprimer"})
        Toolbar1->findChild<QAction*>(QString::fromLatin1(cle))->setEnabled(true);
    RemplirBiblio();
    ListBox1->show();
    Fermer->show();
    m_etat.setStatus(QStringLiteral("Choisissez vos formes pour l'exercice."));
    setTaille(5280, m_hauteur);
}

// The width shrinks back; the height chosen with Propriete stays.
void frmEditExercice::fermerBiblio() {
    for (const char* cle : {"Ajouter", "Inserrer", "Supprimer"})
        Toolbar1->findChild<QAction*>(QString::fromLatin1(cle))->setEnabled(false);
    m_etat.setStatus(QString());
    ListBox1->hide();
    Fermer->hide();
    setTaille(3450, m_hauteur);
}

void frmEditExercice::RemplirBiblio() {
    // Blocked so that setting each row's check state does not run ListBox1_ItemCheck. NomsBiblio
    // is filled in row order, so a row number indexes it.
    const QSignalBlocker bloque(ListBox1);
    ListBox1->clear();
    NomsBiblio.clear();
    for (const ElementBiblio& e : tv::RemplirBiblio()) {
        auto* it = new QListWidgetItem(e.description, ListBox1);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        it->setToolTip(e.fichier);
        NomsBiblio.append(e.fichier);
    }
}

// A library drawing is only previewed, on the yellow background, and the series is not touched. If
// LireBiblio fails nothing changes. The timer then brings back the series figure.
void frmEditExercice::ListBox1_Click(int ligne) {
    if (ligne < 0 || ligne >= NomsBiblio.size()) return;
    EtatGeometrie& g = Geometrie(m_etat);
    if (!LireBiblio(m_etat, sansEtoile(NomsBiblio[ligne]))) return;
    Picture1->lignes.clear();
    apercu(g.forme, FondBiblio);
    FigNum->setText(QStringLiteral("1"));
    montrerFigure(g.forme);
    const QString desc = g.forme.Desc.trimmed();
    Picture1->setToolTip(QStringLiteral("Biblio : ") + desc);
    Frame1->setTitle(QStringLiteral("Figure : ") + desc);
    Frame1->setAccessibleName(Frame1->title());
    // The series figure comes back a second later.
    Timer1.start();
}

// The mark is rebuilt from the check state, so repeated changes never stack stars. Any change of a
// row lands here, not only a check.
void frmEditExercice::ListBox1_ItemCheck(QListWidgetItem* item) {
    const int ligne = ListBox1->row(item);
    if (ligne < 0 || ligne >= NomsBiblio.size()) return;
    const QString nom = sansEtoile(NomsBiblio[ligne]);
    NomsBiblio[ligne] = item->checkState() == Qt::Checked ? nom + QLatin1Char('*') : nom;
    Picture1->fond = FondBiblio;
    Picture1->update();
    Picture1->setToolTip(QStringLiteral("Biblio : ") + item->text());
    Frame1->setTitle(QStringLiteral("Figure : ") + item->text());
    Frame1->setAccessibleName(Frame1->title());
}

// Needs a selected library row. Insert places the drawing before the figure shown and add puts it
// at the end. Position 0 means nothing was written; otherwise the new figure is read and shown.
void frmEditExercice::AjouterFigure(bool inserer) {
    QListWidgetItem* it = ListBox1->currentItem();
    const int ligne = it ? ListBox1->row(it) : -1;
    if (ligne < 0 || ligne >= NomsBiblio.size()) {
        Dialogues::service().message(
            this, QStringLiteral("Choisissez d'abord un dessin dans la bibliothèque."),
            Dialogues::Information, QStringLiteral("Ajouter..."));
        return;
    }
    const QString texte = it->text();
    const QString fichier = sansEtoile(NomsBiblio[ligne]);
    std::optional<VerrouFichier> verrou;
    if (!serieAJour(verrou)) return;
    const int v = VScroll1->value();
    const int position =
        inserer ? tv::InsererFigure(m_etat, fichier, v) : tv::AjouterFigure(m_etat, fichier);
    // The lock goes before the message: never held across a box.
    verrou.reset();
    if (position == 0) {
        Dialogues::service().message(
            this, QStringLiteral("Impossible d'ajouter '") + texte + QStringLiteral("'\r\n"),
            Dialogues::Erreur, QStringLiteral("Ajouter..."));
        return;
    }
    Dialogues::service().message(this,
                                 QStringLiteral("Le dessin '") + texte +
                                     QStringLiteral("' a été\r\najouté avec succès (") +
                                     QString::number(position) + QLatin1Char(')'),
                                 Dialogues::Information, QStringLiteral("Ajouter..."));
    LireSerie(m_etat, position);
    RafraichirSerie();
    // The explicit VScroll1_Change shows the figure even when the value did not change and the
    // signal did not fire.
    VScroll1->setValue(position);
    VScroll1_Change();
}

void frmEditExercice::Supprimer() {
    const int n = VScroll1->value();
    if (n < 1) return;
    // The question comes before the lock, so the lock is never held while the teacher answers.
    if (Dialogues::service().message(this,
                                     QStringLiteral("Voulez-vous supprimer\r\nle dessin numéro ") +
                                         QString::number(n) + QStringLiteral(" ?"),
                                     Dialogues::Question, QStringLiteral("Supprimer..."),
                                     Dialogues::OuiNon) != Dialogues::RepOui)
        return;
    std::optional<VerrouFichier> verrou;
    if (!serieAJour(verrou)) return;
    SupprimerFigure(m_etat, n);
    verrou.reset();
    // The previous figure is shown: deleting figure 4 shows 3, and deleting figure 1 shows the new
    // first one.
    const int montre = n > 1 ? n - 1 : 1;
    {
        const QSignalBlocker bloque(VScroll1);
        VScroll1->setValue(montre);
    }
    RafraichirSerie();
    VScroll1_Change();
}

void frmEditExercice::NouvelleSerie() {
    // The file that the question names is the one written: the name typed in
    // "Fichier :", or the series in use while the line still shows its name.
    const QString nom = Fichier->text().trimmed();
    if (nom.isEmpty()) return;
    // A line showing only the file name still means the series in use: with a series path ending
    // in Geometrie.exs, the text "Geometrie.exs" writes that same full path.
    const bool memeSerie =
        nom == m_etat.FichierSerie || nom == QFileInfo(m_etat.FichierSerie).fileName();
    const QString cible = memeSerie ? m_etat.FichierSerie : nom;
    if (Dialogues::service().message(
            this,
            QStringLiteral("Voulez-vous écraser l'actuel\r\nfichier d'exercice : ") + nom +
                QStringLiteral(" ?"),
            Dialogues::Erreur, QStringLiteral("Exercices..."),
            Dialogues::OuiNon) != Dialogues::RepOui)
        return;
    if (!memeSerie) {
        // The new series becomes the one the editor and the boards work on.
        m_etat.FichierSerie = cible;
        Fichier->setProperty("tag", cible);
        Fichier->setToolTip(QString());
    }
    // The checked library drawings, in list order, make up the new series.
    QStringList coches;
    for (const QString& nom : std::as_const(NomsBiblio))
        if (nom.endsWith(QLatin1Char('*'))) coches.append(sansEtoile(nom));
    const int n = tv::NouvelleSerie(m_etat, coches);
    // The teacher chose to replace the series whatever it held: it counts as read.
    NoterFichierLu(m_etat.FichierSerie);
    // A series of at least one figure is shown from figure 1; otherwise the scroll bar and the
    // preview are emptied.
    if (n > 0) {
        LireSerie(m_etat, 1);
        {
            const QSignalBlocker bloque(VScroll1);
            VScroll1->setRange(1, n);
            VScroll1->setValue(1);
        }
        RafraichirSerie();
        VScroll1_Change();
    } else {
        const QSignalBlocker bloque(VScroll1);
        VScroll1->setRange(0, 0);
        NbFigure->setText(QStringLiteral("0"));
        Picture1->lignes.clear();
        Picture1->update();
    }
}

void frmEditExercice::Ouvrir() {
    m_etat.setStatus(QStringLiteral("Charger une série d'exercices."));
    const auto choix = Dialogues::service().ouvrirFichier(
        this, QStringLiteral("Charger les exercices ..."), dossierProgramme(),
        QStringLiteral("Exercices EXS (*.exs);;Tous les fichiers (*.*)"), QStringLiteral("exs"));
    if (!choix || choix->trimmed().isEmpty()) return;
    // Only a series is taken: the editor writes into the series it shows.
    if (const QString refus = refusSerie(m_etat, *choix); !refus.isEmpty()) {
        const QString texte = refus + QStringLiteral(" Il n'a pas été ouvert.");
        m_etat.setStatus(texte);
        Dialogues::service().message(this, texte, Dialogues::Erreur,
                                     QStringLiteral("Charger les exercices ..."));
        return;
    }
    // The new series is noted as read before it is shown, so a later change from another computer
    // can be told from this one.
    m_etat.FichierSerie = *choix;
    NoterFichierLu(*choix);
    montrerNomSerie(*choix);
    {
        const QSignalBlocker bloque(VScroll1);
        VScroll1->setValue(1);
    }
    RafraichirSerie();
    LireSerie(m_etat, 1);
    VScroll1_Change();
    if (frmSymetrie* s = symetrie()) {
        s->RedrawLaxe();
        s->DrawForm(true);
    }
}

// The line keeps the full path in its "tag" property, shows only the file name and gives the
// folder as its tool tip.
void frmEditExercice::montrerNomSerie(const QString& chemin) {
    Fichier->setProperty("tag", chemin);
    const QFileInfo info(chemin);
    Fichier->setText(info.fileName());
    Fichier->setToolTip(info.absolutePath());
}

// Returns true when the caller may write now. On the plain path, verrou still holds the lock and
// the caller releases it after writing. Returns false when nothing is to be written: lock refused,
// the other computer's series kept, a failed rewrite or copy, or no answer.
bool frmEditExercice::serieAJour(std::optional<VerrouFichier>& verrou) {
    const QString serie = m_etat.FichierSerie;
    verrou.emplace(CheminComplet(serie), [this](const QString& m) {
        if (!m.isEmpty()) m_etat.setStatus(m);
    });
    if (!verrou->prendre()) {
        m_etat.setStatus(
            verrou->refus() +
            QStringLiteral(" : rien n'a été écrit. Essaie de nouveau dans un moment."));
        verrou.reset();
        return false;
    }
    const QString autreGardee = QStringLiteral("La série de l'autre poste est gardée : votre "
                                               "modification n'a pas été faite.");
    // No change by another computer: the lock is kept for the caller's write.
    if (!FichierChangeAilleurs(serie)) {
        // A change made now: the message about one dropped before goes.
        if (m_etat.status() == autreGardee) m_etat.setStatus(QString());
        return true;
    }
    // Never held across a question.
    verrou.reset();
    QuestionConflit question;
    question.objet = QStringLiteral("série");
    question.nom = QFileInfo(serie).fileName();
    question.titre = windowTitle();
    question.dossier = dossierProgramme();
    question.filtre = QStringLiteral("Exercices EXS (*.exs);;Tous les fichiers (*.*)");
    question.extension = QStringLiteral("exs");
    const ReponseConflit r = demanderConflit(this, question);
    switch (r.choix) {
    // The series is rewritten with the figures this program knows, then counts as read.
    case ReponseConflit::GarderLaMienne:
        if (!remplacerSerie(m_etat, FormesConnues(serie))) return false;
        NoterFichierLu(serie);
        return true;
    // The other computer's series is reloaded and shown, and the status says the change was
    // dropped.
    case ReponseConflit::GarderLAutre:
        NoterFichierLu(serie);
        RafraichirSerie();
        VScroll1_Change();
        m_etat.setStatus(autreGardee);
        return false;
    // The known figures are written under the chosen name, which becomes the series in use. If the
    // write fails, the old name comes back.
    case ReponseConflit::AutreNom: {
        if (!verifierEcriture(m_etat, GenreFichier::Serie, r.autreNom, this,
                              QStringLiteral("Enregistrer sous ...")))
            return false;
        const QList<Forme> miennes = FormesConnues(serie);
        m_etat.FichierSerie = r.autreNom;
        if (!remplacerSerie(m_etat, miennes, true)) {
            m_etat.FichierSerie = serie;
            return false;
        }
        // The editor and the boards go on with the copy; the other
        // computer's series stays as it wrote it.
        NoterFichierLu(r.autreNom);
        montrerNomSerie(r.autreNom);
        return true;
    }
    case ReponseConflit::Aucun:
        break;
    }
    return false;
}

// Copies the series file under a chosen name with copierFichierSur after verifierEcriture accepts
// the target. The series in use does not change. Only the status reports the outcome.
void frmEditExercice::Sauvegarder() {
    const auto choix = Dialogues::service().enregistrerFichier(
        this, QStringLiteral("Sauvegarder sous ..."), dossierProgramme(),
        QStringLiteral("Exercices EXS (*.exs);;Tous les fichiers (*.*)"), QStringLiteral("exs"));
    if (!choix || choix->trimmed().isEmpty()) return;
    // A copy of the series under the new name; the series in use stays. The
    // copy replaces the chosen file only once it is whole, and never a file of
    // another kind.
    if (!verifierEcriture(m_etat, GenreFichier::Serie, *choix, this,
                          QStringLiteral("Sauvegarder sous ...")))
        return;
    const QString source = CheminComplet(m_etat.FichierSerie);
    if (!QFileInfo(source).isFile()) {
        m_etat.setStatus(QStringLiteral("Erreur de lecture du fichier '") + m_etat.FichierSerie +
                         QLatin1Char('\''));
        return;
    }
    if (!copierFichierSur(source, CheminComplet(*choix))) {
        m_etat.setStatus(QStringLiteral("Erreur d'écriture du fichier '") + *choix +
                         QLatin1Char('\''));
        return;
    }
    m_etat.setStatus(QStringLiteral("Série enregistrée sous '") + QFileInfo(*choix).fileName() +
                     QStringLiteral("'."));
}

// Switches between the preview height (3075) and the compact one (1130). Going compact also hides
// the library, and the library actions end disabled either way.
void frmEditExercice::Propriete() {
    for (const char* cle : {"Ajouter", "Inserrer", "Supprimer"})
        Toolbar1->findChild<QAction*>(QString::fromLatin1(cle))->setEnabled(false);
    if (m_hauteur == 3075) {
        ListBox1->hide();
        Fermer->hide();
        setTaille(3450, 1130);
    } else {
        setTaille(3450, 3075);
        LireSerie(m_etat, 1);
        RafraichirSerie();
    }
}

void frmEditExercice::Toolbar1_ButtonClick(const QString& cle) {
    // Read once before any action, from the figure last placed in the shared state.
    const int typeExo = Geometrie(m_etat).forme.TypeExo;
    if (cle == QLatin1String("Nouveau")) {
        m_etat.setStatus(QStringLiteral("Nouvelle série d'exercices."));
        if (frmSymetrie* s = symetrie()) s->Gomme_Click();
    } else if (cle == QLatin1String("Ouvrir")) {
        Ouvrir();
    } else if (cle == QLatin1String("Sauvegarder")) {
        Sauvegarder();
    } else if (cle == QStringLiteral("Précédente")) {
        m_etat.setStatus(QStringLiteral("Revenir à la ligne précédente."));
        const int n = NbLigne->text().toInt();
        // The line count steps within 0..nbLignesTag. With nbLignesTag 4 and 4 shown, "Suivante"
        // does nothing and "Précédente" shows 3. Only the symmetry board steps along with it.
        if (n - 1 >= 0) {
            NbLigne->setText(QString::number(n - 1));
            if (typeExo == 5)
                if (frmSymetrie* s = symetrie()) s->Precedente_Click();
        }
    } else if (cle == QLatin1String("Suivante")) {
        const int n = NbLigne->text().toInt();
        if (nbLignesTag >= n + 1) {
            NbLigne->setText(QString::number(n + 1));
            if (typeExo == 5)
                if (frmSymetrie* s = symetrie()) s->Suivante_Click();
        }
    } else if (cle == QLatin1String("Recharger")) {
        m_etat.setStatus(QStringLiteral("Réafficher la figure actuelle."));
        // The figure shown read again from the series, in the preview and on its board.
        VScroll1_Change();
    } else if (cle == QStringLiteral("Propriété")) {
        Propriete();
    } else if (cle == QLatin1String("Ajouter")) {
        AjouterFigure(false);
    } else if (cle == QLatin1String("Inserrer")) {
        AjouterFigure(true);
    } else if (cle == QLatin1String("Supprimer")) {
        Supprimer();
    } else if (cle == QLatin1String("NouvelExo")) {
        NouvelleSerie();
    }
}

bool frmEditExercice::eventFilter(QObject* o, QEvent* e) {
    // The file line's whole text is selected when it gets the focus.
    if (o == Fichier && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Fichier, &QLineEdit::selectAll);
    return QWidget::eventFilter(o, e);
}

// The order matters: the timer stops so it cannot show a figure during the close. NettoyerSerie
// runs next, then "decharge" marks the editor as gone before FermerExercices lets the boards leave
// their editor behaviour.
void frmEditExercice::closeEvent(QCloseEvent* e) {
    Timer1.stop();
    // The library's hint goes with the editor.
    if (m_etat.status() == QLatin1String("Choisissez vos formes pour l'exercice."))
        m_etat.setStatus(QString());
    NettoyerSerie(m_etat);
    // The boards leave their editor behaviour: the editor counts as closed
    // before they go.
    setProperty("decharge", true);
    FermerExercices();
    e->accept();
}

} // namespace tv
