#include "Bac.h"
#include "core/Etat.h"
#include "pupils/model/FichierEleves.h"
#include "pupils/model/Historique.h"

#include <QDataStream>
#include <QFile>
#include <QtTest>

using namespace tv;

namespace {

OperationHistorique operation(quint64 eleve, int module, QList<quint32> operandes,
                              QList<CaseFausse> fausses = {}, int secondes = 0) {
    OperationHistorique o;
    o.eleve = eleve;
    o.quand = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0), Qt::UTC).addSecs(secondes);
    o.duree = 42;
    o.module = module;
    o.niveau = 2;
    o.valeurMax = 99;
    o.operandes = std::move(operandes);
    o.cases = 3;
    o.fausses = std::move(fausses);
    return o;
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// A record built by hand from the layout the header describes, with a
// trailing block of `extra` bytes a later version might add.
QByteArray enregistrementALaMain(quint8 version, const QByteArray& extra) {
    QByteArray corps;
    QDataStream s(&corps, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    const quint16 taille = quint16(27 + 2 * 4 + 5 + extra.size() + 2);
    s << quint8(0xA7) << version << taille << quint64(0x1234) // pupil
      << quint32(86400 * 365)                                 // 31 December 2000
      << quint16(17) << quint8(1) << quint8(2) << quint32(99) << quint8(2) << quint8(3) << quint8(1)
      << quint32(47) << quint32(38) // 47 + 38
      << quint8(0) << quint8(9) << quint8(7) << quint8(8) << quint8(1);
    corps.append(extra);
    QByteArray somme(2, '\0');
    const quint16 c = qChecksum(corps, Qt::ChecksumIso3309);
    somme[0] = char(c & 0xff);
    somme[1] = char(c >> 8);
    return corps + somme;
}

} // namespace

class TestHistorique : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ecritEtRelit();
    void formatALaMain_data();
    void formatALaMain();
    void dernierEnregistrementCoupe();
    void enregistrementAbimeAuMilieu();
    void petit();
    void identite();
    void suppressionDeLEleve();
};

void TestHistorique::ecritEtRelit() {
    test::Bac bac;
    Etat etat;
    const QList<OperationHistorique> ecrites{
        operation(7, 1, {47, 38}, {{CaseFausse::Resultat, 9, 7, 8, CodeProcedure::RetenueOubliee}}),
        operation(8, 3, {123, 7}, {}, 60),
        operation(7, 4, {6, 125},
                  {{CaseFausse::Quotient, 0, 2, 1, CodeProcedure::QuotientPlusUn},
                   {CaseFausse::Inter, 9, 3, 4, CodeProcedure::Aucune}},
                  120),
        operation(9, 5, {3}, {{CaseFausse::Segment, 2, 0, 0, CodeProcedure::Aucune}}, 180),
    };
    for (const auto& o : ecrites)
        QVERIFY(ajouterHistorique(etat, o));
    QCOMPARE(cheminHistorique(etat), bac.chemin("Eleves.hist"));
    const LectureHistorique lu = lireHistorique(cheminHistorique(etat));
    QCOMPARE(lu.ignores, 0);
    QCOMPARE(lu.operations, ecrites);
    // The lock is released: no lock file is left beside it.
    QVERIFY(!QFile::exists(bac.chemin("Eleves.hist.lock")));
}

void TestHistorique::formatALaMain_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("extra");
    QTest::newRow("version 1") << 1 << QByteArray();
    QTest::newRow("version suivante, champs en plus") << 2 << QByteArray("\x05\x06\x07\x08", 4);
}

// Records written by this version and by a later one that adds fields: the
// known fields read the same.
void TestHistorique::formatALaMain() {
    QFETCH(int, version);
    QFETCH(QByteArray, extra);
    const QByteArray octets = enregistrementALaMain(quint8(version), extra);
    const LectureHistorique lu = decoderHistorique(octets + octets);
    QCOMPARE(lu.ignores, 0);
    QCOMPARE(lu.operations.size(), 2);
    const OperationHistorique& o = lu.operations.first();
    QCOMPARE(o.eleve, quint64(0x1234));
    QCOMPARE(o.quand, QDateTime(QDate(2000, 12, 31), QTime(0, 0), Qt::UTC));
    QCOMPARE(o.duree, 17);
    QCOMPARE(o.module, 1);
    QCOMPARE(o.niveau, 2);
    QCOMPARE(o.valeurMax, quint32(99));
    QCOMPARE(o.operandes, QList<quint32>({47, 38}));
    QCOMPARE(o.cases, 3);
    QCOMPARE(o.fausses,
             QList<CaseFausse>({{CaseFausse::Resultat, 9, 7, 8, CodeProcedure::RetenueOubliee}}));
    if (version == 1) QCOMPARE(encoderHistorique(o), octets);
}

// A kill in the middle of an append leaves any prefix of the last record:
// every one of them reads as the records before it, and the next append is
// read after it.
void TestHistorique::dernierEnregistrementCoupe() {
    test::Bac bac;
    Etat etat;
    const auto a = operation(1, 1, {12, 34}), b = operation(2, 2, {503, 178}, {}, 5);
    const auto c =
        operation(3, 3, {78, 7}, {{CaseFausse::Resultat, 9, 4, 6, CodeProcedure::Aucune}}, 9);
    const QByteArray deux = encoderHistorique(a) + encoderHistorique(b);
    const QByteArray dernier = encoderHistorique(c);
    for (int coupe = 1; coupe < dernier.size(); ++coupe) {
        ecrire(cheminHistorique(etat), deux + dernier.left(coupe));
        LectureHistorique lu = lireHistorique(cheminHistorique(etat));
        QCOMPARE(lu.operations, QList<OperationHistorique>({a, b}));
        QCOMPARE(lu.ignores, 1);
        QVERIFY(ajouterHistorique(etat, c));
        lu = lireHistorique(cheminHistorique(etat));
        QCOMPARE(lu.operations, QList<OperationHistorique>({a, b, c}));
    }
}

void TestHistorique::enregistrementAbimeAuMilieu() {
    const auto a = operation(1, 1, {12, 34}), b = operation(2, 1, {55, 66}, {}, 5),
               c = operation(3, 1, {7, 8}, {}, 9);
    QByteArray octets = encoderHistorique(a) + encoderHistorique(b) + encoderHistorique(c);
    octets[int(encoderHistorique(a).size()) + 30] ^= 0x10; // one bit of b's first operand
    const LectureHistorique lu = decoderHistorique(octets);
    QCOMPARE(lu.operations, QList<OperationHistorique>({a, c}));
    QCOMPARE(lu.ignores, 1);
    // Garbage before a whole record.
    QCOMPARE(decoderHistorique(QByteArray("\xA7\x01\xff", 3) + encoderHistorique(c)).operations,
             QList<OperationHistorique>({c}));
}

// A year of a class of 30 (about 110,000 operations, one wrong digit in four)
// fits in a few megabytes.
void TestHistorique::petit() {
    qint64 total = 0;
    for (int i = 0; i < 110000; ++i) {
        QList<CaseFausse> f;
        if (i % 4 == 0) f << CaseFausse{CaseFausse::Resultat, 9, 1, 2, CodeProcedure::Aucune};
        total += encoderHistorique(operation(quint64(i % 30 + 1), 1 + i % 4, {4567, 89}, f)).size();
    }
    QVERIFY2(total < 5 * 1024 * 1024, qPrintable(QString::number(total)));
}

void TestHistorique::identite() {
    FicheEleve a, b;
    NouvelleFiche(a, "Martin", "Léa", "CP", "");
    NouvelleFiche(b, "Martin", "Léa", "CP", "");
    // Homonyms in the same class are two pupils.
    QVERIFY(identifiantEleve(a) != identifiantEleve(b));
    // A change of names or class keeps the identity.
    const quint64 id = identifiantEleve(a);
    a.Classe = "CE1";
    a.Nom = "Martin-Durand";
    QCOMPARE(identifiantEleve(a), id);
    QVERIFY(identifiantEleve(a) != 0);
    // The identifier survives the record's bytes.
    QCOMPARE(identifiantEleve(FicheEleve::decoder(a.encoder())), id);
    // A record written before identifiers: known by its names and class.
    FicheEleve ancien, ancienAilleurs, ancienMeme;
    ancien.Nom = ancienMeme.Nom = ancienAilleurs.Nom = "Petit";
    ancien.Prenom = ancienMeme.Prenom = ancienAilleurs.Prenom = "Tom";
    ancien.Classe = ancienMeme.Classe = "CE1";
    ancienAilleurs.Classe = "CE2";
    QCOMPARE(identifiantEleve(ancien), identifiantEleve(ancienMeme));
    QVERIFY(identifiantEleve(ancien) != identifiantEleve(ancienAilleurs));
    QVERIFY(identifiantEleve(ancien) != identifiantEleve(a));
}

// A deleted pupil's history goes with him; his homonym's stays.
void TestHistorique::suppressionDeLEleve() {
    test::Bac bac;
    Etat etat;
    QList<FicheEleve> fiches;
    for (const char* classe : {"CP", "CE2"}) {
        NouvelleFiche(etat.myEleve, "Martin", "Léa", classe, "");
        QVERIFY(AjouterEleve(etat));
        fiches << etat.myEleve;
    }
    const quint64 cp = identifiantEleve(fiches[0]), ce2 = identifiantEleve(fiches[1]);
    for (int i = 0; i < 6; ++i)
        QVERIFY(ajouterHistorique(etat, operation(i % 2 ? cp : ce2, 1, {quint32(i), 3}, {}, i)));
    QVERIFY(SupprimerEleve(etat, 1, 0, &fiches[0]));
    const LectureHistorique lu = lireHistorique(cheminHistorique(etat));
    QCOMPARE(lu.operations.size(), 3);
    for (const auto& o : lu.operations)
        QCOMPARE(o.eleve, ce2);
    // Deleting the other one leaves an empty history.
    QVERIFY(SupprimerEleve(etat, 1, 0, &fiches[1]));
    QVERIFY(lireHistorique(cheminHistorique(etat)).operations.isEmpty());
    QVERIFY(contenu(cheminHistorique(etat)).isEmpty());
}

QTEST_GUILESS_MAIN(TestHistorique)
#include "tst_historique.moc"
