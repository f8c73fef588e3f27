#pragma once
#include <QString>
#include <QStringList>

namespace tv {

// What a folder offered as the new class folder holds, seen from the class
// folder in use (`actuel`).
struct ExamenDossier {
    enum Genre {
        Vide,        // nothing in it: the class can be copied there, or a new one begun
        Classe,      // it holds a pupil file: that class can be used as it is
        Autre,       // files but no class: never mixed with a class
        MemeDossier, // the folder in use
        Impossible,  // not usable: `raison` says why
    };
    Genre genre = Impossible;
    int eleves = 0; // Classe: how many pupils its file holds
    QString raison; // Autre, MemeDossier, Impossible: the sentence shown
};
ExamenDossier examinerDossier(const QString& dossier, const QString& actuel);

// Copies the whole class of `source` (pupil file and its backups, photos,
// lists, series, figures, recordings, media, every other file and folder) into
// `cible`, which must be empty; lock files of a write under way are left out.
// Each file goes in through a temporary one and gets the rights `cible` gives
// (a shared folder's group). Every copy is then read back and compared byte
// for byte with its source. `source` is only ever read. On any failure every
// file and folder made in `cible` is removed again, `cible` is left empty as
// it was found, and `erreur` says what failed, in French.
bool copierClasse(const QString& source, const QString& cible, QString* erreur = nullptr,
                  QStringList* copies = nullptr);

} // namespace tv
