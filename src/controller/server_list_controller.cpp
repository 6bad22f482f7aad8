#include "controller/server_list_controller.h"

#include "controller/json_body.h"
#include "data/server_list_repo.h"

#include <QJsonObject>
#include <QPointer>

namespace corvanta {
namespace {

// Marks a task that runs on without anyone waiting for it.
void startDetached(QCoro::Task<> task) {
    Q_UNUSED(task);
}

QVariant toVariant(const std::optional<QJsonValue> &value) {
    return value ? value->toVariant() : QVariant();
}

} // namespace

ServerListController::ServerListController(std::shared_ptr<ServerListRepo> serverListRepo,
                                           std::function<QString()> authToken, QObject *parent)
    : Controller(parent), serverListRepo_(std::move(serverListRepo)), authToken_(std::move(authToken)) {}

ServerListController::~ServerListController() = default;

void ServerListController::onInit() {
    // No catalogue for a logged-out client.
    if (authToken_ && !authToken_().isEmpty())
        startDetached(getServerList());
}

bool ServerListController::refreshIfMissing() {
    if (locations_ || isLoading_ || !authToken_ || authToken_().isEmpty())
        return false;
    startDetached(getServerList());
    return true;
}

QCoro::Task<> ServerListController::getServerList() {
    if (isLoading_) // 1. one fetch at a time
        co_return;
    QPointer<ServerListController> self(this);
    const std::shared_ptr<ServerListRepo> repo = serverListRepo_;
    isLoading_ = true; // 2.
    notifyObservers();
    const ApiResponse envelope = co_await repo->getServerList(); // 3.
    if (!self)
        co_return;
    isLoading_ = false;
    // 4. Only a decoded object counts; anything else leaves the catalogue as
    // it was (5., 6.). An object without "locations" has none.
    if (envelope.response && envelope.response->statusCode == 200) {
        const HttpBody &body = envelope.response->data;
        if (body.decoded && body.json.isObject()) {
            const QJsonValue value = body.json.toObject().value(QStringLiteral("locations"));
            if (value.isUndefined() || value.isNull())
                locations_.reset();
            else
                locations_ = value;
        }
    }
    notifyObservers();
}

QCoro::Task<std::optional<int>> ServerListController::getWgAuth(QString hostName, QString publicIp, QString serverIp,
                                                                 QString username) {
    QPointer<ServerListController> self(this);
    const std::shared_ptr<ServerListRepo> repo = serverListRepo_;
    notifyObservers(); // 1.
    const ApiResponse envelope = co_await repo->getWGAuth(hostName, publicIp, serverIp, username); // 2.
    if (!envelope.response) { // 5.
        if (self)
            notifyObservers();
        co_return std::nullopt;
    }
    const int status = envelope.response->statusCode;
    if (status == 200) { // 3. The body must be JSON text (6.).
        const std::optional<QString> text = bodyText(envelope.response->data);
        const std::optional<QJsonValue> decoded = text ? decodeJsonText(*text) : std::nullopt;
        if (!decoded) {
            if (self)
                notifyObservers();
            co_return std::nullopt;
        }
        if (self)
            wgAuthData_ = *decoded;
    }
    if (self) // 3., 4.
        notifyObservers();
    co_return status; // 5.
}

QCoro::Task<std::optional<int>> ServerListController::deleteAuth(QString publicKey, QString serverIp, QString privateIp) {
    QPointer<ServerListController> self(this);
    const std::shared_ptr<ServerListRepo> repo = serverListRepo_;
    notifyObservers(); // 1.
    // 2. The repository takes them the other way round.
    const ApiResponse envelope = co_await repo->deleteAuth(privateIp, serverIp, publicKey);
    if (self) // 3.
        notifyObservers();
    if (!envelope.response) // 4.
        co_return std::nullopt;
    co_return envelope.response->statusCode;
}

QVariant ServerListController::locationsVariant() const {
    return toVariant(locations_);
}

QVariant ServerListController::wgAuthDataVariant() const {
    return toVariant(wgAuthData_);
}

} // namespace corvanta
