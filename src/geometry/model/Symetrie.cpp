#include "Symetrie.h"

#include "app/model/Etat.h"
#include "platform/Dossier.h"
#include "platform/FichierEnreg.h"
#include "platform/Nombres.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tv {

namespace {

class Porteur : public QObject {
public:
    static constexpr const char* Nom = "tv_EtatGeometrie";
    explicit Porteur(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(Nom)); }
    EtatGeometrie etat;
};

QString apostrophes(const QString& chemin) {
    return QLatin1Char('\'') + chemin + QLatin1Char('\'');
}

// Writes one record at its place; the file is created when absent and a gap
// before the record is filled with zeros (empty slots).
bool ecrireEnreg(const QString& resolu, int n, const QByteArray& octets) {
    return FichierEnreg(resolu, Forme::Taille).ecrire(n, octets);
}

// Reads every whole record of a file; false when it exists but cannot be read.
bool lireTout(const QString& resolu, QList<Forme>& formes) {
    formes.clear();
    QFile f(resolu);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray tout = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    for (qsizetype o = 0; o + Forme::Taille <= tout.size(); o += Forme::Taille)
        formes.append(Forme::decoder(tout.mid(o, Forme::Taille)));
    return true;
}

// Replaces the whole file by `formes`, through a temporary file moved into
// place: a failure leaves the old file as it was.
bool reecrire(const QString& resolu, const QList<Forme>& formes) {
    QSaveFile f(resolu);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (const Forme& forme : formes) {
        const QByteArray o = forme.encoder();
        if (f.write(o) != o.size()) {
            f.cancelWriting();
            return false;
        }
    }
    return f.commit();
}

} // namespace

EtatGeometrie& Geometrie(Etat& etat) {
    auto* p = static_cast<Porteur*>(
        etat.findChild<QObject*>(QString::fromLatin1(Porteur::Nom), Qt::FindDirectChildrenOnly));
    if (!p) p = new Porteur(&etat);
    return p->etat;
}

bool LireForme(Etat& etat, const QString& chemin, int n) {
    if (chemin.isEmpty() || n < 1) return false;
    EtatGeometrie& g = Geometrie(etat);
    const QString resolu = CheminComplet(chemin);
    QFile f(resolu);
    // An absent file reads as an empty one: every record lies past its end.
    bool ok = !f.exists() || f.open(QIODevice::ReadOnly);
    QByteArray octets;
    if (ok && f.isOpen()) {
        const qint64 pos = qint64(n - 1) * Forme::Taille;
        if (pos < f.size()) {
            ok = f.seek(pos);
            if (ok) {
                octets = f.read(Forme::Taille);
                ok = f.error() == QFileDevice::NoError;
            }
        }
        f.close();
    }
    if (!ok) {
        g.NumForme = 0;
        etat.setStatus(QStringLiteral("Erreur de lecture du fichier ") + apostrophes(chemin));
        return false;
    }
    // Past the end: an empty figure, so that a board shows nothing to draw.
    g.forme = octets.isEmpty() ? Forme{} : Forme::decoder(octets);
    g.NumForme = n;
    g.IndexLigne = g.forme.NbLignes + 63;
    g.IndexMiroir = g.forme.NbLignes + 100;
    return true;
}

bool EcrireForme(Etat& etat, const QString& chemin, int n) {
    EtatGeometrie& g = Geometrie(etat);
    if (n < 1 || chemin.isEmpty() || g.forme.NbLignes < 0) return false;
    if (!ecrireEnreg(CheminComplet(chemin), n, g.forme.encoder())) {
        g.NumForme = 0;
        etat.setStatus(QStringLiteral("SYMFORM - Erreur d'écriture du fichier ") +
                       apostrophes(chemin));
        return false;
    }
    g.NumForme = n;
    return true;
}

bool LireSerie(Etat& etat, int n) {
    return LireForme(etat, etat.FichierSerie, n);
}

bool EcrireSerie(Etat& etat, int n) {
    return EcrireForme(etat, etat.FichierSerie, n);
}

int nombreFormes(const QString& resolu) {
    if (!QFileInfo(resolu).isFile()) return 0;
    return FichierEnreg(resolu, Forme::Taille).nombre();
}

int GetNForm(const Etat& etat) {
    return nombreFormes(CheminComplet(etat.FichierSerie));
}

int GenreFigure(const Forme& forme) {
    return forme.TypeExo == 5 || forme.TypeExo == 6 ? forme.TypeExo : 0;
}

int FigurePourPlanche(const Etat& etat, int depuis, int module) {
    const QString resolu = CheminComplet(etat.FichierSerie);
    const int n = nombreFormes(resolu);
    QList<Forme> formes;
    if (n < 1 || !lireTout(resolu, formes)) return 0;
    for (int i = std::max(1, depuis); i <= n; ++i) {
        // A last half record, counted by the rounding, reads as an empty figure.
        const int genre = i <= formes.size() ? GenreFigure(formes[i - 1]) : 0;
        if (genre == 0 || genre == module) return i;
    }
    return 0;
}

bool CopyForm(Etat& etat, int position) {
    EtatGeometrie& g = Geometrie(etat);
    if (position < 1 ||
        !ecrireEnreg(CheminComplet(etat.FichierSerie), position, g.forme.encoder())) {
        etat.setStatus(QStringLiteral("Erreur d'écriture du fichier ") +
                       apostrophes(etat.FichierSerie));
        return false;
    }
    g.NumForme = position;
    return true;
}

bool CompacterSerie(Etat& etat) {
    const QString resolu = CheminComplet(etat.FichierSerie);
    QList<Forme> formes;
    bool ok = lireTout(resolu, formes);
    if (ok) {
        QList<Forme> gardees;
        for (const Forme& f : formes)
            if (f.NbLignes > 0) gardees.append(f);
        ok = reecrire(resolu, gardees);
    }
    if (!ok)
        etat.setStatus(QStringLiteral("Erreur d'écriture du fichier ") +
                       apostrophes(etat.FichierSerie));
    return ok;
}

void NettoyerSerie(Etat& etat) {
    const QString resolu = CheminComplet(etat.FichierSerie);
    QList<Forme> formes;
    if (!QFileInfo::exists(resolu) || !lireTout(resolu, formes)) return;
    // Only the records that the count covers (a half record at the end counts).
    const int n = std::min<int>(nombreFormes(resolu), int(formes.size()));
    QList<Forme> gardees;
    EtatGeometrie& g = Geometrie(etat);
    for (int i = 0; i < n; ++i) {
        const Forme& f = formes[i];
        g.forme = f;
        if (f.NbLignes > 0 && f.Ligne[0].X1 != 0) gardees.append(f);
    }
    reecrire(resolu, gardees);
}

} // namespace tv
