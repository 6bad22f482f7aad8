/*
 * Checks how LinuxAdapterStats finds its interface and reads its byte counters, mostly against a
 * throwaway folder laid out like /sys/class/net. Those tests fill a FakeSysfs, pass its path as
 * the root, run the asynchronous call through settle and look at the value, the error text or the
 * statsError flag of the outcome. Names that could lead out of the root have a table of their own,
 * and the last test reads the machine's real loopback interface.
 */
#include "platform/linux/linux_adapter_stats.h"
#include "support/settle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using corvanta::test::settle;

namespace {

// A sysfs-like tree: <root>/<name>/statistics/{rx,tx}_bytes.
struct FakeSysfs {
    // The folder is deleted with this object, so a FakeSysfs has to outlive the reads made through
    // its path.
    QTemporaryDir root;

    void addInterface(const QString &name, const QByteArray &rx, const QByteArray &tx) {
        QDir(root.path()).mkpath(name + "/statistics");
        write(name + "/statistics/rx_bytes", rx);
        write(name + "/statistics/tx_bytes", tx);
    }
    // Creates no folders, so the caller makes them first. The file is closed on return, which
    // flushes the text before a reader opens it. A failed QVERIFY leaves only this helper: the
    // test is marked failed but runs on.
    void write(const QString &relative, const QByteArray &text) {
        QFile file(QDir(root.path()).filePath(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

} // namespace

class TestLinuxAdapterStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detectsItsOwnInterface();
    void missingInterfaceIsNotFound();
    void readsTheCounters_data();
    void readsTheCounters();
    void rejectsNamesThatAreNotPlain_data();
    void rejectsNamesThatAreNotPlain();
    void readsTheRealLoopback();
};

void TestLinuxAdapterStats::detectsItsOwnInterface() {
    FakeSysfs sysfs;
    sysfs.addInterface("wg-corvanta", "1\n", "2\n");
    // With a second interface present, the answer has to come from the configured name and not
    // from whichever entry is listed first.
    sysfs.addInterface("wg_other.tmp", "1\n", "2\n");
    LinuxAdapterStats stats("wg-corvanta", sysfs.root.path());
    auto name = settle(stats.detectInterface());
    QCOMPARE(name.error, std::nullopt);
    QCOMPARE(*name.value, QString("wg-corvanta"));
    auto again = settle(stats.detectInterface());
    QCOMPARE(again.error, std::nullopt);
    QCOMPARE(*again.value, QString("wg-corvanta"));
}

void TestLinuxAdapterStats::missingInterfaceIsNotFound() {
    FakeSysfs sysfs;
    sysfs.addInterface("eth0", "1\n", "2\n");
    LinuxAdapterStats stats("wg-corvanta", sysfs.root.path());
    auto name = settle(stats.detectInterface());
    QCOMPARE(name.error, std::optional<QString>("No matching WireGuard interface found"));
    QVERIFY(name.statsError);
}

void TestLinuxAdapterStats::readsTheCounters_data() {
    QTest::addColumn<QByteArray>("rx");
    QTest::addColumn<QByteArray>("tx");
    QTest::addColumn<qint64>("expectedRx");
    QTest::addColumn<qint64>("expectedTx");
    QTest::addColumn<bool>("fails");
    QTest::newRow("counts") << QByteArray("1234\n") << QByteArray("5678\n") << qint64(1234) << qint64(5678) << false;
    // 5,000,000,000 is above 2^32 - 1 = 4,294,967,295, so a 32-bit counter could not hold it.
    QTest::newRow("past 32 bits") << QByteArray("5000000000\n") << QByteArray("0\n") << qint64(5'000'000'000)
                                  << qint64(0) << false;
    QTest::newRow("garbage") << QByteArray("x\n") << QByteArray("1\n") << qint64(0) << qint64(0) << true;
    // Only rx is readable here: one bad counter fails the whole read instead of giving half a
    // result.
    QTest::newRow("empty") << QByteArray("1\n") << QByteArray() << qint64(0) << qint64(0) << true;
}

void TestLinuxAdapterStats::readsTheCounters() {
    QFETCH(QByteArray, rx);
    QFETCH(QByteArray, tx);
    QFETCH(qint64, expectedRx);
    QFETCH(qint64, expectedTx);
    QFETCH(bool, fails);
    FakeSysfs sysfs;
    sysfs.addInterface("wg-corvanta", rx, tx);
    LinuxAdapterStats stats("wg-corvanta", sysfs.root.path());
    auto totals = settle(stats.readTotals("wg-corvanta"));
    QVERIFY(totals.done);
    if (fails) {
        QVERIFY(totals.statsError);
        QVERIFY2(totals.error->startsWith("Interface statistics unavailable: "), qPrintable(*totals.error));
    } else {
        QCOMPARE(totals.error, std::nullopt);
        QCOMPARE(totals.value->rx, expectedRx);
        QCOMPARE(totals.value->tx, expectedTx);
    }
}

void TestLinuxAdapterStats::rejectsNamesThatAreNotPlain_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("parent") << "..";
    QTest::newRow("current") << ".";
    QTest::newRow("path") << "../outside";
    QTest::newRow("slash") << "wg/x";
    // Linux interface names hold at most 15 characters plus a closing null byte, so 16 is the
    // first length that must be refused.
    QTest::newRow("16 characters") << "wg-0123456789abc";
    QTest::newRow("white space") << "wg x";
}

void TestLinuxAdapterStats::rejectsNamesThatAreNotPlain() {
    QFETCH(QString, name);
    // Counters exist where the name, taken as a path below the root, leads.
    FakeSysfs sysfs;
    // The net folder has to exist even for the name "..", whose counters land beside it:
    // net/../statistics cleans to statistics. Since the counter files are really there, a refusal
    // cannot be put down to a missing file.
    QDir(sysfs.root.path()).mkpath("net");
    const QString statistics = QDir::cleanPath("net/" + name + "/statistics");
    QDir(sysfs.root.path()).mkpath(statistics);
    sysfs.write(statistics + "/rx_bytes", "1\n");
    sysfs.write(statistics + "/tx_bytes", "1\n");
    LinuxAdapterStats detector(name, sysfs.root.path() + "/net");
    auto detected = settle(detector.detectInterface());
    QCOMPARE(detected.value, std::nullopt);
    // This object has a valid name of its own, so readTotals has to check the name it is passed.
    LinuxAdapterStats reader("wg-corvanta", sysfs.root.path() + "/net");
    auto totals = settle(reader.readTotals(name));
    QCOMPARE(totals.value, std::nullopt);
    QVERIFY(totals.statsError);
    QVERIFY(!LinuxAdapterStats::isValidInterfaceName(name));
}

void TestLinuxAdapterStats::readsTheRealLoopback() {
    if (!QFileInfo::exists("/sys/class/net/lo/statistics/rx_bytes"))
        QSKIP("no sysfs here");
    LinuxAdapterStats stats("lo");
    auto name = settle(stats.detectInterface());
    QCOMPARE(*name.value, QString("lo"));
    auto totals = settle(stats.readTotals("lo"));
    QCOMPARE(totals.error, std::nullopt);
    // Real counters change all the time, so only the sign can be checked.
    QVERIFY(totals.value->rx >= 0);
}

QTEST_GUILESS_MAIN(TestLinuxAdapterStats)
#include "test_linux_adapter_stats.moc"
