// One client per user: the first start holds the lock and listens; a second
// start (the real program) asks it to raise its window and ends with 0; a
// lock left by a killed client does not block the next start.
#include "app/main_window.h"
#include "app/single_instance.h"
#include "support/client_environment.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <csignal>

using namespace corvanta;

class TestSingleInstance : public QObject {
    Q_OBJECT
private:
    // Starts the real client in `home`, with its runtime folder there too.
    static void startClient(QProcess &client, const QString &home);

private Q_SLOTS:
    void secondStartRaisesTheFirstWindow();
    void lockOfAKilledClientDoesNotBlock();
    void oldLockOfARunningClientStillHolds();
};

void TestSingleInstance::startClient(QProcess &client, const QString &home) {
    client.setProcessEnvironment(test::clientEnvironment(home));
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(CORVANTA_CLIENT_BIN), {});
}

void TestSingleInstance::secondStartRaisesTheFirstWindow() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    SingleInstance first(home.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QVERIFY(QFile::exists(first.lockPath()));

    QWindow window;
    window.resize(200, 100);
    window.showMinimized();
    QObject::connect(&first, &SingleInstance::raiseRequested, &window, [&window] { bringToFront(&window); });
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    QProcess second;
    startClient(second, home.path());
    // The second start is served by this process's event loop.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(raised.size(), 1);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowStates() & Qt::WindowMinimized));
    // The second start left the first one's lock alone.
    QVERIFY(QFile::exists(first.lockPath()));
}

void TestSingleInstance::lockOfAKilledClientDoesNotBlock() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const SingleInstance paths(home.path());
    QProcess crashed;
    startClient(crashed, home.path());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(paths.lockPath()) && QFile::exists(paths.socketPath()), 20000);
    ::kill(pid_t(crashed.processId()), SIGKILL);
    QVERIFY(crashed.waitForFinished(10000));
    // Both the lock and the socket stay behind.
    QVERIFY(QFile::exists(paths.lockPath()));
    QVERIFY(QFile::exists(paths.socketPath()));

    SingleInstance next(home.path());
    QCOMPARE(next.claim(), SingleInstance::Role::primary);
    // And the next start after that finds the new holder.
    QSignalSpy raised(&next, &SingleInstance::raiseRequested);
    QProcess second;
    startClient(second, home.path());
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(raised.size(), 1);
}

void TestSingleInstance::oldLockOfARunningClientStillHolds() {
    // The lock is held for as long as the holder lives, not only for the
    // toolkit's default 30 seconds of a lock file's age.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    SingleInstance first(home.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QFile lock(first.lockPath());
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();

    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    QProcess second;
    startClient(second, home.path());
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(raised.size(), 1);
}

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
