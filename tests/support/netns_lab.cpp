/*
 * Builds and tears down a small routed network of Linux network namespaces by running tools such
 * as ip, nft and sysctl through runTool, which turns each run into a ToolResult. setUp clears the
 * leftovers of ended processes, then makes the namespaces, links, addresses and routes that exec,
 * counter and the other queries work on. Names end in a process id, which is how reapEndedRuns
 * tells a dead run's objects from a live one's. created_ and interfaces_ record what the
 * destructor must remove. NetnsEntered works apart from the lab: it moves just the calling thread
 * into a namespace and back.
 */
#include "netns_lab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta::test {
namespace {

QString pidTag() {
    return QString::number(QCoreApplication::applicationPid());
}

// Reads the link target, text of the form "net:[inode]". readlink adds no terminating null, so its
// length is passed on. A failure gives an empty string, which cannot equal the name NetnsEntered
// expects. It asks for thread-self because setns moves one thread, not the process.
QString threadNamespace() {
    char buffer[64];
    const ssize_t n = ::readlink("/proc/thread-self/ns/net", buffer, sizeof buffer - 1);
    return n > 0 ? QString::fromLatin1(buffer, int(n)) : QString();
}

} // namespace

// Blocks until the tool ends. A tool that does not start or runs too long leaves exitCode at -1,
// so ok() is false and standardError holds the reason. The command must have at least one element,
// the program; no shell is involved, so each element arrives as one argument.
ToolResult runTool(const QStringList &command, const QByteArray &input) {
    ToolResult result;
    QProcess process;
    process.start(command.first(), command.mid(1));
    if (!process.waitForStarted(10000)) {
        result.standardError = process.errorString();
        return result;
    }
    if (!input.isEmpty())
        process.write(input);
    // Needed even without input: a tool that reads to the end of its input, such as "nft -f -",
    // would otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(2000);
        result.standardError = QStringLiteral("timed out: ") + command.join(QLatin1Char(' '));
        return result;
    }
    // After a crash the exit code means nothing, so it counts as -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// Only names are chosen here; setUp makes the namespaces. Process 4321 gets cvc4321, cvr4321,
// cvs4321 and cva4321. The prefixes stay at three letters because Linux limits an interface name
// to 15 characters.
NetnsLab::NetnsLab()
    : client(QStringLiteral("cvc") + pidTag()), router(QStringLiteral("cvr") + pidTag()), server(QStringLiteral("cvs") + pidTag()),
      clientLink(QStringLiteral("cva") + pidTag()) {}

// Goes by what was recorded, so a setUp that stopped halfway is undone too. Processes end first,
// then the namespaces in reverse order of creation, and the socket files go last, once their
// daemons have been ended.
NetnsLab::~NetnsLab() {
    for (const QString &name : std::as_const(interfaces_))
        endWireguardGo(name);
    for (auto ns = created_.crbegin(); ns != created_.crend(); ++ns)
        runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("delete"), *ns});
    for (const QString &name : std::as_const(interfaces_)) {
        endWireguardGo(name); // one that a deleted namespace left without its interface
        QFile::remove(QStringLiteral("/var/run/wireguard/") + name + QStringLiteral(".sock"));
    }
}

// Finds out by trying: a probe namespace is added and deleted again. Its name fits the pattern of
// reapEndedRuns, so a probe left by a killed run is removed later.
std::optional<QString> NetnsLab::unavailableReason() {
    if (::geteuid() != 0)
        return QStringLiteral("network namespaces need root");
    const QString probe = QStringLiteral("cvp") + pidTag();
    const ToolResult added = runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"), probe});
    if (!added.ok())
        return QStringLiteral("this machine cannot create network namespaces: ") + added.standardError.trimmed();
    runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("delete"), probe});
    return std::nullopt;
}

ToolResult NetnsLab::exec(const QString &ns, const QStringList &command) const {
    return runTool(QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), ns} + command);
}

bool NetnsLab::execLines(const QString &ns, const QStringList &lines) const {
    for (const QString &line : lines) {
        // Splits at every single space: quotes have no effect, and two spaces in a row would pass
        // an empty argument.
        const ToolResult result = exec(ns, line.split(QLatin1Char(' ')));
        if (!result.ok()) {
            qWarning("%s: %s", qPrintable(line), qPrintable(result.standardError));
            return false;
        }
    }
    return true;
}

QString NetnsLab::interfaceNamed(const QString &ns, const QString &prefix) const {
    // Takes the name out of lines like "2: cvb4321@if3: <BROADCAST,...", here "cvb4321"; a veth's
    // name is followed by "@" and its peer.
    static const QRegularExpression name(QStringLiteral("^\\d+: ([^:@]+)"), QRegularExpression::MultilineOption);
    auto it = name.globalMatch(exec(ns, {QStringLiteral("ip"), QStringLiteral("-o"), QStringLiteral("link"), QStringLiteral("show")}).standardOutput);
    while (it.hasNext()) {
        const QString found = it.next().captured(1);
        if (found.startsWith(prefix))
            return found;
    }
    return QString();
}

// The final "-" makes nft read the rules from standard input. exec has no way to pass input, so
// runTool is called directly.
bool NetnsLab::loadRuleset(const QString &ns, const QString &ruleset) const {
    return runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), ns, QStringLiteral("nft"), QStringLiteral("-f"), QStringLiteral("-")},
                   ruleset.toUtf8())
        .ok();
}

// "counter packets 3 bytes 252" yields 3. Rules without a counter add no entry, and when the table
// is not loaded the list is empty rather than full of zeros.
QList<qint64> NetnsLab::leakCounters() const {
    static const QRegularExpression counted(QStringLiteral("counter packets (\\d+)"));
    const QString chain = exec(router, {QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("chain"), QStringLiteral("inet"),
                                        QStringLiteral("leakcount"), QStringLiteral("forward")})
                              .standardOutput;
    QList<qint64> packets;
    auto it = counted.globalMatch(chain);
    while (it.hasNext())
        packets << it.next().captured(1).toLongLong();
    return packets;
}

void NetnsLab::reapEndedRuns() {
    // Names are ours when they are "cv", one letter and the id of a process
    // that has ended: the leftovers of a run that could not clean up (killed,
    // or stopped by a sanitizer).
    static const QRegularExpression ours(QStringLiteral("^cv[a-z](\\d+)$"));
    // Signal 0 delivers nothing and only asks whether the process exists. Any error but ESRCH,
    // such as EPERM, means it does, so its objects stay. An id too large for an int turns into 0,
    // for which kill succeeds, and is kept as well.
    const auto ended = [](const QString &name) {
        const auto match = ours.match(name);
        return match.hasMatch() && ::kill(match.captured(1).toInt(), 0) != 0 && errno == ESRCH;
    };
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The arguments in cmdline are separated by null bytes. The first may be a full path,
        // hence the comparison by file name; the second is taken as the interface name.
        const QList<QByteArray> argv = file.readAll().split('\0');
        if (argv.size() >= 2 && QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() == QLatin1String("wireguard-go")
            && ended(QString::fromLocal8Bit(argv[1])))
            endWireguardGo(QString::fromLocal8Bit(argv[1]));
    }
    const QStringList namespaces = runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("list")}).standardOutput.split(QLatin1Char('\n'));
    for (const QString &line : namespaces) {
        // ip may print an id after the name, as in "cvc4321 (id: 0)", so only the first word
        // counts. The empty last line fails the pattern.
        const QString name = line.section(QLatin1Char(' '), 0, 0);
        if (ended(name))
            runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("delete"), name});
    }
    for (const QString &folder : {QStringLiteral("/var/run/wireguard"), QStringLiteral("/run/corvanta")}) {
        // QDir lists sockets only with the System filter. The part before the first dot is tested:
        // "cva4321.sock" gives "cva4321".
        for (const QString &file : QDir(folder).entryList(QDir::Files | QDir::System)) {
            if (ended(file.section(QLatin1Char('.'), 0, 0)))
                QFile::remove(folder + QLatin1Char('/') + file);
        }
    }
}

// Stops at the first failure and leaves what was made so far to the destructor. Call it once per
// object: a second call would fail on names that already exist.
bool NetnsLab::setUp(QString *error) {
    reapEndedRuns();
    const QString tag = pidTag();
    const QString routerClientSide = QStringLiteral("cvb") + tag;
    const QString routerServerSide = QStringLiteral("cvd") + tag;
    const QString serverLink = QStringLiteral("cve") + tag;
    for (const QString &ns : {client, router, server}) {
        const ToolResult added = runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"), ns});
        if (!added.ok()) {
            *error = QStringLiteral("ip netns add ") + ns + QStringLiteral(": ") + added.standardError.trimmed();
            return false;
        }
        // Recorded only after success, so the destructor never deletes a namespace this object did
        // not make.
        created_ << ns;
    }
    // With -n, ip itself acts inside the namespace, without a separate "ip netns exec".
    const auto ip = [](const QString &ns, const QString &line) {
        return QStringList{QStringLiteral("ip"), QStringLiteral("-n"), ns} + line.split(QLatin1Char(' '));
    };
    // The veth pairs are made inside the namespaces: nothing appears in the
    // machine's own network at any time.
    const QList<QStringList> steps{
        ip(client, QStringLiteral("link add %1 type veth peer name %2 netns %3").arg(clientLink, routerClientSide, router)),
        ip(router, QStringLiteral("link add %1 type veth peer name %2 netns %3").arg(routerServerSide, serverLink, server)),
        ip(client, QStringLiteral("address add %1/24 dev %2").arg(kClientAddress, clientLink)),
        ip(client, QStringLiteral("link set %1 up").arg(clientLink)),
        ip(client, QStringLiteral("link set lo up")),
        ip(client, QStringLiteral("route add default via %1").arg(kClientGateway)),
        ip(router, QStringLiteral("address add %1/24 dev %2").arg(kClientGateway, routerClientSide)),
        ip(router, QStringLiteral("address add 10.201.2.1/24 dev %1").arg(routerServerSide)),
        ip(router, QStringLiteral("link set %1 up").arg(routerClientSide)),
        ip(router, QStringLiteral("link set %1 up").arg(routerServerSide)),
        ip(router, QStringLiteral("link set lo up")),
        QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), router, QStringLiteral("sysctl"),
                    QStringLiteral("-q"), QStringLiteral("-w"), QStringLiteral("net.ipv4.ip_forward=1")},
        ip(server, QStringLiteral("address add %1/24 dev %2").arg(kServerAddress, serverLink)),
        ip(server, QStringLiteral("link set %1 up").arg(serverLink)),
        ip(server, QStringLiteral("link set lo up")),
        ip(server, QStringLiteral("route add default via 10.201.2.1")),
    };
    // The order matters: a link must exist before it gets an address, and the address must be set
    // and the link up before the default route, because the kernel refuses a gateway it cannot
    // reach. Forwarding is a setting of each namespace, so sysctl runs inside the router.
    for (const QStringList &step : steps) {
        const ToolResult result = runTool(step);
        if (!result.ok()) {
            *error = step.join(QLatin1Char(' ')) + QStringLiteral(": ") + result.standardError.trimmed();
            return false;
        }
    }
    return true;
}

// Read through exec because "ip netns exec" gives the command a /sys that shows the namespace's
// own interfaces. Zero is a valid count, so failure is -1.
qint64 NetnsLab::counter(const QString &ns, const QString &interface, const QString &name) const {
    const ToolResult read = exec(ns, {QStringLiteral("cat"), QStringLiteral("/sys/class/net/%1/statistics/%2").arg(interface, name)});
    bool ok = false;
    const qint64 value = read.standardOutput.trimmed().toLongLong(&ok);
    return read.ok() && ok ? value : -1;
}

// Only records the name, once, for the destructor; it starts and checks nothing.
void NetnsLab::adoptInterface(const QString &name) {
    if (!interfaces_.contains(name))
        interfaces_ << name;
}

// Call it after setUp: without the client namespace the probe fails, and that false is remembered
// for the life of the object.
bool NetnsLab::kernelWireGuard() const {
    if (!kernelWireGuard_) {
        const QString probe = QStringLiteral("cvk") + pidTag();
        kernelWireGuard_ = exec(client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("add"), probe, QStringLiteral("type"),
                                         QStringLiteral("wireguard")})
                               .ok();
        if (*kernelWireGuard_)
            exec(client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("delete"), probe});
    }
    return *kernelWireGuard_;
}

// Running daemons decide the case: if there are some they are killed, otherwise the link is
// deleted. Unlike endWireguardGo, this does not wait for the processes to disappear.
void NetnsLab::killTunnel(const QString &name) const {
    const QList<int> daemons = wireguardGoProcesses(name);
    for (int pid : daemons)
        ::kill(pid, SIGKILL);
    if (daemons.isEmpty())
        exec(client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("delete"), name});
}

// Searches the whole machine, not one namespace. The name must match exactly, so "cva12" does not
// find the daemon of "cva123". A process that ends during the scan is skipped when its file cannot
// be opened.
QList<int> NetnsLab::wireguardGoProcesses(const QString &name) {
    QList<int> pids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        QFile file(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!isPid || !file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> argv = file.readAll().split('\0');
        if (argv.size() >= 2 && QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() == QLatin1String("wireguard-go")
            && QString::fromLocal8Bit(argv[1]) == name)
            pids << pid;
    }
    return pids;
}

void NetnsLab::endWireguardGo(const QString &name) {
    const QList<int> pids = wireguardGoProcesses(name);
    for (int pid : pids)
        ::kill(pid, SIGKILL);
    // Waits in 50 steps of 20 ms, about a second, since a killed process does not vanish at once.
    // It returns without a report if one is still there.
    for (int i = 0; i < 50 && !wireguardGoProcesses(name).isEmpty(); ++i)
        QThread::msleep(20);
}

// The original namespace is opened before the move, as the destructor needs it to return.
// O_CLOEXEC keeps both descriptors out of programs started meanwhile. On failure entered_ stays
// false and error_ says why.
NetnsEntered::NetnsEntered(const QString &name) {
    original_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const QByteArray path = QFile::encodeName(QStringLiteral("/var/run/netns/") + name);
    const int target = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (original_ < 0 || target < 0) {
        error_ = QStringLiteral("cannot open the namespaces: ") + QString::fromLocal8Bit(std::strerror(errno));
        if (target >= 0)
            ::close(target);
        return;
    }
    struct stat info {};
    ::fstat(target, &info);
    // CLONE_NEWNET makes the kernel refuse a descriptor of another kind of namespace. The inode
    // was read beforehand because the check below needs it after the descriptor is closed.
    if (::setns(target, CLONE_NEWNET) != 0) {
        error_ = QStringLiteral("setns: ") + QString::fromLocal8Bit(std::strerror(errno));
        ::close(target);
        return;
    }
    ::close(target);
    // Only a verified move counts: a tunnel must never come up outside.
    entered_ = threadNamespace() == QStringLiteral("net:[%1]").arg(info.st_ino);
    if (!entered_)
        error_ = QStringLiteral("the thread is not in namespace ") + name;
}

// Must run on the thread that constructed the object, as setns affects only its caller. Failing to
// return ends the program, because later code would otherwise run in the wrong network.
NetnsEntered::~NetnsEntered() {
    if (original_ >= 0) {
        if (::setns(original_, CLONE_NEWNET) != 0)
            qFatal("cannot return to the original network namespace");
        ::close(original_);
    }
}

} // namespace corvanta::test
