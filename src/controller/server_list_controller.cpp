#include "controller/server_list_controller.h"

#include "core/detached.h"
#include "controller/json_body.h"
#include "data/server_list_repo.h"

#include <QJsonObject>
#include <QPointer>

namespace corvanta {
namespace {


// No value becomes an invalid QVariant, which QML shows as undefined; a JSON null that is held
// stays distinct from it.
QVariant toVariant(const std::optional<QJsonValue> &value) {
    return value ? value->toVariant() : QVariant();
}

} // namespace

ServerListController::ServerListController(std::shared_ptr<ServerListRepo> serverListRepo,
                                           std::function<QString()> authToken, QObject *parent)
    : Controller(parent), serverListRepo_(std::move(serverListRepo)), authToken_(std::move(authToken)) {}

ServerListController::~ServerListController() = default;

// The function itself is tested first, since calling an empty std::function throws.
void ServerListController::onInit() {
    // No catalogue for a logged-out client.
    if (authToken_ && !authToken_().isEmpty())
        startDetached(getServerList(), "fetch the catalogue");
}

// An object reply without locations leaves the catalogue missing, so a later call fetches again.
// An empty list counts as received and stops further fetches.
bool ServerListController::refreshIfMissing() {
    if (locations_ || isLoading_ || !authToken_ || authToken_().isEmpty())
        return false;
    startDetached(getServerList(), "fetch the catalogue");
    return true;
}

QCoro::Task<> ServerListController::getServerList() {
    if (isLoading_) // one fetch at a time
        co_return;
    QPointer<ServerListController> self(this);
    // The local copy keeps the repository alive through the wait even if the controller, the other
    // owner seen here, is destroyed.
    const std::shared_ptr<ServerListRepo> repo = serverListRepo_;
    const quint64 session = sessions_;
    isLoading_ = true;
    notifyObservers();
    const ApiResponse envelope = co_await repo->getServerList();
    // The loading flag is left alone here because it may belong to a newer fetch. For example, a
    // fetch begun in session 0 returns after a logout made it 1; a fetch of session 1 may be
    // running, and its flag must stay set.
    if (!self || session != sessions_) // gone, or the account logged out meanwhile
        co_return;
    isLoading_ = false;
    // Only a decoded object counts; a failed request or any other body leaves
    // the catalogue as it was. An object without "locations" has none.
    if (envelope.response && envelope.response->statusCode == 200) {
        const HttpBody &body = envelope.response->data;
        if (body.decoded && body.json.isObject()) {
            const QJsonValue value = body.json.toObject().value(QStringLiteral("locations"));
            // An explicit null is treated like a missing entry, so hasLocations turns false.
            if (value.isUndefined() || value.isNull())
                locations_.reset();
            else
                locations_ = value;
        }
    }
    notifyObservers();
}

void ServerListController::forget() {
    ++sessions_;
    // Cleared here so that the next account can fetch at once, without waiting for the old request
    // to end.
    isLoading_ = false;
    locations_.reset();
    wgAuthData_.reset();
    notifyObservers();
}

QCoro::Task<std::optional<int>> ServerListController::getWgAuth(QString hostName, QString publicIp, QString serverIp,
                                                                 QString username, CancellationPtr cancellation) {
    QPointer<ServerListController> self(this);
    const std::shared_ptr<ServerListRepo> repo = serverListRepo_;
    notifyObservers();
    const ApiResponse envelope = co_await repo->getWGAuth(hostName, publicIp, serverIp, username, cancellation);
    // No reply, or one that came although its request was called off: no status either.
    if (!envelope.response || isCancelled(cancellation)) {
        if (self)
            notifyObservers();
        co_return std::nullopt;
    }
    const int status = envelope.response->statusCode;
    if (status == 200) { // the body must be JSON text, else there is no usable reply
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
    if (self)
        notifyObservers();
    co_return status;
}

// All three parameters are plain strings, so the compiler does not notice a swapped pair. The
// credentials held in wgAuthData_ stay after a release.
QCoro::Task<std::optional<int>> ServerListController::deleteAuth(QString publicKey, QString serverIp, QString privateIp) {
    QPointer<ServerListController> self(this);
    const std::shared_ptr<ServerListRepo> repo = serverListRepo_;
    notifyObservers();
    // The repository takes them the other way round.
    const ApiResponse envelope = co_await repo->deleteAuth(privateIp, serverIp, publicKey);
    if (self)
        notifyObservers();
    if (!envelope.response)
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
