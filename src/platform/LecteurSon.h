#pragma once
#include <QString>

#include <memory>

namespace tv {

// Where sounds go. The program uses LecteurSon; tests install a fake that records
// what would have played.
class SortieSon {
public:
    virtual ~SortieSon() = default;
    // Starts playing the file without waiting for its end; a new file replaces the
    // one playing. Errors are ignored.
    virtual void jouer(const QString& chemin) = 0;
    virtual void arreter() {}
};

// The sound player over Qt Multimedia: one QMediaPlayer, created on the first
// sound so that a program that never plays anything never opens the audio
// device. Without a sound card or sound server it plays nothing, quietly.
class LecteurSon : public SortieSon {
public:
    LecteurSon();
    ~LecteurSon() override;
    void jouer(const QString& chemin) override;
    void arreter() override;
    // The file given to the player last (found without regard to letter case),
    // empty before the first sound.
    QString fichier() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tv
