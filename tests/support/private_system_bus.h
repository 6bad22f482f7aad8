#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace corvanta::test {

// Moves this process into a mount namespace of its own whose mounts never
// reach the machine's. Call first thing in main (before any thread exists);
// everything this process starts afterwards shares it. False when the
// machine does not allow it.
bool enterPrivateMountNamespace(QString *error);

// A system bus of the test's own, inside this process's private mount
// namespace: /run/dbus is a folder of the test's, so the bus's socket sits
// where every program looks for the system bus, and nothing of the machine's
// bus is touched. The bus reads the project's D-Bus policy, activates the
// tunnel service from a test activation file, and polkitd (the real one)
// answers authorisation requests with the project's polkit action and a rule
// of the test's that allows the users named as authorised.
//
// Three users exist for the test only (in a private /etc/passwd copy):
// memberUid and neighbourUid (authorised by the rule) and guestUid (not);
// root only when the options say so.
class PrivateSystemBus {
public:
    static constexpr uint kMemberUid = 64101;
    static constexpr uint kGuestUid = 64102;
    static constexpr uint kNeighbourUid = 64103;

    struct Options {
        // Network namespace the bus (and so the activated service) runs in.
        QString netns;
        // The service's command line after the program.
        QStringList serviceArguments;
        // Whether root (the test process itself, as a window would) may
        // manage its own tunnel too.
        bool authoriseRoot = false;

        // The tunnel service in `netns` on the tunnel `interfaceName`, with
        // its runtime folder; root may manage it (a window the test runs).
        static Options windowOfRoot(QString netns, const QString &interfaceName, const QString &runtimeDirectory) {
            return {std::move(netns), {QStringLiteral("--interface"), interfaceName, QStringLiteral("--runtime-directory"), runtimeDirectory},
                    true};
        }
    };

    PrivateSystemBus() = default;
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus &) = delete;
    PrivateSystemBus &operator=(const PrivateSystemBus &) = delete;

    // False with the reason in *error.
    bool start(const Options &options, QString *error);

    // A connection of this (root) process to the bus.
    QDBusConnection connection() const;
    QString address() const { return address_; }
    QString directory() const { return dir_.path(); }
    // The process id of the service, 0 when it does not run.
    uint servicePid() const;
    // Waits until the service's name is gone from the bus.
    bool waitForServiceGone(int timeoutMs) const;

private:
    bool bind(const QString &source, const QString &target, QString *error);
    void stopProcess(std::unique_ptr<QProcess> &process);

    QTemporaryDir dir_;
    QString address_;
    QString connectionName_;
    QStringList mounts_;
    std::unique_ptr<QProcess> bus_;
    std::unique_ptr<QProcess> polkitd_;
};

} // namespace corvanta::test
