#include "Bac.h"
#include "lists/model/FeuilleOperations.h"
#include "lists/model/ListeCiblee.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tv;

namespace {

// Plain checks written apart from the skill rules: the digits of a number,
// units first.
QList<int> chiffres(qint64 v) {
    QList<int> c;
    do {
        c << int(v % 10);
        v /= 10;
    } while (v > 0);
    return c;
}

bool retenue(qint64 a, qint64 b) {
    const QList<int> x = chiffres(a), y = chiffres(b);
    int r = 0;
    for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
        r = (x.value(i) + y.value(i) + r) / 10;
        if (r) return true;
    }
    return false;
}

// The columns that borrow (the usual method: a borrow takes 1 from the next
// top digit).
QList<int> colonnesEmprunt(qint64 haut, qint64 bas) {
    const QList<int> h = chiffres(haut), b = chiffres(bas);
    QList<int> r;
    int e = 0;
    for (int i = 0; i < h.size(); ++i) {
        e = h[i] < b.value(i) + e ? 1 : 0;
        if (e) r << i;
    }
    return r;
}

// What an entry must be for the skill, judged from its two values.
bool convient(Competence c, const EntreeOperation& e) {
    const qint64 a = e.valeur1.toLongLong(), b = e.valeur2.toLongLong();
    switch (c) {
    case Competence::AdditionSansRetenue:
        return e.nom == "Addition" && !retenue(a, b);
    case Competence::AdditionAvecRetenue:
        return e.nom == "Addition" && retenue(a, b);
    case Competence::SoustractionSansRetenue:
        return e.nom == "Soustraction" && a >= b && colonnesEmprunt(a, b).isEmpty();
    case Competence::SoustractionAvecRetenue:
    case Competence::SoustractionZero: {
        if (e.nom != "Soustraction" || a < b) return false;
        const QList<int> col = colonnesEmprunt(a, b), h = chiffres(a);
        bool zero = false;
        for (int i : col)
            zero = zero || (i + 1 < h.size() && h[i + 1] == 0);
        return !col.isEmpty() && zero == (c == Competence::SoustractionZero);
    }
    case Competence::MultiplicateurUnChiffre:
        return e.nom == "Multiplication" && b >= 2 && b <= 9;
    case Competence::MultiplicateurDeuxChiffres:
        return e.nom == "Multiplication" && b >= 10;
    case Competence::DivisionQuotient:
    case Competence::DivisionProduits:
    case Competence::DivisionRestes:
        return e.nom == "Division" && b > 0 && a % b == 0 && a / b > 1;
    default:
        break;
    }
    // A table: one factor holds the table's digit, and every fact is 2 or more.
    const int t = int(c) - int(Competence::Table2) + 2;
    if (e.nom != "Multiplication") return false;
    bool vu = false;
    for (int x : chiffres(a))
        for (int y : chiffres(b))
            vu = vu || ((x == t || y == t) && x >= 2 && y >= 2);
    return vu;
}

} // namespace

class TestListeCiblee : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parCompetence_data();
    void parCompetence();
    void nomDuFichier();
};

void TestListeCiblee::parCompetence_data() {
    QTest::addColumn<int>("competence");
    QTest::addColumn<bool>("possible");
    for (int c = 0; c < NombreCompetences; ++c) {
        const Competence k = Competence(c);
        const bool possible = k != Competence::AdditionTroisNombres && k != Competence::Symetrie &&
                              k != Competence::Reproduction;
        QTest::newRow(qPrintable(libelleCompetence(k))) << c << possible;
    }
}

// Twelve operations for each skill, every one aimed at it, none twice, each
// laid out by its board on the worksheet; a skill no list can hold says why.
void TestListeCiblee::parCompetence() {
    QFETCH(int, competence);
    QFETCH(bool, possible);
    test::Bac bac; // the exercise parameters at their defaults
    QRandomGenerator gen(20261214 + competence);
    const Competence c = Competence(competence);
    const ListeCiblee l = tirerListeCiblee(c, 12, [&gen] { return gen.generateDouble(); });
    if (!possible) {
        QVERIFY(l.entrees.isEmpty());
        QVERIFY(!l.refus.isEmpty());
        return;
    }
    QVERIFY2(l.refus.isEmpty(), qPrintable(l.refus));
    QCOMPARE(l.entrees.size(), 12);
    QSet<QString> vues;
    for (const EntreeOperation& e : l.entrees) {
        const QString t = e.nom + " " + e.valeur1 + " " + e.valeur2;
        QVERIFY2(convient(c, e), qPrintable(t));
        QVERIFY2(!vues.contains(t), qPrintable(t));
        vues.insert(t);
        QVERIFY2(figureOperation(e, 1).has_value(), qPrintable(t));
        QCOMPARE(e.commentaire, libelleCompetence(c));
    }
    const FeuilleOperations feuille("Travail", l.entrees);
    QVERIFY(feuille.refusees().isEmpty());
    QVERIFY(feuille.pagesSujet() >= 1);
    QVERIFY(feuille.pagesCorrige() >= 1);
}

void TestListeCiblee::nomDuFichier() {
    QCOMPARE(nomListeCiblee(Competence::DivisionRestes, QDate(2026, 12, 14)),
             QString("Travail Division - restes 2026-12-14.csv"));
    QCOMPARE(nomListeCiblee(Competence::Table7, QDate(2026, 12, 14)),
             QString("Travail Table de 7 2026-12-14.csv"));
}

QTEST_MAIN(TestListeCiblee)
#include "tst_liste_ciblee.moc"
