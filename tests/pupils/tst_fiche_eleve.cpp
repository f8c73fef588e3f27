/*
 * Pins the byte layout of a 19452-byte pupil record by checking FicheEleve::encoder and
 * FicheEleve::decoder against a record built by hand. fixture lays out the bytes and ficheAttendue
 * holds the same record as fields. The tests check both directions, the cutting of text to its
 * field width, the zero-filling of short input and the zeroing of each result's unused byte.
 */
#include "core/FicheEleve.h"

#include <QtTest>

using namespace tv;

// The pupil record, checked against a record laid out by hand byte by byte.
class TestFicheEleve : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encodeOctetParOctet();
    void decodeOctetParOctet();
    void texteCoupeALaLargeur();
    void champJamaisRempliGardeSesZeros();
    void octetLibreDuResultatEcritAZero();
};

namespace {

// Overwrites octets.size() bytes at offset in place, so the record keeps its fixed size.
void poser(QByteArray& e, int offset, const QByteArray& octets) {
    e.replace(offset, octets.size(), octets);
}

QByteArray blancs(int n) {
    return QByteArray(n, ' ');
}

// Record of "Dupré Œdipe", class "CE1 €", a photo, DernierResultat 768, the
// first and the last result entries filled, non-zero unused bytes.
QByteArray fixture() {
    // Field offsets used below: state byte 0; surname 1 (32 bytes); first name 33 (32); class 65
    // (20); Libre1 85 (4); photo path 89 (128); DernierResultat 217 (2); 769 result entries of 25
    // bytes from 219; Libre2 at 219 + 769 × 25 = 19444 (8 bytes), ending at 19452.
    QByteArray e(19452, '\0');
    poser(e, 0, QByteArray("\x01", 1));
    // Text is padded with blanks up to its field width. Each accented letter takes one byte here,
    // so 5 characters plus 27 blanks fill the 32 bytes.
    poser(e, 1, QByteArray("Dupr\xe9") + blancs(27));
    poser(e, 33,
          QByteArray("\x8c"
                     "dipe") +
              blancs(27));
    poser(e, 65, QByteArray("CE1 \x80") + blancs(15));
    poser(e, 85, QByteArray("\x0a\x0b\x0c\x0d", 4));
    poser(e, 89, QByteArray("C:\\Photos\\a.jpg") + blancs(128 - 15));
    poser(e, 217, QByteArray("\x00\x03", 2)); // 768
    // entry 0: addition, mark 15, level 3, 258 cells, -2 errors, 5 operations,
    // Debut 1.0, Fin 2.5
    poser(e, 219,
          QByteArray("\x01\x0f\x03\x02\x01\xfe\xff\x00\x05"
                     "\x00\x00\x00\x00\x00\x00\xf0\x3f"
                     "\x00\x00\x00\x00\x00\x00\x04\x40",
                     25));
    // entry 768 at 219 + 768 * 25 = 19419: division, mark 20, level 2, 7 cells,
    // 0 errors, 1 operation, Debut -1.0, Fin 46369.75
    poser(e, 19419,
          QByteArray("\x04\x14\x02\x07\x00\x00\x00\x00\x01"
                     "\x00\x00\x00\x00\x00\x00\xf0\xbf"
                     "\x00\x00\x00\x00\x38\xa4\xe6\x40",
                     25));
    // Non-zero Libre2 bytes check that this tail is carried through the fields, not written as
    // zeros.
    poser(e, 19444, QByteArray("\x11\x12\x13\x14\x15\x16\x17\x18", 8));
    return e;
}

// The same record held as fields. Every result entry other than 0 and 768 stays at its default,
// which the fixture leaves as zero bytes.
FicheEleve ficheAttendue() {
    FicheEleve f;
    f.Etat = 1;
    f.Nom = "Dupré";
    f.Prenom = "Œdipe";
    f.Classe = "CE1 €";
    f.Libre1 = {0x0a, 0x0b, 0x0c, 0x0d};
    f.Photo = "C:\\Photos\\a.jpg";
    f.DernierResultat = 768;
    ResultatEleve& a = f.Resultats[0];
    a.Module = 1;
    a.Note = 15;
    a.Niveau = 3;
    a.NbSol = 258;
    a.NbErr = -2;
    a.NbOpe = 5;
    a.Debut = 1.0;
    a.Fin = 2.5;
    ResultatEleve& z = f.Resultats[768];
    z.Module = 4;
    z.Note = 20;
    z.Niveau = 2;
    z.NbSol = 7;
    z.NbErr = 0;
    z.NbOpe = 1;
    z.Debut = -1.0;
    z.Fin = 46369.75;
    f.Libre2 = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
    return f;
}

} // namespace

void TestFicheEleve::encodeOctetParOctet() {
    const QByteArray obtenu = ficheAttendue().encoder();
    const QByteArray attendu = fixture();
    QCOMPARE(obtenu.size(), 19452);
    // Compares byte by byte so that a failure names the first differing offset and both values,
    // not just a size or content mismatch.
    for (int i = 0; i < attendu.size(); ++i)
        if (obtenu.at(i) != attendu.at(i))
            QFAIL(qPrintable(QString("octet %1 : %2 au lieu de %3")
                                 .arg(i)
                                 .arg(quint8(obtenu.at(i)))
                                 .arg(quint8(attendu.at(i)))));
}

void TestFicheEleve::decodeOctetParOctet() {
    const FicheEleve f = FicheEleve::decoder(fixture());
    QCOMPARE(f.Etat, quint8(1));
    QCOMPARE(f.Nom, QString("Dupré"));
    QCOMPARE(f.Prenom, QString("Œdipe"));
    QCOMPARE(f.Classe, QString("CE1 €"));
    QCOMPARE(f.Photo, QString("C:\\Photos\\a.jpg"));
    QCOMPARE(f.DernierResultat, qint16(768));
    QCOMPARE(f.Resultats[0], ficheAttendue().Resultats[0]);
    QCOMPARE(f.Resultats[768], ficheAttendue().Resultats[768]);
    // An entry never filled decodes to a default entry.
    QCOMPARE(f.Resultats[1], ResultatEleve{});
    QVERIFY(f == ficheAttendue());
    QCOMPARE(f.encoder(), fixture());
}

void TestFicheEleve::texteCoupeALaLargeur() {
    FicheEleve f;
    // 40 characters go into a 32-byte field. The excess is dropped, not carried into the first
    // name at offset 33.
    f.Nom = QString(40, 'N');
    f.Prenom = "P";
    const QByteArray e = f.encoder();
    QCOMPARE(e.mid(1, 32), QByteArray(32, 'N'));
    QCOMPARE(e.at(33), 'P'); // the surname did not spill into the first name
    QCOMPARE(FicheEleve::decoder(e).Nom, QString(32, 'N'));
}

void TestFicheEleve::champJamaisRempliGardeSesZeros() {
    const FicheEleve f = FicheEleve::decoder(QByteArray(19452, '\0'));
    // An all-zero record keeps its photo path as 128 NUL characters rather than an empty string,
    // and so encodes back to all zeros.
    QCOMPARE(f.Photo.size(), 128);
    QCOMPARE(f.Photo.at(0), QChar(0));
    QCOMPARE(f.encoder(), QByteArray(19452, '\0'));
    // A short record is read as far as it goes, the rest as zeros.
    const FicheEleve court = FicheEleve::decoder(fixture().left(100));
    QCOMPARE(court.Nom, QString("Dupré"));
    QCOMPARE(court.DernierResultat, qint16(0));
}

void TestFicheEleve::octetLibreDuResultatEcritAZero() {
    FicheEleve f;
    f.Resultats[3].Libre = 0x55;
    // 219 + 3 × 25 + 7 = 301 is the unused byte of entry 3. It is written as zero whatever the
    // field holds.
    QCOMPARE(f.encoder().at(219 + 3 * 25 + 7), '\0');
}

QTEST_GUILESS_MAIN(TestFicheEleve)
#include "tst_fiche_eleve.moc"
