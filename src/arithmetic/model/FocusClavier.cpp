#include "FocusClavier.h"

#include <cmath>
#include <limits>

namespace tv {

namespace {

const QString Quotient = QStringLiteral("quotient");

// Two cells stand in the same row when their centres are less than half the
// first one's height apart (rows of different tile sizes still line up).
bool memeLigne(const CaseClavier& a, const CaseClavier& b) {
    return std::abs(a.cadre.center().y() - b.cadre.center().y()) < a.cadre.height() / 2;
}

// How far `b` lies from `a` in direction d (along), and across it.
void ecarts(const CaseClavier& a, const CaseClavier& b, FocusClavier::Direction d, double& le,
            double& travers) {
    const QPointF v = b.cadre.center() - a.cadre.center();
    switch (d) {
    case FocusClavier::Gauche:
        le = -v.x(), travers = std::abs(v.y());
        break;
    case FocusClavier::Droite:
        le = v.x(), travers = std::abs(v.y());
        break;
    case FocusClavier::Haut:
        le = -v.y(), travers = std::abs(v.x());
        break;
    case FocusClavier::Bas:
        le = v.y(), travers = std::abs(v.x());
        break;
    }
}

// The index of the cell nearest to `depart` in direction d among `cases`
// accepted by `garder`, or -1. Across, the nearest cell of the same row, else
// the nearest cell that way; up and down, the nearest row that way, and in it
// the cell nearest to the column (the lines of a multiplication are shifted).
template <class F>
int voisin(const QList<CaseClavier>& cases, int depart, FocusClavier::Direction d, F garder) {
    const CaseClavier& a = cases[depart];
    const bool horizontal = d == FocusClavier::Gauche || d == FocusClavier::Droite;
    // A cell lies that way when it is at least half a cell away.
    const double seuil = (horizontal ? a.cadre.width() : a.cadre.height()) / 2;
    double plusPres = std::numeric_limits<double>::max();
    for (int i = 0; i < cases.size(); ++i) {
        double le = 0, travers = 0;
        ecarts(a, cases[i], d, le, travers);
        if (i != depart && garder(cases[i]) && le > seuil) plusPres = std::min(plusPres, le);
    }
    int meilleur = -1;
    double score = std::numeric_limits<double>::max();
    for (int i = 0; i < cases.size(); ++i) {
        if (i == depart || !garder(cases[i])) continue;
        double le = 0, travers = 0;
        ecarts(a, cases[i], d, le, travers);
        if (le <= seuil) continue;
        double s = 0;
        if (horizontal)
            s = (memeLigne(a, cases[i]) ? 0 : 1e6) + le + 2 * travers;
        else
            s = (le < plusPres + a.cadre.height() / 2 ? 0 : 1e6) + travers + le / 1000;
        if (s < score) {
            score = s;
            meilleur = i;
        }
    }
    return meilleur;
}

} // namespace

int numeroPourTouche(int touche) {
    if (touche >= Qt::Key_0 && touche <= Qt::Key_9) return touche - Qt::Key_0;
    if (touche == Qt::Key_Backspace || touche == Qt::Key_Delete) return 10;
    return -1;
}

std::optional<FocusClavier::Direction> FocusClavier::direction(int touche) {
    switch (touche) {
    case Qt::Key_Left:
        return Gauche;
    case Qt::Key_Right:
        return Droite;
    case Qt::Key_Up:
        return Haut;
    case Qt::Key_Down:
        return Bas;
    default:
        return std::nullopt;
    }
}

const QStringList& FocusClavier::ordreFamilles() {
    static const QStringList f{QStringLiteral("resultat"), QStringLiteral("inter"), Quotient,
                               QStringLiteral("retenue")};
    return f;
}

std::optional<CaseClavier> FocusClavier::premiereDe(const QList<CaseClavier>& cases,
                                                    const QString& famille) {
    // The family's top row; in it the leftmost quotient cell, or the rightmost
    // (units) cell of any other family.
    const CaseClavier* haut = nullptr;
    for (const CaseClavier& c : cases)
        if (c.famille == famille && (!haut || c.cadre.center().y() < haut->cadre.center().y()))
            haut = &c;
    if (!haut) return std::nullopt;
    const bool versDroite = famille == Quotient;
    const CaseClavier* choix = haut;
    for (const CaseClavier& c : cases) {
        if (c.famille != famille || !memeLigne(*haut, c)) continue;
        const double x = c.cadre.center().x();
        if ((versDroite ? x < choix->cadre.center().x() : x > choix->cadre.center().x()))
            choix = &c;
    }
    return *choix;
}

std::optional<CaseClavier> FocusClavier::premiere(const QList<CaseClavier>& cases) {
    if (auto q = premiereDe(cases, Quotient)) return q;
    // A pupil never starts in a carry cell.
    const CaseClavier* haut = nullptr;
    for (const CaseClavier& c : cases)
        if (c.famille != QLatin1String("retenue") &&
            (!haut || c.cadre.center().y() < haut->cadre.center().y()))
            haut = &c;
    return haut ? premiereDe(cases, haut->famille) : std::nullopt;
}

void FocusClavier::definir(const QList<CaseClavier>& cases) {
    const std::optional<CaseClavier> avant = courante();
    m_cases = cases;
    m_courante = avant ? int(m_cases.indexOf(*avant)) : -1;
    if (m_courante < 0) aller(premiere(m_cases));
}

void FocusClavier::reinitialiser(const QList<CaseClavier>& cases) {
    m_cases = cases;
    m_courante = -1;
    aller(premiere(m_cases));
}

std::optional<CaseClavier> FocusClavier::courante() const {
    if (m_courante < 0 || m_courante >= m_cases.size()) return std::nullopt;
    return m_cases[m_courante];
}

bool FocusClavier::aller(const std::optional<CaseClavier>& c) {
    const int i = c ? int(m_cases.indexOf(*c)) : -1;
    if (i < 0 || i == m_courante) return false;
    m_courante = i;
    return true;
}

bool FocusClavier::deplacer(Direction d) {
    if (!courante()) return false;
    const int i = voisin(m_cases, m_courante, d, [](const CaseClavier&) { return true; });
    return i >= 0 && aller(m_cases[i]);
}

bool FocusClavier::avancer() {
    const std::optional<CaseClavier> c = courante();
    if (!c) return false;
    const Direction d = c->famille == Quotient ? Droite : Gauche;
    const int i = voisin(m_cases, m_courante, d, [&c](const CaseClavier& o) {
        return o.famille == c->famille && memeLigne(*c, o);
    });
    return i >= 0 && aller(m_cases[i]);
}

bool FocusClavier::familleSuivante() {
    const QStringList& ordre = ordreFamilles();
    const std::optional<CaseClavier> c = courante();
    const int depart = c ? int(ordre.indexOf(c->famille)) : -1;
    for (int k = 1; k <= ordre.size(); ++k) {
        const QString& f = ordre[(depart + k + ordre.size()) % ordre.size()];
        if (c && f == c->famille) return false; // no other family
        if (auto p = premiereDe(m_cases, f)) return aller(p);
    }
    return false;
}

} // namespace tv
