#include "Branchements.h"

#include "app/frmMain.h"

namespace tv {

void brancherFenetres(frmMain& principale) {
    Q_UNUSED(principale);
}

} // namespace tv
