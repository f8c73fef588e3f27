#pragma once
#include "geometry/model/Bibliotheque.h"
#include "platform/Verrou.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollBar;
class QToolBar;
class QToolButton;

namespace tv {

class Etat;
class frmSymetrie;
class frmProjection;

// The series editor's preview box. It holds the quarter-size copy of a figure
// and paints it fitted to the box, so that small and large figures both read.
class ApercuWidget : public QWidget {
    Q_OBJECT
public:
    explicit ApercuWidget(QWidget* parent);
    QList<QLineF> lignes; // the quarter-size copy, in twips of the design box
    QColor fond{192, 192, 192};

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The series editor ("Gestion des exercices"): the figures of the current
// series one at a time with a preview and their exercise kind, and the
// library of saved figures to build or change the series from. The symmetry or
// projection board beside it shows the current figure at full size.
class frmEditExercice : public QWidget {
    Q_OBJECT
public:
    explicit frmEditExercice(Etat& etat, QWidget* parent = nullptr);

    // Brings the board of a kind (5 or 6) to the front, opening it when needed;
    // set by the main window.
    std::function<void(int kind)> montrerPlanche;

    // Controls, by their design names.
    QToolBar* Toolbar1 = nullptr;
    QLineEdit* Fichier = nullptr;
    QToolButton* Charger = nullptr;
    QGroupBox* Frame1 = nullptr;
    ApercuWidget* Picture1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* NbFigure = nullptr;
    QLineEdit* FigNum = nullptr;
    QLineEdit* NbLigne = nullptr;
    QLineEdit* AxeUtil = nullptr;
    QLineEdit* Coordonnee = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Fermer = nullptr;
    QTimer Timer1;
    QToolButton* bouton(const QString& cle) const;

    // The library's file names by list row; "*" ends a ticked one.
    QStringList NomsBiblio;
    int TypeCourant = 5;
    // The full segment count of the figure shown (the tag of NbLigne).
    int nbLignesTag = 0;

    // Sizes in twips.
    static constexpr double TwipsParPixel = 10;
    static QSize taille(int largeur, int hauteur);

    void Toolbar1_ButtonClick(const QString& cle);
    void VScroll1_Change();
    void Timer1_Timer();
    void Combo1_Click(int index);
    void RafraichirSerie();
    void RemplirBiblio();
    void Charger_Click();
    void fermerBiblio();
    void ListBox1_Click(int ligne);
    void ListBox1_ItemCheck(QListWidgetItem* item);
    void AjouterFigure(bool inserer);
    void Supprimer();
    void NouvelleSerie();
    void Ouvrir();
    void Sauvegarder();
    void Propriete();
    int figNum() const;
    // A board showed figure n (Page Up, Page Down): the editor shows it too.
    void suivreFigure(int n);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ajouterBouton(const QString& cle, const QString& info);
    void montrerFigure(const Forme& f);
    void apercu(const Forme& f, const QColor& fond);
    // Figure n of the series read apart from the boards' slot counters.
    Forme lireFigure(int n);
    // The preview, the boxes and the list for figure v of the series.
    void decrireFigure(int v, const Forme& f);
    frmSymetrie* symetrie() const;
    frmProjection* projection() const;
    void brancherPlanches();
    void setTaille(int largeur, int hauteur);
    bool biblioOuverte() const;
    // Before each change the editor makes to the series. Another computer
    // sharing the program folder may have written the series since the editor
    // last showed it; the teacher then chooses whose series to keep: this editor's
    // (put back whole, the change made on it), the other computer's (shown,
    // the change dropped), or this editor's under another name (written there,
    // the editor and the boards then work on it, the change made on it). True
    // when the change may go on; with the series unchanged, `verrou` then
    // holds its lock, so that no other write comes between the check and the
    // change.
    bool serieAJour(std::optional<VerrouFichier>& verrou);
    // The file line shows the series `chemin`, as the "Ouvrir" button does.
    void montrerNomSerie(const QString& chemin);

    Etat& m_etat;
    int m_hauteur = 1130;
    bool m_remplissage = false;
};

} // namespace tv
