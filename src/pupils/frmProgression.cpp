/*
 * Shows one pupil's marks as a chart and a table and prints or exports them to PDF behind the
 * teacher's password. The constructor computes the ProgressionNotes once from the record. It
 * builds the summary line, the chart and the table from that same data. Printing and export then
 * draw with the stored record and progression. Both go through EspaceMaitre::autoriser first and
 * share the title from titreDocument.
 */
#include "frmProgression.h"

#include "ImpressionFiche.h"
#include "core/EspaceMaitre.h"
#include "core/Etat.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Impression.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tv {

frmProgression::frmProgression(Etat& etat, const FicheEleve& fiche, QWidget* parent)
    : QWidget(parent), m_etat(etat), m_fiche(fiche), m_progression(progressionNotes(fiche)) {
    // Trimming once more drops the joining space when the first or last name is blank.
    const QString eleve = (fiche.Nom.trimmed() + ' ' + fiche.Prenom.trimmed()).trimmed();
    setObjectName(QStringLiteral("frmProgression"));
    setWindowTitle(QStringLiteral("Progression de ") + eleve);
    setAccessibleName(windowTitle());
    resize(760, 560);
    setMinimumSize(480, 360);

    Resume = new QLabel(this);
    Resume->setObjectName(QStringLiteral("Resume"));
    Resume->setWordWrap(true);
    QStringList resume;
    // One clause per series, e.g. a series with 3 points and average 12.5 gives "… : 3 notes,
    // moyenne 12,5". The French locale writes the decimal comma, and a single point takes "note".
    for (const SerieNotes& s : m_progression.series)
        resume << QStringLiteral("%1 : %2 %3, moyenne %4")
                      .arg(s.nom)
                      .arg(s.points.size())
                      .arg(s.points.size() > 1 ? QStringLiteral("notes") : QStringLiteral("note"))
                      .arg(QLocale(QLocale::French).toString(s.moyenne(), 'f', 1));
    // Clauses are joined with " ; " and end with a period. With no series the text says no result
    // was evaluated. When some marks were set aside, their sentence goes on a second line.
    Resume->setText((resume.isEmpty() ? QStringLiteral("Aucun résultat évalué.")
                                      : resume.join(QStringLiteral(" ; ")) + '.') +
                    (m_progression.ecartees > 0
                         ? QStringLiteral("\n") + m_progression.phraseEcartees()
                         : QString()));
    // The label's accessible name is its whole text, so a screen reader reads the summary itself.
    Resume->setAccessibleName(Resume->text());

    Graphique = new QChartView(graphiqueProgression(m_progression), this);
    Graphique->setObjectName(QStringLiteral("Graphique"));
    Graphique->setAccessibleName(QStringLiteral("Graphique des notes"));
    Graphique->setRenderHint(QPainter::Antialiasing);
    Graphique->setMinimumHeight(220);

    // The table is filled from the same record and progression that the chart and the printout
    // use, so all three agree.
    const TableauImprime t = tableauResultats(m_fiche, m_progression);
    Tableau = new QTableWidget(int(t.rangees.size()), int(t.entetes.size()), this);
    Tableau->setObjectName(QStringLiteral("Tableau"));
    Tableau->setAccessibleName(QStringLiteral("Résultats évalués"));
    Tableau->setHorizontalHeaderLabels(t.entetes);
    Tableau->verticalHeader()->hide();
    Tableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tableau->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < t.rangees.size(); ++r)
        for (int c = 0; c < t.entetes.size(); ++c) {
            // QList::value gives an empty string for a row shorter than the headers, so short rows
            // leave blank cells.
            auto* item = new QTableWidgetItem(t.rangees[r].value(c));
            // The first column is left-aligned and every other column is centred.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::Alignment(Qt::AlignCenter));
            Tableau->setItem(r, c, item);
        }
    Tableau->resizeColumnsToContents();
    Tableau->horizontalHeader()->setStretchLastSection(true);

    auto bouton = [this](const QString& nom, const QString& texte, const QString& bulle) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(nom);
        b->setToolTip(bulle);
        // Drops the mnemonic ampersand and the trailing dots, so "&Imprimer..." is announced as
        // "Imprimer".
        b->setAccessibleName(QString(texte).remove('&').remove(QStringLiteral("...")));
        return b;
    };
    Imprimer = bouton(QStringLiteral("Imprimer"), QStringLiteral("&Imprimer..."),
                      QStringLiteral("Imprimer la fiche avec le graphique et les résultats"));
    ExporterPdf = bouton(QStringLiteral("ExporterPdf"), QStringLiteral("&Exporter en PDF..."),
                         QStringLiteral("Enregistrer la fiche en PDF"));
    Fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("&Fermer"), QString());
    Fermer->setDefault(true);
    // Printing is the teacher's: a padlock with a password.
    const QIcon cadenas = EspaceMaitre::de(m_etat).iconeCommande();
    Imprimer->setIcon(cadenas);
    ExporterPdf->setIcon(cadenas);
    connect(Imprimer, &QPushButton::clicked, this, &frmProgression::Imprimer_clicked);
    connect(ExporterPdf, &QPushButton::clicked, this, &frmProgression::ExporterPdf_clicked);
    // In the main window's work area the window is the frame around it: the
    // frame closes, not only its content.
    connect(Fermer, &QPushButton::clicked, this, [this] {
        // Inside the MDI area the parent is the QMdiSubWindow, and closing only this widget would
        // leave an empty frame.
        if (auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget()))
            cadre->close();
        else
            close();
    });

    auto* coupe = new QSplitter(Qt::Vertical, this);
    coupe->addWidget(Graphique);
    coupe->addWidget(Tableau);
    // The chart gets three parts of any extra height for every two the table gets; setSizes gives
    // the starting split.
    coupe->setStretchFactor(0, 3);
    coupe->setStretchFactor(1, 2);
    coupe->setSizes({330, 180});
    auto* bas = new QHBoxLayout;
    bas->addWidget(Imprimer);
    bas->addWidget(ExporterPdf);
    bas->addStretch();
    bas->addWidget(Fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(Resume);
    tout->addWidget(coupe, 1);
    tout->addLayout(bas);
}

// Used as the print job's name and as the PDF's title. A blank first or last name leaves no stray
// space.
QString frmProgression::titreDocument() const {
    return QStringLiteral("Fiche résultats de ") +
           (m_fiche.Nom.trimmed() + ' ' + m_fiche.Prenom.trimmed()).trimmed();
}

void frmProgression::Imprimer_clicked() {
    // Without the teacher's permission, nothing is printed and no dialog opens.
    if (!EspaceMaitre::de(m_etat).autoriser(QStringLiteral("Imprimer"), this)) return;
    // The drawing callback reads m_fiche and m_progression, so the printout matches what the
    // window shows.
    Impression::service().imprimer(this, titreDocument(), [this](QPrinter& imprimante) {
        return dessinerFicheResultats(imprimante, m_fiche, m_progression);
    });
}

void frmProgression::ExporterPdf_clicked() {
    // Export is guarded by the same "Imprimer" command as printing.
    if (!EspaceMaitre::de(m_etat).autoriser(QStringLiteral("Imprimer"), this)) return;
    const QString titre = QStringLiteral("Exporter en PDF ...");
    const auto chemin = Dialogues::service().enregistrerFichier(
        this, titre, dossierProgramme(), QStringLiteral("Document PDF (*.pdf)"),
        QStringLiteral("pdf"));
    // A cancelled or blank choice ends quietly, with no message.
    if (!chemin || chemin->trimmed().isEmpty()) return;
    const bool ok = ecrirePdf(*chemin, titreDocument(), [this](QPrinter& imprimante) {
        return dessinerFicheResultats(imprimante, m_fiche, m_progression);
    });
    // A failed write gets an error dialog, and success only a status message. The path is shown
    // with the platform's separators.
    if (!ok)
        Dialogues::service().message(this,
                                     QStringLiteral("Le fichier « %1 » n'a pas pu être écrit.")
                                         .arg(QDir::toNativeSeparators(*chemin)),
                                     Dialogues::Erreur, titre);
    else
        m_etat.setStatus(QStringLiteral("Fiche enregistrée dans « %1 ».")
                             .arg(QDir::toNativeSeparators(*chemin)));
}

} // namespace tv
