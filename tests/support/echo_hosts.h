#pragma once

#include "support/netns_lab.h"

#include <QProcess>
#include <QString>

#include <list>

namespace corvanta::test {

// Hosts at a distance inside a lab's namespaces: in each, the kernel stops
// answering echo requests itself and a responder answers them after a delay
// (the machine has no netem to add one). The responders end with this object.
class EchoHosts {
public:
    EchoHosts() = default;
    EchoHosts(const EchoHosts &) = delete;
    EchoHosts &operator=(const EchoHosts &) = delete;
    ~EchoHosts() {
        for (QProcess &responder : responders_) {
            responder.kill();
            responder.waitForFinished(3000);
        }
    }

    // Every address of namespace `ns` answers after `delayMs`.
    bool add(const NetnsLab &lab, const QString &ns, int delayMs, QString *error) {
        if (!lab.exec(ns, {QStringLiteral("sysctl"), QStringLiteral("-q"), QStringLiteral("-w"), QStringLiteral("net.ipv4.icmp_echo_ignore_all=1")})
                 .ok()) {
            *error = QStringLiteral("cannot turn off the kernel's echo replies in ") + ns;
            return false;
        }
        QProcess &responder = responders_.emplace_back();
        responder.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), ns, QStringLiteral(CORVANTA_ECHO_RESPONDER_BIN),
                                               QStringLiteral("--delay-ms"), QString::number(delayMs)});
        if (!responder.waitForReadyRead(10000) || !responder.readLine().startsWith("ready")) {
            *error = QStringLiteral("the echo responder did not start in ") + ns + QStringLiteral(": ")
                     + QString::fromLocal8Bit(responder.readAllStandardError());
            return false;
        }
        return true;
    }

    // The lab's router answers after kNearMs and its server after kFarMs;
    // the client may open ping sockets.
    static constexpr int kNearMs = 5;
    static constexpr int kFarMs = 40;
    bool addNearAndFar(const NetnsLab &lab, QString *error) {
        if (!add(lab, lab.router, kNearMs, error) || !add(lab, lab.server, kFarMs, error))
            return false;
        if (!allowPingSockets(lab, lab.client, true)) {
            *error = QStringLiteral("cannot allow ping sockets in ") + lab.client;
            return false;
        }
        return true;
    }

    // Lets this process's user open ping sockets in `ns` (or not).
    static bool allowPingSockets(const NetnsLab &lab, const QString &ns, bool allow) {
        return lab
            .exec(ns, {QStringLiteral("sysctl"), QStringLiteral("-q"), QStringLiteral("-w"),
                       allow ? QStringLiteral("net.ipv4.ping_group_range=0 2147483647") : QStringLiteral("net.ipv4.ping_group_range=1 0")})
            .ok();
    }

private:
    std::list<QProcess> responders_;
};

} // namespace corvanta::test
