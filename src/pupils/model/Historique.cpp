/*
 * Encodes, decodes, appends and prunes the class history file of finished operations, and derives
 * the 64-bit pupil identity its records carry. encoderHistorique lays out one record closed by a
 * checksum. decoderHistorique walks a byte buffer mark by mark, passing over any run of bytes that
 * does not start a whole valid record and counting each run once. ajouterHistorique appends one
 * encoded record under the file's lock. supprimerHistoriqueEleve reads the file under that same
 * lock and, only when the pupil has records, rewrites it through reecrireFichier without them.
 */
#include "Historique.h"

#include "core/Etat.h"
#include "platform/Dossier.h"
#include "platform/Droits.h"
#include "platform/Reecriture.h"
#include "platform/Verrou.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>

namespace tv {

namespace {

constexpr quint8 Marque = 0xA7;
constexpr quint8 Version = 1;
constexpr int Entete = 27; // up to the operands
// Size of the trailing CRC-16.
constexpr int Somme = 2;
constexpr int TailleCase = 5;
// Marks an identity hashed from names. Random identifiers have this bit cleared, so the two kinds
// can never be equal.
constexpr quint64 BitNoms = quint64(1) << 63;

const QDateTime& origine() {
    // The epoch of the u32 timestamp. Being static, it is built once.
    static const QDateTime o(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    return o;
}

template <typename T> void poser(QByteArray& b, int pos, T v) {
    qToLittleEndian<T>(v, b.data() + pos);
}
template <typename T> T prendre(const char* p) {
    return qFromLittleEndian<T>(p);
}

quint16 somme(const char* p, qsizetype n) {
    return qChecksum(QByteArrayView(p, n), Qt::ChecksumIso3309);
}

QString nomFichier(const QString& chemin) {
    return QFileInfo(chemin).fileName();
}

} // namespace

quint64 identifiantEleve(const FicheEleve& f) {
    quint64 id = 0;
    for (int i = 0; i < 8; ++i)
        id |= quint64(f.Libre2[size_t(i)]) << (8 * i);
    // A stored identifier has its top bit cleared even if the bytes set it, so it cannot pass for
    // a name hash.
    if (id != 0) return id & ~BitNoms;
    // FNV-1a over the names and the class, outer blanks removed.
    const QByteArray cle =
        (f.Nom.trimmed() + QChar(0x1f) + f.Prenom.trimmed() + QChar(0x1f) + f.Classe.trimmed())
            .toUtf8();
    quint64 h = 14695981039346656037ull;
    for (char c : cle) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    return h | BitNoms;
}

quint64 nouvelIdentifiant() {
    quint64 id = 0;
    // Zero is excluded because identifiantEleve reads zero bytes as "no identifier".
    while (id == 0)
        id = QRandomGenerator::system()->generate64() & ~BitNoms;
    return id;
}

void donnerIdentifiant(FicheEleve& f, quint64 id) {
    for (int i = 0; i < 8; ++i)
        f.Libre2[size_t(i)] = quint8(id >> (8 * i));
}

QByteArray encoderHistorique(const OperationHistorique& o) {
    // Each count is stored in one byte, so anything beyond 255 operands or wrong cells is dropped.
    // For example, with 3 operands and 1 wrong cell the size is 27 + 12 + 5 + 2 = 46 bytes.
    const int n = int(std::min<qsizetype>(o.operandes.size(), 255));
    const int w = int(std::min<qsizetype>(o.fausses.size(), 255));
    const int taille = Entete + 4 * n + TailleCase * w + Somme;
    QByteArray b(taille, '\0');
    b[0] = char(Marque);
    b[1] = char(Version);
    poser<quint16>(b, 2, quint16(taille));
    poser<quint64>(b, 4, o.eleve);
    // An invalid date is stored as 0, the origin itself. Dates before 2000 clamp to 0, and dates
    // past the u32 range clamp to its maximum.
    const qint64 s = o.quand.isValid() ? origine().secsTo(o.quand) : 0;
    poser<quint32>(b, 12, quint32(std::clamp<qint64>(s, 0, 0xFFFFFFFFll)));
    poser<quint16>(b, 16, quint16(std::clamp(o.duree, 0, 65535)));
    b[18] = char(quint8(o.module));
    b[19] = char(quint8(std::clamp(o.niveau, 0, 255)));
    poser<quint32>(b, 20, o.valeurMax);
    b[24] = char(n);
    b[25] = char(quint8(std::clamp(o.cases, 0, 255)));
    b[26] = char(w);
    int pos = Entete;
    for (int i = 0; i < n; ++i, pos += 4)
        poser<quint32>(b, pos, o.operandes[i]);
    for (int i = 0; i < w; ++i, pos += TailleCase) {
        const CaseFausse& c = o.fausses[i];
        b[pos] = char(c.famille);
        b[pos + 1] = char(c.index);
        b[pos + 2] = char(c.chiffre);
        b[pos + 3] = char(c.attendu);
        b[pos + 4] = char(quint8(c.procedure));
    }
    // Written last, since it covers every byte before it, the header included.
    poser<quint16>(b, pos, somme(b.constData(), pos));
    return b;
}

LectureHistorique decoderHistorique(const QByteArray& octets) {
    LectureHistorique r;
    const char* d = octets.constData();
    const qsizetype fin = octets.size();
    r.operations.reserve(fin / 40);
    qsizetype pos = 0;
    bool dansDechet = false; // counts a run of bad bytes once
    while (pos < fin) {
        auto passer = [&] {
            if (!dansDechet) ++r.ignores;
            dansDechet = true;
            ++pos;
        };
        // The four bytes are needed to read the length at offset 2.
        if (quint8(d[pos]) != Marque || fin - pos < 4) {
            passer();
            continue;
        }
        const int taille = prendre<quint16>(d + pos + 2);
        const int version = quint8(d[pos + 1]);
        // Any version from 1 up is accepted. The length is checked against the buffer end before
        // the checksum is computed, so that no read goes past the buffer.
        if (version < 1 || taille < Entete + Somme || taille > fin - pos ||
            somme(d + pos, taille - Somme) != prendre<quint16>(d + pos + taille - Somme)) {
            passer();
            continue;
        }
        const char* e = d + pos;
        const int n = quint8(e[24]), w = quint8(e[26]);
        // The counts must fit inside the declared length; otherwise the operand loops would read
        // beyond this record.
        if (Entete + 4 * n + TailleCase * w + Somme > taille) {
            passer();
            continue;
        }
        // A valid record ends the damaged run, so the next damaged run is counted again.
        dansDechet = false;
        OperationHistorique o;
        o.eleve = prendre<quint64>(e + 4);
        o.quand = origine().addSecs(prendre<quint32>(e + 12));
        o.duree = prendre<quint16>(e + 16);
        o.module = quint8(e[18]);
        o.niveau = quint8(e[19]);
        o.valeurMax = prendre<quint32>(e + 20);
        o.cases = quint8(e[25]);
        int p = Entete;
        o.operandes.reserve(n);
        for (int i = 0; i < n; ++i, p += 4)
            o.operandes.append(prendre<quint32>(e + p));
        o.fausses.reserve(w);
        for (int i = 0; i < w; ++i, p += TailleCase)
            o.fausses.append(CaseFausse{quint8(e[p]), quint8(e[p + 1]), quint8(e[p + 2]),
                                        quint8(e[p + 3]), CodeProcedure(quint8(e[p + 4]))});
        r.operations.append(std::move(o));
        // Moving by the stored length skips any fields a later version added before the checksum.
        pos += taille;
    }
    return r;
}

QString cheminHistorique(const Etat& etat) {
    const QFileInfo eleves(CheminComplet(etat.FichierEleves));
    return eleves.absolutePath() + '/' + eleves.completeBaseName() + QStringLiteral(".hist");
}

bool ajouterHistorique(Etat& etat, const OperationHistorique& o) {
    const QByteArray donnees = encoderHistorique(o);
    const QString chemin = cheminHistorique(etat);
    VerrouFichier verrou(chemin);
    QFile f(chemin);
    // Tested before the open, because opening in Append mode creates the file. Only a newly
    // created file gets the folder's rights.
    const bool nouveau = !QFileInfo::exists(chemin);
    // Appended whole after the end as it is now; a record cut short before it
    // is passed over by the readers.
    bool ok = verrou.prendre() && f.open(QIODevice::WriteOnly | QIODevice::Append) &&
              f.write(donnees) == donnees.size() && f.flush();
    f.close();
    if (ok && nouveau) suivreDroitsDossier(chemin);
    if (!ok)
        etat.setStatus(QStringLiteral("Erreur d'écriture sur '") + nomFichier(chemin) + "'" +
                       (verrou.refus().isEmpty() ? QString() : " : " + verrou.refus()));
    return ok;
}

LectureHistorique lireHistorique(const QString& chemin) {
    QFile f(chemin);
    // A missing or unreadable file reads as no records and none ignored.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return decoderHistorique(f.readAll());
}

bool supprimerHistoriqueEleve(Etat& etat, quint64 eleve) {
    const QString chemin = cheminHistorique(etat);
    // With no file there is nothing to remove, which counts as success.
    if (!QFileInfo::exists(chemin)) return true;
    VerrouFichier verrou(chemin);
    if (!verrou.prendre()) {
        etat.setStatus(verrou.refus() + QStringLiteral(" : l'historique de l'élève n'a pas été "
                                                       "effacé."));
        return false;
    }
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray tout = f.readAll();
    f.close();
    // Kept byte for byte: the records of the other pupils, and whatever this
    // version cannot read (a later version's records stay whole).
    const LectureHistorique lu = decoderHistorique(tout);
    bool trouve = false;
    for (const OperationHistorique& o : lu.operations)
        trouve = trouve || o.eleve == eleve;
    // When the pupil has no record, the file is left untouched rather than rewritten.
    if (!trouve) return true;
    QByteArray garde;
    garde.reserve(tout.size());
    qsizetype pos = 0;
    const char* d = tout.constData();
    while (pos < tout.size()) {
        // The same walk as the reader, keeping every byte but the pupil's records.
        if (quint8(d[pos]) == Marque && tout.size() - pos >= 4) {
            const int taille = prendre<quint16>(d + pos + 2);
            if (taille >= Entete + Somme && taille <= tout.size() - pos &&
                somme(d + pos, taille - Somme) == prendre<quint16>(d + pos + taille - Somme)) {
                if (prendre<quint64>(d + pos + 4) != eleve) garde.append(d + pos, taille);
                pos += taille;
                continue;
            }
        }
        ++pos; // damaged bytes are not kept
    }
    // The folder's rights are applied again to the rewritten file, as for a newly created one.
    const bool ok = reecrireFichier(chemin, garde);
    if (ok)
        suivreDroitsDossier(chemin);
    else
        etat.setStatus(QStringLiteral("Erreur d'écriture sur '") + nomFichier(chemin) + "'");
    return ok;
}

} // namespace tv
