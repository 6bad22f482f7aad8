#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvanta {

// A process of this user's that runs outside the tunnel.
struct BypassingProcess {
    qint64 pid = 0;
    QString name;

    bool operator==(const BypassingProcess &) const = default;
};

// Lets chosen processes bypass the VPN: their traffic leaves through the
// network the machine would use without the tunnel, and the kill switch's
// block lets it pass. On Linux the tunnel service does it; elsewhere each call
// says that the feature is not available here.
class AppBypass {
public:
    virtual ~AppBypass() = default;

    // Moves the running process `pid`, one of this user's, outside the
    // tunnel; what it starts from then on stays outside too. Raises Error
    // with the reason, in words for the user, when it could not.
    virtual QCoro::Task<> exclude(qint64 pid) = 0;
    // Starts `command` (a program and its arguments, never read by a shell)
    // outside the tunnel from its very start, in the user's home folder.
    // Completes once it runs; raises Error with the reason when it was not
    // started, and then nothing of it ran.
    virtual QCoro::Task<> launch(QStringList command) = 0;
    // This user's processes outside the tunnel that are still alive. Empty
    // when none runs or nobody can say (a service that is not running);
    // never asks the user for anything.
    virtual QCoro::Task<QList<BypassingProcess>> excludedApps() = 0;
};

} // namespace corvanta
