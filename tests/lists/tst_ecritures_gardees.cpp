// The lists, the import and the marks export never write over another file of
// the program, chosen in a dialog or reached through a link.
#include "Bac.h"

#include "core/Etat.h"
#include "lists/CommandesListes.h"
#include "lists/frmExercices.h"
#include "lists/frmExport.h"
#include "lists/model/GrilleNotes.h"
#include "lists/model/ListeOperations.h"
#include "platform/Dialogues.h"
#include "pupils/model/FichierEleves.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <QtTest>

using namespace tv;

namespace {

// A missing file reads as "<absent>", so it never equals an empty or written content.
QByteArray octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void ecrireBrut(const QString& chemin, const QByteArray& o) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(o), o.size());
}

// Includes hidden and system files. Links are listed and read through to their targets, so a write
// through a link also changes the snapshot.
QMap<QString, QByteArray> instantane(const QString& dossier) {
    QMap<QString, QByteArray> r;
    const QDir d(dossier);
    for (const QString& nom : d.entryList(QDir::Files | QDir::System | QDir::Hidden))
        r[nom] = octets(d.filePath(nom));
    return r;
}

// Two pupils in "Eleves.dat", a list, a series and a recording.
void preparer(const test::Bac& bac, Etat& etat) {
    // The pupils are added through the program's own functions, so "Eleves.dat" has the layout the
    // program writes. Its size is then checked as two pupil records.
    for (const char* prenom : {"Léa", "Paul"}) {
        NouvelleFiche(etat.myEleve, "Martin", QString::fromUtf8(prenom), "CE1", QString());
        QVERIFY(AjouterEleve(etat));
    }
    QCOMPARE(octets(bac.chemin("Eleves.dat")).size(), 2 * FicheEleve::Taille);
    ecrireBrut(bac.chemin("operations.csv"), "Addition;12;7;\r\n");
    ecrireBrut(bac.chemin("Geometrie.exs"), QByteArray(1100, '\0'));
    ecrireBrut(bac.chemin("Magneto.mag"), QByteArray(151, '\3'));
    // Another operation list in the program's format. It is the one kind of file that
    // "EnregistrerSous" may replace.
    ecrireBrut(bac.chemin("import.csv"), "Division;84;7;\r\n");
}

} // namespace

class TestEcrituresGardees : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enregistrerSous_data();
    void enregistrerSous();
    void listeStandardLieeALaClasse_data();
    void listeStandardLieeALaClasse();
    void exportDesNotes_data();
    void exportDesNotes();
};

void TestEcrituresGardees::enregistrerSous_data() {
    QTest::addColumn<QString>("choix");
    QTest::addColumn<bool>("ecrit");
    QTest::newRow("fichier des élèves") << "Eleves.dat" << false;
    QTest::newRow("série") << "Geometrie.exs" << false;
    QTest::newRow("enregistrement") << "Magneto.mag" << false;
    // The only row where the save is allowed. It must ask nothing and show no message.
    QTest::newRow("autre liste") << "import.csv" << true;
}

// "EnregistrerSous" onto a file of another kind: refused whatever the replace
// question answered, the reason shown, every file as it was.
void TestEcrituresGardees::enregistrerSous() {
    QFETCH(QString, choix);
    QFETCH(bool, ecrit);
    test::Bac bac;
    Etat etat;
    preparer(bac, etat);
    DialoguesScriptes dlg;
    dlg.reponseParDefaut = Dialogues::RepOui;
    // The window is created before the snapshot, so anything its construction writes is part of
    // "avant".
    frmExercices w(etat);
    const auto avant = instantane(bac.dossier());
    dlg.textes << bac.chemin(choix);
    w.Toolbar1_ButtonClick("EnregistrerSous");
    auto apres = avant;
    if (ecrit) {
        QCOMPARE(dlg.nombreMessages(), 0);
        // The test expects the chosen list to end up with exactly the bytes preparer gave
        // "operations.csv", CRLF ending included.
        apres[choix] = "Addition;12;7;\r\n";
    } else {
        QCOMPARE(dlg.nombreMessages(), 1);
        QCOMPARE(dlg.dernier()->titre, QString("Enregistrer sous ..."));
        QVERIFY2(dlg.dernier()->texte.startsWith("Le fichier '" + choix + "' est "),
                 qPrintable(dlg.dernier()->texte));
        QVERIFY(dlg.dernier()->texte.endsWith("on ne peut pas le remplacer par une liste "
                                              "d'opérations. Rien n'a été écrit."));
    }
    QCOMPARE(instantane(bac.dossier()), apres);
    // The model refuses on its own too.
    if (!ecrit) QVERIFY(!ecrireListe(bac.chemin(choix), {{"Addition", "1", "2", ""}}));
    QCOMPARE(instantane(bac.dossier()), apres);
}

void TestEcrituresGardees::listeStandardLieeALaClasse_data() {
    QTest::addColumn<QString>("commande");
    QTest::newRow("Enregistrer") << "Enregistrer";
    QTest::newRow("Supprimer") << "Supprimer";
    QTest::newRow("fermeture") << "fermeture";
    QTest::newRow("import") << "import";
}

// "operations.csv" is a link to the class file: saving, emptying, closing with
// a save and the main menu's import write nothing through it.
void TestEcrituresGardees::listeStandardLieeALaClasse() {
    QFETCH(QString, commande);
    test::Bac bac;
    Etat etat;
    preparer(bac, etat);
    // The standard list is replaced by a relative link to the class file in the same folder.
    QVERIFY(QFile::remove(bac.chemin("operations.csv")));
    QVERIFY(QFile::link("Eleves.dat", bac.chemin("operations.csv")));
    DialoguesScriptes dlg;
    // Yes to every question, so saving on close is accepted and the refusal must come from the
    // link check.
    dlg.reponseParDefaut = Dialogues::RepOui;
    const auto avant = instantane(bac.dossier());
    if (commande == "import") {
        dlg.textes << bac.chemin("import.csv");
        QWidget principale; // the main window, which the menu command gets
        QVERIFY(!CommandeChargerExercice(etat, &principale));
    } else {
        auto* w = new frmExercices(etat);
        if (commande == "fermeture") {
            // An operation added, so that closing asks to save.
            w->Toolbar1_ButtonClick("Nouveau");
            w->Operation->setText("4+5");
            w->Ajouter_clicked();
            // Closing with an unsaved operation asks whether to save. The scripted yes makes it
            // try to write through the link.
            w->close();
        } else {
            w->Toolbar1_ButtonClick(commande);
        }
        // The window is deleted before the checks so that nothing it does on destruction escapes
        // them.
        delete w;
    }
    // dernier() is tested before its text is read. If no message was shown, the failure prints an
    // empty string instead of dereferencing null.
    QVERIFY2(dlg.dernier() && dlg.dernier()->texte.startsWith(
                                  "Le fichier 'operations.csv' est un lien vers 'Eleves.dat', "
                                  "le fichier des élèves"),
             qPrintable(dlg.dernier() ? dlg.dernier()->texte : QString()));
    QVERIFY(etat.status().startsWith("Le fichier 'operations.csv' est un lien"));
    QCOMPARE(instantane(bac.dossier()), avant);
    // This keeps a link replaced by a regular copy of the class bytes from passing the snapshot
    // comparison.
    QVERIFY(QFileInfo(bac.chemin("operations.csv")).isSymLink());
}

void TestEcrituresGardees::exportDesNotes_data() {
    QTest::addColumn<QString>("choix");
    QTest::addColumn<bool>("ecrit");
    QTest::newRow("fichier des élèves") << "Eleves.dat" << false;
    QTest::newRow("liste") << "operations.csv" << false;
    // A link to the class file made under a name an export would otherwise accept.
    QTest::newRow("lien vers la classe") << "lien.txt" << false;
    QTest::newRow("exportation") << "notes.txt" << true;
}

// The marks export onto a file of another kind: refused, the reason shown.
void TestEcrituresGardees::exportDesNotes() {
    QFETCH(QString, choix);
    QFETCH(bool, ecrit);
    test::Bac bac;
    Etat etat;
    preparer(bac, etat);
    // The link is created for every row and before the snapshot, so each row checks the class file
    // through it too.
    QVERIFY(QFile::link("Eleves.dat", bac.chemin("lien.txt")));
    DialoguesScriptes dlg;
    frmExport w(etat);
    w.Option2->setChecked(true);
    const auto avant = instantane(bac.dossier());
    dlg.textes << bac.chemin(choix);
    w.Sauver_clicked();
    if (ecrit) {
        QCOMPARE(dlg.nombreMessages(), 0);
        // The header is compared as raw bytes, including one non-ASCII byte, and the row ends here
        // because a new file was expected.
        QVERIFY(octets(bac.chemin(choix)).startsWith("Nom;Pr\xe9nom;Classe;"));
        return;
    }
    QCOMPARE(dlg.nombreMessages(), 1);
    QCOMPARE(dlg.dernier()->titre, QString("Sélection du fichier..."));
    QVERIFY(dlg.dernier()->texte.endsWith(
        "on ne peut pas le remplacer par des résultats exportés. Rien n'a été écrit."));
    QCOMPARE(instantane(bac.dossier()), avant);
    // The grid's own enregistrer must refuse the same target without the dialog, and the folder
    // must stay unchanged.
    QVERIFY(!w.grille().enregistrer(bac.chemin(choix), ';'));
    QCOMPARE(instantane(bac.dossier()), avant);
}

QTEST_MAIN(TestEcrituresGardees)
#include "tst_ecritures_gardees.moc"
