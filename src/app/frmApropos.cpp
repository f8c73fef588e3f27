/*
 * Builds the About box: title, notice, usage figures, the class folder, two clickable address
 * labels and a button that starts a system-information tool. Clicks and double clicks on the
 * labels are caught by the window's own event filter, which routes them to the handlers named
 * after each label. A 200 ms timer steps m_image through 6 to 13 and ImageApropos redraws the
 * animated picture for each step; a double click swaps it with the static picture. Opening an
 * address, finding a program and starting it go through three std::function members, filled with
 * desktop-service calls in the constructor.
 */
#include "frmApropos.h"

#include "core/Feuilles.h"
#include "platform/Dialogues.h"
#include "platform/Dossier.h"
#include "platform/DossierClasse.h"
#include "platform/Reglages.h"
#include "pupils/model/FichierEleves.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QtMath>

namespace tv {

// Tried in this list order by cmdSysInfo_Click.
const QStringList frmApropos::OutilsInfoSysteme = {
    QStringLiteral("kinfocenter"), QStringLiteral("hardinfo2"), QStringLiteral("hardinfo")};

// Draws a 48 x 48 picture on a transparent background: index 5 gives the static picture and
// returns early; every other index is clamped into 6 to 13, so 4 draws the same frame as 6 and 20
// the same as 13.
QPixmap ImageApropos(int index) {
    const int s = 48;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 5) {
        // The maker: a smiling owl in a mortarboard, the classroom's mascot.
        p.setPen(QPen(QColor(0x5a, 0x3a, 0x1e), 1.5));
        p.setBrush(QColor(0xb9, 0x7a, 0x45));
        p.drawEllipse(QRectF(6, 10, 36, 35));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(11, 17, 12, 12));
        p.drawEllipse(QRectF(25, 17, 12, 12));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(15, 21, 5, 5));
        p.drawEllipse(QRectF(28, 21, 5, 5));
        p.setBrush(QColor(0xff, 0xb0, 0x2e));
        QPainterPath bec;
        bec.moveTo(21, 30);
        bec.lineTo(27, 30);
        bec.lineTo(24, 35);
        bec.closeSubpath();
        p.drawPath(bec);
        p.setBrush(QColor(0x20, 0x20, 0x40));
        p.setPen(Qt::NoPen);
        QPainterPath toque;
        toque.moveTo(24, 1);
        toque.lineTo(44, 7);
        toque.lineTo(24, 13);
        toque.lineTo(4, 7);
        toque.closeSubpath();
        p.drawPath(toque);
        p.setPen(QPen(QColor(0xff, 0xc8, 0x3d), 1.5));
        p.drawLine(QPointF(40, 7), QPointF(41, 16));
        return pm;
    }
    // A wheel of coloured digit tiles turning an eighth of a turn per frame.
    const int frame = std::clamp(index, 6, 13) - 6;
    // frame runs from 0 to 7; the four tiles sit 90 degrees apart on a circle of radius 15 around
    // the centre, each in its own colour from this table.
    const QColor couleurs[4] = {QColor(0x1f, 0x6f, 0xb5), QColor(0xe8, 0x4a, 0x5f),
                                QColor(0x3c, 0xb3, 0x71), QColor(0xff, 0xa8, 0x1d)};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xf3, 0xfc));
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(9);
    p.setFont(f);
    for (int i = 0; i < 4; ++i) {
        const double a = qDegreesToRadians(frame * 45.0 / 2 + i * 90.0);
        const QPointF c(s / 2.0 + 15 * std::cos(a), s / 2.0 + 15 * std::sin(a));
        const QRectF r(c.x() - 7, c.y() - 7, 14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(couleurs[i]);
        p.drawRoundedRect(r, 3, 3);
        p.setPen(Qt::white);
        // Each tile's digit moves on with the frame: at frame 3 the tiles read 4, 5, 6 and 7, and
        // the modulo keeps every digit within 1 to 9, so frame 7 gives 8, 9, 1 and 2.
        p.drawText(r, Qt::AlignCenter, QString::number((i + frame) % 9 + 1));
    }
    p.setPen(QPen(QColor(0x1f, 0x6f, 0xb5), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s / 2.0, s / 2.0), 7, 7);
    p.setPen(QColor(0x1f, 0x6f, 0xb5));
    // The centre sign alternates: + on even frames, × on odd ones.
    p.drawText(QRectF(s / 2.0 - 7, s / 2.0 - 7, 14, 14), Qt::AlignCenter,
               frame % 2 ? QStringLiteral("×") : QStringLiteral("+"));
    return pm;
}

// A label created without text takes its object name as accessible name, so it is never announced
// nameless; callers set a better name afterwards where they have one.
static QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte = {}) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setAccessibleName(texte.isEmpty() ? QString::fromLatin1(nom) : texte);
    return l;
}

frmApropos::frmApropos(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    setObjectName("frmApropos");
    setWindowTitle("A propos de ...");
    // Closing deletes the box, so each opening builds a fresh one and runs Form_Load again.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("tailleFixe", true);
    setProperty("centrer", true);

    // The default desktop services; they must be in place before any click, and tests replace them
    // after construction.
    ouvrirUrl = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    chercherProgramme = [](const QString& nom) { return QStandardPaths::findExecutable(nom); };
    lancerProgramme = [](const QString& chemin) { return QProcess::startDetached(chemin, {}); };

    picIcon = etiquette(this, "picIcon");
    picIcon->setAccessibleName("Image animée");
    picIcon->setFixedSize(48, 48);
    // The window filters the events of the two pictures and the two address labels; eventFilter
    // decides which ones it keeps.
    picIcon->installEventFilter(this);
    Auteur = etiquette(this, "Auteur");
    Auteur->setAccessibleName("Auteur");
    Auteur->setFixedSize(48, 48);
    Auteur->installEventFilter(this);
    // Only one of the two pictures shows at a time: the animation first, the static picture after
    // a double click.
    Auteur->hide();

    lblTitle = etiquette(this, "lblTitle");
    QFont gras = lblTitle->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.3);
    lblTitle->setFont(gras);
    lblVersion = etiquette(this, "lblVersion");
    lblVersion->setWordWrap(true);
    Label2 = etiquette(this, "Label2", "Site Web :");
    Label1 = etiquette(this, "Label1", SiteWeb);
    Label4 = etiquette(this, "Label4", "Courrier :");
    Label3 = etiquette(this, "Label3", Courrier);
    // Blue text and a hand cursor mark the two labels that act as links.
    for (QLabel* lien : {Label1, Label3}) {
        QPalette pal = lien->palette();
        pal.setColor(QPalette::WindowText, Qt::blue);
        lien->setPalette(pal);
        lien->setCursor(Qt::PointingHandCursor);
        lien->installEventFilter(this);
    }
    lblDescription = etiquette(this, "lblDescription");
    lblDossierClasse = etiquette(this, "lblDossierClasse");
    lblDossierClasse->setWordWrap(true);
    lblDossierClasse->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdSysInfo = new QPushButton("&System Info...", this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    cmdSysInfo->setAccessibleName("System Info...");
    cmdOK = new QPushButton("&Fermer", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setAccessibleName("Fermer");
    cmdOK->setDefault(true);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmApropos::cmdSysInfo_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] { FermerFeuille(this); });

    auto* images = new QVBoxLayout;
    images->addWidget(picIcon);
    images->addWidget(Auteur);
    images->addStretch();
    auto* liens = new QGridLayout;
    liens->setHorizontalSpacing(6);
    liens->setVerticalSpacing(2);
    liens->addWidget(Label2, 0, 0);
    liens->addWidget(Label1, 0, 1);
    liens->addWidget(Label4, 1, 0);
    liens->addWidget(Label3, 1, 1);
    liens->setColumnStretch(1, 1);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(6);
    texte->addWidget(lblTitle);
    texte->addWidget(lblVersion);
    texte->addLayout(liens);
    texte->addWidget(lblDescription);
    texte->addWidget(lblDossierClasse);
    texte->addStretch();
    auto* haut = new QHBoxLayout;
    haut->setSpacing(12);
    haut->addLayout(images);
    haut->addLayout(texte, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdSysInfo);
    boutons->addWidget(cmdOK);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 10);
    v->addLayout(haut, 1);
    v->addLayout(boutons);

    Timer1.setObjectName("Timer1");
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &frmApropos::Timer1_Timer);

    // The texts are filled before the size is fixed because sizeHint depends on them; 4650 / 15
    // and 3000 / 15 give a floor of 310 x 200 pixels, widened when the texts need more.
    Form_Load();
    // The design's 4650 x 3000 twips, or what the texts need.
    setFixedSize(sizeHint().expandedTo(QSize(4650 / 15, 3000 / 15)));
}

// Reads both counters from the "Statistiques" settings group, 0 when absent, and counts the pupils
// from the state: with 12 uses, 340 operations and 25 pupils the three lines end in 12, 340 and
// 25.
QString frmApropos::description(Etat& etat) {
    const auto figure = [](const char* cle) {
        return QString::number(
            qint64(Reglages::lireNombre(QStringLiteral("Statistiques"), cle, 0)));
    };
    return QStringLiteral("Nombre d'utilisations : ") + figure("NbUsage") +
           QStringLiteral(".\nNombre d'opérations : ") + figure("NbOperation") +
           QStringLiteral(".\nNombre d'élèves : ") + QString::number(NbFiches(etat)) +
           QStringLiteral(".");
}

void frmApropos::Form_Load() {
    // This title replaces the one set in the constructor.
    setWindowTitle(QStringLiteral("Trivolande")); // the program's title
    // The animation restarts at its first frame on each load.
    m_image = 6;
    picIcon->setPixmap(ImageApropos(m_image));
    Timer1.start();
    Auteur->setPixmap(ImageApropos(5));
    lblTitle->setText(QStringLiteral("Trivolande v1.2.0"));
    lblTitle->setAccessibleName(lblTitle->text());
    lblVersion->setText(QStringLiteral("© 2026 L'équipe Trivolande.\nTous droits réservés."));
    lblVersion->setAccessibleName(lblVersion->text());
    lblDescription->setText(description(m_etat));
    lblDescription->setAccessibleName(lblDescription->text());
    lblDossierClasse->setText(QStringLiteral("Dossier de la classe : %1\n(%2)")
                                  .arg(QDir::toNativeSeparators(dossierProgramme()),
                                       texteOrigine(origineDossierProgramme())));
    lblDossierClasse->setAccessibleName(lblDossierClasse->text());
}

void frmApropos::Timer1_Timer() {
    // Steps 6, 7 ... 13 and back to 6: eight frames, a full cycle every 1.6 seconds at 200 ms.
    m_image = m_image >= 13 ? 6 : m_image + 1;
    picIcon->setPixmap(ImageApropos(m_image));
}

void frmApropos::picIcon_DblClick() {
    picIcon->hide();
    Auteur->show();
}

void frmApropos::Auteur_DblClick() {
    Auteur->hide();
    picIcon->show();
}

static void souligner(QLabel* l) {
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
}

// The link is underlined once followed and stays underlined while the box is open.
void frmApropos::Label1_Click() {
    souligner(Label1);
    ouvrirUrl(QUrl(QString::fromLatin1(SiteWeb)));
}

void frmApropos::Label3_Click() {
    souligner(Label3);
    // The address is prefixed with "mailto:" so the desktop hands it to the mail program.
    ouvrirUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(Courrier)));
}

// The first known system-information tool found on the PATH is started; the
// program never runs a path or a command that came from outside.
void frmApropos::cmdSysInfo_Click() {
    // A tool that is found but fails to start does not end the search: the next name is tried, and
    // the message appears only when none of them started.
    for (const QString& nom : OutilsInfoSysteme) {
        const QString chemin = chercherProgramme(nom);
        if (!chemin.isEmpty() && lancerProgramme(chemin)) return;
    }
    Dialogues::service().message(
        this, QStringLiteral("Les informations systèmes ne sont pas disponible actuellement!"),
        Dialogues::Information, QStringLiteral("Trivolande"));
}

void frmApropos::keyPressEvent(QKeyEvent* e) {
    // Escape goes through the close button, so it closes exactly as a click would.
    if (e->key() == Qt::Key_Escape) {
        cmdOK->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Only double clicks on the two pictures and button releases on the two links are handled and
// consumed; every other event, and these events on other objects, goes on to the base filter.
bool frmApropos::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == picIcon) {
            picIcon_DblClick();
            return true;
        }
        if (o == Auteur) {
            Auteur_DblClick();
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        if (o == Label1) {
            Label1_Click();
            return true;
        }
        if (o == Label3) {
            Label3_Click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace tv
