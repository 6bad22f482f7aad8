/*
 * Puts an authorisation question to polkit over D-Bus and turns whatever comes back into a yes or
 * a refusal with a reason. check() builds the call, suspends until the bus object hands back a
 * reply or an error, and decodes it. cancel() sends a separate message on the same connection, and
 * the check with that id then ends through its own error path.
 */
#include "tunneld/polkit_authority.h"

#include "tunneld/service_bus.h"

#include <cstring>

#include <systemd/sd-bus.h>

namespace corvanta {
namespace {

constexpr const char *kAuthorityService = "org.freedesktop.PolicyKit1";
constexpr const char *kAuthorityPath = "/org/freedesktop/PolicyKit1/Authority";
constexpr const char *kAuthorityInterface = "org.freedesktop.PolicyKit1.Authority";
const QString kCancelledError = QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled");
// Lets the authority ask an authentication agent for a password.
constexpr uint32_t kAllowUserInteraction = 1;
constexpr uint32_t kNoUserInteraction = 0;

} // namespace

PolkitAuthority::PolkitAuthority(ServiceBus &bus) : bus_(&bus) {}

QCoro::Task<PolkitAuthority::Decision> PolkitAuthority::check(QString busName, QString actionId, bool interactive,
                                                              QString cancellationId, int timeoutMs) {
    // Starts as a refusal, so each early return below only has to fill in the reason.
    Decision decision;
    QPointer<ServiceBus> bus = bus_;
    sd_bus_message *request = nullptr;
    // CheckAuthorization((sa{sv}) subject, s action, a{ss} details, u flags, s cancellation id)
    int r = bus ? sd_bus_message_new_method_call(bus->handle(), &request, kAuthorityService, kAuthorityPath, kAuthorityInterface,
                                                 "CheckAuthorization")
                : -ENOTCONN;
    // The 1 is the number of entries in the subject's dictionary: the key "name" with a variant of
    // type "s".
    if (r >= 0)
        r = sd_bus_message_append(request, "(sa{sv})s", "system-bus-name", 1, "name", "s", busName.toUtf8().constData(),
                                  actionId.toUtf8().constData());
    // The 0 is an empty details dictionary, so the next argument is already the flags.
    if (r >= 0)
        r = sd_bus_message_append(request, "a{ss}us", 0, interactive ? kAllowUserInteraction : kNoUserInteraction,
                                  cancellationId.toUtf8().constData());
    if (r < 0) {
        sd_bus_message_unref(request);
        decision.reason = kUnavailableMessage + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(-r)) + QLatin1Char(')');
        co_return decision;
    }
    // cancel() can run while this waits. What follows uses the coroutine's own copies and static
    // constants, not members of this object.
    QCoro::Task<SystemBusReply> asking = bus->call(request, timeoutMs);
    const SystemBusReply answer = co_await std::move(asking);
    if (answer.isError()) {
        decision.reason = answer.errorName() == kCancelledError ? kCancelledMessage
                                                                : kUnavailableMessage + QStringLiteral(" (") + answer.errorMessage() + QLatin1Char(')');
        co_return decision;
    }
    // The answer: ((bba{ss})), whether authorised, whether a challenge, details.
    int authorized = 0;
    // sd-bus stores a "b" through an int pointer, so neither of these may become a bool.
    int challenge = 0;
    if (sd_bus_message_enter_container(answer.message(), SD_BUS_TYPE_STRUCT, "bba{ss}") <= 0
        || sd_bus_message_read(answer.message(), "bb", &authorized, &challenge) < 0) {
        decision.reason = kUnavailableMessage + QStringLiteral(" (an answer of an unknown form)");
        co_return decision;
    }
    // The challenge flag does not count: authorised 0 with challenge 1 is a refusal too.
    decision.allowed = authorized != 0;
    if (!decision.allowed)
        decision.reason = kRefusedMessage;
    co_return decision;
}

void PolkitAuthority::cancel(const QString &cancellationId) {
    if (!bus_)
        return;
    sd_bus_message *request = nullptr;
    // The check itself then ends with an answer of "cancelled".
    if (sd_bus_message_new_method_call(bus_->handle(), &request, kAuthorityService, kAuthorityPath, kAuthorityInterface,
                                       "CancelCheckAuthorization")
            >= 0
        && sd_bus_message_append(request, "s", cancellationId.toUtf8().constData()) >= 0
        && sd_bus_message_set_expect_reply(request, 0) >= 0)
        sd_bus_send(bus_->handle(), request, nullptr);
    // Drops this function's own reference; a message queued for sending is held by the bus.
    sd_bus_message_unref(request);
    bus_->rearm();
}

} // namespace corvanta
