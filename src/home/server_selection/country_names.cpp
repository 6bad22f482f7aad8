/*
 * Turns a country code into the name to show for it and into the path or URL of its flag picture.
 * countryName first looks the code up in the built-in English table, which alone decides whether a
 * code is known, and only then asks localName for a translation. That step goes from the code to
 * the English names in the iso-codes JSON file, then uses those names as keys into the gettext
 * catalogue of the default locale. The index, the names and the catalogues are each loaded on
 * first use and kept for the life of the process.
 */
#include "home/server_selection/country_names.h"

#include "core/gettext_catalogue.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <memory>

namespace corvanta {

// The array's length is fixed here and in the header, so adding or removing a country means
// changing both. With fewer rows than the length, the rest would be empty entries, and nameIndex
// would then hold an empty code.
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

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Built from the table on the first call. Of two rows with the same code, the later one would win,
// as insert replaces the value.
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

// The English names iso-codes give each two-letter code: the common name
// first where there is one ("South Korea"), then the name ("Korea, Republic of").
const QHash<QString, QStringList> &isoNames() {
    static const QHash<QString, QStringList> names = [] {
        QHash<QString, QStringList> read;
        QFile file(kIsoCountriesFile);
        // An absent file leaves an empty table that is kept like a full one, so it is not tried
        // again in this process and every country falls back to its English name.
        if (!file.open(QIODevice::ReadOnly))
            return read;
        // Text that is not valid JSON, or has no such list, yields an empty array here and the
        // loop below does nothing.
        const QJsonArray countries = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("3166-1")).toArray();
        for (const QJsonValue &value : countries) {
            const QJsonObject country = value.toObject();
            QStringList english;
            for (const char *member : {"common_name", "name"}) {
                const QString name = country.value(QLatin1String(member)).toString();
                if (!name.isEmpty())
                    english << name;
            }
            read.insert(country.value(QStringLiteral("alpha_2")).toString(), english);
        }
        return read;
    }();
    return names;
}

// The country names' catalogue of a language ("pt_BR", else "pt"), read once.
const QHash<QString, QString> *isoCatalogue(const QLocale &locale) {
    // Keyed by the full locale name. A null pointer is stored for a language without a catalogue,
    // so its files are looked for once only. Holding the catalogues through shared pointers keeps
    // the returned raw pointer valid when this table grows.
    static QHash<QString, std::shared_ptr<const QHash<QString, QString>>> catalogues;
    const QString name = locale.name();
    if (const auto found = catalogues.constFind(name); found != catalogues.constEnd())
        return found->get();
    std::shared_ptr<const QHash<QString, QString>> catalogue;
    for (const QString &folder : {name, name.section(QLatin1Char('_'), 0, 0)}) {
        QFile file(kIsoLocaleFolder + QLatin1Char('/') + folder + QStringLiteral("/LC_MESSAGES/iso_3166-1.mo"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file that opens but cannot be parsed does not end the search: the next folder is still
        // tried.
        if (std::optional<QHash<QString, QString>> read = readGettextCatalogue(file.readAll())) {
            catalogue = std::make_shared<const QHash<QString, QString>>(std::move(*read));
            break;
        }
    }
    catalogues.insert(name, catalogue);
    return catalogue.get();
}

// Nothing is returned for English and the C locale, for a language without a catalogue and for a
// country it does not translate; countryName then uses the table's name.
std::optional<QString> localName(const QString &code) {
    const QLocale locale;
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return std::nullopt;
    const QHash<QString, QString> *catalogue = isoCatalogue(locale);
    if (!catalogue)
        return std::nullopt;
    // The table lists the United Kingdom under UK; ISO under GB.
    const QString isoCode = code == QLatin1String("UK") ? QStringLiteral("GB") : code;
    // The catalogue is keyed by English text, not by code. For KR, "South Korea" is looked up
    // first and "Korea, Republic of" only if that has no translation.
    for (const QString &english : isoNames().value(isoCode)) {
        const QString translated = catalogue->value(english);
        if (!translated.isEmpty())
            return translated;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> countryName(const QString &code) {
    const auto &index = nameIndex();
    const auto found = index.constFind(code);
    // Checked before any translation, so a code outside the table, such as "GB" or "us", gives
    // nothing even where iso-codes know the country.
    if (found == index.constEnd())
        return std::nullopt;
    if (std::optional<QString> local = localName(code))
        return local;
    return *found;
}

// "UK" becomes "uk", then "gb", and gives "assets/flags/gb.png", the same path as "GB".
QString flagAssetPath(const QString &code) {
    QString file = code.toLower();
    if (file == QLatin1String("uk"))
        file = QStringLiteral("gb");
    return QStringLiteral("assets/flags/") + file + QStringLiteral(".png");
}

QString assetUrl(const QString &assetPath) {
    return QStringLiteral("qrc:/") + assetPath;
}

// QFile reaches compiled-in resources under ":/", while QML takes the same path under "qrc:/";
// hence the different prefix from assetUrl.
bool assetExists(const QString &assetPath) {
    return QFile::exists(QStringLiteral(":/") + assetPath);
}

} // namespace corvanta
