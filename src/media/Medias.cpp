/*
 * Unpacks the program's built-in media from Qt resources into the program folder, and plays
 * sounds. The catalogue lists 70 digit animations (7 styles by 10 digits) plus 12 other files.
 * ExtraireMedias writes each one through ecrireMedia and then records Propriété/CheckExtract, so
 * later starts skip the work. Sounds go to sortieSon: the installed output when one is set, else
 * one shared LecteurSon.
 */
#include "Medias.h"

#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/DossierClasse.h"
#include "platform/LecteurSon.h"
#include "platform/Reecriture.h"
#include "platform/Reglages.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>

namespace tv {

namespace {

constexpr const char* Ressources = ":/medias/";

Media media(const QString& fichier) {
    // The resource path under ":/medias/", then the same name relative to the program folder.
    return {QString::fromLatin1(Ressources) + fichier, fichier};
}

QList<Media> faireCatalogue() {
    QList<Media> c;
    for (int j = 0; j <= 6; ++j)
        for (int i = 0; i <= 9; ++i)
            c << media(QStringLiteral("myAnimation/Anim%1/%2.gif").arg(j).arg(i));
    for (const char* nom :
         {"myAnimation/instit1.gif", "myAnimation/instit2.gif", "bonjour.mp3", "bravo.mp3",
          "cgagne.mp3", "incorrect.mp3", "son1.wav", "son2.wav", "Signature.mid",
          "myAnimation/Login1.gif", "myAnimation/Login2.gif", "myAnimation/Login3.gif"})
        c << media(QString::fromLatin1(nom));
    return c;
}

// Writes one medium; false when the resource cannot be read or the target
// cannot be written (the target is then left as it was).
bool ecrireMedia(const Media& m, const QDir& programme) {
    QFile source(m.ressource);
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QByteArray octets = source.readAll();
    const QString cible = programme.filePath(m.fichier);
    // Another account of a shared folder wrote it already: left as it is, so
    // that its owner stays the same.
    if (QFile present(cible); present.size() == octets.size() &&
                              present.open(QIODevice::ReadOnly) && present.readAll() == octets)
        return true;
    // Subfolders such as myAnimation/Anim3 must exist before the rewrite.
    creerChemin(QFileInfo(cible).path());
    return reecrireFichier(cible, octets);
}

SortieSon* sortieInstallee = nullptr;

} // namespace

const QList<Media>& CatalogueMedias() {
    static const QList<Media> catalogue = faireCatalogue();
    return catalogue;
}

void ExtraireMedias(QProgressBar* barre) {
    if (Reglages::lireNombre(QStringLiteral("Propriété"), QStringLiteral("CheckExtract")) > 0)
        return;
    const QList<Media>& catalogue = CatalogueMedias();
    // Raises the maximum to the catalogue's 82 media but keeps a larger one the caller set.
    if (barre && barre->maximum() < catalogue.size()) barre->setMaximum(int(catalogue.size()));
    const QDir programme(dossierProgramme());
    for (const Media& m : catalogue) {
        // A medium that fails does not stop the loop, and CheckExtract is still recorded after it.
        ecrireMedia(m, programme);
        if (barre) {
            // a bar never set yet reads minimum - 1
            const int valeur = qMax(barre->value(), barre->minimum());
            barre->setValue(qMin(valeur + 1, barre->maximum()));
            barre->repaint();
        }
    }
    Reglages::ecrire(QStringLiteral("Propriété"), QStringLiteral("CheckExtract"),
                     QStringLiteral("1"));
}

QString dossierSons() {
    return Reglages::lire(QStringLiteral("Fichier"), QStringLiteral("Son"), dossierProgramme(),
                          QStringLiteral("Configuration"));
}

SortieSon& sortieSon() {
    if (sortieInstallee) return *sortieInstallee;
    static LecteurSon lecteur;
    return lecteur;
}

void installerSortieSon(SortieSon* s) {
    sortieInstallee = s;
}

void JouerSon(Etat& etat, const QString& fichier) {
    // ModeSon 0 means sound is off: nothing plays and there is no wait.
    if (etat.ModeSon == 0) return;
    QString dossier = dossierSons();
    // A folder that already ends in either separator, or an empty folder, is joined to the name as
    // it is.
    if (!dossier.isEmpty() && !dossier.endsWith('/') && !dossier.endsWith('\\')) dossier += '/';
    sortieSon().jouer(dossier + fichier);
    Attente(100);
}

} // namespace tv
