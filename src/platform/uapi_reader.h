#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>

namespace corvanta {

// What a WireGuard tunnel says about itself in answer to "get=1": the newest
// handshake over all its peers and the bytes they carried.
struct UapiStatus {
    // Seconds since the epoch of the newest handshake; 0 while there was none.
    qint64 latestHandshake = 0;
    qint64 rxBytes = 0;
    qint64 txBytes = 0;
    int peers = 0;
    // The firewall mark of the tunnel's own packets; 0 for none.
    int fwMark = 0;
};

// The tunnel could not be asked, did not answer in time, or answered
// something that is not a status. The message never quotes the reply: it
// carries the tunnel's private key.
class UapiError : public Error {
public:
    using Error::Error;
};

// Nothing listens on the control socket (the tunnel does not offer one).
class UapiUnreachable : public UapiError {
public:
    using UapiError::UapiError;
};

// The tunnel's control socket speaks WireGuard's text protocol: the request
// "get=1\n\n" is answered by "key=value" lines, the last one "errno=N", and
// an empty line. On Windows the socket is the tunnel's named pipe, elsewhere
// a UNIX socket; QLocalSocket reaches both.
namespace uapi {

// The request for the tunnel's state.
inline constexpr char kGetRequest[] = "get=1\n\n";
// A longer reply is not a tunnel of ours (one peer, a few allowed ranges).
inline constexpr qsizetype kReplyLimit = 256 * 1024;

// Reads a whole reply, up to and including its empty line. Raises
// UapiError for a malformed reply or an errno other than 0.
UapiStatus parseGetReply(const QByteArray &reply);

// Connects to `socketPath`, asks "get=1" and reads the reply; all of it
// within `timeLimit`. Raises UapiUnreachable when nothing listens there,
// UapiError for any other failure.
QCoro::Task<UapiStatus> readStatus(QString socketPath, std::chrono::milliseconds timeLimit);

} // namespace uapi
} // namespace corvanta
