/*
 * Checks, with the Qt Test framework, that the keyboard drives the four arithmetic boards exactly
 * as the mouse does. BancClavier builds one board posing an imposed operation, with its sound and
 * speech caught by recorders. deposerSouris replays a keypad-tile drop as a drag-enter event
 * followed by a drop event. etatVisible flattens everything a drop can change into one comparable
 * list: cell pictures and answers, message, status, error counts, sounds, timers and every
 * recorded entry. The tests type keys on one bench and replay the same drops with the mouse on a
 * second, then check focus moves, the focus frame and its accessible state, Enter on "Nouveau",
 * ignored keys and when the instruction is spoken.
 */
#include "tst_addition_outils.h"

#include "ParoleNotes.h"

#include "arithmetic/frmDivision.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ListeImposee.h"
#include "media/Parole.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QAccessible>
#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// One board of any kind posing one imposed operation, recorded, with its
// sounds and speech noted.
struct BancClavier {
    Bac bac;
    // The state the board is built on: it holds the imposed list, the recording switch, the status
    // text and the recorded entries that etatVisible reads back.
    Etat etat;
    // Recorder installed as the global sound output by the constructor; each sound played is
    // appended to joues.
    SonsNotes sons;
    // Speech recorder: each sentence said is appended to dits, which the instruction tests
    // compare.
    ParoleNotes parole;
    // A QPointer, so it reads null rather than dangling if the board is deleted elsewhere; the
    // destructor deletes it through data().
    QPointer<PlancheCalcul> planche;

    // The order matters. The recorders are installed before the board exists, so the sounds and
    // speech of its first activation are caught. The list is filled and row 0 selected before
    // construction, so the board poses from these rows. Recording is on before any drop, so every
    // drop reaches the recorder. The son flag goes to the shared parameters as their fourth
    // argument.
    BancClavier(const QString& operation, const QString& a, const QString& b, bool son = true) {
        installerSortieSon(&sons);
        installerSortieParole(&parole);
        BancPlanche<frmAddition>::parametres(0, 0, 0, son, false);
        // The imposed list is reached through the same Etat, so the board created below reads
        // exactly these rows.
        ListeImposee& liste = frmTemp::de(etat).ListView1;
        liste.vider();
        liste.ajouter(operation, a, b);
        liste.ajouter(operation, b, b); // a second row for "Nouveau"
        // Row 0, a then b, is posed first; the b, b row is posed by Nouveau, e.g. 38 + 38 after 47
        // + 38.
        liste.selectionner(0);
        etat.setEnregistrement(true);
        // The operation name picks the board class; any name other than the first three gives a
        // division board.
        if (operation == QLatin1String("Addition"))
            planche = new frmAddition(etat);
        else if (operation == QLatin1String("Soustraction"))
            planche = new frmSoustraction(etat);
        else if (operation == QLatin1String("Multiplication"))
            planche = new frmMulti(etat);
        else
            planche = new frmDivision(etat);
        // Shown before activation so the board can take keyboard focus and key events;
        // Form_Activate then poses the selected row, which sets the status and says the
        // instruction.
        planche->show();
        planche->Form_Activate();
    }
    // The board is deleted before the recorders are removed, so anything it plays on its way out
    // still has an output; deleting a null QPointer's data does nothing.
    ~BancClavier() {
        delete planche.data();
        installerSortieSon(nullptr);
        installerSortieParole(nullptr);
    }
    // Precondition: the board is still alive, since a null planche would be dereferenced here.
    PlancheCalcul& p() { return *planche; }
};

// Formats a cell as famille(index), the form used throughout the test data, or "aucune" when no
// cell has the focus; the units cell of an addition reads resultat(10).
QString nomCase(const std::optional<CaseClavier>& c) {
    return c ? QStringLiteral("%1(%2)").arg(c->famille).arg(c->index) : QStringLiteral("aucune");
}

// A drop as the mouse makes it: the keypad tile's data dragged onto the cell
// of a shown board and dropped there.
void deposerSouris(PlancheCalcul& p, const QString& famille, int index, int numero) {
    // QVERIFY returns from this void function on failure, so a missing cell stops the drop instead
    // of dereferencing null.
    Tuile* cellule = p.tuile(famille, index);
    QVERIFY(cellule);
    QMimeData donnees;
    // The payload is what keypad tile numero encodes for a real drag, under the MIME type the
    // cells read, so the cell decodes the same data either way.
    donnees.setData(Glisse::TypeMime, p.Numero(numero)->glisse().encoder());
    const QPoint centre = cellule->rect().center();
    // The enter event comes first, as in a real drag; both events use the cell's centre and a copy
    // action.
    QDragEnterEvent entree(centre, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cellule, &entree);
    QDropEvent depot(QPointF(centre), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cellule, &depot);
}

// Everything a drop changes that the pupil, the teacher or the recording sees.
QStringList etatVisible(BancClavier& b) {
    PlancheCalcul& p = b.p();
    QStringList l;
    // Only cells whose picture index is 0 or more are listed, each as famille(index)=picture
    // 'answer', family by family in the order famillesReponse gives.
    for (const QString& f : PlancheCalcul::famillesReponse())
        for (Tuile* t : p.famille(f))
            if (t->image() >= 0)
                l << QStringLiteral("%1(%2)=%3 '%4'")
                         .arg(f)
                         .arg(t->index())
                         .arg(t->image())
                         .arg(p.reponseCase(f, t->index()));
    // Both timers' running states are included, so a keyboard path that starts or stops a timer
    // differently from a drop shows up here.
    l << "message " + p.texteMessage() << "statut " + b.etat.status()
      << QStringLiteral("erreurs %1 %2").arg(p.calcul().NbErreur).arg(p.calcul().TotalErreur)
      << "sons " + b.sons.joues.join(',')
      << QStringLiteral("timers %1 %2").arg(p.Timer_0.isActive()).arg(p.Timer_1.isActive());
    // Records are numbered from 1. LireMagneto loads record i into the buffer that Magneto
    // returns, so each is read before its fields are formatted; only operands 0, 1 and 5 enter the
    // comparison.
    const int n = NbMagneto(b.etat);
    for (int i = 1; i <= n; ++i) {
        LireMagneto(b.etat, i);
        const EnregMagneto& m = Magneto(b.etat);
        l << QStringLiteral("enreg %1 %2 %3 %4 %5 %6 %7")
                 .arg(m.Module)
                 .arg(m.Action)
                 .arg(m.Position)
                 .arg(m.Valeur)
                 .arg(m.Operande[0])
                 .arg(m.Operande[1])
                 .arg(m.Operande[5]);
    }
    return l;
}

} // namespace

class TestClavierPlanches : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toucheCommeDepot_data();
    void toucheCommeDepot();
    void ordreFocus_data();
    void ordreFocus();
    void cadreSurLaCaseChoisie();
    void entreePresseNouveau();
    void toucheSansEffet();
    void consigneDite_data();
    void consigneDite();
    void sansSonRienNEstDit();
};

// A key on the focused cell does what dropping that keypad tile there does:
// the same picture, answer, judging, message, sounds, timers and records.
void TestClavierPlanches::toucheCommeDepot_data() {
    // Each row gives the operation, the keys typed first to reach a cell, then one key with its
    // modifiers on the cell named by focus, and the keypad tile that key must stand for.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QList<int>>("avant"); // keys typed first
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modifieurs");
    QTest::addColumn<QString>("focus"); // the focused cell when the key is typed
    QTest::addColumn<int>("numero");    // the keypad tile dropped

    // Modifiers are stored as int to fit the int column; pave checks that a keypad digit acts as
    // the plain digit.
    const int aucun = Qt::NoModifier, pave = Qt::KeypadModifier;
    // 47 + 38 = 85
    QTest::newRow("addition, right digit")
        << "Addition"
        << "47"
        << "38" << QList<int>{} << int(Qt::Key_5) << aucun << "resultat(10)" << 5;
    QTest::newRow("addition, wrong digit")
        << "Addition"
        << "47"
        << "38" << QList<int>{} << int(Qt::Key_3) << aucun << "resultat(10)" << 3;
    QTest::newRow("addition, keypad digit")
        << "Addition"
        << "47"
        << "38" << QList<int>{} << int(Qt::Key_5) << pave << "resultat(10)" << 5;
    // After the right units digit 5 of 85, the focus has moved left to resultat(9), where 8 is the
    // right tens digit.
    QTest::newRow("addition, tens after units")
        << "Addition"
        << "47"
        << "38" << QList<int>{Qt::Key_5} << int(Qt::Key_8) << aucun << "resultat(9)" << 8;
    // A wrong 3 leaves the focus on the units cell; Backspace there must act as dropping tile 10,
    // the tile that empties a cell.
    QTest::newRow("addition, backspace empties")
        << "Addition"
        << "47"
        << "38" << QList<int>{Qt::Key_3} << int(Qt::Key_Backspace) << aucun << "resultat(10)" << 10;
    QTest::newRow("addition, delete empties")
        << "Addition"
        << "47"
        << "38" << QList<int>{Qt::Key_3} << int(Qt::Key_Delete) << aucun << "resultat(10)" << 10;
    // 52 - 17 = 35
    QTest::newRow("subtraction, right digit")
        << "Soustraction"
        << "52"
        << "17" << QList<int>{} << int(Qt::Key_5) << aucun << "resultat(10)" << 5;
    // 52 - 17 = 35: the right 5 moves the focus to the tens, where 4 is wrong for 3.
    QTest::newRow("subtraction, wrong tens")
        << "Soustraction"
        << "52"
        << "17" << QList<int>{Qt::Key_5} << int(Qt::Key_4) << aucun << "resultat(9)" << 4;
    // 47 x 36: 282, 141(0), 1692
    QTest::newRow("multiplication, first partial product")
        << "Multiplication"
        << "47"
        << "36" << QList<int>{} << int(Qt::Key_2) << aucun << "inter(1)" << 2;
    // Down from inter(1) goes to inter(7), the first cell of the second partial product, whose
    // right digit is the units 1 of 141.
    QTest::newRow("multiplication, second line")
        << "Multiplication"
        << "47"
        << "36" << QList<int>{Qt::Key_Down} << int(Qt::Key_1) << aucun << "inter(7)" << 1;
    // Tab moves from the first line to resultat(10), the units of 1692, where 2 is right.
    QTest::newRow("multiplication, result by Tab")
        << "Multiplication"
        << "47"
        << "36" << QList<int>{Qt::Key_Tab} << int(Qt::Key_2) << aucun << "resultat(10)" << 2;
    QTest::newRow("multiplication, C on a partial product")
        << "Multiplication"
        << "47"
        << "36" << QList<int>{} << int(Qt::Key_Backspace) << aucun << "inter(1)" << 10;
    // 1053 : 9 = 117
    QTest::newRow("division, first quotient digit")
        << "Division"
        << "1053"
        << "9" << QList<int>{} << int(Qt::Key_1) << aucun << "quotient(0)" << 1;
    QTest::newRow("division, wrong second quotient digit")
        << "Division"
        << "1053"
        << "9" << QList<int>{Qt::Key_1} << int(Qt::Key_2) << aucun << "quotient(1)" << 2;
    // In 1053 : 9, Tab leaves the quotient for inter(5), the 9 of the first product 09.
    QTest::newRow("division, intermediate cell by Tab")
        << "Division"
        << "1053"
        << "9" << QList<int>{Qt::Key_Tab} << int(Qt::Key_9) << aucun << "inter(5)" << 9;
    // Tab then the right 9 bring the focus to inter(4), the 0 of 09; Delete there must match
    // dropping tile 10.
    QTest::newRow("division, C on an intermediate cell changes nothing")
        << "Division"
        << "1053"
        << "9" << QList<int>{Qt::Key_Tab, Qt::Key_9} << int(Qt::Key_Delete) << aucun << "inter(4)"
        << 10;
}

// The keyboard bench lives in its own block so that its destructor, which clears the global sound
// and speech outputs, runs before the mouse bench installs its own recorders; the other way round,
// the second bench would be left without outputs.
void TestClavierPlanches::toucheCommeDepot() {
    QFETCH(QString, operation);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QList<int>, avant);
    QFETCH(int, touche);
    QFETCH(int, modifieurs);
    QFETCH(QString, focus);
    QFETCH(int, numero);

    // By keyboard, noting which cell took each drop.
    QList<std::pair<CaseClavier, int>> depots;
    QStringList parClavier;
    {
        BancClavier k(operation, a, b);
        // The focused cell is read before the key because a right digit moves the focus. Only keys
        // that numeroPourTouche maps to a tile, 0 or more, are noted as drops, so arrows and Tab
        // leave nothing to replay.
        const auto taper = [&](int t, Qt::KeyboardModifiers m) {
            const std::optional<CaseClavier> c = k.p().caseFocus();
            QTest::keyClick(k.planche.data(), Qt::Key(t), m);
            if (c && numeroPourTouche(t) >= 0) depots.append({*c, numeroPourTouche(t)});
        };
        for (int t : avant)
            taper(t, Qt::NoModifier);
        // The keys in avant must bring the focus to the cell the row names, or the comparison
        // would be about another cell.
        QCOMPARE(nomCase(k.p().caseFocus()), focus);
        taper(touche, Qt::KeyboardModifiers(modifieurs));
        // The last noted drop must use the row's tile; -1 stands for no drop at all.
        QCOMPARE(depots.size() > 0 ? depots.last().second : -1, numero);
        parClavier = etatVisible(k);
    }
    // The same drops with the mouse on a board posing the same operation.
    BancClavier s(operation, a, b);
    // Only the drops are replayed, in the order typed, each on the cell that had the focus when
    // its key was typed.
    for (const auto& [c, n] : std::as_const(depots))
        deposerSouris(s.p(), c.famille, c.index, n);
    // Both lists include the records, so each key must also record its entry exactly as a drop
    // does.
    QCOMPARE(parClavier, etatVisible(s));
}

// Where the focus goes on each layout: the first cell, the arrows, Tab, and
// one column on after a right digit (none after a wrong one).
void TestClavierPlanches::ordreFocus_data() {
    // Each focus list has one more entry than touches: the cell focused at activation, then the
    // focus after each key.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QList<int>>("touches");
    QTest::addColumn<QStringList>("focus"); // the first cell, then after each key

    // 85 has two result cells, so a second Left at resultat(9) stays there; Up and Tab have
    // nowhere to go on an addition.
    QTest::newRow("addition: arrows along the result")
        << "Addition"
        << "47"
        << "38" << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Tab}
        << QStringList{"resultat(10)", "resultat(9)",  "resultat(9)",
                       "resultat(10)", "resultat(10)", "resultat(10)"};
    // 4 is wrong for the units of 85 and keeps the focus; the right 5 moves it to the tens; at
    // that last cell, a right 8 and a repeated 8 leave it in place.
    QTest::newRow("addition: right digits go left, a wrong one stays")
        << "Addition"
        << "47"
        << "38" << QList<int>{Qt::Key_4, Qt::Key_5, Qt::Key_8, Qt::Key_8}
        << QStringList{"resultat(10)", "resultat(10)", "resultat(9)", "resultat(9)", "resultat(9)"};
    // The right 5 of 35 moves the focus to the tens; the arrows then walk back and forth between
    // the two cells.
    QTest::newRow("subtraction: units then tens")
        << "Soustraction"
        << "52"
        << "17" << QList<int>{Qt::Key_5, Qt::Key_Right, Qt::Key_Left}
        << QStringList{"resultat(10)", "resultat(9)", "resultat(10)", "resultat(9)"};
    // 282 fills inter(1) to inter(3), where the focus stays. Down keeps the column, from inter(3)
    // to inter(8), then to resultat(8); Up goes back. Tab alternates between resultat(10) and
    // inter(1).
    QTest::newRow("multiplication: lines, result and back round")
        << "Multiplication"
        << "47"
        << "36" << QList<int>{Qt::Key_2,    Qt::Key_8,  Qt::Key_2,   Qt::Key_2,  Qt::Key_Down,
                              Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab, Qt::Key_Tab}
        << QStringList{"inter(1)", "inter(2)",    "inter(3)", "inter(3)",     "inter(3)",
                       "inter(8)", "resultat(8)", "inter(8)", "resultat(10)", "inter(1)"};
    // The second line starts at its units, inter(7); its right digits 1, 4 and 1 move the focus to
    // inter(9), its last cell, where a further 1 stays.
    QTest::newRow("multiplication: the second line goes left to its end")
        << "Multiplication"
        << "47"
        << "36" << QList<int>{Qt::Key_Down, Qt::Key_1, Qt::Key_4, Qt::Key_1, Qt::Key_1}
        << QStringList{"inter(1)", "inter(7)", "inter(8)", "inter(9)", "inter(9)", "inter(9)"};
    // The quotient fills left to right with 1, 1, 7 and stays on its last cell. Tab alternates
    // between quotient(0) and inter(5), Left from quotient(0) goes to inter(5), and Down adds
    // eight to the index, one row down, giving inter(13).
    QTest::newRow("division: the quotient goes right, Tab to the lines")
        << "Division"
        << "1053"
        << "9" << QList<int>{Qt::Key_1,   Qt::Key_1,    Qt::Key_7,   Qt::Key_Tab,
                             Qt::Key_Tab, Qt::Key_Left, Qt::Key_Down}
        << QStringList{"quotient(0)", "quotient(1)", "quotient(2)", "quotient(2)",
                       "inter(5)",    "quotient(0)", "inter(5)",    "inter(13)"};
    // After the right 9 and 0 of the product 09, the focus stays on inter(4), the row's first
    // cell; Down goes to inter(12) and Right to inter(13).
    QTest::newRow("division: the lines go left")
        << "Division"
        << "1053"
        << "9" << QList<int>{Qt::Key_Tab, Qt::Key_9, Qt::Key_0, Qt::Key_Down, Qt::Key_Right}
        << QStringList{"quotient(0)", "inter(5)", "inter(4)", "inter(4)", "inter(12)", "inter(13)"};
}

void TestClavierPlanches::ordreFocus() {
    QFETCH(QString, operation);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QList<int>, touches);
    QFETCH(QStringList, focus);
    BancClavier banc(operation, a, b);
    QStringList vus{nomCase(banc.p().caseFocus())};
    for (int t : touches) {
        // Keys go to the board widget itself, which routes them to its focused cell.
        QTest::keyClick(banc.planche.data(), Qt::Key(t));
        vus << nomCase(banc.p().caseFocus());
    }
    QCOMPARE(vus, focus);
}

// The frame is drawn on the focused cell only, and goes once the operation is
// solved.
void TestClavierPlanches::cadreSurLaCaseChoisie() {
    BancClavier b("Addition", "47", "38");
    PlancheCalcul& p = b.p();
    // The cells that both hold the keyboard focus and are drop targets, i.e. those drawn with the
    // frame.
    const auto marquees = [&p] {
        QStringList l;
        for (const QString& f : PlancheCalcul::famillesReponse())
            for (Tuile* t : p.famille(f))
                if (t->focusClavier() && t->cible()) l << t->accessibleName();
        return l;
    };
    // Assistive technology is told the same cell.
    const auto annoncees = [&p] {
        QStringList l;
        for (const QString& f : PlancheCalcul::famillesReponse())
            for (Tuile* t : p.famille(f))
                if (QAccessible::queryAccessibleInterface(t)->state().focused)
                    l << t->accessibleName();
        return l;
    };
    QCOMPARE(marquees(), QStringList{"resultat(10)"});
    QCOMPARE(annoncees(), marquees());
    // Left moves to the tens; the frame and the accessible focus follow together.
    QTest::keyClick(&p, Qt::Key_Left);
    QCOMPARE(marquees(), QStringList{"resultat(9)"});
    QCOMPARE(annoncees(), marquees());
    // 8 and 5 are the right digits of 85, written tens first with Right in between.
    QTest::keyClick(&p, Qt::Key_8);
    QTest::keyClick(&p, Qt::Key_Right);
    QTest::keyClick(&p, Qt::Key_5);
    // Timer_1_Timer is called directly, so the solving step runs without waiting for the timer.
    p.Timer_1_Timer();
    // Once solved, no cell keeps the frame or is announced focused, and caseFocus is empty.
    QVERIFY(p.resolu());
    QVERIFY(marquees().isEmpty());
    QVERIFY(annoncees().isEmpty());
    QVERIFY(!p.caseFocus());
}

// Enter presses "Nouveau" only when it is enabled: the next row is posed and
// the focus goes back to its first cell.
void TestClavierPlanches::entreePresseNouveau() {
    BancClavier b("Addition", "47", "38");
    PlancheCalcul& p = b.p();
    // Before the answer is written Nouveau is disabled, so toucheClavier reports Return as
    // unhandled and the status still holds the first instruction.
    QVERIFY(!p.nouveau->isEnabled());
    QVERIFY(!p.toucheClavier(Qt::Key_Return));
    QCOMPARE(b.etat.status(), QString("Additionne quarante-sept et trente-huit."));
    // 5 is right in the units and moves the focus to the tens, where 8 is right; the timer slot is
    // then run by hand to finish the board.
    for (int t : {Qt::Key_5, Qt::Key_8})
        QTest::keyClick(&p, Qt::Key(t));
    p.Timer_1_Timer();
    QVERIFY(p.nouveau->isEnabled());
    // Key_Enter, the keypad key, presses Nouveau as Return does.
    QTest::keyClick(&p, Qt::Key_Enter);
    // The second row, 38 + 38 = 76.
    QCOMPARE(b.etat.status(), QString("Additionne trente-huit et trente-huit."));
    QVERIFY(!p.resolu());
    QCOMPARE(nomCase(p.caseFocus()), QString("resultat(10)"));
    // An empty cell reads back as a single space.
    QCOMPARE(p.reponseCase("resultat", 10), QString(" "));
}

// Keys that mean nothing on a board pass on, and change nothing.
void TestClavierPlanches::toucheSansEffet() {
    BancClavier b("Addition", "47", "38");
    PlancheCalcul& p = b.p();
    // Taken before any key, so the comparison covers pictures, answers, sounds, timers and
    // records.
    const QStringList avant = etatVisible(b);
    for (int t : {int(Qt::Key_A), int(Qt::Key_Space), int(Qt::Key_Minus), int(Qt::Key_F1)})
        QVERIFY2(!p.toucheClavier(t), qPrintable(QString::number(t, 16)));
    // A digit typed with Control held must not count as 5, though 5 is the right units digit here.
    QTest::keyClick(&p, Qt::Key_5, Qt::ControlModifier);
    QCOMPARE(etatVisible(b), avant);
    QCOMPARE(nomCase(p.caseFocus()), QString("resultat(10)"));
}

// Each posed operation's instruction is said once, when it is posed; the
// loudspeaker says it again.
void TestClavierPlanches::consigneDite_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("premiere");
    // The instruction of the second row, which takes b twice.
    QTest::addColumn<QString>("seconde");
    QTest::newRow("addition") << "Addition"
                              << "305"
                              << "17"
                              << "Additionne trois cent cinq et dix-sept."
                              << "Additionne dix-sept et dix-sept.";
    QTest::newRow("subtraction") << "Soustraction"
                                 << "52"
                                 << "17"
                                 << "Soustrais dix-sept de cinquante-deux."
                                 << "Soustrais dix-sept de dix-sept.";
    QTest::newRow("multiplication") << "Multiplication"
                                    << "47"
                                    << "36"
                                    << "Multiplie quarante-sept par trente-six."
                                    << "Multiplie trente-six par trente-six.";
    QTest::newRow("division") << "Division"
                              << "56"
                              << "7"
                              << "Divise cinquante-six par sept."
                              << "Divise sept par sept.";
}

void TestClavierPlanches::consigneDite() {
    QFETCH(QString, operation);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, premiere);
    QFETCH(QString, seconde);
    BancClavier banc(operation, a, b);
    PlancheCalcul& p = banc.p();
    // The speech caught during construction is exactly the first instruction, said once.
    QCOMPARE(banc.parole.dits, QStringList{premiere});
    QVERIFY(p.Ecouter->isEnabled());
    QCOMPARE(p.Ecouter->accessibleName(), QString("Écouter la consigne"));
    // Activating the board again, drops and messages say nothing more.
    p.Form_Activate();
    // resoudrePlanche fills in the answer; the solved board's drops and messages must add no
    // speech.
    resoudrePlanche(p);
    QVERIFY(p.resolu());
    QCOMPARE(banc.parole.dits, QStringList{premiere});
    // The loudspeaker repeats it, even once the status message changed.
    banc.etat.setStatus("autre chose");
    p.Ecouter->click();
    QCOMPARE(banc.parole.dits, (QStringList{premiere, premiere}));
    // The next operation: its own instruction, once.
    QTest::keyClick(&p, Qt::Key_Return);
    QCOMPARE(banc.parole.dits, (QStringList{premiere, premiere, seconde}));
}

// With "Son" off nothing is said and the loudspeaker is off.
void TestClavierPlanches::sansSonRienNEstDit() {
    // false turns "Son" off in the shared parameters.
    BancClavier b("Addition", "47", "38", false);
    PlancheCalcul& p = b.p();
    // The status still shows the instruction; only the speech is withheld.
    QCOMPARE(b.etat.status(), QString("Additionne quarante-sept et trente-huit."));
    QVERIFY(!p.Ecouter->isEnabled());
    // The slot is called directly because the disabled button cannot be clicked; even so, nothing
    // is said.
    p.Ecouter_clicked();
    for (int t : {Qt::Key_5, Qt::Key_8})
        QTest::keyClick(&p, Qt::Key(t));
    p.Timer_1_Timer();
    // Return poses the second row; its instruction reaches the status but not the speech recorder.
    QTest::keyClick(&p, Qt::Key_Return);
    QCOMPARE(b.etat.status(), QString("Additionne trente-huit et trente-huit."));
    QVERIFY(b.parole.dits.isEmpty());
}

// QTEST_MAIN builds a full QApplication, which the shown widgets and key events need.
QTEST_MAIN(TestClavierPlanches)
#include "tst_clavier_planches.moc"
