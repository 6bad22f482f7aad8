#include "platform/linux/wg_interface.h"

#include "core/log.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace corvanta {
namespace {

const QString kMtu = QStringLiteral("1420");
const QString kMark = QString::number(WgInterface::kFwMark);

// "ip link add" -> {"ip", "link", "add"}: the fixed words of a command.
QStringList words(const char *text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

QString family(bool ipv6) {
    return ipv6 ? QStringLiteral("-6") : QStringLiteral("-4");
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString linkTarget(const char *path) {
    char buffer[256];
    const ssize_t n = ::readlink(path, buffer, sizeof buffer - 1);
    return n > 0 ? QString::fromLocal8Bit(buffer, int(n)) : QString();
}

bool processAlive(int pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) S ...": a zombie has ended already.
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text.at(close + 2) != 'Z';
}

} // namespace

WgInterface::WgInterface(ProcessRunner &runner, LinuxTunnelOptions options) : runner_(runner), options_(std::move(options)) {}

bool WgInterface::isValidName(const QString &name) {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_=+.-]{1,15}$"));
    return form.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
}

QString WgInterface::defaultRuntimeDirectory() {
    if (::geteuid() == 0)
        return QStringLiteral("/run/corvanta");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/corvanta");
    return QDir::tempPath() + QStringLiteral("/corvanta-") + QString::number(::geteuid());
}

QString WgInterface::runtimeDirectory() const {
    return options_.runtimeDirectory.isEmpty() ? defaultRuntimeDirectory() : options_.runtimeDirectory;
}

QString WgInterface::configFilePath() const {
    return runtimeDirectory() + QLatin1Char('/') + name() + QStringLiteral(".conf");
}

QString WgInterface::journalPath() const {
    return runtimeDirectory() + QLatin1Char('/') + name() + QStringLiteral(".journal");
}

QString WgInterface::controlSocketPath() const {
    return QStringLiteral("/var/run/wireguard/") + name() + QStringLiteral(".sock");
}

bool WgInterface::hasNetAdmin() {
    // Capabilities belong to a thread; this is the calling one's.
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return ::geteuid() == 0;
    constexpr int capNetAdmin = 12;
    // (A file under /proc has no size: read it whole rather than to its "end".)
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("CapEff:")) {
            bool ok = false;
            const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (caps & (1ULL << capNetAdmin));
        }
    }
    return false;
}

QCoro::Task<ProcessResult> WgInterface::run(QStringList command) const {
    QStringList full = options_.commandPrefix + command;
    const QString program = full.takeFirst();
    co_return co_await runner_.run(program, full, false);
}

QCoro::Task<> WgInterface::check(QStringList command, QString what, QStringList secrets) const {
    const QString line = command.join(QLatin1Char(' '));
    ProcessResult result;
    try {
        result = co_await run(command);
    } catch (const Error &error) {
        throw Error(what + QStringLiteral(" (") + line + QStringLiteral("): the program could not be run: ") + error.message());
    }
    if (result.exitCode != 0) {
        QString reason = result.standardError.trimmed().isEmpty() ? QStringLiteral("exit code ") + QString::number(result.exitCode)
                                                                  : result.standardError.trimmed();
        // `wg` quotes a value it does not take, keys included.
        for (const QString &secret : secrets)
            reason.replace(secret, QLatin1String(log::kMask));
        throw Error(what + QStringLiteral(" (") + line + QStringLiteral("): ") + reason);
    }
}

QCoro::Task<bool> WgInterface::exists() const {
    const QStringList show = words("ip link show dev") << name();
    const ProcessResult result = co_await run(show);
    co_return result.exitCode == 0;
}

void WgInterface::prepareRuntimeDirectory() const {
    const QByteArray dir = QFile::encodeName(runtimeDirectory());
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        throw Error(QStringLiteral("Could not create the folder ") + runtimeDirectory() + QStringLiteral(": ") + systemError(errno));
    struct stat info {};
    if (::lstat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw Error(QStringLiteral("The folder ") + runtimeDirectory() + QStringLiteral(" is not a private folder of this user"));
    if ((info.st_mode & 0777) != 0700 && ::chmod(dir.constData(), 0700) != 0)
        throw Error(QStringLiteral("Could not make the folder ") + runtimeDirectory() + QStringLiteral(" private: ") + systemError(errno));
}

void WgInterface::writePrivateFile(const QString &path, const QByteArray &content) const {
    // Written beside the target and renamed over it: the file is never seen
    // half written, and never with more than owner rights.
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(errno));
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.constData());
            throw Error(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(error));
        }
        written += n;
    }
    ::close(fd);
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        throw Error(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(error));
    }
}

void WgInterface::record(const QStringList &undo) {
    journal_ << undo;
    writeJournal();
}

void WgInterface::writeJournal() const {
    QJsonArray steps;
    for (const QStringList &step : journal_)
        steps.append(QJsonArray::fromStringList(step));
    const QJsonObject root{{QStringLiteral("interface"), name()}, {QStringLiteral("undo"), steps}};
    writePrivateFile(journalPath(), QJsonDocument(root).toJson(QJsonDocument::Compact));
}

QList<QStringList> WgInterface::readJournal() const {
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(QStringLiteral("interface")).toString() != name())
        return {};
    QList<QStringList> steps;
    for (const QJsonValue &step : root.value(QStringLiteral("undo")).toArray()) {
        QStringList command;
        for (const QJsonValue &argument : step.toArray())
            command << argument.toString();
        if (!command.isEmpty())
            steps << command;
    }
    return steps;
}

QCoro::Task<> WgInterface::bringUp(WgConfig config) {
    if (!hasNetAdmin())
        throw Error(QStringLiteral("Bringing the tunnel up needs administrator rights (CAP_NET_ADMIN): run the client as root"));
    prepareRuntimeDirectory();
    journal_.clear();
    writeJournal();
    std::exception_ptr failure;
    try {
        co_await bringUpSteps(config);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await tearDown();
        std::rethrow_exception(failure);
    }
}

QCoro::Task<> WgInterface::bringUpSteps(const WgConfig &config) {
    const QString dev = name();

    // 1. The interface: the kernel's WireGuard where there is one,
    //    wireguard-go otherwise. wireguard-go puts itself in the background;
    //    setsid gives it a session of its own, so that it outlives the client
    //    and its terminal.
    const QStringList kernelLink = words("ip link add") << dev << words("type wireguard");
    const ProcessResult kernel = co_await run(kernelLink);
    if (kernel.exitCode != 0) {
        const QStringList userspace = words("setsid -w wireguard-go") << dev;
        const QString why = QStringLiteral("Could not create the tunnel interface ") + dev + QStringLiteral(": ")
                            + kernel.standardError.trimmed() + QStringLiteral("; wireguard-go: ");
        ProcessResult result;
        try {
            result = co_await run(userspace);
        } catch (const Error &error) {
            throw Error(why + error.message());
        }
        if (result.exitCode != 0) {
            // Its last line tells why; the lines before are notices.
            const QString text = (result.standardOutput + result.standardError).trimmed();
            throw Error(why + (text.isEmpty() ? QStringLiteral("exit code ") + QString::number(result.exitCode)
                                              : text.section(QLatin1Char('\n'), -1).trimmed()));
        }
    }
    record(words("ip link delete dev") << dev);

    // 2. Keys and peer, from a private file (never on a command line).
    writePrivateFile(configFilePath(), config.wgSetconfText());
    const QStringList setconf = words("wg setconf") << dev << configFilePath();
    const QStringList secrets{config.privateKey};
    co_await check(setconf, QStringLiteral("Could not load the tunnel's keys and peer"), secrets);

    // 3. Addresses and link.
    for (const WgPrefix &address : config.addresses) {
        const QStringList addAddress = words("ip") << family(address.isIpv6()) << words("address add") << address.text()
                                                   << words("dev") << dev;
        co_await check(addAddress, QStringLiteral("Could not give the tunnel its address"));
    }
    const QStringList linkUp = words("ip link set mtu") << kMtu << words("up dev") << dev;
    co_await check(linkUp, QStringLiteral("Could not bring the tunnel interface up"));

    // 4. Routes; IPv6 ones only where this network has IPv6 at all.
    bool ipv6 = false;
    for (const WgPrefix &prefix : config.allowedIps)
        ipv6 = ipv6 || prefix.isIpv6();
    if (ipv6)
        ipv6 = co_await ipv6Enabled();
    QList<WgPrefix> defaults;
    QList<WgPrefix> others;
    for (const WgPrefix &prefix : config.allowedIps) {
        if (prefix.isIpv6() && !ipv6)
            continue;
        (prefix.isDefaultRoute() ? defaults : others) << prefix;
    }

    // Routes narrower than the default would also catch the packets to the
    // peer itself: those keep their old way out through a host route, looked
    // up before any route of ours is in place.
    if (!others.isEmpty()) {
        const auto endpoint = co_await resolvedEndpoint(config);
        bool covered = false;
        for (const WgPrefix &prefix : others)
            covered = covered || (endpoint && prefix.contains(*endpoint));
        if (covered)
            co_await addEndpointRoute(*endpoint);
    }

    // Default routes go into a table of their own, which every packet without
    // the tunnel's firewall mark consults after the main table's more
    // specific routes. The tunnel marks its own packets to the peer, so those
    // keep the main table's old default route.
    if (!defaults.isEmpty()) {
        const QStringList setMark = words("wg set") << dev << words("fwmark") << kMark;
        co_await check(setMark, QStringLiteral("Could not set the tunnel's firewall mark"));
        for (const WgPrefix &prefix : defaults) {
            const QStringList ip = words("ip") << family(prefix.isIpv6());
            const QStringList route = words("route add default dev") << dev << words("table") << kMark;
            const QStringList markRule = words("rule add not fwmark") << kMark << words("table") << kMark;
            const QStringList mainRule = words("rule add table main suppress_prefixlength 0");
            const QList<QStringList> steps{route, markRule, mainRule};
            for (const QStringList &step : steps) {
                const QStringList command = ip + step;
                co_await check(command, QStringLiteral("Could not route all traffic into the tunnel"));
                QStringList undo = command;
                undo[3] = QStringLiteral("delete");
                record(undo);
            }
            if (!prefix.isIpv6()) {
                // Answers from the peer arrive unmarked; reverse-path filtering
                // has to take the mark into account or it drops them.
                const QStringList read = words("sysctl -n net.ipv4.conf.all.src_valid_mark");
                const ProcessResult current = co_await run(read);
                if (current.exitCode == 0 && current.standardOutput.trimmed() == QLatin1String("0")) {
                    const QStringList allow = words("sysctl -q -w net.ipv4.conf.all.src_valid_mark=1");
                    co_await check(allow, QStringLiteral("Could not let reverse-path filtering see the firewall mark"));
                    record(words("sysctl -q -w net.ipv4.conf.all.src_valid_mark=0"));
                }
            }
        }
    }
    for (const WgPrefix &prefix : others) {
        const QStringList route = words("ip") << family(prefix.isIpv6()) << words("route add") << prefix.text()
                                              << words("dev") << dev;
        co_await check(route, QStringLiteral("Could not add a route into the tunnel"));
        QStringList undo = route;
        undo[3] = QStringLiteral("delete");
        record(undo);
    }

    // 5. DNS, through systemd-resolved only; the machine's resolv.conf stays
    //    as it is.
    if (!config.ignoredDnsEntries.isEmpty())
        log::debug(QStringLiteral("DNS entries that are not addresses are ignored: ") + config.ignoredDnsEntries.join(QStringLiteral(", ")));
    if (!config.dnsServers.isEmpty()) {
        if (co_await resolvedServesOurNamespace()) {
            QStringList dns = words("resolvectl dns") << dev;
            for (const QHostAddress &server : config.dnsServers)
                dns << server.toString();
            co_await check(dns, QStringLiteral("Could not set the tunnel's DNS servers"));
            record(words("resolvectl revert") << dev);
            const QStringList domain = words("resolvectl domain") << dev << QStringLiteral("~.");
            co_await check(domain, QStringLiteral("Could not send all DNS queries through the tunnel"));
        } else {
            log::debug(QStringLiteral("DNS left alone: systemd-resolved does not serve this network namespace"));
        }
    }
}

QCoro::Task<bool> WgInterface::ipv6Enabled() const {
    const QStringList read = words("sysctl -n net.ipv6.conf.all.disable_ipv6");
    try {
        const ProcessResult result = co_await run(read);
        co_return result.exitCode == 0 && result.standardOutput.trimmed() == QLatin1String("0");
    } catch (const Error &) {
        co_return false;
    }
}

QCoro::Task<bool> WgInterface::resolvedServesOurNamespace() const {
    if (!QFileInfo::exists(QStringLiteral("/run/systemd/resolve")))
        co_return false;
    try {
        const QStringList status = words("resolvectl status");
        if ((co_await run(status)).exitCode != 0)
            co_return false;
        // resolved serves the machine's own network namespace; an interface
        // in another one would be mistaken for one of the machine's.
        const QStringList ours = words("readlink /proc/self/ns/net");
        const ProcessResult namespaceOfCommands = co_await run(ours);
        const QString machine = linkTarget("/proc/1/ns/net");
        co_return namespaceOfCommands.exitCode == 0 && !machine.isEmpty() && namespaceOfCommands.standardOutput.trimmed() == machine;
    } catch (const Error &) {
        co_return false;
    }
}

QCoro::Task<std::optional<QHostAddress>> WgInterface::resolvedEndpoint(const WgConfig &config) const {
    if (const auto address = config.endpointAddress())
        co_return address;
    // A host name: `wg` has looked it up already.
    const QStringList show = words("wg show") << name() << QStringLiteral("endpoints");
    const ProcessResult result = co_await run(show);
    const QStringList fields = result.standardOutput.trimmed().split(QLatin1Char('\t'));
    if (result.exitCode != 0 || fields.size() < 2)
        co_return std::nullopt;
    QString host = fields[1].left(fields[1].lastIndexOf(QLatin1Char(':')));
    host.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QHostAddress address;
    if (!address.setAddress(host))
        co_return std::nullopt;
    co_return address;
}

QCoro::Task<> WgInterface::addEndpointRoute(QHostAddress endpoint) {
    const bool ipv6 = endpoint.protocol() == QAbstractSocket::IPv6Protocol;
    const QString f = family(ipv6);
    const QStringList get = words("ip") << f << words("route get") << endpoint.toString();
    const ProcessResult way = co_await run(get);
    if (way.exitCode != 0)
        throw Error(QStringLiteral("Could not find the way to the server ") + endpoint.toString() + QStringLiteral(": ")
                    + way.standardError.trimmed());
    // "10.0.2.2 via 10.0.1.1 dev eth0 src 10.0.1.2 uid 0"
    const QStringList fields = way.standardOutput.section(QLatin1Char('\n'), 0, 0).simplified().split(QLatin1Char(' '));
    static const QStringList notForwarded{QStringLiteral("local"), QStringLiteral("broadcast"), QStringLiteral("multicast"),
                                          QStringLiteral("unreachable"), QStringLiteral("prohibit"), QStringLiteral("blackhole")};
    if (fields.isEmpty() || notForwarded.contains(fields.first()))
        co_return;
    QStringList via;
    QString device;
    for (int i = 0; i + 1 < fields.size(); ++i) {
        if (fields[i] == QLatin1String("via") && via.isEmpty()) {
            via << QStringLiteral("via") << fields[i + 1];
            if ((fields[i + 1] == QLatin1String("inet") || fields[i + 1] == QLatin1String("inet6")) && i + 2 < fields.size())
                via << fields[i + 2];
        } else if (fields[i] == QLatin1String("dev") && device.isEmpty()) {
            device = fields[i + 1];
        }
    }
    if (device.isEmpty() || device == name())
        co_return;
    const QString host = endpoint.toString() + (ipv6 ? QStringLiteral("/128") : QStringLiteral("/32"));
    QStringList add = words("ip") << f << words("route add") << host;
    add << via << QStringLiteral("dev") << device;
    const ProcessResult added = co_await run(add);
    if (added.exitCode != 0) {
        // Someone's route to the server is there already: it serves as well, and is not ours to remove.
        if (added.standardError.contains(QLatin1String("File exists")))
            co_return;
        throw Error(QStringLiteral("Could not keep the way to the server out of the tunnel (") + add.join(QLatin1Char(' '))
                    + QStringLiteral("): ") + added.standardError.trimmed());
    }
    QStringList remove = add;
    remove[3] = QStringLiteral("delete");
    record(remove);
}

QCoro::Task<ProcessResult> WgInterface::tearDown() {
    QStringList done;
    QStringList problems;
    QList<QStringList> undo = readJournal();
    if (undo.isEmpty())
        undo = journal_;
    const QStringList deleteLink = words("ip link delete dev") << name();
    for (auto step = undo.crbegin(); step != undo.crend(); ++step) {
        if (*step == deleteLink)
            continue; // last, below
        const ProcessResult result = co_await run(*step);
        if (result.exitCode == 0)
            done << step->join(QLatin1Char(' '));
    }

    if (co_await exists()) {
        const ProcessResult result = co_await run(deleteLink);
        if (result.exitCode == 0)
            done << deleteLink.join(QLatin1Char(' '));
        else
            problems << result.standardError.trimmed();
    }
    // wireguard-go ends by itself once its interface is gone, and takes its
    // control socket with it.
    const QString socket = controlSocketPath();
    for (int i = 0; i < 40 && QFileInfo::exists(socket); ++i) {
        if (removeStaleSocket()) {
            done << QStringLiteral("rm ") + socket;
            break;
        }
        co_await QCoro::sleepFor(50ms);
    }

    const QStringList files{configFilePath(), journalPath()};
    for (const QString &file : files) {
        if (QFile::exists(file) && !QFile::remove(file))
            problems << QStringLiteral("Could not remove ") + file;
    }
    journal_.clear();
    if (co_await exists())
        problems << QStringLiteral("The interface ") + name() + QStringLiteral(" is still there");

    ProcessResult result;
    result.exitCode = problems.isEmpty() ? 0 : 1;
    result.standardOutput = done.join(QLatin1Char('\n'));
    result.standardError = problems.join(QLatin1Char('\n'));
    co_return result;
}

QCoro::Task<std::optional<qint64>> WgInterface::latestHandshake() const {
    const QStringList show = words("wg show") << name() << QStringLiteral("latest-handshakes");
    ProcessResult result;
    try {
        result = co_await run(show);
    } catch (const Error &) {
        co_return std::nullopt;
    }
    if (result.exitCode != 0)
        co_return std::nullopt;
    qint64 newest = 0;
    for (const QString &line : result.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 2)
            newest = qMax(newest, fields[1].toLongLong());
    }
    co_return newest;
}

QList<int> WgInterface::daemonProcesses() const {
    QList<int> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        if (!isPid || pid == ::getpid())
            continue;
        QFile file(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QList<QByteArray> argv = file.readAll().split('\0');
        while (!argv.isEmpty() && argv.last().isEmpty())
            argv.removeLast();
        if (argv.isEmpty() || QFileInfo(QString::fromLocal8Bit(argv.first())).fileName() != QLatin1String("wireguard-go"))
            continue;
        QStringList operands;
        for (int i = 1; i < argv.size(); ++i) {
            if (argv[i] != "-f" && argv[i] != "--foreground")
                operands << QString::fromLocal8Bit(argv[i]);
        }
        if (operands == QStringList{name()} && processAlive(pid))
            pids << pid;
    }
    return pids;
}

QCoro::Task<ProcessResult> WgInterface::stopDaemon() const {
    ProcessResult result;
    QList<int> pids = daemonProcesses();
    if (pids.isEmpty()) {
        if (removeStaleSocket())
            result.standardOutput = QStringLiteral("rm ") + controlSocketPath();
        co_return result;
    }
    QStringList done;
    const std::array<int, 2> escalation{SIGTERM, SIGKILL};
    for (int sig : escalation) {
        for (int pid : pids) {
            if (::kill(pid, sig) == 0)
                done << QStringLiteral("kill -%1 %2").arg(sig == SIGTERM ? QStringLiteral("TERM") : QStringLiteral("KILL")).arg(pid);
        }
        for (int i = 0; i < 40; ++i) {
            QList<int> alive;
            for (int pid : pids) {
                if (processAlive(pid))
                    alive << pid;
            }
            pids = alive;
            if (pids.isEmpty())
                break;
            co_await QCoro::sleepFor(50ms);
        }
        if (pids.isEmpty())
            break;
    }
    if (removeStaleSocket())
        done << QStringLiteral("rm ") + controlSocketPath();
    result.standardOutput = done.join(QLatin1Char('\n'));
    if (!pids.isEmpty()) {
        result.exitCode = 1;
        QStringList left;
        for (int pid : pids)
            left << QString::number(pid);
        result.standardError = QStringLiteral("wireguard-go ") + name() + QStringLiteral(" did not end (process ") + left.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    co_return result;
}

bool WgInterface::removeStaleSocket() const {
    const QByteArray path = QFile::encodeName(controlSocketPath());
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const bool listening = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    const int error = errno;
    ::close(fd);
    if (listening || error != ECONNREFUSED)
        return false;
    return ::unlink(path.constData()) == 0;
}

} // namespace corvanta
