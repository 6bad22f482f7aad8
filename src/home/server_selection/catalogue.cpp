/*
 * Turns the backend's JSON list into usable entries and groups them by country. Each array element
 * passes through readEntry, which either yields an entry or leads to a higher leftOut count.
 * Grouping runs last because the groups hold indexes into the finished entries list.
 */
#include "home/server_selection/catalogue.h"

#include "core/keys.h"
#include "home/server_selection/country_names.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace corvanta {
namespace {

std::optional<CatalogueEntry> readEntry(const QJsonValue &value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    for (const QString &key : {keys::hostIp, keys::hostName, keys::hostCountry, keys::hostState}) {
        if (!object.value(key).isString())
            return std::nullopt;
    }
    CatalogueEntry entry{object.value(keys::hostIp).toString(), object.value(keys::hostName).toString(),
                         object.value(keys::hostCountry).toString(), object.value(keys::hostState).toString()};
    if (entry.hostCountry.isEmpty())
        return std::nullopt;
    return entry;
}

} // namespace

Catalogue Catalogue::fromLocations(const QJsonValue &locations) {
    Catalogue catalogue;
    if (!locations.isArray()) {
        // An absent or null value counts as nothing left out, while another wrong type, such as a
        // text or an object, counts as one.
        catalogue.leftOut = locations.isUndefined() || locations.isNull() ? 0 : 1;
        return catalogue;
    }
    const QJsonArray list = locations.toArray();
    catalogue.entries.reserve(list.size());
    for (const QJsonValue &value : list) {
        if (auto entry = readEntry(value))
            catalogue.entries.append(std::move(*entry));
        else
            ++catalogue.leftOut;
    }
    catalogue.groups = groupByCountry(catalogue.entries);
    return catalogue;
}

QList<CountryGroup> Catalogue::groupByCountry(const QList<CatalogueEntry> &entries) {
    QList<CountryGroup> groups;
    // Maps a code to its position in groups: the codes DE, US, DE give DE at 0 with entries 0 and
    // 2, and US at 1 with entry 1.
    QHash<QString, qsizetype> groupOf;
    for (int i = 0; i < entries.size(); ++i) {
        const QString &code = entries.at(i).hostCountry;
        auto found = groupOf.constFind(code);
        if (found == groupOf.cend()) {
            found = groupOf.insert(code, groups.size());
            groups.append(CountryGroup{code, {}});
        }
        groups[*found].entries.append(i);
    }
    return groups;
}

QString countryGroupTitle(const QString &code) {
    const QString upper = code.toUpper();
    // "uk" is looked up as "UK" and gives "United Kingdom"; "gb" has no entry and gives "GB".
    return countryName(upper).value_or(upper);
}

} // namespace corvanta
