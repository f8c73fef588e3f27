#include "Bac.h"
#include "app/model/Etat.h"
#include "platform/Dialogues.h"
#include "recorder/CommandeEnregistrement.h"
#include "recorder/FichierMagneto.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

using namespace tv;

namespace {
void ecrireFichier(const QString& chemin, int octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(octets, 'x'));
}
} // namespace

class TestCommandeEnregistrement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void demarrer_data();
    void demarrer();
    void arreter();
    void questionNommeLeFichier();
    void unNouveauFichierRecoitLesEnregistrements();
    void fichierIneffacable();
};

void TestCommandeEnregistrement::demarrer_data() {
    QTest::addColumn<int>("octets");       // -1: no file
    QTest::addColumn<bool>("lignePropre"); // started with its own command line
    QTest::addColumn<int>("dernierArgument");
    QTest::addColumn<int>("reponse"); // Dialogues::Reponse
    QTest::addColumn<bool>("question");
    QTest::addColumn<bool>("supprime");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("pas de fichier")
        << -1 << false << 0 << int(Dialogues::RepOui) << false << false << true;
    QTest::newRow("fichier vide") << 0 << false << 0 << int(Dialogues::RepOui) << false << false
                                  << true;
    QTest::newRow("un seul argument, oui")
        << 453 << false << 0 << int(Dialogues::RepOui) << true << true << true;
    QTest::newRow("un seul argument, non")
        << 453 << false << 0 << int(Dialogues::RepNon) << true << false << false;
    QTest::newRow("ligne de commande propre")
        << 151 << true << 3 << int(Dialogues::RepOui) << true << true << true;
    QTest::newRow("proprietes a plusieurs arguments")
        << 151 << false << 2 << int(Dialogues::RepNon) << false << true << true;
}

void TestCommandeEnregistrement::demarrer() {
    QFETCH(int, octets);
    QFETCH(bool, lignePropre);
    QFETCH(int, dernierArgument);
    QFETCH(int, reponse);
    QFETCH(bool, question);
    QFETCH(bool, supprime);
    QFETCH(bool, enregistre);
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.reponses << Dialogues::Reponse(reponse);
    Etat etat;
    etat.LigneProgramme = lignePropre;
    etat.DernierArgument = qint16(dernierArgument);
    etat.setEnregistrementPossible(false);
    const QString chemin = bac.chemin("Magneto.mag");
    if (octets >= 0) ecrireFichier(chemin, octets);

    CommandeEnregistrement(etat).executer();

    QCOMPARE(dialogues.vus.size(), question ? 1 : 0);
    if (question) {
        const DialoguesScriptes::Vu& vu = dialogues.vus.first();
        QCOMPARE(vu.texte, QString("Voulez-vous ré-utiliser le\nfichier 'Magneto.mag' actuel ?"));
        QCOMPARE(vu.titre, QString("Enregistrement..."));
        QCOMPARE(vu.icone, Dialogues::Question);
        QCOMPARE(vu.boutons, Dialogues::OuiNon);
    }
    QCOMPARE(QFile::exists(chemin), octets >= 0 && !supprime);
    QCOMPARE(etat.enregistrement(), enregistre);
    if (enregistre) {
        QCOMPARE(etat.status(), QString("Début de l'enregistrement..."));
        QCOMPARE(etat.captionEnregistrement(), QString("Arrêter ..."));
        QVERIFY(etat.marqueur());
        QVERIFY(!etat.projectionPossible());
        QVERIFY(etat.enregistrementPossible());
    } else {
        QCOMPARE(etat.status(), QString("Enregistrement annulé."));
        QCOMPARE(etat.captionEnregistrement(), QString("&Enregistrer une session"));
        QVERIFY(!etat.marqueur());
        QVERIFY(etat.projectionPossible());
        QCOMPARE(QFileInfo(chemin).size(), qint64(octets));
    }
}

void TestCommandeEnregistrement::arreter() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    Etat etat;
    CommandeEnregistrement commande(etat);
    commande.executer();
    QVERIFY(etat.enregistrement());
    ecrireFichier(bac.chemin("Magneto.mag"), 302);
    commande.executer();
    QVERIFY(!etat.enregistrement());
    QVERIFY(dialogues.vus.isEmpty()); // stopping asks nothing and keeps the file
    QCOMPARE(QFileInfo(bac.chemin("Magneto.mag")).size(), qint64(302));
    QCOMPARE(etat.status(), QString("Fin de l'enregistrement..."));
    QCOMPARE(etat.captionEnregistrement(), QString("Enregister une session"));
    QVERIFY(!etat.marqueur());
    QVERIFY(etat.projectionPossible());
    QVERIFY(etat.enregistrementPossible());
    // Recording again over the non-empty file asks first (one-token line).
    dialogues.reponses << Dialogues::RepOui;
    commande.executer();
    QCOMPARE(dialogues.vus.size(), 1);
    QVERIFY(etat.enregistrement());
    QVERIFY(!QFile::exists(bac.chemin("Magneto.mag")));
}

void TestCommandeEnregistrement::questionNommeLeFichier() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.reponses << Dialogues::RepNon;
    Etat etat;
    etat.FichierMagneto = "travail.mag";
    ecrireFichier(bac.chemin("travail.mag"), 151);
    CommandeEnregistrement(etat).executer();
    QCOMPARE(dialogues.vus.size(), 1);
    QCOMPARE(dialogues.vus.first().texte,
             QString("Voulez-vous ré-utiliser le\nfichier 'travail.mag' actuel ?"));
    QVERIFY(QFile::exists(bac.chemin("travail.mag")));
}

void TestCommandeEnregistrement::unNouveauFichierRecoitLesEnregistrements() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.reponses << Dialogues::RepOui;
    Etat etat;
    ecrireFichier(bac.chemin("Magneto.mag"), 151 * 7);
    CommandeEnregistrement(etat).executer();
    QVERIFY(EcrireMagneto(
        etat, {.module = 1, .action = 3, .nombreLignes = 2, .valeurMax = 9, .operandes = {1, 2}}));
    QCOMPARE(NbMagneto(etat), 1);
}

// A recording file that cannot be deleted (made immutable, which stops root
// too) keeps its session and no new recording is appended to it.
void TestCommandeEnregistrement::fichierIneffacable() {
    test::Bac bac;
    DialoguesScriptes dialogues;
    dialogues.reponses << Dialogues::RepOui;
    Etat etat;
    const QString chemin = bac.chemin("Magneto.mag");
    ecrireFichier(chemin, 151 * 2);
    if (QProcess::execute("chattr", {"+i", chemin}) != 0)
        QSKIP("chattr +i is not available on this file system");
    CommandeEnregistrement(etat).executer();
    QProcess::execute("chattr", {"-i", chemin});
    QVERIFY(!etat.enregistrement());
    QVERIFY(!etat.marqueur());
    QCOMPARE(etat.status(),
             QString("Impossible d'effacer le fichier 'Magneto.mag' : l'enregistrement n'a pas "
                     "commencé."));
    QCOMPARE(QFileInfo(chemin).size(), 151 * 2);
}

QTEST_GUILESS_MAIN(TestCommandeEnregistrement)
#include "tst_commande_enregistrement.moc"
