#pragma once
#include <QString>
#include <QStringList>

#include <array>

namespace tv {

// One list of the exercise parameters: its key in section "Démarrage", the design
// name of its drop-down list, the label shown beside it, its entries (index 0
// first) and the index used when the key is absent.
struct ListeParametre {
    QString cle;
    QString controle;
    QString libelle;
    QStringList entrees;
    int defaut = 0;

    int nombre() const { return int(entrees.size()); }
};

// The exercise parameters as the boards use them. Every value is stored as the
// decimal text of an index into its list; reading it brings it back into the
// list's range, so a hand-edited or damaged store never gives a board a level,
// bound or count that the dialog could not have set.
struct Parametres {
    static const QString Section; // "Démarrage"

    // `Aide` (key "AideErreurs", off by default) came after the others: after a
    // wrong digit the board's bubble explains its likely cause.
    enum Liste { Niveau, Hasard, Exercice, Son, Soluce, Ligne, Aide, NombreListes };

    static const std::array<ListeParametre, NombreListes>& listes();
    static const ListeParametre& liste(Liste l) { return listes()[l]; }

    // A value read from the store brought into 0 .. entries - 1 (halves to even;
    // a value that is not a number counts as 0).
    static int borner(Liste l, double valeur);
    // The stored index of a list, into range; the list's default when absent.
    static int index(Liste l);
    static int index(Liste l, int defaut);
    // Writes an index as decimal text. Returns false when the store cannot be written.
    static bool ecrireIndex(Liste l, int index);

    static int indexNiveau() { return index(Niveau); }
    static int indexHasard() { return index(Hasard); }
    static int indexExercice() { return index(Exercice); }
    static int indexSon() { return index(Son); }
    static int indexComboSoluce() { return index(Soluce); }

    // Operand lines of the addition, subtraction and division boards: 2 to 5.
    static int nombreLignes();
    // Bound of the random operands: 9, 99, 999, 9999 or 99999.
    static int valeurMax();
    // Operations per exercise: 5, 10, 15 or 20.
    static int operationsParExercice();
    // The boards play their sounds.
    static bool son();
    // A wrong digit is followed by the animation of the expected digit.
    static bool comboSoluce();
    // After a wrong digit the bubble says why it is likely wrong.
    static bool aideErreurs();
    // How much of the expected figure a geometry board shows at first: 0 or 1.
    // The symmetry board reads it with the list's default 1, the projection board
    // with 0.
    static int nLigne(int defaut = 1);

    // "Exercices ciblés" (a check box, key "ExercicesCibles", "1" on, "0" or
    // absent off): the boards pose, among their operations, ones that practise
    // the identified pupil's buggy procedure (ExercicesCibles.h).
    static const QString CleExercicesCibles;
    static bool exercicesCibles();
    static bool ecrireExercicesCibles(bool on);
    // "Retenues : cases pour les écrire" (key "CasesRetenues", "0" or "1", off
    // when absent): the addition and multiplication boards show small cells
    // where the pupil may write his carries. A check box, kept apart from the
    // lists above.
    static const QString CleRetenues;
    static const QString LibelleRetenues;
    static bool casesRetenues();
    static bool ecrireCasesRetenues(bool oui);

    // How subtraction is taught in the class: 0 by compensation (the default),
    // 1 by decomposition ("par emprunt (cassage)").
    static const QString CleMethodeSoustraction;
    static const QString LibelleMethodeSoustraction;
    static const QStringList EntreesMethodeSoustraction;
    static int methodeSoustraction();
    static bool ecrireMethodeSoustraction(int methode);
};

} // namespace tv
