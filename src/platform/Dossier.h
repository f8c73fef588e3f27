#pragma once
#include <QString>

namespace tv {

// The program folder (the class folder), where every data file lives: the
// first of --dossier, TRIVOLANDE_DIR, the account's choice and the
// administrator's default, else the executable's folder when it is writable,
// else the per-user data folder (DossierClasse.h says how and why). Read once,
// then kept for the run; created when it does not exist yet.
QString dossierProgramme();

// Forgets the folder found so far (tests change TRIVOLANDE_DIR between cases).
void oublierDossierProgramme();

// The path rule: a stored absolute form ("\\server\...", "C:\...", "/...") is kept
// as it is; every other path is joined to the program folder.
QString CheminComplet(const QString& chemin);

} // namespace tv
