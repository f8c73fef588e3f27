#pragma once
#include <QList>
#include <QString>

class QWidget;

// The program's loaded windows: the main window (position 0) and every window
// made with an objectName starting with "frm" (its design name), shown in the MDI
// area or on its own. Its tag is the dynamic property "tag" (the boards carry
// "Form1"). A closed window is marked unloaded (property "decharge") at once.
namespace tv {

QList<QWidget*> FeuillesChargees();
// Position of the first window whose name equals `nom` or whose tag, outer blanks
// removed, equals it; 0 when there is none.
int IndexFeuille(const QString& nom);
// The loaded window of that name or tag, or nullptr.
QWidget* Feuille(const QString& nom);
// Closes every loaded board (tag "Form1").
void FermerExercices();
// Closes a window shown in the main window's MDI area (its frame with it) or alone.
void FermerFeuille(QWidget* w);

} // namespace tv
