/*
 * Looks up English country names and builds the paths of flag pictures. Names come from a constant
 * table through a hash index built on first use; flag paths follow from the code alone, without
 * consulting that table. One relative asset path serves two forms: the qrc:/ URL that QML loads
 * and the :/ path that QFile checks.
 */
#include "home/server_selection/country_names.h"

#include <QFile>
#include <QHash>

namespace corvanta {

// The array size is fixed: a row too many fails to compile, while a row too few leaves an entry
// with empty code and name, so that the empty code would be found. The codes are upper case, so a
// caller holding another case must convert it first.
const std::array<CountryEntry, 100> countryNames{{
    {"US", "United States"}, {"UK", "United Kingdom"},
    {"CA", "Canada"}, {"AU", "Australia"},
    {"DE", "Germany"}, {"FR", "France"},
    {"IT", "Italy"}, {"ES", "Spain"},
    {"JP", "Japan"}, {"CN", "China"},
    {"IN", "India"}, {"BR", "Brazil"},
    {"RU", "Russia"}, {"MX", "Mexico"},
    {"KR", "South Korea"}, {"ZA", "South Africa"},
    {"NG", "Nigeria"}, {"EG", "Egypt"},
    {"AR", "Argentina"}, {"CL", "Chile"},
    {"CO", "Colombia"}, {"SE", "Sweden"},
    {"NO", "Norway"}, {"FI", "Finland"},
    {"DK", "Denmark"}, {"NL", "Netherlands"},
    {"BE", "Belgium"}, {"CH", "Switzerland"},
    {"AT", "Austria"}, {"PL", "Poland"},
    {"PT", "Portugal"}, {"GR", "Greece"},
    {"IE", "Ireland"}, {"CZ", "Czech Republic"},
    {"HU", "Hungary"}, {"RO", "Romania"},
    {"BG", "Bulgaria"}, {"TR", "Turkey"},
    {"IL", "Israel"}, {"SA", "Saudi Arabia"},
    {"AE", "United Arab Emirates"}, {"PK", "Pakistan"},
    {"BD", "Bangladesh"}, {"TH", "Thailand"},
    {"VN", "Vietnam"}, {"MY", "Malaysia"},
    {"SG", "Singapore"}, {"PH", "Philippines"},
    {"ID", "Indonesia"}, {"NZ", "New Zealand"},
    {"KE", "Kenya"}, {"GH", "Ghana"},
    {"TZ", "Tanzania"}, {"UG", "Uganda"},
    {"ET", "Ethiopia"}, {"MA", "Morocco"},
    {"DZ", "Algeria"}, {"TN", "Tunisia"},
    {"SD", "Sudan"}, {"IQ", "Iraq"},
    {"IR", "Iran"}, {"SY", "Syria"},
    {"QA", "Qatar"}, {"KW", "Kuwait"},
    {"OM", "Oman"}, {"BH", "Bahrain"},
    {"JO", "Jordan"}, {"LB", "Lebanon"},
    {"UA", "Ukraine"}, {"SK", "Slovakia"},
    {"SI", "Slovenia"}, {"HR", "Croatia"},
    {"RS", "Serbia"}, {"BA", "Bosnia and Herzegovina"},
    {"MK", "North Macedonia"}, {"GE", "Georgia"},
    {"AM", "Armenia"}, {"AZ", "Azerbaijan"},
    {"KZ", "Kazakhstan"}, {"UZ", "Uzbekistan"},
    {"KG", "Kyrgyzstan"}, {"AF", "Afghanistan"},
    {"LK", "Sri Lanka"}, {"MM", "Myanmar"},
    {"NP", "Nepal"}, {"KH", "Cambodia"},
    {"LA", "Laos"}, {"MN", "Mongolia"},
    {"TW", "Taiwan"}, {"HK", "Hong Kong"},
    {"MO", "Macao"}, {"PE", "Peru"},
    {"BO", "Bolivia"}, {"EC", "Ecuador"},
    {"VE", "Venezuela"}, {"CU", "Cuba"},
    {"DO", "Dominican Republic"}, {"JM", "Jamaica"},
    {"HT", "Haiti"}, {"PA", "Panama"},
}};

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The static is initialised once, on the first call, even when threads race for it. If a code were
// listed twice, the later row would win, because insert replaces the value.
const QHash<QString, QString> &nameIndex() {
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> built;
        built.reserve(qsizetype(countryNames.size()));
        for (const auto &entry : countryNames)
            built.insert(toQString(entry.code), toQString(entry.name));
        return built;
    }();
    return index;
}

} // namespace

std::optional<QString> countryName(const QString &code) {
    const auto &index = nameIndex();
    const auto found = index.constFind(code);
    if (found == index.constEnd())
        return std::nullopt;
    return *found;
}

QString flagAssetPath(const QString &code) {
    QString file = code.toLower();
    // "UK" becomes "uk" and then "assets/flags/gb.png"; "GB" gives the same path although the name
    // table lacks it.
    if (file == QLatin1String("uk"))
        file = QStringLiteral("gb");
    return QStringLiteral("assets/flags/") + file + QStringLiteral(".png");
}

QString assetUrl(const QString &assetPath) {
    return QStringLiteral("qrc:/") + assetPath;
}

bool assetExists(const QString &assetPath) {
    return QFile::exists(QStringLiteral(":/") + assetPath);
}

} // namespace corvanta
