#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

// The list of imposed operations of an evaluation: ordered rows of nine texts
// and one selected row, the current operation. Position 0 holds the kind
// ("Addition", "Soustraction", "Multiplication", "Division"), 1 and 2 the two
// values, 3 to 8 what the boards write back when a row's operation is solved:
// rows, bound, errors of the operation, errors so far, answers of the operation,
// operations per exercise.
class ListeImposee {
public:
    static constexpr int NbTextes = 9;
    enum Position {
        Nom = 0,
        Valeur1 = 1,
        Valeur2 = 2,
        Lignes = 3,
        ValeurMax = 4,
        Erreurs = 5,
        TotalErreurs = 6,
        Reponses = 7,
        Exercices = 8,
    };

    int nombre() const { return int(m_lignes.size()); }
    bool vide() const { return m_lignes.isEmpty(); }
    void vider();
    // A row as the evaluation loads it: "0" in positions 3 to 8. Returns its index.
    int ajouter(const QString& nom, const QString& valeur1, const QString& valeur2);
    // A row of up to nine texts; missing positions are empty.
    int ajouterLigne(const QStringList& textes);

    QStringList ligne(int i) const;
    // Empty for a row or a position that does not exist.
    QString texte(int ligne, int position) const;
    void setTexte(int ligne, int position, const QString& texte);

    // The selected row, -1 when none.
    int selection() const { return m_selection; }
    void selectionner(int i);
    QString texteSelection(int position) const { return texte(m_selection, position); }
    // The selected row is the last one.
    bool derniereSelectionnee() const { return m_selection >= 0 && m_selection == nombre() - 1; }
    // Selects the row after the selected one; false (nothing changed) at the end.
    bool selectionnerSuivante();

    // A board solved the row's operation and wrote its counters into it.
    bool faite(int i) const { return i >= 0 && i < m_faites.size() && m_faites[i]; }
    void marquerFaite(int i);
    int nombreFaites() const { return int(m_faites.count(true)); }

private:
    QList<QStringList> m_lignes;
    QList<bool> m_faites;
    int m_selection = -1;
};

} // namespace tv
