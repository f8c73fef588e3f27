/*
 * Runs the login window in which a pupil picks his name: a three-stage animation, a looping tune
 * that a check box turns on or off and stores in the settings, and the names from the pupil file.
 * Picking a name reads its record, makes the animation hop, and after Timer1_1's two seconds moves
 * to stage 2. Ok shows stage 3, resolves the pick against the file as it is now and sets
 * EleveCourant; Timer1_2 then closes the window five seconds later. identifier shows the window
 * and waits in a local event loop until it closes or is destroyed.
 */
#include "frmLogin.h"

#include "core/Etat.h"
#include "platform/Dossier.h"
#include "platform/LecteurAnimation.h"
#include "platform/LecteurMidi.h"
#include "platform/Reglages.h"
#include "platform/SurveillanceFichier.h"
#include "pupils/model/FichierEleves.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tv {

namespace {
// The settings section that holds CheckSon and CheckEval.
const QString Propriete = QStringLiteral("Propriété");
// The animation's box: 3210 x 2175 twips.
constexpr int LargeurFilm = 214, HauteurFilm = 145;
} // namespace

frmLogin::frmLogin(Etat& etat, QWidget* parent) : FenetreEleves(etat, parent, 4200, 2820) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Identification ..."));

    // The animation sits in a box of its own, one pixel below its top, so that a
    // new selection can make it hop.
    auto* scene = new QWidget(this);
    // The box is one pixel taller than the film, so moving the film up one pixel, as Combo1_Click
    // does, stays inside it.
    scene->setFixedSize(LargeurFilm, HauteurFilm + 1);
    ShockwaveFlash1 = new LecteurAnimation(scene);
    ShockwaveFlash1->setObjectName(QStringLiteral("ShockwaveFlash1"));
    ShockwaveFlash1->setAccessibleName(QStringLiteral("Animation"));
    ShockwaveFlash1->setGeometry(0, m_hautInitial, LargeurFilm, HauteurFilm);
    ShockwaveFlash1->setBoucle(true);

    QFont grand = font();
    // The question is shown at 1.45 times the default size, and at least at 13 points.
    grand.setPointSizeF(qMax(13.0, grand.pointSizeF() * 1.45));
    grand.setBold(true);
    Text1 = new QLabel(QStringLiteral("Quel est ton nom ?"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setWordWrap(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(grand);
    Text1->setStyleSheet(QStringLiteral("color: #1e60a8;"));
    Text1->setTextInteractionFlags(Qt::NoTextInteraction);

    QFont liste = font();
    liste.setPointSizeF(qMax(12.0, liste.pointSizeF() * 1.3));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Quel est ton nom ?"));
    Combo1->setFont(liste);
    Combo1->setMinimumHeight(30);
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    Text1->setBuddy(Combo1);

    // The etched separator: a grey line above a white one.
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFixedHeight(1);
    Line1->setStyleSheet(QStringLiteral("background: #a0a0a0;"));
    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFixedHeight(1);
    Line2->setStyleSheet(QStringLiteral("background: #ffffff;"));

    CheckSon = new QCheckBox(QStringLiteral("&Activer le son"), this);
    CheckSon->setObjectName(QStringLiteral("CheckSon"));
    CheckSon->setAccessibleName(QStringLiteral("Activer le son"));
    connect(CheckSon, &QCheckBox::clicked, this, &frmLogin::CheckSon_Click);
    Command1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Ok"));
    Command1->setDefault(true);
    Command1->setFont(liste);
    Command1->setMinimumSize(72, 30);
    connect(Command1, &QPushButton::clicked, this, &frmLogin::Command1_Click);
    // A pupil who cannot use the mouse picks his name with the arrows and
    // confirms with Enter, wherever the focus is in the window.
    for (const int touche : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* entree = new QShortcut(QKeySequence(touche), this);
        // Enter works while the focus is anywhere in this window or its children.
        entree->setContext(Qt::WidgetWithChildrenShortcut);
        connect(entree, &QShortcut::activated, Command1, &QPushButton::click);
    }

    Timer1_1.setObjectName(QStringLiteral("Timer1_1"));
    // The intervals match the start calls below.
    Timer1_1.setInterval(2000);
    Timer1_2.setObjectName(QStringLiteral("Timer1_2"));
    Timer1_2.setInterval(5000);
    connect(&Timer1_1, &QTimer::timeout, this, [this] { Timer1_Timer(1); });
    connect(&Timer1_2, &QTimer::timeout, this, [this] { Timer1_Timer(2); });

    auto* bas = new QHBoxLayout;
    bas->addWidget(CheckSon);
    bas->addStretch();
    bas->addWidget(Command1);
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(6, 6, 6, 6);
    tout->setSpacing(5);
    tout->addWidget(scene, 0, Qt::AlignHCenter);
    tout->addWidget(Text1);
    tout->addWidget(Combo1);
    auto* trait = new QVBoxLayout;
    trait->setSpacing(0);
    trait->addWidget(Line1);
    trait->addWidget(Line2);
    tout->addLayout(trait);
    tout->addLayout(bas);
    fixerTaille();

    // Opening: the first stage, the tune, the names.
    montrerFilm(1, m_hautInitial);
    MediaPlayer1 = std::make_unique<LecteurMidi>();
    MediaPlayer1->ouvrir(CheminComplet(QStringLiteral("Signature.mid")));
    MediaPlayer1->setBoucle(true);
    // Only a stored value of 1 plays the tune; any other value, including none, pauses it.
    if (Reglages::lireEntier(Propriete, QStringLiteral("CheckSon")) == 1) {
        MediaPlayer1->play();
        m_son = true;
        CheckSon->setChecked(true);
    } else {
        MediaPlayer1->pause();
        m_son = false;
        CheckSon->setChecked(false);
    }
    // Row i holds record i + 1.
    Combo1->addItems(NomsEleves(etat));
    const int ec = etat.EleveCourant;
    if (Combo1->count() > 0) {
        // EleveCourant within 1..count selects its row, otherwise the first row is selected. For
        // example, EleveCourant 0 selects row 0, which reads record 1. Combo1_Click is called
        // directly because setCurrentIndex does not emit activated.
        Combo1->setCurrentIndex(ec >= 1 && ec <= Combo1->count() ? ec - 1 : 0);
        Combo1_Click();
    }
    // Another computer's addition or deletion shows here too; the pupil
    // picked stays picked.
    m_surveillance = new SurveillanceFichier(CheminComplet(etat.FichierEleves), this);
    connect(m_surveillance, &SurveillanceFichier::change, this, &frmLogin::relireEleves);
}

// The pick is kept by its text. A name no longer listed falls back to the first row, and an empty
// file leaves no row selected. The signals stay blocked, so m_choisi and EleveCourant are not
// changed here.
void frmLogin::relireEleves() {
    const QString choisi = Combo1->currentText();
    const QStringList noms = NomsEleves(m_etat);
    const QSignalBlocker bloque(Combo1);
    Combo1->clear();
    Combo1->addItems(noms);
    Combo1->setCurrentIndex(noms.isEmpty() ? -1 : qMax(0, int(noms.indexOf(choisi))));
}

frmLogin::~frmLogin() = default;

// The film's current offset inside its box.
int frmLogin::hautAnimation() const {
    return ShockwaveFlash1->y();
}

// The stage number picks the file, for example n = 2 plays myAnimation/Login2.gif.
void frmLogin::montrerFilm(int n, int haut) {
    m_etape = n;
    ShockwaveFlash1->move(0, haut);
    ShockwaveFlash1->setFichier(CheminComplet(QStringLiteral("myAnimation/Login%1.gif").arg(n)));
    ShockwaveFlash1->play();
}

// QPointer because the window can be destroyed before the loop starts. The loop runs only while
// the window is still visible, and either fermee or destroyed ends it.
void frmLogin::identifier(Etat& etat, QWidget* voisin) {
    QPointer<frmLogin> fenetre = new frmLogin(etat);
    QEventLoop boucle;
    connect(fenetre, &FenetreEleves::fermee, &boucle, &QEventLoop::quit);
    connect(fenetre, &QObject::destroyed, &boucle, &QEventLoop::quit);
    FenetreEleves::montrer(fenetre, voisin);
    if (fenetre && fenetre->isVisible()) boucle.exec();
}

// m_choisi keeps this read for Command1_Click's check. Restarting Timer1_1 makes stage 2 come two
// seconds after the latest pick, and the film moving up one pixel is the hop. With CheckEval 1 the
// pick becomes EleveCourant; otherwise EleveCourant is set to 0.
void frmLogin::Combo1_Click() {
    const int index = Combo1->currentIndex();
    if (index < 0) return;
    LireEleve(m_etat, index + 1);
    m_choisi = m_etat.myEleve;
    Timer1_1.start(2000);
    montrerFilm(1, m_hautInitial - 1);
    if (Reglages::lireEntier(Propriete, QStringLiteral("CheckEval")) == 1)
        m_etat.definirEleveCourant(index + 1);
    else
        m_etat.definirEleveCourant(0);
}

// Each timer stops when it fires, so each acts once per start.
void frmLogin::Timer1_Timer(int index) {
    if (index == 1) {
        Timer1_1.stop();
        montrerFilm(2, m_hautInitial);
    } else if (index == 2) {
        Timer1_2.stop();
        fermer();
    }
}

// Stopping Timer1_1 keeps stage 2 from replacing stage 3. With no row selected, n is 0 and
// EleveCourant becomes 0.
void frmLogin::Command1_Click() {
    Timer1_1.stop();
    Timer1_2.start(5000);
    montrerFilm(3, m_hautInitial);
    int n = Combo1->currentIndex() + 1;
    // The pupil picked is looked for in the file as it is now (another
    // computer may have deleted a pupil before it) by the record read when he
    // picked his name, never by the names alone, and read again: the buffer
    // may hold another pupil by now.
    if (n >= 1) {
        const QString choisi = Combo1->currentText();
        // The record read when the name was picked, when it is the name shown.
        const bool lu = choisi == m_choisi.Nom.trimmed() + u' ' + m_choisi.Prenom.trimmed();
        n = lu ? RetrouverEleve(m_etat, m_choisi, n) : RetrouverNomAffiche(m_etat, choisi, n);
        // The window stays open: the closing timer stops, the names are reloaded and the animation
        // goes back to stage 1.
        if (n == 0) {
            m_etat.setStatus("L'élève '" + choisi + "' n'est plus dans le fichier '" +
                             m_etat.FichierEleves + "' : choisis ton nom de nouveau.");
            Timer1_2.stop();
            relireEleves();
            montrerFilm(1, m_hautInitial);
            return;
        }
        // Read again so that m_etat.myEleve holds this pupil.
        LireEleve(m_etat, n);
    }
    m_etat.definirEleveCourant(n);
}

// The choice is stored as 1 or 0 and read back when the next login window opens.
void frmLogin::CheckSon_Click() {
    m_son = CheckSon->isChecked();
    if (m_son)
        MediaPlayer1->play();
    else
        MediaPlayer1->pause();
    Reglages::ecrire(Propriete, QStringLiteral("CheckSon"), qint64(m_son ? 1 : 0));
}

// Stopping both timers keeps Timer1_Timer from calling fermer on a window that is already closing.
void frmLogin::closeEvent(QCloseEvent* e) {
    Timer1_1.stop();
    Timer1_2.stop();
    ShockwaveFlash1->stop();
    if (MediaPlayer1) MediaPlayer1->stop();
    m_son = false;
    FenetreEleves::closeEvent(e);
}

} // namespace tv
