// The pupil list: its rows and the photo rule of the chosen pupil.
#include "Bac.h"
#include "core/Etat.h"
#include "pupils/CadrePhoto.h"
#include "pupils/Photos.h"
#include "pupils/frmAjout.h"
#include "pupils/frmListEleve.h"
#include "pupils/model/FichierEleves.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace tv;

// Tests of frmListEleve; each slot builds its own test::Bac and Etat, adds pupils through
// AjouterEleve and only then opens the window, so the list reads the same Eleves.dat the other
// pupil functions write.
class TestListe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lignesEtPremiereSelection();
    void fichierVide();
    void memesElevesQueLaSuppression_data();
    void memesElevesQueLaSuppression();
    void regleDeLaPhoto_data();
    void regleDeLaPhoto();
    void accentCarteLaCharge();
    void quitterFerme();
};

namespace {
// Fills etat.myEleve with NouvelleFiche and appends it; a failed QVERIFY here returns only from
// this helper, but the failure is still recorded against the running test.
void ajouter(Etat& etat, const QString& nom, const QString& prenom, const QString& classe,
             const QString& photo = {}) {
    NouvelleFiche(etat.myEleve, nom, prenom, classe, photo);
    QVERIFY(AjouterEleve(etat));
}
// A 30 x 40 picture of one colour, so reading a single pixel back tells whether a picture was
// really drawn.
QImage uni(QColor c) {
    QImage im(30, 40, QImage::Format_RGB32);
    im.fill(c);
    return im;
}
} // namespace

void TestListe::lignesEtPremiereSelection() {
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    ajouter(etat, "Martin", "Hugo", "CM2");
    ajouter(etat, "Bernard", "Chloé", "CP");
    frmListEleve l(etat);
    QCOMPARE(l.windowTitle(), QString("Fiche élèves ..."));
    QCOMPARE(l.Label1->text(), QString("Liste des élèves"));
    QCOMPARE(l.ListView1->headerItem()->text(0), QString("Nom"));
    QCOMPARE(l.ListView1->headerItem()->text(1), QString("Prénom"));
    QCOMPARE(l.ListView1->headerItem()->text(2), QString("Classe"));
    // Rows follow file order, so row 1 is the second pupil added.
    QCOMPARE(l.ListView1->topLevelItemCount(), 3);
    const QTreeWidgetItem* deux = l.ListView1->topLevelItem(1);
    QCOMPARE(deux->text(0), QString("Martin"));
    QCOMPARE(deux->text(1), QString("Hugo"));
    QCOMPARE(deux->text(2), QString("CM2"));
    // The first row is current and selected straight after construction, with no click.
    QCOMPARE(l.ListView1->currentItem(), l.ListView1->topLevelItem(0));
    QVERIFY(l.ListView1->topLevelItem(0)->isSelected());
    QVERIFY(l.Photo->enAnimation()); // the placeholder runs from the start
    QCOMPARE(l.Photo->Timer1.interval(), 200);
    QCOMPARE(etat.EleveCourant, qint16(-1)); // listing chooses nobody
}

void TestListe::fichierVide() {
    test::Bac bac;
    Etat etat;
    frmListEleve l(etat);
    QCOMPARE(l.ListView1->topLevelItemCount(), 0);
    // Index 0 is past the end of an empty list; the handler must carry on and leave the
    // placeholder running.
    l.ListView1_ItemClick(0);
    QVERIFY(l.Photo->enAnimation());
}

void TestListe::regleDeLaPhoto_data() {
    // The stored path; whether the photo shows; the tooltip expected when not.
    QTest::addColumn<QString>("photo");
    // montree true means the placeholder has stopped and a picture is shown.
    QTest::addColumn<bool>("montree");
    QTest::addColumn<QString>("bulle");
    QTest::newRow("readable") << "Trombino/bon.bmp" << true << QString();
    QTest::newRow("blank") << "" << false << "Pas de photo personnalisée";
    // Control characters alone count as no photo, the same as a blank path.
    QTest::newRow("only control chars")
        << QString("\x01\x02") << false << "Pas de photo personnalisée";
    QTest::newRow("missing file") << "Trombino/absente.bmp" << false << QString();
    QTest::newRow("not a picture") << "Trombino/texte.bmp" << false << QString();
    // A valid BMP, written below, whose name holds a letter above 127: the list still refuses it,
    // while accentCarteLaCharge shows the card loading it.
    QTest::newRow("letter above 127") << "Trombino/élève.bmp" << false << QString();
}

void TestListe::regleDeLaPhoto() {
    QFETCH(QString, photo);
    QFETCH(bool, montree);
    QFETCH(QString, bulle);
    test::Bac bac;
    Etat etat;
    // Two valid red BMPs and one text file named .bmp back the rows above.
    QVERIFY(SauverImageBmp(uni(Qt::red), bac.chemin("Trombino/bon.bmp")));
    QVERIFY(SauverImageBmp(uni(Qt::red), bac.chemin("Trombino/élève.bmp")));
    QFile t(bac.chemin("Trombino/texte.bmp"));
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("texte");
    t.close();
    ajouter(etat, "Dupont", "Léa", "CE1", bac.chemin("Trombino/bon.bmp"));
    // Blank and control-character paths are stored as they are; every other row becomes a
    // bac.chemin path.
    ajouter(etat, "Martin", "Hugo", "CM2",
            photo.isEmpty() || photo.startsWith('\x01') ? photo : bac.chemin(photo));
    frmListEleve l(etat);
    // Dupont's readable photo stops the placeholder first, so the next click has to restart it for
    // the rows expecting no photo; without this step those rows would pass on the placeholder left
    // running since construction.
    l.ListView1_ItemClick(0);
    QVERIFY(!l.Photo->enAnimation());
    l.ListView1_ItemClick(1);
    QCOMPARE(etat.myEleve.Nom, QString("Martin"));
    QCOMPARE(!l.Photo->enAnimation(), montree);
    if (montree) QCOMPARE(QColor(l.Photo->image().pixel(1, 1)), QColor(Qt::red));
    if (!bulle.isEmpty()) QCOMPARE(l.Photo->toolTip(), bulle);
}

void TestListe::accentCarteLaCharge() {
    // The same accented path that the list cleans away is loaded by the card.
    test::Bac bac;
    Etat etat;
    const QString photo = bac.chemin("Trombino/élève.bmp");
    QVERIFY(SauverImageBmp(uni(Qt::blue), photo));
    ajouter(etat, "Martin", "Hugo", "CM2", photo);
    frmListEleve l(etat);
    l.ListView1_ItemClick(0);
    QVERIFY(l.Photo->enAnimation());
    // With Form_Activate called by hand, since the card is never shown, Modification mode loads
    // the accented file the list refused and Text4 keeps its full path.
    frmAjout c(etat, frmAjout::Modification);
    c.Form_Activate();
    QVERIFY(!c.Photo->enAnimation());
    QCOMPARE(c.Text4->text(), photo);
}

void TestListe::quitterFerme() {
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    auto* l = new frmListEleve(etat);
    // The spy listens on the FenetreEleves base signal; the Ok button must raise it exactly once.
    QSignalSpy ferme(l, &FenetreEleves::fermee);
    QCOMPARE(l->Quitter->text(), QString("&Ok"));
    l->Quitter->click();
    QCOMPARE(ferme.size(), 1);
}

// The list shows exactly the pupils that a deletion keeps: every whole record,
// whatever its state byte, and no short last record.
void TestListe::memesElevesQueLaSuppression_data() {
    QTest::addColumn<int>("etatOctet"); // of the second record
    QTest::addColumn<int>("reste");     // bytes of a short last record
    // A tail longer than half a record checks that the record count truncates instead of rounding.
    QTest::newRow("état 2, queue de plus d'une moitié") << 2 << FicheEleve::Taille / 2 + 100;
    QTest::newRow("état 255, queue courte") << 255 << 40;
    QTest::newRow("état 0, sans queue") << 0 << 0;
}

void TestListe::memesElevesQueLaSuppression() {
    QFETCH(int, etatOctet);
    QFETCH(int, reste);
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    ajouter(etat, "Martin", "Hugo", "CM2");
    ajouter(etat, "Bernard", "Chloé", "CP");
    QFile f(bac.chemin("Eleves.dat"));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray octets = f.readAll();
    // Offset FicheEleve::Taille is the first byte of the second record, Martin's, which gets the
    // row's value.
    octets[FicheEleve::Taille] = char(etatOctet);
    // The tail copies the file's first reste bytes, so it starts like a real record yet stays
    // shorter than one.
    octets += octets.left(reste);
    // The data only grows, so writing from the start replaces every old byte without truncating.
    QVERIFY(f.seek(0));
    QCOMPARE(f.write(octets), octets.size());
    f.close();

    // Opens a fresh list on each call, so the file is reread, and collects column 0 of every row.
    auto lignes = [&] {
        frmListEleve l(etat);
        QStringList noms;
        for (int i = 0; i < l.ListView1->topLevelItemCount(); ++i)
            noms << l.ListView1->topLevelItem(i)->text(0);
        return noms;
    };
    QCOMPARE(lignes(), (QStringList{"Dupont", "Martin", "Bernard"}));
    // After this deletion drops Dupont, the list must still agree with what the deletion kept,
    // whatever the state byte and tail.
    QVERIFY(SupprimerEleve(etat, 1, 0));
    QCOMPARE(lignes(), (QStringList{"Martin", "Bernard"}));
}

QTEST_MAIN(TestListe)
#include "tst_liste.moc"
