/*
 * Runs sd-bus connections from Qt's event loop and lets coroutines wait for method answers. A call
 * queues its message with sd-bus and suspends; socket notifiers and a timer then lead to
 * process(), where sd-bus dispatches the answer and the waiting coroutine resumes inside that
 * dispatch. After each change to sd-bus's queue, rearm() brings the write notifier and the timer
 * back in line with what sd-bus wants. Clients are kept one per purpose and replaced once their
 * connection has ended.
 */
#include "tunneld/engine/system_bus_client.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <climits>
#include <coroutine>
#include <cstring>
#include <ctime>

#include <poll.h>
#include <systemd/sd-bus.h>

namespace corvanta {
namespace {

// The error name for failures found on this side, where no error message from the bus exists to
// supply one.
const QString kFailed = QStringLiteral("org.freedesktop.DBus.Error.Failed");

// sd-bus returns failures as negative errno values, so -2 is looked up as 2.
QString systemError(int negativeErrno) {
    return QString::fromLocal8Bit(std::strerror(-negativeErrno));
}

// Waits for the answer to one call. The slot goes with the awaiter, so a
// call whose waiter went away is withdrawn and its answer dropped.
struct ReplyAwaiter {
    // Both borrowed: the coroutine in call() keeps its reference to the request until it finishes.
    sd_bus *bus = nullptr;
    sd_bus_message *request = nullptr;
    quint64 timeoutUs = 0;
    sd_bus_slot *slot = nullptr;
    sd_bus_message *answer = nullptr;
    int failure = 0;
    std::coroutine_handle<> waiter;

    // sd-bus holds this object's address as the callback's userdata, so it must neither be copied
    // nor move.
    ReplyAwaiter() = default;
    ReplyAwaiter(const ReplyAwaiter &) = delete;
    ReplyAwaiter &operator=(const ReplyAwaiter &) = delete;
    ~ReplyAwaiter() {
        sd_bus_slot_unref(slot);
        sd_bus_message_unref(answer);
    }

    static int answered(sd_bus_message *message, void *userdata, sd_bus_error *) {
        auto *self = static_cast<ReplyAwaiter *>(userdata);
        // sd-bus lends the message for the callback only; the extra reference keeps it for
        // result().
        self->answer = sd_bus_message_ref(message);
        // The resumed coroutine may run to its end and destroy this awaiter, so nothing here may
        // touch `self` afterwards.
        self->waiter.resume();
        return 1;
    }
    // Goes on at once when the call could not go out.
    bool suspend(std::coroutine_handle<> handle) {
        waiter = handle;
        failure = sd_bus_call_async(bus, &slot, request, &ReplyAwaiter::answered, this, timeoutUs);
        return failure >= 0;
    }
    SystemBusReply result() {
        if (failure < 0)
            return SystemBusReply(nullptr, kFailed, systemError(failure));
        // The error is part of the message and stays valid while its strings are copied; the
        // exchange hands over the reference, so the destructor does not drop it a second time.
        const sd_bus_error *error = sd_bus_message_get_error(answer);
        return SystemBusReply(std::exchange(answer, nullptr), error ? QString::fromUtf8(error->name) : QString(),
                              error ? QString::fromUtf8(error->message ? error->message : "") : QString());
    }
};

quint64 monotonicMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return quint64(now.tv_sec) * 1000000u + quint64(now.tv_nsec) / 1000u;
}

} // namespace

// The name alone decides isError(), so a null message has to come with a non-empty name.
SystemBusReply::SystemBusReply(sd_bus_message *message, QString errorName, QString errorMessage)
    : message_(message), errorName_(std::move(errorName)), errorMessage_(std::move(errorMessage)) {}

SystemBusReply::SystemBusReply(SystemBusReply &&other) noexcept
    : message_(std::exchange(other.message_, nullptr)), errorName_(std::move(other.errorName_)), errorMessage_(std::move(other.errorMessage_)) {}

SystemBusReply &SystemBusReply::operator=(SystemBusReply &&other) noexcept {
    if (this != &other) {
        // The old message is released before the new one is taken; without the self check,
        // assigning a reply to itself would drop its own message.
        sd_bus_message_unref(message_);
        message_ = std::exchange(other.message_, nullptr);
        errorName_ = std::move(other.errorName_);
        errorMessage_ = std::move(other.errorMessage_);
    }
    return *this;
}

SystemBusReply::~SystemBusReply() {
    sd_bus_message_unref(message_);
}

QString SystemBusReply::errorText() const {
    return isError() ? errorName_ + QStringLiteral(": ") + errorMessage_ : QString();
}

sd_bus *SdBusConnection::openSystemBus(const QByteArray &description, QString *error, bool takesDescriptors) {
    // Where every client looks for the system bus, unless its address is set.
    const QByteArray address = qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS")
                                   ? QByteArrayLiteral("unix:path=/run/dbus/system_bus_socket")
                                   : qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    sd_bus *bus = nullptr;
    int r = sd_bus_new(&bus);
    // The chain stops at the first failure and leaves its code in `r`. All of these settings must
    // precede sd_bus_start(); being a bus client makes the start queue the Hello call that
    // registers the connection.
    if (r >= 0 && (r = sd_bus_set_address(bus, address.constData())) >= 0 && (r = sd_bus_set_bus_client(bus, 1)) >= 0
        && (r = sd_bus_negotiate_fds(bus, takesDescriptors ? 1 : 0)) >= 0 && (r = sd_bus_set_description(bus, description.constData())) >= 0)
        r = sd_bus_start(bus);
    if (r < 0) {
        sd_bus_unref(bus);
        *error = systemError(r);
        return nullptr;
    }
    return bus;
}

SdBusConnection::SdBusConnection(sd_bus *bus, QObject *parent) : QObject(parent), bus_(bus) {
    const int fd = sd_bus_get_fd(bus_);
    readable_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    writable_ = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    // A socket is writable nearly all the time, so this notifier would fire without pause; rearm()
    // enables it only while sd-bus has something to send.
    writable_->setEnabled(false);
    timeout_ = new QTimer(this);
    timeout_->setSingleShot(true);
    connect(readable_, &QSocketNotifier::activated, this, &SdBusConnection::process);
    connect(writable_, &QSocketNotifier::activated, this, &SdBusConnection::process);
    connect(timeout_, &QTimer::timeout, this, &SdBusConnection::process);
    rearm();
}

SdBusConnection::~SdBusConnection() {
    // Writes out what is still queued before closing, so the destructor can block on the socket.
    sd_bus_flush_close_unref(bus_);
}

QCoro::Task<SystemBusReply> SdBusConnection::call(sd_bus_message *request, int timeoutMs) {
    // Releases the request on every way out, the early errors included.
    const auto release = qScopeGuard([request] { sd_bus_message_unref(request); });
    if (!request)
        co_return SystemBusReply(nullptr, kFailed, QStringLiteral("the call could not be made"));
    if (ended_)
        co_return SystemBusReply(nullptr, kFailed, QStringLiteral("the system bus went away"));
    // The connection may be deleted while the call waits, so `this` is checked through the pointer
    // before it is used again.
    QPointer<SdBusConnection> self(this);
    ReplyAwaiter state;
    state.bus = bus_;
    state.request = request;
    state.timeoutUs = quint64(timeoutMs) * 1000u;
    // What co_await holds only points at the state, which stays here.
    struct Waiting {
        ReplyAwaiter *state;
        SdBusConnection *connection;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle) {
            if (!state->suspend(handle))
                return false;
            // sd-bus may only have queued the request: without this, neither the writable socket
            // nor the call's deadline would be watched.
            connection->rearm();
            return true;
        }
        SystemBusReply await_resume() { return state->result(); }
    };
    SystemBusReply answer = co_await Waiting{&state, this};
    if (self)
        rearm();
    co_return answer;
}

void SdBusConnection::process() {
    // What a handler (or a resumed caller) does may spin an event loop of its
    // own; sd-bus does not dispatch from within its own dispatch, and the
    // outer round picks up what came meanwhile.
    if (ended_ || processing_)
        return;
    processing_ = true;
    // Unread data would otherwise keep waking a nested event loop, whose calls to process() return
    // at once.
    readable_->setEnabled(false);
    const auto done = qScopeGuard([this] { processing_ = false; });
    // Each round takes one message: the answer to a waiting call resumes its
    // caller, a call to a registered object reaches it, anything else is
    // dropped unread. Once the bus has gone, the calls still waiting get an
    // error each, and then it stops.
    for (;;) {
        const int r = sd_bus_process(bus_, nullptr);
        if (r < 0 || !sd_bus_is_open(bus_)) {
            // Set before the signal, so that a call made by one of its receivers fails at once.
            // The read notifier stays off from here on.
            ended_ = true;
            writable_->setEnabled(false);
            timeout_->stop();
            Q_EMIT disconnected(r < 0 ? systemError(r) : QStringLiteral("the bus closed the connection"));
            return;
        }
        if (r == 0)
            break;
    }
    readable_->setEnabled(true);
    rearm();
}

void SdBusConnection::rearm() {
    if (ended_)
        return;
    const int events = sd_bus_get_events(bus_);
    writable_->setEnabled(events > 0 && (events & POLLOUT) != 0);
    uint64_t until = UINT64_MAX;
    // UINT64_MAX means that sd-bus has no deadline pending.
    if (sd_bus_get_timeout(bus_, &until) < 0 || until == UINT64_MAX) {
        timeout_->stop();
        return;
    }
    const quint64 now = monotonicMicroseconds();
    // The deadline is an absolute monotonic time in microseconds. Rounding up keeps the timer from
    // firing early: 1500 left gives (1500 + 999) / 1000 = 2 ms. A deadline already past gives 0,
    // which runs process() on the next turn of the event loop.
    const quint64 waitMs = until > now ? (until - now + 999) / 1000 : 0;
    // A wait cut to INT_MAX only wakes process() early, and it arms the timer again for the rest.
    timeout_->start(int(qMin<quint64>(waitMs, INT_MAX)));
}

SystemBusClient *SystemBusClient::forPurpose(const QString &purpose) {
    static QHash<QString, QPointer<SystemBusClient>> clients;
    // A reference into the table: a failed connection leaves null here, and the next request tries
    // again.
    QPointer<SystemBusClient> &client = clients[purpose];
    if (client && !client->hasEnded())
        return client;
    // Deleted later, not now, since the request may come from code running inside this client's
    // own dispatch.
    if (client)
        client->deleteLater();
    QString error;
    sd_bus *bus = openSystemBus("corvanta-" + purpose.toUtf8(), &error);
    client = bus ? new SystemBusClient(bus, QCoreApplication::instance()) : nullptr;
    return client;
}

// The caller owns the message until call() takes it; a null result may be passed on as it is and
// comes back as an error reply.
sd_bus_message *SystemBusClient::newCall(const char *destination, const char *path, const char *interface, const char *member,
                                         bool autoStart) {
    sd_bus_message *message = nullptr;
    if (sd_bus_message_new_method_call(handle(), &message, destination, path, interface, member) < 0)
        return nullptr;
    if (!autoStart)
        sd_bus_message_set_auto_start(message, 0);
    return message;
}

} // namespace corvanta
