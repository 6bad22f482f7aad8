// The Profile, Settings and Help pages and the logout dialog, through the
// real QML of the main window, with the development backend behind it, a
// stand-in for the tunnel service and a URL handler installed by the test.
// The installed applications are a folder of desktop entries of the test's.
#include "app/app.h"
#include "app/qml_types.h"
#include "controller/bypassing_apps.h"
#include "controller/server_list_controller.h"
#include "core/errors.h"
#include "core/keys.h"
#include "home/menu_page.h"
#include "home/pages/bypass_app_list.h"
#include "platform/desktop_url_opener.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"
#include "support/window_driver.h"
#include "support/window_test.h"
#include "support/window_platform.h"

#include <QAccessible>
#include <QCoroTask>
#include <QDesktopServices>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::FakeTunnelControl;
using corvanta::test::accessibleName;
using corvanta::test::findItem;
using corvanta::test::wait;

namespace {

// The desktop's handler for web addresses, as the test installs it.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    // Keeps each address in order of arrival, duplicates included. Tests compare the whole list,
    // so a link that opened twice, or an extra address, fails as surely as a missing one.
    QList<QUrl> opened;
public Q_SLOTS:
    // Qt calls this by its name through the meta-object system, so it has to stay a slot that
    // takes a single QUrl and keep the name that initTestCase() registers.
    void open(const QUrl &url) { opened << url; }
};

// The tunnel service's side of apps that bypass the VPN, which this machine
// lacks here: what runs outside the tunnel is what the test says, and a
// start is refused as on a system without cgroup v2.
class BypassStandIn : public AppBypass {
public:
    static inline const QString kRefusal = QStringLiteral("Apps cannot bypass the VPN here: this system has no cgroup v2");
    QList<BypassingProcess> *listed = nullptr;
    QList<QStringList> *launches = nullptr;
    QCoro::Task<> exclude(qint64) override {
        throw Error(kRefusal);
        co_return;
    }
    QCoro::Task<> launch(QStringList command) override {
        *launches << command;
        throw Error(kRefusal);
        co_return;
    }
    // A copy: a coroutine's co_return of a reference moves from it.
    QCoro::Task<QList<BypassingProcess>> excludedApps() override { co_return QList<BypassingProcess>(*listed); }
};

bool writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestPages : public corvanta::test::WindowTest {
    Q_OBJECT

private:
    BrowserStandIn browser_;
    QTemporaryDir applications_;
    QList<BypassingProcess> bypassing_;
    QList<QStringList> launches_;

    // The Locations page's first-run step would choose and favourite the
    // catalogue's first location: these tests look at the store themselves.
    void signIn() { test::storeSignIn(server_, *app_, {.password = true, .firstRunDone = true}); }
    // `entry` is the side-menu entry's title.
    void showPage(const QString &entry, int width = 900);
    // Goes through stateObject(), so it needs a current screen that carries a screenState.
    MenuPage selectedPage() const { return stateObject()->property("selectedPage").value<MenuPage>(); }
    // Looked up afresh on each call because a logout replaces the screen; a pointer kept from
    // before would belong to the old one.
    QObject *stateObject() const { return currentScreen()->property("screenState").value<QObject *>(); }
    // The page's items: in the page area, or in the drawer of the narrow layout.
    QQuickItem *find(const QString &name) const;
    // Null unless the profile page can be found, so call it after showPage() has opened Profile.
    QObject *logoutDialog() const;
    QQuickItem *findInDialog(const QString &name) const;
    void click(QQuickItem *item) { test::clickItem(window_, item); }
    // Takes window coordinates, for clicks that aim at a place and not at an item.
    void clickAt(QPointF point);
    void screenshot(const QString &name) { test::screenshot(window_, name); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void profileRows_data();
    void profileRows();
    void logoutDialogCancelKeepsEverything();
    void logoutConfirmForgetsEverything();
    void killSwitchShowsAndStoresTheValue_data();
    void killSwitchShowsAndStoresTheValue();
    void notificationsSwitchShowsAndStoresTheValue_data();
    void notificationsSwitchShowsAndStoresTheValue();
    void mtuFieldKeepsASizeInRange_data();
    void mtuFieldKeepsASizeInRange();
    void keyboardReachesTheSettingsInOrder();
    void bypassAppsAreChosenPerAccount();
    void panelTellsOfAppsOutsideTheTunnel();
    void diagnosticsDialogShowsTheFileBeforeSaving();
    void linkButtonsOpenTheirPage_data();
    void linkButtonsOpenTheirPage();
    void screenshots_data();
    void screenshots();
};

void TestPages::initTestCase() {
    // Installed: a bank's app with an icon file, a player whose icon the
    // theme lacks, and an editor; the machine's own entries are not read.
    QVERIFY(applications_.isValid());
    const QString share = applications_.filePath(QStringLiteral("share/applications/"));
    QImage icon(48, 48, QImage::Format_ARGB32);
    icon.fill(QColor(QStringLiteral("#2e7d32")));
    QDir().mkpath(share);
    QVERIFY(icon.save(applications_.filePath(QStringLiteral("bank.png"))));
    QVERIFY(writeFile(share + "org.example.Bank.desktop",
                      "[Desktop Entry]\nType=Application\nName=Example Bank\nExec=bank --secure %u\nIcon="
                          + applications_.filePath(QStringLiteral("bank.png")).toUtf8() + "\n"));
    QVERIFY(writeFile(share + "org.example.Player.desktop",
                      "[Desktop Entry]\nType=Application\nName=Game Player\nExec=player\nIcon=org.example.no-such-icon\n"));
    QVERIFY(writeFile(share + "org.example.Editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %F\n"));
    qputenv("XDG_DATA_HOME", applications_.filePath(QStringLiteral("user")).toUtf8());
    qputenv("XDG_DATA_DIRS", applications_.filePath(QStringLiteral("share")).toUtf8());
    QVERIFY(startWindowApp([this](Platform &platform) {
        platform.urlOpener = std::make_shared<DesktopUrlOpener>();
        platform.makeAppBypass = [this] {
            auto bypass = std::make_unique<BypassStandIn>();
            bypass->listed = &bypassing_;
            bypass->launches = &launches_;
            return std::unique_ptr<AppBypass>(std::move(bypass));
        };
    }));
    QDesktopServices::setUrlHandler(QUrl(server_.websiteUrl()).scheme(), &browser_, "open");
}

void TestPages::init() {
    startTestAfresh();
    browser_.opened.clear();
    bypassing_.clear();
    launches_.clear();
}

// Qt Test calls this even after a failed check has left the test early, so the window is closed
// here and not at the end of each test.
void TestPages::cleanup() {
    closeWindow();
}

// Opens the window on a page with a tap on its menu entry.
void TestPages::showPage(const QString &entry, int width) {
    // The window has to be shown before anything else: the width, the current screen and the menu
    // entry below are all read from it.
    QVERIFY(test::showMainWindow(engine_, window_));
    if (width != window_->width()) {
        // The minimum is lifted first so that it cannot stand in the way of a narrow width such as
        // 600.
        window_->setMinimumWidth(0);
        window_->setWidth(width);
        // The new width reaches the QML screen through events, so it is waited for. The cast is
        // needed because QTRY_COMPARE wants the same type on both sides, and an item's width is a
        // qreal.
        QTRY_COMPARE(currentScreen()->width(), qreal(width));
    }
    // Menu entries are named by their title, for example "menu:Profile". The title may differ from
    // the page's heading: "Setting" opens the page headed "S E T T I N G S".
    click(findItem(currentScreen(), QStringLiteral("menu:") + entry));
    QTRY_VERIFY(find(QStringLiteral("pageHeading")));
    // Of the widths used here, 600 takes this branch and 900 does not. A popup's "opened" turns
    // true only when its enter transition has ended, so later clicks do not aim at items that are
    // still moving.
    if (width < 700)
        QTRY_VERIFY(currentScreen()->findChild<QObject *>(QStringLiteral("pageDrawer"))->property("opened").toBool());
    // The page's columns are laid out.
    QVERIFY(QQuickTest::qWaitForPolish(window_));
}

// Hides the two layouts from the tests: the same item name works at either width. The screen's own
// isSmallScreen decides where to look, so the choice follows what the QML really shows and not the
// width that was asked for. Gives null when there is no current screen.
QQuickItem *TestPages::find(const QString &name) const {
    QQuickItem *screen = currentScreen();
    if (!screen)
        return nullptr;
    if (!screen->property("isSmallScreen").toBool())
        return findItem(findItem(screen, QStringLiteral("pageArea")), name);
    // The drawer's content lies in the overlay, above the screens.
    QObject *drawer = screen->findChild<QObject *>(QStringLiteral("pageDrawer"));
    // The search starts at the drawer's contentItem because a popup is not itself an item, and its
    // content is not among the screen's child items.
    return findItem(drawer ? drawer->property("contentItem").value<QQuickItem *>() : nullptr, name);
}

// A dialog is a QObject and not a QQuickItem, so it is reached with findChild() from the page and
// not with findItem().
QObject *TestPages::logoutDialog() const {
    QQuickItem *page = find(QStringLiteral("profilePage"));
    return page ? page->findChild<QObject *>(QStringLiteral("logoutDialog")) : nullptr;
}

// The dialog's texts and buttons hang below its contentItem, outside the page's item tree, so
// find() is not the way to reach them.
QQuickItem *TestPages::findInDialog(const QString &name) const {
    QObject *dialog = logoutDialog();
    return findItem(dialog ? dialog->property("contentItem").value<QQuickItem *>() : nullptr, name);
}

// toPoint() rounds to whole pixels, since mouseClick() takes integer positions.
void TestPages::clickAt(QPointF point) {
    QTest::mouseClick(window_, Qt::LeftButton, {}, point.toPoint());
}

// The two QVariant columns say what is stored, the two bool columns whether the row is to be seen.
// They are separate because a value can be stored and its row still stay hidden, as with the phone
// made of spaces.
void TestPages::profileRows_data() {
    QTest::addColumn<QString>("username");
    QTest::addColumn<QVariant>("phone");
    QTest::addColumn<QVariant>("plan");
    QTest::addColumn<bool>("phoneRow");
    QTest::addColumn<bool>("planRow");
    // An invalid QVariant stands for "nothing stored": profileRows() writes a key only when its
    // variant is valid.
    const QVariant absent;
    QTest::newRow("phone of spaces") << "demo" << QVariant(QStringLiteral("   ")) << QVariant(QStringLiteral("Premium")) << false << true;
    // Spaces around a real number do not hide the row. The test compares with the untrimmed text,
    // so the page has to show " +1 555 0100 " with its spaces.
    QTest::newRow("phone with surrounding spaces") << "demo" << QVariant(QStringLiteral(" +1 555 0100 ")) << absent << true << false;
    QTest::newRow("no phone, blank plan") << "demo" << absent << QVariant(QString(QLatin1String(""))) << false << false;
    // Holds both tags and an entity, so a label that interpreted markup would show something other
    // than the stored text.
    QTest::newRow("tag-like user name") << "<b>demo</b> &amp; <img src=x>" << QVariant(QString(QLatin1String(""))) << absent
                                        << false << false;
}

void TestPages::profileRows() {
    QFETCH(QString, username);
    QFETCH(QVariant, phone);
    QFETCH(QVariant, plan);
    QFETCH(bool, phoneRow);
    QFETCH(bool, planRow);
    signIn();
    PreferenceStore *preferences = app_->stores().preferences;
    // Written after the sign-in, which would otherwise decide the name, and before showPage(), so
    // the page opens with it. The email is left as the sign-in stored it and is compared with the
    // demo account's below.
    wait(preferences->setString(keys::username, username));
    if (phone.isValid())
        wait(preferences->setString(keys::phone, phone.toString()));
    if (plan.isValid())
        wait(preferences->setString(keys::plan, plan.toString()));
    showPage(QStringLiteral("Profile"));

    QCOMPARE(find(QStringLiteral("pageHeading"))->property("text").toString(), QStringLiteral("P R O F I L E"));
    QCOMPARE(find(QStringLiteral("usernameRowLabel"))->property("text").toString(), QStringLiteral("Username:"));
    // Shown exactly as stored, never as markup.
    QQuickItem *name = find(QStringLiteral("usernameRowValue"));
    QCOMPARE(name->property("text").toString(), username);
    // The text property returns its source string even when it is drawn as rich text, so comparing
    // the text alone would not prove that the tags are shown literally.
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(find(QStringLiteral("emailRowLabel"))->property("text").toString(), QStringLiteral("Email:"));
    QCOMPARE(find(QStringLiteral("emailRowValue"))->property("text").toString(), DevServer::demoEmail());

    // isVisible() also depends on the parents, so a true result here means that the page around
    // the row is visible as well.
    QCOMPARE(find(QStringLiteral("phoneRow"))->isVisible(), phoneRow);
    if (phoneRow) {
        QCOMPARE(find(QStringLiteral("phoneRowLabel"))->property("text").toString(), QStringLiteral("Phone:"));
        QCOMPARE(find(QStringLiteral("phoneRowValue"))->property("text").toString(), phone.toString());
    }
    // The gap before the plan row is there either way.
    QVERIFY(find(QStringLiteral("planGap"))->isVisible());
    QCOMPARE(find(QStringLiteral("planRow"))->isVisible(), planRow);
    if (planRow) {
        QCOMPARE(find(QStringLiteral("planRowLabel"))->property("text").toString(), QStringLiteral("Plan:"));
        QCOMPARE(find(QStringLiteral("planRowValue"))->property("text").toString(), plan.toString());
    }
    QVERIFY(find(QStringLiteral("logoutButton"))->isVisible());
}

void TestPages::logoutDialogCancelKeepsEverything() {
    signIn();
    wait(app_->stores().preferences->setString(keys::killSwitch, QStringLiteral("yes")));
    // The loop at the end expects a secret under every protected key, so the private key is put
    // there by hand.
    wait(app_->stores().secrets->set(keys::privateKey, QStringLiteral("private-key=")));
    // Taken after the last write, so it is the full list that has to survive. Just the names of
    // the keys are compared later, not their values.
    const QStringList preferenceKeys = app_->stores().preferences->keys();
    showPage(QStringLiteral("Profile"));
    click(find(QStringLiteral("logoutButton")));
    QObject *dialog = logoutDialog();
    QVERIFY(dialog);
    // Waits for the end of the enter transition, so the buttons are at rest when they are clicked.
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(findInDialog(QStringLiteral("logoutDialogTitle"))->property("text").toString(), QStringLiteral("Confirm Logout"));
    QCOMPARE(findInDialog(QStringLiteral("logoutDialogQuestion"))->property("text").toString(),
             QStringLiteral("Are you sure you want to logout?"));
    QCOMPARE(findInDialog(QStringLiteral("logoutCancel"))->property("text").toString(), QStringLiteral("Cancel"));
    QCOMPARE(findInDialog(QStringLiteral("logoutConfirm"))->property("text").toString(), QStringLiteral("Confirm"));

    // A click outside leaves it open.
    clickAt(QPointF(20, 20));
    // Nothing is supposed to happen, so there is no change to wait for. The fixed pause gives an
    // unwanted close time to finish, since a popup stays "visible" until its exit transition is
    // over.
    QTest::qWait(300);
    QVERIFY(dialog->property("visible").toBool());

    click(findInDialog(QStringLiteral("logoutCancel")));
    // False only once the exit transition has ended, so the page below can be used again.
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QCOMPARE(app_->stores().preferences->keys(), preferenceKeys);
    for (const QString &key : ProtectedStore::protectedKeys())
        QVERIFY(app_->stores().secrets->get(key));
    QVERIFY(find(QStringLiteral("logoutButton")));
    QCOMPARE(selectedPage(), MenuPage::Profile);
}

// Everything stored is gone and the login panel shows; a running tunnel keeps
// running and the backend hears nothing.
void TestPages::logoutConfirmForgetsEverything() {
    signIn();
    PreferenceStore *preferences = app_->stores().preferences;
    // Fills the store with settings, tunnel data, favourites and a secret, so that the empty store
    // at the end shows that each of these kinds was removed.
    wait(preferences->setString(keys::killSwitch, QStringLiteral("yes")));
    wait(preferences->setString(keys::hostCountry, QStringLiteral("US")));
    wait(preferences->setString(keys::peerPublicKey, QStringLiteral("peer")));
    // The key is the prefix followed by the account's email, so it is not a fixed name: clearing a
    // list of known keys would leave it behind.
    wait(preferences->setStringList(keys::favoritesPrefix + DevServer::demoEmail(), {QStringLiteral("us-nyc-01")}));
    wait(preferences->setString(keys::isFirstTimeLoaded, QStringLiteral("true")));
    wait(app_->stores().secrets->set(keys::privateKey, QStringLiteral("private-key=")));
    // Puts the connection in the connected state before the logout. The last check relies on it:
    // without a running tunnel, "still connected" could not be tested.
    tunnel_->report(TunnelStage::connected);
    showPage(QStringLiteral("Profile"));
    auto serverList = app_->controllers().find<ServerListController>();
    // The catalogue arrives from the development server some time after the page opens. It has to
    // be there first, or the check after the confirmation would pass without proving anything.
    QTRY_VERIFY_WITH_TIMEOUT(serverList->hasLocations(), 10000);
    // Kept only to compare addresses. It is not to be dereferenced after the logout, as the screen
    // may be gone by then.
    QQuickItem *before = currentScreen();
    // Drops the calls made up to here, so that the search for "stop" at the end sees only what the
    // logout causes.
    tunnel_->calls.clear();
    server_.reset();

    click(find(QStringLiteral("logoutButton")));
    QTRY_VERIFY(logoutDialog()->property("opened").toBool());
    click(findInDialog(QStringLiteral("logoutConfirm")));
    // The account's catalogue is gone at once: the next account never sees it.
    QVERIFY(!serverList->hasLocations());

    // The screen is replaced some time after the click, hence the wait. The stores are then
    // checked without one: they have to be empty by the time the new screen is current.
    QTRY_VERIFY(currentScreen() != before);
    QVERIFY(preferences->keys().isEmpty());
    for (const QString &key : ProtectedStore::protectedKeys())
        QVERIFY(!app_->stores().secrets->get(key));
    QTRY_VERIFY(findItem(currentScreen(), QStringLiteral("loginPanel")));
    QVERIFY(!findItem(currentScreen(), QStringLiteral("sideMenu")));
    // The new screen starts at its first page and does not inherit Profile, from which the logout
    // was made.
    QCOMPARE(selectedPage(), MenuPage::Location);
    // The fresh screen fades in.
    QObject *enter = window_->findChild<QQuickItem *>(QStringLiteral("screenStack"))->property("replaceEnter").value<QObject *>();
    QVERIFY(!enter->property("slide").toBool());
    // The checks that follow are for things that must not happen, so a late stop or request is
    // given time to show up first.
    QTest::qWait(300);
    // The tunnel is left alone: no stop, no release.
    QVERIFY(!tunnel_->calls.contains(QStringLiteral("stop")));
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-app-disconnect")), 0);
    QVERIFY(app_->connection().isConnected());
}

// Only "yes" means on. The "true" row guards against reading any other text as a yes.
void TestPages::killSwitchShowsAndStoresTheValue_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("nothing stored") << QVariant() << false;
    QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << true;
    QTest::newRow("other text") << QVariant(QStringLiteral("true")) << false;
}

// The switch shows the stored value; a tap stores the other one and, after
// the rebuild, shows it. A tap on the row beside the switch does nothing.
void TestPages::killSwitchShowsAndStoresTheValue() {
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    signIn();
    if (stored.isValid())
        wait(app_->stores().preferences->setString(keys::killSwitch, stored.toString()));
    showPage(QStringLiteral("Setting"));
    QCOMPARE(find(QStringLiteral("pageHeading"))->property("text").toString(), QStringLiteral("S E T T I N G S"));
    QQuickItem *killSwitch = find(QStringLiteral("killSwitch"));
    // Waited for, because the switch may take the stored value only after the page has appeared.
    QTRY_COMPARE(killSwitch->property("checked").toBool(), on);

    QQuickItem *label = find(QStringLiteral("killSwitchLabel"));
    click(label);
    QTest::qWait(200);
    // With nothing stored the result has to be nullopt, not "no": a tap on the label must not even
    // write the default.
    QCOMPARE(app_->stores().preferences->getString(keys::killSwitch), stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt);

    click(killSwitch);
    // The first tap stores the opposite of what is shown, not of the raw text. In the "other text"
    // row "true" shows as off, so the taps store "yes" and then "no", and the original "true" does
    // not come back.
    QTRY_COMPARE(app_->stores().preferences->getString(keys::killSwitch),
                 std::optional<QString>(on ? QStringLiteral("no") : QStringLiteral("yes")));
    // The second tap waits until the switch shows the new state, since a tap made earlier could
    // still start from the old one.
    QTRY_COMPARE(killSwitch->property("checked").toBool(), !on);
    click(killSwitch);
    QTRY_COMPARE(app_->stores().preferences->getString(keys::killSwitch),
                 std::optional<QString>(on ? QStringLiteral("yes") : QStringLiteral("no")));
    QTRY_COMPARE(killSwitch->property("checked").toBool(), on);
}

// The reverse of the kill switch: only "no" means off, so both a missing value and the text
// "false" show as on.
void TestPages::notificationsSwitchShowsAndStoresTheValue_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("nothing stored") << QVariant() << true;
    QTest::newRow("no") << QVariant(QStringLiteral("no")) << false;
    QTest::newRow("other text") << QVariant(QStringLiteral("false")) << true;
}

// On unless "no" is stored; a tap stores the other value at once.
void TestPages::notificationsSwitchShowsAndStoresTheValue() {
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    signIn();
    if (stored.isValid())
        wait(app_->stores().preferences->setString(keys::notifications, stored.toString()));
    showPage(QStringLiteral("Setting"));
    QQuickItem *notifications = find(QStringLiteral("notificationsSwitch"));
    QVERIFY(notifications);
    QCOMPARE(find(QStringLiteral("notificationsLabel"))->property("text").toString(), QStringLiteral("Notifications"));
    QTRY_COMPARE(notifications->property("checked").toBool(), on);
    click(notifications);
    // In the "other text" row "false" shows as on, so the first tap stores "no". The second tap is
    // checked by the switch's state alone.
    QTRY_COMPARE(app_->stores().preferences->getString(keys::notifications),
                 std::optional<QString>(on ? QStringLiteral("no") : QStringLiteral("yes")));
    QTRY_COMPARE(notifications->property("checked").toBool(), !on);
    click(notifications);
    QTRY_COMPARE(notifications->property("checked").toBool(), on);
}

void TestPages::mtuFieldKeepsASizeInRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a size") << "1280" << "1280" << "1280";
    QTest::newRow("too small") << "500" << "1400" << "1400";
    QTest::newRow("emptied") << "" << "" << "";
}

// The field shows the kept size ("Auto" when none); a size typed out is
// kept when in range, otherwise the kept one shows again.
void TestPages::mtuFieldKeepsASizeInRange() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    signIn();
    wait(app_->stores().preferences->setString(keys::tunnelMtu, QStringLiteral("1400")));
    showPage(QStringLiteral("Setting"));
    QQuickItem *field = find(QStringLiteral("fixedMtuField"));
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QStringLiteral("1400"));
    QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Auto"));
    field->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasActiveFocus());
    QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window_, Qt::Key_Backspace);
    for (const QChar digit : typed)
        QTest::keyClick(window_, digit.toLatin1());
    QTest::keyClick(window_, Qt::Key_Return);
    QTRY_COMPARE(app_->stores().preferences->getString(keys::tunnelMtu).value_or(QString()), stored);
    QTRY_COMPARE(field->property("text").toString(), shown);
}

// Tab moves from the switches to the two links in reading order, each with
// its focus frame; Space flips a switch and presses a link.
void TestPages::keyboardReachesTheSettingsInOrder() {
    signIn();
    showPage(QStringLiteral("Setting"));
    QQuickItem *killSwitch = find(QStringLiteral("killSwitch"));
    QQuickItem *privacy = find(QStringLiteral("privacyPolicyLink"));
    QQuickItem *terms = find(QStringLiteral("termsLink"));
    QCOMPARE(accessibleName(killSwitch), QStringLiteral("Kill Switch"));
    QCOMPARE(accessibleName(privacy), QStringLiteral("Privacy Policy"));
    QCOMPARE(accessibleName(terms), QStringLiteral("Terms & Conditions"));

    killSwitch->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(killSwitch->hasActiveFocus());
    QVERIFY(findItem(killSwitch, QStringLiteral("focusFrame"))->isVisible());
    QTest::keyClick(window_, Qt::Key_Space);
    QTRY_COMPARE(app_->stores().preferences->getString(keys::killSwitch), std::optional<QString>(QStringLiteral("yes")));
    QTRY_VERIFY(killSwitch->property("checked").toBool());

    // The connection's settings, each named for screen readers, then the links.
    const QList<std::pair<QString, QString>> switches{
        {QStringLiteral("blockAtStartupSwitch"), QStringLiteral("Block traffic without VPN at start-up")},
        {QStringLiteral("allowLocalNetworkSwitch"), QStringLiteral("Allow local network")},
        {QStringLiteral("fixedMtuField"), QStringLiteral("MTU")},
        {QStringLiteral("connectAtStartSwitch"), QStringLiteral("Connect when Corvanta starts")}};
    for (const auto &[name, spoken] : switches) {
        QTest::keyClick(window_, Qt::Key_Tab);
        QQuickItem *toggle = find(name);
        QTRY_VERIFY2(toggle->hasActiveFocus(), qPrintable(name));
        QCOMPARE(accessibleName(toggle), spoken);
    }
    QQuickItem *notifications = find(QStringLiteral("notificationsSwitch"));
    QCOMPARE(accessibleName(notifications), QStringLiteral("Notifications"));
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_VERIFY(notifications->hasActiveFocus());
    QVERIFY(findItem(notifications, QStringLiteral("focusFrame"))->isVisible());
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_VERIFY(privacy->hasActiveFocus());
    QVERIFY(findItem(privacy, QStringLiteral("focusFrame"))->isVisible());
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_VERIFY(terms->hasActiveFocus());
    QVERIFY(findItem(terms, QStringLiteral("focusFrame"))->isVisible());
    QVERIFY(!findItem(privacy, QStringLiteral("focusFrame"))->isVisible());
    QTest::keyClick(window_, Qt::Key_Space);
    QTRY_COMPARE(browser_.opened, QList<QUrl>{QUrl(server_.websiteUrl() + QStringLiteral("/policy/terms"))});
    QTest::keyClick(window_, Qt::Key_Backtab);
    QTRY_VERIFY(privacy->hasActiveFocus());
    // Then the language, and the list of installed apps to add one that
    // bypasses the VPN.
    QTest::keyClick(window_, Qt::Key_Tab);
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_VERIFY(find(QStringLiteral("languageChoice"))->hasActiveFocus());
    QTest::keyClick(window_, Qt::Key_Tab);
    QQuickItem *addApp = find(QStringLiteral("addBypassApp"));
    QTRY_VERIFY(addApp->hasActiveFocus());
    QCOMPARE(accessibleName(addApp), QStringLiteral("Add an app that bypasses the VPN"));
}

// The signed-in account's apps (not another account's) with their names and
// icons, adding from the installed ones, starting one (refused here: the
// message shows and nothing runs), and removing one.
void TestPages::bypassAppsAreChosenPerAccount() {
    signIn();
    PreferenceStore *preferences = app_->stores().preferences;
    BypassAppList list(*preferences);
    const QString demo = DevServer::demoEmail();
    wait(list.add(demo, QStringLiteral("org.example.Bank.desktop")));
    wait(list.add(demo, QStringLiteral("org.example.Player.desktop")));
    wait(list.add(QStringLiteral("other@corvanta.test"), QStringLiteral("org.example.Editor.desktop")));
    showPage(QStringLiteral("Setting"));
    QTRY_VERIFY(find(QStringLiteral("bypassApp:org.example.Bank.desktop")));
    QVERIFY(find(QStringLiteral("bypassApp:org.example.Player.desktop")));
    QVERIFY(!find(QStringLiteral("bypassApp:org.example.Editor.desktop")));
    // The bank's icon is its picture; the player's is the placeholder.
    QQuickItem *bankPlaceholder = findItem(find(QStringLiteral("bypassApp:org.example.Bank.desktop")), QStringLiteral("iconPlaceholder"));
    QQuickItem *playerPlaceholder = findItem(find(QStringLiteral("bypassApp:org.example.Player.desktop")), QStringLiteral("iconPlaceholder"));
    QTRY_VERIFY(!bankPlaceholder->isVisible());
    QTRY_VERIFY(playerPlaceholder->isVisible());
    QQuickItem *addApp = find(QStringLiteral("addBypassApp"));
    QCOMPARE(addApp->property("count").toInt(), 1);
    const auto flick = [this](const QString &name) {
        // The section lies below the page's fold: scrolled into view for the click.
        QQuickItem *item = find(name);
        QQuickItem *view = item;
        while (view && !view->inherits("QQuickFlickable"))
            view = view->parentItem();
        if (view) {
            const QPointF at = item->mapToItem(view->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
            view->setProperty("contentY", std::max(0.0, at.y() - 40));
        }
        return item;
    };
    flick(QStringLiteral("bypassApps"));
    QVERIFY(QQuickTest::qWaitForPolish(window_));
    screenshot(QStringLiteral("page-settings-bypass-apps"));

    QVERIFY(QMetaObject::invokeMethod(addApp, "activated", Q_ARG(int, 0)));
    QTRY_COMPARE(list.current(demo), (QStringList{QStringLiteral("org.example.Bank.desktop"), QStringLiteral("org.example.Player.desktop"),
                                                  QStringLiteral("org.example.Editor.desktop")}));
    QTRY_VERIFY(find(QStringLiteral("bypassApp:org.example.Editor.desktop")));
    QTRY_VERIFY(!addApp->isEnabled());
    QVERIFY(QQuickTest::qWaitForPolish(window_));
    click(findItem(flick(QStringLiteral("bypassApp:org.example.Player.desktop")), QStringLiteral("removeBypassApp")));
    QTRY_COMPARE(list.current(demo), (QStringList{QStringLiteral("org.example.Bank.desktop"), QStringLiteral("org.example.Editor.desktop")}));
    QTRY_VERIFY(!find(QStringLiteral("bypassApp:org.example.Player.desktop")));
    QCOMPARE(list.current(QStringLiteral("other@corvanta.test")), QStringList{QStringLiteral("org.example.Editor.desktop")});

    // Refused (no cgroup v2 here): the message shows, nothing runs.
    QVERIFY(QQuickTest::qWaitForPolish(window_));
    click(findItem(flick(QStringLiteral("bypassApp:org.example.Bank.desktop")), QStringLiteral("startBypassApp")));
    QTRY_COMPARE(launches_, (QList<QStringList>{{QStringLiteral("bank"), QStringLiteral("--secure")}}));
    QQuickItem *bar = findItem(window_->contentItem(), QStringLiteral("notificationTitle"));
    QTRY_COMPARE(bar->property("text").toString(), QStringLiteral("Example Bank did not start"));
    QCOMPARE(findItem(window_->contentItem(), QStringLiteral("notificationMessage"))->property("text").toString(), BypassStandIn::kRefusal);
}

// The panel says how many apps run outside the tunnel, in the singular for one.
void TestPages::panelTellsOfAppsOutsideTheTunnel() {
    signIn();
    showPage(QStringLiteral("Setting"));
    auto apps = app_->controllers().find<BypassingApps>();
    QQuickItem *line = findItem(currentScreen(), QStringLiteral("bypassingText"));
    QVERIFY(line);
    QVERIFY(!line->isVisible());
    bypassing_ = {{4242, QStringLiteral("bank")}};
    wait(apps->refresh());
    QTRY_COMPARE(line->property("text").toString(), QStringLiteral("1 app bypasses the VPN"));
    QVERIFY(line->isVisible());
    screenshot(QStringLiteral("panel-bypassing-app"));
    bypassing_ << BypassingProcess{4343, QStringLiteral("player")};
    wait(apps->refresh());
    QTRY_COMPARE(line->property("text").toString(), QStringLiteral("2 apps bypass the VPN"));
    bypassing_.clear();
    wait(apps->refresh());
    QTRY_VERIFY(!line->isVisible());
}

// "page" is the menu title that showPage() taps, "button" the item's object name, and "path" is
// appended to the server's website address to give the expected URL.
void TestPages::linkButtonsOpenTheirPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::newRow("privacy policy") << "Setting" << "privacyPolicyLink" << "Privacy Policy" << "/policy/privacy";
    QTest::newRow("terms") << "Setting" << "termsLink" << "Terms & Conditions" << "/policy/terms";
    QTest::newRow("wiki") << "Get Help" << "wikiLink" << "Browse wiki" << "/wiki/0";
    QTest::newRow("help") << "Get Help" << "helpLink" << "Get help now" << "/login";
}

void TestPages::linkButtonsOpenTheirPage() {
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QString, path);
    signIn();
    showPage(page);
    // Remembered after the page is open, as the menu title in the data is not a MenuPage value to
    // compare with.
    const MenuPage shown = selectedPage();
    QQuickItem *link = find(button);
    QVERIFY(link);
    QCOMPARE(link->property("label").toString(), text);
    // The label is plain words: "&" in it makes no keyboard shortcut.
    if (const QKeySequence mnemonic = QKeySequence::mnemonic(text); !mnemonic.isEmpty()) {
        // Reached only for "Terms & Conditions", where Qt reads the ampersand and the space after
        // it as Alt+Space. The other labels have no ampersand and give an empty sequence, as any
        // text does on macOS.
        QTest::keySequence(window_, mnemonic);
        QTest::qWait(200);
        QVERIFY(browser_.opened.isEmpty());
    }
    click(link);
    QTRY_COMPARE(browser_.opened, QList<QUrl>{QUrl(server_.websiteUrl() + path)});
    // The client stays where it was.
    QCOMPARE(selectedPage(), shown);
}

// "Save diagnostics…" opens a dialog with the whole text and a default file
// name; Save writes exactly that text where the path field says.
void TestPages::diagnosticsDialogShowsTheFileBeforeSaving() {
    signIn();
    showPage(QStringLiteral("Get Help"));
    QQuickItem *link = find(QStringLiteral("diagnosticsLink"));
    QVERIFY(link);
    QCOMPARE(link->property("label").toString(), QStringLiteral("Save diagnostics…"));
    click(link);
    QQuickItem *page = find(QStringLiteral("helpPage"));
    QObject *dialog = page ? page->findChild<QObject *>(QStringLiteral("diagnosticsDialog")) : nullptr;
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    const auto inDialog = [dialog](const QString &name) { return findItem(dialog->property("contentItem").value<QQuickItem *>(), name); };
    QQuickItem *text = inDialog(QStringLiteral("diagnosticsText"));
    QQuickItem *path = inDialog(QStringLiteral("diagnosticsPath"));
    QVERIFY(text && path);
    QTRY_VERIFY(text->property("text").toString().contains(QStringLiteral("\n== Versions ==\n")));
    for (const QString &part : {QStringLiteral("== Desktop facilities =="), QStringLiteral("== Tunnel service =="), QStringLiteral("== Routes =="),
                                QStringLiteral("== DNS and MTU =="), QStringLiteral("== Log (last ")})
        QVERIFY2(text->property("text").toString().contains(part), qPrintable(part));
    QTRY_VERIFY(QRegularExpression(QStringLiteral("/corvanta-diagnostics-\\d{8}-\\d{6}\\.txt$")).match(path->property("text").toString()).hasMatch());
    screenshot(QStringLiteral("diagnostics-dialog"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("support.txt"));
    path->setProperty("text", target);
    click(inDialog(QStringLiteral("diagnosticsSave")));
    QTRY_COMPARE(inDialog(QStringLiteral("diagnosticsStatus"))->property("text").toString(), QStringLiteral("Saved to ") + target);
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), text->property("text").toString());
    click(inDialog(QStringLiteral("diagnosticsCancel")));
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

// Each view comes in a wide and a narrow form, so both the page area and the drawer are pictured.
// The row's name becomes part of the picture's name, so it has to be unique and fit for a file
// name.
void TestPages::screenshots_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("profile-wide") << "Profile" << 900 << false;
    QTest::newRow("profile-narrow") << "Profile" << 600 << false;
    QTest::newRow("settings-wide") << "Setting" << 900 << false;
    QTest::newRow("settings-narrow") << "Setting" << 600 << false;
    QTest::newRow("help-wide") << "Get Help" << 900 << false;
    QTest::newRow("help-narrow") << "Get Help" << 600 << false;
    QTest::newRow("logout-dialog-wide") << "Profile" << 900 << true;
    QTest::newRow("logout-dialog-narrow") << "Profile" << 600 << true;
}

void TestPages::screenshots() {
    QFETCH(QString, page);
    QFETCH(int, width);
    QFETCH(bool, dialog);
    signIn();
    PreferenceStore *preferences = app_->stores().preferences;
    // Phone and plan are filled in so that both optional rows appear on the profile pictures, and
    // the kill switch is on so that the settings pictures show a switch in each state it can have
    // been given.
    wait(preferences->setString(keys::phone, QStringLiteral("+1 555 0100")));
    wait(preferences->setString(keys::plan, QStringLiteral("Premium (yearly)")));
    wait(preferences->setString(keys::killSwitch, QStringLiteral("yes")));
    showPage(page, width);
    if (dialog) {
        click(find(QStringLiteral("logoutButton")));
        // Without this wait the picture could catch the dialog halfway through its transition.
        QTRY_VERIFY(logoutDialog()->property("opened").toBool());
    }
    // The row "profile-wide", for example, gives "page-profile-wide".
    screenshot(QStringLiteral("page-") + QString::fromLatin1(QTest::currentDataTag()));
}

// The Q_OBJECT classes are declared in this source file and not in a header, so the moc output has
// to be included here, after them.
QTEST_MAIN(TestPages)
#include "test_pages.moc"
