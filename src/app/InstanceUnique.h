#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace tv {

// One copy of the program per program folder and user on a computer: a pupil
// who double-clicks the icon twice gets the window already open, not a second
// copy writing the same files. A copy started for another program folder (its
// own TRIVOLANDE_DIR, another installation) is another program and runs.
//
// The first copy holds a lock in the user's runtime folder and listens on a
// local socket, both named after a hash of the canonical program folder and
// the user's name; a second copy finds the lock held, asks the first one over
// the socket to come forward and stops. A copy that crashed leaves a lock
// whose process is gone: the next copy takes it over.
class InstanceUnique : public QObject {
    Q_OBJECT
public:
    explicit InstanceUnique(const QString& dossier, QObject* parent = nullptr);
    ~InstanceUnique() override;

    // True for the first copy (which then listens); false when another copy
    // of this folder and user runs, after asking it to come forward.
    bool premiere();

    // The name of the lock and socket for `dossier` and the current user.
    static QString cle(const QString& dossier);
    // The French message the second copy shows.
    static QString messageDejaOuvert();

Q_SIGNALS:
    // Another copy asked this one to come forward.
    void appel();

private:
    QString m_cle;
    QString m_dossierVerrou;
    std::unique_ptr<QLockFile> m_verrou;
    QLocalServer* m_serveur = nullptr;
};

} // namespace tv
