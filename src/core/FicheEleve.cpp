/*
 * Turns a pupil record to and from its fixed 19452-byte form, each field at a constant offset,
 * with the 769 results packed as 25-byte blocks by the two helpers above. Both directions read the
 * same offset constants, so moving a field moves it for reading and writing at once.
 */
#include "FicheEleve.h"

#include "platform/Champs.h"

namespace tv {

using namespace champs;

namespace {
// Byte 0 holds Etat; each offset is the previous one plus its field's width (1+32=33, 33+32=65,
// 65+20=85...), and 219 + 769 × 25 = 19444, from where the last 8 bytes run to Taille.
constexpr int OffNom = 1, OffPrenom = 33, OffClasse = 65, OffLibre1 = 85, OffPhoto = 89,
              OffDernier = 217, OffResultats = 219, OffLibre2 = 19444;

void encoderResultat(QByteArray& e, int o, const ResultatEleve& r) {
    ecrireU8(e, o + 0, r.Module);
    ecrireU8(e, o + 1, r.Note);
    ecrireU8(e, o + 2, r.Niveau);
    ecrireI16(e, o + 3, r.NbSol);
    ecrireI16(e, o + 5, r.NbErr);
    // Byte 7 is written as 0 whatever Libre holds, so a record read with a nonzero byte there does
    // not encode back to the same bytes.
    ecrireU8(e, o + 7, 0);
    ecrireU8(e, o + 8, r.NbOpe);
    ecrireF64(e, o + 9, r.Debut);
    ecrireF64(e, o + 17, r.Fin);
}

ResultatEleve decoderResultat(const QByteArray& e, int o) {
    ResultatEleve r;
    r.Module = lireU8(e, o + 0);
    r.Note = lireU8(e, o + 1);
    r.Niveau = lireU8(e, o + 2);
    r.NbSol = lireI16(e, o + 3);
    r.NbErr = lireI16(e, o + 5);
    r.Libre = lireU8(e, o + 7);
    r.NbOpe = lireU8(e, o + 8);
    r.Debut = lireF64(e, o + 9);
    r.Fin = lireF64(e, o + 17);
    return r;
}
} // namespace

QByteArray FicheEleve::encoder() const {
    QByteArray e(Taille, '\0');
    ecrireU8(e, 0, Etat);
    ecrireTexte(e, OffNom, 32, Nom);
    ecrireTexte(e, OffPrenom, 32, Prenom);
    ecrireTexte(e, OffClasse, 20, Classe);
    for (int i = 0; i < 4; ++i)
        ecrireU8(e, OffLibre1 + i, Libre1[size_t(i)]);
    ecrireTexte(e, OffPhoto, 128, Photo);
    ecrireI16(e, OffDernier, DernierResultat);
    for (int i = 0; i < NbResultatsMax; ++i)
        encoderResultat(e, OffResultats + i * ResultatEleve::Taille, Resultats[size_t(i)]);
    for (int i = 0; i < 8; ++i)
        ecrireU8(e, OffLibre2 + i, Libre2[size_t(i)]);
    return e;
}

FicheEleve FicheEleve::decoder(const QByteArray& octets) {
    QByteArray e = octets;
    // Short input is padded with zeros so every offset reads inside the buffer; bytes beyond
    // Taille are never read.
    if (e.size() < Taille) e.append(QByteArray(Taille - e.size(), '\0'));
    FicheEleve f;
    f.Etat = lireU8(e, 0);
    f.Nom = lireTexte(e, OffNom, 32);
    f.Prenom = lireTexte(e, OffPrenom, 32);
    f.Classe = lireTexte(e, OffClasse, 20);
    for (int i = 0; i < 4; ++i)
        f.Libre1[size_t(i)] = lireU8(e, OffLibre1 + i);
    f.Photo = lireTexte(e, OffPhoto, 128);
    f.DernierResultat = lireI16(e, OffDernier);
    for (int i = 0; i < NbResultatsMax; ++i)
        f.Resultats[size_t(i)] = decoderResultat(e, OffResultats + i * ResultatEleve::Taille);
    for (int i = 0; i < 8; ++i)
        f.Libre2[size_t(i)] = lireU8(e, OffLibre2 + i);
    return f;
}

} // namespace tv
