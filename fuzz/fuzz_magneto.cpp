// The recording file "Magneto.mag" as it may be found on disk: any length, any
// bytes. The harness counts and reads every record as the recorder window does,
// replays a posed addition from each, then appends a record.
#include "Harnais.h"

#include "core/Etat.h"
#include "arithmetic/model/Addition.h"
#include "platform/Champs.h"
#include "recorder/FichierMagneto.h"

#include <cmath>

using namespace tv;
using namespace tv::fuzz;

namespace {

constexpr int Taille = EnregMagneto::Taille;
// Enough records to cover every position in a few kilobytes of input.
constexpr int LusAuPlus = 64;

void rejouer(const EnregMagneto& m) {
    const OperationPosee op = tirerAddition(true, m, nullptr, 0, 0, [] { return 0.5; });
    const DispositionAddition d = disposerAddition(op.nombreLignes, op.valeurMax, op.operandes);
    if (d.valide) consigneAddition(op.operandes);
    verifier(std::isfinite(valeurDeTaille(m.nTaille)), "bound from nTaille");
    for (double v : m.Operande)
        verifier(tailleValeur(v) >= 1, "text length of an operand");
    depuisJours(m.DateHeure).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initialiser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), qsizetype(size));
    Dossier dossier;
    const QString chemin = dossier.chemin(QStringLiteral("Magneto.mag"));
    if (!ecrireFichier(chemin, octets)) echec("cannot write the input");
    Etat etat;

    const int nb = LireMagneto(etat, 0);
    verifier(nb >= 0 && qint64(nb) * Taille <= octets.size() + Taille / 2, "record count");
    for (int n = 1; n <= std::min(nb, LusAuPlus); ++n) {
        verifier(LireMagneto(etat, n) == nb, "the count changed while reading");
        const EnregMagneto& m = Magneto(etat);
        // A whole record reads back exactly as its bytes.
        if (qint64(n) * Taille <= octets.size())
            verifier(m.encoder() == octets.mid((n - 1) * Taille, Taille) ||
                         m.Nom.size() != EnregMagneto::LargeurNom ||
                         m.Prenom.size() != EnregMagneto::LargeurPrenom ||
                         m.Classe.size() != EnregMagneto::LargeurClasse,
                     "a record does not read back as its bytes");
        rejouer(m);
    }
    verifier(lireFichier(chemin) == octets, "reading changed the recording file");

    // An append keeps every byte and starts at the next record boundary.
    Magneto(etat).Module = 1;
    Magneto(etat).Action = 3;
    verifier(AjouterMagneto(etat), "append failed");
    const QByteArray apres = lireFichier(chemin);
    const qint64 debut = (octets.size() + Taille - 1) / Taille * Taille;
    verifier(apres.size() == debut + Taille, "appended record misplaced");
    verifier(apres.left(octets.size()) == octets, "an append changed earlier bytes");
    verifier(apres.mid(octets.size(), debut - octets.size()).count('\0') == debut - octets.size(),
             "the incomplete record was not completed with zeros");
    verifier(LireMagneto(etat, 0) == int(debut / Taille) + 1, "appended record not counted");
    return 0;
}
