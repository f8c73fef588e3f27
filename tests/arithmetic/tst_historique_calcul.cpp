/*
 * Checks how a finished operation becomes a history record and when that record is written.
 * operationHistorique turns an operation, the first digit placed in each cell and the start and
 * end times into a record of the wrong cells, each with its expected digit and a procedure code.
 * codeProcedure and procedureDeCode map procedures to stored numbers and back. noterHistorique
 * writes a record only for an identified pupil outside replay, and lireHistorique reads the file
 * back. Tests that touch settings or files first create a test::Bac.
 */
#include "Bac.h"
#include "arithmetic/model/HistoriqueCalcul.h"
#include "arithmetic/model/Parametres.h"
#include "core/Etat.h"
#include "pupils/model/FichierEleves.h"

#include <QtTest>

using namespace tv;

namespace {
using F = FamilleCase;
// Only the module and the operands vary between cases; the other two fields stay at 2 and 999.
OperationCalcul operation(int module, QList<double> operandes) {
    return {module, 2, 999, operandes};
}
// A fixed start time, so each duration is just the seconds added to it.
const QDateTime Debut(QDate(2026, 12, 14), QTime(10, 0, 0));
} // namespace

class TestHistoriqueCalcul : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void premiersChiffres_data();
    void premiersChiffres();
    void codesStables();
    void eleveIdentifie();
};

void TestHistoriqueCalcul::premiersChiffres_data() {
    QTest::addColumn<OperationCalcul>("op");
    QTest::addColumn<ChiffresPlaces>("premiers");
    // Each wrong cell as "index:placed/expected:procedure".
    QTest::addColumn<QStringList>("fausses");
    // 47 + 38 = 85: cell 10 holds the units 5 and cell 9 the tens 8, so nothing is wrong.
    QTest::newRow("47 + 38 juste")
        << operation(1, {47, 38}) << ChiffresPlaces{{{F::Resultat, 10}, 5}, {{F::Resultat, 9}, 8}}
        << QStringList();
    // A tens digit of 7 instead of 8 is 4 + 3 without the carry from 7 + 8 = 15.
    QTest::newRow("47 + 38 retenue oubliée")
        << operation(1, {47, 38}) << ChiffresPlaces{{{F::Resultat, 10}, 5}, {{F::Resultat, 9}, 7}}
        << QStringList{"9:7/8:Oublie la retenue"};
    // 503 − 178 = 325; the 0 became 9 (tens 9 − 7 = 2), but the 5 was not lowered to 4, giving 5 −
    // 1 = 4 instead of 3.
    QTest::newRow("503 − 178, le 0 devenu 9 sans suite")
        << operation(2, {503, 178})
        << ChiffresPlaces{{{F::Resultat, 10}, 5}, {{F::Resultat, 9}, 2}, {{F::Resultat, 8}, 4}}
        << QStringList{"8:4/3:" + libelleProcedure(Procedure::EmpruntZeroSansSuite,
                                                     MethodeSoustraction::Cassage)};
    // 7 × 7 = 49: a units 8 instead of 9 has no named procedure, so the label part stays empty.
    QTest::newRow("7 × 7, les unités fausses")
        << operation(3, {7, 7}) << ChiffresPlaces{{{F::Resultat, 10}, 8}, {{F::Resultat, 9}, 4}}
        << QStringList{"10:8/9:"};
}

// The history keeps the cells whose first digit was wrong, with the digit
// expected and the procedure the classifier names.
void TestHistoriqueCalcul::premiersChiffres() {
    QFETCH(OperationCalcul, op);
    QFETCH(ChiffresPlaces, premiers);
    QFETCH(QStringList, fausses);
    // A class taught decomposition: the 0 that becomes 9 is one of its procedures.
    test::Bac bac;
    QVERIFY(Parametres::ecrireMethodeSoustraction(1));
    // The end is 75 seconds after the start, which is the duree checked next.
    const OperationHistorique o = operationHistorique(op, premiers, Debut, Debut.addSecs(75));
    QCOMPARE(o.module, op.module);
    QCOMPARE(o.duree, 75);
    QCOMPARE(o.operandes.size(), op.operandes.size());
    for (int i = 0; i < op.operandes.size(); ++i)
        QCOMPARE(double(o.operandes[i]), op.operandes[i]);
    // A record counts at least as many cells as digits were placed.
    QVERIFY(o.cases >= premiers.size());
    QStringList vues;
    for (const CaseFausse& f : o.fausses) {
        // The record stores a code; turning it back into a procedure and a label yields the same
        // text the data rows built.
        const Procedure p = procedureDeCode(f.procedure);
        vues << QString("%1:%2/%3:%4")
                    .arg(f.index)
                    .arg(f.chiffre)
                    .arg(f.attendu)
                    .arg(p == Procedure::Aucune ? QString() : libelleProcedure(p, MethodeSoustraction::Cassage));
    }
    QCOMPARE(vues, fausses);
}

// Every procedure has a number of its own in the file, and back.
void TestHistoriqueCalcul::codesStables() {
    QSet<int> codes;
    // Starting at 1 skips Procedure::Aucune, checked apart; no other procedure may map to
    // CodeProcedure::Aucune.
    for (int i = 1; i < NombreProcedures; ++i) {
        const CodeProcedure c = codeProcedure(Procedure(i));
        QVERIFY2(c != CodeProcedure::Aucune, qPrintable(libelleProcedure(Procedure(i))));
        // No two procedures share a code, and each code gives back its procedure.
        QVERIFY(!codes.contains(int(c)));
        codes.insert(int(c));
        QCOMPARE(procedureDeCode(c), Procedure(i));
    }
    QCOMPARE(codeProcedure(Procedure::Aucune), CodeProcedure::Aucune);
    // The numbers the files already hold never change.
    QCOMPARE(int(codeProcedure(Procedure::RetenueOubliee)), 1);
    QCOMPARE(int(codeProcedure(Procedure::EmpruntZeroSansSuite)), 7);
    QCOMPARE(int(codeProcedure(Procedure::AbaisseSuivant)), 18);
}

// Only an identified pupil's operations are kept, never a replay's.
void TestHistoriqueCalcul::eleveIdentifie() {
    test::Bac bac;
    Etat etat;
    const OperationHistorique o =
        operationHistorique(operation(1, {12, 34}), {}, Debut, Debut.addSecs(3));
    // Without an identified pupil nothing is written.
    QVERIFY(!noterHistorique(etat, o)); // nobody identified
    // Creates a pupil file, adds it and makes pupil 1 the current one.
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CE2", "");
    QVERIFY(AjouterEleve(etat));
    etat.definirEleveCourant(1);
    // In replay the same record is refused even with a pupil chosen.
    etat.setProjection(true);
    QVERIFY(!noterHistorique(etat, o));
    etat.setProjection(false);
    QVERIFY(noterHistorique(etat, o));
    // The file path comes from the state, so this reads the current pupil's history.
    const LectureHistorique lu = lireHistorique(cheminHistorique(etat));
    QCOMPARE(lu.operations.size(), 1);
    QCOMPARE(lu.operations[0].eleve, identifiantEleve(etat.myEleve));
    // Operands come back as quint32, here 12 and 34.
    QCOMPARE(lu.operations[0].operandes, QList<quint32>({12, 34}));
    // The identification served (EleveCourant back to -1): nothing more.
    etat.EleveCourant = -1;
    QVERIFY(!noterHistorique(etat, o));
}

QTEST_GUILESS_MAIN(TestHistoriqueCalcul)
#include "tst_historique_calcul.moc"
