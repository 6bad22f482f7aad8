/*
 * Asks a WireGuard tunnel for its state over a local socket and turns the text reply into totals.
 * readStatus() connects, sends the request and gathers bytes until replyEnd() finds the empty
 * line, then hands the reply to parseGetReply(). SocketEvent suspends it between events, and one
 * deadline covers connecting and reading together. A wake-up is only a hint: the loops look at the
 * socket's state and the buffer again before deciding.
 */
#include "platform/uapi_reader.h"

#include <QDeadlineTimer>
#include <QList>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <limits>
#include <memory>
#include <optional>

namespace corvanta::uapi {
namespace {

// A count in the reply: decimal digits only, within 64 bits.
qint64 countOf(const QByteArray &key, const QByteArray &value, int lineNumber) {
    // The digit test comes first because toLongLong() alone would accept a sign, and
    // saturatedSum() relies on counts not being negative. Digits beyond the range fail in the
    // conversion: 9223372036854775808 is refused. The error names the key and the line, not the
    // value.
    bool ok = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    const qint64 number = ok ? value.toLongLong(&ok, 10) : 0;
    if (!ok)
        throw UapiError(QStringLiteral("The tunnel's reply has no count in %1 (line %2)")
                            .arg(QString::fromLatin1(key))
                            .arg(lineNumber));
    return number;
}

// Needs b to be 0 or more, or the subtraction itself could overflow. With a at 5 below the maximum
// and b = 10, a exceeds maximum - 10, so the maximum is returned.
qint64 saturatedSum(qint64 a, qint64 b) {
    return a > std::numeric_limits<qint64>::max() - b ? std::numeric_limits<qint64>::max() : a + b;
}

// Where the reply ends: just past its first empty line; -1 while it has none.
qsizetype replyEnd(const QByteArray &buffer) {
    // An empty reply is a lone newline, with no pair to search for. In "errno=0\n\n" the pair
    // starts at 7, so the end is 9.
    if (buffer.startsWith('\n'))
        return 1;
    const qsizetype blank = buffer.indexOf("\n\n");
    return blank < 0 ? -1 : blank + 2;
}

// Resumes the awaiting coroutine on the socket's next event (connected, data,
// an error, its end) or at the deadline, whichever comes first; once.
class SocketEvent {
public:
    SocketEvent(QLocalSocket &socket, QDeadlineTimer deadline) : socket_(socket), deadline_(deadline) {}

    // Past the deadline the coroutine goes on without suspending, and its loop sees the expiry
    // itself.
    bool await_ready() const { return deadline_.hasExpired(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
        // Shared by the copies of resume that the connections hold. Several signals may be queued
        // before the first one runs, and disconnecting does not recall those, so the flag turns
        // the later ones away.
        auto fired = std::make_shared<bool>(false);
        auto connections = std::make_shared<QList<QMetaObject::Connection>>();
        auto resume = [fired, connections, awaiting] {
            if (*fired)
                return;
            *fired = true;
            for (const auto &connection : std::as_const(*connections))
                QObject::disconnect(connection);
            // Must stay last: the coroutine may finish in here and destroy the socket and this
            // awaiter.
            awaiting.resume();
        };
        // Queued: the coroutine may end and destroy the socket, which must
        // not happen inside the socket's own signal.
        connections->append(QObject::connect(&socket_, &QLocalSocket::connected, &socket_, resume, Qt::QueuedConnection));
        connections->append(QObject::connect(&socket_, &QLocalSocket::readyRead, &socket_, resume, Qt::QueuedConnection));
        connections->append(QObject::connect(&socket_, &QLocalSocket::disconnected, &socket_, resume, Qt::QueuedConnection));
        connections->append(QObject::connect(&socket_, &QLocalSocket::errorOccurred, &socket_, resume, Qt::QueuedConnection));
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        connections->append(QObject::connect(timer_.get(), &QTimer::timeout, &socket_, resume, Qt::QueuedConnection));
        timer_->start(std::max<qint64>(deadline_.remainingTime(), 0));
    }
    void await_resume() { timer_.reset(); }

private:
    QLocalSocket &socket_;
    QDeadlineTimer deadline_;
    std::unique_ptr<QTimer> timer_;
};

} // namespace

UapiStatus parseGetReply(const QByteArray &reply) {
    if (reply.size() > kReplyLimit)
        throw UapiError(QStringLiteral("The tunnel's reply is longer than %1 bytes").arg(kReplyLimit));
    const qsizetype end = replyEnd(reply);
    if (end < 0)
        throw UapiError(QStringLiteral("The tunnel's reply does not end with an empty line"));

    UapiStatus status;
    // The bytes of all peers together.
    qint64 rx = 0;
    qint64 tx = 0;
    // Empty until the errno line is seen, which tells a missing errno from errno=0.
    std::optional<int> errnoValue;
    QByteArray body = reply.left(end);
    // Removes the terminator that replyEnd() counted in: one newline for an empty reply, otherwise
    // two.
    body.chop(end == 1 ? 1 : 2);
    // Splitting an empty array would give one empty line, reported as not key=value instead of as
    // a missing errno.
    const QList<QByteArray> lines = body.isEmpty() ? QList<QByteArray>{} : body.split('\n');
    int lineNumber = 0;
    for (const QByteArray &line : lines) {
        ++lineNumber;
        if (errnoValue)
            throw UapiError(QStringLiteral("The tunnel's reply goes on after its errno (line %1)").arg(lineNumber));
        const qsizetype equals = line.indexOf('=');
        // Refuses a line without '=' (-1) and one with an empty key (0). Later '=' signs stay in
        // the value.
        if (equals <= 0)
            throw UapiError(QStringLiteral("The tunnel's reply has a line that is not key=value (line %1)").arg(lineNumber));
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "public_key") {
            ++status.peers;
        } else if (key == "last_handshake_time_sec") {
            status.latestHandshake = std::max(status.latestHandshake, countOf(key, value, lineNumber));
        } else if (key == "rx_bytes") {
            rx = saturatedSum(rx, countOf(key, value, lineNumber));
        } else if (key == "tx_bytes") {
            tx = saturatedSum(tx, countOf(key, value, lineNumber));
        } else if (key == "fwmark") {
            // Capped before narrowing: 4294967296 could otherwise become 0, which means no mark.
            status.fwMark = int(std::min<qint64>(countOf(key, value, lineNumber), std::numeric_limits<int>::max()));
        } else if (key == "errno") {
            bool ok = false;
            errnoValue = value.toInt(&ok, 10);
            if (!ok)
                throw UapiError(QStringLiteral("The tunnel's reply has no number in errno (line %1)").arg(lineNumber));
        }
        // Every other key (the keys themselves among them) is of no use here.
    }
    if (!errnoValue)
        throw UapiError(QStringLiteral("The tunnel's reply has no errno"));
    if (*errnoValue != 0)
        throw UapiError(QStringLiteral("The tunnel refused the request: errno=%1").arg(*errnoValue));
    status.rxBytes = rx;
    status.txBytes = tx;
    return status;
}

QCoro::Task<UapiStatus> readStatus(QString socketPath, std::chrono::milliseconds timeLimit) {
    // Everything lives in this frame: no object's lifetime is involved.
    const QDeadlineTimer deadline(timeLimit);
    QLocalSocket socket;
    socket.connectToServer(socketPath, QIODevice::ReadWrite);
    // The state is tested before each wait, so a connect that succeeds or fails at once does not
    // wait for a signal already gone.
    while (socket.state() == QLocalSocket::ConnectingState && !deadline.hasExpired())
        co_await SocketEvent(socket, deadline);
    if (socket.state() != QLocalSocket::ConnectedState)
        throw UapiUnreachable(QStringLiteral("The tunnel's control socket cannot be reached: ") + socket.errorString());

    socket.write(kGetRequest);
    QByteArray reply;
    for (;;) {
        reply += socket.readAll();
        // The whole buffer is searched each time, since the two newlines may come in separate
        // reads. A complete reply is taken before the socket's state and the deadline are looked
        // at, so one that arrives together with the close still counts.
        const qsizetype end = replyEnd(reply);
        if (end >= 0) {
            reply.truncate(end);
            break;
        }
        // Bounds what is gathered while no end is in sight; parseGetReply() checks the size of a
        // finished reply.
        if (reply.size() > kReplyLimit)
            throw UapiError(QStringLiteral("The tunnel's reply is longer than %1 bytes").arg(kReplyLimit));
        if (socket.state() != QLocalSocket::ConnectedState)
            throw UapiError(QStringLiteral("The tunnel closed its control socket before the end of its reply"));
        if (deadline.hasExpired())
            throw UapiError(QStringLiteral("The tunnel did not answer within %1 ms").arg(timeLimit.count()));
        co_await SocketEvent(socket, deadline);
    }
    socket.abort();
    co_return parseGetReply(reply);
}

} // namespace corvanta::uapi
