#pragma once
#include <QString>

namespace tv {

// After a VerrouFichier on the data file `chemin` was refused: true when the
// lock can never be taken as things are (a folder holds the lock file's name,
// an abandoned lock this account may not remove), so that waiting and trying
// again would change nothing; its refusal says why and what to do.
bool verrouImpossible(const QString& chemin);

} // namespace tv
