// What "Exercices ciblés" reads of the error profile: the procedures named for
// a pupil and how he did on each since it was named; and what the profile
// window says of it.
#include "tst_profil_outils.h"

#include "Bac.h"
#include "core/Etat.h"
#include "diagnostic/ProfilErreurs.h"
#include "diagnostic/frmProfilErreurs.h"
#include "platform/Reglages.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// One addition of two rows at the bound 99, posed then answered cell by cell
// (units first): {cell, digit}.
QByteArray addition(const Eleve& e, double a, double b, const QList<std::pair<int, int>>& depots) {
    QByteArray f = enreg(e, 1, 3, 2, 3, 0, 0, {a, b});
    for (const auto& [cellule, chiffre] : depots)
        f += enreg(e, 1, 1, 2, 3, cellule, chiffre, {a, b});
    return f;
}

// Alice forgets the carry in 47 + 38 and in 56 + 27 (named there), then does
// 12 + 13 (no carry), 38 + 45 right, forgets it in 29 + 34 and does 19 + 19
// right; Bob forgets it in every one of his; Alice takes 3 from 7 once.
QByteArray suiviRetenues() {
    QByteArray f;
    f += addition(alice, 47, 38, {{10, 5}, {9, 7}, {9, 8}});
    f += addition(bob, 18, 18, {{10, 6}, {9, 2}, {9, 3}});
    f += addition(alice, 56, 27, {{10, 3}, {9, 7}, {9, 8}});
    f += addition(alice, 12, 13, {{10, 5}, {9, 2}});
    f += addition(bob, 28, 28, {{10, 6}, {9, 4}, {9, 5}});
    f += addition(alice, 38, 45, {{10, 3}, {9, 8}});
    f += addition(alice, 29, 34, {{10, 3}, {9, 5}, {9, 6}});
    f += addition(alice, 19, 19, {{10, 8}, {9, 3}});
    f += enreg(alice, 2, 3, 2, 3, 0, 0, {53, 17});
    f += enreg(alice, 2, 1, 2, 3, 10, 4, {53, 17});
    return f;
}

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

} // namespace

class TestProfilCible : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void suivi_data();
    void suivi();
    void lectureDuFichier();
    void fenetre_data();
    void fenetre();
};

void TestProfilCible::suivi_data() {
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<int>("procedure");
    QTest::addColumn<double>("reperee");
    QTest::addColumn<int>("occasions");
    QTest::addColumn<int>("sansErreur");
    // enreg() dates a record by its cell: the tens cell, 9.
    const double dizaines = 46370.5 + 9 / 1440.0;
    QTest::newRow("named in her second addition")
        << "Alice Durand" << int(Procedure::RetenueOubliee) << dizaines << 3 << 2;
    QTest::newRow("never without it")
        << "Bob Martin" << int(Procedure::RetenueOubliee) << dizaines << 0 << 0;
    QTest::newRow("explained once: not named")
        << "Alice Durand" << int(Procedure::PlusPetitDuPlusGrand) << 0.0 << 0 << 0;
}

void TestProfilCible::suivi() {
    QFETCH(QString, eleve);
    QFETCH(int, procedure);
    QFETCH(double, reperee);
    QFETCH(int, occasions);
    QFETCH(int, sansErreur);
    ProfilErreurs profil;
    profil.lireOctets(suiviRetenues());
    const SuiviProcedure s = profil.suivi(eleve, Procedure(procedure));
    QCOMPARE(int(s.procedure), procedure);
    QCOMPARE(s.reperee, reperee);
    QCOMPARE(s.occasions, occasions);
    QCOMPARE(s.sansErreur, sansErreur);
}

// The boards' reader: the pupil's procedures and their follow-up, from a file.
void TestProfilCible::lectureDuFichier() {
    Bac bac;
    ecrire(bac.chemin("seance.mag"), suiviRetenues());
    const ProfilCible c = ProfilErreurs::lireProfilCible(bac.chemin("seance.mag"), "Alice Durand");
    QCOMPARE(c.procedures, QList<Procedure>{Procedure::RetenueOubliee});
    QVERIFY(c.suivi(Procedure::RetenueOubliee));
    QCOMPARE(c.suivi(Procedure::RetenueOubliee)->occasions, 3);
    QVERIFY(
        ProfilErreurs::lireProfilCible(bac.chemin("seance.mag"), "Personne").procedures.isEmpty());
    QVERIFY(ProfilErreurs::lireProfilCible(bac.chemin("absent.mag"), "Alice Durand")
                .procedures.isEmpty());
}

void TestProfilCible::fenetre_data() {
    QTest::addColumn<QString>("cibles");
    QTest::addColumn<QString>("hasard");
    QTest::addColumn<bool>("dit");
    QTest::newRow("on, two digits") << "1"
                                    << "1" << true;
    QTest::newRow("off") << "0"
                         << "1" << false;
    QTest::newRow("on, one digit: no carry to practise") << "1"
                                                         << "0" << false;
}

// With the parameter on, the profile says what the addition board practises
// for the pupil and how she did on it since.
void TestProfilCible::fenetre() {
    QFETCH(QString, cibles);
    QFETCH(QString, hasard);
    QFETCH(bool, dit);
    Bac bac;
    Reglages::ecrire("Démarrage", "ExercicesCibles", cibles);
    Reglages::ecrire("Démarrage", "Hasard", hasard);
    Etat etat;
    ecrire(bac.chemin("Magneto.mag"), suiviRetenues());
    frmProfilErreurs w(etat);
    w.choisirEleve("Alice Durand");
    const QString texte = w.Procedures->text();
    const SuiviProcedure s{Procedure::RetenueOubliee, 46370.5 + 9 / 1440.0, 3, 2};
    const QString attendu = phraseCiblage(Procedure::RetenueOubliee, -1) + '\n' + phraseSuivi(s);
    QCOMPARE(texte.contains(attendu), dit);
    QVERIFY(texte.contains("Oublie la retenue\u00a0: 3 fois sur 5 additions avec retenue"));
    QCOMPARE(w.Procedures->accessibleName(), texte);
}

QTEST_MAIN(TestProfilCible)
#include "tst_profil_cible.moc"
