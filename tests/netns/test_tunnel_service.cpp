// The privilege split on Linux, with real parts: the client's tunnel control
// runs as an unprivileged user and talks over a system bus of the test's own
// to the tunnel service (activated by the bus, running as root in the
// client's network namespace), which asks the real polkitd and brings up a
// real WireGuard tunnel to the development backend's WireGuard server.
#include "core/errors.h"
#include "platform/linux/dbus_tunnel_control.h"
#include "platform/linux/tunnel_service_bus.h"
#include "platform/linux/wg_config.h"
#include "support/devserver.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/private_system_bus.h"
#include "support/service_caller.h"
#include "support/tunnel_credentials.h"
#include "tunneld/engine/linux_tunnel_control.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <csignal>
#include <memory>

#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");
const QString kAccessDenied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
const QString kLimitsExceeded = QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded");
const QString kMachineWide = QStringLiteral(" (a setting of the whole machine needs an administrator)");

// Runs the event loop until `done` holds or the time is up.
bool waitUntil(const std::function<bool()> &done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QCoro::Task<> capture(QCoro::Task<> task, bool *done, QString *error) {
    try {
        co_await task;
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// Runs a task to its end; its error's text, "" when it succeeded. (QCoro's
// waitFor never returns from a task that raised.)
QString finish(QCoro::Task<> task) {
    bool done = false;
    QString error;
    capture(std::move(task), &done, &error);
    waitUntil([&done] { return done; }, tunnel_service::kCallTimeoutMs + 5000);
    return error;
}

QDBusMessage methodCall(const QString &method, const QByteArray &input) {
    QDBusMessage call = QDBusMessage::createMethodCall(tunnel_service::kBusName, tunnel_service::kObjectPath, tunnel_service::kInterface, method);
    if (method == tunnel_service::kActivate)
        call << settingsFromJson(input);
    else if (method == tunnel_service::kSetBlockAtStartup)
        call << false;
    else if (method == tunnel_service::kPing)
        call << QStringList(QString::fromUtf8(input));
    return call;
}

// An authentication agent that never answers: it takes every request for a
// password and keeps it open, as a user's own agent may. It says "asked" when
// asked and "cancelled" when the request is withdrawn.
class SilentAgent : public QDBusVirtualObject {
public:
    explicit SilentAgent(QTextStream &out) : out_(out) {}
    std::function<void()> asked;
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (message.member() == QLatin1String("BeginAuthentication")) {
            out_ << "asked" << Qt::endl; // and never answered
            if (asked)
                asked();
            return true;
        }
        if (message.member() == QLatin1String("CancelAuthentication")) {
            out_ << "cancelled" << Qt::endl;
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

private:
    QTextStream &out_;
};

struct PolkitSubject {
    QString kind;
    QVariantMap details;
};
QDBusArgument &operator<<(QDBusArgument &argument, const PolkitSubject &subject) {
    argument.beginStructure();
    argument << subject.kind << subject.details;
    argument.endStructure();
    return argument;
}
const QDBusArgument &operator>>(const QDBusArgument &argument, PolkitSubject &subject) {
    argument.beginStructure();
    argument >> subject.kind >> subject.details;
    argument.endStructure();
    return argument;
}

// Registers `agent` as this process's authentication agent; false (and
// says why) when the authority refuses it.
bool registerSilentAgent(QDBusConnection bus, SilentAgent &agent, QTextStream &out) {
    const QString agentPath = QStringLiteral("/com/corvanta/test/agent");
    if (!bus.registerVirtualObject(agentPath, &agent)) {
        out << "error no agent object" << Qt::endl;
        return false;
    }
    qDBusRegisterMetaType<PolkitSubject>();
    QDBusMessage registration = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.PolicyKit1"), QStringLiteral("/org/freedesktop/PolicyKit1/Authority"),
        QStringLiteral("org.freedesktop.PolicyKit1.Authority"), QStringLiteral("RegisterAuthenticationAgent"));
    const PolkitSubject self{QStringLiteral("unix-process"),
                             {{QStringLiteral("pid"), QVariant::fromValue(quint32(::getpid()))},
                              {QStringLiteral("start-time"), QVariant::fromValue(quint64(0))}}};
    registration << QVariant::fromValue(self) << QStringLiteral("C") << agentPath;
    const QDBusMessage registered = bus.call(registration);
    if (registered.type() == QDBusMessage::ErrorMessage) {
        out << "error " << registered.errorName() << ' ' << registered.errorMessage() << Qt::endl;
        return false;
    }
    return true;
}

// Registers the silent agent for this process, then asks the service for
// Activate on a connection of its own, allowing interaction: the check waits
// for the agent. "stall" then waits to be ended; "leave" closes the calling
// connection once the agent is asked, and waits for the cancellation.
int stallingRole(QCoreApplication &app, QTextStream &out, const QString &command, const QByteArray &input) {
    QDBusConnection bus = QDBusConnection::systemBus();
    SilentAgent agent(out);
    if (!registerSilentAgent(bus, agent, out))
        return 3;

    // The call goes out on a connection of its own, held by nothing here, so
    // that closing it leaves the bus for real; its answer is not awaited.
    const QString callerName = QStringLiteral("caller");
    QDBusMessage call = methodCall(tunnel_service::kActivate, input);
    call.setInteractiveAuthorizationAllowed(true);
    if (!QDBusConnection::connectToBus(QDBusConnection::SystemBus, callerName).send(call)) {
        out << "error the call was not sent" << Qt::endl;
        return 3;
    }
    if (command == QLatin1String("leave")) {
        agent.asked = [&out, callerName] {
            QDBusConnection::disconnectFromBus(callerName);
            out << "left" << Qt::endl;
        };
    }
    return app.exec();
}

// Registers the silent agent, then sends an interactive Deactivate on each
// of `count` connections of its own, as one user with many clients could;
// says "sent", then "answer" and the error's name (or "reply") for each
// answer as it comes. Waits to be ended.
int crowdRole(QCoreApplication &app, QTextStream &out, int count) {
    SilentAgent agent(out);
    if (!registerSilentAgent(QDBusConnection::systemBus(), agent, out))
        return 3;
    for (int i = 0; i < count; ++i) {
        QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("crowd-%1").arg(i));
        QDBusMessage call = methodCall(tunnel_service::kDeactivate, {});
        call.setInteractiveAuthorizationAllowed(true);
        auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(call, tunnel_service::kCallTimeoutMs), &app);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &app, [&out](QDBusPendingCallWatcher *answered) {
            const QDBusMessage reply = answered->reply();
            out << "answer " << (reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QStringLiteral("reply")) << Qt::endl;
        });
    }
    out << "sent" << Qt::endl;
    return app.exec();
}

// A client of the service, as the desktop user runs it (see main): one
// command, its outcome as lines on standard output.
//   connect       initialise, start with the configuration on standard input,
//                 wait for connected
//   pickup        initialise and tell the stage found
//   disconnect    initialise, stop, wait for disconnected
//   call METHOD   the bare method call (Activate takes its settings as JSON
//                 on standard input); the reply or the error's name and message
//   flood COUNT   call Activate, its AllowedIPs COUNT one-character entries
//   own           tries to take the service's bus name
//   inspect       Inspect through the client's tunnel control, a line per
//                 value ("route IPv4 route 0.0.0.0/0 table 51820")
//   handshake     LatestHandshake as the bus answers it ("latest 1767512345"),
//                 then through the client's tunnel control ("control none")
//   stall, leave  an Activate whose check waits for an agent that never
//                 answers (see stallingRole)
//   crowd COUNT   COUNT interactive Deactivates at once (see crowdRole)
int clientRole(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString command = QString::fromLocal8Bit(argv[2]);
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    out << "uid " << ::getuid() << Qt::endl;

    QDBusConnection bus = QDBusConnection::systemBus();
    if (command == QLatin1String("call") || command == QLatin1String("flood")) {
        QDBusMessage call = methodCall(command == QLatin1String("call") ? QString::fromLocal8Bit(argv[3]) : tunnel_service::kActivate,
                                       input.readAll());
        if (command == QLatin1String("flood")) {
            QVariantMap settings = call.arguments().constFirst().toMap();
            settings.insert(tunnel_service::kAllowedIps, QStringList(QString::fromLocal8Bit(argv[3]).toInt(), QStringLiteral("x")));
            call.setArguments({settings});
        }
        const QDBusMessage reply = bus.call(call, QDBus::Block, tunnel_service::kCallTimeoutMs);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            out << "error " << reply.errorName() << ' ' << reply.errorMessage() << Qt::endl;
            return 3;
        }
        out << "reply" << Qt::endl;
        return 0;
    }

    if (command == QLatin1String("stall") || command == QLatin1String("leave"))
        return stallingRole(app, out, command, input.readAll());
    if (command == QLatin1String("crowd"))
        return crowdRole(app, out, QString::fromLocal8Bit(argv[3]).toInt());

    if (command == QLatin1String("own")) {
        if (bus.registerService(tunnel_service::kBusName)) {
            out << "owned" << Qt::endl;
            return 0;
        }
        out << "refused " << bus.lastError().name() << Qt::endl;
        return 3;
    }

    if (command == QLatin1String("handshake")) {
        const QDBusMessage reply = bus.call(methodCall(tunnel_service::kLatestHandshake, {}), QDBus::Block, tunnel_service::kCallTimeoutMs);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            out << "error " << reply.errorName() << ' ' << reply.errorMessage() << Qt::endl;
            return 3;
        }
        out << "latest " << reply.arguments().value(0).toLongLong() << ' ' << reply.signature() << Qt::endl;
        DbusTunnelControl control(bus);
        std::optional<qint64> latest;
        const QString error = finish([](DbusTunnelControl &control, std::optional<qint64> *latest) -> QCoro::Task<> {
            *latest = co_await control.latestHandshake();
        }(control, &latest));
        if (!error.isEmpty()) {
            out << "error " << error << Qt::endl;
            return 3;
        }
        out << "control " << (latest ? QString::number(*latest) : QStringLiteral("none")) << Qt::endl;
        return 0;
    }

    if (command == QLatin1String("inspect")) {
        DbusTunnelControl inspector(bus);
        bool done = false;
        QString error;
        TunnelReport report;
        [](DbusTunnelControl &control, TunnelReport *report, bool *done, QString *error) -> QCoro::Task<> {
            try {
                *report = co_await control.inspect();
            } catch (const std::exception &e) {
                *error = errorText(e);
            }
            *done = true;
        }(inspector, &report, &done, &error);
        waitUntil([&done] { return done; }, tunnel_service::kCallTimeoutMs);
        if (!error.isEmpty()) {
            out << "error " << error << Qt::endl;
            return 3;
        }
        const auto yes = [](bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); };
        out << "stage " << report.stage << Qt::endl << "interface " << report.interfaceName << Qt::endl;
        out << "firewall " << report.firewallPolicy << " table " << yes(report.firewallTable) << " killswitch " << yes(report.killSwitch)
            << " local " << yes(report.allowLocalNetwork) << Qt::endl;
        for (const QString &route : std::as_const(report.routes))
            out << "route " << route << Qt::endl;
        for (const QString &rule : std::as_const(report.rules))
            out << "rule " << rule << Qt::endl;
        out << "dns " << report.dns << ' ' << report.dnsServers.join(QLatin1Char(',')) << Qt::endl;
        out << "mtu " << report.mtu << Qt::endl << "version " << report.serviceVersion << Qt::endl << "wireguard " << report.wireGuard << Qt::endl;
        return 0;
    }

    DbusTunnelControl control(bus);
    control.subscribe(&app, [&out](TunnelStage stage) { out << "stage " << tunnelStageName(stage) << Qt::endl; });
    QString error = finish(control.initialize(QString(), QString()));
    if (error.isEmpty() && command == QLatin1String("pickup")) {
        out << "current " << (control.currentStage() ? tunnelStageName(*control.currentStage()) : QString()) << Qt::endl;
        return 0;
    }
    const TunnelStage goal = command == QLatin1String("connect") ? TunnelStage::connected : TunnelStage::disconnected;
    if (error.isEmpty() && goal == TunnelStage::connected)
        error = finish(control.start(QString(), QString::fromUtf8(input.readAll()), QString()));
    else if (error.isEmpty())
        error = finish(control.stop());
    if (!error.isEmpty()) {
        out << "error " << error << Qt::endl;
        return 3;
    }
    if (!waitUntil([&] { return control.currentStage() == goal; }, 20000)) {
        out << "timed out" << Qt::endl;
        return 4;
    }
    return 0;
}

} // namespace

// A memory figure of a process from its status ("VmHWM", the peak resident
// memory), in KiB; -1 when it cannot be read.
qint64 memoryKiB(uint pid, const QByteArray &field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

class TestTunnelService : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<PrivateSystemBus> bus_;
    QTemporaryDir runtime_;
    QString configuration_;
    const QString tunnel_ = QStringLiteral("cvd") + QString::number(QCoreApplication::applicationPid());
    const QString serverTunnel_ = QStringLiteral("cvx") + QString::number(QCoreApplication::applicationPid());

    // A client run by `uid` in the client namespace; its lines.
    QStringList runClient(uint uid, const QStringList &command, const QByteArray &input, int *exitCode = nullptr) const {
        const ToolResult run =
            runTool(asUserIn(lab_->client, uid, QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--client")} + command), input);
        if (exitCode)
            *exitCode = run.exitCode;
        if (!run.standardError.isEmpty())
            qInfo().noquote() << "client's error output:" << run.standardError;
        return run.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // A client that keeps running; its lines arrive on its standard output.
    std::unique_ptr<QProcess> startClient(uint uid, const QStringList &command, const QByteArray &input) const {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList line = asUserIn(lab_->client, uid, QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--client")} + command);
        process->start(line.first(), line.mid(1));
        process->write(input);
        process->closeWriteChannel();
        return process;
    }
    // Waits until the client has said `line` (and keeps what it said in *said).
    static bool clientSays(QProcess &client, const QString &line, QStringList *said, int timeoutMs) {
        return waitUntil(
            [&] {
                while (client.canReadLine())
                    *said << QString::fromUtf8(client.readLine()).trimmed();
                return said->contains(line) || client.state() == QProcess::NotRunning;
            },
            timeoutMs)
               && said->contains(line);
    }

    // The settings a client sends for the test's configuration, with
    // `changes`, as the JSON the client role reads.
    QByteArray settings(const QVariantMap &changes = {}) const {
        QVariantMap values = DbusTunnelControl::activationSettings(parseWgConfig(configuration_), false, TunnelPolicy());
        for (auto change = changes.cbegin(); change != changes.cend(); ++change)
            values.insert(change.key(), change.value());
        return QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact);
    }

    bool interfaceExists() const {
        return lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), tunnel_}).ok();
    }
    bool pingServerThroughTunnel() const {
        return lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-i"),
                                         QStringLiteral("0.2"), QStringLiteral("-W"), QStringLiteral("2"), kServerTunnelAddress})
            .ok();
    }
    QStringList runtimeFiles() const {
        return QDir(runtime_.filePath(QStringLiteral("tunnel"))).entryList(QDir::Files);
    }
    // Neither the interface nor its wireguard-go nor its files exist.
    void verifyNothingCreated() {
        QVERIFY(!interfaceExists());
        QVERIFY(NetnsLab::wireguardGoProcesses(tunnel_).isEmpty());
        QCOMPARE(runtimeFiles(), QStringList());
    }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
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
                                                  runtime_.filePath(QStringLiteral("state"))};
        QVERIFY2(bus_->start(busOptions, &error), qPrintable(error));
    }

    void cleanupTestCase() {
        bus_.reset();
        if (server_)
            server_->stop();
        server_.reset();
        lab_.reset();
    }

    // The installed polkit actions, as the authority reads them.
    void actionDefaults_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("any");
        QTest::addColumn<QString>("active");
        QTest::newRow("own tunnel") << tunnel_service::kManageAction << QStringLiteral("auth_admin_keep") << QStringLiteral("yes");
        QTest::newRow("another user's tunnel") << tunnel_service::kManageOtherUserAction << QStringLiteral("auth_admin") << QStringLiteral("auth_admin");
        QTest::newRow("block at start-up") << tunnel_service::kSetBlockAtStartupAction << QStringLiteral("auth_admin_keep")
                                           << QStringLiteral("auth_admin_keep");
    }
    void actionDefaults() {
        QFETCH(QString, action);
        QFETCH(QString, any);
        QFETCH(QString, active);
        const ToolResult run = runTool({QStringLiteral("pkaction"), QStringLiteral("--verbose"), QStringLiteral("--action-id"), action});
        QVERIFY2(run.ok(), qPrintable(run.standardError));
        QVERIFY(run.standardOutput.contains(QRegularExpression(QStringLiteral("implicit any:\\s+%1\\n").arg(any))));
        QVERIFY(run.standardOutput.contains(QRegularExpression(QStringLiteral("implicit inactive:\\s+%1\\n").arg(any))));
        QVERIFY(run.standardOutput.contains(QRegularExpression(QStringLiteral("implicit active:\\s+%1\\n").arg(active))));
    }

    // A user polkit does not authorise gets AccessDenied for every call, the
    // client says so, and nothing is created.
    void unauthorisedUserIsRefused() {
        int exitCode = 0;
        const QStringList lines = runClient(PrivateSystemBus::kGuestUid, {QStringLiteral("connect")}, configuration_.toUtf8(), &exitCode);
        QCOMPARE(lines.value(0), QStringLiteral("uid %1").arg(PrivateSystemBus::kGuestUid));
        QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("stage disconnected"),
                                            QStringLiteral("error You are not allowed to manage the VPN tunnel: polkit did not authorise this request")}));
        QCOMPARE(exitCode, 3);
        const QString refused = QStringLiteral("error ") + kAccessDenied + QStringLiteral(" polkit did not authorise this request");
        for (const auto &[method, refusal] : {std::pair{tunnel_service::kActivate, refused}, std::pair{tunnel_service::kDeactivate, refused},
                                              std::pair{tunnel_service::kSetBlockAtStartup, refused + kMachineWide}}) {
            const QStringList call = runClient(PrivateSystemBus::kGuestUid, {QStringLiteral("call"), method}, settings());
            QCOMPARE(call.value(1), refusal);
        }
        verifyNothingCreated();
    }

    // Only root may take the service's name, so no user can stand in for it.
    void onlyRootOwnsTheName() {
        const QStringList lines = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("own")}, {});
        QCOMPARE(lines.mid(1), QStringList{QStringLiteral("refused ") + kAccessDenied});
    }

    // The service keeps the settings in scope, whoever asks; the refusal
    // names the entry and not its value.
    void settingsOutOfScopeAreRefused_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unknown setting") << QStringLiteral("PostUp") << QVariant(QStringLiteral("touch /tmp/owned"))
                                         << QStringLiteral("the setting PostUp is not known");
        QTest::newRow("address wider than a host") << tunnel_service::kAddress << QVariant(QStringList{QStringLiteral("10.66.0.2/1")})
                                                   << QStringLiteral("Address entry 1 is not a host address");
        QTest::newRow("loopback DNS") << tunnel_service::kDns << QVariant(QStringList{QStringLiteral("127.0.0.53")})
                                      << QStringLiteral("DNS entry 1 is a loopback address");
        QTest::newRow("a switch as text") << tunnel_service::kKillSwitch << QVariant(QStringLiteral("yes"))
                                          << QStringLiteral("KillSwitch is not a boolean");
        // A zone is text about one of the machine's interfaces; text that
        // could end a firewall rule and start another never gets near one.
        QTest::newRow("service address whose zone ends a rule")
            << tunnel_service::kServiceAddresses
            << QVariant(QStringList{QStringLiteral("http://[2001:db8::1%25x%22;flush%20ruleset;%23]:8080/")})
            << QStringLiteral("ServiceAddresses entry 1 carries an IPv6 zone");
        QTest::newRow("endpoint with a zone") << tunnel_service::kEndpoint << QVariant(QStringLiteral("[2001:db8::7%eth0]:51820"))
                                              << QStringLiteral("Endpoint carries an IPv6 zone");
        QTest::newRow("DNS with a zone") << tunnel_service::kDns << QVariant(QStringList{QStringLiteral("2001:db8::53%eth0")})
                                         << QStringLiteral("DNS entry 1 carries an IPv6 zone");
    }
    void settingsOutOfScopeAreRefused() {
        QFETCH(QString, setting);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        const QStringList call = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("call"), tunnel_service::kActivate},
                                           settings({{setting, value}}));
        QVERIFY2(call.value(1).startsWith(QStringLiteral("error org.freedesktop.DBus.Error.InvalidArgs The tunnel settings were refused: ") + refusal),
                 qPrintable(call.join('\n')));
        QVERIFY(!call.value(1).contains(QStringLiteral("/tmp/owned")));
        QVERIFY(!call.value(1).contains(QStringLiteral("127.0.0.53")));
        QVERIFY(!call.value(1).contains(QStringLiteral("flush")));
        verifyNothingCreated();
        // Not one firewall table in the service's namespace, ours or another.
        const ToolResult tables = lab_->exec(lab_->client, {QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("tables")});
        QVERIFY2(tables.ok() && tables.standardOutput.trimmed().isEmpty(), qPrintable(tables.standardOutput + tables.standardError));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/owned")));
    }

    // An endpoint given by name is resolved by the service before anything
    // goes in; a name that resolves to no address an endpoint may have, or
    // to none at all, fails the call and leaves nothing behind.
    void endpointNameWithoutUsableAddressFails_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("loopback name") << QStringLiteral("localhost:51820");
        QTest::newRow("unknown name") << QStringLiteral("no-such-host.invalid:51820");
    }
    void endpointNameWithoutUsableAddressFails() {
        QFETCH(QString, endpoint);
        const QStringList call = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("call"), tunnel_service::kActivate},
                                           settings({{tunnel_service::kEndpoint, endpoint}}));
        QCOMPARE(call.value(1), QStringLiteral("error ") + tunnel_service::kFailedError
                                    + QStringLiteral(" The tunnel's endpoint does not resolve to an address it may have"));
        verifyNothingCreated();
        // Nothing of a tunnel is left, so nobody owns one: another user of an
        // active session needs no administrator for what follows.
        const QStringList deactivate = runClient(PrivateSystemBus::kNeighbourUid, {QStringLiteral("call"), tunnel_service::kDeactivate}, {});
        QCOMPARE(deactivate.value(1), QStringLiteral("reply"));
    }

    // A request far over the limit, from a user without any right, is
    // refused before it is authorised or unpacked, with an error that says
    // so, and the service goes on answering. The bus hands the whole message
    // over, so its bytes are the least the service's peak memory grows by;
    // anything near a copy of it in Qt's types (several times the bytes) is
    // a failure.
    void oversizedActivateIsRefused_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<qint64>("messageBytes");
        QTest::newRow("an 8 MiB private key") << QStringList{QStringLiteral("call"), tunnel_service::kActivate}
                                             << settings({{tunnel_service::kPrivateKey, QString(8 * 1024 * 1024, QLatin1Char('A'))}})
                                             << qint64(8 * 1024 * 1024);
        // Each entry takes 8 bytes as sent: length, character, terminator, padding.
        QTest::newRow("4,000,000 one-character AllowedIPs") << QStringList{QStringLiteral("flood"), QStringLiteral("4000000")} << settings()
                                                            << qint64(4000000) * 8;
    }
    void oversizedActivateIsRefused() {
        QFETCH(QStringList, command);
        QFETCH(QByteArray, input);
        QFETCH(qint64, messageBytes);
        // A plain refused call first: the service runs, and has answered one.
        const QString refused = QStringLiteral("error ") + kAccessDenied + QStringLiteral(" polkit did not authorise this request");
        const QStringList call = {QStringLiteral("call"), tunnel_service::kDeactivate};
        QCOMPARE(runClient(PrivateSystemBus::kGuestUid, call, {}).value(1), refused);
        const uint pid = bus_->servicePid();
        QVERIFY(pid > 0);
        const qint64 before = memoryKiB(pid, "VmHWM");
        const QStringList oversized = runClient(PrivateSystemBus::kGuestUid, command, input);
        QCOMPARE(oversized.value(1), QStringLiteral("error org.freedesktop.DBus.Error.LimitsExceeded The request is larger than 16 KiB"));
        const qint64 after = memoryKiB(pid, "VmHWM");
        qInfo() << "the service's peak memory before and after a request of" << messageBytes << "bytes:" << before << "KiB," << after
                << "KiB (+" << after - before << "KiB)";
#if !defined(__SANITIZE_ADDRESS__)
        // (AddressSanitizer keeps freed blocks in quarantine, up to 256 MiB.)
        QVERIFY2((after - before) * 1024 < 4 * messageBytes, qPrintable(QStringLiteral("%1 KiB more").arg(after - before)));
#endif
        QCOMPARE(bus_->servicePid(), pid);
        QCOMPARE(runClient(PrivateSystemBus::kGuestUid, call, {}).value(1), refused);
    }

    // An authorised user connects through the service: the tunnel runs as
    // root, the client as the user, and traffic gets through.
    void authorisedUserConnects() {
        int exitCode = -1;
        const QStringList lines = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("connect")}, configuration_.toUtf8(), &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(lines.join('\n')));
        QCOMPARE(lines.value(0), QStringLiteral("uid %1").arg(PrivateSystemBus::kMemberUid));
        QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("stage disconnected"), QStringLiteral("stage connecting"), QStringLiteral("stage connected")}));
        QVERIFY(interfaceExists());
        QVERIFY(pingServerThroughTunnel());
        // The kernel's WireGuard needs no daemon; wireguard-go runs as root.
        const QList<int> daemons = NetnsLab::wireguardGoProcesses(tunnel_);
        QCOMPARE(daemons.size(), lab_->kernelWireGuard() ? 0 : 1);
        for (int daemon : daemons)
            QCOMPARE(QFileInfo(QStringLiteral("/proc/%1").arg(daemon)).ownerId(), 0u);
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1").arg(bus_->servicePid())).ownerId(), 0u);
    }

    // The window closed (its client ended above); a new one finds the tunnel.
    void newClientPicksTunnelUp() {
        QVERIFY(interfaceExists());
        const QStringList lines = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("pickup")}, {});
        QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("stage connected"), QStringLiteral("current connected")}));
    }

    // Any user may see what the tunnel has in place, without polkit (the
    // guest is authorised for nothing), in words that match the namespace's
    // own routes, rules, firewall table and link; no key in it.
    void inspectTellsWhatIsInPlace() {
        QVERIFY(interfaceExists());
        int exitCode = -1;
        const QStringList lines = runClient(PrivateSystemBus::kGuestUid, {QStringLiteral("inspect")}, {}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(lines.join('\n')));
        qInfo().noquote() << "Inspect:\n" + lines.join('\n');
        QCOMPARE(lines.value(1), QStringLiteral("stage connected"));
        QCOMPARE(lines.value(2), QStringLiteral("interface ") + tunnel_);
        const bool table = lab_->exec(lab_->client, {QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("table"), QStringLiteral("inet"),
                                                     QStringLiteral("corvanta")})
                               .ok();
        QCOMPARE(lines.value(3), table ? QStringLiteral("firewall connected table yes killswitch no local no")
                                       : QStringLiteral("firewall off table no killswitch no local no"));
        // Each route and rule named is one the kernel has.
        const QString routes = lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("-4"), QStringLiteral("route"), QStringLiteral("show"),
                                                         QStringLiteral("table"), QStringLiteral("51820")})
                                   .standardOutput;
        const QStringList named = lines.filter(QRegularExpression(QStringLiteral("^route IPv4 route ")));
        QVERIFY(!named.isEmpty());
        for (const QString &route : named) {
            const QString prefix = route.section(QLatin1Char(' '), 3, 3);
            QVERIFY2(routes.contains(prefix.endsWith(QLatin1String("/32")) ? prefix.chopped(3) : prefix), qPrintable(route + " in " + routes));
        }
        const QString rules = lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("rule")}).standardOutput
                              + lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("-6"), QStringLiteral("rule")}).standardOutput;
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^rule "))).size(),
                 rules.count(QStringLiteral("lookup 51820")) + rules.count(QStringLiteral("suppress_prefixlength")));
        const QString dns = lines.filter(QRegularExpression(QStringLiteral("^dns "))).value(0);
        QVERIFY2(QRegularExpression(QStringLiteral("^dns (resolved|resolvconf|file|redirect) %1$").arg(kServerTunnelAddress)).match(dns).hasMatch(),
                 qPrintable(dns));
        const QString link = lab_->exec(lab_->client, {QStringLiteral("cat"), QStringLiteral("/sys/class/net/") + tunnel_ + QStringLiteral("/mtu")})
                                 .standardOutput.trimmed();
        QVERIFY(lines.contains(QStringLiteral("mtu ") + link));
        QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^version [0-9]+\\.[0-9]+\\.[0-9]+$"))).size() == 1);
        const QString wireGuard = lines.filter(QRegularExpression(QStringLiteral("^wireguard "))).value(0);
        QVERIFY2(wireGuard.startsWith(lab_->kernelWireGuard() ? QStringLiteral("wireguard kernel module") : QStringLiteral("wireguard wireguard-go")),
                 qPrintable(wireGuard));
        const QString privateKey = settingsFromJson(settings()).value(tunnel_service::kPrivateKey).toString();
        QVERIFY(!privateKey.isEmpty());
        QVERIFY(!lines.join('\n').contains(privateKey));
    }

    // Any user may read when the tunnel last shook hands: a moment ago, as
    // the connect above needed a handshake and the keepalive renews it.
    void handshakeIsReadWhileUp() {
        QVERIFY(pingServerThroughTunnel());
        int exitCode = -1;
        const QStringList lines = runClient(PrivateSystemBus::kGuestUid, {QStringLiteral("handshake")}, {}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(lines.join('\n')));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QStringList bus = lines.value(1).split(QLatin1Char(' '));
        QCOMPARE(bus.value(0), QStringLiteral("latest"));
        QCOMPARE(bus.value(2), QStringLiteral("x"));
        const qint64 age = now - bus.value(1).toLongLong();
        qInfo() << "handshake age over the bus:" << age << "s";
        QVERIFY2(age >= 0 && age < 120, qPrintable(lines.join('\n')));
        QCOMPARE(lines.value(2), QStringLiteral("control ") + bus.value(1));
    }

    // While the tunnel is up nothing is probed outside it: any user's Ping
    // is refused.
    void pingRefusedWhileUp() {
        const QStringList call = runClient(PrivateSystemBus::kGuestUid, {QStringLiteral("call"), tunnel_service::kPing}, "10.201.2.1");
        QCOMPARE(call.value(1), QStringLiteral("error com.corvanta.corvantavpn.Tunnel.Error.Failed Latency is measured only while no tunnel is up"));
    }

    // Another user, allowed a tunnel of their own, cannot end or replace the
    // member's without an administrator (and none answers here).
    void anotherUsersTunnelNeedsAnAdministrator() {
        for (const QString &method : {tunnel_service::kDeactivate, tunnel_service::kActivate}) {
            const QStringList call = runClient(PrivateSystemBus::kNeighbourUid, {QStringLiteral("call"), method}, settings());
            QCOMPARE(call.value(1), QStringLiteral("error ") + kAccessDenied
                                        + QStringLiteral(" polkit did not authorise this request (the tunnel belongs to another user)"));
        }
        QVERIFY(pingServerThroughTunnel());
    }

    // The service dies while connected: the tunnel stays, the next call
    // starts the service again through the bus, and it finds the tunnel.
    void serviceRestartedByActivation() {
        const uint before = bus_->servicePid();
        QVERIFY(before > 0);
        QCOMPARE(::kill(pid_t(before), SIGKILL), 0);
        QVERIFY(bus_->waitForServiceGone(5000));
        QVERIFY(interfaceExists());
        const QStringList lines = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("pickup")}, {});
        QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("stage connected"), QStringLiteral("current connected")}));
        const uint after = bus_->servicePid();
        QVERIFY(after > 0);
        QVERIFY(after != before);
        QVERIFY(pingServerThroughTunnel());
    }

    // Who owns the tunnel outlives the service (killed in the row above): a
    // second user, allowed a tunnel of their own, still cannot end the
    // member's without an administrator. It is kept in a file of root's alone.
    void ownerKeptAcrossRestart() {
        QVERIFY(interfaceExists());
        const QFileInfo owner(QDir(runtime_.filePath(QStringLiteral("tunnel"))).filePath(tunnel_ + QStringLiteral(".owner")));
        QVERIFY(owner.isFile());
        QCOMPARE(owner.ownerId(), 0u);
        QCOMPARE(owner.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        const QStringList call = runClient(PrivateSystemBus::kNeighbourUid, {QStringLiteral("call"), tunnel_service::kDeactivate}, {});
        QCOMPARE(call.value(1), QStringLiteral("error ") + kAccessDenied
                                    + QStringLiteral(" polkit did not authorise this request (the tunnel belongs to another user)"));
        QVERIFY(pingServerThroughTunnel());
    }

    // The member disconnects while a guest's check hangs (the guest's own
    // authentication agent never answers): the member's request does not
    // wait behind it, and the guest's request stays unanswered meanwhile.
    void authorisedUserDisconnects() {
        QStringList stalled;
        const auto staller = startClient(PrivateSystemBus::kGuestUid, {QStringLiteral("stall")}, settings());
        QVERIFY2(clientSays(*staller, QStringLiteral("asked"), &stalled, 20000), qPrintable(stalled.join('\n')));
        QElapsedTimer took;
        took.start();
        const QStringList lines = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("disconnect")}, {});
        qInfo() << "the member's disconnect while a guest's check hung took" << took.elapsed() << "ms";
        QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("stage connected"), QStringLiteral("stage disconnecting"), QStringLiteral("stage disconnected")}));
        verifyNothingCreated();
        // Nothing of the tunnel is left to tell.
        const QStringList inspected = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("inspect")}, {});
        QCOMPARE(inspected.mid(1, 3), (QStringList{QStringLiteral("stage disconnected"), QStringLiteral("interface ") + tunnel_,
                                                   QStringLiteral("firewall off table no killswitch no local no")}));
        QVERIFY(inspected.filter(QRegularExpression(QStringLiteral("^(route|rule) "))).isEmpty());
        // Nor a handshake: 0 on the bus, none for the client.
        QCOMPARE(runClient(PrivateSystemBus::kGuestUid, {QStringLiteral("handshake")}, {}).mid(1),
                 (QStringList{QStringLiteral("latest 0 x"), QStringLiteral("control none")}));
        // Still waiting: not cancelled, not answered.
        QVERIFY(!clientSays(*staller, QStringLiteral("cancelled"), &stalled, 0));
        QCOMPARE(stalled, (QStringList{QStringLiteral("uid %1").arg(PrivateSystemBus::kGuestUid), QStringLiteral("asked")}));
        staller->kill();
        staller->waitForFinished(5000);
    }

    // A caller that leaves the bus while its check waits: the service
    // withdraws the check at once (the agent is told), and nothing is made.
    void callerLeavingMidCheckIsCancelled() {
        QStringList said;
        const auto leaver = startClient(PrivateSystemBus::kGuestUid, {QStringLiteral("leave")}, settings());
        QVERIFY2(clientSays(*leaver, QStringLiteral("cancelled"), &said, 20000), qPrintable(said.join('\n')));
        // Told in this order (the agent may be asked more than once).
        const qsizetype asked = said.indexOf(QStringLiteral("asked"));
        const qsizetype left = said.indexOf(QStringLiteral("left"));
        QVERIFY2(asked > 0 && asked < left && left < said.indexOf(QStringLiteral("cancelled")), qPrintable(said.join('\n')));
        leaver->kill();
        leaver->waitForFinished(5000);
        verifyNothingCreated();
    }

    // Blocking traffic from start-up is the machine's setting: a user who
    // may manage a tunnel of their own still needs an administrator (and
    // none answers here), and the setting's file stays as it was.
    void blockAtStartupNeedsAnAdministrator() {
        LinuxTunnelOptions options;
        options.stateDirectory = runtime_.filePath(QStringLiteral("state"));
        const QString path = LinuxTunnelControl::startupBlockPath(options);
        QVERIFY(QDir().mkpath(options.stateDirectory));
        const QByteArray before = R"({"allowLocalNetwork":false,"services":[]})";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
        file.close();
        const auto removeFile = qScopeGuard([&path] { QFile::remove(path); });
        // The bare call asks to turn it off, which would remove the file.
        const QStringList call = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("call"), tunnel_service::kSetBlockAtStartup}, {});
        QCOMPARE(call.value(1), QStringLiteral("error ") + kAccessDenied + QStringLiteral(" polkit did not authorise this request") + kMachineWide);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // One user's many connections, each with an interactive check that its
    // agent never answers, get the user's budget of waiting checks and no
    // more: the rest are refused at once, and another user's request goes
    // through meanwhile.
    void oneUsersCrowdHoldsUpNobody() {
        constexpr int kCrowd = 130;
        // Checks of one user that may wait at once.
        constexpr int kUsersBudget = 2;
        QStringList said;
        const auto crowd = startClient(PrivateSystemBus::kGuestUid, {QStringLiteral("crowd"), QString::number(kCrowd)}, {});
        const auto stopCrowd = qScopeGuard([&crowd] {
            crowd->kill();
            crowd->waitForFinished(5000);
        });
        const auto answers = [&said](const QString &name) { return said.count(QStringLiteral("answer ") + name); };
        const int refusedAtOnce = kCrowd - kUsersBudget;
        QVERIFY2(waitUntil(
                     [&] {
                         while (crowd->canReadLine())
                             said << QString::fromUtf8(crowd->readLine()).trimmed();
                         return answers(kLimitsExceeded) >= refusedAtOnce || crowd->state() == QProcess::NotRunning;
                     },
                     60000),
                 qPrintable(said.join('\n')));
        QCOMPARE(answers(kLimitsExceeded), refusedAtOnce);
        QElapsedTimer took;
        took.start();
        const QStringList lines = runClient(PrivateSystemBus::kMemberUid, {QStringLiteral("call"), tunnel_service::kDeactivate}, {});
        qInfo() << "another user's Deactivate while" << kCrowd << "checks of one user were asked for took" << took.elapsed() << "ms";
        QCOMPARE(lines.value(1), QStringLiteral("reply"));
        // The crowd's checks within its budget still wait.
        while (crowd->canReadLine())
            said << QString::fromUtf8(crowd->readLine()).trimmed();
        QCOMPARE(said.filter(QRegularExpression(QStringLiteral("^answer "))).size(), refusedAtOnce);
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
    TestTunnelService test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tunnel_service.moc"
