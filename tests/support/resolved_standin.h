#pragma once

#include <QByteArray>
#include <QDBusVirtualObject>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QString>

namespace corvanta::test {

// systemd-resolved as far as a tunnel uses it, on a bus of the test's own:
// its link methods (links are those of the namespace the stand-in runs in),
// each call written to the file `record` as a line ("SetLinkDNS 5
// 10.66.0.1"), and the link servers and routing domains kept, so that its
// stub resolver can send a query where resolved would.
class ResolvedStandIn : public QDBusVirtualObject {
public:
    explicit ResolvedStandIn(QString record, QHostAddress fallback = {});

    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

    // Where a query goes: the first server of a link that routes every name
    // ("~."), or else the machine's own resolver `fallback`.
    QHostAddress upstream() const;

private:
    struct Link {
        QList<QHostAddress> servers;
        bool everyName = false;
    };
    QString record_;
    QHostAddress fallback_;
    QMap<int, Link> links_;
};

// The main of a child process: the stand-in on the bus `argv[2]`, recording
// to `argv[3]`, and with a fallback resolver `argv[4]` its stub resolver on
// 127.0.0.53 port 53 as well. Says "ready" once it serves.
int runResolvedStandIn(int argc, char **argv);

// A system bus configuration for a dbus-daemon of the test's that listens on
// `address` and lets every local user own and call anything.
QByteArray openSystemBusConfig(const QString &address);

} // namespace corvanta::test
