#pragma once

#include "controller/bypassing_apps.h"
#include "controller/connection_controller.h"
#include "controller/protection_check.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class QLocalSocket;

namespace corvanta {

// The command line's requests to the client that runs (corvanta --status,
// --connect, --disconnect), carried over the single instance's socket, which
// only the user can open. A request is one line; the answer is one line,
// "ok <text>" or "fail <text>", after which the client hangs up. The status
// of several lines (the connection's, its health while the tunnel is up,
// a line per app outside the tunnel) travels with kLineSeparator between
// them (the texts in it hold no control characters).
namespace remote {
inline const QByteArray kStatus = QByteArrayLiteral("status");
inline const QByteArray kConnect = QByteArrayLiteral("connect");
inline const QByteArray kDisconnect = QByteArrayLiteral("disconnect");
inline constexpr char kLineSeparator = '\x1e';
// "Am I protected?": the answer is the summary, then each point, the lines
// apart by kLineSeparator (the answer itself stays one line); "ok" only when
// every point holds.
inline const QByteArray kCheck = QByteArrayLiteral("check");
// How long a connect or disconnect waits for the connection to settle.
constexpr std::chrono::seconds kSettleLimit{60};
} // namespace remote

// The client's side: answers requests with the one connection.
class RemoteControl : public QObject {
    Q_OBJECT
public:
    explicit RemoteControl(ConnectionController &connection, QObject *parent = nullptr);

    // Whether `request` is one of ours (without its line feed).
    static bool isRequest(const QByteArray &request);
    // Answers `request` on `socket` and hangs up; a connect or disconnect
    // answers once the connection has settled, or after the settle limit.
    void serve(const QByteArray &request, QLocalSocket *socket);

    // The check that answers kCheck; without one, kCheck is refused.
    void setProtectionCheck(ProtectionCheck *check) { protection_ = check; }

    void setSettleLimit(std::chrono::milliseconds limit) { settleLimit_ = limit; }
    // What a request waits for before it is looked at (at start, the stores:
    // until they are read nobody knows whether an account is signed in).
    void setReadyGate(std::function<QCoro::Task<>()> gate) { readyGate_ = std::move(gate); }
    // The status's second line ("Stable: The server answers in 23 ms"); none
    // when it gives "".
    void setHealthLine(std::function<QString()> line) { healthLine_ = std::move(line); }
    // The status then lists the apps that bypass the VPN, one line each after
    // the connection's, asked for afresh.
    void setBypassingApps(BypassingApps *apps) { bypassingApps_ = apps; }

private:
    QCoro::Task<> serveWhenReady(QByteArray request, QPointer<QLocalSocket> socket);
    QCoro::Task<> answerCheck(QPointer<QLocalSocket> socket);
    QCoro::Task<> settle(QPointer<QLocalSocket> socket, bool wantConnected);
    QCoro::Task<QString> statusText();
    static void answer(QLocalSocket *socket, bool ok, const QString &text);

    ConnectionController &connection_;
    QPointer<ProtectionCheck> protection_;
    std::chrono::milliseconds settleLimit_ = remote::kSettleLimit;
    std::function<QCoro::Task<>()> readyGate_;
    std::function<QString()> healthLine_;
    QPointer<BypassingApps> bypassingApps_;
};

// The command line's side.
struct RemoteAnswer {
    // False when no client listens on the socket.
    bool reached = false;
    // False when it hung up without an answer (it is still starting up).
    bool answered = false;
    bool ok = false;
    // The answer's lines after "ok " or "fail ", joined by line feeds.
    QString text;
};

// Sends `request` to the client listening on `socketPath` and waits for its
// answer, at most `timeout`.
RemoteAnswer askRunningClient(const QString &socketPath, const QByteArray &request, std::chrono::milliseconds timeout);

} // namespace corvanta
