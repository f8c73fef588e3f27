#pragma once
#include <QString>

namespace tv {

// What a tile of an arithmetic board carries when it is dropped or typed: a
// digit, the erase tile "C", the pass tile "P", the minus sign, or anything
// else (an empty cell dragged). Made once from the tile's tag; the game judges
// and records this value and never reads the tag again.
struct ValeurTuile {
    enum Sorte { Chiffre, Efface, Passe, Signe, Autre };
    Sorte sorte = Autre;
    int chiffre = 0; // the digit, for Chiffre
    // The value written into a record of the drop: a digit's value;
    // ValeurEffacement (recorder/Effacement.h, a value no digit has) for "C"
    // and "P", which empty the cell; otherwise the number the tag starts with
    // (0 for "-" and an empty tag).
    int enregistre = 0;

    static ValeurTuile deTag(const QString& tag);
    static ValeurTuile deChiffre(int c) { return {Chiffre, c, c}; }

    // "C" and "P" both empty a cell.
    bool efface() const { return sorte == Efface || sorte == Passe; }
    // What an answer cell holds once the tile is placed: "7", "-".
    QString texte() const;
    bool operator==(const ValeurTuile&) const = default;
};

} // namespace tv
