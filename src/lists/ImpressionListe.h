#pragma once
#include "lists/model/FeuilleOperations.h"

#include <QObject>

class QAction;
class QToolBar;

namespace tv {

class frmExercices;

// The list editor's paper: "Imprimer..." (the print preview, then the system's
// print dialog) and "Exporter en PDF...", both giving the worksheet of the
// list's operations followed by its answer key. Adds its two buttons to the
// editor, in a small toolbar of their own beside the editor's one.
class ImpressionListe : public QObject {
    Q_OBJECT
public:
    explicit ImpressionListe(frmExercices& editeur);

    QToolBar* BarreImpression = nullptr;
    QAction* Imprimer = nullptr;
    QAction* ExporterPdf = nullptr;

    // The name in the sheets' header: the list file's name without its folder
    // and extension.
    QString nomListe() const;
    // The worksheet of the editor's list (as shown, saved or not) on that paper.
    FeuilleOperations feuille(const MiseEnPage& mise = {}) const;

    void Imprimer_clicked();
    void ExporterPdf_clicked();

private:
    // Refuses an empty list and warns about operations the boards cannot pose;
    // false when nothing is left to print.
    bool verifier(const QString& titre);

    frmExercices& m_editeur;
};

} // namespace tv
