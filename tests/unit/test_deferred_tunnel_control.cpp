// A tunnel control made after the window's first frame (on Linux its choice
// opens the system bus): the connection exists before it, nothing is made
// until asked, a request made earlier waits and then reaches it, what the
// control already knows (a held block, its stage) shows at once, and its
// clean-up is made for the control that was chosen.
#include "app/app.h"
#include "platform/deferred_tunnel_control.h"
#include "support/fake_tunnel_control.h"
#include "support/test_app.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using namespace corvanta::test;

class TestDeferredTunnelControl : public QObject {
    Q_OBJECT

    struct Fixture {
        QTemporaryDir dir;
        int makings = 0;
        FakeTunnelControl *made = nullptr;
        TunnelControl *cleanedFor = nullptr;
        RecordingCleanup *cleanup = nullptr;
        // What the control knows when it is made.
        bool blockHeld = false;
        std::optional<TunnelStage> stage;
        std::unique_ptr<App> app;

        Fixture() {
            Platform platform;
            platform.makeTunnelControl = [this]() -> std::unique_ptr<TunnelControl> {
                return std::make_unique<DeferredTunnelControl>([this]() -> QCoro::Task<std::unique_ptr<TunnelControl>> {
                    ++makings;
                    auto control = std::make_unique<FakeTunnelControl>();
                    control->reportBlock(blockHeld);
                    if (stage)
                        control->report(*stage);
                    made = control.get();
                    co_return control;
                });
            };
            platform.makeTunnelCleanup = [this](TunnelControl &control) -> std::unique_ptr<TunnelCleanup> {
                cleanedFor = &control;
                auto made = std::make_unique<RecordingCleanup>();
                cleanup = made.get();
                return made;
            };
            app = std::make_unique<App>(std::move(platform));
            QCoro::waitFor(app->init(dir.filePath(QStringLiteral("p.json"))));
        }
    };

private Q_SLOTS:
    void madeOnlyWhenAsked() {
        Fixture f;
        ConnectionController &connection = f.app->connection();
        QCoreApplication::processEvents();
        QCOMPARE(f.makings, 0);
        QCOMPARE(f.cleanedFor, nullptr);
        QCOMPARE(connection.state(), ConnectionState::Disconnected);
        QCoro::waitFor(f.app->makeTunnelControl());
        QCoro::waitFor(f.app->makeTunnelControl());
        QCOMPARE(f.makings, 1);
        QVERIFY(f.made);
        QCOMPARE(f.cleanedFor, f.made);
    }

    // Made before the connection exists: the clean-up comes with the connection.
    void madeBeforeTheConnection() {
        Fixture f;
        QCoro::waitFor(f.app->makeTunnelControl());
        QCOMPARE(f.cleanedFor, nullptr);
        f.app->connection();
        QCOMPARE(f.cleanedFor, f.made);
    }

    // The service's state at the time the control is made shows in the
    // window's connection at once.
    void whatTheControlKnowsShows_data() {
        QTest::addColumn<bool>("blockHeld");
        QTest::addColumn<std::optional<TunnelStage>>("stage");
        QTest::addColumn<ConnectionState>("expected");
        QTest::newRow("a held block") << true << std::optional<TunnelStage>() << ConnectionState::Blocked;
        QTest::newRow("a tunnel up") << false << std::optional<TunnelStage>(TunnelStage::connected) << ConnectionState::Connected;
        QTest::newRow("nothing") << false << std::optional<TunnelStage>() << ConnectionState::Disconnected;
    }
    void whatTheControlKnowsShows() {
        QFETCH(bool, blockHeld);
        QFETCH(std::optional<TunnelStage>, stage);
        QFETCH(ConnectionState, expected);
        Fixture f;
        f.blockHeld = blockHeld;
        f.stage = stage;
        ConnectionController &connection = f.app->connection();
        QCoro::waitFor(f.app->makeTunnelControl());
        QCOMPARE(connection.state(), expected);
        QCOMPARE(connection.trafficHeld(), blockHeld);
        // Later reports pass through as well.
        f.made->reportBlock(!blockHeld);
        QCOMPARE(connection.trafficHeld(), !blockHeld);
        f.made->report(TunnelStage::connected);
        QCOMPARE(connection.state(), ConnectionState::Connected);
    }

    // A request that comes before anybody asked for the control makes it and
    // then goes to it, with the policy set meanwhile.
    void anEarlyRequestWaitsForTheControl() {
        Fixture f;
        TunnelControl &tunnel = f.app->tunnel();
        TunnelPolicy policy;
        policy.allowLocalNetwork = true;
        tunnel.setPolicy(policy);
        QCoro::waitFor(tunnel.stop());
        QCOMPARE(f.makings, 1);
        QCOMPARE(f.made->calls, QStringList{QStringLiteral("stop")});
        QCOMPARE(f.made->policy(), policy);
    }

    // A connect that comes before the control is made makes it, and the
    // clean-up of that control runs before the start all the same.
    void anEarlyConnectStillCleansUp() {
        Fixture f;
        TunnelDriver &driver = f.app->tunnelDriver();
        QCOMPARE(f.makings, 0);
        QCoro::waitFor(driver.connectToWireGuard(ServerMap(), {}, {}));
        QVERIFY(f.made && f.cleanup);
        QStringList asked = f.cleanup->calls;
        asked.sort();
        QCOMPARE(asked, (QStringList{QStringLiteral("deleteService"), QStringLiteral("removeAdapters")}));
        QCOMPARE(f.made->calls.value(0), QStringLiteral("stop"));
    }
};

QTEST_GUILESS_MAIN(TestDeferredTunnelControl)
#include "test_deferred_tunnel_control.moc"
