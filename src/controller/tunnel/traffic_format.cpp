#include "controller/tunnel/traffic_format.h"

#include "platform/adapter_stats.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace corvanta {
namespace {

//: Units of byte counts, after the number ("1.20 KB"): bytes, then 1024 bytes, 1024² bytes ...
constexpr std::array<const char *, 5> kUnits{QT_TRANSLATE_NOOP("TrafficFormat", "B"), QT_TRANSLATE_NOOP("TrafficFormat", "KB"),
                                             QT_TRANSLATE_NOOP("TrafficFormat", "MB"), QT_TRANSLATE_NOOP("TrafficFormat", "GB"),
                                             QT_TRANSLATE_NOOP("TrafficFormat", "TB")};

// The hundredths of `value` (finite, not negative), rounded half up from the
// exact binary value of the double: 1.125 -> 113, where printf's "%.2f" would
// round to even and give 1.12.
qint64 roundedHundredths(double value) {
    if (value <= 0.0)
        return 0;
    // value == mantissa * 2^exponent exactly, with a 53-bit integer mantissa.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<qint64>(std::ldexp(fraction, 53));
    exponent -= 53;
    const __int128 scaled = static_cast<__int128>(mantissa) * 100;
    if (exponent >= 0)
        return static_cast<qint64>(scaled << exponent);
    const int shift = -exponent;
    if (shift >= 120)
        return 0; // far below half a hundredth
    const __int128 divisor = static_cast<__int128>(1) << shift;
    return static_cast<qint64>((scaled + divisor / 2) / divisor);
}

// 1024^exponent for exponent 0 to 6 (1024^6 = 2^60 still fits).
qint64 powerOf1024(int exponent) {
    return qint64(1) << (10 * exponent);
}

// The locale of the moment (QLocale::setDefault), without group separators.
QLocale numberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString twoDigits(const QLocale &locale, qint64 number) {
    const QString digits = locale.toString(number);
    return number < 10 ? locale.zeroDigit() + digits : digits;
}

} // namespace

QString formatBytes(qint64 count) {
    if (count <= 0)
        return numberLocale().toString(0) + QLatin1Char(' ') + QCoreApplication::translate("TrafficFormat", kUnits[0]);
    auto index = static_cast<int>(std::floor(std::log(double(count)) / std::log(1024.0)));
    // Just below a power of 1024 the logarithm can round up to it (1024^5 - 1
    // gives exactly 5.0): the integer bounds settle the unit.
    index = std::clamp(index, 0, 6);
    while (index > 0 && count < powerOf1024(index))
        --index;
    while (index < 6 && count / 1024 >= powerOf1024(index))
        ++index;
    if (index >= int(kUnits.size()))
        throw StatsError(QStringLiteral("Byte count too large: %1").arg(count));
    const qint64 power = powerOf1024(index);
    const double quotient = double(count) / double(power);
    const qint64 hundredths = roundedHundredths(quotient);
    const QLocale locale = numberLocale();
    return locale.toString(hundredths / 100) + locale.decimalPoint() + twoDigits(locale, hundredths % 100) + QLatin1Char(' ')
           + QCoreApplication::translate("TrafficFormat", kUnits[size_t(index)]);
}

QString formatDuration(std::chrono::milliseconds duration) {
    const qint64 totalSeconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(duration).count());
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 - 60 * hours;
    const qint64 seconds = totalSeconds - 60 * (totalSeconds / 60);
    const QLocale locale = numberLocale();
    return twoDigits(locale, hours) + QLatin1Char(':') + twoDigits(locale, minutes) + QLatin1Char(':') + twoDigits(locale, seconds);
}

} // namespace corvanta
