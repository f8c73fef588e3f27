/*
 * Shows every record of the pupil file as a row of surname, first name and class, with the photo
 * of the chosen row. remplir reads records 1..n one by one through m_etat.myEleve and tags each
 * row with its record number; it runs again whenever the watched pupil file changes. A mouse click
 * or a keyboard move calls ListView1_ItemClick with the row index, which reads record index + 1
 * again and loads its photo or falls back to the animated empty frame.
 */
#include "frmListEleve.h"

#include "CadrePhoto.h"
#include "Photos.h"
#include "core/Aides.h"
#include "core/Etat.h"
#include "platform/Dossier.h"
#include "platform/SurveillanceFichier.h"
#include "pupils/model/FichierEleves.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tv {

frmListEleve::frmListEleve(Etat& etat, QWidget* parent) : FenetreEleves(etat, parent, 5190, 2745) {
    setObjectName(QStringLiteral("frmListEleve"));
    setWindowTitle(QStringLiteral("Fiche élèves ..."));

    Label1 = new QLabel(QStringLiteral("Liste des élèves"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titre = Label1->font();
    titre.setBold(true);
    // The title is 1.2 times the default size.
    titre.setPointSizeF(titre.pointSizeF() * 1.2);
    Label1->setFont(titre);
    Label1->setStyleSheet(QStringLiteral("color: #1e60a8;"));
    Label1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Liste des élèves"));
    ListView1->setHeaderLabels(
        {QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Classe")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAlternatingRowColors(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->header()->setStretchLastSection(true);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setColumnWidth(0, 82);
    ListView1->setColumnWidth(1, 72);
    // itemClicked also covers a click on the row that is already current, which currentItemChanged
    // does not report.
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { ListView1_ItemClick(ListView1->indexOfTopLevelItem(i)); });
    // Arrow keys change the current row; i is null when no row becomes current.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (i && ListView1->signalsBlocked() == false)
            ListView1_ItemClick(ListView1->indexOfTopLevelItem(i));
    });

    Frame1 = new QGroupBox(QStringLiteral("Photographie"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Photo = new CadrePhoto(TaillePhoto, Frame1);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setAccessibleName(QStringLiteral("Photographie"));
    auto* cadre = new QVBoxLayout(Frame1);
    cadre->setContentsMargins(6, 4, 6, 6);
    cadre->addWidget(Photo, 0, Qt::AlignCenter);

    Quitter = new QPushButton(QStringLiteral("&Ok"), this);
    Quitter->setObjectName(QStringLiteral("Quitter"));
    Quitter->setAccessibleName(QStringLiteral("Ok"));
    Quitter->setDefault(true);
    connect(Quitter, &QPushButton::clicked, this, &frmListEleve::Quitter_Click);

    auto* droite = new QVBoxLayout;
    droite->addWidget(Frame1);
    droite->addStretch();
    droite->addWidget(Quitter);
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(ListView1, 1);
    milieu->addLayout(droite);
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(8, 6, 8, 8);
    tout->setSpacing(4);
    tout->addWidget(Label1);
    tout->addLayout(milieu, 1);
    fixerTaille();

    // remplir marks the first row current with signals blocked, so no photo is loaded yet and the
    // animation runs until a row is chosen.
    remplir();
    Photo->demarrerAnimation();
    // Another computer's addition or deletion shows here too.
    m_surveillance = new SurveillanceFichier(CheminComplet(etat.FichierEleves), this);
    connect(m_surveillance, &SurveillanceFichier::change, this, &frmListEleve::remplir);
}

// The blocker keeps clear and setCurrentItem from calling ListView1_ItemClick. With n = 3, rows
// 0..2 hold data 1..3, and myEleve is left holding record 3.
void frmListEleve::remplir() {
    const int n = NbFichesEntieres(m_etat);
    const QSignalBlocker bloque(ListView1);
    ListView1->clear();
    if (n <= 0) return;
    for (int i = 1; i <= n; ++i) {
        LireEleve(m_etat, i);
        const FicheEleve& f = m_etat.myEleve;
        auto* ligne = new QTreeWidgetItem(
            ListView1, {f.Nom.trimmed(), f.Prenom.trimmed(), f.Classe.trimmed()});
        ligne->setData(0, Qt::UserRole, i);
    }
    ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

// Row 0 is record 1. The tooltip shows the stored photo name, or a note that there is none.
void frmListEleve::ListView1_ItemClick(int ligne) {
    if (ligne < 0 || ligne >= ListView1->topLevelItemCount()) return;
    LireEleve(m_etat, ligne + 1);
    const QString photo = NettoieTexte(m_etat.myEleve.Photo).trimmed();
    if (!photo.isEmpty()) {
        Photo->setToolTip(photo);
        // The animation stops before loading, so a readable picture replaces it.
        Photo->arreterAnimation();
        if (Photo->chargerFichier(CheminPhoto(photo))) return;
        // A picture that cannot be read leaves the animation running.
        Photo->effacer();
        Photo->demarrerAnimation();
        return;
    }
    Photo->effacer();
    Photo->demarrerAnimation();
    Photo->setToolTip(QStringLiteral("Pas de photo personnalisée"));
}

void frmListEleve::Quitter_Click() {
    fermer();
}

} // namespace tv
