/*
 * Drives ip, wg, nft, sysctl and the DNS tools to put a WireGuard tunnel in place and take it away
 * again, and keeps a journal file of how to undo and verify the changes. bringUp starts a fresh
 * journal and runs bringUpSteps, which records a step before carrying it out; tearDown walks the
 * journal backwards, in the same process or a later one. journal_, complete_, killSwitch_, held_
 * and heldRuleset_ are the file's copy in memory and have to be set before writeJournal. The
 * firewall table may outlive the tunnel as a held block, which the next bringUp takes over.
 */
#include "platform/linux/wg_interface.h"

#include "core/log.h"
#include "platform/linux/nft_ruleset.h"
#include "platform/linux/resolved_dns.h"
#include "platform/linux/tunnel_firewall.h"

#include <QCoroProcess>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace corvanta {
namespace {

const QString kMtu = QStringLiteral("1420");
// Decimal, as the commands take it; the expected texts in bringUpSteps use the hexadecimal form,
// because that is how ip and wg print a mark.
const QString kMark = QString::number(WgInterface::kFwMark);

// "ip link add" -> {"ip", "link", "add"}: the fixed words of a command.
QStringList words(const char *text) {
    // Splits at every single blank, so two in a row would give an empty argument. Words that vary,
    // such as the interface name, are appended with << and so stay one argument whatever they
    // contain.
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

QString family(bool ipv6) {
    return ipv6 ? QStringLiteral("-6") : QStringLiteral("-4");
}

// Takes the error number instead of reading errno, so that a caller can save it before a close or
// unlink changes it.
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString linkTarget(const char *path) {
    char buffer[256];
    // readlink writes no terminating zero, hence the explicit length. Failure gives an empty
    // string, which resolvedServesOurNamespace takes as "not known".
    const ssize_t n = ::readlink(path, buffer, sizeof buffer - 1);
    return n > 0 ? QString::fromLocal8Bit(buffer, int(n)) : QString();
}

// The name resolvconf knows the tunnel's entry by: with the interface order
// of Debian's resolvconf, "tun." in front ranks it among VPN interfaces.
QString resolvconfInterface(const QString &dev) {
    QFile order(QStringLiteral("/etc/resolvconf/interface-order"));
    if (order.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : order.readAll().split('\n')) {
            // One line starting with "tun", such as "tun*", is enough: wg0 then becomes "tun.wg0".
            // Without the file or such a line the plain name is used.
            if (line.trimmed().startsWith("tun"))
                return QStringLiteral("tun.") + dev;
        }
    }
    return dev;
}

// A process whose stat file cannot be opened counts as ended.
bool processAlive(int pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) S ...": a zombie has ended already.
    const QByteArray text = stat.readAll();
    // The name may hold brackets and blanks itself, so the last ')' is the one that closes it. In
    // "42 (a) b) S 1" that is index 8, and the state letter stands two further on, at index 10.
    const int close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text.at(close + 2) != 'Z';
}

} // namespace

WgInterface::WgInterface(ProcessRunner &runner, LinuxTunnelOptions options) : runner_(runner), options_(std::move(options)) {}

bool WgInterface::isValidName(const QString &name) {
    // The kernel keeps interface names in 16 bytes with the terminating zero, which leaves 15
    // characters. "." and ".." pass the pattern, so they are turned away separately.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_=+.-]{1,15}$"));
    return form.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
}

// Root gets a fixed place, other users their session's runtime folder. The last resort lies in the
// shared temporary folder, so the user id in its name keeps users apart, and
// prepareRuntimeDirectory checks who owns it.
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

// A later process finds the journal only under the same interface name and the same runtime
// directory.
QString WgInterface::journalPath() const {
    return runtimeDirectory() + QLatin1Char('/') + name() + QStringLiteral(".journal");
}

// This is where wireguard-go itself puts its socket, so the runtime directory option has no
// influence on it.
QString WgInterface::controlSocketPath() const {
    return QStringLiteral("/var/run/wireguard/") + name() + QStringLiteral(".sock");
}

bool WgInterface::hasNetAdmin() {
    // Capabilities belong to a thread; this is the calling one's.
    QFile status(QStringLiteral("/proc/thread-self/status"));
    // Without the status file the user id has to do: root is taken to have the capability.
    if (!status.open(QIODevice::ReadOnly))
        return ::geteuid() == 0;
    constexpr int capNetAdmin = 12;
    // (A file under /proc has no size: read it whole rather than to its "end".)
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("CapEff:")) {
            bool ok = false;
            // The value is a hexadecimal mask with one bit per capability. Bit 12 is 0x1000, so a
            // mask of 0x3000 passes and 0x2000 does not; text that is not a number counts as no
            // capability.
            const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (caps & (1ULL << capNetAdmin));
        }
    }
    return false;
}

// Returns a failing exit code in the result and leaves its meaning to the caller; an exception
// from the runner passes through. The command is taken by value so that the coroutine owns it
// while suspended.
QCoro::Task<ProcessResult> WgInterface::run(QStringList command) const {
    // The prefix becomes the program: {"ip", "netns", "exec", "t"} with {"wg", "show"} runs ip
    // with the arguments netns exec t wg show. With no prefix the command's own first word is the
    // program, so it must not be empty.
    QStringList full = options_.commandPrefix + command;
    const QString program = full.takeFirst();
    co_return co_await runner_.run(program, full, false);
}

// Runs a command that has to succeed and turns both a failed start and a nonzero exit code into an
// Error that begins with what.
QCoro::Task<> WgInterface::check(QStringList command, QString what, QStringList secrets) const {
    // The command line is quoted in the message as it is; secrets masks only what the tool
    // printed. A key therefore must never be among the arguments.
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

// Goes by the exit code alone, so a failure of ip for another reason reads like a missing
// interface.
QCoro::Task<bool> WgInterface::exists() const {
    const QStringList show = words("ip link show dev") << name();
    const ProcessResult result = co_await run(show);
    co_return result.exitCode == 0;
}

void WgInterface::prepareRuntimeDirectory() const {
    const QByteArray dir = QFile::encodeName(runtimeDirectory());
    // An existing folder is no error here, but it has to pass the checks below. mkdir makes one
    // level only, so the parent must exist.
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        throw Error(QStringLiteral("Could not create the folder ") + runtimeDirectory() + QStringLiteral(": ") + systemError(errno));
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails S_ISDIR instead
    // of leading the private files elsewhere. The folder must also belong to this user.
    if (::lstat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw Error(QStringLiteral("The folder ") + runtimeDirectory() + QStringLiteral(" is not a private folder of this user"));
    // Narrows a folder that existed with wider rights, for example 0755, to the owner alone.
    if ((info.st_mode & 0777) != 0700 && ::chmod(dir.constData(), 0700) != 0)
        throw Error(QStringLiteral("Could not make the folder ") + runtimeDirectory() + QStringLiteral(" private: ") + systemError(errno));
}

void WgInterface::writePrivateFile(const QString &path, const QByteArray &content) const {
    // Written beside the target and renamed over it: the file is never seen
    // half written, and never with more than owner rights.
    const QByteArray target = QFile::encodeName(path);
    // In the same folder, because rename replaces a file atomically only within one file system. A
    // leftover of an interrupted run is unlinked first, or O_EXCL below would refuse to create the
    // file.
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    // O_EXCL and O_NOFOLLOW make sure the file is a new one made here, not a file or link somebody
    // put there, and the mode applies from its creation on.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + systemError(errno));
    qsizetype written = 0;
    // write may take only part of the data or be interrupted by a signal; the loop goes on from
    // the first byte not yet written.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, otherwise the loop could turn forever without progress.
        if (n <= 0) {
            // Saved first, since close and unlink may overwrite errno.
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

// Call this before the command the step describes. If the process ends in between, the journal
// holds an undo too many, which tearDown tolerates, rather than a change nobody knows how to undo.
void WgInterface::record(const JournalStep &step) {
    journal_ << step;
    writeJournal();
}

// Rewrites the whole file from the members each time; through writePrivateFile a reader sees
// either the old journal or the new one.
void WgInterface::writeJournal() const {
    QJsonArray steps;
    for (const JournalStep &step : journal_) {
        QJsonObject entry{{QStringLiteral("undo"), QJsonArray::fromStringList(step.undo)}};
        // A step without a check leaves both keys out; readJournal turns the missing keys back
        // into an empty check.
        if (!step.check.isEmpty()) {
            entry.insert(QStringLiteral("check"), QJsonArray::fromStringList(step.check));
            entry.insert(QStringLiteral("expect"), step.expect);
        }
        steps.append(entry);
    }
    const QJsonObject root{{QStringLiteral("interface"), name()},
                           {QStringLiteral("steps"), steps},
                           {QStringLiteral("complete"), complete_},
                           {QStringLiteral("killSwitch"), killSwitch_},
                           {QStringLiteral("held"), held_},
                           {QStringLiteral("block"), heldRuleset_}};
    writePrivateFile(journalPath(), QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Returns nullopt when the file cannot be opened, but a Journal without steps when it can be
// opened and is damaged or names another interface. The difference matters in tearDown, which
// falls back to the steps in memory only for nullopt.
std::optional<WgInterface::Journal> WgInterface::readJournal() const {
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    Journal journal;
    // Text that is not JSON gives an empty object, so its interface name does not match either and
    // it ends here.
    if (root.value(QStringLiteral("interface")).toString() != name())
        return journal;
    auto strings = [](const QJsonValue &value) {
        QStringList list;
        for (const QJsonValue &item : value.toArray())
            list << item.toString();
        return list;
    };
    for (const QJsonValue &value : root.value(QStringLiteral("steps")).toArray()) {
        const QJsonObject entry = value.toObject();
        journal.steps << JournalStep{strings(entry.value(QStringLiteral("undo"))), strings(entry.value(QStringLiteral("check"))),
                                     entry.value(QStringLiteral("expect")).toString()};
    }
    // Written by an earlier version: undo steps only.
    for (const QJsonValue &value : root.value(QStringLiteral("undo")).toArray())
        journal.steps << JournalStep{strings(value), {}, {}};
    journal.complete = root.value(QStringLiteral("complete")).toBool();
    journal.killSwitch = root.value(QStringLiteral("killSwitch")).toBool();
    journal.held = root.value(QStringLiteral("held")).toBool();
    journal.block = root.value(QStringLiteral("block")).toString();
    return journal;
}

// Tells only that the file is there, not that readJournal can make sense of it.
bool WgInterface::hasJournal() const {
    return QFile::exists(journalPath());
}

// Asks the file and not killSwitch_, so that the answer also holds for a tunnel another process
// brought up.
bool WgInterface::journalKillSwitch() const {
    const auto journal = readJournal();
    return journal && journal->killSwitch;
}

bool WgInterface::journalHeld() const {
    const auto journal = readJournal();
    return journal && journal->held;
}

// The undo command doubles as the step's identity: installFirewall and tearDown find the table's
// entry by comparing it. tearDown does not run it but applies TunnelFirewall::removal() in its
// place.
JournalStep WgInterface::firewallStep() {
    return {words("nft delete table") << TunnelFirewall::kFamily << TunnelFirewall::kTable,
            words("nft list table") << TunnelFirewall::kFamily << TunnelFirewall::kTable,
            QStringLiteral("table ") + TunnelFirewall::kFamily + QLatin1Char(' ') + TunnelFirewall::kTable};
}

// Loads a ruleset into nft and returns an empty string on success, otherwise the reason. Callers
// have to look at the text, as a refused ruleset is not raised as an Error here.
QCoro::Task<QString> WgInterface::applyRuleset(QString ruleset) const {
    if (options_.commandPrefix.isEmpty())
        co_return applyNftRuleset(ruleset);
    // The tunnel lives in the namespace the prefix enters: nft runs there.
    ProcessResult result;
    try {
        result = co_await runWithInput(words("nft -f -"), ruleset.toUtf8());
    } catch (const Error &error) {
        co_return error.message();
    }
    if (result.exitCode == 0)
        co_return QString();
    co_return result.standardError.trimmed().isEmpty() ? QStringLiteral("nft: exit code ") + QString::number(result.exitCode)
                                                       : result.standardError.trimmed();
}

// Blocks traffic while there is no tunnel. It replaces the journal, in memory and on disk, so the
// steps of a tunnel still up would be forgotten: take that tunnel down first.
QCoro::Task<> WgInterface::holdBlock(TunnelFirewall block) {
    prepareRuntimeDirectory();
    // Whatever the caller filled in, the parts that belong to a tunnel are emptied and the kill
    // switch is switched on.
    block.interfaceName.clear();
    block.killSwitch = true;
    block.dnsServers.clear();
    journal_ = {firewallStep()};
    complete_ = false;
    killSwitch_ = true;
    held_ = true;
    heldRuleset_ = block.ruleset();
    // Written before the rules are applied, so that restoreHeldBlock has the text to load even
    // when applying it here fails or the process ends.
    writeJournal();
    const QString error = co_await applyRuleset(heldRuleset_);
    if (!error.isEmpty())
        throw Error(QStringLiteral("Could not block traffic: ") + error);
}

// Loads the block again from the text in the journal, so it also works in a process that never
// called holdBlock. Having no held block is reported as an error text, like a refusal by nft.
QCoro::Task<QString> WgInterface::restoreHeldBlock() {
    const auto journal = readJournal();
    if (!journal || !journal->held || journal->block.isEmpty())
        co_return QStringLiteral("no block is held");
    co_return co_await applyRuleset(journal->block);
}

// True when bringUp ran to its end and the checks recorded on the way still hold. The journal of a
// held block is never complete, so it gives false.
QCoro::Task<bool> WgInterface::isComplete() const {
    const auto journal = readJournal();
    if (!journal || !journal->complete)
        co_return false;
    for (const JournalStep &step : journal->steps) {
        // The DNS steps for resolvconf and systemd-resolved have no check, so a later change to
        // those settings does not show here.
        if (step.check.isEmpty())
            continue;
        const ProcessResult result = co_await run(step.check);
        // The exit code is not enough: ip rule show, for one, succeeds whether or not the rule is
        // in its list. The expected text has to appear somewhere in the output.
        if (result.exitCode != 0 || !result.standardOutput.contains(step.expect))
            co_return false;
    }
    co_return true;
}

// Like run, but feeds the command's standard input. A program that cannot be started raises an
// exception; one that runs too long comes back as a result with exit code 1.
QCoro::Task<ProcessResult> WgInterface::runWithInput(QStringList command, QByteArray input) const {
    QStringList full = options_.commandPrefix + command;
    const QString program = full.takeFirst();
    QProcess process;
    process.setProgram(program);
    process.setArguments(full);
    auto coro = qCoro(process);
    if (!co_await coro.start()) {
        throw ProcessStartError(QStringLiteral("Could not run ") + program + QStringLiteral(": ") + process.errorString());
    }
    process.write(input);
    // nft and resolvconf read their input to its end; without closing the channel they would wait
    // until the time limit.
    process.closeWriteChannel();
    if (!co_await coro.waitForFinished(10s)) {
        process.kill();
        // Gives the killed process a moment to be collected, so that the QProcess is not destroyed
        // while it still runs.
        co_await coro.waitForFinished(1s);
        co_return ProcessResult{1, QString(), program + QStringLiteral(" did not end within 10 s")};
    }
    ProcessResult result;
    // After a crash exitCode() means nothing, so a crash is reported as 1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 1;
    result.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    co_return result;
}

// Raises the Error of the step that failed, after undoing what was done so far. The journal is
// started afresh, so an earlier tunnel of this name has to be taken down before.
QCoro::Task<> WgInterface::bringUp(WgConfig config) {
    if (!hasNetAdmin())
        throw Error(QStringLiteral("Bringing the tunnel up needs administrator rights (CAP_NET_ADMIN): run the client as root"));
    prepareRuntimeDirectory();
    // A block held until now stays in the journal until the new table
    // replaces it.
    const auto previous = readJournal();
    // A held block counts only with its ruleset text, because without it tearDown could not put
    // the block back.
    const bool wasHeld = previous && previous->held && !previous->block.isEmpty();
    journal_.clear();
    if (wasHeld)
        journal_ << firewallStep();
    complete_ = false;
    killSwitch_ = wasHeld;
    held_ = wasHeld;
    heldRuleset_ = wasHeld ? previous->block : QString();
    writeJournal();
    std::exception_ptr failure;
    try {
        co_await bringUpSteps(config);
        // Set after the last step only: a journal left by a process that ended halfway says false,
        // and isComplete reports the tunnel as not up.
        complete_ = true;
        writeJournal();
    } catch (...) {
        // A catch handler may not contain co_await, so the exception is kept and tearDown runs
        // after the handler.
        failure = std::current_exception();
    }
    if (failure) {
        // A block in force, the new one or one held before, stays.
        co_await tearDown(/*keepBlock=*/true);
        std::rethrow_exception(failure);
    }
}

// Carries out the steps in a fixed order and throws at the first one that fails, leaving the
// cleaning up to bringUp. Steps recorded with an empty undo disappear together with the interface
// and exist only for isComplete.
QCoro::Task<> WgInterface::bringUpSteps(const WgConfig &config) {
    const QString dev = name();

    // Which families get routes: IPv6 ones only where this network has IPv6 at all.
    bool ipv6 = false;
    for (const WgPrefix &prefix : config.allowedIps)
        ipv6 = ipv6 || prefix.isIpv6();
    // The system is asked only when the configuration has an IPv6 prefix to route.
    if (ipv6)
        ipv6 = co_await ipv6Enabled();
    QList<WgPrefix> routes;
    for (const WgPrefix &prefix : config.allowedIps) {
        if (!prefix.isIpv6() || ipv6)
            routes << prefix;
    }

    // The firewall table comes first, so that with the kill switch not one
    // packet leaves outside the tunnel from here on; it replaces a block
    // held until now in the same transaction.
    if (!config.ignoredDnsEntries.isEmpty())
        log::debug(QStringLiteral("DNS entries that are not addresses are ignored: ") + config.ignoredDnsEntries.join(QStringLiteral(", ")));
    // Decided before the firewall goes in, because only the redirect way puts the DNS servers into
    // the table.
    const DnsWay dns = config.dnsServers.isEmpty() ? DnsWay::none : co_await dnsWay(config);
    // Set before installFirewall, which writes the journal: the file must name the kill switch
    // before the rules are in force.
    killSwitch_ = block_.killSwitch;
    co_await installFirewall(config, block_.killSwitch, dns);

    // The interface: the kernel's WireGuard where there is one, wireguard-go
    // otherwise. wireguard-go puts itself in the background; setsid gives it
    // a session of its own, so that it outlives the client and its terminal.
    const QStringList deleteLink = words("ip link delete dev") << dev;
    // Recorded once for both ways of creating the interface. tearDown recognises this undo and
    // leaves it for last.
    record({deleteLink, words("ip link show dev") << dev, dev});
    const QStringList kernelLink = words("ip link add") << dev << words("type wireguard");
    const ProcessResult kernel = co_await run(kernelLink);
    if (kernel.exitCode != 0) {
        // With -w setsid waits and passes on the exit code. wireguard-go's first process ends once
        // the daemon is in the background, so the interface is there when this returns.
        const QStringList userspace = words("setsid -w wireguard-go") << dev;
        // Keeps the kernel's reason, so that a failure of wireguard-go as well shows both.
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

    // Keys, peer and the firewall mark of the tunnel's own packets, from a
    // private file (never on a command line). The mark is in place before the
    // first packet to the peer.
    writePrivateFile(configFilePath(), config.wgSetconfText(kFwMark));
    const QStringList setconf = words("wg setconf") << dev << configFilePath();
    const QStringList secrets{config.privateKey};
    // wg prints the mark in hexadecimal, so a mark of 4096 would be looked for as 0x1000.
    record({{}, words("wg show") << dev << QStringLiteral("fwmark"), QStringLiteral("0x%1").arg(kFwMark, 0, 16)});
    // wg names a value it refuses in its error text; the private key is handed over so that check
    // can mask it there.
    co_await check(setconf, QStringLiteral("Could not load the tunnel's keys and peer"), secrets);

    // Addresses and link.
    for (const WgPrefix &address : config.addresses) {
        const QStringList addAddress = words("ip") << family(address.isIpv6()) << words("address add") << address.text()
                                                   << words("dev") << dev;
        const QStringList show = words("ip -o") << family(address.isIpv6()) << words("address show dev") << dev;
        record({{}, show, QLatin1Char(' ') + address.text() + QLatin1Char(' ')});
        co_await check(addAddress, QStringLiteral("Could not give the tunnel its address"));
    }
    const QStringList linkUp = words("ip link set mtu") << kMtu << words("up dev") << dev;
    // For an interface that is down, ip prints nothing and still succeeds, so the check looks for
    // the name in the output.
    record({{}, words("ip link show up dev") << dev, dev});
    // This has to come before the routes: the kernel takes no route through an interface that is
    // down.
    co_await check(linkUp, QStringLiteral("Could not bring the tunnel interface up"));

    // Routes go into a table of their own, which every packet without the
    // tunnel's firewall mark consults after the main table's more specific
    // routes (the local network stays reachable). The tunnel's own packets to
    // the peer carry the mark and follow the main table, whatever the
    // network does meanwhile: they never loop into the tunnel.
    const QString table = QString::number(kFwMark);
    for (const bool v6 : {false, true}) {
        QList<WgPrefix> ours;
        for (const WgPrefix &prefix : routes) {
            if (prefix.isIpv6() == v6)
                ours << prefix;
        }
        // A family without routes gets no rules either, and its traffic keeps following the
        // machine's own tables.
        if (ours.isEmpty())
            continue;
        const QStringList ip = words("ip") << family(v6);
        for (const WgPrefix &prefix : ours) {
            const QString destination = prefix.isDefaultRoute() ? QStringLiteral("default") : prefix.text();
            const QStringList add = ip + (words("route add") << destination << words("dev") << dev << words("table") << table);
            QStringList undo = add;
            // Word 3 is the verb: in {"ip", "-4", "route", "add", ...} it turns add into delete
            // and leaves the rest alike. The rules below have their verb in the same place.
            undo[3] = QStringLiteral("delete");
            record({undo, ip + (words("route show table") << table), destination + QStringLiteral(" dev ") + dev});
            co_await check(add, QStringLiteral("Could not route traffic into the tunnel"));
        }
        const QList<std::pair<QStringList, QString>> rules{
            {words("rule add not fwmark") << kMark << words("table") << table, QStringLiteral("not from all fwmark 0x%1 lookup %2").arg(kFwMark, 0, 16).arg(table)},
            {words("rule add table main suppress_prefixlength 0"), QStringLiteral("from all lookup main suppress_prefixlength 0")}};
        for (const auto &[rule, shown] : rules) {
            const QStringList add = ip + rule;
            QStringList undo = add;
            undo[3] = QStringLiteral("delete");
            record({undo, ip + words("rule show"), shown});
            co_await check(add, QStringLiteral("Could not route traffic into the tunnel"));
        }
        if (block_.allowLocalNetwork) {
            // The local network keeps the machine's own routes (rules added
            // later come first); the tunnel's DNS servers stay in the tunnel
            // even where they are local addresses.
            QList<std::pair<QString, QString>> local;
            for (const QString &network : v6 ? TunnelFirewall::kLocalNetworksV6 : TunnelFirewall::kLocalNetworksV4)
                local.append({network, QStringLiteral("main")});
            for (const QHostAddress &server : config.dnsServers) {
                const bool isV6 = server.protocol() == QAbstractSocket::IPv6Protocol;
                for (const QString &network : v6 ? TunnelFirewall::kLocalNetworksV6 : TunnelFirewall::kLocalNetworksV4) {
                    if (isV6 == v6 && server.isInSubnet(QHostAddress::parseSubnet(network))) {
                        local.append({server.toString(), table});
                        // One rule per server is enough, even where it lies in several of the
                        // networks.
                        break;
                    }
                }
            }
            for (const auto &[destination, lookup] : local) {
                const QStringList add = ip + (words("rule add to") << destination << words("table") << lookup);
                QStringList undo = add;
                undo[3] = QStringLiteral("delete");
                record({undo, ip + words("rule show"), QStringLiteral("to ") + destination + QStringLiteral(" lookup ") + lookup});
                co_await check(add, QStringLiteral("Could not keep the local network outside the tunnel"));
            }
        }
        if (!v6) {
            // Answers from the peer arrive unmarked; reverse-path filtering
            // has to take the mark into account or it drops them.
            const QStringList read = words("sysctl -n net.ipv4.conf.all.src_valid_mark");
            const ProcessResult current = co_await run(read);
            // Only a 0 is changed and recorded. A machine that already had another value keeps it,
            // and tearDown does not reset what was not set here.
            if (current.exitCode == 0 && current.standardOutput.trimmed() == QLatin1String("0")) {
                record({words("sysctl -q -w net.ipv4.conf.all.src_valid_mark=0"), read, QStringLiteral("1")});
                const QStringList allow = words("sysctl -q -w net.ipv4.conf.all.src_valid_mark=1");
                co_await check(allow, QStringLiteral("Could not let reverse-path filtering see the firewall mark"));
            }
        }
    }

    // DNS through systemd-resolved or resolvconf; the redirection is part
    // of the firewall table above. The machine's resolv.conf is never written.
    if (dns == DnsWay::resolved) {
        co_await setResolvedDns(config);
    } else if (dns == DnsWay::resolvconf) {
        const QString entry = resolvconfInterface(dev);
        // Recorded without a check, so isComplete passes over it.
        record({words("resolvconf -d") << entry << QStringLiteral("-f"), {}, {}});
        QByteArray servers;
        for (const QHostAddress &server : config.dnsServers)
            servers += "nameserver " + server.toString().toLatin1() + '\n';
        // In openresolv, -m 0 sets the entry's metric, where lower ranks first, and -x makes it
        // exclusive, so that the tunnel's servers are used alone.
        const QStringList add = words("resolvconf -a") << entry << words("-m 0 -x");
        ProcessResult result;
        try {
            result = co_await runWithInput(add, servers);
        } catch (const Error &error) {
            // Turned into a result, so that a failed start and a failed run end in the same
            // message below.
            result = ProcessResult{1, QString(), error.message()};
        }
        if (result.exitCode != 0)
            throw Error(QStringLiteral("Could not set the tunnel's DNS servers (") + add.join(QLatin1Char(' ')) + QStringLiteral("): ")
                        + result.standardError.trimmed());
    }
}

// Picks the first way that works: systemd-resolved, then a resolvconf program in the PATH, and
// last the redirection in the firewall table, which needs no DNS service at all.
QCoro::Task<WgInterface::DnsWay> WgInterface::dnsWay(const WgConfig &config) const {
    Q_UNUSED(config);
    if (co_await resolvedServesOurNamespace())
        co_return DnsWay::resolved;
    if (!QStandardPaths::findExecutable(QStringLiteral("resolvconf")).isEmpty())
        co_return DnsWay::resolvconf;
    co_return DnsWay::redirect;
}

// Puts the tunnel's table in force, or takes a held block away when the new settings need no
// table. It runs before the interface exists.
QCoro::Task<> WgInterface::installFirewall(const WgConfig &config, bool killSwitch, DnsWay dns) {
    TunnelFirewall firewall;
    firewall.interfaceName = name();
    firewall.fwMark = kFwMark;
    firewall.killSwitch = killSwitch;
    firewall.services = block_.services;
    firewall.allowLocalNetwork = block_.allowLocalNetwork;
    // The tunnel's own packets go to the endpoint's address and port only;
    // a host name was resolved before the block went in.
    if (const auto endpoint = config.endpointAddress()) {
        firewall.endpoint = *endpoint;
        firewall.endpointPort = config.endpointPort;
    }
    if (dns == DnsWay::redirect)
        firewall.dnsServers = config.dnsServers;
    const QString table = TunnelFirewall::kFamily + QLatin1Char(' ') + TunnelFirewall::kTable;
    const JournalStep step = firewallStep();
    // True when bringUp carried over the entry of a held block; the entry must not be added twice.
    const bool recorded = std::any_of(journal_.cbegin(), journal_.cend(), [&](const JournalStep &entry) { return entry.undo == step.undo; });
    if (firewall.isEmpty()) {
        if (recorded) {
            // A held block ends where a tunnel without the kill switch begins.
            const QString error = co_await applyRuleset(TunnelFirewall::removal());
            if (!error.isEmpty())
                throw Error(QStringLiteral("Could not remove the firewall table ") + table + QStringLiteral(": ") + error);
            // Forgotten only after the removal succeeded. If it fails, the journal still names the
            // block that is in force.
            held_ = false;
            heldRuleset_.clear();
            journal_.removeIf([&](const JournalStep &entry) { return entry.undo == step.undo; });
            writeJournal();
        }
        co_return;
    }
    // The block alone is kept beside it, for when the tunnel goes.
    heldRuleset_ = killSwitch ? firewall.blockAlone().ruleset() : QString();
    held_ = false;
    // Both branches write the journal before nft runs; only the second adds an entry.
    if (recorded)
        writeJournal();
    else
        record(step);
    const QString error = co_await applyRuleset(firewall.ruleset());
    if (!error.isEmpty())
        throw Error(QStringLiteral("Could not install the tunnel's firewall table ") + table + QStringLiteral(": ") + error);
}

QCoro::Task<> WgInterface::setResolvedDns(const WgConfig &config) {
    // resolved knows the interface by its index.
    const ProcessResult shown = co_await run(words("ip -o link show dev") << name());
    // The line begins like "7: wg0: <...", so the part before the first colon is 7. toInt gives 0
    // for other text, and real indexes start at 1.
    const int index = shown.standardOutput.section(QLatin1Char(':'), 0, 0).trimmed().toInt();
    if (shown.exitCode != 0 || index <= 0)
        throw Error(QStringLiteral("Could not set the tunnel's DNS servers: the interface ") + name() + QStringLiteral(" has no index"));
    // Recorded before the servers are set; revert drops the link's settings as a whole, so it also
    // covers a change that got halfway.
    record({words("resolvectl revert") << name(), {}, {}});
    const QString error = co_await setLinkDns(index, config.dnsServers);
    if (!error.isEmpty())
        throw Error(QStringLiteral("Could not set the tunnel's DNS servers through systemd-resolved: ") + error);
}

// Asks through the command prefix, so the answer is for the tunnel's network namespace. A missing
// setting, as on a kernel without IPv6, makes sysctl fail and counts as disabled.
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
        // Runs through the prefix and so names the namespace of the commands, in the form
        // net:[4026531840]. Equal texts mean the same namespace as process 1, whose link is read
        // directly; where that cannot be read, the answer is no.
        const ProcessResult namespaceOfCommands = co_await run(ours);
        const QString machine = linkTarget("/proc/1/ns/net");
        co_return namespaceOfCommands.exitCode == 0 && !machine.isEmpty() && namespaceOfCommands.standardOutput.trimmed() == machine;
    } catch (const Error &) {
        co_return false;
    }
}

// Undoes the journal from its last step to its first and collects problems instead of stopping at
// one that a command reports. Exit code 0 means no problem was noted; standardOutput lists what
// was done. With keepBlock the kill switch's block stays in force.
QCoro::Task<ProcessResult> WgInterface::tearDown(bool keepBlock) {
    QStringList done;
    QStringList problems;
    QList<JournalStep> steps = journal_;
    bool blocking = killSwitch_ || held_;
    QString blockAlone = heldRuleset_;
    // The file goes before the members, so that a process which did not bring the tunnel up can
    // take it down; the members serve when the file cannot be read.
    if (const auto journal = readJournal()) {
        steps = journal->steps;
        blocking = journal->killSwitch || journal->held;
        blockAlone = journal->block;
    }
    const JournalStep table = firewallStep();
    const bool hasTable = std::any_of(steps.cbegin(), steps.cend(), [&](const JournalStep &step) { return step.undo == table.undo; });
    // All four have to hold. With keepBlock but no kill switch, for example, blocking is false and
    // the table is removed with the rest.
    const bool keep = keepBlock && blocking && hasTable && !blockAlone.isEmpty();
    if (keep) {
        // The tunnel's table becomes the block alone in one transaction;
        // where that fails, the tunnel's own block stays as it is.
        const QString error = co_await applyRuleset(blockAlone);
        if (error.isEmpty())
            done << QStringLiteral("nft: the block alone");
        else
            problems << QStringLiteral("Could not reduce the firewall table to the block: ") + error;
    }
    const QStringList deleteLink = words("ip link delete dev") << name();
    // Backwards, so that DNS and routes go before the firewall table, which was recorded first and
    // keeps blocking until then.
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        if (step->undo.isEmpty() || step->undo == deleteLink)
            continue; // the interface goes last, below
        if (step->undo == table.undo) {
            if (keep)
                continue;
            const QString error = co_await applyRuleset(TunnelFirewall::removal());
            if (error.isEmpty())
                done << step->undo.join(QLatin1Char(' '));
            else
                problems << QStringLiteral("Could not remove the firewall table: ") + error;
            continue;
        }
        const ProcessResult result = co_await run(step->undo);
        // A failing undo is not a problem: the step was recorded before it ran and may never have
        // taken effect.
        if (result.exitCode == 0)
            done << step->undo.join(QLatin1Char(' '));
    }

    // Deleting the interface takes its keys, addresses and routes along. Unlike the undo steps, a
    // failure here is reported, but only for an interface that exists.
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
    // Waits at most 40 times 50 ms, about 2 s, and ends early when the socket is gone or proves to
    // have no listener.
    for (int i = 0; i < 40 && QFileInfo::exists(socket); ++i) {
        if (removeStaleSocket()) {
            done << QStringLiteral("rm ") + socket;
            break;
        }
        co_await QCoro::sleepFor(50ms);
    }

    // The configuration file holds the private key and goes in either case. With a block kept the
    // journal stays, and writeJournal below replaces it without a moment in which there is none.
    QStringList files{configFilePath()};
    if (!keep)
        files << journalPath();
    for (const QString &file : files) {
        if (QFile::exists(file) && !QFile::remove(file))
            problems << QStringLiteral("Could not remove ") + file;
    }
    journal_.clear();
    complete_ = false;
    killSwitch_ = keep;
    held_ = keep;
    heldRuleset_ = keep ? blockAlone : QString();
    if (keep) {
        // Only the block is left; a later process finds it held.
        journal_ << table;
        try {
            writeJournal();
        } catch (const Error &error) {
            problems << error.message();
        }
    }
    // Looks again rather than relying on the exit code of the deletion.
    if (co_await exists())
        problems << QStringLiteral("The interface ") + name() + QStringLiteral(" is still there");

    ProcessResult result;
    result.exitCode = problems.isEmpty() ? 0 : 1;
    result.standardOutput = done.join(QLatin1Char('\n'));
    result.standardError = problems.join(QLatin1Char('\n'));
    co_return result;
}

// Gives nullopt when the interface could not be asked and 0 when no peer has had a handshake yet,
// so callers have to tell the two apart.
QCoro::Task<std::optional<qint64>> WgInterface::latestHandshake() const {
    // wireguard-go answers on its control socket; the kernel's WireGuard is
    // asked through `wg`.
    if (QFileInfo::exists(controlSocketPath())) {
        const auto status = readDeviceStatus(controlSocketPath());
        if (status)
            co_return status->latestHandshake;
        co_return std::nullopt;
    }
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
        // Each line is a peer's key, a tab and a Unix time; simplified turns the tab into a blank.
        // Peers with 0 and 1700000000 give 1700000000, and text that is not a number counts as 0.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 2)
            newest = qMax(newest, fields[1].toLongLong());
    }
    co_return newest;
}

int WgInterface::localInterfaceIndex() const {
    // With a prefix the interface may live in another network namespace, where its index means
    // nothing to this process. 0 is also what if_nametoindex gives for an unknown name.
    if (!options_.commandPrefix.isEmpty())
        return 0;
    return int(::if_nametoindex(name().toLocal8Bit().constData()));
}

// Finds the wireguard-go processes of this interface by their command lines, so it also finds
// those another process started.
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
        // The arguments each end in a zero byte, so "wireguard-go\0wg0\0" splits into the two
        // words and an empty one, which is dropped. A kernel thread has no command line and is
        // passed over.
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
        // The interface name has to be the one operand left beside the foreground flags, so
        // daemons of other interfaces are not touched.
        if (operands == QStringList{name()} && processAlive(pid))
            pids << pid;
    }
    return pids;
}

// Ends the daemon by signals, without the journal or the ip command. With no daemon running it
// only clears away a leftover socket and succeeds.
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
    // Each signal gets up to 40 rounds of 50 ms, about 2 s. pids shrinks to the survivors, so
    // SIGKILL reaches only those SIGTERM did not end.
    for (int sig : escalation) {
        for (int pid : pids) {
            // A signal that could not be sent is just not listed; whether the process is alive
            // decides the outcome.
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

// Removes the control socket only when nothing listens on it, and returns true only when the file
// was removed here.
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
    // The structure starts zeroed and its last byte is left out, so the path stays terminated. The
    // longest one has 19 + 15 + 5 = 39 characters, well within the field.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const bool listening = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    // Read before close, which may change errno.
    const int error = errno;
    ::close(fd);
    // A refused connection is how a socket file without a listener answers. Other errors, such as
    // missing rights, prove nothing about the daemon, so the file stays.
    if (listening || error != ECONNREFUSED)
        return false;
    return ::unlink(path.constData()) == 0;
}

} // namespace corvanta
