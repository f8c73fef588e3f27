#pragma once
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace tv {

// The help window: the French help pages of the program (Qt resources under
// ":/aide/"), with their contents page and their keyword index.
class frmAide : public QWidget {
    Q_OBJECT
public:
    enum Page { Sommaire, Index };

    explicit frmAide(QWidget* parent = nullptr);

    QTextBrowser* Texte;
    QToolButton* cmdSommaire;
    QToolButton* cmdIndex;
    QToolButton* cmdPrecedent;
    QToolButton* cmdSuivant;

    // Shows a page of the help, by its file name ("calcul.html"). Returns an
    // empty text, or the description of the failure when the page is missing.
    QString ouvrir(const QString& fichier);

    static QString fichier(Page page);
    // The folder of the help pages: ":/aide/" in the resources (tests point it
    // elsewhere to see a missing help).
    static QString dossier();
    static void definirDossier(const QString& dossier);
};

// "&Guide" and "&Index du Guide": shows the help window (one for the program,
// above its main window) at the contents page or at the keyword index. When the
// help cannot be shown, the failure's description goes into a message box and
// nullptr is returned.
frmAide* AfficherAide(QWidget* principale, frmAide::Page page);

} // namespace tv
