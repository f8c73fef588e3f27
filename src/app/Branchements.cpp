#include "Branchements.h"

#include "app/frmMain.h"
#include "app/model/Feuilles.h"
#include "arithmetic/frmParam.h"

#include <QDialog>
#include <QMdiSubWindow>

namespace tv {

namespace {

// Shows a dialog as a child window of the main window, centred in its client
// area; its frame closes with it.
void afficherDialogue(frmMain& principale, QDialog* d) {
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setProperty("centrer", true);
    d->setProperty("tailleFixe", true);
    QMdiSubWindow* cadre = principale.afficher(d);
    QObject::connect(d, &QDialog::finished, cadre, &QMdiSubWindow::close);
}

} // namespace

void brancherFenetres(frmMain& principale) {
    Etat& etat = principale.etat();
    principale.brancher("mnuParam",
                        [&principale, &etat] { afficherDialogue(principale, new frmParam(etat)); });
}

} // namespace tv
