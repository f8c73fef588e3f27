/*
 * Tests the addition board frmAddition through a Banc bench that opens it with chosen random draws
 * and records the sounds played and the status line. Each slot opens a fresh board and drives it
 * by calling its drop, click and timer handlers directly, or by sending real Qt drag events. It
 * then checks messages, counters, timers, stored pupil results, recorder entries and settings.
 * Unless draws are given, the board poses 7 + 8 = 15 on two rows. The cleanup slot calls liberer
 * after each test so no board or dialog carries over into the next one.
 */
#include "tst_addition_outils.h"

#include "core/Feuilles.h"
#include "arithmetic/frmResultat.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Dossier.h"
#include "platform/LecteurAnimation.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/FichierMagneto.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {
// Returns, as strings, the indices of the result cells from 0 to 10 that are visible relative to
// the board, so that a whole layout can be compared with one QStringList. For example, 7 + 8
// yields {"9", "10"}.
QStringList cellulesVisibles(frmAddition& p) {
    QStringList l;
    for (int i = 0; i <= 10; ++i)
        if (p.resultat(i)->isVisibleTo(&p)) l << QString::number(i);
    return l;
}

} // namespace

// QtTest runs the private slots in order of declaration, and each name_data slot supplies the rows
// for the slot name.
class TestAdditionPlanche : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after every test function, so each test starts without a board left open
    // by the one before.
    void cleanup() { liberer(); }

    void ouverture();
    void nomsAccessibles();
    void disposition_data();
    void disposition();
    void consigneDeuxPremiersOperandes();
    void chiffresJustesDansLOrdreVoulu_data();
    void chiffresJustesDansLOrdreVoulu();
    void erreurPuisJuste();
    void animationSelonComboSoluce_data();
    void animationSelonComboSoluce();
    void effacerAvecCetP_data();
    void effacerAvecCetP();
    void chiffrePrisDansUneOperande();
    void celluleRameneeAuClavier();
    void celluleSurCellule();
    void clicEtDepotSurOperande();
    void operationResolueNePrendPlusRien();
    void vraiDepotQDropEvent();
    void exerciceDeCinqOperations();
    void zeroEtNoteStockeeAZero();
    void resultatStockeSeulementEnEvaluation_data();
    void resultatStockeSeulementEnEvaluation();
    void enregistrementDesOperationsEtDepots_data();
    void enregistrementDesOperationsEtDepots();
    void echecDEnregistrementSignale();
    void projectionSansCompterNiEnregistrer();
    void compteurNbOperation();
    void activation();
    void listeImposeeTroisLignes();
    void listeImposeeVersUneAutrePlanche();
    void quitter();
    void miseALEchelle();
    void minuteries();
    void dansLaZoneDeTravail();
};

// A default board has two rows with a maximum of 9 and expects 15. Only Timer_2 (the logo, at 200
// ms) runs, and it plays a single greeting.
void TestAdditionPlanche::ouverture() {
    Banc b;
    frmAddition& p = b.ouvrir();
    QCOMPARE(p.objectName(), QString("frmAddition"));
    QCOMPARE(p.property("tag").toString(), QString("Form1"));
    QCOMPARE(p.size(), QSize(647, 439));
    QCOMPARE(p.texteMessage(), QString("Bonjour !"));
    QVERIFY(!p.nouveau->isEnabled());
    QVERIFY(p.Quit->isVisibleTo(&p));
    QCOMPARE(p.calcul().NombreLignes, 2);
    QCOMPARE(p.calcul().ValeurMax, 9.0);
    QCOMPARE(p.calcul().ResultatAttendu, 15.0);
    QVERIFY(p.Timer_2.isActive());
    QCOMPARE(p.Timer_2.interval(), 200);
    QVERIFY(!p.Timer_0.isActive() && !p.Timer_1.isActive());
    QCOMPARE(b.sons.joues, QStringList{"bonjour.mp3"});
    // The teacher figure waits at its first frame; the second one with "Maître".
    QCOMPARE(p.NumInstit, 1);
    QVERIFY(p.Shock2Frame().fichier().endsWith("myAnimation/Instit1.swf"));
    // Writing the setting and then calling Form_Load again shows that the teacher figure number is
    // read at load time.
    Reglages::ecrire("Propriété", "CheckMaitre", "1");
    p.Form_Load();
    QCOMPARE(p.NumInstit, 2);
    // The board is found and closed as a board.
    QCOMPARE(IndexFeuille("Form1") > 0, true);
    FermerExercices();
    liberer();
    QVERIFY(b.planche.isNull());
}

void TestAdditionPlanche::nomsAccessibles() {
    Banc b;
    frmAddition& p = b.ouvrir();
    // The keypad has twelve tiles: 0 to 9 carry their digit, 10 is "C" and 11 is "P". The
    // accessible name, the tag and the object name must all agree.
    const QString tags[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "P"};
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(p.Numero(i)->accessibleName(), tags[i]);
        QCOMPARE(p.Numero(i)->tag(), tags[i]);
        QCOMPARE(p.Numero(i)->objectName(), "Numero_" + QString::number(i));
    }
    QCOMPARE(p.chiffre(5)->accessibleName(), QString("chiffre(5)"));
    // In the default 7 + 8 board, operand tile 5 holds the 7, so its description is that digit. An
    // empty result cell has a blank description.
    QCOMPARE(p.chiffre(5)->accessibleDescription(), QString("7"));
    QCOMPARE(p.resultat(10)->accessibleName(), QString("resultat(10)"));
    QCOMPARE(p.resultat(10)->accessibleDescription(), QString()); // blank: no description
    QCOMPARE(p.Message->accessibleName(), QString("Bonjour !"));
    // A right units digit updates both the cell's description and the message. Timer_1_Timer then
    // finds the tens cell still empty and answers "Continue!".
    p.resultat_dropped(10, "5");
    QCOMPARE(p.resultat(10)->accessibleDescription(), QString("5"));
    QCOMPARE(p.Message->accessibleName(), QString("C'est bien!"));
    p.Timer_1_Timer();
    QCOMPARE(p.Texte->accessibleName(), QString()); // one cell still empty: "Continue!"
    QCOMPARE(p.Message->accessibleName(), QString("Continue!"));
    QVERIFY(p.operateur->isVisibleTo(&p));
    QCOMPARE(p.operateur->objectName(), QString("operateur"));
}

// Each row gives a level, a randomness setting, the draws fed to the board, the result cells
// expected to be visible, and the integer width of an empty cell. Wider sums give narrower cells:
// 59, 46, then 28.
void TestAdditionPlanche::disposition_data() {
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("hasard");
    QTest::addColumn<QList<double>>("tirages");
    QTest::addColumn<QStringList>("cellules");
    QTest::addColumn<QString>("jeu"); // what an empty cell shows, by its width
    // 0 + 0 has a one-digit result, so only the units cell 10 shows.
    QTest::newRow("2 lignes, 0 + 0") << 0 << 0 << QList<double>{0, 0} << QStringList{"10"} << "59";
    QTest::newRow("2 lignes, 7 + 8")
        << 0 << 0 << QList<double>{tirage(7, 9), tirage(8, 9)} << QStringList{"9", "10"} << "59";
    QTest::newRow("3 lignes") << 1 << 1
                              << QList<double>{tirage(50, 99), tirage(49, 99), tirage(1, 99)}
                              << QStringList{"8", "9", "10"} << "46";
    // Five values of up to 99999 can sum to six digits, so cells 5 to 10 appear. Only one draw is
    // listed for this row.
    QTest::newRow("5 lignes a 99999: six cellules")
        << 3 << 4 << QList<double>{tirage(99998, 99999)}
        << QStringList{"5", "6", "7", "8", "9", "10"} << "28";
}

// The parameters are set before the board opens so that its first operation is drawn with them.
// Each visible cell must be an enabled, draggable drop target.
void TestAdditionPlanche::disposition() {
    QFETCH(int, niveau);
    QFETCH(int, hasard);
    QFETCH(QList<double>, tirages);
    QFETCH(QStringList, cellules);
    QFETCH(QString, jeu);
    Banc b;
    Banc::parametres(niveau, hasard, 0, false, false);
    frmAddition& p = b.ouvrir(tirages);
    QCOMPARE(cellulesVisibles(p), cellules);
    for (const QString& c : cellules) {
        Tuile* t = p.resultat(c.toInt());
        QVERIFY(t->isEnabled() && t->cible() && t->glissable());
        QCOMPARE(QString::number(int(t->cadre().width())), jeu);
        // cellules is in increasing order, so the position of c in the list selects its layout
        // entry. For 7 + 8, cell 9 maps to resultats[0] and cell 10 to resultats[1].
        QCOMPARE(t->cadre(), p.disposition().resultats[cellules.indexOf(c)].cadre);
    }
    // Operand tiles exist exactly where the operands have digits.
    int tuiles = 0;
    // Operand tiles are indexed 1 to 25. The number of visible ones must equal the layout's
    // chiffres list, and index 0 of either kind never shows.
    for (int i = 1; i <= 25; ++i)
        tuiles += p.chiffre(i)->isVisibleTo(&p) ? 1 : 0;
    QCOMPARE(tuiles, p.disposition().chiffres.size());
    QVERIFY(!p.chiffre(0)->isVisibleTo(&p) && !p.resultat(0)->isVisibleTo(&p));
    // The sixth cell of five rows stands at the bar's left end, in the sign's column.
    if (cellules.size() == 6) QCOMPARE(p.resultat(5)->cadre().left(), p.disposition().barreX1);
}

// Even with three rows, the instruction names only the first two operands in words: 305 and 17,
// not 4.
void TestAdditionPlanche::consigneDeuxPremiersOperandes() {
    Banc b;
    Banc::parametres(1, 2, 0, false, false);
    b.ouvrir({tirage(305, 999), tirage(17, 999), tirage(4, 999)});
    QCOMPARE(b.etat.status(), QString("Additionne trois cent cinq et dix-sept."));
}

void TestAdditionPlanche::chiffresJustesDansLOrdreVoulu_data() {
    QTest::addColumn<QList<int>>("ordre");
    QTest::newRow("unites d'abord") << QList<int>{10, 9};
    QTest::newRow("dizaines d'abord") << QList<int>{9, 10};
}

// The two digits of 15 go in either order. The string puts two spaces before "15" padded to width
// 9, so character i is the digit for cell i: chiffres[9] is '1' and chiffres[10] is '5'.
void TestAdditionPlanche::chiffresJustesDansLOrdreVoulu() {
    QFETCH(QList<int>, ordre);
    Banc b;
    frmAddition& p = b.ouvrir(); // 7 + 8 = 15
    b.sons.joues.clear();
    const QString chiffres = "  " + QString("15").rightJustified(9); // column i -> digit
    // A first right drop shows "C'est bien!" at height 43 and size 22, and arms Timer_1 for 1000
    // ms.
    p.resultat_dropped(ordre[0], QString(chiffres[ordre[0]]));
    QCOMPARE(p.texteMessage(), QString("C'est bien!"));
    QCOMPARE(p.hautMessage(), 43.0);
    QCOMPARE(p.tailleMessage(), 22.0);
    QVERIFY(p.Timer_1.isActive());
    QCOMPARE(p.Timer_1.interval(), 1000);
    QVERIFY(b.etat.status().isEmpty()); // the first drop clears the instruction
    // Calling the handler directly stands in for the timer firing. It stops Timer_1 and, with one
    // cell still empty, says "Continue!".
    p.Timer_1_Timer();
    QVERIFY(!p.Timer_1.isActive());
    QCOMPARE(p.texteMessage(), QString("Continue!"));
    QVERIFY(!p.nouveau->isEnabled());
    p.resultat_dropped(ordre[1], QString(chiffres[ordre[1]]));
    // With both digits right, the handler sees the sum complete. It shows the error-free message
    // in a smaller font and enables Nouveau. One of five operations is done (NbRestant 4) and
    // NbReponse is 2.
    p.Timer_1_Timer();
    QCOMPARE(p.texteMessage(), QString("Tu n'as fait\naucune erreur!!!"));
    QCOMPARE(p.hautMessage(), 27.0);
    QCOMPARE(p.tailleMessage(), 18.0);
    QVERIFY(p.nouveau->isEnabled());
    QCOMPARE(p.Texte->text(), QString("Clique sur le bouton 'Nouveau' pour l'exercice suivant."));
    QCOMPARE(p.calcul().NbErreur, 0);
    QCOMPARE(p.calcul().NbRestant, 4);
    QCOMPARE(p.NbReponse, 2);
    // Each right drop plays son2.wav, and completing the sum adds bravo.mp3.
    QCOMPARE(b.sons.joues, (QStringList{"son2.wav", "son2.wav", "bravo.mp3"}));
    QVERIFY(p.Shock2Frame().fichier().endsWith("Instit1.swf"));
}

// A wrong digit counts one error and stays both in the cell and in ReponseEleve. It arms Timer_0
// at 10 ms, whose handler turns "Incorrect!" into "Recommence!".
void TestAdditionPlanche::erreurPuisJuste() {
    Banc b;
    frmAddition& p = b.ouvrir();
    b.sons.joues.clear();
    p.resultat_dropped(10, "3");
    QCOMPARE(p.texteMessage(), QString("Incorrect!"));
    QCOMPARE(p.calcul().NbErreur, 1);
    QCOMPARE(p.ChiffreAttendu, 5);
    QVERIFY(p.Timer_0.isActive());
    QCOMPARE(p.Timer_0.interval(), 10);
    QCOMPARE(p.resultat(10)->contenu(), QString("3")); // the wrong digit stays
    QCOMPARE(p.calcul().ReponseEleve[10], QString("3"));
    p.Timer_0_Timer();
    QVERIFY(!p.Timer_0.isActive());
    QCOMPARE(p.texteMessage(), QString("Recommence!"));
    // The right digit then overwrites the wrong one. The error already counted stays, so the final
    // message speaks of one error.
    p.resultat_dropped(10, "5");
    QCOMPARE(p.texteMessage(), QString("C'est bien!"));
    p.resultat_dropped(9, "1");
    p.Timer_1_Timer();
    QCOMPARE(p.texteMessage(), QString("Tu as fait une erreur."));
    QCOMPARE(p.hautMessage(), 45.0);
    QCOMPARE(p.calcul().NbErreur, 1);
    QCOMPARE(p.calcul().TotalErreur, 1);
    QCOMPARE(b.sons.joues.mid(0, 2), (QStringList{"son2.wav", "incorrect.mp3"}));
}

void TestAdditionPlanche::animationSelonComboSoluce_data() {
    QTest::addColumn<bool>("soluce");
    QTest::newRow("montrer la bonne reponse") << true;
    QTest::newRow("ne rien montrer") << false;
}

// The soluce parameter decides whether a wrong drop shows the expected digit's animation and arms
// Timer_4 to end it.
void TestAdditionPlanche::animationSelonComboSoluce() {
    QFETCH(bool, soluce);
    Banc b;
    Banc::parametres(0, 0, 0, false, soluce);
    definirHasard([] { return 0.2; }); // style 1: large and still, 3 s
    frmAddition& p = b.ouvrir();
    p.resultat_dropped(10, "4");
    QCOMPARE(p.ShockFrame().isVisibleTo(&p), soluce);
    QCOMPARE(p.Timer_4.isActive(), soluce);
    if (!soluce) return;
    // The units digit of 15 is 5, so the animation file is the one for 5.
    QVERIFY(p.ShockFrame().fichier().endsWith("Anim1/5.gif")); // the expected digit
    QCOMPARE(p.Timer_4.interval(), 3000);
    // A right digit stops the end timer: the still animation stays on screen.
    p.resultat_dropped(10, "5");
    QVERIFY(!p.Timer_4.isActive());
    QVERIFY(p.ShockFrame().isVisibleTo(&p));
    // Timer(4) ends it and rewinds the teacher.
    p.Timer_4_Timer();
    QVERIFY(!p.ShockFrame().isVisibleTo(&p));
    QVERIFY(p.ShockFrame().fichier().isEmpty());
}

void TestAdditionPlanche::effacerAvecCetP_data() {
    QTest::addColumn<QString>("tag");
    QTest::newRow("C") << "C";
    QTest::newRow("P") << "P";
}

// "C" and "P" both erase. The cell returns to "vide" with the large picture at offset 10, and the
// answer becomes a single space. Nothing is judged, no timer starts, and only son2.wav plays.
void TestAdditionPlanche::effacerAvecCetP() {
    QFETCH(QString, tag);
    Banc b;
    frmAddition& p = b.ouvrir();
    p.resultat_dropped(10, "3");
    p.Timer_0_Timer();
    QCOMPARE(p.calcul().NbErreur, 1);
    // The sounds are cleared after the error so that only the erase's sound is checked.
    b.sons.joues.clear();
    p.resultat_dropped(10, tag);
    QCOMPARE(p.resultat(10)->contenu(), QString("vide"));
    QCOMPARE(p.resultat(10)->image(), int(geometrie::Grand) + 10);
    QCOMPARE(p.calcul().ReponseEleve[10], QString(" "));
    QCOMPARE(p.calcul().NbErreur, 1); // nothing judged, nothing counted
    QVERIFY(!p.Timer_0.isActive() && !p.Timer_1.isActive());
    QCOMPARE(p.texteMessage(), QString("Recommence!"));
    QCOMPARE(b.sons.joues, QStringList{"son2.wav"});
}

void TestAdditionPlanche::chiffrePrisDansUneOperande() {
    Banc b;
    frmAddition& p = b.ouvrir(); // 7 + 8
    // The 8 of the second row dropped on the units cell counts like a keypad 8.
    p.resultat_dropped(10, p.chiffre(10)->tag());
    QCOMPARE(p.texteMessage(), QString("Incorrect!"));
    QCOMPARE(p.calcul().NbErreur, 1);
    // The dropped operand digit stays in the cell, just as a wrong keypad digit does.
    QCOMPARE(p.resultat(10)->contenu(), QString("8"));
}

// Dragging a filled result cell onto a keypad tile empties it silently. Its picture becomes the
// small one at offset 10, and its answer becomes blank.
void TestAdditionPlanche::celluleRameneeAuClavier() {
    Banc b;
    frmAddition& p = b.ouvrir();
    p.resultat_dropped(9, "1");
    b.sons.joues.clear();
    p.Numero_dropped(4, p.resultat(9)->glisse());
    QCOMPARE(p.resultat(9)->image(), int(geometrie::Petit) + 10); // the keypad's "C"
    QCOMPARE(p.calcul().ReponseEleve[9], QString(" "));
    QVERIFY(b.sons.joues.isEmpty());
    // A keypad tile dropped on the keypad changes nothing.
    p.resultat_dropped(9, "1");
    // Dropping keypad tile 1 onto keypad tile 4 must leave the refilled cell 9 untouched.
    p.Numero_dropped(4, p.Numero(1)->glisse());
    QCOMPARE(p.resultat(9)->contenu(), QString("1"));
}

// Dropping cell 9's tag onto cell 10 leaves cell 10 empty and counts no error. With recording on,
// it still adds one recorder entry.
void TestAdditionPlanche::celluleSurCellule() {
    Banc b;
    b.etat.setEnregistrement(true);
    frmAddition& p = b.ouvrir();
    p.resultat_dropped(9, "1");
    const int avant = NbMagneto(b.etat);
    p.resultat_dropped(10, p.resultat(9)->glisse().tag);
    QCOMPARE(p.resultat(10)->contenu(), QString("vide"));
    QCOMPARE(p.calcul().NbErreur, 0);
    QCOMPARE(NbMagneto(b.etat), avant + 1); // recorded all the same
}

// Clicking operand tile 5 names its digit 7 with son1.wav. A "3" dropped on operand tile 10 is not
// written; the board names that tile's own digit 8 with son2.wav, and no error is counted.
void TestAdditionPlanche::clicEtDepotSurOperande() {
    Banc b;
    frmAddition& p = b.ouvrir();
    b.sons.joues.clear();
    p.chiffre_clicked(5);
    QCOMPARE(p.texteMessage(), QString("C'est un 7"));
    p.chiffre_dropped(10, "3");
    QCOMPARE(p.texteMessage(), QString("C'est un 8"));
    QCOMPARE(b.sons.joues, (QStringList{"son1.wav", "son2.wav"}));
    QCOMPARE(p.calcul().NbErreur, 0);
}

// b.resoudre fills in the current operation. From then on resolu() holds, so later drops change
// neither the counts nor NbReponse, and they play no sound.
void TestAdditionPlanche::operationResolueNePrendPlusRien() {
    Banc b;
    b.ouvrir();
    b.resoudre();
    frmAddition& p = *b.planche;
    QCOMPARE(p.calcul().NbRestant, 4);
    QVERIFY(p.resolu());
    b.sons.joues.clear();
    // Another right digit on the solved operation must not solve it again.
    p.resultat_dropped(10, "5");
    p.Timer_1_Timer();
    QCOMPARE(p.calcul().NbRestant, 4);
    QCOMPARE(p.NbReponse, 2);
    QVERIFY(b.sons.joues.isEmpty());
    // The next operation takes drops again.
    p.nouveau_clicked();
    QVERIFY(!p.resolu());
    QVERIFY(p.resultat(10)->cible());
}

// This goes through Qt's event path instead of calling resultat_dropped. The keypad 5 tile's
// encoded payload is sent under Glisse::TypeMime, and the cell must accept both the drag enter and
// the drop.
void TestAdditionPlanche::vraiDepotQDropEvent() {
    Banc b;
    frmAddition& p = b.ouvrir();
    p.show();
    Tuile* cible = p.resultat(10);
    QMimeData donnees;
    donnees.setData(Glisse::TypeMime, p.Numero(5)->glisse().encoder());
    const QPoint centre = cible->rect().center();
    QDragEnterEvent entree(centre, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &entree);
    QVERIFY(entree.isAccepted());
    QDropEvent depot(QPointF(centre), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &depot);
    QVERIFY(depot.isAccepted());
    QCOMPARE(cible->contenu(), QString("5"));
    QCOMPARE(p.texteMessage(), QString("C'est bien!"));
    // A cell outside the sum takes no drop.
    QDragEnterEvent refus(centre, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    // With 7 + 8, cell 3 is not one of the sum's cells, so it refuses the drag enter.
    QApplication::sendEvent(p.resultat(3), &refus);
    QVERIFY(!refus.isAccepted());
}

// An exercise has five operations. After each of the first four, the board shows the error-free
// message and enables Nouveau, and clicking Nouveau disables it again.
void TestAdditionPlanche::exerciceDeCinqOperations() {
    Banc b;
    frmAddition& p = b.ouvrir();
    for (int i = 1; i <= 4; ++i) {
        b.resoudre();
        QCOMPARE(p.texteMessage(), QString("Tu n'as fait\naucune erreur!!!"));
        QVERIFY(p.nouveau->isEnabled());
        p.nouveau_clicked();
        QVERIFY(!p.nouveau->isEnabled());
    }
    b.sons.joues.clear();
    // The fifth solve gives the 20/20 mark and points to Quitter. The status counts in words over
    // ten answers, that is five operations of two digits each, and the last sound is cgagne.mp3.
    b.resoudre();
    QCOMPARE(p.texteMessage(), QString("Ta note est 20/20"));
    QCOMPARE(p.hautMessage(), 45.0);
    QCOMPARE(p.Texte->text(), QString("Clique sur le bouton 'Quitter' pour finir l'exercice."));
    QVERIFY(!p.nouveau->isEnabled());
    QCOMPARE(b.etat.status(), QString("Tu as fait zéro erreur sur dix"));
    QCOMPARE(b.sons.joues.last(), QString("cgagne.mp3"));
    QCOMPARE(p.calcul().NbRestant, 0);
}

// Three wrong zeros before each of five solves make 15 errors. The stored mark is 0 with NbErr 15,
// and Timer_0 must not still be armed to overwrite "Tu as ZERO!".
void TestAdditionPlanche::zeroEtNoteStockeeAZero() {
    Banc b;
    // The evaluation and the start stamp are set before opening so that the end of the exercise
    // stores a result for pupil 1.
    evaluer(b.etat);
    MarquerDebutExercice(b.etat);
    frmAddition& p = b.ouvrir();
    for (int i = 1; i <= 5; ++i) {
        for (int e = 0; e < 3; ++e)
            p.resultat_dropped(10, "0");
        b.resoudre();
        if (i < 5) p.nouveau_clicked();
    }
    // The wrong drops' "Recommence!" no longer waits to cover the mark.
    QVERIFY(!p.Timer_0.isActive());
    QCOMPARE(p.texteMessage(), QString("Tu as ZERO!"));
    QCOMPARE(b.etat.status(), QString("Tu as fait quinze erreurs sur dix"));
    QVERIFY(LireEleve(b.etat, 1));
    const int s = b.etat.myEleve.DernierResultat;
    QVERIFY(s >= 0);
    QCOMPARE(int(b.etat.myEleve.Resultats[size_t(s)].Note), 0);
    QCOMPARE(int(b.etat.myEleve.Resultats[size_t(s)].NbErr), 15);
}

void TestAdditionPlanche::resultatStockeSeulementEnEvaluation_data() {
    QTest::addColumn<bool>("evaluation");
    QTest::addColumn<bool>("eleve");
    QTest::addColumn<bool>("stocke");
    QTest::newRow("evaluation d'un eleve") << true << true << true;
    QTest::newRow("sans evaluation") << false << true << false;
    QTest::newRow("evaluation sans eleve") << true << false << false;
}

// A result is stored only during an evaluation with a current pupil. Storing resets EleveCourant
// to -1, so it stays 1 only when nothing was stored and a pupil was set.
void TestAdditionPlanche::resultatStockeSeulementEnEvaluation() {
    QFETCH(bool, evaluation);
    QFETCH(bool, eleve);
    QFETCH(bool, stocke);
    Banc b;
    evaluer(b.etat);
    if (!evaluation) b.etat.terminerEvaluation();
    // -1 leaves the evaluation with no current pupil.
    if (!eleve) b.etat.EleveCourant = -1;
    // The menu command stamps the start in the current pupil's next slot.
    MarquerDebutExercice(b.etat);
    const double debut = b.etat.debutExercice;
    frmAddition& p = b.ouvrir();
    for (int i = 1; i <= 5; ++i) {
        if (i == 2) p.resultat_dropped(10, "0"); // one error in all
        b.resoudre();
        if (i < 5) p.nouveau_clicked();
    }
    QCOMPARE(p.texteMessage(), QString("Ta note est 20/20"));
    QCOMPARE(b.etat.EleveCourant, qint16(stocke || !eleve ? -1 : 1));
    QVERIFY(LireEleve(b.etat, 1));
    const FicheEleve& f = b.etat.myEleve;
    QCOMPARE(f.DernierResultat >= 0, stocke);
    if (!stocke) return;
    // One error over ten answers still gives 20. The record keeps module 1, level 2, five
    // operations, and the start equal to the stamp taken before opening.
    const ResultatEleve& r = f.Resultats[size_t(f.DernierResultat)];
    QCOMPARE(int(r.Module), 1);
    QCOMPARE(int(r.Note), 20);
    QCOMPARE(int(r.Niveau), 2);
    QCOMPARE(int(r.NbSol), 10);
    QCOMPARE(int(r.NbErr), 1);
    QCOMPARE(int(r.NbOpe), 5);
    QCOMPARE(r.Debut, debut);
    QVERIFY(r.Fin >= r.Debut);
    // The mark is stored once: a second exercise stores nothing more.
    p.Form_Activate();
    p.nouveau->setEnabled(true);
    p.nouveau_clicked();
    for (int i = 1; i <= 5; ++i) {
        b.resoudre();
        if (i < 5) p.nouveau_clicked();
    }
    QVERIFY(LireEleve(b.etat, 1));
    QCOMPARE(b.etat.myEleve.DernierResultat, f.DernierResultat);
}

// Entries are written when the session is recorded or an evaluation runs. There are four of them:
// one for the posed operation and one for each of the three drops.
void TestAdditionPlanche::enregistrementDesOperationsEtDepots_data() {
    QTest::addColumn<bool>("enregistrement");
    QTest::addColumn<bool>("evaluation");
    QTest::addColumn<int>("enregistres");
    QTest::newRow("session enregistree") << true << false << 4;
    QTest::newRow("evaluation") << false << true << 4;
    QTest::newRow("ni l'un ni l'autre") << false << false << 0;
}

void TestAdditionPlanche::enregistrementDesOperationsEtDepots() {
    QFETCH(bool, enregistrement);
    QFETCH(bool, evaluation);
    QFETCH(int, enregistres);
    Banc b;
    // The pupil card is filled so that its first name can be checked, padded to 32 characters, in
    // each entry.
    b.etat.ficheCourante.Nom = "Durand";
    b.etat.ficheCourante.Prenom = "Alice";
    b.etat.ficheCourante.Classe = "CE1";
    b.etat.setEnregistrement(enregistrement);
    if (evaluation) b.etat.demarrerEvaluation(false);
    frmAddition& p = b.ouvrir();
    p.resultat_dropped(10, "C");
    p.resultat_dropped(10, "5");
    p.resultat_dropped(9, "2");
    QCOMPARE(NbMagneto(b.etat), enregistres);
    // The file grows by 151 bytes per entry, which checks the count independently of NbMagneto.
    QCOMPARE(QFileInfo(b.bac.chemin("Magneto.mag")).size(), qint64(enregistres * 151));
    if (!enregistres) return;
    struct Attendu {
        int action, position, valeur;
    };
    // An erase ("C") is recorded with 10, the value no digit has.
    const Attendu attendus[] = {{3, 0, 0}, {1, 10, 10}, {1, 10, 5}, {1, 9, 2}};
    for (int n = 1; n <= 4; ++n) {
        // Entries are read back by 1-based index into the current recorder record returned by
        // Magneto.
        LireMagneto(b.etat, n);
        const EnregMagneto& m = Magneto(b.etat);
        QCOMPARE(int(m.Module), 1);
        QCOMPARE(int(m.Action), attendus[n - 1].action);
        QCOMPARE(int(m.Position), attendus[n - 1].position);
        QCOMPARE(int(m.Valeur), attendus[n - 1].valeur);
        QCOMPARE(int(m.nLigne), 2);
        QCOMPARE(int(m.nTaille), 2);
        QCOMPARE(m.Operande[0], 7.0);
        QCOMPARE(m.Operande[1], 8.0);
        QCOMPARE(m.Prenom, QString("Alice").leftJustified(32));
    }
}

// A directory named Magneto.mag makes writing the file fail. The error stays in the status after
// opening and after a drop, while the exercise goes on to completion.
void TestAdditionPlanche::echecDEnregistrementSignale() {
    Banc b;
    QVERIFY(QDir(b.bac.dossier()).mkdir("Magneto.mag"));
    b.etat.setEnregistrement(true);
    frmAddition& p = b.ouvrir();
    // The failed record of the posed operation is not hidden by the instruction.
    QCOMPARE(b.etat.status(), QString("Erreur d'écriture sur 'Magneto.mag'"));
    p.resultat_dropped(10, "5");
    QCOMPARE(b.etat.status(), QString("Erreur d'écriture sur 'Magneto.mag'"));
    QCOMPARE(p.texteMessage(), QString("C'est bien!")); // the board goes on
    p.resultat_dropped(9, "1");
    p.Timer_1_Timer();
    QVERIFY(p.nouveau->isEnabled());
}

// In projection, the board replays the operation held in the current recorder record: three rows
// of width 4 with 120 + 305 + 17 = 442 and a maximum of 1000. It records nothing and leaves
// NbOperation untouched.
void TestAdditionPlanche::projectionSansCompterNiEnregistrer() {
    Banc b;
    b.etat.setEnregistrement(true);
    b.etat.setProjection(true);
    EnregMagneto& m = Magneto(b.etat);
    m.nLigne = 3;
    m.nTaille = 4;
    m.Operande = {120, 305, 17, 0, 0, 0};
    frmAddition& p = b.ouvrir();
    QCOMPARE(p.calcul().NombreLignes, 3);
    QCOMPARE(p.calcul().ValeurMax, 1000.0);
    QCOMPARE(p.calcul().ResultatAttendu, 442.0);
    QCOMPARE(cellulesVisibles(p), (QStringList{"8", "9", "10"}));
    QCOMPARE(NbMagneto(b.etat), 0);
    QCOMPARE(Reglages::lireNombre("Statistiques", "NbOperation"), 0.0);
    // The recorder shows an answer step with the small picture of the digit.
    p.afficherReponse("resultat", 9, 4);
    QCOMPARE(p.resultat(9)->image(), int(geometrie::Petit) + 4);
}

// NbOperation goes up with each operation posed: from 41 to 42 when the board opens, and to 43
// after Nouveau.
void TestAdditionPlanche::compteurNbOperation() {
    Banc b;
    Reglages::ecrire("Statistiques", "NbOperation", "41");
    frmAddition& p = b.ouvrir();
    QCOMPARE(Reglages::lireNombre("Statistiques", "NbOperation"), 42.0);
    b.resoudre();
    p.nouveau_clicked();
    QCOMPARE(Reglages::lireNombre("Statistiques", "NbOperation"), 43.0);
    // A hand-edited count past the 64-bit range stays at its top.
    Reglages::ecrire("Statistiques", "NbOperation", "9.3e18");
    b.resoudre();
    p.nouveau_clicked();
    QCOMPARE(Reglages::lire("Statistiques", "NbOperation"), QString("9223372036854775807"));
}

// These parameters give an exercise of 15 operations, and one solve leaves 14.
void TestAdditionPlanche::activation() {
    Banc b;
    Banc::parametres(0, 0, 2, true, false);
    frmAddition& p = b.ouvrir();
    QCOMPARE(p.calcul().NbExercice, 15);
    QCOMPARE(p.calcul().NbRestant, 15);
    b.resoudre();
    QCOMPARE(p.calcul().NbRestant, 14);
    b.sons.joues.clear();
    // Back to the board from another window: a greeting, the count goes on.
    p.Form_Activate();
    QCOMPARE(p.calcul().NbRestant, 14);
    QCOMPARE(b.sons.joues, QStringList{"bonjour.mp3"});
    Banc::parametres(0, 0, 0, false, false);
    b.sons.joues.clear();
    p.Form_Activate();
    QCOMPARE(b.etat.ModeSon, 0.0);
    QVERIFY(b.sons.joues.isEmpty());
}

// The imposed list, not the parameters, sets each operation. The first row, 45 + 7, has two rows
// with a maximum of 1, and its operand tiles carry 4, 5 and 7.
void TestAdditionPlanche::listeImposeeTroisLignes() {
    Banc b;
    evaluer(b.etat);
    ListeImposee& liste = frmTemp::de(b.etat).ListView1;
    liste.ajouter("Addition", "45", "7");
    liste.ajouter("Addition", "305", "17");
    liste.ajouter("Addition", "9", "4");
    liste.selectionner(0);
    Banc::parametres(3, 4, 0, false, false); // the list's rows, not the parameters, count
    frmAddition& p = b.ouvrir();
    QCOMPARE(p.calcul().NombreLignes, 2);
    QCOMPARE(p.calcul().ValeurMax, 1.0);
    QCOMPARE(p.chiffre(4)->tag(), QString("4"));
    QCOMPARE(p.chiffre(5)->tag(), QString("5"));
    QCOMPARE(p.chiffre(10)->tag(), QString("7"));
    QCOMPARE(b.etat.status(), QString("Additionne quarante-cinq et sept."));
    p.resultat_dropped(10, "1"); // one error in the first row
    b.resoudre();
    // Solving a row appends its results to that row of the list as further columns.
    QCOMPARE(liste.ligne(0), (QStringList{"Addition", "45", "7", "2", "1", "1", "1", "2", "5"}));
    QCOMPARE(p.nouveau->text(), QString("&Nouveau"));
    p.nouveau_clicked();
    QCOMPARE(liste.selection(), 1);
    QCOMPARE(p.calcul().Operandes[0], 305.0);
    QCOMPARE(p.calcul().ValeurMax, 10.0);
    b.resoudre();
    p.nouveau_clicked();
    QCOMPARE(p.calcul().ResultatAttendu, 13.0);
    b.resoudre();
    // On the last row, Nouveau turns into "Quitter" and Quit is hidden. The results dialog appears
    // only on the click.
    QCOMPARE(p.nouveau->text(), QString("Quitter"));
    QVERIFY(p.nouveau->isEnabled());
    QVERIFY(!p.Quit->isVisibleTo(&p));
    QCOMPARE(p.Texte->text(), QString("Fin des exercices! Clique sur le bouton 'Quitter'"));
    QVERIFY(!dialogueResultat());
    // The click ends the list: it empties the list, restores Nouveau and Quit, and opens
    // frmResultat. 52, 322 and 13 have 2 + 3 + 2 = 7 answers, hence "1 erreur sur 7 réponses".
    p.nouveau_clicked();
    // The list is over: emptied, and the board lets the pupil go on or leave.
    QVERIFY(liste.vide());
    QVERIFY(p.nouveau->isEnabled());
    QCOMPARE(p.nouveau->text(), QString("&Nouveau"));
    QVERIFY(p.Quit->isVisibleTo(&p) && p.Quit->isEnabled());
    frmResultat* d = dialogueResultat();
    QVERIFY(d);
    const QString resume = d->ResumeFinal->text();
    QVERIFY2(resume.contains("Tu as effectué 3 opérations."), qPrintable(resume));
    QVERIFY2(resume.endsWith("Tu as fait 1 erreur sur 7 réponses.\n\nAddition : 20/20"),
             qPrintable(resume));
    // Stored at the end of the list: one addition result over its three rows.
    QVERIFY(LireEleve(b.etat, 1));
    QCOMPARE(NbResultats(b.etat.myEleve, 1), 1);
    QCOMPARE(int(b.etat.myEleve.Resultats[0].NbOpe), 3);
    QCOMPARE(int(b.etat.myEleve.Resultats[0].NbErr), 1);
    QCOMPARE(b.etat.EleveCourant, qint16(-1));
    QVERIFY(resume.startsWith(Magneto(b.etat).Prenom + "\n\n"));
    QVERIFY(Magneto(b.etat).Prenom.startsWith("Alice"));
    QVERIFY(b.etat.evaluation());
    d->Quitter_clicked();
    QVERIFY(!b.etat.evaluation());
    liberer();
    QVERIFY(!dialogueResultat());
}

// A row for another module makes the board emit moduleDemande with 2. No slot responds here, so
// the row is skipped.
void TestAdditionPlanche::listeImposeeVersUneAutrePlanche() {
    Banc b;
    ListeImposee& liste = frmTemp::de(b.etat).ListView1;
    liste.ajouter("Addition", "2", "3");
    liste.ajouter("Soustraction", "9", "4");
    liste.selectionner(0);
    QSignalSpy demandes(&b.etat, &Etat::moduleDemande);
    frmAddition& p = b.ouvrir();
    b.resoudre();
    // Nobody answers the request here: the row cannot be posed, so it is passed
    // with a word in the status message and the walk ends at the results dialog.
    p.nouveau_clicked();
    QCOMPARE(demandes.size(), 1);
    QCOMPARE(demandes.first().first().toInt(), 2);
    // The passed row was the last: the list ends with its results and is emptied.
    QVERIFY(liste.vide());
    QCOMPARE(b.etat.status(),
             QString("L'opération n° 2 (Soustraction) ne peut pas être posée : elle est passée."));
    liberer();
    // The board was not quit, so liberer leaves it in place with Nouveau enabled, and the dialog
    // counts only the one addition.
    QVERIFY(!b.planche.isNull()); // the addition board stays, and poses its own again
    QVERIFY(p.nouveau->isEnabled());
    QVERIFY(liste.vide());
    frmResultat* d = dialogueResultat();
    QVERIFY(d);
    // The row that could not be posed is no operation of the pupil's.
    QVERIFY2(d->ResumeFinal->text().contains("Tu as effectué 1 opération."),
             qPrintable(d->ResumeFinal->text()));
    d->close();
}

// Quit_clicked hides the animation and stops all five timers with interval 0. It requests one
// clock stop, ends the evaluation, clears the status and resets TotalErreur and NbReponse.
void TestAdditionPlanche::quitter() {
    Banc b;
    b.etat.demarrerEvaluation(false);
    QSignalSpy horloge(&b.etat, &Etat::arretHorlogeDemande);
    definirHasard([] { return 0.5; });
    Banc::parametres(0, 0, 0, false, true);
    frmAddition& p = b.ouvrir();
    p.resultat_dropped(10, "1");
    QVERIFY(p.ShockFrame().isVisibleTo(&p));
    p.Quit_clicked();
    QVERIFY(!p.ShockFrame().isVisibleTo(&p));
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!p.Timer(i).isActive());
        QCOMPARE(p.Timer(i).interval(), 0);
    }
    QCOMPARE(horloge.size(), 1);
    QVERIFY(!b.etat.evaluation());
    QVERIFY(b.etat.status().isEmpty());
    QCOMPARE(p.calcul().TotalErreur, 0);
    QCOMPARE(p.NbReponse, 0);
    liberer();
    QVERIFY(b.planche.isNull());
}

// Doubling the window doubles the geometry, within 2 px of rounding. The board's size is 647 ×
// 439.
void TestAdditionPlanche::miseALEchelle() {
    Banc b;
    frmAddition& p = b.ouvrir();
    p.show();
    const QRect petit = p.resultat(10)->geometry();
    const QRect clavier = p.Numero(5)->geometry();
    p.resize(2 * 647, 2 * 439);
    QCoreApplication::processEvents();
    const QRect grand = p.resultat(10)->geometry();
    QVERIFY(qAbs(grand.width() - 2 * petit.width()) <= 2);
    QVERIFY(qAbs(grand.left() - 2 * petit.left()) <= 2);
    QVERIFY(qAbs(p.Numero(5)->geometry().top() - 2 * clavier.top()) <= 2);
    // A wider window keeps the proportions and centres the board.
    p.resize(3 * 647, 2 * 439);
    QCoreApplication::processEvents();
    QCOMPARE(p.resultat(10)->geometry().size(), grand.size());
    QVERIFY(qAbs(p.resultat(10)->geometry().left() - (grand.left() + 647 / 2)) <= 2);
    const QPointF u = p.versUnites(p.resultat(10)->geometry().topLeft());
    QVERIFY(qAbs(u.x() - p.resultat(10)->cadre().left()) < 1);
    QVERIFY(qAbs(u.y() - p.resultat(10)->cadre().top()) < 1);
}

// Each timer carries a role tag. The logo counter wraps from 11 to 0 and then steps to 1, Timer(3)
// refers to Timer_3, and the board spans 700 × 639.32 units.
void TestAdditionPlanche::minuteries() {
    Banc b;
    frmAddition& p = b.ouvrir();
    QCOMPARE(p.Timer_0.property("tag").toString(), QString("Message"));
    QCOMPARE(p.Timer_1.property("tag").toString(), QString("Solution"));
    QCOMPARE(p.Timer_2.property("tag").toString(), QString("Animation"));
    // The logo shows picture counter + 1, then the counter goes round twelve.
    p.compteurLogo = 11;
    p.Timer_2_Timer();
    QCOMPARE(p.compteurLogo, 0);
    p.Timer_2_Timer();
    QCOMPARE(p.compteurLogo, 1);
    QCOMPARE(&p.Timer(3), &p.Timer_3);
    QCOMPARE(p.tailleUnites(), QSizeF(700, 639.32));
}

// Activating the board's subwindow from another one greets without resetting the count. Quitting
// followed by liberer removes both the board and its frameless subwindow, leaving only the other.
void TestAdditionPlanche::dansLaZoneDeTravail() {
    // As the main window shows it: a frame of its MDI area.
    Banc b;
    QMdiArea zone;
    zone.resize(900, 700);
    zone.show();
    QMdiSubWindow* autre = zone.addSubWindow(new QLabel("autre"));
    autre->show();
    frmAddition& p = b.ouvrir();
    QMdiSubWindow* cadre = zone.addSubWindow(&p, Qt::FramelessWindowHint);
    cadre->show();
    zone.setActiveSubWindow(autre);
    b.sons.joues.clear();
    p.calcul().NbRestant = 2;
    zone.setActiveSubWindow(cadre); // activation: a greeting, the exercise's count goes on
    QCOMPARE(p.calcul().NbRestant, 2);
    QCOMPARE(b.sons.joues, QStringList{"bonjour.mp3"});
    QCOMPARE(IndexFeuille("Form1") > 0, true);
    // The QPointer becomes null only if the subwindow itself is destroyed, not merely emptied.
    QPointer<QMdiSubWindow> garde(cadre);
    p.Quit_clicked();
    liberer();
    QVERIFY(b.planche.isNull());
    QVERIFY(garde.isNull());
    QCOMPARE(zone.subWindowList().size(), 1);
}

// QTEST_MAIN creates the QApplication that widgets need. The .moc include is required because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAdditionPlanche)
#include "tst_addition_planche.moc"
