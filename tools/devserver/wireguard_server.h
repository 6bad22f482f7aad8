#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvanta::devserver {

struct KeyPair {
    QString privateKey;
    QString publicKey;
};

// Runs a program with an argument list (never through a shell), feeds it
// input and waits for it. Returns false with a readable reason on a failed
// start, a time-out or a non-zero exit.
bool runTool(const QString &program, const QStringList &arguments, const QByteArray &input,
             QByteArray *output, QString *error);

// A fresh key pair from `wg genkey` and `wg pubkey`.
std::optional<KeyPair> generateKeyPair(QString *error);

// A WireGuard interface of this process: created at start, one peer per
// issued credential, deleted at stop. Meant to run inside a network namespace
// of its own (the caller starts the whole server with `ip netns exec`).
class WireGuardServer
{
public:
    struct Config {
        QString interfaceName;
        quint16 listenPort = 0;
        QString address;        // the server's tunnel address with prefix, e.g. 10.66.0.1/24
    };

    WireGuardServer() = default;
    ~WireGuardServer();
    WireGuardServer(const WireGuardServer &) = delete;
    WireGuardServer &operator=(const WireGuardServer &) = delete;

    bool start(const Config &config, const QString &privateKey, QString *error);
    bool addPeer(const QString &publicKey, const QString &address, QString *error);
    bool removePeer(const QString &publicKey, QString *error);
    // Deletes the interface; safe to call more than once.
    void stop();
    bool isRunning() const { return running_; }

private:
    Config config_;
    bool running_ = false;
};

} // namespace corvanta::devserver
