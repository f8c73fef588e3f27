#pragma once
#include "core/Etat.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QUrl;

namespace tv {

// The About box: title and version, legal notice, the usage figures kept by the
// program, the maker's site and mail links, and the desktop's system-information
// tool.
class frmApropos : public QWidget {
    Q_OBJECT
public:
    explicit frmApropos(Etat& etat, QWidget* parent = nullptr);

    static constexpr const char* SiteWeb = "https://www.trivolande.fr";
    static constexpr const char* Courrier = "contact@trivolande.fr";
    // System-information tools looked for on the PATH, in this order; none of
    // them takes an argument.
    static const QStringList OutilsInfoSysteme;

    QLabel* picIcon;
    QLabel* Auteur;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* Label2;
    QLabel* Label1; // the web site link
    QLabel* Label4;
    QLabel* Label3; // the mail link
    QLabel* lblDescription;
    QLabel* lblDossierClasse; // the class folder in use and why
    QPushButton* cmdSysInfo;
    QPushButton* cmdOK;
    QTimer Timer1; // the picture's animation, 200 ms

    // Event handlers, named after their controls.
    void Form_Load();
    void Timer1_Timer();
    void picIcon_DblClick();
    void Auteur_DblClick();
    void Label1_Click();
    void Label3_Click();
    void cmdSysInfo_Click();
    // The image of the picture list shown by picIcon (6 to 13).
    int imageCourante() const { return m_image; }

    // The desktop services, replaced in tests: opening an address with its
    // default handler, finding a program on the PATH (its full path or empty),
    // starting a program without waiting for it.
    std::function<bool(const QUrl&)> ouvrirUrl;
    std::function<QString(const QString&)> chercherProgramme;
    std::function<bool(const QString&)> lancerProgramme;

    // The three lines of usage figures.
    static QString description(Etat& etat);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Escape closes the box, as "&Fermer" does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Etat& m_etat;
    int m_image = 6;
};

// Pictures of the About box: image 5 (the maker's picture) and images 6 to 13
// (the frames of the animated picture).
QPixmap ImageApropos(int index);

} // namespace tv
