#pragma once
#include "core/Etat.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace tv {

// "Propriétés ...": the start-up properties that build the start-up line. Every
// tick is stored at once; there is no cancel.
class frmProprietes : public QWidget {
    Q_OBJECT
public:
    explicit frmProprietes(Etat& etat, QWidget* parent = nullptr);

    QTabBar* TabStrip1;
    QWidget* Picture1;
    QWidget* Picture2;
    QCheckBox* CheckSelect;
    QCheckBox* CheckEval;
    QCheckBox* CheckEnr;
    QCheckBox* CheckModule;
    QComboBox* Combo1;
    QCheckBox* CheckLimit;
    QLineEdit* CheckLimitValue;
    QCheckBox* CheckSon;
    QCheckBox* CheckMaitre;
    QComboBox* ComboOrthographe; // "Orthographe des nombres"
    QCheckBox* CheckMotDePasse;  // the teacher's password
    QPushButton* ChangerMotDePasse;
    QLineEdit* Cmd;
    QPushButton* Fermer;

    // Event handlers, named after their controls.
    void CheckSelect_Click();
    void CheckEval_Click();
    void CheckEnr_Click();
    void CheckModule_Click();
    void Combo1_Click();
    void CheckLimit_Click();
    void CheckLimitValue_Change();
    void CheckSon_Click();
    void CheckMaitre_Click();
    void ComboOrthographe_Click();
    void TabStrip1_Click();
    // Ticked: sets the teacher's password; unticked: removes it (the old one asked).
    void CheckMotDePasse_Click();
    void ChangerMotDePasse_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The guard of the switches that need pupils: refuses with a message when the
    // pupil file is empty. Returns whether the box may stay ticked.
    bool garde(QCheckBox* box);
    void stocker(QCheckBox* box);
    void charger();
    void majMotDePasse();

    Etat& m_etat;
    bool m_chargement = false;
    bool m_fermee = false;
};

} // namespace tv
