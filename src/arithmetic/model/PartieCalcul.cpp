#include "PartieCalcul.h"

#include "arithmetic/model/ListeImposee.h"
#include "arithmetic/model/Parametres.h"
#include "recorder/FichierMagneto.h"

namespace tv {

namespace {

// A character as judged: a digit's value, -2 for the minus sign, -1 for anything else.
int valeurCaractere(QChar c) {
    if (c >= '0' && c <= '9') return c.unicode() - '0';
    return c == '-' ? -2 : -1;
}

// A line of the bubble may start at a blank followed by a letter or a digit,
// never before a sign or a punctuation mark (their spaces are non-breaking).
bool coupable(const QString& phrase, int i) {
    if (phrase[i] != ' ' || i == 0 || i + 1 >= phrase.size()) return false;
    const QChar apres = phrase[i + 1], avant = phrase[i - 1];
    static const QString signes = QStringLiteral("×=−+<");
    // A number stays with the word before and after it ("enlever 2 de 0").
    return apres.isLetter() && !avant.isDigit() && !signes.contains(avant);
}

// A hint in "Recommence!"'s place; two lines in a smaller type keep the bubble
// clear of the operation's top row.
MessagePlanche bulleAide(const QString& aide) {
    MessagePlanche m = messageRecommence();
    m.texte = bulleDeuxLignes(aide);
    if (m.texte.contains('\n')) m.taille = m.texte.count('\n') >= 2 ? 13 : 16;
    return m;
}

const QString Vide = QStringLiteral(" ");

} // namespace

QString bulleDeuxLignes(const QString& phrase) {
    if (phrase.size() <= 30) return phrase;
    // Two lines, three for a long sentence, each cut at the allowed blank
    // nearest to where an even share of the text would end.
    const int lignes = phrase.size() > 56 ? 3 : 2;
    QString t = phrase;
    int debut = 0;
    for (int l = 1; l < lignes; ++l) {
        const int reste = int(t.size()) - debut;
        const int vise = debut + reste / (lignes - l + 1);
        int coupe = -1;
        for (int d = 0; d <= reste && coupe < 0; ++d) {
            if (vise - d > debut && coupable(t, vise - d))
                coupe = vise - d;
            else if (vise + d < t.size() && coupable(t, vise + d))
                coupe = vise + d;
        }
        if (coupe <= 0) break;
        t[coupe] = '\n';
        debut = coupe + 1;
    }
    return t;
}

PartieCalcul::PartieCalcul(EtatArithmetique& calcul, const ReglesPlanche& regles,
                           CasesCalcul& cases)
    : m_calcul(calcul), m_regles(regles), m_cases(cases) {}

void PartieCalcul::activer(int nbOperations) {
    if (m_exerciceCommence) return;
    m_exerciceCommence = true;
    m_calcul.NbExercice = nbOperations;
    m_calcul.NbRestant = nbOperations;
}

void PartieCalcul::recommencerExercice(int nbOperations) {
    m_exerciceCommence = true;
    m_calcul.NbExercice = nbOperations;
    m_calcul.NbRestant = nbOperations;
    m_calcul.TotalErreur = 0;
    NbReponse = 0;
}

void PartieCalcul::quitter() {
    m_calcul.TotalErreur = 0;
    NbReponse = 0;
}

void PartieCalcul::nouvelleOperation() {
    m_calcul.NbErreur = 0;
    m_resolu = false;
    m_reponsesOperation = 0;
    m_reponses.clear();
    m_premiers.clear();
    m_debut = maintenantMagneto();
}

QString PartieCalcul::reponse(const QString& famille, int i) const {
    return m_reponses.value({famille, i}, Vide);
}

void PartieCalcul::placer(Reaction& r, const QString& famille, int i, const QString& texte,
                          int figure) {
    r.cellule = ContenuCase{texte, figure};
    m_reponses.insert({famille, i}, texte);
    m_cases.placee(famille, i, texte);
}

Reaction PartieCalcul::deposer(FamilleCellule f, int i, ValeurTuile valeur, bool effacable) {
    // The cells' answers are kept under their family's design name.
    const QString famille = nomFamilleCellule(f);
    Reaction r;
    // Only the cells the layout enabled take drops, and a solved operation none.
    if (m_resolu || !m_cases.prendDepot(famille, i)) return r;
    // 1. Sound, status, teacher, message.
    r.pris = true;
    r.son = m_regles.sonDepot;
    r.effacerStatut = m_regles.effacerStatutAuDepot;
    r.instit = true;
    r.messageRemis = m_regles.messageAuDepot;
    // 2. Every drop is recorded before the tile is looked at.
    r.enregistrement = DepotEnregistre{1, i, valeur.enregistre, m_cases.rang(famille)};
    // 3. "C" and "P" empty the cell where the family allows it.
    if (valeur.efface()) {
        if (effacable) placer(r, famille, i, Vide, 10);
        return r;
    }
    // 4. A digit (or the sign where the board takes it) is placed and judged;
    // any other tile changes nothing more. The sign shows the figure 0.
    const bool chiffre = valeur.sorte == ValeurTuile::Chiffre;
    const bool signe = m_regles.accepteSigne && valeur.sorte == ValeurTuile::Signe;
    if (!chiffre && !signe) return r;
    placer(r, famille, i, valeur.texte(), chiffre ? valeur.chiffre : 0);
    if (const auto f = familleCase(famille); f && chiffre && !m_premiers.contains({*f, i}))
        m_premiers.insert({*f, i}, valeur.chiffre);
    const QChar attendu = m_cases.attendu(famille, i);
    ChiffreAttendu = attendu.isDigit() ? attendu.digitValue() : 0;
    juger(r, chiffre ? valeur.chiffre : -2, valeurCaractere(attendu));
    m_aide = *r.juste ? std::nullopt : aideErreur(famille, i, valeur);
    if (!*r.juste) r.messageEnsuite = m_aide ? *m_aide : messageRecommence();
    if (*r.juste && m_regles.reponsesParDepot) {
        ++NbReponse;
        ++m_reponsesOperation;
    }
    return r;
}

void PartieCalcul::juger(Reaction& r, int chiffre, int attendu) {
    r.juste = tv::juger(m_calcul, chiffre, attendu);
    if (!*r.juste) {
        // "Incorrect!" now, then Timer(0) after the board's interval.
        r.sonJugement = QStringLiteral("incorrect.mp3");
        r.message = messageIncorrect();
        r.minuteur = Minuteur::Erreur;
        r.intervalle = m_regles.intervalleErreur;
        if (m_regles.animationImmediate) {
            r.animation = Animation::Lancer;
            r.chiffreAnime = ChiffreAttendu;
        }
        return;
    }
    // The board's right-digit text now, then Timer(1) checks the operation.
    r.message = messageJuste(m_regles);
    r.minuteur = Minuteur::Verification;
    r.intervalle = m_regles.intervalleJuste;
    if (m_regles.animationImmediate) r.animation = Animation::Arreter;
}

Reaction PartieCalcul::deposerRetenue(int i, ValeurTuile valeur) {
    Reaction r;
    const QString famille = QStringLiteral("retenue");
    if (m_resolu || !m_cases.prendDepot(famille, i)) return r;
    r.pris = true;
    r.son = m_regles.sonDepot;
    // Recorded as a carry (Action 2), which readers of the answer steps pass over.
    r.enregistrement = DepotEnregistre{2, i, valeur.enregistre, m_cases.rang(famille)};
    if (valeur.efface()) {
        r.cellule = ContenuCase{Vide, 10};
        m_reponses.insert({famille, i}, Vide);
        return r;
    }
    if (valeur.sorte != ValeurTuile::Chiffre) return r;
    r.cellule = ContenuCase{valeur.texte(), valeur.chiffre};
    m_reponses.insert({famille, i}, valeur.texte());
    if (!Parametres::aideErreurs()) return r;
    const DiagnosticErreur diagnostic(m_cases.operation(), methodeSoustractionReglee());
    const int cle = m_cases.colonneRetenue(i);
    // The sentence counts the carry into the column on the right; when the
    // pupil wrote another one there, the board shows his and the sum would
    // not be what he sees: that carry is looked at first.
    if (m_cases.operation().module == 1 && diagnostic.retenueDue(cle) >= 0 &&
        valeur.chiffre != diagnostic.retenueDue(cle)) {
        const QMap<int, int> ecrites = retenuesPlacees().chiffres;
        const int due = diagnostic.retenueDue(cle - 1);
        if (due >= 0 && ecrites.contains(cle - 1) && ecrites.value(cle - 1) != due) {
            r.message = bulleAide(QStringLiteral("Regarde d'abord la retenue que tu as écrite "
                                                 "au-dessus de la colonne de droite."));
            return r;
        }
    }
    const QString aide = diagnostic.aideRetenue(cle, valeur.chiffre);
    if (!aide.isEmpty()) r.message = bulleAide(aide);
    return r;
}

Reaction PartieCalcul::rendreAuClavier(int i) {
    Reaction r;
    const QString famille = QStringLiteral("resultat");
    if (!m_regles.clavierPrendDepot || !m_cases.prendDepot(famille, i)) return r;
    r.pris = true;
    placer(r, famille, i, Vide, 10);
    return r;
}

Reaction PartieCalcul::apresErreur() {
    Reaction r;
    r.message = m_aide ? *m_aide : messageRecommence();
    if (!m_regles.animationImmediate) {
        r.animation = Animation::Relancer;
        r.chiffreAnime = ChiffreAttendu;
    }
    return r;
}

Verification PartieCalcul::apresJuste(ListeImposee* liste) {
    Verification v;
    if (m_resolu) return v;
    int chiffres = 0;
    if (!m_cases.resolue(chiffres)) {
        v.message = messageContinue();
        return v;
    }
    // Solved: no answer cell takes a drop any more, so that it is never counted
    // twice, and a "Recommence!" still pending never covers the outcome.
    m_resolu = true;
    v.resolue = true;
    const FinOperation fin =
        m_regles.reponsesParDepot
            ? terminerOperation(m_calcul, m_regles, NbReponse, 0, m_reponsesOperation, liste)
            : terminerOperation(m_calcul, m_regles, NbReponse, chiffres, chiffres, liste);
    v.message = fin.message;
    if (fin.finExercice)
        v.resultat = ResultatExercice{m_regles.module, fin.noteStockee,      m_calcul.NombreLignes,
                                      NbReponse,       m_calcul.TotalErreur, m_calcul.NbExercice};
    v.fin = fin;
    return v;
}

OperationHistorique PartieCalcul::historique() const {
    return operationHistorique(m_cases.operation(), m_premiers, m_debut, maintenantMagneto());
}

RetenuesPlacees PartieCalcul::retenuesPlacees() const {
    RetenuesPlacees r;
    for (int i : m_cases.retenuesOffertes()) {
        const int colonne = m_cases.colonneRetenue(i);
        if (colonne < 0) continue;
        r.offertes = true;
        const QString texte = m_reponses.value({QStringLiteral("retenue"), i});
        if (texte.size() == 1 && texte[0].isDigit())
            r.chiffres.insert(colonne, texte[0].digitValue());
    }
    return r;
}

std::optional<MessagePlanche> PartieCalcul::aideErreur(const QString& famille, int i,
                                                       ValeurTuile valeur) const {
    if (!Parametres::aideErreurs() || valeur.sorte != ValeurTuile::Chiffre) return std::nullopt;
    const auto f = familleCase(famille);
    if (!f) return std::nullopt;
    // Every digit the answer cells hold now, this one included.
    ChiffresPlaces places;
    for (auto c = m_reponses.cbegin(); c != m_reponses.cend(); ++c) {
        const auto fc = familleCase(c.key().first);
        if (fc && c.value().size() == 1 && c.value()[0].isDigit())
            places.insert({*fc, c.key().second}, c.value()[0].digitValue());
    }
    places.insert({*f, i}, valeur.chiffre);
    if (!m_suiviAide) m_suiviAide = std::make_shared<SuiviAide>();
    const QString aide = m_suiviAide->aide(DiagnosticErreur(m_cases.operation(), methodeSoustractionReglee()), places, {*f, i},
                                           retenuesPlacees());
    if (aide.isEmpty()) return std::nullopt;
    return bulleAide(aide);
}

} // namespace tv
