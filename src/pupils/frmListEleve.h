#pragma once
#include "FenetreEleves.h"

class QLabel;
class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace tv {

class CadrePhoto;
class SurveillanceFichier;

// The pupil list "Fiche élèves ...": one row per pupil (surname, first name,
// class) and the photo of the chosen pupil.
class frmListEleve : public FenetreEleves {
    Q_OBJECT
public:
    explicit frmListEleve(Etat& etat, QWidget* parent = nullptr);

    // A row was clicked (or chosen with the keyboard): reads that record and shows its photo.
    void ListView1_ItemClick(int ligne);
    void Quitter_Click();

    QLabel* Label1;
    QTreeWidget* ListView1;
    QGroupBox* Frame1;
    CadrePhoto* Photo;
    QPushButton* Quitter;

private:
    void remplir();
    SurveillanceFichier* m_surveillance = nullptr;
};

} // namespace tv
