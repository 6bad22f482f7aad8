/*
 * Gives QML country names and flag URLs through the shared lookup functions, turning a missing
 * name or picture into an empty text.
 */
#include "home/server_selection/country_info.h"

#include "home/server_selection/country_names.h"

namespace corvanta {

CountryInfo::CountryInfo(QObject *parent) : QObject(parent) {}

QString CountryInfo::name(const QString &code) const {
    return countryName(code).value_or(QString());
}

QString CountryInfo::flagSource(const QString &code) const {
    const QString path = flagAssetPath(code);
    return assetExists(path) ? assetUrl(path) : QString();
}

} // namespace corvanta
