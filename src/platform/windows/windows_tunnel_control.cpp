#include "platform/windows/windows_tunnel_control.h"

#include "core/log.h"
#include "core/errors.h"
#include "platform/linux/wg_config.h"
#include "platform/uapi_reader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace corvanta {
namespace {

const QString kInstallOption = QStringLiteral("/installtunnelservice");
const QString kUninstallOption = QStringLiteral("/uninstalltunnelservice");
// Only the built-in Administrators group and the system account may read
// the configuration, which holds the private key; nothing is inherited from
// the folder.
const QStringList kRestrictOptions{QStringLiteral("/inheritance:r"), QStringLiteral("/grant:r"),
                                   QStringLiteral("*S-1-5-32-544:F"), QStringLiteral("/grant:r"),
                                   QStringLiteral("*S-1-5-18:F")};
// Looking at a service or at the client's rights takes a moment.
constexpr std::chrono::milliseconds kQueryLimit{5'000};

// What a failed command said: its error output, else its output, else its exit code.
QString outputOf(const ProcessResult &result) {
    QString text = result.standardError.trimmed();
    if (text.isEmpty())
        text = result.standardOutput.trimmed();
    if (text.isEmpty())
        text = QStringLiteral("exit code %1").arg(result.exitCode);
    return text;
}

// Writes `text` to a new file at `path` that only administrators may read.
// The file is restricted while still empty, so that the key is never
// readable by anyone else, not even for a moment. Leaves no file behind on
// failure.
QCoro::Task<> writeRestrictedFile(ProcessRunner &runner, QString path, QString text) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(WindowsTunnelControl::tr("Cannot create the folder for the tunnel configuration: %1").arg(folder));
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Error(WindowsTunnelControl::tr("Cannot write the tunnel configuration: %1").arg(file.errorString()));
    // Where files carry modes, the owner's alone; Windows needs the ACL below.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.close();

    std::exception_ptr failure;
    try {
        QStringList arguments{QDir::toNativeSeparators(path)};
        arguments += kRestrictOptions;
        const ProcessResult result =
            co_await runner.run(WindowsTunnelControl::kRestrictProgram, arguments, false, kQueryLimit);
        if (result.exitCode != 0)
            throw Error(WindowsTunnelControl::tr("Cannot restrict the tunnel configuration to administrators: %1").arg(outputOf(result)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Truncate))
            throw Error(WindowsTunnelControl::tr("Cannot write the tunnel configuration: %1").arg(file.errorString()));
        const QByteArray bytes = text.toUtf8();
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        file.close();
        if (!written)
            throw Error(WindowsTunnelControl::tr("Cannot write the tunnel configuration: %1").arg(file.errorString()));
    } catch (const ProcessStartError &error) {
        failure = std::make_exception_ptr(
            Error(WindowsTunnelControl::tr("Cannot restrict the tunnel configuration to administrators: %1").arg(error.message())));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        QFile::remove(path);
        std::rethrow_exception(failure);
    }
}

// What the kill switch's block lets through beside loopback and DHCP: the
// client's services, where they are addresses, the local networks when
// allowed, and the tunnel's endpoint when there is one.
WindowsFirewallBlock::Exceptions blockExceptionsFor(const TunnelPolicy &policy, const std::optional<QHostAddress> &endpoint) {
    WindowsFirewallBlock::Exceptions exceptions;
    exceptions.localNetwork = policy.allowLocalNetwork;
    for (const QUrl &service : policy.serviceAddresses) {
        const QHostAddress address(service.host());
        if (!address.isNull() && !exceptions.addresses.contains(address))
            exceptions.addresses << address;
    }
    if (endpoint && !exceptions.addresses.contains(*endpoint))
        exceptions.addresses << *endpoint;
    return exceptions;
}

} // namespace

WindowsTunnelControl::WindowsTunnelControl(ProcessRunner &runner, WindowsTunnelOptions options, QObject *parent)
    : TunnelControl(parent), runner_(runner), options_(std::move(options)), queue_(std::make_shared<RequestQueue>()) {}

WindowsTunnelControl::~WindowsTunnelControl() {
    // The service outlives the client; the file it read does not.
    removeConfigFile();
}

QString WindowsTunnelControl::findProgram(const QString &clientFolder, const QString &programFiles) {
    const auto usable = [](const QString &path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable();
    };
    QStringList candidates;
    if (!clientFolder.isEmpty())
        candidates << QDir(QDir::fromNativeSeparators(clientFolder)).filePath(kProgramName);
    if (!programFiles.isEmpty())
        candidates << QDir(QDir::fromNativeSeparators(programFiles)).filePath(QStringLiteral("WireGuard/") + kProgramName);
    for (const QString &candidate : std::as_const(candidates)) {
        if (usable(candidate))
            return QDir::toNativeSeparators(QDir::cleanPath(candidate));
    }
    return QDir::toNativeSeparators(QStandardPaths::findExecutable(kProgramName));
}

QString WindowsTunnelControl::configFilePath() const {
    const QString folder = options_.dataFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : QDir::fromNativeSeparators(options_.dataFolder);
    return QDir::toNativeSeparators(QDir(folder).filePath(kTunnelName + QStringLiteral(".conf")));
}

QString WindowsTunnelControl::startupScriptPath() const {
    return QDir::toNativeSeparators(QDir(QFileInfo(QDir::fromNativeSeparators(configFilePath())).absolutePath())
                                        .filePath(QStringLiteral("startup-block.ps1")));
}

QString WindowsTunnelControl::controlSocketPath() const {
    return options_.controlSocket.isEmpty() ? kPipeFolder + kTunnelName : options_.controlSocket;
}

QString WindowsTunnelControl::requireProgram() {
    if (program_.isEmpty() || !QFileInfo::exists(program_)) {
        const QString clientFolder =
            options_.clientFolder.isEmpty() ? QCoreApplication::applicationDirPath() : options_.clientFolder;
        program_ = findProgram(clientFolder, qEnvironmentVariable("ProgramFiles"));
    }
    if (program_.isEmpty())
        throw Error(WindowsTunnelControl::tr("The WireGuard program %1 is neither beside the client, nor in Program Files\\WireGuard, nor on PATH")
                        .arg(kProgramName));
    return program_;
}

QCoro::Task<ServiceState> WindowsTunnelControl::queryService() {
    // Only locals after the wait: this object may be gone by then.
    ProcessRunner &runner = runner_;
    const QStringList arguments = service_query::arguments(serviceName());
    try {
        const ProcessResult result = co_await runner.run(service_query::kProgram, arguments, false, kQueryLimit);
        co_return service_query::parse(result);
    } catch (const ProcessStartError &error) {
        log::debug(QStringLiteral("The tunnel service's state cannot be read: ") + error.message());
    }
    co_return ServiceState::unknown;
}

std::optional<qint64> WindowsTunnelControl::latestHandshakeFromWg(const QString &output) {
    qint64 latest = 0;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 2 || fields[0].isEmpty())
            return std::nullopt;
        const QString &second = fields[1];
        bool ok = !second.isEmpty()
                  && std::all_of(second.begin(), second.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const qint64 value = ok ? second.toLongLong(&ok) : 0;
        if (!ok)
            return std::nullopt;
        latest = std::max(latest, value);
    }
    return latest;
}

// The tunnel's status from its control pipe. A tunnel that offers no pipe
// (the tunnel service runs it in its kernel driver) is asked through wg.exe
// beside wireguard.exe, which tells the handshakes but not the bytes.
QCoro::Task<std::optional<WindowsTunnelControl::TunnelStatus>> WindowsTunnelControl::readTunnelStatus() {
    QPointer<WindowsTunnelControl> self(this);
    ProcessRunner &runner = runner_;
    const QString socket = controlSocketPath();
    const auto limit = options_.controlSocketLimit;
    const QString wg = program_.isEmpty()
                           ? QString()
                           : QDir::toNativeSeparators(QFileInfo(program_).dir().filePath(kWgProgramName));
    QString failure;
    bool unreachable = false;
    try {
        const UapiStatus status = co_await uapi::readStatus(socket, limit);
        co_return TunnelStatus{status.latestHandshake, TrafficTotals{status.rxBytes, status.txBytes}};
    } catch (const UapiUnreachable &error) {
        failure = error.message();
        unreachable = true;
    } catch (const UapiError &error) {
        failure = error.message();
    }
    if (unreachable && !wg.isEmpty() && QFileInfo(wg).isFile()) {
        const QStringList arguments{QStringLiteral("show"), kTunnelName, QStringLiteral("latest-handshakes")};
        try {
            const ProcessResult result = co_await runner.run(wg, arguments, false, kQueryLimit);
            const std::optional<qint64> latest =
                result.exitCode == 0 ? latestHandshakeFromWg(result.standardOutput) : std::nullopt;
            if (latest)
                co_return TunnelStatus{*latest, std::nullopt};
            failure += QStringLiteral("; ") + kWgProgramName + QStringLiteral(": ")
                       + (result.exitCode == 0 ? QStringLiteral("unexpected output") : outputOf(result));
        } catch (const ProcessStartError &error) {
            failure += QStringLiteral("; ") + kWgProgramName + QStringLiteral(": ") + error.message();
        }
    }
    // Said once for a run of failures.
    if (self && !socketFailing_)
        log::debug(QStringLiteral("The tunnel's status cannot be read: ") + failure);
    if (self)
        socketFailing_ = true;
    co_return std::nullopt;
}

void WindowsTunnelControl::removeConfigFile() {
    const QString path = configFilePath();
    if (QFile::exists(path) && !QFile::remove(path))
        log::debug(QStringLiteral("The tunnel configuration file cannot be removed: ") + path);
}

QCoro::Task<> WindowsTunnelControl::initialize(QString description, QString serviceName) {
    // The tunnel's name is fixed: its file, its service and its adapter
    // carry it.
    Q_UNUSED(description);
    Q_UNUSED(serviceName);
    QPointer<WindowsTunnelControl> self(this);
    ProcessRunner &runner = runner_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    requireProgram();

    ProcessResult rights;
    try {
        rights = co_await runner.run(kRightsCheckProgram, QStringList(), false, kQueryLimit);
    } catch (const ProcessStartError &error) {
        throw Error(WindowsTunnelControl::tr("Cannot check whether the client may manage services: %1").arg(error.message()));
    }
    if (rights.exitCode != 0)
        throw Error(WindowsTunnelControl::tr("The client may not manage Windows services; run it as an administrator (%1: %2)")
                        .arg(kRightsCheckProgram, outputOf(rights)));
    if (!self || phase_ != Phase::idle)
        co_return;

    // A tunnel this control does not watch yet: an earlier run's.
    const ServiceState state = co_await queryService();
    if (!self || phase_ != Phase::idle)
        co_return;
    if (state == ServiceState::missing) {
        if (currentStage() != TunnelStage::disconnected)
            reportStage(TunnelStage::disconnected);
        co_return;
    }
    // What cannot be read is left as it is; the next stop or start deals with it.
    if (state == ServiceState::unknown)
        co_return;
    if (state == ServiceState::running) {
        const std::optional<TunnelStatus> status = co_await readTunnelStatus();
        if (!self || phase_ != Phase::idle)
            co_return;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        if (status && status->latestHandshake > 0 && now - status->latestHandshake <= options_.handshakeRejectAfter.count()) {
            totals_ = status->totals;
            reportStage(TunnelStage::connected);
            beginWatch(Phase::up, status->latestHandshake);
            co_return;
        }
    }
    log::debug(QStringLiteral("A tunnel service left without an answer from its server is removed: ") + this->serviceName());
    co_await uninstallInTurn(false);
    if (self)
        reportStage(TunnelStage::disconnected);
}

QCoro::Task<> WindowsTunnelControl::start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) {
    // The service takes everything from the configuration; the server
    // address repeats its Address line and the bundle identifier has no use here.
    Q_UNUSED(serverAddress);
    Q_UNUSED(providerBundleIdentifier);
    QPointer<WindowsTunnelControl> self(this);
    ProcessRunner &runner = runner_;
    auto queue = queue_;
    ++watchGeneration_; // nothing watched before this start reports after it
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    endWatch();
    totals_.reset();
    reportStage(TunnelStage::preparing);
    const qint64 since = QDateTime::currentSecsSinceEpoch();
    const QString file = configFilePath();

    // All traffic routed into the tunnel is the kill switch's doing.
    killSwitch_ = false;
    std::optional<QHostAddress> endpoint;
    try {
        const WgConfig config = parseWgConfig(wgQuickConfig);
        for (const WgPrefix &prefix : config.allowedIps)
            killSwitch_ = killSwitch_ || prefix.isDefaultRoute();
        endpoint = config.endpointAddress();
    } catch (const std::exception &e) {
        log::debug(QStringLiteral("The tunnel configuration cannot be read for the kill switch: ") + errorText(e));
    }
    blockExceptions_ = blockExceptionsFor(policy(), endpoint);
    // From the block, the new endpoint is let through before the service
    // tries to reach it; the block itself stays until the tunnel is up.
    if (isBlocked()) {
        co_await runFirewallScript(WindowsFirewallBlock::blockScript(blockExceptions_));
        if (!self)
            co_return;
    }

    std::exception_ptr failure;
    try {
        const QString program = requireProgram();
        // A service of ours that is still there is replaced.
        co_await uninstallInTurn(false);
        if (!self)
            co_return;
        co_await writeRestrictedFile(runner, file, wgQuickConfig);
        const QStringList arguments{kInstallOption, file};
        const ProcessResult result = co_await runner.run(program, arguments, false, ProcessRunner::kTunnelStepLimit);
        if (result.exitCode != 0)
            throw Error(WindowsTunnelControl::tr("The tunnel service could not be installed: %1").arg(outputOf(result)));
    } catch (const ProcessStartError &error) {
        failure = std::make_exception_ptr(Error(WindowsTunnelControl::tr("The tunnel service could not be installed: %1").arg(error.message())));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        QFile::remove(file);
        if (self)
            reportStage(TunnelStage::disconnected);
        std::rethrow_exception(failure);
    }
    if (!self)
        co_return;
    // The file goes as soon as the service runs: it has read it by then.
    reportStage(TunnelStage::connecting);
    beginWatch(Phase::connecting, since);
}

QCoro::Task<> WindowsTunnelControl::stop() {
    QPointer<WindowsTunnelControl> self(this);
    auto queue = queue_;
    ++watchGeneration_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    co_await uninstallInTurn(true);
    if (!self)
        co_return;
    // Our rules go at every stop, also those an earlier run left behind.
    const bool lifted = co_await runFirewallScript(WindowsFirewallBlock::liftScript());
    if (self && lifted)
        reportBlocked(false);
}

QCoro::Task<> WindowsTunnelControl::stopBeforeStart() {
    if (isBlocked())
        co_return;
    co_await stop();
}

QCoro::Task<bool> WindowsTunnelControl::runFirewallScript(QString script) {
    ProcessRunner &runner = runner_;
    try {
        const ProcessResult result = co_await runner.run(WindowsFirewallBlock::kProgram, WindowsFirewallBlock::arguments(script),
                                                         false, ProcessRunner::kTunnelStepLimit);
        if (result.exitCode == 0)
            co_return true;
        log::debug(QStringLiteral("The kill switch's firewall rules could not be changed: ") + outputOf(result));
    } catch (const ProcessStartError &error) {
        log::debug(QStringLiteral("The kill switch's firewall rules could not be changed: ") + error.message());
    }
    co_return false;
}

QCoro::Task<> WindowsTunnelControl::holdBlockInTurn() {
    QPointer<WindowsTunnelControl> self(this);
    if (!killSwitch_)
        co_return;
    const bool held = co_await runFirewallScript(WindowsFirewallBlock::blockScript(blockExceptions_));
    if (self && held)
        reportBlocked(true);
}

QCoro::Task<> WindowsTunnelControl::setBlockAtStartup(bool on) {
    QPointer<WindowsTunnelControl> self(this);
    ProcessRunner &runner = runner_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    const QString script = startupScriptPath();
    QStringList arguments;
    if (on) {
        // The system account runs the file at boot: only administrators may
        // change it.
        co_await writeRestrictedFile(runner, script, WindowsFirewallBlock::blockScript(blockExceptionsFor(policy(), std::nullopt)));
        arguments = QStringList{QStringLiteral("/Create"), QStringLiteral("/F"), QStringLiteral("/TN"), kStartupTaskName,
                                QStringLiteral("/SC"), QStringLiteral("ONSTART"), QStringLiteral("/RU"), QStringLiteral("SYSTEM"),
                                QStringLiteral("/RL"), QStringLiteral("HIGHEST"), QStringLiteral("/TR"),
                                QStringLiteral("powershell -NoProfile -NonInteractive -ExecutionPolicy Bypass -File \"") + script +
                                    QLatin1Char('"')};
    } else {
        arguments = QStringList{QStringLiteral("/Delete"), QStringLiteral("/F"), QStringLiteral("/TN"), kStartupTaskName};
    }
    ProcessResult result;
    try {
        result = co_await runner.run(kTaskProgram, arguments, false, kQueryLimit);
    } catch (const ProcessStartError &error) {
        throw Error(QStringLiteral("The block at start-up cannot be kept: ") + error.message());
    }
    if (!on)
        QFile::remove(QDir::fromNativeSeparators(script));
    // Turning off a task that is not there is no failure.
    if (result.exitCode != 0 && on)
        throw Error(QStringLiteral("The block at start-up cannot be kept: ") + outputOf(result));
}

// Runs inside a turn: removes the service when there is one. At stop the
// stages are reported even when nothing was there.
QCoro::Task<> WindowsTunnelControl::uninstallInTurn(bool atStop) {
    QPointer<WindowsTunnelControl> self(this);
    ProcessRunner &runner = runner_;
    endWatch();
    const ServiceState state = co_await queryService();
    if (!self)
        co_return;
    if (state == ServiceState::missing) {
        if (atStop)
            reportStage(TunnelStage::disconnected);
        co_return;
    }
    if (atStop)
        reportStage(TunnelStage::disconnecting);
    const QString program = requireProgram();
    const QStringList arguments{kUninstallOption, kTunnelName};
    ProcessResult result;
    try {
        result = co_await runner.run(program, arguments, false, ProcessRunner::kTunnelStepLimit);
    } catch (const ProcessStartError &error) {
        throw Error(WindowsTunnelControl::tr("The tunnel service could not be removed: %1").arg(error.message()));
    }
    if (!self)
        co_return;
    // Someone else may have removed it meanwhile: then all is as it should be.
    if (result.exitCode != 0 && co_await queryService() != ServiceState::missing)
        throw Error(WindowsTunnelControl::tr("The tunnel service could not be removed: %1").arg(outputOf(result)));
    if (self && atStop)
        reportStage(TunnelStage::disconnected);
}

void WindowsTunnelControl::beginWatch(Phase phase, qint64 since) {
    ++watchGeneration_;
    phase_ = phase;
    handshakeSince_ = since;
    socketFailing_ = false;
    connectingFor_.start();
    schedulePoll(watchGeneration_, phase == Phase::connecting ? std::chrono::milliseconds(0) : options_.upPollInterval);
}

void WindowsTunnelControl::endWatch() {
    ++watchGeneration_;
    phase_ = Phase::idle;
    totals_.reset();
    removeConfigFile();
}

void WindowsTunnelControl::schedulePoll(quint64 generation, std::chrono::milliseconds interval) {
    QTimer::singleShot(interval, this, [this, generation] {
        if (generation == watchGeneration_)
            poll(generation); // not awaited: takes its turn
    });
}

QCoro::Task<> WindowsTunnelControl::poll(quint64 generation) {
    QPointer<WindowsTunnelControl> self(this);
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self || generation != watchGeneration_)
        co_return;
    const ServiceState state = co_await queryService();
    if (!self || generation != watchGeneration_)
        co_return;

    std::optional<TunnelStatus> status;
    switch (state) {
    case ServiceState::missing:
        co_await endInTurn(QStringLiteral("the tunnel service is gone"));
        co_return;
    case ServiceState::stopped:
        co_await endInTurn(QStringLiteral("the tunnel service has stopped"));
        co_return;
    case ServiceState::stopPending:
        if (currentStage() != TunnelStage::disconnecting)
            reportStage(TunnelStage::disconnecting);
        break;
    case ServiceState::running: {
        // Running, the service has read its configuration.
        removeConfigFile();
        status = co_await readTunnelStatus();
        if (!self || generation != watchGeneration_)
            co_return;
        if (status)
            socketFailing_ = false;
        break;
    }
    default:
        // Starting, or a state the tunnel service does not use: look again.
        break;
    }

    if (phase_ == Phase::connecting) {
        if (status && status->latestHandshake > 0 && status->latestHandshake >= handshakeSince_) {
            phase_ = Phase::up;
            totals_ = status->totals;
            // The new tunnel carries the traffic now, and WireGuard blocks
            // what passes outside it: our rules would block the tunnel too.
            if (isBlocked()) {
                const bool lifted = co_await runFirewallScript(WindowsFirewallBlock::liftScript());
                if (!self || generation != watchGeneration_)
                    co_return;
                if (lifted)
                    reportBlocked(false);
            }
            reportStage(TunnelStage::connected);
            schedulePoll(generation, options_.upPollInterval);
            co_return;
        }
        if (connectingFor_.elapsed() >= options_.connectTimeout.count()) {
            co_await giveUpInTurn();
            co_return;
        }
        schedulePoll(generation, options_.connectingPollInterval);
        co_return;
    }

    // Up: a handshake older than the reject time no longer carries traffic.
    if (status) {
        totals_ = status->totals;
        const qint64 age = QDateTime::currentSecsSinceEpoch() - status->latestHandshake;
        const bool fresh = status->latestHandshake > 0 && age <= qint64(options_.handshakeRejectAfter.count());
        const TunnelStage stage = currentStage().value_or(TunnelStage::disconnected);
        if (!fresh && stage != TunnelStage::reconnect)
            reportStage(TunnelStage::reconnect);
        else if (fresh && stage != TunnelStage::connected)
            reportStage(TunnelStage::connected);
    }
    schedulePoll(generation, options_.upPollInterval);
}

// Runs inside a turn: the server never answered, so nothing of the attempt stays.
QCoro::Task<> WindowsTunnelControl::giveUpInTurn() {
    QPointer<WindowsTunnelControl> self(this);
    log::debug(QStringLiteral("No handshake from the server within %1 s: the tunnel service is removed")
                   .arg(std::chrono::duration_cast<std::chrono::seconds>(options_.connectTimeout).count()));
    endWatch();
    reportStage(TunnelStage::disconnecting);
    try {
        co_await uninstallInTurn(false);
    } catch (const Error &error) {
        log::debug(error.message());
    }
    if (!self)
        co_return;
    co_await holdBlockInTurn();
    if (!self)
        co_return;
    reportStage(TunnelStage::disconnected);
    Q_EMIT serverUnreachable();
}

// Runs inside a turn: the service stopped or went away without a stop.
QCoro::Task<> WindowsTunnelControl::endInTurn(QString why) {
    QPointer<WindowsTunnelControl> self(this);
    log::debug(QStringLiteral("The tunnel has ended: ") + why);
    endWatch();
    try {
        co_await uninstallInTurn(false);
    } catch (const Error &error) {
        log::debug(error.message());
    }
    if (!self)
        co_return;
    co_await holdBlockInTurn();
    if (self)
        reportStage(TunnelStage::disconnected);
}

} // namespace corvanta
