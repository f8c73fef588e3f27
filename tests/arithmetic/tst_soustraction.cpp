/*
 * Qt Test cases for the subtraction: how drawn values become operands, where the layout puts each
 * cell, the wording of the instruction, and how the board reacts to drops, keys, timers, recording
 * and replay. Model tests call tirerSoustraction, differenceAttendue and disposerSoustraction
 * directly. Board tests open a frmSoustraction through BancS, feeding the draws through tirage,
 * then drive its slots by hand and read back messages, counters, sounds and records. A drawn list
 * is consumed in order by suite, so every expected operand follows from the listed draws.
 */
#include "tst_addition_outils.h"

#include "arithmetic/frmTemp.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Soustraction.h"
#include "platform/LecteurAnimation.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <random>

using namespace tv;
using namespace tv::test;
using namespace tv::geometrie;

using BancS = BancPlanche<frmSoustraction>;

// Every private slot is run as a test by QTEST_MAIN; a slot ending in _data supplies the rows for
// the slot of the same name.
class TestSoustraction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test and destroys objects queued with deleteLater, so boards closed by one
    // test are gone before the next one opens.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void generation_data();
    void generation();
    void resultatPair();
    void ligneImposee_data();
    void ligneImposee();
    void consigne();
    void disposition_data();
    void disposition();
    void premierOperandeASixChiffres();
    void depots();
    void tuilesDesOperandesEtClavier();
    void operationResolueEtFinDAnimation();
    void champsEnregistres();
    void imposeeTropGrande();
};

// The first operand is twice the first draw plus every other row, so the difference is twice that
// draw: 3 and 5 give 2×3 + 5 = 11 and 11 − 5 = 6, and 10, 4, 6 give 30 − 4 − 6 = 20. With every
// other row 0, the first operand is the draw itself (7 − 0).
void TestSoustraction::generation_data() {
    QTest::addColumn<int>("lignes");
    QTest::addColumn<double>("max");
    QTest::addColumn<QList<double>>("tires");
    QTest::addColumn<QList<double>>("operandes");
    QTest::addColumn<double>("resultat");
    QTest::newRow("3 et 5 donnent 11 - 5")
        << 2 << 9.0 << QList<double>{3, 5} << QList<double>{11, 5} << 6.0;
    QTest::newRow("7 et 0 donnent 7 - 0")
        << 2 << 9.0 << QList<double>{7, 0} << QList<double>{7, 0} << 7.0;
    QTest::newRow("0 et 0") << 2 << 9.0 << QList<double>{0, 0} << QList<double>{0, 0} << 0.0;
    QTest::newRow("trois lignes") << 3 << 99.0 << QList<double>{10, 4, 6} << QList<double>{30, 4, 6}
                                  << 20.0;
    QTest::newRow("cinq lignes au plus grand")
        << 5 << 99999.0 << QList<double>{99998, 99998, 99998, 99998, 99998}
        << QList<double>{599988, 99998, 99998, 99998, 99998} << 199996.0;
}

// Each draw goes through tirage with the row's bound, and suite hands the values to
// tirerSoustraction in order; the null pointer is where ligneImposee passes an imposed list.
void TestSoustraction::generation() {
    QFETCH(int, lignes);
    QFETCH(double, max);
    QFETCH(QList<double>, tires);
    QFETCH(QList<double>, operandes);
    QFETCH(double, resultat);
    QList<double> r;
    for (double v : tires)
        r << tirage(v, max);
    EnregMagneto tampon;
    const OperationPosee op = tirerSoustraction(false, tampon, nullptr, lignes, max, suite(r));
    QCOMPARE(op.nombreLignes, lignes);
    QVERIFY(op.nouvelle());
    for (int i = 0; i < lignes; ++i)
        QCOMPARE(op.operandes[size_t(i)], operandes[i]);
    QCOMPARE(differenceAttendue(op.operandes, lignes), resultat);
}

// A fixed seed keeps the 1200 draws the same on every run, so any failure can be reproduced.
void TestSoustraction::resultatPair() {
    // The result is twice the first draw unless every other row is 0.
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> u(0, 1);
    EnregMagneto tampon;
    for (int n = 2; n <= 5; ++n) {
        for (int essai = 0; essai < 300; ++essai) {
            // The bound cycles through 9, 99, 999, 9999 and 99999: essai 0 gives 10¹ − 1 = 9, and
            // essai 4 gives 99999.
            const double max = std::pow(10.0, 1 + essai % 5) - 1;
            const OperationPosee op =
                tirerSoustraction(false, tampon, nullptr, n, max, [&] { return u(gen); });
            const double d = differenceAttendue(op.operandes, n);
            bool autresNuls = true;
            for (int r = 1; r < n; ++r)
                autresNuls = autresNuls && op.operandes[size_t(r)] == 0;
            QVERIFY(d >= 0);
            // Evenness is only checked when some other row is non-zero, because zeros there leave
            // the first draw as it is, whatever its parity.
            if (!autresNuls) QCOMPARE(std::fmod(d, 2.0), 0.0);
            QVERIFY(disposerSoustraction(n, max, op.operandes).valide);
        }
    }
}

// When the first imposed value is the smaller one, the pair is posed the other way round and
// flagged as permuted: 12 and 30 become 30 − 12.
void TestSoustraction::ligneImposee_data() {
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<double>("premier");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("permutee");
    QTest::newRow("25 - 8") << "25"
                            << "8" << 25.0 << 8.0 << 1.0 << false;
    QTest::newRow("12 - 30 posee 30 - 12") << "12"
                                           << "30" << 30.0 << 12.0 << 10.0 << true;
    QTest::newRow("egaux") << "40"
                           << "40" << 40.0 << 40.0 << 10.0 << false;
}

void TestSoustraction::ligneImposee() {
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(double, premier);
    QFETCH(double, second);
    QFETCH(double, max);
    QFETCH(bool, permutee);
    ListeImposee liste;
    liste.ajouter("Soustraction", v1, v2);
    liste.selectionner(0);
    EnregMagneto tampon;
    // The imposed line overrides the requested four rows and the bound of 999; the operation
    // always comes back with two rows.
    const OperationPosee op = tirerSoustraction(false, tampon, &liste, 4, 999, suite({0.5}));
    QCOMPARE(op.nombreLignes, 2);
    QCOMPARE(op.operandes[0], premier);
    QCOMPARE(op.operandes[1], second);
    QCOMPARE(op.valeurMax, max);
    QCOMPARE(op.permutee, permutee);
    const DispositionColonnes d = disposerSoustraction(2, op.valeurMax, op.operandes);
    QVERIFY(d.valide);
    // Never a sign in a result cell: every expected character is a digit.
    for (const CasePlacee& c : d.resultats)
        QVERIFY(c.chiffre[0].isDigit());
}

// The instruction names only the first two operands. The three draws give 2×20 + 3 + 4 = 47, yet
// the status reads "three from forty-seven".
void TestSoustraction::consigne() {
    QCOMPARE(consigneSoustraction({25, 8, 0, 0, 0, 0}), QString("Soustrais huit de vingt-cinq."));
    BancS b;
    Banc::parametres(1, 1, 0, false, false);
    b.ouvrir({tirage(20, 99), tirage(3, 99), tirage(4, 99)}); // 47 - 3 - 4
    QCOMPARE(b.etat.status(), QString("Soustrais trois de quarante-sept."));
}

// The expected units column is ancre − 2 × decalage. For two rows that is 368.93 − 59.51 − 2 ×
// 28.13 = 253.16. Tiles narrow as rows are added, and five rows switch to the small digit set.
void TestSoustraction::disposition_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<int>("jeu");
    QTest::addColumn<double>("ancre"); // X0 from Tmp0's edges (368.93, 340.80)
    QTest::addColumn<double>("decalage");
    QTest::newRow("2 lignes") << 2 << 59.51 << int(Grand) << 368.93 - 59.51 << 28.13;
    QTest::newRow("3 lignes") << 3 << 46.52 << int(Grand) << 368.93 - 2 * 46.52 << 46.52;
    QTest::newRow("4 lignes") << 4 << 36.79 << int(Grand) << 340.80 - 2 * 36.79 << 36.79;
    QTest::newRow("5 lignes") << 5 << 28.13 << int(Petit) << 340.80 - 2 * 28.13 << 28.13;
}

// The operands are fixed and the bound is 99, so the geometry can be compared with measured
// values, within small tolerances.
void TestSoustraction::disposition() {
    QFETCH(int, n);
    QFETCH(double, largeur);
    QFETCH(int, jeu);
    QFETCH(double, ancre);
    QFETCH(double, decalage);
    const double max = 99;
    const std::array<double, 6> ops{90, 12, 3, 4, 5, 0};
    const DispositionColonnes d = disposerSoustraction(n, max, ops);
    QVERIFY(d.valide);
    QVERIFY(qAbs(d.tuile.width() - largeur) < 0.01);
    QCOMPARE(int(d.jeuChiffres), jeu);
    QCOMPARE(int(d.jeuVide), jeu);
    QVERIFY(qAbs(d.uniteGauche - (ancre - 2 * decalage)) < 0.05);
    QVERIFY(qAbs(d.barreY - 397.57) < 0.01);
    QVERIFY(qAbs(d.signe.top() - 362.62) < 0.01);
    QVERIFY(qAbs(d.signe.width() - 22.72) < 0.01 && qAbs(d.signe.height() - 13.11) < 0.01);
    // Six positions per row: row r's units digit is chiffre(6r + 6).
    for (int r = 0; r < n; ++r) {
        const auto it = std::find_if(d.chiffres.begin(), d.chiffres.end(),
                                     [&](const CasePlacee& c) { return c.index == 6 * r + 6; });
        QVERIFY(it != d.chiffres.end());
        QCOMPARE(it->cadre.left(), d.uniteGauche);
        // The units digit of each row is its operand modulo 10: the 12 of row 1 shows "2".
        QCOMPARE(it->chiffre, QString::number(qint64(ops[size_t(r)]) % 10));
    }
    double attendu = ops[0];
    for (int r = 1; r < n; ++r)
        attendu -= ops[size_t(r)];
    // The difference is the first operand minus all the others: 90 − 12 − 3 = 75 for three rows,
    // and 90 − 12 − 3 − 4 − 5 = 66 for five.
    QCOMPARE(d.somme, attendu);
    QCOMPARE(d.resultats.size(), nombreChiffres(attendu));
}

void TestSoustraction::premierOperandeASixChiffres() {
    BancS b;
    Banc::parametres(3, 4, 0, false, false);
    frmSoustraction& p = b.ouvrir({tirage(99998, 99999)});
    QCOMPARE(p.operandes()[0], 599988.0);
    // The sixth digit stands in the sign's column, at the bar's left end.
    QVERIFY(p.chiffre(1)->isVisibleTo(&p));
    QCOMPARE(p.chiffre(1)->tag(), QString("5"));
    QCOMPARE(p.chiffre(1)->cadre().left(), p.disposition().barreX1);
    QCOMPARE(p.resultatAttendu(), 199996.0);
    int cellules = 0;
    for (int i = 0; i <= 10; ++i)
        cellules += p.resultat(i)->cible() ? 1 : 0;
    // The six target cells match the six digits of 199996. Every other result cell takes no drop.
    QCOMPARE(cellules, 6);
    b.resoudre();
    QVERIFY(p.resolu());
}

// For 11 − 5, a wrong digit starts Timer_0 at one second, records 6 as the expected digit and
// plays the two sounds in order. It leaves the instruction in the status as it was.
void TestSoustraction::depots() {
    BancS b;
    frmSoustraction& p = b.ouvrir({tirage(3, 9), tirage(5, 9)}); // 11 - 5 = 6
    QCOMPARE(p.texteMessage(), QString("Bonjour!"));
    QCOMPARE(p.hautMessage(), 43.0);
    const QString consigne = b.etat.status();
    QCOMPARE(consigne, QString("Soustrais cinq de onze."));
    b.sons.joues.clear();
    p.resultat_dropped(10, "4");
    QCOMPARE(p.texteMessage(), QString("Incorrect!"));
    QCOMPARE(p.Timer_0.interval(), 1000);
    QCOMPARE(p.ChiffreAttendu, 6);
    QCOMPARE(b.etat.status(), consigne); // the instruction stays
    QCOMPARE(b.sons.joues, (QStringList{"son1.wav", "incorrect.mp3"}));
    // "C" empties; the message goes back to 43, size 22, even without judging.
    p.Timer_0_Timer();
    p.resultat_dropped(10, "C");
    QCOMPARE(p.reponses()[10], QString(" "));
    // Erasing with "C" adds no error; the count stays at the one left by the wrong 4.
    QCOMPARE(p.calcul().NbErreur, 1);
    // The "-" tile is judged by its character: never right in a digit's cell.
    p.resultat_dropped(10, "-");
    QCOMPARE(p.calcul().NbErreur, 2);
    QCOMPARE(p.reponses()[10], QString("-"));
    p.resultat_dropped(10, "6");
    QCOMPARE(p.texteMessage(), QString("C'est bien!"));
    QCOMPARE(p.Timer_1.interval(), 2000);
    QCOMPARE(p.calcul().ReponseEleve[10], QString(" ")); // the shared answers are not used
}

// The operand tile of cell 6, the units of row 0 in the 6r + 6 scheme, can be dragged but is not a
// target. Clicking it or dropping on it changes neither the message nor the sounds.
void TestSoustraction::tuilesDesOperandesEtClavier() {
    BancS b;
    frmSoustraction& p = b.ouvrir({tirage(3, 9), tirage(5, 9)});
    Tuile* t = p.chiffre(6);
    QVERIFY(t->isVisibleTo(&p) && t->glissable() && !t->cible());
    b.sons.joues.clear();
    p.chiffre_clicked(6);
    p.chiffre_dropped(6, "3");
    QCOMPARE(p.texteMessage(), QString("Bonjour!"));
    QVERIFY(b.sons.joues.isEmpty());
    // The keypad takes no drop: a placed digit comes back only with "C" or "P".
    p.resultat_dropped(10, "6");
    QVERIFY(!p.resultat(10)->glissable());
    p.Numero_dropped(4, p.resultat(10)->glisse());
    QCOMPARE(p.reponses()[10], QString("6"));
    // An operand tile dropped on a result cell counts like a keypad digit.
    p.resultat_dropped(10, p.chiffre(12)->tag()); // the 5 of the second row
    QCOMPARE(p.reponses()[10], QString("5"));
    QCOMPARE(p.calcul().NbErreur, 1);
}

// The board is solved first. Then a new operation is set up with the random source fixed, so the
// next draw and the wrong "1" are repeatable.
void TestSoustraction::operationResolueEtFinDAnimation() {
    BancS b;
    Banc::parametres(0, 0, 0, false, true);
    frmSoustraction& p = b.ouvrir({tirage(3, 9), tirage(5, 9)});
    b.resoudre();
    QVERIFY(p.resolu());
    QCOMPARE(p.texteMessage(), QString("Tu n'as fait\naucune erreur!!!"));
    QCOMPARE(p.hautMessage(), 25.0);
    QCOMPARE(p.NbReponse, 1);
    // A wrong digit shows the expected one only when Timer(0) fires.
    p.nouveau_clicked();
    definirHasard([] { return 0.2; });
    p.resultat_dropped(10, "1");
    QVERIFY(!p.ShockFrame().isVisibleTo(&p));
    p.Timer_0_Timer();
    QVERIFY(p.ShockFrame().isVisibleTo(&p));
    // Timer_4 hides the animation again and points its frame at the null file. The next test shows
    // that Form_Load does not reset that file.
    p.Timer_4_Timer();
    QVERIFY(!p.ShockFrame().isVisibleTo(&p));
    QVERIFY(p.ShockFrame().fichier().endsWith("Animation/null.swf"));
    // Setting up the next operation leaves the animation alone.
    p.ShockFrame().setFichier("garde.gif");
    p.Form_Load();
    QCOMPARE(p.ShockFrame().fichier(), QString("garde.gif"));
}

// Operande[5] is set before the board opens, to show that the board keeps a slot it does not
// write.
void TestSoustraction::champsEnregistres() {
    BancS b;
    b.etat.setEnregistrement(true);
    Magneto(b.etat).Operande[5] = 7; // kept by this board
    frmSoustraction& p = b.ouvrir({tirage(3, 9), tirage(5, 9)});
    p.resultat_dropped(10, "6");
    p.resultat_dropped(10, "P");
    // One entry of action 3 is followed by one entry of action 1 for each drop, which makes three
    // records.
    QCOMPARE(NbMagneto(b.etat), 3);
    struct Attendu {
        int action, position, valeur;
    };
    // An erase ("P") is recorded with 10, the value no digit has.
    const Attendu attendus[] = {{3, 0, 0}, {1, 10, 6}, {1, 10, 10}};
    for (int n = 1; n <= 3; ++n) {
        LireMagneto(b.etat, n);
        const EnregMagneto& m = Magneto(b.etat);
        QCOMPARE(int(m.Module), 2);
        QCOMPARE(int(m.Action), attendus[n - 1].action);
        QCOMPARE(int(m.Position), attendus[n - 1].position);
        QCOMPARE(int(m.Valeur), attendus[n - 1].valeur);
        QCOMPARE(int(m.nLigne), 2);
        QCOMPARE(int(m.nTaille), 2);
        QCOMPARE(m.Operande[0], 11.0);
        QCOMPARE(m.Operande[1], 5.0);
        QCOMPARE(m.Operande[5], 7.0);
    }
    // Replayed: the recorded operands, nothing counted or recorded.
    b.etat.setProjection(true);
    LireMagneto(b.etat, 1);
    p.Form_Load();
    QCOMPARE(p.operandes()[0], 11.0);
    QCOMPARE(p.resultatAttendu(), 6.0);
    QCOMPARE(NbMagneto(b.etat), 3);
}

// An eight-digit operand does not fit the layout. The board says so in the status and leaves the
// "new" button enabled. No result cell accepts a drop.
void TestSoustraction::imposeeTropGrande() {
    BancS b;
    ListeImposee& liste = frmTemp::de(b.etat).ListView1;
    liste.ajouter("Soustraction", "12345678", "3");
    liste.selectionner(0);
    frmSoustraction& p = b.ouvrir();
    QVERIFY(!p.disposition().valide);
    QVERIFY(b.etat.status().startsWith("Cette soustraction ne tient pas"));
    QVERIFY(p.nouveau->isEnabled());
    for (int i = 0; i <= 10; ++i)
        QVERIFY(!p.resultat(i)->cible());
    liste.vider();
}

QTEST_MAIN(TestSoustraction)
#include "tst_soustraction.moc"
