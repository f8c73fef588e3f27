#include "InstanceUnique.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace tv {

namespace {

QString utilisateur() {
    for (const char* v : {"USER", "LOGNAME", "USERNAME"}) {
        const QString u = qEnvironmentVariable(v);
        if (!u.isEmpty()) return u;
    }
    return QDir::home().dirName();
}

// Where the lock may be made, in order: the user's runtime folder
// (XDG_RUNTIME_DIR, or what Qt takes without it), then a folder of this user's
// own in the temporary folder. Each is created (for this user only) when
// missing: a folder that does not exist must not let a second copy run.
QStringList dossiersExecution() {
    QStringList l;
    const QString d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!d.isEmpty()) l << d;
    l << QDir::tempPath() + QStringLiteral("/trivolande-") + QString::number(::getuid());
    return l;
}

bool preparer(const QString& dossier) {
    if (QFileInfo(dossier).isDir()) return true;
    if (!QDir().mkpath(dossier)) return false;
    QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

} // namespace

QString InstanceUnique::cle(const QString& dossier) {
    const QFileInfo fi(dossier);
    const QString canonique =
        fi.canonicalFilePath().isEmpty() ? fi.absoluteFilePath() : fi.canonicalFilePath();
    const QByteArray h = QCryptographicHash::hash((canonique + u'\n' + utilisateur()).toUtf8(),
                                                  QCryptographicHash::Sha256);
    return QStringLiteral("trivolande-") + QString::fromLatin1(h.toHex().left(16));
}

QString InstanceUnique::messageDejaOuvert() {
    return QStringLiteral("Trivolande est déjà ouvert sur cet ordinateur pour ce dossier.") + "\n" +
           QStringLiteral("Sa fenêtre est mise au premier plan.");
}

InstanceUnique::InstanceUnique(const QString& dossier, QObject* parent)
    : QObject(parent), m_cle(cle(dossier)) {}

InstanceUnique::~InstanceUnique() = default;

bool InstanceUnique::premiere() {
    QString base;
    for (const QString& dossier : dossiersExecution()) {
        if (!preparer(dossier)) continue;
        base = QDir(dossier).filePath(m_cle);
        m_verrou = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
        // The lock is held for the copy's whole life: only a dead process
        // makes it stale (same computer, checked by its process id).
        m_verrou->setStaleLockTime(0);
        if (m_verrou->tryLock(200)) break;
        if (m_verrou->error() == QLockFile::LockFailedError) {
            QLocalSocket appel;
            appel.connectToServer(base + QStringLiteral(".sock"));
            if (appel.waitForConnected(1000)) {
                appel.write("premier-plan\n");
                appel.waitForBytesWritten(1000);
                appel.disconnectFromServer();
            }
            return false;
        }
        // No lock can be made there: the next folder.
        m_verrou.reset();
    }
    // No lock can be made anywhere: run anyway.
    if (!m_verrou) return true;
    m_dossierVerrou = QFileInfo(base).absolutePath();
    m_serveur = new QLocalServer(this);
    m_serveur->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(base + QStringLiteral(".sock"));
    m_serveur->listen(base + QStringLiteral(".sock"));
    connect(m_serveur, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_serveur->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            Q_EMIT appel();
        }
    });
    return true;
}

} // namespace tv
