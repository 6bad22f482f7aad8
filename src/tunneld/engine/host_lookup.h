#pragma once

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace corvanta {

// How long a name may take to resolve before it is given up.
constexpr std::chrono::milliseconds kHostLookupLimit{3000};

// Of the addresses a name resolved to, the one to take; none when none may
// be taken.
using AddressChoice = std::function<std::optional<QHostAddress>(const QList<QHostAddress> &)>;

// The addresses of `host`: itself at once when it is an address, else what
// the system's resolver answers within `limit` (none when it fails or takes
// longer). The event loop runs meanwhile. When the awaiting coroutine is
// destroyed before the answer, the answer touches nothing.
QCoro::Task<QList<QHostAddress>> lookUpAddresses(QString host, std::chrono::milliseconds limit = kHostLookupLimit);

// The one address of `host` that `choose` takes from lookUpAddresses; with
// no choice, the first.
QCoro::Task<std::optional<QHostAddress>> lookUpHost(QString host, AddressChoice choose = {},
                                                    std::chrono::milliseconds limit = kHostLookupLimit);

} // namespace corvanta
