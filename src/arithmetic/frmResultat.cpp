/*
 * Shows the result window after a list of operations (ShowResult) or a single exercise
 * (ShowExercice). Both go through montrer, which sets the text, resizes the window to fit it and
 * shows the pupil's photo. With no photo it animates a placeholder, Timer1 stepping through six
 * drawn frames every 200 ms. The Ok button and the close box both end in Quitter_clicked, which
 * runs once. At the end of a list during an evaluation, it also ends the evaluation.
 */
#include "frmResultat.h"

#include "core/Aides.h"
#include "core/Etat.h"
#include "core/Feuilles.h"
#include "arithmetic/frmTemp.h"
#include "arithmetic/model/Issue.h"
#include "arithmetic/model/ListeImposee.h"
#include "platform/Dossier.h"
#include "recorder/EnregMagneto.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

frmResultat::frmResultat(Etat& etat, QWidget* parent) : QWidget(parent), m_etat(etat) {
    setObjectName(QStringLiteral("frmResultat"));
    setWindowTitle(QStringLiteral("Résultat ..."));
    setAccessibleName(QStringLiteral("Résultat ..."));
    // The widget deletes itself when closed, so nothing may keep using it after Quitter_clicked.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // At least its design size, and as large as its text needs (ShowResult).
    setFixedSize(tailleDessin());
    // Centred in the main window's work area.
    setProperty("centrer", true);

    Photo = new QLabel(this);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setAccessibleName(QStringLiteral("Photo"));
    // The photo area is fixed; photos and placeholder frames are drawn to exactly this size.
    Photo->setFixedSize(104, 132);
    Photo->setAlignment(Qt::AlignCenter);
    Photo->setFrameShape(QFrame::StyledPanel);

    ResumeFinal = new QLabel(this);
    ResumeFinal->setObjectName(QStringLiteral("ResumeFinal"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    ResumeFinal->setFont(f);
    ResumeFinal->setStyleSheet(QStringLiteral("color: #000080;"));
    // The summary's lines are its own: the dialog takes their width and height.
    ResumeFinal->setWordWrap(false);
    ResumeFinal->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Quitter = new QPushButton(QStringLiteral("&Ok"), this);
    Quitter->setObjectName(QStringLiteral("Quitter"));
    Quitter->setAccessibleName(QStringLiteral("Ok"));
    Quitter->setDefault(true);
    connect(Quitter, &QPushButton::clicked, this, &frmResultat::Quitter_clicked);

    auto* droite = new QVBoxLayout;
    droite->addWidget(ResumeFinal, 1);
    droite->addWidget(Quitter, 0, Qt::AlignRight);
    auto* tout = new QHBoxLayout(this);
    tout->setContentsMargins(10, 10, 10, 10);
    tout->setSpacing(12);
    tout->addWidget(Photo, 0, Qt::AlignTop);
    tout->addLayout(droite, 1);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    // 200 ms per frame, so the six placeholder frames take 1.2 s per round; the timer starts only
    // when no photo is found.
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &frmResultat::Timer1_Timer);
}

void frmResultat::ShowResult() {
    const QString prenom = Magneto(m_etat).Prenom;
    const ListeImposee& liste = frmTemp::de(m_etat).ListView1;
    // The summary, then the mark of each module of the operations finished.
    QString texte = resumeListe(liste, prenom);
    const QString notes = lignesNotes(notesListe(liste));
    if (!notes.isEmpty()) texte += QStringLiteral("\n\n") + notes;
    montrer(texte);
}

void frmResultat::ShowExercice(const QString& resume) {
    // A single exercise clears m_finListe, so closing its result does not end the evaluation.
    m_finListe = false;
    const QString prenom = m_etat.ficheCourante.Prenom.trimmed();
    montrer(prenom.isEmpty() ? resume : prenom + QStringLiteral("\n\n") + resume);
}

void frmResultat::montrer(const QString& texte) {
    // The first name keeps its trailing blanks in the text, not in the width.
    ResumeFinal->setText(texte);
    ResumeFinal->setAccessibleName(texte);
    // Width is the widest trimmed line and height the line spacing times the line count, each plus
    // 4: three lines at 19 pixels of line spacing need 61.
    const QFontMetrics fm(ResumeFinal->font());
    int largeur = 0;
    const QStringList lignes = texte.split('\n');
    for (const QString& ligne : lignes)
        largeur = qMax(largeur, fm.horizontalAdvance(ligne.trimmed()));
    ResumeFinal->setMinimumSize(largeur + 4, fm.lineSpacing() * int(lignes.size()) + 4);
    // The earlier fixed size is lifted first; otherwise it would cap the layout's new size hint.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(tailleDessin().expandedTo(layout()->sizeHint()));

    // The identified pupil's own photo, or the placeholder.
    // A photo stored relative to the program folder (a long folder name) is found
    // there, as the pupil windows find it.
    const QString photo = NettoieTexte(m_etat.myEleve.Photo).trimmed();
    const QString chemin = photo.isEmpty() ? QString() : CheminComplet(photo);
    QImage image;
    // Only an existing file is read; auto-transform applies the orientation stored in the image.
    if (!chemin.isEmpty() && QFileInfo(chemin).isFile()) {
        QImageReader lecteur(chemin);
        lecteur.setAutoTransform(true);
        image = lecteur.read();
    }
    if (!image.isNull()) {
        Timer1.stop();
        Photo->setPixmap(QPixmap::fromImage(
            image.scaled(Photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        Photo->setToolTip(QString());
    } else {
        // The placeholder starts again at frame 1 every time no photo is found.
        imagePhoto = 1;
        Photo->setPixmap(imageAttente(1, Photo->size()));
        Photo->setToolTip(QStringLiteral("Pas de photo personnalisée"));
        Timer1.start();
    }
    m_etat.afficherFenetre(this);
}

void frmResultat::Timer1_Timer() {
    // Cycles 1 to 6: 6 % 6 + 1 gives 1 again.
    imagePhoto = imagePhoto % 6 + 1;
    Photo->setPixmap(imageAttente(imagePhoto, Photo->size()));
}

void frmResultat::Quitter_clicked() {
    // m_ferme makes this run once, since closing from the button triggers closeEvent, which calls
    // here again.
    if (m_ferme) return;
    m_ferme = true;
    if (m_finListe && m_etat.evaluation()) m_etat.terminerEvaluation();
    Timer1.stop();
    // Its frame in the work area closes with it.
    FermerFeuille(this);
}

void frmResultat::closeEvent(QCloseEvent* e) {
    // The close box ends the evaluation as "&Ok" does.
    Quitter_clicked();
    QWidget::closeEvent(e);
}

QPixmap frmResultat::imageAttente(int n, const QSize& taille) {
    QPixmap pm(taille);
    pm.fill(QColor(0xfd, 0xfa, 0xf0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(taille));
    // A child's silhouette under a frame, a star going round the frame.
    const QColor teinte = frmTemp::couleurChiffre((n * 3) % 10);
    p.setPen(QPen(teinte, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb0, 0xbe, 0xc5));
    const QPointF tete(r.center().x(), r.height() * 0.40);
    const double rt = r.width() * 0.17;
    p.drawEllipse(tete, rt, rt);
    QPainterPath corps;
    corps.addRoundedRect(QRectF(r.center().x() - r.width() * 0.3, r.height() * 0.62,
                                r.width() * 0.6, r.height() * 0.30),
                         r.width() * 0.2, r.width() * 0.2);
    p.drawPath(corps);
    // The star moves 60° per frame round an ellipse, starting at the right for frame 1.
    const double a = (n - 1) * 60.0 * M_PI / 180.0;
    const QPointF etoile =
        r.center() + QPointF(std::cos(a) * r.width() * 0.36, std::sin(a) * r.height() * 0.40);
    p.setBrush(teinte);
    QPainterPath forme;
    // Ten points from the top, 36° apart, alternating radius 9 and 4, make a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const double b = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? 4.0 : 9.0;
        const QPointF pt = etoile + QPointF(std::cos(b) * rr, std::sin(b) * rr);
        if (i == 0)
            forme.moveTo(pt);
        else
            forme.lineTo(pt);
    }
    forme.closeSubpath();
    p.drawPath(forme);
    return pm;
}

} // namespace tv
