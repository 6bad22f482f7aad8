/*
 * Asks the echo service for the public address with one GET and keeps the outcome for credential
 * requests. onInit starts fetchIp detached; fetchIp awaits askEchoService, which leaves the stored
 * address alone, then records Known or Failed and notifies. Either coroutine can outlast the
 * controller, so neither touches a member after its await unless the controller is known to exist.
 */
#include "controller/public_ip_controller.h"

#include "core/detached.h"
#include "core/settings.h"
#include "controller/reply_handle.h"
#include "controller/reply_size_limit.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace corvanta {

QString PublicAddress::sentText() const {
    switch (lookup) {
    case Lookup::Pending:
        return QString();
    case Lookup::Known:
        return address;
    case Lookup::Failed:
        //: Shown in place of the public IP address when it could not be looked up
        return IpController::tr("Error fetching IP");
    }
    return QString();
}

// The last owner may be a coroutine resumed by one of this client's replies, so deletion is left
// to the event loop.
IpController::IpController(QString ipEchoServiceAddress, QObject *parent)
    : Controller(parent), ipEchoServiceAddress_(std::move(ipEchoServiceAddress)),
      echoClient_(new QNetworkAccessManager, [](QNetworkAccessManager *client) { client->deleteLater(); }) {}

IpController::~IpController() = default;

QString IpController::defaultIpEchoServiceAddress() {
    return settings::ipEchoServiceAddress();
}

void IpController::onInit() {
    startDetached(fetchIp(), "ask the address echo service");
}

QCoro::Task<> IpController::fetchIp() {
    QPointer<IpController> self(this);
    notifyObservers();
    QCoro::Task<std::optional<QString>> asking = askEchoService();
    const std::optional<QString> address = co_await std::move(asking);
    if (!self)
        co_return;
    publicAddress_ = address ? PublicAddress{PublicAddress::Lookup::Known, *address} : PublicAddress{PublicAddress::Lookup::Failed, QString()};
    notifyObservers();
}

QCoro::Task<std::optional<QString>> IpController::askEchoService(int transferLimitMs) {
    // Held here too, so that the request outlives a controller that goes away.
    const std::shared_ptr<QNetworkAccessManager> client = echoClient_;
    client->clearConnectionCache();
    QNetworkRequest request{QUrl(ipEchoServiceAddress_)};
    request.setTransferTimeout(transferLimitMs);
    const ReplyHandle reply(client->get(request));
    // Set before the await because the body is read only at the end: 65536 bytes pass, while 65537
    // fill the buffer and abort the reply.
    limitReplySize(reply.get(), kMaxReplySize);
    co_await reply.get();
    // Any failure: no reply, a broken transfer, a status outside 200 to 299.
    const int status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    // The null test comes first since the later ones dereference the reply; a missing HTTP status
    // reads as 0 and fails the range.
    if (!reply || exceededSizeLimit(reply.get()) || reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        co_return std::nullopt;
    // An empty body gives an empty text, not nullopt, so fetchIp records it as Known.
    co_return QString::fromUtf8(reply->readAll()).trimmed();
}

} // namespace corvanta
