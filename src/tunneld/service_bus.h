#pragma once

#include "tunneld/engine/system_bus_client.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>

struct sd_bus;
struct sd_bus_message;

namespace corvanta {

// The service's own connection to the system bus (sd-bus), run on Qt's
// event loop. Its object's calls reach the service as they came: nothing of
// a message is turned into Qt values until the service reads it, so a
// message can be measured, and refused, before anything of it is copied.
// (Qt's own bus connections convert every message whole on arrival.)
class ServiceBus : public SdBusConnection {
    Q_OBJECT
public:
    // Connects to the system bus; nothing, with the reason in *error, when
    // it cannot. Only with `takesDescriptors` may a message bring file
    // descriptors (closed when the message goes).
    static std::unique_ptr<ServiceBus> connectToSystemBus(QString *error, bool takesDescriptors = false);

    // Takes the well-known name; false with the reason in *error.
    bool requestName(const QString &name, QString *error);

private:
    using SdBusConnection::SdBusConnection;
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
    // Replies with a list of processes, a(us): their ids and names.
    void replyProcesses(const QList<std::pair<uint, QString>> &processes) const;
    // Answers with a dictionary (a{sv}) of texts, lists of texts, booleans
    // and unsigned numbers; a value of another type is left out.
    void replyDictionary(const QVariantMap &values) const;
    // Replies with one signed number (x).
    void replyNumber(qint64 value) const;
    // Replies with a list of addresses and numbers, a(sx).
    void replyNumbered(const QList<std::pair<QString, qint64>> &entries) const;
    void replyError(const QString &name, const QString &message) const;

private:
    // Replies with an array of `entryType`, each entry put in by `append`.
    template <typename Entry, typename Append>
    void replyArray(const char *entryType, const QList<Entry> &entries, Append append) const;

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
