#include "tunneld/engine/activation_scope.h"

#include "core/errors.h"
#include "core/ip_address.h"
#include "platform/linux/tunnel_service_bus.h"
#include "tunneld/engine/tunnel_routing.h"

#include <QRegularExpression>
#include <QUrl>

namespace corvanta {
namespace {

namespace ts = tunnel_service;

Error refused(const QString &why) {
    return Error(QStringLiteral("The tunnel settings were refused: ") + why);
}

// "AllowedIPs entry 3"
QString entryName(const QString &setting, qsizetype index) {
    return setting + QStringLiteral(" entry ") + QString::number(index + 1);
}

// ::ffff:a.b.c.d
bool isIpv4Mapped(const QHostAddress &address) {
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    for (int i = 0; i < 10; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return bytes[10] == 0xff && bytes[11] == 0xff;
}

// An address written plainly: a dotted quad without leading zeros, or IPv6
// without a scope, as the client's one address reader takes it. Anything
// QHostAddress would also take (such as "127.1" or "010.0.0.1") is refused.
std::optional<QHostAddress> parseAddress(const QString &text) {
    const auto address = readIpAddress(text);
    if (!address)
        return std::nullopt;
    // An IPv4 address dressed as IPv6 would slip past the IPv4 checks.
    if (isIpv4Mapped(*address))
        return std::nullopt;
    return address;
}

// An address with its prefix length given: "10.66.0.2/32", never
// "10.66.0.2" alone nor a length with a leading zero.
std::optional<WgPrefix> parsePrefix(const QString &text) {
    static const QRegularExpression form(QStringLiteral("^([^/]+)/(\\d{1,3})$"));
    const auto match = form.match(text);
    if (!match.hasMatch() || !parseAddress(match.captured(1)))
        return std::nullopt;
    const auto read = readIpPrefix(text);
    if (!read)
        return std::nullopt;
    return WgPrefix{read->address, read->length};
}

int fullLength(const QHostAddress &address) {
    return address.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32;
}

bool isUnspecified(const QHostAddress &address) {
    return address == QHostAddress(QHostAddress::AnyIPv4) || address == QHostAddress(QHostAddress::AnyIPv6);
}

// Why an address may not be a DNS server or an endpoint; "" when it may.
QString outOfScope(const QHostAddress &address) {
    if (address.isLoopback())
        return QStringLiteral("a loopback address");
    if (address.isLinkLocal())
        return QStringLiteral("a link-local address");
    if (address.isMulticast() || address.isBroadcast())
        return QStringLiteral("a multicast or broadcast address");
    if (isUnspecified(address))
        return QStringLiteral("the unspecified address");
    return QString();
}

// The ranges no route into the tunnel may lie inside.
const QList<WgPrefix> &localRanges() {
    static const QList<WgPrefix> ranges{
        {QHostAddress(QStringLiteral("127.0.0.0")), 8},   {QHostAddress(QStringLiteral("169.254.0.0")), 16},
        {QHostAddress(QStringLiteral("224.0.0.0")), 4},   {QHostAddress(QStringLiteral("255.255.255.255")), 32},
        {QHostAddress(QStringLiteral("::1")), 128},       {QHostAddress(QStringLiteral("fe80::")), 10},
        {QHostAddress(QStringLiteral("ff00::")), 8},
    };
    return ranges;
}

QString typeError(const QString &setting, const char *type) {
    return setting + QStringLiteral(" is not ") + QLatin1String(type);
}

class Reader {
public:
    explicit Reader(const QVariantMap &settings) : settings_(settings) {}

    QString string(const QString &key, bool required) {
        const QVariant value = take(key, required);
        if (!value.isValid())
            return QString();
        if (value.metaType().id() != QMetaType::QString)
            throw refused(typeError(key, "a string"));
        return value.toString();
    }

    QStringList list(const QString &key, bool required) {
        const QVariant value = take(key, required);
        if (!value.isValid())
            return QStringList();
        if (value.metaType().id() != QMetaType::QStringList)
            throw refused(typeError(key, "an array of strings"));
        const QStringList entries = value.toStringList();
        if (entries.size() > ActivationScope::kMaxEntries)
            throw refused(key + QStringLiteral(" has more than %1 entries").arg(ActivationScope::kMaxEntries));
        if (required && entries.isEmpty())
            throw refused(key + QStringLiteral(" is empty"));
        return entries;
    }

    bool flag(const QString &key) {
        const QVariant value = take(key, false);
        if (!value.isValid())
            return false;
        if (value.metaType().id() != QMetaType::Bool)
            throw refused(typeError(key, "a boolean"));
        return value.toBool();
    }

    uint number(const QString &key) {
        const QVariant value = take(key, false);
        if (!value.isValid())
            return 0;
        if (value.metaType().id() != QMetaType::UInt)
            throw refused(typeError(key, "an unsigned 32-bit number"));
        return value.toUInt();
    }

    // Whatever was not taken is unknown.
    void finish() const {
        if (settings_.isEmpty())
            return;
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z]{1,32}$"));
        const QString name = settings_.firstKey();
        throw refused(plainName.match(name).hasMatch() ? QStringLiteral("the setting ") + name + QStringLiteral(" is not known")
                                                       : QStringLiteral("a setting of an unknown name was given"));
    }

private:
    QVariant take(const QString &key, bool required) {
        if (!settings_.contains(key)) {
            if (required)
                throw refused(key + QStringLiteral(" is missing"));
            return QVariant();
        }
        return settings_.take(key);
    }

    QVariantMap settings_;
};

// An IPv6 zone names an interface of this machine by text; no setting may
// carry one.
void refuseZone(const QString &text, const QString &entry) {
    if (text.contains(QLatin1Char('%')))
        throw refused(entry + QStringLiteral(" carries an IPv6 zone"));
}

const QRegularExpression &hostNameForm() {
    static const QRegularExpression form(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return form;
}

QString checkedKey(const QString &value, const QString &setting) {
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]{43}=$"));
    const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!base64.match(value).hasMatch() || !decoded || decoded.decoded.size() != 32)
        throw refused(setting + QStringLiteral(" is not a key of 32 bytes in base64"));
    return value;
}

} // namespace

ActivationScope::ActivationScope(QList<QHostAddress> machineAddresses) : machineAddresses_(std::move(machineAddresses)) {}

Activation ActivationScope::check(const QVariantMap &settings) const {
    Reader reader(settings);
    Activation activation;

    // The configuration is made of the values as each passes its check.
    activation.config.privateKey = checkedKey(reader.string(ts::kPrivateKey, true), ts::kPrivateKey);
    activation.config.peerPublicKey = checkedKey(reader.string(ts::kPeerPublicKey, true), ts::kPeerPublicKey);

    const QStringList addresses = reader.list(ts::kAddress, true);
    bool ipv4 = false;
    bool ipv6 = false;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QString entry = entryName(ts::kAddress, i);
        refuseZone(addresses.at(i), entry);
        const auto prefix = parsePrefix(addresses.at(i));
        if (!prefix || prefix->length != fullLength(prefix->address))
            throw refused(entry + QStringLiteral(" is not a host address (/32 for IPv4, /128 for IPv6)"));
        if (!outOfScope(prefix->address).isEmpty() || !prefix->address.isGlobal())
            throw refused(entry + QStringLiteral(" is not a unicast address of global scope"));
        bool &seen = prefix->isIpv6() ? ipv6 : ipv4;
        if (seen)
            throw refused(entry + QStringLiteral(" is a second address of its family"));
        seen = true;
        if (machineAddresses_.contains(prefix->address))
            throw refused(entry + QStringLiteral(" is already an address of this machine"));
        activation.config.addresses << *prefix;
    }

    const QStringList dns = reader.list(ts::kDns, false);
    for (qsizetype i = 0; i < dns.size(); ++i) {
        refuseZone(dns.at(i), entryName(ts::kDns, i));
        const auto address = parseAddress(dns.at(i));
        if (!address)
            throw refused(entryName(ts::kDns, i) + QStringLiteral(" is not an address"));
        if (const QString why = outOfScope(*address); !why.isEmpty())
            throw refused(entryName(ts::kDns, i) + QStringLiteral(" is ") + why);
        activation.config.dnsServers << *address;
    }

    const QStringList allowed = reader.list(ts::kAllowedIps, true);
    for (qsizetype i = 0; i < allowed.size(); ++i) {
        const QString entry = entryName(ts::kAllowedIps, i);
        refuseZone(allowed.at(i), entry);
        const auto prefix = parsePrefix(allowed.at(i));
        if (!prefix)
            throw refused(entry + QStringLiteral(" is not an address with a prefix length"));
        if (prefix->length == fullLength(prefix->address) && isUnspecified(prefix->address))
            throw refused(entry + QStringLiteral(" is the unspecified address"));
        for (const WgPrefix &range : localRanges()) {
            if (range.isIpv6() == prefix->isIpv6() && prefix->length >= range.length && range.contains(prefix->address))
                throw refused(entry + QStringLiteral(" lies inside a loopback, link-local or multicast range"));
        }
        // A route takes the prefix without its host bits.
        activation.config.allowedIps << prefix->masked();
    }

    const QString endpoint = reader.string(ts::kEndpoint, true);
    static const QRegularExpression endpointForm(QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([A-Za-z0-9.-]+)):(\\d{1,5})$"));
    static const QRegularExpression dottedDigits(QStringLiteral("^[0-9.]+$"));
    refuseZone(endpoint, ts::kEndpoint);
    const auto endpointMatch = endpointForm.match(endpoint);
    const int port = endpointMatch.hasMatch() ? endpointMatch.captured(3).toInt() : 0;
    if (port < 1 || port > 65535)
        throw refused(ts::kEndpoint + QStringLiteral(" is not of the form host:port"));
    const QString host = endpointMatch.captured(1).isEmpty() ? endpointMatch.captured(2) : endpointMatch.captured(1);
    if (!endpointMatch.captured(1).isEmpty() || dottedDigits.match(host).hasMatch()) {
        const auto address = parseAddress(host);
        if (!address || address->protocol() != (endpointMatch.captured(1).isEmpty() ? QAbstractSocket::IPv4Protocol : QAbstractSocket::IPv6Protocol))
            throw refused(ts::kEndpoint + QStringLiteral(" holds a malformed address"));
        if (const QString why = outOfScope(*address); !why.isEmpty())
            throw refused(ts::kEndpoint + QStringLiteral(" is ") + why);
        activation.config.endpointHost = address->toString();
    } else if (!hostNameForm().match(host).hasMatch()) {
        throw refused(ts::kEndpoint + QStringLiteral(" holds a malformed host name"));
    } else {
        activation.config.endpointHost = host;
    }
    activation.config.endpointPort = quint16(port);

    const uint keepalive = reader.number(ts::kPersistentKeepalive);
    if (keepalive > 65535)
        throw refused(ts::kPersistentKeepalive + QStringLiteral(" is more than 65535 seconds"));
    activation.config.persistentKeepalive = int(keepalive);
    activation.killSwitch = reader.flag(ts::kKillSwitch);
    activation.policy.allowLocalNetwork = reader.flag(ts::kAllowLocalNetwork);
    activation.policy.mtu = reader.number(ts::kMtu);
    if (activation.policy.mtu != 0
        && (activation.policy.mtu < uint(TunnelRouting::kMinimumMtu) || activation.policy.mtu > uint(TunnelRouting::kMaximumMtu)))
        throw refused(ts::kMtu + QStringLiteral(" is not between %1 and %2 bytes").arg(TunnelRouting::kMinimumMtu).arg(TunnelRouting::kMaximumMtu));

    const QStringList services = reader.list(ts::kServiceAddresses, false);
    for (qsizetype i = 0; i < services.size(); ++i) {
        const QUrl url(services.at(i), QUrl::StrictMode);
        const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty())
            throw refused(entryName(ts::kServiceAddresses, i) + QStringLiteral(" is not an http or https address with a host"));
        // The host is a plain address or a host name: it is resolved, and
        // its addresses enter the block's rules.
        const QString serviceHost = url.host(QUrl::FullyEncoded);
        refuseZone(url.host(), entryName(ts::kServiceAddresses, i));
        const bool literal = serviceHost.contains(QLatin1Char(':')) || dottedDigits.match(serviceHost).hasMatch();
        const auto numeric = literal ? parseAddress(serviceHost) : std::nullopt;
        if (literal && !numeric)
            throw refused(entryName(ts::kServiceAddresses, i) + QStringLiteral(" holds a malformed address"));
        if (!literal && !hostNameForm().match(serviceHost).hasMatch())
            throw refused(entryName(ts::kServiceAddresses, i) + QStringLiteral(" holds a malformed host name"));
        if (numeric && (numeric->isMulticast() || numeric->isBroadcast() || isUnspecified(*numeric)))
            throw refused(entryName(ts::kServiceAddresses, i) + QStringLiteral(" names a multicast or unspecified address"));
        activation.policy.serviceAddresses << url;
    }
    reader.finish();

    return activation;
}

std::optional<QHostAddress> ActivationScope::usableEndpoint(const QList<QHostAddress> &resolved) {
    for (const QHostAddress &address : resolved) {
        if (!isIpv4Mapped(address) && address.scopeId().isEmpty() && outOfScope(address).isEmpty())
            return address;
    }
    return std::nullopt;
}

} // namespace corvanta
