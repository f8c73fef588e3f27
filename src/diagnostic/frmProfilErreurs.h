#pragma once
#include "diagnostic/ProfilErreurs.h"

#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace tv {

class Etat;

// "Profil d'erreurs": the wrong digits of a recording grouped by pupil, module
// and cause. It reads the current recording file when it opens; "Ouvrir..."
// reads any other "*.mag". For the pupil picked in the list it shows a bar
// chart of the causes per module and, cause by cause, the operations where the
// cause appeared with the wrong digit highlighted. "Exporter..." writes the
// table as a ";"-separated text file.
class frmProfilErreurs : public QWidget {
    Q_OBJECT
public:
    explicit frmProfilErreurs(Etat& etat, QWidget* parent = nullptr);

    QLabel* Fichier = nullptr;       // the file read
    QLabel* Avertissement = nullptr; // a damaged file's message
    QLabel* Procedures = nullptr;    // the chosen pupil's procedures, one a line
    QListWidget* ListeEleves = nullptr;
    QChartView* Graphique = nullptr;
    QTextBrowser* Operations = nullptr;
    QPushButton* Ouvrir = nullptr;
    QPushButton* Exporter = nullptr;
    QPushButton* Fermer = nullptr;

    const ProfilErreurs& profil() const { return m_profil; }
    QString chemin() const { return m_chemin; }
    // Reads a recording file and shows its profile, the first pupil picked.
    void charger(const QString& chemin);
    // Picks a pupil of the list (nothing when he has no wrong digit).
    void choisirEleve(const QString& eleve);
    QString eleveChoisi() const;
    // The chart's bars: for each module shown, its count for each cause shown.
    QStringList causesGraphique() const;
    QMap<QString, QList<int>> barresGraphique() const;

public Q_SLOTS:
    void Ouvrir_clicked();
    void Exporter_clicked();
    void ListeEleves_changed();

private:
    void construire();
    void montrerEleve();

    Etat& m_etat;
    ProfilErreurs m_profil;
    QString m_chemin;
    QChart* m_graphique = nullptr;
};

} // namespace tv
