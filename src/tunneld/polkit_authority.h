#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

namespace corvanta {

class ServiceBus;

// Asks the system's polkit authority whether a caller on the bus may do an
// action. The caller is named by its unique bus name (a "system-bus-name"
// subject), which the authority resolves to the user and session itself;
// a process id could be reused by another process meanwhile.
class PolkitAuthority {
public:
    struct Decision {
        bool allowed = false;
        // Why not, for the caller and the log.
        QString reason;
    };

    static inline const QString kRefusedMessage = QStringLiteral("polkit did not authorise this request");
    static inline const QString kCancelledMessage = QStringLiteral("the authentication was cancelled");
    static inline const QString kUnavailableMessage = QStringLiteral("the polkit authority cannot be asked");

    // Checks and their cancellations go out on `bus`: the authority takes a
    // cancellation only from the connection that asked.
    explicit PolkitAuthority(ServiceBus &bus);

    // May wait for an administrator to authenticate when `interactive` (the
    // caller's message allows it). Anything but a clear yes is a refusal.
    // `cancellationId`, unique among the checks that run, lets cancel() call
    // the check off; `timeoutMs` bounds the wait for the authority itself.
    QCoro::Task<Decision> check(QString busName, QString actionId, bool interactive, QString cancellationId, int timeoutMs);
    // Calls off a running check; it then ends as a refusal. Sent without
    // asking for an answer, so that it goes out however many calls of the
    // connection wait for theirs.
    void cancel(const QString &cancellationId);

private:
    QPointer<ServiceBus> bus_;
};

} // namespace corvanta
