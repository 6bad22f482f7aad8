#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace corvanta {

struct CountryEntry {
    std::string_view code;
    std::string_view name;
};

// Country code of a location to the English name shown for it. The United
// Kingdom is listed under UK; there is no GB entry.
extern const std::array<CountryEntry, 100> countryNames;

// The name for a code, or nothing when the table does not hold it. The match
// is exact: no case folding, trimming or aliasing. In English the table's
// name; in another language (the default locale's) the name Debian's
// iso-codes give the country in that language (its gettext catalogue
// iso_3166-1.mo), the table's where they have none.
std::optional<QString> countryName(const QString &code);

// Where iso-codes keep the countries and their catalogues (Debian's paths).
inline const QString kIsoCountriesFile = QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json");
inline const QString kIsoLocaleFolder = QStringLiteral("/usr/share/locale");

// Path of the flag picture for a code: "assets/flags/<code in lower case>.png",
// with "uk" mapped to "gb". Applied to any text; never checks the file.
QString flagAssetPath(const QString &code);

// The URL under which QML loads a packaged asset path ("qrc:/assets/...").
QString assetUrl(const QString &assetPath);

// Whether a packaged asset path is compiled into the client's resources.
bool assetExists(const QString &assetPath);

} // namespace corvanta
