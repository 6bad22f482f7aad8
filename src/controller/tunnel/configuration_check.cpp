#include "controller/tunnel/configuration_check.h"

#include "core/keys.h"

#include <QByteArray>

#include <algorithm>

namespace corvanta {

bool ConfigurationCheck::isWireGuardKey(const QString &value) {
    // 32 bytes are 43 characters of base64 and one "=" of padding.
    if (value.size() != 44 || !value.endsWith(QLatin1Char('=')))
        return false;
    const bool alphabet = std::all_of(value.cbegin(), value.cend() - 1, [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('/');
    });
    if (!alphabet)
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == 32;
}

bool ConfigurationCheck::holdsControlCharacter(const QString &value) {
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
    });
}

std::optional<QString> ConfigurationCheck::problem(const ServerMap &map) {
    // The entries in the order they appear in the text, each with the name
    // it has there.
    const std::pair<QString, QString> entries[] = {
        {keys::privateKey, QStringLiteral("PrivateKey")}, {keys::address, QStringLiteral("Address")},
        {keys::dns, QStringLiteral("DNS")},               {keys::publicKey, QStringLiteral("PublicKey")},
        {keys::persistentKeepalive, QStringLiteral("PersistentKeepalive")},
        {keys::endpoint, QStringLiteral("Endpoint")},
    };
    for (const auto &[key, name] : entries) {
        const QString value = map.value(key);
        if (holdsControlCharacter(value))
            return QStringLiteral("The tunnel configuration was refused: ") + name +
                   QStringLiteral(" holds a line break or another control character");
        // An empty key is one the credentials did not carry: the start goes
        // ahead as before and the tunnel control refuses it; it cannot bring
        // a line of its own.
        if ((key == keys::privateKey || key == keys::publicKey) && !value.isEmpty() && !isWireGuardKey(value))
            return QStringLiteral("The tunnel configuration was refused: ") + name +
                   QStringLiteral(" is not a WireGuard key (32 bytes in base64)");
    }
    return std::nullopt;
}

} // namespace corvanta
