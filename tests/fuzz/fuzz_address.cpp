// The address reader: what it takes as an IPv4 address is written back
// exactly as it was given (decimal, no leading zeros, four parts), and a
// prefix length stays within the address's size.
#include "core/ip_address.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto address = readIpAddress(text)) {
        const bool ipv4 = address->protocol() == QAbstractSocket::IPv4Protocol;
        if (ipv4 && address->toString() != text)
            std::abort(); // not the canonical dotted quad it claims to be
        if (!ipv4 && (address->protocol() != QAbstractSocket::IPv6Protocol || text.contains(QLatin1Char('%'))))
            std::abort();
        if (ipv4 == text.contains(QLatin1Char(':')))
            std::abort();
    }
    if (const auto prefix = readIpPrefix(text)) {
        const int maxLength = prefix->address.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32;
        if (prefix->length < 0 || prefix->length > maxLength)
            std::abort();
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        if (slash >= 0 && QString::number(prefix->length) != text.mid(slash + 1))
            std::abort(); // the length was not plain decimal
    }
    return 0;
}
