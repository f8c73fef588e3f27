/*
 * The symmetry board builds on PlancheGeometrie and adds the editor's controls: a read-only point
 * count, the axis list and the "Tracer"/"Tester" choice. The constructor creates these controls
 * hidden, connects them, sets up the first figure of the series and ends in "Tracer" mode.
 * mettreEnPlace reads figure n into the shared geometry buffer with LireSerie, then sets the axis
 * list from the figure's Axe and draws it. Option1_Click shows the controls only while the series
 * editor is open. Option2_Click hides them, shows the instruction, starts Timer_0 and poses the
 * exercise. Every step that changes the drawing ends with majNbPoint and zoneChangee, so the count
 * field follows m_tableau.NbPoint.
 */
#include "frmSymetrie.h"

#include "core/Etat.h"
#include "core/Modules.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dialogues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tv {

frmSymetrie::frmSymetrie(Etat& etat, QWidget* parent)
    : PlancheGeometrie(etat, Tableau::ParSymetrie, M_Symetrie, QStringLiteral("frmSymetrie"),
                       QStringLiteral("Trace la symétrie du dessin ci-dessus."), parent) {
    Text1 = new QLabel(QStringLiteral("Nombre de points :"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Wider than the design's label, so that its text shows whole at 640 x 480.
    placer(Text1, QRectF(4095, 180, 1900, 315));
    NbPoint = new QLineEdit(this);
    NbPoint->setObjectName(QStringLiteral("NbPoint"));
    NbPoint->setEnabled(false);
    placer(NbPoint, QRectF(6035, 135, 660, 360));
    Text2 = new QLabel(QStringLiteral("L'axe :"), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    placer(Text2, QRectF(4095, 600, 800, 315));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("L'axe"));
    placer(Combo1, QRectF(4900, 560, 1800, 390));
    Option1 = new QRadioButton(QStringLiteral("Tracer"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Tester"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    placer(Option1, QRectF(2300, 780, 850, 285));
    placer(Option2, QRectF(3200, 780, 850, 285));
    // Each editor control gets the "editeur" property and is then hidden. A control with no
    // accessible name takes one from its own text if it is a label or radio button, and from its
    // object name otherwise, so Combo1 keeps "L'axe".
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(NbPoint),
                       static_cast<QWidget*>(Text2), static_cast<QWidget*>(Combo1),
                       static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2)}) {
        w->setProperty("editeur", true);
        if (w->accessibleName().isEmpty()) {
            if (auto* l = qobject_cast<QLabel*>(w))
                w->setAccessibleName(l->text());
            else if (auto* b = qobject_cast<QRadioButton*>(w))
                w->setAccessibleName(b->text());
            else
                w->setAccessibleName(w->objectName());
        }
        w->hide();
    }
    connect(Option1, &QRadioButton::clicked, this, &frmSymetrie::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmSymetrie::Option2_Click);
    // Only the teacher's choice stores the axis; the board's own selection does not.
    connect(Combo1, &QComboBox::activated, this, &frmSymetrie::Combo1_Click);
    // Any change the base class reports also refreshes the count field and its focus colour.
    connect(this, &PlancheGeometrie::zoneChangee, this, &frmSymetrie::majNbPoint);

    // Setting up, opening: the first figure of the series that this board poses.
    m_tableau.NumExo = premiereFigure();
    mettreEnPlace(m_tableau.NumExo);
    ecrireMagneto(3);
    // A board opens in "Tracer" mode.
    Option1_Click();
}

// The board's drawing state (response line, last point, current stroke, last line) is reset before
// chargerInstit and LireSerie, so a new figure starts clean.
void frmSymetrie::mettreEnPlace(int n) {
    m_tableau.LineResponse.visible = false;
    m_tableau.DernierPoint = QPoint(0, 0);
    m_tableau.TraitEnCours = false;
    m_tableau.DerniereLigne = 0;
    m_tableau.editeur = editeurOuvert();
    chargerInstit();
    LireSerie(m_etat, n);
    // The blocker keeps the combo's signals quiet while it is cleared, refilled and set.
    const QSignalBlocker bloque(Combo1);
    Combo1->clear();
    Combo1->addItems({QStringLiteral("90° - Vertical"), QStringLiteral("135° - Droite"),
                      QStringLiteral("45° - Gauche")});
    // A stored Axe outside 0 to 2 is clamped onto a row: 5 selects row 2 ("45° - Gauche") and -1
    // selects row 0.
    Combo1->setCurrentIndex(qBound(0, int(Geometrie(m_etat).forme.Axe), 2));
    EtatGeometrie& g = Geometrie(m_etat);
    g.IndexLigne = 63;
    g.IndexMiroir = 100;
    NouvelExo->setEnabled(false);
    RedrawLaxe();
    DrawForm(true);
}

// NumExo is kept at 1 or more, while mettreEnPlace still reads n as given. A board that is not in
// "Tracer" mode switches to "Tester" afterwards.
void frmSymetrie::AffSymetrie(int n) {
    m_tableau.NumExo = qMax(1, n);
    mettreEnPlace(n);
    if (!m_tableau.tracer) Option2_Click();
}

// Every control is hidden, including the instruction and NouvelExo, and the board leaves "Tracer"
// mode. Figure n is drawn as the model, then DrawForm(false) hides the mirror slots.
void frmSymetrie::LoadSymetrie(int n) {
    for (QWidget* w :
         {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
          static_cast<QWidget*>(NouvelExo), static_cast<QWidget*>(Option1),
          static_cast<QWidget*>(Option2), static_cast<QWidget*>(Consigne),
          static_cast<QWidget*>(NbPoint), static_cast<QWidget*>(Combo1)})
        w->hide();
    NouvelExo->setEnabled(false);
    m_tableau.LineResponse.visible = false;
    m_tableau.tracer = false;
    LireSerie(m_etat, n);
    m_tableau.NumExo = n;
    RedrawLaxe();
    DrawForm(true);
    DrawForm(false);
}

// Both branches draw the model with m_tableau.DrawForm(true). Only the false branch then hides the
// slots from Tableau::PremierAttendu to NbSlots.
void frmSymetrie::DrawForm(bool miroir) {
    m_tableau.editeur = editeurOuvert();
    if (miroir) {
        m_tableau.DrawForm(true);
    } else {
        // The model again; the mirror slots stay placed but hidden.
        m_tableau.DrawForm(true);
        for (int i = Tableau::PremierAttendu; i < Tableau::NbSlots; ++i)
            m_tableau.Line1[size_t(i)].visible = false;
    }
    majNbPoint();
    Q_EMIT zoneChangee();
}

// The text and the style are written only when they differ, so a repeated call leaves the field
// untouched.
void frmSymetrie::majNbPoint() {
    const QString n = QString::number(m_tableau.NbPoint);
    if (NbPoint->text() != n) {
        NbPoint->setText(n);
        NbPoint->setAccessibleName(n);
    }
    // Pink while the drawing area has the keyboard focus (its keys act then).
    const QString style = Picture1->hasFocus()
                              ? QStringLiteral("background: rgb(255, 192, 192); color: black;")
                              : QStringLiteral("background: white; color: black;");
    if (NbPoint->styleSheet() != style) NbPoint->setStyleSheet(style);
}

void frmSymetrie::montrerOptions(bool visible) {
    Option1->setVisible(visible);
    Option2->setVisible(visible);
}

void frmSymetrie::montrerEditeur(bool visible) {
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2),
                       static_cast<QWidget*>(Combo1), static_cast<QWidget*>(NbPoint),
                       static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2)})
        w->setVisible(visible);
}

// The editor state is read again on each call. With the editor closed, the controls stay hidden
// and only the mode flag, the radio button, the instruction and the timer change.
void frmSymetrie::Option1_Click() {
    const bool editeur = editeurOuvert();
    m_tableau.editeur = editeur;
    montrerEditeur(editeur);
    if (editeur) {
        placer(Option1, QRectF(2300, 780, 850, 285));
        placer(Option2, QRectF(3200, 780, 850, 285));
        // Back from "Tester": the strokes on the board stay, with their images.
        m_tableau.retracer();
        majNbPoint();
    }
    m_tableau.tracer = true;
    Option1->setChecked(true);
    Consigne->hide();
    Timer_0.stop();
    Q_EMIT zoneChangee();
}

// Outside the editor, the two radio buttons move left (x 270 and 1170) because the labels and the
// combo are hidden. In the editor they keep their "Tracer" place.
void frmSymetrie::Option2_Click() {
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2),
                       static_cast<QWidget*>(Combo1), static_cast<QWidget*>(NbPoint)})
        w->hide();
    const bool editeur = editeurOuvert();
    m_tableau.editeur = editeur;
    if (editeur) {
        // "Tracer" stays within reach: the teacher goes back to drawing.
        montrerOptions(true);
    } else {
        placer(Option1, QRectF(270, 780, 850, 285));
        placer(Option2, QRectF(1170, 780, 850, 285));
    }
    Option2->setChecked(true);
    Consigne->show();
    // The status line still holds the last board's instruction otherwise.
    if (!editeur) m_etat.setStatus(Consigne->text());
    Timer_0.start();
    m_tableau.LineResponse.visible = false;
    m_tableau.TraitEnCours = false;
    // The response line and any unfinished stroke are cleared before the figure is posed on line
    // nLigne(1).
    m_tableau.poser(nLigne(1));
    majNbPoint();
    figurePosee();
    Q_EMIT zoneChangee();
}

// index is the combo's row (0 to 2), stored as the figure's Axe. The figure is read again, changed
// and written back, so the change lands in the record of NumExo only.
void frmSymetrie::Combo1_Click(int index) {
    // The axis goes into the figure that the board shows, read again: the
    // buffer may hold another figure that a window read meanwhile.
    EtatGeometrie& g = Geometrie(m_etat);
    LireSerie(m_etat, m_tableau.NumExo);
    g.forme.Axe = qint16(index);
    EcrireSerie(m_etat, m_tableau.NumExo);
    RedrawLaxe();
    DrawForm(true);
}

// The next figure is posed through m_partie. The combo then follows the Axe that the figure just
// read, under a signal blocker so no axis is written back.
void frmSymetrie::poserSuivante() {
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2)})
        w->hide();
    m_partie.poser(m_tableau.NumExo, nLigne(1), editeurOuvert());
    {
        const QSignalBlocker bloque(Combo1);
        Combo1->setCurrentIndex(qBound(0, int(Geometrie(m_etat).forme.Axe), 2));
    }
    Option2->setChecked(true);
    Consigne->show();
    Timer_0.start();
    majNbPoint();
}

// Only when the editor is open and the series has no figure: the error names the series file and
// the board closes.
void frmSymetrie::Form_Activate() {
    if (GetNForm() > 0 || !editeurOuvert()) return;
    Dialogues::service().message(this,
                                 QStringLiteral("Votre fichier ne contient pas de dessin "
                                                "valide.\r\nFichier : ") +
                                     m_etat.FichierSerie,
                                 Dialogues::Erreur, QStringLiteral("Exercice..."));
    Quitter_Click();
}

// The drawing keys act only in the editor and in "Tracer" mode.
bool frmSymetrie::touchesActives() const {
    return editeurOuvert() && m_tableau.tracer;
}

void frmSymetrie::afficherFigure() {
    DrawForm(true);
}

// Gomme runs before and after the possible switch to "Tracer". In editor mode that switch redraws
// the board's strokes through retracer.
void frmSymetrie::Gomme_Click() {
    m_tableau.Gomme();
    if (!Option1->isChecked()) Option1_Click();
    m_tableau.Gomme();
    majNbPoint();
    Q_EMIT zoneChangee();
}

// Steps back one stroke, then updates the count and tells listeners.
void frmSymetrie::Precedente_Click() {
    m_tableau.Precedente();
    majNbPoint();
    Q_EMIT zoneChangee();
}

// Steps forward one stroke, then updates the count and tells listeners.
void frmSymetrie::Suivante_Click() {
    m_tableau.Suivante();
    majNbPoint();
    Q_EMIT zoneChangee();
}

} // namespace tv
