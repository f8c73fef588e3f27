// The photo helpers and the cropping window: safe default photo files, picture
// loading, the crop's moves and limits, and the hand-over to the pupil card.
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Dossier.h"
#include "pupils/CadrePhoto.h"
#include "pupils/Photos.h"
#include "pupils/Recadrage.h"
#include "pupils/frmAjout.h"
#include "pupils/frmPhotoPerso.h"
#include "pupils/model/FichierEleves.h"
#include "pupils/model/TexteEleve.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

using namespace tv;

namespace {

// A source whose pixel (x, y) has red = x and green = y, so a crop tells where it
// was taken.
QImage degrade(int w, int h) {
    // Values wrap at 256, so a pixel tells its position exactly only below that; the tests reading
    // pixels stay under it.
    QImage im(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.setPixel(x, y, qRgb(x % 256, y % 256, 200));
    return im;
}

} // namespace

// Tests of the photo helpers, of Recadrage on its own and of frmPhotoPerso handing its crop to the
// card and the clipboard.
class TestPhoto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nomFichierSur_data();
    void nomFichierSur();
    void photoLibre_data();
    void photoLibre();
    void cheminAStocker_data();
    void cheminAStocker();
    void versWindows1252_data();
    void versWindows1252();
    void photoParDefautResteDansTrombino_data();
    void photoParDefautResteDansTrombino();
    void chargerImageIllisible_data();
    void chargerImageIllisible();
    void formatsLus_data();
    void formatsLus();
    void deplacements_data();
    void deplacements();
    void limitesDroiteEtBas();
    void sourcePlusPetiteQueLeCadre();
    void grandeSourceReduite();
    void cropPrisAuDecalage();
    void zonesDuBoutonEnPixels();
    void okRemetLaPhotoALaCarte();
    void annulerVideLePressePapiers();
    void okSansImage();
    void animationDAttente();
};

void TestPhoto::nomFichierSur_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    // Surrounding spaces are trimmed and letters lowered.
    QTest::newRow("plain") << "  Dupont "
                           << "dupont";
    // Accents fold to plain letters; Œ and ß become two letters each.
    QTest::newRow("accents dropped") << "Lefèvre-Œuvray Straße"
                                     << "lefevre-oeuvray strasse";
    // A parent step cannot survive: '../x' yields '_x', with no dot left in front.
    QTest::newRow("parent step") << "../x"
                                 << "_x";
    QTest::newRow("backslash") << "a\\b"
                               << "a_b";
    QTest::newRow("deep parent") << "../../../etc/passwd"
                                 << "_._._etc_passwd";
    // Control characters are dropped outright, not replaced.
    QTest::newRow("control chars") << QString("ab\x01\ncd") << "abcd";
    // The colon and the backslash each become '_'.
    QTest::newRow("drive") << "C:\\Windows"
                           << "c__windows";
    // A name that leaves nothing usable, such as '..' or blanks, falls back to 'eleve'.
    QTest::newRow("dots only") << ".."
                               << "eleve";
    QTest::newRow("empty") << "   "
                           << "eleve";
    // A character with no nearby Windows-1252 letter becomes '_'.
    QTest::newRow("outside Windows-1252") << QString::fromUtf8("王") << "_";
    QTest::newRow("nearest letters") << QString::fromUtf8("Łukasz-Yılmaz") << "lukasz-yilmaz";
    // A leading dot is removed, so the file cannot be hidden.
    QTest::newRow("leading dot") << ".cache"
                                 << "cache";
}

void TestPhoto::nomFichierSur() {
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    QCOMPARE(NomFichierPhoto(nom), fichier);
}

// The file a crop goes to: the safe name, or the first numbered one that no
// other record uses; the pupil's own file is kept when it is one of them.
void TestPhoto::photoLibre_data() {
    QTest::addColumn<QStringList>("photos"); // stored paths of records 1, 2, ...
    // Record number to leave out, counted from 1; 0 leaves out none.
    QTest::addColumn<int>("sauf");
    QTest::addColumn<QString>("attendu");
    const QString dupont = "Trombino/dupont.bmp";
    QTest::newRow("libre") << QStringList{"Trombino/martin.bmp"} << 0 << dupont;
    QTest::newRow("prise") << QStringList{dupont} << 0 << "Trombino/dupont2.bmp";
    // %1 becomes the bac folder, so a full path naming the same file still counts as taken.
    QTest::newRow("prise en chemin complet")
        << QStringList{"%1/Trombino/dupont.bmp"} << 0 << "Trombino/dupont2.bmp";
    // Case and backslashes are ignored when stored paths are compared.
    QTest::newRow("prise en majuscules et barres inverses")
        << QStringList{"Trombino\\Dupont.BMP"} << 0 << "Trombino/dupont2.bmp";
    // The blank second record takes nothing; dupont.bmp and dupont2.bmp are both taken, so the
    // next number is 3.
    QTest::newRow("deux prises") << QStringList{dupont, "", "Trombino/dupont2.bmp"} << 0
                                 << "Trombino/dupont3.bmp";
    QTest::newRow("la sienne") << QStringList{dupont} << 1 << dupont;
    // Record 3 keeps dupont3.bmp although dupont.bmp is free: its own file wins over the first
    // free name.
    QTest::newRow("la sienne, numérotée")
        << QStringList{"Trombino/dupont2.bmp", "", "Trombino/dupont3.bmp"} << 3
        << "Trombino/dupont3.bmp";
    // Record 2 is left out, yet record 1 still uses dupont.bmp, so the name is taken and
    // dupont2.bmp follows.
    QTest::newRow("la sienne partagée")
        << QStringList{dupont, dupont} << 2 << "Trombino/dupont2.bmp";
}

void TestPhoto::photoLibre() {
    QFETCH(QStringList, photos);
    QFETCH(int, sauf);
    QFETCH(QString, attendu);
    test::Bac bac;
    Etat etat;
    for (const QString& p : photos) {
        // p is const, so a copy is made before %1 is replaced.
        NouvelleFiche(etat.myEleve, "Dupont", "Léa", "CP", QString(p).replace("%1", bac.dossier()));
        QVERIFY(AjouterEleve(etat));
    }
    etat.myEleve = FicheEleve{};
    // The untrimmed name still maps to dupont through NomFichierPhoto.
    QCOMPARE(PhotoLibre(etat, "  Dupont ", sauf), attendu);
    QCOMPARE(etat.myEleve, FicheEleve{}); // the shared buffer is left alone
}

void TestPhoto::cheminAStocker_data() {
    QTest::addColumn<QString>("chemin"); // %1: the program folder
    QTest::addColumn<QString>("stocke");
    // Inside the program folder the path is stored relative to it.
    QTest::newRow("dans le dossier") << "%1/Trombino/lea.jpg"
                                     << "Trombino/lea.jpg";
    // '..' is resolved first, so the result leaves Trombino but stays relative.
    QTest::newRow("détour par ..") << "%1/Trombino/../photos/lea.jpg"
                                   << "photos/lea.jpg";
    QTest::newRow("ailleurs") << "/media/cle/lea.jpg"
                              << "/media/cle/lea.jpg";
    // A sibling folder whose name only starts like the program folder stays absolute: the match
    // must end at a folder boundary.
    QTest::newRow("dossier voisin au même début") << "%1x/lea.jpg"
                                                  << "%1x/lea.jpg";
    QTest::newRow("déjà relatif") << "Trombino/lea.jpg"
                                  << "Trombino/lea.jpg";
    QTest::newRow("forme Windows") << "C:\\Photos\\lea.jpg"
                                   << "C:\\Photos\\lea.jpg";
}

void TestPhoto::cheminAStocker() {
    QFETCH(QString, chemin);
    QFETCH(QString, stocke);
    test::Bac bac;
    const QString d = QDir(dossierProgramme()).absolutePath();
    // %1 is filled with the program folder's absolute path, in the expectation too where it
    // appears.
    QCOMPARE(CheminAStocker(chemin.arg(d)), stocke.contains("%1") ? stocke.arg(d) : stocke);
}

void TestPhoto::versWindows1252_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("proche");
    // proche is the nearest Windows-1252 text; sansEquivalent lists what had no match and is left
    // unchanged in proche.
    QTest::addColumn<QString>("sansEquivalent");
    QTest::newRow("déjà bon") << "Zoë Œuvray-Lefèvre"
                              << "Zoë Œuvray-Lefèvre"
                              << "";
    // Only letters outside Windows-1252 lose their marks: ó is kept while Ł, Ż and ć are
    // simplified.
    QTest::newRow("polonais") << "Łukasz Żółć"
                              << "Lukasz Zólc"
                              << "";
    QTest::newRow("turc") << "Yılmaz Ayşe Ğ"
                          << "Yilmaz Ayse G"
                          << "";
    QTest::newRow("tchèque") << "Dvořák Šťastný"
                             << "Dvorák Štastný"
                             << "";
    QTest::newRow("roumain") << "Țurcanu Ștefan"
                             << "Turcanu Stefan"
                             << "";
    // ǻ keeps its ring as å, which Windows-1252 has, and drops the acute.
    QTest::newRow("anneau et accent") << "ǻ"
                                      << "å"
                                      << "";
    // The ligature splits into f and i, and the full-width A becomes a plain A.
    QTest::newRow("ligature et pleine chasse") << "ﬁＡ"
                                               << "fiA"
                                               << "";
    // 张 appears twice in the text but once in sansEquivalent.
    QTest::newRow("chinois") << "张伟 张"
                             << "张伟 张"
                             << "张伟";
    // An emoji outside the basic plane is handled as one character, not as two halves.
    QTest::newRow("hors plan de base") << "A😀"
                                       << "A😀"
                                       << "😀";
}

void TestPhoto::versWindows1252() {
    QFETCH(QString, texte);
    QFETCH(QString, proche);
    QFETCH(QString, sansEquivalent);
    const TexteWindows1252 v = VersWindows1252(texte);
    QCOMPARE(v.proche, proche);
    QCOMPARE(v.sansEquivalent, sansEquivalent);
    // TientEnWindows1252 is true exactly when conversion changes nothing and leaves nothing out.
    QCOMPARE(TientEnWindows1252(texte), texte == proche && sansEquivalent.isEmpty());
    // When every character found a match, the converted text must fit in turn.
    if (sansEquivalent.isEmpty()) QVERIFY(TientEnWindows1252(v.proche));
}

void TestPhoto::photoParDefautResteDansTrombino_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("parent") << "../x";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("absolute") << "/tmp/evil";
    QTest::newRow("many parents") << "../../..";
}

void TestPhoto::photoParDefautResteDansTrombino() {
    QFETCH(QString, nom);
    test::Bac bac;
    // For each of these names PhotoParDefaut gives a Trombino/ path, which CheminPhoto then turns
    // into a full one.
    QVERIFY(PhotoParDefaut(nom).startsWith("Trombino/"));
    const QString chemin = CheminPhoto(PhotoParDefaut(nom));
    const QString trombino = QDir(bac.chemin("Trombino")).absolutePath() + "/";
    // The resolved file must stay inside bac's Trombino folder, whatever the name tried to climb
    // to.
    QVERIFY2(QFileInfo(chemin).absoluteFilePath().startsWith(trombino), qPrintable(chemin));
    QVERIFY(!QFileInfo(chemin).fileName().startsWith('.'));
    QVERIFY(chemin.endsWith(".bmp"));
    // And writing the photo there really lands in the folder.
    QVERIFY(SauverImageBmp(degrade(8, 8), chemin));
    // Exactly one file in Trombino shows the save landed there.
    QCOMPARE(QDir(bac.chemin("Trombino")).entryList(QDir::Files).size(), 1);
}

void TestPhoto::chargerImageIllisible_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("creer");
    // creer false writes no file at all; the last row creates a zero-byte one.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("text") << QByteArray("pas une image") << true;
    // A six-byte file that starts like a BMP and ends there.
    QTest::newRow("truncated bmp") << QByteArray("BM\x10\0\0\0", 6) << true;
    QTest::newRow("empty") << QByteArray() << true;
}

void TestPhoto::chargerImageIllisible() {
    QFETCH(QByteArray, contenu);
    QFETCH(bool, creer);
    test::Bac bac;
    const QString f = bac.chemin("photo.bmp");
    if (creer) {
        QFile out(f);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contenu);
    }
    // Every unreadable case gives a null image.
    QVERIFY(ChargerImage(f).isNull());
    CadrePhoto cadre(TaillePhoto);
    cadre.demarrerAnimation();
    // A failed load returns false and leaves the placeholder running.
    QVERIFY(!cadre.chargerFichier(f));
    QVERIFY(cadre.enAnimation());
}

void TestPhoto::formatsLus_data() {
    // Qt writes BMP and JPEG; the GIF is a hand-made 1 x 1 picture.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QSize>("taille");
    QTest::newRow("bmp") << QByteArray("BMP") << "a.bmp" << QSize(30, 20);
    QTest::newRow("gif") << QByteArray("GIF") << "a.gif" << QSize(1, 1);
    QTest::newRow("jpeg") << QByteArray("JPG") << "a.jpg" << QSize(30, 20);
    // JPEG data under a .bmp name: the content decides, not the extension.
    QTest::newRow("jpeg named bmp") << QByteArray("JPG") << "b.bmp" << QSize(30, 20);
}

void TestPhoto::formatsLus() {
    QFETCH(QByteArray, format);
    QFETCH(QString, nom);
    QFETCH(QSize, taille);
    test::Bac bac;
    // GIF bytes are written raw instead of through Qt's image writers.
    if (format == "GIF") {
        static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                            0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00,
                                            0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                            0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
        QFile f(bac.chemin(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(gif), sizeof gif);
    } else {
        QVERIFY(degrade(30, 20).save(bac.chemin(nom), format.constData()));
    }
    const QImage lue = ChargerImage(bac.chemin(nom));
    // Only the size is compared, since JPEG alters pixel values.
    QCOMPARE(lue.size(), taille);
}

void TestPhoto::deplacements_data() {
    // Presses (x, y) in twips of the 1875 x 2250 button, from the start (1, 1)
    // on a 300 x 300 source; the offset after them.
    QTest::addColumn<QList<QPointF>>("appuis");
    QTest::addColumn<QPoint>("decalage");
    // Right zone: x 1700 moves the offset 10 pixels right, from 1 to 11.
    QTest::newRow("right") << QList<QPointF>{{1700, 1000}} << QPoint(11, 1);
    QTest::newRow("down") << QList<QPointF>{{900, 2100}} << QPoint(1, 11);
    QTest::newRow("corner right-down") << QList<QPointF>{{1800, 2200}} << QPoint(11, 11);
    // The middle of the button, x 900 and y 1000, moves nothing.
    QTest::newRow("middle does nothing") << QList<QPointF>{{900, 1000}} << QPoint(1, 1);
    // Presses exactly on the zone limits, x 300 or 1600 and y 270 or 2000, move nothing.
    QTest::newRow("zone edges are exclusive")
        << QList<QPointF>{{300, 270}, {1600, 2000}} << QPoint(1, 1);
    QTest::newRow("no left from 1") << QList<QPointF>{{100, 1000}} << QPoint(1, 1);
    QTest::newRow("no up from 1") << QList<QPointF>{{900, 100}} << QPoint(1, 1);
    QTest::newRow("right then left") << QList<QPointF>{{1700, 1000}, {100, 1000}} << QPoint(1, 1);
    QTest::newRow("down twice, up once")
        << QList<QPointF>{{900, 2100}, {900, 2100}, {900, 100}} << QPoint(1, 11);
    // Two steps right reach 21; three steps left give 11, then 1, then stay at 1.
    QTest::newRow("left stops at 1")
        << QList<QPointF>{{1700, 1000}, {1700, 1000}, {100, 1000}, {100, 1000}, {100, 1000}}
        << QPoint(1, 1);
    // Left-up from 21, 21 takes each axis back by 10.
    QTest::newRow("corner left-up after moves")
        << QList<QPointF>{{1800, 2200}, {1800, 2200}, {100, 100}} << QPoint(11, 11);
    // Corners move each axis on its own: x is stuck at 1, y still goes down.
    QTest::newRow("corner left-down from start moves down only")
        << QList<QPointF>{{100, 2200}} << QPoint(1, 11);
}

void TestPhoto::deplacements() {
    QFETCH(QList<QPointF>, appuis);
    QFETCH(QPoint, decalage);
    Recadrage r;
    r.setSource(degrade(300, 300));
    // A new source starts the offset at 1, 1.
    QCOMPARE(r.decalage(), QPoint(1, 1));
    for (const QPointF& a : appuis)
        r.appui(a.x(), a.y());
    QCOMPARE(r.decalage(), decalage);
}

void TestPhoto::limitesDroiteEtBas() {
    // 72 x 96 window on a 100 x 120 source: x may reach 21 (21 + 72 = 93 <= 100),
    // not 31; y may reach 21 (21 + 96 = 117 <= 120), not 31.
    Recadrage r(QSize(72, 96));
    r.setSource(degrade(100, 120));
    for (int i = 0; i < 10; ++i)
        r.appui(1800, 2200);
    QCOMPARE(r.decalage(), QPoint(21, 21));
    // appui reports false when the press cannot move the offset.
    QVERIFY(!r.appui(1800, 1000));
    QVERIFY(!r.appui(900, 2200));
    // A left-up press still moves, by 10 on each axis.
    QVERIFY(r.appui(100, 100));
    QCOMPARE(r.decalage(), QPoint(11, 11));
}

void TestPhoto::sourcePlusPetiteQueLeCadre() {
    Recadrage r(QSize(72, 96));
    r.setSource(degrade(50, 40));
    // The source is smaller than the 72 x 96 window on both axes, so no move is allowed.
    QVERIFY(!r.appui(1800, 2200));
    QCOMPARE(r.decalage(), QPoint(1, 1));
    const QImage c = r.crop();
    QCOMPARE(c.size(), QSize(72, 96));
    // The crop still starts at source pixel 1, 1.
    QCOMPARE(QColor(c.pixel(0, 0)), QColor(qRgb(1, 1, 200)));
    QCOMPARE(QColor(c.pixel(71, 95)), QColor(Qt::white)); // beyond the source
}

void TestPhoto::grandeSourceReduite() {
    Recadrage r;
    r.setSource(degrade(1600, 1200));
    // A 1600 x 1200 source is scaled so its width is CoteMax, with the height keeping the 4:3
    // ratio.
    QCOMPARE(r.source().size(), QSize(Recadrage::CoteMax, Recadrage::CoteMax * 3 / 4));
    r.setSource(degrade(200, 150));
    // A source already small enough keeps its size.
    QCOMPARE(r.source().size(), QSize(200, 150));
}

void TestPhoto::cropPrisAuDecalage() {
    Recadrage r(QSize(72, 96));
    r.setSource(degrade(200, 200));
    // One step right and two down give 11, 21.
    r.appui(1700, 1000);
    r.appui(900, 2100);
    r.appui(900, 2100);
    QCOMPARE(r.decalage(), QPoint(11, 21));
    const QImage c = r.crop();
    QCOMPARE(c.size(), QSize(72, 96));
    // The crop's top-left is source pixel 11, 21, read straight from the gradient.
    QCOMPARE(QColor(c.pixel(0, 0)), QColor(qRgb(11, 21, 200)));
    // Bottom-right: 11 + 71 = 82 and 21 + 95 = 116.
    QCOMPARE(QColor(c.pixel(71, 95)), QColor(qRgb(82, 116, 200)));
    // Scaled to another box size.
    QCOMPARE(r.crop(QSize(36, 48)).size(), QSize(36, 48));
}

void TestPhoto::zonesDuBoutonEnPixels() {
    // A real press on the button: pixels map to twips (15 per pixel).
    test::Bac bac;
    Etat etat;
    auto* f = new frmPhotoPerso(etat, nullptr);
    f->setSource(degrade(300, 300));
    // 125 x 150 pixels at 15 twips each is the 1875 x 2250 twip button Recadrage works in.
    QCOMPARE(f->Command1->size(), QSize(125, 150));
    QTest::mousePress(f->Command1, Qt::LeftButton, {}, QPoint(120, 75)); // 1800 twips: right
    QCOMPARE(f->recadrage().decalage(), QPoint(11, 1));
    // x 62 gives 930 twips, inside the middle band, so only y moves.
    QTest::mousePress(f->Command1, Qt::LeftButton, {}, QPoint(62, 145)); // 2175 twips: down
    QCOMPARE(f->recadrage().decalage(), QPoint(11, 11));
    // 10, 5 is 150, 75 twips, the left-up corner, which takes both axes from 11 back to 1.
    QTest::mousePress(f->Command1, Qt::LeftButton, {}, QPoint(10, 5)); // left-up
    QCOMPARE(f->recadrage().decalage(), QPoint(1, 1));
    // Picture1 shows the crop at the card photo box's size.
    QCOMPARE(f->Picture1->interieur(), TaillePhoto);
    QCOMPARE(f->Picture1->image().size(), TaillePhoto);
    QVERIFY(!f->Picture1->enAnimation());
    delete f;
}

void TestPhoto::okRemetLaPhotoALaCarte() {
    test::Bac bac;
    Etat etat;
    auto* carte = new frmAjout(etat, frmAjout::Ajout);
    // The card is given to the photo window, which hands the crop to it on Ok.
    auto* f = new frmPhotoPerso(etat, carte);
    QSignalSpy ferme(f, &FenetreEleves::fermee);
    f->setSource(degrade(200, 200));
    // 1700, 2100 twips lies in the right-down corner, moving both axes before the crop is taken.
    f->Command1_MouseDown(1700, 2100);
    const QImage attendu = f->recadrage().crop();
    f->OK_Click();
    QCOMPARE(ferme.size(), 1);
    // After Ok, PhotoEnAttente reads -1; Annuler sets it to 0, as annulerVideLePressePapiers
    // shows.
    QCOMPARE(etat.PhotoEnAttente, -1);
    // Both copies are brought to RGB32 first, since they may come back in another format.
    QCOMPARE(PhotoDeposee().convertToFormat(QImage::Format_RGB32), attendu);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), attendu);
    // The card's photo box shows the same crop and stops its placeholder.
    QCOMPARE(carte->Photo->image(), attendu);
    QVERIFY(!carte->Photo->enAnimation());
    delete carte;
}

void TestPhoto::annulerVideLePressePapiers() {
    test::Bac bac;
    Etat etat;
    // Starting from -1 shows that Annuler really resets it.
    etat.PhotoEnAttente = -1;
    auto* f = new frmPhotoPerso(etat, nullptr);
    f->setSource(degrade(200, 200));
    f->Picture1_DblClick(); // the double-click copies the crop
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    f->Annuler_Click();
    QCOMPARE(etat.PhotoEnAttente, 0);
    // Annuler clears both the clipboard image and the photo kept for the card.
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
    QVERIFY(PhotoDeposee().isNull());
}

void TestPhoto::okSansImage() {
    test::Bac bac;
    Etat etat;
    auto* f = new frmPhotoPerso(etat, nullptr);
    // Ok with no source loaded hands nothing over and leaves PhotoEnAttente at 0.
    f->OK_Click();
    QCOMPARE(etat.PhotoEnAttente, 0);
}

void TestPhoto::animationDAttente() {
    CadrePhoto cadre(TaillePhoto);
    cadre.demarrerAnimation();
    QVERIFY(cadre.Timer1.isActive());
    QCOMPARE(cadre.Timer1.interval(), 200);
    // Frames are numbered 1 to 6, starting at 1.
    QCOMPARE(cadre.imageAttente(), 1);
    QList<int> vus;
    for (int i = 0; i < 7; ++i) {
        cadre.Timer1_Timer();
        vus << cadre.imageAttente();
    }
    // Each tick advances one frame and wraps from 6 back to 1.
    QCOMPARE(vus, (QList<int>{2, 3, 4, 5, 6, 1, 2}));
    const QList<QImage> images = CadrePhoto::imagesAttente(TaillePhoto);
    QCOMPARE(images.size(), 6);
    // Neighbouring frames differ, so the animation visibly changes.
    QVERIFY(images[0] != images[1]);
    cadre.arreterAnimation();
    QVERIFY(!cadre.Timer1.isActive());
}

QTEST_MAIN(TestPhoto)
#include "tst_photo.moc"
