#include "Symetrie.h"

#include "core/Aides.h"
#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "platform/Dossier.h"
#include "platform/FichierEnreg.h"
#include "platform/Nombres.h"
#include "platform/Reecriture.h"
#include "platform/Verrou.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace tv {

namespace {

// What the program last read or wrote of each series or figure file an editor
// read, by resolved path.
struct Connu {
    SignatureFichier signature;
    QByteArray octets;
};

std::map<QString, Connu>& connus() {
    static std::map<QString, Connu> c;
    return c;
}

// The file's bytes and their signature, read without the lock: the hash is
// that of the bytes read, and the time is taken before them, so that a write
// of another computer in between leaves a signature that the file no longer
// matches (the editor then asks), never stale bytes under a current signature.
Connu relire(const QString& resolu) {
    Connu c;
    const QFileInfo fi(resolu);
    if (!fi.isFile()) return c;
    const QDateTime modifie = fi.lastModified();
    QFile f(resolu);
    if (!f.open(QIODevice::ReadOnly)) return c;
    c.octets = f.readAll();
    c.signature.existe = true;
    c.signature.taille = c.octets.size();
    c.signature.modifie = modifie;
    c.signature.empreinte = QCryptographicHash::hash(c.octets, QCryptographicHash::Sha256);
    return c;
}

// Around one write of this program, under the file's lock: a file that was as
// the program knew it is known again as written; a file that another computer
// changed meanwhile stays as it was known, for the editor to ask whose to keep.
class SuiviEcriture {
public:
    explicit SuiviEcriture(const QString& resolu) : m_cle(cheminResolu(resolu)) {
        const auto it = connus().find(m_cle);
        m_suivi = it != connus().end() && it->second.signature == SignatureFichier::de(m_cle);
    }
    void ecrit() {
        if (m_suivi) connus()[m_cle] = relire(m_cle);
    }

private:
    QString m_cle;
    bool m_suivi = false;
};

class Porteur : public QObject {
public:
    static constexpr const char* Nom = "tv_EtatGeometrie";
    explicit Porteur(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(Nom)); }
    EtatGeometrie etat;
};

QString apostrophes(const QString& chemin) {
    return QLatin1Char('\'') + chemin + QLatin1Char('\'');
}

// Other computers sharing the program folder write the same series: every
// write, and every reading that a rewrite is made from, holds the file's lock.
// The waiting message goes into the status line; false, with the reason
// there, when another computer kept the file.
bool verrouiller(Etat& etat, VerrouFichier& verrou) {
    if (verrou.prendre()) return true;
    etat.setStatus(verrou.refus() +
                   QStringLiteral(" : rien n'a été écrit. Essaie de nouveau dans un moment."));
    return false;
}

AttenteVerrou attenteStatut(Etat& etat) {
    return [&etat](const QString& m) {
        if (!m.isEmpty()) etat.setStatus(m);
    };
}

// Writes one record at its place; the file is created when absent and a gap
// before the record is filled with zeros (empty slots).
bool ecrireEnreg(const QString& resolu, int n, const QByteArray& octets) {
    VerrouFichier verrou(resolu);
    if (!verrou.prendre()) return false;
    SuiviEcriture suivi(resolu);
    if (!FichierEnreg(resolu, Forme::Taille).ecrire(n, octets)) return false;
    suivi.ecrit();
    return true;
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

QByteArray encoderTout(const QList<Forme>& formes) {
    QByteArray octets;
    octets.reserve(formes.size() * Forme::Taille);
    for (const Forme& forme : formes)
        octets += forme.encoder();
    return octets;
}

// The refusal of a write of `genre` at `resolu` over a file of another kind of
// the program. A folder is left to the write itself, which fails with the
// usual words.
QString refusGenre(const Etat& etat, GenreFichier genre, const QString& resolu) {
    if (genreFichier(resolu, fichiersProgramme(etat)) == GenreFichier::Dossier) return {};
    return refusEcriture(etat, genre, resolu);
}

// A figure written at `resolu` belongs to the series when it is the series in
// use, to a figure file otherwise.
GenreFichier genreEcrit(const Etat& etat, const QString& resolu) {
    return resolu == CheminComplet(etat.FichierSerie) ? GenreFichier::Serie : GenreFichier::Figure;
}

// The first free name of `resolu` + ".abime", "abime2"...
QString nomDeCote(const QString& resolu) {
    QString nom = resolu + QStringLiteral(".abime");
    for (int i = 2; QFileInfo::exists(nom) || QFileInfo(nom).isSymLink(); ++i)
        nom = resolu + QStringLiteral(".abime") + QString::number(i);
    return nom;
}

QString pasUneSerie(const QString& nom, const ExamenSerie& e) {
    QString pourquoi;
    if (e.longueur % Forme::Taille != 0)
        pourquoi = QStringLiteral("sa longueur (%1 octets) n'est pas un nombre entier de "
                                  "figures de %2 octets")
                       .arg(e.longueur)
                       .arg(Forme::Taille);
    else
        pourquoi = QStringLiteral("son enregistrement n° %1 n'est pas une figure").arg(e.intrus);
    return QStringLiteral("Le fichier '") + nom +
           QStringLiteral("' n'est pas une série d'exercices : ") + pourquoi;
}

enum class Remplacement { Fait, Refuse, Echec };

Remplacement remplacer(Etat& etat, const QList<Forme>& formes, bool toutRemplacer) {
    const QString resolu = CheminComplet(etat.FichierSerie);
    if (const QString refus = refusGenre(etat, GenreFichier::Serie, resolu); !refus.isEmpty()) {
        etat.setStatus(refus);
        return Remplacement::Refuse;
    }
    QString deCote;
    if (!toutRemplacer) {
        const ExamenSerie e = examinerSerie(resolu);
        if (e.verdict == ExamenSerie::PasUneSerie) {
            etat.setStatus(pasUneSerie(NomFichier(etat.FichierSerie), e) +
                           QStringLiteral(". Rien n'a été écrit."));
            return Remplacement::Refuse;
        }
        if (e.verdict == ExamenSerie::FinAbimee) {
            // The damaged file is kept whole before the clean copy replaces it.
            deCote = nomDeCote(cheminResolu(resolu));
            if (!copierFichierSur(resolu, deCote)) return Remplacement::Echec;
        }
    }
    SuiviEcriture suivi(resolu);
    if (!reecrireFichier(resolu, encoderTout(formes))) return Remplacement::Echec;
    suivi.ecrit();
    if (!deCote.isEmpty())
        etat.setStatus(QStringLiteral("La fin du fichier '") + NomFichier(etat.FichierSerie) +
                       QStringLiteral("' était abîmée : le fichier entier est gardé sous '") +
                       QFileInfo(deCote).fileName() +
                       QStringLiteral("' et la série ne garde que ses figures entières."));
    return Remplacement::Fait;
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
    const QString resolu = CheminComplet(chemin);
    if (const QString refus = refusGenre(etat, genreEcrit(etat, resolu), resolu);
        !refus.isEmpty()) {
        g.NumForme = 0;
        etat.setStatus(refus);
        return false;
    }
    if (!ecrireEnreg(resolu, n, g.forme.encoder())) {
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
    const QString resolu = CheminComplet(etat.FichierSerie);
    if (const QString refus = refusGenre(etat, GenreFichier::Serie, resolu); !refus.isEmpty()) {
        etat.setStatus(refus);
        return false;
    }
    if (position < 1 || !ecrireEnreg(resolu, position, g.forme.encoder())) {
        etat.setStatus(QStringLiteral("Erreur d'écriture du fichier ") +
                       apostrophes(etat.FichierSerie));
        return false;
    }
    g.NumForme = position;
    return true;
}

bool CompacterSerie(Etat& etat) {
    const QString resolu = CheminComplet(etat.FichierSerie);
    VerrouFichier verrou(resolu, attenteStatut(etat));
    if (!verrouiller(etat, verrou)) return false;
    QList<Forme> formes;
    Remplacement r = Remplacement::Echec;
    if (lireTout(resolu, formes)) {
        QList<Forme> gardees;
        for (const Forme& f : formes)
            if (f.NbLignes > 0) gardees.append(f);
        r = remplacer(etat, gardees, false);
    }
    if (r == Remplacement::Echec)
        etat.setStatus(QStringLiteral("Erreur d'écriture du fichier ") +
                       apostrophes(etat.FichierSerie));
    return r == Remplacement::Fait;
}

void NettoyerSerie(Etat& etat) {
    const QString resolu = CheminComplet(etat.FichierSerie);
    if (!QFileInfo::exists(resolu)) return;
    VerrouFichier verrou(resolu, attenteStatut(etat));
    if (!verrouiller(etat, verrou)) return;
    if (const QString refus = refusGenre(etat, GenreFichier::Serie, resolu); !refus.isEmpty()) {
        etat.setStatus(refus);
        return;
    }
    const ExamenSerie e = examinerSerie(resolu);
    if (e.verdict == ExamenSerie::PasUneSerie) {
        etat.setStatus(pasUneSerie(NomFichier(etat.FichierSerie), e) +
                       QStringLiteral(". Il n'a pas été nettoyé."));
        return;
    }
    QList<Forme> formes;
    if (!lireTout(resolu, formes)) return;
    QList<Forme> gardees;
    EtatGeometrie& g = Geometrie(etat);
    for (const Forme& f : std::as_const(formes)) {
        g.forme = f;
        if (f.NbLignes > 0 && f.Ligne[0].X1 != 0) gardees.append(f);
    }
    // A clean series is left alone: nothing to remove, nothing written.
    if (gardees.size() == formes.size() && e.verdict == ExamenSerie::Valide) return;
    if (remplacer(etat, gardees, false) == Remplacement::Echec)
        etat.setStatus(QStringLiteral("Erreur d'écriture du fichier ") +
                       apostrophes(etat.FichierSerie));
}

ExamenSerie examinerSerie(const QString& resolu) {
    ExamenSerie e;
    const QFileInfo fi(resolu);
    if (!fi.exists()) return e;
    QFile f(resolu);
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly)) {
        e.verdict = ExamenSerie::PasUneSerie;
        e.intrus = 1;
        return e;
    }
    e.longueur = f.size();
    e.verdict = ExamenSerie::Valide;
    for (;;) {
        const QByteArray enreg = f.read(Forme::Taille);
        if (enreg.isEmpty()) break;
        if (!Forme::plausible(enreg)) {
            e.verdict = ExamenSerie::PasUneSerie;
            e.intrus = e.figures + 1;
            break;
        }
        if (enreg.size() < Forme::Taille) {
            // The start of a figure cut short.
            e.verdict = ExamenSerie::FinAbimee;
            break;
        }
        ++e.figures;
    }
    if (f.error() != QFileDevice::NoError) {
        e.verdict = ExamenSerie::PasUneSerie;
        e.intrus = e.figures + 1;
    }
    return e;
}

QString refusSerie(const Etat& etat, const QString& chemin) {
    const QString resolu = CheminComplet(chemin);
    const QString nom = NomFichier(chemin);
    const GenreFichier genre = genreFichier(resolu, fichiersProgramme(etat));
    if (genre != GenreFichier::Autre && genre != GenreFichier::Serie)
        return QStringLiteral("Le fichier '") + nom + QStringLiteral("' est ") +
               natureFichier(resolu, fichiersProgramme(etat)) +
               QStringLiteral(", pas une série d'exercices.");
    const ExamenSerie e = examinerSerie(resolu);
    switch (e.verdict) {
    case ExamenSerie::Absente:
        return QStringLiteral("Le fichier '") + nom + QStringLiteral("' n'existe pas.");
    case ExamenSerie::Valide:
        return {};
    case ExamenSerie::FinAbimee:
        return pasUneSerie(nom, e) + QStringLiteral(" : sa fin est abîmée.");
    case ExamenSerie::PasUneSerie:
        break;
    }
    return pasUneSerie(nom, e) + QLatin1Char('.');
}

bool remplacerSerie(Etat& etat, const QList<Forme>& formes, bool toutRemplacer) {
    VerrouFichier verrou(CheminComplet(etat.FichierSerie), attenteStatut(etat));
    if (!verrouiller(etat, verrou)) return false;
    const Remplacement r = remplacer(etat, formes, toutRemplacer);
    if (r == Remplacement::Echec)
        etat.setStatus(QStringLiteral("Erreur d'écriture du fichier ") +
                       apostrophes(etat.FichierSerie));
    return r == Remplacement::Fait;
}

bool SauverFigure(Etat& etat, const QString& chemin) {
    EtatGeometrie& g = Geometrie(etat);
    if (chemin.isEmpty() || g.forme.NbLignes < 0) return false;
    const QString resolu = CheminComplet(chemin);
    bool ok = false;
    if (const QString refus = refusGenre(etat, genreEcrit(etat, resolu), resolu);
        !refus.isEmpty()) {
        g.NumForme = 0;
        etat.setStatus(refus);
        return false;
    }
    // Record 1 replaced, the records after it kept as they are (read under the
    // lock, as they are now).
    VerrouFichier verrou(resolu, attenteStatut(etat));
    if (!verrouiller(etat, verrou)) {
        g.NumForme = 0;
        return false;
    }
    QByteArray octets = g.forme.encoder();
    QFile f(resolu);
    if (!f.exists()) {
        ok = true;
    } else if (QFileInfo(resolu).isFile() && f.open(QIODevice::ReadOnly) && f.seek(Forme::Taille)) {
        octets += f.readAll();
        ok = f.error() == QFileDevice::NoError;
    }
    f.close();
    SuiviEcriture suivi(resolu);
    ok = ok && reecrireFichier(resolu, octets);
    if (ok) suivi.ecrit();
    if (!ok) {
        g.NumForme = 0;
        etat.setStatus(QStringLiteral("SYMFORM - Erreur d'écriture du fichier ") +
                       apostrophes(chemin));
        return false;
    }
    g.NumForme = 1;
    return true;
}

void NoterFichierLu(const QString& chemin) {
    const QString cle = cheminResolu(CheminComplet(chemin));
    connus()[cle] = relire(cle);
}

bool FichierChangeAilleurs(const QString& chemin) {
    const QString cle = cheminResolu(CheminComplet(chemin));
    const auto it = connus().find(cle);
    return it != connus().end() && !(SignatureFichier::de(cle) == it->second.signature);
}

QList<Forme> FormesConnues(const QString& chemin) {
    QList<Forme> formes;
    const auto it = connus().find(cheminResolu(CheminComplet(chemin)));
    if (it == connus().end()) return formes;
    const QByteArray& tout = it->second.octets;
    for (qsizetype o = 0; o + Forme::Taille <= tout.size(); o += Forme::Taille)
        formes.append(Forme::decoder(tout.mid(o, Forme::Taille)));
    return formes;
}

} // namespace tv
