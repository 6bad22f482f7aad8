// The connection's changes told as the tray icon's balloon (the Windows
// notification area's way): the same texts in the same order as the desktop
// notifications, none while the window is active, and nothing but one log
// line while there is no tray icon. The tray icon is a recording stand-in:
// the notification area itself exists only on Windows.
#include "app/tray_balloon_notifications.h"
#include "app/tray_icon.h"
#include "controller/connection_notifications.h"
#include "support/log_capture.h"

#include <QIcon>
#include <QtTest>

#include <memory>

using namespace corvanta;
using corvanta::test::LogCapture;

namespace {

// Records each balloon as "title" or "title | message".
class RecordingTrayIcon : public TrayIcon {
public:
    void setIcon(const QIcon &) override {}
    void setToolTip(const QString &) override {}
    void show() override { shown = true; }
    bool isVisible() const override { return shown; }
    void showMessage(const QString &title, const QString &message) override {
        balloons << (message.isEmpty() ? title : title + QStringLiteral(" | ") + message);
    }

    bool shown = true;
    QStringList balloons;
};

ConnectionState stateNamed(const QString &name) {
    static const QHash<QString, ConnectionState> kStates{
        {QStringLiteral("Connected"), ConnectionState::Connected},
        {QStringLiteral("Connecting"), ConnectionState::Connecting},
        {QStringLiteral("Reconnecting"), ConnectionState::Reconnecting},
        {QStringLiteral("Blocked"), ConnectionState::Blocked},
        {QStringLiteral("Disconnecting"), ConnectionState::Disconnecting},
        {QStringLiteral("Disconnected"), ConnectionState::Disconnected},
    };
    return kStates.value(name);
}

} // namespace

class TestTrayBalloonNotifications : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingTrayIcon> icon_;
    std::unique_ptr<TrayBalloonNotifications> balloons_;
    std::unique_ptr<ConnectionNotifications> notifications_;

    // "Reconnecting blocked": the state, and the kill switch holding.
    void change(const QString &step) {
        const QStringList words = step.split(QLatin1Char(' '));
        notifications_->stateChanged(stateNamed(words.constFirst()), QStringLiteral("Zürich"), QStringLiteral("Switzerland"),
                                     words.size() > 1);
    }

private Q_SLOTS:
    void init() {
        icon_ = std::make_unique<RecordingTrayIcon>();
        balloons_ = std::make_unique<TrayBalloonNotifications>([this] { return icon_.get(); });
        notifications_ = std::make_unique<ConnectionNotifications>(*balloons_);
    }
    void cleanup() {
        notifications_.reset();
        balloons_.reset();
        icon_.reset();
    }

    void textsFollowTheConnection_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        const QString connected = QStringLiteral("Connected to Zürich, Switzerland");
        QTest::newRow("connect, then disconnect")
            << QStringList{"Connecting", "Connected", "Disconnecting", "Disconnected"} << QStringList{connected, "Disconnected"};
        QTest::newRow("lost, attempts, back") << QStringList{"Connected", "Reconnecting", "Reconnecting", "Connecting", "Connected"}
                                              << QStringList{connected, "Connection lost | Reconnecting…", connected};
        QTest::newRow("lost with the kill switch")
            << QStringList{"Connected", "Reconnecting blocked", "Blocked blocked", "Disconnecting", "Disconnected"}
            << QStringList{connected, "Connection lost — traffic is blocked | Reconnecting…", "Connection lost — traffic is blocked",
                           "Disconnected"};
    }
    void textsFollowTheConnection() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        for (const QString &step : steps)
            change(step);
        QCOMPARE(icon_->balloons, expected);
    }

    void noneWhileTheWindowIsActive() {
        notifications_->setWindowActive(true);
        change(QStringLiteral("Connected"));
        QCOMPARE(icon_->balloons, QStringList());
        notifications_->setWindowActive(false);
        change(QStringLiteral("Disconnected"));
        QCOMPARE(icon_->balloons, QStringList{"Disconnected"});
    }

    // No tray icon (none made, or not shown): nothing, one log line, and
    // the balloons come once the icon is there.
    void noTrayIcon() {
        icon_->shown = false;
        LogCapture log;
        change(QStringLiteral("Connected"));
        change(QStringLiteral("Disconnected"));
        QCOMPARE(icon_->balloons, QStringList());
        QCOMPARE(log.lines(), QStringList{"Desktop notifications are not shown: no tray icon"});
        icon_->shown = true;
        change(QStringLiteral("Connected"));
        QCOMPARE(icon_->balloons, QStringList{"Connected to Zürich, Switzerland"});
        QCOMPARE(log.lines().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTrayBalloonNotifications)
#include "test_tray_balloon_notifications.moc"
