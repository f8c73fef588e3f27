/*
 * Keeps one EtatArithmetique per Etat in a named child QObject, created with empty answers on the
 * first request and found again by its name afterwards, and holds the installed draw function that
 * hasardSysteme returns in place of Qt's global generator.
 */
#include "EtatArithmetique.h"

#include "core/Etat.h"

#include <QRandomGenerator>

namespace tv {

namespace {
class Porteur : public QObject {
public:
    static constexpr const char* Nom = "tv_EtatArithmetique";
    explicit Porteur(QObject* parent) : QObject(parent) {
        setObjectName(QString::fromLatin1(Nom));
        etat.viderReponses();
    }
    EtatArithmetique etat;
};
} // namespace

EtatArithmetique& Arithmetique(Etat& etat) {
    auto* p = static_cast<Porteur*>(
        etat.findChild<QObject*>(QString::fromLatin1(Porteur::Nom), Qt::FindDirectChildrenOnly));
    if (!p) p = new Porteur(&etat);
    return p->etat;
}

namespace {
Hasard& hasardInstalle() {
    static Hasard h;
    return h;
}
} // namespace

void definirHasardCalcul(Hasard h) {
    hasardInstalle() = std::move(h);
}

Hasard hasardSysteme() {
    // An empty installed function counts as none.
    if (hasardInstalle()) return hasardInstalle();
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

} // namespace tv
