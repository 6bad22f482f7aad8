// Apps that bypass the VPN, with real parts: the tunnel service on a system
// bus of the test's own (activated by the bus in the lab's client namespace,
// with the real polkitd), a real WireGuard tunnel to the development
// backend's server, and a real cgroup v2 folder of the test's own under the
// machine's cgroup2 mount, which the service keeps its group in. Users'
// programs ask over the bus to be moved aside, as the client's launcher does,
// then run curl; the far end's echo service tells which way they came.
#include "core/errors.h"
#include "platform/linux/dbus_app_bypass.h"
#include "platform/linux/dbus_tunnel_control.h"
#include "platform/linux/tunnel_service_bus.h"
#include "platform/linux/wg_config.h"
#include "support/devserver.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/private_system_bus.h"
#include "support/service_caller.h"
#include "support/tunnel_credentials.h"
#include "tunneld/engine/bypass_group.h"

#include <QCoroTask>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QScopeGuard>
#include <QTextStream>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");
const QString kFailed = QStringLiteral("error ") + tunnel_service::kFailedError + QLatin1Char(' ');
// The resolver of the client's own network: its gateway.
const QString kLocalResolver = NetnsLab::kClientGateway;
constexpr uint kMember = PrivateSystemBus::kMemberUid;

bool waitUntil(const std::function<bool()> &done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

int pidfdOpen(pid_t pid) {
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

// ExcludeProcess with `fd`: "reply", or "error NAME MESSAGE".
QString exclude(int fd) {
    QDBusMessage call = QDBusMessage::createMethodCall(tunnel_service::kBusName, tunnel_service::kObjectPath, tunnel_service::kInterface,
                                                       tunnel_service::kExcludeProcess);
    call << QVariant::fromValue(QDBusUnixFileDescriptor(fd));
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, tunnel_service::kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return QStringLiteral("error ") + reply.errorName() + QLatin1Char(' ') + reply.errorMessage();
    return QStringLiteral("reply");
}

// A child that waits to be ended; its id.
pid_t idleChild() {
    const pid_t child = ::fork();
    if (child == 0) {
        for (;;)
            ::pause();
    }
    return child;
}

// A user's program (see main): one command, its outcome as lines.
//   run CMD ARGS…   has itself moved aside, then runs the command
//   pid PID         asks for that process
//   ended reaped    asks for a child that has ended and was reaped
//   ended zombie    the same, not reaped yet
//   file            asks with a descriptor of /dev/null
//   many N          asks for N children of its own, one after the other
//   list            ExcludedProcesses: "process PID NAME" lines
//   call METHOD     the bare call (Activate's settings as JSON on standard
//                   input); nothing, or "error NAME MESSAGE"
//   dns ADDRESS [aside]  a DNS query to ADDRESS port 53, moved aside first
//   launch CMD ARGS…  starts the command as the window does, through the
//                   client's launcher: "launched", or "error REASON"
int clientRole(int argc, char **argv) {
    const QString command = QString::fromLocal8Bit(argv[2]);
    // Children before any thread.
    QList<pid_t> children;
    if (command == QLatin1String("many")) {
        for (int i = 0; i < QByteArray(argv[3]).toInt(); ++i)
            children << idleChild();
    }
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const auto endChildren = qScopeGuard([&children] {
        for (const pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    });
    if (command == QLatin1String("run") || (command == QLatin1String("dns") && argc > 4)) {
        const int self = pidfdOpen(::getpid());
        const QString outcome = exclude(self);
        ::close(self);
        if (outcome != QLatin1String("reply")) {
            out << outcome << Qt::endl;
            return 3;
        }
        out << "excluded" << Qt::endl;
        if (command == QLatin1String("run")) {
            out.flush();
            ::execvp(argv[3], argv + 3);
            return 127;
        }
    }
    if (command == QLatin1String("dns")) {
        // A query of the right shape is not needed: the listener counts what arrives.
        QUdpSocket socket;
        socket.writeDatagram(QByteArray("\x12\x34\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01", 17),
                             QHostAddress(QString::fromLocal8Bit(argv[3])), 53);
        socket.waitForBytesWritten(1000);
        out << "sent" << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("launch")) {
        QStringList launched;
        for (int i = 3; i < argc; ++i)
            launched << QString::fromLocal8Bit(argv[i]);
        DbusAppBypass bypass(QDBusConnection::systemBus(), QStringLiteral(CORVANTA_CLIENT_BIN));
        const auto started = [&]() -> QCoro::Task<QString> {
            try {
                co_await bypass.launch(launched);
            } catch (const std::exception &e) {
                co_return QStringLiteral("error ") + errorText(e);
            }
            co_return QStringLiteral("launched");
        };
        out << QCoro::waitFor(started()) << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("call")) {
        const QString method = QString::fromLocal8Bit(argv[3]);
        QDBusMessage message =
            QDBusMessage::createMethodCall(tunnel_service::kBusName, tunnel_service::kObjectPath, tunnel_service::kInterface, method);
        if (method == tunnel_service::kActivate) {
            QFile input;
            input.open(stdin, QIODevice::ReadOnly);
            message << settingsFromJson(input.readAll());
        }
        const QDBusMessage reply = QDBusConnection::systemBus().call(message, QDBus::Block, tunnel_service::kCallTimeoutMs);
        if (reply.type() == QDBusMessage::ErrorMessage)
            out << "error " << reply.errorName() << ' ' << reply.errorMessage() << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("pid")) {
        const int fd = pidfdOpen(pid_t(QByteArray(argv[3]).toInt()));
        out << exclude(fd) << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("ended")) {
        const pid_t child = idleChild();
        const int fd = pidfdOpen(child);
        ::kill(child, SIGKILL);
        pollfd ended{fd, POLLIN, 0};
        ::poll(&ended, 1, 5000);
        if (qstrcmp(argv[3], "reaped") == 0)
            ::waitpid(child, nullptr, 0);
        out << exclude(fd) << Qt::endl;
        ::waitpid(child, nullptr, 0);
        return 0;
    }
    if (command == QLatin1String("file")) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        out << exclude(fd) << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("many")) {
        for (const pid_t child : children) {
            const int fd = pidfdOpen(child);
            out << exclude(fd) << Qt::endl;
            ::close(fd);
        }
    }
    if (command == QLatin1String("many") || command == QLatin1String("list")) {
        const QDBusMessage reply = QDBusConnection::systemBus().call(QDBusMessage::createMethodCall(
            tunnel_service::kBusName, tunnel_service::kObjectPath, tunnel_service::kInterface, tunnel_service::kExcludedProcesses));
        if (reply.type() == QDBusMessage::ErrorMessage) {
            out << "error " << reply.errorName() << ' ' << reply.errorMessage() << Qt::endl;
            return 3;
        }
        const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            uint pid = 0;
            QString name;
            list.beginStructure();
            list >> pid >> name;
            list.endStructure();
            out << "process " << pid << ' ' << name << Qt::endl;
        }
        list.endArray();
        return 0;
    }
    return 0;
}

QString cgroupOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cgroup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("0::"))
            return QString::fromUtf8(line.mid(3));
    return QString();
}

// Moves every process below `folder` to the hierarchy's root at `mount`,
// then removes the folders from the bottom up.
void removeCgroup(const QString &mount, const QString &folder) {
    if (!QFileInfo(folder).isDir())
        return;
    for (const QString &child : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        removeCgroup(mount, folder + QLatin1Char('/') + child);
    QFile procs(folder + QStringLiteral("/cgroup.procs"));
    if (procs.open(QIODevice::ReadOnly)) {
        for (const QByteArray &pid : procs.readAll().split('\n')) {
            QFile root(mount + QStringLiteral("/cgroup.procs"));
            if (!pid.isEmpty() && root.open(QIODevice::WriteOnly))
                root.write(pid);
        }
    }
    QDir().rmdir(folder);
}

} // namespace

class TestBypassVpn : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<PrivateSystemBus> bus_;
    QTemporaryDir runtime_;
    QString configuration_;
    QString mount_;
    // The test's own cgroup, which the service keeps its group in.
    QString cgroup_;
    const QString tunnel_ = QStringLiteral("cvb") + QString::number(QCoreApplication::applicationPid());
    const QString serverTunnel_ = QStringLiteral("cvy") + QString::number(QCoreApplication::applicationPid());

    QStringList asUser(uint uid, const QStringList &command, const QByteArray &input = {}) const {
        const ToolResult run = runTool(asUserIn(lab_->client, uid, command), input);
        if (!run.standardError.isEmpty())
            qInfo().noquote() << "the user's program said:" << run.standardError.trimmed();
        return run.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList client(uint uid, const QStringList &command) const {
        return asUser(uid, QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--client")} + command);
    }
    // A user's program that keeps running.
    std::unique_ptr<QProcess> startAsUser(uint uid, const QStringList &command) const {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList line = asUserIn(lab_->client, uid, command);
        process->start(line.first(), line.mid(1));
        process->waitForStarted(5000);
        return process;
    }
    // curl's answer from the echo service: the address the far end saw,
    // or "" when it did not get through.
    QString echoedAddress(bool aside) const {
        const QStringList curl{QStringLiteral("curl"), QStringLiteral("-s"), QStringLiteral("-m"), QStringLiteral("5"), server_->echoUrl()};
        const QStringList lines = aside ? client(kMember, QStringList{QStringLiteral("run")} + curl) : asUser(kMember, curl);
        if (aside && lines.value(0) != QLatin1String("excluded"))
            return lines.join(QLatin1Char('\n'));
        return lines.value(aside ? 1 : 0).trimmed();
    }
    // A bare call of the member's, whose tunnel it is: "" when it was answered.
    QString call(const QString &method, const QVariantMap &changes) const {
        QVariantMap settings = DbusTunnelControl::activationSettings(parseWgConfig(configuration_), false, TunnelPolicy());
        for (auto change = changes.cbegin(); change != changes.cend(); ++change)
            settings.insert(change.key(), change.value());
        const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(settings)).toJson(QJsonDocument::Compact);
        return asUser(kMember, {QCoreApplication::applicationFilePath(), QStringLiteral("--client"), QStringLiteral("call"), method}, json)
            .join(QLatin1Char('\n'));
    }
    bool interfaceExists() const {
        return lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), tunnel_}).ok();
    }
    // The test's dbus-daemon, found by its configuration's folder.
    qint64 busDaemonPid() const {
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
            if (cmdline.open(QIODevice::ReadOnly)) {
                const QByteArray words = cmdline.readAll();
                if (words.startsWith("dbus-daemon") && words.contains(QFile::encodeName(bus_->directory())))
                    return entry.toLongLong();
            }
        }
        return 0;
    }
    QString groupFolder() const { return cgroup_ + QLatin1Char('/') + BypassGroup::kFolderName; }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        QFile mountinfo(QStringLiteral("/proc/self/mountinfo"));
        QVERIFY(mountinfo.open(QIODevice::ReadOnly));
        const auto mount = BypassGroup::cgroup2Mount(mountinfo.readAll());
        if (!mount)
            QSKIP("no cgroup v2 is mounted here: apps cannot bypass the VPN");
        mount_ = *mount;
        cgroup_ = mount_ + QStringLiteral("/corvanta-test-") + QString::number(QCoreApplication::applicationPid());
        QVERIFY2(QDir().mkdir(cgroup_), qPrintable(cgroup_));
        QVERIFY(runtime_.isValid());

        lab_ = std::make_unique<NetnsLab>();
        lab_->adoptInterface(tunnel_);
        lab_->adoptInterface(serverTunnel_);
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));
        server_ = std::make_unique<DevServer>();
        QVERIFY(server_->start(labWireGuardServer(*lab_, serverTunnel_, kServerTunnelAddress, true)));
        const QJsonObject credentials = issueTunnelCredentials(*server_, lab_->server);
        QVERIFY(!credentials.isEmpty());
        configuration_ = tunnelConfigurationFor(credentials, QStringLiteral("no"));

        bus_ = std::make_unique<PrivateSystemBus>();
        PrivateSystemBus::Options busOptions;
        busOptions.netns = lab_->client;
        busOptions.serviceArguments = QStringList{QStringLiteral("--interface"), tunnel_, QStringLiteral("--runtime-directory"),
                                                  runtime_.filePath(QStringLiteral("tunnel")), QStringLiteral("--state-directory"),
                                                  runtime_.filePath(QStringLiteral("state")), QStringLiteral("--bypass-cgroup"), cgroup_};
        QVERIFY2(bus_->start(busOptions, &error), qPrintable(error));
        // `ip netns exec` gave the bus (and the service it starts) a /sys of
        // the namespace's own, without the cgroup mounts; the hierarchy goes
        // back where the machine has it, in that mount namespace alone.
        const qint64 busPid = busDaemonPid();
        QVERIFY(busPid > 0);
        const ToolResult mounted = runTool({QStringLiteral("nsenter"), QStringLiteral("--mount=/proc/%1/ns/mnt").arg(busPid), QStringLiteral("sh"),
                                            QStringLiteral("-c"),
                                            QStringLiteral("mount -t tmpfs cgroups /sys/fs/cgroup && mkdir -p \"$0\" && mount -t cgroup2 cgroup2 \"$0\""),
                                            mount_});
        QVERIFY2(mounted.ok(), qPrintable(mounted.standardError));
    }

    void cleanupTestCase() {
        bus_.reset();
        if (server_)
            server_->stop();
        server_.reset();
        lab_.reset();
        if (!cgroup_.isEmpty())
            removeCgroup(mount_, cgroup_);
    }

    // With the tunnel up, with the kill switch, and with its block alone
    // held: a program moved aside reaches the far end through the underlay,
    // seen there from the client's own address; any other goes through the
    // tunnel, or nowhere while the block is held.
    void appAsideGoesAroundTheTunnel_data() {
        QTest::addColumn<bool>("killSwitch");
        QTest::addColumn<bool>("tunnelKilled");
        QTest::addColumn<bool>("othersThroughTheTunnel");
        QTest::newRow("connected") << false << false << true;
        QTest::newRow("connected, kill switch") << true << false << true;
        QTest::newRow("kill switch's block held") << true << true << false;
    }
    void appAsideGoesAroundTheTunnel() {
        QFETCH(bool, killSwitch);
        QFETCH(bool, tunnelKilled);
        QFETCH(bool, othersThroughTheTunnel);
        const auto takeDown = qScopeGuard([this] { call(tunnel_service::kDeactivate, {}); });
        QCOMPARE(call(tunnel_service::kActivate, {{tunnel_service::kKillSwitch, killSwitch}, {tunnel_service::kDns, QStringList{}}}),
                 QString());
        QVERIFY(waitUntil([this] { return interfaceExists(); }, 20000));
        // Through the tunnel, the far end sees the tunnel's address.
        QVERIFY(waitUntil([this] { return echoedAddress(false).startsWith(QStringLiteral("10.66.0.")); }, 20000));
        if (tunnelKilled) {
            lab_->killTunnel(tunnel_);
            QVERIFY(waitUntil([this] { return !interfaceExists(); }, 20000));
            // The block alone replaces the tunnel's table once the service saw the tunnel end.
            QVERIFY(waitUntil(
                [this] {
                    const ToolResult table = lab_->exec(lab_->client, {QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("table"),
                                                                       QStringLiteral("inet"), QStringLiteral("corvanta")});
                    return table.ok() && !table.standardOutput.contains(tunnel_);
                },
                20000));
        }
        const QString aside = echoedAddress(true);
        const QString other = echoedAddress(false);
        qInfo().noquote() << "moved aside:" << aside << "| not:" << (other.isEmpty() ? QStringLiteral("(nothing)") : other);
        QCOMPARE(aside, NetnsLab::kClientAddress);
        if (othersThroughTheTunnel)
            QVERIFY2(other.startsWith(QStringLiteral("10.66.0.")), qPrintable(other));
        else
            QCOMPARE(other, QString());
    }

    // DNS under the kill switch: a query of a program moved aside goes to the
    // local network's resolver, arriving from the client's own address; the
    // same query of any other program never gets there, and one to the
    // tunnel's resolver arrives through the tunnel.
    void dnsOfAppAsideGoesToTheLocalResolver() {
        QUdpSocket local, tunnelled;
        {
            NetnsEntered router(lab_->router);
            QVERIFY2(router.isValid(), qPrintable(router.error()));
            QVERIFY(local.bind(QHostAddress(kLocalResolver), 53));
        }
        const auto takeDown = qScopeGuard([this] { call(tunnel_service::kDeactivate, {}); });
        QCOMPARE(call(tunnel_service::kActivate, {{tunnel_service::kKillSwitch, true}, {tunnel_service::kDns, QStringList{kServerTunnelAddress}}}),
                 QString());
        QVERIFY(waitUntil([this] { return interfaceExists(); }, 20000));
        {
            NetnsEntered server(lab_->server);
            QVERIFY2(server.isValid(), qPrintable(server.error()));
            QVERIFY(tunnelled.bind(QHostAddress(kServerTunnelAddress), 53));
        }
        const auto senders = [](QUdpSocket &socket) {
            QStringList from;
            while (socket.hasPendingDatagrams())
                from << socket.receiveDatagram().senderAddress().toString();
            return from;
        };
        QCOMPARE(client(kMember, {QStringLiteral("dns"), kLocalResolver}), QStringList{QStringLiteral("sent")});
        QCOMPARE(client(kMember, {QStringLiteral("dns"), kLocalResolver, QStringLiteral("aside")}),
                 (QStringList{QStringLiteral("excluded"), QStringLiteral("sent")}));
        QVERIFY(waitUntil([&] { return local.hasPendingDatagrams(); }, 5000));
        QCOMPARE(senders(local), QStringList{NetnsLab::kClientAddress});
        QVERIFY(waitUntil(
            [&] {
                client(kMember, {QStringLiteral("dns"), kServerTunnelAddress});
                return tunnelled.waitForReadyRead(500);
            },
            20000));
        const QStringList throughTunnel = senders(tunnelled);
        qInfo() << "the tunnel's resolver heard from" << throughTunnel;
        QVERIFY(!throughTunnel.isEmpty());
        for (const QString &from : throughTunnel)
            QVERIFY2(from.startsWith(QStringLiteral("10.66.0.")), qPrintable(from));
        // Nothing more came to the local resolver meanwhile.
        QCOMPARE(senders(local), QStringList());
    }

    // The client's own program with the tunnel and the kill switch up:
    // `corvanta --exclude -- curl` reaches the far end through the underlay while a plain curl goes
    // through the tunnel; a user polkit does not authorise is told why and
    // nothing runs. A command the window starts goes through the same
    // launcher, and while it runs the running client's `corvanta --status`
    // names it.
    void theClientsLauncherGoesAroundTheTunnel() {
        const auto takeDown = qScopeGuard([this] { call(tunnel_service::kDeactivate, {}); });
        QCOMPARE(call(tunnel_service::kActivate, {{tunnel_service::kKillSwitch, true}, {tunnel_service::kDns, QStringList{}}}), QString());
        QVERIFY(waitUntil([this] { return interfaceExists(); }, 20000));
        QVERIFY(waitUntil([this] { return echoedAddress(false).startsWith(QStringLiteral("10.66.0.")); }, 20000));
        const QString launcher = QStringLiteral(CORVANTA_CLIENT_BIN);
        const QStringList curl{QStringLiteral("curl"), QStringLiteral("-s"), QStringLiteral("-m"), QStringLiteral("5"), server_->echoUrl()};
        const QStringList excluded{launcher, QStringLiteral("--exclude"), QStringLiteral("--")};
        const ToolResult aside = runTool(asUserIn(lab_->client, kMember, excluded + curl));
        const QString other = echoedAddress(false);
        qInfo().noquote() << "corvanta --exclude -- curl:" << aside.standardOutput.trimmed() << "| plain curl:" << other;
        QVERIFY2(aside.ok(), qPrintable(aside.standardError));
        QCOMPARE(aside.standardOutput.trimmed(), NetnsLab::kClientAddress);
        QVERIFY2(other.startsWith(QStringLiteral("10.66.0.")), qPrintable(other));

        const ToolResult refused =
            runTool(asUserIn(lab_->client, PrivateSystemBus::kGuestUid, excluded + QStringList{QStringLiteral("echo"), QStringLiteral("ran")}));
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.standardOutput, QString());
        QCOMPARE(refused.standardError,
                 QStringLiteral("corvanta: You are not allowed to manage the VPN tunnel: polkit did not authorise this request\n"));

        // The running client: the real program, offscreen, with a home of its own.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), kMember, kMember), 0);
        const QStringList environment{QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("-u"),
                                      QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("-u"), QStringLiteral("XDG_STATE_HOME"),
                                      QStringLiteral("HOME=") + home.path(), QStringLiteral("XDG_RUNTIME_DIR=") + home.path(),
                                      QStringLiteral("QT_QPA_PLATFORM=offscreen"), launcher};
        const auto window = startAsUser(kMember, environment);
        qint64 started = 0;
        const auto endAll = qScopeGuard([&window, &started] {
            if (started > 0)
                ::kill(pid_t(started), SIGKILL);
            window->terminate();
            if (!window->waitForFinished(10000))
                window->kill();
        });
        // The window starts the command in the user's home folder.
        QCOMPARE(asUser(kMember, {QStringLiteral("env"), QStringLiteral("HOME=") + home.path(), QCoreApplication::applicationFilePath(),
                                  QStringLiteral("--client"), QStringLiteral("launch"), QStringLiteral("sleep"), QStringLiteral("60")}),
                 QStringList{QStringLiteral("launched")});
        const QStringList listed = client(kMember, {QStringLiteral("list")}).filter(QStringLiteral(" sleep"));
        QCOMPARE(listed.size(), 1);
        started = listed.constFirst().section(QLatin1Char(' '), 1, 1).toLongLong();
        QVERIFY(started > 0);
        const QString line = QStringLiteral("Bypassing the VPN: sleep (pid %1)").arg(started);
        QStringList status;
        QVERIFY2(waitUntil(
                     [&] {
                         status = asUser(kMember, environment + QStringList{QStringLiteral("--status")});
                         return status.contains(line);
                     },
                     30000),
                 qPrintable(status.join(QLatin1Char('\n'))));
        qInfo().noquote() << "corvanta --status:" << status.join(QStringLiteral(" / "));
    }

    // What may not be moved aside, with the service's exact words.
    void refusals_data() {
        QTest::addColumn<uint>("uid");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("answer");
        QTest::newRow("another user's process") << kMember << QStringList{QStringLiteral("pid"), QStringLiteral("neighbour")}
                                                << kFailed + QStringLiteral("The process belongs to another user");
        QTest::newRow("a process that ended and was reaped") << kMember << QStringList{QStringLiteral("ended"), QStringLiteral("reaped")}
                                                             << kFailed + QStringLiteral("The process is no longer running");
        QTest::newRow("a process that ended, not reaped yet") << kMember << QStringList{QStringLiteral("ended"), QStringLiteral("zombie")}
                                                              << kFailed + QStringLiteral("The process is no longer running");
        QTest::newRow("a descriptor of a file") << kMember << QStringList{QStringLiteral("file")} << kFailed + QStringLiteral("Not a process");
        QTest::newRow("a user polkit does not authorise")
            << PrivateSystemBus::kGuestUid << QStringList{QStringLiteral("run"), QStringLiteral("true")}
            << QStringLiteral("error org.freedesktop.DBus.Error.AccessDenied polkit did not authorise this request");
    }
    void refusals() {
        QFETCH(uint, uid);
        QFETCH(QStringList, command);
        QFETCH(QString, answer);
        std::unique_ptr<QProcess> neighbour;
        if (command.value(1) == QLatin1String("neighbour")) {
            neighbour = startAsUser(PrivateSystemBus::kNeighbourUid, {QStringLiteral("sleep"), QStringLiteral("60")});
            command[1] = QString::number(neighbour->processId());
        }
        const auto endNeighbour = qScopeGuard([&neighbour] {
            if (neighbour) {
                neighbour->kill();
                neighbour->waitForFinished(5000);
            }
        });
        const QStringList lines = client(uid, command);
        QCOMPARE(lines.value(0), answer);
        if (neighbour)
            QCOMPARE(cgroupOf(neighbour->processId()), cgroupOf(QCoreApplication::applicationPid()));
        QCOMPARE(client(uid, {QStringLiteral("list")}), QStringList());
    }

    // A user has at most 64 processes moved aside at once; the list names
    // them, and another user's list stays empty.
    void aUsersProcessesAreCapped() {
        const QStringList lines = client(kMember, {QStringLiteral("many"), QStringLiteral("65")});
        QCOMPARE(lines.count(QStringLiteral("reply")), BypassGroup::kMaxPerUser);
        QCOMPARE(lines.value(BypassGroup::kMaxPerUser), kFailed + QStringLiteral("At most 64 apps may bypass the VPN at once"));
        const QStringList listed = lines.filter(QRegularExpression(QStringLiteral("^process \\d+ test_bypass_vpn$")));
        QCOMPARE(listed.size(), BypassGroup::kMaxPerUser);
        QCOMPARE(client(PrivateSystemBus::kNeighbourUid, {QStringLiteral("list")}), QStringList());
        // They ended with their parent: the member's list is empty again.
        QVERIFY(waitUntil([this] { return client(kMember, {QStringLiteral("list")}).isEmpty(); }, 10000));
    }

    // The service stops: its group is emptied (each process back where it
    // came from) and removed. Killed instead, its next start removes what it
    // left.
    void groupGoesWithTheService_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("stopped") << int(SIGTERM);
        QTest::newRow("killed, then started again") << int(SIGKILL);
    }
    void groupGoesWithTheService() {
        QFETCH(int, signal);
        const auto app = startAsUser(kMember, {QCoreApplication::applicationFilePath(), QStringLiteral("--client"), QStringLiteral("run"),
                                               QStringLiteral("sleep"), QStringLiteral("60")});
        const auto endApp = qScopeGuard([&app] {
            app->kill();
            app->waitForFinished(5000);
        });
        const QString listed = QStringLiteral("process %1 sleep").arg(app->processId());
        QVERIFY(waitUntil([&] { return client(kMember, {QStringLiteral("list")}) == QStringList{listed}; }, 10000));
        const QString group = groupFolder() + QStringLiteral("/bypass-%1").arg(kMember);
        QCOMPARE(cgroupOf(app->processId()), group.mid(mount_.size()));
        const uint service = bus_->servicePid();
        QVERIFY(service > 0);
        QCOMPARE(::kill(pid_t(service), signal), 0);
        QVERIFY(bus_->waitForServiceGone(10000));
        if (signal == SIGKILL) {
            QVERIFY(QFileInfo(group).isDir());
            // Any call starts the service again, which removes the group
            // first; where its processes came from died with the run that
            // knew it, so they go to the hierarchy's root.
            QCOMPARE(client(kMember, {QStringLiteral("list")}), QStringList());
            QVERIFY(!QFileInfo::exists(group));
            QCOMPARE(cgroupOf(app->processId()), QStringLiteral("/"));
        } else {
            // Back where it came from: the group of the test that started it.
            QVERIFY(!QFileInfo::exists(groupFolder()));
            QCOMPARE(cgroupOf(app->processId()), cgroupOf(QCoreApplication::applicationPid()));
        }
        QCOMPARE(app->state(), QProcess::Running);
    }
};

int main(int argc, char **argv) {
    if (argc >= 3 && qstrcmp(argv[1], "--client") == 0)
        return clientRole(argc, argv);
    // Before any thread: the test's bus lives in a mount namespace of its own.
    QString error;
    const bool privateMounts = ::geteuid() == 0 && enterPrivateMountNamespace(&error);
    QCoreApplication app(argc, argv);
    if (::geteuid() == 0 && !privateMounts)
        qFatal("%s", qPrintable(error));
    TestBypassVpn test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_bypass_vpn.moc"
