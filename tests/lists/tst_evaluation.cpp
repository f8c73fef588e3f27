#include "Bac.h"
#include "app/Branchements.h"
#include "app/frmMain.h"
#include "app/model/Feuilles.h"
#include "arithmetic/frmAddition.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/Operation.h"
#include "lists/frmEvaluation.h"
#include "media/Medias.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "platform/LecteurSon.h"
#include "platform/Reglages.h"
#include "pupils/CadrePhoto.h"
#include "pupils/model/FichierEleves.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace tv;

namespace {

struct Muet : SortieSon {
    void jouer(const QString&) override {}
};

void ecrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly)) f.write(octets);
}

// Two pupils: "A B" (blank-padded names) whose last result is a division marked
// 14, and "Martin Paul" without any result nor photo.
void deuxEleves(Etat& etat) {
    NouvelleFiche(etat.myEleve, "A  ", "  B", "CE1", QString());
    etat.myEleve.Resultats[0] = {1, 9, 1, 5, 2, 0, 5, 46000.25, 46000.26};
    etat.myEleve.Resultats[3] = {
        4, 14, 2, 5, 1, 0, 5, 46001.5, versJours(QDateTime(QDate(2026, 1, 12), QTime(14, 5, 9)))};
    etat.myEleve.DernierResultat = 3;
    QVERIFY(AjouterEleve(etat));
    NouvelleFiche(etat.myEleve, "Martin", "Paul", "CE1", QString());
    QVERIFY(AjouterEleve(etat));
    etat.EleveCourant = -1;
}

frmEvaluation* dialogue() {
    return qobject_cast<frmEvaluation*>(Feuille("frmEvaluation"));
}

// Every result cell of the addition board receives its right digit; Timer(1) checks.
void resoudre(frmAddition& p) {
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void textesDesExercicesImposes_data();
    void textesDesExercicesImposes();
    void listeVideGardeLEleve();
    void eleveChoisiEtDerniereSession();
    void okSansEleveNeFaitRien();
    void debutEtFinParLeMenu();
    void annulerEtCaseDeFermeture();
    void exercicesImposesOuvrentLaPremierePlanche();
    void seulLePremierExerciceEstEnregistre();

private:
    Muet m_muet;
};

void TestEvaluation::textesDesExercicesImposes_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QString>("texte");
    QTest::newRow("trois") << QByteArray("Addition;1;2;\r\nDivision;8;2;\r\n-;9;3;\r\n")
                           << "Les exercices imposées se composent de trois opérations.";
    QTest::newRow("une") << QByteArray("Addition;1;2;\r\n")
                         << "Les exercices imposées se composent d'une seule opération.";
    QTest::newRow("vingt et une") << QByteArray("Addition;1;2;\r\n").repeated(21)
                                  << "Les exercices imposées se composent de vingt et un "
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
    const int avant = w.Photo->imageAttente();
    w.Photo->Timer1_Timer();
    QCOMPARE(w.Photo->imageAttente(), avant % 6 + 1);
}

void TestEvaluation::okSansEleveNeFaitRien() {
    test::Bac bac;
    Etat etat;
    auto* w = new frmEvaluation(etat);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmEvaluation> garde(w);
    w->show();
    QCOMPARE(w->ComboSelect->count(), 0);
    w->Quitter_clicked();
    QVERIFY(garde);
    QVERIFY(w->isVisible());
    QVERIFY(!etat.evaluation());
    w->close();
}

void TestEvaluation::debutEtFinParLeMenu() {
    test::Bac bac;
    DialoguesScriptes dlg;
    Etat etat;
    deuxEleves(etat);
    frmMain m(etat);
    brancherFenetres(m);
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialogue());
    QCOMPARE(m.windowTitle(), QString("Trivolande - Ecole Primaire - [A B]"));
    QVERIFY(eval->isChecked());
    QCOMPARE(eval->text(), QString("&Fin d'évaluation..."));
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
        QCOMPARE(liste.nombre(), 1);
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
    QCOMPARE(etat.status(), QString("Les exercices imposées se composent de deux opérations."));
    w->Quitter_clicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ancienne);
    auto* p = qobject_cast<frmAddition*>(Feuille("frmAddition"));
    QVERIFY(p);
    QCOMPARE(p->calcul().Operandes[0], 12.0);
    QCOMPARE(p->calcul().Operandes[1], 7.0);
    QCOMPARE(m.windowTitle(), QString("Trivolande - Ecole Primaire - [Martin Paul]"));
    ListeImposee& liste = frmTemp::de(etat).ListView1;
    QCOMPARE(liste.nombre(), 2);
    QCOMPARE(liste.selection(), 0);
    // The board's "Quitter" ends the evaluation.
    p->Quit_clicked();
    QVERIFY(!etat.evaluation());
    QCOMPARE(m.action("mnuEval")->text(), QString("&Evaluation..."));
}

void TestEvaluation::seulLePremierExerciceEstEnregistre() {
    test::Bac bac;
    DialoguesScriptes dlg;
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* p = qobject_cast<frmAddition*>(Feuille("frmAddition"));
        QVERIFY(p);
        p->Form_Activate();
        const int nombre = p->calcul().NbExercice;
        QVERIFY(nombre > 0);
        for (int op = 0; op < nombre; ++op) {
            resoudre(*p);
            if (op < nombre - 1) {
                QVERIFY(p->nouveau->isEnabled());
                p->nouveau_clicked();
            }
        }
        QCOMPARE(p->calcul().NbRestant, 0);
    }
    QVERIFY(LireEleve(etat, 2));
    QCOMPARE(NbResultats(etat.myEleve, 1), 1);
    QCOMPARE(etat.EleveCourant, qint16(-1));
    QVERIFY(LireEleve(etat, 1));
    QCOMPARE(NbResultats(etat.myEleve, 1), 1); // the other pupil's own, unchanged
}

QTEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
