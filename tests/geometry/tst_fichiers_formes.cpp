/*
 * Exercises the fixed 1100-byte Forme record codec and the series-file functions that read, write,
 * copy, compact and clean shape records. Helpers build predictable figures, write raw record lists
 * and read files back in whole 1100-byte steps. Each test sets up a file under the Bac's folder,
 * calls one function with an Etat, then checks the file, the geometry state reached through
 * Geometrie, and the status text. Failure cases rely on file permissions or on a directory
 * standing where a file is expected, and skip when those do not block access.
 */
#include "Bac.h"

#include "core/Etat.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dossier.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// Builds a figure whose segments step 200 units right from x0, each rising from Y 600 to 800;
// segment 0 is then collapsed to the point (x0, 600). For figure(3): (1000,600,1000,600),
// (1200,600,1400,800), (1400,600,1600,800).
Forme figure(int nbLignes, int x0 = 1000, const QString& desc = QStringLiteral("Maison")) {
    Forme f;
    f.Axe = 1;
    f.NbLignes = qint16(nbLignes);
    f.Desc = desc;
    f.TypeExo = 5;
    for (int k = 0; k < nbLignes; ++k)
        f.Ligne[size_t(k)] = {qint16(x0 + 200 * k), qint16(600), qint16(x0 + 200 * (k + 1)),
                              qint16(800)};
    if (nbLignes > 0) f.Ligne[0] = {qint16(x0), 600, qint16(x0), 600};
    return f;
}

// QVERIFY returns from this void helper if the open fails, so nothing is written and the calling
// test is marked failed.
void ecrireFichier(const QString& chemin, const QList<Forme>& formes) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const Forme& forme : formes)
        f.write(forme.encoder());
}

// Decodes only whole 1100-byte records: a trailing partial record is dropped, and a file that
// cannot be opened gives an empty list.
QList<Forme> lireFichier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray t = f.readAll();
    QList<Forme> r;
    for (qsizetype o = 0; o + Forme::Taille <= t.size(); o += Forme::Taille)
        r.append(Forme::decoder(t.mid(o, Forme::Taille)));
    return r;
}

} // namespace

// Each _data slot supplies rows to the slot of the same name without the suffix.
class TestFichiersFormes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codecOctetParOctet();
    void description_data();
    void description();
    void nombreDeFigures_data();
    void nombreDeFigures();
    void lectureRefusee_data();
    void lectureRefusee();
    void lectureFixeLesIndex();
    void lectureAuDelaDeLaFin();
    void lectureEnErreur();
    void ecritureRefuseeSansMessage_data();
    void ecritureRefuseeSansMessage();
    void ecritureEnregistrementCinqSurTrois();
    void ecritureEnErreur();
    void copyForm();
    void compacter();
    void compacterEnErreurGardeLaSerie();
    void nettoyer();
    void cheminAbsoluOuRelatif();
};

void TestFichiersFormes::codecOctetParOctet() {
    Forme f = figure(3);
    // A negative Axe checks that fields are stored as signed little-endian values.
    f.Axe = -2;
    // Ligne[128] is the last slot: 68 + 8 × 128 = 1092, so the record ends at 1100 and this
    // segment's X2 sits at 1096.
    f.Ligne[128] = {-1, 2, -3, 4};
    const QByteArray o = f.encoder();
    QCOMPARE(o.size(), 1100);
    QCOMPARE(qFromLittleEndian<qint16>(o.constData() + 0), qint16(-2));
    QCOMPARE(qFromLittleEndian<qint16>(o.constData() + 2), qint16(3));
    // Desc fills 60 bytes from offset 4, padded with spaces.
    QCOMPARE(o.mid(4, 60), QByteArray("Maison").append(QByteArray(54, ' ')));
    QCOMPARE(quint8(o[64]), quint8(5));
    // Bytes 65 to 67 are zero padding before the segment table at 68.
    QCOMPARE(o.mid(65, 3), QByteArray(3, '\0'));
    // Ligne(1) at 68 + 8: X1, Y1, X2, Y2.
    QCOMPARE(qFromLittleEndian<qint16>(o.constData() + 76), qint16(1200));
    QCOMPARE(qFromLittleEndian<qint16>(o.constData() + 78), qint16(600));
    QCOMPARE(qFromLittleEndian<qint16>(o.constData() + 80), qint16(1400));
    QCOMPARE(qFromLittleEndian<qint16>(o.constData() + 82), qint16(800));
    QCOMPARE(qFromLittleEndian<qint16>(o.constData() + 68 + 8 * 128 + 4), qint16(-3));
    // Decoding must give back the same figure, and re-encoding must give the same bytes.
    QCOMPARE(Forme::decoder(o), f);
    QCOMPARE(Forme::decoder(o).encoder(), o);
}

void TestFichiersFormes::description_data() {
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QByteArray>("octets");
    // é is stored as the single byte 0xE9, so five characters take five bytes and 55 spaces
    // follow.
    QTest::newRow("5 caractères") << "Carré" << QByteArray("Carr\xe9").append(QByteArray(55, ' '));
    // Longer text is cut to 60 bytes.
    QTest::newRow("70 caractères") << QString(70, 'a') << QByteArray(60, 'a');
}

void TestFichiersFormes::description() {
    QFETCH(QString, desc);
    QFETCH(QByteArray, octets);
    Forme f;
    f.Desc = desc;
    QCOMPARE(f.encoder().mid(4, 60), octets);
    // The round trip drops the padding spaces, so 'Carré' comes back as it was written.
    QCOMPARE(Forme::decoder(f.encoder()).Desc, desc.left(60));
}

void TestFichiersFormes::nombreDeFigures_data() {
    QTest::addColumn<int>("octets");
    QTest::addColumn<int>("figures");
    QTest::newRow("3300") << 3300 << 3;
    // GetNForm divides the size by 1100 and rounds halves to even: 1650 gives 1.5, rounded to 2,
    // and 550 gives 0.5, rounded to 0.
    QTest::newRow("1650 (1,5 vers le pair)") << 1650 << 2;
    QTest::newRow("550") << 550 << 0;
    QTest::newRow("absent") << -1 << 0;
}

void TestFichiersFormes::nombreDeFigures() {
    QFETCH(int, octets);
    QFETCH(int, figures);
    Bac bac;
    Etat etat;
    etat.FichierSerie = QStringLiteral("serie.exs");
    // A negative size leaves the file absent.
    if (octets >= 0) {
        QFile f(bac.chemin("serie.exs"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(octets, '\x01'));
    }
    QCOMPARE(GetNForm(etat), figures);
}

void TestFichiersFormes::lectureRefusee_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<int>("n");
    // A record number of 0 and an empty path are both refused.
    QTest::newRow("numéro 0") << "serie.exs" << 0;
    QTest::newRow("chemin vide") << "" << 1;
}

void TestFichiersFormes::lectureRefusee() {
    QFETCH(QString, chemin);
    QFETCH(int, n);
    Bac bac;
    Etat etat;
    ecrireFichier(bac.chemin("serie.exs"), {figure(4)});
    EtatGeometrie& g = Geometrie(etat);
    g.forme = figure(2);
    g.NumForme = 7;
    g.IndexLigne = 70;
    g.IndexMiroir = 107;
    // A refused read leaves the buffer and all three fields as they were set above.
    QVERIFY(!LireForme(etat, chemin, n));
    QCOMPARE(g.forme, figure(2));
    QCOMPARE(g.NumForme, 7);
    QCOMPARE(g.IndexLigne, 70);
    QCOMPARE(g.IndexMiroir, 107);
}

void TestFichiersFormes::lectureFixeLesIndex() {
    Bac bac;
    Etat etat;
    etat.FichierSerie = QStringLiteral("serie.exs");
    ecrireFichier(bac.chemin("serie.exs"), {figure(3), figure(12, 400)});
    // Record 2 is the second 1100-byte block.
    QVERIFY(LireSerie(etat, 2));
    const EtatGeometrie& g = Geometrie(etat);
    QCOMPARE(g.forme, figure(12, 400));
    QCOMPARE(g.NumForme, 2);
    // IndexLigne is 63 + NbLignes: 75 for these 12 segments, and 63 for the empty figure in
    // lectureAuDelaDeLaFin.
    QCOMPARE(g.IndexLigne, 75);
    QCOMPARE(g.IndexMiroir, 112);
    QVERIFY(etat.status().isEmpty());
}

void TestFichiersFormes::lectureAuDelaDeLaFin() {
    Bac bac;
    Etat etat;
    etat.FichierSerie = QStringLiteral("serie.exs");
    ecrireFichier(bac.chemin("serie.exs"), {figure(3)});
    Geometrie(etat).forme = figure(9);
    // Record 4 lies past the single record; the read still succeeds and empties the buffer.
    QVERIFY(LireSerie(etat, 4));
    QCOMPARE(Geometrie(etat).forme.NbLignes, 0);
    QCOMPARE(Geometrie(etat).IndexLigne, 63);
    // An absent file too: nothing to draw, and the file is not made.
    etat.FichierSerie = QStringLiteral("absent.exs");
    Geometrie(etat).forme = figure(9);
    QVERIFY(LireSerie(etat, 1));
    QCOMPARE(Geometrie(etat).forme.NbLignes, 0);
    QVERIFY(!QFile::exists(bac.chemin("absent.exs")));
}

void TestFichiersFormes::lectureEnErreur() {
    Bac bac;
    Etat etat;
    ecrireFichier(bac.chemin("serie.exs"), {figure(3)});
    // Write-only permission should make the open fail.
    QFile::setPermissions(bac.chemin("serie.exs"), QFileDevice::WriteOwner);
    if (QFile(bac.chemin("serie.exs")).open(QIODevice::ReadOnly))
        QSKIP("The file stays readable (running as root).");
    Geometrie(etat).NumForme = 3;
    QVERIFY(!LireForme(etat, QStringLiteral("serie.exs"), 1));
    // A failed read resets NumForme to 0 and sets a status that names the file.
    QCOMPARE(Geometrie(etat).NumForme, 0);
    QCOMPARE(etat.status(), QStringLiteral("Erreur de lecture du fichier 'serie.exs'"));
}

void TestFichiersFormes::ecritureRefuseeSansMessage_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("nbLignes");
    QTest::newRow("numéro 0") << 0 << 3;
    QTest::newRow("numéro négatif") << -1 << 3;
    // A negative segment count is refused like a bad record number: no file is written and no
    // message is set.
    QTest::newRow("NbLignes négatif") << 1 << -1;
}

void TestFichiersFormes::ecritureRefuseeSansMessage() {
    QFETCH(int, n);
    QFETCH(int, nbLignes);
    Bac bac;
    Etat etat;
    Geometrie(etat).forme = figure(3);
    Geometrie(etat).forme.NbLignes = qint16(nbLignes);
    QVERIFY(!EcrireForme(etat, QStringLiteral("f.sym"), n));
    QVERIFY(!QFile::exists(bac.chemin("f.sym")));
    QVERIFY(etat.status().isEmpty());
}

void TestFichiersFormes::ecritureEnregistrementCinqSurTrois() {
    Bac bac;
    Etat etat;
    etat.FichierSerie = QStringLiteral("serie.exs");
    ecrireFichier(bac.chemin("serie.exs"), {figure(1), figure(2), figure(3)});
    Geometrie(etat).forme = figure(5);
    // Writing record 5 into a 3-record file grows it to 5 × 1100 = 5500 bytes; record 4 is
    // zero-filled, so it decodes with NbLignes 0.
    QVERIFY(EcrireSerie(etat, 5));
    QCOMPARE(Geometrie(etat).NumForme, 5);
    QCOMPARE(QFileInfo(bac.chemin("serie.exs")).size(), 5500);
    QList<Forme> l = lireFichier(bac.chemin("serie.exs"));
    QCOMPARE(l.size(), 5);
    QCOMPARE(l[3].NbLignes, 0);
    QCOMPARE(l[4], figure(5));
    // Compaction then drops that zero-filled gap record.
    QVERIFY(CompacterSerie(etat));
    l = lireFichier(bac.chemin("serie.exs"));
    QCOMPARE(l, (QList<Forme>{figure(1), figure(2), figure(3), figure(5)}));
}

void TestFichiersFormes::ecritureEnErreur() {
    Bac bac;
    Etat etat;
    // A directory with the target name makes the write fail.
    QDir().mkpath(bac.chemin("dossier.sym"));
    Geometrie(etat).forme = figure(2);
    Geometrie(etat).NumForme = 4;
    QVERIFY(!EcrireForme(etat, QStringLiteral("dossier.sym"), 1));
    // Unlike CopyForm, a failed EcrireForme resets NumForme, and its message carries the SYMFORM
    // prefix.
    QCOMPARE(Geometrie(etat).NumForme, 0);
    QCOMPARE(etat.status(), QStringLiteral("SYMFORM - Erreur d'écriture du fichier 'dossier.sym'"));
}

void TestFichiersFormes::copyForm() {
    Bac bac;
    Etat etat;
    etat.FichierSerie = QStringLiteral("serie.exs");
    Geometrie(etat).forme = figure(4);
    // The series file does not exist yet; CopyForm creates it, and the figure lands at list index
    // 1, which is record 2.
    QVERIFY(CopyForm(etat, 2));
    QCOMPARE(Geometrie(etat).NumForme, 2);
    QCOMPARE(lireFichier(bac.chemin("serie.exs")).value(1), figure(4));
    etat.FichierSerie = QStringLiteral("dossier");
    QDir().mkpath(bac.chemin("dossier"));
    QVERIFY(!CopyForm(etat, 1));
    // A failed copy keeps the previous NumForme.
    QCOMPARE(Geometrie(etat).NumForme, 2);
    QCOMPARE(etat.status(), QStringLiteral("Erreur d'écriture du fichier 'dossier'"));
}

void TestFichiersFormes::compacter() {
    Bac bac;
    Etat etat;
    etat.FichierSerie = QStringLiteral("serie.exs");
    // figure(0) has no segments and is the only record expected to be removed.
    ecrireFichier(bac.chemin("serie.exs"), {figure(4), figure(0), figure(7)});
    Geometrie(etat).forme = figure(1);
    QVERIFY(CompacterSerie(etat));
    QCOMPARE(lireFichier(bac.chemin("serie.exs")), (QList<Forme>{figure(4), figure(7)}));
    QCOMPARE(QFileInfo(bac.chemin("serie.exs")).size(), 2200);
    // The shared buffer is not used, and no scratch file stays behind.
    QCOMPARE(Geometrie(etat).forme, figure(1));
    QCOMPARE(QDir(bac.dossier()).entryList({"*.tmp"}), QStringList());
}

void TestFichiersFormes::compacterEnErreurGardeLaSerie() {
    Bac bac;
    Etat etat;
    etat.FichierSerie = QStringLiteral("serie.exs");
    ecrireFichier(bac.chemin("serie.exs"), {figure(4), figure(0)});
    // With read and execute only, no new file can be created in the folder, including a scratch
    // file.
    QFile::setPermissions(bac.dossier(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A throwaway file probes the folder; if it opens, the permissions do not block writes.
    const bool bloque = !QFile(bac.chemin("essai")).open(QIODevice::WriteOnly);
    if (bloque) {
        QVERIFY(!CompacterSerie(etat));
        QCOMPARE(etat.status(), QStringLiteral("Erreur d'écriture du fichier 'serie.exs'"));
    }
    // Permissions are restored before QSKIP, because QSKIP returns at once and would otherwise
    // leave the folder locked.
    QFile::setPermissions(bac.dossier(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!bloque) QSKIP("The folder stays writable (running as root).");
    // The failed compaction must leave both records in place.
    QCOMPARE(lireFichier(bac.chemin("serie.exs")).size(), 2);
}

void TestFichiersFormes::nettoyer() {
    Bac bac;
    Etat etat;
    etat.FichierSerie = QStringLiteral("serie.exs");
    ecrireFichier(bac.chemin("serie.exs"),
                  {figure(3), figure(0), figure(2, 0), figure(5), figure(4, 0)});
    NettoyerSerie(etat);
    QCOMPARE(lireFichier(bac.chemin("serie.exs")), (QList<Forme>{figure(3), figure(5)}));
    // The buffer holds the last record read.
    QCOMPARE(Geometrie(etat).forme, figure(4, 0));
    QCOMPARE(QDir(bac.dossier()).entryList({"*.tmp"}), QStringList());
}

void TestFichiersFormes::cheminAbsoluOuRelatif() {
    Bac bac;
    Etat etat;
    QTemporaryDir ailleurs;
    // An absolute FichierSerie is used as given, outside the Bac's folder.
    etat.FichierSerie = ailleurs.filePath("loin.exs");
    Geometrie(etat).forme = figure(2);
    QVERIFY(EcrireSerie(etat, 1));
    QVERIFY(QFile::exists(ailleurs.filePath("loin.exs")));
    etat.FichierSerie = QStringLiteral("pres.exs");
    // A relative name resolves inside the Bac's folder.
    QVERIFY(EcrireSerie(etat, 1));
    QVERIFY(QFile::exists(bac.chemin("pres.exs")));
    // A Windows drive-letter path counts as complete and comes back unchanged.
    QCOMPARE(CheminComplet(QStringLiteral("C:\\Ecole\\serie.exs")),
             QStringLiteral("C:\\Ecole\\serie.exs"));
}

// Runs the tests with a core application object only, with no GUI.
QTEST_GUILESS_MAIN(TestFichiersFormes)
#include "tst_fichiers_formes.moc"
