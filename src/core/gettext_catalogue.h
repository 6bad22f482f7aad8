#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace corvanta {

// The messages of a compiled gettext catalogue (a .mo file): each original
// text to its translation, both UTF-8. The header entry (empty original),
// plural entries and entries with a context are left out. Nothing when the
// data is not a well-formed catalogue: a wrong magic number, a table or a
// string that reaches past the end, more entries than the data can hold.
std::optional<QHash<QString, QString>> readGettextCatalogue(const QByteArray &data);

} // namespace corvanta
