#include "CommandeEnregistrement.h"

#include "core/Aides.h"
#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "platform/Ecrivain.h"
#include "platform/Verrou.h"
#include "recorder/FichierMagneto.h"

#include <QFile>
#include <QFileInfo>

namespace tv {

CommandeEnregistrement::CommandeEnregistrement(Etat& etat, QWidget* parent)
    : m_etat(etat), m_parent(parent) {}

void CommandeEnregistrement::executer() {
    // Nothing but a recording file is ever emptied or written: another file of
    // the program named as the recording file is refused before any question.
    if (!m_etat.enregistrement() &&
        !verifierMagneto(m_etat, QStringLiteral("l'enregistrement n'a pas commencé."))) {
        m_etat.setRefusEnregistrement(m_etat.status());
        return;
    }

    // 1. and 2. A new recording starts a new file.
    const QString chemin = cheminMagneto(m_etat);
    Ecrivain::instance().attendre(); // the last session's records are all in
    const QFileInfo fichier(chemin);
    const qint64 longueur = fichier.isFile() ? fichier.size() : 0;
    if (longueur > 0 && !m_etat.enregistrement()) {
        if (m_etat.LigneProgramme || m_etat.DernierArgument == 0) {
            // The question names the file that will be emptied.
            const QString texte = QStringLiteral("Voulez-vous ré-utiliser le") + "\n" +
                                  QStringLiteral("fichier '") + NomFichier(m_etat.FichierMagneto) +
                                  QStringLiteral("' actuel ?");
            const auto r = Dialogues::service().message(m_parent, texte, Dialogues::Question,
                                                        QStringLiteral("Enregistrement..."),
                                                        Dialogues::OuiNon);
            if (r != Dialogues::RepOui) {
                m_etat.setStatus(QStringLiteral("Enregistrement annulé."));
                return;
            }
        }
        // Another computer sharing the program folder may be appending to the
        // file: it is emptied under the lock that its appends take, so that no
        // record of theirs is cut in half nor written into the emptied file
        // before the new session starts. The lock is taken after the question,
        // never across it.
        VerrouFichier verrou(chemin, [this](const QString& m) {
            if (!m.isEmpty()) m_etat.setStatus(m);
        });
        if (!verrou.prendre()) {
            m_etat.setStatus(verrou.refus() +
                             QStringLiteral(" : l'enregistrement n'a pas commencé. Essaie de "
                                            "nouveau dans un moment."));
            return;
        }
        // A file that cannot be emptied must not receive a second session after
        // the first one: the recording does not start.
        if (!QFile::remove(chemin) && QFileInfo::exists(chemin)) {
            m_etat.setStatus(QStringLiteral("Impossible d'effacer le fichier '") +
                             NomFichier(m_etat.FichierMagneto) +
                             QStringLiteral("' : l'enregistrement n'a pas commencé."));
            return;
        }
    }

    // 3.
    if (m_etat.enregistrement()) {
        m_etat.setMarqueur(false);
        m_etat.setStatus(QStringLiteral("Fin de l'enregistrement..."));
        m_etat.setCaptionEnregistrement(QStringLiteral("Enregistrer une session"));
        m_etat.setProjectionPossible(true);
        m_etat.setEnregistrement(false);
    } else {
        m_etat.setMarqueur(true);
        m_etat.setStatus(QStringLiteral("Début de l'enregistrement..."));
        m_etat.setCaptionEnregistrement(QStringLiteral("Arrêter ..."));
        m_etat.setProjectionPossible(false);
        m_etat.setEnregistrement(true);
        m_etat.setRefusEnregistrement(QString());
    }
    // 4.
    m_etat.setEnregistrementPossible(true);
}

} // namespace tv
