#include "app/registrations.h"

#include "app/app.h"
#include "app/settings.h"
#include "controller/auth_controller.h"
#include "controller/notifications_setting.h"
#include "controller/public_ip_controller.h"
#include "controller/server_list_controller.h"
#include "core/preference_store.h"
#include "data/auth_repo.h"
#include "data/dio_client.h"
#include "data/logging_interceptor.h"
#include "data/server_list_repo.h"

#include <QNetworkAccessManager>

namespace corvanta {
namespace {

// The platform's address when it gives one (tests), the built-in setting otherwise.
QString backendBaseAddress(const App &app) {
    const QString given = app.platform().backendBaseAddress;
    return given.isEmpty() ? settings::backendBaseAddress() : given;
}

QString ipEchoServiceAddress(const App &app) {
    const QString given = app.platform().ipEchoServiceAddress;
    return given.isEmpty() ? settings::ipEchoServiceAddress() : given;
}

} // namespace

void registerServices(App &app, RegistrationStage stage) {
    ServiceRegistry &services = app.services();
    ControllerRegistry &controllers = app.controllers();

    if (stage == RegistrationStage::beforeStores) {
        // The backend client and the repositories.
        services.registerLazySingleton<DioClient>([&app, &services] {
            services.get<PreferenceStore>();
            return makeShared<DioClient>(backendBaseAddress(app), services.get<QNetworkAccessManager>().get(),
                                         services.get<LoggingInterceptor>().get());
        });
        services.registerLazySingleton<AuthRepo>([&app, &services] {
            services.get<PreferenceStore>();
            return makeShared<AuthRepo>(services.get<DioClient>().get(), app.stores());
        });
        services.registerLazySingleton<ServerListRepo>([&app, &services] {
            services.get<PreferenceStore>();
            return makeShared<ServerListRepo>(services.get<DioClient>().get(), app.stores());
        });

        // The controllers, built on first lookup.
        controllers.lazyPut<AuthController>([&app, &services] {
            auto controller = makeShared<AuthController>(services.get<AuthRepo>(), services.get<DioClient>(), app.stores());
            QObject::connect(controller.get(), &AuthController::notificationRequested, &app, &App::showNotification);
            QObject::connect(controller.get(), &AuthController::screenReplacementRequested, &app, &App::replaceScreen);
            return controller;
        });
        controllers.lazyPut<ServerListController>([&app, &services] {
            return makeShared<ServerListController>(services.get<ServerListRepo>(), [&app] {
                return app.controllers().find<AuthController>()->getAuthToken();
            });
        });
        controllers.lazyPut<IpController>([&app] { return makeShared<IpController>(ipEchoServiceAddress(app)); });
        controllers.lazyPut<NotificationsSetting>([&app] { return makeShared<NotificationsSetting>(*app.stores().preferences); });

        // Whether an account is logged in is asked of AuthController, which
        // keeps the backend client's Authorization header in step.
        app.setAuthTokenReader([&app] { return app.controllers().find<AuthController>()->getAuthToken(); });
        return;
    }

    // The HTTP client instance and the request logger.
    services.registerLazySingleton<QNetworkAccessManager>([] { return makeShared<QNetworkAccessManager>(); });
    services.registerLazySingleton<LoggingInterceptor>([] { return makeShared<LoggingInterceptor>(); });
}

} // namespace corvanta
