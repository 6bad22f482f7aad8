#include "app/qml_types.h"

#include "app/app.h"
#include "controller/auth_controller.h"
#include "controller/connection_controller.h"
#include "controller/notifications_setting.h"
#include "core/language.h"
#include "home/home_screen_state.h"
#include "home/server_selection/country_info.h"
#include "home/server_selection/locations_page_state.h"

#include <QQmlEngine>

namespace corvanta {

void registerQmlTypes(App &app) {
    qmlRegisterType<HomeScreenState>("Corvanta", 1, 0, "HomeScreenState");
    qmlRegisterSingletonInstance<App>("Corvanta", 1, 0, "AppContext", &app);
    // The one connection: the panel binds to it directly.
    qmlRegisterSingletonInstance<ConnectionController>("Corvanta", 1, 0, "Connection", &app.connection());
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
                                                  AuthController *controller = app.controllers().find<AuthController>().get();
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
    qmlRegisterSingletonType<CountryInfo>("Corvanta", 1, 0, "CountryInfo",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new CountryInfo; });
}

void followLanguage(QQmlEngine &engine) {
    onLanguageChange(&engine, [target = &engine] { target->retranslate(); });
}

} // namespace corvanta
