/*
 * Shows one multiplication table at a time. The constructor builds a fixed-size tool window with a
 * read-only combo box above a nine-by-five grid, lays it out, then calls Form_Load. Form_Load puts
 * 1 to 9 in the combo, sizes rows and columns from the font and the grid's laid-out width, and
 * shows the table of 1. Picking another entry calls ComboTable_Click, which turns the entry's text
 * into a number and passes it to remplir. remplir writes the cells from LignesTable, creating the
 * grid's items on first use and reusing them afterwards.
 */
#include "frmTableMulti.h"

#include "tools/model/TableMulti.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tv {

frmTableMulti::frmTableMulti(QWidget* parent) : QWidget(parent) {
    setObjectName("frmTableMulti");
    setWindowTitle("Tables des Multiplications");
    setAccessibleName("Tables des Multiplications");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    Label1 = new QLabel("Afficher la table :", this);
    Label1->setObjectName("Label1");
    ComboTable = new QComboBox(this);
    ComboTable->setObjectName("ComboTable");
    ComboTable->setAccessibleName("Afficher la table :");
    ComboTable->setEditable(false);
    Label1->setBuddy(ComboTable);

    // The grid is display only: no headers, editing, selection, focus or scroll bars.
    MSFlexGrid1 = new QTableWidget(9, 5, this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setAccessibleName("Table");
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setShowGrid(true);
    // The grid takes the window's width, whatever its default size hint.
    MSFlexGrid1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A fixed-pitch face, so the numbers that LignesTable pads with a blank line up in their
    // columns.
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier.setPointSize(8);
    MSFlexGrid1->setFont(courier);

    auto* haut = new QHBoxLayout;
    haut->addWidget(Label1);
    haut->addWidget(ComboTable, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);
    v->addLayout(haut);
    v->addWidget(MSFlexGrid1, 1);

    connect(ComboTable, &QComboBox::currentIndexChanged, this, &frmTableMulti::ComboTable_Click);
    // The design's 2520 x 2850 twips, larger when the texts need it.
    const int hauteur = QFontMetrics(MSFlexGrid1->font()).height() + 3;
    MSFlexGrid1->setFixedHeight(int(hauteur * 9.4) + 2 * MSFlexGrid1->frameWidth());
    // At 15 twips per pixel the design's 2520 x 2850 twips come to 168 x 190 pixels; expandedTo
    // grows either side to the layout's minimum when the texts need more.
    setFixedSize(QSize(2520 / 15, 2850 / 15).expandedTo(minimumSizeHint()));
    // Activating the layout now gives the grid its final width before Form_Load divides that width
    // into columns.
    layout()->activate();
    Form_Load();
}

void frmTableMulti::Form_Load() {
    {
        // Without the blocker, clear and the first addItem would call ComboTable_Click while the
        // list is being rebuilt.
        const QSignalBlocker bloque(ComboTable);
        ComboTable->clear();
        for (int i = 1; i <= 9; ++i)
            ComboTable->addItem(QString::number(i));
    }
    // Nine rows of the font's height; five columns share the grid's width, the
    // "=" column giving 100 twips to the product's.
    const int hauteur = QFontMetrics(MSFlexGrid1->font()).height() + 3;
    // Lets setRowHeight go below the header's default minimum when the font is small.
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    for (int r = 0; r < 9; ++r)
        MSFlexGrid1->setRowHeight(r, hauteur);
    // Example: 160 inner pixels give 32 per column and cent = 100 / 15 = 6, so the widths are 32,
    // 32, 32, 26, 38.
    const int largeur = (MSFlexGrid1->width() - 2 * MSFlexGrid1->frameWidth()) / 5;
    const int cent = 100 / 15;
    for (int c = 0; c < 5; ++c)
        MSFlexGrid1->setColumnWidth(c, largeur + (c == 3 ? -cent : c == 4 ? cent : 0));
    remplir(1);
    // The first addItem already made index 0 current, so this emits no signal; the explicit call
    // below keeps the grid and the combo in step.
    ComboTable->setCurrentIndex(0);
    ComboTable_Click();
}

void frmTableMulti::ComboTable_Click() {
    bool ok = false;
    const int n = ComboTable->currentText().toInt(&ok);
    // Text that is not a number leaves the grid as it was.
    if (ok) remplir(n);
}

void frmTableMulti::remplir(int n) {
    const QList<QStringList> lignes = LignesTable(n);
    for (int r = 0; r < lignes.size(); ++r) {
        for (int c = 0; c < 5; ++c) {
            auto* item = MSFlexGrid1->item(r, c);
            // Items are created on the first fill only; later fills change their text.
            if (!item) {
                item = new QTableWidgetItem;
                MSFlexGrid1->setItem(r, c, item);
            }
            item->setText(lignes[r][c]);
            // The product is left-aligned and the other four cells are centred.
            item->setTextAlignment(c == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }
    }
}

} // namespace tv
