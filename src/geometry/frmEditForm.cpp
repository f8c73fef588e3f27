/*
 * The figure editor window: a fixed-size window with a toolbar, a description line, a drawing area
 * and the figure's segment count. ZoneFigure paints the figure kept by the editor's DessinFigure
 * and forwards every mouse, key and focus event to frmEditForm, which passes them to that
 * DessinFigure and refreshes the count and its warnings through majNbPoint. Opening, paging and
 * saving reach the figure files through the shared geometry state by way of avecTampon, so the
 * boards get their own state back after each read or write. Saving a file that was opened here
 * first checks, under the file's lock, whether another computer has written it since, and lets
 * conflit settle which figure is kept.
 */
#include "frmEditForm.h"

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "core/GardeEcriture.h"
#include "geometry/PlancheGeometrie.h"
#include "geometry/model/Regles.h"
#include "geometry/model/Symetrie.h"
#include "platform/ConflitFichier.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/GardeFichiers.h"
#include "platform/Verrou.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace tv {

namespace {

// The window's design size in twips; twips() turns it into pixels.
constexpr double LargeurTwips = 3435;
constexpr double HauteurTwips = 4080;

// Each of x, y, width and height is rounded on its own, so two touching design rectangles can end
// up a pixel apart; with a factor of 10, a width of 3435 gives qRound(343.5) = 344.
QRect twips(double x, double y, double l, double h) {
    const double k = frmEditForm::TwipsParPixel;
    return QRect(qRound(x / k), qRound(y / k), qRound(l / k), qRound(h / k));
}

// Runs `f` with the editor's figure in the shared buffer, then gives the
// boards their buffer and counters back; the figure read, if any, is returned
// in `forme`.
template <typename F> bool avecTampon(Etat& etat, Forme& forme, F f) {
    // The whole geometry state is copied first, so whatever f changes there (the buffer and the
    // boards' counters) is undone by the final assignment.
    EtatGeometrie& g = Geometrie(etat);
    const EtatGeometrie avant = g;
    g.forme = forme;
    const bool ok = f();
    // The figure must be taken out of the buffer before the state is restored, or the figure that
    // f read would be lost.
    forme = g.forme;
    g = avant;
    return ok;
}

} // namespace

// The toolbar's pictures, drawn at 24 x 24.
QIcon iconeOutil(const QString& cle) {
    // A 48 x 48 pixmap at ratio 2 is a 24 x 24 logical canvas drawn at double resolution, so all
    // the coordinates below run from 0 to 24.
    QPixmap pm(48, 48);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor encre(38, 50, 56);
    p.setPen(QPen(encre, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow sets its own thicker pen in its colour, replacing the ink pen for the rest of that
    // icon.
    auto fleche = [&](bool arriere, const QColor& c) {
        // A curved arrow: back (take back) or forward (redo).
        p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath a;
        if (arriere) {
            a.moveTo(19, 18);
            a.cubicTo(19, 9, 9, 7, 5, 12);
            p.drawPath(a);
            p.drawPolyline(QPolygonF{{4, 6}, {5, 12}, {11, 12}});
        } else {
            a.moveTo(5, 18);
            a.cubicTo(5, 9, 15, 7, 19, 12);
            p.drawPath(a);
            p.drawPolyline(QPolygonF{{20, 6}, {19, 12}, {13, 12}});
        }
    };
    // The key picks the drawing; a key matching no branch gives a transparent icon.
    if (cle == QLatin1String("Nouveau")) {
        // A blank sheet with a folded corner and a green plus.
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{5, 2}, {15, 2}, {19, 6}, {19, 22}, {5, 22}});
        p.drawPolyline(QPolygonF{{15, 2}, {15, 6}, {19, 6}});
        p.setPen(QPen(QColor(46, 125, 50), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 11), QPointF(12, 19));
        p.drawLine(QPointF(8, 15), QPointF(16, 15));
    } else if (cle == QLatin1String("Ouvrir")) {
        // An open yellow folder.
        p.setBrush(QColor(255, 202, 40));
        p.drawPolygon(QPolygonF{{2, 5}, {9, 5}, {11, 7}, {20, 7}, {20, 19}, {2, 19}});
        p.setBrush(QColor(255, 224, 130));
        p.drawPolygon(QPolygonF{{5, 10}, {23, 10}, {20, 19}, {2, 19}});
    } else if (cle == QLatin1String("Sauvegarder")) {
        // A blue floppy disk.
        p.setBrush(QColor(30, 136, 229));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 6));
        p.setBrush(QColor(227, 242, 253));
        p.drawRect(QRectF(6, 13, 12, 8));
    } else if (cle == QLatin1String("Precedente") || cle == QStringLiteral("Précédente")) {
        fleche(true, QColor(198, 40, 40));
    } else if (cle == QLatin1String("Suivante")) {
        fleche(false, QColor(46, 125, 50));
    } else if (cle == QLatin1String("Recharger")) {
        // Two arrows round a circle.
        p.setPen(QPen(QColor(0, 137, 123), 2.4, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree: the two arcs cover 30 to 180 and 210 to 360
        // degrees, leaving two gaps where the arrowheads are drawn.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
        p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
        p.drawPolyline(QPolygonF{{19, 3}, {19, 8}, {14, 8}});
        p.drawPolyline(QPolygonF{{5, 21}, {5, 16}, {10, 16}});
    } else if (cle == QLatin1String("Enregistrement")) {
        // A red recording dot in a ring.
        p.setBrush(QColor(229, 57, 53));
        p.drawEllipse(QRectF(5, 5, 14, 14));
    } else if (cle == QStringLiteral("Propriété")) {
        // Two sliders.
        p.setPen(QPen(encre, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 8), QPointF(20, 8));
        p.drawLine(QPointF(4, 16), QPointF(20, 16));
        p.setBrush(QColor(255, 167, 38));
        p.setPen(QPen(encre, 1.4));
        p.drawEllipse(QRectF(12, 5, 6, 6));
        p.drawEllipse(QRectF(6, 13, 6, 6));
    } else if (cle == QLatin1String("Ajouter") || cle == QLatin1String("Inserrer")) {
        // A list with a green plus at its end, or an arrow into it.
        p.setPen(QPen(QColor(120, 144, 156), 2, Qt::SolidLine, Qt::RoundCap));
        // For "Inserrer" the lines start further right to leave room for the arrow on the left.
        for (int y : {5, 10, 15})
            p.drawLine(QPointF(cle == QLatin1String("Inserrer") ? 10 : 3, y),
                       QPointF(cle == QLatin1String("Inserrer") ? 21 : 14, y));
        p.setPen(QPen(QColor(46, 125, 50), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (cle == QLatin1String("Ajouter")) {
            p.drawLine(QPointF(18, 14), QPointF(18, 22));
            p.drawLine(QPointF(14, 18), QPointF(22, 18));
        } else {
            p.drawLine(QPointF(2, 10), QPointF(8, 10));
            p.drawPolyline(QPolygonF{{5, 7}, {8, 10}, {5, 13}});
            p.drawLine(QPointF(10, 20), QPointF(21, 20));
        }
    } else if (cle == QLatin1String("Supprimer")) {
        p.setPen(QPen(QColor(198, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    } else if (cle == QLatin1String("NouvelExo")) {
        // A sheet with a yellow star: a new series.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 14, 18));
        QPainterPath etoile;
        // Ten points 36 degrees apart, starting at the top (-pi/2), alternate between radius 7
        // (even k, the tips) and radius 3 (odd k, the inner corners).
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double r = k % 2 ? 3.0 : 7.0;
            const QPointF q(16 + std::cos(a) * r, 15 + std::sin(a) * r);
            // The first point starts the path; each later one extends it.
            k ? etoile.lineTo(q) : etoile.moveTo(q);
        }
        etoile.closeSubpath();
        p.setBrush(QColor(255, 193, 7));
        p.setPen(QPen(QColor(230, 120, 0), 1));
        p.drawPath(etoile);
    }
    return QIcon(pm);
}

// --- ZoneFigure -------------------------------------------------------------

ZoneFigure::ZoneFigure(frmEditForm& editeur, QWidget* parent)
    : QWidget(parent), m_editeur(editeur) {
    setObjectName(QStringLiteral("Picture1"));
    setAccessibleName(QStringLiteral("Picture1"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole area with the grid pixmap, so Qt is told not to clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZoneFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const DessinFigure& d = m_editeur.dessin();
    const double k = echelle();
    const qreal ratio = devicePixelRatioF();
    // The grid, drawn from the slots before PremierTrait, is cached and redrawn only when the
    // area's size in device pixels changes; a 200 x 100 area at ratio 2 needs a 400 x 200 pixmap.
    if (m_grille.size() != size() * ratio) {
        m_grille = QPixmap(size() * ratio);
        m_grille.setDevicePixelRatio(ratio);
        // The WindowText colour, set to black by the editor, is the grid's background.
        m_grille.fill(palette().color(QPalette::WindowText));
        QPainter g(&m_grille);
        peindreGrille(g, d.Line1.data(), DessinFigure::PremierTrait, k);
    }
    p.drawPixmap(0, 0, m_grille);
    p.setRenderHint(QPainter::Antialiasing);
    // The segments from PremierTrait on are painted over the cached grid on every repaint,
    // antialiased.
    for (int i = DessinFigure::PremierTrait; i < DessinFigure::NbSlots; ++i)
        peindreTrait(p, d.Line1[size_t(i)], k);
}

void ZoneFigure::mousePressEvent(QMouseEvent* e) {
    // A press and a move take the same path: the position divided by echelle() gives figure units,
    // and the buttons held decide what the drawing does.
    m_editeur.Picture1_MouseMove(e->position() / echelle(), e->buttons());
}

void ZoneFigure::mouseMoveEvent(QMouseEvent* e) {
    m_editeur.Picture1_MouseMove(e->position() / echelle(), e->buttons());
}

void ZoneFigure::keyReleaseEvent(QKeyEvent* e) {
    // Keys act when released; the event is accepted so that it goes no further than the area.
    m_editeur.Picture1_KeyUp(e->key());
    e->accept();
}

void ZoneFigure::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // A change of focus restyles the point count.
    m_editeur.Picture1_Focus(true);
}

void ZoneFigure::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    m_editeur.Picture1_Focus(false);
}

// --- frmEditForm ------------------------------------------------------------

frmEditForm::frmEditForm(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    setObjectName(QStringLiteral("frmEditForm"));
    setWindowTitle(QStringLiteral("Création de figure..."));
    setAccessibleName(windowTitle());
    // The window is deleted on closing, so an unsaved drawing is lost with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(0, 0, LargeurTwips, HauteurTwips).size());

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(QStringLiteral("Toolbar1"));
    // 24 x 24 matches the logical size iconeOutil draws at.
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setGeometry(twips(0, 0, LargeurTwips, 510));
    ajouterBouton(QStringLiteral("Nouveau"), QStringLiteral("Ajouter un nouveau dessin"),
                  iconeOutil(QStringLiteral("Nouveau")));
    ajouterBouton(QStringLiteral("Ouvrir"), QStringLiteral("Editer un dessin existant"),
                  iconeOutil(QStringLiteral("Ouvrir")));
    ajouterBouton(QStringLiteral("Sauvegarder"), QStringLiteral("Enregistrer le dessin actuel"),
                  iconeOutil(QStringLiteral("Sauvegarder")));
    Toolbar1->addSeparator();
    ajouterBouton(QStringLiteral("Precedente"), QStringLiteral("Effacer la ligne précédente"),
                  iconeOutil(QStringLiteral("Precedente")));
    ajouterBouton(QStringLiteral("Recharger"), QStringLiteral("Réactualiser le dessin"),
                  iconeOutil(QStringLiteral("Recharger")));
    ajouterBouton(QStringLiteral("Suivante"), QStringLiteral("Annuler l'effacement de la ligne"),
                  iconeOutil(QStringLiteral("Suivante")));

    auto* desc = new QLabel(QStringLiteral("Desc :"), this);
    desc->setObjectName(QStringLiteral("Label1"));
    desc->setAccessibleName(desc->text());
    desc->setGeometry(twips(180, 540, 600, 255));
    NomDessin = new QLineEdit(this);
    NomDessin->setObjectName(QStringLiteral("NomDessin"));
    NomDessin->setAccessibleName(QStringLiteral("NomDessin"));
    NomDessin->setToolTip(QStringLiteral("Description du dessin"));
    // The description can be no longer than Forme::LargeurDesc characters.
    NomDessin->setMaxLength(Forme::LargeurDesc);
    NomDessin->setGeometry(twips(780, 525, 2475, 255));
    desc->setBuddy(NomDessin);

    // Command1, a disabled button behind the area, frames it.
    auto* cadre = new QPushButton(this);
    cadre->setObjectName(QStringLiteral("Command1"));
    cadre->setAccessibleName(QStringLiteral("Command1"));
    cadre->setEnabled(false);
    cadre->setGeometry(twips(135, 810, 3165, 2760));
    // The area holds the editor so that it can forward its events and read its drawing.
    Picture1 = new ZoneFigure(*this, this);
    QPalette pal = Picture1->palette();
    // Black WindowText becomes the grid's background in ZoneFigure::paintEvent.
    pal.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(pal);
    Picture1->setGeometry(twips(180, 855, DessinFigure::Largeur, DessinFigure::Hauteur));

    auto* nb = new QLabel(QStringLiteral("Nombre de points :"), this);
    nb->setObjectName(QStringLiteral("Label2"));
    nb->setAccessibleName(nb->text());
    nb->setGeometry(twips(180, 3630, 1220, 285));
    NbPoint = new QLineEdit(QStringLiteral("0"), this);
    NbPoint->setObjectName(QStringLiteral("NbPoint"));
    NbPoint->setAccessibleName(QStringLiteral("NbPoint"));
    NbPoint->setEnabled(false);
    NbPoint->setAlignment(Qt::AlignCenter);
    NbPoint->setGeometry(twips(1400, 3600, 480, 315));
    // The count against what a board can show.
    Limite = new QLabel(QStringLiteral("/ %1").arg(geo::MaxModele), this);
    Limite->setObjectName(QStringLiteral("Limite"));
    Limite->setGeometry(twips(1900, 3630, 330, 285));
    Limite->setToolTip(QStringLiteral("Les planches montrent %1 traits au plus : une figure plus "
                                      "grande n'est pas posée aux élèves.")
                           .arg(geo::MaxModele));
    Limite->setAccessibleName(Limite->toolTip());
    Command2 = new QPushButton(QStringLiteral("&Fermer"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("Fermer"));
    Command2->setGeometry(twips(2235, 3585, 1020, 345));
    // Closed with its frame in the main window, so that no empty frame stays
    // above the boards.
    connect(Command2, &QPushButton::clicked, this, [this] { FermerFeuille(this); });

    // EnrPos holds the position of the figure read from the file, hidden from view.
    EnrPos = new QLineEdit(QStringLiteral("1"), this);
    EnrPos->setObjectName(QStringLiteral("EnrPos"));
    EnrPos->setAccessibleName(QStringLiteral("EnrPos"));
    EnrPos->hide();

    // Form_Load: an empty figure on the grid.
    m_dessin.Nouveau();
    PositionDessin = 0;
}

void frmEditForm::ajouterBouton(const QString& cle, const QString& info, const QIcon& ic) {
    // The key is the action's text, name and data; a trigger passes it to Toolbar1_ButtonClick,
    // and the toolbar button gets the same name so that bouton() can find it.
    QAction* a = Toolbar1->addAction(ic, cle);
    a->setObjectName(cle);
    a->setToolTip(info);
    a->setData(cle);
    connect(a, &QAction::triggered, this, [this, cle] { Toolbar1_ButtonClick(cle); });
    if (auto* b = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(a))) {
        b->setObjectName(cle);
        b->setAccessibleName(cle);
    }
}

QToolButton* frmEditForm::bouton(const QString& cle) const {
    // Finds the toolbar button named by its key; nullptr when none has that name.
    return Toolbar1->findChild<QToolButton*>(cle);
}

void frmEditForm::Toolbar1_ButtonClick(const QString& cle) {
    // The status message names the button; a failure told by the files
    // replaces it.
    m_etat.setStatus(cle);
    // "Recharger" goes through Ouvrir, so it asks for a file again; "Suivante" puts back the
    // segment taken back last.
    if (cle == QLatin1String("Nouveau"))
        Nouveau();
    else if (cle == QLatin1String("Ouvrir") || cle == QLatin1String("Recharger")) {
        Ouvrir();
    } else if (cle == QLatin1String("Sauvegarder")) {
        Sauvegarder();
    } else if (cle == QLatin1String("Precedente") || cle == QStringLiteral("Précédente")) {
        Precedente();
    } else if (cle == QLatin1String("Suivante")) {
        m_dessin.Suivante();
        majNbPoint();
    }
    // Repainted after every key, including keys that match no button.
    Picture1->update();
}

void frmEditForm::majNbPoint() {
    // Refreshes the count, the accessible description, the count's colour and the status warning
    // from the drawing's current segment count.
    const int n = m_dessin.nbTraits();
    NbPoint->setText(QString::number(n));
    const bool tropGrand = n > geo::MaxModele;
    Picture1->setAccessibleDescription(
        QStringLiteral("Dessin de %1 traits sur %2").arg(n).arg(geo::MaxModele) +
        (tropGrand ? QStringLiteral(", trop grand pour les planches") : QString()));
    // Past what a board shows, the count turns orange and the status says it once.
    Limite->setStyleSheet(tropGrand ? QStringLiteral("color: rgb(198, 40, 40); font-weight: bold;")
                                    : QString());
    // m_averti follows tropGrand on each call, so the warning is given only on the call that first
    // goes past the limit; dropping back under it arms the warning again.
    if (tropGrand && !m_averti)
        m_etat.setStatus(QStringLiteral("Plus de %1 traits : les planches ne pourront pas montrer "
                                        "cette figure aux élèves.")
                             .arg(geo::MaxModele));
    m_averti = tropGrand;
    // The count's style depends on both the size and the area's focus.
    Picture1_Focus(Picture1->hasFocus());
    Picture1->update();
}

void frmEditForm::Nouveau() {
    // Clearing m_ouvert means the next save no longer compares against a file opened earlier.
    m_dessin.Nouveau();
    m_ouvert.clear();
    PositionDessin = 0;
    NbPoint->setText(QStringLiteral("0"));
    NomDessin->clear();
    majNbPoint();
}

// Reads figure n of FichierDessin into m_forme through the shared buffer; false when the read
// fails.
bool frmEditForm::lire(int n) {
    return avecTampon(m_etat, m_forme, [&] { return LireForme(m_etat, FichierDessin, n); });
}

void frmEditForm::Ouvrir() {
    // A cancelled dialog changes nothing; a drawing not saved yet is given up
    // only when the teacher says so.
    const auto choix = Dialogues::service().ouvrirFichier(
        this, QStringLiteral("Sélection du fichier..."), dossierProgramme(),
        QStringLiteral("Dessin SYM/DES (*.sym *.des);;Tous les fichiers (*.*)"),
        QStringLiteral("sym"));
    // Cancelled, or an empty or blank name: nothing changes.
    if (!choix || choix->trimmed().isEmpty()) return;
    // The question is asked only for a drawing changed and not empty.
    if (m_dessin.modifie && m_dessin.nbTraits() > 0 &&
        Dialogues::service().message(
            this,
            QStringLiteral("Le dessin en cours n'est pas sauvegardé.\r\nL'abandonner pour ouvrir "
                           "« %1 » ?")
                .arg(QFileInfo(*choix).fileName()),
            Dialogues::Question, QStringLiteral("Fichier..."),
            Dialogues::OuiNon) != Dialogues::RepOui)
        return;
    FichierDessin = *choix;
    // The file as the editor reads it: a later change by another computer is
    // told at the save.
    NoterFichierLu(*choix);
    m_ouvert = cheminResolu(CheminComplet(*choix));
    // The area is emptied before the count is checked, so a file with no figure leaves an empty
    // drawing with FichierDessin set and PositionDessin unchanged.
    m_dessin.dessiner(Forme{});
    majNbPoint();
    if (nombreFormes(CheminComplet(FichierDessin)) == 0) return;
    PositionDessin = 1;
    EnrPos->setText(QStringLiteral("1"));
    // A failed read leaves the area empty but the position set to 1.
    if (!lire(1)) return;
    m_dessin.dessiner(m_forme);
    NomDessin->setText(m_forme.Desc.trimmed());
    majNbPoint();
}

void frmEditForm::Sauvegarder() {
    // The file name comes from the description: FichierDessin is set even when it is empty.
    QString nom = NomDessin->text().trimmed();
    FichierDessin = nom;
    if (nom.isEmpty()) {
        Dialogues::service().message(this, QStringLiteral("Donnez un nom à votre dessin svp !"),
                                     Dialogues::Erreur, QStringLiteral("Nom de fichier..."));
        return;
    }
    // "maison" becomes "maison.sym"; "maison.sym" is kept as it stands.
    if (!nom.endsWith(QLatin1String(".sym"))) nom += QLatin1String(".sym");
    FichierDessin = nom;
    // The figure file opened, written by another computer since: one question,
    // whose figure to keep, in place of the one below.
    const auto ouvert = [&] {
        return !m_ouvert.isEmpty() && cheminResolu(CheminComplet(nom)) == m_ouvert &&
               FichierChangeAilleurs(nom);
    };
    // The name as typed; conflit may replace nom with a path picked in a dialog, which nomValide
    // then accepts with its separators.
    const QString tape = nom;
    bool repondu = false;
    // A conflict answered here stands for the overwrite question, which is then skipped.
    if (ouvert()) {
        if (!conflit(nom)) return;
        repondu = true;
    }
    // A figure file of that name is replaced only when the teacher says so,
    // the figure named.
    QString question =
        QFileInfo::exists(CheminComplet(nom))
            ? QStringLiteral("La figure « %1 » existe déjà.\r\nLa remplacer ?").arg(nom.chopped(4))
            : QStringLiteral("Voulez-vous sauvegarder le dessin\r\nsous le nom : '") + nom +
                  QLatin1Char('\'');
    // The warning about the boards' limit is added to whichever question is asked.
    if (m_dessin.nbTraits() > geo::MaxModele)
        question += QStringLiteral("\r\n\r\nCette figure a %1 traits : les planches n'en "
                                   "montrent que %2, elle ne sera pas posée aux élèves.")
                        .arg(m_dessin.nbTraits())
                        .arg(geo::MaxModele);
    if (!repondu && Dialogues::service().message(this, question, Dialogues::Erreur,
                                                 QStringLiteral("Fichier..."),
                                                 Dialogues::OuiNon) != Dialogues::RepOui)
        return;
    // A name with a folder separator would leave the program folder or miss it;
    // a name chosen in the file dialog is a path.
    const auto nomValide = [&] {
        return nom != tape || (!nom.contains(QLatin1Char('/')) && !nom.contains(QLatin1Char('\\')));
    };
    // The check and the write under one holding of the lock: written by
    // another computer during the question, the file is asked about first.
    std::optional<VerrouFichier> verrou;
    // The lock is taken only for a valid name; an invalid one leads to the write's failure message
    // below.
    if (nomValide()) {
        verrou.emplace(CheminComplet(nom));
        verrou->prendre();
    }
    // The lock is released before the conflict question is shown.
    if (!repondu && ouvert()) {
        verrou.reset();
        if (!conflit(nom)) return;
        repondu = true;
    }
    // The figure to write is built from the drawing, on the base of m_forme and with the typed
    // description.
    Forme f = m_dessin.versForme(m_forme, NomDessin->text());
    // An invalid name short-circuits the write, so ok is false and the failure message is shown.
    const bool ok = nomValide() && avecTampon(m_etat, f, [&] { return SauverFigure(m_etat, nom); });
    // The lock is released once the write is over, whether it worked or not.
    verrou.reset();
    if (!ok) {
        Dialogues::service().message(
            this,
            QStringLiteral("Impossible d'ajouter cette nouvelle figure.\r\nVérifiez son chemin "
                           "d'accès : '") +
                nom + QLatin1Char('\''),
            Dialogues::Erreur, QStringLiteral("Fichier incorrect..."));
        return;
    }
    // After a successful save the editor keeps the figure written and starts a blank drawing.
    m_forme = f;
    Nouveau();
}

// True when the save may go on; for another name, nom and FichierDessin are changed to it.
bool frmEditForm::conflit(QString& nom) {
    QuestionConflit question;
    question.objet = QStringLiteral("figure");
    question.nom = QFileInfo(nom).fileName();
    question.titre = QStringLiteral("Fichier...");
    question.dossier = dossierProgramme();
    question.filtre = QStringLiteral("Dessin SYM (*.sym);;Tous les fichiers (*.*)");
    question.extension = QStringLiteral("sym");
    const ReponseConflit r = demanderConflit(this, question);
    switch (r.choix) {
    case ReponseConflit::GarderLaMienne:
        return true;
    case ReponseConflit::GarderLAutre:
        // The other computer's figure replaces the drawing, which is not written.
        reprendre(nom);
        m_etat.setStatus(QStringLiteral("La figure de l'autre poste est gardée : votre dessin "
                                        "n'a pas été enregistré."));
        return false;
    case ReponseConflit::AutreNom:
        // The other name must pass the write check first; failing it stops the save.
        if (!verifierEcriture(m_etat, GenreFichier::Figure, r.autreNom, this,
                              QStringLiteral("Enregistrer sous ...")))
            return false;
        nom = r.autreNom;
        FichierDessin = nom;
        return true;
    // No choice made: the save stops.
    case ReponseConflit::Aucun:
        break;
    }
    return false;
}

// Loads figure 1 of nom as Ouvrir does, without the file dialog or the unsaved-drawing question;
// m_ouvert is left as it was.
void frmEditForm::reprendre(const QString& nom) {
    FichierDessin = nom;
    NoterFichierLu(nom);
    m_dessin.dessiner(Forme{});
    PositionDessin = 1;
    EnrPos->setText(QStringLiteral("1"));
    if (lire(1)) {
        m_dessin.dessiner(m_forme);
        NomDessin->setText(m_forme.Desc.trimmed());
    }
    majNbPoint();
}

void frmEditForm::Precedente() {
    m_dessin.Precedente();
    majNbPoint();
}

void frmEditForm::Picture1_MouseMove(QPointF unites, Qt::MouseButtons boutons) {
    const bool droit = boutons & Qt::RightButton;
    // The middle button draws as the left one does.
    const bool gauche = boutons & (Qt::LeftButton | Qt::MiddleButton);
    const DessinFigure::Evenement e = m_dessin.pointeur(unites, gauche, droit);
    Picture1->setCursor(e.proche ? Qt::CrossCursor : Qt::ArrowCursor);
    // The area takes focus when the pointer comes near, so the arrow and page keys reach it
    // without a click.
    if (e.proche && !Picture1->hasFocus()) Picture1->setFocus(Qt::MouseFocusReason);
    // Refusals are checked against DessinFigure::MaxTraits, the drawing's own limit, not the
    // boards' geo::MaxModele.
    if (e.refuse)
        m_etat.setStatus(QStringLiteral("La figure est complète : %1 traits au plus. "
                                        "Sauvegardez-la ou effacez des traits.")
                             .arg(DessinFigure::MaxTraits));
    if (e.change) majNbPoint();
}

void frmEditForm::Picture1_KeyUp(int touche) {
    switch (touche) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // PageUp stops at 1 and PageDown at the file's figure count; at figure 3 of 3, PageDown
        // leaves p at 3 and returns without reading. With no file, PageDown does nothing.
        int p = PositionDessin;
        if (touche == Qt::Key_PageUp && p - 1 > 0) --p;
        if (touche == Qt::Key_PageDown && !FichierDessin.isEmpty() &&
            p + 1 <= nombreFormes(CheminComplet(FichierDessin)))
            ++p;
        if (p == PositionDessin) return;
        PositionDessin = p;
        // A failed read keeps the previous drawing while the position still moves.
        if (lire(p)) m_dessin.dessiner(m_forme);
        EnrPos->setText(QString::number(p));
        majNbPoint();
        return;
    }
    // Each arrow key moves the drawing by 200 units.
    case Qt::Key_Left:
        m_dessin.deplacer(-200, 0);
        break;
    case Qt::Key_Up:
        m_dessin.deplacer(0, -200);
        break;
    case Qt::Key_Right:
        m_dessin.deplacer(200, 0);
        break;
    case Qt::Key_Down:
        m_dessin.deplacer(0, 200);
        break;
    // Other keys change nothing and cause no repaint.
    default:
        return;
    }
    Picture1->update();
}

void frmEditForm::Picture1_Focus(bool dedans) {
    QString style;
    // Orange for a figure too big for the boards wins over the pink shown for focus.
    if (m_dessin.nbTraits() > geo::MaxModele)
        style = QStringLiteral("background: rgb(255, 183, 77); color: black;");
    else if (dedans)
        style = QStringLiteral("background: rgb(255, 192, 192);");
    // The style is set only when it differs, since this runs on every change to the drawing and
    // setting a style sheet restyles the widget.
    if (NbPoint->styleSheet() != style) NbPoint->setStyleSheet(style);
}

} // namespace tv
