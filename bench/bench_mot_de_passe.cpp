// Time of setting and of checking the teacher's password (Argon2id through
// libsodium, the limits hacherMotDePasse uses): a check must stay well under a
// second on a classroom computer.
#include "Banc.h"
#include "platform/MotDePasse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <sodium.h>

using namespace tv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString(argv[1]).toInt() : 10;
    QTextStream sortie(stdout);
    sortie << "Argon2id : opslimit " << crypto_pwhash_OPSLIMIT_INTERACTIVE << ", memlimit "
           << crypto_pwhash_MEMLIMIT_INTERACTIVE / (1024 * 1024) << " Mio, " << n << " mesures\n";
    QList<double> hacher, verifier;
    QByteArray hache;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        hache = hacherMotDePasse(QStringLiteral("Tournesol-42"));
        hacher << t.nsecsElapsed() / 1e6;
        t.restart();
        const bool bon = verifierMotDePasse(hache, QStringLiteral("Tournesol-42"));
        verifier << t.nsecsElapsed() / 1e6;
        if (!bon) {
            sortie << "ECHEC : le mot de passe n'est pas reconnu\n";
            return 1;
        }
    }
    sortie << "définir  : " << banc::resume(hacher) << "\n";
    sortie << "vérifier : " << banc::resume(verifier) << "\n";
    return 0;
}
