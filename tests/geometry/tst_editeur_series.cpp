/*
 * Qt Test cases that drive the series editor frmEditExercice against files in a Bac sandbox. The
 * sandbox holds library .sym figures and a series file Geometrie.exs, each a run of fixed-size
 * Forme records. The helpers build figures, write and read those record files, and open the
 * symmetry and projection boards through the editor's montrerPlanche callback. Each test makes a
 * Bac, an Etat and, where boxes appear, a DialoguesScriptes whose prepared answers (reponses,
 * textes, choixPrepares) answer the editor's boxes and whose vus list records every box shown. The
 * test then clicks buttons or calls handlers such as Timer1_Timer directly, and checks widgets,
 * the status text and file bytes. cleanup deletes the boards after each test, and the last tests
 * cover a series rewritten elsewhere under a VerrouFichier lock.
 */
#include "Bac.h"

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "geometry/frmEditExercice.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Verrou.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// A figure named `desc`: its starting point at grid (c, r), then `traits`
// strokes of one cell to the right.
Forme figure(const QString& desc, int c, int r, int traits, int type = 5) {
    Forme f;
    f.Desc = desc;
    f.TypeExo = quint8(type);
    // NbLignes counts the start segment plus the strokes, so figure("Un", 2, 2, 3) has 4 lines,
    // the "4" that NbLigne shows for it.
    f.NbLignes = qint16(traits + 1);
    const qint16 y = qint16(r * 200);
    // Segment 0 is a zero-length segment at the starting point; the editor's Coordonnee box shows
    // that point as "c,r".
    f.Ligne[0] = {qint16(c * 200), y, qint16(c * 200), y};
    for (int k = 1; k <= traits; ++k)
        f.Ligne[size_t(k)] = {qint16((c + k - 1) * 200), y, qint16((c + k) * 200), y};
    return f;
}

// Opening in WriteOnly mode truncates the file, and the records are written back to back, so an
// empty list leaves an empty file (used for vide.sym and vide.exs). A failed open makes QVERIFY
// return from this helper only.
void ecrire(const QString& chemin, const QList<Forme>& formes) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const Forme& forme : formes)
        f.write(forme.encoder());
}

// Gives an empty list when the file cannot be opened. Otherwise it decodes every whole
// Forme::Taille block in file order, and a trailing partial block is ignored.
QList<Forme> lire(const QString& chemin) {
    QFile f(chemin);
    QList<Forme> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QByteArray tout = f.readAll();
    for (qsizetype o = 0; o + Forme::Taille <= tout.size(); o += Forme::Taille)
        r << Forme::decoder(tout.mid(o, Forme::Taille));
    return r;
}

// Series are compared by their descriptions in file order, which shows both which figures are in
// the series and where they are.
QStringList descriptions(const QList<Forme>& formes) {
    QStringList r;
    for (const Forme& f : formes)
        r << f.Desc;
    return r;
}

// Five library figures "Biblio1" .. "Biblio5" and a series of three.
void preparer(const Bac& bac) {
    // Biblio i starts at column i, row 2, with two strokes and kind 0. The series figures take the
    // default kind 5: Un has 4 lines, Deux 3 and Trois 5, starting at (7,3).
    for (int i = 1; i <= 5; ++i)
        ecrire(bac.chemin(QStringLiteral("biblio%1.sym").arg(i)),
               {figure(QStringLiteral("Biblio%1").arg(i), i, 2, 2, 0)});
    ecrire(bac.chemin("Geometrie.exs"),
           {figure(QStringLiteral("Un"), 2, 2, 3), figure(QStringLiteral("Deux"), 3, 2, 2),
            figure(QStringLiteral("Trois"), 7, 3, 4)});
}

// Deletes every loaded window tagged "Form1", marking each one with the "decharge" property first,
// then calls liberer().
void fermerPlanches() {
    // The boards made by the tests (the editors live on the stack).
    const auto w = FeuillesChargees();
    // The loop walks the list w, taken once before any deletion, and skips null entries.
    for (QWidget* f : w)
        if (f && f->property("tag").toString() == QLatin1String("Form1")) {
            f->setProperty("decharge", true);
            delete f;
        }
    liberer();
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one in the byte checks below.
QByteArray octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The boards open beside the editor as the main window opens them.
void brancherPlanches(frmEditExercice& e, Etat& etat, QList<int>* demandees = nullptr) {
    // Kind 5 asks for the symmetry board and any other kind for the projection board. A board
    // already loaded under that name is reused, so there is at most one of each.
    e.montrerPlanche = [&etat, demandees](int kind) {
        // When demandees is given, it records every request in order, even when no new board is
        // made; genreProjection expects {5, 5} from the first figure and then the second.
        if (demandees) *demandees << kind;
        const QString nom =
            kind == 5 ? QStringLiteral("frmSymetrie") : QStringLiteral("frmProjection");
        if (!Feuille(nom)) {
            QWidget* w = kind == 5 ? static_cast<QWidget*>(new frmSymetrie(etat))
                                   : static_cast<QWidget*>(new frmProjection(etat));
            w->show();
        }
    };
}

// Null when no window named "frmSymetrie" is loaded.
frmSymetrie* symetrie() {
    return qobject_cast<frmSymetrie*>(Feuille(QStringLiteral("frmSymetrie")));
}

// The model segments that the symmetry board shows.
QList<QLineF> modeleVisible(const frmSymetrie& s) {
    // Only the model slots from PremierModele up to, but not including, PremierAttendu are read,
    // and hidden ones are skipped, so lines taken back with "Précédente" drop off the end of this
    // list.
    QList<QLineF> r;
    const Tableau& t = s.tableau();
    for (int i = Tableau::PremierModele; i < Tableau::PremierAttendu; ++i)
        if (t.Line1[size_t(i)].visible) r << t.Line1[size_t(i)].ligne;
    return r;
}

// Includes segment 0, so for a figure with three strokes the list has 4 lines, as modeleVisible
// gives for a fully shown model.
QList<QLineF> segmentsDe(const Forme& f) {
    QList<QLineF> r;
    for (int k = 0; k < f.NbLignes; ++k) {
        const Segment& s = f.Ligne[size_t(k)];
        r << QLineF(s.X1, s.Y1, s.X2, s.Y2);
    }
    return r;
}

// Clicking Charger must show the library list; the later steps of the tests need it open.
void ouvrirBiblio(frmEditExercice& e) {
    QTest::mouseClick(e.Charger, Qt::LeftButton);
    QVERIFY(!e.ListBox1->isHidden());
}

} // namespace

// Each private slot is one test, and a slot with the _data suffix supplies the rows of the test of
// the same name.
class TestEditeurSeries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PlancheGeometrie::pauseDessin = 0; }
    // Qt Test calls cleanup after every test function and every data row, so a board left by one
    // test is never found by Feuille in the next.
    void cleanup() { fermerPlanches(); }

    void ouvertureEtPremiereFigure();
    void bibliotheque();
    void plusDe128FiguresToutesMontrees();
    void ajouterEtInserrer_data();
    void ajouterEtInserrer();
    void ajouterSansChoixNeChangeRien();
    void supprimerLaDerniere();
    void nouvelleSerieDesCoches();
    void genreProjection();
    void fermetureNettoieLaSerie();
    void ouvrirUneSerie_data();
    void ouvrirUneSerie();
    void ouvrirUneSerieVide();
    void sauvegarderUneCopie_data();
    void sauvegarderUneCopie();
    void precedenteSuivante_data();
    void precedenteSuivante();
    void nouveauEffaceLaPlanche();
    void resteDansLEcranEnGrandissant();
    void figureSansGenreSurLaSymetrie();
    void serieEcriteAilleurs_data();
    void serieEcriteAilleurs();
    void serieEcriteIciSansQuestion();
    void serieMontreeDeNouveauSansQuestion();
    void aucunVerrouPendantUneQuestion();
};

void TestEditeurSeries::ouvertureEtPremiereFigure() {
    Bac bac;
    Etat etat;
    preparer(bac);
    // With no series named, the editor falls back to "Geometrie.exs", as the next two checks show.
    etat.FichierSerie.clear();
    frmEditExercice e(etat);
    QCOMPARE(e.windowTitle(), QStringLiteral("Gestion des exercices"));
    QCOMPARE(etat.FichierSerie, QStringLiteral("Geometrie.exs"));
    QCOMPARE(e.Fichier->text(), QStringLiteral("Geometrie.exs"));
    QCOMPARE(e.size(), frmEditExercice::taille(3450, 1130));
    QCOMPARE(e.NbFigure->text(), QStringLiteral("3"));
    // The scroll bar runs from 1 to the number of figures, 3 here.
    QCOMPARE(e.VScroll1->minimum(), 1);
    QCOMPARE(e.VScroll1->maximum(), 3);
    QCOMPARE(e.Combo1->count(), 2);
    QCOMPARE(e.Combo1->itemText(1), QStringLiteral("Projection"));
    for (const char* cle :
         {"Enregistrement", "Nouveau", "Ouvrir", "Sauvegarder", "Précédente", "Recharger",
          "Suivante", "Propriété", "Ajouter", "Inserrer", "Supprimer", "NouvelExo"}) {
        QToolButton* b = e.bouton(QString::fromUtf8(cle));
        QVERIFY2(b, cle);
        QCOMPARE(b->accessibleName(), QString::fromUtf8(cle));
        QVERIFY2(!b->icon().isNull(), cle);
    }
    // "Ajouter" stays disabled until the library is opened.
    QVERIFY(!e.bouton(QStringLiteral("Ajouter"))->isEnabled());
    // The figure shows when the timer first fires, and the timer stops.
    QVERIFY(e.Timer1.isActive());
    QCOMPARE(e.Timer1.interval(), 1000);
    // The handler is called directly rather than waiting the 1000 ms interval.
    e.Timer1_Timer();
    QVERIFY(!e.Timer1.isActive());
    QCOMPARE(e.FigNum->text(), QStringLiteral("1"));
    QCOMPARE(e.NbLigne->text(), QStringLiteral("4"));
    QCOMPARE(e.Picture1->toolTip(), QStringLiteral("Exercice : Un"));
    // The third figure starts at (1400, 600).
    e.VScroll1->setValue(3);
    // The start point (1400, 600) divided by the 200 cell size gives "7,3".
    QCOMPARE(e.Coordonnee->text(), QStringLiteral("7,3"));
    QCOMPARE(e.FigNum->text(), QStringLiteral("3"));
    QCOMPARE(e.Frame1->title(), QStringLiteral("Aperçu : Trois"));
    // Quarter size, the top-left corner 50 twips inside the box.
    QCOMPARE(e.Picture1->lignes.size(), 5);
    QCOMPARE(e.Picture1->lignes[1], QLineF(50, 50, 100, 50));
    // "Propriété" shows the preview, then hides it again.
    QTest::mouseClick(e.bouton(QStringLiteral("Propriété")), Qt::LeftButton);
    QCOMPARE(e.size(), frmEditExercice::taille(3450, 3075));
    QTest::mouseClick(e.bouton(QStringLiteral("Propriété")), Qt::LeftButton);
    QCOMPARE(e.size(), frmEditExercice::taille(3450, 1130));
}

void TestEditeurSeries::bibliotheque() {
    Bac bac;
    Etat etat;
    preparer(bac);
    // Not in the library: an empty file and one without a description.
    ecrire(bac.chemin("vide.sym"), {});
    ecrire(bac.chemin("anonyme.sym"), {figure(QString(), 1, 1, 1)});
    // Opening the library also widens the editor to 5280.
    frmEditExercice e(etat);
    e.Timer1_Timer();
    ouvrirBiblio(e);
    QCOMPARE(e.size(), frmEditExercice::taille(5280, 3075));
    QCOMPARE(etat.status(), QStringLiteral("Choisissez vos formes pour l'exercice."));
    // The empty file and the figure without a description are left out, so only the five Biblio
    // files are listed.
    QCOMPARE(e.ListBox1->count(), 5);
    // NomsBiblio holds the file name of each list row, by row index.
    QCOMPARE(e.NomsBiblio.first(), QStringLiteral("biblio1.sym"));
    QVERIFY(e.bouton(QStringLiteral("Inserrer"))->isEnabled());
    // Clicking an item previews it; the series figure comes back later.
    e.Timer1.stop();
    // Rows count from 0, so row 3 is Biblio4. The timer is stopped just before so the test can see
    // that the click starts it again.
    e.ListBox1->setCurrentRow(3);
    e.ListBox1_Click(3);
    // The library preview is drawn on a pale yellow background. Biblio4 starts at column 4, row 2,
    // hence "4,2".
    QCOMPARE(e.Picture1->fond, QColor(255, 255, 217));
    QCOMPARE(e.Picture1->toolTip(), QStringLiteral("Biblio : Biblio4"));
    QCOMPARE(e.Coordonnee->text(), QStringLiteral("4,2"));
    QVERIFY(e.Timer1.isActive());
    // When the timer fires, the preview goes back to the series figure being edited.
    e.Timer1_Timer();
    QCOMPARE(e.Picture1->toolTip(), QStringLiteral("Exercice : Un"));
    // Ticking marks the name with "*", unticking takes it away.
    e.ListBox1->item(1)->setCheckState(Qt::Checked);
    // Ticking and unticking edits the matching NbomsBiblio entry in place, by adding or taking
    // away a trailing "*".
    QCOMPARE(e.NomsBiblio[1], QStringLiteral("biblio2.sym*"));
    e.ListBox1->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(e.NomsBiblio[1], QStringLiteral("biblio2.sym"));
    // "Fermer" closes the library.
    QTest::mouseClick(e.Fermer, Qt::LeftButton);
    // Closing the library brings the height back to 3075 but not the width to 3450, and
    // "Supprimer" is disabled again.
    QVERIFY(e.ListBox1->isHidden());
    QCOMPARE(e.size(), frmEditExercice::taille(3450, 3075));
    QVERIFY(!e.bouton(QStringLiteral("Supprimer"))->isEnabled());
}

void TestEditeurSeries::plusDe128FiguresToutesMontrees() {
    Bac bac;
    Etat etat;
    // The names are padded to three digits (f000..f129), so they sort in number order and row 129
    // holds f129.sym. With 130 files, the list and NbomsBiblio must both go past 128 entries.
    for (int i = 0; i < 130; ++i)
        ecrire(bac.chemin(QStringLiteral("f%1.sym").arg(i, 3, 10, QLatin1Char('0'))),
               {figure(QStringLiteral("Figure %1").arg(i), 1, 1, 1)});
    frmEditExercice e(etat);
    ouvrirBiblio(e);
    QCOMPARE(e.ListBox1->count(), 130);
    QCOMPARE(e.NomsBiblio.size(), 130);
    QCOMPARE(e.ListBox1->item(129)->text(), QStringLiteral("Figure 129"));
    QCOMPARE(e.NomsBiblio[129], QStringLiteral("f129.sym"));
}

void TestEditeurSeries::ajouterEtInserrer_data() {
    QTest::addColumn<QString>("cle");
    QTest::addColumn<int>("montree"); // the figure shown before
    QTest::addColumn<QStringList>("serie");
    QTest::addColumn<QString>("finMessage");

    // "Inserrer" puts Biblio4 before the figure shown, so with figure 2 shown it becomes figure 2,
    // and with figure 1 shown it becomes figure 1. The message ends with the new position in
    // brackets.
    QTest::newRow("Inserrer à la figure 2")
        << QStringLiteral("Inserrer") << 2 << QStringList{"Un", "Biblio4", "Deux", "Trois"}
        << QStringLiteral("(2)");
    QTest::newRow("Inserrer à la figure 1")
        << QStringLiteral("Inserrer") << 1 << QStringList{"Biblio4", "Un", "Deux", "Trois"}
        << QStringLiteral("(1)");
    // "Ajouter" always appends, whatever figure is shown: the fourth place, "(4)".
    QTest::newRow("Ajouter à la fin")
        << QStringLiteral("Ajouter") << 2 << QStringList{"Un", "Deux", "Trois", "Biblio4"}
        << QStringLiteral("(4)");
}

void TestEditeurSeries::ajouterEtInserrer() {
    QFETCH(QString, cle);
    QFETCH(int, montree);
    QFETCH(QStringList, serie);
    QFETCH(QString, finMessage);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    frmEditExercice e(etat);
    e.Timer1_Timer();
    e.VScroll1->setValue(montree);
    ouvrirBiblio(e);
    // Row 3 is Biblio4.
    e.ListBox1->setCurrentRow(3);
    QTest::mouseClick(e.bouton(cle), Qt::LeftButton);
    // One information box titled "Ajouter..." reports the added figure, and the file on disk
    // already holds the new order.
    QCOMPARE(dialogues.nombreMessages(), 1);
    QCOMPARE(dialogues.vus[0].titre, QStringLiteral("Ajouter..."));
    QCOMPARE(dialogues.vus[0].icone, Dialogues::Information);
    QVERIFY2(dialogues.vus[0].texte.startsWith(
                 QStringLiteral("Le dessin 'Biblio4' a été\r\najouté avec succès ")),
             qPrintable(dialogues.vus[0].texte));
    QVERIFY(dialogues.vus[0].texte.endsWith(finMessage));
    QCOMPARE(descriptions(lire(bac.chemin("Geometrie.exs"))), serie);
    QCOMPARE(e.NbFigure->text(), QStringLiteral("4"));
    // The position is the single digit inside the brackets: "(4)" gives 4. The editor then shows
    // the new figure at that place.
    const int position = finMessage.mid(1, 1).toInt();
    QCOMPARE(e.VScroll1->value(), position);
    QCOMPARE(e.FigNum->text(), QString::number(position));
    QCOMPARE(e.Picture1->toolTip(), QStringLiteral("Exercice : Biblio4"));
}

void TestEditeurSeries::ajouterSansChoixNeChangeRien() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    // The file bytes are read before the editor opens, to show that nothing is written later.
    const QByteArray avant = [&] {
        QFile f(bac.chemin("Geometrie.exs"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    frmEditExercice e(etat);
    ouvrirBiblio(e);
    // No library row is current here, so each button only shows one "choose first" message and
    // leaves the series byte for byte as it was.
    for (const char* cle : {"Ajouter", "Inserrer"}) {
        dialogues.vus.clear();
        QTest::mouseClick(e.bouton(QString::fromLatin1(cle)), Qt::LeftButton);
        QCOMPARE(dialogues.nombreMessages(), 1);
        QCOMPARE(dialogues.vus[0].texte,
                 QStringLiteral("Choisissez d'abord un dessin dans la bibliothèque."));
        QFile f(bac.chemin("Geometrie.exs"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), avant);
    }
}

void TestEditeurSeries::supprimerLaDerniere() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    frmEditExercice e(etat);
    e.Timer1_Timer();
    e.VScroll1->setValue(3);
    ouvrirBiblio(e);
    // "Non" keeps the figure.
    dialogues.reponses = {Dialogues::RepNon, Dialogues::RepOui};
    // The answers are used in order: the first click gets "Non" and keeps all 3 figures, and the
    // second gets "Oui".
    QTest::mouseClick(e.bouton(QStringLiteral("Supprimer")), Qt::LeftButton);
    QCOMPARE(lire(bac.chemin("Geometrie.exs")).size(), 3);
    QTest::mouseClick(e.bouton(QStringLiteral("Supprimer")), Qt::LeftButton);
    // vus[1] is the second confirmation, which names figure 3, the one shown.
    QCOMPARE(dialogues.vus[1].texte,
             QStringLiteral("Voulez-vous supprimer\r\nle dessin numéro 3 ?"));
    QCOMPARE(dialogues.vus[1].titre, QStringLiteral("Supprimer..."));
    QCOMPARE(descriptions(lire(bac.chemin("Geometrie.exs"))), (QStringList{"Un", "Deux"}));
    QCOMPARE(e.NbFigure->text(), QStringLiteral("2"));
    // After the last figure is deleted, the editor moves to the new last one, figure 2 ("Deux").
    QCOMPARE(e.VScroll1->value(), 2);
    QCOMPARE(e.FigNum->text(), QStringLiteral("2"));
    QCOMPARE(e.Picture1->toolTip(), QStringLiteral("Exercice : Deux"));
}

void TestEditeurSeries::nouvelleSerieDesCoches() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    frmEditExercice e(etat);
    ouvrirBiblio(e);
    // Items are ticked in the order 4 then 1, but the new series follows list order, Biblio2 then
    // Biblio5. The one "Oui" answers the box asking to overwrite Geometrie.exs.
    e.ListBox1->item(4)->setCheckState(Qt::Checked);
    e.ListBox1->item(1)->setCheckState(Qt::Checked);
    dialogues.reponses = {Dialogues::RepOui};
    QTest::mouseClick(e.bouton(QStringLiteral("NouvelExo")), Qt::LeftButton);
    QCOMPARE(
        dialogues.vus[0].texte,
        QStringLiteral("Voulez-vous écraser l'actuel\r\nfichier d'exercice : Geometrie.exs ?"));
    const QList<Forme> serie = lire(bac.chemin("Geometrie.exs"));
    QCOMPARE(descriptions(serie), (QStringList{"Biblio2", "Biblio5"}));
    for (const Forme& f : serie) {
        // Every new figure gets Axe 0 and kind 5, even though the library figures were kind 0.
        QCOMPARE(f.Axe, qint16(0));
        QCOMPARE(f.TypeExo, quint8(5));
    }
    // The scroll bar becomes 1..2 and the first figure is shown.
    QCOMPARE(e.VScroll1->maximum(), 2);
    QCOMPARE(e.VScroll1->value(), 1);
    QCOMPARE(e.NbFigure->text(), QStringLiteral("2"));
    // Nothing ticked: an empty series.
    e.ListBox1->item(4)->setCheckState(Qt::Unchecked);
    // With nothing ticked, the series becomes empty and the scroll maximum drops to 0.
    e.ListBox1->item(1)->setCheckState(Qt::Unchecked);
    dialogues.reponses = {Dialogues::RepOui};
    QTest::mouseClick(e.bouton(QStringLiteral("NouvelExo")), Qt::LeftButton);
    QCOMPARE(GetNForm(etat), 0);
    QCOMPARE(e.VScroll1->maximum(), 0);
}

void TestEditeurSeries::genreProjection() {
    Bac bac;
    Etat etat;
    preparer(bac);
    frmEditExercice e(etat);
    QList<int> demandees;
    brancherPlanches(e, etat, &demandees);
    e.Timer1_Timer();
    e.VScroll1->setValue(2);
    // Two requests for kind 5: one when the timer shows figure 1, and one when figure 2 is shown.
    QCOMPARE(demandees, (QList<int>{5, 5}));
    e.Combo1->setCurrentIndex(1);
    // Choosing "Projection" writes kind 6 for figure 2 only, and opens the projection board on
    // that figure with its Quitter button hidden.
    e.Combo1_Click(1);
    QCOMPARE(lire(bac.chemin("Geometrie.exs"))[1].TypeExo, quint8(6));
    QCOMPARE(lire(bac.chemin("Geometrie.exs"))[0].TypeExo, quint8(5));
    auto* pr = qobject_cast<frmProjection*>(Feuille(QStringLiteral("frmProjection")));
    QVERIFY(pr);
    QVERIFY(pr->Quitter->isHidden());
    QCOMPARE(pr->tableau().NumExo, 2);
    // A figure moved on the board goes where the editor shows it.
    QCOMPARE(pr->figNum(), 2);
    // Browsing writes nothing: figure 1 keeps its kind when shown.
    e.VScroll1->setValue(1);
    // Moving between figures sets the list to each figure's stored kind, and the series file keeps
    // figure 1 at kind 5.
    QCOMPARE(e.Combo1->currentIndex(), 0);
    e.VScroll1->setValue(2);
    QCOMPARE(e.Combo1->currentIndex(), 1);
    QCOMPARE(lire(bac.chemin("Geometrie.exs"))[0].TypeExo, quint8(5));
    fermerPlanches();
}

void TestEditeurSeries::fermetureNettoieLaSerie() {
    Bac bac;
    Etat etat;
    // The series holds a figure with no lines ("Vide") and one starting at column 0 ("Bord").
    Forme vide = figure(QStringLiteral("Vide"), 2, 2, 1);
    vide.NbLignes = 0;
    ecrire(bac.chemin("Geometrie.exs"),
           {figure(QStringLiteral("Un"), 2, 2, 2), vide, figure(QStringLiteral("Bord"), 0, 4, 2),
            figure(QStringLiteral("Deux"), 3, 1, 1)});
    auto* s = new frmSymetrie(etat);
    s->show();
    auto* e = new frmEditExercice(etat);
    e->show();
    // The symmetry board is loaded before the editor closes; a non-zero IndexFeuille marks a
    // loaded window.
    QVERIFY(IndexFeuille(QStringLiteral("frmSymetrie")) != 0);
    // Closing the editor leaves only Un and Deux in the file, dropping the figure with no lines
    // and the one at column 0, and unloads both the symmetry board and the editor.
    e->close();
    QCOMPARE(descriptions(lire(bac.chemin("Geometrie.exs"))), (QStringList{"Un", "Deux"}));
    QCOMPARE(IndexFeuille(QStringLiteral("frmSymetrie")), 0);
    QCOMPARE(IndexFeuille(QStringLiteral("frmEditExercice")), 0);
}

void TestEditeurSeries::ouvrirUneSerie_data() {
    QTest::addColumn<bool>("annule");
    QTest::addColumn<QString>("choix"); // inside the sandbox
    QTest::addColumn<bool>("ouvre");

    // annule leaves the open box cancelled; a blank name is given to the editor as typed; the
    // third row picks a file in a subfolder whose name has a space and an accented letter. Only
    // that row may replace the series.
    QTest::newRow("annulé") << true << QString() << false;
    QTest::newRow("nom blanc") << false << QStringLiteral("   ") << false;
    QTest::newRow("série d'un autre dossier")
        << false << QStringLiteral("autres/Ma série.exs") << true;
}

void TestEditeurSeries::ouvrirUneSerie() {
    QFETCH(bool, annule);
    QFETCH(QString, choix);
    QFETCH(bool, ouvre);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    QVERIFY(QDir(bac.dossier()).mkpath(QStringLiteral("autres")));
    const Forme alpha = figure(QStringLiteral("Alpha"), 4, 5, 3);
    const QString autre = bac.chemin(QStringLiteral("autres/Ma série.exs"));
    // The other series holds Alpha (kind 5, 3 strokes) and Beta (kind 6).
    ecrire(autre, {alpha, figure(QStringLiteral("Beta"), 1, 1, 1, 6)});
    frmEditExercice e(etat);
    brancherPlanches(e, etat);
    e.Timer1_Timer();
    // Figure 3 is shown first, so the rows that open nothing can check that it is still shown
    // afterwards.
    e.VScroll1->setValue(3);
    // A null optional answers the open box as cancelled. A blank choice is passed unchanged, and
    // any other choice is made into a path inside the sandbox.
    if (annule)
        dialogues.textes = {std::nullopt};
    else
        dialogues.textes = {choix.trimmed().isEmpty() ? choix : bac.chemin(choix)};
    QTest::mouseClick(e.bouton(QStringLiteral("Ouvrir")), Qt::LeftButton);

    QCOMPARE(dialogues.vus.size(), 1);
    QCOMPARE(dialogues.vus[0].genre, QStringLiteral("ouvrir"));
    QCOMPARE(dialogues.vus[0].titre, QStringLiteral("Charger les exercices ..."));
    // The open box starts in the sandbox folder, whatever file it returns.
    QCOMPARE(QDir(dialogues.vus[0].dossier), QDir(bac.dossier()));
    QCOMPARE(dialogues.vus[0].filtre,
             QStringLiteral("Exercices EXS (*.exs);;Tous les fichiers (*.*)"));
    QCOMPARE(etat.status(), QStringLiteral("Charger une série d'exercices."));
    // The symmetry board was opened by Timer1_Timer through brancherPlanches, and it must still be
    // there in every row.
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    if (!ouvre) {
        QCOMPARE(etat.FichierSerie, QStringLiteral("Geometrie.exs"));
        QCOMPARE(e.Fichier->text(), QStringLiteral("Geometrie.exs"));
        QCOMPARE(e.NbFigure->text(), QStringLiteral("3"));
        QCOMPARE(e.VScroll1->value(), 3);
        QCOMPARE(e.FigNum->text(), QStringLiteral("3"));
        QCOMPARE(e.Picture1->toolTip(), QStringLiteral("Exercice : Trois"));
        return;
    }
    // For a file outside the sandbox folder, FichierSerie holds the full path. Fichier shows only
    // the file name, keeps the full path in its "tag" property and the folder in its tooltip.
    QCOMPARE(etat.FichierSerie, autre);
    QCOMPARE(e.Fichier->text(), QStringLiteral("Ma série.exs"));
    QCOMPARE(e.Fichier->property("tag").toString(), autre);
    QCOMPARE(QDir(e.Fichier->toolTip()), QDir(bac.chemin(QStringLiteral("autres"))));
    // The editor starts the new series at figure 1 of 2. Alpha has 3 strokes, so 4 lines, and
    // starts at column 4, row 5, hence "4,5".
    QCOMPARE(e.NbFigure->text(), QStringLiteral("2"));
    QCOMPARE(e.VScroll1->minimum(), 1);
    QCOMPARE(e.VScroll1->maximum(), 2);
    QCOMPARE(e.VScroll1->value(), 1);
    QCOMPARE(e.FigNum->text(), QStringLiteral("1"));
    QCOMPARE(e.NbLigne->text(), QStringLiteral("4"));
    QCOMPARE(e.Coordonnee->text(), QStringLiteral("4,5"));
    QCOMPARE(e.Picture1->toolTip(), QStringLiteral("Exercice : Alpha"));
    // The board beside the editor shows the new series' first figure.
    QCOMPARE(modeleVisible(*s), segmentsDe(alpha));
    // The series left behind is untouched; the next figure comes from the new one.
    QCOMPARE(lire(bac.chemin("Geometrie.exs")).size(), 3);
    // Beta comes from the new file, and its kind 6 shows as "Projection".
    e.VScroll1->setValue(2);
    QCOMPARE(e.Picture1->toolTip(), QStringLiteral("Exercice : Beta"));
    QCOMPARE(e.Combo1->currentText(), QStringLiteral("Projection"));
}

void TestEditeurSeries::ouvrirUneSerieVide() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    ecrire(bac.chemin("vide.exs"), {});
    frmEditExercice e(etat);
    // Figure 3 is shown before opening, to check that none of it remains.
    e.Timer1_Timer();
    e.VScroll1->setValue(3);
    dialogues.textes = {bac.chemin("vide.exs")};
    QTest::mouseClick(e.bouton(QStringLiteral("Ouvrir")), Qt::LeftButton);
    QCOMPARE(e.Fichier->text(), QStringLiteral("vide.exs"));
    QCOMPARE(e.NbFigure->text(), QStringLiteral("0"));
    QCOMPARE(e.VScroll1->maximum(), 0);
    // With no figures, the scroll range and value both become 0.
    QCOMPARE(e.VScroll1->value(), 0);
    // Nothing of the figure shown before stays in the boxes or the preview.
    for (QLineEdit* boite : {e.FigNum, e.NbLigne, e.AxeUtil, e.Coordonnee})
        QVERIFY2(boite->text().isEmpty(), qPrintable(boite->objectName()));
    // The preview has no lines, and the frame title no longer names Trois.
    QVERIFY(e.Picture1->lignes.isEmpty());
    QVERIFY(!e.Frame1->title().contains(QStringLiteral("Trois")));
    // With no figure, the buttons that act on one change nothing.
    ouvrirBiblio(e);
    // With an empty series these three buttons show no box and write nothing, and the other series
    // stays at 3 figures.
    QTest::mouseClick(e.bouton(QStringLiteral("Supprimer")), Qt::LeftButton);
    QTest::mouseClick(e.bouton(QStringLiteral("Précédente")), Qt::LeftButton);
    QTest::mouseClick(e.bouton(QStringLiteral("Suivante")), Qt::LeftButton);
    QCOMPARE(dialogues.nombreMessages(), 0);
    QCOMPARE(octets(bac.chemin("vide.exs")), QByteArray());
    QCOMPARE(lire(bac.chemin("Geometrie.exs")).size(), 3);
}

void TestEditeurSeries::sauvegarderUneCopie_data() {
    QTest::addColumn<bool>("avecSerie"); // the series file exists
    QTest::addColumn<QString>("choix");  // inside the sandbox; empty: cancelled
    QTest::addColumn<QString>("ecrit");  // the file that then holds the copy
    QTest::addColumn<QString>("status"); // %1: the chosen path

    // An empty choice means the save box is cancelled. In the status, %1 is replaced by the full
    // chosen path.
    QTest::newRow("annulé") << true << QString() << QString() << QString();
    // A name without an extension is saved with ".exs" added.
    QTest::newRow("nom sans extension")
        << true << QStringLiteral("copie") << QStringLiteral("copie.exs")
        << QStringLiteral("Série enregistrée sous 'copie.exs'.");
    QTest::newRow("remplace une autre série")
        << true << QStringLiteral("ancienne.exs") << QStringLiteral("ancienne.exs")
        << QStringLiteral("Série enregistrée sous 'ancienne.exs'.");
    // Saving onto the series itself must leave its bytes as they were.
    QTest::newRow("sur elle-même")
        << true << QStringLiteral("Geometrie.exs") << QStringLiteral("Geometrie.exs")
        << QStringLiteral("Série enregistrée sous 'Geometrie.exs'.");
    // A folder that does not exist makes the write fail, so no file is made. Without a series file
    // the read fails first, and the message uses the short name.
    QTest::newRow("dossier absent") << true << QStringLiteral("nulle/part.exs") << QString()
                                    << QStringLiteral("Erreur d'écriture du fichier '%1'");
    QTest::newRow("pas de série") << false << QStringLiteral("copie.exs") << QString()
                                  << QStringLiteral("Erreur de lecture du fichier 'Geometrie.exs'");
}

void TestEditeurSeries::sauvegarderUneCopie() {
    QFETCH(bool, avecSerie);
    QFETCH(QString, choix);
    QFETCH(QString, ecrit);
    QFETCH(QString, status);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    // The last row deletes the series file before the editor opens.
    if (!avecSerie) QVERIFY(QFile::remove(bac.chemin("Geometrie.exs")));
    // ancienne.exs holds one figure; only the row that chooses it as the target may change it.
    ecrire(bac.chemin("ancienne.exs"), {figure(QStringLiteral("Vieille"), 1, 1, 1)});
    const QByteArray serie = octets(bac.chemin("Geometrie.exs"));
    const QByteArray ancienne = octets(bac.chemin("ancienne.exs"));
    frmEditExercice e(etat);
    e.Timer1_Timer();
    const QString chemin = choix.isEmpty() ? QString() : bac.chemin(choix);
    // A null optional cancels the save box; otherwise the box returns the full sandbox path.
    dialogues.textes = {choix.isEmpty() ? std::nullopt : std::optional<QString>(chemin)};
    // The status is cleared so that the cancelled row can expect an empty status.
    etat.setStatus(QString());
    QTest::mouseClick(e.bouton(QStringLiteral("Sauvegarder")), Qt::LeftButton);

    QCOMPARE(dialogues.vus.size(), 1);
    QCOMPARE(dialogues.vus[0].genre, QStringLiteral("enregistrer"));
    QCOMPARE(dialogues.vus[0].titre, QStringLiteral("Sauvegarder sous ..."));
    QCOMPARE(QDir(dialogues.vus[0].dossier), QDir(bac.dossier()));
    QCOMPARE(dialogues.vus[0].filtre,
             QStringLiteral("Exercices EXS (*.exs);;Tous les fichiers (*.*)"));
    QCOMPARE(etat.status(), status.contains(QLatin1String("%1")) ? status.arg(chemin) : status);
    // The copy holds the series byte for byte.
    if (!ecrit.isEmpty()) {
        // A copy is three records long and equals the series bytes exactly.
        QCOMPARE(octets(bac.chemin(ecrit)).size(), 3 * Forme::Taille);
        QCOMPARE(octets(bac.chemin(ecrit)), serie);
    }
    // No other file appears or changes, and the series in use stays.
    QStringList attendus{"ancienne.exs"};
    // The expected .exs files: ancienne.exs, the series when it exists, and the copy if it is new.
    // The patterns "*.exs.*" and "nulle" also catch stray side files or a "nulle" folder made by
    // the failed row.
    if (avecSerie) attendus << "Geometrie.exs";
    if (!ecrit.isEmpty() && !attendus.contains(ecrit)) attendus << ecrit;
    attendus.sort();
    QCOMPARE(
        QDir(bac.dossier()).entryList({"*.exs", "*.exs.*", "nulle"}, QDir::AllEntries, QDir::Name),
        attendus);
    // ancienne.exs is unchanged unless it was the target. The series file and the editor's current
    // series stay the same in every row.
    if (ecrit != QLatin1String("ancienne.exs"))
        QCOMPARE(octets(bac.chemin("ancienne.exs")), ancienne);
    QCOMPARE(octets(bac.chemin("Geometrie.exs")), serie);
    QCOMPARE(etat.FichierSerie, QStringLiteral("Geometrie.exs"));
    QCOMPARE(e.Fichier->text(), QStringLiteral("Geometrie.exs"));
}

void TestEditeurSeries::precedenteSuivante_data() {
    QTest::addColumn<int>("figureMontree");
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<int>("nbLigne");
    QTest::addColumn<int>("modele"); // model segments on the symmetry board

    const QString p = QStringLiteral("Précédente"), s = QStringLiteral("Suivante");
    // Un has 4 lines, and each "Précédente" hides one: one click leaves 3, and five clicks stop at
    // 0.
    QTest::newRow("une en arrière") << 1 << QStringList{p} << 3 << 3;
    QTest::newRow("au-delà du début") << 1 << QStringList{p, p, p, p, p} << 0 << 0;
    // "Suivante" with every line shown stays at 4. Two back and one forward gives 4 → 3 → 2 → 3.
    QTest::newRow("au-delà de la fin") << 1 << QStringList{s} << 4 << 4;
    QTest::newRow("deux en arrière, une en avant") << 1 << QStringList{p, p, s} << 3 << 3;
    // Four clicks back reach 0, and five clicks forward stop at 4. In the next row the figure
    // shown is Deux (kind 6, 3 lines), so three clicks give 3 → 2 → 1 → 2 while the symmetry board
    // keeps Un's 4 model lines.
    QTest::newRow("tout en arrière, puis au-delà de la fin")
        << 1 << QStringList{p, p, p, p, s, s, s, s, s} << 4 << 4;
    // A projection figure: the symmetry board keeps the figure it shows.
    QTest::newRow("figure de projection") << 2 << QStringList{p, p, s} << 2 << 4;
}

void TestEditeurSeries::precedenteSuivante() {
    QFETCH(int, figureMontree);
    QFETCH(QStringList, boutons);
    QFETCH(int, nbLigne);
    QFETCH(int, modele);
    Bac bac;
    Etat etat;
    const Forme un = figure(QStringLiteral("Un"), 2, 2, 3);
    // Figure 2 is kind 6, so showing it opens the projection board and leaves Un on the symmetry
    // board.
    ecrire(bac.chemin("Geometrie.exs"), {un, figure(QStringLiteral("Deux"), 3, 2, 2, 6)});
    const QByteArray serie = octets(bac.chemin("Geometrie.exs"));
    frmEditExercice e(etat);
    brancherPlanches(e, etat);
    e.Timer1_Timer();
    e.VScroll1->setValue(figureMontree);
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    // Before any click, the symmetry board shows every line of Un, even when the row shows figure
    // 2.
    QCOMPARE(modeleVisible(*s), segmentsDe(un));
    etat.setStatus(QString());
    for (const QString& cle : std::as_const(boutons))
        QTest::mouseClick(e.bouton(cle), Qt::LeftButton);
    QCOMPARE(e.NbLigne->text(), QString::number(nbLigne));
    // first(modele) keeps the leading segments, because lines are hidden from the end.
    QCOMPARE(modeleVisible(*s), segmentsDe(un).first(modele));
    // The status is set only when "Précédente" is clicked; clicks on "Suivante" alone leave it
    // empty.
    QCOMPARE(etat.status(), boutons.contains(QStringLiteral("Précédente"))
                                ? QStringLiteral("Revenir à la ligne précédente.")
                                : QString());
    // Taking lines back changes the view, never the series.
    QCOMPARE(octets(bac.chemin("Geometrie.exs")), serie);
}

void TestEditeurSeries::nouveauEffaceLaPlanche() {
    Bac bac;
    Etat etat;
    preparer(bac);
    const QByteArray serie = octets(bac.chemin("Geometrie.exs"));
    {
        // Without a board beside it the editor only says what it does.
        frmEditExercice e(etat);
        // This first editor has no montrerPlanche callback set, so no board exists; only the
        // status changes.
        QTest::mouseClick(e.bouton(QStringLiteral("Nouveau")), Qt::LeftButton);
        QCOMPARE(etat.status(), QStringLiteral("Nouvelle série d'exercices."));
    }
    frmEditExercice e(etat);
    brancherPlanches(e, etat);
    e.Timer1_Timer();
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    // Option2 switches the board out of drawing mode (tracer false) while the model is still
    // shown.
    s->Option2_Click(); // trying the figure as a pupil
    QVERIFY(!s->tableau().tracer);
    QVERIFY(!modeleVisible(*s).isEmpty());
    etat.setStatus(QString());
    QTest::mouseClick(e.bouton(QStringLiteral("Nouveau")), Qt::LeftButton);
    QCOMPARE(etat.status(), QStringLiteral("Nouvelle série d'exercices."));
    // The board is cleared for a new model and back in "Tracer".
    QVERIFY(modeleVisible(*s).isEmpty());
    // "Nouveau" clears the model, sets drawing mode with Option1 checked, and moves the line index
    // back to the first model slot.
    QVERIFY(s->tableau().tracer);
    QVERIFY(s->Option1->isChecked());
    QCOMPARE(Geometrie(etat).IndexLigne, Tableau::PremierModele);
    // The series file is not touched and the editor still shows it.
    QCOMPARE(octets(bac.chemin("Geometrie.exs")), serie);
    // The editor still counts 3 figures, and the file bytes are unchanged.
    QCOMPARE(e.NbFigure->text(), QStringLiteral("3"));
}

void TestEditeurSeries::resteDansLEcranEnGrandissant() {
    Bac bac;
    Etat etat;
    preparer(bac);
    frmEditExercice e(etat);
    e.show();
    const QRect ecran = e.screen()->availableGeometry();
    // Near the right edge and low, as beside a large main window.
    e.move(ecran.right() - e.width() - 10, ecran.bottom() - e.height() - 10);
    // The frame starts inside the available screen area, 10 px from its right and bottom edges.
    QVERIFY(ecran.contains(e.frameGeometry()));
    ouvrirBiblio(e);
    // Opening the library makes the editor 5280 × 3075, and the frame must still fit on screen, so
    // the editor has to move to make room.
    QCOMPARE(e.size(), frmEditExercice::taille(5280, 3075));
    QVERIFY2(ecran.contains(e.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(e.frameGeometry().x())
                                                               .arg(e.frameGeometry().y())
                                                               .arg(e.width())
                                                               .arg(e.height())));
    // Closing the library keeps the place it was moved to.
    const QPoint place = e.pos();
    // Closing the library leaves the editor where it is.
    QTest::mouseClick(e.Fermer, Qt::LeftButton);
    QCOMPARE(e.pos(), place);
}

void TestEditeurSeries::figureSansGenreSurLaSymetrie() {
    Bac bac;
    Etat etat;
    // Figure 2 has kind 0, between two kind-6 figures.
    const Forme deux = figure(QStringLiteral("Deux"), 3, 2, 2, 0);
    ecrire(bac.chemin("Geometrie.exs"), {figure(QStringLiteral("Un"), 2, 2, 3, 6), deux,
                                         figure(QStringLiteral("Trois"), 1, 1, 1, 6)});
    const QByteArray serie = octets(bac.chemin("Geometrie.exs"));
    frmEditExercice e(etat);
    QList<int> demandees;
    brancherPlanches(e, etat, &demandees);
    e.Timer1_Timer();
    e.VScroll1->setValue(2);
    // The list says "Symétrie" and the symmetry board shows that figure.
    QCOMPARE(demandees, (QList<int>{6, 5}));
    // Figure 1 (kind 6) asks for the projection board and figure 2 (kind 0) asks for symmetry, so
    // demandees is {6, 5}. The list shows "Symétrie", the board shows Deux, and the file is not
    // written just by showing it.
    QCOMPARE(e.Combo1->currentText(), QStringLiteral("Symétrie"));
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    QCOMPARE(modeleVisible(*s), segmentsDe(deux));
    QCOMPARE(octets(bac.chemin("Geometrie.exs")), serie);
    // Choosing "Symétrie" then stores the kind.
    e.Combo1_Click(0);
    // Only an explicit choice in the list writes kind 5 in place of the 0.
    QCOMPARE(lire(bac.chemin("Geometrie.exs"))[1].TypeExo, quint8(5));
}

// QTEST_MAIN produces the main() that runs every private slot in the class, including the slots
// defined further down.
QTEST_MAIN(TestEditeurSeries)
namespace {
// Joins records the same way ecrire writes them, so expected file contents can be compared as
// bytes.
QByteArray encoder(const QList<Forme>& formes) {
    QByteArray r;
    for (const Forme& f : formes)
        r += f.encoder();
    return r;
}
} // namespace

// Another computer writes the series while the editor shows it; the editor's
// next change asks whose series to keep. Its own version, with the change made
// on it, replaces the other; the other one is shown and the change dropped; or
// its own version goes, with the change, under another name that the editor
// then works on, the other series left as written.
void TestEditeurSeries::serieEcriteAilleurs_data() {
    // choix is the button picked in the question: 0 keeps my series, 1 keeps the other computer's,
    // 2 saves mine under another name, and -1 closes the question.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("choix");
    QTest::addColumn<QStringList>("serie");  // Geometrie.exs afterwards
    QTest::addColumn<QStringList>("mienne"); // mienne.exs afterwards, empty when absent
    QTest::addColumn<QString>("montree");    // the series the editor works on
    // leur holds the descriptions of the series the other computer writes during the test.
    const QStringList leur{"Un", "Autre"};
    // Supprimer runs with figure 3 shown, so keeping mine writes Un, Deux over theirs. Keeping
    // theirs or closing the question leaves their file as it is.
    QTest::newRow("supprimer, garder ma série")
        << "Supprimer" << 0 << QStringList{"Un", "Deux"} << QStringList() << "Geometrie.exs";
    QTest::newRow("supprimer, garder celle de l'autre poste")
        << "Supprimer" << 1 << leur << QStringList() << "Geometrie.exs";
    // Choice 2 writes my changed series to mienne.exs and leaves theirs in Geometrie.exs; the
    // editor then works on mienne.exs.
    QTest::newRow("supprimer, la mienne sous un autre nom")
        << "Supprimer" << 2 << leur << QStringList{"Un", "Deux"} << "mienne.exs";
    QTest::newRow("supprimer, question fermée")
        << "Supprimer" << -1 << leur << QStringList() << "Geometrie.exs";
    // Ajouter appends Biblio4 to my version: Un, Deux, Trois, Biblio4.
    QTest::newRow("ajouter, garder ma série")
        << "Ajouter" << 0 << QStringList{"Un", "Deux", "Trois", "Biblio4"} << QStringList()
        << "Geometrie.exs";
    QTest::newRow("ajouter, la mienne sous un autre nom")
        << "Ajouter" << 2 << leur << QStringList{"Un", "Deux", "Trois", "Biblio4"} << "mienne.exs";
    // Changing the kind and then keeping theirs leaves their file and drops the kind change.
    QTest::newRow("genre, garder celle de l'autre poste")
        << "Genre" << 1 << leur << QStringList() << "Geometrie.exs";
}

void TestEditeurSeries::serieEcriteAilleurs() {
    QFETCH(QString, action);
    QFETCH(int, choix);
    QFETCH(QStringList, serie);
    QFETCH(QStringList, mienne);
    QFETCH(QString, montree);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    const QString chemin = bac.chemin("Geometrie.exs");
    const QList<Forme> avant = lire(chemin);
    frmEditExercice e(etat);
    e.Timer1_Timer();
    // Figure 3 is shown, so "Supprimer" targets Trois.
    e.VScroll1->setValue(3);
    ouvrirBiblio(e);
    // The other computer's series, written through its own lock.
    const QList<Forme> leur{figure("Un", 2, 2, 3), figure("Autre", 4, 4, 5)};
    {
        // The other computer's write is made while holding the series lock; the lock is released
        // when the block ends.
        VerrouFichier verrou(chemin);
        QVERIFY(verrou.prendre());
        ecrire(chemin, leur);
    }
    // The prepared choice answers the question. The prepared path is used only if a save box
    // follows, which happens for choice 2.
    dialogues.choixPrepares << choix;
    dialogues.textes << bac.chemin("mienne.exs");
    // Supprimer first needs "Oui" to its own confirmation; Ajouter uses library row 3, Biblio4;
    // the kind change picks "Projection" for figure 3.
    if (action == "Supprimer") {
        dialogues.reponses << Dialogues::RepOui;
        QTest::mouseClick(e.bouton("Supprimer"), Qt::LeftButton);
    } else if (action == "Ajouter") {
        e.ListBox1->setCurrentRow(3);
        QTest::mouseClick(e.bouton("Ajouter"), Qt::LeftButton);
    } else {
        e.Combo1->setCurrentIndex(1);
        e.Combo1_Click(1);
    }
    // Finds the last box of genre "choix", the question about whose series to keep.
    int question = -1;
    for (int i = 0; i < dialogues.vus.size(); ++i)
        if (dialogues.vus[i].genre == "choix") question = i;
    QVERIFY(question >= 0);
    QCOMPARE(dialogues.vus[question].texte,
             QString("La série « Geometrie.exs » a été modifiée sur un autre poste depuis que "
                     "vous l'avez ouverte.\nQuelle série voulez-vous garder ?"));
    QCOMPARE(dialogues.vus[question].titre, QString("Gestion des exercices"));
    QCOMPARE(dialogues.boutonsVus, QStringList({"Garder ma série", "Garder celle de l'autre poste",
                                                "Enregistrer la mienne sous un autre nom..."}));
    // A save box follows the question exactly when choice 2 is made.
    const bool autreNom =
        dialogues.vus.size() > question + 1 && dialogues.vus[question + 1].genre == "enregistrer";
    QCOMPARE(autreNom, choix == 2);

    // When the other computer's series must remain, its bytes are compared exactly, not only its
    // descriptions.
    if (serie == descriptions(leur))
        QCOMPARE(octets(chemin), encoder(leur)); // the other computer's bytes, untouched
    else
        QCOMPARE(descriptions(lire(chemin)), serie);
    // Keeping mine after Supprimer writes exactly my first two original records.
    if (action == "Supprimer" && choix == 0) QCOMPARE(octets(chemin), encoder(avant.mid(0, 2)));
    QCOMPARE(QFile::exists(bac.chemin("mienne.exs")), !mienne.isEmpty());
    if (!mienne.isEmpty()) {
        QCOMPARE(descriptions(lire(bac.chemin("mienne.exs"))), mienne);
        if (action == "Supprimer")
            QCOMPARE(octets(bac.chemin("mienne.exs")), encoder(avant.mid(0, 2)));
    }
    // For choice 2 the editor switches to mienne.exs, and otherwise stays on Geometrie.exs.
    QCOMPARE(QFileInfo(etat.FichierSerie).fileName(), montree);
    QCOMPARE(e.Fichier->text(), montree);
    // Keeping theirs shows their two figures, with the value pulled back from 3 to 2, shows Autre
    // with kind 5 and reports that the change was dropped.
    if (choix == 1) {
        // The other series shown, as it is.
        QCOMPARE(e.NbFigure->text(), QString("2"));
        QCOMPARE(e.VScroll1->value(), 2);
        QCOMPARE(e.Picture1->toolTip(), QString("Exercice : Autre"));
        QCOMPARE(e.Combo1->currentIndex(), 0);
        QCOMPARE(etat.status(), QString("La série de l'autre poste est gardée : votre "
                                        "modification n'a pas été faite."));
    }
    // Once a series was chosen the next change asks nothing: the editor knows
    // the series as it is now. With the question closed, it asks again.
    dialogues.vus.clear();
    // A second Supprimer, with "Oui" ready and choice 1 ready in case the question comes back.
    // After choosing 0, 1 or 2 only the confirmation appears, and the figure shown is deleted from
    // the current series. After a closed question the choice box appears again, choice 1 keeps
    // their file, and the bytes stay as they were.
    dialogues.reponses << Dialogues::RepOui;
    dialogues.choixPrepares << 1;
    // Reads the current series through CheminComplet, which for choice 2 is mienne.exs.
    const QByteArray juste = octets(CheminComplet(etat.FichierSerie));
    QTest::mouseClick(e.bouton("Supprimer"), Qt::LeftButton);
    QCOMPARE(dialogues.vus.size(), choix == -1 ? 2 : 1);
    QCOMPARE(dialogues.vus[0].genre, QString("message"));
    QCOMPARE(octets(CheminComplet(etat.FichierSerie)) != juste, choix != -1);
    if (choix == 1) QVERIFY(!etat.status().startsWith("La série de l'autre poste"));
}

// The series written by this computer's own boards and editor between the
// opening and the change: no question.
void TestEditeurSeries::serieEcriteIciSansQuestion() {
    // Writes made in this process, by the editor's kind list and by EcrireSerie, must not count as
    // writes from another computer.
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    const QString chemin = bac.chemin("Geometrie.exs");
    frmEditExercice e(etat);
    brancherPlanches(e, etat);
    e.Timer1_Timer();
    e.VScroll1->setValue(2);
    ouvrirBiblio(e);
    // The kind chosen in the editor, and a figure moved on a board.
    e.Combo1->setCurrentIndex(1);
    e.Combo1_Click(1);
    // LireSerie and EcrireSerie take a position starting at 1: changing Axe through index 1 shows
    // up in apres[0].
    QVERIFY(LireSerie(etat, 1));
    Geometrie(etat).forme.Axe = 2;
    QVERIFY(EcrireSerie(etat, 1));
    // Moves to figure 3 and deletes it after a single confirmation, with no whose-series question
    // and no choice buttons shown.
    e.VScroll1->setValue(3);
    dialogues.reponses << Dialogues::RepOui;
    QTest::mouseClick(e.bouton("Supprimer"), Qt::LeftButton);
    QCOMPARE(dialogues.vus.size(), 1);
    QCOMPARE(dialogues.vus[0].genre, QString("message"));
    QVERIFY(dialogues.boutonsVus.isEmpty());
    const QList<Forme> apres = lire(chemin);
    QCOMPARE(descriptions(apres), (QStringList{"Un", "Deux"}));
    // The result keeps both earlier writes: Axe 2 on figure 1 and kind 6 on figure 2.
    QCOMPARE(apres[0].Axe, qint16(2));
    QCOMPARE(apres[1].TypeExo, quint8(6));
}

// Another computer's series shown again by the editor (the teacher moved to
// another figure) before the change: the change is made on what the teacher
// sees, without a question.
void TestEditeurSeries::serieMontreeDeNouveauSansQuestion() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    preparer(bac);
    const QString chemin = bac.chemin("Geometrie.exs");
    frmEditExercice e(etat);
    e.Timer1_Timer();
    ouvrirBiblio(e);
    e.VScroll1->setValue(3);
    // The file is rewritten without the lock while figure 3 is shown, as another computer would.
    ecrire(chemin, {figure("Un", 2, 2, 3), figure("Autre", 4, 4, 5), figure("Trois", 7, 3, 4),
                    figure("Quatre", 1, 1, 1)});
    // Moving to figure 2 shows Autre from the new file; the editor takes the file as it is now.
    e.VScroll1->setValue(2);
    QCOMPARE(e.Picture1->toolTip(), QString("Exercice : Autre"));
    dialogues.reponses << Dialogues::RepOui;
    // Deleting then removes Autre from the rewritten four-figure file with no question, leaving
    // Un, Trois, Quatre.
    QTest::mouseClick(e.bouton("Supprimer"), Qt::LeftButton);
    QCOMPARE(dialogues.vus.size(), 1);
    QCOMPARE(descriptions(lire(chemin)), (QStringList{"Un", "Trois", "Quatre"}));
}

namespace {
// Scripted dialogs that note, at each box, whether the series' lock is free.
struct DialoguesVerrou : DialoguesScriptes {
    // The series path whose lock is probed at each box.
    QString serie;
    // One entry per box shown, in order: true when the probe could take the lock.
    QList<bool> libre;
    void noter() {
        // tryLock(0) tries once without waiting, and the QLockFile releases any lock it took when
        // it is destroyed, so the probe leaves the lock free for the editor.
        QLockFile essai(VerrouFichier::cheminVerrou(serie));
        libre << essai.tryLock(0);
    }
    // Both overrides record the lock state before handing over to the scripted answers, so the
    // probe sees the lock as it is while the box is shown.
    Reponse message(QWidget* p, const QString& t, Icone i, const QString& ti, Boutons b) override {
        noter();
        return DialoguesScriptes::message(p, t, i, ti, b);
    }
    int choix(QWidget* p, const QString& t, Icone i, const QString& ti,
              const QStringList& b) override {
        noter();
        return DialoguesScriptes::choix(p, t, i, ti, b);
    }
};
} // namespace

// No box is shown while the editor holds the series' lock: another computer
// would wait for the teacher's answer.
void TestEditeurSeries::aucunVerrouPendantUneQuestion() {
    Bac bac;
    Etat etat;
    DialoguesVerrou dialogues;
    preparer(bac);
    // The probe must use the same path as the series the editor opens.
    dialogues.serie = bac.chemin("Geometrie.exs");
    frmEditExercice e(etat);
    e.Timer1_Timer();
    ouvrirBiblio(e);
    e.ListBox1->setCurrentRow(1);
    // The first box is the message confirming that library row 1 was added.
    QTest::mouseClick(e.bouton("Ajouter"), Qt::LeftButton); // its message
    // Rewriting the file after the add makes the next change look like a write from another
    // computer.
    ecrire(dialogues.serie, {figure("Autre", 4, 4, 5)});
    dialogues.reponses << Dialogues::RepOui;
    dialogues.choixPrepares << 0;
    // This click shows the delete confirmation and then the whose-series question, answered with
    // 0.
    QTest::mouseClick(e.bouton("Supprimer"), Qt::LeftButton); // its question, then whose series
    // Three boxes were shown, and the lock was free during each of them; the three choice buttons
    // confirm the whose-series question was shown.
    QCOMPARE(dialogues.libre, (QList<bool>{true, true, true}));
    QCOMPARE(dialogues.boutonsVus.size(), 3);
}

#include "tst_editeur_series.moc"
