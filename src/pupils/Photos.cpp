/*
 * Manages pupil photo files and the handing over of a cropped photo. NomFichierPhoto derives file
 * names from a surname reduced to ASCII. Stored paths are compared through a case-folded full-path
 * key, which lets PhotoLibre find a name no other record uses. Pictures are read by their content
 * and written as BMP through an in-memory buffer. A single kept image backs up the system
 * clipboard during the crop hand-over.
 */
#include "Photos.h"

#include "platform/Champs.h"
#include "platform/Dossier.h"
#include "platform/DossierClasse.h"
#include "platform/GardeFichiers.h"
#include "platform/Reecriture.h"
#include "pupils/model/FichierEleves.h"
#include "pupils/model/TexteEleve.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSet>

namespace tv {

namespace {

QImage& cropGarde() {
    static QImage image;
    return image;
}

QClipboard* pressePapiers() {
    // Null when the running application has no GUI; the crop functions then rely on the kept image
    // alone.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

// A lower-case letter of a surname in plain ASCII ("é" gives "e", "ß" "ss"):
// the photo file names that the program makes read the same everywhere, the
// pupil list's photo included. Empty when there is none.
QString lettreAscii(QChar c) {
    if (c.unicode() < 128) return QString(c);
    switch (c.unicode()) {
    case u'ß':
        return QStringLiteral("ss");
    case u'æ':
        return QStringLiteral("ae");
    case u'œ':
        return QStringLiteral("oe");
    case u'ø':
        return QStringLiteral("o");
    case u'ð':
        return QStringLiteral("d");
    case u'þ':
        return QStringLiteral("th");
    default:
        break;
    }
    QString r;
    // Compatibility decomposition splits "é" into "e" plus a combining accent, and only the ASCII
    // parts are kept; a character with no ASCII part gives an empty string.
    for (const QChar d : QString(c).normalized(QString::NormalizationForm_KD))
        if (d.unicode() < 128) r += d;
    return r;
}

} // namespace

QString DossierTrombino() {
    const QString d = dossierProgramme() + "/Trombino";
    creerChemin(d);
    return d;
}

QString NomFichierPhoto(const QString& nom) {
    static const QString interdits = QStringLiteral("/\\:*?\"<>|");
    QString r;
    // Letters with no ASCII form, and path separators or wildcard characters, each become one "_".
    for (const QChar c : VersWindows1252(nom.trimmed()).proche.toLower()) {
        if (c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            continue;
        const QString a = lettreAscii(c);
        if (a.isEmpty() || interdits.contains(a))
            r += '_';
        else
            r += a;
    }
    // No parent-folder step, no hidden file, no name ending in a dot or blank.
    while (r.contains(QLatin1String("..")))
        r.replace(QLatin1String(".."), QLatin1String("."));
    // Example: "...x" collapses to "..x" and then ".x" in the loop above, and this strip leaves
    // "x".
    while (r.startsWith('.') || r.startsWith(' '))
        r.remove(0, 1);
    while (r.endsWith('.') || r.endsWith(' '))
        r.chop(1);
    return r.isEmpty() ? QStringLiteral("eleve") : r;
}

QString PhotoParDefaut(const QString& nom) {
    DossierTrombino();
    return "Trombino/" + NomFichierPhoto(nom) + ".bmp";
}

namespace {
// The file a stored path names, as a key that compares equal for one file.
QString clePhoto(const QString& photo) {
    QString p = photo.trimmed();
    // A blank path gives an empty key, and MemePhoto never matches an empty key, so two blank
    // paths never count as one photo.
    if (p.isEmpty()) return {};
    p.replace('\\', '/');
    return QDir::cleanPath(CheminComplet(p)).toCaseFolded();
}
} // namespace

bool MemePhoto(const QString& a, const QString& b) {
    const QString ca = clePhoto(a);
    return !ca.isEmpty() && ca == clePhoto(b);
}

QString PhotoLibre(Etat& etat, const QString& nom, int sauf) {
    const QStringList autres = PhotosDesEleves(etat, sauf);
    QSet<QString> prises;
    for (const QString& p : autres)
        prises.insert(clePhoto(p));
    QString propre;
    // Records are numbered from 1; the pupil's own current photo is looked up by that number in
    // the full list.
    if (sauf >= 1) {
        const QStringList toutes = PhotosDesEleves(etat);
        if (sauf <= toutes.size()) propre = clePhoto(toutes[sauf - 1]);
    }
    const QString base = "Trombino/" + NomFichierPhoto(nom);
    QStringList candidats;
    // One more name than there are other pupils: one of them is always free.
    for (qsizetype i = 1; i <= autres.size() + 1; ++i) {
        const QString c = base + (i == 1 ? QString() : QString::number(i)) + ".bmp";
        if (prises.contains(clePhoto(c))) continue;
        // The pupil's own file wins over any earlier free name: with "lea.bmp" free and the pupil
        // already on "lea2.bmp", "lea2.bmp" is returned.
        if (!propre.isEmpty() && clePhoto(c) == propre) return c;
        candidats << c;
    }
    DossierTrombino();
    return candidats.first();
}

QString CheminAStocker(const QString& chemin) {
    const QString p = chemin.trimmed();
    if (!p.startsWith('/')) return p;
    const QString dossier = QDir::cleanPath(dossierProgramme()) + "/";
    const QString propre = QDir::cleanPath(p);
    if (propre.startsWith(dossier)) return propre.mid(dossier.size());
    // The same folder reached through a link.
    const QString reelDossier = QFileInfo(dossierProgramme()).canonicalFilePath() + "/";
    const QString reel = QFileInfo(propre).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not resolve, leaving only "/". The size
    // test keeps that from matching every path.
    if (reelDossier.size() > 1 && reel.startsWith(reelDossier)) return reel.mid(reelDossier.size());
    return p;
}

QString CheminPhoto(const QString& photo) {
    const QString p = photo.trimmed();
    return p.isEmpty() ? QString() : CheminComplet(p);
}

QImage ChargerImage(const QString& chemin) {
    if (chemin.trimmed().isEmpty() || !QFileInfo(chemin).isFile()) return {};
    QImageReader lecteur(chemin);
    // The format is taken from the bytes, not the extension, and auto-transform applies the
    // orientation stored in the file.
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAutoTransform(true);
    return lecteur.read();
}

bool SauverImageBmp(const QImage& image, const QString& chemin) {
    if (image.isNull() || chemin.trimmed().isEmpty()) return false;
    // A picture never replaces a file of another kind of the program.
    if (!refusEcriture(GenreFichier::Photo, chemin, {}).isEmpty()) return false;
    creerChemin(QFileInfo(chemin).absolutePath());
    QByteArray octets;
    QBuffer tampon(&octets);
    // Encoding into memory first means a failed encode leaves the file on disk untouched;
    // converting to RGB32 drops any alpha channel before saving.
    if (!tampon.open(QIODevice::WriteOnly) ||
        !image.convertToFormat(QImage::Format_RGB32).save(&tampon, "BMP"))
        return false;
    return reecrireFichier(chemin, octets);
}

void DeposerPhoto(const QImage& image) {
    // The kept copy is set before the clipboard, so PhotoDeposee still finds the crop when the
    // clipboard cannot hold it.
    cropGarde() = image;
    if (QClipboard* c = pressePapiers()) c->setImage(image);
}

QImage PhotoDeposee() {
    if (QClipboard* c = pressePapiers()) {
        const QImage i = c->image();
        if (!i.isNull()) return i;
    }
    return cropGarde();
}

void ViderPressePapiers() {
    cropGarde() = QImage();
    if (QClipboard* c = pressePapiers()) c->clear();
}

} // namespace tv
