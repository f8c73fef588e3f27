/*
 * The projection board and its model box: the box paints a figure's grid and strokes at its own
 * scale and, through zoomDemande, asks the board for double size while a mouse button is held and
 * normal size on release. The board builds its hidden point counter and the model box, then poses
 * the series' first figure, centring it when it would lie under the box. AffProjection and
 * LoadProjection pose figure n again for replay. AfficherModele rebuilds the box from the shared
 * figure, and placerModele sizes it from the drawing area's scale, so each resize places it again.
 */
#include "frmProjection.h"

#include "core/Etat.h"
#include "core/Modules.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dialogues.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace tv {

BoiteModeleWidget::BoiteModeleWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Modele"));
    setAccessibleName(QStringLiteral("Modele"));
    setToolTip(QStringLiteral("Modèle à redessiner"));
    setCursor(Qt::SizeAllCursor);
}

int BoiteModeleWidget::cote() const {
    // The side never drops below 1 pixel; for example, a side of 100 at scale 0.5 gives 50.
    return qMax(1, qRound(boite.cote * echelle));
}

void BoiteModeleWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(echelle, echelle);
    // Dividing by the scale keeps the grid one window pixel wide after p.scale.
    p.setPen(QPen(QColor(96, 96, 96), 1 / echelle));
    for (const QLineF& l : boite.grille)
        p.drawLine(l);
    // The width is 1.5 at zoom 1 and 3 at zoom 2, in design units divided by the scale. The scale
    // is floored at 0.5 so small windows don't inflate it; at scale 2, zoom 1 gives 0.75 units,
    // which is 1.5 window pixels.
    p.setPen(QPen(palette().color(QPalette::Base), qMax(1.0, 1.5 * zoom) / qMax(echelle, 0.5),
                  Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& l : boite.traits)
        l.length() < 0.01 ? p.drawPoint(l.p1()) : p.drawLine(l);
    // The frame is drawn in window pixels, 2 wide and inset by 1, so it stays inside the widget.
    p.resetTransform();
    p.setPen(QPen(QColor(255, 193, 7), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void BoiteModeleWidget::mousePressEvent(QMouseEvent*) {
    // With no callback set, clicks do nothing.
    if (zoomDemande) zoomDemande(2);
}

void BoiteModeleWidget::mouseReleaseEvent(QMouseEvent*) {
    if (zoomDemande) zoomDemande(1);
}

frmProjection::frmProjection(Etat& etat, QWidget* parent)
    : PlancheGeometrie(etat, Tableau::ParProjection, M_PROJECTION, QStringLiteral("frmProjection"),
                       QStringLiteral("Continue le dessin ci-dessus."), parent) {
    Text2 = new QLabel(QStringLiteral("Nombre de points :"), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(Text2->text());
    placer(Text2, QRectF(4095, 180, 1400, 315));
    Text2->hide();
    NbPoint = new QLineEdit(this);
    NbPoint->setObjectName(QStringLiteral("NbPoint"));
    NbPoint->setEnabled(false);
    placer(NbPoint, QRectF(5535, 135, 700, 360));
    NbPoint->hide();
    Modele = new BoiteModeleWidget(Picture1);
    // The box's zoom requests come back to AfficherModele.
    Modele->zoomDemande = [this](int z) { AfficherModele(z); };
    // Each change of the zone refreshes the shown point count.
    connect(this, &PlancheGeometrie::zoneChangee, this, [this] {
        NbPoint->setText(QString::number(m_tableau.NbPoint));
        NbPoint->setAccessibleName(NbPoint->text());
    });

    // Opening: the first figure of the series that this board poses, where the
    // series file places it.
    m_tableau.NumExo = premiereFigure();
    m_tableau.DernierPoint = QPoint(0, 0);
    m_tableau.TraitEnCours = false;
    m_tableau.DerniereLigne = 0;
    m_tableau.tracer = false;
    chargerInstit();
    LireSerie(m_etat, m_tableau.NumExo);
    EtatGeometrie& g = Geometrie(m_etat);
    g.IndexLigne = 63;
    g.IndexMiroir = 100;
    NouvelExo->setEnabled(false);
    RedrawLaxe();
    DrawForm();
    // A figure under the model picture could not be drawn where it stands.
    if (m_tableau.sousLaBoite(geo::CoteModele)) centrerFigure();
    AfficherModele(1);
    Consigne->show();
    m_etat.setStatus(QStringLiteral("Clique sur le modèle pour doubler sa taille."));
    ecrireMagneto(3);
    figurePosee();
}

void frmProjection::AffProjection(int n) {
    // Every prompt control is hidden before figure n is read.
    for (QWidget* w : {static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
                       static_cast<QWidget*>(NouvelExo), static_cast<QWidget*>(Consigne),
                       static_cast<QWidget*>(NbPoint)})
        w->hide();
    NouvelExo->setEnabled(false);
    m_tableau.LineResponse.visible = false;
    LireSerie(m_etat, n);
    // LireSerie gets n as given, but NumExo is kept at 1 or more.
    m_tableau.NumExo = qMax(1, n);
    RedrawLaxe();
    DrawForm();
    AfficherModele(1);
}

void frmProjection::LoadProjection(int n) {
    AffProjection(n);
    // The pupil had every figure after the first one posed centred.
    if (n > premiereFigure() || m_tableau.sousLaBoite(geo::CoteModele)) centrerFigure();
    Q_EMIT zoneChangee();
}

void frmProjection::centrerFigure() {
    m_tableau.centrer();
    m_tableau.montrerDepart(nLigne(0));
}

void frmProjection::DrawForm() {
    m_tableau.editeur = editeurOuvert();
    m_tableau.DrawForm();
    m_tableau.montrerDepart(nLigne(0));
    Q_EMIT zoneChangee();
}

void frmProjection::AfficherModele(int z) {
    // Any z other than 2 gives normal size.
    Modele->zoom = z == 2 ? 2 : 1;
    Modele->boite = geo::AfficherModele(Geometrie(m_etat).forme, Modele->zoom);
    placerModele();
    Modele->update();
}

void frmProjection::placerModele() {
    // Design pixels to window pixels: the drawing area's own scale.
    Modele->echelle = Picture1->echelle() * 15;
    // The box is a square in the top left corner of the drawing area; raise keeps it above the
    // grid.
    Modele->setGeometry(0, 0, Modele->cote(), Modele->cote());
    Modele->raise();
}

void frmProjection::resizeEvent(QResizeEvent* e) {
    PlancheGeometrie::resizeEvent(e);
    // The base class resizes the drawing area first, so the box follows the new scale.
    placerModele();
}

void frmProjection::poserSuivante() {
    Text2->hide();
    m_partie.poser(m_tableau.NumExo, nLigne(0), editeurOuvert(), true);
    // After the next figure is posed, the model goes back to normal size.
    AfficherModele(1);
    Consigne->show();
}

void frmProjection::afficherFigure() {
    DrawForm();
}

void frmProjection::Form_Activate() {
    // A series with at least one figure carries on; otherwise the error names the series file and
    // the board quits.
    if (GetNForm() > 0) return;
    Dialogues::service().message(this,
                                 QStringLiteral("Votre fichier ne contient pas de dessin "
                                                "valide.\r\nFichier : ") +
                                     m_etat.FichierSerie,
                                 Dialogues::Erreur, QStringLiteral("Exercice..."));
    Quitter_Click();
}

} // namespace tv
