// The group of apps that bypass the VPN, where it needs no root: where
// cgroup2 is mounted, read from mountinfo's text, and what a caller is told
// where no cgroup v2 can hold the group.
#include "tunneld/engine/bypass_group.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace corvanta;

class TestBypassGroup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cgroup2Mount_data() {
        QTest::addColumn<QByteArray>("mountinfo");
        QTest::addColumn<QString>("mount");
        QTest::newRow("pure v2") << QByteArray("25 30 0:22 / /sys rw,nosuid - sysfs sysfs rw\n"
                                               "26 25 0:23 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 rw\n")
                                 << QStringLiteral("/sys/fs/cgroup");
        QTest::newRow("hybrid") << QByteArray("36 27 0:32 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
                                              "45 36 0:41 / /sys/fs/cgroup/systemd rw,relatime - cgroup cgroup rw,name=systemd\n"
                                              "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n")
                                << QStringLiteral("/sys/fs/cgroup/unified");
        QTest::newRow("a blank in the mount point") << QByteArray("46 36 0:42 / /mnt/cgroup\\040two rw - cgroup2 none rw\n")
                                                    << QStringLiteral("/mnt/cgroup two");
        // A bind mount of a folder inside the hierarchy is not its root.
        QTest::newRow("only a part of the hierarchy") << QByteArray("46 36 0:42 /user.slice /mnt/part rw - cgroup2 none rw\n") << QString();
        QTest::newRow("v1 alone") << QByteArray("37 36 0:33 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n") << QString();
        QTest::newRow("a file system named so") << QByteArray("50 20 0:50 / /srv/cgroup2 rw - tmpfs cgroup2 rw\n") << QString();
    }
    void cgroup2Mount() {
        QFETCH(QByteArray, mountinfo);
        QFETCH(QString, mount);
        QCOMPARE(BypassGroup::cgroup2Mount(mountinfo).value_or(QString()), mount);
    }

    // Where the group cannot be made, nothing is moved and the caller is
    // told why, in the service's words.
    void withoutCgroup2NothingIsMoved() {
        BypassGroup group(QStringLiteral("/tmp/not-a-cgroup"), 51820);
        QVERIFY(!group.open());
        QVERIFY(!group.isOpen());
        QCOMPARE(group.unavailableReason(), QStringLiteral("Apps cannot bypass the VPN here: this system has no cgroup v2"));
        const int self = int(::syscall(SYS_pidfd_open, ::getpid(), 0));
        QVERIFY(self >= 0);
        QVERIFY(BypassGroup::isProcessDescriptor(self));
        QCOMPARE(group.exclude(self, ::getuid()), QStringLiteral("Apps cannot bypass the VPN here: this system has no cgroup v2"));
        ::close(self);
        QVERIFY(group.processes(std::nullopt).isEmpty());
    }

    // Only a process descriptor names a process.
    void onlyProcessDescriptorsNameProcesses() {
        const int file = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        QVERIFY(file >= 0);
        QVERIFY(!BypassGroup::isProcessDescriptor(file));
        ::close(file);
        QVERIFY(!BypassGroup::isProcessDescriptor(-1));
    }
};

QTEST_GUILESS_MAIN(TestBypassGroup)
#include "test_bypass_group.moc"
