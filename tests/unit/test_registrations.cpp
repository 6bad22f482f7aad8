/*
 * Builds a complete App, runs its asynchronous init on a preferences file in a temporary folder,
 * and checks what its service and controller registries hand out. Most tests use a fixture that
 * points the app at the local development server, then act through one object and look for the
 * effect in another: a token put in the store shows in the requests the server saw, and a login
 * through a controller shows in App's signals. The server is reset before each test because
 * several of them count its requests.
 */
#include "app/app.h"
#include "controller/auth_controller.h"
#include "controller/public_ip_controller.h"
#include "controller/server_list_controller.h"
#include "data/auth_repo.h"
#include "data/api_response.h"
#include "data/dio_client.h"
#include "data/logging_interceptor.h"
#include "data/server_list_repo.h"
#include "support/devserver.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvanta;
using corvanta::test::DevServer;

namespace {

// Gives an empty string when the header is absent, which differs from a header present with an
// empty token: that one reads "Bearer ".
QString authorizationOf(const DioClient &client) {
    for (const auto &[name, value] : client.defaultHeaders())
        if (name == QLatin1String("Authorization"))
            return value;
    return {};
}

// An App after `init` whose backend and echo service are the development
// backend's.
struct InitializedApp {
    // Waits for init to finish, so a test gets an app whose registries are filled.
    explicit InitializedApp(const DevServer &server) : app(platformFor(server)) {
        QCoro::waitFor(app.init(dir.filePath(QStringLiteral("preferences.json"))));
    }
    // Static because it runs while the app member is still being initialised; it needs nothing but
    // the server's addresses, so the server must have been started.
    static Platform platformFor(const DevServer &server) {
        Platform platform;
        platform.backendBaseAddress = server.backendUrl();
        platform.ipEchoServiceAddress = server.echoUrl();
        return platform;
    }
    // Declared before app, so the folder exists before the app is built and is removed only after
    // the app is destroyed.
    QTemporaryDir dir;
    App app;
};

} // namespace

class TestRegistrations : public QObject {
    Q_OBJECT

private:
    DevServer server_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(server_.start()); }
    void init() { server_.reset(); }

    void initRegistersEveryEntry() {
        QTemporaryDir dir;
        // A default Platform is enough here, since no request to the development server is needed
        // to look at the registrations.
        App app{Platform{}};
        QCoro::waitFor(app.init(dir.filePath(QStringLiteral("preferences.json"))));
        QVERIFY(app.services().isRegistered<DioClient>());
        QVERIFY(app.services().isRegistered<AuthRepo>());
        QVERIFY(app.services().isRegistered<ServerListRepo>());
        QVERIFY(app.services().isRegistered<PreferenceStore>());
        QVERIFY(app.services().isRegistered<QNetworkAccessManager>());
        QVERIFY(app.services().isRegistered<LoggingInterceptor>());
        QVERIFY(app.controllers().isRegistered<AuthController>());
        QVERIFY(app.controllers().isRegistered<ServerListController>());
        QVERIFY(app.controllers().isRegistered<IpController>());
        // One backend client, shared by both repositories and the session.
        QCOMPARE(app.services().get<DioClient>().get(), app.services().get<DioClient>().get());
        // Compares the raw pointers of two lookups: they match only if the registry keeps one
        // object instead of building another for each call.
        QCOMPARE(app.services().get<QNetworkAccessManager>().get(), app.services().get<QNetworkAccessManager>().get());
    }

    // "Logged in" is asked of AuthController, which keeps the client's
    // default Authorization header in step with the store.
    // The session token is read through AuthController, and every request
    // carries the token stored when it starts: after a sign-in the backend
    // sees the session, after a sign-out it does not.
    void everyRequestCarriesTheStoredToken() {
        InitializedApp fixture(server_);
        App &app = fixture.app;
        QCOMPARE(app.authToken(), QString());
        // Logs in at the server directly and puts the token into the store by hand, so
        // AuthController's own login has no part in what follows.
        const QString token = server_.login();
        QCoro::waitFor(app.stores().secrets->set(QString(), token));
        QCOMPARE(app.authToken(), token);
        // Reading it changes nothing.
        QCOMPARE(authorizationOf(*app.services().get<DioClient>()), QStringLiteral("Bearer "));
        // Returns once the reply has been handled, so the server's record is up to date when it is
        // read. The reply itself is dropped, as only the request's header matters.
        const auto askCatalogue = [&app] {
            QCoro::waitFor(toApiResponse(app.services().get<DioClient>()->post(QStringLiteral("/api/getlocationswg"))));
        };
        askCatalogue();
        // The default header held no token just before, so true here means that the token was
        // added for this request.
        QCOMPARE(server_.status()[QStringLiteral("lastAuthorization")][QStringLiteral("/api/getlocationswg")].toBool(), true);
        // The same client is used after the store is cleared; a token remembered from the earlier
        // request would keep the next check at true.
        QCoro::waitFor(app.stores().secrets->clear());
        askCatalogue();
        QCOMPARE(server_.status()[QStringLiteral("lastAuthorization")][QStringLiteral("/api/getlocationswg")].toBool(), false);
    }

    // A login through the registered controller reaches App's notification
    // bar and screen replacement, and the catalogue controller built after it
    // fetches at once.
    void loginThroughRegistry() {
        InitializedApp fixture(server_);
        App &app = fixture.app;
        // Both spies must be in place before the login, because the signals are emitted in the
        // course of it.
        QSignalSpy notifications(&app, &App::notificationRequested);
        QSignalSpy replacements(&app, &App::screenReplacementRequested);
        auto auth = app.controllers().find<AuthController>();
        // A second lookup gives the same controller, so the login below acts on the one that the
        // rest of the app would find.
        QCOMPARE(app.controllers().find<AuthController>(), auth);

        QCoro::waitFor(auth->login(DevServer::demoEmail(), DevServer::demoPassword()));

        QCOMPARE(notifications.size(), 1);
        // The first signal argument is the title and the second the message.
        QCOMPARE(notifications.at(0).at(0).toString(), QStringLiteral("Success"));
        QCOMPARE(notifications.at(0).at(1).toString(), QStringLiteral("Logged In Successfully"));
        QCOMPARE(replacements.size(), 1);
        QCOMPARE(replacements.at(0).at(0).value<ScreenTransition>(), ScreenTransition::SlideFromLeft);
        QVERIFY(!app.authToken().isEmpty());
        QCOMPARE(app.stores().preferences->getString(QStringLiteral("email")), DevServer::demoEmail());

        // Looked up only after the login: the controller is built by this call and fetches at once
        // only if a token is stored. Without one it stays idle, as
        // catalogueNotFetchedWhenLoggedOut() shows.
        auto catalogue = app.controllers().find<ServerListController>();
        // Holds before the event loop runs again, so the lookup itself must have started the
        // fetch.
        QVERIFY(catalogue->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!catalogue->isLoading(), 10000);
        QVERIFY(!catalogue->locations()->toArray().isEmpty());
        // One request in all: building the controller and starting it do not each fetch.
        QCOMPARE(server_.requestCount(QStringLiteral("/api/getlocationswg")), 1);
    }

    void catalogueNotFetchedWhenLoggedOut() {
        InitializedApp fixture(server_);
        auto catalogue = fixture.app.controllers().find<ServerListController>();
        QVERIFY(!catalogue->isLoading());
        // False means that no fetch was started, although the catalogue is missing.
        QVERIFY(!catalogue->refreshIfMissing());
        // Leaves time for a stray request to arrive, which the count of 0 would then expose.
        QTest::qWait(100);
        QCOMPARE(server_.requestCount(QStringLiteral("/api/getlocationswg")), 0);
    }

    void ipControllerFetchesOnFirstLookup() {
        InitializedApp fixture(server_);
        auto ip = fixture.app.controllers().find<IpController>();
        // Nothing but the lookup above asks for the address, so its arrival shows that finding the
        // controller starts the fetch.
        QTRY_COMPARE_WITH_TIMEOUT(ip->publicIp(), QStringLiteral("127.0.0.1"), 10000);
        QCOMPARE(server_.requestCount(QStringLiteral("echo:/")), 1);
        QCOMPARE(fixture.app.controllers().find<IpController>(), ip);
    }
};

// The tests need an event loop for network replies but no windows, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestRegistrations)
#include "test_registrations.moc"
