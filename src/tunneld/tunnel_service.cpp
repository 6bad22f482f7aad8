#include "tunneld/tunnel_service.h"

#include "core/log.h"
#include "core/errors.h"
#include "platform/linux/tunnel_service_bus.h"
#include "platform/linux/wg_config.h"

#include <QDBusError>
#include <QPointer>

#include <optional>

namespace corvanta {
namespace {

QString requestName(int request) {
    static const QStringList kNames{tunnel_service::kInitialize, tunnel_service::kStart, tunnel_service::kStop,
                                    tunnel_service::kRemoveAdapters, tunnel_service::kDeleteService};
    return kNames.value(request);
}

} // namespace

TunnelService::TunnelService(TunnelControl &control, TunnelCleanup &cleanup, QString interfaceName, QDBusConnection bus,
                             PolkitAuthority &authority, QObject *parent)
    : QObject(parent), control_(control), cleanup_(cleanup), interfaceName_(std::move(interfaceName)), bus_(std::move(bus)),
      authority_(authority), arrivals_(std::make_shared<RequestQueue>()) {
    connect(&control_, &TunnelControl::stageChanged, this,
            [this](TunnelStage stage) { Q_EMIT StageChanged(tunnelStageName(stage)); });
}

QString TunnelService::stage() const {
    const auto current = control_.currentStage();
    return current ? tunnelStageName(*current) : QString();
}

void TunnelService::Initialize() {
    accept(Request::initialize);
}

void TunnelService::Start(const QString &configuration) {
    accept(Request::start, configuration);
}

void TunnelService::Stop() {
    accept(Request::stop);
}

int TunnelService::RemoveAdapters(QString &errorOutput) {
    Q_UNUSED(errorOutput);
    accept(Request::removeAdapters);
    return 0; // the reply is sent once the clean-up has ended
}

int TunnelService::DeleteService(QString &errorOutput) {
    Q_UNUSED(errorOutput);
    accept(Request::deleteService);
    return 0; // the reply is sent once the clean-up has ended
}

void TunnelService::accept(Request request, QString configuration) {
    setDelayedReply(true);
    serve(message(), request, std::move(configuration)); // not awaited: replies when done
}

QCoro::Task<> TunnelService::serve(QDBusMessage call, Request request, QString configuration) {
    QPointer<TunnelService> self(this);
    QDBusConnection bus = bus_;
    const QString method = requestName(static_cast<int>(request));
    std::optional<QCoro::Task<QVariantList>> running;
    {
        // The turn is held while the caller is authorised and until the
        // request has its place in the tunnel control's own queue, so that
        // requests reach the tunnel in the order they arrived here.
        auto arrivals = arrivals_;
        const auto turn = co_await arrivals->next();
        if (!self)
            co_return;
        const PolkitAuthority::Decision decision = co_await authority_.check(call.service(), tunnel_service::kManageAction);
        if (!self)
            co_return;
        if (!decision.allowed) {
            log::debug(QStringLiteral("Refused ") + method + QStringLiteral(" for ") + call.service() + QStringLiteral(": ")
                       + decision.reason);
            bus.send(call.createErrorReply(QDBusError::AccessDenied, decision.reason));
            co_return;
        }
        running.emplace(perform(request, std::move(configuration)));
    }
    QDBusMessage reply;
    try {
        const QVariantList out = co_await *running;
        reply = call.createReply(out);
    } catch (const std::exception &e) {
        log::debug(method + QStringLiteral(" failed for ") + call.service() + QStringLiteral(": ") + errorText(e));
        reply = call.createErrorReply(tunnel_service::kFailedError, errorText(e));
    }
    bus.send(reply);
}

QCoro::Task<QVariantList> TunnelService::perform(Request request, QString configuration) {
    switch (request) {
    case Request::initialize:
        co_await control_.initialize(QString(), QString());
        co_return QVariantList();
    case Request::start: {
        // Checked before the tunnel control sees it, so that a text that is
        // refused leaves a running tunnel and its stage as they are.
        parseWgConfig(configuration);
        co_await control_.start(QString(), configuration, QString());
        co_return QVariantList();
    }
    case Request::stop:
        co_await control_.stop();
        co_return QVariantList();
    case Request::removeAdapters: {
        const ProcessResult result = co_await cleanup_.removeAdapters();
        co_return QVariantList{result.exitCode, result.standardError};
    }
    case Request::deleteService: {
        const ProcessResult result = co_await cleanup_.deleteService();
        co_return QVariantList{result.exitCode, result.standardError};
    }
    }
    co_return QVariantList();
}

} // namespace corvanta
