#pragma once
#include "lists/model/ListeOperations.h"

#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace tv {

// One cell of an operation on paper, in cell sides from the operation's top left
// (a cell is 1 x 1).
struct CaseFeuille {
    QRectF cadre;
    QChar chiffre;  // the operand digit shown, or the digit the answer cell expects
    bool reponse;   // an answer cell: an empty box on the worksheet, filled on the key
    QString source; // the board's cell: "resultat(10)", "inter(7)", "quotient(0)"...
};

// An operation of a list laid out by its board, measured for paper: every length
// in cell sides, the origin at the top left of what is drawn.
struct FigureOperation {
    int numero = 0; // position in the list, from 1
    int genre = 0;  // module kind 1 to 4
    QString enonce; // the operation written on one line: "125 : 5"
    QString resultat;
    QList<CaseFeuille> cases;
    QList<QLineF> traits; // bars, and the division's bracket
    QRectF signe;         // the operation sign (none for a division)
    QString texteSigne;   // "+", "−", "×"
    QSizeF taille;

    // The answer cells' digits in the order of `cases`.
    QString reponses() const;
};

// An operation the boards cannot pose, and why.
struct OperationRefusee {
    int numero = 0;
    QString raison;
};

// Lays out one list entry (`numero` its position from 1) as its board does; a
// refusal when the board would not pose it.
std::optional<FigureOperation> figureOperation(const EntreeOperation& entree, int numero,
                                               QString* raison = nullptr);

// The paper and the sizes of the worksheet, in millimetres.
struct MiseEnPage {
    QSizeF page{210, 297};
    QMarginsF marges{15, 12, 15, 12};
    double coteCase = 8;        // an answer box on the worksheet
    double coteCaseCorrige = 5; // on the answer key
    double entete = 22;         // name line and title on every page of the worksheet
    double enteteCorrige = 12;  // title of the key's pages
    double pied = 6;            // page number
    double etiquette = 6;       // the line "1)  125 : 5" over each operation
    double ecartX = 6, ecartY = 7;
    int colonnes = 3;       // columns of the page's grid; a wide operation takes several
    double capitales = 2.2; // height of the label line's capitals (bold); 0.8 of it on the key

    // The labels' capitals, and the width a character of them takes at most
    // (bold digits are 0.7 of the font's size, capitals 0.72 of it).
    double capitalesEtiquette(bool corrige) const { return capitales * (corrige ? 0.8 : 1.0); }
    double largeurCaractere(bool corrige) const { return capitalesEtiquette(corrige) * 0.98; }
};

// Where an operation stands on a page (millimetres from the paper's top left).
struct PlaceOperation {
    int figure = 0;    // index in figures()
    QRectF cadre;      // label and drawing, the whole room it takes
    QPointF origine;   // top left of the drawing
    double cote = 0;   // millimetres per cell side
    QString etiquette; // "1)  125 : 5", with "= 25" on the key
};

struct PageFeuille {
    bool corrige = false;
    QString ligneNom; // "Nom : ... Prénom : ... Date : ..." (worksheet only)
    QString titre;
    QString pied; // "Page 1 / 3"
    QList<PlaceOperation> operations;
};

// The worksheet of an operations list: its pages, the operations in list order
// on a grid of columns, each where the columns it spans are free highest, then
// on the next page; an operation never split across two pages; then the answer key's pages, the
// same operations smaller with every answer cell filled.
class FeuilleOperations {
public:
    static QString LigneNom;

    FeuilleOperations(const QString& nomListe, const QList<EntreeOperation>& entrees,
                      const MiseEnPage& mise = {});

    const MiseEnPage& miseEnPage() const { return m_mise; }
    const QString& nomListe() const { return m_nom; }
    const QList<FigureOperation>& figures() const { return m_figures; }
    const QList<OperationRefusee>& refusees() const { return m_refusees; }
    const QList<PageFeuille>& pages() const { return m_pages; }
    int pagesSujet() const { return m_pagesSujet; }
    int pagesCorrige() const { return int(m_pages.size()) - m_pagesSujet; }
    // Where the operations go on a page: inside the margins, under the header.
    QRectF zoneOperations(bool corrige) const;

private:
    void paginer(bool corrige);

    MiseEnPage m_mise;
    QString m_nom;
    QList<FigureOperation> m_figures;
    QList<OperationRefusee> m_refusees;
    QList<PageFeuille> m_pages;
    int m_pagesSujet = 0;
};

} // namespace tv
