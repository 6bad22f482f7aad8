// Credentials to configuration text: a credentials reply (any JSON object)
// rendered into the server map the way the client stores it, checked, and
// built. Whatever the check lets through yields exactly the lines of the
// template, so no value can add a line, a section or a command.
#include "core/keys.h"
#include "controller/tunnel/configuration_check.h"
#include "controller/tunnel/server_record.h"
#include "platform/linux/wg_config.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject credentials = document.object();
    ServerMap map;
    for (const QString &key : ServerMap::keys())
        map.insert(key, credentials.contains(key) ? ServerRecord::renderValue(credentials.value(key)) : QString());
    if (ConfigurationCheck::problem(map))
        return 0;
    const QString text = ServerRecord::buildConfiguration(map, ServerRecord::kHalfRoutes);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList expected{QStringLiteral("[Interface]"), QStringLiteral("PrivateKey"), QStringLiteral("Address"),
                               QStringLiteral("DNS"), QString(), QStringLiteral("[Peer]"), QStringLiteral("PublicKey"),
                               QStringLiteral("AllowedIPs"), QStringLiteral("PersistentKeepalive"), QStringLiteral("Endpoint"),
                               QString()};
    if (lines.size() != expected.size())
        std::abort(); // a value added or removed a line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!expected[i].isEmpty() && !lines[i].startsWith(expected[i]))
            std::abort(); // a line is not the one the template puts there
    }
    // The Linux control's own reading either takes the text or refuses it
    // with a message; it never sees a control character here.
    try {
        parseWgConfig(text);
    } catch (const Error &error) {
        if (error.message().contains(QStringLiteral("control character")))
            std::abort();
    }
    return 0;
}
