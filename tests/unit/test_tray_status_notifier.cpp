// The tray on a desktop with a StatusNotifierItem host: the client's icon
// registers with the host, the host reads the menu over D-Bus
// (com.canonical.dbusmenu) and clicks its entries, and the tray acts on
// them. The host is the test's own, on a private session bus with a private
// X display (support/with-desktop-session.sh).
#include "app/autostart.h"
#include "app/tray.h"
#include "support/fake_tunnel_control.h"
#include "support/test_app.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <tuple>

using namespace corvanta;
using corvanta::test::FakeTunnelControl;

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

// The desktop's side: the watcher that items register with, which also says
// that a host shows them. It answers from a thread of its own, as a desktop
// answers from a process of its own: the client asks it with blocking calls.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
public:
    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredStatusNotifierItems() const {
        QMutexLocker lock(&mutex_);
        return items_;
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service) {
        QMutexLocker lock(&mutex_);
        items_ << service;
    }
    void RegisterStatusNotifierHost(const QString &) {}

private:
    mutable QMutex mutex_;
    QStringList items_;
};

// The signals the client sends to the host, by name: a host reads the icon
// and the menu again only when told.
class SignalLog : public QObject {
    Q_OBJECT
public:
    bool contains(const QString &name) const { return names_.contains(name); }
    void clear() { names_.clear(); }

public Q_SLOTS:
    void record(const QDBusMessage &message) { names_ << message.member(); }

private:
    QStringList names_;
};

// One node of the menu's layout as the host reads it.
struct MenuNode {
    int id = 0;
    QVariantMap properties;
    QList<MenuNode> children;
};

MenuNode readNode(const QDBusArgument &argument) {
    MenuNode node;
    argument.beginStructure();
    argument >> node.id >> node.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        node.children << readNode(child.variant().value<QDBusArgument>());
    }
    argument.endArray();
    argument.endStructure();
    return node;
}

// An entry as a host shows it: "-" for a separator; otherwise the label,
// then "(disabled)" and "[ ]" / "[x]" for a switch where they apply.
QString describe(const MenuNode &node) {
    if (node.properties.value(QStringLiteral("type")).toString() == QStringLiteral("separator"))
        return QStringLiteral("-");
    QString text = node.properties.value(QStringLiteral("label")).toString();
    if (!node.properties.value(QStringLiteral("enabled"), true).toBool())
        text += QStringLiteral(" (disabled)");
    if (node.properties.value(QStringLiteral("toggle-type")).toString() == QStringLiteral("checkmark"))
        text += node.properties.value(QStringLiteral("toggle-state")).toInt() == 1 ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
    return text;
}

// Reads an array of pictures, (width, height, pixels) each, and gives all
// their pixels one after another.
QByteArray readPixmaps(const QDBusArgument &argument) {
    QByteArray all;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray pixels;
        argument.beginStructure();
        argument >> width >> height >> pixels;
        argument.endStructure();
        all += pixels;
    }
    argument.endArray();
    return all;
}

} // namespace

class TestTrayStatusNotifier : public QObject {
    Q_OBJECT

private:
    // Calls the client the way the host does; the client answers from this
    // thread's event loop, which runs meanwhile.
    QDBusMessage call(const QString &path, const QString &interface, const QString &method, const QVariantList &arguments);
    QVariant itemProperty(const QString &name);
    // The menu's entries as the host shows them, and their ids.
    QStringList menu(QMap<QString, int> *ids = nullptr);
    QString toolTipTitle();
    QByteArray iconPixels();
    void click(int id);

    SignalLog signals_;

    QDBusConnection host_ = QDBusConnection(QString());
    QThread hostThread_;
    Watcher *watcher_ = nullptr;
    QString item_;
    corvanta::test::TestApp app_;
    FakeTunnelControl &tunnel_ = app_.tunnel();
    QTemporaryDir config_;
    std::unique_ptr<Tray> tray_;
    int windowShown_ = 0;
    int quits_ = 0;
    bool signedIn_ = false;
    QList<Tray::BypassApp> bypassApps_;
    QStringList startedOutside_;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void iconRegistersWithTheHost();
    void menuShowsTheEntries();
    void tunnelStateReachesTheDesktop();
    void clickedSwitchWritesTheLoginEntry();
    void menuIsReadAgainWhenItOpens();
    void clickOnTheIconBringsTheWindowAndQuitQuits();
    void chosenAppsStartFromASubmenu();
};

void TestTrayStatusNotifier::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    host_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("tray-host"));
    QVERIFY(host_.isConnected());
    watcher_ = new Watcher;
    watcher_->moveToThread(&hostThread_);
    connect(&hostThread_, &QThread::finished, watcher_, &QObject::deleteLater);
    hostThread_.start();
    QVERIFY(host_.registerObject(QStringLiteral("/StatusNotifierWatcher"), watcher_,
                                 QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    QVERIFY(host_.registerService(kWatcherService));

    tray_ = std::make_unique<Tray>(app_.app().connection(), Autostart(config_.path(), QStringLiteral("/usr/bin/corvanta")),
                                   Tray::Hooks{[this] { return signedIn_; }, [this] { ++windowShown_; }, [this] { ++quits_; },
                                               [this] { return bypassApps_; },
                                               [this](const Tray::BypassApp &app) { startedOutside_ << app.command.join(u' '); }});
    tray_->followHealth(app_.app().connectionHealth());
    QVERIFY(tray_->show());
    QVERIFY(tray_->isShown());
    QTRY_VERIFY(!watcher_->registeredStatusNotifierItems().isEmpty());
    item_ = watcher_->registeredStatusNotifierItems().constFirst();
    const QString menuPath = itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    for (const auto &[path, interface, name] : {std::tuple{menuPath, kMenuInterface, "ItemsPropertiesUpdated"},
                                                std::tuple{kItemPath, kItemInterface, "NewToolTip"},
                                                std::tuple{kItemPath, kItemInterface, "NewIcon"}})
        QVERIFY(host_.connect(item_, path, interface, QLatin1String(name), &signals_, SLOT(record(QDBusMessage))));
}

void TestTrayStatusNotifier::cleanupTestCase() {
    tray_.reset();
    host_.unregisterService(kWatcherService);
    host_.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    hostThread_.quit();
    hostThread_.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("tray-host"));
}

QDBusMessage TestTrayStatusNotifier::call(const QString &path, const QString &interface, const QString &method,
                                          const QVariantList &arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(item_, path, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = host_.asyncCall(message, 5000);
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 6000))
        return QDBusMessage();
    return pending.reply();
}

QVariant TestTrayStatusNotifier::itemProperty(const QString &name) {
    const QDBusMessage reply = call(kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {kItemInterface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QVariant();
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QStringList TestTrayStatusNotifier::menu(QMap<QString, int> *ids) {
    const QString menuPath = itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    const QDBusMessage reply = call(menuPath, kMenuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList()});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return {QStringLiteral("no layout: ") + reply.errorMessage()};
    const MenuNode root = readNode(reply.arguments().at(1).value<QDBusArgument>());
    QStringList entries;
    for (const MenuNode &node : root.children) {
        // A hidden entry is not shown by the host.
        if (!node.properties.value(QStringLiteral("visible"), true).toBool())
            continue;
        entries << describe(node);
        if (ids)
            ids->insert(node.properties.value(QStringLiteral("label")).toString(), node.id);
    }
    return entries;
}

QString TestTrayStatusNotifier::toolTipTitle() {
    // (icon name, pictures, title, description)
    const QDBusArgument argument = itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>();
    QString iconName;
    QString title;
    argument.beginStructure();
    argument >> iconName;
    readPixmaps(argument);
    argument >> title;
    return title;
}

QByteArray TestTrayStatusNotifier::iconPixels() {
    return readPixmaps(itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>());
}

void TestTrayStatusNotifier::click(int id) {
    const QString menuPath = itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    const QDBusMessage reply = call(menuPath, kMenuInterface, QStringLiteral("Event"),
                                    {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

void TestTrayStatusNotifier::iconRegistersWithTheHost() {
    QCOMPARE(itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    QCOMPARE(toolTipTitle(), QStringLiteral("Corvanta VPN: Disconnected"));
    QVERIFY(!iconPixels().isEmpty());
}

void TestTrayStatusNotifier::menuShowsTheEntries() {
    // Signed out (no screen state): the panel has no button, so Connect is
    // disabled too.
    QCOMPARE(menu(), QStringList({QStringLiteral("Disconnected (disabled)"), QStringLiteral("-"),
                                  QStringLiteral("Connect (disabled)"), QStringLiteral("Show window"),
                                  QStringLiteral("Start at login [ ]"), QStringLiteral("-"), QStringLiteral("Quit")}));
}

void TestTrayStatusNotifier::tunnelStateReachesTheDesktop() {
    const QByteArray disconnectedIcon = iconPixels();
    signals_.clear();
    tunnel_.report(TunnelStage::connecting);
    // The host is told that the menu's first line, the tooltip and the icon
    // changed, so that it reads them again.
    QTRY_VERIFY(signals_.contains(QStringLiteral("ItemsPropertiesUpdated")));
    QTRY_VERIFY(signals_.contains(QStringLiteral("NewToolTip")));
    QTRY_VERIFY(signals_.contains(QStringLiteral("NewIcon")));
    QCOMPARE(menu().constFirst(), QStringLiteral("Connecting… (disabled)"));
    QCOMPARE(toolTipTitle(), QStringLiteral("Corvanta VPN: Connecting…"));
    // A connect under way can be called off from the menu.
    QVERIFY(menu().contains(QStringLiteral("Disconnect")));
    tunnel_.report(TunnelStage::connected);
    QCOMPARE(menu().constFirst(), QStringLiteral("Connected (disabled)"));
    // The tunnel's health under the state (the stand-in tunnel gives no
    // signs yet).
    QTRY_COMPARE(toolTipTitle(), QStringLiteral("Corvanta VPN: Connected\nChecking the connection"));
    QVERIFY(iconPixels() != disconnectedIcon);
    // Nobody wants it back (as after a sign-out), so its end is final.
    app_.app().connection().signedOut();
    tunnel_.report(TunnelStage::disconnected);
    QCOMPARE(menu().constFirst(), QStringLiteral("Disconnected (disabled)"));
    QCOMPARE(iconPixels(), disconnectedIcon);
    // Traffic held without a tunnel: the state says so, the icon is its own,
    // and Disconnect (which lifts the block) shows beside Connect.
    tunnel_.reportBlock(true);
    QTRY_COMPARE(menu().constFirst(), QStringLiteral("Blocked: traffic is blocked until you reconnect or disconnect (disabled)"));
    QCOMPARE(toolTipTitle(), QStringLiteral("Corvanta VPN: Blocked: traffic is blocked until you reconnect or disconnect"));
    QVERIFY(iconPixels() != disconnectedIcon);
    QVERIFY(menu().contains(QStringLiteral("Disconnect")));
    tunnel_.reportBlock(false);
    QTRY_COMPARE(menu().constFirst(), QStringLiteral("Disconnected (disabled)"));
    QVERIFY(!menu().contains(QStringLiteral("Disconnect")));
}

void TestTrayStatusNotifier::clickedSwitchWritesTheLoginEntry() {
    QMap<QString, int> ids;
    menu(&ids);
    const QString entry = config_.filePath(QStringLiteral("autostart/com.corvanta.corvantavpn.desktop"));
    click(ids.value(QStringLiteral("Start at login")));
    QVERIFY(QFile::exists(entry));
    QVERIFY(menu().contains(QStringLiteral("Start at login [x]")));
    click(ids.value(QStringLiteral("Start at login")));
    QVERIFY(!QFile::exists(entry));
    QVERIFY(menu().contains(QStringLiteral("Start at login [ ]")));
    // A click on a disabled entry does nothing, whatever the host sends.
    QSignalSpy connectClicks(tray_->connectEntry(), &TrayEntry::triggered);
    click(ids.value(QStringLiteral("Connect")));
    QCOMPARE(connectClicks.size(), 0);
}

void TestTrayStatusNotifier::menuIsReadAgainWhenItOpens() {
    // The entry is written behind the client's back; the menu shows it once
    // the host opens the menu again.
    QVERIFY(Autostart(config_.path(), QStringLiteral("/usr/bin/corvanta")).setEnabled(true));
    QVERIFY(menu().contains(QStringLiteral("Start at login [ ]")));
    const QString menuPath = itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    QCOMPARE(call(menuPath, kMenuInterface, QStringLiteral("AboutToShow"), {0}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(menu().contains(QStringLiteral("Start at login [x]")));
    QVERIFY(Autostart(config_.path(), QStringLiteral("/usr/bin/corvanta")).setEnabled(false));
}

void TestTrayStatusNotifier::clickOnTheIconBringsTheWindowAndQuitQuits() {
    QCOMPARE(call(kItemPath, kItemInterface, QStringLiteral("Activate"), {0, 0}).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(windowShown_, 1);
    QMap<QString, int> ids;
    menu(&ids);
    click(ids.value(QStringLiteral("Show window")));
    QCOMPARE(windowShown_, 2);
    QCOMPARE(quits_, 0);
    click(ids.value(QStringLiteral("Quit")));
    QCOMPARE(quits_, 1);
}

// The signed-in account's chosen apps: a submenu, read again when the menu
// opens, whose entries start them outside the VPN.
void TestTrayStatusNotifier::chosenAppsStartFromASubmenu() {
    signedIn_ = true;
    bypassApps_ = {{QStringLiteral("Example Bank"), {QStringLiteral("bank"), QStringLiteral("--secure")}},
                   {QStringLiteral("Game Player"), {QStringLiteral("player")}}};
    const auto cleanUp = qScopeGuard([this] {
        signedIn_ = false;
        bypassApps_.clear();
        tray_->refresh();
    });
    const QString menuPath = itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    QVERIFY(!menu().contains(QStringLiteral("Start outside the VPN")));
    QCOMPARE(call(menuPath, kMenuInterface, QStringLiteral("AboutToShow"), {0}).type(), QDBusMessage::ReplyMessage);
    QMap<QString, int> ids;
    QVERIFY(menu(&ids).contains(QStringLiteral("Start outside the VPN")));
    const QDBusMessage reply = call(menuPath, kMenuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList()});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    MenuNode submenu;
    for (const MenuNode &node : readNode(reply.arguments().at(1).value<QDBusArgument>()).children) {
        if (node.id == ids.value(QStringLiteral("Start outside the VPN")))
            submenu = node;
    }
    QCOMPARE(submenu.properties.value(QStringLiteral("children-display")).toString(), QStringLiteral("submenu"));
    QStringList shown;
    int playerId = 0;
    for (const MenuNode &node : submenu.children) {
        if (!node.properties.value(QStringLiteral("visible"), true).toBool())
            continue;
        shown << describe(node);
        if (describe(node) == QLatin1String("Game Player"))
            playerId = node.id;
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("Example Bank"), QStringLiteral("Game Player")}));
    click(playerId);
    QCOMPARE(startedOutside_, QStringList{QStringLiteral("player")});
    // Signed out, the submenu goes.
    signedIn_ = false;
    QCOMPARE(call(menuPath, kMenuInterface, QStringLiteral("AboutToShow"), {0}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(!menu().contains(QStringLiteral("Start outside the VPN")));
}

QTEST_MAIN(TestTrayStatusNotifier)
#include "test_tray_status_notifier.moc"
