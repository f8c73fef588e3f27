#pragma once
#include "FenetreEleves.h"
#include "core/FicheEleve.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class CadrePhoto;
class frmAjout;

// The result card "Fiche résultats de ...": one pupil's evaluated results module
// by module, and the doors to the pupil card and to wiping the pupil file.
class frmEleve : public FenetreEleves {
    Q_OBJECT
public:
    explicit frmEleve(Etat& etat, QWidget* parent = nullptr);

    void Form_Activate() override;
    // An entry of ComboSelect was chosen: that pupil is shown and becomes EleveCourant.
    void ComboSelect_Click();
    // An entry of ComboModule was chosen: the boxes show that module's results.
    void ComboModule_Click();
    void Fermer_Click();
    void Ajouter_Click();
    void Modifier_Click();
    void Supprimer_Click();
    void exRaz_Click();
    // Opens the progress chart of the pupil shown, with its printing.
    void Progression_Click();

    // The record shown (the last one read for ComboSelect).
    const FicheEleve& fiche() const { return m_fiche; }
    // The pupil card opened from here, while it is open.
    frmAjout* carte() const;

    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* ComboSelect;
    QGroupBox* Fiche;
    QComboBox* ComboModule;
    CadrePhoto* Photo;
    QLineEdit *exDate, *exNote, *exOperation, *exNiveau, *exNbExo, *exMoyenne, *exEssai;
    QPushButton *Fermer, *Ajouter, *Modifier, *Supprimer, *exRaz, *Exporter;
    QPushButton* Progression = nullptr;

private:
    void remplir(bool ouverture);
    // ComboSelect: every pupil, or the identified one alone while the teacher's
    // space is closed; each entry holds its record number.
    void remplirNoms();
    // The teacher's space guard of a button.
    bool autoriser(const QString& commande);
    void selectionner(int index);
    void viderCases();
    void montrerPhoto();
    void ouvrirCarte(int mode);

    int m_nbFiches = 0;
    int m_numero = 0; // the record shown, 0 when none
    FicheEleve m_fiche;
    bool m_ouvert = false;
    QPointer<frmAjout> m_carte;
};

} // namespace tv
