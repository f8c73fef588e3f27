/*
 * Reads the library's figure files and edits the series file with them. Appending and changing the
 * kind go through the shared buffer and EcrireSerie. Inserting, deleting and replacing build the
 * full list of records in memory and hand it to remplacerSerie in one rewrite. lireSerieEntiere
 * reads the series file apart from the buffer. A missing file counts as an empty series, and a
 * trailing partial record is dropped.
 */
#include "Bibliotheque.h"

#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "geometry/model/Symetrie.h"
#include "platform/Dossier.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace tv {

namespace {

// The whole records of the series file, read apart from the buffer.
bool lireSerieEntiere(const QString& resolu, QList<Forme>& formes) {
    formes.clear();
    QFile f(resolu);
    // A missing file is an empty series, not a failure.
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray tout = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    // Only whole records are kept: a 2300-byte file gives 2 figures, and its last 100 bytes are
    // ignored.
    for (qsizetype o = 0; o + Forme::Taille <= tout.size(); o += Forme::Taille)
        formes.append(Forme::decoder(tout.mid(o, Forme::Taille)));
    return true;
}

void echecEcriture(Etat& etat) {
    etat.setStatus(QStringLiteral("Erreur d'écriture du fichier '") + etat.FichierSerie +
                   QLatin1Char('\''));
}

} // namespace

// Only the first record of each file is decoded. Empty files, files that will not open and blank
// descriptions are skipped, and names are sorted without regard to case.
QList<ElementBiblio> RemplirBiblio() {
    QList<ElementBiblio> liste;
    const QDir dossier(dossierProgramme());
    const QStringList fichiers =
        dossier.entryList({QStringLiteral("*.sym")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nom : fichiers) {
        QFile f(dossier.filePath(nom));
        if (f.size() == 0 || !f.open(QIODevice::ReadOnly)) continue;
        const Forme forme = Forme::decoder(f.read(Forme::Taille));
        const QString desc = forme.Desc.trimmed();
        if (!desc.isEmpty()) liste.append({nom, desc});
    }
    return liste;
}

bool LireBiblio(Etat& etat, const QString& fichier) {
    return LireForme(etat, fichier, 1);
}

int AjouterFigure(Etat& etat, const QString& fichier) {
    // The count is taken before LireBiblio fills the buffer: with 4 figures, the new one is
    // written as 5 and 5 is returned.
    const int n = GetNForm(etat);
    if (!LireBiblio(etat, fichier)) return 0;
    if (!EcrireSerie(etat, n + 1)) return 0;
    return n + 1;
}

int InsererFigure(Etat& etat, const QString& fichier, int v) {
    const int n = GetNForm(etat);
    if (n == 0 || v == 0) return AjouterFigure(etat, fichier);
    if (!LireBiblio(etat, fichier)) return 0;
    EtatGeometrie& g = Geometrie(etat);
    const QString resolu = CheminComplet(etat.FichierSerie);
    QList<Forme> formes;
    if (!lireSerieEntiere(resolu, formes)) {
        echecEcriture(etat);
        return 0;
    }
    // v is already known to be non-zero here, so the clamp only bounds it. With 3 figures, v = 9
    // becomes 4 (appended) and v = -2 becomes 1.
    v = std::clamp(v, 1, int(formes.size()) + 1);
    formes.insert(v - 1, g.forme);
    if (!remplacerSerie(etat, formes)) return 0;
    g.NumForme = v;
    return v;
}

// Figure n and the empty slots go in one rewrite: the series on the disk is
// the old one or the new one, never one with figure n emptied in place.
bool SupprimerFigure(Etat& etat, int n) {
    if (!LireSerie(etat, n)) return false;
    // Only the buffer's copy is emptied. The list written below comes from the file.
    Geometrie(etat).forme.NbLignes = 0;
    QList<Forme> formes;
    if (!lireSerieEntiere(CheminComplet(etat.FichierSerie), formes)) {
        echecEcriture(etat);
        return false;
    }
    QList<Forme> gardees;
    // The compaction drops record n - 1 and also any other record with no segments. Deleting
    // figure 2 of 5 keeps 1, 3, 4 and 5, unless one of them is empty.
    for (int i = 0; i < formes.size(); ++i)
        if (i != n - 1 && formes[i].NbLignes > 0) gardees.append(formes[i]);
    return remplacerSerie(etat, gardees);
}

int NouvelleSerie(Etat& etat, const QStringList& fichiers) {
    EtatGeometrie& g = Geometrie(etat);
    QList<Forme> formes;
    for (const QString& fichier : fichiers) {
        // Files that cannot be read are skipped silently, so the count returned can be smaller
        // than the list given.
        if (!LireBiblio(etat, fichier)) continue;
        g.forme.Axe = 0;
        g.forme.TypeExo = 5;
        formes.append(g.forme);
    }
    const QString resolu = CheminComplet(etat.FichierSerie);
    if (formes.isEmpty()) {
        // No figure leaves no series file, unless it is a file of another kind.
        if (const QString refus = refusEcriture(etat, GenreFichier::Serie, resolu);
            !refus.isEmpty()) {
            etat.setStatus(refus);
            return 0;
        }
        if (QFile::exists(resolu) && !QFile::remove(resolu)) echecEcriture(etat);
        return 0;
    }
    if (!remplacerSerie(etat, formes, true)) return 0;
    // The buffer's figure number points at the last figure written.
    if (!formes.isEmpty()) g.NumForme = int(formes.size());
    return int(formes.size());
}

bool ChangerGenre(Etat& etat, int n, int typeExo) {
    if (!LireSerie(etat, n)) return false;
    Geometrie(etat).forme.TypeExo = quint8(typeExo);
    return EcrireSerie(etat, n);
}

// Integer division by 200 rounded down: X1 = 450 and Y1 = -10 give "2,-1".
QString Coordonnee(const Forme& forme) {
    const Segment& s = forme.Ligne[0];
    return QString::number(int(std::floor(s.X1 / 200.0))) + QLatin1Char(',') +
           QString::number(int(std::floor(s.Y1 / 200.0)));
}

// The figure is shifted so that its smallest x and y sit at 200, then quartered. With minX = 400,
// X1 = 400 maps to 50 and X1 = 1200 maps to 250.
QList<QLineF> Apercu(const Forme& forme) {
    QList<QLineF> lignes;
    const int n = std::min(forme.nbSegments(), 101);
    if (n <= 0) return lignes;
    int minX = INT_MAX, minY = INT_MAX;
    for (int k = 0; k < n; ++k) {
        const Segment& s = forme.Ligne[size_t(k)];
        minX = std::min({minX, int(s.X1), int(s.X2)});
        minY = std::min({minY, int(s.Y1), int(s.Y2)});
    }
    for (int k = 0; k < n; ++k) {
        const Segment& s = forme.Ligne[size_t(k)];
        lignes.append(QLineF((s.X1 - minX + 200) / 4.0, (s.Y1 - minY + 200) / 4.0,
                             (s.X2 - minX + 200) / 4.0, (s.Y2 - minY + 200) / 4.0));
    }
    return lignes;
}

} // namespace tv
