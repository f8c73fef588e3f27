/*
 * Checks that a list of arithmetic operations becomes a correct printed worksheet: figureOperation
 * turns one entry into a figure of unit cells, lines and a statement, and FeuilleOperations places
 * the figures on pupil pages followed by answer-key pages. The anonymous-namespace helpers rebuild
 * the expected answer digits from the boards' own layout functions (disposerAddition,
 * Division::disposer and the others), so the sheet is checked against the boards rather than
 * against fixed coordinates. The last two slots drive the exercise editor's PDF-export and print
 * actions through scripted dialogs and printing. Each *_data slot feeds rows to the slot of the
 * same name.
 */
#include "Bac.h"
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/Multiplication.h"
#include "arithmetic/model/Soustraction.h"
#include "core/Etat.h"
#include "lists/DessinFeuille.h"
#include "lists/ImpressionListe.h"
#include "lists/frmExercices.h"
#include "lists/model/FeuilleOperations.h"
#include "platform/Dialogues.h"
#include "platform/Impression.h"
#include "recorder/EnregMagneto.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <numeric>

using namespace tv;

namespace {

// Builds a list entry from a kind name and two operand strings, leaving its fourth member
// default-constructed, so every test entry differs only by these three strings.
EntreeOperation entree(const QString& nom, const QString& v1, const QString& v2) {
    return {nom, v1, v2, {}};
}

// The answer cells of a figure read row by row, cells of one row joined from
// left to right; rows from top to bottom. `famille` keeps only the cells of
// that board family ("resultat", "inter", "quotient").
QStringList rangees(const FigureOperation& f, const QString& famille) {
    // Rows are keyed by the cell top scaled by 100 and rounded, so tops that differ only by
    // floating noise (2.0 and 2.0000001 both give 200) share one row; QMap's ascending keys give
    // rows top to bottom and cells left to right.
    QMap<int, QMap<double, QChar>> parRangee;
    for (const CaseFeuille& c : f.cases)
        if (c.reponse && c.source.startsWith(famille + '('))
            parRangee[qRound(c.cadre.top() * 100)][c.cadre.left()] = c.chiffre;
    QStringList r;
    for (const auto& rangee : parRangee) {
        QString t;
        for (QChar c : rangee)
            t += c;
        r << t;
    }
    return r;
}

// The answer cells of the board itself, by name, with their expected digit.
QMap<QString, QChar> attenduesPlanche(const EntreeOperation& e) {
    QMap<QString, QChar> m;
    // Operands are parsed as doubles because the layout functions take doubles; the strings are
    // still used below for their digit counts.
    const double a = e.valeur1.toDouble(), b = e.valeur2.toDouble();
    // Keys each placed cell by family and index, such as "resultat(3)", the same form as
    // CaseFeuille::source, and keeps only the first character of its digit string.
    auto cases = [&](const QList<CasePlacee>& l, const QString& famille) {
        for (const CasePlacee& c : l)
            m[famille + '(' + QString::number(c.index) + ')'] = c.chiffre.at(0);
    };
    // The layout bound comes from the digit count of the second operand string, so "386" and "999"
    // give the same bound whatever their values.
    const double borne = valeurDeTaille(int(e.valeur2.size()));
    if (e.nom == "Addition") {
        cases(disposerAddition(2, borne, {a, b}).resultats, "resultat");
    } else if (e.nom == "Soustraction") {
        // When the second operand is larger the board poses the subtraction the other way round,
        // with the bound taken from the first operand's length: 12 − 45 is posed as 45 − 12,
        // expected 33.
        const bool permutee = b > a;
        const double bs = permutee ? valeurDeTaille(int(e.valeur1.size())) : borne;
        // Only the first two of the six slots are filled; the rest stay zero.
        const std::array<double, 6> ops =
            permutee ? std::array<double, 6>{b, a} : std::array<double, 6>{a, b};
        cases(disposerSoustraction(2, bs, ops).resultats, "resultat");
    } else if (e.nom == "Multiplication") {
        // A multiplication has two answer families: the partial products under "inter" and the
        // final product under "resultat".
        const DispositionMulti d = disposerMultiplication(a, b, borne, nombreChiffres(b));
        cases(d.inter, "inter");
        cases(d.resultats, "resultat");
    } else {
        Division div;
        // The division is posed from divisor and quotient, so 1053 and 9 give disposer(9, 117);
        // only the cells where estReponse holds get an expected digit, written as the character
        // '0' plus attendu.
        div.disposer(b, a / b);
        for (Division::Famille f : {Division::Quotient, Division::Inter})
            for (int i = 0; i < Division::nombre(f); ++i)
                if (div.estReponse(f, i))
                    m[Division::nomFamille(f) + '(' + QString::number(i) + ')'] =
                        QChar('0' + div.attendu(f, i));
    }
    return m;
}

// Forty entries cycling through ten models, so model k appears at positions k, k+10, k+20 and
// k+30; the models mix small operands with the largest of each kind.
QList<EntreeOperation> quaranteOperations() {
    QList<EntreeOperation> l;
    const char* const modeles[][3] = {
        {"Addition", "4527", "386"},   {"Soustraction", "905", "278"},
        {"Multiplication", "47", "8"}, {"Division", "1053", "9"},
        {"Addition", "68", "25"},      {"Multiplication", "324", "56"},
        {"Soustraction", "7000", "1"}, {"Division", "8472", "24"},
        {"Addition", "99999", "1"},    {"Multiplication", "9999", "9999"},
    };
    for (int i = 0; i < 40; ++i) {
        const auto& m = modeles[i % 10];
        l << entree(m[0], m[1], m[2]);
    }
    return l;
}

// Allows 1e-6 of slack on every side, so a rectangle obtained by floating sums that ends exactly
// on an edge still counts as inside.
bool contient(const QRectF& dehors, const QRectF& dedans) {
    return dehors.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(dedans);
}

} // namespace

// The printed worksheet of an operations list: its operations laid out by the
// boards' own layout, their pages, and the answer key.
class TestFeuilleOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void corrigeSelonLaPlanche_data();
    void corrigeSelonLaPlanche();
    void casesSansIndice_data();
    void casesSansIndice();
    void pagination_data();
    void pagination();
    void ligneNomEntiere_data();
    void ligneNomEntiere();
    void plusieursOperationsParPage();
    void operationsRefusees();
    void exportPdfDepuisLEditeur();
    void impressionPasseParLApercu();
};

void TestFeuilleOperations::corrigeSelonLaPlanche_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    // What the pupil writes, row by row: the result (additions, subtractions),
    // the partial products then the product (multiplications), the quotient
    // (divisions); worked out by hand.
    QTest::addColumn<QStringList>("resultats");
    QTest::addColumn<QStringList>("inter");
    QTest::addColumn<QString>("enonce");

    // Each row gives the entry, the answer rows as read top to bottom, the partial rows and the
    // statement the sheet must print.
    QTest::newRow("addition") << "Addition"
                              << "125"
                              << "37" << QStringList{"162"} << QStringList{} << "125 + 37";
    QTest::newRow("addition la plus longue")
        << "Addition"
        << "99999"
        << "99999" << QStringList{"199998"} << QStringList{} << "99999 + 99999";
    QTest::newRow("soustraction") << "Soustraction"
                                  << "503"
                                  << "78" << QStringList{"425"} << QStringList{} << "503 − 78";
    QTest::newRow("soustraction inversée par la planche")
        << "Soustraction"
        << "12"
        << "45" << QStringList{"33"} << QStringList{} << "45 − 12";
    QTest::newRow("multiplication à un chiffre")
        << "Multiplication"
        << "47"
        << "8" << QStringList{"376"} << QStringList{} << "47 × 8";
    QTest::newRow("multiplication à deux chiffres")
        << "Multiplication"
        << "324"
        << "56" << QStringList{"18144"} << QStringList{"1944", "1620"} << "324 × 56";
    // A zero digit in the multiplier still gets its own partial-product row, written "000".
    QTest::newRow("multiplication avec un zéro")
        << "Multiplication"
        << "57"
        << "203" << QStringList{"11571"} << QStringList{"171", "000", "114"} << "57 × 203";
    QTest::newRow("multiplication la plus grande")
        << "Multiplication"
        << "9999"
        << "9999" << QStringList{"99980001"} << QStringList{"89991", "89991", "89991", "89991"}
        << "9999 × 9999";
    // The intermediate rows of a division alternate what is taken away and what remains with the
    // next digit brought down, each read as one row.
    QTest::newRow("division") << "Division"
                              << "1053"
                              << "9" << QStringList{"117"}
                              << QStringList{"09", "015", "9", "063", "63", "00"} << "1053 : 9";
    QTest::newRow("division à deux chiffres")
        << "Division"
        << "8472"
        << "24" << QStringList{"353"} << QStringList{"72", "127", "120", "0072", "72", "00"}
        << "8472 : 24";
    QTest::newRow("division la plus grande")
        << "Division"
        << "99980001"
        << "9999" << QStringList{"9999"}
        << QStringList{"89991", "099890", "89991", "098990", "89991", "089991", "89991", "00000"}
        << "99980001 : 9999";
}

void TestFeuilleOperations::corrigeSelonLaPlanche() {
    QFETCH(QString, nom);
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(QStringList, resultats);
    QFETCH(QStringList, inter);
    QFETCH(QString, enonce);
    const EntreeOperation e = entree(nom, v1, v2);
    QString raison;
    // The number passed in becomes the figure's number unchanged; on refusal the reason string
    // explains why and is shown by QVERIFY2.
    const auto f = figureOperation(e, 4, &raison);
    QVERIFY2(f, qPrintable(raison));
    QCOMPARE(f->numero, 4);
    QCOMPARE(f->enonce, enonce);
    // The figure's result is the last row, which for a multiplication is the product and not a
    // partial product.
    QCOMPARE(f->resultat, resultats.last());

    // Every answer cell of the board is on paper with the digit the board
    // expects there, and nothing else is an answer.
    const QMap<QString, QChar> planche = attenduesPlanche(e);
    // Answer cells with a null digit are empty boxes kept only for room, so they are left out and
    // the map must equal the board's answer cells exactly.
    QMap<QString, QChar> papier;
    for (const CaseFeuille& c : f->cases)
        if (c.reponse && !c.chiffre.isNull()) papier[c.source] = c.chiffre;
    QCOMPARE(papier, planche);

    // Read as the pupil writes them.
    const bool division = nom == "Division";
    // A division's answer is its quotient family; the other kinds write theirs in the "resultat"
    // family.
    QCOMPARE(rangees(*f, division ? "quotient" : "resultat"), resultats);
    QCOMPARE(rangees(*f, "inter"), inter);

    // The operands are shown (not to be filled), on paper cells one side square.
    QString montres;
    // Every cell, answer or shown, is a unit square inside the figure's size, so the figure can be
    // scaled by one cell side when placed.
    for (const CaseFeuille& c : f->cases) {
        QCOMPARE(c.cadre.width(), 1.0);
        QCOMPARE(c.cadre.height(), 1.0);
        QVERIFY(contient(QRectF(QPointF(), f->taille), c.cadre));
        if (!c.reponse) montres += c.chiffre;
    }
    // For the other kinds the operands are read from the statement, so a reversed subtraction
    // shows 45 then 12; for a division they are the raw operands.
    const QString a = division ? v1 : enonce.section(' ', 0, 0);
    const QString b = division ? v2 : enonce.section(' ', 2, 2);
    QCOMPARE(montres, a + b);
    QVERIFY(!f->traits.isEmpty());
    // Only a division has no sign text.
    QCOMPARE(f->texteSigne.isEmpty(), division);
}

void TestFeuilleOperations::casesSansIndice_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<QString>("famille");
    // Boxes of each row of the family, top to bottom, then what the key fills
    // in them, a blank for a box left empty.
    QTest::addColumn<QList<int>>("boites");
    QTest::addColumn<QStringList>("corrige");
    // Six boxes are kept because the lengths alone allow a six-digit difference, but the key fills
    // only the final digit.
    QTest::newRow("100000 − 99999") << "Soustraction"
                                    << "100000"
                                    << "99999"
                                    << "resultat" << QList<int>{6} << QStringList{"     1"};
    // Two one-digit numbers can sum to two digits, so 0 + 0 gets two boxes with only the last
    // filled.
    QTest::newRow("0 + 0") << "Addition"
                           << "0"
                           << "0"
                           << "resultat" << QList<int>{2} << QStringList{" 0"};
    QTest::newRow("9 + 99991") << "Addition"
                               << "9"
                               << "99991"
                               << "resultat" << QList<int>{6} << QStringList{"100000"};
    QTest::newRow("125 + 37") << "Addition"
                              << "125"
                              << "37"
                              << "resultat" << QList<int>{4} << QStringList{" 162"};
    QTest::newRow("57 × 203, produits partiels")
        << "Multiplication"
        << "57"
        << "203"
        << "inter" << QList<int>{3, 3, 3} << QStringList{"171", "000", "114"};
    QTest::newRow("12 × 3, produit") << "Multiplication"
                                     << "12"
                                     << "3"
                                     << "resultat" << QList<int>{3} << QStringList{" 36"};
    // The quotient of 12 by 4 gets two boxes but one digit, and the key fills from the left,
    // leaving the trailing box blank.
    QTest::newRow("12 : 4") << "Division"
                            << "12"
                            << "4"
                            << "quotient" << QList<int>{2} << QStringList{"3 "};
    QTest::newRow("1053 : 9") << "Division"
                              << "1053"
                              << "9"
                              << "quotient" << QList<int>{4} << QStringList{"117 "};
}

// The worksheet gives every operation the room of the longest result its
// numbers' lengths allow: the boxes never tell the answer's length. The key
// fills only the answer's digits.
void TestFeuilleOperations::casesSansIndice() {
    QFETCH(QString, nom);
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(QString, famille);
    QFETCH(QList<int>, boites);
    QFETCH(QStringList, corrige);
    QString raison;
    const auto f = figureOperation(entree(nom, v1, v2), 1, &raison);
    QVERIFY2(f, qPrintable(raison));
    // Unlike rangees, this also collects the "vide(...)" cells of the family and writes a blank
    // for a null digit, so the row length counts every box.
    QMap<int, QMap<double, QChar>> parRangee;
    for (const CaseFeuille& c : f->cases)
        if (c.reponse && (c.source.startsWith(famille + '(') ||
                          c.source == QStringLiteral("vide(%1)").arg(famille)))
            parRangee[qRound(c.cadre.top() * 100)][c.cadre.left()] =
                c.chiffre.isNull() ? QChar(' ') : c.chiffre;
    QList<int> vues;
    QStringList lues;
    for (const auto& rangee : parRangee) {
        vues << int(rangee.size());
        QString t;
        for (QChar c : rangee)
            t += c;
        lues << t;
    }
    QCOMPARE(vues, boites);
    QCOMPARE(lues, corrige);
    // Every box is in the drawing, and no two boxes overlap.
    for (int i = 0; i < f->cases.size(); ++i) {
        QVERIFY(contient(QRectF(QPointF(), f->taille), f->cases[i].cadre));
        for (int j = i + 1; j < f->cases.size(); ++j)
            QVERIFY(!f->cases[i].cadre.intersects(
                f->cases[j].cadre.adjusted(0.01, 0.01, -0.01, -0.01)));
    }
}

void TestFeuilleOperations::ligneNomEntiere_data() {
    // The name line is checked on the same three paper sizes as pagination.
    pagination_data();
}

// The name line fits between the margins on every paper: each field's label
// and dots are measured in the printer's own font metrics.
void TestFeuilleOperations::ligneNomEntiere() {
    QFETCH(QSizeF, papier);
    QTemporaryDir dossier;
    QPrinter imprimante(QPrinter::HighResolution);
    // Output goes to a PDF in a temporary folder, so the test needs no real printer.
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(dossier.filePath("nom.pdf"));
    imprimante.setPageSize(QPageSize(papier, QPageSize::Millimeter));
    imprimante.setFullPage(true);
    QPainter p(&imprimante);
    QFont police("DejaVu Sans");
    police.setPointSizeF(3.2 / 0.72 / (25.4 / 72));
    p.setFont(police);
    // The metrics are tied to the printer's device, so widths come in printer pixels; dividing by
    // k, the pixels per millimetre, puts them in the millimetres of the field frames.
    const QFontMetricsF mesure(p.font(), p.device());
    const double k = pixelsParMm(imprimante);
    MiseEnPage mise;
    mise.page = papier;
    const double gauche = mise.marges.left();
    // The usable width is the paper width minus both default margins of MiseEnPage.
    const double largeur = papier.width() - mise.marges.left() - mise.marges.right();
    const auto champs = champsLigneNom(FeuilleOperations::LigneNom, mesure, gauche, largeur, k);
    QCOMPARE(champs.size(), 3);
    const QStringList libelles{"Nom : ", "Prénom : ", "Date : "};
    // Tracks the previous field's right edge, so the three fields must come in order and never
    // overlap.
    double avant = gauche;
    for (int i = 0; i < 3; ++i) {
        const auto& [cadre, texte] = champs[i];
        QVERIFY2(texte.startsWith(libelles[i] + "....."), qPrintable(texte));
        QVERIFY(cadre.left() >= avant - 1e-6);
        QVERIFY(cadre.right() <= gauche + largeur + 1e-6);
        QVERIFY2(mesure.horizontalAdvance(texte) / k <= cadre.width(),
                 qPrintable(QString("%1 : %2 mm dans %3 mm")
                                .arg(texte)
                                .arg(mesure.horizontalAdvance(texte) / k)
                                .arg(cadre.width())));
        avant = cadre.right();
    }
    // Ends the painting so the PDF is finished before the temporary folder is removed.
    p.end();
}

void TestFeuilleOperations::pagination_data() {
    QTest::addColumn<QSizeF>("papier");
    QTest::newRow("A4") << QSizeF(210, 297);
    QTest::newRow("Letter") << QSizeF(215.9, 279.4);
    QTest::newRow("A5") << QSizeF(148, 210);
}

void TestFeuilleOperations::pagination() {
    QFETCH(QSizeF, papier);
    MiseEnPage mise;
    mise.page = papier;
    const QList<EntreeOperation> liste = quaranteOperations();
    const FeuilleOperations feuille(QStringLiteral("CE2 révisions"), liste, mise);
    QCOMPARE(feuille.figures().size(), 40);
    QVERIFY(feuille.refusees().isEmpty());
    QVERIFY(feuille.pagesSujet() >= 1);
    QVERIFY(feuille.pagesCorrige() >= 1);
    // The page list holds all pupil pages first, then all key pages.
    QCOMPARE(feuille.pages().size(), feuille.pagesSujet() + feuille.pagesCorrige());

    for (const bool corrige : {false, true}) {
        const QRectF zone = feuille.zoneOperations(corrige);
        QVERIFY(contient(QRectF(QPointF(), papier), zone));
        const int premiere = corrige ? feuille.pagesSujet() : 0;
        const int nombre = corrige ? feuille.pagesCorrige() : feuille.pagesSujet();
        // Counts figures across the pages of one part and restarts for the key, so each part must
        // hold all forty once in list order.
        int suivante = 0;
        for (int p = premiere; p < premiere + nombre; ++p) {
            const PageFeuille& page = feuille.pages()[p];
            QCOMPARE(page.corrige, corrige);
            QCOMPARE(page.ligneNom.isEmpty(), corrige);
            if (!corrige) {
                QVERIFY(page.ligneNom.contains("Nom : "));
                QVERIFY(page.ligneNom.contains("Prénom : "));
                QVERIFY(page.ligneNom.contains("Date : "));
            }
            QVERIFY(page.titre.endsWith("CE2 révisions"));
            // The footer numbers pages within their own part: the first key page of three ends
            // with "1 / 3".
            QCOMPARE(
                page.pied.endsWith(QStringLiteral("%1 / %2").arg(p - premiere + 1).arg(nombre)),
                true);
            QVERIFY2(!page.operations.isEmpty(), "no empty page");
            for (int i = 0; i < page.operations.size(); ++i) {
                const PlaceOperation& o = page.operations[i];
                // In list order, each once.
                QCOMPARE(o.figure, suivante++);
                const FigureOperation& f = feuille.figures()[o.figure];
                QVERIFY(o.etiquette.startsWith(QString::number(f.numero) + ")  " + f.enonce));
                // The label ends with " = " and the result only on key pages.
                QCOMPARE(o.etiquette.endsWith(" = " + f.resultat), corrige);
                // The whole drawing stands inside its room, inside the page's
                // zone: never cut by the page's end.
                const QRectF dessin(o.origine, f.taille * o.cote);
                QVERIFY(contient(o.cadre, dessin));
                QVERIFY2(contient(zone, o.cadre), qPrintable(f.enonce));
                // The cell side may shrink to fit but never exceeds the side configured for that
                // part.
                QVERIFY(o.cote > 0 && o.cote <= (corrige ? mise.coteCaseCorrige : mise.coteCase));
                // Every earlier room on the same page is compared with this one, so no two rooms
                // on a page intersect.
                for (int j = 0; j < i; ++j)
                    QVERIFY2(!page.operations[j].cadre.intersects(o.cadre),
                             qPrintable(f.enonce + " / " +
                                        feuille.figures()[page.operations[j].figure].enonce));
            }
        }
        QCOMPARE(suivante, 40);
    }
}

void TestFeuilleOperations::plusieursOperationsParPage() {
    // Twelve small operations of the four kinds make one page of A4, and the
    // key holds them on one page too; the forty of a long list need a few pages.
    QList<EntreeOperation> douze;
    for (int i = 0; i < 3; ++i)
        douze << entree("Addition", "4527", "386") << entree("Soustraction", "905", "278")
              << entree("Multiplication", "47", "8") << entree("Division", "84", "7");
    const FeuilleOperations feuille("Douze", douze);
    QCOMPARE(feuille.pagesSujet(), 1);
    QCOMPARE(feuille.pagesCorrige(), 1);
    // The first three side by side along the top of the page, one a column.
    const QRectF zone = feuille.zoneOperations(false);
    const MiseEnPage& m = feuille.miseEnPage();
    // Three columns share the zone width less two horizontal gaps.
    const double colonne = (zone.width() - 2 * m.ecartX) / 3;
    const PageFeuille& page = feuille.pages()[0];
    QCOMPARE(page.operations.size(), 12);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(page.operations[i].cadre.top(), zone.top());
        QCOMPARE(page.operations[i].cadre.left(), zone.left() + i * (colonne + m.ecartX));
        QCOMPARE(page.operations[i].cadre.width(), colonne);
    }
    // The fourth goes under the one that ends highest.
    double plusHaut = 1e9;
    int sous = -1;
    for (int i = 0; i < 3; ++i)
        if (page.operations[i].cadre.bottom() < plusHaut - 1e-9) {
            plusHaut = page.operations[i].cadre.bottom();
            sous = i;
        }
    QCOMPARE(page.operations[3].cadre.left(), page.operations[sous].cadre.left());
    // The fourth operation starts one vertical gap under that room, in its column.
    QCOMPARE(page.operations[3].cadre.top(), plusHaut + m.ecartY);

    // Forty operations with default layout must fit on at most six pupil pages, and the key never
    // needs more pages than the sheet.
    const FeuilleOperations longue("Quarante", quaranteOperations());
    QVERIFY2(longue.pagesSujet() <= 6, qPrintable(QString::number(longue.pagesSujet())));
    QVERIFY(longue.pagesCorrige() <= longue.pagesSujet());
}

void TestFeuilleOperations::operationsRefusees() {
    // Kept: 12 + 7 and 84 : 7, where ":" names a division. Refused: 124 : 5 is not whole, "Bidule"
    // is no kind, 7 : 0, and 123456 × 2, which does not fit.
    const QList<EntreeOperation> liste{
        entree("Addition", "12", "7"), entree("Division", "124", "5"), entree("Bidule", "1", "2"),
        entree(":", "84", "7"),        entree("Division", "7", "0"),   entree("*", "123456", "2"),
    };
    const FeuilleOperations feuille("Refus", liste);
    QCOMPARE(feuille.figures().size(), 2);
    // A figure keeps the position of its entry in the list, counted from 1, so gaps left by
    // refused entries remain.
    QCOMPARE(feuille.figures()[0].numero, 1);
    // A symbol names its kind; the list position stays the operation's number.
    QCOMPARE(feuille.figures()[1].numero, 4);
    QCOMPARE(feuille.figures()[1].enonce, QString("84 : 7"));
    QCOMPARE(feuille.refusees().size(), 4);
    QCOMPARE(feuille.refusees()[0].numero, 2);
    QVERIFY(feuille.refusees()[0].raison.contains("pas une division entière"));
    QCOMPARE(feuille.refusees()[1].numero, 3);
    QVERIFY(feuille.refusees()[1].raison.contains("Bidule"));
    QCOMPARE(feuille.refusees()[2].numero, 5);
    QCOMPARE(feuille.refusees()[3].numero, 6);
    QVERIFY(feuille.refusees()[3].raison.contains("ne tient pas"));

    // Nothing to print at all: no page.
    const FeuilleOperations vide("Vide", {entree("Division", "124", "5")});
    QVERIFY(vide.pages().isEmpty());
}

void TestFeuilleOperations::exportPdfDepuisLEditeur() {
    test::Bac bac;
    QFile csv(bac.chemin("CE1.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // Four semicolon-separated lines with CRLF endings; the second, 124 : 5, cannot be posed as a
    // whole division.
    csv.write("Addition;4527;386;\r\nDivision;124;5;\r\nMultiplication;324;56;\r\n"
              "Division;1053;9;\r\n");
    csv.close();
    Etat etat;
    frmExercices w(etat);
    QVERIFY(w.liste().charger(bac.chemin("CE1.csv")));
    // The list's name comes from the file name without its extension.
    QCOMPARE(w.Impression->nomListe(), QString("CE1"));

    DialoguesScriptes dlg;
    const QString pdf = bac.chemin("feuille.pdf");
    // The scripted dialogs answer the save prompt with this queued path and record every dialog
    // shown in vus.
    dlg.textes << pdf;
    w.Impression->ExporterPdf->trigger();
    // The division that cannot be posed is named before the sheet is written.
    QCOMPARE(dlg.vus.size(), 2);
    QCOMPARE(dlg.vus[0].genre, QString("message"));
    QVERIFY(dlg.vus[0].texte.contains("2) La division de 124 par 5"));
    QCOMPARE(dlg.vus[1].genre, QString("enregistrer"));
    QCOMPARE(dlg.vus[1].filtre, QString("Document PDF (*.pdf)"));

    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    QVERIFY(octets.startsWith("%PDF"));
    const FeuilleOperations feuille = w.Impression->feuille();
    // Counts page objects in the file; the [^s] keeps "/Pages" out, so the count must equal the
    // sheet's pages.
    QCOMPARE(int(QString::fromLatin1(octets).count(QRegularExpression("/Type\\s*/Page[^s]"))),
             int(feuille.pages().size()));
    QVERIFY(w.StatusBar1_Panel1->text().contains("feuille.pdf"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(bac.dossier()).entryList({"*.pdf*", ".pdf*"}, QDir::Files | QDir::Hidden),
             QStringList{"feuille.pdf"});

    // A folder that cannot be written: the teacher is told, nothing is left.
    dlg.textes << bac.chemin("absent/feuille.pdf");
    w.Impression->ExporterPdf->trigger();
    QVERIFY(dlg.dernier()->texte.contains("n'a pas pu être écrit"));
}

void TestFeuilleOperations::impressionPasseParLApercu() {
    test::Bac bac;
    Etat etat;
    frmExercices w(etat);
    // Starts from an empty list so the first print has nothing to print.
    w.liste().remplacer({});
    DialoguesScriptes dlg;
    ImpressionScriptee impression;
    QTemporaryDir dossier;
    // The scripted printing records each job's title and file and writes its PDFs into this
    // temporary folder.
    impression.dossierPdf = dossier.path();

    // An empty list prints nothing.
    w.Impression->Imprimer->trigger();
    QVERIFY(impression.titres.isEmpty());
    QCOMPARE(dlg.dernier()->texte, QString("La liste est vide !"));

    w.liste().remplacer({entree("Addition", "12", "7"), entree("Division", "84", "7")});
    w.Impression->Imprimer->trigger();
    // Two posable operations give one job titled "Opérations" with one non-empty file.
    QCOMPARE(impression.titres, QStringList{"Opérations"});
    QCOMPARE(impression.fichiers.size(), 1);
    QVERIFY(QFileInfo(impression.fichiers[0]).size() > 0);
    // The one dialog is the earlier empty-list message.
    QCOMPARE(dlg.vus.size(), 1); // nothing refused: no further message
}

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestFeuilleOperations)
#include "tst_feuille_operations.moc"
