#pragma once
#include "arithmetic/model/DiagnosticErreur.h"
#include "arithmetic/model/ExercicesCibles.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace tv {

struct EnregMagneto;

// One wrong digit found in a recording: who dropped it, on which operation and
// cell, what the cell expected and the likely cause.
struct ErreurRelevee {
    QString eleve;  // "Prénom Nom", or "Élève non identifié"
    QString classe; // as recorded, blanks removed
    int module = 0; // 1 addition to 4 division
    CauseErreur cause = CauseErreur::Autre;
    OperationCalcul operation;
    FamilleCase famille = FamilleCase::Resultat;
    int index = 0;   // the cell, as recorded in Position
    int chiffre = 0; // the digit dropped
    int attendu = 0; // the digit the cell expected
    double dateHeure = 0;
    // The buggy procedure that explains it, with the digits placed before it
    // in the same operation; `consequence`: it only follows from an earlier
    // wrong digit of the operation (`cause` and `procedure` are then that
    // digit's).
    Procedure procedure = Procedure::Aucune;
    bool consequence = false;
    int numeroOperation = 0; // the operations of the file, counted from 1
    // The carry cells agreed with the procedure when the digit was dropped (no
    // carry written where a forgotten carry acts...).
    bool appuiRetenue = false;
};

// A buggy procedure found in one pupil's answers over the recording.
struct ProcedureEleve {
    Procedure procedure = Procedure::Aucune;
    int chiffres = 0;   // his wrong digits it explains (consequences left out)
    int operations = 0; // his operations where it explains one at least
    int occasions = 0;  // his operations where it would change the answer
    // "Oublie la retenue : 7 fois sur 9 additions avec retenue"
    QString phrase() const;
};

// One line of the profile's table: how many wrong digits of one cause a pupil
// dropped on the boards of one module.
struct LigneProfil {
    QString eleve;
    QString classe;
    int module = 0;
    CauseErreur cause = CauseErreur::Autre;
    int nombre = 0;
    // The digits that only follow from an earlier wrong digit, counted apart
    // under the cause of that digit.
    bool consequence = false;
};

// The error profile of a recording file: every answer step of the arithmetic
// boards is checked against the cell it was dropped on, and each wrong digit is
// explained by DiagnosticErreur, then grouped by pupil, module and cause.
//
// A carry written in a carry cell (Action 2) is no answer step: it is kept
// with its operation as evidence for the procedures.
//
// A damaged file is read as far as it goes: records that cannot come from a
// board (unknown module or action, an operation no board lays out, a cell that
// takes no answer, a value that is not a digit) are passed over and counted, and
// an incomplete last record is left aside; `avertissement` then says so in
// French. Records completed with zeros by an append (module and action 0) are
// passed over silently, as every reader of the file does.
//
// The file keeps the tiles "C" and "P" as the value 0, like the digit 0. A 0
// dropped on a cell that already took a drop in the same operation is most
// likely "C" or "P" taking a digit back, so it is not counted (`ambigus`); a 0
// on a cell's first drop counts as a wrong 0.
class ProfilErreurs {
public:
    // Reads a recording file. False when it cannot be opened (the message says
    // why); an absent file reads as an empty recording.
    bool lire(const QString& chemin);
    // Reads the records held in `octets` (a whole file's bytes).
    void lireOctets(const QByteArray& octets);

    const QList<ErreurRelevee>& erreurs() const { return m_erreurs; }
    // The pupils with at least one wrong digit, in alphabetical order.
    QStringList eleves() const;
    // Wrong digits of one pupil by module (1 to 4) and cause, each counted
    // once under its own cause; the digits that only follow from an earlier
    // one are left out (see `suites`).
    QMap<int, QMap<CauseErreur, int>> compte(const QString& eleve) const;
    // The digits of one pupil that only follow from an earlier wrong digit, by module.
    QMap<int, int> suites(const QString& eleve) const;
    // The procedures that explain at least two of the pupil's wrong digits,
    // or one digit that his carry cells agree with, the most frequent first.
    QList<ProcedureEleve> procedures(const QString& eleve) const;
    // How the pupil did on a procedure since it was named for him: the date of
    // his wrong digit that named it (the second it explains), then his
    // operations posed after that one on which it acts and those where none of
    // his wrong digits follows it. `occasions` 0 and no date when it is not
    // named for him.
    SuiviProcedure suivi(const QString& eleve, Procedure p) const;
    // What "Exercices ciblés" needs of one pupil: his procedures and how he
    // did on each since it was named.
    ProfilCible profilCible(const QString& eleve) const;
    // Reads the recording file `chemin` for that (the boards' LecteurProfil).
    static ProfilCible lireProfilCible(const QString& chemin, const QString& eleve);
    // The wrong digits of one pupil, in the order of the file.
    QList<ErreurRelevee> erreursDe(const QString& eleve) const;
    // The table: pupils in alphabetical order, then modules, then causes.
    QList<LigneProfil> tableau() const;

    int enregistrements() const { return m_enregistrements; }
    int reponses() const { return m_reponses; } // answer steps on arithmetic boards
    int illisibles() const { return m_illisibles; }
    int octetsIgnores() const { return m_octetsIgnores; }
    // 0s left out as a likely "C" or "P" (above).
    int ambigus() const { return m_ambigus; }
    // The name of the digits that only follow from an earlier wrong digit.
    static QString libelleSuites();
    // What went wrong while reading, in French; empty for a sound file.
    QString avertissement() const;

    // The table as a ";"-separated text file like the marks export: a heading
    // line then one line per row, each field followed by ";", Windows-1252, CR LF.
    QByteArray exporter() const;
    // Writes the export through a temporary file moved into place.
    bool enregistrer(const QString& chemin) const;

    // Text of an operation as a pupil reads it: "47 + 38", "1053 : 9".
    static QString texteOperation(const OperationCalcul& op);
    // The row of cells the wrong digit went into, left to right, the wrong digit
    // in place of the expected one: the digits before it, the wrong digit and
    // the digits after it.
    struct LigneCases {
        QString avant, chiffre, apres;
        QString libelle; // "Résultat", "Ligne 2", "Quotient", "Reste 1"...
    };
    static LigneCases ligneCases(const ErreurRelevee& e);

private:
    void reinitialiser();
    void lireEnregistrement(const EnregMagneto& r);
    void lireBloc(const QByteArray& octets);

    QList<ErreurRelevee> m_erreurs;
    int m_enregistrements = 0;
    int m_reponses = 0;
    int m_illisibles = 0;
    int m_octetsIgnores = 0;
    int m_ambigus = 0;
    // The cells that took a drop in the current operation (family, index).
    QSet<std::pair<int, int>> m_touchees;
    // The digits the current operation's cells hold, and its wrong digits
    // already counted (family, index, digit).
    ChiffresPlaces m_places;
    // The carries written so far on the current operation (Action 2), and
    // whether its posed record says the carry cells were shown.
    RetenuesPlacees m_retenues;
    QSet<qint64> m_fauxVus;
    // Each pupil's operations with their numbers, in the order of the file.
    QMap<QString, QList<std::pair<int, OperationCalcul>>> m_operations;
    int m_numeroOperation = 0;
    QString m_erreurFichier;
    // The last operation read, laid out once for its run of records.
    std::optional<DiagnosticErreur> m_diagnostic;
};

} // namespace tv
