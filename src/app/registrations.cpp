/*
 * Fills App's service and controller registries with recipes instead of finished objects. A lookup
 * runs down the chain: a controller asks for its repository, the repository for the backend
 * client, and the client for the network manager and the request logger. Those last two are
 * registered in the later stage, and the preference store is not registered here, so entries of
 * the first stage that need them must not be looked up before both are in place.
 */
#include "app/registrations.h"

#include "app/app.h"
#include "controller/auth_controller.h"
#include "controller/bypassing_apps.h"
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

void registerServices(App &app, RegistrationStage stage) {
    ServiceRegistry &services = app.services();
    ControllerRegistry &controllers = app.controllers();

    // This stage returns at its end, so one call never registers both groups; a full set-up takes
    // a call for each stage.
    if (stage == RegistrationStage::beforeStores) {
        // The backend client and the repositories.
        services.registerLazySingleton<DioClient>([&app, &services] {
            // The result is dropped on purpose: the lookup has the preference store resolved
            // before the client is put together. The repositories below do the same.
            services.get<PreferenceStore>();
            // The client gets plain pointers to the network manager and the logger, so the
            // registry must keep both for as long as the client is used.
            auto client = makeShared<DioClient>(app.backendBaseAddress(), services.get<QNetworkAccessManager>().get(),
                                                services.get<LoggingInterceptor>().get());
            // Every request carries the session token stored when it starts.
            client->setTokenSource([&app] { return app.authToken(); });
            return client;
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
            // Both connections end by themselves when the controller or App is destroyed, so
            // nothing has to disconnect them.
            QObject::connect(controller.get(), &AuthController::notificationRequested, &app, &App::showNotification);
            QObject::connect(controller.get(), &AuthController::screenReplacementRequested, &app, &App::replaceScreen);
            return controller;
        });
        controllers.lazyPut<ServerListController>([&app, &services] {
            // The token is passed as a function and not as a value, so a sign-in or sign-out after
            // this controller was built is still noticed.
            return makeShared<ServerListController>(services.get<ServerListRepo>(), [&app] {
                return app.controllers().find<AuthController>()->getAuthToken();
            });
        });
        controllers.lazyPut<IpController>([&app] { return makeShared<IpController>(app.ipEchoServiceAddress()); });
        // Hands over the platform's factory itself, without calling it here.
        controllers.lazyPut<BypassingApps>([&app] { return makeShared<BypassingApps>(app.platform().makeAppBypass); });
        controllers.lazyPut<NotificationsSetting>([&app] { return makeShared<NotificationsSetting>(*app.stores().preferences); });

        // Whether an account is logged in is asked of AuthController (the
        // stored session token).
        app.setAuthTokenReader([&app] { return app.controllers().find<AuthController>()->getAuthToken(); });
        return;
    }

    // The HTTP client instance and the request logger.
    services.registerLazySingleton<QNetworkAccessManager>([] { return makeShared<QNetworkAccessManager>(); });
    services.registerLazySingleton<LoggingInterceptor>([] { return makeShared<LoggingInterceptor>(); });
}

} // namespace corvanta
