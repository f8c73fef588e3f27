// Checks the spoken instruction with the real speech engine, under Xvfb: an
// addition board is opened with "Son" on, which hands its instruction to the
// French voice; the run then waits until the engine says it is speaking, while
// a 20 ms timer measures how long the board's event loop is ever held up.
//
//   parole-reelle [--attente 60]     (tools/e2e/parole runs it in a sandbox)
//
// Prints the engine, the voice, the time to open the board, the time until
// speech started and the longest pause of the event loop. Exit status: 0 when
// speech started and the board never waited more than 200 ms, 2 when no engine
// or French voice is there (the board then stays silent), 1 otherwise.

#include "core/Etat.h"
#include "arithmetic/frmAddition.h"
#include "media/Medias.h"
#include "media/Parole.h"
#include "platform/Reglages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <cstdio>

using namespace tv;

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    Reglages::configurer();
    QCommandLineParser p;
    p.addOption({"attente", "seconds to wait for speech", "s", "60"});
    p.process(app);
    Reglages::ecrire("Démarrage", "Son", "1");
    ExtraireMedias(nullptr);

    auto* voix = dynamic_cast<VoixFrancaise*>(&sortieParole());
    if (!voix) return 1;
    QElapsedTimer horloge;
    qint64 parle = -1, pireAttente = 0, dernier = 0;
    QObject::connect(voix, &VoixFrancaise::etatChange, &app, [&](VoixFrancaise::Etat e) {
        std::printf("  %6lld ms  état %d\n", horloge.elapsed(), int(e));
        if (e == VoixFrancaise::Parle && parle < 0) {
            parle = horloge.elapsed();
            // A little more of the loop, then the end.
            QTimer::singleShot(1000, &app, &QApplication::quit);
        }
        if (e == VoixFrancaise::Muette) app.exit(2);
    });
    QTimer battement;
    battement.setInterval(20);
    QObject::connect(&battement, &QTimer::timeout, &app, [&] {
        const qint64 t = horloge.elapsed();
        pireAttente = qMax(pireAttente, t - dernier);
        dernier = t;
    });

    Etat etat;
    horloge.start();
    QPointer<frmAddition> planche = new frmAddition(etat);
    const qint64 ouverture = horloge.elapsed();
    std::printf("consigne : %s\n", qPrintable(planche->consigneParlee()));
    planche->show();
    battement.start();
    dernier = horloge.elapsed();
    QTimer::singleShot(p.value("attente").toInt() * 1000, &app, [&] { app.exit(1); });
    const int code = app.exec();
    std::printf("moteur : %s, voix : %s\n", qPrintable(voix->moteur()), qPrintable(voix->voix()));
    std::printf("planche ouverte en %lld ms ; parole commencée après %lld ms ; "
                "plus longue attente de la boucle : %lld ms\n",
                ouverture, parle, pireAttente);
    delete planche.data(); // quitting closed it already
    if (code == 2) {
        std::printf("pas de voix française : la planche reste muette\n");
        return 2;
    }
    return parle >= 0 && ouverture < 200 && pireAttente < 200 ? 0 : 1;
}
