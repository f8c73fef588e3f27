// The pupil card in its three modes, against the pupil file on disk, and the
// commands of the "&Elèves" menu that open it.
#include "Bac.h"
#include "app/model/Etat.h"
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
#include <QToolButton>
#include <QtTest>

using namespace tv;

namespace {

QImage uni(QColor c, QSize s = QSize(40, 50)) {
    QImage im(s, QImage::Format_RGB32);
    im.fill(c);
    return im;
}

// Adds a pupil through the pupil file, with a photo file when `couleur` is valid.
void ajouter(Etat& etat, const QString& nom, const QString& prenom, const QString& classe,
             const QString& photo = {}) {
    NouvelleFiche(etat.myEleve, nom, prenom, classe, photo);
    QVERIFY(AjouterEleve(etat));
}

// Record n as it is on disk (read through a state of its own).
FicheEleve surDisque(int n) {
    Etat autre;
    LireEleve(autre, n);
    return autre.myEleve;
}

QByteArray contenu(const QString& f) {
    QFile in(f);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A card as the main menu opens it (not shown: tests drive its handlers).
frmAjout* carte(Etat& etat, frmAjout::Mode mode) {
    auto* c = new frmAjout(etat, mode);
    c->Form_Activate();
    return c;
}

} // namespace

class TestAjout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ajoutEcritLaFiche();
    void ajoutAvecCropDansTrombino();
    void ajoutDeuxDupontPartagentLeFichier();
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
    QPointer<frmAjout> c = carte(etat, frmAjout::Ajout);
    QSignalSpy ferme(c.data(), &FenetreEleves::fermee);
    c->Text1->setText("  Dupont ");
    c->Text2->setText("Léa");
    c->Text3->setText("CE1");
    c->Ok_Click();
    QCOMPARE(ferme.size(), 1);
    QCOMPARE(QFileInfo(bac.chemin("Eleves.dat")).size(), qint64(FicheEleve::Taille));
    const FicheEleve f = surDisque(1);
    QCOMPARE(f.Etat, quint8(1));
    QCOMPARE(f.Nom, QString("Dupont"));
    QCOMPARE(f.Prenom, QString("Léa"));
    QCOMPARE(f.Classe, QString("CE1"));
    QCOMPARE(f.Photo, QString());
    QCOMPARE(f.DernierResultat, qint16(-1));
    for (const ResultatEleve& r : f.Resultats)
        QCOMPARE(r, ResultatEleve{});
    QCOMPARE(d.vus.size(), 1);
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
    recadrage->setSource(uni(Qt::red, QSize(200, 200)));
    recadrage->OK_Click();
    QCOMPARE(etat.PhotoEnAttente, -1);
    c->Form_Activate();
    QCOMPARE(etat.PhotoEnAttente, 0);
    QVERIFY(c->cropEnAttente());
    QVERIFY(!QFileInfo::exists(bac.chemin("Trombino/dupont.bmp"))); // saved by Ok only
    c->Text1->setText("Dupont");
    c->Text2->setText("Léa");
    c->Text3->setText("CE1");
    c->Ok_Click();
    const QString attendu = bac.chemin("Trombino/dupont.bmp");
    QCOMPARE(surDisque(1).Photo, attendu);
    const QImage lue = ChargerImage(attendu);
    QCOMPARE(lue.size(), TaillePhoto);
    QCOMPARE(QColor(lue.pixel(10, 10)), QColor(Qt::red));
    QCOMPARE(contenu(attendu).left(2), QByteArray("BM"));
}

void TestAjout::ajoutDeuxDupontPartagentLeFichier() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    for (const auto& [prenom, couleur] : {std::pair{QString("Léa"), QColor(Qt::red)},
                                          std::pair{QString("Marc"), QColor(Qt::blue)}}) {
        frmAjout* c = carte(etat, frmAjout::Ajout);
        c->Text1->setText("Dupont");
        c->Text2->setText(prenom);
        auto* r = new frmPhotoPerso(etat, c);
        r->setSource(uni(couleur, QSize(100, 100)));
        r->OK_Click();
        c->Form_Activate();
        c->Ok_Click();
    }
    QCOMPARE(surDisque(1).Photo, surDisque(2).Photo);
    QCOMPARE(QColor(ChargerImage(surDisque(1).Photo).pixel(5, 5)), QColor(Qt::blue));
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
    const QString photo = surDisque(1).Photo;
    QVERIFY2(QFileInfo(photo).absoluteFilePath().startsWith(
                 QDir(bac.chemin("Trombino")).absolutePath() + "/"),
             qPrintable(photo));
    QVERIFY(QFileInfo::exists(photo));
    QCOMPARE(QDir(bac.chemin("Trombino")).entryList(QDir::Files).size(), 1);
    // Nothing else appeared in the program folder.
    QStringList apres = QDir(bac.dossier()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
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
    const QString jpeg = bac.chemin("photo de classe.jpg");
    QVERIFY(uni(Qt::yellow, QSize(64, 48)).save(jpeg, "JPG"));
    const QByteArray avant = contenu(jpeg);
    frmAjout* c = carte(etat, frmAjout::Ajout);
    d.textes << jpeg;
    c->OuvrirPhoto_Click();
    QCOMPARE(d.vus[0].genre, QString("ouvrir"));
    QCOMPARE(d.vus[0].titre, QString("Sélection de la photographie"));
    QVERIFY(d.vus[0].filtre.contains("*.bmp") && d.vus[0].filtre.contains("*.gif") &&
            d.vus[0].filtre.contains("*.jpg") && d.vus[0].filtre.contains("(*.*)"));
    QCOMPARE(c->Text4->text(), jpeg);
    QCOMPARE(c->Text4->toolTip(), jpeg);
    QVERIFY(!c->Photo->enAnimation());
    c->Text1->setText("Martin");
    c->Text2->setText("Hugo");
    c->Ok_Click();
    QCOMPARE(surDisque(1).Photo, jpeg);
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
    const QString photo = PhotoParDefaut("Dupont");
    QVERIFY(SauverImageBmp(uni(Qt::red), photo));
    ajouter(etat, "Dupont", "Léa", "CE1", photo);
    frmAjout* c = carte(etat, frmAjout::Modification);
    QCOMPARE(c->Text4->text(), photo);
    QVERIFY(!c->Photo->enAnimation());
    c->ViderPhoto_Click();
    QVERIFY(c->Photo->enAnimation());
    QVERIFY(c->Photo->image().isNull());
    QCOMPARE(c->Text4->text(), QString());
    QCOMPARE(c->photoAEffacer(), photo);
    if (confirmer)
        c->Ok_Click();
    else
        c->Annuler_Click();
    QCOMPARE(surDisque(1).Photo, confirmer ? QString() : photo);
    QCOMPARE(QFileInfo::exists(photo), !confirmer);
    QCOMPARE(surDisque(1).Nom, QString("Dupont"));
}

void TestAjout::pasDePhotoNeDetruitPasUneImageEtrangere() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QString image = bac.chemin("vacances.bmp");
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
    const QString photo = PhotoParDefaut("Dupont");
    QVERIFY(SauverImageBmp(uni(Qt::red), photo));
    ajouter(etat, "Dupont", "Léa", "CE1", photo);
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
    const QString ancienne = PhotoParDefaut("Dupont");
    QVERIFY(SauverImageBmp(uni(Qt::red), ancienne));
    ajouter(etat, "Dupont", "Léa", "CE1", ancienne);
    ajouter(etat, "Martin", "Hugo", "CE1");
    const QString choisie = bac.chemin("nouvelle.bmp");
    QVERIFY(SauverImageBmp(uni(Qt::blue), choisie));
    frmAjout* c = carte(etat, frmAjout::Modification);
    d.textes << choisie;
    c->OuvrirPhoto_Click();
    c->Text3->setText("CE2");
    c->Form_Activate();
    c->Form_Activate();
    QCOMPARE(c->Text4->text(), choisie);
    QCOMPARE(c->Text3->text(), QString("CE2"));
    QCOMPARE(QColor(c->Photo->image().pixel(1, 1)), QColor(Qt::blue));
    c->Ok_Click();
    const FicheEleve f = surDisque(1);
    QCOMPARE(f.Photo, choisie);
    QCOMPARE(f.Classe, QString("CE2"));
    QCOMPARE(QColor(ChargerImage(ancienne).pixel(1, 1)), QColor(Qt::red));
}

void TestAjout::cropEnModificationEnregistreAuOk() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Martin", "Hugo", "CE1");
    frmAjout* c = carte(etat, frmAjout::Modification);
    QVERIFY(c->Photo->enAnimation());
    auto* r = new frmPhotoPerso(etat, c);
    r->setSource(uni(Qt::magenta, QSize(120, 120)));
    r->OK_Click();
    c->Form_Activate();
    const QString attendu = bac.chemin("Trombino/martin.bmp");
    QCOMPARE(c->Text4->text(), attendu);
    QVERIFY(!c->Photo->enAnimation());
    QVERIFY(!QFileInfo::exists(attendu));
    c->Ok_Click();
    QCOMPARE(surDisque(1).Photo, attendu);
    QCOMPARE(QColor(ChargerImage(attendu).pixel(3, 3)), QColor(Qt::magenta));
    QCOMPARE(etat.PhotoEnAttente, 0);
}

void TestAjout::annulerNEcritRien() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Martin", "Hugo", "CE1");
    const QByteArray avant = contenu(bac.chemin("Eleves.dat"));
    frmAjout* c = carte(etat, frmAjout::Modification);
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
    const QString photo = PhotoParDefaut("Martin");
    QVERIFY(SauverImageBmp(uni(Qt::cyan), photo));
    ajouter(etat, "Martin", "Hugo", "CE1", photo);
    LireEleve(etat, 2);
    etat.definirEleveCourant(2);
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
    etat.myEleve.Resultats[0].Module = 1;
    etat.myEleve.Resultats[0].Note = 17;
    etat.myEleve.DernierResultat = 0;
    QVERIFY(EcrireEleve(etat, 1));
    frmAjout* c = carte(etat, frmAjout::Modification);
    QCOMPARE(c->numero(), 1);
    auto* liste = new frmListEleve(etat); // reads every record into the buffer
    QCOMPARE(etat.myEleve.Nom, QString("Martin"));
    c->Text3->setText("CE2");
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
    const QString photo = PhotoParDefaut("Martin");
    QVERIFY(SauverImageBmp(uni(Qt::cyan), photo));
    ajouter(etat, "Dupont", "Léa", "CE1", bac.chemin("Trombino/disparue.bmp"));
    ajouter(etat, "Martin", "Hugo", "CM2", photo);
    frmAjout* c = carte(etat, frmAjout::Modification);
    QCOMPARE(c->Combo1->count(), 2);
    QCOMPARE(c->Combo1->itemText(1), QString("Martin Hugo"));
    QCOMPARE(etat.EleveCourant, qint16(1));
    QCOMPARE(c->Text4->text(), QString()); // missing file
    QVERIFY(c->Photo->enAnimation());
    c->Combo1->setCurrentIndex(1);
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
    c->ViderPhoto_Click();
    c->OuvrirPhoto_Click();
    QVERIFY(c->Photo->enAnimation());
    QCOMPARE(c->Text4->text(), QString());
}

void TestAjout::supprimerLeDeuxiemeDeTrois() {
    test::Bac bac;
    DialoguesScriptes d;
    d.reponses << Dialogues::RepOui;
    Etat etat;
    const QString photo = PhotoParDefaut("Martin");
    QVERIFY(SauverImageBmp(uni(Qt::cyan), photo));
    ajouter(etat, "Dupont", "Léa", "CE1");
    ajouter(etat, "Martin", "Hugo", "CE1", photo);
    ajouter(etat, "Bernard", "Chloé", "CP");
    QPointer<frmAjout> c = carte(etat, frmAjout::Suppression);
    QSignalSpy ferme(c.data(), &FenetreEleves::fermee);
    QVERIFY(!c->Text1->isEnabled() && !c->Text4->isEnabled());
    QVERIFY(c->OuvrirPhoto->isHidden() && c->GetPhoto->isHidden() && c->ViderPhoto->isHidden() &&
            c->SauvePhoto->isHidden());
    c->Combo1->setCurrentIndex(1);
    c->Combo1_Click();
    c->Form_Activate(); // later activations change nothing
    QCOMPARE(c->Combo1->currentIndex(), 1);
    c->Ok_Click();
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].texte,
             QString("Voulez-vous vraiment effacer\nMartin Hugo de\ntoutes les enregistrements ?"));
    QCOMPARE(d.vus[0].titre, QString("Initialisation..."));
    QCOMPARE(d.vus[0].icone, Dialogues::Erreur);
    QCOMPARE(d.vus[0].boutons, Dialogues::OuiNon);
    QCOMPARE(ferme.size(), 1);
    QCOMPARE(NbFiches(etat), 2);
    QCOMPARE(QFileInfo(bac.chemin("Eleves.dat")).size(), qint64(2 * FicheEleve::Taille));
    QCOMPARE(surDisque(1).Nom, QString("Dupont"));
    QCOMPARE(surDisque(2).Nom, QString("Bernard"));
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
    if (texte.isEmpty()) {
        QVERIFY(w);
        QCOMPARE(d.vus.size(), 0);
        delete w;
        return;
    }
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
    frmAjout c(etat, frmAjout::Ajout);
    QCOMPARE(c.windowTitle(), QString("Fiche d'identification ..."));
    QCOMPARE(c.OuvrirPhoto->toolTip(), QString("Charger une image existante"));
    QCOMPARE(c.GetPhoto->toolTip(), QString("Découper une photo à partir d'une image existante"));
    QCOMPARE(c.ViderPhoto->toolTip(), QString("Pas de photo"));
    QCOMPARE(c.SauvePhoto->toolTip(), QString("Sauver la photo sous ..."));
    QCOMPARE(c.Annuler->text(), QString("&Annuler"));
    QCOMPARE(c.Text1->maxLength(), 32);
    QCOMPARE(c.Text3->maxLength(), 20);
    QCOMPARE(c.Text4->maxLength(), 128);
    QVERIFY(c.width() >= 345 && c.height() >= 171);
    QCOMPARE(c.minimumSize(), c.maximumSize());
    QVERIFY(c.Photo->enAnimation());
    QCOMPARE(c.Photo->Timer1.interval(), 200);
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
    etat.PhotoEnAttente = -1;
    frmAjout* c = carte(etat, frmAjout::Mode(mode));
    QCOMPARE(c->Ok->text(), legende);
    QCOMPARE(c->Combo1->isVisibleTo(c), liste);
    QCOMPARE(c->Label5->isVisibleTo(c), liste);
    QCOMPARE(c->Combo1->isEnabled(), liste);
    QCOMPARE(etat.PhotoEnAttente, 0);
    QVERIFY(PhotoDeposee().isNull());
    QVERIFY(!c->cropEnAttente());
    delete c;
}

QTEST_MAIN(TestAjout)
#include "tst_ajout.moc"
