/*
 * Exercises the evaluation dialog frmEvaluation and the run of an evaluation through the main
 * window and the arithmetic boards. The dialog lists the pupils that deuxEleves writes and loads
 * operations.csv into the ListeImposee shared through frmTemp::de(etat). Its "&Ok"
 * (Quitter_clicked) starts the evaluation for the picked pupil. Boards then pose the list's rows
 * and store one result per module in the pupil's record, until the list runs out, the menu ends
 * the evaluation or a board's Quit does. init and cleanup install a silent sound output and clear
 * what definirHasardCalcul was given around each test.
 */
#include "../arithmetic/tst_addition_outils.h"
#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/frmResultat.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Operation.h"
#include "core/Feuilles.h"
#include "core/Modules.h"
#include "lists/frmEvaluation.h"
#include "media/Medias.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"
#include "platform/Reglages.h"
#include "platform/SurveillanceFichier.h"
#include "pupils/CadrePhoto.h"
#include "pupils/model/FichierEleves.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace tv;

namespace {

// This sound output plays nothing. init() installs it, so boards run without sound.
struct Muet : SortieSon {
    void jouer(const QString&) override {}
};

// Overwrites the file; does nothing if it cannot be opened.
void ecrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly)) f.write(octets);
}

// Two pupils: "A B" (blank-padded names) whose last result is a division marked
// 14, and "Martin Paul" without any result nor photo.
void deuxEleves(Etat& etat) {
    // The names are blank-padded, yet the dialog and the caption show this pupil as "A B".
    NouvelleFiche(etat.myEleve, "A  ", "  B", "CE1", QString());
    etat.myEleve.Resultats[0] = {1, 9, 1, 5, 2, 0, 5, 46000.25, 46000.26};
    etat.myEleve.Resultats[3] = {
        4, 14, 2, 5, 1, 0, 5, 46001.5, versJours(QDateTime(QDate(2026, 1, 12), QTime(14, 5, 9)))};
    // DernierResultat points at the last filled slot, here 3. Later tests check that evaluating
    // the other pupil leaves it at 3.
    etat.myEleve.DernierResultat = 3;
    QVERIFY(AjouterEleve(etat));
    NouvelleFiche(etat.myEleve, "Martin", "Paul", "CE1", QString());
    QVERIFY(AjouterEleve(etat));
    // Ends with no pupil current after the two additions, which are records 1 and 2.
    etat.EleveCourant = -1;
}

// Finds the open evaluation dialog by form name. It returns null once the dialog has been deleted,
// which is how tests see it closed.
frmEvaluation* dialogue() {
    return qobject_cast<frmEvaluation*>(Feuille("frmEvaluation"));
}

// Every result cell of the addition board receives its right digit; Timer(1) checks.
void resoudre(frmAddition& p) {
    // Indices 1 to 10 cover the cells. Only cells that exist and are targets receive their
    // expected digit.
    for (int i = 1; i <= 10; ++i)
        if (p.resultat(i) && p.resultat(i)->cible())
            p.resultat_dropped(i, QString(chiffreAttendu(p.calcul().ResultatAttendu, i)));
    p.Timer_1_Timer();
}

} // namespace

class TestEvaluation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { installerSortieSon(&m_muet); }
    void cleanup() {
        installerSortieSon(nullptr);
        definirHasardCalcul({});
        // Flushes windows deleted later, so none outlives the test into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void textesDesExercicesImposes_data();
    void textesDesExercicesImposes();
    void listeVideGardeLEleve();
    void eleveChoisiEtDerniereSession();
    void listeSuitLeFichier_data();
    void listeSuitLeFichier();
    void okSansEleveNeFaitRien_data();
    void okSansEleveNeFaitRien();
    void debutEtFinParLeMenu();
    void annulerEtCaseDeFermeture();
    void exercicesImposesOuvrentLaPremierePlanche();
    void seulLePremierExerciceEstEnregistre();
    void listeImposeeNoteChaqueModule_data();
    void listeImposeeNoteChaqueModule();
    void planchePoseSesPropresOperations_data();
    void planchePoseSesPropresOperations();
    void retourAuneFenetreNeRelancePasLeCompte();

private:
    Muet m_muet;
};

void TestEvaluation::textesDesExercicesImposes_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QString>("texte");
    // The count is spelled out: "une seule" for one, "vingt et une" for 21. The '-' row still
    // counts among the three.
    QTest::newRow("trois") << QByteArray("Addition;1;2;\r\nDivision;8;2;\r\n-;9;3;\r\n")
                           << "Les exercices imposés se composent de trois opérations.";
    QTest::newRow("une") << QByteArray("Addition;1;2;\r\n")
                         << "Les exercices imposés se composent d'une seule opération.";
    QTest::newRow("vingt et une") << QByteArray("Addition;1;2;\r\n").repeated(21)
                                  << "Les exercices imposés se composent de vingt et une "
                                     "opérations.";
}

void TestEvaluation::textesDesExercicesImposes() {
    QFETCH(QByteArray, fichier);
    QFETCH(QString, texte);
    test::Bac bac;
    ecrireOctets(bac.chemin("operations.csv"), fichier);
    Etat etat;
    frmEvaluation w(etat);
    QCOMPARE(w.ComboExercice->currentText(), QString("Exercices imposés"));
    QCOMPARE(etat.status(), texte);
    // Free exercises empty the list and the message; back to imposed ones, the
    // standard list comes back.
    w.ComboExercice->setCurrentIndex(1);
    w.ComboExercice_Click();
    QVERIFY(frmTemp::de(etat).ListView1.vide());
    QCOMPARE(etat.status(), QString());
    w.ComboExercice->setCurrentIndex(0);
    w.ComboExercice_Click();
    QCOMPARE(etat.status(), texte);
}

// With no operations.csv, the dialog falls back to free exercises and says why. The pupil already
// current stays current and shows at row 0, so combo rows are record numbers minus one.
void TestEvaluation::listeVideGardeLEleve() {
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    etat.EleveCourant = 1;
    frmEvaluation w(etat);
    QCOMPARE(w.ComboSelect->currentIndex(), 0);
    QCOMPARE(etat.status(), QString("Vous devez définir d'abord la liste des opérations."));
    QCOMPARE(w.ComboExercice->currentText(), QString("Exercices libres"));
    QCOMPARE(etat.EleveCourant, qint16(1));
    QCOMPARE(w.ComboSelect->currentText(), QString("A B"));
}

void TestEvaluation::eleveChoisiEtDerniereSession() {
    test::Bac bac;
    Etat etat;
    deuxEleves(etat);
    frmEvaluation w(etat);
    QCOMPARE(w.ComboSelect->count(), 2);
    QCOMPARE(w.ComboSelect->itemText(1), QString("Martin Paul"));
    QCOMPARE(etat.EleveCourant, qint16(-1));
    w.ComboSelect->setCurrentIndex(0);
    // Picking row 0 makes record 1 current and fills date, module and mark from its slot 3.
    w.ComboSelect_Click();
    QCOMPARE(etat.EleveCourant, qint16(1));
    QCOMPARE(w.exDate->text(), QString("12/01/2026 à 14:05:09"));
    QCOMPARE(w.exModule->text(), QString("Division"));
    QCOMPARE(w.exNote->text(), QString("14"));
    // No result: three empty boxes; no photo: the six pictures every 200 ms.
    w.ComboSelect->setCurrentIndex(1);
    w.ComboSelect_Click();
    QCOMPARE(etat.EleveCourant, qint16(2));
    QCOMPARE(etat.myEleve.Nom, QString("Martin"));
    QCOMPARE(w.exDate->text() + w.exModule->text() + w.exNote->text(), QString());
    QVERIFY(w.Photo->enAnimation());
    QCOMPARE(w.Photo->Timer1.interval(), 200);
    QCOMPARE(w.Photo->toolTip(), QString("Pas de photo personnalisée"));
    // The waiting picture cycles from 1 to 6: one tick turns 6 into 1 and any other n into n + 1.
    const int avant = w.Photo->imageAttente();
    w.Photo->Timer1_Timer();
    QCOMPARE(w.Photo->imageAttente(), avant % 6 + 1);
}

// Another computer adds or deletes a pupil while the dialog is open: the list
// follows the file at the next check, the pupil picked stays picked by names
// at its new record, and a pupil deleted there is no longer picked ("&Ok" off
// until another is chosen). "&Ok" itself checks the file first.
void TestEvaluation::listeSuitLeFichier_data() {
    QTest::addColumn<int>("choisi");         // row picked, -1 for none
    QTest::addColumn<int>("supprime");       // record deleted elsewhere, 0 for an addition
    QTest::addColumn<bool>("parLeMinuteur"); // seen by the check, else by "&Ok"
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QString>("reste"); // the pupil still picked
    QTest::addColumn<int>("eleveCourant");
    const QStringList sansA{"Martin Paul", "Petit Zoé"};
    // Deleting record 1 elsewhere shifts Zoé from record 3 to 2. The picked row is found again by
    // names, now at record 2.
    QTest::newRow("un autre supprimé avant") << 2 << 1 << true << sansA << "Petit Zoé" << 2;
    // Martin Paul, record 2 and the picked pupil, is deleted elsewhere: nothing stays picked, and
    // EleveCourant goes to -1.
    QTest::newRow("le choisi supprimé")
        << 1 << 2 << true << QStringList{"A B", "Petit Zoé"} << "" << -1;
    QTest::newRow("le choisi supprimé, vu par Ok") << 0 << 1 << false << sansA << "" << -1;
    QTest::newRow("aucun choisi, un ajouté")
        << -1 << 0 << true << QStringList{"A B", "Martin Paul", "Petit Zoé", "Roux Léo"} << ""
        << -1;
}

void TestEvaluation::listeSuitLeFichier() {
    QFETCH(int, choisi);
    QFETCH(int, supprime);
    QFETCH(bool, parLeMinuteur);
    QFETCH(QStringList, noms);
    QFETCH(QString, reste);
    QFETCH(int, eleveCourant);
    test::Bac bac;
    // ailleurs works on the same Bac files as etat, so its deletion or addition lands in the file
    // the dialog watches.
    Etat etat, ailleurs;
    deuxEleves(etat);
    NouvelleFiche(etat.myEleve, "Petit", "Zoé", "CE1", QString());
    QVERIFY(AjouterEleve(etat));
    etat.EleveCourant = -1;
    auto* w = new frmEvaluation(etat);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmEvaluation> garde(w);
    w->show();
    // The watcher is a child of the dialog and polls every 2000 ms. Calling Timer1_Timer stands in
    // for a tick.
    auto* veille = w->findChild<SurveillanceFichier*>();
    QVERIFY(veille);
    QVERIFY(veille->Timer1.isActive());
    QCOMPARE(veille->Timer1.interval(), 2000);
    if (choisi >= 0) {
        w->ComboSelect->setCurrentIndex(choisi);
        w->ComboSelect_Click();
        QVERIFY(w->Quitter->isEnabled());
    }
    if (supprime > 0) {
        QVERIFY(SupprimerEleve(ailleurs, supprime, 0));
    } else {
        NouvelleFiche(ailleurs.myEleve, "Roux", "Léo", "CE1", QString());
        QVERIFY(AjouterEleve(ailleurs));
    }
    if (parLeMinuteur) {
        veille->Timer1_Timer();
    } else {
        // By "&Ok": the dialog rereads the file first, finds the picked pupil gone, stays alive
        // and starts no evaluation.
        w->Quitter_clicked();
        QVERIFY(garde);
        QVERIFY(!etat.evaluation());
    }
    QStringList vus;
    for (int i = 0; i < w->ComboSelect->count(); ++i)
        vus << w->ComboSelect->itemText(i);
    QCOMPARE(vus, noms);
    QCOMPARE(w->ComboSelect->currentText(), reste);
    QCOMPARE(etat.EleveCourant, qint16(eleveCourant));
    // "&Ok" is enabled exactly when a pupil is still picked.
    QCOMPARE(w->Quitter->isEnabled(), !reste.isEmpty());
    if (!reste.isEmpty()) {
        QCOMPARE(etat.myEleve.Nom + " " + etat.myEleve.Prenom, reste);
    } else if (choisi >= 0) {
        QCOMPARE(etat.status(), "L'élève '" + QString(choisi == 0 ? "A B" : "Martin Paul") +
                                    "' n'est plus dans le fichier 'Eleves.dat' : choisissez un "
                                    "autre élève.");
        QCOMPARE(w->exDate->text() + w->exNote->text(), QString());
        // Another pupil picked: "&Ok" starts the evaluation for that one.
        w->ComboSelect->setCurrentIndex(1);
        w->ComboSelect_Click();
        QVERIFY(w->Quitter->isEnabled());
        w->ComboExercice->setCurrentIndex(1);
        w->ComboExercice_Click();
        w->Quitter_clicked();
        QVERIFY(etat.evaluation());
        QCOMPARE(etat.EleveCourant, qint16(2));
        QCOMPARE(etat.caption(), etat.CaptionInitiale + " - [Petit Zoé]");
        // This branch returns early, so the evaluation it started is ended here.
        etat.terminerEvaluation();
        return;
    }
    // "&Ok" may already have deleted the dialog, hence the QPointer check.
    if (garde) w->close();
}

void TestEvaluation::okSansEleveNeFaitRien_data() {
    QTest::addColumn<bool>("classe");
    QTest::addColumn<int>("eleveCourant");
    QTest::newRow("fichier vide") << false << -1;
    QTest::newRow("classe, personne de choisi") << true << -1;
    // Identified at start-up without an evaluation (record read into the buffer),
    // then the dialog confirmed with "Nom :" left empty.
    QTest::newRow("eleve identifie sans evaluation") << true << 0;
}

void TestEvaluation::okSansEleveNeFaitRien() {
    QFETCH(bool, classe);
    QFETCH(int, eleveCourant);
    test::Bac bac;
    Etat etat;
    if (classe) {
        deuxEleves(etat);
        // Record 2 sits in the buffer in both class rows. Yet the combo starts with no row
        // selected and "&Ok" disabled, whatever eleveCourant is.
        QVERIFY(LireEleve(etat, 2));
        etat.definirEleveCourant(eleveCourant);
    }
    auto* w = new frmEvaluation(etat);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmEvaluation> garde(w);
    w->show();
    QCOMPARE(w->ComboSelect->count(), classe ? 2 : 0);
    QCOMPARE(w->ComboSelect->currentIndex(), -1);
    QVERIFY(!w->Quitter->isEnabled());
    w->ComboExercice->setCurrentIndex(1);
    w->ComboExercice_Click();
    // "&Ok" with no pupil is ignored: the dialog stays open and visible, no evaluation starts, and
    // the caption is unchanged.
    w->Quitter_clicked();
    QVERIFY(garde);
    QVERIFY(w->isVisible());
    QVERIFY(!etat.evaluation());
    QCOMPARE(etat.caption(), etat.CaptionInitiale);
    if (classe) {
        // Picking a pupil makes "&Ok" start the evaluation for that pupil.
        w->ComboSelect->setCurrentIndex(0);
        w->ComboSelect_Click();
        QVERIFY(w->Quitter->isEnabled());
        w->Quitter_clicked();
        QVERIFY(etat.evaluation());
        // The caption gains the picked pupil's trimmed names in brackets.
        QCOMPARE(etat.caption(), etat.CaptionInitiale + " - [A B]");
        QCOMPARE(etat.EleveCourant, qint16(1));
        etat.terminerEvaluation();
    } else {
        w->close();
    }
}

void TestEvaluation::debutEtFinParLeMenu() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    deuxEleves(etat);
    frmMain m(etat);
    brancherFenetres(m);
    // mnuEval opens the dialog while no evaluation runs and ends the running one otherwise. It
    // toggles its checked state and its text accordingly.
    QAction* eval = m.action("mnuEval");
    QVERIFY(eval->isEnabled());
    eval->trigger();
    frmEvaluation* w = dialogue();
    QVERIFY(w);
    w->ComboSelect->setCurrentIndex(0);
    w->ComboSelect_Click();
    w->ComboExercice->setCurrentIndex(1);
    w->ComboExercice_Click();
    w->Quitter_clicked();
    // "&Ok" deletes the dialog later. Flushing deferred deletes makes dialogue() return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialogue());
    QCOMPARE(m.windowTitle(), QString("Trivolande - Ecole Primaire - [A B]"));
    QVERIFY(eval->isChecked());
    QCOMPARE(eval->text(), QString("&Fin d'évaluation..."));
    // During the evaluation the tools are off and the marker is on. Free exercises leave the
    // imposed list empty, and no board opens by itself.
    QVERIFY(!etat.outilsActifs());
    QVERIFY(etat.marqueur());
    QCOMPARE(etat.status(), QString("Enregistrement en cours ..."));
    QVERIFY(frmTemp::de(etat).ListView1.vide());
    QVERIFY(!Feuille("frmAddition"));
    // The same command ends it without opening anything.
    eval->trigger();
    QVERIFY(!dialogue());
    QCOMPARE(m.windowTitle(), QString("Trivolande - Ecole Primaire"));
    QVERIFY(!eval->isChecked());
    QCOMPARE(eval->text(), QString("&Evaluation..."));
    QVERIFY(etat.outilsActifs());
    QVERIFY(!etat.marqueur());
    // Ending the evaluation keeps the evaluated pupil current.
    QCOMPARE(etat.EleveCourant, qint16(1));
}

void TestEvaluation::annulerEtCaseDeFermeture() {
    test::Bac bac;
    ecrireOctets(bac.chemin("operations.csv"), "Addition;1;2;\r\n");
    Etat etat;
    deuxEleves(etat);
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    {
        auto* w = new frmEvaluation(etat);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->ComboSelect->setCurrentIndex(1);
        w->ComboSelect_Click();
        // While the dialog is open, the list holds the single row of operations.csv.
        QCOMPARE(liste.nombre(), 1);
        // Annuler puts the current pupil back to -1 and empties both the list and the status.
        w->Annuler_clicked();
        QCOMPARE(etat.EleveCourant, qint16(-1));
        QVERIFY(liste.vide());
        QCOMPARE(etat.captionEval(), QString("&Evaluation..."));
        QCOMPARE(etat.status(), QString());
    }
    {
        // The close box empties the list and the message too, nothing starts.
        auto* w = new frmEvaluation(etat);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->ComboSelect->setCurrentIndex(0);
        w->ComboSelect_Click();
        QCOMPARE(liste.nombre(), 1);
        QVERIFY(!etat.status().isEmpty());
        w->close();
        QVERIFY(liste.vide());
        QCOMPARE(etat.status(), QString());
        QVERIFY(!etat.evaluation());
        // Unlike Annuler, the close box keeps the pupil just picked as current.
        QCOMPARE(etat.EleveCourant, qint16(1));
    }
}

void TestEvaluation::exercicesImposesOuvrentLaPremierePlanche() {
    test::Bac bac;
    DialoguesScriptes dlg;
    ecrireOctets(bac.chemin("operations.csv"), "Addition;12;7;\r\n+;305;46;\r\n");
    Etat etat;
    deuxEleves(etat);
    frmMain m(etat);
    brancherFenetres(m);
    // A board already open with an operation of its own.
    m.action("mnuAddition")->trigger();
    QPointer<QWidget> ancienne = Feuille("frmAddition");
    QVERIFY(ancienne);
    m.action("mnuEval")->trigger();
    frmEvaluation* w = dialogue();
    w->ComboSelect->setCurrentIndex(1);
    w->ComboSelect_Click();
    QCOMPARE(etat.status(), QString("Les exercices imposés se composent de deux opérations."));
    w->Quitter_clicked();
    // Starting on imposed exercises replaces the open addition board. After deferred deletes the
    // old board is gone, and the new one poses row 0, 12 + 7.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ancienne);
    auto* p = qobject_cast<frmAddition*>(Feuille("frmAddition"));
    QVERIFY(p);
    QCOMPARE(p->calcul().Operandes[0], 12.0);
    QCOMPARE(p->calcul().Operandes[1], 7.0);
    QCOMPARE(m.windowTitle(), QString("Trivolande - Ecole Primaire - [Martin Paul]"));
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    QCOMPARE(liste.nombre(), 2);
    // Both rows stay in the list; row 0 is the one selected.
    QCOMPARE(liste.selection(), 0);
    // The board's "Quitter" ends the evaluation.
    p->Quit_clicked();
    QVERIFY(!etat.evaluation());
    QCOMPARE(m.action("mnuEval")->text(), QString("&Evaluation..."));
}

void TestEvaluation::seulLePremierExerciceEstEnregistre() {
    test::Bac bac;
    DialoguesScriptes dlg;
    // Setting 0 gives five operations per exercise, as retourAuneFenetreNeRelancePasLeCompte
    // checks.
    Reglages::ecrire("Démarrage", "Exercice", qint64(0));
    Etat etat;
    deuxEleves(etat);
    frmMain m(etat);
    brancherFenetres(m);
    m.action("mnuEval")->trigger();
    frmEvaluation* w = dialogue();
    w->ComboSelect->setCurrentIndex(1);
    w->ComboSelect_Click();
    w->ComboExercice->setCurrentIndex(1);
    w->ComboExercice_Click();
    w->Quitter_clicked();
    QVERIFY(etat.evaluation());
    // Two whole exercises of free additions.
    for (int exercice = 0; exercice < 2; ++exercice) {
        m.action("mnuAddition")->trigger();
        // Each trigger may replace the board. Flushing deletes lets Feuille find the current one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* p = qobject_cast<frmAddition*>(Feuille("frmAddition"));
        QVERIFY(p);
        // Called as the window system would on activation, before the exercise's operation count
        // is read.
        p->Form_Activate();
        const int nombre = p->calcul().NbExercice;
        QVERIFY(nombre > 0);
        for (int op = 0; op < nombre; ++op) {
            resoudre(*p);
            // There is no Nouveau after the last operation: the exercise is over, and NbRestant
            // must reach 0.
            if (op < nombre - 1) {
                QVERIFY(p->nouveau->isEnabled());
                p->nouveau_clicked();
            }
        }
        QCOMPARE(p->calcul().NbRestant, 0);
    }
    QVERIFY(LireEleve(etat, 2));
    QCOMPARE(NbResultats(etat.myEleve, 1), 1);
    // After two finished exercises, record 2 holds one result for module 1, and the evaluation has
    // ended with no pupil current.
    QCOMPARE(etat.EleveCourant, qint16(-1));
    QVERIFY(LireEleve(etat, 1));
    QCOMPARE(NbResultats(etat.myEleve, 1), 1); // the other pupil's own, unchanged
}

namespace {
// The board that poses the imposed list's selected row.
PlancheCalcul* plancheDeLaLigne(const ListeImposee& liste) {
    // Posing a row may have replaced the board, so deferred deletes are flushed first. Then the
    // board named after the selected row's kind is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return qobject_cast<PlancheCalcul*>(Feuille(
        PlancheCalcul::nomPlanche(genreOperation(liste.texteSelection(ListeImposee::Nom)))));
}

// `n` wrong digits on the first answer cell of an addition board.
void erreurs(PlancheCalcul& p, int n) {
    // Uses the first enabled target cell whose image is not negative. Each wrong digit is offset
    // from the right one by 1 to 8 modulo 10, so none is accidentally right.
    for (Tuile* t : p.famille("resultat")) {
        if (!t->cible() || !t->isEnabled() || t->image() < 0) continue;
        const int juste = chiffreAttendu(p.calcul().ResultatAttendu, t->index()).digitValue();
        for (int i = 0; i < n; ++i)
            p.resultat_dropped(t->index(), QString::number((juste + 1 + i % 8) % 10));
        return;
    }
}
} // namespace

void TestEvaluation::listeImposeeNoteChaqueModule_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<int>("exercice"); // the parameter: (exercice + 1) x 5 operations
    QTest::addColumn<int>("resolues"); // rows solved before the end
    QTest::addColumn<QString>("fin");  // "liste", "menu" or "quitter"
    QTest::addColumn<QList<int>>("modules");
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<QList<int>>("operations");
    QTest::addColumn<QString>("message"); // in the status line once the evaluation ended
    // mixte gives module 1 two rows: "Addition" and '+'.
    const QByteArray mixte("Addition;12;7;\r\nSoustraction;9;4;\r\nDivision;84;7;\r\n"
                           "+;305;46;\r\n");
    // Three wrong digits on the first addition: E = 3 over its module's rows.
    QTest::newRow("trois modules, liste plus courte que l'exercice")
        << mixte << 0 << 4 << "liste" << QList<int>{1, 2, 4} << QList<int>{18, 20, 20}
        << QList<int>{2, 1, 1} << "";
    // Seven rows against a five-operation exercise: all seven are posed and counted in one result.
    QTest::newRow("liste plus longue que l'exercice")
        << QByteArray("Addition;12;7;\r\n").repeated(7) << 0 << 7 << "liste" << QList<int>{1}
        << QList<int>{20} << QList<int>{7} << "";
    // Exercise setting 1 with a single Multiplication row, module 3.
    QTest::newRow("un seul module, une ligne")
        << QByteArray("Multiplication;12;3;\r\n") << 1 << 1 << "liste" << QList<int>{3}
        << QList<int>{20} << QList<int>{1} << "";
    // The same three errors give 18 over two addition rows but 16 over one. Stopped after two
    // rows, only Addition and Soustraction are stored, and the message counts finished rows over
    // the list's four.
    QTest::newRow("arretee par le menu: ce qui est fini")
        << mixte << 0 << 2 << "menu" << QList<int>{1, 2} << QList<int>{16, 20} << QList<int>{1, 1}
        << "Évaluation terminée avant la fin de la liste : 2 opérations finies sur 4, notes "
           "enregistrées pour Martin Paul (Addition : 16/20, Soustraction : 20/20).";
    // With nothing finished, no result is stored and the pupil stays current.
    QTest::newRow("arretee par le menu: rien de fini")
        << mixte << 0 << 0 << "menu" << QList<int>{} << QList<int>{} << QList<int>{}
        << "Évaluation terminée avant la fin d'un exercice : aucune note n'est enregistrée pour "
           "Martin Paul.";
    QTest::newRow("Quitter de la planche")
        << mixte << 0 << 1 << "quitter" << QList<int>{1} << QList<int>{16} << QList<int>{1}
        << "Évaluation terminée avant la fin de la liste : 1 opération finie sur 4, note "
           "enregistrée pour Martin Paul (Addition : 16/20).";
}

// An evaluation on imposed operations stores, for the evaluated pupil, one result
// per module of the rows finished, at the end of the list or when it is ended
// early; the list never outlives it, and the boards then draw their own.
void TestEvaluation::listeImposeeNoteChaqueModule() {
    QFETCH(QByteArray, fichier);
    QFETCH(int, exercice);
    QFETCH(int, resolues);
    QFETCH(QString, fin);
    QFETCH(QList<int>, modules);
    QFETCH(QList<int>, notes);
    QFETCH(QList<int>, operations);
    QFETCH(QString, message);
    test::Bac bac;
    DialoguesScriptes dlg;
    // The exercise setting is written before the state and the main window are built.
    Reglages::ecrire("Démarrage", "Exercice", qint64(exercice));
    ecrireOctets(bac.chemin("operations.csv"), fichier);
    Etat etat;
    deuxEleves(etat);
    frmMain m(etat);
    brancherFenetres(m);
    m.action("mnuEval")->trigger();
    frmEvaluation* w = dialogue();
    w->ComboSelect->setCurrentIndex(1);
    w->ComboSelect_Click();
    QCOMPARE(w->ComboExercice->currentText(), QString("Exercices imposés"));
    w->Quitter_clicked();
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    const int nombre = liste.nombre();
    PlancheCalcul* p = nullptr;
    for (int r = 0; r < resolues; ++r) {
        p = plancheDeLaLigne(liste);
        QVERIFY2(p, qPrintable(QString::number(r)));
        // Coming back to the board (another window was active) changes no count.
        p->Form_Activate();
        // Errors go only on the first row, and only on an addition board, where erreurs finds
        // digit cells.
        if (r == 0 && p->regles().module == 1) erreurs(*p, 3);
        test::resoudrePlanche(*p);
        QVERIFY(p->resolu());
        // Nouveau moves to the next row. On the last row it is clicked only when the list is to
        // run out, which ends the evaluation and shows frmResultat.
        if (r < nombre - 1 || fin == "liste") p->nouveau_clicked();
    }
    if (fin == "liste") {
        frmResultat* d = m.findChild<frmResultat*>();
        QVERIFY(d);
        QStringList lignes;
        // One expected summary line per module in order, for example "Addition : 18/20".
        for (int i = 0; i < modules.size(); ++i)
            lignes << nomModule(modules[i]) + " : " + QString::number(notes[i]) + "/20";
        QVERIFY2(d->ResumeFinal->text().endsWith("\n\n" + lignes.join('\n')),
                 qPrintable(d->ResumeFinal->text()));
        // The list is over; the board poses its own operations or lets the pupil go.
        QVERIFY(liste.vide());
        QVERIFY(p->nouveau->isEnabled() && !p->Quit->isHidden() && p->Quit->isEnabled());
        d->Quitter_clicked();
    } else if (fin == "menu") {
        m.action("mnuEval")->trigger();
    } else {
        // For "quitter", the board posing the next row is the one whose Quit ends the evaluation.
        p = plancheDeLaLigne(liste);
        QVERIFY(p);
        p->Quit_clicked();
    }
    QVERIFY(!etat.evaluation());
    QVERIFY(liste.vide());
    QCOMPARE(etat.status(), message);
    QVERIFY(LireEleve(etat, 2));
    // DernierResultat is the index of the last slot written, so -1 when nothing was stored.
    QCOMPARE(int(etat.myEleve.DernierResultat), int(modules.size()) - 1);
    for (int i = 0; i < modules.size(); ++i) {
        const ResultatEleve& r = etat.myEleve.Resultats[size_t(i)];
        QCOMPARE(int(r.Module), modules[i]);
        QCOMPARE(int(r.Note), notes[i]);
        QCOMPARE(int(r.NbOpe), operations[i]);
        QVERIFY(r.NbSol > 0);
        QVERIFY(r.Fin >= r.Debut && r.Debut > 0);
    }
    // The pupil stays current only when no result was stored.
    QCOMPARE(etat.EleveCourant, qint16(modules.isEmpty() ? 2 : -1));
    // The other pupil's record is left alone.
    QVERIFY(LireEleve(etat, 1));
    QCOMPARE(etat.myEleve.DernierResultat, qint16(3));
    // After the evaluation, "Addition" draws its own operation.
    definirHasardCalcul(test::suite({0.5}));
    m.action("mnuAddition")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* a = qobject_cast<frmAddition*>(Feuille("frmAddition"));
    QVERIFY(a);
    // With a fixed draw, Addition now poses neither listed operation: the ended list no longer
    // feeds the boards.
    QVERIFY(!(a->calcul().Operandes[0] == 12.0 && a->calcul().Operandes[1] == 7.0));
    QVERIFY(!(a->calcul().Operandes[0] == 305.0 && a->calcul().Operandes[1] == 46.0));
}

void TestEvaluation::planchePoseSesPropresOperations_data() {
    QTest::addColumn<QString>("ligne"); // the selected row's kind
    QTest::addColumn<QString>("menu");  // the board opened
    QTest::newRow("division sur l'addition") << "Division"
                                             << "mnuAddition";
    QTest::newRow("soustraction sur la multiplication") << "Soustraction"
                                                        << "mnuMultiplication";
    QTest::newRow("symbole : sur la soustraction") << ":"
                                                   << "mnuSoustraction";
}

// A row's kind decides its board: another board draws its own operation and
// leaves the row as it was.
void TestEvaluation::planchePoseSesPropresOperations() {
    QFETCH(QString, ligne);
    QFETCH(QString, menu);
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    frmMain m(etat);
    brancherFenetres(m);
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    // Two rows of the given kind are added directly, with row 0 selected and a fixed draw for the
    // board's own operation.
    liste.ajouter(ligne, "84", "7");
    liste.ajouter(ligne, "96", "8");
    liste.selectionner(0);
    definirHasardCalcul(test::suite({0.5}));
    m.action(menu)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PlancheCalcul* p = nullptr;
    // Boards whose "decharge" property is set are skipped.
    for (QWidget* f : QApplication::allWidgets())
        if (auto* c = qobject_cast<PlancheCalcul*>(f); c && !c->property("decharge").toBool())
            p = c;
    QVERIFY(p);
    QVERIFY(p->regles().module != genreOperation(ligne));
    const QList<double> posees{p->calcul().Operandes[0], p->calcul().Operandes[1]};
    QVERIFY(posees != (QList<double>{84, 7}));
    test::resoudrePlanche(*p);
    QVERIFY(p->resolu());
    QCOMPARE(liste.selection(), 0);
    QVERIFY(!liste.faite(0));
    // The row is untouched: kind, operands and six "0" cells.
    QCOMPARE(liste.ligne(0), (QStringList{ligne, "84", "7", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(p->nouveau->text(), QString("&Nouveau"));
    // Its next operation is its own again; the list keeps its place.
    p->nouveau_clicked();
    QCOMPARE(liste.selection(), 0);
    QVERIFY(!p->resolu());
    QVERIFY(!liste.faite(0));
    liste.vider();
}

// Opening another window (the parameters, a message) and coming back to the
// board never restarts the count of the exercise.
void TestEvaluation::retourAuneFenetreNeRelancePasLeCompte() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Reglages::ecrire("Démarrage", "Exercice", qint64(0));
    Etat etat;
    deuxEleves(etat);
    frmMain m(etat);
    brancherFenetres(m);
    QVERIFY(LireEleve(etat, 2));
    etat.definirEleveCourant(2);
    // The evaluation is started on record 2 directly, without the dialog.
    etat.demarrerEvaluation(true);
    m.action("mnuAddition")->trigger();
    auto* p = qobject_cast<frmAddition*>(Feuille("frmAddition"));
    QVERIFY(p);
    p->Form_Activate();
    // Setting 0 gives five operations to the exercise.
    QCOMPARE(p->calcul().NbRestant, 5);
    for (int op = 0; op < 5; ++op) {
        test::resoudrePlanche(*p);
        // The parameters opened and closed between two operations.
        p->Form_Activate();
        if (op < 4) p->nouveau_clicked();
    }
    QCOMPARE(p->calcul().NbRestant, 0);
    QVERIFY(LireEleve(etat, 2));
    QCOMPARE(NbResultats(etat.myEleve, 1), 1);
    // The five operations are solved without wrong digits, so the one stored result is marked 20.
    QCOMPARE(etat.myEleve.Resultats[0].Note, quint8(20));
}

QTEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
