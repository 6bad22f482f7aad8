#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace corvanta::devserver {

struct QueryItem {
    QString name;
    QString value;
};

// Decodes a URL query the way HTML forms encode it: items split at "&", name
// and value at the first "=", "+" stands for a blank, %XX for a byte, and the
// bytes are UTF-8. A literal "+" therefore has to arrive as %2B.
QList<QueryItem> parseQuery(const QByteArray &encodedQuery);

// The value of the first item called name, or nothing when there is none.
std::optional<QString> queryValue(const QList<QueryItem> &items, const QString &name);

// "name=********&other=********": the names as received, every value masked.
QString maskedQuery(const QList<QueryItem> &items);

} // namespace corvanta::devserver
