/*
 * Gets tunnel credentials from the development backend and turns them into configuration text. The
 * JSON object returned by the first function is the input of the second, which makes no requests
 * itself.
 */
#include "support/tunnel_credentials.h"

#include "controller/tunnel/server_record.h"
#include "support/netns_lab.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvanta::test {

QJsonObject issueTunnelCredentials(DevServer &server, const QString &serverNamespace) {
    // The requests leave from inside the namespace (this thread moves there).
    NetnsEntered inServer(serverNamespace);
    if (!inServer.isValid()) {
        qWarning("issueTunnelCredentials: %s", qPrintable(inServer.error()));
        return {};
    }
    const QString token = server.login();
    const auto locations = server.post(server.backendUrl() + QStringLiteral("/api/getlocationswg"), {}, token);
    // Each step yields an empty value when its input lacks the expected shape. A failed or empty
    // list thus leads to a request with empty host fields, and the status of that reply decides
    // the outcome.
    const QJsonObject location = QJsonDocument::fromJson(locations.body)
                                     .object()
                                     .value(QStringLiteral("locations"))
                                     .toArray()
                                     .first()
                                     .toObject();
    const auto reply = server.post(server.backendUrl() + QStringLiteral("/api/wg-auth"),
                                   {{QStringLiteral("username"), QStringLiteral("demo")},
                                    {QStringLiteral("server_ip"), location.value(QStringLiteral("host_ip")).toString()},
                                    {QStringLiteral("public_ip"), QStringLiteral("203.0.113.9")},
                                    {QStringLiteral("host_name"), location.value(QStringLiteral("host_name")).toString()}},
                                   token);
    if (reply.status != 200) {
        qWarning("issueTunnelCredentials: /api/wg-auth answered %d", reply.status);
        return {};
    }
    return QJsonDocument::fromJson(reply.body).object();
}

// Every key that ServerMap knows is set, with an empty text where the credentials lack it; other
// fields of the credentials are dropped. The kill-switch value affects only the allowed addresses
// passed to buildConfiguration.
QString tunnelConfigurationFor(const QJsonObject &credentials, const QString &killSwitch) {
    ServerMap map;
    for (const QString &key : ServerMap::keys())
        map.insert(key, credentials.contains(key) ? ServerRecord::renderValue(credentials.value(key)) : QString());
    return ServerRecord::buildConfiguration(map, ServerRecord::allowedIpsFor(killSwitchFromStored(killSwitch)));
}

} // namespace corvanta::test
