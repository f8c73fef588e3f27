#include "Dossier.h"

#include "DossierClasse.h"
#include "Droits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace tv {

namespace {

struct Etat {
    QString ligneCommande;
    ChoixDossier courant; // empty folder: not read yet
};

Etat& etat() {
    static Etat e;
    return e;
}

const QString CleDossier = QStringLiteral("Classe/Dossier");

bool inscriptible(const QString& dossier) {
    if (dossier.isEmpty()) return false;
    QFileInfo fi(dossier);
    return fi.isDir() && fi.isWritable();
}

// A program installed with `cmake --install` sits in <prefix>/bin beside
// <prefix>/share/trivolande: its folder is the system's, not a place for data,
// even when the user may write there.
bool installe(const QString& exe) {
    return QFileInfo(exe).fileName() == QLatin1String("bin") &&
           QFileInfo(exe + "/../share/trivolande").isDir();
}

// "~/..." is the account's home; a relative path is taken from the home too,
// never from the folder the program happens to be started in.
QString absolu(QString d) {
    d = d.trimmed();
    if (d.isEmpty()) return {};
    if (d == QLatin1String("~")) return QDir::homePath();
    if (d.startsWith(QLatin1String("~/"))) d = QDir::homePath() + d.mid(1);
    return QDir::cleanPath(QDir(QDir::homePath()).absoluteFilePath(d));
}

QString regleParDefaut() {
    const QString exe =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    QString d;
    if (inscriptible(exe) && !installe(exe))
        d = exe;
    else
        d = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (d.isEmpty()) d = QDir::homePath() + "/.local/share/Trivolande";
    return QDir::cleanPath(d);
}

} // namespace

QString texteOrigine(OrigineDossier origine) {
    switch (origine) {
    case OrigineDossier::LigneCommande:
        return QStringLiteral("donné sur la ligne de commande (--dossier)");
    case OrigineDossier::Environnement:
        return QStringLiteral("donné par la variable d'environnement TRIVOLANDE_DIR");
    case OrigineDossier::Utilisateur:
        return QStringLiteral("choisi dans les propriétés de ce compte");
    case OrigineDossier::Administrateur:
        return QStringLiteral("choisi par l'administrateur");
    case OrigineDossier::Defaut:
        break;
    }
    return QStringLiteral("dossier habituel de ce compte");
}

void definirDossierLigneCommande(const QString& dossier) {
    etat().ligneCommande = dossier;
}

QString dossierUtilisateur() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Trivolande"),
                QStringLiteral("Trivolande"));
    // The system-wide file is the administrator's, not this account's choice.
    s.setFallbacksEnabled(false);
    return absolu(s.value(CleDossier).toString());
}

bool enregistrerDossierUtilisateur(const QString& dossier) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Trivolande"),
                QStringLiteral("Trivolande"));
    s.setFallbacksEnabled(false);
    if (!s.isWritable()) return false;
    if (dossier.isEmpty())
        s.remove(CleDossier);
    else
        s.setValue(CleDossier, QDir::cleanPath(dossier));
    s.sync();
    return s.status() == QSettings::NoError;
}

QString dossierAdministrateur(QString* fichier) {
    // The XDG rule: the folders of XDG_CONFIG_DIRS in order, /etc/xdg when the
    // variable is unset or empty; the first file that names a folder decides.
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.trimmed().isEmpty()) dirs = QStringLiteral("/etc/xdg");
    for (const QString& d : dirs.split(':', Qt::SkipEmptyParts)) {
        const QString chemin = QDir::cleanPath(d) + QStringLiteral("/Trivolande/Trivolande.conf");
        if (!QFileInfo(chemin).isFile()) continue;
        QSettings s(chemin, QSettings::IniFormat);
        const QString valeur = absolu(s.value(CleDossier).toString());
        if (valeur.isEmpty()) continue;
        if (fichier) *fichier = chemin;
        return valeur;
    }
    return {};
}

ChoixDossier choixDossierClasse() {
    if (!etat().ligneCommande.isEmpty())
        return {absolu(etat().ligneCommande), OrigineDossier::LigneCommande};
    const QString env = qEnvironmentVariable("TRIVOLANDE_DIR");
    if (!env.isEmpty())
        return {QDir::cleanPath(QDir(env).absolutePath()), OrigineDossier::Environnement};
    if (const QString u = dossierUtilisateur(); !u.isEmpty())
        return {u, OrigineDossier::Utilisateur};
    if (const QString a = dossierAdministrateur(); !a.isEmpty())
        return {a, OrigineDossier::Administrateur};
    return {regleParDefaut(), OrigineDossier::Defaut};
}

// Creates the folder and the missing folders above it, each given the rights
// its parent gives (a class folder made inside a shared folder is shared).
static void creerDossier(const QString& d) {
    if (d.isEmpty() || QFileInfo(d).isDir()) return;
    QStringList manquants;
    for (QString p = d; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        manquants.prepend(p);
        if (p == QFileInfo(p).path()) break;
    }
    for (const QString& p : manquants)
        if (QDir().mkdir(p)) suivreDroitsDossier(p);
}

bool creerChemin(const QString& dossier) {
    const QString d = QDir::cleanPath(QDir(dossier).absolutePath());
    creerDossier(d);
    return QFileInfo(d).isDir();
}

QString dossierProgramme() {
    ChoixDossier& c = etat().courant;
    if (c.dossier.isEmpty()) {
        c = choixDossierClasse();
        creerDossier(c.dossier);
    }
    return c.dossier;
}

OrigineDossier origineDossierProgramme() {
    dossierProgramme();
    return etat().courant.origine;
}

void oublierDossierProgramme() {
    etat().courant = {};
}

void changerDossierProgramme(const QString& dossier, OrigineDossier origine) {
    etat().courant = {QDir::cleanPath(QDir(dossier).absolutePath()), origine};
    creerDossier(etat().courant.dossier);
}

QString nomCompte() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString refusDossierClasse(const QString& dossier) {
    creerDossier(dossier);
    const QFileInfo fi(dossier);
    const QString qui = QStringLiteral("le compte « %1 »").arg(nomCompte());
    if (!fi.exists())
        return QStringLiteral("Le dossier de la classe « %1 » n'existe pas et %2 ne peut pas "
                              "le créer.")
            .arg(QDir::toNativeSeparators(dossier), qui);
    if (!fi.isDir())
        return QStringLiteral("« %1 » n'est pas un dossier : il ne peut pas recevoir la classe.")
            .arg(QDir::toNativeSeparators(dossier));
    // access() answers for this account, with its groups, as a write would.
    if (::access(QFile::encodeName(dossier).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("Le dossier de la classe « %1 » ne peut pas être modifié par %2.")
            .arg(QDir::toNativeSeparators(dossier), qui);
    return {};
}

QString CheminComplet(const QString& chemin) {
    if (chemin.startsWith(QLatin1String("\\\\")) || chemin.startsWith('/') ||
        chemin.mid(1, 2) == QLatin1String(":\\"))
        return chemin;
    return dossierProgramme() + "/" + chemin;
}

} // namespace tv
