/*
 * Checks how adapter names and byte counts are fetched through PowerShell on Windows, and how its
 * output is read. A StandIn takes the place of powershell: it returns the output, error text and
 * exit code set beforehand and records the arguments it was called with. WindowsAdapterStats
 * starts it through the shared runner, and settle waits for the result, which carries either a
 * value or an error text. The answer therefore has to be set before the call that uses it.
 */
#include "platform/process_runner.h"
#include "platform/windows/windows_adapter_stats.h"
#include "support/settle.h"
#include "support/standin.h"

#include <QtTest>

using namespace corvanta;
using corvanta::test::settle;
using corvanta::test::StandIn;

namespace {

// The scripts exactly as PowerShell must receive them.
const QString kDetectionScript =
    "      Get-NetAdapter | Where-Object { $_.Name -like \"*wg_*.tmp*\" } | Select-Object -ExpandProperty Name\n      ";

// quotedName must already carry its quotes. The script prints both counts on one line, received
// before sent, which is the order the statistics rows rely on.
QString statisticsScript(const QString &quotedName) {
    return "      $stats = Get-NetAdapterStatistics -Name " + quotedName
           + ";\n      Write-Output \"$([int64]$stats.ReceivedBytes) $($stats.SentBytes)\"\n      ";
}

} // namespace

class TestWindowsAdapterStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detectionRunsTheScript();
    void statisticsRunTheScript_data();
    void statisticsRunTheScript();
    void detection_data();
    void detection();
    void statistics_data();
    void statistics();

private:
    // Shared by the tests, while each test makes its own StandIn, so the recorded calls of one row
    // never mix with those of another.
    QtProcessRunner runner_;
};

void TestWindowsAdapterStats::detectionRunsTheScript() {
    StandIn standIn;
    standIn.answer("powershell", {"wg_a.tmp\r\n", "", 0});
    WindowsAdapterStats stats(runner_);
    auto name = settle(stats.detectInterface());
    QVERIFY(name.done);
    QCOMPARE(standIn.calls("powershell"), (QList<QStringList>{{"-Command", kDetectionScript}}));
    // PowerShell is started directly. With cmd in between, the quotes and percent signs of a
    // script would be read a second time.
    QCOMPARE(standIn.calls("cmd").size(), 0);
}

// Inside PowerShell's single quotes only the quote itself is special, and it is written twice. A
// name that ends in a quote therefore ends in three: two for the character and one that closes the
// string.
void TestWindowsAdapterStats::statisticsRunTheScript_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quotedName");
    QTest::newRow("plain") << "wg_test.tmp" << "'wg_test.tmp'";
    QTest::newRow("blanks") << "wg_1 a.tmp 2" << "'wg_1 a.tmp 2'";
    // Nothing in the name may end the string or be expanded.
    QTest::newRow("single quote") << "wg_'; Remove-Item C:\\x; '" << "'wg_''; Remove-Item C:\\x; '''";
    // Double quotes, $( ), variables and backticks stay as they are, since PowerShell expands
    // nothing between single quotes.
    QTest::newRow("double quote and subexpression") << "wg_\"$(Stop-Computer)\"" << "'wg_\"$(Stop-Computer)\"'";
    QTest::newRow("variable and backtick") << "wg_$env:USERNAME`n" << "'wg_$env:USERNAME`n'";
    // PowerShell also takes the curly quotes U+2018 and U+2019 as single quotes, so they too must
    // be doubled; doubling the ASCII quote alone would let this name end the string.
    QTest::newRow("typographic quotes") << "wg_\u2019;\u2018x" << "'wg_\u2019\u2019;\u2018\u2018x'";
}

void TestWindowsAdapterStats::statisticsRunTheScript() {
    QFETCH(QString, name);
    QFETCH(QString, quotedName);
    StandIn standIn;
    // Any two numbers would do; they only let the call succeed so that its arguments can be
    // compared.
    standIn.answer("powershell", {"1 2", "", 0});
    WindowsAdapterStats stats(runner_);
    auto totals = settle(stats.readTotals(name));
    QVERIFY(totals.value);
    QCOMPARE(standIn.calls("powershell"), (QList<QStringList>{{"-Command", statisticsScript(quotedName)}}));
}

void TestWindowsAdapterStats::detection_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errorOutput");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("one adapter") << "wg_a.tmp\r\n" << "" << 0 << "wg_a.tmp" << "";
    // Blanks around the line are cut, but the one inside the name stays: "  wg_a.tmp 1  " gives
    // "wg_a.tmp 1".
    QTest::newRow("two adapters: the first") << "  wg_a.tmp 1  \r\nwg_b.tmp\r\n" << "" << 0 << "wg_a.tmp 1" << "";
    QTest::newRow("leading blank lines") << "\r\n\r\nwg_c.tmp\r\n" << "" << 0 << "wg_c.tmp" << "";
    // PowerShell succeeds with no output when no adapter matches, so an empty result has to become
    // an error here.
    QTest::newRow("nothing") << "" << "" << 0 << "" << "No matching WireGuard interface found";
    QTest::newRow("white space only") << " \r\n\t\n" << "" << 0 << "" << "No matching WireGuard interface found";
    // The exit code outranks the output: a usable name was printed, yet the call fails. The error
    // text is passed on with its line end.
    QTest::newRow("failed") << "wg_a.tmp\r\n" << "Get-NetAdapter : Access denied\r\n" << 1 << ""
                            << "PowerShell failed: Get-NetAdapter : Access denied\r\n";
}

void TestWindowsAdapterStats::detection() {
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    QFETCH(int, exitCode);
    QFETCH(QString, name);
    QFETCH(QString, error);
    StandIn standIn;
    standIn.answer("powershell", {output, errorOutput, exitCode});
    WindowsAdapterStats stats(runner_);
    auto detected = settle(stats.detectInterface());
    QVERIFY(detected.done);
    // An empty "error" column marks a row that must succeed.
    if (error.isEmpty()) {
        QCOMPARE(detected.error, std::nullopt);
        QCOMPARE(*detected.value, name);
    } else {
        QCOMPARE(detected.error, std::optional<QString>(error));
        QVERIFY(detected.statsError);
    }
}

void TestWindowsAdapterStats::statistics_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errorOutput");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<qint64>("rx");
    QTest::addColumn<qint64>("tx");
    QTest::addColumn<QString>("error");
    QTest::newRow("two counts") << "1234 5678\r\n" << "" << 0 << qint64(1234) << qint64(5678) << "";
    QTest::newRow("any white space") << "\r\n 1234\t \t5678 \r\n" << "" << 0 << qint64(1234) << qint64(5678) << "";
    // Pieces after the second are ignored, whereas fewer than two are an error.
    QTest::newRow("more pieces") << "1 2 3" << "" << 0 << qint64(1) << qint64(2) << "";
    // 3000000000 is above 2^31 - 1 (2147483647) and 5000000000000 above 2^32 (4294967296), so a
    // 32-bit step anywhere on the way would change the counts.
    QTest::newRow("past 2^31 and 2^32") << "3000000000 5000000000000" << "" << 0 << qint64(3'000'000'000)
                                        << qint64(5'000'000'000'000) << "";
    // A piece that is not a whole number counts as 0 without an error, and the other count is
    // kept.
    QTest::newRow("received not a number") << "abc 5678" << "" << 0 << qint64(0) << qint64(5678) << "";
    QTest::newRow("sent not a number") << "1234 1.5" << "" << 0 << qint64(1234) << qint64(0) << "";
    // The largest signed 64-bit value is 9223372036854775807; a count beyond it becomes 0 and is
    // not clamped.
    QTest::newRow("past 64 bits") << "99999999999999999999 7" << "" << 0 << qint64(0) << qint64(7) << "";
    // The message quotes the output without its outer white space, so "  1234 \r\n" shows as
    // "1234".
    QTest::newRow("one number") << "  1234 \r\n" << "" << 0 << qint64(0) << qint64(0)
                                << "Unexpected PowerShell output: \"1234\"";
    QTest::newRow("nothing") << "\r\n" << "" << 0 << qint64(0) << qint64(0) << "Unexpected PowerShell output: \"\"";
    QTest::newRow("failed") << "" << "Get-NetAdapterStatistics : No MSFT_NetAdapter objects found" << 1 << qint64(0)
                            << qint64(0) << "PowerShell failed: Get-NetAdapterStatistics : No MSFT_NetAdapter objects found";
}

void TestWindowsAdapterStats::statistics() {
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    QFETCH(int, exitCode);
    QFETCH(qint64, rx);
    QFETCH(qint64, tx);
    QFETCH(QString, error);
    StandIn standIn;
    standIn.answer("powershell", {output, errorOutput, exitCode});
    WindowsAdapterStats stats(runner_);
    auto totals = settle(stats.readTotals("wg_a.tmp"));
    QVERIFY(totals.done);
    if (error.isEmpty()) {
        QCOMPARE(totals.error, std::nullopt);
        // Different values for the two directions in the rows reveal a swap of rx and tx.
        QCOMPARE(totals.value->rx, rx);
        QCOMPARE(totals.value->tx, tx);
    } else {
        QCOMPARE(totals.error, std::optional<QString>(error));
        QVERIFY(totals.statsError);
    }
}

QTEST_GUILESS_MAIN(TestWindowsAdapterStats)
#include "test_windows_adapter_stats.moc"
