/*
 * Plays digit animations on a board through PlancheAnimation. LanceAnimation draws a style, places
 * the frame and starts Timer(3) for a moving style or Timer(4) for a still one. Each Timer(3) step
 * goes to DeplaceAnimation, which moves the frame by the step stored in its tag until it passes an
 * end line. Timer(4) leads to FinAnimation. Every random draw goes through hasard, which
 * definirHasard can redirect.
 */
#include "LanceAnimation.h"

#include "core/Aides.h"
#include "platform/Dossier.h"
#include "platform/LecteurAnimation.h"
#include "platform/Nombres.h"
#include "platform/Reglages.h"

#include <QRandomGenerator>
#include <QTimer>

namespace tv {

namespace {

std::function<double()>& source() {
    // Empty until definirHasard installs a source.
    static std::function<double()> f;
    return f;
}

double hasard() {
    if (source()) return source()();
    return QRandomGenerator::global()->generateDouble();
}

// Where a moving animation ends, in drawing units.
constexpr double FinChute = 500;
constexpr double FinGlisse = 650;

// Unlike FinAnimation, this stops Timer(3) and does not send the frame to the back.
void finirMouvement(PlancheAnimation& planche) {
    LecteurAnimation& f = planche.ShockFrame();
    planche.Timer(3).stop();
    f.stop();
    f.setFichier({});
    f.hide();
    planche.Shock2Frame().rewind();
}

} // namespace

void definirHasard(std::function<double()> h) {
    source() = std::move(h);
}

void LanceAnimation(PlancheAnimation& planche, int chiffre) {
    if (Reglages::lireNombre(QStringLiteral("Démarrage"), QStringLiteral("ComboSoluce")) != 1)
        return;
    LecteurAnimation& f = planche.ShockFrame();
    f.devant();
    // A draw in [0, 1) times 7 truncates to 0–6, for example 0.99 gives 6; qBound keeps a source
    // that returns 1.0 at 6.
    const int style = qBound(0, int(hasard() * 7), 6);
    const QString film =
        dossierProgramme() + QStringLiteral("/myAnimation/Anim%1/%2.gif").arg(style).arg(chiffre);
    const QSizeF taille = planche.tailleUnites();

    int timer = 4;
    int intervalle = 0;
    bool boucle = false;
    QString tag;
    QRectF cadre;
    switch (style) {
    case 0: // falls from the top
        timer = 3;
        intervalle = 20;
        // At the design width of 700, x falls in [0, 440), so the 260-wide frame starts inside the
        // board.
        cadre = QRectF(hasard() * (taille.width() - 260), 0, 260, 240);
        // The tag is "axis;step", read by DeplaceAnimation: 10 units down each tick.
        tag = QStringLiteral("Y;10");
        boucle = true;
        break;
    case 1:
    case 3: // large, in the middle
        intervalle = 3000;
        cadre = QRectF(150, 100, 570, 500);
        break;
    case 6: // slides in from the left
        timer = 3;
        intervalle = 20;
        cadre = QRectF(0, 280, 340, 320);
        tag = QStringLiteral("X;10");
        boucle = true;
        break;
    default: // 2, 4, 5: stands on the bottom edge
        intervalle = 5000;
        cadre = QRectF(hasard() * (taille.width() - 160), taille.height() - 340, 160, 340);
        break;
    }
    // The animation replaces one still running: its timers must not end or move
    // the new one.
    planche.Timer(3).stop();
    planche.Timer(4).stop();

    f.setCadre(cadre);
    f.setTag(tag);
    planche.placerCadres();
    f.show();
    f.setFichier(film);
    f.setBoucle(boucle);
    f.rewind();
    f.play();
    // Moving styles tick Timer(3) every 20 ms. Still styles give Timer(4) a 3000 or 5000 ms
    // interval.
    planche.Timer(timer).setInterval(intervalle);
    planche.Timer(timer).start();
}

void DeplaceAnimation(PlancheAnimation& planche) {
    LecteurAnimation& f = planche.ShockFrame();
    // A still style's empty tag matches neither axis, so the frame neither moves nor ends here.
    const QString axe = ChampListe(1, f.tag());
    const double pas = Val(ChampListe(2, f.tag()));
    QRectF cadre = f.cadre();
    if (axe == QLatin1String("Y"))
        cadre.moveTop(cadre.top() + pas);
    else if (axe == QLatin1String("X"))
        cadre.moveLeft(cadre.left() + pas);
    f.setCadre(cadre);
    planche.placerCadres();
    // A fall from 0 at 10 per tick reaches top 500 after 50 ticks, which is not past the end; it
    // ends at 510 on tick 51.
    if ((axe == QLatin1String("Y") && cadre.top() > FinChute) ||
        (axe == QLatin1String("X") && cadre.left() > FinGlisse))
        finirMouvement(planche);
}

void FinAnimation(PlancheAnimation& planche) {
    LecteurAnimation& f = planche.ShockFrame();
    planche.Timer(4).stop();
    f.stop();
    f.setFichier({});
    f.derriere();
    f.hide();
    planche.Shock2Frame().rewind();
}

} // namespace tv
