/*
 * Drives a small board built on the shared calculation base through its drop and timer slots, with
 * no real operation behind it. The tests check what the base does for every board: it wires the
 * cell families, judges and records drops, counts answers, locks cells once solved, calls the
 * subclass hooks in order and keeps drawn lines. Each test opens its board through a bench that
 * owns the state. The board's hooks append to a notes list, so a test can compare which hooks ran
 * and in what order. The last test uses the addition board from the shared helpers and checks the
 * message shown when the final mark cannot be stored.
 */
#include "tst_addition_outils.h"

#include "arithmetic/frmTemp.h"
#include "arithmetic/model/ListeImposee.h"
#include "pupils/model/FichierEleves.h"
#include "recorder/EnregMagneto.h"
#include "recorder/FichierMagneto.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <unistd.h>

using namespace tv;
using namespace tv::test;

namespace {

// A small board on the common base with the division's kind of cells: a
// quotient row and intermediate cells carrying their expected digit, dividend
// and divisor digits to drag, answers counted drop by drop, and every hook
// noted in the order it runs.
class PlancheEssai : public PlancheCalcul {
public:
    // Rules the base reads while judging: 2000 ms before the follow-up to an error, 1000 ms after
    // a right digit, no summary in the status, animation not started at the drop, status kept on a
    // drop, and one answer counted per accepted drop.
    static ReglesPlanche regles() {
        ReglesPlanche r;
        r.module = 4;
        r.intervalleErreur = 2000;
        r.intervalleJuste = 1000;
        r.messageJuste = QStringLiteral("C'est correct!");
        r.resumeStatut = false;
        r.animationImmediate = false;
        r.effacerStatutAuDepot = false;
        r.reponsesParDepot = true;
        return r;
    }
    // The families must exist before Form_Load runs, and Form_Load empties each of them, as
    // famillesBranchees shows. The sizes set how many cells each family has, so inter(63) is the
    // last intermediate cell.
    explicit PlancheEssai(Etat& etat)
        : PlancheCalcul(etat, regles(), QStringLiteral("frmEssai"), 0, 0, nullptr) {
        creerFamille("quotient", 7);
        creerFamille("inter", 64);
        creerFamille("dividende", 8);
        creerFamille("diviseur", 7);
        Form_Load();
    }
    // Every hook appends here. Answer hooks add entries such as quotient(0)=1, so tests can
    // compare both what ran and in what order.
    QStringList notes;
    // The tags of the quotient cells in order: cell 0 expects 1 and cell 1 expects 2. The tests'
    // right drops follow this string.
    QString quotientAttendu = "12";

protected:
    // Makes quotient cells 0 and 1 and intermediate cell 3 drop targets, each tagged with its
    // expected digit. Dividend cell 7 becomes a draggable 9, so a drag from it carries tag 9.
    void poserOperation() override {
        notes << "poser";
        for (int i = 0; i < quotientAttendu.size(); ++i)
            poserCase(quotient(i), QString(quotientAttendu[i]), i);
        poserCase(inter(3), "7", 3);
        dividende(7)->setTag("9");
        dividende(7)->setImage(9);
        dividende(7)->setEnabled(true);
        dividende(7)->setGlissable(true);
    }
    // This board lays out no result cell, so each one expects a blank.
    QChar attenduResultat(int) const override { return ' '; }
    // Solved when every target cell of the quotient and intermediate families holds its own tag.
    // With 12 and 7, that means quotient 0 = 1, quotient 1 = 2 and inter 3 = 7. It reports zero
    // digits, and reponsesParDepot expects NbReponse to stay at 8 after solving.
    bool operationResolue(int& chiffres) const override {
        chiffres = 0;
        for (const QString& f : {QStringLiteral("quotient"), QStringLiteral("inter")})
            for (Tuile* t : famille(f))
                if (t->cible() && reponseCase(f, t->index()) != t->tag()) return false;
        return true;
    }
    // The row stored in Operande(5) of each recorded drop: 1 for the quotient and 2 for any other
    // family. famillesBranchees reads these back.
    std::optional<double> rangDepot(const QString& f) const override {
        return f == QLatin1String("quotient") ? 1 : 2;
    }
    // Notes each answer the base accepts, as family(index)=text. A refused drop leaves no note,
    // and the lock tests rely on that.
    void reponsePlacee(const QString& f, int i, const QString& texte) override {
        notes << QStringLiteral("%1(%2)=%3").arg(f).arg(i).arg(texte);
    }
    // These two hooks run only when a new operation is asked for, around poserOperation. Opening
    // the board calls poserOperation alone.
    void avantNouvelle() override { notes << "avant"; }
    void apresNouvelle() override { notes << "apres"; }
    // Notes the call, then lets the base finish its own end-of-animation work. Timer_4 leads here.
    void finAnimation() override {
        notes << "finAnimation";
        PlancheCalcul::finAnimation();
    }

private:
    // Sets the expected digit as the tag, shows picture 10, which an emptied cell also shows, and
    // makes the cell enabled and a drop target.
    void poserCase(Tuile* t, const QString& tag, int) {
        t->setTag(tag);
        t->setImage(10);
        t->setEnabled(true);
        t->setCible(true);
    }
};

using BancE = BancPlanche<PlancheEssai>;

} // namespace

class TestPlancheBase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Flushes deferred deletions after each test, so the last board is gone before the next one
    // opens.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void famillesBranchees();
    void reponsesParDepot();
    void verrouApresResolution();
    void crochetsDeLaProchaineOperation();
    void traits();
    void noteNonEnregistreeVisible_data();
    void noteNonEnregistreeVisible();
};

void TestPlancheBase::famillesBranchees() {
    BancE b;
    // Recording is on, so each accepted drop on an answer cell leaves an entry. That gives four
    // entries: C and 3 on quotient 0, then P and 9 on inter 3. The refused drop on quotient 5
    // leaves none.
    b.etat.setEnregistrement(true);
    PlancheEssai& p = b.ouvrir();
    QCOMPARE(p.quotient(0)->accessibleName(), QString("quotient(0)"));
    QCOMPARE(p.inter(63)->objectName(), QString("inter_63"));
    QCOMPARE(p.dividende(7)->accessibleDescription(), QString("9"));
    QCOMPARE(p.diviseur(6)->accessibleName(), QString("diviseur(6)"));
    // A quotient cell: a digit judged against its tag, "C" empties it.
    p.quotient_dropped(0, "3");
    // 3 against the tag 1 is wrong: one error, and ChiffreAttendu becomes the expected 1.
    QCOMPARE(p.texteMessage(), QString("Incorrect!"));
    QCOMPARE(p.calcul().NbErreur, 1);
    QCOMPARE(p.ChiffreAttendu, 1);
    QCOMPARE(p.reponseCase("quotient", 0), QString("3"));
    p.quotient_dropped(0, "C");
    QCOMPARE(p.reponseCase("quotient", 0), QString(" "));
    // After C the cell also loses its accessible description, which for a filled tile matches its
    // tag, as the 9 on dividend 7 shows.
    QCOMPARE(p.quotient(0)->accessibleDescription(), QString());
    // An intermediate cell takes digits only.
    p.inter_dropped(3, "P");
    // P is not a digit, so inter 3 stays blank, but the drop is still recorded as entry 3 below.
    QCOMPARE(p.reponseCase("inter", 3), QString(" "));
    p.inter_dropped(3, p.dividende(7)->tag()); // the dividend's 9 counts as a 9
    QCOMPARE(p.reponseCase("inter", 3), QString("9"));
    // 9 against the expected 7 is the second error.
    QCOMPARE(p.calcul().NbErreur, 2);
    // A cell the layout did not use, and the dividend, take nothing.
    p.quotient_dropped(5, "1");
    QCOMPARE(p.reponseCase("quotient", 5), QString(" "));
    QCOMPARE(p.notes.filter("quotient(5)").size(), 0);
    // Every drop on an answer cell is recorded with its row in Operande(5).
    QCOMPARE(NbMagneto(b.etat), 4);
    // Entries are read back counting from 1. Entry 2 is the C on quotient 0 (row 1) and entry 3 is
    // the P on inter 3 (row 2); both carry the board's module 4.
    LireMagneto(b.etat, 2);
    QCOMPARE(int(Magneto(b.etat).Position), 0);
    QCOMPARE(Magneto(b.etat).Operande[5], 1.0);
    LireMagneto(b.etat, 3);
    QCOMPARE(int(Magneto(b.etat).Position), 3);
    QCOMPARE(Magneto(b.etat).Operande[5], 2.0);
    QCOMPARE(int(Magneto(b.etat).Module), 4);
    // Form_Load empties every family.
    p.Form_Load();
    QCOMPARE(p.reponseCase("inter", 3), QString(" "));
    // A diviseur cell that was never posed comes back with no tag and hidden.
    QVERIFY(p.diviseur(0)->tag().isEmpty() && !p.diviseur(0)->isVisibleTo(&p));
}

void TestPlancheBase::reponsesParDepot() {
    BancE b;
    ListeImposee& liste = frmTemp::de(b.etat).ListView1;
    // Two identical imposed rows with the first one selected, so the board poses a listed
    // operation and writes its answer count back into that row.
    liste.ajouter("Division", "108", "9");
    liste.ajouter("Division", "108", "9");
    liste.selectionner(0);
    PlancheEssai& p = b.ouvrir();
    p.NbReponse = 5; // answers of earlier operations
    p.quotient_dropped(0, "1");
    QCOMPARE(p.texteMessage(), QString("C'est correct!"));
    // One answer is counted per accepted drop: 5 + 1 = 6, then 8 after two more drops.
    QCOMPARE(p.NbReponse, 6);
    p.quotient_dropped(1, "2");
    p.inter_dropped(3, "7");
    QCOMPARE(p.NbReponse, 8);
    // The count for this operation leaves out earlier operations: 8 - 5 = 3.
    QCOMPARE(p.reponsesOperation(), 3);
    // Timer(1) after a right drop checks the solution, and all three targets now match.
    p.Timer_1_Timer();
    QVERIFY(p.resolu());
    // Solving adds nothing more; the row keeps this operation's three answers.
    QCOMPARE(p.NbReponse, 8);
    QCOMPARE(liste.texte(0, ListeImposee::Reponses), QString("3"));
    liste.vider();
}

// Once solved, later drops reach no hook, and no cell of any answer family is a drop target.
void TestPlancheBase::verrouApresResolution() {
    BancE b;
    PlancheEssai& p = b.ouvrir();
    p.quotient_dropped(0, "1");
    p.quotient_dropped(1, "2");
    p.inter_dropped(3, "7");
    p.Timer_1_Timer();
    QVERIFY(p.resolu());
    const QStringList avant = p.notes;
    p.quotient_dropped(1, "5");
    p.inter_dropped(3, "1");
    QCOMPARE(p.notes, avant);
    for (const QString& f : PlancheCalcul::famillesReponse())
        for (Tuile* t : p.famille(f))
            QVERIFY2(!t->cible(), qPrintable(t->objectName()));
}

void TestPlancheBase::crochetsDeLaProchaineOperation() {
    BancE b;
    PlancheEssai& p = b.ouvrir();
    QCOMPARE(p.notes, QStringList{"poser"}); // opening poses without the hooks
    p.notes.clear();
    p.quotient_dropped(0, "1");
    QCOMPARE(p.notes, QStringList{"quotient(0)=1"});
    p.quotient_dropped(1, "2");
    p.inter_dropped(3, "7");
    // The operation is solved first. nouveau_clicked then runs avant, poser and apres in that
    // order.
    p.Timer_1_Timer();
    p.notes.clear();
    p.nouveau_clicked();
    QCOMPARE(p.notes, (QStringList{"avant", "poser", "apres"}));
    // Timer(4) ends the animation through the overridden finAnimation.
    p.Timer_4_Timer();
    QCOMPARE(p.notes.last(), QString("finAnimation"));
}

void TestPlancheBase::traits() {
    BancE b;
    PlancheEssai& p = b.ouvrir();
    p.setTrait("VLine", QLineF(270, 140, 270, 300));
    p.setTrait("LHorizon1", QLineF(75, 230, 265, 230));
    // traits lists LHorizon1 before VLine even though LHorizon1 was set second. Masking a line
    // removes it, so trait then returns null.
    QCOMPARE(p.traits(), (QStringList{"LHorizon1", "VLine"}));
    QCOMPARE(p.trait("VLine")->y2(), 300.0);
    p.masquerTrait("VLine");
    QVERIFY(!p.trait("VLine"));
}

// Three ways the final mark can fail to be stored: every result slot of the pupil is used, the
// file is read-only, or the file was deleted after sign-in.
void TestPlancheBase::noteNonEnregistreeVisible_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("769 resultats utilises") << "plein";
    QTest::newRow("fichier en lecture seule") << "lecture";
    QTest::newRow("fichier supprime apres l'identification") << "supprime";
}

void TestPlancheBase::noteNonEnregistreeVisible() {
    QFETCH(QString, cas);
    Banc b;
    evaluer(b.etat);
    const QString chemin = b.bac.chemin("Eleves.dat");
    if (cas == "plein") {
        QVERIFY(LireEleve(b.etat, 1));
        // Giving every result slot a module fills all of them, which is the plein case.
        for (ResultatEleve& r : b.etat.myEleve.Resultats)
            r.Module = 2;
        QVERIFY(EcrireEleve(b.etat, 1));
    } else if (cas == "lecture") {
        // The superuser writes a file whatever its permissions say.
        if (geteuid() == 0) QSKIP("run as root: a read-only file is still written");
        QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadGroup));
    } else {
        QVERIFY(QFile::remove(chemin));
    }
    // A snapshot of the file before the exercise, empty if the file was deleted. The end of the
    // test compares against it to show that nothing was written.
    const QByteArray avant = QFile::exists(chemin) ? [&] {
        QFile f(chemin);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }()
                                                   : QByteArray();
    frmAddition& p = b.ouvrir();
    // Five solved additions end the exercise; the last one gets no new operation after it.
    for (int i = 1; i <= 5; ++i) {
        b.resoudre();
        if (i < 5) p.nouveau_clicked();
    }
    // The mark still shows even though the write failed.
    QCOMPARE(p.texteMessage(), QString("Ta note est 20/20"));
    // The failure stays in the status message and under the mark; the summary
    // does not cover it.
    QVERIFY2(b.etat.status().startsWith("Impossible d'enregistrer") ||
                 b.etat.status().startsWith("Erreur d'écriture"),
             qPrintable(b.etat.status()));
    QVERIFY(!b.etat.status().startsWith("Tu as fait"));
    QVERIFY2(p.Texte->text().contains("n'a pas été enregistrée"), qPrintable(p.Texte->text()));
    // Nothing was stored.
    if (QFile::exists(chemin)) {
        // Gives the owner read and write access back before reading, which undoes the read-only
        // case.
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), avant);
    }
}

QTEST_MAIN(TestPlancheBase)
#include "tst_planche_base.moc"
