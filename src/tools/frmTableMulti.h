#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace tv {

// "Tables des Multiplications": the tables from 1 to 9, one at a time, in a grid
// of nine lines; a small tool window kept above the others.
class frmTableMulti : public QWidget {
    Q_OBJECT
public:
    explicit frmTableMulti(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* ComboTable;
    QTableWidget* MSFlexGrid1;

    void Form_Load();
    void ComboTable_Click();
    // Fills the nine rows with the table of n.
    void remplir(int n);
};

} // namespace tv
