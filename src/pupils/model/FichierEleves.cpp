#include "FichierEleves.h"

#include "pupils/model/Historique.h"

#include "platform/Champs.h"
#include "platform/Dossier.h"
#include "platform/FichierEnreg.h"
#include "platform/MessageDroits.h"
#include "platform/Nombres.h"
#include "platform/Reecriture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include <limits>

namespace tv {

namespace {

constexpr int Taille = FicheEleve::Taille;
constexpr int DernierSlot = FicheEleve::NbResultatsMax - 1;
// Byte positions inside a record, for the in-place update of a stored result.
constexpr int OffDernierResultat = 217;
constexpr int OffResultats = 219;

const QString NomTemporaire = QStringLiteral("myEleve.tmp");
const QString NomSauvegardeInit = QStringLiteral("InitEleves.bak");

QString cheminEleves(const Etat& etat) {
    return CheminComplet(etat.FichierEleves);
}

FichierEnreg fichierEleves(const Etat& etat) {
    return FichierEnreg(cheminEleves(etat), Taille);
}

// Removes the outer blanks only (not tabs, not zero bytes).
QString sansBlancs(const QString& s) {
    qsizetype debut = 0, fin = s.size();
    while (debut < fin && s[debut] == u' ')
        ++debut;
    while (fin > debut && s[fin - 1] == u' ')
        --fin;
    return s.mid(debut, fin - debut);
}

// True when the text holds nothing but blanks and zero bytes (a field never filled).
bool videOuZeros(const QString& s) {
    for (QChar c : s)
        if (c != u' ' && c != QChar(0)) return false;
    return true;
}

// A path that holds something we cannot read records from (a folder, a file
// without read or write permission): nothing may be written there blindly.
bool inutilisable(const QString& chemin) {
    const QFileInfo fi(chemin);
    return fi.exists() && (!fi.isFile() || !fi.isReadable() || !fi.isWritable());
}

QString messageLecture(const Etat& etat, int n) {
    return "Erreur de lecture du fichier '" + etat.FichierEleves + "' enregistrement (" +
           QString::number(n) + ")";
}

QString messageEcriture(const Etat& etat) {
    // The rights of a shared folder: the message says whose and what to do.
    if (const QString chemin = cheminEleves(etat); refuseParDroits(chemin))
        return messageDroits(chemin);
    return "Erreur d'écriture du fichier '" + etat.FichierEleves + "'";
}

quint8 octet(int v) {
    return quint8(qBound(0, v, 255));
}
qint16 entier16(int v) {
    return qint16(qBound(-32768, v, 32767));
}

} // namespace

VerrouEleves::VerrouEleves(Etat& etat)
    : m_etat(etat), m_verrou(cheminEleves(etat), [&etat](const QString& m) {
          if (!m.isEmpty()) etat.setStatus(m);
      }) {}

bool VerrouEleves::prendre(const QString& suite) {
    if (m_verrou.prendre()) return true;
    m_etat.setStatus(m_verrou.refus() + QStringLiteral(" : ") + suite);
    return false;
}

int NbFiches(Etat& etat) {
    const QFileInfo fi(cheminEleves(etat));
    if (!fi.exists() || !fi.isFile() || !fi.isReadable()) return 0;
    return fichierEleves(etat).nombre();
}

int NbFichesEntieres(Etat& etat) {
    const QFileInfo fi(cheminEleves(etat));
    if (!fi.exists() || !fi.isFile() || !fi.isReadable()) return 0;
    return int(qMin<qint64>(fi.size() / Taille, std::numeric_limits<int>::max()));
}

bool LireEleve(Etat& etat, int n) {
    const FichierEnreg f = fichierEleves(etat);
    // The first open creates the file, as every open of the pupil file does.
    if (!QFileInfo::exists(f.chemin())) f.creer();
    QByteArray octets;
    if (f.lire(n, octets)) {
        etat.myEleve = FicheEleve::decoder(octets);
        return true;
    }
    // A short last record: the buffer keeps what could be read, the rest zeros.
    const QFileInfo fi(f.chemin());
    if (n >= 1 && fi.isFile() && fi.size() > qint64(n - 1) * Taille)
        etat.myEleve = FicheEleve::decoder(octets);
    etat.setStatus(messageLecture(etat, n));
    return false;
}

bool EcrireEleve(Etat& etat, int n) {
    if (sansBlancs(etat.myEleve.Nom).isEmpty() || sansBlancs(etat.myEleve.Prenom).isEmpty())
        return false;
    VerrouEleves verrou(etat);
    if (!verrou.prendre(QStringLiteral("rien n'a été écrit. Essaie de nouveau dans un moment.")))
        return false;
    const FichierEnreg f = fichierEleves(etat);
    if (inutilisable(f.chemin()) || !f.ecrire(n, etat.myEleve.encoder())) {
        etat.setStatus(messageEcriture(etat));
        return false;
    }
    return true;
}

// The new record goes at NbFiches + 1. With a short last record the count is
// rounded: rounded down, the new record covers the short tail; rounded up, it
// goes after the short record, whose missing bytes become zeros. Either way no
// complete record is overwritten.
bool AjouterEleve(Etat& etat) {
    VerrouEleves verrou(etat);
    if (!verrou.prendre(QStringLiteral("l'élève n'a pas été ajouté. Clique de nouveau sur "
                                       "« OK » dans un moment.")))
        return false;
    const int k = NbFiches(etat);
    const FichierEnreg f = fichierEleves(etat);
    if (inutilisable(f.chemin()) || !f.ecrire(k + 1, etat.myEleve.encoder())) {
        etat.setStatus(refuseParDroits(f.chemin())
                           ? messageDroits(f.chemin())
                           : "Erreur d'écriture sur '" + etat.FichierEleves + "' enregistrement (" +
                                 QString::number(k + 1) + ")");
        return false;
    }
    return true;
}

// Every pupil but `sauf` is copied byte for byte into "myEleve.tmp", which then
// replaces the pupil file in one step (Reecriture: flushed to the disk, renamed,
// the folder flushed): a failure, a crash or a power cut leaves the pupil file
// exactly as it was or wholly new. Counts are 64-bit: no file size makes them
// wrap.
bool CompacterEleves(Etat& etat, int sauf) {
    VerrouEleves verrou(etat);
    if (!verrou.prendre(QStringLiteral("rien n'a été supprimé. Essaie de nouveau dans un moment.")))
        return false;
    const QString source = cheminEleves(etat);
    QFile entree(source);
    auto echec = [&] {
        entree.close();
        etat.setStatus(messageEcriture(etat));
        return false;
    };

    if (inutilisable(source)) return echec();
    if (!entree.exists() && !fichierEleves(etat).creer()) return echec();
    if (!entree.open(QIODevice::ReadOnly)) return echec();
    const qint64 nombre = entree.size() / Taille;
    etat.NbEleves = entier16(int(qMin<qint64>(nombre, 32767)));
    Reecriture sortie(source, CheminComplet(NomTemporaire));
    if (!sortie.ouvrir()) return echec();

    QByteArray octets(Taille, '\0');
    for (qint64 i = 1; i <= nombre; ++i) {
        if (entree.read(octets.data(), Taille) != Taille) return echec();
        if (i != sauf && !sortie.ecrire(octets)) return echec();
    }
    entree.close();
    if (!sortie.valider()) return echec();
    return true;
}

namespace {
bool memeIdentite(const FicheEleve& a, const FicheEleve& b) {
    return a.Nom == b.Nom && a.Prenom == b.Prenom && a.Classe == b.Classe && a.Libre1 == b.Libre1 &&
           a.Photo == b.Photo;
}

QString nomComplet(const FicheEleve& f) {
    return sansBlancs(f.Nom) + " " + sansBlancs(f.Prenom);
}
} // namespace

bool FicheInchangee(Etat& etat, int n, const FicheEleve& attendu) {
    QByteArray octets;
    if (n < 1 || n > NbFichesEntieres(etat) || !fichierEleves(etat).lire(n, octets)) return false;
    return memeIdentite(FicheEleve::decoder(octets), attendu);
}

// Only the identity at the start of each record (up to the photo path) is
// read: a search through 2,000 pupils reads 0.4 MB, not 39.
int RetrouverEleve(Etat& etat, const FicheEleve& qui, int indice, bool identite) {
    constexpr int Entete = 217;
    QFile f(cheminEleves(etat));
    if (inutilisable(f.fileName()) || !f.open(QIODevice::ReadOnly)) return 0;
    const qint64 nombre = f.size() / Taille;
    const QString nom = sansBlancs(qui.Nom), prenom = sansBlancs(qui.Prenom);
    auto convient = [&](qint64 i) {
        if (!f.seek((i - 1) * Taille)) return false;
        QByteArray octets = f.read(Entete);
        if (octets.size() != Entete) return false;
        octets.resize(Taille, '\0');
        const FicheEleve lu = FicheEleve::decoder(octets);
        if (identite) return memeIdentite(lu, qui);
        return sansBlancs(lu.Nom) == nom && sansBlancs(lu.Prenom) == prenom;
    };
    if (indice >= 1 && indice <= nombre && convient(indice)) return indice;
    for (qint64 i = 1; i <= nombre; ++i)
        if (i != indice && convient(i)) return int(i);
    return 0;
}

// Nothing is marked in the file before the compaction: the record goes with the
// one rewrite, so that a failure leaves no half-done deletion behind. The
// record is looked for under the lock, in the file as it is now.
bool SupprimerEleve(Etat& etat, int n, int marque, const FicheEleve* attendu, int* supprime) {
    VerrouEleves verrou(etat);
    if (!verrou.prendre(QStringLiteral("rien n'a été supprimé. Essaie de nouveau dans un moment.")))
        return false;
    if (attendu) {
        const int ici = RetrouverEleve(etat, *attendu, n);
        if (ici == 0) {
            etat.setStatus("L'élève '" + nomComplet(*attendu) + "' n'est plus dans le fichier '" +
                           etat.FichierEleves + "' : rien n'a été supprimé.");
            return false;
        }
        n = ici;
    }
    const FichierEnreg f = fichierEleves(etat);
    QByteArray octets;
    if (n < 1 || n > NbFichesEntieres(etat) || !f.lire(n, octets)) {
        etat.setStatus(messageLecture(etat, n));
        return false;
    }
    FicheEleve fiche = FicheEleve::decoder(octets);
    fiche.Etat = octet(marque == 1 ? 0 : marque);
    etat.myEleve = fiche;
    if (!CompacterEleves(etat, n)) return false;
    if (supprime) *supprime = n;
    etat.setStatus("La fiche de l'élève '" + nomComplet(fiche) + "' a été supprimée.");
    // His history goes with him (a failure is said in the status message).
    supprimerHistoriqueEleve(etat, identifiantEleve(fiche));
    return true;
}

// The backup and the emptied file are both moved into place whole. When the
// backup cannot be made the pupil file is left untouched.
void InitialiserEleves(Etat& etat) {
    VerrouEleves verrou(etat);
    if (!verrou.prendre(QStringLiteral("rien n'a été effacé. Essaie de nouveau dans un moment.")))
        return;
    const QString source = cheminEleves(etat);
    const QString fichier = etat.FichierEleves.toUpper();
    if (NbFiches(etat) >= 1) {
        if (!copierFichierSur(source, CheminComplet(NomSauvegardeInit))) {
            etat.setStatus("Erreur d'écriture du fichier '" + NomSauvegardeInit +
                           "' : le fichier '" + etat.FichierEleves + "' n'a pas été initialisé");
            return;
        }
        etat.setStatus("Sauvegarde automatique de " + fichier + " en " +
                       NomSauvegardeInit.toUpper());
    } else {
        etat.setStatus("Initialisation du fichier " + fichier + " avec succès");
    }

    if (inutilisable(source) || !reecrireFichier(source, {})) {
        etat.setStatus(messageEcriture(etat));
        return;
    }
    // No record is left: an identified pupil's number now names nobody.
    etat.EleveCourant = -1;
}

int PremierResultat(const FicheEleve& f, int module) {
    for (int i = 0; i < FicheEleve::NbResultatsMax; ++i)
        if (f.Resultats[size_t(i)].Module == module) return i;
    return -1;
}

int DernierResultatModule(const FicheEleve& f, int module) {
    for (int i = DernierSlot; i >= 0; --i) {
        const int m = f.Resultats[size_t(i)].Module;
        if (module == -1 ? m != 0 : m == module) return i;
    }
    return -1;
}

int NbResultats(const FicheEleve& f, int module) {
    int n = 0;
    for (const ResultatEleve& r : f.Resultats)
        if (r.Module == module) ++n;
    return n;
}

int MoyenneModule(const FicheEleve& f, int module) {
    int n = 0, somme = 0;
    for (const ResultatEleve& r : f.Resultats)
        if (r.Module == module) {
            ++n;
            somme += r.Note;
        }
    if (n == 0) return -1;
    return int(arrondiPair(double(somme) / n));
}

void NouvelleFiche(FicheEleve& f, const QString& nom, const QString& prenom, const QString& classe,
                   const QString& photo) {
    f.Nom = nom;
    f.Prenom = prenom;
    f.Classe = classe;
    f.Photo = photo;
    f.DernierResultat = -1;
    f.Resultats.fill(ResultatEleve{});
    f.Etat = 1;
    // The pupil's own identifier, which his history is kept under.
    donnerIdentifiant(f, nouvelIdentifiant());
}

// The stamp goes in the slot after DernierResultat; with the 769 slots used,
// DernierResultat stays at the last slot and only `debutExercice` is stamped.
void MarquerDebutExercice(Etat& etat) {
    const double maintenant = versJours(QDateTime::currentDateTime());
    etat.debutExercice = maintenant;
    FicheEleve& f = etat.myEleve;
    const int suivant = f.DernierResultat + 1;
    if (suivant > DernierSlot) {
        f.DernierResultat = DernierSlot;
    } else if (suivant < 0) {
        f.DernierResultat = -1;
    } else {
        f.DernierResultat = qint16(suivant);
        f.Resultats[size_t(suivant)].Debut = maintenant;
    }
}

namespace {

// A result whose storing found the file locked by another computer: kept with
// the pupil's names until a later attempt writes it.
struct ResultatEnAttente {
    FicheEleve qui;
    int indice = 0;
    ResultatEleve entree;
};
QList<ResultatEnAttente>& enAttente() {
    static QList<ResultatEnAttente> l;
    return l;
}

// Interdite: the rights of the file or of its folder forbid this account to
// write it; like a file kept by another computer, the result is kept and
// tried again, since the administrator can mend the rights meanwhile.
enum class Ecriture { Faite, Refusee, Verrouillee, Interdite };

// Under the pupil file's lock, in the file as it is now: the record that holds
// the pupil's names (record `indice` first) receives the entry in its first
// free slot. Only DernierResultat and the new entry change; every other byte
// is written back as read.
Ecriture ecrireResultat(Etat& etat, const FicheEleve& qui, int indice, ResultatEleve entree,
                        QString& message, QByteArray& ecrit) {
    VerrouEleves verrou(etat);
    if (!verrou.prendre({})) {
        message = verrou.refus();
        return Ecriture::Verrouillee;
    }
    const FichierEnreg f = fichierEleves(etat);
    const bool sansNom = videOuZeros(qui.Nom) && videOuZeros(qui.Prenom);
    int n = indice < 1 || sansNom ? 0 : RetrouverEleve(etat, qui, indice, false);
    if (n == 0) {
        // Nobody of that name: the refusal names what record `indice` is now.
        n = indice;
        QByteArray octets;
        if (n < 1 || n > NbFichesEntieres(etat))
            message = "Impossible d'enregistrer le résultat : l'élève n° " + QString::number(n) +
                      " n'existe pas dans le fichier '" + etat.FichierEleves + "'.";
        else if (!f.lire(n, octets))
            message = messageLecture(etat, n);
        else if (const FicheEleve lu = FicheEleve::decoder(octets);
                 videOuZeros(lu.Nom) && videOuZeros(lu.Prenom))
            message = "Impossible d'enregistrer le résultat : la fiche n° " + QString::number(n) +
                      " du fichier '" + etat.FichierEleves + "' est vide.";
        else
            message = "Impossible d'enregistrer le résultat : la fiche n° " + QString::number(n) +
                      " du fichier '" + etat.FichierEleves + "' ne contient plus l'élève '" +
                      nomComplet(qui) + "'.";
        return Ecriture::Refusee;
    }
    QByteArray octets;
    if (!f.lire(n, octets)) {
        message = messageLecture(etat, n);
        return Ecriture::Refusee;
    }
    FicheEleve fiche = FicheEleve::decoder(octets);
    const int s = PremierResultat(fiche, 0);
    if (s < 0) {
        message = QStringLiteral("Impossible d'enregistrer le résultat : les 769 résultats "
                                 "de l'élève sont utilisés.");
        return Ecriture::Refusee;
    }
    fiche.Resultats[size_t(s)] = entree;
    fiche.DernierResultat = qint16(s);
    const QByteArray neuf = fiche.encoder();
    const int offEntree = OffResultats + s * ResultatEleve::Taille;
    octets.replace(OffDernierResultat, 2, neuf.mid(OffDernierResultat, 2));
    octets.replace(offEntree, ResultatEleve::Taille, neuf.mid(offEntree, ResultatEleve::Taille));
    if (inutilisable(f.chemin()) || !f.ecrire(n, octets)) {
        message = messageEcriture(etat);
        return refuseParDroits(f.chemin()) ? Ecriture::Interdite : Ecriture::Refusee;
    }
    ecrit = octets;
    return Ecriture::Faite;
}

QString gardeInterdite(const FicheEleve& qui) {
    return " Le résultat de l'élève '" + nomComplet(qui) +
           "' est gardé et sera enregistré dès que le fichier pourra être modifié (ne ferme pas "
           "le programme).";
}

void programmerNouvelEssai(Etat& etat) {
    if (enAttente().isEmpty() || !QCoreApplication::instance()) return;
    QTimer::singleShot(5000, &etat, [&etat] { EnregistrerResultatsEnAttente(etat); });
}

} // namespace

int NbResultatsEnAttente() {
    return int(enAttente().size());
}

int EnregistrerResultatsEnAttente(Etat& etat) {
    QList<ResultatEnAttente> restants;
    const QList<ResultatEnAttente> liste = std::exchange(enAttente(), {});
    for (const ResultatEnAttente& r : liste) {
        QString message;
        QByteArray ecrit;
        switch (ecrireResultat(etat, r.qui, r.indice, r.entree, message, ecrit)) {
        case Ecriture::Faite:
            etat.setStatus("Le résultat de l'élève '" + nomComplet(r.qui) +
                           "' qui attendait a été enregistré.");
            break;
        case Ecriture::Refusee:
            etat.setStatus(message);
            break;
        case Ecriture::Verrouillee:
            restants.append(r);
            break;
        case Ecriture::Interdite:
            restants.append(r);
            etat.setStatus(message + gardeInterdite(r.qui));
            break;
        }
    }
    enAttente() = restants + enAttente();
    programmerNouvelEssai(etat);
    return int(enAttente().size());
}

// Works on the current pupil's record as it is on disk, never on `myEleve`,
// which lists may have filled with another pupil since the identification, and
// finds it by the pupil's names: another computer may have deleted a pupil
// before it. Once a result was written `myEleve` and `ficheCourante` hold the
// stored record. An identification serves one attempt: after it EleveCourant
// is -1, whether the result could be stored or not.
bool EnregistrerResultat(Etat& etat, const ResultatExercice& r) {
    if (etat.EleveCourant == -1 || !etat.evaluation()) return false;
    if (!enAttente().isEmpty()) EnregistrerResultatsEnAttente(etat);
    const int n = etat.EleveCourant;
    etat.EleveCourant = -1;

    const double fin = versJours(QDateTime::currentDateTime());
    ResultatEleve e;
    e.Module = octet(r.module);
    e.Libre = 0;
    e.Niveau = octet(r.niveau);
    e.Note = octet(r.note);
    e.NbOpe = octet(r.nbOpe);
    e.NbSol = entier16(r.nbSol);
    e.NbErr = entier16(r.nbErr);
    e.Debut = etat.debutExercice != 0 ? etat.debutExercice : fin;
    e.Fin = fin;
    etat.debutExercice = 0;

    QString message;
    QByteArray ecrit;
    switch (ecrireResultat(etat, etat.ficheCourante, n, e, message, ecrit)) {
    case Ecriture::Faite:
        etat.myEleve = FicheEleve::decoder(ecrit);
        etat.ficheCourante = etat.myEleve;
        return true;
    case Ecriture::Refusee:
        etat.setStatus(message);
        return false;
    case Ecriture::Verrouillee:
        break;
    case Ecriture::Interdite:
        enAttente().append({etat.ficheCourante, n, e});
        etat.setStatus(message + gardeInterdite(etat.ficheCourante));
        programmerNouvelEssai(etat);
        return false;
    }
    enAttente().append({etat.ficheCourante, n, e});
    etat.setStatus(message + " : le résultat de l'élève '" + nomComplet(etat.ficheCourante) +
                   "' est gardé et sera enregistré dans quelques secondes, sans rien à faire "
                   "(ne ferme pas le programme).");
    programmerNouvelEssai(etat);
    return false;
}

QStringList PhotosDesEleves(Etat& etat, int sauf) {
    QStringList photos;
    QFile f(cheminEleves(etat));
    if (inutilisable(f.fileName()) || !f.open(QIODevice::ReadOnly)) return photos;
    const qint64 nombre = f.size() / Taille;
    QByteArray octets(Taille, '\0');
    for (qint64 i = 1; i <= nombre; ++i) {
        if (f.read(octets.data(), Taille) != Taille) break;
        if (i != sauf) photos << champs::lireTexte(octets, 89, 128);
    }
    return photos;
}

bool evalueAutreEleve(const Etat& etat, const FicheEleve& fiche) {
    return etat.evaluation() && etat.EleveCourant > 0 &&
           (sansBlancs(etat.ficheCourante.Nom) != sansBlancs(fiche.Nom) ||
            sansBlancs(etat.ficheCourante.Prenom) != sansBlancs(fiche.Prenom));
}

int RetrouverNomAffiche(Etat& etat, const QString& nomAffiche, int indice) {
    const QStringList noms = NomsEleves(etat);
    if (indice >= 1 && indice <= noms.size() && noms[indice - 1] == nomAffiche) return indice;
    const qsizetype i = noms.indexOf(nomAffiche);
    return i < 0 ? 0 : int(i + 1);
}

QStringList NomsEleves(Etat& etat) {
    QStringList noms;
    const int nb = NbFichesEntieres(etat);
    noms.reserve(nb);
    for (int i = 1; i <= nb; ++i) {
        // A record that cannot be read keeps its row, so that row i - 1 stays record i.
        LireEleve(etat, i);
        noms << sansBlancs(etat.myEleve.Nom) + " " + sansBlancs(etat.myEleve.Prenom);
    }
    return noms;
}

namespace {
// The row to select: EleveCourant - 1, the first row when EleveCourant <= 0 or
// names no row; -1 for an empty list.
int ligneChoisie(const Etat& etat, int nb) {
    if (nb == 0) return -1;
    const int i = etat.EleveCourant - 1;
    return i >= 0 && i < nb ? i : 0;
}
} // namespace

// The list is filled with its signals blocked; only the final selection is
// signalled, so a window reacts once, to the selected pupil.
void RemplirEleves(Etat& etat, QComboBox* liste) {
    const QStringList noms = NomsEleves(etat);
    {
        const QSignalBlocker bloque(liste);
        liste->clear();
        liste->addItems(noms);
        liste->setCurrentIndex(-1);
    }
    liste->setCurrentIndex(ligneChoisie(etat, int(noms.size())));
}

void RemplirEleves(Etat& etat, QListWidget* liste) {
    const QStringList noms = NomsEleves(etat);
    {
        const QSignalBlocker bloque(liste);
        liste->clear();
        liste->addItems(noms);
        liste->setCurrentRow(-1);
    }
    liste->setCurrentRow(ligneChoisie(etat, int(noms.size())));
}

} // namespace tv
