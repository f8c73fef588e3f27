#pragma once
#include "model/Parametres.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabBar;

namespace tv {

class Etat;

// "Paramètres": the teacher's exercise parameters. There is no confirm step:
// every pick is written to the settings store at once, and opening the dialog
// writes every key with the value it shows. "&Fermer" (also Escape) only closes.
class frmParam : public QDialog {
    Q_OBJECT
public:
    explicit frmParam(Etat& etat, QWidget* parent = nullptr);

    // The drop-down list of a parameter (saisieNiveau ... NLigne).
    QComboBox* liste(Parametres::Liste l) const { return m_listes[l]; }

    QTabBar* TabStrip1 = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QComboBox* saisieNiveau = nullptr;
    QComboBox* saisieHasard = nullptr;
    QComboBox* saisieExercice = nullptr;
    QComboBox* saisieSon = nullptr;
    QComboBox* ComboSoluce = nullptr;
    QComboBox* NLigne = nullptr;
    QComboBox* ComboAide = nullptr; // "Aide : expliquer les erreurs"
    QComboBox* Combo1 = nullptr;    // kept hidden, as its label
    QPushButton* cmdOK = nullptr;
    QCheckBox* CheckCibles = nullptr;       // "Exercices ciblés"
    QCheckBox* CheckRetenues = nullptr;     // "Retenues : cases pour les écrire"
    QComboBox* ComboNombres = nullptr;      // "Nombres en lettres" : France, Belgique, Suisse
    QComboBox* ComboSoustraction = nullptr; // "Soustraction : par compensation / par emprunt"

public Q_SLOTS:
    // Store steps: the list's selected index to its key.
    void saisieNiveau_clicked() { enregistrer(Parametres::Niveau); }
    void saisieHasard_clicked() { enregistrer(Parametres::Hasard); }
    void saisieExercice_clicked() { enregistrer(Parametres::Exercice); }
    void saisieSon_clicked() { enregistrer(Parametres::Son); }
    void ComboSoluce_clicked() { enregistrer(Parametres::Soluce); }
    void NLigne_clicked() { enregistrer(Parametres::Ligne); }
    void ComboAide_clicked() { enregistrer(Parametres::Aide); }
    // Shows Frame1 for the first tab, Frame2 for the second.
    void TabStrip1_clicked(int onglet);
    void cmdOK_clicked();
    // Stores the check box "Exercices ciblés".
    void CheckCibles_clicked();
    void CheckRetenues_clicked();
    // Stores the tens words of the numbers in words.
    void ComboNombres_clicked();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void construire();
    void charger();
    void enregistrer(Parametres::Liste l);

    Etat& m_etat;
    std::array<QComboBox*, Parametres::NombreListes> m_listes{};
    bool m_centre = false;
};

} // namespace tv
