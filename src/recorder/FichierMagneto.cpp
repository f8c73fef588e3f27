#include "FichierMagneto.h"

#include "core/Aides.h"
#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "platform/Champs.h"
#include "platform/Dossier.h"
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
    // Several computers may record into one file of a shared folder: each
    // record is appended whole under the file's lock, after the end as it is
    // at that moment. The writer does it on its own thread, after the records
    // queued before; the check of what the file is goes with it.
    Ecrivain::Ajout ajout;
    ajout.chemin = cheminMagneto(etat);
    ajout.nom = etat.FichierMagneto;
    ajout.donnees = Magneto(etat).encoder();
    ajout.taille = EnregMagneto::Taille;
    ajout.refus = [chemin = ajout.chemin, fichiers = fichiersProgramme(etat)] {
        return refusEcriture(GenreFichier::Enregistrement, chemin, fichiers);
    };
    Ecrivain::instance().ajouter(std::move(ajout));
    return true;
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
