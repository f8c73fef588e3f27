/*
 * Exercises the figure editor frmEditForm: its toolbar and widgets, drawing by mouse drags through
 * grid points 200 units apart, taking strokes back and putting them back, the 129-stroke cap and
 * the 37-stroke warning, and saving and opening .sym figure files. Helpers read the editor's
 * DessinFigure: segments lists the drawn strokes from PremierTrait up to IndexLigne, visibles
 * counts visible stroke slots. Each test builds a Bac, an Etat and an editor; DialoguesScriptes is
 * fed answers, file paths and choices in reponses, textes and choixPrepares, and records each
 * dialog shown in vus. The last tests write the figure file from outside, under its VerrouFichier
 * lock or during the replace question, and check whose figure is kept.
 */
#include "Bac.h"
#include "FormesEssai.h"

#include "core/Etat.h"
#include "geometry/frmEditForm.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dialogues.h"
#include "platform/Verrou.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// IndexLigne is the next free slot, so the slots from PremierTrait up to it are the drawing in
// order, a drag's zero-length first stroke included.
QList<QLineF> segments(const frmEditForm& f) {
    QList<QLineF> r;
    const DessinFigure& d = f.dessin();
    for (int i = DessinFigure::PremierTrait; i < d.IndexLigne; ++i)
        r << d.Line1[size_t(i)].ligne;
    return r;
}

// Counts every slot up to NbSlots, so a red pen-up dot in the free slot counts too; each bool adds
// 0 or 1.
int visibles(const frmEditForm& f) {
    int n = 0;
    for (int i = DessinFigure::PremierTrait; i < DessinFigure::NbSlots; ++i)
        n += f.dessin().Line1[size_t(i)].visible;
    return n;
}

// QVERIFY2 returns from this helper only: a missing button fails the test, but the calling test
// keeps running.
void cliquer(frmEditForm& f, const char* cle) {
    QToolButton* b = f.bouton(QString::fromLatin1(cle));
    QVERIFY2(b, cle);
    QTest::mouseClick(b, Qt::LeftButton);
}

// QFile's WriteOnly truncates, so the file ends up holding this one record.
void ecrireFigure(const QString& chemin, const Forme& forme) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(forme.encoder());
}

// A 400-unit square from 400,400: a zero-length first stroke, then the four sides, each Ligne k
// joining p[k] to p[k+1]; Ligne[2] is 800,400–800,800.
Forme carre() {
    Forme f;
    f.Desc = QStringLiteral("Carré");
    f.TypeExo = 5;
    f.NbLignes = 5;
    const QPoint p[] = {{400, 400}, {400, 400}, {800, 400}, {800, 800}, {400, 800}, {400, 400}};
    for (int k = 0; k < 5; ++k)
        f.Ligne[size_t(k)] = {qint16(p[k].x()), qint16(p[k].y()), qint16(p[k + 1].x()),
                              qint16(p[k + 1].y())};
    return f;
}

} // namespace

class TestEditeurFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fenetreEtBarreDOutils();
    void dessinALaSouris_data();
    void dessinALaSouris();
    void precedenteTroisFoisSurDeuxSegments();
    void arretA129Traits();
    void sauvegardeSixLettres();
    void sauvegardeRefusee_data();
    void sauvegardeRefusee();
    void ouvrirUneFigureEtLesTouches();
    void ouvrirUnFichierVide();
    void tamponDesPlanchesIntact();
    void ouvrirSurUnDessinNonSauve_data();
    void ouvrirSurUnDessinNonSauve();
    void remplacerNommeLaFigure_data();
    void remplacerNommeLaFigure();
    void traitsCompteContre37();
    void traitsDansLaZone();
    void glisserVite_data();
    void glisserVite();
    void suivanteRetablit();
    void nommeeParSonTitre();
    void figureEcriteAilleurs_data();
    void figureEcriteAilleurs();
    void figureEcritePendantLaQuestion();
};

void TestEditeurFigures::fenetreEtBarreDOutils() {
    Bac bac;
    Etat etat;
    frmEditForm f(etat);
    QCOMPARE(f.windowTitle(), QStringLiteral("Création de figure..."));
    const std::pair<const char*, const char*> boutons[] = {
        {"Nouveau", "Ajouter un nouveau dessin"},
        {"Ouvrir", "Editer un dessin existant"},
        {"Sauvegarder", "Enregistrer le dessin actuel"},
        {"Precedente", "Effacer la ligne précédente"},
        {"Recharger", "Réactualiser le dessin"},
        {"Suivante", "Annuler l'effacement de la ligne"}};
    for (const auto& [cle, info] : boutons) {
        QToolButton* b = f.bouton(QString::fromLatin1(cle));
        QVERIFY2(b, cle);
        QCOMPARE(b->accessibleName(), QString::fromLatin1(cle));
        QCOMPARE(b->toolTip(), QString::fromUtf8(info));
        QVERIFY2(!b->icon().isNull(), cle);
    }
    for (const char* nom : {"NomDessin", "Picture1", "NbPoint", "EnrPos", "Command2", "Command1"}) {
        QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(nom));
        QVERIFY2(w, nom);
        QVERIFY2(!w->accessibleName().isEmpty(), nom);
    }
    QCOMPARE(f.NomDessin->toolTip(), QStringLiteral("Description du dessin"));
    QVERIFY(!f.NbPoint->isEnabled());
    QCOMPARE(f.EnrPos->text(), QStringLiteral("1"));
    // No record opened yet: PositionDessin is 0 while EnrPos already shows 1.
    QCOMPARE(f.PositionDessin, 0);
    // The grid: 30 columns at 200 i, 30 rows at 200 (i - 31); no figure.
    const DessinFigure& d = f.dessin();
    // Column 29 sits at x = 200 × 29 = 5800; row slot 30 gives y = 200 × (30 − 31) = −200 and slot
    // 59 gives 200 × 28 = 5600.
    QCOMPARE(d.Line1[29].ligne.x1(), 5800.0);
    QCOMPARE(d.Line1[30].ligne.y1(), -200.0);
    QCOMPARE(d.Line1[59].ligne.y1(), 5600.0);
    QCOMPARE(visibles(f), 0);
    // The grid fills slots 0 to 59, so the first free stroke slot is 60.
    QCOMPARE(d.IndexLigne, 60);
    // Every button tells its key in the status message.
    cliquer(f, "Suivante");
    QCOMPARE(etat.status(), QStringLiteral("Suivante"));
    cliquer(f, "Nouveau");
    QCOMPARE(etat.status(), QStringLiteral("Nouveau"));
}

void TestEditeurFigures::dessinALaSouris_data() {
    QTest::addColumn<QList<QPoint>>("avant"); // a left drag first (may be empty)
    QTest::addColumn<QPoint>("leve");         // a right press, or (0, 0) for none
    QTest::addColumn<QList<QPoint>>("apres"); // then a left drag
    QTest::addColumn<QList<QLineF>>("attendus");
    QTest::addColumn<bool>("pointRouge");

    // A left drag through four grid points gives a zero-length stroke at the press, then one
    // stroke per step: four in all.
    QTest::newRow("quatre segments vers la droite")
        << QList<QPoint>{} << QPoint()
        << QList<QPoint>{{400, 600}, {600, 600}, {800, 600}, {1000, 600}}
        << QList<QLineF>{{400, 600, 400, 600},
                         {400, 600, 600, 600},
                         {600, 600, 800, 600},
                         {800, 600, 1000, 600}}
        << false;
    // After the right press the pen is lifted, so the next drag starts at 1600,200 with one stroke
    // to 1800,200 and no zero-length stroke.
    QTest::newRow("crayon levé puis un trait")
        << QList<QPoint>{{400, 600}, {600, 600}} << QPoint(1600, 200) << QList<QPoint>{{1800, 200}}
        << QList<QLineF>{{400, 600, 400, 600}, {400, 600, 600, 600}, {1600, 200, 1800, 200}}
        << false;
    // A right press alone leaves a red dot at the lifted point in the free slot, shown but not
    // counted in NbPoint.
    QTest::newRow("crayon levé seul: le point rouge")
        << QList<QPoint>{{400, 600}, {600, 600}} << QPoint(1600, 200) << QList<QPoint>{}
        << QList<QLineF>{{400, 600, 400, 600}, {400, 600, 600, 600}} << true;
    // 500,700 and 1100,700 are 100 units off the grid in each axis, so nothing is drawn.
    QTest::newRow("loin d'un point de la grille: rien")
        << QList<QPoint>{} << QPoint() << QList<QPoint>{{500, 700}, {1100, 700}} << QList<QLineF>{}
        << false;
}

void TestEditeurFigures::dessinALaSouris() {
    QFETCH(QList<QPoint>, avant);
    QFETCH(QPoint, leve);
    QFETCH(QList<QPoint>, apres);
    QFETCH(QList<QLineF>, attendus);
    QFETCH(bool, pointRouge);
    Bac bac;
    Etat etat;
    frmEditForm f(etat);
    if (!avant.isEmpty()) glisser(f, avant);
    if (!leve.isNull()) {
        // The press is 8 units off leve, yet the expected dot sits exactly at leve, so the point
        // is taken to the grid.
        souris(f, QEvent::MouseButtonPress, QPointF(leve) + QPointF(8, 8), Qt::RightButton);
        souris(f, QEvent::MouseButtonRelease, QPointF(leve), Qt::NoButton);
    }
    if (!apres.isEmpty()) {
        // A drag through points that are not grid points draws nothing.
        souris(f, QEvent::MouseButtonPress, QPointF(apres[0]), Qt::LeftButton);
        for (const QPoint& p : apres)
            souris(f, QEvent::MouseMove, QPointF(p), Qt::LeftButton);
        souris(f, QEvent::MouseButtonRelease, QPointF(apres.last()), Qt::NoButton);
    }
    QCOMPARE(segments(f), attendus);
    QCOMPARE(f.NbPoint->text(), QString::number(attendus.size()));
    // The first free slot, which holds the red pen-up dot when there is one.
    const Trait& libre = f.dessin().Line1[size_t(f.dessin().IndexLigne)];
    QCOMPARE(libre.visible, pointRouge);
    if (pointRouge) {
        QCOMPARE(libre.couleur, QColor(255, 0, 0));
        QCOMPARE(libre.ligne, QLineF(leve, leve));
    }
    for (int i = DessinFigure::PremierTrait; i < f.dessin().IndexLigne; ++i) {
        QCOMPARE(f.dessin().Line1[size_t(i)].couleur, QColor(Qt::white));
        QCOMPARE(f.dessin().Line1[size_t(i)].largeur, 2);
    }
}

void TestEditeurFigures::precedenteTroisFoisSurDeuxSegments() {
    Bac bac;
    Etat etat;
    frmEditForm f(etat);
    glisser(f, {{400, 600}, {600, 600}});
    QCOMPARE(f.NbPoint->text(), QStringLiteral("2"));
    // Two strokes, the zero-length one and 400–600: two take-backs leave 0, and a third at 0 stays
    // at 0.
    const QStringList apres = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")};
    for (const QString& n : apres) {
        cliquer(f, "Precedente");
        QCOMPARE(f.NbPoint->text(), n);
        QCOMPARE(visibles(f), n.toInt());
    }
    // Back to the first free slot after the grid.
    QCOMPARE(f.dessin().IndexLigne, 60);
    // A pen-up dot goes with the stroke before it, and the pen goes down.
    glisser(f, {{400, 600}, {600, 600}, {800, 600}});
    souris(f, QEvent::MouseButtonPress, QPointF(1600, 200), Qt::RightButton);
    cliquer(f, "Precedente");
    // Three strokes and the dot; one take-back removes the dot and 600–800, leaving two visible.
    QCOMPARE(visibles(f), 2);
    QVERIFY(!f.dessin().CrayonLeve);
    // With the pen down at 600,600, where the kept stroke ends, this drag makes no zero-length
    // stroke but is joined from there.
    glisser(f, {{1000, 1000}, {1200, 1000}});
    // The drag starts two grid steps from where the pen is: both steps drawn.
    QCOMPARE(
        segments(f).mid(2),
        (QList<QLineF>{{600, 600, 800, 800}, {800, 800, 1000, 1000}, {1000, 1000, 1200, 1000}}));
}

void TestEditeurFigures::arretA129Traits() {
    Bac bac;
    Etat etat;
    frmEditForm f(etat);
    // Back and forth between two grid points: one stroke per move.
    souris(f, QEvent::MouseButtonPress, QPointF(400, 400), Qt::LeftButton);
    // 139 moves alternate 600 and 400; with the zero-length stroke that would be 140 strokes, but
    // drawing stops at Forme::MaxLignes, 129.
    for (int i = 1; i < 140; ++i)
        souris(f, QEvent::MouseMove, QPointF(i % 2 ? 600 : 400, 400), Qt::LeftButton);
    QCOMPARE(f.dessin().nbTraits(), Forme::MaxLignes);
    QCOMPARE(f.NbPoint->text(), QStringLiteral("129"));
    QVERIFY2(etat.status().contains(QStringLiteral("129 traits au plus")),
             qPrintable(etat.status()));
    // No slot past the record was drawn in, not even a pen-up dot.
    souris(f, QEvent::MouseButtonPress, QPointF(1600, 1600), Qt::RightButton);
    for (int i = DessinFigure::PremierTrait + Forme::MaxLignes; i < DessinFigure::NbSlots; ++i)
        QVERIFY(!f.dessin().Line1[size_t(i)].visible);
    // Taking a stroke back lets one more be drawn.
    cliquer(f, "Precedente");
    // After one take-back the count is 128, and this press adds one stroke ending at 800,400, back
    // to the cap.
    souris(f, QEvent::MouseButtonPress, QPointF(800, 400), Qt::LeftButton);
    QCOMPARE(f.dessin().nbTraits(), Forme::MaxLignes);
    QCOMPARE(segments(f).last().p2(), QPointF(800, 400));
}

void TestEditeurFigures::sauvegardeSixLettres() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    dialogues.reponses = {Dialogues::RepOui};
    frmEditForm f(etat);
    glisser(f, {{400, 600}, {600, 600}, {600, 800}});
    // Surrounding spaces are dropped: the question and the file use "maison".
    f.NomDessin->setText(QStringLiteral("  maison "));
    cliquer(f, "Sauvegarder");
    QCOMPARE(dialogues.nombreMessages(), 1);
    QCOMPARE(dialogues.vus[0].texte,
             QStringLiteral("Voulez-vous sauvegarder le dessin\r\nsous le nom : 'maison.sym'"));
    QCOMPARE(dialogues.vus[0].titre, QStringLiteral("Fichier..."));
    QCOMPARE(dialogues.vus[0].boutons, Dialogues::OuiNon);
    QFile fichier(bac.chemin("maison.sym"));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    // One figure record of 1100 bytes.
    QCOMPARE(octets.size(), 1100);
    // The name sits from offset 4, padded with spaces to 60 bytes: "maison" plus 54 spaces.
    QCOMPARE(octets.mid(4, 60), QByteArray("maison") + QByteArray(54, ' '));
    const Forme lue = Forme::decoder(octets);
    QCOMPARE(lue.Axe, qint16(0));
    QCOMPARE(lue.NbLignes, qint16(3));
    // Ligne[0] is the zero-length stroke at the drag's first point.
    QCOMPARE(lue.Ligne[0], (Segment{400, 600, 400, 600}));
    QCOMPARE(lue.Ligne[2], (Segment{600, 600, 600, 800}));
    QCOMPARE(octets.mid(65, 3), QByteArray(3, '\0'));
    // The area is empty again for the next figure.
    QCOMPARE(visibles(f), 0);
    QCOMPARE(f.NbPoint->text(), QStringLiteral("0"));
    QVERIFY(f.NomDessin->text().isEmpty());
    // Static, so it keeps the last file name after the save, here without a folder.
    QCOMPARE(frmEditForm::FichierDessin, QStringLiteral("maison.sym"));
}

void TestEditeurFigures::sauvegardeRefusee_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<Dialogues::Reponse>("reponse");
    QTest::addColumn<QString>("message"); // the last message shown
    QTest::addColumn<QString>("titre");

    // A blank name is refused before any save question.
    QTest::newRow("sans nom") << QStringLiteral("   ") << Dialogues::RepOui
                              << QStringLiteral("Donnez un nom à votre dessin svp !")
                              << QStringLiteral("Nom de fichier...");
    // Non to the save question: the last message is the question itself.
    QTest::newRow("réponse Non") << QStringLiteral("fleur") << Dialogues::RepNon
                                 << QStringLiteral("Voulez-vous sauvegarder le dessin\r\nsous le "
                                                   "nom : 'fleur.sym'")
                                 << QStringLiteral("Fichier...");
    // The folder does not exist, so the write fails and the error names the path with .sym added.
    QTest::newRow("nom avec un dossier")
        << QStringLiteral("absent/fleur") << Dialogues::RepOui
        << QStringLiteral("Impossible d'ajouter cette nouvelle figure.\r\nVérifiez son chemin "
                          "d'accès : 'absent/fleur.sym'")
        << QStringLiteral("Fichier incorrect...");
}

void TestEditeurFigures::sauvegardeRefusee() {
    QFETCH(QString, nom);
    QFETCH(Dialogues::Reponse, reponse);
    QFETCH(QString, message);
    QFETCH(QString, titre);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    dialogues.reponses = {reponse};
    frmEditForm f(etat);
    glisser(f, {{400, 600}, {600, 600}});
    f.NomDessin->setText(nom);
    cliquer(f, "Sauvegarder");
    QVERIFY(dialogues.dernier());
    QCOMPARE(dialogues.dernier()->texte, message);
    QCOMPARE(dialogues.dernier()->titre, titre);
    // Each row ends on a message with the error icon, the save question answered Non included.
    QCOMPARE(dialogues.dernier()->icone, Dialogues::Erreur);
    // Nothing written, the drawing kept.
    QCOMPARE(QDir(bac.dossier()).entryList({QStringLiteral("*.sym")}, QDir::Files), QStringList());
    QCOMPARE(f.NbPoint->text(), QStringLiteral("2"));
    QCOMPARE(visibles(f), 2);
}

void TestEditeurFigures::ouvrirUneFigureEtLesTouches() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    // A second record in the same file; NbLignes 2 keeps only its first two lines.
    Forme deux = carre();
    deux.Desc = QStringLiteral("Deuxième");
    deux.NbLignes = 2;
    {
        QFile fichier(bac.chemin("carre.sym"));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(carre().encoder());
        fichier.write(deux.encoder());
    }
    frmEditForm f(etat);
    dialogues.textes = {bac.chemin("carre.sym")};
    cliquer(f, "Ouvrir");
    QCOMPARE(dialogues.dernier()->titre, QStringLiteral("Sélection du fichier..."));
    QCOMPARE(dialogues.dernier()->dossier, bac.dossier());
    QVERIFY(dialogues.dernier()->filtre.contains(QStringLiteral("*.des")));
    QCOMPARE(f.NomDessin->text(), QStringLiteral("Carré"));
    QCOMPARE(f.NbPoint->text(), QStringLiteral("5"));
    QCOMPARE(segments(f)[2], QLineF(800, 400, 800, 800));
    // Once a file is open, PositionDessin counts records from 1.
    QCOMPARE(f.PositionDessin, 1);

    // Page Down shows record 2, Page Up record 1; no record 3 nor 0.
    const std::pair<int, int> pages[] = {
        {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_PageUp, 1}};
    for (const auto& [touche, position] : pages) {
        // Sent as key releases, which is what moves between records.
        QTest::keyRelease(f.Picture1, Qt::Key(touche));
        QCOMPARE(f.PositionDessin, position);
        QCOMPARE(f.EnrPos->text(), QString::number(position));
        QCOMPARE(f.NbPoint->text(), position == 2 ? QStringLiteral("2") : QStringLiteral("5"));
    }
    // The arrows move the figure by one grid step.
    QTest::keyRelease(f.Picture1, Qt::Key_Right);
    QTest::keyRelease(f.Picture1, Qt::Key_Down);
    QTest::keyRelease(f.Picture1, Qt::Key_Down);
    // One right and two down move 800,400–800,800 by 200 across and 400 down, to
    // 1000,800–1000,1200.
    QCOMPARE(segments(f)[2], QLineF(1000, 800, 1000, 1200));

    // A cancelled dialog changes nothing: the moved figure stays.
    dialogues.textes = {std::nullopt};
    // With the file dialog giving no path, Recharger only sets its status.
    cliquer(f, "Recharger");
    QCOMPARE(segments(f)[2], QLineF(1000, 800, 1000, 1200));
    QCOMPARE(etat.status(), QStringLiteral("Recharger"));
}

void TestEditeurFigures::ouvrirUnFichierVide() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    QFile vide(bac.chemin("vide.sym"));
    QVERIFY(vide.open(QIODevice::WriteOnly));
    vide.close();
    frmEditForm f(etat);
    glisser(f, {{400, 600}, {600, 600}, {800, 600}});
    f.NomDessin->setText(QStringLiteral("garde"));
    dialogues.textes = {bac.chemin("vide.sym")};
    dialogues.reponses = {Dialogues::RepOui}; // the unsaved drawing given up
    cliquer(f, "Ouvrir");
    // An empty file clears the drawing but keeps the name field, and PositionDessin is 0 with no
    // record to show.
    QCOMPARE(visibles(f), 0);
    QCOMPARE(f.NomDessin->text(), QStringLiteral("garde"));
    QCOMPARE(f.PositionDessin, 0);
    QCOMPARE(QFileInfo(bac.chemin("vide.sym")).size(), 0);
    // The empty file still becomes the current figure file, with its full path.
    QCOMPARE(frmEditForm::FichierDessin, bac.chemin("vide.sym"));
}

void TestEditeurFigures::tamponDesPlanchesIntact() {
    // A board working on its figure keeps its buffer and counters while the
    // editor opens and saves figures.
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    ecrireFigure(bac.chemin("carre.sym"), carre());
    // The boards' geometry state in Etat, filled with values the editor must leave alone.
    EtatGeometrie& g = Geometrie(etat);
    g.forme.Desc = QStringLiteral("Figure de la planche");
    g.forme.NbLignes = 7;
    g.NumForme = 4;
    g.IndexLigne = 70;
    g.IndexMiroir = 107;
    frmEditForm f(etat);
    dialogues.textes = {bac.chemin("carre.sym")};
    cliquer(f, "Ouvrir");
    QCOMPARE(f.NbPoint->text(), QStringLiteral("5"));
    dialogues.reponses = {Dialogues::RepOui};
    f.NomDessin->setText(QStringLiteral("copie"));
    cliquer(f, "Sauvegarder");
    QVERIFY(QFileInfo::exists(bac.chemin("copie.sym")));
    QCOMPARE(g.forme.Desc, QStringLiteral("Figure de la planche"));
    QCOMPARE(g.forme.NbLignes, qint16(7));
    QCOMPARE(g.NumForme, 4);
    QCOMPARE(g.IndexLigne, 70);
    QCOMPARE(g.IndexMiroir, 107);
}

void TestEditeurFigures::ouvrirSurUnDessinNonSauve_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<bool>("choisi"); // a file chosen in the dialog
    QTest::addColumn<int>("reponse"); // to the question, -1 when none is asked
    QTest::addColumn<bool>("ouvert");
    // For Ouvrir and Recharger alike: a cancelled dialog asks nothing, Non keeps the draft, Oui
    // opens carre.sym.
    for (const char* b : {"Ouvrir", "Recharger"}) {
        const QString cle = QString::fromLatin1(b);
        QTest::addRow("%s, dialogue annulé", b) << cle << false << -1 << false;
        QTest::addRow("%s, dessin gardé", b) << cle << true << int(Dialogues::RepNon) << false;
        QTest::addRow("%s, dessin abandonné", b) << cle << true << int(Dialogues::RepOui) << true;
    }
}

void TestEditeurFigures::ouvrirSurUnDessinNonSauve() {
    QFETCH(QString, bouton);
    QFETCH(bool, choisi);
    QFETCH(int, reponse);
    QFETCH(bool, ouvert);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    ecrireFigure(bac.chemin("carre.sym"), carre());
    frmEditForm f(etat);
    glisser(f, {{400, 600}, {600, 600}, {800, 600}, {800, 800}, {1000, 800}});
    f.NomDessin->setText(QStringLiteral("Brouillon"));
    const QList<QLineF> dessin = segments(f);
    dialogues.textes = {choisi ? std::optional<QString>(bac.chemin("carre.sym")) : std::nullopt};
    if (reponse >= 0) dialogues.reponses = {Dialogues::Reponse(reponse)};
    // toLatin1 because cliquer takes the key as a char pointer.
    cliquer(f, bouton.toLatin1().constData());
    // The abandon question comes only after a file is chosen.
    QCOMPARE(dialogues.nombreMessages(), reponse >= 0 ? 1 : 0);
    if (reponse >= 0) {
        QCOMPARE(dialogues.dernier()->texte,
                 QStringLiteral("Le dessin en cours n'est pas sauvegardé.\r\nL'abandonner pour "
                                "ouvrir « carre.sym » ?"));
        QCOMPARE(dialogues.dernier()->boutons, Dialogues::OuiNon);
    }
    if (ouvert) {
        QCOMPARE(f.NomDessin->text(), QStringLiteral("Carré"));
        QCOMPARE(f.NbPoint->text(), QStringLiteral("5"));
    } else {
        // Kept: same strokes, same name, five visible.
        QCOMPARE(segments(f), dessin);
        QCOMPARE(f.NomDessin->text(), QStringLiteral("Brouillon"));
        QCOMPARE(f.NbPoint->text(), QStringLiteral("5"));
        QCOMPARE(visibles(f), 5);
    }
}

void TestEditeurFigures::remplacerNommeLaFigure_data() {
    QTest::addColumn<Dialogues::Reponse>("reponse");
    QTest::newRow("Non") << Dialogues::RepNon;
    QTest::newRow("Oui") << Dialogues::RepOui;
}

void TestEditeurFigures::remplacerNommeLaFigure() {
    QFETCH(Dialogues::Reponse, reponse);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    Forme chat = carre();
    chat.Desc = QStringLiteral("Chat");
    // Chat.sym already holds a figure named Chat, so saving under that name asks to replace it.
    ecrireFigure(bac.chemin("Chat.sym"), chat);
    const QByteArray avant = chat.encoder();
    frmEditForm f(etat);
    glisser(f, {{400, 600}, {600, 600}});
    f.NomDessin->setText(QStringLiteral("Chat"));
    dialogues.reponses = {reponse};
    cliquer(f, "Sauvegarder");
    QCOMPARE(dialogues.nombreMessages(), 1);
    QCOMPARE(dialogues.vus[0].texte,
             QStringLiteral("La figure « Chat » existe déjà.\r\nLa remplacer ?"));
    QCOMPARE(dialogues.vus[0].boutons, Dialogues::OuiNon);
    QFile fichier(bac.chemin("Chat.sym"));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const Forme lue = Forme::decoder(fichier.readAll());
    if (reponse == Dialogues::RepNon) {
        // Non leaves the file's bytes unchanged and the drawing in place.
        QCOMPARE(lue.encoder(), avant);
        QCOMPARE(f.NbPoint->text(), QStringLiteral("2"));
    } else {
        // Oui writes the two-stroke drawing under its name.
        QCOMPARE(lue.NbLignes, qint16(2));
        QCOMPARE(lue.Desc, QStringLiteral("Chat"));
    }
}

void TestEditeurFigures::traitsCompteContre37() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    frmEditForm f(etat);
    // Limite shows the 37 strokes a board can show.
    QCOMPARE(f.Limite->text(), QStringLiteral("/ 37"));
    souris(f, QEvent::MouseButtonPress, QPointF(400, 400), Qt::LeftButton);
    // The press gives the zero-length stroke and 36 moves add 36 more: 37, still no warning.
    for (int i = 1; i < 37; ++i)
        souris(f, QEvent::MouseMove, QPointF(i % 2 ? 600 : 400, 400), Qt::LeftButton);
    QCOMPARE(f.NbPoint->text(), QStringLiteral("37"));
    QVERIFY(!etat.status().contains(QStringLiteral("37")));
    QVERIFY(f.Limite->styleSheet().isEmpty());
    // One more move makes 38 and sets the warning in the status, a style on Limite and the area's
    // description.
    souris(f, QEvent::MouseMove, QPointF(600, 400), Qt::LeftButton);
    QCOMPARE(f.NbPoint->text(), QStringLiteral("38"));
    QVERIFY2(etat.status().contains(QStringLiteral("Plus de 37 traits")),
             qPrintable(etat.status()));
    QVERIFY(!f.Limite->styleSheet().isEmpty());
    QVERIFY(f.Picture1->accessibleDescription().contains(QStringLiteral("trop grand")));
    // Saving says that the boards will not pose it.
    f.NomDessin->setText(QStringLiteral("Zigzag"));
    // Non declines the save question, whose text carries the 38-stroke warning.
    dialogues.reponses = {Dialogues::RepNon};
    cliquer(f, "Sauvegarder");
    QVERIFY2(dialogues.dernier()->texte.contains(
                 QStringLiteral("Cette figure a 38 traits : les planches n'en montrent que 37, "
                                "elle ne sera pas posée aux élèves.")),
             qPrintable(dialogues.dernier()->texte));
}

void TestEditeurFigures::traitsDansLaZone() {
    // A drag past the right and bottom edges draws up to the last grid point
    // that shows, and nothing beyond.
    Bac bac;
    Etat etat;
    frmEditForm f(etat);
    glisser(f, {{2600, 2200}, {2800, 2200}, {3000, 2200}, {3200, 2200}, {3400, 2200}});
    // The drag to 3400 stops at 3000, so the last stroke is 2800–3000.
    QCOMPARE(segments(f).last(), QLineF(2800, 2200, 3000, 2200));
    glisser(f, {{3000, 2400}, {3000, 2600}, {3000, 2800}, {3000, 3000}});
    // Downward the last grid point shown is y 2600, so this drag ends with 2400–2600.
    QCOMPARE(segments(f).last(), QLineF(3000, 2400, 3000, 2600));
    for (const QLineF& l : segments(f)) {
        QVERIFY(l.x1() <= 3000 && l.x2() <= 3000);
        QVERIFY(l.y1() <= 2600 && l.y2() <= 2600);
    }
}

void TestEditeurFigures::glisserVite_data() {
    QTest::addColumn<QPoint>("vers"); // from (1000, 1000), in one move
    QTest::addColumn<QList<QLineF>>("traits");
    // One move three grid steps left gives three 200-unit strokes.
    QTest::newRow("vers la gauche")
        << QPoint(400, 1000)
        << QList<QLineF>{{1000, 1000, 800, 1000}, {800, 1000, 600, 1000}, {600, 1000, 400, 1000}};
    QTest::newRow("vers le haut") << QPoint(1000, 600)
                                  << QList<QLineF>{{1000, 1000, 1000, 800}, {1000, 800, 1000, 600}};
    QTest::newRow("en biais") << QPoint(600, 600)
                              << QList<QLineF>{{1000, 1000, 800, 800}, {800, 800, 600, 600}};
    // 1000,1000 to 1400,800: one diagonal step to 1200,800, then one straight step.
    QTest::newRow("ni droit ni en biais")
        << QPoint(1400, 800) << QList<QLineF>{{1000, 1000, 1200, 800}, {1200, 800, 1400, 800}};
}

void TestEditeurFigures::glisserVite() {
    QFETCH(QPoint, vers);
    QFETCH(QList<QLineF>, traits);
    Bac bac;
    Etat etat;
    frmEditForm f(etat);
    souris(f, QEvent::MouseButtonPress, QPointF(1000, 1000), Qt::LeftButton);
    souris(f, QEvent::MouseMove, QPointF(vers), Qt::LeftButton);
    // mid(1) skips the press's zero-length stroke, so NbPoint is the step count plus one.
    QCOMPARE(segments(f).mid(1), traits);
    QCOMPARE(f.NbPoint->text(), QString::number(traits.size() + 1));
}

void TestEditeurFigures::suivanteRetablit() {
    Bac bac;
    Etat etat;
    frmEditForm f(etat);
    // Four points give four strokes: the zero-length one and three steps.
    glisser(f, {{400, 600}, {600, 600}, {800, 600}, {1000, 600}});
    const QList<QLineF> tout = segments(f);
    cliquer(f, "Precedente");
    cliquer(f, "Precedente");
    QCOMPARE(f.NbPoint->text(), QStringLiteral("2"));
    cliquer(f, "Suivante");
    // Suivante puts back the last stroke taken first, giving the first three.
    QCOMPARE(segments(f), tout.first(3));
    cliquer(f, "Suivante");
    cliquer(f, "Suivante"); // nothing more to put back
    QCOMPARE(segments(f), tout);
    QCOMPARE(f.NbPoint->text(), QStringLiteral("4"));
    // A new stroke after a take-back: nothing left to put back.
    cliquer(f, "Precedente");
    glisser(f, {{800, 600}, {800, 800}});
    cliquer(f, "Suivante");
    QCOMPARE(segments(f).last(), QLineF(800, 600, 800, 800));
    // Three kept plus the new 800,600–800,800: the pending put-back was dropped.
    QCOMPARE(f.dessin().nbTraits(), 4);
}

void TestEditeurFigures::nommeeParSonTitre() {
    Bac bac;
    Etat etat;
    frmEditForm f(etat);
    QCOMPARE(f.accessibleName(), f.windowTitle());
}

QTEST_MAIN(TestEditeurFigures)
// A figure file opened in the editor, written by another computer before the
// editor saves it again: one question, whose figure to keep, in place of the
// usual one. Unchanged, the usual question only.
void TestEditeurFigures::figureEcriteAilleurs_data() {
    QTest::addColumn<bool>("ailleurs");
    QTest::addColumn<int>("choix");
    QTest::addColumn<QString>("fichier"); // carre.sym afterwards: "mien", "leur"
    QTest::addColumn<bool>("copie");      // mien.sym holds this editor's figure
    QTest::newRow("inchangé") << false << -1 << "mien" << false;
    QTest::newRow("garder ma figure") << true << 0 << "mien" << false;
    QTest::newRow("garder celle de l'autre poste") << true << 1 << "leur" << false;
    QTest::newRow("la mienne sous un autre nom") << true << 2 << "leur" << true;
    // A closed choice dialog keeps the other computer's file and this editor's drawing.
    QTest::newRow("question fermée") << true << -1 << "leur" << false;
}

void TestEditeurFigures::figureEcriteAilleurs() {
    QFETCH(bool, ailleurs);
    QFETCH(int, choix);
    QFETCH(QString, fichier);
    QFETCH(bool, copie);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    const QString chemin = bac.chemin("carre.sym");
    ecrireFigure(chemin, carre());
    frmEditForm f(etat);
    dialogues.textes = {chemin};
    cliquer(f, "Ouvrir");
    QCOMPARE(f.NbPoint->text(), QStringLiteral("5"));
    // Moves the opened square one step right, so this editor's Ligne[2] becomes 1000,400–1000,800
    // and differs from the file.
    QTest::keyRelease(f.Picture1, Qt::Key_Right);
    // Named "carre" so the save goes back to carre.sym.
    f.NomDessin->setText(QStringLiteral("carre"));
    Forme leur = carre();
    leur.Desc = QStringLiteral("Triangle");
    leur.NbLignes = 4;
    const QByteArray octetsLeur = leur.encoder();
    // The other computer's write is made while its lock is held, inside its own block, before the
    // save.
    if (ailleurs) {
        VerrouFichier verrou(chemin);
        QVERIFY(verrou.prendre());
        ecrireFigure(chemin, leur);
    }
    // Only the save's dialogs are counted.
    dialogues.vus.clear();
    // One prepared choice, a Oui for the usual question and mien.sym for the other name.
    dialogues.choixPrepares = {choix};
    dialogues.reponses = {Dialogues::RepOui};
    dialogues.textes = {bac.chemin("mien.sym")};
    cliquer(f, "Sauvegarder");

    QVERIFY(!dialogues.vus.isEmpty());
    if (ailleurs) {
        QCOMPARE(dialogues.vus[0].genre, QString("choix"));
        QCOMPARE(dialogues.vus[0].texte,
                 QString("La figure « carre.sym » a été modifiée sur un autre poste depuis que "
                         "vous l'avez ouverte.\nQuelle figure voulez-vous garder ?"));
        QCOMPARE(dialogues.boutonsVus,
                 QStringList({"Garder ma figure", "Garder celle de l'autre poste",
                              "Enregistrer la mienne sous un autre nom..."}));
        // Choice 2 adds the file dialog asking for the other name.
        QCOMPARE(dialogues.vus.size(), choix == 2 ? 2 : 1);
    } else {
        QCOMPARE(dialogues.vus.size(), 1);
        QCOMPARE(dialogues.vus[0].texte,
                 QString("La figure « carre » existe déjà.\r\nLa remplacer ?"));
        QVERIFY(dialogues.boutonsVus.isEmpty());
    }
    // This editor's figure: name carre, five lines, the third moved right.
    const auto estMienne = [](const QByteArray& octets) {
        const Forme lue = Forme::decoder(octets);
        return lue.Desc.trimmed() == "carre" && lue.NbLignes == 5 &&
               lue.Ligne[2] == Segment{1000, 400, 1000, 800};
    };
    QFile lu(chemin);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    const QByteArray apres = lu.readAll();
    // Either the other figure byte for byte, or this editor's, exactly one record long.
    if (fichier == "leur")
        QCOMPARE(apres, octetsLeur);
    else
        QVERIFY(apres.size() == Forme::Taille && estMienne(apres));
    QCOMPARE(QFile::exists(bac.chemin("mien.sym")), copie);
    if (copie) {
        QFile c(bac.chemin("mien.sym"));
        QVERIFY(c.open(QIODevice::ReadOnly));
        QVERIFY(estMienne(c.readAll()));
    }
    // Whenever this editor's figure was written, in either file, the area is cleared.
    const bool enregistre = fichier == "mien" || copie;
    if (enregistre) {
        QCOMPARE(f.NbPoint->text(), QStringLiteral("0")); // the area is free again
    } else if (choix == 1) {
        // The other figure shown, as it is now.
        QCOMPARE(f.NomDessin->text(), QStringLiteral("Triangle"));
        QCOMPARE(f.NbPoint->text(), QStringLiteral("4"));
        QCOMPARE(etat.status(), QString("La figure de l'autre poste est gardée : votre dessin "
                                        "n'a pas été enregistré."));
    } else {
        // Nothing written: the drawing is kept with its shift.
        QCOMPARE(f.NbPoint->text(), QStringLiteral("5")); // the drawing kept
        QCOMPARE(segments(f)[2], QLineF(1000, 400, 1000, 800));
    }
}

namespace {
// Another computer writes the figure file while the usual question is shown.
struct DialoguesEcriture : DialoguesScriptes {
    QString chemin;
    Forme leur;
    // Every message, the replace question included, first rewrites the file with leur, so it
    // changes after the question and before the write.
    Reponse message(QWidget* p, const QString& t, Icone i, const QString& ti, Boutons b) override {
        ecrireFigure(chemin, leur);
        return DialoguesScriptes::message(p, t, i, ti, b);
    }
};
} // namespace

// Written by another computer while the teacher answered "La remplacer ?":
// the file is checked again under its lock before the write, and the teacher
// is asked whose figure to keep.
void TestEditeurFigures::figureEcritePendantLaQuestion() {
    Bac bac;
    Etat etat;
    DialoguesEcriture dialogues;
    dialogues.chemin = bac.chemin("carre.sym");
    dialogues.leur = carre();
    dialogues.leur.Desc = QStringLiteral("Triangle");
    dialogues.leur.NbLignes = 4;
    ecrireFigure(dialogues.chemin, carre());
    frmEditForm f(etat);
    dialogues.textes = {dialogues.chemin};
    cliquer(f, "Ouvrir");
    f.NomDessin->setText(QStringLiteral("carre"));
    dialogues.vus.clear();
    dialogues.reponses = {Dialogues::RepOui};
    dialogues.choixPrepares = {1};
    cliquer(f, "Sauvegarder");
    // The replace question, then the whose-figure choice raised when the file is checked again
    // under its lock.
    QCOMPARE(dialogues.vus.size(), 2);
    QCOMPARE(dialogues.vus[0].texte, QString("La figure « carre » existe déjà.\r\nLa remplacer ?"));
    QCOMPARE(dialogues.vus[1].genre, QString("choix"));
    QFile lu(dialogues.chemin);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    QCOMPARE(lu.readAll(), dialogues.leur.encoder());
    // Choice 1 keeps the other computer's figure and shows it in the editor.
    QCOMPARE(f.NomDessin->text(), QStringLiteral("Triangle"));
}

#include "tst_editeur_figures.moc"
