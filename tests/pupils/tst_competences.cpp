/*
 * Checks the skill rules that turn one operation of a pupil's history into attempts per skill, the
 * thresholds that turn counts into a status, and the per-pupil tracking built over a whole
 * history. regles feeds each OperationHistorique to essaisOperation and compares a sorted text of
 * the attempts, so its rows fix which skills an operation touches and which wrong cells count
 * against which of them. seuils checks statutCompetence on counts alone. The last two tests build
 * a BilanClasse from a list and read its results per pupil and per skill.
 */
#include "pupils/model/Competences.h"

#include <QtTest>

using namespace tv;

namespace {
using C = Competence;
using P = CodeProcedure;

// Builds a history entry for pupil 1 by default; an empty list of wrong cells means the operation
// was done without error.
OperationHistorique op(int module, QList<quint32> operandes, QList<CaseFausse> fausses = {},
                       quint64 eleve = 1) {
    OperationHistorique o;
    o.eleve = eleve;
    o.module = module;
    o.operandes = std::move(operandes);
    o.fausses = std::move(fausses);
    return o;
}

// Wrong-cell builders: res for a result digit, inter for a cell of an intermediate row, quot for a
// quotient digit. Each fixes the two middle fields at 0 and 1, so only the index and the procedure
// code vary between rows.
CaseFausse res(int index, P p = P::Aucune) {
    return {CaseFausse::Resultat, quint8(index), 0, 1, p};
}
CaseFausse inter(int index, P p = P::Aucune) {
    return {CaseFausse::Inter, quint8(index), 0, 1, p};
}
CaseFausse quot(int index) {
    return {CaseFausse::Quotient, quint8(index), 0, 1, P::Aucune};
}

// "+ retenue:1" style text of a list of attempts, sorted, for a readable table.
QString texte(const QList<Essai>& essais) {
    QStringList l;
    for (const Essai& e : essais)
        l << libelleCompetence(e.competence) + (e.reussi ? ":ok" : ":faux");
    // Sorted so the comparison does not depend on the order in which essaisOperation emits its
    // attempts; each expected string is written in this sorted order.
    l.sort();
    return l.join(" | ");
}
} // namespace

class TestCompetences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void regles_data();
    void regles();
    void seuils_data();
    void seuils();
    void fenetreDesDernieres();
    void elevesSepares();
};

void TestCompetences::regles_data() {
    QTest::addColumn<OperationHistorique>("operation");
    QTest::addColumn<QString>("attendu");
    // Addition.
    QTest::newRow("12 + 34 juste") << op(1, {12, 34}) << "Addition sans retenue:ok";
    QTest::newRow("47 + 38 retenue oubliée")
        << op(1, {47, 38}, {res(9, P::RetenueOubliee)}) << "Addition avec retenue:faux";
    // 95 + 5 carries from the units (5 + 5 = 10) and 50 + 50 from the tens, so both count as
    // additions with a carry although only one column carries.
    QTest::newRow("95 + 5 retenue sur la centaine") << op(1, {95, 5}) << "Addition avec retenue:ok";
    QTest::newRow("50 + 50 retenue des dizaines") << op(1, {50, 50}) << "Addition avec retenue:ok";
    // Three operands move the addition to its own skill whatever the carries: 12 + 3 + 4 has no
    // carry, yet it is not counted as an addition without one.
    QTest::newRow("trois nombres") << op(1, {12, 3, 4}) << "Addition de trois nombres ou plus:ok";
    QTest::newRow("trois nombres faux")
        << op(1, {18, 3, 4}, {res(10)}) << "Addition de trois nombres ou plus:faux";
    // Subtraction.
    QTest::newRow("58 − 23") << op(2, {58, 23}) << "Soustraction sans retenue:ok";
    QTest::newRow("52 − 28 faux") << op(2, {52, 28}, {res(10, P::PlusPetitDuPlusGrand)})
                                  << "Soustraction avec retenue:faux";
    QTest::newRow("503 − 178 zéro") << op(2, {503, 178}, {res(9, P::EmpruntZeroSansSuite)})
                                    << "Soustraction avec une retenue sur un zéro:faux";
    // 400 − 1 borrows through two zeros. 405 − 3 has a zero, but 5 ≥ 3 needs no borrow. In 530 − 8
    // the units borrow from the 3. So only the first of these three rows is a borrow on a zero.
    QTest::newRow("400 − 1 zéro") << op(2, {400, 1})
                                  << "Soustraction avec une retenue sur un zéro:ok";
    QTest::newRow("405 − 3 zéro sans retenue") << op(2, {405, 3}) << "Soustraction sans retenue:ok";
    QTest::newRow("530 − 8 retenue, le 0 ne prête pas")
        << op(2, {530, 8}) << "Soustraction avec retenue:ok";
    // Multiplication: the tables of the facts, one-digit multiplier.
    QTest::newRow("23 × 4 juste")
        << op(3, {23, 4})
        << "Multiplication par un nombre d'un chiffre:ok | Table de 2:ok | "
           "Table de 3:ok | Table de 4:ok";
    // 78 × 7: a wrong units digit (8 × 7) counts against the tables of 7 and 8.
    QTest::newRow("78 × 7 fait faux")
        << op(3, {78, 7}, {res(10)})
        << "Multiplication par un nombre d'un chiffre:faux | Table de 7:faux | Table de 8:faux";
    // The tens digit (7 × 7 + carry) wrong: only the table of 7.
    QTest::newRow("78 × 7 dizaines")
        << op(3, {78, 7}, {res(9)})
        << "Multiplication par un nombre d'un chiffre:faux | Table de 7:faux | Table de 8:ok";
    // The last digit is the carry of the last fact (7 × 7).
    QTest::newRow("78 × 7 centaines")
        << op(3, {78, 7}, {res(8)})
        << "Multiplication par un nombre d'un chiffre:faux | Table de 7:faux | Table de 8:ok";
    // A wrong cell tagged with a forgotten product carry blames the procedure alone: the
    // multiplication skill fails, but both tables stay right.
    QTest::newRow("78 × 7 retenue du produit oubliée")
        << op(3, {78, 7}, {res(9, P::RetenueProduitOubliee)})
        << "Multiplication par un nombre d'un chiffre:faux | Table de 7:ok | Table de 8:ok";
    // Facts with a factor of 0 or 1 (0 × 1 and 1 × 1 here) feed no table, so only the operation
    // skill appears.
    QTest::newRow("facts with 1 and 0 are no table")
        << op(3, {10, 1}) << "Multiplication par un nombre d'un chiffre:ok";
    // 36 × 27: line 1 is 36 × 7, line 2 is 36 × 2; inter(6(i − 1) + k).
    QTest::newRow("36 × 27 ligne 2, chiffre 1 (6 × 2)")
        << op(3, {36, 27}, {inter(7)})
        << "Multiplication par un nombre de deux chiffres ou plus:faux | Table de 2:faux | "
           "Table de 3:ok | Table de 6:faux | Table de 7:ok";
    // 6(1 − 1) + 2 = 2 gives partial product 1, second digit, which is the fact 3 × 7. Tables 3
    // and 7 fail while 2 and 6 pass.
    QTest::newRow("36 × 27 ligne 1, chiffre 2 (3 × 7)")
        << op(3, {36, 27}, {inter(2)})
        << "Multiplication par un nombre de deux chiffres ou plus:faux | Table de 2:ok | "
           "Table de 3:faux | Table de 6:ok | Table de 7:faux";
    // A forgotten shift is a layout error. It is the same cell as the row above, but no table is
    // blamed.
    QTest::newRow("36 × 27 décalage oublié")
        << op(3, {36, 27}, {inter(7, P::DecalageOublie)})
        << "Multiplication par un nombre de deux chiffres ou plus:faux | Table de 2:ok | "
           "Table de 3:ok | Table de 6:ok | Table de 7:ok";
    // A wrong result digit of a two-row product comes from adding the partial products, so every
    // table fact still counts as right.
    QTest::newRow("36 × 27 erreur dans l'addition des produits")
        << op(3, {36, 27}, {res(8)})
        << "Multiplication par un nombre de deux chiffres ou plus:faux | Table de 2:ok | "
           "Table de 3:ok | Table de 6:ok | Table de 7:ok";
    // Division (divisor, quotient): even inter rows are products, odd ones remainders.
    QTest::newRow("125 : 5 juste")
        << op(4, {5, 25})
        << "Division : chiffres du quotient:ok | Division : produits:ok | "
           "Division : restes:ok";
    // Divisor 5 and quotient 25 stand for 125 : 5. Each kind of wrong cell fails only its own
    // division skill.
    QTest::newRow("quotient faux") << op(4, {5, 25}, {quot(0)})
                                   << "Division : chiffres du quotient:faux | Division : "
                                      "produits:ok | Division : restes:ok";
    QTest::newRow("produit faux (rangée 2)")
        << op(4, {5, 25}, {inter(17)})
        << "Division : chiffres du quotient:ok | Division : produits:faux | Division : restes:ok";
    QTest::newRow("reste faux (rangée 1)")
        << op(4, {5, 25}, {inter(9)})
        << "Division : chiffres du quotient:ok | Division : produits:ok | Division : restes:faux";
    // Geometry.
    QTest::newRow("symétrie") << op(5, {3}) << "Symétrie:ok";
    QTest::newRow("reproduction fausse")
        << op(6, {3}, {{CaseFausse::Segment, 1, 0, 0, P::Aucune}}) << "Reproduction de figure:faux";
}

void TestCompetences::regles() {
    QFETCH(OperationHistorique, operation);
    QFETCH(QString, attendu);
    QCOMPARE(texte(essaisOperation(operation)), attendu);
}

// The rows pin the thresholds. Fewer than 3 attempts is not enough, whatever the score. 3/3, 8/10
// and 4/5 are acquired; 7/10, 5/10 and 2/3 are in progress; 4/10 and 1/3 are to review.
void TestCompetences::seuils_data() {
    QTest::addColumn<int>("essais");
    QTest::addColumn<int>("reussis");
    QTest::addColumn<int>("statut");
    QTest::newRow("rien") << 0 << 0 << int(Statut::PasAssez);
    QTest::newRow("deux justes, trop peu") << 2 << 2 << int(Statut::PasAssez);
    QTest::newRow("3 sur 3") << 3 << 3 << int(Statut::Acquis);
    QTest::newRow("8 sur 10, acquis") << 10 << 8 << int(Statut::Acquis);
    QTest::newRow("7 sur 10, en cours") << 10 << 7 << int(Statut::EnCours);
    QTest::newRow("5 sur 10, en cours") << 10 << 5 << int(Statut::EnCours);
    QTest::newRow("4 sur 10, à revoir") << 10 << 4 << int(Statut::ARevoir);
    QTest::newRow("1 sur 3, à revoir") << 3 << 1 << int(Statut::ARevoir);
    QTest::newRow("2 sur 3, en cours") << 3 << 2 << int(Statut::EnCours);
    QTest::newRow("4 sur 5, acquis") << 5 << 4 << int(Statut::Acquis);
}

void TestCompetences::seuils() {
    QFETCH(int, essais);
    QFETCH(int, reussis);
    QFETCH(int, statut);
    QCOMPARE(int(statutCompetence(essais, reussis)), statut);
}

// Only the last ten operations of a skill count: a pupil who forgot the carry
// at first and no longer does has it.
void TestCompetences::fenetreDesDernieres() {
    // By history index: 0–5 are wrong carries (47 + 38), 6–7 are additions without a carry, and
    // 8–16 are right carries (56 + 29, where 6 + 9 = 15). The carry skill has 15 attempts in all.
    // The last ten are index 5 and indices 8–16, which gives 9 right out of 10, with index 5 as
    // the oldest kept.
    QList<OperationHistorique> h;
    for (int i = 0; i < 6; ++i)
        h << op(1, {47, 38}, {res(9, P::RetenueOubliee)});
    for (int i = 0; i < 2; ++i)
        h << op(1, {12, 34}); // another skill in between
    for (int i = 0; i < 9; ++i)
        h << op(1, {56, 29});
    BilanClasse b(h);
    const SuiviCompetence& s = b.suivi(1, C::AdditionAvecRetenue);
    QCOMPARE(s.essais(), 10);
    QCOMPARE(s.reussis(), 9);
    QCOMPARE(s.statut(), Statut::Acquis);
    QCOMPARE(s.recents.first(), 5); // the last wrong one, then the nine right ones
    // The skill without a carry has only two attempts, too few for any status.
    QCOMPARE(b.suivi(1, C::AdditionSansRetenue).statut(), Statut::PasAssez);
    // The operation count covers every entry of pupil 1 across skills: 6 + 2 + 9 = 17.
    QCOMPARE(b.nombreOperations(1), 17);
}

void TestCompetences::elevesSepares() {
    QList<OperationHistorique> h;
    // Entries of pupils 1 and 2 alternate, so the summary must split them by pupil: 4 wrong for
    // pupil 1 and 4 right for pupil 2.
    for (int i = 0; i < 4; ++i) {
        h << op(1, {47, 38}, {res(9, P::RetenueOubliee)}, 1);
        h << op(1, {47, 38}, {}, 2);
    }
    BilanClasse b(h);
    QCOMPARE(b.suivi(1, C::AdditionAvecRetenue).statut(), Statut::ARevoir);
    QCOMPARE(b.suivi(2, C::AdditionAvecRetenue).statut(), Statut::Acquis);
    // A pupil with no history still gets a tracking, with zero attempts.
    QCOMPARE(b.suivi(3, C::AdditionAvecRetenue).essais(), 0);
}

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestCompetences)
#include "tst_competences.moc"
