#include "tunneld/service_bus.h"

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

QString systemError(int negativeErrno) {
    return QString::fromLocal8Bit(std::strerror(-negativeErrno));
}

quint64 monotonicMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return quint64(now.tv_sec) * 1000000u + quint64(now.tv_nsec) / 1000u;
}

// What a value of a basic type takes as sent, near enough (its length
// field and terminator with a text).
qsizetype basicBytes(char type, const void *value) {
    switch (type) {
    case SD_BUS_TYPE_STRING:
    case SD_BUS_TYPE_OBJECT_PATH:
        return 5 + qsizetype(std::strlen(*static_cast<const char *const *>(value)));
    case SD_BUS_TYPE_SIGNATURE:
        return 2 + qsizetype(std::strlen(*static_cast<const char *const *>(value)));
    case SD_BUS_TYPE_BYTE:
        return 1;
    case SD_BUS_TYPE_INT16:
    case SD_BUS_TYPE_UINT16:
        return 2;
    case SD_BUS_TYPE_INT64:
    case SD_BUS_TYPE_UINT64:
    case SD_BUS_TYPE_DOUBLE:
        return 8;
    default:
        return 4;
    }
}

// Room for any basic value sd-bus reads (a text stays in the message).
union Basic {
    const char *text;
    uint8_t byte;
    int boolean;
    int16_t int16;
    uint16_t uint16;
    int32_t int32;
    uint32_t uint32;
    int64_t int64;
    uint64_t uint64;
    double number;
    int fd;
};

// Walks the values from here to the end of the current container without
// keeping any, adding their bytes to *bytes. 0 at the end, -E2BIG as soon
// as *bytes exceeds maxBytes, another negative errno when malformed.
int walk(sd_bus_message *message, qsizetype maxBytes, qsizetype *bytes) {
    for (;;) {
        char type = 0;
        const char *contents = nullptr;
        int r = sd_bus_message_peek_type(message, &type, &contents);
        if (r <= 0)
            return r;
        if (type == SD_BUS_TYPE_ARRAY || type == SD_BUS_TYPE_VARIANT || type == SD_BUS_TYPE_STRUCT || type == SD_BUS_TYPE_DICT_ENTRY) {
            *bytes += type == SD_BUS_TYPE_VARIANT ? 2 + qsizetype(std::strlen(contents)) : type == SD_BUS_TYPE_ARRAY ? 4 : 8;
            if (*bytes > maxBytes)
                return -E2BIG;
            if ((r = sd_bus_message_enter_container(message, type, contents)) < 0 || (r = walk(message, maxBytes, bytes)) < 0
                || (r = sd_bus_message_exit_container(message)) < 0)
                return r;
        } else {
            Basic value{};
            if ((r = sd_bus_message_read_basic(message, type, &value)) < 0)
                return r;
            *bytes += basicBytes(type, &value);
        }
        if (*bytes > maxBytes)
            return -E2BIG;
    }
}

// Reads one setting's value (the variant's contents, `type`) into its Qt
// type; see readSettings.
int readValue(sd_bus_message *message, const char *type, qsizetype maxBytes, qsizetype *bytes, QVariant *value) {
    int r = 0;
    if (std::strcmp(type, "as") == 0) {
        if ((r = sd_bus_message_enter_container(message, SD_BUS_TYPE_ARRAY, "s")) < 0)
            return r;
        *bytes += 4;
        QStringList entries;
        const char *entry = nullptr;
        while ((r = sd_bus_message_read_basic(message, SD_BUS_TYPE_STRING, &entry)) > 0) {
            *bytes += basicBytes(SD_BUS_TYPE_STRING, &entry);
            if (*bytes > maxBytes)
                return -E2BIG;
            entries << QString::fromUtf8(entry);
        }
        if (r < 0 || (r = sd_bus_message_exit_container(message)) < 0)
            return r;
        *value = entries;
        return 0;
    }
    if (std::strlen(type) != 1) {
        *value = QVariantList();
        return walk(message, maxBytes, bytes);
    }
    Basic basic{};
    switch (type[0]) {
    case SD_BUS_TYPE_STRING:
    case SD_BUS_TYPE_BOOLEAN:
    case SD_BUS_TYPE_UINT32:
    case SD_BUS_TYPE_INT32:
    case SD_BUS_TYPE_INT64:
    case SD_BUS_TYPE_UINT64:
    case SD_BUS_TYPE_DOUBLE:
        if ((r = sd_bus_message_read_basic(message, type[0], &basic)) < 0)
            return r;
        *bytes += basicBytes(type[0], &basic);
        break;
    default:
        *value = QVariantList();
        return walk(message, maxBytes, bytes);
    }
    if (*bytes > maxBytes)
        return -E2BIG;
    switch (type[0]) {
    case SD_BUS_TYPE_STRING:
        *value = QString::fromUtf8(basic.text);
        break;
    case SD_BUS_TYPE_BOOLEAN:
        *value = basic.boolean != 0;
        break;
    case SD_BUS_TYPE_UINT32:
        *value = uint(basic.uint32);
        break;
    case SD_BUS_TYPE_INT32:
        *value = int(basic.int32);
        break;
    case SD_BUS_TYPE_INT64:
        *value = qint64(basic.int64);
        break;
    case SD_BUS_TYPE_UINT64:
        *value = quint64(basic.uint64);
        break;
    default:
        *value = basic.number;
        break;
    }
    return 0;
}

// Waits for the answer to one call; the call is withdrawn when the waiting
// coroutine goes away first.
struct AnswerAwaiter {
    ServiceBus *bus = nullptr;
    sd_bus_message *request = nullptr;
    quint64 timeoutUs = 0;
    sd_bus_slot *slot = nullptr;
    sd_bus_message *answer = nullptr;
    int failure = 0;
    std::coroutine_handle<> waiter;

    AnswerAwaiter() = default;
    AnswerAwaiter(const AnswerAwaiter &) = delete;
    AnswerAwaiter &operator=(const AnswerAwaiter &) = delete;
    ~AnswerAwaiter() {
        sd_bus_slot_unref(slot);
        sd_bus_message_unref(answer);
    }

    static int answered(sd_bus_message *message, void *userdata, sd_bus_error *) {
        auto *self = static_cast<AnswerAwaiter *>(userdata);
        self->answer = sd_bus_message_ref(message);
        self->waiter.resume();
        return 1;
    }
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) {
        waiter = handle;
        failure = sd_bus_call_async(bus->handle(), &slot, request, &AnswerAwaiter::answered, this, timeoutUs);
        // Goes on at once when the call could not go out.
        if (failure < 0)
            return false;
        bus->rearm();
        return true;
    }
    BusAnswer await_resume() {
        if (failure < 0)
            return BusAnswer(nullptr, QStringLiteral("org.freedesktop.DBus.Error.Failed"), systemError(failure));
        const sd_bus_error *error = sd_bus_message_get_error(answer);
        BusAnswer result(std::exchange(answer, nullptr), error ? QString::fromUtf8(error->name) : QString(),
                         error ? QString::fromUtf8(error->message) : QString());
        return result;
    }
};

} // namespace

BusAnswer::BusAnswer(sd_bus_message *message, QString errorName, QString errorMessage)
    : message_(message), errorName_(std::move(errorName)), errorMessage_(std::move(errorMessage)) {}

BusAnswer::BusAnswer(BusAnswer &&other) noexcept
    : message_(std::exchange(other.message_, nullptr)), errorName_(std::move(other.errorName_)), errorMessage_(std::move(other.errorMessage_)) {}

BusAnswer &BusAnswer::operator=(BusAnswer &&other) noexcept {
    if (this != &other) {
        sd_bus_message_unref(message_);
        message_ = std::exchange(other.message_, nullptr);
        errorName_ = std::move(other.errorName_);
        errorMessage_ = std::move(other.errorMessage_);
    }
    return *this;
}

BusAnswer::~BusAnswer() {
    sd_bus_message_unref(message_);
}

QCoro::Task<BusAnswer> ServiceBus::call(sd_bus_message *request, int timeoutMs) {
    const auto release = qScopeGuard([request] { sd_bus_message_unref(request); });
    AnswerAwaiter state;
    state.bus = this;
    state.request = request;
    state.timeoutUs = quint64(timeoutMs) * 1000u;
    // The awaiter co_await takes is a copy: it only points at the state.
    struct Waiting {
        AnswerAwaiter *state;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle) { return state->await_suspend(handle); }
        BusAnswer await_resume() { return state->await_resume(); }
    };
    co_return co_await Waiting{&state};
}

std::unique_ptr<ServiceBus> ServiceBus::connectToSystemBus(QString *error) {
    // Where every client looks for the system bus, unless its address is set.
    const QByteArray address = qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS")
                                   ? QByteArrayLiteral("unix:path=/run/dbus/system_bus_socket")
                                   : qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    sd_bus *bus = nullptr;
    int r = sd_bus_new(&bus);
    // No file descriptors come with a call: the service has no use for any,
    // and a waiting call would keep them open.
    if (r >= 0 && (r = sd_bus_set_address(bus, address.constData())) >= 0 && (r = sd_bus_set_bus_client(bus, 1)) >= 0
        && (r = sd_bus_negotiate_fds(bus, 0)) >= 0)
        r = sd_bus_start(bus);
    if (r < 0) {
        sd_bus_unref(bus);
        *error = systemError(r);
        return nullptr;
    }
    return std::unique_ptr<ServiceBus>(new ServiceBus(bus));
}

ServiceBus::ServiceBus(sd_bus *bus, QObject *parent) : QObject(parent), bus_(bus) {
    const int fd = sd_bus_get_fd(bus_);
    readable_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    writable_ = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    writable_->setEnabled(false);
    timeout_ = new QTimer(this);
    timeout_->setSingleShot(true);
    connect(readable_, &QSocketNotifier::activated, this, &ServiceBus::process);
    connect(writable_, &QSocketNotifier::activated, this, &ServiceBus::process);
    connect(timeout_, &QTimer::timeout, this, &ServiceBus::process);
    rearm();
}

ServiceBus::~ServiceBus() {
    sd_bus_flush_close_unref(bus_);
}

bool ServiceBus::requestName(const QString &name, QString *error) {
    sd_bus_error failure = SD_BUS_ERROR_NULL;
    sd_bus_message *reply = nullptr;
    constexpr uint32_t kDoNotQueue = 4;
    constexpr uint32_t kPrimaryOwner = 1;
    int r = sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName", &failure,
                               &reply, "su", name.toUtf8().constData(), kDoNotQueue);
    uint32_t outcome = 0;
    if (r >= 0)
        r = sd_bus_message_read_basic(reply, SD_BUS_TYPE_UINT32, &outcome);
    if (r < 0)
        *error = sd_bus_error_is_set(&failure) ? QString::fromUtf8(failure.message) : systemError(r);
    else if (outcome != kPrimaryOwner)
        *error = QStringLiteral("the name has another owner");
    sd_bus_error_free(&failure);
    sd_bus_message_unref(reply);
    rearm();
    return r >= 0 && outcome == kPrimaryOwner;
}

void ServiceBus::process() {
    // A handler (or what it resumes) may spin an event loop of its own;
    // sd-bus does not dispatch from within its own dispatch, and the outer
    // round picks up what came meanwhile.
    if (ended_ || processing_)
        return;
    processing_ = true;
    readable_->setEnabled(false);
    const auto done = qScopeGuard([this] { processing_ = false; });
    for (;;) {
        const int r = sd_bus_process(bus_, nullptr);
        if (r < 0 || !sd_bus_is_open(bus_)) {
            ended_ = true;
            readable_->setEnabled(false);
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

void ServiceBus::rearm() {
    if (ended_)
        return;
    const int events = sd_bus_get_events(bus_);
    writable_->setEnabled(events > 0 && (events & POLLOUT) != 0);
    uint64_t until = UINT64_MAX;
    if (sd_bus_get_timeout(bus_, &until) < 0 || until == UINT64_MAX) {
        timeout_->stop();
        return;
    }
    const quint64 now = monotonicMicroseconds();
    const quint64 waitMs = until > now ? (until - now + 999) / 1000 : 0;
    timeout_->start(int(qMin<quint64>(waitMs, INT_MAX)));
}

BusCall::BusCall(sd_bus_message *message, ServiceBus *bus) : message_(sd_bus_message_ref(message)), bus_(bus) {}

BusCall::BusCall(const BusCall &other) : message_(sd_bus_message_ref(other.message_)), bus_(other.bus_) {}

BusCall &BusCall::operator=(const BusCall &other) {
    if (this != &other) {
        sd_bus_message *previous = message_;
        message_ = sd_bus_message_ref(other.message_);
        bus_ = other.bus_;
        sd_bus_message_unref(previous);
    }
    return *this;
}

BusCall::~BusCall() {
    sd_bus_message_unref(message_);
}

QString BusCall::sender() const {
    return message_ ? QString::fromUtf8(sd_bus_message_get_sender(message_)) : QString();
}

QString BusCall::member() const {
    return message_ ? QString::fromUtf8(sd_bus_message_get_member(message_)) : QString();
}

bool BusCall::interactive() const {
    return message_ && sd_bus_message_get_allow_interactive_authorization(message_) > 0;
}

void BusCall::reply() const {
    if (!message_ || !bus_)
        return;
    sd_bus_reply_method_return(message_, nullptr);
    bus_->rearm();
}

void BusCall::replyError(const QString &name, const QString &message) const {
    if (!message_ || !bus_)
        return;
    sd_bus_reply_method_errorf(message_, name.toUtf8().constData(), "%s", message.toUtf8().constData());
    bus_->rearm();
}

std::optional<QVariantMap> readSettings(sd_bus_message *message, qsizetype maxBytes, bool *tooLarge) {
    *tooLarge = false;
    qsizetype bytes = 4;
    QVariantMap settings;
    int r = sd_bus_message_enter_container(message, SD_BUS_TYPE_ARRAY, "{sv}");
    while (r > 0) {
        if ((r = sd_bus_message_enter_container(message, SD_BUS_TYPE_DICT_ENTRY, "sv")) <= 0)
            break;
        const char *key = nullptr;
        const char *type = nullptr;
        QVariant value;
        if ((r = sd_bus_message_read_basic(message, SD_BUS_TYPE_STRING, &key)) < 0)
            break;
        bytes += 8 + basicBytes(SD_BUS_TYPE_STRING, &key);
        if (bytes > maxBytes) {
            r = -E2BIG;
            break;
        }
        if ((r = sd_bus_message_peek_type(message, nullptr, &type)) < 0 || (r = sd_bus_message_enter_container(message, SD_BUS_TYPE_VARIANT, type)) < 0)
            break;
        bytes += 2 + qsizetype(std::strlen(type));
        if ((r = readValue(message, type, maxBytes, &bytes, &value)) < 0 || (r = sd_bus_message_exit_container(message)) < 0
            || (r = sd_bus_message_exit_container(message)) < 0)
            break;
        settings.insert(QString::fromUtf8(key), value);
        r = 1;
    }
    if (r == 0)
        r = sd_bus_message_exit_container(message);
    if (r < 0) {
        *tooLarge = r == -E2BIG;
        return std::nullopt;
    }
    return settings;
}

} // namespace corvanta
