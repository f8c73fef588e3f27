// The backup and restore commands of the "&Elèves" menu and the menu caption.
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "pupils/Sauvegarde.h"
#include "pupils/model/FichierEleves.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace tv;

namespace {

// Sets the modification time explicitly after the bytes are flushed, so each test fixes the date
// that the backup caption and the overwrite question read back.
void ecrire(const QString& f, const QByteArray& octets, const QDateTime& date) {
    QFile out(f);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(octets);
    QVERIFY(out.flush());
    QVERIFY(out.setFileTime(date, QFileDevice::FileModificationTime));
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to empty
// content.
QByteArray contenu(const QString& f) {
    QFile in(f);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The modification time as QFileInfo reports it, compared below with the time that ecrire set.
QDateTime dateDe(const QString& f) {
    return QFileInfo(f).lastModified();
}

// Two distinct times, Juin later than Mars, so a check on a file's date tells which file its bytes
// came from.
const QDateTime Mars(QDate(2025, 3, 14), QTime(8, 30, 5));
const QDateTime Juin(QDate(2025, 6, 2), QTime(16, 45, 30));

} // namespace

class TestSauvegarde : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void legendeSansSauvegarde();
    void premiereSauvegarde();
    void sauvegardeSansFichierEleves();
    void ecraserLaSauvegarde_data();
    void ecraserLaSauvegarde();
    void recupererSansSauvegarde();
    void recuperer_data();
    void recuperer();
};

void TestSauvegarde::legendeSansSauvegarde() {
    test::Bac bac;
    QCOMPARE(LegendeSauvegarde(), QString("&Sauvegarde (Néant)"));
    // Only the date matters to the caption: a one-byte backup dated Mars makes it show Mars's day
    // as dd/MM/yyyy.
    ecrire(bac.chemin("Eleves.bak"), "x", Mars);
    QCOMPARE(LegendeSauvegarde(), QString("&Sauvegarde (14/03/2025)"));
}

void TestSauvegarde::premiereSauvegarde() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    // Two records' worth of bytes; the backup must match them byte for byte.
    const QByteArray eleves(2 * FicheEleve::Taille, 'e');
    ecrire(bac.chemin("Eleves.dat"), eleves, Mars);
    // On success Sauvegarder returns the new caption; an empty result means no backup was made.
    const auto legende = Sauvegarder(etat);
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].texte, QString("Sauvegarde terminée !"));
    QCOMPARE(d.vus[0].titre, QString("Sauvegarde ..."));
    QCOMPARE(d.vus[0].icone, Dialogues::Information);
    QCOMPARE(contenu(bac.chemin("Eleves.bak")), eleves);
    // The copy keeps the pupil file's date, which the caption shows.
    QCOMPARE(dateDe(bac.chemin("Eleves.bak")), Mars);
    QVERIFY(legende);
    QCOMPARE(*legende, QString("&Sauvegarde (14/03/2025)"));
}

void TestSauvegarde::sauvegardeSansFichierEleves() {
    // No pupil file: no copy, and no "Sauvegarde terminée !" for a copy that failed.
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    QVERIFY(!Sauvegarder(etat));
    QCOMPARE(d.vus.size(), 0);
    QVERIFY(!QFileInfo::exists(bac.chemin("Eleves.bak")));
    // The failure is reported in the status message rather than in a dialog.
    QVERIFY(!etat.status().isEmpty());
}

void TestSauvegarde::ecraserLaSauvegarde_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("Oui") << int(Dialogues::RepOui);
    QTest::newRow("Non") << int(Dialogues::RepNon);
}

// The data row supplies the answer to the overwrite question: Oui replaces the old backup's bytes
// and date with the pupil file's, while Non keeps both and returns no caption.
void TestSauvegarde::ecraserLaSauvegarde() {
    QFETCH(int, reponse);
    const bool oui = reponse == Dialogues::RepOui;
    test::Bac bac;
    DialoguesScriptes d;
    // The single scripted answer is used up by the only question asked.
    d.reponses << Dialogues::Reponse(reponse);
    Etat etat;
    const QByteArray ancienne(FicheEleve::Taille, 'a'), eleves(3 * FicheEleve::Taille, 'n');
    ecrire(bac.chemin("Eleves.bak"), ancienne, Mars);
    ecrire(bac.chemin("Eleves.dat"), eleves, Juin);
    const auto legende = Sauvegarder(etat);
    QCOMPARE(d.vus.size(), 1);
    // The question quotes the existing backup's date and time to the second, here those of Mars,
    // not the newer pupil file's.
    QCOMPARE(d.vus[0].texte, QString("Voulez-vous réellement écraser\nl'ancienne sauvegarde "
                                     "datant\ndu 14/03/2025 08:30:05 ?"));
    QCOMPARE(d.vus[0].titre, QString("Sauvegarde..."));
    QCOMPARE(d.vus[0].icone, Dialogues::Erreur);
    QCOMPARE(d.vus[0].boutons, Dialogues::OuiNon);
    QCOMPARE(contenu(bac.chemin("Eleves.bak")), oui ? eleves : ancienne);
    QCOMPARE(dateDe(bac.chemin("Eleves.bak")), oui ? Juin : Mars);
    QCOMPARE(bool(legende), oui);
    if (oui) QCOMPARE(*legende, QString("&Sauvegarde (02/06/2025)"));
}

void TestSauvegarde::recupererSansSauvegarde() {
    test::Bac bac;
    DialoguesScriptes d;
    Etat etat;
    const QByteArray eleves(FicheEleve::Taille, 'e');
    ecrire(bac.chemin("Eleves.dat"), eleves, Juin);
    // Without a backup the pupil file keeps both its bytes and its date, and only an error dialog
    // is shown.
    QVERIFY(!RecupererSauvegarde(etat));
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].texte, QString("Il n'y a pas de sauvegarde !"));
    QCOMPARE(d.vus[0].titre, QString("Récupérer..."));
    QCOMPARE(d.vus[0].icone, Dialogues::Erreur);
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), eleves);
    QCOMPARE(dateDe(bac.chemin("Eleves.dat")), Juin);
}

void TestSauvegarde::recuperer_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("Oui") << int(Dialogues::RepOui);
    QTest::newRow("Non") << int(Dialogues::RepNon);
}

void TestSauvegarde::recuperer() {
    QFETCH(int, reponse);
    const bool oui = reponse == Dialogues::RepOui;
    test::Bac bac;
    DialoguesScriptes d;
    d.reponses << Dialogues::Reponse(reponse);
    Etat etat;
    // Set beforehand so the last check proves that restoring leaves the current pupil number as it
    // was.
    etat.EleveCourant = 2;
    const QByteArray sauvee(2 * FicheEleve::Taille, 's'), eleves(3 * FicheEleve::Taille, 'n');
    ecrire(bac.chemin("Eleves.bak"), sauvee, Mars);
    ecrire(bac.chemin("Eleves.dat"), eleves, Juin);
    const auto legende = RecupererSauvegarde(etat);
    QCOMPARE(d.vus.size(), 1);
    QCOMPARE(d.vus[0].texte, QString("Voulez-vous réellement écraser\nl'ancienne sauvegarde "
                                     "datant\ndu 14/03/2025 08:30:05 ?"));
    QCOMPARE(d.vus[0].titre, QString("Récupérer..."));
    QCOMPARE(d.vus[0].boutons, Dialogues::OuiNon);
    QCOMPARE(contenu(bac.chemin("Eleves.dat")), oui ? sauvee : eleves);
    // Two records after taking the backup's bytes, three if the answer was Non.
    QCOMPARE(NbFiches(etat), oui ? 2 : 3);
    // In either answer the backup file itself is left unchanged.
    QCOMPARE(contenu(bac.chemin("Eleves.bak")), sauvee);
    QCOMPARE(bool(legende), oui);
    // After restoring, the caption still shows the backup's date.
    if (oui) QCOMPARE(*legende, QString("&Sauvegarde (14/03/2025)"));
    QCOMPARE(etat.EleveCourant, qint16(2));
}

QTEST_GUILESS_MAIN(TestSauvegarde)
#include "tst_sauvegarde.moc"
