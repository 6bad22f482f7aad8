/*
 * Sets up a system bus for tests from a temporary folder, bind mounts and two child processes,
 * dbus-daemon and polkitd. start() writes its files into the folder, binds part of it over system
 * paths, starts the bus and connects to it, and only then starts polkitd, which has to find that
 * bus and those files. The process must already be in a private mount namespace, or the binds
 * would land on the machine's own paths. A start that fails leaves what it had set up to the
 * destructor.
 */
#include "support/private_system_bus.h"

#include "platform/linux/tunnel_service_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

namespace corvanta::test {
namespace {

const QString kPolkitd = QStringLiteral("/usr/lib/polkit-1/polkitd");
const QString kPolkitName = QStringLiteral("org.freedesktop.PolicyKit1");
const QString kMemberName = QStringLiteral("corvanta-member");
const QString kGuestName = QStringLiteral("corvanta-guest");
const QString kNeighbourName = QStringLiteral("corvanta-neighbour");


// The member and the neighbour may, as users of an active local session
// would. The guest gets the action's defaults: outside an active session an
// administrator must authenticate, and with no authentication agent nobody
// can. So do all three for the tunnel of another user.
// With authoriseRoot, root may as well (a window the test runs itself).
QByteArray ruleText(bool authoriseRoot) {
    // Spliced into the JavaScript condition below, so this has to stay one boolean expression; the
    // parentheses around it there keep the action id binding for every name.
    const QByteArray users = authoriseRoot ? R"(subject.user == "corvanta-member" || subject.user == "corvanta-neighbour" || subject.user == "root")"
                                           : R"(subject.user == "corvanta-member" || subject.user == "corvanta-neighbour")";
    return R"(polkit.addRule(function(action, subject) {
    if (action.id == "com.corvanta.corvantavpn.manage-tunnel"
        && ()" + users + R"())
        return polkit.Result.YES;
    return polkit.Result.NOT_HANDLED;
});
)";
}

bool writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

// Octal 0644, and 0755 for folders: the bound user database and the polkit files may be read by
// processes that run as other users.
constexpr auto kReadable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr auto kOpenFolder = kReadable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

} // namespace

bool enterPrivateMountNamespace(QString *error) {
    // A new mount namespace starts as a copy whose mounts may still be shared with the old one;
    // marking the whole tree private stops later binds from spreading back. errno belongs to
    // whichever call failed, as the second is not tried after the first fails.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *error = QStringLiteral("no private mount namespace: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

PrivateSystemBus::~PrivateSystemBus() {
    if (!connectionName_.isEmpty()) {
        // The service is a child of the bus and not of this object, so its pid has to be asked for
        // while the bus and the connection still exist.
        const uint pid = servicePid();
        if (pid > 0)
            ::kill(pid_t(pid), SIGTERM);
        QDBusConnection::disconnectFromBus(connectionName_);
    }
    stopProcess(polkitd_);
    stopProcess(bus_);
    // Newest first, the reverse of how they were stacked. MNT_DETACH takes a mount out of the tree
    // at once even if some process still has files open in it.
    for (auto mount = mounts_.crbegin(); mount != mounts_.crend(); ++mount)
        ::umount2(QFile::encodeName(*mount).constData(), MNT_DETACH);
}

void PrivateSystemBus::stopProcess(std::unique_ptr<QProcess> &process) {
    if (!process)
        return;
    // SIGTERM first and SIGKILL after 5 seconds, so one process can hold up the teardown for about
    // 7 seconds.
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(2000);
    }
    process.reset();
}

bool PrivateSystemBus::bind(const QString &source, const QString &target, QString *error) {
    // A bind mount needs an existing target of the same kind as its source. Only a missing folder
    // can be made here, so the targets for passwd and group have to exist already.
    if (!QFileInfo::exists(target) && !QDir().mkpath(target)) {
        *error = QStringLiteral("cannot create ") + target;
        return false;
    }
    if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), nullptr, MS_BIND, nullptr) != 0) {
        *error = QStringLiteral("cannot bind %1 onto %2: %3").arg(source, target, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    mounts_ << target;
    return true;
}

bool PrivateSystemBus::start(const Options &options, QString *error) {
    if (!dir_.isValid() || !QFile::setPermissions(dir_.path(), kOpenFolder)) {
        *error = QStringLiteral("no test folder");
        return false;
    }
    const QDir dir(dir_.path());
    for (const QString &folder : {QStringLiteral("run"), QStringLiteral("services"), QStringLiteral("actions"), QStringLiteral("rules")}) {
        dir.mkpath(folder);
        QFile::setPermissions(dir.filePath(folder), kOpenFolder);
    }

    // The users of the test, beside the machine's own.
    QFile passwd(QStringLiteral("/etc/passwd"));
    QFile group(QStringLiteral("/etc/group"));
    if (!passwd.open(QIODevice::ReadOnly) || !group.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the user database");
        return false;
    }
    QByteArray users = passwd.readAll();
    QByteArray groups = group.readAll();
    for (const auto &[name, uid] : {std::pair{kMemberName, kMemberUid}, std::pair{kGuestName, kGuestUid}, std::pair{kNeighbourName, kNeighbourUid}}) {
        // The uid serves as gid too: for the member this adds
        // corvanta-member:x:64101:64101::/nonexistent:/usr/sbin/nologin to passwd and
        // corvanta-member:x:64101: to group.
        users += QStringLiteral("%1:x:%2:%2::/nonexistent:/usr/sbin/nologin\n").arg(name).arg(uid).toUtf8();
        groups += QStringLiteral("%1:x:%2:\n").arg(name).arg(uid).toUtf8();
    }

    const QString policy = QStringLiteral(CORVANTA_SOURCE_DIR "/dist/linux/com.corvanta.corvantavpn.Tunnel.conf");
    QFile configTemplate(QStringLiteral(CORVANTA_SOURCE_DIR "/scripts/private-system-bus.conf.in"));
    if (!configTemplate.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + configTemplate.fileName();
        return false;
    }
    QByteArray config = configTemplate.readAll();
    config.replace("@SERVICES@", dir.filePath(QStringLiteral("services")).toUtf8());
    config.replace("@POLICY@", policy.toUtf8());

    // The service as the bus starts it, in the bus's network namespace, with
    // the tools on its path and the sanitizers' options of the tests.
    QStringList exec{QStringLiteral("/usr/bin/env"), QStringLiteral("PATH=/usr/sbin:/usr/bin:/sbin:/bin"),
                     QStringLiteral("ASAN_OPTIONS=") + qEnvironmentVariable("ASAN_OPTIONS"),
                     QStringLiteral("UBSAN_OPTIONS=") + qEnvironmentVariable("UBSAN_OPTIONS"),
                     QStringLiteral(CORVANTA_TUNNELD_BIN)};
    // Joined with blanks for the Exec line, which the bus splits into arguments again, so an
    // argument must not contain a blank.
    exec += options.serviceArguments;
    const QByteArray activation = "[D-BUS Service]\nName=" + tunnel_service::kBusName.toUtf8() + "\nExec=" + exec.join(QLatin1Char(' ')).toUtf8()
                                  + "\nUser=root\n";

    const bool written = writeFile(dir.filePath(QStringLiteral("bus.conf")), config, kReadable)
                         && writeFile(dir.filePath(QStringLiteral("passwd")), users, kReadable)
                         && writeFile(dir.filePath(QStringLiteral("group")), groups, kReadable)
                         && writeFile(dir.filePath(QStringLiteral("services/com.corvanta.corvantavpn.Tunnel.service")), activation, kReadable)
                         && writeFile(dir.filePath(QStringLiteral("rules/50-corvanta-test.rules")), ruleText(options.authoriseRoot), kReadable)
                         && QFile::copy(QStringLiteral(CORVANTA_SOURCE_DIR "/dist/linux/com.corvanta.corvantavpn.policy"),
                                        dir.filePath(QStringLiteral("actions/com.corvanta.corvantavpn.policy")));
    if (!written) {
        *error = QStringLiteral("cannot write the bus's files");
        return false;
    }
    QFile::setPermissions(dir.filePath(QStringLiteral("actions/com.corvanta.corvantavpn.policy")), kReadable);

    // The binds come before the child processes: ip netns exec gives the bus a mount namespace
    // copied from this one, and a mount made afterwards in this private tree would not reach it.
    if (!bind(dir.filePath(QStringLiteral("run")), QStringLiteral("/run/dbus"), error)
        || !bind(dir.filePath(QStringLiteral("passwd")), QStringLiteral("/etc/passwd"), error)
        || !bind(dir.filePath(QStringLiteral("group")), QStringLiteral("/etc/group"), error)
        || !bind(dir.filePath(QStringLiteral("actions")), QStringLiteral("/usr/share/polkit-1/actions"), error)
        || !bind(dir.filePath(QStringLiteral("rules")), QStringLiteral("/etc/polkit-1/rules.d"), error))
        return false;

    bus_ = std::make_unique<QProcess>();
    // With --nofork the daemon stays the process that QProcess started, so stopProcess() reaches
    // it. --print-address=1 writes the address to standard output, which is kept for that, while
    // errors are forwarded to the test's own output.
    QStringList busCommand{QStringLiteral("dbus-daemon"), QStringLiteral("--config-file=") + dir.filePath(QStringLiteral("bus.conf")),
                           QStringLiteral("--nofork"), QStringLiteral("--nopidfile"), QStringLiteral("--nosyslog"),
                           QStringLiteral("--print-address=1")};
    if (!options.netns.isEmpty())
        busCommand = QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), options.netns} + busCommand;
    bus_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bus_->start(busCommand.first(), busCommand.mid(1));
    // The printed address doubles as the sign that the bus is listening, so waiting for output is
    // enough.
    if (!bus_->waitForStarted(5000) || !bus_->waitForReadyRead(10000)) {
        *error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    address_ = QString::fromUtf8(bus_->readLine()).trimmed();
    connectionName_ = QStringLiteral("private-system-bus");
    // The name is what connection() uses to find this connection again. Qt keeps one connection
    // per name, so only one started bus can exist in the process at a time.
    QDBusConnection bus = QDBusConnection::connectToBus(address_, connectionName_);
    if (!bus.isConnected()) {
        *error = QStringLiteral("cannot connect to the test's bus: ") + bus.lastError().message();
        return false;
    }

    polkitd_ = std::make_unique<QProcess>();
    polkitd_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    polkitd_->setStandardOutputFile(QProcess::nullDevice());
    polkitd_->start(kPolkitd, {QStringLiteral("--no-debug")});
    if (!polkitd_->waitForStarted(5000)) {
        *error = QStringLiteral("polkitd cannot be started: ") + polkitd_->errorString();
        return false;
    }
    const QDeadlineTimer deadline(15000);
    // waitForStarted() only tells that the program was launched; polkitd can be asked once it owns
    // its name, which is polled for every 50 ms for up to 15 seconds.
    while (!bus.interface()->isServiceRegistered(kPolkitName)) {
        if (deadline.hasExpired() || polkitd_->state() != QProcess::Running) {
            *error = QStringLiteral("polkitd did not come up on the test's bus");
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

QDBusConnection PrivateSystemBus::connection() const {
    return QDBusConnection(connectionName_);
}

uint PrivateSystemBus::servicePid() const {
    // Asking for the pid does not activate the service. Without an owner of the name the bus
    // replies with an error, which becomes 0.
    const QDBusReply<uint> reply = connection().interface()->servicePid(tunnel_service::kBusName);
    return reply.isValid() ? reply.value() : 0;
}

bool PrivateSystemBus::waitForServiceGone(int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    // Checked before the deadline, so even a timeout of 0 looks once. The name goes when the
    // service's connection closes, which can be shortly before its process has ended.
    while (connection().interface()->isServiceRegistered(tunnel_service::kBusName)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace corvanta::test
