#pragma once
#include "core/FicheEleve.h"

#include <QList>
#include <QString>
#include <array>

namespace tv {

class Etat;

// The class at a glance: the average mark per module over every result of the
// class, and per pupil his average against the class's, for one module or for
// all of them (0). Free slots and marks above 20 are not results. An average
// is -1 where there is no result.
struct MoyennesClasse {
    struct Eleve {
        QString nom; // surname and first name
        int resultats = 0;
        double moyenne = -1;
    };
    int module = 0;
    std::array<double, 7> parModule{-1, -1, -1, -1, -1, -1, -1}; // index: module kind
    std::array<int, 7> resultatsParModule{};
    double moyenneClasse = -1; // over the results of `module` (all when 0)
    QList<Eleve> eleves;
};

MoyennesClasse moyennesClasse(const QList<FicheEleve>& fiches, int module);
// Every pupil of the pupil file (read through etat.myEleve).
QList<FicheEleve> fichesClasse(Etat& etat);

} // namespace tv
