#include "controller/json_body.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace corvanta {

std::optional<QString> bodyText(const HttpBody &body) {
    if (!body.decoded)
        return body.text;
    if (body.json.isString())
        return body.json.toString();
    return std::nullopt;
}

std::optional<QJsonValue> decodeJsonText(const QString &text) {
    // A document holds only objects and lists: a scalar is read as the one
    // element of a list.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson('[' + text.toUtf8() + ']', &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

} // namespace corvanta
