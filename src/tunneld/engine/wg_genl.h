#pragma once

#include "platform/linux/wg_config.h"
#include "platform/uapi_reader.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <optional>

namespace corvanta {

// The kernel's WireGuard devices of one network namespace, through the
// kernel's generic netlink family for WireGuard: the keys and the peer are
// handed to the kernel directly, no process is started and the private key
// never leaves this process (the buffers that held it are wiped).
class WgGenl {
public:
    // The namespace of the calling thread, or the named one (/run/netns).
    // Raises Error when the socket cannot be opened there, or when the
    // kernel has no WireGuard (its family is unknown).
    explicit WgGenl(const QString &netns = {});
    ~WgGenl();
    WgGenl(const WgGenl &) = delete;
    WgGenl &operator=(const WgGenl &) = delete;

    // Gives device `name` its private key, the firewall mark of its own
    // packets and its one peer (replacing any other), with `endpoint` as the
    // peer's address. Yields "" on success, otherwise why not (never a key).
    QString configure(const QString &name, const WgConfig &config, const QHostAddress &endpoint, int fwMark);

    // The device's newest handshake, counters and firewall mark; no value
    // when there is no such device or the kernel's answer is not whole.
    std::optional<UapiStatus> status(const QString &name);

private:
    // Sends the request and reads the answers up to the end of a dump or the
    // acknowledgement; each data message goes to `each`. Yields 0 or the
    // error number.
    template <typename Each>
    int exchange(QByteArray &request, Each each);

    int fd_ = -1;
    quint16 family_ = 0;
    unsigned sequence_ = 0;
};

} // namespace corvanta
