#pragma once

#include <QString>

namespace corvanta {

// Moves the calling thread into the named network namespace
// (/run/netns/<name>) for as long as the object lives, and back afterwards.
// Sockets opened, files under /proc/sys/net opened and processes started
// meanwhile belong to that namespace, also once the thread is back. An empty
// name stays where the thread is. Never held across a suspension: other work
// of the thread would run in the wrong namespace.
class NetnsScope {
public:
    explicit NetnsScope(const QString &name);
    ~NetnsScope();
    NetnsScope(const NetnsScope &) = delete;
    NetnsScope &operator=(const NetnsScope &) = delete;

    // Raises Error when the namespace could not be entered.
    void require() const;
    // Why the namespace could not be entered; "" when it was.
    const QString &error() const { return error_; }

private:
    int original_ = -1;
    QString error_;
};

} // namespace corvanta
