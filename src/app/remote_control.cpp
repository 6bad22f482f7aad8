/*
 * Holds both ends of the conversation between a command-line process and the client that is
 * already running. In the client, a request waits for the ready gate, is carried out, and gets one
 * line back that starts with "ok " or "fail ", after which the socket is closed. The asking side
 * blocks until that close and takes the line apart again. The serving side consists of coroutines
 * on the event loop, so this object or the socket can vanish during a wait; guarded pointers are
 * checked before either is used again.
 */
#include "app/remote_control.h"

#include "core/detached.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTimer>

namespace corvanta {
namespace {
// The space belongs to the prefix: the reader skips the prefix's full length to reach the text.
const QByteArray kOk = QByteArrayLiteral("ok ");
const QByteArray kFail = QByteArrayLiteral("fail ");
// An answer is one line: the status and a line per app outside the tunnel.
constexpr qint64 kAnswerLimit = 16384;
} // namespace

RemoteControl::RemoteControl(ConnectionController &connection, QObject *parent) : QObject(parent), connection_(connection) {}

// Compares whole words. A word added here needs its own branch in serveWhenReady, where whatever
// is not status, check or connect ends up as a disconnect.
bool RemoteControl::isRequest(const QByteArray &request) {
    return request == remote::kStatus || request == remote::kConnect || request == remote::kDisconnect || request == remote::kCheck;
}

// A newline in the text would break the one-line form, so it becomes a space; kLineSeparator
// passes untouched and marks the inner lines. Closing lets pending bytes go out first, so the end
// of the answer is not cut off.
void RemoteControl::answer(QLocalSocket *socket, bool ok, const QString &text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    socket->write((ok ? kOk : kFail) + line.toUtf8() + '\n');
    socket->flush();
    socket->disconnectFromServer();
}

void RemoteControl::serve(const QByteArray &request, QLocalSocket *socket) {
    // Not awaited, so the caller gets control back at once. The guarded pointer turns null if the
    // socket is deleted before the answer is ready.
    startDetached(serveWhenReady(request, QPointer<QLocalSocket>(socket)), "answer the command line");
}

QCoro::Task<> RemoteControl::serveWhenReady(QByteArray request, QPointer<QLocalSocket> socket) {
    QPointer<RemoteControl> self(this);
    if (readyGate_) {
        // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
        QCoro::Task<> ready = readyGate_();
        co_await std::move(ready);
    }
    // Has to come before any member is read, since the gate may have taken long enough for this
    // object to be destroyed.
    if (!self || !socket)
        co_return;
    if (request == remote::kStatus) {
        const QString text = co_await statusText();
        if (self && socket)
            answer(socket, true, text);
        co_return;
    }
    if (request == remote::kCheck) {
        startDetached(answerCheck(socket), "answer the command line");
        co_return;
    }
    // Status and check were dealt with above, so they work without an account; connect and
    // disconnect do not.
    if (!connection_.signedIn()) {
        answer(socket, false, tr("Not signed in: sign in in the window first"));
        co_return;
    }
    const bool wantConnected = request == remote::kConnect;
    if (wantConnected)
        connection_.connectTunnel();
    else
        connection_.disconnectTunnel();
    // The calls above only set the change going; settle watches for its outcome and answers then.
    startDetached(settle(QPointer<QLocalSocket>(socket), wantConnected), "answer the command line");
}

QCoro::Task<> RemoteControl::answerCheck(QPointer<QLocalSocket> socket) {
    QPointer<RemoteControl> self(this);
    // Without an established connection the answer is a failure at once, and no check is started.
    if (!protection_ || connection_.state() != ConnectionState::Connected) {
        answer(socket, false, QCoreApplication::translate("RemoteControl", "Not protected: not connected (%1)").arg(connection_.statusLine()));
        co_return;
    }
    QCoro::Task<ProtectionResult> checking = protection_->check();
    const ProtectionResult result = co_await std::move(checking);
    if (!self || !socket)
        co_return;
    QStringList lines{result.summary()};
    lines << result.lines();
    // The reader turns each separator into a line break, so one inside a line would split it. A
    // summary with three points travels as four parts joined by three separators.
    for (QString &line : lines)
        line.replace(QLatin1Char(remote::kLineSeparator), QLatin1Char(' '));
    answer(socket, result.allHeld(), lines.join(QLatin1Char(remote::kLineSeparator)));
}

// Looks at the connection's state every 100 ms until the request has succeeded, failed or run out
// of time, and meanwhile collects what the connection reports as the reason. A later report
// replaces an earlier one.
QCoro::Task<> RemoteControl::settle(QPointer<QLocalSocket> socket, bool wantConnected) {
    QPointer<RemoteControl> self(this);
    // Why a connect did not come up, in the words the window shows.
    QString reason;
    const auto keep = [&reason](const QString &title, const QString &message) {
        //: A failure as the command line prints it: %1 its title, %2 its message
        reason = message.isEmpty() ? title : tr("%1: %2").arg(title, message);
    };
    const QMetaObject::Connection notices = connect(&connection_, &ConnectionController::notificationRequested, this, keep);
    const QMetaObject::Connection snacks = connect(&connection_, &ConnectionController::snackBarRequested, this,
                                                   [&reason](const QString &message) { reason = message; });
    const QMetaObject::Connection dialogs = connect(&connection_, &ConnectionController::failureDialogRequested, this,
                                                    [&reason](const QString &title, const QString &content) {
                                                        reason = title + QLatin1Char(' ') + content;
                                                    });
    const QDeadlineTimer deadline(settleLimit_);
    bool settled = false;
    bool ok = false;
    // A connect has begun once it left the quiet states; until then a quiet
    // state is where it started, not where it ended.
    bool begun = !wantConnected;
    // The state is read before the first wait, so a connect asked of a client that is already
    // connected is answered immediately.
    while (!deadline.hasExpired()) {
        const ConnectionState state = connection_.state();
        if (wantConnected) {
            // Reading Disconnected, then some state in between, then Disconnected again: the first
            // leaves begun false, the second sets it, and the third settles the request as failed.
            begun = begun || (state != ConnectionState::Disconnected && state != ConnectionState::Blocked);
            if (state == ConnectionState::Connected) {
                settled = ok = true;
            } else if (begun && (state == ConnectionState::Disconnected || state == ConnectionState::Blocked)) {
                settled = true;
            }
        } else if (state == ConnectionState::Disconnected) {
            // Blocked does not count as the end of a disconnect; the loop goes on until
            // Disconnected or the deadline.
            settled = ok = true;
        }
        if (settled)
            break;
        QTimer tick;
        tick.setSingleShot(true);
        tick.start(std::chrono::milliseconds(100));
        // Returns to the event loop for the length of a tick, which lets the connection move on
        // and its signals arrive.
        co_await tick;
        // Nothing to disconnect here: the three connections ended with this object, their
        // receiver.
        if (!self)
            co_return;
    }
    // The handlers write to `reason`, which lives in this coroutine's frame, so they must be cut
    // off before the coroutine ends.
    disconnect(notices);
    disconnect(snacks);
    disconnect(dialogs);
    // An asker that has gone away does not call off the connect or disconnect; it merely gets no
    // answer.
    if (!socket)
        co_return;
    // Running out of time is told apart from a failure by `settled`. The limit is counted in
    // milliseconds, so 90000 is printed as 90.
    if (ok)
        answer(socket, true, connection_.statusLine());
    else if (!settled)
        //: The command line's answer: %1 a number of seconds, %2 the connection's status
        answer(socket, false, tr("Gave up after %1 seconds: %2").arg(settleLimit_.count() / 1000).arg(connection_.statusLine()));
    else
        answer(socket, false, reason.isEmpty() ? connection_.statusLine() : reason);
}

QCoro::Task<QString> RemoteControl::statusText() {
    QPointer<RemoteControl> self(this);
    QStringList lines{connection_.statusLine()};
    if (healthLine_) {
        if (const QString health = healthLine_(); !health.isEmpty())
            lines << health;
    }
    // A guarded copy, because the apps object can be destroyed while its refresh is awaited.
    QPointer<BypassingApps> apps = bypassingApps_;
    if (apps) {
        co_await apps->refresh();
        // Returns the lines gathered so far; the caller checks its own guard before it answers.
        if (!self || !apps)
            co_return lines.join(QLatin1Char(remote::kLineSeparator));
        for (const BypassingProcess &process : apps->processes())
            lines << BypassingApps::statusLine(process);
    }
    co_return lines.join(QLatin1Char(remote::kLineSeparator));
}

// Blocks the calling thread and needs no running event loop. `reached` says that a client accepted
// the connection, `answered` that a well-formed reply came, and `ok` that the reply was a success.
RemoteAnswer askRunningClient(const QString &socketPath, const QByteArray &request, std::chrono::milliseconds timeout) {
    RemoteAnswer result;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // This wait of up to one second comes on top of `timeout`, which starts counting after it.
    if (!socket.waitForConnected(1000))
        return result;
    result.reached = true;
    socket.write(request + '\n');
    socket.flush();
    const QDeadlineTimer deadline(timeout);
    // The answer ends when the client hangs up (its lines are complete then).
    QByteArray line;
    while (line.size() < kAnswerLimit && !deadline.hasExpired()) {
        // Waits in slices of at most a second. A slice without data ends the loop only if the
        // client has hung up and nothing is left to read; otherwise the deadline is looked at
        // again.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)))) {
            if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0)
                break;
            continue;
        }
        line += socket.read(kAnswerLimit - line.size());
    }
    // Trimming drops the closing newline, and for an empty text also the prefix's space, so the
    // prefixes are compared trimmed as well. From "ok Connected" the text "Connected" remains;
    // from a bare "ok" an empty text.
    line = line.trimmed();
    line.replace(remote::kLineSeparator, '\n');
    // A "fail" line counts as answered too, so a refusal is not mistaken for a client that stays
    // silent.
    result.answered = line.startsWith(kOk.trimmed()) || line.startsWith(kFail.trimmed());
    if (line.startsWith(kOk.trimmed())) {
        result.ok = true;
        result.text = QString::fromUtf8(line.mid(kOk.size()));
    } else if (line.startsWith(kFail.trimmed())) {
        result.text = QString::fromUtf8(line.mid(kFail.size()));
    } else {
        result.text = RemoteControl::tr("The running client gave no answer");
    }
    return result;
}

} // namespace corvanta
