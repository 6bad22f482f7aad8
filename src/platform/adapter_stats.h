#pragma once

#include "core/errors.h"

#include <QCoroTask>
#include <QString>

namespace corvanta {

struct TrafficTotals {
    qint64 rx = 0; // bytes received
    qint64 tx = 0; // bytes sent
};

// A failure this facility reports itself; logged as "Exception: " + message.
class StatsError : public Error {
public:
    using Error::Error;
};

// Finds the tunnel's network adapter and reads its running byte totals.
// Both raise StatsError with the messages of the statistics read, or
// ProcessStartError when a helper process cannot be run.
class AdapterStats {
public:
    virtual ~AdapterStats() = default;
    virtual QCoro::Task<QString> detectInterface() = 0;
    virtual QCoro::Task<TrafficTotals> readTotals(QString interfaceName) = 0;
};

} // namespace corvanta
