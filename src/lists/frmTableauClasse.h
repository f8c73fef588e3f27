#pragma once
#include "pupils/model/Competences.h"

#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace tv {

class Etat;
struct TableauImprime;

// "Tableau de la classe" (Elèves menu, for the teacher): one row per pupil,
// one column per skill, each cell where the pupil stands from his recent
// history (BilanClasse) with a symbol, a colour that colour-blind readers
// tell apart (blue, yellow, vermilion) and the numbers behind in its tooltip.
// A click on a cell lists the pupil's recent operations of that skill with
// the digits that were wrong and the procedure named. A skill's column and
// some pupils selected make an aimed operations list, opened in the list
// editor. The table prints, and exports to PDF (A4 landscape) and CSV.
class frmTableauClasse : public QWidget {
    Q_OBJECT
public:
    explicit frmTableauClasse(Etat& etat, QWidget* parent = nullptr);
    ~frmTableauClasse() override;

    QTableWidget* Tableau = nullptr;
    QTextBrowser* Detail = nullptr;
    QLabel* Legende = nullptr;
    QPushButton* FaireListe = nullptr;
    QPushButton* Imprimer = nullptr;
    QPushButton* ExporterPdf = nullptr;
    QPushButton* ExporterCsv = nullptr;
    QPushButton* Fermer = nullptr;

    // The pupils shown, in the pupil file's order, and their identities.
    const QList<FicheEleve>& eleves() const { return m_eleves; }
    const BilanClasse& bilan() const { return *m_bilan; }
    // Reads the pupil file and the history again.
    void charger();

    // The text of the detail for a cell (row, column).
    QString detailCellule(int rangee, int colonne) const;
    // The table as printed and exported: names, then one column per skill.
    TableauImprime tableau() const;
    QByteArray csv() const;

    void Tableau_cellClicked(int rangee, int colonne);
    void FaireListe_clicked();
    void Imprimer_clicked();
    void ExporterPdf_clicked();
    void ExporterCsv_clicked();

private:
    bool dessiner(QPrinter& imprimante) const;
    QString nomEleve(int rangee) const;

    Etat& m_etat;
    QList<FicheEleve> m_eleves;
    std::unique_ptr<BilanClasse> m_bilan;
};

} // namespace tv
