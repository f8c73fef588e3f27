#pragma once
#include <QList>
#include <QString>

class QProgressBar;

namespace tv {

class Etat;
class SortieSon;

// One medium of the catalogue: the embedded resource and the file it becomes,
// relative to the program folder ("myAnimation/Anim0/0.gif", "bonjour.mp3").
struct Media {
    QString ressource; // Qt resource path, ":/medias/..."
    QString fichier;
};

// The 82 media in the order of the extraction: the 70 digit animations (style 0
// digits 0 to 9, then style 1 ...), the two teacher figures, the four spoken
// messages, the two effects, the tune, the three identification animations.
const QList<Media>& CatalogueMedias();

// Writes every medium of the catalogue into the program folder, one step of
// `barre` per file (its maximum is raised to 82 when smaller; `barre` may be
// null), then stores 1 in Propriété/CheckExtract. Returns at once when
// CheckExtract is already above 0. A file that cannot be written is skipped.
void ExtraireMedias(QProgressBar* barre);

// The folder of the sounds: Configuration/Fichier/Son, default the program folder.
QString dossierSons();

// Plays the sound file `fichier` (a bare name such as "bravo.mp3") from the sound
// folder when etat.ModeSon is not 0, then lets the player start (Attente(100)).
// Does nothing otherwise; never reports an error.
void JouerSon(Etat& etat, const QString& fichier);

// The output JouerSon uses: a LecteurSon unless another was installed.
SortieSon& sortieSon();
// Installs `s` (not owned) as the output; nullptr puts the real player back.
void installerSortieSon(SortieSon* s);

} // namespace tv
