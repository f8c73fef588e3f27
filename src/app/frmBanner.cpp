/*
 * Shows a fixed, frameless, always-on-top start banner centred on the primary screen, with a
 * version line and a progress bar. A single-shot timer fires once: media extraction runs with the
 * bar, the banner closes, and only then does the suite callback run, so the next window appears
 * after extraction. When the settings say extraction was done before, the bar and its label are
 * hidden and the timer waits 1.5 s instead of 1 ms.
 */
#include "frmBanner.h"

#include "app/Images.h"
#include "media/Medias.h"
#include "platform/Reglages.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace tv {

frmBanner::frmBanner(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmBanner");
    setWindowTitle("Trivolande");
    const QSize taille(4995 / 15, 2610 / 15);
    setFixedSize(taille);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(rect());
    Image1->setPixmap(Images::banniere(taille));

    Version = new QLabel(this);
    Version->setObjectName("Version");
    Version->setText(QString("Version %1.%2.%3").arg(1).arg(2).arg(0));
    Version->setAccessibleName(Version->text());
    Version->setStyleSheet("color: white; font-weight: bold;");
    Version->setGeometry(taille.width() - 110, 8, 100, 18);
    Version->setAlignment(Qt::AlignRight);

    Label1 = new QLabel("Chargement des animations :", this);
    Label1->setObjectName("Label1");
    Label1->setStyleSheet("color: white;");
    Label1->setGeometry(16, taille.height() - 48, taille.width() - 32, 18);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setAccessibleName("Chargement des animations");
    ProgressBar1->setGeometry(16, taille.height() - 28, taille.width() - 32, 14);
    ProgressBar1->setRange(0, 82);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    // Load step: a quick close when the media are already out, else the bar.
    Timer1.setObjectName("Timer1");
    Timer1.setSingleShot(true);
    if (Reglages::lireNombre("Propriété", "CheckExtract", 0) > 0) {
        Timer1.setInterval(1500);
        ProgressBar1->hide();
        Label1->hide();
    } else {
        Timer1.setInterval(1);
        ProgressBar1->show();
        Label1->show();
    }
    connect(&Timer1, &QTimer::timeout, this, &frmBanner::Timer1_Timer);
    Timer1.start();
}

void frmBanner::Timer1_Timer() {
    // close() comes before suite() so the banner leaves the screen before the main window is
    // built.
    Timer1.stop();
    ExtraireMedias(ProgressBar1);
    close();
    if (suite) suite();
}

} // namespace tv
