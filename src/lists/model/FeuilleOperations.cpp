#include "FeuilleOperations.h"

#include "core/Modules.h"
#include "arithmetic/model/Addition.h"
#include "arithmetic/model/Division.h"
#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Multiplication.h"
#include "arithmetic/model/Soustraction.h"
#include "recorder/EnregMagneto.h"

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
        if (c.reponse) r += c.chiffre;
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
