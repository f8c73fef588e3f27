#pragma once
#include <QString>

namespace tv {

// The kinds of the program's own files. A command that writes a file of one
// kind never writes it over a file of another kind: a list, a series, a
// figure, an export or a recording chosen in a dialog or named by a link can
// destroy the class file or another list otherwise.
enum class GenreFichier {
    Autre,          // a file of no kind of the program, or no file yet
    Eleves,         // the pupil file, its backups and its scratch file
    Liste,          // operations lists (".csv")
    Serie,          // series of figures (".exs") and their scratch files
    Figure,         // figure files (".sym", ".des")
    Export,         // exported marks or error profiles (".txt", ".exp")
    Enregistrement, // recordings (".mag", and the recording file in use)
    Reglages,       // the settings store's files
    Photo,          // pictures (".bmp", ".jpg", ".gif", ".png")
    Programme,      // the program itself
    Dossier,        // a folder
};

// The names the program gives its files at the moment, as stored (relative
// names are in the program folder).
struct FichiersProgramme {
    QString eleves = QStringLiteral("Eleves.dat");
    QString serie;
    QString magneto;
};

// The absolute path with every symbolic link resolved, also for a file that
// does not exist yet and for a link that leads to nothing (where a write would
// create the file it leads to).
QString cheminResolu(const QString& chemin);

// The kind of the file that `chemin` names once its links are resolved: first
// by the program's own names in the program folder (compared without regard to
// case), then by extension; another name of one of the program's files (a hard
// link) has that file's kind.
GenreFichier genreFichier(const QString& chemin, const FichiersProgramme& fichiers);

// What the file is, in French ("le fichier des élèves", "une liste
// d'opérations"...); empty for a file of no kind of the program.
QString natureFichier(const QString& chemin, const FichiersProgramme& fichiers);

// Empty when a file of kind `ecrit` may be written at `chemin`: the target is
// of that kind or of no kind of the program. Otherwise the French sentence that
// tells why nothing is written.
QString refusEcriture(GenreFichier ecrit, const QString& chemin, const FichiersProgramme& fichiers);

} // namespace tv
