// The explanation of a wrong digit in the bubble of an arithmetic board.
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/model/DiagnosticErreur.h"
#include "arithmetic/model/Parametres.h"

namespace tv {

namespace {
// The bubble does not wrap: a long sentence is cut into two lines at the blank
// nearest its middle.
QString deuxLignes(const QString& phrase) {
    if (phrase.size() <= 30) return phrase;
    const int milieu = int(phrase.size()) / 2;
    int coupe = -1;
    for (int d = 0; d <= milieu; ++d) {
        if (milieu - d >= 0 && phrase[milieu - d] == ' ') {
            coupe = milieu - d;
            break;
        }
        if (milieu + d < phrase.size() && phrase[milieu + d] == ' ') {
            coupe = milieu + d;
            break;
        }
    }
    if (coupe <= 0) return phrase;
    return phrase.left(coupe) + '\n' + phrase.mid(coupe + 1);
}
} // namespace

std::optional<MessagePlanche> PlancheCalcul::aideErreur(const QString& famille, int i,
                                                        const QString& tag) const {
    if (!Parametres::aideErreurs() || tag.size() != 1 || !tag[0].isDigit()) return std::nullopt;
    const auto f = familleCase(famille);
    if (!f) return std::nullopt;
    const OperationCalcul op{m_regles.module, m_calcul.NombreLignes, m_calcul.ValeurMax,
                             operandesEnregistres()};
    const Diagnostic d = DiagnosticErreur(op).expliquer(*f, i, tag[0].digitValue());
    if (d.aide.isEmpty()) return std::nullopt;
    // In "Recommence!"'s place; two lines in a smaller type keep the bubble
    // clear of the operation's top row.
    MessagePlanche m = messageRecommence();
    m.texte = deuxLignes(d.aide);
    if (m.texte.contains('\n')) m.taille = 16;
    return m;
}

} // namespace tv
