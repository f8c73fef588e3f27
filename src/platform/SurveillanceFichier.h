#pragma once
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace tv {

// Tells a window that a file it shows changed on the disk: written by this
// program elsewhere, or by another computer sharing the program folder. The
// system's watch reports local changes at once; a file server does not report
// what other computers write, so the file's length and time are also compared
// every two seconds (Timer1).
class SurveillanceFichier : public QObject {
    Q_OBJECT
public:
    explicit SurveillanceFichier(const QString& chemin, QObject* parent = nullptr);

    // The file as it is now counts as seen (after the window read it).
    void accepter();
    // Timer1's handler, and the watch's: `change` when the file differs from
    // what was seen last.
    void Timer1_Timer();

    QTimer Timer1;

Q_SIGNALS:
    void change();

private:
    struct Vu {
        bool existe = false;
        qint64 taille = 0;
        QDateTime modifie;
        bool operator==(const Vu&) const = default;
    };
    Vu vuMaintenant() const;

    QString m_chemin;
    Vu m_vu;
    QFileSystemWatcher m_veille;
};

} // namespace tv
