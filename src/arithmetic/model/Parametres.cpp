/*
 * Stores and reads the exercise parameters in section "Démarrage" through Reglages. listes()
 * holds, in the order of the enum, each list's key, control name, label, entries and default.
 * index reads a stored number, borner folds it into the list's range, and the derived getters turn
 * that index into the value a board uses. The check boxes and the subtraction method do not use
 * the lists: each compares its stored number with 1 directly.
 */
#include "Parametres.h"

#include "platform/Nombres.h"
#include "platform/Reglages.h"

#include <algorithm>
#include <cmath>

namespace tv {

const QString Parametres::Section = QStringLiteral("Démarrage");

const std::array<ListeParametre, Parametres::NombreListes>& Parametres::listes() {
    // The order must follow enum Liste, because liste(l) indexes this array by it. The
    // function-local static is built on the first call and shared afterwards. The number of
    // entries sets each range; for example, Niveau has four entries, so its index runs 0..3.
    static const std::array<ListeParametre, NombreListes> l = {{
        {QStringLiteral("Niveau"),
         QStringLiteral("saisieNiveau"),
         QStringLiteral("Nombre de niveau :"),
         {QStringLiteral("2 lignes"), QStringLiteral("3 lignes"), QStringLiteral("4 lignes"),
          QStringLiteral("5 lignes")},
         0},
        {QStringLiteral("Hasard"),
         QStringLiteral("saisieHasard"),
         QStringLiteral("Valeurs des opérations :"),
         {QStringLiteral("9 - 1 chiffre"), QStringLiteral("99 - 2 chiffres"),
          QStringLiteral("999 - 3 chiffres"), QStringLiteral("9999 - 4 chiffres"),
          QStringLiteral("99999 - 5 chiffres")},
         0},
        {QStringLiteral("Exercice"),
         QStringLiteral("saisieExercice"),
         QStringLiteral("Nbre d'exercices par élève :"),
         {QStringLiteral("5 opérations"), QStringLiteral("10 opérations"),
          QStringLiteral("15 opérations"), QStringLiteral("20 opérations")},
         0},
        {QStringLiteral("Son"),
         QStringLiteral("saisieSon"),
         QStringLiteral("Activation du son :"),
         {QStringLiteral("Non"), QStringLiteral("Oui")},
         0},
        {QStringLiteral("ComboSoluce"),
         QStringLiteral("ComboSoluce"),
         QStringLiteral("Montrer la bonne réponse :"),
         {QStringLiteral("Non"), QStringLiteral("Oui")},
         0},
        {QStringLiteral("NLigne"),
         QStringLiteral("NLigne"),
         QStringLiteral("Début de la figure :"),
         {QStringLiteral("Point de départ"), QStringLiteral("1ère ligne")},
         1},
        {QStringLiteral("AideErreurs"),
         QStringLiteral("ComboAide"),
         QStringLiteral("Aide : expliquer les erreurs"),
         {QStringLiteral("Non"), QStringLiteral("Oui")},
         0},
    }};
    return l;
}

int Parametres::borner(Liste l, double valeur) {
    if (!std::isfinite(valeur)) return 0;
    // Clamped before rounding so that huge values never overflow the conversion.
    const double haut = liste(l).nombre() - 1;
    return int(arrondiPair(std::clamp(valeur, 0.0, haut)));
}

int Parametres::index(Liste l, int defaut) {
    // An absent key gives `defaut`, which also goes through borner, so a default outside the range
    // is clamped as well.
    return borner(l, Reglages::lireNombre(Section, liste(l).cle, defaut));
}

int Parametres::index(Liste l) {
    return index(l, liste(l).defaut);
}

bool Parametres::ecrireIndex(Liste l, int i) {
    // The index is written as given. Only reading brings it back into range.
    return Reglages::ecrire(Section, liste(l).cle, QString::number(i));
}

int Parametres::nombreLignes() {
    // Index 0..3 gives 2 to 5 lines.
    return indexNiveau() + 2;
}

int Parametres::valeurMax() {
    // Hasard index 0..4 gives 1 to 5 digits. For example, index 2 gives three digits, so 10 × 10 ×
    // 10 - 1 = 999.
    const int chiffres = indexHasard() + 1;
    int v = 1;
    for (int i = 0; i < chiffres; ++i)
        v *= 10;
    return v - 1;
}

int Parametres::operationsParExercice() {
    // Index 0..3 gives 5, 10, 15 or 20 operations.
    return (indexExercice() + 1) * 5;
}

bool Parametres::son() {
    return indexSon() != 0;
}

bool Parametres::comboSoluce() {
    return indexComboSoluce() == 1;
}

bool Parametres::aideErreurs() {
    return index(Aide) == 1;
}

int Parametres::nLigne(int defaut) {
    // The caller's `defaut` replaces the list's default of 1 whenever the key is absent.
    return index(Ligne, defaut);
}

const QString Parametres::CleExercicesCibles = QStringLiteral("ExercicesCibles");

bool Parametres::exercicesCibles() {
    // Only a stored 1 turns the setting on. An absent key reads as 0.
    return Reglages::lireNombre(Section, CleExercicesCibles, 0) == 1;
}

bool Parametres::ecrireExercicesCibles(bool on) {
    return Reglages::ecrire(Section, CleExercicesCibles,
                            on ? QStringLiteral("1") : QStringLiteral("0"));
}

const QString Parametres::CleRetenues = QStringLiteral("CasesRetenues");
const QString Parametres::LibelleRetenues = QStringLiteral("Retenues : cases pour les écrire");

bool Parametres::casesRetenues() {
    return Reglages::lireNombre(Section, CleRetenues, 0) == 1;
}

bool Parametres::ecrireCasesRetenues(bool oui) {
    return Reglages::ecrire(Section, CleRetenues, QString::number(oui ? 1 : 0));
}

const QString Parametres::CleMethodeSoustraction = QStringLiteral("MethodeSoustraction");
const QString Parametres::LibelleMethodeSoustraction = QStringLiteral("Soustraction :");
const QStringList Parametres::EntreesMethodeSoustraction = {
    QStringLiteral("par compensation"), QStringLiteral("par emprunt (cassage)")};

int Parametres::methodeSoustraction() {
    // Any stored value other than 1, including an absent key, gives 0.
    return Reglages::lireNombre(Section, CleMethodeSoustraction, 0) == 1 ? 1 : 0;
}

bool Parametres::ecrireMethodeSoustraction(int methode) {
    // Any method other than 1 is stored as 0, so only the values 0 and 1 are ever written.
    return Reglages::ecrire(Section, CleMethodeSoustraction, QString::number(methode == 1 ? 1 : 0));
}

} // namespace tv
