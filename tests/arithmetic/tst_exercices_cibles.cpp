// "Exercices ciblés": the drawing rules, the choice of the procedure, the
// sentences, and the boards that pose targeted operations one in two.
#include "tst_addition_outils.h"

#include "core/Modules.h"
#include "arithmetic/frmDivision.h"
#include "arithmetic/frmParam.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ChiffreLettres.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/ExercicesCibles.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Multiplication.h"
#include "arithmetic/model/Parametres.h"
#include "arithmetic/model/Soustraction.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>
#include <random>

using namespace tv;
using namespace tv::test;
using P = Procedure;

// Registers Procedure and its list as metatypes so they can serve as QTest data columns and be
// read with QFETCH.
Q_DECLARE_METATYPE(tv::Procedure)
Q_DECLARE_METATYPE(QList<tv::Procedure>)

namespace {

// Draws from a seeded generator, the same on every run.
Hasard graine(unsigned g) {
    // A shared_ptr lets every copy of the returned Hasard advance one generator. A fixed seed
    // gives the same sequence on every run.
    auto gen = std::make_shared<std::mt19937>(g);
    // Each call yields a double in [0, 1).
    return [gen] { return std::uniform_real_distribution<double>(0, 1)(*gen); };
}

// Each drilled procedure with the fewest digits of the bound at which its
// board can pose it, and whether it needs exactly two rows.
struct Drill {
    Procedure p;
    int module;
    int chiffresMin;
    bool deuxLignes;
};
// tirage_data derives each row's "possible" from chiffresMin and deuxLignes.
const Drill Drills[] = {
    {P::RetenueOubliee, M_ADDITION, 2, false},
    {P::RetenueEcrite, M_ADDITION, 2, false},
    {P::RetenueGardee, M_ADDITION, 3, false},
    {P::PlusPetitDuPlusGrand, M_SOUSTRACTION, 1, false},
    {P::EmpruntNonRendu, M_SOUSTRACTION, 1, false},
    {P::EmpruntEnBas, M_SOUSTRACTION, 1, false},
    {P::EmpruntZeroSansSuite, M_SOUSTRACTION, 2, false},
    {P::EmpruntArreteAuZero, M_SOUSTRACTION, 2, false},
    {P::EmpruntSauteLeZero, M_SOUSTRACTION, 2, false},
    {P::MoinsZeroDonneZero, M_SOUSTRACTION, 1, true},
    {P::ZeroMoinsDonneZero, M_SOUSTRACTION, 1, false},
    {P::DecalageOublie, M_MULTIPLICATION, 2, false},
    {P::RetenueProduitOubliee, M_MULTIPLICATION, 2, false},
    {P::AdditionSansRetenue, M_MULTIPLICATION, 2, false},
    {P::QuotientPlusUn, M_DIVISION, 2, false},
    {P::QuotientMoinsUn, M_DIVISION, 2, false},
    {P::AbaisseVoisin, M_DIVISION, 2, false},
    {P::AbaisseSuivant, M_DIVISION, 3, false},
};

// The largest number with that many digits, e.g. borne(2) = 99; operands must stay strictly below
// it where the checks use >=.
double borne(int chiffres) {
    return std::pow(10.0, chiffres) - 1;
}

// The checks of the level made here again, apart from respecteNiveau: the
// ordinary draw's ranges, the board limits and the board's own layout.
QString horsNiveau(const OperationCalcul& op, const NiveauTirage& n) {
    const LimitesPlanche l = limitesPlanche(n.module);
    const auto& v = op.operandes;
    for (double x : v)
        if (x < 0 || x != std::floor(x)) return QStringLiteral("pas entier");
    switch (n.module) {
    case M_ADDITION:
    case M_SOUSTRACTION: {
        // The operation must have as many rows as the level, and as many operands as rows.
        if (op.nombreLignes != n.nombreLignes || v.size() != n.nombreLignes)
            return QStringLiteral("lignes");
        // Zero-padded rows in the fixed six-slot form the layout functions take.
        std::array<double, 6> a{};
        double bas = 0;
        for (int r = 0; r < v.size(); ++r) {
            a[size_t(r)] = v[r];
            // bas sums every row below the top one.
            if (r > 0) bas += v[r];
            if (nombreChiffres(v[r]) > l.chiffresOperande) return QStringLiteral("chiffres");
            // Every addition row must stay under the bound. In a subtraction only the rows below
            // the top must, since the top may reach or pass it.
            if ((r > 0 || n.module == M_ADDITION) && v[r] >= n.valeurMax)
                return QStringLiteral("ligne au-dessus de la borne");
        }
        if (n.module == M_ADDITION)
            return disposerAddition(op.nombreLignes, n.valeurMax, a).valide
                       ? QString()
                       : QStringLiteral("disposition");
        // The top must be at least the sum below it, so the difference is never negative.
        if (v[0] < bas) return QStringLiteral("différence négative");
        // With 2 rows and a bound of 99, the top may go up to 3 × 98 = 294.
        if (v[0] > (n.nombreLignes + 1) * (n.valeurMax - 1))
            return QStringLiteral("haut trop grand");
        return disposerSoustraction(op.nombreLignes, n.valeurMax, a).valide
                   ? QString()
                   : QStringLiteral("disposition");
    }
    case M_MULTIPLICATION: {
        // Every factor must have exactly L digits and stay below the bound: for 99, L = 2 and
        // factors run from 10 to 98.
        const int L = nombreChiffres(n.valeurMax);
        for (double f : v)
            if (nombreChiffres(f) != L || f >= n.valeurMax) return QStringLiteral("facteur");
        return disposerMultiplication(v[0], v[1], n.valeurMax, L).valide
                   ? QString()
                   : QStringLiteral("disposition");
    }
    case M_DIVISION: {
        // operandes[0] is the divisor and operandes[1] the quotient; the dividend is their
        // product.
        if (v[0] < 1 || v[0] >= n.valeurMax) return QStringLiteral("diviseur");
        // The quotient has at most three digits and no 0 digit.
        if (v[1] < 1 || v[1] >= n.valeurMax || nombreChiffres(v[1]) > 3 ||
            QString::number(qint64(v[1])).contains('0'))
            return QStringLiteral("quotient");
        // refusDivision gives the refusal text, and an empty text means the division is accepted.
        if (!refusDivision(v[0] * v[1], v[0]).isEmpty()) return QStringLiteral("refus");
        Division d;
        return d.disposer(v[0], v[1]) ? QString() : QStringLiteral("disposition");
    }
    }
    // Any module outside the four handled above.
    return QStringLiteral("module");
}

// A fake error profile: what the boards read, and who they asked about.
struct ProfilFaux {
    ProfilCible profil;
    QStringList demandes;
    ProfilFaux() {
        // Installs a global profile reader. Only the matching pupil gets profil and any other gets
        // an empty ProfilCible; the destructor removes the reader so later tests read none.
        definirLecteurProfil([this](const QString&, const QString& eleve) {
            // Every request is logged in order, repeats included, so tests can check who was asked
            // about and how often.
            demandes << eleve;
            return eleve == QStringLiteral("Alice Durand") ? profil : ProfilCible{};
        });
    }
    ~ProfilFaux() { definirLecteurProfil({}); }
};

} // namespace

class TestExercicesCibles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tirage_data();
    void tirage();
    void choix_data();
    void choix();
    void rythme();
    void phrases_data();
    void phrases();
    void planche_data();
    void planche();
    void autresPlanches_data();
    void autresPlanches();
    void bilanDeFinExercice();
    void parametreCaseACocher();
};

void TestExercicesCibles::tirage_data() {
    QTest::addColumn<Procedure>("procedure");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("chiffres");
    QTest::addColumn<bool>("possible");
    for (const Drill& d : Drills) {
        // Division levels are tried up to 4 digits, the others up to 5.
        const int maxChiffres = d.module == M_DIVISION ? 4 : 5;
        // Addition and subtraction are tried on 2, 3 and 5 rows; the other modules on 2 only.
        const QList<int> lignes = d.module == M_ADDITION || d.module == M_SOUSTRACTION
                                      ? QList<int>{2, 3, 5}
                                      : QList<int>{2};
        for (int n : lignes)
            for (int c = 1; c <= maxChiffres; ++c) {
                // For example, RetenueGardee is impossible at 2 digits and possible at 3, and
                // MoinsZeroDonneZero is impossible on 3 rows.
                const bool possible = c >= d.chiffresMin && (!d.deuxLignes || n == 2);
                QTest::addRow("%s %d lignes %d chiffres", qPrintable(libelleProcedure(d.p)), n, c)
                    << d.p << d.module << n << c << possible;
            }
    }
}

// Hundreds of operations drawn for a procedure all exercise it and all stay
// within the level; a level that cannot hold one gives none.
void TestExercicesCibles::tirage() {
    QFETCH(Procedure, procedure);
    QFETCH(int, module);
    QFETCH(int, lignes);
    QFETCH(int, chiffres);
    QFETCH(bool, possible);
    const NiveauTirage niveau{module, lignes, borne(chiffres)};
    // Borrowing across a 0 is trained where subtraction is taught by decomposition.
    Parametres::ecrireMethodeSoustraction(
        procedureEnseignee(procedure, MethodeSoustraction::Compensation) ? 0 : 1);
    QCOMPARE(moduleEntrainement(procedure), module);
    QCOMPARE(entrainementPossible(procedure, niveau), possible);
    // The seed combines procedure, rows and digits, giving each data row its own reproducible
    // sequence.
    const Hasard h = graine(unsigned(int(procedure) * 1000 + lignes * 10 + chiffres));
    if (!possible) {
        // An impossible level yields no operation at all.
        QVERIFY(!tirerCiblee(procedure, niveau, h));
        return;
    }
    QSet<QList<double>> differentes;
    for (int i = 0; i < 200; ++i) {
        const auto op = tirerCiblee(procedure, niveau, h);
        QVERIFY2(op, qPrintable(QStringLiteral("tirage %1 manqué").arg(i)));
        const QString hors = horsNiveau(*op, niveau);
        QVERIFY2(hors.isEmpty(), qPrintable(hors));
        // respecteNiveau must agree with horsNiveau.
        QVERIFY(respecteNiveau(*op, niveau));
        // The diagnosis must find that the drilled procedure acts on every operation drawn.
        QVERIFY(DiagnosticErreur(*op).procedureAgit(procedure));
        // The drill's own shape.
        const QString haut = QString::number(qint64(op->operandes.value(0)));
        switch (procedure) {
        case P::EmpruntZeroSansSuite:
        case P::EmpruntArreteAuZero:
        case P::EmpruntSauteLeZero:
            // A 0 must be among the top number's inner digits: "1053" loses its last digit, then
            // its first, leaving "05".
            QVERIFY2(haut.chopped(1).mid(1).contains('0'), qPrintable(haut));
            break;
        case P::ZeroMoinsDonneZero:
            // A 0 anywhere after the first digit of the top number.
            QVERIFY2(haut.mid(1).contains('0'), qPrintable(haut));
            break;
        case P::MoinsZeroDonneZero:
            QVERIFY(QString::number(qint64(op->operandes[1])).contains('0'));
            break;
        case P::QuotientPlusUn:
        case P::QuotientMoinsUn:
            // The divisor has at least two digits.
            QVERIFY(op->operandes[0] >= 10);
            break;
        default:
            break;
        }
        differentes.insert(op->operandes);
    }
    // A drill, not one operation over and over (the smallest levels hold few).
    QVERIFY2(differentes.size() >= 8, qPrintable(QString::number(differentes.size())));
}

void TestExercicesCibles::choix_data() {
    QTest::addColumn<QList<Procedure>>("profil");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("chiffres");
    QTest::addColumn<Procedure>("attendue");
    // One procedure for each of subtraction, addition and multiplication, so each module should
    // pick only its own.
    const QList<Procedure> mixte = {P::PlusPetitDuPlusGrand, P::RetenueOubliee, P::DecalageOublie};
    QTest::newRow("addition: its own procedure") << mixte << 1 << 2 << 2 << P::RetenueOubliee;
    QTest::newRow("subtraction: its own") << mixte << 2 << 2 << 2 << P::PlusPetitDuPlusGrand;
    QTest::newRow("multiplication of two digits") << mixte << 3 << 2 << 2 << P::DecalageOublie;
    // DecalageOublie needs two digits, so a one-digit multiplication gets none.
    QTest::newRow("multiplication of one digit") << mixte << 3 << 2 << 1 << P::Aucune;
    QTest::newRow("division: none named") << mixte << 4 << 2 << 3 << P::Aucune;
    QTest::newRow("carry at one digit") << mixte << 1 << 2 << 1 << P::Aucune;
    // At one digit EmpruntSauteLeZero needs two, so the board skips it and takes EmpruntEnBas.
    QTest::newRow("the first the level can pose")
        << QList<Procedure>{P::EmpruntSauteLeZero, P::EmpruntEnBas} << 2 << 2 << 1
        << P::EmpruntEnBas;
    // At three digits both can be posed, and the one listed first is picked.
    QTest::newRow("the most frequent first")
        << QList<Procedure>{P::EmpruntSauteLeZero, P::EmpruntEnBas} << 2 << 2 << 3
        << P::EmpruntSauteLeZero;
    // MoinsZeroDonneZero needs exactly two rows.
    QTest::newRow("N - 0 on three rows")
        << QList<Procedure>{P::MoinsZeroDonneZero} << 2 << 3 << 2 << P::Aucune;
    QTest::newRow("empty profile") << QList<Procedure>{} << 1 << 2 << 3 << P::Aucune;
}

void TestExercicesCibles::choix() {
    QFETCH(QList<Procedure>, profil);
    QFETCH(int, module);
    QFETCH(int, lignes);
    QFETCH(int, chiffres);
    QFETCH(Procedure, attendue);
    // A profile naming a borrow across a 0 comes from a class taught by decomposition.
    bool cassage = false;
    // cassage turns true as soon as one procedure is not taught under Compensation.
    for (Procedure p : profil)
        cassage = cassage || !procedureEnseignee(p, MethodeSoustraction::Compensation);
    Parametres::ecrireMethodeSoustraction(cassage ? 1 : 0);
    QCOMPARE(procedureCiblee(profil, {module, lignes, borne(chiffres)}), attendue);
}

void TestExercicesCibles::rythme() {
    QList<int> cibles;
    // Of turns 0 to 6, only 1, 3 and 5 are targeted.
    for (int k = 0; k <= 6; ++k)
        if (tourCible(k)) cibles << k;
    QCOMPARE(cibles, (QList<int>{1, 3, 5}));
}

void TestExercicesCibles::phrases_data() {
    QTest::addColumn<Procedure>("procedure");
    QTest::addColumn<int>("posees");
    QTest::addColumn<int>("occasions");
    QTest::addColumn<int>("sansErreur");
    QTest::addColumn<QString>("ciblage");
    QTest::addColumn<QString>("suivi");
    const QString depuis = QStringLiteral("Depuis le 12/12/2026, où cette erreur a été repérée");
    QTest::newRow("several") << P::RetenueOubliee << 3 << 6 << 5
                             << "Exercices ciblés\u00a0: 3 additions avec retenue pour travailler "
                                "«\u00a0Oublie la retenue\u00a0»."
                             << depuis + "\u00a0:\n5 additions avec retenue sur 6 sans cette "
                                         "erreur.";
    QTest::newRow("one") << P::ZeroMoinsDonneZero << 1 << 1 << 1
                         << "Exercices ciblés\u00a0: 1 soustraction avec un 0 en haut pour "
                            "travailler «\u00a0Écrit 0 pour 0 − N\u00a0»."
                         << depuis + "\u00a0:\n1 soustraction avec un 0 en haut sur 1 sans "
                                     "cette erreur.";
    // With sansErreur at 0, the count is written "aucune".
    QTest::newRow("none without it") << P::DecalageOublie << 2 << 4 << 0
                                     << "Exercices ciblés\u00a0: 2 multiplications de plusieurs "
                                        "lignes pour travailler «\u00a0Ne décale pas les "
                                        "lignes\u00a0»."
                                     << depuis + "\u00a0:\naucune multiplication de plusieurs "
                                                 "lignes sur 4 sans cette erreur.";
    // posees of −1 gives "des" instead of a number, and 0 occasions gives the sentence saying
    // nothing was recorded.
    QTest::newRow("nothing since") << P::RetenueProduitOubliee << -1 << 0 << 0
                                   << "Exercices ciblés\u00a0: des multiplications avec retenue "
                                      "pour travailler «\u00a0Oublie la retenue des "
                                      "produits\u00a0»."
                                   << depuis + ", aucune multiplication ou division avec retenue "
                                               "n'a été enregistrée.";
}

void TestExercicesCibles::phrases() {
    QFETCH(Procedure, procedure);
    QFETCH(int, posees);
    QFETCH(int, occasions);
    QFETCH(int, sansErreur);
    QFETCH(QString, ciblage);
    QFETCH(QString, suivi);
    QCOMPARE(phraseCiblage(procedure, posees), ciblage);
    // 12/12/2026 at noon, as a day count.
    const double jour = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 12)) + 0.5;
    QCOMPARE(phraseSuivi({procedure, jour, occasions, sansErreur}), suivi);
}

void TestExercicesCibles::planche_data() {
    QTest::addColumn<bool>("parametre");
    QTest::addColumn<bool>("identifie");
    QTest::addColumn<bool>("liste");
    QTest::addColumn<QList<Procedure>>("profil");
    QTest::addColumn<int>("ciblees");
    QTest::addColumn<bool>("lu");
    // A subtraction procedure is listed before the addition one, so the addition board must pass
    // over it.
    const QList<Procedure> retenue = {P::PlusPetitDuPlusGrand, P::RetenueOubliee};
    QTest::newRow("on, identified, named") << true << true << false << retenue << 3 << true;
    QTest::newRow("parameter off") << false << true << false << retenue << 0 << false;
    QTest::newRow("nobody identified") << true << false << false << retenue << 0 << false;
    // The profile is read (lu) but names nothing for addition, so nothing is targeted.
    QTest::newRow("nothing named for the board")
        << true << true << false << QList<Procedure>{P::PlusPetitDuPlusGrand} << 0 << true;
    // With an imposed list, the profile is not even read.
    QTest::newRow("an imposed list wins") << true << true << true << retenue << 0 << false;
}

// The addition board at two digits: with the parameter on and the pupil's
// profile naming a forgotten carry, operations 1, 3 and 5 of the exercise are
// additions where it acts; in every other case the board draws as usual.
void TestExercicesCibles::planche() {
    QFETCH(bool, parametre);
    QFETCH(bool, identifie);
    QFETCH(bool, liste);
    QFETCH(QList<Procedure>, profil);
    QFETCH(int, ciblees);
    QFETCH(bool, lu);
    Banc banc;
    Banc::parametres(0, 1, 0, true, false);
    // The setting under test, written as "1" or "0".
    Reglages::ecrire("Démarrage", "ExercicesCibles", parametre ? "1" : "0");
    ProfilFaux faux;
    faux.profil.procedures = profil;
    if (identifie) {
        NouvelleFiche(banc.etat.myEleve, "Durand", "Alice", "CE1", "");
        banc.etat.definirEleveCourant(0);
    }
    if (liste)
        for (int i = 0; i < 5; ++i)
            frmTemp::de(banc.etat).ListView1.ajouter("Addition", "12", "13");
    if (liste) frmTemp::de(banc.etat).ListView1.selectionner(0);
    // A fixed seed makes the ordinary draws reproducible.
    definirHasardCalcul(graine(7));
    banc.planche = new frmAddition(banc.etat);
    frmAddition& p = *banc.planche;
    p.Form_Activate();
    QList<bool> agit;
    for (int k = 1; k <= 5; ++k) {
        const auto& c = p.calcul();
        // Rebuilds the posed operation from the board's calculation so the diagnosis can examine
        // it.
        OperationCalcul op{
            M_ADDITION, c.NombreLignes, c.ValeurMax, {c.Operandes[0], c.Operandes[1]}};
        agit << DiagnosticErreur(op).procedureAgit(P::RetenueOubliee);
        if (liste) QCOMPARE(op.operandes, (QList<double>{12, 13}));
        // Solves and asks for a new operation between turns, but not after the fifth.
        if (k < 5) {
            resoudrePlanche(p);
            p.nouveau_clicked();
        }
    }
    QCOMPARE(p.operationsCiblees(), ciblees);
    QCOMPARE(faux.demandes, lu ? QStringList{"Alice Durand"} : QStringList{});
    // Only the targeted case checks turns 1, 3 and 5, at indices 0, 2 and 4.
    if (ciblees == 3) {
        QVERIFY(agit[0] && agit[2] && agit[4]);
        QCOMPARE(p.procedurePratiquee(), P::RetenueOubliee);
    }
}

void TestExercicesCibles::autresPlanches_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<Procedure>("procedure");
    QTest::newRow("subtraction, borrow across a zero") << 2 << P::EmpruntZeroSansSuite;
    QTest::newRow("multiplication, unshifted line") << 3 << P::DecalageOublie;
    QTest::newRow("division, brought-down digit") << 4 << P::AbaisseSuivant;
}

// The other boards pose the targeted operation itself, as they draw it.
void TestExercicesCibles::autresPlanches() {
    QFETCH(int, module);
    QFETCH(Procedure, procedure);
    Banc banc;
    Banc::parametres(0, 2, 0, true, false);
    Reglages::ecrire("Démarrage", "ExercicesCibles", "1");
    Parametres::ecrireMethodeSoustraction(
        procedureEnseignee(procedure, MethodeSoustraction::Compensation) ? 0 : 1);
    ProfilFaux faux;
    faux.profil.procedures = {procedure};
    NouvelleFiche(banc.etat.myEleve, "Durand", "Alice", "CE1", "");
    banc.etat.definirEleveCourant(0);
    definirHasardCalcul(graine(11));
    // The unique_ptr owns whichever board is built.
    std::unique_ptr<PlancheCalcul> p;
    if (module == M_SOUSTRACTION) p.reset(new frmSoustraction(banc.etat));
    if (module == M_MULTIPLICATION) p.reset(new frmMulti(banc.etat));
    if (module == M_DIVISION) p.reset(new frmDivision(banc.etat));
    // The first operation is already targeted after construction alone, without Form_Activate.
    QCOMPARE(p->operationsCiblees(), 1);
    const auto& c = p->calcul();
    OperationCalcul op{module, c.NombreLignes, c.ValeurMax, {c.Operandes[0], c.Operandes[1]}};
    if (module == M_SOUSTRACTION) {
        auto* s = static_cast<frmSoustraction*>(p.get());
        // For subtraction the operands are taken from the board's operation() instead of its
        // calculation.
        op.operandes = {s->operation().operandes[0], s->operation().operandes[1]};
    }
    QVERIFY(DiagnosticErreur(op).procedureAgit(procedure));
    // The targeted operation still fits the level the parameters give.
    QVERIFY(respecteNiveau(op, niveauParametres(module)));
}

// The end of a free exercise that practised a procedure: the results dialog
// names it and tells how the pupil did on it since it was named.
void TestExercicesCibles::bilanDeFinExercice() {
    Banc banc;
    Banc::parametres(0, 1, 0, true, false);
    Reglages::ecrire("Démarrage", "ExercicesCibles", "1");
    ProfilFaux faux;
    faux.profil.procedures = {P::RetenueOubliee};
    const double jour = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 12)) + 0.5;
    // One follow-up: 6 occasions, 5 of them without the error.
    faux.profil.suivis = {{P::RetenueOubliee, jour, 6, 5}};
    NouvelleFiche(banc.etat.myEleve, "Durand", "Alice", "CE1", "");
    banc.etat.definirEleveCourant(0);
    definirHasardCalcul(graine(3));
    banc.planche = new frmAddition(banc.etat);
    frmAddition& p = *banc.planche;
    p.Form_Activate();
    for (int k = 1; k <= 5; ++k) {
        // No results dialog appears before the fifth operation is solved.
        QVERIFY(!dialogueResultat());
        resoudrePlanche(p);
        if (k < 5) p.nouveau_clicked();
    }
    frmResultat* d = dialogueResultat();
    QVERIFY(d);
    // The summary gives the error and answer counts and the mark, then the targeting sentence for
    // 3 operations, then the follow-up sentence.
    QCOMPARE(d->ResumeFinal->text(),
             QStringLiteral("Alice\n\nTu as fait zéro erreur sur %1.\nTa note est 20/20.\n\n")
                     .arg(ChiffreEnLettres(p.NbReponse, OrthographeChoisie())) +
                 phraseCiblage(P::RetenueOubliee, 3) + '\n' +
                 phraseSuivi({P::RetenueOubliee, jour, 6, 5}));
    // Its accessible name repeats its text.
    QCOMPARE(d->ResumeFinal->accessibleName(), d->ResumeFinal->text());
    // Its "Ok" closes it and leaves the pupil identified.
    d->Quitter_clicked();
    // Closing the dialog keeps pupil 0 as the current pupil.
    QCOMPARE(banc.etat.EleveCourant, qint16(0));
    delete d;
}

// The check box: off with nothing stored, stored at once, its own key only.
void TestExercicesCibles::parametreCaseACocher() {
    Bac bac;
    Etat etat;
    // Off while nothing is stored.
    QVERIFY(!Parametres::exercicesCibles());
    {
        frmParam d(etat);
        QVERIFY(!d.CheckCibles->isChecked());
        QCOMPARE(d.CheckCibles->text(), QStringLiteral("Exercices ciblés"));
        // Opening the dialog already stores "0" under the key.
        QCOMPARE(Reglages::lire("Démarrage", "ExercicesCibles", "absent"), QStringLiteral("0"));
        // Ticking the box writes "1" at once, with no confirmation step.
        d.CheckCibles->setChecked(true);
        QCOMPARE(Reglages::lire("Démarrage", "ExercicesCibles", "absent"), QStringLiteral("1"));
        QVERIFY(Parametres::exercicesCibles());
        // The other parameters keep their values.
        QCOMPARE(Parametres::index(Parametres::Aide), 0);
    }
    // A new dialog reads the stored "1" back.
    frmParam d(etat);
    QVERIFY(d.CheckCibles->isChecked());
}

QTEST_MAIN(TestExercicesCibles)
#include "tst_exercices_cibles.moc"
