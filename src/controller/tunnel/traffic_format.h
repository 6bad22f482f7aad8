#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>

namespace corvanta {

// "0 B" for 0 or less; otherwise the count in the largest unit of 1024 that
// fits ("B", "KB", "MB", "GB", "TB"), with two decimals: 1152 -> "1.13 KB".
// A value exactly halfway between two hundredths rounds up. Raises StatsError
// for 1024^5 bytes or more, which have no unit. The digits and the decimal
// separator are the default locale's ("1,13 KB" in German), the unit in the
// language of the moment; English keeps "1.13 KB".
QString formatBytes(qint64 count);

// Hours, minutes and seconds, each at least two digits: "01:01:01". Hours do
// not wrap: 100 hours -> "100:00:00". A negative duration reads as zero.
// The digits are the default locale's ("٠١:٠١:٠١" in Arabic).
QString formatDuration(std::chrono::milliseconds duration);

} // namespace corvanta
