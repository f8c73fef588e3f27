#pragma once
#include "core/FicheEleve.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tv {

class Etat;

// The marks statistics grid: row 0 holds the headers, column 0 the record
// numbers; columns 1 to 3 the names and class, then one group of seven columns
// per result shown. Widths are design widths in twips. The Module cell of a
// result of the filtered module is shaded.
//
// The grid keeps the results as read and gives each cell's text when asked:
// a full class holds hundreds of thousands of cells, of which a view shows a
// few hundred. A removed column is dropped from the list of shown columns.
class GrilleNotes {
public:
    static constexpr int ColonnesFixes = 4;
    static constexpr int ColonnesGroupe = 7;

    // What a column shows, whatever its place after removals: the four fixed
    // columns, then the seven fields of a result.
    enum class Champ {
        Numero,
        Nom,
        Prenom,
        Classe,
        Date,
        Duree,
        Module,
        Note,
        Niveau,
        NbErr,
        NbSol
    };
    static constexpr int NbChamps = ColonnesFixes + ColonnesGroupe;

    int rangees() const; // header row included; 0 once emptied
    int colonnes() const { return int(m_colonnes.size()); }
    QString texte(int rangee, int colonne) const;
    bool grise(int rangee, int colonne) const;
    int largeur(int colonne) const; // design width in twips
    Champ champ(int colonne) const;
    QStringList entetes() const { return rangee(0); }
    QStringList rangee(int r) const;
    // The header text and design width (twips) of a kind of column.
    static QString entete(Champ c);
    static int largeurDessin(Champ c);

    // Fills the grid from the pupil file for module kind `module` (0: every entry
    // up to the record's last used one, free slots included and shown empty).
    // Reads each record into etat.myEleve.
    void remplir(Etat& etat, int module);
    // Removes column c (1 to the last), the columns after it moving one place to
    // the left; `progres` is called once per moved column. A grid left with fewer
    // than two columns is emptied. False for column 0 or a column out of range.
    bool supprimerColonne(int c, const std::function<void(int)>& progres = {});

    // The export: Windows-1252 lines for every row, columns 1 to the last each
    // without outer blanks and followed by the separator, then CR LF.
    QByteArray exporter(QChar separateur) const;
    // Writes the export through a temporary file moved into place.
    bool enregistrer(const QString& chemin, QChar separateur) const;

    // "hh:mm:ss" of the time between two day-count dates (00:00:00 when the end
    // comes before the start).
    static QString duree(double debut, double fin);

private:
    struct Eleve {
        int numero = 0;
        bool lu = false; // false: an unreadable record, shown by its number only
        QString nom, prenom, classe;
        QList<ResultatEleve> resultats; // the results shown, in order
    };
    QString texteEleve(const Eleve& e, int source) const;

    QList<Eleve> m_eleves;
    // For each shown column, its column in the grid as filled (before removals).
    QList<int> m_colonnes;
    int m_module = 0;
};

} // namespace tv
