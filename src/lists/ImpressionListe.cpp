/*
 * Adds printing and PDF export to the list editor. The constructor, with the editor as parent,
 * moves the editor's toolbar into a row with a new two-button bar. Each action first runs
 * verifier, which builds the worksheet once on default paper to reject an empty list or one with
 * no operation that can be posed, and to warn about refused ones. It then passes the printing
 * service or ecrirePdf a drawing function that lays the sheet out again for the printer's current
 * paper. The editor's status panel shows the buttons' tooltips on hover and the results.
 */
#include "ImpressionListe.h"

#include "frmExercices.h"
#include "lists/DessinFeuille.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Impression.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QToolBar>

namespace tv {

// As a child of the editor, this object is destroyed with it, so m_editeur stays valid for its
// whole life.
ImpressionListe::ImpressionListe(frmExercices& editeur) : QObject(&editeur), m_editeur(editeur) {
    setObjectName(QStringLiteral("ImpressionListe"));
    // Its own toolbar, at the right of the editor's one.
    auto* barre = BarreImpression = new QToolBar(&editeur);
    barre->setObjectName(QStringLiteral("BarreImpression"));
    barre->setAccessibleName(QStringLiteral("Impression"));
    barre->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Only when the editor's layout is a box layout that holds Toolbar1: the toolbar is moved into
    // a horizontal row at the same index, with the print bar at its right. Otherwise the bar is
    // created but placed in no layout.
    if (auto* racine = qobject_cast<QBoxLayout*>(editeur.layout())) {
        const int i = racine->indexOf(editeur.Toolbar1);
        if (i >= 0) {
            racine->removeWidget(editeur.Toolbar1);
            auto* ligne = new QHBoxLayout;
            ligne->setSpacing(0);
            // Stretch 1 gives the editor's toolbar the spare width; the print bar keeps its own
            // size.
            ligne->addWidget(editeur.Toolbar1, 1);
            ligne->addWidget(barre);
            racine->insertLayout(i, ligne);
        }
    }
    auto ajouter = [&](const QString& nom, const QString& texte, const QString& bulle) {
        QAction* a = barre->addAction(texte);
        a->setObjectName(nom);
        a->setToolTip(bulle);
        // Hovering a button puts its tooltip in the editor's status panel.
        connect(a, &QAction::hovered, this,
                [this, a] { m_editeur.StatusBar1_Panel1->setText(a->toolTip()); });
        if (QWidget* w = barre->widgetForAction(a)) {
            w->setObjectName(nom);
            // The accessible name drops the dots: "Imprimer..." becomes "Imprimer".
            w->setAccessibleName(QString(texte).remove(QStringLiteral("...")));
        }
        return a;
    };
    Imprimer = ajouter(QStringLiteral("Imprimer"), QStringLiteral("Imprimer..."),
                       QStringLiteral("Imprimer la feuille d'opérations et son corrigé"));
    Imprimer->setShortcut(QKeySequence::Print);
    // The print shortcut works only while the focus is inside the editor.
    Imprimer->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ExporterPdf =
        ajouter(QStringLiteral("ExporterPdf"), QStringLiteral("Exporter en PDF..."),
                QStringLiteral("Enregistrer la feuille d'opérations et son corrigé en PDF"));
    connect(Imprimer, &QAction::triggered, this, &ImpressionListe::Imprimer_clicked);
    connect(ExporterPdf, &QAction::triggered, this, &ImpressionListe::ExporterPdf_clicked);
}

QString ImpressionListe::nomListe() const {
    const QString chemin = m_editeur.liste().chemin();
    const QString nom = QFileInfo(chemin).completeBaseName();
    // "listes/serie.v2.csv" gives "serie.v2"; a list with no file name gives "Opérations".
    return nom.isEmpty() ? QStringLiteral("Opérations") : nom;
}

FeuilleOperations ImpressionListe::feuille(const MiseEnPage& mise) const {
    return FeuilleOperations(nomListe(), m_editeur.liste().entrees(), mise);
}

bool ImpressionListe::verifier(const QString& titre) {
    Dialogues& dlg = Dialogues::service();
    if (m_editeur.liste().nombre() == 0) {
        dlg.message(&m_editeur, QStringLiteral("La liste est vide !"), Dialogues::Erreur,
                    QStringLiteral("Erreur ..."));
        return false;
    }
    // The check uses the sheet built on default paper.
    const FeuilleOperations f = feuille();
    if (f.refusees().isEmpty()) return true;
    QStringList lignes;
    for (const OperationRefusee& r : f.refusees())
        lignes << QString::number(r.numero) + QStringLiteral(") ") + r.raison;
    // No figure at all means that every operation was refused, so nothing can be printed.
    if (f.figures().isEmpty()) {
        dlg.message(&m_editeur,
                    QStringLiteral("Aucune opération de la liste ne peut être posée :") + "\n" +
                        lignes.join('\n'),
                    Dialogues::Erreur, titre);
        return false;
    }
    // When only some operations are refused, this is a warning and printing goes on.
    dlg.message(&m_editeur,
                QStringLiteral("Ces opérations ne seront pas sur la feuille :") + "\n" +
                    lignes.join('\n'),
                Dialogues::Avertissement, titre);
    return true;
}

namespace {
// The function holds a reference to impression, so it must run while that object exists; both
// click handlers pass it on at once.
DessinDocument dessinFeuille(const ImpressionListe& impression) {
    // The sheet is laid out again for the paper the printer has now (the
    // preview lets the user change it).
    return [&impression](QPrinter& imprimante) {
        return dessinerFeuille(imprimante, impression.feuille(miseEnPagePour(imprimante)));
    };
}
} // namespace

void ImpressionListe::Imprimer_clicked() {
    const QString titre = QStringLiteral("Imprimer ...");
    if (!verifier(titre)) return;
    if (Impression::service().imprimer(&m_editeur, nomListe(), dessinFeuille(*this)))
        m_editeur.StatusBar1_Panel1->setText(
            QStringLiteral("La feuille d'opérations est imprimée."));
}

void ImpressionListe::ExporterPdf_clicked() {
    const QString titre = QStringLiteral("Exporter en PDF ...");
    if (!verifier(titre)) return;
    const auto chemin = Dialogues::service().enregistrerFichier(
        &m_editeur, titre, dossierProgramme(), QStringLiteral("Document PDF (*.pdf)"),
        QStringLiteral("pdf"));
    // A cancelled dialog or a blank name stops silently.
    if (!chemin || chemin->trimmed().isEmpty()) return;
    if (!ecrirePdf(*chemin, nomListe(), dessinFeuille(*this))) {
        Dialogues::service().message(&m_editeur,
                                     QStringLiteral("Le fichier « %1 » n'a pas pu être écrit.")
                                         .arg(QDir::toNativeSeparators(*chemin)),
                                     Dialogues::Erreur, titre);
        return;
    }
    // The page counts in the message come from a sheet laid out on default paper; pages(1) gives
    // "1 page" and pages(3) gives "3 pages".
    const FeuilleOperations f = feuille();
    auto pages = [](int n) {
        return QString::number(n) + (n > 1 ? QStringLiteral(" pages") : QStringLiteral(" page"));
    };
    m_editeur.StatusBar1_Panel1->setText(
        QStringLiteral("Feuille enregistrée dans « %1 » : %2 d'opérations et %3 de corrigé.")
            .arg(QFileInfo(*chemin).fileName(), pages(f.pagesSujet()), pages(f.pagesCorrige())));
}

} // namespace tv
