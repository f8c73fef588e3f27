// The geometry boards beside the series editor, and as the pupil meets them:
// which figure a key acts on, what a board may write back, the figures it
// poses and what it says when it has nothing to pose.
#include "Bac.h"
#include "FormesEssai.h"

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "geometry/frmEditExercice.h"
#include "geometry/frmProjection.h"
#include "geometry/frmSymetrie.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dialogues.h"
#include "platform/LecteurAnimation.h"
#include "platform/Reglages.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace tv;
using namespace tv::test;

namespace {

// A figure named `desc`: its starting point at grid (c, r), then `traits`
// strokes of one cell, to the right and then down when the row is full.
Forme figure(const QString& desc, int c, int r, int traits, int type = 5) {
    Forme f;
    f.Desc = desc;
    f.TypeExo = quint8(type);
    f.NbLignes = qint16(traits + 1);
    QPoint p(c * 200, r * 200);
    f.Ligne[0] = {qint16(p.x()), qint16(p.y()), qint16(p.x()), qint16(p.y())};
    for (int k = 1; k <= traits; ++k) {
        const QPoint q = p.x() < 3000 ? p + QPoint(200, 0) : QPoint(c * 200, p.y() + 200);
        f.Ligne[size_t(k)] = {qint16(p.x()), qint16(p.y()), qint16(q.x()), qint16(q.y())};
        p = q;
    }
    return f;
}

QByteArray octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<Forme> lire(const QString& chemin) {
    const QByteArray tout = octets(chemin);
    QList<Forme> r;
    for (qsizetype o = 0; o + Forme::Taille <= tout.size(); o += Forme::Taille)
        r << Forme::decoder(tout.mid(o, Forme::Taille));
    return r;
}

void fermerPlanches() {
    const auto w = FeuillesChargees();
    for (QWidget* f : w)
        if (f && f->property("tag").toString() == QLatin1String("Form1")) {
            f->setProperty("decharge", true);
            delete f;
        }
    liberer();
}

frmSymetrie* symetrie() {
    return qobject_cast<frmSymetrie*>(Feuille(QStringLiteral("frmSymetrie")));
}

frmProjection* projection() {
    return qobject_cast<frmProjection*>(Feuille(QStringLiteral("frmProjection")));
}

// The boards open beside the editor as the main window opens them.
void brancherPlanches(frmEditExercice& e, Etat& etat) {
    e.montrerPlanche = [&etat](int kind) {
        const QString nom =
            kind == 5 ? QStringLiteral("frmSymetrie") : QStringLiteral("frmProjection");
        if (!Feuille(nom)) {
            QWidget* w = kind == 5 ? static_cast<QWidget*>(new frmSymetrie(etat))
                                   : static_cast<QWidget*>(new frmProjection(etat));
            w->show();
        }
    };
}

// The editor open on a series, figure 1 shown on the symmetry board in "Tracer".
struct Atelier {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    std::unique_ptr<frmEditExercice> e;

    explicit Atelier(const QList<Forme>& serie) {
        ecrireSerie(bac.chemin("Geometrie.exs"), serie);
        e = std::make_unique<frmEditExercice>(etat);
        brancherPlanches(*e, etat);
        e->Timer1_Timer();
        if (frmSymetrie* s = symetrie()) s->Option1_Click();
    }
    ~Atelier() {
        e.reset();
        fermerPlanches();
    }
    QString serie() const { return bac.chemin("Geometrie.exs"); }
};

// A pupil's board on a series, with NLigne set.
template <class Planche> Planche* planchePourEleve(Etat& etat, int nLigne) {
    Reglages::ecrire("Démarrage", "NLigne", QString::number(nLigne));
    auto* p = new Planche(etat);
    if (auto* s = qobject_cast<frmSymetrie*>(p)) s->Option2_Click();
    return p;
}

} // namespace

class TestPlanchesEditeur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PlancheGeometrie::pauseDessin = 0; }
    void cleanup() { fermerPlanches(); }

    void uneToucheAgitUneFois_data();
    void uneToucheAgitUneFois();
    void laToucheDUnControleResteAuControle();
    void pagePuisFlecheDansLaFigureMontree();
    void figureTropGrandeJamaisReecrite();
    void tracerRevientSansEffacer();
    void supprimerLaDerniereVideLesPlanches();
    void boutonsDeLEditeur();
    void nouvelExoEcritLeFichierNomme();
    void figureDejaComplete_data();
    void figureDejaComplete();
    void serieVideDitCommentLaRemplir();
    void genreDeLaFigure_data();
    void genreDeLaFigure();
    void consigneLisible();
    void maitresseACoteDeLaGrille_data();
    void maitresseACoteDeLaGrille();
    void commandesEditeurEntieresA640();
};

void TestPlanchesEditeur::uneToucheAgitUneFois_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("figureMontree"); // on the board after the key
    QTest::addColumn<int>("decalage");      // x of figure 1's start after the key
    QTest::newRow("Droite") << int(Qt::Key_Right) << 1 << 200;
    QTest::newRow("Gauche") << int(Qt::Key_Left) << 1 << -200;
    QTest::newRow("Page suivante") << int(Qt::Key_PageDown) << 2 << 0;
}

void TestPlanchesEditeur::uneToucheAgitUneFois() {
    // A real key press and release on the drawing area, the editor open.
    QFETCH(int, touche);
    QFETCH(int, figureMontree);
    QFETCH(int, decalage);
    Atelier a({figure("Un", 4, 4, 3), figure("Deux", 5, 5, 2), figure("Trois", 6, 6, 2)});
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    s->Picture1->setFocus();
    QTest::keyClick(s->Picture1, Qt::Key(touche));
    QCOMPARE(s->tableau().NumExo, figureMontree);
    QCOMPARE(lire(a.serie())[0].Ligne[0].X1, qint16(800 + decalage));
    QCOMPARE(lire(a.serie())[1].Ligne[0].X1, qint16(1000));
}

void TestPlanchesEditeur::laToucheDUnControleResteAuControle() {
    // An arrow in the axis list changes the axis, not the figure's place.
    Atelier a({figure("Un", 4, 4, 3)});
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    s->show();
    s->Combo1->setFocus();
    QTest::keyRelease(s->Combo1, Qt::Key_Right);
    QCOMPARE(lire(a.serie())[0].Ligne[0].X1, qint16(800));
}

void TestPlanchesEditeur::pagePuisFlecheDansLaFigureMontree() {
    const Forme un = figure("Crochet", 4, 4, 3), deux = figure("Losange", 6, 8, 4);
    Atelier a({un, deux, figure("Trois", 2, 2, 2)});
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    QCOMPARE(a.e->FigNum->text(), QStringLiteral("1"));
    // Page Down on the board: the editor follows.
    QTest::keyClick(s->Picture1, Qt::Key_PageDown);
    QCOMPARE(s->tableau().NumExo, 2);
    QCOMPARE(a.e->FigNum->text(), QStringLiteral("2"));
    QCOMPARE(a.e->VScroll1->value(), 2);
    QCOMPARE(a.e->Picture1->toolTip(), QStringLiteral("Exercice : Losange"));
    // Another window reads a figure into the shared buffer meanwhile.
    Geometrie(a.etat).forme = figure("Intrus", 1, 1, 1);
    Geometrie(a.etat).NumForme = 1;
    QTest::keyClick(s->Picture1, Qt::Key_Right);
    const QList<Forme> serie = lire(a.serie());
    QCOMPARE(serie[0], un);
    QCOMPARE(serie[1].Desc, QStringLiteral("Losange"));
    QCOMPARE(serie[1].NbLignes, deux.NbLignes);
    QCOMPARE(serie[1].Ligne[0].X1, qint16(deux.Ligne[0].X1 + 200));
    // The editor's own scroll bar takes the board along.
    a.e->VScroll1->setValue(3);
    QCOMPARE(s->tableau().NumExo, 3);
    QTest::keyClick(s->Picture1, Qt::Key_Down);
    QCOMPARE(lire(a.serie())[2].Ligne[0].Y1, qint16(600));
    QCOMPARE(lire(a.serie())[1], serie[1]);
    // The axis goes into the figure shown, whatever the buffer holds.
    Geometrie(a.etat).forme = figure("Intrus", 1, 1, 1);
    s->Combo1->setCurrentIndex(1);
    s->Combo1_Click(1);
    QCOMPARE(lire(a.serie())[2].Desc, QStringLiteral("Trois"));
    QCOMPARE(lire(a.serie())[2].Axe, qint16(1));
    QCOMPARE(lire(a.serie())[0], un);
}

void TestPlanchesEditeur::figureTropGrandeJamaisReecrite() {
    // 40 segments: more than the board's 37 model slots.
    Atelier a({figure("Petite", 2, 2, 3), figure("Grande", 1, 1, 39)});
    const QByteArray avant = octets(a.serie());
    a.e->VScroll1->setValue(2);
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    QVERIFY(s->tableau().tropGrande);
    QVERIFY2(a.etat.status().contains(QStringLiteral("40 traits")), qPrintable(a.etat.status()));
    QVERIFY(a.etat.status().contains(QStringLiteral("37")));
    for (Qt::Key t : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
        QTest::keyClick(s->Picture1, t);
    QCOMPARE(octets(a.serie()), avant);
    QVERIFY2(a.etat.status().contains(QStringLiteral("ni montrée ni modifiée")),
             qPrintable(a.etat.status()));
    // Strokes drawn over it in "Tracer" do not reach the file either.
    glisser(*s, {{400, 400}, {600, 400}});
    QTest::keyClick(s->Picture1, Qt::Key_Right);
    QCOMPARE(octets(a.serie()), avant);
    // Closing the editor keeps it.
    a.e->close();
    a.e.release();
    liberer();
    QCOMPARE(lire(a.serie()).size(), 2);
    QCOMPARE(lire(a.serie())[1].NbLignes, qint16(40));
}

void TestPlanchesEditeur::tracerRevientSansEffacer() {
    Atelier a({figure("Un", 4, 4, 3)});
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    glisser(*s, {{800, 1600}, {1000, 1600}});
    const int traits = Geometrie(a.etat).IndexLigne;
    QVERIFY(traits > Tableau::PremierModele + 4);
    s->Option2_Click();
    // "Tracer" stays within reach while the editor is open.
    QVERIFY(!s->Option1->isHidden());
    QTest::mouseClick(s->Option1, Qt::LeftButton);
    QVERIFY(s->tableau().tracer);
    QCOMPARE(Geometrie(a.etat).IndexLigne, traits);
    QCOMPARE(s->tableau().Line1[size_t(traits - 1)].ligne, QLineF(800, 1600, 1000, 1600));
    // Every model stroke has its mirror image shown again.
    for (int i = Tableau::PremierAttendu; i < Geometrie(a.etat).IndexMiroir; ++i)
        QVERIFY(s->tableau().Line1[size_t(i)].visible);
    QCOMPARE(Geometrie(a.etat).IndexMiroir - Tableau::PremierAttendu,
             traits - Tableau::PremierModele);
}

void TestPlanchesEditeur::supprimerLaDerniereVideLesPlanches() {
    Atelier a({figure("Seule", 4, 4, 3)});
    a.e->Propriete();
    QTest::mouseClick(a.e->Charger, Qt::LeftButton);
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    QVERIFY(Geometrie(a.etat).IndexLigne > Tableau::PremierModele);
    a.dialogues.reponses = {Dialogues::RepOui};
    QTest::mouseClick(a.e->bouton(QStringLiteral("Supprimer")), Qt::LeftButton);
    QCOMPARE(lire(a.serie()).size(), 0);
    for (int i = Tableau::PremierModele; i < Tableau::NbSlots; ++i)
        QVERIFY2(!s->tableau().Line1[size_t(i)].visible, qPrintable(QString::number(i)));
}

void TestPlanchesEditeur::boutonsDeLEditeur() {
    Atelier a({figure("Un", 4, 4, 3)});
    // The window is named by its caption for assistive technology.
    QCOMPARE(a.e->accessibleName(), QStringLiteral("Gestion des exercices"));
    // "Enregistrement" has nothing to do, and says why.
    QToolButton* enr = a.e->bouton(QStringLiteral("Enregistrement"));
    QVERIFY(!enr->isEnabled());
    QVERIFY(enr->toolTip().contains(QStringLiteral("aussitôt")));
    // "Recharger" shows the figure as the file holds it.
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    ecrireSerie(a.serie(), {figure("Autre", 7, 7, 2)});
    QTest::mouseClick(a.e->bouton(QStringLiteral("Recharger")), Qt::LeftButton);
    QCOMPARE(a.e->Picture1->toolTip(), QStringLiteral("Exercice : Autre"));
    QCOMPARE(s->tableau().Line1[Tableau::PremierModele].ligne.p1(), QPointF(1400, 1400));
    // The library's hint leaves with the editor.
    QTest::mouseClick(a.e->Charger, Qt::LeftButton);
    QCOMPARE(a.etat.status(), QStringLiteral("Choisissez vos formes pour l'exercice."));
    a.e->close();
    a.e.release();
    liberer();
    QCOMPARE(a.etat.status(), QString());
}

void TestPlanchesEditeur::nouvelExoEcritLeFichierNomme() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    for (const char* nom : {"Bateau", "Chat", "Robot"})
        ecrireSerie(bac.chemin(QString::fromLatin1(nom) + ".sym"),
                    {figure(QString::fromLatin1(nom), 2, 2, 2, 0)});
    ecrireSerie(bac.chemin("Geometrie.exs"),
                {figure("Un", 2, 2, 3), figure("Deux", 3, 3, 2), figure("Trois", 4, 4, 2)});
    const QByteArray geometrie = octets(bac.chemin("Geometrie.exs"));
    frmEditExercice e(etat);
    e.Fichier->setText(QStringLiteral("MaSerie.exs"));
    QTest::mouseClick(e.Charger, Qt::LeftButton);
    e.ListBox1->item(0)->setCheckState(Qt::Checked);
    e.ListBox1->item(1)->setCheckState(Qt::Checked);
    // "Non": nothing written anywhere.
    dialogues.reponses = {Dialogues::RepNon};
    QTest::mouseClick(e.bouton(QStringLiteral("NouvelExo")), Qt::LeftButton);
    QCOMPARE(dialogues.vus.last().texte,
             QStringLiteral("Voulez-vous écraser l'actuel\r\nfichier d'exercice : MaSerie.exs ?"));
    QVERIFY(!QFile::exists(bac.chemin("MaSerie.exs")));
    dialogues.reponses = {Dialogues::RepOui};
    QTest::mouseClick(e.bouton(QStringLiteral("NouvelExo")), Qt::LeftButton);
    const QList<Forme> nouvelle = lire(bac.chemin("MaSerie.exs"));
    QCOMPARE(nouvelle.size(), 2);
    QCOMPARE(nouvelle[0].Desc, QStringLiteral("Bateau"));
    QCOMPARE(nouvelle[1].Desc, QStringLiteral("Chat"));
    QCOMPARE(octets(bac.chemin("Geometrie.exs")), geometrie);
    // The new series is the one in use.
    QCOMPARE(etat.FichierSerie, QStringLiteral("MaSerie.exs"));
    QCOMPARE(e.NbFigure->text(), QStringLiteral("2"));
}

void TestPlanchesEditeur::figureDejaComplete_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("nLigne");
    QTest::addColumn<int>("traits");
    QTest::addColumn<bool>("complete");
    QTest::newRow("symétrie, un trait, NLigne 1") << 5 << 1 << 1 << true;
    QTest::newRow("symétrie, deux traits, NLigne 1") << 5 << 1 << 2 << false;
    QTest::newRow("projection, le seul point de départ") << 6 << 0 << 0 << true;
    QTest::newRow("projection, un trait, NLigne 1") << 6 << 1 << 1 << true;
    QTest::newRow("projection, un trait, NLigne 0") << 6 << 0 << 1 << false;
}

void TestPlanchesEditeur::figureDejaComplete() {
    QFETCH(int, module);
    QFETCH(int, nLigne);
    QFETCH(int, traits);
    QFETCH(bool, complete);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    ecrireSerie(bac.chemin("Geometrie.exs"),
                {figure("Court", 4, 4, traits, 0), figure("Suite", 4, 4, 3, 0)});
    PlancheGeometrie* p =
        module == 5 ? static_cast<PlancheGeometrie*>(planchePourEleve<frmSymetrie>(etat, nLigne))
                    : static_cast<PlancheGeometrie*>(planchePourEleve<frmProjection>(etat, nLigne));
    // Either something is left to find, or "Suivant" is offered at once.
    QCOMPARE(p->tableau().fini(), complete);
    QCOMPARE(!p->NouvelExo->isHidden() && p->NouvelExo->isEnabled(), complete);
    QCOMPARE(etat.status().contains(QStringLiteral("déjà complète")), complete);
    if (complete) {
        p->NouvelExo->click();
        QCOMPARE(p->tableau().NumExo, 2);
        QVERIFY(!p->tableau().fini());
    }
}

void TestPlanchesEditeur::serieVideDitCommentLaRemplir() {
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    auto* s = planchePourEleve<frmSymetrie>(etat, 1);
    QVERIFY(!s->Consigne->isHidden());
    QVERIFY2(s->Consigne->text().contains(QStringLiteral("ne contient aucune figure")),
             qPrintable(s->Consigne->text()));
    QVERIFY(s->Consigne->text().contains(QStringLiteral("Editeur d'exercices de géométrie")));
    QCOMPARE(s->Consigne->accessibleName(), s->Consigne->text());
    QCOMPARE(etat.status(), s->Consigne->text());
    QVERIFY(s->NouvelExo->isHidden());
    // The whole text shows inside the label, at 640 x 480 too.
    for (const QSize taille : {QSize(630, 410), QSize(1270, 960)}) {
        s->resize(taille);
        QVERIFY(s->Consigne->heightForWidth(s->Consigne->width()) <= s->Consigne->height());
    }
}

void TestPlanchesEditeur::genreDeLaFigure_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<QStringList>("posees");
    QTest::newRow("symétrie") << 5 << QStringList{"A", "C", "D"};
    QTest::newRow("projection") << 6 << QStringList{"B", "C"};
}

void TestPlanchesEditeur::genreDeLaFigure() {
    // A figure of a set kind is posed only on its board, one of no kind on both.
    QFETCH(int, module);
    QFETCH(QStringList, posees);
    Bac bac;
    Etat etat;
    DialoguesScriptes dialogues;
    ecrireSerie(bac.chemin("Geometrie.exs"), {figure("A", 2, 2, 2, 5), figure("B", 3, 3, 2, 6),
                                              figure("C", 4, 4, 2, 0), figure("D", 5, 5, 2, 5)});
    const QByteArray avant = octets(bac.chemin("Geometrie.exs"));
    PlancheGeometrie* p =
        module == 5 ? static_cast<PlancheGeometrie*>(planchePourEleve<frmSymetrie>(etat, 0))
                    : static_cast<PlancheGeometrie*>(planchePourEleve<frmProjection>(etat, 0));
    QStringList vues;
    for (int garde = 0; garde < 6; ++garde) {
        vues << Geometrie(etat).forme.Desc;
        const int numero = p->tableau().NumExo;
        // The figure done by hand: every expected segment answered.
        for (int i = Tableau::PremierAttendu + 1; i < Geometrie(etat).IndexMiroir; ++i)
            p->tableau().juger(p->tableau().Line1[size_t(i)].ligne);
        QVERIFY(p->tableau().fini());
        p->NouvelExo->setEnabled(true);
        const int messages = dialogues.nombreMessages();
        p->NouvelExo_Click();
        if (dialogues.nombreMessages() > messages) break; // the end message
        QVERIFY(p->tableau().NumExo > numero);
    }
    QCOMPARE(vues, posees);
    QVERIFY(dialogues.dernier()->texte.startsWith(QStringLiteral("Fin de l'exercice.")));
    // The stored kinds are left as they were.
    QCOMPARE(octets(bac.chemin("Geometrie.exs")), avant);
}

void TestPlanchesEditeur::consigneLisible() {
    // Both colours of the blinking instruction stand out from its navy label.
    Bac bac;
    Etat etat;
    frmSymetrie s(etat);
    auto luminance = [](QColor c) {
        auto canal = [](double v) {
            v /= 255;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
    };
    const double fond = luminance(QColor(26, 35, 126));
    for (int i = 0; i < 2; ++i) {
        s.Timer_0_Timer();
        const QString style = s.Consigne->styleSheet();
        const int debut = style.indexOf(QStringLiteral("color: ")) + 7;
        const QColor c(style.mid(debut, 7));
        QVERIFY2(c.isValid(), qPrintable(style));
        QVERIFY2((luminance(c) + 0.05) / (fond + 0.05) >= 4.5, qPrintable(c.name()));
    }
}

void TestPlanchesEditeur::maitresseACoteDeLaGrille_data() {
    QTest::addColumn<QSize>("taille");
    QTest::newRow("640 x 480") << QSize(640, 480 - 60);
    QTest::newRow("plein écran") << QSize(1280, 1024 - 60);
}

void TestPlanchesEditeur::maitresseACoteDeLaGrille() {
    QFETCH(QSize, taille);
    Bac bac;
    Etat etat;
    ecrireSerie(bac.chemin("Geometrie.exs"), {figure("Un", 2, 2, 2)});
    for (PlancheGeometrie* p : {static_cast<PlancheGeometrie*>(new frmSymetrie(etat)),
                                static_cast<PlancheGeometrie*>(new frmProjection(etat))}) {
        p->resize(taille);
        p->show();
        // The drawing area with its frame, and the teacher figure beside it.
        const QRect grille = p->Picture1->geometry().adjusted(-3, -3, 3, 3);
        QVERIFY2(!p->Shock2Frame->geometry().intersects(grille), p->metaObject()->className());
        QVERIFY(!p->Shock2Frame->geometry().intersects(p->Quitter->geometry()));
        QVERIFY(p->rect().contains(p->Shock2Frame->geometry()));
        delete p;
    }
}

void TestPlanchesEditeur::commandesEditeurEntieresA640() {
    // The symmetry board's editor controls show their whole text in a
    // 640 x 480 main window.
    Atelier a({figure("Un", 4, 4, 3)});
    frmSymetrie* s = symetrie();
    QVERIFY(s);
    s->resize(640 - 10, 480 - 70);
    s->show();
    for (QWidget* w : {static_cast<QWidget*>(s->Text1), static_cast<QWidget*>(s->Text2),
                       static_cast<QWidget*>(s->Option1), static_cast<QWidget*>(s->Option2)}) {
        QVERIFY(!w->isHidden());
        QVERIFY2(w->sizeHint().width() <= w->width(),
                 qPrintable(w->objectName() +
                            QStringLiteral(" %1 > %2").arg(w->sizeHint().width()).arg(w->width())));
    }
}

QTEST_MAIN(TestPlanchesEditeur)
#include "tst_planches_editeur.moc"
