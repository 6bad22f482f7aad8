// Where the tunnel's DNS queries go, and the tunnel's MTU on a path that
// drops large packets without telling.
//
// Two resolvers count the queries they answer: the client's local one (on the
// router, its gateway, over IPv4 and IPv6) and the tunnel's (on the server's
// tunnel address). Each answers with an address of its own, so a look-up
// tells who answered. The tunnel runs in the lab's client namespace inside a
// mount namespace of the test's own: a /run of its own (so the tunnel sees a
// machine, not a namespace named with `ip netns`) and an overlay over /etc,
// so that the resolver file it reads and writes is the test's, never the
// machine's. systemd-resolved and resolvconf cannot be installed here without
// taking over the machine's resolver: stand-ins take their places, a D-Bus
// service with resolved's methods and its stub resolver on 127.0.0.53, and a
// resolvconf script that keeps entries as openresolv does.

#include "core/detached.h"
#include "core/errors.h"
#include "core/log.h"
#include "platform/linux/wg_config.h"
#include "platform/process_runner.h"
#include "support/devserver.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/resolved_standin.h"
#include "support/tunnel_credentials.h"
#include "tunneld/engine/linux_tunnel_control.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUdpSocket>

#include <memory>


using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");
const QString kClientAddressV6 = QStringLiteral("fd00:201:1::2");
const QString kLocalResolverV6 = QStringLiteral("fd00:201:1::1");
// What each resolver answers for every name.
const QString kLocalAnswer = QStringLiteral("192.0.2.1");
const QString kTunnelAnswer = QStringLiteral("192.0.2.2");
constexpr qint64 kTransferBytes = 4 * 1024 * 1024;

QString escaped(QString text) {
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QString unescaped(const QString &text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) {
            plain += text.at(i + 1) == QLatin1Char('n') ? QLatin1Char('\n') : text.at(i + 1);
            ++i;
        } else {
            plain += text.at(i);
        }
    }
    return plain;
}

// A DNS answer to `query` from a resolver that knows every name as
// `address` (A questions; others get an empty answer). No value for what
// is not a query.
std::optional<QByteArray> answerTo(const QByteArray &query, const QHostAddress &address) {
    if (query.size() < 12 || (quint8(query[2]) & 0x80))
        return std::nullopt;
    qsizetype end = 12;
    while (end < query.size() && query[end] != 0)
        end += quint8(query[end]) + 1;
    end += 5; // the name's end, type and class
    if (end > query.size())
        return std::nullopt;
    const bool a = quint8(query[end - 3]) == 1 && query[end - 4] == 0;
    QByteArray reply = query.left(end);
    reply[2] = char(0x81 | (query[2] & 0x01)); // an answer, recursion as asked
    reply[3] = char(0x80);
    reply[4] = 0;
    reply[5] = 1;
    reply[6] = 0;
    reply[7] = a ? 1 : 0;
    for (int i = 8; i < 12; ++i)
        reply[i] = 0;
    if (a) {
        const quint32 value = address.toIPv4Address();
        const char record[] = {char(0xc0), 12, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4};
        reply.append(record, sizeof record);
        const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        reply.append(bytes, 4);
    }
    return reply;
}

// A resolver that answers every name with one address, on each of the
// addresses given (port 53), and says "query" for each query it answers.
int dnsResponder(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QHostAddress answer(QString::fromLatin1(argv[2]));
    QTextStream out(stdout);
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
    for (int i = 3; i < argc; ++i) {
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(QHostAddress(QString::fromLatin1(argv[i])), 53)) {
            out << "cannot listen on " << argv[i] << ": " << socket->errorString() << Qt::endl;
            return 1;
        }
        QUdpSocket *raw = socket.get();
        QObject::connect(raw, &QUdpSocket::readyRead, raw, [raw, answer, &out] {
            while (raw->hasPendingDatagrams()) {
                QHostAddress from;
                quint16 port = 0;
                QByteArray query(int(raw->pendingDatagramSize()), '\0');
                raw->readDatagram(query.data(), query.size(), &from, &port);
                if (const auto reply = answerTo(query, answer)) {
                    out << "query" << Qt::endl;
                    raw->writeDatagram(*reply, from, port);
                }
            }
        });
        sockets.push_back(std::move(socket));
    }
    out << "ready" << Qt::endl;
    return app.exec();
}

// One end of a transfer through the tunnel: `serve` listens, `connect`
// connects; `give` writes the bytes and closes, `take` reads to the end
// and says how many arrived.
int tcpEnd(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bool serve = qstrcmp(argv[1], "--tcp-serve") == 0;
    const QHostAddress address(QString::fromLatin1(argv[2]));
    const quint16 port = quint16(QByteArray(argv[3]).toUInt());
    const bool give = qstrcmp(argv[4], "give") == 0;
    std::unique_ptr<QTcpSocket> socket;
    QTcpServer server;
    if (serve) {
        if (!server.listen(address, port))
            return 1;
        out << "ready" << Qt::endl;
        if (!server.waitForNewConnection(120000))
            return 1;
        socket.reset(server.nextPendingConnection());
    } else {
        socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(address, port);
        if (!socket->waitForConnected(30000))
            return 1;
    }
    QElapsedTimer limit;
    limit.start();
    qint64 moved = 0;
    if (give) {
        const QByteArray chunk(64 * 1024, 'x');
        while (moved < kTransferBytes && limit.elapsed() < 120000) {
            moved += socket->write(chunk.left(int(qMin<qint64>(chunk.size(), kTransferBytes - moved))));
            while (socket->bytesToWrite() > 256 * 1024 && limit.elapsed() < 120000)
                socket->waitForBytesWritten(1000);
        }
        while (socket->bytesToWrite() > 0 && limit.elapsed() < 120000)
            socket->waitForBytesWritten(1000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(120000);
    } else {
        while (socket->state() == QAbstractSocket::ConnectedState && limit.elapsed() < 120000) {
            socket->waitForReadyRead(1000);
            moved += socket->readAll().size();
        }
        moved += socket->readAll().size();
    }
    out << "moved " << moved << Qt::endl;
    return 0;
}

// The tunnel inside the test's mount namespace (see main): commands on
// standard input, one a line; each answer a line beginning with "> ". The
// tunnel's log lines come out as they are.
class TunnelChild : public QObject {
public:
    explicit TunnelChild(QString interfaceName) {
        LinuxTunnelOptions options;
        options.interfaceName = std::move(interfaceName);
        control_ = std::make_unique<LinuxTunnelControl>(runner_, options);
        control_->subscribe(this, [this](TunnelStage stage) { connected_ = connected_ || stage == TunnelStage::connected; });
        input_.open(stdin, QIODevice::ReadOnly);
        connect(&notifier_, &QSocketNotifier::activated, this, [this] {
            const QByteArray line = input_.readLine(1 << 16);
            if (line.isEmpty()) {
                QCoreApplication::quit();
                return;
            }
            startDetached(handle(QString::fromUtf8(line).trimmed()), "a command to the tunnel");
        });
    }

private:
    void say(const QString &line) {
        QTextStream out(stdout);
        out << "> " << line << Qt::endl;
    }

    QCoro::Task<> handle(QString line) {
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        try {
            if (command == QLatin1String("start")) {
                // "start <kill switch 0/1> <local network 0/1> <MTU> <configuration>"
                TunnelPolicy policy;
                policy.allowLocalNetwork = rest.section(QLatin1Char(' '), 1, 1) == QLatin1String("1");
                policy.mtu = rest.section(QLatin1Char(' '), 2, 2).toUInt();
                connected_ = false;
                co_await control_->activate(parseWgConfig(unescaped(rest.section(QLatin1Char(' '), 3))),
                                            rest.section(QLatin1Char(' '), 0, 0) == QLatin1String("1"), policy);
                for (int i = 0; i < 2000 && !connected_; ++i)
                    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
                say(connected_ ? QStringLiteral("connected") : QStringLiteral("not connected"));
            } else if (command == QLatin1String("resolve")) {
                QProcess lookUp;
                lookUp.start(QStringLiteral("getent"), {QStringLiteral("ahostsv4"), rest});
                co_await qCoro(lookUp).waitForFinished(30000);
                const QString first = QString::fromLatin1(lookUp.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).trimmed();
                say(QStringLiteral("resolved ") + (first.isEmpty() ? QStringLiteral("nothing") : first));
            } else if (command == QLatin1String("rewrite")) {
                // As NetworkManager writes it: a new file renamed over the old one.
                QProcess writer;
                QStringList command{QStringLiteral("sh"), QStringLiteral("-c"),
                                    QStringLiteral("printf '%s' \"$1\" > /etc/.resolv.conf.nm && mv -f /etc/.resolv.conf.nm /etc/resolv.conf"),
                                    QStringLiteral("sh"), unescaped(rest)};
                // In the sandbox's case the rewriter runs outside it.
                if (const QString outside = qEnvironmentVariable("OUTSIDE"); !outside.isEmpty())
                    command = QStringList{QStringLiteral("-t"), outside, QStringLiteral("-m")} + command;
                writer.start(qEnvironmentVariableIsSet("OUTSIDE") ? QStringLiteral("nsenter") : command.takeFirst(), command);
                co_await qCoro(writer).waitForFinished(30000);
                say(QStringLiteral("rewritten"));
            } else if (command == QLatin1String("show")) {
                QFile file(QStringLiteral("/etc/resolv.conf"));
                file.open(QIODevice::ReadOnly);
                say(QStringLiteral("file ") + escaped(QString::fromUtf8(file.readAll())));
            } else if (command == QLatin1String("stop")) {
                co_await control_->stop();
                say(QStringLiteral("stopped"));
            }
        } catch (const std::exception &error) {
            say(QStringLiteral("failed ") + errorText(error));
        }
    }

    QtProcessRunner runner_;
    std::unique_ptr<LinuxTunnelControl> control_;
    bool connected_ = false;
    QFile input_;
    QSocketNotifier notifier_{0, QSocketNotifier::Read};
};

int tunnelChild(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    TunnelChild child(QString::fromLocal8Bit(argv[2]));
    return app.exec();
}

// An openresolv-like resolvconf: an entry per interface under
// /run/resolvconf, "-x" makes one the only one, and /etc/resolv.conf is
// made from the entries.
const char kResolvconf[] = R"sh(#!/bin/sh
set -e
dir=/run/resolvconf
mkdir -p "$dir/interface" "$dir/exclusive"
case "$1" in
  -a) name="$2"; cat > "$dir/interface/$name"; rm -f "$dir/exclusive/$name"
      for option in "$@"; do if [ "$option" = -x ]; then : > "$dir/exclusive/$name"; fi; done ;;
  -d) rm -f "$dir/interface/$2" "$dir/exclusive/$2" ;;
  *) exit 2 ;;
esac
if [ -n "$(ls "$dir/exclusive")" ]; then set -- $(ls "$dir/exclusive"); else set -- $(ls "$dir/interface"); fi
: > "$dir/resolv.conf"
for name in "$@"; do cat "$dir/interface/$name" >> "$dir/resolv.conf"; done
cat "$dir/resolv.conf" > /etc/resolv.conf
)sh";

// The test's mount namespace for the tunnel, then the tunnel's copy of
// this program in it.
const char kMountNamespace[] = R"sh(set -e
mount -t tmpfs -o mode=0755 tmpfs /run
mount -t tmpfs tmpfs "$LAYER"
mkdir "$LAYER/upper" "$LAYER/work"
mount -t overlay overlay -o "lowerdir=/etc,upperdir=$LAYER/upper,workdir=$LAYER/work" /etc
rm -f /etc/resolv.conf
printf '%s' "$RESOLV_CONF" > /etc/resolv.conf
if [ -n "$RESOLVCONF_ENTRY" ]; then
  mkdir -p /run/resolvconf/interface
  printf '%s' "$RESOLVCONF_ENTRY" > /run/resolvconf/interface/eth0
fi
if [ -n "$SANDBOXED" ]; then
  # As the service's unit has it: /etc read-only but for the resolver file,
  # which other programs (here the rewriter, outside) replace by renaming.
  sleep 120 &
  export OUTSIDE=$!
  exec unshare -m --propagation private sh -c 'mount --bind /etc/resolv.conf /etc/resolv.conf && mount -o remount,bind,ro /etc &&
    exec env PATH="$CHILD_PATH" DBUS_SYSTEM_BUS_ADDRESS="$BUS" "$@"' sh "$@"
fi
exec env PATH="$CHILD_PATH" DBUS_SYSTEM_BUS_ADDRESS="$BUS" "$@"
)sh";

// A child process of the test whose output lines are read as they come.
class Child {
public:
    Child() { process.setProcessChannelMode(QProcess::MergedChannels); }
    ~Child() {
        process.kill();
        process.waitForFinished(5000);
    }

    // Waits until a line begins with `beginning`; that line, or empty.
    QString await(const QString &beginning, int limitMs = 60000) {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const qsizetype newline = said.indexOf(QLatin1Char('\n'), read);
            if (newline >= 0) {
                const QString line = said.mid(read, newline - read);
                read = newline + 1;
                if (line.startsWith(beginning))
                    return line;
                continue;
            }
            if (waited.elapsed() > limitMs || process.state() == QProcess::NotRunning)
                return QString();
            process.waitForReadyRead(100);
            said += QString::fromUtf8(process.readAll());
        }
    }
    // Sends a command and waits for its answer ("> ..."), without the "> ".
    QString ask(const QString &command, int limitMs = 60000) {
        process.write(command.toUtf8() + '\n');
        return await(QStringLiteral("> "), limitMs).mid(2);
    }
    // Whether the output so far holds `text`.
    bool saw(const QString &text) {
        process.waitForReadyRead(50);
        said += QString::fromUtf8(process.readAll());
        return said.contains(text);
    }
    // How many lines so far are exactly `line`.
    int count(const QString &line) {
        process.waitForReadyRead(50);
        said += QString::fromUtf8(process.readAll());
        return int(said.split(QLatin1Char('\n')).count(line));
    }

    QProcess process;
    QString said;
    qsizetype read = 0;
};

} // namespace

class TestTunnelDns : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<Child> localResolver_;
    std::unique_ptr<Child> tunnelResolver_;
    const QString tunnel_ = QStringLiteral("cvn") + QString::number(QCoreApplication::applicationPid());
    const QString serverTunnel_ = QStringLiteral("cvm") + QString::number(QCoreApplication::applicationPid());

    QStringList inNamespace(const QString &ns, const QStringList &arguments) const {
        return QStringList{QStringLiteral("netns"), QStringLiteral("exec"), ns, QCoreApplication::applicationFilePath()} + arguments;
    }

    // The tunnel's copy of this program in a mount namespace of its own
    // whose resolver file says `resolvConf`.
    bool startTunnelChild(Child &child, QTemporaryDir &dir, const QString &resolvConf, const QString &mechanism, QString *error,
                          bool sandboxed = false) {
        QString path = QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (mechanism == QLatin1String("resolvconf")) {
            QDir(dir.path()).mkdir(QStringLiteral("bin"));
            QFile script(dir.filePath(QStringLiteral("bin/resolvconf")));
            if (!script.open(QIODevice::WriteOnly))
                return false;
            script.write(kResolvconf);
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            path.prepend(dir.filePath(QStringLiteral("bin")) + QLatin1Char(':'));
            environment.insert(QStringLiteral("RESOLVCONF_ENTRY"), resolvConf);
        }
        QDir(dir.path()).mkdir(QStringLiteral("layer"));
        environment.insert(QStringLiteral("LAYER"), dir.filePath(QStringLiteral("layer")));
        environment.insert(QStringLiteral("RESOLV_CONF"), resolvConf);
        environment.insert(QStringLiteral("CHILD_PATH"), path);
        if (sandboxed)
            environment.insert(QStringLiteral("SANDBOXED"), QStringLiteral("1"));
        // Without the resolved row's bus, one where nobody answers: never the machine's.
        environment.insert(QStringLiteral("BUS"), QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus")));
        child.process.setProcessEnvironment(environment);
        child.process.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), lab_->client, QStringLiteral("unshare"),
                                                   QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                                   QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kMountNamespace),
                                                   QStringLiteral("sh"), QCoreApplication::applicationFilePath(), QStringLiteral("--tunnel"),
                                                   tunnel_});
        if (!child.process.waitForStarted()) {
            *error = child.process.errorString();
            return false;
        }
        return true;
    }

    QString configuration(bool killSwitch) const {
        const QJsonObject credentials = issueTunnelCredentials(*server_, lab_->server);
        return escaped(tunnelConfigurationFor(credentials, killSwitch ? QStringLiteral("yes") : QStringLiteral("no")));
    }

    void removeLeftovers() const {
        lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("delete"), QStringLiteral("dev"), tunnel_});
        lab_->exec(lab_->client, {QStringLiteral("nft"), QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"), QStringLiteral("corvanta")});
        // The tunnel's routes that outlive its link (its journal went with the mount namespace).
        lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("-6"), QStringLiteral("route"), QStringLiteral("flush"), QStringLiteral("table"),
                                  QStringLiteral("51820")});
        NetnsLab::endWireguardGo(tunnel_);
    }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        lab_ = std::make_unique<NetnsLab>();
        lab_->adoptInterface(tunnel_);
        lab_->adoptInterface(serverTunnel_);
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));
        // IPv6 between the client and its gateway, for a local resolver that
        // is reached over IPv6 alone.
        const QString routerSide = lab_->interfaceNamed(lab_->router, QStringLiteral("cvb"));
        QVERIFY(lab_->execLines(lab_->client, {QStringLiteral("ip address add %1/64 dev %2 nodad").arg(kClientAddressV6, lab_->clientLink)}));
        QVERIFY(lab_->execLines(lab_->router, {QStringLiteral("ip address add %1/64 dev %2 nodad").arg(kLocalResolverV6, routerSide)}));
        QVERIFY(lab_->execLines(lab_->client, {QStringLiteral("ip -6 route add default via %1").arg(kLocalResolverV6)}));
        server_ = std::make_unique<DevServer>();
        QVERIFY(server_->start(labWireGuardServer(*lab_, serverTunnel_, kServerTunnelAddress, false)));

        localResolver_ = std::make_unique<Child>();
        localResolver_->process.start(QStringLiteral("ip"), inNamespace(lab_->router, {QStringLiteral("--dns-responder"), kLocalAnswer,
                                                                                        NetnsLab::kClientGateway, kLocalResolverV6}));
        QVERIFY2(!localResolver_->await(QStringLiteral("ready"), 10000).isEmpty(), qPrintable(localResolver_->said));
        tunnelResolver_ = std::make_unique<Child>();
        tunnelResolver_->process.start(QStringLiteral("ip"),
                                       inNamespace(lab_->server, {QStringLiteral("--dns-responder"), kTunnelAnswer, kServerTunnelAddress}));
        QVERIFY2(!tunnelResolver_->await(QStringLiteral("ready"), 10000).isEmpty(), qPrintable(tunnelResolver_->said));
    }

    void cleanupTestCase() {
        localResolver_.reset();
        tunnelResolver_.reset();
        if (server_)
            server_->stop();
        server_.reset();
        lab_.reset();
    }

    // While connected every look-up is answered through the tunnel and not
    // one reaches the local resolver, whichever program owns the machine's
    // DNS, with the kill switch on or off and with the local network
    // allowed or not; after the end the machine's DNS is as it was.
    void queriesGoThroughTheTunnel_data() {
        QTest::addColumn<QString>("mechanism");
        QTest::addColumn<QString>("localResolver");
        QTest::addColumn<bool>("killSwitch");
        QTest::addColumn<bool>("localNetwork");
        const QStringList mechanisms{QStringLiteral("resolved"), QStringLiteral("resolvconf"), QStringLiteral("networkmanager"),
                                     QStringLiteral("static")};
        for (const QString &mechanism : mechanisms) {
            for (const bool killSwitch : {true, false}) {
                for (const bool local : {false, true}) {
                    const QString name = mechanism + (killSwitch ? QStringLiteral(", kill switch") : QStringLiteral(", no kill switch"))
                                         + (local ? QStringLiteral(", local network") : QString());
                    QTest::newRow(qPrintable(name)) << mechanism << NetnsLab::kClientGateway << killSwitch << local;
                }
            }
        }
        // A machine whose only resolver is reached over IPv6 (a router's
        // advertisement).
        for (const bool killSwitch : {true, false})
            QTest::newRow(killSwitch ? "static, IPv6 resolver, kill switch" : "static, IPv6 resolver, no kill switch")
                << QStringLiteral("static") << kLocalResolverV6 << killSwitch << false;
        QTest::newRow("networkmanager, IPv6 resolver, kill switch") << QStringLiteral("networkmanager") << kLocalResolverV6 << true << false;
        // Under the unit's sandbox the service may write the file, but not
        // the one NetworkManager renames over it: the firewall table
        // redirects the queries from then on.
        for (const bool killSwitch : {true, false})
            QTest::newRow(killSwitch ? "networkmanager, sandboxed, kill switch" : "networkmanager, sandboxed, no kill switch")
                << QStringLiteral("sandboxed networkmanager") << NetnsLab::kClientGateway << killSwitch << false;
    }
    void queriesGoThroughTheTunnel() {
        QFETCH(QString, mechanism);
        QFETCH(QString, localResolver);
        QFETCH(bool, killSwitch);
        QFETCH(bool, localNetwork);
        if (mechanism != QLatin1String("resolvconf") && !QStandardPaths::findExecutable(QStringLiteral("resolvconf")).isEmpty())
            QSKIP("resolvconf is installed on this machine");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto leftovers = qScopeGuard([&] { removeLeftovers(); });

        const bool resolved = mechanism == QLatin1String("resolved");
        const QString machineDns = QStringLiteral("nameserver ") + (resolved ? QStringLiteral("127.0.0.53") : localResolver) + QLatin1Char('\n');
        Child bus;
        Child standIn;
        if (resolved) {
            const QString address = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus"));
            QFile config(dir.filePath(QStringLiteral("bus.conf")));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write(openSystemBusConfig(address));
            config.close();
            bus.process.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config.fileName()});
            QVERIFY(bus.process.waitForStarted());
            QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("bus"))));
            standIn.process.start(QStringLiteral("ip"), inNamespace(lab_->client, {QStringLiteral("--resolved-standin"), address,
                                                                               dir.filePath(QStringLiteral("resolved-calls")), localResolver}));
            QVERIFY2(!standIn.await(QStringLiteral("ready"), 10000).isEmpty(), qPrintable(standIn.said));
        }

        Child tunnel;
        QString error;
        const bool sandboxed = mechanism.startsWith(QLatin1String("sandboxed "));
        if (sandboxed)
            mechanism = mechanism.mid(10);
        QVERIFY2(startTunnelChild(tunnel, dir, machineDns, mechanism, &error, sandboxed), qPrintable(error));
        // Before the tunnel, the machine's resolver answers.
        QCOMPARE(tunnel.ask(QStringLiteral("resolve before.example")), QStringLiteral("resolved ") + kLocalAnswer);

        const int localBefore = localResolver_->count(QStringLiteral("query"));
        const int tunnelBefore = tunnelResolver_->count(QStringLiteral("query"));
        const QString started = tunnel.ask(QStringLiteral("start %1 %2 0 %3").arg(int(killSwitch)).arg(int(localNetwork)).arg(configuration(killSwitch)));
        QVERIFY2(started == QLatin1String("connected"), qPrintable(tunnel.said));
        const QString chosen = mechanism == QLatin1String("resolved")     ? QStringLiteral("systemd-resolved")
                               : mechanism == QLatin1String("resolvconf") ? QStringLiteral("resolvconf")
                                                                          : QStringLiteral("/etc/resolv.conf");
        QVERIFY2(tunnel.said.contains(QStringLiteral("\nDNS of the tunnel through ") + chosen + QLatin1Char('\n')), qPrintable(tunnel.said));

        QString machineAfter = machineDns;
        if (mechanism == QLatin1String("networkmanager")) {
            // NetworkManager writes its own settings again (a lease renewed):
            // the tunnel's servers come back, and NetworkManager's text is
            // the one the end restores.
            machineAfter = QStringLiteral("# Generated by NetworkManager\n") + machineDns;
            QVERIFY2(tunnel.ask(QStringLiteral("rewrite ") + escaped(machineAfter)) == QLatin1String("rewritten"), qPrintable(tunnel.said));
            if (sandboxed) {
                QTRY_VERIFY2_WITH_TIMEOUT(tunnel.saw(QStringLiteral("\nThe tunnel's DNS servers cannot be written to /etc/resolv.conf again")),
                                          qPrintable(tunnel.said), 10000);
                // From here on the table redirects the queries; under the
                // kill switch they pass its filter chain as well.
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(tunnel.ask(QStringLiteral("show")).contains(QStringLiteral("nameserver ") + kServerTunnelAddress), 10000);
            }
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tunnel.ask(QStringLiteral("resolve name%1.example").arg(i)), QStringLiteral("resolved ") + kTunnelAnswer);
        const int local = localResolver_->count(QStringLiteral("query")) - localBefore;
        const int throughTunnel = tunnelResolver_->count(QStringLiteral("query")) - tunnelBefore;
        qInfo("%s: %d queries through the tunnel, %d to the local resolver", QTest::currentDataTag(), throughTunnel, local);
        QCOMPARE(local, 0);
        QVERIFY(throughTunnel >= 3);

        QCOMPARE(tunnel.ask(QStringLiteral("stop")), QStringLiteral("stopped"));
        if (!resolved && mechanism != QLatin1String("resolvconf"))
            QCOMPARE(unescaped(tunnel.ask(QStringLiteral("show")).mid(5)), machineAfter);
        QCOMPARE(tunnel.ask(QStringLiteral("resolve after.example")), QStringLiteral("resolved ") + kLocalAnswer);
    }

    // The server's link takes 1280 bytes and drops larger packets without a
    // word (nor does any "fragmentation needed" come back): the probe lowers
    // the MTU chosen from the route, or the MTU is fixed to fit, and 4 MB go
    // up and down.
    void blackHoleOnTheFarLink_data() {
        QTest::addColumn<int>("fixedMtu");
        QTest::newRow("probed") << 0;
        QTest::newRow("fixed") << 1200;
    }
    void blackHoleOnTheFarLink() {
        QFETCH(int, fixedMtu);
        if (!QStandardPaths::findExecutable(QStringLiteral("resolvconf")).isEmpty())
            QSKIP("resolvconf is installed on this machine");
        const QString serverLink = lab_->interfaceNamed(lab_->server, QStringLiteral("cve"));
        QVERIFY(lab_->execLines(lab_->server, {QStringLiteral("ip link set dev %1 mtu 1280").arg(serverLink)}));
        auto restore = qScopeGuard([&] {
            lab_->execLines(lab_->server, {QStringLiteral("ip link set dev %1 mtu 1500").arg(serverLink)});
            lab_->exec(lab_->router, {QStringLiteral("nft"), QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"),
                                      QStringLiteral("blackhole")});
            removeLeftovers();
        });
        QVERIFY(lab_->loadRuleset(lab_->router, QStringLiteral("table inet blackhole {\n chain forward {\n  type filter hook forward priority 0;\n"
                                                               "  icmp type destination-unreachable icmp code frag-needed drop\n"
                                                               "  icmpv6 type packet-too-big drop\n }\n}\n")));
        // Echo requests from root's group, as Debian's systemd allows them.
        lab_->exec(lab_->client, {QStringLiteral("sysctl"), QStringLiteral("-q"), QStringLiteral("-w"), QStringLiteral("net.ipv4.ping_group_range=0 2147483647")});

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Child tunnel;
        QString error;
        QVERIFY2(startTunnelChild(tunnel, dir, QStringLiteral("nameserver ") + NetnsLab::kClientGateway + QLatin1Char('\n'), QStringLiteral("static"), &error),
                 qPrintable(error));
        QVERIFY2(tunnel.ask(QStringLiteral("start 1 0 %1 ").arg(fixedMtu) + configuration(true)) == QLatin1String("connected"),
                 qPrintable(tunnel.said));
        int mtu = fixedMtu;
        if (fixedMtu == 0) {
            QVERIFY2(tunnel.said.contains(QStringLiteral("The tunnel's MTU is 1440: the way to the endpoint takes 1500 bytes, less 60 for WireGuard over IPv4\n")),
                     qPrintable(tunnel.said));
            const QString lowered = tunnel.await(QStringLiteral("The tunnel's MTU is lowered to "), 60000);
            QVERIFY2(!lowered.isEmpty(), qPrintable(tunnel.said));
            mtu = lowered.section(QLatin1Char(' '), 6, 6).section(QLatin1Char(':'), 0, 0).toInt();
            // Packets of the MTU and WireGuard's 60 bytes fit the far link.
            QVERIFY2(mtu >= 1200 && mtu <= 1220, qPrintable(lowered));
            // Too small for IPv6: the link lost its IPv6 routes, and IPv6
            // is refused rather than sent out past the tunnel.
            const ToolResult way = lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("-6"), QStringLiteral("route"), QStringLiteral("get"),
                                                             QStringLiteral("2001:db8::1")});
            QVERIFY2(!way.ok(), qPrintable(way.standardOutput));
            const QString table = lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("-6"), QStringLiteral("route"), QStringLiteral("show"),
                                                            QStringLiteral("table"), QStringLiteral("51820")})
                                      .standardOutput;
            QVERIFY2(table.contains(QStringLiteral("unreachable default")) && !table.contains(QStringLiteral("dev ") + tunnel_), qPrintable(table));
        } else {
            QVERIFY2(tunnel.said.contains(QStringLiteral("The tunnel's MTU is %1, as set\n").arg(fixedMtu)), qPrintable(tunnel.said));
        }
        QCOMPARE(lab_->exec(lab_->client, {QStringLiteral("cat"), QStringLiteral("/sys/class/net/") + tunnel_ + QStringLiteral("/mtu")})
                     .standardOutput.trimmed()
                     .toInt(),
                 mtu);

        const auto transfer = [&](const QString &direction, quint16 port) -> std::pair<qint64, qint64> {
            const bool upload = direction == QLatin1String("upload");
            Child far;
            far.process.start(QStringLiteral("ip"), inNamespace(lab_->server, {QStringLiteral("--tcp-serve"), kServerTunnelAddress, QString::number(port),
                                                                                upload ? QStringLiteral("take") : QStringLiteral("give")}));
            if (far.await(QStringLiteral("ready"), 10000).isEmpty())
                return {-1, -1};
            Child near;
            QElapsedTimer took;
            took.start();
            near.process.start(QStringLiteral("ip"), inNamespace(lab_->client, {QStringLiteral("--tcp-connect"), kServerTunnelAddress, QString::number(port),
                                                                                 upload ? QStringLiteral("give") : QStringLiteral("take")}));
            Child &receiver = upload ? far : near;
            const qint64 moved = receiver.await(QStringLiteral("moved "), 120000).mid(6).toLongLong();
            return {moved, took.elapsed()};
        };
        const auto [uploaded, uploadMs] = transfer(QStringLiteral("upload"), 5001);
        const auto [downloaded, downloadMs] = transfer(QStringLiteral("download"), 5002);
        qInfo("black hole at 1280 bytes, MTU %s %d: 4 MB upload %lld ms, 4 MB download %lld ms", fixedMtu == 0 ? "probed" : "fixed", mtu,
              uploadMs, downloadMs);
        QCOMPARE(uploaded, kTransferBytes);
        QCOMPARE(downloaded, kTransferBytes);
        QCOMPARE(tunnel.ask(QStringLiteral("stop")), QStringLiteral("stopped"));
    }
};

int main(int argc, char **argv) {
    if (argc >= 4 && qstrcmp(argv[1], "--dns-responder") == 0)
        return dnsResponder(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--resolved-standin") == 0)
        return runResolvedStandIn(argc, argv);
    if (argc == 5 && (qstrcmp(argv[1], "--tcp-serve") == 0 || qstrcmp(argv[1], "--tcp-connect") == 0))
        return tcpEnd(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--tunnel") == 0)
        return tunnelChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestTunnelDns test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tunnel_dns.moc"
