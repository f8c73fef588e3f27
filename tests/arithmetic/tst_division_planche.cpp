/*
 * Drives the division board (frmDivision) through its public slots and timers rather than real
 * drags, and checks layout, messages, sounds, counts, recording, centring and the end of an
 * exercise. Each test builds a BancDivision, which owns a Banc and the board. It installs the
 * calculation draws with definirHasardCalcul before it constructs the board, then calls drop
 * handlers and timer callbacks in the order the interface would. Drops go through deposer, which
 * sends quotient cells to quotient_dropped and every other family to inter_dropped. Timer_1_Timer
 * is the step that checks the dropped digits and can end the operation.
 */
#include "tst_addition_outils.h"

#include "core/Feuilles.h"
#include "arithmetic/frmDivision.h"
#include "arithmetic/frmResultat.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/LecteurAnimation.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/FichierMagneto.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;
using F = Division::Famille;

namespace {
// Maps a family to the name tuile() takes; every family other than the three named, that is Inter,
// falls through to "inter".
const char* nom(F f) {
    switch (f) {
    case F::Dividende:
        return "dividende";
    case F::Diviseur:
        return "diviseur";
    case F::Quotient:
        return "quotient";
    default:
        return "inter";
    }
}

// The division bench: the common one, with a division board.
struct BancDivision {
    // The shared bench from the test helpers (state, played sounds); the board is built on its
    // etat.
    Banc banc;
    // A QPointer, so it turns null if the board is destroyed elsewhere; quitter checks this after
    // liberer.
    QPointer<frmDivision> planche;

    // Deletes the board only if it still exists, because a destroyed board leaves the QPointer
    // null.
    ~BancDivision() { delete planche.data(); }
    Etat& etat() { return banc.etat; }
    // Opens the board on draws (divisor then quotient with "Hasard" 0) and activates it.
    frmDivision& ouvrir(QList<double> tirages = {tirage(7, 9), tirage(8, 9)}) {
        // The draws must be installed before construction. The default pair gives 56 : 7 (7 × 8),
        // which most tests here rely on.
        definirHasardCalcul(suite(tirages));
        planche = new frmDivision(banc.etat);
        planche->Form_Activate();
        return *planche;
    }
    // Opens it on an imposed list of divisions "dividend:divisor".
    frmDivision& imposer(const QStringList& lignes) {
        // The imposed list belongs to the frmTemp attached to the state. It is emptied first, so
        // rows from an earlier test cannot be posed.
        ListeImposee& liste = frmTemp::de(banc.etat).ListView1;
        liste.vider();
        for (const QString& l : lignes)
            liste.ajouter("Division", l.section(':', 0, 0), l.section(':', 1, 1));
        // With row 0 selected, the board poses that row instead of the drawn pair.
        // exempleTravailleResolu shows 1053 : 9 although ouvrir still installs the default draws.
        liste.selectionner(0);
        return ouvrir();
    }
    // Quotient cells and intermediate cells have separate drop slots. The dividend and the divisor
    // are only drag sources here, so they get no branch.
    void deposer(F f, int i, const QString& tag) {
        if (f == F::Quotient)
            planche->quotient_dropped(i, tag);
        else
            planche->inter_dropped(i, tag);
    }
    // The answer cells, quotient first.
    QList<std::pair<F, int>> reponses() const {
        // Walks Quotient then Inter and keeps only the cells estReponse accepts, so resoudre and
        // the tests fill the quotient first.
        QList<std::pair<F, int>> l;
        for (F f : {F::Quotient, F::Inter})
            for (int i = 0; i < Division::nombre(f); ++i)
                if (planche->division().estReponse(f, i)) l.append({f, i});
        return l;
    }
    // The expected digit as text, the same form as the tag a drop slot receives.
    QString juste(F f, int i) const { return QString::number(planche->division().attendu(f, i)); }
    // Drops the right digit everywhere, then lets Timer(1) check.
    void resoudre() {
        // Every right digit is dropped before a single Timer_1_Timer call, so the check sees a
        // full operation at once.
        for (const auto& [f, i] : reponses())
            deposer(f, i, juste(f, i));
        planche->Timer_1_Timer();
    }
};

// Counts tiles of all four families visible within the board; 0 means nothing was laid out.
int cellulesMontrees(frmDivision& p) {
    int n = 0;
    for (F f : {F::Dividende, F::Diviseur, F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i)
            n += p.tuile(nom(f), i)->isVisibleTo(&p) ? 1 : 0;
    return n;
}
} // namespace

class TestDivisionPlanche : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt runs this after every test function, so liberer clears what each test left behind.
    void cleanup() { liberer(); }

    void ouverture();
    void nomsAccessibles();
    void exempleTravailleResolu();
    void depotFaux_data();
    void depotFaux();
    void comptesSousDepots_data();
    void comptesSousDepots();
    void effacer();
    void chiffreDuDividendeAbaisse();
    void enregistrement();
    void centrerEtRestaurer();
    void nouveauRecentre();
    void divisionImposeeRefusee_data();
    void divisionImposeeRefusee();
    void listeVersLesResultats();
    void projection();
    void finDExerciceEvaluee();
    void finAnimationDecaleeParSonTag();
    void clicSurInter();
    void quitter();
};

void TestDivisionPlanche::ouverture() {
    BancDivision b;
    frmDivision& p = b.ouvrir();
    QCOMPARE(p.objectName(), QString("frmDivision"));
    QCOMPARE(p.windowTitle(), QString("Division"));
    QCOMPARE(p.property("tag").toString(), QString("Form1"));
    QCOMPARE(b.etat().status(), QString("Divise cinquante-six par sept."));
    QCOMPARE(p.calcul().NombreLignes, 2);
    QCOMPARE(p.calcul().ValeurMax, 9.0);
    // 56 : 7: one quotient cell, "56" and "00" under the dividend.
    QCOMPARE(p.NbCases(), 5);
    // Before any drop, every open cell is an answer cell, so NbCases and reponses agree at 5.
    QCOMPARE(b.reponses().size(), 5);
    // "Nouveau" stays disabled until the operation is solved.
    QVERIFY(!p.nouveau->isEnabled());
    QVERIFY(p.Quit->isVisibleTo(&p));
    QCOMPARE(b.banc.sons.joues, QStringList{"bonjour.mp3"});
    // Answer cells show the empty cell and take drops; the dividend's and the
    // divisor's digits show their picture and are only dragged.
    QCOMPARE(p.quotient(0)->image(), int(geometrie::Petit) + 10);
    QVERIFY(p.quotient(0)->cible());
    // A one-digit quotient (8) leaves the second quotient cell hidden.
    QVERIFY(!p.quotient(1)->isVisibleTo(&p));
    // The 5 of 56 sits at index 6 and index 5 is hidden, so the dividend's digits fill the high
    // end of the row.
    QCOMPARE(p.dividende(6)->image(), int(geometrie::Petit) + 5);
    QVERIFY(p.dividende(6)->glissable() && !p.dividende(6)->cible());
    QCOMPARE(p.diviseur(0)->image(), int(geometrie::Petit) + 7);
    QVERIFY(!p.dividende(5)->isVisibleTo(&p));
    // The frame: the divisor's bar, VLine and one subtraction bar.
    QVERIFY(p.trait("Ligne") && p.trait("VLine") && p.trait("LHorizon1"));
    // A one-step division draws a single subtraction bar.
    QVERIFY(!p.trait("LHorizon2"));
    QVERIFY(!p.operateur->isVisibleTo(&p));
    // Opening centres nothing by itself: the menu and the hand-over do.
    QVERIFY(!p.division().centre());
}

void TestDivisionPlanche::nomsAccessibles() {
    BancDivision b;
    frmDivision& p = b.ouvrir();
    QCOMPARE(p.quotient(0)->accessibleName(), QString("quotient(0)"));
    // An empty answer cell has no description. After a drop it describes the dropped digit even
    // when it is wrong, here 3 where 8 is expected.
    QCOMPARE(p.quotient(0)->accessibleDescription(), QString());
    QCOMPARE(p.inter(6)->accessibleName(), QString("inter(6)"));
    QCOMPARE(p.dividende(6)->accessibleName(), QString("dividende(6)"));
    QCOMPARE(p.dividende(6)->accessibleDescription(), QString("5"));
    QCOMPARE(p.diviseur(0)->accessibleDescription(), QString("7"));
    b.deposer(F::Quotient, 0, "3");
    QCOMPARE(p.quotient(0)->accessibleDescription(), QString("3"));
    // The message label's accessible name follows the text it shows.
    QCOMPARE(p.Message->accessibleName(), QString("Incorrect!"));
}

void TestDivisionPlanche::exempleTravailleResolu() {
    BancDivision b;
    // Only the first row, 1053 : 9 (quotient 117), is worked here.
    frmDivision& p = b.imposer({"1053:9", "8:2"});
    QCOMPARE(b.etat().status(), QString("Divise mille cinquante-trois par neuf."));
    QCOMPARE(p.NbCases(), 16);
    const auto cases = b.reponses();
    // Drops one right digit at a time and fires Timer_1 after each, as a pupil would. Each drop
    // shows "C'est correct!" and arms a one-second Timer_1, and the timer answers "Continue!"
    // until the last cell is filled.
    for (int n = 0; n < cases.size(); ++n) {
        const auto [f, i] = cases[n];
        b.deposer(f, i, b.juste(f, i));
        QCOMPARE(p.texteMessage(), QString("C'est correct!"));
        QVERIFY(p.Timer_1.isActive());
        QCOMPARE(p.Timer_1.interval(), 1000);
        QCOMPARE(p.tuile(nom(f), i)->image(), int(geometrie::Petit) + b.juste(f, i).toInt());
        p.Timer_1_Timer();
        if (n < cases.size() - 1) QCOMPARE(p.texteMessage(), QString("Continue!"));
    }
    // The sixteenth drop followed by its timer ends the operation.
    QCOMPARE(p.texteMessage(), QString("Tu n'as fait\naucune erreur!!!"));
    QVERIFY(p.nouveau->isEnabled());
    QCOMPARE(p.Texte->text(), QString("Clique sur le bouton 'Nouveau' pour l'exercice suivant."));
    // With no errors, NbReponse counts one answer per answer cell: 16.
    QCOMPARE(p.NbReponse, 16);
    QCOMPARE(b.banc.sons.joues.last(), QString("bravo.mp3"));
    // The row: rows, bound, errors, errors so far, answers, operations per exercise.
    QCOMPARE(frmTemp::de(b.etat()).ListView1.ligne(0),
             (QStringList{"Division", "1053", "9", "1", "1", "0", "0", "16", "5"}));
    // The instruction stayed; a solved operation takes no more drops.
    QCOMPARE(b.etat().status(), QString("Divise mille cinquante-trois par neuf."));
    // Clears the sounds so the isEmpty check below proves the refused drop played nothing.
    b.banc.sons.joues.clear();
    b.deposer(F::Quotient, 0, "5");
    QCOMPARE(p.calcul().NbErreur, 0);
    QVERIFY(b.banc.sons.joues.isEmpty());
    // The cell still shows 1, the first digit of 117, and the "5" counted as no error.
    QCOMPARE(p.quotient(0)->image(), int(geometrie::Petit) + 1);
}

void TestDivisionPlanche::depotFaux_data() {
    QTest::addColumn<bool>("soluce");
    QTest::newRow("avec l'animation du chiffre attendu") << true;
    QTest::newRow("sans") << false;
}

void TestDivisionPlanche::depotFaux() {
    QFETCH(bool, soluce);
    BancDivision b;
    // The last argument is the row's soluce flag, which decides whether Timer_0 shows the expected
    // digit's animation.
    Banc::parametres(0, 0, 0, true, soluce);
    frmDivision& p = b.ouvrir();
    b.banc.sons.joues.clear();
    b.deposer(F::Quotient, 0, "4"); // 8 expected
    QCOMPARE(p.texteMessage(), QString("Incorrect!"));
    QCOMPARE(p.hautMessage(), 43.0);
    QCOMPARE(p.tailleMessage(), 22.0);
    // A wrong drop plays these two sounds, in this order.
    QCOMPARE(b.banc.sons.joues, (QStringList{"son2.wav", "incorrect.mp3"}));
    QCOMPARE(p.calcul().NbErreur, 1);
    // A wrong digit leaves its cell open, so 5 cells remain.
    QCOMPARE(p.NbCases(), 5);
    QCOMPARE(p.ChiffreAttendu, 8);
    // The wrong digit stays shown.
    QCOMPARE(p.quotient(0)->image(), int(geometrie::Petit) + 4);
    // "Recommence!" two seconds later, and only then the expected digit.
    QVERIFY(p.Timer_0.isActive());
    QCOMPARE(p.Timer_0.interval(), 2000);
    // The animation stays hidden until Timer_0 fires.
    QVERIFY(!p.ShockFrame().isVisibleTo(&p));
    p.Timer_0_Timer();
    QCOMPARE(p.texteMessage(), QString("Recommence!"));
    QCOMPARE(p.ShockFrame().isVisibleTo(&p), soluce);
    // The animation file is named after the expected digit, 8.
    if (soluce) QVERIFY(p.ShockFrame().fichier().endsWith("/8.gif"));
}

// Drops on 1053 : 9 before the rest is filled with right digits: the operation
// ends exactly when every cell holds its digit, and each answer counts once.
void TestDivisionPlanche::comptesSousDepots_data() {
    // Each step reads "q|i index tag". For 1053 : 9 the quotient cells expect 1, 1, 7, and
    // inter(13) expects 1, as the rows show.
    QTest::addColumn<QStringList>("avant"); // drops before the right digits
    QTest::addColumn<QStringList>("apres"); // drops after them, before Timer(1)
    QTest::addColumn<bool>("resolue");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<int>("reponses"); // NbReponse once solved
    QTest::newRow("rien de plus") << QStringList{} << QStringList{} << true << 0 << 16;
    // The same right digit dropped again on the same cell counts once: 16 answers, 0 errors.
    QTest::newRow("juste deux fois au meme endroit")
        << QStringList{"q 0 1", "q 0 1", "i 13 1", "i 13 1"} << QStringList{"q 0 1"} << true << 0
        << 16;
    // Covers quotient(2), which expects 7, with a 6 after all right drops. Timer_1 then finds one
    // open cell and NbErreur is 1.
    QTest::newRow("un juste recouvert par un faux")
        << QStringList{} << QStringList{"q 2 6"} << false << 1 << 0;
    // A wrong 4 and then the right 1 again: the operation is solved with one error, and the
    // re-placed digit makes NbReponse 17.
    QTest::newRow("recouvert puis remis")
        << QStringList{} << QStringList{"i 13 4", "i 13 1"} << true << 1 << 17;
    // "C" on quotient(1) empties a right digit without counting an error, so one cell stays open.
    QTest::newRow("un quotient juste vide par C")
        << QStringList{} << QStringList{"q 1 C"} << false << 0 << 0;
    QTest::newRow("C sur une case inter juste ne change rien")
        << QStringList{} << QStringList{"i 13 C"} << true << 0 << 16;
    // Two wrong drops before the right ones count as two errors, and NbReponse stays 16.
    QTest::newRow("faux d'abord") << QStringList{"q 1 7", "i 46 3"} << QStringList{} << true << 2
                                  << 16;
}

void TestDivisionPlanche::comptesSousDepots() {
    QFETCH(QStringList, avant);
    QFETCH(QStringList, apres);
    QFETCH(bool, resolue);
    QFETCH(int, erreurs);
    QFETCH(int, reponses);
    BancDivision b;
    frmDivision& p = b.imposer({"1053:9", "8:2"});
    // Turns each step into a drop: "q" selects the quotient, anything else the intermediate cells.
    auto jouer = [&](const QStringList& pas) {
        for (const QString& s : pas) {
            const QStringList d = s.split(' ');
            b.deposer(d[0] == "q" ? F::Quotient : F::Inter, d[1].toInt(), d[2]);
        }
    };
    jouer(avant);
    for (const auto& [f, i] : b.reponses())
        b.deposer(f, i, b.juste(f, i));
    jouer(apres);
    p.Timer_1_Timer();
    QCOMPARE(p.resolu(), resolue);
    // A solved operation is checked on TotalErreur, an unsolved one on NbErreur.
    QCOMPARE(resolue ? p.calcul().TotalErreur : p.calcul().NbErreur, erreurs);
    if (!resolue) {
        QCOMPARE(p.texteMessage(), QString("Continue!"));
        // Each unsolved row here leaves exactly one open cell, and "Nouveau" stays off.
        QCOMPARE(p.NbCases(), 1);
        QVERIFY(!p.nouveau->isEnabled());
        return;
    }
    QCOMPARE(p.NbCases(), 0);
    QCOMPARE(p.NbReponse, reponses);
    // The answer count is also written to the imposed list's Reponses column.
    QCOMPARE(frmTemp::de(b.etat()).ListView1.texte(0, ListeImposee::Reponses),
             QString::number(reponses));
}

void TestDivisionPlanche::effacer() {
    BancDivision b;
    frmDivision& p = b.ouvrir();
    // "C" empties a quotient cell showing a wrong digit, counting nothing.
    b.deposer(F::Quotient, 0, "3");
    // "C" after the wrong 3 brings back the empty-cell picture, and the error already counted
    // stays at 1.
    b.deposer(F::Quotient, 0, "C");
    QCOMPARE(p.quotient(0)->image(), int(geometrie::Petit) + 10);
    QCOMPARE(p.calcul().NbErreur, 1);
    QCOMPARE(p.NbCases(), 5);
    // "P" on an intermediate cell changes nothing there.
    const int i = 6; // row 0, column 6: the "5" of 56
    b.deposer(F::Inter, i, "5");
    // A right 5 on inter(6) closes one cell: 5 becomes 4.
    QCOMPARE(p.NbCases(), 4);
    b.deposer(F::Inter, i, "P");
    QCOMPARE(p.inter(i)->image(), int(geometrie::Petit) + 5);
    QCOMPARE(p.NbCases(), 4);
}

void TestDivisionPlanche::chiffreDuDividendeAbaisse() {
    BancDivision b;
    frmDivision& p = b.imposer({"1053:9"});
    // inter(14) waits for the brought-down 5, taken from the dividend itself.
    QVERIFY(p.dividende(6)->glissable());
    // The dividend tile's own tag is used as the drop tag, as when the digit is dragged down.
    b.deposer(F::Inter, 14, p.dividende(6)->tag());
    QCOMPARE(p.texteMessage(), QString("C'est correct!"));
    // The brought-down digit closes one of the 16 cells.
    QCOMPARE(p.NbCases(), 15);
    QCOMPARE(p.calcul().NbErreur, 0);
}

void TestDivisionPlanche::enregistrement() {
    BancDivision b;
    // Recording is switched on before opening, so the opening itself gives the first entry (action
    // 3).
    b.etat().setEnregistrement(true);
    frmDivision& p = b.ouvrir();
    b.deposer(F::Quotient, 0, "8");
    b.deposer(F::Inter, 6, "C"); // ignored by the cell, recorded all the same
    b.deposer(F::Inter, 7, "6");
    Q_UNUSED(p);
    // Four entries: the opening and one per drop, the ignored "C" included.
    QCOMPARE(NbMagneto(b.etat()), 4);
    struct Attendu {
        int action, position, valeur;
        double rang; // Operande(5); 0 where the buffer held nothing yet
    };
    // An erase ("C") is recorded with 10, the value no digit has.
    const Attendu attendus[] = {{3, 0, 0, 0}, {1, 0, 8, 1}, {1, 6, 10, 2}, {1, 7, 6, 2}};
    // LireMagneto counts from 1, hence n from 1 to 4 and attendus[n - 1].
    for (int n = 1; n <= 4; ++n) {
        LireMagneto(b.etat(), n);
        const EnregMagneto& m = Magneto(b.etat());
        QCOMPARE(int(m.Module), 4);
        QCOMPARE(int(m.Action), attendus[n - 1].action);
        QCOMPARE(int(m.Position), attendus[n - 1].position);
        QCOMPARE(int(m.Valeur), attendus[n - 1].valeur);
        QCOMPARE(int(m.nLigne), 2);
        QCOMPARE(int(m.nTaille), 2);
        QCOMPARE(m.Operande[0], 7.0); // the divisor
        QCOMPARE(m.Operande[1], 8.0); // the quotient
        // The first entry's rank is not compared.
        if (n > 1) QCOMPARE(m.Operande[5], attendus[n - 1].rang);
    }
    // One operation was posed, so the statistic reads 1.
    QCOMPARE(Reglages::lireNombre("Statistiques", "NbOperation"), 1.0);
}

void TestDivisionPlanche::centrerEtRestaurer() {
    BancDivision b;
    frmDivision& p = b.imposer({"1053:9"});
    // VLine is copied before centring, so the restore can be compared with it.
    const QLineF vline = *p.trait("VLine");
    p.CentrerCases();
    const Division& d = p.division();
    QCOMPARE(d.DecalageX, 70.0);
    // Tiles move by −DecalageX horizontally and +DecalageY vertically. For 1053 : 9, DecalageX is
    // 70, so each visible tile sits 70 to the left of its design place.
    const QPointF decalage(-d.DecalageX, d.DecalageY);
    for (F f : {F::Dividende, F::Diviseur, F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i) {
            Tuile* t = p.tuile(nom(f), i);
            // Only visible tiles are checked while centred. After RestoreCases, every tile, hidden
            // ones included, is back at placeDessin.
            if (t->isVisibleTo(&p))
                QCOMPARE(t->cadre(), Division::placeDessin(f, i).translated(decalage));
        }
    QCOMPARE(*p.trait("VLine"), vline.translated(decalage));
    p.CentrerCases(); // a second time moves nothing more
    QCOMPARE(p.dividende(7)->cadre(), Division::placeDessin(F::Dividende, 7).translated(decalage));
    p.RestoreCases();
    for (F f : {F::Dividende, F::Diviseur, F::Quotient, F::Inter})
        for (int i = 0; i < Division::nombre(f); ++i)
            QCOMPARE(p.tuile(nom(f), i)->cadre(), Division::placeDessin(f, i));
    QCOMPARE(*p.trait("VLine"), vline);
}

void TestDivisionPlanche::nouveauRecentre() {
    BancDivision b;
    // Two pairs of draws: 56 : 7 first, then 6 : 3 (3 × 2) for the operation posed by "Nouveau".
    frmDivision& p = b.ouvrir({tirage(7, 9), tirage(8, 9), tirage(3, 9), tirage(2, 9)});
    // The board is centred before solving. The next operation is placed from its design places and
    // then shifted again, not from the old shifted places.
    p.CentrerCases();
    b.resoudre();
    QVERIFY(p.nouveau->isEnabled());
    p.nouveau_clicked();
    // 6 : 3, posed at the design places and centred again.
    QCOMPARE(b.etat().status(), QString("Divise six par trois."));
    QVERIFY(p.division().centre());
    const QPointF decalage(-p.division().DecalageX, p.division().DecalageY);
    QCOMPARE(p.dividende(7)->cadre(), Division::placeDessin(F::Dividende, 7).translated(decalage));
    QCOMPARE(p.quotient(0)->cadre(), Division::placeDessin(F::Quotient, 0).translated(decalage));
    // 6 : 3 has three answer cells.
    QCOMPARE(p.NbCases(), 3);
    QCOMPARE(p.quotient(0)->image(), int(geometrie::Petit) + 10);
}

void TestDivisionPlanche::divisionImposeeRefusee_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("raison");
    // A zero divisor, a dividend that 5 does not divide (124), and a dividend with too many digits
    // for the table.
    QTest::newRow("diviseur 0") << "125:0"
                                << "le diviseur doit être un nombre entier supérieur à zéro";
    QTest::newRow("pas entiere") << "124:5"
                                 << "ce n'est pas une division entière";
    QTest::newRow("trop grande") << "123456789:3"
                                 << "elle est trop grande pour le tableau";
}

void TestDivisionPlanche::divisionImposeeRefusee() {
    QFETCH(QString, ligne);
    QFETCH(QString, raison);
    BancDivision b;
    b.etat().setEnregistrement(true);
    // The refused row comes first and a valid one second, so "Nouveau" has a row to move to.
    frmDivision& p = b.imposer({ligne, "1053:9"});
    const QString statut = b.etat().status();
    // startsWith, because the status may go on after the reason.
    QVERIFY2(statut.startsWith("La division de " + ligne.section(':', 0, 0) + " par " +
                               ligne.section(':', 1, 1) + " ne peut pas être posée : " + raison),
             qPrintable(statut));
    // Nothing laid out, nothing counted or recorded; "Nouveau" goes on.
    QCOMPARE(cellulesMontrees(p), 0);
    QVERIFY(p.traits().isEmpty());
    QCOMPARE(NbMagneto(b.etat()), 0);
    QCOMPARE(Reglages::lireNombre("Statistiques", "NbOperation"), 0.0);
    QVERIFY(p.nouveau->isEnabled());
    p.CentrerCases(); // nothing to move, nothing breaks
    // A drop on a board that posed nothing counts no error.
    b.deposer(F::Quotient, 0, "1");
    QCOMPARE(p.calcul().NbErreur, 0);
    p.nouveau_clicked();
    // "Nouveau" moves the selection to the second row, which is posed, centred and recorded.
    QCOMPARE(frmTemp::de(b.etat()).ListView1.selection(), 1);
    QCOMPARE(b.etat().status(), QString("Divise mille cinquante-trois par neuf."));
    QCOMPARE(p.NbCases(), 16);
    QVERIFY(p.division().centre());
    QCOMPARE(NbMagneto(b.etat()), 1);
}

void TestDivisionPlanche::listeVersLesResultats() {
    BancDivision b;
    evaluer(b.etat());
    // Two rows that can be posed and a third with a zero divisor.
    frmDivision& p = b.imposer({"56:7", "1053:9", "7:0"});
    // A wrong 1 where the 5 of 56 is expected: the one error of the summary.
    p.inter_dropped(6, "1"); // one error in the first row
    b.resoudre();
    p.nouveau_clicked();
    QCOMPARE(p.NbCases(), 16);
    b.resoudre();
    p.nouveau_clicked();
    // The last row cannot be posed: "Nouveau" ends the list.
    QVERIFY(b.etat().status().contains("ne peut pas être posée"));
    // The click that meets the refused row opens no results dialog; only the next click does.
    QVERIFY(!dialogueResultat());
    p.nouveau_clicked();
    frmResultat* d = dialogueResultat();
    QVERIFY(d);
    const QString resume = d->ResumeFinal->text();
    // Only the two rows the pupil did are counted.
    QVERIFY2(resume.contains("Tu as effectué 2 opérations."), qPrintable(resume));
    // 56 : 7 has five answer cells, 1053 : 9 sixteen, each counted once.
    // Then the mark of the two divisions finished (the third could not be posed).
    QVERIFY2(resume.endsWith("Tu as fait 1 erreur sur 21 réponses.\n\nDivision : 20/20"),
             qPrintable(resume));
    // Closes the dialog before liberer.
    d->Quitter_clicked();
    liberer();
}

void TestDivisionPlanche::projection() {
    BancDivision b;
    b.etat().setEnregistrement(true);
    b.etat().setProjection(true);
    // In projection mode the board poses the operation held in the recorder buffer instead of a
    // draw. Divisor 9 and quotient 117 give 1053 : 9 with 16 cells, and the row count follows
    // nLigne.
    EnregMagneto& m = Magneto(b.etat());
    m.nLigne = 3;
    m.nTaille = 4;
    m.Operande = {9, 117, 0, 0, 0, 0};
    frmDivision& p = b.ouvrir();
    QCOMPARE(p.calcul().NombreLignes, 3);
    QCOMPARE(p.calcul().ValeurMax, 1000.0);
    QCOMPARE(p.NbCases(), 16);
    // Projection records nothing and counts no operation.
    QCOMPARE(NbMagneto(b.etat()), 0);
    QCOMPARE(Reglages::lireNombre("Statistiques", "NbOperation"), 0.0);
    QVERIFY(!p.division().centre());
    // afficherReponse writes a digit into a cell named by family and index.
    p.afficherReponse("inter", 9, 4);
    QCOMPARE(p.inter(9)->image(), int(geometrie::Petit) + 4);
    p.afficherReponse("quotient", 2, 7);
    QCOMPARE(p.quotient(2)->image(), int(geometrie::Petit) + 7);
    // A damaged record is not laid out, and nothing asks to go on.
    m.Operande = {0, 117, 0, 0, 0, 0};
    // Form_Load lays out again from the buffer, now holding a zero divisor.
    p.Form_Load();
    QCOMPARE(cellulesMontrees(p), 0);
    QVERIFY(!p.nouveau->isEnabled());
}

void TestDivisionPlanche::finDExerciceEvaluee() {
    BancDivision b;
    evaluer(b.etat());
    QList<double> tirages;
    // Five identical pairs, so the exercise poses 56 : 7 five times.
    for (int n = 0; n < 5; ++n)
        tirages << tirage(7, 9) << tirage(8, 9);
    frmDivision& p = b.ouvrir(tirages);
    for (int n = 1; n <= 5; ++n) {
        // One wrong digit in the third operation: the single error of the results.
        if (n == 3) b.deposer(F::Quotient, 0, "2");
        b.resoudre();
        if (n < 5) p.nouveau_clicked();
    }
    // One error in 25 answers still gives 20/20.
    QCOMPARE(p.texteMessage(), QString("Ta note est 20/20"));
    QCOMPARE(p.Texte->text(), QString("Clique sur le bouton 'Quitter' pour finir l'exercice."));
    QVERIFY(!p.nouveau->isEnabled());
    // No summary in the status bar on this board.
    QCOMPARE(b.etat().status(), QString("Divise cinquante-six par sept."));
    // Reads pupil record 1 back to check what the end of the exercise stored.
    QVERIFY(LireEleve(b.etat(), 1));
    const FicheEleve& f = b.etat().myEleve;
    QVERIFY(f.DernierResultat >= 0);
    const ResultatEleve& r = f.Resultats[size_t(f.DernierResultat)];
    QCOMPARE(int(r.Module), 4);
    QCOMPARE(int(r.Note), 20);
    QCOMPARE(int(r.Niveau), 2);
    QCOMPARE(int(r.NbSol), 25); // five answer cells, five times
    QCOMPARE(int(r.NbErr), 1);
    QCOMPARE(int(r.NbOpe), 5);
}

void TestDivisionPlanche::finAnimationDecaleeParSonTag() {
    BancDivision b;
    frmDivision& p = b.ouvrir();
    LecteurAnimation& f = p.ShockFrame();
    // The frame's top is 200 and its tag is "12", and Timer_4 moves the top to 212.
    f.setCadre(QRectF(100, 200, 160, 340));
    f.setTag("12");
    f.show();
    p.Timer_4.start(3000);
    p.Timer_4_Timer();
    QCOMPARE(f.cadre().top(), 212.0);
    // The timer stops itself, hides the frame and loads the null animation.
    QVERIFY(!p.Timer_4.isActive());
    QVERIFY(!f.isVisibleTo(&p));
    QVERIFY(f.fichier().endsWith("Animation/null.swf"));
}

void TestDivisionPlanche::clicSurInter() {
    BancDivision b;
    frmDivision& p = b.ouvrir();
    b.banc.sons.joues.clear();
    // inter(6) is a cell of 56 : 7, so the click plays son1.wav; the cell inter(0) plays nothing.
    p.inter_clicked(6);
    QCOMPARE(b.banc.sons.joues, QStringList{"son1.wav"});
    p.inter_clicked(0); // not part of 56 : 7
    QCOMPARE(b.banc.sons.joues, QStringList{"son1.wav"});
}

void TestDivisionPlanche::quitter() {
    BancDivision b;
    evaluer(b.etat());
    // soluce on, so a wrong drop is later followed by the expected digit's animation.
    Banc::parametres(0, 0, 0, true, true);
    frmDivision& p = b.ouvrir({tirage(7, 9), tirage(8, 9), tirage(3, 9), tirage(2, 9)});
    // A wrong 1 where 8 is expected, then the solution: TotalErreur is 1.
    b.deposer(F::Quotient, 0, "1");
    b.resoudre();
    QCOMPARE(p.calcul().TotalErreur, 1);
    p.nouveau_clicked();
    // The second operation is 6 : 3 and expects a 2; the wrong 1 arms Timer_0.
    b.deposer(F::Quotient, 0, "1");
    p.Timer_0_Timer(); // the expected-digit animation runs
    QVERIFY(p.ShockFrame().isVisibleTo(&p));
    p.Quit_clicked();
    QVERIFY(!p.ShockFrame().isVisibleTo(&p));
    for (int i = 0; i < 5; ++i)
        QVERIFY(!p.Timer(i).isActive() || i == 2);
    // Quitting in the middle of an evaluated exercise ends the evaluation.
    QVERIFY(!b.etat().evaluation());
    // The exercise was not finished: the end of the evaluation says no mark is kept.
    QCOMPARE(b.etat().status(), QString("Évaluation terminée avant la fin d'un exercice : aucune "
                                        "note n'est enregistrée pour Durand Alice."));
    // liberer destroys the board, so the QPointer turns null.
    liberer();
    QVERIFY(b.planche.isNull());
    // Closing the board forgets the exercise's counts.
    QCOMPARE(Arithmetique(b.etat()).TotalErreur, 0);
}

// QTEST_MAIN creates the application the widget tests need. The .moc include is required because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestDivisionPlanche)
#include "tst_division_planche.moc"
