// The window draws only when something it shows changes. Frames are counted
// while the window is left alone: signed out, signed in, connected and after a
// disconnect, and after each busy spinner has come and gone. The real QML
// runs against the development backend, with a stand-in for the tunnel service.
#include "app/app.h"
#include "controller/server_list_controller.h"
#include "home/home_screen_state.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"
#include "support/window_driver.h"
#include "support/window_test.h"
#include "support/window_platform.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::FakeTunnelControl;
using corvanta::test::findItem;

namespace {

// Busy indicators below `root`, visible or not (popups included when `root`
// is the window's content item).
void collectIndicators(QQuickItem *root, QList<QQuickItem *> &found) {
    if (root->inherits("QQuickBusyIndicator"))
        found << root;
    for (QQuickItem *child : root->childItems())
        collectIndicators(child, found);
}

} // namespace

class TestWindowRests : public corvanta::test::WindowTest {
    Q_OBJECT

private:
    QQuickItem *find(const QString &name) const { return findItem(currentScreen(), name); }
    QString text(const QString &name) const { return find(name)->property("text").toString(); }
    HomeScreenState *screenState() const {
        return qobject_cast<HomeScreenState *>(currentScreen()->property("screenState").value<QObject *>());
    }
    // Waits until transitions, fades and the notification bar are over.
    void settle();
    // Frames drawn while the window is left alone for `ms`, and how often the
    // session clock changed meanwhile.
    struct Quiet {
        int frames = 0;
        int clockChanges = 0;
    };
    Quiet leaveAlone(int ms);
    QList<QQuickItem *> indicators() const;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void signInConnectAndDisconnect();
    void spinnersAreGoneOnceHidden_data();
    void spinnersAreGoneOnceHidden();
};

void TestWindowRests::initTestCase() {
    QVERIFY(startWindowApp());
}

void TestWindowRests::init() {
    startTestAfresh();
}

void TestWindowRests::cleanup() {
    closeWindow();
}

void TestWindowRests::settle() {
    QQuickItem *bar = findItem(window_->contentItem(), QStringLiteral("notificationBar"));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->property("showing").toBool(), 10000);
    // The bar slides out and a replaced screen fades within a second.
    QTest::qWait(1200);
}

TestWindowRests::Quiet TestWindowRests::leaveAlone(int ms) {
    Quiet quiet;
    const auto frames = connect(window_, &QQuickWindow::frameSwapped, this, [&quiet] { ++quiet.frames; });
    const auto clock = connect(&app_->connection(), &ConnectionController::vpnDurationTextChanged, this, [&quiet] { ++quiet.clockChanges; });
    QTest::qWait(ms);
    disconnect(frames);
    disconnect(clock);
    return quiet;
}

QList<QQuickItem *> TestWindowRests::indicators() const {
    QList<QQuickItem *> found;
    collectIndicators(window_->contentItem(), found);
    return found;
}

void TestWindowRests::signInConnectAndDisconnect() {
    QVERIFY(test::showMainWindow(engine_, window_));
    settle();
    QCOMPARE(leaveAlone(1500).frames, 0);

    type(QStringLiteral("emailField"), DevServer::demoEmail());
    type(QStringLiteral("passwordField"), DevServer::demoPassword());
    test::clickItem(window_, find(QStringLiteral("loginButton")));
    // The fresh screen's first run chooses the catalogue's first location.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("circleStateText")) && text(QStringLiteral("circleStateText")) == QStringLiteral("New York"), 10000);
    settle();
    QCOMPARE(leaveAlone(1500).frames, 0);

    // CONNECT: the progress dialog comes and goes; then only the clock draws.
    test::clickItem(window_, find(QStringLiteral("connectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    tunnel_->report(TunnelStage::connecting);
    tunnel_->report(TunnelStage::connected);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("CONNECTED"));
    QTRY_VERIFY(!dialogShown(QStringLiteral("progressDialog")));
    settle();
    const Quiet connected = leaveAlone(3500);
    QVERIFY2(connected.clockChanges >= 2, qPrintable(QString::number(connected.clockChanges)));
    QVERIFY2(connected.frames <= connected.clockChanges + 1,
             qPrintable(QStringLiteral("%1 frames for %2 clock changes").arg(connected.frames).arg(connected.clockChanges)));

    test::clickItem(window_, find(QStringLiteral("connectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(tunnel_->calls.contains(QStringLiteral("stop")), 10000);
    tunnel_->report(TunnelStage::disconnected);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("DISCONNECTED"));
    settle();
    QCOMPARE(leaveAlone(1500).frames, 0);
    QVERIFY(indicators().isEmpty());
}

void TestWindowRests::spinnersAreGoneOnceHidden_data() {
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<int>("shownMs");
    // The progress dialog closed at once (before its opening has ended), after
    // its opening, and after a while.
    QTest::newRow("progress dialog, closed at once") << "progress" << 0;
    QTest::newRow("progress dialog, closed while opening") << "progress" << 60;
    QTest::newRow("progress dialog, closed after a while") << "progress" << 1000;
    // A login that takes a while and is refused: the form's spinner hides.
    QTest::newRow("login form") << "login" << 1000;
    // A catalogue that takes a while: the page's spinner hides when it arrives.
    QTest::newRow("locations page") << "locations" << 1000;
}

void TestWindowRests::spinnersAreGoneOnceHidden() {
    QFETCH(QString, spinner);
    QFETCH(int, shownMs);
    if (spinner == QLatin1String("login")) {
        server_.override(QStringLiteral("/api/login"), 401, QStringLiteral("text/plain"), "no", 1, false, shownMs);
        QVERIFY(test::showMainWindow(engine_, window_));
        test::clickItem(window_, find(QStringLiteral("loginButton")));
        QTRY_VERIFY(find(QStringLiteral("loginSpinner"))->isVisible());
    } else {
        test::storeSignIn(server_, *app_, {.firstRunDone = true});
        if (spinner == QLatin1String("locations"))
            server_.override(QStringLiteral("/api/getlocationswg"), 200, QStringLiteral("application/json"),
                             R"({"locations":[]})", 1, false, shownMs);
        QVERIFY(test::showMainWindow(engine_, window_));
        if (spinner == QLatin1String("locations")) {
            // A fetch of its own, as the controller keeps the catalogue it has.
            app_->controllers().find<ServerListController>()->getServerList();
            QTRY_VERIFY(find(QStringLiteral("locationsSpinner"))->isVisible());
        }
    }
    if (spinner != QLatin1String("progress"))
        QTRY_VERIFY(!indicators().isEmpty());
    for (QQuickItem *indicator : indicators())
        QVERIFY(indicator->property("running").toBool());

    if (spinner == QLatin1String("progress")) {
        HomeScreenState *state = screenState();
        Q_EMIT state->progressDialogRequested(true);
        if (shownMs > 0) {
            QTRY_COMPARE(indicators().size(), 1);
            QTest::qWait(shownMs);
        }
        state->closeProgressDialog();
    }
    QTRY_VERIFY_WITH_TIMEOUT(indicators().isEmpty(), 10000);
    settle();
    QCOMPARE(leaveAlone(1500).frames, 0);
}

QTEST_MAIN(TestWindowRests)
#include "test_window_rests.moc"
