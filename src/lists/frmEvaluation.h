#pragma once
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tv {

class CadrePhoto;
class Etat;
class SurveillanceFichier;
class ListeImposee;

// "Evaluation ...": the teacher picks the pupil to evaluate and the kind of
// exercises, then starts the evaluation ("&Ok") or gives up ("&Annuler").
// Imposed exercises come in order from "operations.csv"; the first board opens
// at once.
class frmEvaluation : public QWidget {
    Q_OBJECT
public:
    explicit frmEvaluation(Etat& etat, QWidget* parent = nullptr);

    // Controls, by their design names.
    QComboBox* ComboSelect = nullptr;
    QComboBox* ComboExercice = nullptr;
    CadrePhoto* Photo = nullptr; // its Timer1 cycles the six placeholder pictures
    QLineEdit* exDate = nullptr;
    QLineEdit* exModule = nullptr;
    QLineEdit* exNote = nullptr;
    QPushButton* Quitter = nullptr;
    QPushButton* Annuler = nullptr;

    // Events of the design.
    void Form_Load();
    void ComboSelect_Click();
    void ComboExercice_Click();
    void Quitter_clicked();
    void Annuler_clicked();
    // The pupil file changed on the disk (another computer added or deleted
    // a pupil): the list is read again and the pupil picked stays picked,
    // found by names; a pupil deleted meanwhile is no longer picked.
    void relireEleves();

    // The status text of the kind "Exercices imposés" for a list of n rows.
    static QString texteImposes(int n);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ListeImposee& liste();
    // A pupil is picked in the list and is the one EleveCourant names.
    bool elevePris() const;
    // "&Ok" is available once a pupil is picked.
    void majOk();

    Etat& m_etat;
    SurveillanceFichier* m_surveillance = nullptr;
    enum class Sortie { CaseFermeture, Ok, Annuler };
    Sortie m_sortie = Sortie::CaseFermeture;
};

} // namespace tv
