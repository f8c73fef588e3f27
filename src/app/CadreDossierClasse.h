#pragma once
#include "core/Etat.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tv {

// The "Dossier de la classe" page of the Properties window: the folder in use
// and why, and the change of folder. A change copies the class into an empty
// folder (checked before it is used) or begins an empty class there, or uses
// the class a folder already holds once its pupil count was shown; two classes
// are never merged and the old folder is never changed nor removed.
class CadreDossierClasse : public QWidget {
    Q_OBJECT
public:
    explicit CadreDossierClasse(Etat& etat, QWidget* parent = nullptr);

    QLabel* lblDossierClasse;  // the folder in use
    QLabel* lblOrigineDossier; // why
    QPushButton* cmdChangerDossier;
    QPushButton* cmdDossierAdministrateur; // forgets this account's choice

    // The folder picker (a QFileDialog; tests put their answer in its place):
    // the chosen folder, or nothing when cancelled.
    std::function<std::optional<QString>(const QString& depart)> choisirDossier;

    void cmdChangerDossier_Click();
    void cmdDossierAdministrateur_Click();
    void afficher();

    // "Dossier de la classe : <folder> (<why>)", as the About box shows it too.
    static QString texteDossier();

private:
    // The class of this run moves to `dossier`: the windows showing the old
    // class close, an evaluation ends, the choice is kept for the next starts.
    void basculer(const QString& dossier, bool classeVide);

    Etat& m_etat;
};

} // namespace tv
