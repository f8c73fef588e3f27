#pragma once
#include "recorder/Rejeu.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

namespace tv {

class Etat;

// The recorder window ("Magnétoscope ..."): it walks through the recording
// file record by record and makes the boards show each record again: a posed
// record brings the board of its kind to the front with the recorded
// operation or figure, an answer step shows the recorded digit in its cell or
// the recorded segment. It floats above the other windows, and while it is
// open the recording command is disabled and the boards pose from the
// recording instead of drawing. A replay only reads: it writes no record, no
// pupil file and no counter.
//
// The boards are reached by their design names (Feuille) and their replay
// entries (afficherReponse, poserRejeu, AfficheMagneto, LoadSymetrie,
// AffProjection); a board that is not open is asked for through
// Etat::ouvrirModule.
class frmMagneto : public QWidget {
    Q_OBJECT
public:
    explicit frmMagneto(Etat& etat, QWidget* principale = nullptr);
    ~frmMagneto() override;

    // The replay command (mnuOuvrir): checks the replay state and shows the
    // window, loaded, beside `principale`.
    static frmMagneto* ProjeterSession(Etat& etat, QWidget* principale);

    // Controls, by their design names.
    QProgressBar* ProgressBar1 = nullptr;
    QLineEdit* RecordPos = nullptr;
    QLineEdit* RecordDate = nullptr;
    QLineEdit* RecordDuree = nullptr;
    QToolButton* gauche = nullptr;
    QToolButton* droite = nullptr;
    QToolButton* lecture = nullptr;
    QToolButton* ouvrir = nullptr;
    QToolButton* record = nullptr;

    int NbEnreg = 0;      // records found when the file was loaded
    double DateEnreg = 0; // DateHeure of the record shown last
    // The record shown last (0: none).
    int enregistrementAffiche() const { return m_affiche; }
    const Parcours& parcours() const { return m_parcours; }
    // The window is kept above the other windows.
    bool gardeDessus() const;

    // Loads the recording file: counts it, shows record 1, places the window
    // and disables the recording command.
    void Form_Load();
    // n = 0: the number of records. n >= 1: reads record n into the recording
    // buffer, shows it here and on the boards; returns the number of records.
    int LireMagneto(int n);
    // A posed record: the board of `kind` comes to the front with the record's
    // operation or figure.
    void SwitchModule(int kind);

    void gauche_Click();
    void droite_Click();
    void lecture_Click();
    void ouvrir_Click();
    void RecordPos_LostFocus();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montrerEtape(const EtapeRejeu& etape);
    void garderDessus(bool oui);
    void placer();
    void afficherTextesVides();
    void majProgression();

    Etat& m_etat;
    QWidget* m_principale;
    Parcours m_parcours;
    int m_affiche = 0;
    bool m_ferme = false;
};

} // namespace tv
