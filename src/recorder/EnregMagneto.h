#pragma once
#include <QByteArray>
#include <QString>

#include <array>

namespace tv {

class Etat;
struct FicheEleve;

// A carry the pupil wrote in a carry cell of an arithmetic board: Position the
// cell, Valeur the digit (ValeurEffacement, Effacement.h, for "C" and "P",
// which empty it; 0 in recordings made before it); on the
// multiplication board Operande(5) is 3, a row no answer step names. Readers made
// before it pass such a record over (the replay shows nothing for it). A posed
// record whose Valeur is 1 (0 before) says the board showed its carry cells.
constexpr quint8 ActionRetenue = 2;

// One record of the recording file (151 bytes on disk, little-endian, packed):
// a posed operation or figure (Action 3), one answer step (Action 1) or a carry
// written (Action 2).
struct EnregMagneto {
    static constexpr int Taille = 151;
    static constexpr int LargeurNom = 32;
    static constexpr int LargeurPrenom = 32;
    static constexpr int LargeurClasse = 24;

    quint8 Module = 0;                // 0: board kind 1 to 6
    quint8 Action = 0;                // 1: 3 posed, 1 answer step, 2 carry
    quint8 nLigne = 0;                // 2: first size parameter of the board
    quint8 nTaille = 0;               // 3: second size parameter
    quint8 Position = 0;              // 4: target cell of an answer step
    qint16 Valeur = 0;                // 5: value of an answer step
    std::array<double, 6> Operande{}; // 7
    double DateHeure = 0;             // 55: day count of the write
    // Text fields as they stand in the record, blanks included (63, 95, 127).
    QString Nom;
    QString Prenom;
    QString Classe;

    QByteArray encoder() const;
    static EnregMagneto decoder(const QByteArray& octets);

    // Fills the three name fields from a pupil record: outer blanks removed, then
    // padded with blanks to 32, 32 and 24 characters (longer text is cut).
    void remplirEleve(const FicheEleve& fiche);

    bool operator==(const EnregMagneto&) const = default;
};

// Length of the text of a non-negative number written with one leading blank:
// 99 gives 3 (" 99"). The arithmetic boards store it in nTaille.
int tailleValeur(double valeur);
// The number written by the first `n` characters of "10000": 3 gives 100, 6 or
// more 10000, 0 or less 0. The boards take their bound back from nTaille with it.
double valeurDeTaille(int n);

// The program's one recording buffer, kept with the program-wide values: every
// writer fills it and appends it, a read by the recorder replaces it.
EnregMagneto& Magneto(Etat& etat);

} // namespace tv
