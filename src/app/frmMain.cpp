/*
 * Builds the program's main window: an MDI work area, a status bar, the menus and a toolbar for
 * the teacher's space. Menu items are created by name into m_actions and commands are attached by
 * name into m_commandes through brancher; executer runs a command only after the teacher's space
 * allows it. Each change of the shared state reaches refleterEtat, which redraws the title, check
 * marks and status texts before majActions recomputes which items are enabled. Boards are
 * frameless subwindows that follow the work area's size, other forms ordinary subwindows. Two
 * timers count down a timed session and then close the boards.
 */
#include "frmMain.h"

#include "app/Images.h"
#include "app/frmProprietes.h"
#include "core/EspaceMaitre.h"
#include "core/Feuilles.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Reglages.h"
#include "pupils/Sauvegarde.h"
#include "pupils/model/EleveEvalue.h"
#include "pupils/model/FichierEleves.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <limits>

namespace tv {

frmMain::frmMain(Etat& etat, QWidget* parent) : QMainWindow(parent), m_etat(etat) {
    setObjectName("frmMain");
    // The program folder becomes the current folder so that relative file names
    // resolve there.
    QDir::setCurrent(dossierProgramme());
    setWindowTitle(m_etat.CaptionInitiale);
    m_etat.RestoreCaption();
    setWindowIcon(Images::icone());

    m_zone = new QMdiArea(this);
    m_zone->setObjectName("MDIClient");
    m_zone->setAccessibleName("Espace de travail");
    setCentralWidget(m_zone);

    // A small status picture, filled by refleterEtat while the state's marker is set and emptied
    // otherwise.
    m_marqueur = new QLabel(this);
    m_marqueur->setObjectName("StatusBar1_Picture");
    m_marqueur->setFixedSize(18, 18);
    m_message = new QLabel(this);
    m_message->setObjectName("StatusBar1_Panel1");
    // The label is read by its text (the instruction, a file error...).
    m_message->setAccessibleName(QString());
    m_message->setMinimumWidth(200);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(m_marqueur);
    statusBar()->addWidget(m_message, 1);
    // A refused recording stays in view here while the boards write their
    // instructions into the message.
    m_refus = new QLabel(this);
    m_refus->setObjectName("StatusBar1_Panel2");
    m_refus->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
    m_refus->hide();
    statusBar()->addPermanentWidget(m_refus);
    statusBar()->setSizeGripEnabled(true);

    construireMenus();

    // The teacher's space: a toolbar of its own, shown only with a password.
    m_barreMaitre = new QToolBar(QStringLiteral("Espace du maître"), this);
    m_barreMaitre->setObjectName(QStringLiteral("BarreMaitre"));
    m_barreMaitre->setAccessibleName(QStringLiteral("Espace du maître"));
    m_barreMaitre->setMovable(false);
    m_barreMaitre->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_etatMaitre = new QLabel(m_barreMaitre);
    m_etatMaitre->setObjectName(QStringLiteral("EtatMaitre"));
    m_etatMaitre->setContentsMargins(6, 0, 8, 0);
    m_barreMaitre->addWidget(m_etatMaitre);
    // The same action serves the toolbar and, while a password exists, the Fichier menu.
    m_barreMaitre->addAction(m_actions.value(QStringLiteral("mnuVerrouiller")));
    addToolBar(Qt::TopToolBarArea, m_barreMaitre);
    EspaceMaitre& espace = EspaceMaitre::de(m_etat);
    connect(&espace, &EspaceMaitre::changed, this, [this] {
        // Locked (by the menu, the toolbar or ten minutes without input): the
        // teacher's windows go with it.
        if (!EspaceMaitre::de(m_etat).libre()) mnuVerrouiller_Click();
        refleterEspaceMaitre();
    });
    // Applied once now, because the signal above fires only on later changes.
    refleterEspaceMaitre();

    Timer1_2.setObjectName("Timer1_2");
    // Timer1_2 ticks once a second for the session clock; Timer1_3 is the delay before the boards
    // close once a session ends.
    Timer1_2.setInterval(1000);
    Timer1_3.setObjectName("Timer1_3");
    Timer1_3.setInterval(8000);
    connect(&Timer1_2, &QTimer::timeout, this, &frmMain::Timer1_2_Timer);
    connect(&Timer1_3, &QTimer::timeout, this, &frmMain::Timer1_3_Timer);

    connect(&m_etat, &Etat::changed, this, &frmMain::refleterEtat);
    // Only the message text changes here, without the full redraw done by refleterEtat.
    connect(&m_etat, &Etat::statusChanged, this, [this](const QString& texte) {
        m_message->setText(texte);
        m_message->setAccessibleName(texte);
    });
    // The work area's background is drawn at its size, and the boards follow it.
    m_zone->viewport()->installEventFilter(this);
    connect(&m_etat, &Etat::enregistrementDemande, this, [this] {
        if (enregistrement) enregistrement();
    });
    connect(&m_etat, &Etat::arretHorlogeDemande, this, [this] {
        // Only a running clock is stopped; otherwise the caption is left alone.
        if (Timer1_2.isActive()) {
            Timer1_2.stop();
            m_etat.horlogeActive = false;
            m_etat.RestoreCaption();
        }
    });
    // Brings the window in line with the state before any change signal arrives.
    refleterEtat();
}

QAction* frmMain::ajouter(QMenu* menu, const QString& nom, const QString& legende,
                          const QKeySequence& touche) {
    // Without a menu, the item is put into one later (mnuVerrouiller).
    QAction* a = menu ? menu->addAction(legende) : new QAction(legende, this);
    a->setObjectName(nom);
    if (!touche.isEmpty()) a->setShortcut(touche);
    // Every item starts disabled; majActions enables it once a command is attached and the state
    // allows it.
    a->setEnabled(false);
    // Items are found by name later on; a second item under the same name would replace the first
    // in the map.
    m_actions.insert(nom, a);
    connect(a, &QAction::triggered, this, [this, nom] {
        executer(nom);
        // A checkable item flips its own mark when chosen; the mark shows the
        // program's state, whatever the command did (a refusal, a "Non").
        refleterEtat();
    });
    return a;
}

void frmMain::construireMenus() {
    QMenuBar* barre = menuBar();
    QMenu* fichier = barre->addMenu("&Fichier");
    fichier->setObjectName("mnuFichier");
    ajouter(fichier, "mnuOuvrir", "&Projeter une session")->setCheckable(true);
    ajouter(fichier, "mnuSauvegarder", "&Enregistrer une session", QKeySequence("Ctrl+E"))
        ->setCheckable(true);
    fichier->addSeparator();
    ajouter(fichier, "mnuEval", "&Evaluation ...")->setCheckable(true);
    ajouter(fichier, "mnuLoadExercices", "&Charger un exercice");
    fichier->addSeparator();
    ajouter(fichier, "mnuParam", "&Paramètres des exercices");
    ajouter(fichier, "mnuExport", "&Exporter des résultats d'évaluation");
    fichier->addSeparator();
    ajouter(fichier, "mnuImportParam", "Importer les paramètres");
    ajouter(fichier, "mnuExportParam", "Exporter les paramètres");
    fichier->addSeparator();
    ajouter(fichier, "mnuPropriete", "P&ropriétés du démarrage");
    // Only in the menu with a teacher's password: see refleterEspaceMaitre.
    ajouter(nullptr, "mnuVerrouiller", "&Verrouiller")
        ->setToolTip(QStringLiteral("Fermer l'espace du maître"));
    m_menuFichier = fichier;
    fichier->addSeparator();
    ajouter(fichier, "mnuExit", "&Quitter", QKeySequence("Ctrl+Q"));

    QMenu* exercices = barre->addMenu("&Exercices");
    exercices->setObjectName("mnuOptions");
    ajouter(exercices, "mnuAddition", "&Addition");
    ajouter(exercices, "mnuSoustraction", "&Soustraction");
    ajouter(exercices, "mnuMultiplication", "&Multiplication");
    ajouter(exercices, "mnuDivision", "&Division");
    exercices->addSeparator();
    ajouter(exercices, "mnuSymetrie", "&Symétrie");
    ajouter(exercices, "mnuProjection", "&Projection");
    exercices->addSeparator();
    ajouter(exercices, "mnuStatistiques", "&Statistiques...");

    QMenu* eleves = barre->addMenu("&Elèves");
    eleves->setObjectName("mnuEleves");
    ajouter(eleves, "mnuNouvelEleve", "&Nouveau");
    ajouter(eleves, "mnuSupprimerEleve", "&Supprimer");
    ajouter(eleves, "mnuModifierEleve", "&Modifier");
    ajouter(eleves, "mnuVisualiserEleve", "&Visualiser");
    ajouter(eleves, "mnuProfilErreurs", "Profil d'&erreurs");
    ajouter(eleves, "mnuTableauClasse", "&Tableau de la classe");
    eleves->addSeparator();
    ajouter(eleves, "mnuSauvegarde", "&Sauvegarde");
    ajouter(eleves, "mnuRecupEleve", "&Récupérer la sauvegarde");

    QMenu* outils = barre->addMenu("&Outils");
    outils->setObjectName("frmOutils");
    ajouter(outils, "mnuCalculatrice", "&Calculatrice", QKeySequence("Ctrl+C"));
    ajouter(outils, "mnuTableMultiplication", "&Tables des Multiplications",
            QKeySequence("Ctrl+T"));
    outils->addSeparator();
    ajouter(outils, "mnuEditFigure", "&Editeur de figures");
    outils->addSeparator();
    ajouter(outils, "mnuExercices", "Editeur d'exercices de calcul");
    ajouter(outils, "mnuGestExo", "E&diteur d'exercices de géométrie");

    QMenu* aide = barre->addMenu("&?");
    aide->setObjectName("frmPoint");
    ajouter(aide, "mnuHelpContents", "&Guide", QKeySequence(Qt::Key_F1));
    ajouter(aide, "mnuRubriques", "&Index du Guide");
    aide->addSeparator();
    ajouter(aide, "mnuApropos", "&A propos de ...");

    // Only these five commands are attached here; every other item stays disabled until a command
    // is attached under its name from outside the window.
    brancher("mnuExit", [this] { mnuExit_Click(); });
    brancher("mnuPropriete", [this] { mnuPropriete_Click(); });
    brancher("mnuEval", [this] { mnuEval_Click(); });
    brancher("mnuSauvegarder", [this] { m_etat.commandeEnregistrement(); });
    brancher("mnuVerrouiller", [this] { EspaceMaitre::de(m_etat).verrouiller(); });
    majActions();
}

void frmMain::brancher(const QString& nomAction, std::function<void()> commande) {
    // Attaching again under the same name replaces the former command; the enabled states are
    // recomputed at once.
    m_commandes.insert(nomAction, std::move(commande));
    majActions();
}

// Returns false without running anything when no command is attached or when the teacher's space
// refuses the name.
bool frmMain::executer(const QString& nomAction) {
    const auto commande = m_commandes.value(nomAction);
    if (!commande) return false;
    if (!EspaceMaitre::de(m_etat).autoriser(nomAction, this)) return false;
    commande();
    return true;
}

void frmMain::refleterEspaceMaitre() {
    const EspaceMaitre& espace = EspaceMaitre::de(m_etat);
    // Every guarded item gets the icon the teacher's space gives for its current state.
    const QIcon cadenas = espace.iconeCommande();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        if (EspaceMaitre::estGardee(it.key())) it.value()->setIcon(cadenas);
    QAction* verrou = m_actions.value(QStringLiteral("mnuVerrouiller"));
    verrou->setIcon(EspaceMaitre::cadenas(false));
    // "Verrouiller" comes after "Propriétés du démarrage" while there is a
    // password, and leaves the menu as it always was without one.
    const bool dansMenu = m_menuFichier->actions().contains(verrou);
    if (espace.protege() && !dansMenu) {
        const QList<QAction*> liste = m_menuFichier->actions();
        const qsizetype i = liste.indexOf(m_actions.value(QStringLiteral("mnuPropriete")));
        // With the menu [..., Propriétés, separator, Quitter], i + 1 points at the separator and
        // the lock is inserted just before it; were Propriétés the last item, nullptr would append
        // the lock at the end.
        m_menuFichier->insertAction(i + 1 < liste.size() ? liste[i + 1] : nullptr, verrou);
    } else if (!espace.protege() && dansMenu) {
        m_menuFichier->removeAction(verrou);
    }
    // The toolbar shows while a password exists, whether the space is open or closed.
    m_barreMaitre->setVisible(espace.protege());
    const QString texte = espace.ouvert() ? QStringLiteral("Espace du maître ouvert")
                                          : QStringLiteral("Espace du maître fermé");
    m_etatMaitre->setText(texte);
    m_etatMaitre->setAccessibleName(texte);
    majActions();
}

// An item is enabled when its command exists and the program's state allows it.
void frmMain::majActions() {
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const QString& nom = it.key();
        bool actif = m_commandes.contains(nom);
        // Example: with a command attached to mnuOuvrir the item stays off while a projection runs
        // or the state forbids one. mnuEval ignores the command map: it is on during an evaluation
        // or when an evaluation can be opened.
        if (nom == "mnuEval")
            actif = m_etat.evaluation() || ouvrirEvaluation != nullptr;
        else if (nom == "mnuSauvegarder")
            actif = actif && enregistrement != nullptr && m_etat.enregistrementPossible();
        else if (nom == "mnuOuvrir")
            actif = actif && m_etat.projectionPossible() && !m_etat.projection();
        else if (nom == "mnuCalculatrice" || nom == "mnuTableMultiplication")
            actif = actif && m_etat.outilsActifs();
        else if (nom == "mnuVerrouiller")
            actif = actif && EspaceMaitre::de(m_etat).ouvert();
        it.value()->setEnabled(actif);
    }
}

// Check marks and captions are always read back from the state, so an item whose command was
// refused shows the state, not the click.
void frmMain::refleterEtat() {
    setWindowTitle(m_etat.caption());
    QAction* eval = m_actions.value("mnuEval");
    eval->setText(m_etat.captionEval());
    eval->setChecked(m_etat.evaluation());
    m_actions.value("mnuSauvegarder")->setChecked(m_etat.enregistrement());
    m_actions.value("mnuSauvegarder")->setText(m_etat.captionEnregistrement());
    m_actions.value("mnuOuvrir")->setChecked(m_etat.projection());
    m_marqueur->setPixmap(m_etat.marqueur() ? Images::marqueurActivite() : QPixmap());
    m_message->setText(m_etat.status());
    m_message->setAccessibleName(m_etat.status());
    m_refus->setText(m_etat.refusEnregistrement());
    m_refus->setAccessibleName(m_etat.refusEnregistrement());
    m_refus->setVisible(!m_etat.refusEnregistrement().isEmpty());
    majActions();
}

void frmMain::placer() {
    QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect r = ecran ? ecran->availableGeometry() : QRect(0, 0, 640, 480);
    // 9600 / 15 by 7200 / 15 is 640 x 480, the window's outer size on screens wider than that; on
    // narrower screens, or with no screen at all, the window is maximised.
    const QSize normale(9600 / 15, 7200 / 15);
    if (ecran && ecran->geometry().width() > normale.width()) {
        setWindowState(Qt::WindowNoState);
        const QSize interieur = size();
        move(r.left() + (r.width() - interieur.width()) / 2,
             r.top() + (r.height() - interieur.height()) / 2);
        // Outer size 640 x 480: remove the frame's thickness from the inner size.
        const QSize cadre = frameGeometry().size() - geometry().size();
        // With a frame of 16 x 39 pixels the inner size becomes 624 x 441, which keeps the outer
        // size at 640 x 480.
        resize(normale - cadre);
    } else {
        setWindowState(Qt::WindowMaximized);
    }
}

void frmMain::majLegendeSauvegarde() {
    m_actions.value("mnuSauvegarde")->setText(LegendeSauvegarde());
}

void frmMain::Form_Load(const QString& ligne) {
    placer();
    // The count stops at the top of the integer range instead of wrapping round.
    const qint64 usage = Reglages::lireEntier("Statistiques", "NbUsage", 0);
    Reglages::ecrire("Statistiques", "NbUsage",
                     std::min<qint64>(usage + 1, std::numeric_limits<int>::max()));
    // Drawn after placer, so the background matches the size the window has just been given.
    majFond();
    majLegendeSauvegarde();
    // No pupil is current at start-up.
    m_etat.EleveCourant = -1;
    // A line given by the start-up code takes precedence and LigneProgramme records that; when it
    // is empty the program's own command line is read instead.
    m_etat.LigneProgramme = !ligne.isEmpty();
    const QString lue = ligne.isEmpty() ? LigneCommande() : ligne;
    DecouperArguments(m_etat, lue);
    // A result of 0 opens nothing; OuvrirModule also ignores kinds outside 1 to 6 and does nothing
    // while no board opener is set.
    const int module = TraiterArguments(m_etat, *this);
    if (module != 0) OuvrirModule(module);
}

void frmMain::OuvrirModule(int kind) {
    if (kind >= 1 && kind <= 6 && ouvrirPlanche) ouvrirPlanche(kind);
}

// Brings the subwindow holding w forward and returns it, or returns nullptr when w has none, so
// the callers never wrap a form twice.
QMdiSubWindow* frmMain::devant(QWidget* w) {
    for (QMdiSubWindow* sw : m_zone->subWindowList()) {
        if (sw->widget() == w) {
            sw->show();
            sw->raise();
            m_zone->setActiveSubWindow(sw);
            return sw;
        }
    }
    return nullptr;
}

QMdiSubWindow* frmMain::afficher(QWidget* w) {
    if (QMdiSubWindow* sw = devant(w)) return sw;
    QMdiSubWindow* sw = m_zone->addSubWindow(w, Qt::SubWindow);
    // Closing the subwindow deletes it and, as its child, the form it holds.
    sw->setAttribute(Qt::WA_DeleteOnClose);
    sw->setWindowTitle(w->windowTitle());
    sw->setWindowIcon(w->windowIcon().isNull() ? windowIcon() : w->windowIcon());
    connect(w, &QWidget::windowTitleChanged, sw, &QWidget::setWindowTitle);
    // A form marked tailleFixe, or whose minimum and maximum sizes are equal, loses its minimise
    // and maximise buttons and keeps the size it asks for.
    if (w->property("tailleFixe").toBool() || w->minimumSize() == w->maximumSize()) {
        sw->setWindowFlags(sw->windowFlags() & ~Qt::WindowMaximizeButtonHint &
                           ~Qt::WindowMinimizeButtonHint);
        sw->adjustSize();
        sw->setFixedSize(sw->sizeHint());
    }
    sw->show();
    if (w->property("centrer").toBool()) {
        const QSize z = m_zone->viewport()->size();
        // Centring is clamped at 0: a 600-pixel-wide subwindow in a 500-pixel viewport goes to x =
        // 0 rather than -50, keeping its title bar reachable.
        sw->move(std::max(0, (z.width() - sw->width()) / 2),
                 std::max(0, (z.height() - sw->height()) / 2));
    }
    return sw;
}

QWidget* frmMain::ouverte(const QString& nom) const {
    QWidget* w = Feuille(nom);
    // A form that exists but is hidden inside the work area counts as not open.
    return w && w->isVisibleTo(m_zone) ? w : nullptr;
}

QMdiSubWindow* frmMain::afficherPlanche(QWidget* w) {
    if (QMdiSubWindow* sw = devant(w)) return sw;
    QMdiSubWindow* sw = m_zone->addSubWindow(w, Qt::SubWindow | Qt::FramelessWindowHint);
    sw->setAttribute(Qt::WA_DeleteOnClose);
    // This property marks the subwindow as a board, so eventFilter resizes it along with the work
    // area.
    sw->setProperty("planche", true);
    remplirZone(sw);
    sw->show();
    m_zone->setActiveSubWindow(sw);
    return sw;
}

void frmMain::remplirZone(QMdiSubWindow* sw) {
    // A board fills the whole work area; it keeps its drawing in proportion.
    sw->move(0, 0);
    // expandedTo keeps the board at least 1 x 1 while the viewport has no size yet.
    sw->resize(m_zone->viewport()->size().expandedTo(QSize(1, 1)));
}

void frmMain::majFond() {
    const QSize taille = m_zone->viewport()->size();
    // An empty size, before the window is shown, or an unchanged one skips redrawing the
    // background picture.
    if (taille.isEmpty() || taille == m_tailleFond) return;
    m_tailleFond = taille;
    // One picture at the area's size: no seam where a smaller one would repeat.
    m_zone->setBackground(Images::fondPrincipal(taille));
}

bool frmMain::eventFilter(QObject* objet, QEvent* e) {
    if (objet == m_zone->viewport() && e->type() == QEvent::Resize) {
        majFond();
        for (QMdiSubWindow* sw : m_zone->subWindowList())
            if (sw->property("planche").toBool()) remplirZone(sw);
    }
    // The event is never consumed: the viewport still handles its own resize.
    return QMainWindow::eventFilter(objet, e);
}

void frmMain::mnuEval_Click() {
    // The choice rests on the item's caption, set from captionEval by refleterEtat: the end
    // caption ends the evaluation, any other opens one when a handler is set.
    if (m_actions.value("mnuEval")->text() == QStringLiteral("&Fin d'évaluation...")) {
        m_etat.terminerEvaluation();
    } else if (ouvrirEvaluation) {
        ouvrirEvaluation();
    }
    refleterEtat();
}

void frmMain::mnuPropriete_Click() {
    // A second choice brings the open dialog forward.
    if (QWidget* ouvert = ouverte(QStringLiteral("frmProprietes"))) {
        afficher(ouvert);
        return;
    }
    auto* dlg = new frmProprietes(m_etat);
    dlg->setProperty("centrer", true);
    afficher(dlg);
}

void frmMain::mnuVerrouiller_Click() {
    EspaceMaitre& espace = EspaceMaitre::de(m_etat);
    espace.verrouiller();
    // When the space is still free after locking, nothing is closed.
    if (espace.libre()) return;
    // What the teacher left open must not stay in a pupil's view.
    static const char* const FenetresDuMaitre[] = {
        "frmParam",    "frmProprietes",   "frmExport",       "frmGraphiqueClasse", "frmExercices",
        "frmEditForm", "frmEditExercice", "frmEvaluation",   "frmMagneto",         "frmAjout",
        "frmEleve",    "frmProgression",  "frmProfilErreurs", "frmTableauClasse"};
    for (const char* nom : FenetresDuMaitre)
        while (QWidget* w = Feuille(QLatin1String(nom))) {
            FermerFeuille(w);
            if (Feuille(QLatin1String(nom)) == w) break; // it stays (a question answered No)
        }
}

void frmMain::mnuExit_Click() {
    EcrireResultatsAvantFermeture(m_etat, this);
    // Quitting by the menu and closing the window both go through the same writing step before the
    // event loop ends.
    QApplication::exit(0);
}

void frmMain::closeEvent(QCloseEvent* e) {
    // The program ends at once: no question, no child window's closing step;
    // only the marks still waiting are written first (or kept for the next
    // start, which the teacher is told).
    EcrireResultatsAvantFermeture(m_etat, this);
    e->accept();
    QApplication::exit(0);
}

void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // The caption is put back only when no pupil is current, so a pupil's caption survives the
    // window being activated.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() &&
        !m_etat.CaptionInitiale.isEmpty() && m_etat.EleveCourant == -1)
        m_etat.RestoreCaption();
    // A password set or removed on another computer of the class shows here.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        EspaceMaitre::de(m_etat).actualiser();
}

void frmMain::identifier() {
    if (ouvrirIdentification) ouvrirIdentification();
}

void frmMain::enregistrer() {
    if (enregistrement) enregistrement();
}

void frmMain::demarrerHorloge() {
    m_ticks = 0;
    m_etat.horlogeActive = true;
    // m_ticks at 0 makes the first tick show the start message before counting.
    Timer1_2.start(1000);
}

void frmMain::Timer1_2_Timer() {
    if (m_ticks < 1) {
        // The timer stops while the message is open so that no tick arrives before OK; the
        // countdown then carries on within this same tick.
        Timer1_2.stop();
        Dialogues::service().message(this, "Cliquez sur 'OK' pour commencer...",
                                     Dialogues::Information, "Trivolande");
        Timer1_2.start(1000);
        m_etat.setProjectionPossible(false);
    }
    // The session ends at 00:00:00 or below.
    if (m_etat.TempsRestant <= QTime(0, 0, 0)) {
        Timer1_2.stop();
        m_etat.horlogeActive = false;
        Dialogues::service().message(this, "La fin de session est arrivée.", Dialogues::Information,
                                     "Durée de session");
        // The marks still waiting are written now (kept for the next start
        // when they cannot be).
        if (NbResultatsEnAttente() > 0) EnregistrerResultatsEnAttente(m_etat);
        m_etat.RestoreCaption();
        m_ticks = 0;
        // A recording still running is stopped through its own command before recording and
        // projection are allowed again.
        if (m_etat.enregistrement()) m_etat.commandeEnregistrement();
        m_etat.setEnregistrementPossible(true);
        m_etat.setProjectionPossible(true);
        m_etat.setStatus(QString());
        // Starts the eight-second delay before the boards close.
        Timer1_3.start(8000);
        return;
    }
    ++m_ticks;
    // With 02:00 left the title shows "[02:00]" and the time then drops to 01:59, so the title
    // shows the time as it was at the start of each tick.
    m_etat.setCaption(m_etat.CaptionInitiale + " [" + m_etat.TempsRestant.toString("mm:ss") + "]");
    m_etat.TempsRestant = m_etat.TempsRestant.addSecs(-1);
}

// Eight seconds after the end of a timed session the class stops working: every
// open board is closed.
void frmMain::Timer1_3_Timer() {
    Timer1_3.stop();
    // The interval set here is replaced by the 8000 ms given when the next session end starts this
    // timer again.
    Timer1_3.setInterval(1000);
    FermerExercices();
}

} // namespace tv
