/*
 * Checks the result dialog shown at the end of an evaluation. It covers the summary built from the
 * imposed list's rows and a fixed size that fits every line. It also covers the pupil's photo, or
 * failing that six stock pictures cycled on a 200 ms timer. Closing with Ok ends the evaluation
 * and removes the dialog's frame from the work area, and showing the dialog asks the main window
 * to place it. The dialog reads the first name from the recording buffer and the rows from
 * frmTemp's list, so both are filled before ShowResult.
 */
#include "Bac.h"
#include "core/Etat.h"
#include "arithmetic/frmResultat.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ListeImposee.h"
#include "recorder/EnregMagneto.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace tv;

class TestResultat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resume_data();
    void resume();
    void photoPersonnelle_data();
    void photoPersonnelle();
    void sansPhoto_data();
    void sansPhoto();
    void okTermineLEvaluation_data();
    void okTermineLEvaluation();
    void afficheParLaFenetrePrincipale();
};

void TestResultat::resume_data() {
    QTest::addColumn<QStringList>("erreurs");  // sub-item 5 of each row
    QTest::addColumn<QStringList>("reponses"); // sub-item 7
    QTest::addColumn<bool>("faites");          // the rows were solved on the boards
    QTest::addColumn<QString>("fin");
    // A row the pupil did not do (it could not be posed) is not counted.
    QTest::newRow("une ligne pas faite")
        << QStringList{"0"} << QStringList{"2"} << false
        << "Tu as effectué 0 opération.\nTu as fait 0 erreur sur 0 réponses.";
    // The solved rows total 1 + 0 + 2 = 3 errors over 2 + 3 + 2 = 7 answers.
    QTest::newRow("trois lignes")
        << QStringList{"1", "0", "2"} << QStringList{"2", "3", "2"} << true
        << "Tu as effectué 3 opérations.\nTu as fait 3 erreurs sur 7 réponses.\n\n"
           "Addition : 19/20";
    // Each module's mark under the summary: 4 errors over 3 additions.
    QTest::newRow("notes")
        << QStringList{"1", "0", "3"} << QStringList{"2", "3", "2"} << true
        << "Tu as effectué 3 opérations.\nTu as fait 4 erreurs sur 7 réponses.\n\n"
           "Addition : 18/20";
}

void TestResultat::resume() {
    QFETCH(QStringList, erreurs);
    QFETCH(QStringList, reponses);
    QFETCH(bool, faites);
    QFETCH(QString, fin);
    test::Bac bac;
    Etat etat;
    Magneto(etat).Prenom = QString("Alice").leftJustified(32);
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    for (int i = 0; i < erreurs.size(); ++i) {
        // Sub-items in order: index 5 holds the errors and index 7 the answers, and the others are
        // the same in every row.
        liste.ajouterLigne({"Addition", "1", "1", "2", "9", erreurs[i], "0", reponses[i], "5"});
        // Only rows marked done enter the summary, so the first case's unmarked row gives zeros.
        if (faites) liste.marquerFaite(i);
    }
    QPointer<frmResultat> d = new frmResultat(etat);
    d->ShowResult();
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QString("Résultat ..."));
    // The first name as the recording buffer holds it, blanks included.
    QCOMPARE(d->ResumeFinal->text(), QString("Alice").leftJustified(32) + "\n\n" + fin);
    QCOMPARE(d->ResumeFinal->accessibleName(), d->ResumeFinal->text());
    // A fixed size, at least the design's, that shows every line whole.
    d->layout()->activate();
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QVERIFY(d->width() >= frmResultat::tailleDessin().width());
    QVERIFY(d->height() >= frmResultat::tailleDessin().height());
    const QFontMetrics fm(d->ResumeFinal->font());
    const QStringList lignes = d->ResumeFinal->text().split('\n');
    QVERIFY2(d->ResumeFinal->height() >= fm.lineSpacing() * lignes.size(),
             qPrintable(QString::number(d->ResumeFinal->height())));
    // Each line, trimmed of the name's padding, must fit the label's width, and all the lines
    // together must fit its height.
    for (const QString& l : lignes)
        QVERIFY2(d->ResumeFinal->width() >= fm.horizontalAdvance(l.trimmed()), qPrintable(l));
    // The Ok button must sit below the summary and inside the dialog.
    QVERIFY(d->Quitter->geometry().top() >= d->ResumeFinal->geometry().bottom());
    QVERIFY(d->rect().contains(d->Quitter->geometry()));
    delete d.data();
    liste.vider();
}

void TestResultat::photoPersonnelle_data() {
    QTest::addColumn<bool>("relatif");
    QTest::newRow("full path") << false;
    // A long program folder makes the card store the photo relative to it.
    QTest::newRow("relative to the program folder") << true;
}

// The photo path is padded with blanks on both sides, so the dialog must trim it to find the file.
void TestResultat::photoPersonnelle() {
    QFETCH(bool, relatif);
    test::Bac bac;
    Etat etat;
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QVERIFY(QDir().mkpath(bac.chemin("Trombino")));
    QVERIFY(photo.save(bac.chemin("Trombino/alice.bmp")));
    // Makes sure the relative path can only be found through the program folder, not through the
    // working directory.
    QVERIFY(!QFileInfo::exists("Trombino/alice.bmp"));
    etat.myEleve.Photo =
        "  " + (relatif ? QString("Trombino/alice.bmp") : bac.chemin("Trombino/alice.bmp")) + "   ";
    frmResultat d(etat);
    // Kept alive on close, since the dialog lives on the stack.
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.ShowResult();
    // When a photo shows, the picture-cycling timer stays off and there is no tooltip.
    QVERIFY(!d.Timer1.isActive());
    QVERIFY(!d.Photo->pixmap().isNull());
    QCOMPARE(d.Photo->pixmap().toImage().pixelColor(d.Photo->pixmap().width() / 2,
                                                    d.Photo->pixmap().height() / 2),
             QColor(Qt::darkGreen));
    QVERIFY(d.Photo->toolTip().isEmpty());
}

// An empty path, a missing file and a file that is not an image all fall back to the stock
// pictures.
void TestResultat::sansPhoto_data() {
    QTest::addColumn<QString>("photo");
    QTest::newRow("aucune") << "";
    QTest::newRow("fichier absent") << "/nulle/part/photo.bmp";
    QTest::newRow("pas une image") << "texte.txt";
}

void TestResultat::sansPhoto() {
    QFETCH(QString, photo);
    test::Bac bac;
    Etat etat;
    if (photo == "texte.txt") {
        QFile f(bac.chemin(photo));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("pas une image");
        photo = bac.chemin(photo);
    }
    etat.myEleve.Photo = photo;
    frmResultat d(etat);
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.ShowResult();
    // Without a photo, a 200 ms timer cycles the stock pictures, starting at 1.
    QVERIFY(d.Timer1.isActive());
    QCOMPARE(d.Timer1.interval(), 200);
    QCOMPARE(d.Photo->toolTip(), QString("Pas de photo personnalisée"));
    QCOMPARE(d.imagePhoto, 1);
    const QImage premiere = d.Photo->pixmap().toImage();
    // Pictures 1 to 6 in turn, then 1 again.
    for (int attendu : {2, 3, 4, 5, 6, 1}) {
        d.Timer1_Timer();
        QCOMPARE(d.imagePhoto, attendu);
    }
    // After a full round picture 1 is back, and one more tick changes it again.
    QCOMPARE(d.Photo->pixmap().toImage(), premiere);
    d.Timer1_Timer();
    QVERIFY(d.Photo->pixmap().toImage() != premiere);
}

void TestResultat::okTermineLEvaluation_data() {
    QTest::addColumn<bool>("evaluation");
    QTest::newRow("evaluation en cours") << true;
    QTest::newRow("plus d'evaluation") << false;
}

// Ok ends the evaluation in both cases. The caption differs only by a space, and changed is
// emitted only when an evaluation was running.
void TestResultat::okTermineLEvaluation() {
    QFETCH(bool, evaluation);
    test::Bac bac;
    Etat etat;
    if (evaluation) etat.demarrerEvaluation(true);
    QSignalSpy changements(&etat, &Etat::changed);
    QPointer<frmResultat> d = new frmResultat(etat);
    // Shown in a frame of the work area, as the main window shows it.
    QMdiArea zone;
    // Hosted in an MDI frame, so closing the dialog must also remove its frame.
    QPointer<QMdiSubWindow> cadre = zone.addSubWindow(d);
    d->ShowResult();
    QCOMPARE(d->Quitter->text(), QString("&Ok"));
    d->Quitter_clicked();
    QVERIFY(!etat.evaluation());
    QCOMPARE(etat.captionEval(),
             evaluation ? QString("&Evaluation...") : QString("&Evaluation ..."));
    QCOMPARE(changements.isEmpty(), !evaluation);
    // Flushing deferred deletions destroys the dialog and, with it, its frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(d.isNull());
    // No empty frame is left behind in the work area.
    QVERIFY(cadre.isNull());
    QVERIFY(zone.subWindowList().isEmpty());
}

// ShowResult asks the main window to place the dialog through fenetreDemandee instead of showing
// it. Nothing here answers that request, so the dialog stays hidden and is deleted by hand.
void TestResultat::afficheParLaFenetrePrincipale() {
    test::Bac bac;
    Etat etat;
    QList<QWidget*> demandes;
    QObject::connect(&etat, &Etat::fenetreDemandee, [&](QWidget* w) { demandes << w; });
    auto* d = new frmResultat(etat);
    d->ShowResult();
    QCOMPARE(demandes, QList<QWidget*>{d});
    QVERIFY(!d->isVisible()); // the main window places it in its work area
    delete d;
}

QTEST_MAIN(TestResultat)
#include "tst_resultat.moc"
