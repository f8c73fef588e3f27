#include "Main.h"

#include "app/model/Etat.h"
#include "platform/Reglages.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

namespace tv {

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Trivolande");
    QApplication::setApplicationName("Trivolande");
    Reglages::configurer();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator qtFr;
    if (qtFr.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFr);

    Etat etat;
    QMainWindow w;
    w.setWindowTitle(etat.CaptionInitiale);
    w.show();
    return app.exec();
}

} // namespace tv
