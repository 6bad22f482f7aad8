#pragma once

#include <QCoroTask>
#include <QUrl>

namespace corvanta {

// The system's default handler for web addresses.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the handler reports that it opened the address.
    virtual QCoro::Task<bool> open(QUrl url) = 0;
};

} // namespace corvanta
