#pragma once

#include "platform/app_bypass.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <chrono>

namespace corvanta {

// Apps bypass the VPN through the tunnel service on the system bus: a process
// is handed over as a pidfd, so the service checks the very process that was
// meant (its owner, that it is alive) and never one that reused its number.
// The service keeps the processes in a group of its own whose traffic leaves
// outside the tunnel; it authorises each exclusion like the tunnel itself.
class DbusAppBypass final : public AppBypass {
    Q_DECLARE_TR_FUNCTIONS(DbusAppBypass)
public:
    // At most this many processes are taken from one answer, and this much
    // of each name.
    static constexpr qsizetype kMaxListed = 256;
    static constexpr qsizetype kMaxNameLength = 64;

    // How long a launch waits for the launcher's word (an administrator's
    // password included).
    static constexpr std::chrono::seconds kLaunchLimit{130};

    // `launcher` is the client's program (the running one when empty): a
    // launch runs it as "--exclude -- COMMAND...", which has itself moved
    // and then becomes the command.
    explicit DbusAppBypass(QDBusConnection bus, QString launcher = QString())
        : bus_(std::move(bus)), launcher_(std::move(launcher)) {}

    QCoro::Task<> exclude(qint64 pid) override;
    // The launcher reports on a pipe: its end closes when the command runs
    // (it is closed on exec), or carries the reason it did not.
    QCoro::Task<> launch(QStringList command) override;
    // Asks a running service only: a listing never starts it.
    QCoro::Task<QList<BypassingProcess>> excludedApps() override;

    // The processes of a reply to ExcludedProcesses, checked: a reply of
    // another shape gives none, a process without a valid number is left
    // out, and a name is cut short and loses its control characters.
    static QList<BypassingProcess> processesOf(const QDBusMessage &reply);

private:
    QDBusConnection bus_;
    QString launcher_;
};

} // namespace corvanta
