#include "Impression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace tv {

static Impression*& installee() {
    static Impression* i = nullptr;
    return i;
}

Impression& Impression::service() {
    static ImpressionQt qt;
    return installee() ? *installee() : qt;
}

void Impression::installer(Impression* i) {
    installee() = i;
}

void preparerImprimante(QPrinter& imprimante, const QString& titre, bool paysage) {
    QPageSize taille(QPageSize::A4);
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
    return imprimante.resolution() / 25.4;
}

bool ImpressionQt::imprimer(QWidget* parent, const QString& titre, const DessinDocument& dessin,
                            bool paysage) {
    QPrinter imprimante(QPrinter::HighResolution);
    preparerImprimante(imprimante, titre, paysage);
    QPrintPreviewDialog apercu(&imprimante, parent);
    apercu.setWindowTitle(QStringLiteral("Aperçu avant impression : ") + titre);
    apercu.setObjectName(QStringLiteral("Apercu"));
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* p) { dessin(*p); });
    // Its print button opens the system's print dialog and prints.
    return apercu.exec() == QDialog::Accepted;
}

bool ImpressionScriptee::imprimer(QWidget*, const QString& titre, const DessinDocument& dessin,
                                  bool paysage) {
    titres << titre;
    if (!dossierPdf.isEmpty()) {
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
    ok = ok && QFileInfo(provisoire).size() > 0;
    if (ok) {
        QFile::remove(chemin);
        ok = QFile::rename(provisoire, chemin);
    }
    if (!ok) QFile::remove(provisoire);
    return ok;
}

} // namespace tv
