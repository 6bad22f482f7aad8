// The files installed with the tunnel service: the D-Bus activation file and
// the systemd unit name the same program and bus name, and each file passes
// the check of the tool that reads it.
#include "platform/linux/tunnel_service_bus.h"
#include "support/netns_lab.h"
#include "tunneld/engine/wg_interface.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Both directories come from the build as macros. The source directory holds the unit templates,
// the bus policy and the polkit file; the built directory holds the units with their values filled
// in.
const QString kSourceFiles = QStringLiteral(CORVANTA_SOURCE_DIR "/dist/linux/");
const QString kBuiltFiles = QStringLiteral(CORVANTA_TUNNELD_FILES "/");

// "Key=value" lines of one section of an ini-style file, as written.
QMap<QString, QString> section(const QString &path, const QString &name) {
    // A repeated key keeps its last value. If the file cannot be opened the map stays empty, so a
    // comparison with an expected text fails in the test that asked.
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    bool inside = false;
    // The key ends at the first equals sign and the rest is kept whole: "A=b=c" gives the key "A"
    // and the value "b=c". Lines without an equals sign and comment lines are dropped.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // A header has to match exactly, and the next header of another name ends the section.
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + name + QLatin1Char(']');
        else if (inside && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return values;
}

// Every "key=value" line of a file, in order ("SystemCallFilter=~@privileged").
QStringList lines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// A unit as systemd would read it where this build installs its programs:
// a template is written as its instance for corvanta0.
QString unitForSystemd(const QTemporaryDir &dir, const QString &unit) {
    QFile in(kSourceFiles + unit + QStringLiteral(".in"));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QString name = unit;
    name.replace(QStringLiteral("@."), QStringLiteral("@corvanta0."));
    QFile out(dir.filePath(name));
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(in.readAll().replace("@CORVANTA_TUNNELD_EXEC@", CORVANTA_TUNNELD_BIN).replace("@CORVANTA_WIREGUARD_GO@", CORVANTA_WIREGUARD_GO));
    return out.fileName();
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
        // CAP_BPF for the program that marks the sockets of apps bypassing the
        // VPN, CAP_NET_RAW for the echo requests it sends for a client.
        QCOMPARE(unit.value(QStringLiteral("CapabilityBoundingSet")), QStringLiteral("CAP_NET_ADMIN CAP_BPF CAP_NET_RAW"));
        QCOMPARE(unit.value(QStringLiteral("RuntimeDirectory")), QStringLiteral("corvanta wireguard"));
        // No caller can make it grow without bound. It sees users' processes,
        // to tell whose a process that is to bypass the VPN is.
        QVERIFY(!unit.value(QStringLiteral("MemoryMax")).isEmpty());
        QVERIFY(!unit.value(QStringLiteral("TasksMax")).isEmpty());
        QCOMPARE(unit.value(QStringLiteral("ProtectProc")), QStringLiteral("default"));
    }

    // The start-up block runs the same program once, before any network
    // comes up, and only while the service's state file is there; the
    // service may write that file.
    void startupBlockUnit() {
        const QString path = kBuiltFiles + QStringLiteral("corvanta-startup-block.service");
        const auto unit = section(path, QStringLiteral("Unit"));
        const auto service = section(path, QStringLiteral("Service"));
        const auto tunnel = section(kBuiltFiles + QStringLiteral("corvanta-tunneld.service"), QStringLiteral("Service"));
        // A unit normally gets an implicit order after sysinit.target. This one is wanted by that
        // target and has to run early, so the default must be off.
        QCOMPARE(unit.value(QStringLiteral("DefaultDependencies")), QStringLiteral("no"));
        // Before may list several targets, so the value is split and searched for the whole name.
        QVERIFY(unit.value(QStringLiteral("Before")).split(QLatin1Char(' ')).contains(QStringLiteral("network-pre.target")));
        // Ordering alone does not start a target. network-pre.target takes part in the boot when
        // some unit pulls it in, so Before would have no effect without this.
        QCOMPARE(unit.value(QStringLiteral("Wants")), QStringLiteral("network-pre.target"));
        // When the file is missing systemd skips the unit without marking it as failed. The path
        // lies in the state directory that both units declare below.
        QCOMPARE(unit.value(QStringLiteral("ConditionPathExists")), QStringLiteral("/var/lib/corvanta/startup-block.json"));
        QCOMPARE(service.value(QStringLiteral("Type")), QStringLiteral("oneshot"));
        // Built from the tunnel unit's own command, so the two cannot drift apart; the option is
        // the sole difference.
        QCOMPARE(service.value(QStringLiteral("ExecStart")), tunnel.value(QStringLiteral("ExecStart")) + QStringLiteral(" --startup-block"));
        QCOMPARE(service.value(QStringLiteral("RuntimeDirectory")), QStringLiteral("corvanta"));
        // systemd removes a runtime directory when its unit stops, and a oneshot unit stops as
        // soon as its program ends. The tunnel service uses the same directory, so it has to be
        // kept.
        QCOMPARE(service.value(QStringLiteral("RuntimeDirectoryPreserve")), QStringLiteral("yes"));
        QCOMPARE(service.value(QStringLiteral("StateDirectory")), QStringLiteral("corvanta"));
        QCOMPARE(tunnel.value(QStringLiteral("StateDirectory")), QStringLiteral("corvanta"));
        QCOMPARE(section(path, QStringLiteral("Install")).value(QStringLiteral("WantedBy")), QStringLiteral("sysinit.target"));
        // WantedBy is just an instruction for enabling. The link in the target's .wants directory
        // is what enables the unit, so the built files must contain it and it must lead to this
        // very file.
        QCOMPARE(QFileInfo(kBuiltFiles + QStringLiteral("sysinit.target.wants/corvanta-startup-block.service")).symLinkTarget(), QFileInfo(path).canonicalFilePath());
    }

    // systemd reads each unit without a single complaint (with the program
    // where this build put it), and finds it confined: its own measure of
    // what a unit's processes may reach stays at 2.5 or below (of 10); the
    // tunnel service's raw socket for echo requests (CAP_NET_RAW) adds 0.1.
    void unitPassesSystemdAnalyze_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("most");
        QTest::newRow("tunnel service") << QStringLiteral("corvanta-tunneld.service") << 2.6;
        QTest::newRow("start-up block") << QStringLiteral("corvanta-startup-block.service") << 2.5;
        QTest::newRow("wireguard-go") << QStringLiteral("corvanta-wireguard-go@.service") << 2.5;
    }
    void unitPassesSystemdAnalyze() {
        QFETCH(QString, unit);
        QFETCH(double, most);
        if (QStandardPaths::findExecutable(QStringLiteral("systemd-analyze")).isEmpty())
            QSKIP("systemd-analyze is not installed");
        QTemporaryDir dir;
        const QString path = unitForSystemd(dir, unit);
        QVERIFY(!path.isEmpty());
        const ToolResult run = runTool({QStringLiteral("systemd-analyze"), QStringLiteral("verify"), path});
        QVERIFY2(run.ok(), qPrintable(run.standardError));
        QCOMPARE(run.standardError, QString());
        const ToolResult security = runTool({QStringLiteral("systemd-analyze"), QStringLiteral("security"), QStringLiteral("--offline=yes"),
                                             QStringLiteral("--no-pager"), path});
        const QRegularExpressionMatch overall =
            QRegularExpression(QStringLiteral("Overall exposure level for \\S+: (\\d+\\.\\d)")).match(security.standardOutput);
        QVERIFY2(overall.hasMatch(), qPrintable(security.standardOutput + security.standardError));
        QVERIFY2(overall.captured(1).toDouble() <= most + 0.01, qPrintable(overall.captured(0)));
    }

    // What the service's sandbox holds beyond the capability: the calls a
    // system service makes, none that need privileges, read-only kernel
    // settings but the one the tunnel changes, and files for root alone.
    // wireguard-go's unit is confined the same way, with limits of its own.
    void sandboxDirectives_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("line");
        const QString service = QStringLiteral("corvanta-tunneld.service");
        const QString daemon = QStringLiteral("corvanta-wireguard-go@.service");
        for (const QString &unit : {service, daemon}) {
            for (const char *line : {"SystemCallFilter=@system-service", "SystemCallFilter=~@privileged @resources", "SystemCallErrorNumber=EPERM",
                                     "ProtectKernelTunables=yes", "UMask=0077", "PrivateMounts=yes", "MemoryDenyWriteExecute=yes",
                                     "DeviceAllow=/dev/net/tun rw"})
                QTest::addRow("%s %s", qPrintable(unit), line) << unit << QString::fromLatin1(line);
        }
        QTest::newRow("service: network administration, the cgroup program and echo requests")
            << service << QStringLiteral("CapabilityBoundingSet=CAP_NET_ADMIN CAP_BPF CAP_NET_RAW");
        QTest::newRow("service: loading the cgroup program alone of the privileged calls") << service << QStringLiteral("SystemCallFilter=bpf");
        QTest::newRow("service: the group of apps bypassing the VPN") << service << QStringLiteral("ReadWritePaths=-/sys/fs/cgroup");
        QTest::newRow("wireguard-go: network administration alone") << daemon << QStringLiteral("CapabilityBoundingSet=CAP_NET_ADMIN");
        QTest::newRow("service: the firewall-mark setting") << service << QStringLiteral("ReadWritePaths=-/proc/sys/net/ipv4/conf/all/src_valid_mark");
        QTest::newRow("wireguard-go: its control socket") << daemon << QStringLiteral("RuntimeDirectory=wireguard");
        QTest::newRow("wireguard-go: never behind the service's back") << daemon << QStringLiteral("Restart=no");
    }
    void sandboxDirectives() {
        QFETCH(QString, unit);
        QFETCH(QString, line);
        QVERIFY2(lines(kBuiltFiles + unit).contains(line), qPrintable(line));
    }

    // wireguard-go by the absolute path this build names, in the foreground,
    // for the interface of the instance; the service's fallback runs the
    // same program. Its unit has limits of its own.
    void wireguardGoUnit() {
        const QString path = kBuiltFiles + QStringLiteral("corvanta-wireguard-go@.service");
        const auto unit = section(path, QStringLiteral("Service"));
        QVERIFY(QStringLiteral(CORVANTA_WIREGUARD_GO).startsWith(QLatin1Char('/')));
        QCOMPARE(unit.value(QStringLiteral("ExecStart")), QStringLiteral(CORVANTA_WIREGUARD_GO " %I"));
        QCOMPARE(unit.value(QStringLiteral("Type")), QStringLiteral("exec"));
        QCOMPARE(unit.value(QStringLiteral("Environment")), QStringLiteral("WG_PROCESS_FOREGROUND=1"));
        QVERIFY(!unit.value(QStringLiteral("TasksMax")).isEmpty());
        QVERIFY(!unit.value(QStringLiteral("MemoryMax")).isEmpty());
        QCOMPARE(LinuxTunnelOptions().wireguardGoProgram, QStringLiteral(CORVANTA_WIREGUARD_GO));
    }

    // The unit's instance is the interface's name, escaped where systemd's
    // unit names do not take a character, and %I gives it back.
    void wireguardGoUnitName_data() {
        QTest::addColumn<QString>("interfaceName");
        QTest::addColumn<QString>("unit");
        QTest::newRow("plain") << QStringLiteral("corvanta0") << QStringLiteral("corvanta-wireguard-go@corvanta0.service");
        QTest::newRow("dash and dot") << QStringLiteral("wg-1.a") << QStringLiteral("corvanta-wireguard-go@wg\\x2d1.a.service");
        QTest::newRow("plus and equals") << QStringLiteral("a+b=c") << QStringLiteral("corvanta-wireguard-go@a\\x2bb\\x3dc.service");
        QTest::newRow("leading dot") << QStringLiteral(".x") << QStringLiteral("corvanta-wireguard-go@\\x2ex.service");
    }
    void wireguardGoUnitName() {
        QFETCH(QString, interfaceName);
        QFETCH(QString, unit);
        const QString name = WgDevice::daemonUnitName(QStringLiteral("corvanta-wireguard-go@.service"), interfaceName);
        QCOMPARE(name, unit);
        if (QStandardPaths::findExecutable(QStringLiteral("systemd-escape")).isEmpty())
            QSKIP("systemd-escape is not installed");
        const ToolResult instance = runTool({QStringLiteral("systemd-escape"), QStringLiteral("--unescape"), QStringLiteral("--instance"), name});
        QCOMPARE(instance.standardOutput.trimmed(), interfaceName);
    }

    // The package's maintainer scripts are plain POSIX shell that parses
    // and passes shellcheck.
    void maintainerScriptsParse_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("postinst") << QStringLiteral("postinst");
        QTest::newRow("prerm") << QStringLiteral("prerm");
        QTest::newRow("postrm") << QStringLiteral("postrm");
    }
    void maintainerScriptsParse() {
        QFETCH(QString, script);
        const QString path = QStringLiteral(CORVANTA_SOURCE_DIR "/dist/debian/") + script;
        QVERIFY(QFileInfo(path).isExecutable());
        const ToolResult parsed = runTool({QStringLiteral("sh"), QStringLiteral("-n"), path});
        QVERIFY2(parsed.ok(), qPrintable(parsed.standardError));
        if (QStandardPaths::findExecutable(QStringLiteral("shellcheck")).isEmpty())
            QSKIP("shellcheck is not installed");
        const ToolResult checked = runTool({QStringLiteral("shellcheck"), QStringLiteral("--shell=sh"), path});
        QVERIFY2(checked.ok(), qPrintable(checked.standardOutput));
    }

    // A bus reads the policy: it starts with it included.
    void busPolicyParses() {
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // A private bus with its socket in the temporary directory, so the test does not touch a
        // running bus. The policy is pulled in through an include.
        config.write("<busconfig><type>session</type><listen>unix:path=" + dir.filePath(QStringLiteral("socket")).toUtf8()
                     + "</listen><auth>EXTERNAL</auth><include>" + kSourceFiles.toUtf8() + "com.corvanta.corvantavpn.Tunnel.conf</include></busconfig>");
        config.close();
        QProcess bus;
        // Staying in the foreground keeps the daemon a child that terminate() can reach. It prints
        // its address to standard output once it is listening, which serves as the sign that the
        // configuration was accepted.
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                                                 QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        // A daemon that rejects its configuration exits without printing an address, so the wait
        // returns false.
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

// The child processes run under a QCoreApplication; no display is needed.
QTEST_GUILESS_MAIN(TestServiceFiles)
#include "test_service_files.moc"
