#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace tv {

// Draws a whole document on a printer, one page after the other (the drawing
// calls QPrinter::newPage between pages). False when it could not start.
using DessinDocument = std::function<bool(QPrinter&)>;

// Printing goes through this service: the program shows the print preview,
// whose print button leads to the system's print dialog; tests install
// ImpressionScriptee, which records what was asked and opens nothing.
class Impression {
public:
    virtual ~Impression() = default;
    // The preview of `titre` (on a landscape sheet when `paysage`); true when
    // the document was sent to a printer.
    virtual bool imprimer(QWidget* parent, const QString& titre, const DessinDocument& dessin,
                          bool paysage = false) = 0;

    static Impression& service();
    // Installs `i` (not owned); nullptr puts the Qt one back.
    static void installer(Impression* i);
};

class ImpressionQt : public Impression {
public:
    bool imprimer(QWidget* parent, const QString& titre, const DessinDocument& dessin,
                  bool paysage) override;
};

// For tests: records each title; when `dossierPdf` is set, the document is drawn
// into a PDF file there ("<n>.pdf", n counting from 1), as a printer would get it.
class ImpressionScriptee : public Impression {
public:
    QStringList titres;
    QStringList fichiers;
    QString dossierPdf;
    bool reponse = true; // what the preview answers: printed or closed

    ImpressionScriptee() { installer(this); }
    ~ImpressionScriptee() override { installer(nullptr); }
    bool imprimer(QWidget* parent, const QString& titre, const DessinDocument& dessin,
                  bool paysage) override;
};

// A printer set for a document: portrait (or landscape), the paper size of the system's
// default printer when it names one, A4 otherwise; the whole sheet is the
// drawing area (the document keeps its own margins).
void preparerImprimante(QPrinter& imprimante, const QString& titre, bool paysage = false);

// Writes the document as a PDF file (text kept as text), through a temporary
// file moved into place. False, with no file left behind, when it fails.
bool ecrirePdf(const QString& chemin, const QString& titre, const DessinDocument& dessin,
               bool paysage = false);

// Millimetres to the printer's device pixels.
double pixelsParMm(const QPrinter& imprimante);

} // namespace tv
