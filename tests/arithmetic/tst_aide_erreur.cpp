#include "tst_addition_outils.h"

#include "arithmetic/frmDivision.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Parametres.h"

#include <QLabel>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {
// A sentence as the bubble shows it: a non-breaking space before "?", "!" and ":".
QString q(const char* t) {
    QString s = QString::fromUtf8(t);
    s.replace(QStringLiteral(" ?"), QStringLiteral("\u00a0?"));
    s.replace(QStringLiteral(" !"), QStringLiteral("\u00a0!"));
    s.replace(QStringLiteral(" :"), QStringLiteral("\u00a0:"));
    return s;
}
} // namespace

class TestAideErreur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bulleApresErreur_data();
    void bulleApresErreur();
    void parametre();
    void deuxiemeChiffre();
    void suiteDUneErreur();
};

// After "Incorrect!", Timer(0) shows the explanation of the wrong digit when
// the parameter is on, and today's "Recommence!" when it is off or when no
// known fault explains the digit.
void TestAideErreur::bulleApresErreur_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("valeur1");
    QTest::addColumn<QString>("valeur2");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("chiffre");
    QTest::addColumn<bool>("aide");
    QTest::addColumn<int>("intervalle");
    QTest::addColumn<QString>("bulle");

    const QString recommence = QStringLiteral("Recommence!");
    QTest::newRow("addition, carry forgotten, on")
        << "Addition"
        << "47"
        << "38"
        << "resultat" << 9 << 7 << true << 10 << q("As-tu ajouté la retenue ?");
    QTest::newRow("addition, carry forgotten, off")
        << "Addition"
        << "47"
        << "38"
        << "resultat" << 9 << 7 << false << 10 << recommence;
    QTest::newRow("addition, unexplained digit, on")
        << "Addition"
        << "47"
        << "38"
        << "resultat" << 9 << 3 << true << 10 << recommence;
    QTest::newRow("subtraction, smaller from larger, on")
        << "Soustraction"
        << "53"
        << "17"
        << "resultat" << 10 << 4 << true << 1000 << q("Faut-il ajouter dix en haut ?");
    QTest::newRow("subtraction, smaller from larger, off")
        << "Soustraction"
        << "53"
        << "17"
        << "resultat" << 10 << 4 << false << 1000 << recommence;
    QTest::newRow("multiplication, line not shifted, on")
        << "Multiplication"
        << "47"
        << "36"
        << "inter" << 7 << 4 << true << 2000 << q("As-tu décalé la deuxième ligne ?");
    QTest::newRow("multiplication, line not shifted, off")
        << "Multiplication"
        << "47"
        << "36"
        << "inter" << 7 << 4 << false << 2000 << recommence;
    QTest::newRow("division, quotient digit too big, on")
        << "Division"
        << "1053"
        << "9"
        << "quotient" << 2 << 8 << true << 2000 << q("Ce chiffre est trop grand.");
    QTest::newRow("division, quotient digit too big, off")
        << "Division"
        << "1053"
        << "9"
        << "quotient" << 2 << 8 << false << 2000 << recommence;
}

void TestAideErreur::bulleApresErreur() {
    QFETCH(QString, genre);
    QFETCH(QString, valeur1);
    QFETCH(QString, valeur2);
    QFETCH(QString, famille);
    QFETCH(int, index);
    QFETCH(int, chiffre);
    QFETCH(bool, aide);
    QFETCH(int, intervalle);
    QFETCH(QString, bulle);

    Banc banc;
    Reglages::ecrire("Démarrage", "AideErreurs", aide ? "1" : "0");
    ListeImposee& liste = frmTemp::de(banc.etat).ListView1;
    liste.vider();
    liste.ajouter(genre, valeur1, valeur2);
    liste.selectionner(0);
    std::unique_ptr<PlancheCalcul> p;
    if (genre == "Addition")
        p.reset(new frmAddition(banc.etat));
    else if (genre == "Soustraction")
        p.reset(new frmSoustraction(banc.etat));
    else if (genre == "Multiplication")
        p.reset(new frmMulti(banc.etat));
    else
        p.reset(new frmDivision(banc.etat));
    p->Form_Activate();

    const QString tag = QString::number(chiffre);
    if (famille == "resultat")
        p->resultat_dropped(index, tag);
    else if (famille == "inter")
        p->inter_dropped(index, tag);
    else
        p->quotient_dropped(index, tag);
    QCOMPARE(p->calcul().NbErreur, 1);
    QCOMPARE(p->texteMessage(), QStringLiteral("Incorrect!"));
    QVERIFY(p->Timer_0.isActive());
    QCOMPARE(p->Timer_0.interval(), intervalle);
    p->Timer_0_Timer();
    // A long sentence stands on two lines of the bubble.
    QCOMPARE(p->texteMessage().replace('\n', ' '), bulle);
    QVERIFY(p->texteMessage().count('\n') <= 1);
    // Two lines in a smaller type, so that the bubble stays clear of the operation.
    QCOMPARE(p->tailleMessage(), p->texteMessage().contains('\n') ? 16.0 : 22.0);
    QCOMPARE(p->hautMessage(), messageRecommence().haut);
    QCOMPARE(p->Message->accessibleName(), p->texteMessage());
}

// A first wrong digit that a procedure explains gets a question; the second
// one it explains gets its plain sentence, which names what the board shows.
void TestAideErreur::deuxiemeChiffre() {
    Banc banc;
    Reglages::ecrire("Démarrage", "AideErreurs", "1");
    ListeImposee& liste = frmTemp::de(banc.etat).ListView1;
    liste.vider();
    liste.ajouter("Addition", "478", "385");
    liste.selectionner(0);
    frmAddition p(banc.etat);
    p.Form_Activate();
    p.resultat_dropped(10, "3"); // right
    p.resultat_dropped(9, "5");  // 7 + 8 without the carry
    p.Timer_0_Timer();
    QCOMPARE(p.texteMessage().replace('\n', ' '), q("As-tu ajouté la retenue ?"));
    p.resultat_dropped(8, "7"); // 4 + 3 without the carry
    p.Timer_0_Timer();
    QCOMPARE(p.texteMessage().replace('\n', ' '),
             q("Dans les dizaines, tu retiens 1 : ajoute-le ici."));
    QCOMPARE(p.texteMessage().count('\n'), 1);
    QCOMPARE(p.calcul().NbErreur, 2);
}

// On the division board a product written from a wrong quotient digit is
// right for that digit: the bubble says it follows from the earlier error,
// never that the table is wrong.
void TestAideErreur::suiteDUneErreur() {
    Banc banc;
    Reglages::ecrire("Démarrage", "AideErreurs", "1");
    ListeImposee& liste = frmTemp::de(banc.etat).ListView1;
    liste.vider();
    liste.ajouter("Division", "1053", "9");
    liste.selectionner(0);
    frmDivision p(banc.etat);
    p.Form_Activate();
    p.quotient_dropped(0, "1");
    p.quotient_dropped(1, "2"); // 2 x 9 = 18 goes beyond 15
    p.Timer_0_Timer();
    QCOMPARE(p.texteMessage().replace('\n', ' '), q("Ce chiffre est trop grand."));
    p.inter_dropped(22, "8"); // the units of 18
    p.Timer_0_Timer();
    QCOMPARE(p.texteMessage().replace('\n', ' '),
             q("Ce chiffre vient du 2 faux écrit avant : corrige-le d'abord."));
    QVERIFY(!p.texteMessage().contains("table"));
}

// The parameter is off until the teacher picks "Oui", and is read at each drop.
void TestAideErreur::parametre() {
    Bac bac;
    QVERIFY(!Parametres::aideErreurs());
    const ListeParametre& l = Parametres::liste(Parametres::Aide);
    QCOMPARE(l.cle, QStringLiteral("AideErreurs"));
    QCOMPARE(l.libelle, QStringLiteral("Aide : expliquer les erreurs"));
    QCOMPARE(l.entrees, (QStringList{"Non", "Oui"}));
    QVERIFY(Parametres::ecrireIndex(Parametres::Aide, 1));
    QVERIFY(Parametres::aideErreurs());
    QVERIFY(Reglages::ecrire("Démarrage", "AideErreurs", "7"));
    QVERIFY(Parametres::aideErreurs()); // out of range: the nearest entry, "Oui"
    QVERIFY(Reglages::ecrire("Démarrage", "AideErreurs", "abc"));
    QVERIFY(!Parametres::aideErreurs());
}

QTEST_MAIN(TestAideErreur)
#include "tst_aide_erreur.moc"
