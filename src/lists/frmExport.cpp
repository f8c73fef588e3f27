/*
 * Shows each pupil's marks as a read-only table and exports them. ModeleGrille puts a GrilleNotes
 * in front of the table view: grid row 0 becomes the horizontal header and the other rows become
 * table rows. Each column's width comes from its kind of field and is measured by the dialog in
 * largeurs when the grid is filled. frmExport refills the grid for the module picked in Combo1 and
 * lets the teacher drop a column, either by double-clicking its header or through the frmMenu
 * popup opened by a right-click. It saves the grid with the chosen separator. Mouse presses on the
 * header and on the cells reach the dialog through its event filter, which maps them to a column.
 */
#include "frmExport.h"

#include "core/Etat.h"
#include "core/Feuilles.h"
#include "core/GardeEcriture.h"
#include "core/Modules.h"
#include "lists/Icones.h"
#include "lists/frmGraphiqueClasse.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tv {

// ---- the model ----

void ModeleGrille::changer(const std::function<void(GrilleNotes&)>& modification) {
    // Any change made this way goes through a full model reset, so views drop everything they knew
    // about rows and columns.
    beginResetModel();
    modification(m_grille);
    endResetModel();
}

bool ModeleGrille::supprimerColonne(int c) {
    // Column 0 is never removed, nor any column past the end.
    if (c < 1 || c >= m_grille.colonnes()) return false;
    // With exactly two columns, c can only be 1, and the change goes through a full reset rather
    // than a column removal.
    if (m_grille.colonnes() <= 2) {
        // The grid is emptied.
        changer([c](GrilleNotes& g) { g.supprimerColonne(c); });
        return true;
    }
    // Any other case tells the view that this single column goes; for example, removing column 3
    // of 5 leaves 4, and the view keeps the rest.
    beginRemoveColumns({}, c, c);
    m_grille.supprimerColonne(c);
    endRemoveColumns();
    return true;
}

// Widths are indexed by field kind, not by column, and come with the header height used in the
// size hints.
void ModeleGrille::changerLargeurs(const QList<int>& largeurs, int hauteur) {
    m_largeurs = largeurs;
    m_hauteur = hauteur;
}

int ModeleGrille::largeurColonne(int colonne) const {
    // Maps a column to its field kind and returns that kind's width, or 0 when no width was set
    // for it.
    return m_largeurs.value(int(m_grille.champ(colonne)));
}

int ModeleGrille::rowCount(const QModelIndex& parent) const {
    // Grid row 0 is the header, so the table has one row fewer than the grid, and the count never
    // goes negative for an empty grid.
    return parent.isValid() ? 0 : std::max(0, m_grille.rangees() - 1);
}

int ModeleGrille::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_grille.colonnes();
}

QVariant ModeleGrille::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Table row 0 is grid row 1, the first row under the header.
    const int r = index.row() + 1, c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_grille.texte(r, c);
    case Qt::BackgroundRole:
        // Greyed cells take the darker grey, and column 0 has its own light grey.
        if (m_grille.grise(r, c)) return QColor(230, 230, 230);
        if (c == 0) return QColor(240, 240, 240);
        return {};
    case Qt::TextAlignmentRole:
        // Columns from index 3 on are centred; the first three are left-aligned.
        return c >= 3 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeleGrille::headerData(int section, Qt::Orientation orientation, int role) const {
    // Header text and tooltip both come from grid row 0, so a narrow column still shows its full
    // title on hover.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return m_grille.texte(0, section);
    // Until widths are set, m_hauteur is 0 and the header keeps its default section size.
    if (orientation == Qt::Horizontal && role == Qt::SizeHintRole && m_hauteur > 0 &&
        section >= 0 && section < m_grille.colonnes())
        return QSize(largeurColonne(section), m_hauteur);
    return QAbstractTableModel::headerData(section, orientation, role);
}

namespace {

// The grid's view. Its header sizes each column from the model's size hint
// (one width per kind of column), never by measuring the column's cells: a full
// class has thousands of columns.
class VueGrille : public QTableView {
public:
    using QTableView::QTableView;
    // With ResizeToContents, the header takes the larger of its own section hint and this value,
    // so 0 leaves the model's width alone.
    int sizeHintForColumn(int) const override { return 0; }
};

} // namespace

// ---- the popup ----

frmMenu::frmMenu(frmExport& dialogue) : QFrame(&dialogue, Qt::Popup), m_dialogue(dialogue) {
    // As a Qt::Popup, the frame closes by itself on a click outside it.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Boîte de dialogue"));
    // Design size divided by 15: 405/15 + 6 by 795/15 gives 33 × 53, room for the two stacked
    // buttons.
    setFixedSize(405 / 15 + 6, 795 / 15);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    Picture1 = new QToolButton(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Propriété"));
    Picture1->setToolTip(QStringLiteral("Propriété"));
    Picture1->setIcon(IconesListes::outil(QStringLiteral("Propriété")));
    Picture2 = new QToolButton(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAccessibleName(QStringLiteral("Supprimer"));
    Picture2->setToolTip(QStringLiteral("Supprimer"));
    Picture2->setIcon(IconesListes::outil(QStringLiteral("Supprimer")));
    for (QToolButton* b : {Picture1, Picture2}) {
        b->setAutoRaise(true);
        b->setIconSize(QSize(18, 18));
        l->addWidget(b);
    }
    connect(Picture1, &QToolButton::released, this, &frmMenu::Picture1_released);
    connect(Picture2, &QToolButton::released, this, &frmMenu::Picture2_released);
}

// Propriété only closes the popup.
void frmMenu::Picture1_released() {
    hide();
}

void frmMenu::Picture2_released() {
    hide();
    // The column chosen by the last click is removed only when the dialog's tag names a column
    // above 0, so column 0 stays.
    if (m_dialogue.tagGrille().toInt() > 0) m_dialogue.supprimerColonne(ColSelected);
}

// ---- the dialog ----

frmExport::frmExport(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Statistiques de notes"));
    // The model is parented to the dialog and lives as long as it does.
    m_modele = new ModeleGrille(this);

    MSFlexGrid1 = new VueGrille(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Notes des élèves"));
    MSFlexGrid1->setModel(m_modele);
    MSFlexGrid1->setFont(QFont(QStringLiteral("Arial"), 9));
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(20);
    MSFlexGrid1->horizontalHeader()->setHighlightSections(false);
    MSFlexGrid1->horizontalHeader()->setMinimumSectionSize(16);
    // Each header section takes the model's size hint; VueGrille makes the cells contribute
    // nothing.
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Both viewports are filtered, so presses and double-clicks on the cells and on the header
    // reach eventFilter.
    MSFlexGrid1->viewport()->installEventFilter(this);
    MSFlexGrid1->horizontalHeader()->viewport()->installEventFilter(this);
    MSFlexGrid1->setMinimumSize(560, 240);

    auto* etiquette = new QLabel(QStringLiteral("Module :"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Module"));
    etiquette->setBuddy(Combo1);
    // activated fires only on the user's choice, so Form_Load calls Combo1_Click itself after
    // setting the index.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    Recharger = new QPushButton(QStringLiteral("&Recharger"), this);
    Recharger->setObjectName(QStringLiteral("Recharger"));
    Recharger->setAccessibleName(QStringLiteral("Recharger"));
    connect(Recharger, &QPushButton::clicked, this, &frmExport::Recharger_clicked);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Progression"));
    ProgressBar1->hide();

    auto* cadre = new QGroupBox(QStringLiteral("Séparateur"), this);
    cadre->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("Tabulation"), cadre);
    Option2 = new QRadioButton(QStringLiteral("Point-virgule"), cadre);
    Option3 = new QRadioButton(QStringLiteral("Personnalisé"), cadre);
    Caractere = new QLineEdit(cadre);
    // A single character: the custom separator.
    Caractere->setMaxLength(1);
    Caractere->setFixedWidth(28);
    Caractere->setAlignment(Qt::AlignCenter);
    Caractere->setObjectName(QStringLiteral("Caractere"));
    Caractere->setAccessibleName(QStringLiteral("Caractère"));
    int n = 1;
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        o->setObjectName(QStringLiteral("Option%1").arg(n++));
        o->setAccessibleName(o->text());
    }
    Option1->setChecked(true);
    // Typing a character picks the custom option. textEdited is not sent for changes made by code,
    // so clear() in Form_Load leaves the option as it is.
    connect(Caractere, &QLineEdit::textEdited, this, [this] { Option3->setChecked(true); });
    auto* options = new QHBoxLayout(cadre);
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addWidget(Option3);
    options->addWidget(Caractere);
    options->addStretch();

    Sauver = new QPushButton(QStringLiteral("&Sauver"), this);
    Sauver->setObjectName(QStringLiteral("Sauver"));
    Sauver->setAccessibleName(QStringLiteral("Sauver"));
    connect(Sauver, &QPushButton::clicked, this, &frmExport::Sauver_clicked);
    OK = new QPushButton(QStringLiteral("&Fermer"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setAccessibleName(QStringLiteral("Fermer"));
    connect(OK, &QPushButton::clicked, this, &frmExport::OK_clicked);

    auto* haut = new QHBoxLayout;
    haut->addWidget(etiquette);
    haut->addWidget(Combo1);
    haut->addStretch();
    // The class's charts and the printing of the grid as it stands.
    auto* graphique = new QPushButton(QStringLiteral("&Graphiques et impression..."), this);
    graphique->setObjectName(QStringLiteral("Graphique"));
    graphique->setAccessibleName(QStringLiteral("Graphiques et impression"));
    connect(graphique, &QPushButton::clicked, this, [this] {
        // With no item picked, currentIndex is -1 and module 0 is used.
        ouvrirGraphiqueClasse(m_etat, grille(), std::max(0, Combo1->currentIndex()));
    });
    haut->addWidget(graphique);
    haut->addWidget(Recharger);
    auto* bas = new QHBoxLayout;
    bas->addWidget(cadre, 1);
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(Sauver);
    boutons->addWidget(OK);
    bas->addLayout(boutons);
    auto* racine = new QVBoxLayout(this);
    racine->addLayout(haut);
    racine->addWidget(MSFlexGrid1, 1);
    racine->addWidget(ProgressBar1);
    racine->addLayout(bas);
    resize(9000 / 15, 6000 / 15);

    m_menu = new frmMenu(*this);
    m_menu->hide();
    // Fills the module list and the grid for "Tout" before the dialog first shows.
    Form_Load();
}

// Also run by Recharger: the custom character is emptied and the grid is refilled for index 0.
void frmExport::Form_Load() {
    Caractere->clear();
    Combo1->clear();
    Combo1->addItems({QStringLiteral("Tout"), QStringLiteral("Addition"),
                      QStringLiteral("Soustraction"), QStringLiteral("Multiplication"),
                      QStringLiteral("Division")});
    Combo1->setCurrentIndex(0);
    Combo1_Click();
}

// The grid is disabled while filling so it takes no clicks. Widths and header height are set
// inside the same reset, so the view picks them up with the new grid; the header height is the
// header font's line height plus 10.
void frmExport::remplir(int module) {
    MSFlexGrid1->setEnabled(false);
    m_modele->changer([&](GrilleNotes& g) {
        g.remplir(m_etat, module);
        const QFontMetrics fm(MSFlexGrid1->horizontalHeader()->font());
        m_modele->changerLargeurs(largeurs(g), fm.height() + 10);
    });
    MSFlexGrid1->setEnabled(true);
}

QList<int> frmExport::largeurs(const GrilleNotes& g) const {
    // The design width of each kind of column, widened to its header and to the
    // widest text it may hold: dates, durations and module names have a known
    // longest text, the names and classes are measured over the class's rows.
    using Champ = GrilleNotes::Champ;
    const QFontMetrics entete(MSFlexGrid1->horizontalHeader()->font());
    const QFontMetrics contenu(MSFlexGrid1->font());
    QList<int> plus(GrilleNotes::NbChamps, 0);
    // The numbering column is as wide as the grid's row count written out; for example, 120 rows
    // measures "120".
    plus[int(Champ::Numero)] = contenu.horizontalAdvance(QString::number(g.rangees()));
    plus[int(Champ::Date)] = contenu.horizontalAdvance(QStringLiteral("88/88/8888"));
    plus[int(Champ::Duree)] = contenu.horizontalAdvance(QStringLiteral("88:88:88"));
    for (const QString& nom : nomsModules())
        plus[int(Champ::Module)] =
            std::max(plus[int(Champ::Module)], contenu.horizontalAdvance(nom));
    // Only the fixed columns, from 1 up to ColonnesFixes or the grid's end, are measured row by
    // row; the columns after them rely on their design width and header.
    for (int c = 1; c < std::min(g.colonnes(), int(GrilleNotes::ColonnesFixes)); ++c) {
        int& l = plus[int(g.champ(c))];
        // Starts from row 1 because row 0 is the header, which is measured separately.
        for (int r = 1; r < g.rangees(); ++r)
            l = std::max(l, contenu.horizontalAdvance(g.texte(r, c)));
    }
    QList<int> l(GrilleNotes::NbChamps);
    for (int k = 0; k < GrilleNotes::NbChamps; ++k) {
        const Champ ch = Champ(k);
        // Each kind takes the largest of three values: design width / 15, header text + 14, and
        // widest content + 10. For example, a design width of 900, a 50 px header and 70 px of
        // content give max(60, 64, 80) = 80.
        l[k] = std::max({GrilleNotes::largeurDessin(ch) / 15,
                         entete.horizontalAdvance(GrilleNotes::entete(ch)) + 14, plus[k] + 10});
    }
    return l;
}

void frmExport::Combo1_Click() {
    // An empty combo gives -1, which is read as module 0.
    remplir(std::max(0, Combo1->currentIndex()));
}

void frmExport::Recharger_clicked() {
    Form_Load();
}

void frmExport::OK_clicked() {
    FermerFeuille(this);
}

// A left click remembers the column for the popup and, when it is a real column, stores it as the
// dialog's tag. A click beyond the last column gives -1.
void frmExport::MSFlexGrid1_MouseDown(Qt::MouseButton bouton, int colonne, bool entete,
                                      const QPoint& global) {
    if (bouton == Qt::LeftButton) {
        m_menu->ColSelected = colonne;
        if (colonne >= 0) m_tag = QString::number(colonne);
    } else if (bouton == Qt::RightButton && entete && colonne > 0) {
        // The popup acts on the column whose header was right-clicked, not on
        // the one clicked before.
        m_menu->ColSelected = colonne;
        m_tag = QString::number(colonne);
        // The popup appears just below and to the right of the cursor: 100/15 and 260/15 give 6
        // and 17 pixels.
        m_menu->move(global + QPoint(100 / 15, 260 / 15));
        m_menu->show();
    }
}

void frmExport::MSFlexGrid1_DblClick(int colonne, bool entete) {
    // A double-click on a cell or on column 0's header removes nothing.
    if (entete && colonne > 0) supprimerColonne(colonne);
}

void frmExport::supprimerColonne(int c) {
    // Dropping a column moves nothing: the grid only forgets it. The progress
    // bar stays hidden, there is nothing to wait for.
    m_modele->supprimerColonne(c);
}

// Returns the chosen character, or nothing when the custom option has no character, which stops
// Sauver; with no option checked it returns a null character.
std::optional<QChar> frmExport::separateur() const {
    if (Option1->isChecked()) return QChar('\t');
    if (Option2->isChecked()) return QChar(';');
    if (Option3->isChecked()) {
        if (Caractere->text().isEmpty()) return std::nullopt;
        return Caractere->text().at(0);
    }
    return QChar(0);
}

// The steps run in order: separator, file name, write check, then the grid as it stands is
// written. Any step that fails ends the save silently.
void frmExport::Sauver_clicked() {
    const auto sep = separateur();
    if (!sep) return;
    const auto chemin = Dialogues::service().enregistrerFichier(
        this, QStringLiteral("Sélection du fichier..."), dossierProgramme(),
        QStringLiteral("Fichier TXT/EXP (*.txt *.exp);;Fichier CSV (*.csv);;"
                       "Tous les fichiers (*.*)"),
        QStringLiteral("txt"));
    if (!chemin || chemin->trimmed().isEmpty()) return;
    if (!verifierEcriture(m_etat, GenreFichier::Export, *chemin, this,
                          QStringLiteral("Sélection du fichier...")))
        return;
    grille().enregistrer(*chemin, *sep);
}

bool frmExport::eventFilter(QObject* o, QEvent* e) {
    // Header presses are mapped by logicalIndexAt and cell presses by columnAt; both take the x in
    // the viewport and give -1 past the last column.
    const bool entete = o == MSFlexGrid1->horizontalHeader()->viewport();
    if (entete || o == MSFlexGrid1->viewport()) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            auto* m = static_cast<QMouseEvent*>(e);
            const int x = int(m->position().x());
            const int colonne = entete ? MSFlexGrid1->horizontalHeader()->logicalIndexAt(x)
                                       : MSFlexGrid1->columnAt(x);
            // A double-click arrives as its own event type, not as a second press, so MouseDown
            // does not run twice.
            if (e->type() == QEvent::MouseButtonPress)
                MSFlexGrid1_MouseDown(m->button(), colonne, entete, m->globalPosition().toPoint());
            else if (m->button() == Qt::LeftButton) {
                MSFlexGrid1_DblClick(colonne, entete);
                // A left double-click is consumed, so the view does not act on it itself; presses
                // and other buttons go on to the view.
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace tv
