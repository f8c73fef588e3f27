/*
 * Opens frmProfilErreurs on session files written into a Bac folder, and checks its list, chart,
 * operation text, messages and export. File choices and message boxes go through
 * DialoguesScriptes, so each scripted text answers one dialog. Once the scripted texts run out, a
 * dialog acts as cancelled.
 */
#include "tst_profil_outils.h"

#include "Bac.h"
#include "core/Etat.h"
#include "diagnostic/frmProfilErreurs.h"
#include "platform/Dialogues.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}
} // namespace

class TestProfilFenetre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void litLEnregistrementCourant();
    void choixDUnEleve();
    void ouvrirUnFichierAbime();
    void exporter();
    void sansErreur();
};

// The window opens on the current recording file and shows the first pupil.
void TestProfilFenetre::litLEnregistrementCourant() {
    Bac bac;
    Etat etat;
    // A bare file name in FichierMagneto is looked up in the sandbox folder, as the expected
    // chemin() shows.
    etat.FichierMagneto = QStringLiteral("Seance.mag");
    ecrire(bac.chemin("Seance.mag"), seance());
    frmProfilErreurs w(etat);
    QCOMPARE(w.windowTitle(), QStringLiteral("Profil d'erreurs"));
    QCOMPARE(w.chemin(), bac.chemin("Seance.mag"));
    QCOMPARE(w.ListeEleves->count(), 2);
    // The number in brackets is the pupil's count of wrong digits, 3 for Alice.
    QCOMPARE(w.ListeEleves->item(0)->text(), QStringLiteral("Alice Durand (3)"));
    QCOMPARE(w.eleveChoisi(), QStringLiteral("Alice Durand"));
    QCOMPARE(w.Fichier->text(),
             QStringLiteral("Fichier : Seance.mag — 10 réponses lues, 5 erreurs"));
    QCOMPARE(w.Fichier->accessibleName(), w.Fichier->text());
    QVERIFY(w.Avertissement->isHidden());
    // One bar per cause, each module its own series; the first cause on top.
    QCOMPARE(w.causesGraphique(), (QStringList{"Produit partiel non décalé",
                                               "Petit chiffre ôté du grand", "Retenue oubliée"}));
    const auto barres = w.barresGraphique();
    QCOMPARE(barres.value("Addition"), (QList<int>{0, 0, 1}));
    QCOMPARE(barres.value("Soustraction"), (QList<int>{0, 1, 0}));
    QCOMPARE(barres.value("Multiplication"), (QList<int>{1, 0, 0}));
    // The operations, cause by cause, with the wrong digit highlighted.
    const QString texte = w.Operations->toPlainText();
    QVERIFY(texte.indexOf("Retenue oubliée (1)") < texte.indexOf("Petit chiffre ôté du grand (1)"));
    QVERIFY(texte.contains("47 + 38"));
    QVERIFY(texte.contains("53 − 17"));
    QVERIFY(texte.contains("47 × 36"));
    QVERIFY(texte.contains("7 au lieu de 8"));
    QVERIFY(w.Operations->toHtml().contains("text-decoration: underline"));
    QVERIFY(w.Exporter->isEnabled());
}

void TestProfilFenetre::choixDUnEleve() {
    Bac bac;
    Etat etat;
    // FichierMagneto is left unset, and the window still reads Magneto.mag from the sandbox.
    ecrire(bac.chemin("Magneto.mag"), seance());
    frmProfilErreurs w(etat);
    w.choisirEleve("Bob Martin");
    QCOMPARE(w.eleveChoisi(), QStringLiteral("Bob Martin"));
    QCOMPARE(w.causesGraphique(), QStringList{"Chiffre du quotient trop grand"});
    QCOMPARE(w.barresGraphique(), (QMap<QString, QList<int>>{{"Division", {2}}}));
    QVERIFY(w.Operations->toPlainText().contains("1053 : 9"));
    QVERIFY(!w.Operations->toPlainText().contains("47 + 38"));
    // Two wrong digits name his procedure; Alice's faults are one digit each.
    const QString nb = QStringLiteral("\u00a0");
    // Bob's two wrong quotient digits come from a single division, which the sentence reports as 1
    // out of 1.
    QCOMPARE(w.Procedures->text(), "Procédures" + nb + ": Prend un chiffre du quotient trop grand" +
                                       nb + ": 1 fois sur 1 division");
    QCOMPARE(w.Procedures->accessibleName(), w.Procedures->text());
    w.choisirEleve("Alice Durand");
    QCOMPARE(w.Procedures->text(),
             "Procédures" + nb + ": Aucune procédure fautive repérée deux fois.");
}

// "Ouvrir..." reads another file; a damaged one shows what could be read and says why.
void TestProfilFenetre::ouvrirUnFichierAbime() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    frmProfilErreurs w(etat);
    // No session file exists yet, so the list is empty and export is disabled.
    QCOMPARE(w.ListeEleves->count(), 0);
    QVERIFY(!w.Exporter->isEnabled());
    // Ten whole records are kept, followed by a 60-byte tail that the warning reports as
    // incomplete.
    ecrire(bac.chemin("abime.mag"), seance().left(151 * 10 + 60));
    dialogues.textes << bac.chemin("abime.mag");
    w.Ouvrir_clicked();
    QCOMPARE(dialogues.vus.size(), 1);
    QCOMPARE(dialogues.vus[0].genre, QStringLiteral("ouvrir"));
    QVERIFY(dialogues.vus[0].filtre.contains("*.mag"));
    QCOMPARE(w.chemin(), bac.chemin("abime.mag"));
    QVERIFY(!w.Avertissement->isHidden());
    QVERIFY(w.Avertissement->text().contains("incomplet (60 octets sur 151)"));
    QCOMPARE(w.Avertissement->accessibleName(), w.Avertissement->text());
    // The warning is also placed in the status held by etat.
    QCOMPARE(etat.status(), w.Avertissement->text());
    QCOMPARE(w.ListeEleves->count(), 1); // Alice's three wrong digits were read
    // Cancelled: nothing changes.
    w.Ouvrir_clicked();
    QCOMPARE(w.chemin(), bac.chemin("abime.mag"));
}

void TestProfilFenetre::exporter() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    ecrire(bac.chemin("Magneto.mag"), seance());
    frmProfilErreurs w(etat);
    // The first click saves to profil.txt. The second targets a missing folder, which makes saving
    // fail.
    dialogues.textes << bac.chemin("profil.txt") << bac.chemin("absent/profil.txt");
    w.Exporter_clicked();
    QFile f(bac.chemin("profil.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), w.profil().exporter());
    QCOMPARE(dialogues.nombreMessages(), 0);
    // A file that cannot be written is told in a message box.
    w.Exporter_clicked();
    QCOMPARE(dialogues.nombreMessages(), 1);
    QVERIFY(dialogues.dernier()->texte.contains("absent/profil.txt"));
    QCOMPARE(dialogues.dernier()->icone, Dialogues::Erreur);
}

void TestProfilFenetre::sansErreur() {
    Bac bac;
    Etat etat;
    // The first two records are the pose and one right digit, so no pupil has an error.
    ecrire(bac.chemin("Magneto.mag"), seance().left(151 * 2)); // one right drop
    frmProfilErreurs w(etat);
    QCOMPARE(w.ListeEleves->count(), 0);
    QVERIFY(w.causesGraphique().isEmpty());
    QVERIFY(w.Operations->toPlainText().contains("Aucun chiffre faux"));
    // A digit taken back with "C" is written as 0: the window says how many it
    // left out.
    const QByteArray pose = enreg(alice, 1, 3, 2, 3, 0, 0, {47, 38});
    // The 7 is a wrong digit, and the 0 that follows on the same cell is treated as an erasure.
    // The line therefore shows 2 answers, 1 error and 1 doubtful 0.
    ecrire(bac.chemin("efface.mag"), pose + enreg(alice, 1, 1, 2, 3, 9, 7, {47, 38}) +
                                         enreg(alice, 1, 1, 2, 3, 9, 0, {47, 38}));
    w.charger(bac.chemin("efface.mag"));
    QCOMPARE(w.Fichier->text(), QStringLiteral("Fichier : efface.mag — 2 réponses lues, 1 erreur "
                                               "(1 « 0 » pris pour un effacement)"));
}

QTEST_MAIN(TestProfilFenetre)
#include "tst_profil_fenetre.moc"
