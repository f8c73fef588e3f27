/*
 * Builds the window that edits the operations list: a toolbar made from a table of tags and hints,
 * a four-column list view and an edit panel that takes the list's place while an operation is
 * typed or changed. The window keeps no copy of the data. Every command calls the ListeExercices
 * held in m_liste and then redraws the view from it, either the whole list through afficherListe
 * or one row through majLigne. While the view is being redrawn, m_remplissage is set so the view's
 * own change signals are not sent back into the list. The standard file is loaded on opening, and
 * closing asks to save a modified list.
 */
#include "frmExercices.h"

#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "lists/EnregistrementListe.h"
#include "lists/Icones.h"
#include "lists/ImpressionListe.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tv {

namespace {

// Filter for the open and save dialogs, which offer only CSV files.
const QString FiltreCsv = QStringLiteral("Opérations CSV (*.csv)");

// One toolbar button: its tag names the action, picks its icon and selects the command run, and
// its hint is shown as tooltip and in the status bar.
struct Bouton {
    const char* tag;
    const char* info;
};
// The toolbar's buttons in display order; Toolbar1_ButtonClick tells them apart by tag.
const Bouton Boutons[] = {
    {"Nouveau", "Ajouter une nouvelle opération"},
    {"Couper", "Effacer cette opération"},
    {"Ouvrir", "Charger une liste des opérations de calcul"},
    {"Enregistrer", "Enregistrer la liste des opérations de calcul dans \"operations.csv\""},
    {"EnregistrerSous", "Enregistrer la liste des opérations de calcul sous un autre nom"},
    {"Supprimer", "Effacer la liste des opérations de calcul"},
    {"Addition", "Modifier l'opération en Addition"},
    {"Soustraction", "Modifier l'opération en Soustraction"},
    {"Multiplication", "Modifier l'opération en Multiplication"},
    {"Division", "Modifier l'opération en Division"},
    {"Propriété", "Propriété de l'opération de calcul"},
    {"Haut", "Déplacer l'opération vers le haut"},
    {"Bas", "Déplacer l'opération vers le bas"},
};

// Only the name column is edited in place; an empty name starts as "Sélected".
class DelegueNom : public QStyledItemDelegate {
public:
    // The delegate holds a reference to the list, so the list must outlive the view; here both
    // belong to the same window.
    DelegueNom(ListeExercices& liste, QObject* parent)
        : QStyledItemDelegate(parent), m_liste(liste) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Returning no editor keeps the value and comment columns read-only, even though every
        // item is flagged editable.
        if (index.column() != 0) return nullptr;
        // The list is told the row before the editor is built; the editor's text then comes from
        // that entry in setEditorData.
        m_liste.debutRenommage(index.row());
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    // The editor starts from the entry's stored name, not from the text drawn in the cell; a row
    // beyond the list's count falls back to the cell text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* l = qobject_cast<QLineEdit*>(editor); l && index.row() < m_liste.nombre())
            l->setText(m_liste.entree(index.row()).nom);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    ListeExercices& m_liste;
};

} // namespace

// Target of Enregistrer, Supprimer and the save on closing, and the list loaded when the window
// opens.
QString frmExercices::fichierStandard() {
    return cheminOperations();
}

frmExercices::frmExercices(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    setObjectName(QStringLiteral("frmExercices"));
    setWindowTitle(QStringLiteral("Définition des opérations"));
    setWindowIcon(IconesListes::genre(1));
    // Design size divided by 15: 9000/15 by 6600/15 gives a 600 × 440 window.
    resize(9000 / 15, 6600 / 15);
    setMinimumSize(420, 300);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(QStringLiteral("Barre d'outils"));
    Toolbar1->setIconSize(QSize(24, 24));
    for (const Bouton& b : Boutons) {
        const QString tag = QString::fromUtf8(b.tag);
        // A separator before these tags starts a new group of buttons on the bar.
        if (tag == QLatin1String("Addition") || tag == QLatin1String("Propriété") ||
            tag == QLatin1String("Haut") || tag == QLatin1String("Ouvrir"))
            Toolbar1->addSeparator();
        QAction* a = Toolbar1->addAction(IconesListes::outil(tag), tag);
        a->setObjectName(tag);
        // The tag is also kept as a property, because bouton() finds the action by it.
        a->setProperty("tag", tag);
        a->setToolTip(QString::fromUtf8(b.info));
        // Capturing the tag by value lets each action send its own tag to the single click
        // handler.
        connect(a, &QAction::triggered, this, [this, tag] { Toolbar1_ButtonClick(tag); });
        // The hint of the button under the mouse goes to the status bar.
        connect(a, &QAction::hovered, this,
                [this, a] { StatusBar1_Panel1->setText(a->toolTip()); });
        // The tool button drawn for the action gets the tag as its object and accessible name, so
        // it can be found and read out by that name.
        if (QWidget* w = Toolbar1->widgetForAction(a)) {
            w->setObjectName(tag);
            w->setAccessibleName(tag);
        }
    }

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Liste des opérations"));
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels({QStringLiteral("Opération"), QStringLiteral("Valeur1"),
                                QStringLiteral("Valeur2"), QStringLiteral("Commentaires")});
    ListView1->setRootIsDecorated(false);
    ListView1->setAlternatingRowColors(true);
    ListView1->setUniformRowHeights(true);
    ListView1->setIconSize(QSize(20, 20));
    // Double-click is left out of the edit triggers because it opens the edit panel instead
    // (itemDoubleClicked below); F2 or a click on the selected row renames.
    ListView1->setEditTriggers(QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked);
    ListView1->setItemDelegate(new DelegueNom(m_liste, ListView1));
    // Fixed widths for the name and the two values; the comments column takes the rest.
    ListView1->header()->resizeSection(0, 150);
    ListView1->header()->resizeSection(1, 80);
    ListView1->header()->resizeSection(2, 80);
    ListView1->header()->setStretchLastSection(true);
    // Mouse tracking makes the viewport send move events with no button pressed; the event filter
    // uses them to clear the hint left by a hovered toolbar button.
    ListView1->setMouseTracking(true);
    ListView1->viewport()->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] {
        // During a redraw the current item changes as rows are cleared and rebuilt; the guard
        // keeps those changes from moving the list's selection. An empty view gives -1.
        if (!m_remplissage)
            m_liste.selectionner(ListView1->indexOfTopLevelItem(ListView1->currentItem()));
    });
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int col) {
        // Only a name edited by the user is taken: edits made by majLigne run under m_remplissage,
        // and no other column can be edited.
        if (m_remplissage || col != 0) return;
        const int i = ListView1->indexOfTopLevelItem(item);
        m_liste.renommer(i, item->text(0));
        // The row is redrawn from the list, so it shows the name the list kept and its kind icon
        // rather than only the typed text.
        majLigne(i);
    });

    // The edit panel.
    Panneau = new QWidget(this);
    Panneau->setObjectName(QStringLiteral("Panneau"));
    Label1 = new QLabel(QStringLiteral("Le résultat des opérations doit être positif et entier."),
                        Panneau);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Operation = new QLineEdit(Panneau);
    Operation->setObjectName(QStringLiteral("Operation"));
    Operation->setAccessibleName(QStringLiteral("Opération"));
    QFont grand(QStringLiteral("Arial"));
    grand.setPointSize(48);
    grand.setBold(true);
    Operation->setFont(grand);
    Operation->setAlignment(Qt::AlignCenter);
    // Enter in the operation box adds or modifies, like the button.
    connect(Operation, &QLineEdit::returnPressed, this, &frmExercices::Ajouter_clicked);
    Ajouter = new QPushButton(QStringLiteral("&Ajouter"), Panneau);
    Ajouter->setObjectName(QStringLiteral("Ajouter"));
    Ajouter->setAccessibleName(QStringLiteral("Ajouter"));
    Ajouter->setDefault(true);
    connect(Ajouter, &QPushButton::clicked, this, &frmExercices::Ajouter_clicked);
    Annuler = new QPushButton(QStringLiteral("&Fermer"), Panneau);
    Annuler->setObjectName(QStringLiteral("Annuler"));
    Annuler->setAccessibleName(QStringLiteral("Fermer"));
    connect(Annuler, &QPushButton::clicked, this, &frmExercices::Annuler_clicked);
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(Ajouter);
    boutons->addWidget(Annuler);
    boutons->addStretch();
    // The comment goes with the operation typed: it shows in the panel only.
    auto* etiquette = new QLabel(
        QStringLiteral("Commentaire sur l'objectif de cette opération (facultatif) :"), Panneau);
    etiquette->setObjectName(QStringLiteral("Label2"));
    Objectif = new QLineEdit(Panneau);
    Objectif->setObjectName(QStringLiteral("Objectif"));
    Objectif->setAccessibleName(etiquette->text());
    etiquette->setBuddy(Objectif);
    // Enter confirms the panel from the comment box too.
    connect(Objectif, &QLineEdit::returnPressed, this, &frmExercices::Ajouter_clicked);
    auto* saisie = new QVBoxLayout;
    saisie->addWidget(Label1);
    saisie->addWidget(Operation);
    saisie->addStretch(1);
    saisie->addWidget(etiquette);
    saisie->addWidget(Objectif);
    auto* panneau = new QHBoxLayout(Panneau);
    panneau->setContentsMargins(0, 0, 0, 0);
    panneau->addLayout(saisie, 1);
    panneau->addSpacing(7);
    panneau->addLayout(boutons);
    // Hidden at start: the list shows until Nouveau, Propriété or a double-click opens the panel.
    Panneau->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1_Panel1 = new QLabel(StatusBar1);
    StatusBar1_Panel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    // Stretch 1 lets the hint label take the whole bar.
    StatusBar1->addWidget(StatusBar1_Panel1, 1);

    auto* corps = new QVBoxLayout;
    corps->setContentsMargins(4, 4, 4, 0);
    corps->addWidget(ListView1, 1);
    // List and panel share the same place in the layout, and only one of them is shown at a time.
    corps->addWidget(Panneau, 1);
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(2);
    racine->addWidget(Toolbar1);
    racine->addLayout(corps, 1);
    racine->addWidget(StatusBar1);

    Impression = new ImpressionListe(*this);

    // Opening: the standard list.
    m_liste.charger(fichierStandard());
    afficherListe();
}

// When the file cannot be read, the view is left as it was.
bool frmExercices::ouvrirListe(const QString& chemin) {
    if (!m_liste.charger(chemin)) return false;
    afficherListe();
    return true;
}

// Linear search over the toolbar's actions; separators carry no tag and never match.
QAction* frmExercices::bouton(const QString& tag) const {
    for (QAction* a : Toolbar1->actions())
        if (a->property("tag").toString() == tag) return a;
    return nullptr;
}

// isHidden reads the panel's own hide flag, so the answer holds even while the window itself is
// not shown, where isVisible would be false.
bool frmExercices::panneauVisible() const {
    return !Panneau->isHidden();
}

// A row missing from the view or beyond the list's count is skipped.
void frmExercices::majLigne(int i) {
    QTreeWidgetItem* item = ListView1->topLevelItem(i);
    if (!item || i >= m_liste.nombre()) return;
    // The previous flag value is restored rather than cleared, so a call from inside afficherListe
    // leaves the redraw guarded to its end.
    const bool avant = m_remplissage;
    m_remplissage = true;
    const EntreeOperation& e = m_liste.entree(i);
    item->setText(0, e.nom);
    item->setText(1, e.valeur1);
    item->setText(2, e.valeur2);
    item->setText(3, e.commentaire);
    // The icon shows the kind the list gives for row i.
    item->setIcon(0, IconesListes::genre(m_liste.genre(i)));
    m_remplissage = avant;
}

// Rebuilds every row from the list. The guard stays on until the list's selection has been put
// back, so neither clear() nor setCurrentItem reaches the list.
void frmExercices::afficherListe() {
    m_remplissage = true;
    ListView1->clear();
    for (int i = 0; i < m_liste.nombre(); ++i) {
        auto* item = new QTreeWidgetItem(ListView1);
        // Items are flagged editable so the delegate can open a name editor; the delegate refuses
        // every other column.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        majLigne(i);
    }
    // A selection of -1 or past the end gives no item, and the view is left with no current row.
    if (QTreeWidgetItem* item = ListView1->topLevelItem(m_liste.selection())) {
        ListView1->setCurrentItem(item);
        ListView1->scrollToItem(item);
    }
    m_remplissage = false;
}

// Opens the panel in adding (true) or modification (false) mode. enAjout is read before the list
// changes mode, so it holds the mode the panel was last in.
void frmExercices::ouvrirPanneau(bool ajout) {
    const bool enAjout = m_liste.mode() == ListeExercices::Ajout;
    if (ajout) {
        m_liste.ouvrirAjout();
        Ajouter->setText(QStringLiteral("&Ajouter"));
        Ajouter->setAccessibleName(QStringLiteral("Ajouter"));
        Operation->clear();
        // The comment typed for the additions comes back after a modification.
        if (!enAjout) Objectif->setText(m_commentaireAjout);
    } else {
        // When the list refuses a modification, the panel stays closed and the saved comment is
        // untouched.
        if (!m_liste.ouvrirModification()) return;
        // Leaving adding mode saves the comment typed so far, before the entry's own comment
        // replaces it in the box.
        if (enAjout) m_commentaireAjout = Objectif->text();
        Ajouter->setText(QStringLiteral("&Modifier"));
        Ajouter->setAccessibleName(QStringLiteral("Modifier"));
        Operation->setText(m_liste.texteModification());
        // The whole text is selected, so typing replaces the operation at once.
        Operation->selectAll();
        // The entry's own comment, kept unless the teacher changes it.
        Objectif->setText(m_liste.commentaireSelection());
    }
    ListView1->hide();
    Panneau->show();
    Operation->setFocus();
}

// Redraws the whole list, which picks up every addition made while the panel was open.
void frmExercices::fermerPanneau() {
    Panneau->hide();
    ListView1->show();
    afficherListe();
    ListView1->setFocus();
}

// In adding mode, typing an operation and pressing Enter adds it, clears the operation box and
// keeps both the comment box and the panel, ready for the next operation.
void frmExercices::Ajouter_clicked() {
    // Enter and the default button do nothing while the list is shown.
    if (!panneauVisible()) return;
    const SaisieOperation s = m_liste.valider(Operation->text(), Objectif->text());
    // Text with no operator is ignored silently: no message, and the panel stays as it is.
    if (s.statut == SaisieOperation::SansOperateur) return;
    if (!s.acceptee()) {
        Dialogues::service().message(this, s.message(), Dialogues::Erreur,
                                     QStringLiteral("Erreur ..."));
        // An error about the comment points to the comment box and any other error to the
        // operation box; when the list gives a position, the single character there is selected.
        QLineEdit* champ = s.statut == SaisieOperation::CommentaireIncorrect ? Objectif : Operation;
        if (s.position >= 0) champ->setSelection(s.position, 1);
        champ->setFocus();
        return;
    }
    Operation->clear();
    afficherListe();
    // A modification ends by going back to the list; in adding mode the panel stays open for the
    // next entry.
    if (m_liste.mode() == ListeExercices::Modification)
        fermerPanneau();
    else
        Operation->setFocus();
}

void frmExercices::Annuler_clicked() {
    fermerPanneau();
}

// The list's selection is set from the current row first, so the modification opens on the row
// just double-clicked.
void frmExercices::ListView1_DblClick() {
    m_liste.selectionner(ListView1->indexOfTopLevelItem(ListView1->currentItem()));
    ouvrirPanneau(false);
}

// Commands that act on the whole list come first; the rest need a selected entry.
void frmExercices::Toolbar1_ButtonClick(const QString& tag) {
    Dialogues& dlg = Dialogues::service();
    if (tag == QLatin1String("Nouveau")) {
        ouvrirPanneau(true);
        return;
    }
    if (tag == QLatin1String("Ouvrir")) {
        // Opening another list is refused, with no message, while the current one has unsaved
        // changes.
        if (m_liste.modifiee()) return;
        const auto chemin =
            dlg.ouvrirFichier(this, QStringLiteral("Ouvrir ..."), dossierProgramme(), FiltreCsv);
        // A cancelled dialog or a blank path loads nothing.
        if (!chemin || chemin->trimmed().isEmpty()) return;
        if (m_liste.charger(*chemin)) afficherListe();
        return;
    }
    if (tag == QLatin1String("Enregistrer")) {
        // The write check runs first. Only when it allows writing is the list saved to the
        // standard file, and the view is redrawn only after a successful save.
        if (verifierEcriture(m_etat, GenreFichier::Liste, fichierStandard(), this,
                             QStringLiteral("Enregistrer ...")) &&
            enregistrerPartage(fichierStandard()))
            afficherListe();
        return;
    }
    if (tag == QLatin1String("EnregistrerSous")) {
        // An empty list is never saved under another name.
        if (m_liste.nombre() == 0) {
            dlg.message(this, QStringLiteral("La liste est vide !"), Dialogues::Erreur,
                        QStringLiteral("Erreur ..."));
            return;
        }
        const auto chemin =
            dlg.enregistrerFichier(this, QStringLiteral("Enregistrer sous ..."), dossierProgramme(),
                                   FiltreCsv, QStringLiteral("csv"));
        // Writes the list to the chosen path only after the write check; the view is not redrawn.
        if (chemin && !chemin->trimmed().isEmpty() &&
            verifierEcriture(m_etat, GenreFichier::Liste, *chemin, this,
                             QStringLiteral("Enregistrer sous ...")))
            m_liste.enregistrer(*chemin);
        return;
    }
    if (tag == QLatin1String("Supprimer")) {
        // The file is erased only after both a Yes answer and the write check.
        if (dlg.message(this,
                        QStringLiteral("Voulez-vous effacer le fichier des opérations en cours ?"),
                        Dialogues::Erreur, QStringLiteral("Destruction ..."),
                        Dialogues::OuiNon) == Dialogues::RepOui &&
            verifierEcriture(m_etat, GenreFichier::Liste, fichierStandard(), this,
                             QStringLiteral("Destruction ..."))) {
            m_liste.effacer(fichierStandard());
            afficherListe();
        }
        return;
    }
    // The other buttons act on the selected entry.
    if (m_liste.selection() < 0) return;
    if (tag == QLatin1String("Couper")) {
        if (dlg.message(this, QStringLiteral("Voulez-vous supprimer cette opération ?"),
                        Dialogues::Erreur, QStringLiteral("Suppression ..."),
                        Dialogues::OuiNon) == Dialogues::RepOui) {
            m_liste.supprimer();
            afficherListe();
        }
    } else if (const int g = genreOperation(tag); g != 0) {
        // A tag for which genreOperation gives a nonzero kind changes the selected entry's kind; a
        // refusal other than a missing operator shows its message.
        const SaisieOperation s = m_liste.changerGenre(g);
        if (!s.acceptee() && s.statut != SaisieOperation::SansOperateur)
            dlg.message(this, s.message(), Dialogues::Erreur, QStringLiteral("Erreur ..."));
        // Only the selected row is redrawn, whether or not the change was accepted, so its icon
        // and text match the list.
        majLigne(m_liste.selection());
    } else if (tag == QLatin1String("Haut")) {
        // The list is redrawn only when the list reports that the entry moved.
        if (m_liste.monter()) afficherListe();
    } else if (tag == QLatin1String("Bas")) {
        if (m_liste.descendre()) afficherListe();
    } else if (tag == QStringLiteral("Propriété")) {
        ouvrirPanneau(false);
    }
}

// Every message of the save goes to the status label and to its accessible name, so it is also
// read out.
bool frmExercices::enregistrerPartage(const QString& chemin) {
    return enregistrerListePartagee(this, m_etat, m_liste, chemin, [this](const QString& m) {
        StatusBar1_Panel1->setText(m);
        StatusBar1_Panel1->setAccessibleName(m);
    });
}

bool frmExercices::eventFilter(QObject* o, QEvent* e) {
    // Any mouse move over the list clears the hint left by a hovered toolbar button; the event is
    // passed on, not consumed.
    if (o == ListView1->viewport() && e->type() == QEvent::MouseMove) StatusBar1_Panel1->clear();
    return QWidget::eventFilter(o, e);
}

// Only a modified list asks. The question, the write check and the save run in that order: a No or
// a refused write check lets the window close without saving, and only a failed save keeps it
// open.
void frmExercices::closeEvent(QCloseEvent* e) {
    if (m_liste.modifiee() &&
        Dialogues::service().message(
            this, QStringLiteral("Voulez-vous enregistrer les modifications ?"), Dialogues::Erreur,
            QStringLiteral("Enregistrement ..."), Dialogues::OuiNon) == Dialogues::RepOui &&
        verifierEcriture(m_etat, GenreFichier::Liste, fichierStandard(), this,
                         QStringLiteral("Enregistrement ...")) &&
        !enregistrerPartage(fichierStandard())) {
        // Not saved (the file kept by another computer): the editor stays open
        // with the list.
        e->ignore();
        return;
    }
    // Asked once, whatever closes the window next.
    m_liste.remplacer(m_liste.entrees());
    e->accept();
}

} // namespace tv
