/*
 * Drives the main window for tests: it makes the App, loads the QML, finds and clicks items, types
 * text and fills the stores. makeWindowApp comes first, because showMainWindow starts the
 * connection of App::instance(), when there is one, before it loads the QML. startAfresh brings
 * the App, the backend and the fake tunnel back to a blank state, after which storeSignIn and
 * chooseNewYork can put in what a test needs. A failed QVERIFY in a helper leaves only that
 * helper, so its caller runs on.
 */
#include "support/window_driver.h"

#include "app/app.h"
#include "core/detached.h"
#include "core/keys.h"
#include "app/qml_types.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"

#include <QAccessible>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace corvanta::test {

QQuickWindow *showMainWindow(std::unique_ptr<QQmlApplicationEngine> &engine, QQuickWindow *&window) {
    if (!engine) {
        engine = std::make_unique<QQmlApplicationEngine>();
        addImageProviders(*engine);
        followLanguage(*engine);
    }
    // As a start of the client: the connection starts (its tunnel control's
    // initialise, the release of a credential left over), then the window loads.
    if (App *app = App::instance())
        startDetached(app->connection().start(), "start the connection");
    engine->load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    if (engine->rootObjects().isEmpty())
        return nullptr;
    // The engine outlives a single window, and a load appends its root object, so the newest
    // window is the last one. It is assigned before the wait below, so the caller can still close
    // a window that was never exposed.
    window = qobject_cast<QQuickWindow *>(engine->rootObjects().constLast());
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

QString accessibleName(QQuickItem *item) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QQuickItem *findItem(QQuickItem *root, const QString &name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Depth first: a child's whole subtree is searched before its next sibling, so of two items
    // with the same name the first in that order is found.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *currentScreen(QQuickWindow *window) {
    auto *stack = window->findChild<QQuickItem *>(QStringLiteral("screenStack"));
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

void clickItem(QQuickWindow *window, QQuickItem *item, WhenHidden whenHidden) {
    QVERIFY(item);
    if (whenHidden == WhenHidden::waitForIt)
        QTRY_VERIFY(item->isVisible());
    else
        QVERIFY(item->isVisible());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

void typeText(QWindow *window, const QString &text) {
    // toLatin1 gives 0 for a character outside Latin-1, so the text must keep to that range.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

void screenshot(QQuickWindow *window, const QString &name) {
    const QString folder = QStringLiteral(CORVANTA_TEST_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    QTest::qWait(400); // let transitions settle
    QVERIFY(window->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void storeSignIn(DevServer &server, App &app, SignInExtras extras) {
    const QString token = server.login();
    // Without a token nothing is stored, so a failed login leaves no half signed-in state.
    QVERIFY(!token.isEmpty());
    wait(app.stores().secrets->set(keys::token, token));
    if (extras.password)
        wait(app.stores().secrets->set(keys::password, DevServer::demoPassword()));
    wait(app.stores().preferences->setString(keys::username, QStringLiteral("demo")));
    wait(app.stores().preferences->setString(keys::email, DevServer::demoEmail()));
    if (extras.firstRunDone)
        wait(app.stores().preferences->setString(keys::isFirstTimeLoaded, QStringLiteral("yes")));
}

void chooseNewYork(PreferenceStore &preferences) {
    wait(preferences.setString(keys::hostIp, QStringLiteral("127.0.10.1")));
    wait(preferences.setString(keys::hostName, QStringLiteral("us-nyc-01.corvanta.test")));
    wait(preferences.setString(keys::hostCountry, QStringLiteral("US")));
    wait(preferences.setString(keys::hostState, QStringLiteral("New York")));
}

std::unique_ptr<App> makeWindowApp(Platform platform, const QString &preferenceFile, FakeTunnelControl *&tunnel) {
    auto app = std::make_unique<App>(std::move(platform));
    QCoro::waitFor(app->init(preferenceFile));
    registerQmlTypes(*app);
    // The first call of tunnel() runs the platform's factory, whose callback sets the caller's
    // pointer that `tunnel` refers to. Without it the check below would see the pointer still
    // null.
    app->tunnel();
    return tunnel ? std::move(app) : nullptr;
}

void startAfresh(App &app, DevServer &server, FakeTunnelControl &tunnel) {
    // As after a sign-out: the last test's tunnel is not brought back.
    app.connection().signedOut();
    tunnel.reportBlock(false);
    wait(app.stores().clearAll());
    server.reset();
    // Cleared only after signedOut and reportBlock, so that calls they may cause are not counted
    // in the next test.
    tunnel.calls.clear();
    tunnel.starts.clear();
    tunnel.startError.clear();
    tunnel.report(TunnelStage::disconnected);
}

} // namespace corvanta::test
