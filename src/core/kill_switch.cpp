/*
 * Matches stored text exactly, case included: "Yes" or an empty text reads as Unrecognised, while
 * nothing stored takes the "no" path and reads as Off.
 */
#include "core/kill_switch.h"

namespace corvanta {
namespace {
const QString kOn = QStringLiteral("yes");
const QString kOff = QStringLiteral("no");
} // namespace

KillSwitch killSwitchFromStored(const std::optional<QString> &stored) {
    const QString text = stored.value_or(kOff);
    if (text == kOn)
        return KillSwitch::On;
    if (text == kOff)
        return KillSwitch::Off;
    return KillSwitch::Unrecognised;
}

QString killSwitchStoredText(bool on) {
    return on ? kOn : kOff;
}

} // namespace corvanta
