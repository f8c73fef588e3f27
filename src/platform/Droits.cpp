/*
 * Works out the rights a path should get from its parent folder's mode bits and adds them with
 * chmod. Each call makes one lstat, one stat and at most one chmod.
 */
#include "platform/Droits.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace tv {

bool suivreDroitsDossier(const QString& chemin) {
    const QByteArray cible = QFile::encodeName(chemin);
    const QByteArray parent = QFile::encodeName(QFileInfo(chemin).absolutePath());
    struct stat lui {}, dossier {};
    // lstat is used so that a symbolic link is refused, because chmod would change the link's
    // target instead.
    if (::lstat(cible.constData(), &lui) != 0 || S_ISLNK(lui.st_mode)) return false;
    if (::stat(parent.constData(), &dossier) != 0) return false;

    const bool estDossier = S_ISDIR(lui.st_mode);
    mode_t voulu = S_IRUSR | S_IWUSR;
    if (dossier.st_mode & S_IWGRP) voulu |= S_IRGRP | S_IWGRP;
    if ((dossier.st_mode & S_IWOTH) && !(dossier.st_mode & S_ISVTX)) voulu |= S_IROTH | S_IWOTH;
    if (estDossier) {
        if (voulu & S_IRUSR) voulu |= S_IXUSR;
        if (voulu & S_IRGRP) voulu |= S_IXGRP;
        if (voulu & S_IROTH) voulu |= S_IXOTH;
        if (dossier.st_mode & S_ISGID) voulu |= S_ISGID;
    }
    // Example: a 0600 file in a 02775 folder gets 0660. When every wanted bit is already set, no
    // chmod is made.
    const mode_t actuel = lui.st_mode & 07777;
    const mode_t nouveau = actuel | voulu;
    if (nouveau == actuel) return true;
    return ::chmod(cible.constData(), nouveau) == 0;
}

} // namespace tv
