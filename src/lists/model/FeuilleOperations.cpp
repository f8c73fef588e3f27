#include "FeuilleOperations.h"

#include "arithmetic/model/Addition.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Multiplication.h"
#include "arithmetic/model/Soustraction.h"
#include "core/Modules.h"
#include "recorder/EnregMagneto.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace tv {

QString FeuilleOperations::LigneNom =
    QStringLiteral("Nom : ........................................   "
                   "Prénom : ........................................   "
                   "Date : ........................");

QString FigureOperation::reponses() const {
    QString r;
    for (const CaseFeuille& c : cases)
        if (c.reponse && !c.chiffre.isNull()) r += c.chiffre;
    return r;
}

namespace {

QString nombre(double v) {
    return QString::number(qint64(std::llround(v)));
}

// What a board laid out, in its own units, before it is measured for paper.
struct Trace {
    QList<CaseFeuille> cases;
    QList<QLineF> traits;
    QRectF signe;
};

void ajouter(Trace& t, const QList<CasePlacee>& cases, const QString& famille, bool reponse) {
    for (const CasePlacee& c : cases)
        if (!c.chiffre.isEmpty())
            t.cases.append({c.cadre, c.chiffre.at(0), reponse,
                            famille + '(' + QString::number(c.index) + ')'});
}

// Board units to cell sides: each cell becomes a 1 x 1 square, the whole
// drawing moved to start at 0, 0.
void mesurer(const Trace& t, FigureOperation& f) {
    if (t.cases.isEmpty()) return;
    const QSizeF cellule = t.cases.first().cadre.size();
    const double sx = 1 / cellule.width(), sy = 1 / cellule.height();
    QRectF tout;
    for (const CaseFeuille& c : t.cases)
        tout |= c.cadre;
    for (const QLineF& l : t.traits)
        tout |= QRectF(l.p1(), l.p2()).normalized().adjusted(0, -0.5, 0, 0.5);
    if (!t.signe.isNull()) tout |= t.signe;
    auto point = [&](QPointF p) {
        return QPointF((p.x() - tout.left()) * sx, (p.y() - tout.top()) * sy);
    };
    auto cadre = [&](const QRectF& r) {
        return QRectF(point(r.topLeft()), point(r.bottomRight()));
    };
    for (CaseFeuille c : t.cases) {
        c.cadre = cadre(c.cadre);
        f.cases.append(c);
    }
    for (const QLineF& l : t.traits)
        f.traits.append(QLineF(point(l.p1()), point(l.p2())));
    if (!t.signe.isNull()) f.signe = cadre(t.signe);
    f.taille = QSizeF(tout.width() * sx, tout.height() * sy);
}

int chiffres(double v) {
    return int(nombre(std::fabs(v)).size());
}

// Gives every row of the answer cells of `famille` `voulu` boxes: the boxes the
// board does not use stay empty on the worksheet and on the key, so that the
// number of boxes never tells the answer's length. New boxes go to the left of
// a row (numbers written from the right), or to its right (`aDroite`, the
// quotient written from the left), one cell's step apart.
void elargir(Trace& t, const QString& famille, int voulu, bool aDroite = false) {
    QMap<qint64, QList<int>> rangees;
    for (int i = 0; i < t.cases.size(); ++i)
        if (t.cases[i].reponse && t.cases[i].source.startsWith(famille + '('))
            rangees[qRound64(t.cases[i].cadre.center().y() * 16)].append(i);
    if (rangees.isEmpty()) return;
    // The step between two neighbouring cells of any row of the drawing.
    double pas = t.cases.first().cadre.width();
    QMap<qint64, QList<double>> xs;
    for (const CaseFeuille& c : t.cases)
        xs[qRound64(c.cadre.center().y() * 16)].append(c.cadre.left());
    double plusPetit = 0;
    for (QList<double>& l : xs) {
        std::sort(l.begin(), l.end());
        for (int i = 1; i < l.size(); ++i)
            if (l[i] - l[i - 1] > 1e-6 && (plusPetit == 0 || l[i] - l[i - 1] < plusPetit))
                plusPetit = l[i] - l[i - 1];
    }
    if (plusPetit > 0) pas = plusPetit;
    for (const QList<int>& rangee : std::as_const(rangees)) {
        if (rangee.size() >= voulu) continue;
        QRectF bout = t.cases[rangee.first()].cadre;
        for (int i : rangee)
            if (aDroite ? t.cases[i].cadre.left() > bout.left()
                        : t.cases[i].cadre.left() < bout.left())
                bout = t.cases[i].cadre;
        for (int k = 1; k <= voulu - rangee.size(); ++k)
            t.cases.append({bout.translated((aDroite ? k : -k) * pas, 0), QChar(), true,
                            QStringLiteral("vide(") + famille + ')'});
    }
}

// The bars under the operands reach over the widest row of boxes.
void allongerBarres(Trace& t) {
    double gauche = 0, droite = 0;
    bool premier = true;
    for (const CaseFeuille& c : t.cases) {
        gauche = premier ? c.cadre.left() : std::min(gauche, c.cadre.left());
        droite = premier ? c.cadre.right() : std::max(droite, c.cadre.right());
        premier = false;
    }
    for (QLineF& l : t.traits) {
        if (std::fabs(l.y1() - l.y2()) > 1e-6) continue; // not a bar
        if (l.x1() <= l.x2()) {
            l.setP1(QPointF(std::min(l.x1(), gauche), l.y1()));
            l.setP2(QPointF(std::max(l.x2(), droite), l.y2()));
        } else {
            l.setP2(QPointF(std::min(l.x2(), gauche), l.y2()));
            l.setP1(QPointF(std::max(l.x1(), droite), l.y1()));
        }
    }
}

QString libelle(const FigureOperation& f, bool corrige) {
    QString t = QString::number(f.numero) + QStringLiteral(")  ") + f.enonce;
    if (corrige) t += QStringLiteral(" = ") + f.resultat;
    return t;
}

} // namespace

std::optional<FigureOperation> figureOperation(const EntreeOperation& e, int numero,
                                               QString* raison) {
    auto refuser = [&](const QString& r) -> std::optional<FigureOperation> {
        if (raison) *raison = r;
        return std::nullopt;
    };
    FigureOperation f;
    f.numero = numero;
    f.genre = genreOperation(e.nom);
    if (f.genre < M_ADDITION || f.genre > M_DIVISION)
        return refuser(QStringLiteral("« %1 » n'est pas une opération de calcul.").arg(e.nom));

    // The entry goes through the boards' own steps, as an imposed row would.
    ListeImposee liste;
    liste.selectionner(liste.ajouter(nomGenre(f.genre), e.valeur1, e.valeur2));
    const EnregMagneto tampon{};
    const Hasard aucun = [] { return 0.0; };
    const QString tropGrande = QStringLiteral("L'opération %1 ne tient pas sur le tableau.");
    Trace t;

    switch (f.genre) {
    case M_ADDITION:
    case M_SOUSTRACTION: {
        const bool addition = f.genre == M_ADDITION;
        const OperationPosee op = addition ? tirerAddition(false, tampon, &liste, 2, 0, aucun)
                                           : tirerSoustraction(false, tampon, &liste, 2, 0, aucun);
        f.texteSigne = addition ? QStringLiteral("+") : QStringLiteral("−");
        f.enonce = nombre(op.operandes[0]) + ' ' + f.texteSigne + ' ' + nombre(op.operandes[1]);
        const DispositionColonnes d =
            addition ? disposerAddition(op.nombreLignes, op.valeurMax, op.operandes)
                     : disposerSoustraction(op.nombreLignes, op.valeurMax, op.operandes);
        if (!d.valide) return refuser(tropGrande.arg(f.enonce));
        f.resultat = nombre(d.somme);
        ajouter(t, d.chiffres, QStringLiteral("chiffre"), false);
        ajouter(t, d.resultats, QStringLiteral("resultat"), true);
        t.traits.append(QLineF(d.barreX1, d.barreY, d.barreX2, d.barreY));
        t.signe = d.signe;
        // As many boxes as the longest result these numbers' lengths can give.
        const int long1 = chiffres(op.operandes[0]), long2 = chiffres(op.operandes[1]);
        elargir(t, QStringLiteral("resultat"),
                addition ? std::max(long1, long2) + 1 : std::max(long1, long2));
        allongerBarres(t);
        break;
    }
    case M_MULTIPLICATION: {
        const OperationMulti op = tirerMultiplication(false, tampon, &liste, 2, 0, aucun);
        f.texteSigne = QStringLiteral("×");
        f.enonce = nombre(op.facteur1) + QStringLiteral(" × ") + nombre(op.facteur2);
        const DispositionMulti d =
            disposerMultiplication(op.facteur1, op.facteur2, op.valeurMax, op.L);
        if (!d.valide) return refuser(tropGrande.arg(f.enonce));
        f.resultat = nombre(d.produit);
        ajouter(t, d.chiffres, QStringLiteral("chiffre"), false);
        ajouter(t, d.inter, QStringLiteral("inter"), true);
        ajouter(t, d.resultats, QStringLiteral("resultat"), true);
        t.traits.append(d.barre);
        if (d.barreResultat) t.traits.append(*d.barreResultat);
        t.signe = d.signe;
        // A partial product has at most one digit more than the top factor, the
        // product as many digits as both factors.
        const int long1 = chiffres(op.facteur1), long2 = chiffres(op.facteur2);
        elargir(t, QStringLiteral("inter"), long1 + 1);
        elargir(t, QStringLiteral("resultat"), long1 + long2);
        allongerBarres(t);
        break;
    }
    default: {
        const OperationDivision op = tirerDivision(false, tampon, &liste, 0, 0, aucun);
        if (!op.valide()) return refuser(op.refus);
        f.enonce = nombre(op.dividende()) + QStringLiteral(" : ") + nombre(op.diviseur);
        Division div;
        if (!div.disposer(op.diviseur, op.quotient)) return refuser(tropGrande.arg(f.enonce));
        f.resultat = nombre(div.ValQuotient);
        for (Division::Famille fam :
             {Division::Dividende, Division::Diviseur, Division::Quotient, Division::Inter}) {
            for (int i = 0; i < Division::nombre(fam); ++i) {
                const Division::Case& c = div.cellule(fam, i);
                if (!c.visible || !c.tag.isDigit()) continue;
                t.cases.append({div.cadre(fam, i), c.tag, div.estReponse(fam, i),
                                Division::nomFamille(fam) + '(' + QString::number(i) + ')'});
            }
        }
        QList<Division::Trait> traits{div.Ligne(), div.VLine()};
        for (int k = 0; k < Division::Etapes; ++k)
            traits.append(div.LHorizon(k));
        for (const Division::Trait& tr : traits)
            if (tr.visible) t.traits.append(tr.ligne);
        // The quotient has at most one digit more than the dividend has beyond
        // the divisor's length, and never more than the board poses.
        const int boites = std::clamp(chiffres(op.dividende()) - chiffres(op.diviseur) + 1, 1,
                                      int(Division::Etapes));
        const int avant = int(t.cases.size());
        elargir(t, Division::nomFamille(Division::Quotient), boites, true);
        // The bracket's bar over the quotient reaches over the new boxes.
        if (int(t.cases.size()) > avant) {
            const QString quotient = Division::nomFamille(Division::Quotient) + '(';
            double gauche = 1e9, droite = -1e9;
            for (const CaseFeuille& c : t.cases)
                if (c.reponse && (c.source.startsWith(quotient) || c.source.startsWith("vide("))) {
                    gauche = std::min(gauche, c.cadre.left());
                    droite = std::max(droite, c.cadre.right());
                }
            for (QLineF& l : t.traits) {
                if (std::fabs(l.y1() - l.y2()) > 1e-6 || std::max(l.x1(), l.x2()) <= gauche)
                    continue;
                if (l.x1() > l.x2())
                    l.setP1(QPointF(std::max(l.x1(), droite), l.y1()));
                else
                    l.setP2(QPointF(std::max(l.x2(), droite), l.y2()));
            }
        }
        break;
    }
    }
    if (t.cases.isEmpty()) return refuser(tropGrande.arg(f.enonce));
    mesurer(t, f);
    // On paper the sign is written level with the bottom operand, in its column.
    if (!f.texteSigne.isEmpty()) {
        double milieu = f.signe.center().y();
        for (const CaseFeuille& c : f.cases)
            if (!c.reponse && c.cadre.top() < f.signe.bottom()) milieu = c.cadre.center().y();
        f.signe.moveCenter(QPointF(f.signe.center().x(), milieu));
    }
    return f;
}

FeuilleOperations::FeuilleOperations(const QString& nomListe, const QList<EntreeOperation>& entrees,
                                     const MiseEnPage& mise)
    : m_mise(mise), m_nom(nomListe) {
    for (int i = 0; i < entrees.size(); ++i) {
        QString raison;
        if (auto f = figureOperation(entrees[i], i + 1, &raison))
            m_figures.append(*f);
        else
            m_refusees.append({i + 1, raison});
    }
    if (m_figures.isEmpty()) return;
    paginer(false);
    m_pagesSujet = int(m_pages.size());
    paginer(true);
}

QRectF FeuilleOperations::zoneOperations(bool corrige) const {
    const MiseEnPage& m = m_mise;
    QRectF z = QRectF(QPointF(0, 0), m.page).marginsRemoved(m.marges);
    z.setTop(z.top() + (corrige ? m.enteteCorrige : m.entete));
    z.setBottom(z.bottom() - m.pied);
    return z;
}

void FeuilleOperations::paginer(bool corrige) {
    const MiseEnPage& m = m_mise;
    const QRectF zone = zoneOperations(corrige);
    const int colonnes = std::max(1, m.colonnes);
    const double largeurColonne = (zone.width() - (colonnes - 1) * m.ecartX) / colonnes;
    const int premiere = int(m_pages.size());

    auto nouvellePage = [&] {
        PageFeuille p;
        p.corrige = corrige;
        if (!corrige) p.ligneNom = LigneNom;
        p.titre = corrige ? QStringLiteral("Corrigé : ") + m_nom : m_nom;
        m_pages.append(p);
    };
    nouvellePage();
    // The next free height of each column: an operation goes where the columns
    // it spans are free highest (the leftmost of equals), the page filling from
    // the top like a wall of bricks; the next page when nowhere is high enough.
    QList<double> libre(colonnes, zone.top());
    for (int i = 0; i < m_figures.size(); ++i) {
        const FigureOperation& f = m_figures[i];
        PlaceOperation place;
        place.figure = i;
        place.etiquette = libelle(f, corrige);
        place.cote = corrige ? m.coteCaseCorrige : m.coteCase;
        // A drawing larger than a page's room is drawn smaller, never cut.
        const double hauteurMax = zone.height() - m.etiquette;
        place.cote =
            std::min({place.cote, zone.width() / f.taille.width(), hauteurMax / f.taille.height()});
        const double largeurTexte = place.etiquette.size() * m.largeurCaractere(corrige);
        const double largeur = std::max(f.taille.width() * place.cote, largeurTexte);
        const double hauteur = m.etiquette + f.taille.height() * place.cote;
        int etendue = 1;
        while (etendue < colonnes && etendue * largeurColonne + (etendue - 1) * m.ecartX < largeur)
            ++etendue;

        auto haut = [&](int c) {
            return *std::max_element(libre.begin() + c, libre.begin() + c + etendue);
        };
        int colonne = 0;
        for (int c = 1; c + etendue <= colonnes; ++c)
            if (haut(c) < haut(colonne) - 1e-9) colonne = c;
        double y = haut(colonne);
        if (y + hauteur > zone.bottom() + 1e-9) { // the next page
            nouvellePage();
            libre.fill(zone.top());
            colonne = 0;
            y = zone.top();
        }
        const double x = zone.left() + colonne * (largeurColonne + m.ecartX);
        place.cadre = QRectF(x, y, etendue * largeurColonne + (etendue - 1) * m.ecartX, hauteur);
        place.origine = QPointF(x, y + m.etiquette);
        m_pages.last().operations.append(place);
        for (int c = colonne; c < colonne + etendue; ++c)
            libre[c] = y + hauteur + m.ecartY;
    }
    const int total = int(m_pages.size()) - premiere;
    for (int k = 0; k < total; ++k)
        m_pages[premiere + k].pied =
            (corrige ? QStringLiteral("Corrigé, page %1 / %2") : QStringLiteral("Page %1 / %2"))
                .arg(k + 1)
                .arg(total);
}

} // namespace tv
