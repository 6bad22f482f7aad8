/*
 * Converts switches to stored text and back by exact comparison, so "Yes" matches neither constant
 * and reads as Unrecognised for the kill switch.
 */
#include "core/switch_setting.h"

namespace corvanta {
namespace {
const QString kOn = QStringLiteral("yes");
const QString kOff = QStringLiteral("no");
} // namespace

QString switchStoredText(bool on) {
    return on ? kOn : kOff;
}

bool switchStoredOn(const std::optional<QString> &stored) {
    return stored == kOn;
}

bool switchStoredOff(const std::optional<QString> &stored) {
    return stored == kOff;
}

KillSwitch killSwitchFromStored(const std::optional<QString> &stored) {
    if (switchStoredOn(stored))
        return KillSwitch::On;
    // An empty optional equals neither constant, so absence needs its own test.
    if (!stored || switchStoredOff(stored))
        return KillSwitch::Off;
    return KillSwitch::Unrecognised;
}

} // namespace corvanta
