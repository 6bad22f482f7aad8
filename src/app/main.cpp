#include "app/app.h"
#include "app/autostart.h"
#include "app/command_line.h"
#include "app/desktop.h"
#include "app/exclude_launcher.h"
#include "app/main_window.h"
#include "app/qml_types.h"
#include "app/remote_control.h"
#include "app/scene_graph.h"
#include "app/single_instance.h"
#include "app/tray.h"
#include "app/tray_balloon_notifications.h"
#include "app/tray_icon.h"
#include "controller/bypassing_apps.h"
#include "controller/connection_notifications.h"
#include "controller/notifications_setting.h"
#include "core/detached.h"
#include "core/errors.h"
#include "core/keys.h"
#include "core/language.h"
#include "core/log.h"
#include "core/preference_store.h"
#include "home/pages/bypass_app_list.h"
#include "home/server_selection/country_names.h"
#include "platform/platform_factory.h"

#if defined(Q_OS_LINUX)
#include "platform/linux/freedesktop_notifications.h"
#include <QDBusConnection>
#endif

#include <QCoroTask>
#include <QIcon>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

// The tray's menu on Windows is a widget, hence a widget application there.
// Elsewhere the tray goes through Qt's platform tray and QtWidgets is not
// loaded at all.
#ifdef Q_OS_WIN
#include <QApplication>
using ClientApplication = QApplication;
#else
#include <QGuiApplication>
using ClientApplication = QGuiApplication;
#endif

using namespace corvanta;

namespace {
// How long the work held for the window's first frame waits at most.
constexpr std::chrono::seconds kFirstFrameWaitLimit{2};

// The names that place the client's files (the preference store among them).
void nameApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QCoreApplication::setApplicationName(QStringLiteral("CorvantaVPN"));
}

// The command line speaks the language chosen in the window, else the
// desktop's; it only reads the window's store.
std::unique_ptr<Language> speakChosenLanguage() {
    nameApplication();
    auto language = std::make_unique<Language>();
    language->use(PreferenceStore::peekString(PreferenceStore::defaultFilePath(), keys::language).value_or(QString()));
    return language;
}

int printAndExit(const QString &text, FILE *stream, int code) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    return code;
}

QStringList argumentList(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// How long --connect waits for a client it started to listen.
constexpr std::chrono::seconds kClientStartLimit{30};
const char *const kNoClient = QT_TRANSLATE_NOOP("CommandLine", "No Corvanta client is running");

// --status, --connect and --disconnect: asked of the client that runs.
int runRemoteCommand(const CommandLine &options, int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    const std::unique_ptr<Language> language = speakChosenLanguage();
    const QString socketPath = SingleInstance().socketPath();
    const QByteArray request = options.action == CommandLine::Action::status    ? remote::kStatus
                               : options.action == CommandLine::Action::connect ? remote::kConnect
                               : options.action == CommandLine::Action::check   ? remote::kCheck
                                                                                 : remote::kDisconnect;
    const auto answerLimit = remote::kSettleLimit + std::chrono::seconds(10);
    RemoteAnswer answer = askRunningClient(socketPath, request, answerLimit);
    if (!answer.reached && options.action == CommandLine::Action::connect) {
        // No client yet: start one, minimised, and ask it once it listens.
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--minimized")}))
            return printAndExit(QCoreApplication::translate("CommandLine", "Cannot start the client"), stderr, 1);
        const QDeadlineTimer deadline(kClientStartLimit);
        while (!deadline.hasExpired()) {
            const RemoteAnswer ready = askRunningClient(socketPath, remote::kStatus, std::chrono::seconds(5));
            if (ready.answered)
                break;
            QThread::msleep(250);
        }
        answer = askRunningClient(socketPath, request, answerLimit);
        if (!answer.answered)
            return printAndExit(QCoreApplication::translate("CommandLine", "The client did not start in time"), stderr, 1);
    }
    const bool asks = options.action == CommandLine::Action::status || options.action == CommandLine::Action::check;
    if (!answer.reached)
        return printAndExit(QCoreApplication::translate("CommandLine", kNoClient), asks ? stdout : stderr, asks ? 3 : 1);
    // The check's report, a point a line, whether it passed or not.
    if (options.action == CommandLine::Action::check)
        return printAndExit(answer.text, stdout, answer.ok ? 0 : 1);
    return printAndExit(answer.text, answer.ok ? stdout : stderr, answer.ok ? 0 : 1);
}

// The tray's start of a chosen app outside the VPN; a refusal is told by the
// desktop's notifications (the window may not be shown).
QCoro::Task<> startOutsideTunnel(std::shared_ptr<BypassingApps> apps, Tray::BypassApp app,
                                 std::function<DesktopNotifications *()> notifications) {
    QString failure;
    try {
        QCoro::Task<> launching = apps->launch(app.command);
        co_await std::move(launching);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (failure.isEmpty())
        co_return;
    if (DesktopNotifications *desktop = notifications())
        desktop->show(QCoreApplication::translate("Tray", "%1 did not start").arg(app.name), failure);
    log::debug(lcApp(), QStringLiteral("%1 did not start outside the VPN: %2").arg(app.name, failure));
}

// The signed-in account's chosen apps that are installed, for the tray.
QList<Tray::BypassApp> chosenBypassApps(App &app) {
    const BypassAppList list(*app.stores().preferences);
    const QString email = list.storedEmail();
    QList<Tray::BypassApp> apps;
    if (list.current(email).isEmpty())
        return apps;
    for (const DesktopApp &chosen : list.chosenApps(email, installedApps(QLocale::system().name())))
        apps << Tray::BypassApp{chosen.name, chosen.command};
    return apps;
}

// Tells the connection when the network comes back after it was gone.
void followNetwork(ConnectivityMonitor &network, ConnectionController &connection) {
    const auto online = [](const QList<ConnectionKind> &kinds) {
        return !kinds.isEmpty() && kinds != QList<ConnectionKind>{ConnectionKind::none};
    };
    QObject::connect(&network, &ConnectivityMonitor::changed, &connection,
                     [&connection, online, wasOnline = online(network.current())](QList<ConnectionKind> kinds) mutable {
                         const bool now = online(kinds);
                         if (now && !wasOnline)
                             connection.networkReturned();
                         wasOnline = now;
                     });
}

// The desktop's own way of telling things outside the window: the
// notification server on Linux, the tray icon's balloon on Windows.
std::unique_ptr<DesktopNotifications> makeDesktopNotifications(std::function<TrayIcon *()> trayIcon) {
#if defined(Q_OS_LINUX)
    Q_UNUSED(trayIcon);
    return std::make_unique<FreedesktopNotifications>(QDBusConnection::sessionBus(), FreedesktopNotifications::Identity{
                                                                                         desktop::kDisplayName, desktop::kDesktopId,
                                                                                         desktop::kDesktopId});
#else
    return std::make_unique<TrayBalloonNotifications>(std::move(trayIcon));
#endif
}

// The connection's changes while the window is away, told through `desktop`
// (which outlives what this returns), unless the setting is off.
std::unique_ptr<ConnectionNotifications> followConnection(DesktopNotifications &desktop, App &app, QQuickWindow *window) {
    ConnectionController &connection = app.connection();
    auto notifications = std::make_unique<ConnectionNotifications>(desktop, connection.state());
    ConnectionNotifications *told = notifications.get();
    QObject::connect(&connection, &ConnectionController::stateChanged, told, [&app, &connection, told](ConnectionState state) {
        const ServerRecord record(app.stores());
        const QString code = record.hostCountry().value_or(QString());
        told->stateChanged(state, record.hostState().value_or(QString()), countryName(code).value_or(code), connection.trafficHeld());
    });
    if (window) {
        told->setWindowActive(window->isActive());
        QObject::connect(window, &QWindow::activeChanged, told, [window, told] { told->setWindowActive(window->isActive()); });
    }
    const auto setting = app.controllers().find<NotificationsSetting>();
    told->setEnabled(setting->isOn());
    QObject::connect(setting.get(), &Controller::changed, told, [told, on = setting.get()] { told->setEnabled(on->isOn()); });
    return notifications;
}
} // namespace

int main(int argc, char *argv[]) {
    // Options first: --help and --version answer without a display.
    const QStringList arguments = argumentList(argc, argv);
    const CommandLine options = parseCommandLine(arguments);
    switch (options.action) {
    case CommandLine::Action::showHelp:
    case CommandLine::Action::showVersion:
    case CommandLine::Action::fail: {
        // Said in the user's language: read once more with the translators in place.
        QCoreApplication application(argc, argv);
        const std::unique_ptr<Language> language = speakChosenLanguage();
        const CommandLine answer = parseCommandLine(arguments);
        const bool failed = answer.action == CommandLine::Action::fail;
        return printAndExit(answer.text, failed ? stderr : stdout, failed ? 1 : 0);
    }
    case CommandLine::Action::status:
    case CommandLine::Action::connect:
    case CommandLine::Action::disconnect:
    case CommandLine::Action::check:
        return runRemoteCommand(options, argc, argv);
    case CommandLine::Action::exclude:
        return runExcluded(options, argc, argv);
    case CommandLine::Action::run:
        break;
    }
    if (const QString problem = displayProblem(arguments); !problem.isEmpty())
        return printAndExit(problem, stderr, 1);

    // The toolkit and the window system.
    std::unique_ptr<ClientApplication> application;
    {
        DisplayFailureGuard guard;
        application = std::make_unique<ClientApplication>(argc, argv);
    }
    nameApplication();
    QGuiApplication::setApplicationVersion(desktop::version());
    // Ties the window to the installed desktop entry, so the taskbar shows its name and icon.
    QGuiApplication::setDesktopFileName(desktop::kDesktopId);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    chooseSceneGraphRenderer();

    // One client per user: a second start brings the first one's window forward.
    SingleInstance instance;
    switch (instance.claim()) {
    case SingleInstance::Role::secondary:
        return 0;
    case SingleInstance::Role::failed:
        log::debug(lcApp(), QStringLiteral("Cannot tell whether another client runs (%1); starting anyway")
                                .arg(instance.lockPath()));
        break;
    case SingleInstance::Role::primary:
        break;
    }

    if (!log::openFile(log::defaultFilePath()))
        log::debug(lcApp(), QStringLiteral("Cannot write the log file %1").arg(log::defaultFilePath()));

    // Registries and stores. The keychain, the buses, the tunnel control's
    // first command and the tray wait until the window's first frame is out.
    // A window started minimised may draw none, so then nothing waits.
    App app(makePlatform());
    if (!options.minimized)
        app.holdUntilFirstFrame();
    QCoro::waitFor(app.init(PreferenceStore::defaultFilePath()));

    registerQmlTypes(app);
    // The one connection: its tunnel control is made and sent its first
    // command after the first frame; the command line reaches it through the
    // single instance.
    ConnectionController &connection = app.connection();
    startDetached(connection.start(), "start the connection");
    RemoteControl remote(connection);
    remote.setProtectionCheck(&app.protection());
    // A request at start waits until the stores are read (whether an account
    // is signed in); a connect then waits for the tunnel control as well.
    remote.setReadyGate([&app] { return app.whenStoresReady(); });
    remote.setHealthLine([&app] { return app.connectionHealth().line(); });
    remote.setBypassingApps(app.controllers().find<BypassingApps>().get());
    QObject::connect(&instance, &SingleInstance::requestReceived, &remote, &RemoteControl::serve);
    instance.setAcceptedRequests(&RemoteControl::isRequest);
    // "Connect when Corvanta starts": once the catalogue and the public
    // address are known.
    startDetached(app.connectAtStartIfAsked(), "connect at start");
    // The window's icon (a theme look-up and a large picture) follows the
    // first frame; the desktop file already names the icon for the taskbar.
    app.afterFirstFrame().then(
        [] { QGuiApplication::setWindowIcon(QIcon::fromTheme(desktop::kDesktopId, QIcon(desktop::kBuiltInIcon))); });
    QQmlApplicationEngine engine;
    addImageProviders(engine);
    followLanguage(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window) {
        // Fixed size: minimum and maximum are the same.
        window->setMinimumSize(QSize(900, 600));
        window->setMaximumSize(QSize(900, 600));
        if (options.minimized)
            window->showMinimized();
        // The panel's line of apps outside the tunnel is kept fresh while the
        // window can be seen.
        const auto watchBypassing = [&app, window] {
            const QWindow::Visibility shown = window->visibility();
            app.controllers().find<BypassingApps>()->setWatched(shown != QWindow::Hidden && shown != QWindow::Minimized);
        };
        QObject::connect(window, &QWindow::visibilityChanged, &app, watchBypassing);
        app.afterFirstFrame().then(watchBypassing);
        // Emitted by the thread that draws: queued to this one.
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, &App::markFirstFrameShown,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    // A window that is never exposed (say, on another workspace) draws
    // nothing; what waits for its first frame starts after a while anyway.
    QTimer::singleShot(kFirstFrameWaitLimit, &app, &App::markFirstFrameShown);
    QObject::connect(&instance, &SingleInstance::raiseRequested, window, [window] { bringToFront(window); });

    // What talks to the buses starts after the first frame: the tunnel
    // control (the system bus; a request made earlier makes it at once),
    // the sleep monitor (the system bus) and the desktop's notifications
    // (the session bus); then the watch on the network, and the tray icon
    // with its menu (the desktop's tray protocol), kept only where the
    // desktop has a tray.
    std::unique_ptr<SleepMonitor> sleep;
    std::unique_ptr<ConnectivityMonitor> network;
    std::unique_ptr<Tray> tray;
    std::unique_ptr<DesktopNotifications> desktopNotifications;
    std::unique_ptr<ConnectionNotifications> notifications;
    app.afterFirstFrame().then([&] {
        startDetached(app.makeTunnelControl(), "make the tunnel control");
        // A session that was up comes back by itself after a sleep or a
        // loss of the network.
        sleep = app.platform().makeSleepMonitor ? app.platform().makeSleepMonitor() : nullptr;
        if (sleep)
            QObject::connect(sleep.get(), &SleepMonitor::resumed, &connection, &ConnectionController::resumedFromSleep);
        network = app.makeConnectivityMonitor();
        if (network)
            followNetwork(*network, connection);
        auto made = std::make_unique<Tray>(
            connection, Autostart(),
            Tray::Hooks{[&app] { return !app.authToken().isEmpty(); }, [window] { bringToFront(window); }, [] { QCoreApplication::quit(); },
                        [&app] { return chosenBypassApps(app); },
                        [&app, &desktopNotifications](const Tray::BypassApp &chosen) {
                            startDetached(startOutsideTunnel(app.controllers().find<BypassingApps>(), chosen,
                                                             [&desktopNotifications] { return desktopNotifications.get(); }),
                                          "start an app outside the VPN");
                        }});
        made->followHealth(app.connectionHealth());
        if (made->show())
            tray = std::move(made);
        desktopNotifications = makeDesktopNotifications([&tray] { return tray ? tray->shownIcon() : nullptr; });
        notifications = followConnection(*desktopNotifications, app, window);
    });

    return application->exec();
}
