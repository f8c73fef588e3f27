#pragma once
#include "core/FicheEleve.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tv {

class Etat;

// The class's history: every operation and figure a pupil finishes, kept in
// the class folder beside the pupil file ("Eleves.dat" → "Eleves.hist"),
// whether or not a session is being recorded. The file is only ever appended
// to, one record per operation, under the lock its appends take (Verrou.h),
// like the recording's records; a pupil's deletion rewrites it without that
// pupil's records.
//
// A record (little-endian, packed):
//   0  u8   0xA7, the mark that starts every record
//   1  u8   version (1 for the records below)
//   2  u16  length of the whole record, these four bytes and the checksum included
//   4  u64  the pupil (identifiantEleve)
//  12  u32  when it was finished: seconds since 1 January 2000 UTC
//  16  u16  seconds it took (capped at 65535)
//  18  u8   module kind (1 to 6)
//  19  u8   level: the operand rows (NombreLignes) or the board's line parameter
//  20  u32  ValeurMax, whole part
//  24  u8   n, the operands; u8 the answer cells (segments on a geometry
//           board); u8 w, the cells wrong at the first try
//  27  n × u32  the operands in the board's order; a figure's number for a
//           geometry board
//      w × 5 bytes: the cell's family (0 resultat, 1 inter, 2 quotient, 3 a
//           segment), its index, the digit first placed there, the digit
//           expected, the procedure named (CodeProcedure)
//      u16  CRC-16 (qChecksum, ISO 3309) of every byte before it
// A later version may only add fields before the checksum: a reader reads the
// fields it knows and passes over the rest by the length. A record whose
// checksum is wrong (a write cut short by a crash or a power cut, then
// appended to) is passed over, and reading goes on at the next mark that
// starts a whole record.

// The stable numbers of the buggy procedures in the file (the classifier's
// own enumeration may change order; the arithmetic boards translate).
enum class CodeProcedure : quint8 {
    Aucune = 0,
    RetenueOubliee = 1,
    RetenueEcrite = 2,
    RetenueGardee = 3,
    PlusPetitDuPlusGrand = 4,
    EmpruntNonRendu = 5,
    EmpruntEnBas = 6,
    EmpruntZeroSansSuite = 7,
    EmpruntArreteAuZero = 8,
    EmpruntSauteLeZero = 9,
    MoinsZeroDonneZero = 10,
    ZeroMoinsDonneZero = 11,
    DecalageOublie = 12,
    RetenueProduitOubliee = 13,
    AdditionSansRetenue = 14,
    QuotientPlusUn = 15,
    QuotientMoinsUn = 16,
    AbaisseVoisin = 17,
    AbaisseSuivant = 18,
    RetenueToujours = 19,
    AdditionGauche = 20,
    EmpruntPartout = 21,
    ErreurTable = 22,
    RetenueAvantProduit = 23,
    QuotientZeroOublie = 24,
};

// One answer cell wrong at the first try.
struct CaseFausse {
    enum Famille : quint8 { Resultat = 0, Inter = 1, Quotient = 2, Segment = 3 };
    quint8 famille = Resultat;
    quint8 index = 0;
    quint8 chiffre = 0; // the digit first placed
    quint8 attendu = 0;
    CodeProcedure procedure = CodeProcedure::Aucune;
    bool operator==(const CaseFausse&) const = default;
};

// One finished operation or figure.
struct OperationHistorique {
    quint64 eleve = 0;
    QDateTime quand; // to the second
    int duree = 0;   // seconds
    int module = 0;
    int niveau = 0;
    quint32 valeurMax = 0;
    QList<quint32> operandes;
    int cases = 0;
    QList<CaseFausse> fausses;
    bool operator==(const OperationHistorique&) const = default;
};

// A pupil's identity in the history: the identifier of his record (the last
// eight bytes, unused by every reader, which NouvelleFiche fills), so that a
// pupil keeps his history through a change of names or class, a move of his
// record, and apart from a homonym. A record made before identifiers existed
// has none: it is then known by its surname, first name and class (a hash
// with the top bit set, which no identifier has).
quint64 identifiantEleve(const FicheEleve& f);
// A new identifier, never 0, top bit clear.
quint64 nouvelIdentifiant();
void donnerIdentifiant(FicheEleve& f, quint64 id);

// The record's bytes, and back. `lire` takes the records of a whole file.
QByteArray encoderHistorique(const OperationHistorique& o);
struct LectureHistorique {
    QList<OperationHistorique> operations;
    int ignores = 0; // records passed over (cut short, damaged)
};
LectureHistorique decoderHistorique(const QByteArray& octets);

// The history file of the pupil file in use.
QString cheminHistorique(const Etat& etat);

// Appends one record under the file's lock. False (with the status message)
// when the lock could not be had or the file not written.
bool ajouterHistorique(Etat& etat, const OperationHistorique& o);
// Every readable record of the file, in the order written.
LectureHistorique lireHistorique(const QString& chemin);
// Rewrites the file without the records of `eleve` (a deleted pupil's history
// goes with him). True when there was nothing to remove.
bool supprimerHistoriqueEleve(Etat& etat, quint64 eleve);

} // namespace tv
