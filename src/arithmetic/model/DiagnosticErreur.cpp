#include "DiagnosticErreur.h"

#include "arithmetic/model/Soustraction.h"

#include <QChar>
#include <cmath>

namespace tv {

namespace {

int mod10(int v) {
    return ((v % 10) + 10) % 10;
}

// Off by one or two, either way round the ten digits.
bool proche(int g, int e) {
    const int d = mod10(g - e);
    return d == 1 || d == 2 || d == 8 || d == 9;
}

int chiffreDe(QChar c) {
    return c.isDigit() ? c.digitValue() : -1;
}

// Digit `pos` (1 = units) of a whole number, -1 beyond its digits.
int chiffreA(qint64 v, int pos) {
    const QString t = QString::number(v);
    return pos >= 1 && pos <= t.size() ? t[t.size() - pos].digitValue() : -1;
}

Diagnostic cause(CauseErreur c, const QString& aide) {
    return {c, aide};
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

QString aideDecalage(int ligne) {
    return QStringLiteral("Décale la %1 ligne %2 vers la gauche.")
        .arg(ordinal(ligne), rangs(ligne - 1));
}

// One column of a written subtraction: `haut` the top digit (-1 when the top
// number has none there), `bas` what the lower rows take away there, `emprunt`
// the borrow coming from the right, `zeroADroite` the borrow came across a zero
// of the top number.
Diagnostic colonneMoins(int haut, int bas, int emprunt, int g, bool zeroADroite) {
    const int a = qMax(haut, 0);
    const int sansRendre = mod10(a - bas);
    const bool manque = a - bas - emprunt < 0;
    const QString aideZero =
        QStringLiteral("Il y a un 0 en haut : emprunte une dizaine et n'oublie pas de la rendre.");
    if (haut == 0 && manque && ((emprunt > 0 && g == sansRendre) || (bas > 0 && g == 0)))
        return cause(CauseErreur::EmpruntZero, aideZero);
    if (zeroADroite && emprunt > 0 && g == sansRendre)
        return cause(CauseErreur::EmpruntZero, aideZero);
    if (manque) {
        for (int enleve : {bas, bas + emprunt}) {
            if (enleve - a > 0 && g == (enleve - a) % 10)
                return cause(
                    CauseErreur::PlusPetitDuPlusGrand,
                    QStringLiteral("Tu ne peux pas enlever %1 de %2 : emprunte une dizaine.")
                        .arg(enleve)
                        .arg(a));
        }
    }
    if (emprunt > 0 && g == sansRendre)
        return cause(CauseErreur::EmpruntNonRendu,
                     QStringLiteral("Tu as emprunté une dizaine : n'oublie pas de la rendre !"));
    return {};
}

// Position `k` (1 = units) of the product of `multiplicande` by the digit `d`.
Diagnostic positionProduit(qint64 multiplicande, int d, int k, int g) {
    int retenue = 0;
    for (int j = 1; j < k; ++j)
        retenue = (d * qMax(0, chiffreA(multiplicande, j)) + retenue) / 10;
    const int a = chiffreA(multiplicande, k);
    if (retenue > 0 && g == (d * qMax(a, 0)) % 10)
        return cause(
            CauseErreur::RetenueProduitOubliee,
            a < 0 ? QStringLiteral("N'oublie pas d'écrire la dernière retenue !")
                  : QStringLiteral("N'oublie pas d'ajouter la retenue à %1 × %2 !").arg(d).arg(a));
    if (a >= 0) {
        const int faits[][2] = {{d - 1, a}, {d + 1, a}, {d, a - 1}, {d, a + 1}};
        for (const auto& f : faits) {
            if (f[0] < 0 || f[0] > 9 || f[1] < 0 || f[1] > 9) continue;
            if (g == (f[0] * f[1] + retenue) % 10)
                return cause(
                    CauseErreur::FaitMultiplication,
                    QStringLiteral("Revois ta table : %1 × %2 = %3.").arg(d).arg(a).arg(d * a));
        }
    }
    return {};
}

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
    }
    return QStringLiteral("Autre erreur");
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

Diagnostic DiagnosticErreur::expliquer(FamilleCase f, int index, int g) const {
    const int e = attendu(f, index);
    if (e < 0 || g < 0 || g > 9 || g == e) return {};
    switch (m_operation.module) {
    case 1:
        return colonneAddition(10 - index, g);
    case 2:
        return colonneSoustraction(10 - index, g);
    case 3:
        return f == FamilleCase::Inter ? interMultiplication(index, g)
                                       : resultatMultiplication(index, g);
    case 4:
        return f == FamilleCase::Quotient ? quotientDivision(index, g) : interDivision(index, g);
    default:
        return {};
    }
}

bool DiagnosticErreur::chiffreVoisin(int k, int g) const {
    return (k > 0 && m_resultat[size_t(k - 1)] == g) || (k < 10 && m_resultat[size_t(k + 1)] == g);
}

Diagnostic DiagnosticErreur::colonneAddition(int k, int g) const {
    const int e = m_resultat[size_t(k)];
    const int retenue = m_report[size_t(k)];
    int somme = 0;
    for (const auto& ligne : m_lignes)
        somme += qMax(0, ligne[size_t(k)]);
    if (retenue > 0 && g == somme % 10)
        return cause(CauseErreur::RetenueOubliee, QStringLiteral("N'oublie pas la retenue !"));
    if (retenue == 0 && m_avecRetenue && g == (e + 1) % 10)
        return cause(CauseErreur::RetenueEnTrop,
                     QStringLiteral("Il n'y a pas de retenue dans cette colonne."));
    if ((somme + retenue >= 10 && g == (somme + retenue) / 10 % 10) ||
        (retenue > 0 && g == retenue))
        return cause(CauseErreur::SommeColonneEntiere,
                     QStringLiteral("Écris seulement les unités : la dizaine va en retenue."));
    if (chiffreVoisin(k, g))
        return cause(CauseErreur::ChiffreVoisin,
                     QStringLiteral("Ce chiffre est celui de la colonne d'à côté."));
    if (proche(g, e))
        return cause(CauseErreur::FaitAddition, QStringLiteral("Recompte bien cette colonne."));
    return {};
}

Diagnostic DiagnosticErreur::colonneSoustraction(int k, int g) const {
    const int e = m_resultat[size_t(k)];
    int bas = 0;
    for (int r = 1; r < m_lignes.size(); ++r)
        bas += qMax(0, m_lignes[r][size_t(k)]);
    const int haut = m_lignes[0][size_t(k)];
    const bool zeroADroite =
        k > 0 && m_lignes[0][size_t(k - 1)] == 0 && m_report[size_t(k - 1)] > 0;
    Diagnostic d = colonneMoins(haut, bas, m_report[size_t(k)], g, zeroADroite);
    if (d.cause != CauseErreur::Autre) return d;
    if (chiffreVoisin(k, g))
        return cause(CauseErreur::ChiffreVoisin,
                     QStringLiteral("Ce chiffre est celui de la colonne d'à côté."));
    if (proche(g, e))
        return cause(CauseErreur::FaitSoustraction,
                     QStringLiteral("Vérifie ta soustraction dans cette colonne."));
    return {};
}

Diagnostic DiagnosticErreur::interMultiplication(int index, int g) const {
    const int ligne = (index - 1) / 6 + 1, k = (index - 1) % 6 + 1;
    const qint64 f1 = qint64(m_operation.operandes[0]), f2 = qint64(m_operation.operandes[1]);
    const int d = chiffreA(f2, ligne);
    if (d < 0) return {};
    // Written under the units as the first line, its digits land one column per
    // line too far right: this cell gets the digit of the column on its left.
    if (ligne >= 2 && chiffreA(qint64(d) * f1, k + ligne - 1) == g)
        return cause(CauseErreur::DecalageOublie, aideDecalage(ligne));
    return positionProduit(f1, d, k, g);
}

Diagnostic DiagnosticErreur::resultatMultiplication(int index, int g) const {
    const qint64 f1 = qint64(m_operation.operandes[0]), f2 = qint64(m_operation.operandes[1]);
    const int colonne = 10 - index; // 0 = units
    const int lignes = nombreChiffres(double(f2));
    if (m_multi.arrangement == Arrangement::A) return positionProduit(f1, int(f2), colonne + 1, g);
    // The partial products added with their shifts, and without them.
    qint64 sansDecalage = 0;
    int somme = 0, retenue = 0;
    for (int i = 1; i <= lignes; ++i)
        sansDecalage += qint64(chiffreA(f2, i)) * f1;
    for (int c = 0; c <= colonne; ++c) {
        int s = 0;
        for (int i = 1; i <= lignes; ++i)
            s += qMax(0, chiffreA(qint64(chiffreA(f2, i)) * f1, c - (i - 1) + 1));
        if (c == colonne) {
            somme = s;
            break;
        }
        retenue = (s + retenue) / 10;
    }
    const int e = (somme + retenue) % 10;
    if (lignes >= 2 && chiffreA(sansDecalage, colonne + 1) == g)
        return cause(CauseErreur::DecalageOublie, aideDecalage(2));
    if ((retenue > 0 && g == somme % 10) || proche(g, e))
        return cause(CauseErreur::AdditionProduits,
                     QStringLiteral("Vérifie l'addition des lignes, sans oublier les retenues."));
    return {};
}

int DiagnosticErreur::derniereColonne(int k) const {
    const int ligne = 2 * k - 2;
    for (int c = 7; c >= 0; --c)
        if (m_division.cellule(Division::Inter, ligne * 8 + c).tag.isDigit()) return c;
    return -1;
}

int DiagnosticErreur::chiffreHaut(int k, int c) const {
    if (c < 0 || c > 7) return -1;
    return k == 1 ? chiffreDe(m_division.cellule(Division::Dividende, c).tag)
                  : chiffreDe(m_division.cellule(Division::Inter, (2 * k - 3) * 8 + c).tag);
}

qint64 DiagnosticErreur::dividendePartiel(int k) const {
    qint64 p = 0;
    for (int c = 0; c <= derniereColonne(k); ++c)
        if (const int x = chiffreHaut(k, c); x >= 0) p = p * 10 + x;
    return p;
}

Diagnostic DiagnosticErreur::quotientDivision(int index, int g) const {
    const int k = index + 1;
    if (k > m_division.etapes()) return {};
    const qint64 diviseur = qint64(m_division.ValDiviseur);
    const qint64 partiel = dividendePartiel(k);
    const int q = attendu(FamilleCase::Quotient, index);
    if (g > q)
        return cause(CauseErreur::QuotientTropGrand,
                     QStringLiteral("Ce chiffre est trop grand : %1 × %2 = %3 dépasse %4.")
                         .arg(g)
                         .arg(diviseur)
                         .arg(g * diviseur)
                         .arg(partiel));
    return cause(
        CauseErreur::QuotientTropPetit,
        QStringLiteral("Ce chiffre est trop petit : il resterait %1, tu peux encore ôter %2.")
            .arg(partiel - g * diviseur)
            .arg(diviseur));
}

Diagnostic DiagnosticErreur::interDivision(int index, int g) const {
    const int ligne = index / 8, c = index % 8, k = ligne / 2 + 1;
    if (k > m_division.etapes()) return {};
    const int fin = derniereColonne(k);
    const int q = attendu(FamilleCase::Quotient, k - 1);
    if (ligne % 2 == 0) return positionProduit(qint64(m_division.ValDiviseur), q, fin - c + 1, g);
    if (k < m_division.etapes() && c == fin + 1)
        return cause(CauseErreur::ChiffreAbaisse,
                     QStringLiteral("Abaisse le chiffre suivant du dividende."));
    // The remainder's column: the partial dividend's digit less the product's,
    // with the borrows of the columns on its right.
    auto produit = [&](int col) {
        return qMax(0, chiffreDe(m_division.cellule(Division::Inter, ligne * 8 - 8 + col).tag));
    };
    std::array<int, 9> emprunt{};
    for (int col = fin; col > c; --col) {
        const int t = qMax(0, chiffreHaut(k, col)) - produit(col) - emprunt[size_t(col)];
        emprunt[size_t(col - 1)] = t < 0 ? 1 : 0;
    }
    const bool zeroADroite = c < fin && chiffreHaut(k, c + 1) == 0 && emprunt[size_t(c + 1)] > 0;
    Diagnostic d = colonneMoins(chiffreHaut(k, c), produit(c), emprunt[size_t(c)], g, zeroADroite);
    if (d.cause == CauseErreur::Autre && !proche(g, attendu(FamilleCase::Inter, index))) return {};
    if (d.cause == CauseErreur::Autre)
        d.aide = QStringLiteral("Refais la soustraction : %1 − %2.")
                     .arg(dividendePartiel(k))
                     .arg(m_division.Produits.value(k - 1));
    d.cause = CauseErreur::SoustractionReste;
    return d;
}

} // namespace tv
