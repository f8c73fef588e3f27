// The explanation of a wrong digit in the bubble of an arithmetic board.
#include "arithmetic/PlancheCalcul.h"
#include "arithmetic/model/DiagnosticErreur.h"
#include "arithmetic/model/Parametres.h"

namespace tv {

namespace {
// A line of the bubble may start at a blank followed by a letter or a digit,
// never before a sign or a punctuation mark (their spaces are non-breaking).
bool coupable(const QString& phrase, int i) {
    if (phrase[i] != ' ' || i == 0 || i + 1 >= phrase.size()) return false;
    const QChar apres = phrase[i + 1], avant = phrase[i - 1];
    static const QString signes = QStringLiteral("×=−+");
    return apres.isLetterOrNumber() && !signes.contains(avant);
}
} // namespace

QString bulleDeuxLignes(const QString& phrase) {
    if (phrase.size() <= 30) return phrase;
    const int milieu = int(phrase.size()) / 2;
    int coupe = -1;
    for (int d = 0; d <= milieu && coupe < 0; ++d) {
        if (milieu - d > 0 && coupable(phrase, milieu - d))
            coupe = milieu - d;
        else if (milieu + d < phrase.size() && coupable(phrase, milieu + d))
            coupe = milieu + d;
    }
    if (coupe <= 0) return phrase;
    return phrase.left(coupe) + '\n' + phrase.mid(coupe + 1);
}

std::optional<MessagePlanche> PlancheCalcul::aideErreur(const QString& famille, int i,
                                                        const QString& tag) const {
    if (!Parametres::aideErreurs() || tag.size() != 1 || !tag[0].isDigit()) return std::nullopt;
    const auto f = familleCase(famille);
    if (!f) return std::nullopt;
    const OperationCalcul op{m_regles.module, m_calcul.NombreLignes, m_calcul.ValeurMax,
                             operandesEnregistres()};
    // Every digit the board's answer cells hold now, this one included.
    ChiffresPlaces places;
    for (auto c = m_reponses.cbegin(); c != m_reponses.cend(); ++c) {
        const auto fc = familleCase(c.key()->famille());
        if (fc && c.value().size() == 1 && c.value()[0].isDigit())
            places.insert({*fc, c.key()->index()}, c.value()[0].digitValue());
    }
    places.insert({*f, i}, tag[0].digitValue());
    if (!m_suiviAide) m_suiviAide = std::make_shared<SuiviAide>();
    const QString aide =
        m_suiviAide->aide(DiagnosticErreur(op), places, {*f, i}, retenuesPlacees());
    if (aide.isEmpty()) return std::nullopt;
    // In "Recommence!"'s place; two lines in a smaller type keep the bubble
    // clear of the operation's top row.
    MessagePlanche m = messageRecommence();
    m.texte = bulleDeuxLignes(aide);
    if (m.texte.contains('\n')) m.taille = 16;
    return m;
}

} // namespace tv
