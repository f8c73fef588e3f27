/*
 * Feeds ProfilErreurs recorded sessions built with enreg and seance, as raw bytes or as files in a
 * Bac folder, and checks what it reports. The checks cover counts per pupil and module, the wrong
 * digits and their rows, how a 0 is told apart from an erasure, and how damaged bytes are counted
 * and reported. They also cover the semicolon export, reading by blocks, and when a faulty
 * procedure is named. Records are 151 bytes long, so a damaged file is built by cutting or
 * overwriting at multiples of 151.
 */
#include "tst_profil_outils.h"

#include "Bac.h"
#include "diagnostic/ProfilErreurs.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtTest>

using namespace tv;
using namespace tv::test;

class TestProfilErreurs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seanceGroupee();
    void ligneDesCases();
    void zeroOuEffacement_data();
    void zeroOuEffacement();
    void fichierAbime_data();
    void fichierAbime();
    void exportPointVirgule();
    void fichierAbsentOuIllisible();
    void lectureParBlocs();
    void proceduresEtSuites();
    void procedureEtRetenues_data();
    void procedureEtRetenues();
};

// The session has 14 records, of which 10 are answers and 5 are wrong digits: 3 for Alice, one in
// each of modules 1 to 3, and 2 for Bob in module 4.
void TestProfilErreurs::seanceGroupee() {
    ProfilErreurs p;
    p.lireOctets(seance());
    QCOMPARE(p.enregistrements(), 14);
    QCOMPARE(p.reponses(), 10);
    QCOMPARE(p.avertissement(), QString());
    QCOMPARE(p.eleves(), (QStringList{"Alice Durand", "Bob Martin"}));

    const auto a = p.compte("Alice Durand");
    QCOMPARE(a.keys(), (QList<int>{1, 2, 3}));
    QCOMPARE(a[1], (QMap<CauseErreur, int>{{CauseErreur::RetenueOubliee, 1}}));
    QCOMPARE(a[2], (QMap<CauseErreur, int>{{CauseErreur::PlusPetitDuPlusGrand, 1}}));
    QCOMPARE(a[3], (QMap<CauseErreur, int>{{CauseErreur::DecalageOublie, 1}}));
    QCOMPARE(p.compte("Bob Martin")[4],
             (QMap<CauseErreur, int>{{CauseErreur::QuotientTropGrand, 2}}));

    // There is one table row per pupil, module and cause, so Alice's three rows come before Bob's
    // single row with a count of 2.
    const QList<LigneProfil> t = p.tableau();
    QCOMPARE(t.size(), 4);
    QCOMPARE(t[0].eleve, QStringLiteral("Alice Durand"));
    QCOMPARE(t[0].classe, QStringLiteral("CE2"));
    QCOMPARE(t[3].eleve, QStringLiteral("Bob Martin"));
    QCOMPARE(t[3].module, 4);
    QCOMPARE(t[3].nombre, 2);

    // Alice's first error is the 7 written in cell 9 of 47 + 38, where 8 was expected once the
    // carry from 7 + 8 is added.
    const auto e = p.erreursDe("Alice Durand");
    QCOMPARE(e.size(), 3);
    QCOMPARE(e[0].chiffre, 7);
    QCOMPARE(e[0].attendu, 8);
    QCOMPARE(e[0].index, 9);
    QCOMPARE(ProfilErreurs::texteOperation(e[0].operation), QStringLiteral("47 + 38"));
    QCOMPARE(ProfilErreurs::texteOperation(p.erreursDe("Bob Martin")[0].operation),
             QStringLiteral("1053 : 9"));
}

// The row of the wrong cell as the board shows it, the wrong digit in its place.
void TestProfilErreurs::ligneDesCases() {
    ProfilErreurs p;
    p.lireOctets(seance());
    const auto a = p.erreursDe("Alice Durand");
    // Brackets mark the wrong digit within its row: in the addition, cell 9 holds the 7 and the
    // units cell the 5.
    const auto addition = ProfilErreurs::ligneCases(a[0]);
    QCOMPARE(addition.libelle, QStringLiteral("Résultat"));
    QCOMPARE(addition.avant + "[" + addition.chiffre + "]" + addition.apres,
             QStringLiteral("[7]5"));
    const auto multi = ProfilErreurs::ligneCases(a[2]);
    QCOMPARE(multi.libelle, QStringLiteral("Ligne 2"));
    QCOMPARE(multi.avant + "[" + multi.chiffre + "]" + multi.apres, QStringLiteral("14[4]"));
    const auto div = ProfilErreurs::ligneCases(p.erreursDe("Bob Martin")[0]);
    QCOMPARE(div.libelle, QStringLiteral("Quotient"));
    QCOMPARE(div.avant + "[" + div.chiffre + "]" + div.apres, QStringLiteral("11[8]"));
}

// The file writes "C" and "P" as 0: a 0 on a cell that already took a drop in
// the same operation is taken for an erasure, a 0 on a fresh cell for a wrong 0.
void TestProfilErreurs::zeroOuEffacement_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<int>("ambigus");
    const QByteArray pose = enreg(alice, 1, 3, 2, 3, 0, 0, {47, 38});
    const QByteArray sept = enreg(alice, 1, 1, 2, 3, 9, 7, {47, 38});
    const QByteArray zero = enreg(alice, 1, 1, 2, 3, 9, 0, {47, 38});
    const QByteArray huit = enreg(alice, 1, 1, 2, 3, 9, 8, {47, 38});
    // Trace: after the pose, the 7 in cell 9 is wrong, the 0 on the same cell is counted as one
    // doubtful erasure, and the 8 is right, giving 1 error and 1 doubt.
    QTest::newRow("erased after a wrong digit") << pose + sept + zero + huit << 1 << 1;
    QTest::newRow("erased after the right digit") << pose + huit + zero + huit << 0 << 1;
    QTest::newRow("0 on a fresh cell") << pose + zero + huit << 1 << 0;
    // A second pose starts a new operation, so the later 0 falls on a fresh cell: the 7 and the 0
    // make 2 errors.
    QTest::newRow("0 in the next operation") << pose + sept + huit + pose + zero << 2 << 0;
    // Cell 10 has taken no drop yet, so its 0 counts as a wrong units digit next to the 7 in cell
    // 9.
    QTest::newRow("0 in another cell")
        << pose + sept + enreg(alice, 1, 1, 2, 3, 10, 0, {47, 38}) << 2 << 0;
    // An erase recorded as such (10, a value no digit has): never an error,
    // never a doubt, on a fresh cell or after a digit.
    const QByteArray efface = enreg(alice, 1, 1, 2, 3, 9, 10, {47, 38});
    QTest::newRow("erase on a fresh cell") << pose + efface + huit << 0 << 0;
    QTest::newRow("erase after a wrong digit") << pose + sept + efface + huit << 1 << 0;
    QTest::newRow("erase after the right digit") << pose + huit + efface + huit << 0 << 0;
    // Each subtraction takes "C" on the empty units cell, then its right units and tens digits.
    // For 57 − 30 these are 7 and 2. The erase must not make the later digits count as errors.
    QByteArray soustractions;
    for (const auto& [a, b] : {std::pair{57, 30}, std::pair{84, 20}, std::pair{96, 40}}) {
        const QList<double> op{double(a), double(b)};
        soustractions += enreg(alice, 2, 3, 2, 3, 0, 0, op);
        soustractions += enreg(alice, 2, 1, 2, 3, 10, 10, op); // "C" on the empty units cell
        soustractions += enreg(alice, 2, 1, 2, 3, 10, (a - b) % 10, op);
        soustractions += enreg(alice, 2, 1, 2, 3, 9, (a - b) / 10, op);
    }
    QTest::newRow("N - 0 solved after an erase, three times") << soustractions << 0 << 0;
}

void TestProfilErreurs::zeroOuEffacement() {
    QFETCH(QByteArray, fichier);
    QFETCH(int, erreurs);
    QFETCH(int, ambigus);
    ProfilErreurs p;
    p.lireOctets(fichier);
    QCOMPARE(p.erreurs().size(), erreurs);
    QCOMPARE(p.ambigus(), ambigus);
    QCOMPARE(p.illisibles(), 0);
}

// A damaged file: what can be read is read, the rest is counted and told.
void TestProfilErreurs::fichierAbime_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<int>("illisibles");
    QTest::addColumn<int>("octets");
    QTest::addColumn<QString>("message"); // part of the message, empty for none
    QTest::addColumn<int>("erreurs");     // the wrong digits still found (5 in the session)

    const QByteArray s = seance();
    // Byte 0 of the third record is the module and byte 1 is its action. Overwriting them makes
    // only that record unreadable, and one error is lost with it.
    QByteArray module9 = s;
    module9[151 * 2] = char(9);
    QByteArray action7 = s;
    action7[151 * 2 + 1] = char(7);
    QByteArray rangFaux = s;
    // Record index 9 is replaced by one whose last argument is 5. The test expects the record to
    // be counted as unreadable and the wrong digit it held to be lost, which leaves 4 errors.
    rangFaux.replace(151 * 9, 151, enreg(alice, 3, 1, 2, 3, 7, 4, {47, 36}, 5));
    // The 100 extra bytes make an incomplete tail. They are counted as ignored bytes, not as
    // unreadable records, and the 5 errors of the full session remain.
    QTest::newRow("cut in the last record")
        << s + s.mid(151, 100) << 0 << 100 << "incomplet (100 octets sur 151)" << 5;
    // Ten whole records survive the cut, and only 3 of the 5 wrong digits lie within them. The 40
    // bytes left over are reported as incomplete.
    QTest::newRow("cut in the middle of a record")
        << s.left(151 * 10 + 40) << 0 << 40 << "incomplet" << 3;
    QTest::newRow("unknown module")
        << module9 << 1 << 0 << "1 enregistrement illisible a été ignoré." << 4;
    QTest::newRow("unknown action") << action7 << 1 << 0 << "illisible" << 4;
    QTest::newRow("unknown answer row") << rangFaux << 1 << 0 << "illisible" << 4;
    QTest::newRow("cell that takes no answer")
        << s + enreg(alice, 1, 1, 2, 3, 3, 4, {47, 38}) << 1 << 0 << "illisible" << 5;
    QTest::newRow("value that is not a digit")
        << s + enreg(alice, 1, 1, 2, 3, 9, 300, {47, 38}) << 1 << 0 << "illisible" << 5;
    // Both appended records are unreadable, which gives the plural message. The session's 5 errors
    // are unaffected.
    QTest::newRow("operation no board lays out")
        << s + enreg(alice, 4, 1, 2, 3, 0, 3, {0, 5}, 1) + enreg(alice, 1, 1, 9, 3, 9, 3, {47, 38})
        << 2 << 0 << "2 enregistrements illisibles ont été ignorés." << 5;
    // A record made entirely of zero bytes is skipped silently: it adds nothing to the unreadable
    // count or the ignored bytes, and no warning is given.
    QTest::newRow("record completed with zeros") << s + QByteArray(151, '\0') << 0 << 0 << "" << 5;
    QTest::newRow("garbage") << s + QByteArray(151 * 3, char(0xFF)) << 3 << 0 << "abîmé" << 5;
}

void TestProfilErreurs::fichierAbime() {
    QFETCH(QByteArray, fichier);
    QFETCH(int, illisibles);
    QFETCH(int, octets);
    QFETCH(QString, message);
    ProfilErreurs p;
    p.lireOctets(fichier);
    QCOMPARE(p.illisibles(), illisibles);
    QCOMPARE(p.octetsIgnores(), octets);
    QFETCH(int, erreurs);
    QCOMPARE(p.erreurs().size(), erreurs);
    // Every warning, whatever its cause, must end with the sentence saying that everything
    // readable is shown.
    if (message.isEmpty()) {
        QCOMPARE(p.avertissement(), QString());
    } else {
        QVERIFY2(p.avertissement().contains(message), qPrintable(p.avertissement()));
        QVERIFY(p.avertissement().endsWith("Le profil montre tout ce qui a pu être lu."));
    }
}

void TestProfilErreurs::exportPointVirgule() {
    Bac bac;
    ProfilErreurs p;
    p.lireOctets(seance());
    const QByteArray octets = p.exporter();
    // The export is decoded as Windows-1252 and has one row per table line, CRLF endings and a
    // trailing semicolon.
    const QString texte = QStringDecoder("windows-1252").decode(octets);
    QCOMPARE(texte,
             QStringLiteral("Elève;Classe;Module;Erreur;Nombre;\r\n"
                            "Alice Durand;CE2;Addition;Retenue oubliée;1;\r\n"
                            "Alice Durand;CE2;Soustraction;Petit chiffre ôté du grand;1;\r\n"
                            "Alice Durand;CE2;Multiplication;Produit partiel non décalé;1;\r\n"
                            "Bob Martin;CM1;Division;Chiffre du quotient trop grand;2;\r\n"));
    QVERIFY(octets.startsWith("El\xE8ve;")); // Windows-1252
    const QString chemin = bac.chemin("profil.txt");
    QVERIFY(p.enregistrer(chemin));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), octets);
    // Saving into a folder that does not exist returns false rather than creating the folder.
    QVERIFY(!p.enregistrer(bac.chemin("absent/profil.txt")));
}

void TestProfilErreurs::fichierAbsentOuIllisible() {
    Bac bac;
    ProfilErreurs p;
    p.lireOctets(seance());
    // A file that does not exist counts as a successful read. It clears the errors of the session
    // loaded before it and leaves no warning.
    QVERIFY(p.lire(bac.chemin("absent.mag")));
    QVERIFY(p.erreurs().isEmpty());
    QCOMPARE(p.avertissement(), QString());
    QDir(bac.dossier()).mkdir("dossier.mag");
    // A directory named like a session cannot be read as a file, so lire returns false and sets
    // the warning.
    QVERIFY(!p.lire(bac.chemin("dossier.mag")));
    QVERIFY(p.avertissement().startsWith("Impossible de lire le fichier"));
}

// A file larger than one block is read whole, its incomplete tail told.
void TestProfilErreurs::lectureParBlocs() {
    Bac bac;
    QByteArray grand;
    // Trace: 600 copies make 8400 records and 3000 errors, and Bob's count of 2 becomes 1200. The
    // 77 extra bytes must be reported as ignored even after several blocks.
    for (int i = 0; i < 600; ++i)
        grand += seance();
    grand += seance().left(77);
    QFile f(bac.chemin("grand.mag"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(grand);
    f.close();
    ProfilErreurs p;
    QVERIFY(p.lire(f.fileName()));
    QCOMPARE(p.enregistrements(), 600 * 14);
    QCOMPARE(p.erreurs().size(), 600 * 5);
    QCOMPARE(p.octetsIgnores(), 77);
    QCOMPARE(p.compte("Bob Martin")[4][CauseErreur::QuotientTropGrand], 1200);
}

// Alice forgets the carries in two of her three additions with carries, and
// once in a partial product whose wrong digit then flows into the result: each
// wrong digit counts once, under its first cause; the result's digit that only
// follows from the line stands apart; a procedure is named only on two digits.
void TestProfilErreurs::proceduresEtSuites() {
    QByteArray f;
    auto addition = [&](int a, int b, const QList<int>& chiffres) {
        f += enreg(alice, 1, 3, 2, 4, 0, 0, {double(a), double(b)});
        for (int i = 0; i < chiffres.size(); ++i)
            f += enreg(alice, 1, 1, 2, 4, 10 - i, chiffres[i], {double(a), double(b)});
    };
    // Cells count down from 10 for the units. The wrong 5 and 7 are the tens and hundreds digits
    // written without their carries.
    addition(478, 385, {3, 5, 7});                   // 863 written 753
    // Writing the same wrong digit again in the same cell adds no second error.
    f += enreg(alice, 1, 1, 2, 4, 9, 5, {478, 385}); // the same wrong digit again: once
    // This addition adds two more wrong digits, bringing RetenueOubliee in module 1 to 4, spread
    // over 2 of the 3 additions that need a carry.
    addition(569, 274, {3, 3, 7});                   // 843 written 733
    addition(47, 38, {5, 8});                        // right
    // 47 x 36: 282 written 242, then 242 + 1410 = 1652 written rightly.
    f += enreg(alice, 3, 3, 2, 3, 0, 0, {47, 36});
    // This partial product is 282 written as 242: the 4 in cell 2 comes from a forgotten carry in
    // 7 × 6.
    for (auto [i, x] : QList<std::pair<int, int>>{{1, 2}, {2, 4}, {3, 2}, {7, 1}, {8, 4}, {9, 1}})
        f += enreg(alice, 3, 1, 2, 3, i, x, {47, 36}, 2);
    for (auto [i, x] : QList<std::pair<int, int>>{{10, 2}, {9, 5}, {8, 6}, {7, 1}})
        f += enreg(alice, 3, 1, 2, 3, i, x, {47, 36}, 1);
    ProfilErreurs p;
    p.lireOctets(f);
    const auto c = p.compte("Alice Durand");
    QCOMPARE(c[1], (QMap<CauseErreur, int>{{CauseErreur::RetenueOubliee, 4}}));
    QCOMPARE(c[3], (QMap<CauseErreur, int>{{CauseErreur::RetenueProduitOubliee, 1}}));
    QCOMPARE(p.suites("Alice Durand"), (QMap<int, int>{{3, 1}}));
    const auto l = p.procedures("Alice Durand");
    // RetenueProduitOubliee rests on a single digit, so only the addition procedure, with its 4
    // digits, reaches the two-digit rule.
    QCOMPARE(l.size(), 1); // the product's forgotten carry is one digit only
    QCOMPARE(l[0].procedure, Procedure::RetenueOubliee);
    QCOMPARE(l[0].chiffres, 4);
    QCOMPARE(l[0].phrase(),
             QStringLiteral("Oublie la retenue\u00a0: 2 fois sur 3 additions avec retenue"));
    const QString texte = QStringDecoder("windows-1252").decode(p.exporter());
    QVERIFY2(texte.contains("Alice Durand;CE2;Multiplication;Suite d'une erreur précédente;1;\r\n"),
             qPrintable(texte));
}

// One wrong digit names its procedure only when the carry cells agree with
// it: shown (the posed record's Valeur 1) and left without the carry above
// its column when he dropped it. Carry records (Action 2) are no answers and
// nothing unreadable; a file without them reads as before.
void TestProfilErreurs::procedureEtRetenues_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<bool>("nommee");
    const QList<double> v{47, 38};
    // A true argument gives the posed record the value 1, which marks the carry cells as shown on
    // the board.
    auto pose = [&](bool offertes) { return enreg(alice, 1, 3, 2, 3, 0, offertes ? 1 : 0, v); };
    auto retenue = [&](int colonne, int chiffre) {
        return enreg(alice, 1, ActionRetenue, 2, 3, colonne, chiffre, v);
    };
    const QByteArray unites = enreg(alice, 1, 1, 2, 3, 10, 5, v);
    const QByteArray oubli = enreg(alice, 1, 1, 2, 3, 9, 7, v); // 4 + 3, the carry forgotten
    // Without carry cells, one wrong digit is not enough to name the procedure.
    QTest::newRow("one digit, no carry cells (an old file)")
        << pose(false) + unites + oubli << false;
    QTest::newRow("one digit, cells shown, none written") << pose(true) + unites + oubli << true;
    QTest::newRow("one digit, 0 written as the carry")
        << pose(true) + retenue(1, 0) + unites + oubli << true;
    // Once the carry has been written above its column, the wrong 7 is no longer blamed on a
    // forgotten carry, so nothing is named. Writing 0 afterwards takes the carry back and restores
    // the naming.
    QTest::newRow("one digit, the carry written")
        << pose(true) + retenue(1, 1) + unites + oubli << false;
    QTest::newRow("one digit, the carry written then taken back")
        << pose(true) + retenue(1, 1) + retenue(1, 0) + unites + oubli << true;
    // Two wrong digits name the procedure even when no carry cells were shown.
    QTest::newRow("two digits, no carry cells")
        << pose(false) + unites + oubli + enreg(alice, 1, 3, 2, 3, 0, 0, {56, 29}) +
               enreg(alice, 1, 1, 2, 3, 10, 5, {56, 29}) + enreg(alice, 1, 1, 2, 3, 9, 7, {56, 29})
        << true;
}

void TestProfilErreurs::procedureEtRetenues() {
    QFETCH(QByteArray, fichier);
    QFETCH(bool, nommee);
    ProfilErreurs p;
    p.lireOctets(fichier);
    // Carry records must not be counted as unreadable or produce a warning, and the first error
    // must still be classed as RetenueOubliee.
    QCOMPARE(p.illisibles(), 0);
    QCOMPARE(p.avertissement(), QString());
    const QList<ErreurRelevee> e = p.erreursDe("Alice Durand");
    QVERIFY(!e.isEmpty());
    QCOMPARE(e[0].procedure, Procedure::RetenueOubliee);
    const auto l = p.procedures("Alice Durand");
    QCOMPARE(l.size(), nommee ? 1 : 0);
    if (nommee) QCOMPARE(l[0].procedure, Procedure::RetenueOubliee);
}

QTEST_GUILESS_MAIN(TestProfilErreurs)
#include "tst_profil_erreurs.moc"
