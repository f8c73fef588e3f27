#pragma once
#include "lists/model/MoyennesClasse.h"
#include "platform/TableauImprime.h"

#include <QWidget>

class QChart;
class QChartView;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace tv {

class Etat;
class GrilleNotes;

// The class at a glance, opened from the marks statistics: the class's
// average mark per module and, per pupil, his average against the class's,
// for the module chosen there; prints or exports to PDF the charts and the
// grid as it stands (filtered, columns removed), the columns that do not fit
// a page going on further pages with the names repeated.
class frmGraphiqueClasse : public QWidget {
    Q_OBJECT
public:
    // `grille` is copied: the window keeps the grid as it was when opened.
    frmGraphiqueClasse(Etat& etat, const GrilleNotes& grille, int module,
                       QWidget* parent = nullptr);

    const MoyennesClasse& moyennes() const { return m_moyennes; }
    const TableauImprime& tableau() const { return m_tableau; }

    QChartView* GraphiqueModules = nullptr;
    QChartView* GraphiqueEleves = nullptr;
    QScrollArea* DefilementEleves = nullptr; // holds GraphiqueEleves
    QPushButton* Imprimer = nullptr;
    QPushButton* ExporterPdf = nullptr;
    QPushButton* Fermer = nullptr;

    // The room it asks for in the main window's work area.
    QSize sizeHint() const override { return QSize(940, 580); }

    void Imprimer_clicked();
    void ExporterPdf_clicked();
    bool dessiner(QPrinter& imprimante) const;

private:
    Etat& m_etat;
    MoyennesClasse m_moyennes;
    TableauImprime m_tableau;
    QString m_filtre; // "Tout", "Addition"...
};

// The class's average per module (bars), and each pupil's average beside the
// class's (horizontal bars). The caller owns them.
QChart* graphiqueModules(const MoyennesClasse& m);
// The pupils from `premier`, `nombre` of them (all the rest when negative);
// the title says which when not all. A pupil without a result is named
// "... (pas de note)".
QChart* graphiqueEleves(const MoyennesClasse& m, int premier = 0, int nombre = -1);
// The room a pupil's bar takes so that his name is written whole: on screen in
// pixels, on paper in millimetres.
constexpr int PixelsParEleve = 26;
constexpr double MmParEleve = 8;
// The grid as a printed table: the header row, every pupil row, shaded cells,
// widths from the design widths (twips) widened to their texts; the leading
// number, name and class columns are the ones repeated on every page.
TableauImprime tableauGrille(const GrilleNotes& g);

// The button of the marks statistics that opens it, with the grid and the
// module shown there.
void ouvrirGraphiqueClasse(Etat& etat, const GrilleNotes& grille, int module);

} // namespace tv
