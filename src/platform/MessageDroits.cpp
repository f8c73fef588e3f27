/*
 * Explains write failures caused by file rights. refuseParDroits checks with access(2), for the
 * process's real account, whether an existing regular file may be written or a missing file's
 * folder may take a new entry. messageDroits builds the French text for the same two cases, naming
 * the file, the account and, for an existing file, its owner and group.
 */
#include "MessageDroits.h"

#include "DossierClasse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tv {

static bool accessible(const QString& chemin, int mode) {
    return ::access(QFile::encodeName(chemin).constData(), mode) == 0;
}

bool refuseParDroits(const QString& chemin) {
    const QFileInfo fi(chemin);
    // An existing path that is not a regular file, such as a folder, is not counted as a rights
    // refusal.
    if (fi.exists()) return fi.isFile() && !accessible(chemin, W_OK);
    // Creating a file needs both write and search rights on the folder; a parent that is not a
    // folder gives false.
    return QFileInfo(fi.absolutePath()).isDir() && !accessible(fi.absolutePath(), W_OK | X_OK);
}

QString messageDroits(const QString& chemin) {
    const QFileInfo fi(chemin);
    const QString compte = nomCompte();
    if (!fi.exists()) {
        const QString dossier = QDir::toNativeSeparators(fi.absolutePath());
        return QStringLiteral("Le fichier « %1 » ne peut pas être créé : le compte « %2 » n'a pas "
                              "le droit d'écrire dans le dossier « %3 ». L'administrateur de "
                              "l'ordinateur doit rendre ce dossier modifiable par le groupe des "
                              "comptes de la classe (chgrp GROUPE, chmod g+ws ; aide, « Installer "
                              "dans une école »).")
            .arg(fi.fileName(), compte, dossier);
    }
    // The folder's group is the class's: the file should belong to it too.
    const QString groupeDossier = QFileInfo(fi.absolutePath()).group();
    // When the folder's group has no name, the command shown keeps the placeholder word instead.
    const QString groupe = groupeDossier.isEmpty() ? QStringLiteral("GROUPE") : groupeDossier;
    return QStringLiteral("Le fichier « %1 » ne peut pas être modifié par le compte « %2 » : ses "
                          "droits ne le permettent pas (propriétaire « %3 », groupe « %4 »). "
                          "L'administrateur de l'ordinateur doit le rendre modifiable par le "
                          "groupe de la classe (chgrp %5 ; chmod g+rw ; aide, « Installer dans "
                          "une école »).")
        .arg(QDir::toNativeSeparators(fi.absoluteFilePath()), compte, fi.owner(), fi.group(),
             groupe);
}

} // namespace tv
