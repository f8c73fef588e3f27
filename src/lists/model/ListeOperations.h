#pragma once
#include "core/Modules.h"
#include "platform/GardeFichiers.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tv {

class ListeImposee;

// One operation of a list file: its name ("Addition"... or a symbol such as
// "+" or ":"), its two values as decimal texts, and a free comment.
struct EntreeOperation {
    QString nom;
    QString valeur1;
    QString valeur2;
    QString commentaire;
    bool operator==(const EntreeOperation&) const = default;
};

// The kind's name, "Addition" to "Division"; empty for another kind.
QString nomGenre(int genre);
// The kind's symbol as the edit panel writes it: "+", "-", "*", ":".
QString symboleGenre(int genre);

// The standard list: "operations.csv" in the program folder, whatever the
// current folder is.
QString cheminOperations();

// A list file: Windows-1252 text, one entry a line, "nom;valeur1;valeur2;commentaire"
// ended by CR LF. A line is split with DecoupeLigne: further ";" of the comment are
// dropped, missing fields are empty, nothing is trimmed.
EntreeOperation lireLigneOperation(const QString& ligne);
QByteArray ligneOperation(const EntreeOperation& e); // with its CR LF
QList<EntreeOperation> decoderListe(const QByteArray& octets);
QByteArray encoderListe(const QList<EntreeOperation>& entrees);

// Reads a list file; nothing when it cannot be opened or read.
std::optional<QList<EntreeOperation>> lireListe(const QString& chemin);
// Replaces the file's content in one rewrite (Reecriture); false (the old file
// untouched) when it cannot be written, or when it is a file of another kind of
// the program (the pupil file, a series... links resolved, `fichiers` naming
// the program's files in use).
bool ecrireListe(const QString& chemin, const QList<EntreeOperation>& entrees,
                 const FichiersProgramme& fichiers = {});

// The main menu's import: the file's entries into `liste` (name, values, the
// comment in position 3), then `liste` written to "operations.csv". False when the
// file cannot be read (the list untouched) or the standard list not written.
bool importerListe(const QString& chemin, ListeImposee& liste);
// Loads "operations.csv" for an evaluation: name and values, "0" in positions 3
// to 8, the first row selected. False (the list untouched) when the file cannot
// be read.
bool chargerListeEval(ListeImposee& liste, const QString& chemin = cheminOperations());

} // namespace tv
