// The Linux client's tunnel control is the tunnel service's bus client,
// whoever runs the window: nothing in the client does the tunnel's work. When
// the service cannot be reached, CONNECT fails with a message that says so and
// what to do about it.
#include "core/errors.h"
#include "platform/linux/dbus_tunnel_control.h"
#include "platform/platform_factory.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace corvanta;
using corvanta::test::LogCapture;

namespace {

// Awaits the task and turns a thrown exception into text through errorText. The error is written
// before done is set, so a caller that has seen done may read it. Both pointers must stay valid
// until then, because the coroutine goes on after this call has returned at its first suspension.
QCoro::Task<> capture(QCoro::Task<> task, bool *done, QString *error) {
    try {
        co_await task;
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// A bus of the test's own that knows a program under the service's name,
// one that exits at once.
class PrivateBus {
public:
    // Writes a service file and a bus configuration into dir, then starts dbus-daemon on them. It
    // returns false when a file cannot be opened or the daemon prints nothing within 10 seconds,
    // and address() is useful only after true.
    bool start(const QString &dir) {
        QDir(dir).mkpath(QStringLiteral("services"));
        QFile file(dir + QStringLiteral("/services/com.corvanta.corvantavpn.Tunnel.service"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // The daemon can look this name up and launch its program, but /bin/false exits without
        // claiming the name, so activation ends in an error instead of a reply.
        file.write("[D-BUS Service]\nName=com.corvanta.corvantavpn.Tunnel\nExec=/bin/false\n");
        file.close();
        QFile config(dir + QStringLiteral("/bus.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write("<busconfig><type>session</type><listen>unix:path=" + dir.toUtf8() + "/socket</listen><auth>EXTERNAL</auth>"
                     "<servicedir>" + dir.toUtf8() + "/services</servicedir><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        config.close();
        // With --nofork the daemon stays the direct child of process_, so the destructor's
        // terminate() reaches it.
        process_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                                                      QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        // The address on standard output doubles as the sign that the daemon is up, so no separate
        // wait is needed before connecting.
        if (!process_.waitForReadyRead(10000))
            return false;
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
        return true;
    }
    ~PrivateBus() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    QString address() const { return address_; }

private:
    QProcess process_;
    QString address_;
};

} // namespace

class TestTunnelControlChoice : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Declared after dir_ and so destroyed before it: the daemon has been told to stop before its
    // socket and configuration are removed.
    PrivateBus bus_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(bus_.start(dir_.path()));
    }

    // Connections are registered under the row's bus value. The "none" row drops its own at the
    // end of the test.
    void cleanupTestCase() { QDBusConnection::disconnectFromBus(QStringLiteral("with")); }

    void unreachableService_data() {
        QTest::addColumn<QString>("bus");
        QTest::newRow("service exits at start") << "with";
        QTest::newRow("no system bus") << "none";
    }
    void unreachableService() {
        QFETCH(QString, bus);
        // For "none" the path names a socket that nothing creates, so connecting fails at once.
        const QString address = bus == QLatin1String("with") ? bus_.address() : QStringLiteral("unix:path=") + dir_.filePath(QStringLiteral("none"));
        const QDBusConnection connection = QDBusConnection::connectToBus(address, bus);
        QCOMPARE(connection.isConnected(), bus != QLatin1String("none"));
        LogCapture log;
        const std::unique_ptr<TunnelControl> control = QCoro::waitFor(makeTunnelServiceControl(connection));
        QVERIFY(qobject_cast<DbusTunnelControl *>(control.get()));
        bool done = false;
        QString error;
        // The configuration is complete, so the error looked for below concerns the service and
        // not a missing field.
        capture(control->start(QString(), QStringLiteral("[Interface]\nPrivateKey = aGBhlL4pj42zrSDnsJAflG9jc32eoMFfiRYcmH9ze47=\n"
                                                         "Address = 10.66.0.2/32\n[Peer]\n"
                                                         "PublicKey = aGBhlL4pj42zrSDnsJAflG9jc32eoMFfiRYcmH9ze47=\n"
                                                         "AllowedIPs = 0.0.0.0/0\nEndpoint = 127.0.0.1:51820\n"),
                        QString()),
                &done, &error);
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        // The text in the brackets is the cause, which may differ between the rows, so just the
        // wording on both sides of it is compared.
        QVERIFY2(error.startsWith(QStringLiteral("The Corvanta tunnel service is not running (")), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral(
                     "). Reinstall the corvanta package, or see why with \"systemctl status corvanta-tunneld\".")),
                 qPrintable(error));
        // The window still asks nothing of the machine itself.
        QCOMPARE(log.lines(), QStringList());
        if (bus == QLatin1String("none"))
            QDBusConnection::disconnectFromBus(bus);
    }
};

QTEST_GUILESS_MAIN(TestTunnelControlChoice)
#include "test_tunnel_control_choice.moc"
