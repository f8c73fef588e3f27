/*
 * Diagnoses the wrong digits a pupil writes on an addition, subtraction, multiplication or
 * division board (module 1 to 4) by matching them against a table of buggy procedures. The
 * constructor lays the operation out as the board does, and poserCellules turns that layout into
 * m_cases: the cells in the order the pupil writes them, each with its expected digit, its column,
 * line or step, and its kind. m_positions maps a cell key back to its place in that order.
 * expliquerTout fills the cells the pupil left empty with what the right procedure gives from the
 * digits before them (suite), marks the wrong digits that only follow from earlier ones, and
 * scores each procedure by the digits its simulation (agit) reproduces, less the right digits it
 * would have spoiled. The best procedure gives a digit its cause and the two sentences built by
 * affirmation and question, and SuiviAide picks one of them from the support gathered on this
 * operation and earlier ones.
 */
#include "DiagnosticErreur.h"

#include "arithmetic/model/Parametres.h"
#include "arithmetic/model/Soustraction.h"

#include <QChar>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Value of a digit character, -1 for anything else, so a blank or a sign in a layout cell reads as
// no digit.
int chiffreDe(QChar c) {
    return c.isDigit() ? c.digitValue() : -1;
}

// Digit `pos` (1 = units) of a whole number, -1 beyond its digits.
int chiffreA(qint64 v, int pos) {
    // Reads the decimal text from its right end: chiffreA(305, 1) = 5, chiffreA(305, 2) = 0 and
    // chiffreA(305, 4) = -1. A pos below 1 also gives -1.
    const QString t = QString::number(v);
    return pos >= 1 && pos <= t.size() ? t[t.size() - pos].digitValue() : -1;
}

// 10 to the power n by repeated products; an n of 0 or less gives 1.
qint64 puissance10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// French typography: a non-breaking space before ":", "!" and "?", so that a
// sentence cut in two never starts a line with them.
QString typo(QString t) {
    // Each replacement needs the blank already there: a colon written without a blank before it is
    // left as it is.
    t.replace(QStringLiteral(" :"), QStringLiteral("\u00a0:"));
    t.replace(QStringLiteral(" !"), QStringLiteral("\u00a0!"));
    t.replace(QStringLiteral(" ?"), QStringLiteral("\u00a0?"));
    return t;
}

// Feminine ordinals, since they qualify "ligne": 1 gives "première" and 6 "sixième". From 7 on, or
// below 1, the number is written with "e", so 7 gives "7e".
QString ordinal(int n) {
    static const char* const noms[] = {"première",  "deuxième",  "troisième",
                                       "quatrième", "cinquième", "sixième"};
    return n >= 1 && n <= 6 ? QString::fromUtf8(noms[n - 1]) : QString::number(n) + "e";
}

// How far a line moves: 1 gives "d'un rang" and 3 "de trois rangs". Outside 1 to 5 the figure is
// written, as in "de 6 rangs".
QString rangs(int n) {
    static const char* const noms[] = {"d'un rang", "de deux rangs", "de trois rangs",
                                       "de quatre rangs", "de cinq rangs"};
    return n >= 1 && n <= 5 ? QString::fromLatin1(noms[n - 1])
                            : QStringLiteral("de %1 rangs").arg(n);
}

// The place-value words: unite(1, 2) = "dizaines".
QString unite(int place, int nombre) {
    static const char* const un[] = {"unité",
                                     "dizaine",
                                     "centaine",
                                     "millier",
                                     "dizaine de mille",
                                     "centaine de mille",
                                     "million",
                                     "dizaine de millions"};
    static const char* const plusieurs[] = {"unités",
                                            "dizaines",
                                            "centaines",
                                            "milliers",
                                            "dizaines de mille",
                                            "centaines de mille",
                                            "millions",
                                            "dizaines de millions"};
    // place counts from 0 for the units; outside 0 to 7 there is no word and the text stays empty.
    // Only nombre == 1 takes the singular, so a count of 0 reads as plural.
    if (place < 0 || place > 7) return {};
    return QString::fromUtf8(nombre == 1 ? un[place] : plusieurs[place]);
}

// "une centaine", "deux dizaines", "un millier".
QString combien(int n, int place) {
    static const char* const nombres[] = {"deux", "trois", "quatre", "cinq"};
    // Millier and million are masculine ("un millier", "un million"); the other place words take
    // "une". The count and the word are joined by a non-breaking space.
    const bool masculin = place == 3 || place == 6;
    if (n == 1)
        return (masculin ? QStringLiteral("un\u00a0") : QStringLiteral("une\u00a0")) +
               unite(place, 1);
    // Counts other than 1 are clamped into the four words "deux" to "cinq".
    return QString::fromLatin1(nombres[qBound(0, n - 2, 3)]) + QChar(0x00a0) + unite(place, n);
}

// Ten times n in words: "dix", "vingt"...
QString dizainesDe(int n) {
    static const char* const noms[] = {"dix", "vingt", "trente", "quarante", "cinquante"};
    // n is clamped to 1 to 5, so dizainesDe(2) = "vingt". The sentences use it for the tens a
    // column borrows.
    return QString::fromLatin1(noms[qBound(0, n - 1, 4)]);
}

// liste({7, 8}, " + ") gives "7 + 8"; an empty list gives an empty string.
QString liste(const QList<int>& l, const QString& separateur) {
    QStringList t;
    for (int x : l)
        t << QString::number(x);
    return t.join(separateur);
}

// The column of a written subtraction: the digit written and the borrow it
// passes on, with `emprunt` coming from the right.
std::pair<int, int> moins(int haut, int bas, int emprunt) {
    // With several lower rows, bas is their sum, so a column may borrow more than one ten: m is
    // the smallest count that makes the digit non-negative. Example: haut 2, bas 7, emprunt 1
    // gives t = -6, m = 1 and digit 4; haut 3, bas 15 gives t = -12, m = 2 and digit 8.
    const int t = haut - bas - emprunt;
    if (t >= 0) return {t, 0};
    const int m = (-t + 9) / 10;
    return {t + 10 * m, m};
}

} // namespace

// The teacher-readable name of each cause.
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
    case CauseErreur::EmpruntEnTrop:
        return QStringLiteral("Emprunt en trop");
    case CauseErreur::SensInverse:
        return QStringLiteral("Addition commencée par la gauche");
    case CauseErreur::RetenueAvantProduit:
        return QStringLiteral("Retenue ajoutée avant de multiplier");
    case CauseErreur::ZeroQuotientOublie:
        return QStringLiteral("Zéro du quotient oublié");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("Autre erreur");
}

namespace {

// One buggy procedure as data: the boards it shows on (bit `module`, 1
// addition to 4 division), the teachings of subtraction it belongs to, its
// cause, what the teacher reads of it and the operations that show it. Its
// digits come from `agit`, its sentences from `affirmation` and `question`.
// The order is the order of preference: a digit that two procedures give goes
// to the first, when nothing else tells them apart.
struct FicheProcedure {
    // Looked up by fiche(); each procedure has a single entry in the table.
    Procedure procedure;
    // Bit 1 << module for each board the procedure shows on, tested against m_operation.module.
    int modules;
    // Whether the procedure is looked for under the compensation teaching and under the
    // decomposition (cassage) teaching of subtraction; procedureEnseignee reads the flag of the
    // teaching in force.
    bool compensation, cassage;
    // The cause reported, except on a division remainder, which expliquerTout reports as
    // SoustractionReste.
    CauseErreur cause;
    // The label shown to the teacher through libelleProcedure.
    const char* libelle;
    const char* occasion;                 // one operation
    const char* occasions;                // several
    const char* libelleCassage = nullptr; // where decomposition names it otherwise
    bool certain = false;                 // its sentence holds whatever the cause
    bool ponctuel = false; // a slip made once: right digits elsewhere say nothing against it
};

// Bit 0 is left unused, so module numbers 1 to 4 test directly as 1 << module.
constexpr int Add = 1 << 1, Sou = 1 << 2, Mul = 1 << 3, Div = 1 << 4;
using C = CauseErreur;
using P = Procedure;

// The three subtraction procedures that borrow through a zero have compensation false, so they are
// only looked for under decomposition. ErreurTable is both certain and ponctuel, and the quotient
// and bring-down faults of division are certain.
const FicheProcedure fiches[] = {
    {P::RetenueOubliee, Add, true, true, C::RetenueOubliee, "Oublie la retenue",
     "addition avec retenue", "additions avec retenue"},
    {P::RetenueEcrite, Add, true, true, C::SommeColonneEntiere,
     "Écrit la somme entière de chaque colonne", "addition avec retenue", "additions avec retenue"},
    {P::RetenueGardee, Add, true, true, C::RetenueEnTrop,
     "Garde la retenue dans les colonnes suivantes",
     "addition avec une colonne sans retenue après une retenue",
     "additions avec une colonne sans retenue après une retenue"},
    {P::RetenueToujours, Add, true, true, C::RetenueEnTrop,
     "Ajoute une retenue dans chaque colonne", "addition avec des colonnes sans retenue",
     "additions avec des colonnes sans retenue"},
    {P::AdditionGauche, Add, true, true, C::SensInverse, "Additionne en commençant par la gauche",
     "addition avec retenue", "additions avec retenue"},
    {P::EmpruntZeroSansSuite, Sou, false, true, C::EmpruntZero,
     "Change le 0 en 9 sans casser plus loin", "soustraction avec un emprunt à travers un 0",
     "soustractions avec un emprunt à travers un 0"},
    {P::EmpruntArreteAuZero, Sou, false, true, C::EmpruntZero, "S'arrête au 0 en empruntant",
     "soustraction avec un emprunt à travers un 0", "soustractions avec un emprunt à travers un 0"},
    {P::EmpruntSauteLeZero, Sou, false, true, C::EmpruntZero, "Saute le 0 en empruntant",
     "soustraction avec un emprunt à travers un 0", "soustractions avec un emprunt à travers un 0"},
    {P::EmpruntNonRendu, Sou | Div, true, true, C::EmpruntNonRendu,
     "N'ajoute pas la retenue au chiffre du bas", "soustraction avec retenue",
     "soustractions avec retenue", "N'ôte pas l'emprunt au chiffre du haut"},
    {P::EmpruntEnBas, Sou, true, true, C::EmpruntEnBas, "Ôte la retenue du chiffre du bas",
     "soustraction avec retenue", "soustractions avec retenue",
     "Prend l'emprunt sur le chiffre du bas"},
    {P::MoinsZeroDonneZero, Sou, true, true, C::CalculAvecZero, "Écrit 0 pour N − 0",
     "soustraction avec un 0 en bas", "soustractions avec un 0 en bas"},
    {P::ZeroMoinsDonneZero, Sou, true, true, C::CalculAvecZero, "Écrit 0 pour 0 − N",
     "soustraction avec un 0 en haut", "soustractions avec un 0 en haut"},
    {P::EmpruntPartout, Sou, true, true, C::EmpruntEnTrop, "Emprunte dans chaque colonne",
     "soustraction avec des colonnes sans emprunt", "soustractions avec des colonnes sans emprunt"},
    {P::PlusPetitDuPlusGrand, Sou | Div, true, true, C::PlusPetitDuPlusGrand,
     "Ôte le petit chiffre du grand", "soustraction avec emprunt", "soustractions avec emprunt"},
    {P::DecalageOublie, Mul, true, true, C::DecalageOublie, "Ne décale pas les lignes",
     "multiplication de plusieurs lignes", "multiplications de plusieurs lignes"},
    {P::RetenueProduitOubliee, Mul | Div, true, true, C::RetenueProduitOubliee,
     "Oublie la retenue des produits", "multiplication ou division avec retenue",
     "multiplications ou divisions avec retenue"},
    {P::RetenueAvantProduit, Mul, true, true, C::RetenueAvantProduit,
     "Ajoute la retenue avant de multiplier", "multiplication avec retenue",
     "multiplications avec retenue"},
    {P::ErreurTable, Mul, true, true, C::FaitMultiplication, "Se trompe dans ses tables",
     "multiplication", "multiplications", nullptr, true, true},
    {P::AdditionSansRetenue, Mul, true, true, C::AdditionProduits,
     "Additionne les lignes sans retenue", "multiplication de plusieurs lignes",
     "multiplications de plusieurs lignes"},
    {P::QuotientZeroOublie, Div, true, true, C::ZeroQuotientOublie, "Oublie le 0 du quotient",
     "division avec un 0 au quotient", "divisions avec un 0 au quotient", nullptr, true},
    {P::QuotientPlusUn, Div, true, true, C::QuotientTropGrand,
     "Prend un chiffre du quotient trop grand", "division", "divisions", nullptr, true},
    {P::QuotientMoinsUn, Div, true, true, C::QuotientTropPetit,
     "Prend un chiffre du quotient trop petit", "division", "divisions", nullptr, true},
    {P::AbaisseVoisin, Div, true, true, C::ChiffreAbaisse, "Abaisse le chiffre de gauche",
     "division", "divisions", nullptr, true},
    {P::AbaisseSuivant, Div, true, true, C::ChiffreAbaisse, "Abaisse un chiffre trop loin",
     "division", "divisions", nullptr, true},
};

// Linear search of the table. It returns nullptr for a procedure with no entry, and each caller
// turns that into an empty text, CauseErreur::Autre, module 0 or false.
const FicheProcedure* fiche(Procedure p) {
    for (const FicheProcedure& f : fiches)
        if (f.procedure == p) return &f;
    return nullptr;
}

} // namespace

// The decomposition wording when the entry has one (EmpruntNonRendu, EmpruntEnBas), the common
// label otherwise; an unknown procedure gives an empty string.
QString libelleProcedure(Procedure p, MethodeSoustraction m) {
    const FicheProcedure* f = fiche(p);
    if (!f) return {};
    return QString::fromUtf8(
        m == MethodeSoustraction::Cassage && f->libelleCassage ? f->libelleCassage : f->libelle);
}

// A parameter value of 1 selects decomposition; any other value, 0 included, selects compensation.
MethodeSoustraction methodeSoustractionReglee() {
    return Parametres::methodeSoustraction() == 1 ? MethodeSoustraction::Cassage
                                                  : MethodeSoustraction::Compensation;
}

// A count of exactly 1 takes the singular occasion; every other count, 0 included, takes the
// plural.
QString occasionsProcedure(Procedure p, int nombre) {
    const FicheProcedure* f = fiche(p);
    if (!f) return {};
    return QString::fromUtf8(nombre == 1 ? f->occasion : f->occasions);
}

CauseErreur causeProcedure(Procedure p) {
    const FicheProcedure* f = fiche(p);
    return f ? f->cause : CauseErreur::Autre;
}

// The lowest board the procedure shows on: EmpruntNonRendu, for subtraction and division, gives 2.
// An unknown procedure gives 0.
int moduleProcedure(Procedure p) {
    const FicheProcedure* f = fiche(p);
    if (!f) return 0;
    for (int m = 1; m <= 4; ++m)
        if (f->modules & (1 << m)) return m;
    return 0;
}

// Reads the flag of the teaching in force; false for a procedure with no entry.
bool procedureEnseignee(Procedure p, MethodeSoustraction m) {
    const FicheProcedure* f = fiche(p);
    return f && (m == MethodeSoustraction::Compensation ? f->compensation : f->cassage);
}

// The key names of the cell families; familleCase reads them back.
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

// Inverse of nomFamilleCase, trying each family in turn; any other name gives no family.
std::optional<FamilleCase> familleCase(const QString& nom) {
    for (FamilleCase f : {FamilleCase::Resultat, FamilleCase::Inter, FamilleCase::Quotient})
        if (nom == nomFamilleCase(f)) return f;
    return std::nullopt;
}

DiagnosticErreur::DiagnosticErreur(const OperationCalcul& op, MethodeSoustraction methode)
    : m_operation(op), m_methode(methode) {
    // -1 marks a column with no result cell; attendu and poserCellules skip those columns.
    m_resultat.fill(-1);
    const auto& v = op.operandes;
    // Only finite, non-negative whole operands are diagnosed; anything else leaves m_valide false
    // and builds no cells.
    auto entier = [](double x) { return std::isfinite(x) && x >= 0 && x == std::floor(x); };
    switch (op.module) {
    case 1:
    case 2: {
        const int n = op.nombreLignes;
        // The column layouts take 2 to 5 rows; having fewer values than rows also leaves the
        // diagnosis invalid.
        if (n < 2 || n > 5 || v.size() < n) return;
        std::array<double, 6> operandes{};
        for (int r = 0; r < n; ++r) {
            if (!entier(v[r])) return;
            operandes[size_t(r)] = v[r];
        }
        // Laid out with the board's own functions, so the expected digits are exactly those the
        // board's result cells hold.
        const DispositionColonnes d = op.module == 1
                                          ? disposerAddition(n, op.valeurMax, operandes)
                                          : disposerSoustraction(n, op.valeurMax, operandes);
        if (!d.valide) return;
        if (op.module == 1) {
            // The carry cells as the board lays them out.
            DispositionColonnes avecRetenues = d;
            // The carry cells are placed on a copy because placerRetenues may move the layout.
            // Only each cell's index and due carry are kept, in m_retenuesDues.
            placerRetenues(avecRetenues, geometrie::modeleAddition(), operandes);
            for (const CasePlacee& c : std::as_const(avecRetenues.retenues))
                m_retenuesDues.insert(c.index, c.chiffre.toInt());
        }
        // A row holds 5 positions on the addition board and 6 on subtraction. Tile indexes run row
        // by row from 1, positions left to right, and a digit is stored at positions - p so that
        // column 0 is the units. Example on addition: index 7 gives row 1, position 2, column 3.
        const int positions = op.module == 1 ? 5 : 6;
        std::array<int, 11> vide;
        vide.fill(-1);
        m_lignes = QList<std::array<int, 11>>(n, vide);
        for (const CasePlacee& c : d.chiffres) {
            const int r = (c.index - 1) / positions, p = (c.index - 1) % positions + 1;
            if (r < n && !c.chiffre.isEmpty())
                m_lignes[r][size_t(positions - p)] = chiffreDe(c.chiffre[0]);
        }
        // Result index i lands in column 10 - i, so index 10 is the units and index 8 the
        // hundreds.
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
                // Example: 7 + 8 with a carry of 1 coming in gives 16, so a carry of 1 goes out.
                m_report[size_t(k + 1)] = (haut + bas + m_report[size_t(k)]) / 10;
            } else {
                // Every lower row is taken off the top one: 2 − 7 − 1 = −6 borrows 1, and a
                // deficit of 12 borrows 2.
                const int t = haut - bas - m_report[size_t(k)];
                m_report[size_t(k + 1)] = t < 0 ? (-t + 9) / 10 : 0;
            }
            // Set as soon as any column passes a carry or a borrow on.
            if (m_report[size_t(k + 1)] > 0) m_avecRetenue = true;
        }
        m_valide = true;
        break;
    }
    case 3: {
        if (v.size() < 2 || !entier(v[0]) || !entier(v[1])) return;
        // There are as many product lines as the second factor has digits.
        m_multi = disposerMultiplication(v[0], v[1], op.valeurMax, nombreChiffres(v[1]));
        m_valide = m_multi.valide;
        if (m_valide) {
            // A second layout, with the last flag set, is the one the carry cells are placed on;
            // only their index and due carry are kept.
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
        // The division object lays itself out and reports whether it could.
        m_valide = m_division.disposer(v[0], v[1]);
        break;
    }
    default:
        break;
    }
    if (!m_valide) return;
    // Cells are built only for a valid layout; otherwise m_cases stays empty and every later query
    // finds nothing.
    poserCellules();
}

int DiagnosticErreur::attendu(FamilleCase f, int index) const {
    if (!m_valide) return -1;
    switch (m_operation.module) {
    case 1:
    case 2:
        // Only result cells have an expected digit here, index 1 to 10, with the units at 10.
        return f == FamilleCase::Resultat && index >= 1 && index <= 10
                   ? m_resultat[size_t(10 - index)]
                   : -1;
    case 3: {
        // Multiplication: product-line (Inter) and result cells, looked up by index; a blank or
        // non-digit expected text reads as -1.
        const QList<CasePlacee>* cases = f == FamilleCase::Resultat ? &m_multi.resultats
                                         : f == FamilleCase::Inter  ? &m_multi.inter
                                                                    : nullptr;
        if (!cases) return -1;
        for (const CasePlacee& c : *cases)
            if (c.index == index && !c.chiffre.isEmpty()) return chiffreDe(c.chiffre[0]);
        return -1;
    }
    case 4:
        // Division has no Resultat family: its cells are quotient digits and Inter rows, bounded
        // by the division object's own counts.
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
    // Fills m_cases in writing order and m_positions with each key's place in that order. The
    // order matters, because suite and agit read only the cells before a position.
    auto ajouter = [this](Cellule c) {
        m_positions.insert(c.cle, int(m_cases.size()));
        m_cases << c;
    };
    switch (m_operation.module) {
    case 1:
    case 2:
        // Addition and subtraction: one Colonne cell per result digit, units first, where column k
        // holds result index 10 - k.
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
        // Line by line, each line from its units: the order in which the lines are written.
        std::sort(lignes.begin(), lignes.end(), [](const Cellule& a, const Cellule& b) {
            return a.ligne != b.ligne ? a.ligne < b.ligne : a.colonne < b.colonne;
        });
        for (const Cellule& c : lignes)
            ajouter(c);
        QList<Cellule> resultat;
        // The result digits, units first, come after every product line, because they add those
        // lines.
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
        // Inter row r holds 8 cells, indexed r * 8 + c. A step's product and remainder are written
        // from column jusqua leftward, skipping non-digits.
        auto ligne = [this, &ajouter](int r, int k, G genre, int jusqua) {
            for (int c = jusqua; c >= 0; --c) {
                const QChar t = m_division.cellule(Division::Inter, r * 8 + c).tag;
                if (t.isDigit())
                    ajouter({{FamilleCase::Inter, r * 8 + c}, t.digitValue(), c, 0, k, genre});
            }
        };
        // At most four steps get cells. Step k's quotient digit comes first, then its product in
        // Inter row 2k − 2, then its remainder in row 2k − 1.
        for (int k = 1; k <= m_division.etapes() && k <= 4; ++k) {
            ajouter({{FamilleCase::Quotient, k - 1},
                     m_division.attendu(Division::Quotient, k - 1),
                     0,
                     0,
                     k,
                     G::Quotient});
            // The step ends in the last column of its product.
            int fin = -1;
            // m_fin[k] is the rightmost column with a product digit in step k, or -1 when there is
            // none. The product's units, the remainder's units and the last digit of the partial
            // dividend all sit in that column.
            for (int c = 0; c < 8; ++c)
                if (m_division.cellule(Division::Inter, (2 * k - 2) * 8 + c).tag.isDigit()) fin = c;
            m_fin[size_t(k)] = fin;
            ligne(2 * k - 2, k, G::Produit, fin);
            ligne(2 * k - 1, k, G::Reste, fin);
            // Before the last step, the next dividend digit is brought down into the remainder
            // row, just right of fin.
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

// Explains one wrong digit on its own: the full diagnosis runs with only that digit placed, so
// every other cell is taken as the right procedure writes it from there. A cell with no expected
// digit, a guess outside 0 to 9, or a right guess gives an empty Diagnostic.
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

// The cell keys in the order the pupil writes them.
QList<CleCase> DiagnosticErreur::ordreEcriture() const {
    QList<CleCase> l;
    for (const Cellule& c : m_cases)
        l << c.cle;
    return l;
}

// The place of a cell in the writing order, -1 for a key that has no cell.
int DiagnosticErreur::position(const CleCase& c) const {
    return m_positions.value(c, -1);
}

// The board as the diagnosis sees it: a placed digit from 0 to 9 where there is one, and elsewhere
// what the right procedure writes from the digits before it, so an empty cell never counts as
// wrong. A placed value outside 0 to 9 counts as not placed.
QList<int> DiagnosticErreur::etatDe(const ChiffresPlaces& places) const {
    QList<int> etat(m_cases.size(), 0);
    for (int i = 0; i < m_cases.size(); ++i) {
        const auto p = places.constFind(m_cases[i].cle);
        etat[i] = p != places.cend() && *p >= 0 && *p <= 9 ? *p : suite(i, etat);
    }
    return etat;
}

// The whole board a procedure writes: its own digit where it acts, and elsewhere the right digit
// worked out from its earlier digits, so its faults carry into the cells that follow.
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

// Whether the procedure changes any digit on this operation, that is, whether this operation gives
// the fault a chance to show.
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

// The table's order is kept, and that order decides between procedures with equal scores.
QList<Procedure> DiagnosticErreur::proceduresDuModule() const {
    QList<Procedure> l;
    for (const FicheProcedure& f : fiches)
        if ((f.modules & (1 << m_operation.module)) && procedureEnseignee(f.procedure, m_methode))
            l << f.procedure;
    return l;
}

QList<DiagnosticCase> DiagnosticErreur::expliquerTout(const ChiffresPlaces& places,
                                                      const RetenuesPlacees& retenues) const {
    QList<DiagnosticCase> r = expliquerTout(places);
    // Carry cells add support only when the board offers them and this operation has carries due.
    if (!retenues.offertes || m_retenuesDues.isEmpty()) return r;
    for (DiagnosticCase& d : r) {
        const int pos = position(d.cellule);
        // A digit that only follows from an earlier one is left unchanged.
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
        // An empty carry cell reads as 0.
        const int ecrite = retenues.chiffres.value(cle, 0);
        // A forgotten carry is backed by an empty cell where a carry is due; a kept carry is
        // backed by a carry written where none is due.
        if (d.procedure == Procedure::RetenueOubliee ||
            d.procedure == Procedure::RetenueProduitOubliee)
            d.appuiRetenue = due > 0 && ecrite == 0;
        else if (d.procedure == Procedure::RetenueGardee)
            d.appuiRetenue = due == 0 && ecrite > 0;
    }
    return r;
}

QList<int> DiagnosticErreur::colonnesRetenue() const {
    // The keys of the carry cells this operation has.
    return m_retenuesDues.keys();
}

int DiagnosticErreur::retenueDue(int cle) const {
    // The carry due in that cell, -1 when the key is not a carry cell.
    return m_retenuesDues.value(cle, -1);
}

QString DiagnosticErreur::aideRetenue(int cle, int chiffre) const {
    const int due = retenueDue(cle);
    // No hint when the digit is right, outside 0 to 9, or the key is not a carry cell.
    if (due < 0 || chiffre == due || chiffre < 0 || chiffre > 9) return {};
    // The column on the right: its digits top row first (addition), or the
    // product of the first factor's digit there (multiplication); then the
    // carry into it.
    QStringList termes;
    int somme = 0, avant = 0;
    QString signe = QStringLiteral(" + ");
    // Addition: the cell above column cle sums the digits of column cle − 1, skipping blank tiles,
    // plus the carry coming into that column. Example: 7 and 8 in the units with no carry in gives
    // "7 + 8 = 15" followed by " : combien retiens-tu ?".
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
        // Multiplication: the key is an Inter index giving the line and the position k. The hint
        // multiplies the line's multiplier digit by the multiplicand's digit k − 1 and adds the
        // carry coming into that digit.
        const int ligne = (cle - 1) / 6 + 1, k = (cle - 1) % 6 + 1;
        const int c = m_multi.arrangement == Arrangement::A ? int(f2) : chiffreA(f2, ligne);
        const int x = chiffreA(f1, k - 1);
        // The multiplier's digit first, as in the line's hints.
        termes << QString::number(c) << QString::number(x);
        somme = x * c;
        avant = retenueMultiplication(double(f1), c, k - 1);
        signe = QStringLiteral(" × ");
    }
    somme += avant;
    QString calcul;
    // Three wordings: one with the carry coming in, a plain sum of several terms, or a single
    // digit.
    if (avant > 0)
        calcul = termes.join(signe) + QStringLiteral(" et la retenue font %1").arg(somme);
    else if (termes.size() > 1)
        calcul = termes.join(signe) + QStringLiteral(" = %1").arg(somme);
    else
        calcul = QStringLiteral("il n'y a que %1").arg(somme);
    const QString suite = due > 0 ? QStringLiteral(" : combien retiens-tu ?")
                                  : QStringLiteral(" : rien à retenir ici.");
    // typo turns the blanks before ":" and "?" into non-breaking spaces.
    return typo(QStringLiteral("Dans la colonne de droite, ") + calcul + suite);
}

QList<DiagnosticCase> DiagnosticErreur::expliquerTout(const ChiffresPlaces& places) const {
    QList<DiagnosticCase> r;
    if (!m_valide) return r;
    // etat fills the empty cells; place records which cells the pupil actually wrote.
    const QList<int> etat = etatDe(places);
    QList<bool> place(m_cases.size(), false);
    for (int i = 0; i < m_cases.size(); ++i)
        place[i] = places.contains(m_cases[i].cle);
    // The wrong digits, and those among them that only follow from earlier ones.
    QList<int> faux, nouveaux;
    QList<bool> suit(m_cases.size(), false);
    // A digit follows from earlier ones only when the board shows the digits
    // it is worked out from: an empty cell is no digit to follow from.
    using G = Cellule::Genre;
    // Only kinds computed from other cells can follow. A division product needs its quotient digit
    // placed, a quotient needs its partial dividend, and a remainder or a multiplication result
    // needs every earlier cell it adds or subtracts. Colonne, LigneProduit and Abaisse cells have
    // a fixed expected digit and never follow.
    auto sourcesPlacees = [&](int i) {
        const Cellule& c = m_cases[i];
        switch (c.genre) {
        case G::Produit:
            return bool(place[position({FamilleCase::Quotient, c.etape - 1})]);
        case G::Quotient:
            return dividendeVisible(c.etape, place);
        case G::ResultatProduit:
        case G::Reste:
            for (int j = 0; j < i; ++j)
                if (!place[j] && (m_cases[j].genre == G::LigneProduit ||
                                  (m_cases[j].etape == c.etape && m_cases[j].genre == G::Produit)))
                    return false;
            return c.genre == G::ResultatProduit || dividendeVisible(c.etape, place);
        default:
            return false;
        }
    };
    // Only placed wrong digits are listed. A digit follows when it is not the first wrong one, its
    // sources are shown, and it equals what the right procedure gives from the pupil's digits; the
    // others are new faults. Example: a wrong product-line digit, then a result digit that is the
    // right sum of the lines as written, so the second one follows.
    for (int i = 0; i < m_cases.size(); ++i) {
        if (place[i] && etat[i] != m_cases[i].attendu) {
            suit[i] = !faux.isEmpty() && sourcesPlacees(i) && etat[i] == suite(i, etat);
            faux << i;
            if (!suit[i]) nouveaux << i;
        }
    }
    if (faux.isEmpty()) return r;
    // Each procedure: the new wrong digits it gives, less the placed digits
    // where it would have written another one and the pupil did not. A
    // division's steps are each a new estimate: a right step says nothing
    // against a fault in another.
    const QList<Procedure> procedures = proceduresDuModule();
    QList<int> appuis, score;
    QList<QList<std::optional<int>>> ecrit;
    // a counts the new wrong digits the procedure reproduces. contre counts the placed right
    // digits where it would have written another digit; these are not counted on division or for a
    // ponctuel procedure. score = a − contre.
    for (Procedure p : procedures) {
        QList<std::optional<int>> e(m_cases.size());
        int a = 0, contre = 0;
        for (int i = 0; i < m_cases.size(); ++i) {
            if (!place[i]) continue;
            e[i] = agit(p, i, etat);
            if (!e[i]) continue;
            if (*e[i] == etat[i] && nouveaux.contains(i))
                ++a;
            else if (etat[i] == suite(i, etat) && m_operation.module != 4 &&
                     !(fiche(p) && fiche(p)->ponctuel))
                ++contre;
        }
        appuis << a;
        score << a - contre;
        ecrit << e;
    }
    // premier is the index in r of the first wrong digit listed.
    int premier = -1;
    for (int i : faux) {
        DiagnosticCase d;
        d.cellule = m_cases[i].cle;
        d.chiffre = etat[i];
        d.attendu = m_cases[i].attendu;
        if (suit[i]) {
            // It follows from the nearest wrong digit before it, named by its value.
            d.consequence = true;
            // r.last() is the entry for the wrong digit just before this one, whether that digit
            // was new or was itself a consequence; its cause, procedure and support carry over.
            const DiagnosticCase& source = r.last();
            if (premier >= 0) {
                d.cause = source.cause;
                d.procedure = source.procedure;
                d.appuis = source.appuis;
            }
            d.affirmation =
                typo(QStringLiteral("Ce chiffre vient du %1 faux écrit avant : corrige-le d'abord.")
                         .arg(source.chiffre));
            r << d;
            continue;
        }
        // Picks the procedure that writes exactly this digit with a score of at least 1. The
        // highest score wins, and a tie keeps the earlier entry in the table. When none qualifies,
        // d is listed without a procedure or sentences.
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
            // certain comes from the table: a certain procedure's sentence is shown whatever the
            // support.
            d.certain = fiche(p) && fiche(p)->certain;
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
    // Kinds with a fixed answer return it. The others are worked out from the digits in etat
    // before pos, so a wrong earlier digit changes what counts as right here.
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
    // The partial dividend as written, divided by the divisor; a quotient above 9 falls back on
    // the expected digit.
    case G::Quotient: {
        const qint64 q = dividendeEtat(c.etape, etat) / qint64(m_division.ValDiviseur);
        return q <= 9 ? int(q) : c.attendu;
    }
    // The product of the placed quotient digit and the divisor, read from its units at column
    // m_fin; a column past its digits gives 0.
    case G::Produit: {
        const int q = etat[position({FamilleCase::Quotient, c.etape - 1})];
        const int x = chiffreA(qint64(q) * qint64(m_division.ValDiviseur),
                               m_fin[size_t(c.etape)] - c.colonne + 1);
        return qMax(0, x);
    }
    // The partial dividend less the product as written; a negative difference falls back on the
    // expected digit.
    case G::Reste: {
        const qint64 r = dividendeEtat(c.etape, etat) - ligneEtat(2 * c.etape - 2, etat);
        if (r < 0) return c.attendu;
        return qMax(0, chiffreA(r, m_fin[size_t(c.etape)] - c.colonne + 1));
    }
    }
    return c.attendu;
}

int DiagnosticErreur::chiffreDividende(int colonne) const {
    // A dividend digit, or -1 outside its columns or on a blank.
    if (colonne < 0 || colonne >= Division::NbDividende) return -1;
    return chiffreDe(m_division.cellule(Division::Dividende, colonne).tag);
}

qint64 DiagnosticErreur::ligneEtat(int ligneInter, const QList<int>& etat) const {
    // Reads an Inter row as a number from left to right, using only cells that have a position and
    // taking their digits from etat.
    qint64 v = 0;
    for (int c = 0; c < 8; ++c) {
        const int p = position({FamilleCase::Inter, ligneInter * 8 + c});
        if (p >= 0) v = v * 10 + etat[p];
    }
    return v;
}

qint64 DiagnosticErreur::dividendeEtat(int k, const QList<int>& etat) const {
    // Step k's partial dividend up to column m_fin[k]: the dividend's own digits for step 1, and
    // for later steps the previous remainder row, including the digit brought down into it.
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
    // The first partial dividend is printed on the board; a later one is visible only when every
    // cell of the previous remainder row was placed.
    if (k == 1) return true;
    for (int c = 0; c <= m_fin[size_t(k)]; ++c)
        if (const int p = position({FamilleCase::Inter, (2 * k - 3) * 8 + c}); p >= 0 && !place[p])
            return false;
    return true;
}

int DiagnosticErreur::hautReste(int k, int c, const QList<int>& etat) const {
    // The top digit of remainder column c: the dividend's digit (0 on a blank) for step 1,
    // otherwise the previous remainder row's digit from etat.
    if (k == 1) return qMax(0, chiffreDividende(c));
    const int p = position({FamilleCase::Inter, (2 * k - 3) * 8 + c});
    return p >= 0 ? etat[p] : 0;
}

int DiagnosticErreur::basReste(int k, int c, const QList<int>& etat) const {
    // The bottom digit: step k's product row in etat, 0 where that row has no cell.
    const int p = position({FamilleCase::Inter, (2 * k - 2) * 8 + c});
    return p >= 0 ? etat[p] : 0;
}

namespace {
// Digit `k` (1 = units) of multiplicande x d written without carries: each
// digit's product keeps its units, the last one is written whole.
int produitSansRetenue(qint64 multiplicande, int d, int k) {
    // Example: 47 × 3 gives 1 and 2 for the units and tens (21 and 12 each keep only their units)
    // and 1 for the hundreds (12 written whole), so 121 instead of 141. Beyond that, 0.
    const int n = nombreChiffres(double(multiplicande));
    if (k >= 1 && k <= n) return d * chiffreA(multiplicande, k) % 10;
    if (k == n + 1) return d * chiffreA(multiplicande, n) / 10;
    return 0;
}
// The carry into digit k of multiplicande x d.
int retenueProduit(qint64 multiplicande, int d, int k) {
    // Rebuilds the right carries from the units up: 47 × 3 carries 2 into the tens (21 / 10). A k
    // of 1 or less gives 0.
    int r = 0;
    for (int j = 1; j < k; ++j)
        r = (d * qMax(0, chiffreA(multiplicande, j)) + r) / 10;
    return r;
}
} // namespace

std::array<int, 11> DiagnosticErreur::colonnesProcedure(Procedure p) const {
    using P = Procedure;
    // The digits a procedure writes in each column of an addition or subtraction, units at index
    // 0, -1 where there is no result cell. It works from the operands alone, not from the pupil's
    // digits.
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
        // derniere is the leftmost column that holds an operand digit.
        int derniere = 0;
        for (int k = 0; k < 11; ++k)
            for (int r = 0; r < n; ++r)
                if (m_lignes[r][size_t(k)] >= 0) derniere = k;
        int retenue = 0;
        bool gardee = false;
        // Each column's whole sum, the sums side by side from the left.
        QString sommesEntieres;
        // 58 + 67 gives "11" then "15", so "1115". It is read from its right end, so the units
        // column gets 5, then 1 and 1.
        for (int k = derniere; k >= 0; --k)
            sommesEntieres += QString::number(somme(k));
        // From the left, each column's carry going to the column on its right.
        std::array<int, 11> gauche;
        gauche.fill(-1);
        // Carries sent rightward: for 58 + 67 the tens give 11, writing 1 and sending 1; the units
        // then give 16, writing 6. Columns left of derniere stay -1.
        for (int k = derniere, r = 0; k >= 0; --k) {
            const int t = somme(k) + r;
            gauche[size_t(k)] = t % 10;
            r = t / 10;
        }
        // Result columns from the units, stopping at the first column with no result cell.
        for (int k = 0; k < 11 && m_resultat[size_t(k)] >= 0; ++k) {
            const int s = somme(k);
            int t = s + retenue;
            switch (p) {
            // Each column's units, then the last column's tens one place further left, and zeros
            // beyond: 58 + 67 gives 115.
            case P::RetenueOubliee:
                w[size_t(k)] = k <= derniere       ? s % 10
                               : k == derniere + 1 ? somme(derniere) / 10
                                                   : 0;
                break;
            case P::RetenueEcrite:
                if (k < sommesEntieres.size())
                    w[size_t(k)] = sommesEntieres[sommesEntieres.size() - 1 - k].digitValue();
                break;
            case P::RetenueGardee:
                // Once a carry has appeared, every later column adds 1 even when nothing is
                // carried.
                t = s + (retenue > 0 ? retenue : gardee ? 1 : 0);
                w[size_t(k)] = t % 10;
                retenue = t / 10;
                gardee = gardee || retenue > 0;
                break;
            case P::RetenueToujours:
                // Every column after the units adds at least 1.
                t = s + (k > 0 ? qMax(1, retenue) : 0);
                w[size_t(k)] = t % 10;
                retenue = t / 10;
                break;
            case P::AdditionGauche:
                w[size_t(k)] = gauche[size_t(k)];
                break;
            // Any other procedure adds correctly.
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
    // hauts holds the top digits, blanks as 0, as the borrows change them.
    for (int k = 0; k < 11; ++k)
        hauts[size_t(k)] = qMax(0, m_lignes[0][size_t(k)]);
    // Where a borrow takes its ten from, for 302 − 7 (the units need one). Decomposition turns the
    // tens' 0 into 9 and the 3 into 2, giving 295. EmpruntZeroSansSuite makes the 0 a 9 and stops,
    // giving 395. EmpruntArreteAuZero leaves the 0 and takes nothing, giving 305.
    // EmpruntSauteLeZero leaves the 0 and takes from the 3, giving 205.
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
        // No borrow at all: 52 − 17 gives |2 − 7| = 5 and |5 − 1| = 4, so 45.
        case P::PlusPetitDuPlusGrand:
            w[size_t(k)] = qAbs(a - b) % 10;
            break;
        // Each column borrows what it needs, but the next column never pays it back: 52 − 17 gives
        // 5, then 4.
        case P::EmpruntNonRendu:
            w[size_t(k)] = moins(a, b, 0).first;
            break;
        // The borrow is taken off the bottom digit: for 52 − 17 the tens give 5 − (1 − 1) = 5, so
        // 55.
        case P::EmpruntEnBas: {
            const auto [x, m] = moins(a, b - emprunt, 0);
            w[size_t(k)] = x;
            emprunt = m;
            break;
        }
        // Every column with a top digit to its left borrows ten and passes 1 on; only the last
        // column borrows just when needed. 58 − 13 gives 5, then 5 − 1 − 1 = 3, so 35.
        case P::EmpruntPartout: {
            if (k + 1 < 11 && m_lignes[0][size_t(k + 1)] >= 0) {
                w[size_t(k)] = ((a + 10 - b - emprunt) % 10 + 10) % 10;
                emprunt = 1;
            } else {
                const auto [x, m] = moins(a, b, emprunt);
                w[size_t(k)] = x;
                emprunt = m;
            }
            break;
        }
        case P::MoinsZeroDonneZero:
        // A 0 below a non-zero top digit (two rows only) writes 0 and passes on the column's usual
        // borrow. A 0 on top over a non-zero bottom writes 0 and passes no borrow.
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
        // The right decomposition and the three zero procedures: a deficit takes m tens, each one
        // through prendre from the next column.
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
    // juste is the right digit given the pupil's earlier digits.
    const Cellule& c = m_cases[pos];
    const int juste = suite(pos, etat);
    std::optional<int> d;
    switch (c.genre) {
    case G::Colonne: {
        // Addition and subtraction: the column's answer from colonnesProcedure, recomputed on each
        // call.
        const int x = colonnesProcedure(p)[size_t(c.colonne)];
        if (x >= 0) d = x;
        break;
    }
    case G::LigneProduit: {
        const qint64 f1 = qint64(m_operation.operandes[0]);
        const qint64 f2 = qint64(m_operation.operandes[1]);
        // chiffre is the multiplier's digit for this line (the whole second factor under
        // arrangement A); k is the position of the multiplicand digit that this cell's column
        // stands for.
        const int chiffre = m_multi.arrangement == Arrangement::A ? int(f2) : chiffreA(f2, c.ligne);
        const int k = c.colonne - (c.ligne - 1) + 1;
        if (p == P::RetenueProduitOubliee) d = produitSansRetenue(f1, chiffre, k);
        if (p == P::DecalageOublie && c.ligne >= 2)
            d = qMax(0, chiffreA(qint64(chiffre) * f1, k + c.ligne - 1));
        const int x = chiffreA(f1, k);
        // 47 × 3: 3 × (7 + 0) = 21 writes 1 and carries 2, 3 × (4 + 2) = 18 writes 8 and carries
        // 1, then 1 is written after the last digit, giving 181.
        if (p == P::RetenueAvantProduit) {
            // The carry added to each digit, then multiplied; the last carry
            // written after the last digit.
            int r = 0;
            for (int j = 1; j <= k && chiffreA(f1, j) >= 0; ++j) {
                const int t = chiffre * (chiffreA(f1, j) + r);
                if (j == k) d = t % 10;
                r = t / 10;
            }
            if (x < 0 && k == nombreChiffres(double(f1)) + 1) d = r;
        }
        // Only tables from 2 and digits from 2. 3 × 7 with no carry has the neighbours 3 × 6 = 18
        // and 3 × 8 = 24, so 8 or 4; the x − 1 fact is taken unless the pupil wrote the x + 1 one.
        if (p == P::ErreurTable && x >= 2 && chiffre >= 2) {
            // The product of the fact next to it in the same table, the right carry
            // added: the digit the pupil placed when it is one of the two.
            const int r = retenueProduit(f1, chiffre, k);
            const int moins = (chiffre * (x - 1) + r) % 10, plus = (chiffre * (x + 1) + r) % 10;
            d = etat[pos] == plus ? plus : moins;
        }
        break;
    }
    case G::ResultatProduit: {
        // Sums the pupil's product lines column by column without carrying, and writes the last
        // column's sum whole.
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
    case G::Quotient: {
        // A digit too big or too small by any amount: the one placed when it is.
        const int g = etat[pos];
        // Any digit above the right one counts for QuotientPlusUn, and any below it for
        // QuotientMoinsUn. When the pupil's digit is neither, the neighbour juste ± 1 stands in
        // for it.
        if (p == P::QuotientPlusUn && juste + 1 <= 9) d = g > juste ? g : juste + 1;
        if (p == P::QuotientMoinsUn && juste >= 1) d = g < juste ? g : juste - 1;
        // Only where the right quotient digit is 0 and another step follows.
        if (p == P::QuotientZeroOublie && juste == 0 && c.etape < m_division.etapes()) {
            // The next digit brought down as well, that quotient digit written here.
            const int suivant = chiffreDividende(m_fin[size_t(c.etape)] + 1);
            const qint64 q = (dividendeEtat(c.etape, etat) * 10 + qMax(0, suivant)) /
                             qint64(m_division.ValDiviseur);
            if (suivant >= 0 && q >= 1 && q <= 9) d = int(q);
        }
        break;
    }
    case G::Produit:
        // The divisor times the placed quotient digit without carries, with positions counted from
        // m_fin.
        if (p == P::RetenueProduitOubliee) {
            const int q = etat[position({FamilleCase::Quotient, c.etape - 1})];
            d = produitSansRetenue(qint64(m_division.ValDiviseur), q,
                                   m_fin[size_t(c.etape)] - c.colonne + 1);
        }
        break;
    case G::Reste: {
        // A remainder column worked alone: the absolute difference, or the digit without the
        // borrow from its right.
        if (p != P::PlusPetitDuPlusGrand && p != P::EmpruntNonRendu) break;
        const int a = hautReste(c.etape, c.colonne, etat), b = basReste(c.etape, c.colonne, etat);
        d = p == P::PlusPetitDuPlusGrand ? qAbs(a - b) : moins(a, b, 0).first;
        break;
    }
    case G::Abaisse: {
        // The dividend digit left or right of the one to bring down; when there is no digit there,
        // the procedure does not act.
        const int x = p == P::AbaisseVoisin    ? chiffreDividende(c.colonne - 1)
                      : p == P::AbaisseSuivant ? chiffreDividende(c.colonne + 1)
                                               : -1;
        if (x >= 0) d = x;
        break;
    }
    }
    // A procedure that writes the right digit here does not act, so it cannot claim a right digit
    // as its own.
    if (d && *d == juste) return std::nullopt;
    return d;
}

QString DiagnosticErreur::affirmation(Procedure p, int pos, const QList<int>& etat,
                                      const QList<bool>& place) const {
    using G = Cellule::Genre;
    const Cellule& c = m_cases[pos];
    // Each sentence is built only where its numbers apply; otherwise the text stays empty. comp
    // selects the compensation wording, otherwise the decomposition wording.
    const bool comp = m_methode == MethodeSoustraction::Compensation;
    QString t;
    switch (c.genre) {
    case G::Colonne: {
        const int k = c.colonne;
        const int report = m_report[size_t(k)];
        // Addition, a column's digits plus the carry coming in. Examples: "Dans les unités, tu
        // retiens 1 : ajoute-le ici." and "7 + 8 font 15 : écris 5 et retiens 1.". The place named
        // is that of the column to the right, k − 1.
        if (m_operation.module == 1) {
            QList<int> chiffres;
            int s = report;
            for (const auto& l : m_lignes)
                if (l[size_t(k)] >= 0) {
                    chiffres << l[size_t(k)];
                    s += l[size_t(k)];
                }
            if (p == P::RetenueOubliee && report > 0 && k > 0)
                t = QStringLiteral("Dans les %1, tu retiens %2 : ajoute-le ici.")
                        .arg(unite(k - 1, 2))
                        .arg(report);
            else if (p == P::RetenueEcrite && s >= 10 && !chiffres.isEmpty())
                t = QStringLiteral("%1%2 font %3 : écris %4 et retiens %5.")
                        .arg(liste(chiffres, QStringLiteral(" + ")),
                             report > 0 ? QStringLiteral(" et la retenue") : QString())
                        .arg(s)
                        .arg(s % 10)
                        .arg(s / 10);
            else if ((p == P::RetenueGardee || p == P::RetenueToujours) && report == 0 && k > 0)
                t = QStringLiteral("Dans les %1, rien à retenir.").arg(unite(k - 1, 2));
            else if (p == P::AdditionGauche)
                t = QStringLiteral("Additionne en commençant par les unités.");
            break;
        }
        // Subtraction: a blank top digit gives no sentence. report is the borrow coming from the
        // right, lent the borrow this column passes left.
        const int a = m_lignes[0][size_t(k)];
        if (a < 0) break;
        QList<int> bas;
        int b = 0;
        for (int r = 1; r < m_lignes.size(); ++r)
            if (m_lignes[r][size_t(k)] >= 0) {
                bas << m_lignes[r][size_t(k)];
                b += m_lignes[r][size_t(k)];
            }
        const int lent = m_report[size_t(k + 1)];
        QList<int> termes;
        for (int x : bas)
            if (x > 0) termes << x;
        // This column must borrow: said the way the class is taught.
        QString emprunter;
        // Compensation gives "2 < 7 : ajoute dix unités au 2." and decomposition "2 < 7 : casse
        // une dizaine en dix unités.". The first arg fills every %1; the multi-arg call fills the
        // remaining markers in order.
        if (comp && lent > 0 && a < b + report) {
            if (report > 0) termes << report;
            emprunter =
                QStringLiteral("%1 < %2 : ajoute %3 %4 au %1.")
                    .arg(a)
                    .arg(liste(termes, QStringLiteral(" + ")), dizainesDe(lent), unite(k, 2));
        } else if (!comp && lent > 0 && a - report < b && !termes.isEmpty()) {
            emprunter = QStringLiteral("%1%2 < %3 : casse %4 en %5 %6.")
                            .arg(a)
                            .arg(report > 0 ? QStringLiteral(" − %1").arg(report) : QString(),
                                 liste(termes, QStringLiteral(" + ")), combien(lent, k + 1),
                                 dizainesDe(lent), unite(k, 2));
        }
        // The column on the right borrowed: what that changes here.
        QString rendre;
        // The effect of the borrow from the right, for example "Les unités demandent une retenue :
        // 5 − 1 = 4.", "… ajoute 1 au 3 d'en bas.", "Les unités empruntent une dizaine : le 5 d'en
        // haut perd 1." or "… le 0 devient 9.".
        if (report > 0 && k > 0) {
            if (comp && bas.isEmpty() && a >= report)
                rendre = QStringLiteral("Les %1 demandent %2 : %3 − %4 = %5.")
                             .arg(unite(k - 1, 2), report == 1
                                                       ? QStringLiteral("une retenue")
                                                       : QStringLiteral("%1 retenues").arg(report))
                             .arg(a)
                             .arg(report)
                             .arg(a - report);
            else if (comp && bas.size() == 1)
                rendre = QStringLiteral("Les %1 demandent %2 : ajoute %3 au %4 d'en bas.")
                             .arg(unite(k - 1, 2), report == 1
                                                       ? QStringLiteral("une retenue")
                                                       : QStringLiteral("%1 retenues").arg(report))
                             .arg(report)
                             .arg(bas[0]);
            else if (!comp && a >= report)
                rendre = QStringLiteral("Les %1 empruntent %2 : le %3 d'en haut perd %4.")
                             .arg(unite(k - 1, 2), combien(report, k))
                             .arg(a)
                             .arg(report);
            else if (!comp && a == 0 && 10 - report >= b)
                rendre = QStringLiteral("Les %1 empruntent %2 : le 0 devient %3.")
                             .arg(unite(k - 1, 2), combien(report, k))
                             .arg(10 - report);
        }
        // Chooses the sentence for each procedure: the borrow made here when this column borrows,
        // otherwise the borrow from the right.
        switch (p) {
        case P::PlusPetitDuPlusGrand:
        case P::ZeroMoinsDonneZero:
            t = !emprunter.isEmpty() ? emprunter : rendre;
            break;
        case P::EmpruntNonRendu:
        case P::EmpruntZeroSansSuite:
        case P::EmpruntArreteAuZero:
        case P::EmpruntSauteLeZero:
            t = rendre;
            break;
        case P::EmpruntEnBas:
            if (report > 0 && comp && bas.size() == 1)
                t = QStringLiteral("La retenue s'ajoute au %1 d'en bas : %1 + %2 = %3.")
                        .arg(bas[0])
                        .arg(report)
                        .arg(bas[0] + report);
            else if (report > 0 && !comp && a >= report)
                t = QStringLiteral("L'emprunt se prend en haut : le %1 perd %2.")
                        .arg(a)
                        .arg(report);
            break;
        case P::MoinsZeroDonneZero:
            if (report == 0 && !bas.isEmpty() && b == 0) t = QStringLiteral("%1 − 0 = %1.").arg(a);
            break;
        case P::EmpruntPartout:
            if (report == 0 && k > 0)
                t = comp
                        ? QStringLiteral("Les %1 ne demandent pas de retenue.").arg(unite(k - 1, 2))
                        : QStringLiteral("Les %1 n'empruntent rien : le %2 ne perd rien.")
                              .arg(unite(k - 1, 2))
                              .arg(a);
            break;
        default:
            break;
        }
        break;
    }
    case G::LigneProduit:
    case G::Produit: {
        // The multiplier's digit and the digit of the number multiplied.
        qint64 facteur = 0;
        int chiffre = 0, k = 0;
        // A multiplication line uses the multiplicand and the line's multiplier digit. A division
        // product uses the divisor and the placed quotient digit, and nothing is said while the
        // quotient digit is empty.
        if (c.genre == G::LigneProduit) {
            facteur = qint64(m_operation.operandes[0]);
            const qint64 f2 = qint64(m_operation.operandes[1]);
            chiffre = m_multi.arrangement == Arrangement::A ? int(f2) : chiffreA(f2, c.ligne);
            k = c.colonne - (c.ligne - 1) + 1;
        } else {
            const int qpos = position({FamilleCase::Quotient, c.etape - 1});
            if (!place[qpos]) break;
            facteur = qint64(m_division.ValDiviseur);
            chiffre = etat[qpos];
            k = m_fin[size_t(c.etape)] - c.colonne + 1;
        }
        // x is the digit multiplied (-1 past the end, where only the last carry is left); r is the
        // right carry into it.
        const int x = chiffreA(facteur, k);
        const int r = retenueProduit(facteur, chiffre, k);
        if (p == P::DecalageOublie && c.genre == G::LigneProduit && c.ligne >= 2 && c.ligne <= 3)
            t = QStringLiteral("Décale la %1 ligne %2 vers la gauche.")
                    .arg(ordinal(c.ligne), rangs(c.ligne - 1));
        // "3 × 4 = 12, plus 2 de retenue : 14."; past the last digit, "Écris la dernière retenue :
        // 1.".
        if (p == P::RetenueProduitOubliee && r > 0)
            t = x < 0 ? QStringLiteral("Écris la dernière retenue : %1.").arg(r)
                      : QStringLiteral("%1 × %2 = %3, plus %4 de retenue : %5.")
                            .arg(chiffre)
                            .arg(x)
                            .arg(chiffre * x)
                            .arg(r)
                            .arg(chiffre * x + r);
        if (p == P::ErreurTable && x >= 0)
            t = QStringLiteral("%1 × %2 = %3 : revois ta table de %1.")
                    .arg(chiffre)
                    .arg(x)
                    .arg(chiffre * x);
        if (p == P::RetenueAvantProduit && x >= 0 && r > 0)
            t = QStringLiteral("Multiplie d'abord : %1 × %2 = %3, puis %3 + %4 = %5.")
                    .arg(chiffre)
                    .arg(x)
                    .arg(chiffre * x)
                    .arg(r)
                    .arg(chiffre * x + r);
        break;
    }
    case G::ResultatProduit: {
        if (p != P::AdditionSansRetenue) break;
        // Nothing is said while any earlier product-line cell is empty; otherwise the carry into
        // this column is rebuilt from the lines as written.
        std::array<int, 12> sommes{};
        for (int i = 0; i < pos; ++i)
            if (m_cases[i].genre == G::LigneProduit) {
                if (!place[i]) return {};
                sommes[size_t(m_cases[i].colonne)] += etat[i];
            }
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
        // The numbers are named only when the partial dividend is visible, as in "Ce chiffre est
        // trop grand : 3 × 7 = 21 dépasse 19.".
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
        // Only for a partial dividend smaller than the divisor and shown on the board.
        if (p == P::QuotientZeroOublie && visible && partiel < diviseur)
            t = QStringLiteral("%1 est plus petit que %2 : écris 0 au quotient.")
                    .arg(partiel)
                    .arg(diviseur);
        break;
    }
    case G::Reste:
        break;
    case G::Abaisse:
        if (chiffreDividende(c.colonne) >= 0)
            t = QStringLiteral("Abaisse le %1 du dividende.").arg(chiffreDividende(c.colonne));
        break;
    }
    return typo(t);
}

QString DiagnosticErreur::question(Procedure p, int pos) const {
    using G = Cellule::Genre;
    // A short question pointing at the step, used when the support is too weak for the
    // affirmation; empty where no question applies.
    const Cellule& c = m_cases[pos];
    const bool comp = m_methode == MethodeSoustraction::Compensation;
    QString t;
    if (c.genre == G::Colonne && m_operation.module == 1) {
        const int k = c.colonne, report = m_report[size_t(k)];
        int s = report;
        for (const auto& l : m_lignes)
            s += qMax(0, l[size_t(k)]);
        switch (p) {
        case P::RetenueOubliee:
            if (report > 0) t = QStringLiteral("As-tu ajouté la retenue ?");
            break;
        case P::RetenueEcrite:
            if (s >= 10) t = QStringLiteral("Combien écris-tu, combien retiens-tu ?");
            break;
        case P::RetenueGardee:
        case P::RetenueToujours:
            t = QStringLiteral("Y a-t-il une retenue à ajouter ici ?");
            break;
        case P::AdditionGauche:
            t = QStringLiteral("Par quelle colonne commences-tu ?");
            break;
        default:
            break;
        }
    } else if (c.genre == G::Colonne) {
        const int k = c.colonne, report = m_report[size_t(k)], lent = m_report[size_t(k + 1)];
        // What to ask about the borrow from the right; empty when there is none.
        const QString rendu = report == 0 ? QString()
                              : comp      ? QStringLiteral("As-tu ajouté la retenue en bas ?")
                                          : QStringLiteral("As-tu pris l'emprunt en haut ?");
        switch (p) {
        case P::PlusPetitDuPlusGrand:
        case P::ZeroMoinsDonneZero:
            if (lent > 0)
                t = comp ? QStringLiteral("Faut-il ajouter dix en haut ?")
                         : QStringLiteral("Faut-il casser %1 ?").arg(combien(1, k + 1));
            else
                t = rendu;
            break;
        case P::EmpruntNonRendu:
        case P::EmpruntEnBas:
        case P::EmpruntZeroSansSuite:
        case P::EmpruntArreteAuZero:
        case P::EmpruntSauteLeZero:
            t = rendu;
            break;
        case P::MoinsZeroDonneZero:
            t = QStringLiteral("Que reste-t-il quand on enlève 0 ?");
            // Asked only when some lower row has a 0 in this column.
            for (int r = 1; r < m_lignes.size(); ++r)
                if (m_lignes[r][size_t(k)] == 0) return typo(t);
            t.clear();
            break;
        case P::EmpruntPartout:
            t = QStringLiteral("Y a-t-il une retenue ici ?");
            break;
        default:
            break;
        }
    } else if (c.genre == G::LigneProduit || c.genre == G::Produit) {
        qint64 facteur = 0;
        int chiffre = 0, k = 0;
        if (c.genre == G::LigneProduit) {
            facteur = qint64(m_operation.operandes[0]);
            const qint64 f2 = qint64(m_operation.operandes[1]);
            chiffre = m_multi.arrangement == Arrangement::A ? int(f2) : chiffreA(f2, c.ligne);
            k = c.colonne - (c.ligne - 1) + 1;
        } else {
            // The quotient digit is not known here: only the carry is asked about.
            facteur = qint64(m_division.ValDiviseur);
            chiffre = -1;
            k = m_fin[size_t(c.etape)] - c.colonne + 1;
        }
        const int x = chiffreA(facteur, k);
        // Asked only where a carry is due into this digit.
        if (p == P::RetenueProduitOubliee && chiffre >= 0 &&
            retenueProduit(facteur, chiffre, k) > 0)
            t = QStringLiteral("As-tu pensé à la retenue ?");
        if (p == P::DecalageOublie && c.genre == G::LigneProduit && c.ligne >= 2 && c.ligne <= 3)
            t = QStringLiteral("As-tu décalé la %1 ligne ?").arg(ordinal(c.ligne));
        if ((p == P::ErreurTable || p == P::RetenueAvantProduit) && x >= 0 && chiffre >= 0)
            t = QStringLiteral("Combien font %1 × %2 ?").arg(chiffre).arg(x);
    } else if (c.genre == G::ResultatProduit) {
        if (p == P::AdditionSansRetenue) t = QStringLiteral("As-tu pensé à la retenue ?");
    } else if (c.genre == G::Quotient) {
        if (p == P::QuotientPlusUn) t = QStringLiteral("Ce chiffre n'est-il pas trop grand ?");
        if (p == P::QuotientMoinsUn) t = QStringLiteral("Ce chiffre n'est-il pas trop petit ?");
        if (p == P::QuotientZeroOublie) t = QStringLiteral("Le diviseur va-t-il dans ce nombre ?");
    } else if (c.genre == G::Abaisse) {
        if (p == P::AbaisseVoisin || p == P::AbaisseSuivant)
            t = QStringLiteral("Est-ce bien le chiffre à abaisser ?");
    }
    return typo(t);
}

QString SuiviAide::aide(const DiagnosticErreur& d, const ChiffresPlaces& places,
                        const CleCase& cellule, const RetenuesPlacees& retenues) {
    // A new operation: each procedure diagnosed on the previous one adds 1 to m_avant for each
    // cell it was named for, and the per-cell record starts over.
    if (d.operation() != m_operation) {
        for (Procedure p : std::as_const(m_courante))
            ++m_avant[size_t(p)];
        m_courante.clear();
        m_operation = d.operation();
    }
    for (const DiagnosticCase& r : d.expliquerTout(places, retenues)) {
        if (r.cellule != cellule) continue;
        // A consequence always gets its "correct the earlier digit" sentence; a digit with cause
        // Autre gets nothing.
        if (r.consequence) return r.affirmation;
        if (r.cause == CauseErreur::Autre) return {};
        // The same procedure's digits this pupil already corrected on this
        // operation speak for it too.
        int corriges = 0;
        // Counts the other cells this procedure was named for on this operation that now hold
        // their expected digit.
        for (auto c = m_courante.cbegin(); c != m_courante.cend(); ++c)
            if (c.key() != cellule && c.value() == r.procedure &&
                places.value(c.key(), -1) == d.attendu(c.key().famille, c.key().index))
                ++corriges;
        // The cell's latest procedure replaces any earlier one.
        m_courante.insert(cellule, r.procedure);
        const size_t p = size_t(r.procedure);
        // Affirms when the support reaches two (digits here, earlier operations and corrected
        // cells together), when the carry cells back it, or when the procedure is certain. For
        // example, one digit here plus one cell on an earlier operation is enough.
        if ((r.appuis + m_avant[p] + corriges >= 2 || r.appuiRetenue || r.certain) &&
            !r.affirmation.isEmpty())
            return r.affirmation;
        // Otherwise the question is asked once per procedure; this function never clears the flag,
        // so later calls for that procedure return an empty text.
        if (m_questionPosee[p]) return {};
        m_questionPosee[p] = true;
        return r.question;
    }
    return {};
}

} // namespace tv
