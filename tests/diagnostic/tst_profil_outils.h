#pragma once
// Recording files for the profile tests, made record by record.
#include "recorder/EnregMagneto.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tv::test {

struct Eleve {
    QString prenom, nom, classe;
};

// One record of a board: module, action (3 posed, 1 answer step), rows, size
// parameter, cell, value, values of the operation and the answer row.
inline QByteArray enreg(const Eleve& e, int module, int action, int lignes, int taille,
                        int position, int valeur, const QList<double>& valeurs, double rang = 0) {
    EnregMagneto r;
    r.Module = quint8(module);
    r.Action = quint8(action);
    r.nLigne = quint8(lignes);
    r.nTaille = quint8(taille);
    r.Position = quint8(position);
    r.Valeur = qint16(valeur);
    for (int i = 0; i < valeurs.size() && i < 6; ++i)
        r.Operande[size_t(i)] = valeurs[i];
    r.Operande[5] = rang;
    r.DateHeure = 46370.5 + position / 1440.0;
    r.Nom = e.nom;
    r.Prenom = e.prenom;
    r.Classe = e.classe;
    return r.encoder();
}

inline const Eleve alice{"Alice", "Durand", "CE2"};
inline const Eleve bob{"Bob", "Martin", "CM1"};

// A session: Alice forgets a carry in 47 + 38, takes 3 from 7 in 53 - 17 and
// does not shift the second line of 47 x 36 (each once, with right drops around
// them); Bob puts a quotient digit one too big in 1053 : 9 twice, in two
// cells.
inline QByteArray seance() {
    QByteArray f;
    f += enreg(alice, 1, 3, 2, 3, 0, 0, {47, 38});
    f += enreg(alice, 1, 1, 2, 3, 10, 5, {47, 38});
    f += enreg(alice, 1, 1, 2, 3, 9, 7, {47, 38}); // carry forgotten
    f += enreg(alice, 1, 1, 2, 3, 9, 8, {47, 38});
    f += enreg(alice, 2, 3, 2, 3, 0, 0, {53, 17});
    f += enreg(alice, 2, 1, 2, 3, 10, 4, {53, 17}); // 7 - 3
    f += enreg(alice, 2, 1, 2, 3, 10, 6, {53, 17});
    f += enreg(alice, 3, 3, 2, 3, 0, 0, {47, 36});
    f += enreg(alice, 3, 1, 2, 3, 1, 2, {47, 36}, 2);
    f += enreg(alice, 3, 1, 2, 3, 7, 4, {47, 36}, 2); // not shifted
    f += enreg(bob, 4, 3, 2, 3, 0, 0, {9, 117});
    f += enreg(bob, 4, 1, 2, 3, 2, 8, {9, 117}, 1); // too big
    f += enreg(bob, 4, 1, 2, 3, 1, 2, {9, 117}, 1); // too big
    f += enreg(bob, 4, 1, 2, 3, 2, 7, {9, 117}, 1);
    return f;
}

} // namespace tv::test
