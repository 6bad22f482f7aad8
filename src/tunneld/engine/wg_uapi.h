#pragma once

#include "platform/linux/wg_config.h"
#include "platform/uapi_reader.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvanta {

// wireguard-go's control socket: key=value lines, a request and its answer
// each ending with an empty line ("get=1", "set=1"). No process is started.

// Asks the daemon listening on `socketPath` for its state ("get=1"). No
// value when nobody answers there or the answer is not a complete one.
std::optional<UapiStatus> readDeviceStatus(const QString &socketPath, int timeoutMs = 1000);

// Sets each peer's endpoint again to what it is: the daemon then chooses the
// source address of its packets afresh (after the machine's address changed,
// the one it remembered may be gone). False when the daemon did not take it.
bool refreshEndpoints(const QString &socketPath, int timeoutMs = 1000);

// Gives the device its private key, the firewall mark of its own packets and
// its one peer (replacing any other), with `endpoint` as the peer's address.
// Yields "" on success, otherwise why not (never a key).
QString configureDevice(const QString &socketPath, const WgConfig &config, const QHostAddress &endpoint, int fwMark,
                        int timeoutMs = 3000);

// The process id of whoever listens on the socket, as the kernel recorded it
// when the socket began listening; 0 when nobody listens there.
int socketOwner(const QString &socketPath);

} // namespace corvanta
