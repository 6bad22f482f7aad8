// Which tunnel control the Linux client uses: the tunnel service whenever the
// bus knows it; the control inside the client only for root without the
// service, said in one log line; anyone else still gets the service's
// control, whose CONNECT then fails with the reason.
#include "core/errors.h"
#include "platform/linux/dbus_tunnel_control.h"
#include "platform/platform_factory.h"
#include "support/log_capture.h"
#include "support/netns_lab.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Stands for the in-process control.
class InProcessControl : public TunnelControl {
public:
    // Each override finishes at once without doing anything, because choice() looks only at the
    // type of the object it gets back.
    QCoro::Task<> initialize(QString, QString) override { co_return; }
    QCoro::Task<> start(QString, QString, QString) override { co_return; }
    QCoro::Task<> stop() override { co_return; }
};

// Awaits the task and turns its outcome into two plain variables the test can poll. The task is
// taken by value so that it lives as long as this coroutine. done and error are written after the
// call may have returned, so both must outlive it. done is set last on either path, so once it is
// true the error text is complete.
QCoro::Task<> capture(QCoro::Task<> task, bool *done, QString *error) {
    try {
        co_await task;
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

} // namespace

// initTestCase() starts one bus for all rows, and choice() connects each row either to it or to a
// socket that does not exist. The root flag is passed in as an argument, so no row needs to run as
// root.
class TestTunnelControlChoice : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Declared after dir_ and so destroyed before it: the daemon's process object is gone before
    // its directory is removed.
    QProcess bus_;
    // Read from the daemon's output in initTestCase(). The rows with the service connect to it.
    QString address_;

private Q_SLOTS:
    // A bus of the test's own that can start a program under the service's
    // name (it is never started here).
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).mkpath(QStringLiteral("services"));
        QFile activation(dir_.filePath(QStringLiteral("services/com.corvanta.corvantavpn.Tunnel.service")));
        QVERIFY(activation.open(QIODevice::WriteOnly));
        // The activation file alone makes the name known to the bus. No program owns the name
        // during the test, so "known" here means startable, not running.
        activation.write("[D-BUS Service]\nName=com.corvanta.corvantavpn.Tunnel\nExec=/bin/false\n");
        activation.close();
        QFile config(dir_.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The daemon gets no other configuration, so the policy has to allow sending and owning
        // names itself. The one servicedir holds nothing but the file written above.
        config.write("<busconfig><type>session</type><listen>unix:path=" + dir_.filePath(QStringLiteral("socket")).toUtf8()
                     + "</listen><auth>EXTERNAL</auth><servicedir>" + dir_.filePath(QStringLiteral("services")).toUtf8()
                     + "</servicedir><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        // Closing writes the buffered text out. The daemon started next would otherwise read an
        // incomplete file.
        config.close();
        // With --nofork the daemon stays the direct child of bus_, so terminate() in
        // cleanupTestCase() reaches it. --print-address=1 sends the address to standard output,
        // where bus_ can read it.
        bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                                                  QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        QVERIFY(bus_.waitForReadyRead(10000));
        // The printed line ends with a newline, which must not become part of the address.
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    }

    void cleanupTestCase() {
        // Both rows with the service use this connection name, so it is dropped here, before the
        // bus ends, and not after each row.
        QDBusConnection::disconnectFromBus(QStringLiteral("with-service"));
        bus_.terminate();
        bus_.waitForFinished(5000);
    }

    void choice_data() {
        QTest::addColumn<bool>("serviceKnown");
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("inProcess");
        // All four combinations of the two inputs. The in-process control is expected in one of
        // them, root without the service; being root does not matter while the bus knows the
        // service.
        QTest::newRow("service, desktop user") << true << false << false;
        QTest::newRow("service, root") << true << true << false;
        QTest::newRow("no service, root") << false << true << true;
        QTest::newRow("no service, desktop user") << false << false << false;
    }
    void choice() {
        QFETCH(bool, serviceKnown);
        QFETCH(bool, root);
        QFETCH(bool, inProcess);
        // Nothing creates the socket "none", so the second connection fails and stands for a
        // system without a reachable bus.
        const QDBusConnection bus = serviceKnown ? QDBusConnection::connectToBus(address_, QStringLiteral("with-service"))
                                                 : QDBusConnection::connectToBus(QStringLiteral("unix:path=") + dir_.filePath(QStringLiteral("none")),
                                                                                 QStringLiteral("without-bus"));
        // Checks the set-up first: a bus that failed to start would otherwise look like a wrong
        // choice.
        QCOMPARE(bus.isConnected(), serviceKnown);
        LogCapture log;
        // The in-process control is passed as a factory, so it can be built only when it is
        // chosen.
        const auto control = QCoro::waitFor(makeLinuxTunnelControl(bus, root, [] { return std::make_unique<InProcessControl>(); }));
        // InProcessControl has no Q_OBJECT macro, so qobject_cast cannot tell it apart and
        // dynamic_cast is needed.
        QCOMPARE(dynamic_cast<InProcessControl *>(control.get()) != nullptr, inProcess);
        QCOMPARE(qobject_cast<DbusTunnelControl *>(control.get()) != nullptr, !inProcess);
        QCOMPARE(log.lines(), inProcess ? QStringList{QStringLiteral("The tunnel service com.corvanta.corvantavpn.Tunnel cannot be reached; "
                                                                     "running as root, the tunnel is controlled in this process")}
                                        : QStringList());
        // Holds for the row "no service, desktop user" alone: the choice itself succeeds silently
        // and the reason comes with start().
        if (!serviceKnown && !inProcess) {
            bool done = false;
            QString error;
            // The returned task is dropped on purpose. The coroutine runs on by itself and reports
            // through done and error, which stay in scope until QTRY_VERIFY has seen the end.
            capture(control->start(QString(), QString(), QString()), &done, &error);
            QTRY_VERIFY(done);
            // Only the beginning is compared, since the reason after the colon comes from the
            // failed connection.
            QVERIFY2(error.startsWith(QStringLiteral("The tunnel service corvanta-tunneld cannot be reached: ")), qPrintable(error));
        }
        // Frees the name, so that the next row without the service makes its own attempt to
        // connect.
        QDBusConnection::disconnectFromBus(QStringLiteral("without-bus"));
    }
};

QTEST_GUILESS_MAIN(TestTunnelControlChoice)
#include "test_tunnel_control_choice.moc"
