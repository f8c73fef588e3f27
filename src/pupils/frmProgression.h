#pragma once
#include "core/FicheEleve.h"
#include "pupils/model/ProgressionNotes.h"

#include <QWidget>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tv {

class Etat;

// "Progression de ...": the chart of a pupil's marks over time, one line per
// module, with the table of his results; prints the card with both, or exports
// it to PDF, for a meeting with the parents.
class frmProgression : public QWidget {
    Q_OBJECT
public:
    frmProgression(Etat& etat, const FicheEleve& fiche, QWidget* parent = nullptr);

    const ProgressionNotes& progression() const { return m_progression; }

    QLabel* Resume = nullptr; // modules, averages; a label whose text is its name
    QChartView* Graphique = nullptr;
    QTableWidget* Tableau = nullptr;
    QPushButton* Imprimer = nullptr;
    QPushButton* ExporterPdf = nullptr;
    QPushButton* Fermer = nullptr;

    // The room it asks for in the main window's work area.
    QSize sizeHint() const override { return QSize(760, 580); }

    void Imprimer_clicked();
    void ExporterPdf_clicked();

private:
    QString titreDocument() const;

    Etat& m_etat;
    FicheEleve m_fiche;
    ProgressionNotes m_progression;
};

} // namespace tv
