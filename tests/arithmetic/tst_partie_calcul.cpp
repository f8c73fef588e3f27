// The game of an arithmetic board driven without any widget: typed drops on
// a few cells, the timers' ticks, the counts and the outcome.
#include "Bac.h"
#include "arithmetic/model/PartieCalcul.h"
#include "core/Modules.h"
#include "platform/Nombres.h"
#include "platform/Reglages.h"

#include <QtTest>
#include <tuple>

using namespace tv;
using namespace tv::test;

namespace {

// The cells of 47 + 38 = 85 as a board lays them out: result cells 9 (tens)
// and 10 (units), a quotient cell 0 expecting 1, an intermediate cell 3
// expecting 7, and the carry cell of the tens (column 1).
class CasesEssai : public CasesCalcul {
public:
    QMap<QPair<QString, int>, QChar> attendus{{{"resultat", 9}, '8'},
                                              {{"resultat", 10}, '5'},
                                              {{"quotient", 0}, '1'},
                                              {{"inter", 3}, '7'}};
    QList<int> retenues{1};
    QMap<QPair<QString, int>, QString> tenues; // what placee() received
    QStringList notes;

    bool prendDepot(const QString& f, int i) const override {
        return attendus.contains({f, i}) || (f == QLatin1String("retenue") && retenues.contains(i));
    }
    QChar attendu(const QString& f, int i) const override { return attendus.value({f, i}, ' '); }
    void placee(const QString& f, int i, const QString& texte) override {
        tenues.insert({f, i}, texte);
        notes << QStringLiteral("%1(%2)=%3").arg(f).arg(i).arg(texte);
    }
    std::optional<double> rang(const QString& f) const override {
        if (f == QLatin1String("quotient")) return 1;
        if (f == QLatin1String("inter")) return 2;
        return std::nullopt;
    }
    // Solved when both result cells hold their digit; they count two answers.
    bool resolue(int& chiffres) const override {
        chiffres = 2;
        for (int i : {9, 10})
            if (tenues.value({"resultat", i}) != QString(attendus.value({"resultat", i})))
                return false;
        return true;
    }
    OperationCalcul operation() const override { return {M_ADDITION, 2, 99, {47, 38}}; }
    QList<int> retenuesOffertes() const override { return retenues; }
    int colonneRetenue(int i) const override { return retenues.contains(i) ? i : -1; }
};

// A game on the rules of one board kind, its operation posed.
struct Jeu {
    Bac bac;
    CasesEssai cases;
    EtatArithmetique calcul;
    PartieCalcul partie;
    explicit Jeu(int module) : partie(calcul, reglesModule(module), cases) {
        Reglages::ecrire("Démarrage", "AideErreurs", "0");
        calcul.NombreLignes = 2;
        calcul.ValeurMax = 99;
        calcul.Operandes[0] = 47;
        calcul.Operandes[1] = 38;
        calcul.ResultatAttendu = 85;
        partie.recommencerExercice(5);
        partie.nouvelleOperation();
    }
    Reaction poser(const QString& f, int i, const QString& tag) {
        const ValeurTuile v = ValeurTuile::deTag(tag);
        if (f == QLatin1String("retenue")) return partie.deposerRetenue(i, v);
        return partie.deposer(*familleCellule(f), i, v, f != QLatin1String("inter"));
    }
    // Both result digits right, then Timer(1).
    Verification resoudre() {
        poser("resultat", 10, "5");
        poser("resultat", 9, "8");
        return partie.apresJuste(nullptr);
    }
};

QString texte(const std::optional<MessagePlanche>& m) {
    return m ? m->texte : QStringLiteral("<aucun>");
}

} // namespace

class TestPartieCalcul : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valeurTuile_data();
    void valeurTuile();
    void depot_data();
    void depot();
    void minuteurs();
    void resolutionVerrouille();
    void finExercice();
    void retenue();
};

// A tile's tag read once: what it stands for, and the value its drop records:
// a digit's value, 10 (a value no digit has) for the tiles that empty a cell,
// 0 for anything else.
void TestPartieCalcul::valeurTuile_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("sorte");
    QTest::addColumn<int>("chiffre");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("enregistre");
    QTest::newRow("chiffre 0") << "0" << int(ValeurTuile::Chiffre) << 0 << "0" << 0;
    QTest::newRow("chiffre 9") << "9" << int(ValeurTuile::Chiffre) << 9 << "9" << 9;
    QTest::newRow("efface") << "C" << int(ValeurTuile::Efface) << 0 << "C" << 10;
    QTest::newRow("passe") << "P" << int(ValeurTuile::Passe) << 0 << "P" << 10;
    QTest::newRow("signe") << "-" << int(ValeurTuile::Signe) << 0 << "-" << 0;
    QTest::newRow("case vide glissee") << "" << int(ValeurTuile::Autre) << 0 << "" << 0;
    QTest::newRow("deux chiffres") << "12" << int(ValeurTuile::Autre) << 0 << "" << 12;
}

void TestPartieCalcul::valeurTuile() {
    QFETCH(QString, tag);
    QFETCH(int, sorte);
    QFETCH(int, chiffre);
    QFETCH(QString, texte);
    QFETCH(int, enregistre);
    const ValeurTuile v = ValeurTuile::deTag(tag);
    QCOMPARE(int(v.sorte), sorte);
    QCOMPARE(v.chiffre, chiffre);
    QCOMPARE(v.texte(), texte);
    QCOMPARE(v.enregistre, enregistre);
}

// One drop on a posed operation: whether the cell takes it, what it records,
// what the cell shows, how it is judged and what the board says now and next.
void TestPartieCalcul::depot_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("pris");
    QTest::addColumn<int>("valeurEnregistree"); // -1: no record
    QTest::addColumn<QString>("cellule");       // "<inchangee>" or what it holds
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("juste"); // -1 not judged, 0 wrong, 1 right
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("minuteur"); // -1 none
    QTest::addColumn<int>("intervalle");
    QTest::addColumn<QString>("ensuite");
    QTest::addColumn<int>("erreurs");

    const QString inchangee = "<inchangee>", aucun = "<aucun>";
    QTest::newRow("addition, right digit")
        << int(M_ADDITION) << "resultat" << 10 << "5" << true << 5 << "5" << 5 << 1 << "C'est bien!"
        << 1 << 1000 << aucun << 0;
    QTest::newRow("addition, wrong digit")
        << int(M_ADDITION) << "resultat" << 10 << "4" << true << 4 << "4" << 4 << 0 << "Incorrect!"
        << 0 << 10 << "Recommence!" << 1;
    QTest::newRow("division, wrong quotient digit")
        << int(M_DIVISION) << "quotient" << 0 << "3" << true << 3 << "3" << 3 << 0 << "Incorrect!"
        << 0 << 2000 << "Recommence!" << 1;
    QTest::newRow("division, right intermediate digit")
        << int(M_DIVISION) << "inter" << 3 << "7" << true << 7 << "7" << 7 << 1 << "C'est correct!"
        << 1 << 1000 << aucun << 0;
    QTest::newRow("erase empties a result cell")
        << int(M_ADDITION) << "resultat" << 10 << "C" << true << 10 << " " << 10 << -1 << aucun
        << -1 << 0 << aucun << 0;
    QTest::newRow("pass leaves an intermediate cell")
        << int(M_MULTIPLICATION) << "inter" << 3 << "P" << true << 10 << inchangee << 0 << -1
        << aucun << -1 << 0 << aucun << 0;
    QTest::newRow("subtraction takes the sign, judged wrong")
        << int(M_SOUSTRACTION) << "resultat" << 10 << "-" << true << 0 << "-" << 0 << 0
        << "Incorrect!" << 0 << 1000 << "Recommence!" << 1;
    QTest::newRow("addition refuses the sign")
        << int(M_ADDITION) << "resultat" << 10 << "-" << true << 0 << inchangee << 0 << -1 << aucun
        << -1 << 0 << aucun << 0;
    QTest::newRow("a cell not laid out") << int(M_ADDITION) << "resultat" << 4 << "5" << false << -1
                                         << inchangee << 0 << -1 << aucun << -1 << 0 << aucun << 0;
}

void TestPartieCalcul::depot() {
    QFETCH(int, module);
    QFETCH(QString, famille);
    QFETCH(int, index);
    QFETCH(QString, tag);
    QFETCH(bool, pris);
    QFETCH(int, valeurEnregistree);
    QFETCH(QString, cellule);
    QFETCH(int, figure);
    QFETCH(int, juste);
    QFETCH(QString, message);
    QFETCH(int, minuteur);
    QFETCH(int, intervalle);
    QFETCH(QString, ensuite);
    QFETCH(int, erreurs);

    Jeu j(module);
    const ReglesPlanche& regles = j.partie.regles();
    const Reaction r = j.poser(famille, index, tag);
    QCOMPARE(r.pris, pris);
    QCOMPARE(r.son, pris ? regles.sonDepot : QString());
    QCOMPARE(r.instit, pris);
    QCOMPARE(r.effacerStatut, pris && regles.effacerStatutAuDepot);
    QCOMPARE(r.messageRemis, pris && regles.messageAuDepot);
    if (valeurEnregistree < 0) {
        QVERIFY(!r.enregistrement);
    } else {
        QVERIFY(r.enregistrement);
        QCOMPARE(*r.enregistrement,
                 (DepotEnregistre{1, index, valeurEnregistree, j.cases.rang(famille)}));
    }
    if (cellule == QLatin1String("<inchangee>")) {
        QVERIFY(!r.cellule);
        QVERIFY(j.cases.notes.isEmpty());
        QCOMPARE(j.partie.reponse(famille, index), QString(" "));
    } else {
        QCOMPARE(r.cellule, (ContenuCase{cellule, figure}));
        // The board's hook saw it, and the game holds it.
        QCOMPARE(j.cases.notes,
                 QStringList{famille + QStringLiteral("(%1)=").arg(index) + cellule});
        QCOMPARE(j.partie.reponse(famille, index), cellule);
    }
    QCOMPARE(r.juste.has_value() ? int(*r.juste) : -1, juste);
    QCOMPARE(texte(r.message), message);
    QCOMPARE(r.minuteur ? int(*r.minuteur) : -1, minuteur);
    if (r.minuteur) QCOMPARE(r.intervalle, intervalle);
    QCOMPARE(texte(r.messageEnsuite), ensuite);
    QCOMPARE(r.sonJugement, juste == 0 ? QStringLiteral("incorrect.mp3") : QString());
    QCOMPARE(j.calcul.NbErreur, erreurs);
    // Judged digits set the expected one; the animation follows the board's rule.
    if (juste >= 0) {
        QCOMPARE(j.partie.ChiffreAttendu, j.cases.attendu(famille, index).digitValue());
        const Animation attendue = !regles.animationImmediate ? Animation::Rien
                                   : juste                    ? Animation::Arreter
                                                              : Animation::Lancer;
        QCOMPARE(int(r.animation), int(attendue));
    }
}

// What the timers show: Timer(0) the pending "Recommence!" (the expected digit
// playing then on a board whose animation waits), Timer(1) "Continue!" while
// the operation is not solved.
void TestPartieCalcul::minuteurs() {
    Jeu m(M_MULTIPLICATION);
    m.poser("resultat", 9, "2");
    const Reaction e = m.partie.apresErreur();
    QCOMPARE(texte(e.message), QString("Recommence!"));
    QCOMPARE(int(e.animation), int(Animation::Relancer));
    QCOMPARE(e.chiffreAnime, 8);

    Jeu a(M_ADDITION);
    a.poser("resultat", 10, "5");
    const Verification v = a.partie.apresJuste(nullptr);
    QVERIFY(!v.resolue);
    QCOMPARE(texte(v.message), QString("Continue!"));
    QVERIFY(!a.partie.resolu());
    // The addition plays the expected digit at the drop, not on Timer(0).
    a.poser("resultat", 9, "1");
    QCOMPARE(int(a.partie.apresErreur().animation), int(Animation::Rien));
}

// Once solved the operation's cells take nothing more, a later tick changes
// nothing, and the counts move once.
void TestPartieCalcul::resolutionVerrouille() {
    Jeu j(M_ADDITION);
    j.poser("resultat", 10, "3"); // one error first
    const Verification v = j.resoudre();
    QVERIFY(v.resolue);
    QVERIFY(j.partie.resolu());
    QCOMPARE(texte(v.message), QString("Tu as fait une erreur."));
    QVERIFY(v.fin && !v.fin->finExercice);
    QCOMPARE(v.fin->texte, QString("Clique sur le bouton 'Nouveau' pour l'exercice suivant."));
    QCOMPARE(j.partie.NbReponse, 2);
    QCOMPARE(j.calcul.TotalErreur, 1);
    QCOMPARE(j.calcul.NbRestant, 4);

    const QStringList avant = j.cases.notes;
    for (const auto& [f, i, tag] : {std::tuple{"resultat", 10, "4"}, std::tuple{"retenue", 1, "1"},
                                    std::tuple{"resultat", 9, "C"}}) {
        const Reaction r = j.poser(f, i, tag);
        QVERIFY2(!r.pris && !r.enregistrement && !r.cellule && !r.juste, f);
    }
    QCOMPARE(j.cases.notes, avant);
    const Verification encore = j.partie.apresJuste(nullptr);
    QVERIFY(!encore.resolue && !encore.message && !encore.fin);
    QCOMPARE(j.partie.NbReponse, 2);
    QCOMPARE(j.calcul.NbRestant, 4);
    // The next operation takes drops again, its errors from 0.
    j.partie.nouvelleOperation();
    QCOMPARE(j.calcul.NbErreur, 0);
    QCOMPARE(j.partie.reponse("resultat", 10), QString(" "));
    QVERIFY(j.poser("resultat", 10, "5").pris);
}

// The last operation of an exercise: the mark from every error, the result to
// store, the summary in words.
void TestPartieCalcul::finExercice() {
    Jeu j(M_ADDITION);
    j.partie.recommencerExercice(2);
    j.cases.tenues.clear();
    j.poser("resultat", 10, "1");
    j.poser("resultat", 10, "2");
    QVERIFY(j.resoudre().fin);
    j.partie.nouvelleOperation();
    j.cases.tenues.clear();
    j.poser("resultat", 9, "9");
    const Verification v = j.resoudre();
    QVERIFY(v.resolue && v.fin);
    // E = 3 over N = 2: 20 - 9/4 = 18.
    QVERIFY(v.fin->finExercice);
    QCOMPARE(v.fin->note, 18);
    QCOMPARE(texte(v.message), QString("Ta note est 18/20"));
    QCOMPARE(v.fin->son, QString("cgagne.mp3"));
    QVERIFY(!v.fin->nouveauActif);
    QCOMPARE(v.fin->statut.value_or(QString()), QString("Tu as fait trois erreurs sur quatre"));
    QVERIFY(v.resultat);
    QCOMPARE(v.resultat->module, int(M_ADDITION));
    QCOMPARE(v.resultat->note, 18);
    QCOMPARE(v.resultat->niveau, 2);
    QCOMPARE(v.resultat->nbSol, 4);
    QCOMPARE(v.resultat->nbErr, 3);
    QCOMPARE(v.resultat->nbOpe, 2);
    // Leaving forgets the exercise's errors and answers.
    j.partie.quitter();
    QCOMPARE(j.calcul.TotalErreur, 0);
    QCOMPARE(j.partie.NbReponse, 0);
}

// A carry cell: recorded as a carry, shown, never judged nor counted; "C"
// empties it; with the help on a wrong carry gets its sentence at once.
void TestPartieCalcul::retenue() {
    Jeu j(M_ADDITION);
    Reaction r = j.poser("retenue", 1, "2");
    QVERIFY(r.pris);
    QCOMPARE(*r.enregistrement, (DepotEnregistre{2, 1, 2, std::nullopt}));
    QCOMPARE(r.cellule, (ContenuCase{"2", 2}));
    QVERIFY(!r.juste && !r.message && !r.minuteur);
    QCOMPARE(j.calcul.NbErreur, 0);
    QVERIFY(j.cases.notes.isEmpty()); // the board's answers never see a carry
    QCOMPARE(j.partie.retenuesPlacees(), (RetenuesPlacees{true, {{1, 2}}}));
    r = j.poser("retenue", 1, "C");
    QCOMPARE(*r.enregistrement, (DepotEnregistre{2, 1, 10, std::nullopt}));
    QCOMPARE(r.cellule, (ContenuCase{" ", 10}));
    QCOMPARE(j.partie.retenuesPlacees(), (RetenuesPlacees{true, {}}));

    Reglages::ecrire("Démarrage", "AideErreurs", "1");
    const Reaction fausse = j.poser("retenue", 1, "2");
    QVERIFY(fausse.message);
    QVERIFY(!fausse.message->texte.isEmpty());
    QVERIFY(fausse.message->texte != QLatin1String("Recommence!"));
    QVERIFY(!j.poser("retenue", 1, "1").message); // the right carry: nothing to say
}

QTEST_GUILESS_MAIN(TestPartieCalcul)
#include "tst_partie_calcul.moc"
