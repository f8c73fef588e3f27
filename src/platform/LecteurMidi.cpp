#include "LecteurMidi.h"

#include <QDir>
#include <QFileInfo>

#include <fluidsynth.h>

namespace tv {

namespace {

void muet(int, const char*, void*) {}

// FluidSynth writes its warnings (no audio device, no soundfont) on the terminal;
// the program says nothing about a missing tune.
void taireFluidsynth() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    for (int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(niveau, muet, nullptr);
}

struct Recherche {
    const char* nom;
    bool trouve = false;
};

void comparerOption(void* donnees, const char*, const char* option) {
    auto* r = static_cast<Recherche*>(donnees);
    if (qstrcmp(r->nom, option) == 0) r->trouve = true;
}

// The audio driver `nom` is built into this FluidSynth.
bool pilotePresent(fluid_settings_t* reglages, const char* nom) {
    Recherche r{nom};
    fluid_settings_foreach_option(reglages, "audio.driver", &r, comparerOption);
    return r.trouve;
}

} // namespace

// The synthesizer and its audio driver are made on the first play, so that a
// window that only pauses its tune never opens the audio device.
struct LecteurMidi::Impl {
    fluid_settings_t* reglages = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* pilote = nullptr;
    fluid_player_t* lecteur = nullptr;
    bool essaye = false;
    bool boucle = false;
    bool enPause = false;

    ~Impl() {
        fermerLecteur();
        if (pilote) delete_fluid_audio_driver(pilote);
        if (synth) delete_fluid_synth(synth);
        if (reglages) delete_fluid_settings(reglages);
    }

    bool preparer() {
        if (essaye) return pilote != nullptr;
        essaye = true;
        taireFluidsynth();
        const QString sf = LecteurMidi::soundfont();
        if (sf.isEmpty()) return false;
        reglages = new_fluid_settings();
        if (!reglages) return false;
        fluid_settings_setnum(reglages, "synth.gain", 1.0);
        synth = new_fluid_synth(reglages);
        if (!synth) return false;
        if (fluid_synth_sfload(synth, QFile::encodeName(sf).constData(), 1) == FLUID_FAILED)
            return false;
        // The first driver that opens. ALSA and OSS are tried only where the
        // machine has a sound device: without one the ALSA library writes its
        // complaints on the terminal itself. JACK is left out (it may start a
        // server).
        const bool carte = !QDir(QStringLiteral("/dev/snd"))
                                .entryList({QStringLiteral("pcm*")}, QDir::System)
                                .isEmpty();
        for (const char* nom : {"pulseaudio", "pipewire", "alsa", "sdl2", "portaudio", "oss"}) {
            const QByteArray n(nom);
            if ((n == "alsa" || n == "oss") && !carte) continue;
            if (!pilotePresent(reglages, nom)) continue;
            fluid_settings_setstr(reglages, "audio.driver", nom);
            pilote = new_fluid_audio_driver(reglages, synth);
            if (pilote) return true;
        }
        return false;
    }

    void fermerLecteur() {
        if (!lecteur) return;
        fluid_player_stop(lecteur);
        fluid_player_join(lecteur);
        delete_fluid_player(lecteur);
        lecteur = nullptr;
        if (synth) fluid_synth_all_sounds_off(synth, -1);
    }

    bool chargerLecteur(const QString& fichier) {
        fermerLecteur();
        lecteur = new_fluid_player(synth);
        if (!lecteur) return false;
        if (fluid_player_add(lecteur, QFile::encodeName(fichier).constData()) != FLUID_OK) {
            delete_fluid_player(lecteur);
            lecteur = nullptr;
            return false;
        }
        fluid_player_set_loop(lecteur, boucle ? -1 : 1);
        return true;
    }
};

LecteurMidi::LecteurMidi() : d(std::make_unique<Impl>()) {}
LecteurMidi::~LecteurMidi() = default;

QString LecteurMidi::soundfont() {
    for (const char* chemin :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
          "/usr/share/soundfonts/FluidR3_GM.sf2"}) {
        if (QFileInfo(QString::fromLatin1(chemin)).isReadable()) return QString::fromLatin1(chemin);
    }
    return {};
}

bool LecteurMidi::ouvrir(const QString& chemin) {
    d->fermerLecteur();
    d->enPause = false;
    m_fichier.clear();
    QString c = chemin;
    c.replace('\\', '/');
    if (!QFileInfo(c).isReadable() || !fluid_is_midifile(QFile::encodeName(c).constData()))
        return false;
    m_fichier = c;
    return true;
}

void LecteurMidi::play() {
    if (m_fichier.isEmpty() || !d->preparer()) return;
    if (d->lecteur && d->enPause) {
        d->enPause = false;
        fluid_player_play(d->lecteur);
        return;
    }
    if (d->lecteur && fluid_player_get_status(d->lecteur) == FLUID_PLAYER_PLAYING) return;
    // First play, or the tune ended or was stopped: from the start.
    if (!d->chargerLecteur(m_fichier)) return;
    fluid_player_play(d->lecteur);
}

void LecteurMidi::pause() {
    if (!d->lecteur || fluid_player_get_status(d->lecteur) != FLUID_PLAYER_PLAYING) return;
    fluid_player_stop(d->lecteur);
    fluid_synth_all_notes_off(d->synth, -1);
    d->enPause = true;
}

void LecteurMidi::stop() {
    d->fermerLecteur();
    d->enPause = false;
}

bool LecteurMidi::enLecture() const {
    return d->lecteur && fluid_player_get_status(d->lecteur) == FLUID_PLAYER_PLAYING;
}

void LecteurMidi::setBoucle(bool on) {
    d->boucle = on;
    if (d->lecteur) fluid_player_set_loop(d->lecteur, on ? -1 : 1);
}

bool LecteurMidi::disponible() const {
    return d->preparer();
}

} // namespace tv
