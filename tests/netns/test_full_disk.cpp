// A full disk under the preference store: the old file stays as it was, one
// line names the path and the reason, and whoever waits for the write is told.
// The disk is a small tmpfs in a mount namespace of this process's own, so
// nothing outside the test sees it (needs root).
#include "controller/auth_controller.h"
#include "core/keys.h"
#include "core/preference_store.h"
#include "core/protected_store.h"
#include "data/auth_repo.h"
#include "data/dio_client.h"
#include "support/devserver.h"
#include "support/log_capture.h"
#include "support/settle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Set by main: whether this process has a mount namespace of its own.
QString g_privateMountsProblem = QStringLiteral("not set up");

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A tmpfs of 64 KiB mounted on a fresh temporary folder, unmounted at the end.
class SmallDisk {
public:
    SmallDisk() {
        const QByteArray target = QFile::encodeName(dir_.path());
        if (::mount("corvanta-test", target.constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            problem_ = QStringLiteral("mount tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        else
            mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    const QString &problem() const { return problem_; }
    QString filePath(const QString &name) const { return dir_.filePath(name); }
    QString path() const { return dir_.path(); }

    // Fills the disk until nothing more fits, then gives `bytesLeft` back.
    bool fill(qint64 bytesLeft) {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        return filler.resize(qMax<qint64>(0, filler.size() - bytesLeft));
    }
    void empty() { QFile::remove(filePath(QStringLiteral("filler"))); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString problem_;
};

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (::geteuid() != 0)
            QSKIP("needs root to mount a tmpfs");
        if (!g_privateMountsProblem.isEmpty())
            QSKIP(qPrintable(g_privateMountsProblem));
    }

    void aWriteThatDoesNotFitKeepsTheOldFile_data() {
        QTest::addColumn<qint64>("bytesLeft");
        QTest::newRow("no room at all") << qint64(0);
        QTest::newRow("room for one page") << qint64(4096);
    }
    void aWriteThatDoesNotFitKeepsTheOldFile() {
        QFETCH(qint64, bytesLeft);
        SmallDisk disk;
        QVERIFY2(disk.problem().isEmpty(), qPrintable(disk.problem()));
        const QString path = disk.filePath(QStringLiteral("corvanta/preferences.json"));
        auto store = PreferenceStore::open(path);
        QVERIFY(settle(store->setString(keys::hostCountry, QStringLiteral("Germany"))).value);
        QVERIFY(settle(store->setString(keys::email, QStringLiteral("a@example.com"))).value);
        const QByteArray before = contentOf(path);
        QVERIFY(before.contains("Germany"));

        QVERIFY(disk.fill(bytesLeft));
        LogCapture log;
        const QString big(20000, QLatin1Char('b'));
        const auto write = settle(store->setString(QStringLiteral("big"), big));
        QVERIFY(write.done);
        QCOMPARE(write.error, std::optional<QString>(QStringLiteral("Could not write the preference store ") + path));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().constFirst().startsWith(QStringLiteral("Preference store could not be written to ") + path +
                                                     QStringLiteral(": ")),
                 qPrintable(log.lines().constFirst()));
        QVERIFY2(log.lines().constFirst().endsWith(QStringLiteral(": No space left on device")), qPrintable(log.lines().constFirst()));
        QCOMPARE(contentOf(path), before);
        // The value stays in memory, and no half-written file is left behind.
        QCOMPARE(store->getString(QStringLiteral("big")), std::optional<QString>(big));
        QCOMPARE(QDir(disk.filePath(QStringLiteral("corvanta"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("preferences.json")});

        // The next start finds the old file whole, not damaged.
        {
            LogCapture reopenLog;
            auto reopened = PreferenceStore::open(path);
            QCOMPARE(reopened->getString(keys::hostCountry), std::optional<QString>(QStringLiteral("Germany")));
            QVERIFY(reopenLog.lines().isEmpty());
        }

        // Once there is room again, the next write carries everything.
        disk.empty();
        QVERIFY(settle(store->setString(keys::plan, QStringLiteral("Pro"))).value);
        auto reopened = PreferenceStore::open(path);
        QCOMPARE(reopened->getString(QStringLiteral("big")), std::optional<QString>(big));
        QCOMPARE(reopened->getString(keys::plan), std::optional<QString>(QStringLiteral("Pro")));
    }

    // A login's profile writes are not waited for: the login goes on, the
    // failure is logged, and the saved location survives the next start.
    void aLoginOnAFullDiskKeepsTheSavedLocation() {
        DevServer server;
        QVERIFY(server.start());
        SmallDisk disk;
        QVERIFY2(disk.problem().isEmpty(), qPrintable(disk.problem()));
        const QString path = disk.filePath(QStringLiteral("corvanta/preferences.json"));
        auto preferences = PreferenceStore::open(path);
        QVERIFY(settle(preferences->setString(keys::hostCountry, QStringLiteral("Germany"))).value);
        const QByteArray before = contentOf(path);

        ProtectedStore secrets(nullptr);
        auto dioClient = std::make_shared<DioClient>(server.backendUrl());
        auto authRepo = std::make_shared<AuthRepo>(dioClient.get(), Stores{preferences.get(), &secrets});
        AuthController controller(authRepo, dioClient, Stores{preferences.get(), &secrets});
        QStringList notifications;
        connect(&controller, &AuthController::notificationRequested, this,
                [&](const QString &title, const QString &) { notifications << title; });

        QVERIFY(disk.fill(0));
        LogCapture log;
        QVERIFY(settle(controller.login(DevServer::demoEmail(), DevServer::demoPassword())).value);
        QCOMPARE(notifications, QStringList{QStringLiteral("Success")});
        QTRY_COMPARE(log.startingWith(QStringLiteral("Preference store could not be written to ") + path + QStringLiteral(": ")).size(), 1);
        QCOMPARE(preferences->getString(keys::email), std::optional<QString>(DevServer::demoEmail()));
        QCOMPARE(contentOf(path), before);

        preferences.reset(); // the exit's last write fails the same way
        auto reopened = PreferenceStore::open(path);
        QCOMPARE(reopened->getString(keys::hostCountry), std::optional<QString>(QStringLiteral("Germany")));
        QCOMPARE(QDir(disk.filePath(QStringLiteral("corvanta"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("preferences.json")});
    }
};

int main(int argc, char **argv) {
    // A mount namespace of our own, taken while the process has one thread;
    // mounts made in it stay invisible to the machine and go with the process.
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            g_privateMountsProblem = QStringLiteral("unshare(CLONE_NEWNS): ") + QString::fromLocal8Bit(std::strerror(errno));
        else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            g_privateMountsProblem = QStringLiteral("making mounts private: ") + QString::fromLocal8Bit(std::strerror(errno));
        else
            g_privateMountsProblem.clear();
    }
    QCoreApplication app(argc, argv);
    TestFullDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_full_disk.moc"
