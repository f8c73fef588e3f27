#pragma once
#include "geometry/PlancheGeometrie.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tv {

// The symmetry board: the pupil draws the mirror image of the figure across
// its axis. While the series editor is open the same window lets the teacher
// draw the model ("Tracer"), choose the axis and step through the series.
class frmSymetrie : public PlancheGeometrie {
    Q_OBJECT
public:
    explicit frmSymetrie(Etat& etat, QWidget* parent = nullptr);

    QLabel* Text1 = nullptr;
    QLineEdit* NbPoint = nullptr;
    QLabel* Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton* Option1 = nullptr; // "Tracer"
    QRadioButton* Option2 = nullptr; // "Tester"

    void AffSymetrie(int n);
    Q_INVOKABLE void LoadSymetrie(int n);
    void DrawForm(bool miroir);
    void Option1_Click();
    void Option2_Click();
    void Combo1_Click(int index);
    void Gomme_Click();
    void Precedente_Click();
    void Suivante_Click();
    void Form_Activate() override;

protected:
    void poserSuivante() override;
    bool touchesActives() const override;
    void afficherFigure() override;

private:
    void mettreEnPlace(int n);
    void montrerEditeur(bool visible);
    void montrerOptions(bool visible);
    void majNbPoint();
};

} // namespace tv
