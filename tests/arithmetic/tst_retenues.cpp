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

// A board of kind P posing `a` and `b` from the imposed list, the carry cells
// and the help as asked.
template <class P = frmAddition>
std::unique_ptr<P> planche(Banc& banc, const QString& a, const QString& b, bool retenues,
                           bool aide) {
    Parametres::ecrireCasesRetenues(retenues);
    Reglages::ecrire("Démarrage", "AideErreurs", aide ? "1" : "0");
    ListeImposee& liste = frmTemp::de(banc.etat).ListView1;
    liste.vider();
    liste.ajouter(std::is_same_v<P, frmMulti> ? "Multiplication" : "Addition", a, b);
    liste.selectionner(0);
    auto p = std::make_unique<P>(banc.etat);
    p->Form_Activate();
    return p;
}
std::unique_ptr<frmAddition> additionImposee(Banc& banc, const QString& a, const QString& b,
                                             bool retenues, bool aide) {
    return planche<frmAddition>(banc, a, b, retenues, aide);
}

OperationCalcul addition(QList<double> v) {
    return {1, int(v.size()), 9999, v};
}
OperationCalcul multiplication(double a, double b) {
    return {3, 2, 999, {a, b}};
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
    void dispositionMulti_data();
    void dispositionMulti();
    void jamaisUneErreur();
    void jamaisUneErreurMulti();
    void aideRetenue_data();
    void aideRetenue();
    void bulleRetenueFausse();
    void clavier();
    void retourArriere_data();
    void aideSurLaRetenueEcrite_data();
    void aideSurLaRetenueEcrite();
    void retourArriere();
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

// The multiplication's carry cells for every multiplier length: over digit
// k >= 2 of each line (of the result for one digit), on the zone, clear of
// everything else, expecting the carry of the first factor times the line's
// digit; when they cannot be placed the layout stays as it was.
void TestRetenues::dispositionMulti_data() {
    QTest::addColumn<int>("L");
    for (int l = 1; l <= 5; ++l)
        QTest::addRow("%d chiffres", l) << l;
}

void TestRetenues::dispositionMulti() {
    QFETCH(int, L);
    double borne = 1;
    for (int i = 0; i < L; ++i)
        borne *= 10;
    borne -= 1;
    QRandomGenerator g{uint(L)};
    const QRectF zone = zoneOperation(modeleMultiplication());
    int placees = 0;
    for (int essai = 0; essai < 60; ++essai) {
        double a = 0, b = 0;
        // One-digit multipliers come with a wider first factor from a list.
        do {
            a = std::floor((L == 1 ? 99999 : borne) * g.generateDouble());
            b = std::floor(borne * g.generateDouble());
        } while (nombreChiffres(a) < qMax(2, L) || nombreChiffres(b) != L);
        DispositionMulti d = disposerMultiplication(a, b, borne, L, true);
        QVERIFY(d.valide);
        const DispositionMulti sans = d;
        placerRetenues(d, a, b);
        QVERIFY(d.valide);
        if (d.retenues.isEmpty()) {
            QCOMPARE(d.inter.size(), sans.inter.size());
            for (int i = 0; i < d.inter.size(); ++i)
                QCOMPARE(d.inter[i].cadre, sans.inter[i].cadre);
            continue;
        }
        ++placees;
        QList<QRectF> autres{d.signe};
        for (const auto* l : {&d.chiffres, &d.inter, &d.resultats})
            for (const CasePlacee& c : *l) {
                QVERIFY(zone.contains(c.cadre));
                autres << c.cadre;
            }
        const QString sb = QString::number(qint64(b));
        for (const CasePlacee& c : std::as_const(d.retenues)) {
            QVERIFY(zone.contains(c.cadre));
            for (const QRectF& o : std::as_const(autres))
                QVERIFY(!o.intersects(c.cadre));
            autres << c.cadre;
            const int ligne = (c.index - 1) / 6 + 1, k = (c.index - 1) % 6 + 1;
            QVERIFY(k >= 2 && k <= nombreChiffres(a));
            const int chiffre = L == 1 ? int(b) : sb[sb.size() - ligne].digitValue();
            qint64 p = 1;
            for (int j = 1; j < k; ++j)
                p *= 10;
            QCOMPARE(c.chiffre, QString::number(qint64(a) % p * chiffre / p));
        }
    }
    // Room for them up to four-digit multipliers; five lines of five-digit
    // products leave none even with the smallest tiles.
    if (L >= 2 && L <= 4) QCOMPARE(placees, 60);
    if (L == 1) QVERIFY(placees > 0);
    qInfo("%d multiplications sur 60 avec leurs cases de retenue", placees);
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

// On the multiplication board too, and the replay's record says so.
void TestRetenues::jamaisUneErreurMulti() {
    Banc banc;
    auto p = planche<frmMulti>(banc, "47", "36", true, true);
    // 47 x 6: the carry into the tens; 47 x 3: the carry into its tens.
    QVERIFY(p->retenue(2) && p->retenue(2)->isEnabled());
    QVERIFY(p->retenue(8)->isEnabled());
    QVERIFY(!p->retenue(3)->isEnabled());
    p->retenue_dropped(2, "3"); // 6 x 7 = 42: 4 is due
    QCOMPARE(QString(p->texteMessage()).replace('\n', ' '),
             q("Dans la colonne de droite, 6 × 7 = 42 : combien retiens-tu ?"));
    p->retenue_dropped(8, "2");
    QCOMPARE(p->calcul().NbErreur, 0);
    QVERIFY(!p->Timer_0.isActive());
    resoudrePlanche(*p);
    QVERIFY(p->resolu());
    QCOMPARE(p->calcul().NbErreur, 0);
    QCOMPARE(p->calcul().TotalErreur, 0);
}

// The sentence of a wrong carry: the column on its right as the board shows
// it, nothing for a right one.
void TestRetenues::aideRetenue_data() {
    QTest::addColumn<QList<double>>("operandes"); // two for a multiplication, with a 0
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
    // Multiplication: lists {a, b, 0}, the cell 6(i - 1) + k.
    QTest::newRow("x, one digit")
        << QList<double>{47, 6, 0} << 2 << 3
        << q("Dans la colonne de droite, 6 × 7 = 42 : combien retiens-tu ?");
    QTest::newRow("x, the column on the right carried too")
        << QList<double>{347, 6, 0} << 3 << 3
        << q("Dans la colonne de droite, 6 × 4 et la retenue font 28 : combien retiens-tu ?");
    QTest::newRow("x, second line")
        << QList<double>{47, 36, 0} << 8 << 1
        << q("Dans la colonne de droite, 3 × 7 = 21 : combien retiens-tu ?");
    QTest::newRow("x, none due") << QList<double>{41, 2, 0} << 2 << 1
                                 << q("Dans la colonne de droite, 2 × 1 = 2 : rien à retenir ici.");
    QTest::newRow("x, right carry") << QList<double>{47, 36, 0} << 8 << 2 << QString();
}

void TestRetenues::aideRetenue() {
    QFETCH(QList<double>, operandes);
    QFETCH(int, colonne);
    QFETCH(int, chiffre);
    QFETCH(QString, phrase);
    const bool multi = operandes.size() == 3 && operandes[2] == 0;
    const DiagnosticErreur d(multi ? multiplication(operandes[0], operandes[1])
                                   : addition(operandes));
    QVERIFY(d.valide());
    QCOMPARE(d.aideRetenue(colonne, chiffre), phrase);
}

// On the board the wrong carry's sentence goes into the bubble, on two or three lines
// that never start with punctuation, only with the help on.
void TestRetenues::bulleRetenueFausse() {
    Banc banc;
    auto p = additionImposee(banc, "47", "38", true, true);
    p->retenue_dropped(1, "2");
    const QString bulle = p->texteMessage();
    QCOMPARE(QString(bulle).replace('\n', ' '),
             q("Dans la colonne de droite, 7 + 8 = 15 : combien retiens-tu ?"));
    // The bubble cuts its sentence into two or three lines.
    QVERIFY(bulle.count('\n') == 1 || bulle.count('\n') == 2);
    for (const QString& ligne : bulle.split('\n').mid(1))
        QVERIFY(ligne.at(0).isLetterOrNumber());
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

// Backspace right after a typed digit erases the cell that digit went into,
// even when the frame moved on (after a right result digit, after a carry),
// and brings the frame back there; nothing is written in the cell the frame
// had moved to. Otherwise it erases the cell under the frame.
void TestRetenues::retourArriere_data() {
    QTest::addColumn<QList<int>>("touches");
    QTest::addColumn<QString>("videe");   // the cell emptied: "famille(index)"
    QTest::addColumn<QString>("intacte"); // a cell that keeps its digit (or stays empty)
    QTest::addColumn<QString>("contenu"); // what it holds
    QTest::newRow("after a carry")
        << QList<int>{Qt::Key_Tab, Qt::Key_1, Qt::Key_Backspace} << "retenue(1)"
        << "resultat(9)"
        << " ";
    QTest::newRow("after a right result digit")
        << QList<int>{Qt::Key_3, Qt::Key_Backspace} << "resultat(10)"
        << "resultat(9)"
        << " ";
    QTest::newRow("after a wrong result digit")
        << QList<int>{Qt::Key_4, Qt::Key_Backspace} << "resultat(10)"
        << "resultat(9)"
        << " ";
    QTest::newRow("after an arrow, the framed cell")
        << QList<int>{Qt::Key_3, Qt::Key_Left, Qt::Key_Backspace} << "resultat(8)"
        << "resultat(10)"
        << "3";
}

void TestRetenues::retourArriere() {
    QFETCH(QList<int>, touches);
    QFETCH(QString, videe);
    QFETCH(QString, intacte);
    QFETCH(QString, contenu);
    Banc banc;
    auto p = additionImposee(banc, "478", "385", true, false); // 863
    for (int t : touches)
        QVERIFY(p->toucheClavier(t));
    const auto cellule = [](const QString& c) {
        return std::pair{c.section('(', 0, 0), c.section('(', 1).chopped(1).toInt()};
    };
    const auto [f, i] = cellule(videe);
    QCOMPARE(p->reponseCase(f, i), QStringLiteral(" "));
    QCOMPARE(p->caseFocus()->famille, f);
    QCOMPARE(p->caseFocus()->index, i);
    const auto [g, j] = cellule(intacte);
    QCOMPARE(p->reponseCase(g, j), contenu);
}

// A wrong carry's sentence adds the carry into the column on its right: when
// the pupil wrote another carry there, the board shows his, so the sentence
// sends him to that one first instead of a sum he does not see.
void TestRetenues::aideSurLaRetenueEcrite_data() {
    QTest::addColumn<QString>("dizaines"); // the carry written above the tens
    QTest::addColumn<QString>("bulle");    // after 5 written above the hundreds
    // 478 + 385: 8 + 5 = 13, then 7 + 8 + 1 = 16.
    QTest::newRow("la bonne retenue à droite")
        << "1"
        << q("Dans la colonne de droite, 7 + 8 et la retenue font 16 : combien retiens-tu ?");
    QTest::newRow("une fausse retenue à droite")
        << "3"
        << q("Regarde d'abord la retenue que tu as écrite au-dessus de la colonne de droite.");
    QTest::newRow("rien d'écrit à droite")
        << "" << q("Dans la colonne de droite, 7 + 8 et la retenue font 16 : combien retiens-tu ?");
}

void TestRetenues::aideSurLaRetenueEcrite() {
    QFETCH(QString, dizaines);
    QFETCH(QString, bulle);
    Banc banc;
    auto p = additionImposee(banc, "478", "385", true, true);
    if (!dizaines.isEmpty()) p->retenue_dropped(1, dizaines);
    p->retenue_dropped(2, "5");
    QCOMPARE(QString(p->texteMessage()).replace('\n', ' '), bulle);
}

// One wrong digit that a forgotten carry explains is named when the carry
// cells agree (shown, and no carry written above its column), and stays a
// question otherwise.
void TestRetenues::appuiRetenue_data() {
    QTest::addColumn<bool>("multi"); // 47 x 6 written 242, else 47 + 38 written 75
    QTest::addColumn<bool>("offertes");
    QTest::addColumn<int>("retenue"); // written above the tens, -1 for none
    QTest::addColumn<bool>("appui");
    for (bool multi : {false, true}) {
        const char* o = multi ? "x" : "+";
        const int due = multi ? 4 : 1;
        QTest::addRow("%s, cells shown, none written", o) << multi << true << -1 << true;
        QTest::addRow("%s, cells shown, 0 written", o) << multi << true << 0 << true;
        QTest::addRow("%s, cells shown, the carry written", o) << multi << true << due << false;
        QTest::addRow("%s, no carry cells", o) << multi << false << -1 << false;
    }
}

void TestRetenues::appuiRetenue() {
    QFETCH(bool, multi);
    QFETCH(bool, offertes);
    QFETCH(int, retenue);
    QFETCH(bool, appui);
    const DiagnosticErreur d(multi ? multiplication(47, 6) : addition({47, 38}));
    const ChiffresPlaces places{{{FamilleCase::Resultat, 10}, multi ? 2 : 5},
                                {{FamilleCase::Resultat, 9}, multi ? 4 : 7}};
    const int cle = multi ? 2 : 1;
    RetenuesPlacees r;
    r.offertes = offertes;
    if (retenue >= 0) r.chiffres.insert(cle, retenue);
    const QList<DiagnosticCase> l = d.expliquerTout(places, r);
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].procedure, multi ? Procedure::RetenueProduitOubliee : Procedure::RetenueOubliee);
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
