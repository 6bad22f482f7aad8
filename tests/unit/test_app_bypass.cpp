// Apps that bypass the VPN, from the client's side of the bus: the launcher
// (the real program: corvanta --exclude -- COMMAND), a start from the window,
// the listing and the command line's status, against a small stand-in of the
// tunnel service's two methods on a bus of the test's own. The stand-in
// checks what the service checks first: which process the pidfd it got
// refers to.
#include "app/remote_control.h"
#include "app/single_instance.h"
#include "controller/bypassing_apps.h"
#include "core/language.h"
#include "platform/linux/dbus_app_bypass.h"
#include "platform/linux/tunnel_service_bus.h"
#include "support/client_environment.h"
#include "support/test_app.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

using namespace corvanta;
using namespace corvanta::test;
namespace ts = corvanta::tunnel_service;

namespace {

// Wire form of one listed process, the D-Bus struct (us). The pid stays unsigned so that a test
// can send numbers that fit no process, such as 4000000000.
struct ListedProcess {
    uint pid = 0;
    QString name;
};

// Field order is the protocol: pid, then name gives the signature (us), and a list travels as
// a(us). The reader below has to keep the same order.
QDBusArgument &operator<<(QDBusArgument &argument, const ListedProcess &process) {
    argument.beginStructure();
    argument << process.pid << process.name;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ListedProcess &process) {
    argument.beginStructure();
    argument >> process.pid >> process.name;
    argument.endStructure();
    return argument;
}

} // namespace

// These specialise a Qt template and have to sit at global scope, which is why the unnamed
// namespace closes before them and opens again after.
Q_DECLARE_METATYPE(ListedProcess)
Q_DECLARE_METATYPE(QList<ListedProcess>)

namespace {

// The process a pidfd refers to, as the kernel says.
qint64 pidOf(int pidfd) {
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(pidfd));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "Pid:", a tab and "1234" loses its first four characters and the tab, giving
    // 1234. The "NSpid:" line does not match, as the test is on the line's start.
    for (const QByteArray &line : info.readAll().split('\n')) {
        if (line.startsWith("Pid:"))
            return line.mid(4).trimmed().toLongLong();
    }
    return -1;
}

// ExcludeProcess and ExcludedProcesses as the service offers them: refuses
// with the error set, or records the process.
class TunnelServiceStandIn : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.corvanta.corvantavpn.Tunnel")
public:
    // Empty means accept. init() clears the name and not the message, which is read only when a
    // name is set.
    QString refusalName;
    QString refusalMessage;
    QList<qint64> excluded;
    QList<ListedProcess> listed;

public Q_SLOTS:
    void ExcludeProcess(const QDBusUnixFileDescriptor &pidfd) {
        if (!refusalName.isEmpty()) {
            // The error takes the place of the normal reply, and the return keeps a refused
            // process out of `excluded`, which the refusal tests expect to be empty.
            sendErrorReply(refusalName, refusalMessage);
            return;
        }
        // Resolved during the call, as the descriptor is closed once the last
        // QDBusUnixFileDescriptor holding it is gone.
        excluded << pidOf(pidfd.fileDescriptor());
    }
    QList<ListedProcess> ExcludedProcesses() { return listed; }
};

// Runs until `task` ends; its error's text, or "".
QString failureOf(QCoro::Task<> task) {
    return QCoro::waitFor([](QCoro::Task<> running) -> QCoro::Task<QString> {
        try {
            co_await std::move(running);
        } catch (const std::exception &e) {
            co_return errorText(e);
        }
        co_return QString();
    }(std::move(task)));
}

} // namespace

class TestAppBypass : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    TunnelServiceStandIn standIn_;
    // One connection for each side of the bus. They are pointers because QDBusConnection has no
    // default constructor and the address is known only once the daemon has printed it.
    std::unique_ptr<QDBusConnection> service_;
    std::unique_ptr<QDBusConnection> client_;

    // Owning the bus name decides whether the service is there; the exported object stays
    // registered throughout. Offering it again after init(), as the refusal test does, succeeds
    // because the connection is already the owner.
    void offerService(bool on) {
        if (on)
            QVERIFY(service_->registerService(ts::kBusName));
        else
            QVERIFY(service_->unregisterService(ts::kBusName));
    }
    // The launcher looks for the service on the system bus, so that address is pointed at the
    // test's daemon. The command prints the mark, which shows whether the environment survived the
    // change of program.
    QProcessEnvironment launcherEnvironment() const {
        QProcessEnvironment env = clientEnvironment(dir_.path());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
        env.insert(QStringLiteral("CORVANTA_TEST_MARK"), QStringLiteral("kept as it was"));
        return env;
    }

private Q_SLOTS:
    void initTestCase() {
        // Qt D-Bus has to know both types before the object is called, or the return type of
        // ExcludedProcesses has no signature.
        qDBusRegisterMetaType<ListedProcess>();
        qDBusRegisterMetaType<QList<ListedProcess>>();
        QVERIFY(dir_.isValid());
        // A bus of the test's own, where anybody may own any name; it ends
        // with the test, even when the test is aborted.
        daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // --nofork keeps the daemon the very process QProcess started, so that terminate() and the
        // death signal reach it. --print-address=1 writes the address to standard output, where it
        // is read below.
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                                                      QStringLiteral("--address=unix:path=") + dir_.filePath(QStringLiteral("bus"))});
        QVERIFY(daemon_.waitForStarted(10000));
        QVERIFY(daemon_.waitForReadyRead(10000));
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        QVERIFY(!address_.isEmpty());
        // The window's launches inherit it as their system bus.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
        // Qt keeps connections by name, and a second connectToBus with the same name would return
        // the first one, so the two sides need different names.
        service_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, QStringLiteral("service")));
        client_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, QStringLiteral("client")));
        QVERIFY(service_->isConnected() && client_->isConnected());
        QVERIFY(service_->registerObject(ts::kObjectPath, &standIn_, QDBusConnection::ExportAllSlots));
    }
    void init() {
        offerService(true);
        standIn_.refusalName.clear();
        standIn_.excluded.clear();
        standIn_.listed.clear();
    }
    void cleanup() {
        // The result goes unchecked: a test that called offerService(false) has already given the
        // name up.
        service_->unregisterService(ts::kBusName);
    }
    void cleanupTestCase() {
        // disconnectFromBus closes a connection only when no QDBusConnection refers to it any
        // more, so the members go first. The daemon is stopped last, after both sides have left.
        service_.reset();
        client_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }

    // The launcher has its own process moved, then becomes the command: the
    // same process, the same environment.
    void launcherRunsTheCommandExcluded() {
        QProcess launcher;
        launcher.setProcessEnvironment(launcherEnvironment());
        // sh takes the argument after the script as its $0, hence "ignored". $$ is the shell's own
        // pid: had the launcher started sh as a child, it would differ from the pid QProcess
        // knows.
        launcher.start(QStringLiteral(CORVANTA_CLIENT_BIN),
                       {QStringLiteral("--exclude"), QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("echo \"$$ $CORVANTA_TEST_MARK\""), QStringLiteral("ignored")});
        QVERIFY(launcher.waitForStarted(10000));
        // processId() is 0 once the process has ended, so it is taken before the wait.
        const qint64 pid = launcher.processId();
        QTRY_COMPARE_WITH_TIMEOUT(launcher.state(), QProcess::NotRunning, 30000);
        QCOMPARE(launcher.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(launcher.readAllStandardError()), QString());
        QCOMPARE(QString::fromUtf8(launcher.readAllStandardOutput()), QStringLiteral("%1 kept as it was\n").arg(pid));
        QCOMPARE(standIn_.excluded, QList<qint64>{pid});
    }

    void launcherRunsNothingWhenRefused_data() {
        QTest::addColumn<bool>("serviceThere");
        QTest::addColumn<QString>("errorName");
        QTest::addColumn<QString>("errorMessage");
        QTest::addColumn<QString>("said");
        QTest::newRow("no cgroup v2") << true << ts::kFailedError
                                      << QStringLiteral("Apps cannot bypass the VPN here: this system has no cgroup v2")
                                      << QStringLiteral("corvanta: Apps cannot bypass the VPN here: this system has no cgroup v2\n");
        QTest::newRow("cap reached") << true << ts::kFailedError << QStringLiteral("At most 64 apps may bypass the VPN at once")
                                     << QStringLiteral("corvanta: At most 64 apps may bypass the VPN at once\n");
        QTest::newRow("not authorised") << true << QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")
                                        << QStringLiteral("Not authorized")
                                        << QStringLiteral("corvanta: You are not allowed to manage the VPN tunnel: Not authorized\n");
        // Not installed, or not running and not startable: the same answer.
        QTest::newRow("no service") << false << QString() << QString()
                                    << QStringLiteral("corvanta: The Corvanta tunnel service is not running (");
    }
    void launcherRunsNothingWhenRefused() {
        QFETCH(bool, serviceThere);
        QFETCH(QString, errorName);
        QFETCH(QString, errorMessage);
        QFETCH(QString, said);
        offerService(serviceThere);
        standIn_.refusalName = errorName;
        standIn_.refusalMessage = errorMessage;
        // touch would create this file, so its absence shows that the command never ran.
        const QString ran = dir_.filePath(QStringLiteral("ran"));
        QProcess launcher;
        launcher.setProcessEnvironment(launcherEnvironment());
        launcher.start(QStringLiteral(CORVANTA_CLIENT_BIN), {QStringLiteral("--exclude"), QStringLiteral("--"), QStringLiteral("touch"), ran});
        QVERIFY(launcher.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(launcher.state(), QProcess::NotRunning, 30000);
        QCOMPARE(launcher.exitCode(), 1);
        const QString err = QString::fromUtf8(launcher.readAllStandardError());
        // The last row fixes just the beginning of the message, hence startsWith. A single
        // newline, at the end, means one line of output and no more.
        QVERIFY2(err.startsWith(said) && err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
        QCOMPARE(launcher.readAllStandardOutput(), QByteArray());
        QVERIFY(!QFile::exists(ran));
        QVERIFY(standIn_.excluded.isEmpty());
    }

    // A start from the window completes once the command runs excluded, or
    // raises the launcher's reason and runs nothing.
    void windowStartsThroughTheLauncher_data() {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("accepted") << QString();
        QTest::newRow("refused") << QStringLiteral("Apps cannot bypass the VPN here: this system has no cgroup v2");
    }
    void windowStartsThroughTheLauncher() {
        QFETCH(QString, refusal);
        if (!refusal.isEmpty()) {
            standIn_.refusalName = ts::kFailedError;
            standIn_.refusalMessage = refusal;
        }
        const QString ran = dir_.filePath(QStringLiteral("pid"));
        // Both rows use this path and the accepted one leaves its file behind; without the removal
        // the refused row would find it.
        QFile::remove(ran);
        DbusAppBypass bypass(*client_, QStringLiteral(CORVANTA_CLIENT_BIN));
        const QString failure =
            failureOf(bypass.launch({QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo $$ > ") + ran}));
        // One comparison serves both rows, as failureOf() gives "" on success. A refusal arrives
        // without the "corvanta: " that the launcher prints in front.
        QCOMPARE(failure, refusal);
        if (!refusal.isEmpty()) {
            QVERIFY(standIn_.excluded.isEmpty());
            // Absence proves little at once, so a command started by mistake gets 200 ms to write
            // its file.
            QTest::qWait(200);
            QVERIFY(!QFile::exists(ran));
            return;
        }
        QCOMPARE(standIn_.excluded.size(), 1);
        // Empty covers a missing file as well as one that the shell's redirection has created but
        // echo has not filled yet, so the check below polls until the pid is there.
        const auto written = [&ran] {
            QFile file(ran);
            return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        };
        QTRY_VERIFY(!written().isEmpty());
        QCOMPARE(written().toLongLong(), standIn_.excluded.constFirst());
    }

    // The service's list is checked: numbers that name no process are left
    // out, names become one printable line of bounded length.
    void listingIsChecked() {
        // The first and third entries remain: 0 is no process, and 4000000000 is above 2147483647,
        // the largest signed 32-bit number.
        standIn_.listed = {{1234, QStringLiteral("firefox")},
                           {0, QStringLiteral("nobody")},
                           {77, QStringLiteral("evil\nname\x1b[31m") + QString(100, u'x')},
                           {4000000000u, QStringLiteral("too large")}};
        DbusAppBypass bypass(*client_);
        const QList<BypassingProcess> listed = QCoro::waitFor(bypass.excludedApps());
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(0), (BypassingProcess{1234, QStringLiteral("firefox")}));
        QCOMPARE(listed.at(1).pid, 77);
        // The newline and the escape character each become one "?", while the printable "[31m"
        // stays. That beginning has 14 characters, so kMaxNameLength - 14 of the 100 x fill the
        // name exactly to its limit.
        QCOMPARE(listed.at(1).name, QStringLiteral("evil?name?[31m") + QString(DbusAppBypass::kMaxNameLength - 14, u'x'));
        // Without a running service nobody is outside the tunnel.
        offerService(false);
        // waitFor would rethrow an exception from the task, so this also shows that a missing
        // service is not an error for the listing.
        QCOMPARE(QCoro::waitFor(bypass.excludedApps()), QList<BypassingProcess>());
    }

    void panelText_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("1 app bypasses the VPN");
        QTest::newRow("two") << 2 << QStringLiteral("2 apps bypass the VPN");
        QTest::newRow("many") << 64 << QStringLiteral("64 apps bypass the VPN");
    }
    void panelText() {
        QFETCH(int, count);
        QFETCH(QString, text);
        // English as the client runs it: with its plural forms.
        Language english;
        QVERIFY(english.choose(QStringLiteral("en")));
        QCOMPARE(BypassingApps::panelTextFor(count), text);
    }

    // corvanta --status: the connection's line, then one per app outside
    // the tunnel, asked of the service afresh.
    void statusListsTheApps() {
        standIn_.listed = {{1234, QStringLiteral("firefox")}, {5678, QStringLiteral("steam")}};
        TestApp t;
        BypassingApps apps([this]() -> std::unique_ptr<AppBypass> { return std::make_unique<DbusAppBypass>(*client_); });
        QTemporaryDir home;
        SingleInstance instance(home.path());
        // This process has to be the primary before `status` starts, as the second process finds
        // it through the same home folder.
        QCOMPARE(instance.claim(), SingleInstance::Role::primary);
        RemoteControl remote(t.app().connection());
        remote.setBypassingApps(&apps);
        QObject::connect(&instance, &SingleInstance::requestReceived, &remote, &RemoteControl::serve);
        instance.setAcceptedRequests(&RemoteControl::isRequest);

        QProcess status;
        status.setProcessEnvironment(clientEnvironment(home.path()));
        status.start(QStringLiteral(CORVANTA_CLIENT_BIN), {QStringLiteral("--status")});
        QVERIFY(status.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(status.state(), QProcess::NotRunning, 30000);
        QCOMPARE(status.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(status.readAllStandardOutput()),
                 QStringLiteral("Not signed in\nBypassing the VPN: firefox (pid 1234)\nBypassing the VPN: steam (pid 5678)\n"));
        // The test never refreshes `apps` itself: the object that served --status now holds the
        // two processes, and the panel's text follows from them.
        QCOMPARE(apps.count(), 2);
        QCOMPARE(apps.panelText(), QStringLiteral("2 apps bypass the VPN"));
    }
};

QTEST_GUILESS_MAIN(TestAppBypass)
#include "test_app_bypass.moc"
