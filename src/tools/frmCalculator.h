#pragma once
#include "tools/model/Calculatrice.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tv {

// "Calculatrice": the pupils' pocket calculator, a small tool window kept above
// the others. The keys are used with the mouse; the display's tooltip spells the
// running result in words after every operator key.
class frmCalculator : public QWidget {
    Q_OBJECT
public:
    explicit frmCalculator(QWidget* parent = nullptr);

    const Calculatrice& moteur() const { return m_calc; }

    QLabel* Readout;
    QPushButton* Number[10];
    QPushButton* Operator[5]; // "/", "+", "X", "-", "="
    QPushButton* Decimal;
    QPushButton* Percent;
    QPushButton* Cancel;
    QPushButton* CancelEntry;

    // Event handlers, named after their controls.
    void Form_Load();
    void Number_Click(int index);
    void Decimal_Click();
    void Operator_Click(int index);
    void Percent_Click();
    void Cancel_Click();
    void CancelEntry_Click();

private:
    void montrer();
    Calculatrice m_calc;
};

} // namespace tv
