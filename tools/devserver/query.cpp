/*
 * Turns a raw query string into ordered name and value pairs, looks values up by name, and renders
 * the pairs for logs without their values.
 */
#include "query.h"

namespace corvanta::devserver {

namespace {

constexpr auto kMask = "********";

// Plus signs are replaced before percent decoding, so "a%2Bb+c" becomes "a+b c"; the other order
// would turn the encoded plus into a blank too.
QString decodeComponent(QByteArray component)
{
    component.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(component));
}

} // namespace

QList<QueryItem> parseQuery(const QByteArray &encodedQuery)
{
    QList<QueryItem> items;
    for (const QByteArray &part : encodedQuery.split('&')) {
        if (part.isEmpty())
            continue;
        // "a=b=c" gives the value "b=c", and a bare "flag" gives an empty value, just like
        // "flag=".
        const qsizetype equals = part.indexOf('=');
        if (equals < 0)
            items.append({decodeComponent(part), QString()});
        else
            items.append({decodeComponent(part.left(equals)), decodeComponent(part.mid(equals + 1))});
    }
    return items;
}

std::optional<QString> queryValue(const QList<QueryItem> &items, const QString &name)
{
    for (const QueryItem &item : items) {
        if (item.name == name)
            return item.value;
    }
    return std::nullopt;
}

QString maskedQuery(const QList<QueryItem> &items)
{
    QStringList parts;
    for (const QueryItem &item : items)
        parts.append(item.name + QLatin1Char('=') + QLatin1String(kMask));
    return parts.join(QLatin1Char('&'));
}

} // namespace corvanta::devserver
