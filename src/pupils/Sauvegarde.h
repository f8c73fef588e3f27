#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace tv {

class Etat;

// The user's backup of the pupil file, "Eleves.bak" in the program folder: the
// commands "&Sauvegarde" and "&Récupérer la sauvegarde" of the "&Elèves" menu.
// A copy keeps the last-change date of the file it copies and is written to a
// temporary file first, so that a failed copy never leaves half a file.

// "&Sauvegarde (DD/MM/YYYY)" with the backup's last-change date, or
// "&Sauvegarde (Néant)" when there is no backup.
QString LegendeSauvegarde();

// Backs the pupil file up, asking before replacing an earlier backup. Returns
// the new menu caption after a copy, nothing when no copy was made.
std::optional<QString> Sauvegarder(Etat& etat, QWidget* parent = nullptr);

// Restores the pupil file from the backup after a question. Returns the menu
// caption after a restore, nothing otherwise.
std::optional<QString> RecupererSauvegarde(Etat& etat, QWidget* parent = nullptr);

// Copies `source` over `cible` (through a temporary file) and gives the copy the
// source's last-change date. False when the copy could not be made; `cible` is
// then unchanged.
bool CopierFichier(const QString& source, const QString& cible);

} // namespace tv
