#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;

namespace tv {

// The start-up banner: shown while the media are written out on a first start,
// then closed, handing over to the main window.
class frmBanner : public QWidget {
    Q_OBJECT
public:
    explicit frmBanner(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Version;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QTimer Timer1;

    // Runs once when the timer fires: extraction, then `suite` (shows the main window).
    void Timer1_Timer();
    std::function<void()> suite;
};

} // namespace tv
