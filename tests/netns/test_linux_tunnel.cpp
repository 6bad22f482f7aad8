/*
 * Brings a WireGuard tunnel up and down with LinuxTunnelControl in a network namespace and checks
 * the outcome with ip, wg, nft, sysctl and ping, or with real traffic. The cases share one lab and
 * one server, so a case has to leave the client namespace as it found it; verifyNothingLeft checks
 * that. The control's requests are coroutines: `finish` runs them on a local event loop, while
 * StageLog, StepLog and RecordingRunner keep what the control reports, changes and starts. The
 * program also starts copies of itself in two other roles, without root or killed midway, which
 * main picks by the first argument.
 */
#include "core/errors.h"
#include "platform/process_runner.h"
#include "support/devserver.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/tunnel_credentials.h"
#include "tunneld/engine/linux_tunnel_cleanup.h"
#include "tunneld/engine/linux_tunnel_control.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kService = QStringLiteral("CorvantaWireGuard");
const QString kBundle = QStringLiteral("com.corvanta.corvantavpn");
// The server's address inside the tunnel. The cases also use it as the tunnel's DNS server, so a
// reply or a query there has gone through the tunnel.
const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");
// IPv6 beside the lab's IPv4: client and server each in a subnet of their
// own, routed by the router.
const QString kClientIpv6 = QStringLiteral("fd00:201:1::2");
const QString kGatewayIpv6 = QStringLiteral("fd00:201:1::1");
const QString kServerIpv6 = QStringLiteral("fd00:201:2::2");

// Turns a task's end into two plain variables a waiting loop can read. `done` is set last, after
// the error text, so whoever sees it true can read the text. On success the text is left as it
// was.
QCoro::Task<> settle(QCoro::Task<> task, QString *error, bool *done) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// The same for a task with a result. When the task throws, `result` keeps the value it had and
// only the error text changes.
QCoro::Task<> settleResult(QCoro::Task<ProcessResult> task, ProcessResult *result, QString *error, bool *done) {
    try {
        *result = co_await std::move(task);
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// Runs an event loop until the flag turns true or the time is over. It does not tell which of the
// two happened, so callers read the flag again. The flag comes by reference because a coroutine
// changes it while the loop runs; a copy would stay false.
void waitUntil(const bool &done, int timeoutMs) {
    // A task that never had to suspend has finished before this call, and then no loop is started.
    if (done)
        return;
    QEventLoop loop;
    QTimer check;
    // The flag has no signal of its own, so it is polled. With the 10 ms timer below, the end of a
    // task is noticed about 10 ms late at most when the loop is idle.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    check.start(10);
    // The loop is the timer's context object: when the task ends early and this function returns,
    // the pending quit goes away with the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs a request to its end; its error text, or "" when it succeeded.
QString finish(QCoro::Task<> task, int timeoutMs = 60000) {
    // Drives the event loop itself, so a case can be written as straight code. Running out of time
    // comes back as a text too, for example "still running after 60000 ms", and so fails a
    // comparison with the empty string.
    QString error;
    bool done = false;
    // A QCoro task starts running when it is called and goes on after its Task object is dropped,
    // so the returned object need not be kept.
    settle(std::move(task), &error, &done); // awaited below through `done`
    waitUntil(done, timeoutMs);
    return done ? error : QStringLiteral("still running after %1 ms").arg(timeoutMs);
}

// `error` is written on failure alone. A caller that uses one string for several calls still sees
// an earlier error in it after a later success.
ProcessResult finishResult(QCoro::Task<ProcessResult> task, QString *error) {
    ProcessResult result;
    bool done = false;
    settleResult(std::move(task), &result, error, &done);
    waitUntil(done, 60000);
    if (!done)
        *error = QStringLiteral("still running");
    return result;
}

// The real process runner, counting how many of its processes run at once.
// A command that begins with the words in `failing` is not run and fails.
class RecordingRunner : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments, bool runInShell) override {
        const QStringList command = QStringList{program} + arguments;
        // Recorded before anything is decided, so a command that is refused below appears in the
        // list as well.
        calls << command;
        if (!failing.isEmpty() && command.mid(0, failing.size()) == failing)
            co_return ProcessResult{2, QString(), QStringLiteral("injected failure")};
        // Counted up before the process starts. Two overlapping runs take `running` to 1 and then
        // 2, and `maxRunning` stays 2 after both have ended; runs one after the other leave it at
        // 1.
        maxRunning = qMax(maxRunning, ++running);
        ProcessResult result;
        std::exception_ptr failure;
        try {
            result = co_await real.run(program, arguments, runInShell);
        } catch (...) {
            // The exception is kept for a moment so that the count goes down on this path too.
            // Thrown on at once, it would leave `running` one too high, and later runs would look
            // as if they overlapped.
            failure = std::current_exception();
        }
        --running;
        if (failure)
            std::rethrow_exception(failure);
        co_return result;
    }
    // Index of the first call at or after `from` that starts with `prefix`; -1 when none.
    int indexOf(const QStringList &prefix, int from = 0) const {
        // Compares whole words, not characters: the prefix {"wg"} finds "wg show" but not
        // "wg-quick up". A call with fewer words than the prefix does not match.
        for (int i = from; i < calls.size(); ++i) {
            if (calls[i].mid(0, prefix.size()) == prefix)
                return i;
        }
        return -1;
    }

    QtProcessRunner real;
    QStringList failing;
    QList<QStringList> calls;
    int running = 0;
    int maxRunning = 0;
};

// The stages a control reports while it lives.
class StageLog {
public:
    // The callback holds a pointer to this log. The QObject member makes the class impossible to
    // copy or move, so the pointer stays right for the log's whole life.
    explicit StageLog(TunnelControl &control) {
        control.subscribe(&receiver_, [this](TunnelStage stage) { stages << stage; });
    }
    // In the order reported, repeats included. Cases clear it before a request to compare just
    // that request's stages.
    QList<TunnelStage> stages;

private:
    // Declared after `stages`, so it is destroyed first: the receiver is gone before the list its
    // callback fills.
    QObject receiver_;
};

// The changes a control makes, as its step hook names them ("+" made,
// "?" about to be made); a change whose name begins with `failing` is
// refused with "injected failure".
class StepLog {
public:
    void attach(LinuxTunnelOptions &options) {
        // The hook is called twice for a change, with false before it and true after it. Throwing
        // at the first call keeps the change from being made, so a refused step leaves a "? "
        // entry without its "+ " partner. The entry is written before the throw, so the refused
        // step is in the list.
        options.stepHook = [this](const QString &step, bool done) {
            steps << (done ? QStringLiteral("+ ") : QStringLiteral("? ")) + step;
            if (!done && !failing.isEmpty() && step.startsWith(failing))
                throw Error(QStringLiteral("injected failure"));
        };
    }
    // Index of the first step at or after `from` that begins with `prefix`; -1 when none.
    int indexOf(const QString &prefix, int from = 0) const {
        // The prefix includes the mark, unlike `failing`: "+ interface" finds a finished creation,
        // "? interface" the moment before it.
        for (int i = from; i < steps.size(); ++i) {
            if (steps[i].startsWith(prefix))
                return i;
        }
        return -1;
    }
    // Creating the interface cvt4711, for instance, adds "? interface cvt4711" and then "+
    // interface cvt4711".
    QStringList steps;
    QString failing;
};

// The start of an unprivileged copy of this program (see main).
int unprivilegedStart(int argc, char **argv) {
    // Gets the interface name as the second argument and the configuration on standard input,
    // which keeps the keys off the command line. It prints the stages one to a line and then the
    // error, for startWithoutRootFails to compare.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    const QString config = QString::fromUtf8(input.readAll());
    QtProcessRunner runner;
    LinuxTunnelOptions options;
    options.interfaceName = QString::fromLocal8Bit(argv[2]);
    LinuxTunnelControl control(runner, options);
    StageLog log(control);
    const QString error = finish(control.start(QStringLiteral("10.66.0.2/32"), config, kBundle));
    for (TunnelStage stage : std::as_const(log.stages))
        out << tunnelStageName(stage) << '\n';
    out << error << '\n';
    // Turned round on purpose: the refusal is what is expected here, so an error gives exit code 0
    // and a start that worked gives 1.
    return error.isEmpty() ? 1 : 0;
}

// The start of a copy of this program that is killed during the bring-up
// (see main): --killed-start <interface> before|after <first words of a
// step>, killed before that change is made or right after.
int killedStart(int argc, char **argv) {
    // Leaves behind what a crash at one chosen step would leave. Any third argument other than
    // "after" counts as "before".
    QCoreApplication app(argc, argv);
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    const QString config = QString::fromUtf8(input.readAll());
    QtProcessRunner runner;
    const bool afterStep = qstrcmp(argv[3], "after") == 0;
    const QString words = QString::fromLocal8Bit(argv[4]);
    LinuxTunnelOptions options;
    options.interfaceName = QString::fromLocal8Bit(argv[2]);
    // With "after" and "link up", the call with `done` false passes, and the one with `done` true,
    // once "link up mtu 1440" is in place, kills the process. SIGKILL cannot be caught, so no
    // destructor and no undo runs, and the half-made tunnel stays for the next control to find.
    options.stepHook = [afterStep, words](const QString &step, bool done) {
        if (done == afterStep && step.startsWith(words))
            ::raise(SIGKILL);
    };
    LinuxTunnelControl control(runner, options);
    const QString error = finish(control.start(QStringLiteral("10.66.0.2/32"), config, kBundle));
    // Reached when no step began with the given words, or when the start ended before such a step.
    // The text and exit code 3 let the parent tell this from a kill.
    QTextStream(stdout) << "not killed: " << error << '\n';
    return 3;
}

// Listens on port 53 (UDP and TCP) of `address` inside a network namespace,
// as a resolver there would, and keeps what arrives.
class PortListener {
public:
    // A socket stays in the network namespace it was created in. It is therefore enough to be
    // inside while binding; afterwards this process's ordinary event loop serves both sockets from
    // outside.
    PortListener(const QString &ns, const QString &address) {
        NetnsEntered inside(ns);
        // Becomes true when the namespace was entered and both sockets hold the port. The cases
        // check it first, since otherwise an empty `received` would prove nothing.
        valid = inside.isValid() && udp.bind(QHostAddress(address), 53) && tcp.listen(QHostAddress(address), 53);
        QObject::connect(&udp, &QUdpSocket::readyRead, &udp, [this] {
            // QUdpSocket does not signal again while a datagram is waiting unread, so all that are
            // pending have to be taken here.
            while (udp.hasPendingDatagrams())
                received << udp.receiveDatagram().data();
        });
        QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [this] {
            // One signal can stand for several connections, hence the loop. A TCP text is stored
            // per read, so counting entries in `received` relies on texts short enough to arrive
            // in one piece.
            while (QTcpSocket *connection = tcp.nextPendingConnection()) {
                connection->setParent(&tcp);
                QObject::connect(connection, &QTcpSocket::readyRead, connection, [this, connection] { received << connection->readAll(); });
            }
        });
    }
    bool valid = false;
    QUdpSocket udp;
    QTcpServer tcp;
    QList<QByteArray> received;
};

} // namespace

// The cases share the lab, the server and the tunnel's name, and run in the order of the slots.
// Whatever one of them leaves in the client namespace is met by the next, so those that change the
// network itself put it back.
class TestLinuxTunnel : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> server_;
    // The process id keeps two runs on one machine apart. A network namespace does not separate
    // files, and both the runtime folder and /var/run/wireguard name their files after the
    // interface. Linux allows 15 characters for an interface name, and three letters with a
    // process id stay below that.
    const QString tunnel_ = QStringLiteral("cvt") + QString::number(QCoreApplication::applicationPid());
    const QString serverTunnel_ = QStringLiteral("cvw") + QString::number(QCoreApplication::applicationPid());
    // The name of a second wireguard-go that is not the client's, which the clean-up has to leave
    // running.
    const QString decoy_ = QStringLiteral("cvu") + QString::number(QCoreApplication::applicationPid());

    // Default options but for the interface name. Cases with a local variable called `options`
    // reach it as this->options().
    LinuxTunnelOptions options() const {
        LinuxTunnelOptions options;
        options.interfaceName = tunnel_;
        return options;
    }

    QJsonObject issueCredentials() { return issueTunnelCredentials(*server_, lab_->server); }
    static QString configurationFor(const QJsonObject &credentials, const QString &killSwitch) {
        return tunnelConfigurationFor(credentials, killSwitch);
    }

    // ip exits with an error when the interface does not exist, so the exit code is the answer and
    // the output is not needed.
    bool interfaceExists() const {
        return lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), tunnel_}).ok();
    }
    // The command is cut at single spaces, so an argument cannot contain one and quoting has no
    // effect. Only standard output comes back: when nft is asked for a table that does not exist,
    // it writes its message to standard error and the text here is empty.
    QString clientOutput(const QString &command) const {
        return lab_->exec(lab_->client, command.split(QLatin1Char(' '))).standardOutput;
    }
    QStringList runtimeFiles() const {
        return QDir(WgInterface::defaultRuntimeDirectory()).entryList({tunnel_ + QStringLiteral(".*")}, QDir::Files);
    }
    // Sends three echo requests 0.2 s apart. ping reports success when at least one is answered,
    // so a single lost packet does not fail the case.
    bool pingServerThroughTunnel() const {
        return lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("-i"),
                                         QStringLiteral("0.2"), QStringLiteral("-W"), QStringLiteral("2"), kServerTunnelAddress})
            .ok();
    }

    // Nothing of ours is left in the client namespace, in the runtime folder
    // or among the processes.
    void verifyNothingLeft() {
        // QVERIFY in a helper returns from the helper alone: a failure is recorded, but the
        // calling case goes on to its next line.
        QVERIFY(!interfaceExists());
        QVERIFY(!clientOutput(QStringLiteral("ip route show table all")).contains(tunnel_));
        // Looks for a host route to the peer in the main table, where one would outlive the tunnel
        // interface, because it would lead through the ordinary gateway.
        QVERIFY(!clientOutput(QStringLiteral("ip -4 route show")).contains(NetnsLab::kServerAddress));
        // 51820 is the number of the tunnel's routing table, which ip prints in decimal as "lookup
        // 51820". The packet mark is the same number, but ip prints it as 0xca6c.
        QVERIFY(!clientOutput(QStringLiteral("ip -4 rule show")).contains(QStringLiteral("51820")));
        QVERIFY(!clientOutput(QStringLiteral("ip -6 rule show")).contains(QStringLiteral("51820")));
        // Needs a check of its own: this rule points to the main table, so the search for 51820
        // does not see it.
        QVERIFY(!clientOutput(QStringLiteral("ip -4 rule show")).contains(QStringLiteral("suppress_prefixlength")));
        QVERIFY(!clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("corvanta")));
        QCOMPARE(runtimeFiles(), QStringList());
        // Polled, because a process that was told to end may take a moment to be gone. With the
        // kernel's WireGuard the list is empty from the start.
        QTRY_VERIFY(NetnsLab::wireguardGoProcesses(tunnel_).isEmpty());
        QTRY_VERIFY(!QFile::exists(QStringLiteral("/var/run/wireguard/") + tunnel_ + QStringLiteral(".sock")));
    }


    // Counts, in the router, the packets from the client that are not the
    // tunnel's encrypted UDP to the server: what leaves the client in the
    // clear towards a host beyond the router.
    bool startLeakCount() const {
        // The router's end of the link to the client. Matching on it leaves out packets that come
        // back from the server's side.
        const QString from = lab_->interfaceNamed(lab_->router, QStringLiteral("cvb"));
        // Declaring the table first makes the delete valid even when there is none, so a repeated
        // call starts again from zero. The accept rule stands first and ends the chain for the
        // tunnel's own UDP, so such packets never reach the counters. The forward hook sees what
        // the router passes on, not what is addressed to the router itself.
        const QString rules = QStringLiteral("table inet leakcount\ndelete table inet leakcount\ntable inet leakcount {\n"
                                             "\tchain forward {\n\t\ttype filter hook forward priority filter; policy accept;\n"
                                             "\t\tiifname \"%1\" ip daddr %2 udp dport 51820 accept\n"
                                             "\t\tiifname \"%1\" meta nfproto ipv4 counter\n"
                                             "\t\tiifname \"%1\" meta nfproto ipv6 counter\n\t}\n}\n")
                                  .arg(from, NetnsLab::kServerAddress);
        // Without an interface name the rules would match nothing and the counts would stay at
        // zero, which would look like a pass. That is therefore reported as a failure.
        return !from.isEmpty()
               && lab_->loadRuleset(lab_->router, rules);
    }
    // IPv4 and IPv6 packets counted since startLeakCount.
    QList<qint64> leaks() const {
        return lab_->leakCounters();
    }
    // Traffic for hosts beyond the router: ping over IPv4 and IPv6, a UDP
    // datagram and a TCP connection attempt.
    void sendBeyondRouter() const {
        // No result is looked at: behind the kill switch these attempts are meant to fail, and the
        // router's counters give the verdict.
        lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("-i"), QStringLiteral("0.2"),
                                  QStringLiteral("-W"), QStringLiteral("1"), NetnsLab::kServerAddress});
        lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-6"), QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("-i"),
                                  QStringLiteral("0.2"), QStringLiteral("-W"), QStringLiteral("1"), kServerIpv6});
        // Unlike the pings, which name the client namespace, these sockets are created wherever
        // the calling thread is. The caller has to have entered the client namespace.
        QUdpSocket udp;
        udp.writeDatagram(QByteArray("in the clear?"), QHostAddress(NetnsLab::kServerAddress), 9999);
        QTcpSocket tcp;
        tcp.connectToHost(QHostAddress(NetnsLab::kServerAddress), 9999);
        // Nobody needs to listen on that port. The wait gives the first packet of the connection
        // time to go out, and the one below lets the last packets reach the router before the
        // counters are read.
        tcp.waitForConnected(1000);
        QTest::qWait(300);
    }
    // One request with a wait of a second at most, so that it can be repeated quickly from a
    // polling check.
    bool pingOnceThroughTunnel() const {
        return lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("1"),
                                         kServerTunnelAddress})
            .ok();
    }

    // Brings the tunnel up with `control` and waits for the handshake.
    void connectWith(LinuxTunnelControl &control, StageLog &log, const QString &killSwitch) {
        // Fresh credentials are fetched for each connect. The log has to belong to this control,
        // since the handshake is seen through its stages.
        const QJsonObject credentials = issueCredentials();
        QVERIFY(!credentials.value(QStringLiteral("PrivateKey")).toString().isEmpty());
        const QString config = configurationFor(credentials, killSwitch);
        // Drops the stages of earlier requests, so that the first entry checked below is this
        // start's own.
        log.stages.clear();
        // An empty text means that the interface is up, not that the server has answered. The
        // answer shows later as the stage connected, which gets 20 seconds.
        QCOMPARE(finish(control.start(credentials.value(QStringLiteral("Address")).toString(), config, kBundle)), QString());
        QCOMPARE(log.stages.value(0), TunnelStage::connecting);
        QTRY_VERIFY_WITH_TIMEOUT(log.stages.contains(TunnelStage::connected), 20000);
    }

private Q_SLOTS:
    // A skip or a failure here keeps the cases from running at all.
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        lab_ = std::make_unique<NetnsLab>();
        lab_->adoptInterface(tunnel_);
        lab_->adoptInterface(serverTunnel_);
        lab_->adoptInterface(decoy_);
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));

        server_ = std::make_unique<DevServer>();
        QVERIFY(server_->start(labWireGuardServer(*lab_, serverTunnel_, kServerTunnelAddress, false)));

        // The router's links to the client and to the server, and the server's own link. The
        // commands below need their exact names, so an empty one stops here.
        const QString routerClientSide = lab_->interfaceNamed(lab_->router, QStringLiteral("cvb"));
        const QString routerServerSide = lab_->interfaceNamed(lab_->router, QStringLiteral("cvd"));
        const QString serverLink = lab_->interfaceNamed(lab_->server, QStringLiteral("cve"));
        QVERIFY(!routerClientSide.isEmpty() && !routerServerSide.isEmpty() && !serverLink.isEmpty());
        // "nodad" leaves out duplicate address detection. Otherwise an IPv6 address stays
        // tentative for a while and cannot yet be used as a source.
        QVERIFY(lab_->execLines(lab_->client, {QStringLiteral("ip -6 address add %1/64 dev %2 nodad").arg(kClientIpv6, lab_->clientLink),
                                           QStringLiteral("ip -6 route add default via %1").arg(kGatewayIpv6)}));
        // Without forwarding the router would drop IPv6 between the two subnets. The IPv6 count of
        // leaks would then be zero whatever the client sent.
        QVERIFY(lab_->execLines(lab_->router, {QStringLiteral("ip -6 address add %1/64 dev %2 nodad").arg(kGatewayIpv6, routerClientSide),
                                           QStringLiteral("ip -6 address add fd00:201:2::1/64 dev %1 nodad").arg(routerServerSide),
                                           QStringLiteral("sysctl -q -w net.ipv6.conf.all.forwarding=1")}));
        QVERIFY(lab_->execLines(lab_->server, {QStringLiteral("ip -6 address add %1/64 dev %2 nodad").arg(kServerIpv6, serverLink),
                                           QStringLiteral("ip -6 route add default via fd00:201:2::1")}));
    }

    void cleanupTestCase() {
        // This also runs after initTestCase skipped or failed, when there may be no server yet.
        if (server_)
            server_->stop();
        // The server goes before the lab, because it works in the lab's server namespace.
        server_.reset();
        lab_.reset();
        // Files of a case that broke off before its stop; the runtime folder lies outside the lab
        // and does not go with it.
        for (const QString &file : runtimeFiles())
            QFile::remove(WgInterface::defaultRuntimeDirectory() + QLatin1Char('/') + file);
    }

    // Up, connected, traffic both ways, down: with the two half routes and
    // with the default routes, the peer itself reached through the gateway.
    // The control runs in the client namespace, or stays outside and makes
    // its changes in the client namespace from there.
    void tunnelCarriesTraffic_data() {
        QTest::addColumn<QString>("killSwitch");
        QTest::addColumn<bool>("throughPrefix");
        QTest::newRow("kill switch no") << QStringLiteral("no") << false;
        QTest::newRow("kill switch yes") << QStringLiteral("yes") << false;
        QTest::newRow("kill switch yes, other namespace") << QStringLiteral("yes") << true;
    }
    void tunnelCarriesTraffic() {
        QFETCH(QString, killSwitch);
        QFETCH(bool, throughPrefix);
        // Entered in one mode only, and then held to the end of the case. In the other mode the
        // process stays outside and the control is told the namespace's name instead.
        std::optional<NetnsEntered> inClient;
        LinuxTunnelOptions options = this->options();
        if (throughPrefix) {
            options.networkNamespace = lab_->client;
        } else {
            inClient.emplace(lab_->client);
            QVERIFY2(inClient->isValid(), qPrintable(inClient->error()));
        }
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options);
        StageLog log(control);

        QCOMPARE(finish(control.initialize(kService, kService)), QString());
        // With no tunnel present, initialise reports disconnected once.
        QCOMPARE(log.stages, QList<TunnelStage>{TunnelStage::disconnected});
        connectWith(control, log, killSwitch);
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::connecting, TunnelStage::connected}));
        if (throughPrefix) // this process stayed in the machine's namespace: nothing came up there
            QVERIFY(!runTool({QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), tunnel_}).ok());

        // Both ways route by the tunnel's own table; the tunnel's marked
        // packets to the peer skip it. No host route to the peer is needed.
        const QString rules = clientOutput(QStringLiteral("ip -4 rule show"));
        // 0xca6c is 51820 in decimal. "not from all fwmark" sends everything without the mark to
        // the tunnel's table; the encrypted packets carry the mark and take the ordinary route,
        // which keeps them out of the tunnel.
        QVERIFY2(rules.contains(QStringLiteral("not from all fwmark 0xca6c lookup 51820")), qPrintable(rules));
        // Prefix length 0 is the default route. The main table is still used for nearer networks,
        // but its default route is passed over, so the rest falls to the tunnel's table.
        QVERIFY2(rules.contains(QStringLiteral("from all lookup main suppress_prefixlength 0")), qPrintable(rules));
        QCOMPARE(clientOutput(QStringLiteral("wg show ") + tunnel_ + QStringLiteral(" fwmark")).trimmed(), QStringLiteral("0xca6c"));
        QVERIFY(!clientOutput(QStringLiteral("ip -4 route show")).contains(NetnsLab::kServerAddress));
        const QString table = clientOutput(QStringLiteral("ip -4 route show table 51820"));
        const QString firewall = clientOutput(QStringLiteral("nft list table inet corvanta"));
        if (killSwitch == QLatin1String("no")) {
            QVERIFY2(table.contains(QStringLiteral("0.0.0.0/1 dev ") + tunnel_), qPrintable(table));
            QVERIFY2(table.contains(QStringLiteral("128.0.0.0/1 dev ") + tunnel_), qPrintable(table));
            QVERIFY2(!firewall.contains(QStringLiteral("chain killswitch")), qPrintable(firewall));
        } else {
            QVERIFY2(table.contains(QStringLiteral("default dev ") + tunnel_), qPrintable(table));
            QVERIFY(clientOutput(QStringLiteral("ip -6 route show table 51820")).contains(QStringLiteral("default dev ") + tunnel_));
            QVERIFY2(firewall.contains(QStringLiteral("chain killswitch")), qPrintable(firewall));
        }
        // ip netns exec mounts such a file over /etc/resolv.conf. The control is expected to steer
        // DNS without writing one.
        QVERIFY(!QFile::exists(QStringLiteral("/etc/netns/") + lab_->client + QStringLiteral("/resolv.conf")));

        // Read before the ping because the counters need not start at zero; what counts is that
        // both grow.
        const qint64 rx = lab_->counter(lab_->client, tunnel_, QStringLiteral("rx_bytes"));
        const qint64 tx = lab_->counter(lab_->client, tunnel_, QStringLiteral("tx_bytes"));
        QVERIFY(rx >= 0 && tx >= 0);
        QVERIFY(pingServerThroughTunnel());
        QVERIFY(lab_->counter(lab_->client, tunnel_, QStringLiteral("rx_bytes")) > rx);
        QVERIFY(lab_->counter(lab_->client, tunnel_, QStringLiteral("tx_bytes")) > tx);
        // The keys went through the control socket: no file holds them.
        QVERIFY(!QFile::exists(control.configFilePath()));

        log.stages.clear();
        QCOMPARE(finish(control.stop()), QString());
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::disconnecting, TunnelStage::disconnected}));
        verifyNothingLeft();
        // A second stop finds nothing and does no harm.
        log.stages.clear();
        QCOMPARE(finish(control.stop()), QString());
        // Without "disconnecting" this time: there was nothing to take down.
        QCOMPARE(log.stages, QList<TunnelStage>{TunnelStage::disconnected});
        // The ordinary default route stayed in the main table all along, so the network works
        // again without it being put back.
        QVERIFY(clientOutput(QStringLiteral("ip -4 route show")).contains(QStringLiteral("default via ") + NetnsLab::kClientGateway));
    }

    void stopWithNothingUpIsHarmless() {
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options());
        StageLog log(control);
        QCOMPARE(finish(control.stop()), QString());
        QCOMPARE(finish(control.stop()), QString());
        // Each of the two stops reports disconnected once, even though the stage did not change.
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::disconnected, TunnelStage::disconnected}));
        verifyNothingLeft();
    }

    // A value that would add a line or an empty key: refused before anything is made.
    void refusedConfigurationCreatesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // The line break puts "PostUp = ..." on a line of its own, the fourth in the expected
        // error. In wg-quick's format PostUp names a command to run, so a value from the server
        // must not be able to add one.
        QTest::newRow("line break in the address") << QStringLiteral("Address") << QStringLiteral("10.66.0.9/32\nPostUp = touch /tmp/x")
                                                   << QStringLiteral("Tunnel configuration refused: line 4 holds an unknown key in [Interface]");
        QTest::newRow("empty private key") << QStringLiteral("PrivateKey") << QString()
                                           << QStringLiteral("Tunnel configuration refused: PrivateKey is empty");
    }
    void refusedConfigurationCreatesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, error);
        // Fixed values instead of issued ones will do here, since the start is refused before any
        // packet goes to the server. One field is then replaced by the row's value.
        QJsonObject credentials{{QStringLiteral("PrivateKey"), QStringLiteral("cGubjF9qoLUppW1skpl2CYPgKSupwI8jSs6gzGRjocO=")},
                                {QStringLiteral("Address"), QStringLiteral("10.66.0.9/32")},
                                {QStringLiteral("DNS"), kServerTunnelAddress},
                                {QStringLiteral("PublicKey"), QStringLiteral("cGxhaW4tdGVzdC1wdWJsaWMta2V5LS0zMi1ieXRlcyE=")},
                                {QStringLiteral("Endpoint"), NetnsLab::kServerAddress + QStringLiteral(":51820")},
                                {QStringLiteral("PersistentKeepalive"), 25}};
        credentials.insert(field, value);
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        StepLog steps;
        LinuxTunnelOptions options = this->options();
        steps.attach(options);
        LinuxTunnelControl control(runner, options);
        StageLog log(control);
        QCOMPARE(finish(control.start(QStringLiteral("10.66.0.9/32"), configurationFor(credentials, QStringLiteral("no")), kBundle)), error);
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::connecting, TunnelStage::disconnected}));
        // The hook is called before a change as well as after it, so an empty list shows that none
        // was even attempted.
        QCOMPARE(steps.steps, QStringList());
        verifyNothingLeft();
    }

    // A step that fails after the interface exists fails the start, and
    // everything made before it is removed again; the kill switch's block
    // stays, held, until stop.
    void failedStepUndoesEverything_data() {
        // `failing` is the beginning of a step's name: "IPv6 rule not" matches "IPv6 rule not
        // fwmark 51820 table 51820" but not the step "IPv6 rule table main". "{address}" stands
        // for the issued address, which is known only once the case runs.
        QTest::addColumn<QString>("killSwitch");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("error");
        QTest::newRow("keys and peer") << "no" << "keys and peer" << "Could not load the tunnel's keys and peer (keys and peer): injected failure";
        QTest::newRow("address") << "no" << "IPv4 address" << "Could not give the tunnel its address (IPv4 address {address}): injected failure";
        QTest::newRow("link up") << "no" << "link up" << "Could not bring the tunnel interface up (link up mtu 1440): injected failure";
        // Fails at the second of the two routes, so the first is already in place and has to be
        // taken away again.
        QTest::newRow("second half route") << "no" << "IPv4 route 128.0.0.0/1"
                                           << "Could not route traffic into the tunnel (IPv4 route 128.0.0.0/1 table 51820): injected failure";
        QTest::newRow("ipv6 rule") << "yes" << "IPv6 rule not"
                                   << "Could not route traffic into the tunnel (IPv6 rule not fwmark 51820 table 51820): injected failure";
        QTest::newRow("firewall") << "yes" << "firewall"
                                  << "Could not install the tunnel's firewall table (firewall table inet corvanta): injected failure";
    }
    void failedStepUndoesEverything() {
        QFETCH(QString, killSwitch);
        QFETCH(QString, failing);
        QFETCH(QString, error);
        const QJsonObject credentials = issueCredentials();
        const QString address = credentials.value(QStringLiteral("Address")).toString();
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        // A setting of the whole namespace which the bring-up may change. It is read beforehand
        // because the undo has to restore the earlier value, whatever that was.
        const QString validMark = clientOutput(QStringLiteral("sysctl -n net.ipv4.conf.all.src_valid_mark"));
        RecordingRunner runner;
        StepLog steps;
        steps.failing = failing;
        LinuxTunnelOptions options = this->options();
        steps.attach(options);
        LinuxTunnelControl control(runner, options);
        StageLog log(control);
        QCOMPARE(finish(control.start(address, configurationFor(credentials, killSwitch), kBundle)), error.replace(QStringLiteral("{address}"), address));
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::connecting, TunnelStage::disconnected}));
        // Entry 0 is "? interface" and entry 1 "+ interface": creating the interface is the first
        // change reported. The removal must therefore come after entry 1.
        QCOMPARE(steps.indexOf(QStringLiteral("+ interface ") + tunnel_), 1);
        QVERIFY(steps.indexOf(QStringLiteral("? remove interface ") + tunnel_) > 1);
        // This holds for the row that refuses the firewall step too: under the kill switch a
        // failed start must end blocked rather than with open traffic.
        QCOMPARE(control.isBlocked(), killSwitch == QLatin1String("yes"));
        if (control.isBlocked()) {
            QVERIFY(!interfaceExists());
            QVERIFY(clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("inet corvanta")));
            // The failed start left the block on purpose, so it takes an explicit stop before the
            // check that nothing is left.
            QCOMPARE(finish(control.stop()), QString());
        }
        verifyNothingLeft();
        QCOMPARE(clientOutput(QStringLiteral("sysctl -n net.ipv4.conf.all.src_valid_mark")), validMark);
    }

    // Start completes once the interface is up; without an answer from the
    // peer the stage stays connecting until stop.
    void noAnswerStaysConnecting() {
        QJsonObject credentials = issueCredentials();
        // The credentials are valid and the address is right, only the port is one where no answer
        // comes. The interface can thus come up in full while the handshake does not happen.
        credentials.insert(QStringLiteral("Endpoint"), NetnsLab::kServerAddress + QStringLiteral(":51999"));
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options());
        StageLog log(control);
        QCOMPARE(finish(control.start(credentials.value(QStringLiteral("Address")).toString(),
                                      configurationFor(credentials, QStringLiteral("no")), kBundle)),
                 QString());
        QVERIFY(interfaceExists());
        // Long enough for a wrong change of stage to show up in the log; the comparison below then
        // finds the one entry from the start.
        QTest::qWait(1500);
        QCOMPARE(log.stages, QList<TunnelStage>{TunnelStage::connecting});
        QCOMPARE(finish(control.stop()), QString());
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::connecting, TunnelStage::disconnecting, TunnelStage::disconnected}));
        verifyNothingLeft();
    }

    // A copy of this program without root, in the client namespace.
    void startWithoutRootFails() {
        const QJsonObject credentials = issueCredentials();
        // ip netns exec needs root itself, so the rights are dropped after the namespace is
        // entered: setpriv changes user and group, clears the other groups and then starts this
        // program again.
        const ToolResult run = runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), lab_->client, QStringLiteral("setpriv"),
                                        QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                        QStringLiteral("--inh-caps=-all"), QCoreApplication::applicationFilePath(),
                                        QStringLiteral("--unprivileged-start"), tunnel_},
                                       configurationFor(credentials, QStringLiteral("no")).toUtf8());
        // Success means that the copy's start was refused; see the exit code of unprivilegedStart.
        QVERIFY2(run.ok(), qPrintable(run.standardOutput + run.standardError));
        QCOMPARE(run.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("connecting"), QStringLiteral("disconnected"),
                              QStringLiteral("Bringing the tunnel up needs administrator rights (CAP_NET_ADMIN): run the client as root")}));
        verifyNothingLeft();
    }

    // A process that looks like the tunnel's daemon by its name (wireguard-go
    // with the interface's name), run by another user and started before the
    // connect, is not taken for it: when it ends after the connect, the
    // tunnel stays connected.
    void lookalikeDaemonIsIgnored() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A temporary folder is open to its owner alone by default. The lookalike runs as another
        // user and has to reach both the copied program and the pipe.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        // A copy of cat named wireguard-go that reads a pipe named as the
        // interface: it ends once the pipe's writer closes it.
        const QString fake = dir.filePath(QStringLiteral("wireguard-go"));
        const QByteArray pipe = QFile::encodeName(dir.filePath(tunnel_));
        QVERIFY(QFile::copy(QStringLiteral("/bin/cat"), fake));
        // mkfifo's mode is reduced by the process's umask, so chmod sets it once more in full.
        QVERIFY(::mkfifo(pipe.constData(), 0666) == 0 && ::chmod(pipe.constData(), 0666) == 0);
        // It runs in the folder of the pipe, so the bare interface name is a valid path for cat.
        // Its command line then reads like that of the real daemon: "wireguard-go" and the
        // interface's name.
        QProcess lookalike;
        lookalike.setWorkingDirectory(dir.path());
        lookalike.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), lab_->client, QStringLiteral("setpriv"),
                                               QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                               fake, tunnel_});
        QVERIFY(lookalike.waitForStarted());
        // Ends the process when a check returns early. After the normal course it has already
        // finished, and the kill has nothing to do.
        auto end = qScopeGuard([&] {
            lookalike.kill();
            lookalike.waitForFinished(3000);
        });
        // Shows that the imitation works: the search by name does find it. It is polled because ip
        // and setpriv run first and the name appears only with the last of them.
        QTRY_COMPARE(NetnsLab::wireguardGoProcesses(tunnel_).size(), 1);

        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options());
        StageLog log(control);
        connectWith(control, log, QStringLiteral("no"));
        // The kernel's tunnel starts no process at all.
        QCOMPARE(NetnsLab::wireguardGoProcesses(tunnel_).size(), lab_->kernelWireGuard() ? 1 : 2);

        // Opening the pipe for writing completes cat's own open, and closing it again gives cat
        // the end of its input, so it exits by itself.
        const int writer = ::open(pipe.constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(writer >= 0);
        ::close(writer);
        QVERIFY(lookalike.waitForFinished(5000));
        // Time for the control to react if it had taken this process for its daemon. The log must
        // still end with connected.
        QTest::qWait(1000);
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::connecting, TunnelStage::connected}));
        QVERIFY(pingServerThroughTunnel());
        QCOMPARE(finish(control.stop()), QString());
        verifyNothingLeft();
    }

    // The tunnel outlives the control that made it; a new control (as in the
    // next run of the client) picks it up at initialise and can stop it.
    void initializePicksUpRunningTunnel() {
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        {
            // Goes out of scope without a stop, as when the client's process ends; the checks
            // after the block expect the interface to be still there.
            LinuxTunnelControl first(runner, options());
            StageLog log(first);
            connectWith(first, log, QStringLiteral("no"));
        }
        QVERIFY(interfaceExists());
        const QList<int> daemons = NetnsLab::wireguardGoProcesses(tunnel_);
        QCOMPARE(daemons.size(), lab_->kernelWireGuard() ? 0 : 1);
        if (!daemons.isEmpty()) {
            // Our own child, in a session of its own: it does not end with the
            // control that started it, nor with our terminal.
            QFile stat(QStringLiteral("/proc/%1/stat").arg(daemons.first()));
            QVERIFY(stat.open(QIODevice::ReadOnly));
            // The second field of this file is the program's name in brackets and may itself hold
            // spaces or brackets, so the text is split only after the last ")". What follows is
            // state, parent, process group and session, at indexes 0 to 3.
            const QStringList fields =
                QString::fromLatin1(stat.readAll()).section(QLatin1Char(')'), -1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QCOMPARE(fields.value(1).toInt(), QCoreApplication::applicationPid());
            // A session other than ours: closing our terminal sends it no hang-up signal.
            QVERIFY(fields.value(3).toInt() != ::getsid(0));
        }

        LinuxTunnelControl second(runner, options());
        StageLog log(second);
        QCOMPARE(finish(second.initialize(kService, kService)), QString());
        // Straight to connected, without connecting, since this control did not start anything.
        QCOMPARE(log.stages, QList<TunnelStage>{TunnelStage::connected});
        QVERIFY(pingServerThroughTunnel());
        log.stages.clear();
        QCOMPARE(finish(second.stop()), QString());
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::disconnecting, TunnelStage::disconnected}));
        verifyNothingLeft();
    }

    // What a killed run leaves: the rules it added and a stale control
    // socket (wireguard-go killed with -9), the kernel's link with all it
    // carries, or a wireguard-go still running.
    void cleanupRemovesLeftovers() {
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        {
            LinuxTunnelControl control(runner, options());
            StageLog log(control);
            connectWith(control, log, QStringLiteral("no"));
        }
        if (lab_->kernelWireGuard()) {
            // The kernel's link belongs to no process, so it is still there after the control is
            // gone.
            QVERIFY(interfaceExists());
        } else {
            // The interface vanishes with the wireguard-go that made it, so killing the process
            // takes the routes through it along. The rules and the socket file do not depend on
            // the process and remain.
            for (int pid : NetnsLab::wireguardGoProcesses(tunnel_))
                ::kill(pid, SIGKILL);
            QTRY_VERIFY(!interfaceExists());
            QTRY_VERIFY(NetnsLab::wireguardGoProcesses(tunnel_).isEmpty());
            QVERIFY(QFile::exists(QStringLiteral("/var/run/wireguard/") + tunnel_ + QStringLiteral(".sock")));
        }
        // Makes sure that there is a leftover to remove; otherwise the check after the clean-up
        // would pass without having shown anything.
        QVERIFY(clientOutput(QStringLiteral("ip -4 rule show")).contains(QStringLiteral("lookup 51820")));

        LinuxTunnelCleanup cleanup(runner, options());
        QCOMPARE(cleanup.adapterCleanupCommandText(),
                 QStringLiteral("ip link delete dev %1 (with the routes, rules and DNS settings added for it); rm /var/run/wireguard/%1.sock (when stale)")
                     .arg(tunnel_));
        QString error;
        ProcessResult result = finishResult(cleanup.removeAdapters(), &error);
        QCOMPARE(error, QString());
        QCOMPARE(result.exitCode, 0);
        verifyNothingLeft();

        // A wireguard-go of ours left running, beside one of another name
        // (on a kernel with WireGuard it runs only when told to).
        const QStringList wireguardGo{QStringLiteral("env"), QStringLiteral("WG_I_PREFER_BUGGY_USERSPACE_TO_POLISHED_KMOD=1"),
                                      QStringLiteral("wireguard-go")};
        // wireguard-go puts itself in the background, so the command returns while the daemon goes
        // on. The second one has another interface name and is there to be spared.
        QVERIFY(lab_->exec(lab_->client, wireguardGo + QStringList{tunnel_}).ok());
        QVERIFY(lab_->exec(lab_->client, wireguardGo + QStringList{decoy_}).ok());
        QTRY_COMPARE(NetnsLab::wireguardGoProcesses(tunnel_).size(), 1);
        result = finishResult(cleanup.deleteService(), &error);
        QCOMPARE(error, QString());
        QCOMPARE(result.exitCode, 0);
        // Checked without polling: once the request has completed, the process must already be
        // gone.
        QVERIFY(NetnsLab::wireguardGoProcesses(tunnel_).isEmpty());
        QCOMPARE(NetnsLab::wireguardGoProcesses(decoy_).size(), 1);
        // The clean-up rightly left this one alone, so the case ends it and removes its socket
        // itself.
        NetnsLab::endWireguardGo(decoy_);
        QFile::remove(QStringLiteral("/var/run/wireguard/") + decoy_ + QStringLiteral(".sock"));

        // Nothing left to do: both succeed.
        result = finishResult(cleanup.deleteService(), &error);
        // Having nothing to remove counts as success, so the clean-ups can be repeated.
        QCOMPARE(result.exitCode, 0);
        result = finishResult(cleanup.removeAdapters(), &error);
        QCOMPARE(result.exitCode, 0);
        verifyNothingLeft();
    }

    // A connect while connected, as the client makes it: initialise, the two
    // clean-ups, stop and start, all asked for at once. They run one after
    // the other, in that order.
    void requestsRunOneAfterAnother() {
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        StepLog steps;
        LinuxTunnelOptions options = this->options();
        steps.attach(options);
        LinuxTunnelControl control(runner, options);
        // Made from the control instead of from options, as it is in cleanupRemovesLeftovers. Its
        // requests have to queue up with that control's own.
        LinuxTunnelCleanup cleanup(runner, control);
        StageLog log(control);
        connectWith(control, log, QStringLiteral("no"));
        // Drops the steps of the first connect, so that the removal and the creation found below
        // belong to the requests under test.
        steps.steps.clear();

        const QJsonObject credentials = issueCredentials();
        const QString config = configurationFor(credentials, QStringLiteral("yes"));
        runner.calls.clear();
        runner.maxRunning = 0;
        log.stages.clear();
        QString initError, adaptersError, serviceError;
        bool initDone = false, adaptersDone = false, serviceDone = false;
        ProcessResult adapters, service;
        // These three are started and not waited for. Each has its own error text and flag, so
        // that a failure can be told apart later.
        settle(control.initialize(kService, kService), &initError, &initDone);
        settleResult(cleanup.removeAdapters(), &adapters, &adaptersError, &adaptersDone);
        settleResult(cleanup.deleteService(), &service, &serviceError, &serviceDone);
        // Both are called before either is waited for, so the start is asked for while the earlier
        // requests may still be under way.
        auto stop = control.stop();
        auto start = control.start(credentials.value(QStringLiteral("Address")).toString(), config, kBundle);
        QCOMPARE(finish(std::move(stop)), QString());
        QCOMPARE(finish(std::move(start)), QString());
        // Nothing waited for these three by name. That they are over once the start has finished
        // shows that the later requests did not overtake them.
        QVERIFY(initDone && adaptersDone && serviceDone);
        QCOMPARE(initError + adaptersError + serviceError, QString());
        QCOMPARE(adapters.exitCode, 0);
        QCOMPARE(service.exitCode, 0);

        // Zero passes too, since a request may do its work without starting any process.
        QVERIFY(runner.maxRunning <= 1);
        const int deleted = steps.indexOf(QStringLiteral("? remove interface"));
        const int created = steps.indexOf(QStringLiteral("+ interface"));
        QVERIFY2(deleted >= 0, qPrintable(steps.steps.join(QLatin1Char('\n'))));
        QVERIFY(created > deleted);
        // Both clean-ups and the stop could remove the interface. The first that finds it does so,
        // and the others must not try again.
        QCOMPARE(steps.indexOf(QStringLiteral("? remove interface"), deleted + 1), -1);
        // The old tunnel's removal gives the first two stages, a later request that finds nothing
        // up gives the single disconnected, and then the new start begins.
        QCOMPARE(log.stages.mid(0, 4), (QList<TunnelStage>{TunnelStage::disconnecting, TunnelStage::disconnected,
                                                            TunnelStage::disconnected, TunnelStage::connecting}));
        QTRY_VERIFY_WITH_TIMEOUT(log.stages.contains(TunnelStage::connected), 20000);
        QVERIFY(pingServerThroughTunnel());

        QCOMPARE(finish(control.stop()), QString());
        verifyNothingLeft();
    }

    // wireguard-go killed (or the kernel's link deleted) while connected:
    // the stage leaves connected within seconds. With the kill switch not one packet leaves in the clear, IPv4
    // or IPv6, until stop; without it everything is removed at once and the
    // network works as before.
    void deadDaemonEndsConnected_data() {
        QTest::addColumn<QString>("killSwitch");
        QTest::newRow("kill switch yes") << QStringLiteral("yes");
        QTest::newRow("kill switch no") << QStringLiteral("no");
    }
    void deadDaemonEndsConnected() {
        QFETCH(QString, killSwitch);
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options());
        StageLog log(control);
        connectWith(control, log, killSwitch);
        QVERIFY(pingServerThroughTunnel());
        // Started once the tunnel is connected, so nothing sent before that is in the counts.
        QVERIFY(startLeakCount());
        runner.calls.clear();

        QElapsedTimer noticed;
        noticed.start();
        lab_->killTunnel(tunnel_);
        QTRY_VERIFY_WITH_TIMEOUT(log.stages.last() == TunnelStage::disconnected, 10000);
        qInfo("kill switch %s: the dead tunnel was noticed after %lld ms", qPrintable(killSwitch), noticed.elapsed());
        // The first two entries are connecting and connected. After them comes disconnected alone:
        // nobody asked for a stop, so there is no disconnecting.
        QCOMPARE(log.stages.mid(2), QList<TunnelStage>{TunnelStage::disconnected});
        // The calls were cleared before the kill, so this covers the time of noticing: no wg
        // process may have been started for it.
        QCOMPARE(runner.indexOf({QStringLiteral("wg")}), -1);

        sendBeyondRouter();
        const QList<qint64> counted = leaks();
        // One counter each for IPv4 and IPv6. Any other number means that the counters could not
        // be read, and the zeros expected below would say nothing.
        QCOMPARE(counted.size(), 2);
        if (killSwitch == QLatin1String("yes")) {
            QCOMPARE(counted, (QList<qint64>{0, 0}));
            QVERIFY(clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("inet corvanta")));
            // A new screen's initialise leaves the held kill switch alone.
            QCOMPARE(finish(control.initialize(kService, kService)), QString());
            // The block must hold until the user asks for a stop, and a new screen asks for none.
            QVERIFY(clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("inet corvanta")));
            QCOMPARE(finish(control.stop()), QString());
        } else {
            // Without the kill switch the same traffic leaves: the count sees it.
            QVERIFY(counted.value(0) > 0 && counted.value(1) > 0);
        }
        verifyNothingLeft();
    }

    // Without the kill switch the tunnel's own UDP never loops into the
    // tunnel: after the network link goes down and up, or the client gets a
    // new address, traffic flows again by itself.
    void networkChangeRecovers_data() {
        // %1 is the client's link and %2 its gateway, filled in when the case runs. Taking the
        // link down, or its address away, also removes the routes through it, so both rows add the
        // default route again.
        QTest::addColumn<QStringList>("change");
        QTest::newRow("link down and up") << QStringList{QStringLiteral("ip link set %1 down"), QStringLiteral("ip link set %1 up"),
                                                         QStringLiteral("ip route add default via %2")};
        QTest::newRow("new client address") << QStringList{QStringLiteral("ip address flush dev %1"), QStringLiteral("ip address add 10.201.1.3/24 dev %1"),
                                                           QStringLiteral("ip route add default via %2")};
    }
    void networkChangeRecovers() {
        QFETCH(QStringList, change);
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        // Later cases rely on the original addresses. The IPv6 ones are set again too, because
        // both rows lose them. "route replace" works whether or not a route is there at that
        // point.
        auto restore = qScopeGuard([this] {
            lab_->execLines(lab_->client, {QStringLiteral("ip address flush dev ") + lab_->clientLink,
                                       QStringLiteral("ip address add %1/24 dev %2").arg(NetnsLab::kClientAddress, lab_->clientLink),
                                       QStringLiteral("ip -6 address add %1/64 dev %2 nodad").arg(kClientIpv6, lab_->clientLink),
                                       QStringLiteral("ip link set %1 up").arg(lab_->clientLink),
                                       QStringLiteral("ip route replace default via ") + NetnsLab::kClientGateway,
                                       QStringLiteral("ip -6 route replace default via ") + kGatewayIpv6});
        });
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options());
        StageLog log(control);
        connectWith(control, log, QStringLiteral("no"));
        QVERIFY(pingServerThroughTunnel());

        // Iterates over copies because replace changes the string itself.
        for (QString line : change)
            QVERIFY(lab_->execLines(lab_->client, {line.replace(QStringLiteral("%1"), lab_->clientLink).replace(QStringLiteral("%2"), NetnsLab::kClientGateway)}));
        // The starting point for the check for a loop: only what is sent from here on is counted.
        const qint64 sentBefore = lab_->counter(lab_->client, tunnel_, QStringLiteral("tx_bytes"));
        QElapsedTimer recovery;
        recovery.start();
        QTRY_VERIFY_WITH_TIMEOUT(pingOnceThroughTunnel(), 60000);
        qInfo("%s: traffic flows again after %lld ms", QTest::currentDataTag(), recovery.elapsed());
        // No loop: the tunnel carried a few pings, not its own packets.
        const qint64 sent = lab_->counter(lab_->client, tunnel_, QStringLiteral("tx_bytes")) - sentBefore;
        // ping's usual packet is 84 bytes, so even sixty tries come to 5,040 bytes, far below the
        // limit of 102,400. A tunnel that carried its own packets again and again would go past
        // it.
        QVERIFY2(sent < 100 * 1024, qPrintable(QString::number(sent)));
        // The stage stayed connected throughout; the change of network is not reported as a new
        // connection.
        QCOMPARE(log.stages, (QList<TunnelStage>{TunnelStage::connecting, TunnelStage::connected}));
        QCOMPARE(finish(control.stop()), QString());
        verifyNothingLeft();
    }

    // The client killed before or after any command of the bring-up, then
    // started again: initialise finds a partial tunnel, removes it and never
    // reports it as connected (under the kill switch its block stays, held,
    // until stop); a new start then works.
    void killedDuringBringUp_data() {
        // `when` and `command` go to the copy as its last two arguments, and `command` is the
        // beginning of a step's name as the hook reports it. The rows follow the bring-up from
        // before the first change to the last rule, with one for the half routes.
        QTest::addColumn<QString>("killSwitch");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("command");
        QTest::newRow("before the interface") << "yes" << "before" << "interface";
        QTest::newRow("after wireguard-go") << "yes" << "after" << "interface";
        QTest::newRow("after the firewall") << "yes" << "after" << "firewall";
        QTest::newRow("before the keys") << "yes" << "before" << "keys and peer";
        QTest::newRow("after the keys") << "yes" << "after" << "keys and peer";
        QTest::newRow("after the address") << "yes" << "after" << "IPv4 address";
        QTest::newRow("after the link is up") << "yes" << "after" << "link up";
        QTest::newRow("after the default route") << "yes" << "after" << "IPv4 route default";
        QTest::newRow("after the first rule") << "yes" << "after" << "IPv4 rule not";
        QTest::newRow("after src_valid_mark") << "yes" << "after" << "net.ipv4.conf.all.src_valid_mark";
        QTest::newRow("after the last rule") << "yes" << "after" << "IPv6 rule table main";
        QTest::newRow("half routes, after the first") << "no" << "after" << "IPv4 route 0.0.0.0/1";
    }
    void killedDuringBringUp() {
        QFETCH(QString, killSwitch);
        QFETCH(QString, when);
        QFETCH(QString, command);
        const QJsonObject credentials = issueCredentials();
        // Read before the copy runs. If the copy is killed after changing the setting, another
        // process has to put the old value back.
        const QString validMark = clientOutput(QStringLiteral("sysctl -n net.ipv4.conf.all.src_valid_mark"));
        const ToolResult killed = runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), lab_->client,
                                           QCoreApplication::applicationFilePath(), QStringLiteral("--killed-start"), tunnel_, when, command},
                                          configurationFor(credentials, killSwitch).toUtf8());
        // -1 is expected for a process that a signal ended. Exit code 3 would mean that the start
        // went past the step without being killed. ip replaces itself with the program it runs, so
        // the signal ends the very process that runTool started.
        QVERIFY2(killed.exitCode == -1, qPrintable(killed.standardOutput + killed.standardError));

        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options());
        StageLog log(control);
        QCOMPARE(finish(control.initialize(kService, kService)), QString());
        // One entry in all: the partial tunnel is not reported as connected even for a moment.
        QCOMPARE(log.stages, QList<TunnelStage>{TunnelStage::disconnected});
        // Expected in each kill switch row, even in the one killed before the interface was made.
        QCOMPARE(control.isBlocked(), killSwitch == QLatin1String("yes"));
        if (control.isBlocked()) {
            QVERIFY(clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("inet corvanta")));
            QVERIFY(!interfaceExists());
            QCOMPARE(finish(control.stop()), QString());
            QVERIFY(!control.isBlocked());
        }
        verifyNothingLeft();
        QCOMPARE(clientOutput(QStringLiteral("sysctl -n net.ipv4.conf.all.src_valid_mark")), validMark);

        // The same control then connects normally, so nothing the killed copy left is in the way.
        connectWith(control, log, killSwitch);
        QVERIFY(pingServerThroughTunnel());
        QCOMPARE(finish(control.stop()), QString());
        verifyNothingLeft();
    }

    // A server that never answers: after the connect time limit the start
    // gives up, removes the tunnel and says so once; the kill switch's block
    // stays until stop. The handshake is read without starting a process.
    void silentServerGivesUp() {
        QJsonObject credentials = issueCredentials();
        credentials.insert(QStringLiteral("Endpoint"), NetnsLab::kServerAddress + QStringLiteral(":51999"));
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelOptions options = this->options();
        // Shortened from the default so that the giving up can be watched within seconds.
        options.connectTimeout = std::chrono::seconds(3);
        LinuxTunnelControl control(runner, options);
        StageLog log(control);
        QSignalSpy unreachable(&control, &TunnelControl::serverUnreachable);
        // The start itself succeeds, since the interface comes up. That the server is silent is
        // reported later, by the signal and the stages.
        QCOMPARE(finish(control.start(credentials.value(QStringLiteral("Address")).toString(),
                                      configurationFor(credentials, QStringLiteral("yes")), kBundle)),
                 QString());
        QVERIFY(clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("inet corvanta")));
        runner.calls.clear();
        // Two of the three seconds allowed: still connecting, and no process may have been started
        // meanwhile to read the handshake.
        QTest::qWait(2000);
        QCOMPARE(log.stages, QList<TunnelStage>{TunnelStage::connecting});
        QCOMPARE(runner.calls, QList<QStringList>());
        // About one second of the time limit is left here, so five leave room for the removal as
        // well.
        QTRY_COMPARE_WITH_TIMEOUT(log.stages, (QList<TunnelStage>{TunnelStage::connecting, TunnelStage::disconnecting, TunnelStage::disconnected}), 5000);
        QCOMPARE(unreachable.size(), 1);
        // The tunnel is gone, but the traffic is still held back: giving up must not open the
        // network without the user's stop.
        QVERIFY(control.isBlocked());
        QVERIFY(!interfaceExists());
        QVERIFY(clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("inet corvanta")));
        QCOMPARE(finish(control.stop()), QString());
        QVERIFY(!control.isBlocked());
        verifyNothingLeft();
    }

    // A handshake older than the reject time turns connected into reconnect;
    // a fresh one turns it back.
    void staleHandshakeReconnects() {
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelOptions options = this->options();
        // WireGuard renews a handshake in use only after about two minutes, so with a limit of
        // three seconds it is sure to grow too old. The shorter poll makes the change show soon.
        options.handshakeRejectAfter = std::chrono::seconds(3);
        options.statusPollInterval = std::chrono::milliseconds(300);
        LinuxTunnelControl control(runner, options);
        StageLog log(control);
        connectWith(control, log, QStringLiteral("no"));
        QTRY_COMPARE_WITH_TIMEOUT(log.stages.last(), TunnelStage::reconnect, 10000);
        // The peer taken away and given back: it greets the server afresh.
        const QString peer = clientOutput(QStringLiteral("wg show ") + tunnel_ + QStringLiteral(" peers")).trimmed();
        QVERIFY(!peer.isEmpty());
        // wg prints the peer's key, a tab and the value. The second part is what is needed to set
        // up the peer again.
        const QString endpoint = clientOutput(QStringLiteral("wg show ") + tunnel_ + QStringLiteral(" endpoints")).section(QLatin1Char('\t'), 1).trimmed();
        const QString allowed = clientOutput(QStringLiteral("wg show ") + tunnel_ + QStringLiteral(" allowed-ips")).section(QLatin1Char('\t'), 1).trimmed();
        QVERIFY(!endpoint.isEmpty() && !allowed.isEmpty());
        // Removing the peer drops its session, so a new handshake is needed. The keepalive makes
        // the tunnel send by itself and so start that handshake without other traffic. wg prints
        // the allowed addresses with spaces between them but takes them with commas.
        QVERIFY(lab_->execLines(lab_->client, {QStringLiteral("wg set %1 peer %2 remove").arg(tunnel_, peer),
                                           QStringLiteral("wg set %1 peer %2 endpoint %3 persistent-keepalive 25 allowed-ips %4")
                                               .arg(tunnel_, peer, endpoint, allowed.split(QLatin1Char(' ')).join(QLatin1Char(',')))}));
        // Entries 2 and 3, after connecting and connected. The last entry would not do, because
        // the new handshake grows too old in its turn after three seconds and reconnect may
        // follow.
        QTRY_COMPARE_WITH_TIMEOUT(log.stages.mid(2, 2), (QList<TunnelStage>{TunnelStage::reconnect, TunnelStage::connected}), 10000);
        QCOMPARE(finish(control.stop()), QString());
        verifyNothingLeft();
    }

    // Without systemd-resolved or resolvconf, DNS queries to any other
    // server (UDP and TCP) arrive at the tunnel's DNS server instead; after
    // stop they go where they were sent.
    void dnsRedirectedIntoTunnel() {
        // Created before the client namespace is entered, as each listener enters a namespace of
        // its own while it binds.
        PortListener tunnelResolver(lab_->server, kServerTunnelAddress);
        PortListener networkResolver(lab_->router, NetnsLab::kClientGateway);
        QVERIFY(tunnelResolver.valid && networkResolver.valid);
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options());
        StageLog log(control);
        connectWith(control, log, QStringLiteral("no"));

        // Sends the same text twice to the network's resolver at the gateway. The address is the
        // same before and after stop, so only where the text arrives tells whether it was
        // redirected.
        auto query = [](const QByteArray &text) {
            QUdpSocket udp;
            udp.writeDatagram(text + " over UDP", QHostAddress(NetnsLab::kClientGateway), 53);
            auto tcp = std::make_unique<QTcpSocket>();
            tcp->connectToHost(QHostAddress(NetnsLab::kClientGateway), 53);
            // If no connection comes about, the TCP text is missing and the wait for two entries
            // fails the case.
            if (tcp->waitForConnected(3000)) {
                tcp->write(text + " over TCP");
                tcp->waitForBytesWritten(1000);
            }
            // The listeners live in this thread and take in what arrives only while events are
            // handled, which this wait does.
            QTest::qWait(500);
        };
        query("through the tunnel");
        // Two entries: one over UDP and one over TCP.
        QTRY_COMPARE(tunnelResolver.received.size(), 2);
        QVERIFY(tunnelResolver.received.contains("through the tunnel over UDP"));
        QVERIFY(tunnelResolver.received.contains("through the tunnel over TCP"));
        QCOMPARE(networkResolver.received, QList<QByteArray>());

        QCOMPARE(finish(control.stop()), QString());
        verifyNothingLeft();
        query("after stop");
        QTRY_COMPARE(networkResolver.received.size(), 2);
        // Still the two from before the stop, so none of the later queries went there.
        QCOMPARE(tunnelResolver.received.size(), 2);
    }

    // Where resolvconf is installed, the tunnel's DNS servers go to it for
    // the interface, and are taken back at stop.
    void dnsThroughResolvconf() {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString calls = bin.filePath(QStringLiteral("calls"));
        QFile script(bin.filePath(QStringLiteral("resolvconf")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Like resolvconf, it reads the servers from standard input only when adding.
        script.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n[ \"$1\" = -a ] && cat >> '%1'\nexit 0\n").arg(calls).toUtf8());
        // Closed before it is used: this writes out the text, and Linux does not run a file that
        // is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // Put back at any way out of the case, because the changed path would lead later cases to
        // a script that is deleted by then.
        auto restore = qScopeGuard([path] { qputenv("PATH", path); });
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        RecordingRunner runner;
        LinuxTunnelControl control(runner, options());
        StageLog log(control);
        connectWith(control, log, QStringLiteral("no"));
        QFile recorded(calls);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QString added = QString::fromUtf8(recorded.readAll());
        recorded.close();
        // The interface may be given with or without "tun." in front. The address is escaped
        // because its dots would otherwise match any character.
        QVERIFY2(QRegularExpression(QStringLiteral("^-a (tun\\.)?%1 -m 0 -x\nnameserver %2\n$").arg(tunnel_, QRegularExpression::escape(kServerTunnelAddress)))
                     .match(added)
                     .hasMatch(),
                 qPrintable(added));
        // Without the kill switch the table holds one thing: DNS goes to the
        // tunnel's resolver alone.
        const QString table = clientOutput(QStringLiteral("nft list table inet corvanta"));
        QVERIFY2(table.contains(QStringLiteral("chain tunnel_resolvers")), qPrintable(table));
        // "policy drop" would be the kill switch holding back all other traffic, which this
        // connect did not ask for.
        QVERIFY2(!table.contains(QStringLiteral("policy drop")), qPrintable(table));

        QCOMPARE(finish(control.stop()), QString());
        // Opened afresh and read from the start, so the text holds the add as well as the removal,
        // and the removal has to be its last line.
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QString all = QString::fromUtf8(recorded.readAll());
        QVERIFY2(QRegularExpression(QStringLiteral("\n-d (tun\\.)?%1 -f\n$").arg(tunnel_)).match(all).hasMatch(), qPrintable(all));
        verifyNothingLeft();
    }
};

// Looks at the arguments before Qt Test does, which would not know these two options. The argument
// count has to fit exactly; anything else is passed on to the test run.
int main(int argc, char **argv) {
    if (argc == 3 && qstrcmp(argv[1], "--unprivileged-start") == 0)
        return unprivilegedStart(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--killed-start") == 0)
        return killedStart(argc, argv);
    // A process may have one application object. Both other roles make their own and have returned
    // before this point.
    QCoreApplication app(argc, argv);
    TestLinuxTunnel test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_linux_tunnel.moc"
