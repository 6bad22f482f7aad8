/*
 * Parses an IP address, alone or with a prefix length, and yields no value for malformed text. A
 * colon anywhere sends the text to the IPv6 reader; without one it must be a dotted quad. IPv6
 * text passes the character checks before QHostAddress sees it, so a form with a scope suffix is
 * refused here.
 */
#include "core/ip_address.h"

namespace corvanta {
namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c) {
    return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A decimal number without a leading zero (other than "0" itself), of at
// most `maxDigits` digits and no larger than `max`.
std::optional<int> readDecimal(QStringView text, int maxDigits, int max) {
    // The length cap also bounds the sum below: with the three digits both callers pass, it cannot
    // exceed 999.
    if (text.isEmpty() || text.size() > maxDigits || (text.size() > 1 && text.front() == QLatin1Char('0')))
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

std::optional<quint32> readDottedQuad(QStringView text) {
    quint32 value = 0;
    int parts = 0;
    for (QStringView part : text.split(QLatin1Char('.'))) {
        const auto number = readDecimal(part, 3, 255);
        if (!number || ++parts > 4)
            return std::nullopt;
        value = (value << 8) | quint32(*number);
    }
    // Short forms such as 1.2 are refused, not expanded.
    if (parts != 4)
        return std::nullopt;
    return value;
}

std::optional<QHostAddress> readIpv6(QStringView text) {
    // Only hexadecimal groups and colons, with a dotted quad at most at the
    // end; the rest of the form is left to QHostAddress.
    const qsizetype lastColon = text.lastIndexOf(QLatin1Char(':'));
    if (lastColon < 0)
        return std::nullopt;
    for (QChar c : text.left(lastColon + 1)) {
        if (!isHexDigit(c) && c != QLatin1Char(':'))
            return std::nullopt;
    }
    const QStringView tail = text.mid(lastColon + 1);
    if (tail.contains(QLatin1Char('.'))) {
        if (!readDottedQuad(tail))
            return std::nullopt;
    } else {
        // An empty tail passes, because an address may end in a double colon.
        if (tail.size() > 4)
            return std::nullopt;
        for (QChar c : tail) {
            if (!isHexDigit(c))
                return std::nullopt;
        }
    }
    QHostAddress address;
    if (!address.setAddress(text.toString()) || address.protocol() != QAbstractSocket::IPv6Protocol)
        return std::nullopt;
    return address;
}

} // namespace

std::optional<QHostAddress> readIpAddress(QStringView text) {
    if (text.contains(QLatin1Char(':')))
        return readIpv6(text);
    const auto value = readDottedQuad(text);
    if (!value)
        return std::nullopt;
    return QHostAddress(*value);
}

std::optional<IpPrefix> readIpPrefix(QStringView text) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const auto address = readIpAddress(slash < 0 ? text : text.left(slash));
    if (!address)
        return std::nullopt;
    const int maxLength = address->protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32;
    if (slash < 0)
        return IpPrefix{*address, maxLength};
    const auto length = readDecimal(text.mid(slash + 1), 3, maxLength);
    if (!length)
        return std::nullopt;
    return IpPrefix{*address, *length};
}

} // namespace corvanta
