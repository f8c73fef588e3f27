/*
 * Maps a module number to a new arithmetic board bound to the given Etat, allocated with new.
 */
#include "Planches.h"

#include "core/Modules.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/frmDivision.h"
#include "arithmetic/frmMulti.h"
#include "arithmetic/frmSoustraction.h"

namespace tv {

PlancheCalcul* nouvellePlancheCalcul(Etat& etat, int module) {
    switch (module) {
    case M_ADDITION:
        return new frmAddition(etat);
    case M_SOUSTRACTION:
        return new frmSoustraction(etat);
    case M_MULTIPLICATION:
        return new frmMulti(etat);
    case M_DIVISION:
        return new frmDivision(etat);
    // Any other module number yields nullptr, so callers must check the result.
    default:
        return nullptr;
    }
}

} // namespace tv
