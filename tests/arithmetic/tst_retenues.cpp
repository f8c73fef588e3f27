#include "tst_addition_outils.h"

#include "arithmetic/frmParam.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/DiagnosticErreur.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Parametres.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRandomGenerator>
#include <QtTest>

using namespace tv;
using namespace tv::test;
using namespace tv::geometrie;

namespace {
QString q(const char* t) {
    QString s = QString::fromUtf8(t);
    s.replace(QStringLiteral(" ?"), QStringLiteral("\u00a0?"));
    s.replace(QStringLiteral(" !"), QStringLiteral("\u00a0!"));
    s.replace(QStringLiteral(" :"), QStringLiteral("\u00a0:"));
    return s;
}

// An addition board posing `a + b` from the imposed list, the carry cells and
// the help as asked.
std::unique_ptr<frmAddition> additionImposee(Banc& banc, const QString& a, const QString& b,
                                             bool retenues, bool aide) {
    Parametres::ecrireCasesRetenues(retenues);
    Reglages::ecrire("Démarrage", "AideErreurs", aide ? "1" : "0");
    ListeImposee& liste = frmTemp::de(banc.etat).ListView1;
    liste.vider();
    liste.ajouter("Addition", a, b);
    liste.selectionner(0);
    auto p = std::make_unique<frmAddition>(banc.etat);
    p->Form_Activate();
    return p;
}

OperationCalcul addition(QList<double> v) {
    return {1, int(v.size()), 9999, v};
}
} // namespace

// The carry cells of the addition: where they go, what they take, and the
// evidence they give the classifier.
class TestRetenues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parametre();
    void disposition_data();
    void disposition();
    void jamaisUneErreur();
    void aideRetenue_data();
    void aideRetenue();
    void bulleRetenueFausse();
    void clavier();
    void appuiRetenue_data();
    void appuiRetenue();
};

// Off when absent; the dialog's box writes "0" when it opens and "1" when it is
// ticked, under its own key, every other key unchanged.
void TestRetenues::parametre() {
    Bac bac;
    Etat etat;
    QVERIFY(!Parametres::casesRetenues());
    Reglages::ecrire("Démarrage", "AideErreurs", "1");
    frmParam d(etat);
    QCOMPARE(d.CheckRetenues->text(), QStringLiteral("Retenues : cases pour les écrire"));
    QVERIFY(!d.CheckRetenues->isChecked());
    QCOMPARE(Reglages::lire("Démarrage", "CasesRetenues", "absent"), QStringLiteral("0"));
    d.CheckRetenues->setChecked(true);
    QCOMPARE(Reglages::lire("Démarrage", "CasesRetenues", ""), QStringLiteral("1"));
    QVERIFY(Parametres::casesRetenues());
    QCOMPARE(Reglages::lire("Démarrage", "AideErreurs", ""), QStringLiteral("1"));
    // The rows fit the dialog.
    QVERIFY(d.Frame1->sizeHint().height() <= d.height());
}

// For every row count and bound, random operations: each carry cell stands
// over its column, on the zone (so on the board at every window size, the
// board scaling units alike both ways), clear of every tile, sign and of the
// other cells, and expects the carry due there; the layout stays valid.
void TestRetenues::disposition_data() {
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("hasard");
    for (int n = 2; n <= 5; ++n)
        for (int h = 0; h <= 4; ++h)
            QTest::addRow("%d lignes, %d chiffres", n, h + 1) << n << h;
}

void TestRetenues::disposition() {
    QFETCH(int, lignes);
    QFETCH(int, hasard);
    double borne = 1;
    for (int i = 0; i <= hasard; ++i)
        borne *= 10;
    borne -= 1;
    QRandomGenerator g(uint(lignes * 10 + hasard));
    const QRectF zone = zoneOperation(modeleAddition());
    for (int essai = 0; essai < 60; ++essai) {
        std::array<double, 6> o{};
        qint64 somme = 0;
        for (int r = 0; r < lignes; ++r) {
            o[size_t(r)] = std::floor(borne * g.generateDouble());
            somme += qint64(o[size_t(r)]);
        }
        DispositionAddition d = disposerAddition(lignes, borne, o);
        QVERIFY(d.valide);
        const DispositionAddition sans = d;
        placerRetenues(d, modeleAddition(), o);
        int colonnes = 0;
        for (int r = 0; r < lignes; ++r)
            colonnes = qMax(colonnes, nombreChiffres(o[size_t(r)]));
        QCOMPARE(d.retenues.size(), qMax(0, colonnes - 1));
        // Moved down as a whole, or not at all.
        const double decalage = d.barreY - sans.barreY;
        QVERIFY(decalage >= 0);
        for (int i = 0; i < d.resultats.size(); ++i)
            QCOMPARE(d.resultats[i].cadre, sans.resultats[i].cadre.translated(0, decalage));
        QList<QRectF> autres{d.signe};
        for (const CasePlacee& c : std::as_const(d.chiffres))
            autres << c.cadre;
        for (const CasePlacee& c : std::as_const(d.resultats)) {
            autres << c.cadre;
            QVERIFY(zone.contains(c.cadre));
        }
        for (const CasePlacee& c : std::as_const(d.retenues)) {
            QVERIFY2(zone.contains(c.cadre), qPrintable(QString::number(essai)));
            for (const QRectF& a : std::as_const(autres))
                QVERIFY(!a.intersects(c.cadre));
            autres << c.cadre;
            QCOMPARE(c.cadre.center().x(), d.gaucheColonne(c.index) + d.tuile.width() / 2);
            // Half a tile: a digit still drawn large enough to read.
            QCOMPARE(c.cadre.height(), d.tuile.height() / 2);
            qint64 p = 1;
            for (int k = 0; k < c.index; ++k)
                p *= 10;
            qint64 basse = 0;
            for (int r = 0; r < lignes; ++r)
                basse += qint64(o[size_t(r)]) % p;
            QCOMPARE(c.chiffre, QString::number(basse / p));
        }
        Q_UNUSED(somme);
    }
}

// Carries dropped right, wrong, taken back or left out: never "Incorrect!",
// never an error of the mark, never in the way of the end of the operation.
void TestRetenues::jamaisUneErreur() {
    Banc banc;
    auto p = additionImposee(banc, "478", "385", true, true);
    QVERIFY(p->retenue(1) && p->retenue(1)->isEnabled() && p->retenue(1)->cible());
    QVERIFY(p->retenue(2)->isEnabled());
    QVERIFY(!p->retenue(3)->isEnabled()); // no operand digit in the thousands
    QCOMPARE(p->disposition().retenues.size(), 2);
    p->retenue_dropped(1, "2"); // wrong
    p->retenue_dropped(2, "1"); // right
    p->retenue_dropped(2, "C"); // taken back
    p->retenue_dropped(1, "7");
    QCOMPARE(p->calcul().NbErreur, 0);
    QVERIFY(!p->Timer_0.isActive());
    QVERIFY(p->texteMessage() != QStringLiteral("Incorrect!"));
    QCOMPARE(p->reponseCase("retenue", 1), QStringLiteral("7"));
    QCOMPARE(p->reponseCase("retenue", 2), QStringLiteral(" "));
    resoudrePlanche(*p);
    QVERIFY(p->resolu());
    QCOMPARE(p->calcul().NbErreur, 0);
    QCOMPARE(p->calcul().TotalErreur, 0);
    // Once solved, the carry cells take nothing more.
    QVERIFY(!p->retenue(1)->cible());
    // The parameter off: no carry cell at all.
    auto sans = additionImposee(banc, "478", "385", false, true);
    for (int i = 0; i < 11; ++i)
        QVERIFY(!sans->retenue(i)->isEnabled());
}

// The sentence of a wrong carry: the column on its right as the board shows
// it, nothing for a right one.
void TestRetenues::aideRetenue_data() {
    QTest::addColumn<QList<double>>("operandes");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("chiffre");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("carry due, 2 written")
        << QList<double>{47, 38} << 1 << 2
        << q("Dans la colonne de droite, 7 + 8 = 15 : combien retiens-tu ?");
    QTest::newRow("right carry") << QList<double>{47, 38} << 1 << 1 << QString();
    QTest::newRow("none due, 1 written")
        << QList<double>{42, 35} << 1 << 1
        << q("Dans la colonne de droite, 2 + 5 = 7 : rien à retenir ici.");
    QTest::newRow("none due, 0 written") << QList<double>{42, 35} << 1 << 0 << QString();
    QTest::newRow("the column on the right carried too")
        << QList<double>{478, 385} << 2 << 2
        << q("Dans la colonne de droite, 7 + 8 et la retenue font 16 : combien retiens-tu ?");
    QTest::newRow("three rows, one digit in the column")
        << QList<double>{999, 9, 9} << 2 << 2
        << q("Dans la colonne de droite, 9 et la retenue font 11 : combien retiens-tu ?");
    QTest::newRow("no carry cell there") << QList<double>{47, 38} << 2 << 1 << QString();
}

void TestRetenues::aideRetenue() {
    QFETCH(QList<double>, operandes);
    QFETCH(int, colonne);
    QFETCH(int, chiffre);
    QFETCH(QString, phrase);
    const DiagnosticErreur d(addition(operandes));
    QVERIFY(d.valide());
    QCOMPARE(d.aideRetenue(colonne, chiffre), phrase);
}

// On the board the wrong carry's sentence goes into the bubble, on two lines
// that never start with punctuation, only with the help on.
void TestRetenues::bulleRetenueFausse() {
    Banc banc;
    auto p = additionImposee(banc, "47", "38", true, true);
    p->retenue_dropped(1, "2");
    const QString bulle = p->texteMessage();
    QCOMPARE(QString(bulle).replace('\n', ' '),
             q("Dans la colonne de droite, 7 + 8 = 15 : combien retiens-tu ?"));
    QCOMPARE(bulle.count('\n'), 1);
    QVERIFY(bulle.section('\n', 1).at(0).isLetterOrNumber());
    QCOMPARE(p->Message->accessibleName(), bulle);
    auto sansAide = additionImposee(banc, "47", "38", true, false);
    const QString avant = sansAide->texteMessage();
    sansAide->retenue_dropped(1, "2");
    QCOMPARE(sansAide->texteMessage(), avant);
}

// Keyboard play: the focus never starts in a carry cell; Tab reaches them,
// a typed digit lands there and the focus goes down to its column's result.
void TestRetenues::clavier() {
    Banc banc;
    auto p = additionImposee(banc, "478", "385", true, false);
    QCOMPARE(p->caseFocus()->famille, QStringLiteral("resultat"));
    QCOMPARE(p->caseFocus()->index, 10);
    QVERIFY(p->toucheClavier(Qt::Key_Tab));
    QCOMPARE(p->caseFocus()->famille, QStringLiteral("retenue"));
    QCOMPARE(p->caseFocus()->index, 1);
    QVERIFY(p->toucheClavier(Qt::Key_1));
    QCOMPARE(p->reponseCase("retenue", 1), QStringLiteral("1"));
    QCOMPARE(p->caseFocus()->famille, QStringLiteral("resultat"));
    QCOMPARE(p->caseFocus()->index, 9);
    QCOMPARE(p->calcul().NbErreur, 0);
}

// One wrong digit that a forgotten carry explains is named when the carry
// cells agree (shown, and no carry written above its column), and stays a
// question otherwise.
void TestRetenues::appuiRetenue_data() {
    QTest::addColumn<bool>("offertes");
    QTest::addColumn<int>("retenue"); // written above the tens, -1 for none
    QTest::addColumn<bool>("appui");
    QTest::newRow("cells shown, none written") << true << -1 << true;
    QTest::newRow("cells shown, 0 written") << true << 0 << true;
    QTest::newRow("cells shown, the carry written") << true << 1 << false;
    QTest::newRow("no carry cells") << false << -1 << false;
}

void TestRetenues::appuiRetenue() {
    QFETCH(bool, offertes);
    QFETCH(int, retenue);
    QFETCH(bool, appui);
    const DiagnosticErreur d(addition({47, 38}));
    const ChiffresPlaces places{{{FamilleCase::Resultat, 10}, 5}, {{FamilleCase::Resultat, 9}, 7}};
    RetenuesPlacees r;
    r.offertes = offertes;
    if (retenue >= 0) r.chiffres.insert(1, retenue);
    const QList<DiagnosticCase> l = d.expliquerTout(places, r);
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].procedure, Procedure::RetenueOubliee);
    QCOMPARE(l[0].appuis, 1);
    QCOMPARE(l[0].appuiRetenue, appui);
    QCOMPARE(l[0].aide(), appui ? l[0].affirmation : l[0].question);
    QVERIFY(!l[0].affirmation.isEmpty());
    // The bubble's follow-up: named at once with the evidence, asked otherwise.
    SuiviAide suivi;
    QCOMPARE(suivi.aide(d, places, {FamilleCase::Resultat, 9}, r), l[0].aide());
}

QTEST_MAIN(TestRetenues)
#include "tst_retenues.moc"
