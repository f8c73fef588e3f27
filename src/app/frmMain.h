#pragma once
#include "core/Etat.h"
#include "core/LigneDemarrage.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace tv {

// The one main frame of the program: menus, MDI area, status message, caption,
// session clock and the start-up line.
class frmMain : public QMainWindow, private ActionsDemarrage {
    Q_OBJECT
public:
    explicit frmMain(Etat& etat, QWidget* parent = nullptr);

    Etat& etat() { return m_etat; }
    QMdiArea* zone() const { return m_zone; }
    QAction* action(const QString& nom) const { return m_actions.value(nom); }

    // The load step: placement, usage count, backup caption, start-up line and the
    // module it names. `ligne` is the program's command line (without the program name).
    void Form_Load(const QString& ligne);
    void OuvrirModule(int kind);
    // Shows `w` as a child window in the MDI area (an existing one is brought to the front).
    QMdiSubWindow* afficher(QWidget* w);
    // The window of that design name shown in the work area (not one being
    // closed), or nullptr.
    QWidget* ouverte(const QString& nom) const;
    // Shows a board: a frameless child window filling the whole work area and
    // following its size, brought to the front.
    QMdiSubWindow* afficherPlanche(QWidget* w);
    // The backup menu caption from the date of "Eleves.bak".
    void majLegendeSauvegarde();

    // Hooks the windows of the other subsystems attach to their menu items; an
    // item without its hook stays disabled.
    void brancher(const QString& nomAction, std::function<void()> commande);
    // Runs the command of a menu item, whoever asks (its menu item, a toolbar
    // button, the start-up line): the one place where the teacher's space
    // guards a command. False when the guard refused it or it has no command.
    bool executer(const QString& nomAction);
    // Opens the identification window and returns once it has closed (/C).
    std::function<void()> ouvrirIdentification;
    // The recording command (mnuSauvegarder, /E, end of a timed session).
    std::function<void()> enregistrement;
    // Opens the board of a module kind without closing the others (OuvrirModule).
    std::function<void(int kind)> ouvrirPlanche;
    // Opens the evaluation dialog (mnuEval while the mode is off).
    std::function<void()> ouvrirEvaluation;

    // Session clock.
    QTimer Timer1_2; // the countdown, 1000 ms
    QTimer Timer1_3; // the step after the end, 8000 ms
    void Timer1_2_Timer();
    void Timer1_3_Timer();
    int compteurTicks() const { return m_ticks; }

    void mnuEval_Click();
    void mnuPropriete_Click();
    void mnuExit_Click();
    // "Verrouiller": the teacher's space closes, and the teacher's windows with it.
    void mnuVerrouiller_Click();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void construireMenus();
    QAction* ajouter(QMenu* menu, const QString& nom, const QString& legende,
                     const QKeySequence& touche = {});
    void refleterEtat();
    void placer();
    void identifier() override;
    void enregistrer() override;
    void demarrerHorloge() override;
    void majActions();
    // Padlocks of the guarded items, the "Verrouiller" item and its toolbar.
    void refleterEspaceMaitre();
    // The frame of `w` in the work area brought to the front, or nullptr when `w`
    // is not shown there yet.
    QMdiSubWindow* devant(QWidget* w);
    // A board's frame placed over the whole work area.
    void remplirZone(QMdiSubWindow* sw);
    // The work area's background at its current size.
    void majFond();

    Etat& m_etat;
    QMdiArea* m_zone = nullptr;
    QLabel* m_marqueur = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_refus = nullptr;
    QMenu* m_menuFichier = nullptr;
    QToolBar* m_barreMaitre = nullptr;
    QLabel* m_etatMaitre = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, std::function<void()>> m_commandes;
    int m_ticks = 0;
    QSize m_tailleFond;
};

} // namespace tv
