#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace corvanta::test {

// A session bus of the test's own, without service activation: only what the
// test puts on it. Everything in this process that looks for the session bus
// afterwards finds this one.
class PrivateSessionBus {
public:
    ~PrivateSessionBus();
    // Starts the bus and points DBUS_SESSION_BUS_ADDRESS at it. False (with
    // the reason in `error`) when it did not start.
    bool start(QString *error);
    QString address() const { return address_; }

private:
    QTemporaryDir dir_;
    QProcess bus_;
    QString address_;
};

// The desktop's secret service as far as the keychain library uses it for a
// desktop without a keyring: nothing is stored, and storing asks to create the
// default keyring through a prompt that stays open until the test answers it.
// Every call is recorded as "Interface.Member".
class SecretServiceStandIn : public QDBusVirtualObject {
public:
    // Owns the secret service's name on the bus at `address` through a
    // connection of its own.
    bool start(const QString &address, QString *error);
    void stop();

    // Answers every prompt shown so far as the user's "Cancel" does.
    void declineOpenPrompts();
    int promptsShown() const { return int(calls.count(QStringLiteral("org.freedesktop.Secret.Prompt.Prompt"))); }

    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

    QStringList calls;

private:
    QString connectionName_;
    QStringList openPrompts_;
    int madePrompts_ = 0;
};

} // namespace corvanta::test
