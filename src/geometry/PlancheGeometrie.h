#pragma once
#include "geometry/model/PartieGeometrie.h"
#include "geometry/model/Tableau.h"
#include "platform/FondEnCache.h"

#include <QDateTime>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QPainter;
class QPushButton;

namespace tv {

class BoutonParole;
class Etat;
class LecteurAnimation;
class PlancheGeometrie;

// A slot drawn at `echelle` pixels per drawing unit: a line, or a dot for a
// segment of length zero. Shared by the boards and the figure editor.
void peindreTrait(QPainter& p, const Trait& tr, double echelle);
// The visible grid lines among traits[0] .. traits[n - 1], on pixel centres.
void peindreGrille(QPainter& p, const Trait* traits, int n, double echelle);

// The drawing area (`Picture1`): the grid, the model, the expected segments,
// the axis and the pupil's answer of a board's Tableau, drawn at the window's
// scale. Pointer positions reach the board in drawing units.
class ZoneDessin : public QWidget {
    Q_OBJECT
public:
    ZoneDessin(PlancheGeometrie& planche, QWidget* parent);
    // Drawing units to pixels and back.
    double echelle() const { return width() / double(geo::LargeurZone); }
    QPointF versUnites(QPointF pixel) const { return pixel / echelle(); }
    QPointF versPixels(QPointF unites) const { return unites * echelle(); }
    // The pixels that a segment (drawing units) covers when drawn.
    QRect place(const QLineF& l) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    PlancheGeometrie& m_planche;
    // The background, grid, axis and model at the current size, with the axis
    // and model slots it was drawn from.
    QPixmap m_fixe;
    Trait m_axe;
    std::array<Trait, Tableau::PremierAttendu - Tableau::PremierModele> m_modele;
};

// The common part of the two geometry boards: the window in its 9705 x 6585
// twip design scaled to the window, the drawing area, the instruction, the
// next-figure button and the end message, the timers, the title animation, the
// teacher figure and the replay of an answer. The game itself (the strokes
// judged, the counts, the messages, the outcome) is a PartieGeometrie that the
// board forwards the pointer and the keys to and paints. A board adds its own
// posing of a figure and its own controls.
//
// The board talks to the rest of the program only through Etat (status
// message, modes, series file, recording buffer).
class PlancheGeometrie : public QWidget {
    Q_OBJECT
public:
    ~PlancheGeometrie() override;

    Etat& etat() { return m_etat; }
    Tableau& tableau() { return m_tableau; }
    const Tableau& tableau() const { return m_tableau; }
    PartieGeometrie& partie() { return m_partie; }
    const PartieGeometrie& partie() const { return m_partie; }
    int module() const { return m_module; }

    // Controls, by their design names.
    ZoneDessin* Picture1 = nullptr;
    QWidget* Picture2 = nullptr; // title animation
    LecteurAnimation* Shock2Frame = nullptr;
    QLabel* Consigne = nullptr;
    QLabel* Text3 = nullptr;
    QPushButton* NouvelExo = nullptr;
    QPushButton* Quitter = nullptr;
    QTimer Timer_0, Timer_2;

    QDateTime HeureDepart;
    int NumInstit = 1;
    // The timers' counters, kept by the game.
    int& compteurConsigne = m_partie.compteurConsigne; // Timer(0)
    int& compteurTitre = m_partie.compteurTitre;       // Timer(2)
    // The figure of the series that the board shows (NumExo): a move is stored there.
    int figNum() const { return m_tableau.NumExo; }
    // Told the figure that Page Up or Page Down showed (the series editor follows).
    std::function<void(int)> figureChoisie;

    // Members that other windows call.
    void SetDate();
    int GetNForm() const;
    void FillForm();
    void RedrawLaxe();
    Q_INVOKABLE void AfficheMagneto(double x1, double y1, double x2, double y2);

    // Events of the design.
    void Picture1_MouseMove(QPointF unites, Qt::MouseButtons boutons);
    void Picture1_KeyUp(int touche);
    void NouvelExo_Click();
    void Quitter_Click();
    void Timer_0_Timer();
    void Timer_2_Timer();
    virtual void Form_Activate();

    // Keyboard drawing: the grid point (drawing units) that the arrows move one
    // grid step at a time, shown once a key moved it, hidden by a mouse press.
    QPoint curseur() const { return m_partie.curseur(); }
    bool curseurVisible() const { return m_curseurVisible; }
    // Arrows move the cursor; Space or Enter clicks at the cursor exactly as the
    // mouse does (a first click starts a segment, the next one ends it). Enter
    // on a finished figure goes to the next one. False when the key does nothing
    // here (the series editor keeps its own arrows).
    bool toucheCurseur(int touche);
    // A mouse press in the drawing area: the cursor goes to its grid point, hidden.
    void curseurSouris(QPointF unites);
    // The loudspeaker button: says the instruction again.
    BoutonParole* Ecouter = nullptr;
    void Ecouter_clicked();

    // The series editor is open.
    bool editeurOuvert() const;
    // The text of the drawing area's accessible description.
    QString descriptionZone() const;
    // Design twips to pixels at the current scale, and the scale.
    QRect versPixels(const QRectF& twips) const;
    double echelle() const;
    static QSize tailleDessin();

    // How long a drawing pause lets the window repaint; tests set 0.
    static inline int pauseDessin = 1;

Q_SIGNALS:
    // The drawing area changed (repaint, accessible description).
    void zoneChangee();

protected:
    PlancheGeometrie(Etat& etat, Tableau::Genre genre, int module, const QString& nom,
                     const QString& consigne, QWidget* parent);

    // The figure of the series that comes next, posed (NumExo already counted).
    virtual void poserSuivante() = 0;
    // Extra pause after an answer was judged (the projection board has one).
    virtual bool pauseApresJugement() const { return false; }
    // Page Up/Down and arrows of the series editor; false when they do not act.
    virtual bool touchesActives() const;
    virtual void afficherFigure() = 0; // after Page Up/Down

    void placer(QWidget* w, const QRectF& twips);
    void ecrireMagneto(int action);
    void chargerInstit();
    // After a figure is posed: a figure too large for the board is passed, one
    // already complete is done at once, an empty series is told.
    void figurePosee();
    // The first figure that the board poses to a pupil (its kind fits).
    int premiereFigure() const;
    // The status message that tells why a figure too large is not shown.
    void signalerTropGrande();
    void serieVide();
    void rafraichir();
    void pause();
    // The part of the drawing area that changed since `avant`, and its repaint.
    QRegion traitsChanges(const Tableau::Trace& avant) const;
    void rafraichirTraits(const QRegion& r);
    QString instruction() const { return m_consigne; }
    // Reads NLigne of section "Démarrage".
    static int nLigne(int defaut);

    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

    Etat& m_etat;
    PartieGeometrie m_partie;
    Tableau& m_tableau;

private:
    void figureFinie();
    // The finished figure into the class's history.
    void noterFigure();
    void appliquerPolices();

    QDateTime m_debutFigure; // when the figure to draw was posed
    int m_module;
    QString m_consigne;
    QHash<QWidget*, QRectF> m_places;
    FondEnCache m_fond;
    bool m_active = false;
    // While a pointer event is told: the part of the drawing area to repaint.
    QRegion m_zoneSale;
    bool m_partiel = false;
    bool m_curseurVisible = false;
};

} // namespace tv
