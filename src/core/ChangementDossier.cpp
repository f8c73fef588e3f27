/*
 * Checks a folder offered as the new class folder, and copies a class into an empty one.
 * examinerDossier compares canonical paths, refuses the folder in use and anything inside it,
 * defers to refusDossierClasse, and then sorts the folder by whether it holds Eleves.dat or any
 * entry at all. copierClasse lists the source recursively, makes the folders, copies the files and
 * reads every copy back. On any failure it removes what it made, newest first.
 */
#include "ChangementDossier.h"

#include "core/FicheEleve.h"
#include "platform/DossierClasse.h"
#include "platform/Droits.h"
#include "platform/FichierEnreg.h"
#include "platform/Reecriture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tv {

namespace {

// Hidden and system entries count, so a folder holding only hidden files is not empty; "." and
// ".." are skipped.
constexpr QDir::Filters Tout =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool estDans(const QString& enfant, const QString& parent) {
    // The added "/" keeps "/a/bc" from counting as inside "/a/b".
    return enfant == parent || enfant.startsWith(parent + QLatin1Char('/'));
}

QString canonique(const QString& d) {
    // canonicalFilePath is empty for a path that does not exist; the cleaned absolute path then
    // lets two spellings of a missing folder still compare equal.
    const QString c = QFileInfo(d).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(d).absolutePath()) : c;
}

// The class's entries, relative to `racine`, folders before what they hold,
// in name order; false (with `erreur`) for an entry that cannot be copied.
bool lister(const QString& racine, const QString& relatif, QStringList& dossiers,
            QStringList& fichiers, QString* erreur) {
    const QDir d(relatif.isEmpty() ? racine : racine + QLatin1Char('/') + relatif);
    const QFileInfoList entrees = d.entryInfoList(Tout, QDir::Name);
    for (const QFileInfo& e : entrees) {
        const QString nom = relatif.isEmpty() ? e.fileName() : relatif + '/' + e.fileName();
        // A real folder is named before the recursion lists its content, so it exists before
        // anything is made inside it.
        if (e.isDir() && !e.isSymLink()) {
            dossiers << nom;
            if (!lister(racine, nom, dossiers, fichiers, erreur)) return false;
        } else if (e.isDir()) {
            if (erreur)
                *erreur = QStringLiteral("« %1 » est un lien vers un dossier : il n'est pas "
                                         "copié avec la classe.")
                              .arg(nom);
            return false;
        } else if (!e.fileName().endsWith(QLatin1String(".lock"))) {
            fichiers << nom; // a link to a file is copied as the file it leads to
        }
    }
    return true;
}

bool memesOctets(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    // Files of different sizes differ without being read.
    if (fa.size() != fb.size()) return false;
    constexpr qint64 Bloc = 1 << 20;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(Bloc), y = fb.read(Bloc);
        // An empty read before the end means the read failed, and that counts as a difference.
        if (x.isEmpty() || x != y) return false;
    }
    return fb.atEnd();
}

} // namespace

ExamenDossier examinerDossier(const QString& dossier, const QString& actuel) {
    ExamenDossier r;
    const QString lui = canonique(dossier), courant = canonique(actuel);
    const QString affiche = QDir::toNativeSeparators(dossier);
    // The paths are compared in canonical form, so a link or a relative path to the folder in use
    // is caught here.
    if (lui == courant) {
        r.genre = ExamenDossier::MemeDossier;
        r.raison = QStringLiteral("« %1 » est déjà le dossier de la classe.").arg(affiche);
        return r;
    }
    // The genre stays Impossible, and so does the refusal below.
    if (estDans(lui, courant)) {
        r.raison = QStringLiteral("Le dossier « %1 » est à l'intérieur du dossier de la classe : "
                                  "choisissez un dossier en dehors de celui-ci.")
                       .arg(affiche);
        return r;
    }
    if (const QString refus = refusDossierClasse(dossier); !refus.isEmpty()) {
        r.raison = refus;
        return r;
    }
    const QString eleves = QDir(dossier).filePath(QStringLiteral("Eleves.dat"));
    if (QFileInfo(eleves).isFile()) {
        r.genre = ExamenDossier::Classe;
        // The pupil count is the number of records of FicheEleve::Taille bytes in the file.
        r.eleves = FichierEnreg(eleves, FicheEleve::Taille).nombre();
        return r;
    }
    // Any entry, hidden ones included, makes a folder without Eleves.dat unusable.
    if (!QDir(dossier).entryList(Tout).isEmpty()) {
        r.genre = ExamenDossier::Autre;
        r.raison = QStringLiteral("Le dossier « %1 » n'est pas vide et ne contient pas de classe "
                                  "(pas de fichier « Eleves.dat ») : choisissez un dossier vide "
                                  "ou le dossier d'une classe.")
                       .arg(affiche);
        return r;
    }
    r.genre = ExamenDossier::Vide;
    return r;
}

bool copierClasse(const QString& source, const QString& cible, QString* erreur,
                  QStringList* copies) {
    QString pourquoi;
    QStringList dossiers, fichiers, faits; // `faits`: what was made in `cible`, in order
    const QDir vers(cible);
    // Each failure path returns through this lambda. Folders are removed with rmdir, which only
    // succeeds once the files inside them have gone first.
    auto echec = [&](const QString& texte) {
        // Undone in reverse order: files before the folders that hold them.
        for (auto it = faits.crbegin(); it != faits.crend(); ++it) {
            const QString p = vers.filePath(*it);
            if (QFileInfo(p).isDir() && !QFileInfo(p).isSymLink())
                QDir().rmdir(p);
            else
                QFile::remove(p);
        }
        if (erreur)
            *erreur = QStringLiteral("La classe n'a pas été copiée : %1 Le dossier de la classe "
                                     "reste « %2 », sans changement.")
                          .arg(texte, QDir::toNativeSeparators(source));
        return false;
    };
    // The target must already exist and be empty; nothing has been made yet, so the rollback
    // removes nothing.
    if (!QFileInfo(cible).isDir() || !vers.entryList(Tout).isEmpty())
        return echec(QStringLiteral("le dossier « %1 » n'est pas vide.")
                         .arg(QDir::toNativeSeparators(cible)));
    if (!lister(source, {}, dossiers, fichiers, &pourquoi)) return echec(pourquoi);

    for (const QString& d : dossiers) {
        if (!vers.mkdir(d))
            return echec(QStringLiteral("le dossier « %1 » n'a pas pu être créé.").arg(d));
        // A folder is recorded only after mkdir succeeds, so the rollback never removes a folder
        // it did not make.
        faits << d;
        suivreDroitsDossier(vers.filePath(d));
    }
    const QDir de(source);
    for (const QString& f : fichiers) {
        const QString depuis = de.filePath(f), copie = vers.filePath(f);
        // The file is recorded before the copy, so a partly written copy is removed on failure
        // too.
        faits << f;
        // A file whose link leads nowhere is no longer a file here and fails the copy.
        if (!QFileInfo(depuis).isFile() || !copierFichierSur(depuis, copie))
            return echec(QStringLiteral("le fichier « %1 » n'a pas pu être copié.").arg(f));
        // The copy keeps its date: the backups' captions show it.
        QFile c(copie);
        // The file is opened only to set its date; if it cannot be opened, the copy keeps today's
        // date and no error is raised.
        if (c.open(QIODevice::ReadWrite))
            c.setFileTime(QFileInfo(depuis).lastModified(), QFileDevice::FileModificationTime);
    }
    // The check before the class is used there: every file read back.
    for (const QString& f : fichiers)
        if (!memesOctets(de.filePath(f), vers.filePath(f)))
            return echec(QStringLiteral("la copie du fichier « %1 » n'est pas identique au "
                                        "fichier de la classe.")
                             .arg(f));
    // `copies` gets the paths relative to the class folder, in listing order.
    if (copies) *copies = fichiers;
    return true;
}

} // namespace tv
