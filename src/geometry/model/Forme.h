#pragma once
#include <QByteArray>
#include <QString>

#include <array>

namespace tv {

// One segment of a figure, in drawing units (twips of the drawing area, origin
// at its top-left corner, y downwards).
struct Segment {
    qint16 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const Segment&) const = default;
};

// A figure: one 1100-byte record of a series file (".exs") or a figure file
// (".sym"), little-endian and packed.
//   0  Axe       signed 16-bit: 0 vertical, 1 "135°", 2 "45°"
//   2  NbLignes  signed 16-bit: segments in use, 0 to 129
//   4  Desc      60 bytes of Windows-1252, blank-padded
//   64 TypeExo   byte: 5 symmetry, 6 projection, anything else not set
//   65 3 reserved bytes, always zero
//   68 Ligne(0..128): X1, Y1, X2, Y2 as signed 16-bit values
// Ligne(0) is the figure's starting point (a segment of length zero); the
// strokes follow in drawing order.
struct Forme {
    static constexpr int Taille = 1100;
    static constexpr int MaxLignes = 129;
    static constexpr int LargeurDesc = 60;

    qint16 Axe = 0;
    qint16 NbLignes = 0;
    QString Desc; // as stored, without its padding
    quint8 TypeExo = 0;
    std::array<Segment, MaxLignes> Ligne{};

    // Segments that a reader may use: NbLignes kept within 0 to 129.
    int nbSegments() const;

    QByteArray encoder() const;
    // Decodes a record; a short buffer is read as if padded with zeros.
    static Forme decoder(const QByteArray& octets);
    // Whether the bytes (a whole record, or the start of one) can be a figure
    // that the program wrote: Axe 0 to 2, NbLignes 0 to 129 and TypeExo 0, 5
    // or 6, as far as the bytes reach. Text, pupil records and recordings fail.
    static bool plausible(const QByteArray& octets);

    bool operator==(const Forme&) const = default;
};

} // namespace tv
