#pragma once
#include "FenetreEleves.h"
#include "core/FicheEleve.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tv {

class CadrePhoto;
class frmPhotoPerso;

// The pupil card "Fiche d'identification ...": adds, modifies or deletes one
// pupil of the pupil file, with its photo taken from a picture file or cropped
// out of one (frmPhotoPerso).
class frmAjout : public FenetreEleves {
    Q_OBJECT
public:
    // The mode, shown by the caption of `Ok`: "&Ajouter", "&Modifier", "&Supprimer".
    enum Mode { Ajout, Modification, Suppression };

    // `avecListe` false: the modify card of the result card, without its pupil
    // list, working on EleveCourant.
    frmAjout(Etat& etat, Mode mode, QWidget* parent = nullptr, bool avecListe = true);
    ~frmAjout() override;

    Mode mode() const { return m_mode; }
    // The record the card shows and works on (0 when none).
    int numero() const { return m_numero; }
    // The photo file to delete when "Pas de photo" is confirmed (the tag of Photo).
    QString photoAEffacer() const { return m_photoAEffacer; }
    // A crop waits in the card, to be saved to Text4's file by Ok.
    bool cropEnAttente() const { return m_cropEnAttente; }
    // The cropping window opened by GetPhoto, while it is open.
    frmPhotoPerso* recadrage() const;

    void Form_Activate() override;
    // An entry of Combo1 was chosen.
    void Combo1_Click();
    void OuvrirPhoto_Click();
    void GetPhoto_Click();
    void ViderPhoto_Click();
    void SauvePhoto_Click();
    void Ok_Click();
    void Annuler_Click();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit *Text1, *Text2, *Text3, *Text4;
    QComboBox* Combo1;
    CadrePhoto* Photo;
    QToolButton *OuvrirPhoto, *GetPhoto, *ViderPhoto, *SauvePhoto;
    QPushButton *Ok, *Annuler;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void remplirListe();
    void selectionner(int index);
    void chargerEleve(int n);
    void prendreCrop();
    void montrerAttente();
    void okAjout();
    void okModification();
    void okSuppression();
    bool ficheToujoursLa(const QString& rien);
    bool textesAcceptes(const QString& titre);
    bool cheminAccepte(const QString& chemin, const QString& titre);
    void Text4_Edited();

    Mode m_mode;
    bool m_avecListe;
    bool m_dejaActive = false;
    int m_numero = 0;
    QString m_photoAEffacer;
    bool m_cropEnAttente = false;
    QString m_photoCrop;    // Text4 as set when the crop arrived
    FicheEleve m_fiche;     // the record as the card read it
    QString m_photoMontree; // the stored photo path as Text4 showed it
    QPointer<frmPhotoPerso> m_recadrage;
};

} // namespace tv
