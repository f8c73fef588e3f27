/*
 * Checks the arithmetic boards' outcome model: the mark formula Note, the judging of digits, the
 * texts shown after each operation and at the end of an exercise, and the imposed list
 * ListeImposee with its per-board marks and summary. Most tests build an EtatArithmetique with
 * exercice, then drive it through resoudre. resoudre registers wrong digits with juger and closes
 * the operation with terminerOperation, which adds the operation's errors to the exercise total,
 * counts down NbRestant and, given a list, writes the selected row. The list tests then read the
 * rows back through notesListe, lignesNotes and resumeListe. Each test builds its own state, so
 * none depends on another running first.
 */
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/Issue.h"
#include "arithmetic/model/ListeImposee.h"
#include "core/Etat.h"

#include <QtTest>

using namespace tv;

// Registers NoteModule with the meta-type system so that QList<NoteModule> can be a column of
// notesParModule_data and be read back by QFETCH.
Q_DECLARE_METATYPE(tv::NoteModule)

namespace {
// A shared state at the start of an exercise of n operations.
EtatArithmetique exercice(int n) {
    EtatArithmetique c;
    c.NbExercice = n;
    // NbRestant starts equal to NbExercice and drops by one for each free operation solved, as
    // cinqOperationsSansErreur checks.
    c.NbRestant = n;
    // The two lines and the bound of 9 set here reappear as sub-items 3 and 4 ("2", "9") of every
    // list row written from this state.
    c.NombreLignes = 2;
    c.ValeurMax = 9;
    return c;
}

// Solves one operation after `erreurs` wrong digits.
FinOperation resoudre(EtatArithmetique& c, int& nbReponse, int erreurs, int chiffres,
                      ListeImposee* liste = nullptr, const ReglesPlanche& regles = {}) {
    // NbErreur holds the current operation's errors only, so clearing it first makes each call
    // count exactly `erreurs` wrong digits.
    c.NbErreur = 0;
    // Each juger call judges 1 against 2, a mismatch, so each one adds one wrong digit.
    for (int i = 0; i < erreurs; ++i)
        juger(c, 1, 2);
    // `chiffres` is the number of digits answered; it is added to nbReponse, so five two-digit
    // operations end with nbReponse at 10.
    return terminerOperation(c, regles, nbReponse, chiffres, liste);
}
} // namespace

class TestIssueModele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void note_data();
    void note();
    void premiereNoteNulle_data();
    void premiereNoteNulle();
    void jugement();
    void messagesDOperation_data();
    void messagesDOperation();
    void resume_data();
    void resume();
    void cinqOperationsSansErreur();
    void exerciceRate_data();
    void exerciceRate();
    void listeImposeeTroisLignes();
    void listeImposeePlusLongueQueLExercice();
    void notesParModule_data();
    void notesParModule();
    void resumeListe_data();
    void resumeListe();
    void listeModele();
    void etatPartageParEtat();
};

// The expected marks all fit 20 minus E² over 2N with integer division: E=8, N=5 gives 64/10 = 6,
// so 14; E=20, N=10 gives 400/20 = 20, so 0. Marks go below zero, and up to E=3 every length keeps
// 20.
void TestIssueModele::note_data() {
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("n5");
    QTest::addColumn<int>("n10");
    QTest::addColumn<int>("n15");
    QTest::addColumn<int>("n20");
    for (int e = 0; e <= 3; ++e)
        QTest::addRow("E=%d", e) << e << 20 << 20 << 20 << 20;
    QTest::newRow("E=4") << 4 << 19 << 20 << 20 << 20;
    QTest::newRow("E=5") << 5 << 18 << 19 << 20 << 20;
    QTest::newRow("E=8") << 8 << 14 << 17 << 18 << 19;
    QTest::newRow("E=10") << 10 << 10 << 15 << 17 << 18;
    QTest::newRow("E=14") << 14 << 1 << 11 << 14 << 16;
    QTest::newRow("E=15") << 15 << -2 << 9 << 13 << 15;
    QTest::newRow("E=20") << 20 << -20 << 0 << 7 << 10;
}

void TestIssueModele::note() {
    QFETCH(int, e);
    QFETCH(int, n5);
    QFETCH(int, n10);
    QFETCH(int, n15);
    QFETCH(int, n20);
    QCOMPARE(Note(e, 5), n5);
    QCOMPARE(Note(e, 10), n10);
    QCOMPARE(Note(e, 15), n15);
    QCOMPARE(Note(e, 20), n20);
}

// Each row gives the smallest error count whose mark drops to zero or below: for N=20, 28 errors
// give 20 - 784/40 = 1 and 29 give 20 - 841/40 = -1.
void TestIssueModele::premiereNoteNulle_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("e");
    QTest::newRow("N=5") << 5 << 15;
    QTest::newRow("N=10") << 10 << 20;
    QTest::newRow("N=15") << 15 << 25;
    QTest::newRow("N=20") << 20 << 29;
}

void TestIssueModele::premiereNoteNulle() {
    QFETCH(int, n);
    QFETCH(int, e);
    QVERIFY(Note(e, n) <= 0);
    QVERIFY(Note(e - 1, n) > 0);
}

void TestIssueModele::jugement() {
    EtatArithmetique c = exercice(5);
    // juger returns whether the digit is right and counts a wrong one in NbErreur; a right one
    // leaves the count unchanged.
    QVERIFY(!juger(c, 3, 5));
    QCOMPARE(c.NbErreur, 1);
    QVERIFY(juger(c, 5, 5)); // one wrong then right: one error
    QCOMPARE(c.NbErreur, 1);
    QCOMPARE(c.TotalErreur, 0); // counted into the exercise only when solved
    // The fixed messages share the same two numbers after the text; only messageJuste takes the
    // board's rules, whose own messageJuste text replaces the default.
    QCOMPARE(messageIncorrect(), (MessagePlanche{"Incorrect!", 43, 22}));
    QCOMPARE(messageJuste({}), (MessagePlanche{"C'est bien!", 43, 22}));
    ReglesPlanche division;
    division.messageJuste = "C'est correct!";
    QCOMPARE(messageJuste(division).texte, QString("C'est correct!"));
    QCOMPARE(messageRecommence(), (MessagePlanche{"Recommence!", 43, 22}));
    QCOMPARE(messageContinue(), (MessagePlanche{"Continue!", 43, 22}));
}

// With no error the message height is the board's hautSansErreur, so it follows the rules (27 or
// 25); with any error it is 45 whatever the rules.
void TestIssueModele::messagesDOperation_data() {
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<int>("hautSansErreur");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("haut");
    QTest::newRow("aucune") << 0 << 27 << "Tu n'as fait\naucune erreur!!!" << 27.0;
    QTest::newRow("aucune, soustraction") << 0 << 25 << "Tu n'as fait\naucune erreur!!!" << 25.0;
    QTest::newRow("une") << 1 << 27 << "Tu as fait une erreur." << 45.0;
    QTest::newRow("trois") << 3 << 27 << "Tu as fait 3 erreurs" << 45.0;
}

void TestIssueModele::messagesDOperation() {
    QFETCH(int, erreurs);
    QFETCH(int, hautSansErreur);
    QFETCH(QString, texte);
    QFETCH(double, haut);
    ReglesPlanche r;
    r.hautSansErreur = hautSansErreur;
    const MessagePlanche m = messageOperation(r, erreurs);
    QCOMPARE(m.texte, texte);
    QCOMPARE(m.haut, haut);
    QCOMPARE(m.taille, 18.0);
}

// Both counts are spelled in words; zéro and une keep "erreur" singular while deux and vingt et
// une take the plural. Errors take the feminine (une, vingt et une) and answers the masculine
// (vingt et un).
void TestIssueModele::resume_data() {
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<int>("reponses");
    QTest::addColumn<QString>("texte");
    QTest::newRow("deux sur quinze") << 2 << 15 << "Tu as fait deux erreurs sur quinze";
    QTest::newRow("zero") << 0 << 10 << "Tu as fait zéro erreur sur dix";
    QTest::newRow("une") << 1 << 21 << "Tu as fait une erreur sur vingt et un";
    QTest::newRow("vingt et une") << 21 << 40 << "Tu as fait vingt et une erreurs sur quarante";
}

void TestIssueModele::resume() {
    QFETCH(int, erreurs);
    QFETCH(int, reponses);
    QFETCH(QString, texte);
    QCOMPARE(resumeExercice(erreurs, reponses), texte);
}

// Four operations leave the exercise running with the 'Nouveau' prompt and no status line; the
// fifth ends it with the mark, a different sound and the summary.
void TestIssueModele::cinqOperationsSansErreur() {
    EtatArithmetique c = exercice(5);
    int nbReponse = 0;
    for (int i = 1; i <= 4; ++i) {
        const FinOperation f = resoudre(c, nbReponse, 0, 2);
        QVERIFY(!f.finExercice);
        QCOMPARE(f.message.texte, QString("Tu n'as fait\naucune erreur!!!"));
        QCOMPARE(f.texte, QString("Clique sur le bouton 'Nouveau' pour l'exercice suivant."));
        QCOMPARE(f.son, QString("bravo.mp3"));
        QVERIFY(f.nouveauActif);
        QVERIFY(!f.statut);
        QCOMPARE(c.NbRestant, 5 - i);
    }
    const FinOperation f = resoudre(c, nbReponse, 0, 2);
    QVERIFY(f.finExercice);
    QCOMPARE(f.note, 20);
    QCOMPARE(f.message.texte, QString("Ta note est 20/20"));
    QCOMPARE(f.message.haut, 45.0);
    QCOMPARE(f.texte, QString("Clique sur le bouton 'Quitter' pour finir l'exercice."));
    QCOMPARE(f.son, QString("cgagne.mp3"));
    QVERIFY(!f.nouveauActif);
    // Five operations of two digits make 10 answers, spelled "dix" in the status.
    QCOMPARE(nbReponse, 10);
    QCOMPARE(f.statut.value_or(""), QString("Tu as fait zéro erreur sur dix"));
    // The division board writes no summary.
    EtatArithmetique d = exercice(1);
    ReglesPlanche division;
    division.resumeStatut = false;
    // nbReponse is carried over from above; only whether a status is produced is checked.
    QVERIFY(!resoudre(d, nbReponse, 0, 1, nullptr, division).statut);
}

// A mark below zero is stored as 0 and announced as ZERO: 15 errors over 5 operations give 20 -
// 225/10 = -2, stored 0, while 14 give 20 - 196/10 = 1.
void TestIssueModele::exerciceRate_data() {
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stockee");
    QTest::newRow("15 erreurs") << 15 << "Tu as ZERO!" << 0;
    QTest::newRow("14 erreurs") << 14 << "Ta note est 1/20" << 1;
    QTest::newRow("20 erreurs") << 20 << "Tu as ZERO!" << 0;
}

void TestIssueModele::exerciceRate() {
    QFETCH(int, erreurs);
    QFETCH(QString, message);
    QFETCH(int, stockee);
    EtatArithmetique c = exercice(5);
    int nbReponse = 0;
    // The errors spread over the five operations.
    FinOperation f;
    for (int i = 0; i < 5; ++i)
        f = resoudre(c, nbReponse, erreurs / 5 + (i < erreurs % 5 ? 1 : 0), 3);
    QCOMPARE(c.TotalErreur, erreurs);
    QVERIFY(f.finExercice);
    QCOMPARE(f.message.texte, message);
    QCOMPARE(f.noteStockee, stockee);
    QCOMPARE(f.note, Note(erreurs, 5));
    // Five operations of three digits make 15 answers; every error count here takes the plural, so
    // only the ends of the status are checked.
    QVERIFY(f.statut->startsWith("Tu as fait "));
    QVERIFY(f.statut->endsWith(" erreurs sur quinze"));
}

void TestIssueModele::listeImposeeTroisLignes() {
    ListeImposee liste;
    liste.ajouter("Addition", "45", "7");
    liste.ajouter("Addition", "305", "17");
    liste.ajouter("Soustraction", "9", "4");
    liste.selectionner(0);
    EtatArithmetique c = exercice(5);
    int nbReponse = 0;

    // After one error and two digits the nine sub-items hold the kind and two operands, then 2 and
    // 9 from the state, the row's errors 1, then 1, the row's answers 2, and 5. Sub-item 6 matches
    // the exercise's running error total, 1 here and 1 + 2 = 3 on the next row.
    FinOperation f = resoudre(c, nbReponse, 1, 2, &liste);
    QCOMPARE(liste.ligne(0), (QStringList{"Addition", "45", "7", "2", "9", "1", "1", "2", "5"}));
    QVERIFY(f.nouveauActif);
    QCOMPARE(f.legendeNouveau, QString("&Nouveau"));
    QVERIFY(f.quitVisible);
    QVERIFY(!f.derniereLigne);

    // selectionnerSuivante moves to the next row and returns false once the last row is selected,
    // as checked after the third row.
    QVERIFY(liste.selectionnerSuivante());
    f = resoudre(c, nbReponse, 2, 3, &liste);
    // Sub-item 7 holds this row's own answers (3), not the board's running count (5).
    QCOMPARE(liste.ligne(1), (QStringList{"Addition", "305", "17", "2", "9", "2", "3", "3", "5"}));
    QCOMPARE(nbReponse, 5);

    QVERIFY(liste.selectionnerSuivante());
    f = resoudre(c, nbReponse, 0, 1, &liste);
    // On the last row the 'Nouveau' button stays active but reads 'Quitter', and quitVisible turns
    // false.
    QVERIFY(f.derniereLigne);
    QVERIFY(f.nouveauActif);
    QCOMPARE(f.legendeNouveau, QString("Quitter"));
    QVERIFY(!f.quitVisible);
    QCOMPARE(f.texte, QString("Fin des exercices! Clique sur le bouton 'Quitter'"));
    QCOMPARE(f.son, QString("bravo.mp3"));
    QVERIFY(!liste.selectionnerSuivante());
    // The summary counts 3 rows, 1 + 2 + 0 = 3 errors and 2 + 3 + 1 = 6 answers.
    QCOMPARE(
        tv::resumeListe(liste, "Alice"),
        QString("Alice\n\nTu as effectué 3 opérations.\nTu as fait 3 erreurs sur 6 réponses."));
}

void TestIssueModele::listeImposeePlusLongueQueLExercice() {
    // The list is the exercise: seven rows on a board of five operations per
    // exercise never end it early, every row is written and the last one ends the
    // list.
    ListeImposee liste;
    for (int i = 0; i < 7; ++i)
        liste.ajouter("Addition", "1", "2");
    liste.selectionner(0);
    EtatArithmetique c = exercice(5);
    int nbReponse = 0;
    for (int i = 0; i < 7; ++i) {
        // Only row 2 takes errors (3), so the list ends at E=3 over N=7: 20 - 9/14 = 20.
        const FinOperation f = resoudre(c, nbReponse, i == 2 ? 3 : 0, 1, &liste);
        QVERIFY2(!f.finExercice, qPrintable(QString::number(i)));
        QCOMPARE(f.derniereLigne, i == 6);
        QVERIFY(f.nouveauActif);
        QVERIFY(liste.faite(i));
        QCOMPARE(liste.texte(i, ListeImposee::Reponses), QString("1"));
        liste.selectionnerSuivante();
    }
    QCOMPARE(c.NbRestant, 5); // the count of free exercises is left alone
    // One mark for the whole list: 3 errors over 7 operations.
    const QList<NoteModule> notes = notesListe(liste);
    QCOMPARE(notes.size(), 1);
    // The tuple reads as board code (1 for Addition), mark, stored mark, lines, answers, errors
    // and finished rows: seven one-digit rows make 7 answers.
    QCOMPARE(notes[0], (NoteModule{1, 20, 20, 2, 7, 3, 7}));
}

void TestIssueModele::notesParModule_data() {
    // Rows "kind;errors;answers;lines" each, "-" before a row not finished.
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QList<NoteModule>>("notes");
    QTest::addColumn<QString>("texte");
    // A row of kind '+' is marked with the Addition rows, and ':' below goes with Division. The
    // module's lines figure is 3, from rows of 2 and 3 lines.
    QTest::newRow("un module, liste courte")
        << QStringList{"Addition;0;3;2", "+;2;4;3"} << QList<NoteModule>{{1, 19, 19, 3, 7, 2, 2}}
        << "Addition : 19/20";
    QTest::newRow("trois modules melanges")
        << QStringList{"Addition;1;2;2", "Division;4;9;1", "Soustraction;0;2;2", "Addition;0;3;2",
                       ":;2;5;1"} // Division: E = 6 over N = 2 -> 20 - 36/4 = 11.
        << QList<NoteModule>{{1, 20, 20, 2, 5, 1, 2},
                             {4, 11, 11, 1, 14, 6, 2},
                             {2, 20, 20, 2, 2, 0, 1}}
        << "Addition : 20/20\nDivision : 11/20\nSoustraction : 20/20";
    // 9 errors over one operation give 20 - 81/2 = -20; the stored mark is clamped to 0, and the
    // text shows the stored one.
    QTest::newRow("note sous zero stockee a zero")
        << QStringList{"Multiplication;9;4;2"} << QList<NoteModule>{{3, -20, 0, 2, 4, 9, 1}}
        << "Multiplication : 0/20";
    // Stopped early: only the finished rows count; a row of no board is left out.
    QTest::newRow("rows not finished")
        << QStringList{"Addition;2;2;2", "-Addition;0;0;0", "-Division;0;0;0", "Inconnu;0;1;1"}
        << QList<NoteModule>{{1, 18, 18, 2, 2, 2, 1}} << "Addition : 18/20";
    // With no finished row there is no module and no text.
    QTest::newRow("nothing finished")
        << QStringList{"-Addition;0;0;0"} << QList<NoteModule>{} << "";
}

void TestIssueModele::notesParModule() {
    QFETCH(QStringList, lignes);
    QFETCH(QList<NoteModule>, notes);
    QFETCH(QString, texte);
    ListeImposee liste;
    // The row text is taken by value so that the leading '-' can be stripped without touching the
    // data list.
    for (QString l : lignes) {
        const bool faite = !l.startsWith('-');
        if (!faite) l.remove(0, 1);
        const QStringList c = l.split(';');
        // The fields go into the nine sub-items as kind, operands "1" and "1", lines, bound "9",
        // errors, "0", answers and "5"; ajouterLigne returns the new row's index.
        const int i = liste.ajouterLigne({c[0], "1", "1", c[3], "9", c[1], "0", c[2], "5"});
        if (faite) liste.marquerFaite(i);
    }
    QCOMPARE(notesListe(liste), notes);
    QCOMPARE(lignesNotes(notesListe(liste)), texte);
    // After vider no row counts as finished any more.
    liste.vider();
    QCOMPARE(liste.nombreFaites(), 0);
}

void TestIssueModele::resumeListe_data() {
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("erreurs");  // in the first row
    QTest::addColumn<int>("nonPosee"); // a row that could not be posed (-1: none)
    QTest::addColumn<QString>("texte");
    QTest::newRow("une ligne")
        << 1 << 0 << -1 << "P\n\nTu as effectué 1 opération.\nTu as fait 0 erreur sur 2 réponses.";
    QTest::newRow("deux lignes")
        << 2 << 1 << -1 << "P\n\nTu as effectué 2 opérations.\nTu as fait 1 erreur sur 4 réponses.";
    QTest::newRow("erreurs")
        << 2 << 5 << -1
        << "P\n\nTu as effectué 2 opérations.\nTu as fait 5 erreurs sur 4 réponses.";
    // Only the rows the pupil did count: a row that could not be posed is none
    // of hers, nor are its figures.
    QTest::newRow("une ligne non posée")
        << 3 << 0 << 1 << "P\n\nTu as effectué 2 opérations.\nTu as fait 0 erreur sur 4 réponses.";
    // Row 0 holds the 4 errors but is not finished, so they drop out: 1 operation and 0 errors
    // over the 2 answers of row 1.
    QTest::newRow("la première non posée")
        << 2 << 4 << 0 << "P\n\nTu as effectué 1 opération.\nTu as fait 0 erreur sur 2 réponses.";
}

void TestIssueModele::resumeListe() {
    QFETCH(int, lignes);
    QFETCH(int, erreurs);
    QFETCH(int, nonPosee);
    QFETCH(QString, texte);
    ListeImposee liste;
    for (int i = 0; i < lignes; ++i) {
        liste.ajouterLigne({"Addition", "1", "1", "2", "9", i == 0 ? QString::number(erreurs) : "0",
                            "0", "2", "5"});
        // The unmarked row stands for the one that could not be posed.
        if (i != nonPosee) liste.marquerFaite(i);
    }
    QCOMPARE(tv::resumeListe(liste, "P"), texte);
}

void TestIssueModele::listeModele() {
    ListeImposee l;
    QVERIFY(l.vide());
    // -1 means no row is selected, and moving on from there fails.
    QCOMPARE(l.selection(), -1);
    QVERIFY(!l.selectionnerSuivante());
    // ajouter builds a nine-item row whose last sub-item starts at "0".
    QCOMPARE(l.ajouter("Division", "1053", "9"), 0);
    QCOMPARE(l.ligne(0).size(), 9);
    QCOMPARE(l.texte(0, 8), QString("0"));
    // Reading past the items given, a missing row or column 9 yields a null string.
    QCOMPARE(l.ajouterLigne({"Addition", "2"}), 1);
    QCOMPARE(l.texte(1, 2), QString());
    QCOMPARE(l.texte(5, 1), QString());
    QCOMPARE(l.texte(0, 9), QString());
    // An index out of range leaves the selection at -1.
    l.selectionner(7);
    QCOMPARE(l.selection(), -1);
    l.selectionner(0);
    QVERIFY(!l.derniereSelectionnee());
    QVERIFY(l.selectionnerSuivante());
    QVERIFY(l.derniereSelectionnee());
    // setTexte writes by row and column; texteSelection reads that column of the selected row,
    // here row 1.
    l.setTexte(1, 5, "3");
    QCOMPARE(l.texteSelection(5), QString("3"));
    l.vider();
    QVERIFY(l.vide());
    QCOMPARE(l.selection(), -1);
}

void TestIssueModele::etatPartageParEtat() {
    Etat a, b;
    // Arithmetique hands out one EtatArithmetique per Etat: the same object on every call for a,
    // and a separate one at its defaults for b, whose ReponseEleve entries start as a single
    // space.
    Arithmetique(a).NbErreur = 3;
    QCOMPARE(&Arithmetique(a), &Arithmetique(a));
    QCOMPARE(Arithmetique(b).NbErreur, 0);
    QCOMPARE(Arithmetique(b).ReponseEleve[4], QString(" "));
}

// No widget is built here, so the GUI-less main and its core application are enough.
QTEST_GUILESS_MAIN(TestIssueModele)
#include "tst_outcome_modele.moc"
