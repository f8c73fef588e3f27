/*
 * Lays out a long division on the board from a divisor and a quotient, and tracks the digits a
 * pupil drops on its answer cells. `tirerDivision` picks the operation from one of three sources,
 * in this order: a recording being replayed, a non-empty imposed list, or random draws from
 * `genererDivision`. `refusDivision` gives the reason an operation cannot be posed, and `disposer`
 * fills the divisor, quotient, right-aligned dividend and `inter` rows step by step, keeping the
 * bars in step with them. `CompterCases` and `deposer` maintain `NbCases` (answer cells not yet
 * right) and `Justes`. `CentrerCases` sets a shift that `cadre`, `decale` and `LHorizon` apply
 * when drawing.
 */
#include "Division.h"

#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Nombres.h"
#include "recorder/EnregMagneto.h"

#include <QLoggingCategory>
#include <cmath>

// With `QtWarningMsg` as the threshold, the `qCDebug` messages in `genererDivision` stay silent
// unless the category is enabled.
Q_LOGGING_CATEGORY(lcDivision, "tv.division", QtWarningMsg)

namespace tv {

using namespace geometrie;

namespace {

// A broken generator (one that keeps returning the same small number) must not
// hang the board: after this many draws the smallest valid value is taken.
constexpr int EssaisMax = 100000;

// `std::isfinite` comes first because the floor of an infinity equals itself, and NaN must not
// count as whole.
bool entier(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

// Goes through `qint64`, so any fraction is dropped: 12.7 prints as "12".
QString texteEntier(double v) {
    return QString::number(qint64(v));
}

// Design places in twips.
constexpr double GaucheDividende[8] = {165, 600, 1050, 1500, 1950, 2400, 2850, 3300};
constexpr double GaucheDiviseur[7] = {3840, 4290, 4740, 5190, 5640, 6090, 6540};
constexpr double GaucheQuotient[7] = {3840, 4305, 4740, 5190, 5640, 6090, 6540};
// Top of each of the eight `inter` rows, indexed by `i / 8` in `placeDessin`.
constexpr double HautInter[8] = {1905, 2415, 2865, 3375, 3825, 4335, 4785, 5295};
constexpr double HautDividende = 1455, HautQuotient = 2025;
constexpr double HautHorizon[4] = {2355, 3315, 4275, 5235};
constexpr double CoteCase = 390;

// `inter` cells stand 450 twips apart from 150. Row 0's first two columns sit at 165 and 615, and
// column 2 of rows 6 and 7 sits at 1080. For example, row 3, column 4 gives 150 + 1800 = 1950.
double gaucheInter(int ligne, int colonne) {
    if (ligne == 0 && colonne < 2) return 165 + 450 * colonne;
    if (ligne >= 6 && colonne == 2) return 1080;
    return 150 + 450 * colonne;
}

} // namespace

// Gives 10^(h + 1) - 1 for the clamped index: 0 gives 9, 3 gives 9999.
double valeurMaxDivision(int indexHasard) {
    const int h = std::clamp(indexHasard, 0, 3);
    double v = 1;
    for (int i = 0; i <= h; ++i)
        v *= 10;
    return v - 1;
}

// Both divisor and quotient are drawn until nonzero, with a fallback after `EssaisMax` tries. For
// a maximum of 9, the quotient is `floor(hasard() * 9)`. Otherwise it is the maximum modulo a
// random `d`: with 99 and d = 40 it is 19. That candidate is then rejected if it has more than
// three digits, contains a 0, or makes a dividend over seven digits.
std::pair<double, double> genererDivision(double valeurMax, const Hasard& hasard) {
    valeurMax = std::clamp(std::floor(valeurMax), 9.0, 9999.0);
    double diviseur = 0;
    for (int essai = 0; diviseur == 0 && essai < EssaisMax; ++essai)
        diviseur = std::floor(valeurMax * hasard());
    if (diviseur == 0) diviseur = 1;

    double quotient = 0;
    if (valeurMax == 9) {
        for (int essai = 0; quotient == 0 && essai < EssaisMax; ++essai)
            quotient = std::floor(hasard() * 9);
        if (quotient == 0) quotient = 1;
        return {diviseur, quotient};
    }
    for (int essai = 0; essai < EssaisMax; ++essai) {
        const double r1 = hasard();
        const double r2 = hasard();
        const double d = std::floor(r2 * (r1 * valeurMax));
        // The `d == 0` branch keeps `fmod` from dividing by zero, and the zero it yields is
        // redrawn.
        quotient = d == 0 ? 0 : std::fmod(valeurMax, d);
        if (quotient == 0) continue;
        const QString q = texteEntier(quotient);
        if (q.size() > 3) {
            qCDebug(lcDivision) << "On recommence le tirage pour le quotien.";
            continue;
        }
        if (const qsizetype zero = q.indexOf('0'); zero >= 0) {
            qCDebug(lcDivision).noquote()
                << "J'ai trouvé un Zero dans " << q << " à la " << zero + 1 << " position.";
            continue;
        }
        if (nombreChiffres(diviseur * quotient) > 7) {
            qCDebug(lcDivision).noquote()
                << "Le dividande est trop grand " << texteEntier(diviseur * quotient);
            continue;
        }
        return {diviseur, quotient};
    }
    // Every draw was refused: the quotient falls back to 1.
    return {diviseur, 1};
}

// Returns an empty string when the division can be posed. Otherwise it returns a lowercase
// fragment with no final period, which `messageRefus` wraps into a sentence. The divisor is
// checked before the dividend, and exactness before size. For example, 17 by 5 gives "ce n'est pas
// une division entière".
QString refusDivision(double dividende, double diviseur) {
    if (!entier(diviseur) || diviseur < 1)
        return QStringLiteral("le diviseur doit être un nombre entier supérieur à zéro");
    if (!entier(dividende) || dividende < 1)
        return QStringLiteral("le dividende doit être un nombre entier supérieur à zéro");
    if (std::fmod(dividende, diviseur) != 0)
        return QStringLiteral("ce n'est pas une division entière");
    const double quotient = dividende / diviseur;
    // One colon per sentence: the callers already put one before the reason.
    const QString trop =
        QStringLiteral("elle est trop grande pour le tableau, qui ne prend pas plus de ");
    // Compared as numbers: a typed value may be far beyond any whole type.
    if (!valeurPosable(dividende, Division::NbDividende))
        return trop + QString::number(Division::NbDividende) +
               QStringLiteral(" chiffres au dividende");
    if (!valeurPosable(diviseur, 6)) return trop + QStringLiteral("6 chiffres au diviseur");
    if (!valeurPosable(quotient, Division::Etapes))
        return trop + QString::number(Division::Etapes) + QStringLiteral(" chiffres au quotient");
    return {};
}

namespace {
// Builds the whole sentence shown to the teacher, ending in a period.
QString messageRefus(const QString& dividende, const QString& diviseur, const QString& raison) {
    return QStringLiteral("La division de ") + dividende + QStringLiteral(" par ") + diviseur +
           QStringLiteral(" ne peut pas être posée : ") + raison + QStringLiteral(".");
}
} // namespace

// On refusal, `op.refus` carries the message. In the imposed case the quotient then keeps its
// default value, so callers should test `refus` first.
OperationDivision tirerDivision(bool projection, const EnregMagneto& tampon,
                                const ListeImposee* liste, int nombreLignes, int indexHasard,
                                const Hasard& hasard) {
    OperationDivision op;
    if (projection) {
        op.source = SourceOperation::Projection;
        op.diviseur = tampon.Operande[0];
        op.quotient = tampon.Operande[1];
        op.nombreLignes = tampon.nLigne;
        op.valeurMax = valeurDeTaille(tampon.nTaille);
        // A recorded quotient that is not whole is reported before `refusDivision` is reached.
        const QString raison = entier(op.quotient) ? refusDivision(op.dividende(), op.diviseur)
                                                   : QStringLiteral("le quotient enregistré "
                                                                    "n'est pas un nombre entier");
        if (!raison.isEmpty())
            op.refus =
                messageRefus(QString::number(op.dividende()), QString::number(op.diviseur), raison);
        return op;
    }
    if (liste && !liste->vide()) {
        op.source = SourceOperation::Imposee;
        const QString v1 = liste->texteSelection(ListeImposee::Valeur1).trimmed();
        const QString v2 = liste->texteSelection(ListeImposee::Valeur2).trimmed();
        op.diviseur = Val(v2);
        op.nombreLignes = int(liste->texteSelection(ListeImposee::Valeur2).size());
        op.valeurMax = valeurDeTaille(op.nombreLignes);
        const double dividende = Val(v1);
        const QString raison = refusDivision(dividende, op.diviseur);
        if (raison.isEmpty())
            op.quotient = dividende / op.diviseur;
        else
            op.refus = messageRefus(v1.isEmpty() ? QStringLiteral("rien") : v1,
                                    v2.isEmpty() ? QStringLiteral("rien") : v2, raison);
        return op;
    }
    op.source = SourceOperation::Hasard;
    op.nombreLignes = nombreLignes;
    op.valeurMax = valeurMaxDivision(indexHasard);
    std::tie(op.diviseur, op.quotient) = genererDivision(op.valeurMax, hasard);
    return op;
}

// The instruction writes both numbers in words through `NombreEnLettres`.
QString consigneDivision(double dividende, double diviseur) {
    return QStringLiteral("Divise ") + NombreEnLettres(dividende) +
           QStringLiteral(" par ") + NombreEnLettres(diviseur) +
           QStringLiteral(".");
}

// Division ------------------------------------------------------------------

Division::Division() {
    // Starts every cell, bar and value empty, as `disposer` does before each layout.
    reinitialiser();
}

// Any family other than the first three is counted as `inter`.
int Division::nombre(Famille f) {
    switch (f) {
    case Dividende:
        return NbDividende;
    case Diviseur:
        return NbDiviseur;
    case Quotient:
        return NbQuotient;
    default:
        return NbInter;
    }
}

QString Division::nomFamille(Famille f) {
    switch (f) {
    case Dividende:
        return QStringLiteral("dividende");
    case Diviseur:
        return QStringLiteral("diviseur");
    case Quotient:
        return QStringLiteral("quotient");
    default:
        return QStringLiteral("inter");
    }
}

QSizeF Division::tailleCase() {
    return {ux(CoteCase), uy(CoteCase)};
}

// Returns an empty rectangle for an out-of-range index. An `inter` index i maps to row i / 8 and
// column i % 8, so 19 is row 2, column 3, at left 1500 and top 2865.
QRectF Division::placeDessin(Famille f, int i) {
    if (i < 0 || i >= nombre(f)) return {};
    switch (f) {
    case Dividende:
        return depuisTwips(GaucheDividende[i], HautDividende, CoteCase, CoteCase);
    case Diviseur:
        return depuisTwips(GaucheDiviseur[i], HautDividende, CoteCase, CoteCase);
    case Quotient:
        return depuisTwips(GaucheQuotient[i], HautQuotient, CoteCase, CoteCase);
    default:
        return depuisTwips(gaucheInter(i / 8, i % 8), HautInter[i / 8], CoteCase, CoteCase);
    }
}

// There is no bounds check here: every caller checks `i` first, or uses an index `disposer` built
// itself.
Division::Case& Division::ref(Famille f, int i) {
    switch (f) {
    case Dividende:
        return m_dividende[size_t(i)];
    case Diviseur:
        return m_diviseur[size_t(i)];
    case Quotient:
        return m_quotient[size_t(i)];
    default:
        return m_inter[size_t(i)];
    }
}

const Division::Case& Division::cellule(Famille f, int i) const {
    static const Case horsTableau;
    if (i < 0 || i >= nombre(f)) return horsTableau;
    // The const accessor reuses `ref`'s switch and returns the cell as const. An out-of-range
    // index yields the shared blank `horsTableau`.
    return const_cast<Division*>(this)->ref(f, i);
}

void Division::reinitialiser() {
    m_dividende.fill(Case());
    m_diviseur.fill(Case());
    m_quotient.fill(Case());
    m_inter.fill(Case());
    // Lines start as zero-length and hidden, and `disposer` stretches them. The fourth bar starts
    // 30 twips further left than the others.
    m_ligne = {QLineF(ux(3810), uy(1950), ux(3810), uy(1950)), false};
    m_vline = {QLineF(ux(3780), uy(1485), ux(3780), uy(1485)), false};
    for (int k = 0; k < Etapes; ++k)
        m_horizon[size_t(k)] = {QLineF(ux(k == 3 ? 1020 : 1050), uy(HautHorizon[k]),
                                       ux(k == 3 ? 3660 : 3690), uy(HautHorizon[k])),
                                false};
    ValDiviseur = ValQuotient = ValDividende = 0;
    Produits.clear();
    NbCases = 0;
    Justes = 0;
    DecalageX = DecalageY = 0;
    m_etapes = 0;
    m_valide = false;
    m_centre = false;
}

// An answer cell shows a blank until the pupil drops a digit. A given cell shows its digit at
// once.
void Division::poserCase(Famille f, int i, QChar tag, bool reponse) {
    Case& c = ref(f, i);
    c.tag = tag;
    c.affiche = reponse ? QChar(' ') : tag;
    c.visible = true;
    c.actif = true;
}

// Right-aligns `chiffres` so that its last character lands on `derniereColonne` of row `ligne`.
// For example, "14" ending at column 5 of row 2 fills indexes 20 and 21.
void Division::poserLigne(int ligne, const QString& chiffres, int derniereColonne) {
    const int n = int(chiffres.size());
    for (int j = 0; j < n; ++j)
        poserCase(Inter, ligne * 8 + derniereColonne - (n - 1 - j), chiffres[j], true);
}

bool Division::disposer(double diviseur, double quotient) {
    reinitialiser();
    // A quotient below 1 or not whole, or any reason `refusDivision` finds, leaves the board reset
    // and returns false.
    if (!entier(quotient) || quotient < 1 ||
        !refusDivision(diviseur * quotient, diviseur).isEmpty())
        return false;
    ValDiviseur = diviseur;
    ValQuotient = quotient;
    ValDividende = diviseur * quotient;
    const QString q = texteEntier(quotient);
    // There is one product per quotient digit, that digit times the divisor. For 7 × 12 the
    // products are "7" and "14", and the dividend is 84.
    for (QChar c : q)
        Produits << texteEntier(c.digitValue() * diviseur);

    // The divisor, and its bar as long as its digits.
    const QString d = texteEntier(diviseur);
    for (int i = 0; i < d.size(); ++i)
        poserCase(Diviseur, i, d[i], false);
    const double debut = m_ligne.ligne.x1();
    // The bar grows by one cell width plus 4 units per divisor digit.
    m_ligne.ligne.setP2({debut + d.size() * (tailleCase().width() + 4), m_ligne.ligne.y1()});
    m_ligne.visible = true;

    // The quotient's empty cells.
    for (int i = 0; i < q.size(); ++i)
        poserCase(Quotient, i, q[i], true);

    // The dividend, right-aligned.
    const QString dd = texteEntier(ValDividende);
    const int L = int(dd.size()), debutColonne = NbDividende - L;
    for (int i = 0; i < L; ++i)
        poserCase(Dividende, debutColonne + i, dd[i], false);

    const double hauteur = tailleCase().height();
    // Step 1: the shortest run of leading digits that holds the first product.
    const qint64 p1Produit = Produits[0].toLongLong();
    int D = 1;
    // Takes the shortest prefix of the dividend not below the first product. For 84 against 7 that
    // is "8", with D = 1.
    while (D < L && dd.left(D).toLongLong() < p1Produit)
        ++D;
    const qint64 p1 = dd.left(D).toLongLong();
    if (p1 < p1Produit) {
        reinitialiser();
        return false;
    }
    const int fin1 = debutColonne + D - 1;
    // The product and the remainder are zero-padded to the prefix's length and end under its last
    // digit: 7 and then 1 for 84.
    poserLigne(0, Produits[0].rightJustified(D, '0'), fin1);
    poserLigne(1, QString::number(p1 - p1Produit).rightJustified(D, '0'), fin1);
    // The bar starts over the product's first significant digit, not over its padding.
    const int premiere = debutColonne + D - int(Produits[0].size());
    m_horizon[0].ligne.setP1({placeDessin(Inter, premiere).left(), m_horizon[0].ligne.y1()});
    m_horizon[0].visible = true;
    // The vertical line reaches one cell plus 5 below the latest bar.
    m_vline.ligne.setP2({m_vline.ligne.x1(), m_horizon[0].ligne.y1() + hauteur + 5});
    m_vline.visible = true;
    m_etapes = 1;
    CompterCases();

    // Steps 2 to n: bring the next digit down beside the remainder, subtract.
    for (int k = 2; k <= std::min<int>(int(q.size()), Etapes); ++k) {
        const int ligneReste = 2 * k - 3;
        // The column after the last filled cell of the remainder row receives the next dividend
        // digit. `inter` columns match dividend columns, so for 84 the 4 joins the remainder 1 to
        // read 14.
        const int colonne = DerniereCase(ligneReste * 8 + 7) % 8 + 1;
        // The remainder already ends at the dividend's last column, so no digit is left to bring
        // down: the layout is refused.
        if (colonne >= NbDividende) {
            reinitialiser();
            return false;
        }
        poserCase(Inter, ligneReste * 8 + colonne, m_dividende[size_t(colonne)].tag, true);
        const qint64 pk = qint64(LigneInter(ligneReste));
        const qint64 produit = Produits[k - 1].toLongLong();
        if (pk < produit) {
            reinitialiser();
            return false;
        }
        poserLigne(2 * k - 2, Produits[k - 1], colonne);
        // The remainder is padded to the partial dividend's width, so 14 - 14 is written "00".
        poserLigne(2 * k - 1,
                   QString::number(pk - produit).rightJustified(nombreChiffres(double(pk)), '0'),
                   colonne);
        Trait& barre = m_horizon[size_t(k - 1)];
        // Index of the first cell of the product in row 2k - 2, used to start its bar.
        const int gauche = (2 * k - 2) * 8 + colonne - int(Produits[k - 1].size()) + 1;
        barre.ligne.setP1({placeDessin(Inter, gauche).left(), barre.ligne.y1()});
        barre.visible = true;
        m_vline.ligne.setP2({m_vline.ligne.x1(), barre.ligne.y1() + hauteur + 5});
        m_etapes = k;
        CompterCases();
    }
    m_valide = true;
    return true;
}

// Counts the quotient and `inter` cells holding a digit that do not yet display it, and makes each
// such cell visible. It is rerun after every step, so the final count covers all of them.
int Division::CompterCases() {
    NbCases = 0;
    for (Famille f : {Quotient, Inter}) {
        for (int i = 0; i < nombre(f); ++i) {
            Case& c = ref(f, i);
            if (!c.tag.isDigit()) continue;
            c.visible = true;
            if (c.affiche != c.tag) ++NbCases;
        }
    }
    return NbCases;
}

// Reads the row's eight tags, blanks included, through `Val`. A row outside the table reads 0.
double Division::LigneInter(int ligne) const {
    if (ligne < 0 || ligne >= LignesInter) return 0;
    QString texte;
    for (int c = 0; c < 8; ++c)
        texte += m_inter[size_t(ligne * 8 + c)].tag;
    return Val(texte);
}

// Scans back from `index` over at most eight cells, stopping at 0, and returns the first non-blank
// one. It returns 0 when all of them are blank.
int Division::DerniereCase(int index) const {
    for (int i = index; i > index - 8 && i >= 0; --i)
        if (i < NbInter && m_inter[size_t(i)].tag != ' ') return i;
    return 0;
}

// Only a valid layout is shifted. The vertical shift is clamped between `mini` and `maxi`, applied
// in that order, so `mini` wins when the zone is too short.
void Division::CentrerCases() {
    m_centre = false;
    DecalageX = DecalageY = 0;
    if (!m_valide) return;
    const int premiere = NbDividende - nombreChiffres(ValDividende);
    DecalageX = std::floor(placeDessin(Dividende, premiere).left() / 2);
    const QRectF dernier = placeDessin(Inter, derniereLigneReste() * 8);
    const QRectF d7 = placeDessin(Dividende, 7);
    DecalageY = ((HauteurUnites / 2) - (dernier.top() - d7.top()) / 2) / 2 - d7.height();
    // Never under the bubble, never over the instruction line: four steps would
    // otherwise reach under `Texte`.
    const QRectF zone = zoneOperation(modeleAddition());
    const double bas = std::max(dernier.bottom(), m_vline.ligne.y2());
    const double mini = zone.top() - d7.top() + 1e-6, maxi = zone.bottom() - bas - 1e-6;
    DecalageY = std::max(mini, std::min(DecalageY, maxi));
    m_centre = true;
}

void Division::RestoreCases() {
    m_centre = false;
    DecalageX = DecalageY = 0;
}

QRectF Division::cadre(Famille f, int i) const {
    const QRectF r = placeDessin(f, i);
    // A hidden cell keeps its design place even while the board is centred.
    if (!m_centre || !cellule(f, i).visible) return r;
    return r.translated(-DecalageX, DecalageY);
}

Division::Trait Division::decale(Trait t) const {
    if (m_centre) t.ligne.translate(-DecalageX, DecalageY);
    return t;
}

Division::Trait Division::LHorizon(int k) const {
    if (k < 0 || k >= Etapes) return {};
    return decale(m_horizon[size_t(k)]);
}

// Only visible quotient and `inter` cells holding a digit take answers.
bool Division::estReponse(Famille f, int i) const {
    if (f != Quotient && f != Inter) return false;
    const Case& c = cellule(f, i);
    return c.visible && c.tag.isDigit();
}

int Division::attendu(Famille f, int i) const {
    return estReponse(f, i) ? cellule(f, i).tag.digitValue() : -1;
}

int Division::nombreReponses() const {
    int n = 0;
    for (Famille f : {Quotient, Inter})
        for (int i = 0; i < nombre(f); ++i)
            n += estReponse(f, i) ? 1 : 0;
    return n;
}

// "C" or "P" empties a quotient cell only. A single digit is shown as dropped, and any other tag
// changes nothing. `NbCases` drops when a right digit newly appears and rises again when a right
// digit is covered, while `Justes` only grows. For example, if a cell expecting 4 receives 4 and
// then 3, `NbCases` goes down by 1 and back up, and `Justes` keeps +1.
Division::Depot Division::deposer(Famille f, int i, const QString& tag) {
    Depot d;
    if (!estReponse(f, i)) return d;
    Case& c = ref(f, i);
    d.attendu = c.tag.digitValue();
    const bool etaitJuste = c.affiche == c.tag;
    if (tag == QLatin1String("C") || tag == QLatin1String("P")) {
        if (f != Quotient) return d;
        c.affiche = ' ';
        d.effet = Effet::Vide;
    } else if (tag.size() == 1 && tag[0] >= '0' && tag[0] <= '9') {
        c.affiche = tag[0];
        d.effet = c.affiche == c.tag ? Effet::Juste : Effet::Faux;
    } else {
        return d;
    }
    const bool juste = c.affiche == c.tag;
    d.nouvelle = juste && !etaitJuste;
    d.couverte = etaitJuste && !juste;
    NbCases += d.couverte ? 1 : 0;
    NbCases -= d.nouvelle ? 1 : 0;
    Justes += d.nouvelle ? 1 : 0;
    return d;
}

} // namespace tv
