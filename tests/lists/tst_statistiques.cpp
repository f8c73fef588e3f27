/*
 * Checks GrilleNotes, the grid of marks built from the pupil file, and the frmExport window that
 * shows, trims and saves it. Each test makes a fresh test::Bac and Etat and usually fills two
 * pupils through deuxEleves. It then calls GrilleNotes::remplir with a module number, 0 meaning
 * every result, and reads headers, rows, shading, widths or the exported bytes. The window tests
 * drive the same grid through frmExport's slots or through mouse events sent to the table's
 * viewports, and read the result back through w.grille() and the view's model. Saving goes through
 * DialoguesScriptes: its textes list answers the file dialog and its vus list records each dialog
 * shown.
 */
#include "Bac.h"
#include "core/Etat.h"
#include "lists/frmExport.h"
#include "lists/model/GrilleNotes.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "pupils/model/FichierEleves.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace tv;

namespace {

// Two pupils: the first with an addition marked 15 (10:00:00 to 10:12:30) in
// entry 0 and a division marked 12 in entry 1, the second without any result.
void deuxEleves(Etat& etat) {
    // Both results fall on 9 March 2026, but the division ends the next day at 09:01:02, so its
    // duration of 22:01:02 crosses midnight.
    const QDate jour(2026, 3, 9);
    NouvelleFiche(etat.myEleve, "  Dupont ", "Léa", "CE1", QString());
    ResultatEleve& a = etat.myEleve.Resultats[0];
    // The expected rows in grille_data read these fields as module 1 (Addition), note 15, level 2,
    // then 9 under NbSol and 3 under NbErr. The last two values are start and end times passed
    // through versJours, which the grid shows as date 09/03/2026 and duration 00:12:30.
    a = {1,
         15,
         2,
         9,
         3,
         0,
         3,
         versJours(QDateTime(jour, QTime(10, 0, 0))),
         versJours(QDateTime(jour, QTime(10, 12, 30)))};
    ResultatEleve& d = etat.myEleve.Resultats[1];
    d = {4,
         12,
         3,
         7,
         5,
         0,
         2,
         versJours(QDateTime(jour, QTime(11, 0, 0))),
         versJours(QDateTime(jour.addDays(1), QTime(9, 1, 2)))};
    // The grid has one group of seven columns per entry up to and including this index, so 1 gives
    // two groups and 18 columns.
    etat.myEleve.DernierResultat = 1;
    QVERIFY(AjouterEleve(etat));
    // NouvelleFiche refills myEleve for Martin, whose row the tests expect to be empty past column
    // 3.
    NouvelleFiche(etat.myEleve, "Martin", "Paul", "CE2", QString());
    QVERIFY(AjouterEleve(etat));
}

// A file that cannot be opened yields the marker "<absent>", so it never compares equal to
// expected content, even empty content.
QByteArray lireOctets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// The seven headers of one result group, in grid order. The groups start at columns 4, 11, 18 and
// so on.
const QStringList Groupe = {"Date", "Durée", "Module", "Note", "Niveau", "NbErr", "NbSol"};

} // namespace

// Each slot with a _data partner runs once per row added there and reads that row's values with
// QFETCH.
class TestStatistiques : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grille_data();
    void grille();
    void caseLibreVideAvecTout();
    void exportVersUnNouveauCsv();
    void exportLignes_data();
    void exportLignes();
    void suppressionColonne();
    void fenetreSupprimeEtRecharge();
    void fenetreSauve_data();
    void fenetreSauve();
    void popupSupprimeLaColonneDeLEntete_data();
    void popupSupprimeLaColonneDeLEntete();
    void fenetreLargeurs();
};

void TestStatistiques::grille_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<QStringList>("entetes");
    QTest::addColumn<QStringList>("premier");
    QTest::addColumn<int>("colonneGrise");
    // Column 0 holds the row number under an empty header, so the fixed part has four entries. The
    // export leaves this column out.
    const QStringList fixes = {"", "Nom", "Prénom", "Classe"};
    const QStringList eleve = {"1", "Dupont", "Léa", "CE1"};
    const QStringList addition = {"09/03/2026", "00:12:30", "Addition", "15", "2", "3", "9"};
    const QStringList division = {"10/03/2026", "22:01:02", "Division", "12", "3", "5", "7"};
    // Module 0 shows both results, and module 2 (no such result here) keeps only the fixed
    // columns. With 1 or 4 only the matching group remains, and its Module cell, column 4 + 2 = 6,
    // is the one shaded.
    QTest::newRow("Tout") << 0 << fixes + Groupe + Groupe << eleve + addition + division << -1;
    QTest::newRow("Addition") << 1 << fixes + Groupe << eleve + addition << 6;
    QTest::newRow("Soustraction") << 2 << fixes << eleve << -1;
    QTest::newRow("Division") << 4 << fixes + Groupe << eleve + division << 6;
}

void TestStatistiques::grille() {
    QFETCH(int, module);
    QFETCH(QStringList, entetes);
    QFETCH(QStringList, premier);
    QFETCH(int, colonneGrise);
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    GrilleNotes g;
    g.remplir(etat, module);
    QCOMPARE(g.entetes(), entetes);
    // Row 0 is the header row and each pupil adds one row, so pupil rows start at 1.
    QCOMPARE(g.rangees(), 3);
    QCOMPARE(g.rangee(1), premier);
    // The second pupil's row is empty from column 4 on.
    QStringList second = {"2", "Martin", "Paul", "CE2"};
    while (second.size() < entetes.size())
        second << QString();
    QCOMPARE(g.rangee(2), second);
    // Shading is checked on the first pupil's row: only column colonneGrise may be shaded, and -1
    // means none.
    for (int c = 0; c < g.colonnes(); ++c)
        QCOMPARE(g.grise(1, c), c == colonneGrise);
    QList<int> largeurs;
    for (int c = 0; c < g.colonnes(); ++c)
        largeurs << g.largeur(c);
    // The fixed widths are 400, 1200, 1200 and 400, followed by one set of seven per group. That
    // gives 4 + 14 = 18 widths for "Tout" and just four for module 2.
    QList<int> attendues = {400, 1200, 1200, 400};
    for (int k = 4; k < entetes.size(); k += 7)
        attendues << QList<int>{900, 720, 300, 300, 300, 300, 300};
    QCOMPARE(largeurs, attendues);
    QCOMPARE(etat.NbEleves, qint16(2));
}

// With "Tout" a free slot keeps its place among the results but shows nothing
// (no 30/12/1899 date, no zeros); the module shows by its name, an unknown kind
// by its number.
void TestStatistiques::caseLibreVideAvecTout() {
    test::Bac bac;
    Etat etat;
    NouvelleFiche(etat.myEleve, "Seul", "Jo", "CP", QString());
    // Entry 0 stays free, entry 1 is a multiplication marked 14, and entry 2 has module 9, a
    // number with no name. DernierResultat 2 gives three groups, 4 + 3 × 7 = 25 columns.
    etat.myEleve.Resultats[1].Module = 3;
    etat.myEleve.Resultats[1].Note = 14;
    etat.myEleve.Resultats[2].Module = 9;
    etat.myEleve.DernierResultat = 2;
    QVERIFY(AjouterEleve(etat));
    GrilleNotes g;
    g.remplir(etat, 0);
    QCOMPARE(g.colonnes(), 25);
    // Columns 4 to 10 are the free slot's group.
    QCOMPARE(g.rangee(1).mid(4, 7), QStringList(7, QString()));
    for (int c = 0; c < g.colonnes(); ++c)
        QVERIFY(!g.grise(1, c));
    // Column 13 is 11 + 2, the Module column of the second group, and column 20 is 18 + 2, that of
    // the third.
    QCOMPARE(g.texte(1, 13), QString("Multiplication"));
    QCOMPARE(g.texte(1, 14), QString("14"));
    QCOMPARE(g.texte(1, 20), QString("9"));
    // The export writes the free slot as empty fields.
    QVERIFY(g.exporter(';').split('\n').at(1).startsWith("Seul;Jo;CP;;;;;;;;"));
    // Without any pupil file: only the header row.
    test::Bac vide;
    // remplir on the same grid object with an Etat from the new, empty Bac replaces the former
    // contents, leaving only the four fixed headers.
    Etat autre;
    g.remplir(autre, 0);
    QCOMPARE(g.rangees(), 1);
    QCOMPARE(g.colonnes(), 4);
}

void TestStatistiques::exportLignes_data() {
    // The separator is given as a character code: 9 is tab and 0 is the NUL character.
    QTest::addColumn<int>("code");
    QTest::newRow("tabulation") << 9;
    QTest::newRow("point-virgule") << int(';');
    QTest::newRow("personnalisé") << int('|');
    QTest::newRow("aucun") << 0;
}

void TestStatistiques::exportLignes() {
    QFETCH(int, code);
    const QChar separateur(code);
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    GrilleNotes g;
    g.remplir(etat, 0);
    // exporter returns bytes, not text, so Prénom and Léa come out in Windows-1252 with one byte
    // per accented letter.
    const QByteArray octets = g.exporter(separateur);
    const QList<QByteArray> lignes = octets.split('\n');
    QCOMPARE(lignes.size(), 4); // three lines and what follows the last LF
    QVERIFY(lignes.last().isEmpty());
    // The separator, narrowed to one byte, is used to build the expected lines.
    const char s = char(separateur.unicode());
    QByteArray entete;
    // Every field, the last included, is followed by the separator, and column 0 is left out.
    for (const QString& t : QStringList{"Nom", "Prénom", "Classe"} + Groupe + Groupe)
        entete += champs::versWindows1252(t) + s;
    QCOMPARE(lignes[0], entete + '\r');
    // The first 26 bytes are Dupont (6), separator, Léa (3 bytes), separator, CE1 (3), separator,
    // 09/03/2026 (10), separator: 6+1+3+1+3+1+10+1 = 26.
    QCOMPARE(lignes[1].left(26), QByteArray("Dupont") + s +
                                     "L\xe9"
                                     "a" +
                                     s + "CE1" + s + "09/03/2026" + s);
    QByteArray second = QByteArray("Martin") + s + "Paul" + s + "CE2" + s;
    // Martin's two empty groups give 14 empty fields, each still closed by a separator.
    second += QByteArray(14, s);
    QCOMPARE(lignes[2], second + '\r');
    // Each line ends with the separator and then CR, since split consumes the LF.
    for (int i = 0; i < 3; ++i)
        QVERIFY(lignes[i].endsWith(QByteArray(1, s) + '\r'));
}

void TestStatistiques::suppressionColonne() {
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    GrilleNotes g;
    // Module 4 keeps only the division group, giving 4 + 7 = 11 columns with the shaded Module
    // cell at 6.
    g.remplir(etat, 4);
    QList<int> pas;
    // For this grid of 11 columns and 3 rows the callback receives 1 to 8 in order, and the lambda
    // records each value.
    QVERIFY(g.supprimerColonne(2, [&](int k) { pas << k; }));
    QCOMPARE(pas, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(g.colonnes(), 10);
    QCOMPARE(g.texte(0, 2), QString("Classe"));
    QCOMPARE(g.texte(1, 2), QString("CE1"));
    // Classe keeps its own width of 400 when it shifts left from column 3.
    QCOMPARE(g.largeur(2), 400);
    // The shading moves with its cell.
    QVERIFY(g.grise(1, 5));
    QVERIFY(!g.grise(1, 6));
    // Column 0 cannot be removed, and 10 lies past the last column now that only 10 remain.
    QVERIFY(!g.supprimerColonne(0));
    QVERIFY(!g.supprimerColonne(10));
    // Removing column 1 while more than two columns remain leaves column 0 and one other, with all
    // rows intact.
    while (g.colonnes() > 2)
        QVERIFY(g.supprimerColonne(1));
    QCOMPARE(g.rangees(), 3);
    // Removing the last column other than column 0 empties the grid entirely: no columns and no
    // rows.
    QVERIFY(g.supprimerColonne(1));
    QCOMPARE(g.colonnes(), 0);
    QCOMPARE(g.rangees(), 0);
}

void TestStatistiques::fenetreSupprimeEtRecharge() {
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    frmExport w(etat);
    w.resize(700, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Statistiques de notes"));
    // Combo1 offers five module choices. The grid opens on "Tout" with 18 columns, and the model's
    // rows are the two pupils only, the grid's header row becoming header data.
    QCOMPARE(w.Combo1->count(), 5);
    QCOMPARE(w.MSFlexGrid1->model()->columnCount(), 18);
    QCOMPARE(w.MSFlexGrid1->model()->rowCount(), 2);
    w.Combo1->setCurrentIndex(4);
    w.Combo1_Click();
    QCOMPARE(w.MSFlexGrid1->model()->columnCount(), 11);
    // Index 4 leaves a single group of 11 columns. Model row 0 is Dupont, and column 6 is his
    // Module cell, shaded light grey.
    const QModelIndex module = w.MSFlexGrid1->model()->index(0, 6);
    QCOMPARE(module.data(Qt::BackgroundRole).value<QColor>(), QColor(230, 230, 230));

    // A double click on a data cell or on column 0 removes nothing.
    QHeaderView* h = w.MSFlexGrid1->horizontalHeader();
    // Sends a double click at height 5 and horizontal position x inside the given viewport.
    // Callers take x 3 pixels inside a section so that it hits that column.
    auto doubleClic = [&](QWidget* cible, int x) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(x, 5), cible->mapToGlobal(QPointF(x, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &e);
    };
    // One double click lands in column 2 of the data area and one on the header of column 0;
    // neither removes anything.
    doubleClic(w.MSFlexGrid1->viewport(), h->sectionViewportPosition(2) + 3);
    doubleClic(h->viewport(), h->sectionViewportPosition(0) + 3);
    QCOMPARE(w.grille().colonnes(), 11);
    // On the header of "Prénom": "Classe" moves to column 2.
    doubleClic(h->viewport(), h->sectionViewportPosition(2) + 3);
    QCOMPARE(w.grille().colonnes(), 10);
    QCOMPARE(w.MSFlexGrid1->model()->headerData(2, Qt::Horizontal).toString(), QString("Classe"));
    // After a removal the progress bar is hidden again, while the grid and the Recharger button
    // stay shown.
    QVERIFY(w.ProgressBar1->isHidden());
    QVERIFY(!w.MSFlexGrid1->isHidden());
    QVERIFY(!w.Recharger->isHidden());

    // The popup: a left press picks the column, a right press on the header opens it.
    w.MSFlexGrid1_MouseDown(Qt::LeftButton, 3, false);
    // The left press stores the picked column as text.
    QCOMPARE(w.tagGrille(), QString("3"));
    // A right press that is not flagged as being on the header leaves the menu closed. The flag
    // and the point come as the last two arguments.
    w.MSFlexGrid1_MouseDown(Qt::RightButton, 3, false);
    QVERIFY(w.menu()->isHidden());
    w.MSFlexGrid1_MouseDown(Qt::RightButton, 3, true, QPoint(100, 100));
    QVERIFY(w.menu()->isVisible());
    // Picture1 closes the menu and keeps the column. Picture2 then removes column 3, which is Date
    // now that Prénom is gone, so Durée moves into 3.
    w.menu()->Picture1_released();
    QVERIFY(w.menu()->isHidden());
    QCOMPARE(w.grille().colonnes(), 10);
    w.menu()->Picture2_released();
    QCOMPARE(w.grille().colonnes(), 9);
    QCOMPARE(w.grille().texte(0, 3), QString("Durée"));

    // Reload brings every column back.
    w.Recharger_clicked();
    // Recharger refills the grid with all 18 columns and sets Combo1 back to its first entry.
    QCOMPARE(w.grille().colonnes(), 18);
    QCOMPARE(w.Combo1->currentIndex(), 0);
}

void TestStatistiques::fenetreSauve_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<bool>("dialogue");
    QTest::addColumn<QByteArray>("debut");
    // option picks Option1, Option2 or Option3 (tab, semicolon, custom). The custom option uses
    // only the first character of Caractere, so "|x" gives '|'. An empty custom character opens no
    // dialog and writes no file.
    QTest::newRow("tabulation") << 1 << "" << true << QByteArray("Nom\tPr\xe9nom\t");
    QTest::newRow("point-virgule") << 2 << "" << true << QByteArray("Nom;Pr\xe9nom;");
    QTest::newRow("personnalisé") << 3 << "|x" << true << QByteArray("Nom|Pr\xe9nom|");
    QTest::newRow("personnalisé vide") << 3 << "" << false << QByteArray("<absent>");
}

void TestStatistiques::fenetreSauve() {
    QFETCH(int, option);
    QFETCH(QString, caractere);
    QFETCH(bool, dialogue);
    QFETCH(QByteArray, debut);
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    DialoguesScriptes dlg;
    frmExport w(etat);
    // Index 0 is unused so that option numbers 1 to 3 index the buttons directly.
    QRadioButton* options[] = {nullptr, w.Option1, w.Option2, w.Option3};
    options[option]->setChecked(true);
    w.Caractere->setText(caractere);
    // The scripted answer to the file dialog, giving the path to save to.
    dlg.textes << bac.chemin("notes.txt");
    w.Sauver_clicked();
    // vus counts the dialogs shown; with an empty custom separator Sauver_clicked stops before
    // asking for a file.
    QCOMPARE(dlg.vus.size(), dialogue ? 1 : 0);
    if (dialogue) {
        QCOMPARE(dlg.vus[0].titre, QString("Sélection du fichier..."));
        QCOMPARE(dlg.vus[0].filtre,
                 QString("Fichier TXT/EXP (*.txt *.exp);;Fichier CSV (*.csv);;Tous les "
                         "fichiers (*.*)"));
    }
    QVERIFY(lireOctets(bac.chemin("notes.txt")).startsWith(debut));
    // Cancelling writes nothing.
    w.Sauver_clicked();
    QCOMPARE(lireOctets(bac.chemin("autre.txt")), QByteArray("<absent>"));
}

// A new file of any name takes the marks; an existing list of operations is
// judged by what it holds and kept.
void TestStatistiques::exportVersUnNouveauCsv() {
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    DialoguesScriptes dlg;
    frmExport w(etat);
    w.Option2->setChecked(true);
    // A .csv name is accepted like a .txt one, and the file starts with the header field Nom
    // followed by the semicolon separator.
    dlg.textes << bac.chemin("export.csv");
    w.Sauver_clicked();
    QCOMPARE(dlg.nombreMessages(), 0);
    const QByteArray notes = lireOctets(bac.chemin("export.csv"));
    QVERIFY2(notes.startsWith("Nom;"), notes.left(40).constData());
    // Written again over itself: it holds marks.
    dlg.textes << bac.chemin("export.csv");
    w.Sauver_clicked();
    QCOMPARE(dlg.nombreMessages(), 0);
    QCOMPARE(lireOctets(bac.chemin("export.csv")), notes);
    // Over a list of operations: refused, the list kept.
    QFile liste(bac.chemin("calculs.csv"));
    QVERIFY(liste.open(QIODevice::WriteOnly));
    liste.write("Addition;12;3;\r\n");
    liste.close();
    dlg.textes << bac.chemin("calculs.csv");
    w.Sauver_clicked();
    QCOMPARE(dlg.nombreMessages(), 1);
    QCOMPARE(lireOctets(bac.chemin("calculs.csv")), QByteArray("Addition;12;3;\r\n"));
}

namespace {

// A press of `bouton` on the header of column c, or on a data cell of it.
void presser(frmExport& w, Qt::MouseButton bouton, int c, bool entete) {
    // The press lands 3 pixels inside section c at height 5, on either the header viewport or the
    // data viewport. Both areas use the header's section positions horizontally.
    QHeaderView* h = w.MSFlexGrid1->horizontalHeader();
    QWidget* cible = entete ? h->viewport() : w.MSFlexGrid1->viewport();
    const QPointF p(h->sectionViewportPosition(c) + 3, 5);
    QMouseEvent e(QEvent::MouseButtonPress, p, cible->mapToGlobal(p), bouton, bouton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &e);
}

} // namespace

// The popup's "Supprimer" removes the column whose header was right-clicked,
// whatever column was left-clicked before, and only once a header was
// right-clicked on a column other than 0.
void TestStatistiques::popupSupprimeLaColonneDeLEntete_data() {
    QTest::addColumn<int>("gauche"); // column left-clicked first, -1 for none
    QTest::addColumn<int>("droite"); // header right-clicked
    QTest::addColumn<QStringList>("entetes");
    const QStringList tout = QStringList{"", "Nom", "Prénom", "Classe"} + Groupe + Groupe;
    // Builds the expected headers with column c removed from the full 18.
    auto sans = [&](int c) {
        QStringList l = tout;
        l.removeAt(c);
        return l;
    };
    QTest::newRow("droite avant gauche") << 5 << 2 << sans(2);
    QTest::newRow("gauche avant droite") << 2 << 5 << sans(5);
    QTest::newRow("droite seule") << -1 << 3 << sans(3);
    QTest::newRow("même colonne") << 11 << 11 << sans(11);
    // A right click on header 0 opens no menu, so nothing is removed.
    QTest::newRow("colonne 0") << 5 << 0 << tout;
}

void TestStatistiques::popupSupprimeLaColonneDeLEntete() {
    QFETCH(int, gauche);
    QFETCH(int, droite);
    QFETCH(QStringList, entetes);
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    frmExport w(etat);
    w.resize(1200, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (gauche >= 0) presser(w, Qt::LeftButton, gauche, false);
    presser(w, Qt::RightButton, droite, true);
    // The menu opens only when the right-clicked header is above column 0.
    QCOMPARE(w.menu()->isVisible(), droite > 0);
    if (w.menu()->isVisible()) w.menu()->Picture2_released();
    QVERIFY(w.menu()->isHidden());
    QCOMPARE(w.grille().entetes(), entetes);
    QStringList vue;
    // The view's header texts must match the grid's after the removal.
    for (int c = 0; c < w.MSFlexGrid1->model()->columnCount(); ++c)
        vue << w.MSFlexGrid1->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(vue, entetes);
}

// Every column is wide enough for its header and its longest text: module
// names, dates, the names of the class; columns of one kind share one width.
void TestStatistiques::fenetreLargeurs() {
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    // A third pupil with long names and a Multiplication in entry 0 widens the Nom, Prénom and
    // first Module columns. With DernierResultat 0 the grid stays at the 18 columns set by Dupont.
    NouvelleFiche(etat.myEleve, "Delacroix-Montesquieu", "Marie-Antoinette", "CE2", QString());
    etat.myEleve.Resultats[0].Module = 3;
    etat.myEleve.DernierResultat = 0;
    QVERIFY(AjouterEleve(etat));
    frmExport w(etat);
    w.resize(800, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QHeaderView* h = w.MSFlexGrid1->horizontalHeader();
    // QTRY_COMPARE retries until the header reports 18 sections or the wait times out.
    QTRY_COMPARE(h->count(), 18);
    const QFontMetrics contenu(w.MSFlexGrid1->font());
    const QFontMetrics entete(h->font());
    for (int c = 0; c < h->count(); ++c) {
        const QString titre = w.grille().texte(0, c);
        QVERIFY2(h->sectionSize(c) >= entete.horizontalAdvance(titre), qPrintable(titre));
        for (int r = 1; r < w.grille().rangees(); ++r)
            QVERIFY2(h->sectionSize(c) >= contenu.horizontalAdvance(w.grille().texte(r, c)),
                     qPrintable(w.grille().texte(r, c)));
        // Column c of the second group must match column c − 7 of the first.
        if (c >= 11) QCOMPARE(h->sectionSize(c), h->sectionSize(c - 7));
    }
    QVERIFY(h->sectionSize(6) >= contenu.horizontalAdvance("Multiplication"));
    // After a removal each column keeps the width of its kind.
    w.supprimerColonne(5);
    QCOMPARE(h->count(), 17);
    QTRY_COMPARE(h->sectionSize(5), h->sectionSize(12)); // the two Module columns
    QCOMPARE(h->sectionSize(4), h->sectionSize(10));     // the two Date columns
}

QTEST_MAIN(TestStatistiques)
#include "tst_statistiques.moc"
