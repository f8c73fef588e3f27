#pragma once
#include <QByteArray>
#include <QString>
#include <array>

namespace tv {

// One result entry of a pupil (25 bytes on disk).
struct ResultatEleve {
    quint8 Module = 0; // module kind, 0 = free slot
    quint8 Note = 0;
    quint8 Niveau = 0;
    qint16 NbSol = 0;
    qint16 NbErr = 0;
    quint8 Libre = 0; // unused byte, always written as 0
    quint8 NbOpe = 0;
    double Debut = 0; // day-count dates
    double Fin = 0;

    static constexpr int Taille = 25;
    bool operator==(const ResultatEleve&) const = default;
};

// The pupil record (19452 bytes on disk). Text fields keep their text as read;
// `Nom` etc. are what the fixed-width field decodes to, outer blanks removed.
struct FicheEleve {
    static constexpr int Taille = 19452;
    static constexpr int NbResultatsMax = 769;

    quint8 Etat = 0;
    QString Nom;    // 32
    QString Prenom; // 32
    QString Classe; // 20
    std::array<quint8, 4> Libre1{};
    QString Photo; // 128
    qint16 DernierResultat = 0;
    std::array<ResultatEleve, NbResultatsMax> Resultats{};
    std::array<quint8, 8> Libre2{};

    QByteArray encoder() const;
    static FicheEleve decoder(const QByteArray& octets);

    bool operator==(const FicheEleve&) const = default;
};

} // namespace tv
