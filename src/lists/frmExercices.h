#pragma once
#include "lists/model/ListeExercices.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class QTreeWidget;

namespace tv {

class Etat;
class ImpressionListe;

// The operations list editor: the list with its kind icons and four columns, the
// toolbar, the edit panel where an operation is typed and checked, the open and
// save commands and the question on closing. The list itself is a
// ListeExercices; the window draws it and turns events into its calls.
class frmExercices : public QWidget {
    Q_OBJECT
public:
    explicit frmExercices(Etat& etat, QWidget* parent = nullptr);

    ListeExercices& liste() { return m_liste; }

    // Controls, by their design names.
    QToolBar* Toolbar1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QWidget* Panneau = nullptr; // the edit panel
    QLabel* Label1 = nullptr;
    QLineEdit* Operation = nullptr;
    QPushButton* Ajouter = nullptr;
    QPushButton* Annuler = nullptr;
    QLineEdit* Objectif = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusBar1_Panel1 = nullptr;
    // "Imprimer..." and "Exporter en PDF..." of the toolbar.
    ImpressionListe* Impression = nullptr;
    // The toolbar button of a tag ("Nouveau"...), nullptr for another tag.
    QAction* bouton(const QString& tag) const;

    // Shows the list of a file (a list made from the class table); false when
    // it cannot be read.
    bool ouvrirListe(const QString& chemin);

    // The standard list's path ("operations.csv" in the program folder).
    static QString fichierStandard();

    // Events of the design.
    void Toolbar1_ButtonClick(const QString& tag);
    void Ajouter_clicked();
    void Annuler_clicked();
    void ListView1_DblClick();
    // The panel shows (true) or the list (false).
    bool panneauVisible() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Saves the list to `chemin` (EnregistrementListe), its messages in the status bar.
    bool enregistrerPartage(const QString& chemin);
    void afficherListe();
    void ouvrirPanneau(bool ajout);
    void fermerPanneau();
    void majLigne(int i);

    Etat& m_etat;
    ListeExercices m_liste;
    bool m_remplissage = false;
    QString m_commentaireAjout; // the comment box's text in adding mode
};

} // namespace tv
