#pragma once
#include <QString>

namespace tv {

// True when this account may not write `chemin` because of the rights it has
// there: the file exists and this account may not write it, or it does not
// exist yet and this account may not add a file to its folder.
bool refuseParDroits(const QString& chemin);

// The message shown when a file cannot be written because of its rights: it
// names the file, the account and what the administrator should do.
QString messageDroits(const QString& chemin);

} // namespace tv
