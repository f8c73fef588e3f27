/*
 * Builds a pupil error profile from a recording file. Whole records are sliced off a byte stream
 * and decoded, then fed one by one to lireEnregistrement. Between records it keeps the current
 * operation's state: cells touched, digits placed, carries, wrong digits already counted, and the
 * laid-out diagnostic. It appends one ErreurRelevee per new wrong digit. The query methods then
 * group these by pupil, module, cause and procedure. Every read starts with reinitialiser, so a
 * second read never mixes with the first.
 */
#include "ProfilErreurs.h"

#include "recorder/Effacement.h"

#include "core/Modules.h"
#include "platform/Champs.h"
#include "platform/Ecrivain.h"
#include "platform/GardeFichiers.h"
#include "platform/Reecriture.h"
#include "recorder/EnregMagneto.h"

#include <QFile>
#include <algorithm>

namespace tv {

namespace {

// Pupils with no recorded name all share one fixed label, so they group under a single key.
QString nomEleve(const EnregMagneto& r) {
    const QString nom = nomEleveEnregistre(r.Prenom, r.Nom);
    return nom.isEmpty() ? QStringLiteral("Élève non identifié") : nom;
}

// The qint64 cast drops any fraction: 47.9 shows as "47".
QString texteValeur(double v) {
    return QString::number(qint64(v));
}

// Ties in locale order fall back to a plain comparison, so strings that collate equal still sort
// in a fixed order.
bool avant(const QString& a, const QString& b) {
    const int c = QString::localeAwareCompare(a, b);
    return c != 0 ? c < 0 : a < b;
}

} // namespace

// Also restarts m_numeroOperation at 0, so the first operation read is numbered 1.
void ProfilErreurs::reinitialiser() {
    m_erreurs.clear();
    m_enregistrements = m_reponses = m_illisibles = m_octetsIgnores = m_ambigus = 0;
    m_touchees.clear();
    m_places.clear();
    m_retenues = {};
    m_fauxVus.clear();
    m_operations.clear();
    m_numeroOperation = 0;
    m_erreurFichier.clear();
    m_diagnostic.reset();
}

bool ProfilErreurs::lire(const QString& chemin) {
    reinitialiser();
    Ecrivain::instance().attendre(); // the records queued so far count
    QFile f(chemin);
    // An absent file leaves every count at zero and is not an error.
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) {
        m_erreurFichier = QStringLiteral("Impossible de lire le fichier « %1 ».").arg(chemin);
        return false;
    }
    // Read in blocks of whole records, so that a large file never sits in memory.
    QByteArray reste;
    while (true) {
        // Each block holds up to 4096 records. A block of 2.5 records' bytes yields two records,
        // and the half record waits in `reste` for the next block.
        QByteArray bloc = f.read(qint64(EnregMagneto::Taille) * 4096);
        if (bloc.isEmpty()) break;
        // Putting the leftover first rebuilds a record that was cut by a block boundary.
        if (!reste.isEmpty()) bloc.prepend(reste);
        const qsizetype entiers = bloc.size() / EnregMagneto::Taille * EnregMagneto::Taille;
        reste = bloc.mid(entiers);
        bloc.truncate(entiers);
        lireBloc(bloc);
    }
    // A read error is reported only when the read stopped before the end. The records read so far
    // still count, and the function still returns true.
    if (f.error() != QFileDevice::NoError && !f.atEnd())
        m_erreurFichier =
            QStringLiteral("La lecture du fichier « %1 » s'est arrêtée en route.").arg(chemin);
    // Whatever is left after the last block can only be an incomplete final record.
    m_octetsIgnores = int(reste.size());
    return true;
}

void ProfilErreurs::lireOctets(const QByteArray& octets) {
    reinitialiser();
    // Same rounding as in lire, but done on the whole buffer at once.
    const qsizetype entiers = octets.size() / EnregMagneto::Taille * EnregMagneto::Taille;
    lireBloc(octets.left(entiers));
    m_octetsIgnores = int(octets.size() - entiers);
}

void ProfilErreurs::lireBloc(const QByteArray& octets) {
    // The loop bound stops before a partial record. Each slice is decoded on its own.
    for (qsizetype p = 0; p + EnregMagneto::Taille <= octets.size(); p += EnregMagneto::Taille)
        lireEnregistrement(EnregMagneto::decoder(octets.mid(p, EnregMagneto::Taille)));
}

void ProfilErreurs::lireEnregistrement(const EnregMagneto& r) {
    // Counted before any check, so padding, unreadable and geometry records are included.
    ++m_enregistrements;
    if (r.Module == 0 && r.Action == 0) return; // completed by an append: nothing
    // Only three actions are accepted: 1 (an answer), 3 (an operation posed) and ActionRetenue (a
    // carry).
    if (r.Module < M_ADDITION || r.Module > M_PROJECTION ||
        (r.Action != 1 && r.Action != 3 && r.Action != ActionRetenue)) {
        ++m_illisibles;
        return;
    }
    // Symmetry and projection are valid modules but are neither profiled nor counted as
    // unreadable.
    if (r.Module > M_DIVISION) return; // geometry
    if (r.Action == 3) {               // a new operation posed: its cells are all untouched
        m_touchees.clear();
        m_places.clear();
        m_fauxVus.clear();
        m_diagnostic.reset();
        m_retenues = {};
        // Carry cells count as shown only for addition or multiplication posed with Valeur 1.
        m_retenues.offertes =
            (r.Module == M_ADDITION || r.Module == M_MULTIPLICATION) && r.Valeur == 1;
        return;
    }
    if (r.Action == ActionRetenue) { // a carry: evidence, no answer
        // Only addition and multiplication have carry cells. A carry value is a digit or the
        // erasure value.
        if ((r.Module != M_ADDITION && r.Module != M_MULTIPLICATION) || r.Valeur < 0 ||
            (r.Valeur > 9 && r.Valeur != ValeurEffacement)) {
            ++m_illisibles;
            return;
        }
        // Writing 0 or erasing clears the carry at that position; any other digit replaces it.
        if (r.Valeur == 0 || r.Valeur == ValeurEffacement)
            m_retenues.chiffres.remove(r.Position);
        else
            m_retenues.chiffres.insert(r.Position, r.Valeur);
        return;
    }
    // Counted before the checks below, so an answer later found unreadable is still counted here.
    // Only an erasure takes it back off.
    ++m_reponses;

    OperationCalcul op;
    op.module = r.Module;
    op.nombreLignes = r.nLigne;
    op.valeurMax = valeurDeTaille(r.nTaille);
    FamilleCase famille = FamilleCase::Resultat;
    // For multiplication and division, Operande[5] gives the row of the cell: 1 for the result or
    // quotient, 2 for the intermediate rows.
    const double rang = r.Operande[5];
    if (r.Module == M_ADDITION || r.Module == M_SOUSTRACTION) {
        // Addition and subtraction stack 2 to 5 numbers, and the first nLigne operands are those
        // numbers.
        if (r.nLigne < 2 || r.nLigne > 5) {
            ++m_illisibles;
            return;
        }
        for (int i = 0; i < r.nLigne; ++i)
            op.operandes << r.Operande[size_t(i)];
    } else {
        if (rang == 1)
            famille = r.Module == M_MULTIPLICATION ? FamilleCase::Resultat : FamilleCase::Quotient;
        else if (rang == 2)
            famille = FamilleCase::Inter;
        else {
            ++m_illisibles;
            return;
        }
        // Multiplication and division keep only their two operands.
        op.operandes = {r.Operande[0], r.Operande[1]};
    }
    // A new layout is built whenever the operation differs from the last one, even with no posed
    // record between them. Consecutive answers on the same operation reuse the layout and its
    // state.
    if (!m_diagnostic || m_diagnostic->operation() != op) {
        // Another operation without a posed record: the carries were another's.
        if (m_diagnostic) m_retenues = {};
        m_diagnostic.emplace(op, methodeSoustractionReglee());
        m_touchees.clear();
        m_places.clear();
        m_fauxVus.clear();
        // Every distinct operation gets a number, but only valid ones go into m_operations, so a
        // pupil's numbers can skip.
        ++m_numeroOperation;
        if (m_diagnostic->valide()) m_operations[nomEleve(r)] << std::pair{m_numeroOperation, op};
    }
    // "C" or "P" emptied the cell: no answer, nothing to judge, never an error.
    if (r.Valeur == ValeurEffacement) {
        // Cancels the count made above.
        --m_reponses;
        m_places.remove({famille, int(r.Position)});
        return;
    }
    const int attendu = m_diagnostic->attendu(famille, r.Position);
    // A negative attendu means this cell takes no answer in this operation.
    if (!m_diagnostic->valide() || attendu < 0 || r.Valeur < 0 || r.Valeur > 9) {
        ++m_illisibles;
        return;
    }
    // Checked before the insert below, so it reflects drops before this one only.
    const bool premiere = !m_touchees.contains({int(famille), int(r.Position)});
    m_touchees.insert({int(famille), int(r.Position)});
    const CleCase cle{famille, int(r.Position)};
    if (r.Valeur == attendu) {
        // A correct digit is still stored, so later explanations see it in place.
        m_places.insert(cle, r.Valeur);
        return;
    }
    if (r.Valeur == 0 && !premiere) { // most likely "C" or "P" taking a digit back
        ++m_ambigus;
        m_places.remove(cle);
        return;
    }
    // A repeated wrong digit is also stored, so explanations that follow see the cell holding it.
    m_places.insert(cle, r.Valeur);
    // The same wrong digit dropped again on its cell is the same error.
    const qint64 vu = (qint64(famille) * 1000 + qint64(r.Position)) * 10 + qint64(r.Valeur);
    if (m_fauxVus.contains(vu)) return;
    m_fauxVus.insert(vu);

    ErreurRelevee e;
    e.eleve = nomEleve(r);
    e.classe = r.Classe.trimmed();
    e.module = r.Module;
    // Explained with the digits the operation held when it was dropped: its
    // first cause, kept whatever comes after it.
    for (const DiagnosticCase& d : m_diagnostic->expliquerTout(m_places, m_retenues))
        if (d.cellule == cle) {
            e.cause = d.cause;
            e.procedure = d.procedure;
            e.consequence = d.consequence;
            e.appuiRetenue = d.appuiRetenue;
        }
    e.operation = op;
    e.famille = famille;
    e.index = r.Position;
    e.chiffre = r.Valeur;
    e.attendu = attendu;
    e.dateHeure = r.DateHeure;
    // Lets procedures and suivi count distinct operations rather than digits.
    e.numeroOperation = m_numeroOperation;
    m_erreurs << e;
}

// A name is added once, however many errors it has, and the list is sorted with avant.
QStringList ProfilErreurs::eleves() const {
    QStringList l;
    for (const ErreurRelevee& e : m_erreurs)
        if (!l.contains(e.eleve)) l << e.eleve;
    std::sort(l.begin(), l.end(), avant);
    return l;
}

// Consequences are left out here; suites counts them.
QMap<int, QMap<CauseErreur, int>> ProfilErreurs::compte(const QString& eleve) const {
    QMap<int, QMap<CauseErreur, int>> c;
    for (const ErreurRelevee& e : m_erreurs)
        if (e.eleve == eleve && !e.consequence) ++c[e.module][e.cause];
    return c;
}

QMap<int, int> ProfilErreurs::suites(const QString& eleve) const {
    QMap<int, int> c;
    for (const ErreurRelevee& e : m_erreurs)
        if (e.eleve == eleve && e.consequence) ++c[e.module];
    return c;
}

// Totals are indexed by the procedure's value, and Procedure::Aucune digits are skipped.
QList<ProcedureEleve> ProfilErreurs::procedures(const QString& eleve) const {
    std::array<ProcedureEleve, NombreProcedures> p;
    std::array<QSet<int>, NombreProcedures> vues;
    // Becomes true once any digit of that procedure had support from the carry cells.
    std::array<bool, NombreProcedures> retenue{};
    for (const ErreurRelevee& e : m_erreurs) {
        if (e.eleve != eleve || e.consequence || e.procedure == Procedure::Aucune) continue;
        ProcedureEleve& x = p[size_t(e.procedure)];
        ++x.chiffres;
        vues[size_t(e.procedure)].insert(e.numeroOperation);
        retenue[size_t(e.procedure)] = retenue[size_t(e.procedure)] || e.appuiRetenue;
    }
    QList<ProcedureEleve> l;
    for (int i = 0; i < NombreProcedures; ++i) {
        ProcedureEleve x = p[size_t(i)];
        // One digit alone is no evidence of a procedure; one with the carry
        // cells agreeing is.
        if (x.chiffres < 2 && !(x.chiffres == 1 && retenue[size_t(i)])) continue;
        x.procedure = Procedure(i);
        x.operations = int(vues[size_t(i)].size());
        // A layout is rebuilt for each of the pupil's valid operations to check whether the
        // procedure would change its answer.
        for (const auto& [numero, op] : m_operations.value(eleve))
            if (DiagnosticErreur(op, methodeSoustractionReglee()).procedureAgit(x.procedure)) ++x.occasions;
        // Raised so the phrase never reads like "3 fois sur 2".
        x.occasions = qMax(x.occasions, x.operations);
        l << x;
    }
    // Stable, so procedures with equal counts stay in enum order.
    std::stable_sort(l.begin(), l.end(), [](const ProcedureEleve& a, const ProcedureEleve& b) {
        return a.chiffres > b.chiffres;
    });
    return l;
}

SuiviProcedure ProfilErreurs::suivi(const QString& eleve, Procedure p) const {
    SuiviProcedure s;
    s.procedure = p;
    // The operations where a wrong digit of his follows the procedure, and the
    // one where it was named.
    QSet<int> avecErreur;
    int vus = 0, nommee = -1;
    for (const ErreurRelevee& e : m_erreurs) {
        if (e.eleve != eleve || e.consequence || e.procedure != p) continue;
        avecErreur.insert(e.numeroOperation);
        // With the pupil's digits for p in operations 2, 2 and 5, p is named in operation 2. Only
        // later operations count, and operation 5 has an error, so it is not sansErreur.
        if (++vus == 2) {
            nommee = e.numeroOperation;
            s.reperee = e.dateHeure;
        }
    }
    // Never named: occasions stays 0 and no date is set.
    if (nommee < 0) return s;
    for (const auto& [numero, op] : m_operations.value(eleve)) {
        if (numero <= nommee || !DiagnosticErreur(op, methodeSoustractionReglee()).procedureAgit(p)) continue;
        ++s.occasions;
        if (!avecErreur.contains(numero)) ++s.sansErreur;
    }
    return s;
}

ProfilCible ProfilErreurs::profilCible(const QString& eleve) const {
    ProfilCible c;
    // Gives one suivi per procedure, in the same order as procedures.
    for (const ProcedureEleve& p : procedures(eleve)) {
        c.procedures << p.procedure;
        c.suivis << suivi(eleve, p.procedure);
    }
    return c;
}

ProfilCible ProfilErreurs::lireProfilCible(const QString& chemin, const QString& eleve) {
    ProfilErreurs profil;
    // If the file cannot be opened the profile is empty, so the result is empty too.
    profil.lire(chemin);
    return profil.profilCible(eleve);
}

QString ProcedureEleve::phrase() const {
    // A no-break space goes before the colon, following French typography.
    return QStringLiteral("%1\u00a0: %2 fois sur %3 %4")
        .arg(libelleProcedure(procedure, methodeSoustractionReglee()))
        .arg(operations)
        .arg(occasions)
        .arg(occasionsProcedure(procedure, occasions));
}

QList<ErreurRelevee> ProfilErreurs::erreursDe(const QString& eleve) const {
    QList<ErreurRelevee> l;
    for (const ErreurRelevee& e : m_erreurs)
        if (e.eleve == eleve) l << e;
    return l;
}

QList<LigneProfil> ProfilErreurs::tableau() const {
    QList<LigneProfil> t;
    for (const QString& eleve : eleves()) {
        QString classe;
        for (const ErreurRelevee& e : m_erreurs)
            if (e.eleve == eleve && !e.classe.isEmpty()) classe = e.classe;
        const auto c = compte(eleve);
        for (auto m = c.cbegin(); m != c.cend(); ++m)
            for (auto k = m.value().cbegin(); k != m.value().cend(); ++k)
                t << LigneProfil{eleve, classe, m.key(), k.key(), k.value()};
        const auto s = suites(eleve);
        for (auto m = s.cbegin(); m != s.cend(); ++m)
            t << LigneProfil{eleve, classe, m.key(), CauseErreur::Autre, m.value(), true};
    }
    return t;
}

QString ProfilErreurs::libelleSuites() {
    return QStringLiteral("Suite d'une erreur précédente");
}

QString ProfilErreurs::avertissement() const {
    // A file error message takes the place of the record counts.
    if (!m_erreurFichier.isEmpty()) return m_erreurFichier;
    QStringList defauts;
    if (m_illisibles == 1)
        defauts << QStringLiteral("1 enregistrement illisible a été ignoré.");
    else if (m_illisibles > 1)
        defauts
            << QStringLiteral("%1 enregistrements illisibles ont été ignorés.").arg(m_illisibles);
    if (m_octetsIgnores > 0)
        defauts << QStringLiteral("Le dernier enregistrement est incomplet (%1 octets sur %2) et a "
                                  "été ignoré.")
                       .arg(m_octetsIgnores)
                       .arg(EnregMagneto::Taille);
    if (defauts.isEmpty()) return {};
    return QStringLiteral("Ce fichier d'enregistrement est abîmé. ") + defauts.join(' ') +
           QStringLiteral(" Le profil montre tout ce qui a pu être lu.");
}

QByteArray ProfilErreurs::exporter() const {
    QByteArray octets;
    auto ligne = [&octets](const QStringList& champs) {
        QString l;
        for (const QString& c : champs)
            l += QString(c).replace(';', ',').trimmed() + ';';
        octets += champs::versWindows1252(l);
        octets += "\r\n";
    };
    ligne({QStringLiteral("Elève"), QStringLiteral("Classe"), QStringLiteral("Module"),
           QStringLiteral("Erreur"), QStringLiteral("Nombre")});
    for (const LigneProfil& l : tableau())
        ligne({l.eleve, l.classe, nomModule(l.module),
               l.consequence ? libelleSuites() : libelleCause(l.cause), QString::number(l.nombre)});
    return octets;
}

bool ProfilErreurs::enregistrer(const QString& chemin) const {
    // Writes only when refusEcriture gives an empty refusal.
    return refusEcriture(GenreFichier::Export, chemin, {}).isEmpty() &&
           reecrireFichier(chemin, exporter());
}

QString ProfilErreurs::texteOperation(const OperationCalcul& op) {
    QStringList v;
    for (double x : op.operandes)
        v << texteValeur(x);
    switch (op.module) {
    case M_ADDITION:
        return v.join(QStringLiteral(" + "));
    case M_SOUSTRACTION:
        return v.join(QStringLiteral(" − "));
    case M_MULTIPLICATION:
        return v.join(QStringLiteral(" × "));
    case M_DIVISION:
        if (op.operandes.size() < 2) return {};
        // The divisor is operandes[0] and the dividend is rebuilt as the product: {9, 117} gives
        // "1053 : 9".
        return texteValeur(op.operandes[0] * op.operandes[1]) + QStringLiteral(" : ") + v[0];
    default:
        return v.join(' ');
    }
}

ProfilErreurs::LigneCases ProfilErreurs::ligneCases(const ErreurRelevee& e) {
    // Laid out without the subtraction method argument, unlike the layouts in lireEnregistrement.
    const DiagnosticErreur d(e.operation);
    QList<int> cases;
    LigneCases l;
    switch (e.famille) {
    case FamilleCase::Resultat:
        // The result row is cells 1 to 10.
        for (int i = 1; i <= 10; ++i)
            cases << i;
        l.libelle = QStringLiteral("Résultat");
        break;
    case FamilleCase::Quotient:
        for (int i = 0; i < 7; ++i)
            cases << i;
        l.libelle = QStringLiteral("Quotient");
        break;
    case FamilleCase::Inter:
        if (e.module == M_MULTIPLICATION) {
            // Multiplication rows are six cells numbered from 1, listed right to left by index.
            // Index 14 gives row 2, cells 18 down to 13, labelled "Ligne 3".
            const int ligne = (e.index - 1) / 6;
            for (int k = 6; k >= 1; --k)
                cases << 6 * ligne + k;
            l.libelle = QStringLiteral("Ligne %1").arg(ligne + 1);
        } else {
            // Division rows are eight cells numbered from 0, alternating products and remainders.
            // Index 19 gives row 2, cells 16 to 23, labelled "Produit 2".
            const int ligne = e.index / 8;
            for (int c = 0; c < 8; ++c)
                cases << 8 * ligne + c;
            l.libelle = (ligne % 2 == 0 ? QStringLiteral("Produit %1") : QStringLiteral("Reste %1"))
                            .arg(ligne / 2 + 1);
        }
        break;
    }
    bool vu = false;
    for (int i : cases) {
        if (i == e.index) {
            l.chiffre = QString::number(e.chiffre);
            vu = true;
            continue;
        }
        const int a = d.attendu(e.famille, i);
        // Cells that take no answer add nothing. Expected digits go to `avant` until the wrong
        // cell is passed, then to `apres`.
        if (a < 0) continue;
        (vu ? l.apres : l.avant) += QString::number(a);
    }
    return l;
}

} // namespace tv
