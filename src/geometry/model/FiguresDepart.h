#pragma once
#include <QStringList>

namespace tv {

// The starter geometry files that travel inside the program: the series
// "Geometrie.exs" and one library figure (".sym") per figure of it.
// Relative paths in the program folder.
QStringList FiguresDepart();

// Writes the starter files into the program folder on the first start: each
// only when no file of that name is there (a teacher's own series or figure is
// never replaced), then stores 1 in Propriété/CheckGeometrie so that a file the
// teacher deleted later stays deleted. Returns the number of files written.
int ExtraireFiguresDepart();

} // namespace tv
