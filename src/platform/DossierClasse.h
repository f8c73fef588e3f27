#pragma once
#include <QString>

namespace tv {

// The class folder ("dossier de la classe") is the program folder of
// Dossier.h: dossierProgramme() gives it. The first of these that is set
// decides which folder it is:
//   1. the command line: --dossier DOSSIER;
//   2. the environment variable TRIVOLANDE_DIR;
//   3. the user's choice, made in the Properties window (settings store,
//      section "Classe", key "Dossier", of this account only);
//   4. the administrator's default for every account: the same key in
//      Trivolande/Trivolande.conf of the system configuration folders
//      (XDG_CONFIG_DIRS, /etc/xdg when unset), the first file that names one;
//   5. the executable's folder when it is writable and the program is not
//      installed, else the per-user data folder.
enum class OrigineDossier { LigneCommande, Environnement, Utilisateur, Administrateur, Defaut };

struct ChoixDossier {
    QString dossier; // absolute, cleaned
    OrigineDossier origine = OrigineDossier::Defaut;
};

// Why the folder is used, in French ("choisi par l'administrateur", "donné
// sur la ligne de commande (--dossier)"...).
QString texteOrigine(OrigineDossier origine);

// The --dossier value of this run (Main sets it before the folder is read).
void definirDossierLigneCommande(const QString& dossier);

// The user's choice, empty when none; writing an empty one forgets it. False
// when the settings store could not be written.
QString dossierUtilisateur();
bool enregistrerDossierUtilisateur(const QString& dossier);
// The administrator's default, empty when none; `fichier` receives the file
// that sets it.
QString dossierAdministrateur(QString* fichier = nullptr);

// Which folder the rules above give now (nothing is created nor kept).
ChoixDossier choixDossierClasse();

// Why the folder in use (dossierProgramme()) is used.
OrigineDossier origineDossierProgramme();

// From now on the class folder of this run is `dossier` (a change of folder
// made in the Properties window, or the folder chosen at start-up).
void changerDossierProgramme(const QString& dossier, OrigineDossier origine);

// Empty when this account can keep a class in `dossier` (created when absent);
// otherwise why not, in plain French, naming the folder and the account.
QString refusDossierClasse(const QString& dossier);

// Creates `dossier` and the missing folders above it, each given the rights
// its parent gives (a folder made inside a shared class folder is shared
// too). True when the folder exists afterwards.
bool creerChemin(const QString& dossier);

// The name of the account the program runs under.
QString nomCompte();

} // namespace tv
