/*
 * Builds the error-profile window over a ProfilErreurs object. construire lays out the widgets
 * once. charger reads a recording into m_profil and fills the pupil list. montrerEleve redraws the
 * procedures text, the stacked bar chart and the cause-by-cause listing for the pupil picked. The
 * constructor runs construire before charger, so every widget exists before the first load.
 * m_chemin keeps the last path, so a change of the teacher's space can read it again under the new
 * visibility rule. Ouvrir and Exporter both ask the teacher's space for permission first, and the
 * export passes only a path to m_profil.enregistrer, not the list's pupil filter.
 */
#include "frmProfilErreurs.h"

#include "arithmetic/model/ExercicesCibles.h"
#include "arithmetic/model/Parametres.h"
#include "core/EspaceMaitre.h"
#include "core/Etat.h"
#include "core/GardeEcriture.h"
#include "core/Modules.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "recorder/FichierMagneto.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QValueAxis>
#include <functional>

namespace tv {

namespace {

// One colour per board, the same in the chart and in the list.
QColor couleurModule(int module) {
    // Any module other than the three named cases gets the default colour, so the fourth board and
    // any unknown code look alike in the chart and the listing.
    switch (module) {
    case M_ADDITION:
        return QColor(46, 125, 50);
    case M_SOUSTRACTION:
        return QColor(21, 101, 192);
    case M_MULTIPLICATION:
        return QColor(239, 108, 0);
    default:
        return QColor(106, 27, 154);
    }
}

QPushButton* bouton(const QString& nom, const QString& legende, QWidget* parent) {
    auto* b = new QPushButton(legende, parent);
    b->setObjectName(nom);
    // The accessible name drops the mnemonic ampersands and any "...", so "E&xporter..." is
    // announced as "Exporter".
    b->setAccessibleName(QString(legende).remove('&').remove(QStringLiteral("...")));
    return b;
}

} // namespace

// construire must run first: it creates every widget and the m_graphique chart that charger and
// montrerEleve fill. cheminMagneto(etat) gives the recording the window opens on.
frmProfilErreurs::frmProfilErreurs(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    construire();
    charger(cheminMagneto(etat));
}

void frmProfilErreurs::construire() {
    setObjectName(QStringLiteral("frmProfilErreurs"));
    setWindowTitle(QStringLiteral("Profil d'erreurs"));
    setAccessibleName(windowTitle());
    resize(900, 600);

    Fichier = new QLabel(this);
    Fichier->setObjectName(QStringLiteral("Fichier"));
    Fichier->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Avertissement = new QLabel(this);
    Avertissement->setObjectName(QStringLiteral("Avertissement"));
    Avertissement->setWordWrap(true);
    Avertissement->setStyleSheet(
        QStringLiteral("color: rgb(160, 20, 20); background: rgb(255, 238, 230); padding: 6px; "
                       "border: 1px solid rgb(220, 150, 130); border-radius: 4px;"));
    // Stays hidden until charger finds a non-empty avertissement.
    Avertissement->hide();

    Procedures = new QLabel(this);
    Procedures->setObjectName(QStringLiteral("Procedures"));
    Procedures->setWordWrap(true);
    Procedures->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ListeEleves = new QListWidget(this);
    ListeEleves->setObjectName(QStringLiteral("ListeEleves"));
    ListeEleves->setAccessibleName(QStringLiteral("Elèves"));
    ListeEleves->setMinimumWidth(140);
    ListeEleves->setMaximumWidth(240);

    m_graphique = new QChart;
    // With no animation the bars are final as soon as montrerEleve returns, which is what
    // barresGraphique reads back.
    m_graphique->setAnimationOptions(QChart::NoAnimation);
    m_graphique->legend()->setAlignment(Qt::AlignBottom);
    m_graphique->setMargins(QMargins(4, 4, 4, 4));
    Graphique = new QChartView(m_graphique, this);
    Graphique->setObjectName(QStringLiteral("Graphique"));
    Graphique->setAccessibleName(QStringLiteral("Causes des erreurs par module"));
    Graphique->setRenderHint(QPainter::Antialiasing);
    Graphique->setMinimumHeight(240);

    Operations = new QTextBrowser(this);
    Operations->setObjectName(QStringLiteral("Operations"));
    Operations->setAccessibleName(QStringLiteral("Opérations"));

    Ouvrir = bouton(QStringLiteral("Ouvrir"), QStringLiteral("&Ouvrir..."), this);
    Exporter = bouton(QStringLiteral("Exporter"), QStringLiteral("E&xporter..."), this);
    Fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("&Fermer"), this);

    // The chart gets three fifths of the right side and the operations two fifths. The horizontal
    // splitter gives all extra width to the right side, so the list stays within its 140 to 240
    // pixel limits.
    auto* droite = new QSplitter(Qt::Vertical, this);
    droite->addWidget(Graphique);
    droite->addWidget(Operations);
    droite->setStretchFactor(0, 3);
    droite->setStretchFactor(1, 2);
    auto* centre = new QSplitter(Qt::Horizontal, this);
    centre->addWidget(ListeEleves);
    centre->addWidget(droite);
    centre->setStretchFactor(1, 1);

    auto* haut = new QHBoxLayout;
    haut->addWidget(Fichier, 1);
    haut->addWidget(Ouvrir);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(Exporter);
    bas->addWidget(Fermer);
    auto* v = new QVBoxLayout(this);
    v->addLayout(haut);
    v->addWidget(Avertissement);
    v->addWidget(Procedures);
    v->addWidget(centre, 1);
    v->addLayout(bas);

    // Only the two actions that pass through the teacher's space wear its icon; Fermer needs no
    // permission.
    const QIcon cadenas = EspaceMaitre::de(m_etat).iconeCommande();
    Ouvrir->setIcon(cadenas);
    Exporter->setIcon(cadenas);
    // Opened from here, the teacher's space shows every pupil again.
    connect(&EspaceMaitre::de(m_etat), &EspaceMaitre::changed, this, [this] {
        // An empty m_chemin means nothing was loaded yet. Otherwise the whole file is read again,
        // not only the list.
        if (!m_chemin.isEmpty()) charger(m_chemin);
    });
    connect(Ouvrir, &QPushButton::clicked, this, &frmProfilErreurs::Ouvrir_clicked);
    connect(Exporter, &QPushButton::clicked, this, &frmProfilErreurs::Exporter_clicked);
    connect(Fermer, &QPushButton::clicked, this, &QWidget::close);
    // The list drives montrerEleve through ListeEleves_changed. charger blocks this signal while
    // it rebuilds the list.
    connect(ListeEleves, &QListWidget::currentRowChanged, this,
            &frmProfilErreurs::ListeEleves_changed);
}

// Stores the path first so a later teacher-space change can reload it. The summary wording is
// chosen by count: 0 or 1 answer gives "réponse lue", 2 gives "réponses lues", and the same rule
// applies to errors.
void frmProfilErreurs::charger(const QString& chemin) {
    m_chemin = chemin;
    m_profil.lire(chemin);
    const int reponses = m_profil.reponses();
    const int erreurs = int(m_profil.erreurs().size());
    QString texte =
        QStringLiteral("Fichier : %1 — %2 %3, %4 %5")
            .arg(QFileInfo(chemin).fileName())
            .arg(reponses)
            .arg(reponses > 1 ? QStringLiteral("réponses lues") : QStringLiteral("réponse lue"))
            .arg(erreurs)
            .arg(erreurs > 1 ? QStringLiteral("erreurs") : QStringLiteral("erreur"));
    // The file writes "C" and "P" as 0: the 0s taken for an erasure are told.
    if (m_profil.ambigus() > 0)
        texte += QStringLiteral(" (%1 « 0 » pris pour un effacement)").arg(m_profil.ambigus());
    Fichier->setText(texte);
    Fichier->setAccessibleName(texte);
    Fichier->setToolTip(chemin);
    const QString avert = m_profil.avertissement();
    Avertissement->setText(avert);
    Avertissement->setAccessibleName(avert);
    Avertissement->setVisible(!avert.isEmpty());
    // The warning also goes to the status bar, but only when non-empty, so a sound file leaves the
    // status as it was.
    if (!avert.isEmpty()) m_etat.setStatus(avert);

    // The blocker keeps clear() and setCurrentRow(0) from calling montrerEleve mid-rebuild.
    // montrerEleve is instead called once at the end, on the finished list.
    const QSignalBlocker bloque(ListeEleves);
    ListeEleves->clear();
    // The teacher's space closed: the identified pupil's own profile only.
    const bool libre = EspaceMaitre::de(m_etat).libre();
    const QString soi = nomEleveEnregistre(m_etat.ficheCourante.Prenom.trimmed(),
                                           m_etat.ficheCourante.Nom.trimmed());
    for (const QString& eleve : m_profil.eleves()) {
        // When the space is locked, only the entry equal to the identified pupil's recorded name
        // is kept. An empty name keeps nobody, so an unidentified session sees an empty list and
        // the no-error text.
        if (!libre && (soi.isEmpty() || eleve != soi)) continue;
        // n counts this pupil's entries in erreurs(), so a pupil with 3 errors shows as "name
        // (3)". UserRole keeps the bare name, so lookups never depend on the count in the text.
        int n = 0;
        for (const ErreurRelevee& e : m_profil.erreurs())
            n += e.eleve == eleve;
        auto* item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(eleve).arg(n), ListeEleves);
        item->setData(Qt::UserRole, eleve);
    }
    // Export depends on the whole profile's errors, even when the locked list shows no pupil.
    Exporter->setEnabled(!m_profil.erreurs().isEmpty());
    // This selection is silent because of the blocker; montrerEleve then reads it through
    // eleveChoisi.
    if (ListeEleves->count() > 0) ListeEleves->setCurrentRow(0);
    montrerEleve();
}

// Compares against the stored bare name. When nothing matches, the current row is left unchanged.
// Nothing blocks the signal here, so a match redraws through ListeEleves_changed.
void frmProfilErreurs::choisirEleve(const QString& eleve) {
    for (int i = 0; i < ListeEleves->count(); ++i)
        if (ListeEleves->item(i)->data(Qt::UserRole).toString() == eleve)
            ListeEleves->setCurrentRow(i);
}

QString frmProfilErreurs::eleveChoisi() const {
    const QListWidgetItem* item = ListeEleves->currentItem();
    // With no current item, for example an empty list, the result is an empty string, which
    // montrerEleve treats as a recording without errors.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void frmProfilErreurs::ListeEleves_changed() {
    montrerEleve();
}

// Reads the labels back from the vertical category axis, in the order they were appended: the
// reversed cause order. The result is empty when montrerEleve removed the axes and added none.
QStringList frmProfilErreurs::causesGraphique() const {
    const auto axes = m_graphique->axes(Qt::Vertical);
    if (axes.isEmpty()) return {};
    auto* axe = qobject_cast<QBarCategoryAxis*>(axes.first());
    return axe ? axe->categories() : QStringList();
}

// One entry per bar set, keyed by module name, with counts truncated to int in the order of
// causesGraphique. Two sets with the same label would keep only the last in the map.
QMap<QString, QList<int>> frmProfilErreurs::barresGraphique() const {
    QMap<QString, QList<int>> barres;
    for (QAbstractSeries* s : m_graphique->series())
        if (auto* b = qobject_cast<QAbstractBarSeries*>(s))
            for (QBarSet* set : b->barSets()) {
                QList<int> l;
                for (int i = 0; i < set->count(); ++i)
                    l << int(set->at(i));
                barres.insert(set->label(), l);
            }
    return barres;
}

void frmProfilErreurs::montrerEleve() {
    const QString eleve = eleveChoisi();
    // Series and axes are removed first, so the empty case and a new pupil never keep the previous
    // pupil's bars.
    m_graphique->removeAllSeries();
    for (QAbstractAxis* a : m_graphique->axes())
        m_graphique->removeAxis(a);
    // The procedures that explain his errors, then the digits that only follow
    // from an earlier one.
    QStringList lignes;
    for (const ProcedureEleve& p : m_profil.procedures(eleve))
        lignes << p.phrase();
    // suites totals the digits that only follow from an earlier error; they become one sentence,
    // not a procedure line.
    int suites = 0;
    for (int n : m_profil.suites(eleve))
        suites += n;
    // Only a chosen pupil gets this line, so with no pupil the label can stay empty and hidden.
    if (!eleve.isEmpty() && lignes.isEmpty())
        lignes << QStringLiteral("Aucune procédure fautive repérée deux fois.");
    // With "Exercices ciblés" on, what each board practises for him, and how he
    // did on it since it was named.
    if (!eleve.isEmpty() && Parametres::exercicesCibles()) {
        const ProfilCible cible = m_profil.profilCible(eleve);
        // Visits every module code from M_ADDITION to M_DIVISION. procedureCiblee picks the
        // targeted procedure for that module's level setting, and Aucune skips the module.
        // value_or supplies a fresh SuiviProcedure for p when nothing was tracked yet.
        for (int module = M_ADDITION; module <= M_DIVISION; ++module) {
            const Procedure p = procedureCiblee(cible.procedures, niveauParametres(module));
            if (p == Procedure::Aucune) continue;
            lignes << phraseCiblage(p, -1)
                   << phraseSuivi(cible.suivi(p).value_or(SuiviProcedure{p}));
        }
    }
    // For example, suites 1 gives "1 chiffre faux découle ..., 1 compté", while 3 switches both
    // words to the plural.
    if (suites > 0)
        lignes << QStringLiteral("%1 %2 d'une erreur précédente, %3 à part.")
                      .arg(suites)
                      .arg(suites > 1 ? QStringLiteral("chiffres faux découlent")
                                      : QStringLiteral("chiffre faux découle"))
                      .arg(suites > 1 ? QStringLiteral("comptés") : QStringLiteral("compté"));
    const QString texteProcedures =
        lignes.isEmpty() ? QString() : QStringLiteral("Procédures\u00a0: ") + lignes.join('\n');
    Procedures->setText(texteProcedures);
    Procedures->setAccessibleName(texteProcedures);
    Procedures->setVisible(!texteProcedures.isEmpty());
    // With no pupil, the function returns before any series or axis is added, so the chart shows
    // only the title.
    if (eleve.isEmpty()) {
        m_graphique->setTitle(QStringLiteral("Aucune erreur dans cet enregistrement"));
        Operations->setHtml(
            QStringLiteral("<p>Aucun chiffre faux n'a été trouvé dans ce fichier.</p>"));
        return;
    }
    m_graphique->setTitle(QStringLiteral("Erreurs de %1").arg(eleve));

    // Causes in their order, each module its own colour in every bar.
    const auto compte = m_profil.compte(eleve);
    QList<CauseErreur> causes;
    for (const auto& parModule : compte)
        for (auto k = parModule.cbegin(); k != parModule.cend(); ++k)
            if (!causes.contains(k.key())) causes << k.key();
    std::sort(causes.begin(), causes.end());
    // The first cause at the top of the chart.
    std::reverse(causes.begin(), causes.end());
    auto* serie = new QHorizontalStackedBarSeries;
    int plusGrand = 0;
    // totaux[i] is the full length of cause i's stacked bar, and plusGrand is the longest one. For
    // example, counts of 2 and 3 for one cause in two modules make a bar of 5.
    QList<int> totaux(causes.size(), 0);
    for (auto m = compte.cbegin(); m != compte.cend(); ++m) {
        auto* set = new QBarSet(nomModule(m.key()));
        set->setColor(couleurModule(m.key()));
        set->setBorderColor(couleurModule(m.key()).darker(120));
        for (int i = 0; i < causes.size(); ++i) {
            // value() gives 0 for a cause this module never had, so every set has one entry per
            // cause and the stacks line up.
            const int n = m.value().value(causes[i]);
            *set << n;
            totaux[i] += n;
        }
        serie->append(set);
    }
    for (int t : totaux)
        plusGrand = qMax(plusGrand, t);
    m_graphique->addSeries(serie);
    auto* axeCauses = new QBarCategoryAxis;
    for (CauseErreur c : causes)
        axeCauses->append(libelleCause(c));
    m_graphique->addAxis(axeCauses, Qt::AlignLeft);
    serie->attachAxis(axeCauses);
    auto* axeNombre = new QValueAxis;
    // The range is at least 0 to 1, so an all-zero chart keeps a valid scale. Ticks are the
    // maximum plus one, capped at 11. With plusGrand 4 they fall on 0, 1, 2, 3 and 4.
    axeNombre->setRange(0, qMax(1, plusGrand));
    axeNombre->setTickCount(qMin(qMax(1, plusGrand), 10) + 1);
    axeNombre->setLabelFormat(QStringLiteral("%d"));
    axeNombre->setTitleText(QStringLiteral("Chiffres faux"));
    m_graphique->addAxis(axeNombre, Qt::AlignBottom);
    serie->attachAxis(axeNombre);

    // The operations, cause by cause.
    const auto erreurs = m_profil.erreursDe(eleve);
    // Undoes the reverse, so the listing follows the sorted cause order while the chart reads from
    // the top.
    std::reverse(causes.begin(), causes.end());
    QString html;
    // One HTML paragraph per error: the module name in its chart colour, the escaped operation,
    // the case label, the digits before, the wrong digit underlined in red, the digits after, then
    // given against expected, and the date when depuisJours yields a valid one.
    auto paragraphe = [](const ErreurRelevee& e) {
        const auto l = ProfilErreurs::ligneCases(e);
        const QDateTime quand = depuisJours(e.dateHeure);
        return QStringLiteral("<p style='margin:1px 0 1px 12px'><span style='color:%1'>%2</span>"
                              " &nbsp;<b>%3</b> &nbsp;&#8212; %4 : <span "
                              "style='font-family:monospace; font-size:large'>%5<span "
                              "style='color:#c00000; font-weight:bold'><u>%6</u></span>%7</span> "
                              "&nbsp;(%8 au lieu de "
                              "%9) <span style='color:gray'>%10</span></p>")
            .arg(couleurModule(e.module).name(), nomModule(e.module),
                 ProfilErreurs::texteOperation(e.operation).toHtmlEscaped(), l.libelle, l.avant,
                 l.chiffre, l.apres, QString::number(e.chiffre), QString::number(e.attendu))
            .arg(quand.isValid() ? quand.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    };
    // The body is built first, and the heading with its count is added only when at least one
    // error matched, so no section is ever empty.
    auto section = [&](const QString& titre,
                       const std::function<bool(const ErreurRelevee&)>& dans) {
        int n = 0;
        QString corps;
        for (const ErreurRelevee& e : erreurs)
            if (dans(e)) {
                ++n;
                corps += paragraphe(e);
            }
        if (n == 0) return;
        html += QStringLiteral("<h3 style='margin-bottom:2px'>%1 (%2)</h3>")
                    .arg(titre.toHtmlEscaped())
                    .arg(n) +
                corps;
    };
    // Errors marked as a consequence are kept out of their cause's section and listed only in the
    // final section.
    for (CauseErreur c : causes)
        section(libelleCause(c),
                [c](const ErreurRelevee& e) { return e.cause == c && !e.consequence; });
    section(ProfilErreurs::libelleSuites(), [](const ErreurRelevee& e) { return e.consequence; });
    Operations->setHtml(html);
}

// A refusal, a cancelled dialog (empty optional) or a blank path leaves the current profile on
// screen.
void frmProfilErreurs::Ouvrir_clicked() {
    if (!EspaceMaitre::de(m_etat).autoriser(QStringLiteral("OuvrirEnregistrement"), this)) return;
    const auto chemin = Dialogues::service().ouvrirFichier(
        this, QStringLiteral("Ouvrir un enregistrement..."), dossierProgramme(),
        QStringLiteral("Fichiers d'enregistrement (*.mag);;Tous les fichiers (*.*)"),
        QStringLiteral("mag"));
    if (!chemin || chemin->trimmed().isEmpty()) return;
    charger(*chemin);
}

// Runs permission, then the save dialog with "txt" as default, then verifierEcriture's check, then
// the write. Only a failed write shows a message; success is silent.
void frmProfilErreurs::Exporter_clicked() {
    if (!EspaceMaitre::de(m_etat).autoriser(QStringLiteral("ExporterProfil"), this)) return;
    const auto chemin = Dialogues::service().enregistrerFichier(
        this, QStringLiteral("Exporter le profil d'erreurs..."), dossierProgramme(),
        QStringLiteral("Fichier TXT/EXP (*.txt *.exp);;Tous les fichiers (*.*)"),
        QStringLiteral("txt"));
    if (!chemin || chemin->trimmed().isEmpty()) return;
    if (!verifierEcriture(m_etat, GenreFichier::Export, *chemin, this,
                          QStringLiteral("Profil d'erreurs...")))
        return;
    if (!m_profil.enregistrer(*chemin))
        Dialogues::service().message(
            this, QStringLiteral("Le profil n'a pas pu être écrit dans « %1 ».").arg(*chemin),
            Dialogues::Erreur, QStringLiteral("Profil d'erreurs..."));
}

} // namespace tv
