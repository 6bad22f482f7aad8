#include "platform/linux/service_pinger.h"

#include "core/log.h"
#include "platform/linux/tunnel_service_bus.h"

#include <QCoroDBusPendingCall>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPointer>

#include <utility>

namespace corvanta {
namespace {

namespace ts = tunnel_service;

// The service answers a call within a few seconds; the bus may take longer
// to start it first.
constexpr int kPingCallTimeoutMs = 15000;
// How often a request may be left out by the service's pace before it is
// given up (NotSent), and how long to wait before asking again after a
// call that answered nothing.
constexpr int kMaxTries = 8;
constexpr std::chrono::milliseconds kPauseWhenBusy{1000};
// No round trip the service reports is longer than its time-out; a larger
// figure is not one.
constexpr qint64 kLongestRoundTripUs = 10'000'000;

EchoResult outcome(EchoResult::Outcome kind) {
    EchoResult result;
    result.outcome = kind;
    return result;
}

// Ping's answer, checked as a stranger's: one (address, number) for each
// address asked, in their order; nothing when it is anything else.
std::optional<QList<qint64>> readAnswer(const QDBusMessage &reply, const QList<QHostAddress> &asked) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(sx)") || reply.arguments().size() != 1)
        return std::nullopt;
    const QVariant first = reply.arguments().constFirst();
    if (first.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = first.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::ArrayType)
        return std::nullopt;
    QList<qint64> numbers;
    argument.beginArray();
    while (!argument.atEnd()) {
        if (numbers.size() >= asked.size())
            return std::nullopt;
        QString text;
        qint64 number = 0;
        argument.beginStructure();
        argument >> text >> number;
        argument.endStructure();
        if (QHostAddress(text) != asked.at(numbers.size()))
            return std::nullopt;
        numbers << number;
    }
    argument.endArray();
    if (numbers.size() != asked.size())
        return std::nullopt;
    return numbers;
}

} // namespace

ServicePinger::ServicePinger(std::function<QDBusConnection()> bus, QObject *parent) : QObject(parent), openBus_(std::move(bus)) {}

QCoro::Task<EchoResult> ServicePinger::ping(EchoRequest request) {
    QPointer<ServicePinger> self(this);
    if (!request.interfaceName.isEmpty() || request.address.isNull())
        co_return outcome(EchoResult::Outcome::NotSent);
    auto waiting = std::make_shared<Waiting>();
    waiting->request = std::move(request);
    waiting_.append(waiting);
    if (!draining_)
        drain(); // not awaited: answers every request waiting, this one with them
    while (!waiting->result) {
        co_await qCoro(this, &ServicePinger::answered);
        if (!self)
            co_return outcome(EchoResult::Outcome::NotSent);
    }
    co_return *waiting->result;
}

QCoro::Task<> ServicePinger::drain() {
    QPointer<ServicePinger> self(this);
    draining_ = true;
    while (!waiting_.isEmpty()) {
        // The requests still wanted, as many as one call may carry.
        QList<std::shared_ptr<Waiting>> batch;
        QStringList addresses;
        QList<QHostAddress> asked;
        for (qsizetype i = 0; i < waiting_.size() && batch.size() < ts::kMaxPingAddresses;) {
            const std::shared_ptr<Waiting> entry = waiting_.at(i);
            if (entry->request.stillWanted && !entry->request.stillWanted()) {
                entry->result = outcome(EchoResult::Outcome::NotSent);
                waiting_.removeAt(i);
                continue;
            }
            batch << entry;
            addresses << entry->request.address.toString();
            asked << entry->request.address;
            waiting_.removeAt(i);
        }
        if (batch.isEmpty())
            break;

        std::optional<QList<qint64>> numbers;
        if (!bus_)
            bus_ = openBus_();
        if (bus_->isConnected()) {
            QDBusMessage request = QDBusMessage::createMethodCall(ts::kBusName, ts::kObjectPath, ts::kInterface, ts::kPing);
            request.setArguments({addresses});
            ++calls_;
            // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
            QDBusPendingCall pending = bus_->asyncCall(request, kPingCallTimeoutMs);
            const QDBusMessage reply = co_await pending;
            if (!self)
                co_return;
            if (reply.type() == QDBusMessage::ErrorMessage)
                log::debug(QStringLiteral("Latency through the tunnel service: ") + reply.errorName() + QStringLiteral(": ")
                           + reply.errorMessage().left(256));
            else if (!(numbers = readAnswer(reply, asked)))
                log::debug(QStringLiteral("Latency through the tunnel service: an answer that is not one"));
        }
        if (!numbers) {
            // The service is not there, refuses or answers nonsense: nothing
            // waiting can be measured this way now.
            for (const std::shared_ptr<Waiting> &entry : std::as_const(batch))
                entry->result = outcome(EchoResult::Outcome::NotAllowed);
            for (const std::shared_ptr<Waiting> &entry : std::as_const(waiting_))
                entry->result = outcome(EchoResult::Outcome::NotAllowed);
            waiting_.clear();
            Q_EMIT answered();
            break;
        }
        bool anyAnswered = false;
        QList<std::shared_ptr<Waiting>> again;
        for (qsizetype i = 0; i < batch.size(); ++i) {
            const std::shared_ptr<Waiting> &entry = batch.at(i);
            const qint64 number = numbers->at(i);
            if (number == ts::kPingNotProbed) {
                if (++entry->tries < kMaxTries)
                    again << entry;
                else
                    entry->result = outcome(EchoResult::Outcome::NotSent);
                continue;
            }
            anyAnswered = true;
            if (number >= 0 && number <= kLongestRoundTripUs) {
                EchoResult result;
                result.outcome = EchoResult::Outcome::Reply;
                result.roundTrip = std::chrono::microseconds(number);
                entry->result = result;
            } else {
                entry->result = outcome(EchoResult::Outcome::NoReply);
            }
        }
        // Those left out go first in the next call.
        waiting_ = again + waiting_;
        Q_EMIT answered();
        if (!anyAnswered && !waiting_.isEmpty()) {
            co_await QCoro::sleepFor(kPauseWhenBusy);
            if (!self)
                co_return;
        }
    }
    draining_ = false;
}

FallbackPinger::FallbackPinger(std::shared_ptr<Pinger> first, std::shared_ptr<Pinger> second, QObject *parent)
    : QObject(parent), first_(std::move(first)), second_(std::move(second)) {}

QCoro::Task<EchoResult> FallbackPinger::ping(EchoRequest request) {
    QPointer<FallbackPinger> self(this);
    const bool bound = !request.interfaceName.isEmpty();
    if (bound || !firstNotAllowed_) {
        QCoro::Task<EchoResult> sending = first_->ping(request);
        const EchoResult result = co_await std::move(sending);
        if (!self || bound || result.outcome != EchoResult::Outcome::NotAllowed)
            co_return result;
        if (!std::exchange(firstNotAllowed_, true))
            log::debug(QStringLiteral("Latency: no ping sockets for this user; the tunnel service sends the echo requests"));
    }
    QCoro::Task<EchoResult> sending = second_->ping(std::move(request));
    co_return co_await std::move(sending);
}

} // namespace corvanta
