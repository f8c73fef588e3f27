#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

namespace tv {

// One answer cell that can take the keyboard's focus: its family ("resultat",
// "inter", "quotient"), its index and its place in board units.
struct CaseClavier {
    QString famille;
    int index = -1;
    QRectF cadre;
    bool operator==(const CaseClavier& o) const { return famille == o.famille && index == o.index; }
};

// The keypad tile (index of `Numero`) a key stands for: 0 to 9 for the digit
// keys of the main row or of the keypad, 10 ("C") for Backspace and Delete; -1
// for any other key.
int numeroPourTouche(int touche);

// Which answer cell of a column operation takes the typed digits, and how the
// keys move it. Cells are known only by their family and their place, so one
// model serves every layout:
//  - the first cell is the one a pupil fills first: the leftmost quotient cell
//    of a division, otherwise the units (rightmost) cell of the topmost answer
//    row (the result of an addition or subtraction, the first partial product
//    of a multiplication that has some);
//  - an arrow goes to the nearest cell in its direction, cells of the same row
//    or column first;
//  - after a digit the focus goes one column on in the family's writing order:
//    to the left for results and intermediate lines, to the right for the
//    quotient; at the end of a row it stays;
//  - Tab goes to the first cell of the next family present, in the order
//    resultat, inter, quotient, retenue (the carry cells, where the focus
//    never starts), and back round.
class FocusClavier {
public:
    enum Direction { Gauche, Droite, Haut, Bas };

    // The cells that take answers now. The focused cell stays when it is still
    // among them (a drop does not move it); otherwise the first cell takes it.
    void definir(const QList<CaseClavier>& cases);
    // A new operation: the focus goes back to its first cell.
    void reinitialiser(const QList<CaseClavier>& cases);

    const QList<CaseClavier>& cases() const { return m_cases; }
    std::optional<CaseClavier> courante() const;

    // The direction of an arrow key, none for another key.
    static std::optional<Direction> direction(int touche);

    // The moves; false when the focus stayed where it was.
    bool deplacer(Direction d);
    bool avancer();
    bool familleSuivante();

    // The first cell of a layout, and of one family of it.
    static std::optional<CaseClavier> premiere(const QList<CaseClavier>& cases);
    static std::optional<CaseClavier> premiereDe(const QList<CaseClavier>& cases,
                                                 const QString& famille);
    // The answer families in the order Tab visits them.
    static const QStringList& ordreFamilles();

private:
    bool aller(const std::optional<CaseClavier>& c);

    QList<CaseClavier> m_cases;
    int m_courante = -1;
};

} // namespace tv
