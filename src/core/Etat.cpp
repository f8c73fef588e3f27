#include "Etat.h"

#include "platform/Ecrivain.h"

#include <QMetaMethod>
#include <QWidget>
#include <memory>

namespace tv {

Etat::Etat(QObject* parent) : QObject(parent) {
    // The writer of the recording says in the status line who keeps a file
    // locked while its records wait, and why a write failed. The end of a wait
    // clears only its own message.
    auto attente = std::make_shared<QString>();
    connect(&Ecrivain::instance(), &Ecrivain::message, this, [this, attente](const QString& texte) {
        if (!texte.isEmpty()) {
            *attente = texte.endsWith(QStringLiteral("Nouvel essai…")) ? texte : QString();
            setStatus(texte);
        } else if (!attente->isEmpty() && m_status == *attente) {
            attente->clear();
            setStatus({});
        }
    });
}

void Etat::definirEleveCourant(int n) {
    // A record number beyond the 16-bit value names nobody rather than wrapping
    // round to another pupil's number.
    if (n < -1 || n > 32767) n = -1;
    EleveCourant = qint16(n);
    if (n >= 0) ficheCourante = myEleve;
}

void Etat::setCaption(const QString& c) {
    if (c == m_caption) return;
    m_caption = c;
    Q_EMIT changed();
}

void Etat::demarrerEvaluation(bool marqueur) {
    m_caption = CaptionInitiale + " - [" + ficheCourante.Nom.trimmed() + " " +
                ficheCourante.Prenom.trimmed() + "]";
    m_eval = true;
    m_captionEval = QStringLiteral("&Fin d'évaluation...");
    m_outils = false;
    if (marqueur) m_marqueur = true;
    Q_EMIT changed();
}

void Etat::terminerEvaluation() {
    const QString bilan = avantFinEvaluation ? avantFinEvaluation() : QString();
    m_eval = false;
    m_captionEval = QStringLiteral("&Evaluation...");
    m_outils = true;
    m_caption = CaptionInitiale;
    m_status = bilan;
    m_marqueur = m_enreg;
    Q_EMIT statusChanged(m_status);
    Q_EMIT changed();
}

void Etat::setEnregistrement(bool on) {
    m_enreg = on;
    Q_EMIT changed();
}
void Etat::setEnregistrementPossible(bool on) {
    m_enregPossible = on;
    Q_EMIT changed();
}
void Etat::setProjection(bool on) {
    m_proj = on;
    Q_EMIT changed();
}
void Etat::setProjectionPossible(bool on) {
    m_projPossible = on;
    Q_EMIT changed();
}

void Etat::setStatus(const QString& texte) {
    m_status = texte;
    Q_EMIT statusChanged(texte);
}

void Etat::setRefusEnregistrement(const QString& texte) {
    if (m_refusEnreg == texte) return;
    m_refusEnreg = texte;
    Q_EMIT changed();
}

void Etat::setCaptionEnregistrement(const QString& c) {
    m_captionEnreg = c;
    Q_EMIT changed();
}

void Etat::afficherFenetre(QWidget* w) {
    if (!w) return;
    if (isSignalConnected(QMetaMethod::fromSignal(&Etat::fenetreDemandee)))
        Q_EMIT fenetreDemandee(w);
    else
        w->show();
}

void Etat::setMarqueur(bool on) {
    m_marqueur = on;
    Q_EMIT changed();
}

} // namespace tv
