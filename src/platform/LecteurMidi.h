#pragma once
#include <QString>

#include <memory>

namespace tv {

// The tune player over FluidSynth with a General MIDI soundfont from the usual
// places. Without a soundfont or an audio device it stays silent and says nothing:
// every operation then does nothing.
class LecteurMidi {
public:
    LecteurMidi();
    ~LecteurMidi();
    LecteurMidi(const LecteurMidi&) = delete;
    LecteurMidi& operator=(const LecteurMidi&) = delete;

    // Takes the file to play (stops the previous one). False when it cannot be read.
    bool ouvrir(const QString& chemin);
    QString fichier() const { return m_fichier; }
    // Starts the tune, or goes on from where it was paused.
    void play();
    // Stops the sound and keeps the place.
    void pause();
    // Stops the sound and goes back to the start.
    void stop();
    bool enLecture() const;
    // Plays the tune again and again.
    void setBoucle(bool on);

    // A synthesizer with a soundfont and an audio driver could be made.
    bool disponible() const;

    // The first General MIDI soundfont found at the usual places (empty if none).
    static QString soundfont();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_fichier;
};

} // namespace tv
