#pragma once
#include "core/FicheEleve.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

class QWidget;

namespace tv {

// The program-wide values and the main window's shared state (caption, mode
// flags, status message). `Main` makes one and hands it to every window; tests
// make their own. The main window mirrors this state into its widgets and
// answers the requests it signals; without a main window the state is still
// kept, so that models and boards can be tested alone.
class Etat : public QObject {
    Q_OBJECT
public:
    explicit Etat(QObject* parent = nullptr);

    // Program-wide values.
    QString FichierMagneto = QStringLiteral("Magneto.mag");
    QString FichierEleves = QStringLiteral("Eleves.dat");
    QString FichierSerie = QStringLiteral("Geometrie.exs");
    qint16 EleveCourant = -1;
    FicheEleve myEleve; // the shared buffer that every pupil-file read fills
    qint16 NbEleves = 0;
    double ModeSon = 0;
    int PhotoEnAttente = 0; // 0 or -1
    QTime TempsRestant{0, 0, 0};
    QStringList Arguments;
    qint16 DernierArgument = 0;

    // The current pupil's own record, kept apart from `myEleve` so that a list
    // filled between an identification and a stored result cannot change whose
    // record receives the result, nor whose names the recording writes. Set with
    // `definirEleveCourant`; it keeps the pupil identified last once EleveCourant
    // goes back to -1 (after a stored result), and holds blank names until a
    // pupil is identified.
    FicheEleve ficheCourante;
    // Start stamp of the exercise opened last (also written in `myEleve`).
    double debutExercice = 0;
    // Sets EleveCourant to n and, for n >= 0, copies `myEleve` as the current
    // record: n >= 1 names the record to evaluate, 0 a pupil who identified
    // himself without an evaluation (his record was just read into `myEleve`).
    void definirEleveCourant(int n);

    // Main window state.
    QString CaptionInitiale = QStringLiteral("Trivolande - Ecole Primaire");
    QString caption() const { return m_caption; }
    void setCaption(const QString& c);
    void RestoreCaption() { setCaption(CaptionInitiale); }

    // mnuEval checked: an evaluation runs.
    bool evaluation() const { return m_eval; }
    QString captionEval() const { return m_captionEval; }
    // Evaluation mode on for the pupil in `ficheCourante`: caption with the
    // pupil's name, "&Fin d'évaluation...", the two tools disabled.
    void demarrerEvaluation(bool marqueur);
    // The command behind mnuEval while it reads "&Fin d'évaluation...".
    void terminerEvaluation();
    // Runs as an evaluation ends, before its state goes (the imposed list stores
    // what the pupil finished and empties itself); the message it returns stays
    // in the status line once the evaluation has ended.
    std::function<QString()> avantFinEvaluation;
    bool outilsActifs() const { return m_outils; } // calculator and tables enabled

    // mnuSauvegarder checked: a session is being recorded.
    bool enregistrement() const { return m_enreg; }
    void setEnregistrement(bool on);
    bool enregistrementPossible() const { return m_enregPossible; } // mnuSauvegarder enabled
    void setEnregistrementPossible(bool on);
    // mnuOuvrir checked: a session is replayed; mnuOuvrir enabled.
    bool projection() const { return m_proj; }
    void setProjection(bool on);
    bool projectionPossible() const { return m_projPossible; }
    void setProjectionPossible(bool on);
    // mnuSauvegarder's caption: "&Enregistrer une session" at start, "Arrêter ..."
    // while recording, "Enregistrer une session" once a recording has stopped.
    QString captionEnregistrement() const { return m_captionEnreg; }
    void setCaptionEnregistrement(const QString& c);
    // The start-up line was the program's own command line (not the one built
    // from the start-up properties); the recording command reads it.
    bool LigneProgramme = false;

    // The status message: the one message line of the program, and its picture.
    QString status() const { return m_status; }
    void setStatus(const QString& texte);
    bool marqueur() const { return m_marqueur; }
    void setMarqueur(bool on);
    // Why a recording that was asked for is not running, kept in view beside the
    // status message (which the boards overwrite) until a recording starts.
    QString refusEnregistrement() const { return m_refusEnreg; }
    void setRefusEnregistrement(const QString& texte);

    // Requests answered by the main window (or by whoever connects to the signals).
    void commandeEnregistrement() { Q_EMIT enregistrementDemande(); }
    // A board's "Quitter": stop a running session clock and restore the caption.
    void quitterHorloge() { Q_EMIT arretHorlogeDemande(); }
    bool horlogeActive = false;
    // Shows a child window (results dialog...): the main window, connected to
    // `fenetreDemandee`, puts it into its work area; with nobody connected the
    // window shows on its own.
    void afficherFenetre(QWidget* w);
    // The imposed-operations walk asks for the board of a module kind to come to
    // the front, opened when needed (as OuvrirModule does).
    void ouvrirModule(int kind) { Q_EMIT moduleDemande(kind); }

Q_SIGNALS:
    void changed(); // caption, flags or status changed
    void statusChanged(const QString& texte);
    void enregistrementDemande();
    void arretHorlogeDemande();
    void fenetreDemandee(QWidget* w);
    void moduleDemande(int kind);

private:
    QString m_caption = CaptionInitiale;
    QString m_captionEval = QStringLiteral("&Evaluation ...");
    QString m_status;
    QString m_refusEnreg;
    QString m_captionEnreg = QStringLiteral("&Enregistrer une session");
    bool m_eval = false, m_enreg = false, m_proj = false;
    bool m_enregPossible = true, m_projPossible = true, m_outils = true, m_marqueur = false;
};

} // namespace tv
