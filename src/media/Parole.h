#pragma once
#include <QAbstractButton>
#include <QString>

#include <memory>

namespace tv {

// Where spoken instructions go. The program speaks through VoixFrancaise; tests
// install a double that notes what would have been said.
class SortieParole {
public:
    virtual ~SortieParole() = default;
    // Starts saying `texte` and returns at once; a new text replaces the one
    // being said. Without a voice it says nothing, quietly.
    virtual void dire(const QString& texte) = 0;
};

// The instructions in French over Qt TextToSpeech (speech-dispatcher with
// espeak-ng on Debian), a little slower than normal speech. The engine is
// started on the first text, in a thread of its own: starting speech-dispatcher
// can take seconds, or never end on a machine without sound, and the boards
// never wait for it. No engine or no French voice: nothing is said, nothing is
// reported. The environment variable TRIVOLANDE_PAROLE=0 keeps it silent (the
// tests set it).
class VoixFrancaise : public QObject, public SortieParole {
    Q_OBJECT
public:
    enum Etat { Arret, Demarrage, Prete, Parle, Muette };
    Q_ENUM(Etat)

    VoixFrancaise();
    ~VoixFrancaise() override;
    void dire(const QString& texte) override;
    // Where the engine is: not started, starting, ready, speaking, or silent for
    // good (no engine, no French voice, switched off).
    Etat etat() const;
    // The engine's name and voice once it is ready ("speechd", "French (France)").
    QString moteur() const;
    QString voix() const;

    // Speech rate given to the engine (-1 to 1, 0 being normal).
    static constexpr double Debit = -0.2;

Q_SIGNALS:
    void etatChange(tv::VoixFrancaise::Etat etat);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The output DireConsigne uses: a VoixFrancaise unless another was installed.
SortieParole& sortieParole();
// Installs `s` (not owned) as the output; nullptr puts the real voice back.
void installerSortieParole(SortieParole* s);

// Whether the boards speak: the exercise setting "Son" of section "Démarrage",
// the switch of the boards' sounds.
bool paroleActive();
// Says a board's instruction when paroleActive() and the text is not empty.
// Returns whether it was handed to the output.
bool DireConsigne(const QString& texte);

// The loudspeaker button of the boards (`Ecouter`): a drawn loudspeaker that
// says the instruction again. It never takes the keyboard focus, which stays
// with the board's own keys.
class BoutonParole : public QAbstractButton {
    Q_OBJECT
public:
    explicit BoutonParole(QWidget* parent);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace tv
