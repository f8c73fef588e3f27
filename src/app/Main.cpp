#include "Main.h"

#include "app/Branchements.h"
#include "app/InstanceUnique.h"
#include "app/frmBanner.h"
#include "app/frmMain.h"
#include "core/Etat.h"
#include "core/LigneDemarrage.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/DossierClasse.h"
#include "platform/Reglages.h"
#include "pupils/model/EleveEvalue.h"
#include "pupils/model/FichierEleves.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>

#include <cstdio>

namespace tv {

// A class kept where this account cannot write would be lost at the first
// mark: the program says so before any window and offers another folder.
static bool dossierClasseUtilisable() {
    for (;;) {
        const QString dossier = dossierProgramme();
        const QString refus = refusDossierClasse(dossier);
        if (refus.isEmpty()) return true;
        const QString texte =
            refus + QStringLiteral("\n(%1)").arg(texteOrigine(origineDossierProgramme())) +
            QStringLiteral("\n\nLes élèves, les notes et les listes ne pourraient pas y être "
                           "enregistrés : Trivolande ne démarre pas avec ce dossier.\n\n"
                           "Demandez à l'administrateur de l'ordinateur de donner à ce compte le "
                           "droit d'écrire dans ce dossier (aide, « Installer dans une école »), "
                           "ou choisissez un autre dossier pour la classe.");
        const int r = Dialogues::service().choix(
            nullptr, texte, Dialogues::Erreur, QStringLiteral("Dossier de la classe..."),
            {QStringLiteral("&Choisir un autre dossier..."), QStringLiteral("&Quitter")});
        if (r != 0) return false;
        const QString choisi =
            QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Dossier de la classe..."),
                                              QDir::homePath(), QFileDialog::ShowDirsOnly);
        if (choisi.isEmpty()) continue;
        // The account's own choice: kept for the next starts unless a stronger
        // rule (command line, TRIVOLANDE_DIR) names the folder.
        if (origineDossierProgramme() >= OrigineDossier::Utilisateur)
            enregistrerDossierUtilisateur(choisi);
        changerDossierProgramme(choisi, OrigineDossier::Utilisateur);
    }
}

int Main(int argc, char** argv) {
    // --help, --version and an unknown option are answered before the
    // application object exists: no window, no display needed.
    QStringList mots;
    for (int i = 1; i < argc; ++i)
        mots << QString::fromLocal8Bit(argv[i]);
    const OptionsLigne options = LireOptions(mots);
    switch (options.choix) {
    case OptionsLigne::Aide:
        std::fputs(TexteAide().toUtf8().constData(), stdout);
        return 0;
    case OptionsLigne::Version:
        std::fputs(TexteVersion().toUtf8().constData(), stdout);
        return 0;
    case OptionsLigne::Inconnue:
        std::fputs(MessageOptionInconnue(options.option).toUtf8().constData(), stderr);
        return 2;
    case OptionsLigne::Demarrer:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName("Trivolande");
    QApplication::setApplicationName("Trivolande");
    QApplication::setApplicationVersion(QStringLiteral(TRIVOLANDE_VERSION));
    // The desktop entry's name: desktops match the windows to the menu entry.
    QApplication::setDesktopFileName(QStringLiteral("fr.trivolande.trivolande"));
    Reglages::configurer();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator qtFr;
    if (qtFr.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFr);

    definirDossierLigneCommande(options.dossier);
    if (!dossierClasseUtilisable()) return 1;

    // A second copy on the same program folder (a double click twice) brings
    // the first one forward and stops.
    InstanceUnique instance(dossierProgramme());
    if (!instance.premiere()) {
        Dialogues::service().message(nullptr, InstanceUnique::messageDejaOuvert(),
                                     Dialogues::Information, QStringLiteral("Trivolande..."));
        return 0;
    }

    // Shared defaults (FichierMagneto, FichierEleves, EleveCourant) are the
    // initial values of the program-wide state.
    Etat etat;
    QStringList args = QApplication::arguments();
    args.removeFirst();
    const QString ligne = LireOptions(args).restants.join(' ');

    frmMain* principale = nullptr;
    frmBanner banniere;
    banniere.suite = [&] {
        principale = new frmMain(etat);
        principale->setAttribute(Qt::WA_DeleteOnClose, false);
        brancherFenetres(*principale);
        principale->show();
        principale->Form_Load(ligne);
        // Marks a copy closed before it could write them wait in the user's
        // journal: written now (the status line says so).
        ReprendreResultatsEnAttente(etat);
    };
    // The desktop logging out: the marks still waiting are already in the
    // journal; one more attempt, without a question.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&] {
        if (NbResultatsEnAttente() > 0) EnregistrerResultatsEnAttente(etat);
    });
    QObject::connect(&instance, &InstanceUnique::appel, &app, [&] {
        QWidget* w = principale ? static_cast<QWidget*>(principale) : &banniere;
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
    });
    banniere.show();
    banniere.repaint();
    const int r = app.exec();
    delete principale;
    return r;
}

} // namespace tv
