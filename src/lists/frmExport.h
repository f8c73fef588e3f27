#pragma once
#include "lists/model/GrilleNotes.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace tv {

class Etat;

// The grid's cells for the view: row 0 of the grid is the header.
class ModeleGrille : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeleGrille(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    GrilleNotes& grille() { return m_grille; }
    const GrilleNotes& grille() const { return m_grille; }
    // Changes the grid as a whole and tells the view.
    void changer(const std::function<void(GrilleNotes&)>& modification);
    // Removes grid column c and tells the view; false when nothing was removed.
    bool supprimerColonne(int c);
    // Pixel widths of each kind of column (GrilleNotes::Champ order) and the
    // header's height: the header's size hints, one per kind of column rather
    // than one per column. Shown from the next change of the grid.
    void changerLargeurs(const QList<int>& largeurs, int hauteur);
    int largeurColonne(int colonne) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    GrilleNotes m_grille;
    QList<int> m_largeurs;
    int m_hauteur = 0;
};

class frmExport;

// The small popup of the grid's header: "Propriété" (no action) above "Supprimer".
class frmMenu : public QFrame {
    Q_OBJECT
public:
    explicit frmMenu(frmExport& dialogue);
    QToolButton* Picture1 = nullptr; // "Propriété"
    QToolButton* Picture2 = nullptr; // "Supprimer"
    // The grid column clicked last.
    int ColSelected = -1;
    void Picture1_released();
    void Picture2_released();

private:
    frmExport& m_dialogue;
};

// "Statistiques de notes": every pupil with his stored results, a module filter,
// column removal, and the export to a delimited text file.
class frmExport : public QWidget {
    Q_OBJECT
public:
    explicit frmExport(Etat& etat, QWidget* parent = nullptr);

    ModeleGrille& modele() { return *m_modele; }
    const GrilleNotes& grille() const { return m_modele->grille(); }

    // Controls, by their design names.
    QTableView* MSFlexGrid1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Recharger = nullptr;
    QRadioButton* Option1 = nullptr; // Tabulation
    QRadioButton* Option2 = nullptr; // Point-virgule
    QRadioButton* Option3 = nullptr; // Personnalisé
    QLineEdit* Caractere = nullptr;
    QPushButton* Sauver = nullptr;
    QPushButton* OK = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // kept hidden: a removal is immediate
    frmMenu* menu() const { return m_menu; }

    // The grid's tag: the number of the selected column, empty before any click.
    QString tagGrille() const { return m_tag; }

    // Events of the design.
    void Form_Load();
    void Combo1_Click();
    void Recharger_clicked();
    void Sauver_clicked();
    void OK_clicked();
    // A press on the grid at column `colonne`; `entete` when on the header row.
    void MSFlexGrid1_MouseDown(Qt::MouseButton bouton, int colonne, bool entete,
                               const QPoint& global = {});
    void MSFlexGrid1_DblClick(int colonne, bool entete);
    // Removes column c (1 to the last); the pupil file is not changed.
    void supprimerColonne(int c);
    // The separator of the chosen option: TAB, ";", the box's first character,
    // or the character of code 0 when no option is chosen. Nothing for an empty
    // "Personnalisé".
    std::optional<QChar> separateur() const;
    // Fills the grid for module kind m (0: all).
    void remplir(int module);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The pixel widths of each kind of column for grid g.
    QList<int> largeurs(const GrilleNotes& g) const;

    Etat& m_etat;
    ModeleGrille* m_modele = nullptr;
    frmMenu* m_menu = nullptr;
    QString m_tag;
};

} // namespace tv
