#include "GrilleNotes.h"

#include "app/model/Etat.h"
#include "platform/Champs.h"
#include "platform/GardeFichiers.h"
#include "platform/Reecriture.h"

#include "pupils/model/FichierEleves.h"
#include <QDate>

#include <cmath>

namespace tv {

namespace {
const int LargeursGroupe[GrilleNotes::ColonnesGroupe] = {900, 720, 300, 300, 300, 300, 300};
const char* const EntetesGroupe[GrilleNotes::ColonnesGroupe] = {"Date",   "Durée", "Module", "Note",
                                                                "Niveau", "NbErr", "NbSol"};
// "DD/MM/YYYY" of a day-count date, the same day as depuisJours gives, without
// building a date and time (a full class has tens of thousands of them).
QString texteDate(double jours) {
    static const QDate origine(1899, 12, 30);
    if (!std::isfinite(jours)) jours = 0;
    const double entier = std::trunc(jours);
    qint64 j = qint64(entier);
    if (std::llround(std::fabs(jours - entier) * 86400000.0) >= 86400000) j += jours >= 0 ? 1 : -1;
    const QDate d = origine.addDays(j);
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(d.month(), 2, 10, QChar('0'))
        .arg(d.year(), 4, 10, QChar('0'));
}

} // namespace

QString GrilleNotes::texte(int r, int c) const {
    if (r < 0 || r >= rangees() || c < 0 || c >= m_cellules[r].size()) return {};
    return m_cellules[r][c].texte;
}

bool GrilleNotes::grise(int r, int c) const {
    if (r < 0 || r >= rangees() || c < 0 || c >= m_cellules[r].size()) return false;
    return m_cellules[r][c].grise;
}

QStringList GrilleNotes::rangee(int r) const {
    QStringList l;
    for (int c = 0; c < colonnes(); ++c)
        l << texte(r, c);
    return l;
}

QString GrilleNotes::duree(double debut, double fin) {
    const qint64 secondes = std::max<qint64>(0, qint64(std::llround((fin - debut) * 86400.0)));
    const qint64 h = (secondes / 3600) % 24;
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QChar('0'))
        .arg((secondes / 60) % 60, 2, 10, QChar('0'))
        .arg(secondes % 60, 2, 10, QChar('0'));
}

void GrilleNotes::remplir(Etat& etat, int module) {
    m_largeurs = {400, 1200, 1200, 400};
    m_cellules.clear();
    m_cellules.append(
        {{}, {QStringLiteral("Nom")}, {QStringLiteral("Prénom")}, {QStringLiteral("Classe")}});
    const int nombre = NbFiches(etat);
    etat.NbEleves = qint16(nombre);
    for (int i = 1; i <= nombre; ++i) {
        QList<Cellule> ligne;
        ligne.reserve(colonnes());
        if (LireEleve(etat, i)) {
            const FicheEleve& f = etat.myEleve;
            ligne << Cellule{QString::number(i)} << Cellule{f.Nom.trimmed()}
                  << Cellule{f.Prenom.trimmed()} << Cellule{f.Classe.trimmed()};
            int k = 0;
            const int dernier = std::min<int>(f.DernierResultat, FicheEleve::NbResultatsMax - 1);
            for (int j = 0; j <= dernier; ++j) {
                const ResultatEleve& e = f.Resultats[size_t(j)];
                if (module != 0 && e.Module != module) continue;
                const int debut = ColonnesFixes + ColonnesGroupe * k;
                if (debut >= colonnes()) {
                    for (int g = 0; g < ColonnesGroupe; ++g) {
                        m_largeurs.append(LargeursGroupe[g]);
                        m_cellules[0].append({QString::fromUtf8(EntetesGroupe[g])});
                    }
                }
                ligne.resize(debut);
                ligne << Cellule{texteDate(e.Fin)} << Cellule{duree(e.Debut, e.Fin)}
                      << Cellule{QString::number(e.Module), e.Module == module}
                      << Cellule{QString::number(e.Note)} << Cellule{QString::number(e.Niveau)}
                      << Cellule{QString::number(e.NbErr)} << Cellule{QString::number(e.NbSol)};
                ++k;
            }
        } else {
            ligne << Cellule{QString::number(i)};
        }
        m_cellules.append(ligne);
    }
    for (auto& ligne : m_cellules)
        ligne.resize(colonnes());
}

bool GrilleNotes::supprimerColonne(int c, const std::function<void(int)>& progres) {
    if (c < 1 || c >= colonnes()) return false;
    const int dernier = colonnes() - 1;
    for (int col = c; col < dernier; ++col) {
        m_largeurs[col] = m_largeurs[col + 1];
        if (progres) progres(col - c + 1);
    }
    m_largeurs.removeLast();
    for (auto& ligne : m_cellules)
        ligne.removeAt(c);
    if (colonnes() < 2) {
        m_cellules.clear();
        m_largeurs.clear();
    }
    return true;
}

QByteArray GrilleNotes::exporter(QChar separateur) const {
    QString texteSep(separateur);
    QByteArray octets;
    for (const auto& ligne : m_cellules) {
        QString l;
        for (int c = 1; c < ligne.size(); ++c)
            l += ligne[c].texte.trimmed() + texteSep;
        octets += champs::versWindows1252(l);
        octets += "\r\n";
    }
    return octets;
}

bool GrilleNotes::enregistrer(const QString& chemin, QChar separateur) const {
    return refusEcriture(GenreFichier::Export, chemin, {}).isEmpty() &&
           reecrireFichier(chemin, exporter(separateur));
}

} // namespace tv
