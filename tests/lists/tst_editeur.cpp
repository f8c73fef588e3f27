/*
 * Drives the operation-list editor window frmExercices by calling its handlers directly, and
 * checks its toolbar, its list view, the error messages of its entry panel, the file
 * operations.csv it reads and writes, and the questions it asks. Each test builds a fresh
 * test::Bac, whose chemin() gives the paths the window uses, then an Etat and the window. When a
 * DialoguesScriptes is created before the window, it records every message and file dialog and
 * answers them from its reponses and textes queues. Files are seeded through ecrireOctets and
 * compared byte for byte through lireOctets.
 */
#include "Bac.h"
#include "arithmetic/frmTemp.h"
#include "core/Etat.h"
#include "lists/CommandesListes.h"
#include "lists/frmExercices.h"
#include "platform/Dialogues.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using namespace tv;

namespace {
// Reads a whole file. A file that cannot be opened yields the marker "<absent>", so a test can
// tell a missing file from an emptied one, which gives QByteArray().
QByteArray lireOctets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}
// Replaces the file's content. A failed open is silent, so a seed that could not be written only
// shows up in the assertions that follow.
void ecrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly)) f.write(octets);
}
} // namespace

// The list editor window driven through its event handlers.
class TestEditeur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barreOutils();
    void ouvertureChargeLaListeStandard();
    // QtTest runs saisieRefuseeAfficheLeMessage once per row declared here, fetching the columns
    // by name.
    void saisieRefuseeAfficheLeMessage_data();
    void saisieRefuseeAfficheLeMessage();
    void ajoutPuisModification();
    void genreEtCommentaireRefuses();
    void ouvrirAttendQueLaListeSoitEnregistree();
    void enregistrerSousListeVide();
    void supprimerVideLeFichier();
    void fermetureDemandeSiModifiee_data();
    void fermetureDemandeSiModifiee();
    void importDuMenu();
};

// Separators are skipped, so the thirteen tags are compared in toolbar order whatever the grouping
// of the buttons.
void TestEditeur::barreOutils() {
    test::Bac bac;
    Etat etat;
    frmExercices w(etat);
    QStringList tags;
    for (QAction* a : w.Toolbar1->actions())
        if (!a->isSeparator()) tags << a->property("tag").toString();
    QCOMPARE(tags, (QStringList{"Nouveau", "Couper", "Ouvrir", "Enregistrer", "EnregistrerSous",
                                "Supprimer", "Addition", "Soustraction", "Multiplication",
                                "Division", "Propriété", "Haut", "Bas"}));
    QCOMPARE(w.bouton("Enregistrer")->toolTip(),
             QString("Enregistrer la liste des opérations de calcul dans \"operations.csv\""));
    // Hovering a button shows its hint; moving over the list clears it.
    w.bouton("Haut")->hover();
    QCOMPARE(w.StatusBar1_Panel1->text(), QString("Déplacer l'opération vers le haut"));
    // A synthetic move with no button held, sent straight to the list's viewport, is enough to
    // clear the hint; no real cursor is needed.
    QMouseEvent bouge(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w.ListView1->viewport(), &bouge);
    QCOMPARE(w.StatusBar1_Panel1->text(), QString());
    QCOMPARE(w.windowTitle(), QString("Définition des opérations"));
}

void TestEditeur::ouvertureChargeLaListeStandard() {
    test::Bac bac;
    // Three rows are seeded: a kind name, the ':' symbol with a comment, and an unknown word. The
    // window loads them in its constructor.
    ecrireOctets(bac.chemin("operations.csv"), "Division;125;5;\r\n:;84;7;x\r\nRacine;9;3;\r\n");
    Etat etat;
    frmExercices w(etat);
    QCOMPARE(w.ListView1->topLevelItemCount(), 3);
    QCOMPARE(w.ListView1->topLevelItem(1)->text(0), QString(":"));
    QCOMPARE(w.ListView1->topLevelItem(1)->text(3), QString("x"));
    // The ':' row gets an icon although its text is kept as typed, while the unknown "Racine" row
    // gets none. Loading alone must leave the list unmodified.
    QVERIFY(!w.ListView1->topLevelItem(1)->icon(0).isNull());
    QVERIFY(w.ListView1->topLevelItem(2)->icon(0).isNull());
    QVERIFY(!w.liste().modifiee());
}

// Each row gives the typed text, the start of the expected error message and the part of the text
// the window must leave selected. An empty choisi means nothing is selected.
void TestEditeur::saisieRefuseeAfficheLeMessage_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("choisi");
    QTest::newRow("caractère") << "12a3"
                               << "L'opération contient un caractère incorrect !"
                               << "a";
    QTest::newRow("enchaînement") << "12+3+4"
                                  << "« 12+3+4 » enchaîne plusieurs opérations."
                                  << "";
    QTest::newRow("division") << "124:5"
                              << "L'opération de division doit être entière !"
                              << "";
    QTest::newRow("zéro") << "7:0"
                          << "Le diviseur doit être supérieur à zéro !"
                          << "";
    QTest::newRow("soustraction") << "3-8"
                                  << "Cette soustraction n'est pas possible : 3 est plus petit "
                                     "que 8 !"
                                  << "";
}

// Nouveau must open the panel first, because Ajouter_clicked reads the Operation box. A refused
// text raises exactly one error, adds nothing and keeps the panel open for correction.
void TestEditeur::saisieRefuseeAfficheLeMessage() {
    QFETCH(QString, texte);
    QFETCH(QString, debut);
    QFETCH(QString, choisi);
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmExercices w(etat);
    w.Toolbar1_ButtonClick("Nouveau");
    QVERIFY(w.panneauVisible());
    w.Operation->setText(texte);
    w.Ajouter_clicked();
    QCOMPARE(dlg.nombreMessages(), 1);
    QVERIFY2(dlg.dernier()->texte.startsWith(debut), qPrintable(dlg.dernier()->texte));
    QCOMPARE(dlg.dernier()->icone, Dialogues::Erreur);
    QCOMPARE(w.Operation->selectedText(), choisi);
    QCOMPARE(w.liste().nombre(), 0);
    QVERIFY(w.panneauVisible());
}

void TestEditeur::ajoutPuisModification() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmExercices w(etat);
    w.Toolbar1_ButtonClick("Nouveau");
    QCOMPARE(w.Ajouter->text(), QString("&Ajouter"));
    w.Objectif->setText("Révision");
    // "45" is ignored, so only two rows exist. The comment in Objectif survives each add and is
    // attached to both rows.
    for (const char* t : {"5+3", "45", "125/5"}) {
        w.Operation->setText(t);
        w.Ajouter_clicked();
    }
    // "45" has no operator: nothing said, nothing added, the text stays.
    QCOMPARE(dlg.nombreMessages(), 0);
    QCOMPARE(w.liste().nombre(), 2);
    QVERIFY(w.panneauVisible());
    QCOMPARE(w.Objectif->text(), QString("Révision"));
    // "125/5" is stored under the kind name "Division"; the fourth column carries the comment.
    QCOMPARE(w.ListView1->topLevelItem(1)->text(0), QString("Division"));
    QCOMPARE(w.ListView1->topLevelItem(1)->text(3), QString("Révision"));
    w.Annuler_clicked();
    QVERIFY(!w.panneauVisible());

    // Modify the first entry from the list.
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    // The double-click switches the panel button to "&Modifier" and preloads the row's text fully
    // selected, so typing replaces it.
    w.ListView1_DblClick();
    QCOMPARE(w.Ajouter->text(), QString("&Modifier"));
    QCOMPARE(w.Operation->text(), QString("5+3"));
    QCOMPARE(w.Operation->selectedText(), QString("5+3"));
    w.Operation->setText("9-4");
    // A modification closes the panel and replaces row 0 in place: "9-4" becomes Soustraction with
    // operands 9 and 4, and the count stays 2.
    w.Ajouter_clicked();
    QVERIFY(!w.panneauVisible());
    QCOMPARE(w.liste().nombre(), 2);
    QCOMPARE(w.ListView1->topLevelItem(0)->text(0), QString("Soustraction"));
    QCOMPARE(w.ListView1->topLevelItem(0)->text(1), QString("9"));
    QCOMPARE(w.ListView1->topLevelItem(0)->text(2), QString("4"));

    // Kind buttons and moves act on the selected entry.
    w.Toolbar1_ButtonClick("Multiplication");
    QCOMPARE(w.ListView1->topLevelItem(0)->text(0), QString("Multiplication"));
    // Bas moves the selected row down and the selection follows it. The list is now Division then
    // Multiplication, which is the order the file receives.
    w.Toolbar1_ButtonClick("Bas");
    QCOMPARE(w.ListView1->topLevelItem(1)->text(0), QString("Multiplication"));
    QCOMPARE(w.ListView1->currentItem(), w.ListView1->topLevelItem(1));
    w.Toolbar1_ButtonClick("Enregistrer");
    // One line per row, kind;first;second;comment, each ended by CR LF. The Multiplication row
    // keeps the operands from the modification.
    QCOMPARE(lireOctets(bac.chemin("operations.csv")),
             QByteArray("Division;125;5;R\xe9vision\r\nMultiplication;9;4;R\xe9vision\r\n"));
}

void TestEditeur::genreEtCommentaireRefuses() {
    test::Bac bac;
    ecrireOctets(bac.chemin("operations.csv"), "Addition;3;8;\r\n");
    DialoguesScriptes dlg;
    Etat etat;
    frmExercices w(etat);
    // A kind button that would make 3 + 8 a subtraction says why and changes nothing.
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
    w.Toolbar1_ButtonClick("Soustraction");
    QCOMPARE(dlg.nombreMessages(), 1);
    QCOMPARE(dlg.dernier()->texte,
             QString("Cette soustraction n'est pas possible : 3 est plus petit que 8 !"));
    QCOMPARE(w.ListView1->topLevelItem(0)->text(0), QString("Addition"));
    QCOMPARE(w.ListView1->topLevelItem(0)->text(1), QString("3"));
    // The refusal also leaves the modified flag clear.
    QVERIFY(!w.liste().modifiee());
    // A comment the file cannot keep is shown selected in its box.
    w.Toolbar1_ButtonClick("Nouveau");
    w.Operation->setText("5+4");
    w.Objectif->setText("colonne ĉ");
    w.Ajouter_clicked();
    // The count of two includes the earlier kind refusal. The operation text stays typed, and the
    // list keeps only its loaded row.
    QCOMPARE(dlg.nombreMessages(), 2);
    QVERIFY2(dlg.dernier()->texte.startsWith("Le commentaire contient « ĉ »"),
             qPrintable(dlg.dernier()->texte));
    QCOMPARE(w.Objectif->selectedText(), QString("ĉ"));
    QCOMPARE(w.Operation->text(), QString("5+4"));
    QCOMPARE(w.liste().nombre(), 1);
}

// With an unsaved addition, Ouvrir shows no file dialog and keeps the list. After Enregistrer, the
// same command shows the dialog and loads the three rows of autre.csv.
void TestEditeur::ouvrirAttendQueLaListeSoitEnregistree() {
    test::Bac bac;
    ecrireOctets(bac.chemin("autre.csv"), "Addition;1;2;\r\nAddition;3;4;\r\nAddition;5;6;\r\n");
    DialoguesScriptes dlg;
    Etat etat;
    frmExercices w(etat);
    w.Toolbar1_ButtonClick("Nouveau");
    w.Operation->setText("2*3");
    w.Ajouter_clicked();
    w.Annuler_clicked();
    // The path is queued before the first Ouvrir. That attempt opens no dialog, so the path is
    // still queued for the second one.
    dlg.textes << bac.chemin("autre.csv");
    w.Toolbar1_ButtonClick("Ouvrir");
    QCOMPARE(dlg.vus.size(), 0);
    QCOMPARE(w.liste().nombre(), 1);
    w.Toolbar1_ButtonClick("Enregistrer");
    w.Toolbar1_ButtonClick("Ouvrir");
    QCOMPARE(dlg.vus.size(), 1);
    QCOMPARE(dlg.vus[0].titre, QString("Ouvrir ..."));
    QCOMPARE(dlg.vus[0].filtre, QString("Opérations CSV (*.csv)"));
    QCOMPARE(w.ListView1->topLevelItemCount(), 3);
}

void TestEditeur::enregistrerSousListeVide() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmExercices w(etat);
    // Save-as on an empty list is refused with an error titled "Erreur ..." before any file dialog
    // opens.
    w.Toolbar1_ButtonClick("EnregistrerSous");
    QCOMPARE(dlg.nombreMessages(), 1);
    QCOMPARE(dlg.dernier()->texte, QString("La liste est vide !"));
    QCOMPARE(dlg.dernier()->titre, QString("Erreur ..."));
    w.Toolbar1_ButtonClick("Nouveau");
    w.Operation->setText("6*7");
    w.Ajouter_clicked();
    dlg.textes << bac.chemin("copie.csv");
    w.Toolbar1_ButtonClick("EnregistrerSous");
    QCOMPARE(dlg.dernier()->titre, QString("Enregistrer sous ..."));
    // "6*7" is stored as Multiplication. The empty comment field is still followed by its
    // separator, and the list then counts as saved.
    QCOMPARE(lireOctets(bac.chemin("copie.csv")), QByteArray("Multiplication;6;7;\r\n"));
    QVERIFY(!w.liste().modifiee());
}

void TestEditeur::supprimerVideLeFichier() {
    test::Bac bac;
    ecrireOctets(bac.chemin("operations.csv"), "Addition;1;2;\r\n");
    DialoguesScriptes dlg;
    Etat etat;
    frmExercices w(etat);
    // The answers are consumed in order. The first Supprimer is declined and changes neither the
    // list nor the file. The second is confirmed, empties the view and truncates operations.csv to
    // zero bytes; the file still exists, since lireOctets would otherwise give "<absent>".
    dlg.reponses << Dialogues::RepNon << Dialogues::RepOui;
    w.Toolbar1_ButtonClick("Supprimer");
    QCOMPARE(w.liste().nombre(), 1);
    QCOMPARE(lireOctets(bac.chemin("operations.csv")), QByteArray("Addition;1;2;\r\n"));
    w.Toolbar1_ButtonClick("Supprimer");
    QCOMPARE(dlg.dernier()->titre, QString("Destruction ..."));
    QCOMPARE(w.ListView1->topLevelItemCount(), 0);
    QCOMPARE(lireOctets(bac.chemin("operations.csv")), QByteArray());
}

void TestEditeur::fermetureDemandeSiModifiee_data() {
    // `action`: "row:tag" clicks a toolbar button with that row selected,
    // "row:Propriété=text" modifies the row through the panel, "row:nom=text"
    // renames it in place, "ajout" adds 8:2.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QByteArray>("fichier");
    // avant is the seeded file. A row that expects it back means the close either found nothing to
    // save or was answered "no".
    const QByteArray avant("Addition;1;2;un\r\nDivision;8;2;deux\r\n");
    QTest::newRow("non modifiée") << "" << int(Dialogues::RepOui) << 0 << avant;
    QTest::newRow("ajout, oui") << "ajout" << int(Dialogues::RepOui) << 1
                                << avant + "Division;8;2;\r\n";
    QTest::newRow("ajout, non") << "ajout" << int(Dialogues::RepNon) << 1 << avant;
    QTest::newRow("Bas") << "0:Bas" << int(Dialogues::RepOui) << 1
                         << QByteArray("Division;8;2;deux\r\nAddition;1;2;un\r\n");
    QTest::newRow("Haut") << "1:Haut" << int(Dialogues::RepOui) << 1
                          << QByteArray("Division;8;2;deux\r\nAddition;1;2;un\r\n");
    // Haut on the first row, and a kind button matching the row's own kind, change nothing, so no
    // closing question is asked.
    QTest::newRow("Haut sur la première, rien ne change")
        << "0:Haut" << int(Dialogues::RepOui) << 0 << avant;
    QTest::newRow("changement de genre")
        << "1:Multiplication" << int(Dialogues::RepOui) << 1
        << QByteArray("Addition;1;2;un\r\nMultiplication;8;2;deux\r\n");
    QTest::newRow("même genre, rien ne change")
        << "0:Addition" << int(Dialogues::RepOui) << 0 << avant;
    // The deletion's own question, then the closing one.
    QTest::newRow("suppression") << "0:Couper" << int(Dialogues::RepOui) << 2
                                 << QByteArray("Division;8;2;deux\r\n");
    // Renaming cell 0 in the view to ':' is enough to mark the list modified. The saved line keeps
    // ':' as written.
    QTest::newRow("renommage") << "1:nom=:" << int(Dialogues::RepOui) << 1
                               << QByteArray("Addition;1;2;un\r\n:;8;2;deux\r\n");
    // The panel shows the entry's comment and keeps it.
    QTest::newRow("modification garde le commentaire")
        << "1:Propriété=9-4" << int(Dialogues::RepOui) << 1
        << QByteArray("Addition;1;2;un\r\nSoustraction;9;4;deux\r\n");
}

void TestEditeur::fermetureDemandeSiModifiee() {
    QFETCH(QString, action);
    QFETCH(int, reponse);
    QFETCH(int, questions);
    QFETCH(QByteArray, fichier);
    test::Bac bac;
    ecrireOctets(bac.chemin("operations.csv"), "Addition;1;2;un\r\nDivision;8;2;deux\r\n");
    DialoguesScriptes dlg;
    // Couper asks its own confirmation before the closing question, so its answer must be queued
    // first.
    if (action.endsWith("Couper")) dlg.reponses << Dialogues::RepOui;
    dlg.reponses << Dialogues::Reponse(reponse);
    Etat etat;
    // The window is heap-allocated with WA_DeleteOnClose and shown, so close() goes through its
    // real close handling. w is not touched after close().
    auto* w = new frmExercices(etat);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // The comment box belongs to the edit panel: hidden while the list shows.
    QVERIFY(!w->Objectif->isVisible());
    if (action == "ajout") {
        w->Toolbar1_ButtonClick("Nouveau");
        QVERIFY(w->Objectif->isVisible());
        w->Operation->setText("8:2");
        w->Ajouter_clicked();
    } else if (!action.isEmpty()) {
        // "1:Propriété=9-4" gives ligne 1, tag "Propriété" and texte "9-4". For "0:Bas" the '='
        // section is empty. section(':', 1) keeps the rest of the string, so the ':' in "1:nom=:"
        // survives as the new name.
        const int ligne = action.section(':', 0, 0).toInt();
        const QString tag = action.section(':', 1).section('=', 0, 0);
        const QString texte = action.section('=', 1);
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(ligne));
        if (tag == "nom") {
            w->ListView1->topLevelItem(ligne)->setText(0, texte);
        } else if (tag == "Propriété") {
            w->Toolbar1_ButtonClick(tag);
            QVERIFY(w->Objectif->isVisible());
            QCOMPARE(w->Objectif->text(), w->liste().entree(ligne).commentaire);
            w->Operation->setText(texte);
            w->Ajouter_clicked();
        } else {
            w->Toolbar1_ButtonClick(tag);
        }
    }
    // The modified flag must be set exactly when a closing question is expected. close() must
    // succeed in every row, including after a "no".
    QCOMPARE(w->liste().modifiee(), questions > 0);
    QVERIFY(w->close());
    QCOMPARE(dlg.nombreMessages(), questions);
    if (questions)
        QCOMPARE(dlg.dernier()->texte, QString("Voulez-vous enregistrer les modifications ?"));
    // RepOui writes the list to operations.csv; RepNon leaves the seeded bytes.
    QCOMPARE(lireOctets(bac.chemin("operations.csv")), fichier);
}

void TestEditeur::importDuMenu() {
    test::Bac bac;
    ecrireOctets(bac.chemin("import.csv"), "Addition;12;7;premier\r\nDivision;84;7\r\n");
    DialoguesScriptes dlg;
    Etat etat;
    // The import fills the imposed list that frmTemp::de holds for this Etat.
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    // Cancelled: nothing changes.
    QVERIFY(!CommandeChargerExercice(etat));
    QCOMPARE(dlg.dernier()->titre, QString("Charge les exercices ..."));
    QCOMPARE(lireOctets(bac.chemin("operations.csv")), QByteArray("<absent>"));
    dlg.textes << bac.chemin("import.csv");
    QVERIFY(CommandeChargerExercice(etat));
    QCOMPARE(liste.nombre(), 2);
    QCOMPARE(liste.texte(0, 3), QString("premier"));
    // The second line lacked its comment field. operations.csv is rewritten from the loaded rows
    // with an empty field, not copied byte for byte.
    QCOMPARE(lireOctets(bac.chemin("operations.csv")),
             QByteArray("Addition;12;7;premier\r\nDivision;84;7;\r\n"));
}

QTEST_MAIN(TestEditeur)
#include "tst_editeur.moc"
