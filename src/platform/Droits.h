#pragma once
#include <QString>

namespace tv {

// The class folder may be shared by several accounts of one computer (a
// group-writable folder with the set-group-ID bit, so that new files take the
// folder's group) or mounted from the school's server for every account. A
// file or folder that the program creates or rewrites there must then be
// writable by every account that may write the folder, whatever the creating
// account's umask.
//
// Gives `chemin` (just created or rewritten) the rights its folder gives:
// read and write for the owner always; for the group when the folder is
// group-writable; for everyone when the folder is writable by everyone and
// has no sticky bit (a sticky folder such as /tmp is no class folder). A
// folder also gets the matching search bits, and the set-group-ID bit when
// its parent has it. Rights are only ever added, never taken away. False
// when the rights could not be set (the file belongs to another account).
bool suivreDroitsDossier(const QString& chemin);

} // namespace tv
