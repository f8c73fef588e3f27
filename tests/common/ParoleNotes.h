#pragma once
// A speech output for tests: notes what the boards would have said.
#include "media/Parole.h"

#include <QStringList>

namespace tv::test {

class ParoleNotes : public SortieParole {
public:
    QStringList dits;
    void dire(const QString& texte) override { dits << texte; }
};

} // namespace tv::test
