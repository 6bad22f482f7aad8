/*
 * Sends messages through a single slot that show fills and one coroutine empties. show starts that
 * coroutine only when none is running; otherwise the running loop finds the new message after the
 * current reply. The id taken from each successful reply goes into the next request.
 */
#include "platform/linux/freedesktop_notifications.h"

#include "core/detached.h"
#include "core/log.h"

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPointer>
#include <QVariantMap>

namespace corvanta {
namespace {

// The server's default display time.
constexpr int kDefaultExpiry = -1;

} // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus, Identity identity, QObject *parent)
    : QObject(parent), bus_(std::move(bus)), identity_(std::move(identity)) {}

FreedesktopNotifications::~FreedesktopNotifications() = default;

void FreedesktopNotifications::show(const QString &summary, const QString &body) {
    // With A on its way, show(B) and then show(C) leave only C here, and the loop sends it after
    // A's reply.
    waiting_ = Message{summary, body};
    if (!sending_)
        startDetached(sendWaiting(), "send a desktop notification");
}

QCoro::Task<> FreedesktopNotifications::sendWaiting() {
    QPointer<FreedesktopNotifications> self(this);
    sending_ = true;
    while (waiting_) {
        // The slot is emptied before the wait, so a message that show stores during the call is
        // kept for the next round.
        const Message message = *std::exchange(waiting_, std::nullopt);
        QDBusMessage request = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
        request.setArguments({identity_.appName, lastId_, identity_.appIcon, message.summary, message.body, QStringList(),
                              QVariantMap{{QStringLiteral("desktop-entry"), identity_.desktopEntry}}, kDefaultExpiry});
        // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
        QDBusPendingCall pending = bus_.asyncCall(request, kCallTimeoutMs);
        const QDBusMessage reply = co_await pending;
        // This object may be destroyed while the coroutine is suspended, so no member may be
        // touched before this check.
        if (!self) // the client is going away
            co_return;
        if (reply.type() != QDBusMessage::ReplyMessage) {
            if (!failureLogged_) {
                log::debug(lcApp(), QStringLiteral("Desktop notifications are not shown: ") + reply.errorName()
                                      + QStringLiteral(": ") + reply.errorMessage());
                failureLogged_ = true;
            }
            // The failed message is dropped, not retried; lastId_ keeps its value and a newer
            // waiting message still gets its attempt.
            continue;
        }
        failureLogged_ = false;
        // The id of the message shown; anything else than one number keeps
        // the next message from replacing it.
        const QVariantList out = reply.arguments();
        // A reply of one uint 7 makes the next request carry 7; an empty reply gives 0, which asks
        // for a new notification.
        lastId_ = out.size() == 1 && out.constFirst().metaType() == QMetaType::fromType<uint>() ? out.constFirst().toUInt() : 0;
    }
    sending_ = false;
}

} // namespace corvanta
