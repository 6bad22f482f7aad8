// The Settings page's kill-switch switch: what it shows for each stored value,
// a flip that is stored and used by the next connection only, and a write
// that fails.
#include "core/keys.h"
#include "home/pages/kill_switch_toggle.h"
#include "support/test_app.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace corvanta::test;

class TestKillSwitchToggle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheStoredValue_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("nothing stored") << QVariant() << false;
        QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << true;
        QTest::newRow("no") << QVariant(QStringLiteral("no")) << false;
        QTest::newRow("Yes") << QVariant(QStringLiteral("Yes")) << false;
        QTest::newRow("yes with a blank") << QVariant(QStringLiteral("yes ")) << false;
        QTest::newRow("empty") << QVariant(QString(QLatin1String(""))) << false;
    }
    void showsTheStoredValue() {
        QFETCH(QVariant, stored);
        QFETCH(bool, on);
        TestApp t;
        if (stored.isValid())
            QCoro::waitFor(t.app().stores().preferences->setString(keys::killSwitch, stored.toString()));
        KillSwitchToggle toggle(ServerRecord(t.app().stores()), {});
        QVERIFY(!toggle.isOn());
        QCoro::waitFor(toggle.read());
        QCOMPARE(toggle.isOn(), on);
    }

    // The flip is stored and the screen rebuilt (whose read shows it); a
    // tunnel that is up keeps running as it is, and the next connection is
    // configured with the routes of the new value.
    void aFlipCountsFromTheNextConnection() {
        TestApp t;
        const Stores stores = t.app().stores();
        ServerRecord(stores).saveWireGuardCredentials(QJsonObject{
            {keys::privateKey, QStringLiteral("VpcXbwkvT30zMB7EiuLqnx27ujIN83VhcXZAkHOYmGM=")},
            {keys::publicKey, QStringLiteral("zHO0BamFEXTlaGJwnE4okJcnVJHH5tfSGnsi/JbqwZk=")},
            {keys::address, QStringLiteral("10.8.0.2/32")}, {keys::dns, QStringLiteral("10.8.0.1")},
            {keys::endpoint, QStringLiteral("127.0.10.1:51820")}, {keys::persistentKeepalive, 25}});
        t.tunnel().report(TunnelStage::connected);
        t.tunnel().calls.clear();

        int rebuilds = 0;
        KillSwitchToggle *toggle = nullptr;
        toggle = new KillSwitchToggle(ServerRecord(stores), [&] {
            ++rebuilds;
            toggle->read();
        });
        QVERIFY(QCoro::waitFor(toggle->flip(true)));
        QCOMPARE(stores.preferences->getString(keys::killSwitch), std::optional<QString>(QStringLiteral("yes")));
        QCOMPARE(rebuilds, 1);
        QVERIFY(toggle->isOn());
        QCOMPARE(t.tunnel().calls, QStringList{});

        QCoro::waitFor(t.app().tunnelDriver().connectToWireGuard(ServerRecord(stores).load(), {}));
        QVERIFY(t.tunnel().starts.constLast().configuration.contains(QStringLiteral("\nAllowedIPs = 0.0.0.0/0, ::/0\n")));

        QVERIFY(QCoro::waitFor(toggle->flip(false)));
        QCOMPARE(stores.preferences->getString(keys::killSwitch), std::optional<QString>(QStringLiteral("no")));
        QVERIFY(!toggle->isOn());
        QCoro::waitFor(t.app().tunnelDriver().connectToWireGuard(ServerRecord(stores).load(), {}));
        QVERIFY(t.tunnel().starts.constLast().configuration.contains(QStringLiteral("\nAllowedIPs = 0.0.0.0/1, 128.0.0.0/1, ::/1, 8000::/1\n")));
        delete toggle;
    }

    // A store that cannot be written: the switch stays, nothing is rebuilt,
    // and the failure goes to the error log.
    void aFailedWriteLeavesTheSwitch() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto preferences = PreferenceStore::open(dir.filePath(QStringLiteral("blocker/preferences.json")));
        ProtectedStore secrets(nullptr);
        const Stores stores{preferences.get(), &secrets};

        int rebuilds = 0;
        KillSwitchToggle toggle(ServerRecord(stores), [&] { ++rebuilds; });
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Could not store the kill switch: .+")));
        QVERIFY(!QCoro::waitFor(toggle.flip(true)));
        QCOMPARE(rebuilds, 0);
        QVERIFY(!toggle.isOn());
    }
};

QTEST_GUILESS_MAIN(TestKillSwitchToggle)
#include "test_kill_switch_toggle.moc"
