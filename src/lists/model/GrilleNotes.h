#pragma once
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
class GrilleNotes {
public:
    static constexpr int ColonnesFixes = 4;
    static constexpr int ColonnesGroupe = 7;

    struct Cellule {
        QString texte;
        bool grise = false;
    };

    int rangees() const { return int(m_cellules.size()); } // header row included
    int colonnes() const { return int(m_largeurs.size()); }
    QString texte(int rangee, int colonne) const;
    bool grise(int rangee, int colonne) const;
    int largeur(int colonne) const { return m_largeurs.value(colonne); }
    QStringList entetes() const { return m_cellules.isEmpty() ? QStringList() : rangee(0); }
    QStringList rangee(int r) const;

    // Fills the grid from the pupil file for module kind `module` (0: every entry
    // up to the record's last used one, free slots included). Reads each record
    // into etat.myEleve.
    void remplir(Etat& etat, int module);
    // Removes column c (1 to the last), moving the columns after it one place to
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
    QList<QList<Cellule>> m_cellules;
    QList<int> m_largeurs;
};

} // namespace tv
