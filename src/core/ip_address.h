#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringView>

#include <optional>

namespace corvanta {

// Reads addresses the way every part of the client reads them.
//
// IPv4: a dotted quad of four decimal parts, each "0" or 1 to 255 without a
// leading zero and with at most three digits. "010.0.0.1" and "10.066.0.2"
// are refused rather than read as octal, and so are the short forms "10.1"
// and "167772161" that some readers accept.
// IPv6: the usual textual forms without a zone ("%eth0"); a dotted quad at
// its end follows the IPv4 rules.
std::optional<QHostAddress> readIpAddress(QStringView text);

// An address with a prefix length, as in 10.66.0.2/32 or ::/0.
struct IpPrefix {
    QHostAddress address;
    int length = 0;
};

// "<address>/<length>": the length is decimal without a leading zero and at
// most 32 (IPv4) or 128 (IPv6). Without "/<length>" the address stands for
// itself alone (length 32 or 128). Host bits are kept as given.
std::optional<IpPrefix> readIpPrefix(QStringView text);

} // namespace corvanta
