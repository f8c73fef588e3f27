#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace tv {

class Etat;
class ListeExercices;

// The list editor's save of `liste` to `chemin` when other computers share the
// program folder. When the file changed since the list was read, the teacher
// chooses: keep this list (the file is replaced), keep the other computer's
// list (the editor shows it, this one's changes go) or save this list under
// another name. When the file stays locked by another computer, nothing is
// written, the list stays in the editor and `statut` says to save again.
// `statut` also shows the waiting message. True when the editor's list and a
// file agree afterwards (saved, or the other list taken).
bool enregistrerListePartagee(QWidget* parent, Etat& etat, ListeExercices& liste,
                              const QString& chemin,
                              const std::function<void(const QString&)>& statut);

} // namespace tv
