/*
 * Makes the client's C++ objects and enums usable from QML as module "Corvanta" 1.0. Objects that
 * App holds are registered by reference, controllers are looked up in App's registry when QML
 * first asks for them, and a few helpers are created for the engine, which then deletes them. The
 * factories capture App by reference, so it has to outlive the engine, and the registration has to
 * come before the main QML document is loaded. The remaining functions work on an engine that
 * already exists: one gives it the icon provider, the other refreshes its texts after a language
 * change.
 */
#include "app/qml_types.h"

#include "app/app.h"
#include "app/app_icon_provider.h"
#include "app/desktop.h"
#include "controller/auth_controller.h"
#include "controller/bypassing_apps.h"
#include "controller/connection_controller.h"
#include "controller/notifications_setting.h"
#include "core/language.h"
#include "core/log.h"
#include "home/diagnostics.h"
#include "home/home_screen_state.h"
#include "home/pages/bypass_apps_settings.h"
#include "home/server_selection/country_info.h"
#include "home/server_selection/locations_page_state.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QQmlEngine>
#include <QStandardPaths>

namespace corvanta {
namespace {

// Whether `name` has an owner on the session or the system bus; none
// without that bus.
QCoro::Task<std::optional<bool>> nameHasOwner(QString name, bool system) {
    // QDBusConnection is a handle on Qt's shared connection, so asking again does not open another
    // one.
    QDBusConnection bus = system ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return std::nullopt;
    // The question goes to the bus daemon itself, which answers from its own table. A call to the
    // named service could start it and so change the answer.
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question << name;
    // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
    QDBusPendingCall pending = bus.asyncCall(question, 3000);
    // Suspends the coroutine instead of blocking the thread. If no answer comes within 3000 ms, an
    // error message arrives here in place of the reply.
    const QDBusMessage reply = co_await pending;
    // An error or a timeout gives none, which is not the same as false: false means that the
    // daemon did answer and the name has no owner.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    co_return reply.arguments().constFirst().toBool();
}

} // namespace

// Instance singletons exist already when they are registered, while those with a factory are made
// or looked up on first use in QML. A factory's result belongs to the engine unless the factory
// says otherwise.
void registerQmlTypes(App &app) {
    // A creatable type: each use in QML makes an object of its own, unlike the singletons below.
    qmlRegisterType<HomeScreenState>("Corvanta", 1, 0, "HomeScreenState");
    qmlRegisterType<BypassAppsSettings>("Corvanta", 1, 0, "BypassAppsSettings");
    // Registering an instance leaves its ownership with C++, so the engine does not delete App
    // when it goes.
    qmlRegisterSingletonInstance<App>("Corvanta", 1, 0, "AppContext", &app);
    // The one connection: the panel binds to it directly.
    qmlRegisterSingletonInstance<ConnectionController>("Corvanta", 1, 0, "Connection", &app.connection());
    // The tunnel's health while it is up: the panel's health line binds to it.
    qmlRegisterSingletonInstance<ConnectionHealth>("Corvanta", 1, 0, "ConnectionHealth", &app.connectionHealth());
    // Registers the enums of a namespace, which has no objects to create. The text is the error
    // QML reports when a document tries to create one, as with the other registrations of this
    // kind below.
    qmlRegisterUncreatableMetaObject(health::staticMetaObject, "Corvanta", 1, 0, "HealthReading",
                                     QStringLiteral("The readings of the connection's health, for comparison only"));
    // "Am I protected?": the panel's line.
    qmlRegisterSingletonInstance<ProtectionCheck>("Corvanta", 1, 0, "Protection", &app.protection());
    qmlRegisterSingletonInstance<Language>("Corvanta", 1, 0, "Language", &app.language());
    qmlRegisterUncreatableMetaObject(connection::staticMetaObject, "Corvanta", 1, 0, "ConnectionState",
                                     QStringLiteral("The states of the connection, for comparison only"));
    qmlRegisterUncreatableMetaObject(menu::staticMetaObject, "Corvanta", 1, 0, "MenuPage",
                                     QStringLiteral("The pages of the main screen, for choosing and comparison only"));
    qmlRegisterUncreatableMetaObject(locations::staticMetaObject, "Corvanta", 1, 0, "LocationsPageMode",
                                     QStringLiteral("What the Locations page shows, for comparison only"));
    qmlRegisterUncreatableMetaObject(screen::staticMetaObject, "Corvanta", 1, 0, "ScreenTransition",
                                     QStringLiteral("How a fresh screen comes in, for comparison only"));
    // The registry's instance; it lives as long as the registry holds it.
    qmlRegisterSingletonType<AuthController>("Corvanta", 1, 0, "AuthController",
                                              [&app](QQmlEngine *, QJSEngine *) -> QObject * {
                                                  // A plain pointer is enough because the registry
                                                  // keeps the shared one. The lookup waits for QML's
                                                  // first use, so the controller is not built merely
                                                  // by being registered.
                                                  AuthController *controller = app.controllers().find<AuthController>().get();
                                                  // Without this the engine would delete the
                                                  // controller on its own destruction, although the
                                                  // registry's shared pointer still owns it, and it
                                                  // would be deleted twice.
                                                  QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
                                                  return controller;
                                              });
    qmlRegisterSingletonType<NotificationsSetting>("Corvanta", 1, 0, "NotificationsSetting",
                                                   [&app](QQmlEngine *, QJSEngine *) -> QObject * {
                                                       NotificationsSetting *setting =
                                                           app.controllers().find<NotificationsSetting>().get();
                                                       QQmlEngine::setObjectOwnership(setting, QQmlEngine::CppOwnership);
                                                       return setting;
                                                   });
    qmlRegisterSingletonType<BypassingApps>("Corvanta", 1, 0, "BypassingApps", [&app](QQmlEngine *, QJSEngine *) -> QObject * {
        BypassingApps *apps = app.controllers().find<BypassingApps>().get();
        QQmlEngine::setObjectOwnership(apps, QQmlEngine::CppOwnership);
        return apps;
    });
    // "Save diagnostics…" on the Help page; the engine owns it.
    qmlRegisterSingletonType<Diagnostics>("Corvanta", 1, 0, "Diagnostics", [&app](QQmlEngine *, QJSEngine *) -> QObject * {
        Diagnostics::Sources sources;
        // Asks App for the tunnel at each inspection, so registering this type does not touch the
        // tunnel.
        sources.inspect = [&app] { return app.tunnel().inspect(); };
        sources.logFilePath = log::defaultFilePath();
        sources.nameHasOwner = nameHasOwner;
        sources.clientVersion = desktop::version();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The system can name a documents folder that was never created. The home directory is
        // taken then, and also when no such folder is known.
        sources.folder = !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
        return new Diagnostics(std::move(sources));
    });
    qmlRegisterSingletonType<CountryInfo>("Corvanta", 1, 0, "CountryInfo",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new CountryInfo; });
}

void addImageProviders(QQmlEngine &engine) {
    // The engine owns the provider.
    engine.addImageProvider(AppIconProvider::kName, new AppIconProvider);
}

void followLanguage(QQmlEngine &engine) {
    // Retranslating evaluates the bindings again. A text that a script assigned once, outside a
    // binding, keeps its old language.
    onLanguageChange(&engine, [target = &engine] { target->retranslate(); });
}

} // namespace corvanta
