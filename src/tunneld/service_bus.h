#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QSocketNotifier;
class QTimer;

struct sd_bus;
struct sd_bus_message;

namespace corvanta {

class BusAnswer;

// The service's own connection to the system bus (sd-bus), run on Qt's
// event loop. Its object's calls reach the service as they came: nothing of
// a message is turned into Qt values until the service reads it, so a
// message can be measured, and refused, before anything of it is copied.
// (Qt's own bus connections convert every message whole on arrival.)
class ServiceBus : public QObject {
    Q_OBJECT
public:
    // Connects to the system bus; nothing, with the reason in *error, when
    // it cannot.
    static std::unique_ptr<ServiceBus> connectToSystemBus(QString *error);
    ~ServiceBus() override;

    sd_bus *handle() const { return bus_; }
    // Sends the method call `request` (which it takes over) and waits for
    // its answer, `timeoutMs` at most: the reply, or an error (the bus's own
    // when the time is up or the call cannot go out).
    QCoro::Task<BusAnswer> call(sd_bus_message *request, int timeoutMs);
    // Takes the well-known name; false with the reason in *error.
    bool requestName(const QString &name, QString *error);
    // After anything was queued for sending: watches for the socket to take
    // it, and for the next time-out.
    void rearm();

Q_SIGNALS:
    // The bus went away; the connection serves nothing any more.
    void disconnected(const QString &why);

private:
    explicit ServiceBus(sd_bus *bus, QObject *parent = nullptr);
    void process();

    sd_bus *bus_ = nullptr;
    QSocketNotifier *readable_ = nullptr;
    QSocketNotifier *writable_ = nullptr;
    QTimer *timeout_ = nullptr;
    bool ended_ = false;
    bool processing_ = false;
};

// The answer to a call the service made: a reply to read, or an error.
class BusAnswer {
public:
    BusAnswer() = default;
    // Takes over `message` (a reply or an error); without one, the error
    // `errorName` with `errorMessage`.
    explicit BusAnswer(sd_bus_message *message, QString errorName = {}, QString errorMessage = {});
    BusAnswer(BusAnswer &&other) noexcept;
    BusAnswer &operator=(BusAnswer &&other) noexcept;
    BusAnswer(const BusAnswer &) = delete;
    BusAnswer &operator=(const BusAnswer &) = delete;
    ~BusAnswer();

    bool isError() const { return !errorName_.isEmpty(); }
    QString errorName() const { return errorName_; }
    QString errorMessage() const { return errorMessage_; }
    // The reply, positioned at its first argument; null with an error.
    sd_bus_message *reply() const { return isError() ? nullptr : message_; }

private:
    sd_bus_message *message_ = nullptr;
    QString errorName_;
    QString errorMessage_;
};

// One method call on the service's connection, kept (by reference) until it
// is answered; copies share the call. Answered once.
class BusCall {
public:
    BusCall() = default;
    BusCall(sd_bus_message *message, ServiceBus *bus);
    BusCall(const BusCall &other);
    BusCall &operator=(const BusCall &other);
    ~BusCall();

    // The caller's unique bus name (":1.42").
    QString sender() const;
    QString member() const;
    // The caller lets the authority ask it for a password.
    bool interactive() const;

    void reply() const;
    void replyError(const QString &name, const QString &message) const;

private:
    sd_bus_message *message_ = nullptr;
    QPointer<ServiceBus> bus_;
};

// Reads a dictionary of settings (a{sv}) from `message`, which is at it,
// counting the bytes its entries take as sent and stopping as soon as they
// exceed `maxBytes`: no more than that is ever copied. Texts, lists of
// texts, booleans and numbers become their Qt types; any other value
// becomes an empty list (a type no setting has). Nothing when the
// dictionary is larger, with *tooLarge set, or is malformed.
std::optional<QVariantMap> readSettings(sd_bus_message *message, qsizetype maxBytes, bool *tooLarge);

} // namespace corvanta
