/*
 * Reads the text of a WireGuard configuration strictly and writes back the form that wg setconf
 * takes. Parsing first splits the text into lines and collects known keys by section, then turns
 * the collected values into addresses, prefixes, keys and an endpoint. Almost anything unexpected
 * raises an Error and no configuration is returned; DNS entries that are not addresses are the
 * exception and are set aside. The output pastes values in as they are, so it relies on the checks
 * made while parsing.
 */
#include "platform/linux/wg_config.h"

#include "core/ip_address.h"
#include "core/errors.h"

#include <QRegularExpression>
#include <QSet>

namespace corvanta {
namespace {

// Only builds the error; the caller throws it.
Error refused(const QString &why) {
    return Error(QStringLiteral("Tunnel configuration refused: ") + why);
}

// Tab and carriage return count as well, so a text with Windows line ends is refused at its first
// line. The Unicode line and paragraph separators are included because other readers may break a
// line there.
bool isControl(QChar c) {
    const auto category = c.category();
    return c.unicode() < 0x20 || c.unicode() == 0x7f || category == QChar::Other_Control
           || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// Our values are short lists separated by commas; an empty list comes back empty.
QStringList commaList(const QString &value) {
    QStringList items;
    for (const QString &item : value.split(QLatin1Char(','))) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items << trimmed;
    }
    return items;
}

// Only the plain textual forms, read by the client's one address reader.
std::optional<QHostAddress> parseAddress(const QString &text) {
    return readIpAddress(text);
}

// "10.66.0.2/32", or an address alone (the whole length). With `masked` the
// host bits are cleared, as a route wants it.
std::optional<WgPrefix> parsePrefix(const QString &text, bool masked) {
    const auto read = readIpPrefix(text);
    if (!read)
        return std::nullopt;
    const QHostAddress &address = read->address;
    const int length = read->length;
    const WgPrefix prefix{address, length};
    return masked ? prefix.masked() : prefix;
}

// One bad entry refuses the whole list, and so does a list with no entries, which is also what a
// missing key looks like here. Duplicates are kept.
QList<WgPrefix> parsePrefixList(const QString &value, const QString &name, bool masked) {
    QList<WgPrefix> prefixes;
    for (const QString &item : commaList(value)) {
        const auto prefix = parsePrefix(item, masked);
        if (!prefix)
            throw refused(name + QStringLiteral(" holds an entry that is not an address with a prefix length: ") + item);
        prefixes << *prefix;
    }
    if (prefixes.isEmpty())
        throw refused(name + QStringLiteral(" is empty"));
    return prefixes;
}

// Returns the text as given once it has proved to be a key. The messages name the field but not
// its value, as that may be the private key.
QString parseKey(const QString &value, const QString &what) {
    if (value.isEmpty())
        throw refused(what + QStringLiteral(" is empty"));
    // 32 bytes in base64 are 43 characters and one "=". The pattern fixes that form, and the
    // decoding confirms the length.
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]{43}=$"));
    const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!base64.match(value).hasMatch() || !decoded || decoded.decoded.size() != 32)
        throw refused(what + QStringLiteral(" is not a WireGuard key"));
    return value;
}

// Changes the config only after every check has passed.
void parseEndpoint(const QString &value, WgConfig &config) {
    if (value.isEmpty())
        throw refused(QStringLiteral("Endpoint is empty"));
    // Either an IPv6 address in brackets or a host without colons, then a port. An IPv6 address
    // without brackets, as in "fd00::1:51820", is refused, since it is unclear where its port
    // begins.
    static const QRegularExpression form(QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([^:\\[\\]]+)):(\\d{1,5})$"));
    const auto match = form.match(value);
    // Five digits reach 99999, so the range is checked as well; 0 is not a usable port.
    const int port = match.hasMatch() ? match.captured(3).toInt() : 0;
    if (!match.hasMatch() || port < 1 || port > 65535)
        throw refused(QStringLiteral("Endpoint is not of the form host:port: ") + value);
    if (!match.captured(1).isEmpty()) {
        const auto address = parseAddress(match.captured(1));
        if (!address || address->protocol() != QAbstractSocket::IPv6Protocol)
            throw refused(QStringLiteral("Endpoint holds a malformed IPv6 address: ") + value);
        config.endpointHost = address->toString();
    } else {
        const QString host = match.captured(2);
        // Labels of 1 to 63 letters, digits and hyphens, without a hyphen at either end, and at
        // most 253 characters in all.
        static const QRegularExpression hostName(
            QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
        static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
        if (numeric.match(host).hasMatch()) {
            const auto address = parseAddress(host);
            if (!address)
                throw refused(QStringLiteral("Endpoint holds a malformed IPv4 address: ") + value);
            config.endpointHost = address->toString();
        } else if (hostName.match(host).hasMatch()) {
            config.endpointHost = host;
        } else {
            throw refused(QStringLiteral("Endpoint holds a malformed host name: ") + value);
        }
    }
    config.endpointPort = quint16(port);
}

} // namespace

// Expects a length that fits the family: 0 to 32 for IPv4, 0 to 128 for IPv6.
WgPrefix WgPrefix::masked() const {
    if (!isIpv6()) {
        // Length 0 is a case of its own because shifting a 32-bit value by 32 is undefined. For
        // length 24 the mask is 0xffffff00.
        const quint32 mask = length == 0 ? 0 : ~quint32(0) << (32 - length);
        return {QHostAddress(address.toIPv4Address() & mask), length};
    }
    Q_IPV6ADDR bytes = address.toIPv6Address();
    for (int i = 0; i < 16; ++i) {
        // How many leading bits of this byte belong to the prefix. With length 60, bytes 0 to 6
        // keep all 8, byte 7 keeps 4 (mask 0xf0) and the rest become 0.
        const int keep = qBound(0, length - i * 8, 8);
        bytes[i] &= quint8(keep == 0 ? 0 : 0xff << (8 - keep));
    }
    return {QHostAddress(bytes), length};
}

QString WgPrefix::text() const {
    return address.toString() + QLatin1Char('/') + QString::number(length);
}

// The host is stored without brackets, and a colon in it can only mean IPv6, as host names with
// one are refused. So "fd00::1" and port 51820 give "[fd00::1]:51820".
QString WgConfig::endpointText() const {
    const bool ipv6 = endpointHost.contains(QLatin1Char(':'));
    return (ipv6 ? QLatin1Char('[') + endpointHost + QLatin1Char(']') : endpointHost) + QLatin1Char(':')
           + QString::number(endpointPort);
}

std::optional<QHostAddress> WgConfig::endpointAddress() const {
    return parseAddress(endpointHost);
}

// Address and DNS are left out, as wg setconf does not know them. The result holds the private key
// in the clear, so it must be handled like the key itself.
QByteArray WgConfig::wgSetconfText(int fwMark) const {
    QStringList allowed;
    for (const WgPrefix &prefix : allowedIps)
        allowed << prefix.text();
    QString text = QStringLiteral("[Interface]\nPrivateKey = ") + privateKey + QLatin1Char('\n');
    // A mark of 0 means none, and the line is left out.
    if (fwMark != 0)
        text += QStringLiteral("FwMark = ") + QString::number(fwMark) + QLatin1Char('\n');
    text += QStringLiteral("\n[Peer]\nPublicKey = ") + peerPublicKey + QStringLiteral("\nAllowedIPs = ") + allowed.join(QStringLiteral(", "))
            + QStringLiteral("\nEndpoint = ") + endpointText() + QLatin1Char('\n');
    if (persistentKeepalive > 0)
        text += QStringLiteral("PersistentKeepalive = ") + QString::number(persistentKeepalive) + QLatin1Char('\n');
    return text.toUtf8();
}

// Only the keys listed here are accepted, so common wg-quick ones such as MTU or PostUp refuse the
// text. Throws Error for the first problem found.
WgConfig parseWgConfig(const QString &text) {
    const QStringList interfaceKeys{QStringLiteral("PrivateKey"), QStringLiteral("Address"), QStringLiteral("DNS")};
    const QStringList peerKeys{QStringLiteral("PublicKey"), QStringLiteral("AllowedIPs"),
                               QStringLiteral("PersistentKeepalive"), QStringLiteral("Endpoint")};

    // Lines are taken apart first; a line break inside a value shows up here as
    // a line of its own, which is not of the form below and is refused.
    QString section;
    QSet<QString> sectionsSeen;
    QHash<QString, QString> values; // "Interface/PrivateKey" -> value
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString where = QStringLiteral("line ") + QString::number(i + 1);
        // Looked at before trimming, which would quietly take a tab or carriage return off the
        // ends.
        for (QChar c : line) {
            if (isControl(c))
                throw refused(where + QStringLiteral(" holds a control character"));
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed == QLatin1String("[Interface]") || trimmed == QLatin1String("[Peer]")) {
            section = trimmed.mid(1, trimmed.size() - 2);
            // This also means exactly one peer: a second [Peer] section is refused, not merged.
            if (sectionsSeen.contains(section))
                throw refused(QStringLiteral("the section [") + section + QStringLiteral("] appears twice"));
            sectionsSeen.insert(section);
            continue;
        }
        // Split at the first "=", since a key in base64 ends with one that belongs to the value.
        const int equals = trimmed.indexOf(QLatin1Char('='));
        if (equals < 0)
            throw refused(where + QStringLiteral(" is not of the form Key = Value"));
        const QString key = trimmed.left(equals).trimmed();
        const QString value = trimmed.mid(equals + 1).trimmed();
        if (section.isEmpty())
            throw refused(where + QStringLiteral(" comes before the first section"));
        const QStringList &known = section == QLatin1String("Interface") ? interfaceKeys : peerKeys;
        // The key is named only when it is one we know: a piece of a broken
        // line could be part of a secret.
        if (!known.contains(key)) {
            // A name from the other section's list is one of ours, so it can be shown in the
            // message.
            const bool misplaced = interfaceKeys.contains(key) || peerKeys.contains(key);
            throw refused(where + (misplaced ? QStringLiteral(" holds ") + key : QStringLiteral(" holds an unknown key"))
                          + QStringLiteral(" in [") + section + QLatin1Char(']'));
        }
        // The section is part of the name under which a value is kept. A repeated key is refused
        // even when its first value was empty, so a list cannot be spread over two lines.
        const QString id = section + QLatin1Char('/') + key;
        if (values.contains(id))
            throw refused(key + QStringLiteral(" appears twice"));
        values.insert(id, value);
    }
    // An empty text passes the loop above and is refused here.
    for (const QString &needed : {QStringLiteral("Interface"), QStringLiteral("Peer")}) {
        if (!sectionsSeen.contains(needed))
            throw refused(QStringLiteral("the section [") + needed + QStringLiteral("] is missing"));
    }

    WgConfig config;
    config.privateKey = parseKey(values.value(QStringLiteral("Interface/PrivateKey")), QStringLiteral("PrivateKey"));
    // The tunnel's own address keeps its host bits; AllowedIPs below are masked, as they serve as
    // routes.
    config.addresses = parsePrefixList(values.value(QStringLiteral("Interface/Address")), QStringLiteral("Address"), false);
    // DNS may be missing, and an entry that is not an address, such as a search domain, is kept
    // apart instead of refusing the configuration.
    for (const QString &entry : commaList(values.value(QStringLiteral("Interface/DNS")))) {
        if (const auto address = parseAddress(entry))
            config.dnsServers << *address;
        else
            config.ignoredDnsEntries << entry;
    }
    config.peerPublicKey = parseKey(values.value(QStringLiteral("Peer/PublicKey")), QStringLiteral("PublicKey"));
    config.allowedIps = parsePrefixList(values.value(QStringLiteral("Peer/AllowedIPs")), QStringLiteral("AllowedIPs"), true);
    const QString keepalive = values.value(QStringLiteral("Peer/PersistentKeepalive"));
    // Missing, empty and "off" all leave the field at its default.
    if (!keepalive.isEmpty() && keepalive != QLatin1String("off")) {
        static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
        const int seconds = keepalive.toInt();
        // toInt gives 0 for text that is no number and accepts a sign, so the pattern decides:
        // "abc" and "+25" are refused, as is 70000 for its size.
        if (!digits.match(keepalive).hasMatch() || seconds > 65535)
            throw refused(QStringLiteral("PersistentKeepalive is not a number of seconds: ") + keepalive);
        config.persistentKeepalive = seconds;
    }
    parseEndpoint(values.value(QStringLiteral("Peer/Endpoint")), config);
    return config;
}

} // namespace corvanta
