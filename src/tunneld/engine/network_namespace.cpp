/*
 * Moves the calling thread into a named network namespace for the lifetime of a NetnsScope and
 * back again in its destructor. An empty name changes nothing; a failure is kept as text, which
 * require() turns into an exception.
 */
#include "tunneld/engine/network_namespace.h"

#include "core/errors.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace corvanta {

NetnsScope::NetnsScope(const QString &name) {
    if (name.isEmpty())
        return;
    const QByteArray path = "/run/netns/" + QFile::encodeName(name);
    // Namespaces belong to threads, so the way back is opened through thread-self, before setns
    // changes it.
    original_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (original_ < 0 || target < 0 || ::setns(target, CLONE_NEWNET) != 0) {
        error_ = QStringLiteral("Could not enter the network namespace ") + name + QStringLiteral(": ")
                 + QString::fromLocal8Bit(std::strerror(errno));
        if (original_ >= 0)
            ::close(original_);
        // With -1 the destructor does nothing, as the thread never left.
        original_ = -1;
    }
    if (target >= 0)
        ::close(target);
}

NetnsScope::~NetnsScope() {
    if (original_ < 0)
        return;
    // Going back cannot fail for a namespace the thread came from.
    ::setns(original_, CLONE_NEWNET);
    ::close(original_);
}

void NetnsScope::require() const {
    if (!error_.isEmpty())
        throw Error(error_);
}

} // namespace corvanta
