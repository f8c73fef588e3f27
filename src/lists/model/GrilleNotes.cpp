/*
 * Reads every pupil record into a list of pupils, each keeping the results of the chosen module,
 * and then gives the text, shading and width of any cell only when it is asked for. A shown column
 * is an index into the columns as filled: four fixed columns, then seven per result. Removing a
 * column only drops its index from that list, so champ() and texteEleve() can still work out the
 * field and the result slot from the index. remplir() must come before any query. The export and
 * the file write go through the same texte() as the view does.
 */
#include "GrilleNotes.h"

#include "core/Etat.h"
#include "core/Modules.h"
#include "platform/Champs.h"
#include "platform/GardeFichiers.h"
#include "platform/Reecriture.h"

#include "pupils/model/FichierEleves.h"
#include <QDate>

#include <cmath>
#include <numeric>

namespace tv {

namespace {
// "DD/MM/YYYY" of a day-count date, the same day as depuisJours gives, without
// building a date and time (a full class has tens of thousands of them).
// Writes v (0 to 99) as two digits at p.
void deuxChiffres(QChar* p, int v) {
    p[0] = QChar(u'0' + v / 10);
    p[1] = QChar(u'0' + v % 10);
}

// Counts whole days from 1899-12-30. The fraction is rounded to the millisecond, and when it
// rounds up to a full day the date moves one day away from zero. A value that is not finite is
// shown as the origin date.
QString texteDate(double jours) {
    static const QDate origine(1899, 12, 30);
    if (!std::isfinite(jours)) jours = 0;
    const double entier = std::trunc(jours);
    qint64 j = qint64(entier);
    // Example: for 45000.9999999999, the fraction times 86400000 rounds to 86400000, so j becomes
    // 45001. For -1.5, trunc gives -1 and the half day does not round up, so the date is
    // 1899-12-29.
    if (std::llround(std::fabs(jours - entier) * 86400000.0) >= 86400000) j += jours >= 0 ? 1 : -1;
    const QDate d = origine.addDays(j);
    // Years outside 0 to 9999 do not fit the fixed ten characters, so they go through arg()
    // padding instead.
    if (d.year() < 0 || d.year() > 9999)
        return QStringLiteral("%1/%2/%3")
            .arg(d.day(), 2, 10, QChar('0'))
            .arg(d.month(), 2, 10, QChar('0'))
            .arg(d.year(), 4, 10, QChar('0'));
    // Written digit by digit: an export formats tens of thousands of them.
    QString t(10, Qt::Uninitialized);
    QChar* p = t.data();
    deuxChiffres(p, d.day());
    p[2] = QChar(u'/');
    deuxChiffres(p + 3, d.month());
    p[5] = QChar(u'/');
    deuxChiffres(p + 6, d.year() / 100);
    deuxChiffres(p + 8, d.year() % 100);
    return t;
}

} // namespace

// Until remplir() has run, or after supprimerColonne() has emptied the grid, there are no columns
// and so no rows, not even the header row.
int GrilleNotes::rangees() const {
    return m_colonnes.isEmpty() ? 0 : 1 + int(m_eleves.size());
}

// An index out of range gives source 0, which is Numero. Example: source 12 gives 4 + (8 % 7) = 5,
// the Duree field of the second result.
GrilleNotes::Champ GrilleNotes::champ(int c) const {
    const int source = m_colonnes.value(c);
    return Champ(source < ColonnesFixes
                     ? source
                     : ColonnesFixes + (source - ColonnesFixes) % ColonnesGroupe);
}

QString GrilleNotes::entete(Champ c) {
    static const QString textes[NbChamps] = {QString(),
                                             QStringLiteral("Nom"),
                                             QStringLiteral("Prénom"),
                                             QStringLiteral("Classe"),
                                             QStringLiteral("Date"),
                                             QStringLiteral("Durée"),
                                             QStringLiteral("Module"),
                                             QStringLiteral("Note"),
                                             QStringLiteral("Niveau"),
                                             QStringLiteral("NbErr"),
                                             QStringLiteral("NbSol")};
    return textes[int(c)];
}

int GrilleNotes::largeurDessin(Champ c) {
    static const int largeurs[NbChamps] = {400, 1200, 1200, 400, 900, 720, 300, 300, 300, 300, 300};
    return largeurs[int(c)];
}

int GrilleNotes::largeur(int c) const {
    return c < 0 || c >= colonnes() ? 0 : largeurDessin(champ(c));
}

QString GrilleNotes::texte(int r, int c) const {
    if (r < 0 || r >= rangees() || c < 0 || c >= colonnes()) return {};
    if (r == 0) return entete(champ(c));
    return texteEleve(m_eleves[r - 1], m_colonnes[c]);
}

QString GrilleNotes::texteEleve(const Eleve& e, int source) const {
    // The record number is shown even for a record that could not be read. Every other field of
    // such a record stays empty.
    if (source == 0) return QString::number(e.numero);
    if (!e.lu) return {};
    switch (source) {
    case 1:
        return e.nom;
    case 2:
        return e.prenom;
    case 3:
        return e.classe;
    default:
        break;
    }
    // k is the index of the result within the pupil's kept results. A pupil with fewer results
    // than the widest pupil gets empty cells in the groups past their own.
    const int k = (source - ColonnesFixes) / ColonnesGroupe;
    if (k >= e.resultats.size()) return {};
    const ResultatEleve& r = e.resultats[k];
    // A free slot holds no result: nothing to show.
    if (r.Module == 0) return {};
    switch (Champ(ColonnesFixes + (source - ColonnesFixes) % ColonnesGroupe)) {
    case Champ::Date:
        return texteDate(r.Fin);
    case Champ::Duree:
        return duree(r.Debut, r.Fin);
    case Champ::Module: {
        static const QStringList noms = nomsModules();
        // Module kinds are numbered from 1 into the names list. A kind past the end of that list
        // is shown as its number.
        return r.Module <= noms.size() ? noms[r.Module - 1] : QString::number(r.Module);
    }
    case Champ::Note:
        return QString::number(r.Note);
    case Champ::Niveau:
        return QString::number(r.Niveau);
    case Champ::NbErr:
        return QString::number(r.NbErr);
    case Champ::NbSol:
        return QString::number(r.NbSol);
    default:
        return {};
    }
}

// Only Module cells of pupil rows can be shaded. When the filter is 0, no cell is shaded, because
// a result's module must also be non-zero.
bool GrilleNotes::grise(int r, int c) const {
    if (r < 1 || r >= rangees() || c < 0 || c >= colonnes() || champ(c) != Champ::Module)
        return false;
    const Eleve& e = m_eleves[r - 1];
    const int k = (m_colonnes[c] - ColonnesFixes) / ColonnesGroupe;
    if (k >= e.resultats.size()) return false;
    const int module = e.resultats[k].Module;
    return module != 0 && module == m_module;
}

QStringList GrilleNotes::rangee(int r) const {
    QStringList l;
    l.reserve(colonnes());
    for (int c = 0; c < colonnes(); ++c)
        l << texte(r, c);
    return l;
}

// The difference is rounded to whole seconds and clamped at zero. The hours wrap at 24, so 0.5 day
// shows 12:00:00 and 25 hours shows 01:00:00.
QString GrilleNotes::duree(double debut, double fin) {
    const qint64 secondes = std::max<qint64>(0, qint64(std::llround((fin - debut) * 86400.0)));
    QString t(8, Qt::Uninitialized);
    QChar* p = t.data();
    deuxChiffres(p, int((secondes / 3600) % 24));
    p[2] = QChar(u':');
    deuxChiffres(p + 3, int((secondes / 60) % 60));
    p[5] = QChar(u':');
    deuxChiffres(p + 6, int(secondes % 60));
    return t;
}

void GrilleNotes::remplir(Etat& etat, int module) {
    m_module = module;
    m_eleves.clear();
    const int nombre = NbFiches(etat);
    etat.NbEleves = qint16(nombre);
    m_eleves.reserve(nombre);
    qsizetype groupes = 0;
    for (int i = 1; i <= nombre; ++i) {
        Eleve e;
        e.numero = i;
        if (LireEleve(etat, i)) {
            const FicheEleve& f = etat.myEleve;
            e.lu = true;
            e.nom = f.Nom.trimmed();
            e.prenom = f.Prenom.trimmed();
            e.classe = f.Classe.trimmed();
            // The last slot read is clamped to the record's capacity. A negative DernierResultat
            // reads nothing.
            const int dernier = std::min<int>(f.DernierResultat, FicheEleve::NbResultatsMax - 1);
            e.resultats.reserve(std::max(0, dernier + 1));
            for (int j = 0; j <= dernier; ++j) {
                const ResultatEleve& r = f.Resultats[size_t(j)];
                if (module == 0 || r.Module == module) e.resultats.append(r);
            }
            groupes = std::max(groupes, e.resultats.size());
        }
        m_eleves.append(std::move(e));
    }
    // The widest pupil sets the number of groups. At first each shown column maps to itself: 0, 1,
    // 2 and so on.
    m_colonnes.resize(ColonnesFixes + ColonnesGroupe * groupes);
    std::iota(m_colonnes.begin(), m_colonnes.end(), 0);
}

bool GrilleNotes::supprimerColonne(int c, const std::function<void(int)>& progres) {
    if (c < 1 || c >= colonnes()) return false;
    // The callback gets 1, 2 and so on up to the number of columns after c.
    if (progres)
        for (int col = c; col < colonnes() - 1; ++col)
            progres(col - c + 1);
    m_colonnes.removeAt(c);
    // Only column 0 left means there is nothing to show, so the pupils are dropped too.
    if (colonnes() < 2) {
        m_colonnes.clear();
        m_eleves.clear();
    }
    return true;
}

QByteArray GrilleNotes::exporter(QChar separateur) const {
    // The whole text first, then one conversion to Windows-1252.
    QString tout;
    tout.reserve(qsizetype(rangees()) * colonnes() * 6);
    for (int r = 0; r < rangees(); ++r) {
        // Column 0, the record numbers, is never exported. The last cell of a line is still
        // followed by the separator.
        for (int c = 1; c < colonnes(); ++c) {
            tout += texte(r, c).trimmed();
            tout += separateur;
        }
        tout += QLatin1String("\r\n");
    }
    return champs::versWindows1252(tout);
}

bool GrilleNotes::enregistrer(const QString& chemin, QChar separateur) const {
    // An empty refusal means writing is allowed. Otherwise nothing is written and the call gives
    // false.
    return refusEcriture(GenreFichier::Export, chemin, {}).isEmpty() &&
           reecrireFichier(chemin, exporter(separateur));
}

} // namespace tv
