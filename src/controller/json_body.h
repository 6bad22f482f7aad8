#pragma once

#include "data/http_types.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace corvanta {

// A reply body as text: the body that came undecoded, or a decoded JSON text
// value. Nothing for any other decoded value (an object, a list, a number).
std::optional<QString> bodyText(const HttpBody &body);

// Decodes text holding exactly one JSON value of any kind (object, list,
// text, number, boolean, null). Nothing for anything else, empty text included.
std::optional<QJsonValue> decodeJsonText(const QString &text);

} // namespace corvanta
