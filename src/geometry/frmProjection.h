#pragma once
#include "geometry/PlancheGeometrie.h"
#include "geometry/model/Regles.h"

class QLineEdit;

namespace tv {

// The projection board's model box (`Modele`): the figure on a fine grid, at
// double size while a mouse button is held on it.
class BoiteModeleWidget : public QWidget {
    Q_OBJECT
public:
    explicit BoiteModeleWidget(QWidget* parent);
    geo::BoiteModele boite;
    int zoom = 1;
    // Pixels of the window per pixel of the design.
    double echelle = 1;
    std::function<void(int)> zoomDemande;
    // The box's side in window pixels.
    int cote() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The projection board: the pupil copies the figure of the model box onto the
// board's grid, continuing from a given start.
class frmProjection : public PlancheGeometrie {
    Q_OBJECT
public:
    explicit frmProjection(Etat& etat, QWidget* parent = nullptr);

    QLabel* Text2 = nullptr;
    QLineEdit* NbPoint = nullptr;
    BoiteModeleWidget* Modele = nullptr;

    Q_INVOKABLE void AffProjection(int n);
    // Replay: figure n posed as the pupil had it (centred from the second
    // figure on, or when the model picture would hide it).
    Q_INVOKABLE void LoadProjection(int n);
    void DrawForm();
    void AfficherModele(int z);
    void Form_Activate() override;

protected:
    void poserSuivante() override;
    bool pauseApresJugement() const override { return true; }
    void afficherFigure() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placerModele();
    // Moves the posed figure to the middle of the grid, from its start point
    // and the given strokes.
    void centrerFigure();
};

} // namespace tv
