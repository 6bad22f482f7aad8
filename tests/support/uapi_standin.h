#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QString>

namespace corvanta::test {

// A tunnel's control socket for tests: a local server that speaks
// WireGuard's text protocol. Every request ("...\n\n") is recorded and
// answered with the reply set for it; a reply for "get=1" that looks like a
// tunnel's carries a private key, so that a test can check it never shows.
class UapiStandIn : public QObject {
public:
    enum class Behaviour {
        answer,     // the reply, at once
        inPieces,   // the reply in small pieces, one per event-loop turn
        silent,     // reads the request, never answers
        closeEarly, // half the reply, then the connection ends
    };

    static inline const QByteArray kPrivateKey = "e84b5a6d2717c1003a13b431570353dbaca9146cf150c5f8575680feba52027a";

    explicit UapiStandIn(const QString &path) {
        QFile::remove(path);
        server_.listen(path);
        connect(&server_, &QLocalServer::newConnection, this, &UapiStandIn::accept);
        setStatus(0, 0, 0);
    }

    bool isListening() const { return server_.isListening(); }
    QString path() const { return server_.fullServerName(); }
    void close() { server_.close(); }

    // A tunnel with one peer whose newest handshake was at `handshake`
    // (seconds since the epoch, 0: never) and which carried these bytes.
    void setStatus(qint64 handshake, qint64 rx, qint64 tx) {
        reply_ = "private_key=" + kPrivateKey + "\nlisten_port=51820\n"
                 "public_key=4be8cc6f2a44b50d3dd5e2a1d13ed5d5bb6b5c7b8e0f0d3a1c2b4a6e8f0a1b2c\n"
                 "preshared_key=0000000000000000000000000000000000000000000000000000000000000000\n"
                 "protocol_version=1\nendpoint=192.0.2.7:51820\n"
                 "last_handshake_time_sec="
                 + QByteArray::number(handshake) + "\nlast_handshake_time_nsec=0\ntx_bytes=" + QByteArray::number(tx)
                 + "\nrx_bytes=" + QByteArray::number(rx)
                 + "\npersistent_keepalive_interval=0\nallowed_ip=0.0.0.0/0\nerrno=0\n\n";
    }
    void setReply(const QByteArray &reply) { reply_ = reply; }
    void setBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    const QList<QByteArray> &requests() const { return requests_; }

private:
    void accept() {
        while (QLocalSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            read(socket);
        }
    }

    void read(QLocalSocket *socket) {
        QByteArray &pending = pending_[socket];
        pending += socket->readAll();
        qsizetype end;
        while ((end = pending.indexOf("\n\n")) >= 0) {
            requests_ << pending.left(end + 2);
            pending.remove(0, end + 2);
            reply(socket);
        }
    }

    void reply(QLocalSocket *socket) {
        switch (behaviour_) {
        case Behaviour::answer:
            socket->write(reply_);
            break;
        case Behaviour::inPieces:
            writePieces(socket, reply_);
            break;
        case Behaviour::silent:
            break;
        case Behaviour::closeEarly:
            socket->write(reply_.left(reply_.size() / 2));
            socket->flush();
            socket->disconnectFromServer();
            break;
        }
    }

    void writePieces(QLocalSocket *socket, QByteArray rest) {
        QPointer<QLocalSocket> alive(socket);
        if (!alive || rest.isEmpty())
            return;
        socket->write(rest.left(7));
        socket->flush();
        QMetaObject::invokeMethod(
            this, [this, alive, rest] { writePieces(alive, rest.mid(7)); }, Qt::QueuedConnection);
    }

    QLocalServer server_;
    QByteArray reply_;
    Behaviour behaviour_ = Behaviour::answer;
    QList<QByteArray> requests_;
    QHash<QLocalSocket *, QByteArray> pending_;
};

} // namespace corvanta::test
