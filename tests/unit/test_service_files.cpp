// The files installed with the tunnel service: the D-Bus activation file and
// the systemd unit name the same program and bus name, and each file passes
// the check of the tool that reads it.
#include "platform/linux/tunnel_service_bus.h"
#include "support/netns_lab.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kSourceFiles = QStringLiteral(CORVANTA_SOURCE_DIR "/dist/linux/");
const QString kBuiltFiles = QStringLiteral(CORVANTA_TUNNELD_FILES "/");

// "Key=value" lines of one section of an ini-style file, as written.
QMap<QString, QString> section(const QString &path, const QString &name) {
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    bool inside = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + name + QLatin1Char(']');
        else if (inside && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return values;
}

} // namespace

class TestServiceFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The bus starts the service through systemd, both under the same names.
    void activationAndUnitAgree() {
        const auto activation = section(kBuiltFiles + QStringLiteral("com.corvanta.corvantavpn.Tunnel.service"), QStringLiteral("D-BUS Service"));
        const auto unit = section(kBuiltFiles + QStringLiteral("corvanta-tunneld.service"), QStringLiteral("Service"));
        QCOMPARE(activation.value(QStringLiteral("Name")), QStringLiteral("com.corvanta.corvantavpn.Tunnel"));
        QCOMPARE(activation.value(QStringLiteral("User")), QStringLiteral("root"));
        QCOMPARE(activation.value(QStringLiteral("SystemdService")), QStringLiteral("corvanta-tunneld.service"));
        QVERIFY(activation.value(QStringLiteral("Exec")).endsWith(QStringLiteral("/libexec/corvanta-tunneld")));
        QCOMPARE(unit.value(QStringLiteral("Type")), QStringLiteral("dbus"));
        QCOMPARE(unit.value(QStringLiteral("BusName")), QStringLiteral("com.corvanta.corvantavpn.Tunnel"));
        QCOMPARE(unit.value(QStringLiteral("ExecStart")), activation.value(QStringLiteral("Exec")));
        QCOMPARE(unit.value(QStringLiteral("CapabilityBoundingSet")), QStringLiteral("CAP_NET_ADMIN"));
        QCOMPARE(unit.value(QStringLiteral("RuntimeDirectory")), QStringLiteral("corvanta wireguard"));
        // No caller can make it grow without bound or see other users' processes.
        QVERIFY(!unit.value(QStringLiteral("MemoryMax")).isEmpty());
        QVERIFY(!unit.value(QStringLiteral("TasksMax")).isEmpty());
        QCOMPARE(unit.value(QStringLiteral("ProtectProc")), QStringLiteral("invisible"));
    }

    // The start-up block runs the same program once, before any network
    // comes up, and only while the service's state file is there; the
    // service may write that file.
    void startupBlockUnit() {
        const QString path = kBuiltFiles + QStringLiteral("corvanta-startup-block.service");
        const auto unit = section(path, QStringLiteral("Unit"));
        const auto service = section(path, QStringLiteral("Service"));
        const auto tunnel = section(kBuiltFiles + QStringLiteral("corvanta-tunneld.service"), QStringLiteral("Service"));
        QCOMPARE(unit.value(QStringLiteral("DefaultDependencies")), QStringLiteral("no"));
        QVERIFY(unit.value(QStringLiteral("Before")).split(QLatin1Char(' ')).contains(QStringLiteral("network-pre.target")));
        QCOMPARE(unit.value(QStringLiteral("Wants")), QStringLiteral("network-pre.target"));
        QCOMPARE(unit.value(QStringLiteral("ConditionPathExists")), QStringLiteral("/var/lib/corvanta/startup-block.json"));
        QCOMPARE(service.value(QStringLiteral("Type")), QStringLiteral("oneshot"));
        QCOMPARE(service.value(QStringLiteral("ExecStart")), tunnel.value(QStringLiteral("ExecStart")) + QStringLiteral(" --startup-block"));
        QCOMPARE(service.value(QStringLiteral("RuntimeDirectory")), QStringLiteral("corvanta"));
        QCOMPARE(service.value(QStringLiteral("RuntimeDirectoryPreserve")), QStringLiteral("yes"));
        QCOMPARE(service.value(QStringLiteral("StateDirectory")), QStringLiteral("corvanta"));
        QCOMPARE(tunnel.value(QStringLiteral("StateDirectory")), QStringLiteral("corvanta"));
        QCOMPARE(section(path, QStringLiteral("Install")).value(QStringLiteral("WantedBy")), QStringLiteral("sysinit.target"));
        QCOMPARE(QFileInfo(kBuiltFiles + QStringLiteral("sysinit.target.wants/corvanta-startup-block.service")).symLinkTarget(), QFileInfo(path).canonicalFilePath());
    }

    // systemd reads each unit without a single complaint (with the program
    // where this build put it).
    void unitPassesSystemdAnalyze_data() {
        QTest::addColumn<QString>("unit");
        QTest::newRow("tunnel service") << QStringLiteral("corvanta-tunneld.service");
        QTest::newRow("start-up block") << QStringLiteral("corvanta-startup-block.service");
    }
    void unitPassesSystemdAnalyze() {
        QFETCH(QString, unit);
        if (QStandardPaths::findExecutable(QStringLiteral("systemd-analyze")).isEmpty())
            QSKIP("systemd-analyze is not installed");
        QTemporaryDir dir;
        QFile in(kSourceFiles + unit + QStringLiteral(".in"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile out(dir.filePath(unit));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(in.readAll().replace("@CORVANTA_TUNNELD_EXEC@", CORVANTA_TUNNELD_BIN));
        out.close();
        const ToolResult run = runTool({QStringLiteral("systemd-analyze"), QStringLiteral("verify"), out.fileName()});
        QVERIFY2(run.ok(), qPrintable(run.standardError));
        QCOMPARE(run.standardError, QString());
    }

    // A bus reads the policy: it starts with it included.
    void busPolicyParses() {
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<busconfig><type>session</type><listen>unix:path=" + dir.filePath(QStringLiteral("socket")).toUtf8()
                     + "</listen><auth>EXTERNAL</auth><include>" + kSourceFiles.toUtf8() + "com.corvanta.corvantavpn.Tunnel.conf</include></busconfig>");
        config.close();
        QProcess bus;
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                                                 QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        QVERIFY(bus.waitForReadyRead(10000));
        QVERIFY(bus.readLine().startsWith("unix:path="));
        bus.terminate();
        bus.waitForFinished(5000);
    }

    // The polkit action file is valid against polkit's own DTD and holds
    // every action the service asks for.
    void polkitActionIsValid() {
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            QSKIP("xmllint is not installed");
        const ToolResult run = runTool({QStringLiteral("xmllint"), QStringLiteral("--noout"), QStringLiteral("--dtdvalid"),
                                        QStringLiteral("/usr/share/polkit-1/policyconfig-1.dtd"),
                                        kSourceFiles + QStringLiteral("com.corvanta.corvantavpn.policy")});
        QVERIFY2(run.ok(), qPrintable(run.standardError));
        QFile actions(kSourceFiles + QStringLiteral("com.corvanta.corvantavpn.policy"));
        QVERIFY(actions.open(QIODevice::ReadOnly));
        const QByteArray text = actions.readAll();
        for (const QString &action : {tunnel_service::kManageAction, tunnel_service::kManageOtherUserAction, tunnel_service::kSetBlockAtStartupAction})
            QVERIFY2(text.contains("<action id=\"" + action.toUtf8() + "\">"), qPrintable(action));
    }
};

QTEST_GUILESS_MAIN(TestServiceFiles)
#include "test_service_files.moc"
