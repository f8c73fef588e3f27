#include "FichierMagneto.h"

#include "core/Aides.h"
#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "platform/Champs.h"
#include "platform/Dossier.h"
#include "platform/Droits.h"
#include "platform/Ecrivain.h"
#include "platform/FichierEnreg.h"
#include "platform/Verrou.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tv {

namespace {
std::function<QDateTime()>& horloge() {
    static std::function<QDateTime()> h;
    return h;
}

quint8 octet(double v) {
    return quint8(std::clamp(v, 0.0, 255.0));
}
} // namespace

bool cheminMagnetoPermis(const Etat& etat, const QString& chemin) {
    return refusEcriture(etat, GenreFichier::Enregistrement, chemin).isEmpty();
}

bool verifierMagneto(Etat& etat, const QString& suite) {
    if (cheminMagnetoPermis(etat, cheminMagneto(etat))) return true;
    etat.setStatus(QStringLiteral("Le fichier '") + NomFichier(etat.FichierMagneto) +
                   QStringLiteral("' n'est pas un fichier d'enregistrement : ") + suite);
    return false;
}

void definirHorlogeMagneto(std::function<QDateTime()> h) {
    horloge() = std::move(h);
}

QDateTime maintenantMagneto() {
    return horloge() ? horloge()() : QDateTime::currentDateTime();
}

QString cheminMagneto(const Etat& etat) {
    return CheminComplet(etat.FichierMagneto);
}

int NbMagneto(const QString& chemin) {
    Ecrivain::instance().attendre(); // the records queued so far count
    // Only a regular file holds records (a folder has a size too).
    if (!QFileInfo(chemin).isFile()) return 0;
    return FichierEnreg(chemin, EnregMagneto::Taille).nombre();
}

int NbMagneto(const Etat& etat) {
    return NbMagneto(cheminMagneto(etat));
}

bool AjouterMagneto(Etat& etat) {
    const QByteArray donnees = Magneto(etat).encoder();
    const QString chemin = cheminMagneto(etat);
    QFile f(chemin);
    // Several computers may record into one file of a shared folder: each
    // record is appended whole under the file's lock, after the end as it is
    // at that moment.
    VerrouFichier verrou(chemin);
    bool ok = cheminMagnetoPermis(etat, chemin) && verrou.prendre();
    const bool nouveau = ok && !f.exists();
    ok = ok && f.open(QIODevice::ReadWrite);
    if (ok && nouveau) suivreDroitsDossier(chemin);
    if (ok) {
        // Start at the next record boundary at or after the end: an incomplete
        // last record is completed with zeros, never overwritten.
        const qint64 longueur = f.size();
        const qint64 n = (longueur + EnregMagneto::Taille - 1) / EnregMagneto::Taille;
        const qint64 pos = n * EnregMagneto::Taille;
        ok = (longueur == pos || f.resize(pos)) && f.seek(pos) &&
             f.write(donnees) == donnees.size() && f.flush();
        f.close();
    }
    if (!ok)
        etat.setStatus(QStringLiteral("Erreur d'écriture sur '") + etat.FichierMagneto + "'" +
                       (verrou.refus().isEmpty() ? QString() : " : " + verrou.refus()));
    return ok;
}

int LireMagneto(Etat& etat, int n) {
    const FichierEnreg fichier(cheminMagneto(etat), EnregMagneto::Taille);
    const int nombre = NbMagneto(fichier.chemin());
    if (n >= 1 && n <= nombre) {
        QByteArray donnees;
        fichier.lire(n, donnees); // a short last record reads padded with zeros
        Magneto(etat) = EnregMagneto::decoder(donnees);
    }
    return nombre;
}

bool EcrireMagneto(Etat& etat, const EcritureCalcul& e) {
    EnregMagneto& m = Magneto(etat);
    m.Action = octet(e.action);
    m.Module = octet(e.module);
    m.nLigne = octet(e.nombreLignes);
    m.nTaille = octet(tailleValeur(e.valeurMax));
    for (int i = 0; i < std::min<int>(int(e.operandes.size()), 6); ++i)
        m.Operande[size_t(i)] = e.operandes[i];
    if (e.rang) m.Operande[5] = *e.rang;
    m.remplirEleve(etat.ficheCourante);
    m.Position = octet(e.position);
    m.Valeur = qint16(std::clamp(e.valeur, -32768, 32767));
    m.DateHeure = versJours(maintenantMagneto());
    return AjouterMagneto(etat);
}

} // namespace tv
