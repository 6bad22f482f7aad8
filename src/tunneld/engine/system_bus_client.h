#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

struct sd_bus;
struct sd_bus_message;

class QSocketNotifier;
class QTimer;

namespace corvanta {

// The answer to one method call: the reply, positioned at its first
// argument, or an error. Holds the message until it goes away.
class SystemBusReply {
public:
    SystemBusReply() = default;
    // Takes over `message`; without one, the error `errorName` with `errorMessage`.
    SystemBusReply(sd_bus_message *message, QString errorName, QString errorMessage);
    SystemBusReply(SystemBusReply &&other) noexcept;
    SystemBusReply &operator=(SystemBusReply &&other) noexcept;
    SystemBusReply(const SystemBusReply &) = delete;
    SystemBusReply &operator=(const SystemBusReply &) = delete;
    ~SystemBusReply();

    bool isError() const { return !errorName_.isEmpty(); }
    QString errorName() const { return errorName_; }
    QString errorMessage() const { return errorMessage_; }
    // "name: message" with an error, empty otherwise.
    QString errorText() const;
    // The reply; null with an error.
    sd_bus_message *message() const { return isError() ? nullptr : message_; }

private:
    sd_bus_message *message_ = nullptr;
    QString errorName_;
    QString errorMessage_;
};

// A connection to the system bus (sd-bus) run on Qt's event loop: it reads
// and sends as the socket allows, keeps sd-bus's time-outs, and waits for
// the answers to the calls made on it. Nothing of a message is turned into
// Qt values here; what is not an answer some call waits for goes to what
// the owner registered on the bus (an object), or is dropped unread.
class SdBusConnection : public QObject {
    Q_OBJECT
public:
    // A new connection to the system bus (DBUS_SYSTEM_BUS_ADDRESS where it
    // is set), named `description`; it takes no file descriptors, since
    // whatever came with a message would stay open until it is dropped,
    // unless `takesDescriptors` (a method whose argument is one). Null, with
    // the reason in *error, when it cannot be made.
    static sd_bus *openSystemBus(const QByteArray &description, QString *error, bool takesDescriptors = false);
    ~SdBusConnection() override;

    sd_bus *handle() const { return bus_; }
    bool hasEnded() const { return ended_; }
    // Sends `request` (which it takes over; null gives an error) and waits
    // for its answer, `timeoutMs` at most: the reply, or an error (the bus's
    // own when the time is up or the call cannot go out).
    QCoro::Task<SystemBusReply> call(sd_bus_message *request, int timeoutMs);
    // After anything was queued for sending: watches for the socket to take
    // it, and for the next time-out.
    void rearm();

Q_SIGNALS:
    // The bus went away; the connection serves nothing any more, and calls
    // still waiting have had their error.
    void disconnected(const QString &why);

protected:
    // Takes over `bus`, which has been started.
    explicit SdBusConnection(sd_bus *bus, QObject *parent = nullptr);

private:
    void process();

    sd_bus *bus_ = nullptr;
    QSocketNotifier *readable_ = nullptr;
    QSocketNotifier *writable_ = nullptr;
    QTimer *timeout_ = nullptr;
    bool ended_ = false;
    bool processing_ = false;
};

// A connection of the engine's own to the system bus that only makes calls
// and waits for their answers. It asks for no signals and takes no file
// descriptors; anything else that arrives (a signal sent straight to its
// name, a call) is dropped as it came, without its contents being read, so a
// message costs no more than its own bytes.
class SystemBusClient : public SdBusConnection {
    Q_OBJECT
public:
    // The process's connection for `purpose` ("resolved", "systemd"),
    // connected when first asked for and again after the bus went away;
    // null while the bus cannot be reached. Lives as long as the
    // application; each purpose has its own, so calls waiting for one peer
    // never use up what another may have waiting.
    static SystemBusClient *forPurpose(const QString &purpose);

    // A new method call to build on (sd_bus_message_append...), with
    // `autoStart` false when a service that does not run must not be
    // started for it; null when it cannot be made.
    sd_bus_message *newCall(const char *destination, const char *path, const char *interface, const char *member, bool autoStart = true);

private:
    using SdBusConnection::SdBusConnection;
};

} // namespace corvanta
