#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

namespace corvanta {

// One server location of the catalogue, with the four texts the client
// needs from it.
struct CatalogueEntry {
    QString hostIp;
    QString hostName;
    QString hostCountry;
    QString hostState;

    friend bool operator==(const CatalogueEntry &, const CatalogueEntry &) = default;
};

// The entries of one country code, in catalogue order.
struct CountryGroup {
    QString code;
    QList<int> entries; // indexes into the catalogue's entries
};

// The catalogue as the Locations page shows it: the usable entries in the
// order the backend sent them, and their groups by country code.
struct Catalogue {
    QList<CatalogueEntry> entries;
    QList<CountryGroup> groups;
    // Entries left out because they could not be used.
    int leftOut = 0;

    // Reads the backend's "locations" value. An entry is used only when it is
    // an object whose four members are texts and whose country code is not
    // empty; anything else (a missing member, a number or null instead of a
    // text, a value that is not an object) is left out and counted. A value
    // that is not a list has no entries.
    static Catalogue fromLocations(const QJsonValue &locations);

    // Groups by the country code exactly as sent (codes differing in case
    // are separate groups), ordered by each code's first appearance.
    static QList<CountryGroup> groupByCountry(const QList<CatalogueEntry> &entries);
};

// The title of a country group: the English name of the code in upper case,
// or the upper-cased code when the table has no name for it.
QString countryGroupTitle(const QString &code);

} // namespace corvanta
