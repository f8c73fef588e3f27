#include "GardeFichiers.h"

#include "Dossier.h"
#include "Reglages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSettings>

#include <filesystem>

namespace tv {

namespace {

namespace fs = std::filesystem;

fs::path versChemin(const QString& chemin) {
    return fs::path(QFile::encodeName(chemin).toStdString());
}

QString depuisChemin(const fs::path& p) {
    return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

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

struct Protege {
    GenreFichier genre;
    QString chemin; // as stored
    const char* description;
};

const char* const FichierEleves = "le fichier des élèves";
const char* const SauvegardeEleves = "une sauvegarde du fichier des élèves";
const char* const TravailEleves = "le fichier de travail du fichier des élèves";
const char* const SerieExercices = "une série d'exercices";
const char* const TravailSeries = "un fichier de travail des séries d'exercices";
const char* const Enregistrement = "un enregistrement de séance";
const char* const ReglagesProgramme = "un fichier de réglages du programme";
const char* const Programme = "le programme lui-même";

// The program's files by name. `reglages`: with the settings files, whose
// names cost a look into the store.
QList<Protege> proteges(const FichiersProgramme& f, bool reglages) {
    QList<Protege> r{
        {GenreFichier::Eleves, QStringLiteral("Eleves.dat"), FichierEleves},
        {GenreFichier::Eleves, QStringLiteral("InitEleves.bak"), SauvegardeEleves},
        {GenreFichier::Eleves, QStringLiteral("Eleves.bak"), SauvegardeEleves},
        {GenreFichier::Eleves, QStringLiteral("myEleve.tmp"), TravailEleves},
        {GenreFichier::Liste, QStringLiteral("operations.csv"), "la liste d'opérations standard"},
        {GenreFichier::Serie, QStringLiteral("Geometrie.exs"), SerieExercices},
        {GenreFichier::Serie, QStringLiteral("myForm.tmp"), TravailSeries},
        {GenreFichier::Serie, QStringLiteral("TempForm.tmp"), TravailSeries},
    };
    if (!f.eleves.trimmed().isEmpty()) r.append({GenreFichier::Eleves, f.eleves, FichierEleves});
    if (!f.serie.trimmed().isEmpty()) r.append({GenreFichier::Serie, f.serie, SerieExercices});
    if (reglages)
        for (const char* application : {Reglages::Application, "Configuration"})
            r.append({GenreFichier::Reglages,
                      QSettings(QSettings::IniFormat, QSettings::UserScope,
                                QString::fromLatin1(Reglages::Application),
                                QString::fromLatin1(application))
                          .fileName(),
                      ReglagesProgramme});
    if (QCoreApplication::instance())
        r.append({GenreFichier::Programme, QCoreApplication::applicationFilePath(), Programme});
    return r;
}

struct Extension {
    const char* extension;
    GenreFichier genre;
    const char* description;
};
const Extension Extensions[] = {
    {"csv", GenreFichier::Liste, "une liste d'opérations"},
    {"exs", GenreFichier::Serie, SerieExercices},
    {"sym", GenreFichier::Figure, "un fichier de dessin"},
    {"des", GenreFichier::Figure, "un fichier de dessin"},
    {"mag", GenreFichier::Enregistrement, Enregistrement},
    {"hist", GenreFichier::Eleves, "l'historique de la classe"},
    {"txt", GenreFichier::Export, "un fichier de résultats exportés"},
    {"exp", GenreFichier::Export, "un fichier de résultats exportés"},
    {"bmp", GenreFichier::Photo, "une image"},
    {"jpg", GenreFichier::Photo, "une image"},
    {"jpeg", GenreFichier::Photo, "une image"},
    {"gif", GenreFichier::Photo, "une image"},
    {"png", GenreFichier::Photo, "une image"},
};

// Whether a text file reads as an operations list: every line (of the first
// hundred, blank ones aside) "nom;valeur1;valeur2..." with two numbers. A table
// of marks exported with ";" has names or marks with a comma in those places.
bool ressembleAUneListe(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray debut = f.read(64 * 1024);
    if (debut.contains('\0')) return false;
    int lignes = 0;
    for (const QByteArray& brute : debut.split('\n')) {
        const QByteArray ligne = brute.trimmed();
        if (ligne.isEmpty()) continue;
        if (++lignes > 100) break;
        const QList<QByteArray> champs = ligne.split(';');
        if (champs.size() < 3) return false;
        for (int i = 1; i <= 2; ++i) {
            const QByteArray v = champs[i].trimmed();
            if (v.isEmpty()) return false;
            for (char ch : v)
                if ((ch < '0' || ch > '9') && ch != ' ') return false;
        }
    }
    return lignes > 0;
}

// Whether a text file starts as the marks export does: "Nom", a separator,
// "Prénom" (in Windows-1252 or UTF-8).
bool ressembleAUnExport(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray ligne = f.readLine(4096);
    return ligne.startsWith("Nom") && ligne.size() > 3 &&
           (ligne.mid(4).startsWith("Pr\xe9nom") || ligne.mid(4).startsWith("Prénom"));
}

struct Classement {
    GenreFichier genre = GenreFichier::Autre;
    const char* description = "";
    QString cible; // the resolved path
};

Classement classer(const QString& chemin, const FichiersProgramme& fichiers) {
    Classement c;
    const fs::path cible = resoudre(chemin);
    c.cible = depuisChemin(cible);
    std::error_code ec;
    if (fs::is_directory(cible, ec)) {
        c.genre = GenreFichier::Dossier;
        c.description = "un dossier";
        return c;
    }
    const QString extension = QFileInfo(c.cible).suffix();
    // Another name of the same file (a hard link) is only possible when the file
    // has more than one.
    const bool plusieursNoms = fs::exists(cible, ec) && fs::hard_link_count(cible, ec) > 1;
    // The settings store is only looked up for a name that could be one of its
    // files, or for a file with other names: every recording step comes here.
    const bool reglages =
        plusieursNoms || extension.compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0;

    // The program folder is resolved once; a file named in it is resolved on its
    // own only when it is a link.
    const QString dossier = dossierProgramme();
    const fs::path dossierResolu = resoudre(dossier);
    auto estLui = [&](const QString& chemin) {
        const QFileInfo fi(CheminComplet(chemin));
        fs::path p;
        if (fi.path() == dossier) {
            p = dossierResolu / versChemin(fi.fileName());
            if (fs::is_symlink(fs::symlink_status(p, ec))) p = resoudre(depuisChemin(p));
        } else {
            p = resoudre(fi.filePath());
        }
        return c.cible.compare(depuisChemin(p), Qt::CaseInsensitive) == 0 ||
               (plusieursNoms && fs::exists(p, ec) && fs::equivalent(cible, p, ec));
    };
    for (const Protege& protege : proteges(fichiers, reglages))
        if (estLui(protege.chemin)) {
            c.genre = protege.genre;
            c.description = protege.description;
            return c;
        }
    // A file that does not exist yet, or an empty one, holds nothing to lose:
    // any name may be written. An existing file is judged by what it holds.
    const bool plein = fs::is_regular_file(cible, ec) && fs::file_size(cible, ec) > 0 && !ec;
    for (const Extension& e : Extensions)
        if (plein && extension.compare(QLatin1String(e.extension), Qt::CaseInsensitive) == 0) {
            c.genre = e.genre;
            c.description = e.description;
            // Lists and exported marks are both text: what the file holds
            // decides, its extension when it reads as neither.
            if (e.genre == GenreFichier::Liste || e.genre == GenreFichier::Export) {
                if (ressembleAUneListe(c.cible)) {
                    c.genre = GenreFichier::Liste;
                    c.description = "une liste d'opérations";
                } else if (ressembleAUnExport(c.cible)) {
                    c.genre = GenreFichier::Export;
                    c.description = "un fichier de résultats exportés";
                }
            }
            return c;
        }
    // The recording file in use, whatever its name, when no other kind claims it.
    if (!fichiers.magneto.trimmed().isEmpty() && estLui(fichiers.magneto)) {
        c.genre = GenreFichier::Enregistrement;
        c.description = Enregistrement;
    }
    return c;
}

const char* ceQuiEstEcrit(GenreFichier genre) {
    switch (genre) {
    case GenreFichier::Liste:
        return "une liste d'opérations";
    case GenreFichier::Serie:
        return "une série d'exercices";
    case GenreFichier::Figure:
        return "un dessin";
    case GenreFichier::Export:
        return "des résultats exportés";
    case GenreFichier::Enregistrement:
        return "un enregistrement de séance";
    case GenreFichier::Photo:
        return "une image";
    case GenreFichier::Eleves:
        return "le fichier des élèves";
    default:
        return "un autre fichier";
    }
}

} // namespace

QString cheminResolu(const QString& chemin) {
    return depuisChemin(resoudre(chemin));
}

GenreFichier genreFichier(const QString& chemin, const FichiersProgramme& fichiers) {
    return classer(chemin, fichiers).genre;
}

QString natureFichier(const QString& chemin, const FichiersProgramme& fichiers) {
    return QString::fromUtf8(classer(chemin, fichiers).description);
}

QString refusEcriture(GenreFichier ecrit, const QString& chemin,
                      const FichiersProgramme& fichiers) {
    const Classement c = classer(chemin, fichiers);
    if (c.genre == GenreFichier::Autre || c.genre == ecrit) return {};
    const QString nom =
        QFileInfo(chemin).fileName().isEmpty() ? chemin : QFileInfo(chemin).fileName();
    const QString cible = QFileInfo(c.cible).fileName();
    const QString description = QString::fromUtf8(c.description);
    QString quoi;
    if (c.genre == GenreFichier::Dossier)
        quoi = QStringLiteral("Le chemin '") + nom + QStringLiteral("' désigne ") + description;
    else if (cible != nom && QFileInfo(chemin).isSymLink())
        quoi = QStringLiteral("Le fichier '") + nom + QStringLiteral("' est un lien vers '") +
               cible + QStringLiteral("', ") + description;
    else
        quoi = QStringLiteral("Le fichier '") + nom + QStringLiteral("' est ") + description;
    return quoi + QStringLiteral(" : on ne peut pas le remplacer par ") +
           QString::fromUtf8(ceQuiEstEcrit(ecrit)) + QStringLiteral(". Rien n'a été écrit.");
}

} // namespace tv
