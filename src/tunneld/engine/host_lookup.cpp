/*
 * Makes the resolver's callback awaitable and puts a time limit on it. lookUpAddresses() lets the
 * callback and a timer race to settle one shared promise, and lookUpHost() reduces the list to one
 * address. A failed lookup and a time-out look the same to the caller: an empty list, with nothing
 * thrown.
 */
#include "tunneld/engine/host_lookup.h"

#include <QCoroFuture>
#include <QFuture>
#include <QHostInfo>
#include <QPromise>
#include <QTimer>

#include <memory>
#include <utility>

namespace corvanta {

QCoro::Task<QList<QHostAddress>> lookUpAddresses(QString host, std::chrono::milliseconds limit) {
    if (QHostAddress address; address.setAddress(host))
        co_return QList<QHostAddress>{address};
    // The answer or the time limit settles the promise, whichever comes
    // first; both are bound to `context`, which lives in this coroutine's
    // frame: destroying the frame cancels both.
    auto promise = std::make_shared<QPromise<QList<QHostAddress>>>();
    auto settled = std::make_shared<bool>(false);
    QFuture<QList<QHostAddress>> answer = promise->future();
    promise->start();
    auto settle = [promise, settled](const QList<QHostAddress> &addresses) {
        // The first call finds false and goes on; a later one finds true and leaves the finished
        // promise alone.
        if (std::exchange(*settled, true))
            return;
        promise->addResult(addresses);
        promise->finish();
    };
    const auto context = std::make_unique<QObject>();
    const int id = QHostInfo::lookupHost(host, context.get(), [settle](const QHostInfo &info) {
        settle(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>{});
    });
    // Set up after the lookup because it needs the id to abort it.
    QTimer::singleShot(limit, context.get(), [settle, id] {
        QHostInfo::abortHostLookup(id);
        settle({});
    });
    co_return co_await answer;
}

QCoro::Task<std::optional<QHostAddress>> lookUpHost(QString host, AddressChoice choose, std::chrono::milliseconds limit) {
    const QList<QHostAddress> addresses = co_await lookUpAddresses(std::move(host), limit);
    // `choose` is also called with an empty list, so it must cope with one.
    if (choose)
        co_return choose(addresses);
    if (addresses.isEmpty())
        co_return std::nullopt;
    co_return addresses.first();
}

} // namespace corvanta
