/*
 * Copies the pupil file to and from "Eleves.bak" in the program folder, asking before any existing
 * backup is replaced, and builds the menu caption from the backup's last-change date. Both
 * commands return a caption only when they reach a copy. A failed copy shows in Etat's status
 * line.
 */
#include "Sauvegarde.h"

#include "pupils/model/FichierEleves.h"

#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Reecriture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace tv {

namespace {

QString fichierSauvegarde() {
    return CheminComplet(QStringLiteral("Eleves.bak"));
}

QString questionEcraser(const QString& bak) {
    return QStringLiteral("Voulez-vous réellement écraser") + "\n" +
           QStringLiteral("l'ancienne sauvegarde datant") + "\n" + "du " +
           QFileInfo(bak).lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + " ?";
}

} // namespace

QString LegendeSauvegarde() {
    const QFileInfo bak(fichierSauvegarde());
    if (!bak.exists()) return QStringLiteral("&Sauvegarde (Néant)");
    return "&Sauvegarde (" + bak.lastModified().toString(QStringLiteral("dd/MM/yyyy")) + ")";
}

bool CopierFichier(const QString& source, const QString& cible) {
    const QDateTime date = QFileInfo(source).lastModified();
    // The date is read before the copy, so the source's own date goes onto the copy.
    if (!QFileInfo(source).isFile() || !copierFichierSur(source, cible)) return false;
    QFile copie(cible);
    // If the copy cannot be opened to set its date, it keeps whatever date the copy gave it, and
    // the result is still true.
    if (copie.open(QIODevice::ReadWrite) || copie.open(QIODevice::ReadOnly))
        copie.setFileTime(date, QFileDevice::FileModificationTime);
    return true;
}

std::optional<QString> Sauvegarder(Etat& etat, QWidget* parent) {
    const QString bak = fichierSauvegarde();
    const QString eleves = CheminComplet(etat.FichierEleves);
    // Replacing a backup needs a yes and ends with no "Sauvegarde terminée" message. A first
    // backup is made without a question, and that message follows it.
    if (QFileInfo::exists(bak)) {
        if (Dialogues::service().message(parent, questionEcraser(bak), Dialogues::Erreur,
                                         QStringLiteral("Sauvegarde..."),
                                         Dialogues::OuiNon) != Dialogues::RepOui)
            return std::nullopt;
        if (!CopierFichier(eleves, bak)) {
            etat.setStatus("Erreur de copie du fichier '" + etat.FichierEleves + "'");
            return std::nullopt;
        }
        return LegendeSauvegarde();
    }
    if (!CopierFichier(eleves, bak)) {
        etat.setStatus("Erreur de copie du fichier '" + etat.FichierEleves + "'");
        return std::nullopt;
    }
    Dialogues::service().message(parent, QStringLiteral("Sauvegarde terminée !"),
                                 Dialogues::Information, QStringLiteral("Sauvegarde ..."));
    return LegendeSauvegarde();
}

std::optional<QString> RecupererSauvegarde(Etat& etat, QWidget* parent) {
    const QString bak = fichierSauvegarde();
    if (!QFileInfo::exists(bak)) {
        Dialogues::service().message(parent, QStringLiteral("Il n'y a pas de sauvegarde !"),
                                     Dialogues::Erreur, QStringLiteral("Récupérer..."));
        return std::nullopt;
    }
    if (Dialogues::service().message(parent, questionEcraser(bak), Dialogues::Erreur,
                                     QStringLiteral("Récupérer..."),
                                     Dialogues::OuiNon) != Dialogues::RepOui)
        return std::nullopt;
    // The caption comes from the backup file's date, which is read here, before the lock is taken.
    const QString legende = LegendeSauvegarde();
    VerrouEleves verrou(etat);
    // If the lock cannot be taken, nothing is copied and the call returns nothing.
    if (!verrou.prendre(QStringLiteral("la sauvegarde n'a pas été récupérée. Essaie de nouveau "
                                       "dans un moment.")))
        return std::nullopt;
    // The pupil file is written only while the lock is held. A failed copy is reported in the
    // status line, but the caption is still returned.
    if (!CopierFichier(bak, CheminComplet(etat.FichierEleves)))
        etat.setStatus("Erreur de copie du fichier 'Eleves.bak'");
    return legende;
}

} // namespace tv
