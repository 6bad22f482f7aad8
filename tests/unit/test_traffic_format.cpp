/*
 * Checks how byte counts and durations become display text, including in locales with other digits
 * and decimal separators. Rows from each _data slot are fetched by column name in the test slot of
 * the same name, which compares the formatter's result with the expected text or error. The
 * default QLocale is process-wide state shared by the tests, so it is set back after each row.
 */
#include "controller/tunnel/traffic_format.h"
#include "platform/adapter_stats.h"

#include <QtTest>

using namespace corvanta;
using namespace std::chrono_literals;

class TestTrafficFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatBytes_data();
    void formatBytes();
    void formatBytesHasNoUnitPastTerabytes_data();
    void formatBytesHasNoUnitPastTerabytes();
    void formatDuration_data();
    void formatDuration();
    void formatsForTheLocale_data();
    void formatsForTheLocale();
    // QtTest runs this after every data row, also after a failed one, so a locale set by
    // formatsForTheLocale does not reach later rows.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

void TestTrafficFormat::formatBytes_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    // 64-bit, so that products such as 1024^4 below do not overflow int.
    const qint64 kib = 1024;
    // Zero and negative counts give a bare "0 B", without the two decimals that start at one byte.
    QTest::newRow("negative") << qint64(-5) << "0 B";
    QTest::newRow("zero") << qint64(0) << "0 B";
    QTest::newRow("one") << qint64(1) << "1.00 B";
    QTest::newRow("1023") << qint64(1023) << "1023.00 B";
    QTest::newRow("1024") << kib << "1.00 KB";
    QTest::newRow("1152, halfway rounds up") << qint64(1152) << "1.13 KB";
    QTest::newRow("1536") << qint64(1536) << "1.50 KB";
    QTest::newRow("1234") << qint64(1234) << "1.21 KB";
    QTest::newRow("5678") << qint64(5678) << "5.54 KB";
    // The unit is chosen before rounding: 1048575 / 1024 = 1023.999, which stays in KB and rounds
    // to 1024.00 instead of moving on to 1.00 MB.
    QTest::newRow("1 MiB - 1") << kib * kib - 1 << "1024.00 KB";
    QTest::newRow("1 MiB") << kib * kib << "1.00 MB";
    QTest::newRow("1 GiB") << kib * kib * kib << "1.00 GB";
    QTest::newRow("3 GiB, past 32 bits") << 3 * kib * kib * kib << "3.00 GB";
    QTest::newRow("1 TiB") << kib * kib * kib * kib << "1.00 TB";
    QTest::newRow("1 PiB - 1") << kib * kib * kib * kib * kib - 1 << "1024.00 TB";
    // Exact halves round up, also where rounding to even would go down.
    QTest::newRow("1664, halfway rounds up") << qint64(1664) << "1.63 KB";
    QTest::newRow("1.125 MiB") << kib * kib + kib * 128 << "1.13 MB";
}

void TestTrafficFormat::formatBytes() {
    QFETCH(qint64, count);
    QFETCH(QString, text);
    // Qualified because the plain name would find this class's own slot, which takes no arguments.
    QCOMPARE(corvanta::formatBytes(count), text);
}

void TestTrafficFormat::formatBytesHasNoUnitPastTerabytes_data() {
    QTest::addColumn<qint64>("count");
    // 2^50 is one more than the largest count formatted above. The cast comes before the shift, as
    // an int cannot hold the result.
    const qint64 pib = qint64(1) << 50;
    QTest::newRow("1 PiB") << pib;
    QTest::newRow("largest count") << std::numeric_limits<qint64>::max();
}

void TestTrafficFormat::formatBytesHasNoUnitPastTerabytes() {
    QFETCH(qint64, count);
    try {
        corvanta::formatBytes(count);
        // Reached when nothing was thrown; QFAIL records the failure, so a missing error cannot
        // pass unnoticed.
        QFAIL("no error raised");
    } catch (const StatsError &e) {
        QCOMPARE(e.message(), QStringLiteral("Byte count too large: %1").arg(count));
    }
}

void TestTrafficFormat::formatDuration_data() {
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    // Part seconds are cut off, not rounded: 999 ms is still zero seconds.
    QTest::newRow("under a second") << qint64(999) << "00:00:00";
    QTest::newRow("59 s") << qint64(59'000) << "00:00:59";
    QTest::newRow("60 s") << qint64(60'000) << "00:01:00";
    QTest::newRow("3661 s") << qint64(3'661'000) << "01:01:01";
    QTest::newRow("a day does not wrap") << qint64(24 * 3'600'000) << "24:00:00";
    QTest::newRow("100 h") << qint64(100) * 3'600'000 << "100:00:00";
    QTest::newRow("negative reads as zero") << qint64(-5'000) << "00:00:00";
}

void TestTrafficFormat::formatDuration() {
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(corvanta::formatDuration(std::chrono::milliseconds(milliseconds)), text);
}

// The default locale's digits and decimal separator, never a group
// separator; English exactly as above.
void TestTrafficFormat::formatsForTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("bytesText");
    QTest::addColumn<QString>("clockText");
    QTest::newRow("English") << "en_US" << qint64(1152) << "1.13 KB" << "01:01:01";
    QTest::newRow("German") << "de_DE" << qint64(1152) << "1,13 KB" << "01:01:01";
    // With grouping, German would write 1.024,00 here.
    QTest::newRow("German, no group separator") << "de_DE" << qint64(1024 * 1024 - 1) << "1024,00 KB" << "01:01:01";
    QTest::newRow("French") << "fr_FR" << qint64(0) << "0 B" << "01:01:01";
    // Digits and decimal separator change, while the unit and the clock's colons stay as in
    // English.
    QTest::newRow("Arabic digits") << "ar_EG" << qint64(1536) << QStringLiteral("\u0661\u066b\u0665\u0660 KB")
                                   << QStringLiteral("\u0660\u0661:\u0660\u0661:\u0660\u0661");
}

void TestTrafficFormat::formatsForTheLocale() {
    QFETCH(QString, locale);
    QFETCH(qint64, bytes);
    QFETCH(QString, bytesText);
    QFETCH(QString, clockText);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(corvanta::formatBytes(bytes), bytesText);
    QCOMPARE(corvanta::formatDuration(3'661'000ms), clockText);
}

QTEST_GUILESS_MAIN(TestTrafficFormat)
#include "test_traffic_format.moc"
