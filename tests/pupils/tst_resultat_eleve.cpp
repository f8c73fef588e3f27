// The result card: its lists, the seven boxes of a module, the re-selection on
// activation and its buttons.
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "pupils/CadrePhoto.h"
#include "pupils/Photos.h"
#include "pupils/frmAjout.h"
#include "pupils/frmEleve.h"
#include "pupils/model/FichierEleves.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <limits>

using namespace tv;

namespace {

// Adds a pupil in class CE1 through the same two steps as the add card: NouvelleFiche fills
// etat.myEleve, then AjouterEleve appends it as the next record. A failing QVERIFY here returns
// only from this helper, so the calling test is already marked failed but keeps running.
void ajouter(Etat& etat, const QString& nom, const QString& prenom, const QString& photo = {}) {
    NouvelleFiche(etat.myEleve, nom, prenom, "CE1", photo);
    QVERIFY(AjouterEleve(etat));
}

ResultatEleve resultat(int module, int note, int nbSol, int nbErr, const QDateTime& fin) {
    ResultatEleve r;
    r.Module = quint8(module);
    r.Note = quint8(note);
    r.Niveau = 3;
    r.NbSol = qint16(nbSol);
    r.NbErr = qint16(nbErr);
    r.NbOpe = 5;
    r.Fin = versJours(fin);
    r.Debut = r.Fin - 0.005;
    return r;
}

// Reads record n (the first pupil added is record 1) and overwrites its first slots in the given
// order. It points DernierResultat at the last one and writes the record back. An empty list
// leaves DernierResultat at -1.
void donnerResultats(Etat& etat, int n, const QList<ResultatEleve>& resultats) {
    QVERIFY(LireEleve(etat, n));
    for (int i = 0; i < resultats.size(); ++i)
        etat.myEleve.Resultats[size_t(i)] = resultats[i];
    etat.myEleve.DernierResultat = qint16(resultats.size() - 1);
    QVERIFY(EcrireEleve(etat, n));
}

// The seven boxes, in their on-screen order: date, mark, operations, level, exercise count, mean
// and errors/solutions. Every expected list below follows this order.
QStringList cases(const frmEleve& f) {
    QStringList l;
    for (QLineEdit* c :
         {f.exDate, f.exNote, f.exOperation, f.exNiveau, f.exNbExo, f.exMoyenne, f.exEssai})
        l << c->text();
    return l;
}

// Two fixed moments, with Ancien well before Recent, so a test decides which entry of a module is
// the oldest.
const QDateTime Ancien(QDate(2025, 3, 14), QTime(9, 15, 0));
const QDateTime Recent(QDate(2025, 5, 20), QTime(14, 5, 30));

} // namespace

// The result card, frmEleve, driven directly through its slots. Each test builds its own file in a
// fresh test::Bac folder. Scripted dialogs record what was asked and give the queued answers.
class TestResultatEleve : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fichierVide();
    void casesDUnModule();
    void moduleSansResultatVide();
    void reselectionAActivation_data();
    void reselectionAActivation();
    void photoDuPupille();
    void supprimer();
    void dateHorsLimites_data();
    void dateHorsLimites();
    void supprimerFicheDeplacee();
    void supprimerFicheSansNom_data();
    void supprimerFicheSansNom();
    void raz_data();
    void raz();
    void modifierOuvreLaCarteSurLEleve();
    void bullesEtBoutons();
};

// With no pupil file, the card still builds: no pupil to choose, the six module entries and empty
// boxes. It also creates the Trombino photo folder.
void TestResultatEleve::fichierVide() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    frmEleve f(etat);
    QCOMPARE(f.ComboSelect->count(), 0);
    QCOMPARE(f.ComboModule->count(), 6);
    QCOMPARE(f.Fiche->title(), QString());
    // QStringList(7) is seven empty strings, one per box.
    QCOMPARE(cases(f), QStringList(7));
    QVERIFY(QFileInfo(bac.chemin("Trombino")).isDir());
    // Activating the card and changing the module with nobody on file must neither show a dialog
    // nor pick a pupil.
    f.Form_Activate();
    f.ComboModule->setCurrentIndex(2);
    f.ComboModule_Click();
    QCOMPARE(cases(f), QStringList(7));
    QCOMPARE(d.vus.size(), 0);
    QCOMPARE(etat.EleveCourant, qint16(-1));
}

void TestResultatEleve::casesDUnModule() {
    // Marks 16 (oldest) then 10 in addition: the boxes show the oldest entry.
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Dupont", "Léa");
    ajouter(etat, "Martin", "Hugo");
    donnerResultats(etat, 2,
                    {resultat(1, 16, 12, 3, Ancien), resultat(3, 9, 20, 7, Ancien.addDays(1)),
                     resultat(1, 10, 14, 6, Recent)});
    frmEleve f(etat);
    QCOMPARE(f.ComboSelect->count(), 2);
    QCOMPARE(f.ComboSelect->itemText(1), QString("Martin Hugo"));
    f.ComboSelect->setCurrentIndex(1);
    f.ComboSelect_Click();
    // The second entry of the list is record 2, so EleveCourant is one more than the list index.
    QCOMPARE(etat.EleveCourant, qint16(2));
    QCOMPARE(f.ComboModule->currentText(), QString("Addition"));
    QCOMPARE(f.Fiche->title(), QString("  Martin Hugo  "));
    // Count 2 and mean 13 are worked from both additions: (16 + 10) / 2 = 13. The date, mark 16
    // and "12/3" come from the older entry alone.
    QCOMPARE(cases(f), (QStringList{"14/03/2025 09:15:00", "16", "5", "3", "2", "13", "12/3"}));
    f.ComboModule->setCurrentIndex(2); // multiplication: one entry
    f.ComboModule_Click();
    // One multiplication entry, so the count is 1 and the mean equals its mark, 9. Its date is
    // Ancien plus one day.
    QCOMPARE(cases(f), (QStringList{"15/03/2025 09:15:00", "9", "5", "3", "1", "9", "20/7"}));
}

// A pupil with additions only: each of the other five modules empties the seven boxes and the
// frame title. Going back to Addition refills both.
void TestResultatEleve::moduleSansResultatVide() {
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Dupont", "Léa");
    donnerResultats(etat, 1, {resultat(1, 16, 12, 3, Ancien)});
    frmEleve f(etat);
    QCOMPARE(f.exNote->text(), QString("16"));
    for (int m = 1; m < 6; ++m) {
        f.ComboModule->setCurrentIndex(m);
        f.ComboModule_Click();
        QCOMPARE(cases(f), QStringList(7));
        QCOMPARE(f.Fiche->title(), QString());
    }
    f.ComboModule->setCurrentIndex(0);
    f.ComboModule_Click();
    QCOMPARE(f.exNote->text(), QString("16"));
    QCOMPARE(f.Fiche->title(), QString("  Dupont Léa  "));
}

// eleveCourant is a record number. Records 1 to 5 keep their pupil at list index n - 1. Any number
// outside that range (-1, 0, 9) falls back to the first pupil.
void TestResultatEleve::reselectionAActivation_data() {
    QTest::addColumn<int>("eleveCourant");
    QTest::addColumn<int>("entree");
    QTest::newRow("fifth kept") << 5 << 4;
    QTest::newRow("third") << 3 << 2;
    QTest::newRow("nobody: first") << -1 << 0;
    QTest::newRow("zero: first") << 0 << 0;
    QTest::newRow("beyond the file: first") << 9 << 0;
}

void TestResultatEleve::reselectionAActivation() {
    QFETCH(int, eleveCourant);
    QFETCH(int, entree);
    test::Bac bac;
    Etat etat;
    for (const char* n : {"A", "B", "C", "D", "E"})
        ajouter(etat, n, "x");
    frmEleve f(etat);
    etat.EleveCourant = qint16(eleveCourant);
    f.Form_Activate();
    QCOMPARE(f.ComboSelect->currentIndex(), entree);
    // Activation rewrites EleveCourant to the pupil actually selected, so it is always one more
    // than the list index after the fallback.
    QCOMPARE(etat.EleveCourant, qint16(entree + 1));
    QCOMPARE(f.fiche().Nom, QString(QChar('A' + entree)));
    QCOMPARE(etat.ficheCourante.Nom, QString(QChar('A' + entree)));
}

// A without a photo shows the animation, with its timer ticking every 200 ms. B shows its saved
// green picture, and the animation stops. C names a picture that does not exist, and the animation
// returns.
void TestResultatEleve::photoDuPupille() {
    test::Bac bac;
    Etat etat;
    QImage im(20, 20, QImage::Format_RGB32);
    im.fill(Qt::green);
    QVERIFY(SauverImageBmp(im, bac.chemin("Trombino/b.bmp")));
    ajouter(etat, "A", "x");
    ajouter(etat, "B", "y", bac.chemin("Trombino/b.bmp"));
    ajouter(etat, "C", "z", bac.chemin("Trombino/absente.bmp"));
    frmEleve f(etat);
    QVERIFY(f.Photo->enAnimation());
    QCOMPARE(f.Photo->Timer1.interval(), 200);
    f.ComboSelect->setCurrentIndex(1);
    f.ComboSelect_Click();
    QVERIFY(!f.Photo->enAnimation());
    QCOMPARE(QColor(f.Photo->image().pixel(1, 1)), QColor(Qt::green));
    f.ComboSelect->setCurrentIndex(2);
    f.ComboSelect_Click();
    QVERIFY(f.Photo->enAnimation());
}

void TestResultatEleve::supprimer() {
    test::Bac bac;
    DialoguesScriptes d;
    d.reponses << Dialogues::RepOui;
    Etat etat;
    ajouter(etat, "Dupont", "Léa");
    ajouter(etat, "Martin", "Hugo");
    ajouter(etat, "Bernard", "Chloé");
    frmEleve f(etat);
    f.ComboSelect->setCurrentIndex(1);
    f.ComboSelect_Click();
    f.Supprimer_Click();
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].texte, QString("Voulez-vous réellement effacer la fiche\n'Martin Hugo' ?"));
    QCOMPARE(d.vus[0].titre, QString("Effacer ..."));
    QCOMPARE(d.vus[0].boutons, Dialogues::OuiNon);
    // After the deletion no pupil is current, hence -1.
    QCOMPARE(etat.EleveCourant, qint16(-1));
    QCOMPARE(NbFiches(etat), 2);
    // Nothing is left to delete a second time by mistake.
    QVERIFY(!f.Supprimer->isEnabled());
    f.Supprimer_Click();
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(NbFiches(etat), 2);
    // The next activation shows the file as it is now.
    f.Form_Activate();
    QCOMPARE(f.ComboSelect->count(), 2);
    QCOMPARE(f.ComboSelect->itemText(1), QString("Bernard Chloé"));
}

// A stored end date that no calendar date matches (a damaged file) shows as no
// date; the other boxes are filled as usual.
void TestResultatEleve::dateHorsLimites_data() {
    QTest::addColumn<double>("fin");
    QTest::addColumn<QString>("date");
    QTest::newRow("9,3e18") << 9.3e18 << QString();
    QTest::newRow("-9,3e18") << -9.3e18 << QString();
    QTest::newRow("1e300") << 1e300 << QString();
    QTest::newRow("pas un nombre") << std::numeric_limits<double>::quiet_NaN() << QString();
    QTest::newRow("infini") << std::numeric_limits<double>::infinity() << QString();
    QTest::newRow("1er janvier 10000") << 2958466.0 << QString();
    QTest::newRow("veille de l'an 100") << -657435.0 << QString();
    QTest::newRow("31 décembre 9999 à midi") << 2958465.5 << "31/12/9999 12:00:00";
    QTest::newRow("1er janvier 100") << -657434.0 << "01/01/0100 00:00:00";
}

void TestResultatEleve::dateHorsLimites() {
    QFETCH(double, fin);
    QFETCH(QString, date);
    test::Bac bac;
    Etat etat;
    ajouter(etat, "Dupont", "Léa");
    ResultatEleve r = resultat(1, 16, 12, 3, Ancien);
    r.Fin = fin;
    donnerResultats(etat, 1, {r});
    frmEleve f(etat);
    QCOMPARE(cases(f), (QStringList{date, "16", "5", "3", "1", "16", "12/3"}));
}

// The card deletes the pupil it shows or nobody: after a deletion elsewhere
// its record number holds another pupil, which stays; the pupil shown goes
// from its new place.
void TestResultatEleve::supprimerFicheDeplacee() {
    test::Bac bac;
    DialoguesScriptes d;
    d.reponses << Dialogues::RepOui;
    Etat etat;
    ajouter(etat, "Dupont", "Léa");
    ajouter(etat, "Martin", "Hugo");
    ajouter(etat, "Bernard", "Chloé");
    ajouter(etat, "Petit", "Zoé");
    frmEleve f(etat);
    // List index 2 is Bernard Chloé, stored as record 3 at this point.
    f.ComboSelect->setCurrentIndex(2);
    f.ComboSelect_Click();
    // Removing Dupont Léa elsewhere moves Bernard to record 2. Record 3 now holds Petit Zoé, which
    // the card must not delete.
    QVERIFY(SupprimerEleve(etat, 1, 2)); // another window, or another computer
    QCOMPARE(NomsEleves(etat), QStringList({"Martin Hugo", "Bernard Chloé", "Petit Zoé"}));
    f.Supprimer_Click();
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].texte, QString("Voulez-vous réellement effacer la fiche\n'Bernard Chloé' ?"));
    // The pupil shown goes from the record that holds it now; the list follows.
    QCOMPARE(NomsEleves(etat), QStringList({"Martin Hugo", "Petit Zoé"}));
    QCOMPARE(etat.status(), QString("La fiche de l'élève 'Bernard Chloé' a été supprimée."));
    QCOMPARE(f.ComboSelect->count(), 2);
    QCOMPARE(f.ComboSelect->itemText(1), QString("Petit Zoé"));
}

void TestResultatEleve::supprimerFicheSansNom_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::newRow("no surname") << ""
                                << "Hugo";
    QTest::newRow("no first name") << "Martin"
                                   << "  ";
}

void TestResultatEleve::supprimerFicheSansNom() {
    // A record stored without surname or first name (an older file) can be
    // deleted like any other; the list then still matches the file.
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    test::Bac bac;
    DialoguesScriptes d;
    d.reponses << Dialogues::RepOui;
    Etat etat;
    ajouter(etat, "Dupont", "Léa");
    // The pupil without a full name sits between two named ones. This checks that the deletion and
    // the refreshed list stay aligned past it.
    ajouter(etat, nom, prenom);
    ajouter(etat, "Bernard", "Chloé");
    frmEleve f(etat);
    f.ComboSelect->setCurrentIndex(1);
    f.ComboSelect_Click();
    f.Supprimer_Click();
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(NbFiches(etat), 2);
    QCOMPARE(NomsEleves(etat), QStringList({"Dupont Léa", "Bernard Chloé"}));
    QCOMPARE(f.ComboSelect->count(), 2);
    QCOMPARE(f.ComboSelect->itemText(1), QString("Bernard Chloé"));
}

void TestResultatEleve::raz_data() {
    QTest::addColumn<bool>("confirmer");
    QTest::newRow("Oui") << true;
    QTest::newRow("Non") << false;
}

void TestResultatEleve::raz() {
    QFETCH(bool, confirmer);
    test::Bac bac;
    DialoguesScriptes d;
    // The single queued answer decides the RAZ confirmation.
    d.reponses << (confirmer ? Dialogues::RepOui : Dialogues::RepNon);
    Etat etat;
    ajouter(etat, "Dupont", "Léa");
    ajouter(etat, "Martin", "Hugo");
    ajouter(etat, "Bernard", "Chloé");
    frmEleve f(etat);
    f.ComboSelect->setCurrentIndex(2);
    f.ComboSelect_Click();
    f.exRaz_Click();
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].texte, QString("Voulez-vous vraiment effacer\ntous les enregistrements "
                                     "\nde la liste des élèves ?"));
    QCOMPARE(d.vus[0].titre, QString("Initialisation..."));
    QCOMPARE(d.vus[0].icone, Dialogues::Erreur);
    // The backup holds the three records only when confirmed. QFileInfo reports size 0 for a
    // missing file, so the refused case passes whether or not a backup exists.
    QCOMPARE(QFileInfo(bac.chemin("InitEleves.bak")).size(),
             confirmer ? qint64(3 * FicheEleve::Taille) : qint64(0));
    QCOMPARE(NbFiches(etat), confirmer ? 0 : 3);
    QCOMPARE(f.ComboSelect->count(), confirmer ? 0 : 3);
    // Refusing keeps both the selection (index 2) and EleveCourant (3) as they were.
    QCOMPARE(f.ComboSelect->currentIndex(), confirmer ? -1 : 2);
    QCOMPARE(etat.EleveCourant, qint16(confirmer ? -1 : 3));
}

void TestResultatEleve::modifierOuvreLaCarteSurLEleve() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    ajouter(etat, "Dupont", "Léa");
    ajouter(etat, "Martin", "Hugo");
    frmEleve f(etat);
    f.ComboSelect->setCurrentIndex(1);
    f.ComboSelect_Click();
    // Set to -1 first so that the 0 read after Modifier_Click proves the click reset it.
    etat.PhotoEnAttente = -1;
    f.Modifier_Click();
    frmAjout* c = f.carte();
    QVERIFY(c);
    QCOMPARE(c->mode(), frmAjout::Modification);
    QCOMPARE(etat.PhotoEnAttente, 0);
    // In Modification mode the card's pupil chooser stays hidden, and the card is already bound to
    // record 2.
    QVERIFY(!c->Combo1->isVisibleTo(c));
    c->Form_Activate();
    QCOMPARE(c->Text1->text(), QString("Martin"));
    QCOMPARE(c->numero(), 2);
    c->fermer();
    // After the modify card is closed, Ajouter opens a new card in Ajout mode.
    f.Ajouter_Click();
    QVERIFY(f.carte());
    QCOMPARE(f.carte()->mode(), frmAjout::Ajout);
    f.carte()->fermer();
}

// The window title, tooltips and button states of a card with an empty file. Fermer is the default
// button, Exporter stays hidden, and closing emits fermee once.
void TestResultatEleve::bullesEtBoutons() {
    test::Bac bac;
    Etat etat;
    frmEleve f(etat);
    QCOMPARE(f.windowTitle(), QString("Fiche résultats de ..."));
    QCOMPARE(f.ComboSelect->toolTip(), QString("Sélection de la fiche élève"));
    QCOMPARE(f.ComboModule->toolTip(), QString("Sélection du module"));
    QCOMPARE(f.exDate->toolTip(), QString("Date du dernier exercice"));
    QCOMPARE(f.exNote->toolTip(), QString("Note du dernier exercice"));
    QCOMPARE(f.exOperation->toolTip(), QString("Nombre de calculs du dernier exercice"));
    QCOMPARE(f.exNiveau->toolTip(), QString("Niveau des exercices"));
    QCOMPARE(f.exNbExo->toolTip(), QString("Nombre total d'exercices évalués"));
    QCOMPARE(f.exMoyenne->toolTip(), QString("Note moyenne des exercices évalués"));
    QCOMPARE(f.exEssai->toolTip(), QString("Nombre d'erreurs / Nombre de possibilités"));
    QCOMPARE(f.Ajouter->toolTip(), QString("Ajouter une fiche"));
    QCOMPARE(f.Modifier->toolTip(), QString("Modifier la fiche"));
    QCOMPARE(f.Supprimer->toolTip(), QString("Supprimer la fiche"));
    QCOMPARE(f.exRaz->text(), QString("&RAZ"));
    QCOMPARE(f.exRaz->toolTip(), QString("Effacer toutes les fiches"));
    QVERIFY(f.Fermer->isDefault());
    QVERIFY(f.Exporter->isHidden());
    QSignalSpy ferme(&f, &FenetreEleves::fermee);
    // f lives on the stack, so delete-on-close is turned off before Fermer closes it.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.Fermer->click();
    QCOMPARE(ferme.size(), 1);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT test class is
// declared in this .cpp file.
QTEST_MAIN(TestResultatEleve)
#include "tst_resultat_eleve.moc"
