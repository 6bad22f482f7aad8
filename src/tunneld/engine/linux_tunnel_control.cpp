#include "tunneld/engine/linux_tunnel_control.h"

#include "core/detached.h"
#include "core/errors.h"
#include "core/log.h"
#include "tunneld/engine/host_lookup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace corvanta {
namespace {

// After this many looks at the handshake, look less often.
constexpr int kFastPolls = 40;
constexpr std::chrono::milliseconds kSlowPollInterval{1000};
constexpr std::chrono::milliseconds kFirstPollInterval{10};

// The client's services as addresses and ports, resolved now: the block
// lets exactly these through. A service that does not resolve gets no rule.
QCoro::Task<QList<AddressPort>> resolveServices(QList<QUrl> services) {
    QList<AddressPort> resolved;
    for (const QUrl &url : services) {
        const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
        if (!url.isValid() || url.host().isEmpty() || port <= 0 || port > 65535)
            continue;
        const QList<QHostAddress> addresses = co_await lookUpAddresses(url.host());
        if (addresses.isEmpty())
            log::debug(QStringLiteral("A service of the client could not be resolved; the block keeps it out: ") + url.host());
        for (const QHostAddress &address : addresses) {
            const AddressPort entry{address, quint16(port)};
            if (!address.isLoopback() && !resolved.contains(entry))
                resolved << entry;
        }
    }
    co_return resolved;
}

// The endpoint as an address: a host name is resolved now, before the
// block goes in, and the tunnel is given the address.
QCoro::Task<> resolveEndpoint(WgConfig &config) {
    if (config.endpointAddress())
        co_return;
    // Where the name has both, an IPv4 address is taken over an IPv6 one.
    const auto chosen = co_await lookUpHost(config.endpointHost, [](const QList<QHostAddress> &addresses) -> std::optional<QHostAddress> {
        for (const QHostAddress &address : addresses) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                return address;
        }
        if (addresses.isEmpty())
            return std::nullopt;
        return addresses.first();
    });
    if (!chosen)
        throw Error(QStringLiteral("Could not resolve the tunnel's endpoint ") + config.endpointHost);
    config.endpointHost = chosen->toString();
}

} // namespace

LinuxTunnelControl::LinuxTunnelControl(ProcessRunner &runner, LinuxTunnelOptions options, QObject *parent)
    : TunnelControl(parent), iface_(std::make_shared<WgInterface>(runner, std::move(options))),
      queue_(std::make_shared<RequestQueue>()), networkSettled_(new QTimer(this)) {
    networkSettled_->setSingleShot(true);
    networkSettled_->setInterval(std::chrono::milliseconds(100));
    connect(networkSettled_, &QTimer::timeout, this, [this] {
        const QString socket = iface_->controlSocketPath();
        if (phase_ != Phase::idle && QFile::exists(socket) && !refreshEndpoints(socket))
            log::debug(QStringLiteral("The network changed; the tunnel's endpoint could not be set again"));
    });
    if (!WgInterface::isValidName(iface_->name()))
        throw Error(QStringLiteral("Not a usable name for a network interface: ") + iface_->name());
    blockAtStartup_ = QFile::exists(startupBlockPath(iface_->options()));
    // A block that an earlier run, or the start-up, left holds until the user decides.
    if (iface_->journalHeld())
        reportBlocked(true);
}

QString LinuxTunnelControl::defaultStateDirectory() {
    return QStringLiteral("/var/lib/corvanta");
}

QString LinuxTunnelControl::startupBlockPath(const LinuxTunnelOptions &options) {
    const QString folder = options.stateDirectory.isEmpty() ? defaultStateDirectory() : options.stateDirectory;
    return folder + QStringLiteral("/startup-block.json");
}

LinuxTunnelControl::~LinuxTunnelControl() = default;

QCoro::Task<> LinuxTunnelControl::initialize(QString description, QString serviceName) {
    // There is no service to install on Linux: ready once the tools run. A
    // tunnel of ours that an earlier run left up is picked up when it is
    // whole and its peer answers; anything less is removed.
    Q_UNUSED(description);
    Q_UNUSED(serviceName);
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return;

    bool up = false;
    try {
        up = co_await iface->exists();
    } catch (const Error &error) {
        throw Error(QStringLiteral("The tunnel tools cannot be run: ") + error.message());
    }
    if (!self)
        co_return;
    // A tunnel this control watches is left as it is.
    if (phase_ != Phase::idle)
        co_return;
    if (!up && iface->journalHeld()) {
        // A block held by an earlier run, or put in place at start-up, stays
        // until the user connects or disconnects; where it went missing it is
        // put back.
        const QString error = co_await iface->restoreHeldBlock();
        if (!self)
            co_return;
        if (!error.isEmpty())
            log::debug(QStringLiteral("Could not put the held block in place again: ") + error);
        reportBlocked(true);
        if (currentStage() != TunnelStage::disconnected)
            reportStage(TunnelStage::disconnected);
        co_return;
    }
    if (!up && !iface->hasJournal()) {
        if (currentStage() != TunnelStage::disconnected)
            reportStage(TunnelStage::disconnected);
        co_return;
    }
    if (up && co_await iface->isComplete()) {
        const auto handshake = co_await iface->latestHandshake();
        if (!self)
            co_return;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const qint64 rejectAfter = iface->options().handshakeRejectAfter.count();
        if (handshake && *handshake > 0 && now - *handshake <= rejectAfter) {
            iface->resumeDns();
            reportStage(TunnelStage::connected);
            beginWatch(Phase::up, *handshake);
            tunnelExceptions_ = iface->journalExceptions();
            co_return;
        }
    }
    if (!self)
        co_return;
    log::debug(QStringLiteral("A tunnel left incomplete or without an answer from its server is removed: ") + iface->name());
    co_await removeKeepingBlock(iface);
}

QCoro::Task<> LinuxTunnelControl::removeKeepingBlock(std::shared_ptr<WgInterface> iface) {
    QPointer<LinuxTunnelControl> self(this);
    // The kill switch's block stays, held.
    const ProcessResult result = co_await iface->tearDown(/*keepBlock=*/true);
    if (!self)
        co_return;
    if (result.exitCode != 0)
        log::debug(QStringLiteral("Could not take the tunnel down: ") + result.standardError);
    reportBlocked(iface->journalHeld());
    reportStage(TunnelStage::disconnected);
}

QCoro::Task<> LinuxTunnelControl::start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) {
    // The tunnel's address comes from the configuration's Address line, which
    // the server address repeats; the bundle identifier has no use here.
    Q_UNUSED(serverAddress);
    Q_UNUSED(providerBundleIdentifier);
    std::optional<WgConfig> config;
    std::exception_ptr refused;
    try {
        config = parseWgConfig(wgQuickConfig);
    } catch (...) {
        refused = std::current_exception();
    }
    if (refused) {
        // A refused text still takes its turn, so that stages are told in
        // the order the requests were made; nothing is touched.
        QPointer<LinuxTunnelControl> self(this);
        auto queue = queue_;
        const auto turn = co_await queue->next();
        if (self) {
            reportStage(TunnelStage::connecting);
            reportStage(TunnelStage::disconnected);
        }
        std::rethrow_exception(refused);
    }
    // All traffic routed into the tunnel is the kill switch's doing.
    bool killSwitch = false;
    for (const WgPrefix &prefix : config->allowedIps)
        killSwitch = killSwitch || prefix.isDefaultRoute();
    co_await activate(std::move(*config), killSwitch, policy());
}

namespace {

// Holds the interface for as long as the probe runs.
QCoro::Task<> probeMtu(std::shared_ptr<WgInterface> iface) {
    co_await iface->probeMtu();
}

} // namespace

QCoro::Task<> LinuxTunnelControl::activate(WgConfig config, bool killSwitch, TunnelPolicy policy) {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    ++watchGeneration_; // nothing watched before this start reports after it
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    endWatch();
    reportStage(TunnelStage::connecting);
    const qint64 since = QDateTime::currentSecsSinceEpoch();

    std::exception_ptr failure;
    bool replaced = false;
    WgInterface::Block block;
    block.killSwitch = killSwitch;
    block.exceptions.allowLocalNetwork = policy.allowLocalNetwork;
    block.exceptions.serviceUid = policy.serviceUid;
    block.exceptions.bypassMark = options().bypassMark;
    try {
        // Names become addresses while the network can still answer: once
        // the block is in, nothing more is resolved.
        co_await resolveEndpoint(config);
        block.exceptions.services = co_await resolveServices(policy.serviceAddresses);
        // A tunnel that is still up, or what an earlier run left, is
        // replaced; under the kill switch its block stays until the new
        // table takes its place.
        if (iface->hasJournal() || co_await iface->exists())
            co_await iface->tearDown(/*keepBlock=*/killSwitch);
        replaced = true;
        iface->setBlock(block);
        iface->setFixedMtu(int(policy.mtu));
        co_await iface->bringUp(std::move(config));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !replaced) {
        try {
            if (iface->hasJournal() || co_await iface->exists())
                co_await iface->tearDown(/*keepBlock=*/killSwitch);
        } catch (const std::exception &error) {
            log::debug(QStringLiteral("Could not take the tunnel down: ") + errorText(error));
        }
    }
    if (self && failure) {
        reportBlocked(iface->journalHeld());
        reportStage(TunnelStage::disconnected);
    }
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return;
    reportBlocked(false);
    // The block from start-up lets through what this start did.
    if (blockAtStartup_) {
        try {
            writeStartupBlock(block.exceptions);
        } catch (const Error &error) {
            log::debug(error.message());
        }
    }
    beginWatch(Phase::connecting, since);
    tunnelExceptions_ = block.exceptions;
}

QCoro::Task<> LinuxTunnelControl::setBlockAtStartup(bool on) {
    const LinuxTunnelOptions options = iface_->options();
    if (!on) {
        const QString path = startupBlockPath(options);
        if (QFile::exists(path) && !QFile::remove(path))
            throw Error(QStringLiteral("Could not remove ") + path);
        blockAtStartup_ = false;
        co_return;
    }
    // The exceptions of the tunnel that is up, as its start resolved them;
    // none when no tunnel is up.
    blockAtStartup_ = true;
    writeStartupBlock(phase_ != Phase::idle ? tunnelExceptions_.value_or(FirewallExceptions{}) : FirewallExceptions{});
}

void LinuxTunnelControl::writeStartupBlock(const FirewallExceptions &exceptions) {
    const QString path = startupBlockPath(iface_->options());
    const QString folder = QFileInfo(path).path();
    // Root's alone: the folder and the file.
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
        throw Error(QStringLiteral("Could not create the folder ") + folder);
    const QJsonObject state = exceptionsToJson(exceptions);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(QJsonDocument(state).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        throw Error(QStringLiteral("Could not write ") + path);
}

QCoro::Task<bool> LinuxTunnelControl::installStartupBlock(ProcessRunner &runner, LinuxTunnelOptions options) {
    QFile file(startupBlockPath(options));
    if (!file.open(QIODevice::ReadOnly))
        co_return false;
    const QJsonObject state = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    WgInterface iface(runner, options);
    // A tunnel or a block already there is left as it is.
    if (iface.hasJournal() || co_await iface.exists())
        co_return false;
    // Typed fields only: the block's rules are built again from them. (A
    // named value: g++ 12 frees a temporary of a co_await's argument twice.)
    const firewall::Blocked block{exceptionsFromJson(state)};
    co_await iface.holdBlock(block);
    co_return true;
}

QCoro::Task<> LinuxTunnelControl::stop() {
    QPointer<LinuxTunnelControl> self(this);
    auto queue = queue_;
    ++watchGeneration_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    co_await tearDownInTurn(true);
}

QCoro::Task<ProcessResult> LinuxTunnelControl::removeInterface() {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return co_await iface->tearDown();
    ProcessResult result;
    try {
        co_await tearDownInTurn(false);
    } catch (const ProcessStartError &) {
        throw;
    } catch (const Error &error) {
        result.exitCode = 1;
        result.standardError = error.message();
    }
    co_return result;
}

QCoro::Task<ProcessResult> LinuxTunnelControl::stopDaemon() {
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    co_return co_await iface->stopDaemon();
}

// Runs inside a turn. At stop the stages are reported even when nothing was
// up; for the clean-up only when something was.
QCoro::Task<> LinuxTunnelControl::tearDownInTurn(bool atStop) {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    endWatch();
    // Only stop lifts the block; the clean-up before a start leaves it.
    const bool keepBlock = !atStop;
    const bool leftovers = QFile::exists(iface->journalPath()) || QFile::exists(iface->configFilePath());
    const bool interface = co_await iface->exists();
    if (!self)
        co_return;
    if (!interface && iface->journalHeld()) {
        // Only the held block is there: the clean-up leaves it; stop lifts
        // it, which takes no tunnel down.
        if (keepBlock)
            co_return;
        const ProcessResult result = co_await iface->tearDown();
        if (!self)
            co_return;
        if (result.exitCode != 0)
            throw Error(QStringLiteral("Could not lift the block: ") + result.standardError);
        reportBlocked(false);
        reportStage(TunnelStage::disconnected);
        co_return;
    }
    if (!interface && !leftovers) {
        if (atStop) {
            reportBlocked(false);
            reportStage(TunnelStage::disconnected);
        }
        co_return;
    }
    reportStage(TunnelStage::disconnecting);
    const ProcessResult result = co_await iface->tearDown(keepBlock);
    if (self)
        reportBlocked(keepBlock && iface->journalHeld());
    if (result.exitCode != 0)
        throw Error(QStringLiteral("Could not take the tunnel down: ") + result.standardError);
    if (self)
        reportStage(TunnelStage::disconnected);
}

void LinuxTunnelControl::beginWatch(Phase phase, qint64 since) {
    endWatch();
    phase_ = phase;
    handshakeSince_ = since;
    polls_ = 0;
    unanswered_ = 0;
    connectingFor_.start();
    const quint64 generation = watchGeneration_;
    watch_ = new TunnelWatch(iface_->daemonProcessFd(), iface_->localInterfaceIndex(), this);
    connect(watch_, &TunnelWatch::ended, this, [this, generation](const QString &why) {
        tunnelEnded(why, generation); // not awaited: takes its turn
    });
    connect(watch_, &TunnelWatch::networkChanged, networkSettled_, qOverload<>(&QTimer::start));
    schedulePoll(generation, phase == Phase::connecting ? std::chrono::milliseconds(0) : iface_->options().statusPollInterval);
}

void LinuxTunnelControl::endWatch() {
    ++watchGeneration_;
    phase_ = Phase::idle;
    if (watch_)
        watch_->deleteLater();
    watch_ = nullptr;
}

void LinuxTunnelControl::schedulePoll(quint64 generation, std::chrono::milliseconds interval) {
    QTimer::singleShot(interval, this, [this, generation] {
        if (generation == watchGeneration_)
            pollStatus(generation); // not awaited: takes its turn
    });
}

QCoro::Task<> LinuxTunnelControl::pollStatus(quint64 generation) {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self || generation != watchGeneration_)
        co_return;
    const auto handshake = co_await iface->latestHandshake();
    if (!self || generation != watchGeneration_)
        co_return;
    const LinuxTunnelOptions &options = iface->options();

    if (phase_ == Phase::connecting) {
        if (handshake && *handshake > 0 && *handshake >= handshakeSince_) {
            phase_ = Phase::up;
            reportStage(TunnelStage::connected);
            // The way may drop packets of the MTU chosen from the route
            // without telling: the probe finds out and lowers it.
            startDetached(probeMtu(iface), "probing the tunnel's MTU");
            schedulePoll(generation, options.statusPollInterval);
            co_return;
        }
        if (connectingFor_.elapsed() >= options.connectTimeout.count()) {
            // The server never answered: nothing of the attempt stays but
            // the kill switch's block.
            log::debug(QStringLiteral("No handshake from the server within %1 s: the tunnel is removed")
                           .arg(std::chrono::duration_cast<std::chrono::seconds>(options.connectTimeout).count()));
            endWatch();
            reportStage(TunnelStage::disconnecting);
            co_await removeKeepingBlock(iface);
            if (!self)
                co_return;
            Q_EMIT serverUnreachable();
            co_return;
        }
        ++polls_;
        // The first answer usually comes within milliseconds: look again soon,
        // then at the usual pace, and after a while less often.
        const auto quick = kFirstPollInterval * (1 << qMin(polls_, 5));
        const auto usual = options.handshakePollInterval;
        const auto interval = polls_ >= kFastPolls ? kSlowPollInterval : std::min<std::chrono::milliseconds>(quick, usual);
        schedulePoll(generation, interval);
        co_return;
    }

    // Up: a tunnel that stops answering twice in a row has gone.
    if (!handshake) {
        if (++unanswered_ >= 2) {
            tunnelEnded(QStringLiteral("the tunnel no longer answers"), generation); // takes the next turn
            co_return;
        }
    } else {
        unanswered_ = 0;
        const qint64 age = QDateTime::currentSecsSinceEpoch() - *handshake;
        const bool fresh = *handshake > 0 && age <= qint64(options.handshakeRejectAfter.count());
        if (!fresh && currentStage() == TunnelStage::connected)
            reportStage(TunnelStage::reconnect);
        else if (fresh && currentStage() == TunnelStage::reconnect)
            reportStage(TunnelStage::connected);
    }
    schedulePoll(generation, options.statusPollInterval);
}

QCoro::Task<> LinuxTunnelControl::tunnelEnded(QString why, quint64 generation) {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self || generation != watchGeneration_)
        co_return;
    endWatch();
    const bool killSwitch = iface->journalKillSwitch();
    log::debug(QStringLiteral("The tunnel has ended: ") + why
               + (killSwitch ? QStringLiteral("; the kill switch keeps blocking traffic until disconnect") : QString()));
    // What is left of the tunnel goes; with the kill switch its block stays,
    // alone, and nothing leaves outside the tunnel until the user decides.
    const ProcessResult result = co_await iface->tearDown(/*keepBlock=*/killSwitch);
    if (!self)
        co_return;
    if (result.exitCode != 0)
        log::debug(QStringLiteral("Could not take the tunnel down: ") + result.standardError);
    reportBlocked(iface->journalHeld());
    reportStage(TunnelStage::disconnected);
}

} // namespace corvanta
