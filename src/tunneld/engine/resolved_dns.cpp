#include "tunneld/engine/resolved_dns.h"

#include "tunneld/engine/system_bus_client.h"

#include <sys/socket.h>
#include <systemd/sd-bus.h>

namespace corvanta {
namespace {

constexpr const char *kService = "org.freedesktop.resolve1";
constexpr const char *kPath = "/org/freedesktop/resolve1";
constexpr const char *kManager = "org.freedesktop.resolve1.Manager";
constexpr int kCallTimeoutMs = 5000;
const QString kUnreachable = QStringLiteral("the system bus cannot be reached");

// A system bus connection for resolved alone: calls waiting elsewhere in
// the process (the tunnel service's authorisation checks) never use up the
// calls it may have waiting.
SystemBusClient *resolvedBus() {
    return SystemBusClient::forPurpose(QStringLiteral("resolved"));
}

// Sends `message` (which it takes over) to resolved; the answer, or the error.
QCoro::Task<SystemBusReply> send(SystemBusClient *bus, sd_bus_message *message) {
    // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
    QCoro::Task<SystemBusReply> sending = bus->call(message, kCallTimeoutMs);
    co_return co_await std::move(sending);
}

// A change; the error text, or empty.
QCoro::Task<QString> change(SystemBusClient *bus, sd_bus_message *message) {
    QCoro::Task<SystemBusReply> sending = send(bus, message);
    const SystemBusReply answer = co_await std::move(sending);
    co_return answer.errorText();
}

// A call of resolved's manager about the link, its index the first argument.
sd_bus_message *linkCall(SystemBusClient *bus, const char *member, int interfaceIndex, bool autoStart = true) {
    sd_bus_message *message = bus->newCall(kService, kPath, kManager, member, autoStart);
    if (message && sd_bus_message_append_basic(message, SD_BUS_TYPE_INT32, &interfaceIndex) < 0)
        message = sd_bus_message_unref(message);
    return message;
}

// Appends the servers as resolved takes them: address family and the
// address's bytes, a(iay).
int appendServers(sd_bus_message *message, const QList<QHostAddress> &servers) {
    int r = sd_bus_message_open_container(message, SD_BUS_TYPE_ARRAY, "(iay)");
    for (const QHostAddress &server : servers) {
        if (r < 0)
            break;
        QByteArray bytes;
        int family = AF_INET;
        if (server.protocol() == QAbstractSocket::IPv4Protocol) {
            const quint32 value = server.toIPv4Address();
            const char octets[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
            bytes = QByteArray(octets, 4);
        } else {
            const Q_IPV6ADDR value = server.toIPv6Address();
            family = AF_INET6;
            bytes = QByteArray(reinterpret_cast<const char *>(value.c), 16);
        }
        if ((r = sd_bus_message_open_container(message, SD_BUS_TYPE_STRUCT, "iay")) < 0
            || (r = sd_bus_message_append_basic(message, SD_BUS_TYPE_INT32, &family)) < 0
            || (r = sd_bus_message_append_array(message, SD_BUS_TYPE_BYTE, bytes.constData(), size_t(bytes.size()))) < 0)
            break;
        r = sd_bus_message_close_container(message);
    }
    return r < 0 ? r : sd_bus_message_close_container(message);
}

} // namespace

QCoro::Task<QString> setLinkDns(int interfaceIndex, QList<QHostAddress> servers) {
    SystemBusClient *bus = resolvedBus();
    if (!bus)
        co_return kUnreachable;
    sd_bus_message *dns = linkCall(bus, "SetLinkDNS", interfaceIndex);
    if (dns && appendServers(dns, servers) < 0)
        dns = sd_bus_message_unref(dns);
    QCoro::Task<QString> changing = change(bus, dns);
    QString error = co_await std::move(changing);
    if (!error.isEmpty())
        co_return error;
    // The link becomes the way for every name: the routing-only domain ".",
    // a(sb).
    bus = resolvedBus();
    if (!bus)
        co_return kUnreachable;
    sd_bus_message *domains = linkCall(bus, "SetLinkDomains", interfaceIndex);
    if (domains && sd_bus_message_append(domains, "a(sb)", 1, ".", 1) < 0)
        domains = sd_bus_message_unref(domains);
    changing = change(bus, domains);
    co_return co_await std::move(changing);
}

QCoro::Task<QString> revertLink(int interfaceIndex) {
    SystemBusClient *bus = resolvedBus();
    if (!bus)
        co_return kUnreachable;
    QCoro::Task<QString> changing = change(bus, linkCall(bus, "RevertLink", interfaceIndex));
    co_return co_await std::move(changing);
}

QCoro::Task<uint> resolvedProcessId() {
    SystemBusClient *bus = resolvedBus();
    if (!bus)
        co_return 0u;
    sd_bus_message *ask = bus->newCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                       "GetConnectionUnixProcessID", false);
    if (ask && sd_bus_message_append_basic(ask, SD_BUS_TYPE_STRING, kService) < 0)
        ask = sd_bus_message_unref(ask);
    QCoro::Task<SystemBusReply> asking = send(bus, ask);
    const SystemBusReply answer = co_await std::move(asking);
    uint32_t pid = 0;
    if (!answer.message() || sd_bus_message_read_basic(answer.message(), SD_BUS_TYPE_UINT32, &pid) <= 0)
        co_return 0u;
    co_return uint(pid);
}

QCoro::Task<bool> resolvedKnowsLink(int interfaceIndex) {
    SystemBusClient *bus = resolvedBus();
    if (!bus)
        co_return false;
    QCoro::Task<SystemBusReply> asking = send(bus, linkCall(bus, "GetLink", interfaceIndex, false));
    const SystemBusReply answer = co_await std::move(asking);
    co_return answer.message() != nullptr;
}

} // namespace corvanta
