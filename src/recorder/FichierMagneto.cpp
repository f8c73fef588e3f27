#include "FichierMagneto.h"

#include "app/model/Aides.h"
#include "app/model/Etat.h"
#include "platform/Champs.h"
#include "platform/Dossier.h"
#include "platform/FichierEnreg.h"
#include "platform/Reglages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <filesystem>

namespace tv {

namespace {
std::function<QDateTime()>& horloge() {
    static std::function<QDateTime()> h;
    return h;
}

quint8 octet(double v) {
    return quint8(std::clamp(v, 0.0, 255.0));
}
namespace fs = std::filesystem;

fs::path versChemin(const QString& chemin) {
    return fs::path(QFile::encodeName(chemin).toStdString());
}

QString depuisChemin(const fs::path& p) {
    return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

// The absolute path with every link resolved, also for a file that does not
// exist yet and for a link that points to nothing (where a write would create
// the file it points to).
fs::path resoudre(const QString& chemin) {
    std::error_code ec;
    fs::path p = fs::absolute(versChemin(chemin), ec);
    if (ec) return versChemin(chemin).lexically_normal();
    for (int sauts = 0; sauts < 40; ++sauts) {
        const fs::path r = fs::weakly_canonical(p, ec);
        if (ec) return p.lexically_normal();
        if (!fs::is_symlink(fs::symlink_status(r, ec))) return r;
        const fs::path cible = fs::read_symlink(r, ec);
        if (ec) return r;
        p = cible.is_absolute() ? cible : r.parent_path() / cible;
    }
    return p.lexically_normal();
}

// The files of the program that a recording must never replace, by name in the
// program folder.
const char* const FichiersProteges[] = {
    "Eleves.dat",     "InitEleves.bak", "Eleves.bak", "myEleve.tmp",
    "operations.csv", "Geometrie.exs",  "myForm.tmp", "TempForm.tmp",
};

// Operations lists, figure files (both extensions) and series files, wherever
// they are.
const char* const ExtensionsProtegees[] = {"csv", "sym", "des", "exs"};

// `reglages`: with the settings files, whose names cost a read of the store.
QStringList cheminsProteges(const Etat& etat, bool reglages) {
    QStringList r;
    for (const char* nom : FichiersProteges)
        r << CheminComplet(QString::fromLatin1(nom));
    r << CheminComplet(etat.FichierEleves) << CheminComplet(etat.FichierSerie);
    if (reglages)
        for (const char* application : {Reglages::Application, "Configuration"})
            r << QSettings(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromLatin1(Reglages::Application),
                           QString::fromLatin1(application))
                     .fileName();
    if (QCoreApplication::instance()) r << QCoreApplication::applicationFilePath();
    return r;
}
} // namespace

bool cheminMagnetoPermis(const Etat& etat, const QString& chemin) {
    const fs::path cible = resoudre(chemin);
    std::error_code ec;
    if (fs::is_directory(cible, ec)) return false;
    const QString texte = depuisChemin(cible);
    const QString extension = QFileInfo(texte).suffix();
    for (const char* e : ExtensionsProtegees)
        if (extension.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return false;
    // Another name of the same file (a hard link) is only possible when the file
    // has more than one.
    const bool plusieursNoms = fs::exists(cible, ec) && fs::hard_link_count(cible, ec) > 1;
    // The settings store is only looked up for a name that could be one of its
    // files, or for a file with other names: every record appended comes here.
    const bool reglages =
        plusieursNoms || extension.compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0;

    // The program folder is resolved once; a file named in it is resolved on its
    // own only when it is a link.
    const QString dossier = dossierProgramme();
    const fs::path dossierResolu = resoudre(dossier);
    for (const QString& protege : cheminsProteges(etat, reglages)) {
        const QFileInfo fi(protege);
        fs::path p;
        if (fi.path() == dossier) {
            p = dossierResolu / versChemin(fi.fileName());
            if (fs::is_symlink(fs::symlink_status(p, ec))) p = resoudre(depuisChemin(p));
        } else {
            p = resoudre(protege);
        }
        if (texte.compare(depuisChemin(p), Qt::CaseInsensitive) == 0) return false;
        if (plusieursNoms && fs::exists(p, ec) && fs::equivalent(cible, p, ec)) return false;
    }
    return true;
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
    bool ok = cheminMagnetoPermis(etat, chemin) && f.open(QIODevice::ReadWrite);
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
    if (!ok) etat.setStatus(QStringLiteral("Erreur d'écriture sur '") + etat.FichierMagneto + "'");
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
