#pragma once

#include "controller/controller.h"
#include "core/cancellation.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace corvanta {

class ServerListRepo;

// The server catalogue and the two credential operations, for the Locations
// page and the connect and disconnect sequence. Stores nothing itself.
class ServerListController : public Controller {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // The catalogue reply's "locations" (a list of location entries);
    // undefined until the first successful fetch.
    Q_PROPERTY(QVariant locations READ locationsVariant NOTIFY changed)
    Q_PROPERTY(bool hasLocations READ hasLocations NOTIFY changed)
    // The decoded body of the last credential reply with status 200;
    // undefined until there was one.
    Q_PROPERTY(QVariant wgAuthData READ wgAuthDataVariant NOTIFY changed)
public:
    // `authToken` reads the stored session token ("" when logged out)
    // through AuthController::getAuthToken.
    ServerListController(std::shared_ptr<ServerListRepo> serverListRepo, std::function<QString()> authToken,
                         QObject *parent = nullptr);
    ~ServerListController() override;

    // Starts getServerList when an account is logged in.
    void onInit() override;

    // Fetches the catalogue; returns at once while a fetch runs.
    QCoro::Task<> getServerList();
    // Starts getServerList when an account is logged in, no catalogue has
    // been received yet and no fetch runs; true when it started one. Called
    // whenever a fresh main screen starts, so that a failed fetch does not
    // leave the Locations page waiting until the next run.
    Q_INVOKABLE bool refreshIfMissing();

    // Logout: forgets the catalogue and the last credential reply at once,
    // and drops the answer of a fetch still under way, so that the next
    // account never sees the previous one's locations.
    void forget();

    // Requests per-connection credentials; the status code of the reply, or
    // nothing when there was no usable reply. On 200 the decoded body
    // becomes wgAuthData. A cancelled `cancellation` aborts the request:
    // nothing, and wgAuthData stays as it was.
    QCoro::Task<std::optional<int>> getWgAuth(QString hostName, QString publicIp, QString serverIp, QString username,
                                              CancellationPtr cancellation = {});
    // Releases credentials; the status code of the reply, or nothing.
    QCoro::Task<std::optional<int>> deleteAuth(QString publicKey, QString serverIp, QString privateIp);

    bool isLoading() const { return isLoading_; }
    const std::optional<QJsonValue> &locations() const { return locations_; }
    const std::optional<QJsonValue> &wgAuthData() const { return wgAuthData_; }
    bool hasLocations() const { return locations_.has_value(); }
    QVariant locationsVariant() const;
    QVariant wgAuthDataVariant() const;

private:
    std::shared_ptr<ServerListRepo> serverListRepo_;
    std::function<QString()> authToken_;
    bool isLoading_ = false;
    // Counts the logouts: a fetch started before one keeps nothing it gets.
    quint64 sessions_ = 0;
    std::optional<QJsonValue> locations_;
    std::optional<QJsonValue> wgAuthData_;
};

} // namespace corvanta
