// corvanta-tunneld: the system service that runs the VPN tunnel for the
// client, which runs as the desktop user. Started by D-Bus activation on
// the system bus; runs as root with only the capabilities the tunnel needs.
#include "core/errors.h"
#include "core/log.h"
#include "platform/linux/tunnel_service_bus.h"
#include "platform/process_runner.h"
#include "tunneld/engine/bypass_group.h"
#include "tunneld/engine/linux_tunnel_cleanup.h"
#include "tunneld/engine/linux_tunnel_control.h"
#include "tunneld/polkit_authority.h"
#include "tunneld/service_bus.h"
#include "tunneld/tunnel_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace corvanta;

namespace {

// Installed with the service; systemd runs wireguard-go in it, one per interface.
const QString kWireGuardGoUnit = QStringLiteral("corvanta-wireguard-go@.service");

// At start-up, before the network: blocks traffic outside the tunnel when
// the setting says so, and records the block for the service to find.
QCoro::Task<> blockAtStartup(ProcessRunner &runner, LinuxTunnelOptions options, int *exitCode) {
    try {
        const bool installed = co_await LinuxTunnelControl::installStartupBlock(runner, options);
        log::debug(installed ? QStringLiteral("Traffic outside the VPN is blocked until the user connects or disconnects")
                             : QStringLiteral("Nothing to block at start-up"));
        *exitCode = 0;
    } catch (const std::exception &error) {
        log::debug(errorText(error));
        *exitCode = 1;
    }
    QCoreApplication::exit(*exitCode);
}

// Before the package goes: takes down the tunnel and the block that an
// earlier run left (whatever its journal lists) and ends its wireguard-go.
QCoro::Task<> removeTunnel(ProcessRunner &runner, LinuxTunnelOptions options, int *exitCode) {
    LinuxTunnelCleanup cleanup(runner, std::move(options));
    *exitCode = 0;
    try {
        QCoro::Task<ProcessResult> removing = cleanup.removeAdapters();
        const ProcessResult removed = co_await std::move(removing);
        QCoro::Task<ProcessResult> ending = cleanup.deleteService();
        const ProcessResult ended = co_await std::move(ending);
        for (const ProcessResult &result : {removed, ended}) {
            for (const QString &line : (result.standardOutput + QLatin1Char('\n') + result.standardError).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                log::debug(line);
            if (result.exitCode != 0)
                *exitCode = 1;
        }
    } catch (const std::exception &error) {
        log::debug(errorText(error));
        *exitCode = 1;
    }
    QCoreApplication::exit(*exitCode);
}

// Picks up the tunnel an earlier run left (or removes what it left broken)
// and who owns it, then offers the service: the name is taken only once the
// stage it reports is the tunnel's own, so that the first caller reads it
// right.
QCoro::Task<> offer(LinuxTunnelControl &control, TunnelService &service, ServiceBus &bus) {
    QPointer<ServiceBus> alive(&bus);
    try {
        co_await control.initialize(QString(), QString());
    } catch (const Error &error) {
        log::debug(QStringLiteral("The tunnel left by an earlier run could not be looked at: ") + error.message());
    }
    if (!alive)
        co_return;
    service.restoreOwner();
    QString error;
    if (!service.publish(&error)) {
        log::debug(QStringLiteral("Cannot offer the tunnel object on the system bus: ") + error);
        QCoreApplication::exit(1);
        co_return;
    }
    if (!bus.requestName(tunnel_service::kBusName, &error)) {
        log::debug(QStringLiteral("Cannot own ") + tunnel_service::kBusName + QStringLiteral(" on the system bus: ") + error);
        QCoreApplication::exit(1);
        co_return;
    }
    log::debug(tunnel_service::kProgramName + QStringLiteral(" serving ") + tunnel_service::kBusName + QStringLiteral(" for interface ")
               + control.interfaceName());
}

// The write end of the pipe the signal handler tells through.
int terminateSignalled = -1;

void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminateSignalled, &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so that what is on the stack is
// undone on the way out; false when they cannot be watched. (Handlers, not
// a blocked mask: the programs the service starts inherit no blocked signals.)
bool quitOnTerminate(QCoreApplication *application) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    terminateSignalled = ends[1];
    auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [fd = ends[0]] {
        char byte = 0;
        if (::read(fd, &byte, 1) == 1) {
            log::debug(QStringLiteral("Stopping on a signal to stop"));
            QCoreApplication::exit(0);
        }
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(tunnel_service::kProgramName);

    // Only whoever starts the service (systemd, the bus, an administrator)
    // chooses these; a caller on the bus never can.
    const LinuxTunnelOptions defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs the VPN tunnel for the Corvanta VPN client."));
    parser.addHelpOption();
    const QCommandLineOption interfaceOption(QStringLiteral("interface"),
                                             QStringLiteral("The tunnel's network interface (default %1).").arg(defaults.interfaceName),
                                             QStringLiteral("name"), defaults.interfaceName);
    const QCommandLineOption runtimeOption(QStringLiteral("runtime-directory"),
                                           QStringLiteral("The folder for the tunnel's configuration and journal (default %1).")
                                               .arg(WgInterface::defaultRuntimeDirectory()),
                                           QStringLiteral("folder"));
    const QCommandLineOption stateOption(QStringLiteral("state-directory"),
                                         QStringLiteral("The folder for the service's own state (default %1).")
                                             .arg(LinuxTunnelControl::defaultStateDirectory()),
                                         QStringLiteral("folder"));
    const QCommandLineOption startupBlockOption(QStringLiteral("startup-block"),
                                                QStringLiteral("Block all traffic outside the tunnel when the setting says so, then exit."));
    const QCommandLineOption bypassOption(QStringLiteral("bypass-cgroup"),
                                          QStringLiteral("The cgroup v2 folder that holds the group of apps bypassing the VPN (default: the "
                                                         "hierarchy's root). For tests."),
                                          QStringLiteral("folder"));
    const QCommandLineOption removeOption(QStringLiteral("remove-tunnel"),
                                          QStringLiteral("Take down the tunnel and any block of traffic left in place, then exit."));
    parser.addOption(interfaceOption);
    parser.addOption(runtimeOption);
    parser.addOption(stateOption);
    parser.addOption(startupBlockOption);
    parser.addOption(removeOption);
    parser.addOption(bypassOption);
    parser.process(application);

    if (parser.isSet(startupBlockOption) || parser.isSet(removeOption)) {
        QtProcessRunner runner;
        LinuxTunnelOptions options;
        options.interfaceName = parser.value(interfaceOption);
        options.runtimeDirectory = parser.value(runtimeOption);
        options.stateDirectory = parser.value(stateOption);
        if (!WgInterface::isValidName(options.interfaceName)) {
            log::debug(QStringLiteral("Not a usable name for a network interface: ") + options.interfaceName);
            return 2;
        }
        int exitCode = 1;
        // Each ends the loop itself.
        if (parser.isSet(removeOption))
            QTimer::singleShot(0, &application, [&] { removeTunnel(runner, options, &exitCode); });
        else
            QTimer::singleShot(0, &application, [&] { blockAtStartup(runner, options, &exitCode); });
        application.exec();
        return exitCode;
    }

    // Two connections to the system bus, neither of which turns a message
    // into Qt values before the service has looked at it: one for the
    // service's object (and what it asks the bus daemon), one for polkit's
    // checks, so that however many of those wait, the object still answers.
    QString busError;
    // The object's connection takes the process descriptor of ExcludeProcess.
    const std::unique_ptr<ServiceBus> serviceBus = ServiceBus::connectToSystemBus(&busError, /*takesDescriptors=*/true);
    const std::unique_ptr<ServiceBus> authorityBus = serviceBus ? ServiceBus::connectToSystemBus(&busError) : nullptr;
    if (!serviceBus || !authorityBus) {
        log::debug(QStringLiteral("Cannot connect to the system bus: ") + busError);
        return 1;
    }
    for (ServiceBus *bus : {serviceBus.get(), authorityBus.get()}) {
        QObject::connect(bus, &ServiceBus::disconnected, &application, [](const QString &why) {
            log::debug(QStringLiteral("The system bus went away: ") + why);
            QCoreApplication::exit(1);
        });
    }

    // Ended by systemd or an administrator, the service still empties the
    // group of apps bypassing the VPN on its way out.
    if (!quitOnTerminate(&application))
        log::debug(QStringLiteral("Cannot watch for the signal to stop: the group of apps bypassing the VPN is left to the next start"));

    // Before the tunnel's firewall is built, which lets the group's packets
    // through once it exists.
    BypassGroup bypass(parser.value(bypassOption), WgInterface::kFwMark);
    bypass.open();

    QtProcessRunner runner;
    LinuxTunnelOptions options;
    options.interfaceName = parser.value(interfaceOption);
    options.runtimeDirectory = parser.value(runtimeOption);
    options.stateDirectory = parser.value(stateOption);
    options.bypassMark = bypass.isOpen() ? bypass.mark() : 0;
    // Started by systemd (which names each run), the service shares systemd's
    // network namespace: wireguard-go can go in a unit of its own.
    if (qEnvironmentVariableIsSet("INVOCATION_ID"))
        options.wireguardGoUnit = kWireGuardGoUnit;
    std::unique_ptr<LinuxTunnelControl> control;
    try {
        control = std::make_unique<LinuxTunnelControl>(runner, options);
    } catch (const Error &error) {
        log::debug(error.message());
        return 2;
    }
    PolkitAuthority authority(*authorityBus);
    TunnelService service(*control, *serviceBus, authority, bypass);
    QTimer::singleShot(0, &service, [&] { offer(*control, service, *serviceBus); });
    return application.exec();
}
