/*
 * Builds the replay window and drives the replay. The buttons and the record box move a Parcours
 * over the recording file, and each move reads one record through tv::LireMagneto into the
 * recording buffer. LireMagneto then shows the record's date and time gap here, and either brings
 * up the board of a posed record (SwitchModule) or hands the answer step to its board
 * (montrerEtape) through invokeMethod calls on the board's replay entries. NbEnreg, DateEnreg and
 * m_affiche are shared by these steps: DateEnreg holds the previous record's date for the gap, and
 * m_affiche is where the next-operation search starts. Form_Load must run before any step, since
 * it loads the count that the Parcours walks over.
 */
#include "frmMagneto.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "core/Modules.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "recorder/FichierMagneto.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tv {

namespace {

// The design name of the board of a module kind.
QString nomPlanche(int kind) {
    // Indexed by the kind itself; a kind outside 1 to 6 gives an empty name, and callers then find
    // no board to show.
    static const char* const noms[] = {"",
                                       "frmAddition",
                                       "frmSoustraction",
                                       "frmMulti",
                                       "frmDivision",
                                       "frmSymetrie",
                                       "frmProjection"};
    return kind >= 1 && kind <= 6 ? QString::fromLatin1(noms[kind]) : QString();
}

// A centred, fixed-width box whose object name and accessible name both carry the design name, so
// it can be found by either.
QLineEdit* boite(QWidget* parent, const QString& nom, const QString& texte, const QString& aide,
                 int largeur) {
    auto* b = new QLineEdit(texte, parent);
    b->setObjectName(nom);
    b->setAccessibleName(nom);
    b->setToolTip(aide);
    b->setAlignment(Qt::AlignCenter);
    b->setFixedWidth(largeur);
    return b;
}

// A fixed-size button showing a standard style icon, named like the boxes and described by its
// tooltip text.
QToolButton* bouton(QWidget* parent, const QString& nom, QStyle::StandardPixmap image,
                    const QString& aide) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setAccessibleName(nom);
    b->setAccessibleDescription(aide);
    b->setToolTip(aide);
    b->setIcon(parent->style()->standardIcon(image));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(false);
    b->setFixedSize(40, 34);
    return b;
}

QLabel* etiquette(QWidget* parent, const QString& texte, Qt::Alignment alignement) {
    auto* l = new QLabel(texte, parent);
    l->setAlignment(alignement);
    return l;
}

// The date box's text when no record is shown; afficherTextesVides puts it back on every load.
const QString DateVide = QStringLiteral("00/00/2000 00:00:00");

} // namespace

// Only builds the controls: nothing is read here. The file is counted and record 1 shown by
// Form_Load, which ProjeterSession calls after construction.
frmMagneto::frmMagneto(Etat& etat, QWidget* principale)
    : QWidget(principale, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_etat(etat), m_principale(principale) {
    setObjectName(QStringLiteral("frmMagneto"));
    setWindowTitle(QStringLiteral("Magnétoscope ..."));

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(10, 8, 10, 10);
    colonne->setSpacing(4);

    auto* graduations = new QHBoxLayout;
    graduations->addWidget(etiquette(this, QStringLiteral("0%"), Qt::AlignLeft));
    graduations->addWidget(etiquette(this, QStringLiteral("50%"), Qt::AlignHCenter));
    graduations->addWidget(etiquette(this, QStringLiteral("100%"), Qt::AlignRight));
    colonne->addLayout(graduations);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(16);
    colonne->addWidget(ProgressBar1);
    colonne->addSpacing(4);

    auto* textes = new QHBoxLayout;
    textes->setSpacing(4);
    RecordPos = boite(this, QStringLiteral("RecordPos"), QStringLiteral("000"),
                      QStringLiteral("Enregistrement actuel"), 52);
    // Only digits from 0 to 999999 get in; a number past the file's end is still refused later by
    // Parcours::aller in RecordPos_LostFocus.
    RecordPos->setValidator(new QIntValidator(0, 999999, RecordPos));
    RecordDate = boite(this, QStringLiteral("RecordDate"), DateVide,
                       QStringLiteral("Date de la réponse"), 140);
    RecordDate->setReadOnly(true);
    RecordDuree = boite(this, QStringLiteral("RecordDuree"), QStringLiteral("0"),
                        QStringLiteral("Durée de la réponse"), 46);
    RecordDuree->setReadOnly(true);
    const std::pair<QString, QLineEdit*> champs[] = {{QStringLiteral("Enr :"), RecordPos},
                                                     {QStringLiteral("Date :"), RecordDate},
                                                     {QStringLiteral("Durée :"), RecordDuree}};
    for (const auto& [texte, champ] : champs) {
        QLabel* l = etiquette(this, texte, Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(champ);
        textes->addWidget(l);
        textes->addWidget(champ);
    }
    colonne->addLayout(textes);
    colonne->addSpacing(4);

    auto* boutons = new QHBoxLayout;
    boutons->setSpacing(6);
    gauche = bouton(this, QStringLiteral("gauche"), QStyle::SP_MediaSkipBackward,
                    QStringLiteral("Opération précédente"));
    droite = bouton(this, QStringLiteral("droite"), QStyle::SP_MediaSkipForward,
                    QStringLiteral("Opération suivante"));
    lecture = bouton(this, QStringLiteral("lecture"), QStyle::SP_MediaPlay,
                     QStringLiteral("Réponse suivante"));
    ouvrir = bouton(this, QStringLiteral("ouvrir"), QStyle::SP_DialogOpenButton,
                    QStringLiteral("Ouvrir"));
    record = bouton(this, QStringLiteral("record"), QStyle::SP_DialogSaveButton,
                    QStringLiteral("Enregistrer"));
    // Recording is the main menu's command, disabled while a session is
    // replayed: the button would have nothing to do, so it is not shown.
    record->hide();
    boutons->addStretch();
    for (QToolButton* b : {gauche, droite, lecture, ouvrir, record})
        boutons->addWidget(b);
    boutons->addStretch();
    colonne->addLayout(boutons);

    connect(gauche, &QToolButton::clicked, this, &frmMagneto::gauche_Click);
    connect(droite, &QToolButton::clicked, this, &frmMagneto::droite_Click);
    connect(lecture, &QToolButton::clicked, this, &frmMagneto::lecture_Click);
    connect(ouvrir, &QToolButton::clicked, this, &frmMagneto::ouvrir_Click);
    // editingFinished fires on Return and when the box loses focus, so a typed number is acted on
    // either way.
    connect(RecordPos, &QLineEdit::editingFinished, this, &frmMagneto::RecordPos_LostFocus);
    // Escape closes the window as its close button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    // The size is fixed to the laid-out size, which leaves out the hidden record button.
    setFixedSize(sizeHint());
}

frmMagneto::~frmMagneto() = default;

frmMagneto* frmMagneto::ProjeterSession(Etat& etat, QWidget* principale) {
    // A second replay command only shows and raises the window already open (found by its design
    // name), keeping its place in the file.
    if (auto* ouverte = qobject_cast<frmMagneto*>(Feuille(QStringLiteral("frmMagneto")))) {
        ouverte->show();
        ouverte->raise();
        return ouverte;
    }
    // Projection goes on before the window is built, so a board opened by the first record in
    // Form_Load already sees it.
    etat.setProjection(true);
    auto* w = new frmMagneto(etat, principale);
    // Closing deletes the window, so the next replay command builds and loads a new one.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->Form_Load();
    w->show();
    w->placer();
    return w;
}

bool frmMagneto::gardeDessus() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void frmMagneto::garderDessus(bool oui) {
    // Nothing to do when the flag already matches, which spares a needless hide and show.
    if (gardeDessus() == oui) return;
    const bool visible = isVisible();
    const QPoint ou = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, oui);
    // Changing the flags hides a shown window: show it again where it stood.
    if (visible) {
        move(ou);
        show();
    }
}

void frmMagneto::placer() {
    if (!m_principale) return;
    const QPoint coin = m_principale->window()->frameGeometry().topLeft();
    // The offset works out to qRound(366.67) = 367 and 150 pixels from the main window's top-left
    // corner.
    move(coin + QPoint(qRound(5500 / 15.0), qRound(2250 / 15.0)));
}

void frmMagneto::afficherTextesVides() {
    RecordPos->setText(QStringLiteral("000"));
    RecordDate->setText(DateVide);
    RecordDuree->setText(QStringLiteral("0"));
    RecordDuree->setToolTip(QStringLiteral("Durée de la réponse"));
    ProgressBar1->setToolTip(QString());
}

void frmMagneto::majProgression() {
    // A bar with an empty range would show a busy animation: an empty file
    // keeps a range of one.
    ProgressBar1->setRange(0, qMax(1, m_parcours.nombre()));
    ProgressBar1->setValue(m_parcours.valeur());
}

void frmMagneto::Form_Load() {
    // With n = 0 nothing is read and the window is left as it is: this call only counts.
    NbEnreg = LireMagneto(0);
    // The walk starts at 0 while record 1 is shown, so the first lecture press moves to 1 and
    // reads record 1 again.
    m_parcours.charger(NbEnreg);
    m_affiche = 0;
    DateEnreg = 0;
    afficherTextesVides();
    majProgression();
    if (NbEnreg > 0)
        ProgressBar1->setToolTip(QStringLiteral("Enreg : 1/") + QString::number(NbEnreg));
    garderDessus(true);
    // DateEnreg was reset to 0 just before, so record 1's gap is measured from day count 0.
    if (NbEnreg > 0) LireMagneto(1);
    placer();
    // The recording command stays disabled until closeEvent turns it back on.
    m_etat.setEnregistrementPossible(false);
}

int frmMagneto::LireMagneto(int n) {
    // The file is counted afresh on every call, and that count is returned even when n is out of
    // range.
    const int nombre = tv::LireMagneto(m_etat, n);
    // Nothing read: a number outside the file (it may have shrunk since it
    // was loaded) leaves the buffer and the window as they were.
    if (n < 1 || n > nombre) return nombre;
    const EnregMagneto& e = Magneto(m_etat);
    m_affiche = n;
    RecordPos->setText(QString::number(n));
    // NbEnreg is the count taken at load time; with a file that was empty then, the date and gap
    // boxes stay as they were.
    if (NbEnreg > 0) {
        ProgressBar1->setToolTip(QStringLiteral("Enreg : %1/%2").arg(n).arg(NbEnreg));
        RecordDate->setText(texteDateRejeu(e.DateHeure));
        // The gap is the seconds part of the time since the record shown before: 10:00:00 then
        // 10:01:15 gives 15. Because DateEnreg then moves on, after a jump the gap is measured
        // from the record shown just before, not from the file neighbour.
        RecordDuree->setText(QString::number(secondesEcart(DateEnreg, e.DateHeure)));
        DateEnreg = e.DateHeure;
    }
    // A posed record shows "Pose" instead of a gap, and the title is set inside SwitchModule; no
    // answer step is shown for it.
    if (e.Action == 3) {
        RecordDuree->setText(QStringLiteral("Pose"));
        RecordDuree->setToolTip(QStringLiteral("Pose du calcul"));
        SwitchModule(e.Module);
        return nombre;
    }
    RecordDuree->setToolTip(QStringLiteral("Durée de la réponse"));
    setWindowTitle(legendeRejeu(e));
    montrerEtape(etapeRejeu(e));
    return nombre;
}

void frmMagneto::SwitchModule(int kind) {
    const EnregMagneto& e = Magneto(m_etat);
    setWindowTitle(legendeRejeu(e));
    const QString nom = nomPlanche(kind);
    if (nom.isEmpty()) return;
    // Looked up before and after ouvrirModule, which tells a board opened just now from one that
    // was already open.
    QWidget* avant = Feuille(nom);
    // Brings the board to the front; a board that was not open opens and
    // poses the record's operation from the recording buffer.
    m_etat.ouvrirModule(kind);
    QWidget* planche = Feuille(nom);
    if (!planche) return;
    const EtapeRejeu etape = etapeRejeu(e);
    // The geometry boards reload their figure every time; an arithmetic board that opened just now
    // posed on opening, so only one already open is asked to pose again.
    if (kind == M_Symetrie) {
        QMetaObject::invokeMethod(planche, "LoadSymetrie", Q_ARG(int, etape.figure));
    } else if (kind == M_PROJECTION) {
        QMetaObject::invokeMethod(planche, "LoadProjection", Q_ARG(int, etape.figure));
    } else if (planche == avant) {
        // A board already open shows the operation of this record too, so that
        // the answer steps that follow land on the operation they were given to.
        QMetaObject::invokeMethod(planche, "poserRejeu");
    }
    // Raised again so the recorder stays in front of the board just brought forward.
    raise();
}

void frmMagneto::montrerEtape(const EtapeRejeu& etape) {
    QWidget* planche = Feuille(nomPlanche(etape.module));
    // A step whose board is not open shows nothing: it is not opened here, unlike in SwitchModule.
    if (!planche) return;
    // The answer's board comes to the front when another board hides it.
    if (auto* sw = qobject_cast<QMdiSubWindow*>(planche->parentWidget());
        sw && sw->mdiArea() && sw->mdiArea()->activeSubWindow() != sw) {
        sw->raise();
        sw->mdiArea()->setActiveSubWindow(sw);
        // The recorder is raised again after the subwindow becomes active, so it is not left
        // behind the board.
        raise();
    }
    if (etape.genre == EtapeRejeu::Case) {
        QMetaObject::invokeMethod(planche, "afficherReponse", Q_ARG(QString, etape.famille),
                                  Q_ARG(int, etape.position), Q_ARG(int, etape.valeur));
    } else if (etape.genre == EtapeRejeu::Segment) {
        const QLine& s = etape.segment;
        // The whole end points are passed as doubles, the types of AfficheMagneto's arguments.
        QMetaObject::invokeMethod(planche, "AfficheMagneto", Q_ARG(double, s.x1()),
                                  Q_ARG(double, s.y1()), Q_ARG(double, s.x2()),
                                  Q_ARG(double, s.y2()));
    }
}

void frmMagneto::lecture_Click() {
    // At the last record, suivant answers 0 and nothing changes.
    if (const int n = m_parcours.suivant()) {
        majProgression();
        LireMagneto(n);
    }
}

void frmMagneto::gauche_Click() {
    // This goes back to record 1 and reports the load-time count. With an empty file, the walk is
    // reset to 0 and only the bar is redrawn.
    if (NbEnreg > 0) {
        m_parcours.premier();
        m_etat.setStatus(
            QStringLiteral("Le fichier de sauvegarde contient %1 enregistrements.").arg(NbEnreg));
    } else {
        m_parcours.charger(0);
        m_etat.setStatus(QStringLiteral("Le fichier de sauvegarde est vide..."));
    }
    majProgression();
    if (NbEnreg > 0) LireMagneto(1);
}

void frmMagneto::droite_Click() {
    // The search starts after the record shown, not after the bar's value, and reads the file
    // again on every press.
    const int n = prochainePose(cheminMagneto(m_etat), m_affiche);
    // aller refuses a pose past the load-time count, so records added since loading are reported
    // as no other operation.
    if (n == 0 || m_parcours.aller(n) == 0) {
        m_etat.setStatus(QStringLiteral("Aucune autre opération dans ce fichier."));
        return;
    }
    majProgression();
    LireMagneto(n);
}

void frmMagneto::RecordPos_LostFocus() {
    bool ok = false;
    // Empty or non-numeric text leaves ok false; 0 is refused by aller.
    const int n = RecordPos->text().trimmed().toInt(&ok);
    if (ok && m_parcours.aller(n)) {
        majProgression();
        // A jump into the middle of an operation shows it as the pupil had it
        // then: the operation posed, and every answer given since.
        const int pose = posePrecedente(cheminMagneto(m_etat), n);
        // A jump to 12, with the last pose at 9, reads 9, 10, 11 and 12. With no pose before it,
        // only record n is read. Each read moves DateEnreg, so record n's gap is measured from
        // record n-1.
        for (int k = pose > 0 ? pose : n; k <= n; ++k)
            LireMagneto(k);
        return;
    }
    // A number outside the file: the box shows the record shown again.
    RecordPos->setText(m_affiche > 0 ? QString::number(m_affiche) : QStringLiteral("000"));
}

void frmMagneto::ouvrir_Click() {
    // The window is no longer kept on top while the dialog is open, so it cannot hide the dialog.
    garderDessus(false);
    const auto choisi = Dialogues::service().ouvrirFichier(
        this, QStringLiteral("Sélection du fichier de sauvegarder ..."), dossierProgramme(),
        QStringLiteral("Magneto DAT (*.mag)"));
    // A cancelled or blank choice keeps the current file. Any other choice replaces FichierMagneto
    // and reloads from record 1.
    if (choisi && !choisi->trimmed().isEmpty()) {
        m_etat.FichierMagneto = *choisi;
        Form_Load();
    }
    garderDessus(true);
}

void frmMagneto::changeEvent(QEvent* e) {
    // The window is named by its caption, which the replay changes.
    if (e->type() == QEvent::WindowTitleChange) setAccessibleName(windowTitle());
    QWidget::changeEvent(e);
}

void frmMagneto::closeEvent(QCloseEvent* e) {
    // m_ferme makes the restoring run once, even if a close event comes again.
    if (!m_ferme) {
        m_ferme = true;
        m_etat.setProjection(false);
        m_etat.setProjectionPossible(true);
        m_etat.setEnregistrementPossible(true);
        FermerExercices();
    }
    // The property is set on every close, including repeated ones.
    setProperty("decharge", true);
    e->accept();
}

} // namespace tv
