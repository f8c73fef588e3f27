#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace tv {

class Etat;

// Photos of the pupils: the folder "Trombino", the default photo file of a
// surname, picture loading and the hand-over of a cropped photo from the cropping
// window to the pupil card.

// Inner size, in pixels, of the photo box of the pupil card; the cropping window
// cuts its crops at this size.
inline constexpr QSize TaillePhoto{72, 96};

// The photo folder (program folder + "Trombino"), created when missing.
QString DossierTrombino();

// The surname reduced to a file name that stays inside the photo folder: outer
// blanks removed, lower case, no path separator, no "..", no control character,
// plain ASCII letters only (accents dropped: "Lefèvre" gives "lefevre",
// "Łukasz" "lukasz"; a character without a Latin letter becomes "_"). "eleve"
// when nothing is left.
QString NomFichierPhoto(const QString& nom);

// The default photo file of a surname, relative to the program folder:
// "Trombino/" + the safe name + ".bmp".
QString PhotoParDefaut(const QString& nom);

// The photo file that a crop of the pupil `nom` (record `sauf`, 0 for a new
// pupil) is saved to: the default photo file, or the safe name followed by 2,
// 3, ... when another pupil's record uses that file. The pupil's own current
// file is kept when it is one of these names and no other record uses it.
QString PhotoLibre(Etat& etat, const QString& nom, int sauf);

// A photo path as the record stores it: a file inside the program folder
// relative to that folder ("Trombino/lea.jpg"), any other path as it is.
QString CheminAStocker(const QString& chemin);

// True when the two stored photo paths name the same file (relative paths taken
// in the program folder, "\\" and "/" alike, letter case ignored).
bool MemePhoto(const QString& a, const QString& b);

// The stored photo path as a file path (the path rule: relative paths are joined
// to the program folder). Empty for a blank path.
QString CheminPhoto(const QString& photo);

// Loads a BMP, GIF or JPEG file (any format Qt reads, whatever its extension).
// A null image when the file is missing, unreadable or not a picture.
QImage ChargerImage(const QString& chemin);

// Saves a picture as a BMP file; false when it could not be written.
bool SauverImageBmp(const QImage& image, const QString& chemin);

// The crop hand-over: the cropped picture goes onto the clipboard as a bitmap and
// is also kept here, so that a clipboard that cannot hold it (or that another
// program changed to text) does not lose it.
void DeposerPhoto(const QImage& image);
// The clipboard's picture, or the kept crop when the clipboard holds none.
QImage PhotoDeposee();
// Clears the clipboard and forgets the kept crop.
void ViderPressePapiers();

} // namespace tv
