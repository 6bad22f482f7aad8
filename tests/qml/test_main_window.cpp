// The main window driven through its real QML: login panel, layouts, the
// connection panel's button with the development backend behind it and a
// stand-in for the tunnel service.
#include "app/app.h"
#include "app/qml_types.h"
#include "core/keys.h"
#include "home/menu_page.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"
#include "support/window_driver.h"
#include "support/window_test.h"
#include "support/window_platform.h"

#include <QAccessible>
#include <QCoroTask>
#include <QPointer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::FakeTunnelControl;
using corvanta::test::accessibleName;
using corvanta::test::findItem;
using corvanta::test::wait;

// Runs the application's main window from its real QML and checks what a user would see, with HTTP
// calls answered by a local development server and tunnel calls recorded by a fake. A test first
// seeds the preferences, then shows the window, because the start reads what is stored; after that
// it finds items by name, clicks them and polls until the screen, the server's request counts or
// the fake's call list show the result. The fake changes its stage when a test reports one, so the
// tests decide when the panel moves on. The application, engine, window, server and fake are
// shared members that come from the base class, and they are prepared afresh before each test and
// each data row.
class TestMainWindow : public corvanta::test::WindowTest {
    Q_OBJECT

private:
    // The Locations page's first-run step would choose the catalogue's first
    // location: these tests choose their own, or none.
    void signIn() { test::storeSignIn(server_, *app_, {.firstRunDone = true}); }
    void chooseLocation() { test::chooseNewYork(*app_->stores().preferences); }
    QQuickWindow *showWindow() { return test::showMainWindow(engine_, window_); }
    // Looked up anew on each call, because signing in replaces the whole screen and its state
    // object with it. A pointer kept from before the sign-in would still belong to the old screen.
    QObject *stateObject() const { return currentScreen()->property("screenState").value<QObject *>(); }
    // QVariant yields a default value, the enumerator with number 0, when the property is missing
    // or of another type, so a wrong property name does not fail here by itself.
    MenuPage selectedPage() const { return stateObject()->property("selectedPage").value<MenuPage>(); }
    template<typename T = QQuickItem>
    T *find(const QString &name) const;
    // Popups are plain QObjects and not visual items, so find(), which walks the item tree, cannot
    // return them.
    QObject *findPopup(const QString &name) const;
    // Items above the screens (the notification bar).
    QQuickItem *findOverScreens(const QString &name) const;
    // The item must exist: the result of find() is used without a null check. Check first, or wait
    // for the item, where it is created late.
    QString text(const QString &name) const { return find(name)->property("text").toString(); }
    QString notificationText(const QString &name) const { return findOverScreens(name)->property("text").toString(); }
    void click(QQuickItem *item) { test::clickItem(window_, item); }
    void screenshot(const QString &name) { test::screenshot(window_, name); }

private Q_SLOTS:
    // Qt Test calls these three by name: the first once before all tests, init() before and
    // cleanup() after each test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void loggedOutShowsTheLoginPanelOnly();
    // Slots ending in _data are not tests of their own. Qt Test calls each one to fill the table
    // for the slot with the same name, which then runs once per row.
    void picturesAreDecodedAtTheSizeTheyAreDrawn_data();
    void picturesAreDecodedAtTheSizeTheyAreDrawn();
    void signInWithTheDemoAccount();
    void signInWithAWrongPassword();
    void spinnerWhileLoginRuns();
    void notificationBarClosesItselfOrIsSwipedAway();
    void signedInStartAndSignInDrawTheSameLayout();
    void layoutFollowsTheWidth_data();
    void layoutFollowsTheWidth();
    void pageDispatch_data();
    void pageDispatch();
    void connectionPanelShowsTheSavedLocation_data();
    void connectionPanelShowsTheSavedLocation();
    void longNamesAreCutShortInTheCircle();
    void connectWithoutLocation();
    void connectWithLocation();
    void connectRefusedShowsFailureDialog();
    void connectStartsWhateverTheCredentialReply_data();
    void connectStartsWhateverTheCredentialReply();
    void disconnectReleasesTheCredentials();
    void credentialLeftByAnEarlierRunIsReleasedOnce();
    void credentialStoredWhileStartingIsKept();
    void failedStartShowsTheReasonAndReleases();
    void blockedTrafficIsShownWithBothWaysOut();
};

// If this check fails, Qt Test runs none of the test functions, since they all need the
// application that is started here.
void TestMainWindow::initTestCase() {
    QVERIFY(startWindowApp());
}

// Also called in the middle of signedInStartAndSignInDrawTheSameLayout(), which needs two separate
// starts within one test.
void TestMainWindow::init() {
    startTestAfresh();
}

// Runs after a failed test too. A failed QVERIFY only returns from the test function, so the
// window would otherwise stay open into the next test.
void TestMainWindow::cleanup() {
    closeWindow();
}

// Searches below the current screen only, so an item of the same name in a screen that is fading
// out is not found. The result is null when nothing has the name or when the item is not a T;
// several tests use that null to prove that a part was not built.
template<typename T>
T *TestMainWindow::find(const QString &name) const {
    return qobject_cast<T *>(findItem(currentScreen(), name));
}

// Starts at the window's root item, since the notification bar is not part of a screen and
// survives a screen change.
QQuickItem *TestMainWindow::findOverScreens(const QString &name) const {
    return findItem(window_->contentItem(), name);
}

// Searches the QObject tree below the screen at any depth. The result is null until the popup has
// been created, which for the dialogs happens when they are first asked for.
QObject *TestMainWindow::findPopup(const QString &name) const {
    return currentScreen()->findChild<QObject *>(name);
}

// Nothing is seeded here, so the window starts without a session.
void TestMainWindow::loggedOutShowsTheLoginPanelOnly() {
    QVERIFY(showWindow());
    QVERIFY(find(QStringLiteral("loginPanel")));
    QVERIFY(!find(QStringLiteral("sideMenu")));
    QVERIFY(!find(QStringLiteral("connectionPanel")));
    // Nothing else is built for a signed-out start: no dialog before it is
    // asked for, and no app bar or page drawer in the wide layout.
    for (const char *name : {"progressDialog", "failureDialog", "appBar", "pageDrawer"})
        QVERIFY2(!currentScreen()->findChild<QObject *>(QLatin1String(name)), name);
    auto *password = find(QStringLiteral("passwordField"));
    QCOMPARE(password->property("passwordCharacter").toString(), QStringLiteral("•"));
    // Echo mode 0 is the normal mode, which shows the text as typed. Any other value keeps the
    // password from being readable.
    QVERIFY(password->property("echoMode").toInt() != 0);
    screenshot(QStringLiteral("logged-out"));
    // Narrow and logged out: an app bar without a drawer button.
    window_->setMinimumWidth(0);
    // One pixel below the limit of 700 at which the layout turns narrow. The minimum width is
    // lifted first so that it cannot hold the window wider.
    window_->setWidth(699);
    // Made when the layout turns narrow.
    QTRY_VERIFY(find(QStringLiteral("appBar")) && find(QStringLiteral("appBar"))->isVisible());
    // The button exists in the app bar but stays hidden, because without a session there are no
    // pages for a drawer to show.
    QVERIFY(!find(QStringLiteral("drawerButton"))->isVisible());
    QVERIFY(find(QStringLiteral("loginPanel"))->isVisible());
}

// The second column is the exact number of pictures expected on screen, so adding or removing a
// picture in the QML means changing it here.
void TestMainWindow::picturesAreDecodedAtTheSizeTheyAreDrawn_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("pictures");
    // Backdrop, map and the login panel's logo; or backdrop, map, the side
    // menu's logo and the ring around the clock.
    QTest::newRow("signed out") << false << 3;
    QTest::newRow("signed in") << true << 4;
}

// Walks the whole item tree for the visible pictures, then compares the size each was decoded at
// with the size it is painted at. A picture decoded larger than drawn wastes memory, and one
// decoded smaller looks blurred.
void TestMainWindow::picturesAreDecodedAtTheSizeTheyAreDrawn() {
    QFETCH(bool, signedIn);
    QFETCH(int, pictures);
    if (signedIn) {
        signIn();
        chooseLocation();
    }
    QVERIFY(showWindow());
    QList<QQuickItem *> shown;
    // Held in a std::function so that the lambda can call itself for the children. Only images
    // from the application's own picture folder count; isVisible() is also false when a parent is
    // hidden, so pictures in hidden parts are left out.
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->inherits("QQuickImage") && item->isVisible()
            && item->property("source").toUrl().toString().startsWith(QStringLiteral("qrc:/assets/images/")))
            shown << item;
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(window_->contentItem());
    // Without the count the loop below would pass on an empty list.
    QCOMPARE(shown.size(), pictures);
    for (QQuickItem *picture : std::as_const(shown)) {
        const QString name = picture->property("source").toUrl().fileName();
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready (the map loads on its own)
        // The implicit size of an Image comes from the loaded pixels, so it is read only after the
        // status says the picture is ready.
        const QSizeF decoded(picture->implicitWidth(), picture->implicitHeight());
        // The backdrop, a smooth gradient, is made at half the size it is
        // stretched to; everything else is decoded as drawn.
        const qreal stretch = name == QLatin1String("bg.png") ? 2 : 1;
        // The painted size, not the item's own width and height, because the fill mode can draw a
        // picture smaller or larger than its item.
        const QSizeF drawn(picture->property("paintedWidth").toReal(), picture->property("paintedHeight").toReal());
        const QSizeF expected = drawn / stretch;
        // Less than one pixel of difference is allowed for rounding. A backdrop drawn 901 wide
        // gives an expected width of 450.5, so both 450 and 451 pass.
        QVERIFY2(qAbs(decoded.width() - expected.width()) < 1 && qAbs(decoded.height() - expected.height()) < 1,
                 qPrintable(QStringLiteral("%1: decoded %2x%3, drawn %4x%5")
                                .arg(name).arg(decoded.width()).arg(decoded.height()).arg(drawn.width()).arg(drawn.height())));
    }
}

void TestMainWindow::signInWithTheDemoAccount() {
    QVERIFY(showWindow());
    type(QStringLiteral("emailField"), DevServer::demoEmail());
    type(QStringLiteral("passwordField"), DevServer::demoPassword());
    QCOMPARE(stateObject()->property("emailInput").toString(), DevServer::demoEmail());
    // Enter does not submit.
    QTest::keyClick(window_, Qt::Key_Return);
    // A request that must not happen cannot be polled for, so the test gives it a fixed time to
    // show up before it counts.
    QTest::qWait(200);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/login")), 0);

    click(find(QStringLiteral("loginButton")));
    // The longer timeout leaves room for a real round trip to the server. The bar is checked
    // before the layout because it does not belong to the screen being replaced.
    QTRY_COMPARE_WITH_TIMEOUT(notificationText(QStringLiteral("notificationTitle")), QStringLiteral("Success"), 10000);
    QCOMPARE(notificationText(QStringLiteral("notificationMessage")), QStringLiteral("Logged In Successfully"));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("wideLayout")), 10000);
    QVERIFY(find(QStringLiteral("sideMenu")));
    QVERIFY(find(QStringLiteral("connectionPanel")));
    QVERIFY(!find(QStringLiteral("loginPanel")));
    // The fresh screen starts with empty text holders, on the Locations page.
    QCOMPARE(stateObject()->property("emailInput").toString(), QString());
    QCOMPARE(selectedPage(), MenuPage::Location);
    // The fresh screen slid in from the left; other replacements fade in.
    QObject *enter = window_->findChild<QQuickItem *>(QStringLiteral("screenStack"))->property("replaceEnter").value<QObject *>();
    // The transition object belongs to the screen stack and is used for each replacement, so its
    // slide flag tells how the latest one was made. The same object is read again after the fade
    // below.
    QVERIFY(enter->property("slide").toBool());
    // The bar stays over the new screen.
    QVERIFY(findOverScreens(QStringLiteral("notificationBar"))->property("showing").toBool());
    screenshot(QStringLiteral("logged-in-disconnected"));
    // A QPointer turns null when its object is destroyed. That lets the check further down prove
    // that the old screen is still alive during the fade and not merely compare against a stale
    // address.
    QPointer<QQuickItem> before = currentScreen();
    app_->replaceScreen(ScreenTransition::Fade);
    // The replacement does not have to be finished when replaceScreen() returns, so the change of
    // the current screen is waited for.
    QTRY_VERIFY(currentScreen() != before);
    QVERIFY(!enter->property("slide").toBool());
    // While it fades out, the old screen takes no input.
    QVERIFY(before);
    QVERIFY(!before->isEnabled());
}

void TestMainWindow::signInWithAWrongPassword() {
    QVERIFY(showWindow());
    type(QStringLiteral("emailField"), DevServer::demoEmail());
    type(QStringLiteral("passwordField"), QStringLiteral("not-the-password"));
    click(find(QStringLiteral("loginButton")));
    // The title differs from the one in spinnerWhileLoginRuns(): here the server itself turns the
    // password down, while a bare 401 reply is reported as a server error.
    QTRY_COMPARE_WITH_TIMEOUT(notificationText(QStringLiteral("notificationTitle")), QStringLiteral("Failed!"), 10000);
    QCOMPARE(notificationText(QStringLiteral("notificationMessage")), QStringLiteral("Something Went Wrong! Invalid Credentials"));
    // The form stays, with what was typed.
    QVERIFY(find(QStringLiteral("loginPanel")));
    QCOMPARE(stateObject()->property("passwordInput").toString(), QStringLiteral("not-the-password"));
    // The button is hidden while a login runs, so its return is waited for.
    QTRY_VERIFY(find(QStringLiteral("loginButton"))->isVisible());
}

void TestMainWindow::spinnerWhileLoginRuns() {
    // Set before the click so that the login meets this reply and not the server's normal one.
    server_.override(QStringLiteral("/api/login"), 401, QStringLiteral("text/plain"), "no", 1, false, 1500);
    QVERIFY(showWindow());
    click(find(QStringLiteral("loginButton")));
    // Both fields empty: the login is still sent.
    QTRY_VERIFY(find(QStringLiteral("loginSpinner"))->isVisible());
    // Button and spinner take turns: exactly one of the two is visible, both during the request
    // and after it.
    QVERIFY(!find(QStringLiteral("loginButton"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("loginButton"))->isVisible(), 10000);
    QVERIFY(!find(QStringLiteral("loginSpinner"))->isVisible());
    // A refused login is sent once and not repeated.
    QCOMPARE(server_.requestCount(QStringLiteral("/api/login")), 1);
    // A refused login says why.
    QTRY_VERIFY(findOverScreens(QStringLiteral("notificationBar"))->property("showing").toBool());
    QCOMPARE(notificationText(QStringLiteral("notificationTitle")), QStringLiteral("Cannot reach Corvanta"));
    QCOMPARE(notificationText(QStringLiteral("notificationMessage")), QStringLiteral("The server answered with an error (401)."));
}

void TestMainWindow::notificationBarClosesItselfOrIsSwipedAway() {
    QVERIFY(showWindow());
    QQuickItem *bar = findOverScreens(QStringLiteral("notificationBar"));
    app_->showNotification(QStringLiteral("Success"), QStringLiteral("Logged In Successfully"));
    QVERIFY(bar->property("showing").toBool());
    QElapsedTimer shown;
    shown.start();
    QTRY_VERIFY_WITH_TIMEOUT(!bar->property("showing").toBool(), 5000);
    QVERIFY(shown.elapsed() >= 2900);
    // Its slide out takes a second.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 2000);

    app_->showNotification(QStringLiteral("Failed!"), QStringLiteral("Something Went Wrong! Invalid Credentials"));
    shown.restart();
    // Only the swipe may end this one: its own time to close is put far off.
    QObject *hideTimer = nullptr;
    for (QObject *child : bar->findChildren<QObject *>())
        if (QByteArray(child->metaObject()->className()).contains("Timer"))
            hideTimer = child;
    QVERIFY(hideTimer);
    hideTimer->setProperty("interval", 10 * 60 * 1000);
    QTest::qWait(1100);
    QQuickItem *title = findOverScreens(QStringLiteral("notificationTitle"));
    QPoint point = title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint();
    QTest::mousePress(window_, Qt::LeftButton, {}, point);
    for (int step = 0; step < 8; ++step) {
        point.ry() += 12;
        QTest::mouseMove(window_, point, 10);
    }
    QTest::mouseRelease(window_, Qt::LeftButton, {}, point, 10);
    // Gone by the swipe (its own time to close is minutes away).
    QTRY_VERIFY_WITH_TIMEOUT(!bar->property("showing").toBool(), 10000);
    qInfo("swiped away %lld ms after it was shown", qint64(shown.elapsed()));
}

// Takes the positions after a start with a stored session, then starts again, signs in through the
// form and expects the same positions.
void TestMainWindow::signedInStartAndSignInDrawTheSameLayout() {
    // Where the signed-in layout's parts are drawn, in window coordinates.
    const QStringList parts{QStringLiteral("wideLayout"), QStringLiteral("sideMenu"), QStringLiteral("pageArea"),
                            QStringLiteral("connectionPanel"), QStringLiteral("clockText"), QStringLiteral("connectButton")};
    // Writes each part's rectangle as text so that a mismatch is readable in the test output. A
    // missing part gives 0,0 0x0 instead of a crash, which then differs from the recorded list.
    const auto drawn = [&] {
        QStringList places;
        for (const QString &name : parts) {
            QQuickItem *item = find(name);
            const QRectF r = item ? item->mapRectToScene(item->boundingRect()) : QRectF();
            places << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        return places;
    };

    // A start with the session stored.
    signIn();
    chooseLocation();
    QVERIFY(showWindow());
    QTRY_VERIFY(find(QStringLiteral("wideLayout")));
    screenshot(QStringLiteral("layout-signed-in-start"));
    const QStringList atStart = drawn();
    // The first window has to be closed before the state is reset, since the second half is a
    // start of its own.
    closeWindow();

    // A start that signs in through the form.
    startTestAfresh();
    chooseLocation();
    // signIn() is not used in this half because the form must create the session, so the flag that
    // marks the first-run step as done is stored by hand. Otherwise that step could choose another
    // location and change the panel.
    wait(app_->stores().preferences->setString(keys::isFirstTimeLoaded, QStringLiteral("yes")));
    QVERIFY(showWindow());
    type(QStringLiteral("emailField"), DevServer::demoEmail());
    type(QStringLiteral("passwordField"), DevServer::demoPassword());
    click(find(QStringLiteral("loginButton")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("wideLayout")), 10000);
    // Once the slide in has ended.
    QTRY_COMPARE_WITH_TIMEOUT(drawn(), atStart, 5000);
    screenshot(QStringLiteral("layout-signed-in-by-form"));
    QVERIFY(!find(QStringLiteral("appBar")));
}

// The rows sit on both sides of the limit: 700 is still wide and 699 is narrow.
void TestMainWindow::layoutFollowsTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("narrow");
    QTest::newRow("fixed size") << 900 << false;
    QTest::newRow("threshold") << 700 << false;
    QTest::newRow("just below") << 699 << true;
}

void TestMainWindow::layoutFollowsTheWidth() {
    QFETCH(int, width);
    QFETCH(bool, narrow);
    signIn();
    QVERIFY(showWindow());
    window_->setMinimumWidth(0);
    window_->setWidth(width);
    // The new width reaches the screen through the event loop, so it is waited for before the
    // layout is examined.
    QTRY_COMPARE(currentScreen()->width(), qreal(width));
    QTRY_VERIFY(find(narrow ? QStringLiteral("narrowLayout") : QStringLiteral("wideLayout")));
    // The app bar is made for the narrow layout only.
    QQuickItem *appBar = find(QStringLiteral("appBar"));
    // In the wide layout the app bar may be missing altogether. The null test turns that into
    // false, which is what the wide rows expect.
    QCOMPARE(appBar && appBar->isVisible(), narrow);
    // The page area exists in both layouts and is only hidden in the narrow one, where the drawer
    // shows the page instead.
    QCOMPARE(find(QStringLiteral("pageArea"))->isVisible(), !narrow);
    if (narrow) {
        // A menu entry opens the page drawer on the chosen page.
        click(find(QStringLiteral("menu:Setting")));
        QTRY_VERIFY(findPopup(QStringLiteral("pageDrawer"))->property("opened").toBool());
        // The entry is titled Setting while the page value is Settings. The lookup goes by the
        // title, so renaming an entry changes its item name as well.
        QCOMPARE(selectedPage(), MenuPage::Settings);
        screenshot(QStringLiteral("narrow-drawer"));
    }
}

// Each menu entry by its title chooses its page, which shows its heading; a
// value that names no page shows "Select a menu".
void TestMainWindow::pageDispatch_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<MenuPage>("page");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Location") << "Location" << MenuPage::Location << "L O C A T I O N S";
    QTest::newRow("Profile") << "Profile" << MenuPage::Profile << "P R O F I L E";
    QTest::newRow("Setting") << "Setting" << MenuPage::Settings << "S E T T I N G S";
    QTest::newRow("Get Help") << "Get Help" << MenuPage::Help << "Have a question?";
}

// Each row leaves the start page first and then clicks one entry, so the click has to cause a
// change that can be seen.
void TestMainWindow::pageDispatch() {
    QFETCH(QString, entry);
    QFETCH(MenuPage, page);
    QFETCH(QString, heading);
    signIn();
    QVERIFY(showWindow());
    QCOMPARE(selectedPage(), MenuPage::Location);
    // The window starts on Location, so without this step the Location row would pass even if its
    // entry did nothing. The value -1 matches no page and brings up the placeholder.
    stateObject()->setProperty("selectedPage", QVariant::fromValue(MenuPage(-1)));
    QQuickItem *area = find(QStringLiteral("pageArea"));
    QTRY_VERIFY(findItem(area, QStringLiteral("selectAMenu"))->isVisible());
    QCOMPARE(findItem(area, QStringLiteral("selectAMenu"))->property("text").toString(), QStringLiteral("Select a menu"));

    click(find(QStringLiteral("menu:") + entry));
    QCOMPARE(selectedPage(), page);
    // The placeholder stays in the tree and is only hidden, so it can still be found by name after
    // a page is chosen.
    QTRY_VERIFY(!findItem(area, QStringLiteral("selectAMenu"))->isVisible());
    QCOMPARE(findItem(area, QStringLiteral("pageHeading"))->property("text").toString(), heading);
}

// The header is in upper case and the circle is not. For "uk" the name table has no match, so the
// header becomes "UK" and the circle keeps "uk" as it was saved.
void TestMainWindow::connectionPanelShowsTheSavedLocation_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("circle");
    QTest::newRow("table code") << "UK" << "UNITED KINGDOM" << "United Kingdom";
    QTest::newRow("lower case is not looked up") << "uk" << "UK" << "uk";
    QTest::newRow("unknown code") << "XX" << "XX" << "XX";
}

void TestMainWindow::connectionPanelShowsTheSavedLocation() {
    QFETCH(QString, code);
    QFETCH(QString, header);
    QFETCH(QString, circle);
    signIn();
    wait(app_->stores().preferences->setString(keys::hostCountry, code));
    wait(app_->stores().preferences->setString(keys::hostState, QStringLiteral("London")));
    QVERIFY(showWindow());
    QTRY_COMPARE(text(QStringLiteral("headerCountryText")), header);
    QCOMPARE(text(QStringLiteral("circleCountryText")), circle);
    QCOMPARE(text(QStringLiteral("circleStateText")), QStringLiteral("London"));
    QVERIFY(!find(QStringLiteral("noLocationText"))->isVisible());
    const QString flag = find(QStringLiteral("flag"))->property("source").toString();
    // Only XX has no flag. The row "uk" still gets gb.png, so the flag lookup ignores case
    // although the name lookup does not.
    QCOMPARE(flag.isEmpty(), code == QStringLiteral("XX"));
    if (!flag.isEmpty())
        QVERIFY(flag.endsWith(QStringLiteral("/gb.png")));
}

void TestMainWindow::longNamesAreCutShortInTheCircle() {
    const QString state = QStringLiteral("Llanfairpwllgwyngyll-gogerychwyrndrobwll North");
    signIn();
    wait(app_->stores().preferences->setString(keys::hostCountry, QStringLiteral("UK")));
    wait(app_->stores().preferences->setString(keys::hostState, state));
    QVERIFY(showWindow());
    QQuickItem *line = find(QStringLiteral("circleStateText"));
    // The text property keeps the full name even when the line is drawn with an ellipsis. The cut
    // shows only in the truncated property.
    QTRY_COMPARE(line->property("text").toString(), state);
    // Inside the circle, cut short; read out and shown on hover in full.
    QVERIFY(line->property("truncated").toBool());
    QVERIFY(line->width() <= 150);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(line);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Server: ") + state);
    // The tooltip is attached to the text item and is a child object of it. It has no name to
    // search for, so it is recognised by its class name.
    QObject *tip = nullptr;
    for (QObject *child : line->children())
        if (child->inherits("QQuickToolTipAttached"))
            tip = child;
    QVERIFY(tip);
    QCOMPARE(tip->property("text").toString(), state);
    QVERIFY(!tip->property("visible").toBool());
    // Moving the pointer to the middle of the line causes the hover that opens the tooltip. It was
    // checked as hidden just before, so the hover is what shows it.
    QTest::mouseMove(window_, line->mapToScene(QPointF(line->width() / 2, line->height() / 2)).toPoint());
    QTRY_VERIFY(tip->property("visible").toBool());
    // A short name is neither cut nor given a tooltip.
    QCOMPARE(find(QStringLiteral("circleCountryText"))->property("truncated").toBool(), false);
    screenshot(QStringLiteral("long-server-name"));
}

// Only the session is seeded. CONNECT must then stop at the message and send neither a credential
// request nor a tunnel start.
void TestMainWindow::connectWithoutLocation() {
    signIn();
    QVERIFY(showWindow());
    QVERIFY(find(QStringLiteral("noLocationText"))->isVisible());
    QCOMPARE(text(QStringLiteral("circleCountryText")), QString());
    QCOMPARE(text(QStringLiteral("clockText")), QStringLiteral("00:00:00"));
    QCOMPARE(text(QStringLiteral("statusText")), QStringLiteral("DISCONNECTED"));
    click(find(QStringLiteral("connectButton")));
    auto *snackBar = find(QStringLiteral("snackBar"));
    QTRY_VERIFY(snackBar->isVisible());
    QElapsedTimer shown;
    shown.start();
    QCOMPARE(snackBar->property("message").toString(), QStringLiteral("Please choose a location"));
    QCOMPARE(snackBar->property("color").value<QColor>(), QColor(0xF4, 0x43, 0x36));
    QTRY_VERIFY(!dialogShown(QStringLiteral("progressDialog")));
    // Leaves time for a request or start that should not come, since both checks below are for
    // something absent.
    QTest::qWait(300);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 0);
    QVERIFY(tunnel_->starts.isEmpty());
    // Shown for 4 seconds.
    QTest::qWait(int(qMax<qint64>(0, 3500 - shown.elapsed())));
    QVERIFY2(snackBar->isVisible(), qPrintable(QString::number(shown.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(!snackBar->isVisible(), 2000);
    // The clock starts only after polling has noticed the bar, so slightly less than the full 4
    // seconds may be measured. The limit of 3800 allows for that.
    QVERIFY(shown.elapsed() >= 3800);
}

void TestMainWindow::connectWithLocation() {
    signIn();
    chooseLocation();
    QVERIFY(showWindow());
    bool dialogOpenAtStart = false;
    tunnel_->onCall = [&](const QString &call) {
        if (call == QStringLiteral("start")) {
            dialogOpenAtStart = dialogShown(QStringLiteral("progressDialog"));
            // The panel while a connect runs: the progress dialog over it.
            screenshot(QStringLiteral("connecting"));
        }
    };
    click(find(QStringLiteral("connectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    tunnel_->onCall = nullptr;
    QVERIFY(dialogOpenAtStart);
    QTRY_VERIFY(!dialogShown(QStringLiteral("progressDialog")));
    const QJsonObject request = server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-auth")].toObject();
    QCOMPARE(request[QStringLiteral("host_name")].toString(), QStringLiteral("us-nyc-01.corvanta.test"));
    QCOMPARE(request[QStringLiteral("server_ip")].toString(), QStringLiteral("127.0.10.1"));
    QCOMPARE(request[QStringLiteral("username")].toString(), QStringLiteral("demo"));
    // The issued credentials are stored and the tunnel starts from them.
    const auto address = app_->stores().preferences->getString(keys::address);
    QVERIFY(address && !address->isEmpty());
    QVERIFY(tunnel_->starts.first().configuration.contains(*address));
    QVERIFY(!dialogShown(QStringLiteral("failureDialog")));

    tunnel_->report(TunnelStage::connected);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("CONNECTED"));
    // The check after the connect, under the status: the stand-in tunnel
    // tells nothing and the echo service on loopback sees the same address.
    // The panel names the failed points in one line; what each found is
    // what a screen reader reads.
    QTRY_COMPARE_WITH_TIMEOUT(text(QStringLiteral("protectionText")), QStringLiteral("Not protected: Public address, DNS, Kill switch"),
                              15000);
    QCOMPARE(accessibleName(find(QStringLiteral("protectionText"))),
             QStringLiteral("Not protected: the public address did not change; DNS could not be checked; "
                            "the kill switch could not be checked"));
    QVERIFY(find(QStringLiteral("protectionText"))->isVisible());
    QVERIFY(!find(QStringLiteral("protectionText"))->property("truncated").toBool());
    screenshot(QStringLiteral("connected"));

    // The tunnel ends by itself: the panel says the client brings it back.
    tunnel_->report(TunnelStage::disconnected);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("RECONNECTING"));
    QVERIFY(!find(QStringLiteral("protectionText"))->isVisible());
    screenshot(QStringLiteral("reconnecting"));
    // Disconnect ends the reconnecting.
    QQuickItem *stop = find(QStringLiteral("liftBlockButton"));
    QVERIFY(stop->isVisible());
    click(stop);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("DISCONNECTED"));
    QVERIFY(!app_->connection().reconnectPending());
}

void TestMainWindow::connectRefusedShowsFailureDialog() {
    signIn();
    chooseLocation();
    // The HTTP status is 200, so the refusal lies only in the message field. Replies with an error
    // status behave differently, as the table of connectStartsWhateverTheCredentialReply() shows.
    server_.override(QStringLiteral("/api/wg-auth"), 200, QStringLiteral("text/plain"), R"({"message":"denied"})");
    QVERIFY(showWindow());
    click(find(QStringLiteral("connectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(dialogShown(QStringLiteral("failureDialog")), 10000);
    // Looked up only now, because the dialog is not created before it is needed.
    QObject *failure = findPopup(QStringLiteral("failureDialog"));
    QCOMPARE(failure->property("title").toString(), QStringLiteral("Authentication Failed!"));
    QCOMPARE(failure->property("content").toString(), QStringLiteral("Go to profile, log out, and log back in to the app."));
    QCOMPARE(failure->property("actionText").toString(), QStringLiteral("OK"));
    // The reply is stored and the start still follows; its closing step leaves
    // the failure dialog open.
    QCOMPARE(app_->stores().preferences->getString(QStringLiteral("message")), std::optional<QString>(QStringLiteral("denied")));
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    // Both dialogs are open for a time. Closing the progress dialog must not close the failure
    // dialog, which the next check confirms.
    QTRY_VERIFY(!dialogShown(QStringLiteral("progressDialog")));
    QVERIFY(failure->property("visible").toBool());
    screenshot(QStringLiteral("authentication-failed"));
    // A popup's contents are drawn in the window's overlay and not below the screen, so find()
    // would miss the button. The search starts at the dialog's footer instead.
    auto *buttons = failure->property("footer").value<QQuickItem *>();
    click(findItem(buttons, QStringLiteral("failureDialogAction")));
    QTRY_VERIFY(!failure->property("visible").toBool());
}

// The stored column says whether the reply's address replaces the saved one, which happens for
// both 200 replies, even the refused one. The failure dialog belongs to the refused reply alone;
// the 500 and 404 rows change nothing and show no dialog.
void TestMainWindow::connectStartsWhateverTheCredentialReply_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("failureShown");
    QTest::newRow("issued") << 200 << QByteArray(R"({"message":"success","Address":"10.66.0.9/32"})") << true << false;
    QTest::newRow("refused") << 200 << QByteArray(R"({"message":"denied","Address":"10.66.0.9/32"})") << true << true;
    QTest::newRow("server error") << 500 << QByteArray("oops") << false << false;
    QTest::newRow("not found") << 404 << QByteArray("unknown server") << false << false;
}

// Whatever the credential request yields, the tunnel starts from what the
// saved record then holds.
void TestMainWindow::connectStartsWhateverTheCredentialReply() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, stored);
    QFETCH(bool, failureShown);
    signIn();
    chooseLocation();
    // The saved address ends in .4 and the one in the replies in .9, so the configuration tells
    // which of them the tunnel was started from.
    wait(app_->stores().preferences->setString(keys::address, QStringLiteral("10.66.0.4/32")));
    server_.override(QStringLiteral("/api/wg-auth"), status, QStringLiteral("text/plain"), body);
    QVERIFY(showWindow());
    click(find(QStringLiteral("connectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    const QString expected = stored ? QStringLiteral("10.66.0.9/32") : QStringLiteral("10.66.0.4/32");
    QVERIFY(tunnel_->starts.first().configuration.contains(expected));
    QTRY_VERIFY(!dialogShown(QStringLiteral("progressDialog")));
    // Three of the four rows expect no dialog, so a late one gets time to appear before the check.
    QTest::qWait(300);
    QCOMPARE(dialogShown(QStringLiteral("failureDialog")), failureShown);
}

void TestMainWindow::disconnectReleasesTheCredentials() {
    signIn();
    chooseLocation();
    PreferenceStore *preferences = app_->stores().preferences;
    // The peer key and the own key are given different values so that sending the wrong one is
    // noticed. The release must carry the peer key under the name public_key.
    wait(preferences->setString(keys::peerPublicKey, QStringLiteral("peer-key=")));
    wait(preferences->setString(keys::publicKey, QStringLiteral("own-key=")));
    wait(preferences->setString(keys::address, QStringLiteral("10.8.0.7/32")));
    // The tunnel is up when the window starts, so its credential stays in use.
    tunnel_->report(TunnelStage::connected);
    QVERIFY(showWindow());
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("CONNECTED"));
    // The same button connects and disconnects; with the tunnel up, a press starts the release and
    // the stop.
    click(find(QStringLiteral("connectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/api/wg-app-disconnect")), 1, 10000);
    const QJsonObject release =
        server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-app-disconnect")].toObject();
    QCOMPARE(release[QStringLiteral("public_key")].toString(), QStringLiteral("peer-key="));
    QCOMPARE(release[QStringLiteral("server_ip")].toString(), QStringLiteral("127.0.10.1"));
    QCOMPARE(release[QStringLiteral("private_ip")].toString(), QStringLiteral("10.8.0.7/32"));
    QVERIFY(tunnel_->calls.contains(QStringLiteral("stop")));
    // Nothing is shown on this path, and the panel waits for the stage.
    QVERIFY(!dialogShown(QStringLiteral("progressDialog")));
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 0);
    // The panel follows the reported stage and not the press. The fake has recorded the stop but
    // reported nothing, so the status has to stay CONNECTED.
    QCOMPARE(text(QStringLiteral("statusText")), QStringLiteral("CONNECTED"));
    // A second press before the stop is reported runs the whole path again.
    click(find(QStringLiteral("connectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/api/wg-app-disconnect")), 2, 10000);
    // The count covers the whole test, so 2 means one stop for each press.
    QTRY_COMPARE(tunnel_->calls.count(QStringLiteral("stop")), 2);
    tunnel_->report(TunnelStage::disconnected);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("DISCONNECTED"));
}

// A credential stored by a run that ended before DISCONNECT is given back
// when a window starts with no tunnel up, and only once.
void TestMainWindow::credentialLeftByAnEarlierRunIsReleasedOnce() {
    signIn();
    chooseLocation();
    PreferenceStore *preferences = app_->stores().preferences;
    wait(preferences->setString(keys::peerPublicKey, QStringLiteral("left-key=")));
    wait(preferences->setString(keys::address, QStringLiteral("10.8.0.9/32")));
    QVERIFY(showWindow());
    // Nothing is clicked: the start of the window alone sends the release.
    QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/api/wg-app-disconnect")), 1, 10000);
    const QJsonObject release =
        server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-app-disconnect")].toObject();
    QCOMPARE(release[QStringLiteral("public_key")].toString(), QStringLiteral("left-key="));
    QCOMPARE(release[QStringLiteral("private_ip")].toString(), QStringLiteral("10.8.0.9/32"));

    // Closes only the window and keeps the application with its preferences, as the second start
    // must find the same stored state. The pointer is cleared because the window is deleted later,
    // in the event loop that the short wait runs.
    window_->deleteLater();
    window_ = nullptr;
    QTest::qWait(50);
    QVERIFY(showWindow());
    // A second release would come shortly after the start, so the test waits before it checks that
    // the count is still 1.
    QTest::qWait(500);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-app-disconnect")), 1);
}

// A connect pressed while the window's first initialise runs stores a fresh
// credential: that one is in use and is not given back.
void TestMainWindow::credentialStoredWhileStartingIsKept() {
    signIn();
    chooseLocation();
    PreferenceStore *preferences = app_->stores().preferences;
    // Stored before the window starts, so the start finds an old credential that it would normally
    // give back.
    wait(preferences->setString(keys::peerPublicKey, QStringLiteral("left-key=")));
    // Replaces the key from within the initialize call, which puts the change between the
    // beginning of the start and its decision about the old credential.
    tunnel_->onCall = [preferences](const QString &call) {
        if (call == QLatin1String("initialize"))
            wait(preferences->setString(keys::peerPublicKey, QStringLiteral("fresh-key=")));
    };
    // The fake outlives this function's early returns, so the hook is removed on every way out,
    // including a failed check.
    const auto restore = qScopeGuard([this] { tunnel_->onCall = nullptr; });
    QVERIFY(showWindow());
    QTest::qWait(500);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-app-disconnect")), 0);
}

// A start the tunnel control refuses: the window says why in the
// notification bar, the progress dialog closes, and the credential just
// issued is released as DISCONNECT releases it.
void TestMainWindow::failedStartShowsTheReasonAndReleases() {
    signIn();
    chooseLocation();
    // Set before the click, so the credential request succeeds and only the tunnel start is
    // refused. The text must reach the notification bar unchanged.
    tunnel_->startError = QStringLiteral("You are not allowed to manage the VPN tunnel: polkit did not authorise this request");
    QVERIFY(showWindow());
    click(find(QStringLiteral("connectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(notificationText(QStringLiteral("notificationTitle")), QStringLiteral("Could not connect"), 10000);
    QCOMPARE(notificationText(QStringLiteral("notificationMessage")),
             QStringLiteral("You are not allowed to manage the VPN tunnel: polkit did not authorise this request"));
    QVERIFY(findOverScreens(QStringLiteral("notificationBar"))->property("showing").toBool());
    QTRY_VERIFY(!dialogShown(QStringLiteral("progressDialog")));
    // The release has to arrive before the server's status is read below, or there would be no
    // last values for this path and the credential would still be listed.
    QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/api/wg-app-disconnect")), 1, 10000);
    const QJsonObject release =
        server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-app-disconnect")].toObject();
    const QJsonArray issued = server_.status()[QStringLiteral("credentials")].toArray();
    // The server lists no credential as issued any more, which shows that the release was accepted
    // and not merely sent.
    QVERIFY(issued.isEmpty());
    QCOMPARE(release[QStringLiteral("public_key")].toString(), app_->stores().preferences->getString(keys::peerPublicKey).value_or(QString()));
    QCOMPARE(release[QStringLiteral("server_ip")].toString(), QStringLiteral("127.0.10.1"));
    QCOMPARE(text(QStringLiteral("statusText")), QStringLiteral("DISCONNECTED"));
    screenshot(QStringLiteral("start-failed"));
}

// The kill switch holds all traffic without a tunnel: the panel says so in
// words of its own (never DISCONNECTED), for screen readers too, and offers
// CONNECT and a Disconnect that lifts the block.
void TestMainWindow::blockedTrafficIsShownWithBothWaysOut() {
    signIn();
    chooseLocation();
    // Lifts the block on every way out, so a failed check does not leave the fake blocking.
    const auto restore = qScopeGuard([this] { tunnel_->reportBlock(false); });
    QVERIFY(showWindow());
    // The button is in the tree from the start and is only hidden, so its visibility is the thing
    // to check and not whether it can be found.
    QVERIFY(!find(QStringLiteral("liftBlockButton"))->isVisible());
    tunnel_->reportBlock(true);
    tunnel_->report(TunnelStage::disconnected);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("BLOCKED"));
    QQuickItem *line = find(QStringLiteral("blockedText"));
    QVERIFY(line->isVisible());
    QCOMPARE(line->property("text").toString(), QStringLiteral("Traffic is blocked until you reconnect or disconnect"));
    QCOMPARE(find(QStringLiteral("connectButton"))->property("text").toString(), QStringLiteral("CONNECT"));
    QQuickItem *lift = find(QStringLiteral("liftBlockButton"));
    QVERIFY(lift->isVisible());
    QCOMPARE(lift->property("text").toString(), QStringLiteral("Disconnect"));
    // Screen readers hear the same words.
    QCOMPARE(QAccessible::queryAccessibleInterface(find(QStringLiteral("statusText")))->text(QAccessible::Name),
             QStringLiteral("Status: BLOCKED"));
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name),
             QStringLiteral("Traffic is blocked until you reconnect or disconnect"));
    QCOMPARE(QAccessible::queryAccessibleInterface(lift)->text(QAccessible::Name), QStringLiteral("Disconnect"));
    screenshot(QStringLiteral("blocked"));

    // CONNECT from there asks for credentials at once, and says so while the block holds.
    click(find(QStringLiteral("connectButton")));
    // A start is recorded even though the block still holds, so the block does not keep CONNECT
    // from working.
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    tunnel_->report(TunnelStage::connecting);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("CONNECTING"));
    screenshot(QStringLiteral("connecting-while-blocked"));
    // A failed attempt goes back to BLOCKED and not to DISCONNECTED, because the block has not
    // been lifted.
    tunnel_->report(TunnelStage::disconnected);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("BLOCKED"));

    // Disconnect stops the tunnel control, which lifts the block.
    const qsizetype stops = tunnel_->calls.count(QStringLiteral("stop"));
    // The dialog from the connect above has to be gone before the click, since it lies over the
    // panel.
    QTRY_VERIFY(!dialogShown(QStringLiteral("progressDialog")));
    click(lift);
    QTRY_COMPARE(tunnel_->calls.count(QStringLiteral("stop")), stops + 1);
    // A stage in progress is shown in place of BLOCKED, for the way down as for the way up.
    tunnel_->report(TunnelStage::disconnecting);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("DISCONNECTING"));
    screenshot(QStringLiteral("disconnecting-while-blocked"));
    // The last reported stage is still disconnecting. Lifting the block is enough to bring the
    // panel to DISCONNECTED and to hide both the notice and the button.
    tunnel_->reportBlock(false);
    QTRY_COMPARE(text(QStringLiteral("statusText")), QStringLiteral("DISCONNECTED"));
    QVERIFY(!find(QStringLiteral("blockedText"))->isVisible());
    QVERIFY(!lift->isVisible());
}

// Supplies main(), which creates the application object and runs the slots. The class is declared
// in a .cpp file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
