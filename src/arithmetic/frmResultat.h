#pragma once
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tv {

class Etat;

// The results dialog at the end of a list of imposed operations: the pupil's
// photo (or a small animation when there is none) and the summary of every row.
class frmResultat : public QWidget {
    Q_OBJECT
public:
    explicit frmResultat(Etat& etat, QWidget* parent = nullptr);

    QLabel* Photo = nullptr;
    QLabel* ResumeFinal = nullptr;
    QPushButton* Quitter = nullptr;
    QTimer Timer1;
    int imagePhoto = 1; // picture of the placeholder shown, 1 to 6

    // Fills the summary from the imposed list and shows the dialog.
    void ShowResult();
    // The end of a free exercise that practised a procedure ("Exercices
    // ciblés"): the first name, then `resume`. "&Ok" only closes it.
    void ShowExercice(const QString& resume);
    void Quitter_clicked();
    void Timer1_Timer();

    // Design size: 5160 x 2715 twips; the dialog grows past it to show its whole text.
    static QSize tailleDessin() { return {344, 181}; }
    // The placeholder's pictures (ImageList1, numbered from 1).
    static QPixmap imageAttente(int n, const QSize& taille);

    // Its fixed size, which the frame of the work area takes.
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montrer(const QString& texte);

    Etat& m_etat;
    bool m_ferme = false;
    bool m_finListe = true; // "&Ok" ends a running evaluation
};

} // namespace tv
