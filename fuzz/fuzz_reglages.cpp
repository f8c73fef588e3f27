// The settings file as it may be found on disk: any bytes. The harness reads
// every key the program reads as a number, the way its readers do, and builds
// the start-up line from them.
#include "Harnais.h"

#include "core/LigneDemarrage.h"
#include "arithmetic/model/Parametres.h"
#include "platform/Reglages.h"

#include <QDir>

#include <cmath>

using namespace tv;
using namespace tv::fuzz;

namespace {

struct Cle {
    const char* section;
    const char* cle;
};

const Cle Cles[] = {
    {"Propriété", "CheckSelect"},     {"Propriété", "CheckEval"},
    {"Propriété", "CheckEnr"},        {"Propriété", "CheckModule"},
    {"Propriété", "CheckModuleType"}, {"Propriété", "CheckLimit"},
    {"Propriété", "CheckLimitValue"}, {"Propriété", "CheckSon"},
    {"Propriété", "CheckMaitre"},     {"Propriété", "CheckExtract"},
    {"Démarrage", "Niveau"},          {"Démarrage", "Hasard"},
    {"Démarrage", "Exercice"},        {"Démarrage", "Son"},
    {"Démarrage", "ComboSoluce"},     {"Démarrage", "NLigne"},
    {"Démarrage", "CalculATrou"},     {"Statistiques", "NbUsage"},
    {"Statistiques", "NbOperation"},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initialiser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), qsizetype(size));
    Dossier dossier;
    const QString dir = dossier.reglages() + "/Trivolande";
    QDir().mkpath(dir);
    if (!ecrireFichier(dir + "/Trivolande.ini", octets)) echec("cannot write the input");

    for (const Cle& c : Cles) {
        const QString section = QString::fromUtf8(c.section), cle = QString::fromUtf8(c.cle);
        const double x = Reglages::lireNombre(section, cle, 0);
        verifier(std::isfinite(x), "a setting read as a number is not finite");
        Reglages::lireEntier(section, cle, 0);
        Reglages::lireEntier(section, cle, -1);
        Reglages::lire(section, cle);
    }
    // The boards' list indexes stay inside their lists.
    for (int l = 0; l < Parametres::NombreListes; ++l) {
        const auto liste = Parametres::Liste(l);
        const int i = Parametres::index(liste);
        verifier(i >= 0 && i < Parametres::liste(liste).nombre(), "list index out of its list");
    }
    int n = -1;
    const QString ligne = LigneCommande(&n);
    verifier(n >= 0 && n <= 5, "switch count");
    return 0;
}
