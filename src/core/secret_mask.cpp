#include "core/secret_mask.h"

#include "core/log.h"

#include <QRegularExpression>

namespace corvanta {
namespace {

// The names of fields whose value is a secret, as a part of a name: also
// "access_token", "refreshToken", "wg_private_key", "Session-Id".
const QString kSecretName = QStringLiteral(
    "[A-Za-z0-9_.-]*(?:token|password|passwd|private[_-]?key|privatekey|secret|session|cookie|api[_-]?key|credential)[A-Za-z0-9_.-]*");

} // namespace

QString maskSecrets(const QString &text) {
    const QString mask = QString::fromLatin1(log::kMask);
    QString out = text;
    // Header lines whose whole value is a secret: "Authorization: Bearer …".
    static const QRegularExpression header(QStringLiteral("(?im)^(\\s*(?:[<>-]+\\s*)?(?:proxy-)?(?:authorization|cookie|set-cookie)\\s*[:=]\\s*).*$"));
    out.replace(header, QStringLiteral("\\1") + mask);
    // The same anywhere in a line: "Authorization: Bearer abc" after a prefix.
    static const QRegularExpression inline_(QStringLiteral("(?i)(\\b(?:proxy-)?authorization\\b\"?\\s*[:=]\\s*)(?:\"(?:[^\"\\\\]|\\\\.)*\"|(?:bearer|basic|token)\\s+\\S+|\\S+)"));
    out.replace(inline_, QStringLiteral("\\1") + mask);
    // JSON members: "token": "…", "password":"…", also a number or literal.
    static const QRegularExpression json(QStringLiteral("(?i)(\"") + kSecretName
                                         + QStringLiteral("\"\\s*:\\s*)(?:\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)"));
    out.replace(json, QStringLiteral("\\1\"") + mask + QLatin1Char('"'));
    // key=value and key: value, quoted or up to a blank, '&', ';' or ','.
    static const QRegularExpression pair(QStringLiteral("(?i)(\\b") + kSecretName
                                         + QStringLiteral("\\b['\"]?\\s*[:=]\\s*)(?!\"\\*{8}\")(?:'[^']*'|\"(?:[^\"\\\\]|\\\\.)*\"|[^\\s&;,]+)"));
    out.replace(pair, QStringLiteral("\\1") + mask);
    // A WireGuard key as the value of any key: "PeerKey=…", "key: …".
    static const QRegularExpression key(QStringLiteral("([:=]\\s*['\"]?)[A-Za-z0-9+/]{42}[AEIMQUYcgkosw048]="));
    out.replace(key, QStringLiteral("\\1") + mask);
    return out;
}

} // namespace corvanta
