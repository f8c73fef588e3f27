#pragma once
#include "geometry/model/DessinFigure.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace tv {

class Etat;
class frmEditForm;

// The pictures of the geometry editors' toolbar buttons, by the buttons' keys.
QIcon iconeOutil(const QString& cle);

// The figure editor's drawing area (`Picture1`): the grid and the figure of a
// DessinFigure at the window's scale.
class ZoneFigure : public QWidget {
    Q_OBJECT
public:
    ZoneFigure(frmEditForm& editeur, QWidget* parent);
    double echelle() const { return width() / double(DessinFigure::Largeur); }
    QPointF versPixels(QPointF unites) const { return unites * echelle(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    frmEditForm& m_editeur;
    QPixmap m_grille;
};

// The figure editor ("Création de figure..."): the teacher draws one figure on
// a grid, names it and saves it as a figure file of the program folder, where
// the series editor finds it. The editor works on its own copy of the figure:
// the boards' shared figure buffer and counters are left as they were.
class frmEditForm : public QWidget {
    Q_OBJECT
public:
    explicit frmEditForm(Etat& etat, QWidget* parent = nullptr);

    DessinFigure& dessin() { return m_dessin; }
    const DessinFigure& dessin() const { return m_dessin; }

    // Controls, by their design names.
    QToolBar* Toolbar1 = nullptr;
    QLineEdit* NomDessin = nullptr;
    ZoneFigure* Picture1 = nullptr;
    QLineEdit* NbPoint = nullptr;
    QLabel* Limite = nullptr; // "/ 37": what a board shows at most
    QLineEdit* EnrPos = nullptr;
    QPushButton* Command2 = nullptr;
    QToolButton* bouton(const QString& cle) const;

    // The figure file last named, opened or saved (kept for the whole run).
    static inline QString FichierDessin;
    int PositionDessin = 0;

    // The toolbar, by the buttons' keys.
    void Toolbar1_ButtonClick(const QString& cle);
    void Nouveau();
    void Ouvrir(); // "Ouvrir" and "Recharger"
    void Sauvegarder();
    void Precedente();

    // Events of the drawing area.
    void Picture1_MouseMove(QPointF unites, Qt::MouseButtons boutons);
    void Picture1_KeyUp(int touche);
    void Picture1_Focus(bool dedans);

    // Design twips to pixels.
    static constexpr double TwipsParPixel = 10;

private:
    void ajouterBouton(const QString& cle, const QString& info, const QIcon& icone);
    void majNbPoint();
    // Reads record n of FichierDessin into the editor's figure; false when
    // it cannot be read.
    bool lire(int n);
    // The figure file opened was written by another computer since: the
    // teacher chooses whose figure to keep. True with the path to write this
    // drawing to (`nom` itself, or another name); false when nothing is to be
    // written (the other figure kept and shown, or the question closed).
    bool conflit(QString& nom);
    // The drawing of record 1 of `nom`, as the file is now.
    void reprendre(const QString& nom);

    Etat& m_etat;
    DessinFigure m_dessin;
    Forme m_forme;         // the figure last read, the base of the next save
    QString m_ouvert;      // the figure file opened (resolved), empty for a new drawing
    bool m_averti = false; // the status told that the figure outgrew the boards
};

} // namespace tv
