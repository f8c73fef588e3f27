// The pupil card in its three modes, against the pupil file on disk, and the
// commands of the "&Elèves" menu that open it.
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "pupils/CadrePhoto.h"
#include "pupils/CommandesEleves.h"
#include "pupils/Photos.h"
#include "pupils/frmAjout.h"
#include "pupils/frmListEleve.h"
#include "pupils/frmPhotoPerso.h"
#include "pupils/model/FichierEleves.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace tv;

namespace {

// Builds a picture filled with one colour, 40×50 unless a size is given. Tests later read one
// pixel of a saved or loaded photo and compare it with this colour, so any pixel can serve as the
// check.
QImage uni(QColor c, QSize s = QSize(40, 50)) {
    QImage im(s, QImage::Format_RGB32);
    im.fill(c);
    return im;
}

// Adds a pupil through the pupil file, with a photo file when `couleur` is valid.
void ajouter(Etat& etat, const QString& nom, const QString& prenom, const QString& classe,
             const QString& photo = {}) {
    // Fills the state's shared record buffer myEleve, then appends it through AjouterEleve.
    // QVERIFY in a void helper only returns from the helper, so a failed append is reported but
    // the calling test goes on.
    NouvelleFiche(etat.myEleve, nom, prenom, classe, photo);
    QVERIFY(AjouterEleve(etat));
}

// Record n as it is on disk (read through a state of its own).
FicheEleve surDisque(int n) {
    // A fresh Etat does the read, so the tested state's buffer, current pupil and counters stay as
    // they were. Record numbers start at 1, as every caller uses them.
    Etat autre;
    LireEleve(autre, n);
    return autre.myEleve;
}

QByteArray contenu(const QString& f) {
    QFile in(f);
    // An unreadable or missing file gives an empty array, so a missing file compares equal to an
    // empty one.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The default photo file of a surname, as a full path in the program folder.
QString photoDe(const QString& nom) {
    // PhotoParDefaut gives the file name for the surname, and CheminPhoto makes it a full path.
    // Tests save a picture there before they link it to a record.
    return CheminPhoto(PhotoParDefaut(nom));
}

// Types `texte` into a box as the user does (replacing its text).
void taper(QLineEdit* zone, const QString& texte) {
    // Clears the box with select-all and Delete, then sends the keys one by one. Unlike setText,
    // this goes through QLineEdit's user-edit path (textEdited), which is what
    // cropNEcritQueSousSonNom needs to drop a waiting crop.
    zone->selectAll();
    QTest::keyClick(zone, Qt::Key_Delete);
    QTest::keyClicks(zone, texte);
}

// Crops a plain picture of `couleur` for the card, as the cropping window's OK does.
void recadrer(Etat& etat, frmAjout* c, QColor couleur) {
    // The cropping window is a child of the card and goes with it. Its OK leaves the crop waiting,
    // and the card's activation afterwards takes it up, as ajoutAvecCropDansTrombino checks step
    // by step.
    auto* r = new frmPhotoPerso(etat, c);
    r->setSource(uni(couleur, QSize(120, 120)));
    r->OK_Click();
    c->Form_Activate();
}

// A card as the main menu opens it (not shown: tests drive its handlers).
frmAjout* carte(Etat& etat, frmAjout::Mode mode) {
    // One activation loads the card's fields; in modify and delete mode it shows the current
    // pupil. The caller owns the card unless an Ok closes it.
    auto* c = new frmAjout(etat, mode);
    c->Form_Activate();
    return c;
}

} // namespace

// Every slot builds its own test::Bac, which gives the program folder (chemin, dossier). It also
// builds its own DialoguesScriptes, which records each message shown in vus and answers from
// reponses, textes or reponseParDefaut. Slots ending in _data supply rows to the slot of the same
// name.
class TestAjout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ajoutEcritLaFiche();
    void ajoutAvecCropDansTrombino();
    void photosDistinctesParEleve_data();
    void photosDistinctesParEleve();
    void cropNEcritQueSousSonNom_data();
    void cropNEcritQueSousSonNom();
    void carteObsoleteNeChangeRien_data();
    void carteObsoleteNeChangeRien();
    void carteSuitLEleveDeplace_data();
    void carteSuitLEleveDeplace();
    void cheminGardeSansFichier_data();
    void cheminGardeSansFichier();
    void cheminTropLongRefuse_data();
    void cheminTropLongRefuse();
    void nomsHorsWindows1252_data();
    void nomsHorsWindows1252();
    void photoRelativeAuDossier_data();
    void photoRelativeAuDossier();
    void ajoutNomDangereuxResteDansTrombino_data();
    void ajoutNomDangereuxResteDansTrombino();
    void ajoutSansNomRefuse_data();
    void ajoutSansNomRefuse();
    void ajoutPhotoChoisieNonRecopiee();
    void modifierPasDePhoto_data();
    void modifierPasDePhoto();
    void pasDePhotoNeDetruitPasUneImageEtrangere();
    void pasDePhotoNeDetruitPasUnePhotoPartagee();
    void photoChoisieGardeeApresActivation();
    void cropEnModificationEnregistreAuOk();
    void annulerNEcritRien();
    void modificationDepuisFicheResultats();
    void modificationNeMelangePasLesEleves();
    void modificationSansNomRefusee_data();
    void modificationSansNomRefusee();
    void selectionMontreLaPhoto();
    void imageIllisibleGardeLAnimation();
    void supprimerLeDeuxiemeDeTrois();
    void carteNeChangePasLEleveEvalue_data();
    void carteNeChangePasLEleveEvalue();
    void supprimerNonGardeTout();
    void supprimerFicheSansNom();
    void refusFichierVide_data();
    void refusFichierVide();
    void champsEtBulles();
    void dispositionSelonLeMode_data();
    void dispositionSelonLeMode();
};

void TestAjout::ajoutEcritLaFiche() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    // Ok closes the card here, so it is held by a QPointer, which turns null if the card is
    // destroyed; the test never deletes it.
    QPointer<frmAjout> c = carte(etat, frmAjout::Ajout);
    QSignalSpy ferme(c.data(), &FenetreEleves::fermee);
    // The blanks around the surname are typed on purpose: the record read back holds "Dupont"
    // without them.
    c->Text1->setText("  Dupont ");
    c->Text2->setText("Léa");
    c->Text3->setText("CE1");
    c->Ok_Click();
    QCOMPARE(ferme.size(), 1);
    // One record appended to an empty folder, so the pupil file is exactly one fixed-size record
    // long.
    QCOMPARE(QFileInfo(bac.chemin("Eleves.dat")).size(), qint64(FicheEleve::Taille));
    const FicheEleve f = surDisque(1);
    QCOMPARE(f.Etat, quint8(1));
    QCOMPARE(f.Nom, QString("Dupont"));
    QCOMPARE(f.Prenom, QString("Léa"));
    QCOMPARE(f.Classe, QString("CE1"));
    QCOMPARE(f.Photo, QString());
    // A new record starts with no last result (−1), and each result slot equals a default
    // ResultatEleve.
    QCOMPARE(f.DernierResultat, qint16(-1));
    for (const ResultatEleve& r : f.Resultats)
        QCOMPARE(r, ResultatEleve{});
    QCOMPARE(d.vus.size(), 1);
    // The only message shown names the pupil as "Nom Prénom (Classe)", with the information icon.
    QCOMPARE(d.vus[0].texte, QString("L'élève Dupont Léa (CE1)\nest ajouté avec succès..."));
    QCOMPARE(d.vus[0].titre, QString("Création..."));
    QCOMPARE(d.vus[0].icone, Dialogues::Information);
}

void TestAjout::ajoutAvecCropDansTrombino() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    frmAjout* c = carte(etat, frmAjout::Ajout);
    QVERIFY(QFileInfo(bac.chemin("Trombino")).isDir());
    // The crop is cut before the surname is typed: its file follows the surname.
    auto* recadrage = new frmPhotoPerso(etat, c);
    // The source is 200×200, yet the stored photo must read back at TaillePhoto: the crop is
    // scaled to the fixed photo size.
    recadrage->setSource(uni(Qt::red, QSize(200, 200)));
    recadrage->OK_Click();
    // The value is −1 just after the cropping window's OK and 0 once the card is activated. The
    // card collects the waiting crop on activation and holds it until Ok.
    QCOMPARE(etat.PhotoEnAttente, -1);
    c->Form_Activate();
    QCOMPARE(etat.PhotoEnAttente, 0);
    QVERIFY(c->cropEnAttente());
    QVERIFY(!QFileInfo::exists(bac.chemin("Trombino/dupont.bmp"))); // saved by Ok only
    c->Text1->setText("Dupont");
    c->Text2->setText("Léa");
    c->Text3->setText("CE1");
    // Ok names and writes the file, so the surname typed after the crop still decides the name
    // "dupont.bmp".
    c->Ok_Click();
    // Stored relative to the program folder.
    QCOMPARE(surDisque(1).Photo, QString("Trombino/dupont.bmp"));
    const QString attendu = bac.chemin("Trombino/dupont.bmp");
    const QImage lue = ChargerImage(attendu);
    QCOMPARE(lue.size(), TaillePhoto);
    QCOMPARE(QColor(lue.pixel(10, 10)), QColor(Qt::red));
    // "BM" starts a Windows bitmap file: the crop is written as BMP.
    QCOMPARE(contenu(attendu).left(2), QByteArray("BM"));
}

// Two pupils whose surnames give the same safe file name get two files: the
// second crop never overwrites the first pupil's photo.
void TestAjout::photosDistinctesParEleve_data() {
    QTest::addColumn<QString>("nom1");
    QTest::addColumn<QString>("nom2");
    QTest::addColumn<bool>("modification"); // the second crop comes through a modify card
    QTest::addColumn<QString>("fichier2");
    QTest::newRow("même nom, ajout") << "Dupont"
                                     << "Dupont" << false << "Trombino/dupont2.bmp";
    QTest::newRow("même nom, modification") << "Dupont"
                                            << "Dupont" << true << "Trombino/dupont2.bmp";
    QTest::newRow("même nom sûr") << "Le/Gall"
                                  << "Le:Gall" << false << "Trombino/le_gall2.bmp";
    QTest::newRow("lettres rapprochées") << "Łoś"
                                         << "Los" << false << "Trombino/los2.bmp";
}

// The first pupil's crop takes the default file name, and the second gets that name with "2"
// appended. For example, "Le/Gall" and "Le:Gall" both become le_gall, so the second photo is
// le_gall2.bmp, and Łoś and Los share los, giving los2.bmp.
void TestAjout::photosDistinctesParEleve() {
    QFETCH(QString, nom1);
    QFETCH(QString, nom2);
    QFETCH(bool, modification);
    QFETCH(QString, fichier2);
    test::Bac bac;
    DialoguesScriptes d;
    d.reponseParDefaut = Dialogues::RepOui; // nearest letters accepted
    Etat etat;
    frmAjout* c = carte(etat, frmAjout::Ajout);
    c->Text1->setText(nom1);
    c->Text2->setText("Léa");
    recadrer(etat, c, Qt::red);
    c->Ok_Click();
    const QString fichier1 = surDisque(1).Photo;
    QVERIFY(fichier1.startsWith("Trombino/"));

    // In the modification row, the second pupil is appended directly and then chosen at index 1,
    // the second entry of the modify card's list.
    if (modification) {
        ajouter(etat, nom2, "Marc", "CE1");
        c = carte(etat, frmAjout::Modification);
        c->Combo1->setCurrentIndex(1);
        c->Combo1_Click();
    } else {
        c = carte(etat, frmAjout::Ajout);
        c->Text1->setText(nom2);
        c->Text2->setText("Marc");
    }
    recadrer(etat, c, Qt::blue);
    c->Ok_Click();
    // Each record keeps its own file, and each file keeps its own colour: red from the first crop,
    // blue from the second.
    QCOMPARE(surDisque(1).Photo, fichier1);
    QCOMPARE(surDisque(2).Photo, fichier2);
    QCOMPARE(QColor(ChargerImage(CheminPhoto(fichier1)).pixel(5, 5)), QColor(Qt::red));
    QCOMPARE(QColor(ChargerImage(CheminPhoto(fichier2)).pixel(5, 5)), QColor(Qt::blue));
}

void TestAjout::ajoutNomDangereuxResteDansTrombino_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("parent") << "../x";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("absolute") << "/tmp/x";
    QTest::newRow("parents") << "../../..";
}

void TestAjout::ajoutNomDangereuxResteDansTrombino() {
    QFETCH(QString, nom);
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    // The listing is taken before any card exists, so only entries made by the add can differ from
    // it.
    const QStringList avant =
        QDir(bac.dossier()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    frmAjout* c = carte(etat, frmAjout::Ajout);
    c->Text1->setText(nom);
    c->Text2->setText("Paul");
    auto* r = new frmPhotoPerso(etat, c);
    r->setSource(uni(Qt::green, QSize(100, 100)));
    r->OK_Click();
    c->Form_Activate();
    c->Ok_Click();
    // CheminPhoto turns the stored path into a full one. The check compares absolute paths, so
    // "..", backslashes or a leading slash in the surname cannot place the photo outside Trombino.
    const QString photo = CheminPhoto(surDisque(1).Photo);
    QVERIFY2(QFileInfo(photo).absoluteFilePath().startsWith(
                 QDir(bac.chemin("Trombino")).absolutePath() + "/"),
             qPrintable(photo));
    QVERIFY(QFileInfo::exists(photo));
    QCOMPARE(QDir(bac.chemin("Trombino")).entryList(QDir::Files).size(), 1);
    // Nothing else appeared in the program folder.
    QStringList apres = QDir(bac.dossier()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The pupil file and Trombino are the only entries the add may create. Trombino may already
    // exist, so it is added to the expected list only when missing.
    apres.removeAll("Eleves.dat");
    QStringList attendu = avant;
    if (!attendu.contains("Trombino")) attendu << "Trombino";
    attendu.sort();
    apres.sort();
    QCOMPARE(apres, attendu);
    QVERIFY(!QFileInfo::exists(QDir(bac.dossier()).absoluteFilePath("../x.bmp")));
}

void TestAjout::ajoutSansNomRefuse_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::newRow("all empty") << ""
                               << "";
    QTest::newRow("blank surname") << "   "
                                   << "Léa";
    QTest::newRow("no first name") << "Dupont"
                                   << "";
}

void TestAjout::ajoutSansNomRefuse() {
    // A record without surname or first name could never be modified or deleted
    // afterwards (the file refuses to rewrite it): the card asks for both.
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    frmAjout* c = carte(etat, frmAjout::Ajout);
    QSignalSpy ferme(c, &FenetreEleves::fermee);
    c->Text1->setText(nom);
    c->Text2->setText(prenom);
    c->Ok_Click();
    // The card stays open, nothing is appended, and one message titled "Création..." explains the
    // refusal. The test deletes the open card itself.
    QCOMPARE(ferme.size(), 0);
    QCOMPARE(NbFiches(etat), 0);
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].titre, QString("Création..."));
    delete c;
}

void TestAjout::ajoutPhotoChoisieNonRecopiee() {
    // A picture chosen with OuvrirPhoto is stored as its own path and left as it is.
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    // The name has blanks and the file lies directly in the program folder, so the stored form is
    // the bare file name.
    const QString jpeg = bac.chemin("photo de classe.jpg");
    QVERIFY(uni(Qt::yellow, QSize(64, 48)).save(jpeg, "JPG"));
    const QByteArray avant = contenu(jpeg);
    frmAjout* c = carte(etat, frmAjout::Ajout);
    // The scripted dialogs give this path to the next file-open dialog.
    d.textes << jpeg;
    c->OuvrirPhoto_Click();
    QCOMPARE(d.vus[0].genre, QString("ouvrir"));
    QCOMPARE(d.vus[0].titre, QString("Sélection de la photographie"));
    QVERIFY(d.vus[0].filtre.contains("*.bmp") && d.vus[0].filtre.contains("*.gif") &&
            d.vus[0].filtre.contains("*.jpg") && d.vus[0].filtre.contains("(*.*)"));
    // The box shows the path relative to the program folder, and its tooltip repeats it.
    QCOMPARE(c->Text4->text(), QString("photo de classe.jpg"));
    QCOMPARE(c->Text4->toolTip(), QString("photo de classe.jpg"));
    // A readable picture stops the placeholder animation.
    QVERIFY(!c->Photo->enAnimation());
    c->Text1->setText("Martin");
    c->Text2->setText("Hugo");
    c->Ok_Click();
    QCOMPARE(surDisque(1).Photo, QString("photo de classe.jpg"));
    // The picture is only linked: its bytes are unchanged and no copy appears in Trombino.
    QCOMPARE(contenu(jpeg), avant);
    QVERIFY(QDir(bac.chemin("Trombino")).entryList(QDir::Files).isEmpty());
}

void TestAjout::modifierPasDePhoto_data() {
    QTest::addColumn<bool>("confirmer");
    QTest::newRow("Ok") << true;
    QTest::newRow("Annuler") << false;
}

void TestAjout::modifierPasDePhoto() {
    QFETCH(bool, confirmer);
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QString photo = photoDe("Dupont");
    QVERIFY(SauverImageBmp(uni(Qt::red), photo));
    ajouter(etat, "Dupont", "Léa", "CE1", photo);
    frmAjout* c = carte(etat, frmAjout::Modification);
    // Modify mode shows the stored full path exactly as it was given to ajouter.
    QCOMPARE(c->Text4->text(), photo);
    QVERIFY(!c->Photo->enAnimation());
    // "Pas de photo" empties the preview and the path and restarts the animation, but it only
    // notes the file in photoAEffacer; nothing on disk changes before Ok.
    c->ViderPhoto_Click();
    QVERIFY(c->Photo->enAnimation());
    QVERIFY(c->Photo->image().isNull());
    QCOMPARE(c->Text4->text(), QString());
    QCOMPARE(c->photoAEffacer(), photo);
    if (confirmer)
        c->Ok_Click();
    else
        c->Annuler_Click();
    // Ok clears the field and deletes the default photo file. Annuler leaves both the record and
    // the file as they were. The surname check shows the rest of the record survives either way.
    QCOMPARE(surDisque(1).Photo, confirmer ? QString() : photo);
    QCOMPARE(QFileInfo::exists(photo), !confirmer);
    QCOMPARE(surDisque(1).Nom, QString("Dupont"));
}

void TestAjout::pasDePhotoNeDetruitPasUneImageEtrangere() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QString image = bac.chemin("vacances.bmp");
    // The image sits in the program folder under a name that is not the pupil's default photo
    // name, and clearing the link must leave it on disk.
    QVERIFY(SauverImageBmp(uni(Qt::red), image));
    ajouter(etat, "Dupont", "Léa", "CE1", image);
    frmAjout* c = carte(etat, frmAjout::Modification);
    c->ViderPhoto_Click();
    c->Ok_Click();
    QCOMPARE(surDisque(1).Photo, QString());
    QVERIFY(QFileInfo::exists(image));
}

void TestAjout::pasDePhotoNeDetruitPasUnePhotoPartagee() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QString photo = photoDe("Dupont");
    QVERIFY(SauverImageBmp(uni(Qt::red), photo));
    ajouter(etat, "Dupont", "Léa", "CE1", photo);
    // Both records point at the same file. Clearing it on the first leaves the second linked and
    // the file in place.
    ajouter(etat, "Dupont", "Marc", "CM1", photo);
    frmAjout* c = carte(etat, frmAjout::Modification);
    c->ViderPhoto_Click();
    c->Ok_Click();
    QCOMPARE(surDisque(1).Photo, QString());
    QCOMPARE(surDisque(2).Photo, photo);
    QVERIFY(QFileInfo::exists(photo));
}

void TestAjout::photoChoisieGardeeApresActivation() {
    // Switching to another window and back must not replace the chosen photo.
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QString ancienne = photoDe("Dupont");
    QVERIFY(SauverImageBmp(uni(Qt::red), ancienne));
    ajouter(etat, "Dupont", "Léa", "CE1", ancienne);
    ajouter(etat, "Martin", "Hugo", "CE1");
    const QString choisie = bac.chemin("nouvelle.bmp");
    QVERIFY(SauverImageBmp(uni(Qt::blue), choisie));
    frmAjout* c = carte(etat, frmAjout::Modification);
    d.textes << choisie;
    c->OuvrirPhoto_Click();
    c->Text3->setText("CE2");
    // Two activations in a row, as when the user switches windows. Neither may reload the record
    // over the chosen photo or the edited class.
    c->Form_Activate();
    c->Form_Activate();
    QCOMPARE(c->Text4->text(), QString("nouvelle.bmp"));
    QCOMPARE(c->Text3->text(), QString("CE2"));
    QCOMPARE(QColor(c->Photo->image().pixel(1, 1)), QColor(Qt::blue));
    c->Ok_Click();
    const FicheEleve f = surDisque(1);
    QCOMPARE(f.Photo, QString("nouvelle.bmp"));
    QCOMPARE(f.Classe, QString("CE2"));
    // The old default photo still reads red: choosing another file never writes over it.
    QCOMPARE(QColor(ChargerImage(ancienne).pixel(1, 1)), QColor(Qt::red));
}

void TestAjout::cropEnModificationEnregistreAuOk() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Martin", "Hugo", "CE1");
    frmAjout* c = carte(etat, frmAjout::Modification);
    // Martin has no photo, so the card opens with the animation running.
    QVERIFY(c->Photo->enAnimation());
    auto* r = new frmPhotoPerso(etat, c);
    r->setSource(uni(Qt::magenta, QSize(120, 120)));
    r->OK_Click();
    c->Form_Activate();
    const QString attendu = bac.chemin("Trombino/martin.bmp");
    // The waiting crop already carries its future name, taken from the surname, while no file
    // exists yet.
    QCOMPARE(c->Text4->text(), QString("Trombino/martin.bmp"));
    QVERIFY(!c->Photo->enAnimation());
    QVERIFY(!QFileInfo::exists(attendu));
    c->Ok_Click();
    QCOMPARE(surDisque(1).Photo, QString("Trombino/martin.bmp"));
    QCOMPARE(QColor(ChargerImage(attendu).pixel(3, 3)), QColor(Qt::magenta));
    // After Ok, no crop is waiting any more.
    QCOMPARE(etat.PhotoEnAttente, 0);
}

void TestAjout::annulerNEcritRien() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Martin", "Hugo", "CE1");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    frmAjout* c = carte(etat, frmAjout::Modification);
    // Both the typed surname and the waiting crop must be discarded by Annuler: the file stays
    // byte-identical and Trombino stays empty.
    c->Text1->setText("Autre");
    auto* r = new frmPhotoPerso(etat, c);
    r->setSource(uni(Qt::magenta, QSize(120, 120)));
    r->OK_Click();
    c->Form_Activate();
    c->Annuler_Click();
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    QVERIFY(QDir(bac.chemin("Trombino")).entryList(QDir::Files).isEmpty());
}

void TestAjout::modificationDepuisFicheResultats() {
    // Without its list the card works on EleveCourant and shows the real photo.
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    const QString photo = photoDe("Martin");
    QVERIFY(SauverImageBmp(uni(Qt::cyan), photo));
    ajouter(etat, "Martin", "Hugo", "CE1", photo);
    LireEleve(etat, 2);
    etat.definirEleveCourant(2);
    // With false as the fourth argument, the card is built without its pupil list, so it works on
    // the EleveCourant set just above.
    auto* c = new frmAjout(etat, frmAjout::Modification, nullptr, false);
    QVERIFY(!c->Combo1->isVisibleTo(c));
    c->Form_Activate();
    QCOMPARE(c->numero(), 2);
    QCOMPARE(c->Text1->text(), QString("Martin"));
    QCOMPARE(c->Text4->text(), photo);
    QCOMPARE(QColor(c->Photo->image().pixel(1, 1)), QColor(Qt::cyan));
    c->Form_Activate(); // a later activation keeps it
    QCOMPARE(c->Text4->text(), photo);
    c->Text2->setText("Hugues");
    c->Ok_Click();
    // Only record 2 changes, and its photo path is written back as it was.
    QCOMPARE(surDisque(2).Prenom, QString("Hugues"));
    QCOMPARE(surDisque(2).Photo, photo);
    QCOMPARE(surDisque(1).Prenom, QString("Léa"));
}

void TestAjout::modificationNeMelangePasLesEleves() {
    // A list filled while the card is open replaces the shared buffer: the card's
    // Ok must still write only its own pupil's names into its own record.
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    ajouter(etat, "Martin", "Hugo", "CE1");
    LireEleve(etat, 1);
    // Record 1 gets a mark of 17 in its first slot, so the test can tell whose results the card's
    // Ok keeps.
    etat.myEleve.Resultats[0].Module = 1;
    etat.myEleve.Resultats[0].Note = 17;
    etat.myEleve.DernierResultat = 0;
    QVERIFY(EcrireEleve(etat, 1));
    frmAjout* c = carte(etat, frmAjout::Modification);
    QCOMPARE(c->numero(), 1);
    auto* liste = new frmListEleve(etat); // reads every record into the buffer
    QCOMPARE(etat.myEleve.Nom, QString("Martin"));
    c->Text3->setText("CE2");
    // The card writes record 1 from its own copy of Dupont, not from the buffer now holding
    // Martin. The class change lands on Dupont, his 17 stays, and Martin's record is untouched.
    c->Ok_Click();
    const FicheEleve f1 = surDisque(1), f2 = surDisque(2);
    QCOMPARE(f1.Nom, QString("Dupont"));
    QCOMPARE(f1.Classe, QString("CE2"));
    QCOMPARE(f1.Resultats[0].Note, quint8(17));
    QCOMPARE(f2.Nom, QString("Martin"));
    QCOMPARE(f2.Classe, QString("CE1"));
    QCOMPARE(f2.Resultats[0].Note, quint8(0));
    delete liste;
}

void TestAjout::modificationSansNomRefusee_data() {
    // Reuses the three rows of missing names from the add case.
    ajoutSansNomRefuse_data();
}

void TestAjout::modificationSansNomRefusee() {
    // The pupil file will not rewrite a record without surname or first name: the
    // card says so and stays open with what was typed, the record unchanged.
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    frmAjout* c = carte(etat, frmAjout::Modification);
    QCOMPARE(c->numero(), 1);
    QSignalSpy ferme(c, &FenetreEleves::fermee);
    c->Text1->setText(nom);
    c->Text2->setText(prenom);
    // A class is typed as well, to show that typed text survives in the open card and never
    // reaches the disk.
    c->Text3->setText("CM2");
    c->Ok_Click();
    QCOMPARE(ferme.size(), 0);
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].titre, QString("Modification..."));
    QCOMPARE(c->Text3->text(), QString("CM2"));
    const FicheEleve f = surDisque(1);
    QCOMPARE(f.Nom, QString("Dupont"));
    QCOMPARE(f.Classe, QString("CE1"));
    delete c;
}

void TestAjout::selectionMontreLaPhoto() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QString photo = photoDe("Martin");
    QVERIFY(SauverImageBmp(uni(Qt::cyan), photo));
    // Dupont is linked to a Trombino file that never exists.
    ajouter(etat, "Dupont", "Léa", "CE1", bac.chemin("Trombino/disparue.bmp"));
    ajouter(etat, "Martin", "Hugo", "CM2", photo);
    frmAjout* c = carte(etat, frmAjout::Modification);
    QCOMPARE(c->Combo1->count(), 2);
    QCOMPARE(c->Combo1->itemText(1), QString("Martin Hugo"));
    // The first list entry is selected on opening and becomes the current pupil, numbered from 1.
    QCOMPARE(etat.EleveCourant, qint16(1));
    QCOMPARE(c->Text4->text(), bac.chemin("Trombino/disparue.bmp")); // missing file
    QVERIFY(c->Photo->enAnimation());
    c->Combo1->setCurrentIndex(1);
    // A list selection makes the chosen pupil current (2) and loads his fields and his real photo.
    c->Combo1_Click();
    QCOMPARE(etat.EleveCourant, qint16(2));
    QCOMPARE(c->Text1->text(), QString("Martin"));
    QCOMPARE(c->Text3->text(), QString("CM2"));
    QCOMPARE(c->Text4->text(), photo);
    QVERIFY(!c->Photo->enAnimation());
    // Another window makes pupil 1 current: the next activation follows it.
    LireEleve(etat, 1);
    etat.definirEleveCourant(1);
    c->Form_Activate();
    QCOMPARE(c->Combo1->currentIndex(), 0);
    QCOMPARE(c->Text1->text(), QString("Dupont"));
}

void TestAjout::imageIllisibleGardeLAnimation() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    // Plain text under a .bmp name: the file exists but cannot be decoded as an image.
    const QString faux = bac.chemin("Trombino/faux.bmp");
    QDir().mkpath(bac.chemin("Trombino"));
    QFile f(faux);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ceci n'est pas une image");
    f.close();
    ajouter(etat, "Dupont", "Léa", "CE1", faux);
    frmAjout* c = carte(etat, frmAjout::Modification);
    QVERIFY(c->Photo->enAnimation());
    QVERIFY(c->Photo->image().isNull());
    // Choosing it with OuvrirPhoto changes nothing either.
    d.textes << faux;
    // ViderPhoto empties the path first. The unreadable file chosen afterwards is not taken: the
    // box stays empty and the animation keeps running.
    c->ViderPhoto_Click();
    c->OuvrirPhoto_Click();
    QVERIFY(c->Photo->enAnimation());
    QCOMPARE(c->Text4->text(), QString());
}

// The deletion card opened during an evaluation on this computer: browsing it,
// cancelling it or deleting another pupil with it never changes who is being
// evaluated; the mark goes to the evaluated pupil, wherever the deletion moved
// his record.
void TestAjout::carteNeChangePasLEleveEvalue_data() {
    QTest::addColumn<bool>("supprimer");
    QTest::addColumn<int>("recoit"); // the record of Petit Tom afterwards
    QTest::newRow("carte annulée") << false << 3;
    QTest::newRow("un autre élève supprimé") << true << 2;
}

void TestAjout::carteNeChangePasLEleveEvalue() {
    QFETCH(bool, supprimer);
    QFETCH(int, recoit);
    test::Bac bac;
    DialoguesScriptes d;
    // The one scripted Yes answers the deletion question when Ok is used.
    d.reponses << Dialogues::RepOui;
    Etat etat;
    ajouter(etat, "Martin", "Léa", "CP");
    ajouter(etat, "Durand", "Hugo", "CE1");
    ajouter(etat, "Petit", "Tom", "CE1");
    // Petit Tom, record 3, is made current and an evaluation starts on him before the card opens.
    QVERIFY(LireEleve(etat, 3));
    etat.definirEleveCourant(3);
    etat.demarrerEvaluation(false);
    MarquerDebutExercice(etat);

    QPointer<frmAjout> c = carte(etat, frmAjout::Suppression);
    // Index 1 is Durand, record 2, who comes before Tom.
    c->Combo1->setCurrentIndex(1);
    c->Combo1_Click();
    QCOMPARE(c->Text1->text(), QString("Durand"));
    if (supprimer)
        c->Ok_Click();
    else
        c->Annuler_Click();
    test::liberer();
    // Whatever the card did, a pupil is still current, and it is still Tom.
    QCOMPARE(etat.EleveCourant > 0, true);
    QCOMPARE(etat.ficheCourante.Prenom, QString("Tom"));

    ResultatExercice r;
    r.module = 1;
    r.note = 20;
    r.nbOpe = 5;
    // If Durand was deleted, Tom moved from record 3 to 2, and the mark must follow him there.
    // Every other record keeps no last result (−1).
    QVERIFY(EnregistrerResultat(etat, r));
    QCOMPARE(surDisque(recoit).Prenom, QString("Tom"));
    QCOMPARE(surDisque(recoit).Resultats[0].Note, quint8(20));
    for (int n = 1; n <= NbFiches(etat); ++n)
        if (n != recoit) QCOMPARE(surDisque(n).DernierResultat, qint16(-1));
}

void TestAjout::supprimerLeDeuxiemeDeTrois() {
    test::Bac bac;
    DialoguesScriptes d;
    d.reponses << Dialogues::RepOui;
    Etat etat;
    const QString photo = photoDe("Martin");
    QVERIFY(SauverImageBmp(uni(Qt::cyan), photo));
    ajouter(etat, "Dupont", "Léa", "CE1");
    ajouter(etat, "Martin", "Hugo", "CE1", photo);
    ajouter(etat, "Bernard", "Chloé", "CP");
    QPointer<frmAjout> c = carte(etat, frmAjout::Suppression);
    QSignalSpy ferme(c.data(), &FenetreEleves::fermee);
    // In delete mode the name and photo boxes are disabled and each photo button is hidden.
    QVERIFY(!c->Text1->isEnabled() && !c->Text4->isEnabled());
    QVERIFY(c->OuvrirPhoto->isHidden() && c->GetPhoto->isHidden() && c->ViderPhoto->isHidden() &&
            c->SauvePhoto->isHidden());
    c->Combo1->setCurrentIndex(1);
    c->Combo1_Click();
    c->Form_Activate(); // later activations change nothing
    QCOMPARE(c->Combo1->currentIndex(), 1);
    c->Ok_Click();
    QCOMPARE(d.vus.size(), 1);
    // The question names the selected pupil and offers Yes/No, with the error icon and the title
    // "Initialisation...".
    QCOMPARE(d.vus[0].texte,
             QString("Voulez-vous vraiment effacer\nMartin Hugo de\ntoutes les enregistrements ?"));
    QCOMPARE(d.vus[0].titre, QString("Initialisation..."));
    QCOMPARE(d.vus[0].icone, Dialogues::Erreur);
    QCOMPARE(d.vus[0].boutons, Dialogues::OuiNon);
    QCOMPARE(ferme.size(), 1);
    QCOMPARE(NbFiches(etat), 2);
    // Three records minus the deleted one leaves a file of 2×Taille, and Bernard moves up from
    // record 3 to 2.
    QCOMPARE(QFileInfo(bac.chemin("Eleves.dat")).size(), qint64(2 * FicheEleve::Taille));
    QCOMPARE(surDisque(1).Nom, QString("Dupont"));
    QCOMPARE(surDisque(2).Nom, QString("Bernard"));
    // After a deletion, no pupil is current (−1).
    QCOMPARE(etat.EleveCourant, qint16(-1));
    QVERIFY(QFileInfo::exists(photo)); // the photo file stays
}

void TestAjout::supprimerNonGardeTout() {
    test::Bac bac;
    DialoguesScriptes d;
    d.reponses << Dialogues::RepNon;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    ajouter(etat, "Martin", "Hugo", "CE1");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    frmAjout* c = carte(etat, frmAjout::Suppression);
    QSignalSpy ferme(c, &FenetreEleves::fermee);
    // With No as the answer, the card stays open and the file stays byte-identical; the test
    // deletes the card.
    c->Ok_Click();
    QCOMPARE(ferme.size(), 0);
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    delete c;
}

void TestAjout::supprimerFicheSansNom() {
    // A record without surname (an older file) is deleted like any other.
    test::Bac bac;
    DialoguesScriptes d;
    d.reponses << Dialogues::RepOui;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    // A record with an empty surname can be appended through the pupil file directly, although the
    // card would refuse it.
    ajouter(etat, "", "Hugo", "CE1");
    QPointer<frmAjout> c = carte(etat, frmAjout::Suppression);
    c->Combo1->setCurrentIndex(1);
    c->Combo1_Click();
    c->Ok_Click();
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(NbFiches(etat), 1);
    QCOMPARE(surDisque(1).Nom, QString("Dupont"));
    QCOMPARE(etat.EleveCourant, qint16(-1));
    delete c;
}

void TestAjout::refusFichierVide_data() {
    QTest::addColumn<int>("commande"); // 0 Nouveau, 1 Modifier, 2 Supprimer, 3 Visualiser
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("titre");
    QTest::newRow("Nouveau") << 0 << QString() << QString();
    QTest::newRow("Modifier") << 1
                              << "La modification est impossible.\nLa liste des élèves est vide !"
                              << "Liste ...";
    QTest::newRow("Supprimer") << 2
                               << "La suppression est impossible.\nLa liste des élèves est vide !"
                               << "Liste ...";
    QTest::newRow("Visualiser") << 3 << "La liste des élèves est vide."
                                << "Erreur ...";
}

void TestAjout::refusFichierVide() {
    QFETCH(int, commande);
    QFETCH(QString, texte);
    QFETCH(QString, titre);
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    // A stale count of 7 with no pupil file. The commands that refuse must recount and leave 0.
    etat.NbEleves = 7;
    QWidget* w = nullptr;
    switch (commande) {
    case 0:
        w = CommandeFicheEleve(etat, frmAjout::Ajout);
        break;
    case 1:
        w = CommandeFicheEleve(etat, frmAjout::Modification);
        break;
    case 2:
        w = CommandeFicheEleve(etat, frmAjout::Suppression);
        break;
    case 3:
        w = CommandeVisualiser(etat);
        break;
    }
    // An empty expected text marks the add command: it opens a card even on an empty list and
    // shows no message. The test deletes that card.
    if (texte.isEmpty()) {
        QVERIFY(w);
        QCOMPARE(d.vus.size(), 0);
        delete w;
        return;
    }
    // The other commands open nothing and show one error message, whose text and title depend on
    // the command.
    QVERIFY(!w);
    QCOMPARE(etat.NbEleves, qint16(0));
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].texte, texte);
    QCOMPARE(d.vus[0].titre, titre);
    QCOMPARE(d.vus[0].icone, Dialogues::Erreur);
}

void TestAjout::champsEtBulles() {
    test::Bac bac;
    Etat etat;
    // Built on the stack and never activated, so only what construction sets up is checked.
    frmAjout c(etat, frmAjout::Ajout);
    QCOMPARE(c.windowTitle(), QString("Fiche d'identification ..."));
    QCOMPARE(c.OuvrirPhoto->toolTip(), QString("Charger une image existante"));
    QCOMPARE(c.GetPhoto->toolTip(), QString("Découper une photo à partir d'une image existante"));
    QCOMPARE(c.ViderPhoto->toolTip(), QString("Pas de photo"));
    QCOMPARE(c.SauvePhoto->toolTip(), QString("Sauver la photo sous ..."));
    QCOMPARE(c.Annuler->text(), QString("&Annuler"));
    // The surname box takes 32 characters and the class box 20. Equal minimum and maximum sizes
    // make the window fixed at no less than 345×171.
    QCOMPARE(c.Text1->maxLength(), 32);
    QCOMPARE(c.Text3->maxLength(), 20);
    // A long path is never cut by the box: it is refused whole at Ok.
    c.Text4->setText(QString(300, 'a'));
    QCOMPARE(c.Text4->text().size(), 300);
    QVERIFY(c.width() >= 345 && c.height() >= 171);
    QCOMPARE(c.minimumSize(), c.maximumSize());
    QVERIFY(c.Photo->enAnimation());
    // The placeholder animation's timer ticks every 200 ms.
    QCOMPARE(c.Photo->Timer1.interval(), 200);
    // Each listed widget must be reachable by its object name.
    for (const char* n : {"Label1", "Text1", "Combo1", "Photo", "OuvrirPhoto", "Ok", "Annuler"})
        QVERIFY2(c.findChild<QWidget*>(n), n);
}

void TestAjout::dispositionSelonLeMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("legende");
    QTest::addColumn<bool>("liste");
    QTest::newRow("add") << int(frmAjout::Ajout) << "&Ajouter" << false;
    QTest::newRow("modify") << int(frmAjout::Modification) << "&Modifier" << true;
    QTest::newRow("delete") << int(frmAjout::Suppression) << "&Supprimer" << true;
}

void TestAjout::dispositionSelonLeMode() {
    QFETCH(int, mode);
    QFETCH(QString, legende);
    QFETCH(bool, liste);
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    // Opening the card clears the clipboard: no crop waits any more.
    DeposerPhoto(uni(Qt::red));
    // A picture is left on the photo clipboard and the crop marker is set to waiting, so the test
    // can check that opening any card clears both.
    etat.PhotoEnAttente = -1;
    frmAjout* c = carte(etat, frmAjout::Mode(mode));
    QCOMPARE(c->Ok->text(), legende);
    // The pupil list and its label are shown, and the list is enabled, only in modify and delete
    // mode.
    QCOMPARE(c->Combo1->isVisibleTo(c), liste);
    QCOMPARE(c->Label5->isVisibleTo(c), liste);
    QCOMPARE(c->Combo1->isEnabled(), liste);
    QCOMPARE(etat.PhotoEnAttente, 0);
    QVERIFY(PhotoDeposee().isNull());
    QVERIFY(!c->cropEnAttente());
    delete c;
}

// A path typed over the crop's file name turns the card to that path: the crop
// is dropped and the typed file is only linked, never written.
void TestAjout::cropNEcritQueSousSonNom_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("cible"); // relative to the program folder
    QTest::newRow("ajout, fichier des élèves") << int(frmAjout::Ajout) << "Eleves.dat";
    QTest::newRow("ajout, photo d'un autre") << int(frmAjout::Ajout) << "Trombino/bernard.jpg";
    QTest::newRow("modification, fichier des élèves")
        << int(frmAjout::Modification) << "Eleves.dat";
    QTest::newRow("modification, photo d'un autre")
        << int(frmAjout::Modification) << "Trombino/bernard.jpg";
}

void TestAjout::cropNEcritQueSousSonNom() {
    QFETCH(int, mode);
    QFETCH(QString, cible);
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QString autre = bac.chemin("Trombino/bernard.jpg");
    QVERIFY(QDir().mkpath(bac.chemin("Trombino")));
    QVERIFY(uni(Qt::green).save(autre, "JPG"));
    ajouter(etat, "Bernard", "Chloé", "CP", autre);
    ajouter(etat, "Martin", "Hugo", "CE1");
    const QByteArray eleves = contenu(bac.chemin("Eleves.dat"));
    const QByteArray photoAutre = contenu(autre);

    frmAjout* c = carte(etat, frmAjout::Mode(mode));
    // Modify mode selects Martin, record 2. Add mode types the same names for a new record 3.
    if (mode == frmAjout::Modification) {
        c->Combo1->setCurrentIndex(1);
        c->Combo1_Click();
    } else {
        c->Text1->setText("Martin");
        c->Text2->setText("Hugo");
    }
    recadrer(etat, c, Qt::red);
    // The crop waits. Typing over its name the full path of an existing file drops the crop and
    // restarts the animation.
    QVERIFY(c->cropEnAttente());
    taper(c->Text4, bac.chemin(cible));
    QVERIFY(!c->cropEnAttente());
    QVERIFY(c->Photo->enAnimation());
    // Read before Ok, to show that nothing touched the pupil file between the crop and Ok.
    const QByteArray elevesAvantOk = contenu(bac.chemin("Eleves.dat"));
    c->Ok_Click();

    QCOMPARE(contenu(autre), photoAutre);
    // Martin is record 2 when modified; the added pupil becomes record 3 after Bernard and Martin.
    const int n = mode == frmAjout::Modification ? 2 : 3;
    QCOMPARE(surDisque(n).Photo, cible);
    // Trombino still holds only Bernard's photo, so no crop was written under any name.
    QVERIFY(QDir(bac.chemin("Trombino")).entryList(QDir::Files) == QStringList{"bernard.jpg"});
    if (cible == "Eleves.dat") {
        // Only the record written by Ok changed in the pupil file.
        const QByteArray apres = contenu(bac.chemin("Eleves.dat"));
        // Bernard's record, the first Taille bytes, is untouched even when the typed path names
        // the pupil file itself.
        QCOMPARE(apres.left(FicheEleve::Taille), eleves.left(FicheEleve::Taille));
        QCOMPARE(elevesAvantOk, eleves);
    }
}

// The card acts on the pupil it shows or on nobody: when that pupil's record
// has changed or gone, it says so and the file stays as it is (a record that
// only moved is followed: carteSuitLEleveDeplace).
void TestAjout::carteObsoleteNeChangeRien_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("changement"); // 1 file emptied, 2 pupil renamed
    // Two rows per mode; addRow formats names such as "modification, fichier vidé".
    for (int mode : {int(frmAjout::Modification), int(frmAjout::Suppression)}) {
        const QString m = mode == frmAjout::Modification ? "modification" : "suppression";
        QTest::addRow("%s, fichier vidé", qPrintable(m)) << mode << 1;
        QTest::addRow("%s, élève renommé", qPrintable(m)) << mode << 2;
    }
}

void TestAjout::carteObsoleteNeChangeRien() {
    QFETCH(int, mode);
    QFETCH(int, changement);
    test::Bac bac;
    DialoguesScriptes d;
    d.reponseParDefaut = Dialogues::RepOui;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    ajouter(etat, "Martin", "Hugo", "CE1");
    ajouter(etat, "Bernard", "Chloé", "CP");
    ajouter(etat, "Petit", "Zoé", "CP");
    QPointer<frmAjout> c = carte(etat, frmAjout::Mode(mode));
    QSignalSpy ferme(c.data(), &FenetreEleves::fermee);
    // Index 2 selects Bernard, record 3 of four.
    c->Combo1->setCurrentIndex(2);
    c->Combo1_Click();
    QCOMPARE(c->Text1->text(), QString("Bernard"));

    switch (changement) {
    case 1:
        // The pupil file is emptied behind the open card.
        InitialiserEleves(etat);
        break;
    case 2: {
        // A separate state renames Chloé to Chloë in record 3, so the card's copy no longer
        // matches the disk.
        Etat autre;
        QVERIFY(LireEleve(autre, 3));
        autre.myEleve.Prenom = "Chloë";
        QVERIFY(EcrireEleve(autre, 3));
        break;
    }
    }
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    if (mode == frmAjout::Modification) c->Text3->setText("CM2");
    // Ok must find the record changed or gone, write nothing, show a message naming the pupil as
    // the card knows him, and close the card.
    c->Ok_Click();
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    QVERIFY(d.dernier());
    QVERIFY2(d.dernier()->texte.startsWith(
                 QString("La fiche de l'élève « Bernard Chloé » a été modifiée, déplacée ou "
                         "supprimée")),
             qPrintable(d.dernier()->texte));
    QVERIFY(d.dernier()->texte.endsWith(mode == frmAjout::Modification
                                            ? QString("Rien n'a été enregistré.")
                                            : QString("Rien n'a été supprimé.")));
    QCOMPARE(ferme.size(), 1);
}

// Another computer deleted a pupil before the one the card shows: its record
// moved, and the card's change or deletion goes to the record that holds it
// now, nobody else's.
void TestAjout::carteSuitLEleveDeplace_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("modification") << int(frmAjout::Modification);
    QTest::newRow("suppression") << int(frmAjout::Suppression);
}

void TestAjout::carteSuitLEleveDeplace() {
    QFETCH(int, mode);
    test::Bac bac;
    DialoguesScriptes d;
    d.reponseParDefaut = Dialogues::RepOui;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1");
    ajouter(etat, "Martin", "Hugo", "CE1");
    ajouter(etat, "Bernard", "Chloé", "CP");
    ajouter(etat, "Petit", "Zoé", "CP");
    QPointer<frmAjout> c = carte(etat, frmAjout::Mode(mode));
    c->Combo1->setCurrentIndex(2);
    c->Combo1_Click();
    QCOMPARE(c->Text1->text(), QString("Bernard"));
    Etat ailleurs;
    // Deleting record 1 from a separate state moves Bernard from record 3 to 2 and Petit from 4 to
    // 3, while the card still shows Bernard.
    QVERIFY(SupprimerEleve(ailleurs, 1, 0));
    if (mode == frmAjout::Modification) c->Text3->setText("CM2");
    c->Ok_Click();
    // The change lands on Bernard, now record 2, as CM2; Petit, now in record 3 where Bernard was,
    // keeps CP. A deletion removes Bernard, not Petit.
    if (mode == frmAjout::Modification) {
        QCOMPARE(NomsEleves(etat), QStringList({"Martin Hugo", "Bernard Chloé", "Petit Zoé"}));
        QVERIFY(LireEleve(etat, 2));
        QCOMPARE(etat.myEleve.Classe, QString("CM2"));
        QVERIFY(LireEleve(etat, 3));
        QCOMPARE(etat.myEleve.Classe, QString("CP"));
    } else {
        QCOMPARE(NomsEleves(etat), QStringList({"Martin Hugo", "Petit Zoé"}));
    }
}

// Modify mode shows the stored photo path even when its file is missing, and
// Ok after another change writes the path back exactly as it was.
void TestAjout::cheminGardeSansFichier_data() {
    QTest::addColumn<QString>("chemin");
    // The rows cover an absent drive, a moved relative file, a Windows drive path with
    // backslashes, inner blanks and a single accented letter.
    QTest::newRow("clé USB absente") << "/media/cle/photos/lea.jpg";
    QTest::newRow("relatif, fichier déplacé") << "Trombino/lea.bmp";
    QTest::newRow("lecteur Windows") << "D:\\Photos\\CE1\\lea.jpg";
    QTest::newRow("blancs intérieurs") << "/media/cle/ma photo.bmp";
    QTest::newRow("lettres accentuées seules") << "é";
}

void TestAjout::cheminGardeSansFichier() {
    QFETCH(QString, chemin);
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Dupont", "Léa", "CE1", chemin);
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    frmAjout* c = carte(etat, frmAjout::Modification);
    QCOMPARE(c->Text4->text(), chemin);
    QVERIFY(c->Photo->enAnimation());
    // An activation must neither blank nor rewrite the path of a missing file.
    c->Form_Activate();
    QCOMPARE(c->Text4->text(), chemin);
    c->Text3->setText("CE2");
    c->Ok_Click();
    const QByteArray apres = contenu(bac.chemin("Eleves.dat"));
    // The 128 bytes starting at offset 89 of the first record must match byte for byte before and
    // after Ok, while the class change does reach the disk.
    QCOMPARE(apres.mid(89, 128), avant.mid(89, 128));
    QCOMPARE(surDisque(1).Classe, QString("CE2"));
}

// A photo path longer than the record's 128 characters is refused whole, with
// a message; nothing is stored and the card stays open.
void TestAjout::cheminTropLongRefuse_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("parDialogue"); // chosen with OuvrirPhoto, or typed
    QTest::newRow("ajout, tapé") << int(frmAjout::Ajout) << false;
    QTest::newRow("ajout, choisi") << int(frmAjout::Ajout) << true;
    QTest::newRow("modification, tapé") << int(frmAjout::Modification) << false;
    QTest::newRow("modification, choisi") << int(frmAjout::Modification) << true;
}

void TestAjout::cheminTropLongRefuse() {
    QFETCH(int, mode);
    QFETCH(bool, parDialogue);
    test::Bac bac;
    QTemporaryDir ailleurs; // outside the program folder
    // Two folders of 60 letters plus the 30-character file part add 152 characters to the
    // temporary folder's path, so the full path exceeds 128 whatever that folder is.
    const QString dossier = ailleurs.path() + "/" + QString(60, 'd') + "/" + QString(60, 'e');
    QVERIFY(QDir().mkpath(dossier));
    const QString longue = dossier + "/photo de la classe de CE1.jpg";
    QVERIFY(longue.size() > 128);
    QVERIFY(uni(Qt::yellow).save(longue, "JPG"));
    DialoguesScriptes d;
    Etat etat;
    // The existing record gives modify mode a pupil to show; its own photo path is short.
    ajouter(etat, "Dupont", "Léa", "CE1", "Trombino/dupont.bmp");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    frmAjout* c = carte(etat, frmAjout::Mode(mode));
    QSignalSpy ferme(c, &FenetreEleves::fermee);
    c->Text1->setText("Martin");
    c->Text2->setText("Hugo");
    if (parDialogue) {
        d.textes << longue;
        // A chosen path is refused as soon as OuvrirPhoto returns, with no Ok needed.
        c->OuvrirPhoto_Click();
        QCOMPARE(c->Text4->text().size() <= 128, true); // not taken, not cut
        QVERIFY(c->Text4->text() != longue.left(128));
    } else {
        c->Text4->setText(longue);
        c->Ok_Click();
        // A typed path is left whole in the box, so the user can shorten it.
        QCOMPARE(c->Text4->text(), longue);
    }
    QVERIFY(d.dernier());
    QVERIFY2(d.dernier()->texte.startsWith(
                 "Le chemin de la photo est trop long : " + QString::number(longue.size()) +
                 " caractères, pour 128 au plus."),
             qPrintable(d.dernier()->texte));
    // The message gives the actual length and the 128 limit, with a warning icon. The card stays
    // open and the file is unchanged.
    QCOMPARE(d.dernier()->icone, Dialogues::Avertissement);
    QCOMPARE(ferme.size(), 0);
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
    delete c;
}

// Names with letters that Windows-1252 lacks: the teacher is asked before the
// nearest letters are stored; what has no such letter is refused.
void TestAjout::nomsHorsWindows1252_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<bool>("oui");
    QTest::addColumn<QString>("stocke"); // "Nom Prénom" stored, empty when nothing is
    QTest::addColumn<bool>("question");
    const int a = frmAjout::Ajout, m = frmAjout::Modification;
    // Only the letters without a Windows-1252 form are replaced: Żółć keeps its ó and becomes
    // "Zólc".
    QTest::newRow("Łukasz accepté") << a << "Żółć"
                                    << "Łukasz" << true << "Zólc Lukasz" << true;
    QTest::newRow("Yılmaz accepté") << a << "Yılmaz"
                                    << "Ayşe" << true << "Yilmaz Ayse" << true;
    QTest::newRow("Łukasz refusé") << a << "Nowak"
                                   << "Łukasz" << false << "" << true;
    QTest::newRow("chinois") << a << "张"
                             << "伟" << true << "" << false;
    QTest::newRow("mélange") << a << "Łi"
                             << "李娜" << true << "" << false;
    QTest::newRow("modification acceptée") << m << "Dvořák"
                                           << "Léa" << true << "Dvorák Léa" << true;
    QTest::newRow("modification chinoise") << m << "李"
                                           << "Léa" << true << "" << false;
    QTest::newRow("Windows-1252 seul") << a << "Œuvray"
                                       << "Zoë" << true << "Œuvray Zoë" << false;
}

void TestAjout::nomsHorsWindows1252() {
    QFETCH(int, mode);
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(bool, oui);
    QFETCH(QString, stocke);
    QFETCH(bool, question);
    test::Bac bac;
    DialoguesScriptes d;
    // The default answer stands for the teacher's reply to the nearest-letters question.
    d.reponseParDefaut = oui ? Dialogues::RepOui : Dialogues::RepNon;
    Etat etat;
    if (mode == frmAjout::Modification) ajouter(etat, "Dupont", "Léa", "CE1");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    frmAjout* c = carte(etat, frmAjout::Mode(mode));
    QSignalSpy ferme(c, &FenetreEleves::fermee);
    c->Text1->setText(nom);
    c->Text2->setText(prenom);
    c->Text3->setText("CE1");
    c->Ok_Click();

    // The question is recognised as a Yes/No message whose text mentions "certaines lettres".
    const bool demande = std::any_of(d.vus.begin(), d.vus.end(), [](const auto& v) {
        return v.boutons == Dialogues::OuiNon && v.texte.contains("certaines lettres");
    });
    QCOMPARE(demande, question);
    // When nothing is stored, the file is unchanged and the card stays open. If no question was
    // asked, the last message lists the characters that cannot be stored.
    if (stocke.isEmpty()) {
        QCOMPARE(contenu(bac.chemin("Eleves.dat")), avant);
        QCOMPARE(ferme.size(), 0);
        if (!question)
            QVERIFY(d.dernier()->texte.startsWith(
                "Le fichier des élèves ne peut pas enregistrer ces caractères :"));
        delete c;
        return;
    }
    QCOMPARE(ferme.size(), 1);
    const FicheEleve f = surDisque(mode == frmAjout::Modification ? 1 : 1);
    QCOMPARE(f.Nom + " " + f.Prenom, stocke);
    // The stored bytes decode to the same text: nothing became 0x1A or "?".
    QVERIFY(!contenu(bac.chemin("Eleves.dat")).left(65).contains('\x1a'));
}

// A photo inside the program folder is stored relative to it, so that the link
// holds whatever letters the folder's own path has.
void TestAjout::photoRelativeAuDossier_data() {
    QTest::addColumn<int>("source"); // 0 crop, 1 file inside, 2 file outside
    QTest::addColumn<QString>("stocke");
    QTest::newRow("découpée") << 0 << "Trombino/nowak.bmp";
    QTest::newRow("fichier du dossier") << 1 << "Trombino/classe/nowak.jpg";
    QTest::newRow("fichier d'ailleurs") << 2 << QString();
}

void TestAjout::photoRelativeAuDossier() {
    QFETCH(int, source);
    QFETCH(QString, stocke);
    test::Bac bac;
    // A program folder whose path has letters that Windows-1252 lacks.
    const QString prog = bac.chemin("Łukasz Żółć/prog");
    QVERIFY(QDir().mkpath(prog));
    // The variable points the program folder at prog, and oublierDossierProgramme makes the next
    // card use it; the size check below confirms that Eleves.dat lands there.
    qputenv("TRIVOLANDE_DIR", prog.toUtf8());
    oublierDossierProgramme();
    QTemporaryDir ailleurs;
    const QString dehors = ailleurs.path() + "/nowak.jpg";
    QVERIFY(uni(Qt::blue).save(dehors, "JPG"));
    QVERIFY(QDir().mkpath(prog + "/Trombino/classe"));
    QVERIFY(uni(Qt::blue).save(prog + "/Trombino/classe/nowak.jpg", "JPG"));
    // A file outside the program folder is expected to be stored by its full path.
    if (stocke.isEmpty()) stocke = dehors;

    DialoguesScriptes d;
    Etat etat;
    frmAjout* c = carte(etat, frmAjout::Ajout);
    c->Text1->setText("Nowak");
    c->Text2->setText("Ewa");
    if (source == 0) {
        recadrer(etat, c, Qt::blue);
    } else {
        d.textes << (source == 1 ? prog + "/Trombino/classe/nowak.jpg" : dehors);
        c->OuvrirPhoto_Click();
    }
    c->Ok_Click();
    QCOMPARE(QFileInfo(prog + "/Eleves.dat").size(), qint64(FicheEleve::Taille));
    const FicheEleve f = surDisque(1);
    QCOMPARE(f.Photo, stocke);
    // JPEG storage changes colours a little, so only a strong blue channel is required, not an
    // exact match.
    QCOMPARE(QColor(ChargerImage(CheminPhoto(f.Photo)).pixel(3, 3)).blue() > 200, true);
}

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAjout)
#include "tst_ajout.moc"
