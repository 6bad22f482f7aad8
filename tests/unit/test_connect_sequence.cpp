// The order of the steps behind the connection panel's button, seen from a
// recording screen. (The main-window test drives the same sequence through
// the real QML, controllers and development backend.)
#include "core/keys.h"
#include "controller/tunnel/connect_sequence.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace corvanta;

namespace {

// Records every call in order; the asynchronous ones finish on a later turn
// of the event loop, so that a step that is not waited for shows as such.
class RecordingScreen : public ConnectSequence::Screen {
public:
    QStringList calls;
    // Set by the test and left alone by the calls below: neither a connect nor a disconnect
    // changes it.
    bool connected = false;
    // When set, the start fails with this reason, on a later turn.
    QString startFailure;
    // Where the notifier writes; it outlives the screen.
    QStringList *notices = nullptr;

    bool isConnected() const override { return connected; }
    QString profileUsername() const override { return QStringLiteral("demo"); }
    // The two entries mark the call and its end, about 10 ms apart, so a test can see what ran in
    // between. The server map that comes back is empty.
    QCoro::Task<ServerMap> loadSavedServerData() override {
        calls << QStringLiteral("load");
        co_await later();
        calls << QStringLiteral("loaded");
        co_return ServerMap();
    }
    void saveWireGuardCredentials(const QJsonObject &credentials) override {
        // The message becomes part of the entry, so an accepted and a refused reply can be told
        // apart ("save success", "save denied"). Nothing reaches the preferences; a test that
        // needs stored credentials sets them itself.
        calls << QStringLiteral("save ") + credentials.value(QStringLiteral("message")).toString();
    }
    QCoro::Task<> initialize() override { return step(QStringLiteral("initialize")); }
    QCoro::Task<> disconnect() override { return step(QStringLiteral("disconnect")); }
    QCoro::Task<> connectToWireGuard(ServerMap, std::function<void(QString)> startFailed) override {
        // A start that succeeds drops the callback and leaves two entries, "connect" and "connect
        // done". One that fails leaves only "connect" and reports through the callback.
        if (startFailure.isEmpty())
            return step(QStringLiteral("connect"));
        calls << QStringLiteral("connect");
        // The reason is passed by value and so copied into the coroutine, which can then finish
        // after this screen is destroyed.
        return failLater(std::move(startFailed), startFailure);
    }
    void openProgressDialog() override { calls << QStringLiteral("open progress"); }
    void closeProgressDialog() override { calls << QStringLiteral("close progress"); }
    void removeSnackBar() override { calls << QStringLiteral("remove snack bar"); }
    void showNoLocationSnackBar() override { calls << QStringLiteral("snack bar"); }
    void showAuthenticationFailedDialog() override { calls << QStringLiteral("failure dialog"); }
    std::function<void(QString)> startFailureNotifier() override {
        // The lambda captures a copy of the pointer and not the screen, so it can still be called
        // once the screen is gone. The list it points to has to live longer; with no list set, the
        // reason is dropped.
        return [notices = notices](QString reason) {
            if (notices)
                *notices << reason;
        };
    }

    static QCoro::Task<> later() {
        QTimer timer;
        timer.setSingleShot(true);
        // The timer has to be running before it is awaited, because QCoro does not suspend on an
        // inactive one and the step would end at once.
        timer.start(10);
        co_await timer;
    }

private:
    // Touches nothing of the screen, which may be gone by then.
    static QCoro::Task<> failLater(std::function<void(QString)> startFailed, QString reason) {
        co_await later();
        startFailed(reason);
    }

    // The name is taken by value because the callers pass temporaries, which are gone when the
    // coroutine resumes. The second entry is written after the wait, so the screen must stay alive
    // until then; tests that let a step finish keep it that long.
    QCoro::Task<> step(QString name) {
        calls << name;
        co_await later();
        calls << name + QStringLiteral(" done");
    }
};

} // namespace

class TestConnectSequence : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Replaced by init() before every test and data row, so a key that a test does not set is
    // absent.
    std::unique_ptr<PreferenceStore> preferences_;
    // One line for each request, its parts joined by single spaces. An empty part shows as two
    // spaces in a row, or as a space at the end.
    QStringList requests_;
    // No value stands for a request that got no reply.
    std::optional<int> status_;
    QJsonObject reply_;
    int run_ = 0;

    // The backend's answers come from the test object, which outlives every press.
    QCoro::Task<std::optional<int>> wgAuth(QString hostName, QString publicIp, QString serverIp, QString userName) {
        // Recorded before the first suspension, so a test can see the request as soon as the call
        // returns, while the answer is still 10 ms away.
        requests_ << QStringList{QStringLiteral("wg-auth"), hostName, publicIp, serverIp, userName}.join(u' ');
        co_await RecordingScreen::later();
        co_return status_;
    }
    QCoro::Task<std::optional<int>> release(QString peer, QString serverIp, QString address) {
        // Unlike wgAuth() this answers at once, so the line is there without any turn of the event
        // loop.
        requests_ << QStringList{QStringLiteral("release"), peer, serverIp, address}.join(u' ');
        co_return 200;
    }

    ConnectSequence::Backend backend() {
        ConnectSequence::Backend backend;
        // The cancellation is ignored on purpose: this request answers even after it was called
        // off, so the sequence itself has to stop at that point.
        backend.getWgAuth = [this](QString hostName, QString publicIp, QString serverIp, QString userName, CancellationPtr) {
            return wgAuth(hostName, publicIp, serverIp, userName);
        };
        backend.wgAuthData = [this] { return reply_; };
        backend.deleteAuth = [this](QString peer, QString serverIp, QString address) {
            return release(peer, serverIp, address);
        };
        // An error text in place of an address. The expected request lines contain it unchanged.
        backend.publicIp = [] { return QStringLiteral("Error fetching IP"); };
        return backend;
    }

    void press(RecordingScreen &screen) {
        ConnectSequence sequence(screen, backend(), *preferences_);
        // Runs an event loop until the press itself has ended, which can be before the steps it
        // started have. The sequence and the screen stay alive through the extra wait that
        // follows.
        QCoro::waitFor(sequence.press());
        // Let what was started without waiting finish.
        QTest::qWait(100);
    }

private Q_SLOTS:
    void init() {
        QVERIFY(dir_.isValid());
        // A new file name for each run, preferences-1.json first, keeps the values of one data row
        // out of the next, although the folder is shared.
        preferences_ = PreferenceStore::open(dir_.filePath(QStringLiteral("preferences-%1.json").arg(++run_)));
        requests_.clear();
        status_ = 200;
        reply_ = QJsonObject{{QStringLiteral("message"), QStringLiteral("success")}};
    }

    void connectPathInOrder_data() {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("expected");
        // Both "initialize" and "load" come before either has ended, so the two must run side by
        // side; "connect" must wait for both. Every row ends with this tail, so the start goes
        // ahead even when no new credential was issued.
        const QStringList tail{QStringLiteral("initialize"), QStringLiteral("load"), QStringLiteral("initialize done"),
                               QStringLiteral("loaded"), QStringLiteral("connect"), QStringLiteral("connect done")};
        QTest::newRow("issued") << std::optional<int>(200) << "success"
                                << QStringList{QStringLiteral("open progress"), QStringLiteral("save success")} + tail;
        // A refused reply is still handed to the screen for saving, before the dialog opens.
        QTest::newRow("refused") << std::optional<int>(200) << "denied"
                                 << QStringList{QStringLiteral("open progress"), QStringLiteral("save denied"),
                                                QStringLiteral("close progress"), QStringLiteral("failure dialog")}
                + tail;
        // The reply data says "success" in this row and the next, yet no save is expected: the
        // status is looked at first.
        QTest::newRow("bad status") << std::optional<int>(500) << "success" << QStringList{QStringLiteral("open progress")} + tail;
        QTest::newRow("no reply") << std::optional<int>() << "success" << QStringList{QStringLiteral("open progress")} + tail;
    }

    void connectPathInOrder() {
        QFETCH(std::optional<int>, status);
        QFETCH(QString, message);
        QFETCH(QStringList, expected);
        status_ = status;
        reply_ = QJsonObject{{QStringLiteral("message"), message}};
        // The country is what lets the connect path go on to its request;
        // noLocationRequestsNothing() shows the path without it.
        QCoro::waitFor(preferences_->setString(keys::hostCountry, QStringLiteral("US")));
        QCoro::waitFor(preferences_->setString(keys::hostName, QStringLiteral("us-nyc-01")));
        QCoro::waitFor(preferences_->setString(keys::hostIp, QStringLiteral("127.0.10.1")));
        RecordingScreen screen;
        press(screen);
        QCOMPARE(screen.calls, expected);
        // Host name, the public address as IpController holds it, server address, user name.
        QCOMPARE(requests_, QStringList{QStringLiteral("wg-auth us-nyc-01 Error fetching IP 127.0.10.1 demo")});
    }

    // DISCONNECT while the credential request is out: whatever it answers,
    // nothing is saved and nothing starts from the stored credentials.
    void aCalledOffConnectStopsAtItsCredentialRequest_data() {
        QTest::addColumn<std::optional<int>>("status");
        QTest::newRow("issued") << std::optional<int>(200);
        QTest::newRow("no reply") << std::optional<int>();
    }
    void aCalledOffConnectStopsAtItsCredentialRequest() {
        QFETCH(std::optional<int>, status);
        status_ = status;
        QCoro::waitFor(preferences_->setString(keys::hostCountry, QStringLiteral("US")));
        RecordingScreen screen;
        ConnectSequence sequence(screen, backend(), *preferences_);
        const auto cancellation = std::make_shared<Cancellation>();
        QCoro::Task<> path = sequence.connectPath(cancellation);
        // The path has run up to its credential request and is suspended there. Without this check
        // a cancel that came too early would pass the test as well.
        QCOMPARE(requests_.size(), 1);
        cancellation->cancel();
        QCoro::waitFor(std::move(path));
        QTest::qWait(100);
        QCOMPARE(screen.calls, QStringList{QStringLiteral("open progress")});
    }

    void noLocationRequestsNothing() {
        // A state name alone does not count: the country code decides.
        QCoro::waitFor(preferences_->setString(keys::hostState, QStringLiteral("New York")));
        RecordingScreen screen;
        press(screen);
        // The outer parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(screen.calls, (QStringList{QStringLiteral("open progress"), QStringLiteral("remove snack bar"),
                                            QStringLiteral("snack bar"), QStringLiteral("close progress")}));
        QVERIFY(requests_.isEmpty());
    }

    void disconnectPathReleasesWithoutWaiting() {
        QCoro::waitFor(preferences_->setString(keys::peerPublicKey, QStringLiteral("peer=")));
        // The client's own key is stored too, so the expected request shows that the peer's key is
        // the one sent.
        QCoro::waitFor(preferences_->setString(keys::publicKey, QStringLiteral("own=")));
        QCoro::waitFor(preferences_->setString(keys::hostIp, QStringLiteral("127.0.10.1")));
        RecordingScreen screen;
        screen.connected = true;
        ConnectSequence sequence(screen, backend(), *preferences_);
        // Called directly and not through press(), whose extra wait would let the disconnect
        // finish and hide whether the sequence waited for it.
        QCoro::waitFor(sequence.press());
        // The press ended before the stop did; the address was never stored.
        QCOMPARE(screen.calls, QStringList{QStringLiteral("disconnect")});
        // The space at the end is the empty address.
        QCOMPARE(requests_, QStringList{QStringLiteral("release peer= 127.0.10.1 ")});
        // This wait also keeps the screen alive until its pending step has written the last entry.
        QTRY_COMPARE(screen.calls, (QStringList{QStringLiteral("disconnect"), QStringLiteral("disconnect done")}));
    }

    // A start that fails tells the user why and releases the credential
    // just issued, with the same request as DISCONNECT, even when the screen
    // that was pressed has gone meanwhile.
    void failedStartSaysWhyAndReleases_data() {
        QTest::addColumn<bool>("screenGone");
        QTest::newRow("screen stays") << false;
        QTest::newRow("screen gone before the start ends") << true;
    }
    void failedStartSaysWhyAndReleases() {
        QFETCH(bool, screenGone);
        // The stored credential (this screen's save only records the call).
        QCoro::waitFor(preferences_->setString(keys::peerPublicKey, QStringLiteral("issued-peer=")));
        QCoro::waitFor(preferences_->setString(keys::address, QStringLiteral("10.66.0.7/32")));
        QCoro::waitFor(preferences_->setString(keys::hostCountry, QStringLiteral("US")));
        QCoro::waitFor(preferences_->setString(keys::hostIp, QStringLiteral("127.0.10.1")));
        // Declared before the screen and the sequence, so it is still there when the reason
        // arrives after both are gone.
        QStringList notices;
        auto screen = std::make_unique<RecordingScreen>();
        screen->notices = &notices;
        screen->startFailure = QStringLiteral("You are not allowed to manage the VPN tunnel: polkit did not authorise this request");
        auto sequence = std::make_unique<ConnectSequence>(*screen, backend(), *preferences_);
        QCoro::waitFor(sequence->press());
        // The press has ended while the failure is still on its way, which leaves room to destroy
        // the screen first.
        QCOMPARE(screen->calls.last(), QStringLiteral("connect"));
        if (screenGone) {
            // The sequence goes first, since it was built on a reference to the screen.
            sequence.reset();
            screen.reset();
        }
        QTRY_COMPARE(notices, QStringList{QStringLiteral("You are not allowed to manage the VPN tunnel: polkit did not authorise this request")});
        // The two spaces after "wg-auth" are the host name, which this test does not set. The
        // comparison does not wait, so the release has to be out by the time the notice is seen.
        QCOMPARE(requests_, (QStringList{QStringLiteral("wg-auth  Error fetching IP 127.0.10.1 demo"),
                                         QStringLiteral("release issued-peer= 127.0.10.1 10.66.0.7/32")}));
    }

    void successfulStartReleasesNothing() {
        QCoro::waitFor(preferences_->setString(keys::hostCountry, QStringLiteral("US")));
        QStringList notices;
        RecordingScreen screen;
        screen.notices = &notices;
        press(screen);
        QCOMPARE(screen.calls.last(), QStringLiteral("connect done"));
        QCOMPARE(notices, QStringList());
        // The single request is the one for the credential, so no release followed it.
        QCOMPARE(requests_.size(), 1);
    }

    void screenGoneMidPressEndsIt() {
        QCoro::waitFor(preferences_->setString(keys::hostCountry, QStringLiteral("US")));
        RecordingScreen screen;
        auto *sequence = new ConnectSequence(screen, backend(), *preferences_);
        bool ended = false;
        // Notes the end of the press without blocking, so that the sequence can be deleted in the
        // middle of it.
        QCoro::connect(sequence->press(), this, [&ended] { ended = true; });
        delete sequence; // the credential request is under way
        // The press has to come to an end even though its sequence is gone; otherwise whoever
        // awaits it would hang.
        QTRY_VERIFY(ended);
        QTest::qWait(50);
        QCOMPARE(screen.calls, QStringList{QStringLiteral("open progress")});
    }

    // A start of the client that finds no tunnel up gives the stored
    // credential back, once; one that DISCONNECT released already, or none
    // at all, is left alone.
    void unusedCredentialReleasedOnce_data() {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("disconnectFirst");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("never released") << "peer=" << false << QStringList{QStringLiteral("release peer= 127.0.10.1 10.66.0.7/32")};
        // The single release comes from the press here, and the two starts after it must add none.
        QTest::newRow("released by DISCONNECT") << "peer=" << true << QStringList{QStringLiteral("release peer= 127.0.10.1 10.66.0.7/32")};
        QTest::newRow("none stored") << "" << false << QStringList();
    }
    void unusedCredentialReleasedOnce() {
        QFETCH(QString, peer);
        QFETCH(bool, disconnectFirst);
        QFETCH(QStringList, expected);
        if (!peer.isEmpty())
            QCoro::waitFor(preferences_->setString(keys::peerPublicKey, peer));
        QCoro::waitFor(preferences_->setString(keys::hostIp, QStringLiteral("127.0.10.1")));
        QCoro::waitFor(preferences_->setString(keys::address, QStringLiteral("10.66.0.7/32")));
        RecordingScreen screen;
        screen.connected = disconnectFirst;
        if (disconnectFirst)
            press(screen);
        // Each start gets its own sequence, as a new run of the client would, while the
        // preferences stay the same. The release therefore has to be remembered outside the
        // sequence.
        for (int start = 0; start < 2; ++start) {
            ConnectSequence sequence(screen, backend(), *preferences_);
            // Nothing is returned to wait for, so the pause below gives the release time before
            // the sequence is destroyed.
            sequence.releaseUnusedCredential();
            QTest::qWait(50);
        }
        QCOMPARE(requests_, expected);

        // A new credential is given back in its turn.
        QCoro::waitFor(preferences_->setString(keys::peerPublicKey, QStringLiteral("fresh=")));
        ConnectSequence sequence(screen, backend(), *preferences_);
        sequence.releaseUnusedCredential();
        QTest::qWait(50);
        // Skips the requests already compared: one in the first two rows, none in the last. Only
        // the peer key has changed, so an earlier release must not count for a new key.
        QCOMPARE(requests_.mid(expected.size()), QStringList{QStringLiteral("release fresh= 127.0.10.1 10.66.0.7/32")});
    }
};

// The timers and coroutines need an event loop but no window system, and a QCoreApplication
// provides that.
QTEST_GUILESS_MAIN(TestConnectSequence)
#include "test_connect_sequence.moc"
