/*
 * Builds subtractions on top of the addition board's draw. An imposed or projected operation comes
 * straight from `tirerAddition`, and an imposed one is swapped when its second value is the
 * larger. A random draw has its first operand raised by the sum of all rows, so the difference
 * never goes below zero. The expected difference, the spoken instruction and the column layout all
 * read the same six-slot operand array.
 */
#include "Soustraction.h"

#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Nombres.h"
#include "recorder/EnregMagneto.h"

#include <cmath>

namespace tv {

OperationPosee tirerSoustraction(bool projection, const EnregMagneto& tampon,
                                 const ListeImposee* liste, int nombreLignes, double valeurMax,
                                 const Hasard& hasard) {
    if (projection || (liste && !liste->vide())) {
        OperationPosee op =
            tirerAddition(projection, tampon, liste, nombreLignes, valeurMax, hasard);
        // Only an imposed operation is swapped; a projected one keeps the order it was recorded
        // in.
        if (op.source == SourceOperation::Imposee && op.operandes[1] > op.operandes[0]) {
            std::swap(op.operandes[0], op.operandes[1]);
            op.permutee = true;
            // The bound follows the row posed second, as it does unswapped.
            const QString v1 = liste->texteSelection(ListeImposee::Valeur1).trimmed();
            op.valeurMax = valeurDeTaille(int(v1.size()));
        }
        return op;
    }
    OperationPosee op = tirerAddition(false, tampon, nullptr, nombreLignes, valeurMax, hasard);
    // The sum starts at row 0, so it includes the first operand itself and is capped at the
    // array's six slots.
    double somme = 0;
    for (int r = 0; r < std::min(op.nombreLignes, 6); ++r)
        somme += op.operandes[size_t(r)];
    // With rows 4, 2, 1: S = 7 and 4 < 7, so the first becomes 11 and the difference 11 - 2 - 1 =
    // 8. A single row never changes, since S then equals it.
    if (op.operandes[0] < somme) op.operandes[0] += somme;
    return op;
}

double differenceAttendue(const std::array<double, 6>& operandes, int n) {
    double d = operandes[0];
    // The row count is clamped to 0..6; with 0 or 1 rows the first operand is returned unchanged.
    for (int r = 1; r < qBound(0, n, 6); ++r)
        d -= operandes[size_t(r)];
    return d;
}

QString consigneSoustraction(const std::array<double, 6>& operandes) {
    // Only the first two operands are spoken; any third or later row is left out of the
    // instruction.
    return QStringLiteral("Soustrais ") + NombreEnLettres(operandes[1]) +
           QStringLiteral(" de ") + NombreEnLettres(operandes[0]) +
           QStringLiteral(".");
}

DispositionColonnes disposerSoustraction(int n, double valeurMax,
                                         const std::array<double, 6>& operandes) {
    // The expected difference is passed as the result row, so the columns are sized for it as well
    // as for the operands.
    return disposerColonnes(geometrie::modeleSoustraction(), n, valeurMax, operandes,
                            differenceAttendue(operandes, n));
}

} // namespace tv
