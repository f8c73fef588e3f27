/*
 * Maps each cell family to its design name and back through one shared table, so both directions
 * stay in step. Each lookup is a linear scan of the seven pairs.
 */
#include "arithmetic/model/FamilleCellule.h"

#include <array>
#include <utility>

namespace tv {

namespace {

constexpr std::array<std::pair<FamilleCellule, const char*>, 7> Noms{{
    {FamilleCellule::Chiffre, "chiffre"},
    {FamilleCellule::Resultat, "resultat"},
    {FamilleCellule::Inter, "inter"},
    {FamilleCellule::Quotient, "quotient"},
    {FamilleCellule::Retenue, "retenue"},
    {FamilleCellule::Dividende, "dividende"},
    {FamilleCellule::Diviseur, "diviseur"},
}};

} // namespace

QString nomFamilleCellule(FamilleCellule f) {
    for (const auto& [famille, nom] : Noms)
        if (famille == f) return QString::fromLatin1(nom);
    // Every enumerator has an entry in the table, so this empty string only comes from a value
    // outside the enumeration.
    return {};
}

std::optional<FamilleCellule> familleCellule(QStringView nom) {
    for (const auto& [famille, n] : Noms)
        if (nom == QLatin1String(n)) return famille;
    return std::nullopt;
}

} // namespace tv
