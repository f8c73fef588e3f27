#include "FichierEleves.h"

#include "pupils/model/Historique.h"
#include "EleveEvalue.h"
#include "NotesEnAttente.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/FichierEnreg.h"
#include "platform/MessageDroits.h"
#include "platform/Nombres.h"
#include "platform/Reecriture.h"
#include "platform/VerrouImpossible.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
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
    // A lock that can never be taken: its message says what to do instead.
    m_etat.setStatus(verrouImpossible(cheminEleves(m_etat))
                         ? m_verrou.refus()
                         : m_verrou.refus() + QStringLiteral(" : ") + suite);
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
    const auto echec = [&] {
        etat.setStatus(refuseParDroits(f.chemin())
                           ? messageDroits(f.chemin())
                           : "Erreur d'écriture sur '" + etat.FichierEleves + "' enregistrement (" +
                                 QString::number(k + 1) + ") : l'élève n'a pas été ajouté.");
        return false;
    };
    if (inutilisable(f.chemin())) return echec();
    // A record written in part (a full disk, a quota) is cut off again: an
    // addition is whole or absent, and the next one never finds half a pupil.
    const QFileInfo fi(f.chemin());
    const qint64 avant = fi.exists() ? fi.size() : 0;
    if (!f.ecrire(k + 1, etat.myEleve.encoder())) {
        if (QFileInfo(f.chemin()).size() != avant) QFile::resize(f.chemin(), avant);
        return echec();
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

namespace {
constexpr int Entete = 217;

// The bytes of one result as the program writes it (the unused byte as 0), the
// dates bit for bit.
void ajouterResultat(QCryptographicHash& h, int place, const ResultatEleve& r) {
    QByteArray e(2 + ResultatEleve::Taille, '\0');
    champs::ecrireI16(e, 0, qint16(place));
    champs::ecrireU8(e, 2, r.Module);
    champs::ecrireU8(e, 3, r.Note);
    champs::ecrireU8(e, 4, r.Niveau);
    champs::ecrireI16(e, 5, r.NbSol);
    champs::ecrireI16(e, 7, r.NbErr);
    champs::ecrireU8(e, 10, r.NbOpe);
    champs::ecrireF64(e, 11, r.Debut);
    champs::ecrireF64(e, 19, r.Fin);
    h.addData(e);
}

QByteArray empreinteResultats(const FicheEleve& f, const QList<int>& places) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int p : places)
        if (p >= 0 && p < FicheEleve::NbResultatsMax) ajouterResultat(h, p, f.Resultats[size_t(p)]);
    return h.result();
}

FicheEleve identiteDe(const QByteArray& entete) {
    QByteArray octets(1, '\0');
    octets += entete;
    return FicheEleve::decoder(octets);
}
} // namespace

SignatureEleve SignatureEleve::de(const FicheEleve& f) {
    SignatureEleve s;
    FicheEleve identite;
    identite.Nom = f.Nom;
    identite.Prenom = f.Prenom;
    identite.Classe = f.Classe;
    identite.Libre1 = f.Libre1;
    identite.Photo = f.Photo;
    s.m_entete = identite.encoder().mid(1, Entete - 1);
    for (int i = 0; i < FicheEleve::NbResultatsMax; ++i)
        if (f.Resultats[size_t(i)].Module != 0) s.m_places << i;
    s.m_empreinte = empreinteResultats(f, s.m_places);
    return s;
}

bool SignatureEleve::memeIdentite(const FicheEleve& f) const {
    return !vide() && tv::memeIdentite(identiteDe(m_entete), f);
}

bool SignatureEleve::reconnait(const FicheEleve& f) const {
    return memeIdentite(f) && empreinteResultats(f, m_places) == m_empreinte;
}

QString SignatureEleve::nom() const {
    return vide() ? QString() : nomComplet(identiteDe(m_entete));
}

QString SignatureEleve::classe() const {
    return vide() ? QString() : sansBlancs(identiteDe(m_entete).Classe);
}

QString SignatureEleve::versTexte() const {
    QStringList places;
    for (int p : m_places)
        places << QString::number(p);
    return QString::fromLatin1(m_entete.toBase64()) + u'/' + places.join(u',') + u'/' +
           QString::fromLatin1(m_empreinte.toHex());
}

SignatureEleve SignatureEleve::depuisTexte(const QString& texte) {
    const QStringList parties = texte.split(u'/');
    SignatureEleve s;
    if (parties.size() != 3) return {};
    s.m_entete = QByteArray::fromBase64(parties[0].toLatin1());
    s.m_empreinte = QByteArray::fromHex(parties[2].toLatin1());
    if (s.m_entete.size() != Entete - 1 || s.m_empreinte.size() != 32) return {};
    if (!parties[1].isEmpty())
        for (const QString& p : parties[1].split(u',')) {
            bool ok = false;
            const int i = p.toInt(&ok);
            if (!ok || i < 0 || i >= FicheEleve::NbResultatsMax) return {};
            s.m_places << i;
        }
    return s;
}

// The identifying part at the start of each record is read first: a search
// through 2,000 pupils reads 0.4 MB, and a whole record only where the names,
// class and photo are the pupil's.
QList<int> FichesDeLEleve(Etat& etat, const SignatureEleve& qui) {
    QList<int> trouvees;
    QFile f(cheminEleves(etat));
    if (qui.vide() || !QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return trouvees;
    const qint64 nombre = f.size() / Taille;
    for (qint64 i = 1; i <= nombre && i <= std::numeric_limits<int>::max(); ++i) {
        if (!f.seek((i - 1) * Taille)) break;
        QByteArray octets = f.read(Entete);
        if (octets.size() != Entete) break;
        octets.resize(Taille, '\0');
        if (!qui.memeIdentite(FicheEleve::decoder(octets))) continue;
        if (!f.seek((i - 1) * Taille)) break;
        octets = f.read(Taille);
        if (octets.size() == Taille && qui.reconnait(FicheEleve::decoder(octets)))
            trouvees << int(i);
    }
    return trouvees;
}

int RetrouverEleve(Etat& etat, const FicheEleve& qui, int indice, bool) {
    const QList<int> trouvees = FichesDeLEleve(etat, SignatureEleve::de(qui));
    if (trouvees.contains(indice)) return indice;
    return trouvees.isEmpty() ? 0 : trouvees.first();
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

// A result that could not be written yet (the file locked by another computer
// or not writable): kept in memory and in the user's journal of pending marks
// (NotesEnAttente) until a later attempt writes it.
struct ResultatEnAttente {
    QString id;
    SignatureEleve qui;
    int indice = 0;
    ResultatEleve entree;
};
QList<ResultatEnAttente>& enAttente() {
    static QList<ResultatEnAttente> l;
    return l;
}

QByteArray octetsResultat(const ResultatEleve& r) {
    FicheEleve f;
    f.Resultats[0] = r;
    return f.encoder().mid(OffResultats, ResultatEleve::Taille);
}

ResultatEleve resultatDe(const QByteArray& octets) {
    QByteArray e(Taille, '\0');
    e.replace(OffResultats, ResultatEleve::Taille, octets.left(ResultatEleve::Taille));
    return FicheEleve::decoder(e).Resultats[0];
}

bool memeResultat(const ResultatEleve& a, const ResultatEleve& b) {
    return octetsResultat(a) == octetsResultat(b);
}

enum class Ecriture { Faite, Refusee, Retardee, Ambigue };

// The last attempt found a lock that no wait will free: trying again every few
// seconds would change nothing, the mark waits for the next start.
bool& refusDefinitif() {
    static bool d = false;
    return d;
}

// Under the pupil file's lock, in the file as it is now: the record that holds
// the pupil (FichesDeLEleve) receives the entry in its first free slot. Only
// DernierResultat and the new entry change; every other byte is written back
// as read. A record that already holds this very entry (a mark replayed after
// it was written) is left as it is. When several records hold the pupil, none
// is taken (Ambigue, `fiches` lists them) unless `choisie` is one of them.
Ecriture ecrireResultat(Etat& etat, const SignatureEleve& qui, int indice, int choisie,
                        const ResultatEleve& entree, QString& message, QByteArray& ecrit,
                        QList<int>& fiches) {
    VerrouEleves verrou(etat);
    refusDefinitif() = false;
    if (!verrou.prendre({})) {
        message = verrou.refus();
        refusDefinitif() = verrouImpossible(cheminEleves(etat));
        return Ecriture::Retardee;
    }
    const FichierEnreg f = fichierEleves(etat);
    const QFileInfo fi(f.chemin());
    if (fi.exists() && (!fi.isFile() || !fi.isWritable())) {
        message = refuseParDroits(f.chemin())
                      ? messageDroits(f.chemin())
                      : "Le fichier '" + etat.FichierEleves + "' (" +
                            QDir::toNativeSeparators(fi.absoluteFilePath()) +
                            ") ne peut pas être écrit";
        return Ecriture::Retardee;
    }
    fiches = FichesDeLEleve(etat, qui);
    int n = 0;
    if (fiches.size() == 1)
        n = fiches.first();
    else if (fiches.size() > 1 && fiches.contains(choisie))
        n = choisie;
    else if (fiches.size() > 1)
        return Ecriture::Ambigue;
    if (n == 0) {
        // Nobody holds that pupil: the refusal names what record `indice` is now.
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
                      (qui.vide() ? nomComplet(etat.ficheCourante) : qui.nom()) + "'.";
        return Ecriture::Refusee;
    }
    QByteArray octets;
    if (!f.lire(n, octets)) {
        message = messageLecture(etat, n);
        return Ecriture::Refusee;
    }
    FicheEleve fiche = FicheEleve::decoder(octets);
    for (const ResultatEleve& r : fiche.Resultats)
        if (r.Module != 0 && memeResultat(r, entree)) {
            ecrit = octets;
            return Ecriture::Faite;
        }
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
    if (!f.ecrire(n, octets)) {
        message = messageEcriture(etat);
        if (refuseParDroits(f.chemin())) message = messageDroits(f.chemin());
        return Ecriture::Retardee;
    }
    ecrit = octets;
    return Ecriture::Faite;
}

// Two records or more hold the pupil and nothing tells them apart: the
// teacher says which one receives the mark (0: none for now).
int choisirFiche(Etat& etat, const SignatureEleve& qui, const QList<int>& fiches) {
    QStringList boutons;
    for (int n : fiches) {
        QString b = QStringLiteral("Fiche n° ") + QString::number(n);
        if (LireEleve(etat, n))
            b += " (" + QString::number(FicheEleve::NbResultatsMax - NbResultats(etat.myEleve, 0)) +
                 QStringLiteral(" résultats)");
        boutons << b;
    }
    boutons << QStringLiteral("Plus tard");
    const QString classe = qui.classe().isEmpty() ? QString() : " (" + qui.classe() + ")";
    const int i = Dialogues::service().choix(
        nullptr,
        "Le fichier '" + etat.FichierEleves + "' contient " + QString::number(fiches.size()) +
            " fiches de l'élève '" + qui.nom() + "'" + classe +
            " que rien ne distingue.\nDans quelle fiche faut-il enregistrer son résultat ?",
        Dialogues::Question, QStringLiteral("Enregistrement du résultat"), boutons);
    return i >= 0 && i < fiches.size() ? fiches[i] : 0;
}

// One attempt for one result, asking the teacher when the pupil's record
// cannot be told from another one.
Ecriture ecrireOuDemander(Etat& etat, const ResultatEnAttente& r, QString& message,
                          QByteArray& ecrit) {
    int choisie = 0;
    for (int essai = 0; essai < 3; ++essai) {
        QList<int> fiches;
        const Ecriture e =
            ecrireResultat(etat, r.qui, r.indice, choisie, r.entree, message, ecrit, fiches);
        if (e != Ecriture::Ambigue) return e;
        choisie = choisirFiche(etat, r.qui, fiches);
        if (choisie == 0) break;
    }
    message = "Le résultat de l'élève '" + r.qui.nom() +
              "' attend qu'on choisisse sa fiche dans le fichier '" + etat.FichierEleves + "'";
    return Ecriture::Retardee;
}

NoteEnAttente versJournal(const Etat& etat, const ResultatEnAttente& r) {
    NoteEnAttente n;
    n.id = r.id;
    n.fichier = QFileInfo(cheminEleves(etat)).absoluteFilePath();
    n.eleve = r.qui.versTexte();
    n.indice = r.indice;
    n.nom = r.qui.nom();
    n.resultat = octetsResultat(r.entree);
    return n;
}

// The journal of the user's pending marks (tests point it elsewhere).
QString& cheminJournal() {
    static QString c;
    return c;
}
NotesEnAttente journal() {
    return cheminJournal().isEmpty() ? NotesEnAttente() : NotesEnAttente(cheminJournal());
}

void programmerNouvelEssai(Etat& etat) {
    if (enAttente().isEmpty() || !QCoreApplication::instance() || refusDefinitif()) return;
    QTimer::singleShot(5000, &etat, [&etat] { EnregistrerResultatsEnAttente(etat); });
}

} // namespace

void DefinirJournalNotes(const QString& chemin) {
    cheminJournal() = chemin;
}

QString CheminJournalNotes() {
    return journal().chemin();
}

int NbResultatsEnAttente() {
    return int(enAttente().size());
}

int EcrireResultatsAvantFermeture(Etat& etat, QWidget* parent) {
    if (enAttente().isEmpty()) return 0;
    // One last attempt, with a short wait: the program is closing.
    const ReglagesVerrou garde = reglagesVerrou();
    reglagesVerrou().attenteMs = qMin(garde.attenteMs, 3000);
    const int restants = EnregistrerResultatsEnAttente(etat);
    reglagesVerrou() = garde;
    if (restants == 0) return 0;
    const QString fichier = etat.FichierEleves;
    const QString texte =
        restants == 1
            ? QStringLiteral("Un résultat n'a pas pu être enregistré dans le fichier '") + fichier +
                  QStringLiteral("'.\nIl est gardé sur cet ordinateur et sera enregistré au "
                                 "prochain démarrage de Trivolande.")
            : QString::number(restants) +
                  QStringLiteral(" résultats n'ont pas pu être enregistrés dans le fichier '") +
                  fichier +
                  QStringLiteral("'.\nIls sont gardés sur cet ordinateur et seront enregistrés "
                                 "au prochain démarrage de Trivolande.");
    Dialogues::service().message(parent, texte + "\n" + etat.status(), Dialogues::Avertissement,
                                 QStringLiteral("Résultats en attente"));
    return restants;
}

int EnregistrerResultatsEnAttente(Etat& etat) {
    QList<ResultatEnAttente> restants;
    QString attente;
    const QList<ResultatEnAttente> liste = std::exchange(enAttente(), {});
    for (const ResultatEnAttente& r : liste) {
        QString message;
        QByteArray ecrit;
        switch (ecrireOuDemander(etat, r, message, ecrit)) {
        case Ecriture::Faite:
            journal().retirer(r.id);
            etat.setStatus("Le résultat de l'élève '" + r.qui.nom() +
                           "' qui attendait a été enregistré.");
            break;
        case Ecriture::Refusee:
            journal().retirer(r.id);
            etat.setStatus(message);
            break;
        case Ecriture::Retardee:
        case Ecriture::Ambigue:
            restants.append(r);
            attente = message;
            break;
        }
    }
    // Why the marks still wait, and that they do (the lock's own message
    // left in the status line has no end).
    if (!restants.isEmpty())
        etat.setStatus(attente + QStringLiteral(" : ") +
                       (restants.size() == 1
                            ? QStringLiteral("un résultat attend encore d'être enregistré.")
                            : QString::number(restants.size()) +
                                  QStringLiteral(" résultats attendent encore d'être "
                                                 "enregistrés.")));
    enAttente() = restants + enAttente();
    programmerNouvelEssai(etat);
    return int(enAttente().size());
}

int ReprendreResultatsEnAttente(Etat& etat) {
    const QString fichier = QFileInfo(cheminEleves(etat)).absoluteFilePath();
    int repris = 0;
    for (const NoteEnAttente& n : journal().pour(fichier)) {
        const bool deja = std::any_of(enAttente().cbegin(), enAttente().cend(),
                                      [&](const ResultatEnAttente& r) { return r.id == n.id; });
        const SignatureEleve qui = SignatureEleve::depuisTexte(n.eleve);
        if (deja || qui.vide() || n.resultat.size() != ResultatEleve::Taille) continue;
        enAttente().append({n.id, qui, n.indice, resultatDe(n.resultat)});
        ++repris;
    }
    if (!enAttente().isEmpty()) EnregistrerResultatsEnAttente(etat);
    return repris;
}

// Works on the current pupil's record as it is on disk, never on `myEleve`,
// which lists may have filled with another pupil since the identification, and
// finds it by the pupil's signature: another computer may have deleted a pupil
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

    // A pupil without names, or no record number, names nobody: refused.
    const bool personne =
        n < 1 || (videOuZeros(etat.ficheCourante.Nom) && videOuZeros(etat.ficheCourante.Prenom));
    const ResultatEnAttente attente{
        NotesEnAttente::nouvelId(),
        personne ? SignatureEleve() : SignatureEleve::de(etat.ficheCourante), n, e};
    QString message;
    QByteArray ecrit;
    const Ecriture fait = ecrireOuDemander(etat, attente, message, ecrit);
    switch (fait) {
    case Ecriture::Faite:
        etat.myEleve = FicheEleve::decoder(ecrit);
        etat.ficheCourante = etat.myEleve;
        return true;
    case Ecriture::Refusee:
        etat.setStatus(message);
        return false;
    case Ecriture::Retardee:
    case Ecriture::Ambigue:
        break;
    }
    enAttente().append(attente);
    const bool garde = journal().ajouter(versJournal(etat, attente));
    if (refusDefinitif())
        etat.setStatus(message + " Le résultat de l'élève '" + attente.qui.nom() + "' est gardé" +
                       (garde ? QStringLiteral(" sur cet ordinateur et sera enregistré au prochain "
                                               "démarrage du programme.")
                              : QStringLiteral(" : ne ferme pas le programme.")));
    else
        etat.setStatus(message + " : le résultat de l'élève '" + attente.qui.nom() +
                       "' est gardé et sera enregistré dans quelques secondes, sans rien à faire" +
                       (garde ? QStringLiteral(" (il sera aussi enregistré au prochain démarrage "
                                               "si le programme est fermé avant).")
                              : QStringLiteral(" (ne ferme pas le programme).")));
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

namespace {
// The pupil shown, kept with the state it belongs to, and the pupil
// identified when it was shown: a later identification shows its own pupil.
constexpr char ProprieteMontre[] = "EleveMontre";
constexpr char ProprieteCourant[] = "EleveMontreCourant";
} // namespace

void MontrerEleve(Etat& etat, int n) {
    if (n < -1 || n > 32767) n = -1;
    if (!etat.evaluation()) etat.definirEleveCourant(n);
    etat.setProperty(ProprieteMontre, n);
    etat.setProperty(ProprieteCourant, int(etat.EleveCourant));
}

int EleveMontre(const Etat& etat) {
    const QVariant n = etat.property(ProprieteMontre);
    if (!n.isValid() || etat.property(ProprieteCourant).toInt() != etat.EleveCourant)
        return etat.EleveCourant;
    return n.toInt();
}

bool evalueAutreEleve(const Etat& etat, const FicheEleve& fiche) {
    return etat.evaluation() && etat.EleveCourant > 0 &&
           !SignatureEleve::de(etat.ficheCourante).reconnait(fiche);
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
