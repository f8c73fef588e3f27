/*
 * Checks the operations list editor, ListeExercices, and the list file it shares with
 * ListeImposee. Typed text goes through valider, which returns a SaisieOperation whose status,
 * message and character position say why it was refused; only an accepted one adds or replaces an
 * entry, and valider is called after ouvrirAjout or ouvrirModification. The same kind rules are
 * reached through changerGenre, and the boards' own check, refusOperation, must give the editor's
 * message word for word. Files are semicolon-separated Windows-1252 lines ending in CRLF. Every
 * test that touches disk holds a test::Bac, whose chemin gives the paths, including the
 * operations.csv that cheminOperations, importerListe and chargerListeEval use.
 */
#include "Bac.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Operation.h"
#include "lists/model/ListeExercices.h"
#include "lists/model/ListeOperations.h"
#include "lists/model/SaisieOperation.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace tv;

// Registers EntreeOperation with the meta-type system so it can be a data column
// (addColumn<EntreeOperation>) and be read back with QFETCH in changementDeGenre.
Q_DECLARE_METATYPE(tv::EntreeOperation)

namespace {
// Returns the marker "<absent>" when the file cannot be opened, so a missing file never compares
// equal to an empty one; ligneEnregistree relies on this to tell an emptied file from a deleted
// one.
QByteArray lireOctets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}
// Opening with WriteOnly truncates any earlier content. A failed QVERIFY returns from this helper
// only, but the failure is still recorded for the running test. The QFile closes at scope end, so
// the bytes are on disk before the caller loads them.
void ecrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}
} // namespace

// The operations list file and the typing checks of the list editor.
class TestListeOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each *_data slot fills the rows that QtTest feeds, one at a time, to the slot of the same
    // name without the suffix.
    void saisie_data();
    void saisie();
    void modificationChangeLeGenre();
    void commandesDeLaListe();
    void changementDeGenre_data();
    void changementDeGenre();
    void commentaire_data();
    void commentaire();
    void allerRetour_data();
    void allerRetour();
    void lectureDesLignes_data();
    void lectureDesLignes();
    void ligneEnregistree();
    void fichierIllisible();
    void operationsDansLeDossierDuProgramme();
    void importRempliListeEtFichierStandard();
    void chargementPourEvaluation();
};

// position is the index of the offending character in the typed text, or -1 when no single
// character is at fault; nom, valeur1 and valeur2 are checked only for accepted rows.
void TestListeOperations::saisie_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("valeur1");
    QTest::addColumn<QString>("valeur2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");
    // Shared by every CaractereIncorrect row; the position column points at the bad character
    // instead.
    const QString car = "L'opération contient un caractère incorrect !\n"
                        "Les caractères admis sont les chiffres 0 à 9 et les signes +, -, * ou "
                        "x, : ou /.";
    // Appended after the chain quoted in « », so every Enchainement message names the refused text
    // itself.
    const QString ligne = " enchaîne plusieurs opérations.\nUne ligne de la liste ne contient "
                          "qu'une opération entre deux nombres, par exemple 12+34, 100-20, 5*3 "
                          "ou 12:4.";
    QTest::newRow("125:5") << "125:5" << int(SaisieOperation::Acceptee) << "Division"
                           << "125"
                           << "5"
                           << "" << -1;
    QTest::newRow("125/5") << "125/5" << int(SaisieOperation::Acceptee) << "Division"
                           << "125"
                           << "5"
                           << "" << -1;
    // The suggested dividend is the largest multiple of the divisor below the typed one: 124 / 5
    // gives 24, and 24 × 5 = 120.
    QTest::newRow("124:5") << "124:5" << int(SaisieOperation::DivisionNonEntiere) << ""
                           << ""
                           << ""
                           << "L'opération de division doit être entière !\n"
                              "Pour une division entière, le dividende pourrait être 120."
                           << -1;
    QTest::newRow("7:0") << "7:0" << int(SaisieOperation::DiviseurNul) << ""
                         << ""
                         << ""
                         << "Le diviseur doit être supérieur à zéro !" << -1;
    QTest::newRow("3-8") << "3-8" << int(SaisieOperation::SoustractionNegative) << ""
                         << ""
                         << ""
                         << "Cette soustraction n'est pas possible : 3 est plus petit que 8 !"
                         << -1;
    // The reason of the refusal is the negative result, named with its numbers.
    QTest::newRow("5-9") << "5-9" << int(SaisieOperation::SoustractionNegative) << ""
                         << ""
                         << ""
                         << "Cette soustraction n'est pas possible : 5 est plus petit que 9 !"
                         << -1;
    // Equal numbers give a result of zero, which is allowed; only a top number smaller than the
    // bottom one is refused.
    QTest::newRow("8-8") << "8-8" << int(SaisieOperation::Acceptee) << "Soustraction"
                         << "8"
                         << "8"
                         << "" << -1;
    // The signs teachers write are the list's own.
    QTest::newRow("12x3") << "12x3" << int(SaisieOperation::Acceptee) << "Multiplication"
                          << "12"
                          << "3"
                          << "" << -1;
    // Upper-case X is taken for multiplication as well as lower-case x.
    QTest::newRow("12X3") << "12X3" << int(SaisieOperation::Acceptee) << "Multiplication"
                          << "12"
                          << "3"
                          << "" << -1;
    // The × sign and the spaces around it are both accepted.
    QTest::newRow("12 × 3") << "12 × 3" << int(SaisieOperation::Acceptee) << "Multiplication"
                            << "12"
                            << "3"
                            << "" << -1;
    QTest::newRow("12÷3") << "12÷3" << int(SaisieOperation::Acceptee) << "Division"
                          << "12"
                          << "3"
                          << "" << -1;
    // The typographic minus sign U+2212 counts as the subtraction operator.
    QTest::newRow("12−5 (signe moins)")
        << "12−5" << int(SaisieOperation::Acceptee) << "Soustraction"
        << "12"
        << "5"
        << "" << -1;
    // A no-break space inside the number (1 250) is removed, giving "1250"; the narrow no-break
    // and thin spaces around the sign are ignored too.
    QTest::newRow("espaces fine et insécable")
        << "1\u00a0250\u202f+\u20093" << int(SaisieOperation::Acceptee) << "Addition"
        << "1250"
        << "3"
        << "" << -1;
    // 'a' sits at index 2 of "12a3", hence position 2.
    QTest::newRow("12a3") << "12a3" << int(SaisieOperation::CaractereIncorrect) << ""
                          << ""
                          << "" << car << 2;
    // Two operator signs in a row count as a chain, not as a bad character.
    QTest::newRow("12xx3") << "12xx3" << int(SaisieOperation::Enchainement) << ""
                           << ""
                           << ""
                           << "« 12xx3 »" + ligne << -1;
    // A chain is refused whole, never cut to its first two numbers.
    QTest::newRow("12+3+4") << "12+3+4" << int(SaisieOperation::Enchainement) << ""
                            << ""
                            << ""
                            << "« 12+3+4 »" + ligne << -1;
    // Chains are refused whatever the mix of operators.
    QTest::newRow("5*3+2") << "5*3+2" << int(SaisieOperation::Enchainement) << ""
                           << ""
                           << ""
                           << "« 5*3+2 »" + ligne << -1;
    QTest::newRow("100-20-5") << "100-20-5" << int(SaisieOperation::Enchainement) << ""
                              << ""
                              << ""
                              << "« 100-20-5 »" + ligne << -1;
    QTest::newRow("12:4:3") << "12:4:3" << int(SaisieOperation::Enchainement) << ""
                            << ""
                            << ""
                            << "« 12:4:3 »" + ligne << -1;
    QTest::newRow("8:2+1") << "8:2+1" << int(SaisieOperation::Enchainement) << ""
                           << ""
                           << ""
                           << "« 8:2+1 »" + ligne << -1;
    QTest::newRow("3*4-5") << "3*4-5" << int(SaisieOperation::Enchainement) << ""
                           << ""
                           << ""
                           << "« 3*4-5 »" + ligne << -1;
    // The surrounding spaces are dropped from the quoted text in the message: « 9+5-2 ».
    QTest::newRow("9+5-2") << " 9+5-2 " << int(SaisieOperation::Enchainement) << ""
                           << ""
                           << ""
                           << "« 9+5-2 »" + ligne << -1;
    QTest::newRow("8/3:2") << "8/3:2" << int(SaisieOperation::Enchainement) << ""
                           << ""
                           << ""
                           << "« 8/3:2 »" + ligne << -1;
    // A decimal point is a refused character at index 1; the list holds whole numbers only.
    QTest::newRow("1.5+2") << "1.5+2" << int(SaisieOperation::CaractereIncorrect) << ""
                           << ""
                           << "" << car << 1;
    QTest::newRow("3,2*4") << "3,2*4" << int(SaisieOperation::CaractereIncorrect) << ""
                           << ""
                           << "" << car << 1;
    // Leading zeros are dropped from the stored value: 007 is kept as "7".
    QTest::newRow("12 + 007") << "12 + 007" << int(SaisieOperation::Acceptee) << "Addition"
                              << "12"
                              << "7"
                              << "" << -1;
    // A lone number has its own status but no message text.
    QTest::newRow("45") << "45" << int(SaisieOperation::SansOperateur) << ""
                        << ""
                        << ""
                        << "" << -1;
    QTest::newRow("12*34") << "12*34" << int(SaisieOperation::Acceptee) << "Multiplication"
                           << "12"
                           << "34"
                           << "" << -1;
    // What no board can pose is refused at typing time, with the fault named, by
    // the rule the boards use.
    const QString negatif = "Les nombres d'une opération doivent être positifs : ";
    // A leading minus is read as the sign of the first number, so the refusal names -5 instead of
    // a missing first number.
    QTest::newRow("-5+3") << "-5+3" << int(SaisieOperation::NombreNegatif) << ""
                          << ""
                          << "" << negatif + "-5 est un nombre négatif !" << -1;
    // The first '-' is the operator and the second is the sign of 3.
    QTest::newRow("5--3") << "5--3" << int(SaisieOperation::NombreNegatif) << ""
                          << ""
                          << "" << negatif + "-3 est un nombre négatif !" << -1;
    // The minus sign of -2 is not taken for the operator: a division, refused.
    QTest::newRow("10:-2") << "10:-2" << int(SaisieOperation::NombreNegatif) << ""
                           << ""
                           << "" << negatif + "-2 est un nombre négatif !" << -1;
    // A zero dividend is refused by the board limits, not as a division by zero.
    QTest::newRow("0:5") << "0:5" << int(SaisieOperation::HorsPlanche) << ""
                         << ""
                         << ""
                         << "Cette division ne peut pas être posée : le dividende doit être un "
                            "nombre entier supérieur à zéro."
                         << -1;
    // 99999999999999999999 has 20 digits and is larger than any qint64 (at most 19 digits), yet
    // the answer is the five-digit limit message, not a parse failure.
    QTest::newRow("99999999999999999999+1")
        << "99999999999999999999+1" << int(SaisieOperation::HorsPlanche) << ""
        << ""
        << ""
        << "Une addition ne peut pas dépasser 5 chiffres à chaque nombre." << -1;
    // The message names which number is missing and the sign it hangs on.
    QTest::newRow("12+") << "12+" << int(SaisieOperation::NombreManquant) << ""
                         << ""
                         << ""
                         << "Il manque le second nombre de l'opération, après le signe + !" << -1;
    QTest::newRow("*7") << "*7" << int(SaisieOperation::NombreManquant) << ""
                        << ""
                        << ""
                        << "Il manque le premier nombre de l'opération, avant le signe * !" << -1;
    // With neither number present, both are reported missing around the sign.
    QTest::newRow("+") << "+" << int(SaisieOperation::NombreManquant) << ""
                       << ""
                       << ""
                       << "Il manque les deux nombres de l'opération, de part et d'autre du "
                          "signe + !"
                       << -1;
    // 123456 has six digits, one over the five allowed for a factor.
    QTest::newRow("123456*2") << "123456*2" << int(SaisieOperation::HorsPlanche) << ""
                              << ""
                              << ""
                              << "Une multiplication ne peut pas dépasser 5 chiffres à chaque "
                                 "facteur."
                              << -1;
    // Subtraction allows six digits per number; 1234567 has seven.
    QTest::newRow("1234567-1") << "1234567-1" << int(SaisieOperation::HorsPlanche) << ""
                               << ""
                               << ""
                               << "Une soustraction ne peut pas dépasser 6 chiffres à chaque "
                                  "nombre."
                               << -1;
    // 100000 : 2 gives a quotient of 50000, five digits, one more than the four the table takes.
    QTest::newRow("100000:2") << "100000:2" << int(SaisieOperation::HorsPlanche) << ""
                              << ""
                              << ""
                              << "Cette division ne peut pas être posée : elle est trop grande "
                                 "pour le tableau, qui ne prend pas plus de 4 chiffres au "
                                 "quotient."
                              << -1;
    // 99999 : 1 also has a five-digit quotient, so a small divisor alone can go over the limit.
    QTest::newRow("99999:1") << "99999:1" << int(SaisieOperation::HorsPlanche) << ""
                             << ""
                             << ""
                             << "Cette division ne peut pas être posée : elle est trop grande "
                                "pour le tableau, qui ne prend pas plus de 4 chiffres au "
                                "quotient."
                             << -1;
    // '=' is not an operator sign; it is refused at index 2.
    QTest::newRow("12=3") << "12=3" << int(SaisieOperation::CaractereIncorrect) << ""
                          << ""
                          << "" << car << 2;
    // At the limits, accepted.
    QTest::newRow("99999+99") << "99999+99" << int(SaisieOperation::Acceptee) << "Addition"
                              << "99999"
                              << "99"
                              << "" << -1;
    QTest::newRow("99999*99999") << "99999*99999" << int(SaisieOperation::Acceptee)
                                 << "Multiplication"
                                 << "99999"
                                 << "99999"
                                 << "" << -1;
    // 9999 × 9999 = 99980001, so the quotient is 9999, exactly four digits.
    QTest::newRow("99980001:9999")
        << "99980001:9999" << int(SaisieOperation::Acceptee) << "Division"
        << "99980001"
        << "9999"
        << "" << -1;
}

// Starts from one existing entry so an accepted operation must land after it, at index 1.
void TestListeOperations::saisie() {
    QFETCH(QString, texte);
    QFETCH(int, statut);
    QFETCH(QString, nom);
    QFETCH(QString, valeur1);
    QFETCH(QString, valeur2);
    QFETCH(QString, message);
    QFETCH(int, position);
    ListeExercices liste;
    liste.remplacer({{"Addition", "1", "2", ""}});
    liste.ouvrirAjout();
    // The comment is given with outer spaces; the stored entry must hold it trimmed to "Tables,
    // révision".
    const SaisieOperation s = liste.valider(texte, "  Tables, révision  ");
    QCOMPARE(int(s.statut), statut);
    QCOMPARE(s.message(), message);
    QCOMPARE(s.position, position);
    // The boards' own rule: the editor keeps what they pose and refuses, in their
    // words, what they would refuse.
    if (statut == SaisieOperation::Acceptee || statut == SaisieOperation::HorsPlanche)
        QCOMPARE(refusOperation(s.genre, s.gauche, s.droite), message);
    // Accepting appends, selects the new entry and marks the list modified.
    if (statut == SaisieOperation::Acceptee) {
        QCOMPARE(liste.nombre(), 2);
        QCOMPARE(liste.entree(1), (EntreeOperation{nom, valeur1, valeur2, "Tables, révision"}));
        QCOMPARE(liste.selection(), 1);
        QVERIFY(liste.modifiee());
    } else {
        // A refusal leaves the list as loaded by remplacer, which does not itself mark it
        // modified.
        QCOMPARE(liste.nombre(), 1);
        QVERIFY(!liste.modifiee());
    }
}

// ouvrirModification renders the selected entry back as typed text, and valider in that mode
// replaces the entry in place instead of appending.
void TestListeOperations::modificationChangeLeGenre() {
    ListeExercices liste;
    liste.remplacer({{"Addition", "5", "3", "avant"}, {"Division", "84", "7", ""}});
    liste.selectionner(0);
    QVERIFY(liste.ouvrirModification());
    QCOMPARE(liste.mode(), ListeExercices::Modification);
    QCOMPARE(liste.texteModification(), QString("5+3"));
    // Entering a different operator changes the entry's kind as well as its values.
    QVERIFY(liste.valider("9-4", "après").acceptee());
    QCOMPARE(liste.nombre(), 2);
    QCOMPARE(liste.entree(0), (EntreeOperation{"Soustraction", "9", "4", "après"}));
    // Kind numbers seen here: 1 addition, 2 subtraction, 3 multiplication, 4 division, 0 for a
    // name not recognised.
    QCOMPARE(liste.genre(0), 2);
    liste.selectionner(1);
    QVERIFY(liste.ouvrirModification());
    // A division is rendered with ':' rather than '/'.
    QCOMPARE(liste.texteModification(), QString("84:7"));
    // An entry without a name is not opened for modification.
    liste.remplacer({{"", "1", "2", ""}});
    // An empty name gives no kind to render, so ouvrirModification returns false.
    liste.selectionner(0);
    QVERIFY(!liste.ouvrirModification());
}

// The three entries differ by name form: full name, symbol and empty, with values 1, 2 and 3 to
// follow them as they move.
void TestListeOperations::commandesDeLaListe() {
    ListeExercices liste;
    liste.remplacer({{"Addition", "1", "1", ""}, {"+", "2", "2", ""}, {"", "3", "3", ""}});
    // Up and down keep the moved entry selected and stop at the ends.
    liste.selectionner(0);
    // The first entry cannot go up; monter returns false and nothing moves.
    QVERIFY(!liste.monter());
    // After descending, the order is +(2), Addition(1), empty(3) and the selection follows to
    // index 1.
    QVERIFY(liste.descendre());
    QCOMPARE(liste.selection(), 1);
    QCOMPARE(liste.entree(1).valeur1, QString("1"));
    QCOMPARE(liste.entree(0).valeur1, QString("2"));
    liste.selectionner(2);
    // The last entry cannot go down.
    QVERIFY(!liste.descendre());
    // Moving index 2 up gives +(2), empty(3), Addition(1).
    QVERIFY(liste.monter());
    QCOMPARE(liste.entree(1).valeur1, QString("3"));
    // A symbol shows its kind's icon and keeps its text.
    QCOMPARE(liste.genre(0), 1);
    QCOMPARE(liste.entree(0).nom, QString("+"));
    // A kind button renames an entry whose values its kind accepts.
    liste.selectionner(0);
    // 2 : 2 divides evenly, so the change is accepted and the symbol "+" is replaced by the full
    // name "Division".
    QVERIFY(liste.changerGenre(4).acceptee());
    QCOMPARE(liste.entree(0).nom, QString("Division"));
    // Renaming an empty name in place starts from "Sélected".
    liste.debutRenommage(1);
    // Index 1 holds the entry with an empty name; the named entry at index 0 keeps its name.
    QCOMPARE(liste.entree(1).nom, QString("Sélected"));
    liste.debutRenommage(0);
    QCOMPARE(liste.entree(0).nom, QString("Division"));
    // Cutting, like every change, marks the list modified.
    QVERIFY(liste.supprimer());
    QCOMPARE(liste.nombre(), 2);
    QVERIFY(liste.modifiee());
    // With no selection, both supprimer and changerGenre refuse; changerGenre reports it through a
    // non-accepted SaisieOperation.
    liste.selectionner(-1);
    QVERIFY(!liste.supprimer());
    QVERIFY(!liste.changerGenre(1).acceptee());
}

// avant is the selected entry, genre the target kind and apres what the entry must be afterwards;
// a refused change must leave the entry, its name and comment untouched.
void TestListeOperations::changementDeGenre_data() {
    QTest::addColumn<EntreeOperation>("avant");
    QTest::addColumn<int>("genre");
    QTest::addColumn<EntreeOperation>("apres");
    QTest::addColumn<QString>("message");
    const EntreeOperation a38{"Addition", "3", "8", "c"};
    // 3 - 8 would be negative, so the entry stays an addition.
    QTest::newRow("3+8 en soustraction") << a38 << 2 << a38
                                         << "Cette soustraction n'est pas possible : 3 est plus "
                                            "petit que 8 !";
    // An accepted change keeps the values and the comment "c", changing only the name.
    QTest::newRow("3+8 en multiplication")
        << a38 << 3 << EntreeOperation{"Multiplication", "3", "8", "c"} << "";
    // 7 : 2 is not whole; 3 × 2 = 6 is suggested and the symbol name "+" stays.
    QTest::newRow("7+2 en division")
        << EntreeOperation{"+", "7", "2", ""} << 4 << EntreeOperation{"+", "7", "2", ""}
        << "L'opération de division doit être entière !\n"
           "Pour une division entière, le dividende pourrait être 6.";
    QTest::newRow("12-4 en division") << EntreeOperation{"Soustraction", "12", "4", ""} << 4
                                      << EntreeOperation{"Division", "12", "4", ""} << "";
    // Values read from a file may carry spaces and zeros; an accepted change stores them cleaned,
    // " 007" becoming "7", so the entry counts as modified.
    QTest::newRow("valeurs lues d'un fichier")
        << EntreeOperation{"Addition", " 007", "5 ", ""} << 2
        << EntreeOperation{"Soustraction", "7", "5", ""} << "";
    // The missing-number message names the target kind's sign, '*', not the entry's current one.
    QTest::newRow("valeur manquante") << EntreeOperation{"Addition", "12", "", ""} << 3
                                      << EntreeOperation{"Addition", "12", "", ""}
                                      << "Il manque le second nombre de l'opération, après le "
                                         "signe * !";
    // The multiplication limit applies even though 123456 is within the subtraction limit.
    QTest::newRow("trop grande pour la multiplication")
        << EntreeOperation{"Addition", "123456", "2", ""} << 3
        << EntreeOperation{"Addition", "123456", "2", ""}
        << "Une multiplication ne peut pas dépasser 5 chiffres à chaque facteur.";
}

// The division at index 0 is a neighbour that must never change; only the selected entry at index
// 1 may.
void TestListeOperations::changementDeGenre() {
    QFETCH(EntreeOperation, avant);
    QFETCH(int, genre);
    QFETCH(EntreeOperation, apres);
    QFETCH(QString, message);
    ListeExercices liste;
    liste.remplacer({{"Division", "84", "7", ""}, avant});
    liste.selectionner(1);
    const SaisieOperation s = liste.changerGenre(genre);
    QCOMPARE(s.message(), message);
    QCOMPARE(liste.entree(1), apres);
    QCOMPARE(liste.entree(0), (EntreeOperation{"Division", "84", "7", ""}));
    // The list is marked modified exactly when the entry changed, so a refusal such as 3+8 into a
    // subtraction leaves it unmodified.
    QCOMPARE(liste.modifiee(), !(apres == avant));
}

// garde is the comment as it comes back from the file; position is the index of the first
// character the file cannot hold.
void TestListeOperations::commentaire_data() {
    QTest::addColumn<QString>("commentaire");
    QTest::addColumn<QString>("garde");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");
    // ';' is at index 7, after "retenue". Each refused character is listed once, in order of first
    // appearance, so the second ĉ adds nothing; € is in Windows-1252 and is not listed. Several
    // characters make the message plural.
    QTest::newRow("point-virgule et hors Windows-1252")
        << "retenue; colonne ĉ ✓ € ĉ"
        << ""
        << "Le commentaire contient « ; », « ĉ » et « ✓ », que le fichier de la liste ne "
           "peut pas garder.\nRemplacez-les ou enlevez-les."
        << 7;
    // "Révision" has eight letters and a space, so ✓ is at index 9; one character makes the
    // message singular.
    QTest::newRow("un seul") << "Révision ✓"
                             << ""
                             << "Le commentaire contient « ✓ », que le fichier de la liste ne "
                                "peut pas garder.\nRemplacez-le ou enlevez-le."
                             << 9;
    // The emoji lies outside the basic plane and takes two UTF-16 units; position 6 points at the
    // first.
    QTest::newRow("hors du plan de base") << "bravo \U0001F600"
                                          << ""
                                          << "Le commentaire contient « \U0001F600 », que le "
                                             "fichier de la liste ne peut pas garder.\n"
                                             "Remplacez-le ou enlevez-le."
                                          << 6;
    // Outer spaces are trimmed; É, œ and € all exist in Windows-1252 and survive.
    QTest::newRow("accents et euro") << " Élève, œuf : 5 € "
                                     << "Élève, œuf : 5 €"
                                     << "" << -1;
    // The narrow no-break space U+202F is not in Windows-1252 and comes back as the ordinary
    // no-break space U+00A0.
    QTest::newRow("espace fine") << "5\u202f€ et 10\u00a0%"
                                 << "5\u00a0€ et 10\u00a0%"
                                 << "" << -1;
}

// A refused comment adds no entry; an accepted one is saved and loaded again to prove the file
// keeps it.
void TestListeOperations::commentaire() {
    QFETCH(QString, commentaire);
    QFETCH(QString, garde);
    QFETCH(QString, message);
    QFETCH(int, position);
    test::Bac bac;
    ListeExercices liste;
    liste.ouvrirAjout();
    const SaisieOperation s = liste.valider("12+3", commentaire);
    QCOMPARE(s.message(), message);
    QCOMPARE(s.position, position);
    if (!message.isEmpty()) {
        QCOMPARE(liste.nombre(), 0);
        return;
    }
    // What is accepted comes back whole from the file.
    const QString chemin = bac.chemin("liste.csv");
    // Saving to the Bac's folder must succeed before reading it back into a second list.
    QVERIFY(liste.enregistrer(chemin));
    ListeExercices relue;
    QVERIFY(relue.charger(chemin));
    QCOMPARE(relue.entree(0), (EntreeOperation{"Addition", "12", "3", garde}));
}

// relu is the comment after a save and a load with a second list.
void TestListeOperations::allerRetour_data() {
    QTest::addColumn<QString>("commentaire");
    QTest::addColumn<QString>("relu");
    QTest::newRow("virgules") << "Tables de 5, de 10, révision"
                              << "Tables de 5, de 10, révision";
    // ';' separates fields in the file, so a comment loses it on saving instead of splitting the
    // line.
    QTest::newRow("point-virgule perdu") << "avant;après"
                                         << "avantaprès";
    QTest::newRow("vide") << ""
                          << "";
    QTest::newRow("accents et euro") << "Élève €"
                                     << "Élève €";
}

// The second entry with comment "x" checks that the first comment did not spill into the next
// line.
void TestListeOperations::allerRetour() {
    QFETCH(QString, commentaire);
    QFETCH(QString, relu);
    test::Bac bac;
    ListeExercices liste;
    liste.remplacer({{"Division", "125", "5", commentaire}, {"Addition", "12", "7", "x"}});
    const QString chemin = bac.chemin("liste.csv");
    QVERIFY(liste.enregistrer(chemin));
    ListeExercices autre;
    QVERIFY(autre.charger(chemin));
    QCOMPARE(autre.nombre(), 2);
    QCOMPARE(autre.entree(0), (EntreeOperation{"Division", "125", "5", relu}));
    QCOMPARE(autre.entree(1), (EntreeOperation{"Addition", "12", "7", "x"}));
    // A freshly loaded list has no unsaved change.
    QVERIFY(!autre.modifiee());
}

// octets are the raw file bytes; premiere is the first entry's four fields, genre its kind and
// lignes the number of entries read.
void TestListeOperations::lectureDesLignes_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("premiere");
    QTest::addColumn<int>("genre");
    QTest::addColumn<int>("lignes");
    // A line with three fields gives an empty comment.
    QTest::newRow("trois champs") << QByteArray("Division;84;7\r\n")
                                  << QStringList{"Division", "84", "7", ""} << 4 << 1;
    // The ':' symbol is read as a division, kind 4, and the name kept as written.
    QTest::newRow("deux-points") << QByteArray(":;84;7;x\r\nAddition;1;2;\r\n")
                                 << QStringList{":", "84", "7", "x"} << 4 << 2;
    // Fields are kept with their spaces, so " Addition " is not recognised and gets kind 0.
    QTest::newRow("rien n'est rogné") << QByteArray(" Addition ; 12;3 ; com \r\n")
                                      << QStringList{" Addition ", " 12", "3 ", " com "} << 0 << 1;
    QTest::newRow("nom inconnu") << QByteArray("Racine;9;3;\r\n")
                                 << QStringList{"Racine", "9", "3", ""} << 0 << 1;
    // Bytes are decoded as Windows-1252: 0xE9 is é and 0x80 is €.
    QTest::newRow("windows-1252") << QByteArray("*;6;7;\xe9t\xe9 \x80\r\n")
                                  << QStringList{"*", "6", "7", "été €"} << 3 << 1;
    // A last line without its line end is still read, giving two entries.
    QTest::newRow("sans fin de ligne")
        << QByteArray("-;9;4;a\r\n/;8;2;b") << QStringList{"-", "9", "4", "a"} << 2 << 2;
    // Bare LF line ends are accepted as well as CRLF.
    QTest::newRow("fins LF") << QByteArray("+;1;2;a\n+;3;4;b\n") << QStringList{"+", "1", "2", "a"}
                             << 1 << 2;
}

void TestListeOperations::lectureDesLignes() {
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, premiere);
    QFETCH(int, genre);
    QFETCH(int, lignes);
    test::Bac bac;
    ecrireOctets(bac.chemin("l.csv"), octets);
    ListeExercices liste;
    QVERIFY(liste.charger(bac.chemin("l.csv")));
    QCOMPARE(liste.nombre(), lignes);
    const EntreeOperation& e = liste.entree(0);
    QCOMPARE((QStringList{e.nom, e.valeur1, e.valeur2, e.commentaire}), premiere);
    QCOMPARE(liste.genre(0), genre);
}

// The saved bytes show the file format: four fields joined by ';', an empty comment still followed
// by its ';', CRLF after every line, and é written as the single byte 0xE9.
void TestListeOperations::ligneEnregistree() {
    test::Bac bac;
    ListeExercices liste;
    liste.ouvrirAjout();
    // One ouvrirAjout serves both entries: after an acceptance the next valider adds again without
    // reopening.
    QVERIFY(liste.valider("125:5", "").acceptee());
    QVERIFY(liste.valider("7+8", "été").acceptee());
    QVERIFY(liste.modifiee());
    QVERIFY(liste.enregistrer(bac.chemin("s.csv")));
    // Saving clears the modified flag.
    QVERIFY(!liste.modifiee());
    QCOMPARE(lireOctets(bac.chemin("s.csv")),
             QByteArray("Division;125;5;\r\nAddition;7;8;\xe9t\xe9\r\n"));
    // Emptying keeps the file, with no content.
    QVERIFY(liste.effacer(bac.chemin("s.csv")));
    // effacer empties the list and truncates the file.
    QCOMPARE(liste.nombre(), 0);
    // An empty QByteArray, not "<absent>", shows that the file still exists.
    QCOMPARE(lireOctets(bac.chemin("s.csv")), QByteArray());
}

// A failed load leaves the list as it was, still one entry.
void TestListeOperations::fichierIllisible() {
    test::Bac bac;
    ListeExercices liste;
    liste.remplacer({{"Addition", "1", "2", ""}});
    QVERIFY(!liste.charger(bac.chemin("absent.csv")));
    QCOMPARE(liste.nombre(), 1);
    // A folder in the way of the file: the save fails and says so.
    QVERIFY(QDir().mkpath(bac.chemin("dossier.csv")));
    QVERIFY(!liste.enregistrer(bac.chemin("dossier.csv")));
    // A missing parent folder is not created, so this save fails too.
    QVERIFY(!liste.enregistrer(bac.chemin("manque/l.csv")));
}

// The current directory is moved elsewhere before cheminOperations is called, so its answer cannot
// depend on it.
void TestListeOperations::operationsDansLeDossierDuProgramme() {
    test::Bac bac;
    const QString avant = QDir::currentPath();
    QTemporaryDir ailleurs;
    QDir::setCurrent(ailleurs.path());
    const QString chemin = cheminOperations();
    // Restored before the temporary folder is removed at scope end, so later tests do not run
    // inside a deleted directory.
    QDir::setCurrent(avant);
    // Absolute paths are compared so relative and absolute spellings of the same place match.
    QCOMPARE(QFileInfo(chemin).absoluteFilePath(),
             QFileInfo(bac.chemin("operations.csv")).absoluteFilePath());
}

// Importing replaces the list's content, here dropping the earlier subtraction, resets the
// selection to 0 and writes the rows to operations.csv.
void TestListeOperations::importRempliListeEtFichierStandard() {
    test::Bac bac;
    ecrireOctets(bac.chemin("import.csv"), "Addition;12;7;deux lignes\r\n:;84;7\r\n");
    ListeImposee liste;
    liste.ajouter("Soustraction", "9", "1");
    QVERIFY(importerListe(bac.chemin("import.csv"), liste));
    QCOMPARE(liste.nombre(), 2);
    // ListeImposee rows hold more than four columns; only the first four come from the file.
    QCOMPARE(liste.ligne(0).mid(0, 4), (QStringList{"Addition", "12", "7", "deux lignes"}));
    QCOMPARE(liste.ligne(1).mid(0, 4), (QStringList{":", "84", "7", ""}));
    QCOMPARE(liste.selection(), 0);
    // The copy is rewritten in full form: the three-field line gains its empty comment and
    // trailing ';'.
    QCOMPARE(lireOctets(bac.chemin("operations.csv")),
             QByteArray("Addition;12;7;deux lignes\r\n:;84;7;\r\n"));
    // An unreadable file changes nothing.
    QVERIFY(!importerListe(bac.chemin("absent.csv"), liste));
    // A failed import keeps the two imported entries.
    QCOMPARE(liste.nombre(), 2);
}

// chargerListeEval reads operations.csv from the same place cheminOperations names, inside the
// Bac's folder.
void TestListeOperations::chargementPourEvaluation() {
    test::Bac bac;
    ListeImposee liste;
    liste.ajouter("Addition", "1", "1");
    // Without the file the list stays as it was.
    QVERIFY(!chargerListeEval(liste));
    QCOMPARE(liste.nombre(), 1);
    // Written directly, without importerListe, so only chargerListeEval fills the list.
    ecrireOctets(bac.chemin("operations.csv"), "Division;125;5;com\r\nAddition;3;4;\r\n");
    QVERIFY(chargerListeEval(liste));
    QCOMPARE(liste.nombre(), 2);
    // Each row becomes nine columns, the name, the two values and six "0" fields; the file's
    // comment "com" is not carried over.
    QCOMPARE(liste.ligne(0), (QStringList{"Division", "125", "5", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(liste.selection(), 0);
}

// Runs with a QCoreApplication and no widgets, since only the list models and files are exercised.
QTEST_GUILESS_MAIN(TestListeOperations)
#include "tst_liste_operations.moc"
