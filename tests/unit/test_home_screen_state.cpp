// The screen state: initial values, start-up order, which screen is the
// current one, and what each change announces.
#include "controller/network_controller.h"
#include "core/keys.h"
#include "home/home_screen_state.h"
#include "support/log_capture.h"
#include "support/test_app.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace corvanta;
using namespace corvanta::test;

// Builds HomeScreenState objects over a TestApp, which supplies the stores, the controllers and
// the tunnel, and checks their values and signals. A test puts its data into the stores first,
// then has the state read it through initState or one of the load methods. Replacement, the
// registered connectivity controller and the notification for an unreachable server are checked
// through the App itself.
class TestHomeScreenState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheInitialValues() {
        TestApp t;
        HomeScreenState state(t.app(), nullptr);
        QCOMPARE(state.selectedPage(), MenuPage::Location);
        QCOMPARE(state.emailInput(), QString());
        QCOMPARE(state.passwordInput(), QString());
        // initState has not been called, so these are the values left by construction. The profile
        // and host fields are QVariants, whose null state means that nothing has been read.
        for (const QVariant &absent : {state.profileUsername(), state.profilePhone(), state.profileEmail(), state.profilePlan(),
                                       state.hostState(), state.hostCountry()})
            QVERIFY(absent.isNull());
        QVERIFY(!state.firstRunDone());
        QVERIFY(!state.loggedIn());
    }

    void initStateLoadsTheRecordAndTheProfile() {
        TestApp t;
        PreferenceStore &preferences = *t.app().stores().preferences;
        preferences.setString(keys::hostState, QString(QLatin1String("")));
        preferences.setString(keys::hostCountry, QStringLiteral("UK"));
        preferences.setString(keys::username, QStringLiteral("demo"));
        preferences.setString(keys::phone, QStringLiteral("   "));
        LogCapture log;
        HomeScreenState state(t.app(), nullptr);
        // The checks follow with no event loop run in between, so the record and the profile have
        // to be loaded by the time initState returns.
        state.initState();
        // Empty is not absent.
        QVERIFY(!state.hostState().isNull());
        QCOMPARE(state.hostState().toString(), QString());
        QCOMPARE(state.hostCountry().toString(), QStringLiteral("UK"));
        QCOMPARE(state.profileUsername().toString(), QStringLiteral("demo"));
        // The blanks come back as stored; trimming the phone number would fail here.
        QCOMPARE(state.profilePhone().toString(), QStringLiteral("   "));
        // No e-mail was stored above, so this field stays null while its neighbours are filled.
        QVERIFY(state.profileEmail().isNull());
    }

    // The fresh screen is built while the replacement request is still being
    // delivered (the window does it in its handler): it is the current
    // screen, the one it replaces is not.
    void aScreenBuiltForAReplacementIsCurrent() {
        TestApp t;
        QCoro::waitFor(t.app().stores().secrets->set(keys::token, QStringLiteral("t0ken")));
        HomeScreenState old(t.app(), nullptr);
        old.initState();
        QVERIFY(old.isCurrent());
        std::unique_ptr<HomeScreenState> fresh;
        // The slot runs inside replaceScreen, which is why fresh can be checked right after that
        // call without running the event loop.
        connect(&t.app(), &App::screenReplacementRequested, this, [&] {
            fresh = std::make_unique<HomeScreenState>(t.app(), nullptr);
            fresh->initState();
        });
        t.app().replaceScreen(ScreenTransition::SlideFromLeft);
        QVERIFY(fresh);
        QVERIFY(fresh->isCurrent());
        // The old screen still exists at this point, so it stops being current through the
        // replacement and not through its destruction.
        QVERIFY(!old.isCurrent());
    }

    // Each screen registers a fresh connectivity controller; the replaced one
    // goes with its screen, so a hundred screens leave one subscription.
    void replacedScreensLeaveOneConnectivityController() {
        TestApp t;
        // A QPointer turns null by itself when its object is destroyed, so it can be tested after
        // the screen is gone.
        QPointer<QObject> first;
        for (int i = 0; i < 100; ++i) {
            HomeScreenState state(t.app(), nullptr);
            if (i == 0)
                first = state.networkInfoControllerObject();
            // The lookup must give the controller of the newest screen, not one left over from an
            // earlier round.
            QCOMPARE(t.app().controllers().find<NetworkInfoController>().get(), state.networkInfoController());
        }
        // Objects released with deleteLater are destroyed when their DeferredDelete event is
        // delivered. No event loop runs in this test, so those events are sent by hand before the
        // pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    // Each change announces its own field; only the rebuilds asked for by
    // name announce the whole screen. The login state follows the stored
    // token at every change.
    void eachChangeAnnouncesWhatItChanged_data() {
        QTest::addColumn<QString>("change");
        // Lists the signals expected from the change, in any order. Signals watched by the test
        // but not named in the row must stay silent.
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("menu choice") << "menu" << QStringList{"selectedPageChanged", "screenChanged"};
        QTest::newRow("menu choice of the page shown") << "menu again" << QStringList{"screenChanged"};
        QTest::newRow("keystroke") << "email" << QStringList{"emailInputChanged"};
        QTest::newRow("keystroke after a login stored the token") << "email after login"
                                                                  << QStringList{"emailInputChanged", "loggedInChanged"};
        QTest::newRow("profile read") << "profile" << QStringList{"profileChanged", "screenChanged"};
        QTest::newRow("profile read again, unchanged") << "profile again" << QStringList{"screenChanged"};
        QTest::newRow("saved location read") << "location" << QStringList{"hostChanged", "screenChanged"};
    }

    void eachChangeAnnouncesWhatItChanged() {
        QFETCH(QString, change);
        QFETCH(QStringList, announced);
        TestApp t;
        HomeScreenState state(t.app(), nullptr);
        PreferenceStore *preferences = t.app().stores().preferences;
        // The "again" rows make their change once before the spies exist, so the signals of that
        // first round are not counted and only the repetition is measured.
        if (change == QLatin1String("menu again"))
            state.setSelectedPage(MenuPage::Profile);
        if (change.startsWith(QLatin1String("profile"))) {
            QCoro::waitFor(preferences->setString(keys::username, QStringLiteral("demo")));
            if (change == QLatin1String("profile again"))
                QCoro::waitFor(state.loadProfile());
        }
        if (change == QLatin1String("location"))
            QCoro::waitFor(preferences->setString(keys::hostState, QStringLiteral("New York")));

        const QStringList signalNames{"screenChanged", "selectedPageChanged", "emailInputChanged",
                                      "profileChanged", "hostChanged", "loggedInChanged"};
        QStringList heard;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QString &name : signalNames) {
            // indexOfSignal wants the full signature, such as "hostChanged()", and returns -1 for
            // an unknown one. A misspelt or renamed signal therefore fails here instead of passing
            // as one that was never heard.
            const int index = state.metaObject()->indexOfSignal((name + QStringLiteral("()")).toLatin1());
            QVERIFY(index >= 0);
            spies.push_back(std::make_unique<QSignalSpy>(&state, state.metaObject()->method(index)));
        }

        // Covers both menu rows. A new state starts on Location, so Profile is a real change for
        // "menu" and a repeated choice for "menu again".
        if (change.startsWith(QLatin1String("menu")))
            state.setSelectedPage(MenuPage::Profile);
        else if (change == QLatin1String("email"))
            state.setEmailInput(QStringLiteral("d"));
        else if (change == QLatin1String("email after login")) {
            t.app().stores().secrets->set(keys::token, QStringLiteral("t0ken"));
            // Storing the token does not alter the shown login state by itself. The keystroke that
            // follows makes the state catch up, which is why that row expects loggedInChanged as
            // well.
            QVERIFY(!state.loggedInShown());
            state.setEmailInput(QStringLiteral("d"));
            QVERIFY(state.loggedInShown());
        } else if (change.startsWith(QLatin1String("profile")))
            QCoro::waitFor(state.loadProfile());
        else if (change == QLatin1String("location"))
            QCoro::waitFor(state.loadSavedServerData());

        for (size_t i = 0; i < spies.size(); ++i) {
            // A single change may announce a signal once at most. The spies were added in the
            // order of signalNames, so the same index gives the name.
            QVERIFY2(spies[i]->size() <= 1, qPrintable(signalNames[i]));
            if (spies[i]->size() == 1)
                heard << signalNames[i];
        }
        // Compared as sets because heard follows signalNames and not the order of emission. For
        // "menu", heard is screenChanged, selectedPageChanged while the row names them the other
        // way round.
        QCOMPARE(QSet<QString>(heard.cbegin(), heard.cend()), QSet<QString>(announced.cbegin(), announced.cend()));
    }

    // A connect that gave up because the server never answered is shown on
    // the notification bar, in these words.
    void unreachableServerIsNotified() {
        TestApp t;
        QSignalSpy notifications(&t.app(), &App::notificationRequested);
        // The signal is raised directly on the tunnel and no HomeScreenState exists, so the
        // notification does not depend on a screen being built.
        Q_EMIT t.tunnel().serverUnreachable();
        // The count comes first because at(0) below needs a recorded emission. Its two arguments
        // are then compared in order, the heading and the text.
        QCOMPARE(notifications.size(), 1);
        QCOMPARE(notifications.at(0).at(0).toString(), QStringLiteral("Connection failed"));
        QCOMPARE(notifications.at(0).at(1).toString(), QStringLiteral("The server could not be reached."));
    }
};

QTEST_MAIN(TestHomeScreenState)
#include "test_home_screen_state.moc"
