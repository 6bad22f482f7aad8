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

// A connection of the engine's own to the system bus (sd-bus), run on Qt's
// event loop, that only makes calls and waits for their answers. It asks for
// no signals and takes no file descriptors; anything else that arrives (a
// signal sent straight to its name, a call) is dropped as it came, without
// its contents being read, so a message costs no more than its own bytes.
class SystemBusClient : public QObject {
    Q_OBJECT
public:
    // The process's connection for `purpose` ("resolved", "systemd"),
    // connected when first asked for and again after the bus went away;
    // null while the bus cannot be reached. Lives as long as the
    // application; each purpose has its own, so calls waiting for one peer
    // never use up what another may have waiting.
    static SystemBusClient *forPurpose(const QString &purpose);
    ~SystemBusClient() override;

    // A new method call to build on (sd_bus_message_append...), with
    // `autoStart` false when a service that does not run must not be
    // started for it; null when it cannot be made.
    sd_bus_message *newCall(const char *destination, const char *path, const char *interface, const char *member, bool autoStart = true);
    // Sends `request` (which it takes over; null gives an error) and waits
    // for its answer, `timeoutMs` at most.
    QCoro::Task<SystemBusReply> call(sd_bus_message *request, int timeoutMs);

private:
    explicit SystemBusClient(sd_bus *bus, QObject *parent);
    static sd_bus *open(const QString &purpose, QString *error);
    void process();
    void rearm();

    sd_bus *bus_ = nullptr;
    QSocketNotifier *readable_ = nullptr;
    QSocketNotifier *writable_ = nullptr;
    QTimer *timeout_ = nullptr;
    bool ended_ = false;
    bool processing_ = false;
};

} // namespace corvanta
