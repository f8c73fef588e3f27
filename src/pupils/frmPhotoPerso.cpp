/*
 * Lets the user cut a photo of fixed size out of a picture and hand it to a pupil card.
 * BoutonFleches only reads the shared Recadrage: it draws a thumbnail of the source with the crop
 * frame and turns each left press into a point in the button's design units. frmPhotoPerso owns
 * that Recadrage. It feeds the presses to Recadrage::appui and redraws the crop and the thumbnail
 * whenever the crop has moved. OK and Annuler close the window and set Etat::PhotoEnAttente to -1
 * or 0, and OK also pushes the crop into the card's photo box.
 */
#include "frmPhotoPerso.h"

#include "CadrePhoto.h"
#include "Photos.h"
#include "core/Etat.h"
#include "frmAjout.h"
#include "platform/Dialogues.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

// ---------------------------------------------------------------- BoutonFleches

BoutonFleches::BoutonFleches(const Recadrage& recadrage, QWidget* parent)
    : QAbstractButton(parent), m_recadrage(recadrage) {
    // The size comes from sizeHint, so the button keeps the design size converted to pixels and
    // never stretches in the layout.
    setFixedSize(sizeHint());
    // Without mouse tracking, mouseMoveEvent would fire only while a button is held, and the
    // arrows would not light on hover.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QSize BoutonFleches::sizeHint() const {
    return {px(Recadrage::LargeurBouton), px(Recadrage::HauteurBouton)};
}

// Scales a pixel position to the design units by the ratio of design size to actual size, so a
// press at the exact middle gives LargeurBouton/2, HauteurBouton/2 whatever the pixel size.
// qMax(1, …) keeps a zero-width widget from dividing by zero.
QPointF BoutonFleches::versTwips(QPointF p) const {
    return {p.x() * Recadrage::LargeurBouton / qMax(1, width()),
            p.y() * Recadrage::HauteurBouton / qMax(1, height())};
}

void BoutonFleches::mousePressEvent(QMouseEvent* e) {
    // Only the left button emits, and the point is sent in design units, so that Recadrage's zones
    // are compared in the same units they are defined in.
    if (e->button() == Qt::LeftButton) Q_EMIT appui(versTwips(e->position()));
    QAbstractButton::mousePressEvent(e);
}

void BoutonFleches::mouseMoveEvent(QMouseEvent* e) {
    // Kept in design units, the same units as the Zone constants that paintEvent compares it
    // against.
    m_survol = versTwips(e->position());
    update();
    QAbstractButton::mouseMoveEvent(e);
}

void BoutonFleches::leaveEvent(QEvent* e) {
    // A negative x is the "mouse outside" mark that paintEvent tests, so no arrow stays lit after
    // the mouse leaves.
    m_survol = QPointF(-1, -1);
    update();
    QAbstractButton::leaveEvent(e);
}

void BoutonFleches::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving each edge in by half a pixel puts the 1-pixel border on pixel centres, so
    // antialiasing keeps it sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fond(0, 0, 0, height());
    fond.setColorAt(0, QColor(0xfa, 0xfa, 0xfa));
    fond.setColorAt(1, QColor(0xe3, 0xe8, 0xee));
    p.setPen(QColor(0x8a, 0x96, 0xa3));
    p.setBrush(fond);
    p.drawRoundedRect(r, 4, 4);

    // sx and sy are pixels per design unit. They map the Zone rectangle, given in design units,
    // onto the widget's real size.
    const double sx = double(width()) / Recadrage::LargeurBouton;
    const double sy = double(height()) / Recadrage::HauteurBouton;
    const QRectF interieur(Recadrage::ZoneGauche * sx, Recadrage::ZoneHaut * sy,
                           (Recadrage::ZoneDroite - Recadrage::ZoneGauche) * sx,
                           (Recadrage::ZoneBas - Recadrage::ZoneHaut) * sy);

    // The source in small, with the crop's place.
    const QImage& src = m_recadrage.source();
    if (!src.isNull()) {
        // Fits the source inside the inner zone with a 2-pixel margin on each side and keeps its
        // aspect ratio. The result is then centred in the zone.
        const QSizeF s =
            QSizeF(src.size()).scaled(interieur.size() - QSizeF(4, 4), Qt::KeepAspectRatio);
        const QRectF cible(interieur.center().x() - s.width() / 2,
                           interieur.center().y() - s.height() / 2, s.width(), s.height());
        p.drawImage(cible, src);
        // k is thumbnail pixels per source pixel, the same on both axes because of the
        // aspect-ratio scaling. The crop offset and window, in source pixels, are multiplied by it
        // to place the frame.
        const double k = s.width() / src.width();
        const QRectF cadre(cible.x() + m_recadrage.decalage().x() * k,
                           cible.y() + m_recadrage.decalage().y() * k,
                           m_recadrage.fenetre().width() * k, m_recadrage.fenetre().height() * k);
        p.setBrush(Qt::NoBrush);
        // A wide white stroke under a thin red one keeps the frame visible on both dark and light
        // pictures.
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(cadre);
        p.setPen(QPen(QColor(0xe5, 0x39, 0x35), 1.5));
        p.drawRect(cadre);
    } else {
        p.setPen(QColor(0x8a, 0x96, 0xa3));
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        p.setFont(f);
        p.drawText(interieur, Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Choisissez une image"));
    }

    // The four arrows, lit when the mouse is over their zone.
    auto fleche = [&](QPointF pointe, QPointF dir, bool allumee) {
        // n is dir turned a quarter turn. The triangle has its tip at pointe and a base 8 pixels
        // back along dir that reaches 7 pixels to each side.
        const QPointF n(-dir.y(), dir.x());
        QPainterPath t;
        t.moveTo(pointe);
        t.lineTo(pointe - dir * 8 + n * 7);
        t.lineTo(pointe - dir * 8 - n * 7);
        t.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(allumee ? QColor(0xff, 0x8f, 0x00) : QColor(0x1e, 0x60, 0xa8));
        p.drawPath(t);
    };
    const QPointF m = m_survol;
    // The mouse position is in design units while the arrow tips are in pixels. Each arrow lights
    // when the mouse lies in the margin beyond its edge of the inner zone.
    const bool dedans = m.x() >= 0;
    const double cx = width() / 2.0, cy = height() / 2.0;
    fleche({3, cy}, {-1, 0}, dedans && m.x() < Recadrage::ZoneGauche);
    fleche({width() - 3.0, cy}, {1, 0}, dedans && m.x() > Recadrage::ZoneDroite);
    fleche({cx, 3}, {0, -1}, dedans && m.y() < Recadrage::ZoneHaut);
    fleche({cx, height() - 3.0}, {0, 1}, dedans && m.y() > Recadrage::ZoneBas);
}

// ---------------------------------------------------------------- frmPhotoPerso

frmPhotoPerso::frmPhotoPerso(Etat& etat, frmAjout* carte, QWidget* parent)
    : FenetreEleves(etat, parent, 3075, 2415), m_carte(carte) {
    setObjectName(QStringLiteral("frmPhotoPerso"));
    setWindowTitle(QStringLiteral("Recadrer la photo "));

    // The photo box takes TaillePhoto, and its inner size is the size montrerCrop and OK_Click cut
    // the crop to.
    Picture1 = new CadrePhoto(TaillePhoto, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Photo recadrée"));
    Picture1->setToolTip(QStringLiteral("Double-cliquez pour copier la photo"));
    // The filter lets this window see double-clicks on the photo box (see eventFilter) without
    // subclassing CadrePhoto.
    Picture1->installEventFilter(this);

    Command1 = new BoutonFleches(m_recadrage, this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Déplacer le cadre"));
    // The button sends design units; Command1_MouseDown takes them as plain coordinates.
    connect(Command1, &BoutonFleches::appui, this,
            [this](QPointF t) { Command1_MouseDown(t.x(), t.y()); });

    auto bouton = [this](const QString& nom, const QString& texte, const QString& bulle) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(nom);
        b->setToolTip(bulle);
        b->setAccessibleName(texte);
        return b;
    };
    LoadPhoto = bouton(QStringLiteral("LoadPhoto"), QStringLiteral("Image"),
                       QStringLiteral("Changer d'image"));
    OK = bouton(QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("Valider le cadrage"));
    Annuler = bouton(QStringLiteral("Annuler"), QStringLiteral("Annuler"),
                     QStringLiteral("Annuler le cadrage"));
    OK->setDefault(true);
    connect(LoadPhoto, &QPushButton::clicked, this, &frmPhotoPerso::LoadPhoto_Click);
    connect(OK, &QPushButton::clicked, this, &frmPhotoPerso::OK_Click);
    connect(Annuler, &QPushButton::clicked, this, &frmPhotoPerso::Annuler_Click);

    auto* droite = new QVBoxLayout;
    droite->setSpacing(4);
    droite->addWidget(Picture1, 0, Qt::AlignHCenter);
    droite->addStretch();
    droite->addWidget(LoadPhoto);
    droite->addWidget(OK);
    droite->addWidget(Annuler);
    auto* tout = new QHBoxLayout(this);
    tout->setContentsMargins(6, 6, 6, 6);
    tout->setSpacing(6);
    tout->addWidget(Command1, 0, Qt::AlignTop);
    tout->addLayout(droite);
    // Runs after the layouts are built, so the size it fixes can take the widgets' size hints into
    // account.
    fixerTaille();

    // No source is loaded yet, so the box starts animated; montrerCrop stops the animation once a
    // crop exists.
    Picture1->demarrerAnimation();
}

void frmPhotoPerso::setSource(const QImage& image) {
    m_recadrage.setSource(image);
    montrerCrop();
}

// Cuts the crop to the photo box's inner size and shows it. A null crop (no source yet) restarts
// the animation. The arrows button is repainted too, so its frame follows the new offset.
void frmPhotoPerso::montrerCrop() {
    const QImage c = m_recadrage.crop(Picture1->interieur());
    Picture1->setImage(c);
    if (c.isNull())
        Picture1->demarrerAnimation();
    else
        Picture1->arreterAnimation();
    Command1->update();
}

void frmPhotoPerso::LoadPhoto_Click() {
    const auto choix = Dialogues::service().ouvrirFichier(
        this, QStringLiteral("Sélection de la photographie"), DossierTrombino(),
        QStringLiteral("Images BMP/GIF/JPG (*.bmp *.gif *.jpg *.jpeg);;Tous les fichiers (*.*)"));
    // A cancelled dialog or a blank name leaves the current source as it is.
    if (!choix || choix->trimmed().isEmpty()) return;
    const QImage image = ChargerImage(*choix);
    // When a file cannot be read, the status bar says so and the previous source and crop stay in
    // place.
    if (image.isNull()) {
        m_etat.setStatus(QStringLiteral("Impossible de lire l'image '") + *choix + "'");
        return;
    }
    setSource(image);
}

void frmPhotoPerso::Command1_MouseDown(double x, double y) {
    // Recadrage::appui reports whether the press moved the crop. Presses that move nothing cause
    // no redraw.
    if (m_recadrage.appui(x, y)) montrerCrop();
}

void frmPhotoPerso::Picture1_DblClick() {
    const QImage c = m_recadrage.crop(Picture1->interieur());
    if (!c.isNull()) DeposerPhoto(c);
}

void frmPhotoPerso::OK_Click() {
    // The crop is cut again at this moment, so it matches whatever the photo box shows.
    const QImage c = m_recadrage.crop(Picture1->interieur());
    if (c.isNull()) {
        // Nothing was cut out: nothing waits for the card.
        m_etat.PhotoEnAttente = 0;
        fermer();
        return;
    }
    DeposerPhoto(c);
    // m_carte is a QPointer, so a card that was closed since has become null here and is skipped.
    if (m_carte) {
        m_carte->Photo->setImage(c);
        m_carte->Photo->arreterAnimation();
        m_carte->update();
    }
    // -1 marks a photo as waiting for the card; Annuler and an empty crop set 0 instead.
    m_etat.PhotoEnAttente = -1;
    fermer();
}

void frmPhotoPerso::Annuler_Click() {
    m_etat.PhotoEnAttente = 0;
    ViderPressePapiers();
    fermer();
}

bool frmPhotoPerso::eventFilter(QObject* o, QEvent* e) {
    // The event is still passed on to the base filter, so the photo box handles the double-click
    // as well.
    if (o == Picture1 && e->type() == QEvent::MouseButtonDblClick) Picture1_DblClick();
    return FenetreEleves::eventFilter(o, e);
}

} // namespace tv
