#pragma once

class QWidget;

namespace tv {

class Etat;

// The recording command behind "&Enregistrer une session" (mnuSauvegarder),
// also run by the start-up switch /E and by the end of a timed session. Starting
// over a recording file that is not empty begins a new file: after asking
// whether to re-use it when the program was started with its own command line
// or a one-token start-up line, without asking otherwise. The command keeps its
// state in Etat: the menu's check mark (enregistrement), its caption, the
// recording picture of the status panel (marqueur), the status text, and
// mnuOuvrir, disabled while recording.
class CommandeEnregistrement {
public:
    explicit CommandeEnregistrement(Etat& etat, QWidget* parent = nullptr);
    void executer();

private:
    Etat& m_etat;
    QWidget* m_parent;
};

} // namespace tv
