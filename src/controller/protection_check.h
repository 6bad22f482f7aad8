#pragma once

#include <QCoreApplication>

#include "platform/tunnel_control.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace corvanta {

// How DNS reaches the tunnel's server, in words, for a mechanism a
// TunnelReport names ("resolved" -> "systemd-resolved").
QString dnsMechanismText(const QString &mechanism);

// One thing that must hold for the connection to protect the user.
struct ProtectionPoint {
    enum class Kind { address, dns, ipv6, killSwitch };
    Kind kind = Kind::address;
    bool held = false;
    // What was seen, or why it failed, in one sentence.
    QString detail;
    // Failed because it could not be looked at (the tunnel service did not tell).
    bool unchecked = false;
};

// The answer of one check: every point, in the order above.
struct ProtectionResult {
    Q_DECLARE_TR_FUNCTIONS(corvanta::ProtectionResult)
public:
    QList<ProtectionPoint> points;
    bool allHeld() const;
    // One line: "Protected: traffic, DNS and IPv6 go through the VPN", or
    // "Not protected: " with what each failed point found.
    QString summary() const;
    // As the summary, with the failed points by their names alone ("Not
    // protected: DNS, IPv6"): short enough for the panel's one line.
    QString shortSummary() const;
    // Each point on a line of its own: "✓ Public address: ..." / "✗ DNS: ...".
    QStringList lines() const;
};

// Whether the connection that is up protects the user ("Am I protected?"):
// the public address the echo service sees differs from the one before
// connecting; the kernel's route to the tunnel's DNS server leaves through
// the tunnel interface (asked with RTM_GETROUTE, as `ip route get` does),
// and a DNS question sent there is answered; the route to a global IPv6
// address leaves through the tunnel or there is none; and, with the kill
// switch on, the service has its firewall table with the connected policy
// in place.
//
// Run after each connect and on demand; the last result stays until the
// next check or until the connection is no longer up.
class ProtectionCheck : public QObject {
    Q_OBJECT
    // The panel's line: empty before a check, "Checking whether you are
    // protected…" while one runs.
    Q_PROPERTY(QString line READ line NOTIFY changed)
    // The same, with the failed points by their names alone.
    Q_PROPERTY(QString shortLine READ shortLine NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool protectedNow READ protectedNow NOTIFY changed)
public:
    struct Deps {
        // What the tunnel has in place (the tunnel control's inspect).
        std::function<QCoro::Task<TunnelReport>()> inspect;
        // A fresh answer of the address echo service; none when it failed.
        std::function<QCoro::Task<std::optional<QString>>()> publicAddress;
    };
    // How long the DNS server has to answer.
    static constexpr std::chrono::milliseconds kDnsLimit{4000};
    // Where a global IPv6 route is looked up (no packet goes there).
    static inline const QString kIpv6Probe = QStringLiteral("2001:db8::1");

    explicit ProtectionCheck(Deps deps, QObject *parent = nullptr);

    // The public address before the connection came up.
    void setAddressBeforeConnect(const QString &address) { addressBefore_ = address; }
    QString addressBeforeConnect() const { return addressBefore_; }

    // Checks every point; completes with the result, which the panel shows too.
    QCoro::Task<ProtectionResult> check();
    // Forgets the last result (the connection went down).
    void clear();

    QString line() const;
    QString shortLine() const;
    bool running() const { return running_ > 0; }
    bool protectedNow() const { return result_ && result_->allHeld(); }
    const std::optional<ProtectionResult> &lastResult() const { return result_; }

    // The interface (its index) the kernel's route to `to` leaves through;
    // none when there is no route (or an unreachable one). Sends nothing.
    static std::optional<int> outgoingInterface(const QHostAddress &to);

Q_SIGNALS:
    void changed();

private:
    ProtectionPoint checkAddress(const std::optional<QString> &after) const;
    // `tunnel`: the tunnel interface's index.
    QCoro::Task<ProtectionPoint> checkDns(TunnelReport report, int tunnel);
    static ProtectionPoint checkIpv6(int tunnel);
    static ProtectionPoint checkKillSwitch(const TunnelReport &report);

    Deps deps_;
    QString addressBefore_;
    std::optional<ProtectionResult> result_;
    int running_ = 0;
    quint64 generation_ = 0;
};

} // namespace corvanta
