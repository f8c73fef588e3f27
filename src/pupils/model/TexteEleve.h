#pragma once
#include <QString>

// The pupil file holds its texts in Windows-1252, one byte a character. These
// helpers tell what a typed text becomes there before it is stored.
namespace tv {

// True when every character of `texte` has its own byte in Windows-1252.
bool TientEnWindows1252(const QString& texte);

// A text made to fit Windows-1252.
struct TexteWindows1252 {
    // The text, each missing letter replaced by its nearest Windows-1252 letter
    // or letters ("Łukasz" gives "Lukasz", "Yılmaz" "Yilmaz"); a character
    // without one stays as it is.
    QString proche;
    // The characters that have no such letter ("张伟"), each once, in order.
    QString sansEquivalent;
};
TexteWindows1252 VersWindows1252(const QString& texte);

} // namespace tv
