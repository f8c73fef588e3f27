/*
 * Shows a class table with one row per pupil from the pupil file and one column per competence.
 * Each cell holds the status that BilanClasse works out from the operation history. charger reads
 * both sources into m_eleves and m_bilan and builds the table's items. detailCellule, tableau, csv
 * and dessiner all read those same members, so charger must have run first; the constructor calls
 * it. Clicking a cell or moving the keyboard's current cell shows that pupil's recent operations
 * for the competence. FaireListe writes a targeted list for the chosen column and pupils and opens
 * it in the exercise editor. Imprimer, ExporterPdf and ExporterCsv write the same data through
 * dessiner or csv.
 */
#include "frmTableauClasse.h"

#include "arithmetic/model/HistoriqueCalcul.h"
#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "core/Modules.h"
#include "lists/frmExercices.h"
#include "lists/model/ListeCiblee.h"
#include "lists/model/MoyennesClasse.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/Droits.h"
#include "platform/Impression.h"
#include "platform/Reecriture.h"
#include "platform/TableauImprime.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace tv {

namespace {

// Okabe and Ito's palette, which readers with every kind of colour blindness
// tell apart: vermilion, yellow, sky blue; the symbol says it again.
QColor fond(Statut s) {
    // Each status has its own background. "Pas assez" has none and stays white.
    switch (s) {
    case Statut::ARevoir:
        return QColor(0xD5, 0x5E, 0x00);
    case Statut::EnCours:
        return QColor(0xF0, 0xE4, 0x42);
    case Statut::Acquis:
        return QColor(0x56, 0xB4, 0xE9);
    case Statut::PasAssez:
        break;
    }
    return QColor(Qt::white);
}

QColor encre(Statut s) {
    // Only the dark vermilion of "à revoir" needs white text. Every other background takes black.
    return s == Statut::ARevoir ? QColor(Qt::white) : QColor(Qt::black);
}

QString texteCellule(Statut s) {
    // "Pas assez" shows only its symbol. The other statuses show the symbol followed by their
    // label.
    return s == Statut::PasAssez ? symboleStatut(s) : symboleStatut(s) + ' ' + libelleStatut(s);
}

QString signe(int module) {
    // Every module after the first three, division included, gets " : ".
    switch (module) {
    case M_ADDITION:
        return QStringLiteral(" + ");
    case M_SOUSTRACTION:
        return QStringLiteral(" − ");
    case M_MULTIPLICATION:
        return QStringLiteral(" × ");
    default:
        return QStringLiteral(" : ");
    }
}

// "47 + 38", "125 : 5", "Figure 3".
QString enonce(const OperationHistorique& o) {
    // Each operand is written in decimal, in stored order.
    QStringList v;
    for (quint32 x : o.operandes)
        v << QString::number(x);
    // A division is written as its dividend, rebuilt as the product of the first two operands,
    // followed by the first operand. For example, {5, 25} gives "125 : 5". The product is taken in
    // 64 bits so two 32-bit operands cannot overflow.
    if (o.module == M_DIVISION && o.operandes.size() >= 2)
        return QString::number(quint64(o.operandes[0]) * o.operandes[1]) + signe(o.module) +
               QString::number(o.operandes[0]);
    // Modules after division are figures, named by their first operand, or "?" when there is none.
    // A division with fewer than two operands falls through to the plain join.
    if (o.module > M_DIVISION)
        return QStringLiteral("Figure ") + (v.isEmpty() ? QStringLiteral("?") : v.first());
    return v.join(signe(o.module));
}

QString nomFamille(quint8 f) {
    // Any family code other than these three is called "résultat".
    switch (f) {
    case CaseFausse::Inter:
        return QStringLiteral("ligne intermédiaire");
    case CaseFausse::Quotient:
        return QStringLiteral("quotient");
    case CaseFausse::Segment:
        return QStringLiteral("segment");
    default:
        return QStringLiteral("résultat");
    }
}

// Text height in millimetres to points, as on the class charts: 2.8 mm gives about 11 pt.
QFont police(double mm, bool gras = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(mm / 0.72 / (25.4 / 72));
    f.setBold(gras);
    return f;
}

} // namespace

frmTableauClasse::frmTableauClasse(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    setObjectName(QStringLiteral("frmTableauClasse"));
    setWindowTitle(QStringLiteral("Tableau de la classe"));
    setAccessibleName(windowTitle());
    resize(960, 620);
    setMinimumSize(600, 400);

    Tableau = new QTableWidget(this);
    Tableau->setObjectName(QStringLiteral("Tableau"));
    Tableau->setAccessibleName(QStringLiteral("Compétences des élèves"));
    // The table is read-only. Selecting cells one by one, several at a time, is how pupils are
    // chosen within a column for FaireListe.
    Tableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tableau->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Tableau->setSelectionBehavior(QAbstractItemView::SelectItems);
    Tableau->horizontalHeader()->setDefaultSectionSize(92);
    Tableau->verticalHeader()->setDefaultSectionSize(26);
    Detail = new QTextBrowser(this);
    Detail->setObjectName(QStringLiteral("Detail"));
    Detail->setAccessibleName(QStringLiteral("Opérations récentes"));
    Legende = new QLabel(this);
    Legende->setObjectName(QStringLiteral("Legende"));
    Legende->setWordWrap(true);
    // The legend's thresholds and window size come from Seuils, so the text always matches the
    // rules used to work out each status.
    Legende->setText(
        QStringLiteral("✓ acquis : au moins %1 % de réussite    ◐ en cours    ✗ à revoir : moins "
                       "de %2 %    · moins de %3 opérations.  Sur les %4 dernières opérations de "
                       "chaque compétence, réussies sans aucun chiffre faux au premier essai.")
            .arg(Seuils::AcquisPourCent)
            .arg(Seuils::ARevoirPourCent)
            .arg(Seuils::Minimum)
            .arg(Seuils::Fenetre));
    Legende->setAccessibleName(Legende->text());

    auto bouton = [this](const QString& nom, const QString& texte, const QString& bulle) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(nom);
        b->setToolTip(bulle);
        b->setAccessibleName(QString(texte).remove('&').remove(QStringLiteral("...")));
        return b;
    };
    FaireListe = bouton(QStringLiteral("FaireListe"), QStringLiteral("Faire une &liste..."),
                        QStringLiteral("Une liste d'opérations pour travailler la compétence de "
                                       "la colonne choisie, avec les élèves choisis"));
    Imprimer = bouton(QStringLiteral("Imprimer"), QStringLiteral("&Imprimer..."),
                      QStringLiteral("Imprimer le tableau de la classe"));
    ExporterPdf = bouton(QStringLiteral("ExporterPdf"), QStringLiteral("Exporter en &PDF..."),
                         QStringLiteral("Enregistrer le tableau de la classe en PDF"));
    ExporterCsv = bouton(QStringLiteral("ExporterCsv"), QStringLiteral("Exporter en &CSV..."),
                         QStringLiteral("Enregistrer le tableau pour un tableur"));
    Fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("&Fermer"), QString());
    connect(Tableau, &QTableWidget::cellClicked, this, &frmTableauClasse::Tableau_cellClicked);
    // The keyboard's current cell shows its detail too.
    connect(Tableau, &QTableWidget::currentCellChanged, this,
            [this](int r, int c) { Tableau_cellClicked(r, c); });
    connect(FaireListe, &QPushButton::clicked, this, &frmTableauClasse::FaireListe_clicked);
    connect(Imprimer, &QPushButton::clicked, this, &frmTableauClasse::Imprimer_clicked);
    connect(ExporterPdf, &QPushButton::clicked, this, &frmTableauClasse::ExporterPdf_clicked);
    connect(ExporterCsv, &QPushButton::clicked, this, &frmTableauClasse::ExporterCsv_clicked);
    connect(Fermer, &QPushButton::clicked, this, &QWidget::close);

    auto* coupe = new QSplitter(Qt::Vertical, this);
    coupe->addWidget(Tableau);
    coupe->addWidget(Detail);
    coupe->setStretchFactor(0, 3);
    coupe->setStretchFactor(1, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(FaireListe);
    bas->addStretch();
    bas->addWidget(Imprimer);
    bas->addWidget(ExporterPdf);
    bas->addWidget(ExporterCsv);
    bas->addWidget(Fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(coupe, 1);
    tout->addWidget(Legende);
    tout->addLayout(bas);
    // charger runs last because it fills Tableau and Detail, which must exist by then.
    charger();
}

frmTableauClasse::~frmTableauClasse() = default;

QString frmTableauClasse::nomEleve(int rangee) const {
    // value() returns a default, empty record for a row out of range, so the name is then just a
    // space.
    const FicheEleve& f = m_eleves.value(rangee);
    QString nom = f.Nom.trimmed() + ' ' + f.Prenom.trimmed();
    // Homonyms are told apart by their class.
    for (int i = 0; i < m_eleves.size(); ++i)
        if (i != rangee && m_eleves[i].Nom.trimmed() == f.Nom.trimmed() &&
            m_eleves[i].Prenom.trimmed() == f.Prenom.trimmed()) {
            nom += QStringLiteral(" (") + f.Classe.trimmed() + ')';
            break;
        }
    return nom;
}

void frmTableauClasse::charger() {
    // Each call reads the pupil file and the history again, so the table shows the files as they
    // are now.
    m_eleves = fichesClasse(m_etat);
    m_bilan = std::make_unique<BilanClasse>(lireHistorique(cheminHistorique(m_etat)).operations);
    // clear() drops the old items and headers before the new counts are set.
    Tableau->clear();
    Tableau->setRowCount(int(m_eleves.size()));
    Tableau->setColumnCount(NombreCompetences);
    for (int c = 0; c < NombreCompetences; ++c) {
        auto* t = new QTableWidgetItem(titreCompetence(Competence(c)));
        t->setToolTip(libelleCompetence(Competence(c)));
        Tableau->setHorizontalHeaderItem(c, t);
    }
    for (int r = 0; r < m_eleves.size(); ++r) {
        const QString nom = nomEleve(r);
        Tableau->setVerticalHeaderItem(r, new QTableWidgetItem(nom));
        const quint64 id = identifiantEleve(m_eleves[r]);
        for (int c = 0; c < NombreCompetences; ++c) {
            const SuiviCompetence& s = m_bilan->suivi(id, Competence(c));
            const Statut st = s.statut();
            auto* it = new QTableWidgetItem(texteCellule(st));
            it->setTextAlignment(Qt::AlignCenter);
            it->setBackground(fond(st));
            it->setForeground(encre(st));
            QString bulle = nom + QStringLiteral(" — ") + libelleCompetence(Competence(c)) +
                            QStringLiteral(" : ") + libelleStatut(st);
            if (s.essais() > 0)
                bulle += '\n' + QStringLiteral("%1 réussie%2 sur les %3 dernière%4 opération%4 "
                                               "(%5 %)")
                                    .arg(s.reussis())
                                    .arg(s.reussis() > 1 ? QStringLiteral("s") : QString())
                                    .arg(s.essais())
                                    .arg(s.essais() > 1 ? QStringLiteral("s") : QString())
                                    .arg(qRound(100.0 * s.reussis() / s.essais()));
            else
                bulle += '\n' + QStringLiteral("Aucune opération de cette sorte.");
            // The procedures named in those operations.
            QMap<int, int> procedures;
            for (int i : s.recents) {
                // A procedure is counted once per operation, even when several wrong digits in it
                // name that procedure. Two operations naming it give "2 fois". The QMap lists the
                // procedures by ascending code.
                QSet<int> vues;
                for (const CaseFausse& f : m_bilan->operations()[i].fausses)
                    if (f.procedure != CodeProcedure::Aucune) vues.insert(int(f.procedure));
                for (int p : vues)
                    ++procedures[p];
            }
            for (auto p = procedures.cbegin(); p != procedures.cend(); ++p)
                bulle += '\n' + libelleProcedure(procedureDeCode(CodeProcedure(p.key()))) +
                         QStringLiteral(" : %1 fois").arg(p.value());
            it->setToolTip(bulle);
            // Screen readers get the short cell text and the whole tooltip as the description.
            it->setData(Qt::AccessibleTextRole, texteCellule(st));
            it->setData(Qt::AccessibleDescriptionRole, bulle);
            Tableau->setItem(r, c, it);
        }
    }
    // The empty-file message names FichierEleves so the user can see which file was read.
    Detail->setPlainText(
        m_eleves.isEmpty()
            ? QStringLiteral("Aucun élève dans le fichier '%1'.").arg(m_etat.FichierEleves)
            : QStringLiteral("Cliquez sur une case pour voir les opérations récentes de l'élève "
                             "dans cette compétence. Choisissez une colonne et des élèves, puis "
                             "« Faire une liste... » pour préparer leur travail."));
}

QString frmTableauClasse::detailCellule(int rangee, int colonne) const {
    // A row or column outside the table, such as the -1 given when there is no current cell,
    // leaves the detail empty.
    if (rangee < 0 || rangee >= m_eleves.size() || colonne < 0 || colonne >= NombreCompetences)
        return {};
    const Competence c = Competence(colonne);
    const SuiviCompetence& s = m_bilan->suivi(identifiantEleve(m_eleves[rangee]), c);
    QStringList lignes;
    lignes << nomEleve(rangee) + QStringLiteral(" — ") + libelleCompetence(c) +
                  QStringLiteral(" : ") + libelleStatut(s.statut());
    if (s.essais() == 0) {
        lignes << QStringLiteral("Aucune opération de cette sorte dans l'historique.");
        return lignes.join('\n');
    }
    // Most recent first.
    for (int k = s.essais() - 1; k >= 0; --k) {
        // recents[k] and reussites[k] describe the same operation, so both are read with the same
        // k.
        const OperationHistorique& o = m_bilan->operations()[s.recents[k]];
        QString l = o.quand.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                    QStringLiteral("   ") + enonce(o) + QStringLiteral("   ");
        // An operation with no wrong digit was right at the first try. Otherwise reussites says
        // whether it still counts as a success for this competence.
        if (o.fausses.isEmpty()) {
            l += QStringLiteral("juste du premier coup");
        } else {
            l += s.reussites[k] ? QStringLiteral("juste pour cette compétence ; ")
                                : QStringLiteral("à revoir ; ");
            QStringList fautes;
            for (const CaseFausse& f : o.fausses) {
                // Each wrong digit is listed with the digit entered, the one expected, its family
                // and its index, plus the procedure when one is named.
                QString t = QStringLiteral("%1 au lieu de %2 (%3 %4)")
                                .arg(f.chiffre)
                                .arg(f.attendu)
                                .arg(nomFamille(f.famille))
                                .arg(f.index);
                if (f.procedure != CodeProcedure::Aucune)
                    t += QStringLiteral(" : ") + libelleProcedure(procedureDeCode(f.procedure));
                fautes << t;
            }
            l += QStringLiteral("chiffres faux : ") + fautes.join(QStringLiteral(" ; "));
        }
        lignes << l;
    }
    return lignes.join('\n');
}

void frmTableauClasse::Tableau_cellClicked(int rangee, int colonne) {
    Detail->setPlainText(detailCellule(rangee, colonne));
}

void frmTableauClasse::FaireListe_clicked() {
    const QString titre = QStringLiteral("Faire une liste ...");
    Dialogues& dlg = Dialogues::service();
    // The competence is the current cell's column. The pupils are the rows of every selected cell,
    // whatever the columns those cells are in.
    const int colonne = Tableau->currentColumn();
    QSet<int> rangees;
    for (const QTableWidgetItem* it : Tableau->selectedItems())
        rangees.insert(it->row());
    if (colonne < 0 || rangees.isEmpty()) {
        dlg.message(this,
                    QStringLiteral("Choisissez d'abord une colonne du tableau et, dans cette "
                                   "colonne, les élèves qui doivent la travailler."),
                    Dialogues::Information, titre);
        return;
    }
    const Competence c = Competence(colonne);
    // Ten operations each for one pupil, a few more for a group, one list in all.
    const int nombre = std::min(20, 8 + 2 * int(rangees.size()));
    const ListeCiblee liste = tirerListeCiblee(c, nombre, hasardSysteme());
    // When the draw is refused, the reason is shown and nothing is written.
    if (!liste.refus.isEmpty()) {
        dlg.message(this, liste.refus, Dialogues::Information, titre);
        return;
    }
    QStringList noms;
    QList<int> ordre(rangees.cbegin(), rangees.cend());
    // The QSet's order is arbitrary, so the rows are sorted to name the pupils in table order.
    std::sort(ordre.begin(), ordre.end());
    for (int r : ordre)
        noms << nomEleve(r);
    // The list's name is built from the competence and today's date, inside the program folder.
    const QString chemin = dossierProgramme() + '/' + nomListeCiblee(c, QDate::currentDate());
    // Checked before writing, so the list never overwrites a file the class needs.
    if (!verifierEcriture(m_etat, GenreFichier::Liste, chemin, this, titre)) return;
    if (!ecrireListe(chemin, liste.entrees)) {
        dlg.message(this,
                    QStringLiteral("Le fichier « %1 » n'a pas pu être écrit.")
                        .arg(QDir::toNativeSeparators(chemin)),
                    Dialogues::Erreur, titre);
        return;
    }
    // Only once the file is written does the editor open it, and the status names the list, the
    // pupils and the number of operations.
    suivreDroitsDossier(chemin);
    auto* editeur = new frmExercices(m_etat);
    editeur->setAttribute(Qt::WA_DeleteOnClose);
    editeur->setProperty("centrer", true);
    editeur->ouvrirListe(chemin);
    m_etat.afficherFenetre(editeur);
    m_etat.setStatus(QStringLiteral("Liste « %1 » préparée pour %2 : %3 opérations.")
                         .arg(QFileInfo(chemin).completeBaseName(), noms.join(QStringLiteral(", ")))
                         .arg(liste.entrees.size()));
}

// The printed table has a fixed 42 mm name column, 23 mm per competence and 6 mm rows. The name
// column is the one repeated on every page.
TableauImprime frmTableauClasse::tableau() const {
    TableauImprime t;
    t.hauteurRangee = 6;
    t.entetes << QStringLiteral("Élève");
    t.largeurs << 42;
    t.fixes = 1;
    for (int c = 0; c < NombreCompetences; ++c) {
        t.entetes << titreCompetence(Competence(c));
        t.largeurs << 23;
    }
    for (int r = 0; r < m_eleves.size(); ++r) {
        QStringList rangee{nomEleve(r)};
        QList<bool> gris{false};
        const quint64 id = identifiantEleve(m_eleves[r]);
        for (int c = 0; c < NombreCompetences; ++c) {
            const SuiviCompetence& s = m_bilan->suivi(id, Competence(c));
            // A competence with no operation leaves its cell blank. Otherwise the cell shows the
            // status and the count, such as "… 7/10". Only "à revoir" cells are shaded.
            rangee << (s.essais() == 0
                           ? QString()
                           : texteCellule(s.statut()) +
                                 QStringLiteral(" %1/%2").arg(s.reussis()).arg(s.essais()));
            gris << (s.statut() == Statut::ARevoir);
        }
        t.rangees << rangee;
        t.grises << gris;
    }
    return t;
}

QByteArray frmTableauClasse::csv() const {
    QStringList lignes;
    QStringList entete{QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Classe")};
    for (int c = 0; c < NombreCompetences; ++c)
        entete << libelleCompetence(Competence(c)) << QStringLiteral("Réussies")
               << QStringLiteral("Opérations");
    lignes << entete.join(';');
    for (const FicheEleve& f : m_eleves) {
        QStringList l{f.Nom.trimmed(), f.Prenom.trimmed(), f.Classe.trimmed()};
        for (int c = 0; c < NombreCompetences; ++c) {
            const SuiviCompetence& s = m_bilan->suivi(identifiantEleve(f), Competence(c));
            // With no operation the status is left blank, but the two counts are still written as
            // 0.
            l << (s.essais() == 0 ? QString() : libelleStatut(s.statut()))
              << QString::number(s.reussis()) << QString::number(s.essais());
        }
        // Semicolons are removed from every data field so that no name can shift the columns. The
        // fixed header needs no such removal.
        for (QString& x : l)
            x.remove(';');
        lignes << l.join(';');
    }
    // Lines end in CR LF, the last one included, and the text is encoded in Windows-1252.
    return champs::versWindows1252(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool frmTableauClasse::dessiner(QPrinter& imprimante) const {
    QPainter p;
    if (!p.begin(&imprimante)) return false;
    const double k = pixelsParMm(imprimante);
    const QSizeF page = imprimante.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double marge = 12, largeur = page.width() - 2 * marge, bas = page.height() - marge;
    const TableauImprime t = tableau();
    const double haut = marge + 12;
    // 14 mm are kept below each piece for the legend.
    const auto morceaux = t.morceaux(largeur, bas - haut - 14);
    for (int i = 0; i < morceaux.size(); ++i) {
        // Each piece of the table gets a page of its own, numbered out of the count of pieces.
        if (i > 0) imprimante.newPage();
        p.setPen(Qt::black);
        p.setFont(police(4.5, true));
        const QRectF ligne(marge * k, marge * k, largeur * k, 8 * k);
        p.drawText(
            ligne, Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("Tableau de la classe (%1 / %2)").arg(i + 1).arg(morceaux.size()));
        p.setFont(police(2.8));
        p.drawText(ligne, Qt::AlignRight | Qt::AlignVCenter,
                   QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        const double h = t.dessiner(p, morceaux[i], {marge, haut}, k);
        p.setFont(police(2.4));
        // The legend is drawn 2 mm under the table on every page, wrapped inside 12 mm.
        p.drawText(QRectF(marge * k, (haut + h + 2) * k, largeur * k, 12 * k),
                   Qt::AlignLeft | Qt::TextWordWrap, Legende->text());
    }
    return p.end();
}

void frmTableauClasse::Imprimer_clicked() {
    Impression::service().imprimer(
        this, windowTitle(), [this](QPrinter& imprimante) { return dessiner(imprimante); }, true);
}

void frmTableauClasse::ExporterPdf_clicked() {
    const QString titre = QStringLiteral("Exporter en PDF ...");
    const auto chemin = Dialogues::service().enregistrerFichier(
        this, titre, dossierProgramme(), QStringLiteral("Document PDF (*.pdf)"),
        QStringLiteral("pdf"));
    // A cancelled dialog or a blank path writes nothing.
    if (!chemin || chemin->trimmed().isEmpty()) return;
    if (!ecrirePdf(
            *chemin, windowTitle(), [this](QPrinter& imprimante) { return dessiner(imprimante); },
            true)) {
        Dialogues::service().message(this,
                                     QStringLiteral("Le fichier « %1 » n'a pas pu être écrit.")
                                         .arg(QDir::toNativeSeparators(*chemin)),
                                     Dialogues::Erreur, titre);
        return;
    }
    // On success, the file is passed to suivreDroitsDossier and its path is reported in the status
    // line. A failure only shows the error.
    suivreDroitsDossier(*chemin);
    m_etat.setStatus(QStringLiteral("Tableau de la classe enregistré dans « %1 ».")
                         .arg(QDir::toNativeSeparators(*chemin)));
}

void frmTableauClasse::ExporterCsv_clicked() {
    const QString titre = QStringLiteral("Exporter en CSV ...");
    const auto chemin = Dialogues::service().enregistrerFichier(
        this, titre, dossierProgramme(),
        QStringLiteral("Fichier CSV (*.csv);;Tous les fichiers (*.*)"), QStringLiteral("csv"));
    if (!chemin || chemin->trimmed().isEmpty()) return;
    // A ".csv" is the lists' extension: never over the class's own files.
    if (!verifierEcriture(m_etat, GenreFichier::Liste, *chemin, this, titre)) return;
    // The CSV text is built by csv() from the data that charger loaded.
    if (!reecrireFichier(*chemin, csv())) {
        Dialogues::service().message(this,
                                     QStringLiteral("Le fichier « %1 » n'a pas pu être écrit.")
                                         .arg(QDir::toNativeSeparators(*chemin)),
                                     Dialogues::Erreur, titre);
        return;
    }
    suivreDroitsDossier(*chemin);
    m_etat.setStatus(QStringLiteral("Tableau de la classe enregistré dans « %1 ».")
                         .arg(QDir::toNativeSeparators(*chemin)));
}

} // namespace tv
