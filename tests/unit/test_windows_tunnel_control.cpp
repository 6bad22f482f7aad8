// The Windows tunnel control against stand-ins: wireguard.exe, wg.exe, sc,
// icacls and fltmc are scripts first on PATH, and the tunnel's control pipe is a
// local socket that speaks the same text protocol.
#include "platform/process_runner.h"
#include "platform/windows/windows_adapter_stats.h"
#include "platform/windows/windows_firewall_block.h"
#include "platform/windows/windows_service_query.h"
#include "platform/windows/windows_tunnel_control.h"
#include "support/log_capture.h"
#include "support/settle.h"
#include "support/standin.h"
#include "support/uapi_standin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kProgram = QStringLiteral("wireguard.exe");
const QString kConfig = QStringLiteral("[Interface]\nPrivateKey = ") +
                        QString::fromLatin1(QByteArray::fromHex(UapiStandIn::kPrivateKey).toBase64())
                        + QStringLiteral("\nAddress = 10.7.0.2/32\n\n[Peer]\nPublicKey = YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE=\n"
                                         "Endpoint = 192.0.2.7:51820\n"
                                         "AllowedIPs = 0.0.0.0/0\n");

// `sc query` as Windows prints it.
QString serviceOutput(int number, const QString &name) {
    // The number and the name of the state are separate parameters so that a test can pair a
    // number with a word that does not belong to it. The STATE line is indented and followed by
    // other lines with colons and numbers, so a parser has to find the right line and not just the
    // first number.
    return QStringLiteral("\r\nSERVICE_NAME: WireGuardTunnel$wg_CorvantaWireGuard.tmp \r\n"
                          "        TYPE               : 10  WIN32_OWN_PROCESS  \r\n"
                          "        STATE              : %1  %2 \r\n"
                          "                                (STOPPABLE, NOT_PAUSABLE, ACCEPTS_SHUTDOWN)\r\n"
                          "        WIN32_EXIT_CODE    : 0  (0x0)\r\n"
                          "        SERVICE_EXIT_CODE  : 0  (0x0)\r\n"
                          "        CHECKPOINT         : 0x0\r\n"
                          "        WAIT_HINT          : 0x0\r\n")
        .arg(number)
        .arg(name);
}
const QString kNoSuchService = QStringLiteral("[SC] EnumQueryServicesStatus:OpenService FAILED 1060:\r\n\r\n"
                                              "The specified service does not exist as an installed service.\r\n\r\n");
// A shell's exit codes end at 255: the stand-in's 1060 arrives as 36, so the
// text alone tells here.
const Answer kMissing{kNoSuchService, QString(), 1060};
// The values are the text, the error text and the exit code, in that order. ProcessResult, which
// the parser takes, starts with the exit code instead.
const Answer kRunning{serviceOutput(4, "RUNNING"), QString(), 0};
const Answer kStopped{serviceOutput(1, "STOPPED"), QString(), 0};
const Answer kStopPending{serviceOutput(3, "STOP_PENDING"), QString(), 0};

// The service is named "WireGuardTunnel$" plus the tunnel's name. Queries use the full service
// name, whereas the removal takes the tunnel's name alone and the installation takes the path of
// the configuration file.
const QStringList kQuery{"query", "WireGuardTunnel$wg_CorvantaWireGuard.tmp"};
const QStringList kUninstall{"/uninstalltunnelservice", "wg_CorvantaWireGuard.tmp"};

// Handshake times are whole seconds too. A time taken just before a start can therefore lie in an
// earlier second than the start itself, which is why some tests report a handshake at now() + 1.
qint64 now() {
    return QDateTime::currentSecsSinceEpoch();
}

// The stand-ins, a data folder and a tunnel control that uses them, with
// short limits.
struct Lab {
    // The order of the members matters. The folder must exist before the tunnel, whose socket path
    // is made from it, and the runner comes before the control that is given it, so that it is
    // destroyed after the control.
    StandIn standIn{{"wireguard.exe", "wg.exe", "sc", "icacls", "fltmc", "powershell", "schtasks"}};
    QTemporaryDir dir;
    UapiStandIn tunnel{dir.filePath("tunnel.sock")};
    QtProcessRunner runner;
    std::unique_ptr<WindowsTunnelControl> control;
    QStringList stages;

    // The default limit of ten seconds is far longer than a connect takes here, so it does not cut
    // in by accident. Tests about the limit itself pass one second.
    explicit Lab(std::chrono::milliseconds connectTimeout = std::chrono::milliseconds(10'000)) {
        // A new lab has no tunnel service. Tests that want an earlier one change this answer
        // before they call initialize.
        standIn.answer("sc", kMissing);
        WindowsTunnelOptions options;
        options.clientFolder = dir.filePath("client");
        options.dataFolder = dir.filePath("data");
        options.controlSocket = tunnel.path();
        options.connectTimeout = connectTimeout;
        // The pauses in which a test expects nothing to happen are 100 or 150 ms long. Against
        // polls of 20 and 40 ms that is at least three intervals (150 / 40 = 3.75), so polling
        // that had not stopped would show up as further calls. Longer intervals here would make
        // those checks pass without proving anything.
        options.connectingPollInterval = std::chrono::milliseconds(20);
        options.upPollInterval = std::chrono::milliseconds(40);
        options.controlSocketLimit = std::chrono::milliseconds(1000);
        control = std::make_unique<WindowsTunnelControl>(runner, options);
        // Connected before any operation runs, so the list holds the stages from the first one on.
        // Tests compare the whole list, which also catches a stage that is told twice or out of
        // order.
        QObject::connect(control.get(), &TunnelControl::stageChanged,
                         [this](TunnelStage stage) { stages << tunnelStageName(stage); });
    }

    // Worked out here without asking the control, so that the tests pin the name. Without ".conf"
    // it is the tunnel name in kQuery and kUninstall.
    QString configFile() const { return QDir(dir.filePath("data")).filePath("wg_CorvantaWireGuard.tmp.conf"); }

    // Starts a tunnel whose service is `service` once installed and whose
    // peer's newest handshake was at `handshake`. Returns whether the start
    // completed.
    bool startRunning(qint64 handshake, const Answer &service = kRunning) {
        // The status is set before the start, because the control may ask the pipe as soon as the
        // service reads as running.
        tunnel.setStatus(handshake, 100, 200);
        // Holding the installation gives a fixed point between "no service yet" and "service
        // installed". If the service read as running from the beginning, the start could take it
        // for an earlier tunnel.
        standIn.hold("wireguard.exe");
        auto starting = control->start("10.7.0.2", kConfig, "com.corvanta.corvantavpn");
        // This counts exactly one call, so the log of wireguard.exe must be empty beforehand. With
        // an old call in it the wait would end before the installation is reached, and the service
        // would change state too early.
        if (!QTest::qWaitFor([&] { return standIn.calls("wireguard.exe").size() == 1; }, 10000))
            return false;
        // Changed before the release, so a query made after the installation sees the installed
        // service and not the missing one.
        standIn.answer("sc", service);
        standIn.release("wireguard.exe");
        // A completed start means that the service is installed, not that the peer has answered.
        // Callers that need a working tunnel go on to wait for the stage "connected".
        return !settle(std::move(starting)).error;
    }
};

} // namespace

// Lets a ServiceState be a column of a test table, whose cells are kept as QVariant. The macro has
// to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(corvanta::ServiceState)

class TestWindowsTunnelControl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qunsetenv("ProgramFiles"); }

    void serviceQuery_data();
    void serviceQuery();
    void findsTheProgram_data();
    void findsTheProgram();
    void initialise_data();
    void initialise();
    void picksUpAnEarlierTunnel_data();
    void picksUpAnEarlierTunnel();
    void startInstallsTheService();
    void startFails_data();
    void startFails();
    void serviceEndsByItself_data();
    void serviceEndsByItself();
    void handshakeNeverComes_data();
    void handshakeNeverComes();
    void handshakeGoesStale();
    void stop_data();
    void stop();
    void wgHandshakes_data();
    void wgHandshakes();
    void withoutControlPipe_data();
    void withoutControlPipe();
    void statisticsFindTheTunnelsAdapter();
    void blockedRanges_data();
    void blockedRanges();
    void killSwitchHoldsTheBlock();
    void blockAtStartup();
};

// These rows test the parser alone, with no process started. They fix which evidence counts: the
// number before the name, the name when there is no number, and for a missing service either the
// exit code or the text.
void TestWindowsTunnelControl::serviceQuery_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<ServiceState>("state");
    QTest::newRow("running") << serviceOutput(4, "RUNNING") << 0 << ServiceState::running;
    QTest::newRow("start pending") << serviceOutput(2, "START_PENDING") << 0 << ServiceState::startPending;
    QTest::newRow("stop pending") << serviceOutput(3, "STOP_PENDING") << 0 << ServiceState::stopPending;
    QTest::newRow("stopped") << serviceOutput(1, "STOPPED") << 0 << ServiceState::stopped;
    // The word after the number may be in another language, so it must not override the number: 4
    // is running whatever follows.
    QTest::newRow("the number decides") << serviceOutput(4, "EN_COURS") << 0 << ServiceState::running;
    QTest::newRow("the name without a number") << "STATE : STOP_PENDING\n" << 0 << ServiceState::stopPending;
    QTest::newRow("no such service, by its exit code") << "" << 1060 << ServiceState::missing;
    // 1060 - 4 * 256 = 36, which is what is left of the exit code once a shell has cut it to one
    // byte. The text has to be enough in that case.
    QTest::newRow("no such service, by its text") << kNoSuchService << 36 << ServiceState::missing;
    // A refused query says nothing about whether the service exists. Reading it as missing would
    // let the control report "disconnected" beside a running tunnel; picksUpAnEarlierTunnel shows
    // what follows from unknown instead.
    QTest::newRow("access denied") << "[SC] OpenService FAILED 5:\r\n\r\nAccess is denied.\r\n" << 5
                                   << ServiceState::unknown;
    QTest::newRow("no state line") << "SERVICE_NAME: x\r\n" << 0 << ServiceState::unknown;
    QTest::newRow("a state number out of range") << serviceOutput(9, "ODD") << 0 << ServiceState::unknown;
    // The word must begin its line, blanks aside. serviceOutput indents STATE by eight spaces and
    // is still read, while the same word at the end of a longer name is not, even with a valid
    // number after it.
    QTest::newRow("STATE further in a line is not the state") << "  WIN32_STATE : 4 RUNNING\r\n" << 0
                                                              << ServiceState::unknown;
}

void TestWindowsTunnelControl::serviceQuery() {
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(ServiceState, state);
    QCOMPARE(service_query::parse(ProcessResult{exitCode, output, QString()}), state);
}

// The rows go down the order of preference: beside the client, then Program Files, then PATH. In
// the first two the later places hold a program as well, so it is the order that is tested and not
// just the presence.
void TestWindowsTunnelControl::findsTheProgram_data() {
    QTest::addColumn<bool>("besideClient");
    QTest::addColumn<bool>("inProgramFiles");
    QTest::addColumn<bool>("onPath");
    QTest::addColumn<QString>("found");
    QTest::newRow("everywhere: beside the client") << true << true << true << "client";
    QTest::newRow("Program Files before PATH") << false << true << true << "programs";
    QTest::newRow("on PATH") << false << false << true << "path";
    QTest::newRow("nowhere") << false << false << false << "";
}

void TestWindowsTunnelControl::findsTheProgram() {
    QFETCH(bool, besideClient);
    QFETCH(bool, inProgramFiles);
    QFETCH(bool, onPath);
    QFETCH(QString, found);
    StandIn standIn(onPath ? QStringList{"wireguard.exe"} : QStringList{"sc"});
    QTemporaryDir dir;
    // Makes the folders on the way and an empty file with the right to execute, since a lookup
    // that asks for a program may pass over a file without that right. The content does not matter
    // because the file is never run.
    const auto place = [&](const QString &path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    };
    if (besideClient)
        place(dir.filePath("client/wireguard.exe"));
    if (inProgramFiles)
        place(dir.filePath("programs/WireGuard/wireguard.exe"));
    const QString program = WindowsTunnelControl::findProgram(dir.filePath("client"), dir.filePath("programs"));
    // An empty expectation stands for "not found", for which the lookup must return an empty path.
    // The other cases expect a full path, so a bare program name left for the system to resolve
    // would fail.
    const QString expected = found.isEmpty()               ? QString()
                             : found == QStringLiteral("client") ? dir.filePath("client/wireguard.exe")
                             : found == QStringLiteral("programs") ? dir.filePath("programs/WireGuard/wireguard.exe")
                                                                 : QDir(standIn.folder()).filePath("wireguard.exe");
    QCOMPARE(program, expected);
}

void TestWindowsTunnelControl::initialise_data() {
    QTest::addColumn<bool>("programThere");
    QTest::addColumn<int>("rightsExitCode");
    QTest::addColumn<QString>("error");
    QTest::newRow("ready") << true << 0 << "";
    QTest::newRow("no wireguard.exe") << false << 0
                                      << "The WireGuard program wireguard.exe is neither beside the client, nor in "
                                         "Program Files\\WireGuard, nor on PATH";
    // fltmc runs only with administrator rights, so a failure of it tells that services cannot be
    // managed. Its own message is quoted in the error without the line end it came with.
    QTest::newRow("not an administrator")
        << true << 1
        << "The client may not manage Windows services; run it as an administrator (fltmc: fltmc failed with error "
           "0x80070005 Access is denied.)";
}

void TestWindowsTunnelControl::initialise() {
    QFETCH(bool, programThere);
    QFETCH(int, rightsExitCode);
    QFETCH(QString, error);
    Lab lab;
    if (!programThere)
        lab.standIn.cannotStart("wireguard.exe");
    // The message is there in the "ready" row too, where the exit code is 0. That row passes only
    // if the exit code decides and not the presence of error text.
    lab.standIn.answer("fltmc", {"", "fltmc failed with error 0x80070005 Access is denied.\r\n", rightsExitCode});
    auto first = settle(lab.control->initialize("CorvantaWireGuard", "CorvantaWireGuard"));
    QVERIFY(first.done);
    QCOMPARE(first.error.value_or(QString()), error);
    // The checks below are for a control that is ready, so the failing rows end here.
    if (!error.isEmpty())
        return;
    // One call without arguments: the outer list has one entry, which is an empty argument list.
    // An empty outer list would mean that fltmc had not been run.
    QCOMPARE(lab.standIn.calls("fltmc"), QList<QStringList>{QStringList{}});
    QCOMPARE(lab.standIn.calls("sc"), QList<QStringList>{kQuery});
    QCOMPARE(lab.control->programPath(), QDir(lab.standIn.folder()).filePath("wireguard.exe"));
    QCOMPARE(lab.stages, QStringList{"disconnected"});
    // Again: nothing new to say.
    auto second = settle(lab.control->initialize("CorvantaWireGuard", "CorvantaWireGuard"));
    QCOMPARE(second.error, std::nullopt);
    QCOMPARE(lab.stages, QStringList{"disconnected"});
    // Neither look found a service, so there was nothing to remove, and initialising must not
    // install anything.
    QCOMPARE(lab.standIn.calls("wireguard.exe").size(), 0);
}

void TestWindowsTunnelControl::picksUpAnEarlierTunnel_data() {
    QTest::addColumn<QString>("service");
    QTest::addColumn<qint64>("handshakeAge");
    QTest::addColumn<QStringList>("stages");
    QTest::addColumn<int>("uninstalls");
    // With a handshake 5 seconds old the tunnel is taken over as it is; at 600 seconds it is far
    // past the age at which a handshake counts as stale, so it is removed although its service
    // runs. handshakeGoesStale puts that limit between 170 and 181 seconds.
    QTest::newRow("its peer answers: watched") << "running" << qint64(5) << QStringList{"connected"} << 0;
    QTest::newRow("its peer is silent: removed") << "running" << qint64(600) << QStringList{"disconnected"} << 1;
    QTest::newRow("stopped: removed") << "stopped" << qint64(5) << QStringList{"disconnected"} << 1;
    // The expected stages are empty: as the control cannot tell whether a tunnel is there, it
    // reports neither "connected" nor "disconnected" and removes nothing.
    QTest::newRow("its state unreadable: left alone") << "unreadable" << qint64(5) << QStringList{} << 0;
}

void TestWindowsTunnelControl::picksUpAnEarlierTunnel() {
    QFETCH(QString, service);
    QFETCH(qint64, handshakeAge);
    QFETCH(QStringList, stages);
    QFETCH(int, uninstalls);
    Lab lab;
    lab.standIn.answer("sc", service == "running"   ? kRunning
                             : service == "stopped" ? kStopped
                                                    : Answer{"[SC] OpenService FAILED 5:\r\n\r\nAccess is denied.\r\n", "", 5});
    // Set before initialize, which reads the handshake to decide whether the earlier tunnel is
    // kept.
    lab.tunnel.setStatus(now() - handshakeAge, 1, 2);
    auto done = settle(lab.control->initialize("CorvantaWireGuard", "CorvantaWireGuard"));
    QCOMPARE(done.error, std::nullopt);
    QCOMPARE(lab.stages, stages);
    // No tunnel is started up to this point, so any call of wireguard.exe is a removal and the
    // plain count is enough.
    QCOMPARE(lab.standIn.calls("wireguard.exe").size(), uninstalls);
    if (stages == QStringList{"connected"}) {
        // Watched from now on: its service's end is noticed.
        lab.standIn.answer("sc", kMissing);
        QTRY_COMPARE(lab.stages, (QStringList{"connected", "disconnected"}));
    }
}

// Follows one start through its steps. Two programs are held, icacls and then wireguard.exe, so
// that the start stands still at each and the configuration file can be examined before the next
// step.
void TestWindowsTunnelControl::startInstallsTheService() {
    LogCapture log;
    Lab lab;
    QVERIFY(settle(lab.control->initialize("CorvantaWireGuard", "CorvantaWireGuard")).value);
    // Drops the "disconnected" told by initialize, so that the lists below hold only what the
    // start tells.
    lab.stages.clear();
    // A handshake time of 0 means that there has been none. The tunnel must stay at "connecting"
    // until the status is set again further down.
    lab.tunnel.setStatus(0, 0, 0);
    lab.standIn.hold("icacls");
    lab.standIn.hold("wireguard.exe");
    auto starting = lab.control->start("10.7.0.2", kConfig, "com.corvanta.corvantavpn");
    const QString file = lab.configFile();
    // Qt may report the rights of the owner a second time as those of the current user. The
    // comparisons mask out these two user flags and so look at the owner, the group and the
    // others.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    // The file is restricted while still empty...
    QTRY_COMPARE(lab.standIn.calls("icacls").size(), 1);
    // Inherited rights are removed and full access is granted to two accounts, the administrators'
    // group and the local system. They are given by their fixed identifiers because the names of
    // such accounts differ with the language of Windows.
    QCOMPARE(lab.standIn.calls("icacls").value(0),
             (QStringList{QDir::toNativeSeparators(file), "/inheritance:r", "/grant:r", "*S-1-5-32-544:F", "/grant:r",
                          "*S-1-5-18:F"}));
    // The private key must not be in the file before its rights are set. Otherwise another user
    // could read it in the time between writing and restricting.
    QCOMPARE(QFileInfo(file).size(), 0);
    QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    lab.standIn.release("icacls");

    // ...and holds the configuration, for the owner alone, when the service is installed.
    QTRY_COMPARE(lab.standIn.calls("wireguard.exe").size(), 1);
    QCOMPARE(lab.standIn.calls("wireguard.exe").value(0), (QStringList{"/installtunnelservice", file}));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), kConfig);
    QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    QCOMPARE(lab.stages, QStringList{"preparing"});
    // Set while the installation is still held, so the first query after it finds a service that
    // is starting and not one that is missing.
    lab.standIn.answer("sc", {serviceOutput(2, "START_PENDING"), QString(), 0});
    lab.standIn.release("wireguard.exe");

    auto started = settle(std::move(starting));
    QCOMPARE(started.error, std::nullopt);
    QCOMPARE(lab.stages, (QStringList{"preparing", "connecting"}));
    // Starting: the service has not read its file for sure yet.
    QTest::qWait(100);
    // At 20 ms a poll, the wait has covered several looks at a service that is still starting.
    // Deleting the file in that time could leave the service without its configuration.
    QVERIFY(QFile::exists(file));
    // The pipe belongs to a running service, so it must not be asked while the service is still
    // starting.
    QCOMPARE(lab.tunnel.requests().size(), 0);

    // Running, it has; the handshake makes it connected.
    lab.standIn.answer("sc", kRunning);
    // The file holds the private key, so it has to go as soon as the service no longer needs it,
    // without waiting for the handshake.
    QTRY_VERIFY(!QFile::exists(file));
    // Once a request has been seen, the further wait shows that an answer without a handshake
    // leaves the stage at "connecting". Without this step the check could pass simply because
    // nobody had asked yet.
    QTRY_VERIFY(!lab.tunnel.requests().isEmpty());
    QTest::qWait(100);
    QCOMPARE(lab.stages, (QStringList{"preparing", "connecting"}));
    lab.tunnel.setStatus(now(), 1500, 700);
    QTRY_COMPARE(lab.stages, (QStringList{"preparing", "connecting", "connected"}));
    // The totals come from the same status answer as the handshake, so they can be compared as
    // soon as "connected" has been told.
    QVERIFY(lab.control->trafficTotals());
    QCOMPARE(lab.control->trafficTotals()->rx, qint64(1500));
    QCOMPARE(lab.control->trafficTotals()->tx, qint64(700));
    // A request in the pipe's text protocol ends with an empty line, hence the two line ends.
    QCOMPARE(lab.tunnel.requests().value(0), QByteArray("get=1\n\n"));
    for (const QStringList &call : lab.standIn.calls("sc"))
        QCOMPARE(call, kQuery);
    // The key must not be logged in either of its forms: hex, as the pipe protocol writes it, or
    // base64, as in the configuration.
    for (const QString &line : log.lines())
        QVERIFY2(!line.contains(QString::fromLatin1(UapiStandIn::kPrivateKey)) &&
                     !line.contains(QString::fromLatin1(QByteArray::fromHex(UapiStandIn::kPrivateKey).toBase64())),
                 qPrintable(line));
}

void TestWindowsTunnelControl::startFails_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("installs");
    QTest::newRow("install refused") << "wireguard.exe"
                                     << "The tunnel service could not be installed: Access is denied." << 1;
    // No installation is expected: if the rights cannot be set, the start ends before the service
    // is given a file.
    QTest::newRow("file not restricted") << "icacls"
                                         << "Cannot restrict the tunnel configuration to administrators: "
                                            "Access is denied."
                                         << 0;
}

void TestWindowsTunnelControl::startFails() {
    QFETCH(QString, failing);
    QFETCH(QString, error);
    QFETCH(int, installs);
    Lab lab;
    lab.standIn.answer(failing, {"", "Access is denied.\r\n", 1});
    auto started = settle(lab.control->start("10.7.0.2", kConfig, "com.corvanta.corvantavpn"));
    QVERIFY(started.done);
    QCOMPARE(started.error.value_or(QString()), error);
    QCOMPARE(lab.standIn.calls("wireguard.exe").size(), installs);
    // A failed start still closes with "disconnected", so a listener that has seen "preparing" is
    // not left waiting.
    QCOMPARE(lab.stages, (QStringList{"preparing", "disconnected"}));
    QVERIFY(!QFile::exists(lab.configFile()));
    // Nothing is watched after a failed start.
    const qsizetype queries = lab.standIn.calls("sc").size();
    QTest::qWait(150);
    QCOMPARE(lab.standIn.calls("sc").size(), queries);
}

void TestWindowsTunnelControl::serviceEndsByItself_data() {
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("stages");
    QTest::addColumn<int>("uninstalls");
    QTest::newRow("stopped by someone else: removed")
        << QStringList{"stopped"} << QStringList{"connected", "disconnected"} << 1;
    QTest::newRow("stopping, then stopped")
        << QStringList{"stopping", "stopped"} << QStringList{"connected", "disconnecting", "disconnected"} << 1;
    // The service is already gone, so there is nothing to uninstall. In the other rows it still
    // exists in a stopped state and has to be removed.
    QTest::newRow("removed by someone else") << QStringList{"missing"} << QStringList{"connected", "disconnected"} << 0;
}

void TestWindowsTunnelControl::serviceEndsByItself() {
    QFETCH(QStringList, states);
    QFETCH(QStringList, stages);
    QFETCH(int, uninstalls);
    Lab lab;
    QVERIFY(lab.startRunning(now()));
    // The last stage is read with value(), which gives an empty string for the index -1. While the
    // list is still empty the comparison therefore just fails and is tried again.
    QTRY_COMPARE(lab.stages.value(lab.stages.size() - 1), QString("connected"));
    // Cuts off the stages of the start, so the expected lists begin at "connected".
    lab.stages = {"connected"};
    lab.standIn.clearCalls("wireguard.exe");
    // Goes on to the next state only when the control has told the stage for the current one;
    // otherwise a short state could be replaced before a poll sees it. For "stopping", "stopped":
    // at i = 0 the first two stages must be connected, disconnecting, and at i = 1 the first
    // three, ending in disconnected.
    for (qsizetype i = 0; i < states.size(); ++i) {
        const QString &state = states[i];
        lab.standIn.answer("sc", state == "stopped" ? kStopped : state == "stopping" ? kStopPending : kMissing);
        QTRY_COMPARE(lab.stages.mid(0, i + 2), stages.mid(0, i + 2));
    }
    QCOMPARE(lab.stages, stages);
    // Makes a list of as many copies of the removal as expected, which for 0 is an empty list. It
    // is compared without waiting, so the removal must have been called before "disconnected" was
    // told.
    QCOMPARE(lab.standIn.calls("wireguard.exe"), QList<QStringList>(uninstalls, kUninstall));
    // No longer watched.
    const qsizetype queries = lab.standIn.calls("sc").size();
    QTest::qWait(150);
    QCOMPARE(lab.standIn.calls("sc").size(), queries);
}

// Four ways for a tunnel never to come up, which must all end alike: one report that the server is
// unreachable, and the tunnel taken down.
void TestWindowsTunnelControl::handshakeNeverComes_data() {
    QTest::addColumn<QString>("tunnel");
    QTest::newRow("no handshake") << "none";
    QTest::newRow("only one from before the start") << "old";
    QTest::newRow("control pipe silent") << "silent";
    QTest::newRow("service never runs") << "pending";
}

void TestWindowsTunnelControl::handshakeNeverComes() {
    QFETCH(QString, tunnel);
    Lab lab(std::chrono::milliseconds(1000));
    QSignalSpy unreachable(lab.control.get(), &TunnelControl::serverUnreachable);
    if (tunnel == "silent")
        lab.tunnel.setBehaviour(UapiStandIn::Behaviour::silent);
    const Answer starting{serviceOutput(2, "START_PENDING"), QString(), 0};
    // A handshake 30 seconds old would be recent enough for a tunnel that is already up, but it is
    // older than this start and so proves nothing about it. Otherwise a connect could succeed on
    // what an earlier tunnel left behind.
    QVERIFY(lab.startRunning(tunnel == "old" ? now() - 30 : 0, tunnel == "pending" ? starting : kRunning));
    QTRY_COMPARE_WITH_TIMEOUT(unreachable.size(), 1, 5000);
    QCOMPARE(lab.stages, (QStringList{"preparing", "connecting", "disconnecting", "disconnected"}));
    // The first call was the installation by startRunning, so the removal is the second one, at
    // index 1.
    QCOMPARE(lab.standIn.calls("wireguard.exe").value(1), kUninstall);
    // Matters most for the service that never runs: the file is not deleted on reaching "running"
    // there, so the taking down has to do it.
    QVERIFY(!QFile::exists(lab.configFile()));
    const qsizetype queries = lab.standIn.calls("sc").size();
    QTest::qWait(150);
    QCOMPARE(lab.standIn.calls("sc").size(), queries);
    QCOMPARE(unreachable.size(), 1);
}

void TestWindowsTunnelControl::handshakeGoesStale() {
    Lab lab;
    QVERIFY(lab.startRunning(now()));
    QTRY_COMPARE(lab.stages, (QStringList{"preparing", "connecting", "connected"}));
    // Together with the 170 seconds below, this closes in on the age limit from both sides: 181 is
    // stale and 170 is not. The service still runs, so the tunnel is not removed and only the
    // stage changes.
    lab.tunnel.setStatus(now() - 181, 5, 5);
    QTRY_COMPARE(lab.stages.value(lab.stages.size() - 1), QString("reconnect"));
    lab.tunnel.setStatus(now() - 170, 6, 6);
    QTRY_COMPARE(lab.stages, (QStringList{"preparing", "connecting", "connected", "reconnect", "connected"}));
    // A newer handshake changes nothing more; the byte totals follow.
    lab.tunnel.setStatus(now(), 7, 7);
    const qsizetype looks = lab.tunnel.requests().size();
    // A single further request might have been on its way with the old status. Waiting for two
    // gives the control time to take in an answer with the new totals.
    QTRY_VERIFY(lab.tunnel.requests().size() >= looks + 2);
    QCOMPARE(lab.stages.size(), 5);
    QCOMPARE(lab.control->trafficTotals()->rx, qint64(7));
    QCOMPARE(lab.control->trafficTotals()->tx, qint64(7));
}

void TestWindowsTunnelControl::stop_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("uninstallExitCode");
    QTest::addColumn<QString>("serviceAfter");
    QTest::addColumn<QStringList>("stages");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing runs") << false << 0 << "missing" << QStringList{"disconnected"} << "";
    QTest::newRow("a tunnel is up") << true << 0 << "missing" << QStringList{"disconnecting", "disconnected"} << "";
    // The state of the service decides, not the exit code of the removal: if the service is gone,
    // the stop has done what was asked.
    QTest::newRow("removal fails but the service is gone")
        << true << 1 << "missing" << QStringList{"disconnecting", "disconnected"} << "";
    // The service is still there, so "disconnected" must not be told. The stages end at
    // "disconnecting" and the stop returns the error.
    QTest::newRow("removal fails") << true << 1 << "running" << QStringList{"disconnecting"}
                                   << "The tunnel service could not be removed: Access is denied.";
}

void TestWindowsTunnelControl::stop() {
    QFETCH(bool, up);
    QFETCH(int, uninstallExitCode);
    QFETCH(QString, serviceAfter);
    QFETCH(QStringList, stages);
    QFETCH(QString, error);
    Lab lab;
    if (up) {
        QVERIFY(lab.startRunning(now()));
        QTRY_COMPARE(lab.stages.value(lab.stages.size() - 1), QString("connected"));
    }
    lab.stages.clear();
    lab.standIn.clearCalls("wireguard.exe");
    // The same message is given with exit code 0 as with 1, so a successful removal must not be
    // judged by its text.
    lab.standIn.answer("wireguard.exe", {"", "Access is denied.\r\n", uninstallExitCode});
    if (up) {
        // The service reads as it is until the removal has run.
        lab.standIn.hold("wireguard.exe");
        auto stopping = lab.control->stop();
        QTRY_COMPARE(lab.standIn.calls("wireguard.exe").size(), 1);
        lab.standIn.answer("sc", serviceAfter == "missing" ? kMissing : kRunning);
        lab.standIn.release("wireguard.exe");
        auto stopped = settle(std::move(stopping));
        QVERIFY(stopped.done);
        QCOMPARE(stopped.error.value_or(QString()), error);
        QCOMPARE(lab.standIn.calls("wireguard.exe"), QList<QStringList>{kUninstall});
    } else {
        auto stopped = settle(lab.control->stop());
        QCOMPARE(stopped.error, std::nullopt);
        QCOMPARE(lab.standIn.calls("wireguard.exe").size(), 0);
    }
    QCOMPARE(lab.stages, stages);
    QVERIFY(!QFile::exists(lab.configFile()));
    // Nothing is watched after a stop.
    const qsizetype queries = lab.standIn.calls("sc").size();
    QTest::qWait(150);
    // This holds for the row with the failed removal too: the service still runs there, but the
    // control no longer polls it.
    QCOMPARE(lab.standIn.calls("sc").size(), queries);
}

// A line of wg is a key, a tab and a time in seconds. Empty output and a time of 0 are valid and
// give 0, "no handshake". If any line has another form the result is no value at all, so an error
// message cannot pass for a tunnel without handshakes.
void TestWindowsTunnelControl::wgHandshakes_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<qint64>("latest"); // -1: not wg's output
    QTest::newRow("one peer") << "xTIBA5rboUvnH4htodjb6e697QjLERt1NAB4mZqp8Dg=\t1700000000\n" << qint64(1700000000);
    QTest::newRow("two peers, the newest") << "a=\t5\r\nb=\t9\r\n" << qint64(9);
    QTest::newRow("no handshake yet") << "a=\t0\n" << qint64(0);
    QTest::newRow("no peers") << "" << qint64(0);
    QTest::newRow("not a number") << "a=\tsoon\n" << qint64(-1);
    QTest::newRow("negative") << "a=\t-5\n" << qint64(-1);
    QTest::newRow("three fields") << "a=\t1\t2\n" << qint64(-1);
    QTest::newRow("no key") << "\t5\n" << qint64(-1);
    QTest::newRow("an error text") << "Unable to access interface: Access is denied\n" << qint64(-1);
}

void TestWindowsTunnelControl::wgHandshakes() {
    QFETCH(QString, output);
    QFETCH(qint64, latest);
    // No value is shown as -1. It cannot be confused with a time that was read, since a negative
    // time is itself refused.
    QCOMPARE(WindowsTunnelControl::latestHandshakeFromWg(output).value_or(-1), latest);
}

// A tunnel service that offers no control pipe: wg.exe beside wireguard.exe
// tells the handshake.
void TestWindowsTunnelControl::withoutControlPipe_data() {
    QTest::addColumn<bool>("wgThere");
    QTest::addColumn<QStringList>("stages");
    QTest::newRow("wg.exe tells the handshake") << true << QStringList{"preparing", "connecting", "connected"};
    QTest::newRow("no wg.exe: the connect limit") << false
                                                  << QStringList{"preparing", "connecting", "disconnecting", "disconnected"};
}

void TestWindowsTunnelControl::withoutControlPipe() {
    QFETCH(bool, wgThere);
    QFETCH(QStringList, stages);
    Lab lab(std::chrono::milliseconds(1000));
    // Closed before the start, so the control never gets an answer from the pipe and has to turn
    // to wg.exe. The handshake passed to startRunning below has no effect for the same reason.
    lab.tunnel.close();
    if (wgThere)
        lab.standIn.answer("wg.exe", {QStringLiteral("a=\t%1\r\n").arg(now() + 1), QString(), 0});
    else
        lab.standIn.cannotStart("wg.exe");
    QVERIFY(lab.startRunning(0));
    QTRY_COMPARE(lab.stages, stages);
    if (wgThere) {
        QCOMPARE(lab.standIn.calls("wg.exe").value(0), (QStringList{"show", "wg_CorvantaWireGuard.tmp", "latest-handshakes"}));
        // The output asked for holds only handshake times, so there are no byte counts, and none
        // must be reported as if they were zero.
        QVERIFY(!lab.control->trafficTotals());
    }
}


// The adapter statistics look for adapters named like "*wg_*.tmp*": the
// adapter WireGuard makes for our tunnel, named after its configuration file,
// is one of them.
void TestWindowsTunnelControl::statisticsFindTheTunnelsAdapter() {
    Lab lab;
    QVERIFY(lab.startRunning(now()));
    const QStringList install = lab.standIn.calls("wireguard.exe").value(0);
    QCOMPARE(install.value(0), QStringLiteral("/installtunnelservice"));
    // WireGuard names the tunnel, its service and its adapter after the file
    // without ".conf".
    QString adapter = QFileInfo(QDir::fromNativeSeparators(install.value(1))).fileName();
    // Checked before the last five characters, the length of ".conf", are cut off. With another
    // ending the cut would give a wrong name that the later comparisons would then build on.
    QVERIFY(adapter.endsWith(QStringLiteral(".conf")));
    adapter.chop(5);
    QCOMPARE(lab.control->serviceName(), QStringLiteral("WireGuardTunnel$") + adapter);

    WindowsAdapterStats stats(lab.runner);
    lab.standIn.answer("powershell", {adapter + QStringLiteral("\r\n"), QString(), 0});
    auto detected = settle(stats.detectInterface());
    QCOMPARE(detected.value, std::optional<QString>(adapter));
    const QString detection = lab.standIn.calls("powershell").value(0).value(1);
    const QRegularExpressionMatch like = QRegularExpression(QStringLiteral("-like \"([^\"]+)\"")).match(detection);
    QVERIFY2(like.hasMatch(), qPrintable(detection));
    // PowerShell's -like: a wildcard, whatever the letter case.
    const QRegularExpression pattern = QRegularExpression::fromWildcard(like.captured(1), Qt::CaseInsensitive);
    QVERIFY2(pattern.match(adapter).hasMatch(), qPrintable(adapter));
    // Shows that the pattern tells names apart: a pattern that matched everything would pass the
    // check above as well.
    QVERIFY(!pattern.match(QStringLiteral("CorvantaWireGuard")).hasMatch());

    lab.standIn.answer("powershell", {QStringLiteral("1500 700\r\n"), QString(), 0});
    auto totals = settle(stats.readTotals(adapter));
    QVERIFY(totals.value);
    QCOMPARE(totals.value->rx, qint64(1500));
    // The name must be in the script between single quotes, within which PowerShell does not
    // expand variables.
    QVERIFY(lab.standIn.calls("powershell").value(1).value(1).contains(QLatin1Char('\'') + adapter + QLatin1Char('\'')));
}

void TestWindowsTunnelControl::blockedRanges_data() {
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<bool>("localNetwork");
    QTest::addColumn<QStringList>("v4");
    QTest::addColumn<QStringList>("v6");
    QTest::newRow("loopback alone") << QStringList{} << false
                                    << QStringList{"0.0.0.0-126.255.255.255", "128.0.0.0-255.255.255.255"}
                                    << QStringList{"::-::", "::2-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"};
    QTest::newRow("an endpoint and a service") << QStringList{"192.0.2.7", "2001:db8::5", "255.255.255.255"} << false
                                               << QStringList{"0.0.0.0-126.255.255.255", "128.0.0.0-192.0.2.6",
                                                              "192.0.2.8-255.255.255.254"}
                                               << QStringList{"::-::", "::2-2001:db8::4", "2001:db8::6-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"};
    QTest::newRow("the local network, an address inside it") << QStringList{"10.1.2.3"} << true
                                    << QStringList{"0.0.0.0-9.255.255.255", "11.0.0.0-126.255.255.255",
                                                   "128.0.0.0-169.253.255.255", "169.255.0.0-172.15.255.255",
                                                   "172.32.0.0-192.167.255.255", "192.169.0.0-223.255.255.255",
                                                   "224.0.1.0-255.255.255.255"}
                                    << QStringList{"::-::", "::2-fbff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                                                   "fe00::-fe7f:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                                                   "fec0::-ff01:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                                                   "ff03::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"};
}

void TestWindowsTunnelControl::blockedRanges() {
    QFETCH(QStringList, addresses);
    QFETCH(bool, localNetwork);
    QFETCH(QStringList, v4);
    QFETCH(QStringList, v6);
    WindowsFirewallBlock::Exceptions exceptions;
    for (const QString &address : addresses)
        exceptions.addresses << QHostAddress(address);
    exceptions.localNetwork = localNetwork;
    // The same mixed list goes to both calls, so addresses of the other family have to be passed
    // over.
    QCOMPARE(WindowsFirewallBlock::blockedRanges(exceptions, QAbstractSocket::IPv4Protocol), v4);
    QCOMPARE(WindowsFirewallBlock::blockedRanges(exceptions, QAbstractSocket::IPv6Protocol), v6);
}

namespace {

// A stand-in call in a line: the program and its arguments, a script by its
// first command ("powershell -Command New-NetFirewallRule ...") so that the
// order reads at a glance.
QStringList commandLines(const QList<QStringList> &calls) {
    QStringList lines;
    for (const QStringList &call : calls) {
        QStringList words = call;
        for (QString &word : words) {
            // A script of many lines by the commands it runs.
            if (word.contains(QLatin1Char('\n'))) {
                QStringList commands;
                // A line that runs a firewall command is reduced to its first word, so
                // "New-NetFirewallRule -Group ..." becomes "New-NetFirewallRule". Lines that do
                // other things are dropped from the summary.
                for (const QString &line : word.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                    if (line.contains(QStringLiteral("-NetFirewallRule")))
                        commands << line.section(QLatin1Char(' '), 0, 0);
                word = QStringLiteral("{") + commands.join(QStringLiteral("; ")) + QStringLiteral("}");
            }
        }
        const QString line = words.join(QLatin1Char(' '));
        // The state is looked at again and again while waiting.
        if (!lines.isEmpty() && lines.last() == line && call.value(0) == QLatin1String("sc"))
            continue;
        lines << line;
    }
    return lines;
}

// The other fields of the policy keep their defaults, and with those killSwitchHoldsTheBlock
// expects the block to be held.
TunnelPolicy withService(const QUrl &service) {
    TunnelPolicy policy;
    policy.serviceAddresses = {service};
    return policy;
}

// Every firewall command the control ran changes rules of our group only.
bool onlyOurGroup(const QList<QStringList> &calls) {
    for (const QStringList &call : calls) {
        if (call.value(0) != QLatin1String("powershell"))
            continue;
        const QString script = call.last();
        // The group must follow the command's name directly. If it is absent or stands later in
        // the line, the third capture is empty, differs from our group and the script is rejected,
        // so a command without a group cannot slip through. A script with no firewall command
        // passes.
        static const QRegularExpression change(QStringLiteral("(\\w+-NetFirewall\\w+)( -Group '([^']*)')?"));
        for (const QRegularExpressionMatch &match : change.globalMatch(script))
            if (match.captured(3) != WindowsFirewallBlock::kGroup)
                return false;
    }
    return true;
}

} // namespace

// With the kill switch on, a tunnel that ends leaves our firewall rules
// blocking everything but the endpoint, the client's services, loopback and
// DHCP; a connect from there keeps them until the new tunnel is up, and a
// disconnect removes them.
void TestWindowsTunnelControl::killSwitchHoldsTheBlock() {
    Lab lab;
    // Set before the start. The service is given as an address and not as a name, so it can be
    // compared directly with the ranges in the script.
    lab.control->setPolicy(withService(QUrl("http://198.51.100.4:18080")));
    QSignalSpy blocked(lab.control.get(), &TunnelControl::blockedChanged);
    QVERIFY(lab.startRunning(now()));
    QTRY_COMPARE(lab.stages.value(lab.stages.size() - 1), QString("connected"));
    const QStringList onConnect = commandLines(lab.standIn.allCalls());
    // The number of calls so far marks where the next phase begins, and the calls from this index
    // on belong to it. The same is done before the connect and the disconnect.
    qsizetype seen = lab.standIn.allCalls().size();

    // The service goes away by itself.
    lab.standIn.answer("sc", kMissing);
    QTRY_VERIFY(lab.control->isBlocked());
    QTRY_COMPARE(lab.stages.value(lab.stages.size() - 1), QString("disconnected"));
    const QList<QStringList> endCalls = lab.standIn.allCalls().mid(seen);
    const QStringList onEnd = commandLines(endCalls);
    // The rules come last, after whatever else the control does when the service has gone.
    QCOMPARE(onEnd.last().section(QLatin1Char(' '), 0, 0), QStringLiteral("powershell"));
    const QString block = endCalls.last().last();
    QVERIFY(block.contains(QStringLiteral("'0.0.0.0-126.255.255.255','128.0.0.0-192.0.2.6','192.0.2.8-198.51.100.3',"
                                          "'198.51.100.5-255.255.255.255'")));
    // The gaps are the local ports 68 and 546, on which DHCP clients for IPv4 and IPv6 listen.
    // With these blocked the machine could lose its address while the block holds, and then could
    // not reach the server either.
    QVERIFY(block.contains(QStringLiteral("-Protocol UDP -LocalPort '1-67','69-545','547-65535'")));
    QCOMPARE(blocked.size(), 1);

    // A connect to another server from the block: no stop before it, the new
    // endpoint let through first, and the rules gone once it is up.
    QCOMPARE(settle(lab.control->stopBeforeStart()).error, std::nullopt);
    seen = lab.standIn.allCalls().size();
    const QString otherServer = QString(kConfig).replace(QStringLiteral("192.0.2.7"), QStringLiteral("192.0.2.99"));
    // A second ahead, so that the handshake counts as newer than the start that follows.
    lab.tunnel.setStatus(now() + 1, 100, 200);
    lab.standIn.clearCalls("wireguard.exe");
    lab.standIn.hold("wireguard.exe");
    auto starting = lab.control->start("10.7.0.2", otherServer, "com.corvanta.corvantavpn");
    QTRY_COMPARE(lab.standIn.calls("wireguard.exe").size(), 1);
    QCOMPARE(lab.standIn.calls("wireguard.exe").value(0).value(0), QStringLiteral("/installtunnelservice"));
    // The installation is held at this point, so this shows that the block is still there while
    // the new tunnel is being made and no gap opens between the two.
    QVERIFY(lab.control->isBlocked());
    lab.standIn.answer("sc", kRunning);
    lab.standIn.release("wireguard.exe");
    QVERIFY(!settle(std::move(starting)).error);
    QTRY_VERIFY(!lab.control->isBlocked());
    QTRY_COMPARE(lab.stages.value(lab.stages.size() - 1), QString("connected"));
    const QList<QStringList> reconnectCalls = lab.standIn.allCalls().mid(seen);
    const QStringList onReconnect = commandLines(reconnectCalls);
    // The rules are changed before anything else runs. If the installation came first, the new
    // tunnel's first packets would meet a block that does not let its endpoint through.
    QCOMPARE(reconnectCalls.value(0).value(0), QStringLiteral("powershell"));
    QVERIFY(reconnectCalls.value(0).last().contains(QStringLiteral("'128.0.0.0-192.0.2.98','192.0.2.100-198.51.100.3'")));

    // The disconnect: the service removed, then our rules.
    seen = lab.standIn.allCalls().size();
    lab.standIn.answer("sc", kRunning);
    lab.standIn.hold("wireguard.exe");
    auto stopping = lab.control->stop();
    // The log still holds the installation from the reconnect, so the last call is compared here
    // instead of the number of calls.
    QTRY_VERIFY(lab.standIn.calls("wireguard.exe").last() == kUninstall);
    lab.standIn.answer("sc", kMissing);
    lab.standIn.release("wireguard.exe");
    QCOMPARE(settle(std::move(stopping)).error, std::nullopt);
    const QStringList onDisconnect = commandLines(lab.standIn.allCalls().mid(seen));
    // The rules go last, after the service has been removed. In the other order traffic could
    // leave outside the tunnel while the removal is still running.
    QCOMPARE(onDisconnect.last(),
             QStringLiteral("powershell -NoProfile -NonInteractive -Command Remove-NetFirewallRule -Group 'Corvanta kill switch' "
                            "-ErrorAction SilentlyContinue"));
    QVERIFY(!lab.control->isBlocked());
    QVERIFY(onlyOurGroup(lab.standIn.allCalls()));

    // Prints the commands of the four phases into the test log, so that their order can be read
    // there. Nothing is checked by it.
    qInfo("on connect:\n  %s", qPrintable(onConnect.join(QStringLiteral("\n  "))));
    qInfo("on the tunnel's end, kill switch on:\n  %s", qPrintable(onEnd.join(QStringLiteral("\n  "))));
    qInfo("on a connect from the block:\n  %s", qPrintable(onReconnect.join(QStringLiteral("\n  "))));
    qInfo("on disconnect:\n  %s", qPrintable(onDisconnect.join(QStringLiteral("\n  "))));
}

// The block at start-up: a task of the system account that runs our block's
// script, in a file only administrators may change, at every boot.
void TestWindowsTunnelControl::blockAtStartup() {
    Lab lab;
    lab.control->setPolicy(withService(QUrl("http://198.51.100.4:18080")));
    QCOMPARE(settle(lab.control->setBlockAtStartup(true)).error, std::nullopt);
    const QString script = lab.control->startupScriptPath();
    QCOMPARE(lab.standIn.calls("icacls").value(0).value(0), script);
    // /F replaces a task of the same name, so switching the block on a second time, as happens
    // further down, does not fail because the task is already there. The path stands in quotes
    // because it may contain blanks.
    QCOMPARE(lab.standIn.calls("schtasks").value(0),
             (QStringList{"/Create", "/F", "/TN", "Corvanta\\Block at start-up", "/SC", "ONSTART", "/RU", "SYSTEM", "/RL",
                          "HIGHEST", "/TR",
                          "powershell -NoProfile -NonInteractive -ExecutionPolicy Bypass -File \"" + script + "\""}));
    QFile file(QDir::fromNativeSeparators(script));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    QVERIFY(content.contains(QStringLiteral("'128.0.0.0-198.51.100.3','198.51.100.5-255.255.255.255'")));
    // The script comes from a file and not from a call, so it is wrapped as the last argument of
    // one to go through the same check.
    QVERIFY(onlyOurGroup({{"powershell", content}}));

    lab.standIn.answer("schtasks", {"", "ERROR: Access is denied.\r\n", 1});
    QCOMPARE(settle(lab.control->setBlockAtStartup(true)).error,
             std::optional<QString>("The block at start-up cannot be kept: ERROR: Access is denied."));

    // An empty answer stands for success without output and takes back the failure set above.
    lab.standIn.answer("schtasks", {});
    QCOMPARE(settle(lab.control->setBlockAtStartup(false)).error, std::nullopt);
    QCOMPARE(lab.standIn.calls("schtasks").last(), (QStringList{"/Delete", "/F", "/TN", "Corvanta\\Block at start-up"}));
    // Switching off removes the file as well as the task, so no script is left behind.
    QVERIFY(!QFile::exists(QDir::fromNativeSeparators(script)));
}

// Gives the tests an application object without a GUI, which is enough for the timers, processes
// and sockets used here and needs no display.
QTEST_GUILESS_MAIN(TestWindowsTunnelControl)
#include "test_windows_tunnel_control.moc"
