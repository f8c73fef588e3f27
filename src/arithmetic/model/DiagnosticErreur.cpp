#include "DiagnosticErreur.h"

#include "arithmetic/model/Soustraction.h"

#include <QChar>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tv {

namespace {

int chiffreDe(QChar c) {
    return c.isDigit() ? c.digitValue() : -1;
}

// Digit `pos` (1 = units) of a whole number, -1 beyond its digits.
int chiffreA(qint64 v, int pos) {
    const QString t = QString::number(v);
    return pos >= 1 && pos <= t.size() ? t[t.size() - pos].digitValue() : -1;
}

qint64 puissance10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// French typography: a non-breaking space before ":", "!" and "?", so that a
// sentence cut in two never starts a line with them.
QString typo(QString t) {
    t.replace(QStringLiteral(" :"), QStringLiteral("\u00a0:"));
    t.replace(QStringLiteral(" !"), QStringLiteral("\u00a0!"));
    t.replace(QStringLiteral(" ?"), QStringLiteral("\u00a0?"));
    return t;
}

QString ordinal(int n) {
    static const char* const noms[] = {"première",  "deuxième",  "troisième",
                                       "quatrième", "cinquième", "sixième"};
    return n >= 1 && n <= 6 ? QString::fromUtf8(noms[n - 1]) : QString::number(n) + "e";
}

QString rangs(int n) {
    static const char* const noms[] = {"d'un rang", "de deux rangs", "de trois rangs",
                                       "de quatre rangs", "de cinq rangs"};
    return n >= 1 && n <= 5 ? QString::fromLatin1(noms[n - 1])
                            : QStringLiteral("de %1 rangs").arg(n);
}

// "une dizaine", "deux dizaines"...
QString dizaines(int n) {
    static const char* const noms[] = {"une dizaine", "deux dizaines", "trois dizaines",
                                       "quatre dizaines"};
    return n >= 1 && n <= 4 ? QString::fromLatin1(noms[n - 1])
                            : QStringLiteral("%1 dizaines").arg(n);
}

// The digits a pupil sees in a column: "7", "5 et 9", "9, 8 et 7".
QString enumeration(const QList<int>& chiffres) {
    QStringList t;
    for (int c : chiffres)
        t << QString::number(c);
    if (t.size() <= 1) return t.value(0);
    const QString dernier = t.takeLast();
    return t.join(QStringLiteral(", ")) + QStringLiteral(" et ") + dernier;
}

// The column of a written subtraction: the digit written and the borrow it
// passes on, with `emprunt` coming from the right.
std::pair<int, int> moins(int haut, int bas, int emprunt) {
    const int t = haut - bas - emprunt;
    if (t >= 0) return {t, 0};
    const int m = (-t + 9) / 10;
    return {t + 10 * m, m};
}

const QString aideRendre = QStringLiteral("La colonne de droite demande un emprunt : n'oublie pas "
                                          "de le rendre ici.");

} // namespace

QString libelleCause(CauseErreur c) {
    switch (c) {
    case CauseErreur::Autre:
        return QStringLiteral("Autre erreur");
    case CauseErreur::RetenueOubliee:
        return QStringLiteral("Retenue oubliée");
    case CauseErreur::RetenueEnTrop:
        return QStringLiteral("Retenue en trop");
    case CauseErreur::SommeColonneEntiere:
        return QStringLiteral("Somme de colonne écrite entière");
    case CauseErreur::ChiffreVoisin:
        return QStringLiteral("Chiffre de la colonne voisine");
    case CauseErreur::FaitAddition:
        return QStringLiteral("Erreur de calcul dans l'addition");
    case CauseErreur::PlusPetitDuPlusGrand:
        return QStringLiteral("Petit chiffre ôté du grand");
    case CauseErreur::EmpruntNonRendu:
        return QStringLiteral("Emprunt non rendu");
    case CauseErreur::EmpruntZero:
        return QStringLiteral("Emprunt à travers un zéro");
    case CauseErreur::FaitSoustraction:
        return QStringLiteral("Erreur de calcul dans la soustraction");
    case CauseErreur::DecalageOublie:
        return QStringLiteral("Produit partiel non décalé");
    case CauseErreur::RetenueProduitOubliee:
        return QStringLiteral("Retenue oubliée dans un produit");
    case CauseErreur::FaitMultiplication:
        return QStringLiteral("Erreur de table");
    case CauseErreur::AdditionProduits:
        return QStringLiteral("Erreur dans l'addition des produits");
    case CauseErreur::QuotientTropGrand:
        return QStringLiteral("Chiffre du quotient trop grand");
    case CauseErreur::QuotientTropPetit:
        return QStringLiteral("Chiffre du quotient trop petit");
    case CauseErreur::SoustractionReste:
        return QStringLiteral("Erreur dans un reste");
    case CauseErreur::ChiffreAbaisse:
        return QStringLiteral("Mauvais chiffre abaissé");
    case CauseErreur::EmpruntEnBas:
        return QStringLiteral("Emprunt ôté du chiffre du bas");
    case CauseErreur::CalculAvecZero:
        return QStringLiteral("Calcul avec un zéro");
    }
    return QStringLiteral("Autre erreur");
}

QString libelleProcedure(Procedure p) {
    switch (p) {
    case Procedure::Aucune:
        return {};
    case Procedure::RetenueOubliee:
        return QStringLiteral("Oublie la retenue");
    case Procedure::RetenueEcrite:
        return QStringLiteral("Écrit la dizaine et retient les unités");
    case Procedure::RetenueGardee:
        return QStringLiteral("Garde la retenue dans les colonnes suivantes");
    case Procedure::PlusPetitDuPlusGrand:
        return QStringLiteral("Ôte le petit chiffre du grand");
    case Procedure::EmpruntNonRendu:
        return QStringLiteral("Ne rend pas l'emprunt");
    case Procedure::EmpruntEnBas:
        return QStringLiteral("Ôte l'emprunt du chiffre du bas");
    case Procedure::EmpruntZeroSansSuite:
        return QStringLiteral("Emprunte au 0 sans aller plus loin");
    case Procedure::EmpruntArreteAuZero:
        return QStringLiteral("S'arrête au 0 en empruntant");
    case Procedure::EmpruntSauteLeZero:
        return QStringLiteral("Saute le 0 en empruntant");
    case Procedure::MoinsZeroDonneZero:
        return QStringLiteral("Écrit 0 pour N − 0");
    case Procedure::ZeroMoinsDonneZero:
        return QStringLiteral("Écrit 0 pour 0 − N");
    case Procedure::DecalageOublie:
        return QStringLiteral("Ne décale pas les lignes");
    case Procedure::RetenueProduitOubliee:
        return QStringLiteral("Oublie la retenue des produits");
    case Procedure::AdditionSansRetenue:
        return QStringLiteral("Additionne les lignes sans retenue");
    case Procedure::QuotientPlusUn:
        return QStringLiteral("Prend un chiffre du quotient trop grand");
    case Procedure::QuotientMoinsUn:
        return QStringLiteral("Prend un chiffre du quotient trop petit");
    case Procedure::AbaisseVoisin:
        return QStringLiteral("Abaisse le chiffre de gauche");
    case Procedure::AbaisseSuivant:
        return QStringLiteral("Abaisse un chiffre trop loin");
    }
    return {};
}

QString occasionsProcedure(Procedure p, int nombre) {
    const bool un = nombre == 1;
    auto n = [un](const char* singulier, const char* pluriel) {
        return QString::fromUtf8(un ? singulier : pluriel);
    };
    switch (p) {
    case Procedure::Aucune:
        return {};
    case Procedure::RetenueOubliee:
    case Procedure::RetenueEcrite:
        return n("addition avec retenue", "additions avec retenue");
    case Procedure::RetenueGardee:
        return n("addition avec une colonne sans retenue après une retenue",
                 "additions avec une colonne sans retenue après une retenue");
    case Procedure::PlusPetitDuPlusGrand:
    case Procedure::EmpruntNonRendu:
    case Procedure::EmpruntEnBas:
        return n("soustraction avec emprunt", "soustractions avec emprunt");
    case Procedure::EmpruntZeroSansSuite:
    case Procedure::EmpruntArreteAuZero:
    case Procedure::EmpruntSauteLeZero:
        return n("soustraction avec un emprunt à travers un 0",
                 "soustractions avec un emprunt à travers un 0");
    case Procedure::MoinsZeroDonneZero:
        return n("soustraction avec un 0 en bas", "soustractions avec un 0 en bas");
    case Procedure::ZeroMoinsDonneZero:
        return n("soustraction avec un 0 en haut", "soustractions avec un 0 en haut");
    case Procedure::DecalageOublie:
    case Procedure::AdditionSansRetenue:
        return n("multiplication de plusieurs lignes", "multiplications de plusieurs lignes");
    case Procedure::RetenueProduitOubliee:
        return n("multiplication ou division avec retenue",
                 "multiplications ou divisions avec retenue");
    case Procedure::QuotientPlusUn:
    case Procedure::QuotientMoinsUn:
    case Procedure::AbaisseVoisin:
    case Procedure::AbaisseSuivant:
        return n("division", "divisions");
    }
    return {};
}

CauseErreur causeProcedure(Procedure p) {
    using C = CauseErreur;
    switch (p) {
    case Procedure::Aucune:
        return C::Autre;
    case Procedure::RetenueOubliee:
        return C::RetenueOubliee;
    case Procedure::RetenueEcrite:
        return C::SommeColonneEntiere;
    case Procedure::RetenueGardee:
        return C::RetenueEnTrop;
    case Procedure::PlusPetitDuPlusGrand:
        return C::PlusPetitDuPlusGrand;
    case Procedure::EmpruntNonRendu:
        return C::EmpruntNonRendu;
    case Procedure::EmpruntEnBas:
        return C::EmpruntEnBas;
    case Procedure::EmpruntZeroSansSuite:
    case Procedure::EmpruntArreteAuZero:
    case Procedure::EmpruntSauteLeZero:
        return C::EmpruntZero;
    case Procedure::MoinsZeroDonneZero:
    case Procedure::ZeroMoinsDonneZero:
        return C::CalculAvecZero;
    case Procedure::DecalageOublie:
        return C::DecalageOublie;
    case Procedure::RetenueProduitOubliee:
        return C::RetenueProduitOubliee;
    case Procedure::AdditionSansRetenue:
        return C::AdditionProduits;
    case Procedure::QuotientPlusUn:
        return C::QuotientTropGrand;
    case Procedure::QuotientMoinsUn:
        return C::QuotientTropPetit;
    case Procedure::AbaisseVoisin:
    case Procedure::AbaisseSuivant:
        return C::ChiffreAbaisse;
    }
    return C::Autre;
}

QString nomFamilleCase(FamilleCase f) {
    switch (f) {
    case FamilleCase::Resultat:
        return QStringLiteral("resultat");
    case FamilleCase::Inter:
        return QStringLiteral("inter");
    case FamilleCase::Quotient:
        return QStringLiteral("quotient");
    }
    return {};
}

std::optional<FamilleCase> familleCase(const QString& nom) {
    for (FamilleCase f : {FamilleCase::Resultat, FamilleCase::Inter, FamilleCase::Quotient})
        if (nom == nomFamilleCase(f)) return f;
    return std::nullopt;
}

DiagnosticErreur::DiagnosticErreur(const OperationCalcul& op) : m_operation(op) {
    m_resultat.fill(-1);
    const auto& v = op.operandes;
    auto entier = [](double x) { return std::isfinite(x) && x >= 0 && x == std::floor(x); };
    switch (op.module) {
    case 1:
    case 2: {
        const int n = op.nombreLignes;
        if (n < 2 || n > 5 || v.size() < n) return;
        std::array<double, 6> operandes{};
        for (int r = 0; r < n; ++r) {
            if (!entier(v[r])) return;
            operandes[size_t(r)] = v[r];
        }
        const DispositionColonnes d = op.module == 1
                                          ? disposerAddition(n, op.valeurMax, operandes)
                                          : disposerSoustraction(n, op.valeurMax, operandes);
        if (!d.valide) return;
        if (op.module == 1) {
            // The carry cells as the board lays them out.
            DispositionColonnes avecRetenues = d;
            placerRetenues(avecRetenues, geometrie::modeleAddition(), operandes);
            for (const CasePlacee& c : std::as_const(avecRetenues.retenues))
                m_retenuesDues.insert(c.index, c.chiffre.toInt());
        }
        const int positions = op.module == 1 ? 5 : 6;
        std::array<int, 11> vide;
        vide.fill(-1);
        m_lignes = QList<std::array<int, 11>>(n, vide);
        for (const CasePlacee& c : d.chiffres) {
            const int r = (c.index - 1) / positions, p = (c.index - 1) % positions + 1;
            if (r < n && !c.chiffre.isEmpty())
                m_lignes[r][size_t(positions - p)] = chiffreDe(c.chiffre[0]);
        }
        for (const CasePlacee& c : d.resultats)
            if (c.index >= 1 && c.index <= 10 && !c.chiffre.isEmpty())
                m_resultat[size_t(10 - c.index)] = chiffreDe(c.chiffre[0]);
        // Carries (addition) or borrows (subtraction) column by column.
        for (int k = 0; k < 11; ++k) {
            int haut = 0, bas = 0;
            for (int r = 0; r < n; ++r) {
                const int x = qMax(0, m_lignes[r][size_t(k)]);
                (r == 0 ? haut : bas) += x;
            }
            if (op.module == 1) {
                m_report[size_t(k + 1)] = (haut + bas + m_report[size_t(k)]) / 10;
            } else {
                const int t = haut - bas - m_report[size_t(k)];
                m_report[size_t(k + 1)] = t < 0 ? (-t + 9) / 10 : 0;
            }
            if (m_report[size_t(k + 1)] > 0) m_avecRetenue = true;
        }
        m_valide = true;
        break;
    }
    case 3: {
        if (v.size() < 2 || !entier(v[0]) || !entier(v[1])) return;
        m_multi = disposerMultiplication(v[0], v[1], op.valeurMax, nombreChiffres(v[1]));
        m_valide = m_multi.valide;
        if (m_valide) {
            DispositionMulti avecRetenues =
                disposerMultiplication(v[0], v[1], op.valeurMax, nombreChiffres(v[1]), true);
            placerRetenues(avecRetenues, v[0], v[1]);
            for (const CasePlacee& c : std::as_const(avecRetenues.retenues))
                m_retenuesDues.insert(c.index, c.chiffre.toInt());
        }
        break;
    }
    case 4: {
        if (v.size() < 2) return;
        m_valide = m_division.disposer(v[0], v[1]);
        break;
    }
    default:
        break;
    }
    if (!m_valide) return;
    poserCellules();
}

int DiagnosticErreur::attendu(FamilleCase f, int index) const {
    if (!m_valide) return -1;
    switch (m_operation.module) {
    case 1:
    case 2:
        return f == FamilleCase::Resultat && index >= 1 && index <= 10
                   ? m_resultat[size_t(10 - index)]
                   : -1;
    case 3: {
        const QList<CasePlacee>* cases = f == FamilleCase::Resultat ? &m_multi.resultats
                                         : f == FamilleCase::Inter  ? &m_multi.inter
                                                                    : nullptr;
        if (!cases) return -1;
        for (const CasePlacee& c : *cases)
            if (c.index == index && !c.chiffre.isEmpty()) return chiffreDe(c.chiffre[0]);
        return -1;
    }
    case 4:
        if (f == FamilleCase::Resultat) return -1;
        if (index < 0 || index >= Division::nombre(f == FamilleCase::Inter ? Division::Inter
                                                                           : Division::Quotient))
            return -1;
        return m_division.attendu(f == FamilleCase::Inter ? Division::Inter : Division::Quotient,
                                  index);
    default:
        return -1;
    }
}

void DiagnosticErreur::poserCellules() {
    using G = Cellule::Genre;
    auto ajouter = [this](Cellule c) {
        m_positions.insert(c.cle, int(m_cases.size()));
        m_cases << c;
    };
    switch (m_operation.module) {
    case 1:
    case 2:
        for (int k = 0; k < 11; ++k)
            if (m_resultat[size_t(k)] >= 0)
                ajouter(
                    {{FamilleCase::Resultat, 10 - k}, m_resultat[size_t(k)], k, 0, 0, G::Colonne});
        break;
    case 3: {
        const bool seul = m_multi.arrangement == Arrangement::A;
        QList<Cellule> lignes;
        for (const CasePlacee& c : m_multi.inter) {
            if (c.chiffre.isEmpty() || !c.chiffre[0].isDigit()) continue;
            const int ligne = (c.index - 1) / 6 + 1, k = (c.index - 1) % 6 + 1;
            lignes << Cellule{{FamilleCase::Inter, c.index},
                              c.chiffre[0].digitValue(),
                              k - 1 + ligne - 1,
                              ligne,
                              0,
                              G::LigneProduit};
        }
        std::sort(lignes.begin(), lignes.end(), [](const Cellule& a, const Cellule& b) {
            return a.ligne != b.ligne ? a.ligne < b.ligne : a.colonne < b.colonne;
        });
        for (const Cellule& c : lignes)
            ajouter(c);
        QList<Cellule> resultat;
        for (const CasePlacee& c : m_multi.resultats)
            if (!c.chiffre.isEmpty() && c.chiffre[0].isDigit())
                resultat << Cellule{{FamilleCase::Resultat, c.index},
                                    c.chiffre[0].digitValue(),
                                    10 - c.index,
                                    seul ? 1 : 0,
                                    0,
                                    seul ? G::LigneProduit : G::ResultatProduit};
        std::sort(resultat.begin(), resultat.end(),
                  [](const Cellule& a, const Cellule& b) { return a.colonne < b.colonne; });
        for (const Cellule& c : resultat)
            ajouter(c);
        break;
    }
    case 4: {
        auto ligne = [this, &ajouter](int r, int k, G genre, int jusqua) {
            for (int c = jusqua; c >= 0; --c) {
                const QChar t = m_division.cellule(Division::Inter, r * 8 + c).tag;
                if (t.isDigit())
                    ajouter({{FamilleCase::Inter, r * 8 + c}, t.digitValue(), c, 0, k, genre});
            }
        };
        for (int k = 1; k <= m_division.etapes() && k <= 4; ++k) {
            ajouter({{FamilleCase::Quotient, k - 1},
                     m_division.attendu(Division::Quotient, k - 1),
                     0,
                     0,
                     k,
                     G::Quotient});
            // The step ends in the last column of its product.
            int fin = -1;
            for (int c = 0; c < 8; ++c)
                if (m_division.cellule(Division::Inter, (2 * k - 2) * 8 + c).tag.isDigit()) fin = c;
            m_fin[size_t(k)] = fin;
            ligne(2 * k - 2, k, G::Produit, fin);
            ligne(2 * k - 1, k, G::Reste, fin);
            if (k < m_division.etapes() && fin + 1 < 8) {
                const QChar t = m_division.cellule(Division::Inter, (2 * k - 1) * 8 + fin + 1).tag;
                if (t.isDigit())
                    ajouter({{FamilleCase::Inter, (2 * k - 1) * 8 + fin + 1},
                             t.digitValue(),
                             fin + 1,
                             0,
                             k,
                             G::Abaisse});
            }
        }
        break;
    }
    default:
        break;
    }
}

Diagnostic DiagnosticErreur::expliquer(FamilleCase f, int index, int g) const {
    const int e = attendu(f, index);
    const int pos = position({f, index});
    if (e < 0 || pos < 0 || g < 0 || g > 9 || g == e) return {};
    ChiffresPlaces places;
    places.insert({f, index}, g);
    for (const DiagnosticCase& d : expliquerTout(places))
        if (d.cellule == CleCase{f, index}) return {d.cause, d.aide()};
    return {};
}

QList<CleCase> DiagnosticErreur::ordreEcriture() const {
    QList<CleCase> l;
    for (const Cellule& c : m_cases)
        l << c.cle;
    return l;
}

int DiagnosticErreur::position(const CleCase& c) const {
    return m_positions.value(c, -1);
}

QList<int> DiagnosticErreur::etatDe(const ChiffresPlaces& places) const {
    QList<int> etat(m_cases.size(), 0);
    for (int i = 0; i < m_cases.size(); ++i) {
        const auto p = places.constFind(m_cases[i].cle);
        etat[i] = p != places.cend() && *p >= 0 && *p <= 9 ? *p : suite(i, etat);
    }
    return etat;
}

ChiffresPlaces DiagnosticErreur::reponseProcedure(Procedure p) const {
    QList<int> etat(m_cases.size(), 0);
    ChiffresPlaces r;
    for (int i = 0; i < m_cases.size(); ++i) {
        const auto a = agit(p, i, etat);
        etat[i] = a ? *a : suite(i, etat);
        r.insert(m_cases[i].cle, etat[i]);
    }
    return r;
}

bool DiagnosticErreur::procedureAgit(Procedure p) const {
    QList<int> etat(m_cases.size(), 0);
    bool agi = false;
    for (int i = 0; i < m_cases.size(); ++i) {
        const auto a = agit(p, i, etat);
        agi = agi || a.has_value();
        etat[i] = a ? *a : suite(i, etat);
    }
    return agi;
}

QList<Procedure> DiagnosticErreur::proceduresDuModule() const {
    using P = Procedure;
    switch (m_operation.module) {
    case 1:
        return {P::RetenueOubliee, P::RetenueEcrite, P::RetenueGardee};
    case 2:
        // The more specific first: a digit that two procedures give goes to the
        // first, when nothing else tells them apart.
        return {P::EmpruntZeroSansSuite, P::EmpruntArreteAuZero, P::EmpruntSauteLeZero,
                P::EmpruntNonRendu,      P::EmpruntEnBas,        P::MoinsZeroDonneZero,
                P::ZeroMoinsDonneZero,   P::PlusPetitDuPlusGrand};
    case 3:
        return {P::DecalageOublie, P::RetenueProduitOubliee, P::AdditionSansRetenue};
    case 4:
        return {P::QuotientPlusUn,  P::QuotientMoinsUn,      P::RetenueProduitOubliee,
                P::EmpruntNonRendu, P::PlusPetitDuPlusGrand, P::AbaisseVoisin,
                P::AbaisseSuivant};
    default:
        return {};
    }
}

QList<DiagnosticCase> DiagnosticErreur::expliquerTout(const ChiffresPlaces& places,
                                                      const RetenuesPlacees& retenues) const {
    QList<DiagnosticCase> r = expliquerTout(places);
    if (!retenues.offertes || m_retenuesDues.isEmpty()) return r;
    for (DiagnosticCase& d : r) {
        const int pos = position(d.cellule);
        if (d.consequence || pos < 0) continue;
        const Cellule& c = m_cases[pos];
        // The carry cell above the wrong digit: its column (addition), its
        // line's digit (multiplication).
        int cle = -1;
        if (c.genre == Cellule::Colonne)
            cle = c.colonne;
        else if (c.genre == Cellule::LigneProduit)
            cle = 6 * (c.ligne - 1) + c.colonne - (c.ligne - 1) + 1;
        const int due = m_retenuesDues.value(cle, -1);
        if (due < 0) continue;
        const int ecrite = retenues.chiffres.value(cle, 0);
        if (d.procedure == Procedure::RetenueOubliee ||
            d.procedure == Procedure::RetenueProduitOubliee)
            d.appuiRetenue = due > 0 && ecrite == 0;
        else if (d.procedure == Procedure::RetenueGardee)
            d.appuiRetenue = due == 0 && ecrite > 0;
    }
    return r;
}

QList<int> DiagnosticErreur::colonnesRetenue() const {
    return m_retenuesDues.keys();
}

int DiagnosticErreur::retenueDue(int cle) const {
    return m_retenuesDues.value(cle, -1);
}

QString DiagnosticErreur::aideRetenue(int cle, int chiffre) const {
    const int due = retenueDue(cle);
    if (due < 0 || chiffre == due || chiffre < 0 || chiffre > 9) return {};
    // The column on the right: its digits top row first (addition), or the
    // product of the first factor's digit there (multiplication); then the
    // carry into it.
    QStringList termes;
    int somme = 0, avant = 0;
    QString signe = QStringLiteral(" + ");
    if (m_operation.module == 1) {
        for (const auto& ligne : m_lignes) {
            const int x = ligne[size_t(cle - 1)];
            if (x < 0) continue;
            termes << QString::number(x);
            somme += x;
        }
        avant = m_report[size_t(cle - 1)];
    } else {
        const qint64 f1 = qint64(m_operation.operandes[0]);
        const qint64 f2 = qint64(m_operation.operandes[1]);
        const int ligne = (cle - 1) / 6 + 1, k = (cle - 1) % 6 + 1;
        const int c = m_multi.arrangement == Arrangement::A ? int(f2) : chiffreA(f2, ligne);
        const int x = chiffreA(f1, k - 1);
        termes << QString::number(x) << QString::number(c);
        somme = x * c;
        avant = retenueMultiplication(double(f1), c, k - 1);
        signe = QStringLiteral(" × ");
    }
    somme += avant;
    QString calcul;
    if (avant > 0)
        calcul = termes.join(signe) + QStringLiteral(" et la retenue font %1").arg(somme);
    else if (termes.size() > 1)
        calcul = termes.join(signe) + QStringLiteral(" = %1").arg(somme);
    else
        calcul = QStringLiteral("il n'y a que %1").arg(somme);
    const QString suite = due > 0 ? QStringLiteral(" : combien retiens-tu ?")
                                  : QStringLiteral(" : rien à retenir ici.");
    return typo(QStringLiteral("Dans la colonne de droite, ") + calcul + suite);
}

QList<DiagnosticCase> DiagnosticErreur::expliquerTout(const ChiffresPlaces& places) const {
    QList<DiagnosticCase> r;
    if (!m_valide) return r;
    const QList<int> etat = etatDe(places);
    QList<bool> place(m_cases.size(), false);
    for (int i = 0; i < m_cases.size(); ++i)
        place[i] = places.contains(m_cases[i].cle);
    // The wrong digits, and those among them that only follow from earlier ones.
    QList<int> faux, nouveaux;
    QList<bool> suit(m_cases.size(), false);
    for (int i = 0; i < m_cases.size(); ++i) {
        if (!place[i] || etat[i] == m_cases[i].attendu) continue;
        faux << i;
        suit[i] = etat[i] == suite(i, etat);
        if (!suit[i]) nouveaux << i;
    }
    if (faux.isEmpty()) return r;
    // Each procedure: the new wrong digits it gives, less the placed digits
    // where it would have written another one and the pupil did not. A
    // division's steps are each a new estimate: a right step says nothing
    // against a fault in another.
    const QList<Procedure> procedures = proceduresDuModule();
    QList<int> appuis, score;
    QList<QList<std::optional<int>>> ecrit;
    for (Procedure p : procedures) {
        QList<std::optional<int>> e(m_cases.size());
        int a = 0, contre = 0;
        for (int i = 0; i < m_cases.size(); ++i) {
            if (!place[i]) continue;
            e[i] = agit(p, i, etat);
            if (!e[i]) continue;
            if (*e[i] == etat[i] && nouveaux.contains(i))
                ++a;
            else if (etat[i] == suite(i, etat) && m_operation.module != 4)
                ++contre;
        }
        appuis << a;
        score << a - contre;
        ecrit << e;
    }
    int premier = -1;
    for (int i : faux) {
        DiagnosticCase d;
        d.cellule = m_cases[i].cle;
        d.chiffre = etat[i];
        d.attendu = m_cases[i].attendu;
        if (suit[i]) {
            d.consequence = true;
            if (premier >= 0) {
                d.cause = r[premier].cause;
                d.procedure = r[premier].procedure;
                d.appuis = r[premier].appuis;
            }
            d.affirmation = typo(
                QStringLiteral("Ce chiffre suit d'une erreur faite avant : corrige-la d'abord."));
            r << d;
            continue;
        }
        int meilleur = -1;
        for (int p = 0; p < procedures.size(); ++p) {
            if (!ecrit[p][i] || *ecrit[p][i] != etat[i] || score[p] < 1) continue;
            if (meilleur < 0 || score[p] > score[meilleur]) meilleur = p;
        }
        if (meilleur >= 0) {
            const Procedure p = procedures[meilleur];
            d.procedure = p;
            // A division's remainder is a subtraction: its faults are one cause.
            d.cause = m_cases[i].genre == Cellule::Reste ? CauseErreur::SoustractionReste
                                                         : causeProcedure(p);
            d.appuis = appuis[meilleur];
            d.affirmation = affirmation(p, i, etat, place);
            d.question = question(p, i);
        }
        r << d;
        if (premier < 0) premier = int(r.size()) - 1;
    }
    return r;
}

// What the right procedure writes in a cell, from the digits before it.
int DiagnosticErreur::suite(int pos, const QList<int>& etat) const {
    using G = Cellule::Genre;
    const Cellule& c = m_cases[pos];
    switch (c.genre) {
    case G::Colonne:
    case G::LigneProduit:
    case G::Abaisse:
        return c.attendu;
    case G::ResultatProduit: {
        qint64 total = 0;
        for (int i = 0; i < pos; ++i)
            if (m_cases[i].genre == G::LigneProduit)
                total += etat[i] * puissance10(m_cases[i].colonne);
        return int(total / puissance10(c.colonne) % 10);
    }
    case G::Quotient: {
        const qint64 q = dividendeEtat(c.etape, etat) / qint64(m_division.ValDiviseur);
        return q <= 9 ? int(q) : c.attendu;
    }
    case G::Produit: {
        const int q = etat[position({FamilleCase::Quotient, c.etape - 1})];
        const int x = chiffreA(qint64(q) * qint64(m_division.ValDiviseur),
                               m_fin[size_t(c.etape)] - c.colonne + 1);
        return qMax(0, x);
    }
    case G::Reste: {
        const qint64 r = dividendeEtat(c.etape, etat) - ligneEtat(2 * c.etape - 2, etat);
        if (r < 0) return c.attendu;
        return qMax(0, chiffreA(r, m_fin[size_t(c.etape)] - c.colonne + 1));
    }
    }
    return c.attendu;
}

int DiagnosticErreur::chiffreDividende(int colonne) const {
    if (colonne < 0 || colonne >= Division::NbDividende) return -1;
    return chiffreDe(m_division.cellule(Division::Dividende, colonne).tag);
}

qint64 DiagnosticErreur::ligneEtat(int ligneInter, const QList<int>& etat) const {
    qint64 v = 0;
    for (int c = 0; c < 8; ++c) {
        const int p = position({FamilleCase::Inter, ligneInter * 8 + c});
        if (p >= 0) v = v * 10 + etat[p];
    }
    return v;
}

qint64 DiagnosticErreur::dividendeEtat(int k, const QList<int>& etat) const {
    qint64 v = 0;
    for (int c = 0; c <= m_fin[size_t(k)]; ++c) {
        if (k == 1) {
            if (const int x = chiffreDividende(c); x >= 0) v = v * 10 + x;
        } else if (const int p = position({FamilleCase::Inter, (2 * k - 3) * 8 + c}); p >= 0) {
            v = v * 10 + etat[p];
        }
    }
    return v;
}

bool DiagnosticErreur::dividendeVisible(int k, const QList<bool>& place) const {
    if (k == 1) return true;
    for (int c = 0; c <= m_fin[size_t(k)]; ++c)
        if (const int p = position({FamilleCase::Inter, (2 * k - 3) * 8 + c}); p >= 0 && !place[p])
            return false;
    return true;
}

int DiagnosticErreur::hautReste(int k, int c, const QList<int>& etat) const {
    if (k == 1) return qMax(0, chiffreDividende(c));
    const int p = position({FamilleCase::Inter, (2 * k - 3) * 8 + c});
    return p >= 0 ? etat[p] : 0;
}

int DiagnosticErreur::basReste(int k, int c, const QList<int>& etat) const {
    const int p = position({FamilleCase::Inter, (2 * k - 2) * 8 + c});
    return p >= 0 ? etat[p] : 0;
}

namespace {
// Digit `k` (1 = units) of multiplicande x d written without carries: each
// digit's product keeps its units, the last one is written whole.
int produitSansRetenue(qint64 multiplicande, int d, int k) {
    const int n = nombreChiffres(double(multiplicande));
    if (k >= 1 && k <= n) return d * chiffreA(multiplicande, k) % 10;
    if (k == n + 1) return d * chiffreA(multiplicande, n) / 10;
    return 0;
}
// The carry into digit k of multiplicande x d.
int retenueProduit(qint64 multiplicande, int d, int k) {
    int r = 0;
    for (int j = 1; j < k; ++j)
        r = (d * qMax(0, chiffreA(multiplicande, j)) + r) / 10;
    return r;
}
} // namespace

std::array<int, 11> DiagnosticErreur::colonnesProcedure(Procedure p) const {
    using P = Procedure;
    std::array<int, 11> w;
    w.fill(-1);
    const int n = int(m_lignes.size());
    auto bas = [&](int k) {
        int b = 0;
        for (int r = 1; r < n; ++r)
            b += qMax(0, m_lignes[r][size_t(k)]);
        return b;
    };
    auto somme = [&](int k) { return qMax(0, m_lignes[0][size_t(k)]) + bas(k); };
    if (m_operation.module == 1) {
        int derniere = 0;
        for (int k = 0; k < 11; ++k)
            for (int r = 0; r < n; ++r)
                if (m_lignes[r][size_t(k)] >= 0) derniere = k;
        int retenue = 0;
        bool gardee = false;
        for (int k = 0; k < 11 && m_resultat[size_t(k)] >= 0; ++k) {
            const int s = somme(k);
            int t = s + retenue;
            switch (p) {
            case P::RetenueOubliee:
                w[size_t(k)] = k <= derniere       ? s % 10
                               : k == derniere + 1 ? somme(derniere) / 10
                                                   : 0;
                break;
            case P::RetenueEcrite:
                w[size_t(k)] = t >= 10 ? t / 10 % 10 : t;
                retenue = t / 10;
                break;
            case P::RetenueGardee:
                t = s + (retenue > 0 ? retenue : gardee ? 1 : 0);
                w[size_t(k)] = t % 10;
                retenue = t / 10;
                gardee = gardee || retenue > 0;
                break;
            default:
                w[size_t(k)] = t % 10;
                retenue = t / 10;
                break;
            }
        }
        return w;
    }
    // Subtraction. The zero procedures take the borrow off the top digits the
    // way the pupil writes it: the column lends ten and the next top digit
    // loses 1, a 0 becoming 9 and passing the loss on.
    std::array<int, 12> hauts{};
    for (int k = 0; k < 11; ++k)
        hauts[size_t(k)] = qMax(0, m_lignes[0][size_t(k)]);
    auto prendre = [&](int j) {
        switch (p) {
        case P::EmpruntZeroSansSuite:
            if (j <= 10) hauts[size_t(j)] = hauts[size_t(j)] == 0 ? 9 : hauts[size_t(j)] - 1;
            break;
        case P::EmpruntArreteAuZero:
            if (j <= 10 && hauts[size_t(j)] > 0) --hauts[size_t(j)];
            break;
        case P::EmpruntSauteLeZero:
            while (j <= 10 && hauts[size_t(j)] == 0)
                ++j;
            if (j <= 10) --hauts[size_t(j)];
            break;
        default:
            while (j <= 10 && hauts[size_t(j)] == 0)
                hauts[size_t(j++)] = 9;
            if (j <= 10) --hauts[size_t(j)];
            break;
        }
    };
    int emprunt = 0;
    for (int k = 0; k < 11 && m_resultat[size_t(k)] >= 0; ++k) {
        const int a = qMax(0, m_lignes[0][size_t(k)]), b = bas(k);
        switch (p) {
        case P::PlusPetitDuPlusGrand:
            w[size_t(k)] = qAbs(a - b) % 10;
            break;
        case P::EmpruntNonRendu:
            w[size_t(k)] = moins(a, b, 0).first;
            break;
        case P::EmpruntEnBas: {
            const auto [x, m] = moins(a, b - emprunt, 0);
            w[size_t(k)] = x;
            emprunt = m;
            break;
        }
        case P::MoinsZeroDonneZero:
        case P::ZeroMoinsDonneZero: {
            const auto [x, m] = moins(a, b, emprunt);
            const bool zeroEnBas = n == 2 && m_lignes[1][size_t(k)] == 0 && a > 0;
            const bool zeroEnHaut = m_lignes[0][size_t(k)] == 0 && b > 0;
            if (p == P::MoinsZeroDonneZero && zeroEnBas) {
                w[size_t(k)] = 0;
                emprunt = m;
            } else if (p == P::ZeroMoinsDonneZero && zeroEnHaut) {
                w[size_t(k)] = 0;
                emprunt = 0;
            } else {
                w[size_t(k)] = x;
                emprunt = m;
            }
            break;
        }
        default: {
            int t = hauts[size_t(k)] - b;
            if (t < 0) {
                const int m = (-t + 9) / 10;
                t += 10 * m;
                for (int i = 0; i < m; ++i)
                    prendre(k + 1);
            }
            w[size_t(k)] = t;
            break;
        }
        }
    }
    return w;
}

std::optional<int> DiagnosticErreur::agit(Procedure p, int pos, const QList<int>& etat) const {
    using G = Cellule::Genre;
    using P = Procedure;
    const Cellule& c = m_cases[pos];
    const int juste = suite(pos, etat);
    std::optional<int> d;
    switch (c.genre) {
    case G::Colonne: {
        const int x = colonnesProcedure(p)[size_t(c.colonne)];
        if (x >= 0) d = x;
        break;
    }
    case G::LigneProduit: {
        const qint64 f1 = qint64(m_operation.operandes[0]);
        const qint64 f2 = qint64(m_operation.operandes[1]);
        const int chiffre = m_multi.arrangement == Arrangement::A ? int(f2) : chiffreA(f2, c.ligne);
        const int k = c.colonne - (c.ligne - 1) + 1;
        if (p == P::RetenueProduitOubliee) d = produitSansRetenue(f1, chiffre, k);
        if (p == P::DecalageOublie && c.ligne >= 2)
            d = qMax(0, chiffreA(qint64(chiffre) * f1, k + c.ligne - 1));
        break;
    }
    case G::ResultatProduit: {
        if (p != P::AdditionSansRetenue) break;
        std::array<int, 12> sommes{};
        int derniere = 0;
        for (int i = 0; i < pos; ++i)
            if (m_cases[i].genre == G::LigneProduit) {
                sommes[size_t(m_cases[i].colonne)] += etat[i];
                derniere = qMax(derniere, m_cases[i].colonne);
            }
        d = c.colonne <= derniere       ? sommes[size_t(c.colonne)] % 10
            : c.colonne == derniere + 1 ? sommes[size_t(derniere)] / 10
                                        : 0;
        break;
    }
    case G::Quotient:
        if (p == P::QuotientPlusUn && juste + 1 <= 9) d = juste + 1;
        if (p == P::QuotientMoinsUn && juste >= 1) d = juste - 1;
        break;
    case G::Produit:
        if (p == P::RetenueProduitOubliee) {
            const int q = etat[position({FamilleCase::Quotient, c.etape - 1})];
            d = produitSansRetenue(qint64(m_division.ValDiviseur), q,
                                   m_fin[size_t(c.etape)] - c.colonne + 1);
        }
        break;
    case G::Reste: {
        if (p != P::PlusPetitDuPlusGrand && p != P::EmpruntNonRendu) break;
        const int a = hautReste(c.etape, c.colonne, etat), b = basReste(c.etape, c.colonne, etat);
        d = p == P::PlusPetitDuPlusGrand ? qAbs(a - b) : moins(a, b, 0).first;
        break;
    }
    case G::Abaisse: {
        const int x = p == P::AbaisseVoisin    ? chiffreDividende(c.colonne - 1)
                      : p == P::AbaisseSuivant ? chiffreDividende(c.colonne + 1)
                                               : -1;
        if (x >= 0) d = x;
        break;
    }
    }
    if (d && *d == juste) return std::nullopt;
    return d;
}

QString DiagnosticErreur::affirmation(Procedure p, int pos, const QList<int>& etat,
                                      const QList<bool>& place) const {
    using G = Cellule::Genre;
    using P = Procedure;
    const Cellule& c = m_cases[pos];
    QString t;
    switch (c.genre) {
    case G::Colonne: {
        const int k = c.colonne;
        const int report = m_report[size_t(k)];
        if (m_operation.module == 1) {
            int s = report;
            for (const auto& l : m_lignes)
                s += qMax(0, l[size_t(k)]);
            if (p == P::RetenueOubliee && report > 0)
                t = QStringLiteral("N'oublie pas la retenue de la colonne de droite !");
            else if (p == P::RetenueEcrite && s >= 10)
                t = QStringLiteral(
                    "Écris seulement le chiffre des unités : la dizaine va en retenue.");
            else if (p == P::RetenueGardee && report == 0)
                t = QStringLiteral("La colonne de droite ne donne pas de retenue.");
            break;
        }
        const int a = m_lignes[0][size_t(k)];
        QList<int> dessous;
        int b = 0;
        for (int r = 1; r < m_lignes.size(); ++r)
            if (m_lignes[r][size_t(k)] >= 0) {
                dessous << m_lignes[r][size_t(k)];
                b += m_lignes[r][size_t(k)];
            }
        if (a < 0) break;
        const QList<int> nonNuls = [&] {
            QList<int> l;
            for (int x : dessous)
                if (x > 0) l << x;
            return l;
        }();
        const QString enlever = QStringLiteral("Tu ne peux pas enlever %1 de %2 : emprunte %3.")
                                    .arg(enumeration(nonNuls))
                                    .arg(a)
                                    .arg(dizaines(moins(a, b, report).second));
        const QString rendre =
            report == 1 ? aideRendre
                        : QStringLiteral("La colonne de droite demande %1 : n'oublie pas de les "
                                         "rendre ici.")
                              .arg(dizaines(report));
        switch (p) {
        case P::PlusPetitDuPlusGrand:
        case P::ZeroMoinsDonneZero:
            if (a < b && !nonNuls.isEmpty())
                t = enlever;
            else if (report > 0 && p == P::PlusPetitDuPlusGrand)
                t = rendre;
            break;
        case P::EmpruntNonRendu:
            if (report > 0) t = rendre;
            break;
        case P::EmpruntEnBas:
            if (report == 1 && !nonNuls.isEmpty())
                t = QStringLiteral("Ici, il faut enlever %1 et encore 1 pour l'emprunt.")
                        .arg(enumeration(nonNuls));
            break;
        case P::EmpruntZeroSansSuite:
        case P::EmpruntArreteAuZero:
        case P::EmpruntSauteLeZero:
            if (a == 0 && report > 0)
                t = QStringLiteral("Le 0 d'en haut prête une dizaine à la colonne de droite : "
                                   "il devient 9.");
            else if (report == 1 && k > 0 && m_lignes[0][size_t(k - 1)] == 0 &&
                     m_report[size_t(k - 1)] > 0)
                t = QStringLiteral("L'emprunt a traversé le 0 : le %1 d'en haut perd 1, une "
                                   "seule fois.")
                        .arg(a);
            break;
        case P::MoinsZeroDonneZero:
            if (b == 0 && !dessous.isEmpty())
                t = report == 0 ? QStringLiteral("Enlever 0 ne change rien : %1 − 0 = %1.").arg(a)
                                : QStringLiteral("Enlever 0 ne change pas le chiffre du haut.");
            break;
        default:
            break;
        }
        break;
    }
    case G::LigneProduit: {
        const qint64 f1 = qint64(m_operation.operandes[0]);
        const qint64 f2 = qint64(m_operation.operandes[1]);
        const int chiffre = m_multi.arrangement == Arrangement::A ? int(f2) : chiffreA(f2, c.ligne);
        const int k = c.colonne - (c.ligne - 1) + 1;
        if (p == P::DecalageOublie && c.ligne >= 2)
            t = QStringLiteral("Décale la %1 ligne %2 vers la gauche.")
                    .arg(ordinal(c.ligne), rangs(c.ligne - 1));
        if (p == P::RetenueProduitOubliee && retenueProduit(f1, chiffre, k) > 0) {
            const int a = chiffreA(f1, k);
            t = a < 0 ? QStringLiteral("N'oublie pas d'écrire la dernière retenue !")
                      : QStringLiteral("N'oublie pas d'ajouter la retenue à %1 × %2 !")
                            .arg(chiffre)
                            .arg(a);
        }
        break;
    }
    case G::ResultatProduit: {
        if (p != P::AdditionSansRetenue) break;
        std::array<int, 12> sommes{};
        for (int i = 0; i < pos; ++i)
            if (m_cases[i].genre == G::LigneProduit) sommes[size_t(m_cases[i].colonne)] += etat[i];
        int retenue = 0;
        for (int col = 0; col < c.colonne; ++col)
            retenue = (sommes[size_t(col)] + retenue) / 10;
        if (retenue > 0)
            t = QStringLiteral("En additionnant les lignes, n'oublie pas la retenue !");
        break;
    }
    case G::Quotient: {
        const qint64 diviseur = qint64(m_division.ValDiviseur);
        const qint64 partiel = dividendeEtat(c.etape, etat);
        const int g = etat[pos];
        const bool visible = dividendeVisible(c.etape, place);
        if (p == P::QuotientPlusUn && g * diviseur > partiel)
            t = visible ? QStringLiteral("Ce chiffre est trop grand : %1 × %2 = %3 dépasse %4.")
                              .arg(g)
                              .arg(diviseur)
                              .arg(g * diviseur)
                              .arg(partiel)
                        : QStringLiteral("Ce chiffre est trop grand.");
        if (p == P::QuotientMoinsUn && (g + 1) * diviseur <= partiel)
            t = visible ? QStringLiteral("Ce chiffre est trop petit : %1 contient %2 plus de %3 "
                                         "fois.")
                              .arg(partiel)
                              .arg(diviseur)
                              .arg(g)
                        : QStringLiteral("Ce chiffre est trop petit.");
        break;
    }
    case G::Produit: {
        if (p != P::RetenueProduitOubliee) break;
        const int qpos = position({FamilleCase::Quotient, c.etape - 1});
        const int q = etat[qpos];
        const qint64 diviseur = qint64(m_division.ValDiviseur);
        const int k = m_fin[size_t(c.etape)] - c.colonne + 1;
        if (retenueProduit(diviseur, q, k) == 0) break;
        const int a = chiffreA(diviseur, k);
        if (!place[qpos])
            t = QStringLiteral("N'oublie pas la retenue !");
        else
            t = a < 0
                    ? QStringLiteral("N'oublie pas d'écrire la dernière retenue !")
                    : QStringLiteral("N'oublie pas d'ajouter la retenue à %1 × %2 !").arg(q).arg(a);
        break;
    }
    case G::Reste: {
        // The borrow coming into this column of the remainder's subtraction.
        int emprunt = 0;
        for (int col = m_fin[size_t(c.etape)]; col > c.colonne; --col)
            emprunt =
                moins(hautReste(c.etape, col, etat), basReste(c.etape, col, etat), emprunt).second;
        const int a = hautReste(c.etape, c.colonne, etat);
        const int b = basReste(c.etape, c.colonne, etat);
        const int bpos = position({FamilleCase::Inter, (2 * c.etape - 2) * 8 + c.colonne});
        const int hpos = position({FamilleCase::Inter, (2 * c.etape - 3) * 8 + c.colonne});
        const bool visibles =
            bpos >= 0 && place[bpos] && (c.etape == 1 || (hpos >= 0 && place[hpos]));
        if (p == P::PlusPetitDuPlusGrand && a < b && visibles)
            t = QStringLiteral("Tu ne peux pas enlever %1 de %2 : emprunte une dizaine.")
                    .arg(b)
                    .arg(a);
        else if (emprunt == 1)
            t = aideRendre;
        break;
    }
    case G::Abaisse:
        t = QStringLiteral("Abaisse le chiffre du dividende qui est au-dessus de cette case.");
        break;
    }
    return typo(t);
}

QString DiagnosticErreur::question(Procedure p, int pos) const {
    using P = Procedure;
    const Cellule& c = m_cases[pos];
    QString t;
    switch (p) {
    case P::Aucune:
        break;
    case P::RetenueOubliee:
    case P::RetenueProduitOubliee:
    case P::AdditionSansRetenue:
        t = QStringLiteral("As-tu pensé à la retenue ?");
        break;
    case P::RetenueEcrite:
        t = QStringLiteral("As-tu écrit le chiffre des unités de cette colonne ?");
        break;
    case P::RetenueGardee:
        t = QStringLiteral("Y a-t-il une retenue dans cette colonne ?");
        break;
    case P::PlusPetitDuPlusGrand:
    case P::ZeroMoinsDonneZero:
        t = QStringLiteral("As-tu pensé à emprunter ?");
        break;
    case P::EmpruntNonRendu:
        t = QStringLiteral("As-tu pensé à rendre l'emprunt ?");
        break;
    case P::EmpruntEnBas:
        t = QStringLiteral("As-tu bien compté l'emprunt ?");
        break;
    case P::EmpruntZeroSansSuite:
    case P::EmpruntArreteAuZero:
    case P::EmpruntSauteLeZero:
        t = QStringLiteral("As-tu bien emprunté à travers le 0 ?");
        break;
    case P::MoinsZeroDonneZero:
        t = QStringLiteral("Que reste-t-il quand on enlève 0 ?");
        break;
    case P::DecalageOublie:
        t = QStringLiteral("As-tu décalé la %1 ligne ?").arg(ordinal(qMax(2, c.ligne)));
        break;
    case P::QuotientPlusUn:
        t = QStringLiteral("Ce chiffre n'est-il pas trop grand ?");
        break;
    case P::QuotientMoinsUn:
        t = QStringLiteral("Ce chiffre n'est-il pas trop petit ?");
        break;
    case P::AbaisseVoisin:
    case P::AbaisseSuivant:
        t = QStringLiteral("Est-ce bien le chiffre du dividende au-dessus de cette case ?");
        break;
    }
    return typo(t);
}

QString SuiviAide::aide(const DiagnosticErreur& d, const ChiffresPlaces& places,
                        const CleCase& cellule, const RetenuesPlacees& retenues) {
    if (d.operation() != m_operation) {
        for (Procedure p : std::as_const(m_courante))
            ++m_avant[size_t(p)];
        m_courante.clear();
        m_operation = d.operation();
    }
    for (const DiagnosticCase& r : d.expliquerTout(places, retenues)) {
        if (r.cellule != cellule) continue;
        if (r.consequence) return r.affirmation;
        if (r.cause == CauseErreur::Autre) return {};
        m_courante.insert(cellule, r.procedure);
        const size_t p = size_t(r.procedure);
        if ((r.appuis + m_avant[p] >= 2 || r.appuiRetenue) && !r.affirmation.isEmpty())
            return r.affirmation;
        if (m_questionPosee[p]) return {};
        m_questionPosee[p] = true;
        return r.question;
    }
    return {};
}

} // namespace tv
