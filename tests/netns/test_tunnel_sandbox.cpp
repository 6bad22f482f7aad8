// The tunnel's DNS under the restrictions of the tunnel service's unit: a
// capability bounding set of CAP_NET_ADMIN alone, and every system folder
// read-only except the paths the unit names as writable (read from the unit
// file itself), in a mount namespace of the test's own with a /run of its
// own and a file of the test's over /etc/resolv.conf. The tunnel runs in the
// lab's client namespace; the machine's own network and files stay as they
// are.
//
// systemd-resolved and resolvconf cannot be installed here without taking
// over the machine's /etc/resolv.conf: stand-ins take their places, a D-Bus
// service with resolved's methods on a bus of the test's own, and a
// resolvconf script that writes what Debian's writes.

#include "core/errors.h"
#include "platform/linux/linux_tunnel_control.h"
#include "platform/process_runner.h"
#include "support/devserver.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/resolved_standin.h"
#include "support/tunnel_credentials.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");

QCoro::Task<> settle(QCoro::Task<> task, QString *error, bool *done) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// Runs a request to its end; its error text, or "" when it succeeded.
QString finish(QCoro::Task<> task) {
    QString error;
    bool done = false;
    settle(std::move(task), &error, &done); // awaited below through `done`
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    check.start(10);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return done ? error : QStringLiteral("still running");
}

// The copy of this program inside the sandbox (see main): brings the tunnel
// up from the configuration on standard input, says "connected" (or why
// not), takes it down when "stop" arrives and says how that went.
int sandboxedStart(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("CapBnd:"))
            out << "bounding " << line.mid(7).trimmed() << Qt::endl;
    }
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    const QString config = QString::fromUtf8(input.readLine(1 << 16)).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    QtProcessRunner runner;
    LinuxTunnelOptions options;
    options.interfaceName = QString::fromLocal8Bit(argv[2]);
    LinuxTunnelControl control(runner, options);
    bool connected = false;
    QObject receiver;
    control.subscribe(&receiver, [&](TunnelStage stage) { connected = connected || stage == TunnelStage::connected; });
    const QString error = finish(control.start(QString(), config, QString()));
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (connected)
            loop.quit();
    });
    check.start(10);
    if (error.isEmpty() && !connected)
        loop.exec();
    out << (connected ? QStringLiteral("connected") : QStringLiteral("not connected: ") + error) << Qt::endl;
    input.readLine(64); // "stop"
    out << "stopped " << finish(control.stop()) << Qt::endl;
    return 0;
}

// A resolvconf that keeps what Debian's keeps: an entry per interface under
// /run/resolvconf, and /etc/resolv.conf made from the entries.
const char kResolvconf[] = R"sh(#!/bin/sh
set -e
case "$1" in
  -a) mkdir -p /run/resolvconf/interface; cat > "/run/resolvconf/interface/$2" ;;
  -d) rm -f "/run/resolvconf/interface/$2" ;;
  *) exit 2 ;;
esac
cat /run/resolvconf/interface/* > /run/resolvconf/resolv.conf 2>/dev/null || : > /run/resolvconf/resolv.conf
cat /run/resolvconf/resolv.conf > /etc/resolv.conf
)sh";

// Builds the unit's restrictions, then runs the copy of this program in them.
const char kSandbox[] = R"sh(set -e
resolv=$(readlink -f /etc/resolv.conf)
mount -t tmpfs -o mode=0755 tmpfs /run
for dir in $RUN_DIRECTORIES; do mkdir -p "$dir"; done
case "$resolv" in /run/*) mkdir -p "$(dirname "$resolv")"; : > "$resolv" ;; esac
mount --bind "$TEST_RESOLV_CONF" "$resolv"
for point in $(awk '{print $2}' /proc/self/mounts | grep -v -E '^/(proc|sys|dev)(/|$)'); do
  mount -o remount,bind,ro "$point" 2>/dev/null || true
done
for path in $WRITABLE; do
  if [ -e "$path" ]; then mount --bind "$path" "$path"; mount -o remount,bind,rw "$path"; fi
done
exec setpriv --bounding-set -all,+net_admin --no-new-privs env PATH="$SANDBOX_PATH" DBUS_SYSTEM_BUS_ADDRESS="$BUS" "$@"
)sh";

// The unit's values of `key` (each line, split at spaces).
QStringList unitValues(const QString &key) {
    QFile unit(QStringLiteral(CORVANTA_SOURCE_DIR "/dist/linux/corvanta-tunneld.service.in"));
    QStringList values;
    if (!unit.open(QIODevice::ReadOnly))
        return values;
    for (const QString &line : QString::fromUtf8(unit.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            values << line.mid(key.size() + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return values;
}

} // namespace

class TestTunnelSandbox : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> server_;
    const QString tunnel_ = QStringLiteral("cvs") + QString::number(QCoreApplication::applicationPid());
    const QString serverTunnel_ = QStringLiteral("cvx") + QString::number(QCoreApplication::applicationPid());

    QString clientOutput(const QStringList &command) const { return lab_->exec(lab_->client, command).standardOutput; }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        lab_ = std::make_unique<NetnsLab>();
        lab_->adoptInterface(tunnel_);
        lab_->adoptInterface(serverTunnel_);
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));
        server_ = std::make_unique<DevServer>();
        QVERIFY(server_->start(labWireGuardServer(*lab_, serverTunnel_, kServerTunnelAddress, false)));
        QVERIFY(!unitValues(QStringLiteral("CapabilityBoundingSet")).isEmpty());
    }

    void cleanupTestCase() {
        if (server_)
            server_->stop();
        server_.reset();
        lab_.reset();
    }

    // Connected with the kill switch, the tunnel's DNS server reaches the
    // resolver the machine has: resolved over D-Bus, resolvconf through its
    // files, or else the resolver file itself (the one file the unit lets
    // the service write). Taken back at stop.
    void dnsUnderTheUnitsRestrictions_data() {
        QTest::addColumn<QString>("resolver");
        QTest::newRow("systemd-resolved") << QStringLiteral("resolved");
        QTest::newRow("resolvconf") << QStringLiteral("resolvconf");
        QTest::newRow("neither") << QStringLiteral("neither");
    }
    void dnsUnderTheUnitsRestrictions() {
        QFETCH(QString, resolver);
        if (!QStandardPaths::findExecutable(QStringLiteral("resolvconf")).isEmpty())
            QSKIP("resolvconf is installed on this machine");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        const QString resolvConf = dir.filePath(QStringLiteral("resolv.conf"));
        const QByteArray machineResolver = "nameserver " + NetnsLab::kClientGateway.toLatin1() + '\n';
        {
            QFile file(resolvConf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(machineResolver);
        }
        QString sandboxPath = QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin");
        if (resolver == QLatin1String("resolvconf")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bin")));
            QFile script(dir.filePath(QStringLiteral("bin/resolvconf")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(kResolvconf);
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            sandboxPath.prepend(dir.filePath(QStringLiteral("bin")) + QLatin1Char(':'));
        }

        // resolved's stand-in on a bus of the test's, in the client namespace.
        const QString busAddress = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus"));
        const QString record = dir.filePath(QStringLiteral("resolved-calls"));
        QProcess bus;
        QProcess standIn;
        auto stopBus = qScopeGuard([&] {
            for (QProcess *process : {&standIn, &bus}) {
                process->kill();
                process->waitForFinished(3000);
            }
        });
        if (resolver == QLatin1String("resolved")) {
            QFile config(dir.filePath(QStringLiteral("bus.conf")));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write(openSystemBusConfig(busAddress));
            config.close();
            bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config.fileName()});
            QVERIFY(bus.waitForStarted());
            QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("bus"))));
            standIn.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), lab_->client, QCoreApplication::applicationFilePath(),
                                                 QStringLiteral("--resolved-standin"), busAddress, record});
            QVERIFY(standIn.waitForStarted());
            QDBusConnection ours = QDBusConnection::connectToBus(busAddress, QStringLiteral("test"));
            auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("test")); });
            QVERIFY(ours.isConnected());
            QTRY_VERIFY(ours.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.resolve1")).value());
        }

        // The unit's writable paths: its runtime folders and ReadWritePaths.
        QStringList runDirectories;
        for (const QString &name : unitValues(QStringLiteral("RuntimeDirectory")))
            runDirectories << QStringLiteral("/run/") + name;
        QStringList writable = runDirectories;
        for (QString path : unitValues(QStringLiteral("ReadWritePaths"))) {
            if (path.startsWith(QLatin1Char('-')))
                path.remove(0, 1);
            writable << path;
            if (path.startsWith(QLatin1String("/run/")))
                runDirectories << path;
        }
        QProcess sandboxed;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RUN_DIRECTORIES"), runDirectories.join(QLatin1Char(' ')));
        environment.insert(QStringLiteral("WRITABLE"), writable.join(QLatin1Char(' ')));
        environment.insert(QStringLiteral("TEST_RESOLV_CONF"), resolvConf);
        environment.insert(QStringLiteral("SANDBOX_PATH"), sandboxPath);
        environment.insert(QStringLiteral("BUS"), busAddress);
        sandboxed.setProcessEnvironment(environment);
        sandboxed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sandboxed.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), lab_->client, QStringLiteral("unshare"),
                                               QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                               QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kSandbox), QStringLiteral("sh"),
                                               QCoreApplication::applicationFilePath(), QStringLiteral("--sandboxed-start"), tunnel_});
        QVERIFY(sandboxed.waitForStarted());
        auto end = qScopeGuard([&] {
            sandboxed.kill();
            sandboxed.waitForFinished(5000);
            // Whatever the sandboxed copy could not take down goes with the interface.
            lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("delete"), QStringLiteral("dev"), tunnel_});
            lab_->exec(lab_->client, {QStringLiteral("nft"), QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"), QStringLiteral("corvanta")});
        });
        const QJsonObject credentials = issueTunnelCredentials(*server_, lab_->server);
        sandboxed.write(tunnelConfigurationFor(credentials, QStringLiteral("yes")).replace(QLatin1Char('\n'), QStringLiteral("\\n")).toUtf8() + '\n');

        QString said;
        auto readLine = [&](const QString &beginning) {
            for (int i = 0; i < 300 && !said.contains(beginning); ++i) {
                sandboxed.waitForReadyRead(100);
                said += QString::fromUtf8(sandboxed.readAll());
            }
            return said.contains(beginning);
        };
        QVERIFY2(readLine(QStringLiteral("connected")), qPrintable(said));
        // Network administration is all the copy could do.
        QVERIFY2(said.contains(QStringLiteral("bounding 0000000000001000\n")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("\nconnected\n")), qPrintable(said));

        const int index = clientOutput({QStringLiteral("cat"), QStringLiteral("/sys/class/net/") + tunnel_ + QStringLiteral("/ifindex")}).trimmed().toInt();
        QVERIFY(index > 0);
        const QString firewall = clientOutput({QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("table"), QStringLiteral("inet"), QStringLiteral("corvanta")});
        QVERIFY2(firewall.contains(QStringLiteral("chain killswitch")), qPrintable(firewall));
        QVERIFY2(!firewall.contains(QStringLiteral("chain dns")), qPrintable(firewall));
        auto resolvedCalls = [&] {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        auto resolvConfText = [&] {
            QFile file(resolvConf);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QString tunnelServer = QStringLiteral("nameserver ") + kServerTunnelAddress;
        if (resolver == QLatin1String("resolved")) {
            const QString calls = resolvedCalls();
            QVERIFY2(calls.contains(QStringLiteral("SetLinkDNS %1 %2\n").arg(index).arg(kServerTunnelAddress)), qPrintable(calls));
            QVERIFY2(calls.contains(QStringLiteral("SetLinkDomains %1 ~.\n").arg(index)), qPrintable(calls));
            QCOMPARE(resolvConfText(), machineResolver);
        } else if (resolver == QLatin1String("resolvconf")) {
            QCOMPARE(QString::fromUtf8(resolvConfText()), tunnelServer + QLatin1Char('\n'));
        } else {
            const QString text = QString::fromUtf8(resolvConfText());
            QVERIFY2(text.contains(QLatin1Char('\n') + tunnelServer + QLatin1Char('\n')) && !text.contains(QString::fromLatin1(machineResolver)),
                     qPrintable(text));
        }

        sandboxed.write("stop\n");
        QVERIFY2(readLine(QStringLiteral("stopped")), qPrintable(said));
        QVERIFY(sandboxed.waitForFinished(10000));
        QVERIFY2(said.trimmed().endsWith(QStringLiteral("stopped")), qPrintable(said));
        QVERIFY(clientOutput({QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), tunnel_}).isEmpty());
        QVERIFY(!clientOutput({QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("tables")}).contains(QStringLiteral("corvanta")));
        if (resolver == QLatin1String("resolved"))
            QVERIFY2(resolvedCalls().contains(QStringLiteral("RevertLink %1\n").arg(index)), qPrintable(resolvedCalls()));
        else if (resolver == QLatin1String("resolvconf"))
            QVERIFY(!resolvConfText().contains(tunnelServer.toUtf8()));
        else
            QCOMPARE(resolvConfText(), machineResolver);
    }
};

int main(int argc, char **argv) {
    if (argc == 3 && qstrcmp(argv[1], "--sandboxed-start") == 0)
        return sandboxedStart(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--resolved-standin") == 0)
        return runResolvedStandIn(argc, argv);
    QCoreApplication app(argc, argv);
    TestTunnelSandbox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tunnel_sandbox.moc"
