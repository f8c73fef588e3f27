#include "Main.h"

#include "app/Branchements.h"
#include "app/frmBanner.h"
#include "app/frmMain.h"
#include "app/model/Etat.h"
#include "platform/Reglages.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tv {

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Trivolande");
    QApplication::setApplicationName("Trivolande");
    QApplication::setApplicationVersion("1.2.0");
    Reglages::configurer();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator qtFr;
    if (qtFr.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFr);

    // Shared defaults (FichierMagneto, FichierEleves, EleveCourant) are the
    // initial values of the program-wide state.
    Etat etat;
    QStringList args = QApplication::arguments();
    args.removeFirst();
    const QString ligne = args.join(' ');

    frmMain* principale = nullptr;
    frmBanner banniere;
    banniere.suite = [&] {
        principale = new frmMain(etat);
        principale->setAttribute(Qt::WA_DeleteOnClose, false);
        brancherFenetres(*principale);
        principale->show();
        principale->Form_Load(ligne);
    };
    banniere.show();
    banniere.repaint();
    const int r = app.exec();
    delete principale;
    return r;
}

} // namespace tv
