// Activation settings, as a caller of the tunnel service may send them, into
// the firewall's nftables commands: whatever passes the activation scope
// becomes commands on the service's own table and chains only, with only the
// statements the firewall writes, and every address in them is one the
// settings named, in its plain form.
//
// Input: one setting a line, "Name: value" (lists comma-separated), over a
// working activation; "KillSwitch" and "AllowLocalNetwork" take true/false.
#include "core/errors.h"
#include "platform/linux/tunnel_service_bus.h"
#include "support/firewall_commands_check.h"
#include "tunneld/engine/activation_scope.h"
#include "tunneld/engine/tunnel_firewall.h"

#include <QJsonDocument>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvanta;
namespace ts = corvanta::tunnel_service;

namespace {

QVariantMap baseSettings() {
    return {
        {ts::kPrivateKey, QStringLiteral("YAnz5TF+lXXJte14tji3zlMNq+hd2rYUIgJBgB3fBmk=")},
        {ts::kPeerPublicKey, QStringLiteral("xTIBA5rboUvnH4htodjb6e697QjLERt1NAB4mZqp8Dg=")},
        {ts::kAddress, QStringList{QStringLiteral("10.66.0.2/32")}},
        {ts::kDns, QStringList{QStringLiteral("10.66.0.1")}},
        {ts::kEndpoint, QStringLiteral("203.0.113.7:51820")},
        {ts::kAllowedIps, QStringList{QStringLiteral("0.0.0.0/0")}},
        {ts::kServiceAddresses, QStringList{QStringLiteral("https://192.0.2.10/")}},
    };
}

QVariantMap settingsFrom(const QString &text) {
    QVariantMap settings = baseSettings();
    const QStringList lists{ts::kAddress, ts::kDns, ts::kAllowedIps, ts::kServiceAddresses};
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon <= 0)
            continue;
        const QString name = line.left(colon);
        const QString value = line.mid(colon + 2);
        if (lists.contains(name))
            settings.insert(name, value.isEmpty() ? QStringList{} : value.split(QStringLiteral(", ")));
        else if (name == ts::kKillSwitch || name == ts::kAllowLocalNetwork)
            settings.insert(name, value == QLatin1String("true"));
        else if (name == ts::kPersistentKeepalive)
            settings.insert(name, value.toUInt());
        else
            settings.insert(name, value);
    }
    return settings;
}

void check(const FirewallPolicy &policy, const QString &interfaceName, const QList<QHostAddress> &named) {
    const QJsonObject commands = TunnelFirewall::commands(policy);
    test::FirewallCommandsCheck property(interfaceName, named);
    const QString problem = property.problem(commands);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(problem), QJsonDocument(commands).toJson().constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Activation activation;
    try {
        activation = ActivationScope().check(settingsFrom(text));
    } catch (const Error &) {
        return 0;
    }
    // What the service would resolve: a service's host that is an address
    // stands for itself (names are resolved by the system's resolver).
    FirewallExceptions exceptions;
    exceptions.allowLocalNetwork = activation.policy.allowLocalNetwork;
    exceptions.serviceUid = 1000;
    QList<QHostAddress> named;
    for (const QUrl &url : activation.policy.serviceAddresses) {
        QHostAddress address;
        if (address.setAddress(url.host())) {
            exceptions.services << AddressPort{address, quint16(url.port(443))};
            named << address;
        }
    }
    named << activation.config.dnsServers;

    firewall::Connected connected;
    connected.interfaceName = QStringLiteral("corvanta0");
    connected.fwMark = 51820;
    connected.exceptions = exceptions;
    if (const auto endpoint = activation.config.endpointAddress()) {
        connected.endpoint = *endpoint;
        connected.endpointPort = activation.config.endpointPort;
        named << *endpoint;
    }
    connected.dnsServers = activation.config.dnsServers;
    for (const bool killSwitch : {false, true}) {
        for (const bool redirect : {false, true}) {
            connected.killSwitch = killSwitch || activation.killSwitch;
            connected.redirectDns = redirect;
            check(connected, connected.interfaceName, named);
        }
    }
    check(firewall::Blocked{exceptions}, QString(), named);
    return 0;
}
