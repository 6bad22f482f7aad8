/*
 * Runs the controller's login over real HTTP against the development backend and checks what it
 * leaves behind. A test sets the backend's next answer with an override, awaits login() to its
 * end, then compares the signals sent, the two stores and the client's Authorization header. Each
 * test builds its own Session, so stored values do not carry over, while the backend is shared and
 * reset before each test function and row. The reply tables separate three outcomes: success, a
 * refusal the user is told about, and a malformed reply that passes without a notification.
 */
#include "support/net_helpers.h"
#include "controller/auth_controller.h"
#include "core/keys.h"
#include "data/auth_repo.h"
#include "data/dio_client.h"
#include "support/devserver.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::LogCapture;

using corvanta::test::closedPort;

namespace {

// The controller with its repository, client and two fresh stores.
struct Session {
    // The stores are handed on as raw pointers, to the repository and to the controller, so both
    // depend on this object keeping the stores alive.
    explicit Session(const QString &backendUrl)
        : preferences(PreferenceStore::open(dir.filePath(QStringLiteral("preferences.json")))),
          secrets(std::make_unique<ProtectedStore>(nullptr)),
          dioClient(std::make_shared<DioClient>(backendUrl)),
          authRepo(std::make_shared<AuthRepo>(dioClient.get(), Stores{preferences.get(), secrets.get()})),
          controller(authRepo, dioClient, Stores{preferences.get(), secrets.get()}) {}

    // The order of the members matters. They are initialised from top to bottom, so the folder
    // exists before the preference file is opened in it, and destroyed from bottom to top, so the
    // controller goes before the stores it points to and the folder goes last.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<ProtectedStore> secrets;
    // Shared, as is the repository, so that a test can make a second controller on the same
    // objects and destroy it on its own.
    std::shared_ptr<DioClient> dioClient;
    std::shared_ptr<AuthRepo> authRepo;
    AuthController controller;
};

// Gives the first header with exactly this spelling, or a null string when there is none. A client
// without a token is expected to give "Bearer " with nothing after it, which tells the two cases
// apart.
QString authorizationOf(const DioClient &client) {
    for (const auto &[name, value] : client.defaultHeaders())
        if (name == QLatin1String("Authorization"))
            return value;
    return {};
}

} // namespace

// Needs the event loop running during each login, as the backend, the client and the coroutines
// all make progress through it.
class TestAuthController : public QObject {
    Q_OBJECT

private:
    DevServer server_;

private Q_SLOTS:
    // When this check fails, Qt Test skips the test functions, so none of them runs against a
    // backend that did not start.
    void initTestCase() { QVERIFY(server_.start()); }
    // Drops the overrides and request counts of the test or row before; controllerGoneBeforeReply
    // relies on a count that starts at zero.
    void init() { server_.reset(); }

    // Every reply with status 200: what is shown, stored and whether the
    // screen is replaced.
    void loginReply_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");   // notification title, "" for none
        QTest::addColumn<QString>("token");   // stored token, "" for none
        // username, email, phone, plan; a null text where nothing is written
        QTest::addColumn<QStringList>("profile");
        QTest::addColumn<bool>("replaced");

        const QByteArray text = "text/plain";
        // The reply's password differs from the one loginReply() types, so the test can tell which
        // of the two was stored.
        QTest::newRow("success") << text
            << QByteArray(R"([{"token":"tok-1","success":"1","username":"alice","password":"pw-1","email":"a@example.com","phone":"0123","plan":"Pro"}])")
            << "Success" << "tok-1" << QStringList{"alice", "a@example.com", "0123", "Pro"} << true;
        // An empty or missing token, or a `success` other than "1", is a refusal: the user sees
        // "Failed!" and nothing is stored.
        QTest::newRow("empty token") << text << QByteArray(R"([{"token":"","success":"1","username":"alice"}])")
            << "Failed!" << "" << QStringList() << false;
        QTest::newRow("missing token") << text << QByteArray(R"([{"success":"1"}])") << "Failed!" << "" << QStringList() << false;
        QTest::newRow("success 0") << text << QByteArray(R"([{"token":"tok-2","success":"0"}])")
            << "Failed!" << "" << QStringList() << false;
        QTest::newRow("missing success") << text << QByteArray(R"([{"token":"tok-2"}])") << "Failed!" << "" << QStringList() << false;
        // A value of the wrong JSON type is not a refusal but a malformed reply: the number 1 is
        // not taken for the text "1", and no notification appears.
        QTest::newRow("success as number") << text << QByteArray(R"([{"token":"tok-3","success":1}])")
            << "" << "" << QStringList() << false;
        QTest::newRow("token as number") << text << QByteArray(R"([{"token":7,"success":"1"}])") << "" << "" << QStringList() << false;
        // From here the body as a whole does not have the expected shape, a list whose first
        // element is an object. These rows end as quietly as a wrong type does.
        QTest::newRow("not JSON") << text << QByteArray("<html>sorry</html>") << "" << "" << QStringList() << false;
        QTest::newRow("empty body") << text << QByteArray() << "" << "" << QStringList() << false;
        QTest::newRow("empty list") << text << QByteArray("[]") << "" << "" << QStringList() << false;
        QTest::newRow("object, not a list") << text << QByteArray(R"({"token":"tok-4","success":"1"})")
            << "" << "" << QStringList() << false;
        QTest::newRow("first element not an object") << text << QByteArray(R"(["tok-5"])") << "" << "" << QStringList() << false;
        // The body would succeed as text/plain; the content type alone makes the difference, and
        // nothing is shown or stored.
        QTest::newRow("labelled as JSON") << QByteArray("application/json")
            << QByteArray(R"([{"token":"tok-6","success":"1","username":"alice","password":"pw","email":"a@example.com"}])")
            << "" << "" << QStringList() << false;
        // A phone of blanks only is stored as an empty text, while the next row keeps " 555 " with
        // its blanks: the value is tested for content but not trimmed.
        QTest::newRow("phone of three blanks") << text
            << QByteArray(R"([{"token":"tok-7","success":"1","username":"bob","password":"pw","email":"b@example.com","phone":"   ","plan":"Basic"}])")
            << "Success" << "tok-7" << QStringList{"bob", "b@example.com", "", "Basic"} << true;
        QTest::newRow("phone with blanks around digits") << text
            << QByteArray(R"([{"token":"tok-8","success":"1","username":"bob","password":"pw","email":"b@example.com","phone":" 555 ","plan":null}])")
            << "Success" << "tok-8" << QStringList{"bob", "b@example.com", " 555 ", ""} << true;
        // Missing fields are still written, as empty texts. The expected "" therefore means that
        // the key exists, unlike a null text.
        QTest::newRow("missing plan and phone") << text
            << QByteArray(R"([{"token":"tok-9","success":"1","username":"bob","password":"pw","email":"b@example.com"}])")
            << "Success" << "tok-9" << QStringList{"bob", "b@example.com", "", ""} << true;
        // The token is stored and success announced before the user name is read. Its wrong type
        // then ends the login, so no profile value or password is written and the screen stays.
        QTest::newRow("username as number") << text
            << QByteArray(R"([{"token":"tok-10","success":"1","username":42,"password":"pw","email":"b@example.com"}])")
            << "Success" << "tok-10" << QStringList() << false;
        // A token goes into every later request's Authorization header:
        // anything but visible ASCII makes it count as no token.
        const QByteArray profile = R"(,"success":"1","username":"eve","password":"pw","email":"e@example.com"}])";
        // In the raw literal \r\n stays an escape, and the JSON parser turns it into a real CR and
        // LF. The check therefore has to look at the decoded token, not at the bytes of the reply.
        QTest::newRow("token with CR LF and a header") << text << QByteArray(R"([{"token":"tok\r\nX-Injected: 1")" + profile)
            << "Failed!" << "" << QStringList() << false;
        QTest::newRow("token with LF") << text << QByteArray(R"([{"token":"tok\nmore")" + profile)
            << "Failed!" << "" << QStringList() << false;
        QTest::newRow("token with NUL") << text << QByteArray(R"([{"token":"tok\u0000x")" + profile)
            << "Failed!" << "" << QStringList() << false;
        QTest::newRow("token with DEL") << text << QByteArray(R"([{"token":"tok\u007f")" + profile)
            << "Failed!" << "" << QStringList() << false;
        QTest::newRow("token with a blank") << text << QByteArray(R"([{"token":"tok en")" + profile)
            << "Failed!" << "" << QStringList() << false;
        QTest::newRow("token with a non-ASCII letter") << text << QByteArray(R"([{"token":"tök")" + profile)
            << "Failed!" << "" << QStringList() << false;
        // The counterpart to the refused tokens: all 94 characters from 0x21 to 0x7e in one token.
        // JSON needs a backslash before the quote and the backslash, so the reply spells the token
        // with 96 characters.
        QByteArray everyVisible;     // as the reply writes it, in JSON
        QString everyVisibleToken;   // as it is meant
        // The upper bound is also what ends the loop cleanly: 0x7f is the largest value of a
        // signed char, so the counter reaches it without overflowing.
        for (char c = 0x21; c < 0x7f; ++c) {
            const bool escaped = c == 0x22 || c == 0x5c; // a quote or a backslash
            everyVisible += escaped ? QByteArray(1, 0x5c) + c : QByteArray(1, c);
            everyVisibleToken += QLatin1Char(c);
        }
        QTest::newRow("token of every visible ASCII character") << text
            << QByteArray("[{\"token\":\"" + everyVisible + "\"" + profile)
            << "Success" << everyVisibleToken << QStringList{"eve", "e@example.com", "", ""} << true;
        // Shows the order of the writes: user name and email are already stored when the phone's
        // wrong type ends the login, so phone and plan stay unwritten and the screen is not
        // replaced.
        QTest::newRow("phone as number") << text
            << QByteArray(R"([{"token":"tok-11","success":"1","username":"carol","password":"pw","email":"c@example.com","phone":555}])")
            << "Success" << "tok-11" << QStringList{"carol", "c@example.com", QString(), QString()} << false;
    }

    void loginReply() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, token);
        QFETCH(QStringList, profile);
        QFETCH(bool, replaced);

        Session session(server_.backendUrl());
        QSignalSpy changed(&session.controller, &Controller::changed);
        QSignalSpy notifications(&session.controller, &AuthController::notificationRequested);
        QSignalSpy replacements(&session.controller, &AuthController::screenReplacementRequested);
        // Filled at the moment of each signal. Reading isLoading() after the login would show only
        // the final value.
        QList<bool> loadingSeen;
        connect(&session.controller, &Controller::changed, this,
                [&] { loadingSeen << session.controller.isLoading(); });
        // Has to be set before login() is called, as it decides the answer to that request.
        server_.override(QStringLiteral("/api/login"), 200, QString::fromLatin1(contentType), body);

        QCoro::waitFor(session.controller.login(QStringLiteral("a@example.com"), QStringLiteral("typed password")));

        // One change to loading and one back, in every row: the flag must not stay set after a
        // malformed reply.
        QCOMPARE(loadingSeen, (QList<bool>{true, false}));
        if (title.isEmpty()) {
            QCOMPARE(notifications.size(), 0);
        } else {
            QCOMPARE(notifications.size(), 1);
            QCOMPARE(notifications.at(0).at(0).toString(), title);
            // "Success" and "Failed!" each have one fixed message, so the title is enough to
            // choose the expected text.
            QCOMPARE(notifications.at(0).at(1).toString(),
                     title == QLatin1String("Success") ? QStringLiteral("Logged In Successfully")
                                                       : QStringLiteral("Something Went Wrong! Invalid Credentials"));
        }
        // Read once from the store and once through the controller. A missing token becomes a null
        // text, which compares equal to the "" in the table.
        QCOMPARE(session.secrets->get(QString()).value_or(QString()), token);
        QCOMPARE(session.controller.getAuthToken(), token);
        // An empty list in the table is short for four null texts, that is, for no profile key
        // written at all.
        if (profile.isEmpty())
            profile = QStringList{QString(), QString(), QString(), QString()};
        // The same order as the entries of the `profile` column, since the loop pairs them by
        // index.
        const QStringList names{QStringLiteral("username"), QStringLiteral("email"), QStringLiteral("phone"), QStringLiteral("plan")};
        for (int i = 0; i < names.size(); ++i) {
            // isNull() and not isEmpty(): "" in the table is an empty text that must have been
            // written, and only a null one says that the key must be absent.
            if (profile.at(i).isNull())
                QVERIFY2(!session.preferences->containsKey(names.at(i)), qPrintable(names.at(i)));
            else
                QCOMPARE(session.preferences->getString(names.at(i)), profile.at(i));
        }
        // The reply's password, written after the user name, only into the protected store.
        QCOMPARE(session.secrets->get(QStringLiteral("password")).has_value(), !profile.at(0).isNull());
        // What is kept is the password from the reply, never the one that was typed. The
        // preferences, checked next, must hold neither.
        QVERIFY(session.secrets->get(QStringLiteral("password")) != QStringLiteral("typed password"));
        QVERIFY(!session.preferences->containsKey(QStringLiteral("password")));
        QCOMPARE(replacements.size(), replaced ? 1 : 0);
        if (replaced)
            QCOMPARE(replacements.at(0).at(0).value<ScreenTransition>(), ScreenTransition::SlideFromLeft);
    }

    // No usable reply: nothing stored, the flag cleared, and the user told
    // why the backend could not be reached; a refusal that carries the
    // login's own answer is a word on the credentials.
    void noReply_data() {
        QTest::addColumn<QString>("backend"); // "closed", "nowhere", or the development backend
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("neverAnswer");
        QTest::addColumn<QString>("title"); // "" for none
        QTest::addColumn<QString>("message");
        // A reply that would sign the user in if it came with status 200. The rows that use it
        // show that the status or the missing answer decides, not the body.
        const QByteArray answer = R"([{"token":"tok-x","success":"1"}])";
        const QString unreachable = QStringLiteral("Cannot reach Corvanta");
        // For a 401 the body chooses the message: the login's own list means wrong credentials,
        // while the next row's "no" counts as a fault of the server.
        QTest::newRow("401 with the login's answer") << "" << 401 << QByteArray(R"([{"success":"0"}])") << false
            << "Failed!" << "Something Went Wrong! Invalid Credentials";
        QTest::newRow("401 without it") << "" << 401 << QByteArray("no") << false
            << unreachable << "The server answered with an error (401).";
        QTest::newRow("500") << "" << 500 << answer << false << unreachable << "The server answered with an error (500).";
        // Neither a success nor an error: with 201 the valid answer is not used, and the user is
        // told nothing.
        QTest::newRow("201") << "" << 201 << answer << false << "" << "";
        QTest::newRow("time-out") << "" << 200 << answer << true << unreachable << "The server did not answer in time.";
        // Status 0 marks the rows that do not use the development backend, so noReply() sets no
        // override for them.
        QTest::newRow("refused") << "closed" << 0 << QByteArray() << false << unreachable << "The server refused the connection.";
        // Names under .invalid are reserved and do not resolve, so the request fails before a
        // connection is tried.
        QTest::newRow("no network") << "nowhere" << 0 << QByteArray() << false << unreachable << "No network connection.";
    }

    void noReply() {
        QFETCH(QString, backend);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, neverAnswer);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const QString url = backend == QLatin1String("closed")    ? QStringLiteral("http://127.0.0.1:%1").arg(closedPort())
                            : backend == QLatin1String("nowhere") ? QStringLiteral("http://no-such-host.invalid")
                                                                  : server_.backendUrl();
        Session session(url);
        // Short limits, so that the row without an answer ends quickly. They have to be set before
        // the login starts.
        session.dioClient->setTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(500));
        if (status != 0)
            server_.override(QStringLiteral("/api/login"), status, QStringLiteral("text/plain"), body, 1, neverAnswer);
        QSignalSpy changed(&session.controller, &Controller::changed);
        QSignalSpy notifications(&session.controller, &AuthController::notificationRequested);
        QSignalSpy replacements(&session.controller, &AuthController::screenReplacementRequested);
        // Starts before the login, so that the lines about the failed request are among those
        // searched for the password below.
        LogCapture log;
        // Qt's own complaint about how a failed request's address was taken apart.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QUrl")));

        QCoro::waitFor(session.controller.login(DevServer::demoEmail(), DevServer::demoPassword()));

        // The flag goes on and off once each, also when the request fails, and the check after it
        // makes sure that it ended off.
        QCOMPARE(changed.size(), 2);
        QVERIFY(!session.controller.isLoading());
        if (title.isEmpty()) {
            QCOMPARE(notifications.size(), 0);
        } else {
            QCOMPARE(notifications.size(), 1);
            QCOMPARE(notifications.at(0).at(0).toString(), title);
            QCOMPARE(notifications.at(0).at(1).toString(), message);
        }
        QCOMPARE(replacements.size(), 0);
        // Checked in every row, as some of the bodies do contain a token that must not be taken.
        QCOMPARE(session.controller.getAuthToken(), QString());
        // A failed request's log lines never quote the password.
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(DevServer::demoPassword()), qPrintable(line));
    }

    // A real login: the token is stored, logged only masked, and carried by
    // the client's default header from then on.
    void realLoginStoresTokenMasked() {
        Session session(server_.backendUrl());
        LogCapture log;
        QCOMPARE(session.controller.getAuthToken(), QString());
        // The header exists from the start, with an empty token after "Bearer "; the login below
        // has to replace it.
        QCOMPARE(authorizationOf(*session.dioClient), QStringLiteral("Bearer "));

        QCoro::waitFor(session.controller.login(DevServer::demoEmail(), DevServer::demoPassword()));

        // The backend makes up this token, so the test learns it from the controller and then
        // looks for that same value in the header and the log.
        const QString token = session.controller.getAuthToken();
        QVERIFY(!token.isEmpty());
        QCOMPARE(authorizationOf(*session.dioClient), QStringLiteral("Bearer ") + token);
        // The token's log line is found by the heading printed just before it. When the heading is
        // missing, indexOf gives -1 and the whole log is shown as the reason.
        const qsizetype stored = log.lines().indexOf(QStringLiteral("========>Token Stored<======="));
        QVERIFY2(stored >= 0, qPrintable(log.lines().join(QLatin1Char('\n'))));
        // Guards the access to the line after the heading, which would be out of range if the
        // heading came last.
        QVERIFY(stored + 1 < log.lines().size());
        QCOMPARE(log.lines().at(stored + 1), QString::fromLatin1(log::kMask));
        // Goes through the whole log and not just the masked line, because the token could also be
        // written by a request or a header.
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(token), qPrintable(line));
        QCOMPARE(session.preferences->getString(QStringLiteral("email")), DevServer::demoEmail());
    }

    // A controller that goes away while the login runs: the reply touches
    // nothing of it.
    void controllerGoneBeforeReply() {
        // A valid reply with a token and a user name: if the login carried on without its
        // controller, there would be something to store and to announce.
        server_.override(QStringLiteral("/api/login"), 200, QStringLiteral("text/plain"),
                         R"([{"token":"tok-late","success":"1","username":"u","password":"p","email":"e"}])", 1, false, 300);
        Session session(server_.backendUrl());
        // A second controller on the session's repository, client and stores. These outlive it, so
        // the test removes the controller alone.
        auto controller = std::make_unique<AuthController>(session.authRepo, session.dioClient,
                                                           Stores{session.preferences.get(), session.secrets.get()});
        QSignalSpy notifications(controller.get(), &AuthController::notificationRequested);
        auto login = controller->login(DevServer::demoEmail(), DevServer::demoPassword());
        // Waits until the backend has counted the request. Destroying the controller earlier could
        // end the test before a login was really under way.
        QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/api/login")), 1, 5000);
        controller.reset();
        // The task outlives the controller and still has to run to its end. That it returns at all
        // shows that the coroutine does not hang once its controller is gone.
        QCoro::waitFor(std::move(login));
        // The spy may be read after the controller is destroyed; it keeps what it recorded until
        // then.
        QCOMPARE(notifications.size(), 0);
        QVERIFY(!session.preferences->containsKey(QStringLiteral("username")));
    }

    // getAuthToken reads the store's current value each time and keeps the
    // default header in step, also when the token is gone (logout).
    void getAuthTokenFollowsStore() {
        // The token is written straight into the store, past the controller, so a copy kept inside
        // the controller would show as an outdated value.
        Session session(server_.backendUrl());
        QCoro::waitFor(session.secrets->set(QString(), QStringLiteral("stored-token")));
        QCOMPARE(session.controller.getAuthToken(), QStringLiteral("stored-token"));
        // A getter: the backend client's header is not its business.
        QCOMPARE(authorizationOf(*session.dioClient), QStringLiteral("Bearer "));
        // Empties the store behind the controller's back. The next call must give an empty text
        // and not the token it returned before.
        QCoro::waitFor(session.secrets->clear());
        QCOMPARE(session.controller.getAuthToken(), QString());
    }
};

// Gives the tests a QCoreApplication, whose event loop the network and QCoro::waitFor need,
// without asking for a display.
QTEST_GUILESS_MAIN(TestAuthController)
#include "test_auth_controller.moc"
