#include "app/single_instance.h"

#include "core/log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace corvanta {

namespace {
const QString kBaseName = QStringLiteral("corvanta-client");
// How long a second start keeps knocking while the first one is still
// starting up (the lock is taken before the socket listens).
constexpr int kKnockMs = 3000;
} // namespace

SingleInstance::SingleInstance(QString folder, QObject *parent) : QObject(parent), folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder() {
    // $XDG_RUNTIME_DIR; the toolkit makes a private folder under /tmp when unset.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::lockPath() const {
    return QDir(folder_).filePath(kBaseName + QStringLiteral(".lock"));
}

QString SingleInstance::socketPath() const {
    return QDir(folder_).filePath(kBaseName + QStringLiteral(".socket"));
}

SingleInstance::Role SingleInstance::claim() {
    if (folder_.isEmpty() || !QDir().mkpath(folder_))
        return Role::failed;
    lock_ = std::make_unique<QLockFile>(lockPath());
    // A running client holds its lock for as long as it runs: only a lock
    // whose process is gone counts as stale, however old it is.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        const QLockFile::LockError error = lock_->error();
        lock_.reset();
        if (error != QLockFile::LockFailedError)
            return Role::failed;
        return askPrimaryToRaise() ? Role::secondary : Role::failed;
    }
    // A socket left by a killed client would refuse the name.
    QLocalServer::removeServer(socketPath());
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    if (!server_->listen(socketPath())) {
        log::debug(lcApp(), QStringLiteral("Cannot listen on %1: %2").arg(socketPath(), server_->errorString()));
        server_.reset();
    }
    return Role::primary;
}

bool SingleInstance::askPrimaryToRaise() {
    const QDeadlineTimer deadline(kKnockMs);
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(500)) {
            socket.write(kRaiseRequest);
            const bool sent = socket.waitForBytesWritten(1000);
            // Wait for the first instance to hang up, so that the request is read.
            socket.waitForDisconnected(1000);
            return sent;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}

void SingleInstance::onConnection() {
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // Nothing a second start sends is this long.
                if (socket->bytesAvailable() > 64)
                    socket->abort();
                return;
            }
            const QByteArray request = socket->readLine();
            if (request == kRaiseRequest) {
                Q_EMIT raiseRequested();
            } else if (const QByteArray line = request.trimmed(); accepted_ && accepted_(line)) {
                // Answered (and hung up) by whoever handles it.
                socket->disconnect(this);
                Q_EMIT requestReceived(line, socket);
                return;
            }
            socket->disconnectFromServer();
        });
    }
}

} // namespace corvanta
