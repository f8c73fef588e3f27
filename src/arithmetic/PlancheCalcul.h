#pragma once
#include "arithmetic/Tuile.h"
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/EtatArithmetique.h"
#include "arithmetic/model/FamilleCellule.h"
#include "arithmetic/model/FocusClavier.h"
#include "arithmetic/model/Geometrie.h"
#include "arithmetic/model/Issue.h"
#include "arithmetic/model/PartieCalcul.h"
#include "media/LanceAnimation.h"
#include "platform/FondEnCache.h"

#include <QHash>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace tv {

class BoutonParole;
class Etat;
class LecteurAnimation;
class ListeImposee;
class SuiviAide;
struct RetenuesPlacees;
class frmTemp;
struct OperationCalcul;
enum class Procedure;

// The common part of the four arithmetic boards: the window in its 700 x
// 639.32 unit drawing space scaled to the window, the keypad, the tiles and
// cells with their drag and drop, the timers, the messages, the walk through
// the imposed list, the recording of posed operations and drops, the teacher
// figure and the expected-digit animation. A board adds its operation: how it
// takes its operands, where its tiles go and which digit each cell expects.
// The game itself (a drop judged, the counts, what the board tells and when,
// the end of an operation and of the exercise) is PartieCalcul's: the board
// hands it the typed drops and the timers' ticks and shows what it answers.
//
// What differs between boards is data (ReglesPlanche: sounds, intervals,
// messages, what a drop does; ModelePlanche: places) or a hook below. The cell
// families are "chiffre" (operand tiles), "resultat", "inter", "quotient"
// (answer cells, judged against the character they expect), "dividende" and
// "diviseur" (digits that can be dragged) and "Numero" (the keypad).
//
// The board talks to the rest of the program only through Etat (status
// message, modes, recording buffer, requests to the main window), so that it
// works, and is tested, without a main window.
class PlancheCalcul : public QWidget, public PlancheAnimation {
    Q_OBJECT
    // The board's cells as the game sees them (PlancheCalcul.cpp).
    class Cases;
    std::unique_ptr<Cases> m_cases;
    std::unique_ptr<PartieCalcul> m_partie;

public:
    ~PlancheCalcul() override;

    Etat& etat() { return m_etat; }
    EtatArithmetique& calcul() { return m_calcul; }
    const EtatArithmetique& calcul() const { return m_calcul; }
    const ReglesPlanche& regles() const { return m_partie->regles(); }
    ListeImposee& listeImposee();

    // Controls, by their design names.
    QLabel* Message = nullptr;
    QLabel* Texte = nullptr;
    QPushButton* nouveau = nullptr;
    QPushButton* Quit = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* operateur = nullptr;
    Tuile* Numero(int i) const { return i >= 0 && i < 12 ? m_numero[i] : nullptr; }
    Tuile* resultat(int i) const {
        return i >= 0 && i < m_resultat.size() ? m_resultat[i] : nullptr;
    }
    Tuile* chiffre(int i) const { return i >= 0 && i < m_chiffre.size() ? m_chiffre[i] : nullptr; }
    Tuile* inter(int i) const { return tuile(QStringLiteral("inter"), i); }
    Tuile* quotient(int i) const { return tuile(QStringLiteral("quotient"), i); }
    Tuile* dividende(int i) const { return tuile(QStringLiteral("dividende"), i); }
    Tuile* diviseur(int i) const { return tuile(QStringLiteral("diviseur"), i); }
    // A cell of any family by its design name and index, or nullptr.
    Tuile* tuile(const QString& famille, int i) const;
    QList<Tuile*> famille(const QString& nom) const { return m_familles.value(nom); }
    // The families whose cells take answers (locked once the operation is solved).
    static const QStringList& famillesReponse();
    QTimer Timer_0, Timer_1, Timer_2, Timer_3, Timer_4;

    // The game of this board.
    PartieCalcul& partie() { return *m_partie; }
    const PartieCalcul& partie() const { return *m_partie; }

    // Board state.
    int& NbReponse;       // result digits answered since the board was opened (the game's)
    int& ChiffreAttendu;  // digit expected in the cell of the last drop (the game's)
    int NumInstit = 1;    // teacher figure
    int compteurLogo = 0; // logo frame, 0 to 11

    // The operation is solved: its cells take no more drops until the next one.
    bool resolu() const { return m_partie->resolu(); }
    // Right drops of the current operation (boards that count answers per drop).
    int reponsesOperation() const { return m_partie->reponsesOperation(); }
    // What an answer cell holds: the tag last placed there, " " when empty.
    QString reponseCase(const QString& famille, int i) const;
    const geometrie::ModelePlanche& modele() const { return m_modele; }
    QString texteMessage() const;
    double hautMessage() const { return m_message.haut; }
    double tailleMessage() const { return m_message.taille; }

    // PlancheAnimation.
    LecteurAnimation& ShockFrame() override { return *m_shock; }
    LecteurAnimation& Shock2Frame() override { return *m_shock2; }
    QTimer& Timer(int i) override;
    QSizeF tailleUnites() const override;
    void placerCadres() override;

    // Events of the design.
    // Sets up an operation: resets the board, then poserOperation.
    void Form_Load();
    // The next operation on this board (Nouveau, or an imposed row of this board's
    // kind): the hook before posing, Form_Load, the hook after laying out.
    void nouvelleOperation();
    void Form_Activate();
    void Form_QueryUnload();
    // A new exercise on this board: the count of operations from the parameters,
    // no error and no answer yet.
    void recommencerExercice();
    // A tile dropped on an answer cell (result, intermediate line, quotient) or
    // a carry cell, carrying its typed value: the game answers, the board
    // shows. Other families take nothing here.
    void deposer(FamilleCellule famille, int i, ValeurTuile valeur);
    // The same for a tile of tag `tag` (drivers and tests name the tiles by tag).
    void resultat_dropped(int i, const QString& tag);
    // Intermediate cells take digits only ("C" and "P" change nothing), judged
    // against the cell's tag; quotient cells also empty with "C" and "P".
    void inter_dropped(int i, const QString& tag);
    void quotient_dropped(int i, const QString& tag);
    virtual void chiffre_dropped(int i, const QString& tag);
    // A carry cell (family "retenue", shown with "Retenues : cases pour les
    // écrire"): it takes a digit, or empties with "C" and "P", and is recorded
    // (Action 2); it is never judged, never required and never an error. A
    // wrong carry gets its sentence in the bubble when the help is on.
    void retenue_dropped(int i, const QString& tag);
    Tuile* retenue(int i) const { return tuile(QStringLiteral("retenue"), i); }
    // The carries the pupil left in the carry cells of the operation.
    RetenuesPlacees retenuesPlacees() const;
    virtual void chiffre_clicked(int i);
    // A tile dropped on the keypad: a result cell dragged back there empties.
    virtual void Numero_dropped(int i, const Glisse& source);
    void nouveau_clicked();
    void Quit_clicked();
    void Timer_0_Timer();
    void Timer_1_Timer();
    void Timer_2_Timer();
    void Timer_3_Timer();
    void Timer_4_Timer();

    // Replay: an answer step shows the small picture of `valeur` in a cell.
    Q_INVOKABLE void afficherReponse(const QString& famille, int position, int valeur);
    // Replay: a board already open poses the operation of the recording buffer,
    // its cells at their design places.
    Q_INVOKABLE void poserRejeu();

    // The design name of the board of a module kind 1 to 4 ("frmAddition",
    // "frmSoustraction", "frmMulti", "frmDivision"), empty for another kind.
    static QString nomPlanche(int module);

    // The lines of the board (bars, the division's frame), by design name, in units.
    void setTrait(const QString& nom, const QLineF& ligne);
    void masquerTrait(const QString& nom);
    std::optional<QLineF> trait(const QString& nom) const;
    QStringList traits() const { return m_traits.keys(); }

    // Unit rectangle to pixels, and back, with the board's current scale.
    QRect versPixels(const QRectF& unites) const;
    QPointF versUnites(const QPointF& pixel) const;
    // Pixels per design pixel (1 at 647 x 439).
    double echelle() const;

    // Design size of every arithmetic board: 9705 x 6585 twips.
    static QSize tailleDessin();

    // Keyboard play. The answer cell that takes typed digits, none while no
    // operation waits for answers.
    std::optional<CaseClavier> caseFocus() const;
    // A key typed on the board: a digit, or Backspace and Delete ("C"), is that
    // keypad tile dropped on the focused cell; the arrows and Tab move the focus;
    // Enter presses Nouveau. False when the key does nothing here.
    bool toucheClavier(int touche);
    // The loudspeaker button: says the instruction of the operation again.
    BoutonParole* Ecouter = nullptr;
    void Ecouter_clicked();
    // The instruction spoken when the operation was posed (empty when none was).
    QString consigneParlee() const { return m_consigneParlee; }

Q_SIGNALS:
    // The text of `Message` changed (screen readers, drivers).
    void messageChange(const QString& texte);

protected:
    PlancheCalcul(Etat& etat, const ReglesPlanche& regles, const QString& nom, int nbChiffres,
                  int nbResultats, QWidget* parent);
    PlancheCalcul(Etat& etat, const ReglesPlanche& regles, const geometrie::ModelePlanche& modele,
                  const QString& nom, int nbChiffres, int nbResultats, QWidget* parent);

    // Board-specific steps of Load: read the parameters, take the operands (and
    // count and record a new operation), lay them out, show the instruction.
    virtual void poserOperation() = 0;
    // Expected character of result cell i.
    virtual QChar attenduResultat(int i) const = 0;
    // Expected character of any answer cell: result cells ask attenduResultat,
    // the other families carry theirs as the cell's tag.
    virtual QChar attenduCase(const QString& famille, int i) const;
    // Timer(1)'s check: the operation is solved; `chiffres` receives the answers
    // it counts for NbReponse (boards counting per drop: ignored).
    virtual bool operationResolue(int& chiffres) const = 0;
    // Operande(5) written with a drop on a family (multiplication and division:
    // 1 for the result or quotient row, 2 for the intermediate lines).
    virtual std::optional<double> rangDepot(const QString& famille) const;
    // An answer cell received a tile's text or was emptied (" "). The addition
    // board's result cells fill ReponseEleve here; a board keeping its own
    // answers overrides it (and may call it).
    virtual void reponsePlacee(const QString& famille, int i, const QString& texte);
    // Hooks of the next operation on the same board: before posing (the division
    // puts its cells back at their design places) and after laying out (it
    // centres them again).
    virtual void avantNouvelle() {}
    virtual void apresNouvelle() {}

public:
    // This board was just opened by the imposed walk to pose the selected row
    // (the division centres its cells).
    virtual void apresPassage() {}

protected:
    // Timer(4)'s end of the expected-digit animation (the division first moves
    // the player by its tag).
    virtual void finAnimation();
    // Operand values written into a record.
    virtual QList<double> operandesEnregistres() const;
    // The carry cell `i` of the operation as the classifier knows it (addition:
    // its column), -1 where the board has none.
    virtual int colonneRetenue(int i) const;
    // Extra drawing over the background (bars).
    virtual void dessinerTraits(QPainter& p);

    // Helpers for the boards.
    void setMessage(const MessagePlanche& m);
    // The sign `operateur` shows: '+', '-', 'x' or ':'.
    void setSigne(QChar signe);
    void setMessageTexte(const QString& texte);
    void setTexte(const QString& texte);
    void placer(QWidget* w, const QRectF& unites);
    Tuile* creerTuile(const QString& famille, int index);
    // How a layout's cells are shown: the digit's picture of `jeu` (operand tiles)
    // or its empty cell, with the digit as tag or not, dragged, taking drops.
    struct PoseCases {
        geometrie::Jeu jeu = geometrie::Grand;
        bool chiffreMontre = false;
        bool porteTag = false;
        bool glissable = false;
        bool cible = true;
    };
    void poserCases(const QString& famille, const QList<CasePlacee>& cases, const PoseCases& pose);
    // Before a layout: the sign and every bar hidden. When nothing can be laid out
    // (a damaged replay record, an imposed row the board cannot show) a new
    // operation lets the pupil go on with Nouveau.
    void effacerDisposition();
    void dispositionImpossible(bool nouvelle);
    // Makes the cells famille(0) to famille(n - 1), wired to their drop handler.
    void creerFamille(const QString& famille, int n);
    // Empties every cell of every family but the keypad: no picture, no tag,
    // disabled, hidden, taking no drop.
    void viderTuiles();
    // The common drop on an answer cell, as the game answers it (PartieCalcul::
    // deposer) and shown. Returns whether the tile was right, or nothing when
    // it was not judged (refused, emptied, other tile).
    std::optional<bool> deposerReponse(FamilleCellule famille, int i, ValeurTuile valeur,
                                       bool effacable);
    // Shows what the game answered: sounds, status, teacher, message, the record,
    // the cell's picture (figure of `jeu`), the timer armed and the animation.
    void montrer(const Reaction& r, Tuile* cellule, geometrie::Jeu jeu);
    // Records a posed operation (3) or a drop (1) while a session is recorded or
    // an evaluation runs. False when the record could not be written (the status
    // message then tells it).
    bool ecrireMagneto(int action, int position, int valeur, std::optional<double> rang = {});
    void compterOperation();
    void jouerInstit();
    void jouer(const QString& son);
    // The list of imposed operations, when it has rows.
    ListeImposee* listeActive();
    Hasard hasard;
    // "Exercices ciblés": called by a board that just drew an operation at
    // random; returns, when its turn comes (ExercicesCibles.h), the operation to
    // pose in its place, which practises the identified pupil's procedure. The
    // procedure is settled once per exercise, at its first draw.
    std::optional<OperationCalcul> operationCiblee();

public:
    // The procedure this exercise practises (`Aucune` for none) and how many
    // operations were posed for it.
    Procedure procedurePratiquee() const;
    int operationsCiblees() const { return m_ciblees; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool suivant) override;

private:
    void construire();
    void appliquerMessage();
    void appliquerPolices();
    void montrerResultats();
    bool passerLigne(int module);
    void cellule_deposee(FamilleCellule famille, int i, const Glisse& g);

    Etat& m_etat;
    EtatArithmetique& m_calcul;
    frmTemp& m_temp;
    const ReglesPlanche& m_regles; // the game's
    geometrie::ModelePlanche m_modele;
    Tuile* m_numero[12] = {};
    QList<Tuile*> m_chiffre;
    QList<Tuile*> m_resultat;
    QHash<QString, QList<Tuile*>> m_familles;
    QMap<QString, QLineF> m_traits;
    LecteurAnimation* m_shock = nullptr;
    LecteurAnimation* m_shock2 = nullptr;
    QHash<QWidget*, QRectF> m_places;
    MessagePlanche m_message{QStringLiteral("Bonjour !"), 450 / 10.30001, 21.75};
    bool m_ferme = false;
    FondEnCache m_fond;

    // Keyboard play and the spoken instruction.
    void majFocus(bool nouvelle);
    void annoncerConsigne();
    FocusClavier m_focus;
    QString m_consigneParlee;

    // "Exercices ciblés" of the current exercise.
    void montrerBilanCible(const FinOperation& fin);
    bool m_cibleChoisie = false;
    int m_procedureCible = 0; // a Procedure
    QString m_eleveCible;
    int m_tirages = 0; // operations drawn at random in the exercise
    int m_ciblees = 0; // of which posed for the procedure
};

} // namespace tv
