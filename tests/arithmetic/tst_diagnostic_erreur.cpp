#include "arithmetic/model/DiagnosticErreur.h"

#include <QtTest>

using namespace tv;

Q_DECLARE_METATYPE(tv::CauseErreur)
Q_DECLARE_METATYPE(tv::OperationCalcul)

namespace {
OperationCalcul operation(int module, int lignes, double valeurMax, const QList<double>& valeurs) {
    return {module, lignes, valeurMax, valeurs};
}
} // namespace

class TestDiagnosticErreur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void causeDuChiffre_data();
    void causeDuChiffre();
    void attenduCommeLaPlanche_data();
    void attenduCommeLaPlanche();
    void sansCause();
    void libellesDistincts();
};

// Worked cases: the typical wrong digits of children's written arithmetic,
// each in the cell where it shows on the board.
void TestDiagnosticErreur::causeDuChiffre_data() {
    QTest::addColumn<OperationCalcul>("op");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("chiffre");
    QTest::addColumn<CauseErreur>("cause");
    QTest::addColumn<QString>("aide"); // empty: any sentence

    using C = CauseErreur;
    const auto add = operation(1, 2, 99, {47, 38}); // 85: resultat(9) = 8, resultat(10) = 5
    // Addition.
    QTest::newRow("47+38 tens: carry forgotten")
        << add << "resultat" << 9 << 7 << C::RetenueOubliee << "N'oublie pas la retenue !";
    QTest::newRow("123+59 hundreds: carry where none is due")
        << operation(1, 2, 999, {123, 59}) << "resultat" << 8 << 2 << C::RetenueEnTrop << "";
    QTest::newRow("47+38 tens: the carry written down")
        << add << "resultat" << 9 << 1 << C::SommeColonneEntiere << "";
    QTest::newRow("47+38 units: tens of 15 written")
        << add << "resultat" << 10 << 1 << C::SommeColonneEntiere << "";
    QTest::newRow("47+38 tens: the units' digit")
        << add << "resultat" << 9 << 5 << C::ChiffreVoisin << "";
    QTest::newRow("47+38 tens: off by one") << add << "resultat" << 9 << 9 << C::FaitAddition << "";
    QTest::newRow("3 rows 58+67+79 tens: carry of 2 forgotten")
        << operation(1, 3, 99, {58, 67, 79}) << "resultat" << 9 << 8 << C::RetenueOubliee << "";
    QTest::newRow("4 rows hundreds: carry forgotten")
        << operation(1, 4, 9999, {1234, 2345, 3456, 4567}) << "resultat" << 8 << 4
        << C::RetenueOubliee << "";
    QTest::newRow("5 rows 9+9+9+9+9 tens: carry of 4 forgotten")
        << operation(1, 5, 9, {9, 9, 9, 9, 9}) << "resultat" << 9 << 0 << C::RetenueOubliee << "";

    // Subtraction.
    const auto sous = operation(2, 2, 99, {53, 17}); // 36
    QTest::newRow("53-17 units: 7-3") << sous << "resultat" << 10 << 4 << C::PlusPetitDuPlusGrand
                                      << "Tu ne peux pas enlever 7 de 3 : emprunte une dizaine.";
    QTest::newRow("53-17 tens: borrow not paid back")
        << sous << "resultat" << 9 << 4 << C::EmpruntNonRendu << "";
    QTest::newRow("53-17 units: off by one")
        << sous << "resultat" << 10 << 7 << C::FaitSoustraction << "";
    QTest::newRow("305-17 tens: borrow from the zero")
        << operation(2, 2, 999, {305, 17}) << "resultat" << 9 << 9 << C::EmpruntZero << "";
    QTest::newRow("305-17 hundreds: the zero crossed, 3 kept")
        << operation(2, 2, 999, {305, 17}) << "resultat" << 8 << 3 << C::EmpruntZero << "";
    QTest::newRow("3 rows 90-25-18 tens: borrow of 2 not paid")
        << operation(2, 3, 99, {90, 25, 18}) << "resultat" << 9 << 6 << C::EmpruntNonRendu << "";
    QTest::newRow("3 rows 90-25-18 units: 13 from 0")
        << operation(2, 3, 99, {90, 25, 18}) << "resultat" << 10 << 3 << C::PlusPetitDuPlusGrand
        << "Tu ne peux pas enlever 13 de 0 : emprunte une dizaine.";

    QTest::newRow("4 rows 987-123-234-345 tens: 9 from 8 reversed")
        << operation(2, 4, 999, {987, 123, 234, 345}) << "resultat" << 9 << 1
        << C::PlusPetitDuPlusGrand << "Tu ne peux pas enlever 9 de 8 : emprunte une dizaine.";
    QTest::newRow("4 rows 987-123-234-345 hundreds: borrow not paid")
        << operation(2, 4, 999, {987, 123, 234, 345}) << "resultat" << 8 << 3 << C::EmpruntNonRendu
        << "";
    QTest::newRow("5 rows 35-9-8-7-5 units: 29 from 5 reversed")
        << operation(2, 5, 9, {35, 9, 8, 7, 5}) << "resultat" << 10 << 4 << C::PlusPetitDuPlusGrand
        << "Tu ne peux pas enlever 29 de 5 : emprunte une dizaine.";

    // Multiplication: 47 x 36 lays out 282, then 141 one column left, then 1692.
    const auto multi = operation(3, 2, 99, {47, 36});
    QTest::newRow("47x36 second line not shifted")
        << multi << "inter" << 7 << 4 << C::DecalageOublie
        << "Décale la deuxième ligne d'un rang vers la gauche.";
    QTest::newRow("47x36 carry of 6x7 forgotten")
        << multi << "inter" << 2 << 4 << C::RetenueProduitOubliee
        << "N'oublie pas d'ajouter la retenue à 6 × 4 !";
    QTest::newRow("47x36 6x6 for 6x7")
        << multi << "inter" << 1 << 6 << C::FaitMultiplication << "Revois ta table : 6 × 7 = 42.";
    QTest::newRow("47x36 result: lines added unshifted")
        << multi << "resultat" << 9 << 2 << C::DecalageOublie << "";
    QTest::newRow("95x87 result: carry of the sum forgotten")
        << operation(3, 2, 99, {95, 87}) << "resultat" << 7 << 7 << C::AdditionProduits << "";
    QTest::newRow("47x36 result: sum off by one")
        << multi << "resultat" << 8 << 7 << C::AdditionProduits << "";
    QTest::newRow("7x8 tens: last carry not written")
        << operation(3, 2, 9, {7, 8}) << "resultat" << 9 << 0 << C::RetenueProduitOubliee << "";
    QTest::newRow("7x8 units: 8x8 for 8x7")
        << operation(3, 2, 9, {7, 8}) << "resultat" << 10 << 4 << C::FaitMultiplication << "";
    QTest::newRow("123x456 third line not shifted")
        << operation(3, 2, 999, {123, 456}) << "inter" << 13 << 4 << C::DecalageOublie
        << "Décale la troisième ligne de deux rangs vers la gauche.";

    // Division: 1053 / 9 (117), three steps; 8638 / 7 (1234), four; 408 / 12 (34).
    const auto div = operation(4, 2, 99, {9, 117});
    QTest::newRow("1053/9 third quotient digit too big")
        << div << "quotient" << 2 << 8 << C::QuotientTropGrand
        << "Ce chiffre est trop grand : 8 × 9 = 72 dépasse 63.";
    QTest::newRow("1053/9 third quotient digit too small")
        << div << "quotient" << 2 << 6 << C::QuotientTropPetit
        << "Ce chiffre est trop petit : il resterait 9, tu peux encore ôter 9.";
    QTest::newRow("1053/9 wrong digit brought down")
        << div << "inter" << 14 << 3 << C::ChiffreAbaisse << "";
    QTest::newRow("1053/9 remainder 15-9: 9-5")
        << div << "inter" << 30 << 4 << C::SoustractionReste
        << "Tu ne peux pas enlever 9 de 5 : emprunte une dizaine.";
    QTest::newRow("1053/9 remainder: borrow not paid")
        << div << "inter" << 29 << 1 << C::SoustractionReste << "";
    QTest::newRow("1053/9 product 7x9: carry not written")
        << div << "inter" << 38 << 0 << C::RetenueProduitOubliee << "";
    QTest::newRow("1053/9 product: 6x9 for 7x9")
        << div << "inter" << 39 << 4 << C::FaitMultiplication << "Revois ta table : 7 × 9 = 63.";
    QTest::newRow("8638/7 fourth step too big")
        << operation(4, 2, 9, {7, 1234}) << "quotient" << 3 << 5 << C::QuotientTropGrand
        << "Ce chiffre est trop grand : 5 × 7 = 35 dépasse 28.";
    QTest::newRow("408/12 first digit too big")
        << operation(4, 2, 99, {12, 34}) << "quotient" << 0 << 4 << C::QuotientTropGrand
        << "Ce chiffre est trop grand : 4 × 12 = 48 dépasse 40.";

    // No known fault gives these digits.
    QTest::newRow("47+38 tens: 3") << add << "resultat" << 9 << 3 << C::Autre << "";
    QTest::newRow("53-17 tens: 9") << sous << "resultat" << 9 << 9 << C::Autre << "";
    QTest::newRow("47x36 carry cell: 7") << multi << "inter" << 3 << 7 << C::Autre << "";
    QTest::newRow("1053/9 remainder 10-9: 5") << div << "inter" << 13 << 5 << C::Autre << "";
    QTest::newRow("right digit") << add << "resultat" << 9 << 8 << C::Autre << "";
    QTest::newRow("not an answer cell") << add << "resultat" << 3 << 4 << C::Autre << "";
}

void TestDiagnosticErreur::causeDuChiffre() {
    QFETCH(OperationCalcul, op);
    QFETCH(QString, famille);
    QFETCH(int, index);
    QFETCH(int, chiffre);
    QFETCH(CauseErreur, cause);
    QFETCH(QString, aide);
    const DiagnosticErreur d(op);
    QVERIFY(d.valide());
    const auto f = familleCase(famille);
    QVERIFY(f);
    const Diagnostic r = d.expliquer(*f, index, chiffre);
    QCOMPARE(libelleCause(r.cause), libelleCause(cause));
    QCOMPARE(r.aide.isEmpty(), cause == CauseErreur::Autre);
    if (!aide.isEmpty()) QCOMPARE(r.aide, aide);
}

// The cells expect what the boards lay out: the division's worked example and
// the partial products of 47 x 36.
void TestDiagnosticErreur::attenduCommeLaPlanche_data() {
    QTest::addColumn<OperationCalcul>("op");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<QList<int>>("index");
    QTest::addColumn<QString>("chiffres");

    const auto div = operation(4, 2, 99, {9, 117});
    QTest::newRow("1053/9 quotient") << div << "quotient" << QList<int>{0, 1, 2} << "117";
    QTest::newRow("1053/9 rows 0 and 1")
        << div << "inter" << QList<int>{4, 5, 12, 13, 14} << "09015";
    QTest::newRow("1053/9 rows 3 to 5")
        << div << "inter" << QList<int>{29, 30, 31, 38, 39, 46, 47} << "0636300";
    QTest::newRow("47x36 lines") << operation(3, 2, 99, {47, 36}) << "inter"
                                 << QList<int>{3, 2, 1, 9, 8, 7} << "282141";
    QTest::newRow("305-17 result")
        << operation(2, 2, 999, {305, 17}) << "resultat" << QList<int>{8, 9, 10} << "288";
}

void TestDiagnosticErreur::attenduCommeLaPlanche() {
    QFETCH(OperationCalcul, op);
    QFETCH(QString, famille);
    QFETCH(QList<int>, index);
    QFETCH(QString, chiffres);
    const DiagnosticErreur d(op);
    QString lu;
    for (int i : index)
        lu += QString::number(d.attendu(*familleCase(famille), i));
    QCOMPARE(lu, chiffres);
}

// Operations no board can lay out: no cell, no cause, never a crash.
void TestDiagnosticErreur::sansCause() {
    const QList<OperationCalcul> ops = {
        operation(5, 2, 9, {1, 2}),                     // a geometry record
        operation(1, 7, 9, {1, 2, 3, 4, 5, 6, 7}),      // too many rows
        operation(1, 3, 9, {1, 2}),                     // fewer values than rows
        operation(2, 2, 99, {std::nan(""), 3}),         // damaged value
        operation(3, 2, 99, {-4, 3}),                   // negative factor
        operation(4, 2, 99, {0, 12}),                   // divisor 0
        operation(4, 2, 99, {7, 2.5}),                  // fractional quotient
        operation(4, 2, 99, {}),                        // no values
        operation(3, 2, 99999, {99999, 99999999999.0}), // beyond the board
    };
    for (const OperationCalcul& op : ops) {
        const DiagnosticErreur d(op);
        QVERIFY(!d.valide());
        for (FamilleCase f : {FamilleCase::Resultat, FamilleCase::Inter, FamilleCase::Quotient}) {
            QCOMPARE(d.attendu(f, 1), -1);
            QCOMPARE(d.expliquer(f, 1, 3).cause, CauseErreur::Autre);
        }
    }
}

void TestDiagnosticErreur::libellesDistincts() {
    QSet<QString> vus;
    for (int c = 0; c < NombreCauses; ++c)
        vus.insert(libelleCause(CauseErreur(c)));
    QCOMPARE(vus.size(), NombreCauses);
}

QTEST_GUILESS_MAIN(TestDiagnosticErreur)
#include "tst_diagnostic_erreur.moc"
