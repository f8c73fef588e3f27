/*
 * Shows the program's HTML help pages in a browser widget, under a bar of contents, index, back
 * and forward buttons. The page folder lives in one function-local string shared by every help
 * window, so definirDossier changes where later windows and later ouvrir calls look. ouvrir checks
 * that a page exists and opens before handing its address to the browser, so a failure comes back
 * as a text instead of an empty page. AfficherAide keeps a single help window as a direct child of
 * the main window and reuses it on later calls.
 */
#include "frmAide.h"

#include "platform/Dialogues.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tv {

namespace {

// Builds a flat, text-only toolbar button; its accessible name drops the mnemonic marker, so
// "&Sommaire" is read out as "Sommaire".
QToolButton* bouton(QWidget* parent, const char* nom, const QString& texte,
                    const QString& infobulle) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setText(texte);
    b->setAccessibleName(QString(texte).remove(QLatin1Char('&')));
    b->setToolTip(infobulle);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

// The look of every help page, kept here once instead of in each page.
const char* const FeuilleStyle =
    "body { font-family: 'DejaVu Sans', sans-serif; font-size: 11pt; color: #1d2b3a; }\n"
    "h1 { color: #1f6fb5; font-size: 18pt; margin-bottom: 4px; }\n"
    "h2 { color: #1f6fb5; font-size: 13pt; margin-top: 16px; }\n"
    "h3 { color: #8e5cc8; font-size: 11pt; }\n"
    ".nav { background: #e8f3fc; padding: 4px; }\n"
    ".maitre { background: #fff6dc; padding: 6px; }\n"
    ".eleve { background: #e9f8ef; padding: 6px; }\n"
    "code { font-family: 'DejaVu Sans Mono', monospace; color: #a0303f; }\n"
    "td, th { padding: 3px 8px; }\n"
    "th { background: #e8f3fc; text-align: left; }\n";

// A function-local static, set up on first use and shared by every frmAide and by dossier().
QString& dossierPages() {
    static QString d = QStringLiteral(":/aide/");
    return d;
}

} // namespace

QString frmAide::dossier() {
    return dossierPages();
}

// A trailing slash is added when missing because ouvrir joins folder and page by plain
// concatenation: "/tmp/aide" becomes "/tmp/aide/", and "index.html" then resolves to
// "/tmp/aide/index.html".
void frmAide::definirDossier(const QString& dossier) {
    dossierPages() = dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}

// Any page other than Index maps to the contents page.
QString frmAide::fichier(Page page) {
    return page == Index ? QStringLiteral("index.html") : QStringLiteral("sommaire.html");
}

frmAide::frmAide(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmAide");
    setWindowTitle("Guide de Trivolande");
    setAccessibleName("Guide de Trivolande");
    if (parent) setWindowIcon(parent->windowIcon());

    cmdSommaire = bouton(this, "cmdSommaire", "&Sommaire", "Le sommaire du guide");
    cmdIndex = bouton(this, "cmdIndex", "&Index", "Les mots-clés du guide");
    cmdPrecedent = bouton(this, "cmdPrecedent", "◀ &Précédent", "La page vue avant");
    cmdSuivant = bouton(this, "cmdSuivant", "Suivan&t ▶", "La page suivante");

    Texte = new QTextBrowser(this);
    Texte->setObjectName("Texte");
    Texte->setAccessibleName("Page d'aide");
    Texte->setOpenLinks(true);
    Texte->setOpenExternalLinks(false);
    Texte->document()->setDocumentMargin(14);
    Texte->document()->setDefaultStyleSheet(QString::fromUtf8(FeuilleStyle));
    Texte->setSearchPaths({dossier()});

    connect(cmdSommaire, &QToolButton::clicked, this, [this] { ouvrir(fichier(Sommaire)); });
    connect(cmdIndex, &QToolButton::clicked, this, [this] { ouvrir(fichier(Index)); });
    connect(cmdPrecedent, &QToolButton::clicked, Texte, &QTextBrowser::backward);
    connect(cmdSuivant, &QToolButton::clicked, Texte, &QTextBrowser::forward);
    connect(Texte, &QTextBrowser::backwardAvailable, cmdPrecedent, &QWidget::setEnabled);
    connect(Texte, &QTextBrowser::forwardAvailable, cmdSuivant, &QWidget::setEnabled);
    connect(Texte, &QTextBrowser::sourceChanged, this, [this] {
        const QString titre = Texte->documentTitle();
        setWindowTitle(titre.isEmpty() ? QStringLiteral("Guide de Trivolande")
                                       : QStringLiteral("Guide de Trivolande - ") + titre);
    });
    // No page has been visited yet, so both history buttons start greyed until the browser reports
    // a history through the two signals above.
    cmdPrecedent->setEnabled(false);
    cmdSuivant->setEnabled(false);

    auto* barre = new QHBoxLayout;
    barre->setContentsMargins(4, 2, 4, 2);
    barre->addWidget(cmdSommaire);
    barre->addWidget(cmdIndex);
    barre->addSpacing(16);
    barre->addWidget(cmdPrecedent);
    barre->addWidget(cmdSuivant);
    barre->addStretch();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addLayout(barre);
    v->addWidget(Texte, 1);
    resize(760, 560);
}

QString frmAide::ouvrir(const QString& nom) {
    const QString chemin = dossier() + nom;
    if (nom.isEmpty() || !QFile::exists(chemin))
        return QStringLiteral("Le guide ne peut pas être ouvert : la page « %1 » est introuvable.")
            .arg(nom);
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Le guide ne peut pas être ouvert : la page « %1 » est illisible "
                              "(%2).")
            .arg(nom, f.errorString());
    f.close();
    // The search paths are set again because the folder may have changed since the window was
    // built; links inside a page resolve against them.
    Texte->setSearchPaths({dossier()});
    // A resource path such as ":/aide/index.html" becomes the address "qrc:/aide/index.html"; any
    // other path becomes a local file address.
    Texte->setSource(chemin.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + chemin)
                                                         : QUrl::fromLocalFile(chemin),
                     QTextDocument::HtmlResource);
    return {};
}

frmAide* AfficherAide(QWidget* principale, frmAide::Page page) {
    frmAide* aide = principale ? principale->findChild<frmAide*>(QStringLiteral("frmAide"),
                                                                 Qt::FindDirectChildrenOnly)
                               : nullptr;
    // Without a main window nothing is looked up, so each call makes a new parentless window. A
    // new window that cannot show its page is deleted before the message; a reused one is kept as
    // it was, still on its former page.
    const bool nouvelle = aide == nullptr;
    if (nouvelle) aide = new frmAide(principale);
    const QString erreur = aide->ouvrir(frmAide::fichier(page));
    if (!erreur.isEmpty()) {
        if (nouvelle) delete aide;
        Dialogues::service().message(principale, erreur, Dialogues::Erreur,
                                     QStringLiteral("Guide"));
        return nullptr;
    }
    aide->show();
    aide->raise();
    aide->activateWindow();
    return aide;
}

} // namespace tv
