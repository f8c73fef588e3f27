#include "InstanceUnique.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tv {

namespace {

QString utilisateur() {
    for (const char* v : {"USER", "LOGNAME", "USERNAME"}) {
        const QString u = qEnvironmentVariable(v);
        if (!u.isEmpty()) return u;
    }
    return QDir::home().dirName();
}

// The user's runtime folder (XDG_RUNTIME_DIR), else the temporary folder: the
// name carries the user anyway.
QString dossierExecution() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return d.isEmpty() ? QDir::tempPath() : d;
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
    : QObject(parent), m_cle(cle(dossier)), m_dossierVerrou(dossierExecution()) {}

InstanceUnique::~InstanceUnique() = default;

bool InstanceUnique::premiere() {
    const QString base = QDir(m_dossierVerrou).filePath(m_cle);
    m_verrou = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // The lock is held for the copy's whole life: only a dead process makes
    // it stale (same computer, checked by its process id).
    m_verrou->setStaleLockTime(0);
    if (!m_verrou->tryLock(200)) {
        if (m_verrou->error() != QLockFile::LockFailedError) {
            // No lock can be made (no writable runtime folder): run anyway.
            m_verrou.reset();
            return true;
        }
        QLocalSocket appel;
        appel.connectToServer(base + QStringLiteral(".sock"));
        if (appel.waitForConnected(1000)) {
            appel.write("premier-plan\n");
            appel.waitForBytesWritten(1000);
            appel.disconnectFromServer();
        }
        return false;
    }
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
