#pragma once
#include <QString>

// Small text helpers shared by the windows.
namespace tv {

// Splits at ";": first field into a, second into b, third into c, and all later
// characters except the ";" into d.
void DecoupeLigne(const QString& ligne, QString& a, QString& b, QString& c, QString& d);
// The n-th field (from 1) of `texte` split at ";"; the last field when n is larger.
QString ChampListe(int n, const QString& texte);
// Replaces every character below 32 or above 127 by a blank.
QString NettoieTexte(const QString& texte);
// The part after / before the last backslash (or slash); the whole text when there is none.
QString NomFichier(const QString& chemin);
QString Repertoire(const QString& chemin);

} // namespace tv
