/*
 * Lists the starter files embedded in the Qt resource FiguresDepart and copies them once into the
 * program folder. Files under "bibliotheque/" land in the folder itself, without that prefix.
 */
#include "FiguresDepart.h"

#include "platform/Dossier.h"
#include "platform/Reecriture.h"
#include "platform/Reglages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

// Q_INIT_RESOURCE must be used outside any namespace, so it sits in this file-scope function.
static void initialiserRessources() {
    Q_INIT_RESOURCE(FiguresDepart);
}

namespace tv {

namespace {
const QString Racine = QStringLiteral(":/geometrie/");
const QString Bibliotheque = QStringLiteral("bibliotheque/");
} // namespace

QStringList FiguresDepart() {
    initialiserRessources();
    QStringList l{QStringLiteral("Geometrie.exs")};
    QDirIterator it(Racine + Bibliotheque, {QStringLiteral("*.sym")}, QDir::Files);
    QStringList sym;
    while (it.hasNext())
        sym << it.next().mid(Racine.size());
    sym.sort();
    return l + sym;
}

int ExtraireFiguresDepart() {
    const QString section = QStringLiteral("Propriété");
    const QString cle = QStringLiteral("CheckGeometrie");
    // Any positive setting means the copy was already done.
    if (Reglages::lireNombre(section, cle) > 0) return 0;
    const QDir programme(dossierProgramme());
    int ecrits = 0;
    for (const QString& f : FiguresDepart()) {
        // The library lives in the program folder itself.
        const QString cible =
            programme.filePath(f.startsWith(Bibliotheque) ? f.mid(Bibliotheque.size()) : f);
        if (QFileInfo::exists(cible)) continue;
        QFile source(Racine + f);
        if (!source.open(QIODevice::ReadOnly)) continue;
        const QByteArray octets = source.readAll();
        if (reecrireFichier(cible, octets)) ++ecrits;
    }
    // The flag is stored even when some files failed to copy, so those files are not tried again.
    Reglages::ecrire(section, cle, QStringLiteral("1"));
    return ecrits;
}

} // namespace tv
