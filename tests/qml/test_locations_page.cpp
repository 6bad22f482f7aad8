// The Locations page in the real window: the catalogue grouped by country,
// favourites, choosing a location with a click, the first-run step, text
// from outside drawn as plain text, and the keyboard. The development
// backend answers; a stand-in takes the tunnel service's place.
#include "app/app.h"
#include "app/qml_types.h"
#include "controller/public_ip_controller.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "home/menu_page.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"
#include "support/location_rows.h"
#include "support/log_capture.h"
#include "support/window_driver.h"
#include "support/window_test.h"
#include "support/window_platform.h"

#include <QAccessible>
#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::FakeTunnelControl;
using corvanta::test::findItem;
using corvanta::test::LogCapture;
using corvanta::test::wait;

namespace {

QByteArray entry(const QString &ip, const QString &country, const QString &state, const QString &name = {}) {
    const QJsonObject object{{QStringLiteral("host_ip"), ip},
                             {QStringLiteral("host_name"), name.isEmpty() ? QStringLiteral("srv-") + ip : name},
                             {QStringLiteral("host_country"), country},
                             {QStringLiteral("host_state"), state}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray list(const QList<QByteArray> &entries) {
    return '[' + entries.join(',') + ']';
}

} // namespace

class TestLocationsPage : public corvanta::test::WindowTest {
    Q_OBJECT

private:
    PreferenceStore &preferences() { return *app_->stores().preferences; }
    std::optional<QString> stored(const QString &key) { return preferences().getString(key); }
    void signIn() { test::storeSignIn(server_, *app_); }
    // The catalogue the backend sends from now on, loaded into the controller.
    void useCatalogue(const QByteArray &locations = {});
    void skipFirstRun() { wait(preferences().setString(keys::isFirstTimeLoaded, QStringLiteral("yes"))); }
    QQuickWindow *showWindow() { return test::showMainWindow(engine_, window_); }
    QObject *stateObject() const { return currentScreen()->property("screenState").value<QObject *>(); }
    QObject *pageState() const { return stateObject()->property("locationsPage").value<QObject *>(); }
    // An item of the wide layout's page area (or of the whole screen).
    QQuickItem *find(const QString &name) const { return findItem(currentScreen(), name); }
    QQuickItem *drawerItem(const QString &name) const;
    QObject *findPopup(const QString &name) const { return currentScreen()->findChild<QObject *>(name); }
    void click(QQuickItem *item) { test::clickItem(window_, item, test::WhenHidden::waitForIt); }
    // Clicks the named item once it exists (rows are built after the list
    // has laid itself out).
    void click(const QString &name);
    void screenshot(const QString &name) { test::screenshot(window_, name); }
    // Waits for the screen to be replaced after a selection.
    bool replaced(QQuickItem *before);
    QStringList groupTitles(QQuickItem *root = nullptr) const;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // First: the first credential request of the run.
    void clickARowThenConnect();
    void groupsByCaseSensitiveCode();
    void favouritesStripInCatalogueOrder();
    void favouriteNoLongerInTheCatalogue();
    void sameAddressTwice();
    void cardLabelSize_data();
    void cardLabelSize();
    void firstRunChoosesTheFirstLocation();
    void firstRunOnAnEmptyCatalogue();
    void firstRunToggleThenATapOnTheSameHeart();
    void firstRunAgainAfterLogoutAndLogin();
    void selectingWhenTheCredentialRequestFails_data();
    void selectingWhenTheCredentialRequestFails();
    void selectingWithTheTunnelUpLeavesItUp();
    void tagLikeAndMalformedEntries();
    void spinnerUntilTheCatalogueArrives();
    void keyboardReachesRowsAndHearts();
    void searchByTyping();
    void screenshots();
};

void TestLocationsPage::initTestCase() {
    QVERIFY(startWindowApp());
}

void TestLocationsPage::init() {
    startTestAfresh();
}

void TestLocationsPage::cleanup() {
    closeWindow();
}

void TestLocationsPage::useCatalogue(const QByteArray &locations) {
    if (!locations.isNull())
        server_.override(QStringLiteral("/api/getlocationswg"), 200, QStringLiteral("application/json"),
                         "{\"locations\":" + locations + '}', 0);
    // A fetch the controller started itself (when it was built) ends first.
    auto serverList = app_->controllers().find<ServerListController>();
    QTRY_VERIFY_WITH_TIMEOUT(!serverList->isLoading(), 10000);
    wait(serverList->getServerList());
    QVERIFY(serverList->hasLocations());
}

QQuickItem *TestLocationsPage::drawerItem(const QString &name) const {
    QObject *drawer = findPopup(QStringLiteral("pageDrawer"));
    return findItem(drawer->property("contentItem").value<QQuickItem *>(), name);
}

void TestLocationsPage::click(const QString &name) {
    QTRY_VERIFY2(find(name), qPrintable(name));
    click(find(name));
}

bool TestLocationsPage::replaced(QQuickItem *before) {
    // Until the fade is over the old screen still takes the clicks.
    auto *stack = window_->findChild<QQuickItem *>(QStringLiteral("screenStack"));
    return QTest::qWaitFor([&] { return currentScreen() != before && !stack->property("busy").toBool(); }, 10000);
}

QStringList TestLocationsPage::groupTitles(QQuickItem *root) const {
    auto *view = findItem(root ? root : currentScreen(), QStringLiteral("countryGroups"));
    QStringList titles;
    if (!view)
        return titles;
    QAbstractItemModel *model = view->property("model").value<QAbstractItemModel *>();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(LocationListModel::IsGroupRole).toBool())
            titles << index.data(LocationListModel::TitleRole).toString();
    }
    return titles;
}

// The echo fetch starts as soon as the signed-in screen shows; a click on a
// row chooses the location with the address it holds; CONNECT afterwards
// asks for that location's credentials.
void TestLocationsPage::clickARowThenConnect() {
    signIn();
    useCatalogue();
    skipFirstRun();
    QVERIFY(showWindow());
    QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("echo:/")), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(app_->controllers().find<IpController>()->publicIp(), QStringLiteral("127.0.0.1"), 10000);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 0);

    click(QStringLiteral("group:0"));
    QQuickItem *before = currentScreen();
    click(QStringLiteral("location:1"));
    QVERIFY(replaced(before));
    QCOMPARE(stored(keys::hostIp), std::optional<QString>(QStringLiteral("127.0.10.2")));
    QCOMPARE(stored(keys::hostName), std::optional<QString>(QStringLiteral("us-lax-01.corvanta.test")));
    QCOMPARE(stored(keys::hostCountry), std::optional<QString>(QStringLiteral("US")));
    QCOMPARE(stored(keys::hostState), std::optional<QString>(QStringLiteral("Los Angeles")));
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 1);
    QJsonObject request = server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-auth")].toObject();
    QCOMPARE(request[QStringLiteral("public_ip")].toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(request[QStringLiteral("server_ip")].toString(), QStringLiteral("127.0.10.2"));
    QCOMPARE(request[QStringLiteral("username")].toString(), QStringLiteral("demo"));
    // The credentials are stored; choosing connects nothing.
    QVERIFY(!stored(keys::address).value_or(QString()).isEmpty());
    QVERIFY(tunnel_->starts.isEmpty());
    // The fresh screen: the panel shows the choice, the groups are collapsed.
    QTRY_COMPARE(find(QStringLiteral("circleStateText"))->property("text").toString(), QStringLiteral("Los Angeles"));
    QCOMPARE(find(QStringLiteral("headerCountryText"))->property("text").toString(), QStringLiteral("UNITED STATES"));
    QVERIFY(!find(QStringLiteral("location:0")));
    QVERIFY(!dialogShown(QStringLiteral("progressDialog")));
    QCOMPARE(server_.requestCount(QStringLiteral("echo:/")), 1);

    click(QStringLiteral("connectButton"));
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    request = server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-auth")].toObject();
    QCOMPARE(request[QStringLiteral("server_ip")].toString(), QStringLiteral("127.0.10.2"));
    QCOMPARE(request[QStringLiteral("host_name")].toString(), QStringLiteral("us-lax-01.corvanta.test"));
    QCOMPARE(request[QStringLiteral("public_ip")].toString(), QStringLiteral("127.0.0.1"));
}

void TestLocationsPage::groupsByCaseSensitiveCode() {
    signIn();
    useCatalogue(list({entry("10.1.0.1", "US", "Denver"), entry("10.1.0.2", "us", "Austin"), entry("10.1.0.3", "DE", "Bonn"),
                       entry("10.1.0.4", "US", "Miami"), entry("10.1.0.5", "XX", "Nowhere")}));
    skipFirstRun();
    QVERIFY(showWindow());
    QTRY_COMPARE(groupTitles(), (QStringList{"United States", "United States", "Germany", "XX"}));
    QCOMPARE(find(QStringLiteral("pageHeading"))->property("text").toString(), QStringLiteral("L O C A T I O N S"));
    // Collapsed at first; the first group holds the upper-case entries only.
    QVERIFY(!find(QStringLiteral("location:0")));
    click(QStringLiteral("group:0"));
    QTRY_VERIFY(find(QStringLiteral("location:3")));
    QVERIFY(find(QStringLiteral("location:0")));
    QVERIFY(!find(QStringLiteral("location:1")));
    // Tapping the group again closes it.
    click(QStringLiteral("group:0"));
    QTRY_VERIFY(!find(QStringLiteral("location:0")));
    // No favourites: the block takes no space.
    QQuickItem *block = find(QStringLiteral("favoritesBlock"));
    QVERIFY(!block->isVisible());
    QCOMPARE(block->height(), 0.0);
}

void TestLocationsPage::favouritesStripInCatalogueOrder() {
    signIn();
    useCatalogue();
    skipFirstRun();
    // Added Berlin first, then New York: the strip follows the catalogue.
    wait(preferences().setStringList(QStringLiteral("favorites_") + DevServer::demoEmail(),
                                     {QStringLiteral("127.0.30.2"), QStringLiteral("127.0.10.1")}));
    QVERIFY(showWindow());
    QQuickItem *strip = find(QStringLiteral("favoritesStrip"));
    QTRY_COMPARE(strip->property("count").toInt(), 2);
    QVERIFY(find(QStringLiteral("favoritesBlock"))->isVisible());
    QCOMPARE(find(QStringLiteral("favoritesHeading"))->property("text").toString(), QStringLiteral("F A V O R I T E S"));
    QQuickItem *newYork = find(QStringLiteral("favoriteCard:0"));
    QQuickItem *berlin = find(QStringLiteral("favoriteCard:6"));
    QVERIFY(newYork && berlin);
    QVERIFY(newYork->x() < berlin->x());
    QCOMPARE(newYork->width(), 90.0);

    // The heart of a listed location is filled; toggling it empties it and
    // takes the card away.
    click(QStringLiteral("group:0"));
    QQuickItem *heart = nullptr;
    QTRY_VERIFY((heart = find(QStringLiteral("heart:0"))));
    QCOMPARE(find(QStringLiteral("location:0"))->property("favorite").toBool(), true);
    QCOMPARE(find(QStringLiteral("location:1"))->property("favorite").toBool(), false);
    click(heart);
    QTRY_COMPARE(find(QStringLiteral("location:0"))->property("favorite").toBool(), false);
    QTRY_COMPARE(strip->property("count").toInt(), 1);
    QCOMPARE(preferences().getStringList(QStringLiteral("favorites_") + DevServer::demoEmail()),
             std::optional<QStringList>(QStringList{QStringLiteral("127.0.30.2")}));
    // A tap on the heart does not choose the location.
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 0);
    QVERIFY(!stored(keys::hostIp));

    // A tap on a card chooses its location.
    QQuickItem *before = currentScreen();
    click(QStringLiteral("favoriteCard:6"));
    QVERIFY(replaced(before));
    QCOMPARE(stored(keys::hostState), std::optional<QString>(QStringLiteral("Berlin")));
}

void TestLocationsPage::favouriteNoLongerInTheCatalogue() {
    signIn();
    useCatalogue();
    skipFirstRun();
    wait(preferences().setStringList(QStringLiteral("favorites_") + DevServer::demoEmail(), {QStringLiteral("10.99.0.1")}));
    QVERIFY(showWindow());
    QTRY_VERIFY(find(QStringLiteral("favoritesBlock"))->isVisible());
    QCOMPARE(find(QStringLiteral("favoritesStrip"))->property("count").toInt(), 0);
    QCOMPARE(groupTitles().size(), 10);
}

void TestLocationsPage::sameAddressTwice() {
    signIn();
    useCatalogue(list({entry("10.2.0.1", "NL", "Amsterdam"), entry("10.2.0.1", "NL", "Rotterdam"), entry("10.2.0.2", "NL", "Utrecht")}));
    skipFirstRun();
    QVERIFY(showWindow());
    click(QStringLiteral("group:0"));
    QTRY_VERIFY(find(QStringLiteral("heart:1")));
    click(QStringLiteral("heart:1"));
    QTRY_COMPARE(find(QStringLiteral("favoritesStrip"))->property("count").toInt(), 2);
    QCOMPARE(find(QStringLiteral("location:0"))->property("favorite").toBool(), true);
    QCOMPARE(find(QStringLiteral("location:1"))->property("favorite").toBool(), true);
    QCOMPARE(find(QStringLiteral("location:2"))->property("favorite").toBool(), false);
    // Either heart changes both.
    click(QStringLiteral("heart:0"));
    QTRY_COMPARE(find(QStringLiteral("location:1"))->property("favorite").toBool(), false);
    QCOMPARE(find(QStringLiteral("location:0"))->property("favorite").toBool(), false);
    QCOMPARE(find(QStringLiteral("favoritesStrip"))->property("count").toInt(), 0);
    QVERIFY(find(QStringLiteral("favoritesBlock"))->isVisible() == false);
}

void TestLocationsPage::cardLabelSize_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<double>("pixelSize");
    QTest::newRow("11 characters") << QStringLiteral("Kansas City") << 12.0;
    QTest::newRow("12 characters") << QStringLiteral("Kansas City!") << 9.6;
    // Six emoji are twelve UTF-16 code units.
    QTest::newRow("12 code units, 6 characters") << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                                                                   "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
                                               << 9.6;
    QTest::newRow("long, cut with an ellipsis") << QStringLiteral("Llanfairpwllgwyngyll Station") << 9.6;
}

void TestLocationsPage::cardLabelSize() {
    QFETCH(QString, place);
    QFETCH(double, pixelSize);
    signIn();
    useCatalogue(list({entry("10.3.0.1", "UK", place)}));
    skipFirstRun();
    wait(preferences().setStringList(QStringLiteral("favorites_") + DevServer::demoEmail(), {QStringLiteral("10.3.0.1")}));
    QVERIFY(showWindow());
    QQuickItem *card = nullptr;
    QTRY_VERIFY((card = find(QStringLiteral("favoriteCard:0"))));
    QQuickItem *label = findItem(card, QStringLiteral("cardLabel"));
    QCOMPARE(label->property("text").toString(), place);
    // Drawn at 12 pixels, scaled as a whole.
    QCOMPARE(label->property("font").value<QFont>().pixelSize(), 12);
    QCOMPARE(label->scale() * 12, pixelSize);
    QCOMPARE(label->property("lineCount").toInt(), 1);
    QVERIFY(label->width() * label->scale() <= card->width());
    // Cut to fit, never wider than its line.
    QVERIFY(label->property("implicitWidth").toDouble() * label->scale() <= card->width() || label->property("truncated").toBool());
}

void TestLocationsPage::firstRunChoosesTheFirstLocation() {
    signIn();
    useCatalogue();
    QVERIFY(showWindow());
    QTRY_COMPARE(stored(keys::isFirstTimeLoaded), std::optional<QString>(QStringLiteral("yes")));
    QVERIFY(stateObject()->property("firstRunDone").toBool());
    QCOMPARE(stored(keys::hostIp), std::optional<QString>(QStringLiteral("127.0.10.1")));
    QCOMPARE(stored(keys::hostName), std::optional<QString>(QStringLiteral("us-nyc-01.corvanta.test")));
    QCOMPARE(stored(keys::hostCountry), std::optional<QString>(QStringLiteral("US")));
    QCOMPARE(stored(keys::hostState), std::optional<QString>(QStringLiteral("New York")));
    QTRY_COMPARE(preferences().getStringList(QStringLiteral("favorites_") + DevServer::demoEmail()),
                 std::optional<QStringList>(QStringList{QStringLiteral("127.0.10.1")}));
    QTRY_COMPARE(find(QStringLiteral("favoritesStrip"))->property("count").toInt(), 1);
    QTRY_COMPARE(find(QStringLiteral("circleStateText"))->property("text").toString(), QStringLiteral("New York"));
    // No credentials, no dialog, the same screen.
    QTest::qWait(300);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 0);
    QVERIFY(!dialogShown(QStringLiteral("progressDialog")));

    // A later screen does not run it again, even with the choice gone.
    wait(preferences().remove(keys::hostIp));
    QQuickItem *before = currentScreen();
    app_->replaceScreen(ScreenTransition::Fade);
    QVERIFY(replaced(before));
    QTest::qWait(300);
    QVERIFY(!stored(keys::hostIp));
    QCOMPARE(preferences().getStringList(QStringLiteral("favorites_") + DevServer::demoEmail()),
             std::optional<QStringList>(QStringList{QStringLiteral("127.0.10.1")}));
}

void TestLocationsPage::firstRunOnAnEmptyCatalogue() {
    signIn();
    useCatalogue("[]");
    QVERIFY(showWindow());
    QTRY_COMPARE(stored(keys::isFirstTimeLoaded), std::optional<QString>(QStringLiteral("yes")));
    QVERIFY(stateObject()->property("firstRunDone").toBool());
    QVERIFY(find(QStringLiteral("pageHeading"))->isVisible());
    QCOMPARE(groupTitles(), QStringList());
    QVERIFY(!stored(keys::hostIp));
    QVERIFY(!preferences().containsKey(QStringLiteral("favorites_") + DevServer::demoEmail()));
    // Nor does a later display with locations.
    useCatalogue(list({entry("10.4.0.1", "FR", "Paris")}));
    QTRY_COMPARE(groupTitles(), QStringList{"France"});
    QQuickItem *before = currentScreen();
    app_->replaceScreen(ScreenTransition::Fade);
    QVERIFY(replaced(before));
    QTRY_COMPARE(groupTitles(), QStringList{"France"});
    QTest::qWait(200);
    QVERIFY(!stored(keys::hostIp));
    QVERIFY(!preferences().containsKey(QStringLiteral("favorites_") + DevServer::demoEmail()));
}

// The first-run step's toggle is not waited for; a tap on that heart
// straight after it removes the favourite again.
void TestLocationsPage::firstRunToggleThenATapOnTheSameHeart() {
    signIn();
    useCatalogue();
    QVERIFY(showWindow());
    QObject *page = pageState();
    QTRY_COMPARE(stored(keys::isFirstTimeLoaded), std::optional<QString>(QStringLiteral("yes")));
    QVERIFY(QMetaObject::invokeMethod(page, "toggleFavorite", Q_ARG(int, 0)));
    QTRY_COMPARE(preferences().getStringList(QStringLiteral("favorites_") + DevServer::demoEmail()),
                 std::optional<QStringList>(QStringList()));
    QTRY_VERIFY(!find(QStringLiteral("favoritesBlock"))->isVisible());
}

void TestLocationsPage::firstRunAgainAfterLogoutAndLogin() {
    signIn();
    useCatalogue();
    QVERIFY(showWindow());
    QTRY_COMPARE(stored(keys::hostIp), std::optional<QString>(QStringLiteral("127.0.10.1")));
    // The user chooses another location, logs out and in again.
    QQuickItem *before = currentScreen();
    click(QStringLiteral("group:1"));
    click(QStringLiteral("location:3"));
    QVERIFY(replaced(before));
    QCOMPARE(stored(keys::hostState), std::optional<QString>(QStringLiteral("London")));
    wait(app_->stores().clearAll());
    before = currentScreen();
    app_->replaceScreen(ScreenTransition::Fade);
    QVERIFY(replaced(before));
    QTRY_VERIFY(find(QStringLiteral("loginPanel")));
    signIn();
    before = currentScreen();
    app_->replaceScreen(ScreenTransition::SlideFromLeft);
    QVERIFY(replaced(before));
    QTRY_COMPARE(stored(keys::hostIp), std::optional<QString>(QStringLiteral("127.0.10.1")));
    QCOMPARE(stored(keys::hostState), std::optional<QString>(QStringLiteral("New York")));
    QTRY_COMPARE(preferences().getStringList(QStringLiteral("favorites_") + DevServer::demoEmail()).value_or(QStringList{"absent"}),
                 QStringList{QStringLiteral("127.0.10.1")});
    // Under the account's e-mail only: the logged-out screen on its way out
    // did not take part.
    QVERIFY(!preferences().containsKey(QStringLiteral("favorites_")));
}

void TestLocationsPage::selectingWhenTheCredentialRequestFails_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("server error") << 500 << QByteArray("no");
    QTest::newRow("refused") << 401 << QByteArray("no");
    QTest::newRow("no usable reply") << 200 << QByteArray("{not json");
}

void TestLocationsPage::selectingWhenTheCredentialRequestFails() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    signIn();
    useCatalogue();
    skipFirstRun();
    // Credentials of an earlier request stay.
    wait(preferences().setString(keys::address, QStringLiteral("10.66.0.4/32")));
    server_.override(QStringLiteral("/api/wg-auth"), status, QStringLiteral("text/plain"), body);
    QVERIFY(showWindow());
    QQuickItem *before = currentScreen();
    // The screen makes its progress dialog when it first shows it.
    QSignalSpy dialogMade(before, SIGNAL(progressDialogChanged()));
    click(QStringLiteral("group:2"));
    click(QStringLiteral("location:5"));
    QVERIFY(replaced(before));
    QVERIFY(dialogMade.size() >= 1);
    QCOMPARE(stored(keys::hostState), std::optional<QString>(QStringLiteral("Frankfurt")));
    QCOMPARE(stored(keys::hostIp), std::optional<QString>(QStringLiteral("127.0.30.1")));
    QCOMPARE(stored(keys::address), std::optional<QString>(QStringLiteral("10.66.0.4/32")));
    QTRY_VERIFY(!dialogShown(QStringLiteral("progressDialog")));
    QTRY_COMPARE(find(QStringLiteral("circleStateText"))->property("text").toString(), QStringLiteral("Frankfurt"));
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 1);
}

void TestLocationsPage::selectingWithTheTunnelUpLeavesItUp() {
    signIn();
    useCatalogue();
    skipFirstRun();
    QVERIFY(showWindow());
    tunnel_->report(TunnelStage::connected);
    QTRY_COMPARE(find(QStringLiteral("statusText"))->property("text").toString(), QStringLiteral("CONNECTED"));
    tunnel_->calls.clear();
    QQuickItem *before = currentScreen();
    click(QStringLiteral("group:3"));
    click(QStringLiteral("location:7"));
    QVERIFY(replaced(before));
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 1);
    QVERIFY(!stored(keys::address).value_or(QString()).isEmpty());
    // The fresh screen initialises the tunnel control, as every one does;
    // nothing stops or starts the tunnel.
    QVERIFY(!tunnel_->calls.contains(QStringLiteral("stop")));
    QVERIFY(!tunnel_->calls.contains(QStringLiteral("start")));
    QTRY_COMPARE(find(QStringLiteral("statusText"))->property("text").toString(), QStringLiteral("CONNECTED"));
}

// Names that look like markup are shown as they are and load nothing;
// unusable entries are left out of the page, logged once per load, and
// never reach the store or a request.
void TestLocationsPage::tagLikeAndMalformedEntries() {
    const QString image = QStringLiteral("<img src=\"%1/probe.png\">").arg(server_.websiteUrl());
    const QByteArray locations =
        list({entry("127.0.10.1", "<b>", image, QStringLiteral("us-nyc-01.corvanta.test")),
              R"({"host_ip":"10.5.0.2","host_name":"a","host_country":"FR"})",
              R"({"host_ip":"10.5.0.3","host_name":"b","host_country":"FR","host_state":7})",
              R"({"host_ip":"10.5.0.4","host_name":null,"host_country":"FR","host_state":"Lyon"})",
              entry("10.5.0.5", "", "Nice"), "42", entry("127.0.10.2", "DE", "<b>x</b>", QStringLiteral("us-lax-01.corvanta.test"))});
    signIn();
    LogCapture log;
    useCatalogue(locations);
    QVERIFY(showWindow());
    // The first-run step takes the first usable entry.
    QTRY_COMPARE(stored(keys::hostState), std::optional<QString>(image));
    QCOMPARE(groupTitles(), (QStringList{"<B>", "Germany"}));
    click(QStringLiteral("group:0"));
    click(QStringLiteral("group:2"));
    QTRY_VERIFY(find(QStringLiteral("location:1")));
    QTest::qWait(300);
    QStringList drawn;
    QList<QQuickItem *> texts;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->isVisible() && item->inherits("QQuickText")) {
            const QString text = item->property("text").toString();
            if (text.contains(QLatin1Char('<'))) {
                drawn << text;
                texts << item;
            }
        }
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(currentScreen());
    // Group title, row, favourite card and the connection panel's line.
    QVERIFY2(drawn.count(image) >= 3, qPrintable(drawn.join(QLatin1Char('|'))));
    QVERIFY2(drawn.contains(QStringLiteral("<b>x</b>")), qPrintable(drawn.join(QLatin1Char('|'))));
    QVERIFY2(drawn.contains(QStringLiteral("<B>")), qPrintable(drawn.join(QLatin1Char('|'))));
    for (QQuickItem *text : std::as_const(texts))
        QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
    QCOMPARE(server_.requestCount(QStringLiteral("website:/probe.png")), 0);
    screenshot(QStringLiteral("locations-tag-like"));

    const QString expectedLine =
        QStringLiteral("Catalogue: 5 of 7 entries left out (a member missing or not a text, or an empty country code)");
    QCOMPARE(log.startingWith(QStringLiteral("Catalogue: ")), QStringList{expectedLine});
    // Another load logs again; redraws do not.
    server_.reset();
    useCatalogue();
    useCatalogue(locations);
    QTRY_COMPARE(groupTitles().size(), 2);
    stateObject()->setProperty("selectedPage", QVariant::fromValue(MenuPage::Settings));
    stateObject()->setProperty("selectedPage", QVariant::fromValue(MenuPage::Location));
    QTest::qWait(200);
    QCOMPARE(log.startingWith(QStringLiteral("Catalogue: ")), (QStringList{expectedLine, expectedLine}));
    // The groups stayed open. The left-out addresses reached no request and
    // no store entry.
    QQuickItem *before = currentScreen();
    click(QStringLiteral("location:1"));
    QVERIFY(replaced(before));
    const QJsonObject request = server_.status()[QStringLiteral("lastValues")][QStringLiteral("/api/wg-auth")].toObject();
    QCOMPARE(request[QStringLiteral("server_ip")].toString(), QStringLiteral("127.0.10.2"));
    const QString file = preferences().filePath();
    preferences().flush();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    QVERIFY(!content.contains("10.5.0."));
}

void TestLocationsPage::spinnerUntilTheCatalogueArrives() {
    signIn();
    useCatalogue();
    skipFirstRun();
    // A fetch that takes a while: the spinner shows until it ends.
    server_.override(QStringLiteral("/api/getlocationswg"), 200, QStringLiteral("application/json"),
                     "{\"locations\":" + list({entry("10.6.0.1", "JP", "Tokyo")}) + '}', 1, false, 1500);
    QVERIFY(showWindow());
    auto serverList = app_->controllers().find<ServerListController>();
    auto fetch = serverList->getServerList();
    QTRY_VERIFY(find(QStringLiteral("locationsSpinner"))->isVisible());
    QVERIFY(!find(QStringLiteral("countryGroups"))->isVisible());
    QQuickItem *spinner = find(QStringLiteral("locationsSpinner"));
    QCOMPARE(spinner->width(), 25.0);
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("countryGroups"))->isVisible(), 10000);
    QVERIFY(!spinner->isVisible());
    QCOMPARE(groupTitles(), QStringList{"Japan"});
    wait(std::move(fetch));
}

// Tab walks rows and hearts in reading order, scrolling the list as it
// goes; Space acts on the focused control.
void TestLocationsPage::keyboardReachesRowsAndHearts() {
    signIn();
    useCatalogue();
    skipFirstRun();
    wait(preferences().setStringList(QStringLiteral("favorites_") + DevServer::demoEmail(), {QStringLiteral("127.0.20.1")}));
    QVERIFY(showWindow());
    QQuickItem *card = nullptr;
    QTRY_VERIFY((card = find(QStringLiteral("favoriteCard:3"))));
    card->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(card->property("visualFocus").toBool());
    QTest::keyClick(window_, Qt::Key_Tab);
    QQuickItem *group = find(QStringLiteral("group:0"));
    QTRY_VERIFY(group->hasActiveFocus());
    QVERIFY(group->property("visualFocus").toBool());
    QTest::keyClick(window_, Qt::Key_Space);
    QTRY_VERIFY(find(QStringLiteral("location:0")));
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_VERIFY(find(QStringLiteral("location:0"))->hasActiveFocus());
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_VERIFY(find(QStringLiteral("heart:0"))->hasActiveFocus());
    QTest::keyClick(window_, Qt::Key_Space);
    QTRY_COMPARE(find(QStringLiteral("location:0"))->property("favorite").toBool(), true);
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_VERIFY(find(QStringLiteral("location:1"))->hasActiveFocus());
    // Backwards: the heart of the row above, then its row.
    QTest::keyClick(window_, Qt::Key_Backtab);
    QTRY_VERIFY(find(QStringLiteral("heart:0"))->hasActiveFocus());
    QTest::keyClick(window_, Qt::Key_Backtab);
    QTRY_VERIFY(find(QStringLiteral("location:0"))->hasActiveFocus());
    // Past the rows in view the list scrolls to the next one, and past the
    // last row Tab goes on to the connection panel.
    const auto focused = [this] {
        for (QQuickItem *item = window_->activeFocusItem(); item; item = item->parentItem()) {
            if (!item->objectName().isEmpty())
                return item->objectName();
        }
        return QString();
    };
    QStringList order;
    for (int i = 0; i < 40 && focused() != QStringLiteral("connectButton"); ++i) {
        QTest::keyClick(window_, Qt::Key_Tab);
        order << focused();
    }
    QCOMPARE(focused(), QStringLiteral("connectButton"));
    // The groups after the open one (its rows and the heart come first),
    // each once and in order.
    QCOMPARE(order.mid(3, 11), (QStringList{"location:2", "heart:2", "group:4", "group:5", "group:6", "group:7", "group:8",
                                            "group:9", "group:10", "group:11", "group:12"}));
    // Backwards through the cards (New York is one now, ahead of London),
    // then the search field and out of the page to the side menu.
    find(QStringLiteral("favoriteCard:3"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_, Qt::Key_Backtab);
    QTRY_COMPARE(focused(), QStringLiteral("favoriteCard:0"));
    // The search field above the strip, then out of the page to the side
    // menu; forwards from the field, the first card.
    QTest::keyClick(window_, Qt::Key_Backtab);
    QTRY_COMPARE(focused(), QStringLiteral("searchField"));
    QTest::keyClick(window_, Qt::Key_Tab);
    QTRY_COMPARE(focused(), QStringLiteral("favoriteCard:0"));
    QTest::keyClick(window_, Qt::Key_Backtab);
    QTRY_COMPARE(focused(), QStringLiteral("searchField"));
    QTest::keyClick(window_, Qt::Key_Backtab);
    QTRY_VERIFY2(focused().startsWith(QStringLiteral("menu:")), qPrintable(focused()));
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 0);
}

// Ctrl+F from the connection panel puts the keyboard in the search field;
// each key stroke narrows the groups (case and accents aside), groups found
// through their places open on those places, the favourites stay whole, an
// empty result says so in plain text, and Escape clears the search and
// gives the keyboard back to the panel.
void TestLocationsPage::searchByTyping() {
    signIn();
    useCatalogue(list({entry("10.7.0.1", "BR", "São Paulo"), entry("10.7.0.2", "CH", "Zürich"), entry("10.7.0.3", "CH", "Genève"),
                       entry("10.7.0.4", "US", "New York"), entry("10.7.0.5", "US", "Newark"), entry("10.7.0.6", "DE", "Berlin")}));
    skipFirstRun();
    wait(preferences().setStringList(QStringLiteral("favorites_") + DevServer::demoEmail(), {QStringLiteral("10.7.0.6")}));
    QVERIFY(showWindow());
    QTRY_COMPARE(groupTitles(), (QStringList{"Brazil", "Switzerland", "United States", "Germany"}));
    QQuickItem *field = find(QStringLiteral("searchField"));
    QVERIFY(field);
    QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Search locations"));
    QAccessible::setActive(true);
    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(field);
    QVERIFY(readable);
    QCOMPARE(readable->text(QAccessible::Name), QStringLiteral("Search locations"));

    // The rows the list shows: "group:<title>" or "location:<place>".
    const auto shownRows = [this] {
        auto *view = find(QStringLiteral("countryGroups"));
        return test::locationRows(*view->property("model").value<QAbstractItemModel *>());
    };
    // A shortcut acts in the active window.
    window_->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QQuickItem *connect = find(QStringLiteral("connectButton"));
    connect->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(field->hasActiveFocus());

    test::typeText(window_, QStringLiteral("sao"));
    QTRY_COMPARE(shownRows(), (QStringList{"group:Brazil", "location:São Paulo"}));
    QTRY_VERIFY(find(QStringLiteral("location:0")));
    QCOMPARE(find(QStringLiteral("favoritesStrip"))->property("count").toInt(), 1);

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window_, Qt::Key_Backspace);
    test::typeText(window_, QStringLiteral("NE"));
    QTRY_COMPARE(shownRows(), (QStringList{"group:Switzerland", "location:Genève", "group:United States", "location:New York",
                                           "location:Newark"}));
    QTRY_VERIFY(find(QStringLiteral("location:4")));
    QVERIFY(!find(QStringLiteral("noMatchText"))->isVisible());
    QCOMPARE(find(QStringLiteral("favoritesStrip"))->property("count").toInt(), 1);
    screenshot(QStringLiteral("locations-search"));

    test::typeText(window_, QStringLiteral("<b>"));
    QTRY_COMPARE(shownRows(), QStringList());
    QQuickItem *noMatch = find(QStringLiteral("noMatchText"));
    QTRY_VERIFY(noMatch->isVisible());
    QCOMPARE(noMatch->property("text").toString(), QStringLiteral("No location matches \"NE<b>\""));
    QCOMPARE(noMatch->property("textFormat").toInt(), 0); // Text.PlainText
    QCOMPARE(find(QStringLiteral("favoritesStrip"))->property("count").toInt(), 1);
    screenshot(QStringLiteral("locations-search-nothing"));

    QTest::keyClick(window_, Qt::Key_Escape);
    QTRY_COMPARE(groupTitles(), (QStringList{"Brazil", "Switzerland", "United States", "Germany"}));
    QCOMPARE(field->property("text").toString(), QString());
    QVERIFY(!noMatch->isVisible());
    QTRY_VERIFY(connect->hasActiveFocus());
    // Without Ctrl+F before it, Escape gives the keyboard to the first row.
    field->forceActiveFocus(Qt::MouseFocusReason);
    test::typeText(window_, QStringLiteral("zur"));
    QTRY_COMPARE(shownRows(), (QStringList{"group:Switzerland", "location:Zürich"}));
    QTest::keyClick(window_, Qt::Key_Escape);
    QTRY_VERIFY(find(QStringLiteral("group:0")) && find(QStringLiteral("group:0"))->hasActiveFocus());
    QCOMPARE(shownRows().size(), 4);
    QCOMPARE(server_.requestCount(QStringLiteral("/api/wg-auth")), 0);
}

// Two groups open and a favourites strip, in the wide layout and in the
// narrow layout's drawer.
void TestLocationsPage::screenshots() {
    signIn();
    useCatalogue();
    QVERIFY(showWindow());
    QTRY_COMPARE(stored(keys::isFirstTimeLoaded), std::optional<QString>(QStringLiteral("yes")));
    wait(preferences().setStringList(QStringLiteral("favorites_") + DevServer::demoEmail(),
                                     {QStringLiteral("127.0.10.1"), QStringLiteral("127.0.20.1"), QStringLiteral("127.0.30.2")}));
    stateObject()->setProperty("selectedPage", QVariant::fromValue(MenuPage::Location));
    QTRY_COMPARE(find(QStringLiteral("favoritesStrip"))->property("count").toInt(), 3);
    click(QStringLiteral("group:0"));
    QTRY_VERIFY(find(QStringLiteral("group:4")));
    click(QStringLiteral("group:4"));
    QTRY_VERIFY(find(QStringLiteral("location:3")));
    screenshot(QStringLiteral("locations-wide"));

    window_->setMinimumWidth(0);
    window_->setWidth(660);
    QTRY_VERIFY(find(QStringLiteral("narrowLayout")));
    click(QStringLiteral("menu:Location"));
    QTRY_VERIFY(findPopup(QStringLiteral("pageDrawer"))->property("opened").toBool());
    // The drawer shows the same groups, still open.
    QTRY_VERIFY(drawerItem(QStringLiteral("location:3")));
    QCOMPARE(drawerItem(QStringLiteral("favoritesStrip"))->property("count").toInt(), 3);
    screenshot(QStringLiteral("locations-narrow"));
    QQuickItem *before = currentScreen();
    click(drawerItem(QStringLiteral("location:3")));
    QVERIFY(replaced(before));
    QCOMPARE(stored(keys::hostState), std::optional<QString>(QStringLiteral("London")));
}

QTEST_MAIN(TestLocationsPage)
#include "test_locations_page.moc"
