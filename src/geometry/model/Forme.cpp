/*
 * Converts a figure to and from its fixed 1100-byte record through the champs helpers, at the
 * offsets below, and checks raw bytes for plausible field values.
 */
#include "Forme.h"

#include "platform/Champs.h"

#include <algorithm>

namespace tv {

using namespace champs;

namespace {
constexpr int OffsetAxe = 0;
constexpr int OffsetNbLignes = 2;
constexpr int OffsetDesc = 4;
constexpr int OffsetTypeExo = 64;
constexpr int OffsetLignes = 68;
} // namespace

// NbLignes = -3 gives 0, and 200 gives 129.
int Forme::nbSegments() const {
    return std::clamp(int(NbLignes), 0, MaxLignes);
}

QByteArray Forme::encoder() const {
    // The buffer starts zero-filled, so the reserved bytes 65 to 67 stay zero.
    QByteArray r(Taille, '\0');
    ecrireI16(r, OffsetAxe, Axe);
    ecrireI16(r, OffsetNbLignes, NbLignes);
    ecrireTexte(r, OffsetDesc, LargeurDesc, Desc);
    ecrireU8(r, OffsetTypeExo, TypeExo);
    for (int k = 0; k < MaxLignes; ++k) {
        const Segment& s = Ligne[size_t(k)];
        // Segment k starts at 68 + 8k: segment 128 starts at 1092 and ends at 1100, the record's
        // size.
        const int o = OffsetLignes + 8 * k;
        ecrireI16(r, o, s.X1);
        ecrireI16(r, o + 2, s.Y1);
        ecrireI16(r, o + 4, s.X2);
        ecrireI16(r, o + 6, s.Y2);
    }
    return r;
}

bool Forme::plausible(const QByteArray& octets) {
    const qsizetype n = octets.size();
    // A field is checked only if the bytes reach it: a 3-byte buffer tests only Axe.
    if (n >= OffsetAxe + 2) {
        const int axe = lireI16(octets, OffsetAxe);
        if (axe < 0 || axe > 2) return false;
    }
    if (n >= OffsetNbLignes + 2) {
        const int lignes = lireI16(octets, OffsetNbLignes);
        if (lignes < 0 || lignes > MaxLignes) return false;
    }
    // The TypeExo byte, at offset 64, is present only when there are more than 64 bytes.
    if (n > OffsetTypeExo) {
        const int type = lireU8(octets, OffsetTypeExo);
        if (type != 0 && type != 5 && type != 6) return false;
    }
    return true;
}

Forme Forme::decoder(const QByteArray& octets) {
    QByteArray b = octets.left(Taille);
    // A short record is padded with zeros, so fields past its end decode as 0 or as empty text.
    if (b.size() < Taille) b.append(QByteArray(Taille - b.size(), '\0'));
    Forme f;
    f.Axe = lireI16(b, OffsetAxe);
    f.NbLignes = lireI16(b, OffsetNbLignes);
    f.Desc = lireTexte(b, OffsetDesc, LargeurDesc);
    f.TypeExo = lireU8(b, OffsetTypeExo);
    for (int k = 0; k < MaxLignes; ++k) {
        const int o = OffsetLignes + 8 * k;
        f.Ligne[size_t(k)] = {lireI16(b, o), lireI16(b, o + 2), lireI16(b, o + 4),
                              lireI16(b, o + 6)};
    }
    return f;
}

} // namespace tv
