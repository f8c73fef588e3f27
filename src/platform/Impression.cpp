/*
 * Printing goes through a replaceable service: an installed pointer, when set, takes the place of
 * the Qt preview implementation. Both implementations hand a DessinDocument a printer set up by
 * preparerImprimante. The scripted one records titles and may write each document to a numbered
 * PDF through ecrirePdf. ecrirePdf draws into a temporary file in the target's folder, then
 * renames it into place with the permissions it chose.
 */
#include "Impression.h"

#include "Droits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace tv {

// A function-local static, so the pointer is zero-initialised before any use, whatever the order
// of static initialisation across files.
static Impression*& installee() {
    static Impression* i = nullptr;
    return i;
}

Impression& Impression::service() {
    static ImpressionQt qt;
    // The Qt implementation is built on the first call and is used whenever nothing is installed.
    return installee() ? *installee() : qt;
}

void Impression::installer(Impression* i) {
    installee() = i;
}

void preparerImprimante(QPrinter& imprimante, const QString& titre, bool paysage) {
    QPageSize taille(QPageSize::A4);
    // Only a native printer looks at the system default's paper; a PDF printer stays on A4
    // whatever the machine.
    if (imprimante.outputFormat() == QPrinter::NativeFormat) {
        const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
        if (!defaut.isNull() && defaut.defaultPageSize().isValid())
            taille = defaut.defaultPageSize();
    }
    imprimante.setPageSize(taille);
    imprimante.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    imprimante.setFullPage(true);
    imprimante.setDocName(titre);
    imprimante.setCreator(QStringLiteral("Trivolande"));
}

double pixelsParMm(const QPrinter& imprimante) {
    // Resolution is in dots per inch and an inch is 25.4 mm, so 1200 dpi gives about 47.2 device
    // pixels per millimetre.
    return imprimante.resolution() / 25.4;
}

bool ImpressionQt::imprimer(QWidget* parent, const QString& titre, const DessinDocument& dessin,
                            bool paysage) {
    QPrinter imprimante(QPrinter::HighResolution);
    preparerImprimante(imprimante, titre, paysage);
    QPrintPreviewDialog apercu(&imprimante, parent);
    apercu.setWindowTitle(QStringLiteral("Aperçu avant impression : ") + titre);
    apercu.setObjectName(QStringLiteral("Apercu"));
    // The preview may ask for the pages more than once; what dessin returns is ignored on this
    // path.
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* p) { dessin(*p); });
    // Its print button opens the system's print dialog and prints.
    return apercu.exec() == QDialog::Accepted;
}

bool ImpressionScriptee::imprimer(QWidget*, const QString& titre, const DessinDocument& dessin,
                                  bool paysage) {
    titres << titre;
    if (!dossierPdf.isEmpty()) {
        // The number counts the titles recorded so far, this one included: the third request
        // writes 3.pdf even when an earlier PDF failed.
        const QString f = QDir(dossierPdf).filePath(QString::number(titres.size()) + ".pdf");
        if (ecrirePdf(f, titre, dessin, paysage)) fichiers << f;
    }
    return reponse;
}

bool ecrirePdf(const QString& chemin, const QString& titre, const DessinDocument& dessin,
               bool paysage) {
    const QFileInfo cible(chemin);
    QString provisoire;
    {
        // Created in the target's own folder, so the final rename stays on one file system;
        // leaving the block closes the file, and autoRemove off keeps it for the printer.
        QTemporaryFile t(cible.absoluteDir().filePath(QStringLiteral(".pdf-XXXXXX")));
        t.setAutoRemove(false);
        if (!t.open()) return false;
        provisoire = t.fileName();
    }
    bool ok = false;
    {
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(provisoire);
        preparerImprimante(imprimante, titre, paysage);
        ok = dessin(imprimante);
    } // the file is complete once the printer is gone
    // An empty output counts as a failure even when dessin returned true.
    ok = ok && QFileInfo(provisoire).size() > 0;
    if (ok) {
        // The temporary file is private (0600); the document gets the rights of
        // the file it replaces, or those of any new file of this account (its
        // umask), then what a shared folder gives.
        const QByteArray tmp = QFile::encodeName(provisoire);
        const QByteArray fin = QFile::encodeName(chemin);
        struct stat ancien {};
        mode_t droits = 0;
        if (::stat(fin.constData(), &ancien) == 0) {
            droits = ancien.st_mode & 07777;
        } else {
            // The umask can only be read by setting it, so it is set to 0 and put back at once.
            const mode_t masque = ::umask(0);
            ::umask(masque);
            droits = 0666 & ~masque;
        }
        ::chmod(tmp.constData(), droits);
        // The old file is removed first because QFile::rename does not overwrite an existing
        // target.
        QFile::remove(chemin);
        ok = QFile::rename(provisoire, chemin);
        if (ok) suivreDroitsDossier(chemin);
    }
    // On every failure path the temporary file is removed, so nothing stays beside the target.
    if (!ok) QFile::remove(provisoire);
    return ok;
}

} // namespace tv
