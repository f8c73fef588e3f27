/*
 * Guards the teacher's commands behind a password whose hash is kept in a file next to the pupil
 * file, and the existence of that file decides whether protection is on. ouvrir asks for and
 * checks the password, then keeps the space open while input keeps coming. An event filter on the
 * whole application notes that input, and a 30-second timer locks the space once DelaiInactivite
 * passes without any. Failed tries lengthen the wait before the next one. Setting or removing the
 * password rewrites or deletes the hash file, and changed() tells the windows so they can redraw
 * the padlock.
 */
#include "core/EspaceMaitre.h"

#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Droits.h"
#include "platform/MotDePasse.h"
#include "platform/Reecriture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace tv {

namespace {

// Everything that changes the class's files or settings, or shows another
// pupil's work. One line per command.
const QStringList Gardees = {
    // The pupil file's administration.
    QStringLiteral("mnuNouvelEleve"),
    QStringLiteral("mnuModifierEleve"),
    QStringLiteral("mnuSupprimerEleve"),
    QStringLiteral("mnuSauvegarde"),
    QStringLiteral("mnuRecupEleve"),
    QStringLiteral("ReinitialiserEleves"), // the result card's "RAZ"
    QStringLiteral("ChoisirEleve"),        // another pupil's card, progression or profile
    // Properties and exercise parameters.
    QStringLiteral("mnuPropriete"),
    QStringLiteral("mnuParam"),
    QStringLiteral("mnuImportParam"),
    QStringLiteral("mnuExportParam"),
    // The lists, figures and series the teacher prepares.
    QStringLiteral("mnuLoadExercices"),
    QStringLiteral("mnuExercices"),
    QStringLiteral("mnuEditFigure"),
    QStringLiteral("mnuGestExo"),
    // Evaluation, marks statistics and export.
    QStringLiteral("mnuEval"),
    QStringLiteral("mnuExport"),
    QStringLiteral("mnuTableauClasse"), // every pupil's skills
    // The class's recordings: replaying them, and starting a new one over them.
    QStringLiteral("mnuOuvrir"),
    QStringLiteral("mnuSauvegarder"),
    QStringLiteral("OuvrirEnregistrement"), // another recording in the error profile
    QStringLiteral("ExporterProfil"),
    // Printing and exporting on paper.
    QStringLiteral("Imprimer"),
};

// The time in milliseconds since the first call, taken from one static timer. All activity stamps
// and waits are measured on it.
qint64 horlogeMonotone() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

const QString Titre = QStringLiteral("Espace du maître...");

// The singular is used for 1 and the plural from 2.
QString secondes(int n) {
    return n > 1 ? QStringLiteral("%1 secondes").arg(n) : QStringLiteral("%1 seconde").arg(n);
}

} // namespace

const QStringList& EspaceMaitre::commandesGardees() {
    return Gardees;
}

bool EspaceMaitre::estGardee(const QString& commande) {
    // The match is exact and case-sensitive; any command not in the list runs without a password.
    return Gardees.contains(commande);
}

QIcon EspaceMaitre::cadenas(bool ouvert) {
    QIcon icone;
    // Each size is drawn in the same 32-unit coordinates, scaled down.
    for (const int n : {16, 24, 32, 48}) {
        QPixmap pm(n, n);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(n / 32.0, n / 32.0);
        // The shackle: raised and turned aside when open.
        QPainterPath anse;
        // When open, the shackle moves 7 units right and 2 units up, and its right leg stops at 11
        // instead of 15, short of the body, which starts at 14.
        const qreal dx = ouvert ? 7 : 0, haut = ouvert ? 2 : 4;
        anse.moveTo(10 + dx, 15);
        anse.lineTo(10 + dx, haut + 6);
        // Sweeping -180 degrees from 180 draws the top half of a circle 12 units across.
        anse.arcTo(QRectF(10 + dx, haut, 12, 12), 180, -180);
        anse.lineTo(22 + dx, ouvert ? 11 : 15);
        p.setPen(QPen(QColor(0x5a, 0x5a, 0x66), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(anse);
        // The body, gold, with its keyhole.
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1.5));
        // Green when open, gold when closed.
        p.setBrush(ouvert ? QColor(0x7c, 0xc5, 0x76) : QColor(0xf2, 0xb1, 0x2b));
        p.drawRoundedRect(QRectF(6, 14, 20, 15), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x2a, 0x10));
        p.drawEllipse(QPointF(16, 20), 2.4, 2.4);
        p.drawRect(QRectF(15, 21, 2, 5));
        p.end();
        icone.addPixmap(pm);
    }
    return icone;
}

QIcon EspaceMaitre::iconeCommande() const {
    // No password file means no padlock at all.
    if (!m_protege) return {};
    // The two icons are drawn once per process, at the first call.
    static const QIcon ferme = cadenas(false), ouvert = cadenas(true);
    return m_ouvert ? ouvert : ferme;
}

bool EspaceMaitre::eleveIdentifie(const Etat& etat) {
    // A pupil counts as identified when either the name or the first name is non-blank after
    // trimming.
    return !etat.ficheCourante.Nom.trimmed().isEmpty() ||
           !etat.ficheCourante.Prenom.trimmed().isEmpty();
}

EspaceMaitre& EspaceMaitre::de(Etat& etat) {
    // There is one instance per Etat, found by its object name among Etat's direct children.
    // Otherwise a new one is made, owned by Etat, and its constructor sets that name so the next
    // call finds it.
    auto* e =
        etat.findChild<EspaceMaitre*>(QStringLiteral("EspaceMaitre"), Qt::FindDirectChildrenOnly);
    return e ? *e : *new EspaceMaitre(etat);
}

EspaceMaitre::EspaceMaitre(Etat& etat) : QObject(&etat), m_etat(etat) {
    setObjectName(QStringLiteral("EspaceMaitre"));
    // Every time reading goes through this function pointer, including the waits and the
    // inactivity check.
    horloge = &horlogeMonotone;
    TimerVerrou.setObjectName(QStringLiteral("TimerVerrou"));
    // The lock comes at the first tick after DelaiInactivite has passed, so up to 30 seconds late;
    // ouvrir checks again on its own.
    TimerVerrou.setInterval(30000);
    connect(&TimerVerrou, &QTimer::timeout, this, &EspaceMaitre::TimerVerrou_Timer);
    // The filter is on the whole application, so input in any window counts as activity.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    actualiser();
}

QString EspaceMaitre::cheminFichier() const {
    // The hash file sits in the same folder as the pupil file.
    return QFileInfo(CheminComplet(m_etat.FichierEleves)).absolutePath() + QLatin1Char('/') +
           nomFichier();
}

void EspaceMaitre::actualiser() {
    const bool protege = QFileInfo::exists(cheminFichier());
    // changed() is only emitted when protection actually changes.
    if (protege == m_protege) return;
    m_protege = protege;
    if (!protege) {
        // Once the file is gone the space cannot stay open, so it closes and its timer stops.
        m_ouvert = false;
        TimerVerrou.stop();
    }
    Q_EMIT changed();
}

bool EspaceMaitre::eventFilter(QObject* objet, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // Activity is noted only while the space is open; the event then goes on to the base
        // filter as usual.
        if (m_ouvert) activite();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objet, e);
}

void EspaceMaitre::activite() {
    m_derniereActivite = horloge();
}

void EspaceMaitre::TimerVerrou_Timer() {
    if (m_ouvert && horloge() - m_derniereActivite >= DelaiInactivite) verrouiller();
}

int EspaceMaitre::attenteApresEchecs(int echecs) {
    if (echecs <= 0) return 0;
    // One failure waits 1 s, then 2, 4, 8 and 16 s; from the sixth failure on the wait is 30 s,
    // which also keeps the shift small.
    return echecs > 5 ? 30 : std::min(30, 1 << (echecs - 1));
}

int EspaceMaitre::attenteRestante() const {
    const qint64 reste = m_prochainEssai - horloge();
    // Rounded up, so 1 ms left shows as 1 second and a running wait never reads 0.
    return reste <= 0 ? 0 : int((reste + 999) / 1000);
}

bool EspaceMaitre::verifier(QWidget* parent, const QString& invite) {
    // While the wait runs, no password is asked and the failure count does not grow.
    if (const int reste = attenteRestante()) {
        Dialogues::service().message(
            parent,
            QStringLiteral("Attendez encore %1 avant un nouvel essai du mot de passe.")
                .arg(secondes(reste)),
            Dialogues::Avertissement, Titre);
        return false;
    }
    const std::optional<QString> mdp = Dialogues::service().motDePasse(parent, invite, Titre);
    // Cancelling gives false but is not counted as a failure.
    if (!mdp) return false;
    QFile f(cheminFichier());
    // The hash is read again at each try: another computer may have changed it.
    const QByteArray hache = f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
    if (verifierMotDePasse(hache, *mdp)) {
        // A right password clears both the failure count and the wait.
        m_echecs = 0;
        m_prochainEssai = 0;
        return true;
    }
    ++m_echecs;
    const int attente = attenteApresEchecs(m_echecs);
    // The wait is counted from this failure.
    m_prochainEssai = horloge() + qint64(attente) * 1000;
    Dialogues::service().message(
        parent,
        QStringLiteral("Mot de passe incorrect.\nVous pourrez essayer à nouveau dans %1.")
            .arg(secondes(attente)),
        Dialogues::Erreur, Titre);
    return false;
}

bool EspaceMaitre::ouvrir(QWidget* parent) {
    // When the space is already open, the inactivity check runs now; if the space is still open,
    // the call counts as activity and no password is asked.
    if (m_ouvert) {
        // Ten minutes without input close it, even before the timer says so.
        TimerVerrou_Timer();
        if (m_ouvert) {
            activite();
            return true;
        }
    }
    // The file is checked again, so a password set or removed from another computer takes effect
    // here.
    actualiser();
    // Without a password file, every command is allowed.
    if (!m_protege) return true;
    if (!verifier(parent, QStringLiteral("Cette fonction est réservée au maître.\n"
                                         "Mot de passe du maître :")))
        return false;
    m_ouvert = true;
    activite();
    TimerVerrou.start();
    Q_EMIT changed();
    return true;
}

bool EspaceMaitre::autoriser(const QString& commande, QWidget* parent) {
    if (!estGardee(commande)) return true;
    return ouvrir(parent);
}

void EspaceMaitre::verrouiller() {
    // The timer is stopped even when the space was already locked.
    TimerVerrou.stop();
    if (!m_ouvert) return;
    m_ouvert = false;
    Q_EMIT changed();
}

bool EspaceMaitre::ecrireHache(const QByteArray& hache, QWidget* parent) {
    const QString chemin = cheminFichier();
    // An empty hash is refused; otherwise the hash is written followed by a newline.
    if (hache.isEmpty() || !reecrireFichier(chemin, hache + '\n')) {
        Dialogues::service().message(
            parent, QStringLiteral("Impossible d'écrire le fichier '%1'.").arg(chemin),
            Dialogues::Erreur, Titre);
        return false;
    }
    // Every account of the class reads it.
    suivreDroitsDossier(chemin);
    return true;
}

bool EspaceMaitre::definirMotDePasse(QWidget* parent) {
    actualiser();
    // Changing an existing password needs the current one; setting the first one does not.
    if (m_protege && !verifier(parent, QStringLiteral("Mot de passe actuel du maître :")))
        return false;
    Dialogues& d = Dialogues::service();
    const auto premier =
        d.motDePasse(parent, QStringLiteral("Nouveau mot de passe du maître :"), Titre);
    if (!premier) return false;
    // A password shorter than 4 characters is refused before the second prompt.
    if (premier->size() < 4) {
        d.message(parent, QStringLiteral("Le mot de passe doit compter au moins 4 caractères."),
                  Dialogues::Avertissement, Titre);
        return false;
    }
    const auto second = d.motDePasse(
        parent, QStringLiteral("Tapez une seconde fois le nouveau mot de passe :"), Titre);
    if (!second) return false;
    // When the two entries differ, nothing is written and the old password stays.
    if (*second != *premier) {
        d.message(parent,
                  QStringLiteral("Les deux mots de passe tapés sont différents.\n"
                                 "Le mot de passe n'a pas été changé."),
                  Dialogues::Avertissement, Titre);
        return false;
    }
    if (!ecrireHache(hacherMotDePasse(*premier), parent)) return false;
    // The one who just set it is the teacher: the space is open.
    m_protege = true;
    m_ouvert = true;
    activite();
    TimerVerrou.start();
    Q_EMIT changed();
    return true;
}

bool EspaceMaitre::retirerMotDePasse(QWidget* parent) {
    actualiser();
    if (!m_protege) return true;
    if (!verifier(parent, QStringLiteral("Mot de passe actuel du maître :"))) return false;
    // The current password is needed first; if the file cannot be deleted, protection stays on.
    if (!QFile::remove(cheminFichier())) {
        Dialogues::service().message(
            parent, QStringLiteral("Impossible de supprimer le fichier '%1'.").arg(cheminFichier()),
            Dialogues::Erreur, Titre);
        return false;
    }
    // actualiser now finds the file gone, closes the space, stops the timer and emits changed().
    actualiser();
    return true;
}

} // namespace tv
