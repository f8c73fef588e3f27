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

    // 1. and 2. A recording on a file that already holds sessions continues
    // it (the records are appended) or starts it again (the file emptied,
    // once the teacher has confirmed what goes with it).
    const QString chemin = cheminMagneto(m_etat);
    Ecrivain::instance().attendre(); // the last session's records are all in
    const QFileInfo fichier(chemin);
    const qint64 longueur = fichier.isFile() ? fichier.size() : 0;
    bool vider = longueur > 0 && !m_etat.enregistrement();
    if (vider && (m_etat.LigneProgramme || m_etat.DernierArgument == 0)) {
        const QString nom = NomFichier(m_etat.FichierMagneto);
        const QString titre = QStringLiteral("Enregistrement...");
        Dialogues& dlg = Dialogues::service();
        const int r = dlg.choix(
            m_parent,
            QStringLiteral("Le fichier d'enregistrement '%1' contient déjà des séances "
                           "enregistrées.\n\nContinuer : la nouvelle séance s'ajoute à la "
                           "suite des autres.\nRecommencer à zéro : le fichier est vidé "
                           "avant la nouvelle séance.")
                .arg(nom),
            Dialogues::Question, titre,
            {QStringLiteral("Continuer"), QStringLiteral("Recommencer à zéro"),
             QStringLiteral("Annuler")});
        if (r == 0) {
            vider = false;
        } else if (r == 1) {
            const auto ok = dlg.message(
                m_parent,
                QStringLiteral("Recommencer vide le fichier '%1' : les séances déjà "
                               "enregistrées ne pourront plus être rejouées, et le profil "
                               "d'erreurs lu dans ces séances (avec les exercices ciblés qui "
                               "s'en servent) sera perdu.\nL'historique de la classe est "
                               "gardé.\n\nVider le fichier et recommencer ?")
                    .arg(nom),
                Dialogues::Avertissement, titre, Dialogues::OuiNon);
            if (ok != Dialogues::RepOui) {
                m_etat.setStatus(QStringLiteral("Enregistrement annulé."));
                return;
            }
        } else {
            m_etat.setStatus(QStringLiteral("Enregistrement annulé."));
            return;
        }
    }
    if (vider) {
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
