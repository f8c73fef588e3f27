#pragma once
#include <QString>
#include <QStringList>

namespace tv {

// The check of an operation typed in the list editor's edit panel ("125:5").
struct SaisieOperation {
    enum Statut {
        Acceptee,
        CaractereIncorrect, // a letter, "." or ",": `position` is that character
        Enchainement,       // "12+3+4", "5*3+2": more than one operator
        SansOperateur,      // no "+", "-", "*", "/" or ":": nothing to say
        SoustractionNegative,
        DiviseurNul,
        DivisionNonEntiere,
        NombreManquant,       // "12+", "+": an operand is missing
        NombreNegatif,        // "-5+3", "5--3", "10:-2": an operand carries a minus sign
        HorsPlanche,          // no board can pose it (`raison` says why and the limit)
        CommentaireIncorrect, // the comment holds what the list file cannot keep
    };
    Statut statut = SansOperateur;
    int position = -1; // index of the refused character (in the comment for
                       // CommentaireIncorrect)
    int genre = 0;     // module kind 1 to 4 once an operator was found
    double gauche = 0; // the two operands as read
    double droite = 0;
    QString valeur1; // decimal texts of the operands (accepted operations)
    QString valeur2;
    QChar signe;         // the operator as typed
    QString texteGauche; // the two operands as typed, without outer blanks
    QString texteDroite;
    QString raison;      // HorsPlanche: the boards' own words
    QString texte;       // the operation as typed (Enchainement names it)
    QStringList refuses; // CommentaireIncorrect: the characters refused, each once

    bool acceptee() const { return statut == Acceptee; }
    // The text of the message box that refuses the operation; empty when none.
    QString message() const;
};

// Checks a typed operation: its characters, one operator between two whole
// numbers written without a sign, the kind's own checks, then the rule the
// boards use to decide what they can lay out (refusOperation), so the list never
// holds an operation that a board would refuse. The signs teachers write are
// read as the list's own: "x", "X" and "×" as "*", "÷" as ":", the typographic
// minus "−" as "-", and every kind of blank (non-breaking and thin spaces) as a
// blank. A row holds one operation between two numbers: a chain is refused.
SaisieOperation verifierOperation(const QString& texte);

// Checks a comment for the list file: a ";" (the file's separator, lost on
// reading) and any character outside Windows-1252 (the file's encoding) are
// refused. Returns Acceptee or CommentaireIncorrect.
SaisieOperation verifierCommentaire(const QString& commentaire);
// The comment as the list keeps it: without outer blanks, and its thin or other
// special spaces (outside Windows-1252) written as non-breaking spaces.
QString commentairePourFichier(const QString& commentaire);

// A whole number read from a text as a decimal text without blanks or leading zeros.
QString texteNombre(double v);

} // namespace tv
