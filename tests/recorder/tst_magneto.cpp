/*
 * Exercises a recorder that appends fixed 151-byte records to a file. The record codec,
 * EnregMagneto::encoder and decoder, is checked byte by byte against a layout built here with
 * QDataStream. The per-Etat buffer returned by Magneto(etat) is then driven through
 * AjouterMagneto, EcrireMagneto, NbMagneto and LireMagneto against files in a test::Bac folder.
 * Each file test fills or resets the buffer, writes, then reads the file back raw or through
 * LireMagneto. This checks offsets, counts, zero padding after incomplete files, failures shown in
 * the Etat status, and which pupil's names go into a record.
 */
#include "Bac.h"
#include "core/Etat.h"
#include "platform/Champs.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace tv;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads as zero bytes.
QByteArray lireTout(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content of the file, creating it if needed; used to plant files of chosen
// lengths before the recorder opens them.
void ecrireTout(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// The record written by hand with QDataStream, independently of the codec.
QByteArray enregAttendu(quint8 module, quint8 action, quint8 ligne, quint8 taille, quint8 pos,
                        qint16 valeur, const std::array<double, 6>& ops, double date,
                        const QByteArray& nom, const QByteArray& prenom, const QByteArray& classe) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // Layout: five single bytes at offsets 0 to 4, a little-endian qint16 at 5, six doubles from
    // 7, the date at 55, then the names at 63, 95 and 127, for 151 bytes in all.
    s << module << action << ligne << taille << pos << valeur;
    for (double d : ops)
        s << d;
    s << date;
    // With its third argument true, leftJustified both pads with spaces and cuts to the width, so
    // each name field always has its exact size.
    b.append(nom.leftJustified(32, ' ', true));
    b.append(prenom.leftJustified(32, ' ', true));
    b.append(classe.leftJustified(24, ' ', true));
    return b;
}

} // namespace

// QtTest runs these slots in declaration order, and each _data slot feeds rows to the slot of the
// same name without the suffix.
class TestMagneto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty clock before and after each test keeps a clock installed by one test from reaching
    // later ones. troisAjoutsReluChampParChamp installs a lambda that captures its locals by
    // reference.
    void init() { definirHorlogeMagneto({}); }
    void cleanup() { definirHorlogeMagneto({}); }

    void codecOctetParOctet();
    void codecAllerRetour();
    void nomsCadres_data();
    void nomsCadres();
    void tailleEtValeur_data();
    void tailleEtValeur();
    void unSeulTamponParEtat();

    void premierAjoutCreeLeFichier();
    void troisAjoutsReluChampParChamp();
    void nombreArrondiPair_data();
    void nombreArrondiPair();
    void fichierIncompletJamaisEcrase_data();
    void fichierIncompletJamaisEcrase();
    void echecSignaleDansLaBarreDEtat_data();
    void echecSignaleDansLaBarreDEtat();
    void cheminAbsoluGarde();
    void lireMagneto();
    void ecritureCalculGardeLesAutresChamps();
    void nomsDeLEleveIdentifie_data();
    void nomsDeLEleveIdentifie();
};

void TestMagneto::codecOctetParOctet() {
    EnregMagneto e;
    e.Module = 3;
    e.Action = 1;
    e.nLigne = 2;
    e.nTaille = 4;
    e.Position = 9;
    e.Valeur = -2;
    e.Operande = {47, 36, 0.5, -1, 1e6, 2};
    e.DateHeure = 45000.25;
    e.Nom = "Dupont";
    e.Prenom = "Léa";
    e.Classe = "CE1";
    const QByteArray octets = e.encoder();
    // 5 bytes + 2 + 6 × 8 + 8 + 32 + 32 + 24 = 151.
    QCOMPARE(octets.size(), 151);
    // The literal is split so the escape stops at e9; written as one literal, \xe9a would be read
    // as a single longer hex escape. The codec is thus expected to store é as the one Latin-1 byte
    // 0xe9.
    QCOMPARE(octets, enregAttendu(3, 1, 2, 4, 9, -2, {47, 36, 0.5, -1, 1e6, 2}, 45000.25, "Dupont",
                                  "L\xe9"
                                  "a",
                                  "CE1"));
    // A few fields at their offsets, as a reader of the file sees them.
    QCOMPARE(quint8(octets[0]), quint8(3));
    QCOMPARE(quint8(octets[4]), quint8(9));
    // -2 as a qint16 is 0xfffe, stored low byte first.
    QCOMPARE(octets.mid(5, 2), QByteArray("\xfe\xff", 2));
    QCOMPARE(octets.mid(63, 6), QByteArray("Dupont"));
    // Prenom starts at 95, so the é of Léa sits at 96.
    QCOMPARE(quint8(octets[96]), quint8(0xe9));
    QCOMPARE(octets.mid(127, 3), QByteArray("CE1"));
    // Last byte of the 24-byte Classe field, still padding.
    QCOMPARE(octets.at(150), ' ');
}

void TestMagneto::codecAllerRetour() {
    EnregMagneto e;
    e.Module = 6;
    e.Action = 3;
    e.nLigne = 255;
    e.nTaille = 7;
    e.Valeur = 32767;
    e.Operande = {1.5, 2.25, -3, 4, 5, 6};
    e.DateHeure = 12345.678;
    // The decoded record equals e only because remplirEleve already stored the names padded to
    // their widths, as the size check on Prenom confirms.
    e.remplirEleve(FicheEleve{.Nom = "Martin", .Prenom = "Zoé", .Classe = "CM2"});
    const EnregMagneto relu = EnregMagneto::decoder(e.encoder());
    QCOMPARE(relu, e);
    QCOMPARE(relu.Prenom.size(), 32);
    // A short block decodes padded with zeros instead of reading past its end.
    const EnregMagneto court = EnregMagneto::decoder(e.encoder().left(10));
    QCOMPARE(court.Module, quint8(6));
    // Ten bytes cover the five byte fields, Valeur and three bytes of the first operand, so the
    // date at offset 55 comes back as zero.
    QCOMPARE(court.DateHeure, 0.0);
}

void TestMagneto::nomsCadres_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QByteArray>("octets"); // bytes 63 to 150
    const QByteArray b32(32, ' '), b24(24, ' ');
    QTest::newRow("prenom 5 lettres")
        << "Dupont"
        << "Alice"
        << "CE1"
        << QByteArray("Dupont" + QByteArray(26, ' ') + "Alice" + QByteArray(27, ' ') + "CE1" +
                      QByteArray(21, ' '));
    QTest::newRow("classe 20 caracteres")
        << "A"
        << "B"
        << "CE2 de Madame Durand"
        << QByteArray("A" + QByteArray(31, ' ') + "B" + QByteArray(31, ' ') +
                      "CE2 de Madame Durand" + QByteArray(4, ' '));
    // Outer blanks are trimmed before padding: "  Petit " becomes Petit followed by 27 spaces.
    QTest::newRow("blancs exterieurs retires")
        << "  Petit "
        << " Paul"
        << " CP  "
        << QByteArray("Petit" + QByteArray(27, ' ') + "Paul" + QByteArray(28, ' ') + "CP" +
                      QByteArray(22, ' '));
    // Over-long fields are cut to 32, 32 and 24 bytes, leaving no padding.
    QTest::newRow("trop long coupe")
        << QString(40, 'N') << QString(33, 'p') << QString(30, 'c')
        << QByteArray(QByteArray(32, 'N') + QByteArray(32, 'p') + QByteArray(24, 'c'));
    QTest::newRow("vide") << ""
                          << ""
                          << "" << QByteArray(b32 + b32 + b24);
}

void TestMagneto::nomsCadres() {
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QString, classe);
    QFETCH(QByteArray, octets);
    FicheEleve f;
    f.Nom = nom;
    f.Prenom = prenom;
    f.Classe = classe;
    EnregMagneto e;
    e.remplirEleve(f);
    // Only the name fields are compared, from offset 63 to the end.
    QCOMPARE(e.encoder().mid(63), octets);
}

void TestMagneto::tailleEtValeur_data() {
    QTest::addColumn<double>("valeurMax");
    QTest::addColumn<int>("taille");
    QTest::addColumn<double>("relue");
    // tailleValeur gives one more than the digit count of the maximum, so 99 gives 3.
    // valeurDeTaille gives ten to the power taille − 1 with a ceiling of 10000, so 6 and 9 both
    // give 10000, while 0 and 1 map to themselves.
    QTest::newRow("9") << 9.0 << 2 << 10.0;
    QTest::newRow("99") << 99.0 << 3 << 100.0;
    QTest::newRow("999") << 999.0 << 4 << 1000.0;
    QTest::newRow("9999") << 9999.0 << 5 << 10000.0;
    QTest::newRow("99999") << 99999.0 << 6 << 10000.0;
    QTest::newRow("1 (imposed 45 + 7)") << 1.0 << 2 << 10.0;
    // A maximum of 0 still gets size 2, the same as 9.
    QTest::newRow("0") << 0.0 << 2 << 10.0;
}

void TestMagneto::tailleEtValeur() {
    QFETCH(double, valeurMax);
    QFETCH(int, taille);
    QFETCH(double, relue);
    QCOMPARE(tailleValeur(valeurMax), taille);
    QCOMPARE(valeurDeTaille(taille), relue);
    QCOMPARE(valeurDeTaille(1), 1.0);
    QCOMPARE(valeurDeTaille(0), 0.0);
    QCOMPARE(valeurDeTaille(9), 10000.0);
}

void TestMagneto::unSeulTamponParEtat() {
    Etat a, b;
    // Magneto returns a reference to a buffer owned by each Etat: the same object on every call
    // for one Etat, and a separate zeroed one for another.
    Magneto(a).Module = 4;
    QCOMPARE(&Magneto(a), &Magneto(a));
    QVERIFY(&Magneto(a) != &Magneto(b));
    QCOMPARE(Magneto(a).Module, quint8(4));
    QCOMPARE(Magneto(b).Module, quint8(0));
}

void TestMagneto::premierAjoutCreeLeFichier() {
    test::Bac bac;
    Etat etat;
    // bac.chemin resolves a name inside the test folder, where the default Magneto.mag is expected
    // to land.
    QVERIFY(!QFile::exists(bac.chemin("Magneto.mag")));
    QCOMPARE(NbMagneto(etat), 0);
    // With no file both the count and a count-only read give 0 instead of failing.
    QCOMPARE(LireMagneto(etat, 0), 0);
    Magneto(etat).Module = 1;
    Magneto(etat).Action = 3;
    QVERIFY(AjouterMagneto(etat));
    const QByteArray octets = lireTout(bac.chemin("Magneto.mag"));
    QCOMPARE(octets.size(), 151);
    // The file holds exactly the encoded buffer, and a successful append leaves the status empty.
    QCOMPARE(octets, Magneto(etat).encoder());
    QCOMPARE(NbMagneto(etat), 1);
    QVERIFY(etat.status().isEmpty());
}

void TestMagneto::troisAjoutsReluChampParChamp() {
    test::Bac bac;
    Etat etat;
    etat.ficheCourante.Nom = "Durand";
    etat.ficheCourante.Prenom = "Alice";
    etat.ficheCourante.Classe = "CE2 de Madame Durand";
    const QDateTime t0(QDate(2024, 3, 4), QTime(9, 15, 0));
    int tic = 0;
    // Each clock call returns t0 plus 75 s times the call index. Because tic++ increments after
    // use, the records get t0, t0 + 75 s and t0 + 150 s.
    definirHorlogeMagneto([&] { return t0.addSecs(75 * tic++); });

    // No position or valeur is given here, so both are recorded as 0.
    QVERIFY(EcrireMagneto(
        etat,
        {.module = 1, .action = 3, .nombreLignes = 2, .valeurMax = 99, .operandes = {45, 7}}));
    QVERIFY(EcrireMagneto(etat, {.module = 1,
                                 .action = 1,
                                 .nombreLignes = 2,
                                 .valeurMax = 99,
                                 .operandes = {45, 7},
                                 .position = 10,
                                 .valeur = 2}));
    QVERIFY(EcrireMagneto(etat, {.module = 1,
                                 .action = 1,
                                 .nombreLignes = 2,
                                 .valeurMax = 99,
                                 .operandes = {45, 7},
                                 .position = 9,
                                 .valeur = 5}));
    // 3 × 151 = 453.
    QCOMPARE(QFileInfo(bac.chemin("Magneto.mag")).size(), qint64(453));
    QCOMPARE(LireMagneto(etat, 0), 3);

    struct Attendu {
        int action, position, valeur;
    };
    const Attendu attendus[] = {{3, 0, 0}, {1, 10, 2}, {1, 9, 5}};
    double precedente = 0;
    for (int n = 1; n <= 3; ++n) {
        // Clearing the buffer before each read proves the fields come from the file and not from
        // the last write.
        Magneto(etat) = EnregMagneto{};
        QCOMPARE(LireMagneto(etat, n), 3);
        const EnregMagneto& m = Magneto(etat);
        QCOMPARE(m.Module, quint8(1));
        QCOMPARE(int(m.Action), attendus[n - 1].action);
        QCOMPARE(int(m.Position), attendus[n - 1].position);
        QCOMPARE(int(m.Valeur), attendus[n - 1].valeur);
        QCOMPARE(m.nLigne, quint8(2));
        // A valeurMax of 99 gives size 3.
        QCOMPARE(m.nTaille, quint8(3));
        QCOMPARE(m.Operande[0], 45.0);
        QCOMPARE(m.Operande[1], 7.0);
        QCOMPARE(m.Nom, QString("Durand").leftJustified(32));
        QCOMPARE(m.Prenom, QString("Alice").leftJustified(32));
        QCOMPARE(m.Classe, QString("CE2 de Madame Durand    "));
        // depuisJours turns the stored day count back into a time; exact equality shows no loss at
        // the level of seconds.
        QCOMPARE(depuisJours(m.DateHeure), t0.addSecs(75 * (n - 1)));
        QVERIFY(m.DateHeure > precedente);
        precedente = m.DateHeure;
    }
}

void TestMagneto::nombreArrondiPair_data() {
    QTest::addColumn<int>("longueur");
    QTest::addColumn<int>("nombre");
    QTest::newRow("vide") << 0 << 0;
    // The count is the file length over 151 rounded to nearest: 75/151 ≈ 0.497 gives 0, 76/151 ≈
    // 0.503 gives 1, 528 gives 3.497 and so 3, and 529 gives 3.503 and so 4.
    QTest::newRow("75 octets") << 75 << 0;
    QTest::newRow("76 octets") << 76 << 1;
    QTest::newRow("453") << 453 << 3;
    QTest::newRow("453 + 75") << 528 << 3;
    QTest::newRow("453 + 76") << 529 << 4;
}

void TestMagneto::nombreArrondiPair() {
    QFETCH(int, longueur);
    QFETCH(int, nombre);
    test::Bac bac;
    Etat etat;
    // Only the length matters; the content is arbitrary.
    ecrireTout(bac.chemin("Magneto.mag"), QByteArray(longueur, 'x'));
    QCOMPARE(NbMagneto(etat), nombre);
    QCOMPARE(LireMagneto(etat, 0), nombre);
}

void TestMagneto::fichierIncompletJamaisEcrase_data() {
    QTest::addColumn<int>("longueur");
    QTest::addColumn<int>("debutNouveau");
    // A new record starts at the old length rounded up to a multiple of 151. 160 and 300 both give
    // 302, whichever way their tail was counted; 1 gives 151, and 302 stays 302.
    QTest::newRow("une fin courte comptee pour rien") << 151 + 9 << 302;
    QTest::newRow("une fin longue comptee pour un") << 151 + 149 << 302;
    QTest::newRow("un seul octet") << 1 << 151;
    QTest::newRow("juste") << 302 << 302;
}

void TestMagneto::fichierIncompletJamaisEcrase() {
    QFETCH(int, longueur);
    QFETCH(int, debutNouveau);
    test::Bac bac;
    Etat etat;
    QByteArray ancien(longueur, '\0');
    // A cycling alphabet rather than zeros makes any moved or overwritten old byte stand apart
    // from the zero padding.
    for (int i = 0; i < longueur; ++i)
        ancien[i] = char('a' + i % 26);
    ecrireTout(bac.chemin("Magneto.mag"), ancien);
    Magneto(etat).Module = 2;
    QVERIFY(AjouterMagneto(etat));
    const QByteArray octets = lireTout(bac.chemin("Magneto.mag"));
    QCOMPARE(octets.size(), debutNouveau + 151);
    QCOMPARE(octets.left(longueur), ancien);
    // The gap between the old end and the new record is filled with zeros.
    QCOMPARE(octets.mid(longueur, debutNouveau - longueur),
             QByteArray(debutNouveau - longueur, '\0'));
    QCOMPARE(octets.mid(debutNouveau), Magneto(etat).encoder());
    // The new record is the last one counted and reads back whole.
    const int n = NbMagneto(etat);
    // 302/151 + 1 = 3: once the file length is an exact multiple of 151, the count lands on the
    // new record.
    QCOMPARE(n, debutNouveau / 151 + 1);
    Magneto(etat) = EnregMagneto{};
    LireMagneto(etat, n);
    QCOMPARE(Magneto(etat).Module, quint8(2));
}

void TestMagneto::echecSignaleDansLaBarreDEtat_data() {
    QTest::addColumn<QString>("fichier");
    QTest::newRow("dossier a la place du fichier") << "Magneto.mag";
    // The parent folders are not created, so the open fails.
    QTest::newRow("dossier introuvable") << "absent/sous/Magneto.mag";
}

void TestMagneto::echecSignaleDansLaBarreDEtat() {
    QFETCH(QString, fichier);
    test::Bac bac;
    Etat etat;
    etat.FichierMagneto = fichier;
    // A directory under the file's name makes the open fail.
    if (fichier == "Magneto.mag")
        QVERIFY(QDir(bac.dossier()).mkdir("Magneto.mag")); // unwritable even as root
    QSignalSpy annonces(&etat, &Etat::statusChanged);
    QVERIFY(!AjouterMagneto(etat));
    // The message quotes FichierMagneto as it was set, not the resolved path, and statusChanged
    // fires once for the failure.
    QCOMPARE(etat.status(), "Erreur d'écriture sur '" + fichier + "'");
    QCOMPARE(annonces.size(), 1);
    // EcrireMagneto fails the same way, and nothing gets counted.
    QVERIFY(!EcrireMagneto(etat, {.module = 1, .action = 1}));
    QCOMPARE(NbMagneto(etat), 0);
}

void TestMagneto::cheminAbsoluGarde() {
    test::Bac bac;
    Etat etat;
    QVERIFY(QDir(bac.dossier()).mkdir("ailleurs"));
    etat.FichierMagneto = bac.chemin("ailleurs/travail.mag");
    // An absolute FichierMagneto is used as is; a relative one is resolved inside the test folder.
    QCOMPARE(cheminMagneto(etat), etat.FichierMagneto);
    QVERIFY(AjouterMagneto(etat));
    QCOMPARE(QFileInfo(bac.chemin("ailleurs/travail.mag")).size(), qint64(151));
    QVERIFY(!QFile::exists(bac.chemin("Magneto.mag")));
    etat.FichierMagneto = "Magneto.mag";
    QCOMPARE(cheminMagneto(etat), bac.chemin("Magneto.mag"));
}

void TestMagneto::lireMagneto() {
    test::Bac bac;
    Etat etat;
    for (int i = 1; i <= 2; ++i) {
        // Each record gets its own Position, so reads of records 1 and 2 can be told apart.
        Magneto(etat).Position = quint8(i);
        QVERIFY(AjouterMagneto(etat));
    }
    Magneto(etat).Position = 77;
    QCOMPARE(LireMagneto(etat, 0), 2);
    QCOMPARE(Magneto(etat).Position, quint8(77)); // a count alone keeps the buffer
    // Records are numbered from 1, and LireMagneto returns the count whatever n is.
    QCOMPARE(LireMagneto(etat, 1), 2);
    QCOMPARE(Magneto(etat).Position, quint8(1));
    QCOMPARE(LireMagneto(etat, 3), 2); // beyond the end: buffer kept
    QCOMPARE(Magneto(etat).Position, quint8(1));
    QCOMPARE(LireMagneto(etat, 2), 2);
    QCOMPARE(Magneto(etat).Position, quint8(2));
}

void TestMagneto::ecritureCalculGardeLesAutresChamps() {
    test::Bac bac;
    Etat etat;
    // m refers to the shared buffer, so it shows what EcrireMagneto placed there before appending.
    EnregMagneto& m = Magneto(etat);
    m.Operande = {9, 9, 9, 9, 9, 9};
    QVERIFY(EcrireMagneto(etat, {.module = 4,
                                 .action = 1,
                                 .nombreLignes = 3,
                                 .valeurMax = 999,
                                 .operandes = {7, 151},
                                 .position = 2,
                                 .valeur = 0,
                                 .rang = 2}));
    QCOMPARE(m.Module, quint8(4));
    QCOMPARE(m.nLigne, quint8(3));
    // A valeurMax of 999 gives size 4.
    QCOMPARE(m.nTaille, quint8(4));
    // The two operands replace the first two slots, the untouched slots keep 9, and rang 2 lands
    // in the sixth.
    QCOMPARE(m.Operande, (std::array<double, 6>{7, 151, 9, 9, 9, 2}));
    // Without a row the sixth operand is kept, and byte fields stay in range.
    QVERIFY(EcrireMagneto(etat, {.module = 1,
                                 .action = 3,
                                 .nombreLignes = 5,
                                 .valeurMax = 99999,
                                 .operandes = {1, 2, 3, 4, 5},
                                 .position = 300}));
    QCOMPARE(m.Operande, (std::array<double, 6>{1, 2, 3, 4, 5, 2}));
    // A valeurMax of 99999 gives size 6.
    QCOMPARE(m.nTaille, quint8(6));
    // Position 300 is clamped to 255 so that it fits its byte.
    QCOMPARE(m.Position, quint8(255));
    // Reading the second record back shows the file got the same fifth operand as the buffer.
    LireMagneto(etat, 2);
    QCOMPARE(Magneto(etat).Operande[4], 5.0);
}

void TestMagneto::nomsDeLEleveIdentifie_data() {
    QTest::addColumn<int>("identifie");   // number given to definirEleveCourant, -1 for none
    QTest::addColumn<bool>("noteRangee"); // EleveCourant back to -1 after the result
    QTest::addColumn<QString>("nom");
    QTest::newRow("évalué") << 1 << false << "Martin";
    QTest::newRow("évalué, note rangée") << 1 << true << "Martin";
    QTest::newRow("identifié sans évaluation") << 0 << false << "Martin";
    QTest::newRow("personne") << -1 << false << "";
}

// The records name the identified pupil, whatever a list read meanwhile into
// the shared pupil buffer.
void TestMagneto::nomsDeLEleveIdentifie() {
    QFETCH(int, identifie);
    QFETCH(bool, noteRangee);
    QFETCH(QString, nom);
    test::Bac bac;
    Etat etat;
    // Two pupils go into the list, Martin first and Bernard second.
    NouvelleFiche(etat.myEleve, "Martin", "Léa", "CE1", "");
    QVERIFY(AjouterEleve(etat));
    NouvelleFiche(etat.myEleve, "Bernard", "Hugo", "CM2", "");
    QVERIFY(AjouterEleve(etat));
    if (identifie >= 0) {
        QVERIFY(LireEleve(etat, 1));
        // Martin is loaded when definirEleveCourant is called; the records must keep his names
        // even when 0 is passed or EleveCourant is later reset to −1.
        etat.definirEleveCourant(identifie);
    }
    if (noteRangee) etat.EleveCourant = -1;
    // A list walks through the class and leaves the last pupil in the buffer.
    QVERIFY(LireEleve(etat, 1));
    QVERIFY(LireEleve(etat, 2));
    QCOMPARE(etat.myEleve.Nom.trimmed(), QString("Bernard"));

    // Neither call passes names, so they come from the Etat.
    QVERIFY(EcrireMagneto(etat, {.module = 1, .action = 3, .operandes = {4, 5}}));
    QVERIFY(EcrireMagneto(etat, {.module = 1, .action = 1, .position = 9, .valeur = 9}));
    for (int n = 1; n <= 2; ++n) {
        QCOMPARE(LireMagneto(etat, n), 2);
        QCOMPARE(Magneto(etat).Nom, nom.leftJustified(32));
        // With no pupil identified, all three name fields are blank padding.
        QCOMPARE(Magneto(etat).Prenom, QString(nom.isEmpty() ? "" : "Léa").leftJustified(32));
        QCOMPARE(Magneto(etat).Classe, QString(nom.isEmpty() ? "" : "CE1").leftJustified(24));
    }
}

// Runs the tests without a GUI application; the moc include supplies the Q_OBJECT code for the
// class defined in this file.
QTEST_GUILESS_MAIN(TestMagneto)
#include "tst_magneto.moc"
