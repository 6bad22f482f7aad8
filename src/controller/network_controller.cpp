#include "controller/network_controller.h"

#include "core/detached.h"
#include "core/settings.h"
#include "controller/reply_handle.h"
#include "controller/reply_size_limit.h"

#include <QCoroNetworkReply>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace corvanta {
namespace {

const QString kGeoIpPath = QStringLiteral("/json/");
const QString kQuery = QStringLiteral("query");


} // namespace

const QString NetworkInfoController::kFetching = QStringLiteral("fetching");

NetworkInfoController::NetworkInfoController(std::unique_ptr<ConnectivityMonitor> connectivity,
                                             QString geoIpServiceAddress, QObject *parent)
    : Controller(parent), connectivity_(std::move(connectivity)), geoIpServiceAddress_(std::move(geoIpServiceAddress)),
      http_(new QNetworkAccessManager, [](QNetworkAccessManager *http) { http->deleteLater(); }) {}

NetworkInfoController::~NetworkInfoController() = default;

QString NetworkInfoController::defaultGeoIpServiceAddress() {
    return settings::geoIpServiceAddress();
}

void NetworkInfoController::onInit() {
    startDetached(startWhenAllowed(), "start looking up the public address");
}

QCoro::Task<> NetworkInfoController::startWhenAllowed() {
    QPointer<NetworkInfoController> self(this);
    if (startAfter_) {
        co_await startAfter_();
        if (!self)
            co_return;
    }
    startDetached(fetchIP(), "look up the public address");
    monitorNetworkChanges();
}

QCoro::Task<> NetworkInfoController::fetchIP() {
    QPointer<NetworkInfoController> self(this);
    // The plain request: no headers of its own, no time-out. The client is
    // held here too, so a request outlives a controller that goes away.
    const std::shared_ptr<QNetworkAccessManager> http = http_;
    QNetworkRequest request(QUrl(geoIpServiceAddress_ + kGeoIpPath));
    request.setTransferTimeout(0);
    const ReplyHandle reply(http->get(request));
    limitReplySize(reply.get(), kMaxReplySize);
    co_await reply.get();
    if (!self || !reply || exceededSizeLimit(reply.get()))
        co_return;
    // The status is not looked at: any body that decodes is used. A failed
    // transfer (no connection) carries an error and is dropped.
    if (reply->error() != QNetworkReply::NoError && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull())
        co_return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        co_return;
    const QJsonValue query = document.object().value(kQuery);
    QString value;
    if (query.isUndefined() || query.isNull())
        value = tr(kUnknown);
    else if (query.isString())
        value = query.toString();
    else
        co_return;
    setIpAddress(value);
    qDebug().noquote() << QStringLiteral("IP: ") + ipAddress_;
}

void NetworkInfoController::monitorNetworkChanges() {
    if (monitoring_ || !connectivity_)
        return;
    monitoring_ = true;
    connect(connectivity_.get(), &ConnectivityMonitor::changed, this, &NetworkInfoController::onConnectivityChanged);
}

void NetworkInfoController::onConnectivityChanged(const QList<ConnectionKind> &kinds) {
    // Connections kept open from before the change may no longer lead
    // anywhere (a tunnel that came up drops packets from the old source
    // address), and a request sent on one would wait for ever: the next
    // request opens a new one.
    http_->clearConnectionCache();
    for (ConnectionKind kind : kinds) {
        if (kind != ConnectionKind::none) {
            startDetached(fetchIP(), "look up the public address");
            return;
        }
    }
    setIpAddress(kFetching);
}

void NetworkInfoController::setIpAddress(const QString &value) {
    if (value == ipAddress_)
        return;
    ipAddress_ = value;
    Q_EMIT ipAddressChanged(ipAddress_);
}

} // namespace corvanta
