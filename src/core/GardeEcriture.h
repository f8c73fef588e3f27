#pragma once
#include "platform/GardeFichiers.h"

#include <QString>

class QWidget;

namespace tv {

class Etat;

// The program's files as the shared state names them now.
FichiersProgramme fichiersProgramme(const Etat& etat);

// Empty when a file of kind `ecrit` may be written at `chemin` (a path as the
// user gave it or resolved with the path rule); otherwise why not, in French.
QString refusEcriture(const Etat& etat, GenreFichier ecrit, const QString& chemin);

// The check made before a write: on a refusal the reason goes into the status
// message and, with a window, into a message box titled `titre`; false is then
// returned and the caller writes nothing.
bool verifierEcriture(Etat& etat, GenreFichier ecrit, const QString& chemin,
                      QWidget* parent = nullptr, const QString& titre = {});

} // namespace tv
