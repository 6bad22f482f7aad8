#include "tunneld/engine/resolved_dns.h"

#include <QCoroSignal>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>

#include <sys/socket.h>

namespace corvanta {
namespace {

const QString kService = QStringLiteral("org.freedesktop.resolve1");
const QString kPath = QStringLiteral("/org/freedesktop/resolve1");
const QString kManager = QStringLiteral("org.freedesktop.resolve1.Manager");

// A DNS server as resolved takes it: address family and the address's bytes.
struct ResolvedServer {
    int family = 0;
    QByteArray address;
};

// A search or routing domain; routing only: "~" in front of the name.
struct ResolvedDomain {
    QString name;
    bool routingOnly = false;
};

} // namespace
} // namespace corvanta

Q_DECLARE_METATYPE(corvanta::ResolvedServer)
Q_DECLARE_METATYPE(corvanta::ResolvedDomain)

namespace corvanta {
namespace {

QDBusArgument &operator<<(QDBusArgument &argument, const ResolvedServer &server) {
    argument.beginStructure();
    argument << server.family << server.address;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ResolvedServer &server) {
    argument.beginStructure();
    argument >> server.family >> server.address;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const ResolvedDomain &domain) {
    argument.beginStructure();
    argument << domain.name << domain.routingOnly;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ResolvedDomain &domain) {
    argument.beginStructure();
    argument >> domain.name >> domain.routingOnly;
    argument.endStructure();
    return argument;
}

// A system bus connection for resolved alone: calls waiting elsewhere in
// the process (the tunnel service's authorisation checks) never use up the
// calls it may have waiting.
QDBusConnection resolvedBus() {
    return QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("corvanta-resolved"));
}

// Sends `message` to resolved; the answer, or the error (5 s at most).
QCoro::Task<QDBusMessage> send(QDBusMessage message) {
    QDBusPendingCallWatcher watcher(resolvedBus().asyncCall(message, 5000));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

// A question that never starts a service that is not running.
QCoro::Task<QDBusMessage> reply(QDBusMessage message) {
    message.setAutoStartService(false);
    // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
    QCoro::Task<QDBusMessage> sending = send(std::move(message));
    co_return co_await std::move(sending);
}

// A change; the error text, or empty.
QCoro::Task<QString> call(QDBusMessage message) {
    QCoro::Task<QDBusMessage> sending = send(std::move(message));
    const QDBusMessage answer = co_await std::move(sending);
    co_return answer.type() == QDBusMessage::ErrorMessage ? answer.errorName() + QStringLiteral(": ") + answer.errorMessage()
                                                          : QString();
}

} // namespace

QCoro::Task<QString> setLinkDns(int interfaceIndex, QList<QHostAddress> servers) {
    qDBusRegisterMetaType<ResolvedServer>();
    qDBusRegisterMetaType<QList<ResolvedServer>>();
    qDBusRegisterMetaType<ResolvedDomain>();
    qDBusRegisterMetaType<QList<ResolvedDomain>>();
    if (!resolvedBus().isConnected())
        co_return QStringLiteral("the system bus cannot be reached");

    QList<ResolvedServer> addresses;
    for (const QHostAddress &server : servers) {
        if (server.protocol() == QAbstractSocket::IPv4Protocol) {
            const quint32 value = server.toIPv4Address();
            const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
            addresses << ResolvedServer{AF_INET, QByteArray(bytes, 4)};
        } else {
            const Q_IPV6ADDR value = server.toIPv6Address();
            addresses << ResolvedServer{AF_INET6, QByteArray(reinterpret_cast<const char *>(value.c), 16)};
        }
    }
    QDBusMessage dns = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("SetLinkDNS"));
    dns << interfaceIndex << QVariant::fromValue(addresses);
    QString error = co_await call(dns);
    if (!error.isEmpty())
        co_return error;
    QDBusMessage domains = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("SetLinkDomains"));
    domains << interfaceIndex << QVariant::fromValue(QList<ResolvedDomain>{ResolvedDomain{QStringLiteral("."), true}});
    co_return co_await call(domains);
}

QCoro::Task<QString> revertLink(int interfaceIndex) {
    if (!resolvedBus().isConnected())
        co_return QStringLiteral("the system bus cannot be reached");
    QDBusMessage revert = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("RevertLink"));
    revert << interfaceIndex;
    co_return co_await call(revert);
}

QCoro::Task<uint> resolvedProcessId() {
    if (!resolvedBus().isConnected())
        co_return 0u;
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    ask << kService;
    const QDBusMessage answer = co_await reply(ask);
    co_return answer.type() == QDBusMessage::ReplyMessage ? answer.arguments().value(0).toUInt() : 0u;
}

QCoro::Task<bool> resolvedKnowsLink(int interfaceIndex) {
    if (!resolvedBus().isConnected())
        co_return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("GetLink"));
    ask << interfaceIndex;
    const QDBusMessage answer = co_await reply(ask);
    co_return answer.type() == QDBusMessage::ReplyMessage;
}

} // namespace corvanta
