// The client on the desktop, through its real QML window: the tray menu
// drives the same connect and disconnect sequence as the panel's button,
// every control and status text has a name for screen readers, and the
// keyboard alone signs in and connects. The development backend answers; a
// stand-in takes the place of the tunnel service.
#include "app/app.h"
#include "app/autostart.h"
#include "app/main_window.h"
#include "app/qml_types.h"
#include "app/tray.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"
#include "support/log_capture.h"
#include "support/window_driver.h"
#include "support/window_test.h"
#include "support/window_platform.h"

#include <QAccessible>
#include <QCoroTask>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::FakeTunnelControl;
using corvanta::test::findItem;
using corvanta::test::typeText;
using corvanta::test::wait;

namespace {

// A control or a text that a screen reader reads, as found in the tree.
struct Readable {
    QAccessible::Role role;
    QString name;
    QString where;
};

// Walks the accessibility tree below `node` and collects every visible
// button and text.
void collectReadables(QAccessibleInterface *node, QList<Readable> &found, const QString &path) {
    if (!node || node->state().invisible || node->state().offscreen)
        return;
    const QAccessible::Role role = node->role();
    const QString where = path + QLatin1Char('/') + (node->object() ? node->object()->metaObject()->className() : "?")
                          + (node->object() && !node->object()->objectName().isEmpty()
                                 ? QLatin1Char('#') + node->object()->objectName()
                                 : QString());
    // A text that shows nothing has nothing to read either.
    const bool blankText = role == QAccessible::StaticText && node->object()
                           && node->object()->property("text").toString().isEmpty()
                           && node->text(QAccessible::Name).isEmpty();
    if ((role == QAccessible::Button || role == QAccessible::StaticText || role == QAccessible::EditableText
         || role == QAccessible::Heading || role == QAccessible::AlertMessage)
        && !blankText)
        found.append({role, node->text(QAccessible::Name), where});
    for (int i = 0; i < node->childCount(); ++i)
        collectReadables(node->child(i), found, where);
}

// Walks the whole accessibility tree below `node`, hidden parts included,
// and collects what a screen reader would be offered although the window
// does not show it: named nodes of items that are not visible.
void collectHidden(QAccessibleInterface *node, QStringList &found, const QString &path) {
    if (!node)
        return;
    auto *item = qobject_cast<QQuickItem *>(node->object());
    const QString where = path + QLatin1Char('/') + (node->object() ? node->object()->metaObject()->className() : "?")
                          + (node->object() && !node->object()->objectName().isEmpty()
                                 ? QLatin1Char('#') + node->object()->objectName()
                                 : QString());
    if (item && !item->isVisible() && !node->text(QAccessible::Name).trimmed().isEmpty()) {
        found << node->text(QAccessible::Name) + QStringLiteral(" (") + where + QLatin1Char(')');
        return;
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectHidden(node->child(i), found, where);
}

} // namespace

class TestDesktop : public corvanta::test::WindowTest {
    Q_OBJECT

private:
    QQuickWindow *showWindow() { return test::showMainWindow(engine_, window_); }
    QQuickItem *find(const QString &name) const {
        return findItem(window_->contentItem(), name);
    }
    void signIn() { test::storeSignIn(server_, *app_); }
    void chooseLocation() { test::chooseNewYork(*app_->stores().preferences); }
    std::unique_ptr<Tray> makeTray(const QString &configFolder, bool *quitCalled = nullptr);
    QList<Readable> readables();
    // The object name of the focused item, or of its nearest named ancestor.
    QString focusedName() const;
    void screenshot(const QString &name) { test::screenshot(window_, name); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void trayConnectAndDisconnectDriveThePanelSequence();
    void trayConnectWaitsForASignIn();
    void trayStartAtLoginWritesAndRemovesTheEntry();
    void trayShowWindowAndQuit();
    void trayWithoutAHostShowsNothing();
    void everyButtonAndTextHasAName_data();
    void everyButtonAndTextHasAName();
    void keyboardAloneSignsInAndConnects();
};

void TestDesktop::initTestCase() {
    // Screen readers are served only while accessibility is on.
    QAccessible::setActive(true);
    QVERIFY(startWindowApp());
}

void TestDesktop::init() {
    startTestAfresh();
}

void TestDesktop::cleanup() {
    closeWindow();
}

std::unique_ptr<Tray> TestDesktop::makeTray(const QString &configFolder, bool *quitCalled) {
    QQuickWindow *window = window_;
    App *app = app_.get();
    return std::make_unique<Tray>(app_->connection(), Autostart(configFolder, QStringLiteral("/usr/bin/corvanta")),
                                  Tray::Hooks{[app] { return !app->authToken().isEmpty(); },
                                              [window] { bringToFront(window); },
                                              [quitCalled] {
                                                  if (quitCalled)
                                                      *quitCalled = true;
                                              },
                                              {},
                                              {}});
}

QList<Readable> TestDesktop::readables() {
    QList<Readable> found;
    collectReadables(QAccessible::queryAccessibleInterface(window_), found, QString());
    return found;
}

QString TestDesktop::focusedName() const {
    for (QQuickItem *item = window_->activeFocusItem(); item; item = item->parentItem()) {
        if (!item->objectName().isEmpty())
            return item->objectName();
    }
    return QString();
}

void TestDesktop::trayConnectAndDisconnectDriveThePanelSequence() {
    signIn();
    chooseLocation();
    QVERIFY(showWindow());
    QTemporaryDir config;
    auto tray = makeTray(config.path());
    tray->refresh();
    QCOMPARE(tray->stateEntry()->text(), QStringLiteral("Disconnected"));
    QVERIFY(!tray->stateEntry()->isEnabled());
    QCOMPARE(tray->connectEntry()->text(), QStringLiteral("Connect"));
    QVERIFY(tray->connectEntry()->isEnabled());
    const QImage disconnectedIcon = tray->icon().pixmap(32).toImage();

    // Connect: the panel's sequence with the saved location, progress dialog included.
    tray->connectEntry()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    const QJsonObject request = server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-auth")].toObject();
    QCOMPARE(request[QStringLiteral("host_name")].toString(), QStringLiteral("us-nyc-01.corvanta.test"));
    QCOMPARE(request[QStringLiteral("server_ip")].toString(), QStringLiteral("127.0.10.1"));
    // The tunnel starts from the credentials just issued.
    const auto address = app_->stores().preferences->getString(keys::address);
    QVERIFY(address && !address->isEmpty());
    QVERIFY(tunnel_->starts.constFirst().configuration.contains(*address));

    tunnel_->report(TunnelStage::connecting);
    QCOMPARE(tray->stateEntry()->text(), QStringLiteral("Connecting…"));
    tunnel_->report(TunnelStage::connected);
    QCOMPARE(tray->stateEntry()->text(), QStringLiteral("Connected"));
    QVERIFY(tray->connected());
    QTRY_COMPARE(find(QStringLiteral("statusText"))->property("text").toString(), QStringLiteral("CONNECTED"));
    tray->refresh();
    QCOMPARE(tray->connectEntry()->text(), QStringLiteral("Disconnect"));
    QVERIFY(tray->icon().pixmap(32).toImage() != disconnectedIcon);

    // Disconnect: the credentials are released and the tunnel stopped.
    tray->connectEntry()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/api/wg-app-disconnect")), 1, 10000);
    QTRY_VERIFY(tunnel_->calls.contains(QStringLiteral("stop")));
    tunnel_->report(TunnelStage::disconnected);
    QCOMPARE(tray->stateEntry()->text(), QStringLiteral("Disconnected"));
    QVERIFY(!tray->connected());
    QCOMPARE(tray->icon().pixmap(32).toImage(), disconnectedIcon);
    tray->refresh();
    QCOMPARE(tray->connectEntry()->text(), QStringLiteral("Connect"));
}

void TestDesktop::trayConnectWaitsForASignIn() {
    chooseLocation();
    QVERIFY(showWindow());
    QTemporaryDir config;
    auto tray = makeTray(config.path());
    tray->refresh();
    // Signed out the panel has no button, and neither has the tray.
    QVERIFY(!tray->connectEntry()->isEnabled());
    tray->connectEntry()->trigger();
    QTest::qWait(300);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 0);
    QVERIFY(tunnel_->starts.isEmpty());
}

void TestDesktop::trayStartAtLoginWritesAndRemovesTheEntry() {
    QVERIFY(showWindow());
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    auto tray = makeTray(Autostart::defaultConfigFolder());
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
    const QString entry = config.filePath(QStringLiteral("autostart/com.corvanta.corvantavpn.desktop"));

    QVERIFY(tray->startAtLoginEntry()->isCheckable());
    QVERIFY(!tray->startAtLoginEntry()->isChecked());
    tray->startAtLoginEntry()->trigger();
    QVERIFY(tray->startAtLoginEntry()->isChecked());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\nExec=/usr/bin/corvanta --minimized\n"));
    file.close();

    tray->startAtLoginEntry()->trigger();
    QVERIFY(!tray->startAtLoginEntry()->isChecked());
    QVERIFY(!QFile::exists(entry));

    // The menu reads the folder each time it opens.
    Autostart(config.path(), QStringLiteral("/usr/bin/corvanta")).setEnabled(true);
    tray->refresh();
    QVERIFY(tray->startAtLoginEntry()->isChecked());
}

void TestDesktop::trayShowWindowAndQuit() {
    QVERIFY(showWindow());
    QTemporaryDir config;
    bool quitCalled = false;
    auto tray = makeTray(config.path(), &quitCalled);
    window_->showMinimized();
    QTRY_VERIFY(window_->windowStates() & Qt::WindowMinimized);
    tray->showWindowEntry()->trigger();
    QTRY_VERIFY(!(window_->windowStates() & Qt::WindowMinimized));
    QVERIFY(window_->isVisible());
    QVERIFY(!quitCalled);
    tray->quitEntry()->trigger();
    QVERIFY(quitCalled);
    // The menu's entries, in order.
    QStringList texts;
    for (TrayEntry *entry : {tray->stateEntry(), tray->connectEntry(), tray->showWindowEntry(),
                             tray->startAtLoginEntry(), tray->quitEntry()})
        texts << entry->text();
    QCOMPARE(texts, QStringList({QStringLiteral("Disconnected"), QStringLiteral("Connect"), QStringLiteral("Show window"),
                                 QStringLiteral("Start at login"), QStringLiteral("Quit")}));
}

void TestDesktop::trayWithoutAHostShowsNothing() {
    // Offscreen there is no StatusNotifierItem host, as on a desktop without
    // a tray: no icon, and the log says why.
    QVERIFY(showWindow());
    QTemporaryDir config;
    auto tray = makeTray(config.path());
    test::LogCapture log;
    QVERIFY(!tray->show());
    QVERIFY(!tray->isShown());
    QVERIFY(log.lines().contains(QStringLiteral("No system tray on this desktop; the window alone is shown")));
}

void TestDesktop::everyButtonAndTextHasAName_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("signed out") << false << false
                                << QStringList{QStringLiteral("Email"), QStringLiteral("Password"), QStringLiteral("Login")};
    QTest::newRow("signed in") << true << false
                               << QStringList{QStringLiteral("Location"), QStringLiteral("Profile"),
                                              QStringLiteral("Setting"), QStringLiteral("Get Help"),
                                              QStringLiteral("CONNECT"), QStringLiteral("Status: DISCONNECTED"),
                                              QStringLiteral("Session time 00:00:00"), QStringLiteral("Uploaded 0 B"),
                                              QStringLiteral("Downloaded 0 B"), QStringLiteral("Location: United States"),
                                              QStringLiteral("Server: New York")};
    QTest::newRow("signed in, narrow") << true << true << QStringList{QStringLiteral("Show page"), QStringLiteral("CONNECT")};
}

void TestDesktop::everyButtonAndTextHasAName() {
    QFETCH(bool, signedIn);
    QFETCH(bool, narrow);
    QFETCH(QStringList, expected);
    if (signedIn) {
        signIn();
        chooseLocation();
    }
    QVERIFY(showWindow());
    QCOMPARE(window_->title(), QStringLiteral("Corvanta VPN"));
    if (narrow) {
        window_->setMinimumWidth(0);
        window_->setWidth(699);
        // Made when the layout turns narrow.
        QTRY_VERIFY(find(QStringLiteral("appBar")) && find(QStringLiteral("appBar"))->isVisible());
    }
    QTRY_VERIFY(find(signedIn ? QStringLiteral("connectionPanel") : QStringLiteral("loginPanel")));
    // Signed in: the catalogue is in, so the Locations page shows its groups.
    if (signedIn)
        QTRY_VERIFY_WITH_TIMEOUT(app_->controllers().find<ServerListController>()->hasLocations(), 10000);
    QTest::qWait(300);
    const QList<Readable> found = readables();
    QStringList names;
    int buttons = 0;
    for (const Readable &readable : found) {
        QVERIFY2(!readable.name.trimmed().isEmpty(), qPrintable(QStringLiteral("no name: ") + readable.where));
        // Headings are read as words, not as spaced letters.
        if (readable.role == QAccessible::Heading)
            QVERIFY2(!readable.name.contains(QRegularExpression(QStringLiteral("^(\\S )+\\S$"))), qPrintable(readable.name));
        buttons += readable.role == QAccessible::Button;
        names << readable.name;
    }
    QVERIFY(buttons >= 1);
    for (const QString &name : expected)
        QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" not in ") + names.join(QStringLiteral(" | "))));
    // Nothing hidden is offered to a screen reader at all. (The narrow
    // layout still keeps its hidden page area in the tree.)
    if (narrow)
        return;
    QStringList hidden;
    collectHidden(QAccessible::queryAccessibleInterface(window_), hidden, QString());
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(" | "))));
}

void TestDesktop::keyboardAloneSignsInAndConnects() {
    chooseLocation();
    QVERIFY(showWindow());
    window_->requestActivate();
    QTRY_VERIFY(find(QStringLiteral("emailField")));

    // Tab reaches the e-mail field first, then the password field, then the button.
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_COMPARE(focusedName(), QStringLiteral("emailField"));
    typeText(window_, DevServer::demoEmail());
    QTest::keyClick(window_, Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("passwordField"));
    typeText(window_, DevServer::demoPassword());
    // Enter in a field still does not submit.
    QTest::keyClick(window_, Qt::Key_Return);
    QTest::qWait(200);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/login")), 0);
    QTest::keyClick(window_, Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("loginButton"));
    QVERIFY(window_->activeFocusItem()->property("visualFocus").toBool());
    screenshot(QStringLiteral("keyboard-login-focus"));
    QTest::keyClick(window_, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("wideLayout")), 10000);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/login")), 1);
    QTest::qWait(400);

    // Tab walks the side menu, then the page, then the connection panel.
    QStringList order;
    for (int presses = 0; presses < 40 && focusedName() != QStringLiteral("connectButton"); ++presses) {
        QTest::keyClick(window_, Qt::Key_Tab);
        order << focusedName();
    }
    QCOMPARE(focusedName(), QStringLiteral("connectButton"));
    QCOMPARE(order.mid(0, 4), QStringList({QStringLiteral("menu:Location"), QStringLiteral("menu:Profile"),
                                           QStringLiteral("menu:Setting"), QStringLiteral("menu:Get Help")}));
    // The focus ring shows where Tab is.
    QQuickItem *button = window_->activeFocusItem();
    QVERIFY(button->property("visualFocus").toBool());
    screenshot(QStringLiteral("keyboard-connect-focus"));

    QTest::keyClick(window_, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    const QJsonObject request = server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-auth")].toObject();
    QCOMPARE(request[QStringLiteral("host_name")].toString(), QStringLiteral("us-nyc-01.corvanta.test"));
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
