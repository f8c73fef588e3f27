// The series and figure files never destroy another file of the program: a
// wrong file chosen in the series editor, a link, a damaged series.
#include "Bac.h"
#include "FormesEssai.h"

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "geometry/frmEditExercice.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Bibliotheque.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dialogues.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// Builds a three-point polyline at columns colonne and colonne+1, rows 2 to 3, so the figure's
// leftmost point sits in column colonne. Column 0 puts it on the left edge. Any other column keeps
// it off that edge. The description and the exercise type, 5 by default, are then stored on it.
Forme figureDe(const QString& desc, int colonne, int type = 5) {
    Forme f = polyligne({{colonne, 2}, {colonne + 1, 2}, {colonne + 1, 3}});
    f.Desc = desc;
    f.TypeExo = quint8(type);
    return f;
}

// Concatenates the encodings in list order, giving the bytes a series of these figures should have
// on disk. An empty list gives an empty array, which is what an emptied series file is expected to
// hold.
QByteArray encoder(const QList<Forme>& formes) {
    QByteArray o;
    for (const Forme& f : formes)
        o += f.encoder();
    return o;
}

// Each failed QVERIFY or QCOMPARE here marks the running test as failed but returns only from this
// helper, which is why the helper returns void.
void ecrireBrut(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

// A missing file reads as the marker "<absent>" rather than as an empty array. An empty series
// file and a deleted one therefore compare differently.
QByteArray octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// A pupil file of two pupils (38904 bytes), as the program writes it.
QByteArray classe() {
    // Two records of 19452 bytes each, 38904 bytes in all. This is not a whole number of 1100-byte
    // figures (35 × 1100 = 38500, leaving 404), which the "copie" row depends on. In each record,
    // byte 0 is 1, bytes 1 to 32 hold the space-padded surname, bytes 33 to 64 hold the first
    // name, and bytes 217 and 218 are 0xff.
    QByteArray o(2 * 19452, '\0');
    for (int i = 0; i < 2; ++i) {
        QByteArray r(19452, '\0');
        r[0] = 1;
        r.replace(1, 32, QByteArray("Martin").leftJustified(32, ' '));
        r.replace(33, 32, QByteArray(i ? "Paul" : "Lea").leftJustified(32, ' '));
        r[217] = char(0xff);
        r[218] = char(0xff);
        o.replace(i * 19452, 19452, r);
    }
    return o;
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> instantane(const QString& dossier) {
    // Keyed by file name, so a file created during a test, such as a ".abime" copy, makes two
    // snapshots differ. Symbolic links are listed too, and octets reads through them, so each link
    // contributes its target's bytes.
    QMap<QString, QByteArray> r;
    const QDir d(dossier);
    for (const QString& nom : d.entryList(QDir::Files | QDir::System | QDir::Hidden))
        r[nom] = octets(d.filePath(nom));
    return r;
}

// The program folder of a classroom: the class, a recording, a list, a series
// of three figures (none on the left edge: the cleaning keeps them all) and a
// library figure.
void preparerClasse(const Bac& bac) {
    ecrireBrut(bac.chemin("Eleves.dat"), classe());
    // Four 151-byte records, each with first byte 3 and second byte cycling 1, 2, 3, 4.
    QByteArray magneto(151 * 4, '\0');
    for (int i = 0; i < 4; ++i) {
        magneto[i * 151] = 3;
        magneto[i * 151 + 1] = char(1 + i % 4);
    }
    ecrireBrut(bac.chemin("Magneto.mag"), magneto);
    ecrireBrut(bac.chemin("operations.csv"), "Addition;12;7;\r\nDivision;125;5;revoir\r\n");
    // Figures at columns 2, 5 and 8 with types 5, 5 and 6. The ouvrir test expects an editor on
    // this file to show 3 figures.
    ecrireSerie(bac.chemin("Geometrie.exs"),
                {figureDe("Un", 2), figureDe("Deux", 5), figureDe("Trois", 8, 6)});
    // A one-figure file of type 0. InsererFigure, AjouterFigure and NouvelleSerie read their
    // figure from it.
    ecrireSerie(bac.chemin("maison.sym"), {figureDe("Maison", 3, 0)});
}

void fermerPlanches() {
    // auto drops any reference, so w is a copy of the loaded sheets. Deleting sheets inside the
    // loop therefore never alters the container being iterated.
    const auto w = FeuillesChargees();
    for (QWidget* f : w)
        if (f && f->property("tag").toString() == QLatin1String("Form1")) {
            // The "decharge" property is set on each sheet tagged "Form1" before that sheet is
            // deleted. liberer() then runs after every matching sheet is gone.
            f->setProperty("decharge", true);
            delete f;
        }
    liberer();
}

} // namespace

class TestSeriesProtegees : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every test function.
    void initTestCase() { PlancheGeometrie::pauseDessin = 0; }
    // Qt Test calls this after each test function and after each data row, so no sheet opened by
    // one row survives into the next.
    void cleanup() { fermerPlanches(); }

    void ouvrirUnFichierQuiNEstPasUneSerie_data();
    void ouvrirUnFichierQuiNEstPasUneSerie();
    void sauvegarderSurUnAutreFichier_data();
    void sauvegarderSurUnAutreFichier();
    void liensVersLaClasse_data();
    void liensVersLaClasse();
    void serieAbimeeGardeeDeCote_data();
    void serieAbimeeGardeeDeCote();
    void serieIllisibleJamaisNettoyee();
    void supprimerUneFigure();
    void sauverUneFigureGardeLesAutres();
};

void TestSeriesProtegees::ouvrirUnFichierQuiNEstPasUneSerie_data() {
    QTest::addColumn<QString>("choix");
    QTest::addColumn<QString>("message");
    QTest::newRow("fichier des élèves")
        << "Eleves.dat"
        << "Le fichier 'Eleves.dat' est le fichier des élèves, pas une série d'exercices. "
           "Il n'a pas été ouvert.";
    QTest::newRow("enregistrement")
        << "Magneto.mag"
        << "Le fichier 'Magneto.mag' est un enregistrement de séance, pas une série "
           "d'exercices. Il n'a pas été ouvert.";
    QTest::newRow("liste d'opérations")
        << "operations.csv"
        << "Le fichier 'operations.csv' est la liste d'opérations standard, pas une série "
           "d'exercices. "
           "Il n'a pas été ouvert.";
    // The copy of the class file has no extension, so only its length, 38904 bytes, can reject it.
    // That length leaves a 404-byte remainder over 1100.
    QTest::newRow("copie de la classe sans extension")
        << "copie"
        << "Le fichier 'copie' n'est pas une série d'exercices : sa longueur (38904 octets) "
           "n'est pas un nombre entier de figures de 1100 octets. Il n'a pas été ouvert.";
    // 2200 bytes is exactly two records, so the length check passes and record 1 is refused on its
    // content instead.
    QTest::newRow("texte de deux figures de long")
        << "texte.exs"
        << "Le fichier 'texte.exs' n'est pas une série d'exercices : son enregistrement n° 1 "
           "n'est pas une figure. Il n'a pas été ouvert.";
    // One whole figure plus 550 zero bytes gives 1650 bytes. The message distinguishes this
    // damaged end from a file of another kind.
    QTest::newRow("série à la fin abîmée")
        << "abimee.exs"
        << "Le fichier 'abimee.exs' n'est pas une série d'exercices : sa longueur (1650 octets) "
           "n'est pas un nombre entier de figures de 1100 octets : sa fin est abîmée. Il n'a "
           "pas été ouvert.";
}

// "Ouvrir" with the all-files filter on a file that is no series: refused with
// a message naming it; the editor keeps its series, and closing it (which
// cleans the series) changes no file at all.
void TestSeriesProtegees::ouvrirUnFichierQuiNEstPasUneSerie() {
    QFETCH(QString, choix);
    QFETCH(QString, message);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparerClasse(bac);
    // These three extra files exist in the folder for every row. The snapshot below therefore
    // includes them whichever file the row chooses.
    ecrireBrut(bac.chemin("copie"), classe());
    ecrireBrut(bac.chemin("texte.exs"), QByteArray(2200, 'a'));
    ecrireBrut(bac.chemin("abimee.exs"), encoder({figureDe("Un", 2)}) + QByteArray(550, '\0'));
    // The snapshot is taken after all files are written and before the editor opens, so any write
    // by opening, refusing or closing shows up as a difference.
    const auto avant = instantane(bac.dossier());

    auto* e = new frmEditExercice(etat);
    e->show();
    // The handler is called directly instead of waiting for the timer. The checks below expect the
    // editor to be holding "Geometrie.exs" and its 3 figures afterwards.
    e->Timer1_Timer();
    // The scripted dialogs answer the next file chooser with this path.
    dialogues.textes = {bac.chemin(choix)};
    QTest::mouseClick(e->bouton(QStringLiteral("Ouvrir")), Qt::LeftButton);
    // Exactly one message box is expected. A second one, or a silent refusal, fails the row.
    QCOMPARE(dialogues.nombreMessages(), 1);
    QCOMPARE(dialogues.dernier()->texte, message);
    QCOMPARE(dialogues.dernier()->icone, Dialogues::Erreur);
    QCOMPARE(dialogues.dernier()->titre, QStringLiteral("Charger les exercices ..."));
    QCOMPARE(etat.status(), message);
    QCOMPARE(etat.FichierSerie, QStringLiteral("Geometrie.exs"));
    QCOMPARE(e->Fichier->text(), QStringLiteral("Geometrie.exs"));
    QCOMPARE(e->NbFigure->text(), QStringLiteral("3"));
    // Closing triggers the series cleaning. Comparing the folder afterwards proves the cleaning
    // wrote nothing: the series' figures are all off the left edge, and the chosen file was never
    // adopted as the series.
    e->close();
    liberer();
    QCOMPARE(instantane(bac.dossier()), avant);
}

void TestSeriesProtegees::sauvegarderSurUnAutreFichier_data() {
    QTest::addColumn<QString>("choix");
    QTest::addColumn<QString>("lien"); // the chosen name is a link to this file
    QTest::addColumn<QString>("debut");
    QTest::newRow("fichier des élèves")
        << "Eleves.dat" << QString() << "Le fichier 'Eleves.dat' est le fichier des élèves";
    QTest::newRow("liste") << "operations.csv" << QString()
                           << "Le fichier 'operations.csv' est la liste d'opérations standard";
    QTest::newRow("enregistrement")
        << "Magneto.mag" << QString() << "Le fichier 'Magneto.mag' est un enregistrement de séance";
    QTest::newRow("figure") << "maison.sym" << QString()
                            << "Le fichier 'maison.sym' est un fichier de dessin";
    QTest::newRow("lien .exs vers la classe")
        << "copie.exs"
        << "Eleves.dat"
        << "Le fichier 'copie.exs' est un lien vers 'Eleves.dat', le fichier des élèves";
}

// "Sauvegarder" onto a file of another kind, whatever the replace question
// answered: refused, the reason shown, no file changed.
void TestSeriesProtegees::sauvegarderSurUnAutreFichier() {
    QFETCH(QString, choix);
    QFETCH(QString, lien);
    QFETCH(QString, debut);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    // Every question is answered yes, including "replace?". A refusal can therefore come only from
    // the file-kind check, never from a user saying no.
    dialogues.reponseParDefaut = Dialogues::RepOui;
    preparerClasse(bac);
    // On the link row, "copie.exs" is a symbolic link whose relative target "Eleves.dat" resolves
    // in the same folder. The link is made before the snapshot, so the snapshot sees the class
    // bytes under both names.
    if (!lien.isEmpty()) QVERIFY(QFile::link(lien, bac.chemin(choix)));
    const auto avant = instantane(bac.dossier());
    frmEditExercice e(etat);
    e.Timer1_Timer();
    dialogues.textes = {bac.chemin(choix)};
    QTest::mouseClick(e.bouton(QStringLiteral("Sauvegarder")), Qt::LeftButton);
    QCOMPARE(dialogues.nombreMessages(), 1);
    const QString texte = dialogues.dernier()->texte;
    // On failure, QVERIFY2 prints the actual message.
    QVERIFY2(texte.startsWith(debut), qPrintable(texte));
    QVERIFY2(texte.endsWith(QStringLiteral(" : on ne peut pas le remplacer par une série "
                                           "d'exercices. Rien n'a été écrit.")),
             qPrintable(texte));
    QCOMPARE(dialogues.dernier()->titre, QStringLiteral("Sauvegarder sous ..."));
    QCOMPARE(etat.status(), texte);
    QCOMPARE(instantane(bac.dossier()), avant);
}

void TestSeriesProtegees::liensVersLaClasse_data() {
    QTest::addColumn<QString>("operation");
    // Eleven operations, one row each. Every one must refuse to write through the links.
    for (const char* o : {"EcrireSerie", "CopyForm", "ChangerGenre", "CompacterSerie",
                          "NettoyerSerie", "SupprimerFigure", "InsererFigure", "AjouterFigure",
                          "NouvelleSerie", "NouvelleSerieVide", "SauverFigure"})
        QTest::newRow(o) << QString::fromLatin1(o);
}

// "Geometrie.exs" and a figure file that are links to the class file: no
// series or figure write goes through them; the status message says why.
void TestSeriesProtegees::liensVersLaClasse() {
    QFETCH(QString, operation);
    Bac bac;
    Etat etat;
    preparerClasse(bac);
    // The real series is removed so that "Geometrie.exs" can become a link to the class file.
    QVERIFY(QFile::remove(bac.chemin("Geometrie.exs")));
    QVERIFY(QFile::link("Eleves.dat", bac.chemin("Geometrie.exs")));
    QVERIFY(QFile::link("Eleves.dat", bac.chemin("lien.sym")));
    const auto avant = instantane(bac.dossier());
    // A current figure is set so the operations that write the figure being edited have something
    // to write.
    EtatGeometrie& g = Geometrie(etat);
    g.forme = figureDe("Nouvelle", 4);
    // ok starts true, so an operation name that matches no branch fails the QVERIFY(!ok) below
    // instead of passing silently.
    bool ok = true;
    if (operation == "EcrireSerie") ok = EcrireSerie(etat, 1);
    if (operation == "CopyForm") ok = CopyForm(etat, 1);
    if (operation == "ChangerGenre") ok = ChangerGenre(etat, 1, 6);
    if (operation == "CompacterSerie") ok = CompacterSerie(etat);
    // NettoyerSerie's result is discarded by the comma operator and ok is forced false. This row
    // is judged only by the status message and the folder.
    if (operation == "NettoyerSerie") NettoyerSerie(etat), ok = false;
    if (operation == "SupprimerFigure") ok = SupprimerFigure(etat, 1);
    if (operation == "InsererFigure") ok = InsererFigure(etat, "maison.sym", 1) != 0;
    if (operation == "AjouterFigure") ok = AjouterFigure(etat, "maison.sym") != 0;
    if (operation == "NouvelleSerie") ok = NouvelleSerie(etat, {"maison.sym"}) != 0;
    if (operation == "NouvelleSerieVide") ok = NouvelleSerie(etat, {}) != 0;
    if (operation == "SauverFigure") ok = SauverFigure(etat, "lien.sym");
    QVERIFY(!ok);
    // Only SauverFigure targets the figure link. Every other operation goes through the series
    // link.
    const QString lien = operation == "SauverFigure" ? "lien.sym" : "Geometrie.exs";
    QVERIFY2(etat.status().startsWith("Le fichier '" + lien +
                                      "' est un lien vers 'Eleves.dat', le fichier des élèves"),
             qPrintable(etat.status()));
    QCOMPARE(instantane(bac.dossier()), avant);
    // A write that replaced the link by a regular file holding the same bytes would pass the
    // snapshot comparison. This check catches that case.
    QVERIFY(QFileInfo(bac.chemin("Geometrie.exs")).isSymLink());
}

void TestSeriesProtegees::serieAbimeeGardeeDeCote_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("entieres"); // whole figures before the damaged end
    QTest::addColumn<int>("reste");    // bytes of the figure cut short
    QTest::addColumn<bool>("dejaDeCote");
    // For example, 1 whole figure plus 550 bytes of "Coupée" gives a 1650-byte file. Afterwards
    // the series must hold only "F1", and the whole 1650 bytes must sit in "Geometrie.exs.abime".
    QTest::newRow("nettoyage, une figure et demie") << "NettoyerSerie" << 1 << 550 << false;
    // With no whole figure, the cleaned series must be an empty file. Because octets returns
    // "<absent>" for a missing file, the comparison with encoder of an empty list also requires
    // the file to still exist.
    QTest::newRow("nettoyage, une demi-figure") << "NettoyerSerie" << 0 << 550 << false;
    // An older ".abime" file already exists, so the damaged file must go to ".abime2" and leave
    // the older one untouched.
    QTest::newRow("nettoyage, un déjà de côté") << "NettoyerSerie" << 2 << 3 << true;
    // The figure is cut one byte short, 2 × 1100 + 1099 bytes in all, so even the smallest damage
    // is set aside.
    QTest::newRow("compactage") << "CompacterSerie" << 2 << 1099 << false;
    QTest::newRow("suppression") << "SupprimerFigure" << 3 << 70 << false;
    QTest::newRow("insertion") << "InsererFigure" << 2 << 100 << false;
}

// A series whose last figure is cut short is never shortened silently: the
// whole damaged file is kept beside it first, the clean copy then replaces
// it, and the status message says so.
void TestSeriesProtegees::serieAbimeeGardeeDeCote() {
    QFETCH(QString, operation);
    QFETCH(int, entieres);
    QFETCH(int, reste);
    QFETCH(bool, dejaDeCote);
    Bac bac;
    Etat etat;
    preparerClasse(bac);
    QList<Forme> formes;
    for (int i = 0; i < entieres; ++i)
        formes << figureDe(QStringLiteral("F%1").arg(i + 1), 2 + 3 * i);
    const QByteArray abimee = encoder(formes) + figureDe("Coupée", 9).encoder().left(reste);
    ecrireBrut(bac.chemin("Geometrie.exs"), abimee);
    if (dejaDeCote) ecrireBrut(bac.chemin("Geometrie.exs.abime"), "plus ancien");
    const QString deCote = dejaDeCote ? "Geometrie.exs.abime2" : "Geometrie.exs.abime";

    QList<Forme> attendu = formes;
    if (operation == "NettoyerSerie") NettoyerSerie(etat);
    if (operation == "CompacterSerie") QVERIFY(CompacterSerie(etat));
    if (operation == "SupprimerFigure") {
        // Figure numbers start at 1, so deleting figure 2 removes list index 1.
        QVERIFY(SupprimerFigure(etat, 2));
        attendu.removeAt(1);
    }
    if (operation == "InsererFigure") {
        QVERIFY(InsererFigure(etat, "maison.sym", 1));
        // Inserting at position 1 puts the figure first, read back from the bytes of "maison.sym".
        attendu.prepend(Forme::decoder(octets(bac.chemin("maison.sym"))));
    }
    // The set-aside copy must be byte-for-byte the damaged file, cut figure included.
    QCOMPARE(octets(bac.chemin(deCote)), abimee);
    QCOMPARE(octets(bac.chemin("Geometrie.exs")), encoder(attendu));
    QCOMPARE(etat.status(), "La fin du fichier 'Geometrie.exs' était abîmée : le fichier entier "
                            "est gardé sous '" +
                                deCote + "' et la série ne garde que ses figures entières.");
    // The older set-aside file keeps its content, so no earlier copy is overwritten.
    if (dejaDeCote) QCOMPARE(octets(bac.chemin("Geometrie.exs.abime")), QByteArray("plus ancien"));
}

// A series holding a record that is no figure is left as it is by the
// cleaning and by every whole rewrite, and the status message says why.
void TestSeriesProtegees::serieIllisibleJamaisNettoyee() {
    Bac bac;
    Etat etat;
    preparerClasse(bac);
    // A figure with no lines, used as an empty slot. It still counts as a record, which is why the
    // 'x' record below is reported as n° 3.
    Forme vide = figureDe("Vide", 3);
    vide.NbLignes = 0;
    // Four whole records: "Un", the empty slot, 1100 bytes of 'x', and "Bord" at column 0 on the
    // left edge. A cleaning that ran would alter the file, so an unchanged file proves the
    // cleaning was skipped.
    const QByteArray illisible =
        encoder({figureDe("Un", 2), vide}) + QByteArray(1100, 'x') + encoder({figureDe("Bord", 0)});
    ecrireBrut(bac.chemin("Geometrie.exs"), illisible);
    NettoyerSerie(etat);
    QCOMPARE(etat.status(), QStringLiteral("Le fichier 'Geometrie.exs' n'est pas une série "
                                           "d'exercices : son enregistrement n° 3 n'est pas une "
                                           "figure. Il n'a pas été nettoyé."));
    QVERIFY(!CompacterSerie(etat));
    QVERIFY(etat.status().endsWith("n'est pas une figure. Rien n'a été écrit."));
    QVERIFY(!SupprimerFigure(etat, 1));
    QCOMPARE(octets(bac.chemin("Geometrie.exs")), illisible);
    // The file's length is a whole number of records, so nothing counts as a damaged end and
    // nothing is set aside.
    QVERIFY(!QFile::exists(bac.chemin("Geometrie.exs.abime")));
    // A new series asked for replaces it whole.
    QCOMPARE(NouvelleSerie(etat, {"maison.sym"}), 1);
    QCOMPARE(octets(bac.chemin("Geometrie.exs")).size(), Forme::Taille);
}

// "Supprimer" rewrites the series once, without the figure and the empty slots.
void TestSeriesProtegees::supprimerUneFigure() {
    Bac bac;
    Etat etat;
    Forme vide = figureDe("Vide", 3);
    vide.NbLignes = 0;
    // The records are "Un", an empty slot, "Deux" and "Trois". Number 3 therefore names "Deux",
    // because the empty slot is counted.
    ecrireSerie(bac.chemin("Geometrie.exs"),
                {figureDe("Un", 2), vide, figureDe("Deux", 5), figureDe("Trois", 8)});
    QVERIFY(SupprimerFigure(etat, 3));
    // Both "Deux" and the empty slot are gone, and the order of the rest is kept.
    QCOMPARE(octets(bac.chemin("Geometrie.exs")),
             encoder({figureDe("Un", 2), figureDe("Trois", 8)}));
    // Only the series remains, so the rewrite leaves no temporary or backup file behind.
    QCOMPARE(QDir(bac.dossier()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Geometrie.exs"});
}

// The figure editor's save replaces record 1 and keeps the records after it.
void TestSeriesProtegees::sauverUneFigureGardeLesAutres() {
    Bac bac;
    Etat etat;
    ecrireSerie(bac.chemin("ancien.des"), {figureDe("A", 2), figureDe("B", 4)});
    Geometrie(etat).forme = figureDe("C", 6);
    // Record 1 becomes "C" and record 2 "B" is kept unchanged.
    QVERIFY(SauverFigure(etat, "ancien.des"));
    QCOMPARE(octets(bac.chemin("ancien.des")), encoder({figureDe("C", 6), figureDe("B", 4)}));
    // A file that does not exist yet is created holding the single current figure.
    QVERIFY(SauverFigure(etat, "neuve.sym"));
    QCOMPARE(octets(bac.chemin("neuve.sym")), encoder({figureDe("C", 6)}));
    QCOMPARE(Geometrie(etat).NumForme, 1);
    // A figure file over a series is refused.
    ecrireSerie(bac.chemin("ce2.exs"), {figureDe("S", 2)});
    // An ".exs" series is refused as a target for a figure save, and its bytes stay the same.
    QVERIFY(!SauverFigure(etat, "ce2.exs"));
    QCOMPARE(octets(bac.chemin("ce2.exs")), encoder({figureDe("S", 2)}));
}

QTEST_MAIN(TestSeriesProtegees)
#include "tst_series_protegees.moc"
