// The connection's changes told through the desktop's notification server:
// the texts, each replacing the previous one, none while the window is
// active or with the setting off, and nothing but one log line without a
// server. The server is the test's own, on a session bus of the test's own
// (dbus-run-session), and records every Notify call.
#include "app/desktop.h"
#include "controller/connection_notifications.h"
#include "controller/notifications_setting.h"
#include "core/keys.h"
#include "core/preference_store.h"
#include "platform/linux/freedesktop_notifications.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using corvanta::test::LogCapture;

namespace {

// Names a bus connection separate from the client's sessionBus(), so that the two sides talk
// through the bus as two programs would. The same name closes it at the end.
const QString kServerConnection = QStringLiteral("notification-server");

// The desktop's side: records what it is asked to show and answers with the
// message's id, keeping the id of a message it replaces.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Filled by position in Notify(), so the fields must keep the order of its parameters, with
    // the answered id last.
    struct Call {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        uint id = 0; // what the server answered
    };
    QList<Call> calls;

    // "summary" or "summary | body", one per call.
    QStringList texts() const {
        // A call without a body gives the summary alone: "Disconnected", but "Connection lost |
        // Reconnecting…".
        QStringList out;
        for (const Call &call : calls)
            out << (call.body.isEmpty() ? call.summary : call.summary + QStringLiteral(" | ") + call.body);
        return out;
    }

public Q_SLOTS:
    // Exported on the bus by name and parameter types, which together form the D-Bus signature
    // callers must match. Changing a type here would make the client's call fail to find the
    // method.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int expireTimeout) {
        // A replacement keeps its id, anything else takes the next one: a first message with
        // replacesId 0 gets 41, a second replacing 41 is answered with 41 again.
        const uint id = replacesId != 0 ? replacesId : nextId_++;
        calls << Call{appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, id};
        return id;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    // Must not start at 0, which in replacesId means that nothing is replaced. It is not reset
    // between tests, so they compare with the id answered and not with a fixed number.
    uint nextId_ = 41;
};

// The block is kept apart from the state because traffic can be held in more than one of them,
// such as Reconnecting and Blocked.
struct Step {
    ConnectionState state;
    bool blocked;
};

// "Connected", "Reconnecting blocked", ...
QList<Step> parseSteps(const QStringList &texts) {
    QList<Step> steps;
    // Looks the names up in the enum's own meta-object, so the data rows use the enumerators'
    // exact spelling.
    const QMetaEnum states = QMetaEnum::fromType<ConnectionState>();
    for (const QString &text : texts) {
        const QStringList words = text.split(QLatin1Char(' '));
        bool ok = false;
        // Only the first word is the state; "Reconnecting blocked" gives Reconnecting with the
        // block set.
        const int value = states.keyToValue(words.at(0).toLatin1().constData(), &ok);
        // Ends the program, so that a misspelt row cannot pass as some other state.
        if (!ok)
            qFatal("unknown state %s", qPrintable(text));
        steps << Step{ConnectionState(value), words.contains(QStringLiteral("blocked"))};
    }
    return steps;
}

} // namespace

// Plays both ends of the notification service. The server object and its bus connection last for
// the whole run, while init() makes a new client for each test and row. A test feeds connection
// changes to notifications_, which sends through desktop_ over the bus, and then reads what
// server_ recorded.
class TestConnectionNotifications : public QObject {
    Q_OBJECT

private:
    bool startServer();
    void stopServer();
    // The client's side, afresh: what the wiring at start-up makes.
    void makeClient(ConnectionState initial = ConnectionState::Disconnected);
    // One change of the connection, in Zürich, once the message before it
    // has gone out.
    void change(ConnectionState state, bool blocked = false);
    // Until nothing is on its way to the server.
    bool settled() { return QTest::qWaitFor([this] { return !desktop_->isSending(); }, 5000); }

    // An unconnected placeholder, since the type has no default constructor; initTestCase()
    // assigns the real connection.
    QDBusConnection serverBus_ = QDBusConnection(QString());
    NotificationServer server_;
    std::unique_ptr<FreedesktopNotifications> desktop_;
    // Declared after desktop_, on which it is built, so that it is destroyed first.
    std::unique_ptr<ConnectionNotifications> notifications_;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void textsFollowTheConnection_data();
    void textsFollowTheConnection();
    void eachReplacesThePrevious();
    void noneWhileTheWindowIsActive();
    void noneWithTheSwitchOff();
    void noServerOnTheBus();
};

// Only claims the service name. The object stays registered throughout, so stopping and starting
// the server is a matter of giving up the name and taking it again.
bool TestConnectionNotifications::startServer() {
    return serverBus_.registerService(FreedesktopNotifications::kService);
}

void TestConnectionNotifications::stopServer() {
    serverBus_.unregisterService(FreedesktopNotifications::kService);
}

void TestConnectionNotifications::makeClient(ConnectionState initial) {
    // The old notifier is built on the old desktop_, so it has to go before that is replaced.
    notifications_.reset();
    // A new client has shown nothing yet, so its first message replaces none.
    desktop_ = std::make_unique<FreedesktopNotifications>(
        QDBusConnection::sessionBus(),
        FreedesktopNotifications::Identity{desktop::kDisplayName, desktop::kDesktopId, desktop::kDesktopId});
    notifications_ = std::make_unique<ConnectionNotifications>(*desktop_, initial);
}

void TestConnectionNotifications::change(ConnectionState state, bool blocked) {
    // Waits for the message before, as a change made while one is under way may be overtaken by a
    // newer one. A failure here ends only this helper; the calling test is marked as failed but
    // runs on.
    QVERIFY(settled());
    notifications_->stateChanged(state, QStringLiteral("Zürich"), QStringLiteral("Switzerland"), blocked);
    // On return the server has been called and has answered, so callers can read its record
    // straight away.
    QVERIFY(settled());
}

void TestConnectionNotifications::initTestCase() {
    // A session bus of the test's own, never the desktop's.
    QVERIFY(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    // Opens a connection of its own instead of sharing the one sessionBus() returns.
    serverBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kServerConnection);
    QVERIFY(serverBus_.isConnected());
    // Registered before the name is claimed, so that the object is there as soon as the service
    // can be reached. Exporting the slots is what makes Notify callable.
    QVERIFY(serverBus_.registerObject(FreedesktopNotifications::kPath, &server_, QDBusConnection::ExportAllSlots));
    QVERIFY(startServer());
}

void TestConnectionNotifications::init() {
    server_.calls.clear();
    makeClient();
}

void TestConnectionNotifications::cleanupTestCase() {
    // Undone from the client inwards: notifier, sender, service name, object and finally the
    // connection.
    notifications_.reset();
    desktop_.reset();
    stopServer();
    serverBus_.unregisterObject(FreedesktopNotifications::kPath);
    QDBusConnection::disconnectFromBus(kServerConnection);
}

void TestConnectionNotifications::textsFollowTheConnection_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    const QString connected = QStringLiteral("Connected to Zürich, Switzerland");
    const QString lost = QStringLiteral("Connection lost | Reconnecting…");
    const QString lostBlocked = QStringLiteral("Connection lost — traffic is blocked | Reconnecting…");
    const QString blocked = QStringLiteral("Connection lost — traffic is blocked");
    // Connecting by itself is not told, only its outcome.
    QTest::newRow("connect") << QStringList{"Connecting", "Connected"} << QStringList{connected};
    QTest::newRow("disconnect") << QStringList{"Connected", "Disconnecting", "Disconnected"}
                                << QStringList{connected, "Disconnected"};
    // No connection was up, so there is no loss and no end to tell.
    QTest::newRow("a connect that fails") << QStringList{"Connecting", "Disconnected"} << QStringList{};
    // The second Reconnecting and the Connecting after it add nothing: one loss gives one message,
    // however many attempts follow.
    QTest::newRow("lost, attempts, back") << QStringList{"Connected", "Reconnecting", "Reconnecting", "Connecting", "Connected"}
                                          << QStringList{connected, lost, connected};
    QTest::newRow("lost, given up") << QStringList{"Connected", "Reconnecting", "Disconnected"}
                                    << QStringList{connected, lost, "Disconnected"};
    // The same loss is told twice, as the text changes when the attempts end: the "Reconnecting…"
    // body is dropped.
    QTest::newRow("lost with the kill switch") << QStringList{"Connected", "Reconnecting blocked", "Blocked blocked"}
                                               << QStringList{connected, lostBlocked, blocked};
    QTest::newRow("blocked, then disconnected") << QStringList{"Connected", "Blocked blocked", "Disconnecting", "Disconnected"}
                                                << QStringList{connected, blocked, "Disconnected"};
    // Coming from Blocked, the loss has been told already, so "Reconnecting…" is the summary
    // itself and not a body.
    QTest::newRow("reconnecting from blocked")
        << QStringList{"Blocked blocked", "Reconnecting blocked", "Reconnecting blocked", "Connected"}
        << QStringList{blocked, "Reconnecting…", connected};
    QTest::newRow("the same state again") << QStringList{"Connected", "Connected"} << QStringList{connected};
}

void TestConnectionNotifications::textsFollowTheConnection() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    for (const Step &step : parseSteps(steps))
        change(step.state, step.blocked);
    QCOMPARE(server_.texts(), expected);
}

void TestConnectionNotifications::eachReplacesThePrevious() {
    change(ConnectionState::Connected);
    change(ConnectionState::Reconnecting);
    QCOMPARE(server_.calls.size(), 2);
    // A reference into the server's list, to be used only while no further call is recorded.
    const NotificationServer::Call &first = server_.calls.at(0);
    QCOMPARE(first.appName, QStringLiteral("Corvanta VPN"));
    QCOMPARE(first.appIcon, QStringLiteral("com.corvanta.corvantavpn"));
    // Compared as a whole map, so any additional hint would fail as well.
    QCOMPARE(first.hints, (QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("com.corvanta.corvantavpn")}}));
    QCOMPARE(first.actions, QStringList());
    // In the notification protocol -1 leaves the display time to the server.
    QCOMPARE(first.expireTimeout, -1);
    QCOMPARE(first.replacesId, 0u);
    QCOMPARE(server_.calls.at(1).replacesId, first.id);
    const uint shownId = first.id; // the list grows below

    // Changes faster than the server answers: the newest waiting one goes
    // out after the answer, still in place of the message shown.
    notifications_->stateChanged(ConnectionState::Connected, QStringLiteral("Genève"), QStringLiteral("Switzerland"), false);
    // The Connected message sent just before has not been answered, since no event loop has run in
    // between. This change waits, and the Blocked one below takes its place.
    notifications_->stateChanged(ConnectionState::Reconnecting, QString(), QString(), true);
    notifications_->stateChanged(ConnectionState::Blocked, QString(), QString(), true);
    QVERIFY(settled());
    // Three changes, two messages: the blocked Reconnecting was overtaken and never reached the
    // server.
    QCOMPARE(server_.texts().mid(2), (QStringList{"Connected to Genève, Switzerland", "Connection lost — traffic is blocked"}));
    for (const NotificationServer::Call &call : std::as_const(server_.calls).mid(1))
        QCOMPARE(call.replacesId, shownId);
}

void TestConnectionNotifications::noneWhileTheWindowIsActive() {
    notifications_->setWindowActive(true);
    change(ConnectionState::Connected);
    change(ConnectionState::Reconnecting);
    // Nothing was being sent, so change() returned at once; the wait gives a stray message time to
    // arrive.
    QTest::qWait(100);
    QCOMPARE(server_.calls.size(), 0);
    // Away again: the next change is told as it follows the last one.
    notifications_->setWindowActive(false);
    // The text is that of a loss with the traffic held, which fits the Reconnecting state reached
    // while the window was active.
    change(ConnectionState::Blocked, true);
    QCOMPARE(server_.texts(), QStringList{"Connection lost — traffic is blocked"});
}

void TestConnectionNotifications::noneWithTheSwitchOff() {
    QTemporaryDir dir;
    auto preferences = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.json")));
    NotificationsSetting setting(*preferences);
    // On when nothing is stored.
    QVERIFY(setting.isOn());
    // The client is the context object, so the connection ends with it. The lambda refers to the
    // setting, which is itself the sender and so exists whenever the signal is emitted.
    connect(&setting, &NotificationsSetting::changed, notifications_.get(),
            [&] { notifications_->setEnabled(setting.isOn()); });
    QSignalSpy changed(&setting, &NotificationsSetting::changed);
    setting.setOn(false);
    QCOMPARE(changed.size(), 1);
    // The choice is in the store as soon as setOn() returns, in the form "yes" or "no".
    QCOMPARE(preferences->getString(keys::notifications), std::optional<QString>(QStringLiteral("no")));
    change(ConnectionState::Connected);
    change(ConnectionState::Disconnected);
    QTest::qWait(100);
    QCOMPARE(server_.calls.size(), 0);

    setting.setOn(true);
    QCOMPARE(preferences->getString(keys::notifications), std::optional<QString>(QStringLiteral("yes")));
    // The silent changes ended in Disconnected, so this is a new connection and is told; none of
    // the silent ones is sent afterwards.
    change(ConnectionState::Connected);
    QCOMPARE(server_.texts(), QStringList{"Connected to Zürich, Switzerland"});
    // Emptied (a logout): on again, which a fresh read announces.
    setting.setOn(false);
    // Empties the store underneath the setting, which takes up the default again only when read()
    // is called.
    QCoro::waitFor(preferences->clear());
    setting.read();
    QVERIFY(setting.isOn());
    // Off, on, off and the fresh read make four.
    QCOMPARE(changed.size(), 4);
}

void TestConnectionNotifications::noServerOnTheBus() {
    // The bus and the object remain; with no owner for the name, the bus itself answers the
    // client's call with ServiceUnknown.
    stopServer();
    LogCapture log;
    change(ConnectionState::Connected);
    change(ConnectionState::Reconnecting);
    change(ConnectionState::Disconnected);
    QCOMPARE(server_.calls.size(), 0);
    const QStringList lines = log.startingWith(QStringLiteral("Desktop notifications are not shown: "));
    // Three changes failed to be shown, but only one line is logged.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.constFirst().startsWith(
                 QStringLiteral("Desktop notifications are not shown: org.freedesktop.DBus.Error.ServiceUnknown: ")),
             qPrintable(lines.constFirst()));
    // Counts every captured line, so a warning with a different wording would fail too.
    QCOMPARE(log.lines().size(), 1);

    // A server that comes later shows the next change, as a new message.
    QVERIFY(startServer());
    // The client made before the server went away is still in use. Its failed calls brought back
    // no id, so this message has nothing to replace.
    change(ConnectionState::Connected);
    QCOMPARE(server_.texts(), QStringList{"Connected to Zürich, Switzerland"});
    QCOMPARE(server_.calls.constFirst().replacesId, 0u);
}

// Provides a QCoreApplication without a GUI, whose event loop the bus calls and the waits rely on.
QTEST_GUILESS_MAIN(TestConnectionNotifications)
#include "test_connection_notifications.moc"
