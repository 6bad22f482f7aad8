#pragma once

#include "platform/pinger.h"

#include <QDBusConnection>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace corvanta {

// Echo requests that the tunnel service sends for the client (its Ping
// method), where the system allows the client no ping sockets. Requests
// asked for meanwhile go together in one call, one call at a time; those
// the service's pace left out go again in the next. The service sends
// from none of the tunnel's interfaces and only while no tunnel is up, so
// a request bound to an interface is never sent this way (NotSent). When
// the service cannot be reached or refuses, the answer is NotAllowed.
class ServicePinger final : public QObject, public Pinger {
    Q_OBJECT
public:
    // `bus` gives the system bus when first needed, so that nothing waits
    // for it before then.
    explicit ServicePinger(std::function<QDBusConnection()> bus, QObject *parent = nullptr);

    QCoro::Task<EchoResult> ping(EchoRequest request) override;

    // Calls made to the service since this object was made.
    int callCount() const { return calls_; }

Q_SIGNALS:
    void answered();

private:
    struct Waiting {
        EchoRequest request;
        std::optional<EchoResult> result;
        int tries = 0;
    };

    // Calls the service until every request waiting has its answer.
    QCoro::Task<> drain();

    std::function<QDBusConnection()> openBus_;
    std::optional<QDBusConnection> bus_;
    QList<std::shared_ptr<Waiting>> waiting_;
    bool draining_ = false;
    int calls_ = 0;
};

// Echo requests through `first`, and those it may not send (NotAllowed),
// and all unbound ones after that, through `second`; a request bound to an
// interface only ever goes through `first`.
class FallbackPinger final : public QObject, public Pinger {
    Q_OBJECT
public:
    FallbackPinger(std::shared_ptr<Pinger> first, std::shared_ptr<Pinger> second, QObject *parent = nullptr);

    QCoro::Task<EchoResult> ping(EchoRequest request) override;

private:
    std::shared_ptr<Pinger> first_;
    std::shared_ptr<Pinger> second_;
    bool firstNotAllowed_ = false;
};

} // namespace corvanta
