#include "Photos.h"

#include "platform/Champs.h"
#include "platform/Dossier.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>

namespace tv {

namespace {

constexpr int LargeurChampPhoto = 128;

QImage& cropGarde() {
    static QImage image;
    return image;
}

QClipboard* pressePapiers() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

bool tientEnWindows1252(QChar c) {
    const QString s(c);
    return champs::depuisWindows1252(champs::versWindows1252(s)) == s;
}

} // namespace

QString DossierTrombino() {
    const QString d = dossierProgramme() + "/Trombino";
    QDir().mkpath(d);
    return d;
}

QString NomFichierPhoto(const QString& nom) {
    static const QString interdits = QStringLiteral("/\\:*?\"<>|");
    QString r;
    for (const QChar c : nom.trimmed().toLower()) {
        if (c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            continue;
        if (interdits.contains(c) || !tientEnWindows1252(c))
            r += '_';
        else
            r += c;
    }
    // No parent-folder step, no hidden file, no name ending in a dot or blank.
    while (r.contains(QLatin1String("..")))
        r.replace(QLatin1String(".."), QLatin1String("."));
    while (r.startsWith('.') || r.startsWith(' '))
        r.remove(0, 1);
    while (r.endsWith('.') || r.endsWith(' '))
        r.chop(1);
    return r.isEmpty() ? QStringLiteral("eleve") : r;
}

QString PhotoParDefaut(const QString& nom) {
    const QString fichier = NomFichierPhoto(nom) + ".bmp";
    const QString complet = DossierTrombino() + "/" + fichier;
    if (champs::versWindows1252(complet).size() <= LargeurChampPhoto) return complet;
    return "Trombino/" + fichier;
}

QString CheminPhoto(const QString& photo) {
    const QString p = photo.trimmed();
    return p.isEmpty() ? QString() : CheminComplet(p);
}

QImage ChargerImage(const QString& chemin) {
    if (chemin.trimmed().isEmpty() || !QFileInfo(chemin).isFile()) return {};
    QImageReader lecteur(chemin);
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAutoTransform(true);
    return lecteur.read();
}

bool SauverImageBmp(const QImage& image, const QString& chemin) {
    if (image.isNull() || chemin.trimmed().isEmpty()) return false;
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!image.convertToFormat(QImage::Format_RGB32).save(&f, "BMP")) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

void DeposerPhoto(const QImage& image) {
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
